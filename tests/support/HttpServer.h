#pragma once
#include "support/FtpServer.h"

// Python's own HTTP server on a temporary folder: a file put there is served at url(name).
class HttpServer : public PythonServer {
public:
    HttpServer();
    QString root() const { return m_root.path(); }
    QString url(const QString& path) const;
    // Writes a file into the served folder; false when it cannot.
    bool put(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir m_root;
};
