/*
 * Checks what happens when a supplier's transport document, order or return is copied into a
 * purchase invoice or a supplier credit note. The fixture seeds one database with a source of each
 * kind, an invoice already holding one row and an empty credit note. A test calls
 * ImportaDocumento, then reads back by description the rows it wrote, along with stock, the
 * source's Fatturato flag, the link row and the document totals. Some tests go on to undo the
 * import through RimuoviImportazione, starting from the link row's Id. The last ones cover missing
 * VAT rates, a failure halfway and two processes competing for one source.
 */
#include "BrenvoltPaths.h"
#include "DocumentiFixture.h"

#include "documents/Importazioni.h"
#include "documents/RigheDocumento.h"

#include <QProcess>

#include <algorithm>
#include <QSqlQuery>

namespace {

// Supplier 7's transport document 5, order 6 and return 8; articles priced on the supplier side:
// 1 with its own purchase account, 2 without, 3 withdrawn. Goods account 70, collection 71,
// transport 72 (credit notes 80, 81, 82).
class ImportazioniAcquisto : public DocumentiTest {
protected:
    void SetUp() override
    {
        // The standard rate is 10 while the priced articles carry 22, so the rate on an imported
        // row shows which of the two it came from. The account numbers differ from each other for
        // the same reason.
        opzione("AliquotaIva", 10);
        opzione("conto_ID_Predefinito_su_FattureAcquisto_Merce", 70);
        opzione("conto_ID_Predefinito_su_FattureAcquisto_SpeseIncasso", 71);
        opzione("conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto", 72);
        opzione("conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce", 80);
        // Several values are set to betray a wrong source or a skipped case: row 2 of the
        // transport document has a null quantity, row 4 is a charge that still names article 1,
        // row 5 has its kind in lower case, and the return states a price of 999 that must not
        // reach the credit note. The order covers a zero quantity, a free row that names an
        // article and a row with no kind at all.
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Fornitore_ValoreUnitario, Fornitore_Sconto1,"
            " Fornitore_Sconto2, Fornitore_AliquotaIva, Fornitore_Iva_id, ContabilitaContoFattureAcquisto_ID, annullato)"
            " values (1, 'A1', 'Vite', 10, 10, 10, 5, 22, 90, 77, 0), (2, 'A2', 'Dado', 10, null, null, null, null, null, 0, 0),"
            " (3, 'A3', 'Chiodo', 10, 4, null, null, 22, 90, 78, 1);"
            "insert into DdtFornitori (Id, Numero, Data, Fornitore_ID) values (5, 'B12', '2024-03-10 00:00:00', 7);"
            "insert into DDTRigheFornitori (ID, DDTFornitori_ID, TipoRiga, Articolo_ID, Codice, Descrizione, Um) values"
            " (1, 5, 'N', 1, 'A1', 'Vite', 2), (2, 5, 'N', 2, 'A2', 'Dado', null), (3, 5, 'N', 3, 'A3', 'Chiodo', 1),"
            " (4, 5, 'T', 1, null, 'Trasporto', 1), (5, 5, 's', 0, null, 'Incasso', 3);"
            "insert into OrdiniTestata (Id, Numero, Data, Fornitore_ID) values (6, 4, '2024-03-11 00:00:00', 7);"
            "insert into OrdiniRighe (Id, Ordine_ID, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, Sconto, Sconto2,"
            " AliquotaIva, ValoreTotale) values (1, 6, 'N', 1, 'Vite', 3, 20, 10, 10, 22, 19.76),"
            " (2, 6, 'N', 2, 'Dado', 0, 1, null, null, 22, 0), (3, 6, 'A', 2, 'Dado libero', 5, 1, null, null, 22, 6.1),"
            " (4, 6, null, 2, 'Senza tipo', 2, 1, null, null, 22, 2.44);"
            "insert into ResiTestata (Id, Numero, Data, Fornitore_ID) values (8, 2, '2024-03-12 00:00:00', 7);"
            "insert into ResiRighe (Id, Reso_ID, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario) values"
            " (1, 8, 'N', 1, 'Vite', 2, 999);");
        fatt = documento(false);
        nota = documento(true);
        // The invoice starts with a hand-typed row 1, so imported rows must be numbered from 2. It
        // also has to survive: after an import is removed or fails, Movimenti must be back to
        // exactly this one row. It needs the id in fatt, so it comes after the documents are
        // created.
        conn().exec("insert into Movimenti (Fattura_ID, NumeroRiga, TipoRiga, Descrizione) values (?, 1, 'A', 'a mano')", {fatt});
    }
    qint64 documento(bool nc)
    {
        // Document date and registration date differ, 1 and 4 March, so that a test can tell which
        // of them an imported row takes.
        conn().exec("insert into fattura (Carico, FattNota, Data, DataRegistrazione, Fornitore_ID, Storico)"
                    " values (1, ?, '2024-03-01 00:00:00', '2024-03-04 00:00:00', 7, 0)",
                    {nc ? 1 : 0});
        return conn().lastInsertId();
    }
    QVariant riga(const char* colonna, const QString& descrizione, const char* tabella = "Movimenti")
    {
        // Column and table names cannot be bound as SQL parameters, so they are spliced in, which
        // also lets a caller pass an expression such as ifnull(Sconto, 0). The lookup goes by
        // description alone, without the document, so descriptions must stay unique within a table
        // in each test.
        return valore(QStringLiteral("select %1 from %2 where Descrizione = ?").arg(QLatin1String(colonna), QLatin1String(tabella)),
                      {descrizione});
    }
    double giacenza(int a) { return valore("select Giacenza from prezziar where Id = ?", {a}).toDouble(); }
    qint64 fatt = 0, nota = 0;
};

TEST_F(ImportazioniAcquisto, TransportDocumentRowsArePricedFromTheSupplierSideAndMoveNoStock)
{
    // The return value is the number of rows copied. Row 2 counts as well, although its quantity
    // is null.
    EXPECT_EQ(ImportaDocumento(conn(), fatturaAcquisto(), importaDDTFornitore(), fatt, 5), 5);
    const struct {
        const char* descrizione;
        int numero, conto;
        double unitario, imponibile, totale, aliquota;
    } casi[] = {
        {"Vite", 2, 77, 10, 17.1, 20.86, 22},    // 2 × 10 less 10 % and 5 %
        {"Dado", 3, 70, 1, 1, 1.1, 10},          // no supplier price: 1 at the standard rate, quantity 1
        {"Chiodo", 4, 70, 4, 4, 4.88, 22},       // withdrawn: the goods account
        {"Trasporto", 5, 72, 10, 8.55, 10.43, 22},  // a charge row: its kind gives the account
        {"Incasso", 6, 71, 1, 3, 3.3, 10},
    };
    for (const auto& k : casi) {
        // fromLatin1 is enough because these descriptions are plain ASCII; an accented one saved
        // as UTF-8 would be decoded wrongly and find no row.
        const QString d = QString::fromLatin1(k.descrizione);
        SCOPED_TRACE(k.descrizione);
        EXPECT_EQ(riga("TipoRiga", d).toString(), "D");
        EXPECT_EQ(riga("NumeroRiga", d).toInt(), k.numero);
        EXPECT_EQ(riga("ContabilitaConti_ID", d).toInt(), k.conto);
        EXPECT_DOUBLE_EQ(riga("ValoreUnitario", d).toDouble(), k.unitario);
        // The taxable amount is compared with a tolerance because it comes from multiplied
        // discounts: 2 × 10 × 0.9 × 0.95 = 17.1. The total with VAT is expected to the cent: 17.1
        // × 1.22 = 20.862, stored as 20.86.
        EXPECT_NEAR(riga("TotaleImponibile", d).toDouble(), k.imponibile, 1e-9);
        EXPECT_DOUBLE_EQ(riga("PrezzoCompleto", d).toDouble(), k.totale);
        EXPECT_DOUBLE_EQ(riga("AliquotaIva", d).toDouble(), k.aliquota);
        EXPECT_EQ(riga("Note", d).toString(), "DDT N° B12 Data: 10/03/2024");
        // The row takes the invoice's registration date, neither the invoice's own date of 1 March
        // nor the transport document's of 10 March.
        EXPECT_EQ(riga("Data", d).toString(), "2024-03-04 00:00:00");
        EXPECT_EQ(riga("DDTFornitori_ID", d).toInt(), 5);
    }
    // Two pieces of article 1 were invoiced, yet its stock stays at 10: importing a transport
    // document must not count the goods again.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_EQ(conta("select Fatturato from DdtFornitori where Id = 5"), 1);
    // The link row ties the invoice to the source and keeps the source's number. Its Id, not the
    // source's, is what the removal below works from.
    EXPECT_EQ(conta("select count(*) from FatturaCaricoDDTRighe where FatturaCarico_ID = ? and DDTFornitori_ID = 5"
                    " and Numero = 'B12'",
                    {fatt}),
              1);

    // Taken already: a second pick writes nothing.
    EXPECT_EQ(ImportaDocumento(conn(), fatturaAcquisto(), importaDDTFornitore(), fatt, 5), -1);
    // Five imported rows plus the hand-typed one. A second copy would make 11.
    EXPECT_EQ(conta("select count(*) from Movimenti"), 6);

    const qint64 legame = valore("select Id from FatturaCaricoDDTRighe").toLongLong();
    // Removal has to undo three things together: the copied rows, the link, and the Fatturato
    // flag, which would otherwise keep the transport document from being picked again.
    EXPECT_TRUE(RimuoviImportazione(conn(), fatturaAcquisto(), importaDDTFornitore(), fatt, legame));
    EXPECT_EQ(conta("select Fatturato from DdtFornitori where Id = 5"), 0);
    EXPECT_EQ(conta("select count(*) from Movimenti"), 1);
    EXPECT_EQ(conta("select count(*) from FatturaCaricoDDTRighe"), 0);
}

// Unlike a transport document, an order supplies its own prices and its rows keep their kind,
// where the other import writes "D". It also brings goods into stock, so removing it has to take
// them out again.
TEST_F(ImportazioniAcquisto, OrderRowsKeepTheirPricesAndKindAndMoveTheirGoodsIn)
{
    // All four rows are copied, including the one with quantity 0 and the one without a kind;
    // those conditions affect stock, not whether a row is taken.
    EXPECT_EQ(ImportaDocumento(conn(), fatturaAcquisto(), importaOrdineFornitore(), fatt, 6), 4);
    EXPECT_EQ(riga("TipoRiga", "Vite").toString(), "N");
    EXPECT_EQ(riga("TipoRiga", "Dado libero").toString(), "A");
    // A null and an empty kind both read back as an empty string here, so either one passes.
    EXPECT_EQ(riga("TipoRiga", "Senza tipo").toString(), "");
    EXPECT_NEAR(riga("TotaleImponibile", "Vite").toDouble(), 48.6, 1e-9);  // 3 × 20 less 10 % and 10 %
    // Recomputing would give 48.6 × 1.22 = 59.29 for the three pieces, so 19.76 proves that the
    // stored figure was copied.
    EXPECT_DOUBLE_EQ(riga("PrezzoCompleto", "Vite").toDouble(), 19.76);     // as the order stored it
    EXPECT_DOUBLE_EQ(riga("Sconto2", "Vite").toDouble(), 10);
    EXPECT_EQ(riga("Note", "Vite").toString(), "Ordine N° 4 Data: 11/03/2024");
    EXPECT_EQ(riga("Ordine_id", "Vite").toInt(), 6);
    // Only article rows with a quantity move; a quantity of 0 moves nothing.
    EXPECT_DOUBLE_EQ(giacenza(1), 13);
    // Article 2 appears on three order rows and none may move it: the "N" row has quantity 0, the
    // "A" row has 5 and the row without a kind has 2. Counting by article alone would give 17.
    EXPECT_DOUBLE_EQ(giacenza(2), 10);
    EXPECT_EQ(conta("select Fatturato from OrdiniTestata where Id = 6"), 1);

    const qint64 legame = valore("select Id from FatturaCaricoOrdiniRighe where Fattura_ID = ?", {fatt}).toLongLong();
    EXPECT_TRUE(RimuoviImportazione(conn(), fatturaAcquisto(), importaOrdineFornitore(), fatt, legame));
    // Removal takes back the 3 pieces the import had added, 13 to 10.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_EQ(conta("select Fatturato from OrdiniTestata where Id = 6"), 0);
    EXPECT_EQ(conta("select count(*) from Movimenti where Ordine_id = 6"), 0);
}

// The return states 999 for its article row, but the credit note must use the article's supplier
// price and discounts: 2 × 10 less 10 % and 5 % is 17.1, or 20.86 with VAT. The rows go to
// NotaCreditoCaricoRighe rather than Movimenti, hence the table name passed to each lookup.
TEST_F(ImportazioniAcquisto, ReturnRowsComeIntoTheCreditNoteAtSupplierPricesWithoutStock)
{
    EXPECT_EQ(ImportaDocumento(conn(), notaCreditoFornitore(), importaReso(), nota, 8), 1);
    const char* t = "NotaCreditoCaricoRighe";
    EXPECT_EQ(riga("TipoRiga", "Vite", t).toString(), "R");
    EXPECT_DOUBLE_EQ(riga("ValoreUnitario", "Vite", t).toDouble(), 10);
    EXPECT_DOUBLE_EQ(riga("ValoreTotale", "Vite", t).toDouble(), 20.86);
    EXPECT_EQ(riga("ContabilitaConti_ID", "Vite", t).toInt(), 80);  // the article has no credit-note account
    EXPECT_EQ(riga("Note", "Vite", t).toString(), "Reso N° 2 Data: 12/03/2024");
    EXPECT_EQ(riga("Reso_id", "Vite", t).toInt(), 8);
    // Two pieces are credited, but stock stays at 10.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_EQ(conta("select Fatturato from ResiTestata where Id = 8"), 1);
    EXPECT_EQ(conta("select count(*) from NotaCreditoFornitoriResiRighe where Fattura_ID = ? and Reso_Id = 8", {nota}), 1);
}

// Each kind of purchase source into its document: an article row from the article's supplier side
// (the order's from the order), a row without an article, a charge and an exempt row as the source
// states them, rate record (and with it the nature) included; the document is the sum of its rows.
TEST_F(ImportazioniAcquisto, EveryPurchaseImportCarriesEachRowAsItsSourceStatesIt)
{
    // The standard rate now has a rate record too, 93, so a row falling back to 10 % can be
    // checked for both the percentage and the record.
    opzione("Iva_Id", 93);
    conn().execScript(
        "insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (91, 'Iva 22', 22, null),"
        " (92, 'Esente art. 10', 0, 'N4'), (93, 'Iva 10', 10, null);"
        "insert into prezziar (Id, Codice, Descrizione, Fornitore_ValoreUnitario, Fornitore_AliquotaIva, Fornitore_Iva_id,"
        " annullato) values (4, 'A4', 'Staffa', 8, 22, 91, 0);"
        "insert into ResiTestata (Id, Numero, Data, Fornitore_ID) values (9, 3, '2024-03-13 00:00:00', 7);"
        "insert into ResiRighe (Id, Reso_ID, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva,"
        " Iva_ID) values (11, 9, 'N', 4, 'Staffa resa', 3, 7.5, null, 22, 91),"
        " (12, 9, 'A', 0, 'Imballo a rendere', 1, 20, null, 22, 91),"
        " (13, 9, 'T', null, 'Trasporto reso', 1, 5, 10, 22, 91),"
        " (14, 9, 'A', null, 'Campione esente', 2, 3, null, 0, 92);"
        "insert into OrdiniTestata (Id, Numero, Data, Fornitore_ID) values (10, 5, '2024-03-14 00:00:00', 7);"
        "insert into OrdiniRighe (Id, Ordine_ID, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva,"
        " Iva_ID, ValoreTotale) values (11, 10, 'N', 4, 'Staffa ordinata', 2, 9, null, 22, 91, 21.96),"
        " (12, 10, 'A', null, 'Imballo ordinato', 1, 20, null, 22, 91, 24.4),"
        " (13, 10, 'T', null, 'Trasporto ordine', 1, 5, 10, 22, 91, 5.49);"
        "insert into DdtFornitori (Id, Numero, Data, Fornitore_ID) values (11, 'C7', '2024-03-15 00:00:00', 7);"
        "insert into DDTRigheFornitori (ID, DDTFornitori_ID, TipoRiga, Articolo_ID, Descrizione, Um) values"
        " (11, 11, 'N', 4, 'Staffa ricevuta', 2), (12, 11, 'A', null, 'Libero ricevuto', 1);");
    // A fresh invoice without the hand-typed row, so its totals come from the imported rows alone.
    const qint64 fattura = documento(false);
    ASSERT_EQ(ImportaDocumento(conn(), notaCreditoFornitore(), importaReso(), nota, 9), 4);
    // Order and transport document go into the same invoice, so its totals must cover the rows of
    // both imports and not just those of the latest.
    ASSERT_EQ(ImportaDocumento(conn(), fatturaAcquisto(), importaOrdineFornitore(), fattura, 10), 3);
    ASSERT_EQ(ImportaDocumento(conn(), fatturaAcquisto(), importaDDTFornitore(), fattura, 11), 2);

    // aliquota is the percentage and iva the Id of the rate record; both are checked because an
    // exempt row at 0 % is told apart by its record. In the first case the return states 7.5, so 3
    // × 8 = 24 rather than 22.5 shows that the article's price won.
    const struct {
        const char* descrizione;
        const char* tabella;
        double unitario, sconto, aliquota;
        int iva;
        double imponibile;
    } casi[] = {
        {"Staffa resa", "NotaCreditoCaricoRighe", 8, 0, 22, 91, 24},  // the article's supplier side
        {"Imballo a rendere", "NotaCreditoCaricoRighe", 20, 0, 22, 91, 20},
        {"Trasporto reso", "NotaCreditoCaricoRighe", 5, 10, 22, 91, 4.5},
        {"Campione esente", "NotaCreditoCaricoRighe", 3, 0, 0, 92, 6},
        {"Staffa ordinata", "Movimenti", 9, 0, 22, 91, 18},  // an order row keeps its own price
        {"Imballo ordinato", "Movimenti", 20, 0, 22, 91, 20},
        {"Trasporto ordine", "Movimenti", 5, 10, 22, 91, 4.5},
        {"Staffa ricevuta", "Movimenti", 8, 0, 22, 91, 16},
        // A transport document states no price: 1 to correct, at the standard rate and its record.
        {"Libero ricevuto", "Movimenti", 1, 0, 10, 93, 1},
    };
    for (const auto& k : casi) {
        const QString d = QString::fromLatin1(k.descrizione);
        SCOPED_TRACE(k.descrizione);
        EXPECT_DOUBLE_EQ(riga("ValoreUnitario", d, k.tabella).toDouble(), k.unitario);
        // A missing discount may be stored as null or as 0; ifnull makes the two equal.
        EXPECT_DOUBLE_EQ(riga("ifnull(Sconto, 0)", d, k.tabella).toDouble(), k.sconto);
        EXPECT_DOUBLE_EQ(riga("AliquotaIva", d, k.tabella).toDouble(), k.aliquota);
        EXPECT_EQ(riga("Iva_ID", d, k.tabella).toInt(), k.iva);
        EXPECT_NEAR(riga("TotaleImponibile", d, k.tabella).toDouble(), k.imponibile, 1e-9);
    }
    // 24 + 20 + 4,50 at 22 % and 6,00 exempt: 54,50 + 10,67.
    const auto totali = [&](qint64 id) {
        // Joining the three totals compares them in one go. In SQL a null operand makes the whole
        // string null, so a total that was never written fails the comparison as well.
        return valore("select TotImponibile || ' ' || TotImposta || ' ' || TotFattura from fattura where ID = ?", {id}).toString();
    };
    EXPECT_EQ(totali(nota), "54.5 10.67 65.17");
    // 18 + 20 + 4,50 + 16 at 22 % and 1 at 10 %: 59,50 + 12,87 + 0,10.
    EXPECT_EQ(totali(fattura), "59.5 12.97 72.47");
}

// With the shipped options (no standard rate) a row no side gives a rate stays without one and is
// named, rather than bought at 0 % with no record.
TEST_F(ImportazioniAcquisto, ARowNoSourceGivesARateStaysWithoutOneAndIsNamed)
{
    // A null option stands for no standard rate. Dado's article and the Incasso row give none
    // either, so nothing is left to fall back on.
    opzione("AliquotaIva", QVariant());
    ASSERT_EQ(ImportaDocumento(conn(), fatturaAcquisto(), importaDDTFornitore(), fatt, 5), 5);
    EXPECT_TRUE(riga("AliquotaIva", "Dado").isNull());
    EXPECT_TRUE(riga("AliquotaIva", "Incasso").isNull());
    EXPECT_DOUBLE_EQ(riga("AliquotaIva", "Vite").toDouble(), 22);
    // Rows are named by their number in the invoice, not in the source: the hand-typed row is 1,
    // so the second and fifth source rows become 3 and 6.
    EXPECT_EQ(RigheSenzaAliquota(conn(), fatturaAcquisto(), fatt), (QStringList{"riga 3 «Dado»", "riga 6 «Incasso»"}));
    // Given a row's Id, the check no longer answers for the whole invoice: Dado and Incasso still
    // lack a rate, but asking about Vite returns an empty list.
    EXPECT_EQ(RigheSenzaAliquota(conn(), fatturaAcquisto(), fatt, valore("select Id from Movimenti where Descrizione = 'Vite'").toLongLong()),
              QStringList());
}

// An article stored at 0 % without a record (as the card once made it) states no rate: a return that
// states 22 % is credited at 22 %, and a transport document, which states none, leaves the row without
// one and named, never bought at 0 %.
TEST_F(ImportazioniAcquisto, AnArticleAtZeroWithoutARecordGivesWayToTheRateItsSourceStates)
{
    opzione("AliquotaIva", QVariant());
    // Article 5 holds 0 both as rate and as record Id, on the supplier side and on the other.
    // Unlike the exempt row of the previous data, which points to record 92, this 0 names no
    // record and so must not count as a rate.
    conn().execScript(
        "insert into Iva (ID, Descrizione, Iva) values (91, 'Iva 22', 22);"
        "insert into prezziar (Id, Codice, Descrizione, Fornitore_ValoreUnitario, Fornitore_AliquotaIva, Fornitore_Iva_id,"
        " AliquotaIva, Iva_Id, annullato) values (5, 'A5', 'Lampada', 10, 0, 0, 0, 0, 0);"
        "insert into ResiTestata (Id, Numero, Data, Fornitore_ID) values (9, 3, '2024-03-13 00:00:00', 7);"
        "insert into ResiRighe (Id, Reso_ID, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_ID)"
        " values (21, 9, 'N', 5, 'Lampada resa', 2, 10, 22, 91);"
        "insert into DdtFornitori (Id, Numero, Data, Fornitore_ID) values (12, 'C8', '2024-03-15 00:00:00', 7);"
        "insert into DDTRigheFornitori (ID, DDTFornitori_ID, TipoRiga, Articolo_ID, Descrizione, Um) values"
        " (21, 12, 'N', 5, 'Lampada ricevuta', 3);");
    ASSERT_EQ(ImportaDocumento(conn(), notaCreditoFornitore(), importaReso(), nota, 9), 1);
    EXPECT_DOUBLE_EQ(riga("AliquotaIva", "Lampada resa", "NotaCreditoCaricoRighe").toDouble(), 22);
    EXPECT_EQ(riga("Iva_ID", "Lampada resa", "NotaCreditoCaricoRighe").toInt(), 91);
    // 2 × 10 at 22 % gives 4.40 of tax and 24.40 in all. Had the article's 0 won, the tax would be
    // 0 and the total 20.
    EXPECT_DOUBLE_EQ(valore("select TotImposta from fattura where ID = ?", {nota}).toDouble(), 4.4);
    EXPECT_DOUBLE_EQ(valore("select TotFattura from fattura where ID = ?", {nota}).toDouble(), 24.4);
    EXPECT_TRUE(RigheSenzaAliquota(conn(), notaCreditoFornitore(), nota).isEmpty());

    ASSERT_EQ(ImportaDocumento(conn(), fatturaAcquisto(), importaDDTFornitore(), fatt, 12), 1);
    // The rate must be null, not 0, since a stored 0 would read as a real rate of 0 %.
    EXPECT_TRUE(riga("AliquotaIva", "Lampada ricevuta").isNull());
    EXPECT_EQ(RigheSenzaAliquota(conn(), fatturaAcquisto(), fatt), QStringList{"riga 2 «Lampada ricevuta»"});
}

// An import succeeds whole or not at all. The order is used because it has the most to undo: rows,
// stock, link and flag.
TEST_F(ImportazioniAcquisto, ARowRefusedAtTheEndLeavesTheSourceUntakenAndNothingCopied)
{
    // The trigger rejects the order's last row, after others may already have been written. In
    // SQLite, raise(abort) undoes just the failing statement and leaves earlier ones of the
    // transaction in place, so the checks below hold only if the import itself rolls back.
    conn().execScript("create trigger rifiuta before insert on Movimenti when new.Descrizione = 'Senza tipo'"
                      " begin select raise(abort, 'rifiutata'); end;");
    EXPECT_THROW(ImportaDocumento(conn(), fatturaAcquisto(), importaOrdineFornitore(), fatt, 6), bv::DbError);
    EXPECT_EQ(conta("select Fatturato from OrdiniTestata where Id = 6"), 0);
    EXPECT_EQ(conta("select count(*) from Movimenti"), 1);
    EXPECT_EQ(conta("select count(*) from FatturaCaricoOrdiniRighe"), 0);
    // Vite's 3 pieces must not remain in stock from an import that failed.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
}

// Each process targets its own invoice, so a duplicate check limited to one invoice would let both
// through. The claim has to be made on the transport document itself.
TEST_F(ImportazioniAcquisto, TwoWorkstationsPickingOneTransportDocumentImportItOnce)
{
    const qint64 altra = documento(false);
    // The expected results are one 0 and one 3, whichever process gets there first.
    EXPECT_EQ(dueProcessi(BV_IMPORTA_ACQUISTO_HELPER, {QString::number(fatt), QStringLiteral("5")},
                          {QString::number(altra), QStringLiteral("5")}),
              (QList<int>{0, 3}));
    EXPECT_EQ(conta("select count(*) from FatturaCaricoDDTRighe"), 1);
    // Transport document 5 has five rows; ten would mean that both invoices had received them.
    EXPECT_EQ(conta("select count(*) from Movimenti where DDTFornitori_ID = 5"), 5);
}

}  // namespace
