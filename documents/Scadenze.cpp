#include "Scadenze.h"

#include "PrimaNota.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "platform/Connection.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

int intero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
QString dataBreve(const QDate& d) { return d.toString(u"dd/MM/yyyy"_s); }

struct Testata {
    QVariant num;
    QString serie;
    QDate data;
    QDate registrazione;
    int cliente = 0, modPagamento = 0, banca = 0;
    double base = 0;  // what the instalments and the own entry share
};

}  // namespace

QVector<double> ImportiRate(double totale, int n)
{
    if (n <= 1) return {totale};
    // In whole cents: each instalment the share cut to the cent, and the cents left over one each
    // to the last ones, so none goes below zero however small the total.
    const qint64 centesimi = ArrotondaIntero(totale * 100);
    const qint64 quota = centesimi / n;
    const qint64 resto = centesimi - quota * n;  // the total's sign, fewer than n
    QVector<double> r(n);
    for (int i = 0; i < n; ++i) {
        const qint64 extra = i >= n - qAbs(resto) ? (resto > 0 ? 1 : -1) : 0;
        r[i] = double(quota + extra) / 100;
    }
    return r;
}

QString TagliaTesto(const QString& testo)
{
    return testo.size() > 199 ? testo.left(198) : testo;
}

bool RateDelFile(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!tipo.scadenze.rateDelFile || documentoId <= 0) return false;
    return c.scalar(u"select ImportatoXml <> 0 and exists (select 1 from FatturaScadenze where Fattura_ID = %1.ID)"
                    " from %1 where ID = ?"_s.arg(QString::fromLatin1(tipo.testata.tabella)),
                    {documentoId})
               .toInt() != 0;
}

namespace {
// The header of a document with payment terms that exist and no instalment; `colonne` from it (d)
// and its terms (m).
QString sqlSenzaScadenze(const TipoDocumento& tipo, const QString& colonne)
{
    return u"select %1 from %2 d join ModPagamento m on m.Id = d.ModPagamento_Id where d.ID = ?"
           " and not exists (select 1 from FatturaScadenze s where s.Fattura_ID = d.ID)"_s.arg(
               colonne, QString::fromLatin1(tipo.testata.tabella));
}
}  // namespace

EsitoScadenze CompletaScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!*tipo.scadenze.tipo || documentoId <= 0) return EsitoScadenze::SenzaModalita;
    // The supplier's file alone says how a received invoice is paid.
    const QString sql = sqlSenzaScadenze(tipo, u"1"_s) +
                        (tipo.scadenze.rateDelFile ? u" and ifnull(d.ImportatoXml, 0) = 0"_s : QString());
    if (!c.scalar(sql, {documentoId}).isValid()) return EsitoScadenze::SenzaModalita;
    return GeneraScadenze(c, tipo, documentoId, ModoScadenze::Ricostruisci);
}

QString TerminiSenzaScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!*tipo.scadenze.tipo || documentoId <= 0) return {};
    // What the instalments would share (as GeneraScadenze reckons it).
    QSqlQuery q = c.select(sqlSenzaScadenze(tipo, u"m.Descrizione, m.Id, iif(ifnull(d.ScissionePagamenti, 0) <> 0,"
                                                  " ifnull(d.TotImponibile, 0) + ifnull(d.ImportoMarcaBollo, 0),"
                                                  " ifnull(d.TotFattura, 0))"_s),
                           {documentoId});
    if (!q.next() || ArrotondaIntero(q.value(2).toDouble() * 100) == 0) return {};
    const QString descrizione = q.value(0).toString().trimmed();
    return descrizione.isEmpty() ? u"codice "_s + q.value(1).toString() : descrizione;
}

void EliminaScadenzeDocumento(bv::Connection& c, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    c.exec(u"delete from finanzia where FatturaScadenze_Id in (select Id from FatturaScadenze where Fattura_ID = ?)"
           " and FatturaScadenze_Id <> 0"_s,
           {documentoId});
    c.exec(u"delete from FatturaScadenze where Fattura_ID = ?"_s, {documentoId});
    tx.commit();
}

void EliminaRata(bv::Connection& c, qint64 rataId)
{
    bv::Connection::Transaction tx(c);
    if (opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c))
        c.exec(u"delete from finanzia where FatturaScadenze_Id = ?"_s, {rataId});
    c.exec(u"delete from FatturaScadenze where Id = ?"_s, {rataId});
    tx.commit();
}

EsitoScadenze GeneraScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, ModoScadenze modo)
{
    if (documentoId <= 0) return EsitoScadenze::SenzaModalita;
    bv::Connection::Transaction tx(c);
    const QString controparte = QString::fromLatin1(tipo.scadenze.colonnaControparte);
    const bool registrazione = tipo.scadenze.primaNotaAllaRegistrazione || tipo.scadenze.pagamentoAllaRegistrazione;
    QSqlQuery h = c.select(
                         u"select %2, SerieFatturazione, Data, %3, ModPagamento_Id, Banca_ID, TotFattura,"
                         " TotImponibile, ImportoMarcaBollo, ScissionePagamenti, %4, %5 from %1 where ID = ?"_s.arg(
                             QString::fromLatin1(tipo.testata.tabella), QString::fromLatin1(tipo.scadenze.colonnaNumeroTesti),
                             controparte, registrazione ? u"DataRegistrazione"_s : u"Data"_s,
                             tipo.scadenze.rateDelFile ? u"ImportatoXml"_s : u"0"_s),
                         {documentoId});
    if (!h.next()) return EsitoScadenze::SenzaModalita;
    Testata t;
    t.num = h.value(0);
    t.serie = h.value(1).toString();
    t.data = bv::parseDbDateTime(h.value(2)).date();
    t.cliente = intero(h.value(3));
    t.modPagamento = intero(h.value(4));
    t.banca = intero(h.value(5));
    t.base = h.value(9).toInt() != 0 ? h.value(7).toDouble() + h.value(8).toDouble() : h.value(6).toDouble();
    t.registrazione = bv::parseDbDateTime(h.value(10)).date();
    const bool daFile = h.value(11).toInt() != 0;
    h.finish();

    // The terms first: terms the schedule cannot hold are refused before anything changes.
    QSqlRecord termini;
    if (t.modPagamento != 0) {
        QSqlQuery m = c.select( u"select * from ModPagamento where Id = ?"_s, {t.modPagamento});
        if (m.next()) termini = m.record();
    }
    const int n = termini.isEmpty() ? 0 : intero(termini.value(u"NumeroScadenze"_s));
    if (!termini.isEmpty() && n > MassimoRate) return EsitoScadenze::TroppeRate;

    // A refresh has nothing to rewrite where no schedule was ever built (its rebuild refused with
    // the save that failed): the document owes its total all the same, so the schedule is built.
    if (modo == ModoScadenze::Aggiorna && !daFile &&
        !c.scalar(u"select 1 from FatturaScadenze where Fattura_ID = ? limit 1"_s, {documentoId}).isValid())
        modo = ModoScadenze::Ricostruisci;
    const bool primaNota = opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c);
    if (modo == ModoScadenze::Ricostruisci) {
        c.exec(u"delete from FatturaScadenze where Fattura_ID = ?"_s, {documentoId});
        if (primaNota) c.exec(u"delete from finanzia where Fattura_ID = ?"_s, {documentoId});
    }
    if (termini.isEmpty()) {
        tx.commit();
        return EsitoScadenze::SenzaModalita;
    }
    const bool fineMese = termini.value(u"FatturaFineMese"_s).toInt() != 0;
    const bool annoCommerciale = termini.value(u"AnnoCommerciale"_s).toInt() != 0;
    const bool fineMesePrima = termini.value(u"CalcolaScadenzeFineMeseInizio"_s).toInt() != 0;

    const QString numero = t.num.isNull() ? QString() : t.num.toString() + u" "_s;
    const QString serie = t.serie.isEmpty() ? QString() : t.serie + u" "_s;
    const QString data = t.data.isValid() ? u" Data: "_s + dataBreve(t.data) + u" "_s : QString();

    const auto dataVoce = [&t](bool allaRegistrazione) {
        const QDate d = allaRegistrazione ? t.registrazione : t.data;
        return d.isValid() ? QVariant(bv::dateText(d)) : QVariant();
    };
    if (primaNota) {
        const qint64 voce = ScriviVocePrimaNota(
            c, u"Tipo = ? and Fattura_ID = ?"_s, {QString::fromLatin1(tipo.scadenze.tipoPrimaNota), documentoId},
            {{u"Storico"_s, 0},
             {u"Data"_s, dataVoce(tipo.scadenze.primaNotaAllaRegistrazione)},
             {u"Operazione"_s, TagliaTesto(QString::fromUtf8(tipo.scadenze.testoPrimaNota) + numero + serie + data)},
             {QString::fromLatin1(tipo.scadenze.colonnaPrimaNota), t.base},
             {u"Tipo"_s, QString::fromLatin1(tipo.scadenze.tipoPrimaNota)},
             {controparte, t.cliente},
             {u"ModPagamento_Id"_s, t.modPagamento},
             {u"Banca_ID"_s, t.banca},
             {u"Corrispettivi"_s, 0},
             {u"FatturaScadenze_Id"_s, 0},
             {u"Fattura_ID"_s, documentoId}});
        c.exec(u"update %1 set Finanzia_id = ? where ID = ?"_s.arg(QString::fromLatin1(tipo.testata.tabella)),
               {voce, documentoId});
    }

    const QVector<double> importi = ImportiRate(t.base, n);
    const QDate inizio = t.data.isValid() ? t.data : QDate::currentDate();
    const QString coda = (t.num.isNull() ? QString() : u" N° "_s + numero) + serie + data;
    const QString tipoRata = QString::fromLatin1(tipo.scadenze.tipo);

    // The rows to refresh, in the grid's order.
    QVector<QPair<qint64, QDate>> esistenti;
    if (modo == ModoScadenze::Aggiorna) {
        QSqlQuery r = c.select( u"select Id, DataScadenza from FatturaScadenze where Fattura_ID = ? order by DataScadenza, Numero"_s,
                             {documentoId});
        while (r.next()) esistenti.push_back({r.value(0).toLongLong(), bv::parseDbDateTime(r.value(1)).date()});
    }
    // The supplier's file set the instalments: a refresh leaves them as they are.
    const int rate = modo == ModoScadenze::Aggiorna && daFile ? 0 : qMax(n, 1);
    for (int i = 1; i <= rate; ++i) {
        const double importo = importi[i - 1];
        const QString testo = TagliaTesto(
            (n == 0 ? QString::fromUtf8(tipo.scadenze.testoPagamento) : QString::number(i) + QString::fromUtf8(tipo.scadenze.testoRata)) + coda);
        qint64 rataId = 0;
        QDate scadenza;
        if (modo == ModoScadenze::Ricostruisci) {
            scadenza = n == 0 ? inizio
                              : CalcolaDataScadenza(inizio, intero(termini.value(u"GG%1Scadenza"_s.arg(i))), fineMese,
                                                    annoCommerciale, fineMesePrima);
            const QDate pagata = n == 0 ? (tipo.scadenze.pagamentoAllaData ? inizio : scadenza) : QDate();
            c.exec(u"insert into FatturaScadenze (DataScadenza, Fattura_ID, %1, Banca_ID, Numero, ModPagamento_Id,"
                   " Tipo, Importo, Pagato, DataPagamento, Operazione) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(controparte),
                   {bv::dateText(scadenza), documentoId, t.cliente, t.banca, i, t.modPagamento, tipoRata, importo,
                    n == 0 ? 1 : 0, pagata.isValid() ? QVariant(bv::dateText(pagata)) : QVariant(), testo});
            rataId = c.lastInsertId();
        } else {
            if (i > esistenti.size()) break;  // a refresh rewrites the rows there are
            rataId = esistenti[i - 1].first;
            scadenza = esistenti[i - 1].second;
            if (n == 0) {
                const QDate pagata = tipo.scadenze.pagamentoAllaData ? inizio : scadenza;
                c.exec(u"update FatturaScadenze set Fattura_ID = ?, %1 = ?, Tipo = ?, Importo = ?, Pagato = 1,"
                       " DataPagamento = ?, Operazione = ? where Id = ?"_s.arg(controparte),
                       {documentoId, t.cliente, tipoRata, importo,
                        pagata.isValid() ? QVariant(bv::dateText(pagata)) : QVariant(), testo, rataId});
            } else {
                // An instalment with a payment date stays paid.
                c.exec(u"update FatturaScadenze set Fattura_ID = ?, %1 = ?, Tipo = ?, Importo = ?,"
                       " Pagato = iif(DataPagamento is null, 0, Pagato), Operazione = ? where Id = ?"_s.arg(controparte),
                       {documentoId, t.cliente, tipoRata, importo, testo, rataId});
            }
        }
        if (n == 0 && primaNota) {
            const qint64 voce = ScriviVocePrimaNota(c, u"FatturaScadenze_Id = ?"_s, {rataId},
                                           {{u"Storico"_s, 0},
                                            {u"Data"_s, dataVoce(tipo.scadenze.pagamentoAllaRegistrazione)},
                                            {u"Operazione"_s, testo},
                                            {QString::fromLatin1(tipo.scadenze.colonnaPagamento), importo},
                                            {u"Tipo"_s, tipoRata},
                                            {controparte, t.cliente},
                                            {u"ModPagamento_Id"_s, t.modPagamento},
                                            {u"Banca_ID"_s, t.banca},
                                            {u"Corrispettivi"_s, 0},
                                            {u"FatturaScadenze_Id"_s, rataId},
                                            {u"Fattura_ID"_s, documentoId}});
            c.exec(u"update FatturaScadenze set Finanzia_id = ? where Id = ?"_s, {voce, rataId});
        }
    }
    tx.commit();
    return EsitoScadenze::Fatte;
}
