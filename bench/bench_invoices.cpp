// Sales invoices on the large archive: "Aggiungi" (number, defaults, instalments), the totals of a
// 1,000-row invoice, and the invoice list's query opened under its grid.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "documents/Eliminazione.h"
#include "documents/Numerazione.h"
#include "documents/Scadenze.h"
#include "documents/Totali.h"
#include "platform/Dataset.h"
#include "sales/TfrmGrigliaFatture.h"

#include <QApplication>

namespace {

// Times three operations through the data module's own connection and datasets. main first opens
// the datasets, adds payment terms of three instalments and makes them the default, then builds
// the large invoice that the totals benchmark works on. These additions are undone by explicit
// statements after the runs, so anything new added to the setup needs its own undo at the end.
Tform_DB* g_db = nullptr;
int g_termini = 0;
qint64 g_grande = 0;

bv::Connection& conn() { return g_db->Connessione; }

// Each iteration creates an invoice, refreshes Table3 and moves to the new row, all on the clock.
void BM_InvoiceNew(benchmark::State& state)
{
    bv::Dataset* t = g_db->Table3;
    for (auto _ : state) {
        // As "Aggiungi" does it: the default terms are the bench's, the schedule comes with the number.
        EsitoScadenze esito = EsitoScadenze::SenzaModalita;
        const qint64 id = CreaDocumento(conn(), fatturaVendita(), {}, &esito);
        // The starting value is another one, so this also catches a creation that never reports a
        // schedule.
        if (esito != EsitoScadenze::Fatte) state.SkipWithError("no schedule built");
        t->requery();
        t->locate(QStringLiteral("ID"), id);
        // The deletion is off the clock. It keeps the invoices from piling up, so each iteration
        // creates its document in an archive of the same size.
        state.PauseTiming();
        EliminaDocumento(conn(), fatturaVendita(), id);
        state.ResumeTiming();
    }
}

void BM_InvoiceTotals(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(AggiornaTotaliDocumento(conn(), fatturaVendita(), g_grande));
}

void BM_InvoiceListOpen(benchmark::State& state)
{
    // Obtained before the loop, so getting the form is not timed.
    TfrmGrigliaFatture& lista = istanza(frmGrigliaFatture);
    bv::Dataset* t = g_db->Table3;
    for (auto _ : state) {
        t->close();
        lista.BitBtn3Click();
        t->open();
        t->first();
        benchmark::DoNotOptimize(t->recordCount());
    }
}

BENCHMARK(BM_InvoiceNew)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InvoiceTotals)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InvoiceListOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    // Only borrowed: avvio owns the data module and must outlive every use of this pointer.
    g_db = avvio.db.get();
    form_DB = g_db;  // the list form reaches the data module through its global pointer
    for (bv::Dataset* q : {g_db->Table3, g_db->Table7, g_db->Table5, g_db->TableModPaga, g_db->Table9, g_db->TableOpzioni,
                           g_db->Table12, g_db->TableSerieFatturazione})
        q->open();
    conn().exec(QStringLiteral("insert into ModPagamento (Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, GG3Scadenza)"
                               " values ('bench 30/60/90', 3, 30, 60, 90)"));
    g_termini = int(conn().lastInsertId());
    // Read before the update below overwrites it; the end of main puts it back.
    const QVariant terminiPrima = conn().scalar(QStringLiteral("select ModPagamento_Id from opzioni order by Id limit 1"));
    conn().exec(QStringLiteral("update opzioni set ModPagamento_Id = ?"), {g_termini});
    // The 1,000-row invoice.
    g_grande = CreaDocumento(conn(), fatturaVendita(), {});
    conn().exec(QStringLiteral("update fattura set ModPagamento_Id = ? where ID = ?"), {g_termini, g_grande});
    GeneraScadenze(conn(), fatturaVendita(), g_grande, ModoScadenze::Ricostruisci);
    {
        // One transaction for all the rows spares a commit for each insert. The block ends it
        // before the benchmarks start.
        bv::Connection::Transaction tx(conn());
        // Row 9, for example, gets Um 3, price 13.5 and discount 10; rows not divisible by 3 have
        // no discount.
        for (int i = 1; i <= 1000; ++i)
            conn().exec(QStringLiteral("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Um, ValoreUnitario, Sconto, AliquotaIva)"
                                       " values (?, ?, 'A', ?, ?, ?, 22)"),
                        {g_grande, i, 1 + i % 7, 1.5 * i, i % 3 == 0 ? 10 : 0});
        tx.commit();
    }

    auto t = bench::runAll(avvio.args);
    bench::print("invoice_new_ms", t["BM_InvoiceNew"]);
    bench::print("invoice_totals_ms", t["BM_InvoiceTotals"]);
    bench::print("invoice_list_open_ms", t["BM_InvoiceListOpen"]);

    // The archive is shared by every benchmark: it is left as it was.
    EliminaDocumento(conn(), fatturaVendita(), g_grande);
    conn().exec(QStringLiteral("update opzioni set ModPagamento_Id = ?"), {terminiPrima});
    // Last of the three, once neither the invoice nor the options refer to these terms.
    conn().exec(QStringLiteral("delete from ModPagamento where Id = ?"), {g_termini});
    // The forms go while the data module still exists; avvio releases it only when main returns.
    distruggiIstanze();
    return 0;
}
