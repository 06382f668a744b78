// Imports a supplier's electronic invoice into an archive as one workstation would:
// importa_fattura <archive> <file> <computer>. Answers No to any question. Exit code 0 when the
// import ran to its end.
#include "Postazione.h"
#include "einvoice/FatturaPARicevuta.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "platform/DialogService.h"

#include <cstdio>

namespace {
// Stands in for the user so that no dialog can hold up the run: each request returns at once, with
// No for a message and an empty or null result for the rest.
class RispondeNo : public bv::DialogService {
public:
    int message(const QString&, const QString&, bv::MsgIcon, int) override { return bv::mbNo; }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    QString openFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    std::optional<QColor> color(const QColor&) override { return std::nullopt; }
    std::optional<int> choice(const QString&, const QString&, const QStringList&, int) override { return std::nullopt; }
    // The dialog is never executed; 0 is QDialog::Rejected, so the caller sees it as cancelled.
    int showModal(QDialog&) override { return 0; }
    bool printer(QPrinter&) override { return false; }
};
}  // namespace

int main(int argc, char** argv)
{
    RispondeNo risposte;
    // Set before the archive is opened, so a question asked at any point of the run finds its
    // answer.
    bv::setDialogService(&risposte);
    const int esito = comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        const EsitoImportazioneFatturaPA e = ImportaFatturaPA(
            c, CaricaXml(LeggiFileFatturaPA(QString::fromLocal8Bit(argv[2]))), QString::fromLocal8Bit(argv[3]));
        // The count is output only: an import that returns no documents prints 0 and still exits
        // with 0.
        std::printf("%d\n", int(e.documenti.size()));
        return 0;
    });
    // The service is a local of main, so its pointer is withdrawn before the object is destroyed;
    // a bv::Error gets here too, as comePostazione turns it into exit code 1.
    bv::setDialogService(nullptr);
    return esito;
}
