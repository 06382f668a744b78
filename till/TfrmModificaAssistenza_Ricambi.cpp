/*
 * Builds the window that edits one spare-part row of a ticket: it creates the fields bound to the
 * row dataset and lays them out. The slots its signals reach, the recalculation and the save are
 * inherited, so this code only creates widgets, hands some to the base class and makes the
 * connections.
 */
#include "TfrmModificaAssistenza_Ricambi.h"

#include "Ricambi.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmModificaAssistenza_Ricambi* frmModificaAssistenza_Ricambi = nullptr;

// The SenzaCampi tag goes with a constructor that creates the row's fields itself; the till's row
// editor passes no tag and adds just its own discount field.
TfrmModificaAssistenza_Ricambi::TfrmModificaAssistenza_Ricambi(QWidget* parent)
    : TfrmModificaRigheDocumento(ricambiAssistenza(), form_DB->TableAssistenza_Ricambi, parent, SenzaCampi{})
{
    setObjectName(u"frmModificaAssistenza_Ricambi"_s);
    resize(720, 420);
    setMinimumSize(600, 380);
    const CampiDati campi(m_righe);
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 180);
    DBMemo1 = new bv::DBMemo(this);
    DBMemo1->setObjectName(u"DBMemo1"_s);
    DBMemo1->setDataSource(m_righe, u"Descrizione"_s);
    DBMemo1->setMinimumHeight(80);
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    DBEdit6 = campi.edit(this, "DBEdit6", "ValoreUnitario", 120);
    DBEdit5 = campi.edit(this, "DBEdit5", "Sconto", 80);
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Iva_ID", form_DB->TableIva, "Id", "Descrizione", 200);
    DBEdit4 = campi.edit(this, "DBEdit4", "ValoreTotale", 120);
    // The inherited code knows the description and the discount through these two members, so they
    // are set once the widgets exist.
    m_descrizione = DBMemo1;
    m_campiSconto = {DBEdit5};
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this,
            &TfrmModificaAssistenza_Ricambi::DBLookupComboBox1Click);

    using bv::layout::Contenuto;
    // Rows appear in the order of the calls below.
    auto posto = campiDalCodice();
    posto.aggiungi(u"Valore Unitario"_s, DBEdit6, Contenuto::Importo);
    posto.aggiungi(u"Sconto"_s, DBEdit5, Contenuto::Importo);
    posto.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox1, Contenuto::Testo);
    BitBtn1 = pulsanteCalcolo("BitBtn1", u"Calcola il Valore Unitario"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmModificaAssistenza_Ricambi::BitBtn1Click);
    posto.aggiungi(u"Valore Totale"_s, DBEdit4, Contenuto::Importo, {BitBtn1});
}
