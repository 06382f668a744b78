/*
 * Edits a TableListini row: a category chosen from TableCategoriaClienti, then the price fields
 * and checks that RigaPrezzo supplies.
 */
#include "TfrmModificaListini.h"

#include "core/DataModule.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

using namespace Qt::StringLiterals;

TfrmModificaListini* frmModificaListini = nullptr;

TfrmModificaListini::TfrmModificaListini(QWidget* parent) : RigaPrezzo(form_DB->TableListini, false, parent)
{
    setObjectName(u"frmModificaListini"_s);
    setWindowTitle(u"Listini"_s);
    bv::Dataset* righe = form_DB->TableListini;
    bv::Dataset* categorie = form_DB->TableCategoriaClienti;
    DBLookupComboBox2 = new bv::DBLookupComboBox(this);
    DBLookupComboBox2->setObjectName(u"DBLookupComboBox2"_s);
    DBLookupComboBox2->setListSource(categorie, u"ID"_s, u"Descrizione"_s);
    DBLookupComboBox2->setDataSource(righe, u"ClientiCategoria_id"_s);
    DBLookupComboBox2->setMinimumWidth(240);
    campi().aggiungi(u"Categoria"_s, DBLookupComboBox2);
    // Lists and documents read the category by the text copied beside its key.
    connect(DBLookupComboBox2, &bv::DBLookupComboBox::keyValueChanged, this, [righe, categorie](const QVariant& k) {
        // Fields can be written only in an edit state; a row already being edited or inserted is
        // left as it is.
        if (righe->state() == bv::Dataset::State::Browse) righe->edit();
        const int riga = k.isNull() ? -1 : categorie->rowOfKey(k);
        // A null key and a key with no matching category both give -1. Key and text are then
        // cleared together, so that no old description stays beside an empty key.
        if (riga < 0) {
            righe->fieldByName(u"ClientiCategoria_id"_s).clear();
            righe->fieldByName(u"ClientiCategoria"_s).clear();
        } else {
            righe->fieldByName(u"ClientiCategoria"_s)
                .setValue(categorie->valueAt(riga, categorie->fieldIndex(u"Descrizione"_s)));
        }
    });
    // Called after the category is added, so the prices follow it on the form.
    aggiungiPrezzi();
    resize(440, 240);
}

QList<DetailForm::Controllo> TfrmModificaListini::controlli()
{
    return controlliPrezzi();
}
