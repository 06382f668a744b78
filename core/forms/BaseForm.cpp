#include "BaseForm.h"

#include "FormLayout.h"

#include "platform/DialogService.h"
#include "platform/FieldMechanics.h"
#include "platform/Help.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

BaseForm::BaseForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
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

void BaseForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        spdHelpClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool BaseForm::event(QEvent* e)
{
    // Polish comes before the first show; a control added later is sized on that show.
    if (e->type() == QEvent::Polish) bv::layout::adattaCampi(this);
    if (e->type() == QEvent::Show && !m_dimensionata) {
        m_dimensionata = true;
        bv::layout::adattaCampi(this);
        bv::layout::dimensioneIniziale(this);
    }
    return QDialog::event(e);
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
