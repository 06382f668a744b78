// The invoice list of 3,000 invoices written to PDF by the report runner, started as the program
// starts it: a program folder of its own (the runner, its layouts, percorso.txt) on an archive
// with a year of invoices.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/Archive.h"
#include "platform/ComputerName.h"
#include "platform/Connection.h"
#include "reports/PrintDispatcher.h"
#include "reports/ReportKinds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <cstdio>
#include <random>

namespace {

constexpr int kFatture = 3000;
constexpr int kClienti = 400;
// The invoice list among the report kinds.
constexpr int kElencoFatture = 30;

QString g_cartella;
int g_pagine = 0;

const char* const kCognomi[] = {"Rossi", "Bianchi", "Esposito", "Ferrari", "Romano", "Colombo", "Ricci", "Marino",
                                "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano"};
const char* const kAttivita[] = {"Ferramenta", "Edilizia", "Impianti elettrici", "Idraulica", "Serramenti",
                                 "Giardinaggio", "Autofficina", "Falegnameria"};
const char* const kNote[] = {"Consegna al magazzino di via Roma", "Pagamento concordato con l'amministrazione",
                             "Rif. ordine telefonico", "Merce ritirata dal cliente"};

// A year of sales invoices with their customers, payment terms and banks, as an office keeps them.
void riempi(bv::Connection& c)
{
    std::mt19937 rng(3);
    bv::Connection::Transaction tx(c);
    c.exec(QStringLiteral("delete from ditta"));
    c.exec(QStringLiteral("insert into ditta (RagSoc, Via, Numero, Cap, Comune, Provincia, PIva) values "
                          "('Ferramenta Brenvolt Srl', 'Via Garibaldi', '12', '20121', 'Milano', 'MI', '01234567890')"));
    for (const char* cat : {"Privati", "Imprese", "Pubblica amministrazione"})
        c.exec(QStringLiteral("insert into ClientiCategoria (Descrizione) values (?)"), {QString::fromLatin1(cat)});
    const qint64 pagamenti = c.scalar(QStringLiteral("select count(*) from ModPagamento")).toLongLong();
    for (const char* p : {"Rimessa diretta", "Bonifico bancario 30 gg d.f.", "Ri.Ba. 60 gg f.m."})
        c.exec(QStringLiteral("insert into ModPagamento (Descrizione) values (?)"), {QString::fromLatin1(p)});
    c.exec(QStringLiteral("insert into Bank (Banca, Iban) values ('Banca Popolare di Milano', "
                          "'IT60X0542811101000000123456'), ('Credito Emiliano', 'IT02L1234512345123456789012')"));
    QSqlQuery cliente(c.db());
    cliente.prepare(QStringLiteral("insert into Clienti (NominativoDocumenti, NominativoVisualizzato, Categoria_ID, "
                                   "Annullato) values (?, ?, ?, 0)"));
    std::vector<QString> nomi;
    for (int i = 0; i < kClienti; ++i) {
        const QString nome = i % 3 == 0 ? QStringLiteral("%1 %2 di %3 & C. Snc")
                                              .arg(QString::fromLatin1(kAttivita[i % 8]), QString::number(i),
                                                   QString::fromLatin1(kCognomi[rng() % 16]))
                                        : QStringLiteral("%1 %2").arg(QString::fromLatin1(kCognomi[rng() % 16]).toUpper(),
                                                                     QStringLiteral("MARIO"));
        nomi.push_back(nome);
        cliente.addBindValue(nome);
        cliente.addBindValue(nome);
        cliente.addBindValue(int(1 + i % 3));
        cliente.exec();
    }
    QSqlQuery fattura(c.db());
    fattura.prepare(QStringLiteral(
        "insert into fattura (Carico, FattNota, Num, SerieFatturazione, Data, Cliente_ID, Cliente, ModPagamento_Id, "
        "Banca_ID, TotImponibile, TotImposta, TotFattura, Note, ImportoMarcaBollo, Storico) "
        "values (0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    for (int n = 0; n < kFatture; ++n) {
        const int k = int(rng() % kClienti);
        const double imponibile = double(1000 + rng() % 500000) / 100;
        fattura.addBindValue(n + 1);
        fattura.addBindValue(n % 10 == 9 ? QStringLiteral("B") : QString());
        fattura.addBindValue(QStringLiteral("2026-%1-%2 00:00:00").arg(1 + n * 12 / kFatture, 2, 10, QChar('0'))
                                 .arg(1 + n % 28, 2, 10, QChar('0')));
        fattura.addBindValue(k + 1);
        fattura.addBindValue(nomi[size_t(k)]);
        fattura.addBindValue(pagamenti + 1 + rng() % 3);
        fattura.addBindValue(int(1 + rng() % 2));
        fattura.addBindValue(imponibile);
        fattura.addBindValue(imponibile * 0.22);
        fattura.addBindValue(imponibile * 1.22);
        fattura.addBindValue(n % 7 == 0 ? QVariant(QString::fromLatin1(kNote[rng() % 4])) : QVariant());
        fattura.addBindValue(imponibile > 77.47 && n % 5 == 0 ? QVariant(2.0) : QVariant());
        if (!fattura.exec()) throw bv::DbError(QStringLiteral("bench: invoice"));
    }
    tx.commit();
}

// A program folder as an installation lays it: the runner, its layouts and percorso.txt naming
// a fresh archive; this computer's request for the invoice list stored in it.
QString preparaCartella(const QString& dir)
{
    const QString cartella = QDir(dir).absoluteFilePath(QStringLiteral("report-list"));
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella + QStringLiteral("/report"));
    const QString vorlen = QDir(cartella).filePath(QStringLiteral("Vorlen"));
    if (!QFile::copy(QStringLiteral(BRENVOLT_VORLEN), vorlen)) throw bv::FileError(QStringLiteral("bench: Vorlen"));
    QFile::setPermissions(vorlen, QFile::permissions(vorlen) | QFile::ExeOwner);
    const QDir modelli(QStringLiteral(BRENVOLT_VORLEN_REPORT));
    for (const QString& f : modelli.entryList({QStringLiteral("*.tpl")}, QDir::Files))
        QFile::copy(modelli.filePath(f), QDir(cartella).filePath(QStringLiteral("report/") + f));

    const QString archivio = QDir(cartella).filePath(QStringLiteral("archivio.mdb"));
    bv::Connection c;
    c.open(archivio, bv::Connection::OpenMode::Create);
    archive::createNew(c);
    riempi(c);
    QFile percorso(QDir(cartella).filePath(QStringLiteral("percorso.txt")));
    percorso.open(QIODevice::WriteOnly);
    percorso.write(archivio.toUtf8());
    percorso.close();

    ContestoStampa contesto;
    contesto.nomeComputer = bv::computerName();
    contesto.opzioni = leggiOpzioniStampa(c);
    contesto.oggi = QDate::currentDate();
    RigaRichiestaStampa riga;
    riga.codice = kElencoFatture;
    riga.report = costruisciReport(kElencoFatture, contesto);
    riga.cartellaProgramma = cartella + QLatin1Char('/');
    riga.nomeComputer = contesto.nomeComputer;
    scriviRichiestaStampa(c, riga);
    return cartella;
}

// The pages of the PDF, as its viewer counts them.
int pagine(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:"))) return l.mid(6).trimmed().toInt();
    return 0;
}

void BM_ReportList3000(benchmark::State& state)
{
    const QString pdf = QDir(g_cartella).filePath(QStringLiteral("stampe/FattureLista.pdf"));
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRENVOLT_NO_VIEWER"), QStringLiteral("1"));
        // The PDF path whatever printers this machine has: a print server that is not there
        // offers none, and the runner writes the PDF and says so with its exit code.
        env.insert(QStringLiteral("CUPS_SERVER"), QDir(g_cartella).filePath(QStringLiteral("nessun-cups.sock")));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(g_cartella);
        QFile::remove(pdf);
        p.start(QDir(g_cartella).filePath(QStringLiteral("Vorlen")), {});
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != kStampaSenzaStampante
            || !QFile::exists(pdf)) {
            static std::string errore;
            errore = QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
            state.SkipWithError(errore.c_str());
            return;
        }
    }
    g_pagine = pagine(pdf);
}

BENCHMARK(BM_ReportList3000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto [dir, rest] = bench::arguments(argc, argv);
    g_cartella = preparaCartella(dir);
    auto t = bench::runAll(rest);
    bench::print("report_list_3000_ms", t["BM_ReportList3000"]);
    bench::print("report_list_3000_pages", g_pagine);
    return 0;
}
