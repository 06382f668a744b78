// A hardware shop's first day from the shipped archive, through the forms as a new user works:
// the standard VAT rate chosen in the options, three articles with their barcodes, an invoice of
// scanned rows (one whose quantity is changed to 10 in the row editor) and a service "Articolo non
// in archivio" of 2 x 45,00; the invoice's print read as text and its FatturaPA file validated
// against the schema. Run alone with `ctest -L primogiorno`.
#include "apps/Brenvolt/Wiring.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "core/forms/BaseForm.h"
#include "core/forms/TfrmOpzioni.h"
#include "einvoice/ValidazioneXml.h"
#include "core/Startup.h"
#include "mainwin/AvvioProgramma.h"
#include "mainwin/TForm1.h"
#include "platform/ComputerName.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "reports/PrintFixture.h"
#include "sales/ScegliVoce.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmModificaFatture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "BrenvoltPaths.h"

using namespace Qt::StringLiterals;

namespace {

void digita(QLineEdit* campo, const QString& testo)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
    QTest::keyClick(campo, Qt::Key_Return);
}

void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
QAbstractButton* pulsante(QWidget& f, const char* nome) { return f.findChild<QAbstractButton*>(QLatin1String(nome)); }

QString esegui(const QString& programma, const QStringList& argomenti, int* esito = nullptr)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(30000);
    if (esito) *esito = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// The shipped archive in a program folder of its own, with the print runner beside it and no
// printer to reach: a print is written as a PDF there. The firm's and the customer's cards are
// filled as the user fills them before the first invoice.
class PrimoGiorno : public ::testing::Test {
protected:
    PrimoGiorno()
    {
        NomeComputerLocale = bv::computerName();
        qputenv("CUPS_SERVER", QDir(programma.cartella.path()).filePath(u"nessuna-stampante.sock"_s).toUtf8());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        qputenv("BRENVOLT_NO_VIEWER", "1");
        uscita = programma.cartella.filePath(u"xml"_s);
        QDir().mkpath(uscita);
        db.conn().exec(
            u"update ditta set RagSoc = 'Ferramenta Bruni S.r.l.', PIva = '01234567897', CodFisc = '01234567897',"
            " IdPaese = 'IT', Via = 'Via Roma', Numero = '1', Cap = '20100', Comune = 'Milano', Provincia = 'MI',"
            " RegimeFiscale = 'RF01'"_s);
        db.conn().exec(u"insert into Clienti (NominativoVisualizzato, NominativoDocumenti, Cliente, Codice, Iva, Via, Cap,"
                       " Citta, Provincia, IdPaese, Pagamento_ID, Annullato) values ('Edilnord S.r.l.', 'Edilnord S.r.l.',"
                       " 'Edilnord S.r.l.', 'ABC1234', '09876543217', 'Via Verdi 2', '00100', 'Roma', 'RM', 'IT',"
                       " (select Id from ModPagamento where Descrizione = 'Rimessa diretta'), 0)"_s);
        db.conn().exec(u"update opzioni set CartellaEsportazioneFattureElettroniche = ?"_s, {uscita});
        dm = std::make_unique<Tform_DB>(db.conn());
        form_DB = dm.get();
        riapriQuery(*dm);
    }
    ~PrimoGiorno() override
    {
        distruggiIstanze();
        form_DB = nullptr;
        dm.reset();
        NomeComputerLocale.clear();
        qunsetenv("CUPS_SERVER");
        qunsetenv("BRENVOLT_NO_VIEWER");
    }

    // A form shown modally by `apri`, with `azione` run on it as the user works there.
    void modale(const std::function<void()>& apri, const std::function<void(QDialog&)>& azione)
    {
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(form);
            return int(QDialog::Accepted);
        });
        apri();
    }

    void articolo(const QString& codice, const QString& descrizione, const QString& barre, const QString& prezzo)
    {
        modale([] { nuovoArticolo(true); },
               [&](QDialog& form) {
                   TForm3& a = *Form3;
                   digita(a.DBEdit1, codice);
                   digita(a.DBEdit2, descrizione);
                   digita(a.DBEdit5, barre);
                   digita(a.DBEdit3, prezzo);
                   clic(a.speedButton(u"spdIndietro"_s));
                   EXPECT_FALSE(form.isVisible()) << qPrintable(codice);
               });
    }

    // The options, three articles, the invoice, its print and its file, on the data module `form_DB`.
    void primaFattura();

    TempArchive db{TempArchive::Content::Shipped};
    stampa_test::CartellaProgramma programma{db.path()};
    std::unique_ptr<Tform_DB> dm;
    ScriptedDialogs dialogs;
    QString uscita;
};

void PrimoGiorno::primaFattura()
{
    bv::Connection& c = db.conn();
    // The options first, as the README's first steps ask: the standard VAT rate.
    TfrmOpzioni opzioni;
    modale([&] { opzioni.showModal(); },
           [&](QDialog&) {
               opzioni.PageControl1->setCurrentWidget(opzioni.TabSheet5);
               scegliVoce(opzioni.DBLookupComboBox21, u"Iva 22%"_s);
               clic(pulsante(opzioni, "spdIndietro"));
           });
    ASSERT_DOUBLE_EQ(c.scalar(u"select AliquotaIva from opzioni"_s).toDouble(), 22);

    istanza(Form2);
    articolo(u"TAS-8"_s, u"Tassello 8 mm"_s, u"8001234000011"_s, u"0,35"_s);
    articolo(u"VIT-4"_s, u"Vite 4 x 40"_s, u"8001234000028"_s, u"0,1"_s);
    articolo(u"SIL-1"_s, u"Silicone trasparente"_s, u"8001234000035"_s, u"4,5"_s);
    ASSERT_EQ(c.scalar(u"select count(*) from prezziar where Iva_Id = (select Id from Iva where Descrizione = 'Iva 22%')"_s)
                  .toInt(),
              3);

    qint64 id = 0;
    TfrmGrigliaFatture& fatture = istanza(frmGrigliaFatture);
    modale([&] { fatture.spdInserisciClick(); },
           [&](QDialog& form) {
               TForm7& f = *Form7;
               id = form_DB->Table3->fieldByName(u"ID"_s).asLargeInt();
               scegliVoce(f.DBLookupComboBox2, u"Edilnord S.r.l."_s);
               f.PageControl1->setCurrentIndex(1);
               for (const char* barre : {"8001234000011", "8001234000028", "8001234000035"}) digita(f.Edit2, QLatin1String(barre));
               ASSERT_EQ(form_DB->Table4->recordCount(), 3);
               // The tassels: ten of them.
               ASSERT_TRUE(form_DB->Table4->locate(u"Codice"_s, u"TAS-8"_s));
               modale([&] { clic(pulsante(f, "spdAvantiDett")); },
                      [&](QDialog&) {
                          digita(frmModificaFatture->DBEdit2, u"10"_s);
                          clic(pulsante(*frmModificaFatture, "spdIndietro"));
                      });
               // The laying, a service not in the archive: 2 x 45,00.
               modale([&] { clic(pulsante(f, "spdArticoloNonArchivio")); },
                      [&](QDialog&) {
                          TfrmModificaFatture& e = *frmModificaFatture;
                          e.DBMemo1->setFocus();
                          e.DBMemo1->selectAll();
                          QTest::keyClicks(e.DBMemo1, u"Posa in opera"_s);
                          digita(e.DBEdit2, u"2"_s);
                          digita(e.DBEdit6, u"45"_s);
                          clic(pulsante(e, "spdIndietro"));
                      });
               EXPECT_EQ(f.TotFattura->text(), u"119,68"_s);
               clic(pulsante(f, "spdIndietro"));
               EXPECT_FALSE(form.isVisible());
           });
    ASSERT_GT(id, 0);
    EXPECT_EQ(c.scalar(u"select group_concat(printf('%g x %.4f = %.2f / %.2f', Um, ValoreUnitario, TotaleImponibile,"
                       " ValoreTotale), '; ') from (select * from fattdett where NumFatt = ? order by NumeroRiga)"_s,
                       {id})
                  .toString(),
              u"10 x 0.3500 = 3.50 / 4.27; 1 x 0.1000 = 0.10 / 0.12; 1 x 4.5000 = 4.50 / 5.49; 2 x 45.0000 = 90.00 / 109.80"_s);
    EXPECT_EQ(c.scalar(u"select printf('%.2f + %.2f = %.2f', TotImponibile, TotImposta, TotFattura) from fattura where ID = ?"_s,
                       {id})
                  .toString(),
              u"98.10 + 21.58 = 119.68"_s);
    EXPECT_DOUBLE_EQ(c.scalar(u"select sum(Importo) from FatturaScadenze where Fattura_ID = ?"_s, {id}).toDouble(), 119.68);

    // Opened again from the list: its print, then its file.
    ASSERT_TRUE(form_DB->Table3->locate(u"ID"_s, id));
    const QString file = QDir(uscita).filePath(u"fattura.xml"_s);
    modale([&] { fatture.spdAvantiClick(); },
           [&](QDialog&) {
               TForm7& f = *Form7;
               dialogs.expectMessage(u"Nessuna stampante predefinita: il report è stato scritto in"_s);
               clic(pulsante(f, "SpeedButton1"));
               for (QDeadlineTimer limite(60000); !dialogs.progresses().empty() && dialogs.progresses().back()->open &&
                                                  !limite.hasExpired();)
                   QTest::qWait(20);
               dialogs.expectSaveFile(file);
               dialogs.expectMessage(u"Fattura esportata con successo !"_s);
               clic(pulsante(f, "spdFatturaElettronica"));
               clic(pulsante(f, "spdIndietro"));
           });
    EXPECT_TRUE(dialogs.done());

    const QString pdf = programma.cartella.filePath(u"stampe/Fattura_1_%1.pdf"_s.arg(QDate::currentDate().year()));
    ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(QDir(programma.cartella.filePath(u"stampe"_s)).entryList().join(u' '));
    const QString testo = esegui(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).simplified();
    for (const char* atteso : {"Tassello 8 mm", "3,50", "Posa in opera", "90,00", "98,10", "21,58", "119,68"})
        EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << qPrintable(testo);
    EXPECT_FALSE(testo.contains(u"Arrotondamento"_s)) << qPrintable(testo);

    int valido = -1;
    const QString esito = esegui(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, SchemaFatturaPA(), file}, &valido);
    EXPECT_EQ(valido, 0) << qPrintable(esito);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    for (const char* atteso : {"<Quantita>10.00</Quantita>", "<PrezzoTotale>3.50</PrezzoTotale>",
                               "<PrezzoTotale>90.00</PrezzoTotale>", "<ImponibileImporto>98.10</ImponibileImporto>",
                               "<Imposta>21.58</Imposta>", "<ImportoTotaleDocumento>119.68</ImportoTotaleDocumento>"})
        EXPECT_TRUE(xml.contains(QLatin1String(atteso))) << atteso;
}

TEST_F(PrimoGiorno, UnaFatturaConUnaQuantitaCambiataEUnServizioSiStampaESiEsporta)
{
    primaFattura();
}

// The same day in the program started as its main starts it, with its wiring, on the program folder:
// the work begins once the start-up is over, and "Esci" ends it.
TEST_F(PrimoGiorno, NelProgrammaAvviatoComeDalSuoMain)
{
    form_DB = nullptr;
    dm.reset();
    {
        QFile permessi(programma.cartella.filePath(u"permessi.qzv"_s));
        ASSERT_TRUE(permessi.open(QIODevice::WriteOnly));
        permessi.write("ALL");
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(BV_HELP_BOOK), programma.cartella.filePath(u"Brenvolt.chm"_s)));
    AvvioCompletato = false;
    TerminazioneRichiesta = false;
    bool lavorato = false;
    QTimer attesa;
    QObject::connect(&attesa, &QTimer::timeout, [&] {
        if (!AvvioCompletato || !Form1 || !form_DB) return;
        attesa.stop();
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(form_DB->Connessione.path(), db.path());
        primaFattura();
        lavorato = true;
        // The forms go while the data module they show lives, as the program's end would take them.
        distruggiIstanze();
        clic(Form1->btnEsci);
    });
    attesa.start(50);
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] {
        ADD_FAILURE() << "the start-up did not end";
        QCoreApplication::exit(1);
    });
    limite.start(180000);
    EXPECT_EQ(AvviaProgramma(*qApp, collegaSottosistemi), 0);
    EXPECT_TRUE(lavorato);
    EXPECT_EQ(Form1, nullptr);
    AvvioCompletato = false;
    TerminazioneRichiesta = false;
}

}  // namespace
