#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "mainwin/TfrmRealizzazione.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/Help.h"

#include "BrenvoltPaths.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() { form_DB = &db; }
    ~MainWindowTest() override
    {
        form_DB = nullptr;
        SospendiRiapertura = false;
        FileHelp.clear();
        bv::setHelpFile(QString());
    }

    QAbstractButton* b(const char* nome) { return form.pulsante(QLatin1String(nome)); }
    static void premi(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &e);
    }

    TempArchive archive{TempArchive::Content::FullSchema};
    Tform_DB db{archive.conn()};
    ScriptedDialogs dialogs;  // anything shown that a test did not script fails it
    TForm1 form;
};

TEST_F(MainWindowTest, ElevenTabsInOrderWithTheirButtons)
{
    const struct {
        const char* nome;
        const char* caption;
        QWidget* TForm1::*membro;
        int pulsanti;
    } schede[] = {
        {"tabArchivio", "Archivio  ", &TForm1::tabArchivio, 16},
        {"tabAttivita", "Attività", &TForm1::tabAttivita, 8},
        {"tabDocClienti", "Documenti Clienti  ", &TForm1::tabDocClienti, 9},
        {"tabDocFornitori", "Documenti Fornitori  ", &TForm1::tabDocFornitori, 6},
        {"tabStampe", "Stampe  ", &TForm1::tabStampe, 37},
        {"tabStorico", "Storico  ", &TForm1::tabStorico, 17},
        {"tabServiziOnline", "Servizi Online  ", &TForm1::tabServiziOnline, 11},
        {"tabStatistiche", "Statistiche  ", &TForm1::tabStatistiche, 4},
        {"tabScadenziario", "Scadenziario  ", &TForm1::tabScadenziario, 6},
        {"tabUtility", "Utility", &TForm1::tabUtility, 4},
        {"tabVideo", "Video", &TForm1::tabVideo, 27},
    };
    ASSERT_EQ(form.pgcBarra->count(), 11);
    for (int i = 0; i < 11; ++i) {
        QWidget* page = form.pgcBarra->widget(i);
        EXPECT_EQ(page->objectName(), QLatin1String(schede[i].nome));
        EXPECT_EQ(form.pgcBarra->tabText(i), QString::fromUtf8(schede[i].caption)) << schede[i].nome;
        EXPECT_EQ(form.*schede[i].membro, page) << schede[i].nome;
        EXPECT_EQ(page->findChildren<QPushButton*>().size(), schede[i].pulsanti) << schede[i].nome;
    }
    // The buttons of the tabs, the bottom row and the three hidden ones; no name twice.
    QSet<QString> nomi;
    for (QPushButton* p : form.findChildren<QPushButton*>()) nomi.insert(p->objectName());
    EXPECT_EQ(nomi.size(), 145 + 3 + 3);
    EXPECT_EQ(form.pgcBarra->currentWidget(), form.tabDocClienti);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brenvolt"));
    EXPECT_EQ(form.size(), QSize(1107, 626));
}

TEST_F(MainWindowTest, CaptionsAndHintsAsTheUserSeesThem)
{
    const struct {
        const char* nome;
        const char* caption;
        const char* hint;
    } casi[] = {
        {"btnContabilitaConti", "Contabilità ", ""},
        {"btnModalitaPagamento", "Modalità di Pagamento", ""},
        {"btnAssistenza", "Assitenza", ""},
        {"btnStoricoAssistenzaClienti", "Assitenza", ""},
        {"btnStampeAssistenza", "Assistenza", ""},
        {"btnErroriFatturaElettronica", "Errori di scarto Fattura Elettronica", ""},
        {"btnStampeDdtFatturare", "D.D.T. da fatturare", ""},
        {"btnServiziOnlineOscommerce", "E-Commerce", ""},
        {"BitBtn13", "Fatturazione elettronica estesa", ""},
        {"BitBtn1", "Importa fattura elettronica xml", "importa documento da un file XML"},
        {"SpeedButton9", "Crea Grafico", "Visualizza in stampa il grafico della statistica"},
        {"SpeedButton11", "Elimina riga", "Elimina dalla lista"},
        {"bitRicerca", "Seleziona Articolo", "Effettua una selezione di un articolo seguendo altri criteri di selezione..."},
        {"btnHelp", "Aiuto", ""},
        {"btnLavoraRete", "Lavora in Rete", ""},
        {"btnEsci", "Esci", ""},
        {"Button2", "Carica ditta", ""},
        {"cmdConnessione", "Connessione", ""},
        {"btnEffettuaOperazioni", "effettua operazioni", ""},
    };
    for (const auto& c : casi) {
        QAbstractButton* p = b(c.nome);
        ASSERT_NE(p, nullptr) << c.nome;
        EXPECT_EQ(p->text(), QString::fromUtf8(c.caption)) << c.nome;
        EXPECT_EQ(p->toolTip(), QString::fromUtf8(c.hint)) << c.nome;
    }
    EXPECT_EQ(form.Memo1->toolTip(), QStringLiteral("Percorso di rete"));
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("grpContrattiScadenziario"))->title(), QStringLiteral("Contratti"));
    for (const char* nascosto : {"Button2", "cmdConnessione", "btnEffettuaOperazioni"})
        EXPECT_TRUE(b(nascosto)->isHidden()) << nascosto;
}

TEST_F(MainWindowTest, LaterButtonsStayDisabledUntilTheirSubsystemWiresThem)
{
    for (QPushButton* p : form.pgcBarra->findChildren<QPushButton*>())
        EXPECT_EQ(p->isEnabled(), p->objectName() == QLatin1String("btnUtilityRealizzazione"))
            << p->objectName().toStdString();
    for (const char* attivo : {"btnHelp", "btnLavoraRete", "btnEsci", "cmdConnessione"})
        EXPECT_TRUE(b(attivo)->isEnabled()) << attivo;
    EXPECT_FALSE(b("Button2")->isEnabled());

    int primo = 0, secondo = 0;
    ASSERT_TRUE(form.collegaPulsante(QStringLiteral("btnFornitori"), [&] { ++primo; }));
    EXPECT_TRUE(b("btnFornitori")->isEnabled());
    b("btnFornitori")->click();
    EXPECT_EQ(primo, 1);

    ASSERT_TRUE(form.collegaPulsante(QStringLiteral("btnFornitori"), [&] { ++secondo; }));
    b("btnFornitori")->click();
    EXPECT_EQ(primo, 1);
    EXPECT_EQ(secondo, 1);

    EXPECT_FALSE(form.collegaPulsante(QStringLiteral("btnNonEsiste"), [] {}));
}

TEST_F(MainWindowTest, ConnessioneReopensTheDataModuleOrOnlyClosesIt)
{
    ASSERT_FALSE(db.TableIva->isActive());
    b("cmdConnessione")->click();
    EXPECT_TRUE(db.TableIva->isActive());
    EXPECT_TRUE(db.Table9->isActive());
    EXPECT_TRUE(db.TableTempoLifo->isActive());

    SospendiRiapertura = true;
    form.cmdConnessioneClick();
    EXPECT_FALSE(db.TableIva->isActive());
    EXPECT_FALSE(db.Table9->isActive());
    EXPECT_FALSE(db.TableTempoLifo->isActive());
}

TEST_F(MainWindowTest, F1OpensTheHelpPageOfTheControlOrItsWindow)
{
    FileHelp = QStringLiteral(BV_HELP_BOOK);
    // The page the help window shows; empty while none is open.
    auto pagina = [] {
        auto* browser = bv::helpWindow() ? bv::helpWindow()->findChild<QTextBrowser*>() : nullptr;
        return browser ? browser->source().fileName() : QString();
    };

    premi(b("btnArticoli"), Qt::Key_F1);  // on a tab: the window's context
    EXPECT_EQ(pagina(), "indice.html");
    bv::setHelpContext(form.maskDa, 2840);
    premi(form.maskDa, Qt::Key_F1);
    EXPECT_EQ(pagina(), "vendite.html");
    premi(form.maskDa, Qt::Key_F1, Qt::ShiftModifier);  // not a help request
    EXPECT_EQ(pagina(), "vendite.html");
    form.pgcBarra->setCurrentWidget(form.tabVideo);
    form.btnHelpClick();  // "Aiuto" whichever tab is shown
    EXPECT_EQ(pagina(), "indice.html");

    // A window with no context asks for nothing.
    bv::closeHelp();
    QWidget altra;
    premi(&altra, Qt::Key_F1);
    EXPECT_EQ(bv::helpWindow(), nullptr);

    form.btnUtilityRealizzazioneClick();
    frmRealizzazione->spdHelpClick();
    EXPECT_EQ(pagina(), "indice.html");
    bv::closeHelp();
}

TEST_F(MainWindowTest, CtrlDTogglesCaricaDittaAndTheMenuStaysHidden)
{
    auto* scorciatoia = form.findChild<QShortcut*>(QStringLiteral("DittaXShortcut"));
    ASSERT_NE(scorciatoia, nullptr);
    EXPECT_EQ(scorciatoia->key(), QKeySequence(QStringLiteral("Ctrl+D")));

    emit scorciatoia->activated();
    EXPECT_FALSE(form.Button2->isHidden());
    emit scorciatoia->activated();
    EXPECT_TRUE(form.Button2->isHidden());

    EXPECT_TRUE(form.MainMenu1->isHidden());
    EXPECT_FALSE(form.Ditta1->menuAction()->isVisible());
    EXPECT_FALSE(form.DittaX->isVisible());

    // Wired by the company data form, it opens that form.
    int aperta = 0;
    form.collegaPulsante(QStringLiteral("Button2"), [&] { ++aperta; });
    form.DittaXClick();
    form.Button2->click();
    EXPECT_EQ(aperta, 1);
}

TEST_F(MainWindowTest, EsciAndTheCloseBoxCloseTheConnection)
{
    form.cmdConnessioneClick();
    ASSERT_TRUE(db.Table1->isActive());
    b("btnEsci")->click();
    EXPECT_FALSE(archive.conn().isOpen());
    for (bv::Dataset* q : db.queries()) EXPECT_FALSE(q->isActive()) << q->objectName().toStdString();

    TempArchive altro{TempArchive::Content::FullSchema};
    Tform_DB altroDb{altro.conn()};
    form_DB = &altroDb;
    TForm1 finestra;
    finestra.cmdConnessioneClick();
    EXPECT_TRUE(finestra.close());
    EXPECT_FALSE(altro.conn().isOpen());
    form_DB = &db;
}

TEST_F(MainWindowTest, RealizzazioneIsModelessAndOneInstance)
{
    b("btnUtilityRealizzazione")->click();
    TfrmRealizzazione* about = frmRealizzazione;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Realizzazione"));
    EXPECT_EQ(about->Label1->text(), QStringLiteral("Programma Brenvolt"));
    EXPECT_FALSE(about->Image1->pixmap().isNull());
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(about->size(), QSize(868, 328));

    b("btnUtilityRealizzazione")->click();
    EXPECT_EQ(frmRealizzazione, about);
    EXPECT_EQ(form.findChildren<TfrmRealizzazione*>().size(), 1);

    about->spdIndietro->click();
    EXPECT_FALSE(about->isVisible());
}

// The list a navigation button opens: search fields and a supplier box.
class ElencoFornitori : public QDialog {
public:
    ElencoFornitori()
    {
        setObjectName(QStringLiteral("Fornitori"));
        for (QLineEdit*& e : ricerca) {
            e = new QLineEdit(this);
            e->setText(QStringLiteral("ROSSI"));
        }
        lookup = new bv::DBLookupComboBox(this);
        lookup->setKeyValue(5);
    }
    std::vector<QWidget*> campiRicerca() const { return {ricerca.begin(), ricerca.end()}; }
    std::array<QLineEdit*, 4> ricerca{};
    bv::DBLookupComboBox* lookup;
};

TEST_F(MainWindowTest, ListShownWithoutFiltersAndLeftOnItsDefaultFilter)
{
    form.cmdConnessioneClick();
    db.Table9->setFilter(QStringLiteral("Annullato = 0"));
    ElencoFornitori elenco;

    dialogs.expectModal([&](QDialog& shown) {
        EXPECT_EQ(&shown, &elenco);
        EXPECT_TRUE(db.Table9->filter().isEmpty());
        EXPECT_EQ(elenco.lookup->keyValue().toInt(), 0);
        EXPECT_EQ(elenco.ricerca[0]->text(), QStringLiteral("ROSSI"));  // emptied only afterwards
        db.Table9->setFilter(QStringLiteral("Fornitore like 'R%'"));  // the list's own search
        return int(QDialog::Accepted);
    });
    const int esito = apriElenco(elenco, {.filtriVuoti = {db.Table9}, .campi = {elenco.lookup}},
                                 {.filtri = {{db.Table9, QStringLiteral("Annullato = 0")}},
                                  .campi = elenco.campiRicerca()});
    EXPECT_EQ(esito, int(QDialog::Accepted));
    for (QLineEdit* e : elenco.ricerca) EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(db.Table9->filter(), QStringLiteral("Annullato = 0"));
    EXPECT_TRUE(db.Table9->isActive());

    // Only what can be emptied: a widget of another kind, or none, is a mistake of the caller.
    QCheckBox altro;
    EXPECT_THROW(svuotaCampi({&altro}), std::invalid_argument);
    EXPECT_THROW(svuotaCampi({nullptr}), std::invalid_argument);
}

}  // namespace
