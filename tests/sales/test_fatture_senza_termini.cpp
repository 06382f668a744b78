/*
 * Invoices transport documents through FatturaDDT and checks how the payment terms found, or not
 * found, shape the instalments. The fixture lays down the firm, a VAT rate, two sets of terms and
 * a bank; each case adds a customer and a document, then runs the invoicing. The outcome is read
 * from the returned result, from the fattura and FatturaScadenze rows, and from the text that
 * TestoRiepilogoFatturazioneDDT builds out of that result. RifiutoFatturaPA is then asked about
 * the same invoice, an empty answer meaning no refusal. The cases of the first test share one
 * database, so each needs its own ids and date.
 */
#include "core/Reopening.h"
#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "sales/FatturazioneDDT.h"
#include "support/DataModuleFixture.h"

#include <QDate>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A customer's transport document of 48,86 + VAT (59,61), invoiced by the guided deferred invoicing;
// the terms of the customer's card and the firm's standard ones vary per case.
class FattureSenzaTermini : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Terms 101 carry three due dates; 102 declares 0 of them, yet the cases below expect one
        // instalment from it. Ids 998 and 999, used below as terms deleted since, must never be
        // inserted here.
        conn().execScript(
            "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567897', CodFisc = '01234567897',"
            " IdPaese = 'IT', Via = 'Via Roma', Numero = '1', Cap = '20100', Comune = 'Milano', Provincia = 'MI',"
            " RegimeFiscale = 'RF01', FatturaAnno = 1;"
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, GG3Scadenza,"
            " PA_ModalitaPagamento_Codice) values (101, 'Bonifico 30/60/90', 3, 30, 60, 90, 'MP05'),"
            " (102, 'Contanti', 0, null, null, null, 'MP01');"
            "insert into Bank (Id, Banca, Iban, Annullato) values (1, 'Banca Uno', 'IT60X0542811101000000123456', 0);"
            "update opzioni set Bank_ID = 1, ModPagamento_Id = null, ImportaFatturaPrezzoDDT = 1;");
        // Comes after the script, so that the reopened queries see the rows it wrote.
        riapriQuery(*dm);
    }

    QVariant valore(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p); }
};

// Customer's terms (own, none, deleted since) × the firm's standard ones (set, none, deleted since):
// every invoice made owes its total in instalments that add up to it, or is named in the closing
// message by number and customer as owing in no instalment; its file is not written until then.
TEST_F(FattureSenzaTermini, EveryInvoiceMadeOwesItsTotalInInstalmentsOrIsNamed)
{
    // The expected terms follow one precedence: the customer's own if they still exist, otherwise
    // the firm's if they still exist, otherwise none. On a customer 0 and null both mean no terms,
    // so each has its own case.
    const struct {
        const char* caso;
        QVariant cliente, ditta;
        int termini;  // the invoice's; 0: none
        // Rows expected in FatturaScadenze; 0 also selects the branch that checks the warnings.
        int rate;
    } casi[] = {
        {"cliente con termini, ditta con", 101, 102, 101, 3},
        {"cliente con termini, ditta senza", 101, QVariant(), 101, 3},
        {"cliente con termini, ditta con termini eliminati", 101, 998, 101, 3},
        {"cliente senza, ditta con", 0, 102, 102, 1},
        {"cliente senza (null), ditta con", QVariant(), 102, 102, 1},
        {"cliente con termini eliminati, ditta con", 999, 102, 102, 1},
        {"cliente senza, ditta senza", 0, QVariant(), 0, 0},
        {"cliente senza, ditta con termini eliminati", 0, 998, 0, 0},
        {"cliente con termini eliminati, ditta senza", 999, QVariant(), 0, 0},
    };
    int giorno = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ++giorno;
        // One day per case: with the range below opening and closing on this date, FatturaDDT
        // finds only this case's document, not those of other cases. The first case gets 1 April
        // 2026, customer 11 and document 101.
        const QDate data(2026, 4, giorno);
        const int cliente = 10 + giorno, ddt = 100 + giorno;
        const QString nome = u"Cliente %1 S.r.l."_s.arg(giorno);
        // An invalid QVariant is bound as null, which clears the terms left in the options by the
        // previous case.
        conn().exec(u"update opzioni set ModPagamento_Id = ?"_s, {c.ditta});
        // Address, tax number and recipient code are all filled in because the cases with
        // instalments expect no refusal at all from the export; a gap here could bring one
        // unrelated to payment.
        conn().exec(u"insert into Clienti (Id, Cliente, NominativoDocumenti, Codice, Via, Numero, Cap, Citta, Provincia,"
                    " IdPaese, Iva, Pagamento_ID) values (?, ?, ?, 'ABC1234', 'Via Verdi', '2', '00100', 'Roma', 'RM', 'IT',"
                    " '09876543217', ?)"_s,
                    {cliente, nome, nome, c.cliente});
        conn().exec(u"insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values (?, ?, ?, ?, 0)"_s,
                    {ddt, giorno, bv::dateText(data), cliente});
        // Um holds the quantity: 3 × 12.62 = 37.86, plus 11 makes 48.86; VAT at 22% is 10.7492,
        // rounded to 10.75, for a total of 59.61.
        conn().exec(u"insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_Id)"
                    " values (?, 1, 'A', 'Staffe', 3, 12.62, 22, 1), (?, 2, 'A', 'Viti 6 mm', 1, 11, 22, 1)"_s,
                    {ddt, ddt});

        // The invoice date stays 30 April whatever the document's day, and the export's refusal
        // quotes it below.
        const RichiestaFatturazioneDDT r{.da = data, .a = data, .data = QDate(2026, 4, 30)};
        const EsitoFatturazioneDDT e = FatturaDDT(conn(), r);
        // Has to stop the test here, since front() on an empty list is undefined.
        ASSERT_EQ(e.fatture.size(), 1u);
        const FatturaDaDDT& f = e.fatture.front();
        // A null on the invoice is read as 0, the value the table of cases uses for no terms.
        const QSqlRecord t = conn().firstRow(u"select ifnull(ModPagamento_Id, 0), TotFattura, Num from fattura where ID = ?"_s, {f.id});
        EXPECT_DOUBLE_EQ(t.value(1).toDouble(), 59.61);
        EXPECT_EQ(t.value(0).toInt(), c.termini);
        EXPECT_EQ(valore(u"select count(*) from FatturaScadenze where Fattura_ID = ?"_s, {f.id}).toInt(), c.rate);
        const QString riepilogo = TestoRiepilogoFatturazioneDDT(e, r);
        const QString numero = u"n° %1 - %2"_s.arg(t.value(2).toInt()).arg(nome);
        if (c.rate > 0) {
            // The sum is rounded in SQL so that binary residue from adding the parts cannot upset
            // the comparison; with terms 101 three equal parts would be 19.87 each.
            EXPECT_DOUBLE_EQ(valore(u"select round(sum(Importo), 2) from FatturaScadenze where Fattura_ID = ?"_s, {f.id}).toDouble(),
                             59.61);
            EXPECT_FALSE(f.senzaScadenze);
            EXPECT_FALSE(riepilogo.contains(u"senza scadenze"_s)) << riepilogo.toStdString();
            EXPECT_EQ(RifiutoFatturaPA(conn(), fatturaVendita(), f.id), QString());
        } else {
            EXPECT_TRUE(f.senzaScadenze);
            // The count is 1 because each run makes a single invoice, and the invoice must be
            // listed right under the warning, by number and customer.
            EXPECT_TRUE(riepilogo.contains(u"Attenzione, fatture senza scadenze: 1 (il loro totale non è tra quelli da"
                                           " incassare: scegliere in ciascuna la modalità di pagamento prima di esportarla)\n"
                                           "    Fattura "_s + numero + u" - totale € 59,61\n"_s))
                << riepilogo.toStdString();
            EXPECT_TRUE(riepilogo.contains(u"Fattura "_s + numero + u" - totale € 59,61"_s)) << riepilogo.toStdString();
            EXPECT_TRUE(riepilogo.contains(u"    Attenzione: la fattura non ha modalità di pagamento ("_s))
                << riepilogo.toStdString();
            EXPECT_TRUE(riepilogo.contains(u"il totale da pagare di € 59,61 non è in nessuna scadenza"_s)) << riepilogo.toStdString();
            // The export says it in its turn, naming the document.
            EXPECT_TRUE(RifiutoFatturaPA(conn(), fatturaVendita(), f.id)
                            .startsWith(u"Attenzione la fattura n° %1 del 30/04/2026 (%2) non ha la modalità di pagamento"
                                        " né scadenze"_s.arg(t.value(2).toInt()).arg(nome)));
        }
        // A card's terms deleted since are said, whatever took their place.
        EXPECT_EQ(riepilogo.contains(u"la modalità di pagamento del cliente non esiste più"_s) ||
                      riepilogo.contains(u"quella del cliente non esiste più"_s) ||
                      riepilogo.contains(u"quella del cliente e quella predefinita della ditta non esistono più"_s),
                  c.cliente == 999)
            << riepilogo.toStdString();
    }
}

// Goods given free owe nothing: no terms anywhere is then nothing to name.
TEST_F(FattureSenzaTermini, AnInvoiceOwingNothingWithoutTermsIsNotNamed)
{
    // One piece at price 0 gives an invoice with nothing to pay. The customer has terms 0 and the
    // fixture leaves the firm's null, so only the zero total separates this from the cases that
    // are named above.
    conn().execScript(
        "insert into Clienti (Id, Cliente, NominativoDocumenti, Codice, Via, Numero, Cap, Citta, Provincia, IdPaese, Iva,"
        " Pagamento_ID) values (1, 'Rossi S.r.l.', 'Rossi S.r.l.', 'ABC1234', 'Via Verdi', '2', '00100', 'Roma', 'RM',"
        " 'IT', '09876543217', 0);"
        "insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values (1, 1, '2026-04-02 00:00:00', 1, 0);"
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_Id)"
        " values (1, 1, 'A', 'Campione', 1, 0, 22, 1);");
    const RichiestaFatturazioneDDT r{.da = QDate(2026, 4, 1), .a = QDate(2026, 4, 30), .data = QDate(2026, 4, 30)};
    const EsitoFatturazioneDDT e = FatturaDDT(conn(), r);
    ASSERT_EQ(e.fatture.size(), 1u);
    // The flag depends on an amount being owed, not merely on instalments being absent.
    EXPECT_FALSE(e.fatture.front().senzaScadenze);
    EXPECT_TRUE(e.fatture.front().avvisi.isEmpty()) << e.fatture.front().avvisi.join(u'\n').toStdString();
    // Counts the whole table without a filter, as this test makes one invoice only.
    EXPECT_EQ(valore(u"select count(*) from FatturaScadenze"_s).toInt(), 0);
}

}  // namespace
