#include "NotaCredito.h"

#include "FileEsportato.h"
#include "Totali.h"
#include "TipiDocumento.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

struct Movimento {
    int articolo;
    QString tipoRiga;
    double quantita;
};

// Article rows of the note copied from the invoice: the ones whose stock a copy moved.
QList<Movimento> movimentiCopia(bv::Connection& c, qint64 notaId, qint64 fatturaId)
{
    QSqlQuery q = c.select(
                         u"select Articolo_ID, TipoRiga, Um from NotaCreditoRighe where NotaCredito_ID = ? and Fattura_ID = ?"
                         " and Um is not null and Articolo_ID is not null and ifnull(TipoRiga, '') <> ''"_s,
                         {notaId, fatturaId});
    QList<Movimento> m;
    while (q.next()) m.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    return m;
}

// The date of the credited invoice as the row note shows it: the day alone at midnight.
QString testoData(const QVariant& v)
{
    const QDateTime d = bv::parseDbDateTime(v);
    if (!d.isValid()) return {};
    return d.time() == QTime(0, 0) ? d.date().toString(u"dd/MM/yyyy"_s) : d.toString(u"dd/MM/yyyy HH:mm:ss"_s);
}

// The copied rows state what their quantity, price, discount and rate make, as the note's totals
// count them: an invoice row stored with an amount of its own is credited for what it states.
// A row that carries what the till collected keeps it.
void importiContati(bv::Connection& c, qint64 notaId, qint64 fatturaId)
{
    QSqlQuery q = c.select(u"select IDX, Um, ValoreUnitario, Sconto, AliquotaIva, TotaleImponibile, ValoreTotale"
                           " from NotaCreditoRighe where NotaCredito_ID = ? and Fattura_ID = ? and RigaPagata = 0"
                           " and (Um is not null or ValoreUnitario is not null)"_s,
                           {notaId, fatturaId});
    QList<QVariantList> diversi;
    while (q.next()) {
        const auto v = [&q](int i) { return q.value(i).toDouble(); };
        const double imponibile = CalcolaImponibileRiga(0, v(3), 0, 0, 0, v(2), v(1));
        const double totale = CalcolaTotaleRiga(1, v(3), 0, 0, 0, v(4), v(2), v(1));
        if (q.value(5).isNull() || q.value(6).isNull() || UnitaDecimali(v(5), 4) != UnitaDecimali(imponibile, 4) ||
            UnitaDecimali(v(6), 2) != UnitaDecimali(totale, 2))
            diversi.push_back({imponibile, totale, q.value(0)});
    }
    q.finish();
    if (diversi.isEmpty()) return;
    bv::Statement aggiorna(c, "update NotaCreditoRighe set TotaleImponibile = ?, ValoreTotale = ? where IDX = ?");
    for (const QVariantList& d : diversi) {
        aggiorna.lega(d);
        aggiorna.esegui();
    }
}

}  // namespace

bool ImportaRigheFatturaInNota(bv::Connection& c, qint64 notaId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, notaCreditoVendita(), notaId, {.contenuto = true});
    QSqlQuery t = c.select( u"select ifnull(NCFattIDRif, 0), NCFattNumRif, NCFatSerieRif, NCFattDataRif, Data"
                            " from fattura where ID = ?"_s, {notaId});
    if (!t.next()) return false;
    const qint64 fatturaId = t.value(0).toLongLong();
    if (fatturaId == 0) return false;
    const QString nota = u" Fattura numero: "_s + QString::number(t.value(1).toInt()) + u" Serie: "_s + t.value(2).toString() +
                         u" Data: "_s + testoData(t.value(3));
    const QVariant dataNota = t.value(4);
    t.finish();

    // The earlier copy goes back out of stock.
    for (const Movimento& m : movimentiCopia(c, notaId, fatturaId))
        AggiornaGiacenzaArticolo(c, m.articolo, VersoGiacenza::Uscita, m.tipoRiga, m.quantita);
    c.exec(u"delete from NotaCreditoRighe where NotaCredito_ID = ? and Fattura_ID = ?"_s, {notaId, fatturaId});

    const bool incrementa = opzioneBool(opz::IncrementaNumeroRigaArticoli, c);
    const int giaPresenti = c.scalar(u"select count(*) from NotaCreditoRighe where NotaCredito_ID = ?"_s, {notaId}).toInt();
    const auto conto = [&](Opzione o) {
        const QVariant v = valoreOpzione(o, c);
        return v.isNull() ? 0 : v.toInt();
    };
    // One statement copies every row in the invoice's order, with what leads its amounts; the account
    // follows the row kind, and for goods the article's own credit-note account when it is still in
    // the archive.
    c.select(
           u"insert into NotaCreditoRighe (NumeroRiga, DataInizioPeriodo, DataFinePeriodo, RiferimentoAmministrazione, Um,"
           " Reparto, TotaleImponibile, PercentualeProvvigione, ValoreUnitario, Sconto, ValoreTotale, AliquotaIva, Iva_ID,"
           " Descrizione, Articolo_ID, Codice, DDT_ID, RegCassa_ID, RigaPagata, NotaCredito_ID, Fattura_ID, Data, TipoRiga,"
           " ContabilitaConti_ID, Note, PrezzoIvato)"
           " select case when ? then ? + row_number() over (order by r.NumeroRiga, r.IDX) else 1 end,"
           " r.DataInizioPeriodo, r.DataFinePeriodo, r.RiferimentoAmministrazione, r.Um, r.Reparto, r.TotaleImponibile,"
           " r.PercentualeProvvigione, r.ValoreUnitario, r.Sconto, r.ValoreTotale, r.AliquotaIva, r.Iva_ID, r.Descrizione,"
           " r.Articolo_ID, r.Codice, r.DDT_ID, r.RegCassa_ID, r.RigaPagata, ?, ?, ?,"
           " case when r.TipoRiga in ('D', 'C') then 'N' else r.TipoRiga end,"
           " case when r.TipoRiga = 'S' then ? when r.TipoRiga = 'T' then ?"
           "  when ifnull(a.ContabilitaContoNoteCreditoVendita_ID, 0) > 0 then a.ContabilitaContoNoteCreditoVendita_ID"
           "  else ? end, ?, r.PrezzoIvato"
           " from fattdett r left join prezziar a on a.Id = r.Articolo_ID and a.Annullato = 0"
           " where r.NumFatt = ? order by r.NumeroRiga, r.IDX"_s,
           {incrementa, giaPresenti, notaId, fatturaId, dataNota, conto(Opzione::conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso),
            conto(Opzione::conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto),
            conto(Opzione::conto_ID_Predefinito_su_NoteCreditoVendita_Merce), nota, fatturaId});

    importiContati(c, notaId, fatturaId);
    // The goods come back into stock.
    for (const Movimento& m : movimentiCopia(c, notaId, fatturaId))
        AggiornaGiacenzaArticolo(c, m.articolo, VersoGiacenza::Entrata, m.tipoRiga, m.quantita);

    AggiornaTotaliDocumento(c, notaCreditoVendita(), notaId);
    tx.commit();
    return true;
}
