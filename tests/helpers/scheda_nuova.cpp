// A workstation with a new card open when it stops: scheda_nuova <archive> <what> [<computer>], <what>
// one of:
//   cliente, banca       "Aggiungi" on the customers' or the banks' list;
//   cliente-pagina       the same, then a person's surname and name typed and the second page turned to
//                        (which stores them);
//   articolo-barre       a barcode no article has (its own: 8009 and its process id) read on a purchase
//                        invoice, "Sì" to making the article: its card opens on it;
//   articolo-listino     the same, then a price-list row added on the card: its editor opens on it.
// Presses and types as a user does; once the card shows, prints "aperta <Id>" (the new card's record:
// the customer, the bank or the article) and waits to be killed, as a crash finds it. Given a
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
#include "articles/TForm3.h"
#include "platform/Connection.h"
#include "platform/DialogService.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmClientiDett.h"
#include "registries/TfrmGrigliaBanche.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The windows' own dialogs, but a question is answered "Sì" and a message told on standard error: a box
// offscreen would wait for ever.
class RispondeSi : public bv::DialogService {
public:
    explicit RispondeSi(bv::DialogService& finestre) : m_finestre(finestre) {}
    int message(const QString& testo, const QString&, bv::MsgIcon, int pulsanti) override
    {
        std::fprintf(stderr, "messaggio: %s\n", qPrintable(testo));
        return pulsanti & bv::mbYes ? bv::mbYes : bv::mbOK;
    }
    std::optional<QString> input(const QString& c, const QString& p, const QString& v, bool segreto) override
    {
        return m_finestre.input(c, p, v, segreto);
    }
    QString openFile(const QString& c, const QString& d, const QString& f, const QString& e) override
    {
        return m_finestre.openFile(c, d, f, e);
    }
    QString saveFile(const QString& c, const QString& d, const QString& f, const QString& e, const QString& n) override
    {
        return m_finestre.saveFile(c, d, f, e, n);
    }
    QString folder(const QString& c, const QString& d) override { return m_finestre.folder(c, d); }
    std::optional<QColor> color(const QColor& i) override { return m_finestre.color(i); }
    std::optional<int> choice(const QString& c, const QString& p, const QStringList& v, int i) override
    {
        return m_finestre.choice(c, p, v, i);
    }
    int showModal(QDialog& form) override { return m_finestre.showModal(form); }
    bool printer(QPrinter& p) override { return m_finestre.printer(p); }

private:
    bv::DialogService& m_finestre;
};

void aperta(qint64 id)
{
    std::printf("aperta %lld\n", id);
    std::fflush(stdout);
}

// A purchase invoice open on its rows, a barcode no article has read into it and its article made:
// `poi` runs with the new article's card open.
void articoloDaBarre(Tform_DB& dm, const std::function<void()>& poi)
{
    dm.Connessione.exec(QStringLiteral("insert into fattura (Carico, FattNota, ProgressivoCarico, NumeroCarico, Data,"
                                       " DataRegistrazione) values (1, 0, 1, 'A1', '2026-03-02 00:00:00',"
                                       " '2026-03-02 00:00:00')"));
    const qint64 fattura = dm.Connessione.lastInsertId();
    riapriQuery(dm);
    TfrmGrigliaCarico& lista = istanza(frmGrigliaCarico);
    lista.query()->requery();
    lista.query()->locate(QStringLiteral("ID"), fattura);
    QTimer::singleShot(0, [poi] {
        TfrmCarico& f = *frmCarico;
        QTimer::singleShot(0, poi);  // in the card's own loop
        f.txtCodiceBarre->setFocus();
        // A barcode of this workstation's own: another's article would be found by it.
        QTest::keyClicks(f.txtCodiceBarre, QStringLiteral("8009%1").arg(QCoreApplication::applicationPid()));
        QTest::keyClick(f.txtCodiceBarre, Qt::Key_Return);
    });
    lista.show();
    lista.spdAvantiClick();
}

}  // namespace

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
    RispondeSi risposte(bv::dialogs());
    bv::setDialogService(&risposte);
    if (tipo.startsWith("articolo")) {
        const bool listino = tipo == "articolo-listino";
        articoloDaBarre(dm, [&dm, listino] {
            if (!Form3 || !Form3->isVisible()) {
                std::fprintf(stderr, "la scheda dell'articolo non si è aperta\n");
                std::exit(3);
            }
            const qint64 articolo = dm.Table1->fieldByName(QStringLiteral("Id")).asLargeInt();
            if (!listino) return aperta(articolo);
            TForm3& scheda = *Form3;
            QTimer::singleShot(0, [articolo] { aperta(articolo); });  // in the price-list row's editor
            scheda.PageControl1->setCurrentIndex(3);
            QTest::mouseClick(scheda.findChild<QAbstractButton*>(QStringLiteral("SpeedButton19")), Qt::LeftButton);
        });
        return 0;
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
