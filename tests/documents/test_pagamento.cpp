/*
 * Checks the payment of several instalments in one go. PreparaPagamentoCumulativo clears old marks
 * and totals what a party still owes; AggiungiInPagamento and the two removal calls then build a
 * list kept per computer name, and RegistraPagamentoCumulativo pays that list and empties it. The
 * tests follow this order and read the instalments, the temporary list and the cash book back with
 * SQL. The TemporaneaSelezionata mark on an instalment has to stay in step with the list.
 */
#include "DocumentiFixture.h"

#include "documents/PagamentoCumulativo.h"

namespace {

class PagamentoCumulativo : public DocumentiTest {
protected:
    // By default an invoice instalment of customer 1. Payment method 4 and bank 5 are fixed, so
    // that tests can tell a kept value from a replaced one. Returns the new instalment's id.
    qint64 rata(qint64 fattura, double importo, const char* tipo = "F", int cliente = 1, int fornitore = 0)
    {
        conn().exec("insert into FatturaScadenze (Fattura_ID, Tipo, Importo, Cliente_id, Fornitore_id, Operazione,"
                    " ModPagamento_Id, Banca_ID, DataScadenza) values (?, ?, ?, ?, ?, 'rata', 4, 5, '2024-02-01 00:00:00')",
                    {fattura, QString::fromLatin1(tipo), importo, cliente, fornitore});
        return conn().lastInsertId();
    }
};

// 300 is 100 + 50.5 + 149.5. The credit note's 80, the other customer's 10 and the 25 that already
// has a payment date stay out.
TEST_F(PagamentoCumulativo, OffersOnlyUnpaidInvoiceInstalmentsOfTheParty)
{
    const qint64 f = fattura(1, QDate(2024, 1, 1));
    const qint64 nota = fattura(1, QDate(2024, 1, 1), 0, 0, {}, true);
    rata(f, 100);
    rata(f, 50.5);
    rata(f, 149.5);
    rata(nota, 80, "N");
    rata(f, 10, "F", 2);  // another customer
    // Paid, as an older archive keeps it: a payment date without the mark. Never cashed twice.
    conn().exec("update FatturaScadenze set DataPagamento = '2024-02-03 00:00:00' where Id = ?", {rata(f, 25)});
    // Marks left over on every instalment: preparing must clear those of customer 1, paid and
    // credit note ones included, and leave customer 2's alone.
    conn().exec("update FatturaScadenze set TemporaneaSelezionata = 1");
    EXPECT_DOUBLE_EQ(PreparaPagamentoCumulativo(conn(), "PROVA", Parte::Cliente, 1).toDouble(), 300.0);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Cliente_id = 1 and TemporaneaSelezionata = 1"), 0);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Cliente_id = 2 and TemporaneaSelezionata = 1"), 1);

    const qint64 soloNote = fattura(2, QDate(2024, 1, 1), 0, 0, {}, true);
    rata(soloNote, 30, "N", 3);
    // With nothing but credit notes the result is null rather than a total of 0.
    EXPECT_TRUE(PreparaPagamentoCumulativo(conn(), "PROVA", Parte::Cliente, 3).isNull());
}

TEST_F(PagamentoCumulativo, RegistrationPaysThisComputersListInOneGo)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    const qint64 f = fattura(1, QDate(2024, 1, 1));
    const qint64 r1 = rata(f, 100);
    const qint64 r2 = rata(f, 50.5);
    const qint64 altrove = rata(f, 20);
    // A supplier's instalment, customer 0 and supplier 6, in the same list as the customer's: it
    // must end up as money going out.
    const qint64 acquisto = rata(f, 30, "C", 0, 6);
    EXPECT_DOUBLE_EQ(AggiungiInPagamento(conn(), "PROVA", r1), 100.0);
    AggiungiInPagamento(conn(), "PROVA", r2);
    AggiungiInPagamento(conn(), "PROVA", acquisto);
    AggiungiInPagamento(conn(), "ALTRO", altrove);  // another workstation's list
    // Removal takes the id of the list's row, not that of the instalment, so it is looked up
    // first.
    const qint64 riga = valore("select id from TempFatturaScadenzeCumulativo where Scadenza_Id = ?", {acquisto}).toLongLong();
    // Returns the amount taken off, 30, not the 150.5 still in the list. The mark on the
    // instalment goes with it, and it can be added again.
    EXPECT_DOUBLE_EQ(TogliDaPagamento(conn(), riga), 30.0);
    EXPECT_EQ(conta("select TemporaneaSelezionata from FatturaScadenze where Id = ?", {acquisto}), 0);
    AggiungiInPagamento(conn(), "PROVA", acquisto);

    // Date, payment method 9, no bank, description. Three are paid: the instalment on the other
    // computer's list does not count.
    EXPECT_EQ(RegistraPagamentoCumulativo(conn(), "PROVA", {QDate(2024, 3, 10), 9, QVariant(), "bonifico"}).pagate, 3);
    for (qint64 r : {r1, r2, acquisto}) {
        EXPECT_EQ(conta("select Pagato from FatturaScadenze where Id = ?", {r}), 1);
        // The chosen method replaces the 4 set by rata().
        EXPECT_EQ(conta("select ModPagamento_Id from FatturaScadenze where Id = ?", {r}), 9);
        EXPECT_EQ(conta("select Banca_ID from FatturaScadenze where Id = ?", {r}), 5);  // no bank chosen: kept
        EXPECT_EQ(conta("select TemporaneaSelezionata from FatturaScadenze where Id = ?", {r}), 0);
        // Instalment and cash book entry point at each other, so both directions are checked.
        const qint64 voce = valore("select Finanzia_id from FatturaScadenze where Id = ?", {r}).toLongLong();
        EXPECT_EQ(valore("select FatturaScadenze_Id from finanzia where ID = ?", {voce}).toLongLong(), r);
        EXPECT_EQ(bv::parseDbDateTime(valore("select Data from finanzia where ID = ?", {voce})).date(), QDate(2024, 3, 10));
    }
    // Money from the customer is entered under Entrata, money to the supplier under Uscita.
    EXPECT_DOUBLE_EQ(valore("select Entrata from finanzia where FatturaScadenze_Id = ?", {r2}).toDouble(), 50.5);
    EXPECT_DOUBLE_EQ(valore("select Uscita from finanzia where FatturaScadenze_Id = ?", {acquisto}).toDouble(), 30.0);
    EXPECT_EQ(conta("select Pagato from FatturaScadenze where Id = ?", {altrove}), 0);
    EXPECT_EQ(conta("select count(*) from TempFatturaScadenzeCumulativo where NomeComputer = 'PROVA'"), 0);
    EXPECT_EQ(conta("select count(*) from TempFatturaScadenzeCumulativo where NomeComputer = 'ALTRO'"), 1);
}

TEST_F(PagamentoCumulativo, WithoutTheOptionNoCashBookAndRemoveAllClearsTheFlags)
{
    const qint64 f = fattura(1, QDate(2024, 1, 1));
    const qint64 r1 = rata(f, 100);
    const qint64 r2 = rata(f, 20);
    AggiungiInPagamento(conn(), "PROVA", r1);
    AggiungiInPagamento(conn(), "PROVA", r2);
    // Returns the sum of what was removed, 100 + 20.
    EXPECT_DOUBLE_EQ(TogliTuttiDaPagamento(conn(), "PROVA"), 120.0);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where TemporaneaSelezionata = 1"), 0);
    AggiungiInPagamento(conn(), "PROVA", r1);
    // Neither method nor bank is chosen, so the instalment must keep its method 4. The cash book
    // option is not switched on here, hence no entry and no link to one.
    RegistraPagamentoCumulativo(conn(), "PROVA", {QDate(2024, 3, 10), QVariant(), QVariant(), QString()});
    EXPECT_EQ(conta("select count(*) from finanzia"), 0);
    EXPECT_EQ(conta("select Finanzia_id from FatturaScadenze where Id = ?", {r1}), 0);
    EXPECT_EQ(conta("select ModPagamento_Id from FatturaScadenze where Id = ?", {r1}), 4);
}

}  // namespace
