// Runs the unsold-articles analysis again and again as another workstation would:
// analisi <archive> <computer> <from yyyy-mm-dd> <to yyyy-mm-dd> <count>. Exit code 0 when every
// run left that computer's rows complete.
#include "Postazione.h"
#include "stock/Analisi.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 6, [&](bv::Connection& c) {
        const QString computer = QString::fromLocal8Bit(argv[2]);
        const QDate da = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
        const QDate a = QDate::fromString(QString::fromLatin1(argv[4]), Qt::ISODate);
        int attese = -1;
        for (int i = 0, n = QByteArray(argv[5]).toInt(); i < n; ++i) {
            const int scritte = CalcolaInvenduto(c, computer, da, a);
            const int lette = c.scalar(QStringLiteral("select count(*) from TempAnalisiQuantita where NomeComputer = ?"),
                                       {computer}).toInt();
            if (lette != scritte || (attese >= 0 && scritte != attese)) {
                std::fprintf(stderr, "run %d: %d rows written, %d found\n", i, scritte, lette);
                return 1;
            }
            attese = scritte;
        }
        return 0;
    });
}
