// Goods receipt on the large archive (500k purchase rows of its own beside the dataset's): one row by
// barcode into a 1,000-row purchase invoice, with its stock move and the totals, as a scan on the
// invoice's rows tab does it.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "documents/Eliminazione.h"
#include "documents/RigheDocumento.h"

#include <QApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kFatture = 500;
constexpr int kRighePerFattura = 1000;

bv::Connection* g_c = nullptr;
qint64 g_fattura = 0;

// Added once to the shared archive, which keeps them: purchase invoices of this program's own (their
// number "prova-N"), whose rows a supplier could send; the dataset's rows are random figures whose
// totals no document holds.
const char* const kDiQuesto = "select ID from fattura where Carico = 1 and NumeroCarico like 'prova-%'";

void riempiAcquisti()
{
    bv::Connection& c = *g_c;
    if (c.scalar(QStringLiteral("select count(*) from Movimenti where Fattura_ID in (%1)").arg(QLatin1StringView(kDiQuesto))).toInt() ==
        kFatture * kRighePerFattura)
        return;
    bv::Connection::Transaction tx(c);
    c.exec(QStringLiteral("delete from Movimenti where Fattura_ID in (%1)").arg(QLatin1StringView(kDiQuesto)));
    c.exec(QStringLiteral("delete from fattura where ID in (%1)").arg(QLatin1StringView(kDiQuesto)));
    const QDate inizio(QDate::currentDate().year(), 1, 1);
    QSqlQuery t(c.db());
    t.prepare(QStringLiteral("insert into fattura (Carico, FattNota, Num, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
                             " Storico) values (1, 0, ?, ?, ?, ?, 1, 0)"));
    QSqlQuery r(c.db());
    r.prepare(QStringLiteral("insert into Movimenti (Fattura_ID, NumeroRiga, Data, TipoRiga, Articolo_ID, Codice, Descrizione,"
                             " Um, ValoreUnitario, Sconto, Sconto2, TotaleImponibile, PrezzoCompleto, AliquotaIva)"
                             " values (?, ?, ?, 'N', ?, ?, 'Articolo di prova', 1, 10, 10, 0, 9, 10.98, 22)"));
    for (int i = 1; i <= kFatture; ++i) {
        const QString data = bv::dateText(inizio.addDays(i % 300));
        for (const QVariant& v : {QVariant(i), QVariant(QStringLiteral("prova-%1").arg(i)), QVariant(data), QVariant(data)})
            t.addBindValue(v);
        if (!t.exec()) throw bv::DbError(t.lastError().text());
        const qint64 id = t.lastInsertId().toLongLong();
        for (int n = 1; n <= kRighePerFattura; ++n) {
            const int articolo = 1 + (i * 7 + n) % bench::kArticles;
            for (const QVariant& v : {QVariant(id), QVariant(n), QVariant(data), QVariant(articolo),
                                      QVariant(QStringLiteral("A%1").arg(articolo))})
                r.addBindValue(v);
            if (!r.exec()) throw bv::DbError(r.lastError().text());
        }
    }
    tx.commit();
}

void BM_PurchaseRowAdd(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        int articolo = 1 + (n++ * 7919) % bench::kArticles;
        if (articolo % 20 == 0) ++articolo;  // every twentieth article of the archive is withdrawn
        const QString barre = QStringLiteral("80%1").arg(articolo, 11, 10, QChar(u'0'));
        const qint64 id = AggiungiRigaPerBarre(*g_c, fatturaAcquisto(), g_fattura, barre);
        if (!id) state.SkipWithError("barcode not found");
        state.PauseTiming();
        EliminaRigaDocumento(*g_c, fatturaAcquisto(), id);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_PurchaseRowAdd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_c = &avvio.db->Connessione;
    riempiAcquisti();
    // The invoice scanned into is one of the 500, with its 1,000 rows.
    g_fattura = g_c->scalar(QStringLiteral("select max(ID) from (%1)").arg(QLatin1StringView(kDiQuesto))).toLongLong();
    auto t = bench::runAll(avvio.args);
    bench::print("purchase_row_add_ms", t["BM_PurchaseRowAdd"]);
    return 0;
}
