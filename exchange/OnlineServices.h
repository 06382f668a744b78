#pragma once
#include <QString>

#include <span>

class QWidget;

// The buttons of the main window that hand work to programs outside it: the database utility
// (operations 1 to 7), the shop synchroniser of the options, the e-invoice and export programs,
// the FTP forms and the tutorial videos.

// The database utility's operation for btnEffettuaOperazioni (1 to 5); 0 at start.
extern int OperazioneServiziOnline;

// Operations 1 to 5 (OperazioneServiziOnline): the data module's queries are closed while the
// utility works on the archive and opened again once it has ended; the main window and the
// program's other windows keep answering but take no input meanwhile.
void btnEffettuaOperazioniClick(QWidget& principale);
void btnServiziOnlineScaricaGiacenzaClick(QWidget& principale);
void btnServiziOnlineScaricaArticoliClick(QWidget& principale);
void btnServiziOnlineScaricaUltimiArticoliClick(QWidget& principale);
void btnServiziOnlineInviaGiacenzeClick(QWidget& principale);
void btnServiziOnlineInviaArticoliClick(QWidget& principale);
// Operations 6 and 7 leave the queries open and do not wait.
void btnServiziOnlineInviaAssistenzaClick();
void btnServiziOnlineInviaAssistenzaAggiornamentoClick();

void btnServiziOnlineOscommerceClick();
void btnFatturaElettronicaClick();
void btnEsportazioniClick();
void btnServiziOnlineFtpDownloadClick();
void btnServiziOnlineFtpUploadClick();

struct VideoTutorial {
    const char* pulsante;  // object name on the tab "Video"
    const char* file;      // in the program folder, else on the maker's page
};
std::span<const VideoTutorial> videoTutorial();
// The local file when the program folder has it, else the maker's page for it.
void ApriVideo(const QString& file);
