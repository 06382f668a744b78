// Saves an invoice's header with a new number round after round, as a second workstation saving at
// the same instant as the test: salva_numero <archive> <invoice> <rounds> <folder> <first number>.
// Round r starts when <folder>/via<r> appears: the header takes number <first number> + r and is
// saved through the engine, then <folder>/fatto<r> holds 1 (stored) or 0 (refused). Exit code 0
// when every round ran.
#include "Postazione.h"
#include "documents/Testata.h"
#include "platform/Dataset.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 6, [&](bv::Connection& c) {
        const qint64 fattura = QByteArray(argv[2]).toLongLong();
        const int giri = QByteArray(argv[3]).toInt();
        const QDir cartella(QString::fromLocal8Bit(argv[4]));
        const int primo = QByteArray(argv[5]).toInt();
        for (int r = 0; r < giri; ++r) {
            bv::Dataset testata(c);
            testata.setSql(QStringLiteral("select * from fattura where ID = ?"), {fattura});
            testata.open();
            testata.edit();
            testata.fieldByName(QStringLiteral("Num")).setValue(primo + r);
            // Ready before the start, so the save begins the moment the test's does.
            const QString via = cartella.filePath(QStringLiteral("via%1").arg(r));
            QElapsedTimer attesa;
            attesa.start();
            while (!QFileInfo::exists(via)) {
                if (attesa.elapsed() > 60000) return 3;
                QThread::yieldCurrentThread();
            }
            const bool salvato = SalvaTestata(c, fatturaVendita(), testata).isEmpty();
            const QString fatto = cartella.filePath(QStringLiteral("fatto%1").arg(r));
            QFile f(fatto + QStringLiteral(".tmp"));
            if (!f.open(QIODevice::WriteOnly) || f.write(salvato ? "1" : "0") != 1) return 4;
            f.close();
            if (!QFile::rename(f.fileName(), fatto)) return 4;
        }
        return 0;
    });
}
