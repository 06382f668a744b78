#include "ProceduraGuidataDDT.h"

#include "core/DataModule.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "sales/FatturazioneDDT.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmProceduraGuidataDDT.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

void ProceduraGuidataDDT()
{
    TfrmProceduraGuidataDDT& date = istanza(frmProceduraGuidataDDT);
    DateDdtConfermate = false;
    date.showModal();
    if (!DateDdtConfermate) return;
    RichiestaFatturazioneDDT r;
    r.da = QDate::fromString(date.maskDa->text(), u"dd/MM/yyyy"_s);
    r.a = QDate::fromString(date.maskA->text(), u"dd/MM/yyyy"_s);
    r.serie = istanza(frmGrigliaFatture).serieNuovoDocumento();
    const EsitoFatturazioneDDT esito = FatturaDDT(form_DB->Connessione, r);
    // The lists show the new invoices and no longer offer the documents they took.
    form_DB->Table3->requery();
    form_DB->Table13->requery();
    frmGrigliaFatture->btnRequeryClick();
    bv::dialogs().message(TestoRiepilogoFatturazioneDDT(esito, r), u"Fatture automatiche da DDT"_s,
                          esito.scartati.empty() ? bv::MsgIcon::Information : bv::MsgIcon::Warning, bv::mbOK);
}
