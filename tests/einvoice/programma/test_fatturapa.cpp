#include "core/Arithmetic.h"
#include "core/Options.h"
#include "documents/TipiDocumento.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/Totali.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"
#include "einvoice/ValidazioneXml.h"
#include "einvoice/XmlFatturaPA.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "core/Reopening.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlField>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// A firm, VAT codes, payment terms, banks and customers of every kind the exchange system tells
// apart; each test adds its document.
class FatturaPATest : public DataModuleTest {
public:
    void SetUp() override
    {
        conn().execScript(
            "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567890', CodFisc = '01234567890',"
            " IdPaese = 'IT', Via = 'Via Roma', Numero = '1', Cap = '20100', Comune = 'Milano', Provincia = 'MI',"
            " RegimeFiscale = 'RF01', Tel = '0212345678', Email = 'info@prova.it', FatturaAnno = 1;"
            "insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (1, 'Iva 22', 22, null),"
            " (2, 'Iva 10', 10, null), (3, 'Iva 4', 4, null), (4, 'Esente art. 10', 0, 'N4'),"
            " (5, 'Non imponibile', 0, 'N3.1'), (6, 'Iva 22 bis', 22, null), (7, 'Zero senza natura', 0, null),"
            " (8, 'Fuori campo', 0, 'N2'), (9, 'Escluse art. 15', 0, 'N1'), (10, 'Reverse charge edile', 0, 'N6.3');"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, PA_ModalitaPagamento_Codice) values"
            " (1, 'Bonifico 30/60/90', 3, 'MP05'), (2, 'Contanti', 0, 'MP01');"
            "insert into Bank (Id, Banca, Beneficiario, Iban, Annullato) values"
            " (1, 'Banca Uno', 'Brenvolt Prova', 'IT60X0542811101000000123456', 0),"
            " (2, 'Banca Due', null, 'IT02L1234512345123456789012', 0),"
            " (3, 'Banca Tre', null, 'it60 x054 2811 1010 0000 0123 456', 0);"
            "insert into prezziar (Id, Codice, Barre) values (1, 'ART1', '8001234567890');"
            "insert into Clienti (Id, Cliente, Codice, Via, Numero, Cap, Citta, Provincia, IdPaese, Iva, CodFiscale,"
            " PubblicaAmministrazione, CodiceUnivocoUfficio, Pec) values"
            " (1, 'Cliente Sdi S.p.A.', 'ABC1234', 'Via Verdi', '2', '00100', 'Roma', 'RM', 'IT', '09876543210', null, 0, null, null),"
            " (2, 'Cliente Pec S.r.l.', null, 'Via Bianchi', null, '10100', 'Torino', 'TO', 'IT', '11122233344', null, 0, null, 'cliente@pec.it'),"
            " (3, 'Comune di Prova', null, 'Piazza Municipio', '1', '50100', 'Firenze', 'FI', 'IT', '80012345678', '80012345678', 1, 'UFABCD', null),"
            " (4, 'Kunde GmbH', 'XXXXXXX', 'Hauptstrasse', '5', '10115', 'Berlin', null, 'DE', 'DE123456789', null, 0, null, null),"
            " (5, null, null, 'Via Neri', '3', '40100', 'Bologna', 'BO', 'IT', null, null, 0, null, null),"
            " (6, 'Kunde Wien GmbH', null, 'Mariahilfer Strasse', '12', '1060', 'Wien', 'Wien', 'AT', 'ATU12345678', null, 0, null, null),"
            " (7, 'Client London Ltd', null, 'Baker Street', '221B', 'NW1 6XE', 'London', 'Greater London', 'gb', 'GB123456789', null, 0, null, null),"
            " (8, 'Cliente Minuscolo S.r.l.', 'abc1234', 'Via Gialli', '4', '00100', 'Roma', 'rm', 'IT', '55566677788', null, 0, null, null);"
            "update Clienti set Nome = 'Mario', Cognome = 'Neri', CodFiscale = 'nrimra80a01a944x' where Id = 5;"
            "insert into Personale (Id, Personale, Iva, IdPaese) values (1, 'Trasporti Veloci', '05556667778', 'IT');");
        riapriQuery(*dm);
        cartella = db.dir() + u"/uscita"_s;
        QDir().mkpath(cartella);
        impostaOpzione(opz::CartellaEsportazioneFattureElettroniche, cartella);
    }

    bv::Connection& c() { return conn(); }

    // A document with its totals from its rows; rows are (description, quantity, price, discount, VAT code).
    struct Riga {
        QString descrizione;
        double quantita, prezzo, sconto;
        int iva;
        QString codice{};
        int articolo = 0;
    };
    qint64 documento(const TipoDocumento& tipo, int cliente, std::initializer_list<Riga> righe, const QString& progressivo = u"7"_s)
    {
        c().exec(u"insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, DatiTrasmissione_ProgressivoInvio,"
                 " DatiTrasmissione_FormatoTrasmissione, ModPagamento_Id, Banca_ID) values (0, ?, 12, ?, ?, ?, ?, 2, 1)"_s,
                 {tipo.testata.nota ? 1 : 0, bv::dateText(QDate(2024, 3, 15)), cliente, progressivo, cliente == 3 ? u"FPA12"_s : u"FPR12"_s});
        const qint64 id = c().lastInsertId();
        int n = 0;
        for (const Riga& r : righe) {
            const double aliquota = c().scalar(u"select Iva from Iva where ID = ?"_s, {r.iva}).toDouble();
            c().exec(u"insert into %1 (%2, NumeroRiga, TipoRiga, Codice, Articolo_ID, Descrizione, Um, ValoreUnitario,"
                     " Sconto, TotaleImponibile, AliquotaIva, Iva_ID) values (?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s
                         .arg(QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata)),
                     {id, ++n, r.codice, r.articolo, r.descrizione, r.quantita, r.prezzo, r.sconto,
                      ArrotondaDueDecimali(CalcolaImponibileRiga(0, r.sconto, 0, 0, 0, r.prezzo, r.quantita)), aliquota, r.iva});
        }
        AggiornaTotaliDocumento(c(), tipo, id);
        // Stored as the editor stores it: with the schedule of its terms.
        GeneraScadenze(c(), tipo, id, ModoScadenze::Ricostruisci);
        return id;
    }
    // The instalments a case writes take the place of the schedule of the terms.
    void rateProprie(qint64 id, const QString& valori)
    {
        c().exec(u"delete from FatturaScadenze where Fattura_ID = ?"_s, {id});
        c().exec(u"insert into FatturaScadenze (Fattura_ID, Tipo, Numero, DataScadenza, Importo, Banca_ID) values "_s + valori);
    }
    qint64 fattura(int cliente, std::initializer_list<Riga> righe, const QString& progressivo = u"7"_s)
    {
        return documento(fatturaVendita(), cliente, righe, progressivo);
    }

    // The export as the button runs it, answering the save dialog with the proposed name.
    QString esporta(const TipoDocumento& tipo, qint64 id, const QString& successo)
    {
        const QString percorso = cartella + u"/IT01234567890_00007.xml"_s;
        ScriptedDialogs d;
        d.expectSaveFile(percorso);
        d.expectMessage(successo);
        EXPECT_TRUE(esportaFatturaPA(tipo, id));
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    // The outside tool's verdict on the written file.
    static void validoPerXmllint(const QString& file)
    {
        QProcess p;
        p.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, SchemaFatturaPA(), file});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    int esportato(qint64 id) { return c().scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {id}).toInt(); }

    QString cartella;
};

struct Caso {
    const char* nome;
    bool nota;
    std::function<qint64(FatturaPATest&)> prepara;
    std::vector<const char*> presenti;
    std::vector<const char*> assenti;
};

class FatturaPACasi : public FatturaPATest, public ::testing::WithParamInterface<int> {};

// Each document is written, valid for xmllint against the official schema, and carries what its
// case is about.
TEST_P(FatturaPACasi, ScrittaValidaECompleta)
{
    const std::vector<Caso> casi = {
        {"destinatario con codice, testo con accenti e simboli", false,
         [](FatturaPATest& t) {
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
             const qint64 id = t.fattura(2, {{u"Merce"_s, 3, 10, 0, 2}});
             t.c().exec(u"update fattura set ModPagamento_Id = 1 where ID = ?"_s, {id});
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
             t.c().exec(u"update fattura set ScissionePagamenti = 1 where ID = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);  // the instalment is what the customer pays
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
             return t.fattura(5, {{u"A"_s, 1, 10, 0, 1}, {u"B"_s, 1, 0.05, 0, 6}, {u"C"_s, 1, 20, 0, 2},
                                  {u"D"_s, 1, 30, 0, 3}, {u"E"_s, 1, 40, 0, 4}});
         },
         {"<AliquotaIVA>4.00</AliquotaIVA>", "<AliquotaIVA>0.00</AliquotaIVA>", "<Natura>N4</Natura>",
          "<ImponibileImporto>10.05</ImponibileImporto>", "<Imposta>2.21</Imposta>", "<CodiceFiscale>NRIMRA80A01A944X</CodiceFiscale>",
          "<Nome>Mario</Nome>"},
         {}},
        {"ritenuta d'acconto e bollo", false,
         [](FatturaPATest& t) {
             t.c().exec(u"update opzioni set RitenutaAcconto = 1"_s);
             const qint64 id = t.fattura(1, {{u"Consulenza"_s, 1, 1000, 0, 1}});
             t.c().exec(u"update fattura set RitAccontoAziende = 1 where ID = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);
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
             t.c().exec(u"update ditta set Tel = '+39 02 12345678', Fax = '+39 021234567', Contatti = 1"_s);
             const qint64 id = t.fattura(7, {{u"Services"_s, 2, 150, 0, 5}});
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
             t.c().exec(u"update fattdett set NumeroRiga = 0 where NumFatt = ?"_s, {id});
             return id;
         },
         {"<CodiceDestinatario>ABC1234</CodiceDestinatario>", "<Provincia>RM</Provincia>",
          "<NumeroLinea>1</NumeroLinea>", "<NumeroLinea>2</NumeroLinea>", "<NumeroLinea>3</NumeroLinea>"},
         {"<NumeroLinea>0</NumeroLinea>", ">rm<"}},
        {"documenti di trasporto e vettore", false,
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"Merce"_s, 2, 5, 0, 1}});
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
             t.c().exec(u"update fattura set NCFattNumRif = 9, NCFattDataRif = '2024-02-20 00:00:00', Causale = ? where ID = ?"_s,
                        {QString(450, u'x'), id});
             const QString file = t.cartella + u"/dettaglio.pdf"_s;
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
    const Caso& caso = casi.at(size_t(GetParam()));
    SCOPED_TRACE(caso.nome);
    const qint64 id = caso.prepara(*this);
    const TipoDocumento& tipo = caso.nota ? notaCreditoVendita() : fatturaVendita();
    const QString xml = esporta(tipo, id, caso.nota ? u"Nota di credito esportata con successo !"_s
                                                     : u"Fattura esportata con successo !"_s);
    validoPerXmllint(cartella + u"/IT01234567890_00007.xml"_s);
    for (const char* s : caso.presenti) EXPECT_TRUE(xml.contains(QString::fromUtf8(s))) << s;
    for (const char* s : caso.assenti) EXPECT_FALSE(xml.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(esportato(id), 1);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(cartella).entryList({u".*.xml.*"_s}, QDir::Files | QDir::Hidden).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Documenti, FatturaPACasi, ::testing::Range(0, 12));

TEST_F(FatturaPATest, TextsLongerThanTheirFieldsAreCutAndTheExportSaysWhich)
{
    c().exec(u"update ditta set RagSoc = ?"_s, {QString(100, u'r')});
    const qint64 id = documento(fatturaVendita(), 1, {{QString(1260, u'd'), 1, 10, 0, 1}, {u"Breve"_s, 1, 5, 0, 1}});
    const QString xml = esporta(fatturaVendita(), id,
                                u"Fattura esportata con successo !\n\nAttenzione: nel file del documento n. 12/2024 questi testi"
                                " sono più lunghi di quanto la fattura elettronica ammette e sono stati tagliati:\n"
                                "Denominazione della ditta: 100 caratteri, scritti i primi 80\n"
                                "Descrizione della riga 1: 1260 caratteri, scritti i primi 1000"_s);
    validoPerXmllint(cartella + u"/IT01234567890_00007.xml"_s);
    EXPECT_TRUE(xml.contains(u"<Denominazione>"_s + QString(80, u'r') + u"</Denominazione>"_s));
    EXPECT_TRUE(xml.contains(u"<Descrizione>"_s + QString(1000, u'd') + u"</Descrizione>"_s));
}

// A NUL or another control character pasted into a description or the reason cannot go into XML:
// it is dropped, and the export says from which field, as it does for the widths it cuts.
TEST_F(FatturaPATest, ControlCharactersAreDroppedAndTheExportSaysWhere)
{
    const QString descrizione = u"Cavo"_s + QChar(0) + u" 3x1,5"_s + QChar(0x1B) + u"\tmm"_s;
    const qint64 id = documento(fatturaVendita(), 1, {{u"Breve"_s, 1, 5, 0, 1}, {descrizione, 1, 10, 0, 1}});
    c().exec(u"update fattura set Causale = ? where ID = ?"_s, {u"Fornitura"_s + QChar(0x0B) + u" cantiere"_s, id});
    ASSERT_EQ(c().scalar(u"select Descrizione from fattdett where NumeroRiga = 2"_s).toString(), descrizione);
    const QString xml = esporta(fatturaVendita(), id,
                                u"Fattura esportata con successo !\n\nAttenzione: nel file del documento n. 12/2024 questi testi"
                                " contenevano caratteri di controllo (invisibili, di solito copiati da un altro programma), che"
                                " la fattura elettronica non ammette e che sono stati tolti:\n"
                                "Causale: 1 carattere di controllo tolto\n"
                                "Descrizione della riga 2: 2 caratteri di controllo tolti"_s);
    validoPerXmllint(cartella + u"/IT01234567890_00007.xml"_s);
    EXPECT_TRUE(xml.contains(u"<Descrizione>Cavo 3x1,5\tmm</Descrizione>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<Causale>Fornitura cantiere</Causale>"_s));
}

TEST_F(FatturaPATest, CausaleInPezziDa200EAllegatoConNomeDa60)
{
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
    EXPECT_TRUE(xml.contains(u"<NomeAttachment>"_s + QString(56, u'n') + u".txt</NomeAttachment>"_s));
    // An empty file is attached with an empty text.
    EXPECT_TRUE(xml.contains(u"<Attachment></Attachment>"_s) || xml.contains(u"<Attachment/>"_s));
}

// The stamp duty falls on the amounts without VAT above the limit, in the invoice, the credit note
// and the file alike.
TEST_F(FatturaPATest, BolloSoloSugliImportiSenzaIva)
{
    c().exec(u"insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (11, 'Non soggetta', 0, 'N2.2')"_s);
    c().exec(u"update opzioni set MarcaDaBolloDocumenti = 1, LimiteMaxMarcaBollo = 77.47, ImportoMarcaBollo = 2,"
             " MarcaBolloVirtuale = 1"_s);
    struct CasoBollo {
        const char* nome;
        std::vector<Riga> righe;
        bool bollo;
    };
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
            const qint64 id = documento(*tipo, 1, {});
            int n = 0;
            for (const Riga& r : k.righe)
                c().exec(u"insert into %1 (%2, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, TotaleImponibile,"
                         " AliquotaIva, Iva_ID) values (?, ?, 'N', ?, 1, ?, ?, (select Iva from Iva where ID = ?), ?)"_s
                             .arg(QLatin1String(tipo->righe.tabella), QLatin1String(tipo->righe.colonnaTestata)),
                         {id, ++n, r.descrizione, r.prezzo, r.prezzo, r.iva, r.iva});
            const TotaliDocumento t = AggiornaTotaliDocumento(c(), *tipo, id);
            EXPECT_DOUBLE_EQ(t.ImportoMarcaBollo, k.bollo ? 2.0 : 0.0);
            EXPECT_DOUBLE_EQ(t.TotFattura, t.TotImponibile + t.TotImposta + (k.bollo ? 2.0 : 0.0));
            fatturapa::Documento doc;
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
    const qint64 id = fattura(1, {{u"a"_s, 1, 0.1, 0, 1}, {u"b"_s, 1, 0.1, 0, 1}, {u"c"_s, 1, 0.1, 0, 1}});
    const QString xml = esporta(fatturaVendita(), id, u"Fattura esportata"_s);
    EXPECT_TRUE(xml.contains(u"<ImponibileImporto>0.30</ImponibileImporto>"_s));
    EXPECT_TRUE(xml.contains(u"<Imposta>0.07</Imposta>"_s));
}

// The schema refuses the firm's empty postal code: the message names the element, nothing is left
// under the chosen name, the invoice stays as it was.
TEST_F(FatturaPATest, DocumentoNonValidoRifiutatoSenzaFileNeMarca)
{
    c().exec(u"update ditta set Cap = ''"_s);
    riapriQuery(*dm);
    const qint64 id = fattura(1, {{u"Merce"_s, 1, 10, 0, 1}});
    const QString percorso = cartella + u"/IT01234567890_00007.xml"_s;
    ScriptedDialogs d;
    d.expectSaveFile(percorso);
    d.expectMessage(u"l'elemento CAP"_s);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_TRUE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(esportato(id), 0);
    EXPECT_TRUE(d.messages().back().text.contains(u"formato richiesto"_s)) << d.messages().back().text.toStdString();
}

// Refusals before any file is chosen: each names what is wrong and leaves the document unmarked.
TEST_F(FatturaPATest, RifiutiPrimaDellaScrittura)
{
    struct Rifiuto {
        const char* nome;
        std::function<qint64(FatturaPATest&)> prepara;
        const char* messaggio;
    };
    const std::vector<Rifiuto> rifiuti = {
        {"cliente senza partita IVA né codice fiscale",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set CodFiscale = null where Id = 5"_s);
             return t.fattura(5, {{u"x"_s, 1, 10, 0, 1}});
         },
         "mancano sia la partita IVA sia il codice fiscale"},
        {"cliente scomparso",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
             t.c().exec(u"update fattura set Cliente_ID = 99 where ID = ?"_s, {id});
             return id;
         },
         "non è presente in archivio"},
        {"progressivo di sei caratteri", [](FatturaPATest& t) { return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}}, u"123456"_s); },
         "supera i cinque caratteri"},
        {"progressivo vuoto", [](FatturaPATest& t) { return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}}, QString()); },
         "manca il numero progressivo"},
        {"aliquota zero senza natura", [](FatturaPATest& t) { return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}, {u"y"_s, 1, 5, 0, 7}}); },
         "riga numero 2 ha aliquota IVA 0 senza natura"},
        {"totale di riga incoerente",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 2, 10, 0, 1}});
             t.c().exec(u"update fattdett set TotaleImponibile = 25 where NumFatt = ?"_s, {id});
             return id;
         },
         "riga numero 1 ha un totale di 25.00"},
        {"documento di trasporto senza data",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
             t.c().exec(u"insert into Ddt (Id, Numero, Data) values (7, 18, null)"_s);
             t.c().exec(u"insert into FatturaDDTRighe (Fattura_ID, DDT_ID) values (?, 7)"_s, {id});
             return id;
         },
         "documento di trasporto numero 18 non ha la data"},
        {"pubblica amministrazione senza codice ufficio",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set CodiceUnivocoUfficio = null where Id = 3"_s);
             return t.fattura(3, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Codice Univoco Ufficio"},
        {"nessuna riga", [](FatturaPATest& t) { return t.fattura(1, {}); }, "mancano le Righe di dettaglio della fattura"},
        {"natura generica N2", [](FatturaPATest& t) { return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}, {u"y"_s, 1, 5, 0, 8}}); },
         "codice IVA \"Fuori campo\" della riga numero 2 ha la natura generica N2, non più ammessa"},
        {"inversione contabile con scissione dei pagamenti",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"Lavori"_s, 1, 1000, 0, 10}});
             t.c().exec(u"update fattura set ScissionePagamenti = 1 where ID = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);  // the instalment is what the customer pays
             return id;
         },
         "natura N6.3 (inversione contabile), incompatibile con la scissione dei pagamenti"},
        {"ritenuta a un cliente estero",
         [](FatturaPATest& t) {
             t.c().exec(u"update opzioni set RitenutaAcconto = 1"_s);
             const qint64 id = t.fattura(6, {{u"Beratung"_s, 1, 1000, 0, 5}});
             t.c().exec(u"update fattura set RitAccontoAziende = 1 where ID = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);
             return id;
         },
         "il cliente non risiede in Italia"},
        {"totali non ricalcolati dopo una modifica delle righe",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
             t.c().exec(u"update fattura set TotImponibile = 11 where ID = ?"_s, {id});
             return id;
         },
         "totale imponibile del documento (11.00) non corrisponde alle sue righe (10.00)"},
        {"rate che non coprono il totale",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
             t.rateProprie(id, QString(u"(%1, 'F', 1, null, 5, 0)"_s).arg(id));
             return id;
         },
         "le rate del documento (5.00) non corrispondono al totale da pagare (12.20)"},
        // Last: they leave the customers' codes wrong.
        {"codice destinatario di cinque caratteri",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set Codice = 'ABC12' where Id = 1"_s);
             return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Attenzione ! Il codice destinatario del cliente Cliente Sdi S.p.A. (il campo \"Codice sdi\" della scheda"
         " anagrafica, pagina Fattrazione Elettronica) è \"ABC12\" e deve essere di 7 caratteri, ne ha 5: la fattura"
         " elettronica non sarebbe accettata. Prego correggerlo nella scheda anagrafica !"},
        // Cut to seven, it would be another channel's code.
        {"codice destinatario di otto caratteri",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set Codice = 'KRRH6B9X' where Id = 1"_s);
             return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Attenzione ! Il codice destinatario del cliente Cliente Sdi S.p.A. (il campo \"Codice sdi\" della scheda"
         " anagrafica, pagina Fattrazione Elettronica) è \"KRRH6B9X\" e deve essere di 7 caratteri, ne ha 8: la fattura"
         " elettronica non sarebbe accettata. Prego correggerlo nella scheda anagrafica !"},
        {"codice ufficio di sette caratteri",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set CodiceUnivocoUfficio = 'UFABCDE' where Id = 3"_s);
             return t.fattura(3, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Il codice destinatario del cliente Comune di Prova (il campo \"Codice Univoco Pubblica Amm.\" della scheda"
         " anagrafica, pagina Fattrazione Elettronica) è \"UFABCDE\" e deve essere di 6 caratteri, ne ha 7"},
    };
    for (const Rifiuto& r : rifiuti) {
        SCOPED_TRACE(r.nome);
        const qint64 id = r.prepara(*this);
        ScriptedDialogs d;
        d.expectMessage(QString::fromUtf8(r.messaggio));
        EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
        EXPECT_EQ(esportato(id), 0);
        EXPECT_TRUE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// What the common replacements leave outside the schema's range stops the export, naming the field
// and the character; nothing is written.
TEST_F(FatturaPATest, CarattereNonAmmessoNominatoConIlCampo)
{
    const qint64 id = fattura(1, {{u"ok"_s, 1, 10, 0, 1}, {u"Neve ☃ – fresca"_s, 1, 5, 0, 1}});
    const QString percorso = cartella + u"/IT01234567890_00007.xml"_s;
    ScriptedDialogs d;
    d.expectSaveFile(percorso);
    d.expectMessage(u"Attenzione il campo Descrizione della riga 2 contiene il carattere \"☃\" (U+2603)"_s);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_EQ(esportato(id), 0);
}

// Choosing a customer abroad never sets the withholding, whatever its VAT number.
TEST_F(FatturaPATest, RitenutaSoloPerClientiInItalia)
{
    EXPECT_TRUE(DatiClienteDocumento(c(), 1, true).value(u"RitAccontoAziende"_s).toBool());
    EXPECT_FALSE(DatiClienteDocumento(c(), 6, true).value(u"RitAccontoAziende"_s).toBool());
    EXPECT_FALSE(DatiClienteDocumento(c(), 7, true).value(u"RitAccontoAziende"_s).toBool());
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
    const qint64 id = c().lastInsertId();
    const int codici[] = {1, 2, 3, 4, 9, 1, 2};
    double righe = 0;
    for (int i = 0; i < 300; ++i) {
        const int iva = codici[i % 7];
        const double quantita = 1 + (i * 7) % 13 + ((i % 3) ? 0.5 : 0);
        const double prezzo = 0.997 + (i * 37 % 1000) / 7.0;
        const double sconto = (i % 4 == 0) ? 7.5 : (i % 5 == 0) ? 12.35 : 0;
        const double aliquota = c().scalar(u"select Iva from Iva where ID = ?"_s, {iva}).toDouble();
        const double totale = ArrotondaDueDecimali(CalcolaImponibileRiga(0, sconto, 0, 0, 0, prezzo, quantita));
        righe += totale;
        c().exec(u"insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto,"
                 " TotaleImponibile, AliquotaIva, Iva_ID) values (?, 0, 'N', ?, ?, ?, ?, ?, ?, ?)"_s,
                 {id, u"Riga "_s + QString::number(i + 1), quantita, prezzo, sconto, totale, aliquota, iva});
    }
    AggiornaTotaliDocumento(c(), fatturaVendita(), id);
    GeneraScadenze(c(), fatturaVendita(), id, ModoScadenze::Ricostruisci);
    const QSqlRecord tot =
        c().firstRow(u"select TotImponibile, TotImposta, RitenutaAcconto, TotFattura from fattura where ID = ?"_s, {id});
    const auto cent = [](double v) { return std::llround(v * 100); };
    // The fixture shows the drift: the rows' rounded totals do not add up to the stored taxable amount.
    ASSERT_NE(cent(righe), cent(tot.value(0).toDouble()));

    const QString xml = esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    validoPerXmllint(cartella + u"/IT01234567890_00007.xml"_s);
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
        const qint64 arrotondamento = cent(LeggiTestoNodoFiglioXml(u"Arrotondamento"_s, r).toDouble());
        const std::pair<QString, QString> gruppo{aliquota, LeggiTestoNodoFiglioXml(u"Natura"_s, r)};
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
    EXPECT_EQ(rate, imponibile + imposta - cent(tot.value(2).toDouble()));
}

// The user ticks "Includi in xml" beside the carrier and saves: the file carries the transport data.
TEST_F(FatturaPATest, IncludiInXmlDelVettoreScriveIlTrasporto)
{
    const qint64 id = fattura(1, {{u"Merce"_s, 2, 5, 0, 1}});
    c().exec(u"update fattura set Cliente = 'Cliente Sdi S.p.A.', Personale_ID = 1, Colli = 3 where ID = ?"_s, {id});
    c().exec(u"update Clienti set NominativoVisualizzato = Cliente"_s);
    riapriQuery(*dm);
    EXPECT_FALSE(esporta(fatturaVendita(), id, u"Fattura esportata"_s).contains(u"<DatiTrasporto>"_s));

    TfrmGrigliaFatture* lista = &istanza(frmGrigliaFatture);
    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate(u"ID"_s, id));
    ScriptedDialogs d;
    d.expectModal([](QDialog&) {
        Form7->PageControl1->setCurrentWidget(Form7->DBCheckBox7->parentWidget());
        QTest::mouseClick(Form7->DBCheckBox7, Qt::LeftButton);
        Form7->spdIndietroClick();
        return int(QDialog::Accepted);
    });
    lista->spdAvantiClick();
    EXPECT_EQ(c().scalar(u"select DatiAnagraficiVettore from fattura where ID = ?"_s, {id}).toInt(), 1);
    QFile::remove(cartella + u"/IT01234567890_00007.xml"_s);
    const QString xml = esporta(fatturaVendita(), id, u"Fattura esportata"_s);
    EXPECT_TRUE(xml.contains(u"<Denominazione>Trasporti Veloci</Denominazione>"_s));
    EXPECT_TRUE(xml.contains(u"<NumeroColli>3</NumeroColli>"_s));
}

TEST_F(FatturaPATest, AllegatoScomparsoFermaLEsportazione)
{
    const qint64 id = fattura(1, {{u"x"_s, 1, 10, 0, 1}});
    c().exec(u"insert into Fattura_Allegati (Fattura_Id, NomeAttachment, PercorsoCompleto) values (?, 'a', '/non/esiste.pdf')"_s, {id});
    ScriptedDialogs d;
    d.expectSaveFile(cartella + u"/f.xml"_s);
    d.expectMessage(u"Attenzione non è più presente il file allegato : /non/esiste.pdf"_s);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_FALSE(QFile::exists(cartella + u"/f.xml"_s));
    EXPECT_EQ(esportato(id), 0);
}

TEST_F(FatturaPATest, FileEsistenteSovrascrittoSoloSeConfermato)
{
    const qint64 id = fattura(1, {{u"x"_s, 1, 10, 0, 1}});
    const QString percorso = cartella + u"/IT01234567890_00007.xml"_s;
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    {
        ScriptedDialogs d;
        d.expectSaveFile(percorso);
        d.expectMessage(u"Il file e' gia' presente ! Sovrascriverlo ?"_s, bv::mbNo);
        EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    }
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
    f.close();
    EXPECT_EQ(esportato(id), 0);
    ScriptedDialogs d;
    d.expectSaveFile(percorso);
    d.expectMessage(u"Sovrascriverlo"_s, bv::mbYes);
    d.expectMessage(u"Fattura esportata con successo !"_s);
    EXPECT_TRUE(esportaFatturaPA(fatturaVendita(), id));
    validoPerXmllint(percorso);
}

// The file is for others to read (the accountant, another workstation's user): a new one gets what the
// umask gives, a replaced one keeps the permissions it had.
TEST_F(FatturaPATest, FileLeggibileComeOgniNuovoFile)
{
    const mode_t prima = ::umask(022);
    const qint64 id = fattura(1, {{u"x"_s, 1, 10, 0, 1}});
    esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    const QString percorso = cartella + u"/IT01234567890_00007.xml"_s;
    const auto nuovo = QFile::permissions(percorso);
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ScriptedDialogs d;
    d.expectSaveFile(percorso);
    d.expectMessage(u"Sovrascriverlo"_s, bv::mbYes);
    d.expectMessage(u"Fattura esportata con successo !"_s);
    EXPECT_TRUE(esportaFatturaPA(fatturaVendita(), id));
    const auto sostituito = QFile::permissions(percorso);
    ::umask(prima);
    EXPECT_TRUE(nuovo.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_FALSE(nuovo.testAnyFlags(QFile::WriteGroup | QFile::WriteOther | QFile::ExeOwner));
    EXPECT_EQ(sostituito, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

// With the option on, totals that disagree with the rows ask first; the withholding is no
// difference.
TEST_F(FatturaPATest, VerificaCoerenzaContaLaRitenuta)
{
    c().exec(u"update opzioni set RitenutaAcconto = 1"_s);
    const qint64 id = fattura(1, {{u"x"_s, 1, 100, 0, 1}});
    c().exec(u"update fattura set RitAccontoAziende = 1 where ID = ?"_s, {id});
    AggiornaTotaliDocumento(c(), fatturaVendita(), id);
    EXPECT_EQ(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id), QString());

    c().exec(u"update fattura set TotFattura = 200 where ID = ?"_s, {id});
    EXPECT_TRUE(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id).startsWith(u"Il totale della fattura:"_s));
    impostaOpzione(opz::VerificaCoerenza_FattureElett_PrimaEsportazione, true);
    ScriptedDialogs d;
    d.expectMessage(u"diverso da quello calcolato"_s, bv::mbNo);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_EQ(esportato(id), 0);
}

// The check works the totals out as the document does, rate by rate: two rates rounded each on its
// own are no difference, and a header that disagrees with them still is. The rows are stored as the
// row entry stores them, unrounded.
TEST_F(FatturaPATest, VerificaCoerenzaPerAliquota)
{
    impostaOpzione(opz::VerificaCoerenza_FattureElett_PrimaEsportazione, true);
    const qint64 id = fattura(1, {});
    int n = 0;
    for (const Riga& r : {Riga{u"Viti"_s, 10, 3.85, 7, 1}, Riga{u"Dadi"_s, 2, 4.5325, 0, 2}})
        c().exec(u"insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto,"
                 " TotaleImponibile, AliquotaIva, Iva_ID) values (?, ?, 'N', ?, ?, ?, ?, ?, ?, ?)"_s,
                 {id, ++n, r.descrizione, r.quantita, r.prezzo, r.sconto,
                  CalcolaImponibileRiga(0, r.sconto, 0, 0, 0, r.prezzo, r.quantita), r.iva == 1 ? 22 : 10, r.iva});
    AggiornaTotaliDocumento(c(), fatturaVendita(), id);
    GeneraScadenze(c(), fatturaVendita(), id, ModoScadenze::Ricostruisci);
    const QSqlRecord t = c().firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = ?"_s, {id});
    ASSERT_DOUBLE_EQ(t.value(0).toDouble(), 44.88);
    ASSERT_DOUBLE_EQ(t.value(1).toDouble(), 8.79);
    ASSERT_DOUBLE_EQ(t.value(2).toDouble(), 53.67);

    EXPECT_EQ(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id), QString());
    esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);  // no question before the file

    // The figures of the rows' sum rounded once, as a header worked out so would state them.
    c().exec(u"update fattura set TotImponibile = 44.87, TotImposta = 8.78, TotFattura = 53.65 where ID = ?"_s, {id});
    EXPECT_EQ(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id),
              u"Il totale imponibile della fattura: ha un imponibile di : 44,87 diverso da quello calcolato: 44,88\n"
              "Il totale imposta della fattura: ha un valore di : 8,78 diverso da quello calcolato: 8,79\n"
              "Il totale della fattura: ha un valore di : 53,65 diverso da quello calcolato: 53,67\n"_s);
    c().exec(u"update fattdett set TotaleImponibile = 35.9 where NumFatt = ? and NumeroRiga = 1"_s, {id});
    EXPECT_TRUE(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id)
                    .startsWith(u"La riga numero:1 ha un imponibile di : 35,90 diverso da quello calcolato: 35,81"_s));
}

// The checks on what the file carries, on documents the reader could not have built.
TEST(FatturaPAVerifica, RiepiloghiERitenuteIncoerentiRifiutati)
{
    using namespace fatturapa;
    const auto base = [] {
        Documento d;
        Linea l;
        l.numero = 1;
        l.quantita = 2;
        l.prezzoUnitario = 10;
        l.prezzoTotale = l.imponibileEsatto = 20;
        l.aliquota = 22;
        l.impostaEsatta = 4.4;
        d.linee.push_back(l);
        d.riepiloghi.push_back({22, {}, 0, 20, 4.4});
        d.totImponibile = 20;
        d.totImposta = 4.4;
        return d;
    };
    EXPECT_FALSE(verifica(base()).has_value());
    struct Caso {
        std::function<void(Documento&)> guasto;
        const char* messaggio;
    };
    const std::vector<Caso> casi = {
        {[](Documento& d) { d.riepiloghi[0].imposta = 4.38; }, "ha un'imposta di 4.38"},
        {[](Documento& d) { d.riepiloghi[0].imponibile = 20.01; }, "diverso dalla somma delle sue righe"},
        {[](Documento& d) {
             d.riepiloghi[0].imponibile = 21.01;
             d.riepiloghi[0].arrotondamento = 1.01;
         }, "diverso dalla somma delle sue righe"},
        {[](Documento& d) { d.riepiloghi.clear(); }, "manca il riepilogo IVA dell'aliquota 22.00"},
        {[](Documento& d) { d.riepiloghi.push_back({10, {}, 0, 0, 0}); }, "aliquota 10.00 non ha righe"},
        {[](Documento& d) { d.totImposta = 4.41; }, "totale imposta del documento (4.41) non corrisponde alle sue righe (4.40)"},
        {[](Documento& d) {
             d.rate.push_back({});
             d.rate.back().importo = 24.4;
             d.daPagare = 24.41;
         }, "le rate del documento (24.40) non corrispondono al totale da pagare (24.41)"},
        {[](Documento& d) { d.linee[0].natura = u"N4"_s; }, "e una natura"},
        {[](Documento& d) { d.linee[0].ritenuta = true; }, "senza i dati della ritenuta"},
        {[](Documento& d) { d.ritenuta = 4; }, "nessuna riga soggetta a ritenuta"},
        {[](Documento& d) { d.linee[0].sconto = 10; }, "diverso da prezzo per quantità meno sconto (18.00)"},
    };
    for (const Caso& c : casi) {
        Documento d = base();
        c.guasto(d);
        const auto r = verifica(d);
        ASSERT_TRUE(r.has_value()) << c.messaggio;
        EXPECT_TRUE(r->messaggio.contains(QString::fromUtf8(c.messaggio))) << r->messaggio.toStdString();
    }
}

TEST(FatturaPAFormati, ImportiArrotondatiMaiTroncati)
{
    const std::vector<std::tuple<double, QString, QString>> casi = {
        // value, as a total, as a price
        {2.345, u"2.35"_s, u"2.345"_s},
        {10, u"10.00"_s, u"10.00"_s},
        {1.5, u"1.50"_s, u"1.50"_s},
        {0.123456789, u"0.12"_s, u"0.12345679"_s},
        {-0.001, u"0.00"_s, u"-0.001"_s},
        {123456789.999, u"123456790.00"_s, u"123456789.999"_s},
    };
    for (const auto& [v, totale, prezzo] : casi) {
        EXPECT_EQ(fatturapa::importo(v), totale) << v;
        EXPECT_EQ(fatturapa::prezzo(v), prezzo) << v;
    }
}

TEST(FatturaPANomeFile, ProgressivoCompletatoORifiutato)
{
    QSqlRecord ditta;
    for (const char* col : {"IdPaese", "PIva", "CodFisc", "Trasmissione_CodFisc"}) ditta.append(QSqlField(QLatin1String(col)));
    ditta.setValue(u"IdPaese"_s, u"IT"_s);
    ditta.setValue(u"PIva"_s, u"01234567890"_s);
    ditta.setValue(u"CodFisc"_s, u"rssmra80a01h501u"_s);
    ditta.setValue(u"Trasmissione_CodFisc"_s, 0);
    QString nome;
    EXPECT_FALSE(fatturapa::nomeFile(ditta, u"7"_s, nome).has_value());
    EXPECT_EQ(nome, u"IT01234567890_00007.xml"_s);
    EXPECT_FALSE(fatturapa::nomeFile(ditta, u"00042"_s, nome).has_value());
    EXPECT_EQ(nome, u"IT01234567890_00042.xml"_s);
    ditta.setValue(u"Trasmissione_CodFisc"_s, 1);
    EXPECT_FALSE(fatturapa::nomeFile(ditta, u"12"_s, nome).has_value());
    EXPECT_EQ(nome, u"ITRSSMRA80A01H501U_00012.xml"_s);
    EXPECT_TRUE(fatturapa::nomeFile(ditta, u"123456"_s, nome).has_value());
}

}  // namespace
