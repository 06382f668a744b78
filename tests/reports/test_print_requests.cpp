#include "PrintFixture.h"

#include "reports/PrintDispatcher.h"
#include "reports/ReportKinds.h"
#include "reports/StatisticsTab.h"

#include "core/DateText.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/Launcher.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <map>

using namespace stampa_test;

namespace {

// Rows of a query, or -1 when SQLite refuses it.
int righe(bv::Connection& c, const QString& sql, QString* errore = nullptr)
{
    QSqlQuery q(c.db());
    if (!q.exec(sql)) {
        if (errore) *errore = q.lastError().text();
        return -1;
    }
    int n = 0;
    while (q.next()) ++n;
    return n;
}

const std::map<int, TipoStatistica> kGrafici = {
    {13, TipoStatistica::Conti},   {14, TipoStatistica::NoteCredito}, {15, TipoStatistica::Preventivi},
    {18, TipoStatistica::DDT},     {23, TipoStatistica::Carico},      {24, TipoStatistica::Scarico},
    {40, TipoStatistica::Scontrini}, {94, TipoStatistica::FattVendita},
};

class PrintRequest : public ::testing::Test, public ConDataModule {
protected:
    PrintRequest() : ConDataModule(QStringLiteral("PC1")) {}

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

    QVariantMap stampa(int codice)
    {
        CodiceStampa = codice;
        db().Button2Click();
        return richiesta();
    }

    void opzione(const char* colonna, const QVariant& valore)
    {
        c().exec(QStringLiteral("update opzioni set %1 = ?").arg(QString::fromLatin1(colonna)), {valore});
    }
};

// The fixture holds one of everything, so each kind finds one row; a join that loses or repeats
// rows shows up. The situations of every customer (62) and supplier (63) list both invoices of
// the side, the one with two instalments once for each; a party's situation (84, 85) finds two.
const std::map<int, int> kRighePiuDiUna = {{62, 3}, {63, 3}, {84, 2}, {85, 2}};

// Every kind's SQL, and each of its sub-reports, runs on SQLite and finds the fixture's rows:
// a join on the wrong column or a Jet-only construct shows up here.
TEST_F(PrintRequest, EveryKindSelectsTheFixtureRows)
{
    for (int codice = 1; codice <= 101; ++codice) {
        SCOPED_TRACE(codice);
        preparaModulo(codice);
        const QVariantMap r = stampa(codice);
        ASSERT_FALSE(r.isEmpty()) << "no request stored";
        QString errore;
        const auto altre = kRighePiuDiUna.find(codice);
        EXPECT_EQ(righe(c(), r.value("Query").toString(), &errore), altre == kRighePiuDiUna.end() ? 1 : altre->second)
            << qPrintable(errore) << "\n" << qPrintable(r.value("Query").toString());
        for (const char* sub : {"QuerySottoreport1", "QuerySottoreport2", "QuerySottoreport3"})
            if (!r.value(sub).isNull()) {
                EXPECT_GE(righe(c(), r.value(sub).toString(), &errore), 0) << sub << ": " << qPrintable(errore);
            }
    }
    EXPECT_EQ(launcher.calls().size(), 101u);
}

// Kinds whose report is a single document print that document's rows only.
TEST_F(PrintRequest, DocumentKindsSelectTheCurrentDocument)
{
    const qint64 altra = inserisci(c(), "fattura", {{"Carico", 0}, {"FattNota", 0}, {"Num", 2}});
    inserisci(c(), "fattdett", {{"NumFatt", altra}, {"Descrizione", "DADO"}});
    inserisci(c(), "FatturaScadenze", {{"Fattura_ID", altra}, {"Numero", 1}});
    db().Table3->requery();
    ASSERT_TRUE(db().Table3->locate("Id", altra));

    const QVariantMap r = stampa(8);
    EXPECT_EQ(righe(c(), r.value("Query").toString()), 1);
    EXPECT_TRUE(r.value("Query").toString().contains(QStringLiteral("WHERE fattura.ID = %1 order by").arg(altra)));
    EXPECT_EQ(righe(c(), r.value("QuerySottoreport1").toString()), 1);
    EXPECT_EQ(righe(c(), r.value("QuerySottoreport2").toString()), 1);
}

TEST_F(PrintRequest, ReplacesOnlyThisComputersRequest)
{
    inserisci(c(), "TempStampa", {{"NomeComputer", "PC2"}, {"NomeReport", "altro.rpt"}});
    stampa(1);
    const QVariantMap seconda = stampa(3);
    EXPECT_EQ(righeRichiesta(), 1);
    EXPECT_TRUE(seconda.value("NomeReport").toString().endsWith("/Fornitori.rpt"));
    EXPECT_EQ(richiesta("PC2").value("NomeReport").toString(), "altro.rpt");
}

// No document selected: this computer's old request goes, nothing new is stored or started.
TEST_F(PrintRequest, StopsWhenTheDocumentIsMissing)
{
    const struct {
        int codice;
        const char* query;
    } casi[] = {{4, "TableNotaCredito"}, {5, "Table16"}, {7, "Table15"}, {8, "Table3"}, {19, "Table13"},
                {54, "TableMovimentiScarico"}, {68, "TableContrattiTestata"}, {92, "TableResiTestata"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.codice);
        stampa(1);
        const size_t avvii = launcher.calls().size();
        bv::Dataset* ds = db().query(QString::fromLatin1(caso.query));
        ds->setFilter(QStringLiteral("Id < 0"));
        EXPECT_TRUE(stampa(caso.codice).isEmpty());
        EXPECT_EQ(launcher.calls().size(), avvii);
        ds->setFilter(QString());
    }
}

// On a firm card never filled, every document print says what is missing and where to fill it in,
// and nothing is stored or started; a list, headed by no issuer, prints all the same.
TEST_F(PrintRequest, UnaDittaMaiImpostataFermaLaStampaDeiDocumenti)
{
    c().exec(QStringLiteral("update ditta set RagSoc = null, Nome = null, Cognome = null, PIva = null, CodFisc = null"));
    ScriptedDialogs dialoghi;
    for (int codice : {4, 5, 6, 7, 8, 16, 19, 68, 83, 89, 92}) {
        SCOPED_TRACE(codice);
        dialoghi.expectMessage(QStringLiteral("mancano i dati della ditta: la ragione sociale (o nome e cognome), la"
                                              " partita IVA o il codice fiscale."));
        EXPECT_TRUE(stampa(codice).isEmpty());
        EXPECT_TRUE(dialoghi.messages().back().text.contains(QStringLiteral("scheda \"Ditta\" (Ctrl+D)")));
        EXPECT_TRUE(launcher.calls().empty());
    }
    EXPECT_FALSE(stampa(1).isEmpty());
    c().exec(QStringLiteral("update ditta set RagSoc = 'Ferramenta Prova Srl'"));
    EXPECT_TRUE(stampa(8).value("NomeReport").toString().contains(QStringLiteral("/Fatture")));
}

// A return not yet saved has no identifier: nothing to print.
TEST_F(PrintRequest, StopsForANewUnsavedReturn)
{
    db().TableResiTestata->append();
    EXPECT_TRUE(stampa(92).isEmpty());
    db().TableResiTestata->cancel();
}

TEST_F(PrintRequest, RowCarriesNamesFlagsAndThisComputer)
{
    const QString cartella = bv::programFolder() + QLatin1Char('/');
    const struct {
        int codice;
        const char* ritratto;  // nullptr: not written
        const char* landscape;
        bool testata, filtro;
    } casi[] = {
        {0, nullptr, "", true, false},
        {102, nullptr, "", true, false},
        {-3, nullptr, "", true, false},
        {1, "Clienti.rpt", "ClientiLan.rpt", true, true},
        {13, "GraficoConti.rpt", "GraficoContiLan.rpt", false, false},
        {24, "GraficoScarico.rpt", "GraficoScaricoLan.rpt", true, false},
        {25, nullptr, "PersonaleLan.rpt", true, true},
        {72, nullptr, "PersonaleCostiLan.rpt", true, false},
        {73, nullptr, "PersonaleCostiLan.rpt", true, true},
        {26, "Etichette.rpt", "Etichette.rpt", false, false},
        {38, "EtichetteClienti.rpt", "EtichetteClienti.rpt", false, true},
        {41, "EtichetteAzienda.rpt", "EtichetteAzienda.rpt", false, false},
        {48, "EtichetteBarCode.rpt", "EtichetteBarCode.rpt", false, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.codice);
        const QVariantMap r = stampa(caso.codice);
        EXPECT_EQ(r.value("NomeProgramma").toString(), "Brenvolt");
        EXPECT_EQ(r.value("NomeComputer").toString(), "PC1");
        if (caso.ritratto) EXPECT_EQ(r.value("NomeReport").toString(), cartella + caso.ritratto);
        else EXPECT_TRUE(r.value("NomeReport").isNull());
        EXPECT_EQ(r.value("NomeReportLandscape").toString(), *caso.landscape ? cartella + caso.landscape : QString());
        EXPECT_FALSE(r.value("NomeReportLandscape").isNull());
        EXPECT_EQ(r.value("PresenzaTestata").toBool(), caso.testata);
        EXPECT_EQ(r.value("Filtro").toBool(), caso.filtro);
        EXPECT_FALSE(r.value("Esportazione").toBool());
        EXPECT_TRUE(r.value("FileEsportazione").isNull());
    }
    // Outside 1 to 101 the request still reaches the runner.
    EXPECT_EQ(launcher.calls().size(), std::size(casi));
}

TEST_F(PrintRequest, OptionsChooseTheReportFile)
{
    const struct {
        std::initializer_list<std::pair<const char*, int>> opzioni;
        int codice;
        const char* ritratto;
        const char* landscape;
    } casi[] = {
        {{{"DocumentiRigaIvato", 1}}, 8, "Fatture.rpt", "FattureLan.rpt"},
        {{{"DocumentiRigaIvato", 0}}, 8, "FattureNoRigaIva.rpt", "FattureNoRigaIvaLan.rpt"},
        {{{"DocumentiRigaIvato", 0}}, 4, "NoteCreditoNoRigaIva.rpt", "NoteCreditoNoRigaIvaLan.rpt"},
        {{{"DocumentiRigaIvato", 1}}, 7, "Conti.rpt", "ContiLan.rpt"},
        {{{"PrezzoPreventivo", 1}, {"DocumentiRigaIvato", 1}}, 5, "Preventivi.rpt", "PreventiviLan.rpt"},
        {{{"PrezzoPreventivo", 1}, {"DocumentiRigaIvato", 0}}, 5, "PreventiviNoRigaIva.rpt", "PreventiviNoRigaIvaLan.rpt"},
        {{{"PrezzoPreventivo", 0}, {"DocumentiRigaIvato", 1}}, 5, "Preventivi2.rpt", "PreventiviLan2.rpt"},
        {{{"PrezzoOrdini", 0}}, 16, "OrdiniNoPrezzo.rpt", "OrdiniNoPrezzoLan.rpt"},
        {{{"PrezzoOrdini", 1}}, 16, "Ordini.rpt", "OrdiniLan.rpt"},
        {{{"EtichettePiccole", 1}}, 26, "EtichettePiccole.rpt", "EtichettePiccole.rpt"},
        {{{"EtichettePiccole", 1}}, 48, "EtichetteBarCodePiccole.rpt", "EtichetteBarCodePiccole.rpt"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.ritratto);
        for (const auto& [colonna, valore] : caso.opzioni) opzione(colonna, valore);
        const QVariantMap r = stampa(caso.codice);
        EXPECT_TRUE(r.value("NomeReport").toString().endsWith(QLatin1Char('/') + QLatin1String(caso.ritratto)));
        EXPECT_TRUE(r.value("NomeReportLandscape").toString().endsWith(QLatin1Char('/') + QLatin1String(caso.landscape)));
    }
}

TEST_F(PrintRequest, ParameterByKind)
{
    opzione("SaldoInizialePrimaNota", 150.5);
    ParametroStampa = QStringLiteral("Dalla Data :01/03/2024 ");
    CampiStampa.mese = 3;
    CampiStampa.anno = QStringLiteral("2024");
    CampiStampa.saldoIniziale = QStringLiteral("1.234,50");
    CampiStampa.banca = dati.banca;
    EXPECT_EQ(stampa(9).value("Parametro").toString(), "150.5");
    EXPECT_EQ(stampa(11).value("Parametro").toString(), "150.5");
    EXPECT_EQ(stampa(87).value("Parametro").toString(), "1.234,50");
    EXPECT_EQ(stampa(24).value("Parametro").toString(), "Dalla Data :01/03/2024 ");
    EXPECT_TRUE(stampa(1).value("Parametro").isNull());
    // Another form's scratch SQL in QueryStampa never reaches a list print.
    QueryStampa = QStringLiteral("select 1");
    EXPECT_NE(stampa(1).value("Query").toString(), "select 1");
}

// A print starts the runner and returns; an export waits for it and never asks for a printer.
TEST_F(PrintRequest, ExportWaitsForTheRunnerAndAsksNoPrinter)
{
    opzione("StampanteDefault", 0);
    opzione("TipoEsportazione", 1);
    EXPECT_TRUE(stampa(1).value("Setup").toBool());
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].kind, RecordingLauncher::Kind::Start);
    EXPECT_EQ(launcher.calls()[0].program, programmaReport());
    EXPECT_TRUE(launcher.calls()[0].args.isEmpty());

    bool rigaScrittaPrima = false;
    launcher.onStartAndWait([&](const RecordingLauncher::Call&) {
        rigaScrittaPrima = !richiesta().isEmpty();
        QFile f(FileEsportazioneStampa);  // as the runner does
        f.open(QIODevice::WriteOnly);
        f.write("%PDF");
        return 0;
    });
    EsportaStampa = true;
    FileEsportazioneStampa = QStringLiteral("/tmp/fattura 1.pdf");
    const QVariantMap r = stampa(8);
    QFile::remove(FileEsportazioneStampa);
    EXPECT_TRUE(rigaScrittaPrima);
    EXPECT_FALSE(r.value("Setup").toBool());
    EXPECT_TRUE(r.value("Esportazione").toBool());
    EXPECT_EQ(r.value("FileEsportazione").toString(), "/tmp/fattura 1.pdf");
    EXPECT_EQ(r.value("TipoEsportazione").toInt(), 1);
    ASSERT_EQ(launcher.calls().size(), 2u);
    EXPECT_EQ(launcher.calls()[1].kind, RecordingLauncher::Kind::StartAndWait);
    EXPECT_TRUE(launcher.calls()[1].program.endsWith("/Vorlen.exe"));
}

// A typed year or a key reaches the SQL only as a number: anything else stops the request and
// leaves the archive as it was.
TEST_F(PrintRequest, TypedValuesReachTheSqlOnlyAsNumbers)
{
    stampa(1);
    CampiStampa.mese = 3;
    CampiStampa.banca = dati.banca;
    CampiStampa.anno = QStringLiteral("2024 or 1=1");
    CodiceStampa = 86;
    EXPECT_THROW(db().Button2Click(), bv::ConvertError);
    CampiStampa.anno = QStringLiteral("2024");
    CampiStampa.banca = QStringLiteral("1) or (1=1");
    CodiceStampa = 87;
    EXPECT_THROW(db().Button2Click(), bv::ConvertError);
    CampiStampa.parte = QStringLiteral("0 or 1=1");
    CodiceStampa = 84;
    EXPECT_THROW(db().Button2Click(), bv::ConvertError);
    EXPECT_TRUE(richiesta().value("NomeReport").toString().endsWith("/Clienti.rpt"));
    EXPECT_EQ(launcher.calls().size(), 1u);
}

// The situation of customers: each given field adds one condition to both queries; the end
// day is included to its last second.
TEST_F(PrintRequest, CustomerSituationConditions)
{
    auto conta = [](const QString& s, const char* parola) { return s.count(QLatin1String(parola)); };
    const struct {
        bool cliente;
        const char* da;
        const char* a;
        int and_;
        int documenti;  // rows of the period (invoice and credit note of 05/03/2024)
    } casi[] = {
        {false, "01/03/2024", "__/__/____", 0, 2},
        {true, "01/03/2024", "05/03/2024", 2, 2},
        {true, "__/__/____", "04/03/2024", 1, 0},
        {false, "__/__/____", "__/__/____", 0, -1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.da) + " " + caso.a);
        CampiStampa = {};
        CampiStampa.parte = caso.cliente ? QVariant(dati.cliente) : QVariant();
        CampiStampa.maskDa = QString::fromLatin1(caso.da);
        CampiStampa.maskA = QString::fromLatin1(caso.a);
        const QVariantMap r = stampa(84);
        for (const char* q : {"Query", "QuerySottoreport1"}) {
            const QString sql = r.value(q).toString();
            const bool condizioni = caso.cliente || caso.and_ > 0 || QLatin1String(caso.da) != "__/__/____";
            EXPECT_EQ(conta(sql, " where "), condizioni ? 1 : 0) << q;
            EXPECT_EQ(conta(sql, " and "), caso.and_) << q;
        }
        if (caso.documenti >= 0) {
            EXPECT_EQ(righe(c(), r.value("Query").toString()), caso.documenti);
        }
    }
}

// Counter unloadings: today's outside the history tab; under it the tab's period, its last
// day included; kind 91 leaves out the history rows.
TEST_F(PrintRequest, UnloadingsOfTheDayOrOfTheHistoryPeriod)
{
    inserisci(c(), "Movimenti", {{"Scarico", 1}, {"Storico", 1}, {"Data", "2024-03-05 23:30:00"}});
    inserisci(c(), "Movimenti", {{"Scarico", 1}, {"Storico", 0}, {"Data", "2024-03-06 00:00:00"}});
    ContestoStampa oggi;
    oggi.oggi = QDate::currentDate();
    EXPECT_EQ(righe(c(), *costruisciReport(36, oggi).query), 1);

    ContestoStampa storico = oggi;
    storico.modalitaStorico = true;
    storico.storicoDa = QStringLiteral("01/03/2024");
    storico.storicoA = QStringLiteral("05/03/2024");
    EXPECT_EQ(righe(c(), *costruisciReport(36, storico).query), 1);
    EXPECT_EQ(righe(c(), *costruisciReport(91, storico).query), 0);
    storico.storicoA = QStringLiteral("06/03/2024");
    EXPECT_EQ(righe(c(), *costruisciReport(91, storico).query), 1);
}

// The article and material lists carry what each print shows beside its own figures: the article's
// supplier, department, shelf, model, brand, category and price, the material's initial stock,
// unit value, cost, package, batch and minimum. One row each from the fixture, read as the runner
// reads it: by column name, so a column missing, joined from the wrong table or named twice shows.
TEST_F(PrintRequest, ArticleAndMaterialListsCarryTheirColumns)
{
    c().exec("update prezziar set Fornitore = 'FORNITORE UNO', Reparto = 'Ferramenta', Scaffale = 'B3', Modello = 'M8', "
             "Marca = 'Fischer', Categoria = 'Viti e bulloni', Prezzo = 1.25");
    c().exec("update Materiali set Codice = 'AC1', GiacenzaIniziale = 7, ValoreUnitario = 2.5, Costo = 1.75, "
             "TipoColli = 'Rotolo', Lotto = 'L24'");
    c().exec("update tempProfitti set TipologiaOperazione = 'Vendite', TotaleFinale = 24.4");
    for (const char* t : {"tempStoriaArticoli", "tempStoriaMateriali"})
        c().exec(QStringLiteral("update %1 set TipologiaOperazione = 'Fattura', DocumentoNumero = '7', Sconto2 = 5")
                     .arg(QLatin1String(t)));
    c().exec("update tempStoriaMateriali set MaterialeUM = '4'");

    using Colonne = std::vector<std::pair<const char*, const char*>>;
    const Colonne articolo = {{"Codice", "V4"}, {"Descrizione", "VITE 4MM"}, {"Fornitore", "FORNITORE UNO"},
                              {"Reparto", "Ferramenta"}};
    const Colonne materiale = {{"Codice", "AC1"}, {"Descrizione", "Acciaio"}, {"GiacenzaIniziale", "7"},
                               {"ValoreUnitario", "2.5"}, {"Costo", "1.75"}, {"Giacenza", "1"},
                               {"TipoColli", "Rotolo"}, {"Lotto", "L24"}, {"QuantitaMinima", "5"}};
    const Colonne materialeAccanto = {{"CodiceMateriali", "AC1"}, {"Materiale", "Acciaio"},
                                      {"MaterialeGiacenzaIniziale", "7"}, {"MaterialeValoreUnitario", "2.5"},
                                      {"MaterialeCosto", "1.75"}, {"MaterialeGiacenza", "1"},
                                      {"MaterialeTipoColli", "Rotolo"}, {"MaterialeLotto", "L24"}};
    const Colonne storia = {{"TipologiaOperazione", "Fattura"}, {"DocumentoNumero", "7"}, {"Sconto2", "5"}};
    struct Caso {
        int codice;
        std::vector<Colonne> attese;
    };
    const Caso casi[] = {
        {65, {articolo, {{"Scaffale", "B3"}, {"Modello", "M8"}, {"Marca", "Fischer"}, {"Categoria", "Viti e bulloni"},
                         {"TipologiaOperazione", "Vendite"}, {"TotaleQuantita", "2"}, {"TotaleFinale", "24.4"}}}},
        {66, {articolo, storia, {{"Barre", "8001"}, {"Um", "2"}}}},
        {88, {{{"Codice", "V4"}, {"Descrizione", "VITE 4MM"}, {"Giacenza", "10"}, {"Prezzo", "1.25"},
               {"Fornitore", "FORNITORE UNO"}, {"Reparto", "Ferramenta"}, {"Categoria", "Viti e bulloni"},
               {"Marca", "Fischer"}}}},
        {95, {materiale}},
        {96, {materiale}},
        // The category by the article's link, so an article without one still prints.
        {97, {materialeAccanto, {{"MaterialeQuantitaMinima", "5"}, {"QuantitaMateriale_Per_Articolo", "2"},
                                 {"Codice", "V4"}, {"Articolo", "VITE 4MM"}, {"Giacenza", "10"},
                                 {"Categoria", "Viteria"}}}},
        {98, {articolo, storia, materialeAccanto, {{"MaterialeUM", "4"}}}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.codice);
        QSqlQuery q(c().db());
        ASSERT_TRUE(q.exec(stampa(caso.codice).value("Query").toString())) << qPrintable(q.lastError().text());
        ASSERT_TRUE(q.next());
        const QSqlRecord r = q.record();
        QStringList nomi;
        for (int i = 0; i < r.count(); ++i) nomi << r.fieldName(i).toLower();
        EXPECT_EQ(nomi.size(), QSet<QString>(nomi.begin(), nomi.end()).size()) << qPrintable(nomi.join(' '));
        for (const Colonne& gruppo : caso.attese)
            for (const auto& [colonna, valore] : gruppo) {
                const int i = r.indexOf(QLatin1String(colonna));
                ASSERT_GE(i, 0) << colonna;
                EXPECT_EQ(q.value(i).toString(), QString::fromUtf8(valore)) << colonna;
            }
        EXPECT_FALSE(q.next());
    }
}

// Work tables hold every workstation's rows: a report reads this computer's only.
TEST_F(PrintRequest, WorkTablesOfAnotherComputerStayOut)
{
    riempi(c(), QStringLiteral("PC2"));
    CampiStampa.maskDa = QStringLiteral("01/01/2024");
    CampiStampa.maskA = QStringLiteral("31/12/2024");
    for (int codice : {26, 29, 48, 52, 56, 57, 59, 65, 66, 79, 81, 82, 88, 98, 101}) {
        SCOPED_TRACE(codice);
        EXPECT_EQ(righe(c(), stampa(codice).value("Query").toString()), 1);
    }
}

}  // namespace
