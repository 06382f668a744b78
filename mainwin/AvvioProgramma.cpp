#include "mainwin/AvvioProgramma.h"

#include "mainwin/TForm1.h"
#include "mainwin/TSplashForm.h"
#include "mainwin/TfrmPass.h"
#include "mainwin/TfrmRealizzazione.h"

#include "core/DataModule.h"
#include "core/Startup.h"
#include "platform/DialogService.h"
#include "platform/controls/Help.h"
#include "platform/SingleInstance.h"

#include <QDir>

#include <memory>
#include <stdexcept>

int AvviaProgramma(QApplication& app, void (*collegaSottosistemi)(TForm1&))
{
    impostaItaliano(app);
    // Held until the program ends; a copy that died leaves a lock the next start takes over.
    bv::SingleInstance istanza(QStringLiteral("Brenvolt"));
    if (!istanza.acquired()) {
        const QString testo =
            istanza.heldByAnother()
                ? QStringLiteral("Brenvolt e' già in esecuzione")
                : QStringLiteral("Brenvolt non può sapere se è già in esecuzione: nella cartella \"%1\" non può scrivere "
                                 "il segno della copia avviata. Dare all'utente il permesso di scrivere nella cartella "
                                 "e riavviare Brenvolt.")
                      .arg(QDir::toNativeSeparators(istanza.lockFolder()));
        bv::dialogs().message(testo, QStringLiteral("Messaggio di Avviso !"), bv::MsgIcon::None, bv::mbOK);
        return 0;
    }

    std::unique_ptr<TSplashForm> splash;
    std::unique_ptr<TForm1> principale;
    std::unique_ptr<Tform_DB> dati;
    try {
        splash = std::make_unique<TSplashForm>();
        splash->show();
        splash->repaint();
        QApplication::processEvents();
        splash->FormActivate();
        if (TerminazioneRichiesta) return 0;

        app.setApplicationName(QStringLiteral("Brenvolt"));
        bv::setHelpFile(QString());

        // The main window first, the data module second, then the others.
        principale = std::make_unique<TForm1>();
        dati = std::make_unique<Tform_DB>();
        form_DB = dati.get();
        form_DB->FormCreate();
        new TfrmRealizzazione(principale.get());
        new TfrmPass(principale.get());
        collegaSottosistemi(*principale);

        splash->hide();
        splash->close();
        principale->show();
        principale->activateWindow();  // its first activation runs the rest of the start-up
        if (!TerminazioneRichiesta) app.exec();
    } catch (const std::exception& e) {
        mostraErroreApplicazione(e);
    } catch (...) {
        mostraErroreApplicazione(std::runtime_error(""));
    }
    // The windows go before the data module whose queries they show.
    principale.reset();
    form_DB = nullptr;
    dati.reset();
    return 0;
}
