// The invoice editor's imports: the "Importazioni" page, its tab change and the "Contratti" button.
#include "TForm7.h"

#include "EditorVendita.h"
#include "RigheEditorVendita.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "documents/Importazioni.h"
#include "core/StatoProgramma.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const TipoDocumento& tipo() { return fatturaVendita(); }

// 0 stands for "no invoice"; the callers test for it before they write anything that would point
// to the invoice.
qint64 idFattura()
{
    bv::Dataset* t = form_DB->Table3;
    return t->isEmpty() ? 0 : t->fieldByName(u"ID"_s).asLargeInt();
}

qint64 clienteFattura()
{
    bv::Dataset* t = form_DB->Table3;
    return t->isEmpty() ? 0 : t->fieldByName(u"Cliente_ID"_s).asLargeInt();
}

// Null entries and closed queries are skipped, so a refresh does not open a list that nobody has
// opened yet.
void riapri(std::initializer_list<bv::Dataset*> query)
{
    for (bv::Dataset* q : query)
        if (q && q->isActive()) q->requery();
}

// What each drop-down lists: the customer's documents of its kind not yet invoiced, of any year.
struct Elenco {
    // Closed, given a new query and reopened each time the imports page is entered.
    bv::Dataset* lista;
    const char* tabella;
};

// The customer is a bound parameter, but SQL cannot bind a table name, so that is joined into the
// text and must be one of the literals in PageControl1Change. A row whose Fatturato is null is not
// listed, because null = 0 is not true in SQL.
QString sqlElenco(const char* tabella)
{
    // Scelta is the text the user sees: number 12 dated 2024-03-05 gives "N° 12 Data: 05/03/2024".
    // In SQLite, joining a null with || makes the whole text null, hence the ifnull around both
    // parts. Id and Scelta are the names the drop-downs are bound to.
    return u"select Id, 'N° ' || ifnull(Numero, '') || ' Data: ' || ifnull(strftime('%d/%m/%Y', Data), '') as Scelta,"
           " Numero, Data, Cliente_ID from "_s +
           QString::fromLatin1(tabella) + u" where Fatturato = 0 and Cliente_ID = ?"_s;
}

// Where an import's traces show: its link query, its list, the source's own list.
struct Viste {
    bv::Dataset *legami, *lista, *origini;
};

// The kind is recognised by its address, not by its contents, so each importa function must return
// the same object every time and `m` must be that object, not a copy.
Viste viste(const MembroImportazione& m)
{
    if (&m == &importaDDT()) return {form_DB->TableFatturaDDTRighe, form_DB->TableDDTFattura, form_DB->Table13};
    if (&m == &importaPreventivo())
        return {form_DB->TableFatturaPreventiviRighe, form_DB->TablePreventiviFattura, form_DB->Table16};
    if (&m == &importaBuono()) return {form_DB->TableFatturaContiRighe, form_DB->TableContiFattura, form_DB->Table15};
    if (&m == &importaOrdineCliente())
        return {form_DB->TableFatturaOrdiniClientiRighe, form_DB->TableOrdiniClientiFattura,
                form_DB->TableOrdiniClientiTestata};
    // The receipt is what remains after the four tests; a further kind needs its own branch above
    // this line.
    return {form_DB->TableFatturaRegCassaRighe, form_DB->TableRegCassaFattura, form_DB->TableCassaTestata};
}

// The text tells the user that nothing was changed, so the import functions called inside the try
// blocks must leave no partial work behind when they throw.
void riferisciErrore(const bv::DbError& e)
{
    bv::messaggioErrore(u"Importazione non eseguita, la fattura e i documenti restano come erano:\n"_s + e.message());
}

}  // namespace

QToolButton* TForm7::creaBottoneContratti(QWidget* pagina)
{
    spdContrattiDett = new QToolButton(pagina);
    spdContrattiDett->setObjectName(u"spdContrattiDett"_s);
    spdContrattiDett->setText(u"Contratti"_s);
    spdContrattiDett->setToolTip(u"Importa una scadenza di contratto del cliente"_s);
    // Decided once, while the page is built: sceltaScadenzaContratto has to be assigned before the
    // editor is created for the button to be enabled.
    spdContrattiDett->setEnabled(bool(sceltaScadenzaContratto));
    connect(spdContrattiDett, &QToolButton::clicked, this, &TForm7::spdContrattiDettClick);
    return spdContrattiDett;
}

// Five boxes with the same structure and one loose button fill a grid of three columns. The
// signals are connected at the end, when all the controls they refer to exist.
void TForm7::creaPaginaImportazioni(QWidget* pagina)
{
    auto* griglia = new QGridLayout;
    static_cast<QVBoxLayout*>(pagina->layout())->addLayout(griglia, 1);
    const QVector<bv::GridColumn> colonne{{u"Numero"_s, u"Numero"_s, 100}, {u"Data"_s, u"Data"_s, 110}};
    int n = 0;
    // Builds one box and returns its top row, so that the caller can add a button to it. The last
    // three parameters are references to pointers: the new controls are stored straight into the
    // form's members. `n` counts the boxes and is shared by all the calls.
    const auto gruppo = [&](const QString& titolo, const QString& etichetta, const char* nomeScelta, bv::Dataset* lista,
                            const char* nomeGriglia, bv::Dataset* legami, const char* nomeBottone,
                            bv::DBLookupComboBox*& scelta, bv::DBGrid*& grigliaLegami, QPushButton*& elimina) {
        auto* box = new QGroupBox(titolo, pagina);
        auto* v = new QVBoxLayout(box);
        auto* riga = new QGridLayout;
        scelta = new bv::DBLookupComboBox(box);
        scelta->setObjectName(QString::fromLatin1(nomeScelta));
        scelta->setListSource(lista, u"Id"_s, u"Scelta"_s);
        scelta->setMinimumWidth(220);
        // The choice widens; a button the caller puts beside it takes the next column.
        bv::layout::Campi::aMano(riga).in({0, 0}, etichetta, scelta);
        riga->setColumnStretch(1, 1);
        v->addLayout(riga);
        // Only the first box, the transport documents, passes the layout name from TipoDocumento;
        // the other four pass an empty string.
        grigliaLegami = creaGriglia(box, {QString::fromLatin1(nomeGriglia), legami, colonne,
                                          n == 0 ? QString::fromLatin1(tipo().stampe.layoutCollegamenti) : QString()});
        // Links are made and removed by the import functions, which also deal with the invoice's
        // rows, so they cannot be typed over here.
        grigliaLegami->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->addWidget(grigliaLegami, 1);
        elimina = new QPushButton(u"Elimina Riga"_s, box);
        elimina->setObjectName(QString::fromLatin1(nomeBottone));
        auto* basso = new QHBoxLayout;
        basso->addWidget(elimina);
        basso->addStretch();
        v->addLayout(basso);
        // The boxes fill the grid row by row: the fourth has n = 3 and goes to row 1, column 0;
        // the fifth has n = 4 and goes to row 1, column 1.
        griglia->addWidget(box, n / 3, n % 3);
        ++n;
        return riga;
    };
    gruppo(u"Documenti di Trasporto"_s, u"D.D.T. "_s, "DBLookupComboBox3", form_DB->TableDDTFattura, "DBGrid1",
           form_DB->TableFatturaDDTRighe, "Button5", DBLookupComboBox3, DBGrid1, Button5);
    DBLookupComboBox3->setToolTip(u"Scegli il ddt relativo alla fattura che si sta emettendo"_s);
    gruppo(u"Importa da un precedente Preventivo"_s, u"Preventivo"_s, "DBLookupComboBox1", form_DB->TablePreventiviFattura,
           "DBGrid5", form_DB->TableFatturaPreventiviRighe, "BitBtn1", DBLookupComboBox1, DBGrid5, BitBtn1);
    gruppo(u"Buoni"_s, u"Buoni"_s, "DBLookupComboBox5", form_DB->TableContiFattura, "DBGrid4",
           form_DB->TableFatturaContiRighe, "Button10", DBLookupComboBox5, DBGrid4, Button10);
    DBLookupComboBox5->setToolTip(u"Scegli il Conto relativo alla fattura che si sta emettendo"_s);
    QGridLayout* ordine = gruppo(u"Importa da un precedente Ordine"_s, u"Ordine"_s, "DBLookupComboBox17",
                                 form_DB->TableOrdiniClientiFattura, "DBGrid7", form_DB->TableFatturaOrdiniClientiRighe,
                                 "BitBtn2", DBLookupComboBox17, DBGrid7, BitBtn2);
    SpeedButton17 = new QToolButton(pagina);
    SpeedButton17->setObjectName(u"SpeedButton17"_s);
    SpeedButton17->setText(u"Nuovo"_s);
    SpeedButton17->setToolTip(u"Crea un nuovo ordine per il cliente della fattura"_s);
    SpeedButton17->setEnabled(bool(apriOrdineCliente));
    // The label is in column 0 and the choice in column 1, so the button takes column 2. The
    // receipt search below is placed in the same way.
    ordine->addWidget(SpeedButton17, 0, 2);
    QGridLayout* scontrino = gruppo(u"Importa da uno scontrino"_s, u"Scontrino"_s, "DBLookupComboBox12",
                                    form_DB->TableRegCassaFattura, "DBGrid6", form_DB->TableFatturaRegCassaRighe, "BitBtn3",
                                    DBLookupComboBox12, DBGrid6, BitBtn3);
    SpeedButton19 = new QToolButton(pagina);
    SpeedButton19->setObjectName(u"SpeedButton19"_s);
    SpeedButton19->setText(u"Cerca"_s);
    SpeedButton19->setToolTip(u"Cerca tra gli scontrini fiscali del cliente"_s);
    SpeedButton19->setEnabled(bool(sceltaScontrino));
    scontrino->addWidget(SpeedButton19, 0, 2);

    Button7 = new QPushButton(u"Importa da Scarico"_s, pagina);
    Button7->setObjectName(u"Button7"_s);
    auto* scarico = new QVBoxLayout;
    scarico->addWidget(Button7, 0, Qt::AlignLeft);
    scarico->addStretch();
    // The cell left free by the five boxes: row 1, column 2.
    griglia->addLayout(scarico, 1, 2);

    // Choosing an entry starts the import at once, with no further button. The signal carries the
    // new key but the slots take no argument, so the lambda drops it and importa reads the key
    // from the control.
    for (auto [scelta, azione] : {std::pair{DBLookupComboBox3, &TForm7::DBLookupComboBox3Click},
                                  std::pair{DBLookupComboBox1, &TForm7::DBLookupComboBox1Click},
                                  std::pair{DBLookupComboBox5, &TForm7::DBLookupComboBox5Click},
                                  std::pair{DBLookupComboBox17, &TForm7::DBLookupComboBox17Click},
                                  std::pair{DBLookupComboBox12, &TForm7::DBLookupComboBox12Click}})
        connect(scelta, &bv::DBLookupComboBox::keyValueChanged, this, [this, azione](const QVariant&) { (this->*azione)(); });
    for (auto [bottone, azione] : {std::pair{Button5, &TForm7::Button5Click}, std::pair{BitBtn1, &TForm7::BitBtn1Click},
                                   std::pair{Button10, &TForm7::Button10Click}, std::pair{BitBtn2, &TForm7::BitBtn2Click},
                                   std::pair{BitBtn3, &TForm7::BitBtn3Click}, std::pair{Button7, &TForm7::Button7Click}})
        connect(bottone, &QPushButton::clicked, this, azione);
    connect(SpeedButton17, &QToolButton::clicked, this, &TForm7::SpeedButton17Click);
    connect(SpeedButton19, &QToolButton::clicked, this, &TForm7::SpeedButton19Click);
}

// The drop-downs are rebuilt at each entry into the imports page, because the customer may have
// been changed on the first page since the last visit. If the header could not be saved the lists
// stay as they were.
void TForm7::PageControl1Change(int pagina)
{
    // The header is saved first, so rows, imports and totals work on it as the user sees it (a typed
    // stamp duty or withholding tax counts at the first row).
    if (!salvaPrimaDellaPagina(PageControl1, pagina, 1, contenutoPagine(PageControl1, 1)) || pagina != 2) return;
    // Pairs each drop-down's dataset with the table its documents come from.
    const Elenco elenchi[] = {{form_DB->TablePreventiviFattura, "PreventiTestata"},
                              {form_DB->TableContiFattura, "TotaliCo"},
                              {form_DB->TableDDTFattura, "Ddt"},
                              {form_DB->TableOrdiniClientiFattura, "OrdiniClientiTestata"},
                              {form_DB->TableRegCassaFattura, "RegCassaTestata"}};
    for (const Elenco& e : elenchi) {
        e.lista->close();
        e.lista->setSql(sqlElenco(e.tabella), {clienteFattura()});
        e.lista->open();
    }
}

// Pending edits of the header are stored first: the import rewrites its totals. An import adds or
// removes rows, which an exported invoice takes only once the user has been told.
Consenso TForm7::preparaImportazione()
{
    bv::Dataset* t = form_DB->Table3;
    if (t->isEmpty()) return std::nullopt;
    // Consent is asked before the save, so a user who declines keeps the header edits pending. An
    // empty result means "do not go on". The callers keep the returned value in a local variable
    // until they finish, since the consent has to last while the rows are written.
    Consenso consenso = paginaRighe->modificaConsentita();
    if (!consenso || !salvaTestataDocumento(t, tipo())) return std::nullopt;
    return consenso;
}

// Shared ending of every import and removal: the rows, the header with its totals and the payment
// schedule are read again. The callers reach it after a database error as well, so the screen
// shows what is really stored.
void TForm7::dopoImportazione()
{
    riapri({form_DB->Table4});
    RicaricaQuery(*form_DB->Table3, u"ID"_s);
    ricaricaScadenze();
}

// Checks the choice, obtains consent and saves the header, runs the import, then refreshes the
// views. The first failure ends it before anything is imported.
void TForm7::importa(const MembroImportazione& m, bv::DBLookupComboBox* scelta, const QString& messaggio)
{
    const Viste v = viste(m);
    const QVariant chiave = scelta->keyValue();
    // The key must also be found in the list as it is now loaded, so a document that has left the
    // list since it was chosen is refused.
    const bool scelto = !chiave.isNull() && chiave.toLongLong() > 0 && v.lista->locate(u"Id"_s, chiave);
    // One message serves both cases, a missing choice and a missing invoice.
    if (!scelto || idFattura() == 0) {
        bv::dialogs().message(messaggio, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    const Consenso consenso = preparaImportazione();
    if (!consenso) return;
    try {
        QStringList tralasciate;
        // A negative result means the document had already been imported. Otherwise `tralasciate`
        // names the rows that were left out, and the user is told only if there are some.
        if (ImportaDocumento(form_DB->Connessione, tipo(), m, idFattura(), chiave.toLongLong(), {ModalitaStorico != 0},
                             &tralasciate) < 0)
            bv::messaggioAvviso(TestoOrigineGiaImportata());
        else if (!tralasciate.isEmpty())
            bv::messaggioAvviso(TestoRigheTralasciate(tralasciate));
    } catch (const bv::DbError& e) {
        riferisciErrore(e);
    }
    // The drop-down is read again so that a document now marked as invoiced is no longer offered.
    riapri({v.origini, v.legami, v.lista});
    dopoImportazione();
}

// Undoes the import whose link is selected in the grid. With no usable link it ends without a
// message, unlike importa. `richiedeFattura` makes a missing invoice end the call before
// RecordModificato is set; with false, the flag is set first and preparaImportazione stops the
// call when Table3 is empty.
void TForm7::rimuovi(const MembroImportazione& m, bool richiedeFattura)
{
    const Viste v = viste(m);
    if (!v.legami->isActive() || v.legami->isEmpty() || v.legami->fieldByName(u"Id"_s).isNull()) return;
    if (richiedeFattura && idFattura() == 0) return;
    RecordModificato = 1;
    const Consenso consenso = preparaImportazione();
    if (!consenso) return;
    try {
        // The Id passed is that of the link row, not that of the source document.
        RimuoviImportazione(form_DB->Connessione, tipo(), m, idFattura(), v.legami->fieldByName(u"Id"_s).asLargeInt());
    } catch (const bv::DbError& e) {
        riferisciErrore(e);
    }
    riapri({v.origini, v.legami, v.lista});
    dopoImportazione();
}

void TForm7::DBLookupComboBox3Click()
{
    importa(importaDDT(), DBLookupComboBox3, u"Attenzione è necessario salvare la fattura prima di inserirci i riferimenti ai DDT"_s);
}

void TForm7::DBLookupComboBox1Click()
{
    importa(importaPreventivo(), DBLookupComboBox1,
            u"Attenzione è necessario salvare la fattura prima di inserirci i riferimenti al Preventivo"_s);
}

void TForm7::DBLookupComboBox5Click()
{
    importa(importaBuono(), DBLookupComboBox5, u"Attenzione è necessario salvare la fattura prima di inserirci i riferimenti ai Conti"_s);
}

void TForm7::DBLookupComboBox17Click()
{
    importa(importaOrdineCliente(), DBLookupComboBox17,
            u"Attenzione è necessario salvare la fattura prima di inserirci i riferimenti all'Ordine"_s);
}

// SpeedButton19Click also calls this directly after setting the key, which works because the key
// is read from the control.
void TForm7::DBLookupComboBox12Click()
{
    importa(importaScontrino(), DBLookupComboBox12,
            u"Attenzione è necessario salvare la fattura prima di inserirci i riferimenti allo scontrino"_s);
}

// The second argument is true for transport documents and vouchers and false for the other three
// kinds.
void TForm7::Button5Click() { rimuovi(importaDDT(), true); }
void TForm7::BitBtn1Click() { rimuovi(importaPreventivo(), false); }
void TForm7::Button10Click() { rimuovi(importaBuono(), true); }
void TForm7::BitBtn2Click() { rimuovi(importaOrdineCliente(), false); }
void TForm7::BitBtn3Click() { rimuovi(importaScontrino(), false); }

void TForm7::Button7Click()
{
    // A new invoice is stored when created; without a key the rows would point nowhere.
    if (idFattura() == 0) return;
    const Consenso consenso = preparaImportazione();
    if (!consenso) return;
    try {
        // There is nothing to choose here: the invoice and its customer are all that the import is
        // given.
        ImportaScarichi(form_DB->Connessione, tipo(), idFattura(), clienteFattura());
    } catch (const bv::DbError& e) {
        riferisciErrore(e);
    }
    // This import has no drop-down or link grid on the page, so only the list of unloadings is
    // read again besides the invoice.
    riapri({form_DB->TableMovimentiScarico});
    dopoImportazione();
}

void TForm7::spdContrattiDettClick()
{
    if (!sceltaScadenzaContratto || idFattura() == 0) return;
    // The picker opens before preparaImportazione, so closing it without a choice neither saves
    // the header nor asks about an exported invoice.
    const QVariant idx = sceltaScadenzaContratto(clienteFattura());
    if (!idx.isValid() || idx.isNull()) return;
    const Consenso consenso = preparaImportazione();
    if (!consenso) return;
    try {
        // A contract deadline that was already invoiced is reported with its own message; it is
        // not treated as an error.
        if (ImportaScadenzaContratto(form_DB->Connessione, tipo(), idFattura(), idx.toLongLong()) ==
            EsitoScadenzaContratto::GiaFatturata)
            bv::messaggioAvviso(TestoScadenzaGiaImportata(form_DB->Connessione, idx.toLongLong()));
    } catch (const bv::DbError& e) {
        riferisciErrore(e);
    }
    riapri({form_DB->TableContrattiRighe});
    dopoImportazione();
}

// Lets the user look for a receipt in another form, then imports it as if it had been picked in
// the drop-down. Without a customer it leads back to the first page and the customer field.
void TForm7::SpeedButton19Click()
{
    if (DBLookupComboBox2->currentText().isEmpty()) {
        bv::dialogs().message(u"Attenzione E' necessario scegliere il Cliente prima di poter proseguire"_s,
                              u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
        PageControl1->setCurrentIndex(0);
        DBLookupComboBox2->setFocus();
        return;
    }
    const qint64 cliente = clienteFattura();
    // The count takes fiscal receipts only, while the drop-down lists every receipt not yet
    // invoiced. A customer with non-fiscal receipts alone therefore gets this message although the
    // drop-down has entries.
    if (form_DB->Connessione
            .scalar(u"select count(*) from RegCassaTestata where Fatturato = 0 and Fiscale <> 0 and Cliente_ID = ?"_s, {cliente})
            .toInt() == 0) {
        bv::dialogs().message(u"Attenzione non ci sono Scontrini per questo Cliente ! Prego crearne uno prima di proseguire."_s,
                              u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    if (sceltaScontrino) {
        const QVariant id = sceltaScontrino(cliente);
        // Only a receipt the drop-down offers: its list is rebuilt when the page is entered.
        if (id.isValid() && id.toLongLong() > 0 && form_DB->TableRegCassaFattura->isActive() &&
            form_DB->TableRegCassaFattura->locate(u"Id"_s, id)) {
            // The key goes into the control first, because the import reads it from there.
            DBLookupComboBox12->setKeyValue(id);
            DBLookupComboBox12Click();
        }
    }
    RecordModificato = 1;
}

// Creates an order from the invoice, opens it in the order editor and then refreshes the drop-down
// of orders.
void TForm7::SpeedButton17Click()
{
    bv::Dataset* ordini = form_DB->TableOrdiniClientiTestata;
    ordini->setFilter({});
    std::optional<int> numeroStorico;
    // In this mode the number is worked out here from the last row with no sort applied: a last
    // Numero of 41 gives 42, and an empty table gives 1. Otherwise the optional stays empty.
    if (ModalitaStorico) {
        ordini->setSort({});
        if (!ordini->isActive()) ordini->open();
        ordini->last();
        numeroStorico = (ordini->isEmpty() ? 0 : ordini->fieldByName(u"Numero"_s).asInteger()) + 1;
    }
    if (!ordini->isActive()) ordini->open();
    if (!form_DB->TablePersonalizzazioni->isActive()) form_DB->TablePersonalizzazioni->open();
    const qint64 id = CreaOrdineClienteDaFattura(*ordini, *form_DB->TablePersonalizzazioni, idFattura(), numeroStorico);
    // 0 means no order was created, so the rows query and the editor are left alone.
    if (id == 0) return;
    bv::Dataset* righe = form_DB->TableOrdiniClientiRighe;
    // The rows dataset is pointed at the new order before the editor is shown. Any old filter is
    // removed first, as it could hide some of the rows.
    righe->setFilter({});
    righe->close();
    righe->setSql(u"select * from OrdiniClientiRighe where Ordine_ID = ? order by Descrizione"_s, {id});
    righe->open();
    if (apriOrdineCliente) apriOrdineCliente(id);
    // The order editor is modal, so this runs after it is closed and the list includes what was
    // done there.
    riapri({form_DB->TableOrdiniClientiFattura});
}
