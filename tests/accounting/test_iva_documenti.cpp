// The VAT books hold each document's own figures: those of its VAT summary, which its electronic
// invoice states, never its rows rounded one by one and added up.
#include "accounting/Bilancio.h"
#include "accounting/LiquidazioneIva.h"
#include "accounting/RegistriIva.h"
#include "documents/NotaCredito.h"
#include "documents/RiepilogoIva.h"
#include "core/Arithmetic.h"
#include "documents/RigheDocumento.h"
#include "documents/Totali.h"
#include "einvoice/FatturaPAEmessa.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "einvoice/XmlFatturaPA.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QMap>
#include <QSqlQuery>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kPc = u"PROVA"_s;

// Rate records 1, 2, 3 of 22, 10 and 4 %; accounts 1 purchases, 2 sales.
const char* const kArchivio =
    "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22%', 22), (2, 'Iva 10%', 10), (3, 'Iva 4%', 4);"
    "insert into ContabilitaConti (Id, Descrizione) values (1, 'Acquisto merci'), (2, 'Vendita merci');"
    "insert into Clienti (Id, NominativoDocumenti, Iva) values (1, 'ROSSI MARIO', '01234567897');"
    "update opzioni set conto_ID_Predefinito_su_NoteCreditoVendita_Merce = 2;";

struct Riga {
    double quantita, prezzo, sconto1, sconto2;
    int iva;  // 1, 2 or 3
    double pagato = 0;  // a row of an invoiced till receipt: what was paid for it, VAT included
    bool alBanco = false;  // ... of an invoiced counter unloading instead
};

int aliquota(int iva) { return iva == 1 ? 22 : iva == 2 ? 10 : 4; }

// Figures per rate: taxable, VAT.
using Cifre = QMap<int, std::pair<double, double>>;

struct Documento {
    const char* caso;
    const TipoDocumento& (*tipo)();
    std::vector<Riga> righe;
    Cifre atteso;  // per rate, as the document states it
    // A credit note of the document before it in the table, its rows copied as the program copies them.
    bool notaDellaPrecedente = false;
};

// 200 rows at three rates, prices of three decimals and discounts: row by row the register said
// 445,92 / 98,14 at 22 % and 443,25 / 17,78 at 4 %.
std::vector<Riga> duecentoRighe()
{
    std::vector<Riga> r;
    for (int i = 0; i < 200; ++i)
        r.push_back({double(1 + i % 7), std::round((1.235 + (i % 11) * 0.107) * 1000) / 1000, (i % 5) * 2.5, 0, 1 + i % 3});
    return r;
}

// 132 rows of 67,40 and one of 198,925: exactly 9.095,725, which added as doubles reads 9.095,72499999998.
std::vector<Riga> centoTrentatreRighe()
{
    std::vector<Riga> r(132, {1, 67.4, 0, 0, 1});
    r.push_back({1, 198.925, 0, 0, 1});
    return r;
}

const std::vector<Documento>& documenti()
{
    static const std::vector<Documento> d = {
        {"a 200-row invoice", fatturaVendita, duecentoRighe(),
         {{22, {445.89, 98.10}}, {10, {442.00, 44.20}}, {4, {443.26, 17.73}}}},
        {"three rates, rows of a few cents", fatturaVendita,
         {{1, 0.104, 0, 0, 1}, {1, 0.104, 0, 0, 1}, {1, 0.104, 0, 0, 1}, {3, 1.115, 0, 0, 2}, {1, 2.345, 0, 0, 2},
          {7, 0.655, 0, 0, 3}, {1, 1.005, 0, 0, 3}},
         {{22, {0.31, 0.07}}, {10, {5.69, 0.57}}, {4, {5.59, 0.22}}}},
        {"a credit note", notaCreditoVendita,
         {{3, 3.85, 7, 0, 1}, {1, 1.115, 0, 0, 1}, {1, 0.335, 0, 0, 2}, {2, 4.445, 0, 0, 3}},
         {{22, {11.86, 2.61}}, {10, {0.34, 0.03}}, {4, {8.89, 0.36}}}},
        // 100 × 2,15 less 10 % and 5 %, and more rows of three decimals: 575,33 in all, 575,34 row by row.
        {"a purchase of three-decimal rows", fatturaAcquisto,
         {{100, 2.15, 10, 5, 1}, {37, 4.127, 10, 5, 1}, {13, 7.333, 10, 5, 2}, {9, 12.345, 10, 5, 3}, {3, 0.875, 0, 0, 1},
          {1, 0.105, 0, 0, 1}},
         {{22, {317.11, 69.76}}, {10, {81.51, 8.15}}, {4, {94.99, 3.80}}}},
        // A till receipt invoiced: 1,25 at 10 % and 10,00 at 22 %. Each rate charges what was paid at it,
        // its taxable amount worked back from that: 1,25 / 1,10 = 1,136 and 10,00 / 1,22 = 8,197.
        {"an invoiced till receipt", fatturaVendita,
         {{1, 1.25 / 1.1, 0, 0, 2, 1.25}, {1, 10 / 1.22, 0, 0, 1, 10.00}},
         {{22, {8.20, 1.80}}, {10, {1.14, 0.11}}}},
        // Two items paid 4,70 each at 22 %: 9,40 worked back at the rate, not item by item (7,71 / 1,69).
        {"a till receipt of two items", fatturaVendita, {{2, 3.8525, 0, 0, 1, 9.40}}, {{22, {7.70, 1.70}}}},
        // Its credit note reverses the invoice's own figures, not its rows' price × quantity (7,71 / 1,70).
        {"the credit note of a till receipt's invoice", notaCreditoVendita, {}, {{22, {7.70, 1.70}}}, true},
        // The same sale unloaded at the counter and invoiced, and its credit note.
        {"an invoiced counter unloading", fatturaVendita, {{2, 3.8525, 0, 0, 1, 9.40, true}}, {{22, {7.70, 1.70}}}},
        {"the credit note of a counter unloading's invoice", notaCreditoVendita, {}, {{22, {7.70, 1.70}}}, true},
        // Rates whose VAT rounded once over the rows came a cent off their own taxable times the rate.
        {"two rates that round apart", fatturaVendita, {{10, 3.85, 7, 0, 1}, {2, 4.5325, 0, 0, 2}},
         {{22, {35.81, 7.88}}, {10, {9.07, 0.91}}}},
        {"one rate", fatturaVendita, {{1, 186.065625, 0, 0, 1}}, {{22, {186.07, 40.94}}}},
        {"a credit note whose rates round apart", notaCreditoVendita, {{10, 3.85, 7, 0, 1}, {2, 4.5325, 0, 0, 2}},
         {{22, {35.81, 7.88}}, {10, {9.07, 0.91}}}},
        {"a purchase at 4 and 10 %", fatturaAcquisto, {{1, 129.37375, 0, 0, 3}, {1, 165.12, 0, 0, 2}},
         {{4, {129.37, 5.17}}, {10, {165.12, 16.51}}}},
        {"a 133-row invoice", fatturaVendita, centoTrentatreRighe(), {{22, {9095.73, 2001.06}}}},
    };
    return d;
}

double cent(double v) { return std::round(v * 100) / 100; }

// The summaries of an electronic invoice as written.
Cifre datiRiepilogo(const QByteArray& xml)
{
    Cifre c;
    QXmlStreamReader r(xml);
    double a = 0, imponibile = 0;
    while (r.readNextStartElement() || !r.atEnd()) {
        if (!r.isStartElement()) {
            r.readNext();
            continue;
        }
        const QStringView n = r.name();
        if (n == u"DatiRiepilogo") a = imponibile = 0;
        else if (n == u"AliquotaIVA" && a == 0) a = r.readElementText().toDouble();
        else if (n == u"ImponibileImporto") imponibile = r.readElementText().toDouble();
        else if (n == u"Imposta") c[int(a)] = {imponibile, r.readElementText().toDouble()};
    }
    return c;
}

class IvaDocumenti : public ::testing::Test {
protected:
    bv::Connection& conn() { return db.conn(); }
    TempArchive db{TempArchive::Content::FullSchema};

    // Writes the document as the program does (rows, then its totals); its key. `precedente` is the
    // key of the document written before it.
    qint64 scrivi(const Documento& d, int numero, qint64 precedente)
    {
        const TipoDocumento& tipo = d.tipo();
        const bool acquisto = tipo.testata.carico;
        conn().exec(u"insert into fattura (Carico, FattNota, Num, NumeroCarico, Data, DataRegistrazione, Cliente_ID, NCFattIDRif)"
                    " values (?, ?, ?, ?, '2024-02-10 00:00:00', '2024-02-12 00:00:00', 1, ?)"_s,
                    {acquisto ? 1 : 0, tipo.testata.nota ? 1 : 0, numero, numero, d.notaDellaPrecedente ? precedente : 0});
        const qint64 id = conn().lastInsertId();
        if (d.notaDellaPrecedente) {
            EXPECT_TRUE(ImportaRigheFatturaInNota(conn(), id));
            return id;
        }
        // Purchase rows take a second discount in cascade and go to the purchases account; a sales row
        // from a till receipt keeps the receipt and what was paid, one from a counter unloading its mark.
        const bool scontrino = tipo.righe.colonnaScontrino != nullptr;
        const QString sql = u"insert into %1 (%2, NumeroRiga, Descrizione, Um, ValoreUnitario, Sconto, Iva_ID, AliquotaIva,"
                            " TotaleImponibile, ContabilitaConti_ID%3) values (?, ?, 'Merce', ?, ?, ?, ?, ?, ?, ?%4)"_s.arg(
                                QString::fromLatin1(tipo.righe.tabella), QString::fromLatin1(tipo.righe.colonnaTestata),
                                acquisto    ? u", Sconto2"_s
                                : scontrino ? u", %1, %2, %3"_s.arg(QLatin1String(tipo.righe.colonnaScontrino),
                                                                    QLatin1String(tipo.righe.colonnaPagata),
                                                                    QLatin1String(tipo.righe.colonnaTotale))
                                            : QString(),
                                acquisto ? u", ?"_s : scontrino ? u", ?, ?, ?"_s : QString());
        int n = 0;
        for (const Riga& r : d.righe) {
            const double imponibile = CalcolaImponibileRiga(0, r.sconto1, r.sconto2, 0, 0, r.prezzo, r.quantita);
            QVariantList v{id, ++n, r.quantita, r.prezzo, r.sconto1, r.iva, aliquota(r.iva), cent(imponibile), acquisto ? 1 : 2};
            if (acquisto) v << r.sconto2;
            else if (scontrino)
                v << (r.pagato > 0 && !r.alBanco ? QVariant(1) : QVariant()) << (r.alBanco ? 1 : 0)
                  << (r.pagato > 0 ? QVariant(r.pagato) : QVariant());
            conn().exec(sql, v);
        }
        AggiornaTotaliDocumento(conn(), tipo, id, tipo.totali.variante);
        return id;
    }
};

// Each document's summary is its totals split by rate; its electronic invoice states the same
// figures; each register line, the settlement's rows and the balance hold them, to the cent.
TEST_F(IvaDocumenti, RegistersSettlementAndBalanceHoldTheDocumentsOwnFigures)
{
    conn().execScript(QString::fromLatin1(kArchivio));
    std::vector<qint64> id;
    for (const Documento& d : documenti()) id.push_back(scrivi(d, int(id.size()) + 1, id.empty() ? 0 : id.back()));

    for (size_t i = 0; i < id.size(); ++i) {
        const Documento& d = documenti()[i];
        SCOPED_TRACE(d.caso);
        const RiepilogoIva r = RiepilogoIvaDocumento(conn(), d.tipo(), id[i]);
        Cifre riepilogo;
        for (const VoceRiepilogoIva& v : r.voci) riepilogo[int(v.aliquota)] = {v.imponibile, v.imposta};
        EXPECT_EQ(riepilogo, d.atteso);
        double imponibile = 0, imposta = 0;
        for (const auto& [a, b] : d.atteso) {
            imponibile += a;
            imposta += b;
        }
        const QSqlRecord t = conn().firstRow(u"select TotImponibile, TotImposta from fattura where ID = ?"_s, {id[i]});
        EXPECT_DOUBLE_EQ(t.value(0).toDouble(), cent(imponibile));
        EXPECT_DOUBLE_EQ(t.value(1).toDouble(), cent(imposta));
        if (!d.tipo().testata.carico) {
            fatturapa::Documento doc;
            ASSERT_FALSE(fatturapa::leggi(conn(), d.tipo(), id[i], doc));
            EXPECT_FALSE(fatturapa::verifica(doc));
            QByteArray xml;
            ASSERT_FALSE(fatturapa::scrivi(doc, xml));
            EXPECT_EQ(datiRiepilogo(xml), d.atteso) << xml.constData();
        }
    }

    const PeriodoStampa p = PeriodoStampa::daTesti(u"01/01/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(CompilaRegistroIva(conn(), Registro::Vendite, p, kPc), QString());
    ASSERT_EQ(CompilaRegistroIva(conn(), Registro::Acquisti, p, kPc), QString());
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (2024, 1)"_s);
    const qint64 trimestre = conn().lastInsertId();
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneTrimestrale, trimestre));
    conn().exec(u"insert into ContabilitaChiusuraIvaMensile (Anno, Mese) values (2024, 2)"_s);
    const qint64 mese = conn().lastInsertId();
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneMensile, mese));
    CompilaBilancio(conn(), p, kPc);

    // Each document's register lines, by rate, with the sign of the document.
    Cifre vendite, acquisti;
    double venditeImponibile = 0, acquistiImponibile = 0;
    for (size_t i = 0; i < id.size(); ++i) {
        const Documento& d = documenti()[i];
        SCOPED_TRACE(d.caso);
        const bool acquisto = d.tipo().testata.carico;
        const double segno = d.tipo().testata.nota ? -1 : 1;
        Cifre linee;
        QSqlQuery q = conn().select(u"select Iva_ID, TotaleImponibile, TotaleImposta, Totale from %1 where NomeComputer = ?"
                                    " and Fattura_ID = ?"_s.arg(acquisto ? u"TempContabilitaRegistroAcquisti"_s
                                                                         : u"TempContabilitaRegistroVendite"_s),
                                    {kPc, id[i]});
        while (q.next()) {
            auto& l = linee[aliquota(q.value(0).toInt())];
            l.first += segno * q.value(1).toDouble();
            l.second += segno * q.value(2).toDouble();
            EXPECT_DOUBLE_EQ(cent(q.value(3).toDouble()), cent(q.value(1).toDouble() + q.value(2).toDouble()));
        }
        for (auto& [a, b] : linee) {
            a = cent(a);
            b = cent(b);
        }
        EXPECT_EQ(linee, d.atteso);
        Cifre& lato = acquisto ? acquisti : vendite;
        for (auto it = d.atteso.cbegin(); it != d.atteso.cend(); ++it) {
            lato[it.key()].first += segno * it->first;
            lato[it.key()].second += segno * it->second;
            (acquisto ? acquistiImponibile : venditeImponibile) += segno * it->first;
        }
    }

    // The settlement's rows are the registers' sums, in quarters and months alike.
    for (const auto& [tipo, periodo] : {std::pair{&LiquidazioneTrimestrale, trimestre}, std::pair{&LiquidazioneMensile, mese}}) {
        SCOPED_TRACE(tipo->colonnaPeriodo);
        for (const auto& [carico, atteso] : {std::pair{1, &acquisti}, std::pair{0, &vendite}}) {
            Cifre righe;
            QSqlQuery q = conn().select(u"select Iva_ID, TotaleImponibile, TotaleIva from %1 where %2 = ? and Carico = ?"
                                        " and Corrispettivi = 0"_s.arg(QLatin1String(tipo->righe), QLatin1String(tipo->chiave)),
                                        {periodo, carico});
            while (q.next()) righe[aliquota(q.value(0).toInt())] = {cent(q.value(1).toDouble()), cent(q.value(2).toDouble())};
            Cifre arrotondato = *atteso;
            for (auto& [a, b] : arrotondato) {
                a = cent(a);
                b = cent(b);
            }
            EXPECT_EQ(righe, arrotondato) << "carico " << carico;
        }
    }

    // The balance: sales and purchases alike at the same taxable amounts.
    const auto bilancio = [&](int conto) {
        return cent(conn().scalar(u"select total(TotaleImponibile) from TempBilancio where NomeComputer = ?"
                                  " and ContabilitaConti_ID = ?"_s, {kPc, conto}).toDouble());
    };
    EXPECT_DOUBLE_EQ(bilancio(2), cent(venditeImponibile));
    EXPECT_DOUBLE_EQ(bilancio(1), -cent(acquistiImponibile));
    EXPECT_DOUBLE_EQ(bilancio(1), -(493.61 + 294.49));
}

// A file from the supplier "Studio Tecnico Verdi" to the firm, its body as given.
QByteArray fileDelFornitore(const char* progressivo, const QByteArray& corpo)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<p:FatturaElettronica versione="FPR12" xmlns:p="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2">
  <FatturaElettronicaHeader>
    <DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>09876543210</IdCodice></IdTrasmittente>
      <ProgressivoInvio>)" + QByteArray(progressivo) + R"(</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione><CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione>
    <CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>09876543210</IdCodice></IdFiscaleIVA>
      <Anagrafica><Denominazione>Studio Tecnico Verdi</Denominazione></Anagrafica><RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici>
      <Sede><Indirizzo>Via Verdi</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Nazione>IT</Nazione></Sede></CedentePrestatore>
    <CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA>
      <Anagrafica><Denominazione>Brenvolt Prova S.r.l.</Denominazione></Anagrafica></DatiAnagrafici>
      <Sede><Indirizzo>Via Roma</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Nazione>IT</Nazione></Sede></CessionarioCommittente>
  </FatturaElettronicaHeader>
  <FatturaElettronicaBody>
)") + corpo +
           "  </FatturaElettronicaBody>\n</p:FatturaElettronica>";
}

// A supplier's file whose summary leaves out the welfare-fund contribution the import makes a row
// of: its VAT is registered as the summary states it, 10,00 and 2,20, not 10,85 and 2,39.
TEST_F(IvaDocumenti, ReceivedInvoiceIsRegisteredAtItsFilesSummary)
{
    conn().execScript(QString::fromLatin1(kArchivio) +
                      u"update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567890';"
                      "update opzioni set Iva_Id = 1, AliquotaIva = 22, conto_ID_Predefinito_su_FattureAcquisto_Merce = 1;"
                      "insert into Fornitor (Id, Fornitore, Iva) values (9, 'Studio Tecnico Verdi', '09876543210');"_s);
    const QByteArray xml = fileDelFornitore("00041", R"(    <DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa><Data>2024-02-05</Data><Numero>V-7</Numero>
      <DatiCassaPrevidenziale><TipoCassa>TC04</TipoCassa><AlCassa>8.50</AlCassa><ImportoContributoCassa>0.85</ImportoContributoCassa>
        <ImponibileCassa>10.00</ImponibileCassa><AliquotaIVA>22.00</AliquotaIVA></DatiCassaPrevidenziale>
      <ImportoTotaleDocumento>12.20</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>
    <DatiBeniServizi>
      <DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Sopralluogo</Descrizione><Quantita>1.00</Quantita>
        <PrezzoUnitario>10.00</PrezzoUnitario><PrezzoTotale>10.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>
      <DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>10.00</ImponibileImporto><Imposta>2.20</Imposta>
        <EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>
    </DatiBeniServizi>
)");
    ScriptedDialogs dialogs;
    const EsitoImportazioneFatturaPA esito = ImportaFatturaPA(conn(), CaricaXml(xml), kPc);
    ASSERT_EQ(esito.documenti.size(), 1u);
    const qint64 id = esito.documenti.front();
    // The header keeps the summary too, and a total that is its summary draws no warning about it.
    EXPECT_FALSE(esito.avvisi.join(u'\n').contains(u"non torna"_s)) << esito.avvisi.join(u'\n').toStdString();
    const QSqlRecord testata = conn().firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = ?"_s, {id});
    EXPECT_DOUBLE_EQ(testata.value(0).toDouble(), 10.00);
    EXPECT_DOUBLE_EQ(testata.value(1).toDouble(), 2.20);
    EXPECT_DOUBLE_EQ(testata.value(2).toDouble(), 12.20);
    conn().exec(u"update fattura set DataRegistrazione = '2024-02-12 00:00:00' where ID = ?"_s, {id});
    conn().exec(u"update Movimenti set ContabilitaConti_ID = 1 where Fattura_ID = ?"_s, {id});
    // The contribution is a row of its own: the rows add up to more than the summary.
    EXPECT_EQ(conn().scalar(u"select count(*) from Movimenti where Fattura_ID = ?"_s, {id}).toInt(), 2);

    const RiepilogoIva r = RiepilogoIvaDocumento(conn(), fatturaAcquisto(), id);
    ASSERT_EQ(r.voci.size(), 1u);
    EXPECT_DOUBLE_EQ(r.voci[0].imponibile, 10.00);
    EXPECT_DOUBLE_EQ(r.voci[0].imposta, 2.20);

    const PeriodoStampa p = PeriodoStampa::daTesti(u"01/01/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(CompilaRegistroIva(conn(), Registro::Acquisti, p, kPc), QString());
    const QSqlRecord linea = conn().firstRow(u"select total(TotaleImponibile), total(TotaleImposta) from"
                                             " TempContabilitaRegistroAcquisti where NomeComputer = ?"_s, {kPc});
    EXPECT_DOUBLE_EQ(cent(linea.value(0).toDouble()), 10.00);
    EXPECT_DOUBLE_EQ(cent(linea.value(1).toDouble()), 2.20);
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (2024, 1)"_s);
    const qint64 trimestre = conn().lastInsertId();
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneTrimestrale, trimestre));
    const QSqlRecord t = conn().firstRow(u"select AcquistiImponibile, AcquistiImposta from ContabilitaChiusuraIvaTrimestre"
                                         " where Id = ?"_s, {trimestre});
    EXPECT_DOUBLE_EQ(t.value(0).toDouble(), 10.00);
    EXPECT_DOUBLE_EQ(t.value(1).toDouble(), 2.20);

    // Rows changed by hand are the document's figures from then on.
    conn().exec(u"update Movimenti set Um = 2 where Fattura_ID = ? and NumeroRiga = 1"_s, {id});
    AggiornaTotaliRighe(conn(), fatturaAcquisto(), id);
    EXPECT_DOUBLE_EQ(RiepilogoIvaDocumento(conn(), fatturaAcquisto(), id).imponibile, 20.85);
}

// A file of lines without a quantity (ten of 1,84 at 22 %, a unit price of 1,8375) keeps its
// figures while only a description or an account changes; once a quantity changes the rows decide
// the books, the header, the total and the instalments together.
TEST_F(IvaDocumenti, ReceivedInvoiceKeepsItsFiguresUntilAnAmountChanges)
{
    conn().execScript(QString::fromLatin1(kArchivio) +
                      u"update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567890';"
                      "update opzioni set Iva_Id = 1, AliquotaIva = 22;"
                      "insert into Fornitor (Id, Fornitore, Iva) values (9, 'Studio Tecnico Verdi', '09876543210');"_s);
    QByteArray linee;
    for (int n = 1; n <= 10; ++n)
        linee += "<DettaglioLinee><NumeroLinea>" + QByteArray::number(n) +
                 "</NumeroLinea><Descrizione>Servizio</Descrizione><PrezzoUnitario>1.8375</PrezzoUnitario>"
                 "<PrezzoTotale>1.84</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>";
    linee += "<DettaglioLinee><NumeroLinea>11</NumeroLinea><Descrizione>Libro</Descrizione><Quantita>1.00</Quantita>"
             "<PrezzoUnitario>5.00</PrezzoUnitario><PrezzoTotale>5.00</PrezzoTotale><AliquotaIVA>10.00</AliquotaIVA></DettaglioLinee>";
    const QByteArray xml = fileDelFornitore("00042", R"(    <DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa><Data>2024-02-06</Data><Numero>V-8</Numero>
      <ImportoTotaleDocumento>27.95</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>
    <DatiBeniServizi>)" + linee + R"(
      <DatiRiepilogo><AliquotaIVA>10.00</AliquotaIVA><ImponibileImporto>5.00</ImponibileImporto><Imposta>0.50</Imposta></DatiRiepilogo>
      <DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>18.40</ImponibileImporto><Imposta>4.05</Imposta></DatiRiepilogo>
    </DatiBeniServizi>
    <DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento>
      <DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2024-03-06</DataScadenzaPagamento><ImportoPagamento>27.95</ImportoPagamento></DettaglioPagamento>
    </DatiPagamento>
)");
    ScriptedDialogs dialogs;
    const EsitoImportazioneFatturaPA esito = ImportaFatturaPA(conn(), CaricaXml(xml), kPc);
    ASSERT_EQ(esito.documenti.size(), 1u);
    EXPECT_TRUE(esito.avvisi.isEmpty()) << esito.avvisi.join(u'\n').toStdString();
    const qint64 id = esito.documenti.front();
    const TipoDocumento& tipo = fatturaAcquisto();
    struct Cifre {
        double imponibile, imposta, totale, rate, libri;
    };
    const auto cifre = [&] {
        const QSqlRecord t = conn().firstRow(u"select TotImponibile, TotImposta, TotFattura,"
                                             " (select total(Importo) from FatturaScadenze where Fattura_ID = fattura.ID)"
                                             " from fattura where ID = ?"_s, {id});
        const RiepilogoIva r = RiepilogoIvaDocumento(conn(), tipo, id);
        return Cifre{t.value(0).toDouble(), t.value(1).toDouble(), t.value(2).toDouble(), cent(t.value(3).toDouble()),
                     r.imponibile + r.imposta};
    };
    const auto controlla = [&](double imponibile, double imposta) {
        const Cifre c = cifre();
        EXPECT_DOUBLE_EQ(c.imponibile, imponibile);
        EXPECT_DOUBLE_EQ(c.imposta, imposta);
        EXPECT_DOUBLE_EQ(cent(c.totale), cent(imponibile + imposta));
        EXPECT_DOUBLE_EQ(c.rate, cent(imponibile + imposta));
        EXPECT_DOUBLE_EQ(cent(c.libri), cent(imponibile + imposta));
    };
    controlla(23.40, 4.55);

    // As the row editor stores a row: what decides its amount compared before and after.
    const qint64 riga = conn().scalar(u"select ID from Movimenti where Fattura_ID = ? and NumeroRiga = 1"_s, {id}).toLongLong();
    const auto modifica = [&](const QString& colonne, const QVariantList& valori) {
        const QVariantList prima = ImportiRigaMemorizzati(conn(), tipo, riga);
        conn().exec(u"update Movimenti set "_s + colonne + u" where ID = ?"_s, QVariantList(valori) << riga);
        ConcludiModificaRiga(conn(), tipo, riga, 1, ImportiRigaMemorizzati(conn(), tipo, riga) != prima);
    };
    {
        SCOPED_TRACE("description and account");
        modifica(u"Descrizione = ?"_s, {u"Servizio di prova"_s});
        modifica(u"ContabilitaConti_ID = ?"_s, {1});
        controlla(23.40, 4.55);
    }
    {
        SCOPED_TRACE("a quantity");
        modifica(u"Um = ?"_s, {2});
        // 20,24 at 22 % (4,45) and 5,00 at 10 % (0,50).
        controlla(25.24, 4.95);
    }
}

}  // namespace
