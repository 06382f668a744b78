#include "CambioValoreUnitario.h"

#include "core/Arithmetic.h"
#include "core/Repricing.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

using namespace Qt::StringLiterals;

int CambiaValoreUnitario(bv::Connection& c, LatoValore lato, const VariazioneValore& v, const QString& selezione,
                         const QVariantList& parametri)
{
    registraFunzioniPrezzi(c.handle());
    const QString valore = lato == LatoValore::Vendita ? u"Prezzo"_s : u"Fornitore_ValoreUnitario"_s;
    // Two parameters, the sign and the percentage or amount. SET reads the old values, so the new
    // one is written out wherever it is used.
    const QString nuovo = v.percentuale ? u"ArrotondaDueDecimali(%1 + ? * %1 * 0.01 * ?)"_s.arg(valore)
                                        : u"ArrotondaDueDecimali(%1 + ? * ?)"_s.arg(valore);
    const QString scontiFornitore = u"Fornitore_Sconto1, Fornitore_Sconto2, Fornitore_Sconto3, Fornitore_Sconto4"_s;
    QString sql;
    if (lato == LatoValore::Vendita) {
        // The supplier value comes from the sale value and the mark-up alone, discounts aside; both
        // rates count as stored.
        const QString acquisto = u"ScorporaIva(PercentualeRicarico, %1)"_s.arg(nuovo);
        sql = u"update prezziar set Prezzo = %1, "
              "PrezzoCompleto = CalcolaTotaleRiga(1, Sconto, 0, 0, 0, AliquotaIva, %1, 1), "
              "Fornitore_ValoreUnitario = iif(PercentualeRicarico > 0, %2, Fornitore_ValoreUnitario), "
              "PrezzoFornitore = iif(PercentualeRicarico > 0, CalcolaTotaleRiga(1, %3, "
              "Fornitore_AliquotaIva, %2, 1), PrezzoFornitore) "
              "where Prezzo is not null"_s.arg(nuovo, acquisto, scontiFornitore);
    } else {
        // The sale value comes from the supplier value after its discounts, plus the mark-up.
        const QString vendita =
            u"AggiungiIva(PercentualeRicarico, CalcolaImponibileRiga(0, %1, %2, 1))"_s.arg(scontiFornitore, nuovo);
        sql = u"update prezziar set Fornitore_ValoreUnitario = %1, "
              "PrezzoFornitore = CalcolaTotaleRiga(1, %3, Fornitore_AliquotaIva, %1, 1), "
              "Prezzo = iif(PercentualeRicarico > 0, %2, Prezzo), "
              "PrezzoCompleto = iif(PercentualeRicarico > 0, "
              "CalcolaTotaleRiga(1, Sconto, 0, 0, 0, AliquotaIva, %2, 1), PrezzoCompleto) "
              "where Fornitore_ValoreUnitario is not null"_s.arg(nuovo, vendita, scontiFornitore);
    }
    QVariantList p;
    for (qsizetype i = sql.count(u'?') / 2; i > 0; --i) p << (v.aumenta ? 1.0 : -1.0) << v.valore;
    if (!selezione.isEmpty()) sql += u" and Id in ("_s + selezione + u')';
    p += parametri;
    bv::Connection::Transaction tx(c);
    const int n = c.exec(sql, p);
    // A price no row could take (a typed amount fits, a percentage of it may not): nothing changes.
    QString oltre = u"select Codice from prezziar where max(abs(ifnull(Prezzo, 0)), abs(ifnull(PrezzoCompleto, 0)),"
                    " abs(ifnull(Fornitore_ValoreUnitario, 0)), abs(ifnull(PrezzoFornitore, 0))) >= %1"_s
                        .arg(kImportoMassimo, 0, 'f', 0);
    if (!selezione.isEmpty()) oltre += u" and Id in ("_s + selezione + u')';
    if (const QVariant codice = c.scalar(oltre + u" limit 1"_s, parametri); codice.isValid())
        throw ImportoFuoriMisura(u"Il prezzo dell'articolo %1 sarebbe di almeno %2: nessun articolo è stato cambiato."_s
                                     .arg(codice.toString(), TestoImportoMassimo()));
    tx.commit();
    return n;
}

int CambiaValoreUnitario(bv::Dataset& articoli, LatoValore lato, const VariazioneValore& v)
{
    QVariantList parametri;
    const QString selezione = SelezioneArticoli(articoli, parametri);
    const int n = CambiaValoreUnitario(articoli.connection(), lato, v, selezione, parametri);
    if (articoli.isActive()) articoli.requery();
    return n;
}
