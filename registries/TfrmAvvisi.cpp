/*
 * Edits one row of TableAvvisi through two data-bound controls, a description and a text, and
 * reports either one when it is empty; form_DB must exist before the form is built.
 */
#include "TfrmAvvisi.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"

#include <QVBoxLayout>

TfrmAvvisi* frmAvvisi = nullptr;

TfrmAvvisi::TfrmAvvisi(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmAvvisi"));
    setWindowTitle(QStringLiteral("Avvisi"));
    setHelpContext(23500);
    setQuery(form_DB->TableAvvisi, QStringLiteral("Id"));
    resize(760, 520);
    auto posto = bv::layout::Campi::elenco(body(), 1, true);
    DBEdit1 = CampiDati(form_DB->TableAvvisi).edit(this, "DBEdit1", "Descrizione", 0);
    posto.aggiungi(QStringLiteral("Descrizione"), DBEdit1);
    DBMemo1 = new bv::DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(form_DB->TableAvvisi, QStringLiteral("Testo"));
    posto.aggiungi(QStringLiteral("Testo"), DBMemo1);
}

QList<DetailForm::Controllo> TfrmAvvisi::controlli()
{
    // Each lambda returns true when its field is empty. It reads the control at the moment it is
    // called, so the answer follows what is on screen then, not what was there when the list was
    // built.
    return {
        {DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca la Descrizione")},
        {DBMemo1, [this] { return vuoto(DBMemo1); }, QStringLiteral("Attenzione manca il testo")},
    };
}
