#include "BrenvoltPaths.h"
#include "MariaDbServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <mysql.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString program(const QString& name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                            : onPath;
}

QString currentUser()
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}

// Small enough to copy per test; the server is idle but for a few statements.
const QStringList kInnoDb = {QStringLiteral("--innodb-log-file-size=4M"), QStringLiteral("--innodb-buffer-pool-size=16M")};

bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target)) return false;
    }
    return true;
}

// One connection as root over the socket, closed with the object.
class Admin {
public:
    Admin(const QString& socket, const QString& database)
    {
        m = mysql_init(nullptr);
        const QByteArray s = socket.toUtf8();
        const QByteArray db = database.toUtf8();
        mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (!mysql_real_connect(m, nullptr, "root", nullptr, database.isEmpty() ? nullptr : db.constData(), 0,
                                s.constData(), CLIENT_MULTI_STATEMENTS))
            error = QString::fromUtf8(mysql_error(m));
    }
    ~Admin() { mysql_close(m); }
    bool ok() const { return error.isEmpty(); }

    // Every statement of the text, every result read and dropped.
    bool run(const QString& sql)
    {
        const QByteArray q = sql.toUtf8();
        int rc = mysql_real_query(m, q.constData(), q.size());
        while (rc == 0) {
            if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
            rc = mysql_next_result(m);
            if (rc > 0) break;
            if (rc < 0) return true;
        }
        error = QString::fromUtf8(mysql_error(m));
        return false;
    }

    MYSQL* m;
    QString error;
};

}  // namespace

bool MariaDbServer::prepareTemplate(QString* error)
{
    const QString templ = QStringLiteral(BV_MARIADB_TEMPLATE_DIR);
    QDir().mkpath(QFileInfo(templ).path());
    // Several test processes start at once: one builds, the others wait for it.
    QLockFile lock(templ + QStringLiteral(".lock"));
    lock.setStaleLockTime(300000);  // a builder that died leaves a lock the next one takes over
    if (!lock.tryLock(120000)) {
        *error = QStringLiteral("the MariaDB template is locked");
        return false;
    }
    if (QFileInfo::exists(templ + QStringLiteral("/mysql"))) return true;
    const QString work = templ + QStringLiteral(".new");
    QDir(work).removeRecursively();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program(QStringLiteral("mariadb-install-db")),
            QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + work,
                        QStringLiteral("--user=") + currentUser(), QStringLiteral("--auth-root-authentication-method=socket"),
                        QStringLiteral("--skip-test-db")} +
                kInnoDb);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("mariadb-install-db failed: ") + p.errorString() + QLatin1Char(' ') +
                 QString::fromLocal8Bit(p.readAll().right(2000));
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    QDir(templ).removeRecursively();
    if (!QDir().rename(work, templ)) {
        *error = QStringLiteral("cannot place the MariaDB template");
        return false;
    }
    return true;
}

int MariaDbServer::closedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    close(s);  // free again, nothing listens
    return port;
}

MariaDbServer::MariaDbServer(Pool pool)
{
    if (program(QStringLiteral("mariadbd")).isEmpty() || program(QStringLiteral("mariadb-install-db")).isEmpty()) {
        m_error = QStringLiteral("no mariadbd / mariadb-install-db (scripts/setup.sh installs mariadb-server)");
        return;
    }
    if (!prepareTemplate(&m_error)) return;
    const QString data = m_dir.filePath(QStringLiteral("data"));
    if (!copyTree(QStringLiteral(BV_MARIADB_TEMPLATE_DIR), data)) {
        m_error = QStringLiteral("cannot copy the MariaDB template");
        return;
    }
    m_pool = pool;
    for (int attempt = 0; attempt < 3 && m_port == 0; ++attempt) start(closedPort());
    if (m_port == 0) {
        QFile log(m_dir.filePath(QStringLiteral("error.log")));
        m_error = QStringLiteral("mariadbd did not start: ") +
                  (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString());
        return;
    }
    if (!admin(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'; GRANT ALL ON *.* TO '%1'@'127.0.0.1'")
                   .arg(user(), password()))) {
        m_port = 0;
    }
}

void MariaDbServer::start(int port)
{
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(program(QStringLiteral("mariadbd")),
                    QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_dir.filePath(QStringLiteral("data")),
                                QStringLiteral("--user=") + currentUser(),
                                QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("s.sock")),
                                QStringLiteral("--port=%1").arg(port), QStringLiteral("--bind-address=127.0.0.1"),
                                QStringLiteral("--skip-name-resolve"), QStringLiteral("--skip-log-bin"),
                                // Its own temporary tables: servers of other test processes share /tmp.
                                QStringLiteral("--tmpdir=") + m_dir.path(),
                                QStringLiteral("--log-error=") + m_dir.filePath(QStringLiteral("error.log")),
                                QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("mariadbd.pid"))} +
                        kInnoDb + (m_pool == Pool::Default ? QStringList{QStringLiteral("--innodb-buffer-pool-size=128M")}
                                                           : QStringList{}));
    m_port = port;
    if (!waitUntilReady()) {
        m_port = 0;
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool MariaDbServer::restart()
{
    const int port = m_port;
    if (port == 0) return false;
    stop();
    start(port);
    if (m_port == 0) m_error = QStringLiteral("mariadbd did not start again");
    return m_port != 0;
}

void MariaDbServer::stop()
{
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();  // a clean shutdown
    if (!m_process.waitForFinished(15000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool MariaDbServer::waitUntilReady()
{
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        if (QFileInfo::exists(m_dir.filePath(QStringLiteral("s.sock")))) {
            Admin a(m_dir.filePath(QStringLiteral("s.sock")), {});
            if (a.ok()) return true;
        }
        m_process.waitForFinished(50);
    }
    return false;
}

MariaDbServer::~MariaDbServer()
{
    stop();
}

bool MariaDbServer::admin(const QString& sql, const QString& database)
{
    Admin a(m_dir.filePath(QStringLiteral("s.sock")), database);
    if (a.ok() && a.run(sql)) return true;
    m_error = a.error;
    return false;
}

bool MariaDbServer::createDatabase(const QString& name)
{
    return admin(QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` CHARACTER SET utf8mb4 "
                                "COLLATE utf8mb4_unicode_ci")
                     .arg(name));
}

QStringList MariaDbServer::rows(const QString& sql, const QString& database)
{
    Admin a(m_dir.filePath(QStringLiteral("s.sock")), database);
    QStringList out;
    const QByteArray q = sql.toUtf8();
    if (!a.ok() || mysql_real_query(a.m, q.constData(), q.size()) != 0) {
        m_error = a.ok() ? QString::fromUtf8(mysql_error(a.m)) : a.error;
        return out;
    }
    MYSQL_RES* r = mysql_store_result(a.m);
    if (!r) return out;
    const unsigned n = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned long* len = mysql_fetch_lengths(r);
        QStringList cols;
        for (unsigned i = 0; i < n; ++i)
            cols << (row[i] ? QString::fromUtf8(row[i], qsizetype(len[i])) : QStringLiteral("NULL"));
        out << cols.join(QLatin1Char('|'));
    }
    mysql_free_result(r);
    return out;
}

bool MariaDbServer::loadSchema(const QString& database, const QString& file)
{
    QFile f(QStringLiteral(BRENVOLT_SOURCE_DIR "/tests/support/shops/") + file);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read ") + f.fileName();
        return false;
    }
    return createDatabase(database) && admin(QString::fromUtf8(f.readAll()), database);
}
