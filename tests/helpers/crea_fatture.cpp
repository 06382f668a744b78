// Adds invoices to an archive as fast as it can, as a workstation pressing "Aggiungi" would:
// crea_fatture <archive> <count>. Exit code 0 when every invoice was created.
#include "documents/Numerazione.h"
#include "platform/Connection.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    bv::Connection c;
    try {
        c.open(QString::fromLocal8Bit(argv[1]));
        const int n = QByteArray(argv[2]).toInt();
        EsitoScadenze esito = EsitoScadenze::SenzaModalita;
        for (int i = 0; i < n; ++i) CreaDocumento(c, fatturaVendita(), {}, &esito);
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
