#include "accounting/Scadenziario.h"
#include "core/Schema.h"
#include "support/TempArchive.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// How the archive runs a statement, from its program: the columns it reads from FatturaScadenze's
// rows themselves rather than from an index, and whether it sorts.
struct Lettura {
    int colonneDallaTabella = 0;
    bool ordina = false;
};

Lettura lettura(bv::Connection& c, const QString& sql)
{
    const int radice =
        c.scalar(u"select rootpage from sqlite_master where type = 'table' and name = 'FatturaScadenze'"_s).toInt();
    QSqlQuery q(c.db());
    EXPECT_TRUE(q.exec(u"explain "_s + sql)) << sql.toStdString();
    Lettura l;
    int tabella = -1;
    while (q.next()) {
        const QString istruzione = q.value(1).toString();
        const int cursore = q.value(2).toInt();
        if (istruzione == u"OpenRead"_s && q.value(3).toInt() == radice) tabella = cursore;
        else if ((istruzione == u"Column"_s || istruzione == u"Rowid"_s) && cursore == tabella) ++l.colonneDallaTabella;
        else if (istruzione == u"SorterOpen"_s) l.ordina = true;
    }
    return l;
}

// A due-date list opens by reading the keys of its rows in its order (the rows' values come later,
// a page at a time): on a large archive that reading is the opening. The test of paid (the mark or
// a payment date) and the side are answered by the index that gives the order, so not a row of
// the table is read and nothing sorted, in a new archive and in one brought up from the version
// whose index lacked the mark.
TEST(ElenchiRate, EveryListReadsItsKeysInOrderFromTheIndexAlone)
{
    const struct {
        const char* archivio;
        std::function<void(bv::Connection&)> prepara;
    } casi[] = {
        {"new", [](bv::Connection&) {}},
        {"upgraded from version 21",
         [](bv::Connection& c) {
             c.execScript(u"drop index ix_FatturaScadenze_DataScadenza_Numero;"
                          "create index ix_FatturaScadenze_DataScadenza_Numero on FatturaScadenze"
                          " (DataScadenza, Numero, DataPagamento, Tipo);"
                          "update SchemaVersione set Versione = 21;"_s);
             schema::upgrade(c);
         }},
    };
    TempArchive nuovo{TempArchive::Content::FullSchema};
    const auto indice = [](bv::Connection& c) {
        return c.scalar(u"select sql from sqlite_master where name = 'ix_FatturaScadenze_DataScadenza_Numero'"_s).toString();
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.archivio);
        TempArchive db{TempArchive::Content::FullSchema};
        bv::Connection& c = db.conn();
        k.prepara(c);
        EXPECT_EQ(schema::version(c), schema::currentVersion);
        EXPECT_EQ(indice(c), indice(nuovo.conn()));
        for (const ElencoRate e : {ElencoRate::ScadenzeClienti, ElencoRate::ScadenzeFornitori, ElencoRate::PagamentiClienti,
                                   ElencoRate::PagamentiFornitori}) {
            SCOPED_TRACE(TitoloElenco(e).toStdString());
            const Lettura l = lettura(c, u"select \"Id\" from ("_s + SqlElencoRate(e) + u") as _q"_s);
            EXPECT_EQ(l.colonneDallaTabella, 0);
            EXPECT_FALSE(l.ordina);
        }
    }
}

}  // namespace
