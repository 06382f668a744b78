#include "Scadenze.h"

#include "FileEsportato.h"
#include "PrimaNota.h"
#include "Testata.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/DBField.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <algorithm>
#include <optional>
#include <vector>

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
    bool daFile = false;  // its instalments are its supplier's file's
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
    // An exported document's instalments are what its file states: missing, they come back only with
    // the user's word, never behind a save or an opening.
    if (!ConsensoTenuto(documentoId) && DocumentoEsportato(c, tipo, documentoId)) return EsitoScadenze::SenzaModalita;
    // The supplier's file alone says how a received invoice is paid.
    const QString sql = sqlSenzaScadenze(tipo, u"1"_s) +
                        (tipo.scadenze.rateDelFile ? u" and ifnull(d.ImportatoXml, 0) = 0"_s : QString());
    if (!c.scalar(sql, {documentoId}).isValid()) return EsitoScadenze::SenzaModalita;
    return GeneraScadenze(c, tipo, documentoId, ModoScadenze::Ricostruisci);
}

void EliminaRata(bv::Connection& c, qint64 rataId)
{
    bv::Connection::Transaction tx(c);
    const QSqlRecord prima = c.firstRow(u"select * from FatturaScadenze where Id = ?"_s, {rataId});
    if (opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c))
        c.exec(u"delete from finanzia where FatturaScadenze_Id = ?"_s, {rataId});
    c.exec(u"delete from FatturaScadenze where Id = ?"_s, {rataId});
    RichiediConsensoRata(c, prima);
    tx.commit();
}

qint64 AggiungiRata(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.rate = ModificaDocumento::Rate::UnaInPiuOMeno});
    const QString controparte = QString::fromLatin1(tipo.scadenze.colonnaControparte);
    c.exec(u"insert into FatturaScadenze (Numero, Fattura_ID, DataScadenza, Tipo, Pagato, ModPagamento_Id, Banca_ID, %1,"
           " Importo) select (select count(*) + 1 from FatturaScadenze where Fattura_ID = d.ID), d.ID, ?, ?, 0,"
           " ifnull(d.ModPagamento_Id, 0), ifnull(d.Banca_ID, 0), ifnull(d.%1, 0), 0 from %2 d where d.ID = ?"_s.arg(
               controparte, QString::fromLatin1(tipo.testata.tabella)),
           {bv::dateText(QDate::currentDate()), QString::fromLatin1(tipo.scadenze.tipo), documentoId});
    const qint64 id = c.lastInsertId();
    tx.commit();
    return id;
}

namespace {

// The document as its instalments see it; nothing when it is gone.
std::optional<Testata> leggiTestata(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    const QString controparte = QString::fromLatin1(tipo.scadenze.colonnaControparte);
    const bool registrazione = tipo.scadenze.primaNotaAllaRegistrazione || tipo.scadenze.pagamentoAllaRegistrazione;
    QSqlQuery h = c.select(
                         u"select %2, SerieFatturazione, Data, %3, ModPagamento_Id, Banca_ID, TotFattura,"
                         " TotImponibile, ImportoMarcaBollo, ScissionePagamenti, %4, %5 from %1 where ID = ?"_s.arg(
                             QString::fromLatin1(tipo.testata.tabella), QString::fromLatin1(tipo.scadenze.colonnaNumeroTesti),
                             controparte, registrazione ? u"DataRegistrazione"_s : u"Data"_s,
                             tipo.scadenze.rateDelFile ? u"ImportatoXml"_s : u"0"_s),
                         {documentoId});
    if (!h.next()) return std::nullopt;
    Testata t;
    t.num = h.value(0);
    t.serie = h.value(1).toString();
    t.data = bv::parseDbDateTime(h.value(2)).date();
    t.cliente = intero(h.value(3));
    t.modPagamento = intero(h.value(4));
    t.banca = intero(h.value(5));
    t.base = h.value(9).toInt() != 0 ? h.value(7).toDouble() + h.value(8).toDouble() : h.value(6).toDouble();
    t.registrazione = bv::parseDbDateTime(h.value(10)).date();
    t.daFile = h.value(11).toInt() != 0;
    return t;
}

// An instalment as the document holds it. Paid: BV_RATA_PAGATA. The immediate payment of terms
// paid at once (written so by them: their text, on terms of no instalment) is the terms' own and
// follows them; every other paid one is a payment recorded, which stays.
struct Rata {
    qint64 id = 0;
    QDate scadenza;
    qint64 centesimi = 0;
    bool pagata = false;
    int numero = 0;
    bool immediata = false;
    bool incassata() const { return pagata && !immediata; }
};

std::vector<Rata> rateDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    std::vector<Rata> r;
    const QString immediato = QString::fromUtf8(tipo.scadenze.testoPagamento);
    QSqlQuery q = c.select(u"select Id, DataScadenza, ifnull(Importo, 0), " BV_RATA_PAGATA ", ifnull(Numero, 0),"
                           " ? <> '' and substr(ifnull(Operazione, ''), 1, ?) = ?"
                           " and ModPagamento_Id in (select Id from ModPagamento where NumeroScadenze = 0)"
                           " from FatturaScadenze where Fattura_ID = ? order by DataScadenza, Numero, Id"_s,
                           {immediato, immediato.size(), immediato, documentoId});
    while (q.next()) {
        const bool pagata = q.value(3).toInt() != 0;
        r.push_back({q.value(0).toLongLong(), bv::parseDbDateTime(q.value(1)).date(), UnitaDecimali(q.value(2).toDouble(), 2),
                     pagata, q.value(4).toInt(), pagata && q.value(5).toInt() != 0});
    }
    return r;
}

int numeroSuccessivo(const std::vector<Rata>& rate)
{
    int n = 0;
    for (const Rata& r : rate) n = qMax(n, r.numero);
    return n + 1;
}

// What the unpaid instalments share once the paid ones keep what was paid: what is owed less what
// they hold; nothing when they already hold more, and `eccedenza` is what was paid beyond it.
struct Ripartizione {
    qint64 residuo = 0;
    qint64 eccedenza = 0;
};
Ripartizione ripartizione(qint64 dovuto, const std::vector<Rata>& rate)
{
    qint64 incassato = 0;
    for (const Rata& r : rate)
        if (r.incassata()) incassato += r.centesimi;
    const qint64 resto = dovuto - incassato;
    // A negative document is paid the other way round.
    if ((incassato > 0 && resto < 0) || (incassato < 0 && resto > 0)) return {0, qAbs(resto)};
    return {resto, 0};
}

// The instalment a schedule writes: an existing row (id) or a new one, and what it is to hold.
enum class Stato { DaPagare, Pagata, Immediata };
struct Voce {
    qint64 id = 0;
    QDate scadenza;
    qint64 centesimi = 0;
    Stato stato = Stato::DaPagare;
    int numero = 0;
};

void eliminaRate(bv::Connection& c, const std::vector<qint64>& ids, bool conVoci = true)
{
    for (qint64 id : ids) {
        if (conVoci) c.exec(u"delete from finanzia where FatturaScadenze_Id = ?"_s, {id});
        c.exec(u"delete from FatturaScadenze where Id = ?"_s, {id});
    }
}

// What the terms made goes with them: the unpaid instalments and the immediate payment of terms paid
// at once, with their cash-book entries when `conVoci`. The payments recorded stay with theirs.
void eliminaFattoDaiTermini(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, bool conVoci)
{
    std::vector<qint64> via;
    for (const Rata& r : rateDocumento(c, tipo, documentoId))
        if (!r.incassata()) via.push_back(r.id);
    eliminaRate(c, via, conVoci);
}

}  // namespace

void TogliRateSenzaImporto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!*tipo.scadenze.tipo || documentoId <= 0) return;
    bv::Connection::Transaction tx(c);
    const std::optional<Testata> t = leggiTestata(c, tipo, documentoId);
    // An exported document's file states no instalment of 0,00 (RataNelFile): they go as from any other.
    if (!t || UnitaDecimali(t->base, 2) != 0) return;
    std::vector<qint64> via;
    for (const Rata& r : rateDocumento(c, tipo, documentoId))
        if (!r.pagata && r.centesimi == 0) via.push_back(r.id);
    if (via.empty()) return;
    eliminaRate(c, via);
    tx.commit();
}

double IncassiEccedenti(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!*tipo.scadenze.tipo || documentoId <= 0) return 0;
    const std::optional<Testata> t = leggiTestata(c, tipo, documentoId);
    if (!t) return 0;
    return double(ripartizione(UnitaDecimali(t->base, 2), rateDocumento(c, tipo, documentoId)).eccedenza) / 100;
}

std::optional<qint64> DovutoDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!*tipo.scadenze.tipo || documentoId <= 0) return std::nullopt;
    const std::optional<Testata> t = leggiTestata(c, tipo, documentoId);
    if (!t) return std::nullopt;
    return UnitaDecimali(t->base, 2);
}

void EliminaScadenzeDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId,
                                  {.testata = {{u"ModPagamento_Id"_s, QVariant()}}, .rate = ModificaDocumento::Rate::TolteNonPagate});
    ScriviColonneTestata(c, tipo, documentoId, {{u"ModPagamento_Id"_s, QVariant()}});
    eliminaFattoDaiTermini(c, tipo, documentoId, true);
    tx.commit();
}

void BancaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QVariant& banca)
{
    if (documentoId <= 0) return;
    const int id = banca.isNull() ? 0 : banca.toInt();
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId,
                                  {.testata = {{u"Banca_ID"_s, banca}}, .rate = ModificaDocumento::Rate::BancaTestata});
    ScriviColonneTestata(c, tipo, documentoId, {{u"Banca_ID"_s, id > 0 ? QVariant(id) : QVariant()}});
    AggiornaBancaScadenze(c, id, int(documentoId));
    tx.commit();
}

RatePagate RatePagateConservate(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    RatePagate p;
    if (!*tipo.scadenze.tipo || documentoId <= 0) return p;
    qint64 centesimi = 0;
    for (const Rata& r : rateDocumento(c, tipo, documentoId))
        if (r.incassata()) {
            ++p.numero;
            centesimi += r.centesimi;
        }
    p.importo = double(centesimi) / 100;
    return p;
}

QString AvvisoRatePagateConservate(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    const RatePagate p = RatePagateConservate(c, tipo, documentoId);
    const std::optional<Testata> t = p.numero > 0 ? leggiTestata(c, tipo, documentoId) : std::nullopt;
    if (!t) return {};
    const bool primaNota = opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c);
    QString avviso = p.numero == 1 ? u"Attenzione la rata già pagata (%1) resta pagata%2"_s.arg(
                                         bv::formatMoney(p.importo), primaNota ? u", con il suo pagamento in prima nota"_s : QString())
                                   : u"Attenzione le %1 rate già pagate (%2 in tutto) restano pagate%3"_s.arg(
                                         QString::number(p.numero), bv::formatMoney(p.importo),
                                         primaNota ? u", con i loro pagamenti in prima nota"_s : QString());
    const qint64 resto = UnitaDecimali(t->base, 2) - UnitaDecimali(p.importo, 2);
    // A negative document is paid the other way round.
    const bool saldato = p.importo >= 0 ? resto <= 0 : resto >= 0;
    return avviso + (saldato ? u": non resta nulla da pagare."_s
                             : u": restano da pagare %1."_s.arg(bv::formatMoney(double(resto) / 100)));
}

std::optional<RateDaQuadrare> RateNonQuadrano(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!*tipo.scadenze.tipo || documentoId <= 0) return std::nullopt;
    const std::optional<Testata> t = leggiTestata(c, tipo, documentoId);
    // Without terms there is a schedule to choose, not one to mend.
    if (!t || t->modPagamento == 0 || !c.scalar(u"select 1 from ModPagamento where Id = ?"_s, {t->modPagamento}).isValid())
        return std::nullopt;
    const std::vector<Rata> rate = rateDocumento(c, tipo, documentoId);
    const qint64 dovuto = UnitaDecimali(t->base, 2);
    qint64 somma = 0;
    for (const Rata& r : rate) somma += r.centesimi;
    // More paid than owed is its own notice: nothing to mend by hand.
    // An empty schedule on a document that owes something is one that no longer adds up.
    if ((rate.empty() && dovuto == 0) || somma == dovuto || ripartizione(dovuto, rate).eccedenza != 0) return std::nullopt;
    return RateDaQuadrare{double(somma) / 100, double(dovuto) / 100};
}

QString AvvisoIncassiEccedenti(const TipoDocumento& tipo, double eccedenza)
{
    const bool cliente = QByteArray(tipo.scadenze.colonnaControparte).compare("Cliente_ID", Qt::CaseInsensitive) == 0;
    const QString parte = cliente ? u"cliente"_s : u"fornitore"_s;
    // Money came in on the instalments: it goes back; it went out: it comes back.
    const bool incassato = qstrcmp(tipo.scadenze.colonnaPagamento, "Entrata") == 0;
    const QString importo = bv::formatMoney(eccedenza);
    return u"Attenzione le rate già pagate superano di %1 l'importo che il documento ora chiede: non resta nulla da"
           " pagare e %2"_s.arg(importo, incassato ? u"al %1 va restituita la differenza di %2."_s.arg(parte, importo)
                                                              : u"il %1 deve restituire la differenza di %2."_s.arg(parte, importo));
}

void RateDelFileAlTotale(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    const std::optional<Testata> t = leggiTestata(c, tipo, documentoId);
    if (!t) return;
    const std::vector<Rata> rate = rateDocumento(c, tipo, documentoId);
    const qint64 dovuto = UnitaDecimali(t->base, 2);
    qint64 somma = 0, pesi = 0;
    std::vector<const Rata*> daPagare;
    for (const Rata& r : rate) {
        somma += r.centesimi;
        if (!r.pagata) {
            daPagare.push_back(&r);
            pesi += r.centesimi;
        }
    }
    if (rate.empty() || somma == dovuto) return;
    const Ripartizione rip = ripartizione(dovuto, rate);
    if (daPagare.empty()) {
        if (rip.residuo == 0) return;
        // Every one paid and more is owed: one more on the last due date holds it.
        c.exec(u"insert into FatturaScadenze (DataScadenza, Fattura_ID, %1, Banca_ID, Numero, ModPagamento_Id, Tipo,"
               " Importo, Pagato, Operazione) select DataScadenza, Fattura_ID, %1, Banca_ID, ?, ModPagamento_Id, Tipo, ?, 0,"
               " Operazione from FatturaScadenze where Id = ?"_s.arg(QLatin1String(tipo.scadenze.colonnaControparte)),
               {numeroSuccessivo(rate), double(rip.residuo) / 100, rate.back().id});
        tx.commit();
        return;
    }
    // Paid whole (or more): the unpaid ones go, rather than stand as debts of 0,00.
    if (rip.residuo == 0 && daPagare.size() < rate.size()) {
        std::vector<qint64> via;
        for (const Rata* r : daPagare) via.push_back(r->id);
        eliminaRate(c, via);
        tx.commit();
        return;
    }
    // The supplier's split kept: each unpaid one in proportion to what the file gave it.
    const QVector<double> pari = ImportiRate(double(rip.residuo) / 100, int(daPagare.size()));
    qint64 assegnato = 0;
    for (size_t i = 0; i < daPagare.size(); ++i) {
        const qint64 quota = i + 1 == daPagare.size() ? rip.residuo - assegnato
                             : pesi != 0             ? ParteCentesimi(rip.residuo, daPagare[i]->centesimi, pesi)
                                                     : UnitaDecimali(pari[qsizetype(i)], 2);
        assegnato += quota;
        c.exec(u"update FatturaScadenze set Importo = ? where Id = ?"_s, {double(quota) / 100, daPagare[i]->id});
    }
    tx.commit();
}

EsitoScadenze GeneraScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, ModoScadenze modo)
{
    if (documentoId <= 0) return EsitoScadenze::SenzaModalita;
    bv::Connection::Transaction tx(c);
    const QString controparte = QString::fromLatin1(tipo.scadenze.colonnaControparte);
    const std::optional<Testata> letta = leggiTestata(c, tipo, documentoId);
    if (!letta) return EsitoScadenze::SenzaModalita;
    const Testata& t = *letta;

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
    if (modo == ModoScadenze::Aggiorna && !t.daFile &&
        !c.scalar(u"select 1 from FatturaScadenze where Fattura_ID = ? limit 1"_s, {documentoId}).isValid())
        modo = ModoScadenze::Ricostruisci;
    const bool primaNota = opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c);
    if (modo == ModoScadenze::Ricostruisci) {
        eliminaFattoDaiTermini(c, tipo, documentoId, primaNota);
        // Payment entries left by instalments deleted while the option was off go too.
        if (primaNota)
            c.exec(u"delete from finanzia where Fattura_ID = ? and ifnull(FatturaScadenze_Id, 0) <> 0"
                   " and FatturaScadenze_Id not in (select Id from FatturaScadenze where Fattura_ID = ?)"_s,
                   {documentoId, documentoId});
    }
    if (termini.isEmpty()) {
        // No terms, no schedule: the document's own entry goes with it; the payments recorded stay.
        if (modo == ModoScadenze::Ricostruisci && primaNota)
            c.exec(u"delete from finanzia where Tipo = ? and Fattura_ID = ?"_s,
                   {QString::fromLatin1(tipo.scadenze.tipoPrimaNota), documentoId});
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
    // The supplier's file set the instalments: a refresh leaves them as they are.
    if (modo == ModoScadenze::Aggiorna && t.daFile) {
        tx.commit();
        return EsitoScadenze::Fatte;
    }

    const QDate inizio = t.data.isValid() ? t.data : QDate::currentDate();
    const auto scadenzaTermini = [&](int i) {
        return n == 0 ? inizio
                      : CalcolaDataScadenza(inizio, intero(termini.value(u"GG%1Scadenza"_s.arg(qBound(1, i, n)))), fineMese,
                                            annoCommerciale, fineMesePrima);
    };
    // What was paid stays as it was paid; what is still owed is spread over the terms. A rebuild
    // comes here with the payments recorded alone, so it gives what the next refresh keeps.
    const std::vector<Rata> rate = rateDocumento(c, tipo, documentoId);
    const Ripartizione rip = ripartizione(UnitaDecimali(t.base, 2), rate);
    std::vector<Voce> voci;
    std::vector<qint64> via;
    if (n == 0) {
        // Paid at once: what is still owed is one more payment, the one these terms made before when
        // there is one; a document with nothing recorded has it whatever it owes.
        const Rata* immediata = nullptr;
        for (const Rata& r : rate) {
            if (r.incassata()) voci.push_back({r.id, r.scadenza, r.centesimi, Stato::Pagata, 0});
            else if (r.immediata && !immediata) immediata = &r;
            else via.push_back(r.id);
        }
        if (rip.residuo != 0 || voci.empty())
            voci.push_back(immediata ? Voce{immediata->id, immediata->scadenza, rip.residuo, Stato::Immediata, 0}
                                     : Voce{0, inizio, rip.residuo, Stato::Immediata, numeroSuccessivo(rate)});
        else if (immediata) via.push_back(immediata->id);
    } else {
        // As many unpaid as the terms still give (one, when they are all paid and more is owed).
        const int pagate = int(std::count_if(rate.begin(), rate.end(), [](const Rata& r) { return r.incassata(); }));
        // Paid whole (or more): no instalment of 0,00 stands among the debts. A document that owes
        // nothing yet (no rows) shows its terms' due dates.
        const int daPagare = rip.residuo == 0 && pagate > 0 ? 0 : n > pagate ? n - pagate : (rip.residuo != 0 ? 1 : 0);
        const QVector<double> quote = ImportiRate(double(rip.residuo) / 100, daPagare);
        int assegnate = 0;
        for (const Rata& r : rate) {
            if (r.incassata()) voci.push_back({r.id, r.scadenza, r.centesimi, Stato::Pagata, 0});
            else if (!r.pagata && assegnate < daPagare)
                voci.push_back({r.id, r.scadenza, UnitaDecimali(quote[assegnate++], 2), Stato::DaPagare, 0});
            else via.push_back(r.id);
        }
        for (int numeroNuovo = numeroSuccessivo(rate); assegnate < daPagare; ++assegnate)
            voci.push_back({0, scadenzaTermini(int(voci.size()) + 1), UnitaDecimali(quote[assegnate], 2), Stato::DaPagare,
                            numeroNuovo++});
    }
    eliminaRate(c, via);

    const QString coda = (t.num.isNull() ? QString() : u" N° "_s + numero) + serie + data;
    const QString tipoRata = QString::fromLatin1(tipo.scadenze.tipo);
    for (size_t k = 0; k < voci.size(); ++k) {
        const Voce& v = voci[k];
        const double importo = double(v.centesimi) / 100;
        const QString testo = TagliaTesto((v.stato == Stato::Immediata ? QString::fromUtf8(tipo.scadenze.testoPagamento)
                                                                        : QString::number(k + 1) + QString::fromUtf8(tipo.scadenze.testoRata)) +
                                          coda);
        const QDate pagata = v.stato != Stato::Immediata ? QDate() : tipo.scadenze.pagamentoAllaData ? inizio : v.scadenza;
        qint64 rataId = v.id;
        if (rataId == 0) {
            c.exec(u"insert into FatturaScadenze (DataScadenza, Fattura_ID, %1, Banca_ID, Numero, ModPagamento_Id,"
                   " Tipo, Importo, Pagato, DataPagamento, Operazione) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(controparte),
                   {bv::dateText(v.scadenza), documentoId, t.cliente, t.banca, v.numero, t.modPagamento, tipoRata, importo,
                    pagata.isValid() ? 1 : 0, pagata.isValid() ? QVariant(bv::dateText(pagata)) : QVariant(), testo});
            rataId = c.lastInsertId();
        } else if (v.stato == Stato::Pagata) {
            c.exec(u"update FatturaScadenze set %1 = ?, Tipo = ?, Operazione = ? where Id = ?"_s.arg(controparte),
                   {t.cliente, tipoRata, testo, rataId});
        } else {
            c.exec(u"update FatturaScadenze set %1 = ?, Tipo = ?, Importo = ?, Pagato = ?, DataPagamento = ?,"
                   " Operazione = ? where Id = ?"_s.arg(controparte),
                   {t.cliente, tipoRata, importo, pagata.isValid() ? 1 : 0,
                    pagata.isValid() ? QVariant(bv::dateText(pagata)) : QVariant(), testo, rataId});
        }
        if (v.stato == Stato::Immediata && primaNota) {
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
