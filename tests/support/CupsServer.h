#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private CUPS scheduler on 127.0.0.1, its configuration, spool and logs in a temporary folder,
// started with the object and stopped with it. Its printers take PDF and write each job to a
// file of their own. Clients reach it through CUPS_SERVER=address().
class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // The scheduler's program; "" when cupsd is not installed.
    static QString program();
    bool running() const { return m_port > 0; }
    QString error() const { return m_error; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // A printer whose jobs land in output(name); false with error() when lpadmin refuses.
    bool addPrinter(const QString& name, bool isDefault);
    QString output(const QString& name) const;
    // The printer's completed jobs, waited for (bounded) until there are `expected`.
    int completedJobs(const QString& name, int expected, int timeoutMs = 30000);
    // The pages of the printer's last job as it reached the device; 0 when none did.
    int pagesPrinted(const QString& name);

private:
    bool run(const QString& tool, const QStringList& args, QString* out = nullptr);

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
