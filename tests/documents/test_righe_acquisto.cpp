#include "DocumentiFixture.h"

#include "documents/DocumentiVendita.h"
#include "documents/RigheDocumento.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Articles priced on the supplier side, one with a bill of materials, one of another supplier
// sharing a code; a purchase invoice and a supplier credit note of supplier 7.
class RigheAcquisto : public DocumentiTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into Iva (ID, Descrizione, Iva) values (90, '22%', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Fornitore_ID, Fornitore_ValoreUnitario,"
            " Fornitore_Iva_id, Fornitore_AliquotaIva, Fornitore_Sconto1, Fornitore_Sconto2, Reparto, Scaffale,"
            " ContabilitaContoFattureAcquisto_ID, ContabilitaContoNoteCreditoAcquisto_ID, Iva_Id, AliquotaIva, annullato)"
            " values (1, 'B1', 'Bullone', '800123', 10, 7, 10, 90, 22, 10, 5, 'R1', 'S1', 0, null, 90, 22, 0),"
            " (2, 'C1', 'Chiodo altrui', '800456', null, 8, null, null, null, null, null, null, null, 41, 42, 0, 0, 0),"
            " (3, 'C1', 'Chiodo', '800789', 5, 7, 2, 90, 22, null, null, null, null, 43, 44, 0, 0, 0),"
            " (4, 'W1', 'Ritirato', '800999', 5, 7, 1, 90, 22, null, null, null, null, 0, 0, 0, 0, 1);"
            "insert into Materiali (Id, Giacenza) values (1, 100);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 1, 3);");
        opzione("IncrementaNumeroRigaArticoli", false);  // purchase rows are numbered whatever it says
        opzione("AliquotaIva", 22);
        opzione("Iva_Id", 90);
        opzione("conto_ID_Predefinito_su_FattureAcquisto_Merce", 77);
        opzione("conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce", 88);
        fatt = documento(false);
        nota = documento(true);
    }
    qint64 documento(bool nc)
    {
        conn().exec("insert into fattura (Carico, FattNota, Data, DataRegistrazione, Fornitore_ID) values (1, ?, ?, ?, 7)",
                    {nc ? 1 : 0, bv::dateText(QDate(2024, 3, 1)), bv::dateText(QDate(2024, 3, 4))});
        return conn().lastInsertId();
    }
    double giacenza(int a) { return valore("select Giacenza from prezziar where Id = ?", {a}).toDouble(); }
    double materiale() { return valore("select Giacenza from Materiali where Id = 1").toDouble(); }
    QVariant colonna(const TipoDocumento& t, const char* c, qint64 id)
    {
        return valore(QStringLiteral("select %1 from %2 where %3 = ?")
                          .arg(QLatin1String(c), QLatin1String(t.righe.tabella), QLatin1String(t.righe.chiave)),
                      {id});
    }
    qint64 fatt = 0, nota = 0;
};

TEST_F(RigheAcquisto, ArticleRowIsPricedFromTheSupplierSideByEveryEntryPath)
{
    const struct {
        const TipoDocumento* tipo;
        int via;  // 0 barcode, 1 code, 2 picker
        const char* totale;
        int conto;
        bool scaffale;
    } casi[] = {
        {&fatturaAcquisto(), 0, "PrezzoCompleto", 77, false},
        {&fatturaAcquisto(), 1, "PrezzoCompleto", 77, false},
        {&fatturaAcquisto(), 2, "PrezzoCompleto", 77, false},
        {&notaCreditoFornitore(), 0, "ValoreTotale", 88, true},
        {&notaCreditoFornitore(), 1, "ValoreTotale", 88, true},
        {&notaCreditoFornitore(), 2, "ValoreTotale", 88, false},
    };
    for (const auto& k : casi) {
        const TipoDocumento& t = *k.tipo;
        const qint64 doc = &t == &fatturaAcquisto() ? fatt : nota;
        const qint64 id = k.via == 0   ? AggiungiRigaPerBarre(conn(), t, doc, "800123")
                          : k.via == 1 ? AggiungiRigaPerCodice(conn(), t, doc, "B1")
                                       : AggiungiRigheArticoli(conn(), t, doc, {1});
        SCOPED_TRACE(testing::Message() << t.nome << " via " << k.via);
        ASSERT_GT(id, 0);
        EXPECT_EQ(colonna(t, "TipoRiga", id).toString(), "N");
        EXPECT_DOUBLE_EQ(colonna(t, "Um", id).toDouble(), 1);
        EXPECT_DOUBLE_EQ(colonna(t, "ValoreUnitario", id).toDouble(), 10);
        EXPECT_DOUBLE_EQ(colonna(t, "Sconto2", id).toDouble(), 5);
        EXPECT_NEAR(colonna(t, "TotaleImponibile", id).toDouble(), 8.55, 1e-9);
        EXPECT_DOUBLE_EQ(colonna(t, k.totale, id).toDouble(), 10.43);
        EXPECT_EQ(colonna(t, "Iva_ID", id).toInt(), 90);
        EXPECT_EQ(colonna(t, "ContabilitaConti_ID", id).toInt(), k.conto);
        EXPECT_EQ(colonna(t, "Data", id).toString(), bv::dateText(QDate(2024, 3, 4)));
        EXPECT_EQ(colonna(t, "NumeroRiga", id).toInt(), k.via + 1);
        if (&t == &notaCreditoFornitore()) {
            EXPECT_EQ(colonna(t, "Scaffale", id).isNull(), !k.scaffale);
            EXPECT_EQ(colonna(t, "Reparto", id).isNull(), !k.scaffale);
        }
    }
    // The article's own account wins when it has one.
    EXPECT_EQ(colonna(fatturaAcquisto(), "ContabilitaConti_ID", AggiungiRigaArticolo(conn(), fatturaAcquisto(), fatt, 3))
                  .toInt(),
              43);
    // Goods came in three times and went back three times.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
}

TEST_F(RigheAcquisto, CodeFindsTheSuppliersArticleFirstOnInvoicesOnly)
{
    EXPECT_EQ(colonna(fatturaAcquisto(), "Articolo_ID", AggiungiRigaPerCodice(conn(), fatturaAcquisto(), fatt, "C1")).toInt(), 3);
    conn().exec("update fattura set Fornitore_ID = 8 where ID = ?", {fatt});
    EXPECT_EQ(colonna(fatturaAcquisto(), "Articolo_ID", AggiungiRigaPerCodice(conn(), fatturaAcquisto(), fatt, "C1")).toInt(), 2);
    conn().exec("update fattura set Fornitore_ID = 9 where ID = ?", {fatt});  // nobody's: any article
    EXPECT_GT(AggiungiRigaPerCodice(conn(), fatturaAcquisto(), fatt, "C1"), 0);
    // The credit note takes the first in the list's order, whoever supplies it.
    conn().exec("update fattura set Fornitore_ID = 8 where ID = ?", {nota});
    EXPECT_EQ(colonna(notaCreditoFornitore(), "Articolo_ID", AggiungiRigaPerCodice(conn(), notaCreditoFornitore(), nota, "C1"))
                  .toInt(),
              3);
    EXPECT_EQ(AggiungiRigaPerCodice(conn(), fatturaAcquisto(), fatt, "W1"), 0);  // withdrawn
    EXPECT_EQ(AggiungiRigaPerBarre(conn(), fatturaAcquisto(), fatt, "800999"), 0);
    EXPECT_EQ(AggiungiRigaPerCodice(conn(), fatturaAcquisto(), fatt, "C1' or '1'='1"), 0);
}

// Every entry path, then an edit of the quantity, then the delete: the article and its materials
// end where they started. Invoices take goods in, credit notes give them back.
TEST_F(RigheAcquisto, StockReturnsToTheStartAfterAddEditAndDelete)
{
    for (const TipoDocumento* t : {&fatturaAcquisto(), &notaCreditoFornitore()}) {
        const qint64 doc = t == &fatturaAcquisto() ? fatt : nota;
        const double verso = t == &fatturaAcquisto() ? 1 : -1;
        const QList<qint64> righe{AggiungiRigaPerBarre(conn(), *t, doc, "800123"),
                                  AggiungiRigaPerCodice(conn(), *t, doc, "B1"),
                                  AggiungiRigheArticoli(conn(), *t, doc, {1})};
        SCOPED_TRACE(t->nome);
        EXPECT_DOUBLE_EQ(giacenza(1), 10 + 3 * verso);
        EXPECT_DOUBLE_EQ(materiale(), 100 + 9 * verso);
        const QString sql = QStringLiteral("update %1 set Um = ? where %2 = ?")
                                .arg(QLatin1String(t->righe.tabella), QLatin1String(t->righe.chiave));
        conn().exec(sql, {4, righe[0]});
        ConcludiModificaRiga(conn(), *t, righe[0], 1);
        EXPECT_DOUBLE_EQ(giacenza(1), 10 + 6 * verso);
        EXPECT_DOUBLE_EQ(materiale(), 100 + 18 * verso);
        conn().exec(sql, {0, righe[1]});  // a quantity of 0 then gives nothing back on delete
        ConcludiModificaRiga(conn(), *t, righe[1], 1);
        for (qint64 r : righe) EXPECT_TRUE(EliminaRigaDocumento(conn(), *t, r));
        EXPECT_DOUBLE_EQ(giacenza(1), 10);
        EXPECT_DOUBLE_EQ(materiale(), 100);
    }
    // An empty stock counts from zero both ways.
    conn().exec("update prezziar set Giacenza = null where Id = 1");
    const qint64 r = AggiungiRigaArticolo(conn(), notaCreditoFornitore(), nota, 1);
    EXPECT_DOUBLE_EQ(giacenza(1), -1);
    EliminaRigaDocumento(conn(), notaCreditoFornitore(), r);
    EXPECT_DOUBLE_EQ(giacenza(1), 0);
    // A withdrawn article still gets its goods back when its row goes.
    const qint64 w = AggiungiRigaArticolo(conn(), fatturaAcquisto(), fatt, 4);
    EXPECT_DOUBLE_EQ(giacenza(4), 6);
    EliminaRigaDocumento(conn(), fatturaAcquisto(), w);
    EXPECT_DOUBLE_EQ(giacenza(4), 5);
    // Imported rows moved nothing and give nothing back.
    conn().exec("insert into Movimenti (Fattura_ID, TipoRiga, Articolo_ID, Um) values (?, 'D', 1, 2)", {fatt});
    EliminaRigaDocumento(conn(), fatturaAcquisto(), conn().lastInsertId());
    EXPECT_DOUBLE_EQ(giacenza(1), 0);
}

TEST_F(RigheAcquisto, FreeAndChargeRowsMoveNoStock)
{
    opzione("Spese_di_Trasporto", 12.2);
    opzione("Spese_di_Incasso", 10);
    opzione("SpeseTrasporto_Percentuale", true);  // plays no part on purchases
    opzione("SpeseTrasporto_Percentuale_Valore", 50);
    opzione("conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto", 61);
    opzione("conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso", 62);
    const TipoDocumento& f = fatturaAcquisto();
    const TipoDocumento& n = notaCreditoFornitore();
    const qint64 t = AggiungiSpeseTrasporto(conn(), f, fatt);
    EXPECT_DOUBLE_EQ(colonna(f, "ValoreUnitario", t).toDouble(), 10);
    EXPECT_DOUBLE_EQ(colonna(f, "PrezzoCompleto", t).toDouble(), 12.2);
    EXPECT_EQ(colonna(f, "ContabilitaConti_ID", t).toInt(), 61);
    EXPECT_EQ(colonna(f, "Data", t).toString(), bv::dateText(QDate(2024, 3, 1)));
    const qint64 s = AggiungiSpeseIncasso(conn(), n, nota);
    EXPECT_DOUBLE_EQ(colonna(n, "ValoreUnitario", s).toDouble(), 8.1967);
    EXPECT_DOUBLE_EQ(colonna(n, "ValoreTotale", s).toDouble(), 10);
    EXPECT_EQ(colonna(n, "ContabilitaConti_ID", s).toInt(), 62);

    opzione("AliquotaIva", 10);
    AggiungiRigaLibera(conn(), f, fatt);
    const qint64 a = AggiungiRigaLibera(conn(), f, fatt);
    EXPECT_EQ(colonna(f, "NumeroRiga", a).toInt(), 3);
    EXPECT_EQ(colonna(f, "Descrizione", a).toString(), "Descrizione Articolo");
    EXPECT_EQ(colonna(f, "Codice", a).toString(), "Codice Art");
    EXPECT_DOUBLE_EQ(colonna(f, "PrezzoCompleto", a).toDouble(), 1.1);
    EXPECT_EQ(colonna(f, "ContabilitaConti_ID", a).toInt(), 77);
    const qint64 b = AggiungiRigaLibera(conn(), n, nota);
    EXPECT_EQ(colonna(n, "Descrizione", b).toString(), "Articolo da inserire");
    EXPECT_TRUE(colonna(n, "Codice", b).isNull());
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
}

TEST_F(RigheAcquisto, InvoiceRowDatesTheArticleUnderTheOption)
{
    AggiungiRigaArticolo(conn(), fatturaAcquisto(), fatt, 1);
    EXPECT_TRUE(valore("select DataInserimento from prezziar where Id = 1").isNull());
    opzione("AggiornaDataInserimento_DocumentiAcquisto", true);
    AggiungiRigaArticolo(conn(), notaCreditoFornitore(), nota, 1);
    EXPECT_TRUE(valore("select DataInserimento from prezziar where Id = 1").isNull());
    AggiungiRigaArticolo(conn(), fatturaAcquisto(), fatt, 1);
    EXPECT_EQ(valore("select DataInserimento from prezziar where Id = 1").toString(), bv::dateText(QDate(2024, 3, 4)));
}

// The invoice row editor's save hands the row's prices back to its article.
TEST_F(RigheAcquisto, StoredInvoiceRowWritesTheSupplierPricesBack)
{
    const struct {
        bool opzione;
        const char* tipoRiga;
        bool omaggio;
        double ricarico;
        bool scrive;
        double prezzo;  // sale price afterwards (article starts at 50)
        double completo;
        // The row: its unit price, first discount and quantity.
        double valore = 10, sconto = 10, quantita = 1;
    } casi[] = {
        {true, "N", false, 40, true, 11.97, 14.6},
        {true, "D", false, 0, true, 50, 50},
        {true, "N", true, 40, false, 50, 50},
        {true, "A", false, 40, false, 50, 50},
        {true, "n", false, 40, false, 50, 50},
        {false, "N", false, 40, false, 50, 50},
        // A free piece not marked as such, at zero or wholly discounted, and a piece going back:
        // none is what the article costs.
        {true, "N", false, 40, false, 50, 50, 0},
        {true, "N", false, 40, false, 50, 50, 10, 100},
        {true, "D", false, 40, false, 50, 50, 10, 10, -1},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(testing::Message() << k.tipoRiga << k.omaggio << k.ricarico << k.opzione << " " << k.valore << " "
                                        << k.sconto << " " << k.quantita);
        opzione("AggiornaPrezzi_FatturaAcquisto", k.opzione);
        conn().exec("update prezziar set Fornitore_ValoreUnitario = 1, Fornitore_Sconto1 = 0, Fornitore_Sconto2 = 0,"
                    " PrezzoFornitore = 1, Prezzo = 50, PrezzoCompleto = 50, PercentualeRicarico = ? where Id = 1",
                    {k.ricarico});
        conn().exec("insert into Movimenti (Fattura_ID, TipoRiga, Articolo_ID, Um, ValoreUnitario, Sconto, Sconto2,"
                    " AliquotaIva, Iva_ID, Omaggio) values (?, ?, 1, ?, ?, ?, 5, 22, 90, ?)",
                    {fatt, QString::fromLatin1(k.tipoRiga), k.quantita, k.valore, k.sconto, k.omaggio ? 1 : 0});
        ConcludiModificaRiga(conn(), fatturaAcquisto(), conn().lastInsertId(), 1);
        EXPECT_DOUBLE_EQ(valore("select Fornitore_ValoreUnitario from prezziar where Id = 1").toDouble(), k.scrive ? 10 : 1);
        EXPECT_DOUBLE_EQ(valore("select Fornitore_Sconto2 from prezziar where Id = 1").toDouble(), k.scrive ? 5 : 0);
        EXPECT_DOUBLE_EQ(valore("select PrezzoFornitore from prezziar where Id = 1").toDouble(), k.scrive ? 10.43 : 1);
        EXPECT_DOUBLE_EQ(valore("select Prezzo from prezziar where Id = 1").toDouble(), k.prezzo);
        EXPECT_DOUBLE_EQ(valore("select PrezzoCompleto from prezziar where Id = 1").toDouble(), k.completo);
    }
    // Credit-note rows never write back.
    opzione("AggiornaPrezzi_FatturaAcquisto", true);
    conn().exec("insert into NotaCreditoCaricoRighe (NotaCredito_ID, TipoRiga, Articolo_ID, Um, ValoreUnitario)"
                " values (?, 'N', 1, 1, 99)",
                {nota});
    ConcludiModificaRiga(conn(), notaCreditoFornitore(), conn().lastInsertId(), 1);
    EXPECT_DOUBLE_EQ(valore("select Fornitore_ValoreUnitario from prezziar where Id = 1").toDouble(), 1);
}

// An article with no rate of its own (supplier side, and sale side for a sale) read by barcode into
// each kind that prices rows: the standard rate and its record; with none standard a purchase row
// stays without a rate and is named, rather than bought at 0 % with no record.
// An article without a rate (empty, or 0 % without a record as new articles were once stored) is
// bought and sold at the standard rate, or left without one and named; a real 0 % (an exemption
// with its record) stays. Every kind that reads an article by barcode, purchase and sale alike.
TEST_F(RigheAcquisto, AnArticleWithoutARateTakesTheStandardOneOrIsNamed)
{
    conn().execScript(
        "insert into Iva (ID, Descrizione, Iva) values (91, 'Esente art. 10', 0);"
        "insert into prezziar (Id, Codice, Descrizione, Barre, Fornitore_ValoreUnitario, Prezzo, annullato,"
        " AliquotaIva, Iva_Id, Fornitore_AliquotaIva, Fornitore_Iva_id)"
        " values (5, 'S5', 'Senza aliquota', '800555', 0.6, 1, 0, null, null, null, null),"
        " (6, 'S6', 'Zero senza record', '800666', 0.6, 1, 0, 0, 0, 0, 0),"
        " (7, 'S7', 'Esente', '800777', 0.6, 1, 0, 0, 91, 0, 91);");
    const struct {
        const TipoDocumento* tipo;
        qint64 documento;
    } casi[] = {{&fatturaAcquisto(), fatt},
                {&notaCreditoFornitore(), nota},
                {&ordineFornitore(), CreaDocumentoVendita(conn(), ordineFornitore(), {})},
                {&resoFornitore(), CreaDocumentoVendita(conn(), resoFornitore(), {})},
                {&fatturaVendita(), fattura(1, QDate(2024, 3, 1))},
                {&notaCreditoVendita(), fattura(2, QDate(2024, 3, 1), 0, 0, {}, true)},
                {&ddtVendita(), CreaDocumentoVendita(conn(), ddtVendita(), {})},
                {&buonoVendita(), CreaDocumentoVendita(conn(), buonoVendita(), {})}};
    const struct {
        const char* barre;
        const char* descrizione;
        bool senza;  // read as without a rate
    } articoli[] = {{"800555", "Senza aliquota", true}, {"800666", "Zero senza record", true}, {"800777", "Esente", false}};
    for (const bool standard : {true, false}) {
        opzione("AliquotaIva", standard ? QVariant(22) : QVariant());
        opzione("Iva_Id", standard ? QVariant(90) : QVariant());
        for (const auto& k : casi) {
            for (const auto& a : articoli) {
                const TipoDocumento& t = *k.tipo;
                SCOPED_TRACE(testing::Message() << t.nome << " " << a.barre << (standard ? " standard" : " none"));
                const qint64 id = AggiungiRigaPerBarre(conn(), t, k.documento, QString::fromLatin1(a.barre));
                ASSERT_GT(id, 0);
                const QStringList nominate = RigheSenzaAliquota(conn(), t, k.documento, id);
                if (!a.senza) {
                    EXPECT_DOUBLE_EQ(colonna(t, "AliquotaIva", id).toDouble(), 0);
                    EXPECT_EQ(colonna(t, "Iva_ID", id).toInt(), 91);
                    EXPECT_TRUE(nominate.isEmpty());
                } else if (standard) {
                    EXPECT_DOUBLE_EQ(colonna(t, "AliquotaIva", id).toDouble(), 22);
                    EXPECT_EQ(colonna(t, "Iva_ID", id).toInt(), 90);
                    EXPECT_TRUE(nominate.isEmpty());
                } else {
                    EXPECT_TRUE(colonna(t, "AliquotaIva", id).isNull());
                    ASSERT_EQ(nominate.size(), 1);
                    EXPECT_TRUE(nominate.at(0).endsWith(u"«%1»"_s.arg(QLatin1String(a.descrizione)))) << nominate.at(0).toStdString();
                }
            }
        }
    }
    // A row stored at 0 % without a record by an earlier version is named too; one with its record is not.
    const qint64 vecchia = AggiungiRigaPerBarre(conn(), fatturaAcquisto(), fatt, QStringLiteral("800123"));
    conn().exec("update Movimenti set AliquotaIva = 0, Iva_ID = 0 where Id = ?", {vecchia});
    EXPECT_EQ(RigheSenzaAliquota(conn(), fatturaAcquisto(), fatt, vecchia).size(), 1);
    conn().exec("update Movimenti set Iva_ID = 91 where Id = ?", {vecchia});
    EXPECT_TRUE(RigheSenzaAliquota(conn(), fatturaAcquisto(), fatt, vecchia).isEmpty());
}

}  // namespace
