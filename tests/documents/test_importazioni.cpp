/*
 * Runs the functions that copy the rows of other documents into a sales invoice, and checks what
 * each one writes and marks. A test seeds a source document with SQL, calls an import function,
 * then reads back the invoice rows in fattdett, the billed flag on the source, the link table, the
 * stock and the invoice totals. The tests share one fixture, which sets the options, articles,
 * agent, customer and an invoice whose id the imports take as their target. A second fixture adds
 * price lists and promotions, to compare an invoice made from a transport document with one typed
 * directly. One test runs two helper processes against the same source, and another checks that an
 * order can be opened from an invoice.
 */
#include "BrenvoltPaths.h"
#include "DocumentiFixture.h"

#include "core/Arithmetic.h"
#include "documents/Importazioni.h"
#include "documents/NotaCredito.h"
#include "documents/RigheDocumento.h"
#include "platform/Dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <string_view>

namespace {

// Articles: 1 with its own sales account, 2 without, 3 withdrawn (its account is not used).
// Accounts of the options: goods 50, collection charges 51, transport charges 52. Agent 9 earns 5 %.
class Importazioni : public DocumentiTest {
protected:
    void SetUp() override
    {
        // The three accounts differ from each other and from the articles' own 77 and 78, so the
        // account found on an imported row shows which rule chose it.
        opzione("conto_ID_Predefinito_su_FattureVendita_Merce", 50);
        opzione("conto_ID_Predefinito_su_FattureVendita_SpeseIncasso", 51);
        opzione("conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto", 52);
        // With this option on, imported rows are numbered on from those already on the invoice.
        // The first test turns it off at its end and expects number 1 on each imported row.
        opzione("IncrementaNumeroRigaArticoli", true);
        // Article 1 has a discount of 5 and VAT of 10, while most source rows state 22 and no
        // discount, so a test can tell whether a figure came from the card or from the document.
        // Each article starts with a stock of 10, the base for the stock checks.
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Reparto, Prezzo, Sconto, AliquotaIva, annullato,"
            " ContabilitaContoFattureVendita_ID) values (1, 'A1', 'Vite', 10, 'Ferramenta', 50, 5, 10, 0, 77),"
            " (2, 'A2', 'Dado', 10, null, 8, null, 22, 0, 0), (3, 'A3', 'Chiodo', 10, null, 1, null, 22, 1, 78);"
            "insert into Fornitor (ID, Fornitore, PercentualeProvvigioni) values (9, 'Agente', 5);"
            "insert into Clienti (ID, NominativoVisualizzato) values (1, 'Rossi');");
        // The invoice's date differs from the dates of the source documents, so a row's date shows
        // whether it was taken from the invoice or from the source.
        id = fattura(3, QDate(2026, 3, 20));
        // The agent is set on the invoice and not on the source rows: the 5 % commission expected
        // on imported goods rows can therefore only come through this link.
        conn().exec("update fattura set Agente_id = 9 where ID = ?", {id});
    }
    // Reads one value from the invoice rows. Both the column and the condition are pasted into the
    // SQL, so callers may pass an expression such as group_concat or end the condition with an
    // order by; values for the placeholders go in p.
    QVariant riga(const char* colonna, const QString& dove, const QVariantList& p = {})
    {
        return valore(QStringLiteral("select %1 from fattdett where %2").arg(QLatin1String(colonna), dove), p);
    }
    double giacenza(int articolo) { return valore("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }

    // Id of the invoice the tests import into. It is the first one created, so some queries write
    // it as a plain 1; the first test asserts that before relying on it.
    qint64 id = 0;
};

TEST_F(Importazioni, TransportDocumentRowsComeAfterTheInvoiceRowsWithKindNoteAccountAndLink)
{
    // The two rows typed by hand take numbers 1 and 2, so imported rows must start at 3. The
    // transport row is inserted first but numbered 4, which shows that rows are copied by their
    // number and not in the order they were stored.
    conn().execScript(
        "insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione) values (1, 1, 'A', 'a mano'), (1, 2, 'A', 'a mano');"
        "insert into Ddt (Id, Numero, Data, Cliente_ID) values (5, 12, '2026-03-10 00:00:00', 1);"
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, AliquotaIva) values"
        " (5, 4, 'T', 0, 'Trasporto', 1, 10, 22), (5, 1, 'N', 1, 'Vite', 2, 50, 10),"
        " (5, 2, 'N', 3, 'Chiodo', 1, 1, 22), (5, 3, 'A', 0, 'Libera', 1, 5, 22);");
    // The document's own prices are used, so Vite is billed at 50 with no discount although its
    // card gives 5 %.
    opzione("ImportaFatturaPrezzoDDT", true);
    ASSERT_EQ(id, 1);

    // The return value is the number of rows copied, here all four of the document.
    EXPECT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaDDT(), id, 5), 4);

    const QString note = QStringLiteral("DDT N° 12 Data: 10/03/2026");
    struct Atteso { const char* descrizione; int numero; const char* tipo; int conto; double provvigione; };
    // Kinds N and A both become D, while T stays T. Vite takes its article's account 77; Chiodo is
    // withdrawn, so its 78 is passed over for the goods account 50, as for Libera, which has no
    // article. The row of kind T also gets 50, and no commission.
    for (const Atteso& a : {Atteso{"Vite", 3, "D", 77, 5}, Atteso{"Chiodo", 4, "D", 50, 5}, Atteso{"Libera", 5, "D", 50, 5},
                            Atteso{"Trasporto", 6, "T", 50, 0}}) {
        SCOPED_TRACE(a.descrizione);
        const QString dove = QStringLiteral("Descrizione = ? and NumFatt = 1");
        const QVariantList p{QString::fromLatin1(a.descrizione)};
        EXPECT_EQ(riga("NumeroRiga", dove, p).toInt(), a.numero);
        EXPECT_EQ(riga("TipoRiga", dove, p).toString(), QLatin1String(a.tipo));
        EXPECT_EQ(riga("ContabilitaConti_ID", dove, p).toInt(), a.conto);
        EXPECT_EQ(riga("PercentualeProvvigione", dove, p).toDouble(), a.provvigione);
        EXPECT_EQ(riga("Note", dove, p).toString(), note);
        EXPECT_EQ(riga("DDT_ID", dove, p).toInt(), 5);
        EXPECT_EQ(riga("Data", dove, p).toString(), QStringLiteral("2026-03-20 00:00:00"));
    }
    // The department is not on the transport document's row; it is read from the article's card.
    EXPECT_EQ(riga("Reparto", "Descrizione = 'Vite'").toString(), QStringLiteral("Ferramenta"));
    EXPECT_EQ(valore("select Fatturato from Ddt where Id = 5").toInt(), 1);
    // The link row keeps its own copy of the document's number and date beside the two ids.
    EXPECT_EQ(valore("select Numero || '|' || Data from FatturaDDTRighe where Fattura_ID = 1 and DDT_ID = 5").toString(),
              QStringLiteral("12|2026-03-10 00:00:00"));
    // No stock moves for transport-document rows; the totals follow the rows.
    EXPECT_EQ(giacenza(1), 10);
    // The source rows store no amounts, so these are worked out from quantity and price: 2 × 50, 1
    // × 1, 1 × 5 and 1 × 10, or 116. The two rows typed by hand have no amounts and add nothing.
    EXPECT_NEAR(valore("select TotImponibile from fattura where ID = 1").toDouble(), 100 + 1 + 5 + 10, 1e-9);

    // Chosen again: the earlier link and rows give way, nothing doubles.
    ImportaDocumento(conn(), fatturaVendita(), importaDDT(), id, 5);
    // The two rows typed by hand survive the second import, and the four imported ones are
    // replaced: 2 + 4 = 6.
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = 1"), 6);
    EXPECT_EQ(conta("select count(*) from FatturaDDTRighe"), 1);

    opzione("IncrementaNumeroRigaArticoli", false);
    ImportaDocumento(conn(), fatturaVendita(), importaDDT(), id, 5);
    EXPECT_EQ(conta("select count(*) from fattdett where DDT_ID = 5 and NumeroRiga <> 1"), 0);
}

// The pricing of a transport-document row from the document, the article and the customer.
TEST_F(Importazioni, TransportDocumentPricing)
{
    // One row of a transport document and the figures expected on the invoice. The fields run from
    // the option and the customer's terms, through the article and the row as stored, to the unit
    // price, discount, taxable amount and total.
    struct Caso {
        const char* nome;
        bool prezziDDT;
        QVariant scontoCliente, margineCliente;
        bool prezzoImposto;
        QVariant articolo, um, prezzoRiga, scontoRiga, ivaRiga;
        QVariant valoreUnitario;
        double sconto, imponibile, totale;
    };
    // A null QVariant, bound as SQL null. It stands for a field left empty, which the cases keep
    // apart from a stored 0.
    const QVariant n;
    // The margin case works from the supplier's cost: 100 less 10 % and again 10 % is 81, plus 30
    // % is 105.30, and with 22 % VAT 128.47. Both the row's discount of 15 and the customer's 10
    // are dropped. In the last case the article's card wins over the row's 999 and 22 %: 2 × 50
    // less 5 % is 95, and with VAT at 10 % it is 104.50.
    const Caso casi[] = {
        {"prezzo del DDT", true, n, n, false, 2, 2, 10.0, n, 22, 10.0, 0, 20, 24.4},
        // A discount the document leaves empty is none, as its own totals read it: not the card's.
        {"sconto vuoto della riga: nessuno", true, 10, n, false, 2, 2, 10.0, n, 22, 10.0, 0, 20, 24.4},
        {"sconto 0 della riga sul cliente", true, 10, n, false, 2, 2, 10.0, 0, 22, 10.0, 0, 20, 24.4},
        {"prezzo imposto senza sconto cliente", true, 10, n, true, 2, 2, 10.0, n, 22, 10.0, 0, 20, 24.4},
        {"margine sul costo del fornitore", true, 10, 30, false, 2, 1, 10.0, 15, 22, 105.3, 0, 105.3, 128.47},
        {"margine senza sconto cliente", true, n, 30, false, 2, 1, 10.0, n, 22, 10.0, 0, 10, 12.2},
        // A row without an article has no price but its own, whatever the option; without a
        // quantity it counts nothing, as on the transport document.
        {"riga senza articolo né quantità", false, 10, n, false, 0, n, 99.0, n, 22, 99.0, 0, 0, 0},
        {"riga senza articolo", false, 10, n, false, 0, 2, 45.0, n, 22, 45.0, 0, 90, 109.8},
        {"riga senza articolo, sconto suo", true, 10, n, false, 0, 2, 45.0, 5, 22, 45.0, 5, 85.5, 104.31},
        {"articolo senza prezzo: quello del DDT", false, n, n, false, 3, 2, 7.0, n, 22, 7.0, 0, 14, 17.08},
        {"prezzi dell'articolo", false, n, n, false, 1, 2, 999.0, n, 22, 50.0, 5, 95, 104.5},
    };
    // Gives article 2 the cost that the margin cases start from. Article 3 loses its price, so
    // that with the articles' prices chosen the import has to fall back on the 7.00 of the
    // document's row.
    conn().exec("update prezziar set Fornitore_ValoreUnitario = 100, Fornitore_Sconto1 = 10, Fornitore_Sconto2 = 10 where Id = 2");
    conn().exec("update prezziar set Prezzo = null where Id = 3");
    // Each case gets a transport document of its own, from 101 up. All are imported into the same
    // invoice, so the checks pick out their row by DDT_ID and earlier cases do not disturb later
    // ones.
    int ddt = 100;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        opzione("ImportaFatturaPrezzoDDT", c.prezziDDT);
        // The customer and article 2 are rewritten for every case, so no case inherits the terms
        // of the one before. This has to come before the import, which reads them.
        conn().exec("update Clienti set Sconto = ?, Margine = ? where ID = 1", {c.scontoCliente, c.margineCliente});
        conn().exec("update prezziar set PrezzoImposto = ? where Id = 2", {c.prezzoImposto ? 1 : 0});
        ++ddt;
        conn().exec("insert into Ddt (Id, Numero, Cliente_ID) values (?, ?, 1)", {ddt, ddt});
        conn().exec("insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Articolo_ID, Um, ValoreUnitario, Sconto, AliquotaIva)"
                    " values (?, 1, 'N', ?, ?, ?, ?, ?)",
                    {ddt, c.articolo, c.um, c.prezzoRiga, c.scontoRiga, c.ivaRiga});
        ImportaDocumento(conn(), fatturaVendita(), importaDDT(), id, ddt);
        const QString dove = QStringLiteral("DDT_ID = ?");
        const QVariant vu = riga("ValoreUnitario", dove, {ddt});
        if (c.valoreUnitario.isNull())
            EXPECT_TRUE(vu.isNull());
        else
            EXPECT_NEAR(vu.toDouble(), c.valoreUnitario.toDouble(), 1e-9);
        EXPECT_NEAR(riga("Sconto", dove, {ddt}).toDouble(), c.sconto, 1e-9);
        EXPECT_NEAR(riga("TotaleImponibile", dove, {ddt}).toDouble(), c.imponibile, 1e-9);
        EXPECT_NEAR(riga("ValoreTotale", dove, {ddt}).toDouble(), c.totale, 1e-9);
    }
}

// Screws VITE-6 at 11,90 on their card (cost 8,00), 22 %, for customer 1 of category 1: a row of 4
// added to a transport document and billed by an invoice, beside the same row added to an invoice
// typed directly, on today's date.
class FatturaDelDDT : public Importazioni {
protected:
    void SetUp() override
    {
        // The base setup must come first: it creates customer 1, whose category is set below, and
        // the options that the imports read.
        Importazioni::SetUp();
        // The promotion runs from yesterday to tomorrow, so an invoice dated today falls inside it
        // whenever the test is run.
        const QString ieri = bv::dateText(QDate::currentDate().addDays(-1)), domani = bv::dateText(QDate::currentDate().addDays(1));
        // The three prices for the same article, 11.90 on the card, 9 on the list and 8.50 in the
        // promotion, are all different, so the billed price tells which source was used. The list
        // of category 2, at 7, is there to catch a lookup that ignores the customer's category.
        conn().execScript(
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, AliquotaIva, Iva_Id, annullato,"
            " Fornitore_ValoreUnitario) values (6, 'VITE-6', 'Viti', 100, 11.9, 22, 1, 0, 8);"
            "insert into Listini (Articolo_ID, ClientiCategoria_id, Prezzo, PrezzoCompleto, AliquotaIva, Iva_ID)"
            " values (6, 1, 9, 10.98, 22, 1), (6, 2, 7, 8.54, 22, 1);"
            "update Clienti set Categoria_ID = 1;");
        conn().exec("insert into Promozioni (Articolo_ID, DataInizio, DataFine, Attivo, Prezzo, PrezzoCompleto, AliquotaIva,"
                    " Iva_ID) values (6, ?, ?, 1, 8.5, 10.37, 22, 1)",
                    {ieri, domani});
    }
    // Quantity 4 stored as the row editor stores it, the totals after it.
    void quattroPezzi(const TipoDocumento& tipo, qint64 idx)
    {
        // Table and key come from the document type, so the same code edits a row of a transport
        // document or of an invoice and the two are stored alike.
        const QString righe = QString::fromLatin1(tipo.righe.tabella), chiave = QString::fromLatin1(tipo.righe.chiave);
        const QSqlRecord r = conn().firstRow(
            QStringLiteral("select ValoreUnitario, Sconto, AliquotaIva from %1 where %2 = ?").arg(righe, chiave), {idx});
        // An empty discount reads as 0 here, so the amounts are worked out as for a row without
        // one.
        const double unitario = r.value(0).toDouble(), sconto = r.value(1).toDouble(), aliquota = r.value(2).toDouble();
        // Um holds the quantity. The amounts are stored together with it, because a changed
        // quantity alone would leave the row with the amounts of the old one.
        conn().exec(QStringLiteral("update %1 set Um = 4, TotaleImponibile = ?, ValoreTotale = ? where %2 = ?").arg(righe, chiave),
                    {CalcolaImponibileRiga(0, sconto, 0, 0, 0, unitario, 4), CalcolaTotaleRiga(1, sconto, 0, 0, 0, aliquota, unitario, 4),
                     idx});
        // Must follow the update: the document's totals are made from the stored rows, and the
        // test reads TotDDT right after this.
        ConcludiModificaRiga(conn(), tipo, idx, 1);
    }
    qint64 ddt(int numero)
    {
        // Only the header is written, dated today and for customer 1; the caller adds the rows.
        // The id returned is the one the database assigned, which need not equal the number.
        conn().exec("insert into Ddt (Numero, Data, Cliente_ID) values (?, ?, 1)", {numero, bv::dateText(QDate::currentDate())});
        return conn().lastInsertId();
    }
    // What an invoice bills: each row's figures, then its totals.
    QStringList fatturato(qint64 fattura)
    {
        QStringList v;
        // Rows come in the order they were stored, so two invoices built from the same steps can
        // be compared list against list. Ids and links are left out, since they differ between an
        // imported row and a typed one.
        QSqlQuery q = conn().select("select Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID, round(TotaleImponibile, 2),"
                                    " ValoreTotale from fattdett where NumFatt = ? order by IDX",
                                    {fattura});
        while (q.next()) {
            QStringList campi;
            // Every field goes through a double with four decimals, so 22 and 22.0 compare as
            // equal text. An empty field also becomes 0.0000, which makes an empty discount equal
            // to a discount of 0.
            for (int i = 0; i < 7; ++i) campi << QString::number(q.value(i).toDouble(), 'f', 4);
            v << campi.join(u'|');
        }
        // The three totals follow the rows, so an invoice with one row gives four strings and its
        // grand total is at index 3.
        const QSqlRecord t = conn().firstRow("select TotImponibile, TotImposta, TotFattura from fattura where ID = ?", {fattura});
        for (int i = 0; i < 3; ++i) v << QString::number(t.value(i).toDouble(), 'f', 2);
        return v;
    }
};

// With the document's prices carried or not, the transport document's row is billed at what this
// customer pays on the invoice's day, as the invoice typed directly bills it: the card's price less
// the card's discount, the category's price list, the promotion running, the margin over the cost
// (with or without a discount on the card, which the margin replaces).
TEST_F(FatturaDelDDT, ATransportDocumentBillsWhatADirectInvoiceOfTheSameGoodsBills)
{
    const QVariant n;
    // Totals for four pieces at 22 %: the card gives 11.90 × 4 less 5 %, or 45.22, and 55.17 with
    // VAT. The margin cases start from the cost of 8: plus 30 % is 10.40, times 4 is 41.60, and
    // 50.75 with VAT. The card's discount of 10 in the last case must not lower that.
    const struct {
        const char* nome;
        bool listini, promozioni;
        QVariant sconto, margine;
        double unitario, scontoRiga, totale;
    } casi[] = {
        {"prezzo della scheda, sconto del cliente", false, false, 5, n, 11.9, 5, 55.17},
        {"listino della categoria", true, false, n, n, 9, 0, 43.92},
        {"promozione in corso", false, true, n, n, 8.5, 0, 41.48},
        {"margine senza sconto in scheda", false, false, n, 30, 10.4, 0, 50.75},
        {"margine con sconto in scheda", false, false, 10, 30, 10.4, 0, 50.75},
    };
    int numero = 10;
    // The expected figures are the same with the option on or off: the row was priced under the
    // same terms when it was added to the transport document, so carrying its price or looking it
    // up again must agree.
    for (const bool prezziDDT : {false, true}) {
        opzione("ImportaFatturaPrezzoDDT", prezziDDT);
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (prezziDDT ? " / prezzi del DDT" : " / prezzi degli articoli"));
            opzione("Listini", c.listini);
            opzione("Promozioni", c.promozioni);
            // Options and customer terms are set before any of the three documents is made,
            // because a row is priced at the moment it is added.
            conn().exec("update Clienti set Sconto = ?, Margine = ? where ID = 1", {c.sconto, c.margine});
            const qint64 documento = ddt(++numero);
            // AggiungiRigaArticolo returns the id of the new row, which is then given its four
            // pieces. The direct invoice goes through the same two calls.
            quattroPezzi(ddtVendita(), AggiungiRigaArticolo(conn(), ddtVendita(), documento, 6));
            EXPECT_NEAR(valore("select TotDDT from Ddt where Id = ?", {documento}).toDouble(), c.totale, 1e-9);

            const qint64 diretta = fattura(++numero, QDate::currentDate());
            quattroPezzi(fatturaVendita(), AggiungiRigaArticolo(conn(), fatturaVendita(), diretta, 6));
            // The second invoice starts empty and gets its single row only from the import, with
            // no editing afterwards, so the amounts compared below are those the import itself
            // wrote.
            const qint64 dalDDT = fattura(++numero, QDate::currentDate());
            ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaDDT(), dalDDT, documento), 1);

            const QStringList atteso = fatturato(diretta);
            EXPECT_EQ(fatturato(dalDDT), atteso);
            // Stops the test if there is not exactly one row and three totals, since the checks
            // below index into the list.
            ASSERT_EQ(atteso.size(), 4);
            // Checks the common result against fixed figures too; two invoices that agree could
            // otherwise both be wrong. The prefix holds quantity, unit price, discount, VAT rate
            // and VAT id, for example 4.0000|11.9000|5.0000|22.0000|1.0000|.
            EXPECT_TRUE(atteso[0].startsWith(QStringLiteral("4.0000|%1|%2|22.0000|1.0000|")
                                                 .arg(c.unitario, 0, 'f', 4)
                                                 .arg(c.scontoRiga, 0, 'f', 4)))
                << atteso[0].toStdString();
            EXPECT_EQ(atteso[3], QString::number(c.totale, 'f', 2));
        }
    }
}

// The customer's price moves with the invoice's day and customer, not the transport document's:
// a promotion over by the invoice's date is not billed, and the articles' prices carried over keep
// what the document states, its emptied discount none (48,18, not 45,77 with the card's 5 %).
TEST_F(FatturaDelDDT, TheDocumentsPricesCarriedKeepWhatItStatesItsEmptiedDiscountNone)
{
    opzione("Listini", false);
    opzione("Promozioni", true);
    conn().exec("update Clienti set Sconto = 5 where ID = 1");
    conn().exec("update prezziar set Prezzo = 39.49 where Id = 6");
    // The promotion now ends in three days, so an invoice dated today is inside it and one dated
    // ten days ahead is past it.
    conn().exec("update Promozioni set DataFine = ?", {bv::dateText(QDate::currentDate().addDays(3))});
    const qint64 documento = ddt(1);
    const qint64 riga = AggiungiRigaArticolo(conn(), ddtVendita(), documento, 6);
    // The row is first priced by the promotion. The update that follows replaces that price, so
    // the document states 39.49 while the promotion is still running.
    EXPECT_DOUBLE_EQ(valore("select ValoreUnitario from DDTRighe where Id = ?", {riga}).toDouble(), 8.5);
    // The user types the card's price and empties the discount.
    conn().exec("update DDTRighe set ValoreUnitario = 39.49, Sconto = null, TotaleImponibile = 39.49, ValoreTotale = 48.18"
                " where Id = ?",
                {riga});
    // Brings the document's total in line with the row just typed over; without it TotDDT would
    // still count the promotional price.
    ConcludiModificaRiga(conn(), ddtVendita(), riga, 1);
    EXPECT_DOUBLE_EQ(valore("select TotDDT from Ddt where Id = ?", {documento}).toDouble(), 48.18);

    // With the document's prices the date makes no difference: 39.49 plus 22 % is 48.18. With the
    // articles' prices, today gives the promotion, 8.50 or 10.37 with VAT, and ten days on gives
    // the card less the customer's 5 %, 37.52 or 45.77 with VAT.
    const struct {
        bool prezziDDT;
        QDate data;
        double unitario, sconto, totale;
    } casi[] = {
        {true, QDate::currentDate(), 39.49, 0, 48.18},
        {true, QDate::currentDate().addDays(10), 39.49, 0, 48.18},
        {false, QDate::currentDate(), 8.5, 0, 10.37},
        {false, QDate::currentDate().addDays(10), 39.49, 5, 45.77},
    };
    int numero = 20;
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.prezziDDT ? "prezzi del DDT" : "prezzi degli articoli") + ", fattura del " +
                     c.data.toString(Qt::ISODate).toStdString());
        opzione("ImportaFatturaPrezzoDDT", c.prezziDDT);
        const qint64 f = fattura(++numero, c.data);
        ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaDDT(), f, documento), 1);
        const QSqlRecord r = conn().firstRow("select ValoreUnitario, Sconto, ValoreTotale from fattdett where NumFatt = ?", {f});
        EXPECT_DOUBLE_EQ(r.value(0).toDouble(), c.unitario);
        EXPECT_DOUBLE_EQ(r.value(1).toDouble(), c.sconto);
        EXPECT_DOUBLE_EQ(r.value(2).toDouble(), c.totale);
        EXPECT_DOUBLE_EQ(valore("select TotFattura from fattura where ID = ?", {f}).toDouble(), c.totale);
        // Frees the transport document for the next case, which imports the same one into another
        // invoice. The call wants the id of the link row, not that of the document, so it is
        // looked up first.
        ASSERT_TRUE(RimuoviImportazione(conn(), fatturaVendita(), importaDDT(), f,
                                        valore("select Id from FatturaDDTRighe where Fattura_ID = ?", {f}).toLongLong()));
    }
}

// Each of the other sources imported once, then removed: what the rows carry and what goes back.
TEST_F(Importazioni, EachSourceImportedOnceAndRemovedGivesTheSourceBack)
{
    // The header ids 11 to 14 are all different, so a row tied to the wrong source would not be
    // found by the checks. The till receipt has no number, and its case expects no note.
    conn().execScript(
        "insert into PreventiTestata (Id, Numero, Data, Cliente_ID) values (11, 4, '2026-01-05 00:00:00', 1);"
        "insert into TotaliCo (Id, Numero, Data, Cliente_Id) values (12, 6, '2026-01-06 00:00:00', 1);"
        "insert into OrdiniClientiTestata (Id, Numero, Data, Cliente_ID) values (13, 8, '2026-01-07 00:00:00', 1);"
        "insert into RegCassaTestata (Id, Numero, Data, Cliente_ID) values (14, null, '2026-01-08 00:00:00', 1);");
    // Each string holds the table name, an opening bracket and the name of its header column; the
    // SQL below completes the column list. The first letter of the string then picks the header
    // id.
    for (const char* t : {"PreventiRighe (Prev_ID", "Conti (Testata_ID", "OrdiniClientiRighe (Ordine_ID"}) {
        // Two rows per source: an article of 2 × 10 with a date, and a collection charge of 3
        // without one. The price of 10 differs from the card's 50, so a total of 24.40 proves that
        // the source's price was kept.
        const QString sql = QStringLiteral("insert into %1, NumeroRiga, Data, TipoRiga, Articolo_ID, Descrizione, Um,"
                                           " ValoreUnitario, TotaleImponibile, ValoreTotale, AliquotaIva) values"
                                           " (?, 1, '2026-01-02 00:00:00', 'N', 1, 'Vite', 2, 10, 20, 24.4, 22),"
                                           " (?, 2, null, 's', 0, 'Incasso', 1, 3, 3, 3.66, 22)")
                                .arg(QLatin1String(t));
        const int testata = t[0] == 'P' ? 11 : t[0] == 'C' ? 12 : 13;
        conn().exec(sql, {testata, testata});
    }
    // The receipt rows are written apart from the others because this table keeps the row total in
    // PrezzoCompleto. On the invoice it is still expected in ValoreTotale.
    conn().execScript(
        "insert into RegCassaRighe (Testata_ID, NumeroRiga, Data, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario,"
        " TotaleImponibile, PrezzoCompleto, AliquotaIva) values (14, 1, '2026-01-02 00:00:00', 'N', 1, 'Vite', 2, 10, 20, 24.4, 22),"
        " (14, 2, null, 's', 0, 'Incasso', 1, 3, 3, 3.66, 22);");

    // One source and what its import must leave: the column of fattdett that points back to it,
    // the kind, note and date of the article row, the stock afterwards, and the SQL expression
    // that reads its flags.
    struct Caso {
        const char* nome;
        const MembroImportazione& m;
        int origine;
        const char* ritorno;
        const char* tipoArticolo;
        const char* nota;
        const char* dataArticolo;  // the article row's date
        double giacenzaDopo;
        const char* flag;
    };
    // Quote and order take the two pieces out of stock, 10 to 8, while voucher and receipt leave
    // it at 10. The voucher's article row is also the only one dated by the invoice rather than by
    // its source row.
    const Caso casi[] = {
        {"preventivo", importaPreventivo(), 11, "Prev_ID", "N", "Preventivo n° 4", "2026-01-02 00:00:00", 8, "Fatturato"},
        {"buono", importaBuono(), 12, "Conto_ID", "C", "Buono N° 6 Data: 06/01/2026", "2026-03-20 00:00:00", 10,
         "Fatturato + Pagato"},
        {"ordine", importaOrdineCliente(), 13, "Ordine_Id", "N", "Ordine n° 8", "2026-01-02 00:00:00", 8, "Fatturato"},
        {"scontrino", importaScontrino(), 14, "RegCassa_ID", "R", nullptr, "2026-01-02 00:00:00", 10, "Fatturato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString testata = QString::fromLatin1(c.m.tabellaTestata);
        const QString flag = QStringLiteral("select %1 from %2 where Id = ?").arg(QLatin1String(c.flag), testata);
        const QString dove = QStringLiteral("%1 = ? and Descrizione = ?").arg(QLatin1String(c.ritorno));
        ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), c.m, id, c.origine), 2);
        // The flag expression of the voucher adds two columns, so 2 means that both billed and
        // paid were set. For a source whose mark sets only Fatturato the answer is 1. The
        // string_view makes this a comparison of text and not of pointers.
        EXPECT_EQ(valore(flag, {c.origine}).toInt(), c.m.marca == std::string_view("Fatturato = 1") ? 1 : 2);
        EXPECT_EQ(riga("TipoRiga", dove, {c.origine, "Vite"}).toString(), QLatin1String(c.tipoArticolo));
        // A collection charge keeps its kind s whatever the source, goes to the charges account 51
        // and earns the agent nothing, while the article row beside it goes to the article's own
        // account 77.
        EXPECT_EQ(riga("TipoRiga", dove, {c.origine, "Incasso"}).toString(), QStringLiteral("s"));
        EXPECT_EQ(riga("ContabilitaConti_ID", dove, {c.origine, "Vite"}).toInt(), 77);
        EXPECT_EQ(riga("ContabilitaConti_ID", dove, {c.origine, "Incasso"}).toInt(), 51);
        EXPECT_EQ(riga("PercentualeProvvigione", dove, {c.origine, "Incasso"}).toDouble(), 0);
        if (c.nota)
            EXPECT_EQ(riga("Note", dove, {c.origine, "Vite"}).toString(), QString::fromUtf8(c.nota));
        else
            EXPECT_TRUE(riga("Note", dove, {c.origine, "Vite"}).isNull());
        EXPECT_EQ(riga("Data", dove, {c.origine, "Vite"}).toString(), QLatin1String(c.dataArticolo));
        EXPECT_NEAR(riga("ValoreTotale", dove, {c.origine, "Vite"}).toDouble(), 24.4, 1e-9);
        EXPECT_EQ(giacenza(1), c.giacenzaDopo);
        EXPECT_NEAR(valore("select TotImponibile from fattura where ID = ?", {id}).toDouble(), 23, 1e-9);

        const QString legami = QStringLiteral("select Id from %1 where Fattura_ID = ?").arg(QLatin1String(c.m.tabellaLegami));
        // Removal undoes each effect checked above: flags, rows, link, stock and invoice total. It
        // also leaves the invoice empty for the next source, which the count over the whole of
        // fattdett depends on.
        ASSERT_TRUE(RimuoviImportazione(conn(), fatturaVendita(), c.m, id, valore(legami, {id}).toLongLong()));
        EXPECT_EQ(valore(flag, {c.origine}).toInt(), 0);
        EXPECT_EQ(conta("select count(*) from fattdett"), 0);
        EXPECT_TRUE(valore(legami, {id}).isNull());
        EXPECT_EQ(giacenza(1), 10);
        EXPECT_EQ(valore("select TotImponibile from fattura where ID = ?", {id}).toDouble(), 0);
    }
    // An unknown link id is answered with false.
    EXPECT_FALSE(RimuoviImportazione(conn(), fatturaVendita(), importaDDT(), id, 999));
}

// Every other source's row, stored with a taxable amount and a total its own quantity and price do
// not make (as a row editor once stored 2 × 45,00 with 1,00), is billed or credited for what it
// states: the row's amounts are what the document's totals count, and they add up to them.
TEST_F(Importazioni, ASourceRowIsCopiedWithTheAmountsItsFiguresMake)
{
    // Only headers here. They carry no dates, since this test looks at amounts alone.
    conn().execScript(
        "insert into PreventiTestata (Id, Numero, Cliente_ID) values (11, 4, 1);"
        "insert into TotaliCo (Id, Numero, Cliente_Id) values (12, 6, 1);"
        "insert into OrdiniClientiTestata (Id, Numero, Cliente_ID) values (13, 8, 1);"
        "insert into ContrattiTestata (Id, Numero, Cliente_ID) values (15, 9, 1);");
    // The tail of an insert statement: it closes the column list and ends with values, so each use
    // puts the table and its key column in front and the bracketed rows behind.
    const char* colonne = "NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, Sconto, TotaleImponibile, ValoreTotale,"
                          " AliquotaIva) values";
    const std::pair<const char*, int> sorgenti[] = {
        {"PreventiRighe (Prev_ID", 11}, {"Conti (Testata_ID", 12}, {"OrdiniClientiRighe (Ordine_ID", 13}, {"ContrattiRighe (Testata_ID", 15}};
    // The same three rows go into each source: one whose stored 1 and 1.22 do not match 2 × 45,
    // one that is consistent, 3 × 8 less 10 % or 21.60, and one with text only and no figures.
    for (const auto& [tabella, testata] : sorgenti)
        conn().exec(QStringLiteral("insert into %1, %2 (?, 1, 'A', 0, 'Posa in opera', 2, 45, 0, 1, 1.22, 22),"
                                   " (?, 2, 'N', 2, 'Dado', 3, 8, 10, 21.6, 26.35, 22), (?, 3, null, 0, 'Nota', null, null, null,"
                                   " null, null, null)")
                        .arg(QLatin1String(tabella), QLatin1String(colonne)),
                    {testata, testata, testata});
    // An invoice of the same rows, credited by a note.
    const qint64 fatturata = fattura(8, QDate(2026, 3, 1));
    conn().exec(QStringLiteral("insert into fattdett (NumFatt, %1 (?, 1, 'A', 0, 'Posa in opera', 2, 45, 0, 1, 1.22, 22),"
                               " (?, 2, 'N', 2, 'Dado', 3, 8, 10, 21.6, 26.35, 22)")
                    .arg(QLatin1String(colonne)),
                {fatturata, fatturata});
    const qint64 nota = fattura(1, QDate(2026, 3, 21), 0, 0, {}, true);
    // ImportaRigheFatturaInNota is given only the note's id, so the invoice to be credited has to
    // be recorded on the note beforehand.
    conn().exec("update fattura set NCFattIDRif = ?, NCFattNumRif = 8 where ID = ?", {fatturata, nota});

    // The imports take different arguments, so each case wraps its call in a function of the
    // target invoice. The condition selects the rows it wrote; for the credit note it is a plain
    // 1, which is true for every row.
    const struct {
        const char* nome;
        std::function<void(qint64)> importa;
        const char* dove;  // the rows it wrote
    } casi[] = {
        {"preventivo", [&](qint64 f) { ImportaDocumento(conn(), fatturaVendita(), importaPreventivo(), f, 11); }, "Prev_ID = 11"},
        {"buono", [&](qint64 f) { ImportaDocumento(conn(), fatturaVendita(), importaBuono(), f, 12); }, "Conto_ID = 12"},
        {"ordine", [&](qint64 f) { ImportaDocumento(conn(), fatturaVendita(), importaOrdineCliente(), f, 13); }, "Ordine_Id = 13"},
        {"scadenze del contratto",
         [&](qint64 f) {
             // Contract deadlines are imported one call at a time, so both priced rows are passed
             // in turn. The id is read back by row number because the database assigned it.
             for (const QVariant& idx : {valore("select IDX from ContrattiRighe where NumeroRiga = 1"),
                                         valore("select IDX from ContrattiRighe where NumeroRiga = 2")})
                 ImportaScadenzaContratto(conn(), fatturaVendita(), f, idx.toLongLong());
         },
         "ContrattoRiga_ID > 0"},
        {"nota di credito", [&](qint64) { ImportaRigheFatturaInNota(conn(), nota); }, "1"},
    };
    int numero = 20;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The credit note already exists and is linked to its invoice, so that case reuses it; the
        // others each get a new invoice, which keeps their totals apart. The credited rows are
        // also read from a table of their own.
        const bool accredito = std::string_view(c.nome) == "nota di credito";
        const qint64 documento = accredito ? nota : fattura(++numero, QDate(2026, 3, 21));
        c.importa(documento);
        const QString righe = accredito ? QStringLiteral("NotaCreditoRighe where NotaCredito_ID = ?")
                                        : QStringLiteral("fattdett where NumFatt = ?");
        // Rows without a quantity are left out, which drops the text-only row. Sorting by
        // description puts Dado before Posa in opera, the order in which the expected figures are
        // listed.
        QSqlQuery q = conn().select(QStringLiteral("select Descrizione, TotaleImponibile, ValoreTotale from %1 and (%2)"
                                                   " and Um is not null order by Descrizione")
                                        .arg(righe, QLatin1String(c.dove)),
                                    {documento});
        const struct {
            const char* descrizione;
            double imponibile, totale;
        } attese[] = {{"Dado", 21.6, 26.35}, {"Posa in opera", 90, 109.8}};
        for (const auto& a : attese) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(a.descrizione));
            EXPECT_NEAR(q.value(1).toDouble(), a.imponibile, 1e-9);
            EXPECT_NEAR(q.value(2).toDouble(), a.totale, 1e-9);
        }
        // The wrong row is billed at 90 and not at the stored 1: 90 + 21.60 = 111.60, and with VAT
        // 109.80 + 26.35 = 136.15. The totals must be the sums of the row amounts checked above.
        EXPECT_NEAR(valore("select TotImponibile from fattura where ID = ?", {documento}).toDouble(), 111.6, 1e-9);
        EXPECT_NEAR(valore("select TotFattura from fattura where ID = ?", {documento}).toDouble(), 136.15, 1e-9);
    }
}

// Two workstations import one source into two invoices at once: one takes it, the other is told.
TEST_F(Importazioni, TwoWorkstationsPickingOneSourceImportItOnce)
{
    // One row of one piece of article 1 per source, so a source imported twice would show both in
    // the row count and in the stock.
    conn().execScript(
        "insert into Ddt (Id, Numero, Cliente_ID) values (5, 1, 1);"
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um) values (5, 1, 'N', 1, 'Vite', 1);"
        "insert into PreventiTestata (Id, Numero, Cliente_ID) values (11, 4, 1);"
        "insert into PreventiRighe (Prev_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um) values (11, 1, 'N', 1, 'Vite', 1);"
        "insert into TotaliCo (Id, Numero, Cliente_Id) values (12, 6, 1);"
        "insert into Conti (Testata_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um) values (12, 1, 'N', 1, 'Vite', 1);"
        "insert into OrdiniClientiTestata (Id, Numero, Cliente_ID) values (13, 8, 1);"
        "insert into OrdiniClientiRighe (Ordine_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um) values (13, 1, 'N', 1, 'Vite', 1);"
        "insert into RegCassaTestata (Id, Numero, Cliente_ID) values (14, 2, 1);"
        "insert into RegCassaRighe (Testata_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um) values (14, 1, 'N', 1, 'Vite', 1);");
    // The second target. The two processes write to different invoices, so it is the source alone
    // that they compete for.
    const qint64 altra = fattura(4, QDate(2026, 3, 20));
    const struct {
        const char* nome;
        const MembroImportazione& m;
        int origine;
    } casi[] = {{"ddt", importaDDT(), 5},
                {"preventivo", importaPreventivo(), 11},
                {"buono", importaBuono(), 12},
                {"ordine", importaOrdineCliente(), 13},
                {"scontrino", importaScontrino(), 14}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The case name is passed to the helper together with the two ids, so here it is more than
        // a label: changing it changes what the helper is asked to import.
        const auto argomenti = [&](qint64 fattura) {
            return QStringList{QString::fromLatin1(c.nome), QString::number(fattura), QString::number(c.origine)};
        };
        // One process is expected to end with 0 and the other with 3. The counts that follow look
        // at both invoices together and find one link and one row, so the losing process must have
        // written neither.
        EXPECT_EQ(dueProcessi(BV_IMPORTA_VENDITA_HELPER, argomenti(id), argomenti(altra)), (QList<int>{0, 3}));
        const auto legami = QStringLiteral("select count(*) from %1 where %2 = ?")
                                .arg(QLatin1String(c.m.tabellaLegami), QLatin1String(c.m.colonnaLegame));
        EXPECT_EQ(conta(legami, {c.origine}), 1);
        const auto righe = QStringLiteral("select count(*) from fattdett where %1 = ?").arg(QLatin1String(c.m.colonnaRitorno));
        EXPECT_EQ(conta(righe, {c.origine}), 1);
        EXPECT_EQ(conta(QStringLiteral("select Fatturato from %1 where Id = ?").arg(QLatin1String(c.m.tabellaTestata)),
                        {c.origine}),
                  1);
    }
    // Articles moved once for the sources that move stock (quote and order).
    EXPECT_EQ(giacenza(1), 8);
}

// A row the archive refuses stops the import; the source, the invoice and the stock stay as they were.
TEST_F(Importazioni, ARefusedRowLeavesSourceAndInvoiceAsTheyWere)
{
    // The refused row comes second in the quote, so the import fails after a good row that moves
    // stock. Everything done for that first row has to be undone with it. Two unloadings are set
    // up in the same way.
    conn().execScript(
        "create trigger rifiuta before insert on fattdett when new.Descrizione = 'rotta'"
        " begin select raise(abort, 'riga rifiutata'); end;"
        "insert into PreventiTestata (Id, Numero, Cliente_ID) values (11, 4, 1);"
        "insert into PreventiRighe (Prev_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um, TotaleImponibile) values"
        " (11, 1, 'N', 1, 'Vite', 2, 20), (11, 2, 'A', 0, 'rotta', 1, 1);"
        "insert into Movimenti (Cliente_ID, Descrizione, Um) values (1, 'Vite', 1), (1, 'rotta', 1);");
    // A row and a total that were there before the import. Both must be found unchanged, so
    // undoing the import must not touch what the invoice already held.
    conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, TotaleImponibile)"
                " values (?, 1, 'A', 'a mano', 1, 7, 7)", {id});
    conn().exec("update fattura set TotImponibile = 7 where ID = ?", {id});

    // The error has to reach the caller as a DbError; the checks that follow then read the archive
    // after both failed imports.
    EXPECT_THROW(ImportaDocumento(conn(), fatturaVendita(), importaPreventivo(), id, 11), bv::DbError);
    EXPECT_THROW(ImportaScarichi(conn(), fatturaVendita(), id, 1), bv::DbError);

    EXPECT_EQ(conta("select count(*) from PreventiTestata where Fatturato <> 0"), 0);
    EXPECT_EQ(conta("select count(*) from Movimenti where Fatturato <> 0"), 0);
    EXPECT_EQ(conta("select count(*) from FatturaPreventiviRighe"), 0);
    // The row left is the one typed by hand; Vite, which the archive had accepted, is gone as
    // well.
    EXPECT_EQ(conta("select count(*) from fattdett"), 1);
    EXPECT_EQ(giacenza(1), 10);
    EXPECT_EQ(valore("select TotImponibile from fattura where ID = ?", {id}).toDouble(), 7);
}

TEST_F(Importazioni, UnloadingsMarkOnlyTheMovementsCopied)
{
    // Movement 2 has an earlier date than movement 1, so it must be copied first. Movement 3 is
    // already billed and 4 belongs to another customer, so neither may be copied.
    conn().execScript(
        "insert into Movimenti (Id, Cliente_ID, Data, Articolo_ID, Descrizione, Um, ValoreUnitario, TotaleImponibile,"
        " PrezzoCompleto, Fatturato, AliquotaIva) values (1, 1, '2026-02-02 00:00:00', 1, 'Seconda', 1, 10, 10, 12.2, 0, 22),"
        " (2, 1, '2026-02-01 00:00:00', 2, 'Prima', 2, 5, 10, 12.2, 0, 22),"
        " (3, 1, '2026-01-01 00:00:00', 2, 'Già', 1, 1, 1, 1, 1, 0),"
        " (4, 2, '2026-01-01 00:00:00', 2, 'Altro cliente', 1, 1, 1, 1, 0, 0);"
        // Another workstation records a movement while the rows are being copied.
        "create trigger intanto after insert on fattdett when new.Descrizione = 'Prima'"
        " begin insert into Movimenti (Id, Cliente_ID, Descrizione, Fatturato) values (5, 1, 'Nuovo', 0); end;");

    // Two rows are copied. Movement 5 appears during the copying, for the same customer and not
    // billed, so marking by customer instead of by the rows copied would flag it without its ever
    // reaching the invoice.
    EXPECT_EQ(ImportaScarichi(conn(), fatturaVendita(), id, 1), 2);

    // Each row is joined into one string: description, number, kind M, movement id, account,
    // commission and total. Prima gets the goods account 50 because article 2 has none, Seconda
    // the 77 of article 1.
    EXPECT_EQ(riga("group_concat(Descrizione || ':' || NumeroRiga || ':' || TipoRiga || ':' || Scarico_ID || ':' ||"
                   " ContabilitaConti_ID || ':' || PercentualeProvvigione || ':' || ValoreTotale, ' ')",
                   "NumFatt = ? order by IDX", {id})
                  .toString(),
              QStringLiteral("Prima:1:M:2:50:5.0:12.2 Seconda:2:M:1:77:5.0:12.2"));
    // Unlike the rows of quotes and orders, these take the invoice's date and not that of the
    // movement.
    EXPECT_EQ(conta("select count(*) from fattdett where Data <> '2026-03-20 00:00:00'"), 0);
    // Movement 3 is in the list because it was billed from the start; the import added 1 and 2,
    // and left out 5.
    EXPECT_EQ(valore("select group_concat(Id) from Movimenti where Fatturato <> 0 order by Id").toString(),
              QStringLiteral("1,2,3"));
    EXPECT_EQ(giacenza(1), 10);
    // A customer with nothing to invoice: nothing written, the totals still computed.
    conn().exec("update fattura set TotImponibile = 0 where ID = ?", {id});
    // The total was set to 0 by hand just above, so finding 20 again, two rows of 10 each, shows
    // that it is worked out even when no row is copied.
    EXPECT_EQ(ImportaScarichi(conn(), fatturaVendita(), id, 3), 0);
    EXPECT_NEAR(valore("select TotImponibile from fattura where ID = 1").toDouble(), 20, 1e-9);
}

TEST_F(Importazioni, ContractDeadlineBecomesOneRowAndClosesTheDeadline)
{
    // Deadline 21 has kind t and no commission, and 22 has a commission of 3 on a contract without
    // a number. No taxable amount is stored, so it must come from the figures: 2 × 50 less 10 % is
    // 90, and 1 × 30 is 30.
    conn().execScript(
        "insert into ContrattiTestata (Id, Numero, Cliente_ID) values (1, 7, 1), (2, null, 1);"
        "insert into ContrattiRighe (IDX, Testata_ID, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva,"
        " PercentualeProvvigione, ValoreTotale) values (21, 1, 't', 'Canone', 2, 50, 10, 22, null, 109.8),"
        " (22, 2, 'A', 'Assistenza', 1, 30, null, 22, 3, 36.6);");

    EXPECT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), id, 21), EsitoScadenzaContratto::Importata);
    EXPECT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), id, 22), EsitoScadenzaContratto::Importata);
    EXPECT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), id, 22), EsitoScadenzaContratto::Importata);  // again: replaces its row

    // The commission is the deadline's own: empty stays empty and 3 stays 3, whatever the agent's
    // 5. Kind t leads to the transport account 52, and a missing contract number is written as 0.
    // The ifnull is needed because joining a null with || makes the whole text null, and
    // group_concat would then skip the row.
    EXPECT_EQ(riga("group_concat(Descrizione || ':' || TipoRiga || ':' || Note || ':' || ContabilitaConti_ID || ':' ||"
                   " TotaleImponibile || ':' || ifnull(PercentualeProvvigione, '-') || ':' || ContrattoRiga_ID, ' ')",
                   "NumFatt = ? order by IDX", {id})
                  .toString(),
              QStringLiteral("Canone:H:Contratto Numero:7:52:90.0:-:21 Assistenza:H:Contratto Numero:0:50:30.0:3.0:22"));
    // Both deadlines are closed and tied to the invoice, including 22, which was imported twice.
    EXPECT_EQ(conta("select count(*) from ContrattiRighe where Fatturato = 1 and Chiuso = 1 and Fattura_ID = 1"), 2);
    // 90 + 30. Had the second import of deadline 22 added a row instead of replacing it, this
    // would be 150.
    EXPECT_NEAR(valore("select TotImponibile from fattura where ID = 1").toDouble(), 120, 1e-9);

    // An id that does not exist is reported by its own outcome, and the row count below shows that
    // nothing was written.
    EXPECT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), id, 99), EsitoScadenzaContratto::Inesistente);
    EXPECT_EQ(conta("select count(*) from fattdett"), 2);
}

TEST_F(Importazioni, OrderFromAnInvoiceTakesTheCustomerTheNextNumberAndTheDefaults)
{
    // Number 9 belongs to an order with Storico set, and the next number is expected to be 5, so
    // such orders do not count. The customised default gives the Note field a text that can only
    // come from that table.
    conn().execScript(
        "update fattura set Cliente = 'Rossi' where ID = 1;"
        "insert into OrdiniClientiTestata (Numero, Storico) values (4, 0), (9, 1);"
        "insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values ('OrdiniClientiTestata', 'Note', 't', 'da fattura');");
    // The order is created through datasets the caller has already opened, one on the orders and
    // one on the customised defaults.
    bv::Dataset ordini(conn()), personalizzazioni(conn());
    ordini.setSql("select * from OrdiniClientiTestata order by Id");
    personalizzazioni.setSql("select * from Personalizzazioni");
    ordini.open();
    personalizzazioni.open();

    EXPECT_EQ(NumeroNuovoOrdineCliente(conn()), 5);
    const qint64 nuovo = CreaOrdineClienteDaFattura(ordini, personalizzazioni, id, std::nullopt, QDate(2026, 3, 21));
    ASSERT_GT(nuovo, 0);
    // Joining the fields with || gives null if one of them is null, so this one comparison also
    // proves that each field was filled. The date is the one passed in, 21 March, and not the
    // invoice's 20 March.
    EXPECT_EQ(valore("select Numero || '|' || NumeroInterno || '|' || Data || '|' || Cliente_ID || '|' || Cliente || '|' ||"
                     " Note || '|' || Storico || '|' || Fatturato from OrdiniClientiTestata where Id = ?", {nuovo})
                  .toString(),
              QStringLiteral("5|5|2026-03-21 00:00:00|1|Rossi|da fattura|0|0"));
    // Only the header is created; the rows of the invoice are not carried into the order.
    EXPECT_EQ(conta("select count(*) from OrdiniClientiRighe"), 0);
    conn().exec("delete from OrdiniClientiTestata");
    // With no orders left there is no highest number to add to, and numbering starts at 1.
    EXPECT_EQ(NumeroNuovoOrdineCliente(conn()), 1);
}

}  // namespace
