/*
 * Builds the queries behind the four instalment lists and keeps a stored instalment in step with
 * its cash-book entry. The reading half is text only: one table row per list gives caption, side
 * and where clause, and the typed filters become a condition on the columns of the shared select.
 * The writing half, AllineaPagamentoRata, runs after the instalment's row was saved: it rereads
 * the row and settles mark, cash-book entry and remembered bank in one transaction.
 * BancaRataDovuta reads that remembered bank, so it has to be asked before an unpaid instalment is
 * aligned, which clears it.
 */
#include "Scadenziario.h"

#include "core/Options.h"
#include "core/RataPagata.h"
#include "documents/PrimaNota.h"
#include "platform/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// `condizione` begins with a blank because SqlElencoRate glues it straight onto the last join;
// without it the text would fuse with "fattura.ID".
struct Elenco {
    const char* titolo;
    Parte parte;
    const char* condizione;
};

const Elenco& elenco(ElencoRate e)
{
    // Indexed by the enumerator's value, so the rows must stay in the order of ElencoRate:
    // PagamentiClienti is 2 and takes the third row.
    static const Elenco elenchi[] = {
        {"Scadenziario Clienti", Parte::Cliente,
         " where not " BV_RATA_PAGATA " and (FatturaScadenze.Tipo<>'C' and FatturaScadenze.Tipo<>'B')"},
        {"Scadenziario Fornitori", Parte::Fornitore,
         " where not " BV_RATA_PAGATA " and (FatturaScadenze.Tipo='C' or FatturaScadenze.Tipo='B')"},
        {"Pagamenti Clienti", Parte::Cliente,
         " where " BV_RATA_PAGATA " and (FatturaScadenze.Tipo<>'C' and FatturaScadenze.Tipo<>'B')"},
        {"Pagamenti Fornitori", Parte::Fornitore,
         " where " BV_RATA_PAGATA " and (FatturaScadenze.Tipo='C' or FatturaScadenze.Tipo='B')"},
    };
    return elenchi[int(e)];
}

}  // namespace

Parte ParteElenco(ElencoRate e) { return elenco(e).parte; }

QString TitoloElenco(ElencoRate e) { return QString::fromLatin1(elenco(e).titolo); }

// The left joins keep an instalment that lacks a party, mode, bank or document; those columns are
// then null. Kinds N and B change sign, so a stored 100 is listed as -100. Pagato is the computed
// test, not the stored mark. CondizioneRate and the form's grid refer to the aliases by name, so
// renaming one means changing them too.
QString SqlElencoRate(ElencoRate e)
{
    // A credit note's instalment goes the other way: it lowers what the side has to collect or pay.
    return u"SELECT FatturaScadenze.Id, FatturaScadenze.Numero, FatturaScadenze.DataScadenza, FatturaScadenze.Operazione,"
           " FatturaScadenze.DataPagamento, FatturaScadenze.Dettagli, Fornitor.Fornitore,"
           " Clienti.NominativoDocumenti as Cliente, ModPagamento.Descrizione AS ModalitaPagamento, FatturaScadenze.Tipo,"
           " case when FatturaScadenze.Tipo in ('N', 'B') then -FatturaScadenze.Importo else FatturaScadenze.Importo end"
           " AS Importo, FatturaScadenze.Note, " BV_RATA_PAGATA " AS Pagato, Bank.Iban, fattura.Data AS DataFattura,"
           " fattura.Num AS NumeroFattura, fattura.SerieFatturazione"
           " FROM ((((FatturaScadenze LEFT JOIN Fornitor ON FatturaScadenze.Fornitore_id = Fornitor.Id)"
           " LEFT JOIN Clienti ON FatturaScadenze.Cliente_id = Clienti.Id)"
           " LEFT JOIN ModPagamento ON FatturaScadenze.ModPagamento_Id = ModPagamento.id)"
           " LEFT JOIN Bank ON FatturaScadenze.Banca_ID = Bank.Id)"
           " LEFT JOIN fattura ON FatturaScadenze.Fattura_ID = fattura.ID"_s +
           QString::fromLatin1(elenco(e).condizione) + u" order by FatturaScadenze.DataScadenza,FatturaScadenze.Numero"_s;
}

CondizioneFiltro CondizioneRate(const FiltroRate& f)
{
    using T = CampoFiltro::Tipo;
    // The names are result columns of SqlElencoRate, not table columns: "Cliente" is the alias of
    // Clienti.NominativoDocumenti.
    return CondizioneCampi({{T::DallaData, "DataScadenza", f.daScadenza},
                            {T::AllaData, "DataScadenza", f.aScadenza},
                            {T::Testo, "Cliente", f.cliente},
                            {T::Testo, "Fornitore", f.fornitore},
                            {T::Testo, "ModalitaPagamento", f.pagamento},
                            {T::Testo, "Dettagli", f.dettagli},
                            {T::Testo, "Iban", f.iban},
                            {T::Numero, "NumeroFattura", f.numero},
                            {T::Testo, "SerieFatturazione", f.serie}});
}

bool RataScaduta(const QVariant& dataScadenza, bool pagato, const QDate& oggi)
{
    if (pagato) return false;
    // The time of day is dropped, so whole days are compared; a missing or unreadable due date is
    // not valid and never counts as overdue.
    const QDate d = bv::parseDbDateTime(dataScadenza).date();
    return d.isValid() && d < oggi;
}

Parte ParteDiTipo(const QString& tipo)
{
    return tipo == u"F"_s || tipo == u"N"_s ? Parte::Cliente : Parte::Fornitore;
}

void AllineaPagamentoRata(bv::Connection& c, qint64 rataId, const QSqlRecord& prima)
{
    bv::Connection::Transaction tx(c);
    // A missing bank is read as 0, the same number a null Banca_ID in `prima` converts to, so null
    // and 0 do not pass for a change of bank.
    const QSqlRecord rata = c.firstRow(u"select Pagato, DataPagamento, ifnull(Banca_ID, 0) from FatturaScadenze where Id = ?"_s,
                                       {rataId});
    // Another workstation rebuilt the schedule: a save that wrote no column of the instalment
    // (paid today already) finds it gone only here, and must not be told it was stored.
    if (rata.isEmpty()) throw bv::DbError(u"La rata non esiste più: un'altra postazione l'ha modificata o eliminata."_s);
    const QVariant pagamento = rata.value(1);
    const bool primaNota = opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c);
    if (RataPagata(rata.value(0), pagamento)) {
        // A payment date alone is enough to count as paid, so a row with Pagato 0 and a date gets
        // its mark here.
        c.exec(u"update FatturaScadenze set Pagato = 1 where Id = ?"_s, {rataId});
        // Marked paid without a date (as older archives hold it): its entry stays as it is, having
        // no date to be moved to.
        const bool bancaCambiata =
            !prima.isEmpty() && prima.value(u"Banca_ID"_s).toLongLong() != rata.value(2).toLongLong();
        // With bank 3 before the save and 5 after it the entry follows the instalment; with 3 and
        // 3, or an empty `prima`, it keeps its own bank.
        if (primaNota && !pagamento.isNull())
            RegistraPagamentoPrimaNota(c, rataId, bancaCambiata ? BancaPagamento::DellaRata : BancaPagamento::DellaVoce);
        // Paid by this save: a bank of its own, apart from its document's, is kept for when it is owed again.
        if (!prima.isEmpty() && !RataPagata(prima.value(u"Pagato"_s), prima.value(u"DataPagamento"_s))) {
            const qint64 propria = prima.value(u"Banca_ID"_s).toLongLong();
            const qint64 documento =
                c.scalar(u"select Banca_ID from fattura where ID = ?"_s, {prima.value(u"Fattura_ID"_s)}).toLongLong();
            // Written only on the step from unpaid to paid. With document bank 4, an earlier bank
            // 7 is kept as 7, while 4 or none stores null; saving an instalment that was already
            // paid leaves the column alone.
            c.exec(u"update FatturaScadenze set BancaPropria = ? where Id = ?"_s,
                   {propria > 0 && propria != documento ? QVariant(propria) : QVariant(), rataId});
        }
    } else {
        // An entry made while the option was on stays once it is off; only the link goes.
        c.exec(u"update FatturaScadenze set Pagato = 0, DataPagamento = null, Finanzia_id = null, BancaPropria = null"
               " where Id = ?"_s,
               {rataId});
        if (primaNota) EliminaPagamentoPrimaNota(c, rataId);
    }
    tx.commit();
}

QVariant BancaRataDovuta(bv::Connection& c, qint64 rataId)
{
    // BancaPropria 7 wins over document bank 4; null or 0 falls back to 4. The left join still
    // finds an instalment without a document.
    const QVariant banca = c.scalar(u"select iif(ifnull(s.BancaPropria, 0) > 0, s.BancaPropria, f.Banca_ID)"
                                    " from FatturaScadenze s left join fattura f on f.ID = s.Fattura_ID where s.Id = ?"_s,
                                    {rataId});
    return banca.toLongLong() > 0 ? banca : QVariant();
}
