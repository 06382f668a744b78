#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private MariaDB server for one test process: a data folder copied from a template that
// mariadb-install-db makes once per build folder, mariadbd on a socket in a temporary folder and on
// a free port of 127.0.0.1, running as the user the tests run as (root included), in the server's
// default strict sql_mode. The shop's user (full rights) logs in over TCP with a password; the
// administration here goes through the socket as root. Stopped with the object.
class MariaDbServer {
public:
    // A test's server keeps a small buffer pool, as many run at once; a benchmark's has MariaDB's
    // own default, so a shop's catalogue is written in memory as on a shop's server.
    enum class Pool { Test, Default };
    explicit MariaDbServer(Pool pool = Pool::Test);
    ~MariaDbServer();
    MariaDbServer(const MariaDbServer&) = delete;
    MariaDbServer& operator=(const MariaDbServer&) = delete;

    bool running() const { return m_port > 0; }
    QString error() const { return m_error; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    static QString user() { return QStringLiteral("negozio"); }
    static QString password() { return QStringLiteral("segreta"); }

    // Runs statements (";"-separated, a schema script) as root in the database ("" for none);
    // false with the server's message in error() when one fails.
    bool admin(const QString& sql, const QString& database = {});
    // A fresh empty database in utf8mb4.
    bool createDatabase(const QString& name);
    // The rows of a query as text ("NULL" for null), each row's columns joined by "|".
    QStringList rows(const QString& sql, const QString& database = {});
    // Loads tests/support/shops/<file> into a fresh database of that name.
    bool loadSchema(const QString& database, const QString& file);

    // A port of 127.0.0.1 where nothing listens.
    static int closedPort();

    // Shuts the server down cleanly (every session ends) and starts it again on the same port and
    // data; false with error() when it does not come back.
    bool restart();

private:
    static bool prepareTemplate(QString* error);
    void start(int port);
    void stop();
    bool waitUntilReady();
    QTemporaryDir m_dir;
    QProcess m_process;
    Pool m_pool = Pool::Test;
    int m_port = 0;
    QString m_error;
};
