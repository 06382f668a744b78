#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A test server written in Python (tests/support/*.py) on 127.0.0.1: started with a free port,
// awaited until it listens (bounded), stopped with the object.
class PythonServer {
public:
    PythonServer() = default;
    ~PythonServer();
    PythonServer(const PythonServer&) = delete;
    PythonServer& operator=(const PythonServer&) = delete;

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    QString error() const { return m_error; }

    // The system's interpreter that has aiosmtpd and pyftpdlib; "" when none has them.
    static QString python();
    // Runs a program to its end (bounded); false with the reason in error when it fails.
    static bool run(const QString& program, const QStringList& args, QString* error, int timeoutMs = 30000);

protected:
    // Starts tests/support/<script> with the arguments and reads the port it prints.
    void start(const QString& script, const QStringList& args);
    void fail(const QString& error) { m_error = error; }

private:
    QTemporaryDir m_logs;  // the server's error stream: a pipe nobody reads could fill and stall it
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

// pyftpdlib with one user (full rights) on a temporary root folder.
class FtpServer : public PythonServer {
public:
    FtpServer();
    // Reading a file sent to it at most `limiteRicezione` bytes a second (1: it stops after the
    // first piece, as a stalled data line).
    explicit FtpServer(int limiteRicezione);
    QString root() const { return m_root.path(); }
    // How the server differs from the ordinary one from now on, one rule a line ("rifiuta DELE",
    // "rifiuta SIZE", "rifiuta SIZE 502", "elenco dos", "elenco iso", "elenco altro", "elenco vuoto",
    // "elenco vuoto <folder>", "nomi vuoto <folder>"; linea_ftp.py); none: the ordinary server.
    void regole(const QStringList& righe) const;
    static QString user() { return QStringLiteral("utente"); }
    static QString password() { return QStringLiteral("segreta"); }

private:
    QTemporaryDir m_root;
};
