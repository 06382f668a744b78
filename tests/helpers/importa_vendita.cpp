// Imports a sales document into an invoice, as a workstation picking it in the invoice's imports
// tab would: importa_vendita <archive> <ddt|preventivo|buono|ordine|scontrino> <invoice> <source>.
// Exit code 0 when it imported the document, 3 when the document was already taken, 1 on an error.
#include "documents/Importazioni.h"
#include "platform/Connection.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    const struct {
        const char* nome;
        const MembroImportazione& membro;
    } membri[] = {{"ddt", importaDDT()},       {"preventivo", importaPreventivo()}, {"buono", importaBuono()},
                  {"ordine", importaOrdineCliente()}, {"scontrino", importaScontrino()}};
    for (const auto& m : membri) {
        if (std::strcmp(m.nome, argv[2]) != 0) continue;
        bv::Connection c;
        try {
            c.open(QString::fromLocal8Bit(argv[1]));
            const int n = ImportaDocumento(c, fatturaVendita(), m.membro, QByteArray(argv[3]).toLongLong(),
                                           QByteArray(argv[4]).toLongLong());
            return n < 0 ? 3 : 0;
        } catch (const bv::Error& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    }
    return 2;
}
