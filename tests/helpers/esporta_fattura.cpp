// Writes an invoice's electronic file and marks it exported, as "Esporta xml" does once the file is
// chosen: esporta_fattura <archive> <invoice> <file> [step]. Exit code 0 once the file is in place and
// the invoice marked; 1 with the refusal on standard error. Given a step of the export, the program
// kills itself (SIGKILL) there; given "attendi:" and a step, it writes "fermo" there and goes on once
// a line comes on standard input (another workstation caught in the middle of its export).
#include "Postazione.h"
#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        const qint64 id = QByteArray(argv[2]).toLongLong();
        const char* fermata = argc > 4 ? argv[4] : nullptr;
        const bool attesa = fermata && std::strncmp(fermata, "attendi:", 8) == 0;
        if (attesa) fermata += 8;
        fatturapa::Documento doc;
        QByteArray xml;
        if (fatturapa::leggi(c, fatturaVendita(), id, doc) || fatturapa::scrivi(doc, xml)) return 3;
        const QString errore = ScriviEMarcaFatturaPA(c, fatturaVendita(), id, xml, QString::fromLocal8Bit(argv[3]),
                                                     [&](const char* passo) {
                                                         if (!fermata || std::strcmp(passo, fermata) != 0) return;
                                                         if (!attesa) std::raise(SIGKILL);
                                                         std::printf("fermo\n");
                                                         std::fflush(stdout);
                                                         char riga[8];
                                                         if (!std::fgets(riga, sizeof riga, stdin)) std::exit(4);
                                                     });
        if (errore.isEmpty()) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    });
}
