#pragma once
#include <QString>
#include <stdexcept>

namespace bv {

// An error the user is shown: carries its Italian text. The application's error display shows
// any of these; callers catch the kind they can act on.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The archive refused a statement, or the data layer was misused (unknown field, closed query).
class DbError : public Error {
public:
    using Error::Error;
};

// A text that should be a number or a date and is not.
class ConvertError : public Error {
public:
    using Error::Error;
};

// A file that exists but cannot be read, or cannot be written.
class FileError : public Error {
public:
    using Error::Error;
};

}  // namespace bv
