// Writes an invoice's electronic file and marks it exported, as "Esporta xml" does once the file is
// chosen: esporta_fattura <archive> <invoice> <file>. Exit code 0 once the file is in place and the
// invoice marked; 1 with the refusal on standard error.
#include "Postazione.h"
#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        const qint64 id = QByteArray(argv[2]).toLongLong();
        fatturapa::Documento doc;
        QByteArray xml;
        if (fatturapa::leggi(c, fatturaVendita(), id, doc) || fatturapa::scrivi(doc, xml)) return 3;
        const QString errore = ScriviEMarcaFatturaPA(c, fatturaVendita(), id, xml, QString::fromLocal8Bit(argv[3]));
        if (errore.isEmpty()) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    });
}
