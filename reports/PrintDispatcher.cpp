#include "reports/PrintDispatcher.h"

#include "core/DataModule.h"
#include "core/StatoProgramma.h"
#include "core/TextHelpers.h"
#include "einvoice/DatiDitta.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/Launcher.h"
#include "platform/controls/LongRun.h"
#include "platform/controls/Printers.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <optional>

CampiModuloStampa CampiStampa;

namespace {

QVariant testoONullo(const std::optional<QString>& t)
{
    return t ? QVariant(*t) : QVariant();
}

// The runner's own reason, else what its exit code says.
QString motivo(const bv::Launcher::Outcome& o)
{
    if (!o.errors.isEmpty()) return o.errors;
    if (o.exitCode < 0) return QStringLiteral("Il programma di stampa si è interrotto.");
    return QStringLiteral("Il programma di stampa è terminato con il codice %1.").arg(o.exitCode);
}

void esitoStampa(const bv::Launcher::Outcome& o)
{
    if (o.exitCode == kStampaAnnullata) return;
    if (o.exitCode == kStampaSenzaVisualizzatore || o.exitCode == kStampaSenzaStampante) bv::messaggioAvviso(motivo(o));
    else if (o.exitCode != 0) bv::messaggioErrore(QStringLiteral("La stampa non è riuscita.\n") + motivo(o));
}

// The runner's progress line as the window shows it.
void mostraAvanzamento(bv::Progress& finestra, const QString& riga)
{
    const QStringList parti = riga.split(QLatin1Char(' '));
    if (parti.size() == 2 && parti[0] == QLatin1String("pagine"))
        finestra.update(QStringLiteral("Pagine: %1").arg(parti[1]), 0, 0);
    else if (parti.size() == 3 && parti[0] == QLatin1String("pagina"))
        finestra.update(QStringLiteral("Pagina %1 di %2").arg(parti[1], parti[2]), parti[1].toInt(), parti[2].toInt());
}

// A print is not awaited: a window shows its pages as the runner makes them, and "Annulla" ends
// the runner, which then leaves no file. A failure is told once the runner has ended.
bool avviaStampa(const QStringList& argomenti)
{
    // The requesting window's buttons stay off until the runner has ended: a second request would
    // replace this computer's row while the runner reads it.
    auto esecuzione = std::make_shared<std::unique_ptr<bv::LongRun>>(bv::LongRun::startInActiveWindow());
    auto ferma = std::make_shared<std::function<void()>>();
    auto annullata = std::make_shared<bool>(false);
    auto finestra = std::make_shared<std::unique_ptr<bv::Progress>>(
        bv::dialogs().progress(QStringLiteral("Stampa"), [ferma, annullata] {
            *annullata = true;
            if (*ferma) (*ferma)();
        }));
    *ferma = bv::launcher().startReporting(
        programmaReport(), argomenti,
        [finestra](const QString& riga) {
            if (*finestra) mostraAvanzamento(**finestra, riga);
        },
        [finestra, annullata, esecuzione](const bv::Launcher::Outcome& o) {
            finestra->reset();
            esecuzione->reset();
            if (!*annullata) esitoStampa(o);
        });
    if (!*ferma) {
        finestra->reset();
        esecuzione->reset();
    }
    return bool(*ferma);
}

// The printer the user picks in the print dialog, as the runner's arguments; none when the system
// has no printer (the runner then writes a PDF), nullopt when the user gives up.
std::optional<QStringList> chiediStampante()
{
    if (!bv::printers().hasSystemPrinter()) return QStringList();
    QPrinter stampante;
    if (stampante.outputFormat() != QPrinter::NativeFormat) {
        const QStringList nomi = QPrinterInfo::availablePrinterNames();
        if (!nomi.isEmpty()) stampante.setPrinterName(nomi.front());
    }
    if (!bv::dialogs().printer(stampante)) return std::nullopt;
    return bv::printerArguments(stampante);
}

// The documents' prints, headed by the firm that issues them.
bool mostraChiEmette(int codice)
{
    switch (codice) {
    case 4: case 5: case 6: case 7: case 8: case 16: case 19: case 68: case 83: case 89: case 92: return true;
    default: return false;
    }
}

}  // namespace

bool scriviRichiestaStampa(bv::Connection& c, const RigaRichiestaStampa& riga)
{
    const RichiestaReport& r = riga.report;
    bv::Connection::Transaction tx(c);
    c.exec(QStringLiteral("delete from TempStampa where NomeComputer = ?"), {riga.nomeComputer});
    if (r.ferma) {
        tx.commit();
        return false;
    }
    const QString& cartella = riga.cartellaProgramma;
    c.exec(QStringLiteral("insert into TempStampa (NomeProgramma, NomeReport, NomeReportLandscape, Query, "
                          "QuerySottoreport1, QuerySottoreport2, QuerySottoreport3, Filtro, Setup, PresenzaTestata, "
                          "Parametro, NomeComputer, Esportazione, FileEsportazione, TipoEsportazione) "
                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {QStringLiteral("Brenvolt"),
            r.nomeReport.isEmpty() ? QVariant() : QVariant(cartella + r.nomeReport),
            // Always written: an empty text when the kind names no file.
            r.nomeReportLandscape.isEmpty() ? QString::fromLatin1("") : cartella + r.nomeReportLandscape,
            testoONullo(r.query), testoONullo(r.sottoreport[0]), testoONullo(r.sottoreport[1]),
            testoONullo(r.sottoreport[2]), r.filtro ? 1 : 0, riga.esporta ? 0 : (riga.setup ? 1 : 0),
            presenzaTestata(riga.codice) ? 1 : 0, testoONullo(r.parametro), riga.nomeComputer,
            riga.esporta ? 1 : 0, riga.esporta ? QVariant(riga.fileEsportazione) : QVariant(),
            riga.esporta ? QVariant(riga.tipoEsportazione) : QVariant()});
    tx.commit();
    return true;
}

QString programmaReport()
{
    return AggiungiSeparatorePercorso(bv::programFolder()) + QStringLiteral("Vorlen.exe");
}

// The row is committed before the runner starts, so the runner always finds it: no pause is
// needed between the two.
bool Tform_DB::Button2Click()
{
    if (bv::LongRun::busy()) {
        bv::messaggioAvviso(QStringLiteral("È in corso un'altra stampa: attendere che termini."));
        return false;
    }
    if (mostraChiEmette(CodiceStampa))
        if (const QString motivo = DittaIncompleta(Connessione, false); !motivo.isEmpty()) {
            bv::messaggioErrore(motivo);
            return false;
        }
    ContestoStampa contesto;
    contesto.nomeComputer = NomeComputerLocale;
    contesto.opzioni = leggiOpzioniStampa(Connessione);
    contesto.queryStampa = QueryStampa;
    contesto.parametroStampa = ParametroStampa;
    contesto.idCorrente = [this](const QString& nome) -> std::optional<QVariant> {
        bv::Dataset* ds = query(nome);
        if (!ds || !ds->isActive() || ds->isEmpty() || ds->recNo() == 0) return std::nullopt;
        return ds->fieldByName(QStringLiteral("Id")).value();
    };
    contesto.modalitaStorico = ModalitaStorico;
    if (ModalitaStorico && PeriodoStorico) {
        const PeriodoMostrato periodo = PeriodoStorico();
        contesto.storicoDa = periodo.da;
        contesto.storicoA = periodo.a;
    }
    contesto.oggi = QDate::currentDate();
    contesto.campi = CampiStampa;

    RigaRichiestaStampa riga;
    riga.codice = CodiceStampa;
    riga.report = costruisciReport(CodiceStampa, contesto);
    riga.cartellaProgramma = AggiungiSeparatorePercorso(bv::programFolder());
    riga.nomeComputer = NomeComputerLocale;
    riga.setup = !contesto.opzioni.StampanteDefault;
    riga.esporta = EsportaStampa;
    riga.fileEsportazione = FileEsportazioneStampa;
    riga.tipoEsportazione = contesto.opzioni.TipoEsportazione;

    const bool scritta = scriviRichiestaStampa(Connessione, riga);
    if (TableTempStampa->isActive()) TableTempStampa->requery();
    if (!scritta) return false;

    // An export is awaited: the requester then finds the file.
    if (!EsportaStampa) {
        const std::optional<QStringList> argomenti = riga.setup ? chiediStampante() : QStringList();
        return argomenti && avviaStampa(*argomenti);
    }
    const bv::Launcher::Outcome o = bv::launcher().run(programmaReport(), {});
    if (o.exitCode != 0) {
        if (o.exitCode > 0 || !o.errors.isEmpty())  // else it could not start, and the user knows
            bv::messaggioErrore(QStringLiteral("L'esportazione non è riuscita.\n") + motivo(o));
        return false;
    }
    if (!QFileInfo(FileEsportazioneStampa).isFile()) {
        bv::messaggioErrore(QStringLiteral("L'esportazione non ha scritto il file %1.").arg(FileEsportazioneStampa));
        return false;
    }
    return true;
}
