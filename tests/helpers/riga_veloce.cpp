// The till of another workstation pressing "Aggiungi Veloce" again and again on receipt <id>, each
// quick entry left open (its price never typed) until the test kills the program:
// riga_veloce <archive> <id>. A line on standard output for each row the archive holds.
#include "Postazione.h"
#include "till/Scontrini.h"

#include <QThread>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 3, [&](bv::Connection& c) {
        const qint64 scontrino = QByteArray(argv[2]).toLongLong();
        for (;;) {
            AggiungiRigaVeloce(c, scontrino);
            std::printf("riga\n");
            std::fflush(stdout);
            QThread::msleep(5);
        }
        return 0;
    });
}
