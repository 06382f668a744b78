/*
 * Exercises the life of document rows against an archive: adding them by barcode, code, picker,
 * charge or free text, editing their quantity and deleting them. After each step the tests read
 * back the row, the stock of the article and its materials, and the header totals. An edit has a
 * fixed order: QuantitaMemorizzata reads the stored quantity, the row is updated, and
 * ConcludiModificaRiga gets the old quantity to settle the stock. Most expectations start from a
 * stock of 10 per article and 100 for the material. The last test looks up the price a customer
 * paid before.
 */
#include "DocumentiFixture.h"

#include "documents/DocumentiVendita.h"
#include "documents/Numerazione.h"
#include "documents/RigheDocumento.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <tuple>

namespace {

// Articles with barcodes, a bill of materials on article 1, an invoice and a credit note.
class Righe : public DocumentiTest {
protected:
    void SetUp() override
    {
        // Article 5 is withdrawn (annullato = 1), the rest are current. Only article 1 has a bill
        // of materials, with 3 pieces of material 1 for each article, so its movements can be
        // checked on both levels.
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Scaffale, annullato) values"
            " (1, 'A1', 'Bullone', '8001234567890', 10, 10, 22, 'S1', 0),"
            " (2, 'A2', 'Dado', '00000123', 10, 5, 22, null, 0),"
            " (3, 'A3', 'Vite', '977123456', 10, 1, 22, null, 0),"
            " (4, 'L''1', 'Rondella', 'L''1', 10, 2, 22, null, 0),"
            " (5, 'X', 'Ritirato', '555', 10, 2, 22, null, 1);"
            "insert into Materiali (Id, Giacenza) values (1, 100);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 1, 3);");
        // Row numbering is on by default here, and the one test that needs it off switches it
        // itself. The rate of 22 is what the charge and free text rows are computed with.
        opzione("IncrementaNumeroRigaArticoli", true);
        opzione("AliquotaIva", 22);
        // Both documents are for the same date; the last argument makes the second a credit note,
        // whose rows move stock the other way.
        fatt = fattura(1, QDate(2024, 3, 1));
        nota = fattura(1, QDate(2024, 3, 1), 0, 0, {}, true);
    }
    double giacenza(int articolo) { return valore("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
    double materiale() { return valore("select Giacenza from Materiali where Id = 1").toDouble(); }
    // Reads fattdett only, so it serves invoices and credit notes; transport document rows live in
    // another table and need their own query.
    QVariant colonna(const char* c, qint64 idx)
    {
        return valore(QStringLiteral("select %1 from fattdett where IDX = ?").arg(QLatin1String(c)), {idx});
    }
    qint64 fatt = 0, nota = 0;
};

TEST_F(Righe, BarcodeAddWritesTheRowMovesStockAndTotals)
{
    conn().execScript("insert into Fornitor (ID, PercentualeProvvigioni) values (9, 5);");
    // The agent is set on the header before the row is added, because the row takes its commission
    // percentage (5) from there.
    conn().exec("update fattura set Agente_id = 9 where ID = ?", {fatt});
    const qint64 idx = AggiungiRigaPerBarre(conn(), fatturaVendita(), fatt, "8001234567890");
    ASSERT_GT(idx, 0);
    EXPECT_EQ(colonna("TipoRiga", idx).toString(), "N");
    EXPECT_EQ(colonna("Codice", idx).toString(), "A1");
    EXPECT_EQ(colonna("Scaffale", idx).toString(), "S1");
    EXPECT_EQ(colonna("NumeroRiga", idx).toInt(), 1);
    EXPECT_DOUBLE_EQ(colonna("PercentualeProvvigione", idx).toDouble(), 5);
    // Price 10 with 22 % VAT is 12.2. One piece out also takes 3 of the material, from 100 to 97,
    // and the header total follows without a separate call.
    EXPECT_DOUBLE_EQ(colonna("ValoreTotale", idx).toDouble(), 12.2);
    EXPECT_DOUBLE_EQ(giacenza(1), 9);
    EXPECT_DOUBLE_EQ(materiale(), 97);
    EXPECT_DOUBLE_EQ(valore("select TotFattura from fattura where ID = ?", {fatt}).toDouble(), 12.2);

    // A lookup that finds nothing returns 0 and writes no row, as the count of 1 at the end
    // confirms.
    EXPECT_EQ(AggiungiRigaPerBarre(conn(), fatturaVendita(), fatt, "nessuno"), 0);
    EXPECT_EQ(AggiungiRigaPerCodice(conn(), fatturaVendita(), fatt, "X"), 0);  // withdrawn
    EXPECT_EQ(conta("select count(*) from fattdett"), 1);
}

TEST_F(Righe, PickerAddsInOrderNumberedAfterExistingRows)
{
    // The free row takes number 1, so the picked articles continue with 2, 3 and 4. They must
    // follow the order of the list (3, 1, 2), not that of their ids, and the result is the key of
    // the last one.
    AggiungiRigaLibera(conn(), fatturaVendita(), fatt);
    const qint64 ultima = AggiungiRigheArticoli(conn(), fatturaVendita(), fatt, {3, 1, 2});
    EXPECT_EQ(colonna("Articolo_ID", ultima).toInt(), 2);
    QSqlQuery q(conn().db());
    // The filter on 'N' leaves out the free row; ordering by key shows the sequence in which the
    // rows were written.
    q.exec("select Articolo_ID, NumeroRiga from fattdett where TipoRiga = 'N' order by IDX");
    QList<QPair<int, int>> righe;
    while (q.next()) righe.push_back({q.value(0).toInt(), q.value(1).toInt()});
    EXPECT_EQ(righe, (QList<QPair<int, int>>{{3, 2}, {1, 3}, {2, 4}}));
    EXPECT_EQ(AggiungiRigheArticoli(conn(), fatturaVendita(), fatt, {}), 0);

    // With numbering off the new row gets 1 although four rows are already there.
    opzione("IncrementaNumeroRigaArticoli", false);
    EXPECT_EQ(colonna("NumeroRiga", AggiungiRigaPerCodice(conn(), fatturaVendita(), fatt, "A1")).toInt(), 1);
}

// Add, edit the quantity, delete: the stock of the article and of its materials comes back to
// where it started, in both directions; rows of quantity 0 move nothing.
TEST_F(Righe, StockFollowsAddEditAndDelete)
{
    // verso is the sign of the movement, -1 for the invoice and +1 for the credit note, so one set
    // of formulas covers both. For the invoice the article goes 10, 9, 6, 10 and the material 100,
    // 97, 88, 100.
    for (auto [tipo, doc, verso] : {std::tuple{&fatturaVendita(), fatt, -1}, std::tuple{&notaCreditoVendita(), nota, 1}}) {
        const qint64 idx = AggiungiRigaArticolo(conn(), *tipo, doc, 1);
        EXPECT_DOUBLE_EQ(giacenza(1), 10 + verso);
        EXPECT_DOUBLE_EQ(materiale(), 100 + 3 * verso);

        const QString righe = QString::fromLatin1(tipo->righe.tabella);
        // Must be read before the update below, which overwrites the old quantity. Plain SQL moves
        // no stock, so ConcludiModificaRiga has to apply the difference: from 1 to 4 is three more
        // pieces.
        const double prima = QuantitaMemorizzata(conn(), *tipo, idx, 0);
        conn().exec(QStringLiteral("update %1 set Um = 4 where IDX = ?").arg(righe), {idx});
        ConcludiModificaRiga(conn(), *tipo, idx, prima);
        EXPECT_DOUBLE_EQ(giacenza(1), 10 + 4 * verso);
        EXPECT_DOUBLE_EQ(materiale(), 100 + 12 * verso);

        EXPECT_TRUE(EliminaRigaDocumento(conn(), *tipo, idx));
        EXPECT_DOUBLE_EQ(giacenza(1), 10);
        EXPECT_DOUBLE_EQ(materiale(), 100);
        // The row is already gone, so a second delete reports false.
        EXPECT_FALSE(EliminaRigaDocumento(conn(), *tipo, idx));

        // The edit from 1 to 0 already returns the piece. Deleting the row afterwards must add
        // nothing, or the stock would end above or below 10.
        const qint64 zero = AggiungiRigaArticolo(conn(), *tipo, doc, 1);
        conn().exec(QStringLiteral("update %1 set Um = 0 where IDX = ?").arg(righe), {zero});
        ConcludiModificaRiga(conn(), *tipo, zero, 1);
        EXPECT_DOUBLE_EQ(giacenza(1), 10);
        EliminaRigaDocumento(conn(), *tipo, zero);
        EXPECT_DOUBLE_EQ(giacenza(1), 10);
        EXPECT_DOUBLE_EQ(materiale(), 100);
    }
}

// A row of an article withdrawn after it was added: its edit moves the stock as its delete does, so
// stock 10, add 1, edit to 5, delete ends at 10 again (purchases take goods in).
TEST_F(Righe, WithdrawnArticleStockRoundTrip)
{
    // The purchase invoice brings goods in, so like the credit note it raises the stock while the
    // sales kinds lower it.
    const qint64 acquisto = CreaDocumento(conn(), fatturaAcquisto(), {});
    const struct {
        const TipoDocumento& tipo;
        qint64 doc;
        // Stock once the row holds 5 pieces: 10 - 5 = 5 when goods go out, 10 + 5 = 15 when they
        // come in.
        double dopoModifica;
    } casi[] = {
        {fatturaVendita(), fatt, 5},
        {notaCreditoVendita(), nota, 15},
        {ddtVendita(), CreaDocumentoVendita(conn(), ddtVendita(), {}), 5},
        {fatturaAcquisto(), acquisto, 15},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.tipo.nome);
        // The article is made current again because the previous pass left it withdrawn, and here
        // it must be withdrawn only after the row exists.
        conn().exec("update prezziar set Giacenza = 10, annullato = 0 where Id = 5");
        const qint64 riga = AggiungiRigaArticolo(conn(), k.tipo, k.doc, 5);
        ASSERT_GT(riga, 0);
        // The direction is taken from the expected end value: above 10 means goods in, so one
        // piece gives 11, otherwise 9.
        EXPECT_DOUBLE_EQ(giacenza(5), k.dopoModifica > 10 ? 11 : 9);
        conn().exec("update prezziar set annullato = 1 where Id = 5");
        const double prima = QuantitaMemorizzata(conn(), k.tipo, riga, 0);
        // Table and key names come from the kind, since the key column is not the same in all the
        // row tables.
        conn().exec(QStringLiteral("update %1 set Um = 5 where %2 = ?")
                        .arg(QLatin1String(k.tipo.righe.tabella), QLatin1String(k.tipo.righe.chiave)),
                    {riga});
        ConcludiModificaRiga(conn(), k.tipo, riga, prima);
        EXPECT_DOUBLE_EQ(giacenza(5), k.dopoModifica);
        EXPECT_TRUE(EliminaRigaDocumento(conn(), k.tipo, riga));
        EXPECT_DOUBLE_EQ(giacenza(5), 10);
    }
}

// Transport documents move the stock as invoices do; quotes and customer orders never do.
TEST_F(Righe, EachKindKeepsItsStockRuleThroughAddEditAndDelete)
{
    // For the transport document 10 becomes 9 with one piece and 7 with three. The last column is
    // 9 as well, because the piece taken by the second row is never given back.
    const struct {
        const TipoDocumento& tipo;
        double aggiunta, modifica, zero;  // stock after adding 1, after editing to 3, after adding a row set to 0
    } casi[] = {
        {ddtVendita(), 9, 7, 9},
        {preventivoVendita(), 10, 10, 10},
        {ordineCliente(), 10, 10, 10},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.tipo.nome);
        conn().exec("update prezziar set Giacenza = 10 where Id = 1");
        const qint64 doc = CreaDocumentoVendita(conn(), k.tipo, {});
        const QString aggiorna = QStringLiteral("update %1 set Um = ? where %2 = ?")
                                     .arg(QLatin1String(k.tipo.righe.tabella), QLatin1String(k.tipo.righe.chiave));
        const qint64 riga = AggiungiRigaPerCodice(conn(), k.tipo, doc, "A1");
        ASSERT_GT(riga, 0);
        EXPECT_DOUBLE_EQ(giacenza(1), k.aggiunta);
        const double prima = QuantitaMemorizzata(conn(), k.tipo, riga, 0);
        conn().exec(aggiorna, {3, riga});
        ConcludiModificaRiga(conn(), k.tipo, riga, prima);
        EXPECT_DOUBLE_EQ(giacenza(1), k.modifica);
        EXPECT_TRUE(EliminaRigaDocumento(conn(), k.tipo, riga));
        EXPECT_DOUBLE_EQ(giacenza(1), 10);

        // A row whose quantity went to 0 in the archive gives nothing back on delete.
        const qint64 zero = AggiungiRigaPerCodice(conn(), k.tipo, doc, "A1");
        // The quantity is changed here without ConcludiModificaRiga, so the stock still lacks the
        // piece taken on adding. The delete goes by the stored quantity, now 0, and leaves it that
        // way.
        conn().exec(aggiorna, {0, zero});
        EliminaRigaDocumento(conn(), k.tipo, zero);
        EXPECT_DOUBLE_EQ(giacenza(1), k.zero);
    }
}

// Every way into a transport document writes its kind of row, numbered in turn, and leaves the
// header's totals and quantity as its rows make them.
TEST_F(Righe, TransportDocumentRowsByEveryPathWithItsTotals)
{
    // The charges are entered with VAT included: 12.2 / 1.22 = 10 and 6.1 / 1.22 = 5 are the
    // taxable amounts expected on the rows.
    opzione("Spese_di_Trasporto", 12.2);
    opzione("Spese_di_Incasso", 6.1);
    const TipoDocumento& ddt = ddtVendita();
    const qint64 doc = CreaDocumentoVendita(conn(), ddt, {});
    const auto riga = [&](qint64 id, const char* col) {
        return valore(QStringLiteral("select %1 from DDTRighe where Id = ?").arg(QLatin1String(col)), {id});
    };
    // Building this table is what adds the rows. Values in a braced list are evaluated from left
    // to right, so the rows are written in the order shown and the numbers 1 to 6 can be checked
    // against it.
    const struct {
        qint64 riga;
        const char* tipoRiga;
        double imponibile;
    } casi[] = {
        {AggiungiRigaPerBarre(conn(), ddt, doc, "8001234567890"), "N", 10},
        {AggiungiRigaPerCodice(conn(), ddt, doc, "A2"), "N", 5},
        {AggiungiRigheArticoli(conn(), ddt, doc, {3}), "N", 1},
        {AggiungiSpeseTrasporto(conn(), ddt, doc), "T", 10},
        {AggiungiSpeseIncasso(conn(), ddt, doc), "S", 5},
        {AggiungiRigaLibera(conn(), ddt, doc), "A", 1},
    };
    int numero = 0;
    for (const auto& k : casi) {
        ASSERT_GT(k.riga, 0) << k.tipoRiga;
        EXPECT_EQ(riga(k.riga, "TipoRiga").toString(), k.tipoRiga);
        EXPECT_EQ(riga(k.riga, "NumeroRiga").toInt(), ++numero);
        EXPECT_DOUBLE_EQ(riga(k.riga, "TotaleImponibile").toDouble(), k.imponibile) << k.tipoRiga;
    }
    EXPECT_DOUBLE_EQ(riga(casi[5].riga, "ValoreTotale").toDouble(), 1.22);
    for (int a : {1, 2, 3}) EXPECT_DOUBLE_EQ(giacenza(a), 9) << a;
    // Taxable amounts add up to 10 + 5 + 1 + 10 + 5 + 1 = 32, with VAT of 7.04 and a total of
    // 39.04. The quantity is 6, so the two charges count as a piece each next to the three
    // articles and the free row.
    const QSqlRecord t = conn().firstRow("select TotImponibile, TotImposta, TotDDT, Quantita from Ddt where Id = ?", {doc});
    EXPECT_DOUBLE_EQ(t.value(0).toDouble(), 32);
    EXPECT_DOUBLE_EQ(t.value(1).toDouble(), 7.04);
    EXPECT_DOUBLE_EQ(t.value(2).toDouble(), 39.04);
    EXPECT_EQ(t.value(3).toString(), "6 PZ");

    // Taking away the transport charge (10) and the first article (10) leaves 32 - 20 = 12, so the
    // header is totalled again on delete too.
    EliminaRigaDocumento(conn(), ddt, casi[3].riga);  // a charge: no stock
    EliminaRigaDocumento(conn(), ddt, casi[0].riga);
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_DOUBLE_EQ(valore("select TotImponibile from Ddt where Id = ?", {doc}).toDouble(), 12);
}

TEST_F(Righe, DeleteFreesDeadlinesAndUnloadingsAndOnlyArticleRowsGiveStockBack)
{
    conn().execScript("insert into ContrattiRighe (IDX, Fattura_ID, Fatturato) values (4, 1, 1);"
                      "insert into Movimenti (Id, Fatturato) values (6, 1);");
    // The rows are inserted directly, so no stock has moved for them. Both name article 1 with
    // quantity 2 but are of kinds 'H' and 'M'; if delete went by the article alone, the stock
    // would rise to 12 and then 14.
    conn().exec("insert into fattdett (NumFatt, TipoRiga, Articolo_ID, Um, ContrattoRiga_ID) values (?, 'H', 1, 2, 4)", {fatt});
    const qint64 h = conn().lastInsertId();
    conn().exec("insert into fattdett (NumFatt, TipoRiga, Articolo_ID, Um, Scarico_ID) values (?, 'M', 1, 2, 6)", {fatt});
    const qint64 m = conn().lastInsertId();
    EliminaRigaDocumento(conn(), fatturaVendita(), h);
    EliminaRigaDocumento(conn(), fatturaVendita(), m);
    // Deleting the row must also release what it billed, so that the contract deadline and the
    // unloading can be invoiced again.
    EXPECT_EQ(conta("select Fattura_ID from ContrattiRighe where IDX = 4"), 0);
    EXPECT_EQ(conta("select Fatturato from ContrattiRighe where IDX = 4"), 0);  // due again
    EXPECT_EQ(conta("select Fatturato from Movimenti where Id = 6"), 0);
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
}

TEST_F(Righe, ChargeAndFreeTextRows)
{
    // Again with VAT included: 12.2 gives 10 net and 2.44 gives 2, which make the 12 on the
    // header.
    opzione("Spese_di_Trasporto", 12.2);
    opzione("Spese_di_Incasso", 2.44);
    const qint64 t = AggiungiSpeseTrasporto(conn(), fatturaVendita(), fatt);
    EXPECT_DOUBLE_EQ(colonna("ValoreUnitario", t).toDouble(), 10);
    EXPECT_DOUBLE_EQ(colonna("ValoreTotale", t).toDouble(), 12.2);
    EXPECT_EQ(colonna("TipoRiga", t).toString(), "T");
    const qint64 s = AggiungiSpeseIncasso(conn(), fatturaVendita(), fatt);
    EXPECT_DOUBLE_EQ(colonna("ValoreUnitario", s).toDouble(), 2);
    EXPECT_EQ(colonna("TipoRiga", s).toString(), "S");
    EXPECT_DOUBLE_EQ(valore("select TotImponibile from fattura where ID = ?", {fatt}).toDouble(), 12);

    // In percentage mode the charge is 5 % of the header's taxable total, not the fixed amount.
    // The total is written straight to the header, since the rows make only 12: 5 % of 200 is 10,
    // or 12.2 with VAT.
    opzione("SpeseTrasporto_Percentuale", true);
    opzione("SpeseTrasporto_Percentuale_Valore", 5);
    conn().exec("update fattura set TotImponibile = 200 where ID = ?", {fatt});
    const qint64 p = AggiungiSpeseTrasporto(conn(), fatturaVendita(), fatt);
    EXPECT_DOUBLE_EQ(colonna("ValoreUnitario", p).toDouble(), 10);
    EXPECT_NEAR(colonna("ValoreTotale", p).toDouble(), 12.2, 1e-9);

    // The free row is a piece of 1,00 at the standard rate, whatever that is.
    opzione("AliquotaIva", 10);
    const qint64 a = AggiungiRigaLibera(conn(), fatturaVendita(), fatt);
    EXPECT_DOUBLE_EQ(colonna("ValoreTotale", a).toDouble(), 1.1);
    EXPECT_EQ(colonna("TipoRiga", a).toString(), "A");
    EXPECT_EQ(colonna("Descrizione", a).toString(), "Articolo da inserire");
    // Neither charges nor free text rows touch the stock.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
}

TEST_F(Righe, LastPriceToTheCustomerSkipsThisInvoiceAndCreditNotes)
{
    UltimoPrezzo u;
    const qint64 vecchia = fattura(2, QDate(2024, 1, 10));
    const qint64 recente = fattura(3, QDate(2024, 2, 10));
    // Three prices compete for article 1: 8 in January, 9 in February and 7 on the open invoice of
    // March. The February document is then turned into a credit note, so 8 is the one left when
    // the open invoice is skipped.
    conn().exec("insert into fattdett (NumFatt, Articolo_ID, ValoreUnitario, Sconto) values (?, 1, 8, 0)", {vecchia});
    conn().exec("insert into fattdett (NumFatt, Articolo_ID, ValoreUnitario, Sconto) values (?, 1, 9, 5)", {recente});
    conn().exec("insert into fattdett (NumFatt, Articolo_ID, ValoreUnitario, Sconto) values (?, 1, 7, 0)", {fatt});
    conn().exec("update fattura set FattNota = 1 where ID = ?", {recente});
    ASSERT_TRUE(UltimoPrezzoCliente(conn(), fatt, 1, 1, u));
    EXPECT_EQ(u.data, "10/01/2024");
    EXPECT_DOUBLE_EQ(u.valoreUnitario, 8);
    // Seen from the January invoice the answer is 7, from a document of a later date: only the
    // open invoice itself is left out, not those that follow it.
    ASSERT_TRUE(UltimoPrezzoCliente(conn(), vecchia, 1, 1, u));  // from another invoice, the open one is the other
    EXPECT_DOUBLE_EQ(u.valoreUnitario, 7);
    // Both ids have to match: changing either one finds no earlier price, and the result is false.
    EXPECT_FALSE(UltimoPrezzoCliente(conn(), fatt, 2, 1, u));
    EXPECT_FALSE(UltimoPrezzoCliente(conn(), fatt, 1, 0, u));
}

}  // namespace
