#include "BrenvoltPaths.h"
#include "documents/Eliminazione.h"
#include "einvoice/FatturaPARicevuta.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "einvoice/XmlFatturaPA.h"
#include "support/ModuloDatiFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// What the supplier billed is what the archive holds: taxable amount, VAT, total and instalments
// of each fixture, written for one thing a supplier's file may carry beyond plain lines.

namespace {

const QString kFatture = QStringLiteral(BRENVOLT_SOURCE_DIR "/tests/einvoice/fatture/");

QByteArray leggi(const QString& nome)
{
    QFile f(kFatture + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

// The archive of a firm that already buys from "Forniture Città" (terms: two instalments at 30
// and 60 days) and stocks a cable by its EAN.
class Importi : public ::testing::Test {
protected:
    void SetUp() override
    {
        c().execScript(
            "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567890', CodiceSdi = 'ABC1234';"
            "update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1, InserisciDdt_Da_FattureElettroniche = 1,"
            " AliquotaIva = 22, Iva_Id = 1, Carico_ModPagamento_Id = 2;"
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, PA_ModalitaPagamento_Codice)"
            " values (1, 'Bonifico 30/60', 2, 30, 60, 'MP05'), (2, 'Contanti', 0, 0, 0, 'MP01');"
            "insert into Fornitor (Id, Fornitore, Iva, ImportaArticoliFatture, Pagamento_ID)"
            " values (9, 'Forniture Città S.r.l.', '09876543210', 1, 1);"
            "insert into prezziar (Id, Codice, Barre, Descrizione, AliquotaIva, Iva_Id, Giacenza)"
            " values (70, 'CAVO-3', '8009999000017', 'Cavo 3x1,5', 22, 1, 5);");
    }
    bv::Connection& c() { return db.conn(); }
    QVariant valore(const QString& sql, const QVariantList& p = {}) { return c().scalar(sql, p); }
    int conta(const char* tabella) { return valore(u"select count(*) from %1"_s.arg(QLatin1String(tabella))).toInt(); }
    EsitoImportazioneFatturaPA importa(const QByteArray& xml) { return ImportaFatturaPA(c(), CaricaXml(xml), u"PROVA"_s); }

    TempArchive db{TempArchive::Content::FullSchema};
    ScriptedDialogs dialogs;
};

struct CasoFile {
    const char* file;
    const char* opzioni;     // run on the archive before the import
    bool nuovoFornitore;     // the supplier is not in the archive: the article question comes
    double imponibile, imposta, ritenuta, daPagare;  // daPagare: the total less the withholding
    const char* rate;        // "due date amount" per instalment, in order
    const char* verifica;    // a query that must give 1
    const char* avviso = "";  // what the import has to say about it
};

const CasoFile kCasi[] = {
    {"professionista_cassa.xml", "", true, 1040.00, 228.80, 208.00, 1060.80, "2026-05-02 1060.80",
     "select count(*) = 2 and sum(Descrizione = 'Contributo cassa previdenziale TC04 4 %' and TipoRiga = 'A'"
     " and NumeroRiga = 2 and Um = 1 and ValoreUnitario = 40 and AliquotaIva = 22) = 1 from Movimenti"},
    {"bollo.xml", "", false, 500.00, 0, 0, 502.00, "2026-04-30 502.00",
     "select ImportoMarcaBollo = 2 and MarcaBolloVirtuale = 1 from fattura"},
    {"sconto_documento.xml", "", false, 1173.60, 258.19, 0, 1288.61, "2026-05-04 1288.61",
     "select VariazioneTotale = -143.18 from fattura"},
    {"arrotondamento.xml", "", false, 100.00, 22.00, 0, 121.98, "2026-04-05 121.98",
     "select VariazioneTotale = -0.02 and (select count(*) from Movimenti where Descrizione = 'Arrotondamento'"
     " and ValoreUnitario = 0.03 and AliquotaIva = 22) = 1 from fattura"},
    {"tre_pagamenti.xml", "", false, 300.00, 66.00, 0, 366.00, "2026-05-06 122.00|2026-06-05 122.00|2026-07-05 122.00",
     "select count(*) = 3 from TempXml_Pagamenti"},
    // The terms fill the due date the file leaves out; the amount is the file's, whole.
    {"un_pagamento.xml", "", false, 86.15, 18.95, 0, 105.10, "2026-05-07 105.10",
     "select ModPagamento_Id = 1 from fattura"},
    // With the shipped options (nothing refreshed from the file) the goods still come in.
    {"ean.xml", "update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 0", false, 20.00, 4.40, 0, 24.40,
     "2026-05-08 24.40",
     "select m.Codice = 'CAVO-3' and m.Barre = '8009999000017' and m.Articolo_ID = 70 and p.Giacenza = 9"
     " from Movimenti m join prezziar p on p.Id = m.Articolo_ID"},
    {"data_fuso_orario.xml", "", false, 10.00, 2.20, 0, 12.20, "2015-01-31 12.20",
     "select f.Data = '2014-12-18 00:00:00' and d.Data = '2014-12-17 00:00:00' from fattura f, DdtFornitori d"},
    {"ddt_righe.xml", "", false, 40.00, 8.80, 0, 48.80, "2026-05-10 48.80",
     "select group_concat(r, ',') = '1D T-31,2D T-31,3D T-31,4D T-32'"
     " and (select count(*) from FatturaCaricoDDTRighe) = 2 and (select count(*) from DDTRigheFornitori) = 4"
     " from (select m.NumeroRiga || m.TipoRiga || ' ' || d.Numero as r from Movimenti m"
     " join DdtFornitori d on d.Id = m.DDTFornitori_ID order by m.NumeroRiga)"},
    {"partita_iva_spazi.xml", "", false, 10.00, 2.20, 0, 12.20, "2026-05-11 12.20",
     "select count(*) = 1 and min(Iva) = '09876543210' and min(Id) = (select Fornitore_ID from fattura) from Fornitor"},
    // Lines and summary already discounted, the document's discount beside them and no total:
    // owed is the summary, the discount is said.
    {"sconto_righe_scontate.xml", "", false, 1173.60, 258.19, 0, 1431.79, "2026-05-04 1431.79",
     "select ifnull(VariazioneTotale, 0) = 0 from fattura",
     "Fattura n. S-9 del 04/04/2026: lo sconto sul documento (143,18) non è compreso nel totale del file, che è l'importo"
     " registrato."},
    {"sconto_non_applicato.xml", "", false, 23.28, 5.12, 0, 28.40, "2026-05-04 28.40",
     "select ifnull(VariazioneTotale, 0) = 0 from fattura",
     "Fattura n. S-10 del 04/04/2026: lo sconto sul documento (1,23) non è compreso nel totale del file, che è l'importo"
     " registrato."},
    // The declared stamp billed as a line: counted once, with the line.
    {"bollo_in_riga.xml", "", false, 9.00, 0, 0, 9.00, "2026-04-30 9.00",
     "select ifnull(ImportoMarcaBollo, 0) = 0 and (select count(*) from Movimenti) = 2 from fattura"},
    // Nothing is owed on a negative total: no negative instalment. Its line names no article and
    // makes none (nothing is sold below nothing), which is said.
    {"totale_negativo.xml", "", false, -50.00, -11.00, 0, -61.00, "2026-05-04 0.00",
     "select count(*) = 1 and min(TipoRiga) = 'A' and min(ifnull(Articolo_ID, 0)) = 0"
     " and (select count(*) from prezziar) = 1 from Movimenti",
     "Fattura n. S-11 del 04/04/2026: la riga 1 \"Storno premio di fine anno\" (-50,00) ha un prezzo negativo e nessun"
     " articolo in archivio: registrata come riga del documento, nessun articolo creato."},
    // What the payments ask is owed. An agent's total and payment after two withholdings.
    {"ritenuta_totale_netto.xml", "", true, 10.00, 2.20, 2.00, 10.20, "2026-05-31 10.20",
     "select ifnull(VariazioneTotale, 0) = 0 and (select count(*) from Fornitor where Cognome = 'Rossi') = 1 from fattura"},
    // A lawyer's fee with its fund; total and payment net of the withholding.
    {"ritenuta_cassa_netto.xml", "", true, 119.60, 26.31, 23.00, 122.91, "2026-05-15 122.91",
     "select ifnull(VariazioneTotale, 0) = 0 and (select count(*) from Movimenti) = 2 from fattura"},
    // The stamp declared, no total: the payment bills it.
    {"bollo_senza_totale.xml", "", true, 100.00, 0, 0, 102.00, "2026-04-20 102.00",
     "select ImportoMarcaBollo = 2 and MarcaBolloVirtuale = 1 and ifnull(VariazioneTotale, 0) = 0 from fattura"},
    // Withholding and stamp on an exempt service; the total with the stamp, before the withholding.
    {"ritenuta_bollo.xml", "", true, 200.00, 0, 40.00, 162.00, "2026-05-28 162.00",
     "select ImportoMarcaBollo = 2 and ifnull(VariazioneTotale, 0) = 0 from fattura"},
    // Three instalments net of the withholding.
    {"rate_ritenuta.xml", "", true, 1000.00, 220.00, 200.00, 1020.00, "2026-05-10 340.00|2026-06-10 340.00|2026-07-10 340.00",
     "select ifnull(VariazioneTotale, 0) = 0 from fattura"},
    // A deposit paid before: the instalments ask less than the total, and that is said.
    {"pagamento_discorde.xml", "", false, 200.00, 44.00, 0, 222.00, "2026-05-31 100.00|2026-06-30 122.00",
     "select VariazioneTotale = -22 from fattura",
     "Fattura n. D-45 del 22/04/2026: i pagamenti del file chiedono 222,00, il totale del documento nel file è 244,00;"
     " registrate le rate del file."},
};

class ImportiDelFile : public Importi, public ::testing::WithParamInterface<CasoFile> {};

TEST_P(ImportiDelFile, ImponibileIvaTotaleERateComeNelFile)
{
    const CasoFile& caso = GetParam();
    c().execScript(QString::fromLatin1(caso.opzioni));
    if (caso.nuovoFornitore) dialogs.expectMessage(u"non è codificato in archivio"_s, bv::mbNo);
    const EsitoImportazioneFatturaPA esito = importa(leggi(QString::fromLatin1(caso.file)));
    ASSERT_EQ(esito.documenti.size(), 1u) << esito.saltati.join(u'\n').toStdString();
    EXPECT_EQ(esito.avvisi.join(u'\n').toStdString(), caso.avviso);
    EXPECT_TRUE(dialogs.done());

    const QSqlRecord t = c().firstRow(u"select TotImponibile, TotImposta, ifnull(RitenutaAcconto, 0), TotFattura from fattura"
                                      " where ID = ?"_s,
                                      {esito.documenti[0]});
    EXPECT_DOUBLE_EQ(t.value(0).toDouble(), caso.imponibile);
    EXPECT_DOUBLE_EQ(t.value(1).toDouble(), caso.imposta);
    EXPECT_DOUBLE_EQ(t.value(2).toDouble(), caso.ritenuta);
    EXPECT_DOUBLE_EQ(t.value(3).toDouble(), caso.daPagare);

    QSqlQuery s = c().select(u"select substr(DataScadenza, 1, 10), Importo from FatturaScadenze where Fattura_ID = ?"
                             " order by Numero"_s,
                             {esito.documenti[0]});
    QStringList rate;
    while (s.next()) rate << s.value(0).toString() + u' ' + QString::number(s.value(1).toDouble(), 'f', 2);
    EXPECT_EQ(rate.join(u'|').toStdString(), caso.rate);
    EXPECT_EQ(valore(QString::fromLatin1(caso.verifica)).toInt(), 1) << caso.verifica;
}

std::string nomeCaso(const ::testing::TestParamInfo<CasoFile>& info)
{
    std::string nome = info.param.file;
    return nome.substr(0, nome.find('.'));
}
INSTANTIATE_TEST_SUITE_P(Fixture, ImportiDelFile, ::testing::ValuesIn(kCasi), nomeCaso);

// A line whose barcode two articles carry, and whose code tells neither, bills neither and makes
// no third: it is stored as the file's line without an article, no stock moves, and the import names
// the articles. The figures stay the file's.
TEST_F(Importi, ALineWhoseBarcodeTwoArticlesShareBillsNeither)
{
    c().exec("insert into prezziar (Id, Codice, Barre, Descrizione, AliquotaIva, Iva_Id, Giacenza)"
             " values (71, 'CAVO-3N', '8009999000017', 'Cavo 3x1,5 nero', 22, 1, 5)");
    const EsitoImportazioneFatturaPA esito = importa(leggi(u"ean.xml"_s));
    ASSERT_EQ(esito.documenti.size(), 1u) << esito.saltati.join(u'\n').toStdString();
    ASSERT_EQ(esito.avvisi.size(), 1);
    EXPECT_TRUE(esito.avvisi[0].contains(
        u"\"Cavo 3x1,5\" ha il codice a barre 8009999000017 di più articoli (CAVO-3 «Cavo 3x1,5», CAVO-3N «Cavo 3x1,5 nero»):"
        " registrata come riga del documento senza articolo, nessuna giacenza mossa."_s))
        << esito.avvisi[0].toStdString();
    const QSqlRecord r = c().firstRow(u"select count(*), min(TipoRiga), max(ifnull(Articolo_ID, 0)), min(Um), min(ValoreUnitario)"
                                      " from Movimenti"_s);
    EXPECT_EQ(r.value(0).toInt(), 1);
    EXPECT_EQ(r.value(1).toString(), u"A"_s);
    EXPECT_EQ(r.value(2).toInt(), 0);
    EXPECT_DOUBLE_EQ(r.value(3).toDouble(), 4);
    EXPECT_DOUBLE_EQ(r.value(4).toDouble(), 5);
    EXPECT_EQ(valore(u"select group_concat(Giacenza) from prezziar order by Id"_s).toString(), u"5.0,5.0"_s);
    EXPECT_EQ(conta("prezziar"), 2);
    EXPECT_DOUBLE_EQ(valore(u"select TotImponibile from fattura"_s).toDouble(), 20);
}

// A rate with decimals is used as stored by the purchase totals (15.55 % of 25.00 is 3.89, not 4.00).
const CasoFile kAliquotaDecimali[] = {
    {"aliquota_decimali.xml", "", false, 25.00, 3.89, 0, 28.89, "2026-05-09 28.89",
     "select AliquotaIva = 15.55 from Movimenti"},
};
INSTANTIATE_TEST_SUITE_P(AliquotaConDecimali, ImportiDelFile, ::testing::ValuesIn(kAliquotaDecimali), nomeCaso);

// A supplier's lines, each an article not in the archive, marked up by 50 %: the new article is
// bought at its line's rate or nature, and sold at the shop's rate, a taxed line's own or, for an
// exempt or non-taxable line (a flat-rate supplier, reverse charge), the standard rate, or none
// for its sale to ask. The purchase document states the file's rates and natures.
class ArticoliDalFile : public Importi, public ::testing::WithParamInterface<bool> {};

TEST_P(ArticoliDalFile, SiVendonoAllAliquotaDelNegozioESiCompranoAllaRigaDelFile)
{
    const bool standard = GetParam();
    c().exec(u"update opzioni set PercentualeRicarico_Articoli_Xml = 50, AliquotaIva = ?, Iva_Id = ?"_s,
             {standard ? QVariant(22) : QVariant(), standard ? QVariant(1) : QVariant()});
    const auto linea = [](int n, const char* codice, const char* descrizione, const char* quantita, const char* prezzo,
                          const char* totale, const char* aliquota, const char* natura) {
        return QString::asprintf(
                   "<DettaglioLinee><NumeroLinea>%d</NumeroLinea><CodiceArticolo><CodiceTipo>INTERNO</CodiceTipo>"
                   "<CodiceValore>%s</CodiceValore></CodiceArticolo><Descrizione>%s</Descrizione><Quantita>%s</Quantita>"
                   "<PrezzoUnitario>%s</PrezzoUnitario><PrezzoTotale>%s</PrezzoTotale><AliquotaIVA>%s</AliquotaIVA>%s"
                   "</DettaglioLinee>",
                   n, codice, descrizione, quantita, prezzo, totale, aliquota,
                   *natura ? qPrintable(u"<Natura>%1</Natura>"_s.arg(QLatin1String(natura))) : "")
            .toUtf8();
    };
    const auto riepilogo = [](const char* aliquota, const char* natura, const char* imponibile, const char* imposta) {
        return QString::asprintf("<DatiRiepilogo><AliquotaIVA>%s</AliquotaIVA>%s<ImponibileImporto>%s</ImponibileImporto>"
                                 "<Imposta>%s</Imposta>%s</DatiRiepilogo>",
                                 aliquota, *natura ? qPrintable(u"<Natura>%1</Natura>"_s.arg(QLatin1String(natura))) : "",
                                 imponibile, imposta,
                                 *natura ? "<RiferimentoNormativo>Operazione non soggetta</RiferimentoNormativo>"
                                         : "<EsigibilitaIVA>I</EsigibilitaIVA>")
            .toUtf8();
    };
    const QByteArray righe =
        "<DatiBeniServizi>" + linea(1, "LAMP-22", "Lampada", "1.00", "10.00", "10.00", "22.00", "") +
        linea(2, "LIB-4", "Libro", "1.00", "20.00", "20.00", "4.00", "") +
        linea(3, "CESTO", "Cesto in vimini", "2.00", "25.00", "50.00", "0.00", "N2.2") +
        linea(4, "Z1", "Smartphone Z1", "2.00", "150.00", "300.00", "0.00", "N6.5") +
        linea(5, "VISITA", "Visita", "1.00", "5.00", "5.00", "0.00", "N4") + riepilogo("22.00", "", "10.00", "2.20") +
        riepilogo("4.00", "", "20.00", "0.80") + riepilogo("0.00", "N2.2", "50.00", "0.00") +
        riepilogo("0.00", "N6.5", "300.00", "0.00") + riepilogo("0.00", "N4", "5.00", "0.00") + "</DatiBeniServizi>";
    QByteArray xml = leggi(u"ean.xml"_s);
    const qsizetype da = xml.indexOf("<DatiBeniServizi>"), a = xml.indexOf("</DatiBeniServizi>") + 18;
    ASSERT_GT(da, 0);
    xml.replace(da, a - da, righe);
    xml.replace("<ImportoTotaleDocumento>24.40</ImportoTotaleDocumento>", "<ImportoTotaleDocumento>388.00</ImportoTotaleDocumento>");
    xml.replace("<ImportoPagamento>24.40</ImportoPagamento>", "<ImportoPagamento>388.00</ImportoPagamento>");
    const EsitoImportazioneFatturaPA esito = importa(xml);
    ASSERT_EQ(esito.documenti.size(), 1u) << esito.saltati.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.done());

    struct Atteso {
        const char* codice;
        double aliquota;      // the line's, which the document row and the article's purchase side keep
        const char* natura;   // the line's, by the rate record
        bool venduta;         // sold at its line's rate; else at the standard one, or none
        double prezzo, completo;
    } attesi[] = {
        {"LAMP-22", 22, "", true, 15.00, 18.30},      {"LIB-4", 4, "", true, 30.00, 31.20},
        {"CESTO", 0, "N2.2", false, 37.50, 45.75},    {"Z1", 0, "N6.5", false, 225.00, 274.50},
        {"VISITA", 0, "N4", false, 7.50, 9.15},
    };
    for (const Atteso& x : attesi) {
        SCOPED_TRACE(x.codice);
        const QSqlRecord art = c().firstRow(
            u"select a.AliquotaIva, a.Iva_Id, a.Prezzo, a.PrezzoCompleto, a.Fornitore_AliquotaIva, ifnull(f.Pa_Natura_Codice, ''),"
            " f.Iva, v.Iva, ifnull(v.Pa_Natura_Codice, '') from prezziar a left join Iva f on f.ID = a.Fornitore_Iva_id"
            " left join Iva v on v.ID = a.Iva_Id where a.Codice = ?"_s,
            {QString::fromLatin1(x.codice)});
        ASSERT_FALSE(art.isEmpty());
        EXPECT_DOUBLE_EQ(art.value(4).toDouble(), x.aliquota);
        EXPECT_EQ(art.value(5).toString(), QString::fromLatin1(x.natura));
        EXPECT_DOUBLE_EQ(art.value(6).toDouble(), x.aliquota);
        EXPECT_DOUBLE_EQ(art.value(2).toDouble(), x.prezzo);
        if (x.venduta || standard) {
            const double aliquota = x.venduta ? x.aliquota : 22;
            EXPECT_DOUBLE_EQ(art.value(0).toDouble(), aliquota);
            if (!x.venduta) EXPECT_EQ(art.value(1).toInt(), 1);
            EXPECT_DOUBLE_EQ(art.value(7).toDouble(), aliquota);  // its record is of that rate
            EXPECT_EQ(art.value(8).toString(), QString());        // and states no nature
            EXPECT_DOUBLE_EQ(art.value(3).toDouble(), x.completo);
        } else {
            // No rate of its own: its sale takes the one chosen then.
            EXPECT_TRUE(art.isNull(0));
            EXPECT_TRUE(art.isNull(1));
            EXPECT_TRUE(art.isNull(3));
        }
        const QSqlRecord riga = c().firstRow(
            u"select m.AliquotaIva, ifnull(i.Pa_Natura_Codice, '') from Movimenti m left join Iva i on i.ID = m.Iva_ID"
            " where m.Codice = ?"_s,
            {QString::fromLatin1(x.codice)});
        ASSERT_FALSE(riga.isEmpty());
        EXPECT_DOUBLE_EQ(riga.value(0).toDouble(), x.aliquota);
        EXPECT_EQ(riga.value(1).toString(), QString::fromLatin1(x.natura));
    }
    const QSqlRecord t = c().firstRow(u"select TotImponibile, TotImposta from fattura where ID = ?"_s, {esito.documenti[0]});
    EXPECT_DOUBLE_EQ(t.value(0).toDouble(), 385.00);
    EXPECT_DOUBLE_EQ(t.value(1).toDouble(), 3.00);
}

INSTANTIATE_TEST_SUITE_P(AliquotaStandard, ArticoliDalFile, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "impostata" : "vuota"; });


// A piece the supplier takes back: an article's line at a negative unit price (the schema's
// quantity has no sign). The cable is in stock 5, bought at 5,00 and sold at 7,50 (mark-up 50 %).
// On an invoice the piece leaves stock, on a credit note it comes back; it is stored as a negative
// quantity at the positive price, so that deleting the document puts the stock back where it was.
// A negative price is never an article's, and a negative line naming no article makes none.
struct CasoReso {
    const char* nome;
    const char* tipo;        // TD01 or TD04
    const char* opzioni;     // run on the archive before the import
    std::vector<const char*> linee;  // "quantity price code description"; a code of digits is an EAN
    double imponibile, imposta;
    double giacenza;         // of the cable after the import
    const char* righe;       // the document's rows: kind, quantity x unit price = taxable
    const char* avviso = "";
    const char* nuovo = "";  // an article the file makes: "code stock supplier's price"
    bool ddt = false;        // four pieces came with transport document D-77, entered by hand: stock 9
};

const CasoReso kResi[] = {
    {"reso_da_solo", "TD01", "", {"1.00 -5.00 8009999000017 Reso Cavo"}, -5.00, -1.10, 4, "N -1 x 5.00 = -5.00"},
    {"reso_senza_aggiornamenti", "TD01",
     "update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 0, AggiornaPrezzi_FatturaAcquisto = 0",
     {"1.00 -5.00 8009999000017 Reso Cavo"}, -5.00, -1.10, 4, "N -1 x 5.00 = -5.00"},
    {"quattro_e_un_reso", "TD01", "", {"4.00 5.00 8009999000017 Cavo 3x1,5", "1.00 -5.00 8009999000017 Reso Cavo"},
     15.00, 3.30, 8, "N 4 x 5.00 = 20.00|N -1 x 5.00 = -5.00"},
    {"cauzione_senza_articolo", "TD01", "", {"1.00 -5.00 CAUZ-1 Cauzione resa"}, -5.00, -1.10, 5,
     "A 1 x -5.00 = -5.00",
     "Fattura n. E-9 del 08/04/2026: la riga 1 \"Cauzione resa\" (-5,00) ha un prezzo negativo e nessun articolo in"
     " archivio: registrata come riga del documento, nessun articolo creato."},
    // The returned piece comes first: it meets the article the next line makes.
    {"reso_prima_del_nuovo_articolo", "TD01", "", {"1.00 -5.00 NUOVO-7 Reso lampada", "3.00 5.00 NUOVO-7 Lampada"},
     10.00, 2.20, 5, "N -1 x 5.00 = -5.00|N 3 x 5.00 = 15.00", "", "NUOVO-7 2 5"},
    // Two pieces sent back are credited, one of them charged again: one leaves.
    {"nota_due_resi_uno_riaddebitato", "TD04", "",
     {"2.00 5.00 8009999000017 Cavo 3x1,5 reso", "1.00 -5.00 8009999000017 Cavo 3x1,5 riaddebitato"}, 5.00, 1.10, 4,
     "N 2 x 5.00 = 10.00|N -1 x 5.00 = -5.00"},
    // The pieces came with a transport document: the one going back did not, and leaves; the
    // document then holds three.
    {"reso_su_ddt_caricato", "TD01", "", {"4.00 5.00 8009999000017 Cavo 3x1,5", "1.00 -5.00 8009999000017 Reso Cavo"},
     15.00, 3.30, 8, "D 4 x 5.00 = 20.00|D -1 x 5.00 = -5.00", "", "", true},
    // A credit note stated below zero bills the piece: it comes in, as its amounts say.
    {"nota_negativa", "TD04", "", {"1.00 -5.00 8009999000017 Cavo 3x1,5"}, -5.00, -1.10, 6, "N -1 x 5.00 = -5.00"},
};

class ResiDelFile : public Importi, public ::testing::WithParamInterface<CasoReso> {};

TEST_P(ResiDelFile, IlPezzoResoMuoveLaGiacenzaAlContrarioENonPrezzaLArticolo)
{
    const CasoReso& caso = GetParam();
    c().execScript("update opzioni set AggiornaPrezzi_FatturaAcquisto = 1;"
                   "update prezziar set Fornitore_ValoreUnitario = 5, Fornitore_AliquotaIva = 22, Fornitore_Iva_id = 1,"
                   " PrezzoFornitore = 6.10, PercentualeRicarico = 50, Prezzo = 7.50, PrezzoCompleto = 9.15 where Id = 70;");
    c().execScript(QString::fromLatin1(caso.opzioni));
    if (caso.ddt)
        c().execScript("insert into DdtFornitori (Id, Fornitore_ID, Numero, Data, Progressivo)"
                       " values (3, 9, 'D-77', '2026-04-07 00:00:00', 1);"
                       "insert into DDTRigheFornitori (DDTFornitori_ID, Articolo_ID, Um, TipoRiga) values (3, 70, 4, 'N');"
                       "update prezziar set Giacenza = 9 where Id = 70;");
    QByteArray linee;
    int n = 0;
    for (const char* l : caso.linee) {
        const QStringList p = QString::fromUtf8(l).split(u' ');
        const double q = p[0].toDouble(), prezzo = p[1].toDouble();
        const bool ean = p[2].front().isDigit();
        linee += u"<DettaglioLinee><NumeroLinea>%1</NumeroLinea><CodiceArticolo><CodiceTipo>%2</CodiceTipo>"
                 "<CodiceValore>%3</CodiceValore></CodiceArticolo><Descrizione>%4</Descrizione><Quantita>%5</Quantita>"
                 "<PrezzoUnitario>%6</PrezzoUnitario><PrezzoTotale>%7</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA>"
                 "</DettaglioLinee>"_s.arg(++n)
                     .arg(ean ? u"EAN13"_s : u"INTERNO"_s, p[2], p.mid(3).join(u' '), p[0], p[1])
                     .arg(q * prezzo, 0, 'f', 2)
                     .toUtf8();
    }
    const QByteArray totale = QByteArray::number(caso.imponibile + caso.imposta, 'f', 2);
    QByteArray xml = leggi(u"ean.xml"_s);
    const qsizetype da = xml.indexOf("<DettaglioLinee>"), a = xml.indexOf("<DatiRiepilogo>");
    xml.replace(da, a - da, linee);
    xml.replace("<ImponibileImporto>20.00</ImponibileImporto><Imposta>4.40</Imposta>",
                "<ImponibileImporto>" + QByteArray::number(caso.imponibile, 'f', 2) + "</ImponibileImporto><Imposta>" +
                    QByteArray::number(caso.imposta, 'f', 2) + "</Imposta>");
    xml.replace("<ImportoTotaleDocumento>24.40", "<ImportoTotaleDocumento>" + totale);
    // A document below zero asks nothing.
    xml.replace("<ImportoPagamento>24.40", "<ImportoPagamento>" + (totale.startsWith('-') ? QByteArray("0.00") : totale));
    xml.replace("<TipoDocumento>TD01", QByteArray("<TipoDocumento>") + caso.tipo);
    if (caso.ddt)
        xml.replace("</DatiGeneraliDocumento>",
                    "</DatiGeneraliDocumento><DatiDDT><NumeroDDT>D-77</NumeroDDT><DataDDT>2026-04-07</DataDDT></DatiDDT>");

    const EsitoImportazioneFatturaPA esito = importa(xml);
    ASSERT_EQ(esito.documenti.size(), 1u) << esito.saltati.join(u'\n').toStdString();
    EXPECT_EQ(esito.avvisi.join(u'\n').toStdString(), caso.avviso);
    const bool nota = QByteArray(caso.tipo) == "TD04";
    const TipoDocumento& tipo = nota ? notaCreditoFornitore() : fatturaAcquisto();

    const QSqlRecord t = c().firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = ?"_s,
                                      {esito.documenti[0]});
    EXPECT_DOUBLE_EQ(t.value(0).toDouble(), caso.imponibile);
    EXPECT_DOUBLE_EQ(t.value(1).toDouble(), caso.imposta);
    EXPECT_DOUBLE_EQ(t.value(2).toDouble(), caso.imponibile + caso.imposta);
    EXPECT_EQ(valore(u"select group_concat(r, '|') from (select printf('%s %g x %.2f = %.2f', TipoRiga, Um, ValoreUnitario,"
                     " TotaleImponibile) as r from %1 where %2 = ? order by NumeroRiga)"_s.arg(
                         QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata)),
                     {esito.documenti[0]})
                  .toString()
                  .toStdString(),
              caso.righe);

    EXPECT_DOUBLE_EQ(valore(u"select Giacenza from prezziar where Id = 70"_s).toDouble(), caso.giacenza);
    EXPECT_EQ(valore(u"select printf('%.2f %.2f %.2f %.2f', Fornitore_ValoreUnitario, PrezzoFornitore, Prezzo, PrezzoCompleto)"
                     " from prezziar where Id = 70"_s)
                  .toString(),
              u"5.00 6.10 7.50 9.15"_s);
    EXPECT_EQ(valore(u"select count(*) from prezziar where Fornitore_ValoreUnitario < 0 or PrezzoFornitore < 0 or Prezzo < 0"
                     " or PrezzoCompleto < 0"_s)
                  .toInt(),
              0);
    const QString nuovo = QString::fromLatin1(caso.nuovo);
    EXPECT_EQ(valore(u"select group_concat(printf('%s %g %g', Codice, Giacenza, Fornitore_ValoreUnitario)) from prezziar"
                     " where Id <> 70"_s)
                  .toString(),
              nuovo);

    if (caso.ddt)
        EXPECT_EQ(valore(u"select group_concat(Um, ' ') from (select Um from DDTRigheFornitori where DDTFornitori_ID = 3"
                         " order by ID)"_s)
                      .toString(),
                  u"4.0 -1.0"_s);

    // Deleted, the document (and the transport document that holds its goods) gives back exactly
    // what it moved.
    EliminaDocumento(c(), tipo, esito.documenti[0]);
    if (caso.ddt) EliminaDocumento(c(), ddtFornitore(), 3);
    EXPECT_DOUBLE_EQ(valore(u"select Giacenza from prezziar where Id = 70"_s).toDouble(), 5);
    if (!nuovo.isEmpty()) EXPECT_DOUBLE_EQ(valore(u"select Giacenza from prezziar where Id <> 70"_s).toDouble(), 0);
}

INSTANTIATE_TEST_SUITE_P(Resi, ResiDelFile, ::testing::ValuesIn(kResi),
                         [](const ::testing::TestParamInfo<CasoReso>& i) { return std::string(i.param.nome); });

// Rows that disagree with the summary, a total the payments do not ask, a total the summaries do
// not explain: the document is written, what is owed follows the file's payments, and it is named
// (with the file) in what the import has to say.
TEST_F(Importi, RigheCheNonTornanoColFileSonoSegnalate)
{
    struct Caso {
        const char* da;
        const char* a;
        const char* atteso;
        double daPagare = 1288.61;
    } casi[] = {
        {"<ImponibileImporto>1173.60</ImponibileImporto>", "<ImponibileImporto>1173.62</ImponibileImporto>",
         // The document keeps the file's summary, which the file's own total does not make.
         "Fattura n. S-8 del 04/04/2026: le righe danno imponibile 1.173,60 e IVA 258,19, il riepilogo del file 1.173,62 e 258,19.\n"
         "Fattura n. S-8 del 04/04/2026: il totale del file non torna con il riepilogo, gli sconti sul documento e il bollo;"
         " registrato il totale del file."},
        {"<ImportoTotaleDocumento>1288.61</ImportoTotaleDocumento>", "<ImportoTotaleDocumento>1290.00</ImportoTotaleDocumento>",
         "Fattura n. S-8 del 04/04/2026: i pagamenti del file S-8.xml chiedono 1.288,61, il totale del documento nel file è"
         " 1.290,00; registrate le rate del file."},
        {"<ImportoPagamento>1288.61</ImportoPagamento>", "<ImportoPagamento>1288.00</ImportoPagamento>",
         "Fattura n. S-8 del 04/04/2026: i pagamenti del file S-8.xml chiedono 1.288,00, il totale del documento nel file è"
         " 1.288,61; registrate le rate del file.",
         1288.00},
        // Total and payment agree, the summaries and the document's discount do not make them.
        {"<Percentuale>10.00</Percentuale>", "<Percentuale>9.00</Percentuale>",
         "Fattura n. S-8 del 04/04/2026: il totale del file non torna con il riepilogo, gli sconti sul documento e il bollo;"
         " registrato il totale del file."},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.da);
        c().execScript("delete from FatturaScadenze; delete from Movimenti; delete from fattura");
        QByteArray xml = leggi(u"sconto_documento.xml"_s);
        ASSERT_TRUE(xml.contains(caso.da));
        xml.replace(caso.da, caso.a);
        const EsitoImportazioneFatturaPA esito = ImportaFatturaPA(c(), CaricaXml(xml), u"PROVA"_s, u"S-8.xml"_s);
        ASSERT_EQ(esito.documenti.size(), 1u);
        EXPECT_EQ(esito.avvisi.join(u'\n').toStdString(), caso.atteso);
        // Whatever the file says, the instalments add up to what is owed.
        EXPECT_DOUBLE_EQ(valore(u"select sum(Importo) from FatturaScadenze"_s).toDouble(), caso.daPagare);
        EXPECT_DOUBLE_EQ(valore(u"select TotFattura from fattura"_s).toDouble(), caso.daPagare);
    }
}

// With the shipped options a supplier not in the archive is created on request, or the import
// stops naming it; the duplicate check tells one supplier's invoice from another's.
TEST_F(Importi, FornitoreSconosciutoCreatoSuRichiestaOppureNominato)
{
    c().execScript("update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 0;"
                   // Another supplier's invoice with the same number and date.
                   "insert into fattura (Carico, FattNota, Fornitore_ID, NumeroCarico, Data) values"
                   " (1, 0, 9, 'P-15', '2026-04-02 00:00:00')");
    const QByteArray xml = leggi(u"professionista_cassa.xml"_s);

    dialogs.expectMessage(u"Il fornitore Studio Ing. Bianchi (partita IVA 11122233344, codice fiscale BNCLRA70A01F205X)"
                          " non è in archivio"_s,
                          bv::mbNo);
    const EsitoImportazioneFatturaPA rifiutato = importa(xml);
    EXPECT_TRUE(rifiutato.interrotta);
    EXPECT_TRUE(rifiutato.documenti.empty());
    EXPECT_EQ(rifiutato.saltati.join(u'\n'), u"Il fornitore Studio Ing. Bianchi (partita IVA 11122233344, codice fiscale"
                                              " BNCLRA70A01F205X) non è in archivio: il documento non è stato importato."_s);
    EXPECT_EQ(conta("Fornitor"), 1);
    EXPECT_EQ(conta("fattura"), 1);

    dialogs.expectMessage(u"non è in archivio"_s, bv::mbYes);
    const EsitoImportazioneFatturaPA creato = importa(xml);
    ASSERT_EQ(creato.documenti.size(), 1u) << creato.saltati.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.done());
    const QSqlRecord f = c().firstRow(u"select f.Id, f.Fornitore, f.CodFiscale, d.Fornitore_ID, d.Fornitore from Fornitor f"
                                      " join fattura d on d.ID = ? where f.Iva = '11122233344'"_s,
                                      {creato.documenti[0]});
    EXPECT_EQ(f.value(1).toString(), u"Studio Ing. Bianchi"_s);
    EXPECT_EQ(f.value(2).toString(), u"BNCLRA70A01F205X"_s);
    EXPECT_EQ(f.value(3), f.value(0));
    EXPECT_EQ(f.value(4).toString(), u"Studio Ing. Bianchi"_s);
}

// A value that fails after the supplier was met leaves neither the supplier nor the document.
TEST_F(Importi, FileCheFallisceNonLasciaIlFornitore)
{
    c().execScript("delete from Fornitor");
    QByteArray xml = leggi(u"data_fuso_orario.xml"_s);
    ASSERT_TRUE(xml.contains("<DataDDT>2014-12-17+01:00</DataDDT>"));
    xml.replace("<DataDDT>2014-12-17+01:00</DataDDT>", "<DataDDT>2014-12-32+01:00</DataDDT>");
    dialogs.expectMessage(u"non è codificato in archivio"_s, bv::mbYes);
    EXPECT_THROW(importa(xml), ErroreFileFatturaPA);
    EXPECT_EQ(conta("Fornitor"), 0);
    EXPECT_EQ(conta("fattura"), 0);
    EXPECT_EQ(conta("DdtFornitori"), 0);
}

// Two workstations import the same file of an unknown supplier at once.
TEST_F(Importi, DueComputerImportanoLoStessoFileDiUnFornitoreNuovo)
{
    const QString file = kFatture + u"professionista_cassa.xml"_s;
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(BV_IMPORTA_FATTURA_HELPER), {db.path(), file, p == &a ? u"CASSA1"_s : u"CASSA2"_s});
    }
    QStringList documenti;
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString uscita = QString::fromUtf8(p->readAll()).trimmed();
        EXPECT_EQ(p->exitCode(), 0) << uscita.toStdString();
        documenti << uscita;
    }
    documenti.sort();
    EXPECT_EQ(documenti.join(u','), u"0,1"_s);  // documents written by each
    EXPECT_EQ(valore(u"select count(*) from Fornitor where Iva = '11122233344'"_s).toInt(), 1);
    EXPECT_EQ(valore(u"select count(*) || ' ' || min(TotFattura) from fattura where NumeroCarico = 'P-15'"
                     " and Fornitore_ID = (select Id from Fornitor where Iva = '11122233344')"_s)
                  .toString(),
              u"1 1060.8"_s);
    EXPECT_EQ(conta("Movimenti"), 2);
    EXPECT_EQ(conta("FatturaScadenze"), 1);
}

// The main window's closing message carries what the import found to check.
class PulsanteImporti : public ModuloDatiTest {};

TEST_F(PulsanteImporti, MessaggioFinaleNominaIlDocumentoDaControllare)
{
    conn().execScript("update ditta set CodiceSdi = 'ABC1234'; update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1");
    QByteArray xml = leggi(u"tre_pagamenti.xml"_s);
    xml.replace("<ImportoTotaleDocumento>366.00", "<ImportoTotaleDocumento>367.00");
    QTemporaryDir cartella;
    const QString file = QDir(cartella.path()).filePath(u"tre_pagamenti.xml"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(file);
    dialogs.expectMessage(u"non è codificato"_s, bv::mbNo);
    dialogs.expectMessage(u"Termine importazione documento"_s);
    ImportaFatturaElettronica();
    ASSERT_TRUE(dialogs.done());
    const QString finale = dialogs.messages().back().text;
    EXPECT_TRUE(finale.contains(u"Da controllare:\nFattura n. T-1 del 06/04/2026: i pagamenti del file tre_pagamenti.xml"
                                " chiedono 366,00, il totale del documento nel file è 367,00; registrate le rate del file."_s))
        << finale.toStdString();
    // The file's instalments, as it asks them.
    EXPECT_EQ(conn().scalar(u"select group_concat(Importo, '|') from (select Importo from FatturaScadenze order by Numero)"_s)
                  .toString(),
              u"122.0|122.0|122.0"_s);
}

}  // namespace

// The supplier's file states the purchase rate: an article whose purchase side followed its sale
// rate keeps the file's rate when the sale rate is corrected later, even where the two agreed.
TEST_F(Importi, IlPrezzoDelFileFaSuaLAliquotaDAcquisto)
{
    c().execScript("update opzioni set AggiornaPrezzi_FatturaAcquisto = 1;"
                   "update prezziar set Fornitore_Iva_id = 1, Fornitore_AliquotaIva = 22, Fornitore_IvaDaVendita = 1"
                   " where Id = 70;");
    const EsitoImportazioneFatturaPA esito = importa(leggi(u"ean.xml"_s));
    ASSERT_EQ(esito.documenti.size(), 1u) << esito.saltati.join(u'\n').toStdString();
    EXPECT_EQ(valore(u"select Fornitore_Iva_id from prezziar where Id = 70"_s).toInt(), 1);
    EXPECT_TRUE(valore(u"select Fornitore_IvaDaVendita from prezziar where Id = 70"_s).isNull());
}
