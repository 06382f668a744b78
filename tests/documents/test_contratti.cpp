/*
 * Exercises contracts whose rows are deadlines, each to be billed by a sales invoice. Two
 * table-driven tests check the totals and the list filter without a database. The others share a
 * seeded fixture: a deadline is added to a contract, imported into an invoice, which marks it
 * billed and closed, and in several tests freed again by deleting the invoice or its row. The link
 * is held on both sides, in the deadline's Fattura_ID and in the invoice row's ContrattoRiga_ID,
 * so the tests read both tables as well as the totals stored on the contract header.
 */
#include "DocumentiFixture.h"

#include "BrenvoltPaths.h"

#include "core/Arithmetic.h"
#include "documents/Contratti.h"
#include "documents/DocumentiVendita.h"
#include "documents/Eliminazione.h"
#include "documents/Importazioni.h"
#include "documents/RigheDocumento.h"
#include "documents/RiepilogoIva.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Builds one deadline for the tables. The discount comes last here but third in RigaContratto, so
// the arguments are not passed on in the same order. An empty `um` means a deadline without
// quantity, which is not the same as a quantity of 0.
RigaContratto riga(std::optional<double> um, double prezzo, double iva = 0, double provvigione = 0, bool chiuso = false,
                   double sconto = 0)
{
    return RigaContratto{um, prezzo, sconto, iva, provvigione, chiuso};
}

// Twelve deadlines of 40,98 + 22 %: each invoice bills 40,98 + 9,02 = 50,00, so the contract is
// 600,00, where its rows rounded as one would be 491,76 + 108,19.
QList<RigaContratto> dodici(int chiuse, std::optional<double> altraAliquota = {}, double altroPrezzo = 0)
{
    QList<RigaContratto> righe;
    // When a second rate is given, odd indexes take it, which makes six rows of each kind. Closing
    // goes by position whatever the rate: with `chiuse` 3, rows 0 and 2 (50.00 each) and row 1
    // (4.55 + 0.46 = 5.01) are billed, so 330.06 - 105.01 = 225.05 is left.
    for (int i = 0; i < 12; ++i)
        righe << (altraAliquota && i % 2 ? riga(1, altroPrezzo, *altraAliquota, 0, i < chiuse)
                                         : riga(1, 40.98, 22, 0, i < chiuse));
    return righe;
}

// Twelve exempt deadlines (N4) at one price, the first `chiuse` billed.
QList<RigaContratto> dodiciEsenti(double prezzo, int chiuse)
{
    QList<RigaContratto> righe;
    for (int i = 0; i < 12; ++i) {
        RigaContratto r = riga(1, prezzo, 0, 0, i < chiuse);
        // The nature is set afterwards because riga() has no parameter for it.
        r.natura = QStringLiteral("N4");
        righe << r;
    }
    return righe;
}

// Each case gives the rows, the stamp options and the stamp already on the header, followed by the
// expected figures in the order of the struct's fields. The initialisers are positional, so a new
// field must go at the same place in every case.
TEST(TotaliContratto, SumsCommissionClosedStateStampAndResidue)
{
    const OpzioniTotali senzaBollo;
    OpzioniTotali bollo;
    bollo.marcaDaBollo = true;
    bollo.limiteMarcaBollo = 100;
    bollo.importoMarcaBollo = 2;
    // Only the limit differs from `bollo`. An exempt invoice of 100.00 is over 77.47 and bears the
    // 2.00 stamp, while one of 50.00 is under it even when the whole contract reaches 600.00.
    OpzioniTotali bollo7747 = bollo;
    bollo7747.limiteMarcaBollo = 77.47;
    const struct {
        const char* caso;
        QList<RigaContratto> righe;
        OpzioniTotali opzioni;
        // The stamp already on the header counts only with the stamp option off: 150 + 33 + 2 =
        // 185. With the option on it is replaced by the computed one, so the 5 given in the case
        // at the limit vanishes and the total is 122.
        double bolloTestata;
        // Tax is rounded for each deadline and then summed. With two rates that is 6 × 9.02 + 6 ×
        // 0.46 = 56.88, where rounding the 10 % group on its sum of 27.30 would give 2.73 instead
        // of 2.76.
        double imponibile, imposta, totale, provvigione, residuo;
        // Closed means that no deadline with a quantity is still open. A contract without rows is
        // therefore closed, and an open row without quantity neither holds it open nor adds to the
        // amounts.
        bool chiuso;
    } casi[] = {
        {"no deadlines: the hand-typed stamp stays", {}, senzaBollo, 2, 0, 0, 2, 0, 2, true},
        {"a deadline without quantity keeps nothing open", {riga(std::nullopt, 50), riga(1, 10, 0, 0, true)}, senzaBollo,
         0, 10, 0, 10, 0, 0, true},
        {"commission only where its percent is above 0", {riga(1, 100, 0, 10), riga(1, 50)}, senzaBollo, 0, 150, 0, 150,
         10, 150, false},
        {"commission rounded once on its sum", {riga(1, 33.33, 0, 3), riga(1, 33.33, 0, 3), riga(1, 33.33, 0, 3)},
         senzaBollo, 0, 99.99, 0, 99.99, 3, 99.99, false},
        {"money rounded to cents", {riga(3, 0.333, 22)}, senzaBollo, 0, 1, 0.22, 1.22, 0, 1.22, false},
        {"discount before VAT", {riga(2, 50, 22, 0, false, 10)}, senzaBollo, 0, 90, 19.8, 109.8, 0, 109.8, false},
        {"stamp: taxable at the limit", {riga(1, 100, 22)}, bollo, 5, 100, 22, 122, 0, 122, false},
        {"stamp: taxable above the limit", {riga(1, 100.01)}, bollo, 0, 100.01, 0, 102.01, 0, 102.01, false},
        {"residue: what the closed deadlines leave", {riga(1, 100, 22, 0, true), riga(1, 50, 22)}, senzaBollo, 0, 150, 33,
         183, 0, 61, false},
        {"residue: all closed leaves the stamp", {riga(1, 100, 22, 0, true)}, bollo, 0, 100, 22, 122, 0, 0, true},
        // Without the option the header's stamp is owed while a deadline is open, then no more.
        {"typed stamp: owed with the open deadlines", {riga(1, 100, 22, 0, true), riga(1, 50, 22)}, senzaBollo, 2, 150, 33,
         185, 0, 63, false},
        {"typed stamp: every deadline billed owes nothing", {riga(1, 100, 22, 0, true), riga(1, 50, 22, 0, true)},
         senzaBollo, 2, 150, 33, 185, 0, 0, true},
        {"each deadline billed as its own invoice bills it", dodici(0), senzaBollo, 0, 491.76, 108.24, 600, 0, 600, false},
        {"residue: the deadlines left, as billed", dodici(6), senzaBollo, 0, 491.76, 108.24, 600, 0, 300, false},
        // Six of 40,98 at 22 % (9,02 each) and six of 4,55 at 10 % (0,46 each, 2,73 on their sum).
        {"two rates, each deadline per rate", dodici(3, 10, 4.55), senzaBollo, 0, 273.18, 56.88, 330.06, 0, 225.05, false},
        // Each invoice of 100,00 exempt bears its stamp: 12 × 102,00, whatever the header held.
        {"stamp: each deadline's invoice bears its own", dodiciEsenti(100, 0), bollo7747, 2, 1200, 0, 1224, 0, 1224, false},
        {"stamp: the deadlines left with their stamps", dodiciEsenti(100, 6), bollo7747, 24, 1200, 0, 1224, 0, 612, false},
        {"stamp: a contract fully billed owes nothing", dodiciEsenti(100, 12), bollo7747, 24, 1200, 0, 1224, 0, 0, true},
        // 600,00 on the whole, 50,00 on each invoice: no invoice bears a stamp.
        {"stamp: no deadline's invoice over the limit", dodiciEsenti(50, 0), bollo7747, 2, 600, 0, 600, 0, 600, false},
        {"stamp: none owed at the end", dodiciEsenti(50, 12), bollo7747, 2, 600, 0, 600, 0, 0, true},
    };
    for (const auto& c : casi) {
        const TotaliContratto t = CalcolaTotaliContratto(c.righe, c.opzioni, c.bolloTestata);
        // These comparisons tolerate only a few units in the last binary place, so a result that
        // was not rounded to cents fails here. The streamed case text tells which row of the table
        // broke.
        EXPECT_DOUBLE_EQ(t.TotaleImponibile, c.imponibile) << c.caso;
        EXPECT_DOUBLE_EQ(t.TotaleImposta, c.imposta) << c.caso;
        EXPECT_DOUBLE_EQ(t.TotaleContratto, c.totale) << c.caso;
        // The table has no column for the stamp, which is what the total holds beyond taxable and
        // tax: 1224 - 1200 - 0 = 24. The rounding removes the binary remainder of subtractions
        // such as 102.01 - 100.01.
        EXPECT_DOUBLE_EQ(t.ImportoMarcaBollo, ArrotondaDueDecimali(c.totale - c.imponibile - c.imposta)) << c.caso;
        EXPECT_DOUBLE_EQ(t.TotaleProvvigione, c.provvigione) << c.caso;
        EXPECT_DOUBLE_EQ(t.TotaleResiduo, c.residuo) << c.caso;
        EXPECT_EQ(t.Chiuso, c.chiuso) << c.caso;
    }
}

// The condition text and its parameters are compared separately, so typed text must show up among
// the bound values and never inside the SQL.
TEST(FiltroScadenze, ConditionsAreBoundAndPartialFieldsAddNothing)
{
    const struct {
        const char* caso;
        // Filled by position: from date, to date, customer, agent, payment terms, note, contract
        // number. Reordering the members of FiltroScadenze would silently shift the values of
        // these cases, as all of them are given as text.
        FiltroScadenze f;
        const char* condizione;
        // The upper bound is the midnight after the last day, compared with <. A filter up to
        // 31/03/2024 binds 2024-04-01 00:00:00 and so keeps deadlines at any hour of the 31st. In
        // text filters the trailing % is the wildcard added for the prefix search, while a typed
        // one is escaped.
        QVariantList parametri;
        // Tells an ignored field from a refused one. The unfinished date 12/03/ adds nothing and
        // is no error, while 31/02/2024 is one. Both leave the condition empty, so a caller that
        // skips the error would list everything.
        bool errore;
    } casi[] = {
        {"both dates, the last day whole", {"01/03/2024", "31/03/2024"}, "DataScadenza >= ? and DataScadenza < ?",
         {"2024-03-01 00:00:00", "2024-04-01 00:00:00"}, false},
        {"to date alone", {"", "31/03/2024"}, "DataScadenza < ?", {"2024-04-01 00:00:00"}, false},
        {"partly typed date", {"12/03/", ""}, "", {}, false},
        {"impossible date", {"31/02/2024", ""}, "", {}, true},
        {"star alone and a prefix", {{}, {}, "*", "ros"}, "Agente like ? escape '\\'", {"ros%"}, false},
        {"apostrophe and wildcard characters are literal",
         {{}, {}, {}, {}, {}, "l'ufficio 5%"},
         "Note like ? escape '\\'",
         {"l'ufficio 5\\%%"},
         false},
        {"customer and terms", {{}, {}, "Ros", {}, "Bonifico"},
         "Cliente like ? escape '\\' and ModalitaPagamento like ? escape '\\'", {"Ros%", "Bonifico%"}, false},
        {"contract number", {{}, {}, {}, {}, {}, {}, "12"}, "NumeroContratto = ?", {qint64(12)}, false},
        {"a number that is not one", {{}, {}, {}, {}, {}, {}, "1 or 1=1"}, "", {}, true},
    };
    for (const auto& c : casi) {
        const CondizioneFiltro r = CondizioneScadenzeContratti(c.f);
        EXPECT_EQ(r.condizione, QString::fromUtf8(c.condizione)) << c.caso;
        EXPECT_EQ(r.parametri, c.parametri) << c.caso;
        // Only the presence of an error is checked, not its wording.
        EXPECT_EQ(!r.errore.isEmpty(), c.errore) << c.caso;
    }
}

// A contract of customer 1 whose agent earns 5 %, and two articles.
class Contratti : public DocumentiTest {
protected:
    // The fixed keys are relied on throughout: customer 1, agent 9, articles 1 and 2 with a stock
    // of 10 each, and contract 3, which the helpers below read. Contract 3 starts without rows.
    void SetUp() override
    {
        conn().execScript(
            "insert into Clienti (ID, NominativoDocumenti) values (1, 'Mario Rossi');"
            "insert into Fornitor (ID, Fornitore, PercentualeProvvigioni) values (9, 'Rossi Agenzia', 5);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, annullato) values"
            " (1, 'A1', 'Canone', '800', 10, 100, 22, 0), (2, 'A2', 'Assistenza', '801', 10, 50, 22, 0);"
            "insert into ContrattiTestata (Id, Numero, Data, Cliente_ID, Agente_id) values (3, 1, '2024-03-01 00:00:00', 1, 9);");
        opzione("IncrementaNumeroRigaArticoli", true);
        opzione("AliquotaIva", 22);
        opzione("Iva_Id", 1);
        // The charges are stored with VAT included: 12.20 is 10.00 + 2.20 at 22 %, and the 2.44
        // for collection is 2.00 + 0.44. The percentage options are switched on so that the
        // transport case can show they leave a contract's charge at 12.20.
        opzione("Spese_di_Trasporto", 12.2);
        opzione("SpeseTrasporto_Percentuale", true);
        opzione("SpeseTrasporto_Percentuale_Valore", 50);
        opzione("Spese_di_Incasso", 2.44);
    }
    double giacenza(int articolo) { return valore("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
    QVariant colonna(const char* c, qint64 idx)
    {
        // A column name cannot be a bound parameter, so it is pasted in. Pass only literals
        // written in the tests here, while the key stays bound.
        return valore(QStringLiteral("select %1 from ContrattiRighe where IDX = ?").arg(QLatin1String(c)), {idx});
    }
    // Reads contract 3 only. A test that creates other contracts needs a reader of its own, as the
    // one with twelve invoices has.
    QVariant testata(const char* c) { return valore(QStringLiteral("select %1 from ContrattiTestata where Id = 3").arg(QLatin1String(c))); }
    // The deadlines the next invoice of customer 1 is offered, by key.
    QList<qint64> aperteDelCliente()
    {
        QList<qint64> out;
        QSqlQuery q = conn().select(SqlScadenzeContratti(ElencoScadenze::ApertePerCliente), {1});
        while (q.next()) out << q.value(0).toLongLong();
        // Sorting by key makes the comparisons independent of the order in which the query returns
        // its rows.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The cases run one after another on the same contract, so row numbers and stock build up. Moving
// or adding a case changes the figures expected by those after it.
TEST_F(Contratti, EveryEntryPathWritesAnOpenDeadlineWithItsCommissionStockAndTotals)
{
    const TipoDocumento& k = contrattoVendita();
    const struct {
        const char* via;
        // Held as a function so that the row is added when the loop reaches its case. Calling it
        // while the table is built would add all the rows before the first check.
        std::function<qint64()> aggiungi;
        const char* tipoRiga;
        // Empty means that the column must be null, not 0. The charges carry no commission
        // percentage at all, while the free row takes the agent's 5 % as the articles do.
        std::optional<double> provvigione;
        double valoreTotale;
        // Stock of article 1 after the case, starting from 10. The barcode, the code and the
        // picker take one each, and the free row and the charges take nothing.
        double giacenza1;
    } casi[] = {
        {"barcode", [&] { return AggiungiRigaPerBarre(conn(), k, 3, "800"); }, "N", 5.0, 122, 9},
        {"code", [&] { return AggiungiRigaPerCodice(conn(), k, 3, "A1"); }, "N", 5.0, 122, 8},
        {"picker", [&] { return AggiungiRigheArticoli(conn(), k, 3, {2, 1}); }, "N", 5.0, 122, 7},
        {"free row", [&] { return AggiungiRigaLibera(conn(), k, 3); }, "A", 5.0, 1.22, 7},
        // Never a percentage of the contract, whatever the options say.
        {"transport", [&] { return AggiungiSpeseTrasporto(conn(), k, 3); }, "T", std::nullopt, 12.2, 7},
        {"collection", [&] { return AggiungiSpeseIncasso(conn(), k, 3); }, "S", std::nullopt, 2.44, 7},
    };
    int righe = 0;
    for (const auto& c : casi) {
        // The picker adds two rows but returns one key, that of the last: given {2, 1}, the value
        // of 122 belongs to article 1. Its row number therefore equals the row count read below.
        const qint64 idx = c.aggiungi();
        ASSERT_GT(idx, 0) << c.via;
        righe = conta("select count(*) from ContrattiRighe where Testata_ID = 3");
        EXPECT_EQ(colonna("TipoRiga", idx).toString(), c.tipoRiga) << c.via;
        EXPECT_EQ(colonna("NumeroRiga", idx).toInt(), righe) << c.via;
        const QVariant provvigione = colonna("PercentualeProvvigione", idx);
        EXPECT_EQ(provvigione.isNull(), !c.provvigione) << c.via;
        if (c.provvigione) EXPECT_DOUBLE_EQ(provvigione.toDouble(), *c.provvigione) << c.via;
        EXPECT_DOUBLE_EQ(colonna("ValoreTotale", idx).toDouble(), c.valoreTotale) << c.via;
        EXPECT_EQ(colonna("Chiuso", idx).toInt(), 0) << c.via;
        EXPECT_TRUE(colonna("DataScadenza", idx).isNull()) << c.via;
        EXPECT_DOUBLE_EQ(giacenza(1), c.giacenza1) << c.via;
    }
    // Six cases leave seven rows, because the picker adds two.
    EXPECT_EQ(righe, 7);
    // 100 × 3 + 50 + 1 + 10 + 2 taxable; commission 5 % of the four article rows and the free row.
    EXPECT_DOUBLE_EQ(testata("TotaleImponibile").toDouble(), 363);
    // The VAT is 3 × 22.00 + 11.00 + 0.22 + 2.20 + 0.44 = 79.86, on top of the 363.00 taxable.
    EXPECT_DOUBLE_EQ(testata("TotaleContratto").toDouble(), 442.86);
    EXPECT_DOUBLE_EQ(testata("TotaleProvvigione").toDouble(), 17.55);
    EXPECT_EQ(testata("Chiuso").toInt(), 0);
}

TEST_F(Contratti, StockAfterAddEditAndDeleteIsBackToTheStart)
{
    const TipoDocumento& k = contrattoVendita();
    const qint64 idx = AggiungiRigaPerCodice(conn(), k, 3, "A1");
    EXPECT_DOUBLE_EQ(giacenza(1), 9);
    // The old quantity must be read before the update, because afterwards the row holds only the
    // new one, and the stock moves by the difference between them.
    const double prima = QuantitaMemorizzata(conn(), k, idx, 0);
    conn().exec("update ContrattiRighe set Um = 3 where IDX = ?", {idx});
    // Going from 1 to 3 takes two more pieces, from 9 to 7. The same call stores the header totals
    // again, here 3 × 100 = 300.
    ConcludiModificaRiga(conn(), k, idx, prima);
    EXPECT_DOUBLE_EQ(giacenza(1), 7);
    EXPECT_DOUBLE_EQ(testata("TotaleImponibile").toDouble(), 300);
    ASSERT_TRUE(EliminaRigaDocumento(conn(), k, idx));
    // The delete returns the quantity the row has now, 3, and not the 1 it was added with: 7 + 3 =
    // 10.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_DOUBLE_EQ(testata("TotaleContratto").toDouble(), 0);
    // With its only row gone the contract counts as closed, by the same rule as the case without
    // deadlines in the totals table.
    EXPECT_EQ(testata("Chiuso").toInt(), 1);
}

TEST_F(Contratti, ImportedDeadlinesLowerTheResidueAndTheLastClosesTheContractAtOnce)
{
    const TipoDocumento& k = contrattoVendita();
    const qint64 primo = AggiungiRigaPerCodice(conn(), k, 3, "A1");
    const qint64 idx = AggiungiRigaPerCodice(conn(), k, 3, "A2");
    // Two open deadlines: 122.00 for A1 and 61.00 for A2.
    ASSERT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 183);
    const qint64 fatt = fattura(1, QDate(2024, 4, 1));
    // The later deadline is billed first, so importing does not depend on row order. The call also
    // updates the contract: the residue falls by 61.00 to 122.00 and the header stays open, as A1
    // is still to be billed.
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), fatt, idx), EsitoScadenzaContratto::Importata);
    EXPECT_EQ(colonna("Fatturato", idx).toInt(), 1);
    EXPECT_EQ(colonna("Chiuso", idx).toInt(), 1);
    EXPECT_EQ(colonna("Fattura_ID", idx).toLongLong(), fatt);
    EXPECT_EQ(conta("select count(*) from fattdett where ContrattoRiga_ID = ? and NumFatt = ?", {idx, fatt}), 1);
    EXPECT_EQ(testata("Chiuso").toInt(), 0);
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 122);
    // Both deadlines go into the same invoice. With the second no deadline is left open, so the
    // contract closes within this call and nothing has to be recalculated afterwards.
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), fatt, primo), EsitoScadenzaContratto::Importata);
    EXPECT_EQ(testata("Chiuso").toInt(), 1);
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 0);
}

// Twelve deadlines, each billed by an invoice of its own: the contract totals what its invoices
// bill, their stamp duty included (without the option, the stamp typed on its header besides);
// after six it owes the other six, once all are billed nothing.
TEST_F(Contratti, TheContractTotalsWhatItsInvoicesBill)
{
    conn().execScript("insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (40, 'Esente art. 10', 0, 'N4');"
                      "insert into prezziar (Id, Codice, Descrizione, Prezzo, AliquotaIva, Iva_Id, annullato) values"
                      " (4, 'C22', 'Canone', 40.98, 22, null, 0), (5, 'E100', 'Corso', 100, 0, 40, 0),"
                      " (6, 'E50', 'Lezione', 50, 0, 40, 0);");
    // The limit and the amount stay the same for all cases, and only the switch changes from one
    // to the next.
    opzione("LimiteMaxMarcaBollo", 77.47);
    opzione("ImportoMarcaBollo", 2);
    const struct {
        const char* caso;
        const char* codice;
        bool bollo;
        // `fattura` is the total of each single invoice and `totale` that of the contract. They
        // differ by a factor of twelve, except where a stamp typed on the contract header comes on
        // top: 12 × 50 + 2 = 602.
        double bolloTestata, fattura, imponibile, imposta, totale;
    } casi[] = {
        // Its rows rounded as one would be 491,76 + 108,19.
        {"40,98 + 22 %: 50,00 an invoice", "C22", false, 0, 50, 491.76, 108.24, 600},
        {"100,00 exempt over the stamp's limit: 102,00 an invoice", "E100", true, 0, 102, 1200, 0, 1224},
        // 600,00 on the whole, but no invoice over the limit.
        {"50,00 exempt: no invoice bears a stamp", "E50", true, 0, 50, 600, 0, 600},
        {"a stamp of 2,00 typed on the header, the option off", "C22", false, 2, 50, 491.76, 108.24, 602},
    };
    // Each case has a contract of its own, numbered from 10 to keep clear of the fixture's
    // contract 3. The invoice numbers are not restarted between cases, so all 48 invoices have
    // different ones.
    qint64 contratto = 10;
    int numero = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Must come before the rows are added, because each addition stores the header totals
        // under the options in force at that moment.
        opzione("MarcaDaBolloDocumenti", c.bollo);
        conn().exec("insert into ContrattiTestata (Id, Numero, Data, Cliente_ID, ImportoMarcaBollo)"
                    " values (?, ?, '2024-03-01 00:00:00', 1, ?)",
                    {contratto, contratto, c.bolloTestata});
        const auto contr = [&](const char* col) {
            return valore(QStringLiteral("select %1 from ContrattiTestata where Id = ?").arg(QLatin1String(col)), {contratto})
                .toDouble();
        };
        QList<qint64> scadenze;
        for (int i = 0; i < 12; ++i) scadenze << AggiungiRigaPerCodice(conn(), contrattoVendita(), contratto, c.codice);
        EXPECT_DOUBLE_EQ(contr("TotaleImponibile"), c.imponibile);
        EXPECT_DOUBLE_EQ(contr("TotaleImposta"), c.imposta);
        EXPECT_DOUBLE_EQ(contr("TotaleContratto"), c.totale);
        EXPECT_DOUBLE_EQ(contr("TotaleResiduo"), c.totale);
        SommaDenaro fatturato;
        for (int i = 0; i < 12; ++i) {
            const qint64 f = fattura(++numero, QDate(2024, 4, 1).addMonths(i));
            ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), f, scadenze[i]), EsitoScadenzaContratto::Importata);
            const double totale = valore("select TotFattura from fattura where ID = ?", {f}).toDouble();
            EXPECT_DOUBLE_EQ(totale, c.fattura) << i;
            fatturato.aggiungi(totale);
            // After six invoices half of the deadlines' amount is left, but the typed stamp is
            // still owed whole: (602 - 2) / 2 + 2 = 302.
            if (i == 5) EXPECT_DOUBLE_EQ(contr("TotaleResiduo"), (c.totale - c.bolloTestata) / 2 + c.bolloTestata);
        }
        // No invoice carries the stamp typed on the contract header, so it is added to the sum of
        // the invoices before comparing.
        EXPECT_DOUBLE_EQ(contr("TotaleContratto"), ArrotondaDueDecimali(fatturato.valore() + c.bolloTestata));
        // The typed stamp is not left over as residue: once the last deadline is billed the 302
        // has gone down to exactly 0.
        EXPECT_DOUBLE_EQ(contr("TotaleResiduo"), 0);
        EXPECT_DOUBLE_EQ(contr("Chiuso"), 1);
        // The summary its print shows is the one its totals hold.
        const RiepilogoIva r = RiepilogoIvaDocumento(conn(), contrattoVendita(), contratto);
        // All twelve rows share one rate, hence one entry. The check has to stop the test, as the
        // next lines read the first element.
        ASSERT_EQ(r.voci.size(), 1u);
        EXPECT_DOUBLE_EQ(r.voci[0].imponibile, c.imponibile);
        EXPECT_DOUBLE_EQ(r.voci[0].imposta, c.imposta);
        ++contratto;
    }
}

// Six exempt deadlines of 100,00 (the stamp falls over 77,47), two of them billed by one invoice,
// which bears one stamp: the contract states what its invoices bill (the deadlines not yet billed
// as their own invoices will), through a billed row edited and one deleted from its invoice.
TEST_F(Contratti, ABilledDeadlineCountsWhatItsInvoiceBilled)
{
    conn().execScript("insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (40, 'Esente art. 10', 0, 'N4');"
                      "insert into prezziar (Id, Codice, Descrizione, Prezzo, AliquotaIva, Iva_Id, annullato) values"
                      " (5, 'E100', 'Corso', 100, 0, 40, 0);");
    opzione("MarcaDaBolloDocumenti", true);
    opzione("LimiteMaxMarcaBollo", 77.47);
    opzione("ImportoMarcaBollo", 2);
    QList<qint64> scadenze;
    for (int i = 0; i < 6; ++i) scadenze << AggiungiRigaPerCodice(conn(), contrattoVendita(), 3, "E100");
    QList<qint64> fatture;
    // The contract against its invoices and, each on its own, the deadlines still open.
    const auto stessiImporti = [&](int aperte, double totale) {
        // Sums the invoices as they are stored now. `fatture` is captured by reference, so each
        // invoice appended later is included in the next call.
        SommaDenaro fatturato, bolli;
        for (qint64 f : fatture) {
            fatturato.aggiungi(valore("select TotFattura from fattura where ID = ?", {f}).toDouble());
            bolli.aggiungi(valore("select ImportoMarcaBollo from fattura where ID = ?", {f}).toDouble());
        }
        EXPECT_DOUBLE_EQ(testata("TotaleContratto").toDouble(), totale);
        // An open deadline counts 102.00, which is its 100.00 plus the stamp its own invoice would
        // bear. With two deadlines on the first invoice and four open, this is 202 + 4 × 102 =
        // 610, and the stamps are 2 + 4 × 2 = 10.
        EXPECT_DOUBLE_EQ(testata("TotaleContratto").toDouble(), ArrotondaDueDecimali(fatturato.arrotondata() + aperte * 102));
        EXPECT_DOUBLE_EQ(testata("ImportoMarcaBollo").toDouble(), ArrotondaDueDecimali(bolli.arrotondata() + aperte * 2));
        EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), aperte * 102);
        EXPECT_DOUBLE_EQ(RiepilogoIvaDocumento(conn(), contrattoVendita(), 3).imponibile,
                         testata("TotaleImponibile").toDouble());
    };
    stessiImporti(6, 612);
    fatture << fattura(1, QDate(2024, 4, 1));
    for (int i : {0, 1})
        ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), fatture[0], scadenze[i]), EsitoScadenzaContratto::Importata);
    // Two exempt rows of 100.00 on one invoice share a single stamp, so the contract falls from
    // 612 to 610 as soon as they are billed together.
    ASSERT_DOUBLE_EQ(valore("select TotFattura from fattura where ID = ?", {fatture[0]}).toDouble(), 202);
    stessiImporti(4, 610);
    for (int i = 2; i < 6; ++i) {
        fatture << fattura(i, QDate(2024, 4, 1).addMonths(i - 1));
        ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), fatture.last(), scadenze[i]), EsitoScadenzaContratto::Importata);
    }
    stessiImporti(0, 610);

    // The second deadline's row of the first invoice priced 60,00, as its row editor stores it.
    const qint64 riga = valore("select IDX from fattdett where ContrattoRiga_ID = ?", {scadenze[1]}).toLongLong();
    // The amounts are written directly and the quantity stays at 1, which is why 1 is passed to
    // the next call as the previous quantity.
    conn().exec("update fattdett set ValoreUnitario = 60, TotaleImponibile = 60, ValoreTotale = 60 where IDX = ?", {riga});
    ConcludiModificaRiga(conn(), fatturaVendita(), riga, 1);
    // The first invoice is now 100 + 60 + 2 = 162, and the other four add 408. The contract
    // follows the price on the invoice row, although its own deadline still says 100.00.
    stessiImporti(0, 570);
    // Deleted from the invoice, the deadline is owed again as its own invoice will bill it.
    ASSERT_TRUE(EliminaRigaDocumento(conn(), fatturaVendita(), riga));
    // The first invoice keeps one row and its stamp, 102.00, the other four make 408.00, and the
    // freed deadline returns at its contract price with a stamp of its own, 102.00. The edited
    // 60.00 leaves no trace.
    stessiImporti(1, 612);
}

// Deleting an invoice gives back the deadlines it billed: invoiceable again, owed again, and the
// contract open again, all with the delete or not at all.
TEST_F(Contratti, ADeletedInvoiceFreesItsDeadlinesAndReopensTheContract)
{
    const TipoDocumento& k = contrattoVendita();
    const qint64 primo = AggiungiRigaPerCodice(conn(), k, 3, "A1");
    const qint64 ultimo = AggiungiRigaPerCodice(conn(), k, 3, "A2");
    // Two separate invoices, so that deleting one shows that only its own deadline is freed.
    const qint64 fattPrimo = fattura(1, QDate(2024, 4, 1)), fattUltimo = fattura(2, QDate(2024, 5, 1));
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), fattPrimo, primo), EsitoScadenzaContratto::Importata);
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), fattUltimo, ultimo), EsitoScadenzaContratto::Importata);
    ASSERT_EQ(testata("Chiuso").toInt(), 1);
    ASSERT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 0);

    // Makes the delete of the invoice header fail. In SQLite raise(abort) undoes only the failing
    // statement, so whatever was written earlier in the same operation goes back only if the whole
    // delete runs in one transaction. Being temporary, the trigger exists for this connection
    // alone.
    conn().exec("create temp trigger blocca before delete on fattura begin select raise(abort, 'bloccato'); end");
    EXPECT_THROW(EliminaDocumento(conn(), fatturaVendita(), fattUltimo), bv::DbError);
    // The deadline, the contract's state and its residue must all read as before the failed
    // attempt.
    EXPECT_EQ(colonna("Fattura_ID", ultimo).toLongLong(), fattUltimo);
    EXPECT_EQ(colonna("Fatturato", ultimo).toInt(), 1);
    EXPECT_EQ(testata("Chiuso").toInt(), 1);
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 0);
    // The trigger has to go first, or the real delete below would fail as well.
    conn().exec("drop trigger blocca");

    EliminaDocumento(conn(), fatturaVendita(), fattUltimo);
    // A null would also read as 0 here, so the check accepts a cleared link in either form.
    EXPECT_EQ(colonna("Fattura_ID", ultimo).toLongLong(), 0);
    EXPECT_EQ(colonna("Fatturato", ultimo).toInt(), 0);
    EXPECT_EQ(colonna("Chiuso", ultimo).toInt(), 0);
    EXPECT_EQ(testata("Chiuso").toInt(), 0);
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 61);  // 50 + 22 % VAT
    // The other invoice's deadline stays billed; the freed one is offered to the next invoice.
    EXPECT_EQ(colonna("Fattura_ID", primo).toLongLong(), fattPrimo);
    EXPECT_EQ(colonna("Chiuso", primo).toInt(), 1);
    EXPECT_EQ(aperteDelCliente(), QList<qint64>{ultimo});

    const qint64 nuova = fattura(3, QDate(2024, 6, 1));
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), nuova, ultimo), EsitoScadenzaContratto::Importata);
    EXPECT_EQ(testata("Chiuso").toInt(), 1);
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 0);
}

// A contract of three deadlines of 61,00, the first billed by one invoice, the other two by a
// second: deleting the second invoice's row of the last deadline gives that deadline back (owed and
// offered again, the contract open), with the row's delete or not at all; deleting the invoice
// then gives back the other.
TEST_F(Contratti, ADeletedRowFreesItsDeadlineAndReopensTheContract)
{
    const TipoDocumento& k = contrattoVendita();
    qint64 scadenze[3];
    // The loop variable is a reference, so each new key is stored in the array itself.
    for (qint64& idx : scadenze) idx = AggiungiRigaPerCodice(conn(), k, 3, "A2");
    ASSERT_DOUBLE_EQ(testata("TotaleContratto").toDouble(), 183);
    const qint64 prima = fattura(1, QDate(2024, 4, 1)), seconda = fattura(2, QDate(2024, 5, 1));
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), prima, scadenze[0]), EsitoScadenzaContratto::Importata);
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), seconda, scadenze[1]), EsitoScadenzaContratto::Importata);
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), seconda, scadenze[2]), EsitoScadenzaContratto::Importata);
    ASSERT_EQ(testata("Chiuso").toInt(), 1);
    const qint64 riga = valore("select IDX from fattdett where ContrattoRiga_ID = ?", {scadenze[2]}).toLongLong();

    // Here the delete of the invoice row is blocked instead of that of the header, to check that
    // the deadline is not freed while its row remains.
    conn().exec("create temp trigger blocca before delete on fattdett begin select raise(abort, 'bloccato'); end");
    EXPECT_THROW(EliminaRigaDocumento(conn(), fatturaVendita(), riga), bv::DbError);
    EXPECT_EQ(colonna("Fattura_ID", scadenze[2]).toLongLong(), seconda);
    EXPECT_EQ(colonna("Chiuso", scadenze[2]).toInt(), 1);
    EXPECT_EQ(testata("Chiuso").toInt(), 1);
    conn().exec("drop trigger blocca");

    ASSERT_TRUE(EliminaRigaDocumento(conn(), fatturaVendita(), riga));
    EXPECT_EQ(colonna("Fattura_ID", scadenze[2]).toLongLong(), 0);
    EXPECT_EQ(colonna("Fatturato", scadenze[2]).toInt(), 0);
    EXPECT_EQ(colonna("Chiuso", scadenze[2]).toInt(), 0);
    EXPECT_EQ(testata("Chiuso").toInt(), 0);
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 61);
    EXPECT_EQ(aperteDelCliente(), QList<qint64>{scadenze[2]});
    EXPECT_EQ(colonna("Fattura_ID", scadenze[1]).toLongLong(), seconda);
    // The second invoice keeps one row, so its own total must have been recalculated: 50.00
    // taxable instead of 100.00.
    EXPECT_DOUBLE_EQ(valore("select TotImponibile from fattura where ID = ?", {seconda}).toDouble(), 50);

    EliminaDocumento(conn(), fatturaVendita(), seconda);
    // Deleting the invoice frees the one deadline it still billed. With the one freed earlier that
    // makes 2 × 61 = 122, while the deadline on the first invoice stays billed.
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 122);
    EXPECT_EQ(aperteDelCliente(), (QList<qint64>{scadenze[1], scadenze[2]}));
    EXPECT_EQ(colonna("Fattura_ID", scadenze[0]).toLongLong(), prima);
}

// Two workstations bill one contract of 3 × 61,00: A imports deadline 2 into invoice 1 while B's
// picker still lists 1 and 3; A imports 3 as well, then B picks 3 for invoice 2: refused, naming
// invoice 1, nothing written. Two processes picking deadline 1 at once bill it once.
TEST_F(Contratti, ADeadlineIsBilledOnceWhateverTheWorkstations)
{
    const TipoDocumento& k = contrattoVendita();
    qint64 scadenze[3];
    for (qint64& idx : scadenze) idx = AggiungiRigaPerCodice(conn(), k, 3, "A2");
    const qint64 a = fattura(1, QDate(2024, 4, 1)), b = fattura(2, QDate(2024, 4, 2));
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), a, scadenze[1]), EsitoScadenzaContratto::Importata);
    // A snapshot taken before the next import, which makes its second entry out of date, like a
    // list left open on another screen.
    const QList<qint64> pickerDiB = aperteDelCliente();
    EXPECT_EQ(pickerDiB, (QList<qint64>{scadenze[0], scadenze[2]}));
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), a, scadenze[2]), EsitoScadenzaContratto::Importata);

    // The import decides on the deadline's state now and not on the list it was picked from. The
    // refusal is a return value and not an exception, and the checks below show that invoice 2
    // received no row and no total.
    EXPECT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), b, pickerDiB[1]), EsitoScadenzaContratto::GiaFatturata);
    EXPECT_EQ(TestoScadenzaGiaImportata(conn(), scadenze[2]),
              QStringLiteral("La scadenza scelta è già stata importata da un'altra postazione nella fattura n° 1 del"
                             " 01/04/2024: non è stata importata di nuovo."));
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = ?", {b}), 0);
    EXPECT_EQ(colonna("Fattura_ID", scadenze[2]).toLongLong(), a);
    // The total may still be null on an invoice that never had a row, so null is read as 0.
    EXPECT_DOUBLE_EQ(valore("select ifnull(TotFattura, 0) from fattura where ID = ?", {b}).toDouble(), 0);
    EXPECT_DOUBLE_EQ(valore("select TotFattura from fattura where ID = ?", {a}).toDouble(), 122);
    // Its own invoice takes it again (a fresh copy of its row).
    EXPECT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), a, scadenze[2]), EsitoScadenzaContratto::Importata);
    // The count stays at 2: importing a deadline again into its own invoice replaces the row and
    // does not add another.
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = ?", {a}), 2);

    // Arguments for the helper program: the kind of import, the invoice and the deadline. Both
    // processes get the same deadline and differ only in the invoice.
    const auto argomenti = [&](qint64 f) { return QStringList{QStringLiteral("scadenza"), QString::number(f), QString::number(scadenze[0])}; };
    // One process must report success with 0 and the other the refusal with 3. Either may win the
    // race, so the checks below do not name an invoice and only require that the row and the
    // deadline point to the same one.
    EXPECT_EQ(dueProcessi(BV_IMPORTA_VENDITA_HELPER, argomenti(a), argomenti(b)), (QList<int>{0, 3}));
    EXPECT_EQ(conta("select count(*) from fattdett where ContrattoRiga_ID = ?", {scadenze[0]}), 1);
    EXPECT_EQ(valore("select NumFatt from fattdett where ContrattoRiga_ID = ?", {scadenze[0]}), colonna("Fattura_ID", scadenze[0]));
    // Deadlines 2 and 3 were already on invoice 1, so whichever process wins, nothing is left to
    // bill.
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 0);
}

// A deadline two invoices bill (as an archive written before the refusal may hold): deleting one
// invoice's row, or that whole invoice, leaves it billed by the other; the last row's delete frees it.
// A deadline an invoice bills is not deleted from its contract, as the contract itself is not.
TEST_F(Contratti, ADeadlineStillBilledStaysBilledAndIsNotDeletedFromTheContract)
{
    const TipoDocumento& k = contrattoVendita();
    const qint64 idx = AggiungiRigaPerCodice(conn(), k, 3, "A2");
    const qint64 a = fattura(1, QDate(2024, 4, 1)), b = fattura(2, QDate(2024, 4, 2)), c = fattura(3, QDate(2024, 4, 3));
    for (qint64 f : {a, b, c}) {
        // Wiping the billed mark before each import gets past the refusal, which leaves three
        // invoice rows pointing to one deadline. Its Fattura_ID holds the invoice of the last
        // import, the third.
        conn().exec("update ContrattiRighe set Fatturato = 0, Fattura_ID = 0 where IDX = ?", {idx});
        ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), f, idx), EsitoScadenzaContratto::Importata);
    }
    // The deadline's key alone would match several rows here, so the invoice is needed as well.
    const auto rigaDi = [&](qint64 f) {
        return valore("select IDX from fattdett where NumFatt = ? and ContrattoRiga_ID = ?", {f, idx}).toLongLong();
    };
    ASSERT_EQ(colonna("Fattura_ID", idx).toLongLong(), c);

    ASSERT_TRUE(EliminaRigaDocumento(conn(), fatturaVendita(), rigaDi(c)));
    // Losing the invoice it points to does not free the deadline while other rows still bill it.
    // The link moves to a remaining invoice, first to `a` and, once that is deleted, to `b`.
    EXPECT_EQ(colonna("Fattura_ID", idx).toLongLong(), a);
    EXPECT_EQ(colonna("Fatturato", idx).toInt(), 1);
    EXPECT_EQ(colonna("Chiuso", idx).toInt(), 1);
    EXPECT_TRUE(aperteDelCliente().isEmpty());

    // Caught by hand because the message is checked too. Without an exception the test is marked
    // as failed on the line after the call.
    try {
        EliminaRigaDocumento(conn(), k, idx);
        ADD_FAILURE() << "deleted";
    } catch (const DocumentoFatturato& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impossibile eliminare la scadenza: è stata fatturata con la fattura n° 1 del"
                                              " 01/04/2024.\nEliminare prima la fattura o toglierne la scadenza."));
    }
    EXPECT_EQ(conta("select count(*) from ContrattiRighe where IDX = ?", {idx}), 1);
    // One piece left the stock when the deadline was added. The three imports took no more, and
    // the refused delete gave nothing back.
    EXPECT_DOUBLE_EQ(giacenza(2), 9);

    EliminaDocumento(conn(), fatturaVendita(), a);
    EXPECT_EQ(colonna("Fattura_ID", idx).toLongLong(), b);
    EXPECT_EQ(colonna("Chiuso", idx).toInt(), 1);
    ASSERT_TRUE(EliminaRigaDocumento(conn(), fatturaVendita(), rigaDi(b)));
    EXPECT_EQ(colonna("Fattura_ID", idx).toLongLong(), 0);
    EXPECT_EQ(colonna("Fatturato", idx).toInt(), 0);
    EXPECT_EQ(aperteDelCliente(), QList<qint64>{idx});
    EXPECT_DOUBLE_EQ(testata("TotaleResiduo").toDouble(), 61);
    // Owed again, it is the contract's to delete.
    EXPECT_TRUE(EliminaRigaDocumento(conn(), k, idx));
    // Now the delete goes through and returns the piece, 9 + 1 = 10.
    EXPECT_DOUBLE_EQ(giacenza(2), 10);
}

TEST_F(Contratti, TheScheduleListsAndTheAgentFilterFindsThatAgentsDeadlines)
{
    // Rows are inserted directly with keys 1 to 5, so the expected lists can be read against them.
    // Contract 3 has an open and a closed row, contract 4 of another customer one open row, and
    // contract 5, marked as history, again one of each.
    conn().execScript(
        "insert into ContrattiTestata (Id, Numero, Data, Cliente_ID, Cliente, Agente, Storico) values"
        " (4, 2, '2024-03-02 00:00:00', 2, 'Bianchi', 'Verdi', 0), (5, 3, '2020-01-01 00:00:00', 1, 'Rossi', 'Rossi Agenzia', 1);"
        "update ContrattiTestata set Cliente = 'Rossi', Agente = 'Rossi Agenzia' where Id = 3;"
        "insert into ContrattiRighe (IDX, Testata_ID, Chiuso) values (1, 3, 0), (2, 3, 1), (3, 4, 0), (4, 5, 0), (5, 5, 1);");
    const auto chiavi = [&](ElencoScadenze e, const FiltroScadenze& f = {}, const QVariantList& p = {}) {
        const CondizioneFiltro c = CondizioneScadenzeContratti(f);
        // The list is wrapped as a subquery so that the filter can refer to its output columns by
        // name, wherever they come from inside it.
        QString sql = QStringLiteral("select IDX from (%1)").arg(SqlScadenzeContratti(e));
        if (!c.condizione.isEmpty()) sql += QStringLiteral(" where ") + c.condizione;
        // Parameters bind in the order of their marks: those of the inner list come first in the
        // text, so `p` must precede the filter's own.
        QSqlQuery q = conn().select(sql + QStringLiteral(" order by IDX"), p + c.parametri);
        QList<int> k;
        while (q.next()) k << q.value(0).toInt();
        return k;
    };
    // An open deadline is listed even when its contract is in history, as row 4 shows. Only the
    // closed list leaves such contracts out.
    EXPECT_EQ(chiavi(ElencoScadenze::Aperte), (QList<int>{1, 3, 4}));
    EXPECT_EQ(chiavi(ElencoScadenze::Chiuse), (QList<int>{2}));  // not those of a contract in history
    EXPECT_EQ(chiavi(ElencoScadenze::ApertePerCliente, {}, {1}), (QList<int>{1, 4}));
    FiltroScadenze agente;
    agente.agente = "ross";
    // The typed prefix is in lower case and still finds Rossi Agenzia, because LIKE in SQLite
    // ignores case for ASCII letters by default.
    EXPECT_EQ(chiavi(ElencoScadenze::Aperte, agente), (QList<int>{1, 4}));
    agente.agente = "Verdi";
    EXPECT_EQ(chiavi(ElencoScadenze::Aperte, agente), (QList<int>{3}));
}

}  // namespace
