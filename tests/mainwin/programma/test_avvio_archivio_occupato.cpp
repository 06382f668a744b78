// A program started while another workstation holds the archive in a long write (an import of
// millions of rows takes the lock no reader passes; a shorter one, a lock readers pass): busy is not
// broken. Freed within the wait, the program reaches its window; held past it, the user is asked
// whether to try again, in the start's words: nothing typed is at stake.
#include "helpers/ProgrammaInstallato.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Caso {
    const char* programma;
    const char* finestra;
    bool tenutoOltreLAttesa;
    const char* blocco = "esclusivo";  // how the other workstation holds the archive (blocco_archivio)
    // What the question says of what waits: no reader passes the opening; one that passes it waits at
    // the start's first write.
    const char* parole = "Riprovare ora ad aprirlo?";
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.programma << (c.tenutoOltreLAttesa ? " oltre" : " breve") << " " << c.blocco;
}

class AvvioArchivioOccupato : public ::testing::TestWithParam<Caso> {};

TEST_P(AvvioArchivioOccupato, OccupatoNonENonValido)
{
    const Caso caso = GetParam();
    CartellaInstallata installata;
    const QString archivio = installata.file(u"archivio.mdb"_s);
    const QString fine = installata.altrove(u"fine"_s);
    // As Brenvolt leaves it for the synchronisers: the archive named, the shop on the firm's card.
    installata.scriviPercorso(archivio);
    {
        bv::Connection c;
        c.open(archivio);
        c.exec(u"update ditta set NomeDbOnline = 'negozio', UtenteDbOnline = 'negozio', PasswordDbOnline = 'x',"
               " NomeHostOnline = '127.0.0.1', PortaDbOnline = 3306"_s);
    }
    QProcess altra;
    altra.start(QCoreApplication::applicationDirPath() + u"/blocco_archivio"_s, {archivio, QLatin1String(caso.blocco), fine});
    ASSERT_TRUE(altra.waitForReadyRead(30000));
    ASSERT_EQ(altra.readLine().trimmed(), "preso");
    // Freed well within the wait (30 s), or held past it.
    std::atomic<bool> finito{false};
    std::thread liberazione([&] {
        QDeadlineTimer quando((caso.tenutoOltreLAttesa ? 50 : 4) * 1000);
        while (!finito && !quando.hasExpired()) QThread::msleep(50);
        QFile(fine).open(QIODevice::WriteOnly);
    });

    const EsitoAvvio e = installata.avvia(QLatin1String(caso.programma), {}, 90000);
    for (const QString& m : e.messaggi) EXPECT_FALSE(m.contains(u"non è valido"_s)) << qPrintable(m);
    if (caso.tenutoOltreLAttesa) {
        ASSERT_EQ(e.messaggi.size(), 1) << e.descrizione();
        EXPECT_TRUE(e.messaggi[0].startsWith(u"messaggio: Archivio occupato: L'archivio \"%1\" è occupato"_s.arg(archivio)))
            << qPrintable(e.messaggi[0]);
        EXPECT_TRUE(e.messaggi[0].contains(QString::fromUtf8(caso.parole))) << qPrintable(e.messaggi[0]);
        EXPECT_FALSE(e.messaggi[0].contains(u"scheda"_s)) << qPrintable(e.messaggi[0]);
        EXPECT_FALSE(e.concluso);
    } else {
        EXPECT_EQ(e.messaggi, QStringList()) << e.descrizione();
        EXPECT_TRUE(e.concluso) << e.descrizione();
        EXPECT_EQ(e.finestra, QString::fromUtf8(caso.finestra));
        EXPECT_EQ(e.archivio, archivio);
    }
    finito = true;
    liberazione.join();
    ASSERT_TRUE(altra.waitForFinished(30000));
    EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programmi, AvvioArchivioOccupato,
                         ::testing::Values(Caso{"Brenvolt", "Brenvolt - ", false}, Caso{"Brenvolt", "", true},
                                           Caso{"Brenvolt", "", true, "tieni", "l'avvio del programma attende che finisca."},
                                           Caso{"BrenvoltMagento", "1° Passo : Filtro dell'archivio", false},
                                           Caso{"BrenvoltMagento", "", true}),
                         [](const auto& info) {
                             return std::string(info.param.programma) + (info.param.tenutoOltreLAttesa ? "_Oltre" : "_Breve") +
                                    (std::string(info.param.blocco) == "esclusivo" ? "" : "_" + std::string(info.param.blocco));
                         });

}  // namespace
