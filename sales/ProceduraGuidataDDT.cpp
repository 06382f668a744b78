/*
 * Runs the guided billing from start to end: dates, deadline warning, series, invoices, refreshed
 * lists, summary. Each question can stop the run before FatturaDDT, the first step here that
 * creates invoices. The request `r` is filled in along the way and serves the warning, the run and
 * the summary alike.
 */
#include "ProceduraGuidataDDT.h"

#include "core/DataModule.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "sales/FatturazioneDDT.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmProceduraGuidataDDT.h"

#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

void ProceduraGuidataDDT()
{
    TfrmProceduraGuidataDDT& date = istanza(frmProceduraGuidataDDT);
    // Lowered before the dialog opens, or a confirmation from an earlier run would still count
    // after this one is closed without confirming.
    DateDdtConfermate = false;
    date.showModal();
    if (!DateDdtConfermate) return;
    RichiestaFatturazioneDDT r;
    r.da = date.dataDa;
    r.a = date.dataA;
    bv::Connection& c = form_DB->Connessione;
    // r.data keeps its default, today, so the deadline is measured against today's date.
    if (const QString avviso = AvvisoTermineFatturazioneDDT(c, r);
        !avviso.isEmpty() && bv::dialogs().message(avviso, u"Fatture automatiche da DDT"_s, bv::MsgIcon::Warning,
                                                   bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    // Asked after the warning, so a refusal there does not bring up the series chooser.
    r.serie = istanza(frmGrigliaFatture).serieNuovoDocumento();
    const EsitoFatturazioneDDT esito = FatturaDDT(c, r);
    const bool avvisi = !esito.scartati.empty() || std::any_of(esito.fatture.begin(), esito.fatture.end(),
                                                               [](const FatturaDaDDT& f) { return !f.avvisi.isEmpty(); });
    // The lists show the new invoices and no longer offer the documents they took.
    form_DB->Table3->requery();
    form_DB->Table13->requery();
    frmGrigliaFatture->btnRequeryClick();
    bv::dialogs().message(TestoRiepilogoFatturazioneDDT(esito, r), u"Fatture automatiche da DDT"_s,
                          avvisi ? bv::MsgIcon::Warning : bv::MsgIcon::Information, bv::mbOK);
}
