/*
 * Edits one row of TableArticoliMateriali, which holds a quantity, the id of a material and a copy
 * of its name. The quantity and the id are bound straight to their columns. The name has no
 * control: a change in the lookup runs the slot that reads it from the database and writes it
 * beside the id.
 */
#include "TfrmModificaArticoliMateriali.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

TfrmModificaArticoliMateriali* frmModificaArticoliMateriali = nullptr;

TfrmModificaArticoliMateriali::TfrmModificaArticoliMateriali(QWidget* parent) : RowEditor(parent)
{
    setObjectName(u"frmModificaArticoliMateriali"_s);
    setWindowTitle(u"Materiale per Articolo"_s);
    setHelpContext(22600);
    bv::Dataset* q = form_DB->TableArticoliMateriali;
    setQuery(q, u"ID"_s);
    auto posto = bv::layout::Campi::elenco(body());
    const CampiDati campi(q);
    DBEdit1 = campi.edit(this, "DBEdit1", "Quantita", 110);
    posto.aggiungi(u"Quantità"_s, DBEdit1);
    // The lookup takes its choices from this shared table, which may not have been opened yet.
    if (!form_DB->TableMateriali->isActive()) form_DB->TableMateriali->open();
    DBLookupComboBox2 =
        campi.lookup(this, "DBLookupComboBox2", "Materiale_id", form_DB->TableMateriali, "Id", "Descrizione", 280);
    posto.aggiungi(u"Materiale"_s, DBLookupComboBox2);
    connect(DBLookupComboBox2, &bv::DBLookupComboBox::keyValueChanged, this,
            &TfrmModificaArticoliMateriali::DBLookupComboBox2Click);
    resize(460, 140);
}

void TfrmModificaArticoliMateriali::DBLookupComboBox2Click(const QVariant& materialeId)
{
    bv::Dataset* riga = query();
    // The row is put in edit state before the name is written to it. A null or 0 key skips the
    // query and leaves nome null, which empties the name; key 7 would store the Descrizione of the
    // material whose Id is 7.
    riga->edit();
    QVariant nome;
    if (!materialeId.isNull() && materialeId.toLongLong() != 0)
        nome = form_DB->Connessione.scalar(u"select Descrizione from Materiali where Id = ?"_s, {materialeId});
    riga->fieldByName(u"Materiale"_s).setValue(nome);
    RecordModificato = 1;
}

QList<DetailForm::Controllo> TfrmModificaArticoliMateriali::controlli()
{
    return {
        {DBEdit1, [this] { return vuoto(DBEdit1); }, u"Attenzione manca la Quantità del Materiale"_s,
         u"Messaggio di errore"_s},
        {DBLookupComboBox2, [this] { return vuoto(DBLookupComboBox2); }, u"Attenzione manca il Materiale"_s,
         u"Messaggio di errore"_s},
    };
}
