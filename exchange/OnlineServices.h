#pragma once
#include <QString>

#include <span>

class TForm1;

// The buttons of the main window that hand work to programs outside it: the database utility
// (operations 1 to 7), the shop synchroniser of the options, the e-invoice and export programs,
// the FTP forms and the tutorial videos.

// Operations 1 to 5 (OperazioneServiziOnline): the data module's queries are closed while the
// utility works on the archive and opened again once it has ended; the window keeps answering
// but takes no input meanwhile.
void btnEffettuaOperazioniClick(TForm1& form);
void btnServiziOnlineScaricaGiacenzaClick(TForm1& form);
void btnServiziOnlineScaricaArticoliClick(TForm1& form);
void btnServiziOnlineScaricaUltimiArticoliClick(TForm1& form);
void btnServiziOnlineInviaGiacenzeClick(TForm1& form);
void btnServiziOnlineInviaArticoliClick(TForm1& form);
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

// Gives the window's buttons above their handlers.
void collegaTabServiziOnline(TForm1& form);
