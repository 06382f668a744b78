/*
 * Seeds sales invoices and credit notes in a test archive, exports them as FatturaPA XML and
 * checks the text, the schema validity and the money of the result. A test writes header, rows and
 * settings first, recomputes the stored totals where it changed something they depend on, and then
 * exports, since the file is built from what the archive holds at that moment. The table-driven
 * cases look for fragments of text in the file, while the later tests parse it back and compare
 * amounts in whole cents with the archive. The stamp duty test instead calls the read, check and
 * write steps directly and keeps the XML in memory.
 */
#include "FatturaPAFixture.h"

#include "core/Arithmetic.h"
#include "documents/RiepilogoIva.h"
#include "documents/Scadenze.h"
#include "documents/Totali.h"
#include "einvoice/FatturaPAEmessa.h"
#include "einvoice/LetturaFatturaPA.h"
#include "einvoice/XmlFatturaPA.h"
#include "platform/Dataset.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// One row of the case table: how to seed the document, whether to export it as a credit note or an
// invoice, and which fragments the file must and must not hold.
struct Caso {
    const char* nome;
    bool nota;
    // Seeds the archive through the fixture it is handed and returns the ID of the document to
    // export. The lambdas capture nothing, so what they need of the fixture must be publicly
    // accessible.
    std::function<qint64(FatturaPATest&)> prepara;
    // Plain substrings of the XML, so a tag written with its value pins the value but not its
    // position or how many times it occurs.
    std::vector<const char*> presenti;
    // Fragments that must not occur. A bare tag name without brackets, such as PECDestinatario,
    // rules out the element whatever its content.
    std::vector<const char*> assenti;
};

// The parameter is an index into the table built inside the test body, not the case itself.
class FatturaPACasi : public FatturaPATest, public ::testing::WithParamInterface<int> {};

// Each document is written, valid for xmllint against the official schema, and carries what its
// case is about.
TEST_P(FatturaPACasi, ScrittaValidaECompleta)
{
    // The table is built again for each index and only one entry of it is used, so an entry's
    // lambda runs only in its own test and the cases cannot disturb one another through it.
    const std::vector<Caso> casi = {
        {"destinatario con codice, testo con accenti e simboli", false,
         [](FatturaPATest& t) {
             // 2.5 pieces at 10 less 15 % make 21.25, and the discount is also stated per piece as
             // 1.50. With the second row's 98.75 the taxable amount is 120.00, the VAT at 22 % is
             // 26.40 and the single payment is 146.40.
             return t.fattura(1, {{u"Caffè & <tè> \"speciale\""_s, 2.5, 10, 15, 1, u"ART1"_s, 1}, {u"Servizio"_s, 1, 98.75, 0, 1}});
         },
         {"<p:FatturaElettronica", "versione=\"FPR12\"", "<CodiceDestinatario>ABC1234</CodiceDestinatario>",
          "Caffè &amp; &lt;tè", "<CodiceTipo>CodiceInterno</CodiceTipo>", "<CodiceValore>8001234567890</CodiceValore>",
          "<Quantita>2.50</Quantita>", "<Percentuale>15.00</Percentuale>", "<Importo>1.50</Importo>",
          "<PrezzoTotale>21.25</PrezzoTotale>", "<ImponibileImporto>120.00</ImponibileImporto>",
          "<Imposta>26.40</Imposta>", "<TipoDocumento>TD01</TipoDocumento>", "<Numero>12/2024</Numero>",
          "<ProgressivoInvio>7</ProgressivoInvio>", "<CondizioniPagamento>TP02</CondizioniPagamento>",
          "<ImportoPagamento>146.40</ImportoPagamento>"},
         {"PECDestinatario", "DatiFattureCollegate"}},
        {"destinatario con sola PEC, rate su due banche", false,
         [](FatturaPATest& t) {
             // 3 × 10 at 10 % comes to 33, which the three instalments of 11 below add up to.
             const qint64 id = t.fattura(2, {{u"Merce"_s, 3, 10, 0, 2}});
             t.c().exec(u"update fattura set ModPagamento_Id = 1 where ID = ?"_s, {id});
             // The last value of a tuple is 2 on the first instalment and 0 on the other two, and
             // the case expects two different IBANs: the bank is chosen for the instalment, not
             // once for the document. Payment in several parts also turns the condition from TP02
             // into TP01.
             t.rateProprie(id, QString(u"(%1, 'F', 1, '2024-04-15 00:00:00', 11, 2), (%1, 'F', 2, '2024-05-15 00:00:00', 11, 0),"
                                       " (%1, 'F', 3, '2024-06-15 00:00:00', 11, 0)"_s).arg(id));
             return id;
         },
         {"<CodiceDestinatario>0000000</CodiceDestinatario>", "<PECDestinatario>cliente@pec.it</PECDestinatario>",
          "<CondizioniPagamento>TP01</CondizioniPagamento>", "<ModalitaPagamento>MP05</ModalitaPagamento>",
          "<IBAN>IT02L1234512345123456789012</IBAN>", "<IBAN>IT60X0542811101000000123456</IBAN>",
          "<Beneficiario>Brenvolt Prova</Beneficiario>"},
         {}},
        {"pubblica amministrazione, scissione dei pagamenti, ordine con CIG", false,
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(3, {{u"Fornitura"_s, 1, 500, 0, 1}});
             // Under split payment the buyer pays the VAT to the state, so of 500 + 110 only 500
             // is owed to the supplier. The flag has to be stored before the totals are
             // recomputed, or they would still count the VAT as payable.
             t.c().exec(u"update fattura set ScissionePagamenti = 1 where ID = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);  // the instalment is what the customer pays
             // The CIG is stored on the customer's order and not on the invoice. It reaches the
             // file only through the link row inserted next, together with the order's number 44.
             t.c().exec(u"insert into OrdiniClientiTestata (Id, Numero, Data, CodiceCig, CodiceCup) values (1, 44, '2024-02-01 00:00:00', 'Z1234567890', 'J12B34000050006')"_s);
             t.c().exec(u"insert into FatturaOrdiniClientiRighe (Fattura_ID, Ordine_ID) values (?, 1)"_s, {id});
             return id;
         },
         {"versione=\"FPA12\"", "<CodiceDestinatario>UFABCD</CodiceDestinatario>", "<EsigibilitaIVA>S</EsigibilitaIVA>",
          "<IdDocumento>44</IdDocumento>", "<CodiceCIG>Z1234567890</CodiceCIG>"},
         {"<EsigibilitaIVA>I</EsigibilitaIVA>"}},
        {"cliente estero e privato senza partita IVA", false,
         [](FatturaPATest& t) { return t.fattura(4, {{u"Export"_s, 1, 80, 0, 5}}); },
         {"<IdPaese>DE</IdPaese>", "<IdCodice>DE123456789</IdCodice>", "<Nazione>DE</Nazione>", "<Natura>N3.1</Natura>",
          "<CodiceDestinatario>XXXXXXX</CodiceDestinatario>"},
         {}},
        {"aliquote 22, 10, 4 e 0 con natura, due codici al 22 in un riepilogo", false,
         [](FatturaPATest& t) {
             // Codes 1 and 6 are both 22 %, so their rows share one summary: 10 + 0.05 = 10.05
             // taxable and 2.211, rounded to 2.21, of tax. Grouping by code instead of rate would
             // give two summaries, and 10.05 would not appear.
             return t.fattura(5, {{u"A"_s, 1, 10, 0, 1}, {u"B"_s, 1, 0.05, 0, 6}, {u"C"_s, 1, 20, 0, 2},
                                  {u"D"_s, 1, 30, 0, 3}, {u"E"_s, 1, 40, 0, 4}});
         },
         {"<AliquotaIVA>4.00</AliquotaIVA>", "<AliquotaIVA>0.00</AliquotaIVA>", "<Natura>N4</Natura>",
          "<ImponibileImporto>10.05</ImponibileImporto>", "<Imposta>2.21</Imposta>", "<CodiceFiscale>NRIMRA80A01A944A</CodiceFiscale>",
          "<Nome>Mario</Nome>"},
         {}},
        {"ritenuta d'acconto e bollo", false,
         [](FatturaPATest& t) {
             t.c().exec(u"update opzioni set RitenutaAcconto = 1"_s);
             const qint64 id = t.fattura(1, {{u"Consulenza"_s, 1, 1000, 0, 1}});
             // The withholding flag goes in before the totals are recomputed, so that the 200 (20
             // % of 1000) is already worked out when the stamp is added by hand below.
             t.c().exec(u"update fattura set RitAccontoAziende = 1 where ID = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);
             // The stamp is added on top of the computed total. The document's total is 1000 + 220
             // + 2 = 1222, stated before withholding, while the customer pays 1222 − 200 = 1022,
             // the amount of the instalment below.
             t.c().exec(u"update fattura set ImportoMarcaBollo = 2, TotFattura = TotFattura + 2 where ID = ?"_s, {id});
             t.rateProprie(id, QString(u"(%1, 'F', 1, '2024-04-15 00:00:00', 1022, 0)"_s).arg(id));
             return id;
         },
         {"<TipoRitenuta>RT02</TipoRitenuta>", "<ImportoRitenuta>200.00</ImportoRitenuta>",
          "<AliquotaRitenuta>20.00</AliquotaRitenuta>", "<Ritenuta>SI</Ritenuta>", "<BolloVirtuale>SI</BolloVirtuale>",
          "<ImportoBollo>2.00</ImportoBollo>", "<ImportoTotaleDocumento>1222.00</ImportoTotaleDocumento>",
          "<ImportoPagamento>1022.00</ImportoPagamento>"},
         {}},
        {"cliente austriaco senza codice, descrizione e causale incollate da altri programmi", false,
         [](FatturaPATest& t) {
             // The schema's text fields admit only Basic Latin and Latin-1 characters, so curly
             // quotes, long dashes, the euro sign and the ellipsis must be replaced with plain
             // equivalents or the file would be invalid. The Austrian postcode 1060 has four
             // digits where the schema wants five, hence 00000 and no province.
             const qint64 id = t.fattura(6, {{u"L’offerta “speciale” – 5 € … fino a esaurimento — grazie"_s, 1, 80, 0, 5}});
             t.c().exec(u"update fattura set Causale = ? where ID = ?"_s, {u"Merce resa ‘franco’ destino…"_s, id});
             return id;
         },
         {"<CodiceDestinatario>XXXXXXX</CodiceDestinatario>", "<CAP>00000</CAP>", "<Comune>Wien</Comune>",
          "<Nazione>AT</Nazione>", "<IdCodice>ATU12345678</IdCodice>",
          "<Descrizione>L'offerta &quot;speciale&quot; - 5 EUR ... fino a esaurimento - grazie</Descrizione>",
          "<Causale>Merce resa 'franco' destino...</Causale>"},
         {"<CAP>1060</CAP>", "<Provincia>Wien", "PECDestinatario"}},
        {"cliente britannico con paese in minuscolo, IBAN con spazi, telefono lungo", false,
         [](FatturaPATest& t) {
             // The schema allows 5 to 12 characters for a telephone or fax number. Without spaces
             // the telephone still has 13 and is left out, while the fax has exactly 12 and is
             // kept.
             t.c().exec(u"update ditta set Tel = '+39 02 12345678', Fax = '+39 021234567', Contatti = 1"_s);
             const qint64 id = t.fattura(7, {{u"Services"_s, 2, 150, 0, 5}});
             // This bank's IBAN is the one stored with spaces. The file must carry it without
             // them, because the schema's pattern does not admit spaces.
             t.c().exec(u"update fattura set Banca_ID = 3 where ID = ?"_s, {id});
             t.rateProprie(id, QString(u"(%1, 'F', 1, '2024-04-15 00:00:00', 300, 0)"_s).arg(id));
             return id;
         },
         {"<CodiceDestinatario>XXXXXXX</CodiceDestinatario>", "<CAP>00000</CAP>", "<Nazione>GB</Nazione>",
          "<IdPaese>GB</IdPaese>", "<IBAN>IT60X0542811101000000123456</IBAN>", "<Fax>+39021234567</Fax>",
          "<Email>info@prova.it</Email>"},
         {"<Telefono>", "Greater London", "NW1 6XE", "<IdPaese>gb"}},
        {"provincia e codice destinatario in minuscolo, righe non numerate", false,
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(8, {{u"a"_s, 1, 10, 0, 1}, {u"b"_s, 1, 20, 0, 1}, {u"c"_s, 1, 30, 0, 1}});
             // Line numbers in the file must start from 1, so rows stored with 0 have to be
             // numbered on export by their position: 1, 2, 3.
             t.c().exec(u"update fattdett set NumeroRiga = 0 where NumFatt = ?"_s, {id});
             return id;
         },
         {"<CodiceDestinatario>ABC1234</CodiceDestinatario>", "<Provincia>RM</Provincia>",
          "<NumeroLinea>1</NumeroLinea>", "<NumeroLinea>2</NumeroLinea>", "<NumeroLinea>3</NumeroLinea>"},
         {"<NumeroLinea>0</NumeroLinea>", ">rm<"}},
        {"documenti di trasporto e vettore", false,
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"Merce"_s, 2, 5, 0, 1}});
             // QString::arg replaces every occurrence of %1, so the single id fills both delivery
             // note links and the update. Note 3 is dated before note 5 but inserted after it.
             t.c().execScript(QString(u"insert into Ddt (Id, Numero, Data) values (1, 5, '2024-03-10 00:00:00'), (2, 3, '2024-03-01 00:00:00');"
                                      "insert into FatturaDDTRighe (Fattura_ID, DDT_ID) values (%1, 1), (%1, 2);"
                                      "update fattura set DatiAnagraficiVettore = 1, Personale_ID = 1, Colli = 4 where ID = %1"_s).arg(id));
             return id;
         },
         {"<NumeroDDT>3</NumeroDDT>", "<DataDDT>2024-03-01</DataDDT>", "<Denominazione>Trasporti Veloci</Denominazione>",
          "<NumeroColli>4</NumeroColli>"},
         {}},
        {"nota di credito su una fattura, causale lunga, allegato", true,
         [](FatturaPATest& t) {
             const qint64 id = t.documento(notaCreditoVendita(), 1, {{u"Reso"_s, 1, 50, 0, 1}});
             // The reference in the file, 9/2024, is put together from the number and the year of
             // the date stored here. The 450 characters of the reason exceed the 200 one Causale
             // element can hold, so it has to be split for the file to validate.
             t.c().exec(u"update fattura set NCFattNumRif = 9, NCFattDataRif = '2024-02-20 00:00:00', Causale = ? where ID = ?"_s,
                        {QString(450, u'x'), id});
             const QString file = t.cartella + u"/dettaglio.pdf"_s;
             // The file is closed when this object goes out of scope at the end of the lambda, so
             // its content is on disk before the export reads it and encodes it in Base64.
             QFile f(file);
             f.open(QIODevice::WriteOnly);
             f.write("%PDF-1.4 prova");
             t.c().exec(u"insert into Fattura_Allegati (Fattura_Id, NomeAttachment, FormatoAttachment, PercorsoCompleto)"
                        " values (?, ?, 'PDF', ?)"_s, {id, QString(70, u'n') + u".pdf"_s, file});
             return id;
         },
         {"<TipoDocumento>TD04</TipoDocumento>", "<DatiFattureCollegate>", "<IdDocumento>9/2024</IdDocumento>",
          "<Data>2024-02-20</Data>", "<Attachment>JVBERi0xLjQgcHJvdmE=</Attachment>", "<FormatoAttachment>PDF</FormatoAttachment>",
          "<ImportoPagamento>61.00</ImportoPagamento>"},
         {}},
        {"nota di credito senza fattura di riferimento", true,
         [](FatturaPATest& t) { return t.documento(notaCreditoVendita(), 2, {{u"Abbuono"_s, 1, 10, 0, 1}}); },
         {"<TipoDocumento>TD04</TipoDocumento>"},
         {"DatiFattureCollegate"}},
    };
    // An index beyond the table makes at() throw, so a range that is too long fails the test
    // instead of reading past the end.
    const Caso& caso = casi.at(size_t(GetParam()));
    SCOPED_TRACE(caso.nome);
    const qint64 id = caso.prepara(*this);
    const TipoDocumento& tipo = caso.nota ? notaCreditoVendita() : fatturaVendita();
    const QString xml = esporta(tipo, id, caso.nota ? u"Nota di credito esportata con successo !"_s
                                                     : u"Fattura esportata con successo !"_s);
    // The name is the sender's country and VAT number followed by the progressive padded to five
    // digits: 7 becomes 00007 here, although the element inside the file keeps 7.
    validoPerXmllint(cartella + u"/IT01234567897_00007.xml"_s);
    // The literals are UTF-8 bytes and some hold accented letters, so they are converted
    // explicitly before the search.
    for (const char* s : caso.presenti) EXPECT_TRUE(xml.contains(QString::fromUtf8(s))) << s;
    for (const char* s : caso.assenti) EXPECT_FALSE(xml.contains(QString::fromUtf8(s))) << s;
    // A successful export also marks the document as exported in the archive.
    EXPECT_EQ(esportato(id), 1);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(cartella).entryList({u".*.xml.*"_s}, QDir::Files | QDir::Hidden).size(), 0);
}

// The upper bound is exclusive and must equal the number of table entries, now 12 (indexes 0 to
// 11). An entry added without raising it would not run.
INSTANTIATE_TEST_SUITE_P(Documenti, FatturaPACasi, ::testing::Range(0, 12));

// 80 and 1000 are the schema's widths for these two fields. The message names the field, its
// original length and what was kept.
TEST_F(FatturaPATest, TextsLongerThanTheirFieldsAreCutAndTheExportSaysWhich)
{
    c().exec(u"update ditta set RagSoc = ?"_s, {QString(100, u'r')});
    // The second row is within the limit and must not be listed in the message, which is compared
    // with its full text below.
    const qint64 id = documento(fatturaVendita(), 1, {{QString(1260, u'd'), 1, 10, 0, 1}, {u"Breve"_s, 1, 5, 0, 1}});
    const QString xml = esporta(fatturaVendita(), id,
                                u"Fattura esportata con successo !\n\nAttenzione: nel file del documento n. 12/2024 questi testi"
                                " sono più lunghi di quanto la fattura elettronica ammette e sono stati tagliati:\n"
                                "Denominazione della ditta: 100 caratteri, scritti i primi 80\n"
                                "Descrizione della riga 1: 1260 caratteri, scritti i primi 1000"_s);
    validoPerXmllint(cartella + u"/IT01234567897_00007.xml"_s);
    // The closing tag straight after the 80th character proves the cut is exact, neither shorter
    // nor longer.
    EXPECT_TRUE(xml.contains(u"<Denominazione>"_s + QString(80, u'r') + u"</Denominazione>"_s));
    EXPECT_TRUE(xml.contains(u"<Descrizione>"_s + QString(1000, u'd') + u"</Descrizione>"_s));
}

// A NUL or another control character pasted into a description or the reason cannot go into XML:
// it is dropped, and the export says from which field, as it does for the widths it cuts.
TEST_F(FatturaPATest, ControlCharactersAreDroppedAndTheExportSaysWhere)
{
    // Three control characters go in but only two are reported: XML 1.0 admits the tab, so it
    // stays in the text, while NUL and ESC are dropped.
    const QString descrizione = u"Cavo"_s + QChar(0) + u" 3x1,5"_s + QChar(0x1B) + u"\tmm"_s;
    // The affected description is placed second so that the row number in the message is really
    // tested.
    const qint64 id = documento(fatturaVendita(), 1, {{u"Breve"_s, 1, 5, 0, 1}, {descrizione, 1, 10, 0, 1}});
    c().exec(u"update fattura set Causale = ? where ID = ?"_s, {u"Fornitura"_s + QChar(0x0B) + u" cantiere"_s, id});
    // Guards the premise: if the archive had cut the text at the NUL, the export would have
    // nothing to drop and the checks below would say nothing about it.
    ASSERT_EQ(c().scalar(u"select Descrizione from fattdett where NumeroRiga = 2"_s).toString(), descrizione);
    const QString xml = esporta(fatturaVendita(), id,
                                u"Fattura esportata con successo !\n\nAttenzione: nel file del documento n. 12/2024 questi testi"
                                " contenevano caratteri di controllo (invisibili, di solito copiati da un altro programma), che"
                                " la fattura elettronica non ammette e che sono stati tolti:\n"
                                "Causale: 1 carattere di controllo tolto\n"
                                "Descrizione della riga 2: 2 caratteri di controllo tolti"_s);
    validoPerXmllint(cartella + u"/IT01234567897_00007.xml"_s);
    EXPECT_TRUE(xml.contains(u"<Descrizione>Cavo 3x1,5\tmm</Descrizione>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<Causale>Fornitura cantiere</Causale>"_s));
}

TEST_F(FatturaPATest, CausaleInPezziDa200EAllegatoConNomeDa60)
{
    // The reason has 401 characters, which must become three Causale elements of 200, 200 and 1. A
    // different letter for each piece makes a wrong boundary visible.
    const qint64 id = documento(notaCreditoVendita(), 1, {{u"Reso"_s, 1, 50, 0, 1}});
    c().exec(u"update fattura set Causale = ? where ID = ?"_s, {QString(200, u'a') + QString(200, u'b') + u"c"_s, id});
    const QString file = cartella + u"/a.txt"_s;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    c().exec(u"insert into Fattura_Allegati (Fattura_Id, NomeAttachment, PercorsoCompleto) values (?, ?, ?)"_s,
             {id, QString(70, u'n') + u".txt"_s, file});
    const QString xml = esporta(notaCreditoVendita(), id, u"esportata con successo"_s);
    EXPECT_TRUE(xml.contains(u"<Causale>"_s + QString(200, u'a') + u"</Causale>"_s));
    EXPECT_TRUE(xml.contains(u"<Causale>"_s + QString(200, u'b') + u"</Causale>"_s));
    EXPECT_TRUE(xml.contains(u"<Causale>c</Causale>"_s));
    // The name has 74 characters and the field takes 60. The cut falls on the stem, 56 letters
    // plus the 4 of ".txt", so the extension survives.
    EXPECT_TRUE(xml.contains(u"<NomeAttachment>"_s + QString(56, u'n') + u".txt</NomeAttachment>"_s));
    // An empty file is attached with an empty text.
    EXPECT_TRUE(xml.contains(u"<Attachment></Attachment>"_s) || xml.contains(u"<Attachment/>"_s));
}

// The stamp duty falls on the amounts without VAT above the limit, in the invoice, the credit note
// and the file alike.
TEST_F(FatturaPATest, BolloSoloSugliImportiSenzaIva)
{
    // A second zero-rate code with a nature other than N4, so that the duty is shown not to depend
    // on one nature alone.
    c().exec(u"insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (11, 'Non soggetta', 0, 'N2.2')"_s);
    c().exec(u"update opzioni set MarcaDaBolloDocumenti = 1, LimiteMaxMarcaBollo = 77.47, ImportoMarcaBollo = 2,"
             " MarcaBolloVirtuale = 1"_s);
    struct CasoBollo {
        const char* nome;
        std::vector<Riga> righe;
        bool bollo;
    };
    // The first two cases have documents well above 77.47 but respectively nothing and only 50
    // without VAT, so no stamp is due. A limit compared with the whole document would wrongly
    // charge both.
    const std::vector<CasoBollo> casi = {
        {"tutto al 22", {{u"Merce"_s, 1, 500, 0, 1}}, false},
        {"22 e una riga N4 da 50", {{u"Merce"_s, 1, 500, 0, 1}, {u"Esente"_s, 1, 50, 0, 4}}, false},
        {"una riga N4 da 80", {{u"Esente"_s, 1, 80, 0, 4}}, true},
        {"una riga N2.2 da 100", {{u"Non soggetta"_s, 1, 100, 0, 11}}, true},
    };
    for (const TipoDocumento* tipo : {&fatturaVendita(), &notaCreditoVendita()}) {
        for (const CasoBollo& k : casi) {
            SCOPED_TRACE(std::string(k.nome) + (tipo->testata.nota ? " (nota di credito)" : " (fattura)"));
            c().exec(u"delete from fattura"_s);
            // The header is created without rows, which are inserted by hand below, so the totals
            // must be computed after the loop that adds them.
            const qint64 id = documento(*tipo, 1, {});
            int n = 0;
            // Table and header column come from the document type, so one statement serves
            // invoices and credit notes. Um is the column that holds the quantity, here 1, which
            // is why unit price and row total are the same value.
            for (const Riga& r : k.righe)
                c().exec(u"insert into %1 (%2, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, TotaleImponibile,"
                         " AliquotaIva, Iva_ID) values (?, ?, 'N', ?, 1, ?, ?, (select Iva from Iva where ID = ?), ?)"_s
                             .arg(QLatin1String(tipo->righe.tabella), QLatin1String(tipo->righe.colonnaTestata)),
                         {id, ++n, r.descrizione, r.prezzo, r.prezzo, r.iva, r.iva});
            const TotaliDocumento t = AggiornaTotaliDocumento(c(), *tipo, id);
            EXPECT_DOUBLE_EQ(t.ImportoMarcaBollo, k.bollo ? 2.0 : 0.0);
            EXPECT_DOUBLE_EQ(t.TotFattura, t.TotImponibile + t.TotImposta + (k.bollo ? 2.0 : 0.0));
            fatturapa::Documento doc;
            // The three steps run in this order, each on the result of the one before, and give a
            // value that tests false when there is nothing to report. ASSERT stops at the first
            // one that does report something.
            ASSERT_FALSE(fatturapa::leggi(c(), *tipo, id, doc));
            ASSERT_FALSE(fatturapa::verifica(doc));
            QByteArray xml;
            ASSERT_FALSE(fatturapa::scrivi(doc, xml));
            EXPECT_EQ(xml.contains("<DatiBollo>"), k.bollo);
            if (k.bollo) EXPECT_TRUE(xml.contains("<ImportoBollo>2.00</ImportoBollo>"));
        }
    }
}

// Three rows of 0.10 at 22 %: the tax of the summary is its taxable amount times the rate.
TEST_F(FatturaPATest, ImpostaDelRiepilogoSullImponibileDelGruppo)
{
    // The taxable amount is 0.30 and its tax 0.066, rounded to 0.07. Rounding row by row would
    // give 0.02 three times, that is 0.06.
    const qint64 id = fattura(1, {{u"a"_s, 1, 0.1, 0, 1}, {u"b"_s, 1, 0.1, 0, 1}, {u"c"_s, 1, 0.1, 0, 1}});
    const QString xml = esporta(fatturaVendita(), id, u"Fattura esportata"_s);
    EXPECT_TRUE(xml.contains(u"<ImponibileImporto>0.30</ImponibileImporto>"_s));
    EXPECT_TRUE(xml.contains(u"<Imposta>0.07</Imposta>"_s));
}

// A long invoice of mixed rates, discounts and odd prices, left unnumbered, with withholding and
// three instalments: its rows' rounded totals drift from the stored totals, yet the file's VAT
// summary is the stored taxable amount and VAT to the cent, each within the exchange system's
// tolerances, the total is before withholding and the instalments pay the net amount.
TEST_F(FatturaPATest, FatturaDiTrecentoRigheComeInArchivio)
{
    c().exec(u"update opzioni set RitenutaAcconto = 1"_s);
    c().exec(u"insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, DatiTrasmissione_ProgressivoInvio,"
             " DatiTrasmissione_FormatoTrasmissione, ModPagamento_Id, Banca_ID, RitAccontoAziende)"
             " values (0, 0, 12, ?, 1, '7', 'FPR12', 1, 1, 1)"_s, {bv::dateText(QDate(2024, 3, 15))});
    // Has to be read before the rows are inserted, since their inserts would change the last ID.
    const qint64 id = c().lastInsertId();
    // Seven positions but five distinct VAT codes, which gives the five summaries expected below.
    // Codes 1 and 2 come up twice in each cycle.
    const int codici[] = {1, 2, 3, 4, 9, 1, 2};
    double righe = 0;
    for (int i = 0; i < 300; ++i) {
        const int iva = codici[i % 7];
        // Quantities run from 1 to 13.5, with a half piece on rows whose index is not a multiple
        // of 3. With prices that do not end on a cent, most products need rounding: index 1 is 8.5
        // × 6.2827… = 53.403…, stored as 53.40.
        const double quantita = 1 + (i * 7) % 13 + ((i % 3) ? 0.5 : 0);
        const double prezzo = 0.997 + (i * 37 % 1000) / 7.0;
        // The test for multiples of 4 comes first, so index 20 gets 7.5 and not 12.35.
        const double sconto = (i % 4 == 0) ? 7.5 : (i % 5 == 0) ? 12.35 : 0;
        const double aliquota = c().scalar(u"select Iva from Iva where ID = ?"_s, {iva}).toDouble();
        const double totale = ArrotondaDueDecimali(CalcolaImponibileRiga(0, sconto, 0, 0, 0, prezzo, quantita));
        righe += totale;
        c().exec(u"insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto,"
                 " TotaleImponibile, AliquotaIva, Iva_ID) values (?, 0, 'N', ?, ?, ?, ?, ?, ?, ?)"_s,
                 {id, u"Riga "_s + QString::number(i + 1), quantita, prezzo, sconto, totale, aliquota, iva});
    }
    // The order matters: the totals are computed from the rows, then the instalments are rebuilt
    // from the totals, and only then are the stored figures read for comparison.
    AggiornaTotaliDocumento(c(), fatturaVendita(), id);
    GeneraScadenze(c(), fatturaVendita(), id, ModoScadenze::Ricostruisci);
    const QSqlRecord tot =
        c().firstRow(u"select TotImponibile, TotImposta, RitenutaAcconto, TotFattura from fattura where ID = ?"_s, {id});
    // Comparing whole cents avoids false differences from binary fractions when hundreds of
    // amounts are added.
    const auto cent = [](double v) { return std::llround(v * 100); };
    // The fixture shows the drift: the rows' rounded totals do not add up to the stored taxable amount.
    ASSERT_NE(cent(righe), cent(tot.value(0).toDouble()));

    const QString xml = esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    validoPerXmllint(cartella + u"/IT01234567897_00007.xml"_s);
    // The node pointers used below point into this tree, so it must stay alive until the end of
    // the test.
    const NodoXml radice = CaricaXml(xml.toUtf8());
    const NodoXml* corpo = TrovaNodoFiglioXml(u"FatturaElettronicaBody"_s, &radice);
    ASSERT_NE(corpo, nullptr);
    const NodoXml* beni = TrovaNodoFiglioXml(u"DatiBeniServizi"_s, corpo);
    ASSERT_NE(beni, nullptr);
    const auto linee = FigliXml(beni, "DETTAGLIOLINEE");
    ASSERT_EQ(linee.size(), 300u);
    std::map<std::pair<QString, QString>, qint64> prezzi;  // (rate, nature) -> lines' totals
    for (size_t i = 0; i < linee.size(); ++i) {
        EXPECT_EQ(LeggiTestoNodoFiglioXml(u"NumeroLinea"_s, linee[i]), QString::number(i + 1));
        const QString natura = LeggiTestoNodoFiglioXml(u"Natura"_s, linee[i]);
        // Rows of nature N1 carry no withholding mark. A missing element reads as an empty string,
        // which equals QString().
        EXPECT_EQ(LeggiTestoNodoFiglioXml(u"Ritenuta"_s, linee[i]), natura == u"N1"_s ? QString() : u"SI"_s);
        prezzi[{LeggiTestoNodoFiglioXml(u"AliquotaIVA"_s, linee[i]), natura}] +=
            cent(LeggiTestoNodoFiglioXml(u"PrezzoTotale"_s, linee[i]).toDouble());
    }
    qint64 imponibile = 0, imposta = 0;
    const auto riepiloghi = FigliXml(beni, "DATIRIEPILOGO");
    EXPECT_EQ(riepiloghi.size(), 5u);
    for (const NodoXml* r : riepiloghi) {
        const QString aliquota = LeggiTestoNodoFiglioXml(u"AliquotaIVA"_s, r);
        SCOPED_TRACE(aliquota.toStdString());
        const qint64 imp = cent(LeggiTestoNodoFiglioXml(u"ImponibileImporto"_s, r).toDouble());
        const qint64 iva = cent(LeggiTestoNodoFiglioXml(u"Imposta"_s, r).toDouble());
        // A summary without this element reads as an empty text, which converts to 0, so the
        // equation below also holds for groups with no drift.
        const qint64 arrotondamento = cent(LeggiTestoNodoFiglioXml(u"Arrotondamento"_s, r).toDouble());
        const std::pair<QString, QString> gruppo{aliquota, LeggiTestoNodoFiglioXml(u"Natura"_s, r)};
        // The lines' totals plus the declared rounding must give the taxable amount. The rounding
        // may reach 1 euro (100 cents) either way, and the tax may differ by one cent from taxable
        // amount times rate.
        EXPECT_EQ(imp, prezzi[gruppo] + arrotondamento);
        EXPECT_LE(std::llabs(arrotondamento), 100);
        EXPECT_LE(std::llabs(iva - std::llround(double(imp) * aliquota.toDouble() / 100)), 1);
        imponibile += imp;
        imposta += iva;
    }
    EXPECT_EQ(imponibile, cent(tot.value(0).toDouble()));
    EXPECT_EQ(imposta, cent(tot.value(1).toDouble()));

    const NodoXml* generali = TrovaNodoFiglioXml(u"DatiGeneraliDocumento"_s, TrovaNodoFiglioXml(u"DatiGenerali"_s, corpo));
    ASSERT_NE(generali, nullptr);
    EXPECT_GT(tot.value(2).toDouble(), 0);
    EXPECT_EQ(cent(LeggiTestoNodoFiglioXml(u"ImportoTotaleDocumento"_s, generali).toDouble()), imponibile + imposta);
    qint64 rate = 0;
    const auto pagamenti = FigliXml(TrovaNodoFiglioXml(u"DatiPagamento"_s, corpo), "DETTAGLIOPAGAMENTO");
    EXPECT_EQ(pagamenti.size(), 3u);
    for (const NodoXml* p : pagamenti) rate += cent(LeggiTestoNodoFiglioXml(u"ImportoPagamento"_s, p).toDouble());
    EXPECT_EQ(rate, cent(tot.value(3).toDouble()));
    // The instalments leave out the withheld amount, which the customer pays to the state on the
    // supplier's behalf.
    EXPECT_EQ(rate, imponibile + imposta - cent(tot.value(2).toDouble()));
}

// A piece returned and netted on the document (quantity −1, and −2 with a discount): the schema's
// quantity has no sign, so the file states so many pieces at a negative unit price with the same
// total. The export's checks let it through, xmllint validates it, its summary is the document's own
// and the file read back gives each row's figures; the archive's rows keep their sign.
TEST_F(FatturaPATest, UnPezzoResoSiScriveConQuantitaPositivaEPrezzoNegativo)
{
    const auto cent = [](double v) { return std::llround(v * 100); };
    const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
    for (const TipoDocumento* tipo : {&fatturaVendita(), &notaCreditoVendita()}) {
        SCOPED_TRACE(tipo->testata.nota);
        // Returned rows sit beside ordinary ones at both rates, so the summaries must net them:
        // 125.00 − 11.90 at 22 % and 50.00 − 9.00 at 10 %.
        const qint64 id = documento(*tipo, 1,
                                    {{u"Vite 8 mm"_s, 10, 12.5, 0, 1},
                                     {u"Reso vite 6 mm"_s, -1, 11.9, 0, 1},
                                     {u"Posa"_s, 1, 50, 0, 2},
                                     {u"Reso tasselli"_s, -2, 5, 10, 2}});
        const QString xml = esporta(*tipo, id, tipo->testata.nota ? u"Nota di credito esportata con successo !"_s
                                                                 : u"Fattura esportata con successo !"_s);
        validoPerXmllint(percorso);
        // The credit note is exported under the same name, so the invoice's file is removed before
        // the next round.
        QFile::remove(percorso);

        const NodoXml radice = CaricaXml(xml.toUtf8());
        const NodoXml* beni = fpa::figlio(fpa::figlio(&radice, "FatturaElettronicaBody"), "DatiBeniServizi");
        ASSERT_NE(beni, nullptr);
        const auto linee = FigliXml(beni, "DETTAGLIOLINEE");
        // Read in row order, so that the loop can pair each archive row with the file's line at
        // the same position.
        QSqlQuery righe = c().select(u"select Um, ValoreUnitario, TotaleImponibile from %1 where %2 = ? order by NumeroRiga"_s.arg(
                                         QLatin1String(tipo->righe.tabella), QLatin1String(tipo->righe.colonnaTestata)),
                                     {id});
        for (const NodoXml* linea : linee) {
            ASSERT_TRUE(righe.next());
            const double quantita = righe.value(0).toDouble(), unitario = righe.value(1).toDouble();
            SCOPED_TRACE(quantita);
            EXPECT_FALSE(LeggiTestoNodoFiglioXml(u"Quantita"_s, linea).startsWith(u'-'));
            const fpa::Riga r = fpa::leggiRiga(linea);
            EXPECT_DOUBLE_EQ(r.quantita, std::abs(quantita));
            // The sign moves from quantity to price: −1 × 11.90 becomes 1 × −11.90, and −2 × 5
            // less 10 % becomes 2 × −5 less 10 %, both with the total unchanged at −11.90 and
            // −9.00.
            EXPECT_DOUBLE_EQ(*r.prezzo, quantita < 0 ? -unitario : unitario);
            EXPECT_EQ(cent(*r.totale), cent(righe.value(2).toDouble()));
            EXPECT_EQ(cent(*r.totale) < 0, quantita < 0);
            // What the exchange system works out from the written price, quantity and discount.
            const double sconto = r.sconti[0].value_or(0);
            EXPECT_EQ(cent(*r.prezzo * r.quantita * (1 - sconto / 100)), cent(*r.totale));
        }
        // With the assertion inside the loop this checks both directions: no line without a row
        // and no row left without a line.
        EXPECT_FALSE(righe.next());
        EXPECT_EQ(linee.size(), 4u);

        const RiepilogoIva documento = RiepilogoIvaDocumento(c(), *tipo, id);
        const auto file = fpa::leggiRiepiloghi(beni);
        ASSERT_EQ(file.size(), documento.voci.size());
        // Summaries are compared by position, so the file must list the rates in the same order as
        // the document's own summary.
        for (size_t i = 0; i < file.size(); ++i) {
            EXPECT_EQ(file[i].aliquota, documento.voci[i].aliquota);
            EXPECT_EQ(cent(file[i].imponibile), cent(documento.voci[i].imponibile));
            EXPECT_EQ(cent(file[i].imposta), cent(documento.voci[i].imposta));
        }
        // 125,00 − 11,90 at 22 %, 50,00 − 9,00 at 10 %.
        EXPECT_EQ(cent(documento.voci[0].imponibile) + cent(documento.voci[1].imponibile), 11310 + 4100);
        EXPECT_EQ(c().scalar(u"select count(*) from %1 where %2 = ? and Um < 0"_s.arg(QLatin1String(tipo->righe.tabella),
                                                                                    QLatin1String(tipo->righe.colonnaTestata)),
                             {id})
                      .toInt(),
                  2);
    }
}

}  // namespace
