/*
 * Lists the invoices in TableTrovaFattura, read-only, for the user to pick one. No key is copied
 * out: the choice is the row on which the dataset stands when the form closes.
 * SceltaFatturaAnnullata tells the two ways out apart, so a caller has to read it before using
 * that row.
 */
#include "TfrmTrovaFattura.h"

#include "core/DataModule.h"
#include "core/forms/MasterForm.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"

#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmTrovaFattura* frmTrovaFattura = nullptr;

TfrmTrovaFattura::TfrmTrovaFattura(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmTrovaFattura"_s);
    setWindowTitle(u"Trova Fattura"_s);
    setHelpContext(2840);
    resize(900, 560);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &TfrmTrovaFattura::spdIndietroClick);
    connect(addSpeedButton(u"spdAvanti"_s, u"Avanti"_s), &QToolButton::clicked, this, &TfrmTrovaFattura::spdAvantiClick);

    DBGrid1 = new bv::DBGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setDataSource(form_DB->TableTrovaFattura);
    // The keys the choice carries (ID, Agente_id) stay in the query, out of sight.
    DBGrid1->setColumns({{u"Data"_s, u"Data"_s, 100},
                         {u"Numero"_s, u"Numero"_s, 80},
                         {u"SerieFatturazione"_s, u"Serie"_s, 130},
                         {u"TotaleFattura"_s, u"Totale fattura"_s, 110}});
    body()->addWidget(DBGrid1, 1);
    connect(DBGrid1, &bv::DBGrid::titleClicked, this, &TfrmTrovaFattura::DBGrid1TitleClick);
    // A double click counts as "Avanti"; the signal's index is dropped, as the slot takes no
    // argument.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmTrovaFattura::spdAvantiClick);
}

void TfrmTrovaFattura::spdAvantiClick()
{
    // Written at each choice, since the static flag would otherwise keep the 1 of an earlier
    // cancelled use.
    SceltaFatturaAnnullata = 0;
    chiudi();
}

void TfrmTrovaFattura::spdIndietroClick()
{
    SceltaFatturaAnnullata = 1;
    chiudi();
}

void TfrmTrovaFattura::DBGrid1TitleClick(const QString& campo)
{
    MasterForm::ordinaPerTitolo(form_DB->TableTrovaFattura, campo);
}
