// Another workstation's transfer holding a shop's turn until told to let go of it: turno_negozio
// <host> <port> <database> <user> <password> <synchroniser> [<table prefix>]. It writes "turno
// preso" once it has the turn, and lets go of it when its standard input closes. Exit code 0 when
// it let go.
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Turno.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 7) return 2;
    using namespace shopsync;
    try {
        const ImpostazioniMySql imp{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                                    QString::fromLocal8Bit(argv[5]), QByteArray(argv[2]).toInt()};
        ConnessioneMySql c;
        if (argc > 7) c.setPrefissoTabelle(QString::fromLocal8Bit(argv[7]));
        if (!c.apri(imp)) {
            std::fprintf(stderr, "%s\n", qPrintable(c.ultimoErrore()));
            return 1;
        }
        const TurnoTrasferimento turno(c, imp.database, argv[6]);
        std::printf("turno preso\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    } catch (const ErroreMySql& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.messaggio()));
        return 1;
    }
    return 0;
}
