/*
 * Checks the accounting printouts: VAT registers and settlement, balance, account situation and
 * history, analytic invoicing and quantities. Tests fill a temporary archive with documents, run a
 * calculation for a period and a computer name, and compare the working tables it leaves, read
 * back as text. Computers share those tables and are told apart by NomeComputer, so several tests
 * check that a run leaves the rows of another computer alone. The settlement works differently:
 * its row must exist first, and the calculation fills it by key.
 */
#include "accounting/Bilancio.h"
#include "accounting/FatturazioneAnalitica.h"
#include "accounting/LiquidazioneIva.h"
#include "accounting/RegistriIva.h"
#include "accounting/SituazioneConto.h"
#include "support/TempArchive.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Computer name passed to the calculations and matched against NomeComputer when their rows are
// read back.
const QString kPc = u"PROVA"_s;

// Rates, a chart of three accounts (purchases 1, sales 2, receipts 3) and two articles.
const char* const kBase =
    "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 10', 10);"
    "insert into ContabilitaClassi (Id, Descrizione) values (1, 'Costi'), (2, 'Ricavi');"
    "insert into ContabilitaRaggruppamenti (Id, Descrizione, Classe_ID) values (1, 'Merci', 1), (2, 'Vendite', 2);"
    "insert into ContabilitaConti (Id, Descrizione, Raggruppamento_ID) values (1, 'Acquisto merci', 1),"
    " (2, 'Vendita merci', 2), (3, 'Corrispettivi', 2);"
    "insert into prezziar (Id, Codice, Descrizione) values (1, 'A1', 'Bullone'), (2, 'A2', 'Dado');";

// "a|b|c" rows of a select, numbers with two decimals, nulls as "-".
QStringList righe(bv::Connection& c, const QString& sql, const QVariantList& p = {})
{
    QStringList out;
    QSqlQuery q = c.select(sql, p);
    while (q.next()) {
        QStringList campi;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // The null test comes first because a null double would otherwise print as 0.00, and a
            // quarter without figures would look like one that adds up to zero. Doubles are
            // rounded to two decimals here, so a comparison through this helper does not prove
            // that the stored value is itself rounded.
            campi << (v.isNull() ? u"-"_s
                      : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                          : v.toString());
        }
        out << campi.join(u'|');
    }
    return out;
}

class StampeContabilita : public ::testing::Test {
protected:
    // Each test starts with the rates and accounts of kBase, whose keys the inserts below use
    // directly: Iva_ID 1 is 22% and 2 is 10%, so AliquotaIva has to agree with it.
    void SetUp() override { conn().execScript(QString::fromLatin1(kBase)); }
    bv::Connection& conn() { return db.conn(); }
    // Takes both dates as day/month/year text, the form in which the balance also repeats them in
    // DescrizioneData.
    static PeriodoStampa periodo(const char* da, const char* a)
    {
        return PeriodoStampa::daTesti(QString::fromLatin1(da), QString::fromLatin1(a));
    }
    TempArchive db{TempArchive::Content::FullSchema};
};

// Purchase register: discounts in cascade, one line per document, account and rate, credit notes
// negated, rows without a price on their line with 0, the four quarter rows always written.
TEST_F(StampeContabilita, PurchaseRegisterLinesAndQuarters)
{
    // Um holds the quantity. Document 1 has three rows at 22%, one of them without a price, and
    // one at 10%; it is registered at 17:30 on the last day of March and must still fall in the
    // first quarter. Document 2 is a credit note, with its rows in a table of their own, and
    // document 3 lies outside the period.
    conn().execScript(
        "insert into fattura (ID, Carico, FattNota, DataRegistrazione, NumeroCarico, Fornitore) values"
        " (1, 1, 0, '2024-03-31 17:30:00', '7', 'Rossi'), (2, 1, 1, '2024-05-10 00:00:00', '8', 'Rossi'),"
        " (3, 1, 0, '2025-01-02 00:00:00', '9', 'Rossi');"
        "insert into Movimenti (Fattura_ID, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, Sconto, Sconto2, AliquotaIva)"
        " values (1, 1, 1, 1, 100, 10, 10, 22), (1, 1, 1, 2, 5, 0, 0, 22), (1, 1, 2, 1, 50, 0, 0, 10),"
        " (1, 1, 1, 1, null, 0, 0, 22), (3, 1, 1, 1, 999, 0, 0, 22);"
        "insert into NotaCreditoCaricoRighe (NotaCredito_ID, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, AliquotaIva)"
        " values (2, 1, 1, 1, 100, 22);");
    EXPECT_EQ(CompilaRegistroIva(conn(), Registro::Acquisti, periodo("01/01/2024", "31/12/2024"), kPc), QString());
    // At 22% the cascade gives 100 less 10% = 90, less 10% = 81, plus 2 x 5 = 91.00. VAT is 20.02
    // and the total 111.02. Adding the two discounts together would give 80 in place of 81.
    EXPECT_EQ(righe(conn(), u"select Fattura_ID, Iva_ID, TempTrimestreNumero, TotaleImponibile, TotaleImposta, Totale "
                            "from TempContabilitaRegistroAcquisti where NomeComputer = ? order by Id"_s,
                    {kPc}),
              (QStringList{u"1|1|1|91.00|20.02|111.02"_s, u"1|2|1|50.00|5.00|55.00"_s, u"2|1|2|-100.00|-22.00|-122.00"_s}));
    // The first quarter adds both rates of document 1: 91 + 50 = 141 taxable and 20.02 + 5 = 25.02
    // VAT. Quarters without documents keep null amounts, not zeros, and the leading space belongs
    // to the description.
    EXPECT_EQ(righe(conn(), u"select NumeroTrimestre, Descrizione, TotaleImponibile, TotaleImposta, TotaleTrimestre "
                            "from TempContabilitaRegistroAcquistiTrimestre where NomeComputer = ? order by NumeroTrimestre"_s,
                    {kPc}),
              (QStringList{u"1| Primo Trimestre 2024|141.00|25.02|166.02"_s,
                           u"2| Secondo Trimestre 2024|-100.00|-22.00|-122.00"_s, u"3| Terzo Trimestre 2024|-|-|-"_s,
                           u"4| Quarto Trimestre 2024|-|-|-"_s}));
}

// Sales register: one discount, a credit note at its own figures (its total is its taxable amount
// and VAT), the third quarter's own name.
TEST_F(StampeContabilita, SalesRegisterHoldsCreditNotesAtTheirOwnFigures)
{
    conn().execScript(
        "insert into fattura (ID, Carico, FattNota, Data, Num, Cliente) values"
        " (1, 0, 0, '2024-08-01 00:00:00', 1, 'Bianchi'), (2, 0, 1, '2024-08-02 00:00:00', 1, 'Bianchi');"
        "insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, Sconto, AliquotaIva)"
        " values (1, 2, 1, 1, 0.103, 0, 22), (1, 2, 1, 1, 100, 10, 22);"
        "insert into NotaCreditoRighe (NotaCredito_ID, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, Sconto, AliquotaIva)"
        " values (2, 2, 1, 1, 0.103, 0, 22);");
    EXPECT_EQ(CompilaRegistroIva(conn(), Registro::Vendite, periodo("01/07/2024", "30/09/2024"), kPc), QString());
    // The total is the sum of the rounded parts: 90.103 becomes 90.10, its VAT 19.82, and together
    // they make 109.92, where 90.103 x 1.22 would round to 109.93. In the same way the credit note
    // gives 0.10 + 0.02 = 0.12 and not 0.13, negated.
    EXPECT_EQ(righe(conn(), u"select Fattura_ID, TotaleImponibile, TotaleImposta, Totale from TempContabilitaRegistroVendite "
                            "order by Id"_s),
              (QStringList{u"1|90.10|19.82|109.92"_s, u"2|-0.10|-0.02|-0.12"_s}));
    EXPECT_EQ(conn().scalar(u"select Descrizione from TempContabilitaRegistroVenditeTrimestre where NumeroTrimestre = 3"_s),
              u" terzo Trimestre 2024"_s);
}

// Rows without an account: the register lists them (each row once) and writes nothing; the list
// stops at its cap and says how many more there are.
TEST_F(StampeContabilita, RowsWithoutAnAccountAreListedAndNothingIsWritten)
{
    // A row left from an earlier run of the same computer. It has to be gone even though the next
    // run is refused, or an old register could be taken for the new one.
    conn().exec(u"insert into TempContabilitaRegistroVendite (NomeComputer, Fattura_ID) values (?, 99)"_s, {kPc});
    // Invoice 12 has one row with a null account and one with account 0; both count as missing.
    // Invoice 13 has its account and must not be named.
    conn().execScript("insert into fattura (ID, Carico, FattNota, Data, Num, Cliente) values"
                      " (1, 0, 0, '2024-02-01 10:15:00', 12, 'Bianchi'), (2, 0, 0, '2024-02-02 00:00:00', 13, 'Verdi');"
                      "insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario) values"
                      " (1, null, 1, 1, 10), (1, 0, 1, 1, 10), (2, 2, 1, 1, 10);");
    const QString m = CompilaRegistroIva(conn(), Registro::Vendite, periodo("01/01/2024", "31/12/2024"), kPc);
    EXPECT_TRUE(m.startsWith(u"Le seguenti fatture hanno alcune righe senza collegato il conto di riferimento !"_s)) << m.toStdString();
    EXPECT_EQ(m.count(u"Data:01/02/2024 10:15:00  Numero:12  Cliente:Bianchi"_s), 2);
    EXPECT_FALSE(m.contains(u"Verdi"_s));
    EXPECT_EQ(conn().scalar(u"select count(*) from TempContabilitaRegistroVendite"_s).toInt(), 0);

    // These rows come on top of the two of invoice 12, so kMaxRigheSenzaConto + 7 rows lack an
    // account; the cap is listed and 7 are left over.
    for (int i = 0; i < kMaxRigheSenzaConto + 5; ++i)
        conn().exec(u"insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID) values (2, 0, 1)"_s);
    const QString lunga = CompilaRegistroIva(conn(), Registro::Vendite, periodo("01/01/2024", "31/12/2024"), kPc);
    EXPECT_EQ(lunga.count(u"Numero:"_s), kMaxRigheSenzaConto);
    EXPECT_TRUE(lunga.contains(u"... e altre 7 righe"_s)) << lunga.toStdString();
}

// Two workstations keep their own register rows: a run on one leaves the other's alone.
TEST_F(StampeContabilita, EachComputerKeepsItsOwnRegister)
{
    conn().execScript("insert into fattura (ID, Carico, FattNota, Data, Num) values (1, 0, 0, '2024-02-01 00:00:00', 1),"
                      " (2, 0, 0, '2024-05-01 00:00:00', 2);"
                      "insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, AliquotaIva) values"
                      " (1, 2, 1, 1, 10, 22), (2, 2, 1, 1, 20, 22);");
    ASSERT_TRUE(CompilaRegistroIva(conn(), Registro::Vendite, periodo("01/01/2024", "31/03/2024"), u"CASSA1"_s).isEmpty());
    ASSERT_TRUE(CompilaRegistroIva(conn(), Registro::Vendite, periodo("01/04/2024", "30/06/2024"), u"CASSA2"_s).isEmpty());
    EXPECT_EQ(righe(conn(), u"select NomeComputer, Fattura_ID from TempContabilitaRegistroVendite order by NomeComputer"_s),
              (QStringList{u"CASSA1|1"_s, u"CASSA2|2"_s}));
    // Each run writes its four quarter rows even for a period of one quarter, so two computers
    // make 8.
    EXPECT_EQ(conn().scalar(u"select count(*) from TempContabilitaRegistroVenditeTrimestre"_s).toInt(), 8);
}

// A register computed again while another statement of the archive is still being read (a list
// paging its rows) is computed as the first time.
TEST_F(StampeContabilita, RegisterComputedAgainWhileAnotherQueryIsRead)
{
    conn().execScript("insert into fattura (ID, Carico, FattNota, Data, Num) values (1, 0, 0, '2024-02-01 00:00:00', 1);"
                      "insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, AliquotaIva) values"
                      " (1, 2, 1, 1, 10, 22);");
    const PeriodoStampa p = periodo("01/01/2024", "31/03/2024");
    ASSERT_TRUE(CompilaRegistroIva(conn(), Registro::Vendite, p, kPc).isEmpty());
    // Left open on its first row during the second run. Since kBase holds two rates, one row is
    // still to be read, and the last check shows that the run did not break this reading.
    QSqlQuery aperta = conn().select(u"select ID from Iva order by ID"_s);
    ASSERT_TRUE(aperta.next());
    EXPECT_TRUE(CompilaRegistroIva(conn(), Registro::Vendite, p, kPc).isEmpty());
    EXPECT_EQ(righe(conn(), u"select Fattura_ID, TotaleImponibile, TotaleImposta, Totale from TempContabilitaRegistroVendite"_s),
              QStringList{u"1|10.00|2.20|12.20"_s});
    EXPECT_TRUE(aperta.next());
}

// The quarter's settlement VAT is the sum of its register lines, within a cent's half per row.
TEST_F(StampeContabilita, SettlementVatMatchesTheRegisterLines)
{
    QString script;
    int righeScritte = 0;
    // Forty documents spread over January to March, all within the first quarter. Every seventh
    // one is a credit note (7, 14, 21, 28 and 35), so the comparison covers negative amounts too.
    for (int f = 1; f <= 40; ++f) {
        script += u"insert into fattura (ID, Carico, FattNota, Data, Num) values (%1, 0, %2, '2024-0%3-%4 09:00:00', %1);"_s
                      .arg(f)
                      .arg(f % 7 == 0 ? 1 : 0)
                      .arg(1 + f % 3)
                      .arg(10 + f % 18);
        // The two-argument arg() fills table and key column together, and the single ones then
        // fill the lowest marker left. The uneven prices force rounding: for f = 1 and r = 1 the
        // row is 3 x 2.753 less 7.5%, which is 7.639575 taxable with VAT at 10%.
        for (int r = 0; r < 3; ++r, ++righeScritte)
            script += u"insert into %1 (%2, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, Sconto, AliquotaIva) values"
                      " (%3, 2, %4, %5, %6, %7, %8);"_s.arg(f % 7 == 0 ? u"NotaCreditoRighe"_s : u"fattdett"_s,
                                                             f % 7 == 0 ? u"NotaCredito_ID"_s : u"NumFatt"_s)
                          .arg(f)
                          .arg(1 + r % 2)
                          .arg(1 + (f + r) % 4)
                          .arg(1.37 * (f + r) + 0.013 * r)
                          .arg((f * r) % 3 == 0 ? 0 : 7.5)
                          .arg(r % 2 == 0 ? 22 : 10);
    }
    conn().execScript(script);
    // Creates the settlement row for the first quarter of 2024 and takes its key at once, before
    // another insert can change lastInsertId().
    const qint64 id = [&] {
        conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (2024, 1)"_s);
        return conn().lastInsertId();
    }();
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneTrimestrale, id));
    ASSERT_TRUE(CompilaRegistroIva(conn(), Registro::Vendite, periodo("01/01/2024", "31/03/2024"), kPc).isEmpty());
    const double liquidazione =
        conn().scalar(u"select VenditaImposta from ContabilitaChiusuraIvaTrimestre where Id = ?"_s, {id}).toDouble();
    const double registro =
        conn().scalar(u"select sum(TotaleImposta) from TempContabilitaRegistroVendite where TempTrimestreNumero = 1"_s).toDouble();
    // Keeps the comparison below from passing merely because both sums are zero or nearly so.
    EXPECT_GT(std::fabs(liquidazione), 100);
    // Register and settlement may round at different steps, so half a cent is allowed for each row
    // and another half for the final sum: 120 rows give 0.605.
    EXPECT_LE(std::fabs(liquidazione - registro), 0.005 * righeScritte + 0.005) << liquidazione << " " << registro;
}

// Balance: purchases negative, sales positive less their discount, receipts on the receipts
// account, cash-book movements merged into the account's first row.
TEST_F(StampeContabilita, BalanceByAccount)
{
    // With the receipts option at 1, the counter unloading in Movimenti counts as takings. It
    // carries account 2, yet its 40 belongs to account 3, the one set in the options for receipts.
    conn().execScript(
        "update opzioni set TipologiaContabilitaCorrispettivi_Id = 1, conto_ID_Predefinito_su_Corrispettivi = 3;"
        "insert into fattura (ID, Carico, FattNota, Data, DataRegistrazione) values"
        " (1, 1, 0, '2024-01-05 00:00:00', '2024-01-06 00:00:00'), (2, 0, 0, '2024-01-07 12:00:00', null);"
        "insert into Movimenti (Fattura_ID, ContabilitaConti_ID, Um, ValoreUnitario, TotaleImponibile, Scarico, Data) values"
        " (1, 2, 1, 100, 100, 0, null), (0, 2, 1, 40, 40, 1, '2024-01-08 00:00:00');"
        "insert into fattdett (NumFatt, ContabilitaConti_ID, Um, ValoreUnitario, Sconto) values (2, 2, 1, 150, 10);"
        "insert into finanzia (Data, Entrata, Uscita, ContabilitaConti_ID, Corrispettivi) values"
        " ('2024-01-09 00:00:00', 10.004, 0, 3, 0), ('2024-01-10 00:00:00', 0, 5, 2, 0);");
    CompilaBilancio(conn(), periodo("01/01/2024", "31/01/2024"), kPc);
    // Account 2: -100 purchase, +135 sale (150 less 10%) and -5 from the cash book make 30.00.
    // Account 3: 40 of counter sales and 10.004 from the cash book, shown as 50.00.
    EXPECT_EQ(righe(conn(), u"select ContabilitaConti_ID, TotaleImponibile, DescrizioneData from TempBilancio order by Id"_s),
              (QStringList{u"2|30.00|Dal 01/01/2024 al 31/01/2024"_s, u"3|50.00|Dal 01/01/2024 al 31/01/2024"_s}));
}

// Account situation: each kind of movement of the account, sales rows recomputed, a cash-book
// entry with both sides twice, the purchase registered after the period left out.
TEST_F(StampeContabilita, AccountSituation)
{
    // Invoice 1 is dated 23:00 on the last day and must be included. Purchases go by
    // DataRegistrazione and not by Data: both are dated 1 March, but document 2 is registered on 1
    // April and stays out.
    conn().execScript(
        "insert into fattura (ID, Carico, FattNota, Data, DataRegistrazione, Num, NumeroCarico) values"
        " (1, 0, 0, '2024-03-31 23:00:00', null, 5, null), (2, 1, 0, '2024-03-01 00:00:00', '2024-04-01 00:00:00', null, 'X'),"
        " (3, 1, 0, '2024-03-01 00:00:00', '2024-03-02 00:00:00', null, 'Y');"
        "insert into fattdett (NumFatt, ContabilitaConti_ID, Um, ValoreUnitario, Sconto, Descrizione) values"
        " (1, 1, 2, 10, 10, 'a'), (1, 1, 1, 0, 0, 'b');"
        "insert into Movimenti (Fattura_ID, ContabilitaConti_ID, TotaleImponibile, Descrizione, Scarico, Data) values"
        " (2, 1, 70, 'fuori', 0, null), (3, 1, 30, 'dentro', 0, null), (0, 1, 9, 'banco', 1, '2024-03-03 00:00:00');"
        "insert into finanzia (Data, Entrata, Uscita, Operazione, ContabilitaConti_ID) values"
        " ('2024-03-05 00:00:00', 12, 4, 'doppia', 1);");
    CompilaSituazioneConto(conn(), 1, periodo("01/01/2024", "31/03/2024"), kPc);
    // Ordering by Id fixes the order of writing as well: purchases, sales, then the cash book. Row
    // a is 2 x 10 less 10% = 18.00, row b keeps its line at zero, and the entry with 12 in and 4
    // out gives one line for each side. The counter unloading of 9 gives no line here.
    EXPECT_EQ(righe(conn(), u"select Tipologia, DescrizioneTipologia, TotaleImponibile, Descrizione, NumeroDocumento "
                            "from TempContabilitaConto where NomeComputer = ? order by Id"_s,
                    {kPc}),
              (QStringList{u"3|Fatture di Acquisto|30.00|dentro|Y"_s, u"1|Fatture di Vendita|18.00|a|5"_s,
                           u"1|Fatture di Vendita|0.00|b|5"_s, u"5|Prima Nota in Dare|12.00|doppia|-"_s,
                           u"6|Prima Nota in Avere|4.00|doppia|-"_s}));
}

// Account history: the counter-sales row always, sales recomputed, the end day counted whole.
TEST_F(StampeContabilita, AccountHistory)
{
    // The header rows choose the accounts to compute for each computer. ALTRO has a header and a
    // finished row of its own, and neither may be used or removed by the run for PROVA.
    conn().execScript(
        "insert into tempStoriaContabilitaTestata (ContabilitaConti_ID, NomeComputer) values (1, 'PROVA'), (2, 'PROVA'),"
        " (2, 'ALTRO');"
        "insert into tempStoriaContabilitaRighe (NomeComputer, ContabilitaConti_ID, TipoRiga) values ('ALTRO', 2, 1);"
        "insert into fattura (ID, Carico, FattNota, Data, Num) values (1, 0, 0, '2024-03-31 18:00:00', 4);"
        "insert into fattdett (NumFatt, ContabilitaConti_ID, Um, ValoreUnitario, Sconto, ValoreTotale) values"
        " (1, 2, 3, 10, 50, 18.3);");
    std::vector<int> passi;
    // The callback reports accounts done and accounts in all, packed into one number: 1 of 2 gives
    // 12 and 2 of 2 gives 22. The total is 2, not 3, because the header of ALTRO is not counted.
    CompilaStoriaContabilita(conn(), periodo("01/01/2024", "31/03/2024"), kPc, [&](int fatti, int totale) {
        passi.push_back(fatti * 10 + totale);
    });
    EXPECT_EQ(passi, (std::vector<int>{12, 22}));
    // Account 1 has no sales and still gets its counter row, with null amounts. For account 2 the
    // taxable amount is recomputed as 3 x 10 less 50% = 15.00, while the total is the 18.3 stored
    // on the invoice row.
    EXPECT_EQ(righe(conn(), u"select NomeComputer, ContabilitaConti_ID, TipoRiga, TipologiaOperazione, Imponibile, ValoreTotale,"
                            " DocumentoNumeroRegistrazione from tempStoriaContabilitaRighe order by Id"_s),
              (QStringList{u"ALTRO|2|1|-|-|-|-"_s, u"PROVA|1|1|Vendita al Banco|-|-|-"_s,
                           u"PROVA|2|1|Vendita al Banco|-|-|-"_s, u"PROVA|2|2|Fatture di Vendita|15.00|18.30|4"_s}));
}

// The counter sales of an account add up exactly: 250 unloadings of 93,9007 taxable are 23.475,175,
// which reads 23.475,18 where the doubles' own sum (23.475,17499…) would read 23.475,17.
TEST_F(StampeContabilita, AccountHistoryAddsTheCounterSalesExactly)
{
    // The recursive query produces the numbers 1 to 250, and thus 250 identical unloadings in one
    // statement.
    conn().execScript(
        "insert into tempStoriaContabilitaTestata (ContabilitaConti_ID, NomeComputer) values (1, 'PROVA');"
        "insert into Movimenti (Scarico, Data, ContabilitaConti_ID, TotaleImponibile, PrezzoCompleto)"
        " with recursive n(i) as (select 1 union all select i + 1 from n where i < 250)"
        " select 1, '2024-02-10 00:00:00', 1, 93.9007, 114.56 from n;");
    CompilaStoriaContabilita(conn(), periodo("01/01/2024", "31/03/2024"), kPc);
    // Read as numbers and not through righe(), whose own rounding to two decimals would hide an
    // unrounded sum. The totals need no rounding: 250 x 114.56 = 28640.
    const QSqlRecord r = conn().firstRow(u"select Imponibile, ValoreTotale from tempStoriaContabilitaRighe"
                                         " where NomeComputer = ? and TipoRiga = 1"_s,
                                         {kPc});
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 23475.18);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 28640);
}

// Analytic invoicing and the quantity analysis: one line per article and kind, goods not in the
// archive on lines of their own, net quantities signed by kind.
TEST_F(StampeContabilita, AnalyticInvoicingAndQuantities)
{
    // Option 2 takes the receipts from RegCassaTestata and RegCassaRighe. Several rows are there
    // to be left out: the transport row of type T, the row with a null type, the purchase
    // registered in March and receipt 2, which is not fiscal. Invoice 1 has a row linked to
    // receipt 3, so those 5 nuts are present in both tables.
    conn().execScript(
        "update opzioni set TipologiaContabilitaCorrispettivi_Id = 2;"
        "insert into fattura (ID, Carico, FattNota, Data, DataRegistrazione) values"
        " (1, 0, 0, '2024-02-01 00:00:00', null), (2, 0, 0, '2024-02-02 00:00:00', null),"
        " (3, 1, 0, '2024-01-01 00:00:00', '2024-02-03 00:00:00'), (4, 0, 1, '2024-02-04 00:00:00', null),"
        " (5, 1, 0, '2024-02-01 00:00:00', '2024-03-01 00:00:00');"
        "insert into fattdett (NumFatt, Articolo_ID, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, ValoreTotale) values"
        " (1, 1, 'N', 'Bullone vecchio', 1, 10, 0, 12.204), (2, 1, 'N', 'Bullone', 3, 10, 10, 32.943),"
        " (2, 0, 'A', 'Fuori archivio', 1, 5, 0, 6.104), (2, 0, 'T', 'Trasporto', 1, 8, 0, 9.76),"
        " (2, 2, null, 'Senza tipo', 1, 8, 0, 9.76);"
        "insert into fattdett (NumFatt, Articolo_ID, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, ValoreTotale,"
        " RegCassa_ID) values (1, 2, 'R', 'Dado', 5, 1, 0, 6.1, 3);"
        "insert into Movimenti (Fattura_ID, Articolo_ID, TipoRiga, Descrizione, Um, ValoreUnitario, PrezzoCompleto) values"
        " (3, 1, 'N', 'Bullone', 10, 2, 24.4), (5, 1, 'N', 'Bullone', 99, 2, 1);"
        "insert into NotaCreditoRighe (NotaCredito_ID, Articolo_ID, TipoRiga, Descrizione, Um, ValoreUnitario, ValoreTotale)"
        " values (4, 1, 'N', 'Bullone', 1, 10, 12.2);"
        "insert into RegCassaTestata (Id, Data, Fiscale) values (1, '2024-02-05 00:00:00', 1), (2, '2024-02-05 00:00:00', 0),"
        " (3, '2024-02-01 00:00:00', 1);"
        "insert into RegCassaRighe (Testata_ID, Articolo_ID, TipoRiga, Descrizione, Um, TotaleImponibile, PrezzoCompleto)"
        " values (1, 2, 'N', 'Dado', 2, 1, 1.22), (2, 2, 'N', 'Dado', 50, 1, 1.22), (3, 2, 'N', 'Dado', 5, 5, 6.1);");
    CompilaFatturazioneAnalitica(conn(), periodo("01/02/2024", "29/02/2024"), kPc);
    // Article A1 makes one line although its invoice descriptions differ: 10 + 27 = 37.00 taxable.
    // Its totals are added before rounding, 12.204 + 32.943 = 45.147, shown as 45.15; rounding
    // each row first would give 45.14. The VAT is the difference, 8.15. The row of type A gets its
    // own line with an empty code and article 0.
    EXPECT_EQ(righe(conn(), u"select DescrizioneTipologia, DescrizioneTipoRiga, Codice, Descrizione, Um, Imponibile, Imposta,"
                            " Totale, Articolo_ID from TempFatturazioneAnalitica where NomeComputer = ? order by Id"_s,
                    {kPc}),
              (QStringList{u"Fatture di Vendita|Articoli di magazzino|A1|Bullone|4.00|37.00|8.15|45.15|1"_s,
                           u"Fatture di Vendita|Articoli di magazzino|A2|Dado|5.00|5.00|1.10|6.10|2"_s,
                           u"Fatture di Vendita|Articoli non in archivio||Fuori archivio|1.00|5.00|1.10|6.10|0"_s,
                           u"Fatture di Acquisto|Articoli di magazzino|A1|Bullone|10.00|20.00|4.40|24.40|1"_s,
                           u"Note di Credito ai Clienti|Articoli di magazzino|A1|Bullone|1.00|10.00|2.20|12.20|1"_s,
                           u"Corrispettivi|Articoli di magazzino|A2|Dado|2.00|1.00|0.22|1.22|2"_s}));
    // Bought 10, sold 4, 1 back from a customer: 7; the nuts only went out, 5 of them on receipt 3
    // and its invoice alike, which is one sale: among the invoices, not the takings.
    CompilaAnalisiQuantita(conn(), kPc);
    // The quantity analysis is given no period, so it depends on the analytic invoicing compiled
    // just before for the same computer; the 99 purchased outside that period do not appear. Nuts
    // come to -5 on the invoice and -2 on receipt 1, which is -7.
    EXPECT_EQ(righe(conn(), u"select Articolo_ID, Codice, Descrizione, Um from TempAnalisiQuantita order by Articolo_ID"_s),
              (QStringList{u"1|A1|Bullone|7.00"_s, u"2|A2|Dado|-7.00"_s}));
}

// A monthly filer's receipt of 30 November invoiced on 2 December is taxed once, in November:
// November's settlement, balance and analytic turnover, filed before the invoice, are the same
// computed again after it; December's count the invoice's other row alone, and its register shows
// the receipt's share as already taxed, adding nothing to its sums. Both months printed together
// are the two months added.
TEST_F(StampeContabilita, ReceiptInvoicedTheNextMonthStaysInItsOwnMonth)
{
    // The receipt has one row at 10% (1.30 + 0.13) and one at 22% (3.51 + 0.77). The unit price
    // 3.5082 differs from the stored taxable 3.51, so amounts recomputed at different steps can be
    // told apart from stored ones.
    conn().execScript(
        "update opzioni set TipologiaContabilitaCorrispettivi_Id = 2, conto_ID_Predefinito_su_Corrispettivi = 3,"
        " ChiusuraIvaMensile = 1;"
        "insert into RegCassaTestata (Id, Data, Fiscale) values (1, '2024-11-30 18:00:00', 1);"
        "insert into RegCassaRighe (Testata_ID, Articolo_ID, TipoRiga, Descrizione, Um, ValoreUnitario, TotaleImponibile,"
        " Iva_ID, AliquotaIva, PrezzoCompleto) values (1, 2, 'N', 'Dado', 1, 1.3, 1.3, 2, 10, 1.43),"
        " (1, 1, 'N', 'Bullone', 1, 3.5082, 3.51, 1, 22, 4.28);");
    // Both settlement rows must exist beforehand, since the calculation is started by the key of a
    // row.
    conn().exec(u"insert into ContabilitaChiusuraIvaMensile (Anno, Mese) values (2024, 11), (2024, 12)"_s);
    // Computes the month again at each call and returns its detail rows followed by one line of
    // totals, so that two calls can be compared as a whole. EXPECT is used because the ASSERT
    // macros return without a value and cannot stand in a lambda that returns one.
    const auto mese = [&](int m) {
        const qint64 id = conn().scalar(u"select Id from ContabilitaChiusuraIvaMensile where Mese = ?"_s, {m}).toLongLong();
        EXPECT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneMensile, id));
        return righe(conn(), u"select Corrispettivi, Iva_ID, TotaleImponibile, TotaleIva from ContabilitaChiusuraIvaMensileRighe"
                             " where ContabilitaChiusuraIvaMensile_ID = ? order by Id"_s,
                     {id}) +
               righe(conn(), u"select VenditaImposta, CorrispettiviImposta, TotaleIvaDebito from ContabilitaChiusuraIvaMensile"
                             " where Id = ?"_s,
                     {id});
    };
    // Like the lambda for the settlement, it compiles afresh before reading, so a later call
    // replaces the rows in the table; the returned list is a copy that outlives them.
    const auto bilancio = [&](const char* da, const char* a) {
        CompilaBilancio(conn(), periodo(da, a), kPc);
        return righe(conn(), u"select ContabilitaConti_ID, TotaleImponibile from TempBilancio where NomeComputer = ? order by Id"_s,
                     {kPc});
    };
    const auto analitica = [&](const char* da, const char* a) {
        CompilaFatturazioneAnalitica(conn(), periodo(da, a), kPc);
        return righe(conn(), u"select DescrizioneTipologia, Codice, Um, Imponibile, Totale from TempFatturazioneAnalitica"
                             " where NomeComputer = ? order by Id"_s,
                     {kPc});
    };
    // The November figures are taken before the invoice exists, to be compared later with the same
    // calculations run after it.
    const QStringList novembre = mese(11);
    const QStringList bilancioNovembre = bilancio("01/11/2024", "30/11/2024");
    const QStringList analiticaNovembre = analitica("01/11/2024", "30/11/2024");
    // The leading 1 in the detail rows marks takings, and 0 marks invoices. The VAT on the receipt
    // is 0.13 + 0.77 = 0.90, all of it under takings and none under sales.
    EXPECT_EQ(novembre, (QStringList{u"1|2|1.30|0.13"_s, u"1|1|3.51|0.77"_s, u"0.00|0.90|0.90"_s}));
    // Both receipt rows go to account 3, the one set for receipts: 1.30 + 3.51 = 4.81.
    EXPECT_EQ(bilancioNovembre, QStringList{u"3|4.81"_s});

    // The first two rows repeat the receipt and name it in RegCassa_ID, which marks them as
    // already taxed. The third has a null there and is a new sale of 100.
    conn().execScript(
        "insert into fattura (ID, Carico, FattNota, Num, Data) values (1, 0, 0, 1, '2024-12-02 00:00:00');"
        "insert into fattdett (NumFatt, ContabilitaConti_ID, Articolo_ID, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto,"
        " TotaleImponibile, Iva_ID, AliquotaIva, ValoreTotale, RegCassa_ID) values"
        " (1, 2, 2, 'N', 'Dado', 1, 1.3, 0, 1.3, 2, 10, 1.43, 1), (1, 2, 1, 'N', 'Bullone', 1, 3.5082, 0, 3.51, 1, 22, 4.28, 1),"
        " (1, 2, 1, 'N', 'Bullone', 1, 100, 0, 100, 1, 22, 122, null);");
    EXPECT_EQ(mese(11), novembre);
    EXPECT_EQ(bilancio("01/11/2024", "30/11/2024"), bilancioNovembre);
    EXPECT_EQ(analitica("01/11/2024", "30/11/2024"), analiticaNovembre);

    // Only the new row is taxed in December: 22.00 in all, where counting the linked rows again
    // would add another 0.90.
    EXPECT_EQ(mese(12), (QStringList{u"0|1|100.00|22.00"_s, u"22.00|0.00|22.00"_s}));
    EXPECT_EQ(bilancio("01/12/2024", "31/12/2024"), QStringList{u"2|100.00"_s});
    EXPECT_EQ(analitica("01/12/2024", "31/12/2024"), QStringList{u"Fatture di Vendita|A1|1.00|100.00|122.00"_s});
    // Both months together: the invoice's own row, and the takings of November.
    EXPECT_EQ(bilancio("01/11/2024", "31/12/2024"), (QStringList{u"2|100.00"_s, u"3|4.81"_s}));

    ASSERT_EQ(CompilaRegistroIva(conn(), Registro::Vendite, periodo("01/12/2024", "31/12/2024"), kPc), QString());
    // The linked rows keep a line for each rate with zero amounts, and their real figures appear
    // only in the note, written with a decimal comma. The taxed line comes first although its row
    // was inserted last.
    EXPECT_EQ(righe(conn(), u"select Iva_ID, TotaleImponibile, TotaleImposta, Totale, Annotazione from TempContabilitaRegistroVendite"
                            " where NomeComputer = ? order by Id"_s,
                    {kPc}),
              (QStringList{u"1|100.00|22.00|122.00|-"_s,
                           u"2|0.00|0.00|0.00|Già assoggettata a IVA con i corrispettivi: imponibile 1,30, imposta 0,13"_s,
                           u"1|0.00|0.00|0.00|Già assoggettata a IVA con i corrispettivi: imponibile 3,51, imposta 0,77"_s}));
    // The sums of the quarter confirm that the noted amounts stay out: 100.00 and 22.00, as in the
    // December settlement.
    EXPECT_EQ(righe(conn(), u"select TotaleImponibile, TotaleImposta from TempContabilitaRegistroVenditeTrimestre"
                            " where NomeComputer = ? and NumeroTrimestre = 4"_s,
                    {kPc}),
              QStringList{u"100.00|22.00"_s});
}

// Two workstations printing the register at the same moment, as two real processes: each run
// finds exactly its own lines, and each keeps them afterwards.
TEST_F(StampeContabilita, TwoWorkstationsPrintingRegistersAtOnceKeepTheirRows)
{
    // Each of the 200 invoices has a row at 22% and one at 10%, hence two register lines with 2.20
    // and 0.50 of VAT.
    QString script;
    for (int f = 1; f <= 200; ++f)
        script += u"insert into fattura (ID, Carico, FattNota, Data, Num) values (%1, 0, 0, '2024-0%2-10 00:00:00', %1);"
                  "insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, AliquotaIva) values"
                  " (%1, 2, 1, 1, 10, 22), (%1, 2, 2, 1, 5, 10);"_s.arg(f)
                      .arg(1 + f % 9);
    conn().execScript(script);
    QProcess uno, due;
    // Both processes are started before either is waited for, so that their runs can overlap. They
    // open the archive through its path, each with a connection of its own, and the helper program
    // has to stand in the same directory as the test program.
    for (auto [p, pc] : {std::pair{&uno, "CASSA1"}, std::pair{&due, "CASSA2"}})
        p->start(QCoreApplication::applicationDirPath() + u"/registro_iva"_s, {db.path(), QString::fromLatin1(pc), u"15"_s, u"400"_s});
    for (QProcess* p : {&uno, &due}) {
        // The limit of two minutes turns a process that hangs on the other into a failure instead
        // of blocking the whole test run. On a bad exit code, the error output of the process is
        // added to the message.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // Read from the connection of the test after both have ended: 200 x 2 = 400 lines and 200 x
    // 2.70 = 540.00 VAT for each computer. Lost rows would lower these figures, and rows left over
    // from a repeated run would raise them.
    EXPECT_EQ(righe(conn(), u"select NomeComputer, count(*), sum(TotaleImposta) from TempContabilitaRegistroVendite "
                            "group by NomeComputer order by NomeComputer"_s),
              (QStringList{u"CASSA1|400|540.00"_s, u"CASSA2|400|540.00"_s}));
}

}  // namespace
