// Stores values into one record as another workstation's form does (read, typed, posted):
// modifica_record <archive> <table> <Id> <column> <value> [<column> <value>…]. Exit code 0 when
// stored, 5 when the record is not there.
#include "Postazione.h"
#include "platform/Dataset.h"

#include <QRegularExpression>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 6, [&](bv::Connection& c) {
        const QRegularExpression nome(QStringLiteral("^[A-Za-z_]+$"));
        const QString tabella = QString::fromLocal8Bit(argv[2]);
        if (!nome.match(tabella).hasMatch() || argc % 2 != 0) return 2;
        bv::Dataset scheda(c, QStringLiteral("altra"));
        scheda.setSql(QStringLiteral("select * from %1").arg(tabella));
        scheda.open();
        if (!scheda.locate(QStringLiteral("Id"), QByteArray(argv[3]).toLongLong())) return 5;
        scheda.edit();
        for (int a = 4; a + 1 < argc; a += 2) {
            const QString colonna = QString::fromLocal8Bit(argv[a]);
            if (!nome.match(colonna).hasMatch()) return 2;
            scheda.fieldByName(colonna).setValue(QString::fromLocal8Bit(argv[a + 1]));
        }
        scheda.post();
        return 0;
    });
}
