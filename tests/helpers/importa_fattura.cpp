// Imports a supplier's electronic invoice into an archive as one workstation would:
// importa_fattura <archive> <file> <computer>. Answers No to any question. Exit code 0 when the
// import ran to its end.
#include "einvoice/FileFatturaPA.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "platform/Connection.h"
#include "platform/DialogService.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
class RispondeNo : public bv::DialogService {
public:
    int message(const QString&, const QString&, bv::MsgIcon, int) override { return bv::mbNo; }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    QString openFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    std::optional<QColor> color(const QColor&) override { return std::nullopt; }
    std::optional<int> choice(const QString&, const QString&, const QStringList&, int) override { return std::nullopt; }
    int showModal(QDialog&) override { return 0; }
    bool printer(QPrinter&) override { return false; }
};
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    RispondeNo risposte;
    bv::setDialogService(&risposte);
    bv::Connection c;
    try {
        c.open(QString::fromLocal8Bit(argv[1]));
        const EsitoImportazioneFatturaPA esito = ImportaFatturaPA(
            c, CaricaXml(LeggiFileFatturaPA(QString::fromLocal8Bit(argv[2]))), QString::fromLocal8Bit(argv[3]));
        std::printf("%d\n", int(esito.documenti.size()));
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    bv::setDialogService(nullptr);
    return 0;
}
