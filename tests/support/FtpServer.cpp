#include "BrenvoltPaths.h"
#include "FtpServer.h"

#include <QDeadlineTimer>
#include <QFile>

PythonServer::~PythonServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString PythonServer::python()
{
    static const QString found = [] {
        for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
            if (run(candidate, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd, pyftpdlib")}, nullptr))
                return candidate;
        return QString();
    }();
    return found;
}

bool PythonServer::run(const QString& program, const QStringList& args, QString* error, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        if (error) *error = program + QStringLiteral(" did not end: ") + p.errorString();
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) *error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

void PythonServer::start(const QString& script, const QStringList& args)
{
    const QString py = python();
    if (py.isEmpty()) {
        m_error = QStringLiteral("no python3 with aiosmtpd and pyftpdlib (scripts/setup.sh installs them)");
        return;
    }
    const QString log = m_logs.filePath(QStringLiteral("stderr.log"));
    m_process.setStandardErrorFile(log);
    m_process.start(py, QStringList{QStringLiteral(BRENVOLT_SOURCE_DIR "/tests/support/") + script} + args);
    const QDeadlineTimer deadline(15000);
    QByteArray out;
    while (!out.contains('\n') && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        out += m_process.readAllStandardOutput();
    }
    bool ok = false;
    const int port = out.left(out.indexOf('\n')).trimmed().toInt(&ok);
    if (ok && port > 0) {
        m_port = port;
        return;
    }
    m_process.kill();
    m_process.waitForFinished(2000);
    QFile f(log);
    m_error = script + QStringLiteral(" did not start: ") +
              (f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : m_process.errorString());
}

FtpServer::FtpServer() : FtpServer(0) {}

FtpServer::FtpServer(int limiteRicezione)
{
    start(QStringLiteral("ftp_server.py"),
          {QStringLiteral("--root"), m_root.path(), QStringLiteral("--user"), user(), QStringLiteral("--password"),
           password(), QStringLiteral("--limite-ricezione"), QString::number(limiteRicezione)});
}

void FtpServer::regole(const QStringList& righe) const
{
    const QString file = root() + QStringLiteral(".server");
    if (righe.isEmpty()) {
        QFile::remove(file);
        return;
    }
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) f.write(righe.join(QLatin1Char('\n')).toUtf8() + '\n');
}
