// The main window's first activation (the program's start-up) and the network-path button.
#include "mainwin/AvvioProgramma.h"
#include "core/forms/FormTools.h"
#include "mainwin/Permissions.h"
#include "mainwin/TForm1.h"
#include "mainwin/TfrmPass.h"

#include "core/Archive.h"
#include "core/forms/BaseForm.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/Options.h"
#include "core/SchedeNuove.h"
#include "core/Startup.h"
#include "core/forms/TaglieColori.h"
#include "core/TextFiles.h"
#include "platform/ArchivioOccupato.h"
#include "platform/DialogService.h"
#include "platform/controls/Help.h"
#include "platform/Launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QThread>

#include <optional>

namespace {

// An error of the start-up is shown by a box of our own; closing it activates the window again,
// and that is not the next activation the start-up waits for: only one after the window has
// been left. The state lives with the window.
class StatoAvvio : public QObject {
public:
    enum class DopoErrore { Nessuno, InAttesa, Riarmato };
    DopoErrore dopoErrore = DopoErrore::Nessuno;

    static StatoAvvio& di(TForm1& f)
    {
        auto* s = static_cast<StatoAvvio*>(
            f.findChild<QObject*>(QStringLiteral("statoAvvio"), Qt::FindDirectChildrenOnly));
        if (!s) {
            s = new StatoAvvio(&f);
            s->setObjectName(QStringLiteral("statoAvvio"));
            f.installEventFilter(s);
        }
        return *s;
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate && dopoErrore == DopoErrore::InAttesa)
            dopoErrore = DopoErrore::Riarmato;
        return false;
    }

private:
    using QObject::QObject;
};

// The hourglass of the database work: put on partway through, taken off however the sequence ends.
using Clessidra = std::optional<CursoreAttesa>;

// The firm's name, when the firm's row has one.
void leggiRagioneSociale()
{
    bv::Dataset& ditta = *form_DB->Table12;
    if (!ditta.isEmpty() && !ditta.fieldByName(QStringLiteral("RagSoc")).isNull())
        RagioneSocialeDitta = ditta.fieldByName(QStringLiteral("RagSoc")).asString();
}

QString fileProgramma(const QString& nome)
{
    return QDir(bv::programFolder()).filePath(nome);
}

// The text of percorso.txt as the path field shows it.
QString testoPercorso()
{
    QString t = CaricaFileTesto(fileProgramma(QStringLiteral("percorso.txt")), 0);
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r'))) t.chop(1);
    return t;
}

// Opens the archive on the data module's connection; queries left open by an earlier attempt are
// closed first, as they are reopened at the end of the sequence.
void apriArchivio()
{
    for (bv::Dataset* q : form_DB->queries()) q->close();
    archive::openExisting(form_DB->Connessione, PercorsoDatabase);
}

// What the subsystems settle on the archive just opened; a failure is named and the start goes on.
void lavoriDopoApertura()
{
    try {
        // The cards this workstation's last run left open when it stopped.
        TogliSchedeLasciate(form_DB->Connessione, Postazione::locale());
    } catch (const std::exception& e) {
        bv::messaggioAvviso(QStringLiteral("Impossibile togliere le schede nuove mai salvate, rimaste aperte alla "
                                           "chiusura imprevista: %1")
                                .arg(testoEccezione(e)));
    }
    if (!TForm1::DopoAperturaArchivio) return;
    QString errore;
    try {
        errore = TForm1::DopoAperturaArchivio();
    } catch (const std::exception& e) {
        errore = QString::fromLocal8Bit(e.what());
    }
    if (!errore.isEmpty()) bv::messaggioAvviso(errore);
}

// The whole sequence, in its fixed order.
void eseguiAvvio(TForm1& f, Clessidra& clessidra)
{
    // Permissions: without the file the program ends.
    const QString filePermessi = fileProgramma(QStringLiteral("permessi.qzv"));
    if (!QFileInfo::exists(filePermessi)) {
        bv::messaggioAvviso(QStringLiteral("manca il file dei permessi !"));
        richiediTermine();
        return;
    }
    const EsitoPermessi permessi = applicaPermessi(f, CaricaFileTesto(filePermessi, 0));

    // Database path, archive folder, help file.
    PercorsoDatabase = leggiPercorsoDatabase(bv::programFolder());
    // Until the start ends a busy archive is asked about in the start's words: nothing is typed yet.
    const bv::DomandaArchivioOccupato domanda(bv::domandaAvvioOccupato(PercorsoDatabase));
    f.Memo1->setPlainText(testoPercorso());
    const QString cartella = cartellaDatabase(PercorsoDatabase);
    PercorsoArchivio = cartella + QStringLiteral("Archivio.mdb");
    FileHelp = QFileInfo(fileProgramma(QStringLiteral("Brenvolt.chm"))).absoluteFilePath();
    bv::setHelpFile(FileHelp);
    if (!QFileInfo::exists(FileHelp))
        bv::dialogs().message(QStringLiteral("File di Help non Trovato\n") + FileHelp, QStringLiteral("Brenvolt"),
                              bv::MsgIcon::None, bv::mbOK);

    // Connection, and the bounds of the history move fixed from today.
    StringaConnessione = costruisciStringaConnessione(PercorsoDatabase);
    const LimitiStorico limiti = LimitiStorico::perGiorno(QDate::currentDate());
    apriArchivio();
    bv::Connection& conn = form_DB->Connessione;

    // A pending update script; the connection is opened afresh after it.
    if (eseguiScriptAggiornamento(conn, cartella + QStringLiteral("SQLAggio.sql"))) {
        conn.close();
        StringaConnessione = costruisciStringaConnessione(PercorsoDatabase);
        archive::openExisting(conn, PercorsoDatabase);
        form_DB->Memo1.clear();
    }

    // Options and administrator password; a wrong password ends the program.
    bv::Dataset& opzioni = *form_DB->TableOpzioni;
    opzioni.close();
    opzioni.open();
    const QString password = preparaPasswordAmministratore(conn);
    if (!password.isEmpty() && !permessi.esenzionePassword) {
        if (!frmPass) new TfrmPass(&f);
        frmPass->Edit1->clear();
        bv::dialogs().showModal(*frmPass);
        if (!passwordCorretta(password, frmPass->Edit1->text())) {
            opzioni.close();
            conn.close();
            richiediTermine();
            return;
        }
    }

    // This computer's work rows and the history flags, in one transaction.
    clessidra.emplace();
    puliziaEStorico(conn, NomeComputerLocale, limiti, opzioneBool(opz::Promozioni));
    lavoriDopoApertura();

    // Every query reopened; the firm's name in the caption.
    if (!form_DB->Table12->isActive()) form_DB->Table12->open();
    f.cmdConnessioneClick();
    leggiRagioneSociale();
    f.mostraDitta();

    // Grid layouts, start tab, sizes and colours (after the layouts, which they override).
    RipristinaLayoutGriglie();
    f.pgcBarra->setCurrentIndex(opzioneInt(opz::TabIniziale));
    applicaTaglieColori(opzioneBool(opz::GestioneTaglieColori));

    // Reminders; an error of the reminder form is not the start-up's.
    if (TForm1::MostraPromemoria && promemoriaDaMostrare(conn, QDate::currentDate())) {
        const RighePromemoria righe = righePromemoria(conn, QDate::currentDate());
        f.raise();
        f.activateWindow();
        QThread::msleep(100);
        try {
            TForm1::MostraPromemoria(righe);
        } catch (...) {
        }
    }

    form_DB->cmdFiltriClick();
    AvvioCompletato = true;
    avvioConcluso(f, conn.isOpen() ? conn.path() : QString());
}

}  // namespace

void TForm1::FormActivate()
{
    // Once done, an activation has nothing to do: the hourglass never outlives the sequence.
    if (AvvioCompletato || TerminazioneRichiesta) return;
    StatoAvvio& stato = StatoAvvio::di(*this);
    if (stato.dopoErrore == StatoAvvio::DopoErrore::InAttesa) return;
    stato.dopoErrore = StatoAvvio::DopoErrore::Nessuno;

    std::exception_ptr errore;
    {
        Clessidra clessidra;
        try {
            eseguiAvvio(*this, clessidra);
        } catch (...) {
            errore = std::current_exception();
        }
    }
    if (!errore) return;
    // Shown with the normal cursor back.
    try {
        std::rethrow_exception(errore);
    } catch (const std::exception& e) {
        mostraErroreApplicazione(e);
    } catch (...) {
        mostraErroreApplicazione(std::runtime_error(""));
    }
    stato.dopoErrore = StatoAvvio::DopoErrore::InAttesa;
}

void TForm1::btnLavoraReteClick()
{
    const QString scelto = bv::dialogs().openFile(QString(), cartellaDatabase(PercorsoDatabase),
                                                  QStringLiteral("Database|archivio.mdb"));
    if (scelto.isEmpty()) return;
    PercorsoDatabase = scelto;
    Memo1->setPlainText(scelto);
    PercorsoArchivio = scelto;
    scriviPercorsoDatabase(bv::programFolder(), scelto);

    StringaConnessione = costruisciStringaConnessione(PercorsoDatabase);
    // Another archive opened: its busy question is the opening's until its queries are open again.
    const bv::DomandaArchivioOccupato domanda(bv::domandaAperturaOccupata(PercorsoDatabase));
    apriArchivio();
    lavoriDopoApertura();
    cmdConnessioneClick();

    // The caption names the firm whose archive is open.
    leggiRagioneSociale();
    mostraDitta();
}

void TForm1::mostraDitta()
{
    setWindowTitle(QStringLiteral("Brenvolt - ") + RagioneSocialeDitta);
}
