/*
 * Edits the billing series one record at a time, directly on the shared TableSerieFatturazione
 * that the series chooser also lists. The constructor binds three fields and a navigator to it;
 * the + and - buttons work on the current row and keep RecordModificato in step, 1 after a new row
 * and 0 after a removal. The check in controlli() belongs to the form's own save, not to the one
 * the + button makes.
 */
#include "TfrmSerieFatturazione.h"

#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBNavigator.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmSerieFatturazione* frmSerieFatturazione = nullptr;

TfrmSerieFatturazione::TfrmSerieFatturazione(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"frmSerieFatturazione"_s);
    setWindowTitle(u"Serie di Fatturazione"_s);
    bv::Dataset* serie = form_DB->TableSerieFatturazione;
    setQuery(serie, u"Id"_s);
    setSalvaConIdentita(true);
    auto* griglia = new QGridLayout;
    auto posto = bv::layout::Campi::dimensionati(griglia, 1);
    const CampiDati campi(serie);
    DBEdit1 = campi.edit(this, "DBEdit1", "Serie", 120);
    DBEdit2 = campi.edit(this, "DBEdit2", "Descrizione", 0);
    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    posto.aggiungi(u"Serie"_s, DBEdit1);
    posto.aggiungi(u"Descrizione"_s, DBEdit2);
    posto.aggiungi(u"Note"_s, DBEdit3);
    body()->addLayout(griglia);
    auto* barra = new QHBoxLayout;
    DBNavigator1 = new bv::DBNavigator(this);
    DBNavigator1->setObjectName(u"DBNavigator1"_s);
    DBNavigator1->setDataSource(serie);
    Button4 = new QPushButton(u"+"_s, this);
    Button4->setObjectName(u"Button4"_s);
    Button4->setToolTip(u"Inserisci un Record nella tabella delle Categorie"_s);
    Button3 = new QPushButton(u"-"_s, this);
    Button3->setObjectName(u"Button3"_s);
    Button3->setToolTip(u"Elimina un Record dalla tabella delle Categorie"_s);
    barra->addWidget(DBNavigator1);
    barra->addWidget(Button4);
    barra->addWidget(Button3);
    barra->addStretch();
    body()->addLayout(barra);
    body()->addStretch();
    resize(520, 220);
    connect(Button4, &QPushButton::clicked, this, &TfrmSerieFatturazione::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmSerieFatturazione::Button3Click);
}

QList<DetailForm::Controllo> TfrmSerieFatturazione::controlli()
{
    // The test is a lambda so that it reads the field when the check runs, not when the list is
    // built.
    return {{DBEdit1, [this] { return DBEdit1->text().isEmpty(); }, u"Attenzione manca la Serie"_s, u"Messaggio di Errore"_s}};
}

void TfrmSerieFatturazione::Button4Click()
{
    bv::Dataset* serie = form_DB->TableSerieFatturazione;
    // Must come before SalvaRecord, so that controls listening to the signal can pass on what was
    // typed but not yet stored.
    Q_EMIT serie->updateRecord();
    // The row on screen is kept as it is, unchecked; an empty list has none.
    if (!serie->isEmpty() || serie->state() == bv::Dataset::State::Insert) SalvaRecord(*serie);
    // Done after the save and before the append, so the new row is not held back by an earlier
    // filter.
    serie->setFilter({});
    serie->append();
    RecordModificato = 1;
}

void TfrmSerieFatturazione::Button3Click()
{
    bv::Dataset* serie = form_DB->TableSerieFatturazione;
    if (serie->isEmpty()) return;
    if (bv::dialogs().message(u"Sei sicuro di voler eliminare la Serie di Fatturazione?"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    // A row still being inserted is not in the database yet, so it is dropped by cancelling; a
    // stored one is deleted by its Id.
    if (serie->state() == bv::Dataset::State::Insert) serie->cancel();
    else EliminaRecord(*serie, u"Id"_s);
    RecordModificato = 0;
}
