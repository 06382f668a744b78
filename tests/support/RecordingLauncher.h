#pragma once
#include "platform/Launcher.h"

#include <functional>
#include <vector>

// A launcher that records what the code under test starts or opens; installed while it lives.
class RecordingLauncher : public bv::Launcher {
public:
    enum class Kind { Start, StartAndWait, OpenDocument };
    struct Call {
        Kind kind;
        QString program;  // the document for OpenDocument
        QStringList args;
        bool hidden = false;
    };

    RecordingLauncher();
    ~RecordingLauncher() override;
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    const std::vector<Call>& calls() const { return m_calls; }

    void setStartResult(bool ok) { m_startResult = ok; }
    void setOpenResult(bool ok) { m_openResult = ok; }
    void setExitCode(int code) { m_exitCode = code; }
    // What a program run through run() or startWatched() reports on its standard error.
    void setErrors(const QString& errors) { m_errors = errors; }
    // Runs in place of an awaited program (e.g. to write what it would write); returns its exit code.
    void onStartAndWait(std::function<int(const Call&)> program) { m_waited = std::move(program); }

    bool start(const QString& program, const QStringList& args, bool hidden) override;
    int startAndWait(const QString& program, const QStringList& args, bool hidden) override;
    using bv::Launcher::openDocument;
    bool openDocument(const QString& pathOrUrl, std::function<void(const QString& reason)> notOpened) override;
    // Recorded as StartAndWait and Start; a watched program ends at once with the exit code.
    Outcome run(const QString& program, const QStringList& args) override;
    bool startWatched(const QString& program, const QStringList& args,
                      std::function<void(const Outcome&)> finished) override;
    // Watched programs end only at endHeld(), as a real one ends while the caller goes on.
    void holdWatched(bool hold) { m_hold = hold; }
    void endHeld();

private:
    std::vector<Call> m_calls;
    bool m_startResult = true;
    bool m_openResult = true;
    int m_exitCode = 0;
    QString m_errors;
    std::function<int(const Call&)> m_waited;
    bool m_hold = false;
    std::vector<std::function<void(const Outcome&)>> m_held;
    bv::Launcher* m_previous;
};
