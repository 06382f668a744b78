/*
 * Builds and runs the SQL behind article search, stock totals, deletion, duplicate checks,
 * category parents and the purchase VAT rate, keeping no state between calls. Conditions travel as
 * text with `?` marks beside a list of values, so pieces and values must be added in the same
 * order. The duplicate checks on the unique column share one condition builder, where an empty
 * condition means that nothing can match, and callers add the article's id as the last value. The
 * VAT rule exists both as code over a dataset and as an SQL condition, and the two must agree.
 */
#include "ArticoliRoutines.h"

#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "documents/RigheDocumento.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/DialogService.h"
#include "platform/GuastoArchivio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The escape clause makes the backslash in a pattern protect the character after it; without it
// SQLite would take the backslash literally.
QString like(const QString& colonna)
{
    return QStringLiteral("%1 like ? escape '\\'").arg(colonna);
}

// A lone "*" is skipped rather than turned into "%", because LIKE does not match null and would
// drop the articles whose column is null.
bool conta(const QString& testo)
{
    return !testo.isEmpty() && testo != QLatin1String("*");
}

}  // namespace

// With no base and only `codice` typed as "A0", the default flags give "Codice like ? escape '\'
// and annullato = 0" and the single value "A0%".
CondizioneSql condizioneRicercaArticoli(const RicercaArticoli& r, const ContestoRicerca& c)
{
    QStringList parti;
    CondizioneSql out;
    // The brackets keep an "or" inside the base from splitting the conditions joined after it. The
    // base must hold no `?` of its own, as only the boxes' values are bound.
    if (!c.base.trimmed().isEmpty()) parti << QLatin1Char('(') + c.base + QLatin1Char(')');
    // The texts are held by reference so that the loop can recognise the barcode box by its
    // address; copies would break that test.
    const struct {
        const QString& testo;
        const char* colonna;
    } campi[] = {{r.descrizione, "Descrizione"}, {r.barre, "Barre"},         {r.codice, "Codice"},
                 {r.modello, "Modello"},         {r.fornitore, "Fornitore"}, {r.reparto, "Reparto"},
                 {r.note, "Note"},               {r.colore, "Colore"},       {r.taglia, "Taglia"},
                 {r.marca, "marca"},             {r.categoria, "categoria"}, {r.scaffale, "Scaffale"}};
    for (const auto& f : campi) {
        if (!conta(f.testo)) continue;
        // With internal codes of length 8, typing "42" in the barcode box gives "%42%", which
        // finds "00000042"; nine typed characters would be matched from the start only.
        QString modello = ModelloLike(f.testo) + QLatin1Char('%');
        // Internal barcodes are zero-padded ids: a short code is found inside them.
        if (&f.testo == &r.barre && c.codiciInterni && f.testo.size() <= c.lungCodiciInterni)
            modello.prepend(QLatin1Char('%'));
        parti << like(QLatin1String(f.colonna));
        out.parametri << modello;
    }
    if (!c.senzaFiltroAnnullati) parti << QStringLiteral("annullato = 0");
    if (c.soloGiacenza) parti << QStringLiteral("Giacenza > 0");
    out.testo = parti.join(QStringLiteral(" and "));
    return out;
}

// Sale values are summed by the database and rounded once, while the purchase value is added up
// row by row. Both queries use the same condition, so they cover the same articles.
TotaliArticoli calcolaTotaliArticoli(bv::Connection& c, const CondizioneSql& condizione)
{
    const QString dove = QStringLiteral(" from prezziar where annullato = 0") +
                         (condizione.testo.isEmpty() ? QString() : QStringLiteral(" and (") + condizione.testo + ')');
    TotaliArticoli t;
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("select sum((Prezzo - ((Prezzo/100)*Sconto)) * Giacenza), sum(PrezzoCompleto * Giacenza),"
                             " sum(Giacenza)") + dove);
    for (const QVariant& p : condizione.parametri) q.addBindValue(p);
    // Sums without grouping give one row even when no article matches; their nulls then read as 0.
    if (!q.exec() || !q.next()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    t.valoreUnitario = ArrotondaDueDecimali(q.value(0).toDouble());
    t.prezziIvati = ArrotondaDueDecimali(q.value(1).toDouble());
    t.giacenza = ArrotondaDueDecimali(q.value(2).toDouble());
    // The purchase value takes the cascade of discounts and the rounding per article.
    q.prepare(QStringLiteral("select Giacenza, Fornitore_ValoreUnitario, Fornitore_Sconto1, Fornitore_Sconto2,"
                             " Fornitore_Sconto3, Fornitore_Sconto4") + dove);
    // Preparing the query again discards the earlier bindings, so the values are bound a second
    // time.
    for (const QVariant& p : condizione.parametri) q.addBindValue(p);
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    double totale = 0;
    while (q.next()) {
        double v = q.value(1).toDouble();
        // Each discount applies to what the previous one left: 100 with 10 and 5 becomes 90, then
        // 85.5, not 85.
        for (int i = 2; i <= 5; ++i) v -= q.value(i).toDouble() * (v * 0.01);
        totale += ArrotondaDueDecimali(q.value(0).toDouble() * v);
    }
    t.valoreAcquisto = ArrotondaDueDecimali(totale);
    return t;
}

// Each id passes through a number before it enters the text, so a value that is not numeric
// becomes 0 instead of SQL.
QString filtroArticoliScelti(const QVariantList& ids)
{
    if (ids.isEmpty()) return {};
    QString s = QStringLiteral("where id = ") + QString::number(ids.first().toLongLong());
    for (qsizetype i = 1; i < ids.size(); ++i) s += QStringLiteral(" or id =") + QString::number(ids[i].toLongLong());
    return s;
}

// Id 42 with length 8 gives "00000042"; an id of more digits than the length stays whole.
QString barreInterno(qint64 id, int lunghezza)
{
    return QString::number(id).rightJustified(lunghezza, QLatin1Char('0'));
}

// The rows that refer to the article go first, so none is left pointing at a deleted one; an
// exception on the way skips the commit.
void eliminaArticolo(bv::Connection& c, qint64 id)
{
    bv::Connection::Transaction t(c);
    c.exec(QStringLiteral("delete from Promozioni where Articolo_ID = ?"), {id});
    c.exec(QStringLiteral("delete from Listini where Articolo_ID = ?"), {id});
    c.exec(QStringLiteral("delete from PrezziarMateriali where Prezziar_id = ?"), {id});
    c.exec(QStringLiteral("delete from prezziar where Id = ?"), {id});
    t.commit();
}

const QStringList& colonneUnivoche()
{
    static const QStringList colonne{QStringLiteral("Codice"), QStringLiteral("Barre"), QStringLiteral("Descrizione")};
    return colonne;
}

// Case is ignored in the search but the list's own spelling is returned, so "barre" becomes
// "Barre" and the exact comparisons made later on the name hold.
QString colonnaAmmessa(const QString& colonna)
{
    const auto it = std::find_if(colonneUnivoche().begin(), colonneUnivoche().end(),
                                 [&](const QString& n) { return n.compare(colonna, Qt::CaseInsensitive) == 0; });
    return it == colonneUnivoche().end() ? QString() : *it;
}

// A null NoCampoUnivoco reads as false and leaves the rule on. The name is returned unchecked; it
// is matched against the allowed columns when a condition is built.
QString colonnaUnivoca(bv::Connection& c)
{
    const QSqlRecord r = c.firstRow(QStringLiteral("select NoCampoUnivoco, PrezziarCampoUnico from ditta limit 1"));
    if (r.isEmpty() || r.value(0).toBool()) return {};
    return r.value(1).toString().trimmed();
}

RegolaUnivoca regolaUnivoca(bv::Connection& c)
{
    return {colonnaUnivoca(c), opzioneBool(opz::GestioneTaglieColori, c)};
}

ValoreUnivoco valoreUnivoco(const RegolaUnivoca& regola, const QString& valore, const QString& taglia,
                            const QString& colore)
{
    return {regola.colonna, valore, regola.varianti, taglia, colore};
}

namespace {

// The condition on prezziar (no alias) that finds the articles carrying the value, with its values;
// empty when nothing can share it.
std::pair<QString, QVariantList> stessoValore(const ValoreUnivoco& v)
{
    const QString nome = colonnaAmmessa(v.colonna);
    // An empty value is not a duplicate of other empty ones, so articles without a code do not
    // block each other.
    if (nome.isEmpty() || v.valore.isEmpty()) return {};
    QString condizione = QStringLiteral("%1 = ?").arg(nome);
    // The order follows the marks in the text: value, then size and colour when they take part.
    QVariantList valori{v.valore};
    // With variants on, A001 in M and A001 in L are different articles, while "m" and "M" count as
    // the same size. A barcode is compared alone, whatever the size or colour.
    if (v.varianti && nome != QLatin1String("Barre")) {
        // A card's empty size reads as null, which would equal nothing: no size matches no size.
        condizione += QStringLiteral(" and ifnull(Taglia, '') = ifnull(?, '') collate nocase"
                                     " and ifnull(Colore, '') = ifnull(?, '') collate nocase");
        valori << v.taglia << v.colore;
    }
    return {condizione, valori};
}

}  // namespace

// The excluded id is bound last because its mark closes the query.
int contaDuplicati(bv::Connection& c, const ValoreUnivoco& v, qint64 escludi)
{
    const auto [condizione, valori] = stessoValore(v);
    if (condizione.isEmpty()) return 0;
    return c.scalar(QStringLiteral("select count(*) from prezziar where %1 and Id <> ?").arg(condizione), valori + QVariantList{escludi})
        .toInt();
}

std::optional<ArticoloPresente> altroArticolo(bv::Connection& c, const ValoreUnivoco& v, qint64 escludi)
{
    const auto [condizione, valori] = stessoValore(v);
    if (condizione.isEmpty()) return std::nullopt;
    const QSqlRecord r = c.firstRow(
        QStringLiteral("select Id, Codice, Descrizione from prezziar where %1 and Id <> ? order by Id limit 1").arg(condizione),
        valori + QVariantList{escludi});
    if (r.isEmpty()) return std::nullopt;
    return ArticoloPresente{r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString()};
}

// Has to run before the save: it asks whether the stored row already holds the value, and after
// the save that would be true. If article 7 changes from B1 to A1, held by article 3, the result
// is article 3; if 7 was already stored with A1, there is none.
std::optional<ArticoloPresente> nuovoDoppione(bv::Connection& c, const ValoreUnivoco& v, qint64 articolo)
{
    const auto [condizione, valori] = stessoValore(v);
    if (condizione.isEmpty()) return std::nullopt;
    if (c.scalar(QStringLiteral("select count(*) from prezziar where %1 and Id = ?").arg(condizione), valori + QVariantList{articolo})
            .toInt() > 0)
        return std::nullopt;
    return altroArticolo(c, v, articolo);
}

// The texts go in through a single `arg` call, so a "%1" inside a description is not replaced in
// turn. The message for a code leaves out the other's code, which is the value itself.
QString testoDoppione(const ValoreUnivoco& v, const ArticoloPresente& altro)
{
    const QString nome = colonnaAmmessa(v.colonna);
    if (nome == QLatin1String("Codice"))
        return QStringLiteral("Attenzione il codice %1 è già usato dall'articolo «%2».").arg(v.valore, altro.descrizione);
    if (nome == QLatin1String("Barre"))
        return QStringLiteral("Attenzione il codice a barre %1 è già usato dall'articolo «%2» (codice %3).")
            .arg(v.valore, altro.descrizione, altro.codice);
    return QStringLiteral("Attenzione %1 è già usato dall'articolo «%2» (codice %3).").arg(v.valore, altro.descrizione, altro.codice);
}

// The window count is taken before the limit cuts the rows, so one query gives both the first
// article and the number of all that match.
std::optional<BarreCondivisa> barreCondivisa(bv::Connection& c, const QString& barre, qint64 escludi)
{
    if (barre.isEmpty()) return std::nullopt;
    const QSqlRecord r = c.firstRow(
        u"select Id, Codice, Descrizione, count(*) over () from prezziar where Barre = ? and Id <> ? order by Id limit 1"_s,
        {barre, escludi});
    if (r.isEmpty()) return std::nullopt;
    return BarreCondivisa{{r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString()}, r.value(3).toInt()};
}

QString testoBarreCondivisa(const QString& barre, const BarreCondivisa& altri)
{
    QString testo = u"Attenzione il codice a barre %1 è già usato dall'articolo «%2»"_s.arg(barre, altri.primo.descrizione);
    if (!altri.primo.codice.isEmpty()) testo += u" (codice %1)"_s.arg(altri.primo.codice);
    // `quanti` includes the article already named: 2 adds "un altro articolo", 4 adds "altri 3
    // articoli".
    if (altri.quanti == 2) testo += u" e da un altro articolo"_s;
    else if (altri.quanti > 2) testo += u" e da altri %1 articoli"_s.arg(altri.quanti - 1);
    return testo + u".\nL'articolo è salvato: quando si legge questo codice a barre si sceglie quale articolo usare."_s;
}

QString titoloBarreCondivisa()
{
    return u"Attenzione si è caricato un articolo già presente in archivio"_s;
}

// Reads the barcode back from the archive, so it reports on what was stored and not on what a form
// still holds. A null barcode reads as empty and shows nothing.
bool avvisaBarreCondivisa(bv::Connection& c, qint64 articolo)
{
    const QString barre = c.scalar(u"select ifnull(Barre, '') from prezziar where Id = ?"_s, {articolo}).toString();
    const auto altri = barreCondivisa(c, barre, articolo);
    if (!altri) return false;
    bv::dialogs().message(testoBarreCondivisa(barre, *altri), titoloBarreCondivisa(), bv::MsgIcon::Warning, bv::mbOK);
    return true;
}

// These are the three tables that `eliminaArticolo` clears; a new table of article rows belongs in
// both places.
bool articoloHaRighe(bv::Connection& c, qint64 id)
{
    return c.scalar(QStringLiteral("select exists (select 1 from PrezziarMateriali where Prezziar_id = ?)"
                                   " or exists (select 1 from Promozioni where Articolo_ID = ?)"
                                   " or exists (select 1 from Listini where Articolo_ID = ?)"),
                    {id, id, id})
        .toBool();
}

// A parent of 0 or less means a top-level category. With 5 under 3 and 3 under 1, giving 1 the
// parent 5 walks 5, 3, 1, meets 1 and is refused.
bool genitoreAmmesso(bv::Connection& c, qint64 categoria, qint64 genitore)
{
    if (genitore <= 0) return true;
    if (genitore == categoria) return false;
    // The parent's ancestors must not include the category (a row met twice ends the walk).
    const QVariant trovato = c.scalar(QStringLiteral(
        "with recursive su(id) as (select ? union select p.parent_id from PrezziarCategorie p join su on p.Id = su.id"
        " where p.parent_id > 0) select count(*) from su where id = ?"),
        {genitore, categoria});
    return trovato.toInt() == 0;
}

bool aliquotaAcquistoDelProgramma(bv::Dataset& a)
{
    const QVariant iva = a.fieldByName(u"Fornitore_Iva_id"_s).value();
    if (AliquotaMancante(a.fieldByName(u"Fornitore_AliquotaIva"_s).value(), iva)) return true;
    const QVariant data = a.fieldByName(u"Fornitore_IvaDaVendita"_s).value();
    // A null mark means that the rate did not come from the sale. Otherwise the ids are compared
    // as numbers, a null purchase id counting as 0, as `ifnull` does in the SQL form.
    return !data.isNull() && data.toLongLong() == iva.toLongLong();
}

// Must change together with `aliquotaAcquistoDelProgramma`. The outer brackets let it be combined
// with other conditions despite its "or".
QString condizioneAliquotaAcquistoDelProgramma()
{
    return u"(%1 or Fornitore_IvaDaVendita = ifnull(Fornitore_Iva_id, 0))"_s.arg(
        CondizioneAliquotaMancante(u"Fornitore_AliquotaIva"_s, u"Fornitore_Iva_id"_s));
}

// Changes the fields without posting them, so saving is left to the caller.
bool aliquotaAcquistoDallaVendita(bv::Dataset& a)
{
    const QVariant iva = a.fieldByName(u"Iva_Id"_s).value();
    if (iva.toLongLong() <= 0 || !aliquotaAcquistoDelProgramma(a)) return false;
    // Only a dataset that is browsing is put into edit; one already being edited or inserted keeps
    // its pending changes.
    if (a.state() == bv::Dataset::State::Browse) a.edit();
    a.fieldByName(u"Fornitore_Iva_id"_s).setValue(iva);
    a.fieldByName(u"Fornitore_AliquotaIva"_s).setValue(a.fieldByName(u"AliquotaIva"_s).value());
    // The mark lets a later sale rate replace this one. With sale record 4, purchase and mark both
    // become 4; once the purchase side is set to 7 they differ, and its rate is left alone unless
    // it counts as missing.
    a.fieldByName(u"Fornitore_IvaDaVendita"_s).setValue(iva);
    return true;
}
