/*
 * Builds the list of customers or suppliers from a descriptor, and adds searches, e-mail and VCard
 * commands to the general list form. The constructor renames and rewires the framework's buttons,
 * then pannelloRicerche() creates the search boxes the descriptor asks for. Every search ends in
 * FiltraClick(), which turns the boxes into one filter on the query. The list also serves as a
 * picker: the descriptor points to shared flags that say whether a choice is wanted and whether
 * one was made.
 */
#include "ListaParti.h"

#include "PartyListSupport.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/forms/DetailForm.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

ListaParti::ListaParti(const TipoListaParte& tipo, QWidget* parent) : ListForm(parent), m_tipo(tipo)
{
    setObjectName(QLatin1String(tipo.nomeOggetto));
    setWindowTitle(QLatin1String(tipo.titolo));
    setHelpContext(tipo.aiuto);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->*tipo.query, QStringLiteral("Id"));
    setColumns(QVector<bv::GridColumn>(tipo.colonne.begin(), tipo.colonne.end()));
    setGridLayoutKey(QLatin1String(tipo.chiaveGriglia));
    // The detail form is obtained already while the list is being built, so whatever it needs must
    // be ready by then.
    setDetailForm(&tipo.dettaglio());
    setDeleteQuestion(QString::fromUtf8(tipo.domandaElimina));
    // The e-mail, copy and VCard export commands work on the selected rows, which may be several.
    DBGrid1->setMultiSelect(true);
    if (tipo.coloreRiga)
        DBGrid1->setRowColours([q = query(), colore = tipo.coloreRiga](int riga) { return colore(q, riga); });
    if (QMenu* menu = DBGrid1->findChild<QMenu*>()) {
        QAction* tutti = new QAction(QLatin1String(tipo.selezionaTutti), menu);
        // For an empty menu value(0) gives a null action, and insertAction then appends the entry
        // instead of putting it first.
        menu->insertAction(menu->actions().value(0), tutti);
        connect(tutti, &QAction::triggered, this, &ListaParti::SelezionaTutti1Click);
    }

    // From here on these three buttons answer to their new names only. The lookups below, such as
    // the anchor SpeedButton2 and the later SpeedButton3, depend on the renaming having been done.
    speedButton(QStringLiteral("spdAvanti"))->setObjectName(QStringLiteral("SpeedButton3"));
    speedButton(QStringLiteral("spdIndietro"))->setObjectName(QStringLiteral("SpeedButton2"));
    speedButton(QStringLiteral("spdHelp"))->setObjectName(QStringLiteral("SpeedButton1"));
    const QString prima = QStringLiteral("SpeedButton2");
    connect(bottonePrima(*this, prima, QStringLiteral("btImportaVCard"), QLatin1String(tipo.importaVCard),
                         QStringLiteral("Importa in archivio i Dati di una VCard")),
            &QToolButton::clicked, this, &ListaParti::btImportaVCardClick);
    connect(bottonePrima(*this, prima, QStringLiteral("btEsportaVCard"), QStringLiteral("Esporta Vcard"),
                         QStringLiteral("Esporta i record selezionati in Vcard")),
            &QToolButton::clicked, this, &ListaParti::btEsportaVCardClick);
    connect(bottonePrima(*this, prima, QStringLiteral("spdCopyEmail"), QStringLiteral("Copia Email")),
            &QToolButton::clicked, this, &ListaParti::spdCopyEmailClick);
    connect(bottonePrima(*this, prima, QStringLiteral("spdEmail"), QStringLiteral("Invia Email")),
            &QToolButton::clicked, this, &ListaParti::spdEmailClick);
    // "Avanti", the double click and "Aggiungi" do what this list adds to the framework's.
    QToolButton* avanti = speedButton(QStringLiteral("SpeedButton3"));
    QToolButton* aggiungi = speedButton(QStringLiteral("spdInserisci"));
    // The framework's connections to this form must go before the new ones are made. Left in
    // place, one click would run both handlers; and since disconnect(this) drops every connection
    // from the button to this form, doing it later would remove the new ones too.
    avanti->disconnect(this);
    aggiungi->disconnect(this);
    DBGrid1->disconnect(SIGNAL(doubleClicked(QModelIndex)), this, nullptr);
    connect(avanti, &QToolButton::clicked, this, &ListaParti::SpeedButton3Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &ListaParti::SpeedButton3Click);
    connect(aggiungi, &QToolButton::clicked, this, &ListaParti::spdInserisciClick);
    pannelloRicerche();
}

// Lays out the search boxes, the category and the two buttons above the list. The descriptor
// decides which text searches there are, and whether the category is chosen by key or by its
// description.
void ListaParti::pannelloRicerche()
{
    auto* gruppo = new QGroupBox(QString::fromUtf8(m_tipo.titoloRicerche), this);
    auto* griglia = new QGridLayout(gruppo);
    auto campi = bv::layout::Campi::aMano(griglia);
    int ultimaColonna = 0;
    for (const RicercaParte& r : m_tipo.ricerche) {
        auto* e = new QLineEdit(gruppo);
        e->setObjectName(QLatin1String(r.nome));
        e->setMaximumWidth(r.larghezza);
        campi.in(r.cella, QString::fromUtf8(r.etichetta), e);
        // Return searches rather than move on to the next text.
        bv::FieldMechanics::onEnter(e, this, &ListaParti::FiltraClick);
        // The boxes are kept in the order of m_tipo.ricerche, because FiltraClick() pairs each
        // with its column by index.
        m_ricerche << e;
        // The box stands one column to the right of its caption. With captions in columns 0 and 2
        // the last column is 3; a category at column 4 with span 1 raises it to 5, so the buttons
        // go to column 6 and column 7 takes the spare width.
        ultimaColonna = std::max(ultimaColonna, r.cella.colonna + 1);
    }
    const CategoriaRicerca& c = m_tipo.categoria;
    QWidget* categoria = nullptr;
    // One of the two category controls is created, never both. The other methods tell the variants
    // apart by testing the pointers.
    if (c.perChiave) {
        m_categoriaChiave = new bv::DBLookupComboBox(gruppo);
        m_categoriaChiave->setObjectName(QLatin1String(c.nome));
        m_categoriaChiave->setListSource(form_DB->*c.lista, QStringLiteral("Id"), QStringLiteral("Descrizione"));
        connect(m_categoriaChiave, &bv::DBLookupComboBox::keyValueChanged, this, &ListaParti::FiltraClick);
        categoria = m_categoriaChiave;
    } else {
        m_categoriaTesto = new QComboBox(gruppo);
        m_categoriaTesto->setObjectName(QLatin1String(c.nome));
        m_categoriaTesto->setEditable(true);
        m_categoriaTesto->setMinimumWidth(180);
        // Keys typed in an editable combo box go to its inner line edit, so the filter that
        // handles Enter and the deleting keys has to be installed there.
        m_categoriaTesto->lineEdit()->installEventFilter(this);
        // Qt emits activated only when the user picks an entry, so resetting the index in code
        // doesn't start a search.
        connect(m_categoriaTesto, &QComboBox::activated, this, &ListaParti::FiltraClick);
        categoria = m_categoriaTesto;
    }
    categoria->setMinimumWidth(180);
    campi.in(c.cella, QStringLiteral("Categoria"), categoria);
    ultimaColonna = std::max(ultimaColonna, c.cella.colonna + c.cella.span);
    auto* cerca = new QPushButton(QStringLiteral("cerca"), gruppo);
    cerca->setObjectName(QStringLiteral("Filtra"));
    auto* reset = new QPushButton(QStringLiteral("reset"), gruppo);
    reset->setObjectName(QStringLiteral("BitBtn3"));
    griglia->addWidget(cerca, 0, ultimaColonna + 1);
    griglia->addWidget(reset, 1, ultimaColonna + 1);
    griglia->setColumnStretch(ultimaColonna + 2, 1);
    connect(cerca, &QPushButton::clicked, this, &ListaParti::FiltraClick);
    connect(reset, &QPushButton::clicked, this, &ListaParti::BitBtn3Click);
    body()->insertWidget(0, gruppo);
}

// Finds a search box by the name given in the descriptor. A kind without that search returns null,
// so callers must be ready for it.
QLineEdit* ListaParti::ricerca(const char* nome) const
{
    for (QLineEdit* e : m_ricerche)
        if (e->objectName() == QLatin1String(nome)) return e;
    return nullptr;
}

void ListaParti::showEvent(QShowEvent* e)
{
    // The descriptions are read once a run: categories made later appear at the next start.
    if (m_categoriaTesto && !m_categorieCaricate) {
        m_categorieCaricate = true;
        // Filling the box is not a choice by the user, so its signals are held back meanwhile.
        const QSignalBlocker b(m_categoriaTesto);
        bv::Dataset* cat = form_DB->*m_tipo.categoria.lista;
        if (!cat->isActive()) cat->open();
        const int col = cat->fieldIndex(QStringLiteral("Descrizione"));
        for (int r = 0; r < cat->recordCount(); ++r)
            if (const QVariant d = cat->valueAt(r, col); !d.isNull()) m_categoriaTesto->addItem(d.toString());
        // Adding the first item to an empty combo box makes it current. Without this reset the
        // first category would look chosen as soon as the list opens.
        m_categoriaTesto->setCurrentIndex(-1);
        m_categoriaTesto->clearEditText();
    }
    ListForm::showEvent(e);
}

bool ListaParti::eventFilter(QObject* o, QEvent* e)
{
    if (m_categoriaTesto && o == m_categoriaTesto->lineEdit() && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        // One press of either key removes the whole category and searches again at once, so no
        // half-deleted description is left to search for. Returning true keeps the key from the
        // line edit.
        if (tasto == Qt::Key_Backspace || tasto == Qt::Key_Delete) {
            m_categoriaTesto->setCurrentIndex(-1);
            m_categoriaTesto->clearEditText();
            FiltraClick();
            return true;
        }
        // The key is consumed here, so the combo box doesn't see it and can't add the typed text
        // to its entries, which is the default of an editable QComboBox.
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            FiltraClick();
            return true;
        }
    }
    return ListForm::eventFilter(o, e);
}

// Rebuilds the filter from nothing at each search. The text boxes add their conditions first and
// the category last, with the values in the same order as the placeholders; the conditions are
// joined by "and", so a row must meet them all.
void ListaParti::FiltraClick()
{
    QStringList condizioni;
    QVariantList valori;
    for (int i = 0; i < m_ricerche.size(); ++i)
        aggiungiRicerca(condizioni, valori, QLatin1String(m_tipo.ricerche[i].colonna), m_ricerche[i]->text());
    QVariant categoria;
    if (m_categoriaChiave) {
        categoria = m_categoriaChiave->keyValue();
    } else if (const QString testo = m_categoriaTesto->currentText(); !testo.isEmpty()) {
        // The combo box holds descriptions only, so the text is first translated into the
        // category's ID. The match is on the whole description.
        categoria = form_DB->Connessione.scalar(
            QStringLiteral("select ID from %1 where Descrizione = ? order by Descrizione limit 1")
                .arg(QLatin1String(m_tipo.categoria.tabella)),
            {testo});
    }
    // Zero counts as no category, which is the value svuotaRicerche() puts into the key list.
    if (categoria.isValid() && !categoria.isNull() && categoria.toLongLong() != 0) {
        condizioni << QStringLiteral("Categoria_ID = ?");
        valori << categoria;
    }
    // The search replaces the whole filter, a picker caller's one included.
    query()->setFilter(condizioni.join(QStringLiteral(" and ")), valori);
}

// Empties the controls and leaves the query to the caller: the reset button clears the filter
// itself afterwards.
void ListaParti::svuotaRicerche()
{
    for (QLineEdit* e : m_ricerche) e->clear();
    if (m_categoriaChiave) m_categoriaChiave->setKeyValue(0);
    if (m_categoriaTesto) {
        m_categoriaTesto->setCurrentIndex(-1);
        m_categoriaTesto->clearEditText();
    }
}

void ListaParti::BitBtn3Click()
{
    svuotaRicerche();
    query()->setFilter({});
    // The buttons follow the current mode: in picker mode all six are switched off, otherwise they
    // are switched on again.
    for (const char* nome : {"btImportaVCard", "btEsportaVCard", "spdCopyEmail", "spdEmail", "spdElimina", "spdInserisci"})
        speedButton(QLatin1String(nome))->setEnabled(!*m_tipo.modalitaScelta);
}

void ListaParti::SpeedButton3Click()
{
    // An empty picker has no row to hand back, so going forward closes it. Otherwise the
    // framework's own handler takes over.
    if (modalitaScelta() && query()->isEmpty()) {
        chiudi();
        return;
    }
    spdAvantiClick();
}

// Records in the kind's shared flag that a choice was made. The chosen keys are not needed for
// that.
void ListaParti::sceltaConfermata(const QVariantList&)
{
    *m_tipo.scelto = 1;
}

void ListaParti::spdInserisciClick()
{
    svuotaRicerche();
    m_ultimoInserito = QVariant();
    // The flag is up only while the framework inserts, so that preparaDettaglio() can tell a new
    // record from an opened one. The last Id was cleared beforehand, so an insertion that never
    // reaches the detail leaves no old key behind.
    m_inserendo = true;
    ListForm::spdInserisciClick();
    m_inserendo = false;
}

// Fills a new record with the kind's defaults, taking the text when there is one and the number
// otherwise. The customisations come second, so a value they set replaces the default.
void ListaParti::valoriIniziali(bv::Dataset& parte)
{
    for (const ValoreNuovaParte& v : m_tipo.valoriNuovi)
        parte.fieldByName(QLatin1String(v.colonna))
            .setValue(v.testo ? QVariant(QLatin1String(v.testo)) : QVariant(v.numero));
    ApplicaPersonalizzazioni(QLatin1String(m_tipo.personalizzazioni), parte, *form_DB->TablePersonalizzazioni);
}

// While an insertion is running, the current row is the new record and its Id is kept. The kind's
// own preparation runs in either case.
void ListaParti::preparaDettaglio()
{
    if (m_inserendo) m_ultimoInserito = query()->fieldByName(QStringLiteral("Id")).value();
    m_tipo.preparaDettaglio();
}

void ListaParti::spdEmailClick()
{
    // The descriptor names the e-mail column, so customers and suppliers share this command and
    // the copying one below.
    inviaEmailSelezionati(*this, QLatin1String(m_tipo.colonnaEmail));
}

void ListaParti::spdCopyEmailClick()
{
    copiaEmailSelezionati(*this, QLatin1String(m_tipo.colonnaEmail));
}

void ListaParti::btEsportaVCardClick()
{
    esportaVCardSelezionati(*this, m_tipo.tipo);
}

void ListaParti::btImportaVCardClick()
{
    // Only an import that reports success reads the category dataset again. Descriptions already
    // loaded into the text combo box are not touched by this.
    if (importaVCardInLista(*this, m_tipo.tipo)) (form_DB->*m_tipo.categoria.lista)->requery();
}

void ListaParti::SelezionaTutti1Click()
{
    DBGrid1->selectAll();
}
