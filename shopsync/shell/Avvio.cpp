#include "shopsync/shell/Avvio.h"

#include "core/Startup.h"
#include "platform/DialogService.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"

namespace shopsync {

Sincronizzatore::Sincronizzatore(const Negozio& negozio)
{
    azzeraStato();
    Form1 = new TForm1(negozio);
    Form2 = new TForm2(negozio, Form1);
    form_DB = new Tform_DB;
    form_DB->FormCreate();
    frmFtpUpload = new TfrmFtpUpload(negozio, Form2);
}

Sincronizzatore::~Sincronizzatore()
{
    // The windows go before the data module whose queries they show.
    delete Form1;  // with Form2 and frmFtpUpload
    delete form_DB;
    form_DB = nullptr;
    Stato().ConnessioneMySql.chiudi();
}

int AvviaSincronizzatore(ApplicazioneBrenvolt& app, const Negozio& negozio)
{
    impostaItaliano(app);
    app.setTitoloErrori(negozio.titolo);
    app.setApplicationName(negozio.programma);
    app.setApplicationDisplayName(negozio.titolo);
    try {
        Sincronizzatore finestre(negozio);
        Form1->show();
        Form1->activateWindow();
        // Activation may come late (or never, offscreen): the start-up runs before the loop.
        Form1->FormActivate();
        if (TerminazioneRichiesta) return 0;
        const bv::Connection& archivio = form_DB->Connessione;
        avvioConcluso(*Form1, archivio.isOpen() ? archivio.path() : QString());
        app.exec();
    } catch (const std::exception& e) {
        mostraErroreApplicazione(e, negozio.titolo);
    }
    return 0;
}

}  // namespace shopsync
