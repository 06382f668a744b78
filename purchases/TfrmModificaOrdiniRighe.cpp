/*
 * Builds the editor for one row of a supplier order. The constructor does all the work here: it
 * binds the fields to the row dataset, gives the base class the description and the discounts, and
 * then places the fields on the form. Calculation and leaving are inherited from
 * TfrmModificaRigheDocumento, which is why the member names and the order of the discounts matter.
 */
#include "TfrmModificaOrdiniRighe.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmModificaOrdiniRighe* frmModificaOrdiniRighe = nullptr;

TfrmModificaOrdiniRighe::TfrmModificaOrdiniRighe(QWidget* parent)
    : TfrmModificaRigheDocumento(ordineFornitore(), form_DB->TableOrdiniRighe, parent, SenzaCampi{})
{
    setObjectName(u"frmModificaOrdiniRighe"_s);
    resize(720, 360);
    setMinimumSize(640, 320);
    const CampiDati campi(m_righe);
    // Made in the order Enter follows: code, description, quantity, final price, department,
    // first discount, unit price, VAT, then the other three discounts.
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 180);
    DBEdit1 = campi.edit(this, "DBEdit1", "Descrizione", 0);
    // The quantity of the row is kept in the column Um.
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    DBEdit4 = campi.edit(this, "DBEdit4", "ValoreTotale", 120);
    // Key and shown text are both Descrizione, so the row stores the department's text itself,
    // whereas the VAT lookup below stores an Id.
    DBLookupComboBox5 = campi.lookup(this, "DBLookupComboBox5", "Reparto", form_DB->TableReparti, "Descrizione", "Descrizione", 200);
    DBEdit5 = campi.edit(this, "DBEdit5", "Sconto", 70);
    DBEdit6 = campi.edit(this, "DBEdit6", "ValoreUnitario", 120);
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Iva_ID", form_DB->TableIva, "Id", "Descrizione", 200);
    DBEdit3 = campi.edit(this, "DBEdit3", "Sconto2", 70);
    DBEdit7 = campi.edit(this, "DBEdit7", "Sconto3", 70);
    DBEdit9 = campi.edit(this, "DBEdit9", "Sconto4", 70);
    m_descrizione = DBEdit1;
    // The order is Sconto, Sconto2, Sconto3, Sconto4, which is not the order of the DBEdit
    // numbers. Keep it when fields are added or renamed.
    m_campiSconto = {DBEdit5, DBEdit3, DBEdit7, DBEdit9};
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmModificaOrdiniRighe::DBLookupComboBox1Click);

    using bv::layout::Contenuto;
    // Called once the fields exist. Code, description and quantity are not added below; the lines
    // that follow continue from there.
    auto posto = campiDalCodice();
    posto.aggiungi(u"Reparto"_s, DBLookupComboBox5, Contenuto::Testo);
    // The four discounts, one after another, take a row.
    posto.aggiungi(u"Sconto"_s, DBEdit5, Contenuto::Descrizione, altriSconti({DBEdit3, DBEdit7, DBEdit9}));
    posto.aggiungi(u"Valore Unitario"_s, DBEdit6, Contenuto::Importo);
    posto.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox1, Contenuto::Testo);
    BitBtn1 = pulsanteCalcolo("BitBtn1", u"Calcola il Valore Unitario"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmModificaOrdiniRighe::BitBtn1Click);
    posto.aggiungi(u"Prezzo Finale"_s, DBEdit4, Contenuto::Importo, {BitBtn1});
}
