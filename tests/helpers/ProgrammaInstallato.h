#pragma once
// The programs of the build's program folder started as a user starts them: from a copy of the folder
// (build/bin), offscreen, with a home and per-user folders of their own, so they never meet the user's
// running Brenvolt, its lock or its settings. Each program tells what it reached on standard error
// (BRENVOLT_ESITO_AVVIO); a message box offscreen waits for ever, so the first one told ends the run.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

struct EsitoAvvio {
    bool concluso = false;  // the start-up ran to its end
    QString finestra;       // the window it reached, by its title
    bool visibile = false;
    QString archivio;       // the archive it has open ("" none)
    QStringList messaggi;   // every message, question and modal window it showed, in order
    bool finito = false;    // ended by itself in time
    int codice = -1;        // its exit code; -1 when it crashed or was stopped
    QString errori;         // its whole standard error, for a failure's text

    // For a failure's text.
    std::string descrizione() const { return errori.toStdString(); }
};

class CartellaInstallata {
public:
    // The program folder the build lays (build/bin): its programs and files copied, its archive laid
    // afresh by the build's own tool. What a developer's own runs left there (percorso.txt, prints, the
    // archive as they used it) stays out.
    CartellaInstallata()
    {
        QDir().mkpath(m_programma);
        const QDir bin(cartellaDellaBuild());
        static const QRegularExpression lasciato(
            QStringLiteral("^(percorso\\.txt|archivio\\.mdb.*|stampe/.*|sessioni-negozio-.*|immagini-inviate\\.txt)$"));
        QDirIterator it(bin.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            const QString relativo = bin.relativeFilePath(f.absoluteFilePath());
            if (lasciato.match(relativo).hasMatch()) continue;
            const QString copia = file(relativo);
            QDir().mkpath(QFileInfo(copia).path());
            if (QFile::copy(f.absoluteFilePath(), copia)) QFile::setPermissions(copia, f.permissions());
        }
        QProcess mkarchive;
        mkarchive.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/mkarchive"),
                        {file(QStringLiteral("archivio.mdb"))});
        mkarchive.waitForFinished(60000);
        for (const char* d : {"home", "runtime", "config", "data", "cache", "state"}) {
            const QString p = m_radice.filePath(QStringLiteral("utente/") + QLatin1String(d));
            QDir().mkpath(p);
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    static QString cartellaDellaBuild() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"); }
    QString cartella() const { return m_programma; }
    QString file(const QString& nome) const { return m_programma + QLatin1Char('/') + nome; }
    // A folder outside the program folder, as an existing installation keeps its archive.
    QString altrove(const QString& nome) const
    {
        QDir().mkpath(m_radice.filePath(QStringLiteral("altrove")));
        return m_radice.filePath(QStringLiteral("altrove/") + nome);
    }
    QString percorso() const
    {
        QFile f(file(QStringLiteral("percorso.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<assente>");
    }
    void scriviPercorso(const QString& archivio) const
    {
        QFile f(file(QStringLiteral("percorso.txt")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(archivio.toUtf8() + "\r\n");
    }

    // Starts `programma` of the copy with `argomenti` and waits for it to end, or for its first message.
    EsitoAvvio avvia(const QString& programma, const QStringList& argomenti = {}, int limiteMs = 120000) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString utente = m_radice.filePath(QStringLiteral("utente/"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), utente + QStringLiteral("home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), utente + QStringLiteral("runtime"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), utente + QStringLiteral("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), utente + QStringLiteral("data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), utente + QStringLiteral("cache"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), utente + QStringLiteral("state"));
        // No print server to wait for: the prints go to PDF, and none is shown.
        env.insert(QStringLiteral("CUPS_SERVER"), utente + QStringLiteral("runtime/nessuna-stampante.sock"));
        env.insert(QStringLiteral("BRENVOLT_NO_VIEWER"), QStringLiteral("1"));
        env.insert(QStringLiteral("BRENVOLT_ESITO_AVVIO"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(utente + QStringLiteral("home"));
        p.setReadChannel(QProcess::StandardError);
        p.start(file(programma), argomenti);

        EsitoAvvio e;
        static const QRegularExpression concluso(
            QStringLiteral("^finestra \"(.*)\" (visibile|nascosta), archivio \"(.*)\"$"));
        const QByteArray prefisso("BRENVOLT_ESITO_AVVIO ");
        QDeadlineTimer limite(limiteMs);
        bool fermato = false;
        while (p.state() != QProcess::NotRunning && !limite.hasExpired()) {
            if (!p.canReadLine()) p.waitForReadyRead(100);
            while (p.canReadLine()) {
                const QByteArray riga = p.readLine();
                e.errori += QString::fromUtf8(riga);
                if (!riga.startsWith(prefisso)) continue;
                const QString fatto = QString::fromUtf8(riga.mid(prefisso.size())).trimmed();
                const qsizetype dp = fatto.indexOf(QLatin1String(": "));
                const QString tipo = fatto.left(dp), testo = fatto.mid(dp + 2);
                if (tipo == QLatin1String("avvio concluso")) {
                    const auto m = concluso.match(testo);
                    e.concluso = m.hasMatch();
                    e.finestra = m.captured(1);
                    e.visibile = m.captured(2) == QLatin1String("visibile");
                    e.archivio = m.captured(3);
                } else {
                    e.messaggi << tipo + QStringLiteral(": ") + testo;
                    fermato = true;
                }
            }
            if (fermato) break;
        }
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(10000);
        } else {
            e.finito = true;
        }
        e.errori += QString::fromUtf8(p.readAllStandardError());
        if (e.finito && p.exitStatus() == QProcess::NormalExit) e.codice = p.exitCode();
        return e;
    }

private:
    QTemporaryDir m_radice{QDir::tempPath() + QStringLiteral("/brenvolt-installato-XXXXXX")};
    QString m_programma = m_radice.filePath(QStringLiteral("programma"));
};
