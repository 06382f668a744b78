#pragma once
#include <QByteArray>
#include <QString>

#include <stdexcept>

// A failed download, with the text the user is shown.
class HttpError : public std::runtime_error {
public:
    explicit HttpError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The body of an HTTP or HTTPS GET, redirects followed. Any other scheme, a failed transfer or an
// answer of 400 and above throws HttpError.
QByteArray ScaricaHttp(const QString& url);
