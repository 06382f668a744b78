#include "RecordingLauncher.h"

#include <utility>

RecordingLauncher::RecordingLauncher() : m_previous(&bv::launcher())
{
    bv::setLauncher(this);
}

RecordingLauncher::~RecordingLauncher()
{
    bv::setLauncher(m_previous);
}

bool RecordingLauncher::start(const QString& program, const QStringList& args, bool hidden)
{
    m_calls.push_back({Kind::Start, program, args, hidden});
    return m_startResult;
}

int RecordingLauncher::startAndWait(const QString& program, const QStringList& args, bool hidden)
{
    m_calls.push_back({Kind::StartAndWait, program, args, hidden});
    if (!m_waited)
        return m_exitCode;
    const Call call = m_calls.back();  // the action may start more programs
    return m_waited(call);
}

bool RecordingLauncher::openDocument(const QString& pathOrUrl, std::function<void(const QString&)> notOpened)
{
    m_calls.push_back({Kind::OpenDocument, pathOrUrl, {}, false});
    if (!m_openResult && notOpened)
        notOpened(QStringLiteral("nessun programma lo apre."));
    return m_openResult;
}

bv::Launcher::Outcome RecordingLauncher::run(const QString& program, const QStringList& args)
{
    return {startAndWait(program, args, false), m_errors};
}

bool RecordingLauncher::startWatched(const QString& program, const QStringList& args,
                                     std::function<void(const Outcome&)> finished)
{
    m_calls.push_back({Kind::Start, program, args, false});
    if (m_startResult && finished) {
        if (m_hold)
            m_held.push_back(std::move(finished));
        else
            finished({m_exitCode, m_errors});
    }
    return m_startResult;
}

void RecordingLauncher::endHeld()
{
    for (auto& finished : std::exchange(m_held, {}))
        finished({m_exitCode, m_errors});
}
