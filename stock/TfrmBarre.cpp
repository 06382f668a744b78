/*
 * Lets the user set the look of barcode labels on a live preview, then prepares and prints them.
 * One size, m_dimensione, serves the preview, the saving and the printing; it changes only through
 * ridimensiona, which ends by redrawing. Changes of size or symbology by the user raise
 * RecordModificato, and spdIndietroClick saves when it finds it raised, whereas a change of colour
 * only redraws. Each showing reads the options again for the symbology, but takes the size from
 * them the first time only.
 */
#include "TfrmBarre.h"

#include "CodiciBarre.h"
#include "Etichette.h"
#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/ColorBox.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "reports/PrintTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSqlRecord>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmBarre* frmBarre = nullptr;

FrecceUpDown::FrecceUpDown(const QString& nome, int incremento, Qt::Orientation verso, QWidget* parent)
    : QWidget(parent), m_incremento(incremento)
{
    setObjectName(nome);
    const bool orizzontale = verso == Qt::Horizontal;
    precedente = new QPushButton(orizzontale ? u"◀"_s : u"▼"_s, this);
    successiva = new QPushButton(orizzontale ? u"▶"_s : u"▲"_s, this);
    precedente->setObjectName(nome + u"Precedente"_s);
    successiva->setObjectName(nome + u"Successiva"_s);
    // The two layouts have different types, so one is cast to their common base for the
    // conditional expression to compile.
    auto* l = orizzontale ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Up is the next step of a vertical pair: it comes first, on top.
    if (orizzontale) l->addWidget(precedente), l->addWidget(successiva);
    else l->addWidget(successiva), l->addWidget(precedente);
    for (QPushButton* b : {precedente, successiva}) {
        b->setFixedSize(orizzontale ? QSize(28, 24) : QSize(28, 16));
        // Enter pressed elsewhere in a dialog must not trigger an arrow, and a click on one leaves
        // the focus where it was.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Two small buttons, never stretched apart by the row they stand in.
    setFixedSize(sizeHint());
    connect(precedente, &QPushButton::clicked, this, [this] { muovi(-1); });
    connect(successiva, &QPushButton::clicked, this, [this] { muovi(+1); });
}

// With an increment of 5, position 500 is reached after 100 steps from 0; the next one is dropped
// without passo, and so is a step back from 0. A listener therefore hears only the steps that
// moved the position.
void FrecceUpDown::muovi(int direzione)
{
    const int nuova = m_posizione + direzione * m_incremento;
    if (nuova < 0 || nuova > 500) return;
    m_posizione = nuova;
    Q_EMIT passo(direzione);
}

TfrmBarre::TfrmBarre(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmBarre"_s);
    setWindowTitle(u"Stampa Etichette"_s);
    setHelpContext(11400);
    connect(addSpeedButton(u"spdPrivacy"_s, u"Stampa "_s), &QToolButton::clicked, this, &TfrmBarre::spdPrivacyClick);
    connect(addSpeedButton(u"spdSalva"_s, u"Salva"_s), &QToolButton::clicked, this, &TfrmBarre::spdSalvaClick);
    // Kept out of sight: the saving runs from spdIndietroClick when the form is left.
    setSpeedButtonVisible(u"spdSalva"_s, false);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &TfrmBarre::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &TfrmBarre::spdIndietroClick);

    auto* g = new QGridLayout;
    cboTipo = new QComboBox(this);
    cboTipo->setObjectName(u"cboTipo"_s);
    cboTipo->addItems(codici_barre::nomi());
    ColorBox1 = new bv::ColorBox(this);
    ColorBox1->setObjectName(u"ColorBox1"_s);
    ColorBox2 = new bv::ColorBox(this);
    ColorBox2->setObjectName(u"ColorBox2"_s);
    ColorBox2->setSelected(bv::ColorBox::Bianco);
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    posto.aggiungi(u"Tipo di C. Barre"_s, cboTipo);
    posto.aggiungi(u"Colore Barre"_s, ColorBox1);
    posto.aggiungi(u"Colore di sottofondo"_s, ColorBox2);

    // The increment counts only towards the range of positions. The pixels added per step are set
    // in UpDown2Click and UpDown1Click, which receive just the direction.
    UpDown2 = new FrecceUpDown(u"UpDown2"_s, 5, Qt::Horizontal, this);
    UpDown2->setToolTip(u"Aumenta o diminuisci la larghezza dei Codici a barre"_s);
    UpDown1 = new FrecceUpDown(u"UpDown1"_s, 1, Qt::Vertical, this);
    UpDown1->setToolTip(u"Aumenta o diminuisci l' altezza dei Codici a barre"_s);
    Button1 = new QPushButton(u"reset"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setToolTip(u"Reimposta i valori standard dei codici a barre"_s);
    Button1->setAutoDefault(false);
    posto.aggiungi(u"Larghezza"_s, UpDown2);
    posto.aggiungi(u"Altezza"_s, UpDown1, {Button1});

    ImageBar = new QLabel(this);
    ImageBar->setObjectName(u"ImageBar"_s);
    ImageBar->setAlignment(Qt::AlignCenter);
    ImageBar->setFrameShape(QFrame::Box);
    imgCodiceBarre = new QLabel(this);
    imgCodiceBarre->setObjectName(u"imgCodiceBarre"_s);
    imgCodiceBarre->hide();
    g->addWidget(ImageBar, g->rowCount(), 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    body()->addLayout(g);
    body()->addStretch();
    // Comes after the widgets that the resize and the drawing use have been created, and before
    // the signals are connected.
    ridimensiona(m_dimensione);

    connect(cboTipo, &QComboBox::currentIndexChanged, this, &TfrmBarre::disegnaAnteprima);
    // activated fires only for a choice made by the user, so it is the one that marks the form as
    // changed; currentIndexChanged also fires when code sets the index.
    connect(cboTipo, &QComboBox::activated, this, &TfrmBarre::cboTipoChange);
    connect(ColorBox1, &QComboBox::currentIndexChanged, this, &TfrmBarre::disegnaAnteprima);
    connect(ColorBox2, &QComboBox::currentIndexChanged, this, &TfrmBarre::disegnaAnteprima);
    connect(UpDown2, &FrecceUpDown::passo, this, &TfrmBarre::UpDown2Click);
    connect(UpDown1, &FrecceUpDown::passo, this, &TfrmBarre::UpDown1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmBarre::Button1Click);
}

void TfrmBarre::showEvent(QShowEvent* e)
{
    const QSqlRecord o = form_DB->Connessione.firstRow(
        u"select EtichettePiccole, imgBarrePiccolaWidht, imgBarrePiccolaHeight, imgBarreGrandeWidht,"
        " imgBarreGrandeHeight, TipoCodiceBarre from opzioni order by Id limit 1"_s);
    // The sizes are the options' at the first opening; later the form keeps its own.
    if (m_primaApertura) {
        m_primaApertura = false;
        // Field 0 is the small label flag, 1 and 2 the small size, 3 and 4 the large one. With the
        // flag set the size comes from fields 1 and 2, otherwise from 3 and 4. A null size reads
        // as 0 and is raised to 1 by ridimensiona.
        const int primo = o.value(0).toInt() != 0 ? 1 : 3;
        ridimensiona({o.value(primo).toInt(), o.value(primo + 1).toInt()});
    }
    // The symbology the user saved, at every opening.
    const int tipo = o.value(5).toInt();
    {
        // The blocked signal would redraw the preview here; the call below does it once, also when
        // the index has not changed. A saved value outside the known symbologies falls back to
        // Codabar.
        const QSignalBlocker b(cboTipo);
        cboTipo->setCurrentIndex(tipo >= 0 && tipo < codici_barre::NumeroSimbologie ? tipo : codici_barre::Codabar);
    }
    disegnaAnteprima();
    BaseForm::showEvent(e);
}

void TfrmBarre::ridimensiona(QSize s, bool conSuggerimento)
{
    // Neither side may drop below 1 pixel: narrowing a width of 5 asks for 0 and gets 1, and the
    // next widening gives 6.
    m_dimensione = s.expandedTo(QSize(1, 1));
    imgCodiceBarre->resize(m_dimensione);
    // The box frame takes one pixel on each side, so a picture of 170 by 35 needs a label of 172
    // by 37 to be seen whole.
    ImageBar->setFixedSize(m_dimensione + QSize(2, 2));
    if (conSuggerimento) {
        const QString suggerimento = u"%1 X %2"_s.arg(m_dimensione.width()).arg(m_dimensione.height());
        ImageBar->setToolTip(suggerimento);
        imgCodiceBarre->setToolTip(suggerimento);
    }
    disegnaAnteprima();
}

void TfrmBarre::disegnaAnteprima()
{
    if (!cboTipo || !ImageBar) return;
    const int tipo = cboTipo->currentIndex();
    try {
        // The sample text depends on the symbology, since each accepts different characters and
        // lengths. The image is kept in m_anteprima, which anteprima() returns.
        m_anteprima = codici_barre::disegna(codici_barre::codifica(tipo, codici_barre::campione(tipo)), m_dimensione,
                                            bv::ColorBox::daValoreWindows(ColorBox1->selected()),
                                            bv::ColorBox::daValoreWindows(ColorBox2->selected()));
    } catch (const codici_barre::CodiceNonValido&) {
        // The sample fits every symbology; were it refused, the preview stays white.
        m_anteprima = codici_barre::disegna({}, m_dimensione);
    }
    ImageBar->setPixmap(QPixmap::fromImage(m_anteprima));
}

void TfrmBarre::cboTipoChange()
{
    RecordModificato = 1;
    disegnaAnteprima();
}

void TfrmBarre::UpDown2Click(int direzione)
{
    RecordModificato = 1;
    // The 5 pixels per step repeat the increment given to UpDown2 in the constructor; change the
    // two together.
    ridimensiona({m_dimensione.width() + 5 * direzione, m_dimensione.height()});
}

void TfrmBarre::UpDown1Click(int direzione)
{
    RecordModificato = 1;
    // Up (the next step) makes the picture lower.
    ridimensiona({m_dimensione.width(), m_dimensione.height() - direzione});
}

void TfrmBarre::Button1Click()
{
    RecordModificato = 1;
    // The same size m_dimensione starts with, not the one in the options. As the change is marked,
    // leaving the form writes it there.
    ridimensiona({170, 35}, false);
}

void TfrmBarre::spdSalvaClick()
{
    bv::Connection& c = form_DB->Connessione;
    // The flag is read afresh, as it decides which pair of columns is written; the other pair
    // keeps its values.
    const bool piccole = c.scalar(u"select EtichettePiccole from opzioni order by Id limit 1"_s).toInt() != 0;
    c.exec(piccole ? u"update opzioni set imgBarrePiccolaWidht = ?, imgBarrePiccolaHeight = ?, TipoCodiceBarre = ?"_s
                   : u"update opzioni set imgBarreGrandeWidht = ?, imgBarreGrandeHeight = ?, TipoCodiceBarre = ?"_s,
           {m_dimensione.width(), m_dimensione.height(), cboTipo->currentIndex()});
    // The update went through the connection, so the open options dataset would still hold the old
    // values.
    form_DB->TableOpzioni->requery();
    RecordModificato = 0;
}

void TfrmBarre::spdIndietroClick()
{
    // Without a change nothing is written, so merely opening and leaving the form does not touch
    // the options.
    if (RecordModificato == 1) spdSalvaClick();
    chiudi();
}

void TfrmBarre::spdPrivacyClick()
{
    bv::Dataset* lista = form_DB->TableTempEtichette;
    // Taken from the controls as they stand, so a size or symbology not yet saved is already used
    // for the print.
    const StileBarre stile{cboTipo->currentIndex(), m_dimensione, bv::ColorBox::daValoreWindows(ColorBox1->selected()),
                           bv::ColorBox::daValoreWindows(ColorBox2->selected())};
    try {
        PreparaEtichetteBarre(form_DB->Connessione, NomeComputerLocale, RigheMostrate(*lista), stile);
    } catch (const EtichettaNonStampabile& e) {
        bv::dialogs().message(e.messaggio, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        // A label that cannot be printed stops the whole job before any print is requested; the
        // form stays open for another choice.
        return;
    }
    // The label rows are prepared through the connection, so the dataset is read again before the
    // print is requested. An empty list prints nothing.
    lista->requery();
    if (!lista->isEmpty()) richiediStampa(48);
}
