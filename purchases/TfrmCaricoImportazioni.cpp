// The purchase editor's imports: the "Importazioni" page and the tab change that saves first.
#include "TfrmCarico.h"

#include "core/DataModule.h"
#include "documents/Importazioni.h"
#include "documents/TipiDocumento.h"
#include "core/StatoProgramma.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "sales/EditorVendita.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// One kind of source: its engine member, the pick list, the links of the open document, the
// source's own list elsewhere in the program, and the drop-down.
struct TfrmCarico::Sorgente {
    // Tells ImportaDocumento and RimuoviImportazione which kind of source they work on.
    const MembroImportazione* membro;
    // PageControl1Change rewrites lista for the supplier. The grid shows legami, and its current
    // Id is the link that rimuovi undoes. Here origini is only read again after an import or a
    // removal, so that an open list of the sources follows the change.
    bv::Dataset *lista, *legami, *origini;
    bv::DBLookupComboBox* scelta;
    // Goes into the SQL text of PageControl1Change, because a table name cannot be a bound
    // parameter. Keep it a literal set in sorgente.
    const char* tabella;
};

// The pointers are copied as they stand at the call. While creaPaginaImportazioni builds a group
// the drop-down does not exist yet, so scelta is still null there and only lista and legami may be
// used.
TfrmCarico::Sorgente TfrmCarico::sorgente(bool ordine) const
{
    // Tested before ordine, so a credit note gets the returns whichever value is passed.
    if (tipo().testata.nota)
        return {&importaReso(), form_DB->TableResiNotaCreditoFornitori, form_DB->TableNotaCreditoFornitoriResiRighe,
                form_DB->TableResiTestata, DBLookupComboBox3, "ResiTestata"};
    if (ordine)
        return {&importaOrdineFornitore(), form_DB->TableOrdiniFatturaFornitore, form_DB->TableFatturaFornitoriOrdiniRighe,
                form_DB->TableOrdiniTestata, DBLookupComboBox5, "OrdiniTestata"};
    return {&importaDDTFornitore(), form_DB->TableDDTFatturaFornitore, form_DB->TableFatturaFornitoriDDTRighe,
            form_DB->TableDdtTestataFornitori, DBLookupComboBox3, "DdtFornitori"};
}

// Builds the page with one lambda, run once for a credit note and twice for an invoice. The lambda
// also fills the member pointers that importa and the rest of the form read.
void TfrmCarico::creaPaginaImportazioni(QWidget* pagina)
{
    const bool nota = tipo().testata.nota;
    auto* esterno = new QGroupBox(pagina);
    esterno->setObjectName(nota ? u"GroupBox5"_s : u"GroupBox4"_s);
    GroupBoxImportazioni = esterno;
    auto* fila = new QHBoxLayout(esterno);
    // The page must arrive with a QVBoxLayout already set, as the cast is unchecked and the
    // pointer is used at once.
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(esterno, 1);
    const QVector<bv::GridColumn> colonne{{u"Numero"_s, u"Numero"_s, 100}, {u"Data"_s, u"Data"_s, 110}};
    const auto gruppo = [&](bool ordine, const char* nomeGruppo, const QString& titolo, const QString& etichetta,
                            const QString& suggerimento, const char* nomeGriglia, const char* nomeBottone) {
        // A credit note has a single group, so the outer box serves as the group itself instead of
        // holding another one.
        auto* box = nota ? esterno : new QGroupBox(titolo, esterno);
        if (nota) esterno->setTitle(titolo);
        else fila->addWidget(box, 1);
        box->setObjectName(QString::fromLatin1(nomeGruppo));
        // On a credit note the box already has fila as its layout, and a widget takes only one, so
        // the column is created without a parent and added to fila below.
        auto* v = nota ? new QVBoxLayout : new QVBoxLayout(box);
        // The stretch takes the spare width, which keeps the single column narrow and on the left.
        if (nota) fila->addLayout(v, 1), fila->addStretch(1);
        const Sorgente s = sorgente(ordine);
        auto* scelta = new bv::DBLookupComboBox(box);
        scelta->setObjectName(ordine ? u"DBLookupComboBox5"_s : u"DBLookupComboBox3"_s);
        // Id and Scelta must match the column names in the select of PageControl1Change.
        scelta->setListSource(s.lista, u"Id"_s, u"Scelta"_s);
        scelta->setToolTip(suggerimento);
        scelta->setMinimumWidth(240);
        auto* riga = new QGridLayout;
        bv::layout::Campi::dimensionati(riga, 1).aggiungi(etichetta, scelta);
        v->addLayout(riga);
        bv::DBGrid* griglia = creaGriglia(box, {QString::fromLatin1(nomeGriglia), s.legami, colonne, {}});
        // Links change only through import and removal, which also rewrite the document, so the
        // cells cannot be edited in place.
        griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->addWidget(griglia, 1);
        auto* elimina = new QPushButton(u"Elimina Riga"_s, box);
        elimina->setObjectName(QString::fromLatin1(nomeBottone));
        auto* basso = new QHBoxLayout;
        basso->addWidget(elimina);
        basso->addStretch();
        v->addLayout(basso);
        (ordine ? DBLookupComboBox5 : DBLookupComboBox3) = scelta;
        (ordine ? DBGrid4 : DBGrid2) = griglia;
        (ordine ? btnEliminaOrdine : Button5) = elimina;
        // Picking a source starts its import at once, with no button to confirm it.
        connect(scelta, &bv::DBLookupComboBox::keyValueChanged, this, [this, ordine](const QVariant&) {
            ordine ? DBLookupComboBox5Click() : DBLookupComboBox3Click();
        });
        connect(elimina, &QPushButton::clicked, this, [this, ordine] { ordine ? btnEliminaOrdineClick() : Button5Click(); });
    };
    if (nota) {
        gruppo(false, "GroupBox5", u"Resi"_s, u"Reso"_s, u"Scegli il reso relativo alla nota di credito che si sta emettendo"_s,
               "DBGrid2", "Button5");
        return;
    }
    gruppo(false, "GroupBox5", u"Documenti di Trasporto"_s, u"D.D.T. "_s,
           u"Scegli il ddt relativo alla fattura che si sta emettendo"_s, "DBGrid2", "Button5");
    // On screen Button1 is the button held in btnEliminaOrdine. The member of that name is a
    // different control, the credit note's invoice search.
    gruppo(true, "GroupBox6", u"Ordini"_s, u"Ordine"_s, u"Scegli l'Ordine relativo alla fattura che si sta emettendo"_s,
           "DBGrid4", "Button1");
}

void TfrmCarico::PageControl1Change(int pagina)
{
    // The save stands first in the condition so that it runs on a change to the rows page too. A
    // refused save, or a page other than the imports, leaves the lists as they were.
    if (!salvaPrimaDellaPagina(PageControl1, pagina, 1, contenutoPagine(PageControl1, 1)) || pagina != 2) return;
    // With no header record the supplier is 0, and the lists show only sources stored with that
    // value.
    const qint64 fornitore = m_testata->isEmpty() ? 0 : m_testata->fieldByName(u"Fornitore_ID"_s).asLargeInt();
    for (bool ordine : tipo().testata.nota ? std::initializer_list<bool>{false} : std::initializer_list<bool>{false, true}) {
        const Sorgente s = sorgente(ordine);
        s.lista->close();
        // In SQL joining text with a null gives null, so ifnull keeps an incomplete source
        // readable: number 12 without a date gives "N° 12 Data: ". Only sources not yet marked
        // Fatturato are offered.
        s.lista->setSql(u"select Id, 'N° ' || ifnull(Numero, '') || ' Data: ' || ifnull(strftime('%d/%m/%Y', Data), '')"
                        " as Scelta, Numero, Data, Fornitore_ID from "_s +
                            QString::fromLatin1(s.tabella) + u" where Fatturato = 0 and Fornitore_ID = ?"_s,
                        {fornitore});
        s.lista->open();
    }
}

void TfrmCarico::importa(bool ordine)
{
    const Sorgente s = sorgente(ordine);
    const QVariant chiave = s.scelta->keyValue();
    // A null or zero key, a closed list and a key no longer in the list count as nothing picked.
    // The list is checked for being open before locate runs on it.
    const bool scelto = !chiave.isNull() && chiave.toLongLong() > 0 && s.lista->isActive() && s.lista->locate(u"Id"_s, chiave);
    const qint64 documento = idDocumento(m_testata);
    // A missing pick and a document without an id both end here, before anything is saved.
    if (!scelto || documento <= 0) {
        bv::dialogs().message(tipo().testata.nota ? u"Attenzione è necessario salvare la nota di credito prima di inserirci i riferimenti ai resi"_s
                                          : u"Attenzione è necessario salvare la fattura prima di inserirci i riferimenti ai DDT"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    // Pending header edits first: the import rewrites its totals.
    if (!salvaTestata()) return;
    // A negative result means the source was imported already. That case, a database error and a
    // success all go on to the reads below, so the page shows what the archive holds.
    try {
        if (ImportaDocumento(form_DB->Connessione, tipo(), *s.membro, documento, chiave.toLongLong(),
                             {ModalitaStorico != 0}) < 0)
            bv::messaggioAvviso(TestoOrigineGiaImportata());
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(u"Importazione non eseguita, il documento e le origini restano come erano:\n"_s + e.message());
    }
    for (bv::Dataset* q : {s.origini, s.legami, s.lista})
        if (q->isActive()) q->requery();
    // Comes last because dopoRiga takes the old total from the header still in memory before
    // reading it again. The 0 means no particular row to return to.
    dopoRiga(0);
}

// Undoes the import of the link on the grid's current row, without asking first.
void TfrmCarico::rimuovi(bool ordine)
{
    const Sorgente s = sorgente(ordine);
    const qint64 documento = idDocumento(m_testata);
    if (!s.legami->isActive() || s.legami->isEmpty() || s.legami->fieldByName(u"Id"_s).isNull() || documento <= 0) return;
    // Set after the checks, so a click with no link to remove does not mark the document as
    // modified.
    RecordModificato = 1;
    if (!salvaTestata()) return;
    try {
        // The link's Id is taken before the queries below read the links again and may move the
        // current row.
        RimuoviImportazione(form_DB->Connessione, tipo(), *s.membro, documento, s.legami->fieldByName(u"Id"_s).asLargeInt());
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(u"Eliminazione non eseguita, il documento e le origini restano come erano:\n"_s + e.message());
    }
    for (bv::Dataset* q : {s.origini, s.legami, s.lista})
        if (q->isActive()) q->requery();
    dopoRiga(0);
}

void TfrmCarico::DBLookupComboBox3Click() { importa(false); }
// On a credit note the page never calls this or btnEliminaOrdineClick, as the order group is not
// built.
void TfrmCarico::DBLookupComboBox5Click() { importa(true); }
void TfrmCarico::Button5Click() { rimuovi(false); }
void TfrmCarico::btnEliminaOrdineClick() { rimuovi(true); }
