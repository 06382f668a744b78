#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace bv {

// The folder of the program and of what ships beside it.
QString programFolder();                    // the executable's folder unless set
void setProgramFolder(const QString& dir);  // "" restores the default
// A program of the program folder (or an absolute path): "X.exe" is found as "X.exe" or "X";
// "" when neither exists.
QString resolveProgram(const QString& name);

// Starts outside programs and opens documents with their associated program.
class Launcher {
public:
    virtual ~Launcher();
    // Not awaited.
    virtual bool start(const QString& program, const QStringList& args, bool hidden) = 0;
    // The exit code, -1 when it could not start or crashed; events keep being processed meanwhile.
    virtual int startAndWait(const QString& program, const QStringList& args, bool hidden) = 0;
    // With the desktop's associated program (xdg-open), not awaited. When nothing opens it (at once,
    // or once the opener has given up) `notOpened` gets the reason; without it the user is told.
    // False when it failed at once.
    virtual bool openDocument(const QString& pathOrUrl, std::function<void(const QString& reason)> notOpened) = 0;
    bool openDocument(const QString& pathOrUrl) { return openDocument(pathOrUrl, {}); }

    // How a program ended: its exit code (-1 when it could not start or crashed) and what it
    // wrote on its standard error, for the programs that give their reason there.
    struct Outcome {
        int exitCode = 0;
        QString errors;
    };
    // Awaited like startAndWait, its standard error kept.
    virtual Outcome run(const QString& program, const QStringList& args);
    // Not awaited; `finished` is called in this thread once the program has ended. False when
    // it could not start (the user has been told).
    virtual bool startWatched(const QString& program, const QStringList& args,
                              std::function<void(const Outcome&)> finished);
    // Like startWatched, and each line the program writes on its standard output goes to `line`
    // as it comes. Returns what asks the program to end early (SIGTERM); empty when it could not
    // start (the user has been told).
    virtual std::function<void()> startReporting(const QString& program, const QStringList& args,
                                                 std::function<void(const QString&)> line,
                                                 std::function<void(const Outcome&)> finished);
};

// The real one. Programs run in the program folder; "hidden" detaches them from our standard
// streams (Linux has no way to hide another program's window).
class ProcessLauncher : public Launcher {
public:
    bool start(const QString& program, const QStringList& args, bool hidden) override;
    int startAndWait(const QString& program, const QStringList& args, bool hidden) override;
    using Launcher::openDocument;
    bool openDocument(const QString& pathOrUrl, std::function<void(const QString& reason)> notOpened) override;
    Outcome run(const QString& program, const QStringList& args) override;
    bool startWatched(const QString& program, const QStringList& args,
                      std::function<void(const Outcome&)> finished) override;
    std::function<void()> startReporting(const QString& program, const QStringList& args,
                                         std::function<void(const QString&)> line,
                                         std::function<void(const Outcome&)> finished) override;
};

Launcher& launcher();
void setLauncher(Launcher* l);  // nullptr restores the real one

}  // namespace bv
