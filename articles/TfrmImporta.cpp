/*
 * Builds a form where the user arranges the columns of a text file, then hands the result to
 * ImportaArticoli. The kColonne table drives both the check boxes and the buttons, which share one
 * keyword per column. Ticking a box or dropping a button ends in SpeedButton1Click, which sorts
 * the shown buttons by x and rewrites m_layout from them. FormActivate goes the other way once,
 * from the stored layout to boxes and buttons. SpeedButton13Click saves the layout, asks for the
 * file and passes layout, separator, fixed values and options on in one ImpostazioniImport.
 */
#include "TfrmImporta.h"

#include "ImportaArticoli.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

TfrmImporta* frmImporta = nullptr;

namespace {

const char* const kMime = "application/x-brenvolt-colonna";

// One importable column. parola is the key shared by the layout text, the hashes and the button's
// object name, so changing one makes stored layouts lose that column.
struct Colonna {
    const char* parola;
    const char* didascalia;
    const char* suggerimento;
    const char* casella;  // nullptr: always shown
    const char* testoCasella;
};

const Colonna kColonne[] = {
    {"Codice", "Codice", "Codice Articolo", nullptr, nullptr},
    {"Descrizione", "Descriz.", "Descrizione Articolo", nullptr, nullptr},
    {"Prezzo", "Val.Unit.", "Valore Unitario", "chkValunitario", "Valore unitario"},
    {"Sconto", "Sconto", "Sconto da applicare all'articolo", "chkSconto", "Sconto"},
    {"Reparto", "Reparto", "Reparto dell'articolo", "chkReparto", "Reparto"},
    {"PrezzoCompleto", "Prezzo", "Prezzo completo di iva e sconto", "chkPrezzo", "Prezzo"},
    {"AliquotaIva", "I.v.a.", "Aliquota Iva", "chkIva", "I.V.A."},
    {"Barre", "Cod.Barre", "Codice Barre associato all'articolo", "chkCodiceBarre", "Codice Barre"},
    {"Modello", "Modello", "Modello", "chkModello", "Modello"},
    {"PrezzoFornitore", "Val.Acqu.", "Valore di acquisto dal Fornitore", "chkPrezzoAcquisto", "prezzo di acquisto"},
    {"Quantita", "Quantita'", "Giacenza di magazzino", "chkQuantita", "Quantità"},
};

// Linear search by keyword. An unknown keyword yields the first row, Codice, because a reference
// must refer to something; callers check first that the button exists.
const Colonna& colonna(const QString& parola)
{
    for (const Colonna& c : kColonne)
        if (parola == QLatin1String(c.parola)) return c;
    return kColonne[0];
}

constexpr int kLarghezza = 64;

}  // namespace

TfrmImporta::TfrmImporta(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmImporta"_s);
    setWindowTitle(u"Importa Dati da file esterno"_s);
    setHelpContext(18000);
    connect(addSpeedButton(u"SpeedButton13"_s, u"Importa"_s, u"Importa gli articoli da un file esterno"_s),
            &QToolButton::clicked, this, &TfrmImporta::SpeedButton13Click);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this,
            &BaseForm::spdIndietroClick);

    auto* alto = new QHBoxLayout;
    alto->addWidget(creaImpostazioni(), 1);
    alto->addWidget(creaScelta(), 1);
    body()->addLayout(alto);
    creaRigaColonne();

    m_layout = u"Codice|Descrizione|"_s;
    setMinimumSize(900, 340);
    // A button may be let go anywhere on the form: only its x counts. Children that take drops of
    // their own (the text fields) refuse a column button, so it reaches the form.
    setAcceptDrops(true);
}

QGroupBox* TfrmImporta::creaImpostazioni()
{
    bv::Dataset* opzioni = form_DB->TableOpzioni;
    auto* impostazioni = new QGroupBox(u"Impostazioni"_s, this);
    auto campi = bv::layout::Campi::dimensionati(new QGridLayout(impostazioni), 1);
    txtCarattereDivisorio = new bv::DBEdit(impostazioni);
    txtCarattereDivisorio->setObjectName(u"txtCarattereDivisorio"_s);
    txtCarattereDivisorio->setDataSource(opzioni, u"ImportaCarattereDivisorio"_s);
    txtCarattereDivisorio->setMaxLength(1);
    txtCarattereDivisorio->setMaximumWidth(40);
    txtCarattereDivisorio->installEventFilter(this);
    campi.aggiungi(u"Carattere Divisorio"_s, txtCarattereDivisorio);
    txtPrecodice = new QLineEdit(impostazioni);
    txtPrecodice->setObjectName(u"txtPrecodice"_s);
    txtPrecodice->setMaximumWidth(120);
    campi.aggiungi(u"Precodice"_s, txtPrecodice);
    DBLookupComboBox1 = new bv::DBLookupComboBox(impostazioni);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox1->setDataSource(opzioni, u"ImportaFornitoreID"_s);
    DBLookupComboBox1->setListSource(form_DB->Table9, u"Id"_s, u"Fornitore"_s);
    DBLookupComboBox1->setMinimumWidth(280);
    campi.aggiungi(u"Fornitore"_s, DBLookupComboBox1);
    chkAggiornaSoltanto = new bv::DBCheckBox(u"Aggiorna soltanto"_s, impostazioni);
    chkAggiornaSoltanto->setObjectName(u"chkAggiornaSoltanto"_s);
    chkAggiornaSoltanto->setDataSource(opzioni, u"ImportaSoloAggiornamento"_s);
    campi.controllo(chkAggiornaSoltanto);
    return impostazioni;
}

QGroupBox* TfrmImporta::creaScelta()
{
    auto* scelta = new QGroupBox(u"Colonne del file"_s, this);
    auto* g = new QGridLayout(scelta);
    int n = 0;
    for (const Colonna& c : kColonne) {
        if (!c.casella) continue;
        auto* box = new QCheckBox(QString::fromUtf8(c.testoCasella), scelta);
        box->setObjectName(QLatin1String(c.casella));
        const QString parola = QLatin1String(c.parola);
        m_caselle.insert(parola, box);
        // A click shows or hides the column's button; then the layout follows.
        connect(box, &QCheckBox::toggled, this, [this, parola](bool on) {
            m_pulsanti.value(parola)->setVisible(on);
            SpeedButton1Click();
        });
        // n counts boxes, not table rows, so columns without a box leave no gap: Modello is the
        // seventh box, n = 6, and lands in row 2, column 0.
        g->addWidget(box, n / 3, n % 3);
        ++n;
    }
    return scelta;
}

void TfrmImporta::creaRigaColonne()
{
    auto* righe = new QGroupBox(u"Ordine delle colonne (trascina i pulsanti; tasto destro: valore fisso)"_s, this);
    auto* rl = new QVBoxLayout(righe);
    m_riga = new QWidget(righe);
    m_riga->setObjectName(u"pnlColonne"_s);
    // Room for all eleven buttons side by side: 11 * 74 + 10 = 824, while the last one ends at 5 +
    // 10 * 74 + 64 = 809. A new entry in kColonne needs a larger factor here.
    m_riga->setMinimumSize(11 * (kLarghezza + 10) + 10, 40);
    rl->addWidget(m_riga);
    body()->addWidget(righe);
    body()->addStretch(1);

    int x = 5;
    for (const Colonna& c : kColonne) {
        auto* b = new QPushButton(QString::fromUtf8(c.didascalia), m_riga);
        const QString parola = QLatin1String(c.parola);
        b->setObjectName(parola);
        b->setToolTip(QString::fromUtf8(c.suggerimento));
        b->setGeometry(x, 6, kLarghezza, 28);
        b->setAutoDefault(false);
        // An int property, 0 or 1, marks a fixed value; the value itself is the button's caption,
        // so changing a marked button's caption changes what is imported.
        b->setProperty("fisso", 0);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this, [this, b, parola](const QPoint& p) {
            // The target is stored before the menu opens, because the menu's actions carry no
            // button of their own. PopupMenu1 is created below but is read only when a menu is
            // asked for.
            CodiceContextPopup(parola);
            PopupMenu1->popup(b->mapToGlobal(p));
        });
        b->installEventFilter(this);
        m_pulsanti.insert(parola, b);
        // The hash has no order of its own; this list keeps the table's.
        m_ordine << b;
        x += kLarghezza + 10;
    }
    m_pulsanti.value(u"Quantita"_s)->hide();
    if (auto* p = m_pulsanti.value(u"Prezzo"_s)) p->setText(u"Val. Unit."_s);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    PopupMenu1->addAction(u"Imposta Valore Fisso"_s, this, &TfrmImporta::ImpostaValoreFisso1Click)
        ->setObjectName(u"ImpostaValoreFisso1"_s);
    PopupMenu1->addAction(u"Annulla Valore Fisso"_s, this, &TfrmImporta::AnnullaValoreFisso1Click)
        ->setObjectName(u"AnnullaValoreFisso1"_s);

    // A child of the row, like the buttons, so a button's geometry can be given to it unchanged.
    txtScrivi = new QLineEdit(m_riga);
    txtScrivi->setObjectName(u"txtScrivi"_s);
    txtScrivi->hide();
    bv::FieldMechanics::setMechanics(txtScrivi, bv::FieldMechanics::DecimalComma);
    connect(txtScrivi, &QLineEdit::editingFinished, this, &TfrmImporta::txtScriviExit);
}

bool TfrmImporta::fisso(const QString& parola) const
{
    const QPushButton* b = pulsante(parola);
    return b && b->property("fisso").toInt() == 1;
}

// The x positions are the only input for the order, so code that wants a new order moves a button
// and then calls this. With Descrizione left of Codice and nothing else shown, m_layout becomes
// Descrizione|Codice|.
void TfrmImporta::SpeedButton1Click()
{
    // FormActivate is changing the boxes now; rewriting m_layout here would replace the text its
    // loop is still reading.
    if (m_ripristino) return;
    QList<QPushButton*> visibili;
    // isHidden tells what was hidden on purpose; isVisible would also be false for every button
    // while the form itself is not shown.
    for (QPushButton* b : m_ordine)
        if (!b->isHidden()) visibili << b;
    // Neighbours swap only when strictly out of order, so equal edges keep the component order.
    std::stable_sort(visibili.begin(), visibili.end(),
                     [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    int x = 5;
    m_layout.clear();
    for (QPushButton* b : visibili) {
        b->move(x, 6);
        // right() is the last pixel inside the button, hence the + 1 before the gap of 10: a
        // button at 5, 64 wide, ends at 68 and the next starts at 79.
        x = b->geometry().right() + 1 + 10;
        m_layout += b->objectName() + u'|';
    }
}

void TfrmImporta::FormActivate()
{
    // The rest runs once per form: later showings keep the arrangement the user has made.
    if (m_ripristinato) return;
    m_ripristinato = true;
    m_ripristino = true;
    // toggled fires only when a box changes, so unticking a box that is already clear hides
    // nothing; the buttons are hidden directly first.
    for (QPushButton* b : m_ordine) b->hide();
    for (QCheckBox* c : m_caselle) c->setChecked(false);
    m_pulsanti.value(u"Codice"_s)->show();
    m_pulsanti.value(u"Descrizione"_s)->show();
    const QVariant stringa = valoreOpzione(Opzione::ImportaStringa);
    if (stringa.isNull()) {
        m_layout = u"Codice|Descrizione|"_s;
    } else {
        m_layout = stringa.toString();
        const int n = ContaCampiSeparati(m_layout, u'|');
        for (int k = 0; k < n; ++k) {
            // Fields are asked for from 1 upwards. An unknown or empty keyword finds neither box
            // nor button and is passed over.
            const QString parola = EstraiCampo(m_layout, k + 1, u'|');
            if (QCheckBox* c = m_caselle.value(parola)) c->setChecked(true);
            // Only the left-to-right order matters here: the positions 10, 80, 150 keep the stored
            // sequence, and the next SpeedButton1Click spaces the buttons evenly from them.
            if (QPushButton* b = m_pulsanti.value(parola)) b->move(10 + 70 * k, 6);
        }
    }
    m_ripristino = false;
}

void TfrmImporta::showEvent(QShowEvent* e)
{
    BaseForm::showEvent(e);
    FormActivate();
}

// Moves the button and lets the re-layout find its place by comparing left edges. With buttons at
// 5, 79 and 153, dropping the first at x = 100 puts it between the other two.
void TfrmImporta::FormDragDrop(const QString& parola, int x)
{
    QPushButton* b = pulsante(parola);
    if (!b) return;
    b->move(x, b->y());
    SpeedButton1Click();
}

void TfrmImporta::FormDragOver(QDragMoveEvent* e)
{
    if (e->mimeData()->hasFormat(QLatin1String(kMime))) e->acceptProposedAction();
    else e->ignore();
}

void TfrmImporta::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasFormat(QLatin1String(kMime))) {
        e->ignore();
        return;
    }
    const QString parola = QString::fromUtf8(e->mimeData()->data(QLatin1String(kMime)));
    // Where the button's left edge shows under the pointer, in the row's coordinates.
    const int presa = e->mimeData()->property("presa").toInt();
    // presa is where the button was gripped: a pointer at 120 in the row with a grip of 20 gives a
    // left edge of 100. Without the property it reads 0 and the pointer itself is the edge.
    FormDragDrop(parola, m_riga->mapFrom(this, e->position().toPoint()).x() - presa);
    e->acceptProposedAction();
}

void TfrmImporta::CodiceContextPopup(const QString& parola)
{
    m_bersaglio = parola;
}

// Marks the column as fixed at once and lays the empty editor over its button; txtScriviExit later
// takes the typed value, or withdraws the mark if nothing was typed.
void TfrmImporta::ImpostaValoreFisso1Click()
{
    QPushButton* b = pulsante(m_bersaglio);
    if (!b) return;
    b->setProperty("fisso", 1);
    txtScrivi->clear();
    txtScrivi->setGeometry(b->geometry());
    txtScrivi->show();
    txtScrivi->raise();
    txtScrivi->setFocus();
}

void TfrmImporta::AnnullaValoreFisso1Click()
{
    QPushButton* b = pulsante(m_bersaglio);
    if (!b) return;
    b->setProperty("fisso", 0);
    b->setText(QString::fromUtf8(colonna(m_bersaglio).didascalia));
}

void TfrmImporta::txtScriviExit()
{
    // editingFinished comes on Enter and can come again when hiding the field takes its focus; the
    // hidden field tells the second call to stop.
    if (txtScrivi->isHidden()) return;
    QPushButton* b = pulsante(m_bersaglio);
    txtScrivi->hide();
    if (!b) return;
    if (txtScrivi->text().isEmpty()) {
        b->setProperty("fisso", 0);
        b->setText(QString::fromUtf8(colonna(m_bersaglio).didascalia));
    } else {
        b->setText(txtScrivi->text());
    }
}

// Leaves the options row in edit state; nothing is posted here. With no options row it does
// nothing, though eventFilter still swallows the Tab.
void TfrmImporta::FormKeyUp()
{
    bv::Dataset& opzioni = *form_DB->TableOpzioni;
    if (opzioni.isEmpty()) return;
    opzioni.edit();
    opzioni.fieldByName(u"ImportaCarattereDivisorio"_s).setValue(valoreOpzione(Opzione::CarattereTab));
    txtCarattereDivisorio->setFocus();
}

bool TfrmImporta::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtCarattereDivisorio && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) {
        FormKeyUp();
        return true;
    }
    auto* b = qobject_cast<QPushButton*>(o);
    if (b && m_ordine.contains(b)) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            m_premuto = static_cast<QMouseEvent*>(e)->position().toPoint();
        } else if (e->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
            const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
            // A small wobble stays a click. With a start distance of 10, a move of 6 across and 4
            // down reaches it, as 6 + 4 = 10.
            if ((p - m_premuto).manhattanLength() >= QApplication::startDragDistance()) {
                auto* mime = new QMimeData;
                mime->setData(QLatin1String(kMime), b->objectName().toUtf8());
                mime->setProperty("presa", m_premuto.x());
                auto* drag = new QDrag(b);
                drag->setMimeData(mime);
                drag->setPixmap(b->grab());
                drag->setHotSpot(m_premuto);
                // The drag takes over the mouse release, so without this the button would stay
                // drawn as pressed.
                b->setDown(false);
                drag->exec(Qt::MoveAction);
                return true;
            }
        }
    }
    return BaseForm::eventFilter(o, e);
}

void TfrmImporta::SpeedButton13Click()
{
    bv::Dataset& opzioni = *form_DB->TableOpzioni;
    try {
        // The layout, separator, supplier and mode as they stand on the form.
        if (!m_layout.isEmpty()) impostaOpzione(opz::ImportaStringa, m_layout);
        else if (opzioni.state() != bv::Dataset::State::Browse) opzioni.post();
    } catch (const bv::Error& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    const QString file = bv::dialogs().openFile(u"Importa Dati da file esterno"_s, QString(), u"Testo|*.txt"_s);
    if (file.isEmpty()) return;

    ImpostazioniImport imp;
    imp.layout = m_layout;
    const QString separatore = opzioneText(opz::ImportaCarattereDivisorio);
    // A null or empty option falls back to the bar character; otherwise only the first character
    // of the option counts.
    imp.separatore = valoreOpzione(Opzione::ImportaCarattereDivisorio).isNull() || separatore.isEmpty()
                         ? u'|'
                         : separatore.at(0);
    imp.prefisso = txtPrecodice->text();
    // Goes over all the buttons, hidden ones included, so a fixed value is still passed on if its
    // column is then unticked.
    for (QPushButton* b : m_ordine)
        if (fisso(b->objectName())) imp.fissi.insert(b->objectName(), b->text());
    imp.fornitoreId = opzioneInt(opz::ImportaFornitoreID);
    imp.soloAggiornamento = opzioneBool(opz::ImportaSoloAggiornamento);

    bv::Dataset& articoli = *form_DB->Table1;
    if (MancaColonnaBarre(form_DB->Connessione, imp.layout)) {
        bv::dialogs().message(u"Attenzione E' necessario inserire anche i codici a barre...."_s,
                              u"Operazione Terminata"_s, bv::MsgIcon::None, bv::mbOK);
        return;
    }
    // Override cursors stack, so each path restores this one exactly once, and before its dialog
    // appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A bv::Error while reading takes the same exit as one from the import, and
        // ImportaArticoli is then not called.
        const QStringList righe = LeggiFileImport(file);
        const EsitoImport esito = ImportaArticoli(form_DB->Connessione, imp, righe);
        QApplication::restoreOverrideCursor();
        bv::dialogs().message(TestoEsitoImport(esito), u"Operazione Terminata"_s,
                              esito.rifiutate.isEmpty() ? bv::MsgIcon::Information : bv::MsgIcon::Warning, bv::mbOK);
    } catch (const bv::Error& e) {
        QApplication::restoreOverrideCursor();
        bv::messaggioErrore(u"Importazione interrotta, nessun articolo è stato scritto.\n"_s + e.message());
    }
    // Every article, withdrawn ones included, as the import saw them.
    articoli.setFilter(QString());
    if (articoli.isActive()) articoli.requery();
}

void apriImporta()
{
    istanza(frmImporta).showModal();
}
