// Opens the three windows of each shop synchroniser on a small sample archive and writes a picture
// of the screen for each into a folder, as formshots does for the main program's forms. Run under a
// virtual display (scripts/screenshots.sh).
#include "DialoghiMuti.h"
#include "core/Archive.h"
#include "platform/ComputerName.h"
#include "platform/Connection.h"
#include "platform/DialogService.h"
#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Keeps the event loop turning for at least `ms` milliseconds, since windows are mapped and
// painted only while events are processed; a plain sleep would leave them blank.
void attendi(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Shows one window, saves a picture of the screen and hides it again; the result is whether the
// file was written.
bool fotografa(QWidget* w, const QString& file)
{
    w->show();
    w->raise();
    w->activateWindow();
    // The window needs time to appear and paint before the grab, which takes whatever the screen
    // shows at that moment.
    attendi(400);
    // Window 0 means the whole screen, so anything else still visible ends up in the picture too.
    const bool ok = w->screen()->grabWindow(0).save(file);
    w->hide();
    // Lets the hiding take effect, so this window is gone before the next one is photographed.
    attendi(50);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shopshots OUTPUT_DIR\n");
        return 2;
    }
    // Set before any window exists, so that default-locale formatting is Italian whatever the
    // machine's settings.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QDir uscita(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(uscita.path());
    // The service is handed over by address: this object has to outlive its use, and the pointer
    // is cleared before main returns.
    DialoghiMuti muti;
    bv::setDialogService(&muti);
    bv::setComputerNameForTesting(QStringLiteral("PROVA"));

    QTemporaryDir cartella;
    const QString archivio = cartella.filePath(QStringLiteral("archivio.mdb"));
    {
        // The connection lives only in this block, so it is gone before the synchronisers start on
        // the same file.
        bv::Connection c;
        c.open(archivio, bv::Connection::OpenMode::Create);
        archive::createNew(c);
        // Two rows share code A001 and differ only in size and stock, while B017 has an empty size
        // and an apostrophe in its description, so the pictures cover variants and a plain
        // article.
        c.execScript(QStringLiteral(
            "update Ditta set NomeHostOnline = '127.0.0.1', NomeDbOnline = 'negozio', UtenteDbOnline = 'web', "
            "PortaDbOnline = '3306';"
            "update Opzioni set ftpHost = 'ftp.negozio.it', ftpDirectory = 'public_html', ftpUsername = 'web', "
            "ftpPassword = 'segreta', ftpPorta = 21;"
            "insert into prezziar (Codice, Descrizione, Modello, Fornitore, Reparto, Marca, Categoria, Taglia, Colore, "
            " PrezzoCompleto, Giacenza, DaAggiornareWeb, DataInserimento) values "
            "('A001', 'Maglia girocollo cotone', 'Estate', 'Alfa srl', 'Abbigliamento', 'Acme', 'Maglie', 'M', 'Blu', 24.4, 12, 1, "
            " '2024-03-01 00:00:00'),"
            "('A001', 'Maglia girocollo cotone', 'Estate', 'Alfa srl', 'Abbigliamento', 'Acme', 'Maglie', 'L', 'Blu', 24.4, 3, 1, "
            " '2024-03-01 00:00:00'),"
            "('B017', 'L''albero di Natale 180 cm', 'Natale', 'Beta spa', 'Casa', 'Brio', 'Addobbi', '', 'Verde', 89.9, 4, 1, "
            " '2024-11-15 00:00:00')"));
    }
    // Holds the archive's full path in UTF-8, and must be in the folder before that folder is
    // given to the form and the form is activated.
    QFile percorso(cartella.filePath(QStringLiteral("percorso.txt")));
    percorso.open(QIODevice::WriteOnly);
    percorso.write(archivio.toUtf8());
    percorso.close();

    // A failed picture is counted and the run goes on; one failure is enough for exit code 1.
    int errori = 0;
    const shopsync::Negozio* negozi[] = {&shopsync::magento::negozio(), &shopsync::woocommerce::negozio(),
                                         &shopsync::prestashop::negozio(), &shopsync::oscommerce::negozio()};
    for (const shopsync::Negozio* n : negozi) {
        std::fprintf(stderr, "%s\n", qPrintable(n->programma));
        app.setApplicationDisplayName(n->titolo);
        // A new synchroniser for each shop: the global form pointers below are used only while
        // this object lives.
        shopsync::Sincronizzatore programma(*n);
        shopsync::Form1->setCartellaProgramma(cartella.path());
        shopsync::Form1->FormActivate();
        // The program's name starts each file name, which keeps one shop's pictures from
        // overwriting another's.
        const QString base = uscita.filePath(n->programma + QLatin1Char('_'));
        if (!fotografa(shopsync::Form1, base + QStringLiteral("TForm1.png"))) ++errori;
        if (!fotografa(shopsync::Form2, base + QStringLiteral("TForm2.png"))) ++errori;
        if (!fotografa(shopsync::frmFtpUpload, base + QStringLiteral("TfrmFtpUpload.png"))) ++errori;
    }
    bv::setDialogService(nullptr);
    return errori ? 1 : 0;
}
