// Writes an invoice's electronic file and marks it exported, as "Esporta xml" does once the file is
// chosen: esporta_fattura <archive> <invoice> <file> [step]. Exit code 0 once the file is in place and
// the invoice marked; 1 with the refusal on standard error. Given a step of the export, the program
// kills itself (SIGKILL) there.
#include "Postazione.h"
#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"

#include <csignal>
#include <cstring>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        const qint64 id = QByteArray(argv[2]).toLongLong();
        const char* fermata = argc > 4 ? argv[4] : nullptr;
        fatturapa::Documento doc;
        QByteArray xml;
        if (fatturapa::leggi(c, fatturaVendita(), id, doc) || fatturapa::scrivi(doc, xml)) return 3;
        const QString errore = ScriviEMarcaFatturaPA(c, fatturaVendita(), id, xml, QString::fromLocal8Bit(argv[3]),
                                                     [&](const char* passo) {
                                                         if (fermata && std::strcmp(passo, fermata) == 0) std::raise(SIGKILL);
                                                     });
        if (errore.isEmpty()) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    });
}
