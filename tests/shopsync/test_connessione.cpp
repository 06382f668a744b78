#include "LineaMuta.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/SessioniLasciate.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/Turno.h"
#include "support/MariaDbServer.h"
#include "support/ScriptedDialogs.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <mysql.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace shopsync;

namespace {

class ConnessioneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<MariaDbServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(server.running()) << qPrintable(server.error());
        ASSERT_TRUE(server.createDatabase(QStringLiteral("negozio"))) << qPrintable(server.error());
    }
    ImpostazioniMySql impostazioni() const
    {
        return {server.host(), QStringLiteral("negozio"), MariaDbServer::user(), MariaDbServer::password(), server.port()};
    }
    static inline std::unique_ptr<MariaDbServer> s_server;
    MariaDbServer& server = *s_server;
};

TEST(ComposizioneMySql, ValuesTakeOnlyThePlaceholdersOutsideQuotesAndComments)
{
    ConnessioneMySql c;  // not connected: the library's plain escaping, same bytes for utf8mb4
    const struct {
        const char* sql;
        QVariantList valori;
        const char* atteso;
    } casi[] = {
        {"select ?", {QStringLiteral("L'Aquila")}, "select 'L\\'Aquila'"},
        {"select ?", {QStringLiteral("C:\\foto\\")}, "select 'C:\\\\foto\\\\'"},
        {"select '?', \"?\", `?`, ?", {7}, "select '?', \"?\", `?`, 7"},
        {"select 'it\\'s ?', ?", {QVariant()}, "select 'it\\'s ?', NULL"},
        {"select ? -- ?\n, ? /* ? */ # ?", {1, 2.5}, "select 1 -- ?\n, 2.5 /* ? */ # ?"},
        {"select ?, ?, ?", {true, 1234567.125, QDate(2024, 3, 5)}, "select 1, 1234567.125, '2024-03-05'"},
        {"select ?", {QByteArray("\x00\x27", 2)}, "select X'0027'"},
    };
    for (const auto& k : casi)
        EXPECT_EQ(c.componi(QString::fromUtf8(k.sql), k.valori), QString::fromUtf8(k.atteso)) << k.sql;
    EXPECT_THROW(c.componi(QStringLiteral("select ?, ?"), {1}), ErroreMySql);
    EXPECT_THROW(c.componi(QStringLiteral("select ?"), {1, 2}), ErroreMySql);
}

// Rows are split on the bytes the server receives, not on characters: a text of typographic quotes,
// euro signs and dashes takes three bytes a character. Each statement is of whole rows in their
// order, the first row of a table of values naming its columns, each followed by the read-back of
// its own rows' keys; a row too long even alone is a statement of its own.
TEST(RigheMultipleMySql, SplitsOnTheBytesTheServerReceivesKeepingWholeRowsInOrder)
{
    ConnessioneMySql c;  // not connected: the library's plain escaping, same bytes for utf8mb4
    const QString testo = QStringLiteral("’“”€–").repeated(10);  // 50 characters, 150 bytes
    const QByteArray t = testo.toUtf8();
    const qint64 limite = 400;

    RigheMultiple valori(QStringLiteral("INSERT INTO t (id, x)"), 2, QStringLiteral("ON DUPLICATE KEY UPDATE x = VALUES(x)"));
    for (int i = 1; i <= 5; ++i) valori.aggiungi({i, testo});
    valori.aggiungi({6, testo.repeated(3)});
    valori.aggiungi({7, testo});
    valori.leggiId(QStringLiteral("SELECT id FROM t WHERE id >= LAST_INSERT_ID() AND id IN (%1)"), 0);
    // By characters three rows would fit (237 of 400); by bytes two (380), and the sixth alone is over.
    auto righe = [&](std::initializer_list<int> ids) {
        QByteArrayList r;
        for (int i : ids) r << "(" + QByteArray::number(i) + ",'" + (i == 6 ? t + t + t : t) + "')";
        return "INSERT INTO t (id, x) VALUES " + r.join(',') + " ON DUPLICATE KEY UPDATE x = VALUES(x)";
    };
    auto lettura = [](const char* ids) { return "SELECT id FROM t WHERE id >= LAST_INSERT_ID() AND id IN (" + QByteArray(ids) + ")"; };
    EXPECT_EQ(valori.componi(c, limite), (std::vector<QByteArray>{righe({1, 2}), lettura("1,2"), righe({3, 4}), lettura("3,4"), righe({5}),
                                                                  lettura("5"), righe({6}), lettura("6"), righe({7}), lettura("7")}));

    RigheMultiple tabella = RigheMultiple::tabella(QStringLiteral("UPDATE t JOIN (%1) v ON v.id = t.id SET t.x = v.x WHERE t.y = ?"),
                                                   {u"id"_qs, u"x"_qs}, {}, {QStringLiteral("€")});
    for (int i = 1; i <= 3; ++i) tabella.aggiungi({i, testo});
    auto unione = [&](std::initializer_list<int> ids) {
        QByteArrayList r;
        for (int i : ids) r << (r.isEmpty() ? "SELECT " + QByteArray::number(i) + " AS id, '" + t + "' AS x" : "SELECT " + QByteArray::number(i) + ", '" + t + "'");
        return "UPDATE t JOIN (" + r.join(" UNION ALL ") + ") v ON v.id = t.id SET t.x = v.x WHERE t.y = '€'";
    };
    EXPECT_EQ(tabella.componi(c, 450), (std::vector<QByteArray>{unione({1, 2}), unione({3})}));

    RigheMultiple elenco = RigheMultiple::elenco(QStringLiteral("DELETE FROM t WHERE x = ? AND (id, y) IN (%1)"), 2, {testo});
    for (int i = 1; i <= 40; ++i) elenco.aggiungi({i, QStringLiteral("–")});
    const std::vector<QByteArray> pezzi = elenco.componi(c, limite);
    EXPECT_GT(pezzi.size(), 1u);
    const QByteArray inizio = "DELETE FROM t WHERE x = '" + t + "' AND (id, y) IN (";
    QByteArrayList chiavi;
    for (const QByteArray& p : pezzi) {
        EXPECT_LE(p.size(), limite);
        ASSERT_TRUE(p.startsWith(inizio) && p.endsWith(")")) << p.constData();
        chiavi << p.mid(inizio.size()).chopped(1);
    }
    QByteArrayList attese;
    for (int i = 1; i <= 40; ++i) attese << "(" + QByteArray::number(i) + ",'–')";
    EXPECT_EQ(chiavi.join(','), attese.join(','));
}

TEST_F(ConnessioneTest, TextsRoundTripUnchangedAsUtf8AndIdsComeFromTheInsert)
{
    ConnessioneMySql c;
    c.setPrefissoTabelle(QStringLiteral("oc_"));
    ASSERT_TRUE(c.apri(impostazioni())) << qPrintable(c.ultimoErrore());
    EXPECT_EQ(c.valore(QStringLiteral("select @@SESSION.sql_mode"), {}, {}).value(),
              QString::fromLatin1(ConnessioneMySql::kSqlMode));
    c.esegui(QStringLiteral("create table %1 (id int auto_increment primary key, testo varchar(200) not null) "
                            "engine=InnoDB default charset=utf8mb4")
                 .arg(c.tabella(QStringLiteral("prova"))),
             {}, QStringLiteral("Creazione fallita; Errore:"));
    const QString testi[] = {
        QStringLiteral("L'Aquila"),
        QStringLiteral("C:\\Foto\\borsa.jpg\\"),
        QStringLiteral("\\'; drop table oc_prova; -- "),
        QStringLiteral("0x27 \\x00 \\n \x1a\r\n\t\" `x`"),
        QStringLiteral("Caffè È già 😀 €"),
    };
    for (const QString& t : testi) {
        c.esegui(QStringLiteral("insert into %1 (testo) values (?)").arg(c.tabella(QStringLiteral("prova"))), {t},
                 QStringLiteral("Inserimento fallito; Errore:"));
        const quint64 id = c.ultimoId();
        ASSERT_GT(id, 0u);
        EXPECT_EQ(c.valore(QStringLiteral("select testo from %1 where id = ?").arg(c.tabella(QStringLiteral("prova"))),
                           {id}, {}),
                  t);
        // Stored once-encoded: the server holds the text's own UTF-8 bytes.
        EXPECT_EQ(server.rows(QStringLiteral("select hex(testo) from oc_prova where id = %1").arg(id),
                              QStringLiteral("negozio")),
                  QStringList{QString::fromLatin1(t.toUtf8().toHex().toUpper())});
        EXPECT_EQ(c.id(QStringLiteral("select id from %1 where testo = ?").arg(c.tabella(QStringLiteral("prova"))), {t},
                       {}),
                  qint64(id));
    }
    EXPECT_EQ(server.rows(QStringLiteral("select count(*) from oc_prova"), QStringLiteral("negozio")),
              QStringList{QStringLiteral("5")});
    // Strict: a value too long is refused, not cut.
    try {
        c.esegui(QStringLiteral("insert into %1 (testo) values (?)").arg(c.tabella(QStringLiteral("prova"))),
                 {QString(201, QLatin1Char('x'))}, QStringLiteral("Inserimento fallito; Errore:"));
        FAIL() << "a too long text was accepted";
    } catch (const ErroreMySql& e) {
        EXPECT_TRUE(e.messaggio().startsWith(QStringLiteral("Inserimento fallito; Errore:Data too long"))) << e.what();
    }
    EXPECT_FALSE(c.valore(QStringLiteral("select id from %1 where id = ?").arg(c.tabella(QStringLiteral("prova"))), {999}, {}));
}

TEST_F(ConnessioneTest, OpeningFailuresShowTheMessageWithTheServersReason)
{
    const struct {
        const char* caso;
        ImpostazioniMySql imp;
        const char* motivo;
    } casi[] = {
        {"password", {server.host(), QStringLiteral("negozio"), MariaDbServer::user(), QStringLiteral("sbagliata"), server.port()},
         "Access denied"},
        {"host", {server.host(), QStringLiteral("negozio"), MariaDbServer::user(), MariaDbServer::password(),
                  MariaDbServer::closedPort()},
         "Can't connect"},
        {"database", {server.host(), QStringLiteral("manca"), MariaDbServer::user(), MariaDbServer::password(), server.port()},
         "Unknown database"},
        {"senza host", {QString(), QStringLiteral("negozio"), MariaDbServer::user(), MariaDbServer::password(), server.port()},
         "host del database non impostato"},
    };
    for (const auto& k : casi) {
        azzeraStato();
        Stato().mySql = k.imp;
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(kConnessioneFallita + QString::fromUtf8(k.motivo));
        EXPECT_FALSE(ApriConnessioneNegozio()) << k.caso;
        EXPECT_FALSE(Stato().ConnessioneMySql.aperta()) << k.caso;
        ASSERT_EQ(dialoghi.messages().size(), 1u) << k.caso;
        EXPECT_EQ(dialoghi.messages()[0].caption, QStringLiteral("Messaggio di errore"));
        // A refused connection runs nothing.
        EXPECT_FALSE(Stato().ConnessioneMySql.eseguiSenzaEsito(QStringLiteral("select 1")));
    }
    azzeraStato();
    Stato().mySql = impostazioni();
    EXPECT_TRUE(ApriConnessioneNegozio());
}

TEST_F(ConnessioneTest, RefusedStatementsAndMarkerColumns)
{
    ConnessioneMySql c;
    c.setPrefissoTabelle(QStringLiteral("wp_"));
    ASSERT_TRUE(c.apri(impostazioni()));
    ASSERT_TRUE(server.admin(QStringLiteral("create table wp_terms (term_id bigint unsigned auto_increment primary key, "
                                            "name varchar(200) not null default '', term_group bigint(10) not null default 0, "
                                            "slug varchar(200) not null default '')"),
                             QStringLiteral("negozio")));
    try {
        c.esegui(QStringLiteral("select * from %1").arg(c.tabella(QStringLiteral("manca"))), {},
                 QStringLiteral("Query della configurazione fallita; Errore:"));
        FAIL();
    } catch (const ErroreMySql& e) {
        EXPECT_EQ(e.messaggio(), QStringLiteral("Query della configurazione fallita; Errore:Table 'negozio.wp_manca' doesn't exist"));
    }
    EXPECT_TRUE(c.aggiungiColonna(QStringLiteral("terms"), QStringLiteral("Brenvolt_id"), QStringLiteral("INTEGER UNSIGNED"),
                                  QStringLiteral("term_group"), QStringLiteral("Verifica fallita; Errore:")));
    EXPECT_FALSE(c.aggiungiColonna(QStringLiteral("terms"), QStringLiteral("Brenvolt_id"), QStringLiteral("INTEGER UNSIGNED"),
                                   QStringLiteral("term_group"), QStringLiteral("Verifica fallita; Errore:")));
    EXPECT_EQ(server.rows(QStringLiteral("select column_name, column_type from information_schema.columns where "
                                         "table_schema = 'negozio' and table_name = 'wp_terms' order by ordinal_position"))
                  .join(QLatin1Char(',')),
              QStringLiteral("term_id|bigint(20) unsigned,name|varchar(200),term_group|bigint(10),"
                             "Brenvolt_id|int(10) unsigned,slug|varchar(200)"));
    EXPECT_THROW(c.aggiungiColonna(QStringLiteral("manca"), QStringLiteral("Brenvolt_id"), QStringLiteral("INTEGER UNSIGNED"),
                                   QStringLiteral("x"), QStringLiteral("Verifica fallita; Errore:")),
                 ErroreMySql);
    // The server's count of matched rows, as the updates read it.
    c.esegui(QStringLiteral("update %1 set name = ? where term_id = ?").arg(c.tabella(QStringLiteral("terms"))),
             {QStringLiteral("x"), 1}, {});
    EXPECT_EQ(c.informazioni(), QStringLiteral("Rows matched: 0  Changed: 0  Warnings: 0"));
}

}  // namespace

namespace {

TEST_F(ConnessioneTest, ABatchRunsInOrderAndNamesTheStatementTheServerRefused)
{
    ConnessioneMySql c;
    ASSERT_TRUE(c.apri(impostazioni()));
    ASSERT_TRUE(server.admin(QStringLiteral("create table t (id int auto_increment primary key, nome varchar(40) not null unique)"),
                             QStringLiteral("negozio")));
    const QString inserisci = QStringLiteral("insert into t (nome) values (?)");
    const RigheMySql r = c.eseguiInsieme({{QStringLiteral("start transaction"), {}, QStringLiteral("a")},
                                         {inserisci, {QStringLiteral("l'uno; drop table t")}, QStringLiteral("b")},
                                         {QStringLiteral("set @p = last_insert_id()"), {}, QStringLiteral("c")},
                                         {QStringLiteral("commit"), {}, QStringLiteral("d")},
                                         {QStringLiteral("select @p, nome from t"), {}, QStringLiteral("e")}});
    ASSERT_EQ(r.righe.size(), 1u);
    EXPECT_EQ(r.righe.front(), (QVariantList{u"1"_qs, u"l'uno; drop table t"_qs}));

    // The third statement is refused: the ones after it never run, and the caller's rollback
    // takes back the second.
    try {
        c.eseguiInsieme({{QStringLiteral("start transaction"), {}, QStringLiteral("Apertura;")},
                         {inserisci, {QStringLiteral("due")}, QStringLiteral("Primo inserimento;")},
                         {inserisci, {QStringLiteral("l'uno; drop table t")}, QStringLiteral("Secondo inserimento;")},
                         {inserisci, {QStringLiteral("tre")}, QStringLiteral("Terzo inserimento;")},
                         {QStringLiteral("commit"), {}, QStringLiteral("Conferma;")}});
        FAIL();
    } catch (const ErroreMySql& e) {
        EXPECT_TRUE(e.messaggio().startsWith(u"Secondo inserimento;Duplicate entry")) << qPrintable(e.messaggio());
    }
    EXPECT_TRUE(c.eseguiSenzaEsito(QStringLiteral("rollback")));
    EXPECT_EQ(server.rows(QStringLiteral("select nome from negozio.t")), (QStringList{u"l'uno; drop table t"_qs}));
    // The connection goes on with single statements.
    c.esegui(inserisci, {QStringLiteral("quattro")}, {});
    EXPECT_EQ(server.rows(QStringLiteral("select nome from negozio.t order by id")),
              (QStringList{u"l'uno; drop table t"_qs, u"quattro"_qs}));
}

// A server that takes small messages: a batch of many long rows reaches it in as many statements
// and round trips as its limit asks, the ids read back by key; a statement over the limit alone is
// refused unsent, naming the limit, after the ones before it ran, and the connection goes on.
TEST_F(ConnessioneTest, RoundTripsKeepWithinTheServersPacketLimitAndAStatementOverItIsRefusedUnsent)
{
    const QString prima = server.rows(QStringLiteral("select @@global.max_allowed_packet")).value(0);
    ASSERT_TRUE(server.admin(QStringLiteral("set global max_allowed_packet = 16384")));
    ConnessioneMySql c;
    const bool aperta = c.apri(impostazioni());
    ASSERT_TRUE(server.admin(QStringLiteral("set global max_allowed_packet = ") + prima));
    ASSERT_TRUE(aperta) << qPrintable(c.ultimoErrore());
    EXPECT_EQ(c.limitePacchetto(), 16384);
    ASSERT_TRUE(server.admin(QStringLiteral("create table t (id int auto_increment primary key, k int not null, x text not null)"),
                             QStringLiteral("negozio")));

    const QString testo = QStringLiteral("’“”€– ").repeated(50);  // 300 characters, 800 bytes
    RigheMultiple righe(QStringLiteral("INSERT INTO t (k, x)"), 2);
    for (int k = 1; k <= 100; ++k) righe.aggiungi({k, QString::number(k) + testo});
    righe.leggiId(QStringLiteral("SELECT k, id FROM t WHERE id >= LAST_INSERT_ID() AND k IN (%1)"), 0);
    const RigheMySql letti = c.eseguiInsieme({{QStringLiteral("START TRANSACTION"), {}, {}},
                                              {{}, {}, QStringLiteral("Inserimento;"), std::make_shared<RigheMultiple>(righe)},
                                              {QStringLiteral("COMMIT"), {}, {}}});
    QStringList ids;
    for (const QVariantList& r : letti.righe) ids << r.at(0).toString() + QLatin1Char('=') + r.at(1).toString();
    EXPECT_EQ(ids, server.rows(QStringLiteral("select concat(k, '=', id) from t order by id"), QStringLiteral("negozio")));
    EXPECT_EQ(server.rows(QStringLiteral("select count(*), sum(x = concat(k, ?)) from t").replace(u"?"_qs, u"'"_qs + testo + u"'"_qs),
                          QStringLiteral("negozio")),
              QStringList{u"100|100"_qs});

    try {
        c.eseguiInsieme({{QStringLiteral("INSERT INTO t (k, x) VALUES (?, ?)"), {101, QStringLiteral("prima")}, QStringLiteral("Prima;")},
                         {QStringLiteral("INSERT INTO t (k, x) VALUES (?, ?)"), {102, testo.repeated(30)}, QStringLiteral("Seconda;")},
                         {QStringLiteral("INSERT INTO t (k, x) VALUES (?, ?)"), {103, QStringLiteral("dopo")}, QStringLiteral("Terza;")}});
        FAIL();
    } catch (const ErroreMySql& e) {
        EXPECT_EQ(e.istruzione(), 1);
        EXPECT_FALSE(e.connessionePersa());
        EXPECT_TRUE(e.messaggio().startsWith(u"Seconda;l'istruzione è di "_qs)) << qPrintable(e.messaggio());
        EXPECT_TRUE(e.messaggio().contains(u"oltre il limite di 16384 byte"_qs)) << qPrintable(e.messaggio());
    }
    EXPECT_FALSE(c.persa());
    c.esegui(QStringLiteral("INSERT INTO t (k, x) VALUES (?, ?)"), {104, QStringLiteral("ancora")}, {});
    EXPECT_EQ(server.rows(QStringLiteral("select k from t where k > 100 order by k"), QStringLiteral("negozio")),
              (QStringList{u"101"_qs, u"104"_qs}));
}

TEST_F(ConnessioneTest, ShopFixturesLoadWithTheRowsAFreshInstallHas)
{
    ASSERT_TRUE(server.loadSchema(QStringLiteral("oscommerce"), QStringLiteral("oscommerce.sql"))) << qPrintable(server.error());
    ASSERT_TRUE(server.loadSchema(QStringLiteral("woocommerce"), QStringLiteral("woocommerce.sql"))) << qPrintable(server.error());

    ConnessioneMySql osc;
    ImpostazioniMySql imp = impostazioni();
    imp.database = QStringLiteral("oscommerce");
    ASSERT_TRUE(osc.apri(imp));
    EXPECT_EQ(osc.id(QStringLiteral("SELECT configuration_value FROM %1 where configuration_key = ?")
                         .arg(osc.tabella(QStringLiteral("configuration"))),
                     {QStringLiteral("STORE_ZONE")}, {}),
              18);
    EXPECT_EQ(osc.id(QStringLiteral("SELECT products_options_id FROM %1 where products_options_name = ? and language_id = ?")
                         .arg(osc.tabella(QStringLiteral("products_options"))),
                     {QStringLiteral("Size"), 1}, {}),
              2);
    EXPECT_FALSE(osc.valore(QStringLiteral("SELECT languages_id FROM %1 where code = 'it'").arg(osc.tabella(QStringLiteral("languages"))),
                            {}, {}));
    // The install's NOT NULL columns without a default refuse a row that leaves them out.
    EXPECT_THROW(osc.esegui(QStringLiteral("INSERT INTO %1 (products_quantity, products_price, products_weight, "
                                           "products_status, products_tax_class_id) VALUES (1, 10, 0, 1, 1)")
                                .arg(osc.tabella(QStringLiteral("products"))),
                            {}, QStringLiteral("Query di inserimento articoli fallita; Errore:")),
                 ErroreMySql);

    ConnessioneMySql wc;
    imp.database = QStringLiteral("woocommerce");
    wc.setPrefissoTabelle(QStringLiteral("wp_"));
    ASSERT_TRUE(wc.apri(imp));
    EXPECT_EQ(wc.id(QStringLiteral("SELECT t.term_id FROM %1 t join %2 x on x.term_id = t.term_id where t.slug = ? and "
                                   "x.taxonomy = 'product_type'")
                        .arg(wc.tabella(QStringLiteral("terms")), wc.tabella(QStringLiteral("term_taxonomy"))),
                    {QStringLiteral("variable")}, {}),
              4);
    EXPECT_EQ(wc.seleziona(QStringLiteral("SELECT option_name, option_value FROM %1").arg(wc.tabella(QStringLiteral("options"))),
                           {}, {})
                  .righe.size(),
              10u);
    EXPECT_TRUE(wc.aggiungiColonna(QStringLiteral("posts"), QStringLiteral("Brenvolt_id"), QStringLiteral("INTEGER UNSIGNED"),
                                   QStringLiteral("comment_count"), {}));
}

}  // namespace

namespace {

// The look-ups the PrestaShop check makes find the install's rows; the install's NOT NULL columns
// and the marker columns' anchors are where the statements expect them.
TEST_F(ConnessioneTest, PrestashopFixtureHasTheLanguagesGroupsAndSettingsTheCheckReads)
{
    ASSERT_TRUE(server.loadSchema(QStringLiteral("prestashop"), QStringLiteral("prestashop.sql"))) << qPrintable(server.error());
    ConnessioneMySql c;
    ImpostazioniMySql imp = impostazioni();
    imp.database = QStringLiteral("prestashop");
    c.setPrefissoTabelle(QStringLiteral("ps_"));
    ASSERT_TRUE(c.apri(imp));
    const auto t = [&](const char* nome) { return c.tabella(QString::fromLatin1(nome)); };

    const struct {
        QString sql;
        qint64 atteso;
    } lookups[] = {
        {QStringLiteral("SELECT * FROM %1 where iso_code = 'it'").arg(t("lang")), 2},
        {QStringLiteral("SELECT id_attribute_group FROM %1 where is_color_group = 0 and group_type='select' order by position")
             .arg(t("attribute_group")),
         1},
        {QStringLiteral("SELECT id_attribute_group FROM %1 where is_color_group = 1 and group_type='color' order by position")
             .arg(t("attribute_group")),
         3},
        {QStringLiteral("SELECT value FROM %1 where name = 'PS_COMBINATION_FEATURE_ACTIVE'").arg(t("configuration")), 1},
        {QStringLiteral("SELECT value FROM %1 where name = 'PS_DISPLAY_SUPPLIERS'").arg(t("configuration")), 1},
        {QStringLiteral("SELECT * FROM %1 where iso_code = 'IT'").arg(t("country")), 10},
        {QStringLiteral("SELECT id_category FROM %1 where is_root_category = 1").arg(t("category")), 2},
        {QStringLiteral("SELECT count(*) FROM %1").arg(t("group")), 3},
    };
    for (const auto& l : lookups) EXPECT_EQ(c.id(l.sql, {}, {}), l.atteso) << qPrintable(l.sql);
    EXPECT_EQ(c.valore(QStringLiteral("SELECT value FROM %1 where name = 'PS_IMAGE_QUALITY'").arg(t("configuration")), {}, {}),
              QStringLiteral("jpg"));

    // Each marker column has its anchor column in the install's table.
    const struct {
        const char *tabella, *colonna, *dopo;
    } marcatori[] = {{"product", "Brenvolt_id", "pack_stock_type"}, {"image", "Brenvolt_Nome", "cover"},
                     {"category", "Brenvolt_id", "is_root_category"}, {"manufacturer", "Brenvolt_id", "active"},
                     {"supplier", "Brenvolt_id", "active"},           {"attribute", "Brenvolt_id", "position"},
                     {"tax", "Brenvolt_id", "deleted"}};
    for (const auto& m : marcatori) {
        EXPECT_TRUE(c.aggiungiColonna(QString::fromLatin1(m.tabella), QString::fromLatin1(m.colonna),
                                      QStringLiteral("INTEGER UNSIGNED"), QString::fromLatin1(m.dopo), {}))
            << m.tabella;
        EXPECT_EQ(server.rows(QStringLiteral("select column_name from information_schema.columns where table_schema = "
                                             "'prestashop' and table_name = 'ps_%1' and ordinal_position = (select "
                                             "ordinal_position + 1 from information_schema.columns where table_schema = "
                                             "'prestashop' and table_name = 'ps_%1' and column_name = '%2')")
                                  .arg(QString::fromLatin1(m.tabella), QString::fromLatin1(m.dopo))),
                  QStringList{QString::fromLatin1(m.colonna)})
            << m.tabella;
    }
    // A product row without its tax rules group and dates is refused, as by the shop.
    EXPECT_THROW(c.esegui(QStringLiteral("INSERT INTO %1 (reference, price) VALUES ('A1', 10)").arg(t("product")), {}, {}),
                 ErroreMySql);
    c.esegui(QStringLiteral("INSERT INTO %1 (id_tax_rules_group, date_add, date_upd) VALUES (1, now(), now())").arg(t("product")),
             {}, {});
    EXPECT_EQ(c.valore(QStringLiteral("SELECT available_date FROM %1 where id_product = ?").arg(t("product")),
                       {QVariant::fromValue(c.ultimoId())}, {}),
              QStringLiteral("0000-00-00"));
}

// The Magento check finds the entity types, attribute sets, attributes, website and stock by their
// codes; the value tables refuse rows of products or attributes that do not exist.
TEST_F(ConnessioneTest, MagentoFixtureHasTheEntityTypesAttributesAndWebsiteTheCheckReads)
{
    ASSERT_TRUE(server.loadSchema(QStringLiteral("magento"), QStringLiteral("magento.sql"))) << qPrintable(server.error());
    ConnessioneMySql c;
    ImpostazioniMySql imp = impostazioni();
    imp.database = QStringLiteral("magento");
    ASSERT_TRUE(c.apri(imp));
    const auto attributo = [&](const char* codice, int tipo) {
        return c.id(QStringLiteral("SELECT attribute_id FROM eav_attribute where attribute_code = ? and entity_type_id=?"),
                    {QString::fromLatin1(codice), tipo}, {});
    };
    EXPECT_EQ(c.id(QStringLiteral("SELECT entity_type_id FROM eav_entity_type where entity_type_code = 'catalog_category'"), {}, {}), 3);
    EXPECT_EQ(c.id(QStringLiteral("SELECT entity_type_id FROM eav_entity_type where entity_type_code = 'catalog_product'"), {}, {}), 4);
    EXPECT_EQ(c.id(QStringLiteral("SELECT attribute_set_id FROM eav_attribute_set where attribute_set_name='Default' and "
                                  "entity_type_id = 4"),
                   {}, {}),
              4);
    EXPECT_EQ(c.id(QStringLiteral("SELECT * FROM store_website where code='base' and is_default=1"), {}, {}), 1);
    EXPECT_EQ(c.id(QStringLiteral("SELECT stock_id FROM cataloginventory_stock where stock_name = 'Default'"), {}, {}), 1);
    // The attributes the full reset writes by number are the install's.
    EXPECT_EQ(attributo("name", 3), 45);
    EXPECT_EQ(attributo("is_active", 3), 46);
    EXPECT_EQ(attributo("display_mode", 3), 52);
    EXPECT_EQ(attributo("include_in_menu", 3), 69);
    for (const char* codice : {"status", "color", "manufacturer", "weight", "tax_class_id", "media_gallery", "visibility",
                               "meta_keyword", "url_key", "quantity_and_stock_status"})
        EXPECT_TRUE(attributo(codice, 4)) << codice;
    EXPECT_FALSE(attributo("size", 4));
    EXPECT_FALSE(attributo("brenvolt_id", 3));

    const struct {
        const char *tabella, *dopo;
    } marcatori[] = {{"catalog_product_entity_media_gallery", "disabled"}, {"eav_attribute_option_value", "value"},
                     {"tax_class", "class_type"}, {"tax_calculation_rate", "zip_to"},
                     {"tax_calculation", "product_tax_class_id"}, {"tax_calculation_rule", "calculate_subtotal"}};
    for (const auto& m : marcatori)
        EXPECT_TRUE(c.aggiungiColonna(QString::fromLatin1(m.tabella), QStringLiteral("Brenvolt_id"),
                                      QStringLiteral("INTEGER UNSIGNED"), QString::fromLatin1(m.dopo), {}))
            << m.tabella;

    EXPECT_THROW(c.esegui(QStringLiteral("INSERT INTO catalog_product_entity_int (attribute_id, store_id, entity_id, value) "
                                         "VALUES (97, 0, 999, 1)"),
                          {}, {}),
                 ErroreMySql);
    c.esegui(QStringLiteral("INSERT INTO catalog_product_entity (attribute_set_id, type_id, sku) VALUES (4, 'simple', 'A1')"), {}, {});
    c.esegui(QStringLiteral("INSERT INTO catalog_product_entity_int (attribute_id, store_id, entity_id, value) VALUES (97, 0, ?, 1)"),
             {QVariant::fromValue(c.ultimoId())}, {});
    EXPECT_EQ(server.rows(QStringLiteral("select e.sku, i.value from catalog_product_entity e join catalog_product_entity_int i "
                                         "on i.entity_id = e.entity_id"),
                          QStringLiteral("magento")),
              QStringList{QStringLiteral("A1|1")});
}

// The bounds of the shop's line, shortened for as long as it lives.
struct AtteseBrevi {
    AtteseBrevi() { ConnessioneMySql::impostaAttese({std::chrono::seconds(1), std::chrono::seconds(1)}); }
    ~AtteseBrevi() { ConnessioneMySql::impostaAttese({}); }
};

// A line that goes silent after the opening (a dropped Wi-Fi, a VPN or a firewall that stops
// forwarding without closing) is given up as lost within minutes at the program's own bounds, and
// nothing more is sent on it; the next opening ends the session it left on the server, so the
// transfer's turn that session held is free. A server at work on a statement longer than the
// silence bound is waited for; a connection the firewall forgot (the server reachable anew, the
// session idle) is given up; a server that takes the connection and never answers fails the opening.
TEST_F(ConnessioneTest, ASilentLineIsGivenUpInMinutesAndABusyServerIsWaitedFor)
{
    LineaMuta linea(server.port());
    ASSERT_GT(linea.porta(), 0);
    ImpostazioniMySql viaLinea = impostazioni();
    viaLinea.porta = linea.porta();
    ConnessioneMySql c;
    ASSERT_TRUE(c.apri(viaLinea)) << qPrintable(c.ultimoErrore());
    ASSERT_EQ(c.valore(QStringLiteral("SELECT GET_LOCK('turno', 0)"), {}, {}), u"1"_qs);
    const quint64 inviate = c.istruzioniInviate();
    auto persa = [&](const char* caso, const char* motivo) {
        QElapsedTimer t;
        t.start();
        try {
            c.esegui(QStringLiteral("SELECT 1"), {}, QStringLiteral("Prova;"));
            ADD_FAILURE() << caso << ": the statement ran";
        } catch (const ErroreMySql& e) {
            EXPECT_TRUE(e.connessionePersa()) << caso;
            EXPECT_TRUE(e.messaggio().startsWith(u"La connessione al database del negozio si è interrotta ("_qs + QString::fromUtf8(motivo)))
                << caso << ": " << qPrintable(e.messaggio());
        }
        EXPECT_TRUE(c.persa()) << caso;
        return t.elapsed();
    };

    linea.taci();
    EXPECT_LT(persa("silenzio", "nessuna risposta dal server da "), 4 * 60 * 1000);
    EXPECT_FALSE(c.eseguiSenzaEsito(QStringLiteral("SELECT 1")));
    EXPECT_EQ(c.istruzioniInviate(), inviate + 1);
    ASSERT_EQ(server.rows(QStringLiteral("SELECT IS_USED_LOCK('turno') IS NOT NULL")), QStringList{u"1"_qs});

    const AtteseBrevi brevi;
    linea.riprendi();
    ASSERT_TRUE(c.apri(viaLinea)) << qPrintable(c.ultimoErrore());
    EXPECT_EQ(c.valore(QStringLiteral("SELECT GET_LOCK('turno', 10)"), {}, {}), u"1"_qs);

    EXPECT_EQ(c.valore(QStringLiteral("SELECT SLEEP(3)"), {}, {}), u"0"_qs);
    EXPECT_FALSE(c.persa());

    linea.taciQuelle();
    EXPECT_LT(persa("dimenticata", "nessuna risposta dal server da "), 10 * 1000);

    linea.taci();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(c.apri(viaLinea));
    EXPECT_EQ(c.ultimoErrore(), u"nessuna risposta dal server entro 1 secondo"_qs);
    EXPECT_LT(t.elapsed(), 10 * 1000);
}

}  // namespace

namespace {

// A statement begun on the connection while another waits on it (a click reaching a handler while
// the windows have their events) would take the other's answer, and every later one would be
// shifted by one: it is refused as the program's fault, nothing sent, and the waiting statement
// and those after it get their own answers.
TEST_F(ConnessioneTest, AStatementBegunWhileAnotherWaitsIsRefusedAndTheAnswersKeepTheirOrder)
{
    ConnessioneMySql c;
    ASSERT_TRUE(c.apri(impostazioni()));
    int rifiutate = 0;
    c.setMentreAttende([&] {
        const auto rifiuta = [&](const char* cosa, const std::function<void()>& f) {
            try {
                f();
                ADD_FAILURE() << cosa << " ran while a statement waited";
            } catch (const std::logic_error&) {
                ++rifiutate;
            }
        };
        rifiuta("esegui", [&] { c.esegui(QStringLiteral("SELECT 2"), {}, {}); });
        rifiuta("eseguiInsieme", [&] { c.eseguiInsieme({{QStringLiteral("SELECT 3"), {}, {}}}); });
        rifiuta("chiudi", [&] { c.chiudi(); });
        return false;
    });
    const quint64 inviate = c.istruzioniInviate();
    EXPECT_EQ(c.valore(QStringLiteral("SELECT 7 FROM (SELECT SLEEP(0.5)) s"), {}, {}), u"7"_qs);
    EXPECT_GE(rifiutate, 3);
    c.setMentreAttende({});
    EXPECT_EQ(c.valore(QStringLiteral("SELECT 8"), {}, {}), u"8"_qs);
    EXPECT_EQ(c.istruzioniInviate(), inviate + 2);
}

// What the windows' events throw out of a statement's wait (a handler's error) ends the line as lost:
// the answer still on its way is never taken for the next statement's, which is refused as lost,
// and after an opening anew each statement gets its own answer.
TEST_F(ConnessioneTest, WhatTheEventsThrowEndsTheLineAndTheNextStatementGetsItsOwnAnswer)
{
    ConnessioneMySql c;
    ASSERT_TRUE(c.apri(impostazioni()));
    int chiamate = 0;
    c.setMentreAttende([&]() -> bool {
        if (++chiamate == 2) throw std::runtime_error("errore di un gestore");
        return false;
    });
    EXPECT_THROW(c.valore(QStringLiteral("SELECT 'prima' FROM (SELECT SLEEP(0.5)) s"), {}, {}), std::runtime_error);
    c.setMentreAttende({});
    EXPECT_TRUE(c.persa());
    try {
        const std::optional<QString> v = c.valore(QStringLiteral("SELECT 'seconda'"), {}, {});
        ADD_FAILURE() << "the statement ran on the line left: " << qPrintable(v.value_or(QStringLiteral("(nessuna riga)")));
    } catch (const ErroreMySql& e) {
        EXPECT_TRUE(e.connessionePersa()) << qPrintable(e.messaggio());
    }
    ASSERT_TRUE(c.apri(impostazioni())) << qPrintable(c.ultimoErrore());
    EXPECT_EQ(c.valore(QStringLiteral("SELECT 'terza'"), {}, {}), u"terza"_qs);
}

// Its id, user and database, and the server's start (seconds since 1970, as it counts them).
struct Sessione {
    quint64 id = 0;
    qint64 avvio = 0;
};

Sessione sessioneDi(ConnessioneMySql& c)
{
    const RigheMySql r = c.seleziona(QStringLiteral("SELECT CONNECTION_ID(), UNIX_TIMESTAMP() - VARIABLE_VALUE FROM "
                                                    "information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'UPTIME'"),
                                     {}, {});
    return {r.righe.at(0).at(0).toString().toULongLong(), r.righe.at(0).at(1).toString().toLongLong()};
}

// A session ended is still listed, as "Killed", until its thread has let go of it.
bool viva(MariaDbServer& server, quint64 id)
{
    // Bounded by time, not by tries: a busy machine lets go of a thread late.
    for (const QDeadlineTimer limite(30000); !limite.hasExpired();) {
        const QStringList comando = server.rows(QStringLiteral("SELECT COMMAND FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id));
        if (comando.isEmpty()) return false;
        if (comando != QStringList{u"Killed"_qs}) return true;
        QThread::msleep(20);
    }
    ADD_FAILURE() << "session " << id << " still listed as killed after 30 s";
    return false;
}

// The record of the sessions given up, in a file of the test's own.
struct RegistroDelTest {
    RegistroDelTest() { sessioni::conservaIn(cartella.filePath(QStringLiteral("sessioni.txt"))); }
    ~RegistroDelTest() { sessioni::conservaIn({}); }
    QTemporaryDir cartella;
};

// A session recorded as left on the shop is ended by the next opening only when it is surely that
// one: the same id, user and database, idle, on a server not restarted since. One at work is left
// for a later opening; one that is another's (a storefront's, after a restart) is never touched and
// leaves the record.
TEST_F(ConnessioneTest, AnOpeningEndsASessionLeftOnlyWhenItIsSurelyThatOne)
{
    ASSERT_TRUE(server.admin(QStringLiteral("CREATE USER IF NOT EXISTS 'vetrina'@'127.0.0.1' IDENTIFIED BY 'v'; "
                                            "GRANT ALL ON *.* TO 'vetrina'@'127.0.0.1'")));
    ASSERT_TRUE(server.createDatabase(QStringLiteral("altro")));
    const RegistroDelTest registro;
    const ImpostazioniMySql nostra = impostazioni();
    auto registrata = [&](quint64 id) {
        for (const sessioni::Lasciata& s : sessioni::di(nostra.host, nostra.porta, nostra.database, nostra.utente))
            if (s.id == id) return true;
        return false;
    };
    const struct {
        const char* caso;
        ImpostazioniMySql sua;  // how the session recorded was opened
        qint64 spostaAvvio;     // the recorded start of the server, moved by so many seconds
        bool alLavoro;
        bool terminata, restaRegistrata;
    } casi[] = {
        {"la stessa", nostra, 0, false, true, false},
        {"un altro utente", {nostra.host, nostra.database, u"vetrina"_qs, u"v"_qs, nostra.porta}, 0, false, false, false},
        {"un altro database", {nostra.host, u"altro"_qs, nostra.utente, nostra.password, nostra.porta}, 0, false, false, false},
        {"un server riavviato", nostra, -600, false, false, false},
        {"al lavoro", nostra, 0, true, false, true},
    };
    // The session's command as the server lists it, waited for: bounded by time, as a busy machine
    // is slow to show it.
    const auto comando = [&](quint64 id, const char* atteso) {
        for (const QDeadlineTimer limite(60000); !limite.hasExpired(); QThread::msleep(20))
            if (server.rows(QStringLiteral("SELECT COMMAND FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id))
                == QStringList{QString::fromLatin1(atteso)})
                return true;
        return false;
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        ConnessioneMySql lasciata;
        ASSERT_TRUE(lasciata.apri(k.sua)) << qPrintable(lasciata.ultimoErrore());
        Sessione s = sessioneDi(lasciata);
        // At work: a session of a client of the test's own, on a statement that runs until the test
        // stops it; no thread of the test runs the program's connection beside this one.
        std::unique_ptr<MYSQL, void (*)(MYSQL*)> alLavoro(nullptr, [](MYSQL* m) { mysql_close(m); });
        if (k.alLavoro) {
            alLavoro.reset(mysql_init(nullptr));
            const QByteArray host = k.sua.host.toUtf8(), utente = k.sua.utente.toUtf8(), password = k.sua.password.toUtf8(),
                             database = k.sua.database.toUtf8();
            ASSERT_TRUE(mysql_real_connect(alLavoro.get(), host.constData(), utente.constData(), password.constData(), database.constData(),
                                           unsigned(k.sua.porta), nullptr, 0))
                << mysql_error(alLavoro.get());
            s.id = mysql_thread_id(alLavoro.get());
            const char* const lunga = "SELECT SLEEP(600)";
            ASSERT_EQ(mysql_send_query(alLavoro.get(), lunga, qstrlen(lunga)), 0) << mysql_error(alLavoro.get());
            ASSERT_TRUE(comando(s.id, "Query"));
        }
        sessioni::aggiungi({nostra.host, nostra.porta, nostra.database, nostra.utente, s.id, s.avvio + k.spostaAvvio});
        ConnessioneMySql c;
        ASSERT_TRUE(c.apri(nostra)) << qPrintable(c.ultimoErrore());
        EXPECT_EQ(!viva(server, s.id), k.terminata);
        EXPECT_EQ(registrata(s.id), k.restaRegistrata);
        if (k.alLavoro) {
            // Its statement stopped, the session is idle: the next opening ends it.
            ASSERT_TRUE(server.admin(QStringLiteral("KILL QUERY %1").arg(s.id))) << qPrintable(server.error());
            mysql_read_query_result(alLavoro.get());
            if (MYSQL_RES* r = mysql_store_result(alLavoro.get())) mysql_free_result(r);
            ASSERT_TRUE(comando(s.id, "Sleep"));
            ASSERT_TRUE(c.apri(nostra));
            EXPECT_FALSE(viva(server, s.id));
            EXPECT_FALSE(registrata(s.id));
        }
    }
}

// The issue's own case, end to end: a session given up holding the transfer's turn, the program
// closed, is ended by the next program's opening and the turn is free; after a server restart the
// id recorded names the shop's storefront, connected as the same user to the same database: the
// opening leaves it alone.
TEST(SessioniLasciate, AfterAProgramClosedItsSessionIsEndedAndAfterARestartNoOtherIs)
{
    MariaDbServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    ASSERT_TRUE(server.createDatabase(QStringLiteral("negozio")));
    const RegistroDelTest registro;
    const ImpostazioniMySql diretta{server.host(), QStringLiteral("negozio"), MariaDbServer::user(), MariaDbServer::password(), server.port()};
    LineaMuta linea(server.port());
    ImpostazioniMySql viaLinea = diretta;
    viaLinea.porta = linea.porta();

    // Given up with the line silent, holding a lock as the turn; this process's memory of it goes
    // as with the program. The bounds are short only while the line is silent: on a busy machine
    // a live line may be slower than they are.
    auto lasciaUna = [&](const char* lock) {
        linea.riprendi();
        ConnessioneMySql c;
        EXPECT_TRUE(c.apri(viaLinea)) << qPrintable(c.ultimoErrore());
        const quint64 id = sessioneDi(c).id;
        EXPECT_EQ(c.valore(QStringLiteral("SELECT GET_LOCK(?, 0)"), {QString::fromLatin1(lock)}, {}), u"1"_qs);
        linea.taci();
        {
            const AtteseBrevi brevi;
            EXPECT_FALSE(c.eseguiSenzaEsito(QStringLiteral("SELECT 1")));
        }
        EXPECT_TRUE(c.persa());
        sessioni::conservaIn(registro.cartella.filePath(QStringLiteral("sessioni.txt")));
        return id;
    };
    auto registrate = [&] { return sessioni::di(viaLinea.host, viaLinea.porta, viaLinea.database, viaLinea.utente).size(); };
    const quint64 prima = lasciaUna("turno");
    ASSERT_TRUE(viva(server, prima));
    ASSERT_EQ(registrate(), 1u);
    linea.riprendi();
    {
        ConnessioneMySql dopo;
        ASSERT_TRUE(dopo.apri(viaLinea)) << qPrintable(dopo.ultimoErrore());
        EXPECT_FALSE(viva(server, prima));
        EXPECT_EQ(dopo.valore(QStringLiteral("SELECT GET_LOCK('turno', 5)"), {}, {}), u"1"_qs);
    }
    EXPECT_EQ(registrate(), 0u);

    const quint64 seconda = lasciaUna("turno");
    ASSERT_EQ(registrate(), 1u);
    // A server up for seconds: one restarted at once is still told from it.
    for (int i = 0; i < 100 && server.rows(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Uptime'")).value(0).section(u'|', 1).toInt() < 4; ++i)
        QThread::msleep(100);
    ASSERT_TRUE(server.restart()) << qPrintable(server.error());
    // The storefront's connections, until one has the id recorded (each takes the next id: however
    // many the first server gave out, the wait ends there).
    const QByteArray host = server.host().toUtf8(), utente = MariaDbServer::user().toUtf8(), password = MariaDbServer::password().toUtf8();
    std::unique_ptr<MYSQL, void (*)(MYSQL*)> vetrina(nullptr, [](MYSQL* m) { mysql_close(m); });
    for (const QDeadlineTimer limite(60000); !vetrina && !limite.hasExpired();) {
        std::unique_ptr<MYSQL, void (*)(MYSQL*)> m(mysql_init(nullptr), [](MYSQL* m) { mysql_close(m); });
        ASSERT_TRUE(mysql_real_connect(m.get(), host.constData(), utente.constData(), password.constData(), "negozio",
                                       unsigned(server.port()), nullptr, 0))
            << mysql_error(m.get());
        ASSERT_LE(mysql_thread_id(m.get()), seconda);
        if (mysql_thread_id(m.get()) == seconda) vetrina = std::move(m);
    }
    ASSERT_TRUE(vetrina);
    linea.riprendi();
    ConnessioneMySql nostra;
    ASSERT_TRUE(nostra.apri(viaLinea)) << qPrintable(nostra.ultimoErrore());
    EXPECT_TRUE(viva(server, seconda));
    EXPECT_EQ(mysql_query(vetrina.get(), "SELECT 1"), 0) << mysql_error(vetrina.get());
    if (MYSQL_RES* r = mysql_store_result(vetrina.get())) mysql_free_result(r);
    EXPECT_EQ(registrate(), 0u);
}

// The turn a transfer waits for: held by another session it is waited for, boundedly, and the
// message names what may hold it; held by a session this workstation left (after the opening), it
// is ended and the transfer goes on.
TEST_F(ConnessioneTest, TheTurnWaitsBoundedlyForAnotherAndEndsTheSessionThisWorkstationLeft)
{
    const RegistroDelTest registro;
    const AtteseBrevi brevi;
    LineaMuta linea(server.port());
    ImpostazioniMySql viaLinea = impostazioni();
    viaLinea.porta = linea.porta();
    ConnessioneMySql c, altra;
    ASSERT_TRUE(c.apri(viaLinea));
    ASSERT_TRUE(altra.apri(impostazioni()));
    ConnessioneMySql::impostaAttese({std::chrono::seconds(1), std::chrono::seconds(1), std::chrono::seconds(2)});
    {
        const TurnoTrasferimento suo(altra, QStringLiteral("negozio"), "oscommerce");
        try {
            const TurnoTrasferimento mio(c, QStringLiteral("negozio"), "oscommerce");
            ADD_FAILURE() << "the turn was taken while another held it";
        } catch (const ErroreMySql& e) {
            EXPECT_EQ(e.messaggio(), u"Il negozio è occupato da oltre 2 secondi da un altro trasferimento, di questa o di un'altra "
                                     u"postazione, in corso o rimasto a metà: riprovare più tardi."_qs);
        }
    }

    // Left after this connection's opening, by a line of its own that went silent.
    ConnessioneMySql lasciata;
    ASSERT_TRUE(lasciata.apri(viaLinea));
    const quint64 id = sessioneDi(lasciata).id;
    auto turno = std::make_unique<TurnoTrasferimento>(lasciata, QStringLiteral("negozio"), "oscommerce");
    linea.taciUltima();
    EXPECT_FALSE(lasciata.eseguiSenzaEsito(QStringLiteral("SELECT 1")));
    ASSERT_TRUE(viva(server, id));
    const TurnoTrasferimento mio(c, QStringLiteral("negozio"), "oscommerce");
    EXPECT_FALSE(viva(server, id));
}

// A transfer's turn held by a session whose program is gone (closed while its line was silent,
// killed, the computer restarted) is ended by the next opening and the transfer goes on; one whose
// program still runs is waited for, boundedly, and never touched.
TEST_F(ConnessioneTest, TheTurnOfAProgramGoneIsEndedAndThatOfAProgramRunningIsWaitedFor)
{
    const RegistroDelTest registro;
    const AtteseBrevi brevi;
    ConnessioneMySql::impostaAttese({std::chrono::seconds(1), std::chrono::seconds(1), std::chrono::seconds(2)});
    const ImpostazioniMySql imp = impostazioni();
    for (const bool inCorso : {true, false}) {
        SCOPED_TRACE(inCorso ? "programma in corso" : "programma chiuso");
        ConnessioneMySql suo;  // idle, holding the turn, as its program left it
        ASSERT_TRUE(suo.apri(imp));
        const quint64 id = sessioneDi(suo).id;
        auto turno = std::make_unique<TurnoTrasferimento>(suo, QStringLiteral("negozio"), "oscommerce");
        std::vector<sessioni::Lasciata> annotate = sessioni::di(imp.host, imp.porta, imp.database, imp.utente);
        ASSERT_EQ(annotate.size(), 1u);
        EXPECT_EQ(annotate[0].programma, sessioni::questoProgramma());
        if (!inCorso) {
            annotate[0].programma = QStringLiteral("00000000-0000-0000-0000-000000000000:1:1");  // another boot's
            sessioni::aggiungi(annotate[0]);
            sessioni::conservaIn(registro.cartella.filePath(QStringLiteral("sessioni.txt")));
        }
        ConnessioneMySql c;
        ASSERT_TRUE(c.apri(imp)) << qPrintable(c.ultimoErrore());
        if (inCorso) {
            EXPECT_THROW(TurnoTrasferimento(c, QStringLiteral("negozio"), "oscommerce"), ErroreMySql);
            EXPECT_TRUE(viva(server, id));
            turno.reset();
            EXPECT_TRUE(sessioni::di(imp.host, imp.porta, imp.database, imp.utente).empty());
        } else {
            EXPECT_FALSE(viva(server, id));
            const TurnoTrasferimento mio(c, QStringLiteral("negozio"), "oscommerce");
            EXPECT_EQ(sessioni::di(imp.host, imp.porta, imp.database, imp.utente).size(), 1u);
        }
    }
}

// A record of the sessions given up that cannot be written is told to the user, and this run
// still knows the session.
TEST(SessioniLasciate, ARecordThatCannotBeWrittenIsTold)
{
    QTemporaryDir cartella;
    QFile ostacolo(cartella.filePath(QStringLiteral("non-una-cartella")));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    sessioni::conservaIn(ostacolo.fileName() + QStringLiteral("/sessioni.txt"));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("impossibile annotare nel file"));
    const sessioni::Lasciata s{QStringLiteral("negozio.example"), 3306, QStringLiteral("db"), QStringLiteral("utente"), 42, 1000};
    sessioni::aggiungi(s);
    EXPECT_EQ(sessioni::di(s.host, s.porta, s.database, s.utente), std::vector<sessioni::Lasciata>{s});
    sessioni::conservaIn({});
}

}  // namespace
