// Adds invoices to an archive as fast as it can, as a workstation pressing "Aggiungi" would:
// crea_fatture <archive> <count> [ddt <series> | ordini | scontrini]. With "ddt" it adds transport
// documents of the series instead, with "ordini" supplier orders, with "scontrini" today's till
// receipts. Exit code 0 when every document was created.
#include "Postazione.h"
#include "accounting/Corrispettivi.h"
#include "documents/DocumentiVendita.h"
#include "documents/Numerazione.h"
#include "till/Scontrini.h"

#include <cstdio>

int main(int argc, char** argv)
{
    RegistraGuardiaConCorrispettivi();
    return comePostazione(argc, argv, 3, [&](bv::Connection& c) {
        const int n = QByteArray(argv[2]).toInt();
        const QByteArray tipo = argc > 3 ? QByteArray(argv[3]) : QByteArray();
        if (tipo == "ddt") {
            NuovoDocumentoVendita nuovo;
            if (argc > 4) nuovo.serie = QString::fromLocal8Bit(argv[4]);
            for (int i = 0; i < n; ++i) CreaDocumentoVendita(c, ddtVendita(), nuovo);
        } else if (tipo == "scontrini") {
            for (int i = 0; i < n; ++i) NuovoScontrino(c, true);
        } else if (tipo == "ordini") {
            for (int i = 0; i < n; ++i) CreaDocumentoVendita(c, ordineFornitore(), {});
        } else {
            EsitoScadenze esito = EsitoScadenze::SenzaModalita;
            for (int i = 0; i < n; ++i) CreaDocumento(c, fatturaVendita(), {}, &esito);
        }
        return 0;
    });
}
