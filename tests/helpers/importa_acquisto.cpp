// Imports a supplier transport document into a purchase invoice, as a workstation picking it in
// the imports tab would: importa_acquisto <archive> <invoice> <transport document>. Exit code 0
// when it imported the document, 3 when the document was already taken, 1 on an error.
#include "Postazione.h"
#include "documents/Importazioni.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        const int n = ImportaDocumento(c, fatturaAcquisto(), importaDDTFornitore(), QByteArray(argv[2]).toLongLong(),
                                       QByteArray(argv[3]).toLongLong());
        return n < 0 ? 3 : 0;
    });
}
