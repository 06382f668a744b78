#include "BaseForm.h"

#include "FormLayout.h"

#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "platform/controls/Help.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Whatever measures the form asks its outer layout first: a field made or filled after the form was
// polished (a form made maximised is polished in its constructor, before its fields exist) gets its
// kind's width before it is measured, not the width of its longest list entry.
class LayoutForm : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    QSize sizeHint() const override
    {
        adatta();
        return QVBoxLayout::sizeHint();
    }
    QSize minimumSize() const override
    {
        adatta();
        return QVBoxLayout::minimumSize();
    }

private:
    void adatta() const
    {
        if (QWidget* form = parentWidget()) bv::layout::adattaCampi(form);
    }
};

}  // namespace

BaseForm::BaseForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* outer = new LayoutForm(this);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    outer->addWidget(m_toolBar);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);
    bv::FieldMechanics::install(this);
}

void BaseForm::setHelpContext(int context)
{
    bv::setHelpContext(this, context);
}

int BaseForm::helpContext() const
{
    return bv::helpContextOf(this);
}

QToolButton* BaseForm::addSpeedButton(const QString& objectName, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(m_toolBar);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setToolTip(hint);
    // Speed buttons take no focus, as the old ones did: the edit being typed in keeps it.
    b->setFocusPolicy(Qt::NoFocus);
    m_speedActions.insert(objectName, m_toolBar->addWidget(b));
    return b;
}

QToolButton* BaseForm::speedButton(const QString& objectName) const
{
    return m_toolBar->findChild<QToolButton*>(objectName);
}

void BaseForm::setSpeedButtonVisible(const QString& objectName, bool on)
{
    if (QAction* a = m_speedActions.value(objectName)) a->setVisible(on);
}

bool BaseForm::isSpeedButtonVisible(const QString& objectName) const
{
    QAction* a = m_speedActions.value(objectName);
    return a && a->isVisible();
}

int BaseForm::showModal()
{
    return bv::dialogs().showModal(*this);
}

void BaseForm::spdHelpClick()
{
    QWidget* focus = QApplication::focusWidget();
    bv::showHelp(bv::helpContextOf(focus && focus->window() == this ? focus : this));
}

void BaseForm::spdIndietroClick()
{
    chiudi();
}

void BaseForm::chiudi()
{
    QDialog::done(QDialog::Accepted);
}

void BaseForm::reject()
{
    spdIndietroClick();
}

namespace {

// An open list or completion has Escape in use.
bool popupOpen(QWidget* focus)
{
    if (QApplication::activePopupWidget()) return true;
    for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view()->isVisible()) return true;
    auto* edit = qobject_cast<QLineEdit*>(focus);
    return edit && edit->completer() && edit->completer()->popup() && edit->completer()->popup()->isVisible();
}

}  // namespace

bool BaseForm::event(QEvent* e)
{
    // Before a key is pressed Qt asks the focused control whether it claims the key; the question
    // comes up to the form only when no control did.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        // Good for the key press that follows at once (an open pop-up may take that one).
        m_escapeLibero = true;
        QTimer::singleShot(0, this, [this] { m_escapeLibero = false; });
    }
    if (e->type() == QEvent::Show && !m_dimensionata) {
        m_dimensionata = true;
        bv::layout::adattaCampi(this);
        bv::layout::dimensioneIniziale(this);
    }
    return QDialog::event(e);
}

void BaseForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        spdHelpClick();
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // "Indietro" only where no control (a date field being cleared, an open list) took it.
        const bool libero = std::exchange(m_escapeLibero, false);
        QWidget* focus = QApplication::focusWidget();
        e->accept();
        if (libero && !popupOpen(focus && focus->window() == this ? focus : nullptr)) spdIndietroClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

namespace {
QList<QPointer<QWidget>>& istanze()
{
    static QList<QPointer<QWidget>> list;
    return list;
}
}  // namespace

void registraIstanza(QWidget* form)
{
    istanze().append(form);
}

void distruggiIstanze()
{
    // Last made, first gone: a form may refer to one made before it.
    const QList<QPointer<QWidget>> all = std::exchange(istanze(), {});
    for (auto it = all.rbegin(); it != all.rend(); ++it) delete it->data();
}
