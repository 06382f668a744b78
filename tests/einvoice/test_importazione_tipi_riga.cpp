#include "documents/Eliminazione.h"
#include "documents/RiepilogoIva.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "einvoice/ValidazioneXml.h"
#include "einvoice/XmlFatturaPA.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

// A supplier's line is what its file types it: a free piece is goods that never price an article,
// a discount, premium or allowance is money and a charge no goods; only an untyped line of an
// article at a negative price is a piece going back.

namespace {

// One DettaglioLinee: its TipoCessionePrestazione ("" for none), quantity, unit price, a
// percentage discount (0 for none), rate and article code (digits: an EAN).
struct Linea {
    QString tipo;
    double quantita, prezzo, sconto, aliquota;
    QString codice;
};

QString cifre(double v) { return QString::number(v, 'f', 2); }
double centesimi(double v) { return std::round(v * 100) / 100; }

// A supplier's file of the lines, its summary per rate and its payment as a supplier writes them,
// checked against the shipped schema.
QByteArray fileDelFornitore(const QString& tipoDocumento, const std::vector<Linea>& linee)
{
    QString righe;
    std::map<double, double> imponibili;
    int n = 0;
    for (const Linea& l : linee) {
        const double totale = centesimi(l.quantita * l.prezzo * (1 - l.sconto / 100));
        imponibili[l.aliquota] += totale;
        const QString tipo =
            l.tipo.isEmpty() ? QString() : u"<TipoCessionePrestazione>"_s + l.tipo + u"</TipoCessionePrestazione>"_s;
        const QString sconto =
            l.sconto ? u"<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>%1</Percentuale></ScontoMaggiorazione>"_s.arg(
                           cifre(l.sconto))
                     : QString();
        righe += u"<DettaglioLinee><NumeroLinea>%1</NumeroLinea>%2<CodiceArticolo><CodiceTipo>%3</CodiceTipo>"
                 "<CodiceValore>%4</CodiceValore></CodiceArticolo><Descrizione>Articolo %4</Descrizione>"
                 "<Quantita>%5</Quantita><PrezzoUnitario>%6</PrezzoUnitario>%7<PrezzoTotale>%8</PrezzoTotale>"
                 "<AliquotaIVA>%9</AliquotaIVA></DettaglioLinee>"_s.arg(++n)
                     .arg(tipo, l.codice.front().isDigit() ? u"EAN13"_s : u"INTERNO"_s, l.codice, cifre(l.quantita),
                          cifre(l.prezzo), sconto, cifre(totale), cifre(l.aliquota));
    }
    double documento = 0;
    for (const auto& [aliquota, imponibile] : imponibili) {
        const double imposta = centesimi(imponibile * aliquota / 100);
        documento += imponibile + imposta;
        righe += u"<DatiRiepilogo><AliquotaIVA>%1</AliquotaIVA><ImponibileImporto>%2</ImponibileImporto><Imposta>%3</Imposta>"
                 "<EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>"_s.arg(cifre(aliquota), cifre(imponibile), cifre(imposta));
    }
    const QString totale = cifre(documento);
    const QString xml =
        uR"(<?xml version="1.0" encoding="UTF-8"?>
<p:FatturaElettronica versione="FPR12" xmlns:p="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2">
<FatturaElettronicaHeader><DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>09876543210</IdCodice></IdTrasmittente>
<ProgressivoInvio>00041</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione><CodiceDestinatario>ABC1234</CodiceDestinatario></DatiTrasmissione>
<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>09876543210</IdCodice></IdFiscaleIVA>
<Anagrafica><Denominazione>Forniture Città S.r.l.</Denominazione></Anagrafica><RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici>
<Sede><Indirizzo>Via Garibaldi</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Provincia>MI</Provincia><Nazione>IT</Nazione></Sede></CedentePrestatore>
<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA>
<Anagrafica><Denominazione>Brenvolt Prova S.r.l.</Denominazione></Anagrafica></DatiAnagrafici>
<Sede><Indirizzo>Via Roma</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Nazione>IT</Nazione></Sede></CessionarioCommittente>
</FatturaElettronicaHeader>
<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>%1</TipoDocumento><Divisa>EUR</Divisa>
<Data>2026-04-08</Data><Numero>E-12</Numero><ImportoTotaleDocumento>%2</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>
<DatiBeniServizi>%3</DatiBeniServizi>
<DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento><DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento>
<DataScadenzaPagamento>2026-05-08</DataScadenzaPagamento><ImportoPagamento>%2</ImportoPagamento></DettaglioPagamento></DatiPagamento>
</FatturaElettronicaBody></p:FatturaElettronica>
)"_s.arg(tipoDocumento, totale, righe);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(u"IT09876543210_00041.xml"_s);
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
    f.close();
    EXPECT_EQ(ValidaFatturaPA(percorso).toStdString(), "");
    return xml.toUtf8();
}

// A firm that buys from "Forniture Città" the cable CAVO-3 by its EAN (stock 10, mark-up 50 %,
// its supplier's prices of an earlier file), with the prices refreshed from the suppliers' files.
class TipiRiga : public ::testing::Test {
protected:
    void SetUp() override
    {
        c().execScript(
            "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567890', CodiceSdi = 'ABC1234';"
            "update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1, AggiornaPrezzi_FatturaAcquisto = 1,"
            " PercentualeRicarico_Articoli_Xml = 50, AliquotaIva = 22, Iva_Id = 1, Carico_ModPagamento_Id = 1;"
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, PA_ModalitaPagamento_Codice)"
            " values (1, 'Bonifico', 0, 'MP05');"
            "insert into Fornitor (Id, Fornitore, Iva, ImportaArticoliFatture, Pagamento_ID)"
            " values (9, 'Forniture Città S.r.l.', '09876543210', 1, 1);"
            "insert into prezziar (Id, Codice, Barre, Descrizione, AliquotaIva, Iva_Id, Giacenza, Fornitore_ValoreUnitario,"
            " Fornitore_AliquotaIva, Fornitore_Iva_id, PrezzoFornitore, PercentualeRicarico, Prezzo, PrezzoCompleto)"
            " values (70, 'CAVO-3', '8009999000017', 'Cavo 3x1,5', 22, 1, 10, 2, 22, 1, 2.44, 50, 3, 3.66);");
    }
    bv::Connection& c() { return db.conn(); }
    QVariant valore(const QString& sql, const QVariantList& p = {}) { return c().scalar(sql, p); }
    qint64 importa(const QString& tipo, const std::vector<Linea>& linee)
    {
        const EsitoImportazioneFatturaPA esito = ImportaFatturaPA(c(), CaricaXml(fileDelFornitore(tipo, linee)), u"PROVA"_s);
        EXPECT_EQ(esito.avvisi.join(u'\n').toStdString(), "");
        EXPECT_EQ(esito.documenti.size(), 1u) << esito.saltati.join(u'\n').toStdString();
        return esito.documenti.empty() ? 0 : esito.documenti[0];
    }
    // What the article costs and sells at: supplier's unit price, its discount, its price with VAT,
    // its purchase rate, its sale price and that with VAT.
    QString prezzi(const QString& codice)
    {
        return valore(u"select printf('%.2f %g %.2f %g | %.2f %.2f', Fornitore_ValoreUnitario, ifnull(Fornitore_Sconto1, 0),"
                      " PrezzoFornitore, Fornitore_AliquotaIva, Prezzo, PrezzoCompleto) from prezziar where Codice = ?"_s,
                      {codice})
            .toString();
    }
    double giacenza(const QString& codice)
    {
        return valore(u"select Giacenza from prezziar where Codice = ?"_s, {codice}).toDouble();
    }

    TempArchive db{TempArchive::Content::FullSchema};
    ScriptedDialogs dialogs;
};

// 7 pieces at 2,35 less 3 %: the article then costs 2,35 −3 % (2,78 with VAT) and sells at
// 3,42 (4,17 with VAT).
const QString kPrezziDelFile = u"2.35 3 2.78 22 | 3.42 4.17"_s;
Linea merce(const QString& codice) { return {u""_s, 7, 2.35, 3, 22, codice}; }

// A free piece of the same article, given three ways.
enum class Omaggio { AZero, ScontoPieno, TipoScAZero };
Linea omaggio(Omaggio o, const QString& codice)
{
    switch (o) {
    case Omaggio::AZero: return {u""_s, 1, 0, 0, 22, codice};
    case Omaggio::ScontoPieno: return {u""_s, 1, 2.35, 100, 22, codice};
    case Omaggio::TipoScAZero: return {u"SC"_s, 1, 0, 0, 22, codice};
    }
    return {};
}

// The article: known by its EAN, or made by the file (with or without the refresh of known ones).
enum class Articolo { Noto, Nuovo, NuovoSenzaAggiornaPrezzi };

class OmaggiDelFile : public TipiRiga, public ::testing::WithParamInterface<std::tuple<Omaggio, bool, Articolo>> {};

TEST_P(OmaggiDelFile, NonPrezzanoLArticoloEIlPezzoEntraInGiacenza)
{
    const auto [tipo, primaLOmaggio, articolo] = GetParam();
    if (articolo == Articolo::NuovoSenzaAggiornaPrezzi) c().exec(u"update opzioni set AggiornaPrezzi_FatturaAcquisto = 0"_s);
    const QString codice = articolo == Articolo::Noto ? u"8009999000017"_s : u"LAMP-8"_s;
    std::vector<Linea> linee = {merce(codice), omaggio(tipo, codice)};
    if (primaLOmaggio) std::swap(linee[0], linee[1]);

    const qint64 doc = importa(u"TD01"_s, linee);
    ASSERT_GT(doc, 0);
    const QString chi = articolo == Articolo::Noto ? u"CAVO-3"_s : u"LAMP-8"_s;
    EXPECT_EQ(prezzi(chi), kPrezziDelFile);
    EXPECT_DOUBLE_EQ(giacenza(chi), articolo == Articolo::Noto ? 18 : 8);
    EXPECT_EQ(valore(u"select count(*) from prezziar"_s).toInt(), articolo == Articolo::Noto ? 1 : 2);
    EXPECT_EQ(valore(u"select count(*) from fattura f join Movimenti m on m.Fattura_ID = f.ID"
                     " where f.ID = ? and m.TipoRiga = 'N' and m.Articolo_ID > 0"_s,
                     {doc})
                  .toInt(),
              2);
}

std::string nomeOmaggio(const ::testing::TestParamInfo<OmaggiDelFile::ParamType>& i)
{
    static const char* const tipi[] = {"a_zero", "sconto_pieno", "tipo_SC_a_zero"};
    static const char* const articoli[] = {"noto", "nuovo", "nuovo_senza_aggiorna_prezzi"};
    return std::string(tipi[int(std::get<0>(i.param))]) + (std::get<1>(i.param) ? "_prima_" : "_dopo_") +
           articoli[int(std::get<2>(i.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Omaggi, OmaggiDelFile,
    ::testing::Combine(::testing::Values(Omaggio::AZero, Omaggio::ScontoPieno, Omaggio::TipoScAZero), ::testing::Bool(),
                       ::testing::Values(Articolo::Noto, Articolo::Nuovo, Articolo::NuovoSenzaAggiornaPrezzi)),
    nomeOmaggio);

// A free piece of an article no line of the file prices makes it with its goods and no price, so
// nothing sells at 0,00 until its card is priced.
TEST_F(TipiRiga, UnOmaggioDaSoloCreaLArticoloSenzaPrezzi)
{
    ASSERT_GT(importa(u"TD01"_s, {omaggio(Omaggio::ScontoPieno, u"LAMP-8"_s)}), 0);
    EXPECT_DOUBLE_EQ(giacenza(u"LAMP-8"_s), 1);
    const QSqlRecord a = c().firstRow(
        u"select Fornitore_ValoreUnitario, Fornitore_Sconto1, PrezzoFornitore, Prezzo, PrezzoCompleto, Fornitore_AliquotaIva"
        " from prezziar where Codice = 'LAMP-8'"_s);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(a.isNull(i)) << i;
    EXPECT_DOUBLE_EQ(a.value(5).toDouble(), 22);
}

// After the cable's 7 pieces (15,96 at 22 %), a line naming the cable, typed or not, at −2,28,
// 0,00 or +2,28 at 10 %, on an invoice or a credit note (which sends the 7 pieces back: 10 → 3).
struct CasoTipo {
    QString tipo;
    QString documento;  // TD01, TD04
    double prezzo;
    double giacenza;  // of the cable afterwards
};

std::vector<CasoTipo> casiTipo()
{
    // Stock after {−2,28, 0,00, +2,28} on an invoice, then on a credit note. An untyped line at a
    // positive price is plain goods, not listed.
    const struct {
        const char* tipo;
        double fattura[3], nota[3];
    } tabella[] = {
        {"", {16, 18, NAN}, {4, 2, NAN}},    // a piece going back; a free piece
        {"SC", {17, 18, 17}, {3, 2, 3}},     // money; a free piece
        {"PR", {17, 18, 17}, {3, 2, 3}},
        {"AB", {17, 18, 17}, {3, 2, 3}},
        {"AC", {17, 17, 17}, {3, 3, 3}},     // a charge, at any price
    };
    std::vector<CasoTipo> casi;
    for (const auto& t : tabella)
        for (int i = 0; i < 3; ++i) {
            const double prezzo = (i - 1) * 2.28;
            if (!std::isnan(t.fattura[i])) casi.push_back({QString::fromLatin1(t.tipo), u"TD01"_s, prezzo, t.fattura[i]});
            if (!std::isnan(t.nota[i])) casi.push_back({QString::fromLatin1(t.tipo), u"TD04"_s, prezzo, t.nota[i]});
        }
    return casi;
}

class TipoDellaRiga : public TipiRiga, public ::testing::WithParamInterface<CasoTipo> {};

TEST_P(TipoDellaRiga, MuoveLaGiacenzaSoloSeEMerceEGliImportiSonoQuelliDelFile)
{
    const CasoTipo& caso = GetParam();
    const qint64 doc = importa(caso.documento, {merce(u"8009999000017"_s), {caso.tipo, 1, caso.prezzo, 0, 10, u"8009999000017"_s}});
    ASSERT_GT(doc, 0);
    const bool nota = caso.documento == u"TD04"_s;
    const TipoDocumento& tipo = nota ? notaCreditoFornitore() : fatturaAcquisto();

    EXPECT_DOUBLE_EQ(giacenza(u"CAVO-3"_s), caso.giacenza);
    EXPECT_EQ(prezzi(u"CAVO-3"_s), kPrezziDelFile);

    // The document's money and its rows' own summary per rate are the file's.
    const double iva10 = centesimi(caso.prezzo * 0.10);
    const QSqlRecord t = c().firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = ?"_s, {doc});
    EXPECT_NEAR(t.value(0).toDouble(), 15.96 + caso.prezzo, 1e-9);
    EXPECT_NEAR(t.value(1).toDouble(), 3.51 + iva10, 1e-9);
    EXPECT_NEAR(t.value(2).toDouble(), 19.47 + caso.prezzo + iva10, 1e-9);
    QStringList perAliquota;
    for (const VoceRiepilogoIva& v : RiepilogaIva(RigheIvaDocumento(c(), tipo, doc)).voci)
        perAliquota << u"%1: %2 %3"_s.arg(v.aliquota).arg(cifre(v.imponibile), cifre(v.imposta));
    EXPECT_EQ(perAliquota.join(u", "_s), u"10: %1 %2, 22: 15.96 3.51"_s.arg(cifre(caso.prezzo), cifre(iva10)));

    // Deleted, the document gives back exactly what it moved.
    EliminaDocumento(c(), tipo, doc);
    EXPECT_DOUBLE_EQ(giacenza(u"CAVO-3"_s), 10);
}

INSTANTIATE_TEST_SUITE_P(Tipi, TipoDellaRiga, ::testing::ValuesIn(casiTipo()), [](const auto& i) {
    const CasoTipo& k = i.param;
    return ((k.tipo.isEmpty() ? u"senza_tipo"_s : k.tipo) +
            (k.prezzo < 0 ? u"_negativa"_s : k.prezzo > 0 ? u"_positiva"_s : u"_a_zero"_s) +
            (k.documento == u"TD04"_s ? u"_nota"_s : u"_fattura"_s))
        .toStdString();
});

}  // namespace
