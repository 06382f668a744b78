#include "platform/controls/BoxMessaggio.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bv {

namespace {

struct Pulsante {
    int bit;
    QDialogButtonBox::StandardButton qt;
    const char* testo;
};

// In the order the default button is chosen in: the first present.
const Pulsante kPulsanti[] = {
    {mbOK, QDialogButtonBox::Ok, "OK"},           {mbYes, QDialogButtonBox::Yes, "Sì"},
    {mbNo, QDialogButtonBox::No, "No"},           {mbAbort, QDialogButtonBox::Abort, "Interrompi"},
    {mbRetry, QDialogButtonBox::Retry, "Riprova"}, {mbIgnore, QDialogButtonBox::Ignore, "Ignora"},
    {mbCancel, QDialogButtonBox::Cancel, "Annulla"},
};

QStyle::StandardPixmap iconaDi(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QStyle::SP_MessageBoxInformation;
    case MsgIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::None: break;
    }
    return QStyle::SP_CustomBase;
}

// A long text reads in a column about this wide, as a message box's does; a title or a word wider
// than it widens the box.
constexpr int kColonna = 520;

}  // namespace

BoxMessaggio::BoxMessaggio(MsgIcon icon, const QString& caption, const QString& text, int buttons, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(u"BoxMessaggio"_s);
    setWindowTitle(caption);
    setModal(true);

    m_icona = new QLabel(this);
    if (const QStyle::StandardPixmap p = iconaDi(icon); p != QStyle::SP_CustomBase) {
        const int lato = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        m_icona->setPixmap(style()->standardIcon(p, nullptr, this).pixmap(lato, lato));
    } else {
        m_icona->hide();
    }
    m_icona->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // Plain text: a name the user typed is shown as typed, never read as markup.
    m_testo = new QLabel(text);
    m_testo->setObjectName(u"testoMessaggio"_s);
    m_testo->setTextFormat(Qt::PlainText);
    m_testo->setWordWrap(true);
    m_testo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_testo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_area = new QScrollArea(this);
    m_area->setObjectName(u"areaMessaggio"_s);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->setBackgroundRole(QPalette::Window);
    m_area->setWidget(m_testo);
    m_area->viewport()->setAutoFillBackground(false);
    m_testo->setAutoFillBackground(false);

    m_barra = new QDialogButtonBox(Qt::Horizontal, this);
    if ((buttons & (mbOK | mbCancel | mbYes | mbNo | mbAbort | mbRetry | mbIgnore)) == 0) buttons = mbOK;
    QPushButton* predefinito = nullptr;
    for (const Pulsante& p : kPulsanti) {
        if (!(buttons & p.bit)) continue;
        QPushButton* b = m_barra->addButton(p.qt);
        b->setText(QString::fromUtf8(p.testo));
        m_pulsanti.append({p.bit, b});
        connect(b, &QPushButton::clicked, this, [this, bit = p.bit] {
            m_risposta = bit;
            accept();
        });
        if (!predefinito) predefinito = b;
    }
    predefinito->setDefault(true);
    predefinito->setFocus(Qt::OtherFocusReason);

    // Escape chooses as the platform's boxes do: "Annulla", a lone button, else the one button that
    // stops or declines.
    if (buttons & mbCancel) m_escape = mbCancel;
    else if (m_pulsanti.size() == 1) m_escape = m_pulsanti.constFirst().first;
    else if (buttons & mbAbort) m_escape = mbAbort;
    else if (buttons & mbNo) m_escape = mbNo;
    m_ripiego = (buttons & ~mbOK) == 0 ? mbOK : mbCancel;

    auto* colonna = new QVBoxLayout(this);
    m_riga = new QHBoxLayout;
    colonna->addLayout(m_riga, 1);
    m_riga->addWidget(m_icona, 0, Qt::AlignTop);
    m_riga->addWidget(m_area, 1);
    colonna->addWidget(m_barra);

    dimensiona();
}

QList<QAbstractButton*> BoxMessaggio::pulsanti() const
{
    QList<QAbstractButton*> tutti;
    for (const auto& p : m_pulsanti) tutti << p.second;
    return tutti;
}

QAbstractButton* BoxMessaggio::pulsante(int bit) const
{
    for (const auto& p : m_pulsanti)
        if (p.first == bit) return p.second;
    return nullptr;
}

void BoxMessaggio::reject()
{
    m_risposta = m_escape ? m_escape : m_ripiego;
    QDialog::reject();
}

int BoxMessaggio::larghezzaTitolo(const QWidget& w, const QString& caption)
{
    QFont grassetto = w.font();
    grassetto.setBold(true);
    if (grassetto.pointSizeF() > 0) grassetto.setPointSizeF(grassetto.pointSizeF() * 1.1);
    else grassetto.setPixelSize(grassetto.pixelSize() * 11 / 10);
    return QFontMetrics(grassetto).horizontalAdvance(caption) + 160;
}

void BoxMessaggio::dimensiona()
{
    ensurePolished();
    layout()->activate();
    const QScreen* s = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!s) s = QGuiApplication::primaryScreen();
    const QRect schermo = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room for the window manager's frame: its borders beside, its title bar above.
    const int larghezzaMassima = std::max(320, schermo.width() - 40);
    const int altezzaMassima = std::max(240, schermo.height() - 80);

    const QMargins margini = layout()->contentsMargins();
    const int spazio = layout()->spacing();
    const int icona = m_icona->isHidden() ? 0 : m_icona->sizeHint().width() + m_riga->spacing();
    const int accanto = margini.left() + margini.right() + icona;  // what the text's column leaves of the box
    const QFontMetrics fm(m_testo->font());
    int naturale = 0, parola = 0;
    for (const QString& r : m_testo->text().split(u'\n')) {
        naturale = std::max(naturale, fm.horizontalAdvance(r));
        for (const QString& p : r.split(u' ', Qt::SkipEmptyParts)) parola = std::max(parola, fm.horizontalAdvance(p));
    }
    // Some pixels over the text's own width, so a line that fits is not wrapped by a rounding.
    const int colonna = std::max(std::min(naturale, kColonna), parola) + 8;
    int larghezza = std::min(larghezzaMassima,
                             std::max({colonna + accanto, larghezzaTitolo(*this, windowTitle()),
                                       m_barra->sizeHint().width() + margini.left() + margini.right()}));

    const int sopraSotto = margini.top() + margini.bottom() + spazio + m_barra->sizeHint().height();
    const int iconaAlta = m_icona->isHidden() ? 0 : m_icona->sizeHint().height();
    // The height of the text a little narrower than its column: a pixel's difference never cuts a line.
    int altezza = sopraSotto + std::max(iconaAlta, m_testo->heightForWidth(larghezza - accanto - 4));
    // A scroll bar only where the text needs one: one shown for a moment while the box is laid out
    // would narrow the text, wrap it again and keep itself there.
    m_area->setHorizontalScrollBarPolicy(parola + 8 > larghezza - accanto ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (altezza > altezzaMassima) {
        // The text scrolls and the buttons stay; the scroll bar takes its width beside the column.
        altezza = altezzaMassima;
        larghezza = std::min(larghezzaMassima, larghezza + m_area->verticalScrollBar()->sizeHint().width());
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    setFixedSize(larghezza, altezza);
}

}  // namespace bv
