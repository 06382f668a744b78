/*
 * Proves that an untouched archive copy holds what a sales invoice needs. The fixture holds one
 * temporary archive for each test, and the test then follows the order an invoice depends on:
 * header, customer data, article row, totals, and only then the instalments, which split the
 * stored total.
 */
#include "support/TempArchive.h"
#include "documents/Numerazione.h"
#include "documents/RigheDocumento.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/Totali.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class ArchivioNuovo : public ::testing::Test {
protected:
    bv::Connection& conn() { return db.conn(); }
    QVariant valore(const char* sql) { return conn().scalar(QString::fromLatin1(sql)); }
    QVariant valore(const char* sql, const QVariantList& p) { return conn().scalar(QString::fromLatin1(sql), p); }

    TempArchive db{TempArchive::Content::Shipped};
};

// A fresh copy of the shipped archive invoices at once: the article, the customer and the invoice
// take a VAT rate and payment terms that ship with it, none added first.
TEST_F(ArchivioNuovo, ShippedArchiveInvoicesWithItsOwnRatesAndTerms)
{
    ASSERT_EQ(valore("select count(*) from fattura").toInt(), 0);
    const int iva = valore("select ID from Iva where Descrizione = 'Iva 22%'").toInt();
    const int riba = valore("select Id from ModPagamento where Descrizione = 'Ri.Ba. 30/60 gg d.f.f.m.'").toInt();
    ASSERT_GT(iva, 0);
    ASSERT_GT(riba, 0);

    conn().exec("insert into prezziar (Codice, Descrizione, Prezzo, Iva_Id, AliquotaIva, Giacenza, annullato)"
                " values ('VT4', 'Vite 4 mm', 100, ?, 22, 10, 0)",
                {iva});
    conn().exec("insert into Clienti (NominativoDocumenti, Pagamento_ID, Annullato) values ('Rossi Srl', ?, 0)", {riba});
    const int cliente = int(conn().lastInsertId());

    const TipoDocumento& tipo = fatturaVendita();
    NuovoDocumento nuovo;
    nuovo.data = QDate(2026, 1, 31);
    const qint64 id = CreaDocumento(conn(), tipo, nuovo);
    const QVariantMap dati = DatiClienteDocumento(conn(), cliente, false);
    // The terms must come back with the customer's data, because the loop below is what carries
    // them to the invoice header.
    ASSERT_EQ(dati.value("ModPagamento_Id").toInt(), riba);
    // Column names cannot be bound as parameters, so the map's keys are pasted into the statement
    // and only the values are bound.
    for (auto it = dati.begin(); it != dati.end(); ++it)
        conn().exec(QStringLiteral("update fattura set %1 = ? where ID = ?").arg(it.key()), {it.value(), id});
    ASSERT_GT(AggiungiRigaPerCodice(conn(), tipo, id, "VT4"), 0);
    AggiornaTotaliDocumento(conn(), tipo, id);
    ASSERT_EQ(GeneraScadenze(conn(), tipo, id, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);

    EXPECT_EQ(valore("select Iva_Id from fattdett where NumFatt = ?", {id}).toInt(), iva);
    EXPECT_DOUBLE_EQ(valore("select TotFattura from fattura where ID = ?", {id}).toDouble(), 122.0);
    // 30 and 60 days from 31 January, each at the end of its month.
    QSqlQuery rate = conn().select("select DataScadenza, Importo from FatturaScadenze where Fattura_ID = ?"
                                   " order by Numero",
                                   {id});
    QStringList scadenze;
    while (rate.next())
        scadenze << rate.value(0).toString().left(10) + QLatin1Char('=') + QString::number(rate.value(1).toDouble());
    // The 122.00 splits into two halves of 61.00. The terms count whole months: 30 plain days from
    // 31 January 2026 would reach 2 March, while the first instalment is due on 28 February. The
    // time part of the date is cut off by left(10).
    EXPECT_EQ(scadenze, (QStringList{"2026-02-28=61", "2026-03-31=61"}));
}

}  // namespace
