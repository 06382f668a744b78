#include "apps/Brenvolt/LabelsWiring.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "stock/Etichette.h"
#include "stock/CodiciBarre.h"
#include "stock/TfrmBarre.h"
#include "stock/TfrmFiltroArticoli.h"
#include "stock/TfrmModificaEtichette.h"
#include "stock/TfrmStampaEtichette.h"
#include "platform/controls/ColorBox.h"
#include "platform/Launcher.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <sys/resource.h>

namespace {

// Four articles (one withdrawn), two inserted on 05/03/2024 of which one has no stock; a purchase
// invoice registered that day with two rows of the same article (and a counter unloading that
// day); a supplier transport document that day; a row of another workstation in the list.
class Etichette : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, PrezzoCompleto, DataInserimento, annullato) values"
            " (1, 'A1', 'Bullone', '8001', 3, 1.5, '2024-03-05 00:00:00', 0),"
            " (2, 'A2', 'L''acqua', '00000042', 0, 2, '2024-03-05 00:00:00', 0),"
            " (3, 'A3', 'Cavo', '8003', 2, 12.5, '2024-03-04 00:00:00', 0),"
            " (4, 'A4', 'Vecchio', '8004', 9, 1, '2024-03-04 00:00:00', 1);"
            "insert into fattura (ID, Carico, DataRegistrazione) values (10, 1, '2024-03-05 00:00:00');"
            "insert into Movimenti (Fattura_ID, Articolo_Id, Um, Scarico) values (10, 1, 4, 0), (10, 1, 6, 0), (0, 3, 1, 1);"
            "insert into DdtFornitori (Id, DataRegistrazione) values (20, '2024-03-05 00:00:00');"
            "insert into DDTRigheFornitori (DDTFornitori_ID, Articolo_ID, Um) values (20, 3, 2);"
            "insert into TempoEtichette (NomeComputer, Articolo_ID, Descrizione, Um) values ('ALTRO', 1, 'Cavo altrui', 1);"
            "update opzioni set CodiciBarreInterni = 1, LungCodBarreInterni = 8;");
        riapriQuery(*dm);
    }

    bv::Dataset* lista() { return form_DB->TableTempEtichette; }
    // The list as shown: description and number of labels of each row, top to bottom.
    QStringList righe()
    {
        QStringList r;
        for (int i = 0; i < lista()->recordCount(); ++i)
            r << lista()->valueAt(i, lista()->fieldIndex("Descrizione")).toString() + ":" +
                     lista()->valueAt(i, lista()->fieldIndex("Um")).toString();
        return r;
    }
    // The label list, opened from the print menu, while `azione` runs.
    void sullaLista(const std::function<void(TfrmFiltroArticoli&)>& azione)
    {
        dialogs.expectModal([&](QDialog&) {
            dialogs.expectModal([&](QDialog&) {
                azione(*frmFiltroArticoli);
                return int(QDialog::Accepted);
            });
            clic(frmStampaEtichette->SpeedButton4);
            return int(QDialog::Accepted);
        });
        istanza(frmStampaEtichette).showModal();
    }
    static void invio(QLineEdit* campo, const QString& testo)
    {
        campo->setFocus();
        campo->setText(testo);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    ScriptedDialogs dialogs;
};

TEST_F(Etichette, ScansPicksAndTheDayFillersBuildThisComputersList)
{
    sullaLista([&](TfrmFiltroArticoli& f) {
        EXPECT_EQ(f.Data->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        // A second scan of the same article adds no label; the internal barcode is found without its zeros.
        invio(f.txtCodiceBarre, "8001");
        invio(f.txtCodiceBarre, "8001");
        invio(f.txtCodiceBarre, "42");
        EXPECT_TRUE(f.txtCodiceBarre->text().isEmpty());
        EXPECT_EQ(righe(), (QStringList{"Bullone:1", "L'acqua:1"}));
        EXPECT_DOUBLE_EQ(conn().scalar("select Prezzo from TempoEtichette where Articolo_ID = 2").toDouble(), 2);
        // Unknown, or withdrawn: not found, nothing added, the field emptied.
        for (const char* barre : {"9999", "8004"}) {
            dialogs.expectMessage("Codice Barre non trovato!!!");
            invio(f.txtCodiceBarre, barre);
            EXPECT_EQ(dialogs.messages().back().caption, "Errore di ricerca");
            EXPECT_TRUE(f.txtCodiceBarre->text().isEmpty());
        }
        EXPECT_EQ(lista()->recordCount(), 2);
        // A barcode two articles share labels the one chosen; "Annulla" labels none.
        conn().exec("update prezziar set Barre = '8001' where Id = 3");
        dialogs.expectChoice(std::nullopt);
        invio(f.txtCodiceBarre, "8001");
        EXPECT_EQ(lista()->recordCount(), 2);
        dialogs.expectChoice(1);
        invio(f.txtCodiceBarre, "8001");
        EXPECT_EQ(righe(), (QStringList{"Bullone:1", "Cavo:1", "L'acqua:1"}));
        conn().exec("update prezziar set Barre = '8003' where Id = 3");

        // Picked: the article listed already is skipped.
        dialogs.expectModal([](QDialog&) {
            auto* grid = Form2->DBGrid1;
            grid->clearSelection();
            for (int id : {3, 1})
                grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(id), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
        clic(f.speedButton("spdInserisci"));
        EXPECT_EQ(righe(), (QStringList{"Bullone:1", "Cavo:1", "L'acqua:1"}));
        EXPECT_DOUBLE_EQ(conn().scalar("select Prezzo from TempoEtichette where Articolo_ID = 3").toDouble(), 12.5);

        // The day's goods come in however often they are listed: each document row with its quantity,
        // each article inserted that day that has stock with its stock.
        f.Data->setText("05/03/2024");
        clic(f.Button1);
        clic(f.Button3);
        clic(f.Button2);
        EXPECT_EQ(righe(), (QStringList{"Bullone:1", "Bullone:4", "Bullone:6", "Bullone:3", "Cavo:1", "Cavo:2",
                                        "L'acqua:1"}));
        EXPECT_EQ(conn().scalar("select count(*) from TempoEtichette where NomeComputer = 'ALTRO'").toInt(), 1);

        const struct {
            const char* data;
            const char* messaggio;
        } date[] = {
            {"", "La Data deve essere 10 caratteri"},
            {"12/03/24", "La Data deve essere 10 caratteri"},
            {"31/02/2024", "non esiste"},
            {"06/03/2024", "Attenzione non è stato caricato nessun articolo nella data specificata"},
        };
        for (const auto& d : date) {
            f.Data->setText(QString::fromUtf8(d.data));
            dialogs.expectMessage(QString::fromUtf8(d.messaggio));
            clic(f.Button1);
            EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di avviso") << d.data;
        }
        EXPECT_EQ(lista()->recordCount(), 7);
        // Escape in the day field empties it and moves on to the description filter.
        f.Data->setText("05/03/2024");
        f.Data->setFocus();
        QTest::keyClick(f.Data, Qt::Key_Escape);
        EXPECT_TRUE(f.Data->text().remove('/').trimmed().isEmpty());
        EXPECT_EQ(f.focusWidget(), f.txtDesc);
    });
}

TEST_F(Etichette, FilterDeleteClearAndPrintsActOnTheRowsShown)
{
    RecordingLauncher launcher;
    conn().execScript(
        "insert into TempoEtichette (NomeComputer, Articolo_ID, Descrizione, Barre, Um) values"
        " ('PROVA', 3, 'CAVO A', '8003', 3), ('PROVA', 3, 'CAVO B', '8003', null), ('PROVA', 1, 'DADO', '8001', 2.4),"
        " ('PROVA', 2, 'L''ACQUA', '42', 0), ('PROVA', 2, 'L''ACQUAVITE', '42', 1);"
        // the material history's row, which the label list never shows
        "insert into TempoEtichette (NomeComputer, Articolo_ID, Materiale_ID, Descrizione, Um) values ('PROVA', 0, 5, 'CAVO RAME', 1);");
    riapriQuery(*dm);
    sullaLista([&](TfrmFiltroArticoli& f) {
        // Adhesive labels: as many as each row's quantity, to the nearest whole number.
        clic(f.bitStampaNormali);
        EXPECT_EQ(conn().scalar("select group_concat(Descrizione, ',') from (select Descrizione from"
                                " TempoEtichetteStatiche where NomeComputer = 'PROVA' order by Id)").toString(),
                  "CAVO A,CAVO A,CAVO A,DADO,DADO,L'ACQUAVITE");
        EXPECT_TRUE(conn().scalar("select NomeReport from TempStampa where NomeComputer = 'PROVA'").toString().endsWith("/Etichette.rpt"));

        // The apostrophe is the text's own; the match is on the start of the description.
        f.txtDesc->setText("l'acqua");
        EXPECT_EQ(righe(), (QStringList{"L'ACQUA:0", "L'ACQUAVITE:1"}));
        clic(f.speedButton("spdElimina"));
        EXPECT_EQ(righe(), (QStringList{"L'ACQUAVITE:1"}));
        f.txtDesc->setText("CAV");
        clic(f.bitStampaNormali);
        EXPECT_EQ(conn().scalar("select count(*) from TempoEtichetteStatiche where NomeComputer = 'PROVA'").toInt(), 3);
        clic(f.speedButton("spdAzzera"));
        EXPECT_TRUE(righe().isEmpty());
        f.txtDesc->clear();
        EXPECT_EQ(righe(), (QStringList{"DADO:2.4", "L'ACQUAVITE:1"}));
        clic(f.speedButton("spdAzzera"));
        EXPECT_TRUE(righe().isEmpty());
        EXPECT_EQ(conn().scalar("select group_concat(Descrizione, ',') from TempoEtichette").toString(),
                  "Cavo altrui,CAVO RAME");  // another computer's, and the material history's

        // On an empty list: nothing, or the barcode labels' reminder.
        const auto richieste = launcher.calls().size();
        clic(f.bitStampaNormali);
        clic(f.speedButton("spdElimina"));
        clic(f.speedButton("spdAvanti"));
        dialogs.expectMessage("Attenzione prima di stampare bisogna scegliere le etichette!!!");
        clic(f.SpeedButton12);
        EXPECT_EQ(launcher.calls().size(), richieste);
    });
}

TEST_F(Etichette, TheRowEditorSavesWhatTheUserChangedAndRefusesNoQuantity)
{
    conn().exec("insert into TempoEtichette (NomeComputer, Articolo_ID, Codice, Descrizione, Barre, Um, Prezzo)"
                " values ('PROVA', 1, 'A1', 'Bullone', '8001', null, 1.5)");
    riapriQuery(*dm);
    sullaLista([&](TfrmFiltroArticoli& f) {
        // A flag left raised by an earlier use does not save (and so does not check) an untouched row.
        istanza(frmModificaEtichette).RecordModificato = 1;
        dialogs.expectModal([&](QDialog&) {
            clic(frmModificaEtichette->speedButton("spdIndietro"));
            EXPECT_FALSE(frmModificaEtichette->isVisible());
            return int(QDialog::Accepted);
        });
        clic(f.speedButton("spdAvanti"));

        dialogs.expectModal([&](QDialog&) {
            TfrmModificaEtichette& e = *frmModificaEtichette;
            // A row changed is checked: its empty quantity is refused.
            e.DBEdit4->setFocus();
            e.DBEdit4->selectAll();
            QTest::keyClicks(e.DBEdit4, "ALTRO");
            dialogs.expectMessage("Attenzione manca la Quantità di Etichette");
            clic(e.speedButton("spdIndietro"));
            EXPECT_TRUE(dialogs.done());
            if (!dialogs.messages().empty()) EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di Errore");
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(e.focusWidget(), e.DBEdit2);
            QTest::keyClicks(e.DBEdit2, "2");
            clic(e.speedButton("spdIndietro"));
            EXPECT_FALSE(e.isVisible());
            return int(QDialog::Accepted);
        });
        clic(f.speedButton("spdAvanti"));
        EXPECT_DOUBLE_EQ(conn().scalar("select Um from TempoEtichette where NomeComputer = 'PROVA'").toDouble(), 2);
        EXPECT_EQ(conn().scalar("select Barre from TempoEtichette where NomeComputer = 'PROVA'").toString(), "ALTRO");
        EXPECT_EQ(conn().scalar("select Barre from prezziar where Id = 1").toString(), "8001");
    });
}

TEST_F(Etichette, TheMenuPrintsCustomerAndFirmAddressLabelsFromTheMainWindow)
{
    RecordingLauncher launcher;
    TForm1 form1;
    collegaEtichette(form1);
    auto* pulsante = form1.findChild<QAbstractButton*>("btnStampeEtichette");
    ASSERT_NE(pulsante, nullptr);
    ASSERT_TRUE(pulsante->isEnabled());
    const struct {
        QPushButton* TfrmStampaEtichette::*bottone;
        const char* report;
        bool filtro;
    } stampe[] = {{&TfrmStampaEtichette::SpeedButton6, "/EtichetteClienti.rpt", true},
                  {&TfrmStampaEtichette::SpeedButton9, "/EtichetteAzienda.rpt", false}};
    for (const auto& s : stampe) {
        dialogs.expectModal([&](QDialog&) {
            clic(frmStampaEtichette->*s.bottone);
            return int(QDialog::Accepted);
        });
        clic(pulsante);
        EXPECT_TRUE(conn().scalar("select NomeReport from TempStampa where NomeComputer = 'PROVA'").toString().endsWith(s.report));
        EXPECT_EQ(conn().scalar("select Filtro from TempStampa where NomeComputer = 'PROVA'").toBool(), s.filtro);
    }
    EXPECT_EQ(launcher.calls().size(), 2u);
}

// What the label program gets: the file in its code page with its fields whole, and the layout's
// path as one argument however many blanks the program folder has.
TEST_F(Etichette, TheLabelProgramGetsItsFileAndTheLayoutAsOneArgument)
{
    RecordingLauncher launcher;
    QTemporaryDir cartella;
    const QString programma = cartella.filePath("MetLabel.exe"), file = cartella.filePath("Brenvolt_MetLabel.txt");
    const QString programmi = cartella.filePath("Programmi Brenvolt");
    QDir().mkpath(programmi);
    bv::setProgramFolder(programmi);
    struct Ripristina {
        ~Ripristina() { bv::setProgramFolder({}); }
    } ripristina;
    conn().execScript(
        "insert into TempoEtichette (NomeComputer, Articolo_ID, Codice, Descrizione, Barre, Prezzo, Um) values"
        " ('PROVA', 1, 'A1', 'Però è caffè', '8001', 12.5, 2.6), ('PROVA', 2, 'A2', 'Vite; M6', null, null, null),"
        " ('PROVA', 3, 'A3', 'Riga' || char(13, 10) || 'due', '123', 0.35, 12), ('PROVA', 3, 'A3', 'Cavo', '8003', 10, 1);");
    conn().exec("update opzioni set MeteorProgramma = ?, MeteorFileTesto = ?, MeteorCarattereDivisorio = ';'", {programma, file});
    riapriQuery(*dm);
    const QByteArray intestazione = "codice;descrizione;codicebarre;prezzo;quantita;\r\n";
    const QByteArray atteso = intestazione +
                              "A3;Cavo;8003;10;1;\r\n"
                              "A1;Per\xF2 \xE8 caff\xE8;8001;12,5;3;\r\n"
                              "A3;Riga due;123;0,35;12;\r\n"
                              "A2;Vite  M6;;0;0;\r\n";
    const auto contenuto = [&file] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    sullaLista([&](TfrmFiltroArticoli& f) {
        // Either path missing: the message names it, nothing is written or started.
        dialogs.expectMessage("Attenzione il programma MetLabel non esiste nella posizione :" + programma + "\nPrego");
        clic(f.BitBtn1);
        QFile(programma).open(QIODevice::WriteOnly);
        dialogs.expectMessage("Attenzione il file di testo di interscambio non esiste nella posizione :" + file);
        clic(f.BitBtn1);
        EXPECT_TRUE(launcher.calls().empty());
        EXPECT_FALSE(QFile::exists(file));

        // Only the rows shown, and each click rewrites the file whole.
        QFile vecchio(file);
        vecchio.open(QIODevice::WriteOnly);
        vecchio.write(QByteArray(2000, 'x'));
        vecchio.close();
        f.txtDesc->setText("vite");
        clic(f.BitBtn1);
        EXPECT_EQ(contenuto(), intestazione + "A2;Vite  M6;;0;0;\r\n");
        f.txtDesc->clear();
        clic(f.BitBtn1);
        EXPECT_EQ(contenuto(), atteso);
    });
    // The code page and the line ends, read by tools that know nothing of this program.
    QProcess iconv;
    iconv.start("iconv", {"-f", "WINDOWS-1252", "-t", "UTF-8", file});
    ASSERT_TRUE(iconv.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(iconv.readAllStandardOutput()).contains(QString::fromUtf8("A1;Però è caffè;8001;12,5;3;\r\n")));
    QProcess xxd;
    xxd.start("xxd", {"-p", "-c", "1000", file});
    ASSERT_TRUE(xxd.waitForFinished(10000));
    const QByteArray esadecimale = xxd.readAllStandardOutput().trimmed();
    EXPECT_TRUE(esadecimale.startsWith("636f646963653b")) << esadecimale.constData();  // "codice;": no byte-order mark
    EXPECT_TRUE(esadecimale.endsWith("3b0d0a"));                                       // ";" CR LF
    EXPECT_EQ(esadecimale.count("0d0a"), 5);  // the CR LF inside a description became a blank

    ASSERT_EQ(launcher.calls().size(), 2u);
    const RecordingLauncher::Call& avvio = launcher.calls().back();
    EXPECT_EQ(avvio.program, programma);
    EXPECT_EQ(avvio.args, QStringList{QDir(programmi).filePath("label_Brenvolt.mld")});
    EXPECT_TRUE(avvio.hidden);
}

// Files this process writes stop short at `byte`, as on a full disk.
struct LimiteFile {
    explicit LimiteFile(rlim_t byte)
    {
        getrlimit(RLIMIT_FSIZE, &prima);
        segnale = signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{byte, prima.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteFile()
    {
        setrlimit(RLIMIT_FSIZE, &prima);
        signal(SIGXFSZ, segnale);
    }
    rlimit prima{};
    void (*segnale)(int) = nullptr;
};

// A write that stops short leaves the label program the file it had, and starts nothing.
TEST_F(Etichette, AShortWriteLeavesTheInterchangeFileAsItWas)
{
    RecordingLauncher launcher;
    QTemporaryDir cartella;
    const QString programma = cartella.filePath("MetLabel.exe"), file = cartella.filePath("Brenvolt_MetLabel.txt");
    QFile(programma).open(QIODevice::WriteOnly);
    const QByteArray vecchio = "codice;descrizione;codicebarre;prezzo;quantita;\r\nA9;Vecchia;9;1;1;\r\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vecchio);
    }
    conn().execScript("insert into TempoEtichette (NomeComputer, Articolo_ID, Codice, Descrizione, Barre, Prezzo, Um) values"
                      " ('PROVA', 1, 'A1', 'Bullone', '8001', 1.5, 1), ('PROVA', 3, 'A3', 'Cavo', '8003', 12.5, 2);");
    conn().exec("update opzioni set MeteorProgramma = ?, MeteorFileTesto = ?, MeteorCarattereDivisorio = ';'", {programma, file});
    riapriQuery(*dm);
    sullaLista([&](TfrmFiltroArticoli& f) {
        dialogs.expectMessage("Impossibile scrivere il file di interscambio " + file);
        {
            const LimiteFile pieno(60);
            clic(f.BitBtn1);
        }
        EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di errore");
    });
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll(), vecchio);
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files).size(), 2);  // no temporary file left behind
    EXPECT_TRUE(launcher.calls().empty());
}

// The barcode form keeps the user's symbology and sizes, and draws each row's picture into its labels.
TEST_F(Etichette, TheBarcodeFormKeepsItsChoicesAndDrawsEachLabel)
{
    RecordingLauncher launcher;
    conn().exec("update opzioni set EtichettePiccole = 1, imgBarrePiccolaWidht = 200, imgBarrePiccolaHeight = 50,"
                " imgBarreGrandeWidht = 300, imgBarreGrandeHeight = 60, TipoCodiceBarre = 11");
    conn().execScript(
        "insert into TempoEtichette (NomeComputer, Articolo_ID, Descrizione, Barre, Um) values"
        " ('PROVA', 1, 'A tre', '4006381333931', 3), ('PROVA', 1, 'B zero', '4006381333931', 0),"
        " ('PROVA', 2, 'C senza', null, 2);");
    riapriQuery(*dm);
    const auto sulModulo = [&](TfrmFiltroArticoli& f, const std::function<void(TfrmBarre&)>& azione) {
        dialogs.expectModal([&](QDialog&) {
            azione(*frmBarre);
            return int(QDialog::Accepted);
        });
        clic(f.SpeedButton12);
    };
    const auto opzioni = [&] {
        return conn().scalar("select imgBarrePiccolaWidht || 'x' || imgBarrePiccolaHeight || ' ' || imgBarreGrandeWidht"
                             " || 'x' || imgBarreGrandeHeight || ' ' || TipoCodiceBarre from opzioni").toString();
    };
    sullaLista([&](TfrmFiltroArticoli& f) {
        sulModulo(f, [&](TfrmBarre& b) {
            EXPECT_EQ(b.dimensione(), QSize(200, 50));
            EXPECT_EQ(b.ImageBar->toolTip(), "200 X 50");
            EXPECT_EQ(b.cboTipo->currentText(), "bcCodeEAN13");
            EXPECT_EQ(b.anteprima().size(), QSize(200, 50));
            EXPECT_EQ(b.anteprima().pixelColor(0, 10), QColor(Qt::black));  // the first guard bar, from the left edge
            // A colour alone is not kept.
            b.ColorBox1->setCurrentIndex(9);
            EXPECT_EQ(b.anteprima().pixelColor(0, 10), QColor(255, 0, 0));
            clic(b.speedButton("spdIndietro"));
        });
        EXPECT_EQ(opzioni(), "200x50 300x60 11");

        sulModulo(f, [&](TfrmBarre& b) {
            // The saved symbology again, and the sizes as the form left them.
            EXPECT_EQ(b.cboTipo->currentText(), "bcCodeEAN13");
            clic(b.UpDown2->precedente);  // at the start: nothing
            EXPECT_EQ(b.dimensione(), QSize(200, 50));
            EXPECT_EQ(b.RecordModificato, 0);
            clic(b.UpDown2->successiva);
            clic(b.UpDown1->successiva);  // up: lower
            EXPECT_EQ(b.dimensione(), QSize(205, 49));
            EXPECT_EQ(b.imgCodiceBarre->toolTip(), "205 X 49");
            b.cboTipo->setCurrentIndex(codici_barre::Code128B);
            Q_EMIT b.cboTipo->activated(codici_barre::Code128B);
            clic(b.speedButton("spdIndietro"));
        });
        EXPECT_EQ(opzioni(), "205x49 300x60 1");

        sulModulo(f, [&](TfrmBarre& b) {
            EXPECT_EQ(b.cboTipo->currentText(), "bcCode128B");
            clic(b.Button1);
            EXPECT_EQ(b.dimensione(), QSize(170, 35));
            b.ColorBox1->setCurrentIndex(0);
            // Three labels with the same picture, a row of 0 with its picture and none, a row
            // without a barcode with labels and no picture.
            clic(b.speedButton("spdPrivacy"));
            EXPECT_TRUE(conn().scalar("select NomeReport from TempStampa where NomeComputer = 'PROVA'").toString().endsWith(
                "/EtichetteBarCodePiccole.rpt"));
            clic(b.speedButton("spdIndietro"));
        });
        EXPECT_EQ(opzioni(), "170x35 300x60 1");
    });
    EXPECT_EQ(conn().scalar("select group_concat(Descrizione || ':' || (Immagine is not null), ',') from (select * from"
                            " TempoEtichetteStatiche order by Id)").toString(),
              "A tre:1,A tre:1,A tre:1,C senza:0,C senza:0");
    EXPECT_EQ(conn().scalar("select count(distinct Immagine) from TempoEtichetteStatiche").toInt(), 1);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(conn().scalar("select Immagine from TempoEtichette where Descrizione = 'B zero'").toByteArray()));
    EXPECT_EQ(picture.size(), QSize(170, 35));

    // A barcode the symbology refuses stops the print at its row: nothing is kept or printed.
    conn().exec("update TempoEtichette set Barre = 'abc' where Descrizione = 'B zero'");
    conn().exec("update opzioni set TipoCodiceBarre = 3");
    const auto richieste = launcher.calls().size();
    sullaLista([&](TfrmFiltroArticoli& f) {
        sulModulo(f, [&](TfrmBarre& b) {
            dialogs.expectMessage("Attenzione il codice a barre \"abc\" della riga 2 (B zero) non si può stampare come"
                                  " bcCode39: sono ammessi solo cifre, lettere maiuscole");
            clic(b.speedButton("spdPrivacy"));
            clic(b.speedButton("spdIndietro"));
        });
    });
    EXPECT_EQ(launcher.calls().size(), richieste);
    EXPECT_EQ(conn().scalar("select count(*) from TempoEtichetteStatiche").toInt(), 5);
}

}  // namespace
