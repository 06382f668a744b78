#include "support/HttpServer.h"

#include <QFile>

HttpServer::HttpServer()
{
    start(QStringLiteral("http_server.py"), {QStringLiteral("--root"), m_root.path()});
}

QString HttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port()).arg(path);
}

bool HttpServer::put(const QString& name, const QByteArray& content) const
{
    QFile f(m_root.filePath(name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}
