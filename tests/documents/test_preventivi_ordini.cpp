/*
 * Checks quotes and customer orders, two document kinds that share the same code and differ
 * through their TipoDocumento description, which supplies table and column names. One test stores
 * rows directly and has AggiornaTotaliDocumento compute the header's totals; another adds and
 * deletes rows through the entry functions, which must update those totals themselves. The last
 * one checks the charges a quote takes from the options. Each test writes the options it needs
 * before calling the code, then reads the stored figures back with SQL.
 */
#include "DocumentiFixture.h"

#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "platform/Connection.h"

#include <QDate>
#include <QSqlQuery>

#include <vector>

namespace {

class PreventiviOrdini : public DocumentiTest {
protected:
    // A non-empty extra is pasted into the SQL as the value of RitAccontoAziende; an empty one
    // leaves that column out of the statement, as the orders here do. Returns the new header's id.
    qint64 documento(const TipoDocumento& tipo, const char* extra = "")
    {
        conn().exec(QStringLiteral("insert into %1 (Numero, Data, Cliente_ID, ImportoMarcaBollo%2) values (1, ?, 1, 0%3)")
                        .arg(QLatin1String(tipo.testata.tabella), *extra ? QStringLiteral(", RitAccontoAziende") : QString(),
                             *extra ? QStringLiteral(", ") + QLatin1String(extra) : QString()),
                    {bv::dateText(QDate(2026, 3, 2))});
        return conn().lastInsertId();
    }
    // Writes only quantity, price, discount and rate, with no row amounts, so the totals have to
    // be worked out from these. The quantity is a QVariant so that it can be null.
    void riga(const TipoDocumento& tipo, qint64 id, const QVariant& um, double prezzo, double sconto, double aliquota)
    {
        conn().exec(QStringLiteral("insert into %1 (%2, Um, ValoreUnitario, Sconto, AliquotaIva, TipoRiga) values (?, ?, ?, ?, ?, 'A')")
                        .arg(QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata)),
                    {id, um, prezzo, sconto, aliquota});
    }
};

// Input of one row: discount and VAT rate are percentages.
struct Riga {
    QVariant um;
    double prezzo, sconto, aliquota;
};

TEST_F(PreventiviOrdini, TotalsOfQuotesAndOrders)
{
    // Up to bolloDigitato the fields are input, the rest is what the header must hold afterwards.
    // First case: 2 x 50 plus 10 less 10 % is 109, VAT 22 + 1.98 = 23.98, total 132.98.
    // Withholding needs both the option and the customer's flag, and is subtracted: 100.03 + 22.01
    // - 20.01 = 102.03. The stamp counts only amounts without VAT and only above the limit: 77.47
    // gets none and even loses the typed 5, 77.48 gets 2, and 150 with just 50 free of VAT gets
    // none.
    const struct Caso {
        const char* nome;
        bool preventivo;
        std::vector<Riga> righe;
        bool ritenuta, ritAccontoAziende, bollo;
        double bolloDigitato;
        double imponibile, imposta, ritenutaAcconto, importoBollo, totale;
    } casi[] = {
        {"plain quote", true, {{2, 50, 0, 22}, {1, 10, 10, 22}}, false, false, false, 0, 109, 23.98, 0, 0, 132.98},
        {"the rate as stored, not as a whole number", true, {{1, 100, 0, 4.5}}, false, false, false, 0, 100, 4.5, 0, 0, 104.5},
        {"order, fractional rate", false, {{3, 10, 0, 7.3}}, false, false, false, 0, 30, 2.19, 0, 0, 32.19},
        {"withholding: 20 % of 100.03 is 20.01", true, {{1, 100.03, 0, 22}}, true, true, false, 0, 100.03, 22.01, 20.01, 0, 102.03},
        {"withholding option off", true, {{1, 100, 0, 22}}, false, true, false, 0, 100, 22, 0, 0, 122},
        {"customer without withholding", true, {{1, 100, 0, 22}}, true, false, false, 0, 100, 22, 0, 0, 122},
        {"order never subtracts withholding", false, {{1, 100, 0, 22}}, true, false, true, 0, 100, 22, 0, 0, 122},
        {"no stamp on an amount charged VAT", true, {{1, 100, 0, 22}, {1, 50, 0, 0}}, false, false, true, 0, 150, 22, 0, 0, 172},
        {"stamp: taxable equal to the limit", true, {{1, 77.47, 0, 0}}, false, false, true, 5, 77.47, 0, 0, 0, 77.47},
        {"stamp: one cent above", true, {{1, 77.48, 0, 0}}, false, false, true, 0, 77.48, 0, 0, 2, 79.48},
        {"stamp option off keeps the typed stamp", false, {{1, 10, 0, 0}}, false, false, false, 1.5, 10, 0, 0, 1.5, 11.5},
        {"a row without quantity adds nothing", true, {{QVariant(), 40, 0, 22}, {1, 10, 0, 22}}, false, false, false, 0, 10, 2.2, 0, 0, 12.2},
        {"no rows", true, {}, true, true, true, 0, 0, 0, 0, 0, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // Set in both directions for every case, since all cases share one database and an option
        // left on would carry over into the next.
        opzione("RitenutaAcconto", k.ritenuta);
        opzione("MarcaDaBolloDocumenti", k.bollo);
        opzione("LimiteMaxMarcaBollo", 77.47);
        opzione("ImportoMarcaBollo", 2);
        const TipoDocumento& tipo = k.preventivo ? preventivoVendita() : ordineCliente();
        const qint64 id = documento(tipo, k.preventivo ? (k.ritAccontoAziende ? "1" : "0") : "");
        // Puts the typed stamp in place before the totals run: they keep it when the stamp option
        // is off and overwrite it when it is on.
        conn().exec(QStringLiteral("update %1 set ImportoMarcaBollo = ? where Id = ?").arg(QLatin1String(tipo.testata.tabella)),
                    {k.bolloDigitato, id});
        for (const Riga& r : k.righe) riga(tipo, id, r.um, r.prezzo, r.sconto, r.aliquota);

        AggiornaTotaliDocumento(conn(), tipo, id, tipo.totali.variante);

        // For orders a constant 0 takes the place of the withholding column, so both kinds give
        // the same five columns and the checks below need no branch.
        const QString sql = QStringLiteral("select TotImponibile, TotImposta, %1, ImportoMarcaBollo, %2 from %3 where Id = ?")
                                .arg(k.preventivo ? QStringLiteral("RitenutaAcconto") : QStringLiteral("0"),
                                     QLatin1String(tipo.totali.colonna), QLatin1String(tipo.testata.tabella));
        QSqlQuery q = conn().select(sql, {id});
        ASSERT_TRUE(q.next());
        // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the stored amounts must
        // be rounded to cents: VAT of 22.0066 instead of 22.01 would fail. The total is a sum of
        // such amounts and gets a small tolerance.
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), k.imponibile);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), k.imposta);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), k.ritenutaAcconto);
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), k.importoBollo);
        EXPECT_NEAR(q.value(4).toDouble(), k.totale, 1e-9);
    }
}

// Goes through the entry functions as a user would: by barcode, by code and as a free row, then
// deletes one. Every step must leave the header's totals up to date without a separate call.
TEST_F(PreventiviOrdini, RowEntryMovesNoStockAndEndsInTheKindsTotals)
{
    conn().execScript(
        "insert into Clienti (ID, NominativoDocumenti) values (1, 'Rossi');"
        "insert into prezziar (Id, Codice, Descrizione, Barre, Scaffale, Reparto, Prezzo, AliquotaIva, Iva_Id, Giacenza, annullato)"
        " values (1, 'A1', 'Vite', '00000123', 'S3', 'Ferramenta', 10, 22, 1, 5, 0);");
    opzione("IncrementaNumeroRigaArticoli", 1);
    // With internal barcodes of length 8, the short 123 must find the article stored as 00000123.
    opzione("CodiciBarreInterni", 1);
    opzione("LungCodBarreInterni", 8);
    opzione("AliquotaIva", 22);
    // Kinds are held as addresses, and the shelf check below compares them, which relies on
    // preventivoVendita() giving the same object at each call.
    for (const TipoDocumento* tipo : {&preventivoVendita(), &ordineCliente()}) {
        SCOPED_TRACE(tipo->nome);
        const qint64 id = documento(*tipo);
        const qint64 perBarre = AggiungiRigaPerBarre(conn(), *tipo, id, QStringLiteral("123"));
        ASSERT_GT(perBarre, 0);
        ASSERT_GT(AggiungiRigaPerCodice(conn(), *tipo, id, QStringLiteral("A1")), 0);
        // The quotes are part of the value looked up, so no article matches: the result is 0, and
        // the count of 3 below confirms that no row was added.
        EXPECT_EQ(AggiungiRigaPerCodice(conn(), *tipo, id, QStringLiteral("A1' or '1'='1")), 0);
        const qint64 libera = AggiungiRigaLibera(conn(), *tipo, id);
        const QString righe = QLatin1String(tipo->righe.tabella), chiave = QLatin1String(tipo->righe.colonnaTestata);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where %2 = ?").arg(righe, chiave), {id}), 3);
        // In SQL a null operand makes the whole concatenation null, so this also checks that none
        // of the five fields is null. The row is number 3 after the two article rows, and 1.22 is
        // a price of 1 plus 22 % VAT.
        EXPECT_EQ(valore(QStringLiteral("select Codice || '|' || Descrizione || '|' || NumeroRiga || '|' || ValoreTotale || '|' || TipoRiga"
                                        " from %1 where Id = ?").arg(righe),
                         {libera})
                      .toString(),
                  QStringLiteral("00000|Articolo da inserire|3|1.22|A"));
        // Only the quote's rows keep the article's shelf.
        if (tipo == &preventivoVendita())
            EXPECT_EQ(valore(QStringLiteral("select Scaffale from PreventiRighe where Id = ?"), {perBarre}).toString(),
                      QStringLiteral("S3"));
        // Two article rows at 10 plus VAT and the free row at 1 plus VAT.
        EXPECT_DOUBLE_EQ(valore(QStringLiteral("select %1 from %2 where Id = ?")
                                    .arg(QLatin1String(tipo->totali.colonna), QLatin1String(tipo->testata.tabella)),
                                {id})
                             .toDouble(),
                         12.2 + 12.2 + 1.22);
        // Deleting recomputes the header as well: 10 + 1 = 11 taxable remain.
        EXPECT_TRUE(EliminaRigaDocumento(conn(), *tipo, perBarre));
        EXPECT_DOUBLE_EQ(valore(QStringLiteral("select TotImponibile from %1 where Id = ?").arg(QLatin1String(tipo->testata.tabella)),
                                {id})
                             .toDouble(),
                         11);
        // The stock is still the initial 5, after rows were added and one deleted, for the quote
        // and then for the order.
        EXPECT_EQ(conta(QStringLiteral("select Giacenza from prezziar where Id = 1")), 5);
    }
}

TEST_F(PreventiviOrdini, QuoteChargesFromTheOptions)
{
    opzione("AliquotaIva", 22);
    opzione("Spese_di_Trasporto", 12.2);
    opzione("Spese_di_Incasso", 3.66);
    const qint64 id = documento(preventivoVendita());
    conn().exec(QStringLiteral("update PreventiTestata set TotImponibile = 200 where Id = ?"), {id});
    // The function to call is part of the case. The last case leaves the transport percentage on
    // to show that the collection charge ignores it: 3, not 10.
    const struct {
        bool percentuale;
        qint64 (*aggiungi)(bv::Connection&, const TipoDocumento&, qint64);
        double unitario, totale;
    } casi[] = {{true, AggiungiSpeseTrasporto, 10, 12.2}, {false, AggiungiSpeseTrasporto, 10, 12.2},
                {true, AggiungiSpeseIncasso, 3, 3.66}};
    for (const auto& k : casi) {
        opzione("SpeseTrasporto_Percentuale", k.percentuale);
        opzione("SpeseTrasporto_Percentuale_Valore", 5);
        // Put back before each case, because the percentage is taken from this total and adding a
        // charge can change it.
        conn().exec(QStringLiteral("update PreventiTestata set TotImponibile = 200 where Id = ?"), {id});
        const qint64 r = k.aggiungi(conn(), preventivoVendita(), id);
        // Unit price and taxable amount are expected to be equal, as a charge is entered with
        // quantity 1.
        EXPECT_NEAR(valore(QStringLiteral("select ValoreUnitario from PreventiRighe where Id = ?"), {r}).toDouble(), k.unitario, 1e-9);
        EXPECT_NEAR(valore(QStringLiteral("select TotaleImponibile from PreventiRighe where Id = ?"), {r}).toDouble(), k.unitario, 1e-9);
        EXPECT_NEAR(valore(QStringLiteral("select ValoreTotale from PreventiRighe where Id = ?"), {r}).toDouble(), k.totale, 1e-9);
    }
}

}  // namespace
