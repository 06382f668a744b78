/*
 * Exercises supplier transport documents and supplier returns directly against a database, with no
 * form involved. The fixture seeds suppliers, articles and materials, and its helpers create a
 * header, change a row's quantity and read stock back. Both kinds go through the same document
 * functions and differ only in the TipoDocumento passed in, which supplies the table and column
 * names used to build the SQL. The tests follow a document through its life: numbering, adding
 * rows, totals, stock movements and deletion, including the refusal once an invoice holds it.
 * Expected values are literals worked out from the seeded rows, so changing the seed means
 * reworking them.
 */
#include "core/Reopening.h"
#include "documents/DocumentiVendita.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "support/DataModuleFixture.h"

#include <QSqlRecord>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Supplier 7 Alfa and 8 Gamma. Articles of Alfa: 1 Vite (barcode 123, code V1, stock 10, made of
// two pieces of material 1 and one of material 2), 2 Dado (code D1, empty stock), 3 Perno (code
// P1, withdrawn, stock 5); 4 Zanca of Gamma with the code V1 too. Vite's supplier side: 10 less
// 10 % and 5 % at 22 %.
class DocumentiFornitori : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Two articles share the code V1 under different suppliers, so a lookup by code has to
        // choose between them. Dado's null stock and the null discounts cover unset columns. The
        // stored supplier prices already include tax, for example 2 at 22 % gives 2.44. The last
        // statement sets the default rate and its id in the options.
        conn().execScript(
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Alfa', 0), (8, 'Gamma', 0);"
            "insert into Iva (ID, Descrizione, Iva) values (91, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, annullato, Fornitore_ID, Giacenza,"
            " Fornitore_ValoreUnitario, Fornitore_Sconto1, Fornitore_Sconto2, Fornitore_Iva_id, Fornitore_AliquotaIva,"
            " PrezzoFornitore, DataInserimento) values"
            " (1, 'V1', 'Vite', '123', 0, 7, 10, 10, 10, 5, 91, 22, 10.43, '2020-01-01 00:00:00'),"
            " (2, 'D1', 'Dado', null, 0, 7, null, 2, null, null, 91, 22, 2.44, null),"
            " (3, 'P1', 'Perno', null, 1, 7, 5, 1, null, null, 91, 22, 1.22, null),"
            " (4, 'V1', 'Zanca', null, 0, 8, 0, 1, null, null, 91, 22, 1.22, null);"
            "insert into Materiali (Id, Descrizione, Giacenza) values (1, 'Acciaio', 100), (2, 'Zinco', 50);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 1, 2), (1, 2, 1);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 91;");
        // The rows above went in through plain SQL, so the queries are reopened afterwards to show
        // them.
        riapriQuery(*dm);
    }
    double numero(const char* sql, const QVariantList& p = {}) { return conn().scalar(QString::fromLatin1(sql), p).toDouble(); }
    // A null stock reads as 0, so an article never stocked can be compared like the others.
    double giacenza(int articolo) { return numero("select ifnull(Giacenza, 0) from prezziar where Id = ?", {articolo}); }
    double materiale(int id) { return numero("select Giacenza from Materiali where Id = ?", {id}); }
    // Creates the header through the production function and then writes the supplier straight
    // into it, because creation is given none. Returns the header's id, which the row functions
    // take as their document.
    qint64 nuovo(const TipoDocumento& tipo, int fornitore = 7)
    {
        const qint64 id = CreaDocumentoVendita(conn(), tipo, {});
        conn().exec(QStringLiteral("update %1 set Fornitore_ID = ? where Id = ?").arg(QLatin1String(tipo.testata.tabella)),
                    {fornitore, id});
        return id;
    }
    // Imitates an edit of a row's quantity as a user would make it: the value is written to the
    // row, then the follow-up function is told what was there before. The stock movement depends
    // on both figures.
    void quantita(const TipoDocumento& tipo, qint64 riga, double um)
    {
        // Must be read before the update, since afterwards the old quantity is gone from the row.
        // Going from 1 to 4 has to move three more pieces, not four.
        const double prima = QuantitaMemorizzata(conn(), tipo, riga, um);
        conn().exec(QStringLiteral("update %1 set Um = ? where %2 = ?").arg(QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.chiave)),
                    {um, riga});
        ConcludiModificaRiga(conn(), tipo, riga, prima);
    }
};

// Every entry path, then a change of quantity, then the row's delete or the document's: the
// article and its materials end where they started, having moved at each step in the kind's
// direction (+ received, - returned). A withdrawn article picked by id moves as any other.
TEST_F(DocumentiFornitori, StockFollowsEveryRowAndReturnsToItsStart)
{
    using Aggiunta = std::function<qint64(const TipoDocumento&, qint64)>;
    // Each entry path is wrapped in a function of the same shape, taking kind and document and
    // returning the new row's id, so one loop body can check them all. The second picker case uses
    // article 3, which is withdrawn and has no materials.
    const struct Via {
        const char* nome;
        int articolo;
        Aggiunta aggiungi;
    } vie[] = {
        {"picker", 1, [this](const TipoDocumento& t, qint64 d) { return AggiungiRigheArticoli(conn(), t, d, {1}); }},
        {"picker, articolo annullato", 3, [this](const TipoDocumento& t, qint64 d) { return AggiungiRigheArticoli(conn(), t, d, {3}); }},
        {"barre", 1, [this](const TipoDocumento& t, qint64 d) { return AggiungiRigaPerBarre(conn(), t, d, QStringLiteral("123")); }},
        {"codice", 1, [this](const TipoDocumento& t, qint64 d) { return AggiungiRigaPerCodice(conn(), t, d, QStringLiteral("V1")); }},
    };
    for (const TipoDocumento* tipo : {&ddtFornitore(), &resoFornitore()}) {
        // Compares addresses, which works because the accessor returns a reference to the same
        // object at each call. The sign turns one set of expectations into both directions.
        const double verso = tipo == &ddtFornitore() ? 1 : -1;
        for (const Via& v : vie) {
            for (const bool tuttoIlDocumento : {false, true}) {
                const std::string caso = std::string(tipo->nome) + ", " + v.nome + (tuttoIlDocumento ? ", documento" : ", riga");
                // Starting values are read afresh for each case, before the document exists. Since
                // each case must end where it began, a leftover movement shows up in the case that
                // caused it.
                const double articolo = giacenza(v.articolo), acciaio = materiale(1), zinco = materiale(2);
                // Only Vite is made of materials. For Perno the factor is 0, so the same formulas
                // expect the materials not to move at all.
                const double perMateriale = v.articolo == 1 ? 1 : 0;
                const qint64 documento = nuovo(*tipo);
                const qint64 riga = v.aggiungi(*tipo, documento);
                // Stops the test here, because every later step needs a valid row id.
                ASSERT_GT(riga, 0) << caso;
                // A new row starts with quantity 1. For Vite received, stock goes from 10 to 11
                // and material 1 from 100 to 102; returned, they go to 9 and 98.
                EXPECT_DOUBLE_EQ(giacenza(v.articolo), articolo + verso) << caso;
                EXPECT_DOUBLE_EQ(materiale(1), acciaio + 2 * verso * perMateriale) << caso;
                // The expected values are measured from the start, not from the previous step.
                // With 4 pieces of Vite received, stock is 14, material 1 is 108 (two a piece) and
                // material 2 is 54 (one a piece).
                quantita(*tipo, riga, 4);
                EXPECT_DOUBLE_EQ(giacenza(v.articolo), articolo + 4 * verso) << caso;
                EXPECT_DOUBLE_EQ(materiale(1), acciaio + 8 * verso * perMateriale) << caso;
                EXPECT_DOUBLE_EQ(materiale(2), zinco + 4 * verso * perMateriale) << caso;
                // Both ways of removing the row must give back the full 4 pieces, the current
                // quantity and not the 1 it was created with.
                if (tuttoIlDocumento) EliminaDocumentoVendita(conn(), *tipo, documento);
                else EXPECT_TRUE(EliminaRigaDocumento(conn(), *tipo, riga)) << caso;
                EXPECT_DOUBLE_EQ(giacenza(v.articolo), articolo) << caso;
                EXPECT_DOUBLE_EQ(materiale(1), acciaio) << caso;
                EXPECT_DOUBLE_EQ(materiale(2), zinco) << caso;
            }
        }
        // A row brought to quantity 0 took its goods back already: its delete gives nothing.
        const qint64 documento = nuovo(*tipo);
        const qint64 riga = AggiungiRigaPerBarre(conn(), *tipo, documento, QStringLiteral("123"));
        // Adding the row moved one piece and this change moves it back, so stock is at 10 before
        // the delete. If the delete moved a default quantity of 1 instead, the second check would
        // read 9 or 11.
        quantita(*tipo, riga, 0);
        EXPECT_DOUBLE_EQ(giacenza(1), 10) << tipo->nome;
        EliminaDocumentoVendita(conn(), *tipo, documento);
        EXPECT_DOUBLE_EQ(giacenza(1), 10) << tipo->nome;
        EXPECT_DOUBLE_EQ(materiale(1), 100) << tipo->nome;
    }
}

// What a new row holds: the transport document copies code and description and dates the row on
// the registration (the article on it too, under the option); the return prices it from the
// supplier's side, its taxable amount discounted; a code finds the document supplier's article
// first on the transport document only.
TEST_F(DocumentiFornitori, NewRowsCarryWhatTheirKindKeeps)
{
    // Turns on the option that also writes the registration date on the article; without it the
    // check on DataInserimento further down would have nothing to find.
    conn().exec("update opzioni set AggiornaDataInserimento_DocumentiAcquisto = 1");
    const qint64 ddt = nuovo(ddtFornitore(), 8);
    // The two dates differ on purpose, so the row's date tells which one was copied: the 4th for
    // an article row, the 1st for a free row.
    conn().exec("update DdtFornitori set Data = '2026-03-01 00:00:00', DataRegistrazione = '2026-03-04 00:00:00' where Id = ?", {ddt});
    // The document belongs to supplier 8, and V1 exists for both suppliers. Article 4 is therefore
    // the right match here, although Vite comes first by description.
    const qint64 r1 = AggiungiRigaPerCodice(conn(), ddtFornitore(), ddt, QStringLiteral("V1"));
    QSqlRecord r = conn().firstRow("select Articolo_ID, Codice, Descrizione, Um, TipoRiga, Data, Storico from DDTRigheFornitori where ID = ?", {r1});
    EXPECT_EQ(r.value(0).toInt(), 4);  // Gamma's
    EXPECT_EQ(r.value(2).toString(), QStringLiteral("Zanca"));
    EXPECT_DOUBLE_EQ(r.value(3).toDouble(), 1);
    EXPECT_EQ(r.value(4).toString(), QStringLiteral("N"));
    EXPECT_EQ(r.value(5).toString(), QStringLiteral("2026-03-04 00:00:00"));
    EXPECT_EQ(r.value(6).toInt(), 0);
    EXPECT_EQ(conn().scalar("select DataInserimento from prezziar where Id = 4").toString(), QStringLiteral("2026-03-04 00:00:00"));
    // A free row is dated on the supplier's date and moves nothing.
    const qint64 r2 = AggiungiRigaLibera(conn(), ddtFornitore(), ddt);
    r = conn().firstRow("select Descrizione, TipoRiga, Um, Data, ifnull(Articolo_ID, 0) from DDTRigheFornitori where ID = ?", {r2});
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("Articolo da inserire"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("A"));
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("2026-03-01 00:00:00"));
    EXPECT_EQ(r.value(4).toInt(), 0);
    EXPECT_TRUE(EliminaRigaDocumento(conn(), ddtFornitore(), r2));

    // Same supplier and same code as above, but on a return the lookup ignores the supplier, so
    // Vite is taken instead of Zanca.
    const qint64 reso = nuovo(resoFornitore(), 8);
    const qint64 r3 = AggiungiRigaPerCodice(conn(), resoFornitore(), reso, QStringLiteral("V1"));
    r = conn().firstRow("select Articolo_ID, ValoreUnitario, Sconto, Sconto2, AliquotaIva, Iva_ID, TotaleImponibile, ValoreTotale"
                        " from ResiRighe where Id = ?", {r3});
    EXPECT_EQ(r.value(0).toInt(), 1);  // the first by description, whoever the supplier
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 10);
    EXPECT_DOUBLE_EQ(r.value(2).toDouble(), 10);
    EXPECT_DOUBLE_EQ(r.value(3).toDouble(), 5);
    EXPECT_DOUBLE_EQ(r.value(4).toDouble(), 22);
    EXPECT_EQ(r.value(5).toInt(), 91);
    // 10 less 10 % is 9, and 9 less 5 % is 8.55: the discounts apply one after the other, not as a
    // single 15 %, which would give 8.50. With 22 % tax that is 10.431, rounded to 10.43.
    EXPECT_DOUBLE_EQ(r.value(6).toDouble(), 8.55);  // discounted, not the bare unit price
    EXPECT_DOUBLE_EQ(r.value(7).toDouble(), 10.43);
}

// Inserts rows by hand, runs the totals function and compares the four figures it writes on the
// return's header. The piece count is stored as text with a decimal comma and the unit.
TEST_F(DocumentiFornitori, ReturnTotalsTakeEachRateAsStoredAndCountThePieces)
{
    struct Riga {
        // A QVariant and not a double, so that a row can be stored with a null quantity.
        QVariant um;
        double prezzo, s1, s2, aliquota;
    };
    // In the first case 2 pieces at 8.55 make 17.10, the tax of 3.762 rounds to 3.76 and the total
    // is 20.86. The half piece case adds 1, 1 and 0.5 at 4 each, giving 10. A null quantity
    // contributes neither money nor pieces, while the zero-priced row beside it still counts as
    // one piece. A return without rows gets zeros and "0 PZ".
    const struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        double imponibile, imposta, totale;
        const char* quantita;
    } casi[] = {
        {"due pezzi scontati", {{2, 10, 10, 5, 22}}, 17.10, 3.76, 20.86, "2 PZ"},
        {"aliquota con decimali", {{1, 100, 0, 0, 22.5}}, 100, 22.5, 122.5, "1 PZ"},
        {"mezzo pezzo", {{1, 4, 0, 0, 22}, {1, 4, 0, 0, 22}, {0.5, 4, 0, 0, 22}}, 10, 2.2, 12.2, "2,5 PZ"},
        {"quantità vuota esclusa", {{QVariant(), 50, 0, 0, 22}, {1, 0, 0, 0, 22}}, 0, 0, 0, "1 PZ"},
        {"nessuna riga", {}, 0, 0, 0, "0 PZ"},
        {"migliaia senza separatore", {{1234.5, 2, 0, 0, 0}}, 2469, 0, 2469, "1234,5 PZ"},
    };
    for (const Caso& k : casi) {
        const qint64 reso = nuovo(resoFornitore());
        // These rows bypass the functions that add them, so nothing is priced and no stock moves;
        // the totals must come from quantity, price, discounts and rate alone.
        for (const Riga& r : k.righe)
            conn().exec("insert into ResiRighe (Reso_ID, TipoRiga, Um, ValoreUnitario, Sconto, Sconto2, AliquotaIva)"
                        " values (?, 'N', ?, ?, ?, ?, ?)",
                        {reso, r.um, r.prezzo, r.s1, r.s2, r.aliquota});
        AggiornaTotaliRighe(conn(), resoFornitore(), reso);
        const QSqlRecord t = conn().firstRow("select TotImponibile, TotImposta, TotReso, Quantita from ResiTestata where Id = ?", {reso});
        EXPECT_DOUBLE_EQ(t.value(0).toDouble(), k.imponibile) << k.nome;
        EXPECT_DOUBLE_EQ(t.value(1).toDouble(), k.imposta) << k.nome;
        EXPECT_DOUBLE_EQ(t.value(2).toDouble(), k.totale) << k.nome;
        EXPECT_EQ(t.value(3).toString(), QString::fromUtf8(k.quantita)) << k.nome;
    }
}

// A new header: the next number over every current document of the kind, whatever a list shows;
// the transport document's supplier number starts as its progressive, booked today.
TEST_F(DocumentiFornitori, NewDocumentsTakeTheHighestCurrentNumberPlusOne)
{
    // The highest numbers, 40 and 30, sit on rows with Storico = 1 and must be ignored. Among the
    // current ones 9 leads to 10 and 4 leads to 5, whatever supplier the documents belong to.
    conn().execScript("insert into DdtFornitori (Progressivo, Numero, Fornitore_ID, Storico) values"
                      " (3, 'A3', 7, 0), (9, 'B9', 8, 0), (40, 'X', 7, 1);"
                      "insert into ResiTestata (Numero, Fornitore_ID, Storico) values (4, 7, 0), (30, 8, 1);");
    const qint64 ddt = CreaDocumentoVendita(conn(), ddtFornitore(), {});
    const QSqlRecord r = conn().firstRow("select Progressivo, Numero, DataRegistrazione, Data, Ora, Storico from DdtFornitori where Id = ?", {ddt});
    EXPECT_EQ(r.value(0).toInt(), 10);
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("10"));
    EXPECT_EQ(r.value(2).toString(), bv::dateText(QDate::currentDate()));
    EXPECT_EQ(r.value(3).toString(), bv::dateText(QDate::currentDate()));
    EXPECT_FALSE(r.value(4).toString().isEmpty());
    EXPECT_EQ(r.value(5).toInt(), 0);
    // The new return is created inside the parameter list, so its id goes straight into the query.
    // Returns number from their own table, independently of the transport documents above.
    EXPECT_EQ(conn().scalar("select Numero from ResiTestata where Id = ?", {CreaDocumentoVendita(conn(), resoFornitore(), {})}).toInt(), 5);
}

// A document an invoice imported stays with its rows and stock; the refusal names the invoice.
TEST_F(DocumentiFornitori, ADocumentAnInvoiceHoldsIsNotDeleted)
{
    // Invoice 50 holds the transport document and credit note 51, marked by FattNota = 1, holds
    // the return. Their numbers and dates are what the refusal has to quote.
    conn().exec("insert into fattura (Id, Carico, FattNota, NumeroCarico, Data, Fornitore_ID) values"
                " (50, 1, 0, 'F-12', '2026-03-05 00:00:00', 7), (51, 1, 1, 'NC-3', '2026-03-06 00:00:00', 7)");
    // Each kind is tied to its invoice through a different link table, so the insert is part of
    // the case. The expected text shows the date as day/month/year, although it is stored year
    // first.
    const struct {
        const TipoDocumento& tipo;
        const char* legame;
        const char* fattura;
    } casi[] = {
        {ddtFornitore(), "insert into FatturaCaricoDDTRighe (FatturaCarico_ID, DDTFornitori_ID) values (50, ?)", "n° F-12 del 05/03/2026"},
        {resoFornitore(), "insert into NotaCreditoFornitoriResiRighe (Fattura_ID, Reso_Id) values (51, ?)", "n° NC-3 del 06/03/2026"},
    };
    for (const auto& k : casi) {
        const qint64 documento = nuovo(k.tipo);
        AggiungiRigaPerBarre(conn(), k.tipo, documento, QStringLiteral("123"));
        // Read after the row was added, so it already includes that movement; the refused delete
        // must leave exactly this figure.
        const double stock = giacenza(1);
        conn().exec(QString::fromLatin1(k.legame), {documento});
        // The refusal arrives as an exception. Returning normally means the document was deleted,
        // which is reported as a failure, and the checks below still run to show what was lost.
        try {
            EliminaDocumentoVendita(conn(), k.tipo, documento);
            ADD_FAILURE() << k.tipo.nome << ": deleted";
        } catch (const DocumentoFatturato& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(k.fattura))) << e.message().toStdString();
        }
        EXPECT_DOUBLE_EQ(giacenza(1), stock) << k.tipo.nome;
        // The kind's own table and header column are put into the query, so one check covers both
        // row tables. The single row added above must still be there.
        EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from %1 where %2 = ?")
                                    .arg(QLatin1String(k.tipo.righe.tabella), QLatin1String(k.tipo.righe.colonnaTestata)),
                                {documento}).toInt(), 1) << k.tipo.nome;
    }
}

}  // namespace
