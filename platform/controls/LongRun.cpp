#include "platform/controls/LongRun.h"

#include <QAbstractButton>
#include <QApplication>

namespace bv {

namespace {
LongRun* g_current = nullptr;
}

LongRun::~LongRun()
{
    for (const QPointer<QWidget>& w : m_blocked)
        if (w) w->setEnabled(true);
    g_current = nullptr;
}

std::unique_ptr<LongRun> LongRun::start(const QList<QWidget*>& windows, const QWidget* keep)
{
    if (g_current) return nullptr;
    std::unique_ptr<LongRun> run(new LongRun);
    for (QWidget* w : windows)
        if (w) run->block(w, keep);
    g_current = run.get();
    return run;
}

std::unique_ptr<LongRun> LongRun::startInActiveWindow()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return start({w ? w->window() : nullptr});
}

bool LongRun::busy()
{
    return g_current != nullptr;
}

void LongRun::block(QWidget* window, const QWidget* keep)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // Another window (a dialog owned by this one) is not this run's to block.
        if (b->window() != window->window()) continue;
        if (keep && (b == keep || keep->isAncestorOf(b))) continue;
        // Only what is on now: a button already off stays off after the run.
        if (!b->isEnabled() || m_blocked.contains(b)) continue;
        b->setEnabled(false);
        m_blocked << b;
    }
}

}  // namespace bv
