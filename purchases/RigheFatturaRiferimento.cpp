/*
 * Makes a supplier credit note's rows a fresh copy of the rows of the purchase invoice it refers
 * to. The note's header gives the invoice, the earlier copy is taken back from stock and deleted,
 * one insert copies the rows, and the new copy is taken out of stock before the totals are worked
 * out. Both stock passes read the note's own rows through the same query, so what one run takes
 * out the next run gives back. All of it shares one transaction.
 */
#include "RigheFatturaRiferimento.h"

#include "core/Options.h"
#include "core/StockRoutines.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "platform/Connection.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// One stock move of a copied row; quantita comes from the column Um, which holds the quantity
// here.
struct Movimento {
    int articolo;
    QString tipoRiga;
    double quantita;
};

// Reads the copy as it stands at the moment of the call, so it must run before the delete for the
// old rows and after the insert for the new ones. Rows lacking an article, a quantity or a row
// kind move no stock and are left out.
QList<Movimento> movimentiCopia(bv::Connection& c, qint64 notaId, qint64 fatturaId)
{
    QSqlQuery q = c.select(u"select Articolo_ID, TipoRiga, Um from NotaCreditoCaricoRighe where NotaCredito_ID = ?"
                           " and Fattura_ID = ? and Um is not null and Articolo_ID is not null and TipoRiga is not null"_s,
                           {notaId, fatturaId});
    QList<Movimento> m;
    while (q.next()) m.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    return m;
}

// An option that is not set gives account 0.
int conto(bv::Connection& c, Opzione o)
{
    const QVariant v = valoreOpzione(o, c);
    return v.isNull() ? 0 : v.toInt();
}

}  // namespace

bool ImportaRigheFatturaAcquistoInNota(bv::Connection& c, qint64 notaId)
{
    bv::Connection::Transaction tx(c);
    QSqlQuery t = c.select(u"select ifnull(NCFattIDRif, 0), NCFattNumRifCarico, NCFattDataRif, DataRegistrazione"
                           " from fattura where ID = ?"_s,
                           {notaId});
    if (!t.next()) return false;
    const qint64 fatturaId = t.value(0).toLongLong();
    // A missing reference was read as 0 by ifnull, so both cases leave here before anything is
    // written.
    if (fatturaId == 0) return false;
    const QDate dataRif = bv::parseDbDateTime(t.value(2)).date();
    const QString nota = u" Fattura numero: "_s + t.value(1).toString() + u" Data: "_s +
                         (dataRif.isValid() ? dataRif.toString(u"dd/MM/yyyy"_s) : QString());
    const QVariant registrazione = t.value(3);
    t.finish();

    // The earlier copy: its goods come back into stock before its rows go.
    for (const Movimento& m : movimentiCopia(c, notaId, fatturaId))
        AggiornaGiacenzaArticolo(c, m.articolo, VersoGiacenza::Entrata, m.tipoRiga, m.quantita);
    // Only this invoice's rows go; those copied from another invoice or typed by hand stay.
    c.exec(u"delete from NotaCreditoCaricoRighe where NotaCredito_ID = ? and Fattura_ID = ?"_s, {notaId, fatturaId});

    // Counted after the delete, so the copy is numbered on from the rows that stay: with 2 left,
    // the copied rows become 3, 4 and so on.
    const int giaPresenti = c.scalar(u"select count(*) from NotaCreditoCaricoRighe where NotaCredito_ID = ?"_s, {notaId}).toInt();
    // One statement copies every row; the account follows the row kind, and for goods the article's
    // own credit-note account while the article is in use.
    c.exec(u"insert into NotaCreditoCaricoRighe (NumeroRiga, NotaCredito_ID, Fattura_ID, Um, ValoreUnitario,"
           " TotaleImponibile, Sconto, Sconto2, Sconto3, Sconto4, ValoreTotale, AliquotaIva, Descrizione, Articolo_ID,"
           " Data, Codice, TipoRiga, Iva_Id, ContabilitaConti_ID, Note)"
           " select ? + row_number() over (order by r.NumeroRiga, r.Id), ?, ?, r.Um, r.ValoreUnitario, r.TotaleImponibile,"
           " r.Sconto, r.Sconto2, r.Sconto3, r.Sconto4, r.PrezzoCompleto, r.AliquotaIva, r.Descrizione, r.Articolo_ID,"
           " ?, r.Codice, r.TipoRiga, r.Iva_ID,"
           " case when r.TipoRiga = 'S' then ? when r.TipoRiga = 'T' then ?"
           "  when ifnull(a.ContabilitaContoNoteCreditoAcquisto_ID, 0) >= 1 then a.ContabilitaContoNoteCreditoAcquisto_ID"
           "  else ? end, ?"
           " from Movimenti r left join prezziar a on a.Id = r.Articolo_ID and a.Annullato = 0"
           " where r.Fattura_ID = ? and r.Scarico = 0 order by r.NumeroRiga, r.Id"_s,
           {giaPresenti, notaId, fatturaId, registrazione,
            conto(c, Opzione::conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso),
            conto(c, Opzione::conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto),
            conto(c, Opzione::conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce), nota, fatturaId});

    // The goods go back to the supplier.
    for (const Movimento& m : movimentiCopia(c, notaId, fatturaId))
        AggiornaGiacenzaArticolo(c, m.articolo, VersoGiacenza::Uscita, m.tipoRiga, m.quantita);

    // Still inside the transaction, so rows, stock and totals are committed together.
    AggiornaTotaliDocumento(c, notaCreditoFornitore(), notaId, VarianteTotali::Acquisto);
    tx.commit();
    return true;
}
