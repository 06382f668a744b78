#pragma once
#include <QDialog>
#include <QHash>
#include <QString>

class QAction;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// What every list, detail form and row editor shares: one tool bar of speed buttons, no close box
// (a form is left only through its own buttons; Escape no control takes does what "Indietro" does), F1 and "Aiuto"
// opening help at the context of the focused control or of the form, and the field mechanics.
class BaseForm : public QDialog {
    Q_OBJECT
public:
    explicit BaseForm(QWidget* parent = nullptr);

    // The form's help context; a control may carry its own (bv::setHelpContext).
    void setHelpContext(int context);
    int helpContext() const;

    QToolBar* toolBar() const { return m_toolBar; }
    // The area below the tool bar where a member lays out its controls.
    QVBoxLayout* body() const { return m_body; }
    // A speed button of the tool bar, with its object name, caption and hint.
    QToolButton* addSpeedButton(const QString& objectName, const QString& caption, const QString& hint = {});
    QToolButton* speedButton(const QString& objectName) const;
    // Shows or hides a speed button (a hidden one keeps its place in the order).
    void setSpeedButtonVisible(const QString& objectName, bool on);
    bool isSpeedButtonVisible(const QString& objectName) const;

    // Shows the form modally through the dialog service; returns its result.
    int showModal();

public slots:
    void spdHelpClick();
    virtual void spdIndietroClick();

protected:
    // Closes the form (the way every "Indietro" ends).
    void chiudi();
    void reject() override;
    // Escape claimed by no control; the fields sized again on the first show (the outer layout sizes them
    // whenever the form is measured).
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;  // Escape, F1

private:
    bool m_escapeLibero = false;
    QToolBar* m_toolBar;
    QHash<QString, QAction*> m_speedActions;
    QVBoxLayout* m_body;
    bool m_dimensionata = false;
};

// The one instance of a form class, created on first use and kept until the program ends; forms
// reach each other through their global pointers (`istanza(frmGrigliaIva).showModal()`).
void registraIstanza(QWidget* form);
// Destroys every form made by istanza (their pointers go back to null): the end of the program,
// or of a test whose data module goes away.
void distruggiIstanze();

template <class F>
F& istanza(F*& ptr)
{
    if (!ptr) {
        ptr = new F();
        QObject::connect(ptr, &QObject::destroyed, [&ptr] { ptr = nullptr; });
        registraIstanza(ptr);
    }
    return *ptr;
}
