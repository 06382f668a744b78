#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace bv {

QString SingleInstance::lockFilePath(const QString& name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(name + QStringLiteral(".lock"));
}

SingleInstance::SingleInstance(const QString& name)
    : m_lock(std::make_unique<QLockFile>(lockFilePath(name))), m_path(lockFilePath(name))
{
    // Only a dead owner makes a lock stale; a long-running copy must keep it whatever its age.
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(0);
    // Held only where a lock file names the copy holding it.
    qint64 pid = 0;
    QString host, app;
    m_heldByAnother = !m_acquired && m_lock->error() == QLockFile::LockFailedError && m_lock->getLockInfo(&pid, &host, &app);
}

QString SingleInstance::lockFolder() const
{
    return QFileInfo(m_path).absolutePath();
}

SingleInstance::~SingleInstance() = default;

}  // namespace bv
