// The report runner as it runs beside the program: a copy of the built Vorlen in a temporary
// program folder whose percorso.txt names the test archive.
#include "reports/PrintFixture.h"

#include "reports/PrintDispatcher.h"
#include "reports/StatisticsTab.h"
#include "stock/CodiciBarre.h"
#include "stock/Etichette.h"

#include "accounting/RegistriIva.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "documents/Totali.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"
#include "platform/ComputerName.h"
#include "platform/Connection.h"
#include "platform/Launcher.h"

#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

using namespace stampa_test;

namespace {

QString testoPdf(const QString& pdf, int pagina = 0)
{
    QStringList argomenti{QStringLiteral("-layout")};
    if (pagina > 0) argomenti << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argomenti << pdf << QStringLiteral("-"));
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The barcodes a decoder reads on the PDF's first page, rasterised.
QStringList codiciLetti(const QString& pdf, const QString& cartella)
{
    const QString radice = QDir(cartella).filePath(QStringLiteral("etichette"));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                   QStringLiteral("-png"), pdf, radice});
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), radice + QStringLiteral("-1.png")});
    z.waitForFinished(30000);
    return QString::fromUtf8(z.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const std::map<int, TipoStatistica> kGrafici = {
    {13, TipoStatistica::Conti},   {14, TipoStatistica::NoteCredito}, {15, TipoStatistica::Preventivi},
    {18, TipoStatistica::DDT},     {23, TipoStatistica::Carico},      {24, TipoStatistica::Scarico},
    {40, TipoStatistica::Scontrini}, {94, TipoStatistica::FattVendita},
};

// With no printer the runner writes the PDF and says where, which these tests read.
class ReportRunner : public ::testing::Test, public ConDataModule, public CartellaProgramma {
protected:
    ReportRunner() : ConDataModule(bv::computerName()), CartellaProgramma(archivio.path())
    {
        c().exec("update ditta set RagSoc = 'Ferramenta Prova Srl'");
        inserisci(c(), "Clienti", {{"NominativoDocumenti", "BIANCHI SRL"}, {"Annullato", 0}});
        inserisci(c(), "Clienti", {{"NominativoDocumenti", "VERDI CESSATO"}, {"Annullato", 1}});
    }

    // What the requesting forms of the kinds that read them would have filled.
    void preparaModulo(int codice)
    {
        CampiStampa = {};
        CampiStampa.maskDa = QStringLiteral("01/01/2024");
        CampiStampa.maskA = QStringLiteral("31/12/2024");
        if (codice == 84) CampiStampa.parte = dati.cliente;
        if (codice == 85) CampiStampa.parte = dati.fornitore;
        CampiStampa.mese = 3;
        CampiStampa.anno = QStringLiteral("2024");
        CampiStampa.saldoIniziale = QStringLiteral("100");
        CampiStampa.banca = dati.banca;
        if (auto g = kGrafici.find(codice); g != kGrafici.end()) {
            const RichiestaGrafico r = costruisciGrafico(g->second, SceltaStorico::Tutti, QString(), QString(),
                                                         {QStringLiteral("VITE 4MM")});
            QueryStampa = r.query;
            ParametroStampa = r.parametro;
        }
    }

    // Requests the kind and runs the runner; the text of the PDF it wrote.
    QString stampaTesto(int codice)
    {
        preparaModulo(codice);
        CodiceStampa = codice;
        db().Button2Click();
        const int esito = esegui();
        EXPECT_EQ(esito, kStampaSenzaStampante) << qPrintable(errori);
        const QStringList scritti = stampati();
        EXPECT_EQ(scritti.size(), 1) << qPrintable(scritti.join(' '));
        pdf = scritti.isEmpty() ? QString() : cartella.filePath(QStringLiteral("stampe/") + scritti.front());
        return testoPdf(pdf);
    }

    // Runs the runner as the program would, without a viewer; its exit code.
    int esegui(bool visualizzatore = false)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        senzaStampanti(env, cartella.path());
        // No viewer, and no runtime folder: the toolkit would have something to say about it.
        if (visualizzatore) {
            env.insert(QStringLiteral("PATH"), cartella.filePath(QStringLiteral("vuota")));
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        }
        else env.insert(QStringLiteral("BRENVOLT_NO_VIEWER"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(cartella.path());
        p.start(vorlen, {});
        EXPECT_TRUE(p.waitForFinished(60000));
        errori = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString stampa(const char* nome) { return cartella.filePath(QStringLiteral("stampe/%1.pdf").arg(nome)); }
    QStringList stampati() { return QDir(cartella.filePath(QStringLiteral("stampe"))).entryList({QStringLiteral("*.pdf")}); }

    QString errori;
    QString pdf;
};

// No printer: the runner writes the PDF and says where.
TEST_F(ReportRunner, CustomerListBecomesAPdf)
{
    CodiceStampa = 1;
    db().Button2Click();
    ASSERT_EQ(launcher.calls().size(), 1u);
    ASSERT_EQ(esegui(), kStampaSenzaStampante) << qPrintable(errori);
    EXPECT_EQ(errori.trimmed(),
              QStringLiteral("Nessuna stampante predefinita: il report è stato scritto in %1").arg(stampa("Clienti")));
    const QString testo = testoPdf(stampa("Clienti"));
    EXPECT_TRUE(testo.contains("Ferramenta Prova Srl")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("Elenco clienti"));
    EXPECT_TRUE(testo.contains("ROSSI MARIO"));
    EXPECT_TRUE(testo.contains("BIANCHI SRL"));
    EXPECT_FALSE(testo.contains("VERDI CESSATO"));
}

// A chart request: the chart is drawn and its articles summed below it.
TEST_F(ReportRunner, ChartRequestIsDrawn)
{
    const RichiestaGrafico g = costruisciGrafico(TipoStatistica::FattVendita, SceltaStorico::Tutti,
                                                 QStringLiteral("01/03/2024"), QStringLiteral("__/__/____"),
                                                 {QStringLiteral("VITE 4MM")});
    QueryStampa = g.query;
    ParametroStampa = g.parametro;
    CodiceStampa = g.codice;
    db().Button2Click();
    ASSERT_EQ(esegui(), kStampaSenzaStampante) << qPrintable(errori);
    const QString testo = testoPdf(stampa("GraficoFattureVendita"));
    EXPECT_TRUE(testo.contains("Dalla Data :01/03/2024")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("VITE 4MM"));
    EXPECT_TRUE(testo.contains("24,40"));
}

// An export is awaited: when the dispatcher returns, the file is there.
TEST_F(ReportRunner, ExportIsWrittenBeforeTheDispatcherReturns)
{
    bv::Launcher* registratore = &bv::launcher();
    bv::setLauncher(nullptr);  // the real one
    c().exec("update opzioni set TipoEsportazione = 1");
    EsportaStampa = true;
    FileEsportazioneStampa = cartella.filePath(QStringLiteral("fattura 1.pdf"));
    qputenv("BRENVOLT_NO_VIEWER", "1");
    CodiceStampa = 8;
    db().Button2Click();
    qunsetenv("BRENVOLT_NO_VIEWER");
    bv::setLauncher(registratore);
    const QString testo = testoPdf(FileEsportazioneStampa);
    EXPECT_TRUE(testo.contains("VITE 4MM")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("ROSSI MARIO"));
}

// A spreadsheet format gets CSV: ";" between fields, decimal comma, what the print would show.
TEST_F(ReportRunner, SpreadsheetExportIsCsv)
{
    inserisci(c(), "TipoEsportazioniCrystalReport", {{"Numero", 7}, {"Descrizione", "Foglio"}, {"Estensione", "xls"}});
    c().exec("update opzioni set TipoEsportazione = 7");
    c().exec("update fattdett set Descrizione = 'VITE \"4;MM\"'");
    EsportaStampa = true;
    FileEsportazioneStampa = cartella.filePath(QStringLiteral("fattura.xls"));
    CodiceStampa = 8;
    launcher.onStartAndWait([this](const RecordingLauncher::Call&) { return esegui(); });
    ASSERT_TRUE(db().Button2Click()) << qPrintable(errori);
    QFile f(FileEsportazioneStampa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList righe = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(righe.size(), 2);
    EXPECT_TRUE(righe[0].split(QLatin1Char(';')).contains(QStringLiteral("TotFattura")));
    EXPECT_TRUE(righe[1].contains(QStringLiteral("\"VITE \"\"4;MM\"\"\"")));
    EXPECT_TRUE(righe[1].contains(QStringLiteral(";24,40;")));
    EXPECT_TRUE(righe[1].contains(QStringLiteral(";05/03/2024;")));
    EXPECT_TRUE(stampati().isEmpty());
}

TEST_F(ReportRunner, FailsWithoutARequestOrOnABadQuery)
{
    EXPECT_NE(esegui(), 0);
    EXPECT_TRUE(errori.contains("Nessuna richiesta di stampa")) << qPrintable(errori);

    QueryStampa = QStringLiteral("select Nulla from TabellaCheNonEsiste");
    CodiceStampa = 13;
    db().Button2Click();
    EXPECT_NE(esegui(), 0);
    EXPECT_TRUE(errori.contains("TabellaCheNonEsiste")) << qPrintable(errori);
    EXPECT_FALSE(QFile::exists(stampa("GraficoConti")));
}

// Every report kind on the fixture: its title in words, the firm, the page frame and the
// fixture's values it reads.
struct Atteso {
    int codice;
    const char* titolo;
    std::vector<const char*> valori;
};

void PrintTo(const Atteso& a, std::ostream* os)
{
    *os << "tipo " << a.codice;
}

const Atteso kTipi[] = {
    {1, "Elenco clienti", {"ROSSI MARIO", "BIANCHI SRL"}},
    {2, "Listino articoli", {"VITE 4MM", "8001"}},
    {3, "Elenco fornitori", {"FORNITORE UNO"}},
    {4, "Nota di credito", {"ROSSI MARIO", "VITE 4MM", "Riepilogo IVA"}},
    {5, "Preventivo", {"ROSSI MARIO", "VITE 4MM"}},
    {6, "Preventivo", {"ROSSI MARIO", "VITE 4MM"}},
    {7, "Buono", {"ROSSI MARIO", "VITE 4MM"}},
    {8, "Fattura", {"ROSSI MARIO", "VITE 4MM", "24,40"}},
    {9, "Prima nota", {"Incasso", "24,40", "ROSSI MARIO"}},
    {10, "Prima nota clienti", {"Incasso", "24,40"}},
    {11, "Prima nota fornitori", {"Incasso", "24,40"}},
    {12, "Documenti di trasporto dei fornitori", {"FORNITORE UNO", "B7", "05/03/2024"}},
    {13, "Grafico dei buoni", {"VITE 4MM"}},
    {14, "Grafico delle note di credito", {"VITE 4MM"}},
    {15, "Grafico dei preventivi", {"VITE 4MM"}},
    {16, "Ordine a fornitore", {"FORNITORE UNO", "VITE 4MM"}},
    {17, "Elenco ordini a fornitori", {"FORNITORE UNO", "Grossisti"}},
    {18, "Grafico dei documenti di trasporto", {"VITE 4MM"}},
    {19, "Documento di trasporto", {"ROSSI MARIO", "VITE 4MM", "Corriere"}},
    {20, "Scadenziario clienti", {"ROSSI MARIO", "12,20"}},
    {21, "Pagamenti dei clienti", {"ROSSI MARIO", "12,20"}},
    {22, "Ricambi delle assistenze", {"Spazzole", "Trapano"}},
    {23, "Grafico degli acquisti", {"VITE 4MM"}},
    {24, "Grafico delle vendite al banco", {"VITE 4MM"}},
    {25, "Elenco del personale", {"Luca Neri", "Milano"}},
    {26, "Etichette articoli", {"VITE 4MM"}},
    {27, "Richiesta di riparazione", {"Trapano", "ROSSI MARIO"}},
    {28, "Liquidazione IVA mensile", {"Iva 22%", "2024"}},
    {29, "Situazione del conto", {"Merci", "Fattura"}},
    {30, "Elenco fatture di vendita", {"ROSSI MARIO", "24,40", "Banca Prova"}},
    {31, "Elenco fatture di acquisto", {"FORNITORE UNO", "A1", "24,40"}},
    {32, "Elenco buoni", {"ROSSI MARIO", "Privati"}},
    {33, "Elenco note di credito", {"ROSSI MARIO", "24,40"}},
    {34, "Elenco documenti di trasporto", {"ROSSI MARIO", "05/03/2024"}},
    {35, "Elenco preventivi", {"ROSSI MARIO", "05/03/2024"}},
    {36, "Vendite al banco", {"VITE 4MM", "6,10"}},
    {37, "Elenco vendite al banco", {"VITE 4MM", "6,10", "Luca Neri"}},
    {38, "Etichette clienti", {"ROSSI MARIO", "BIANCHI SRL"}},
    {39, "Elenco scontrini", {"ROSSI MARIO", "Rimessa diretta"}},
    {40, "Grafico degli scontrini", {"VITE 4MM"}},
    {41, "Etichette della ditta", {"Ferramenta Prova Srl"}},
    {42, "Scadenziario fornitori", {"FORNITORE UNO", "12,20"}},
    {43, "Pagamenti ai fornitori", {"FORNITORE UNO", "12,20"}},
    {44, "Assistenze consegnate", {"Smerigliatrice", "ROSSI MARIO"}},
    {45, "Assistenze da consegnare", {"Trapano", "ROSSI MARIO"}},
    {46, "Scheda di assistenza", {"Trapano", "ROSSI MARIO"}},
    {47, "Scheda di assistenza consegnata", {"ROSSI MARIO"}},
    {48, "Etichette con codice a barre", {"VITE 4MM"}},
    {49, "Dati personali del cliente", {"ROSSI MARIO"}},
    {50, "Dati personali del fornitore", {"FORNITORE UNO"}},
    {51, "Dati personali del dipendente", {"Luca Neri"}},
    {52, "Valorizzazione LIFO del magazzino", {"VITE 4MM", "V4", "A1"}},
    {53, "Articoli fatturati per reparto", {"VITE 4MM", "20,00"}},
    {54, "Vendita al banco", {"VITE 4MM", "ROSSI MARIO"}},
    {55, "Elenco note di credito dei fornitori", {"FORNITORE UNO", "24,40"}},
    {56, "Registro IVA acquisti", {"FORNITORE UNO", "Iva 22%"}},
    {57, "Registro IVA vendite", {"ROSSI MARIO", "Iva 22%"}},
    {58, "Liquidazione IVA trimestrale", {"Iva 22%", "2024"}},
    {59, "Bilancio", {"Merci", "20,00"}},
    {60, "Provvigioni sulle fatture", {"FORNITORE UNO", "VITE 4MM", "1,00"}},
    {61, "Provvigioni sulle note di credito", {"FORNITORE UNO", "VITE 4MM"}},
    {62, "Situazione clienti", {"ROSSI MARIO", "Saldo da pagare"}},
    {63, "Situazione fornitori", {"FORNITORE UNO", "Saldo da pagare"}},
    {64, "Forniture ai clienti", {"ROSSI MARIO", "VITE 4MM", "24,40"}},
    {65, "Profitti per articolo", {"VITE 4MM", "V4"}},
    {66, "Storia degli articoli", {"VITE 4MM", "V4"}},
    {67, "Acquisti per reparto", {"FORNITORE UNO", "VITE 4MM", "30,50"}},
    {68, "Contratto", {"ROSSI MARIO", "Canone"}},
    {69, "Elenco contratti", {"ROSSI MARIO", "Privati"}},
    {70, "Elenco contratti con le scadenze", {"ROSSI MARIO", "Canone"}},
    {71, "Scadenziario contratti", {"ROSSI MARIO", "Canone"}},
    {72, "Costi del personale", {"Luca Neri", "50,00"}},
    {73, "Costi del personale", {"Luca Neri", "50,00"}},
    {74, "Scadenze del personale", {"Luca Neri", "Visita medica"}},
    {75, "Scadenze del personale", {"Luca Neri", "Visita medica"}},
    {76, "Stipendi del personale", {"Luca Neri", "1.500,00"}},
    {77, "Stipendi del mese", {"Luca Neri", "1.500,00"}},
    {78, "Stipendi con le descrizioni", {"Luca Neri", "1.500,00"}},
    {79, "Storia della contabilità", {"Merci", "20,00"}},
    {80, "Calendario", {"Luca Neri", "Riunione"}},
    {81, "Fatturazione analitica", {"VITE 4MM", "24,40"}},
    {82, "Analisi delle quantità", {"VITE 4MM", "10"}},
    {83, "Scontrino", {"ROSSI MARIO", "VITE 4MM"}},
    {84, "Situazione contabile clienti", {"ROSSI MARIO", "Movimenti di prima nota", "Incasso"}},
    {85, "Situazione contabile fornitori", {"FORNITORE UNO", "Movimenti di prima nota", "Incasso"}},
    {86, "Prima nota del mese", {"Incasso", "Saldo iniziale: 100,00", "124,40"}},
    {87, "Prima nota della banca", {"Incasso", "Banca Prova", "124,40"}},
    {88, "Articoli invenduti", {"VITE 4MM", "V4"}},
    {89, "Ordine cliente", {"ROSSI MARIO", "VITE 4MM"}},
    {90, "Elenco ordini dei clienti", {"ROSSI MARIO", "Privati"}},
    {91, "Vendite al banco", {"VITE 4MM", "6,10"}},
    {92, "Reso a fornitore", {"FORNITORE UNO", "VITE 4MM", "Corriere"}},
    {93, "Elenco resi a fornitori", {"FORNITORE UNO", "05/03/2024"}},
    {94, "Grafico delle fatture di vendita", {"VITE 4MM", "24,40"}},
    {95, "Elenco materiali", {"Acciaio"}},
    {96, "Materiali sotto scorta", {"Acciaio"}},
    {97, "Materiali degli articoli", {"VITE 4MM", "Acciaio"}},
    {98, "Storia dei materiali", {"VITE 4MM", "Acciaio"}},
    {99, "Buoni da fatturare", {"ROSSI MARIO", "Privati"}},
    {100, "Documenti di trasporto da fatturare", {"ROSSI MARIO", "Privati"}},
    {101, "Avvisi ai clienti", {"ROSSI MARIO", "Chiusura per ferie"}},
};

class OgniTipo : public ReportRunner, public ::testing::WithParamInterface<Atteso> {};

TEST_P(OgniTipo, PrintsItsTitleFrameAndData)
{
    const Atteso& a = GetParam();
    const QString testo = stampaTesto(a.codice);
    EXPECT_TRUE(testo.contains(QString::fromUtf8(a.titolo))) << a.titolo << "\n" << qPrintable(testo);
    EXPECT_TRUE(testo.contains("Ferramenta Prova Srl"));
    EXPECT_TRUE(testo.contains("Pagina 1 di ")) << qPrintable(testo);
    for (const char* v : a.valori) EXPECT_TRUE(testo.contains(QString::fromUtf8(v))) << v << "\n" << qPrintable(testo);
    EXPECT_FALSE(testo.contains("Nessun dato")) << qPrintable(testo);
}

INSTANTIATE_TEST_SUITE_P(Runner, OgniTipo, ::testing::ValuesIn(kTipi),
                         [](const ::testing::TestParamInfo<Atteso>& i) { return "Tipo" + std::to_string(i.param.codice); });

// A person's card is what the firm hands the person: the data, then the information text with the
// firm as controller, then room to sign. The text is the firm's: edited in the options, printed as
// edited.
TEST_F(ReportRunner, PrivacyCardsCarryTheFirmsInformationText)
{
    c().exec("update ditta set PIva = '01234567890', Email = 'info@ferramentaprova.it', "
             "Pec = 'ferramentaprova@pec.it', ResponsabileDati = 'Anna Bruni'");
    auto stampaPulita = [this](int codice) {
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        return stampaTesto(codice).simplified();
    };
    for (int codice : {49, 50, 51}) {
        SCOPED_TRACE(codice);
        const QString testo = stampaPulita(codice);
        for (const char* atteso : {"Dati dell'interessato", "Informativa sul trattamento dei dati personali",
                                   "Titolare del trattamento Ferramenta Prova Srl", "P. IVA 01234567890",
                                   "PEC ferramentaprova@pec.it", "Referente per i dati personali Anna Bruni",
                                   "Garante per la protezione dei dati personali", "Firma dell'interessato"})
            EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << qPrintable(testo);
    }

    impostaOpzione(opz::InformativaPrivacy, QStringLiteral("I dati restano in negozio e non escono mai.\n"
                                                           "Per ogni domanda: info@ferramentaprova.it"));
    const QString testo = stampaPulita(49);
    EXPECT_TRUE(testo.contains("I dati restano in negozio e non escono mai.")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("Per ogni domanda: info@ferramentaprova.it"));
    EXPECT_TRUE(testo.contains("Titolare del trattamento Ferramenta Prova Srl"));
    EXPECT_FALSE(testo.contains("Garante")) << "the shipped text printed instead of the firm's";
}

// The invoice reads as a document: number, customer, rows, VAT by rate and the total, no field
// names of the archive, and no sum of its rows' quantities.
TEST_F(ReportRunner, InvoiceIsADocument)
{
    c().exec("update Clienti set Iva = '01234567890', CodFiscale = 'RSSMRA80A01F205X', Via = 'Via Roma 1', "
             "Citta = 'Milano' where NominativoDocumenti = 'ROSSI MARIO'");
    c().exec("update fattura set Num = 17, TotImponibile = 48.2, TotImposta = 10.6, TotFattura = 58.8 "
             "where Carico = 0 and FattNota = 0");
    const qint64 fattura = c().scalar("select Id from fattura where Carico = 0 and FattNota = 0").toLongLong();
    const qint64 iva10 = inserisci(c(), "Iva", {{"Descrizione", "Iva 10%"}, {"Iva", 10}});
    inserisci(c(), "fattdett", {{"NumFatt", fattura}, {"NumeroRiga", 2}, {"Codice", "B2"}, {"Descrizione", "BULLONE 8MM"},
                                {"Um", 7}, {"ValoreUnitario", 4}, {"TotaleImponibile", 28}, {"ValoreTotale", 30.8},
                                {"Iva_ID", iva10}, {"AliquotaIva", 10}});
    const QString testo = stampaTesto(8);
    for (const char* atteso : {"Fattura", "17", "05/03/2024", "ROSSI MARIO", "01234567890", "RSSMRA80A01F205X",
                               "Via Roma 1", "VITE 4MM", "BULLONE 8MM", "Riepilogo IVA", "Iva 22%", "Iva 10%",
                               "20,00", "4,40", "28,00", "2,80", "58,80", "Rimessa diretta", "IT00X", "Banca Prova"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << qPrintable(testo);
    for (const char* campo : {"IdeFattura", "DDT_ID", "Iva_ID", "IdRiga", "Imponibile_Riga", "TotFattura"})
        EXPECT_FALSE(testo.contains(QString::fromLatin1(campo))) << campo;
    // Quantities 2 and 7 are never added up.
    EXPECT_FALSE(testo.contains(QRegularExpression(QStringLiteral("(^|\\s)9(,0+)?(\\s|$)")))) << qPrintable(testo);
    // The instalments with their due dates.
    EXPECT_TRUE(testo.contains("Scadenza"));
    EXPECT_TRUE(testo.contains("12,20"));
}

// Rows print in the order the document keeps them (its row number, then the order they were added),
// whatever their kind or text: the free-text row added last prints last.
TEST_F(ReportRunner, DocumentsPrintTheirRowsInTheirOwnOrder)
{
    struct Caso {
        int codice;
        const char *righe, *testata;
    };
    for (const Caso& k : {Caso{8, "fattdett", "NumFatt"}, Caso{4, "NotaCreditoRighe", "NotaCredito_ID"}}) {
        SCOPED_TRACE(k.codice);
        const qint64 doc = c().scalar("select Id from fattura where Carico = 0 and FattNota = ?", {k.codice == 4}).toLongLong();
        c().exec(QStringLiteral("update %1 set TipoRiga = 'N' where %2 = ?").arg(k.righe, k.testata), {doc});
        inserisci(c(), k.righe, {{k.testata, doc}, {"NumeroRiga", 1}, {"TipoRiga", "N"}, {"Descrizione", "BULLONE 8MM"}, {"Um", 1}});
        inserisci(c(), k.righe, {{k.testata, doc}, {"NumeroRiga", 1}, {"TipoRiga", "A"}, {"Descrizione", "Montaggio in opera"},
                                 {"Um", 1}});
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(k.codice);
        const qsizetype vite = testo.indexOf("VITE 4MM"), bullone = testo.indexOf("BULLONE 8MM"),
                        libera = testo.indexOf("Montaggio in opera");
        EXPECT_TRUE(vite >= 0 && vite < bullone && bullone < libera) << qPrintable(testo);
    }
}

// Split payment: the administration pays the VAT to the treasury, so the total to pay is net of it,
// and the document says why.
TEST_F(ReportRunner, SplitPaymentInvoiceAsksForTheTaxableOnly)
{
    c().exec("update fattura set ScissionePagamenti = 1, TotImponibile = 20, TotImposta = 4.4, TotFattura = 24.4"
             " where Carico = 0 and FattNota = 0");
    const QString testo = stampaTesto(8).simplified();
    for (const char* atteso : {"Totale documento 24,40", "IVA versata dall'ente -4,40", "Totale da pagare € 20,00",
                               "Scissione dei pagamenti – art. 17-ter DPR 633/72"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << qPrintable(testo);

    // Without it the VAT is the firm's to collect.
    c().exec("update fattura set ScissionePagamenti = 0 where Carico = 0 and FattNota = 0");
    QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
    const QString ordinaria = stampaTesto(8).simplified();
    EXPECT_TRUE(ordinaria.contains(QString::fromUtf8("Totale da pagare € 24,40"))) << qPrintable(ordinaria);
    EXPECT_FALSE(ordinaria.contains("Scissione"));
}

// The amount on the line of the totals box that `etichetta` heads: the box is the page's right
// column, so its amount ends the text line. Null when the box has no such line.
std::optional<double> importoTotali(const QString& testo, const QString& etichetta)
{
    const QRegularExpression re(QStringLiteral("(?:^|\\s)%1\\s+(?:€\\s+)?(-?[0-9.]+,\\d\\d)[ \\t]*$")
                                    .arg(QRegularExpression::escape(etichetta)),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(testo);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Every part of a customer document's total is a line of its own, whichever kind prints it: the
// lines under the rows add up to the printed total, with the stamp duty of an exempt row and the
// withholding of a taxed one, the totals computed as the program computes them.
TEST_F(ReportRunner, EveryPrintedTotalIsTheSumOfTheLinesAboveIt)
{
    c().exec("update opzioni set MarcaDaBolloDocumenti = 1, ImportoMarcaBollo = 2, LimiteMaxMarcaBollo = 77.47,"
             " MarcaBolloVirtuale = 0, RitenutaAcconto = 1, PrezzoPreventivo = 1");  // quotes print their prices
    const qint64 esente = inserisci(c(), "Iva", {{"Descrizione", "Esente art. 10"}, {"Iva", 0}, {"Pa_Natura_Codice", "N4"}});
    const qint64 iva22 = inserisci(c(), "Iva", {{"Descrizione", "Ordinaria 22%"}, {"Iva", 22}});
    struct Caso {
        int codice;
        const TipoDocumento& tipo;
        const char* etichettaTotale;
        bool ritenuta;  // the header keeps a withholding
    };
    const Caso casi[] = {
        {4, notaCreditoVendita(), "Totale a credito", true}, {8, fatturaVendita(), "Totale da pagare", true},
        {5, preventivoVendita(), "Totale", true},            {7, buonoVendita(), "Totale", false},
        {19, ddtVendita(), "Totale", false},                 {68, contrattoVendita(), "Totale", false},
        {89, ordineCliente(), "Totale", false},
    };
    struct Righe {
        const char* caso;
        double prezzo, aliquota;
        qint64 iva;
        double bollo, ritenuta;  // the withholding where the header keeps one
    };
    const Righe righe[] = {{"an exempt row of 100,00 bears the stamp duty", 100, 0, esente, 2, 0},
                           {"a taxed row of 200,00 under the withholding", 200, 22, iva22, 0, 40}};
    const QStringList parti{QStringLiteral("Imponibile"), QStringLiteral("IVA"), QStringLiteral("Imposta di bollo"),
                            QStringLiteral("Ritenuta d'acconto")};
    for (const Caso& k : casi) {
        const QString testata = QString::fromLatin1(k.tipo.testata.tabella);
        const qint64 id = testata == QLatin1String("fattura")
                              ? c().scalar("select ID from fattura where Carico = 0 and FattNota = ?", {k.codice == 4}).toLongLong()
                              : c().scalar(QStringLiteral("select min(Id) from %1").arg(testata)).toLongLong();
        for (const Righe& r : righe) {
            SCOPED_TRACE(QStringLiteral("kind %1: %2").arg(k.codice).arg(QString::fromUtf8(r.caso)).toStdString());
            c().exec(QStringLiteral("update %1 set Um = 1, ValoreUnitario = ?, Sconto = 0, AliquotaIva = ?, Iva_ID = ?,"
                                    " TotaleImponibile = ?, ValoreTotale = ? where %2 = ?")
                         .arg(QString::fromLatin1(k.tipo.righe.tabella), QString::fromLatin1(k.tipo.righe.colonnaTestata)),
                     {r.prezzo, r.aliquota, r.iva, r.prezzo, r.prezzo * (1 + r.aliquota / 100), id});
            if (k.ritenuta)
                c().exec(QStringLiteral("update %1 set RitAccontoAziende = ? where ID = ?").arg(testata), {r.ritenuta > 0, id});
            AggiornaTotaliRighe(c(), k.tipo, id);
            QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
            const QString testo = stampaTesto(k.codice);

            const std::optional<double> totale = importoTotali(testo, QString::fromUtf8(k.etichettaTotale));
            ASSERT_TRUE(totale) << qPrintable(testo);
            double somma = 0;
            for (const QString& parte : parti) somma += importoTotali(testo, parte).value_or(0);
            EXPECT_NEAR(somma, *totale, 0.001) << qPrintable(testo);
            EXPECT_EQ(importoTotali(testo, QStringLiteral("Imposta di bollo")).value_or(0), r.bollo) << qPrintable(testo);
            EXPECT_EQ(importoTotali(testo, QStringLiteral("Ritenuta d'acconto")).value_or(0), k.ritenuta ? -r.ritenuta : 0.0)
                << qPrintable(testo);
            EXPECT_EQ(importoTotali(testo, QStringLiteral("Imponibile")), r.prezzo) << qPrintable(testo);
        }
    }
}

// The rows of a printed document add up to the total they stand over, halves decided on the
// amounts as they read; where the rows, each rounded on its own, leave a difference to a rate's
// figure in the summary, a rounding line carries it, as the electronic invoice's "Arrotondamento".
// A transport document prints its rows with VAT, each rounded: 225,46 + 93,30 make its total
// (taxable 184,80 + 76,475 = 261,275), and 225,46 + 80,01 leave -0,01 to the total 305,46 its
// 250,38 at 22 % make. A credit note and an invoice print their rows without VAT: 10 × 3,85 less
// 7 % is 35,805, the row and its "Imponibile" both 35,81; fifty rows of 3 × x,xx5 each round up
// half a cent, and the rounding line takes back what they add above the taxable amount.
TEST_F(ReportRunner, PrintedRowsAddUpToTheTotalBelowThem)
{
    const std::map<int, qint64> codiciIva{{22, inserisci(c(), "Iva", {{"Descrizione", "Ordinaria 22%"}, {"Iva", 22}})},
                                          {10, inserisci(c(), "Iva", {{"Descrizione", "Ridotta 10%"}, {"Iva", 10}})},
                                          {4, inserisci(c(), "Iva", {{"Descrizione", "Minima 4%"}, {"Iva", 4}})}};
    c().exec("update opzioni set DocumentiRigaIvato = 0");  // the invoices' rows without VAT
    struct Riga {
        QString descrizione;
        double quantita, prezzo, sconto;
        int aliquota = 22;
    };
    std::vector<Riga> cinquanta;
    for (int i = 0; i < 50; ++i)
        cinquanta.push_back({QStringLiteral("ARTICOLO N. %1").arg(i + 1, 2, 10, QLatin1Char('0')), 3, 0.135 + 0.1 * i, 0});
    struct Caso {
        const char* caso;
        int codice;
        const TipoDocumento& tipo;
        std::vector<Riga> righe;
        const char* etichettaTotale;  // the line the rows add up to
        std::optional<double> totale;  // where the document's own figures are known
    };
    const Caso casi[] = {
        {"rows with VAT that add up", 19, ddtVendita(), {{"PRIMA RIGA", 1, 184.80, 0}, {"SECONDA RIGA", 1, 80.50, 5}}, "Totale", 318.76},
        {"rows with VAT a cent above", 19, ddtVendita(), {{"PRIMA RIGA", 48, 3.85, 0}, {"SECONDA RIGA", 2, 32.79, 0}}, "Totale", 305.46},
        {"three rates", 19, ddtVendita(),
         {{"PRIMA RIGA", 48, 3.85, 0}, {"SECONDA RIGA", 2, 32.79, 0}, {"TERZA RIGA", 3, 1.115, 0, 10}, {"QUARTA RIGA", 1, 2.345, 0, 10},
          {"QUINTA RIGA", 7, 0.655, 0, 4}, {"SESTA RIGA", 1, 1.005, 0, 4}},
         "Totale", std::nullopt},
        {"a discounted row without VAT", 4, notaCreditoVendita(), {{"PRIMA RIGA", 10, 3.85, 7}}, "Imponibile", 35.81},
        {"fifty rows that round apart", 8, fatturaVendita(), cinquanta, "Imponibile", 387.75},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.caso);
        const QString testata = QString::fromLatin1(k.tipo.testata.tabella), righe = QString::fromLatin1(k.tipo.righe.tabella),
                      link = QString::fromLatin1(k.tipo.righe.colonnaTestata);
        const qint64 id = testata == QLatin1String("fattura")
                              ? c().scalar("select ID from fattura where Carico = 0 and FattNota = ?", {k.codice == 4}).toLongLong()
                              : c().scalar(QStringLiteral("select min(Id) from %1").arg(testata)).toLongLong();
        c().exec(QStringLiteral("delete from %1 where %2 = ?").arg(righe, link), {id});
        {
            bv::Connection::Transaction tx(c());
            int numero = 0;
            for (const Riga& r : k.righe)
                inserisci(c(), righe, {{k.tipo.righe.colonnaTestata, id}, {"NumeroRiga", ++numero}, {"TipoRiga", "A"},
                                       {"Descrizione", r.descrizione}, {"Um", r.quantita}, {"ValoreUnitario", r.prezzo},
                                       {"Sconto", r.sconto}, {"AliquotaIva", r.aliquota}, {"Iva_ID", codiciIva.at(r.aliquota)},
                                       {"TotaleImponibile", CalcolaImponibileRiga(0, r.sconto, 0, 0, 0, r.prezzo, r.quantita)},
                                       {"ValoreTotale", CalcolaTotaleRiga(1, r.sconto, 0, 0, 0, r.aliquota, r.prezzo, r.quantita)}});
            tx.commit();
        }
        AggiornaTotaliRighe(c(), k.tipo, id);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(k.codice);

        const auto importo = [](QString s) { return s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        double somma = 0;
        for (const Riga& r : k.righe) {
            const QRegularExpression riga(QStringLiteral("%1.*\\s(-?[0-9.]+,\\d\\d)[ \\t]*$").arg(QRegularExpression::escape(r.descrizione)),
                                          QRegularExpression::MultilineOption);
            const QRegularExpressionMatch m = riga.match(testo);
            ASSERT_TRUE(m.hasMatch()) << qPrintable(r.descrizione) << "\n" << qPrintable(testo);
            somma += importo(m.captured(1));
        }
        // The rounding lines, one a rate.
        const QRegularExpression arrotondamento(QStringLiteral("^\\s*Arrotondamento\\s.*\\s(-?[0-9.]+,\\d\\d)[ \\t]*$"),
                                                QRegularExpression::MultilineOption);
        int arrotondamenti = 0;
        for (auto it = arrotondamento.globalMatch(testo); it.hasNext(); ++arrotondamenti) somma += importo(it.next().captured(1));
        EXPECT_LE(arrotondamenti, 3) << qPrintable(testo);

        const std::optional<double> totale = importoTotali(testo, QString::fromUtf8(k.etichettaTotale));
        ASSERT_TRUE(totale) << qPrintable(testo);
        if (k.totale) EXPECT_DOUBLE_EQ(*totale, *k.totale) << qPrintable(testo);
        // The figures the document stores.
        const QSqlRecord stati = c().firstRow(QStringLiteral("select TotImponibile, TotImposta from %1 where ID = ?").arg(testata), {id});
        EXPECT_NEAR(*totale, ArrotondaDueDecimali(k.codice == 19 ? stati.value(0).toDouble() + stati.value(1).toDouble()
                                                                 : stati.value(0).toDouble()),
                    0.001);
        EXPECT_NEAR(somma, *totale, 0.001) << qPrintable(testo);
    }
}

// The words of a PDF's first page with their boxes (pdftotext -bbox), and the page's width.
struct ParolePdf {
    double larghezza = 0;
    struct Parola {
        QString testo;
        double xMin, xMax;
    };
    std::vector<Parola> parole;
};
ParolePdf parolePdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    ParolePdf out;
    QXmlStreamReader x(p.readAllStandardOutput());
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("page")) out.larghezza = a.value(QStringLiteral("width")).toDouble();
        if (x.name() != QLatin1String("word")) continue;
        ParolePdf::Parola w{{}, a.value(QStringLiteral("xMin")).toDouble(), a.value(QStringLiteral("xMax")).toDouble()};
        w.testo = x.readElementText();
        out.parole.push_back(w);
    }
    return out;
}

// A printed document shows what its rows hold and keeps to the page: a row stored with an amount
// its quantity and price do not make (2 × 45,00 stored at 1,00 by an earlier row editor) prints
// what the totals count for it, with no rounding line to cover the difference; a description of one
// long word (a 60-character part code, a URL) is cut inside its column, and quantity, price,
// discount, VAT and amount stay within the margins. Invoice (rows with and without VAT), credit
// note and transport document.
TEST_F(ReportRunner, ThePrintShowsWhatTheRowsHoldWithinThePage)
{
    const qint64 iva22 = inserisci(c(), "Iva", {{"Descrizione", "Ordinaria 22%"}, {"Iva", 22}});
    const QString codice = QStringLiteral("RICIDROTT22MMNICHELATOCONF10LOTTO2026SERIEA0001234567890ABCD");  // 60 characters, no break
    const QString url = QStringLiteral("https://www.ricambi-esempio.it/catalogo/idraulica/raccordi/ottone/"
                                       "raccordo-a-compressione-diritto-22mm-nichelato-confezione-da-dieci-pezzi.html");
    const QString parola = QString(codice).repeated(3);  // longer than the column, no break in it
    struct Caso {
        const char* caso;
        int codice;
        const TipoDocumento& tipo;
        bool ivate;
        double posa;  // what the row of 2 × 45,00 prints
        const char* totale;
    };
    const Caso casi[] = {
        {"fattura", 8, fatturaVendita(), false, 90, "Imponibile"},
        {"fattura con le righe ivate", 8, fatturaVendita(), true, 109.8, "Totale da pagare"},
        {"nota di credito", 4, notaCreditoVendita(), false, 90, "Imponibile"},
        {"DDT", 19, ddtVendita(), true, 109.8, "Totale"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.caso);
        c().exec("update opzioni set DocumentiRigaIvato = ?", {k.ivate ? 1 : 0});
        const QString testata = QString::fromLatin1(k.tipo.testata.tabella), righe = QString::fromLatin1(k.tipo.righe.tabella),
                      link = QString::fromLatin1(k.tipo.righe.colonnaTestata);
        const qint64 id = testata == QLatin1String("fattura")
                              ? c().scalar("select ID from fattura where Carico = 0 and FattNota = ?", {k.codice == 4}).toLongLong()
                              : c().scalar(QStringLiteral("select min(Id) from %1").arg(testata)).toLongLong();
        c().exec(QStringLiteral("delete from %1 where %2 = ?").arg(righe, link), {id});
        const auto riga = [&](int numero, const QString& cod, const QString& descrizione, double quantita, double prezzo,
                              double imponibile) {
            inserisci(c(), righe, {{k.tipo.righe.colonnaTestata, id}, {"NumeroRiga", numero}, {"TipoRiga", "A"}, {"Codice", cod},
                                   {"Descrizione", descrizione}, {"Um", quantita}, {"ValoreUnitario", prezzo}, {"Sconto", 0},
                                   {"AliquotaIva", 22}, {"Iva_ID", iva22}, {"TotaleImponibile", imponibile},
                                   {"ValoreTotale", ArrotondaDueDecimali(imponibile * 1.22)}});
        };
        riga(1, QStringLiteral("V4"), QStringLiteral("VITE 4MM"), 2, 10, 20);
        riga(2, QString(), QStringLiteral("Posa in opera"), 2, 45, 1);
        riga(3, codice, QStringLiteral("Raccordo ") + url + QLatin1Char(' ') + parola, 1, 12.5, 12.5);
        AggiornaTotaliRighe(c(), k.tipo, id);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(k.codice);

        EXPECT_FALSE(testo.contains(QStringLiteral("Arrotondamento"))) << qPrintable(testo);
        const QRegularExpression posa(QStringLiteral("Posa in opera.*\\s(-?[0-9.]+,\\d\\d)[ \\t]*$"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = posa.match(testo);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(testo);
        EXPECT_EQ(m.captured(1), QString::number(k.posa, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))) << qPrintable(testo);
        // 20,00 + 90,00 + 12,50 = 122,50, and with VAT 24,40 + 109,80 + 15,25 = 149,45.
        EXPECT_EQ(importoTotali(testo, QString::fromLatin1(k.totale)), k.ivate ? 149.45 : 122.5) << qPrintable(testo);

        const ParolePdf pagina = parolePdf(pdf);
        ASSERT_GT(pagina.larghezza, 0);
        const double margine = 10 / 25.4 * 72;  // the layout's 10 mm
        QString tutto;
        bool importo = false;
        for (const ParolePdf::Parola& p : pagina.parole) {
            EXPECT_GE(p.xMin, margine - 1) << qPrintable(p.testo);
            EXPECT_LE(p.xMax, pagina.larghezza - margine + 1) << qPrintable(p.testo);
            tutto += p.testo;
            importo = importo || p.testo == QLatin1String("Importo");
        }
        EXPECT_TRUE(importo);
        // Cut, not lost.
        EXPECT_TRUE(tutto.contains(url)) << qPrintable(tutto);
        EXPECT_TRUE(tutto.contains(parola)) << qPrintable(tutto);
    }
}

// A unit price prints with the decimals it has, two to four, on every document that prints prices:
// 250 × 0,135 reads 33,75 and 2 × 4,5325 reads 9,07 on the page, where a price rounded to the cent
// (0,14; 4,53) would not give its row's amount.
TEST_F(ReportRunner, UnitPricesPrintWithTheirDecimals)
{
    c().exec("update opzioni set PrezzoPreventivo = 1, PrezzoOrdini = 1");
    const qint64 esente = inserisci(c(), "Iva", {{"Descrizione", "Esente art. 10"}, {"Iva", 0}, {"Pa_Natura_Codice", "N4"}});
    struct Caso {
        int codice;
        const TipoDocumento& tipo;
    };
    const Caso casi[] = {{4, notaCreditoVendita()}, {5, preventivoVendita()}, {7, buonoVendita()}, {8, fatturaVendita()},
                         {16, ordineFornitore()},    {19, ddtVendita()},       {89, ordineCliente()}, {92, resoFornitore()}};
    struct Riga {
        const char *codice, *prezzoStampato;
        double quantita, prezzo;
    };
    const Riga righe[] = {{"TASS-8", "0,135", 250, 0.135}, {"SPEZIE", "4,5325", 2, 4.5325}, {"VITI", "3,85", 48, 3.85}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.codice);
        const QString testata = QString::fromLatin1(k.tipo.testata.tabella), tabella = QString::fromLatin1(k.tipo.righe.tabella);
        const qint64 id = testata == QLatin1String("fattura")
                              ? c().scalar("select ID from fattura where Carico = 0 and FattNota = ?", {k.codice == 4}).toLongLong()
                              : c().scalar(QStringLiteral("select min(Id) from %1").arg(testata)).toLongLong();
        c().exec(QStringLiteral("delete from %1 where %2 = ?").arg(tabella, QString::fromLatin1(k.tipo.righe.colonnaTestata)), {id});
        for (const Riga& r : righe)
            inserisci(c(), tabella, {{k.tipo.righe.colonnaTestata, id}, {"TipoRiga", "A"}, {"Codice", r.codice}, {"Descrizione", "MERCE"},
                                     {"Um", r.quantita}, {"ValoreUnitario", r.prezzo}, {"Sconto", 0}, {"AliquotaIva", 0},
                                     {"Iva_ID", esente}, {"TotaleImponibile", r.quantita * r.prezzo},
                                     {"ValoreTotale", ArrotondaDueDecimali(r.quantita * r.prezzo)}});
        AggiornaTotaliRighe(c(), k.tipo, id);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(k.codice);
        for (const Riga& r : righe) {
            const QRegularExpression riga(QStringLiteral("^\\s*%1\\s+MERCE\\s+(\\d+)\\s+(\\S+)\\s.*\\s([0-9.]+,\\d\\d)[ \\t]*$")
                                              .arg(QString::fromLatin1(r.codice)),
                                          QRegularExpression::MultilineOption);
            const QRegularExpressionMatch m = riga.match(testo);
            ASSERT_TRUE(m.hasMatch()) << r.codice << "\n" << qPrintable(testo);
            EXPECT_EQ(m.captured(2).toStdString(), r.prezzoStampato) << qPrintable(testo);
            // What the page says, multiplied out.
            const double quantita = m.captured(1).toDouble(), prezzo = m.captured(2).replace(u',', u'.').toDouble(),
                         importo = m.captured(3).remove(u'.').replace(u',', u'.').toDouble();
            EXPECT_DOUBLE_EQ(ArrotondaDueDecimali(quantita * prezzo), importo) << qPrintable(m.captured(0));
        }
    }
}

// The cash book's opening balance of -0,004 is no money either way: it prints "0,00", from the
// option (kind 9) as from the request's field (kind 86).
TEST_F(ReportRunner, CashBookNeverPrintsMinusZero)
{
    c().exec("update opzioni set SaldoInizialePrimaNota = -0.004");
    for (const int codice : {9, 86}) {
        SCOPED_TRACE(codice);
        preparaModulo(codice);
        CampiStampa.saldoIniziale = QStringLiteral("-0,004");
        CodiceStampa = codice;
        db().Button2Click();
        ASSERT_EQ(esegui(), kStampaSenzaStampante) << qPrintable(errori);
        const QStringList scritti = stampati();
        ASSERT_EQ(scritti.size(), 1);
        const QString testo = testoPdf(cartella.filePath(QStringLiteral("stampe/") + scritti.front())).simplified();
        EXPECT_TRUE(testo.contains("Saldo iniziale: 0,00")) << qPrintable(testo);
        EXPECT_TRUE(testo.contains("Saldo iniziale 0,00")) << qPrintable(testo);
        EXPECT_FALSE(testo.contains("-0,00")) << qPrintable(testo);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
    }
}

namespace {

struct RigaRiepilogo {
    double quantita, prezzo;
    int aliquota;      // 22, 10 or 4
    double pagato = 0;  // a row of an invoiced till receipt: what was paid for it, VAT included
};
using Riepilogo = std::map<int, std::pair<QString, QString>>;  // rate: taxable, VAT as printed

}  // namespace

// The invoice of these rows: its file's summaries are `attesi`, and its print shows the same ones,
// their VAT adding up to the printed "IVA" of `iva`.
void controllaRiepilogoStampato(bv::Connection& c, const std::function<QString(int)>& stampaTesto,
                                const std::vector<RigaRiepilogo>& righe, const Riepilogo& attesi, double iva)
{
    const qint64 fattura = c.scalar("select Id from fattura where Carico = 0 and FattNota = 0").toLongLong();
    const std::map<int, qint64> codici{{22, c.scalar("select ID from Iva where Iva = 22").toLongLong()},
                                       {10, inserisci(c, "Iva", {{"Descrizione", "Iva 10%"}, {"Iva", 10}})},
                                       {4, inserisci(c, "Iva", {{"Descrizione", "Iva 4%"}, {"Iva", 4}})}};
    c.exec("delete from fattdett where NumFatt = ?", {fattura});
    int n = 0;
    for (const RigaRiepilogo& r : righe)
        inserisci(c, "fattdett", {{"NumFatt", fattura}, {"NumeroRiga", ++n}, {"Descrizione", "VITE 4MM"}, {"Um", r.quantita},
                                  {"ValoreUnitario", r.prezzo}, {"Iva_ID", codici.at(r.aliquota)}, {"AliquotaIva", r.aliquota},
                                  {"TotaleImponibile", std::round(r.quantita * r.prezzo * 100) / 100},
                                  {"ValoreTotale", r.pagato > 0 ? r.pagato
                                                                : std::round(r.quantita * r.prezzo * (100 + r.aliquota)) / 100},
                                  {"RegCassa_ID", r.pagato > 0 ? QVariant(1) : QVariant()}});
    AggiornaTotaliDocumento(c, fatturaVendita(), fattura);

    // The file's summaries: rate, taxable, VAT.
    fatturapa::Documento doc;
    ASSERT_FALSE(fatturapa::leggi(c, fatturaVendita(), fattura, doc));
    QByteArray xml;
    ASSERT_FALSE(fatturapa::scrivi(doc, xml));
    Riepilogo file;
    QXmlStreamReader x(xml);
    int aliquota = 0;
    QString imponibile;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"DatiRiepilogo") aliquota = -1;
        else if (x.name() == u"AliquotaIVA" && aliquota < 0) aliquota = int(x.readElementText().toDouble());
        else if (x.name() == u"ImponibileImporto") imponibile = x.readElementText().replace(u'.', u',');
        else if (x.name() == u"Imposta") file[aliquota] = {imponibile, x.readElementText().replace(u'.', u',')};
    }
    EXPECT_EQ(file, attesi) << xml.constData();

    const QString testo = stampaTesto(8);
    double stampata = 0;
    for (const auto& [a, cifre] : attesi) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Iva %1%\\s+%1%\\s+(\\S+)\\s+(\\S+)").arg(a)).match(testo);
        ASSERT_TRUE(m.hasMatch()) << a << "\n" << qPrintable(testo);
        EXPECT_EQ(m.captured(1), cifre.first) << a << "\n" << qPrintable(testo);
        EXPECT_EQ(m.captured(2), cifre.second) << a << "\n" << qPrintable(testo);
        stampata += m.captured(2).replace(u',', u'.').toDouble();
    }
    EXPECT_NEAR(stampata, importoTotali(testo, QStringLiteral("IVA")).value_or(-1), 0.001) << qPrintable(testo);
    EXPECT_NEAR(importoTotali(testo, QStringLiteral("IVA")).value_or(-1), iva, 0.001);
}

// A three-rate invoice whose rows round apart prints the VAT summary its electronic invoice states,
// and its VAT column adds up to the printed "IVA".
TEST_F(ReportRunner, InvoiceSummaryIsTheOneItsElectronicInvoiceStates)
{
    controllaRiepilogoStampato(c(), [this](int k) { return stampaTesto(k); },
                               {{1, 0.104, 22}, {1, 0.104, 22}, {1, 0.104, 22}, {3, 1.115, 10}, {1, 2.345, 10},
                                {7, 0.655, 4}, {1, 1.005, 4}},
                               {{22, {"0,31", "0,07"}}, {10, {"5,69", "0,57"}}, {4, {"5,59", "0,22"}}}, 0.86);
}

// The invoice of a till receipt (1,25 at 10 %, 10,00 at 22 %) prints what each rate charged: what
// was paid at it, its taxable worked back at the rate and rounded, the rest VAT.
TEST_F(ReportRunner, ReceiptInvoiceSummaryPrintsWhatWasPaidAtEachRate)
{
    controllaRiepilogoStampato(c(), [this](int k) { return stampaTesto(k); }, {{1, 1.25 / 1.1, 10, 1.25}, {1, 10 / 1.22, 22, 10.00}},
                               {{22, {"8,20", "1,80"}}, {10, {"1,14", "0,11"}}}, 1.91);
}

// A contract prints what its deadlines bill, each as the invoice that bills it alone: twelve of
// 40,98 + 22 % are 50,00 each, the contract 600,00 (491,76 + 108,24), where one rounding of the
// whole would say 108,19; with six of them at 4,55 + 10 % (0,46 each) 330,06; twelve exempt of
// 100,00 bear a stamp each, 1.224,00. Its VAT summary is its totals box, and its rows with any
// rounding line and the stamps add up to its total.
TEST_F(ReportRunner, AContractPrintsWhatItsDeadlinesBill)
{
    const std::map<int, std::pair<qint64, QString>> codici{
        {22, {inserisci(c(), "Iva", {{"Descrizione", "Ordinaria 22%"}, {"Iva", 22}}), QStringLiteral("Ordinaria 22%")}},
        {10, {inserisci(c(), "Iva", {{"Descrizione", "Ridotta 10%"}, {"Iva", 10}}), QStringLiteral("Ridotta 10%")}},
        {0, {inserisci(c(), "Iva", {{"Descrizione", "Esente art. 10"}, {"Iva", 0}, {"Pa_Natura_Codice", "N4"}}),
             QStringLiteral("Esente art. 10")}}};
    c().exec("update opzioni set ImportoMarcaBollo = 2, LimiteMaxMarcaBollo = 77.47");
    const qint64 id = c().scalar("select min(Id) from ContrattiTestata").toLongLong();
    struct Caso {
        const char* caso;
        double prezzo;
        int aliquota;
        double altroPrezzo;  // every other deadline at 10 %; 0: all at the rate
        Riepilogo riepilogo;
        double bollo, totale;
    };
    const Caso casi[] = {
        {"one rate", 40.98, 22, 0, {{22, {"491,76", "108,24"}}}, 0, 600.00},
        {"two rates", 40.98, 22, 4.55, {{22, {"245,88", "54,12"}}, {10, {"27,30", "2,76"}}}, 0, 330.06},
        {"exempt, a stamp on each deadline's invoice", 100, 0, 0, {{0, {"1.200,00", "0,00"}}}, 24, 1224.00},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.caso);
        c().exec("update opzioni set MarcaDaBolloDocumenti = ?", {k.bollo > 0});
        c().exec("delete from ContrattiRighe where Testata_ID = ?", {id});
        for (int i = 0; i < 12; ++i) {
            const bool ridotta = k.altroPrezzo > 0 && i % 2 == 1;
            const double prezzo = ridotta ? k.altroPrezzo : k.prezzo;
            const int aliquota = ridotta ? 10 : k.aliquota;
            inserisci(c(), "ContrattiRighe",
                      {{"Testata_ID", id}, {"NumeroRiga", i + 1}, {"Descrizione", QStringLiteral("CANONE %1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                       {"DataScadenza", QStringLiteral("2024-%1-01 00:00:00").arg(i + 1, 2, 10, QLatin1Char('0'))},
                       {"Um", 1}, {"ValoreUnitario", prezzo}, {"AliquotaIva", aliquota}, {"Iva_ID", codici.at(aliquota).first},
                       {"TotaleImponibile", prezzo}, {"ValoreTotale", CalcolaTotaleRiga(1, 0, 0, 0, 0, aliquota, prezzo, 1)}});
        }
        AggiornaTotaliRighe(c(), contrattoVendita(), id);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(68);

        const auto importo = [](QString s) { return s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        double imponibile = 0, imposta = 0;
        for (const auto& [aliquota, cifre] : k.riepilogo) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("%1\\s+%2%\\s+(\\S+)\\s+(\\S+)").arg(codici.at(aliquota).second).arg(aliquota)).match(testo);
            ASSERT_TRUE(m.hasMatch()) << aliquota << "\n" << qPrintable(testo);
            EXPECT_EQ(m.captured(1), cifre.first) << qPrintable(testo);
            EXPECT_EQ(m.captured(2), cifre.second) << qPrintable(testo);
            imponibile += importo(m.captured(1));
            imposta += importo(m.captured(2));
        }
        EXPECT_NEAR(importoTotali(testo, QStringLiteral("Imponibile")).value_or(-1), imponibile, 0.001) << qPrintable(testo);
        EXPECT_NEAR(importoTotali(testo, QStringLiteral("IVA")).value_or(-1), imposta, 0.001) << qPrintable(testo);
        EXPECT_NEAR(importoTotali(testo, QStringLiteral("Totale")).value_or(-1), k.totale, 0.001) << qPrintable(testo);
        EXPECT_NEAR(importoTotali(testo, QStringLiteral("Imposta di bollo")).value_or(0), k.bollo, 0.001) << qPrintable(testo);

        double righe = k.bollo;
        for (int i = 0; i < 12; ++i) {
            const QRegularExpression riga(QStringLiteral("CANONE %1.*\\s(-?[0-9.]+,\\d\\d)[ \\t]*$").arg(i + 1, 2, 10, QLatin1Char('0')),
                                          QRegularExpression::MultilineOption);
            const QRegularExpressionMatch m = riga.match(testo);
            ASSERT_TRUE(m.hasMatch()) << i << "\n" << qPrintable(testo);
            righe += importo(m.captured(1));
        }
        const QRegularExpression arrotondamento(QStringLiteral("^\\s*Arrotondamento\\s.*\\s(-?[0-9.]+,\\d\\d)[ \\t]*$"),
                                                QRegularExpression::MultilineOption);
        for (auto it = arrotondamento.globalMatch(testo); it.hasNext();) righe += importo(it.next().captured(1));
        EXPECT_NEAR(righe, k.totale, 0.001) << qPrintable(testo);
    }
}

// The sales register prints a credit note as the decrease its lines are stored as, and adds it so:
// the printed total is the register's own quarter row (invoice 20,00 less note 10,00).
TEST_F(ReportRunner, SalesRegisterPrintsCreditNotesAsDecreases)
{
    const qint64 conto = c().scalar("select min(ID) from ContabilitaConti").toLongLong();
    c().exec("update fattdett set ContabilitaConti_ID = ?", {conto});
    c().exec("update NotaCreditoRighe set ContabilitaConti_ID = ?", {conto});
    const QString pc = bv::computerName();
    ASSERT_EQ(CompilaRegistroIva(c(), Registro::Vendite, PeriodoStampa::daTesti("01/01/2024", "31/12/2024"), pc), QString());
    const QSqlRecord trimestre = c().firstRow("select TotaleImponibile, TotaleImposta, TotaleTrimestre from"
                                              " TempContabilitaRegistroVenditeTrimestre where NomeComputer = ? and"
                                              " NumeroTrimestre = 1", {pc});
    EXPECT_DOUBLE_EQ(trimestre.value(0).toDouble(), 10);
    EXPECT_DOUBLE_EQ(trimestre.value(1).toDouble(), 2.2);
    EXPECT_DOUBLE_EQ(trimestre.value(2).toDouble(), 12.2);

    const QString testo = stampaTesto(57);
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Nota di credito.*-10,00\\s+-2,20\\s+-12,20"))))
        << qPrintable(testo);
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Fattura.*\\s20,00\\s+4,40\\s+24,40")))) << qPrintable(testo);
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Totale\\s.*\\s10,00\\s+2,20\\s+12,20\\s*$"),
                                                  QRegularExpression::MultilineOption)))
        << qPrintable(testo);
}

// A credit note names the invoice it corrects; every customer document prints the house number;
// the document's kind heads it once, the page header leaving it out.
TEST_F(ReportRunner, DocumentsCarryTheirReferences)
{
    c().exec("update Clienti set Via = 'Via Roma', Numero = '12', Cap = '20100', Citta = 'Milano'"
             " where NominativoDocumenti = 'ROSSI MARIO'");
    c().exec("update fattura set NCFattNumRif = 17, NCFatSerieRif = 'A', NCFattDataRif = '2024-02-10 00:00:00'"
             " where Carico = 0 and FattNota = 1");
    struct Caso {
        int codice;
        const char* tipo;
    };
    for (const Caso& k : {Caso{4, "Nota di credito"}, Caso{5, "Preventivo"}, Caso{19, "Documento di trasporto"},
                          Caso{8, "Fattura"}}) {
        SCOPED_TRACE(k.tipo);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(k.codice);
        EXPECT_TRUE(testo.contains("Via Roma 12")) << qPrintable(testo);
        // Above the number's line: the letterhead and the kind's heading.
        const QString testata = testo.left(testo.indexOf(QRegularExpression(QStringLiteral("N\\. +1 +del"))));
        EXPECT_EQ(testata.count(QString::fromUtf8(k.tipo)), 1) << qPrintable(testata);
        EXPECT_TRUE(testo.contains(QString::fromUtf8(k.tipo) + " n. 1 del 05/03/2024")) << qPrintable(testo);  // the footer
    }
    QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
    const QString nota = stampaTesto(4).simplified();
    EXPECT_TRUE(nota.contains("Fattura di riferimento")) << qPrintable(nota);
    EXPECT_TRUE(nota.contains("n. 17/A del 10/02/2024")) << qPrintable(nota);
}

// An issued invoice or credit note prints the customer its file was sent to: the card renamed and
// moved afterwards (its copy to the documents leaving the exported ones), the reprint keeps the
// name, street, town and VAT number sent.
TEST_F(ReportRunner, AnExportedDocumentPrintsTheCustomerItWasSentTo)
{
    c().exec("update Clienti set Via = 'Via Roma', Numero = '12', Cap = '20100', Citta = 'Milano', Iva = '01234567890'"
             " where NominativoDocumenti = 'ROSSI MARIO'");
    const int codici[] = {8, 4};
    for (const int codice : codici) {
        const qint64 doc = c().scalar("select Id from fattura where Carico = 0 and FattNota = ?", {codice == 4}).toLongLong();
        const QSqlRecord cliente =
            c().firstRow("select Clienti.* from Clienti join fattura on fattura.Cliente_ID = Clienti.Id where fattura.ID = ?", {doc});
        ASSERT_EQ(cliente.value("NominativoDocumenti").toString(), "ROSSI MARIO");
        bv::Connection::Transaction tx(c());
        c().exec("update fattura set EsportatoXml = 1 where ID = ?", {doc});
        ConservaClienteInviato(c(), doc, QStringLiteral("ROSSI MARIO"), cliente);
        tx.commit();
    }
    c().exec("update Clienti set NominativoDocumenti = 'ROSSI E FIGLI', Via = 'Corso Como', Numero = '5', Cap = '20154',"
             " Citta = 'Monza', Iva = '09876543210' where NominativoDocumenti = 'ROSSI MARIO'");
    for (const int codice : codici) {
        SCOPED_TRACE(codice);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(codice);
        for (const char* atteso : {"ROSSI MARIO", "Via Roma 12", "20100", "Milano", "01234567890"})
            EXPECT_TRUE(testo.contains(QString::fromLatin1(atteso))) << atteso << "\n" << qPrintable(testo);
        for (const char* carta : {"FIGLI", "Corso Como", "20154", "Monza", "09876543210"})
            EXPECT_FALSE(testo.contains(QString::fromLatin1(carta))) << carta << "\n" << qPrintable(testo);
    }

    // Given another customer ("Sì" to the file's question), the document prints that one's card whole:
    // nothing of the customer it was sent to, until it is exported again.
    c().exec("update Clienti set Via = 'Via Po', Numero = '3', Cap = '10100', Citta = 'Torino', Iva = '05555555555'"
             " where NominativoDocumenti = 'BIANCHI SRL'");
    c().exec("update fattura set EsportatoXml = 0 where Carico = 0");
    c().exec("update fattura set Cliente_ID = (select Id from Clienti where NominativoDocumenti = 'BIANCHI SRL'),"
             " Cliente = 'BIANCHI SRL' where Carico = 0");
    c().exec("update fattura set EsportatoXml = 1 where Carico = 0");
    for (const int codice : codici) {
        SCOPED_TRACE(codice);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(codice);
        for (const char* atteso : {"BIANCHI SRL", "Via Po 3", "10100", "Torino", "05555555555"})
            EXPECT_TRUE(testo.contains(QString::fromLatin1(atteso))) << atteso << "\n" << qPrintable(testo);
        for (const char* inviato : {"ROSSI", "Via Roma", "20100", "Milano", "01234567890"})
            EXPECT_FALSE(testo.contains(QString::fromLatin1(inviato))) << inviato << "\n" << qPrintable(testo);
    }
}

// A statement (62) and a sales report (64) are by the customer, under its card's name: renamed after
// one of its two invoices was exported (which keeps the name it was sent with), it is one group with
// one balance; another customer of the same name is a group of its own.
TEST_F(ReportRunner, StatementsAndSalesAreByTheCustomerUnderItsCardsName)
{
    c().exec("delete from fattura where Carico = 0 and FattNota = 1");
    const qint64 prima = c().scalar("select Id from fattura where Carico = 0").toLongLong();
    c().exec("delete from FatturaScadenze where Fattura_ID = ?", {prima});
    c().exec("update fattura set TotFattura = 6.1 where ID = ?", {prima});
    c().exec("update fattdett set TotaleImponibile = 5, ValoreTotale = 6.1 where NumFatt = ?", {prima});
    const qint64 omonimo = inserisci(c(), "Clienti", {{"NominativoDocumenti", "ROSSI E FIGLI"}, {"Citta", "Napoli"},
                                                      {"Annullato", 0}});
    const auto fattura = [&](int numero, qint64 cliente, const char* nome, double totale) {
        const qint64 id = inserisci(c(), "fattura", {{"Carico", 0}, {"FattNota", 0}, {"Num", numero},
                                                     {"Data", "2024-03-06 00:00:00"}, {"Cliente_ID", cliente},
                                                     {"Cliente", nome}, {"TotFattura", totale}});
        inserisci(c(), "fattdett", {{"NumFatt", id}, {"NumeroRiga", 1}, {"Descrizione", "BULLONE 8MM"}, {"Um", 1},
                                    {"TotaleImponibile", totale / 1.22}, {"ValoreTotale", totale}});
    };
    fattura(2, dati.cliente, "ROSSI MARIO", 6.1);
    fattura(3, omonimo, "ROSSI E FIGLI", 7.32);
    {
        bv::Connection::Transaction tx(c());
        c().exec("update fattura set EsportatoXml = 1 where ID = ?", {prima});
        ConservaClienteInviato(c(), prima, QStringLiteral("ROSSI MARIO"),
                               c().firstRow("select * from Clienti where Id = ?", {dati.cliente}));
        tx.commit();
    }
    // The card renamed: its copy reaches the documents not exported.
    c().exec("update Clienti set NominativoDocumenti = 'ROSSI E FIGLI' where Id = ?", {dati.cliente});
    c().exec("update fattura set Cliente = 'ROSSI E FIGLI' where Cliente_ID = ? and EsportatoXml = 0", {dati.cliente});
    ASSERT_EQ(c().scalar("select Cliente from fattura where ID = ?", {prima}).toString(), "ROSSI MARIO");

    struct Caso {
        int codice;
        const char* gruppo;  // what closes each customer's group, by its amount
        QStringList chiusure;
    };
    const Caso casi[] = {
        {62, "ROSSI E FIGLI - documenti: ([-0-9.,]+) +pagato: [-0-9.,]+ +da saldare: ([-0-9.,]+)", {"12,20", "7,32"}},
        {64, "Totale ROSSI E FIGLI +[-0-9.,]+ +([-0-9.,]+)", {"12,20", "7,32"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.codice);
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(k.codice);
        EXPECT_FALSE(testo.contains("ROSSI MARIO")) << qPrintable(testo);
        EXPECT_EQ(testo.count("Cliente: ROSSI E FIGLI"), 2) << qPrintable(testo);
        QStringList chiusure;
        QRegularExpressionMatchIterator it = QRegularExpression(QString::fromLatin1(k.gruppo)).globalMatch(testo);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            chiusure << m.captured(1);
            if (k.codice == 62) EXPECT_EQ(m.captured(2), m.captured(1));
        }
        EXPECT_EQ(chiusure, k.chiusure) << qPrintable(testo);
    }
}

// Each document's PDF is named after it, so a second print leaves the first in place.
TEST_F(ReportRunner, EachDocumentHasItsOwnFile)
{
    const qint64 seconda = inserisci(c(), "fattura", {{"Carico", 0}, {"FattNota", 0}, {"Num", 2},
                                                       {"SerieFatturazione", "B/2"}, {"Data", "2025-01-07 00:00:00"},
                                                       {"Cliente_ID", dati.cliente}});
    inserisci(c(), "fattdett", {{"NumFatt", seconda}, {"NumeroRiga", 1}, {"Descrizione", "BULLONE 8MM"}, {"Um", 1}});
    stampaTesto(8);
    db().Table3->requery();
    ASSERT_TRUE(db().Table3->locate("ID", seconda));
    CodiceStampa = 8;
    db().Button2Click();
    ASSERT_EQ(esegui(), kStampaSenzaStampante) << qPrintable(errori);
    CodiceStampa = 4;
    db().Button2Click();
    ASSERT_EQ(esegui(), kStampaSenzaStampante) << qPrintable(errori);
    QStringList scritti = stampati();
    scritti.sort();
    EXPECT_EQ(scritti, (QStringList{"Fattura_1_2024.pdf", "Fattura_2_B_2_2025.pdf", "Nota_di_credito_1_2024.pdf"}));
    EXPECT_TRUE(testoPdf(stampa("Fattura_2_B_2_2025")).contains("BULLONE 8MM"));
    EXPECT_FALSE(testoPdf(stampa("Fattura_1_2024")).contains("BULLONE 8MM"));
}

// A service ticket's PDF is named after the ticket: the next ticket's print leaves it in place.
TEST_F(ReportRunner, EachServiceTicketHasItsOwnFile)
{
    const qint64 primo = c().scalar("select Id from Assistenza where Articolo = 'Trapano'").toLongLong();
    const qint64 secondo = inserisci(c(), "Assistenza", {{"Cliente_ID", dati.cliente}, {"Articolo", "Avvitatore"},
                                                         {"DataConsegnaNegozio", "2024-03-06 00:00:00"},
                                                         {"Assistenza_StatoServizio_id", 1}});
    db().TableAssistenzaDaConsegnare->requery();
    for (const qint64 id : {primo, secondo}) {
        ASSERT_TRUE(db().TableAssistenzaDaConsegnare->locate("Id", id));
        CodiceStampa = 27;
        db().Button2Click();
        ASSERT_EQ(esegui(), kStampaSenzaStampante) << qPrintable(errori);
    }
    QStringList scritti = stampati();
    scritti.sort();
    EXPECT_EQ(scritti, (QStringList{QStringLiteral("Richiesta_di_riparazione_%1.pdf").arg(primo),
                                    QStringLiteral("Richiesta_di_riparazione_%1.pdf").arg(secondo)}));
    EXPECT_TRUE(testoPdf(stampa(qPrintable(QStringLiteral("Richiesta_di_riparazione_%1").arg(secondo)))).contains("Avvitatore"));
    EXPECT_TRUE(testoPdf(stampa(qPrintable(QStringLiteral("Richiesta_di_riparazione_%1").arg(primo)))).contains("Trapano"));
}

// A return to the supplier prints its net price beside its taxable amount, and the VAT apart.
TEST_F(ReportRunner, ReturnRowsPrintPriceAndAmountAlike)
{
    c().exec("update ResiRighe set Um = 10, ValoreUnitario = 0.85, AliquotaIva = 22, TotaleImponibile = 8.5,"
             " ValoreTotale = 10.37");
    c().exec("update ResiTestata set TotImponibile = 8.5, TotImposta = 1.87, TotReso = 10.37");
    const QString testo = stampaTesto(92).simplified();
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("VITE 4MM 10 0,85 22% 8,50")))) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("1,87")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("10,37")) << qPrintable(testo);
}

// The customers' situation counts each document once, the credit note against the invoices,
// and what the instalments paid.
TEST_F(ReportRunner, CustomerSituationPrintsTheTrueBalance)
{
    c().exec("update fattura set TotFattura = 500 where Carico = 0 and FattNota = 0");
    c().exec("update fattura set TotFattura = 100 where Carico = 0 and FattNota = 1");
    c().exec("update FatturaScadenze set Importo = 200 where Tipo = 'A' and Numero = 1");
    c().exec("update FatturaScadenze set Importo = 300 where Tipo = 'A' and Numero = 2");
    const QString testo = stampaTesto(62);
    const auto riga = [&testo](const char* etichetta) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromUtf8(etichetta) + QStringLiteral("[^\\n]*?([-0-9.,]+)\\s*$"),
                               QRegularExpression::MultilineOption)
                .match(testo);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("?");
    };
    EXPECT_EQ(riga("Totale documenti"), "400,00") << qPrintable(testo);
    EXPECT_EQ(riga("Totale pagato"), "300,00");
    EXPECT_EQ(riga("Saldo da pagare"), "100,00");
    EXPECT_TRUE(testo.contains("Nota di credito"));
    EXPECT_TRUE(testo.contains("-100,00"));
}

// The printed settlement, month and quarter, lists every line it holds: one of a row without a
// rate record, and one whose rate record was deleted after the period was computed, each under
// the description the settlement gave it.
TEST_F(ReportRunner, TheSettlementPrintsEveryLineItHolds)
{
    struct Periodo {
        int codice;
        const char* testate;
        const char* righe;
        const char* chiave;
    };
    for (const Periodo& p : {Periodo{28, "ContabilitaChiusuraIvaMensile", "ContabilitaChiusuraIvaMensileRighe",
                                     "ContabilitaChiusuraIvaMensile_ID"},
                             Periodo{58, "ContabilitaChiusuraIvaTrimestre", "ContabilitaChiusuraIvaTrimestreRighe",
                                     "ContabilitaChiusuraIvaTrimestre_ID"}}) {
        SCOPED_TRACE(p.codice);
        const QString righe = QString::fromLatin1(p.righe);
        const qint64 periodo = c().scalar(QStringLiteral("select max(Id) from %1").arg(QLatin1String(p.testate))).toLongLong();
        c().exec(QStringLiteral("update %1 set TotaleImponibile = 100, TotaleIva = 22, IvaDescrizione = 'al calcolo'").arg(righe));
        const qint64 cancellata = 1 + c().scalar("select max(ID) from Iva").toLongLong();
        inserisci(c(), righe, {{p.chiave, periodo}, {"Iva_ID", 0}, {"IvaDescrizione", "Aliquota Iva non in archivio"},
                               {"TotaleImponibile", 7.5}, {"TotaleIva", 0}});
        inserisci(c(), righe, {{p.chiave, periodo}, {"Iva_ID", cancellata}, {"IvaDescrizione", "Iva 4% soppressa"},
                               {"TotaleImponibile", 50}, {"TotaleIva", 2}});
        const QString testo = stampaTesto(p.codice);
        const QString descrizione = c().scalar(QStringLiteral("select i.Descrizione from %1 r join Iva i on i.ID = r.Iva_ID")
                                                   .arg(righe))
                                        .toString();
        ASSERT_FALSE(descrizione.isEmpty());
        for (const QString& riga : {QRegularExpression::escape(descrizione) + QStringLiteral("\\s.*100,00\\s+22,00"),
                                    QStringLiteral("Aliquota Iva non in archivio\\s.*7,50\\s+0,00"),
                                    QStringLiteral("Iva 4% soppressa\\s.*50,00\\s+2,00")})
            EXPECT_TRUE(testo.contains(QRegularExpression(riga))) << qPrintable(riga) << "\n" << qPrintable(testo);
        QFile::remove(pdf);
    }
}

// Article labels carry barcodes a decoder reads back, in the code's own symbology.
TEST_F(ReportRunner, LabelsCarryReadableBarcodes)
{
    c().exec("delete from TempoEtichetteStatiche");
    for (const char* barre : {"4006381333931", "BV-00123"})
        inserisci(c(), "TempoEtichetteStatiche", {{"NomeComputer", computer}, {"Articolo_ID", dati.articolo},
                                                  {"Descrizione", "VITE 4MM"}, {"Barre", barre}, {"Prezzo", 1.5}});
    const QString testo = stampaTesto(48);
    EXPECT_TRUE(testo.contains("1,50")) << qPrintable(testo);
    QStringList letti = codiciLetti(pdf, cartella.path());
    letti.sort();
    EXPECT_EQ(letti, QStringList({"4006381333931", "BV-00123"}));
}

// A long list: the frame and the headings on every page, "Pagina n di m" counted right.
TEST_F(ReportRunner, LongListRepeatsFrameAndHeadings)
{
    for (int i = 0; i < 120; ++i)
        inserisci(c(), "Clienti", {{"NominativoDocumenti", QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0'))},
                                   {"Annullato", 0}});
    stampaTesto(1);
    const QString prima = testoPdf(pdf, 1);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pagina 1 di (\\d+)")).match(prima);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(prima);
    const int pagine = m.captured(1).toInt();
    ASSERT_GE(pagine, 2);
    const QString ultima = testoPdf(pdf, pagine);
    EXPECT_TRUE(ultima.contains(QStringLiteral("Pagina %1 di %1").arg(pagine))) << qPrintable(ultima);
    EXPECT_TRUE(ultima.contains("Ferramenta Prova Srl"));
    EXPECT_TRUE(ultima.contains("Elenco clienti"));
    EXPECT_TRUE(ultima.contains("Telefono"));  // the headings
    // Each row is in the file once: a page carries no hidden text of its neighbours' rows.
    QString tutto;
    for (int i = 1; i <= pagine; ++i) tutto += testoPdf(pdf, i);
    for (int i = 0; i < 120; ++i) {
        const QString nome = QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(tutto.count(nome), 1) << qPrintable(nome);
    }
}

// The totals row closes a long list once, wherever the page breaks fall: no page holds it hidden
// beside its neighbours, nor holds a hidden row beside it.
TEST_F(ReportRunner, LongListPrintsItsTotalsOnce)
{
    const QRegularExpression totali(QStringLiteral("^[ \\t]*Totale[ \\t]+[-0-9.]+,\\d\\d"), QRegularExpression::MultilineOption);
    int n = 1;
    for (const int righe : {205, 262}) {
        SCOPED_TRACE(righe);
        bv::Connection::Transaction tx(c());
        for (; n <= righe; ++n)
            inserisci(c(), "fattura", {{"Carico", 0}, {"FattNota", 0}, {"Num", n + 1}, {"Data", "2024-03-06 00:00:00"},
                                       {"Cliente_ID", dati.cliente}, {"Cliente", "ROSSI MARIO"}, {"TotImponibile", 10.0 * n},
                                       {"TotImposta", 2.2 * n}, {"TotFattura", 12.2 * n}, {"Banca_ID", dati.banca}});
        tx.commit();
        QDir(cartella.filePath(QStringLiteral("stampe"))).removeRecursively();
        const QString testo = stampaTesto(30);
        EXPECT_EQ(testo.count(totali), 1) << qPrintable(testo.right(3000));
        // The last invoice too is there once.
        EXPECT_EQ(testo.count(QRegularExpression(QStringLiteral("06/03/2024\\s+%1\\s").arg(n))), 1);
    }
}

// A list's totals add its amounts exactly: an account's 250 movements of 93,9007 taxable are
// 23.475,175, which reads 23.475,18 in its group's total and the list's, where the doubles' own sum
// (23.475,17499…) would read 23.475,17.
TEST_F(ReportRunner, ListTotalsAddExactly)
{
    const qint64 conto = c().scalar("select Id from ContabilitaConti where Descrizione = 'Merci'").toLongLong();
    c().exec("delete from TempContabilitaConto");
    c().exec("insert into TempContabilitaConto (NomeComputer, ContabilitaConti_ID, DescrizioneTipologia, Descrizione,"
             " TotaleImponibile) with recursive n(i) as (select 1 union all select i + 1 from n where i < 250)"
             " select ?, ?, 'Fatture di Vendita', 'Riga', 93.9007 from n",
             {bv::computerName(), conto});
    const QString testo = stampaTesto(29);
    const QRegularExpression totale(QStringLiteral("^[ \\t]*Totale\\b.*\\s([-0-9.]+,\\d\\d)[ \\t]*$"), QRegularExpression::MultilineOption);
    QStringList totali;
    for (auto it = totale.globalMatch(testo); it.hasNext();) totali << it.next().captured(1);
    EXPECT_FALSE(totali.isEmpty()) << qPrintable(testo.right(3000));
    for (const QString& t : totali) EXPECT_EQ(t, QStringLiteral("23.475,18")) << qPrintable(testo.right(3000));
}

// A wide list of many documents keeps every heading whole: a column too narrow for its heading's
// words widens rather than split one.
TEST_F(ReportRunner, ListHeadingsNeverBreakInsideAWord)
{
    c().exec("update fattura set Note = 'Consegna al magazzino di via Roma, scala B, secondo piano', "
             "ImportoMarcaBollo = 2, MarcaBolloVirtuale = 1, ScissionePagamenti = 1, RitenutaAcconto = 4, "
             "RitAccontoAziende = 1, Depositata = 1, TotImponibile = 1, TotImposta = 0.22, "
             "Cliente = 'FERRAMENTA E COLORIFICIO ROSSI MARIO DI ROSSI GIOVANNI & C. SNC' where Carico = 0 and FattNota = 0");
    for (int n = 2; n < 40; ++n)
        inserisci(c(), "fattura", {{"Carico", 0}, {"FattNota", 0}, {"Num", n}, {"SerieFatturazione", n % 10 ? "" : "B"},
                                   {"Data", "2024-03-06 00:00:00"}, {"Cliente_ID", dati.cliente}, {"Cliente", "ROSSI MARIO"},
                                   {"TotImponibile", 10.0 * n}, {"TotImposta", 2.2 * n}, {"TotFattura", 12.2 * n},
                                   {"Banca_ID", dati.banca}});
    stampaTesto(30);
    // The page's heading: everything above the first row.
    const QString intestazione = testoPdf(pdf, 1).section(QStringLiteral("05/03/2024"), 0, 0);
    for (const char* titolo : {"Imponibile", "Categoria", "Pagamento", "Depositata", "Bollo"})
        EXPECT_TRUE(intestazione.contains(QString::fromUtf8(titolo))) << titolo << "\n" << qPrintable(intestazione);
    // Nor does a cell split a word of its text.
    const QString pagina = testoPdf(pdf, 1);
    for (const char* parola : {"FERRAMENTA", "COLORIFICIO"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(parola))) << parola << "\n" << qPrintable(pagina);
}

// A print started from the program: the runner's pages reach the progress window, and
// "Annulla" ends the runner, which leaves no file, and no message follows.
class ProgressoStampa : public ReportRunner {
protected:
    ProgressoStampa()
    {
        registratore = &bv::launcher();
        bv::setLauncher(nullptr);  // the real one
        qputenv("BRENVOLT_NO_VIEWER", "1");
        // The runner inherits this process's environment.
        QProcessEnvironment env;
        senzaStampanti(env, cartella.path());
        qputenv("CUPS_SERVER", env.value(QStringLiteral("CUPS_SERVER")).toLocal8Bit());
    }
    ~ProgressoStampa() override
    {
        qunsetenv("CUPS_SERVER");
        qunsetenv("BRENVOLT_NO_VIEWER");
        bv::setLauncher(registratore);
    }

    // Prints the customer list and waits for the window to close.
    std::shared_ptr<ScriptedDialogs::ShownProgress> stampaClienti() { return stampaEAttendi(dialoghi, 1); }
    QStringList scritti() const
    {
        return QDir(cartella.filePath(QStringLiteral("stampe"))).entryList(QDir::Files);
    }

    bv::Launcher* registratore;
    ScriptedDialogs dialoghi;
};

TEST_F(ProgressoStampa, PagesReachTheWindow)
{
    clienti(150);
    dialoghi.expectMessage(QStringLiteral("Nessuna stampante predefinita: il report è stato scritto in ") + stampa("Clienti"));
    const auto finestra = stampaClienti();
    ASSERT_FALSE(finestra->texts.isEmpty());
    EXPECT_EQ(finestra->caption, "Stampa");
    EXPECT_TRUE(finestra->texts.contains("Pagine: 1")) << qPrintable(finestra->texts.join('|'));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pagina (\\d+) di (\\d+)$")).match(finestra->texts.last());
    ASSERT_TRUE(m.hasMatch()) << qPrintable(finestra->texts.last());
    EXPECT_EQ(m.captured(1), m.captured(2));
    EXPECT_GE(m.captured(2).toInt(), 2);
    EXPECT_TRUE(finestra->texts.contains("Pagina 1 di " + m.captured(2)));
    ASSERT_EQ(scritti(), QStringList{"Clienti.pdf"});
    EXPECT_TRUE(testoPdf(stampa("Clienti"), m.captured(2).toInt()).contains("CLIENTE 0149"));
}

TEST_F(ProgressoStampa, CancelLeavesNoFile)
{
    clienti(3000);
    dialoghi.cancelProgressAt(QStringLiteral("Pagine: 1"));
    const auto finestra = stampaClienti();
    EXPECT_TRUE(finestra->texts.contains("Pagine: 1"));
    EXPECT_FALSE(finestra->texts.join('|').contains(" di ")) << "the runner went on writing";
    EXPECT_TRUE(scritti().isEmpty()) << qPrintable(scritti().join(' '));
    EXPECT_TRUE(dialoghi.messages().empty());
}

TEST_F(ReportRunner, EmptyListSaysSo)
{
    c().exec("delete from DdtFornitori");
    const QString testo = stampaTesto(12);
    EXPECT_TRUE(testo.contains("Nessun dato")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("Fornitore"));
}

// Written but not shown: the runner says where the file is, and ends with its own code.
TEST_F(ReportRunner, WithoutAViewerTheMessageNamesTheFile)
{
    CodiceStampa = 3;
    db().Button2Click();
    EXPECT_EQ(esegui(true), kStampaSenzaVisualizzatore);
    EXPECT_TRUE(QFile::exists(stampa("Fornitori")));
    // The message is the runner's own line alone: the toolkit's notices never reach the user.
    EXPECT_EQ(errori.trimmed(),
              QStringLiteral("Nessun programma può aprire il PDF: il report è stato scritto in %1").arg(stampa("Fornitori")));
}

TEST_F(ReportRunner, MissingLayoutIsAFailureThatNamesIt)
{
    QFile::remove(cartella.filePath(QStringLiteral("report/Documento.tpl")));
    CodiceStampa = 19;
    db().Button2Click();
    EXPECT_NE(esegui(), 0);
    EXPECT_TRUE(errori.contains("Documento.tpl")) << qPrintable(errori);
    EXPECT_TRUE(stampati().isEmpty());
}

}  // namespace

// Each symbology a decoder reads, drawn by the barcode labels' form into the label rows and printed
// as kind 48, reads back as the article's barcode.
TEST_F(ReportRunner, BarcodeLabelsReadBackInEverySymbologyADecoderKnows)
{
    using namespace codici_barre;
    const struct {
        int simbologia;
        const char* barre;
    } casi[] = {
        {Code128A, "ABC-123"}, {Code128B, "Abc-123"}, {Code128C, "12345678"}, {EAN128A, "ABC123"},
        {EAN128B, "Abc123"},   {EAN128C, "0112345678"}, {Code39, "BV-00123"}, {Code93, "CODE 93"},
        {Codabar, "A123456B"}, {EAN13, "4006381333931"}, {EAN8, "12345670"}, {UPC_A, "036000291452"},
        {UPC_E0, "01234565"},  {UPC_Supp2, "12"}, {UPC_Supp5, "52495"}, {Interleaved25, "12345670"},
    };
    for (const auto& k : casi) {
        c().exec("delete from TempoEtichette");
        const qint64 riga = inserisci(c(), "TempoEtichette", {{"NomeComputer", computer}, {"Articolo_ID", dati.articolo},
                                                             {"Descrizione", "VITE 4MM"}, {"Barre", k.barre}, {"Um", 1}});
        PreparaEtichetteBarre(c(), computer, {riga}, {k.simbologia, {400, 80}});
        stampaTesto(48);
        const QString radice = cartella.filePath(QStringLiteral("barre"));
        QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "300", "-f", "1", "-l", "1", "-png", pdf, radice});
        QProcess z;
        z.start(QStringLiteral("zbarimg"), {"-q", "--raw", "-Sean2.enable", "-Sean5.enable", "-Supca.enable",
                                            "-Supce.enable", radice + QStringLiteral("-1.png")});
        z.waitForFinished(30000);
        EXPECT_EQ(QString::fromUtf8(z.readAllStandardOutput()).trimmed(), QString::fromUtf8(k.barre))
            << nomi()[k.simbologia].toStdString();
    }
}
