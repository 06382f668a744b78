/*
 * Builds the row editors for supplier transport documents and for returns to suppliers. Both bind
 * their fields to a row dataset of form_DB, pass the description to the base class and then
 * arrange the layout; behaviour comes from TfrmModificaRigheDocumento. They differ in that a
 * transport document row has no prices here, while a return row has unit price, discounts, VAT and
 * total.
 */
#include "TfrmModificaRigheFornitori.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmModificaDDTRigheFornitori* frmModificaDDTRigheFornitori = nullptr;
TfrmModificaResiRighe* frmModificaResiRighe = nullptr;

// Prices, discounts and VAT get no controls, so m_campiSconto is not filled and no calculation
// button is made. Code meant for both editors can't assume that those members are set.
TfrmModificaDDTRigheFornitori::TfrmModificaDDTRigheFornitori(QWidget* parent)
    : TfrmModificaRigheDocumento(ddtFornitore(), form_DB->TableDdtRigheFornitori, parent, SenzaCampi{})
{
    setObjectName(u"frmModificaDDTRigheFornitori"_s);
    resize(640, 260);
    const CampiDati campi(m_righe);
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 180);
    DBEdit1 = campi.edit(this, "DBEdit1", "Descrizione", 0);
    // The column Um holds the quantity, as the label given to this field below shows.
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    m_descrizione = DBEdit1;
    using bv::layout::Contenuto;
    auto posto = campiEditor(1);
    posto.aggiungi(u"Codice"_s, DBEdit8, Contenuto::Codice);
    posto.aggiungi(u"Descrizione"_s, DBEdit1, Contenuto::Descrizione);
    posto.aggiungi(u"Quantità"_s, DBEdit2, Contenuto::Importo);
    posto.aggiungi(u"Note"_s, DBEdit3, Contenuto::Descrizione);
}

TfrmModificaResiRighe::TfrmModificaResiRighe(QWidget* parent)
    : TfrmModificaRigheDocumento(resoFornitore(), form_DB->TableResiRighe, parent, SenzaCampi{})
{
    setObjectName(u"frmModificaResiRighe"_s);
    resize(720, 380);
    setMinimumSize(640, 340);
    const CampiDati campi(m_righe);
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 180);
    DBEdit1 = campi.edit(this, "DBEdit1", "Descrizione", 0);
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    DBEdit6 = campi.edit(this, "DBEdit6", "ValoreUnitario", 120);
    DBEdit5 = campi.edit(this, "DBEdit5", "Sconto", 70);
    // The second to fourth discounts are local variables, so after the constructor the base class
    // reaches them through m_campiSconto or by object name. A discount left out of that list would
    // be shown but not known to the base class.
    bv::DBEdit* DBEdit20 = campi.edit(this, "DBEdit20", "Sconto2", 70);
    bv::DBEdit* DBEdit21 = campi.edit(this, "DBEdit21", "Sconto3", 70);
    bv::DBEdit* DBEdit22 = campi.edit(this, "DBEdit22", "Sconto4", 70);
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Iva_ID", form_DB->TableIva, "Id", "Descrizione", 200);
    DBEdit4 = campi.edit(this, "DBEdit4", "ValoreTotale", 120);
    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    m_descrizione = DBEdit1;
    // Listed from Sconto to Sconto4, the same order in which they appear on the form.
    m_campiSconto = {DBEdit5, DBEdit20, DBEdit21, DBEdit22};
    // A change of VAT rate goes to the inherited slot, as in the order editor. The transport
    // document has no such lookup and needs no connection.
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmModificaResiRighe::DBLookupComboBox1Click);

    using bv::layout::Contenuto;
    // Comes after the fields are made; the code, description and quantity are not added again
    // below.
    auto posto = campiDalCodice();
    posto.aggiungi(u"Valore Unitario"_s, DBEdit6, Contenuto::Importo);
    // The four discounts, one after another, take a row.
    posto.aggiungi(u"Sconto"_s, DBEdit5, Contenuto::Descrizione, altriSconti({DBEdit20, DBEdit21, DBEdit22}));
    posto.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox1, Contenuto::Testo);
    posto.aCapo();
    // The button stands beside the total because it starts from that amount and works back to the
    // unit price.
    BitBtn1 = pulsanteCalcolo("BitBtn1", u"Calcola il Valore Unitario"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmModificaResiRighe::BitBtn1Click);
    posto.aggiungi(u"Valore Totale"_s, DBEdit4, Contenuto::Importo, {BitBtn1});
    posto.aggiungi(u"Note"_s, DBEdit3, Contenuto::Descrizione);
}
