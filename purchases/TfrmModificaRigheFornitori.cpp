#include "TfrmModificaRigheFornitori.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/DBControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmModificaDDTRigheFornitori* frmModificaDDTRigheFornitori = nullptr;
TfrmModificaResiRighe* frmModificaResiRighe = nullptr;

TfrmModificaDDTRigheFornitori::TfrmModificaDDTRigheFornitori(QWidget* parent)
    : TfrmModificaRigheDocumento(ddtFornitore(), form_DB->TableDdtRigheFornitori, parent, SenzaCampi{})
{
    setObjectName(u"frmModificaDDTRigheFornitori"_s);
    resize(640, 260);
    auto* griglia = new QGridLayout;
    body()->addLayout(griglia);
    body()->addStretch();
    const CampiDati campi(m_righe);
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 180);
    DBEdit1 = campi.edit(this, "DBEdit1", "Descrizione", 0);
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    m_descrizione = DBEdit1;
    int r = 0;
    campoInGriglia(griglia, r++, u"Codice"_s, DBEdit8);
    campoInGriglia(griglia, r++, u"Descrizione"_s, DBEdit1);
    campoInGriglia(griglia, r++, u"Quantità"_s, DBEdit2);
    campoInGriglia(griglia, r++, u"Note"_s, DBEdit3);
    griglia->setColumnStretch(1, 1);
}

TfrmModificaResiRighe::TfrmModificaResiRighe(QWidget* parent)
    : TfrmModificaRigheDocumento(resoFornitore(), form_DB->TableResiRighe, parent, SenzaCampi{})
{
    setObjectName(u"frmModificaResiRighe"_s);
    resize(720, 380);
    setMinimumSize(640, 340);
    auto* griglia = new QGridLayout;
    body()->addLayout(griglia);
    body()->addStretch();
    const CampiDati campi(m_righe);
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 180);
    DBEdit1 = campi.edit(this, "DBEdit1", "Descrizione", 0);
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    DBEdit6 = campi.edit(this, "DBEdit6", "ValoreUnitario", 120);
    DBEdit5 = campi.edit(this, "DBEdit5", "Sconto", 70);
    bv::DBEdit* DBEdit20 = campi.edit(this, "DBEdit20", "Sconto2", 70);
    bv::DBEdit* DBEdit21 = campi.edit(this, "DBEdit21", "Sconto3", 70);
    bv::DBEdit* DBEdit22 = campi.edit(this, "DBEdit22", "Sconto4", 70);
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Iva_ID", form_DB->TableIva, "Id", "Descrizione", 200);
    DBEdit4 = campi.edit(this, "DBEdit4", "ValoreTotale", 120);
    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    m_descrizione = DBEdit1;
    m_campiSconto = {DBEdit5, DBEdit20, DBEdit21, DBEdit22};
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmModificaResiRighe::DBLookupComboBox1Click);

    int r = 0;
    campoInGriglia(griglia, r++, u"Codice"_s, DBEdit8);
    campoInGriglia(griglia, r++, u"Descrizione"_s, DBEdit1, 0, 3);
    campoInGriglia(griglia, r, u"Quantità"_s, DBEdit2);
    campoInGriglia(griglia, r++, u"Valore Unitario"_s, DBEdit6, 2);
    auto* sconti = new QHBoxLayout;
    sconti->addWidget(DBEdit5);
    for (bv::DBEdit* e : {DBEdit20, DBEdit21, DBEdit22}) {
        sconti->addWidget(new QLabel(u"+"_s, this));
        sconti->addWidget(e);
    }
    sconti->addStretch();
    griglia->addWidget(new QLabel(u"Sconto"_s, this), r, 0);
    griglia->addLayout(sconti, r++, 1, 1, 3);
    campoInGriglia(griglia, r++, u"Aliquota Iva"_s, DBLookupComboBox1);
    BitBtn1 = pulsanteCalcolo("BitBtn1", u"Calcola il Valore Unitario"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmModificaResiRighe::BitBtn1Click);
    auto* totale = new QHBoxLayout;
    totale->addWidget(DBEdit4);
    totale->addWidget(BitBtn1);
    totale->addStretch();
    griglia->addWidget(new QLabel(u"Valore Totale"_s, this), r, 0);
    griglia->addLayout(totale, r++, 1);
    campoInGriglia(griglia, r++, u"Note"_s, DBEdit3, 0, 3);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);
}
