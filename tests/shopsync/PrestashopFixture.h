#pragma once
#include "platform/ComputerName.h"
#include "platform/DialogService.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TForm2.h"
#include "support/MariaDbServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// A fresh PrestaShop 1.6.1 in Italian (tables prefixed "ps_") with its standard tax rules group,
// and an archive whose firm names that shop. The synchroniser is started as the program starts it.
class PrestashopFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<MariaDbServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server().running()) << qPrintable(server().error());
        ASSERT_TRUE(server().loadSchema(QStringLiteral("negozio"), QStringLiteral("prestashop.sql"))) << qPrintable(server().error());
        shopAdmin(QStringLiteral("INSERT INTO ps_tax_rules_group (id_tax_rules_group, name, active, deleted, date_add, date_upd) "
                                 "VALUES (1, 'IT Standard Rate (22%)', 1, 0, now(), now()), (2, 'Vecchio', 0, 0, now(), now())"));
        bv::setComputerNameForTesting(QStringLiteral("PROVA"));
        conn().exec(QStringLiteral("update Ditta set NomeHostOnline = ?, NomeDbOnline = 'negozio', UtenteDbOnline = ?, "
                                   "PasswordDbOnline = ?, PortaDbOnline = ?, PreCodice_DBOscommerce = 'ps_'"),
                    {server().host(), MariaDbServer::user(), MariaDbServer::password(), QString::number(server().port())});
        QFile f(QDir(db.dir()).filePath(QStringLiteral("percorso.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(db.path().toUtf8());
    }
    void TearDown() override
    {
        programma.reset();
        bv::setComputerNameForTesting(std::nullopt);
    }

    static MariaDbServer& server() { return *s_server; }
    bv::Connection& conn() { return db.conn(); }
    QStringList shop(const QString& sql) { return server().rows(sql, QStringLiteral("negozio")); }
    void shopAdmin(const QString& sql) { ASSERT_TRUE(server().admin(sql, QStringLiteral("negozio"))) << qPrintable(server().error()); }
    QStringList conteggi(const QStringList& tabelle)
    {
        QStringList out;
        for (const QString& t : tabelle) out << t + QLatin1Char('=') + shop(QStringLiteral("SELECT count(*) FROM ps_") + t).value(0);
        return out;
    }

    // The program starts afresh on the archive as it is now.
    void avvia()
    {
        programma.reset();
        shopsync::prestashop::azzeraStatoPs();
        programma = std::make_unique<shopsync::Sincronizzatore>(shopsync::prestashop::negozio());
        shopsync::Form1->setCartellaProgramma(db.dir());
        shopsync::Form1->FormActivate();
    }

    // Clicks the button answering the dialogs it shows, in order; true when every one was shown.
    bool esegui(QPushButton& bottone, const std::vector<std::pair<const char*, int>>& risposte)
    {
        ScriptedDialogs dialoghi;
        for (const auto& [testo, risposta] : risposte) dialoghi.expectMessage(QString::fromUtf8(testo), risposta);
        QTest::mouseClick(&bottone, Qt::LeftButton);
        return dialoghi.done();
    }

    // "Aggiorna Articoli" to its closing message, with or without the registries.
    bool trasferisci(bool anagrafiche)
    {
        return esegui(*shopsync::Form2->BitBtn1,
                      {{"Sei sicuro di voler aggiornare", bv::mbYes},
                       {"si vogliono aggiornare Marche, Fornitori", anagrafiche ? bv::mbYes : bv::mbNo},
                       {"Aggiornamento effettuato con successo", bv::mbOK}});
    }
    bool disattiva() { return esegui(*shopsync::Form2->BitBtn2, {{"Records con giacenza a zero disattivati", bv::mbOK}}); }

    TempArchive db{TempArchive::Content::FullSchema};
    std::unique_ptr<shopsync::Sincronizzatore> programma;

private:
    static inline std::unique_ptr<MariaDbServer> s_server;
};
