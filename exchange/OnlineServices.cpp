/*
 * Starts the helper programs behind the online-service commands and opens the FTP dialogs and
 * tutorial videos. Numbered operations go to one utility, which gets the number as its argument.
 * Operations 1 to 5 pass through the global OperazioneServiziOnline and wait for the utility with
 * the queries closed and the windows disabled; 6 and 7 use utilitySenzaAttesa, which does neither
 * and then requeries two tables. Videos are looked for in the program folder first and on the web
 * page after that.
 */
#include "exchange/OnlineServices.h"

#include "core/DataModule.h"
#include "core/Options.h"
#include "core/Reopening.h"
#include "exchange/TfrmFtpUpload.h"
#include "exchange/TfrmftpDownload.h"
#include "platform/DialogService.h"
#include "platform/Launcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

int OperazioneServiziOnline = 0;

namespace {

const QString kUtility = QStringLiteral("Ostreva.exe");
const QString kPaginaVideo = QStringLiteral("https://www.brenvolt.it/FilmatoLocale.php");

// Pairs a button name with a video file name; ApriVideo uses such a file name unchanged, both in
// the program folder and in the page's query.
const VideoTutorial kVideo[] = {
    {"BitBtn2", "Introduzione.mp4"},
    {"BitBtn6", "Griglie.mp4"},
    {"BitBtn7", "ArchivioClienti.mp4"},
    {"BitBtn8", "ArchivioArticoli.mp4"},
    {"BitBtn16", "Scadenziario.mp4"},
    {"BitBtn17", "Stampe.mp4"},
    {"BitBtn18", "Storico.mp4"},
    {"BitBtn19", "Utility.mp4"},
    {"BitBtn27", "UtilizzoReports.mp4"},
    {"BitBtn3", "Statistiche.mp4"},
    {"BitBtn4", "ServiziOnline.mp4"},
    {"BitBtn5", "SincronizzazioneOscommerce.mp4"},
    {"BitBtn23", "SincronizzazionePrestashop.mp4"},
    {"BitBtn28", "SincronizzazioneMagento.mp4"},
    {"BitBtn9", "AvvisiClienti.mp4"},
    {"BitBtn10", "Calendario.mp4"},
    {"BitBtn11", "ChiusuraIva.mp4"},
    {"BitBtn12", "Esportazioni.mp4"},
    {"BitBtn13", "FatturazioneElettronicaEstesa.mp4"},
    {"BitBtn14", "PrimaNota.mp4"},
    {"BitBtn15", "Opzioni.mp4"},
    {"BitBtn20", "FattureClienti.mp4"},
    {"BitBtn21", "NoteCreditoClienti.mp4"},
    {"BitBtn22", "PreventiviClienti.mp4"},
    {"BitBtn24", "FattureFornitori.mp4"},
    {"BitBtn25", "ImportazioneAutomaticaXml.mp4"},
    {"BitBtn26", "NoteCreditoFornitori.mp4"},
};

void operazione(QWidget& principale, int numero)
{
    // The number must be stored before the call, since btnEffettuaOperazioniClick takes it from
    // this global.
    OperazioneServiziOnline = numero;
    btnEffettuaOperazioniClick(principale);
}

// Disables every window of the program (the main one included) while it lives; those that were
// disabled already stay so.
class FinestreBloccate {
public:
    explicit FinestreBloccate(QWidget& principale)
    {
        QWidgetList finestre = QApplication::topLevelWidgets();
        // The main widget is added by hand when it is not a top-level window, as the list would
        // then miss it.
        if (!finestre.contains(&principale)) finestre.prepend(&principale);
        for (QWidget* w : finestre) {
            // A window already disabled is not recorded, so the destructor does not enable
            // something that others had turned off.
            if (!w->isEnabled()) continue;
            w->setEnabled(false);
            m_bloccate << w;
        }
    }
    ~FinestreBloccate()
    {
        // Goes backwards, undoing the disabling in reverse order. A window deleted during the wait
        // has left a null QPointer and is skipped.
        for (qsizetype i = m_bloccate.size(); i-- > 0;)
            if (m_bloccate.at(i)) m_bloccate.at(i)->setEnabled(true);
    }
    // A copy would enable the windows as soon as the first of the two objects died.
    FinestreBloccate(const FinestreBloccate&) = delete;
    FinestreBloccate& operator=(const FinestreBloccate&) = delete;

private:
    QList<QPointer<QWidget>> m_bloccate;
};

void utilitySenzaAttesa(int numero)
{
    bv::launcher().start(kUtility, {QString::number(numero)}, true);
    form_DB->TableAssistenzaDaConsegnare->requery();
    form_DB->TableAssistenzaConsegnato->requery();
}

}  // namespace

void btnEffettuaOperazioniClick(QWidget& principale)
{
    const QString numero = QString::number(OperazioneServiziOnline);
    // The flag must be set before riapriQuery, which then leaves the queries closed; the second
    // call, with the flag cleared, opens them again on the data the utility has changed.
    SospendiRiapertura = true;
    riapriQuery(*form_DB);
    {
        // The wait keeps the event loop running: no window of the program may reach the closed
        // queries until the utility has ended.
        FinestreBloccate bloccate(principale);
        bv::launcher().startAndWait(kUtility, {numero}, true);
    }
    SospendiRiapertura = false;
    riapriQuery(*form_DB);
}

void btnServiziOnlineScaricaGiacenzaClick(QWidget& principale)
{
    operazione(principale, 1);
}

void btnServiziOnlineScaricaArticoliClick(QWidget& principale)
{
    operazione(principale, 2);
}

void btnServiziOnlineScaricaUltimiArticoliClick(QWidget& principale)
{
    operazione(principale, 3);
}

void btnServiziOnlineInviaGiacenzeClick(QWidget& principale)
{
    operazione(principale, 4);
}

void btnServiziOnlineInviaArticoliClick(QWidget& principale)
{
    operazione(principale, 5);
}

void btnServiziOnlineInviaAssistenzaClick()
{
    utilitySenzaAttesa(6);
}

void btnServiziOnlineInviaAssistenzaAggiornamentoClick()
{
    utilitySenzaAttesa(7);
}

void btnServiziOnlineOscommerceClick()
{
    static const char* const kSincronizzatori[] = {"BrenvoltOscommerce.exe", "BrenvoltPrestashop.exe",
                                                   "BrenvoltMagento.exe", "BrenvoltWoocommerce.exe"};
    const int id = opzioneInt(opz::Ecommerce_Id);
    // The option counts from 1 and the array from 0: 2 starts the second program. With 0, or a
    // number above 4, nothing starts.
    if (id >= 1 && id <= 4) bv::launcher().start(QLatin1String(kSincronizzatori[id - 1]), {}, true);
}

void btnFatturaElettronicaClick()
{
    bv::launcher().start(QStringLiteral("Quindal.exe"), {QStringLiteral("1")}, false);
}

void btnEsportazioniClick()
{
    bv::launcher().start(QStringLiteral("Quellor.exe"), {}, false);
}

void btnServiziOnlineFtpDownloadClick()
{
    // Created at first use and kept in the global, so later openings show the same dialog with the
    // state it was left in.
    if (!frmftpDownload) frmftpDownload = new TfrmftpDownload;
    bv::dialogs().showModal(*frmftpDownload);
}

void btnServiziOnlineFtpUploadClick()
{
    if (!frmFtpUpload) frmFtpUpload = new TfrmFtpUpload;
    bv::dialogs().showModal(*frmFtpUpload);
}

std::span<const VideoTutorial> videoTutorial()
{
    // The table has static storage, so the returned span stays valid for the whole run.
    return kVideo;
}

void ApriVideo(const QString& file)
{
    const QString locale = QDir(bv::programFolder()).filePath(file);
    // A local copy wins over the page, so a video in the program folder opens without the network.
    if (QFileInfo(locale).isFile()) {
        bv::launcher().openDocument(locale);
        return;
    }
    QUrl pagina(kPaginaVideo);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Video"), QStringLiteral("/Video/") + file);
    pagina.setQuery(query);
    // Fully encoded, so that a blank or an accented letter in the file name still gives a valid
    // address.
    const QString indirizzo = pagina.toString(QUrl::FullyEncoded);
    // Both ways failed: say where the video was looked for, or the click seems to do nothing.
    bv::launcher().openDocument(indirizzo, [file, locale, indirizzo](const QString& motivo) {
        // The texts are captured by value, so this message can be built even if the launcher
        // reports the failure after ApriVideo has returned.
        bv::messaggioErrore(QStringLiteral("Il filmato «%1» non è nella cartella del programma (%2) e la pagina %3 "
                                           "non si può aprire: %4")
                                .arg(file, QDir::toNativeSeparators(QFileInfo(locale).absolutePath()), indirizzo, motivo));
    });
}
