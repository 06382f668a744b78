/*
 * Builds the SQL that selects the customers for a notice, and stores the customers finally chosen
 * in a work table keyed by computer name. The query grows condition by condition, and each
 * placeholder must be added in the same order as its value, since the parameters are positional.
 */
#include "AvvisiRoutines.h"

#include "core/RataPagata.h"
#include "core/TextHelpers.h"
#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QSqlError>
#include <QSqlQuery>

QueryAvvisi QueryClientiAvvisi(const FiltriAvvisi& f)
{
    QueryAvvisi q;
    // The join gives one row per instalment, so without "distinct" a customer with three matching
    // instalments would be listed three times.
    q.sql = QStringLiteral("SELECT distinct Clienti.NominativoVisualizzato, Clienti.CodFiscale, Clienti.Iva, Clienti.Id "
                           "FROM Clienti");
    // This flag governs both the join and the instalment conditions. With only daScadenza set, the
    // query joins, asks for unpaid instalments and then for due dates from that day on.
    const bool scadenze = f.pagamentoEffettuato || f.daScadenza.isValid() || f.aScadenza.isValid();
    if (scadenze) q.sql += QStringLiteral(" INNER JOIN FatturaScadenze ON FatturaScadenze.Cliente_id = Clienti.Id");
    q.sql += QStringLiteral(" WHERE Clienti.Annullato = false");
    // A column name can't be bound, so it is put into the text; the callers below pass literals
    // only.
    const auto chiave = [&](qint64 valore, const char* colonna) {
        if (valore <= 0) return;
        q.sql += QStringLiteral(" and Clienti.%1 = ?").arg(QLatin1String(colonna));
        q.params << valore;
    };
    chiave(f.pagamento, "Pagamento_ID");
    chiave(f.categoria, "Categoria_ID");
    chiave(f.comune, "Comune_id");
    if (!f.provincia.isEmpty()) {
        q.sql += QStringLiteral(" and Clienti.Provincia = ?");
        q.params << f.provincia;
    }
    if (f.pubblicaAmministrazione) q.sql += QStringLiteral(" and Clienti.PubblicaAmministrazione = true");
    if (!f.note.isEmpty()) {
        q.sql += QStringLiteral(" and Clienti.Note like ? escape '\\'");
        // The closing percent sign makes this a match from the start of the note.
        q.params << ModelloLike(f.note) + QLatin1Char('%');
    }
    if (scadenze) {
        q.sql += f.pagamentoEffettuato ? QStringLiteral(" and " BV_RATA_PAGATA) : QStringLiteral(" and not " BV_RATA_PAGATA);
        if (f.daScadenza.isValid()) {
            q.sql += QStringLiteral(" and FatturaScadenze.DataScadenza >= ?");
            q.params << bv::dateText(f.daScadenza);
        }
        if (f.aScadenza.isValid()) {
            q.sql += QStringLiteral(" and FatturaScadenze.DataScadenza <= ?");
            // The bound reaches the last second of the day, so a due date stored with a time still
            // falls inside.
            q.params << bv::dateTimeText(QDateTime(f.aScadenza, QTime(23, 59, 59)));
        }
    }
    return q;
}

void ScriviClientiAvviso(bv::Connection& c, const QString& nomeComputer, const QList<qint64>& clienti)
{
    bv::Connection::Transaction t(c);
    c.exec(QStringLiteral("delete from TempAvvisiClienti where NomeComputer = ?"), {nomeComputer});
    QSqlQuery ins(c.db());
    // Prepared once and bound again for each customer. With an empty list only the deletion takes
    // effect.
    if (!ins.prepare(QStringLiteral("insert into TempAvvisiClienti (NomeComputer, Cliente_ID) values (?, ?)")))
        throw bv::DbError(bv::erroreArchivio(ins.lastError()));
    for (qint64 id : clienti) {
        ins.bindValue(0, nomeComputer);
        ins.bindValue(1, id);
        if (!ins.exec()) throw bv::DbError(bv::erroreArchivio(ins.lastError()));
    }
    t.commit();
}
