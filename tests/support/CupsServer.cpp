#include "CupsServer.h"

#include "MariaDbServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// Anyone may do anything: the server listens on the loopback for this test alone.
const char* const kOpenPolicy = R"(LogLevel info
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
)";

}  // namespace

QString CupsServer::program()
{
    return QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
}

CupsServer::CupsServer()
{
    if (program().isEmpty()) {
        m_error = QStringLiteral("no cupsd (scripts/setup.sh installs cups-daemon)");
        return;
    }
    const QDir d(m_dir.path());
    for (const char* sub : {"conf", "state", "cache", "spool", "tmp", "log", "out"}) d.mkdir(QString::fromLatin1(sub));
    // Run as root, the scheduler hands jobs and filters to the "lp" account, which must reach
    // the outputs and write its temporary files.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(d.path(), open);
    QFile::setPermissions(d.filePath(QStringLiteral("out")), open | QFile::WriteGroup | QFile::WriteOther);
    QFile::setPermissions(d.filePath(QStringLiteral("tmp")), open | QFile::WriteGroup | QFile::WriteOther);
    QString files = QStringLiteral("ServerRoot %1/conf\nStateDir %1/state\nCacheDir %1/cache\nRequestRoot %1/spool\n"
                                   "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                   "PageLog %1/log/page_log\nFileDevice Yes\n")
                        .arg(d.path());
    if (const passwd* me = getpwuid(geteuid()); me && geteuid() != 0)
        files += QStringLiteral("User %1\n").arg(QString::fromLocal8Bit(me->pw_name));
    const QString cupsFiles = d.filePath(QStringLiteral("conf/cups-files.conf"));
    const QString cupsd = d.filePath(QStringLiteral("conf/cupsd.conf"));
    for (int attempt = 0; attempt < 3 && m_port == 0; ++attempt) {
        const int port = MariaDbServer::closedPort();
        if (!writeFile(cupsFiles, files) ||
            !writeFile(cupsd, QStringLiteral("Listen 127.0.0.1:%1\n").arg(port) + QString::fromLatin1(kOpenPolicy))) {
            m_error = QStringLiteral("cannot write the scheduler's configuration");
            return;
        }
        m_process.setStandardOutputFile(d.filePath(QStringLiteral("log/cupsd.out")));
        m_process.setStandardErrorFile(d.filePath(QStringLiteral("log/cupsd.out")));
        m_process.start(program(), {QStringLiteral("-f"), QStringLiteral("-c"), cupsd, QStringLiteral("-s"), cupsFiles});
        m_port = port;
        QString state;
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning &&
               !(run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &state) && state.contains(QStringLiteral("is running"))))
            m_process.waitForFinished(100);
        if (!state.contains(QStringLiteral("is running"))) {
            m_port = 0;
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    if (m_port == 0) {
        QFile log(d.filePath(QStringLiteral("log/error_log")));
        QFile out(d.filePath(QStringLiteral("log/cupsd.out")));
        m_error = QStringLiteral("cupsd did not start: ") +
                  (out.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(out.readAll().right(1000)) : QString()) +
                  (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString());
    }
}

CupsServer::~CupsServer()
{
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool CupsServer::run(const QString& tool, const QStringList& args, QString* out)
{
    QProcess p;
    p.start(tool, QStringList{QStringLiteral("-h"), address()} + args);
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished(2000);
        m_error = tool + QStringLiteral(" did not end");
        return false;
    }
    if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput());
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    m_error = tool + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError());
    return false;
}

QString CupsServer::output(const QString& name) const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("out/") + name + QStringLiteral(".prn"));
}

bool CupsServer::addPrinter(const QString& name, bool isDefault)
{
    // The device writes into a file that must already be there.
    QFile f(output(name));
    if (!f.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot create ") + output(name);
        return false;
    }
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                     QFile::WriteOther);
    // A PDF printer: the job passes the filters as the PDF it is, so its pages can be counted.
    const QString ppd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
    if (!QFile::exists(ppd)) {
        m_error = QStringLiteral("no ") + ppd + QStringLiteral(" (scripts/setup.sh installs cups-filters)");
        return false;
    }
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("file://") + output(name),
                                         QStringLiteral("-P"), ppd, QStringLiteral("-E")}))
        return false;
    return !isDefault || run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

int CupsServer::completedJobs(const QString& name, int expected, int timeoutMs)
{
    int n = 0;
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QString out;
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), name}, &out))
            n = int(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
        if (n >= expected) break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return n;
}

int CupsServer::pagesPrinted(const QString& name)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {output(name)});
    if (!p.waitForFinished(15000) || p.exitCode() != 0) return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromLocal8Bit(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}
