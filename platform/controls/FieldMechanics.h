#pragma once
#include <QColor>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace bv {

// The field mechanics every form shares, carried by one event filter on the application for all
// the forms that install them:
// - focus colour: an edit, memo or lookup is aqua while it has the focus, white once it loses it;
//   one field at a time is aqua, whichever window it is in;
// - Enter or Down moves the focus to the next tab stop, Up to the previous one (not in a memo),
//   save in a field that does the form's work on Enter (onEnter);
// - Backspace or Delete in a lookup clears its key (an empty one stays as it is);
// - a "." typed in a number field becomes the decimal separator, unless the field already has one: then
//   it is a thousands' point, and so are the commas a second separator shows to have been ("1.000,50");
// - a data-aware edit or memo reports an edit when what the user did there (a key, the context menu,
//   a drop, the middle button, an input method) changed its content: Esc, Enter or an arrow never
//   does, Delete or Backspace that removed text does, the record's value loaded never does.
// A control may carry other mechanics than its kind's defaults (setMechanics).
class FieldMechanics : public QObject {
    Q_OBJECT
public:
    enum Mechanic {
        FocusColour = 0x01,
        MoveOnEnter = 0x02,
        MoveOnArrows = 0x04,
        ClearLookup = 0x08,
        DecimalComma = 0x10,
        OwnEnter = 0x20,  // Enter is the field's: its returnPressed, nothing further
    };
    Q_DECLARE_FLAGS(Mechanics, Mechanic)

    // Gives the form's controls the mechanics; returns the one filter of the application.
    static FieldMechanics* install(QWidget* form);

    // Mechanics of one control, in place of its kind's defaults.
    static void setMechanics(QWidget* control, Mechanics m);
    static Mechanics mechanics(const QWidget* control);

    // A field whose Enter does the form's work (a scanner or code field) instead of moving on:
    // Enter runs `slot` and reaches neither the next field nor the window's default button.
    template <typename Receiver, typename Slot>
    static void onEnter(QLineEdit* field, Receiver* context, Slot slot)
    {
        setMechanics(field, (mechanics(field) & ~Mechanics(MoveOnEnter)) | OwnEnter);
        QObject::connect(field, &QLineEdit::returnPressed, context, slot);
    }

    // A field whose Escape is its own (a filter's date field emptied): `action` says whether it
    // took the key; one it leaves goes on to the form, whose Escape is "Indietro".
    static void onEscape(QLineEdit* field, std::function<bool()> action);

    static QColor focusColour() { return QColor(0, 255, 255); }

    // The form a control belongs to: the nearest enclosing widget that installed the mechanics.
    static QWidget* formOf(const QWidget* control);

signals:
    // The user changed the content of a data-aware edit or memo (what raises a form's edited flag;
    // choices in lookups and clicks on check boxes come from the controls' own signals).
    void edited(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    FieldMechanics();
    static QWidget* controlOf(QObject* o);
    bool keyPress(QObject* watched, QWidget* control, QKeyEvent* e);
    void colour(QWidget* control);
    void uncolour(QWidget* control);
    // Follows the content of a data-aware edit or memo from the first event that may precede a
    // user's edit of it.
    void watch(QWidget* control);
    // Qt told an edit of the user's: reported when it changed what the control showed.
    void userEdit(QWidget* control);
    QPointer<QWidget> m_coloured;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FieldMechanics::Mechanics)

}  // namespace bv
