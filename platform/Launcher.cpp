#include "Launcher.h"

#include "DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace bv {

Launcher::~Launcher() = default;

Launcher::Outcome Launcher::run(const QString& program, const QStringList& args)
{
    return {startAndWait(program, args, false), {}};
}

bool Launcher::startWatched(const QString& program, const QStringList& args,
                            std::function<void(const Outcome&)>)
{
    // A launcher that cannot watch its programs never reports their end.
    return start(program, args, false);
}

std::function<void()> Launcher::startReporting(const QString& program, const QStringList& args,
                                              std::function<void(const QString&)>,
                                              std::function<void(const Outcome&)> finished)
{
    // A launcher that cannot read its programs' output reports no progress and cannot stop them.
    if (!startWatched(program, args, std::move(finished)))
        return {};
    return [] {};
}

namespace {

QString g_programFolder;
Launcher* g_launcher = nullptr;

ProcessLauncher& realLauncher()
{
    static ProcessLauncher l;
    return l;
}

// Finds the program or tells the user why it cannot run; "" in that case.
QString programOrMessage(const QString& program)
{
    const QString path = resolveProgram(program);
    if (path.isEmpty()) {
        messaggioErrore(QDir::isAbsolutePath(program)
                            ? QStringLiteral("Impossibile avviare il programma «%1»: il file non esiste.").arg(program)
                            : QStringLiteral("Impossibile avviare il programma «%1»: non si trova nella cartella del "
                                             "programma.")
                                  .arg(program));
    }
    return path;
}

void prepare(QProcess& p, const QString& path, const QStringList& args, bool hidden)
{
    p.setProgram(path);
    p.setArguments(args);
    p.setWorkingDirectory(programFolder());
    if (hidden) {
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
    } else {
        p.setProcessChannelMode(QProcess::ForwardedChannels);
    }
}

void startFailed(const QString& program, const QProcess& p)
{
    messaggioErrore(QStringLiteral("Impossibile avviare il programma «%1» (%2).").arg(program, p.errorString()));
}

}  // namespace

QString programFolder()
{
    return g_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_programFolder;
}

void setProgramFolder(const QString& dir)
{
    g_programFolder = dir;
}

QString resolveProgram(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString path = QDir::isAbsolutePath(name) ? name : QDir(programFolder()).filePath(name);
    if (QFileInfo(path).isFile())
        return path;
    if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString bare = path.chopped(4);
        if (QFileInfo(bare).isFile())
            return bare;
    }
    return {};
}

bool ProcessLauncher::start(const QString& program, const QStringList& args, bool hidden)
{
    const QString path = programOrMessage(program);
    if (path.isEmpty())
        return false;
    QProcess p;
    prepare(p, path, args, hidden);
    if (!p.startDetached()) {
        startFailed(program, p);
        return false;
    }
    return true;
}

int ProcessLauncher::startAndWait(const QString& program, const QStringList& args, bool hidden)
{
    const QString path = programOrMessage(program);
    if (path.isEmpty())
        return -1;
    QProcess p;
    prepare(p, path, args, hidden);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    p.start();
    if (!p.waitForStarted()) {
        startFailed(program, p);
        return -1;
    }
    // The window keeps answering while the program runs.
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    // An application quitting ends the local loop early; the program is still awaited, not killed.
    if (p.state() != QProcess::NotRunning)
        p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

Launcher::Outcome ProcessLauncher::run(const QString& program, const QStringList& args)
{
    const QString path = programOrMessage(program);
    if (path.isEmpty())
        return {-1, {}};
    QProcess p;
    prepare(p, path, args, false);
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    p.start();
    if (!p.waitForStarted()) {
        startFailed(program, p);
        return {-1, {}};
    }
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    if (p.state() != QProcess::NotRunning)
        p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("Il programma «%1» si è interrotto in modo anomalo.").arg(program)};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
}

bool ProcessLauncher::startWatched(const QString& program, const QStringList& args,
                                   std::function<void(const Outcome&)> finished)
{
    return bool(startReporting(program, args, {}, std::move(finished)));
}

std::function<void()> ProcessLauncher::startReporting(const QString& program, const QStringList& args,
                                                      std::function<void(const QString&)> line,
                                                      std::function<void(const Outcome&)> finished)
{
    const QString path = programOrMessage(program);
    if (path.isEmpty())
        return {};
    auto* p = new QProcess;
    prepare(*p, path, args, false);
    p->setProcessChannelMode(line ? QProcess::SeparateChannels : QProcess::ForwardedOutputChannel);
    auto readLines = [p, line] {
        while (line && p->canReadLine())
            line(QString::fromUtf8(p->readLine()).trimmed());
    };
    QObject::connect(p, &QProcess::readyReadStandardOutput, p, readLines);
    QObject::connect(p, &QProcess::finished, p, [p, program, finished, readLines](int code, QProcess::ExitStatus status) {
        readLines();
        const Outcome o = status == QProcess::NormalExit
                              ? Outcome{code, QString::fromLocal8Bit(p->readAllStandardError()).trimmed()}
                              : Outcome{-1, QStringLiteral("Il programma «%1» si è interrotto in modo anomalo.").arg(program)};
        p->deleteLater();
        if (finished) finished(o);
    });
    p->start();
    if (!p->waitForStarted()) {
        startFailed(program, *p);
        delete p;
        return {};
    }
    return [process = QPointer<QProcess>(p)] {
        if (process)
            process->terminate();
    };
}

bool ProcessLauncher::openDocument(const QString& pathOrUrl, std::function<void(const QString&)> notOpened)
{
    auto fail = [&](const QString& shown, const QString& reason) {
        if (notOpened)
            notOpened(reason);
        else
            messaggioErrore(QStringLiteral("Impossibile aprire «%1»: %2").arg(shown, reason));
        return false;
    };
    const QUrl url(pathOrUrl);
    const bool isUrl = url.isValid() && url.scheme().size() > 1;
    const QString local = url.isLocalFile() ? url.toLocalFile() : (isUrl ? QString() : pathOrUrl);
    if (!local.isEmpty() && !QFileInfo::exists(local))
        return fail(local, QStringLiteral("il file non esiste."));
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return fail(pathOrUrl, QStringLiteral("manca il programma xdg-open (pacchetto xdg-utils)."));
    // Watched, not detached: xdg-open says only by its exit code that no program on this computer
    // opens the file or page, and a click that does nothing would leave the user guessing.
    auto p = new QProcess;
    prepare(*p, opener, {pathOrUrl}, true);
    QObject::connect(p, &QProcess::finished, p, [p, pathOrUrl, notOpened](int code, QProcess::ExitStatus status) {
        p->deleteLater();
        if (status == QProcess::NormalExit && code == 0)
            return;
        const QString reason = QStringLiteral("nessun programma di questo computer lo apre (xdg-open ha risposto %1).")
                                   .arg(status == QProcess::NormalExit ? code : -1);
        if (notOpened)
            notOpened(reason);
        else
            messaggioErrore(QStringLiteral("Impossibile aprire «%1»: %2").arg(pathOrUrl, reason));
    });
    p->start();
    if (!p->waitForStarted()) {
        const QString reason = p->errorString();
        delete p;
        return fail(pathOrUrl, reason + u'.');
    }
    return true;
}

Launcher& launcher()
{
    return g_launcher ? *g_launcher : realLauncher();
}

void setLauncher(Launcher* l)
{
    g_launcher = l;
}

}  // namespace bv
