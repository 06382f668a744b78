// Imports a supplier transport document into a purchase invoice, as a workstation picking it in
// the imports tab would: importa_acquisto <archive> <invoice> <transport document>. Exit code 0
// when it imported the document, 3 when the document was already taken, 1 on an error.
#include "documents/Importazioni.h"
#include "platform/Connection.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    bv::Connection c;
    try {
        c.open(QString::fromLocal8Bit(argv[1]));
        const int n = ImportaDocumento(c, fatturaAcquisto(), importaDDTFornitore(), QByteArray(argv[2]).toLongLong(),
                                       QByteArray(argv[3]).toLongLong());
        return n < 0 ? 3 : 0;
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
