/*
 * Checks that CompilaRigaDocumento completes a new row of every document kind, saves it and moves
 * the stock of the article and of its materials. Each test starts from an archive of its own with
 * one article, its bill of materials and two customers. nuovaRiga prepares a dataset in insert
 * state, the call under test fills and saves it, and the tests then read the results back with SQL
 * instead of trusting the dataset. aggiungi joins the first two steps for tests that need just the
 * saved row's key. Settings such as lists and promotions sit in the options table, so they must be
 * written before the row is completed.
 */
#include "documents/RigaArticolo.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "support/TempArchive.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The till's two kinds, as the till describes their rows.
const TipoDocumento kScontrino{.nome = "Scontrino",
                               .righe = {.tabella = "RegCassaRighe", .chiave = "Id", .colonnaTotale = "PrezzoCompleto"}};
// No sales department here: the matching case in the table of kinds has reparto false, so the
// Reparto column is not read for it.
const TipoDocumento kRicambi{.nome = "RicambiAssistenza",
                             .righe = {.tabella = "Assistenza_Ricambi", .chiave = "Id", .repartoVendita = false}};

// Dates are counted from today, because the promotions are tested against the current date and
// fixed dates would go stale.
QString giorno(int daOggi)
{
    return bv::dateText(QDate::currentDate().addDays(daOggi));
}

// One article (price 100, VAT 22, own discount 5, supplier 10 less 10 %, 10 in stock, invoice
// account 41, a bill of materials) and customers with a category, a discount or a margin.
class DocumentLineTest : public ::testing::Test {
protected:
    DocumentLineTest()
    {
        // The credit note account is 0 on purpose: a credit note row must then fall back to the
        // default in the options (12), while an invoice row keeps the article's own 41.
        articolo = insert(
            "insert into prezziar (Codice, Reparto, Prezzo, AliquotaIva, Iva_Id, Sconto, Fornitore_ValoreUnitario, "
            "Fornitore_Sconto1, Giacenza, ContabilitaContoFattureVendita_ID, ContabilitaContoNoteCreditoVendita_ID) "
            "values ('A1', 'Ferramenta', 100, 22, 3, 5, 10, 10, 10, 41, 0)");
        // Two pieces of this material go into one article, so a row of quantity 1 moves it by 2.
        m1 = insert("insert into Materiali (Codice, Giacenza) values ('M1', 50)");
        c().exec("insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (?, ?, 2)", {articolo, m1});
        conSconto = insert("insert into Clienti (Cliente, Categoria_ID, Sconto) values ('Sconto', 7, 10)");
        conMargine = insert("insert into Clienti (Cliente, Categoria_ID, Sconto, Margine) values ('Margine', 8, 15, 20)");
        // The three default accounts differ, so a wrong fallback shows up as a wrong number. Lists
        // and promotions start switched off, which leaves the article's own price in force until a
        // test turns them on.
        c().exec("update opzioni set conto_ID_Predefinito_su_FattureVendita_Merce = 11, "
                 "conto_ID_Predefinito_su_NoteCreditoVendita_Merce = 12, conto_ID_Predefinito_su_Corrispettivi = 13, "
                 "Listini = 0, Promozioni = 0");
    }

    bv::Connection& c() { return db.conn(); }
    // The id comes from the connection's last insert, so it has to be read before any other insert
    // on that connection.
    int insert(const QString& sql, const QVariantList& p = {})
    {
        c().exec(sql, p);
        return int(c().lastInsertId());
    }
    double giacenza(const char* table, int id)
    {
        return c().scalar(QStringLiteral("select Giacenza from %1 where Id = ?").arg(table), {id}).toDouble();
    }
    // The row query of a document form, with a new row inserted as the forms do before the call.
    std::unique_ptr<bv::Dataset> nuovaRiga(const TipoDocumento& tipo, bv::Connection* conn = nullptr)
    {
        // The dataset is bound to the connection passed in, or to the fixture's own when there is
        // none. That is how a test makes a row for a second workstation.
        auto riga = std::make_unique<bv::Dataset>(conn ? *conn : c());
        riga->setSql(QStringLiteral("select * from %1 order by Codice").arg(tipo.righe.tabella));
        riga->open();
        riga->append();
        riga->fieldByName("Articolo_ID").setValue(articolo);
        riga->fieldByName("Codice").setValue("A1");
        // The kind is recognised by address, so this works only with the very object
        // scaricoBanco() refers to; a copy of it would miss the flag.
        if (&tipo == &scaricoBanco()) riga->fieldByName("Scarico").setValue(true);
        return riga;
    }
    // Adds a row that is expected to succeed and returns its key. The key can be read only after
    // the call, since saving the row is what assigns it.
    int aggiungi(const TipoDocumento& tipo, int cliente)
    {
        auto riga = nuovaRiga(tipo);
        EXPECT_EQ(CompilaRigaDocumento(articolo, cliente, *riga, tipo), 0);
        return riga->fieldByName(tipo.righe.chiave).asInteger();
    }
    QVariant colonna(const TipoDocumento& tipo, int id, const QString& nome)
    {
        return c().scalar(
            QStringLiteral("select %1 from %2 where %3 = ?").arg(nome, tipo.righe.tabella, tipo.righe.chiave), {id});
    }

    // Declared first so that the archive is open before the constructor body inserts into it. The
    // dataset a test creates is a local there and is gone before the archive closes.
    TempArchive db{TempArchive::Content::FullSchema};
    int articolo = 0, m1 = 0, conSconto = 0, conMargine = 0;
};

// What one kind of document is expected to do with the same article and customer. movimento is the
// signed stock change for one piece: -1 goods out, +1 goods back, 0 for kinds that leave stock
// alone. totale names the column holding the total with VAT, which differs between tables.
struct Tipo {
    const TipoDocumento& tipo;
    int conto;          // -1: the table has no account column
    bool reparto;
    double movimento;
    const char* totale;
};

TEST_F(DocumentLineTest, EveryKindCompletesSavesAndMovesStock)
{
    // Accounts show where each comes from: 41 is the article's own, 12 the credit note default
    // because the article has 0, and 13 the default for the counter unloading.
    const Tipo casi[] = {
        {fatturaVendita(), 41, true, -1, "ValoreTotale"},   {notaCreditoVendita(), 12, true, +1, "ValoreTotale"},
        {preventivoVendita(), -1, true, 0, "ValoreTotale"}, {buonoVendita(), -1, true, -1, "ValoreTotale"},
        {kScontrino, -1, true, -1, "PrezzoCompleto"},       {contrattoVendita(), -1, true, -1, "ValoreTotale"},
        {kRicambi, -1, false, -1, "ValoreTotale"},          {ddtVendita(), -1, false, -1, "ValoreTotale"},
        {ordineCliente(), -1, true, 0, "ValoreTotale"},     {scaricoBanco(), 13, true, -1, "PrezzoCompleto"},
    };
    for (const Tipo& t : casi) {
        SCOPED_TRACE(t.tipo.nome);
        const char* tabella = t.tipo.righe.tabella;
        const char* chiave = t.tipo.righe.chiave;
        // Stock is put back before each kind, so that every expectation counts from 10 and 50 and
        // not from what the previous kind left.
        c().exec("update prezziar set Giacenza = 10");
        c().exec("update Materiali set Giacenza = 50");
        // A row already there, which the query orders after the new one.
        c().exec(QStringLiteral("insert into %1 (Codice) values ('ZZ')").arg(tabella));

        auto riga = nuovaRiga(t.tipo);
        EXPECT_EQ(CompilaRigaDocumento(articolo, conSconto, *riga, t.tipo), 0);

        // Saved with its identity, current and in edit state.
        const qint64 id = riga->fieldByName(chiave).asLargeInt();
        // The new row was inserted after 'ZZ', so it has the highest key, yet 'A1' sorts first.
        // Record 1 therefore proves that the dataset stands on the saved row and not merely on the
        // last one inserted.
        EXPECT_EQ(id, c().scalar(QStringLiteral("select max(%1) from %2").arg(chiave, tabella)).toLongLong());
        EXPECT_EQ(riga->recNo(), 1);
        EXPECT_EQ(riga->state(), bv::Dataset::State::Edit);

        EXPECT_DOUBLE_EQ(colonna(t.tipo, id, "Um").toDouble(), 1);
        EXPECT_EQ(colonna(t.tipo, id, "TipoRiga").toString(), "N");
        EXPECT_DOUBLE_EQ(colonna(t.tipo, id, "ValoreUnitario").toDouble(), 100);
        // The customer's 10 replaces the article's 5 and is not added to it: 100 less 10 % is 90,
        // and 90 with 22 % VAT is 109.8.
        EXPECT_DOUBLE_EQ(colonna(t.tipo, id, "Sconto").toDouble(), 10);
        EXPECT_DOUBLE_EQ(colonna(t.tipo, id, "TotaleImponibile").toDouble(), 90);
        EXPECT_DOUBLE_EQ(colonna(t.tipo, id, t.totale).toDouble(), 109.8);
        EXPECT_DOUBLE_EQ(colonna(t.tipo, id, "AliquotaIva").toDouble(), 22);
        EXPECT_EQ(colonna(t.tipo, id, "Iva_ID").toInt(), 3);
        if (t.conto >= 0) EXPECT_EQ(colonna(t.tipo, id, "ContabilitaConti_ID").toInt(), t.conto);
        if (t.reparto) EXPECT_EQ(colonna(t.tipo, id, "Reparto").toString(), "Ferramenta");
        EXPECT_DOUBLE_EQ(giacenza("prezziar", articolo), 10 + t.movimento);
        EXPECT_DOUBLE_EQ(giacenza("Materiali", m1), 50 + 2 * t.movimento);
    }
}

// One price situation: the switches and customer that go in, then the row values that must come
// out.
struct Prezzo {
    const char* nome;
    bool listini, promozioni, prezzoImposto;
    int cliente;  // 0 none, 1 category 7 with discount 10, 2 category 8 with discount 15 and margin 20
    double valore, sconto, imponibile, totale, aliquota;
    int iva;
};

TEST_F(DocumentLineTest, PriceComesFromListPromotionMarginOrArticle)
{
    // No customer belongs to category 9. Its price of 1 would surface if the list were looked up
    // by article alone.
    insert("insert into Listini (Articolo_ID, ClientiCategoria_id, Prezzo, PrezzoCompleto, AliquotaIva, Iva_ID) "
           "values (?, 9, 1, 1, 1, 1)", {articolo});
    insert("insert into Listini (Articolo_ID, ClientiCategoria_id, Prezzo, PrezzoCompleto, AliquotaIva, Iva_ID) "
           "values (?, 7, 80, 88, 10, 2)", {articolo});
    const char* promo = "insert into Promozioni (Articolo_ID, DataInizio, DataFine, Attivo, Prezzo, PrezzoCompleto, "
                        "AliquotaIva, Iva_ID) values (?, ?, ?, ?, ?, ?, 4, 5)";
    // Also running today, but started earlier than the next one, so 60 must win over this 70.
    insert(promo, {articolo, giorno(-10), giorno(10), 1, 70, 74.8});
    insert(promo, {articolo, giorno(-2), giorno(0), 1, 60, 62.4});   // running, started last, ends today
    insert(promo, {articolo, giorno(-1), giorno(-1), 1, 1, 1});      // ended yesterday
    insert(promo, {articolo, giorno(1), giorno(5), 1, 2, 2});        // starts tomorrow
    insert(promo, {articolo, giorno(0), giorno(5), 0, 3, 3});        // not active
    insert(promo, {articolo + 1, giorno(0), giorno(5), 1, 4, 4});    // another article

    // The margin case takes the supplier's 10 less 10 %, which is 9, and adds 20 % to get 10.8;
    // with 22 % VAT that is 13.176, rounded to 13.18. Neither the customer's 15 nor the article's
    // 5 is then applied. With an imposed price the same customer gets 100 less the article's 5, so
    // 95 and 115.9 with VAT.
    const Prezzo casi[] = {
        {"category list beats promotion and discount", true, true, false, 1, 80, 0, 80, 88, 10, 2},
        {"no customer: no list, promotion", true, true, false, 0, 60, 0, 60, 62.4, 4, 5},
        {"lists off: promotion", false, true, false, 1, 60, 0, 60, 62.4, 4, 5},
        {"category without list: supplier cost plus margin", true, false, false, 2, 10.8, 0, 10.8, 13.18, 22, 3},
        {"customer discount replaces the article's", false, false, false, 1, 100, 10, 90, 109.8, 22, 3},
        {"no customer: article's discount", false, false, false, 0, 100, 5, 95, 115.9, 22, 3},
        {"imposed price keeps its discount, no margin", false, false, true, 2, 100, 5, 95, 115.9, 22, 3},
    };
    for (const Prezzo& p : casi) {
        SCOPED_TRACE(p.nome);
        // Both updates write every switch on each pass, so no case inherits a setting from the one
        // before.
        c().exec("update opzioni set Listini = ?, Promozioni = ?", {p.listini, p.promozioni});
        c().exec("update prezziar set PrezzoImposto = ?", {p.prezzoImposto});
        const int cliente = p.cliente == 1 ? conSconto : p.cliente == 2 ? conMargine : 0;
        const int id = aggiungi(fatturaVendita(), cliente);
        EXPECT_NEAR(colonna(fatturaVendita(), id, "ValoreUnitario").toDouble(), p.valore, 1e-9);
        EXPECT_DOUBLE_EQ(colonna(fatturaVendita(), id, "Sconto").toDouble(), p.sconto);
        EXPECT_NEAR(colonna(fatturaVendita(), id, "TotaleImponibile").toDouble(), p.imponibile, 1e-9);
        EXPECT_NEAR(colonna(fatturaVendita(), id, "ValoreTotale").toDouble(), p.totale, 1e-9);
        EXPECT_DOUBLE_EQ(colonna(fatturaVendita(), id, "AliquotaIva").toDouble(), p.aliquota);
        EXPECT_EQ(colonna(fatturaVendita(), id, "Iva_ID").toInt(), p.iva);
    }
}

TEST_F(DocumentLineTest, EmptyStockStartsFromZeroWithItsMaterials)
{
    // In SQL null minus 1 stays null and would read back as 0, so the -1 below shows that an empty
    // stock is counted as zero. The materials go from 50 to 48 with the invoice and return to 50
    // with the credit note.
    c().exec("update prezziar set Giacenza = null");
    aggiungi(fatturaVendita(), 0);
    EXPECT_DOUBLE_EQ(giacenza("prezziar", articolo), -1);
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m1), 48);
    c().exec("update prezziar set Giacenza = null");
    aggiungi(notaCreditoVendita(), 0);
    EXPECT_DOUBLE_EQ(giacenza("prezziar", articolo), 1);
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m1), 50);
}

TEST_F(DocumentLineTest, RowThatCannotBeSavedMovesNoStock)
{
    // The trigger makes the insert itself fail. The stock must stay untouched, the dataset must
    // remain in insert state with the row still pending, and no transaction may be left open on
    // the connection.
    c().exec("create trigger rifiuta before insert on fattdett begin select raise(abort, 'rifiutata'); end");
    auto riga = nuovaRiga(fatturaVendita());
    EXPECT_THROW(CompilaRigaDocumento(articolo, conSconto, *riga, fatturaVendita()), bv::DbError);
    EXPECT_DOUBLE_EQ(giacenza("prezziar", articolo), 10);
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m1), 50);
    EXPECT_EQ(riga->state(), bv::Dataset::State::Insert);
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(DocumentLineTest, UnknownArticleGivesAnEmptyPriceAndMovesNothing)
{
    c().exec("delete from prezziar where Id = ?", {articolo});  // its bill of materials stays behind
    // aggiungi also expects the result 0, so an unknown article is not reported as a failure: the
    // row is saved with a zero price. The material would drop to 48 if its movement did not depend
    // on the article being there.
    const int id = aggiungi(fatturaVendita(), conSconto);
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(colonna(fatturaVendita(), id, "ValoreUnitario").toDouble(), 0);
    EXPECT_DOUBLE_EQ(colonna(fatturaVendita(), id, "ValoreTotale").toDouble(), 0);
    EXPECT_EQ(colonna(fatturaVendita(), id, "TipoRiga").toString(), "N");
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m1), 50);
}

TEST_F(DocumentLineTest, TwoWorkstationsAddingRowsBothCount)
{
    // Opened on the same archive file, and declared before the datasets that use it so that it
    // outlives them.
    bv::Connection altra;
    altra.open(db.path());
    // Each workstation shows the article with the stock it read (10) before the other moves it.
    bv::Dataset qui(c()), li(altra);
    for (bv::Dataset* v : {&qui, &li}) {
        v->setSql("select * from prezziar");
        v->open();
    }
    // All three rows are prepared before any is completed, so none of them has seen the others'
    // movements. The stock must be lowered in the archive itself: writing back a stock read
    // earlier would lose a piece. Three pieces give 10 - 3 = 7 and 50 - 3 * 2 = 44.
    auto a = nuovaRiga(fatturaVendita());
    auto b = nuovaRiga(buonoVendita(), &altra);
    auto a2 = nuovaRiga(fatturaVendita());
    CompilaRigaDocumento(articolo, 0, *a, fatturaVendita());
    CompilaRigaDocumento(articolo, 0, *b, buonoVendita());
    CompilaRigaDocumento(articolo, 0, *a2, fatturaVendita());
    EXPECT_DOUBLE_EQ(giacenza("prezziar", articolo), 7);
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m1), 44);
}

}  // namespace
