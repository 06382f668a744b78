/*
 * Each test fills a throwaway archive with documents through SQL, opens a settlement period, runs
 * the calculation and compares the rows and header figures it wrote with amounts worked out by
 * hand. The helpers at the top return SQL text and run nothing; a case joins several of them into
 * one script, so the documents must be in place before the period is computed. The calculation
 * gets the id of an existing period record, whose year and number tell it which documents to take.
 * Monthly and quarterly periods share the same helpers, because table and column names come from
 * the TipoLiquidazione passed in. The last tests cover the period records themselves, the takings
 * and rates to be reported, and deletion.
 */
#include "accounting/LiquidazioneIva.h"
#include "accounting/RegistriIva.h"
#include "support/TempArchive.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rates: two ordinary ones, two non-subject ones, one of another nature.
const char* const kAliquote =
    "insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (1, 'Iva 22', 22, null), (2, 'Iva 10', 10, ''),"
    " (3, 'Non soggetta N2.2', 0, 'N2.2'), (4, 'Non soggetta N2.1', 0, 'N2.1'), (5, 'Esente N3.1', 0, 'N3.1');";

// Documents: a purchase invoice (1), a supplier credit note (2), a sales invoice (3), a sales
// credit note (4), each dated and registered as the case says through the helpers below.
QString acquisto(int id, const char* registrata, bool nota = false)
{
    // Data is the same for each purchase and only DataRegistrazione varies. A purchase registered
    // in April is expected in the second quarter although its Data lies in the first, so the cases
    // show that purchases are placed by registration.
    return u"insert into fattura (ID, Carico, FattNota, Data, DataRegistrazione) values (%1, 1, %2, '2024-01-01 00:00:00', '%3');"_s
        .arg(id)
        .arg(nota ? 1 : 0)
        .arg(QLatin1String(registrata));
}
// Sales leave DataRegistrazione unset and are placed in a period by Data. The scissione flag marks
// a split-payment sale, which the calculation is expected to leave out.
QString vendita(int id, const char* data, bool nota = false, bool scissione = false)
{
    return u"insert into fattura (ID, Carico, FattNota, Data, ScissionePagamenti) values (%1, 0, %2, '%3', %4);"_s.arg(id)
        .arg(nota ? 1 : 0)
        .arg(QLatin1String(data))
        .arg(scissione ? 1 : 0);
}
// A purchase row of one piece at the price given.
QString rigaAcquisto(int fattura, double imponibile, int iva, double aliquota)
{
    // QString::arg replaces each occurrence of the lowest marker, so the single imponibile fills
    // both %2 places: unit price and taxable amount agree for a quantity of one.
    return u"insert into Movimenti (Fattura_ID, Um, ValoreUnitario, TotaleImponibile, Iva_ID, AliquotaIva)"
           " values (%1, 1, %2, %2, %3, %4);"_s.arg(fattura)
        .arg(imponibile)
        .arg(iva)
        .arg(aliquota);
}
// Amounts on credit note rows are written positive. The calculation takes the sign from the kind
// of document: 100 bought less a note of 30 at the same rate gives 70.
QString rigaNotaAcquisto(int nota, double imponibile, int iva, double aliquota)
{
    return u"insert into NotaCreditoCaricoRighe (NotaCredito_ID, Um, ValoreUnitario, TotaleImponibile, Iva_ID, AliquotaIva)"
           " values (%1, 1, %2, %2, %3, %4);"_s
        .arg(nota)
        .arg(imponibile)
        .arg(iva)
        .arg(aliquota);
}
// A sales row stores 999 as its taxable amount: the document's figures come from its quantity,
// price and discount, as its totals do.
QString rigaVendita(const char* tabella, const char* link, int doc, double um, double prezzo, double sconto, int iva,
                    double aliquota, double stored = 999)
{
    // The two names go through one arg call, which fills %1 and %2 together; the numbers then
    // follow from %3 in order, so the chain must keep the order of the columns. The stored amount
    // is written with two decimals, so 0.333 is stored as 0.33 while the price keeps its third
    // decimal.
    return u"insert into %1 (%2, Um, ValoreUnitario, Sconto, TotaleImponibile, Iva_ID, AliquotaIva) values (%3, %4, %5, %6, %7, %8, %9);"_s
        .arg(QLatin1String(tabella), QLatin1String(link))
        .arg(doc)
        .arg(um)
        .arg(prezzo)
        .arg(sconto)
        .arg(stored, 0, 'f', 2)
        .arg(iva)
        .arg(aliquota);
}
// With the default of 999 in the stored amount, a calculation that read that column would give a
// visibly wrong row. Two pieces at 10 less 10 % must give 18.
QString rigaFattura(int doc, double um, double prezzo, double sconto, int iva, double aliquota, double stored = 999)
{
    return rigaVendita("fattdett", "NumFatt", doc, um, prezzo, sconto, iva, aliquota, stored);
}
QString rigaNota(int doc, double um, double prezzo, double sconto, int iva, double aliquota, double stored = 999)
{
    return rigaVendita("NotaCreditoRighe", "NotaCredito_ID", doc, um, prezzo, sconto, iva, aliquota, stored);
}

// A fiscal receipt: 1,43 paid at 10 % and 4,28 at 22 % (taxable 1,30 and 3,51).
QString scontrino(int id, const char* data)
{
    // The unit price at 22 % keeps four decimals (4.28 / 1.22 = 3.5082) while the row's taxable
    // amount is rounded to 3.51. PrezzoCompleto holds the amount paid, from which the VAT follows:
    // 4.28 - 3.51 = 0.77.
    return u"insert into RegCassaTestata (Id, Data, Fiscale) values (%1, '%2', 1);"
           " insert into RegCassaRighe (Testata_ID, Um, ValoreUnitario, TotaleImponibile, Iva_ID, AliquotaIva, PrezzoCompleto)"
           " values (%1, 1, 1.3, 1.3, 2, 10, 1.43), (%1, 1, 3.5082, 3.51, 1, 22, 4.28);"_s.arg(id)
        .arg(QLatin1String(data));
}
// A sales invoice that takes the receipt in (its rows carry what was paid) beside a row of 100 at 22.
QString fatturaDelloScontrino(int fattura, const char* data, int scontrino)
{
    // RegCassa_ID ties the first two rows to the receipt, and the calculation needs it to avoid
    // counting the same sale twice. The added row of 100 has no such link, so it belongs to the
    // invoice whatever happens to the receipt.
    return vendita(fattura, data) +
           u"insert into fattdett (NumFatt, Um, ValoreUnitario, Sconto, TotaleImponibile, Iva_ID, AliquotaIva, RegCassa_ID,"
           " ValoreTotale) values (%1, 1, 1.3, 0, 1.3, 2, 10, %2, 1.43), (%1, 1, 3.5082, 0, 3.51, 1, 22, %2, 4.28);"_s.arg(fattura)
               .arg(scontrino) +
           rigaFattura(fattura, 1, 100, 0, 1, 22, 100);
}
// A counter unloading of 50 at 22, and an invoice that takes it in beside a row of 100 at 22.
QString scarico(int id, const char* data)
{
    // The Id is given explicitly so that the invoice below can point to it. Scarico = 1 with
    // Fattura_ID = 0 is what tells this row from a purchase row, which lives in the same table.
    return u"insert into Movimenti (Id, Data, Scarico, Um, ValoreUnitario, TotaleImponibile, Iva_ID, AliquotaIva, Fattura_ID)"
           " values (%1, '%2', 1, 1, 50, 50, 1, 22, 0);"_s.arg(id)
        .arg(QLatin1String(data));
}
QString fatturaDelloScarico(int fattura, const char* data, int scarico)
{
    // Scarico_ID plays the part that RegCassa_ID plays for receipts. In a later month this invoice
    // counts 100; within the same month it counts 50 + 100 = 150 and the unloading drops out of
    // the takings.
    return vendita(fattura, data) +
           u"insert into fattdett (NumFatt, Um, ValoreUnitario, Sconto, TotaleImponibile, Iva_ID, AliquotaIva, Scarico_ID)"
           " values (%1, 1, 50, 0, 50, 1, 22, %2);"_s.arg(fattura)
               .arg(scarico) +
           rigaFattura(fattura, 1, 100, 0, 1, 22, 100);
}

// Creates the bare period record the calculation works on: year and number are set and no figure
// is, so what a test later reads from the header was put there by the calculation or by the test's
// own update.
qint64 nuovoPeriodo(bv::Connection& c, const TipoLiquidazione& tipo, int anno, int numero)
{
    // Identifiers cannot be bound as parameters, so table and column names are put into the text,
    // while year and number are bound.
    c.exec(u"insert into %1 (Anno, %2) values (?, ?)"_s.arg(QLatin1String(tipo.testata), QLatin1String(tipo.colonnaPeriodo)),
           {anno, numero});
    // The id must be read before another insert runs on this connection, or it would belong to the
    // other row.
    return c.lastInsertId();
}

// The rows of a period as "side rate taxable VAT" in writing order; side A purchases, V sales,
// C receipts.
QStringList righe(bv::Connection& c, const TipoLiquidazione& tipo, qint64 id, bool nonSoggette = false)
{
    QStringList out;
    // Ordering by Id makes the writing order part of what a test compares, so a change in the
    // order of the rows fails even when the amounts are right.
    QSqlQuery q = c.select(
        u"select Carico, Corrispettivi, IvaDescrizione, TotaleImponibile, TotaleIva from %1 where %2 = ? order by Id"_s.arg(
            QLatin1String(nonSoggette ? tipo.righeNonSoggetta : tipo.righe), QLatin1String(tipo.chiave)),
        {id});
    // Corrispettivi is tested before Carico, so a takings row reads as C whatever its Carico
    // holds. Amounts are cut to two decimals to give texts that compare exactly.
    while (q.next())
        out << u"%1 %2 %3 %4"_s.arg(q.value(1).toBool() ? u"C"_s : q.value(0).toBool() ? u"A"_s : u"V"_s,
                                    q.value(2).toString(), QString::number(q.value(3).toDouble(), 'f', 2),
                                    QString::number(q.value(4).toDouble(), 'f', 2));
    return out;
}

// A missing or null value reads as 0 here, so an expected 0 does not tell a written zero from an
// empty column. Tests that need the difference put another figure in the column first.
double testata(bv::Connection& c, const TipoLiquidazione& tipo, qint64 id, const char* colonna)
{
    return c.scalar(u"select %1 from %2 where Id = ?"_s.arg(QLatin1String(colonna), QLatin1String(tipo.testata)), {id})
        .toDouble();
}

// GoogleTest builds a new fixture object for each test, so each one starts from an empty archive
// holding just the rates, and document ids can repeat between tests.
class Liquidazione : public ::testing::Test {
protected:
    void SetUp() override { conn().execScript(QString::fromLatin1(kAliquote)); }
    bv::Connection& conn() { return db.conn(); }
    TempArchive db{TempArchive::Content::FullSchema};
};

// Each case: documents, the receipts' source, the period computed, and its rows in writing order.
struct Caso {
    // The name is printed with a failed check, since the cases run in one loop and the line number
    // alone would not tell them apart.
    const char* nome;
    QString documenti;
    // In the cases, 1 reads the takings from counter unloadings, 2 from fiscal receipts and 3 from
    // the cash book; 0 gives the cash book too.
    int corrispettivi;  // TipologiaContabilitaCorrispettivi_Id
    bool mensile;
    // numero is a month from 1 to 12 when mensile is set and a quarter from 1 to 4 otherwise.
    int anno, numero;
    QStringList righe;
    QStringList nonSoggette;
};

// Expected rows come by side, purchases then sales then receipts, and within a side Iva 10 stands
// ahead of Iva 22 although its ID is higher. Rates of nature N2.1 and N2.2 go to the separate
// non-subject table, while N3.1 stays among the ordinary rows with zero VAT.
TEST_F(Liquidazione, RowsPerRateAndSideFromThePeriodsDocuments)
{
    // Cash-book amounts include VAT: 122 at 22 % splits into 100 and 22, and 244 in less 122 out
    // leaves the same. Sales amounts exclude it and are rounded after adding up: three rows of
    // 0.104 make 0.312, so 0.31, with VAT 0.0686, so 0.07; rounding each row first would give 0.30
    // and 0.06. A receipt invoiced in the same month joins the invoice's other row: 3.51 + 100 =
    // 103.51, with VAT 0.77 + 22 = 22.77.
    const Caso casi[] = {
        {"cash-book receipt of 122 at 22, an entry at rate 0 counts whole and without VAT",
         u"insert into finanzia (Data, Entrata, Uscita, AliquotaIva, Iva_Id, Corrispettivi) values"
         " ('2024-02-10 00:00:00', 122, 0, 22, 1, 1), ('2024-02-11 00:00:00', 50, 0, 0, 2, 1),"
         " ('2024-02-12 00:00:00', 80, 0, 22, 1, 0);"_s,
         3, false, 2024, 1, {u"C Iva 10 50.00 0.00"_s, u"C Iva 22 100.00 22.00"_s}, {}},
        {"a net outgoing cash-book receipt lowers both sums",
         u"insert into finanzia (Data, Entrata, Uscita, AliquotaIva, Iva_Id, Corrispettivi) values"
         " ('2024-02-10 00:00:00', 244, 0, 22, 1, 1), ('2024-02-11 00:00:00', 0, 122, 22, 1, 1);"_s,
         0, false, 2024, 1, {u"C Iva 22 100.00 22.00"_s}, {}},
        {"a quarter recomputes sales rows: 2 x 10 less 10 % counts 18",
         vendita(3, "2024-05-02 00:00:00") + rigaFattura(3, 2, 10, 10, 1, 22), 3, false, 2024, 2,
         {u"V Iva 22 18.00 3.96"_s}, {}},
        {"a month counts the document's figures as a quarter does",
         vendita(3, "2024-05-02 00:00:00") + rigaFattura(3, 2, 10, 10, 1, 22, 20), 3, true, 2024, 5,
         {u"V Iva 22 18.00 3.96"_s}, {}},
        {"a sales credit note alone gives a negative row",
         vendita(4, "2024-05-02 00:00:00", true) + rigaNota(4, 1, 100, 0, 1, 22), 3, false, 2024, 2,
         {u"V Iva 22 -100.00 -22.00"_s}, {}},
        {"a supplier credit note is taken off its rate's purchases",
         acquisto(1, "2024-07-01 00:00:00") + rigaAcquisto(1, 100, 1, 22) + rigaAcquisto(1, 50, 2, 10) +
             acquisto(2, "2024-08-01 00:00:00", true) + rigaNotaAcquisto(2, 30, 1, 22),
         3, false, 2024, 3, {u"A Iva 10 50.00 5.00"_s, u"A Iva 22 70.00 15.40"_s}, {}},
        {"a negative row lowers the VAT with the taxable amount",
         vendita(3, "2024-05-02 00:00:00") + rigaFattura(3, 1, 100, 0, 1, 22, 100) + rigaFattura(3, 1, -20, 0, 1, 22, -20),
         3, true, 2024, 5, {u"V Iva 22 80.00 17.60"_s}, {}},
        {"split-payment sales are left out, purchases are not filtered on it",
         vendita(3, "2024-05-02 00:00:00", false, true) + rigaFattura(3, 1, 100, 0, 1, 22, 100) +
             u"insert into fattura (ID, Carico, FattNota, DataRegistrazione, ScissionePagamenti) values"
             " (1, 1, 0, '2024-05-03 00:00:00', 1);"_s + rigaAcquisto(1, 10, 1, 22),
         3, true, 2024, 5, {u"A Iva 22 10.00 2.20"_s}, {}},
        {"a sale of 31 March at 18:00 is in the first quarter; a purchase registered on 2 April is not",
         vendita(3, "2024-03-31 18:00:00") + rigaFattura(3, 1, 100, 0, 1, 22) + acquisto(1, "2024-04-02 00:00:00") +
             rigaAcquisto(1, 40, 1, 22),
         3, false, 2024, 1, {u"V Iva 22 100.00 22.00"_s}, {}},
        {"the purchase registered on 2 April is in the second quarter",
         vendita(3, "2024-03-31 18:00:00") + rigaFattura(3, 1, 100, 0, 1, 22) + acquisto(1, "2024-04-02 00:00:00") +
             rigaAcquisto(1, 40, 1, 22),
         3, false, 2024, 2, {u"A Iva 22 40.00 8.80"_s}, {}},
        {"February of a leap year ends on the 29th",
         vendita(3, "2024-02-29 23:00:00") + rigaFattura(3, 1, 10, 0, 1, 22, 10) + vendita(5, "2024-03-01 00:00:00") +
             rigaFattura(5, 1, 99, 0, 1, 22, 99),
         3, true, 2024, 2, {u"V Iva 22 10.00 2.20"_s}, {}},
        {"non-subject rates: N2.2 1000 less 200, N2.1 credit note alone, N3.1 counted as usual",
         acquisto(1, "2024-05-03 00:00:00") + rigaAcquisto(1, 1000, 3, 0) + rigaAcquisto(1, 70, 5, 0) +
             acquisto(2, "2024-05-04 00:00:00", true) + rigaNotaAcquisto(2, 200, 3, 0) + rigaNotaAcquisto(2, 200, 4, 0),
         3, true, 2024, 5, {u"A Esente N3.1 70.00 0.00"_s},
         {u"A Non soggetta N2.2 800.00 0.00"_s, u"A Non soggetta N2.1 -200.00 0.00"_s}},
        {"fiscal receipts only, VAT rounded row by row",
         u"insert into RegCassaTestata (Id, Data, Fiscale) values (1, '2024-05-05 10:00:00', 1), (2, '2024-05-05 11:00:00', 0);"
         " insert into RegCassaRighe (Testata_ID, TotaleImponibile, Iva_ID, AliquotaIva) values"
         " (1, 0.05, 1, 22), (1, 0.05, 1, 22), (2, 100, 1, 22);"_s,
         2, true, 2024, 5, {u"C Iva 22 0.10 0.02"_s}, {}},
        {"a row without its rate record counts on the record of its rate",
         acquisto(1, "2024-05-03 00:00:00") + rigaAcquisto(1, 80, 0, 22) + rigaAcquisto(1, 20, 1, 22) +
             vendita(3, "2024-05-02 00:00:00") + rigaFattura(3, 1, 50, 0, 77, 10, 50),
         3, true, 2024, 5, {u"A Iva 22 100.00 22.00"_s, u"V Iva 10 50.00 5.00"_s}, {}},
        {"the invoice's own VAT summary: three rows of 0.104 at 22 are 0.31 and 0.07, as its totals say",
         vendita(3, "2024-05-02 00:00:00") + rigaFattura(3, 1, 0.104, 0, 1, 22) + rigaFattura(3, 1, 0.104, 0, 1, 22) +
             rigaFattura(3, 1, 0.104, 0, 1, 22),
         3, false, 2024, 2, {u"V Iva 22 0.31 0.07"_s}, {}},
        {"a receipt of 30 November invoiced on 2 December stays in November's takings",
         scontrino(1, "2024-11-30 18:00:00") + fatturaDelloScontrino(3, "2024-12-02 00:00:00", 1), 2, true, 2024, 11,
         {u"C Iva 10 1.30 0.13"_s, u"C Iva 22 3.51 0.77"_s}, {}},
        {"December's invoice of November's receipt counts its other row alone",
         scontrino(1, "2024-11-30 18:00:00") + fatturaDelloScontrino(3, "2024-12-02 00:00:00", 1), 2, true, 2024, 12,
         {u"V Iva 22 100.00 22.00"_s}, {}},
        {"a receipt invoiced within its month is a sale of the invoice, at what was paid",
         scontrino(1, "2024-11-30 10:00:00") + fatturaDelloScontrino(3, "2024-11-30 18:00:00", 1), 2, true, 2024, 11,
         {u"V Iva 10 1.30 0.13"_s, u"V Iva 22 103.51 22.77"_s}, {}},
        {"a receipt of 31 March invoiced on 2 April is in the first quarter's takings",
         scontrino(1, "2024-03-31 18:00:00") + fatturaDelloScontrino(3, "2024-04-02 00:00:00", 1), 2, false, 2024, 1,
         {u"C Iva 10 1.30 0.13"_s, u"C Iva 22 3.51 0.77"_s}, {}},
        {"the second quarter's invoice of it counts its other row alone",
         scontrino(1, "2024-03-31 18:00:00") + fatturaDelloScontrino(3, "2024-04-02 00:00:00", 1), 2, false, 2024, 2,
         {u"V Iva 22 100.00 22.00"_s}, {}},
        {"a counter unloading of 30 November invoiced on 2 December stays in November's takings",
         scarico(7, "2024-11-30 09:00:00") + fatturaDelloScarico(3, "2024-12-02 00:00:00", 7), 1, true, 2024, 11,
         {u"C Iva 22 50.00 11.00"_s}, {}},
        {"December's invoice of it counts its other row alone",
         scarico(7, "2024-11-30 09:00:00") + fatturaDelloScarico(3, "2024-12-02 00:00:00", 7), 1, true, 2024, 12,
         {u"V Iva 22 100.00 22.00"_s}, {}},
        {"an unloading invoiced within its month is a sale of the invoice",
         scarico(7, "2024-11-30 09:00:00") + fatturaDelloScarico(3, "2024-11-30 18:00:00", 7), 1, true, 2024, 11,
         {u"V Iva 22 150.00 33.00"_s}, {}},
        {"counter unloadings are receipts, never purchases",
         u"insert into Movimenti (Data, Scarico, TotaleImponibile, Iva_ID, AliquotaIva, Fattura_ID) values"
         " ('2024-05-06 09:00:00', 1, 50, 1, 22, 0);"_s,
         1, true, 2024, 5, {u"C Iva 22 50.00 11.00"_s}, {}},
    };
    for (const Caso& c : casi) {
        // Each case needs its own archive, because the same document ids come back from case to
        // case and leftovers would enter the next sums. The fixture's archive is not used in this
        // test.
        TempArchive archivio{TempArchive::Content::FullSchema};
        bv::Connection& conn = archivio.conn();
        conn.execScript(QString::fromLatin1(kAliquote) + c.documenti);
        // The takings source is read from this option when the period is computed, so it must be
        // set before the call.
        conn.exec(u"update opzioni set TipologiaContabilitaCorrispettivi_Id = ?"_s, {c.corrispettivi});
        const TipoLiquidazione& tipo = c.mensile ? LiquidazioneMensile : LiquidazioneTrimestrale;
        const qint64 id = nuovoPeriodo(conn, tipo, c.anno, c.numero);
        // A failed ASSERT leaves the whole test, so later cases do not run; the EXPECT checks
        // below let the loop go on.
        ASSERT_TRUE(CalcolaLiquidazioneIva(conn, tipo, id)) << c.nome;
        // Both tables are checked in each case, so an ordinary row that slips into the non-subject
        // table, or the reverse, shows up as a difference in the two lists.
        EXPECT_EQ(righe(conn, tipo, id), c.righe) << c.nome;
        EXPECT_EQ(righe(conn, tipo, id, true), c.nonSoggette) << c.nome;
    }
}

// The header: the period's own VAT in "Debito" and "Credito", the carried credit beside them from
// the previous period as stored (quarter 1 from quarter 4 of the year before), and a second
// "Calcola" giving the same rows and figures.
TEST_F(Liquidazione, HeaderTotalsAndCarriedCreditFromThePreviousPeriod)
{
    const TipoLiquidazione& t = LiquidazioneTrimestrale;
    // The credit carried on is the credit carried in plus the period's credit less its debit, with
    // zero as the floor. The last quarter of 2023 gives 100 + 500 - 200 = 400. No documents exist
    // for that year, so the figure can only come from the stored header.
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre, CreditoResiduoTrimestrePassato,"
                " TotaleIvaCredito, TotaleIvaDebito) values (2023, 4, 100, 500, 200), (2024, 2, 0, 10, 50)"_s);
    // The purchase of 300 and the sale of 60 are at non-subject rates and must stay out of the
    // ordinary totals. The cash-book entry of 61 includes VAT and gives 50 plus 11.
    conn().execScript(acquisto(1, "2024-02-01 00:00:00") + rigaAcquisto(1, 200, 1, 22) + rigaAcquisto(1, 300, 3, 0) +
                      vendita(3, "2024-02-02 00:00:00") + rigaFattura(3, 1, 1000, 0, 1, 22) + rigaFattura(3, 1, 500, 0, 2, 10) +
                      vendita(5, "2024-02-03 00:00:00") + rigaFattura(5, 1, 60, 0, 4, 0) +
                      u"insert into finanzia (Data, Entrata, AliquotaIva, Iva_Id, Corrispettivi) values"
                      " ('2024-03-01 00:00:00', 61, 22, 1, 1);"
                      "update opzioni set TipologiaContabilitaCorrispettivi_Id = 3;"_s);
    const qint64 id = nuovoPeriodo(conn(), t, 2024, 1);
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), t, id));
    // Kept to compare with the second run further down.
    const QStringList prima = righe(conn(), t, id);
    EXPECT_EQ(prima, (QStringList{u"A Iva 22 200.00 44.00"_s, u"V Iva 10 500.00 50.00"_s, u"V Iva 22 1000.00 220.00"_s,
                                  u"C Iva 22 50.00 11.00"_s}));
    // TotaleIvaDebito is the VAT of sales and receipts, 270 + 11 = 281. TotaleIvaCredito is the
    // purchases' 44 alone: the 400 carried in has its own column and must not be added, or the
    // next period would count it twice.
    const struct {
        const char* colonna;
        double valore;
    } attesi[] = {{"CreditoResiduoTrimestrePassato", 400},
                  {"AcquistiImponibile", 200},
                  {"AcquistiImposta", 44},
                  {"VenditaImponibile", 1500},
                  {"VenditaImposta", 270},
                  {"CorrispettiviImponibile", 50},
                  {"CorrispettiviImposta", 11},
                  {"TotaleIvaDebito", 281},
                  {"TotaleIvaCredito", 44},
                  {"AcquistiImponibileNonSoggetta", 300},
                  {"VenditaImponibileNonSoggetta", 60},
                  {"CorrispettiviImponibileNonSoggetta", 0}};
    for (const auto& a : attesi) EXPECT_DOUBLE_EQ(testata(conn(), t, id, a.colonna), a.valore) << a.colonna;

    // Computing again must replace the rows of the first run. If they were appended, the list
    // would double and the non-subject table would hold four rows in place of two, one for
    // purchases and one for sales.
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), t, id));
    EXPECT_EQ(righe(conn(), t, id), prima);
    EXPECT_EQ(righe(conn(), t, id, true).size(), 2);
    EXPECT_DOUBLE_EQ(testata(conn(), t, id, "TotaleIvaDebito"), 281);

    // The third quarter follows the second as stored: credit 10 less debit 50 leaves nothing.
    const qint64 terzo = nuovoPeriodo(conn(), t, 2024, 3);
    // The 77 is a marker: the 0 expected below proves that the calculation overwrites the carried
    // credit, which an empty column reading as 0 would not show.
    conn().exec(u"update ContabilitaChiusuraIvaTrimestre set CreditoResiduoTrimestrePassato = 77 where Id = ?"_s, {terzo});
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), t, terzo));
    EXPECT_DOUBLE_EQ(testata(conn(), t, terzo, "CreditoResiduoTrimestrePassato"), 0);
    // A period without documents still computes successfully and simply has no rows.
    EXPECT_TRUE(righe(conn(), t, terzo).isEmpty());
}

// January takes its credit from December of the year before; a period without a number changes
// nothing.
TEST_F(Liquidazione, MonthsCarryFromDecemberAndAPeriodWithoutNumberIsRefused)
{
    const TipoLiquidazione& m = LiquidazioneMensile;
    // December hands on 0 + 300 - 100 = 200.
    conn().exec(u"insert into ContabilitaChiusuraIvaMensile (Anno, Mese, CreditoResiduoMesePassato, TotaleIvaCredito,"
                " TotaleIvaDebito) values (2023, 12, 0, 300, 100)"_s);
    const qint64 gennaio = nuovoPeriodo(conn(), m, 2024, 1);
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), m, gennaio));
    EXPECT_DOUBLE_EQ(testata(conn(), m, gennaio, "CreditoResiduoMesePassato"), 200);

    // Mese stays null, so no range of dates can be drawn from the record. The 5 shows whether a
    // refused calculation touched the header: it must still be there.
    conn().exec(u"insert into ContabilitaChiusuraIvaMensile (Anno, CreditoResiduoMesePassato) values (2024, 5)"_s);
    const qint64 senza = conn().lastInsertId();
    EXPECT_FALSE(CalcolaLiquidazioneIva(conn(), m, senza));
    EXPECT_DOUBLE_EQ(testata(conn(), m, senza, "CreditoResiduoMesePassato"), 5);
}

// A credit note taken off an existing non-subject row: the credit note's own figures, to the cent,
// on both sides, in quarters and months alike.
TEST_F(Liquidazione, NonSubjectCreditNotesCountTheirOwnFigures)
{
    // The notes of 0.333 count as 0.33, so each side comes to 100 - 0.33 = 99.67. Purchase and
    // sale use the same non-subject rate and must still end in two rows, told apart by Carico.
    conn().execScript(acquisto(1, "2024-05-03 00:00:00") + rigaAcquisto(1, 100, 3, 0) +
                      acquisto(2, "2024-05-04 00:00:00", true) + rigaNotaAcquisto(2, 0.333, 3, 0) +
                      vendita(3, "2024-05-02 00:00:00") + rigaFattura(3, 1, 100, 0, 3, 0, 100) +
                      vendita(4, "2024-05-05 00:00:00", true) + rigaNota(4, 1, 0.333, 0, 3, 0, 0.333));
    for (const TipoLiquidazione* t : {&LiquidazioneTrimestrale, &LiquidazioneMensile}) {
        // The documents are dated in May, which is month 5 and falls in quarter 2, so both kinds
        // of period see the same documents. Each kind writes to its own tables, so the first round
        // does not disturb the second.
        const qint64 id = nuovoPeriodo(conn(), *t, 2024, t == &LiquidazioneMensile ? 5 : 2);
        ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), *t, id));
        // Carico 1 selects the purchases and 0 the sales. The lambda holds t and id by reference
        // and is meant for use within the same round.
        const auto imponibile = [&](int carico) {
            return conn().scalar(u"select TotaleImponibile from %1 where %2 = ? and Carico = ?"_s.arg(
                                     QLatin1String(t->righeNonSoggetta), QLatin1String(t->chiave)),
                                 {id, carico})
                .toDouble();
        };
        EXPECT_DOUBLE_EQ(imponibile(1), 99.67) << t->testata;
        EXPECT_DOUBLE_EQ(imponibile(0), 99.67) << t->testata;
    }
}

// Amounts beyond the 32-bit count of cents keep their cents.
TEST_F(Liquidazione, LargeAmountsKeepTheirCents)
{
    const TipoLiquidazione& m = LiquidazioneMensile;
    // The rows are written out as SQL because arg formats a double to six significant digits by
    // default, and 30000000.10 would reach the database as 3e+07. The sum is 5,500,000,015 cents,
    // beyond even an unsigned 32-bit integer; its VAT is 12100000.033, rounded to 12100000.03.
    conn().execScript(vendita(3, "2024-05-02 00:00:00") +
                      u"insert into fattdett (NumFatt, Um, ValoreUnitario, Sconto, TotaleImponibile, Iva_ID, AliquotaIva)"
                      " values (3, 1, 30000000.10, 0, 30000000.10, 1, 22), (3, 1, 25000000.05, 0, 25000000.05, 1, 22);"_s);
    const qint64 id = nuovoPeriodo(conn(), m, 2024, 5);
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), m, id));
    EXPECT_EQ(righe(conn(), m, id), QStringList{u"V Iva 22 55000000.15 12100000.03"_s});
    EXPECT_DOUBLE_EQ(testata(conn(), m, id, "TotaleIvaDebito"), 12100000.03);
}

// The next period, its provisional carried credit, and one period per year and number.
TEST_F(Liquidazione, NextPeriodAndOnePeriodPerYearAndNumber)
{
    const TipoLiquidazione& t = LiquidazioneTrimestrale;
    // The 2026 passed in stands for the current year, so the result does not depend on the clock.
    // It matters only when no usable last period exists; otherwise the year follows from the
    // stored periods.
    const auto prossimo = [&] {
        const NuovoPeriodo n = ProssimoPeriodoIva(conn(), t, 2026);
        return u"%1/%2 %3"_s.arg(n.anno).arg(n.numero).arg(n.credito);
    };
    // With no period stored, the proposal is the first quarter of the year given, without credit.
    EXPECT_EQ(prossimo(), u"2026/1 0"_s);
    // After quarter 4 the number goes back to 1 and the year moves on. The credit is 500 - 200 =
    // 300: the 100 of quarter 3 is not added, since the last period alone is looked at.
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre, TotaleIvaCredito, TotaleIvaDebito)"
                " values (2023, 3, 100, 0), (2023, 4, 500, 200)"_s);
    EXPECT_EQ(prossimo(), u"2024/1 300"_s);
    // 200 - 500 is negative, and a debt is not carried on: the credit stops at 0.
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre, TotaleIvaCredito, TotaleIvaDebito)"
                " values (2024, 1, 200, 500)"_s);
    EXPECT_EQ(prossimo(), u"2024/2 0"_s);
    // A negative debit does not raise the credit: the result is 150, not 150 + 50 = 200.
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre, TotaleIvaCredito, TotaleIvaDebito)"
                " values (2024, 2, 150, -50)"_s);
    EXPECT_EQ(prossimo(), u"2024/3 150"_s);
    // The credit a period carried in and did not use goes on to the next one.
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre, CreditoResiduoTrimestrePassato,"
                " TotaleIvaCredito, TotaleIvaDebito) values (2024, 3, 19.07, 0, 5)"_s);
    // 19.07 carried in, plus 0, less 5 of debit, leaves 14.07.
    EXPECT_EQ(prossimo(), u"2024/4 14.07"_s);
    // A last period without its quarter starts again from the current year.
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno) values (2025)"_s);
    EXPECT_EQ(prossimo(), u"2026/1 0"_s);

    // The database itself refuses a second record for the same year and quarter, here the 2024/2
    // inserted above, and the refusal arrives as an exception.
    EXPECT_THROW(conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (2024, 2)"_s),
                 bv::DbError);
    const qint64 primo = conn().scalar(u"select Id from ContabilitaChiusuraIvaTrimestre where Anno = 2024 and Trimestre = 1"_s)
                             .toLongLong();
    // The check gets the record's own id and leaves that record out: moving 2024/1 onto quarter 2
    // collides, while keeping it on quarter 1 is no duplicate of itself.
    EXPECT_TRUE(PeriodoIvaDuplicato(conn(), t, primo, 2024, 2));
    EXPECT_FALSE(PeriodoIvaDuplicato(conn(), t, primo, 2024, 1));
}

// A new archive reads the takings from the fiscal receipts; a period whose takings lie only where
// the option does not read names their source, one outside the period or a source read names none.
TEST_F(Liquidazione, TakingsLeftOutByTheOptionAreNamed)
{
    // The later cases overwrite this option in archives of their own, so the starting value is
    // read here from the untouched fixture.
    EXPECT_EQ(conn().scalar(u"select TipologiaContabilitaCorrispettivi_Id from opzioni"_s).toInt(), 2);
    // One receipt falls late on the last day of May and one on the following morning, so the cases
    // for May and for April both test the edges of the period.
    const QString scontrini =
        u"insert into RegCassaTestata (Id, Data, Fiscale) values (1, '2024-05-31 18:00:00', 1), (2, '2024-06-01 09:00:00', 1);"
        " insert into RegCassaRighe (Testata_ID, TotaleImponibile, Iva_ID, AliquotaIva) values (1, 10, 1, 22), (2, 10, 1, 22);"_s;
    const QString nonFiscale = u"insert into RegCassaTestata (Id, Data, Fiscale) values (3, '2024-05-10 10:00:00', 0);"
                               " insert into RegCassaRighe (Testata_ID, TotaleImponibile, Iva_ID, AliquotaIva) values (3, 5, 1, 22);"_s;
    // This local text hides the helper function of the same name for the rest of the test.
    const QString scarico = u"insert into Movimenti (Data, Scarico, TotaleImponibile, Iva_ID, AliquotaIva, Fattura_ID) values"
                            " ('2024-05-06 09:00:00', 1, 50, 1, 22, 0);"_s;
    const QString primaNota = u"insert into finanzia (Data, Entrata, AliquotaIva, Iva_Id, Corrispettivi) values"
                              " ('2024-05-07 00:00:00', 61, 22, 1, 1);"_s;
    const struct {
        const char* nome;
        QString documenti;
        // A null QVariant is bound as SQL NULL, which is the state of an archive where no option
        // is chosen; the cases expect it to read the cash book.
        QVariant opzione;
        int mese;
        // An empty text means there is nothing to report. A null QString compares equal to an
        // empty one, so either passes.
        QString atteso;
    } casi[] = {
        {"no option, receipts of the month", scontrini, QVariant(), 5, u"Scontrini fiscali del registratore di cassa"_s},
        {"no option, receipts and cash book: the cash book is read", scontrini + primaNota, QVariant(), 5, QString()},
        {"unloadings chosen, receipts only", scontrini, 1, 5, u"Scontrini fiscali del registratore di cassa"_s},
        {"receipts chosen, unloadings only", scarico, 2, 5, u"Scarichi al banco"_s},
        {"receipts chosen, cash book only", primaNota, 2, 5, u"Prima nota (movimenti di corrispettivi)"_s},
        {"receipts chosen and present", scontrini + scarico, 2, 5, QString()},
        {"a non-fiscal receipt is no taking", nonFiscale, 1, 5, QString()},
        {"receipts of another month", scontrini, 1, 4, QString()},
        {"nothing at all", QString(), QVariant(), 5, QString()},
    };
    for (const auto& c : casi) {
        TempArchive archivio{TempArchive::Content::FullSchema};
        bv::Connection& conn = archivio.conn();
        conn.execScript(QString::fromLatin1(kAliquote) + c.documenti);
        conn.exec(u"update opzioni set TipologiaContabilitaCorrispettivi_Id = ?"_s, {c.opzione});
        // No period record is created and nothing is computed first: the function works from the
        // year and month passed in, together with the option and documents already stored.
        EXPECT_EQ(CorrispettiviNonContati(conn, LiquidazioneMensile, 2024, c.mese), c.atteso) << c.nome;
    }
}

// A row whose rate the VAT table does not hold (stored at 0 % without a rate, or at a rate since
// deleted) is settled on a line of its own, as the registers list it, and its document or receipt
// is named; rows at a known rate settle as ever, and nothing is named where there is none.
TEST_F(Liquidazione, RowsAtNoRateOfTheTableAreSettledAndNamed)
{
    const TipoLiquidazione& t = LiquidazioneMensile;
    // Three documents each have a row whose Iva_ID matches no rate: 0 on the invoice and the
    // receipt, 9 on the purchase. The purchase row still keeps its own 4 %, which no record in the
    // table has, so its VAT is 200 x 4 % = 8. The takings option is left as a new archive has it,
    // so receipts are read.
    conn().execScript(
        u"insert into ContabilitaConti (Id, Descrizione) values (1, 'Acquisti'), (2, 'Vendite');"
        " insert into fattura (ID, Carico, FattNota, Num, Data) values (7, 0, 0, 5, '2024-05-12 00:00:00');"
        " insert into fattdett (NumFatt, ContabilitaConti_ID, Um, ValoreUnitario, Sconto, TotaleImponibile, Iva_ID, AliquotaIva)"
        " values (7, 2, 1, 100, 0, 100, 1, 22), (7, 2, 1, 45, 0, 45, 0, 0);"
        " insert into fattura (ID, Carico, FattNota, NumeroCarico, Data, DataRegistrazione) values"
        " (8, 1, 0, '77', '2024-05-09 00:00:00', '2024-05-10 00:00:00');"
        " insert into Movimenti (Fattura_ID, ContabilitaConti_ID, Um, ValoreUnitario, TotaleImponibile, Iva_ID, AliquotaIva)"
        " values (8, 1, 2, 100, 200, 9, 4);"
        " insert into RegCassaTestata (Id, Numero, Data, Fiscale) values (3, 3, '2024-05-13 10:00:00', 1);"
        " insert into RegCassaRighe (Testata_ID, TipoRiga, Um, ValoreUnitario, TotaleImponibile, Iva_ID, AliquotaIva, PrezzoCompleto)"
        " values (3, 'A', 2, 5, 10, 0, 0, 10), (3, 'N', 1, 10, 10, 1, 22, 12.2);"_s);
    const qint64 id = nuovoPeriodo(conn(), t, 2024, 5);
    // The list starts with a leftover entry, which must be gone afterwards: the calculation
    // replaces the contents and does not append to them.
    QStringList nominati{u"da togliere"_s};
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), t, id, &nominati));
    EXPECT_EQ(righe(conn(), t, id),
              (QStringList{u"A Aliquota Iva non in archivio 200.00 8.00"_s, u"V Iva 22 100.00 22.00"_s,
                           u"V Aliquota Iva non in archivio 45.00 0.00"_s, u"C Iva 22 10.00 2.20"_s,
                           u"C Aliquota Iva non in archivio 10.00 0.00"_s}));
    // The purchase is named by its own date, the 9th, although it is registered on the 10th.
    EXPECT_EQ(nominati, (QStringList{u"Fattura di acquisto n° 77 del 09/05/2024"_s, u"Fattura n° 5 del 12/05/2024"_s,
                                     u"Scontrino n° 3 del 13/05/2024"_s}));
    // Amounts without a known rate count in the header like the others: sales 100 + 45 = 145,
    // receipts 10 + 10 = 20.
    EXPECT_DOUBLE_EQ(testata(conn(), t, id, "VenditaImponibile"), 145);
    EXPECT_DOUBLE_EQ(testata(conn(), t, id, "AcquistiImposta"), 8);
    EXPECT_DOUBLE_EQ(testata(conn(), t, id, "CorrispettiviImponibile"), 20);

    // The registers list the same figures, rate record by rate record.
    const PeriodoStampa p = PeriodoStampa::daTesti(u"01/05/2024"_s, u"31/05/2024"_s);
    const struct {
        Registro registro;
        const char* tabella;
        int carico;
    } registri[] = {{Registro::Vendite, "TempContabilitaRegistroVendite", 0}, {Registro::Acquisti, "TempContabilitaRegistroAcquisti", 1}};
    for (const auto& [registro, tabella, carico] : registri) {
        // An empty return text means success. The name passed here marks the rows written to the
        // register table, and the query below filters on it.
        ASSERT_EQ(CompilaRegistroIva(conn(), registro, p, u"PROVA"_s), QString());
        // Turns a query of key, taxable amount and VAT into a map, so the order of the rows does
        // not matter. Each key should come once, as a second row with the same Iva_ID would
        // replace the first.
        const auto cifre = [&](const QString& sql, const QVariantList& parametri) {
            QMap<qint64, QString> m;
            QSqlQuery q = conn().select(sql, parametri);
            while (q.next())
                m[q.value(0).toLongLong()] = QString::number(q.value(1).toDouble(), 'f', 2) + u' ' + QString::number(q.value(2).toDouble(), 'f', 2);
            return m;
        };
        // Register rows are summed per rate, while the settlement already holds one row per rate
        // and side. The lines at an unknown rate match only if both store them under the same
        // Iva_ID. Corrispettivi = 0 keeps the takings out of the comparison, as they are not in
        // these two registers.
        EXPECT_EQ(cifre(u"select Iva_ID, sum(TotaleImponibile), sum(TotaleImposta) from %1 where NomeComputer = 'PROVA'"
                        " group by Iva_ID"_s.arg(QLatin1String(tabella)), {}),
                  cifre(u"select Iva_ID, TotaleImponibile, TotaleIva from ContabilitaChiusuraIvaMensileRighe"
                        " where ContabilitaChiusuraIvaMensile_ID = ? and Carico = ? and Corrispettivi = 0"_s, {id, carico}))
            << tabella;
    }

    // The rows given their rate: nothing to name, nothing on a line apart.
    conn().execScript(u"update fattdett set Iva_ID = 1, AliquotaIva = 22 where Iva_ID = 0;"
                      " update Movimenti set Iva_ID = 1, AliquotaIva = 22 where Iva_ID = 9;"
                      " update RegCassaRighe set Iva_ID = 1, AliquotaIva = 22, PrezzoCompleto = 12.2 where Iva_ID = 0;"_s);
    // The same period and the same list are used again, so the three names of the first run must
    // disappear. The sums move to the known rate: 145 x 22 % = 31.90 for sales and 2.20 + 2.20 =
    // 4.40 for receipts.
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), t, id, &nominati));
    EXPECT_TRUE(nominati.isEmpty());
    EXPECT_EQ(righe(conn(), t, id),
              (QStringList{u"A Iva 22 200.00 44.00"_s, u"V Iva 22 145.00 31.90"_s, u"C Iva 22 20.00 4.40"_s}));
}

// A period goes with its rows and non-subject rows, and with nothing of another period.
TEST_F(Liquidazione, DeletingAPeriodTakesItsRows)
{
    const TipoLiquidazione& t = LiquidazioneTrimestrale;
    // The first quarter gets an ordinary row and a non-subject one, so both row tables have
    // something to delete; the second gets a row that must survive.
    conn().execScript(acquisto(1, "2024-02-01 00:00:00") + rigaAcquisto(1, 200, 1, 22) + rigaAcquisto(1, 300, 3, 0) +
                      acquisto(2, "2024-05-01 00:00:00") + rigaAcquisto(2, 10, 1, 22));
    const qint64 primo = nuovoPeriodo(conn(), t, 2024, 1);
    const qint64 secondo = nuovoPeriodo(conn(), t, 2024, 2);
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), t, primo));
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), t, secondo));
    EliminaPeriodoIva(conn(), t, primo);
    EXPECT_EQ(conn().scalar(u"select count(*) from ContabilitaChiusuraIvaTrimestre"_s).toInt(), 1);
    // The rows are looked up by the deleted period's id, without a join to the header, so any left
    // behind would still be found here.
    EXPECT_TRUE(righe(conn(), t, primo).isEmpty());
    EXPECT_TRUE(righe(conn(), t, primo, true).isEmpty());
    EXPECT_EQ(righe(conn(), t, secondo), QStringList{u"A Iva 22 10.00 2.20"_s});
}

}  // namespace
