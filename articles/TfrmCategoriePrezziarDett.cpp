/*
 * Edits one category of TableCategoriePrezziar. The picture and the web flag are bound to their
 * fields, but the parent chooser is not: FormActivate fills it whenever the form is shown, and
 * genitoreScelto turns its text back into an id. That id is tested in controlli and written to the
 * row in adattamenti.
 */
#include "TfrmCategoriePrezziarDett.h"

#include "ArticoliRoutines.h"
#include "ImmagineCatalogo.h"
#include "core/DataModule.h"
#include "platform/DBControls.h"
#include "platform/Dataset.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

TfrmCategoriePrezziarDett* frmCategoriePrezziarDett = nullptr;

namespace {
bv::Dataset& categorie()
{
    return *form_DB->TableCategoriePrezziar;
}
}  // namespace

TfrmCategoriePrezziarDett::TfrmCategoriePrezziarDett(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableCategoriePrezziar, u"Id"_s, {.titolo = u"Categorie Articoli"_s, .aiuto = 2600},
                           parent)
{
    setObjectName(u"frmCategoriePrezziarDett"_s);
    resize(580, 220);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    // Typed text never becomes an item of the list, so the current index may still point to an
    // older choice while the user types; genitoreScelto allows for that.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // The chooser is not bound to a field, so changes are flagged by hand. Both signals come only
    // from the user's own actions, so filling the list in FormActivate does not mark the record as
    // changed.
    connect(ComboBox1, &QComboBox::activated, this, [this] { RecordModificato = 1; });
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { RecordModificato = 1; });
    campi().aggiungi(u"Categoria superiore"_s, ComboBox1);

    DBEdit16 = new bv::DBEdit(this);
    DBEdit16->setObjectName(u"DBEdit16"_s);
    DBEdit16->setDataSource(&categorie(), u"Immagine"_s);
    auto* trova = new QPushButton(u"Trova"_s, this);
    trova->setObjectName(u"Button4"_s);
    auto* vedi = new QPushButton(u"Vedi"_s, this);
    vedi->setObjectName(u"Button2"_s);
    for (QPushButton* b : {trova, vedi}) b->setAutoDefault(false);
    connect(trova, &QPushButton::clicked, this, &TfrmCategoriePrezziarDett::Button4Click);
    connect(vedi, &QPushButton::clicked, this, &TfrmCategoriePrezziarDett::Button2Click);
    campi().aggiungi(u"Immagine"_s, DBEdit16, {trova, vedi});

    DBCheckBox3 = new bv::DBCheckBox(u"Da aggiornare su web"_s, this);
    DBCheckBox3->setObjectName(u"DBCheckBox3"_s);
    DBCheckBox3->setDataSource(&categorie(), u"DaAggiornareWeb"_s);
    campi().controllo(DBCheckBox3);
}

void TfrmCategoriePrezziarDett::showEvent(QShowEvent* e)
{
    // The chooser is filled before the base class handles the event.
    FormActivate();
    SimpleRegistryDetail::showEvent(e);
}

void TfrmCategoriePrezziarDett::FormActivate()
{
    if (categorie().isEmpty()) return;
    const qint64 id = categorie()[u"Id"_s].asLargeInt();
    if (id < 1) return;
    ComboBox1->clear();
    // Index 0 is kept for "no parent", with 0 as its data; the code below and genitoreScelto both
    // count on it being first.
    ComboBox1->addItem(QString(), 0);
    // The category itself and its descendants cannot be its parent: they are not offered.
    QSqlQuery q(form_DB->Connessione.db());
    // giu starts from this category and gathers its children level by level. With 2 under 1 and 3
    // under 2, editing 2 gives giu = {2, 3}, so 1 is still offered. The plain union drops repeated
    // ids, so the recursion ends even if the stored parents form a loop.
    q.prepare(u"with recursive giu(id) as (select ? union select c.Id from PrezziarCategorie c join giu on c.parent_id = giu.id)"
              " select Id, Descrizione from PrezziarCategorie where Id not in (select id from giu) order by Descrizione"_s);
    q.addBindValue(id);
    q.exec();
    while (q.next()) ComboBox1->addItem(q.value(1).toString(), q.value(0));
    const qint64 genitore = categorie()[u"parent_id"_s].asLargeInt();
    const int i = genitore > 0 ? ComboBox1->findData(genitore) : 0;
    // findData gives -1 for a parent that is not in the list, and the blank entry is shown
    // instead.
    ComboBox1->setCurrentIndex(i < 0 ? 0 : i);
}

qint64 TfrmCategoriePrezziarDett::genitoreScelto() const
{
    const QString testo = ComboBox1->currentText();
    if (testo.isEmpty()) return 0;
    // The index counts only while its text is still the text in the box. It also picks the exact
    // row when two categories share a name, which a search by name could not do.
    if (ComboBox1->currentIndex() > 0 && ComboBox1->itemText(ComboBox1->currentIndex()) == testo)
        return ComboBox1->currentData().toLongLong();
    // A name typed by hand: the first category of that name.
    const QVariant id = form_DB->Connessione.scalar(
        u"select Id from PrezziarCategorie where Descrizione = ? order by Descrizione, Id limit 1"_s, {testo});
    return id.isNull() ? -1 : id.toLongLong();
}

QList<DetailForm::Controllo> TfrmCategoriePrezziarDett::controlli()
{
    QList<Controllo> c = SimpleRegistryDetail::controlli();
    // The list leaves out the category and its descendants, but their names can still be typed, so
    // the parent is tested again here. The function answers true when the parent must be refused;
    // with no parent there is nothing to test.
    c << Controllo{ComboBox1,
                   [this] {
                       const qint64 g = genitoreScelto();
                       return g > 0 && !genitoreAmmesso(form_DB->Connessione, categorie()[u"Id"_s].asLargeInt(), g);
                   },
                   u"Attenzione la categoria superiore non può essere la categoria stessa o una sua sottocategoria"_s};
    return c;
}

void TfrmCategoriePrezziarDett::adattamenti()
{
    const qint64 g = genitoreScelto();
    // Only a row at rest is put into edit; one already being inserted or edited keeps its state.
    if (categorie().state() == bv::Dataset::State::Browse) categorie().edit();
    if (g > 0) categorie()[u"parent_id"_s].setValue(g);
    else categorie()[u"parent_id"_s].clear();  // no parent is stored as null
}

void TfrmCategoriePrezziarDett::Button4Click()
{
    // The record is marked as changed only when a picture was really chosen.
    if (scegliImmagine(categorie(), u"Immagine"_s)) RecordModificato = 1;
}

void TfrmCategoriePrezziarDett::Button2Click()
{
    // Takes the text now in the box, so a name just typed can be viewed before saving.
    vediImmagine(DBEdit16->text());
}
