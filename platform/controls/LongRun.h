#pragma once
#include "platform/RunCancelled.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace bv {

// One long run at a time (a transfer, an upload, a print…). A run keeps the event loop alive for
// its progress bar, so clicks reach the windows while it works: for as long as it lives, every
// button of the windows it names is off, but for those inside `keep` (its bar and "Annulla"), and
// each comes back however the run ends. A start reached anyway (a shortcut, a call) asks start(),
// which gives nothing while a run works.
class LongRun {
public:
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // Null while another run works: the caller then starts nothing.
    static std::unique_ptr<LongRun> start(const QList<QWidget*>& windows, const QWidget* keep = nullptr);
    // The window the user is working in (the modal one on top, else the active one).
    static std::unique_ptr<LongRun> startInActiveWindow();
    static bool busy();

    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

private:
    LongRun() = default;
    void block(QWidget* window, const QWidget* keep);
    QList<QPointer<QWidget>> m_blocked;
    bool m_cancelled = false;
};

}  // namespace bv
