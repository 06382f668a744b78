/*
 * Installs the electronic invoice functions into the main window, the customer form and the
 * company form. Apart from one button these are static function slots, which let those forms reach
 * the e-invoice code without including it.
 */
#include "apps/Brenvolt/EInvoiceSupportWiring.h"

#include "core/DataModule.h"
#include "core/forms/TfrmDitta.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/forms/TfrmGrigliaErroriFatturazioneElettronica.h"
#include "einvoice/forms/TfrmModificaRappresentanteFiscale.h"
#include "einvoice/forms/TfrmModificaTerzoIntermediario.h"
#include "einvoice/forms/TfrmTrovaPA.h"
#include "mainwin/TForm1.h"
#include "platform/Dataset.h"
#include "registries/TfrmClientiDett.h"

// Nothing runs at wiring time: form_DB is read inside the lambdas, so it needs to be ready when a
// slot is called, not when it is filled.
void collegaSupportoFatturaElettronica(TForm1& form)
{
    form.collegaPulsante(QStringLiteral("btnErroriFatturaElettronica"),
                         [] { istanza(frmGrigliaErroriFatturazioneElettronica).apri(); });
    TfrmClientiDett::CercaPubblicaAmministrazione = [] {
        TfrmTrovaPA& finder = istanza(frmTrovaPA);
        // Called before the finder is shown, whereas the dataset is closed once showModal has
        // returned and the finder no longer needs its rows.
        finder.BitBtn3Click();
        finder.showModal();
        form_DB->TablePA_fatturazioneElettronica->close();
    };
    TfrmDitta::MostraRappresentanteFiscale = [] { istanza(frmModificaRappresentanteFiscale).apri(); };
    TfrmDitta::MostraTerzoIntermediario = [] { istanza(frmModificaTerzoIntermediario).apri(); };
    // An export cut between its file and its mark is settled once the archive is open, before any work.
    TForm1::DopoAperturaArchivio = [] { return RiprendiEsportazioniAllAvvio(form_DB->Connessione); };
}
