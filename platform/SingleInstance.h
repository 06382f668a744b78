#pragma once
#include <QString>

#include <memory>

class QLockFile;

namespace bv {

// One running copy per user: a lock file in the user's runtime folder, held for the object's life.
// The lock of a copy that died is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool acquired() const { return m_acquired; }
    // Another live copy holds the lock. Not acquired and not held: the folder refused the lock file
    // (no right to write there, a full disk), and nobody can tell whether a copy runs.
    bool heldByAnother() const { return m_heldByAnother; }
    QString lockFolder() const;
    static QString lockFilePath(const QString& name);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    bool m_acquired = false;
    bool m_heldByAnother = false;
};

}  // namespace bv
