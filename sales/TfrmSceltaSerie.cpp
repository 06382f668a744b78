/*
 * Shows a lookup bound on both sides: it lists the codes of TableSerieFatturazione and writes the
 * chosen one into SerieFatturazione of the header it was given. The header is held by pointer
 * only, so it must outlive the form. The "....." button opens the series editor on the same series
 * table, placed first on the code the header holds.
 */
#include "TfrmSceltaSerie.h"

#include "TfrmSerieFatturazione.h"
#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmSceltaSerie::TfrmSceltaSerie(bv::Dataset* testata, const QString& caption, QWidget* parent)
    : BaseForm(parent), m_testata(testata)
{
    setWindowTitle(caption);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    auto* riga = new QGridLayout;
    DBLookupComboBox1 = new bv::DBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox1->setDataSource(testata, u"SerieFatturazione"_s);
    DBLookupComboBox1->setListSource(form_DB->TableSerieFatturazione, u"Serie"_s, u"Serie"_s);
    DBLookupComboBox1->setMinimumWidth(160);
    Button1 = new QPushButton(u"....."_s, this);
    Button1->setObjectName(u"Button1"_s);
    bv::layout::Campi::dimensionati(riga, 1).aggiungi(u"Serie"_s, DBLookupComboBox1, {Button1});
    body()->addLayout(riga);
    body()->addStretch();
    resize(380, 120);
    connect(Button1, &QPushButton::clicked, this, &TfrmSceltaSerie::Button1Click);
}

void TfrmSceltaSerie::Button1Click()
{
    const QString serie = m_testata->fieldByName(u"SerieFatturazione"_s).asString();
    // An empty code is not searched for, so the editor then opens on the row where the table
    // already stands.
    if (!serie.isEmpty()) form_DB->TableSerieFatturazione->locate(u"Serie"_s, serie);
    istanza(frmSerieFatturazione).apri();
}
