// Every statement the synchronisers send in these tests is one MySQL 5.6 and later and MariaDB 10.x
// all accept: the shops' servers are either. Each statement sent through the shop connection is
// checked as it goes; the run fails naming the test and the statement that used a construct of one
// server or of recent versions only.
#include "shopsync/shell/ConnessioneMySql.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

using namespace shopsync;

namespace {

// The statement as the server parses it: each quoted text an empty literal, comments gone;
// back-quoted names stay.
QString sintassi(const QByteArray& sql)
{
    const QString in = QString::fromUtf8(sql);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            for (++i; i < in.size(); ++i) {
                if (in.at(i) == QLatin1Char('\\')) ++i;
                else if (in.at(i) == c && i + 1 < in.size() && in.at(i + 1) == c) ++i;
                else if (in.at(i) == c) break;
            }
            out += QLatin1String("''");
        } else if (c == QLatin1Char('#') || in.mid(i, 3) == QLatin1String("-- ")) {
            while (i < in.size() && in.at(i) != QLatin1Char('\n')) ++i;
            out += QLatin1Char(' ');
        } else if (in.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fine = in.indexOf(QLatin1String("*/"), i + 2);
            i = fine < 0 ? in.size() : fine + 1;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

// An UPDATE or DELETE that reads the table it changes in a subquery: MySQL refuses it (1093),
// MariaDB takes it since 10.3. A table of its rows in the FROM clause that MySQL must materialize
// (grouped, distinct, a union, limited) it takes: the rows are read before any changes.
bool leggeLaSuaTabella(const QString& s)
{
    static const QRegularExpression bersaglio(QStringLiteral("^\\s*(?:UPDATE\\s+(?:LOW_PRIORITY\\s+|IGNORE\\s+)*|DELETE\\b[^`]*?\\bFROM\\s+)(`[^`]+`)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bersaglio.match(s);
    if (!m.hasMatch()) return false;
    static const QRegularExpression sottoquery(QStringLiteral("\\(\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    for (auto i = sottoquery.globalMatch(s, m.capturedEnd(1)); i.hasNext();) {
        const qsizetype inizio = i.next().capturedStart();
        qsizetype fine = inizio, livello = 0;
        for (; fine < s.size(); ++fine) {
            if (s.at(fine) == QLatin1Char('(')) ++livello;
            else if (s.at(fine) == QLatin1Char(')') && --livello == 0) break;
        }
        const QString interno = s.mid(inizio, fine - inizio);
        if (!interno.contains(m.captured(1), Qt::CaseInsensitive)) continue;
        static const QRegularExpression derivata(QStringLiteral("\\b(JOIN|FROM)\\s*$"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression materializzata(QStringLiteral("\\b(GROUP\\s+BY|DISTINCT|UNION|LIMIT)\\b"),
                                                       QRegularExpression::CaseInsensitiveOption);
        if (!derivata.match(s.left(inizio)).hasMatch() || !materializzata.match(interno).hasMatch()) return true;
    }
    return false;
}

// The constructs of the statement that MySQL 5.6 or MariaDB 10.x lacks.
QStringList costruttiNonPortabili(const QByteArray& sql)
{
    static const auto re = [](const char* p) { return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption); };
    static const std::pair<const char*, QRegularExpression> costrutti[] = {
        {"funzione finestra", re(R"(\bOVER\s*\(|\bWINDOW\s+\w+\s+AS\s*\()")},
        {"espressione di tabella comune", re(R"(^\s*\(?\s*WITH\b(?!\s+ROLLUP)|\bWITH\s+RECURSIVE\b|\bWITH\s+`?\w+`?\s*(\([^()]*\))?\s*AS\s*\()")},
        {"RETURNING", re(R"(\bRETURNING\b)")},
        {"funzione JSON", re(R"(\bJSON_\w+\s*\()")},
        {"LATERAL", re(R"(\bLATERAL\b)")},
        {"VALUES ROW", re(R"(\bVALUES\s+ROW\s*\()")},
        {"INTERSECT o EXCEPT", re(R"(\b(INTERSECT|EXCEPT)\b)")},
        {"funzione REGEXP_", re(R"(\bREGEXP_\w+\s*\()")},
        {"sequenza", re(R"(\b(NEXTVAL|LASTVAL|SETVAL)\s*\(|\bNEXT\s+VALUE\s+FOR\b|\bCREATE\s+SEQUENCE\b)")},
        {"IF EXISTS di MariaDB", re(R"(\b(ADD|DROP|MODIFY|CHANGE)\s+(COLUMN\s+|INDEX\s+|KEY\s+)?IF\s+(NOT\s+)?EXISTS\b|)"
                                    R"(\bCREATE\s+(UNIQUE\s+)?INDEX\s+IF\s+NOT\s+EXISTS\b|\bCREATE\s+OR\s+REPLACE\s+TABLE\b)")},
        {"alias della riga inserita", re(R"(\)\s*AS\s+\w+(\s*\([^()]*\))?\s+ON\s+DUPLICATE\s+KEY\b)")},
        {"collazione di un solo server", re(R"(_0900_|_uca1400_)")},
        {"SKIP LOCKED o NOWAIT", re(R"(\bSKIP\s+LOCKED\b|\bNOWAIT\b)")},
        {"CAST a DOUBLE, FLOAT o JSON", re(R"(\bCAST\s*\([^()]*\bAS\s+(DOUBLE|FLOAT|JSON)\b)")},
    };
    const QString s = sintassi(sql);
    QStringList trovati;
    for (const auto& [nome, espressione] : costrutti)
        if (espressione.match(s).hasMatch()) trovati << QString::fromUtf8(nome);
    if (leggeLaSuaTabella(s)) trovati << QStringLiteral("sottoquery sulla tabella modificata");
    return trovati;
}

// Watches the shop connection from the first test to the last: each statement that uses such a
// construct fails the run, with the test that sent it.
class IstruzioniPortabili : public ::testing::Environment {
public:
    void SetUp() override
    {
        ConnessioneMySql::osservaIstruzioni([this](const QByteArray& sql) {
            const QStringList c = costruttiNonPortabili(sql);
            if (c.isEmpty()) return;
            const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
            m_trovate.push_back(QStringLiteral("%1: %2 in «%3»")
                                    .arg(t ? QString::fromUtf8(t->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(t->name())
                                           : QStringLiteral("fuori dai test"),
                                         c.join(u", "), QString::fromUtf8(sql.left(400))));
        });
    }
    void TearDown() override
    {
        ConnessioneMySql::osservaIstruzioni({});
        for (const QString& t : m_trovate) ADD_FAILURE() << "istruzione non accettata da MySQL 5.6 o da MariaDB 10: " << qPrintable(t);
    }

private:
    std::vector<QString> m_trovate;
};

[[maybe_unused]] ::testing::Environment* const kIstruzioniPortabili = ::testing::AddGlobalTestEnvironment(new IstruzioniPortabili);

TEST(IstruzioniPortabili, TheCheckRefusesWhatOneServerOrARecentVersionAloneSpeaks)
{
    const struct {
        const char* sql;
        QStringList attesi;
    } casi[] = {
        {"INSERT INTO `t` (a) SELECT n.a FROM (SELECT a, ROW_NUMBER() OVER (ORDER BY a DESC) AS r FROM `u`) n", {u"funzione finestra"_qs}},
        {"WITH x AS (SELECT 1) SELECT * FROM x", {u"espressione di tabella comune"_qs}},
        {"INSERT INTO t (a) WITH RECURSIVE n(i) AS (SELECT 1) SELECT i FROM n", {u"espressione di tabella comune"_qs}},
        {"INSERT INTO t (a) VALUES (1) RETURNING id", {u"RETURNING"_qs}},
        {"SELECT JSON_VALUE(metadata, '$.id') FROM t", {u"funzione JSON"_qs}},
        {"INSERT INTO t (a) VALUES (?) AS nuova ON DUPLICATE KEY UPDATE a = nuova.a", {u"alias della riga inserita"_qs}},
        {"ALTER TABLE `t` ADD COLUMN IF NOT EXISTS `m` int", {u"IF EXISTS di MariaDB"_qs}},
        {"SELECT a FROM t FOR UPDATE SKIP LOCKED", {u"SKIP LOCKED o NOWAIT"_qs}},
        {"DELETE FROM `t` WHERE id IN (SELECT id FROM `t` WHERE a = 0)", {u"sottoquery sulla tabella modificata"_qs}},
        {"UPDATE `t` SET a = 1 WHERE id = (SELECT max(id) FROM `t`)", {u"sottoquery sulla tabella modificata"_qs}},
        {"UPDATE `t` x JOIN (SELECT id FROM `t` WHERE a = 0) v ON v.id = x.id SET x.a = 1", {u"sottoquery sulla tabella modificata"_qs}},
        // What every server speaks: the words inside texts, comments and derived tables of other tables.
        {"INSERT INTO t (a, b) VALUES ('over (the top) WITH x AS (', 'RETURNING'), (\"json_value(\", 'it''s') -- OVER (\n", {}},
        {"SELECT a, count(*) FROM t GROUP BY a WITH ROLLUP", {}},
        {"UPDATE `t` p INNER JOIN `u` s ON s.id = p.id SET p.a = 1 WHERE p.b IN (SELECT b FROM `v`) AND `t`.c = 2", {}},
        {"UPDATE `t` x JOIN (SELECT ? AS id UNION ALL SELECT ?) v ON v.id = x.id SET x.a = 1", {}},
        {"UPDATE `t` s INNER JOIN (SELECT id, SUM(q) AS n FROM `t` WHERE a > 0 GROUP BY id) k ON k.id = s.id SET s.q = k.n", {}},
        {"INSERT INTO t (a) VALUES (1) ON DUPLICATE KEY UPDATE a = VALUES(a)", {}},
        {"SELECT `over`, `json_value` FROM t /* RETURNING */", {}},
    };
    for (const auto& k : casi) EXPECT_EQ(costruttiNonPortabili(QByteArray(k.sql)), k.attesi) << k.sql;
}

}  // namespace
