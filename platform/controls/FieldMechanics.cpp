#include "platform/controls/FieldMechanics.h"

#include "platform/controls/DBControls.h"
#include "platform/controls/DBControlsPrivate.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace bv {

namespace {

constexpr const char* kMechanicsProperty = "bvFieldMechanics";
constexpr const char* kInstalledProperty = "bvFieldMechanicsInstalled";
constexpr const char* kWatchedProperty = "bvContentWatched";
constexpr const char* kShownProperty = "bvContentShown";

bool isMemo(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// A data-aware control whose content the user types.
bool isTextControl(const QWidget* w)
{
    return qobject_cast<const DBEdit*>(w) || qobject_cast<const DBMemo*>(w);
}

QString content(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) return memo->toPlainText();
    return {};
}

// Events that come before anything the user can do to a control's content: the content is watched
// from the first of them.
bool precedesUserEdit(QEvent::Type type)
{
    switch (type) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

void paint(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, colour);  // the face of a closed list
    w->setPalette(p);
}

QWidget* focusTarget(QWidget* w)
{
    while (w->focusProxy()) w = w->focusProxy();
    return w;
}

// The next (or previous) tab stop of the window, as Tab would find it.
void moveFocus(QWidget* control, bool forward)
{
    QWidget* window = control->window();
    QWidget* from = focusTarget(control);
    QWidget* w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return;
        QWidget* t = focusTarget(w);
        if (t == from || t == control || control->isAncestorOf(t)) continue;
        if (t->window() != window || !(t->focusPolicy() & Qt::TabFocus) || !t->isEnabled() || !t->isVisibleTo(window))
            continue;
        t->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

// A separator typed in a number field, read the Italian way: a lone point is the decimal comma
// ("12.5" is 12,5); a point or a comma typed after a comma that stands where a thousands' point would
// ("1,000" then "," or ".") makes the commas before it the thousands' points they were ("1.000,"), and a
// point beside a decimal comma already there is one ("1.000,50"). True when the key goes in as typed
// (the text before it mended if need be), false when the point is to become the decimal comma.
bool separatore(QWidget* control, QChar tasto)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit) return tasto != u'.';
    const QString t = edit->text();
    const int inizio = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString prima = t.left(inizio), dopo = t.mid(inizio + (edit->hasSelectedText() ? edit->selectedText().size() : 0));
    static const QRegularExpression migliaia(QStringLiteral("^[+-]?[0-9]{1,3}(,[0-9]{3})+$"));
    if (migliaia.match(prima).hasMatch() && !dopo.contains(u',') && !dopo.contains(u'.')) {
        edit->setText(QString(prima).replace(u',', u'.') + dopo);
        edit->setCursorPosition(int(prima.size()));
        return true;
    }
    return tasto == u',' || (prima + dopo).contains(u',');
}

class FiltroEscape : public QObject {
public:
    FiltroEscape(QLineEdit* campo, std::function<bool()> azione) : QObject(campo), m_azione(std::move(azione))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && m_azione();
    }

private:
    std::function<bool()> m_azione;
};

}  // namespace

FieldMechanics::FieldMechanics() : QObject(qApp)
{
    // On the application, so controls added to a form later are covered too.
    qApp->installEventFilter(this);
}

FieldMechanics* FieldMechanics::install(QWidget* form)
{
    static QPointer<FieldMechanics> filter;
    if (!filter) filter = new FieldMechanics;
    form->setProperty(kInstalledProperty, true);
    return filter;
}

void FieldMechanics::setMechanics(QWidget* control, Mechanics m)
{
    control->setProperty(kMechanicsProperty, int(m));
}

FieldMechanics::Mechanics FieldMechanics::mechanics(const QWidget* control)
{
    const QVariant own = control->property(kMechanicsProperty);
    if (own.isValid()) return Mechanics(own.toInt());
    if (const auto* edit = qobject_cast<const DBEdit*>(control))
        return FocusColour | MoveOnEnter | MoveOnArrows | (edit->isNumeric() ? DecimalComma : Mechanics());
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control))
        return FocusColour | MoveOnEnter | MoveOnArrows;
    if (qobject_cast<const DBLookupComboBox*>(control)) return FocusColour | MoveOnEnter | MoveOnArrows | ClearLookup;
    if (qobject_cast<const QComboBox*>(control)) return FocusColour | MoveOnEnter | MoveOnArrows;
    if (isMemo(control)) return FocusColour;
    return {};
}

QWidget* FieldMechanics::formOf(const QWidget* control)
{
    for (QWidget* p = control ? control->parentWidget() : nullptr; p; p = p->parentWidget())
        if (p->property(kInstalledProperty).toBool()) return p;
    return nullptr;
}

QWidget* FieldMechanics::controlOf(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    // The form is the nearest window that installed the mechanics: a form placed inside another
    // is its own. Editors inside a grid are the grid's business.
    QWidget* form = formOf(w);
    if (!form) return nullptr;
    for (QWidget* p = w->parentWidget(); p != form; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p)) return nullptr;
    // The parts of a compound control stand for the control.
    QWidget* parent = w->parentWidget();
    if (parent != form) {
        if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
            w = parent;
        else if (auto* area = qobject_cast<QAbstractScrollArea*>(parent); area && area->viewport() == w)
            w = area;
    }
    return w;
}

void FieldMechanics::colour(QWidget* control)
{
    if (m_coloured && m_coloured != control) paint(m_coloured, Qt::white);
    paint(control, focusColour());
    m_coloured = control;
}

void FieldMechanics::uncolour(QWidget* control)
{
    paint(control, Qt::white);
    if (m_coloured == control) m_coloured = nullptr;
}

void FieldMechanics::watch(QWidget* control)
{
    if (control->property(kWatchedProperty).toBool()) return;
    control->setProperty(kWatchedProperty, true);
    control->setProperty(kShownProperty, content(control));
    // Qt tells a user's edit (a key, the context menu's paste, cut, delete, undo or redo, a drop, the
    // middle button, an input method) before it tells the change; a value set by the program is only
    // a change. What is shown is kept at each change, so the edit is judged against what was there.
    const auto shown = [control] { control->setProperty(kShownProperty, content(control)); };
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { userEdit(edit); });
        connect(edit, &QLineEdit::textChanged, this, shown);
    } else if (auto* memo = qobject_cast<DBMemo*>(control)) {
        // A memo tells no edit of its own: any change but the record's text loaded is the user's
        // (after the memo's own handler, which may have put the record's text back).
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, shown] {
            if (memo->property(kMemoLoading).toBool()) shown();
            else userEdit(memo);
        });
    }
}

void FieldMechanics::userEdit(QWidget* control)
{
    const QString now = content(control);
    if (now == control->property(kShownProperty).toString()) return;
    control->setProperty(kShownProperty, now);
    Q_EMIT edited(control);
}

bool FieldMechanics::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (!precedesUserEdit(type) && type != QEvent::FocusOut) return false;
    QWidget* control = controlOf(watched);
    if (!control) return false;
    if (isTextControl(control)) watch(control);

    switch (type) {
    case QEvent::FocusIn:
        if (mechanics(control) & FocusColour) colour(control);
        return false;
    case QEvent::FocusOut: {
        // A menu or another window taking the focus for a moment is not leaving the field; the
        // field coloured next takes the colour from it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && (mechanics(control) & FocusColour))
            uncolour(control);
        return false;
    }
    case QEvent::KeyPress:
        return keyPress(watched, control, static_cast<QKeyEvent*>(e));
    default:
        return false;
    }
}

bool FieldMechanics::keyPress(QObject* watched, QWidget* control, QKeyEvent* e)
{
    const Mechanics m = mechanics(control);
    const int key = e->key();

    if ((m & DecimalComma) && (e->text() == QLatin1String(".") || e->text() == QLatin1String(","))) {
        if (separatore(control, e->text().at(0))) return false;  // typed as it is
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, e->modifiers(), QLocale().decimalPoint());
        QCoreApplication::sendEvent(watched, &comma);  // comes back here as a typed key
        return true;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    auto* combo = qobject_cast<QComboBox*>(control);
    // The key is taken: a closed list would change its item, a dialog would press its default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (m & OwnEnter)) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) Q_EMIT edit->returnPressed();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (m & MoveOnEnter)) {
        moveFocus(control, true);
        return true;
    }
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && (m & MoveOnArrows) && !(mods & (Qt::AltModifier | Qt::ControlModifier)) &&
        !(combo && combo->view()->isVisible())) {
        moveFocus(control, key == Qt::Key_Down);
        return true;
    }
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && (m & ClearLookup)) {
        if (auto* lookup = qobject_cast<DBLookupComboBox*>(control)) {
            lookup->clearKey();  // an empty one stays as it is
            return true;
        }
    }
    return false;
}

void FieldMechanics::onEscape(QLineEdit* field, std::function<bool()> action)
{
    new FiltroEscape(field, std::move(action));
}

}  // namespace bv
