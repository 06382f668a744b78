/*
 * Runs a list window: a grid over one query, search boxes that become its filter, title clicks
 * that become its sort, and buttons that open, add or delete a row. The handlers that work on the
 * query do nothing until setQuery has supplied one. The same window serves as a picker: scegli
 * shows it modally and the forward button then hands back keys instead of opening the detail form.
 * Adding and deleting call the form's own steps at fixed points, and a failure there undoes the
 * pending row or the transaction before the error goes on.
 */
#include "ListForm.h"

#include "DetailForm.h"
#include "FormLayout.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/RecordRoutines.h"
#include "core/SchedeNuove.h"
#include "core/TextHelpers.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

ListForm::ListForm(QWidget* parent) : BaseForm(parent)
{
    connect(addSpeedButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto")), &QToolButton::clicked, this,
            &ListForm::spdHelpClick);
    connect(addSpeedButton(QStringLiteral("spdAggiorna"), QStringLiteral("Ricarica"), QStringLiteral("Aggiorna l'elenco")),
            &QToolButton::clicked, this, &ListForm::spdAggiornaClick);
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &ListForm::spdIndietroClick);
    connect(addSpeedButton(QStringLiteral("spdElimina"), QStringLiteral("Elimina"), QStringLiteral("Elimina il record corrente ")),
            &QToolButton::clicked, this, &ListForm::spdEliminaClick);
    connect(addSpeedButton(QStringLiteral("spdInserisci"), QStringLiteral("Aggiungi"), QStringLiteral("Inserisce un nuovo Record")),
            &QToolButton::clicked, this, &ListForm::spdInserisciClick);
    connect(addSpeedButton(QStringLiteral("spdAvanti"), QStringLiteral("Avanti")), &QToolButton::clicked, this,
            &ListForm::spdAvantiClick);

    m_searchArea = new QWidget(this);
    m_searchArea->setLayout(new QHBoxLayout);
    m_searchArea->layout()->setContentsMargins(0, 0, 0, 0);
    // Stays hidden until addSearchBox adds the first box.
    m_searchArea->hide();
    body()->addWidget(m_searchArea);

    DBGrid1 = new bv::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Cells are not edited in place, which leaves the double click free for DBGrid1DblClick.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    body()->addWidget(DBGrid1, 1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &ListForm::DBGrid1DblClick);
    connect(DBGrid1, &bv::DBGrid::titleClicked, this, &ListForm::DBGrid1TitleClick);
}

QSize ListForm::sizeHint() const
{
    const QSize s = BaseForm::sizeHint();
    const QSize griglia = bv::layout::dimensioneGriglia(DBGrid1);
    const QMargins m = layout()->contentsMargins();
    // What stands beside the grid (a side panel) comes on top of the columns' width.
    const int accanto = s.width() - DBGrid1->sizeHint().width();
    // The grid's own hint is swapped for the size its columns need. With a form hint of 500 x 400,
    // a grid hint of 250 x 200 and columns needing 700 x 300, 250 stands beside the grid, so the
    // width is 950 (given margins below that) and the height 400 - 200 + 300 = 500.
    return {std::max({s.width(), griglia.width() + m.left() + m.right(), griglia.width() + accanto}),
            s.height() - DBGrid1->sizeHint().height() + std::max(griglia.height(), DBGrid1->sizeHint().height())};
}

void ListForm::setQuery(bv::Dataset* query, const QString& keyField)
{
    m_query = query;
    m_keyField = keyField;
    DBGrid1->setDataSource(query);
}

void ListForm::setColumns(const QVector<bv::GridColumn>& columns)
{
    DBGrid1->setColumns(columns);
}

void ListForm::setGridLayoutKey(const QString& key, quint8 coloreGiacenza, MenuGriglia menu)
{
    // This may load the saved layout at once, so the design columns must be set before; setting
    // them later would replace the loaded ones.
    registerGrid(key, DBGrid1);
    QMenu* popup = installGridLayoutMenu(DBGrid1, key, coloreGiacenza);
    if (menu == MenuGriglia::SoloSalva && popup)
        for (QAction* a : popup->actions())
            if (a->objectName() != QLatin1String("SalvaGriglia1")) popup->removeAction(a);
}

QLineEdit* ListForm::addSearchBox(const QString& label, const QString& column)
{
    auto* lab = new QLabel(label, m_searchArea);
    auto* edit = new QLineEdit(m_searchArea);
    // The number is taken before the box joins the list, so the first one is Edit1.
    edit->setObjectName(QStringLiteral("Edit%1").arg(m_searchBoxes.size() + 1));
    lab->setBuddy(edit);
    m_searchArea->layout()->addWidget(lab);
    m_searchArea->layout()->addWidget(edit);
    m_searchArea->show();
    // Box and column share an index in the two lists; Edit1Change pairs them by it.
    m_searchBoxes << edit;
    m_searchColumns << column;
    connect(edit, &QLineEdit::textChanged, this, &ListForm::Edit1Change);
    return edit;
}

void ListForm::svuotaRicerca()
{
    for (QLineEdit* e : std::as_const(m_searchBoxes)) {
        // Without the blocker each clear would run Edit1Change and filter the query again. The
        // query therefore keeps its present filter.
        const QSignalBlocker block(e);
        e->clear();
    }
}

void ListForm::Edit1Change()
{
    if (!m_query) return;
    // One condition per box with a text, from the start of the column's value; the text is
    // bound, with "*" as the wildcard and every other character literal.
    QStringList conditions;
    QVariantList params;
    for (int i = 0; i < m_searchBoxes.size(); ++i) {
        const QString text = m_searchBoxes[i]->text();
        // A lone "*" would match any text, so it counts as an empty box.
        if (text.isEmpty() || text == QLatin1String("*")) continue;
        // Typing "ros" in a box for Nome gives "Nome" like ? with the value "ros%". With no
        // conditions at all the filter is empty and the list is whole again.
        conditions << QStringLiteral("\"%1\" like ? escape '\\'").arg(m_searchColumns[i]);
        params << ModelloLike(text) + QLatin1Char('%');
    }
    m_query->setFilter(conditions.join(QStringLiteral(" and ")), params);
}

void ListForm::DBGrid1TitleClick(const QString& field)
{
    if (!m_query || field.isEmpty()) return;
    if (!m_unsortedColumn.isEmpty() && field.compare(m_unsortedColumn, Qt::CaseInsensitive) == 0) return;
    // The direction follows the previous sort, whichever column it named.
    const QString current = m_query->sort();
    // The first click sorts ascending and the next descending, even on another column. A
    // descending sort ends in "ESC", so the last three letters are enough to tell them apart.
    const QString dir = (!current.isEmpty() && current.right(3) == QLatin1String("ASC")) ? QStringLiteral(" DESC")
                                                                                           : QStringLiteral(" ASC");
    m_query->setSort(QStringLiteral("\"%1\"").arg(field) + dir);
}

void ListForm::spdAggiornaClick()
{
    if (m_query && m_query->isActive()) m_query->requery();
}

void ListForm::impostaScelta(bool scelta, const QStringList& bloccati)
{
    m_modalitaScelta = scelta;
    // Each name must be that of a speed button this form has.
    for (const QString& b : bloccati) speedButton(b)->setEnabled(!scelta);
}

QVariantList ListForm::scegli(bool multipla, const QStringList& bloccati)
{
    // Emptied first, so closing the window without a confirmation returns an empty list.
    m_scelte.clear();
    impostaScelta(true, bloccati);
    const bool eraMultipla = DBGrid1->multiSelect();
    DBGrid1->setMultiSelect(multipla);
    // Puts the buttons and the selection mode back when scegli ends, also by an exception from
    // showModal.
    struct Ripristino {
        ListForm* f;
        bool multipla;
        const QStringList& bloccati;
        ~Ripristino()
        {
            f->impostaScelta(false, bloccati);
            f->DBGrid1->setMultiSelect(multipla);
        }
    } ripristino{this, eraMultipla, bloccati};
    showModal();
    return m_scelte;
}

void ListForm::spdAvantiClick()
{
    if (m_modalitaScelta) {
        if (!m_query || m_query->isEmpty()) return;
        m_scelte = DBGrid1->selectedKeys();
        // With nothing marked, the current row is the choice.
        if (m_scelte.isEmpty()) m_scelte << m_query->fieldByName(m_keyField).value();
        sceltaConfermata(m_scelte);
        chiudi();
        return;
    }
    if (!m_query || !m_detail || m_query->isEmpty()) return;
    // Comes before the detail opens, so that it finds what this step sets up.
    preparaDettaglio();
    m_detail->apri();
    if (m_requeryAfterDetail) RicaricaQuery(*m_query, m_keyField);
}

void ListForm::spdEliminaClick()
{
    if (!m_query) return;
    // Read once, so that the two tests below work with the same answer.
    const bool senzaConferma = EliminaSenzaConferma;
    if (!senzaConferma && m_query->isEmpty()) return;
    if (!puoEliminare()) return;
    const QString domanda =
        m_deleteQuestion.isEmpty() ? QStringLiteral("Sei sicuro di voler eliminare il Record?") : m_deleteQuestion;
    if (!senzaConferma && bv::dialogs().message(domanda, QStringLiteral("Messaggio di avviso"), bv::MsgIcon::Question,
                                                bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    // The last check and the clean-up of dependent rows stand or fall with the delete.
    QString rifiuto;
    try {
        bv::Connection::Transaction t(m_query->connection());
        // Asked inside the transaction, so the answer and the delete see the same data. A refusal
        // skips the commit and nothing is deleted.
        rifiuto = motivoRifiuto();
        if (rifiuto.isEmpty()) {
            primaDiEliminare();
            EliminaRecord(*m_query, m_keyField);
            t.commit();
        }
    } catch (...) {
        // The rollback may bring back the row the list has already let go.
        m_query->requery();
        throw;
    }
    // Shown once the transaction is over, so that none stays open while the message waits for the
    // user.
    if (!rifiuto.isEmpty())
        bv::dialogs().message(rifiuto, QStringLiteral("Messaggio di avviso"), bv::MsgIcon::Warning, bv::mbOK);
}

void ListForm::spdInserisciClick()
{
    if (!m_query) return;
    m_query->setFilter({});
    m_query->append();
    // A row that cannot be stored is dropped: left pending, the next move in the grid would post it.
    try {
        valoriIniziali(*m_query);
        // The space fills the column only while the row is first stored; it is emptied again
        // below.
        if (!m_blankColumn.isEmpty()) m_query->fieldByName(m_blankColumn).setValue(QStringLiteral(" "));
    } catch (...) {
        m_query->cancel();
        throw;
    }
    // A row its card fills in is noted with it, so that a crash before the user saves it leaves
    // nothing the next start cannot take back.
    const bool stored = m_detail ? SalvaSchedaNuova(*m_query, m_keyField) : SalvaRecordConIdentity(*m_query, m_keyField);
    // Not stored: the pending row is dropped and no detail form opens.
    if (!stored) {
        m_query->cancel();
        return;
    }
    if (!m_blankColumn.isEmpty()) {
        // The user starts from an empty field, which the required check then catches.
        m_query->edit();
        m_query->fieldByName(m_blankColumn).setValue(QStringLiteral(""));
    }
    // Without a detail form the new row is simply left in the list.
    if (!m_detail) return;
    m_detail->RecordModificato = 1;
    preparaDettaglio();
    m_detail->apriNuovo();
    if (m_requeryAfterDetail) RicaricaQuery(*m_query, m_keyField);
}
