#pragma once
#include "core/Startup.h"
#include "platform/ComputerName.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"
#include "support/MariaDbServer.h"
#include "support/TempArchive.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The message of the ErroreMySql the call throws; empty when it throws none.
template <class F>
QString messaggioErroreMySql(F&& chiamata)
{
    try {
        chiamata();
    } catch (const shopsync::ErroreMySql& e) {
        return e.messaggio();
    }
    return {};
}

// A fresh WordPress with WooCommerce, the database "wc" of a private server the suite shares.
class NegozioWcTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<MariaDbServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(server.running()) << qPrintable(server.error());
        ASSERT_TRUE(server.loadSchema(QStringLiteral("wc"), QStringLiteral("woocommerce.sql"))) << qPrintable(server.error());
    }
    shopsync::ImpostazioniMySql impostazioni() const
    {
        return {server.host(), QStringLiteral("wc"), MariaDbServer::user(), MariaDbServer::password(), server.port()};
    }
    QStringList righe(const QString& sql) { return server.rows(sql, QStringLiteral("wc")); }
    // A shop of a version before the lookup tables: the category tree and product lookup missing.
    void senzaTabelleFacoltative()
    {
        ASSERT_TRUE(server.admin(QStringLiteral("drop table wp_wc_category_lookup; drop table wp_wc_product_meta_lookup"),
                                 QStringLiteral("wc")))
            << qPrintable(server.error());
    }

    static inline std::unique_ptr<MariaDbServer> s_server;
    MariaDbServer& server = *s_server;
};

// The WooCommerce synchroniser started, as its start makes it, on a full archive whose firm names
// the shop database "wc" of `server` with the prefix "wp_".
class ProgrammaWc {
public:
    // `utente`: the shop's database user, the server's own when not given.
    ProgrammaWc(TempArchive& db, const MariaDbServer& server, const std::pair<QString, QString>& utente = {})
    {
        bv::setComputerNameForTesting(QStringLiteral("prova"));
        TerminazioneRichiesta = false;
        db.conn().exec(QStringLiteral("update Ditta set NomeHostOnline = ?, NomeDbOnline = 'wc', UtenteDbOnline = ?, "
                                      "PasswordDbOnline = ?, PortaDbOnline = ?, PreCodice_DBOscommerce = 'wp_'"),
                       {server.host(), utente.first.isEmpty() ? MariaDbServer::user() : utente.first,
                        utente.first.isEmpty() ? MariaDbServer::password() : utente.second, QString::number(server.port())});
        QFile f(QDir(db.dir()).filePath(QStringLiteral("percorso.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(db.path().toUtf8());
        f.close();
        shopsync::woocommerce::azzeraStatoWc();
        m_programma = std::make_unique<shopsync::Sincronizzatore>(shopsync::woocommerce::negozio());
        shopsync::Form1->setCartellaProgramma(db.dir());
        shopsync::Form1->FormActivate();
    }
    ~ProgrammaWc()
    {
        m_programma.reset();
        bv::setComputerNameForTesting(std::nullopt);
    }
    ProgrammaWc(const ProgrammaWc&) = delete;
    ProgrammaWc& operator=(const ProgrammaWc&) = delete;

private:
    std::unique_ptr<shopsync::Sincronizzatore> m_programma;
};
