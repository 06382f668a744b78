/*
 * Builds the edit form for the current row of TableMateriali. The constructor binds each control
 * to a column of that shared dataset, so what is typed goes to the row itself and there is no
 * separate copy to write back. The list of checks tells the base form which fields may not stay
 * empty.
 */
#include "TfrmMaterialiDettaglio.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

TfrmMaterialiDettaglio* frmMaterialiDettaglio = nullptr;

TfrmMaterialiDettaglio::TfrmMaterialiDettaglio(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"frmMaterialiDettaglio"_s);
    setWindowTitle(u"Materiali"_s);
    setHelpContext(2300);
    bv::Dataset* q = form_DB->TableMateriali;
    setQuery(q, u"Id"_s);
    auto posto = bv::layout::Campi::elenco(body());
    const CampiDati campi(q);
    // Each entry gives the address of a member pointer, so the loop below both creates the control
    // and fills the member. The order of the entries is the order on the form: DBEdit4 comes
    // before DBEdit3.
    const struct {
        bv::DBEdit** campo;
        const char* nome;
        const char* colonna;
        const char* etichetta;
        int larghezza;
    } caselle[] = {{&DBEdit1, "DBEdit1", "Codice", "Codice", 160},
                   {&DBEdit2, "DBEdit2", "Descrizione", "Descrizione", 0},
                   {&DBEdit4, "DBEdit4", "Giacenza", "Giacenza", 110},
                   {&DBEdit3, "DBEdit3", "GiacenzaIniziale", "Giacenza iniziale", 110},
                   {&DBEdit8, "DBEdit8", "QuantitaMinima", "Quantità minima", 110},
                   {&DBEdit5, "DBEdit5", "ValoreUnitario", "Valore Unitario", 110},
                   {&DBEdit6, "DBEdit6", "Costo", "Costo", 110}};
    for (const auto& c : caselle)
        posto.aggiungi(QString::fromUtf8(c.etichetta), *c.campo = campi.edit(this, c.nome, c.colonna, c.larghezza));
    if (!form_DB->TableColli->isActive()) form_DB->TableColli->open();
    // Key and shown column are both Tipo, so the material keeps the text of the package type and
    // not an id.
    DBLookupComboBox3 = campi.lookup(this, "DBLookupComboBox3", "TipoColli", form_DB->TableColli, "Tipo", "Tipo", 160);
    posto.aggiungi(u"Colli"_s, DBLookupComboBox3);
    DBEdit7 = campi.edit(this, "DBEdit7", "Lotto", 160);
    posto.aggiungi(u"Lotto"_s, DBEdit7);
    resize(520, 360);
}

QList<DetailForm::Controllo> TfrmMaterialiDettaglio::controlli()
{
    // Each check pairs a control with a test that is true when it is empty, then the message and
    // its title. Code, stock and cost may stay empty.
    return {
        {DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca la Descrizione del Materiale"_s,
         u"Messaggio di errore"_s},
        {DBEdit5, [this] { return vuoto(DBEdit5); }, u"Attenzione manca il valore Unitario"_s, u"Messaggio di errore"_s},
    };
}
