#include "BrenvoltPaths.h"
#include "MailServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

MailServer::MailServer(const Options& options)
{
    QStringList args{QStringLiteral("--dir"), m_dir.path()};
    if (options.mode != Mode::Plain) {
        m_cert = m_dir.filePath(QStringLiteral("cert.pem"));
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        QString error;
        const bool made = run(QStringLiteral("openssl"),
                              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                               QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                               QStringLiteral("-keyout"), key, QStringLiteral("-out"), m_cert,
                               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                               QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                               QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")},
                              &error);
        if (!made) {
            fail(error);
            return;
        }
        args << QStringLiteral("--mode") << (options.mode == Mode::Tls ? QStringLiteral("tls") : QStringLiteral("starttls"))
             << QStringLiteral("--cert") << m_cert << QStringLiteral("--key") << key;
    }
    if (!options.user.isEmpty())
        args << QStringLiteral("--user") << options.user << QStringLiteral("--password") << options.password;
    for (const QString& r : options.refuse) args << QStringLiteral("--refuse") << r;
    start(QStringLiteral("smtp_server.py"), args);
}

int MailServer::messageCount() const
{
    return int(QDir(m_dir.path()).entryList({QStringLiteral("msg-*.eml")}, QDir::Files).size());
}

QJsonObject MailServer::envelope(int i) const
{
    return QJsonDocument::fromJson(readAll(m_dir.filePath(QStringLiteral("msg-%1.json").arg(i + 1)))).object();
}

QString MailServer::rawMessage(int i) const
{
    return QString::fromLatin1(readAll(m_dir.filePath(QStringLiteral("msg-%1.eml").arg(i + 1))));
}

QJsonObject MailServer::parsed(int i) const
{
    QProcess p;
    p.start(python(), {QStringLiteral(BRENVOLT_SOURCE_DIR "/tests/support/mail_summary.py"),
                       m_dir.filePath(QStringLiteral("msg-%1.eml").arg(i + 1))});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QStringList MailServer::authAttempts() const
{
    return QString::fromUtf8(readAll(m_dir.filePath(QStringLiteral("auth.log")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
