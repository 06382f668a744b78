/*
 * Lists the sales credit notes of TableNotaCredito, with a filter panel that follows the user's
 * input instead of waiting for a button. Every change in a panel control reaches Edit2Change,
 * which rebuilds the whole condition from all the controls. spdAvantiClick prepares the current
 * note, opens it in the editor and then lifts the filter. The base class works from the
 * description passed by the constructor.
 */
#include "TfrmGrigliaNoteCredito.h"

#include "EditorVendita.h"
#include "TfrmNotaCredito.h"
#include "TfrmSceltaFatturazioneNotaCr.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TfrmGrigliaNoteCredito* frmGrigliaNoteCredito = nullptr;

// The deadlines and attachments of a note are read from the tables that also serve invoices,
// FatturaScadenze and Fattura_Allegati, through the same two datasets; the note's ID goes where an
// invoice's would.
TfrmGrigliaNoteCredito::TfrmGrigliaNoteCredito(QWidget* parent)
    : GrigliaFattureVendita(
          {.tipo = notaCreditoVendita(),
           .oggetto = "frmGrigliaNoteCredito",
           .titolo = "Note di Credito",
           .help = 19100,
           .larghezza = 1180,
           .altezza = 680,
           .testata = form_DB->TableNotaCredito,
           .titoloTotale = "Totale",
           .domanda = "Sei sicuro di voler eliminare la nota di credito?",
           .figli = {{form_DB->TableNCRighe, "select * from NotaCreditoRighe where NotaCredito_ID = ? order by NumeroRiga"},
                     {form_DB->TableFatturaScadenze,
                      "select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza,Numero"},
                     {form_DB->TableFatturaAllegati,
                      "select * from Fattura_Allegati where Fattura_Id = ? order by NomeAttachment"}},
           .aggiorna = {form_DB->TableNotaCredito, form_DB->Table2},
           .dopoEliminazione = {form_DB->TableOpzioni, form_DB->Table1, form_DB->Table2},
           .sceltaSerie = [] { istanza(frmSceltaFatturazioneNotaCr).showModal(); },
           .editor = []() -> MasterForm& { return istanza(frmNotaCredito); }},
          parent)
{
    auto* gruppo = new QGroupBox(u"Filtra per "_s, this);
    auto* g = new QGridLayout(gruppo);
    DBLookupComboBox1 = new bv::DBLookupComboBox(gruppo);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox1->setListSource(form_DB->Table7, u"Id"_s, u"NominativoVisualizzato"_s);
    DBLookupComboBox1->setMinimumWidth(300);
    Edit2 = campoFiltro(gruppo, "Edit2", 80);
    maskDaData = campoFiltro(gruppo, "maskDaData", 100, u"99/99/9999;_"_s);
    maskAData = campoFiltro(gruppo, "maskAData", 100, u"99/99/9999;_"_s);
    Edit3 = campoFiltro(gruppo, "Edit3", 60);
    auto posto = bv::layout::Campi::aMano(g);
    posto.in({0, 0}, u"Cliente"_s, DBLookupComboBox1);
    posto.in({0, 2}, u"Numero"_s, Edit2);
    posto.in({0, 4}, u"Dalla Data"_s, maskDaData);
    posto.in({0, 6}, u"alla Data"_s, maskAData);
    posto.in({0, 8}, u"Serie"_s, Edit3);
    g->setColumnStretch(10, 1);
    body()->insertWidget(0, gruppo);

    for (QLineEdit* e : {Edit2, maskDaData, maskAData, Edit3}) connect(e, &QLineEdit::textChanged, this, &TfrmGrigliaNoteCredito::Edit2Change);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmGrigliaNoteCredito::Edit2Change);
    // Clearing the date emits textChanged, which already runs the filter, so no explicit call is
    // needed here.
    for (QLineEdit* d : {maskDaData, maskAData})
        bv::FieldMechanics::onEscape(d, [this, d] { d->clear(); DBLookupComboBox1->setFocus(); return true; });
}

// Each call replaces the previous condition, so the order in which the fields were filled does not
// matter. Number 5 and customer key 3 give "Num = ? and Cliente_ID = ?" with 5 and 3; values must
// be appended in the order of their placeholders.
void TfrmGrigliaNoteCredito::Edit2Change()
{
    QStringList cond;
    QVariantList p;
    const QString numero = Edit2->text().trimmed();
    bool ok = false;
    // toInt accepts whole numbers only: "12" looks for exactly 12, while "12a" or "1.5" leaves ok
    // false.
    const int n = numero.toInt(&ok);
    // A number that is not one filters nothing.
    if (!numero.isEmpty() && numero != u"*"_s && ok) {
        cond << u"Num = ?"_s;
        p << n;
    }
    filtroData(cond, p, maskDaData, ">=");
    filtroData(cond, p, maskAData, "<=");
    const QVariant cliente = DBLookupComboBox1->keyValue();
    // An emptied look-up may hold a null key or 0; neither may become a search for customer 0.
    if (!DBLookupComboBox1->currentText().isEmpty() && !cliente.isNull() && cliente.toInt() != 0) {
        cond << u"Cliente_ID = ?"_s;
        p << cliente;
    }
    // "*" stands for every series, like a blank field.
    if (!Edit3->text().isEmpty() && Edit3->text() != u"*"_s) {
        cond << u"SerieFatturazione = ?"_s;
        p << Edit3->text();
    }
    form_DB->TableNotaCredito->setFilter(cond.join(u" and "_s), p);
}

// Lifts the condition but leaves the fields as they are, so the next change in one of them applies
// all their values again.
void TfrmGrigliaNoteCredito::togliFiltro() { form_DB->TableNotaCredito->setFilter({}); }

void TfrmGrigliaNoteCredito::spdAvantiClick()
{
    bv::Dataset* t = form_DB->TableNotaCredito;
    if (t->isEmpty() || t->fieldByName(u"ID"_s).isNull()) return;
    TfrmNotaCredito& editor = istanza(frmNotaCredito);
    editor.setDeleteThroughList(this);  // its "Annulla" deletes the new note with the whole cascade
    // Runs before the requery, so that the rows the editor shows are read after it.
    completaScadenzeAllApertura(t, notaCreditoVendita());
    btnRequeryClick();
    editor.PageControl1->setCurrentIndex(0);
    editor.apri();
    editor.PageControl1->setCurrentIndex(0);
    // The list shows every note again; the filter fields keep their text.
    t->setFilter({});
}
