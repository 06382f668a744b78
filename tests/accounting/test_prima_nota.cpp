/*
 * Checks the cash-book entries kept for invoice payments, the opening balance of a month and the
 * protection of entries that come from documents. Tests write instalments or entries into a
 * temporary archive with SQL, call the accounting functions on the same connection and read the
 * tables back. An instalment and its entry point at each other, through FatturaScadenze_Id in
 * finanzia and Finanzia_id in FatturaScadenze, so both directions are checked after a payment is
 * recorded or removed.
 */
#include "support/TempArchive.h"

#include "documents/PrimaNota.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

class PrimaNotaTest : public ::testing::Test {
protected:
    bv::Connection& c() { return db.conn(); }
    // Inserts a paid instalment and returns its key. Document, payment method, bank, customer and
    // supplier get the different values 7, 2, 3, 4 and 5, so a value copied into the wrong column
    // of the entry shows up.
    qint64 rata(const char* tipo, double importo, const QDate& pagata)
    {
        c().exec("insert into FatturaScadenze (Fattura_ID, Tipo, Numero, Operazione, DataScadenza, Importo,"
                 " ModPagamento_Id, Banca_ID, Cliente_id, Fornitore_id, Pagato, DataPagamento)"
                 " values (7, ?, 1, '1° rata fattura N° 7', ?, ?, 2, 3, 4, 5, 1, ?)",
                 {tipo, bv::dateText(QDate(2026, 3, 31)), importo, bv::dateText(pagata)});
        return c().lastInsertId();
    }
    QSqlRecord voce(qint64 rataId)
    {
        return c().firstRow("select * from finanzia where FatturaScadenze_Id = ?", {rataId});
    }
    TempArchive db{TempArchive::Content::FullSchema};
};

// Money received for sales invoices and supplier credit notes, paid out for the other two.
TEST_F(PrimaNotaTest, APaymentStandsOnTheSideOfItsKindAndIsLinkedBothWays)
{
    const struct {
        const char* tipo;
        bool entrata;
    } casi[] = {{"F", true}, {"B", true}, {"C", false}, {"N", false}};
    // The four instalments pile up in one archive and share document 7; looking entries up by
    // instalment key keeps the cases apart.
    for (const auto& k : casi) {
        SCOPED_TRACE(k.tipo);
        const qint64 r = rata(k.tipo, 120.5, QDate(2026, 4, 2));
        const qint64 v = RegistraPagamentoPrimaNota(c(), r);
        ASSERT_GT(v, 0);
        const QSqlRecord e = voce(r);
        EXPECT_EQ(e.value("ID").toLongLong(), v);
        EXPECT_DOUBLE_EQ(e.value("Entrata").toDouble(), k.entrata ? 120.5 : 0);
        EXPECT_DOUBLE_EQ(e.value("Uscita").toDouble(), k.entrata ? 0 : 120.5);
        EXPECT_EQ(e.value("Tipo").toString(), QString::fromLatin1(k.tipo));
        EXPECT_EQ(bv::parseDbDateTime(e.value("Data")).date(), QDate(2026, 4, 2));
        EXPECT_EQ(e.value("Operazione").toString(), QStringLiteral("1° rata fattura N° 7"));
        EXPECT_EQ(e.value("Fattura_ID").toInt(), 7);
        EXPECT_EQ(e.value("Cliente_id").toInt(), 4);
        EXPECT_EQ(e.value("Fornitore_id").toInt(), 5);
        EXPECT_EQ(e.value("ModPagamento_Id").toInt(), 2);
        EXPECT_EQ(e.value("Banca_ID").toInt(), 3);
        EXPECT_EQ(e.value("Tipologia_ID").toInt(), 0);  // only the user files an entry under a kind
        EXPECT_EQ(c().scalar("select Finanzia_id from FatturaScadenze where Id = ?", {r}).toLongLong(), v);
    }
}

TEST_F(PrimaNotaTest, EditingThePaymentMovesItsEntryAndUnpayingRemovesIt)
{
    const qint64 r = rata("F", 50, QDate(2026, 4, 2));
    const qint64 v = RegistraPagamentoPrimaNota(c(), r);
    // Only the instalment changes here. The entry follows when the payment is recorded again,
    // keeping its key and moving from 50 on 2 April to 60 on 9 May.
    c().exec("update FatturaScadenze set DataPagamento = ?, Importo = 60 where Id = ?",
             {bv::dateText(QDate(2026, 5, 9)), r});
    EXPECT_EQ(RegistraPagamentoPrimaNota(c(), r), v);
    EXPECT_EQ(c().scalar("select count(*) from finanzia").toInt(), 1);
    EXPECT_EQ(bv::parseDbDateTime(voce(r).value("Data")).date(), QDate(2026, 5, 9));
    EXPECT_DOUBLE_EQ(voce(r).value("Entrata").toDouble(), 60);

    // A manual entry joins the linked one, so that the two removals below can be seen to leave it
    // in place.
    const qint64 manuale = NuovaVoceManuale(c(), QDate(2026, 1, 1));
    EliminaPagamentoPrimaNota(c(), r);
    EXPECT_TRUE(voce(r).isEmpty());
    EXPECT_EQ(c().scalar("select Finanzia_id from FatturaScadenze where Id = ?", {r}).toInt(), 0);
    EliminaPagamentoPrimaNota(c(), 0);  // a manual entry's FatturaScadenze_Id is 0
    EXPECT_EQ(c().scalar("select count(*) from finanzia where ID = ?", {manuale}).toInt(), 1);
}

TEST_F(PrimaNotaTest, AFailureInTheCallersTransactionLeavesBothAsTheyWere)
{
    const qint64 r = rata("C", 80, QDate(2026, 4, 2));
    const qint64 v = RegistraPagamentoPrimaNota(c(), r);
    try {
        // The failing insert throws before commit(), so tx is destroyed uncommitted and both the
        // update and the removal have to be undone. The removal must therefore take part in the
        // caller's transaction and not commit by itself.
        bv::Connection::Transaction tx(c());
        c().exec("update FatturaScadenze set DataPagamento = null, Pagato = 0 where Id = ?", {r});
        EliminaPagamentoPrimaNota(c(), r);
        c().exec("insert into tabella_che_non_esiste values (1)");
        tx.commit();
        FAIL() << "the statement should have failed";
    } catch (const bv::DbError&) {
    }
    EXPECT_EQ(voce(r).value("ID").toLongLong(), v);
    EXPECT_EQ(c().scalar("select Finanzia_id from FatturaScadenze where Id = ?", {r}).toLongLong(), v);
    EXPECT_FALSE(c().scalar("select DataPagamento from FatturaScadenze where Id = ?", {r}).isNull());
}

TEST_F(PrimaNotaTest, MonthOpeningBalanceCountsEveryEarlierEntryOfTheBookOrOfTheBank)
{
    c().exec("update opzioni set SaldoInizialePrimaNota = 1000");
    // Bank 2 has neither a starting balance nor entries, and its opening balance must still come
    // out as 0.
    c().exec("insert into Bank (Id, Banca, SaldoInizioAnno, annullato) values (1, 'Banca A', 500, 0), (2, 'Banca B', null, 0)");
    c().execScript(
        "insert into finanzia (Data, Entrata, Uscita, Banca_ID, Storico, Tipologia_ID) values"
        " ('2024-12-31 00:00:00', 100, 0, 1, 1, 1),"   // an earlier year, in history: counted
        " ('2025-12-31 00:00:00', null, 30, 0, 0, 0),"  // no kind, empty Entrata: counted as 0
        " ('2026-01-01 00:00:00', 999, 0, 1, 0, 2);"    // the first day of the month: not before it
    );
    // The book starts from the option and counts entries with or without a bank: 1000 + 100 - 30 =
    // 1070. A bank starts from its own SaldoInizioAnno and counts its own entries: 500 + 100 = 600
    // for bank 1, since the 30 has Banca_ID 0.
    EXPECT_DOUBLE_EQ(SaldoInizialeMese(c(), QDate(2026, 1, 1)), 1000 + 100 - 30);
    EXPECT_DOUBLE_EQ(SaldoInizialeMese(c(), QDate(2026, 1, 1), 1), 500 + 100);
    EXPECT_DOUBLE_EQ(SaldoInizialeMese(c(), QDate(2026, 1, 1), 2), 0);
}

TEST_F(PrimaNotaTest, OnlyDocumentEntriesAreProtectedAndOnlyUnderTheOption)
{
    const qint64 manuale = NuovaVoceManuale(c(), QDate(2026, 2, 3));
    c().exec("insert into finanzia (Tipo, Fattura_ID, Data) values ('1', 9, '2026-02-03 00:00:00')");
    // The key has to be read before another insert on this connection replaces it.
    const qint64 documento = c().lastInsertId();
    EXPECT_EQ(c().scalar("select Tipo from finanzia where ID = ?", {manuale}).toString(), QStringLiteral("A"));
    c().exec("update opzioni set DuplicaFatturazioneInPrimaNota = 0");
    EXPECT_FALSE(VoceDiDocumentoProtetta(c(), documento));
    c().exec("update opzioni set DuplicaFatturazioneInPrimaNota = 1");
    EXPECT_TRUE(VoceDiDocumentoProtetta(c(), documento));
    EXPECT_FALSE(VoceDiDocumentoProtetta(c(), manuale));
}

}  // namespace
