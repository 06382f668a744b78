// Another program of the same folder adding to the record of the pictures sent:
// annota_immagini <record> <count> <prefix>. Appends "begun" for <prefix>0 … <prefix><count-1>,
// printing each number once its line is in the record, so a test that kills it knows what it wrote.
#include "shopsync/shell/FileInviati.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    shopsync::invii::conservaIn(QString::fromLocal8Bit(argv[1]));
    const int quanti = QByteArray(argv[2]).toInt();
    const QString prefisso = QString::fromLocal8Bit(argv[3]);
    for (int i = 0; i < quanti; ++i) {
        shopsync::invii::annota(prefisso + QString::number(i), {}, ClienteFtp::Evento::Iniziato);
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
