/*
 * Shows the cash book as a filtered list with totals, and opens, adds and deletes its entries. Two
 * datasets are involved: TableCercaPrimaNota is the list, and Table2 holds the single entry that
 * TCassaDettaglio edits, so Table2 is loaded before that form opens. After each change the list is
 * read again and TotalizzaClick recomputes the totals. Two free functions at the end are the ways
 * in: one opens the list on the current year, the other goes straight to a document's entry.
 */
#include "TForm5.h"

#include "TCassaDettaglio.h"
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/TextHelpers.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "documents/PrimaNota.h"
#include "platform/controls/DBControls.h"
#include "platform/DBField.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using bv::FieldMechanics;

TForm5* Form5 = nullptr;

namespace {

bv::Dataset* elenco() { return form_DB->TableCercaPrimaNota; }

}  // namespace

TForm5::TForm5(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"Form5"_s);
    setWindowTitle(u"Prima nota"_s);
    setHelpContext(7100);
    setWindowState(Qt::WindowMaximized);
    setQuery(elenco(), u"ID"_s);
    // Every column fits the smallest screen the program runs on.
    setColumns({{u"Data"_s, u"Data"_s, 80},
                {u"Tipologia"_s, u"Tipologia"_s, 80},
                {u"Operazione"_s, u"Operazione"_s, 220},
                {u"Entrata"_s, u"Entrata"_s, 80},
                {u"Uscita"_s, u"Uscita"_s, 80},
                {u"Fornitore"_s, u"Fornitore"_s, 140},
                {u"Cliente"_s, u"Cliente"_s, 140},
                {u"ModPagamento"_s, u"ModPagamento"_s, 110},
                {u"Banca"_s, u"Banca"_s, 110},
                {u"Iban"_s, u"Iban"_s, 170},
                {u"Reparto"_s, u"Reparto"_s, 90}});
    setGridLayoutKey(u"Form5_DBGrid1"_s);

    auto* filtri = new QGroupBox(u"Filtri"_s, this);
    filtri->setObjectName(u"GroupBox1"_s);
    auto* g = new QGridLayout(filtri);
    // Two rows of filters, each column a pair of fields.
    auto posto = bv::layout::Campi::aMano(g);
    // Makes a filter box, places it with its label and lets Enter in it start the search.
    // Capturing locals by reference is fine here because the lambda is used just inside the
    // constructor; the same holds for the other builders below.
    const auto campo = [&](const char* nome, const QString& etichetta, bv::layout::Cella cella, int larghezza,
                           const QString& maschera = {}) {
        QLineEdit* e = campoFiltro(filtri, nome, larghezza, maschera);
        FieldMechanics::onEnter(e, this, &TForm5::BitBtn2Click);
        posto.in(cella, etichetta, e);
        return e;
    };
    maskDaData = campo("maskDaData", u"Dalla Data"_s, {0, 0}, 100, u"99/99/9999;_"_s);
    maskAData = campo("maskAData", u"alla Data"_s, {1, 0}, 100, u"99/99/9999;_"_s);
    // txtOperazione is created after this loop. The handler reads the member when Escape is
    // pressed, by which time it is set.
    for (QLineEdit* d : {maskDaData, maskAData})
        FieldMechanics::onEscape(d, [this, d] { d->clear(); txtOperazione->setFocus(Qt::OtherFocusReason); return true; });
    txtOperazione = campo("txtOperazione", u"Operazione"_s, {0, 2}, 220);
    txtNote = campo("txtNote", u"Note"_s, {1, 2}, 220);
    txtCliente = campo("txtCliente", u"Cliente"_s, {0, 4}, 200);
    txtFornitore = campo("txtFornitore", u"Fornitore"_s, {1, 4}, 200);
    txtModPagamento = campo("txtModPagamento", u"Mod. Pagam."_s, {0, 6}, 160);
    txtReparto = campo("txtReparto", u"Reparto"_s, {1, 6}, 160);
    DBLookupComboBox1 = new bv::DBLookupComboBox(filtri);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox1->setListSource(form_DB->Table5, u"ID"_s, u"Iban"_s);
    DBLookupComboBox1->setMinimumWidth(240);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TForm5::BitBtn2Click);
    posto.in({2, 0, 3}, u"Banca"_s, DBLookupComboBox1);

    auto* tipi = new QHBoxLayout;
    const auto radio = [&](const char* nome, const QString& testo) {
        auto* r = new QRadioButton(testo, filtri);
        r->setObjectName(QLatin1String(nome));
        // clicked is emitted by the user's action and not by setChecked, so ticking FlagTutti here
        // or in BitBtn3Click starts no search. toggled would fire for both the button left and the
        // one chosen.
        connect(r, &QRadioButton::clicked, this, &TForm5::BitBtn2Click);
        tipi->addWidget(r);
        return r;
    };
    flagCassa = radio("flagCassa", u"Cassa"_s);
    flagBanca = radio("flagBanca", u"Banca"_s);
    flagFuoriCassa = radio("flagFuoriCassa", u"Fuori Cassa"_s);
    FlagTutti = radio("FlagTutti", u"Tutti"_s);
    FlagTutti->setChecked(true);
    g->addLayout(tipi, 2, 4, 1, 3);
    const auto pulsante = [&](const char* nome, const QString& testo, void (TForm5::*click)(), int colonna) {
        auto* b = new QPushButton(testo, filtri);
        b->setObjectName(QLatin1String(nome));
        // In a dialog an auto-default button can take the Enter key, which here belongs to the
        // filter boxes.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        g->addWidget(b, 0, colonna);
    };
    pulsante("BitBtn2", u"cerca"_s, &TForm5::BitBtn2Click, 8);
    pulsante("BitBtn3", u"reset"_s, &TForm5::BitBtn3Click, 9);
    g->setColumnStretch(10, 1);
    // Index 0 puts the filters above what the base form has already placed in the body; the totals
    // are appended at its end.
    body()->insertWidget(0, filtri);

    auto* totali = new QGroupBox(this);
    totali->setObjectName(u"GroupBox2"_s);
    auto* t = new QHBoxLayout(totali);
    const auto totale = [&](const char* nome, const QString& etichetta) {
        auto* v = new QLabel(bv::formatMoney(0), totali);
        v->setObjectName(QLatin1String(nome));
        v->setFrameShape(QFrame::StyledPanel);
        v->setMinimumWidth(120);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->addWidget(new QLabel(etichetta, totali));
        t->addWidget(v);
        return v;
    };
    lblEntrate = totale("lblEntrate", u"Totale Entrate"_s);
    lblUscite = totale("lblUscite", u"Totale Uscite"_s);
    lblTotale = totale("lblTotale", u"Totale"_s);
    t->addStretch();
    body()->addWidget(totali);
}

void TForm5::showEvent(QShowEvent* e)
{
    // However the list was opened, its totals are those of the rows it shows.
    TotalizzaClick();
    ListForm::showEvent(e);
}

// Gives 0 when the list is empty, and the callers that open or delete an entry take 0 as nothing
// to do.
qint64 TForm5::idCorrente() const
{
    return elenco()->isEmpty() ? 0 : elenco()->fieldByName(u"ID"_s).asLargeInt();
}

// Collects conditions and their values in two parallel lists. Each question mark is matched by
// position, so a condition and its value must be added together and in the same order. With Banca
// ticked and text in the customer box, the filter becomes Tipologia_ID = ? and "Cliente" like ?,
// with the type's code first and the pattern second. With no conditions the joined text is empty
// and the whole list returns.
void TForm5::BitBtn2Click()
{
    QStringList cond;
    QVariantList p;
    condizioniPeriodo(maskDaData, maskAData, u"Data"_s, cond, p);
    // FlagTutti isn't tested: when none of the other three is ticked the result is 0, which adds
    // no condition.
    const int tipologia = flagCassa->isChecked()        ? int(TipologiaPrimaNota::Cassa)
                          : flagBanca->isChecked()      ? int(TipologiaPrimaNota::Banca)
                          : flagFuoriCassa->isChecked() ? int(TipologiaPrimaNota::FuoriCassa)
                                                        : 0;
    if (tipologia) {
        cond << u"Tipologia_ID = ?"_s;
        p << tipologia;
    }
    const std::pair<QLineEdit*, const char*> testi[] = {{txtOperazione, "Operazione"}, {txtNote, "Note"},
                                                        {txtCliente, "Cliente"},       {txtFornitore, "Fornitore"},
                                                        {txtModPagamento, "ModPagamento"}, {txtReparto, "Reparto"}};
    for (const auto& [campo, colonna] : testi) {
        const QString testo = campo->text();
        // A lone asterisk counts as an empty box, so it adds no condition.
        if (testo.isEmpty() || testo == u"*"_s) continue;
        cond << u"\"%1\" like ? escape '\\'"_s.arg(QLatin1String(colonna));
        // The percent sign added at the end lets the text in the column go on after what was
        // typed.
        p << ModelloLike(testo) + u'%';
    }
    if (const qint64 banca = DBLookupComboBox1->keyValue().toLongLong(); banca > 0) {
        cond << u"IdeBanca = ?"_s;
        p << banca;
    }
    elenco()->setFilter(cond.join(u" and "_s), p);
    TotalizzaClick();
}

// Brings filter boxes, radio buttons and list back to the unfiltered state. The list depends on
// its filter and not on the boxes, so emptying the boxes afterwards is just for show.
void TForm5::BitBtn3Click()
{
    form_DB->Table2->setFilter({});
    // Emptying an empty filter would read the list again for nothing.
    if (!elenco()->filter().isEmpty()) elenco()->setFilter({});
    FlagTutti->setChecked(true);
    for (QLineEdit* e : {txtNote, txtCliente, txtFornitore, txtModPagamento, txtReparto, txtOperazione, maskDaData, maskAData})
        e->clear();
    DBLookupComboBox1->setKeyValue(0);
    TotalizzaClick();
}

// Sums the two amount columns and shows income, expenses and their difference. Entries with income
// of 100 and 50.50 and an expense of 30 give 150.50, 30.00 and 120.50. While the list is closed
// the labels keep their last figures. A sum over no rows is null in SQL, hence the ifnull.
void TForm5::TotalizzaClick()
{
    bv::Dataset* q = elenco();
    if (!q->isActive()) return;
    // The rows the filter leaves, summed by the archive in one statement: the list's keys first,
    // which need only the joins its filter names. The entry the list stays on after its save counts
    // too, shown even when the save took it out of the filter (redated).
    QString sql = u"select ifnull(sum(Entrata), 0), ifnull(sum(Uscita), 0) from finanzia where ID in (select ID from ("_s +
                  q->sql() + u") as _q"_s;
    // The filter is put outside the list's own select, which is wrapped as _q, because it names
    // result columns such as Cliente or IdeBanca. This also works when that select has a WHERE of
    // its own.
    if (!q->filter().isEmpty()) sql += u" where "_s + q->filter();
    sql += u") or ID = ?"_s;
    // Values follow the question marks: those of the list's select, those of the filter, and the
    // current ID last. An entry that meets both sides of the or is still one row of finanzia and
    // is summed once.
    const QSqlRecord r = form_DB->Connessione.firstRow(sql, q->sqlParams() + q->filterParams() + QVariantList{idCorrente()});
    const double entrate = ArrotondaDueDecimali(r.value(0).toDouble());
    const double uscite = ArrotondaDueDecimali(r.value(1).toDouble());
    lblEntrate->setText(bv::formatMoney(entrate));
    lblUscite->setText(bv::formatMoney(uscite));
    // The difference of two rounded doubles can carry a binary remainder: 0.30 less 0.10 gives
    // 0.19999999999999998, so it is rounded again.
    lblTotale->setText(bv::formatMoney(ArrotondaDueDecimali(entrate - uscite)));
}

// Leaves Table2 open on the one entry with this ID, or empty when there is none. Its filter is
// emptied first, since one left from earlier use could hide the entry.
void TForm5::caricaVoce(qint64 id)
{
    bv::Dataset* voce = form_DB->Table2;
    voce->setFilter({});
    voce->close();
    voce->setSql(u"select * from finanzia where ID = ? order by Data desc, Operazione"_s, {id});
    voce->open();
}

// Loads the list's current entry into Table2 again; the list itself is not read.
void TForm5::btnRequeryClick() { caricaVoce(idCorrente()); }

void TForm5::spdAvantiClick()
{
    const qint64 id = idCorrente();
    if (id == 0) return;
    caricaVoce(id);
    TCassaDettaglio& dettaglio = istanza(CassaDettaglio);
    dettaglio.setDeleteThroughList(this);
    // Asked afresh at each opening, because the form keeps the setting of the entry shown before.
    // An entry that VoceDiDocumentoProtetta reports as protected opens with its document fields
    // disabled.
    dettaglio.abilitaCampiDocumento(!VoceDiDocumentoProtetta(form_DB->Connessione, id));
    dettaglio.apri();
    // Read once the form returns, as the entry may have been edited or deleted there; the totals
    // come after so that they count the new rows.
    RicaricaQuery(*elenco(), u"ID"_s);
    TotalizzaClick();
}

// The entry is stored before the form opens, so it already has an ID by which Table2 and the list
// can find it. Giving it up therefore means deleting a stored row, which is what the first branch
// of spdEliminaClick serves.
void TForm5::spdInserisciClick()
{
    const qint64 id = NuovaVoceManuale(form_DB->Connessione, QDate::currentDate());
    caricaVoce(id);
    bv::Dataset* voce = form_DB->Table2;
    ApplicaPersonalizzazioni(u"finanzia"_s, *voce, *form_DB->TablePersonalizzazioni);
    // Saved when the defaults have left the row in edit; with the row still in Browse there is
    // nothing to store. It has to come before the list is read again, or the list would show the
    // entry without its defaults.
    if (voce->state() != bv::Dataset::State::Browse) SalvaRecord(*voce);
    elenco()->requery();
    elenco()->locate(u"ID"_s, id);
    TCassaDettaglio& dettaglio = istanza(CassaDettaglio);
    dettaglio.setDeleteThroughList(this);
    dettaglio.abilitaCampiDocumento(true);
    // Counts the new entry as changed from the start, before anything is typed in it.
    dettaglio.RecordModificato = 1;
    dettaglio.apriNuovo();
    RicaricaQuery(*elenco(), u"ID"_s);
    TotalizzaClick();
}

// Has two ways in. With EliminaSenzaConferma set, the entry is taken from Table2 and goes without
// a question or a look at its document. Otherwise it is the list's current row, deleted after a
// yes and refused when it is protected by a document. From there on both share the same steps.
void TForm5::spdEliminaClick()
{
    qint64 id = 0;
    if (EliminaSenzaConferma) {
        // The entry form's "Annulla": the entry it shows, whatever the list shows.
        id = form_DB->Table2->isEmpty() ? 0 : form_DB->Table2->fieldByName(u"ID"_s).asLargeInt();
    } else {
        id = idCorrente();
        if (id == 0) return;
        if (bv::dialogs().message(u"Sei sicuro di voler eliminare l'operazione?"_s, u"Messaggio di avviso"_s,
                                  bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
            return;
        if (VoceDiDocumentoProtetta(form_DB->Connessione, id)) {
            bv::dialogs().message(u"Attenzione questo record è legato ad una fattura. Per eliminarlo si deve modificare o "
                                  "cancellare il pagamento della fattura!!"_s,
                                  u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
            return;
        }
    }
    if (id == 0) return;
    // The list stays on the row before the deleted one (on the new first row when it was the first).
    bv::Dataset* q = elenco();
    const int riga = q->rowOfKey(id);
    // Read before the delete, while row numbers still match the list. With keys 7, 9 and 12,
    // deleting 9 returns to 7, and deleting 7, the first, moves to 9. When the list held a single
    // row, or the entry isn't found in it, the key stays invalid and no row is looked for.
    const QVariant prima = riga > 0 ? q->keyAt(riga - 1) : (riga == 0 && q->recordCount() > 1 ? q->keyAt(1) : QVariant());
    form_DB->Connessione.exec(u"delete from finanzia where ID = ?"_s, {id});
    // The delete went through the connection, so Table2 would go on holding the deleted entry
    // until it is read again.
    if (form_DB->Table2->isActive()) form_DB->Table2->requery();
    q->requery();
    if (prima.isValid()) q->locate(u"ID"_s, prima);
    TotalizzaClick();
}

// Opens the list on the entries not marked Storico and dated from 1 January of the current year;
// opened in June, it begins with that January.
void apriPrimaNota()
{
    bv::Dataset* q = elenco();
    // Closed first: emptying the filter of an open list would read it once more for nothing.
    q->close();
    q->setFilter({});
    // WHERE is joined directly to the constant select, which therefore has to end in white space.
    q->setSql(QLatin1String(kSelectPrimaNota) + u"WHERE finanzia.Storico = 0 AND finanzia.Data >= ?"_s +
                  QLatin1String(kOrdinePrimaNota),
              {bv::dateText(QDate(QDate::currentDate().year(), 1, 1))});
    q->open();
    TForm5& lista = istanza(Form5);
    // Also refreshes the totals when the window is already visible, as show() then sends no
    // showEvent. The filter is empty by now, so the list isn't read a second time.
    lista.BitBtn3Click();
    lista.show();
    lista.raise();
}

// Loads the entries tied to the document by type and ID, without going through the list, and opens
// the form on Table2's current row. A document with no entries gives a message and no form.
void apriVoceDocumento(const QString& tipo, qint64 documentoId)
{
    bv::Dataset* voce = form_DB->Table2;
    voce->setFilter({});
    voce->close();
    voce->setSql(u"select * from finanzia where Tipo = ? and Fattura_ID = ?"_s, {tipo, documentoId});
    voce->open();
    if (voce->isEmpty()) {
        bv::dialogs().message(u"Il documento non ha movimenti in prima nota."_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Information, bv::mbOK);
        return;
    }
    TCassaDettaglio& dettaglio = istanza(CassaDettaglio);
    // Set explicitly because the same form may still have these fields disabled from an entry
    // opened through the list.
    dettaglio.abilitaCampiDocumento(true);
    dettaglio.apri();
}
