/*
 * Mirrors payments of due dates into the finanzia table and derives opening balances from it.
 * Registering a payment reads its FatturaScadenze row, maps it to finanzia columns and passes them
 * to the shared write routine, which updates or inserts; the key that comes back is then stored in
 * the due date. Removing a payment undoes both sides. The balances sum Entrata and Uscita, so they
 * depend on an amount standing in the right column.
 */
#include "PrimaNota.h"

#include "core/Arithmetic.h"
#include "core/Options.h"
#include "platform/Connection.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

bool PagamentoInEntrata(const QString& tipoRata)
{
    // Case is ignored; a type other than these two, an empty one included, counts as money paid
    // out.
    return tipoRata.compare(u"F"_s, Qt::CaseInsensitive) == 0 || tipoRata.compare(u"B"_s, Qt::CaseInsensitive) == 0;
}

qint64 ScriviVocePrimaNota(bv::Connection& c, const QString& dove, const QVariantList& parametri,
                           const QVariantMap& valori)
{
    bv::Connection::Transaction tx(c);
    // If several entries match, the one with the lowest ID is rewritten and the others stay as
    // they are. `dove` and the keys of `valori` become SQL text, so they must be program text;
    // values are bound.
    const QVariant id = c.scalar(u"select ID from finanzia where "_s + dove + u" order by ID limit 1"_s, parametri);
    const QStringList colonne = valori.keys();
    QVariantList v;
    // Values follow the order of the keys, so each "?" meets its own column; the update appends
    // the ID last, for its where clause.
    for (const QString& k : colonne) v << valori.value(k);
    qint64 voce = 0;
    if (id.isValid() && !id.isNull()) {
        QStringList set;
        for (const QString& k : colonne) set << k + u" = ?"_s;
        c.exec(u"update finanzia set "_s + set.join(u", "_s) + u" where ID = ?"_s, v << id);
        voce = id.toLongLong();
    } else {
        c.exec(u"insert into finanzia ("_s + colonne.join(u", "_s) + u") values ("_s +
                   QStringList(colonne.size(), u"?"_s).join(u", "_s) + u")"_s,
               v);
        voce = c.lastInsertId();
    }
    tx.commit();
    return voce;
}

qint64 RegistraPagamentoPrimaNota(bv::Connection& c, qint64 rataId, BancaPagamento banca)
{
    bv::Connection::Transaction tx(c);
    const QSqlRecord r = c.firstRow(u"select Operazione, Importo, Tipo, ifnull(Cliente_id, 0), ifnull(Fornitore_id, 0),"
                                    " ifnull(ModPagamento_Id, 0), ifnull(Banca_ID, 0), ifnull(Fattura_ID, 0), DataPagamento"
                                    " from FatturaScadenze where Id = ?"_s,
                                    {rataId});
    if (r.isEmpty()) return 0;
    const QString tipo = r.value(2).toString();
    const QVariant importo = r.value(1).isNull() ? QVariant(0.0) : r.value(1);
    const bool entrata = PagamentoInEntrata(tipo);
    // Both amount columns are written, so a changed Tipo also clears the old side: 120 with "F"
    // gives Entrata 120 and Uscita 0, with "N" the reverse.
    QVariantMap valori{{u"Storico"_s, 0},
                       {u"Data"_s, r.value(8)},
                       {u"Operazione"_s, r.value(0)},
                       {u"Entrata"_s, entrata ? importo : QVariant(0.0)},
                       {u"Uscita"_s, entrata ? QVariant(0.0) : importo},
                       {u"Tipo"_s, tipo},
                       {u"Cliente_id"_s, r.value(3)},
                       {u"Fornitore_id"_s, r.value(4)},
                       {u"ModPagamento_Id"_s, r.value(5)},
                       {u"Banca_ID"_s, r.value(6)},
                       {u"Corrispettivi"_s, 0},
                       {u"FatturaScadenze_Id"_s, rataId},
                       {u"Fattura_ID"_s, r.value(7)}};
    // A column missing from the map is left untouched by the update. A first entry has no bank to
    // keep, so it still takes the due date's.
    if (banca == BancaPagamento::DellaVoce &&
        c.scalar(u"select 1 from finanzia where FatturaScadenze_Id = ? limit 1"_s, {rataId}).isValid())
        valori.remove(u"Banca_ID"_s);
    const qint64 voce = ScriviVocePrimaNota(c, u"FatturaScadenze_Id = ?"_s, {rataId}, valori);
    c.exec(u"update FatturaScadenze set Finanzia_id = ? where Id = ?"_s, {voce, rataId});
    tx.commit();
    return voce;
}

void EliminaPagamentoPrimaNota(bv::Connection& c, qint64 rataId)
{
    if (rataId <= 0) return;  // a manual entry's FatturaScadenze_Id is 0: never a due date's
    bv::Connection::Transaction tx(c);
    // Deletes by due date rather than by Finanzia_id, so duplicate mirrors go too.
    c.exec(u"delete from finanzia where FatturaScadenze_Id = ?"_s, {rataId});
    c.exec(u"update FatturaScadenze set Finanzia_id = 0 where Id = ?"_s, {rataId});
    tx.commit();
}

qint64 NuovaVoceManuale(bv::Connection& c, const QDate& data)
{
    c.exec(u"insert into finanzia (Tipo, Data, Storico) values (?, ?, 0)"_s,
           {QString::fromLatin1(tipoVoce::Manuale), bv::dateText(data)});
    return c.lastInsertId();
}

bool VoceDiDocumentoProtetta(bv::Connection& c, qint64 voceId)
{
    if (!opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c)) return false;
    // A key that finds no entry reads as 0, hence not protected.
    return c.scalar(u"select ifnull(Fattura_ID, 0) from finanzia where ID = ?"_s, {voceId}).toLongLong() > 0;
}

double SaldoInizialeMese(bv::Connection& c, const QDate& inizio, qint64 bancaId)
{
    const QString giorno = bv::dateText(inizio);
    if (bancaId > 0) {
        // An aggregate gives one row even with no entries, so the opening figure survives: 1000
        // plus 250 in, less 100 out, is 1150. Entries dated on `inizio` itself, or without a date,
        // stay out.
        const QSqlRecord r = c.firstRow(
            u"select ifnull((select SaldoInizioAnno from Bank where Id = ?), 0),"
            " ifnull(sum(Entrata), 0), ifnull(sum(Uscita), 0) from finanzia where Data < ? and Banca_ID = ?"_s,
            {bancaId, giorno, bancaId});
        return r.value(0).toDouble() + r.value(1).toDouble() - r.value(2).toDouble();
    }
    const QSqlRecord r =
        c.firstRow(u"select ifnull(sum(Entrata), 0), ifnull(sum(Uscita), 0) from finanzia where Data < ?"_s, {giorno});
    return valoreOpzione(Opzione::SaldoInizialePrimaNota, c).toDouble() + r.value(0).toDouble() - r.value(1).toDouble();
}
