// The report runner: reads this computer's print request (TempStampa), runs its queries on the
// archive and writes the report as a PDF in the program folder's "stampe" folder, which it then
// opens; an export writes the requested file instead. Takes no arguments.
#include "Documento.h"
#include "Grafico.h"
#include "Richiesta.h"

#include "platform/ComputerName.h"
#include "platform/Connection.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {

using namespace vorlen;

// "ScadenziarioFornitori" -> "Scadenziario Fornitori"; the landscape mark is not part of the title.
QString titolo(QString base)
{
    base.replace(QRegularExpression(QStringLiteral("Lan(\\d*)$")), QStringLiteral("\\1"));
    base.replace(QLatin1Char('_'), QLatin1Char(' '));
    base.replace(QRegularExpression(QStringLiteral("(?<=[a-z])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])")), QStringLiteral(" "));
    return base;
}

bool foglioDiCalcolo(const QString& estensione)
{
    static const QStringList fogli{QStringLiteral("csv"), QStringLiteral("xls"), QStringLiteral("xlsx"),
                                   QStringLiteral("ods"), QStringLiteral("txt")};
    return fogli.contains(estensione.toLower());
}

int eseguiRichiesta()
{
    const QString cartella = QCoreApplication::applicationDirPath();
    bv::Connection c;
    c.open(percorsoArchivio(cartella));
    const Richiesta rq = leggiRichiesta(c, bv::computerName());

    // The portrait file unless the kind names only the landscape one.
    const QString fileReport = rq.nomeReport.isEmpty() ? rq.nomeReportLandscape : rq.nomeReport;
    if (fileReport.isEmpty() || rq.query.trimmed().isEmpty())
        throw Errore{QStringLiteral("La richiesta di stampa non indica alcun report."), 5};
    const QString base = QFileInfo(QString(fileReport).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();

    Report r;
    r.titolo = titolo(base);
    if (rq.presenzaTestata) r.ditta = ragioneSociale(c);
    r.parametro = rq.parametro;
    r.orizzontale = rq.nomeReport.isEmpty();
    r.dati = esegui(c, rq.query);
    QStringList eseguite{rq.query};
    for (const QString& sql : rq.sottoreport) {
        if (eseguite.contains(sql)) continue;  // the VAT registers pass their query again
        eseguite << sql;
        r.sottoreport.push_back(esegui(c, sql));
    }
    if (base.startsWith(QLatin1String("Grafico"), Qt::CaseInsensitive)) {
        r.riepilogoGrafico = riepilogoPerArticolo(r.dati);
        r.grafico = disegnaGrafico(r.riepilogoGrafico, r.titolo);
    }

    if (rq.esportazione) {
        QString estensione = estensioneEsportazione(c, rq.tipoEsportazione);
        if (estensione.isEmpty()) estensione = QFileInfo(rq.fileEsportazione).suffix();
        if (foglioDiCalcolo(estensione)) scriviCsv(r, rq.fileEsportazione);
        else scriviPdf(r, rq.fileEsportazione);
        return 0;
    }

    const QDir stampe(QDir(cartella).filePath(QStringLiteral("stampe")));
    if (!stampe.exists() && !QDir().mkpath(stampe.path()))
        throw Errore{QStringLiteral("Impossibile creare la cartella %1.").arg(stampe.path()), 6};
    const QString uscita = stampe.filePath(base + QStringLiteral(".pdf"));
    scriviPdf(r, uscita);
    if (qEnvironmentVariableIsEmpty("BRENVOLT_NO_VIEWER"))
        QProcess::startDetached(QStringLiteral("xdg-open"), {uscita});
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The runner draws into files only: it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    try {
        return eseguiRichiesta();
    } catch (const Errore& e) {
        std::fprintf(stderr, "Vorlen: %s\n", qPrintable(e.testo));
        return e.codice;
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "Vorlen: %s\n", qPrintable(e.message()));
        return 2;
    }
}
