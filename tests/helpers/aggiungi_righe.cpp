// Scans an article into an invoice again and again, as a second workstation at the counter would:
// aggiungi_righe <archive> <invoice> <barcode> <stop file>. Stops when the stop file appears (or
// after two minutes), prints the rows it added. Exit code 0 when every scan added its row.
#include "documents/RigheDocumento.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    bv::Connection c;
    int righe = 0;
    try {
        c.open(QString::fromLocal8Bit(argv[1]));
        const qint64 fattura = QByteArray(argv[2]).toLongLong();
        const QString barre = QString::fromLocal8Bit(argv[3]), stop = QString::fromLocal8Bit(argv[4]);
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(stop) && t.elapsed() < 120000) {
            if (!AggiungiRigaPerBarre(c, fatturaVendita(), fattura, barre)) return 1;
            ++righe;
        }
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("%d\n", righe);
    return 0;
}
