/*
 * Connects the buttons of the online services tab to free functions. Some of these need the main
 * window and are wrapped in a lambda that passes it; the others take no argument and are
 * registered directly. The tutorial buttons come from the videoTutorial() table, so their number
 * follows that table.
 */
#include "apps/Brenvolt/OnlineServicesWiring.h"

#include "exchange/OnlineServices.h"
#include "mainwin/TForm1.h"

using namespace Qt::StringLiterals;

void collegaTabServiziOnline(TForm1& form)
{
    // The lambdas copy this pointer, so the window must live as long as its handlers can run.
    TForm1* f = &form;
    form.collegaPulsante(u"btnEffettuaOperazioni"_s, [f] { btnEffettuaOperazioniClick(*f); });
    form.collegaPulsante(u"btnServiziOnlineScaricaGiacenza"_s, [f] { btnServiziOnlineScaricaGiacenzaClick(*f); });
    form.collegaPulsante(u"btnServiziOnlineScaricaArticoli"_s, [f] { btnServiziOnlineScaricaArticoliClick(*f); });
    form.collegaPulsante(u"btnServiziOnlineScaricaUltimiArticoli"_s,
                         [f] { btnServiziOnlineScaricaUltimiArticoliClick(*f); });
    form.collegaPulsante(u"btnServiziOnlineInviaGiacenze"_s, [f] { btnServiziOnlineInviaGiacenzeClick(*f); });
    form.collegaPulsante(u"btnServiziOnlineInviaArticoli"_s, [f] { btnServiziOnlineInviaArticoliClick(*f); });
    form.collegaPulsante(u"btnServiziOnlineInviaAssistenza"_s, &btnServiziOnlineInviaAssistenzaClick);
    form.collegaPulsante(u"btnServiziOnlineInviaAssistenzaAggiornamento"_s,
                         &btnServiziOnlineInviaAssistenzaAggiornamentoClick);
    form.collegaPulsante(u"btnServiziOnlineOscommerce"_s, &btnServiziOnlineOscommerceClick);
    form.collegaPulsante(u"btnServiziOnlineFtpDownload"_s, &btnServiziOnlineFtpDownloadClick);
    form.collegaPulsante(u"btnServiziOnlineFtpUpload"_s, &btnServiziOnlineFtpUploadClick);
    form.collegaPulsante(u"btnFatturaElettronica"_s, &btnFatturaElettronicaClick);
    form.collegaPulsante(u"btnEsportazioni"_s, &btnEsportazioniClick);
    for (const VideoTutorial& v : videoTutorial()) {
        // Makes an owned copy of the name, so the handler does not depend on the loop's table
        // entry.
        const QString file = QLatin1String(v.file);
        form.collegaPulsante(QLatin1String(v.pulsante), [file] { ApriVideo(file); });
    }
}
