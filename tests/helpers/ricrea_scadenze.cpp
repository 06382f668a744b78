// Re-chooses an invoice's payment terms when told, as a second workstation at the invoice would:
// ricrea_scadenze <archive> <invoice> <terms A> <terms B>. Each line read on standard input is a
// count of rounds; each round sets the other terms and rebuilds the schedule in one transaction,
// and after the count the total of rounds so far is written as a line. Ends at the end of input;
// exit code 0 when every round was stored.
#include "Postazione.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 5, [&](bv::Connection& c) {
        const qint64 fattura = QByteArray(argv[2]).toLongLong();
        const int termini[] = {QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt()};
        int giri = 0;
        char riga[32];
        while (std::fgets(riga, sizeof riga, stdin)) {
            for (int n = QByteArray(riga).trimmed().toInt(); n > 0; --n) {
                bv::Connection::Transaction tx(c);
                c.exec(QStringLiteral("update fattura set ModPagamento_Id = ? where ID = ?"), {termini[giri % 2], fattura});
                if (GeneraScadenze(c, fatturaVendita(), fattura, ModoScadenze::Ricostruisci) != EsitoScadenze::Fatte) return 1;
                tx.commit();
                ++giri;
            }
            std::printf("%d\n", giri);
            std::fflush(stdout);
        }
        return 0;
    });
}
