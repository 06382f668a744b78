#pragma once
#include <QString>
#include <QStringList>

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
    // With the desktop's associated program (xdg-open), not awaited.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
};

// The real one. Programs run in the program folder; "hidden" detaches them from our standard
// streams (Linux has no way to hide another program's window).
class ProcessLauncher : public Launcher {
public:
    bool start(const QString& program, const QStringList& args, bool hidden) override;
    int startAndWait(const QString& program, const QStringList& args, bool hidden) override;
    bool openDocument(const QString& pathOrUrl) override;
};

Launcher& launcher();
void setLauncher(Launcher* l);  // nullptr restores the real one

}  // namespace bv
