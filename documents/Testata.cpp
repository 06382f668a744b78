#include "Testata.h"
#include "FileEsportato.h"
#include "Numerazione.h"

#include "core/Options.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/GuastoArchivio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// A column of the header as on screen; null when the query lacks it.
QVariant valore(bv::Dataset& t, const char* colonna)
{
    return t.fieldIndex(L(colonna)) < 0 ? QVariant() : t.fieldByName(L(colonna)).value();
}

// A document of a header table of its own with the number: the same sequence (series), the same
// year, or the same day where the numbers start again daily.
QString numeroProprioGiaUsato(bv::Connection& c, const TipoDocumento& tipo, qint64 id, qint64 numero,
                              const QDate& data, const QString& serie)
{
    const QString tabella = L(tipo.testata.tabella), colData = L(tipo.testata.colonnaData);
    const bool perGiorno = tipo.testata.numeraPerGiorno;
    QString sql = u"select %1 from %2 where %3 = ? and %1 >= ? and %1 < ? and Id <> ?"_s.arg(
        colData, tabella, L(tipo.testata.colonnaNumero));
    const QDate inizio = perGiorno ? data : QDate(data.year(), 1, 1);
    const QDate fine = perGiorno ? data.addDays(1) : inizio.addYears(1);
    QVariantList p{numero, bv::dateText(inizio), bv::dateText(fine), id};
    if (tipo.testata.numeraPerSerie && !serie.isEmpty() &&
        c.scalar(u"select FatturazioneMultipla from ditta order by Id limit 1"_s).toInt() != 0) {
        sql += u" and SerieFatturazione = ?"_s;
        p << serie;
    }
    const QVariant altro = c.scalar(sql + u" order by %1 limit 1"_s.arg(colData), p);
    if (!altro.isValid()) return {};
    const QString documento = *tipo.testata.nomeDocumento ? L(tipo.testata.nomeDocumento) : u"un documento"_s;
    const QString periodo = perGiorno ? data.toString(u"dd/MM/yyyy"_s) : QString::number(data.year());
    return u"Attenzione il numero %1 del %2 è già usato da un altro documento (%3 del %4): indicare un altro numero"_s.arg(
        QString::number(numero), periodo, documento, bv::parseDbDateTime(altro).date().toString(u"dd/MM/yyyy"_s));
}

}  // namespace

QString NumeroTestataGiaUsato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& t)
{
    if (!tipo.testata.tabella || !tipo.testata.colonnaData || tipo.testata.carico || t.isEmpty()) return {};
    const QVariant numero = valore(t, tipo.testata.colonnaNumero);
    const QDate data = bv::parseDbDateTime(bv::toDb(valore(t, tipo.testata.colonnaData))).date();
    if (numero.isNull() || !numero.isValid() || !data.isValid()) return {};
    const qint64 id = valore(t, "Id").toLongLong();  // 0 for a header not yet stored
    const QString serie = valore(t, "SerieFatturazione").toString();
    if (tipo.testata.propria) return numeroProprioGiaUsato(c, tipo, id, numero.toLongLong(), data, serie);
    // The sales sequence: a document marked "Non Numerare" takes no number.
    return NumeroDocumentoGiaUsato(c, tipo, id, numero.toInt(), data, serie, valore(t, "NonNumerare").toBool());
}

QString SalvaTestata(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata, RicostruzioneScadenze* ricostruzione)
{
    if (testata.state() == bv::Dataset::State::Browse || testata.state() == bv::Dataset::State::Inactive) return {};
    // The write lock is taken before the check: another workstation's save of the same number waits
    // until this one is stored, and then finds it taken.
    bv::Connection::Transaction tx(c);
    const QString rifiuto = NumeroTestataGiaUsato(c, tipo, testata);
    if (!rifiuto.isEmpty()) return rifiuto;
    const auto chiave = [&] {
        return *tipo.scadenze.tipo && testata.fieldIndex(u"ID"_s) >= 0 ? testata.fieldByName(u"ID"_s).asLargeInt() : 0;
    };
    const std::optional<qint64> dovuto = DovutoDocumento(c, tipo, chiave());
    // An exported document's header changes what its file states only with the user's word.
    if (chiave() > 0 && TestataCambiaFileEsportato(c, tipo, testata))
        RichiediConsensoFileEsportato(c, tipo, chiave(), {.contenuto = true});
    const bool conBanca = chiave() > 0 && testata.fieldIndex(u"Banca_ID"_s) >= 0;
    const qint64 bancaPrima =
        conBanca ? c.scalar(u"select ifnull(Banca_ID, 0) from %1 where ID = ?"_s.arg(L(tipo.testata.tabella)), {chiave()})
                       .toLongLong()
                 : 0;
    testata.post();
    const qint64 id = chiave();
    // A bank chosen whose instalments could not follow at once (the archive refused the choice)
    // follows it here: the header and its instalments never name different banks.
    const qint64 banca = conBanca ? testata.fieldByName(u"Banca_ID"_s).asLargeInt() : 0;
    if (conBanca && banca != bancaPrima) AggiornaBancaScadenze(c, int(banca), int(id));
    bool scritte = false;
    if (id > 0 && ricostruzione && testata.fieldByName(u"ModPagamento_Id"_s).value() == ricostruzione->termini) {
        ricostruzione->esito = GeneraScadenze(c, tipo, id, ModoScadenze::Ricostruisci);
        ricostruzione->fatta = scritte = true;
    } else if (id > 0) {
        // Whichever save stores the header, it is not left owing its total with no due date.
        scritte = CompletaScadenze(c, tipo, id) != EsitoScadenze::SenzaModalita;
        // Split payment ticked or taken off: what is owed moved, and the instalments follow it, as
        // they follow the rows.
        if (!scritte && dovuto && DovutoDocumento(c, tipo, id) != dovuto &&
            c.scalar(u"select 1 from FatturaScadenze where Fattura_ID = ? limit 1"_s, {id}).isValid())
            scritte = GeneraScadenze(c, tipo, id, ModoScadenze::Aggiorna) == EsitoScadenze::Fatte;
    }
    tx.commit();
    // The schedule may have written the header's cash-book link: the form goes on from the row as stored.
    if (scritte) testata.requery(id);
    return {};
}

void ScriviColonneTestata(bv::Connection& c, const TipoDocumento& tipo, qint64 id, const QVariantMap& valori)
{
    if (id <= 0 || valori.isEmpty()) return;
    RichiediConsensoFileEsportato(c, tipo, id, {.testata = valori});
    QStringList colonne;
    QVariantList p;
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
        colonne << it.key() + u" = ?"_s;
        p << it.value();
    }
    p << id;
    c.exec(u"update %1 set %2 where ID = ?"_s.arg(QString::fromLatin1(tipo.testata.tabella), colonne.join(u", "_s)), p);
}

const TipoDocumento* TipoDocumentoFattura(bv::Connection& c, qint64 id)
{
    const QSqlRecord r = c.firstRow(u"select ifnull(Carico, 0) <> 0, ifnull(FattNota, 0) <> 0 from fattura where ID = ?"_s, {id});
    if (r.isEmpty()) return nullptr;
    const bool carico = r.value(0).toBool(), nota = r.value(1).toBool();
    return carico ? (nota ? &notaCreditoFornitore() : &fatturaAcquisto()) : (nota ? &notaCreditoVendita() : &fatturaVendita());
}
