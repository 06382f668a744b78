#include "FormLayout.h"

#include "platform/controls/DBControls.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>

namespace bv::layout {

namespace {

const char* const kContenuto = "bvContenuto";

bool stretto(Contenuto c)
{
    return c == Contenuto::Codice || c == Contenuto::Data || c == Contenuto::Importo || c == Contenuto::Numero;
}

bool largo(Contenuto c)
{
    return c == Contenuto::Descrizione || c == Contenuto::Note;
}

// What a text column holds, told by its name: the archive's columns follow a few naming habits.
Contenuto daNome(const QString& campo)
{
    static const QRegularExpression codice(
        QStringLiteral("(^|_)(cod[a-z]*|codice[a-z]*|cap|provincia[a-z]*|sigla|piva|iva|numero[a-z]*|titolo|"
                       "reparto[a-z]*|natura[a-z]*|tipo)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression descrizione(
        QStringLiteral("descri|note|indirizzo|^via$|_via$|ragsoc|ragione|email|e-mail|pec$|internet|percorso|"
                       "cartella|file|oggetto|testo|host|comune|denominaz|capoluogo|nominativo"),
        QRegularExpression::CaseInsensitiveOption);
    if (codice.match(campo).hasMatch()) return Contenuto::Codice;
    if (descrizione.match(campo).hasMatch()) return Contenuto::Descrizione;
    return Contenuto::Testo;
}

// The layout that holds the widget, looked for from its parent's layout down.
QLayout* layoutDi(QLayout* l, const QWidget* w)
{
    if (!l) return nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w) return l;
        if (QLayout* figlio = layoutDi(it->layout(), w)) return figlio;
    }
    return nullptr;
}

// A narrow field stands at the start of its cell, not centred in it.
void aSinistra(QWidget* campo)
{
    if (!campo->parentWidget()) return;
    if (QLayout* l = layoutDi(campo->parentWidget()->layout(), campo)) l->setAlignment(campo, Qt::AlignLeft);
}

int pixel(const QWidget* campo, int caratteri)
{
    return campo->fontMetrics().averageCharWidth() * caratteri;
}

}  // namespace

QSize schermoMinimo()
{
    return {1366, 768};
}

QSize cornice()
{
    return {16, 40};
}

int caratteri(Contenuto c)
{
    switch (c) {
    case Contenuto::Codice: return 16;
    case Contenuto::Data: return 11;
    case Contenuto::Importo: return 12;
    case Contenuto::Numero: return 8;
    case Contenuto::Testo: return 18;
    case Contenuto::Descrizione: return 30;
    case Contenuto::Note: return 40;
    }
    return 18;
}

Contenuto contenutoDi(const QWidget* campo)
{
    if (qobject_cast<const QPlainTextEdit*>(campo) || qobject_cast<const QTextEdit*>(campo)) return Contenuto::Note;
    if (auto* e = qobject_cast<const DBEdit*>(campo)) {
        switch (e->fieldKind()) {
        case FieldKind::DateTime: return Contenuto::Data;
        case FieldKind::Float: return Contenuto::Importo;
        case FieldKind::Integer: return Contenuto::Numero;
        default: break;
        }
        if (e->maxLength() <= 16) return Contenuto::Codice;
        return daNome(e->dataField());
    }
    if (auto* l = qobject_cast<const DBLookupComboBox*>(campo)) {
        // A list showing its codes is narrow; one showing names or descriptions is not.
        const Contenuto c = daNome(l->listDisplayField());
        return c == Contenuto::Codice ? Contenuto::Codice : Contenuto::Descrizione;
    }
    if (auto* e = qobject_cast<const QLineEdit*>(campo))
        return e->maxLength() <= 16 ? Contenuto::Codice : Contenuto::Testo;
    return Contenuto::Testo;
}

void dimensiona(QWidget* campo, Contenuto c)
{
    campo->setProperty(kContenuto, int(c));
    const int n = caratteri(c);
    const QSizePolicy::Policy orizzontale = stretto(c) ? QSizePolicy::Fixed : QSizePolicy::Expanding;
    if (auto* cb = qobject_cast<QComboBox*>(campo)) {
        // Its longest item would decide the width otherwise: a list of long descriptions made
        // forms wider than the screen. The pop-up still shows the items whole.
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cb->setMinimumContentsLength(n);
        // A minimum measured before, with the items, would stay: only a style change drops it.
        QEvent cambio(QEvent::StyleChange);
        QCoreApplication::sendEvent(cb, &cambio);
        cb->setSizePolicy(orizzontale, cb->sizePolicy().verticalPolicy());
        if (stretto(c)) aSinistra(cb);
        return;
    }
    // The frame and margins of an edit, and the buttons of a spin or date box.
    const int bordi = qobject_cast<QAbstractSpinBox*>(campo) ? 40 : 12;
    const int larghezza = pixel(campo, n) + bordi;
    if (stretto(c)) {
        campo->setFixedWidth(larghezza);
        aSinistra(campo);
    } else {
        campo->setMinimumWidth(larghezza);
        campo->setSizePolicy(orizzontale, campo->sizePolicy().verticalPolicy());
    }
    if (c == Contenuto::Note) campo->setMinimumHeight(campo->fontMetrics().lineSpacing() * 4 + 12);
}

Campi::Campi(QGridLayout* griglia, int colonne) : Campi(griglia, colonne, true) {}

Campi::Campi(QGridLayout* griglia, int colonne, bool allarga) : m_griglia(griglia), m_colonne(std::max(1, colonne))
{
    if (allarga)
        for (int i = 0; i < m_colonne; ++i) m_griglia->setColumnStretch(2 * i + 1, 1);
}

Campi Campi::aMano(QGridLayout* griglia)
{
    return Campi(griglia, 1, false);
}

Campi Campi::gruppo(QBoxLayout* contenitore, const QString& titolo, int colonne, QGroupBox** box)
{
    auto* g = new QGroupBox(titolo);
    contenitore->addWidget(g);
    if (box) *box = g;
    return Campi(new QGridLayout(g), colonne);
}

Campi Campi::dimensionati(QGridLayout* griglia, int colonne)
{
    Campi c(griglia, colonne);
    c.m_dimensiona = false;
    return c;
}

void Campi::posto(int larghezza)
{
    if (m_colonna + larghezza > m_colonne) aCapo();
}

QWidget* Campi::aggiungi(const QString& etichetta, QWidget* campo)
{
    return aggiungi(etichetta, campo, contenutoDi(campo));
}

QWidget* Campi::aggiungi(const QString& etichetta, QWidget* campo, Contenuto c)
{
    return aggiungi(etichetta, campo, c, {});
}

QWidget* Campi::aggiungi(const QString& etichetta, QWidget* campo, const QList<QWidget*>& accanto)
{
    return aggiungi(etichetta, campo, contenutoDi(campo), accanto);
}

QWidget* Campi::aggiungi(const QString& etichetta, QWidget* campo, Contenuto c, const QList<QWidget*>& accanto)
{
    if (m_dimensiona) dimensiona(campo, c);
    const bool fisso = m_dimensiona ? stretto(c) : campo->maximumWidth() < QWIDGETSIZE_MAX;
    // A wide field takes the rest of a row of its own.
    const bool tuttaRiga = largo(c) && m_colonne > 1;
    if (tuttaRiga && m_colonna > 0) aCapo();
    posto(1);
    auto* l = new QLabel(etichetta, campo->parentWidget());
    l->setBuddy(campo);
    m_griglia->addWidget(l, m_riga, 2 * m_colonna, c == Contenuto::Note ? Qt::AlignTop : Qt::Alignment());
    const int span = tuttaRiga ? 2 * m_colonne - 1 : 1;
    // A width the form gave grows to its cap, then what is left goes past it: a capped field alone in a
    // column would keep the column from growing, an alignment would shrink it to its hint.
    const bool aLarghezzaDelForm = !m_dimensiona && fisso;
    if (accanto.isEmpty() && !aLarghezzaDelForm) {
        m_griglia->addWidget(campo, m_riga, 2 * m_colonna + 1, 1, span, fisso ? Qt::AlignLeft : Qt::Alignment());
    } else {
        auto* h = new QHBoxLayout;
        h->addWidget(campo, fisso && !aLarghezzaDelForm ? 0 : 1);
        for (QWidget* x : accanto) h->addWidget(x);
        if (fisso) h->addStretch(aLarghezzaDelForm ? 0 : 1);
        m_griglia->addLayout(h, m_riga, 2 * m_colonna + 1, 1, span);
    }
    if (tuttaRiga)
        aCapo();
    else if (++m_colonna == m_colonne)
        aCapo();
    return campo;
}

QWidget* Campi::controllo(QWidget* w)
{
    posto(1);
    m_griglia->addWidget(w, m_riga, 2 * m_colonna + 1, Qt::AlignLeft);
    if (++m_colonna == m_colonne) aCapo();
    return w;
}

QWidget* Campi::in(Cella c, const QString& etichetta, QWidget* campo)
{
    auto* l = new QLabel(etichetta, campo->parentWidget());
    l->setBuddy(campo);
    m_griglia->addWidget(l, c.riga, c.colonna);
    m_griglia->addWidget(campo, c.riga, c.colonna + 1, 1, c.span);
    return campo;
}

QWidget* Campi::in(Cella c, QWidget* w)
{
    m_griglia->addWidget(w, c.riga, c.colonna, 1, c.span);
    return w;
}

void Campi::riga(QWidget* w)
{
    aCapo();
    m_griglia->addWidget(w, m_riga, 0, 1, 2 * m_colonne);
    aCapo();
}

void Campi::aCapo()
{
    if (m_colonna == 0 && m_griglia->itemAtPosition(m_riga, 0) == nullptr &&
        m_griglia->itemAtPosition(m_riga, 1) == nullptr)
        return;
    ++m_riga;
    m_colonna = 0;
}

void adattaCampi(QWidget* form)
{
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->property(kContenuto).isValid()) continue;
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (cb->sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon)
                dimensiona(w, contenutoDi(w));
            continue;
        }
        const bool legato = qobject_cast<DBEdit*>(w) || qobject_cast<DBMemo*>(w);
        const bool liberoDiLarghezza = w->minimumWidth() == 0 && w->maximumWidth() == QWIDGETSIZE_MAX;
        if (legato && liberoDiLarghezza) {
            dimensiona(w, contenutoDi(w));
            continue;
        }
        // A long caption wraps rather than widen its column.
        auto* l = qobject_cast<QLabel*>(w);
        if (l && !qobject_cast<DBText*>(l) && !l->wordWrap() && l->textFormat() != Qt::RichText &&
            l->text().size() > 40 && !qobject_cast<QToolBar*>(l->parentWidget())) {
            l->setWordWrap(true);
            // Rows of a grid do not grow for a wrapped caption: it asks for its lines itself.
            const int larghezza = pixel(l, 26);
            l->setMinimumSize(larghezza, l->heightForWidth(larghezza));
        }
    }
}

QSize dimensioneApertura(const QWidget* form, QSize area)
{
    return form->sizeHint().expandedTo(form->minimumSizeHint()).boundedTo(area - cornice());
}

void dimensioneIniziale(QWidget* form)
{
    const QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(QPoint(), schermoMinimo());
    // A size given by the form itself stays where it shows more.
    const QSize dimensione = form->size().expandedTo(dimensioneApertura(form, area.size())).boundedTo(area.size() - cornice());
    form->resize(dimensione);
    // Placed before it grew, it may reach past the screen: it moves back inside.
    if (form->isWindow() && !area.contains(QRect(form->pos(), dimensione + cornice()))) {
        const QSize fuori = dimensione + cornice();
        form->move(area.left() + std::max(0, (area.width() - fuori.width()) / 2),
                   area.top() + std::max(0, (area.height() - fuori.height()) / 2));
    }
}

QSize dimensioneGriglia(const QTableView* grid, int righe)
{
    const int cornice = 2 * grid->frameWidth();
    const QHeaderView* v = grid->verticalHeader();
    const int intestazioneRighe = v->isHidden() ? 0 : std::max(v->sizeHint().width(), v->width());
    const int w = grid->horizontalHeader()->length() + intestazioneRighe + cornice +
                  grid->verticalScrollBar()->sizeHint().width();
    const int h = grid->horizontalHeader()->sizeHint().height() + righe * v->defaultSectionSize() + cornice +
                  grid->horizontalScrollBar()->sizeHint().height();
    return {w, h};
}

Campi Campi::elenco(QBoxLayout* contenitore, int colonne, bool cresce)
{
    auto* g = new QGridLayout;
    contenitore->addLayout(g, cresce ? 1 : 0);
    // Captions take the height a grid spares: the rows would drift apart down a tall form.
    if (!cresce) contenitore->setAlignment(g, Qt::AlignTop);
    return dimensionati(g, colonne);
}

QLabel* Campi::etichettaDi(const QWidget* campo) const
{
    for (int i = 0; i < m_griglia->count(); ++i)
        if (auto* l = qobject_cast<QLabel*>(m_griglia->itemAt(i)->widget()); l && l->buddy() == campo) return l;
    return nullptr;
}

Campi Campi::elencoInGruppo(QBoxLayout* contenitore, const QString& titolo, QGroupBox** box)
{
    auto* gruppo = new QGroupBox(titolo);
    contenitore->addWidget(gruppo);
    if (box) *box = gruppo;
    return elenco(new QVBoxLayout(gruppo));
}

}  // namespace bv::layout
