// A workstation printing the sales VAT register again and again:
// registro_iva <archive> <computer> <runs> <lines>. After each run it reads its own lines back;
// exit code 0 when every run found exactly <lines> of them, 3 when another workstation's run had
// taken or mixed them.
#include "accounting/RegistriIva.h"
#include "platform/Connection.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    bv::Connection c;
    try {
        c.open(QString::fromLocal8Bit(argv[1]));
        const QString computer = QString::fromLocal8Bit(argv[2]);
        const int volte = QByteArray(argv[3]).toInt();
        const int linee = QByteArray(argv[4]).toInt();
        const PeriodoStampa anno = PeriodoStampa::daTesti(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"));
        for (int i = 0; i < volte; ++i) {
            if (!CompilaRegistroIva(c, Registro::Vendite, anno, computer).isEmpty()) return 4;
            const int mie = c.scalar(QStringLiteral("select count(*) from TempContabilitaRegistroVendite where NomeComputer = ?"),
                                     {computer})
                                .toInt();
            if (mie != linee) {
                std::fprintf(stderr, "%s: %d lines instead of %d\n", argv[2], mie, linee);
                return 3;
            }
        }
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
