// A workstation printing the sales VAT register again and again:
// registro_iva <archive> <computer> <runs> <lines>. After each run it reads its own lines back;
// exit code 0 when every run found exactly <lines> of them, 3 when another workstation's run had
// taken or mixed them.
#include "Postazione.h"
#include "accounting/RegistriIva.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 5, [&](bv::Connection& c) {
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
        return 0;
    });
}
