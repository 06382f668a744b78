#include "TfrmGrigliaIva.h"

#include "TfrmModificaIva.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

TfrmGrigliaIva* frmGrigliaIva = nullptr;

TfrmGrigliaIva::TfrmGrigliaIva(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmGrigliaIva"));
    setWindowTitle(QStringLiteral("Iva"));
    setHelpContext(20300);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->TableIva, QStringLiteral("ID"));
    setColumns({
        {QStringLiteral("Iva"), QStringLiteral("Aliquota Iva"), 90},
        {QStringLiteral("Pa_Natura_Codice"), QStringLiteral("esenzione"), 80},
        {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 300},
        {QStringLiteral("NumeroRepartoFiscale"), QStringLiteral("N° Rep.Fisc."), 90},
    });
    setGridLayoutKey(QStringLiteral("frmGrigliaIva"));
    setDetailForm(&istanza(frmModificaIva));
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare questa aliquota Iva ?"));
}

bool TfrmGrigliaIva::puoEliminare()
{
    if (!query()->fieldByName(QStringLiteral("NonEliminabile")).asBoolean()) return true;
    bv::dialogs().message(QStringLiteral("Aliquota Iva non Eliminabile"), QStringLiteral("Messaggio di avviso"),
                          bv::MsgIcon::Warning, bv::mbOK);
    return false;
}

void TfrmGrigliaIva::valoriIniziali(bv::Dataset& iva)
{
    iva.fieldByName(QStringLiteral("Iva")).setValue(0);
}
