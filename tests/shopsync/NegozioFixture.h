#pragma once
#include "platform/ComputerName.h"
#include "platform/DialogService.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/Negozio.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "UtenteSoloDati.h"
#include "support/MariaDbServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A fresh shop database "negozio" of the fixture schema on the suite's test server, and an archive
// whose firm names that shop with the table prefix. The synchroniser is started as the program
// starts it.
class NegozioFixture : public ::testing::Test {
protected:
    NegozioFixture(const char* schema, const char* prefisso) : m_schema(QLatin1String(schema)), m_prefisso(QLatin1String(prefisso)) {}
    // A shop without table prefix whose program and registries question the fixture knows.
    NegozioFixture(const char* schema, const shopsync::Negozio& negozio, const char* domandaAnagrafiche)
        : m_schema(QLatin1String(schema)), m_negozio(&negozio), m_domandaAnagrafiche(domandaAnagrafiche)
    {
    }

    static void SetUpTestSuite() { s_server = std::make_unique<MariaDbServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server().running()) << qPrintable(server().error());
        ASSERT_TRUE(server().loadSchema(QStringLiteral("negozio"), m_schema)) << qPrintable(server().error());
        bv::setComputerNameForTesting(QStringLiteral("PROVA"));
        conn().exec(QStringLiteral("update Ditta set NomeHostOnline = ?, NomeDbOnline = 'negozio', UtenteDbOnline = ?, "
                                   "PasswordDbOnline = ?, PortaDbOnline = ?, PreCodice_DBOscommerce = ?"),
                    {server().host(), MariaDbServer::user(), MariaDbServer::password(), QString::number(server().port()), m_prefisso});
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
    // "table=rows" of each table (named without the prefix).
    QStringList conteggi(const QStringList& tabelle)
    {
        QStringList out;
        for (const QString& t : tabelle)
            out << t + QLatin1Char('=') + shop(QStringLiteral("SELECT count(*) FROM ") + m_prefisso + t).value(0);
        return out;
    }

    // What the server has written since it started, of every session: the statements that write rows
    // by kind, those of `tranne` left out, and the rows changed.
    QStringList scrittureNelServer(const QStringList& tranne = {})
    {
        QStringList tipi{u"COM_INSERT"_qs, u"COM_INSERT_SELECT"_qs, u"COM_REPLACE"_qs, u"COM_UPDATE"_qs, u"COM_UPDATE_MULTI"_qs,
                         u"COM_DELETE"_qs, u"COM_DELETE_MULTI"_qs, u"INNODB_ROWS_UPDATED"_qs};
        for (const QString& t : tranne) tipi.removeAll(t);
        return shop(u"SELECT VARIABLE_NAME, VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN ('"_qs
                    + tipi.join(u"', '"_qs) + u"') ORDER BY 1"_qs);
    }

    // The shop's user from the program's next start: one with the data rights alone, or the full one.
    void soloDati(bool si)
    {
        if (si) ASSERT_TRUE(UtenteSoloDati::crea(server(), QStringLiteral("negozio"))) << qPrintable(server().error());
        conn().exec(QStringLiteral("update Ditta set UtenteDbOnline = ?, PasswordDbOnline = ?"),
                    {si ? UtenteSoloDati::nome() : MariaDbServer::user(), si ? UtenteSoloDati::password() : MariaDbServer::password()});
    }
    bool conElencoFile() { return UtenteSoloDati::conElencoFile(server(), QStringLiteral("negozio")); }
    // As soloDati() says, in a shop that lacks the record of the files sent when its user may not
    // make it.
    void soloDatiSenzaElenco(bool si)
    {
        soloDati(si);
        if (si) shopAdmin(QStringLiteral("DROP TABLE IF EXISTS %1Brenvolt_file").arg(m_prefisso));
    }

    // The program starts afresh on the archive as it is now.
    void avvia(const shopsync::Negozio& negozio)
    {
        programma.reset();
        programma = std::make_unique<shopsync::Sincronizzatore>(negozio);
        shopsync::Form1->setCartellaProgramma(db.dir());
        shopsync::Form1->FormActivate();
    }

    void avvia() { avvia(*m_negozio); }

    // Clicks the button answering the dialogs it shows, in order; true when every one was shown.
    bool esegui(QPushButton& bottone, const std::vector<std::pair<const char*, int>>& risposte)
    {
        ScriptedDialogs dialoghi;
        for (const auto& [testo, risposta] : risposte) dialoghi.expectMessage(QString::fromUtf8(testo), risposta);
        QTest::mouseClick(&bottone, Qt::LeftButton);
        return dialoghi.done();
    }

    // "Aggiorna Articoli" to its closing message, with or without the registries (the question
    // naming them begins with `domanda`).
    bool trasferisci(const char* domanda, bool anagrafiche)
    {
        return esegui(*shopsync::Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                                  {domanda, anagrafiche ? bv::mbYes : bv::mbNo},
                                                  {"Aggiornamento effettuato con successo", bv::mbOK}});
    }

    bool trasferisci(bool anagrafiche) { return trasferisci(m_domandaAnagrafiche, anagrafiche); }

    // "Avanti" from the filter window; in the transfer window `prima` (another workstation's change,
    // say), then "Aggiorna Articoli" answered as `risposte` says; true when every dialog was shown.
    bool avantiEAggiorna(const std::function<void()>& prima, const std::vector<std::pair<const char*, int>>& risposte)
    {
        ScriptedDialogs dialoghi;
        dialoghi.expectModal([&](QDialog&) {
            prima();
            for (const auto& [testo, risposta] : risposte) dialoghi.expectMessage(QString::fromUtf8(testo), risposta);
            QTest::mouseClick(shopsync::Form2->BitBtn1, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(shopsync::Form1->spdAvanti, Qt::LeftButton);
        return dialoghi.done();
    }

    // "Upload Immagini" to its closing message, containing `fine`; the question naming the registries'
    // pictures contains `domanda` and gets `anagrafiche`. `senzaElenco`: the shop lacks the record of
    // the files sent and may not make it, which is said once.
    bool upload(const char* domanda, bool senzaElenco, int anagrafiche = bv::mbYes,
                const char* fine = "Trasferimento effettuato con successo !")
    {
        shopsync::frmFtpUpload->FormActivate();
        std::vector<std::pair<const char*, int>> risposte = {{"Vuoi effettuare l'Upload delle immagini ?", bv::mbYes},
                                                             {domanda, anagrafiche}};
        if (senzaElenco) risposte.push_back({"i file di quelle sostituite restano sul server", bv::mbOK});
        risposte.push_back({fine, bv::mbOK});
        return esegui(*shopsync::frmFtpUpload->BitBtn1, risposte);
    }

    TempArchive db{TempArchive::Content::FullSchema};
    std::unique_ptr<shopsync::Sincronizzatore> programma;

private:
    static inline std::unique_ptr<MariaDbServer> s_server;
    QString m_schema, m_prefisso;
    const shopsync::Negozio* m_negozio = nullptr;
    const char* m_domandaAnagrafiche = nullptr;
};
