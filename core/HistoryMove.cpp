// Work-row clean-up, the history move and the reminders check of the first activation.
#include "Startup.h"

#include "Options.h"
#include "RataPagata.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/DbError.h"
#include "platform/GuastoArchivio.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <iterator>

namespace {

// Every per-computer work table carries NomeComputer, so one workstation's start never wipes
// the rows another is working on.
const char* const kTabelleLavoro[] = {
    "TempoEtichette", "tempStoriaArticoli", "tempProfitti", "TempStampa", "TempoEtichetteStatiche", "TempAvvisi",
    "TempAvvisiClienti", "tempStoriaContabilitaTestata", "tempStoriaContabilitaRighe", "TempBilancio",
    "TempContabilitaRegistroVenditeTrimestre", "TempContabilitaRegistroVendite",
    "TempContabilitaRegistroAcquistiTrimestre", "TempContabilitaRegistroAcquisti", "TempoLifo",
};

// Which bound values a statement takes.
enum class Limiti {
    // For a statement without placeholders; valori then gives an empty list.
    Nessuno,
    InizioAnno,           // J
    // Used for the two order tables, OrdiniTestata and OrdiniClientiTestata, which stay current
    // longer than the documents bound to InizioAnno.
    InizioMeseAnnoPrima,  // M
    Oggi,                 // T
    // Statements with this limit take two values and refer to them by number: ?1 is the day
    // itself, ?2 its last second. The numbers matter where the text names ?2 first, as the
    // promotion statements do.
    GiornoDiOggi,         // T and the end of T
};

// One step of the history move: its text, the limit that fills its placeholders, and whether it
// depends on the promotions option. Where a pair uses < and >= on the same bound, no date
// satisfies both, so a document whose date is corrected can return from history at the next move.
// A row with a null date matches neither comparison and keeps its flag; an Assistenza row without
// DataConsegnaCliente is an example.
struct Istruzione {
    const char* sql;
    // Must agree with the placeholders in sql, since the compiler cannot check one against the
    // other.
    Limiti limiti;
    // False by default, so only the two Promozioni statements have to name it.
    bool soloConPromozioni = false;
};

// The order is the one the documents have always been moved in. Each statement touches only the
// rows whose flag changes, so a start on an archive already in order writes nothing.
const Istruzione kStorico[] = {
    {"UPDATE ContrattiTestata SET Storico = 1 WHERE Chiuso = 1 AND Storico = 0 AND Data < ?", Limiti::InizioAnno},
    {"UPDATE ContrattiTestata SET Storico = 0 WHERE Chiuso = 0 AND Storico = 1 AND Data >= ?", Limiti::InizioAnno},
    // A promotion is active on the days from DataInizio to DataFine, both included; one without
    // both dates keeps its flag.
    {"UPDATE Promozioni SET Attivo = 0 WHERE Attivo = 1 AND DataInizio IS NOT NULL AND DataFine IS NOT NULL"
     " AND (DataInizio > ?2 OR DataFine < ?1)",
     Limiti::GiornoDiOggi, true},
    {"UPDATE Promozioni SET Attivo = 1 WHERE Attivo = 0 AND DataInizio <= ?2 AND DataFine >= ?1",
     Limiti::GiornoDiOggi, true},
    {"UPDATE Ddt SET Storico = 1 WHERE Storico = 0 AND Data < ?", Limiti::InizioAnno},
    {"UPDATE Ddt SET Storico = 0 WHERE Storico = 1 AND Data >= ?", Limiti::InizioAnno},
    {"UPDATE DdtFornitori SET Storico = 1 WHERE Storico = 0 AND DataRegistrazione < ?", Limiti::InizioAnno},
    {"UPDATE DdtFornitori SET Storico = 0 WHERE Storico = 1 AND DataRegistrazione >= ?", Limiti::InizioAnno},
    {"UPDATE OrdiniTestata SET Storico = 1 WHERE Storico = 0 AND Data < ?", Limiti::InizioMeseAnnoPrima},
    {"UPDATE OrdiniTestata SET Storico = 0 WHERE Storico = 1 AND Data >= ?", Limiti::InizioMeseAnnoPrima},
    {"UPDATE ResiTestata SET Storico = 1 WHERE Storico = 0 AND Data < ?", Limiti::InizioAnno},
    {"UPDATE ResiTestata SET Storico = 0 WHERE Storico = 1 AND Data >= ?", Limiti::InizioAnno},
    {"UPDATE OrdiniClientiTestata SET Storico = 1 WHERE Storico = 0 AND Data < ?", Limiti::InizioMeseAnnoPrima},
    {"UPDATE OrdiniClientiTestata SET Storico = 0 WHERE Storico = 1 AND Data >= ?", Limiti::InizioMeseAnnoPrima},
    {"UPDATE finanzia SET Storico = 1 WHERE Storico = 0 AND Data < ?", Limiti::InizioAnno},
    {"UPDATE finanzia SET Storico = 0 WHERE Storico = 1 AND Data >= ?", Limiti::InizioAnno},
    {"UPDATE Assistenza SET Storico = 1 WHERE Storico = 0 AND DataConsegnaCliente < ?", Limiti::InizioAnno},
    {"UPDATE Assistenza SET Storico = 0 WHERE Storico = 1 AND DataConsegnaCliente >= ?", Limiti::InizioAnno},
    {"UPDATE fattura SET Storico = 1 WHERE Storico = 0 AND Carico = 0 AND Data < ?", Limiti::InizioAnno},
    {"UPDATE fattura SET Storico = 0 WHERE Storico = 1 AND Carico = 0 AND Data >= ?", Limiti::InizioAnno},
    {"UPDATE fattura SET Storico = 1 WHERE Storico = 0 AND Carico = 1 AND DataRegistrazione < ?", Limiti::InizioAnno},
    {"UPDATE fattura SET Storico = 0 WHERE Storico = 1 AND Carico = 1 AND DataRegistrazione >= ?", Limiti::InizioAnno},
    {"UPDATE TotaliCo SET Storico = 1 WHERE Storico = 0 AND Data < ?", Limiti::InizioAnno},
    {"UPDATE TotaliCo SET Storico = 0 WHERE Storico = 1 AND Data >= ?", Limiti::InizioAnno},
    {"UPDATE PreventiTestata SET Storico = 1 WHERE Storico = 0 AND Data < ?", Limiti::InizioAnno},
    {"UPDATE PreventiTestata SET Storico = 0 WHERE Storico = 1 AND Data >= ?", Limiti::InizioAnno},
    // Counter unloadings and receipts stay current only on their own day.
    {"UPDATE Movimenti SET Storico = 1 WHERE Scarico = 1 AND Storico = 0 AND Data < ?", Limiti::Oggi},
    {"UPDATE Movimenti SET Storico = 0 WHERE Scarico = 1 AND Storico = 1 AND Data >= ?1 AND Data <= ?2",
     Limiti::GiornoDiOggi},
    {"UPDATE RegCassaTestata SET Storico = 1 WHERE Storico = 0 AND Data < ?", Limiti::Oggi},
    {"UPDATE RegCassaTestata SET Storico = 0 WHERE Storico = 1 AND Data >= ?1 AND Data <= ?2", Limiti::GiornoDiOggi},
    // The mark follows a payment date; a mark without a date is a payment all the same and stays.
    {"UPDATE FatturaScadenze SET Pagato = 1 WHERE Pagato = 0 AND " BV_RATA_PAGATA, Limiti::Nessuno},
    {"UPDATE Calendario SET Storico = 1 WHERE Conclusa = 1 AND Storico = 0 AND Data < ?", Limiti::InizioAnno},
    {"UPDATE Calendario SET Storico = 0 WHERE Conclusa = 0 AND Storico = 1 AND Data >= ?", Limiti::InizioAnno},
};
// Adding or dropping a statement stops the build until this number is changed too, so the list
// cannot shrink or grow unnoticed.
static_assert(std::size(kStorico) == 33);

// The upper bound for columns that may hold a time as well as a date: a row stamped 18:30 today is
// still within the day, which a bare date as the upper bound would not ensure.
QString fineGiorno(const QDate& d)
{
    return bv::dateTimeText(QDateTime(d, QTime(23, 59, 59)));
}

// Turns a limit into the values to bind, in placeholder order. For GiornoDiOggi the start of the
// day must come first, because the statements read it as ?1 and the end as ?2.
QVariantList valori(Limiti l, const LimitiStorico& x)
{
    switch (l) {
    case Limiti::Nessuno: return {};
    case Limiti::InizioAnno: return {bv::dateText(x.inizioAnno)};
    case Limiti::InizioMeseAnnoPrima: return {bv::dateText(x.inizioMeseAnnoPrima)};
    case Limiti::Oggi: return {bv::dateText(x.oggi)};
    case Limiti::GiornoDiOggi: return {bv::dateText(x.oggi), fineGiorno(x.oggi)};
    }
    // Reached only by a value outside the enumeration; each named limit returns from the switch.
    return {};
}

}  // namespace

// Builds one DELETE per work table without running anything, so the commands can be run alone or
// joined to the history move. A table name cannot be a bound value in SQL, so it is put into the
// text from the fixed list above; the computer name is bound.
std::vector<ComandoSql> comandiPulizia(const QString& nomeComputer)
{
    std::vector<ComandoSql> r;
    for (const char* tabella : kTabelleLavoro)
        r.push_back({QStringLiteral("DELETE FROM %1 WHERE NomeComputer = ?").arg(QLatin1String(tabella)), {nomeComputer}});
    return r;
}

// Keeps the order of kStorico and fills in the values for the given limits. With promozioni false
// the two Promozioni statements are left out, which gives 31 commands instead of 33, and the
// Attivo flags stay as they are.
std::vector<ComandoSql> comandiStorico(const LimitiStorico& limiti, bool promozioni)
{
    std::vector<ComandoSql> r;
    for (const Istruzione& i : kStorico)
        if (promozioni || !i.soloConPromozioni) r.push_back({QLatin1String(i.sql), valori(i.limiti, limiti)});
    return r;
}

namespace {

// Runs the whole list in one transaction. The commit comes after the last command, so one that
// throws leaves the function before it and none of the list is committed.
void esegui(bv::Connection& c, const std::vector<ComandoSql>& comandi)
{
    bv::Connection::Transaction tx(c);
    for (const ComandoSql& k : comandi) EseguiComandoSql(k.sql, c, k.parametri);
    tx.commit();
}

}  // namespace

void pulisciTabelleLavoro(bv::Connection& c, const QString& nomeComputer)
{
    esegui(c, comandiPulizia(nomeComputer));
}

// Derives the limits from one day, so that every statement of a move works with the same date even
// if midnight passes meanwhile. For 15 March 2024 they are 15 March 2024, 1 January 2024 and 1
// March 2023: an order of 28 February 2023 goes to history, while one of 1 March 2023 stays
// current.
LimitiStorico LimitiStorico::perGiorno(const QDate& oggi)
{
    // The values follow the member order oggi, inizioAnno, inizioMeseAnnoPrima. Taking day 1 of
    // the month also avoids a date that last year did not have, such as 29 February 2023.
    return {oggi, QDate(oggi.year(), 1, 1), QDate(oggi.year() - 1, oggi.month(), 1)};
}

void spostaStorico(bv::Connection& c, const LimitiStorico& limiti, bool promozioni)
{
    esegui(c, comandiStorico(limiti, promozioni));
}

// Clean-up and move share a single transaction here, unlike calling pulisciTabelleLavoro and
// spostaStorico in turn, which commits twice. If a history statement fails, the clean-up is not
// committed either.
void puliziaEStorico(bv::Connection& c, const QString& nomeComputer, const LimitiStorico& limiti, bool promozioni)
{
    std::vector<ComandoSql> comandi = comandiPulizia(nomeComputer);
    // The loop keeps the returned list alive until it ends, so its commands can be moved out
    // instead of copied.
    for (ComandoSql& k : comandiStorico(limiti, promozioni)) comandi.push_back(std::move(k));
    esegui(c, comandi);
}

// Instalments not yet paid and due up to the given day, that day included. The left joins keep an
// instalment that has no customer, supplier or payment method; the missing names come back null.
// The test for payment is the same BV_RATA_PAGATA text that the history move uses to set Pagato,
// so both agree on what counts as paid.
const char* const kSqlScadenzePassate =
    "SELECT FatturaScadenze.Operazione, FatturaScadenze.Tipo, FatturaScadenze.DataScadenza,"
    " FatturaScadenze.Id AS IdeScadenza, FatturaScadenze.Importo, FatturaScadenze.Note, Fornitor.Fornitore,"
    " ModPagamento.Descrizione AS ModoPagamento, Clienti.NominativoDocumenti AS Cliente"
    " FROM ((FatturaScadenze LEFT JOIN ModPagamento ON FatturaScadenze.ModPagamento_Id = ModPagamento.id)"
    " LEFT JOIN Clienti ON FatturaScadenze.Cliente_id = Clienti.Id)"
    " LEFT JOIN Fornitor ON FatturaScadenze.Fornitore_id = Fornitor.Id"
    " WHERE NOT " BV_RATA_PAGATA " AND DataScadenza <= ?"
    " ORDER BY FatturaScadenze.DataScadenza, FatturaScadenze.Operazione";

// DataAvviso decides, not the date of the appointment: one set for 20 March with a warning date of
// 15 March is listed from the 15th until Conclusa is set. A row without a warning date is not
// selected.
const char* const kSqlAvvisiCalendario =
    "SELECT Calendario.Data, Calendario.Personale, Calendario.Cliente, Calendario.TipologiaCalendario,"
    " Calendario.Note, Calendario.Id FROM Calendario"
    " WHERE Conclusa = 0 AND DataAvviso <= ? ORDER BY Calendario.DataAvviso";

// Tells whether there is anything to remind of, using the same two queries as righePromemoria, so
// that a yes means at least one list has rows as long as the data does not change in between. With
// the option off neither query runs.
bool promemoriaDaMostrare(bv::Connection& c, const QDate& oggi)
{
    // Read through the connection, so this works without the data module's options table.
    if (!opzioneBool(opz::PromemoriaScadenze, c)) return false;
    const QVariantList giorno{bv::dateText(oggi)};
    // Each query is wrapped in exists, which answers 0 or 1 without fetching the rows. The
    // calendar is asked only when no instalment is due.
    return c.scalar(QStringLiteral("select exists(%1)").arg(QLatin1String(kSqlScadenzePassate)), giorno).toBool() ||
           c.scalar(QStringLiteral("select exists(%1)").arg(QLatin1String(kSqlAvvisiCalendario)), giorno).toBool();
}

// Titles go by position: their order must match the column list righePromemoria passes for the
// instalments, not the order of the SELECT.
const QStringList kTitoliScadenzePassate{
    QStringLiteral("Data Scadenza"), QStringLiteral("Operazione"),    QStringLiteral("Cliente"),
    QStringLiteral("Fornitore"),     QStringLiteral("Importo"),       QStringLiteral("Mod.Pagamento"),
    QStringLiteral("Note"),          QStringLiteral("id_scad"),       QStringLiteral("Tipo"),
};
// Matched by position in the same way with the calendar columns of righePromemoria.
const QStringList kTitoliAvvisiCalendario{
    QStringLiteral("Data"), QStringLiteral("Tipologia"), QStringLiteral("Cliente"),
    QStringLiteral("Personale"), QStringLiteral("Note"), QStringLiteral("Id"),
};

namespace {

// How a database value becomes grid text; see the switch in leggiRighe.
enum class Tipo { Testo, Data, Importo, Id };
struct Colonna {
    // The name the query gives the column, alias included: IdeScadenza, not Id.
    const char* campo;
    Tipo tipo;
};

// One row of texts per row of the query, its columns in the grid's order.
QList<QStringList> leggiRighe(bv::Connection& c, const char* sql, const QDate& oggi, std::initializer_list<Colonna> colonne)
{
    QSqlQuery q(c.db());
    // The rows are read once from first to last, so the driver need not keep those already passed.
    // It has to be set before the query is executed.
    q.setForwardOnly(true);
    q.prepare(QLatin1String(sql));
    q.addBindValue(bv::dateText(oggi));
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    QList<QStringList> righe;
    while (q.next()) {
        QStringList riga;
        for (const Colonna& k : colonne) {
            // Looked up by name, so the SELECT may change its order freely, but renaming an alias
            // there means changing the column list too.
            const QVariant v = q.value(QLatin1String(k.campo));
            switch (k.tipo) {
            case Tipo::Testo: riga << (v.isNull() ? QString() : v.toString()); break;
            case Tipo::Data: {
                // A null or unreadable date becomes an empty cell rather than an error.
                const QDateTime d = bv::parseDbDateTime(v);
                riga << (d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
                break;
            }
            // A null amount stays blank, so it can be told from a stored 0, which is formatted as
            // money.
            case Tipo::Importo: riga << (v.isNull() ? QString() : bv::formatMoney(v.toDouble())); break;
            // Null converts to 0, so a missing key and one of 0 or less both give an empty text.
            case Tipo::Id: riga << (v.toLongLong() > 0 ? QString::number(v.toLongLong()) : QString()); break;
            }
        }
        righe << riga;
    }
    return righe;
}

}  // namespace

// Fills both lists for the given day without looking at the reminders option; that test belongs to
// promemoriaDaMostrare. A failing query throws, and then neither list is returned.
RighePromemoria righePromemoria(bv::Connection& c, const QDate& oggi)
{
    RighePromemoria r;
    r.scadenze = leggiRighe(c, kSqlScadenzePassate, oggi,
                            {{"DataScadenza", Tipo::Data}, {"Operazione", Tipo::Testo}, {"Cliente", Tipo::Testo},
                             {"Fornitore", Tipo::Testo}, {"Importo", Tipo::Importo}, {"ModoPagamento", Tipo::Testo},
                             {"Note", Tipo::Testo}, {"IdeScadenza", Tipo::Id}, {"Tipo", Tipo::Testo}});
    r.avvisi = leggiRighe(c, kSqlAvvisiCalendario, oggi,
                          {{"Data", Tipo::Data}, {"TipologiaCalendario", Tipo::Testo}, {"Cliente", Tipo::Testo},
                           {"Personale", Tipo::Testo}, {"Note", Tipo::Testo}, {"Id", Tipo::Id}});
    return r;
}
