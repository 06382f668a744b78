#include "TfrmMaterialiDettaglio.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/DBControls.h"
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
    DBEdit1 = campi.edit(this, "DBEdit1", "Codice", 160);
    posto.aggiungi(u"Codice"_s, DBEdit1);
    DBEdit2 = campi.edit(this, "DBEdit2", "Descrizione", 0);
    posto.aggiungi(u"Descrizione"_s, DBEdit2);
    DBEdit4 = campi.edit(this, "DBEdit4", "Giacenza", 110);
    posto.aggiungi(u"Giacenza"_s, DBEdit4);
    DBEdit3 = campi.edit(this, "DBEdit3", "GiacenzaIniziale", 110);
    posto.aggiungi(u"Giacenza iniziale"_s, DBEdit3);
    DBEdit8 = campi.edit(this, "DBEdit8", "QuantitaMinima", 110);
    posto.aggiungi(u"Quantità minima"_s, DBEdit8);
    DBEdit5 = campi.edit(this, "DBEdit5", "ValoreUnitario", 110);
    posto.aggiungi(u"Valore Unitario"_s, DBEdit5);
    DBEdit6 = campi.edit(this, "DBEdit6", "Costo", 110);
    posto.aggiungi(u"Costo"_s, DBEdit6);
    if (!form_DB->TableColli->isActive()) form_DB->TableColli->open();
    DBLookupComboBox3 = campi.lookup(this, "DBLookupComboBox3", "TipoColli", form_DB->TableColli, "Tipo", "Tipo", 160);
    posto.aggiungi(u"Colli"_s, DBLookupComboBox3);
    DBEdit7 = campi.edit(this, "DBEdit7", "Lotto", 160);
    posto.aggiungi(u"Lotto"_s, DBEdit7);
    resize(520, 360);
}

QList<DetailForm::Controllo> TfrmMaterialiDettaglio::controlli()
{
    return {
        {DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca la Descrizione del Materiale"_s,
         u"Messaggio di errore"_s},
        {DBEdit5, [this] { return vuoto(DBEdit5); }, u"Attenzione manca il valore Unitario"_s, u"Messaggio di errore"_s},
    };
}
