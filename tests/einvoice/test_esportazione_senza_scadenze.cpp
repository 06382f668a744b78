/*
 * Drives the export with documents stripped of their payment terms or instalments by direct SQL,
 * then with one that owes nothing. Each table row prepares its document, the shared steps delete
 * the instalments and try the export, and the dialog, the return value, the exported flag, the
 * folder and RifiutoFatturaPA must agree on the refusal. The last export must succeed with no
 * payment block in the file.
 */
#include "FatturaPAFixture.h"

#include "documents/Scadenze.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "platform/Connection.h"
#include "support/ScriptedDialogs.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A document that owes money in no instalment would go out with no payment data and be collected by
// nothing: the export names it and writes no file, whether it has no terms, terms deleted since or
// terms whose instalments were deleted. Owing 0,00 it needs none.
TEST_F(FatturaPATest, UnDocumentoCheDeveSenzaRateENominatoESenzaFile)
{
    const struct {
        const char* caso;
        const TipoDocumento& tipo;
        std::function<void(FatturaPATest&, qint64)> prepara;
        const char* messaggio;  // empty: exported
    } casi[] = {
        {"fattura senza modalità", fatturaVendita(),
         [](FatturaPATest& t, qint64 id) { t.c().exec(u"update fattura set ModPagamento_Id = null where ID = ?"_s, {id}); },
         "Attenzione la fattura n° 12 del 15/03/2024 (Cliente Sdi S.p.A.) non ha la modalità di pagamento né scadenze:"
         " il totale da pagare di € 12,20 non sarebbe nei dati di pagamento del file."},
        {"nota di credito con modalità eliminata", notaCreditoVendita(),
         [](FatturaPATest& t, qint64 id) { t.c().exec(u"update fattura set ModPagamento_Id = 77 where ID = ?"_s, {id}); },
         "Attenzione la nota di credito n° 12 del 15/03/2024 (Cliente Sdi S.p.A.) non ha la modalità di pagamento né"
         " scadenze: il totale da pagare di € 12,20"},
        {"fattura con le rate eliminate", fatturaVendita(),
         [](FatturaPATest& t, qint64 id) {
             // Instalments are really generated here, under the terms the message names as
             // Bonifico 30/60/90, so the delete in the loop has something to remove and leaves
             // terms without instalments.
             t.c().exec(u"update fattura set ModPagamento_Id = 1 where ID = ?"_s, {id});
             ASSERT_EQ(GeneraScadenze(t.c(), fatturaVendita(), id, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
         },
         "Attenzione la fattura n° 12 del 15/03/2024 (Cliente Sdi S.p.A.) ha la modalità di pagamento \"Bonifico"
         " 30/60/90\" ma nessuna scadenza"},
    };
    // The loop variable hides the fixture's c(), hence this->c() for the connection.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // One piece at 10 plus 2,20 of tax gives the 12,20 quoted in the first two messages.
        const qint64 id = documento(c.tipo, 1, {{u"Staffe"_s, 1, 10, 0, 1}});
        c.prepara(*this, id);
        // Runs after prepara because the third case generates its instalments there; deleting
        // earlier would leave them in place.
        this->c().exec(u"delete from FatturaScadenze where Fattura_ID = ?"_s, {id});
        ScriptedDialogs d;
        d.expectMessage(QString::fromUtf8(c.messaggio));
        EXPECT_FALSE(esportaFatturaPA(c.tipo, id));
        EXPECT_TRUE(d.done());
        EXPECT_EQ(esportato(id), 0);
        EXPECT_TRUE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // Compared with startsWith because a table text may stop early: the credit note's ends at
        // € 12,20.
        EXPECT_TRUE(RifiutoFatturaPA(this->c(), c.tipo, id).startsWith(QString::fromUtf8(c.messaggio)));
        this->c().exec(u"delete from fattdett where NumFatt = ?"_s, {id});
        this->c().exec(u"delete from NotaCreditoRighe where NotaCredito_ID = ?"_s, {id});
        this->c().exec(u"delete from fattura where ID = ?"_s, {id});
    }

    // Owing nothing, no terms and no instalment are nothing missing.
    const qint64 omaggio = fattura(1, {{u"Campione omaggio"_s, 1, 0, 0, 1}});
    c().exec(u"update fattura set ModPagamento_Id = null where ID = ?"_s, {omaggio});
    c().exec(u"delete from FatturaScadenze where Fattura_ID = ?"_s, {omaggio});
    const QString xml = esporta(fatturaVendita(), omaggio, u"Fattura esportata con successo !"_s);
    EXPECT_FALSE(xml.contains(u"DatiPagamento"_s)) << qPrintable(xml);
    EXPECT_EQ(esportato(omaggio), 1);
}

}  // namespace
