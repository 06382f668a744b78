#include "RigaArticolo.h"

#include "RigheDocumento.h"
#include "TipiDocumento.h"
#include "core/Arithmetic.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/GuastoArchivio.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The one row a statement gives, or an empty record when there is none.
QSqlRecord leggiRiga(bv::Connection& c, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    for (const QVariant& p : params) q.addBindValue(bv::toDb(p));
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    return q.next() ? q.record() : QSqlRecord();
}

double numero(const QSqlRecord& r, const char* campo)
{
    return r.value(QLatin1String(campo)).toDouble();
}

bool nullo(const QSqlRecord& r, const char* campo)
{
    return r.isNull(QLatin1String(campo));
}

struct Prezzo {
    double valore = 0;
    double totale = 0;
    double sconto = 0;
    QVariant aliquota;  // null: no rate (none on the article, none standard)
    QVariant ivaId;
};

// A price-list or promotion row: its own VAT-inclusive total, no discount.
Prezzo prezzoFisso(const QSqlRecord& r)
{
    Prezzo p;
    p.valore = numero(r, "Prezzo");
    p.aliquota = numero(r, "AliquotaIva");
    p.ivaId = r.value(QStringLiteral("Iva_ID")).toInt();
    p.totale = numero(r, "PrezzoCompleto");
    return p;
}

// The supplier cost after the four supplier discounts, plus the margin percent, in cents.
double prezzoDaMargine(const QSqlRecord& art, double margine)
{
    const double costo = CalcolaImponibileRiga(0, numero(art, "Fornitore_Sconto1"), numero(art, "Fornitore_Sconto2"),
                                               numero(art, "Fornitore_Sconto3"), numero(art, "Fornitore_Sconto4"),
                                               numero(art, "Fornitore_ValoreUnitario"), 1);
    return AggiungiIva(margine, costo);
}

Prezzo prezzoArticolo(const QSqlRecord& art, const QSqlRecord& cli, const QSqlRecord& opz)
{
    Prezzo p;
    if (!nullo(art, "Sconto")) p.sconto = numero(art, "Sconto");
    double margine = 0;
    if (!art.value(QStringLiteral("PrezzoImposto")).toBool() && !cli.isEmpty()) {
        if (!nullo(cli, "Sconto")) p.sconto = numero(cli, "Sconto");
        if (!nullo(cli, "Margine")) margine = numero(cli, "Margine");
    }
    if (margine > 0 && numero(art, "Fornitore_ValoreUnitario") > 0) {
        p.valore = prezzoDaMargine(art, margine);
        p.sconto = 0;
    } else {
        p.valore = numero(art, "Prezzo");
    }
    // An article with no rate of its own sells at the standard one and its record, as its card
    // reckons it; with none standard the row stays without a rate, for the user to choose, rather
    // than sell at 0 %.
    const auto aliquotaDi = [](const QSqlRecord& r) -> const QSqlRecord* {
        const QVariant aliquota = r.value(QStringLiteral("AliquotaIva")), iva = r.value(QStringLiteral("Iva_Id"));
        return r.isEmpty() || AliquotaMancante(aliquota, iva) ? nullptr : &r;
    };
    const QSqlRecord* aliquota = aliquotaDi(art);
    if (!aliquota) aliquota = aliquotaDi(opz);
    if (aliquota) {
        p.aliquota = numero(*aliquota, "AliquotaIva");
        p.ivaId = aliquota->value(QStringLiteral("Iva_Id")).toInt();
    }
    p.totale = CalcolaTotaleRiga(1, p.sconto, 0, 0, 0, p.aliquota.toDouble(), p.valore, 1);
    return p;
}

Prezzo scegliPrezzo(bv::Connection& c, const QSqlRecord& art, const QSqlRecord& cli, const QSqlRecord& opz,
                    int articoloId)
{
    if (opz.value(QStringLiteral("Listini")).toBool() && !cli.isEmpty()) {
        const QSqlRecord listino = leggiRiga(
            c,
            QStringLiteral("select Prezzo, AliquotaIva, Iva_ID, PrezzoCompleto from Listini "
                           "where Articolo_ID = ? and ClientiCategoria_id = ? order by ClientiCategoria, Id limit 1"),
            {articoloId, cli.value(QStringLiteral("Categoria_ID"))});
        if (!listino.isEmpty()) return prezzoFisso(listino);
    }
    if (opz.value(QStringLiteral("Promozioni")).toBool()) {
        // Real dates against the stored date text: a promotion runs from its first to its last day.
        const QString oggi = bv::dateText(QDate::currentDate());
        const QSqlRecord promo = leggiRiga(
            c,
            QStringLiteral("select Prezzo, AliquotaIva, Iva_ID, PrezzoCompleto from Promozioni "
                           "where Articolo_ID = ? and DataFine >= ? and DataInizio <= ? and Attivo <> 0 "
                           "order by DataInizio desc, Id limit 1"),
            {articoloId, oggi, oggi});
        if (!promo.isEmpty()) return prezzoFisso(promo);
    }
    return prezzoArticolo(art, cli, opz);
}

}  // namespace

double PrezzoDaMargine(bv::Connection& c, int articoloId, double margine)
{
    const QSqlRecord art = leggiRiga(c,
                                     QStringLiteral("select Fornitore_ValoreUnitario, Fornitore_Sconto1, Fornitore_Sconto2,"
                                                    " Fornitore_Sconto3, Fornitore_Sconto4 from prezziar where Id = ?"),
                                     {articoloId});
    if (art.isEmpty() || numero(art, "Fornitore_ValoreUnitario") <= 0) return 0;
    return prezzoDaMargine(art, margine);
}

ValoriRigaArticolo ValoriRigaDocumento(bv::Connection& c, int articoloId, int clienteId, const TipoDocumento& tipo)
{
    const TipoRighe& k = tipo.righe;
    const QSqlRecord art = leggiRiga(c, QStringLiteral("select * from prezziar where Id = ?"), {articoloId});
    const QSqlRecord cli =
        clienteId ? leggiRiga(c, QStringLiteral("select * from Clienti where Id = ?"), {clienteId}) : QSqlRecord();
    const QSqlRecord opz = leggiRiga(c, QStringLiteral("select * from opzioni limit 1"), {});

    ValoriRigaArticolo v;
    v.articoloTrovato = !art.isEmpty();
    Prezzo p;
    if (!art.isEmpty()) {
        if (k.contoVenditaOpzione) {
            int conto = k.contoVendita ? art.value(QLatin1String(k.contoVendita)).toInt() : 0;
            if (conto < 1) conto = opz.value(QLatin1String(k.contoVenditaOpzione)).toInt();
            v.colonne.emplace_back(QStringLiteral("ContabilitaConti_ID"), conto);
        }
        if (k.repartoVendita) v.colonne.emplace_back(QStringLiteral("Reparto"), art.value(QStringLiteral("Reparto")));
        p = scegliPrezzo(c, art, cli, opz, articoloId);
    }
    v.colonne.emplace_back(QStringLiteral("Sconto"), p.sconto);
    v.colonne.emplace_back(QStringLiteral("Um"), 1.0);
    v.colonne.emplace_back(QStringLiteral("TipoRiga"), QStringLiteral("N"));
    v.colonne.emplace_back(QStringLiteral("AliquotaIva"), p.aliquota);
    v.colonne.emplace_back(QStringLiteral("Iva_Id"), p.ivaId);
    v.colonne.emplace_back(QStringLiteral("ValoreUnitario"), p.valore);
    v.colonne.emplace_back(QStringLiteral("TotaleImponibile"), CalcolaImponibileRiga(0, p.sconto, 0, 0, 0, p.valore, 1));
    v.colonne.emplace_back(QLatin1String(k.colonnaTotale), p.totale);
    return v;
}

int CompilaRigaDocumento(int articoloId, int clienteId, bv::Dataset& riga, const TipoDocumento& tipo)
{
    bv::Connection& c = riga.connection();
    const ValoriRigaArticolo v = ValoriRigaDocumento(c, articoloId, clienteId, tipo);

    if (riga.state() == bv::Dataset::State::Browse) riga.edit();
    for (const auto& [colonna, valore] : v.colonne) riga.fieldByName(colonna).setValue(valore);

    {
        bv::Connection::Transaction tx(c);
        if (v.articoloTrovato) AggiornaGiacenzaArticolo(c, articoloId, tipo.righe.versoGiacenza, QStringLiteral("N"), 1);
        riga.post();
        tx.commit();
    }

    // Re-read so the row stands where the query's order puts it; the re-read stays on it by key.
    riga.requery();
    if (riga.recNo() > 0) riga.edit();
    return 0;
}
