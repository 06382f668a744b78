// Deletes one row as another workstation would, while the test's form still shows it:
// elimina <archive> <table> <Id>. Exit code 0 when the row was deleted.
#include "Postazione.h"
#include "accounting/Corrispettivi.h"

#include <QRegularExpression>

int main(int argc, char** argv)
{
    RegistraGuardiaConCorrispettivi();
    return comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        const QString tabella = QString::fromLocal8Bit(argv[2]);
        if (!QRegularExpression(QStringLiteral("^[A-Za-z_]+$")).match(tabella).hasMatch()) return 2;
        return c.exec(QStringLiteral("delete from %1 where Id = ?").arg(tabella), {QByteArray(argv[3]).toLongLong()}) == 1 ? 0 : 5;
    });
}
