// A picture upload whose local read blocks (a share that stops answering, a FIFO here) on the test
// FTP server: how long "Annulla" takes to end it, and the longest the windows go without an event
// meanwhile. A run where the stop does not land, or leaves the part on the server, fails.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/Ftp.h"
#include "support/FtpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a measure may wait for before the stop is pressed anyway, and for the upload to end after it.
constexpr qint64 kAttesaBloccoMs = 30000;
constexpr unsigned kLimiteMisuraS = 120;

// A measure that never ends (an upload deaf to its stop) fails the run with a word instead of hanging it.
extern "C" void misuraScaduta(int)
{
    static const char testo[] = "bench: ftp: a measure did not end within its limit (the upload ignored its stop)\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, testo, sizeof testo - 1);
    ::_exit(1);
}

struct Misura {
    QString errore;
    double annullaMs = 0;  // from "Annulla" to the upload's end
    double bucoMs = 0;     // the longest stretch without a turn of the wait
};

// One upload of a FIFO that gives `primaDelBlocco` bytes (-1: not even its opening) and then nothing.
Misura misura(const FtpServer& server, const QTemporaryDir& cartella, int n, int primaDelBlocco)
{
    Misura m;
    const QString fifo = cartella.filePath(QStringLiteral("bloccata-%1.jpg").arg(n));
    const QString remoto = server.root() + QStringLiteral("/bloccata.jpg");
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0) return {QStringLiteral("mkfifo")};
    int scrittore = -1;
    if (primaDelBlocco >= 0) {
        scrittore = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
        const QByteArray prima(primaDelBlocco, 'p');
        if (scrittore < 0 || ::write(scrittore, prima.constData(), size_t(prima.size())) != prima.size()) return {QStringLiteral("fifo")};
    }
    ClienteFtp ftp;
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    QElapsedTimer tempo, dallUltimo;
    qint64 annullato = -1;
    int turni = 0;
    // The read is blocked once the client has taken every byte the share gave: the FIFO is empty. The
    // server's copy cannot tell it, its last bytes may wait in a buffer.
    const auto fermo = [&] {
        int restano = 0;
        return primaDelBlocco < 0 || (::ioctl(scrittore, FIONREAD, &restano) == 0 && restano == 0);
    };
    ftp.setMentreAttende([&] {
        m.bucoMs = std::max(m.bucoMs, double(dallUltimo.restart()));
        if (annullato < 0 && ++turni >= 5 && fermo()) annullato = tempo.elapsed();
        if (annullato < 0 && tempo.elapsed() > kAttesaBloccoMs) {
            m.errore = QStringLiteral("the upload did not take the first %1 bytes within %2 s").arg(primaDelBlocco).arg(kAttesaBloccoMs / 1000);
            annullato = tempo.elapsed();
        }
        return annullato >= 0;
    });
    tempo.start();
    dallUltimo.start();
    ::alarm(kLimiteMisuraS);
    try {
        ftp.carica(fifo, QStringLiteral("bloccata.jpg"));
        m.errore = QStringLiteral("the upload ended without the stop");
    } catch (const FtpAnnullato&) {
        m.annullaMs = double(tempo.elapsed() - annullato);
        m.bucoMs = std::max(m.bucoMs, double(dallUltimo.elapsed()));
        if (m.errore.isEmpty() && QFileInfo::exists(remoto)) m.errore = QStringLiteral("the part stayed on the server");
    } catch (const FtpError& e) {
        m.errore = e.message();
    }
    ::alarm(0);
    // The share answers again: the read left behind ends by itself.
    if (scrittore < 0) scrittore = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (scrittore >= 0) {
        const QByteArray resto(64 * 1024, 'r');
        [[maybe_unused]] const ssize_t scritti = ::write(scrittore, resto.constData(), size_t(resto.size()));
        ::close(scrittore);
    }
    QThread::msleep(300);
    QFile::remove(fifo);
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The read left behind may close the FIFO before the late bytes come.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGALRM, misuraScaduta);
    auto [dir, rest] = bench::arguments(argc, argv);
    const FtpServer server;
    if (!server.running()) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(server.error()));
        return 1;
    }
    const QTemporaryDir cartella;
    double buco = 0;
    int n = 0;
    for (const int primaDelBlocco : {-1, 64 * 1024}) {
        const std::string nome = primaDelBlocco < 0 ? "BM_AnnullaAllApertura" : "BM_AnnullaAMeta";
        benchmark::RegisterBenchmark(nome.c_str(), [&, primaDelBlocco](benchmark::State& stato) {
            for (auto _ : stato) {
                const Misura m = misura(server, cartella, ++n, primaDelBlocco);
                if (!m.errore.isEmpty()) {
                    stato.SkipWithError(qPrintable(m.errore));
                    break;
                }
                stato.SetIterationTime(m.annullaMs / 1000.0);
                buco = std::max(buco, m.bucoMs);
            }
        })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    }
    auto t = bench::runAll(rest);
    bench::print("ftp_annulla_lettura_bloccata_apertura_ms", t["BM_AnnullaAllApertura"]);
    bench::print("ftp_annulla_lettura_bloccata_meta_ms", t["BM_AnnullaAMeta"]);
    bench::print("ftp_buco_finestre_max_ms", buco);
    return 0;
}
