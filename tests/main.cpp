#ifdef BRENVOLT_TEST_FINESTRE
#include "platform/controls/DialoghiQt.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
using Applicazione = QApplication;
#else
// The rules' tests link no widgets: the application is Qt's without them.
#include <QGuiApplication>
using Applicazione = QGuiApplication;
#endif
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test runs with a real (offscreen) application, Italian locale, as the program does.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The per-user folders (runtime: the single-instance lock; settings, data, caches) are this
    // run's own, so the suite neither meets the lock of a Brenvolt the user is running nor
    // touches the user's state. ctest runs each test in a process of its own: one set per test.
    QTemporaryDir utente;
    if (!utente.isValid()) qFatal("no temporary folder for the per-user state");
    const std::pair<const char*, const char*> cartelle[] = {
        {"XDG_RUNTIME_DIR", "runtime"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},   {"XDG_STATE_HOME", "state"},
    };
    for (const auto& [variabile, nome] : cartelle) {
        const QString percorso = utente.filePath(QLatin1String(nome));
        QDir().mkpath(percorso);
        QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variabile, QFile::encodeName(percorso));
    }
    Applicazione app(argc, argv);
#ifdef BRENVOLT_TEST_FINESTRE
    bv::usaDialoghiQt();
    ScriptedDialogs::usaFinestre();
#endif
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
