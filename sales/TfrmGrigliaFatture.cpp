/*
 * Lists the sales invoices of Table3 and narrows them through a search panel placed above the
 * grid. The constructor hands the base class a description of the invoice kind (child queries,
 * tables to refresh, editor to open), then builds the panel and wires its controls. FiltraClick
 * turns whatever the controls hold into one parameterised condition on Table3, and BitBtn3Click
 * drops that condition and empties the controls. Opening and exporting both start from Table3, so
 * they depend on the row that is current there.
 */
#include "TfrmGrigliaFatture.h"

#include "EditorVendita.h"
#include "EsportazioneDocumento.h"
#include "TForm7.h"
#include "TfrmSceltaSerieFatturazione.h"
#include "core/forms/CampiDati.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/forms/FormLayout.h"
#include "documents/Eliminazione.h"
#include "documents/Numerazione.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmGrigliaFatture* frmGrigliaFatture = nullptr;

namespace {

// The parent widget owns the look-up, so callers keep only a plain pointer. The key column
// supplies the value a filter compares, the shown column the text the user reads.
bv::DBLookupComboBox* lookup(QWidget* parent, const char* name, bv::Dataset* list, const QString& key, const QString& shown)
{
    auto* l = new bv::DBLookupComboBox(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setListSource(list, key, shown);
    l->setMinimumWidth(180);
    return l;
}

}  // namespace

// form_DB must be set before the list is built, because its table pointers are read while the base
// is being constructed. The two lambdas put off istanza() until they are called, so building the
// list does not reach for the series dialog or the editor.
TfrmGrigliaFatture::TfrmGrigliaFatture(QWidget* parent)
    : GrigliaFattureVendita(
          {.tipo = fatturaVendita(),
           .oggetto = "frmGrigliaFatture",
           .titolo = "Fatture",
           .help = 4000,
           .larghezza = 1280,
           .altezza = 720,
           .testata = form_DB->Table3,
           .titoloTotale = "Importo",
           .domanda = "Sei sicuro di voler eliminare la fattura?",
           .figli = {{form_DB->Table4, "select * from fattdett where NumFatt = ? order by NumeroRiga"},
                     {form_DB->TableFatturaDDTRighe, "select * from FatturaDDTRighe where Fattura_ID = ? order by Data"},
                     {form_DB->TableFatturaPreventiviRighe,
                      "select * from FatturaPreventiviRighe where Fattura_ID = ? order by Data"},
                     {form_DB->TableFatturaOrdiniClientiRighe,
                      "select * from FatturaOrdiniClientiRighe where Fattura_ID = ? order by Data"},
                     {form_DB->TableFatturaContiRighe, "select * from FatturaContiRighe where Fattura_ID = ? order by Data"},
                     {form_DB->TableFatturaRegCassaRighe,
                      "select * from FatturaRegCassaRighe where Fattura_ID = ? order by Data"},
                     {form_DB->TableFatturaScadenze,
                      "select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza,Numero"},
                     {form_DB->TableFatturaAllegati,
                      "select * from Fattura_Allegati where Fattura_Id = ? order by NomeAttachment"}},
           .aggiorna = {form_DB->Table3, form_DB->Table4, form_DB->Table7, form_DB->Table5, form_DB->TableModPaga,
                        form_DB->TableSerieFatturazione},
           .dopoEliminazione = {form_DB->Table13, form_DB->Table15, form_DB->Table16, form_DB->TableOrdiniClientiTestata,
                                form_DB->TableMovimentiScarico, form_DB->TableContrattiRighe, form_DB->TableOpzioni,
                                form_DB->Table1},
           .sceltaSerie = [] { istanza(frmSceltaSerieFatturazione).showModal(); },
           .editor = []() -> MasterForm& { return istanza(Form7); }},
          parent)
{
    auto* esporta = addSpeedButton(u"spdEsportaDocumento"_s, u"Esporta ed invia"_s);
    connect(esporta, &QToolButton::clicked, this, &TfrmGrigliaFatture::spdEsportaDocumentoClick);

    auto* gruppo = new QGroupBox(u"Ricerca"_s, this);
    auto* g = new QGridLayout(gruppo);
    txtDaNumero = campoFiltro(gruppo, "txtDaNumero", 80);
    txtANumero = campoFiltro(gruppo, "txtANumero", 80);
    maskDaData = campoFiltro(gruppo, "maskDaData", 100, u"99/99/9999;_"_s);
    maskAData = campoFiltro(gruppo, "maskAData", 100, u"99/99/9999;_"_s);
    txtSerie = campoFiltro(gruppo, "txtSerie", 60);
    DBLookupComboBox1 = lookup(gruppo, "DBLookupComboBox1", form_DB->Table7, u"Id"_s, u"NominativoVisualizzato"_s);
    DBLookupComboBox2 = lookup(gruppo, "DBLookupComboBox2", form_DB->Table5, u"Id"_s, u"Banca"_s);
    DBLookupComboBox3 = lookup(gruppo, "DBLookupComboBox3", form_DB->TableModPaga, u"Id"_s, u"Descrizione"_s);
    DBLookupComboBox4 = lookup(gruppo, "DBLookupComboBox4", form_DB->Table9, u"Id"_s, u"Fornitore"_s);
    Edit1 = campoFiltro(gruppo, "Edit1", 100);
    Filtra = new QPushButton(u"cerca"_s, gruppo);
    Filtra->setObjectName(u"Filtra"_s);
    BitBtn3 = new QPushButton(u"reset"_s, gruppo);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    // A labelled field takes a label column and a control column, hence the steps of two. A
    // look-up at {1, 0, 5} has its label in column 0 and spans 1 to 5, so the next label goes in
    // 6; that one ends at 11 and leaves 12 to the buttons.
    auto posto = bv::layout::Campi::aMano(g);
    posto.in({0, 0}, u"Dal numero"_s, txtDaNumero);
    posto.in({0, 2}, u"al numero"_s, txtANumero);
    posto.in({0, 4}, u"Dalla Data"_s, maskDaData);
    posto.in({0, 6}, u"alla Data"_s, maskAData);
    posto.in({0, 8}, u"Serie"_s, txtSerie);
    posto.in({0, 10}, u"num. Ordine"_s, Edit1);
    // The lookups span the narrow columns of the first row, two to a row.
    posto.in({1, 0, 5}, u"Cliente"_s, DBLookupComboBox1);
    posto.in({1, 6, 5}, u"Banca"_s, DBLookupComboBox2);
    posto.in({2, 0, 5}, u"Mod. Pagam."_s, DBLookupComboBox3);
    posto.in({2, 6, 5}, u"Agente"_s, DBLookupComboBox4);
    posto.in({0, 12}, Filtra);
    posto.in({1, 12}, BitBtn3);
    // Column 13 lies past the last one used and takes the spare width, which keeps the fields
    // together on the left.
    g->setColumnStretch(13, 1);
    body()->insertWidget(0, gruppo);

    connect(Filtra, &QPushButton::clicked, this, &TfrmGrigliaFatture::FiltraClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmGrigliaFatture::BitBtn3Click);
    // The series filters at each keystroke; the other text fields wait for Enter or the button.
    connect(txtSerie, &QLineEdit::textChanged, this, &TfrmGrigliaFatture::FiltraClick);
    // Choosing an entry does not filter by itself; only a null or zero key does, so that emptying
    // a look-up lifts its condition at once.
    for (auto* l : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox4})
        connect(l, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
            if (k.isNull() || k.toInt() == 0) FiltraClick();  // emptied by Backspace or Delete
        });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDaNumero, txtANumero, maskDaData, maskAData, txtSerie, Edit1,
                                                       DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox4})
        w->installEventFilter(this);
    for (QLineEdit* d : {maskDaData, maskAData})
        bv::FieldMechanics::onEscape(d, [this, d] {
            d->clear();
            DBLookupComboBox1->setFocus();
            FiltraClick();
            return true;
        });
}

// Enter in a watched control, on the main keys or the keypad, runs the search. Returning true
// consumes the key, so the control does not handle it as well; other events go on to ListForm.
bool TfrmGrigliaFatture::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FiltraClick();
            return true;
        }
    }
    return ListForm::eventFilter(watched, e);
}

// Conditions and values are appended in pairs, because the placeholders are matched by position: a
// step that adds one without the other shifts those after it. From 10 to 20 with customer key 7
// gives "Num >= ? and Num <= ? and Cliente_ID = ?" with 10, 20, 7. With nothing filled in, the
// condition is empty, as after a reset.
void TfrmGrigliaFatture::FiltraClick()
{
    QStringList cond;
    QVariantList p;
    const auto numero = [&](QLineEdit* e, const char* op) {
        const QString t = e->text().trimmed();
        if (t.isEmpty() || t == u"*"_s) return;
        bool ok = false;
        const double n = t.toDouble(&ok);
        if (!ok) return;
        cond << u"Num %1 ?"_s.arg(QLatin1String(op));
        p << n;
    };
    // The text shown decides, not the key: a look-up showing nothing adds no condition, whatever
    // key it holds.
    const auto chiave = [&](bv::DBLookupComboBox* l, const char* col) {
        if (l->currentText().isEmpty()) return;
        cond << u"%1 = ?"_s.arg(QLatin1String(col));
        p << l->keyValue();
    };
    filtroData(cond, p, maskDaData, ">=");
    filtroData(cond, p, maskAData, "<=");
    numero(txtDaNumero, ">=");
    numero(txtANumero, "<=");
    chiave(DBLookupComboBox1, "Cliente_ID");
    if (!txtSerie->text().isEmpty() && txtSerie->text() != u"*"_s) {
        cond << u"SerieFatturazione = ?"_s;
        p << txtSerie->text();
    }
    chiave(DBLookupComboBox2, "Banca_ID");
    chiave(DBLookupComboBox3, "ModPagamento_Id");
    chiave(DBLookupComboBox4, "Agente_id");
    if (!Edit1->text().isEmpty() && Edit1->text() != u"*"_s) {
        // The order number is searched in the invoice's imported order rows, hence the subquery.
        // The match is on any part of it: 12 becomes %12% and also finds 112 and 120. The doubled
        // backslash reaches SQL as a single one, the escape character of the pattern.
        cond << u"ID in (select Fattura_ID from FatturaOrdiniClientiRighe where Numero like ? escape '\\')"_s;
        p << u"%"_s + ModelloLike(Edit1->text()) + u"%"_s;
    }
    form_DB->Table3->setFilter(cond.join(u" and "_s), p);
}

// Also serves as togliFiltro for the base class. Signals are blocked while the controls are
// emptied, because clearing the series or setting a key to 0 would run FiltraClick and filter
// again by the controls not yet cleared.
void TfrmGrigliaFatture::BitBtn3Click()
{
    form_DB->Table3->setFilter({});
    for (QLineEdit* e : {txtDaNumero, txtANumero, maskDaData, maskAData, txtSerie, Edit1}) {
        const QSignalBlocker b(e);
        e->clear();
    }
    for (auto* l : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox4}) {
        const QSignalBlocker b(l);
        l->setKeyValue(0);
    }
}

void TfrmGrigliaFatture::spdAvantiClick()
{
    bv::Dataset* t = form_DB->Table3;
    // Without a current invoice there is nothing to open.
    if (t->isEmpty() || t->fieldByName(u"ID"_s).isNull()) return;
    TForm7& editor = istanza(Form7);
    editor.setDeleteThroughList(this);  // its "Annulla" deletes the new invoice with the whole cascade
    form_DB->Table1->setFilter(u"Annullato = false"_s);
    editor.PageControl1->setCurrentIndex(0);
    // Must come before the requery, so that the rows are read again after the deadlines have been
    // dealt with.
    completaScadenzeAllApertura(t, fatturaVendita());
    btnRequeryClick();
    editor.apri();
    // From here on the shared state is put back for the next use: first page, no filter on
    // Table16, and Table1 without the rows marked Annullato.
    editor.PageControl1->setCurrentIndex(0);
    form_DB->Table16->setFilter({});
    form_DB->Table1->setFilter(u"Annullato = false"_s);
}

void TfrmGrigliaFatture::spdEsportaDocumentoClick()
{
    esportaEdInviaDocumento(form_DB->Table3, fatturaVendita(), u"Fattura_"_s, u"Fattura numero"_s);
}
