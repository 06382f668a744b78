#include "DocumentiFixture.h"

#include "core/Schema.h"
#include "documents/Eliminazione.h"
#include "documents/FileEsportato.h"
#include "documents/Numerazione.h"
#include "documents/Scadenze.h"
#include "support/ScriptedDialogs.h"

namespace {

// An invoice made by hand and from a transport document, a receipt and a voucher, with instalments,
// cash book, attachments and a contract deadline.
class Eliminazione : public DocumentiTest {
protected:
    void SetUp() override
    {
        opzione("DuplicaFatturazioneInPrimaNota", true);
        conn().execScript(
            "insert into prezziar (Id, Codice, Giacenza) values (1, 'A1', 10), (2, 'A2', 10);"
            "insert into Ddt (Id, Numero, Fatturato) values (7, 1, 1);"
            "insert into RegCassaTestata (Id, Numero, Fatturato) values (8, 1, 1);"
            "insert into TotaliCo (Id, Numero, Fatturato, Pagato) values (9, 1, 1, 1);"
            "insert into Ddt (Id, Numero, Fatturato) values (17, 2, 1);");
        id = fattura(3, QDate(2024, 1, 15), 100.0, termini(2, {30, 60}));
        altra = fattura(4, QDate(2024, 1, 16), 50.0, termini(0, {}));
        for (qint64 d : {id, altra}) ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), d, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
        const QVariantList p{id};
        conn().exec("insert into fattdett (NumFatt, TipoRiga, Articolo_ID, Um) values (?, 'N', 1, 2)", p);       // own stock
        conn().exec("insert into fattdett (NumFatt, TipoRiga, Articolo_ID, Um, DDT_ID) values (?, 'N', 2, 3, 7)", p);  // from a DDT
        conn().exec("insert into fattdett (NumFatt, TipoRiga, Articolo_ID, Um) values (?, 'A', 2, 5)", p);       // not an archive article
        conn().exec("insert into FatturaDDTRighe (Fattura_ID, DDT_ID) values (?, 7)", p);
        conn().exec("insert into FatturaRegCassaRighe (Fattura_ID, RegCassaTestata_Id) values (?, 8)", p);
        conn().exec("insert into FatturaContiRighe (Fattura_ID, Conto_ID) values (?, 9)", p);
        conn().exec("insert into Fattura_Allegati (Fattura_Id, NomeAttachment) values (?, 'a.pdf')", p);
        conn().exec("insert into ContrattiRighe (Fattura_ID, Fatturato) values (?, 1)", p);
        conn().exec("insert into fattdett (NumFatt, TipoRiga, Articolo_ID, Um, DDT_ID) values (?, 'N', 1, 1, 17)", {altra});
        conn().exec("insert into FatturaDDTRighe (Fattura_ID, DDT_ID) values (?, 17)", {altra});
    }
    int righeDellaFattura()
    {
        int n = 0;
        for (const char* sql : {"select count(*) from fattura where ID = ?", "select count(*) from fattdett where NumFatt = ?",
                                "select count(*) from FatturaScadenze where Fattura_ID = ?", "select count(*) from finanzia where Fattura_ID = ?",
                                "select count(*) from FatturaDDTRighe where Fattura_ID = ?", "select count(*) from FatturaRegCassaRighe where Fattura_ID = ?",
                                "select count(*) from FatturaContiRighe where Fattura_ID = ?", "select count(*) from Fattura_Allegati where Fattura_Id = ?",
                                "select count(*) from ContrattiRighe where Fattura_ID = ?"})
            n += conta(QString::fromLatin1(sql), {id});
        return n;
    }
    double giacenza(int articolo) { return valore("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }

    qint64 id = 0;
    qint64 altra = 0;
};

TEST_F(Eliminazione, LeavesNoRowOfTheInvoiceAndGivesBackOnlyItsOwnStock)
{
    ASSERT_GT(righeDellaFattura(), 9);
    EliminaDocumento(conn(), fatturaVendita(), id);
    EXPECT_EQ(righeDellaFattura(), 0);
    EXPECT_DOUBLE_EQ(giacenza(1), 12.0);  // the free article row comes back
    EXPECT_DOUBLE_EQ(giacenza(2), 10.0);  // the DDT moved it, the "A" row moves nothing
    EXPECT_EQ(conta("select Fatturato from Ddt where Id = 7"), 0);
    EXPECT_EQ(conta("select Fatturato from RegCassaTestata where Id = 8"), 0);
    EXPECT_EQ(conta("select Fatturato from TotaliCo where Id = 9"), 0);
    EXPECT_EQ(conta("select Pagato from TotaliCo where Id = 9"), 1);
    EXPECT_EQ(conta("select Fatturato from ContrattiRighe"), 0);  // the deadline is to invoice again
    // The other invoice is untouched.
    EXPECT_EQ(conta("select Fatturato from Ddt where Id = 17"), 1);
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = ?", {altra}), 1);
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ?", {altra}), 2);
}

// A transport document's key may equal an invoice's: deleting the document leaves that invoice's
// cash book, instalments, attachments and contract deadlines alone.
TEST_F(Eliminazione, ADocumentWithAHeaderOfItsOwnLeavesTheInvoiceWithTheSameKeyWhole)
{
    conn().exec("insert into Ddt (Id, Numero) values (?, 9)", {id});
    const int prima = righeDellaFattura();
    EliminaDocumento(conn(), ddtVendita(), id);
    EXPECT_EQ(conta("select count(*) from Ddt where Id = ?", {id}), 0);
    EXPECT_EQ(righeDellaFattura(), prima);
}

TEST_F(Eliminazione, AFailureChangesNothing)
{
    conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
    conn().exec("create temp trigger blocca before delete on fattura begin select raise(abort, 'bloccato'); end");
    const int prima = righeDellaFattura();
    EXPECT_THROW(EliminaDocumento(conn(), fatturaVendita(), id), bv::DbError);
    EXPECT_EQ(righeDellaFattura(), prima);
    EXPECT_EQ(conta("select count(*) from FattureEsportateEliminate"), 0);
    EXPECT_DOUBLE_EQ(giacenza(1), 10.0);
    EXPECT_EQ(conta("select Fatturato from Ddt where Id = 7"), 1);
}

TEST_F(Eliminazione, TheLastProgressiveGoesBackToTheOptions)
{
    opzione("NumeroTrasmissione_da_Opzioni", true);
    opzione("UltimoNumeroTrasmissione", 41);
    conn().exec("update fattura set DatiTrasmissione_ProgressivoInvio = 41 where ID = ?", {id});
    conn().exec("update fattura set DatiTrasmissione_ProgressivoInvio = 40 where ID = ?", {altra});
    EliminaDocumento(conn(), fatturaVendita(), altra);
    EXPECT_EQ(conta("select UltimoNumeroTrasmissione from opzioni"), 41);
    EliminaDocumento(conn(), fatturaVendita(), id);
    EXPECT_EQ(conta("select UltimoNumeroTrasmissione from opzioni"), 40);
}

// A deleted document marked exported keeps its number from the next document of its sequence (its
// series, its kind unless notes share the invoices' numbers) in its year, and its progressive from
// every next document; one not exported gives both back.
TEST(NumeriDiDocumentiEsportatiEliminati, StayTakenInTheirYearAndSequence)
{
    struct Caso {
        const char* nome;
        bool esportato;
        int anniFa;  // of the deleted document's date
        bool unica;  // NumerazioneUnicaNoteCredito
        bool nota;   // the next document is a credit note
        const char* serie;
        int numero, progressivo;  // of the next document
    } casi[] = {
        {"the same series", true, 0, false, false, "A", 2, 2},
        {"another series", true, 0, false, false, "B", 1, 2},
        {"a credit note, numbered apart", true, 0, false, true, "A", 1, 2},
        {"a credit note sharing the invoices' numbers", true, 0, true, true, "A", 2, 2},
        {"the deleted one of last year", true, 1, false, false, "A", 1, 2},
        {"the deleted one not exported", false, 0, false, false, "A", 1, 1},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TempArchive db{TempArchive::Content::FullSchema};
        bv::Connection& c = db.conn();
        c.exec("update ditta set FatturazioneMultipla = 1");
        c.exec("update opzioni set NumerazioneUnicaNoteCredito = ?", {k.unica ? 1 : 0});
        const qint64 id = CreaDocumento(c, fatturaVendita(), {.serie = "A", .data = QDate::currentDate().addYears(-k.anniFa)});
        c.exec("update fattura set EsportatoXml = ? where ID = ?", {k.esportato ? 1 : 0, id});
        {
            // An exported one goes once the user is told and goes on.
            ScriptedDialogs dialogs;
            if (k.esportato) dialogs.expectMessage("Eliminare comunque la fattura ?", bv::mbYes);
            const Consenso consenso = ConsentiEliminazioneDocumento(c, fatturaVendita(), id, {});
            ASSERT_TRUE(consenso);
            EliminaDocumento(c, fatturaVendita(), id);
            EXPECT_TRUE(dialogs.done());
        }

        const TipoDocumento& tipo = k.nota ? notaCreditoVendita() : fatturaVendita();
        const qint64 prossimo = CreaDocumento(c, tipo, {.serie = k.serie});
        EXPECT_EQ(c.scalar("select Num from fattura where ID = ?", {prossimo}).toInt(), k.numero);
        EXPECT_EQ(c.scalar("select DatiTrasmissione_ProgressivoInvio from fattura where ID = ?", {prossimo}).toInt(), k.progressivo);
    }
}

// An archive of the version before the record of deleted exported documents gets it on its upgrade,
// as a new archive has it.
TEST(NumeriDiDocumentiEsportatiEliminati, AnArchiveOfTheVersionBeforeGetsTheirRecord)
{
    TempArchive db{TempArchive::Content::FullSchema};
    bv::Connection& c = db.conn();
    const QString colonne = "select group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || ifnull(dflt_value, ''), ', ')"
                            " from pragma_table_info('FattureEsportateEliminate')";
    const QString nuovo = c.scalar(colonne).toString();
    ASSERT_FALSE(nuovo.isEmpty());
    c.exec("drop table FattureEsportateEliminate");
    c.exec("update SchemaVersione set Versione = 19");
    schema::upgrade(c);
    EXPECT_EQ(c.scalar(colonne).toString(), nuovo);
    EXPECT_EQ(c.scalar("select count(*) from sqlite_master where name = 'ix_FattureEsportateEliminate_Data'").toInt(), 1);
}

}  // namespace
