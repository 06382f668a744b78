/*
 * Exercises the fatturapa checks and formatting on values built in memory, with no database
 * connection. One test breaks a consistent document in one way at a time and expects verifica to
 * name the fault, another compares amounts written as totals and as prices, and the last builds
 * file names from a hand-made company record. verifica and nomeFile both return an empty optional
 * when all is well.
 */
#include "einvoice/FatturaPAEmessa.h"

#include <QSqlField>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The checks on what the file carries, on documents the reader could not have built.
TEST(FatturaPAVerifica, RiepiloghiERitenuteIncoerentiRifiutati)
{
    using namespace fatturapa;
    // Everything agrees here: 2 x 10 = 20, taxed at 22% = 4.40, repeated in the line, the summary
    // and the totals.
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
    // The unbroken document must pass first, or the refusals below could come from the base and
    // not from the change.
    EXPECT_FALSE(verifica(base()).has_value());
    struct Caso {
        std::function<void(Documento&)> guasto;
        const char* messaggio;
    };
    const std::vector<Caso> casi = {
        {[](Documento& d) { d.riepiloghi[0].imposta = 4.38; }, "ha un'imposta di 4.38"},
        {[](Documento& d) { d.riepiloghi[0].imponibile = 20.01; }, "diverso dalla somma delle sue righe"},
        {[](Documento& d) {
             // 21.01 less the rounding of 1.01 is exactly the lines' 20, and it is still refused:
             // a declared rounding does not excuse a gap this large.
             d.riepiloghi[0].imponibile = 21.01;
             d.riepiloghi[0].arrotondamento = 1.01;
         }, "diverso dalla somma delle sue righe"},
        {[](Documento& d) { d.riepiloghi.clear(); }, "manca il riepilogo IVA dell'aliquota 22.00"},
        {[](Documento& d) { d.riepiloghi.push_back({10, {}, 0, 0, 0}); }, "aliquota 10.00 non ha righe"},
        {[](Documento& d) { d.totImposta = 4.41; }, "totale imposta del documento (4.41) non corrisponde alle sue righe (4.40)"},
        {[](Documento& d) {
             // One instalment of 24.40, which is 20 + 4.40, against a total due one cent higher.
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
        // A fresh document for each case, so changes do not pile up.
        Documento d = base();
        c.guasto(d);
        const auto r = verifica(d);
        // Must be an ASSERT, since r is dereferenced just below.
        ASSERT_TRUE(r.has_value()) << c.messaggio;
        EXPECT_TRUE(r->messaggio.contains(QString::fromUtf8(c.messaggio))) << r->messaggio.toStdString();
    }
}

TEST(FatturaPAFormati, ImportiArrotondatiMaiTroncati)
{
    // Totals always show two decimals, prices from two up to eight. Rounding may carry into the
    // units (123456789.999 becomes 123456790.00), and a total that rounds to zero loses its minus
    // sign.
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
    // The fields are appended first because setValue ignores a name the record does not have.
    QSqlRecord ditta;
    for (const char* col : {"IdPaese", "PIva", "CodFisc", "Trasmissione_CodFisc"}) ditta.append(QSqlField(QLatin1String(col)));
    ditta.setValue(u"IdPaese"_s, u"IT"_s);
    ditta.setValue(u"PIva"_s, u"01234567890"_s);
    ditta.setValue(u"CodFisc"_s, u"rssmra80a01h501u"_s);
    // With 0 the name is built on PIva; with 1, further down, on CodFisc, put in upper case.
    ditta.setValue(u"Trasmissione_CodFisc"_s, 0);
    QString nome;
    EXPECT_FALSE(fatturapa::nomeFile(ditta, u"7"_s, nome).has_value());
    EXPECT_EQ(nome, u"IT01234567890_00007.xml"_s);
    EXPECT_FALSE(fatturapa::nomeFile(ditta, u"00042"_s, nome).has_value());
    EXPECT_EQ(nome, u"IT01234567890_00042.xml"_s);
    ditta.setValue(u"Trasmissione_CodFisc"_s, 1);
    EXPECT_FALSE(fatturapa::nomeFile(ditta, u"12"_s, nome).has_value());
    EXPECT_EQ(nome, u"ITRSSMRA80A01H501U_00012.xml"_s);
    // Shorter numbers are padded to five digits; six do not fit and are refused.
    EXPECT_TRUE(fatturapa::nomeFile(ditta, u"123456"_s, nome).has_value());
}

}  // namespace
