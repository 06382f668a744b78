/*
 * Keeps a list of instalments per computer and pays the whole list at once.
 * PreparaPagamentoCumulativo starts with an empty list, AggiungiInPagamento and the two removal
 * functions change it, and RegistraPagamentoCumulativo settles it. The list table and the
 * TemporaneaSelezionata mark on the instalments are shared state, so each function that changes
 * one updates the other in the same transaction. The amount copied into the list at selection is
 * what the final step compares with the stored instalment before it pays.
 */
#include "PagamentoCumulativo.h"

#include "FileEsportato.h"
#include "PrimaNota.h"

#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/RataPagata.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/GuastoArchivio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
// A null, a zero and a text that is not a number all mean that no choice was made.
bool scelto(const QVariant& v) { return v.isValid() && !v.isNull() && v.toInt() != 0; }
}  // namespace

// The party decides both the key column and the Carico value, so a customer's query sees sales
// invoices and a supplier's sees purchase ones. Both return the same columns and take one value,
// which lets PreparaPagamentoCumulativo wrap either in a subquery.
QString SqlScadenzeDaPagare(Parte parte)
{
    return parte == Parte::Cliente
               ? u"select FatturaScadenze.*, fattura.Data as DataFattura, fattura.Num as NumeroFattura,"
                 " fattura.DataRegistrazione as FatturaDataRegistrazione, fattura.ProgressivoCarico as FatturaProgressivoCarico"
                 " from FatturaScadenze inner join fattura on FatturaScadenze.Fattura_ID = fattura.ID"
                 " where FatturaScadenze.Cliente_id = ? and not " BV_RATA_PAGATA " and fattura.FattNota = 0"
                 " and fattura.Carico = 0 order by FatturaScadenze.DataScadenza"_s
               : u"select FatturaScadenze.*, fattura.Data as DataFattura, fattura.Num as NumeroFattura,"
                 " fattura.DataRegistrazione as FatturaDataRegistrazione, fattura.ProgressivoCarico as FatturaProgressivoCarico"
                 " from FatturaScadenze inner join fattura on FatturaScadenze.Fattura_ID = fattura.ID"
                 " where FatturaScadenze.Fornitore_id = ? and not " BV_RATA_PAGATA " and fattura.FattNota = 0"
                 " and fattura.Carico = 1 order by FatturaScadenze.DataScadenza"_s;
}

QString SqlScadenzeInPagamento()
{
    // The amount comes from the list row, not from the instalment. Rows whose instalment is gone
    // have a null due date, which SQLite sorts first.
    return u"select TempFatturaScadenzeCumulativo.id, TempFatturaScadenzeCumulativo.NomeComputer,"
           " TempFatturaScadenzeCumulativo.Scadenza_Id, FatturaScadenze.DataScadenza, FatturaScadenze.Operazione,"
           " TempFatturaScadenzeCumulativo.Importo from TempFatturaScadenzeCumulativo left join FatturaScadenze"
           " on TempFatturaScadenzeCumulativo.Scadenza_Id = FatturaScadenze.Id"
           " where TempFatturaScadenzeCumulativo.NomeComputer = ? order by FatturaScadenze.DataScadenza"_s;
}

QVariant PreparaPagamentoCumulativo(bv::Connection& c, const QString& computer, Parte parte, int parteId)
{
    bv::Connection::Transaction tx(c);
    // This must come before the update: once this computer's rows are gone, their instalments no
    // longer fall under the "not in" exception and can lose their mark.
    c.exec(u"delete from TempFatturaScadenzeCumulativo where NomeComputer = ?"_s, {computer});
    // Instalments another computer is paying keep their mark.
    c.exec(parte == Parte::Cliente
               ? u"update FatturaScadenze set TemporaneaSelezionata = 0 where Cliente_id = ?"
                 " and Id not in (select Scadenza_Id from TempFatturaScadenzeCumulativo)"_s
               : u"update FatturaScadenze set TemporaneaSelezionata = 0 where Fornitore_id = ?"
                 " and Id not in (select Scadenza_Id from TempFatturaScadenzeCumulativo)"_s,
           {parteId});
    const QVariant n = c.scalar(u"select count(*) from ("_s + SqlScadenzeDaPagare(parte) + u")"_s, {parteId});
    const QVariant somma = c.scalar(u"select total(Importo) from ("_s + SqlScadenzeDaPagare(parte) + u")"_s, {parteId});
    tx.commit();
    // total() gives 0 both for no rows and for amounts that add up to 0, so the count decides.
    // Instalments of 100 and 50 return 150; no instalment returns a null value.
    return n.toInt() > 0 ? somma : QVariant();
}

double AggiungiInPagamento(bv::Connection& c, const QString& computer, qint64 scadenzaId)
{
    bv::Connection::Transaction tx(c);
    // Read inside the transaction, so the amount listed is the one stored when the mark is set. An
    // instalment that does not exist would give 0.
    const double importo = c.scalar(u"select Importo from FatturaScadenze where Id = ?"_s, {scadenzaId}).toDouble();
    c.exec(u"insert into TempFatturaScadenzeCumulativo (NomeComputer, Scadenza_Id, Importo) values (?, ?, ?)"_s,
           {computer, scadenzaId, importo});
    c.exec(u"update FatturaScadenze set TemporaneaSelezionata = 1 where Id = ?"_s, {scadenzaId});
    tx.commit();
    return importo;
}

double TogliDaPagamento(bv::Connection& c, qint64 rigaId)
{
    bv::Connection::Transaction tx(c);
    // The row is read before it is deleted, because it alone tells which instalment to unmark and
    // what amount to return. A row without an amount returns 0.
    const QSqlRecord riga = c.firstRow(u"select Scadenza_Id, ifnull(Importo, 0) from TempFatturaScadenzeCumulativo where id = ?"_s,
                                       {rigaId});
    const QVariant scadenza = riga.value(0);
    const double importo = riga.value(1).toDouble();
    c.exec(u"update FatturaScadenze set TemporaneaSelezionata = 0 where Id = ?"_s, {scadenza});
    c.exec(u"delete from TempFatturaScadenzeCumulativo where id = ?"_s, {rigaId});
    tx.commit();
    return importo;
}

double TogliTuttiDaPagamento(bv::Connection& c, const QString& computer)
{
    bv::Connection::Transaction tx(c);
    // The sum and the unmarking both read the list, so they come before the delete. Rows whose
    // instalment was deleted still count in the sum, and an empty list gives 0.
    const double somma = c.scalar(u"select total(Importo) from ("_s + SqlScadenzeInPagamento() + u")"_s, {computer}).toDouble();
    c.exec(u"update FatturaScadenze set TemporaneaSelezionata = 0 where Id in"
           " (select Scadenza_Id from TempFatturaScadenzeCumulativo where NomeComputer = ?)"_s,
           {computer});
    c.exec(u"delete from TempFatturaScadenzeCumulativo where NomeComputer = ?"_s, {computer});
    tx.commit();
    return somma;
}

QList<qint64> DocumentiCambiatiDalPagamento(bv::Connection& c, const QString& computer, const Pagamento& p)
{
    QVariantMap valori;
    if (scelto(p.modPagamento)) valori.insert(u"ModPagamento_Id"_s, p.modPagamento);
    if (scelto(p.banca)) valori.insert(u"Banca_ID"_s, p.banca);
    // With neither a mode nor a bank chosen, the payment leaves both columns as they are, so there
    // is nothing to compare with the exported files.
    if (valori.isEmpty()) return {};
    // The condition calls the instalments table s, so it works only inside a query that uses that
    // alias.
    return RateCambianoFileEsportato(c, u"s.Id in (select Scadenza_Id from TempFatturaScadenzeCumulativo where NomeComputer = ?)"_s,
                                     {computer}, valori);
}

EsitoPagamentoCumulativo RegistraPagamentoCumulativo(bv::Connection& c, const QString& computer, const Pagamento& p)
{
    bv::Connection::Transaction tx(c);
    const bool primaNota = opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c);
    const QString data = bv::dateText(p.data);
    // Each listed instalment as it stands now beside what was listed: the list was read on this
    // workstation, the schedule may have been rebuilt or paid on another since.
    struct Elencata {
        // Amounts are held as whole hundredths, 12.34 as 1234, so that they compare exactly; -1 in
        // elencati stands for a row listed without an amount.
        qint64 riga, id;
        bool esiste, pagata;
        qint64 elencati, ora;
        QString testo;
    };
    QList<Elencata> elenco;
    {
        // The inner block ends the query before the writes below begin. The left join keeps rows
        // whose instalment was deleted, which then show esiste as false.
        QSqlQuery q(c.db());
        q.prepare(u"select TempFatturaScadenzeCumulativo.id, TempFatturaScadenzeCumulativo.Scadenza_Id,"
                  " FatturaScadenze.Id is not null, ifnull(" BV_RATA_PAGATA ", 0), TempFatturaScadenzeCumulativo.Importo,"
                  " FatturaScadenze.Importo, FatturaScadenze.Operazione from TempFatturaScadenzeCumulativo"
                  " left join FatturaScadenze on FatturaScadenze.Id = TempFatturaScadenzeCumulativo.Scadenza_Id"
                  " where TempFatturaScadenzeCumulativo.NomeComputer = ? order by TempFatturaScadenzeCumulativo.id"_s);
        q.addBindValue(computer);
        if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
        while (q.next())
            elenco << Elencata{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt() != 0,
                               q.value(3).toInt() != 0,
                               // A row listed by an older build holds no amount: it matches none.
                               q.value(4).isNull() ? -1 : UnitaDecimali(q.value(4).toDouble(), 2),
                               UnitaDecimali(q.value(5).toDouble(), 2), q.value(6).toString().trimmed()};
    }
    EsitoPagamentoCumulativo esito;
    // These pointers refer to elements of elenco, so that list must not be changed while they are
    // in use.
    QList<const Elencata*> cambiate;
    for (const Elencata& e : elenco) {
        const QString rata = e.testo.isEmpty() ? u"la rata"_s : u"la rata \"%1\""_s.arg(e.testo);
        const QString elencata = e.elencati < 0 ? QString() : bv::formatMoney(double(e.elencati) / 100);
        // The order of the tests matters: a deleted instalment reads as unpaid with amount 0, so
        // it has to be caught before the amounts are compared. One listed at 100 and now stored at
        // 80 compares 10000 with 8000 and is reported with both amounts. An unchanged one skips
        // the append at the end of the loop.
        if (!e.esiste)
            esito.cambiate << u"la rata di %1 non esiste più"_s.arg(elencata);
        else if (e.pagata)
            esito.cambiate << rata + u" è già stata pagata"_s;
        else if (e.ora != e.elencati)
            esito.cambiate << (elencata.isEmpty() ? rata + u" ora è di %1"_s.arg(bv::formatMoney(double(e.ora) / 100))
                                                  : rata + u" ora è di %1, non di %2 come elencata"_s.arg(
                                                               bv::formatMoney(double(e.ora) / 100), elencata));
        else
            continue;
        cambiate << &e;
    }
    if (!cambiate.isEmpty()) {
        // Nothing is paid; what changed leaves the list, to be listed again as it now is.
        for (const Elencata* e : cambiate) {
            c.exec(u"update FatturaScadenze set TemporaneaSelezionata = 0 where Id = ?"_s, {e->id});
            c.exec(u"delete from TempFatturaScadenzeCumulativo where id = ?"_s, {e->riga});
        }
        // The commit keeps the removals although nothing was paid. Unchanged instalments stay
        // listed and marked, ready for another attempt, and pagate stays 0.
        tx.commit();
        return esito;
    }
    for (const Elencata& e : elenco) {
        // A bank of its own, apart from its document's, is kept for when the payment is taken back.
        c.exec(u"update FatturaScadenze set DataPagamento = ?, Pagato = 1, Dettagli = ?,"
               " ModPagamento_Id = iif(?, ?, ModPagamento_Id), Banca_ID = iif(?, ?, Banca_ID),"
               " BancaPropria = (select iif(ifnull(FatturaScadenze.Banca_ID, 0) > 0 and"
               " FatturaScadenze.Banca_ID <> ifnull(f.Banca_ID, 0), FatturaScadenze.Banca_ID, null)"
               " from fattura f where f.ID = FatturaScadenze.Fattura_ID),"
               " TemporaneaSelezionata = 0 where Id = ?"_s,
               {data, p.dettagli, scelto(p.modPagamento), p.modPagamento, scelto(p.banca), p.banca, e.id});
        // Called after the update because it receives only the instalment's key, so the payment
        // has to be stored by then.
        if (primaNota) RegistraPagamentoPrimaNota(c, e.id);
    }
    c.exec(u"delete from TempFatturaScadenzeCumulativo where NomeComputer = ?"_s, {computer});
    tx.commit();
    // An empty list also arrives here, giving 0 paid and no changes reported.
    esito.pagate = int(elenco.size());
    return esito;
}
