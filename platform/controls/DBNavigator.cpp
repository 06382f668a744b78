/*
 * Turns clicks on four buttons into moves of a dataset's current record: each button hands muovi a
 * captureless lambda, and the checks that can stop a move sit there alone.
 */
#include "platform/controls/DBNavigator.h"

#include "platform/Dataset.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace bv {

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    // Must come before the buttons: pulsante adds each one through layout(), which is null until
    // this line.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    nbFirst = pulsante(QStringLiteral("nbFirst"), QStringLiteral("|<"));
    nbPrior = pulsante(QStringLiteral("nbPrior"), QStringLiteral("<"));
    nbNext = pulsante(QStringLiteral("nbNext"), QStringLiteral(">"));
    nbLast = pulsante(QStringLiteral("nbLast"), QStringLiteral(">|"));
    connect(nbFirst, &QToolButton::clicked, this, [this] { muovi([](Dataset& d) { d.first(); }); });
    connect(nbPrior, &QToolButton::clicked, this, [this] { muovi([](Dataset& d) { d.prior(); }); });
    connect(nbNext, &QToolButton::clicked, this, [this] { muovi([](Dataset& d) { d.next(); }); });
    connect(nbLast, &QToolButton::clicked, this, [this] { muovi([](Dataset& d) { d.last(); }); });
}

QToolButton* DBNavigator::pulsante(const QString& name, const QString& text)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    // A click leaves the keyboard focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(b);
    return b;
}

void DBNavigator::muovi(void (*passo)(Dataset&))
{
    // Without an active dataset m_before is not even asked, so its work never runs for a move that
    // cannot happen.
    if (!m_ds || !m_ds->isActive()) return;
    if (m_before && !m_before()) return;
    passo(*m_ds);
}

}  // namespace bv
