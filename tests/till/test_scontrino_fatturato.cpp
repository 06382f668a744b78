// A sale certified once is taxed once: a fiscal receipt later invoiced is a sale of its invoice,
// and leaves the takings, in the settlement, the registers and the balance alike.
#include "accounting/Bilancio.h"
#include "accounting/Corrispettivi.h"
#include "accounting/LiquidazioneIva.h"
#include "accounting/RegistriIva.h"
#include "core/Arithmetic.h"
#include "documents/Scadenze.h"
#include "documents/Importazioni.h"
#include "documents/RigheDocumento.h"
#include "documents/RiepilogoIva.h"
#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"
#include "einvoice/LetturaFatturaPA.h"
#include "support/TempArchive.h"
#include "till/Scontrini.h"

#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::string_literals;

namespace {

const QString kPc = u"PROVA"_s;

// March 2024. Receipt 1 (5 March): 10 screws at 8,20 + 22 %, 10,00 a piece at the till, and 5,00
// + 10 %: 105,50 paid; invoiced on 6 March. Receipt 2 (7 March): 40,98 + 22 % = 50,00, not
// invoiced. Accounts: 2 sales, 3 takings.
const char* const kMese =
    "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 10', 10);"
    "insert into ContabilitaConti (Id, Descrizione) values (2, 'Vendita merci'), (3, 'Corrispettivi');"
    "update opzioni set TipologiaContabilitaCorrispettivi_Id = 2, conto_ID_Predefinito_su_Corrispettivi = 3,"
    " conto_ID_Predefinito_su_FattureVendita_Merce = 2;"
    "insert into Clienti (ID, NominativoVisualizzato) values (1, 'Rossi');"
    "insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico) values"
    " (1, 4, '2024-03-05 10:00:00', 1, 1, 0), (2, 1, '2024-03-07 11:00:00', 1, 1, 0);"
    "insert into RegCassaRighe (Testata_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva, Iva_Id,"
    " TotaleImponibile, PrezzoCompleto) values"
    " (1, 1, 'N', 'Vite', 10, 8.2, 0, 22, 1, 82, 100), (1, 2, 'N', 'Colla', 1, 5, 0, 10, 2, 5, 5.5),"
    " (2, 1, 'N', 'Pinza', 1, 40.98, 0, 22, 1, 40.98, 50);"
    "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico) values"
    " (1, 0, 0, 1, '2024-03-06 00:00:00', 1, 0, 0);";

class ScontrinoFatturato : public ::testing::Test {
protected:
    bv::Connection& conn() { return db.conn(); }
    double valore(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p).toDouble(); }
    TempArchive db{TempArchive::Content::FullSchema};
};

double cent(double v)
{
    return std::round(v * 100) / 100;
}

TEST_F(ScontrinoFatturato, ItsInvoiceTotalsWhatWasPaidAndItsVatIsCountedOnce)
{
    conn().execScript(QString::fromLatin1(kMese));
    for (qint64 scontrino : {1, 2}) CalcolaTotaliScontrino(conn(), scontrino);
    ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaScontrino(), 1, 1), 2);

    // The invoice charges what the till took: 100,00 is 81,97 + 18,03, not 82,00 + 18,04.
    const QSqlRecord f = conn().firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = 1"_s);
    EXPECT_DOUBLE_EQ(f.value(0).toDouble(), 86.97);
    EXPECT_DOUBLE_EQ(f.value(1).toDouble(), 18.53);
    EXPECT_DOUBLE_EQ(f.value(2).toDouble(), valore(u"select TotFattura from RegCassaTestata where Id = 1"_s));
    EXPECT_DOUBLE_EQ(f.value(2).toDouble(), 105.5);

    // The month's settlement: the invoice among the sales, receipt 2 alone among the takings.
    conn().exec(u"insert into ContabilitaChiusuraIvaMensile (Anno, Mese) values (2024, 3)"_s);
    const qint64 periodo = conn().lastInsertId();
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneMensile, periodo));
    const auto riga = [&](int iva, int corrispettivi) {
        const QSqlRecord r = conn().firstRow(u"select TotaleImponibile, TotaleIva from ContabilitaChiusuraIvaMensileRighe "
                                             "where ContabilitaChiusuraIvaMensile_ID = ? and Iva_ID = ? and Corrispettivi = ?"_s,
                                             {periodo, iva, corrispettivi});
        return r.isEmpty() ? QString() : u"%1 / %2"_s.arg(r.value(0).toDouble(), 0, 'f', 2).arg(r.value(1).toDouble(), 0, 'f', 2);
    };
    EXPECT_EQ(riga(1, 0), u"81.97 / 18.03"_s);
    EXPECT_EQ(riga(2, 0), u"5.00 / 0.50"_s);
    EXPECT_EQ(riga(1, 1), u"40.98 / 9.02"_s);
    EXPECT_EQ(riga(2, 1), QString()) << "the invoiced receipt's 10 % left the takings";
    const QSqlRecord t = conn().firstRow(u"select VenditaImposta, CorrispettiviImposta, TotaleIvaDebito "
                                         "from ContabilitaChiusuraIvaMensile where Id = ?"_s,
                                         {periodo});
    EXPECT_DOUBLE_EQ(t.value(0).toDouble(), 18.53);
    EXPECT_DOUBLE_EQ(t.value(1).toDouble(), 9.02);
    EXPECT_DOUBLE_EQ(t.value(2).toDouble(), 27.55);

    // The sales register: the invoice's lines add up to what was paid.
    const PeriodoStampa marzo = PeriodoStampa::daTesti(u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(CompilaRegistroIva(conn(), Registro::Vendite, marzo, kPc), QString());
    const QSqlRecord l = conn().firstRow(u"select total(TotaleImponibile), total(TotaleImposta), total(Totale) "
                                         "from TempContabilitaRegistroVendite where NomeComputer = ? and Fattura_ID = 1"_s,
                                         {kPc});
    EXPECT_DOUBLE_EQ(cent(l.value(0).toDouble()), 86.97);
    EXPECT_DOUBLE_EQ(cent(l.value(1).toDouble()), 18.53);
    EXPECT_DOUBLE_EQ(cent(l.value(2).toDouble()), 105.5);

    // The balance: the sale on the sales account, the takings account holding receipt 2 alone.
    CompilaBilancio(conn(), marzo, kPc);
    const auto conto = [&](int id) {
        return cent(valore(u"select total(TotaleImponibile) from TempBilancio where NomeComputer = ? and ContabilitaConti_ID = ?"_s,
                           {kPc, id}));
    };
    EXPECT_DOUBLE_EQ(conto(2), 86.97);
    EXPECT_DOUBLE_EQ(conto(3), 40.98);

    // The invoice removed, the receipt is takings again: 150,00 collected at 22 %.
    ASSERT_TRUE(RimuoviImportazione(conn(), fatturaVendita(), importaScontrino(), 1,
                                    conn().scalar(u"select Id from FatturaRegCassaRighe where Fattura_ID = 1"_s).toLongLong()));
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneMensile, periodo));
    EXPECT_EQ(riga(1, 1), u"122.95 / 27.05"_s);
    EXPECT_EQ(riga(2, 1), u"5.00 / 0.50"_s);
}

// Receipts paid at one rate or more, each invoiced alone. Rate records 1, 2, 3: 22, 10 and 4 %.
struct RigaPagata {
    int iva;
    double quantita, pagato;
};
struct ScontrinoPagato {
    const char* caso;
    std::vector<RigaPagata> righe;
};

double aliquota(int iva) { return iva == 1 ? 22 : iva == 2 ? 10 : 4; }

const std::vector<ScontrinoPagato>& pagati()
{
    // A taxable amount on an exact half cent rounds up, and so does its VAT; with two rates the
    // document's cents went to one rate and were taken from the other.
    static const std::vector<ScontrinoPagato> s = {
        {"0,13 at 4 %: 0,125 + 0,005", {{3, 1, 0.13}}},
        {"three pieces 1,17 at 4 %", {{3, 3, 1.17}}},
        {"80,00 at 22 %", {{1, 1, 80}}},
        {"1,25 at 10 % and 10,00 at 22 %", {{2, 1, 1.25}, {1, 1, 10}}},
        {"2,00 at 10 % and two rows at 22 %", {{2, 2, 2}, {1, 1, 8.5}, {1, 3, 1.5}}},
        {"0,13 at 4 % and 0,61 at 22 %", {{3, 1, 0.13}, {1, 1, 0.61}}},
        {"three rates", {{3, 5, 0.65}, {2, 1, 5.5}, {1, 2, 12.2}}},
    };
    return s;
}

// Per rate: taxable + VAT, in cents.
using Lordi = QMap<qint64, qint64>;
qint64 centesimi(double v) { return std::llround(v * 100); }

TEST_F(ScontrinoFatturato, ItsInvoiceChargesEachRateWhatWasPaidAtIt)
{
    conn().execScript(u"insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22%', 22), (2, 'Iva 10%', 10), (3, 'Iva 4%', 4);"
                      "insert into Clienti (ID, NominativoDocumenti, Iva) values (1, 'ROSSI MARIO', '01234567897');"_s);
    qint64 id = 0;
    for (const ScontrinoPagato& p : pagati()) {
        SCOPED_TRACE(p.caso);
        ++id;
        conn().exec(u"insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico)"
                    " values (?, ?, '2024-03-05 10:00:00', 1, 1, 0)"_s,
                    {id, id});
        Lordi pagato;
        int n = 0;
        for (const RigaPagata& r : p.righe) {
            const double imponibile = r.pagato / (1 + aliquota(r.iva) / 100);
            conn().exec(u"insert into RegCassaRighe (Testata_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto,"
                        " AliquotaIva, Iva_Id, TotaleImponibile, PrezzoCompleto) values (?, ?, 'N', 'Merce', ?, ?, 0, ?, ?, ?, ?)"_s,
                        {id, ++n, r.quantita, imponibile / r.quantita, aliquota(r.iva), r.iva, cent(imponibile), r.pagato});
            pagato[qint64(aliquota(r.iva))] += centesimi(r.pagato);
        }
        const double totale = CalcolaTotaliScontrino(conn(), id).totale;
        conn().exec(u"insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico)"
                    " values (?, 0, 0, ?, '2024-03-06 00:00:00', 1, 0, 0)"_s,
                    {id, id});
        ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaScontrino(), id, id), int(p.righe.size()));

        const QSqlRecord f = conn().firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = ?"_s, {id});
        EXPECT_EQ(centesimi(f.value(2).toDouble()), centesimi(totale));
        EXPECT_EQ(centesimi(f.value(0).toDouble() + f.value(1).toDouble()), centesimi(totale));

        // The summary every tax figure reads: each rate's taxable and VAT add up to what was paid at it.
        const RiepilogoIva riepilogo = RiepilogoIvaDocumento(conn(), fatturaVendita(), id);
        Lordi lordi;
        qint64 imponibile = 0, imposta = 0;
        for (const VoceRiepilogoIva& v : riepilogo.voci) {
            lordi[qint64(v.aliquota)] = centesimi(v.imponibile) + centesimi(v.imposta);
            imponibile += centesimi(v.imponibile);
            imposta += centesimi(v.imposta);
        }
        EXPECT_EQ(lordi, pagato);
        EXPECT_EQ(imponibile, centesimi(f.value(0).toDouble()));
        EXPECT_EQ(imposta, centesimi(f.value(1).toDouble()));

        // The electronic invoice states the same, and the exchange system's checks pass.
        fatturapa::Documento doc;
        ASSERT_FALSE(fatturapa::leggi(conn(), fatturaVendita(), id, doc));
        const auto rifiuto = fatturapa::verifica(doc);
        EXPECT_FALSE(rifiuto) << (rifiuto ? rifiuto->messaggio.toStdString() : std::string());
        QByteArray xml;
        ASSERT_FALSE(fatturapa::scrivi(doc, xml));
        const NodoXml radice = CaricaXml(xml);
        const NodoXml* body = fpa::figlio(&radice, "FatturaElettronicaBody");
        Lordi file;
        for (const fpa::Riepilogo& r : fpa::leggiRiepiloghi(fpa::figlio(body, "DatiBeniServizi"))) {
            const auto voce = std::find_if(riepilogo.voci.begin(), riepilogo.voci.end(),
                                           [&](const VoceRiepilogoIva& v) { return v.aliquota == r.aliquota; });
            ASSERT_NE(voce, riepilogo.voci.end()) << r.aliquota;
            EXPECT_DOUBLE_EQ(r.imponibile, voce->imponibile);
            EXPECT_DOUBLE_EQ(r.imposta, voce->imposta);
            file[qint64(r.aliquota)] = centesimi(r.imponibile) + centesimi(r.imposta);
        }
        EXPECT_EQ(file, pagato);
        const NodoXml* generali = fpa::figlio(fpa::figlio(body, "DatiGenerali"), "DatiGeneraliDocumento");
        EXPECT_EQ(centesimi(fpa::numeroSe(generali, "ImportoTotaleDocumento").value_or(0)), centesimi(totale));
    }
}

// The receipt's own totals add what its rows charge exactly: 132 rows of 82,23 and one of 242,69
// are 11.097,05, worked back at 22 % to 9.095,94 and 2.001,11 (its rows' list prices would make
// 9.095,725, which added as binary doubles reads 9.095,72499999998).
TEST_F(ScontrinoFatturato, ItsOwnTotalsAddTheRowsExactly)
{
    conn().exec(u"insert into RegCassaTestata (Id, Numero, Data, Fiscale, Storico) values (1, 1, '2024-03-05 10:00:00', 1, 0)"_s);
    for (int n = 1; n <= 133; ++n) {
        const bool ultima = n == 133;
        conn().exec(u"insert into RegCassaRighe (Testata_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva,"
                    " TotaleImponibile, PrezzoCompleto) values (1, ?, 'N', 'Merce', 1, ?, 22, ?, ?)"_s,
                    {n, ultima ? 198.925 : 67.4, ultima ? 198.925 : 67.4, ultima ? 242.69 : 82.23});
    }
    const TotaliScontrino t = CalcolaTotaliScontrino(conn(), 1);
    EXPECT_DOUBLE_EQ(t.imponibile, 9095.94);
    EXPECT_DOUBLE_EQ(t.totale, 11097.05);
    EXPECT_DOUBLE_EQ(t.imposta, 2001.11);
    const QSqlRecord r = conn().firstRow(u"select TotImponibile, TotImposta, TotFattura, SoldiDati from RegCassaTestata where Id = 1"_s);
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 9095.94);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 2001.11);
    EXPECT_DOUBLE_EQ(r.value(2).toDouble(), 11097.05);
    EXPECT_DOUBLE_EQ(r.value(3).toDouble(), 11097.05);
}

// A row an earlier version stored from a scan read into its total (8.001.234.000.073,00): the receipt's
// totals are refused with a word rather than saturated at what 64 bits hold, and the header keeps its
// figures; the row put right, they add up again.
TEST_F(ScontrinoFatturato, ItsTotalsAreRefusedNotSaturatedPastWhatAReceiptHolds)
{
    conn().exec(u"insert into RegCassaTestata (Id, Numero, Data, Fiscale, Storico, TotFattura) values"
                " (1, 1, '2024-03-05 10:00:00', 1, 0, 9.76)"_s);
    conn().exec(u"insert into RegCassaRighe (Id, Testata_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva,"
                " TotaleImponibile, PrezzoCompleto) values (1, 1, 1, 'N', 'Merce', 1, 8, 22, 8, 9.76),"
                " (2, 1, 2, 'N', 'Merce', 1, 8, 0, 8, 8001234000073)"_s);
    try {
        CalcolaTotaliScontrino(conn(), 1);
        ADD_FAILURE() << "the totals were written";
    } catch (const ImportoFuoriMisura& e) {
        EXPECT_TRUE(e.message().startsWith(u"Attenzione"_s)) << e.message().toStdString();
    }
    EXPECT_DOUBLE_EQ(conn().scalar(u"select TotFattura from RegCassaTestata where Id = 1"_s).toDouble(), 9.76);
    conn().exec(u"update RegCassaRighe set PrezzoCompleto = 8 where Id = 2"_s);
    EXPECT_DOUBLE_EQ(CalcolaTotaliScontrino(conn(), 1).totale, 17.76);
}

// Rates of 22, 10 and 4 %, a customer, fiscal receipts as the takings. Accounts: 2 sales, 3 takings.
const char* const kBanco =
    "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 10', 10), (3, 'Iva 4', 4);"
    "insert into ContabilitaConti (Id, Descrizione) values (2, 'Vendita merci'), (3, 'Corrispettivi');"
    "update opzioni set TipologiaContabilitaCorrispettivi_Id = 2, conto_ID_Predefinito_su_Corrispettivi = 3,"
    " conto_ID_Predefinito_su_FattureVendita_Merce = 2;"
    "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Iva) values (1, 'Rossi', 'ROSSI MARIO', '01234567897');";

// A fiscal receipt of the day with one article's row at the quantity, entered as the till does
// (the article scanned, then the quantity raised); its key.
qint64 scontrinoBanco(bv::Connection& c, qint64 id, const char* data, int articolo, double quantita)
{
    c.exec(u"insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico) values (?, ?, ?, 1, 1, 0)"_s,
           {id, id, QString::fromLatin1(data)});
    const qint64 riga = AggiungiRigaArticolo(c, scontrinoCassa(), id, articolo);
    VariaQuantitaRiga(c, riga, quantita - 1);
    return riga;
}

// An invoice of the day taking in the receipt; its key.
qint64 fatturaScontrino(bv::Connection& c, qint64 id, const char* data, qint64 scontrino)
{
    c.exec(u"insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico)"
           " values (?, 0, 0, ?, ?, 1, 0, 0)"_s,
           {id, id, QString::fromLatin1(data)});
    EXPECT_EQ(ImportaDocumento(c, fatturaVendita(), importaScontrino(), id, scontrino), 1);
    return id;
}

QString cifre(const QSqlRecord& r, int da = 0)
{
    return u"%1 / %2"_s.arg(r.value(da).toDouble(), 0, 'f', 2).arg(r.value(da + 1).toDouble(), 0, 'f', 2);
}

// The settlement of a period computed: its sales and takings, "taxable / VAT" each.
struct Liquidata {
    QString vendite, corrispettivi;
};
Liquidata liquida(bv::Connection& c, const TipoLiquidazione& tipo, int anno, int numero)
{
    const QString tabella = QString::fromLatin1(tipo.testata), colonna = QString::fromLatin1(tipo.colonnaPeriodo);
    c.exec(u"insert into %1 (Anno, %2) values (?, ?)"_s.arg(tabella, colonna), {anno, numero});
    const qint64 id = c.lastInsertId();
    EXPECT_TRUE(CalcolaLiquidazioneIva(c, tipo, id));
    const QSqlRecord r = c.firstRow(u"select VenditaImponibile, VenditaImposta, CorrispettiviImponibile, CorrispettiviImposta"
                                    " from %1 where Id = ?"_s.arg(tabella),
                                    {id});
    return {cifre(r), cifre(r, 2)};
}

// The sales register of a range: the invoice's lines ("taxable / VAT / note") and the fourth
// quarter's row.
struct Registrato {
    QStringList righe;
    QString quartoTrimestre;
};
Registrato registra(bv::Connection& c, const char* da, const char* a, qint64 fattura)
{
    EXPECT_EQ(CompilaRegistroIva(c, Registro::Vendite, PeriodoStampa::daTesti(QString::fromLatin1(da), QString::fromLatin1(a)),
                                 kPc),
              QString());
    Registrato r;
    QSqlQuery q = c.select(u"select TotaleImponibile, TotaleImposta, ifnull(Annotazione, '') from TempContabilitaRegistroVendite"
                           " where NomeComputer = ? and Fattura_ID = ? order by Id"_s,
                           {kPc, fattura});
    while (q.next()) r.righe << cifre(q.record()) + u" / "_s + q.value(2).toString();
    r.quartoTrimestre = cifre(c.firstRow(u"select ifnull(TotaleImponibile, 0), ifnull(TotaleImposta, 0)"
                                         " from TempContabilitaRegistroVenditeTrimestre where NomeComputer = ? and NumeroTrimestre = 4"_s,
                                         {kPc}));
    return r;
}

// The receipt of 30 November invoiced on 2 December, beside an invoice of October: whatever range
// the sales register is printed for, the invoice reads as in the register of its own settlement
// period, and the year's fourth quarter is the fourth quarter as settled. A monthly filer taxed the
// receipt with November's takings: December's invoice notes it. A quarterly filer's invoice of the
// same quarter holds the sale.
class RegistroDiOgniIntervallo : public ScontrinoFatturato, public ::testing::WithParamInterface<bool> {};

TEST_P(RegistroDiOgniIntervallo, EachDocumentReadsAsInItsOwnSettlementPeriod)
{
    const bool mensile = GetParam();
    conn().execScript(QString::fromLatin1(kBanco));
    conn().exec(u"update opzioni set ChiusuraIvaMensile = ?"_s, {mensile});
    conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato)"
                " values (1, 'V1', 'Vite', 0.135, 0, 22, 1, 0)"_s);
    scontrinoBanco(conn(), 1, "2024-11-30 18:00:00", 1, 30);
    conn().execScript(u"insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico, TotImponibile,"
                      " TotImposta) values (1, 0, 0, 1, '2024-10-15 00:00:00', 1, 0, 0, 100, 22);"
                      "insert into fattdett (NumFatt, ContabilitaConti_ID, TipoRiga, Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID,"
                      " TotaleImponibile, ValoreTotale) values (1, 2, 'N', 1, 100, 0, 22, 1, 100, 122);"_s);
    const qint64 fattura = fatturaScontrino(conn(), 2, "2024-12-02 00:00:00", 1);

    const QStringList annotata = mensile
        ? QStringList{u"0.00 / 0.00 / Già assoggettata a IVA con i corrispettivi: imponibile 3,93, imposta 0,87"_s}
        : QStringList{u"3.93 / 0.87 / "_s};
    EXPECT_EQ(registra(conn(), "01/11/2024", "30/11/2024", fattura).righe, QStringList());
    for (const auto& [da, a] : {std::pair{"01/12/2024", "31/12/2024"}, std::pair{"01/10/2024", "31/12/2024"},
                                std::pair{"01/01/2024", "31/12/2024"}})
        EXPECT_EQ(registra(conn(), da, a, fattura).righe, annotata) << da << " - " << a;

    // The fourth quarter as settled: three months or one quarter.
    QString vendite, corrispettivi;
    if (mensile) {
        const Liquidata ottobre = liquida(conn(), LiquidazioneMensile, 2024, 10);
        const Liquidata novembre = liquida(conn(), LiquidazioneMensile, 2024, 11);
        const Liquidata dicembre = liquida(conn(), LiquidazioneMensile, 2024, 12);
        EXPECT_EQ(ottobre.vendite, u"100.00 / 22.00"_s);
        EXPECT_EQ(novembre.vendite, u"0.00 / 0.00"_s);
        EXPECT_EQ(novembre.corrispettivi, u"3.93 / 0.87"_s);
        EXPECT_EQ(dicembre.vendite, u"0.00 / 0.00"_s) << "the receipt's sale was taxed in November";
        vendite = ottobre.vendite;
        corrispettivi = novembre.corrispettivi;
    } else {
        const Liquidata trimestre = liquida(conn(), LiquidazioneTrimestrale, 2024, 4);
        EXPECT_EQ(trimestre.vendite, u"103.93 / 22.87"_s);
        EXPECT_EQ(trimestre.corrispettivi, u"0.00 / 0.00"_s);
        vendite = trimestre.vendite;
        corrispettivi = trimestre.corrispettivi;
    }
    EXPECT_EQ(registra(conn(), "01/01/2024", "31/12/2024", fattura).quartoTrimestre, vendite);
    EXPECT_EQ(registra(conn(), "01/10/2024", "31/12/2024", fattura).quartoTrimestre, vendite);

    // The year's balance: the same sales and takings.
    CompilaBilancio(conn(), PeriodoStampa::daTesti(u"01/01/2024"_s, u"31/12/2024"_s), kPc);
    const auto conto = [&](int id) {
        return u"%1"_s.arg(valore(u"select total(TotaleImponibile) from TempBilancio where NomeComputer = ? and ContabilitaConti_ID = ?"_s,
                                  {kPc, id}),
                           0, 'f', 2);
    };
    EXPECT_EQ(conto(2), vendite.section(u" / "_s, 0, 0));
    EXPECT_EQ(conto(3), corrispettivi.section(u" / "_s, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Liquidazione, RegistroDiOgniIntervallo, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "mensile"s : "trimestrale"s; });

// What the till collected, at the price per piece the receipt shows, is the takings: the same
// sale through a receipt and through a counter unloading gives the same taxable amount and VAT,
// worked back from what was collected at its rate, and so do the receipt's header and, the
// receipt invoiced the next month, its invoice and the register's note of it.
struct VenditaBanco {
    const char* caso;
    double quantita, prezzo;
    int iva;
    double pagato, imponibile, imposta;
};

TEST(TakingsAreWhatWasCollected, ReceiptsAndUnloadingsAlike)
{
    const VenditaBanco vendite[] = {
        {"30 × 0,135 + 22 % sold at 0,16", 30, 0.135, 1, 4.80, 3.93, 0.87},
        {"1.000 × 0,135 + 22 % sold at 0,16", 1000, 0.135, 1, 160, 131.15, 28.85},
        {"7 × 2,49 + 10 % sold at 2,74", 7, 2.49, 2, 19.18, 17.44, 1.74},
        {"3 × 1,125 + 4 % sold at 1,17: a taxable amount on a half cent", 3, 1.125, 3, 3.51, 3.38, 0.13},
    };
    for (const VenditaBanco& v : vendite) {
        SCOPED_TRACE(v.caso);
        TempArchive db{TempArchive::Content::FullSchema};
        bv::Connection& c = db.conn();
        c.execScript(QString::fromLatin1(kBanco));
        c.exec(u"update opzioni set ChiusuraIvaMensile = 1"_s);
        const double aliquota = c.scalar(u"select Iva from Iva where ID = ?"_s, {v.iva}).toDouble();
        c.exec(u"insert into prezziar (Id, Codice, Descrizione, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato)"
               " values (1, 'A1', 'Merce', ?, 0, ?, ?, 0)"_s,
               {v.prezzo, aliquota, v.iva});
        const qint64 riga = scontrinoBanco(c, 1, "2024-11-30 18:00:00", 1, v.quantita);
        const QString atteso = u"%1 / %2"_s.arg(v.imponibile, 0, 'f', 2).arg(v.imposta, 0, 'f', 2);

        const QSqlRecord r = c.firstRow(u"select PrezzoCompleto, TotaleImponibile from RegCassaRighe where Id = ?"_s, {riga});
        EXPECT_DOUBLE_EQ(r.value(0).toDouble(), v.pagato);
        const QSqlRecord testata = c.firstRow(u"select TotImponibile, TotImposta, TotFattura from RegCassaTestata where Id = 1"_s);
        EXPECT_EQ(cifre(testata), atteso) << "the receipt's header";
        EXPECT_DOUBLE_EQ(testata.value(2).toDouble(), v.pagato);

        // The same sale at the counter, unloaded with what it charged.
        c.exec(u"insert into Movimenti (Data, Scarico, Fatturato, Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID,"
               " TotaleImponibile, PrezzoCompleto) values ('2024-11-30 17:00:00', 1, 0, ?, ?, 0, ?, ?, ?, ?)"_s,
               {v.quantita, v.prezzo, aliquota, v.iva, r.value(1), r.value(0)});
        for (int fonte : {2, 1}) {
            c.exec(u"update opzioni set TipologiaContabilitaCorrispettivi_Id = ?"_s, {fonte});
            c.exec(u"delete from ContabilitaChiusuraIvaMensile"_s);
            EXPECT_EQ(liquida(c, LiquidazioneMensile, 2024, 11).corrispettivi, atteso) << "takings from source " << fonte;
            CompilaBilancio(c, PeriodoStampa::daTesti(u"01/11/2024"_s, u"30/11/2024"_s), kPc);
            EXPECT_DOUBLE_EQ(c.scalar(u"select TotaleImponibile from TempBilancio where NomeComputer = ? and ContabilitaConti_ID = 3"_s,
                                      {kPc})
                                 .toDouble(),
                             v.imponibile)
                << "balance from source " << fonte;
        }

        // Invoiced on 2 December: the invoice states what the takings did, and December's
        // register notes those figures as taxed.
        c.exec(u"update opzioni set TipologiaContabilitaCorrispettivi_Id = 2"_s);
        fatturaScontrino(c, 1, "2024-12-02 00:00:00", 1);
        EXPECT_EQ(cifre(c.firstRow(u"select TotImponibile, TotImposta from fattura where ID = 1"_s)), atteso) << "the invoice";
        EXPECT_EQ(registra(c, "01/12/2024", "31/12/2024", 1).righe,
                  QStringList{u"0.00 / 0.00 / Già assoggettata a IVA con i corrispettivi: imponibile %1, imposta %2"_s.arg(
                      QLocale(QLocale::Italian).toString(v.imponibile, 'f', 2), QLocale(QLocale::Italian).toString(v.imposta, 'f', 2))});
    }
}

// A quarterly filer whose takings are its counter unloadings. 15 February and 15 May: 10,00
// collected at 22 % each (8,20 + 1,80 each quarter; 16,39 on the year's 20,00 worked back at once).
// 30 September, unloaded for customer 1 at the till's prices: 3 screws at 8,20 + 22 %, 10,00 a
// piece; pliers listed at 13,90 sold at 15,00; 7 tubes of glue at 2,49 + 10 %, 2,74 a piece.
// Invoiced on 5 October, in the next quarter.
const char* const kScarichiTrimestre =
    "update opzioni set TipologiaContabilitaCorrispettivi_Id = 1, ChiusuraIvaMensile = 0, Scarico_Cliente_id = 2;"
    "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567897', CodFisc = '01234567897', IdPaese = 'IT',"
    " Via = 'Via Roma', Numero = '1', Cap = '20100', Comune = 'Milano', Provincia = 'MI', RegimeFiscale = 'RF01';"
    "update Clienti set Cliente = 'Rossi Mario S.r.l.', Codice = 'ABC1234', Via = 'Via Verdi', Cap = '00100', Citta = 'Roma', Provincia = 'RM',"
    " IdPaese = 'IT' where ID = 1;"
    "insert into Clienti (ID, NominativoVisualizzato) values (2, 'Banco');"
    "insert into Movimenti (Data, Scarico, Fatturato, Cliente_ID, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva,"
    " Iva_ID, TotaleImponibile, PrezzoCompleto) values"
    " ('2024-02-15 10:00:00', 1, 0, 2, 'N', 'Vite', 1, 8.2, 0, 22, 1, 8.2, 10),"
    " ('2024-05-15 10:00:00', 1, 0, 2, 'N', 'Vite', 1, 8.2, 0, 22, 1, 8.2, 10),"
    " ('2024-09-30 17:00:00', 1, 0, 1, 'N', 'Vite', 3, 8.2, 0, 22, 1, 24.6, 30),"
    " ('2024-09-30 17:01:00', 1, 0, 1, 'N', 'Pinza', 1, 12.2951, 0, 22, 1, 12.2951, 15),"
    " ('2024-09-30 17:02:00', 1, 0, 1, 'N', 'Colla', 7, 2.49, 0, 10, 2, 17.43, 19.18);"
    "insert into ModPagamento (Id, Descrizione, NumeroScadenze, PA_ModalitaPagamento_Codice)"
    " values (1, 'Contanti', 0, 'MP01');"
    "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico,"
    " DatiTrasmissione_ProgressivoInvio, DatiTrasmissione_FormatoTrasmissione, ModPagamento_Id) values"
    " (1, 0, 0, 1, '2024-10-05 00:00:00', 1, 0, 0, '00001', 'FPR12', 1);";

// The invoice of the unloadings states per rate what the sale collected, the figures September's
// takings declared (at list prices it stated 36,90 + 8,12 and 17,43 + 1,74), and its electronic
// invoice is valid with them; October's register notes those figures; the year's balance holds the
// takings as its quarters settled them.
TEST(TakingsAreWhatWasCollected, AnUnloadingInvoicedTheNextQuarterStatesWhatWasCollected)
{
    TempArchive db{TempArchive::Content::FullSchema};
    bv::Connection& c = db.conn();
    c.execScript(QString::fromLatin1(kBanco) + QString::fromLatin1(kScarichiTrimestre));
    Liquidata trimestri[4];
    for (int t = 0; t < 3; ++t) trimestri[t] = liquida(c, LiquidazioneTrimestrale, 2024, t + 1);
    const auto corrispettiviTerzo = [&](int iva) {
        return cifre(c.firstRow(u"select r.TotaleImponibile, r.TotaleIva from ContabilitaChiusuraIvaTrimestreRighe r"
                                " join ContabilitaChiusuraIvaTrimestre t on t.Id = r.ContabilitaChiusuraIvaTrimestre_ID"
                                " where t.Anno = 2024 and t.Trimestre = 3 and r.Corrispettivi = 1 and r.Iva_ID = ?"_s,
                                {iva}));
    };
    EXPECT_EQ(trimestri[2].corrispettivi, u"54.33 / 9.85"_s);
    EXPECT_EQ(corrispettiviTerzo(1), u"36.89 / 8.11"_s);
    EXPECT_EQ(corrispettiviTerzo(2), u"17.44 / 1.74"_s);

    ASSERT_EQ(ImportaScarichi(c, fatturaVendita(), 1, 1), 3);
    const QSqlRecord f = c.firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = 1"_s);
    EXPECT_EQ(cifre(f), u"54.33 / 9.85"_s);
    EXPECT_DOUBLE_EQ(f.value(2).toDouble(), 64.18) << "what was collected";
    ASSERT_EQ(GeneraScadenze(c, fatturaVendita(), 1, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    const RiepilogoIva riepilogo = RiepilogoIvaDocumento(c, fatturaVendita(), 1);
    ASSERT_EQ(riepilogo.voci.size(), 2u);
    EXPECT_EQ(u"%1 / %2"_s.arg(riepilogo.voci[0].imponibile, 0, 'f', 2).arg(riepilogo.voci[0].imposta, 0, 'f', 2),
              corrispettiviTerzo(2));
    EXPECT_EQ(u"%1 / %2"_s.arg(riepilogo.voci[1].imponibile, 0, 'f', 2).arg(riepilogo.voci[1].imposta, 0, 'f', 2),
              corrispettiviTerzo(1));
    // Its rows at the prices actually charged: quantity × price makes each row's amount, the rows
    // and their summary make the totals, and the file passes the exchange system's checks and the schema.
    EXPECT_EQ(VerificaCoerenzaFatturaPA(c, fatturaVendita(), 1).toStdString(), "");
    EXPECT_EQ(RifiutoFatturaPA(c, fatturaVendita(), 1).toStdString(), "");

    // Taxed with September's takings: October's sales leave it out, its register line notes it.
    trimestri[3] = liquida(c, LiquidazioneTrimestrale, 2024, 4);
    EXPECT_EQ(trimestri[3].vendite, u"0.00 / 0.00"_s);
    ASSERT_TRUE(CalcolaLiquidazioneIva(
        c, LiquidazioneTrimestrale,
        c.scalar(u"select Id from ContabilitaChiusuraIvaTrimestre where Anno = 2024 and Trimestre = 3"_s).toLongLong()));
    EXPECT_EQ(corrispettiviTerzo(1), u"36.89 / 8.11"_s) << "September computed again after the invoice";
    EXPECT_EQ(corrispettiviTerzo(2), u"17.44 / 1.74"_s);
    EXPECT_EQ(registra(c, "01/10/2024", "31/12/2024", 1).righe,
              (QStringList{u"0.00 / 0.00 / Già assoggettata a IVA con i corrispettivi: imponibile 36,89, imposta 8,11"_s,
                           u"0.00 / 0.00 / Già assoggettata a IVA con i corrispettivi: imponibile 17,44, imposta 1,74"_s}));

    // The year's takings as its quarters settled them: 8,20 + 8,20 + 54,33 + 0.
    EXPECT_EQ(trimestri[0].corrispettivi, u"8.20 / 1.80"_s);
    EXPECT_EQ(trimestri[1].corrispettivi, u"8.20 / 1.80"_s);
    CompilaBilancio(c, PeriodoStampa::daTesti(u"01/01/2024"_s, u"31/12/2024"_s), kPc);
    const auto conto = [&](int id) {
        return c.scalar(u"select total(TotaleImponibile) from TempBilancio where NomeComputer = ? and ContabilitaConti_ID = ?"_s,
                        {kPc, id})
            .toDouble();
    };
    double quarti = 0;
    for (const Liquidata& t : trimestri) quarti += t.corrispettivi.section(u" / "_s, 0, 0).toDouble();
    EXPECT_DOUBLE_EQ(cent(conto(3)), cent(quarti));
    EXPECT_DOUBLE_EQ(cent(conto(3)), 70.73);
    EXPECT_DOUBLE_EQ(conto(2), 0) << "the invoice's sale is September's";
}

// The settlement of a month of 2024 computed (again, when it is stored): its rows, "C|V rate
// taxable / VAT" in order.
QString righeMese(bv::Connection& c, int mese)
{
    c.exec(u"insert or ignore into ContabilitaChiusuraIvaMensile (Anno, Mese) values (2024, ?)"_s, {mese});
    const qint64 id =
        c.scalar(u"select Id from ContabilitaChiusuraIvaMensile where Anno = 2024 and Mese = ?"_s, {mese}).toLongLong();
    EXPECT_TRUE(CalcolaLiquidazioneIva(c, LiquidazioneMensile, id));
    QStringList righe;
    QSqlQuery q = c.select(u"select r.Corrispettivi, Iva.Iva, r.TotaleImponibile, r.TotaleIva from ContabilitaChiusuraIvaMensileRighe r"
                           " join Iva on Iva.ID = r.Iva_ID where r.ContabilitaChiusuraIvaMensile_ID = ?"
                           " order by r.Corrispettivi desc, Iva.Iva"_s,
                           {id});
    while (q.next()) righe << u"%1 %2 %3"_s.arg(q.value(0).toBool() ? u"C"_s : u"V"_s, q.value(1).toString(), cifre(q.record(), 2));
    return righe.join(u"; "_s);
}

// What the row editor stores for an invoice row given a new quantity, price or rate: its amounts
// at them, the row still marked paid and linked to its sale.
void modificaRiga(bv::Connection& c, qint64 riga, std::optional<double> quantita, std::optional<double> prezzo,
                  std::optional<int> iva)
{
    const QSqlRecord r = c.firstRow(u"select Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID from fattdett where IDX = ?"_s, {riga});
    const double um = quantita.value_or(r.value(0).toDouble()), valore = prezzo.value_or(r.value(1).toDouble());
    const double sconto = r.value(2).toDouble();
    const double aliquota = iva ? c.scalar(u"select Iva from Iva where ID = ?"_s, {*iva}).toDouble() : r.value(3).toDouble();
    c.exec(u"update fattdett set Um = ?, ValoreUnitario = ?, AliquotaIva = ?, Iva_ID = ?, TotaleImponibile = ?, ValoreTotale = ?"
           " where IDX = ?"_s,
           {um, valore, aliquota, iva ? QVariant(*iva) : r.value(4), CalcolaImponibileRiga(0, sconto, 0, 0, 0, valore, um),
            CalcolaTotaleRiga(1, sconto, 0, 0, 0, aliquota, valore, um), riga});
    ConcludiModificaRiga(c, fatturaVendita(), riga, r.value(0).toDouble());
}

// A sale's sold articles (id, quantity) at the counter of customer 1 on the day, as a fiscal
// receipt (key 1) or as unloadings at the till's price per piece.
void vendi(bv::Connection& c, int fonte, const char* giorno, const std::vector<std::pair<int, double>>& vendita)
{
    if (fonte == 2) {
        c.exec(u"insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico) values (1, 1, ?, 1, 1, 0)"_s,
               {QString::fromLatin1(giorno)});
        for (const auto& [articolo, quantita] : vendita)
            VariaQuantitaRiga(c, AggiungiRigaArticolo(c, scontrinoCassa(), 1, articolo), quantita - 1);
    } else {
        for (const auto& [articolo, quantita] : vendita)
            c.exec(u"insert into Movimenti (Data, Scarico, Fatturato, Cliente_ID, TipoRiga, Articolo_ID, Descrizione, Um,"
                   " ValoreUnitario, Sconto, AliquotaIva, Iva_ID, TotaleImponibile, PrezzoCompleto)"
                   " select ?, 1, 0, 1, 'N', Id, Descrizione, ?, Prezzo, 0, AliquotaIva, Iva_Id,"
                   " ? * Prezzo, round(? * round(Prezzo * (1 + AliquotaIva / 100), 2), 2) from prezziar where Id = ?"_s,
                   {QString::fromLatin1(giorno), quantita, quantita, quantita, articolo});
    }
}

// Invoice 1 of the day takes the sale in: its `righe` rows.
void fattura(bv::Connection& c, int fonte, const char* giorno, int righe)
{
    c.exec(u"insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico)"
           " values (1, 0, 0, 1, ?, 1, 0, 0)"_s,
           {QString::fromLatin1(giorno)});
    if (fonte == 2) EXPECT_EQ(ImportaDocumento(c, fatturaVendita(), importaScontrino(), 1, 1), righe);
    else EXPECT_EQ(ImportaScarichi(c, fatturaVendita(), 1, 1), righe);
}

// October 2024, a monthly filer. One sale at the counter on 12 October, a receipt or unloadings of
// customer 1: 4 biscuits at 2,74 and 0,460 kg of ham at 21,90 (10 %), 6 rolls of tape at 1,51
// (22 %); 21,03 collected at 10 % and 9,06 at 22 %. Taken into an invoice of 14 October, one of
// its rows is then deleted from the invoice, or its quantity lowered as the row editor stores it.
// What the invoice no longer bills stays in October's takings, worked back from what was
// collected: per rate, the takings and the invoice declare what the sale collected.
struct Taglio {
    const char* caso;
    int fonte;  // TipologiaContabilitaCorrispettivi_Id: 2 receipts, 1 unloadings
    const char* riga;
    std::optional<double> quantita;  // lowered to it; none: the row deleted
    const char* righe;               // October's rows: "C|V rate taxable / VAT", in order
};

TEST(TakingsAreWhatWasCollected, WhatAnInvoiceNoLongerBillsStaysInTheTakings)
{
    const Taglio tagli[] = {
        {"a receipt's row deleted from its invoice", 2, "Prosciutto", std::nullopt,
         "C 10 9.15 / 0.92; V 10 9.96 / 1.00; V 22 7.43 / 1.63"},
        {"a receipt's row billed for 4 of 6", 2, "Nastro", 4, "C 22 2.48 / 0.54; V 10 19.12 / 1.91; V 22 4.95 / 1.09"},
        {"an unloading's row billed for 4 of 6", 1, "Nastro", 4, "C 22 2.48 / 0.54; V 10 19.12 / 1.91; V 22 4.95 / 1.09"},
        {"an unloading's row deleted from its invoice", 1, "Nastro", std::nullopt, "C 22 7.43 / 1.63; V 10 19.12 / 1.91"},
    };
    const std::map<int, qint64> incassato{{10, 2103}, {22, 906}};
    for (const Taglio& t : tagli) {
        SCOPED_TRACE(t.caso);
        TempArchive db{TempArchive::Content::FullSchema};
        bv::Connection& c = db.conn();
        c.execScript(QString::fromLatin1(kBanco) +
                      u"update opzioni set ChiusuraIvaMensile = 1, TipologiaContabilitaCorrispettivi_Id = %1;"
                      "insert into prezziar (Id, Codice, Descrizione, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato) values"
                      " (1, 'B1', 'Biscotti', 2.49, 0, 10, 2, 0), (2, 'P1', 'Prosciutto', 19.91, 0, 10, 2, 0),"
                      " (3, 'N1', 'Nastro', 1.24, 0, 22, 1, 0);"_s.arg(t.fonte));
        vendi(c, t.fonte, "2024-10-12 10:00:00", {{1, 4}, {2, 0.46}, {3, 6}});
        fattura(c, t.fonte, "2024-10-14 00:00:00", 3);
        const qint64 riga = c.scalar(u"select IDX from fattdett where NumFatt = 1 and Descrizione = ?"_s,
                                     {QString::fromLatin1(t.riga)})
                                .toLongLong();
        ASSERT_GT(riga, 0);
        if (t.quantita) modificaRiga(c, riga, t.quantita, std::nullopt, std::nullopt);
        else ASSERT_TRUE(EliminaRigaDocumento(c, fatturaVendita(), riga));

        liquida(c, LiquidazioneMensile, 2024, 10);
        QStringList righe;
        std::map<int, qint64> dichiarato;
        QSqlQuery q = c.select(u"select r.Corrispettivi, Iva.Iva, r.TotaleImponibile, r.TotaleIva from"
                               " ContabilitaChiusuraIvaMensileRighe r join Iva on Iva.ID = r.Iva_ID order by r.Corrispettivi desc,"
                               " Iva.Iva"_s);
        while (q.next()) {
            righe << u"%1 %2 %3"_s.arg(q.value(0).toBool() ? u"C"_s : u"V"_s, q.value(1).toString(), cifre(q.record(), 2));
            dichiarato[q.value(1).toInt()] += centesimi(q.value(2).toDouble()) + centesimi(q.value(3).toDouble());
        }
        EXPECT_EQ(righe.join(u"; "_s).toStdString(), t.righe);
        EXPECT_EQ(dichiarato, incassato);
    }
}


// 30 November 2024, a monthly filer: 2 rolls of tape at 1,51 (1,24 + 22 %) and 0,500 kg of ham at
// 21,90 (19,91 + 10 %), 3,02 and 10,95 collected: November's takings alone would declare 2,48 +
// 0,54 and 9,95 + 1,00. Invoice 1 takes the sale in, the same day or on 1 December, and one of its
// rows is raised. Per rate and period the sale is declared once: what it collected, and what the
// invoice bills beyond that where the invoice states it. In the same month the invoice's figures
// are its sale (the takings keep nothing); the next month, November keeps what the takings
// declared and December's register notes it, declaring what the invoice states beyond it.
struct Rialzo {
    const char* caso;
    const char* riga;  // the row raised
    std::optional<double> quantita, prezzo;
    std::optional<int> iva;
    std::string novembre;  // the same month: its settlement and the invoice's register lines
    std::string registroNovembre;
    std::string dicembre;  // the next month: December's settlement and register lines
    std::string registroDicembre;
};

TEST(TakingsAreWhatWasCollected, WhatAnInvoiceBillsBeyondASaleIsTaxedOnce)
{
    const std::string g = "0.00 / 0.00 / Già assoggettata a IVA con i corrispettivi: imponibile ";
    const std::string corrispettivi = "C 10 9.95 / 1.00; C 22 2.48 / 0.54";  // the takings of the sale alone
    const Rialzo rialzi[] = {
        // 4 rolls: 4,95 + 1,09 (6,04); 2,47 + 0,55 beyond the takings' 2,48 + 0,54.
        {"tape raised from 2 to 4 rolls", "Nastro", 4, std::nullopt, std::nullopt, "V 10 9.95 / 1.00; V 22 4.95 / 1.09",
         "4.95 / 1.09 / ; 9.95 / 1.00 / ", "V 22 2.47 / 0.55",
         "2.47 / 0.55 / ; " + g + "2,48, imposta 0,54; " + g + "9,95, imposta 1,00"},
        // 2 rolls at 1,50: 3,00 + 0,66; 0,52 + 0,12 beyond.
        {"tape's price raised to 1,50", "Nastro", std::nullopt, 1.5, std::nullopt, "V 10 9.95 / 1.00; V 22 3.00 / 0.66",
         "3.00 / 0.66 / ; 9.95 / 1.00 / ", "V 22 0.52 / 0.12",
         "0.52 / 0.12 / ; " + g + "2,48, imposta 0,54; " + g + "9,95, imposta 1,00"},
        // The ham at 22 %: 9,9545 × 1,22 = 12,14 charged, with the tape's 3,02: 15,16 = 12,43 + 2,73.
        // The takings declared 12,43 + 1,54 of it: 1,19 of VAT beyond.
        {"ham's rate raised from 10 to 22 %", "Prosciutto", std::nullopt, std::nullopt, 1, "V 22 12.43 / 2.73",
         "12.43 / 2.73 / ", "V 22 0.00 / 1.19",
         "0.00 / 1.19 / ; " + g + "12,43, imposta 1,54"},
        // The ham at 4 %: 10,35 = 9,95 + 0,40. The next month the takings' 1,00 stands: nothing beyond.
        {"ham's rate lowered from 10 to 4 %", "Prosciutto", std::nullopt, std::nullopt, 3, "V 4 9.95 / 0.40; V 22 2.48 / 0.54",
         "2.48 / 0.54 / ; 9.95 / 0.40 / ", "",
         g + "2,48, imposta 0,54; " + g + "9,95, imposta 1,00"},
    };
    for (const Rialzo& r : rialzi)
        for (int fonte : {2, 1})
            for (bool stessoMese : {true, false}) {
                SCOPED_TRACE(std::string(r.caso) + (fonte == 2 ? ", receipts" : ", unloadings") +
                             (stessoMese ? ", invoiced the same month" : ", invoiced the next month"));
                TempArchive db{TempArchive::Content::FullSchema};
                bv::Connection& c = db.conn();
                c.execScript(QString::fromLatin1(kBanco) +
                             u"update opzioni set ChiusuraIvaMensile = 1, TipologiaContabilitaCorrispettivi_Id = %1;"
                             "insert into prezziar (Id, Codice, Descrizione, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato) values"
                             " (1, 'N1', 'Nastro', 1.24, 0, 22, 1, 0), (2, 'P1', 'Prosciutto', 19.91, 0, 10, 2, 0);"_s.arg(fonte));
                vendi(c, fonte, "2024-11-30 10:00:00", {{1, 2}, {2, 0.5}});
                const QString prima = righeMese(c, 11);
                fattura(c, fonte, stessoMese ? "2024-11-30 00:00:00" : "2024-12-01 00:00:00", 2);
                const qint64 riga = c.scalar(u"select IDX from fattdett where NumFatt = 1 and Descrizione = ?"_s,
                                             {QString::fromLatin1(r.riga)})
                                        .toLongLong();
                ASSERT_GT(riga, 0);
                modificaRiga(c, riga, r.quantita, r.prezzo, r.iva);

                const QString novembre = righeMese(c, 11), dicembre = righeMese(c, 12);
                const std::string& registro = stessoMese ? r.registroNovembre : r.registroDicembre;
                EXPECT_EQ(prima.toStdString(), corrispettivi) << "November before the invoice";
                if (stessoMese) {
                    EXPECT_EQ(novembre.toStdString(), r.novembre);
                    EXPECT_EQ(dicembre.toStdString(), "");
                } else {
                    EXPECT_EQ(novembre.toStdString(), corrispettivi) << "November computed again";
                    EXPECT_EQ(dicembre.toStdString(), r.dicembre);
                }
                const char* da = stessoMese ? "01/11/2024" : "01/12/2024";
                const char* a = stessoMese ? "30/11/2024" : "31/12/2024";
                EXPECT_EQ(registra(c, da, a, 1).righe.join(u"; "_s).toStdString(), registro);

                // The balance of both months adds what the settlements declared.
                double vendite = 0, corrispettivi = 0;
                for (const QString& riga : (novembre + u"; "_s + dicembre).split(u"; "_s, Qt::SkipEmptyParts)) {
                    const double imponibile = riga.section(u' ', 2, 2).toDouble();
                    (riga.startsWith(u'C') ? corrispettivi : vendite) += imponibile;
                }
                CompilaBilancio(c, PeriodoStampa::daTesti(u"01/11/2024"_s, u"31/12/2024"_s), kPc);
                const auto conto = [&](int id) {
                    return cent(c.scalar(u"select total(TotaleImponibile) from TempBilancio where NomeComputer = ?"
                                         " and ContabilitaConti_ID = ?"_s,
                                         {kPc, id})
                                    .toDouble());
                };
                EXPECT_DOUBLE_EQ(conto(2), cent(vendite));
                EXPECT_DOUBLE_EQ(conto(3), cent(corrispettivi));
            }
}

// 14 October 2024, a monthly filer: one receipt of a non-subject row (16,00, N2.2), 3 rolls of
// tape at 1,51 (4,53), a tube of glue at 3,26, both 22 %, and an exempt row (10,00, N4). Its
// invoice of the same day bills 5 rolls and the exempt row; the glue's and the non-subject rows
// are deleted from it. What it left stays in the takings, each row as it was: the glue's 3,26
// (2,67 + 0,59) and the non-subject 16,00 under its own nature.
TEST(TakingsAreWhatWasCollected, EachRowOfASaleKeepsWhatItsInvoiceLeft)
{
    TempArchive db{TempArchive::Content::FullSchema};
    bv::Connection& c = db.conn();
    c.execScript(QString::fromLatin1(kBanco) +
                 u"insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (40, 'Esente art. 10', 0, 'N4'),"
                 " (41, 'Non soggetta art. 7', 0, 'N2.2');"
                 "update opzioni set ChiusuraIvaMensile = 1;"
                 "insert into prezziar (Id, Codice, Descrizione, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato) values"
                 " (1, 'N1', 'Nastro', 1.24, 0, 22, 1, 0), (2, 'C1', 'Colla', 2.6721, 0, 22, 1, 0),"
                 " (3, 'E1', 'Esente', 10, 0, 0, 40, 0), (4, 'S1', 'Non soggetta', 16, 0, 0, 41, 0);"_s);
    vendi(c, 2, "2024-10-14 10:00:00", {{4, 1}, {1, 3}, {2, 1}, {3, 1}});
    fattura(c, 2, "2024-10-14 00:00:00", 4);
    EXPECT_DOUBLE_EQ(c.scalar(u"select TotFattura from RegCassaTestata where Id = 1"_s).toDouble(), 33.79);
    const auto riga = [&](const char* descrizione) {
        return c.scalar(u"select IDX from fattdett where NumFatt = 1 and Descrizione = ?"_s, {QString::fromLatin1(descrizione)})
            .toLongLong();
    };
    modificaRiga(c, riga("Nastro"), 5, std::nullopt, std::nullopt);
    ASSERT_TRUE(EliminaRigaDocumento(c, fatturaVendita(), riga("Colla")));
    ASSERT_TRUE(EliminaRigaDocumento(c, fatturaVendita(), riga("Non soggetta")));

    QStringList corrispettivi;
    for (const auto& [iva, cifre] : CorrispettiviPerAliquota(c, 2, PeriodoIva::Mese,
                                                             PeriodoStampa::daTesti(u"01/10/2024"_s, u"31/10/2024"_s).limiti()))
        corrispettivi << u"%1 %2 / %3"_s.arg(iva).arg(cifre.imponibile, 0, 'f', 2).arg(cifre.imposta, 0, 'f', 2);
    EXPECT_EQ(corrispettivi.join(u"; "_s).toStdString(), "1 2.67 / 0.59; 41 16.00 / 0.00");
    // 5 rolls: 7,55 = 6,19 + 1,36.
    EXPECT_EQ(righeMese(c, 10).toStdString(), "C 22 2.67 / 0.59; V 0 10.00 / 0.00; V 22 6.19 / 1.36");
}

}  // namespace
