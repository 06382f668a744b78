// Re-chooses an invoice's payment terms again and again, as a second workstation at the invoice
// would: ricrea_scadenze <archive> <invoice> <terms A> <terms B> <stop file>. Each round sets the
// other terms and rebuilds the schedule, and counts itself in the table Giri, in one transaction.
// Stops when the stop file appears (or after two minutes), prints the rounds. Exit code 0 when
// every round was stored.
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 6) return 2;
    bv::Connection c;
    int giri = 0;
    try {
        c.open(QString::fromLocal8Bit(argv[1]));
        const qint64 fattura = QByteArray(argv[2]).toLongLong();
        const int termini[] = {QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt()};
        const QString stop = QString::fromLocal8Bit(argv[5]);
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(stop) && t.elapsed() < 120000) {
            bv::Connection::Transaction tx(c);
            c.exec(QStringLiteral("update fattura set ModPagamento_Id = ? where ID = ?"), {termini[giri % 2], fattura});
            if (GeneraScadenze(c, fatturaVendita(), fattura, ModoScadenze::Ricostruisci) != EsitoScadenze::Fatte) return 1;
            c.exec(QStringLiteral("update Giri set n = n + 1"));
            tx.commit();
            ++giri;
        }
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("%d\n", giri);
    return 0;
}
