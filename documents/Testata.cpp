#include "Testata.h"
#include "Numerazione.h"

#include "core/Options.h"
#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

QVariantMap DatiClienteDocumento(bv::Connection& c, int clienteId, bool ritenutaAcconto, bool modalitaAncheZero)
{
    QSqlQuery q(c.db());
    q.prepare(u"select NominativoDocumenti, ID, ScissionePagamenti, Pagamento_ID, PubblicaAmministrazione, Iva,"
              " upper(trim(ifnull(IdPaese, ''))) from Clienti where ID = ?"_s);
    q.addBindValue(clienteId);
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    if (!q.next()) return {};
    QVariantMap d{{u"Cliente"_s, q.value(0)},
                  {u"Cliente_ID"_s, q.value(1)},
                  {u"ScissionePagamenti"_s, q.value(2).toInt() != 0},
                  {u"DatiTrasmissione_FormatoTrasmissione"_s, q.value(4).toInt() != 0 ? u"FPA12"_s : u"FPR12"_s}};
    if (modalitaAncheZero ? !q.value(3).isNull() : q.value(3).toInt() > 0) d.insert(u"ModPagamento_Id"_s, q.value(3).toInt());
    // No customer abroad withholds tax for the Italian State.
    const bool inItalia = q.value(6).toString().isEmpty() || q.value(6).toString() == u"IT"_s;
    if (ritenutaAcconto) d.insert(u"RitAccontoAziende"_s, !q.value(5).toString().isEmpty() && inItalia);
    return d;
}

QVariant DocumentoPrecedenteDataSuccessiva(bv::Connection& c, const TipoDocumento& tipo, int numero, const QDate& data,
                                            const QString& serie)
{
    QString sql = u"select Num, Data from %1 where Data > '2000-01-01 00:00:00' and Carico = ? and Num < ?"
                  " and substr(Data, 1, 4) = ?"_s.arg(QString::fromLatin1(tipo.testata.tabella));
    QVariantList p{tipo.testata.carico, numero, QString::number(data.year()).rightJustified(4, u'0')};
    sql += CondizioneSequenza(c, tipo, serie, p);
    sql += u" order by Num desc limit 1"_s;
    QSqlQuery q(c.db());
    q.prepare(sql);
    for (const QVariant& v : p) q.addBindValue(bv::toDb(v));
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    if (q.next() && bv::parseDbDateTime(q.value(1)).date() > data) return q.value(0);
    return {};
}
