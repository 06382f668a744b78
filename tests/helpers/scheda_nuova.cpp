// A workstation with a new card open when it stops: scheda_nuova <archive> cliente|banca|cliente-pagina
// [<computer>]. Presses "Aggiungi" on the customers' or the banks' list as a user does; with
// cliente-pagina it then types a person's surname and name and turns to the second page (which stores
// them). Once the card shows, prints "aperta <Id>" and waits to be killed, as a crash finds it. Given a
// computer's name, it is that workstation.
#include "core/Archive.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "core/SchedeNuove.h"
#include "core/forms/Applicazione.h"
#include "platform/ComputerName.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/controls/DBControls.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmClientiDett.h"
#include "registries/TfrmGrigliaBanche.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ApplicazioneBrenvolt app(argc, argv);
    if (argc < 3) return 2;
    const QByteArray tipo(argv[2]);
    if (argc > 3) bv::setComputerNameForTesting(QString::fromLocal8Bit(argv[3]));
    RegistraSchedeNuove();
    Tform_DB dm;
    form_DB = &dm;
    try {
        archive::openExisting(dm.Connessione, QString::fromLocal8Bit(argv[1]));
        riapriQuery(dm);
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    const bool cliente = tipo.startsWith("cliente");
    ListForm& lista = cliente ? static_cast<ListForm&>(istanza(frmClienti)) : istanza(frmGrigliaBanche);
    QTimer::singleShot(0, [&] {
        if (tipo == "cliente-pagina") {
            TfrmClientiDett& scheda = *frmClientiDett;
            QTest::keyClicks(scheda.DBEdit32, QStringLiteral("Bianchi"));
            QTest::keyClicks(scheda.DBEdit33, QStringLiteral("Anna"));
            QTabBar* schede = scheda.PageControl1->tabBar();
            QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(1).center());
        }
        bv::Dataset* q = cliente ? dm.Table7 : dm.Table5;
        std::printf("aperta %lld\n", q->fieldByName(QStringLiteral("Id")).asLargeInt());
        std::fflush(stdout);
    });
    lista.show();
    QTest::mouseClick(lista.speedButton(QStringLiteral("spdInserisci")), Qt::LeftButton);
    return 0;
}
