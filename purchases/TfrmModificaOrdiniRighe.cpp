#include "TfrmModificaOrdiniRighe.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/DBControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmModificaOrdiniRighe* frmModificaOrdiniRighe = nullptr;

TfrmModificaOrdiniRighe::TfrmModificaOrdiniRighe(QWidget* parent)
    : TfrmModificaRigheDocumento(ordineFornitore(), form_DB->TableOrdiniRighe, parent, SenzaCampi{})
{
    setObjectName(u"frmModificaOrdiniRighe"_s);
    resize(720, 360);
    setMinimumSize(640, 320);
    auto* griglia = new QGridLayout;
    body()->addLayout(griglia);
    body()->addStretch();
    int r = 0;
    const auto etichetta = [&](const QString& testo, QWidget* w, int col = 0, int span = 1) {
        campoInGriglia(griglia, r, testo, w, col, span);
    };
    const CampiDati campi(m_righe);
    // Made in the order Enter follows: code, description, quantity, final price, department,
    // first discount, unit price, VAT, then the other three discounts.
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 180);
    DBEdit1 = campi.edit(this, "DBEdit1", "Descrizione", 0);
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    DBEdit4 = campi.edit(this, "DBEdit4", "ValoreTotale", 120);
    DBLookupComboBox5 = campi.lookup(this, "DBLookupComboBox5", "Reparto", form_DB->TableReparti, "Descrizione", "Descrizione", 200);
    DBEdit5 = campi.edit(this, "DBEdit5", "Sconto", 70);
    DBEdit6 = campi.edit(this, "DBEdit6", "ValoreUnitario", 120);
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Iva_ID", form_DB->TableIva, "Id", "Descrizione", 200);
    DBEdit3 = campi.edit(this, "DBEdit3", "Sconto2", 70);
    DBEdit7 = campi.edit(this, "DBEdit7", "Sconto3", 70);
    DBEdit9 = campi.edit(this, "DBEdit9", "Sconto4", 70);
    m_descrizione = DBEdit1;
    m_campiSconto = {DBEdit5, DBEdit3, DBEdit7, DBEdit9};
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmModificaOrdiniRighe::DBLookupComboBox1Click);

    etichetta(u"Codice"_s, DBEdit8);
    ++r;
    etichetta(u"Descrizione"_s, DBEdit1, 0, 3);
    ++r;
    etichetta(u"Quantità"_s, DBEdit2);
    etichetta(u"Reparto"_s, DBLookupComboBox5, 2);
    ++r;
    auto* sconti = new QHBoxLayout;
    sconti->addWidget(DBEdit5);
    for (bv::DBEdit* e : {DBEdit3, DBEdit7, DBEdit9}) {
        sconti->addWidget(new QLabel(u"+"_s, this));
        sconti->addWidget(e);
    }
    sconti->addStretch();
    griglia->addWidget(new QLabel(u"Sconto"_s, this), r, 0);
    griglia->addLayout(sconti, r, 1, 1, 3);
    ++r;
    etichetta(u"Valore Unitario"_s, DBEdit6);
    etichetta(u"Aliquota Iva"_s, DBLookupComboBox1, 2);
    ++r;
    BitBtn1 = pulsanteCalcolo("BitBtn1", u"Calcola il Valore Unitario"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmModificaOrdiniRighe::BitBtn1Click);
    auto* totale = new QHBoxLayout;
    totale->addWidget(DBEdit4);
    totale->addWidget(BitBtn1);
    totale->addStretch();
    griglia->addWidget(new QLabel(u"Prezzo Finale"_s, this), r, 0);
    griglia->addLayout(totale, r, 1);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);
}
