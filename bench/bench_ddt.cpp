// Transport documents on the large archive (100k documents of this year, 1M rows): the list's
// query opened under its grid, and a row scanned into a document open in its form.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "documents/RigheDocumento.h"
#include "sales/TfrmDDT.h"
#include "platform/Dataset.h"
#include "sales/TfrmGrigliaDocumenti.h"

#include <QApplication>
#include <QLineEdit>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kDdt = 100000;
constexpr int kRigheDdt = 1000000;

Tform_DB* g_db = nullptr;

bv::Connection& conn() { return g_db->Connessione; }

// Added once to the shared archive, which keeps them: no other benchmark reads these tables.
void riempiDdt()
{
    if (conn().scalar(QStringLiteral("select count(*) from Ddt")).toInt() == kDdt &&
        conn().scalar(QStringLiteral("select count(*) from DDTRighe")).toInt() == kRigheDdt)
        return;
    bv::Connection::Transaction tx(conn());
    conn().exec(QStringLiteral("delete from DDTRighe"));
    conn().exec(QStringLiteral("delete from Ddt"));
    const QDate inizio(QDate::currentDate().year(), 1, 1);
    QSqlQuery t(conn().db());
    t.prepare(QStringLiteral("insert into Ddt (Id, Numero, Data, Cliente_ID, Cliente, Natura, Quantita, Storico)"
                             " values (?, ?, ?, ?, ?, 'Merce varia', '10 PZ', 0)"));
    QSqlQuery r(conn().db());
    r.prepare(QStringLiteral("insert into DDTRighe (DDT_ID, NumeroRiga, Data, TipoRiga, Articolo_ID, Codice, Descrizione, Um,"
                             " ValoreUnitario, Sconto, TotaleImponibile, ValoreTotale, AliquotaIva) values"
                             " (?, ?, ?, 'N', ?, ?, 'Articolo di prova', 1, 10, 0, 10, 12.2, 22)"));
    const int righePerDdt = kRigheDdt / kDdt;
    for (int i = 1; i <= kDdt; ++i) {
        const QString data = bv::dateText(inizio.addDays(i % 300));
        t.addBindValue(i);
        t.addBindValue(i);
        t.addBindValue(data);
        t.addBindValue(1 + i % bench::kCustomers);
        t.addBindValue(QStringLiteral("Cliente %1").arg(1 + i % bench::kCustomers));
        if (!t.exec()) throw bv::DbError(t.lastError().text());
        for (int n = 1; n <= righePerDdt; ++n) {
            const int articolo = 1 + (i * 7 + n) % bench::kArticles;
            r.addBindValue(i);
            r.addBindValue(n);
            r.addBindValue(data);
            r.addBindValue(articolo);
            r.addBindValue(QStringLiteral("A%1").arg(articolo));
            if (!r.exec()) throw bv::DbError(r.lastError().text());
        }
    }
    tx.commit();
}

void BM_DdtListOpen(benchmark::State& state)
{
    TfrmGrigliaDDT& lista = istanza(frmGrigliaDDT);
    bv::Dataset* t = g_db->Table13;
    for (auto _ : state) {
        t->close();
        lista.BitBtn3Click();
        t->open();
        t->first();
        benchmark::DoNotOptimize(t->recordCount());
    }
    if (t->recordCount() != kDdt) state.SkipWithError("the list does not show every transport document");
}

BENCHMARK(BM_DdtListOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A barcode typed into the rows page of a document in the middle of the list: the row with its
// stock move and the document's totals, then the rows and the header shown again.
void BM_DdtRowAdd(benchmark::State& state)
{
    TfrmGrigliaDDT& lista = istanza(frmGrigliaDDT);
    bv::Dataset* t = g_db->Table13;
    if (!t->isActive()) lista.BitBtn3Click();
    t->open();
    if (!t->locate(QStringLiteral("Id"), kDdt / 2)) state.SkipWithError("document not in the list");
    lista.btnRequeryClick();
    TfrmDDT& form = istanza(frmDDT);
    bv::Dataset* righe = g_db->TableDDTRighe;
    int n = 0;
    for (auto _ : state) {
        int articolo = 1 + (n++ * 7919) % bench::kArticles;
        if (articolo % 20 == 0) ++articolo;  // every twentieth article of the archive is withdrawn
        form.Edit1->setText(QStringLiteral("80%1").arg(articolo, 11, 10, QChar(u'0')));
        form.Edit1KeyPress();
        state.PauseTiming();
        if (righe->recordCount() != kRigheDdt / kDdt + 1) state.SkipWithError("the row was not added");
        EliminaRigaDocumento(conn(), ddtVendita(), righe->fieldByName(QStringLiteral("Id")).asLargeInt());
        righe->requery();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_DdtRowAdd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_db = avvio.db.get();
    form_DB = g_db;  // the list reaches the data module through its global pointer
    riempiDdt();
    for (bv::Dataset* q : {g_db->Table13, g_db->Table7, g_db->TableOpzioni, g_db->Table12, g_db->TableSerieFatturazione,
                           g_db->Table1, g_db->TableIva, g_db->TablePersonale, g_db->TableVettore})
        q->open();

    auto t = bench::runAll(avvio.args);
    bench::print("ddt_list_open_ms", t["BM_DdtListOpen"]);
    bench::print("ddt_row_add_ms", t["BM_DdtRowAdd"]);
    distruggiIstanze();
    return 0;
}
