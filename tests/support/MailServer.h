#pragma once
#include "FtpServer.h"

#include <QJsonObject>

// aiosmtpd on 127.0.0.1: plain, STARTTLS (required) or TLS from the first byte, with a
// certificate for 127.0.0.1 made at start; optionally a login, and addresses it refuses.
// Stores what it accepts; the tests read it back through Python's email package.
class MailServer : public PythonServer {
public:
    enum class Mode { Plain, StartTls, Tls };
    struct Options {
        Mode mode = Mode::Plain;
        QString user;      // "" : no login
        QString password;
        QStringList refuse;
    };

    explicit MailServer(const Options& options);

    // The server's certificate, to trust as a CA; "" in plain mode.
    QString certificate() const { return m_cert; }
    int messageCount() const;
    // Envelope of message i (from 0): mail_from, rcpt_tos, tls, authenticated.
    QJsonObject envelope(int i) const;
    // Message i as Python's email package reads it: from, to, subject, date, content_type, text,
    // attachments [{filename, type, sha256, size}], defects.
    QJsonObject parsed(int i) const;
    QString rawMessage(int i) const;
    // One line per login attempt: "<mechanism> tls=<True|False> ok=<True|False>".
    QStringList authAttempts() const;

private:
    QTemporaryDir m_dir;
    QString m_cert;
};
