// Runs the guided billing of transport documents on an archive, as another workstation pressing
// "Fatture automatiche da DDT" would: fattura_ddt <archive> <from yyyy-mm-dd> <to yyyy-mm-dd>.
// Prints the number of invoices it made; exit code 0, or 1 on an error.
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "sales/FatturazioneDDT.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    bv::Connection c;
    try {
        c.open(QString::fromLocal8Bit(argv[1]));
        RichiestaFatturazioneDDT r;
        r.da = QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate);
        r.a = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
        const EsitoFatturazioneDDT e = FatturaDDT(c, r);
        std::printf("%zu\n", e.fatture.size());
        for (const DDTNonFatturato& s : e.scartati) std::fprintf(stderr, "%s\n", qPrintable(s.motivo));
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
