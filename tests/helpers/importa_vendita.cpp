// Imports a sales document into an invoice, as a workstation picking it in the invoice's imports
// tab would: importa_vendita <archive> <ddt|preventivo|buono|ordine|scontrino|scadenza> <invoice>
// <source> (a contract deadline by its key). Exit code 0 when it imported the document, 3 when the
// document was already taken, 1 on an error.
#include "Postazione.h"
#include "accounting/Corrispettivi.h"
#include "documents/Importazioni.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    RegistraGuardiaConCorrispettivi();
    return comePostazione(argc, argv, 5, [&](bv::Connection& c) {
        const struct {
            const char* nome;
            const MembroImportazione& membro;
        } membri[] = {{"ddt", importaDDT()},       {"preventivo", importaPreventivo()}, {"buono", importaBuono()},
                      {"ordine", importaOrdineCliente()}, {"scontrino", importaScontrino()}};
        if (std::strcmp(argv[2], "scadenza") == 0)
            return ImportaScadenzaContratto(c, fatturaVendita(), QByteArray(argv[3]).toLongLong(),
                                            QByteArray(argv[4]).toLongLong()) == EsitoScadenzaContratto::Importata
                       ? 0
                       : 3;
        for (const auto& m : membri) {
            if (std::strcmp(m.nome, argv[2]) != 0) continue;
            const int n = ImportaDocumento(c, fatturaVendita(), m.membro, QByteArray(argv[3]).toLongLong(),
                                           QByteArray(argv[4]).toLongLong());
            return n < 0 ? 3 : 0;
        }
        return 2;
    });
}
