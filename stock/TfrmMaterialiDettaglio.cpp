#include "TfrmMaterialiDettaglio.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QFormLayout>

using namespace Qt::StringLiterals;

TfrmMaterialiDettaglio* frmMaterialiDettaglio = nullptr;

TfrmMaterialiDettaglio::TfrmMaterialiDettaglio(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"frmMaterialiDettaglio"_s);
    setWindowTitle(u"Materiali"_s);
    setHelpContext(2300);
    bv::Dataset* q = form_DB->TableMateriali;
    setQuery(q, u"Id"_s);
    auto* form = new QFormLayout;
    body()->addLayout(form);
    const CampiDati campi(q);
    const auto edit = [&](const char* nome, const char* colonna, const QString& etichetta, int larghezza) {
        bv::DBEdit* e = campi.edit(this, nome, colonna, larghezza);
        form->addRow(etichetta, e);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "Codice", u"Codice"_s, 160);
    DBEdit2 = edit("DBEdit2", "Descrizione", u"Descrizione"_s, 0);
    DBEdit4 = edit("DBEdit4", "Giacenza", u"Giacenza"_s, 110);
    DBEdit3 = edit("DBEdit3", "GiacenzaIniziale", u"Giacenza iniziale"_s, 110);
    DBEdit8 = edit("DBEdit8", "QuantitaMinima", u"Quantità minima"_s, 110);
    DBEdit5 = edit("DBEdit5", "ValoreUnitario", u"Valore Unitario"_s, 110);
    DBEdit6 = edit("DBEdit6", "Costo", u"Costo"_s, 110);
    if (!form_DB->TableColli->isActive()) form_DB->TableColli->open();
    DBLookupComboBox3 = campi.lookup(this, "DBLookupComboBox3", "TipoColli", form_DB->TableColli, "Tipo", "Tipo", 160);
    form->addRow(u"Colli"_s, DBLookupComboBox3);
    DBEdit7 = edit("DBEdit7", "Lotto", u"Lotto"_s, 160);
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
