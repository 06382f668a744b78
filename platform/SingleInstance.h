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
    static QString lockFilePath(const QString& name);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

}  // namespace bv
