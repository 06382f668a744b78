/*
 * Checks how a credit note takes over the rows of the invoice it credits, how deleting the note
 * undoes that, and how a new note gets its number. The fixture stores one invoice and one note
 * linked to it; the tests import or delete through the documents code, then read rows, stock and
 * totals back with SQL. Importing puts goods back into stock and deleting takes them out again, so
 * the expected stock figures start from the quantities stored in SetUp. The numbering cases use a
 * separate fixture and run once per numbering mode.
 */
#include "DocumentiFixture.h"

#include "documents/Eliminazione.h"
#include "documents/NotaCredito.h"
#include "documents/Numerazione.h"

namespace {

// Invoice 15 of customer 1 with an article row, a row from a transport document, a transport
// charge and an article no longer in the archive's list; a credit note crediting it.
class NotaCredito : public DocumentiTest {
protected:
    void SetUp() override
    {
        // Fallback accounts for goods, transport and collection charges. Article 1 has its own
        // account 77, which wins over 41; article 2 has 0 and so falls back to 41.
        opzione("conto_ID_Predefinito_su_NoteCreditoVendita_Merce", 41);
        opzione("conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto", 42);
        opzione("conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso", 43);
        // Article 2 consumes 4 units of material 5 per piece, so crediting 3 pieces must also
        // return 12 units of the material.
        conn().execScript(
            "insert into prezziar (Id, Codice, Giacenza, ContabilitaContoNoteCreditoVendita_ID) values (1, 'A1', 10, 77),"
            " (2, 'A2', 10, 0);"
            "insert into Materiali (Id, Giacenza) values (5, 100);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (2, 5, 4);");
        fatt = fattura(15, QDate(2024, 3, 1), 0, 0, QStringLiteral("B"));
        const QVariantList p{fatt};
        // Amounts agree with each other: 2 x 10 = 20 taxable, 24.4 with 22 % VAT. The next two
        // rows add 15 and 8, which makes the 43 expected on the note.
        conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Articolo_ID, Um, ValoreUnitario, ValoreTotale,"
                    " TotaleImponibile, AliquotaIva) values (?, 1, 'N', 1, 2, 10, 24.4, 20, 22)", p);
        conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Articolo_ID, Um, ValoreUnitario, ValoreTotale,"
                    " TotaleImponibile, AliquotaIva, DDT_ID) values (?, 2, 'D', 2, 3, 5, 18.3, 15, 22, 9)", p);
        conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Um, ValoreUnitario, ValoreTotale, TotaleImponibile,"
                    " AliquotaIva) values (?, 3, 'T', 1, 8, 9.76, 8, 22)", p);
        // No amounts are given, so this row adds nothing to the taxable total. Its lower-case kind
        // must still land on the collection account 43.
        conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Articolo_ID, Um) values (?, 4, 's', 0, 1)", p);
        nota = fattura(1, QDate(2024, 3, 10), 0, 0, {}, true);
        // NCFattIDRif is the link the import depends on: with 0 there it returns false and copies
        // nothing.
        conn().exec("update fattura set NCFattIDRif = ?, NCFattNumRif = 15, NCFatSerieRif = 'B', NCFattDataRif = ? where ID = ?",
                    {fatt, bv::dateText(QDate(2024, 3, 1)), nota});
    }
    double giacenza(int articolo) { return valore("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
    double materiale() { return valore("select Giacenza from Materiali where Id = 5").toDouble(); }
    // Counts hand-typed rows as well as imported ones; queries on Fattura_ID see the imported ones
    // alone.
    int righe() { return conta("select count(*) from NotaCreditoRighe where NotaCredito_ID = ?", {nota}); }

    qint64 fatt = 0;
    qint64 nota = 0;
};

TEST_F(NotaCredito, ImportingTwiceGivesTheRowsOnceAndTheStockOnce)
{
    // Typed straight into the table, so its piece of article 1 moves no stock: the expected 12 is
    // 10 + 2, not 13. It has no Fattura_ID, which sets it apart from the imported rows.
    conn().exec("insert into NotaCreditoRighe (NotaCredito_ID, TipoRiga, Articolo_ID, Um, Descrizione) values (?, 'N', 1, 1, 'a mano')",
                {nota});
    // The second pass must replace the first import, stock included. If the rows were added again
    // there would be 9 of them, and article 1 would stand at 14 instead of 12.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        ASSERT_TRUE(ImportaRigheFatturaInNota(conn(), nota));
        EXPECT_EQ(righe(), 5);  // the hand-typed row stays
        EXPECT_DOUBLE_EQ(giacenza(1), 12.0);
        EXPECT_DOUBLE_EQ(giacenza(2), 13.0);  // the former transport-document row moves stock as an article row
        // 100 + 3 pieces x 4 units each.
        EXPECT_DOUBLE_EQ(materiale(), 112.0);
        EXPECT_NEAR(valore("select TotImponibile from fattura where ID = ?", {nota}).toDouble(), 43.0, 1e-9);
    }
    // The inner select fixes the order in which group_concat joins the rows, so the string also
    // checks that the invoice's row order is kept.
    EXPECT_EQ(valore("select group_concat(TipoRiga || ':' || ContabilitaConti_ID, ' ') from (select * from NotaCreditoRighe"
                     " where Fattura_ID = ? order by IDX)", {fatt}).toString(),
              QStringLiteral("N:77 N:41 T:42 s:43"));
    EXPECT_EQ(valore("select Note from NotaCreditoRighe where Fattura_ID = ? limit 1", {fatt}).toString(),
              QStringLiteral(" Fattura numero: 15 Serie: B Data: 01/03/2024"));
    // The invoice's rows are numbered 1 to 4, so this shows that the source numbers are not
    // carried over while the increment option is not set.
    EXPECT_EQ(conta("select count(*) from NotaCreditoRighe where Fattura_ID = ? and NumeroRiga <> 1", {fatt}), 0);
}

TEST_F(NotaCredito, RowNumbersFollowTheNoteWhenAsked)
{
    opzione("IncrementaNumeroRigaArticoli", true);
    // Two rows already numbered 1 and 2, so the four imported ones must go on from 3.
    conn().exec("insert into NotaCreditoRighe (NotaCredito_ID, NumeroRiga, TipoRiga) values (?, 1, 'A'), (?, 2, 'A')", {nota, nota});
    ASSERT_TRUE(ImportaRigheFatturaInNota(conn(), nota));
    EXPECT_EQ(valore("select group_concat(NumeroRiga, ',') from (select NumeroRiga from NotaCreditoRighe where Fattura_ID = ?"
                     " order by IDX)", {fatt}).toString(),
              QStringLiteral("3,4,5,6"));
}

TEST_F(NotaCredito, WithoutACreditedInvoiceOrOnAFailureNothingChanges)
{
    conn().exec("update fattura set NCFattIDRif = 0 where ID = ?", {nota});
    EXPECT_FALSE(ImportaRigheFatturaInNota(conn(), nota));
    EXPECT_EQ(righe(), 0);

    // A good import comes first, so that the failing one below has rows and stock to lose.
    conn().exec("update fattura set NCFattIDRif = ? where ID = ?", {fatt, nota});
    ASSERT_TRUE(ImportaRigheFatturaInNota(conn(), nota));
    // Makes the insert fail midway: the two article rows come before the transport row. Being a
    // temp trigger, it exists only on this connection.
    conn().exec("create temp trigger blocca before insert on NotaCreditoRighe when new.TipoRiga = 'T'"
                " begin select raise(abort, 'bloccato'); end");
    EXPECT_THROW(ImportaRigheFatturaInNota(conn(), nota), bv::DbError);
    // The state left by the good import: the failed one must roll back as a whole, since a partial
    // undo would show in the row count or in the stock.
    EXPECT_EQ(righe(), 4);
    EXPECT_DOUBLE_EQ(giacenza(1), 12.0);
    EXPECT_DOUBLE_EQ(giacenza(2), 13.0);
}

TEST_F(NotaCredito, DeleteLeavesNothingAndTakesBackTheStockOfEveryArticleRow)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    ASSERT_TRUE(ImportaRigheFatturaInNota(conn(), nota));
    // One attachment for the note and one for the invoice, to show that the deletion is limited to
    // the note's own.
    conn().exec("insert into Fattura_Allegati (Fattura_Id, NomeAttachment) values (?, 'a.pdf'), (?, 'b.pdf')", {nota, fatt});
    conn().exec("insert into FatturaScadenze (Fattura_ID, Tipo) values (?, 'N')", {nota});
    conn().exec("insert into finanzia (Fattura_ID, Tipo) values (?, '2')", {nota});
    EliminaDocumento(conn(), notaCreditoVendita(), nota);
    // Each statement takes the note's id as its single parameter; the SQL is printed on failure to
    // tell which table kept a row.
    for (const char* sql : {"select count(*) from fattura where ID = ?", "select count(*) from NotaCreditoRighe where NotaCredito_ID = ?",
                            "select count(*) from FatturaScadenze where Fattura_ID = ?", "select count(*) from finanzia where Fattura_ID = ?",
                            "select count(*) from Fattura_Allegati where Fattura_Id = ?"})
        EXPECT_EQ(conta(QString::fromLatin1(sql), {nota}), 0) << sql;
    // 12 - 2, the quantity the import had put back; likewise the material goes from 112 to 100.
    EXPECT_DOUBLE_EQ(giacenza(1), 10.0);
    EXPECT_DOUBLE_EQ(giacenza(2), 10.0);  // the row copied from a transport-document row too
    EXPECT_DOUBLE_EQ(materiale(), 100.0);
    // The credited invoice keeps its attachment and its four rows.
    EXPECT_EQ(conta("select count(*) from Fattura_Allegati where Fattura_Id = ?", {fatt}), 1);
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = ?", {fatt}), 4);
}

// One numbering mode with its expected results: the number the new note gets, and the number the
// next invoice would get after it.
struct CasoNumeroNota {
    const char* nome;
    bool unica;
    int nota, fatturaDopo;
};
class NumeroNota : public DocumentiTest, public ::testing::WithParamInterface<CasoNumeroNota> {};

// With shared numbering, invoice 15 leads to note 16, and both kinds then continue at 17. With
// separate numbering the note gets 1, the next invoice 16 and the next note 2.
TEST_P(NumeroNota, SharedWithTheInvoicesOrApart)
{
    const CasoNumeroNota& c = GetParam();
    opzione("NumerazioneUnicaNoteCredito", c.unica);
    fattura(15, QDate::currentDate());
    // A note takes the defaults kept for notes, not those of invoices.
    conn().exec("insert into Personalizzazioni (NomeTabella, NomeCampo, Valore, Tipo) values"
                " ('fatturaNotaCredito', 'Causale', 'Reso merce', 't'), ('fattura', 'Causale', 'Vendita', 't')");
    const qint64 id = CreaDocumento(conn(), notaCreditoVendita(), {});
    EXPECT_EQ(valore("select Causale from fattura where ID = ?", {id}).toString(), QStringLiteral("Reso merce"));
    // The filter on FattNota and Carico also checks that the document was stored as a sales credit
    // note.
    EXPECT_EQ(conta("select Num from fattura where ID = ? and FattNota = 1 and Carico = 0", {id}), c.nota);
    EXPECT_EQ(ProssimoNumeroDocumento(conn(), fatturaVendita(), {}), c.fatturaDopo);
    EXPECT_EQ(ProssimoNumeroDocumento(conn(), notaCreditoVendita(), {}), c.nota + 1);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and needs them unique.
INSTANTIATE_TEST_SUITE_P(Casi, NumeroNota,
                         ::testing::Values(CasoNumeroNota{"unica", true, 16, 17}, CasoNumeroNota{"a_parte", false, 1, 16}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
