#pragma once
#include <QString>
#include <stdexcept>

namespace bv {

// A database or data-layer error. Carries the Italian text the user is shown.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace bv
