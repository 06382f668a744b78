/*
 * Checks the purchase side of the documents, supplier invoices and supplier credit notes, against
 * a test database: totals, instalments with their cash book entries, numbering, deletion, copying
 * the rows of a reference invoice, and duplicate warnings. Both kinds keep their header in
 * fattura, told apart by FattNota, while their rows live in separate tables, so many tests run the
 * same steps on each kind. A test writes headers and rows straight into the tables, sets the
 * options it depends on, calls the function under test, then reads the tables back with SQL. Setup
 * order matters where a schedule must exist before it can be updated or deleted.
 */
#include "documents/DocumentiFixture.h"

#include "documents/Eliminazione.h"
#include "documents/Numerazione.h"
#include "documents/Scadenze.h"
#include "documents/Totali.h"
#include "purchases/ControlliAcquisto.h"
#include "purchases/RigheFatturaRiferimento.h"

#include <QSqlQuery>

#include <vector>

namespace {

// g10 serves as the document date and g12 as the registration date. They differ so that an
// expectation shows which of the two the code picked.
const QDate g10(2024, 5, 10);
const QDate g12(2024, 5, 12);

// Adds to the shared fixture what both purchase kinds need: the choice of the kind's descriptor
// and a way to insert rows without going through the code under test.
class Acquisti : public DocumentiTest {
protected:
    // The same flag goes to documentoAcquisto and riga, so header, row table and descriptor agree
    // on the kind.
    const TipoDocumento& tipoDi(bool nota) { return nota ? notaCreditoFornitore() : fatturaAcquisto(); }
    // A row of the document of the kind; returns its key.
    qint64 riga(bool nota, qint64 doc, const char* tipoRiga, QVariant um, double prezzo = 10, int articolo = 0,
                std::vector<double> sconti = {}, double iva = 22)
    {
        // Callers pass only the discounts they care about. Padding with zeros gives the four
        // values the insert binds: {10, 5} becomes 10, 5, 0, 0.
        sconti.resize(4, 0);
        // Table and key column cannot be bound as parameters, so they go in through arg(). A
        // credit note's row belongs to it through NotaCredito_ID; Fattura_ID in that table names
        // the invoice a row was copied from. The insert leaves stock alone and gives NumeroRiga 1
        // to whatever it writes, so a later change in stock or numbering comes from the function
        // being tested.
        conn().exec(QStringLiteral("insert into %1 (%2, TipoRiga, Um, ValoreUnitario, Articolo_ID, Sconto, Sconto2, Sconto3,"
                                   " Sconto4, AliquotaIva, NumeroRiga) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)")
                        .arg(QLatin1String(nota ? "NotaCreditoCaricoRighe" : "Movimenti"),
                             QLatin1String(nota ? "NotaCredito_ID" : "Fattura_ID")),
                    {doc, QString::fromLatin1(tipoRiga), um, prezzo, articolo, sconti[0], sconti[1], sconti[2], sconti[3], iva});
        return conn().lastInsertId();
    }
    // Stock on hand of one article, read afresh from the table at each call.
    double giacenza(int articolo) { return valore("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
};

// Totals ------------------------------------------------------------------------------------------

struct RigaTotali {
    // A QVariant rather than a number, so that a case can leave the quantity null.
    QVariant um;
    double prezzo;
    // May hold fewer than four percentages; riga fills up the rest with zeros.
    std::vector<double> sconti;
    double iva;
};
struct CasoTotali {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique within the suite.
    const char* nome;
    std::vector<RigaTotali> righe;
    // The withholding lowers the document total and the stamp raises it; neither enters the
    // taxable amount or the tax.
    double ritenuta, bollo;
    double imponibile, imposta, totale;
};

class TotaliAcquisto : public Acquisti, public ::testing::WithParamInterface<CasoTotali> {};

// Runs each case on an invoice and on a credit note with the same expected figures, so the totals
// carry no sign for the kind. The result is checked three times over: in the returned structure,
// in the saved header and in the instalment.
TEST_P(TotaliAcquisto, FourCascadedDiscountsOneRoundingLessWithholdingPlusStamp)
{
    const CasoTotali& c = GetParam();
    for (bool nota : {false, true}) {
        SCOPED_TRACE(nota ? "nota" : "fattura");
        const qint64 d = documentoAcquisto(nota, "1", g10, g12, 0, termini(1, {30}));
        conn().exec("update fattura set RitenutaAcconto = ?, ImportoMarcaBollo = ? where ID = ?", {c.ritenuta, c.bollo, d});
        // The schedule is made while the total is still 0 and there are no rows. The instalment
        // can therefore reach the expected amount only if updating the totals also updates the
        // schedule.
        ASSERT_EQ(GeneraScadenze(conn(), tipoDi(nota), d, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
        for (const RigaTotali& r : c.righe) riga(nota, d, "A", r.um, r.prezzo, 0, r.sconti, r.iva);
        // Its 999 would show up in the sums if rows were not filtered by document.
        riga(nota, documentoAcquisto(nota, "2", g10, g12), "A", 1, 999);  // another document

        const TotaliDocumento t = AggiornaTotaliDocumento(conn(), tipoDi(nota), d, VarianteTotali::Acquisto);
        EXPECT_DOUBLE_EQ(t.TotImponibile, c.imponibile);
        EXPECT_DOUBLE_EQ(t.TotImposta, c.imposta);
        EXPECT_NEAR(t.TotFattura, c.totale, 1e-9);
        EXPECT_NEAR(valore("select TotFattura from fattura where ID = ?", {d}).toDouble(), c.totale, 1e-9);
        // The withholding is an input of the calculation and must come out of the saving
        // unchanged.
        EXPECT_DOUBLE_EQ(valore("select RitenutaAcconto from fattura where ID = ?", {d}).toDouble(), c.ritenuta);
        // The one instalment follows the new total.
        EXPECT_NEAR(valore("select Importo from FatturaScadenze where Fattura_ID = ?", {d}).toDouble(), c.totale, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, TotaliAcquisto,
    ::testing::Values(
        CasoTotali{"senza_righe", {}, 1.5, 2.0, 0, 0, 0.5},
        CasoTotali{"due_sconti", {{3, 10.0, {10, 5}, 22}}, 0, 0, 25.65, 5.64, 31.29},
        CasoTotali{"quattro_sconti_in_cascata", {{1, 100.0, {10, 10, 10, 10}, 0}}, 0, 0, 65.61, 0, 65.61},
        CasoTotali{"solo_il_quarto_sconto", {{2, 50.0, {0, 0, 0, 20}, 10}}, 0, 0, 80, 8, 88},
        CasoTotali{"iva_arrotondata_sulla_somma", {{1, 1.25, {}, 10}, {1, 1.25, {}, 10}}, 0, 0, 2.5, 0.25, 2.75},
        CasoTotali{"ritenuta_e_bollo", {{1, 100.0, {}, 22}}, 20, 2, 100, 22, 104},
        CasoTotali{"sconto_negativo_saltato", {{2, 10.0, {-10, 50}, 0}}, 0, 0, 10, 0, 10},
        CasoTotali{"quantita_vuota_non_conta", {{QVariant(), 50.0, {}, 22}, {1, 10.0, {}, 0}}, 0, 0, 10, 0, 10}),
    [](const auto& info) { return std::string(info.param.nome); });

// Instalments and cash book -------------------------------------------------------------------------

struct CasoPrimaNota {
    bool nota;
    const char* tipoPropria;
    const char* colonnaPropria;
    const char* tipoPagamento;
    const char* colonnaPagamento;
    // Date of the payment entry in finanzia, which is not the same for both kinds: registration
    // date for the invoice, document date for the credit note.
    QDate dataPagamento;
    const char* testoPagamento;
    const char* testoPropria;
};

class PrimaNotaAcquisto : public Acquisti, public ::testing::WithParamInterface<CasoPrimaNota> {};

// Follows one document of 250 through three places: the instalment, the payment entry linked to
// that instalment, and the document's own entry linked to the header. The same 250 in Entrata and
// in Uscita is what makes the pair cancel out.
TEST_P(PrimaNotaAcquisto, ImmediatePaymentNetsToZeroOnTheKindsSides)
{
    const CasoPrimaNota& c = GetParam();
    // Set before the schedule is generated, since that call is what writes the cash book entries
    // read below.
    opzione("DuplicaFatturazioneInPrimaNota", true);
    // Terms with no instalments stand for immediate payment: the schedule still gets one row,
    // already marked as paid.
    const qint64 d = documentoAcquisto(c.nota, "123", g10, g12, 250.0, termini(0, {}));
    ASSERT_EQ(GeneraScadenze(conn(), tipoDi(c.nota), d, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);

    QSqlQuery r = conn().select("select Id, Importo, Pagato, DataPagamento, Operazione, Fornitore_id, Cliente_id, Tipo"
                                " from FatturaScadenze where Fattura_ID = ?", {d});
    ASSERT_TRUE(r.next());
    const qint64 rata = r.value(0).toLongLong();
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 250.0);
    EXPECT_EQ(r.value(2).toInt(), 1);
    // The instalment is paid on the document date for both kinds, even for the invoice, whose cash
    // book entry bears the registration date.
    EXPECT_EQ(bv::parseDbDateTime(r.value(3)).date(), g10);
    EXPECT_EQ(r.value(4).toString(), QString::fromUtf8(c.testoPagamento));
    // 7 is the supplier the fixture's purchase documents carry; the customer column stays 0 on a
    // purchase.
    EXPECT_EQ(r.value(5).toInt(), 7);
    EXPECT_EQ(r.value(6).toInt(), 0);
    EXPECT_EQ(r.value(7).toString(), QString::fromLatin1(c.tipoPagamento));
    EXPECT_FALSE(r.next());
    r.finish();

    // The column to read depends on the kind, so its name is put into the text of the query; only
    // the instalment's key is bound.
    QSqlQuery p = conn().select(QStringLiteral("select %1, Data, Tipo, Fornitore_id, Operazione from finanzia where FatturaScadenze_Id = ?")
                                    .arg(QLatin1String(c.colonnaPagamento)),
                                {rata});
    ASSERT_TRUE(p.next());
    EXPECT_DOUBLE_EQ(p.value(0).toDouble(), 250.0);
    EXPECT_EQ(bv::parseDbDateTime(p.value(1)).date(), c.dataPagamento);
    EXPECT_EQ(p.value(2).toString(), QString::fromLatin1(c.tipoPagamento));
    EXPECT_EQ(p.value(3).toInt(), 7);
    p.finish();

    // The document's own entry is found by type and document, not by instalment, and is dated on
    // registration.
    QSqlQuery o = conn().select(QStringLiteral("select %1, Data, Operazione, ID from finanzia where Tipo = ? and Fattura_ID = ?")
                                    .arg(QLatin1String(c.colonnaPropria)),
                                {QString::fromLatin1(c.tipoPropria), d});
    ASSERT_TRUE(o.next());
    EXPECT_DOUBLE_EQ(o.value(0).toDouble(), 250.0);
    EXPECT_EQ(bv::parseDbDateTime(o.value(1)).date(), g12);
    EXPECT_EQ(o.value(2).toString(), QString::fromUtf8(c.testoPropria));
    // The link runs both ways: the entry names the document and the header keeps the entry's key.
    EXPECT_EQ(valore("select Finanzia_id from fattura where ID = ?", {d}).toLongLong(), o.value(3).toLongLong());
}

// The texts are compared whole, including double spaces and the trailing space. Both quote the
// document date, 10/05/2024, even where the entry itself is dated the 12th.
INSTANTIATE_TEST_SUITE_P(
    Tipi, PrimaNotaAcquisto,
    ::testing::Values(
        CasoPrimaNota{false, "3", "Entrata", "C", "Uscita", g12, "Pagamento Fattura di acquisto N° 123  Data: 10/05/2024 ",
                      "Ricevuta fattura di acquisto n° 123  Data: 10/05/2024 "},
        CasoPrimaNota{true, "4", "Uscita", "B", "Entrata", g10, "Nota di credito da Fornitore  N° 123  Data: 10/05/2024 ",
                      "Ricevuta Nota di credito n° 123  Data: 10/05/2024 "}),
    [](const auto& info) { return std::string(info.param.nota ? "nota" : "fattura"); });

// Starts from three instalments of 100, removes the second, doubles the total to 600 and
// refreshes. The outcome is three rows of 200, numbered 1, 3 and 4: the made-up row takes the next
// number after the highest rather than filling the gap.
TEST_F(Acquisti, InstalmentTextsNameTheSuppliersNumberAndARefreshMakesUpTheTermsCount)
{
    const qint64 d = documentoAcquisto(false, "123", QDate(2024, 3, 5), QDate(2024, 3, 6), 300.0, termini(3, {30, 60, 90}));
    ASSERT_EQ(GeneraScadenze(conn(), fatturaAcquisto(), d, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    EXPECT_EQ(valore("select Operazione from FatturaScadenze where Fattura_ID = ? and Numero = 2", {d}).toString(),
              QStringLiteral("2° Rata Fattura di acquisto N° 123  Data: 05/03/2024 "));
    conn().exec("delete from FatturaScadenze where Fattura_ID = ? and Numero = 2", {d});
    conn().exec("update fattura set TotFattura = 600 where ID = ?", {d});
    ASSERT_EQ(GeneraScadenze(conn(), fatturaAcquisto(), d, ModoScadenze::Aggiorna), EsitoScadenze::Fatte);
    // The rows there are keep their dates and get the new share; the one deleted by hand is made up
    // (on the terms' last date), so the three add up to the total.
    QSqlQuery q = conn().select("select Numero, Importo, DataScadenza, Operazione from FatturaScadenze where Fattura_ID = ?"
                                " order by Numero", {d});
    // Due dates count from the document date: 5 March plus 30 days is 4 April, plus 90 is 3 June.
    // The first pair is spelled out because the list's element type is deduced from it; the bare
    // braces after it only convert to that type.
    for (const auto& [n, scadenza] : {std::pair{1, QDate(2024, 4, 4)}, {3, QDate(2024, 6, 3)}, {4, QDate(2024, 6, 3)}}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), n);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 200.0);
        EXPECT_EQ(bv::parseDbDateTime(q.value(2)).date(), scadenza);
    }
    // The query still stands on the last row, Numero 4. Its text says 3°, so the ordinal in the
    // text is not taken from Numero.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("3° Rata Fattura di acquisto N° 123  Data: 05/03/2024 "));
    EXPECT_FALSE(q.next());
}

// Numbering -----------------------------------------------------------------------------------------

struct CasoNumero {
    const char* nome;
    bool nota;
    // Whether invoices and credit notes share one sequence, as set through
    // NumerazioneUnicaNoteCredito.
    bool unica;
    int attesa;
};

class NumerazioneAcquisto : public Acquisti, public ::testing::WithParamInterface<CasoNumero> {};

// The next number is the highest one in the sequence plus 1. With 7 on the invoice and 9 on the
// note, an invoice gets 8 on its own sequence and 10 on the shared one; a note gets 10 either way.
// Picking up a history document would give 56 or 78, the sales invoice 91.
TEST_P(NumerazioneAcquisto, NextRegistrationNumberFollowsItsSequenceAmongCurrentDocuments)
{
    const CasoNumero& c = GetParam();
    documentoAcquisto(false, "a", g10, g12, 0, 0, 7);
    documentoAcquisto(true, "b", g10, g12, 0, 0, 9);
    documentoAcquisto(false, "c", g10, g12, 0, 0, 55, true);  // history: not counted
    documentoAcquisto(true, "d", g10, g12, 0, 0, 77, true);
    fattura(90, g10);                                          // a sales invoice: another sequence
    opzione("NumerazioneUnicaNoteCredito", c.unica);
    EXPECT_EQ(ProssimoProgressivoCarico(conn(), tipoDi(c.nota)), c.attesa);
}

INSTANTIATE_TEST_SUITE_P(Casi, NumerazioneAcquisto,
                         ::testing::Values(CasoNumero{"fattura", false, false, 8}, CasoNumero{"fattura_unica", false, true, 10},
                                           CasoNumero{"nota", true, false, 10}, CasoNumero{"nota_unica", true, true, 10}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Creates one document of each kind from the options alone. Both get number 1: the note is not
// pushed to 2 by the invoice created just before it.
TEST_F(Acquisti, ANewDocumentIsNumberedFromOneWithTheOptionsDefaultsAndItsSchedule)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    opzione("Carico_ModPagamento_Id", termini(2, {30, 60}));
    opzione("Bank_ID", 4);
    for (bool nota : {false, true}) {
        SCOPED_TRACE(nota);
        EsitoScadenze esito{};
        const qint64 id = CreaDocumento(conn(), tipoDi(nota), NuovoDocumento{.storico = true}, &esito);
        EXPECT_EQ(esito, EsitoScadenze::Fatte);
        QSqlQuery h = conn().select("select ProgressivoCarico, Carico, FattNota, Storico, Banca_ID, date(DataRegistrazione),"
                                    " date(Data), Num from fattura where ID = ?", {id});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(h.value(0).toInt(), 1);  // a history view still numbers on the current documents
        EXPECT_EQ(h.value(1).toInt(), 1);
        EXPECT_EQ(h.value(2).toInt(), nota ? 1 : 0);
        EXPECT_EQ(h.value(3).toInt(), 1);
        EXPECT_EQ(h.value(4).toInt(), 4);
        EXPECT_EQ(h.value(5).toString(), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(h.value(6).toString(), QDate::currentDate().toString(Qt::ISODate));
        // Num is filled on a new invoice and left null on a new credit note.
        EXPECT_EQ(h.value(7).isNull(), nota);
        // Two terms give two instalments at once, with supplier 0 because none has been chosen
        // yet.
        EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ? and Fornitore_id = 0", {id}), 2);
    }
}

// Deletion ------------------------------------------------------------------------------------------

TEST_F(Acquisti, DeletingAnInvoiceTakesItsGoodsOutAndFreesItsSourcesInOneGo)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    conn().execScript("insert into prezziar (Id, Giacenza) values (1, 10), (2, 10);"
                      "insert into Materiali (Id, Giacenza) values (5, 100);"
                      "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 5, 2);"
                      "insert into DdtFornitori (Id, Fatturato) values (30, 1);"
                      "insert into OrdiniTestata (Id, Fatturato) values (40, 1);");
    const qint64 f = documentoAcquisto(false, "9", g10, g12, 100.0, termini(0, {}));
    // Gives the deletion instalments and cash book entries to remove; without it those counts
    // would be 0 from the start.
    ASSERT_EQ(GeneraScadenze(conn(), fatturaAcquisto(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    riga(false, f, "N", 3, 10, 1);
    riga(false, f, "n", 2, 10, 2);
    riga(false, f, "A", 4, 10, 2);  // not an article row
    riga(false, f, "T", 1, 10, 2);
    // The key is kept because the next statement turns this into an ordinary N row with a delivery
    // note. Only that link then keeps its 5 pieces out of the stock change; otherwise article 1
    // would end at 2.
    const qint64 daDdt = riga(false, f, "D", 5, 10, 1);
    conn().exec("update Movimenti set DDTFornitori_ID = 30, TipoRiga = 'N' where Id = ?", {daDdt});  // moved by its DDT
    conn().execScript(QStringLiteral("insert into FatturaCaricoDDTRighe (FatturaCarico_ID, DDTFornitori_ID) values (%1, 30);"
                                     "insert into FatturaCaricoOrdiniRighe (Fattura_ID, Ordine_Id) values (%1, 40);").arg(f));
    const qint64 altra = documentoAcquisto(false, "10", g10, g12);
    // Same article on another invoice: it must survive, and its piece must not be taken off the
    // stock.
    riga(false, altra, "N", 1, 10, 1);

    EliminaDocumento(conn(), fatturaAcquisto(), f);
    EXPECT_DOUBLE_EQ(giacenza(1), 7.0);
    EXPECT_DOUBLE_EQ(giacenza(2), 8.0);
    EXPECT_DOUBLE_EQ(valore("select Giacenza from Materiali where Id = 5").toDouble(), 94.0);
    EXPECT_EQ(conta("select Fatturato from DdtFornitori where Id = 30"), 0);
    EXPECT_EQ(conta("select Fatturato from OrdiniTestata where Id = 40"), 0);
    for (const char* sql : {"select count(*) from Movimenti where Fattura_ID = ?", "select count(*) from FatturaScadenze where Fattura_ID = ?",
                            "select count(*) from finanzia where Fattura_ID = ?", "select count(*) from fattura where ID = ?",
                            "select count(*) from FatturaCaricoDDTRighe where FatturaCarico_ID = ?",
                            "select count(*) from FatturaCaricoOrdiniRighe where Fattura_ID = ?"})
        EXPECT_EQ(conta(QString::fromLatin1(sql), {f}), 0) << sql;
    EXPECT_EQ(conta("select count(*) from Movimenti where Fattura_ID = ?", {altra}), 1);
}

// The mirror of the invoice: the goods of the N row return, 10 + 3 = 13, while the R row's 4 are
// left out. Stock would read 17 if they were counted as well.
TEST_F(Acquisti, DeletingACreditNoteBringsItsGoodsBackAndFreesItsReturns)
{
    conn().execScript("insert into prezziar (Id, Giacenza) values (1, 10);"
                      "insert into ResiTestata (Id, Fatturato) values (60, 1);");
    const qint64 n = documentoAcquisto(true, "5", g10, g12);
    riga(true, n, "N", 3, 10, 1);
    riga(true, n, "R", 4, 10, 1);  // from a return, which moved the stock itself
    conn().exec("insert into NotaCreditoFornitoriResiRighe (Fattura_ID, Reso_Id) values (?, 60)", {n});
    EliminaDocumento(conn(), notaCreditoFornitore(), n);
    EXPECT_DOUBLE_EQ(giacenza(1), 13.0);
    EXPECT_EQ(conta("select Fatturato from ResiTestata where Id = 60"), 0);
    EXPECT_EQ(conta("select count(*) from NotaCreditoCaricoRighe"), 0);
    EXPECT_EQ(conta("select count(*) from NotaCreditoFornitoriResiRighe"), 0);
}

// Reference invoice -----------------------------------------------------------------------------------

TEST_F(Acquisti, TheReferenceInvoicesRowsAreCopiedOnceWithTheirAccountsAndStock)
{
    opzione("conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce", 100);
    opzione("conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto", 101);
    opzione("conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso", 102);
    // The articles cover the account choice: 1 has its own account 55, 2 has 66 but is withdrawn,
    // 3 has none. Only the first should escape the default, 100.
    conn().execScript("insert into prezziar (Id, Giacenza, ContabilitaContoNoteCreditoAcquisto_ID, Annullato) values"
                      " (1, 10, 55, 0), (2, 10, 66, 1), (3, 10, 0, 0);");
    const qint64 f = documentoAcquisto(false, "123", QDate(2024, 3, 5), QDate(2024, 3, 6));
    riga(false, f, "N", 2, 10, 1, {10}, 22);
    riga(false, f, "N", 1, 10, 2);  // withdrawn article: the default account
    riga(false, f, "n", 1, 10, 3);  // no account of its own
    riga(false, f, "T", 1, 5);
    riga(false, f, "s", 1, 3);
    riga(false, f, "A", 1, 7);
    const qint64 n = documentoAcquisto(true, "NC1", QDate(2024, 4, 1), QDate(2024, 4, 2));
    riga(true, n, "A", 1, 1);  // typed by hand: stays
    EXPECT_FALSE(ImportaRigheFatturaAcquistoInNota(conn(), n));  // no reference yet
    conn().exec("update fattura set NCFattIDRif = ?, NCFattNumRifCarico = '123', NCFattDataRif = '2024-03-05 00:00:00' where ID = ?",
                {f, n});
    // The second round must leave everything as after the first: six copied rows plus the typed
    // one, and stock lowered once only, for example 10 - 2 = 8 for article 1.
    for (int volta = 0; volta < 2; ++volta) {
        ASSERT_TRUE(ImportaRigheFatturaAcquistoInNota(conn(), n));
        EXPECT_EQ(conta("select count(*) from NotaCreditoCaricoRighe where NotaCredito_ID = ?", {n}), 7);
        EXPECT_DOUBLE_EQ(giacenza(1), 8.0);
        EXPECT_DOUBLE_EQ(giacenza(2), 9.0);
        EXPECT_DOUBLE_EQ(giacenza(3), 9.0);
    }
    // Fattura_ID holds the source invoice, so this picks the copied rows and leaves out the one
    // typed by hand.
    QSqlQuery q = conn().select("select TipoRiga, ContabilitaConti_ID, Note, date(Data), NumeroRiga from NotaCreditoCaricoRighe"
                                " where Fattura_ID = ? order by NumeroRiga", {f});
    // In the order the rows were entered on the invoice. Transport (T) and collection (s) rows
    // have default accounts of their own; the A row falls back on the goods account.
    const std::vector<std::pair<const char*, int>> attesi{{"N", 55}, {"N", 100}, {"n", 100}, {"T", 101}, {"s", 102}, {"A", 100}};
    for (size_t i = 0; i < attesi.size(); ++i) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(attesi[i].first));
        EXPECT_EQ(q.value(1).toInt(), attesi[i].second) << i;
        EXPECT_EQ(q.value(2).toString(), QStringLiteral(" Fattura numero: 123 Data: 05/03/2024"));
        // Copied rows are dated with the note's registration date, not with a date of the invoice.
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("2024-04-02"));
        // The typed row holds number 1, so the copies go on from 2 to 7, although the source rows
        // all carry 1.
        EXPECT_EQ(q.value(4).toInt(), int(i) + 2);
    }
    // The note's totals follow: 18 + 10 + 10 + 5 + 3 + 7 copied and 1 typed.
    EXPECT_NEAR(valore("select TotImponibile from fattura where ID = ?", {n}).toDouble(), 54.0, 1e-9);
}

// Warnings ------------------------------------------------------------------------------------------

TEST_F(Acquisti, RegistrationNumberWarningsCountTheSequenceOfTheYear)
{
    const qint64 fattura5 = documentoAcquisto(false, "x", g10, QDate(2024, 2, 1), 0, 0, 5);
    const qint64 nota5 = documentoAcquisto(true, "y", g10, QDate(2024, 3, 1), 0, 0, 5);
    documentoAcquisto(false, "z", g10, QDate(2023, 3, 1), 0, 0, 5);  // another year
    const QDate anno(2024, 12, 31);
    EXPECT_EQ(DuplicatiProgressivo(conn(), fatturaAcquisto(), 0, 5, anno), 2);  // invoices see the notes too
    EXPECT_EQ(DuplicatiProgressivo(conn(), fatturaAcquisto(), fattura5, 5, anno), 1);  // never itself
    // With separate sequences a note is compared with notes only. The check is not symmetrical,
    // since an invoice sees the notes even then.
    EXPECT_EQ(DuplicatiProgressivo(conn(), notaCreditoFornitore(), nota5, 5, anno), 0);
    opzione("NumerazioneUnicaNoteCredito", true);
    EXPECT_EQ(DuplicatiProgressivo(conn(), notaCreditoFornitore(), nota5, 5, anno), 1);
    EXPECT_EQ(DuplicatiProgressivo(conn(), fatturaAcquisto(), 0, 5, QDate()), 0);  // no registration date
}

// The apostrophe would end the string early if the number were pasted into the SQL text, so these
// counts also depend on its being passed as a value.
TEST_F(Acquisti, SupplierNumberWarningsTakeTheNumberAsTyped)
{
    documentoAcquisto(false, "D'Amico 1", g10, g12);
    documentoAcquisto(true, "D'Amico 1", g10, g12);
    // Moves just the credit note to supplier 8, leaving one document on each supplier.
    conn().exec("update fattura set Fornitore_ID = 8 where FattNota = 1");
    // This check ignores supplier and kind, hence 2. It compares the document date, so the
    // registration date on the next line finds nothing.
    EXPECT_EQ(DuplicatiNumeroData(conn(), 0, "D'Amico 1", g10), 2);
    EXPECT_EQ(DuplicatiNumeroData(conn(), 0, "D'Amico 1", g12), 0);
    EXPECT_EQ(DuplicatiFatturaFornitore(conn(), 0, "D'Amico 1", g10, 7), 1);
    EXPECT_EQ(DuplicatiFatturaFornitore(conn(), 0, "D'Amico 1", g10, 8), 0);  // credit notes do not count
}

}  // namespace
