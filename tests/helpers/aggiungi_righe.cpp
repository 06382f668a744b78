// Scans an article into an invoice again and again, as a second workstation at the counter would:
// aggiungi_righe <archive> <invoice> <barcode> <stop file>. Stops when the stop file appears (or
// after two minutes), prints the rows it added. Exit code 0 when every scan added its row.
#include "Postazione.h"
#include "documents/RigheDocumento.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 5, [&](bv::Connection& c) {
        const qint64 fattura = QByteArray(argv[2]).toLongLong();
        const QString barre = QString::fromLocal8Bit(argv[3]), stop = QString::fromLocal8Bit(argv[4]);
        int righe = 0;
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(stop) && t.elapsed() < 120000) {
            if (!AggiungiRigaPerBarre(c, fatturaVendita(), fattura, barre)) return 1;
            ++righe;
        }
        std::printf("%d\n", righe);
        return 0;
    });
}
