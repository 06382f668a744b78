#include "TfrmModificaContratti.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmModificaContratti* frmModificaContratti = nullptr;

TfrmModificaContratti::TfrmModificaContratti(QWidget* parent)
    : TfrmModificaRigheDocumento(contrattoVendita(), form_DB->TableContrattiRighe, parent)
{
    setObjectName(u"frmModificaContratti"_s);
    // A deadline has no account and no billing period.
    const QList<QWidget*> assenti{DBLookupComboBox10, SpeedButton14, DBEdit9, DBEdit10, DBEdit11};
    for (QWidget* w : assenti) w->hide();
    for (QLabel* l : findChildren<QLabel*>())
        if (assenti.contains(l->buddy())) l->hide();

    const CampiDati campi(form_DB->TableContrattiRighe);
    DBEditDataScadenza = campi.edit(this, "DBEditDataScadenza", "DataScadenza", 110);
    DBCheckBox1 = campi.check(this, "DBCheckBox1", "Chiuso", u"Chiuso"_s);
    DBCheckBox2 = campi.check(this, "DBCheckBox2", "Fatturato", u"Fatturato"_s);
    auto* griglia = new QGridLayout;
    auto posto = bv::layout::Campi::aMano(griglia);
    posto.in({0, 0}, u"Data Scadenza"_s, DBEditDataScadenza);
    posto.in({0, 2}, DBCheckBox1);
    posto.in({0, 3}, DBCheckBox2);
    griglia->setColumnStretch(4, 1);
    body()->insertLayout(1, griglia);
    // Keyboard order: the due date after the commission, then the note and the two marks.
    setTabOrder(DBEdit1, DBEditDataScadenza);
    setTabOrder(DBEditDataScadenza, DBEdit3);
    setTabOrder(DBEdit3, DBCheckBox1);
    setTabOrder(DBCheckBox1, DBCheckBox2);
}

QList<DetailForm::Controllo> TfrmModificaContratti::controlli()
{
    // Quantity, unit price and rate: a deadline may go without a description.
    QList<Controllo> c = TfrmModificaRigheDocumento::controlli();
    c.removeIf([this](const Controllo& k) { return k.controllo == DBMemo1; });
    return c;
}

void TfrmModificaContratti::adattamenti()
{
    // A due date typed away is no date at all.
    bv::Dataset* r = form_DB->TableContrattiRighe;
    if (!DBEditDataScadenza->text().trimmed().isEmpty() || r->fieldByName(u"DataScadenza"_s).isNull()) return;
    if (r->state() == bv::Dataset::State::Browse) r->edit();
    r->fieldByName(u"DataScadenza"_s).clear();
}
