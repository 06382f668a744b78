// Adds invoices to an archive as fast as it can, as a workstation pressing "Aggiungi" would:
// crea_fatture <archive> <count> [ddt <series> | ordini | scontrini]. With "ddt" it adds transport
// documents of the series instead, with "ordini" supplier orders, with "scontrini" today's till
// receipts. Exit code 0 when every document was created.
#include "documents/DocumentiVendita.h"
#include "documents/Numerazione.h"
#include "platform/Connection.h"
#include "till/Scontrini.h"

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
        if (argc > 3 && QByteArray(argv[3]) == "ddt") {
            NuovoDocumentoVendita nuovo;
            if (argc > 4) nuovo.serie = QString::fromLocal8Bit(argv[4]);
            for (int i = 0; i < n; ++i) CreaDocumentoVendita(c, ddtVendita(), nuovo);
            return 0;
        }
        if (argc > 3 && QByteArray(argv[3]) == "scontrini") {
            for (int i = 0; i < n; ++i) NuovoScontrino(c, true);
            return 0;
        }
        if (argc > 3 && QByteArray(argv[3]) == "ordini") {
            for (int i = 0; i < n; ++i) CreaDocumentoVendita(c, ordineFornitore(), {});
            return 0;
        }
        EsitoScadenze esito = EsitoScadenze::SenzaModalita;
        for (int i = 0; i < n; ++i) CreaDocumento(c, fatturaVendita(), {}, &esito);
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
