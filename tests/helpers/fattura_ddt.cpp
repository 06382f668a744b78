// Runs the guided billing of transport documents on an archive, as another workstation pressing
// "Fatture automatiche da DDT" would: fattura_ddt <archive> <from yyyy-mm-dd> <to yyyy-mm-dd>.
// Prints the number of invoices it made; exit code 0, or 1 on an error.
#include "Postazione.h"
#include "sales/FatturazioneDDT.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        RichiestaFatturazioneDDT r;
        r.da = QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate);
        r.a = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
        const EsitoFatturazioneDDT e = FatturaDDT(c, r);
        std::printf("%zu\n", e.fatture.size());
        for (const DDTNonFatturato& s : e.scartati) std::fprintf(stderr, "%s\n", qPrintable(s.motivo));
        return 0;
    });
}
