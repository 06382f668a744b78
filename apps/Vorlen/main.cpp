// The report runner: reads this computer's print request (TempStampa), runs its queries on the
// archive and prints the report on the printer its arguments name (what the print dialog chose),
// else on the default one; with no printer it writes the report as a PDF in the program folder's
// "stampe" folder, opens it and says where it is. An export writes the requested file instead.
// Every failure ends with a non-zero code and its reason on standard error, which the main
// program shows.
#include "Documento.h"

#include "accounting/Corrispettivi.h"
#include "core/EsitiStampa.h"

#include "platform/ComputerName.h"
#include "platform/Connection.h"
#include "platform/controls/Printers.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

#include <malloc.h>

namespace {

using namespace vorlen;

// Written, but nothing can show it: the message names the file.
constexpr int kNessunVisualizzatore = kStampaSenzaVisualizzatore;
// Past this many columns a list is laid out across the page.
constexpr int kColonneRitratto = 9;

bool foglioDiCalcolo(const QString& estensione)
{
    static const QStringList fogli{QStringLiteral("csv"), QStringLiteral("xls"), QStringLiteral("xlsx"),
                                   QStringLiteral("ods"), QStringLiteral("txt")};
    return fogli.contains(estensione.toLower());
}

int colonneVisibili(const Tabella& t)
{
    int n = 0;
    for (const QString& c : t.colonne) n += colonnaTecnica(c) ? 0 : 1;
    return n;
}

QString testoParametro(const DescrizioneReport& d, const QString& parametro)
{
    if (!d.saldoPrimaNota) return parametro.trimmed();
    bool ok = false;
    const double v = QLocale(QLocale::C).toDouble(QString(parametro).trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok ? testoImporto(v) : parametro.trimmed();
}

void riempiCornice(Impaginato& p, const DatiReport& r, const Ditta& ditta, bool testata)
{
    Dizionario& c = *p.valoriCornice;
    c.valore("DITTA", ditta.ragioneSociale);
    // A document says what it is in its own heading; its pages' footer names it whole.
    const bool documento = r.descrizione.famiglia == Famiglia::Documento;
    c.valore("TITOLO", documento ? titoloDocumento(r) : r.descrizione.titolo);
    if (!documento) c.mostra("TITOLO_TESTATA");
    c.valore("DATA", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (testata) {
        Dizionario& recapiti = c.sezione("RECAPITI");
        recapiti.valore("INDIRIZZO", ditta.indirizzo);
        if (!ditta.partitaIva.isEmpty()) recapiti.sezione("PIVA").valore("VALORE", ditta.partitaIva);
        if (!ditta.codiceFiscale.isEmpty()) recapiti.sezione("CF").valore("VALORE", ditta.codiceFiscale);
        if (!ditta.contatti.isEmpty()) recapiti.sezione("CONTATTI").valore("VALORE", ditta.contatti);
        if (!ditta.logo.isNull()) {
            // 16 mm high at most, 50 mm wide at most.
            const QSizeF s = QSizeF(ditta.logo.size()).scaled(QSizeF(50 * 96 / 25.4, 16 * 96 / 25.4), Qt::KeepAspectRatio);
            Dizionario& logo = c.sezione("LOGO");
            logo.valore("LARGHEZZA", QString::number(qRound(s.width())));
            logo.valore("ALTEZZA", QString::number(qRound(s.height())));
            p.immagini[QStringLiteral("img:logo")] = ditta.logo;
        }
    }
    const QString parametro = testoParametro(r.descrizione, r.parametro);
    if (!parametro.isEmpty()) {
        Dizionario& par = c.sezione("PARAMETRO");
        par.valore("ETICHETTA", r.descrizione.etichettaParametro.isEmpty() ? QStringLiteral("Parametro")
                                                                          : r.descrizione.etichettaParametro);
        par.valore("VALORE", parametro);
    }
}

// Opens the PDF with the desktop's viewer; when there is none, says where the file is.
void mostra(const QString& file)
{
    const QString apri = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    QString visualizzatore;
    if (!apri.isEmpty()) {
        QProcess q;
        q.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
        if (q.waitForFinished(5000)) visualizzatore = QString::fromLocal8Bit(q.readAllStandardOutput()).trimmed();
    }
    QProcess p;
    p.setProgram(apri);
    p.setArguments({file});
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (apri.isEmpty() || visualizzatore.isEmpty() || !p.startDetached())
        throw Errore{QStringLiteral("Nessun programma può aprire il PDF: il report è stato scritto in %1").arg(file),
                     kNessunVisualizzatore};
}

// The printer the arguments name, else the default one; false when there is neither, and the
// report then goes to a PDF.
bool scegliStampante(const QStringList& argomenti, QPrinter& stampante)
{
    const QString scelta = bv::applyPrinterArguments(argomenti, stampante);
    if (!scelta.isEmpty()) {
        if (stampante.printerName() != scelta || stampante.outputFormat() != QPrinter::NativeFormat)
            throw Errore{QStringLiteral("La stampante %1 non è disponibile.").arg(scelta), 12};
        return true;
    }
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (predefinita.isNull()) return false;
    stampante.setPrinterName(predefinita.printerName());
    return stampante.outputFormat() == QPrinter::NativeFormat;
}

int eseguiRichiesta(const QStringList& argomenti)
{
    const QString cartella = QCoreApplication::applicationDirPath();
    bv::Connection c;
    c.open(percorsoArchivio(cartella));
    const Richiesta rq = leggiRichiesta(c, bv::computerName());

    // The portrait file unless the kind names only the landscape one.
    const QString fileReport = rq.nomeReport.isEmpty() ? rq.nomeReportLandscape : rq.nomeReport;
    if (fileReport.isEmpty() || rq.query.trimmed().isEmpty())
        throw Errore{QStringLiteral("La richiesta di stampa non indica alcun report."), 5};

    DatiReport r;
    r.base = QFileInfo(QString(fileReport).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    r.descrizione = descrizione(r.base);
    r.parametro = rq.parametro;
    r.dati = esegui(c, rq.query);
    r.riepilogoIva = riepilogoIvaDocumento(c, r.descrizione, r.dati);
    QStringList eseguite{rq.query};
    for (const QString& sql : rq.sottoreport) {
        if (eseguite.contains(sql)) continue;  // the VAT registers pass their query again
        eseguite << sql;
        r.sottoreport.push_back(esegui(c, sql));
    }

    QString estensione;
    if (rq.esportazione) {
        estensione = estensioneEsportazione(c, rq.tipoEsportazione);
        if (estensione.isEmpty()) estensione = QFileInfo(rq.fileEsportazione).suffix();
        if (foglioDiCalcolo(estensione)) {
            scriviCsv(r.dati, r.sottoreport, rq.fileEsportazione);
            return 0;
        }
    }

    const Famiglia f = r.descrizione.famiglia;
    r.orizzontale = rq.nomeReport.isEmpty() ||
                    (f == Famiglia::Elenco && colonneVisibili(r.dati) > kColonneRitratto);
    if (r.orizzontale && !rq.nomeReportLandscape.isEmpty())
        r.base = QFileInfo(QString(rq.nomeReportLandscape).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();

    Impaginato p;
    p.titolo = r.descrizione.titolo;
    p.orizzontale = r.orizzontale;
    p.cornice = trovaModello({QStringLiteral("Cornice")});
    p.valoriCornice = std::make_shared<Dizionario>();
    const Ditta ditta = leggiDitta(c);
    if (r.descrizione.informativaPrivacy) r.informativa = leggiInformativa(c, ditta);
    riempiCornice(p, r, ditta, rq.presenzaTestata);
    switch (f) {
    case Famiglia::Elenco: p.corpo = corpoElenco(r, p); break;
    case Famiglia::Documento: p.corpo = corpoDocumento(r, p); break;
    case Famiglia::Scheda: p.corpo = corpoScheda(r, p); break;
    case Famiglia::Etichette: p.corpo = corpoEtichette(r, p); break;
    case Famiglia::Grafico: p.corpo = corpoGrafico(r, p); break;
    }

    if (rq.esportazione) {
        scriviPdf(p, rq.fileEsportazione);
        return 0;
    }
    // A document is named after itself, so two prints do not overwrite each other.
    const QString documento = nomeFileDocumento(r);
    const QString nome = documento.isEmpty() ? nomeRitratto(r.base) : documento;
    QPrinter stampante;
    if (scegliStampante(argomenti, stampante)) {
        stampa(p, stampante, nome, avanzamentoStampa());
        return 0;
    }

    const QDir stampe(QDir(cartella).filePath(QStringLiteral("stampe")));
    if (!stampe.exists() && !QDir().mkpath(stampe.path()))
        throw Errore{QStringLiteral("Impossibile creare la cartella %1.").arg(stampe.path()), 6};
    const QString uscita = stampe.filePath(nome + QStringLiteral(".pdf"));
    scriviPdf(p, uscita, avanzamentoStampa());
    if (qEnvironmentVariableIsEmpty("BRENVOLT_NO_VIEWER")) mostra(uscita);
    throw Errore{QStringLiteral("Nessuna stampante predefinita: il report è stato scritto in %1").arg(uscita),
                 kStampaSenzaStampante};
}

// Qt's own notices (a missing runtime folder, fonts) are no business of the user, who reads this
// program's standard error as the reason of a failed print.
void taci(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv)
{
    // The pages' streams are large buffers made and dropped page after page: the allocator keeps
    // them rather than hand them back to the system and fault them in again.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    qInstallMessageHandler(taci);
    // The runner draws into files only: it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // A request's statements run on the archive as any program's do.
    RegistraGuardiaConCorrispettivi();
    try {
        return eseguiRichiesta(app.arguments().mid(1));
    } catch (const Errore& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testo));
        return e.codice;
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "Errore nell'archivio: %s\n", qPrintable(e.message()));
        return 2;
    }
}
