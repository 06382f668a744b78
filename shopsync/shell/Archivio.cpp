/*
 * Turns the archive's tables into plain lists and maps for the transfer, and words the notices and
 * errors the user reads. leggiArticoliDaInviare rereads the tables, then takes the filtered list
 * together with all live rows of its codes; listaPerScelte joins the two, letting scelteDelCodice
 * fold the rows of each code into choices. Maps by code use the case-folded code as key, so look
 * them up the same way. On the sending side, eseguiConConferma marks a commit whose outcome is
 * unknown, and erroreArticolo turns that into a message saying which articles may have arrived.
 */
#include "shopsync/shell/Archivio.h"

#include "core/Arithmetic.h"
#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/FiltroArticoli.h"
#include "shopsync/shell/Stato.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <optional>

namespace shopsync {

// One reader serves several tables: Id and the name column are required, while the other columns
// are read only where the query has them. For a column that is absent, Voce keeps its default.
std::vector<Voce> leggiVoci(bv::Dataset& q, const char* campoNome)
{
    std::vector<Voce> out;
    perOgniRiga(q, [&](bv::Dataset& r) {
        Voce v;
        v.id = intero(r, "Id");
        v.nome = testo(r, campoNome);
        if (r.fieldIndex(QStringLiteral("Immagine")) >= 0) v.immagine = testo(r, "Immagine");
        if (r.fieldIndex(QStringLiteral("parent_id")) >= 0) v.padre = intero(r, "parent_id");
        if (r.fieldIndex(QStringLiteral("Iva")) >= 0) v.aliquota = numero(r, "Iva");
        if (r.fieldIndex(QStringLiteral("NumeroColore")) >= 0) v.colore = intero(r, "NumeroColore");
        out.push_back(v);
    });
    return out;
}

namespace {

// Where each field of an article is in the article query's row.
struct ColonneArticolo {
    // Pairs of a member pointer and a column index, in one list per type because each type is read
    // by a different accessor.
    std::vector<std::pair<QString Articolo::*, int>> testi;
    std::vector<std::pair<double Articolo::*, int>> numeri;
    std::vector<std::pair<qint64 Articolo::*, int>> interi;
};

ColonneArticolo colonneArticolo(bv::Dataset& q)
{
    auto indice = [&q](const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).index(); };
    // Initialised by position: the three groups must keep the order texts, numbers, integers of
    // the struct. A field added to Articolo stays unread until it is paired with its column here.
    return {{{&Articolo::codice, indice("Codice")},
             {&Articolo::barre, indice("Barre")},
             {&Articolo::descrizione, indice("Descrizione")},
             {&Articolo::dettagliata, indice("DescrizioneDettagliata")},
             {&Articolo::immagine, indice("Immagine")},
             {&Articolo::taglia, indice("Taglia")},
             {&Articolo::colore, indice("Colore")},
             {&Articolo::nomeCategoria, indice("categoria")}},
            {{&Articolo::prezzo, indice("Prezzo")},
             {&Articolo::prezzoCompleto, indice("PrezzoCompleto")},
             {&Articolo::aliquota, indice("AliquotaIva")},
             {&Articolo::sconto, indice("Sconto")},
             {&Articolo::peso, indice("Peso")},
             {&Articolo::giacenza, indice("Giacenza")},
             {&Articolo::quaMinima, indice("QuaMinima")}},
            {{&Articolo::id, indice("Id")},
             {&Articolo::marca, indice("marca_id")},
             {&Articolo::fornitore, indice("Fornitore_ID")},
             {&Articolo::categoria, indice("categoria_id")},
             {&Articolo::iva, indice("Iva_Id")}}};
}

}  // namespace

std::vector<Articolo> leggiArticoli(bv::Dataset& q)
{
    std::vector<Articolo> out;
    // Each column found once, at the first row, not on every row of a long list.
    std::optional<ColonneArticolo> c;
    perOgniRiga(q, [&](bv::Dataset& r) {
        // Done inside the loop, so an empty result looks up no column at all.
        if (!c) c = colonneArticolo(r);
        Articolo a;
        for (const auto& [campo, i] : c->testi) a.*campo = r.field(i).asString();
        for (const auto& [campo, i] : c->numeri) a.*campo = r.field(i).asFloat();
        for (const auto& [campo, i] : c->interi) a.*campo = r.field(i).asLargeInt();
        out.push_back(std::move(a));
    });
    return out;
}

// Gives the active promotions by article id, each list in the order of the promotions' Id. The map
// is empty when the archive's promotions option is off.
QHash<qint64, std::vector<Promozione>> leggiPromozioni(Tform_DB& db)
{
    QHash<qint64, std::vector<Promozione>> out;
    bv::Dataset& opzioni = *db.TableOpzioni;
    // The order of the tests matters: the option's field is read only once the table is known to
    // be open and to have a row.
    if (!opzioni.isActive() || opzioni.isEmpty() || !opzioni.fieldByName(QStringLiteral("Promozioni")).asBoolean()) return out;
    QSqlQuery p = db.Connessione.select(QStringLiteral(
        "select Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine from Promozioni where Attivo = true "
        "order by Id"));
    // The value positions follow the select list above; change both together.
    while (p.next())
        out[p.value(0).toLongLong()].push_back({.prezzo = p.value(1).toDouble(),
                                                .prezzoCompleto = p.value(2).toDouble(),
                                                .aliquota = p.value(3).toDouble(),
                                                .inizio = bv::parseDbDateTime(p.value(4)).date(),
                                                .fine = bv::parseDbDateTime(p.value(5)).date()});
    return out;
}

// The last day counts: on 5 March a promotion ending 5 March stays and one ending 4 March goes.
// One without a valid end date is dropped too. The start date is not looked at.
QHash<qint64, std::vector<Promozione>> promozioniNonFinite(const QHash<qint64, std::vector<Promozione>>& promozioni,
                                                           const QDate& giorno)
{
    QHash<qint64, std::vector<Promozione>> out;
    for (auto i = promozioni.cbegin(); i != promozioni.cend(); ++i) {
        std::vector<Promozione> restano;
        for (const Promozione& p : *i)
            if (p.fine.isValid() && p.fine >= giorno) restano.push_back(p);
        // An article left with no promotion gets no key, so a caller finds it missing and not with
        // an empty list.
        if (!restano.empty()) out.insert(i.key(), std::move(restano));
    }
    return out;
}

// Only tables already open are queried again; a closed one stays closed. restringiAnagrafiche
// comes last, so that it works on the fresh rows.
void rileggiArchivio(Tform_DB& db)
{
    for (bv::Dataset* q : {db.TablePrezziar, db.TableDitta, db.TableOpzioni, db.TableCategorie, db.TableFornitori, db.TableMarche,
                           db.TableIva, db.TableTaglie, db.TableColori})
        if (q->isActive()) q->requery();
    restringiAnagrafiche(db, Stato());
}

namespace {

// By case-folded code, the rows of the filtered list's codes that pass `condizione`, in the archive's order.
QHash<QString, std::vector<Articolo>> righeDeiCodiciDellaLista(Tform_DB& db, const QString& condizione)
{
    const bv::Dataset& lista = *db.TablePrezziar;
    // The list's own statement is wrapped as a subquery, so the filter applies to its result and
    // cannot mix with its where clause. The brackets keep an "or" in the filter together.
    QString codici = QStringLiteral("select Codice from (") + lista.sql() + QStringLiteral(") as _l");
    if (!lista.filter().trimmed().isEmpty()) codici += QStringLiteral(" where (") + lista.filter() + QLatin1Char(')');
    bv::Dataset righe(db.Connessione, QStringLiteral("RigheDeiCodici"));
    // The parameters are bound in the order their placeholders appear in the text: the list's,
    // then the filter's. condizione comes before both and so must have no placeholder of its own.
    righe.setSql(QStringLiteral("select * from Prezziar where ") + condizione + QStringLiteral(" and Codice in (") + codici +
                     QStringLiteral(") order by Id"),
                 lista.sqlParams() + lista.filterParams());
    righe.open();
    QHash<QString, std::vector<Articolo>> out;
    // Codes that differ only in letter case end up under one key, still ordered by Id.
    for (Articolo& r : leggiArticoli(righe)) out[r.codice.toCaseFolded()].push_back(std::move(r));
    return out;
}

}  // namespace

QHash<QString, std::vector<Articolo>> leggiRigheDeiCodici(Tform_DB& db)
{
    return righeDeiCodiciDellaLista(db, QStringLiteral("DaAggiornareWeb = true and annullato = false"));
}

// The opposite selection to leggiRigheDeiCodici: rows cancelled or not meant for the web, again
// only for codes in the list.
QHash<QString, std::vector<Articolo>> leggiRigheRitirateDeiCodici(Tform_DB& db)
{
    // The brackets are needed: "and" binds tighter than "or", and without them the limit to the
    // list's codes would cover the second test alone.
    return righeDeiCodiciDellaLista(db, QStringLiteral("(annullato = true or DaAggiornareWeb = false)"));
}

// Rounded to four decimals, halves away from zero: a result of 12.34567 becomes 123456.7, then
// 123457, then 12.3457.
double prezzoScontato(const Articolo& a)
{
    return std::round(CalcolaImponibileRiga(0, a.sconto, 0, 0, 0, a.prezzo, 1) * 10000) / 10000;
}

ArticoliDaInviare leggiArticoliDaInviare(Tform_DB& db)
{
    // Must come first, or the list below would be built from rows read before the latest changes
    // to the archive.
    rileggiArchivio(db);
    ArticoliDaInviare a;
    a.articoli = leggiArticoli(*db.TablePrezziar);
    // The counts are added up because the database may group "ab" and "AB" apart while the folded
    // key is one: 2 rows and 1 row give 3.
    QSqlQuery g = db.Connessione.select(
        QStringLiteral("select Codice, count(*) from prezziar where DaAggiornareWeb = true and annullato = false group by Codice"));
    while (g.next()) a.righePerCodice[g.value(0).toString().toCaseFolded()] += g.value(1).toInt();
    a.righeDeiCodici = leggiRigheDeiCodici(db);
    return a;
}

// Folds the rows of one code into distinct choices of size and colour. The first row of a choice
// supplies its id, price and texts, and later ones only add stock. Rows that cannot stand as a
// choice go into escluse and get no entry in sceltaDi, which listaPerScelte relies on to recognise
// them.
ScelteCodice scelteDelCodice(const std::vector<Articolo>& righe, Mancante mancante)
{
    ScelteCodice out;
    bool conTaglia = false, conColore = false;
    for (const Articolo& r : righe) {
        conTaglia |= !r.taglia.isEmpty();
        conColore |= !r.colore.isEmpty();
    }
    // An empty size or colour matches any value, since it stands for "any".
    auto pari = [](const QString& a, const QString& b) { return a.isEmpty() || b.isEmpty() || a.compare(b, Qt::CaseInsensitive) == 0; };
    // A row is incomplete when it lacks a size or a colour that some other row of the code has.
    auto distinta = [&](const Articolo& r) {
        const bool incompleta = (conTaglia && r.taglia.isEmpty()) || (conColore && r.colore.isEmpty());
        // In this mode a code with no sizes and no colours at all has every row left out. In the
        // other mode, (M, no colour) beside (M, red) is left out because both cover M red, while
        // beside (L, red) it stays, as the sizes differ.
        if (mancante == Mancante::Escluso) return !incompleta && (conTaglia || conColore);
        // "Any" is wrong only where another row of the code has a value it would stand for too.
        return !incompleta || std::none_of(righe.cbegin(), righe.cend(), [&](const Articolo& q) {
            return q.id != r.id && pari(r.taglia, q.taglia) && pari(r.colore, q.colore);
        });
    };
    // Holds positions in out.scelte and not pointers, because the vector may move its elements as
    // it grows.
    QHash<QString, size_t> perChiave;
    for (const Articolo& r : righe) {
        if (!distinta(r)) {
            out.escluse.push_back(r);
            continue;
        }
        // The line break keeps the two parts apart: size "X" with colour "L" must not share a key
        // with size "XL" and no colour.
        const QString k = r.taglia.toCaseFolded() + QLatin1Char('\n') + r.colore.toCaseFolded();
        const auto i = perChiave.constFind(k);
        if (i == perChiave.cend()) {
            perChiave.insert(k, out.scelte.size());
            out.scelte.push_back(r);
            // Negative stock counts as zero here and below, so one row's shortfall does not eat
            // another's stock: rows of -2 and 5 give 5, not 3.
            out.scelte.back().giacenza = std::max(0.0, r.giacenza);
            out.sceltaDi.insert(r.id, r.id);
            out.righeDi.insert(r.id, 1);
            continue;
        }
        Articolo& s = out.scelte[*i];
        s.giacenza += std::max(0.0, r.giacenza);
        out.sceltaDi.insert(r.id, s.id);
        ++out.righeDi[s.id];
    }
    // The choices differ in their folded pair, so as many choices as sizes times colours means
    // that each pair exists. Sizes S and M in red and blue need 4 choices; with 3 it is no grid. A
    // code without colours counts the empty colour as one, so two sizes make 2 x 1.
    QSet<QString> taglie, colori;
    for (const Articolo& s : out.scelte) {
        taglie.insert(s.taglia.toCaseFolded());
        colori.insert(s.colore.toCaseFolded());
        // A choice open to any size or colour rules out a grid, even where the counts happen to
        // agree.
        if ((conTaglia && s.taglia.isEmpty()) || (conColore && s.colore.isEmpty())) out.griglia = false;
    }
    out.griglia = out.griglia && out.scelte.size() == size_t(taglie.size()) * size_t(colori.size());
    return out;
}

namespace {

// Two decimals and a decimal comma: 12.5 becomes "12,50".
QString euro(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString scelta(const Articolo& a)
{
    QStringList parti;
    if (!a.taglia.isEmpty()) parti << QStringLiteral("taglia %1").arg(a.taglia);
    if (!a.colore.isEmpty()) parti << QStringLiteral("colore %1").arg(a.colore);
    return parti.join(u' ');
}

}  // namespace

QStringList avvisiDelCodice(const std::vector<Articolo>& righe, const ScelteCodice& scelte)
{
    QStringList out;
    // One notice per choice made of several rows. The stock is written without trailing zeros, 7
    // as "7" and 2.5 as "2,5".
    for (const Articolo& s : scelte.scelte)
        if (const int n = scelte.righeDi.value(s.id); n > 1)
            out << QStringLiteral("%1 %2: %3 righe, nel negozio una sola scelta con la giacenza di tutte (%4) e il prezzo della prima "
                                  "(%5 €).")
                       .arg(s.codice, scelta(s))
                       .arg(n)
                       .arg(QString::number(s.giacenza, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')), euro(s.prezzoCompleto));
    const bool taglie = std::any_of(righe.cbegin(), righe.cend(), [](const Articolo& r) { return !r.taglia.isEmpty(); });
    const bool colori = std::any_of(righe.cbegin(), righe.cend(), [](const Articolo& r) { return !r.colore.isEmpty(); });
    for (const Articolo& e : scelte.escluse) {
        // The last case is reached when no row of the code has what this one lacks, as when a code
        // without sizes and colours is left out under Mancante::Escluso.
        const QString manca = taglie && e.taglia.isEmpty()   ? QStringLiteral("taglia")
                              : colori && e.colore.isEmpty() ? QStringLiteral("colore")
                                                             : QStringLiteral("taglia né colore");
        out << QStringLiteral("Articolo %1 «%2»%3 non trasferito: è senza %4 accanto ad altre righe del codice, e il negozio non lo "
                              "potrebbe offrire come una scelta a sé; indicarla o toglierlo dal web.")
                   .arg(e.codice, e.descrizione, e.barre.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.barre), manca);
    }
    return out;
}

// Walks the list in its order and replaces the rows of each grouped code with its choices, each
// sent once. The choices are worked out from all live rows of the code in righeDeiCodici, so a
// filter on the list does not change their stock or price.
ListaPerScelte listaPerScelte(const std::vector<Articolo>& lista, const QHash<QString, std::vector<Articolo>>& righeDeiCodici,
                              Mancante mancante, const std::function<bool(const QString& codice)>& inGruppo)
{
    ListaPerScelte out;
    QHash<QString, ScelteCodice> codici;
    QSet<qint64> inviate;
    for (const Articolo& a : lista) {
        const QString codice = a.codice.toCaseFolded();
        const auto righe = righeDeiCodici.constFind(codice);
        // Passed through untouched: articles with no code, codes the caller does not group and
        // codes with no live rows.
        if (a.codice.isEmpty() || !inGruppo(a.codice) || righe == righeDeiCodici.cend()) {
            out.articoli.push_back(a);
            continue;
        }
        // Worked out at the first row of a code and reused for the others, so the code's notices
        // are added only once.
        auto k = codici.find(codice);
        if (k == codici.end()) {
            k = codici.insert(codice, scelteDelCodice(*righe, mancante));
            QSet<qint64>& ids = out.scelte[codice];
            for (const Articolo& s : k->scelte) ids.insert(s.id);
            out.avvisi << avvisiDelCodice(*righe, *k);
        }
        const auto s = k->sceltaDi.constFind(a.id);
        // A row the code's rows do not hold (not for the web) goes as it is.
        if (s == k->sceltaDi.cend()
            && std::none_of(righe->cbegin(), righe->cend(), [&a](const Articolo& r) { return r.id == a.id; })) {
            out.articoli.push_back(a);
            continue;
        }
        // A row left out, or a choice already in the list.
        if (s == k->sceltaDi.cend() || inviate.contains(*s)) continue;
        // The choice takes the place of the first of its rows met in the list, and what is sent is
        // the choice itself. If rows 11 and 12 are both M red and the list holds only 12, article
        // 11 goes out with the stock of both.
        inviate.insert(*s);
        for (const Articolo& c : k->scelte)
            if (c.id == *s) out.articoli.push_back(c);
    }
    return out;
}

// Adds a notice for promotions of the listed articles that lack an end date or start later, then
// returns the ones not yet ended. The returned map is cut by end date only: it covers articles
// outside the list too and still holds promotions that have yet to start.
QHash<qint64, std::vector<Promozione>> promozioniDaInviare(const QHash<qint64, std::vector<Promozione>>& promozioni,
                                                           const std::vector<const Articolo*>& articoli, const QDate& giorno,
                                                           QStringList& avvisi, Inizio inizio)
{
    QSet<qint64> visti;
    for (const Articolo* a : articoli) {
        const auto i = promozioni.constFind(a->id);
        // The same article may appear more than once in the list; its notices are given once.
        if (i == promozioni.cend() || visti.contains(a->id)) continue;
        visti.insert(a->id);
        const QString quale = scelta(*a);
        const QString chi = QStringLiteral("%1 «%2»%3").arg(a->codice, a->descrizione, quale.isEmpty() ? QString() : QLatin1Char(' ') + quale);
        if (std::any_of(i->cbegin(), i->cend(), [](const Promozione& p) { return !p.fine.isValid(); }))
            avvisi << QStringLiteral("Promozione di %1 non inviata: non ha una data di fine, e il negozio la venderebbe senza fine; "
                                     "indicarla nella promozione.")
                          .arg(chi);
        // Here the caller has future starts kept, so there is nothing to tell about them.
        if (inizio == Inizio::Tenuto) continue;
        for (const Promozione& p : *i)
            if (p.fine.isValid() && p.fine >= giorno && p.inizio.isValid() && p.inizio > giorno)
                avvisi << QStringLiteral("Promozione di %1 non inviata: comincia il %2, e la invia il primo aggiornamento fatto da quel "
                                         "giorno.")
                              .arg(chi, p.inizio.toString(u"dd/MM/yyyy"));
    }
    return promozioniNonFinite(promozioni, giorno);
}

// Sums only positive stock, matching scelteDelCodice, which counts negative stock as zero. A code
// with nothing in stock has no key, so a missing key is to be read as 0.
QHash<QString, double> leggiGiacenze(bv::Connection& archivio)
{
    QHash<QString, double> out;
    QSqlQuery g = archivio.select(QStringLiteral(
        "select Codice, sum(Giacenza) from prezziar where DaAggiornareWeb = true and annullato = false and Giacenza > 0 "
        "group by Codice"));
    while (g.next()) out[g.value(0).toString().toCaseFolded()] += g.value(1).toDouble();
    return out;
}

QHash<qint64, double> leggiAliquote(bv::Connection& archivio)
{
    QHash<qint64, double> out;
    QSqlQuery i = archivio.select(QStringLiteral("select Id, Iva from Iva"));
    while (i.next()) out.insert(i.value(0).toLongLong(), i.value(1).toDouble());
    return out;
}

QString motivoMancante(Anagrafica tipo, const QString& nome)
{
    const QString aggiorna = QStringLiteral(" non è nel negozio: aggiornare le anagrafiche con gli articoli.");
    // No default case, so a compiler can warn when a new kind is added without its text; the empty
    // return below only covers a value outside the list.
    switch (tipo) {
    case Anagrafica::Categoria:
        return QStringLiteral("La categoria «%1» non è nel negozio: segnarla per il web e aggiornare le anagrafiche con gli articoli.")
            .arg(nome);
    case Anagrafica::Iva: return QStringLiteral("L'aliquota IVA «%1»").arg(nome) + aggiorna;
    case Anagrafica::Taglia: return QStringLiteral("La taglia «%1»").arg(nome) + aggiorna;
    case Anagrafica::Colore: return QStringLiteral("Il colore «%1»").arg(nome) + aggiorna;
    }
    return {};
}

// An id with no entry still gives the user something to look up: 42 becomes "n. 42".
QString nomeVoce(const std::vector<Voce>& voci, qint64 id)
{
    const auto v = std::find_if(voci.cbegin(), voci.cend(), [id](const Voce& x) { return x.id == id; });
    return v != voci.cend() ? v->nome : QStringLiteral("n. %1").arg(id);
}

namespace {

// "A «…», B «…»": a long list is named in part; the owner reads where it stopped and how much is left.
QString nominati(const QStringList& articoli)
{
    // With 12 articles the text names 10 and ends in " e altri 2".
    constexpr qsizetype kNominati = 10;
    QString testo = articoli.mid(0, kNominati).join(u", ");
    if (articoli.size() > kNominati) testo += QStringLiteral(" e altri %1").arg(articoli.size() - kNominati);
    return testo;
}

QString articolo(const Articolo& a) { return QStringLiteral("%1 «%2»").arg(a.codice, a.descrizione); }

// Where a run cut off by a lost line stopped: the articles that may be in the shop (the batch whose
// COMMIT was on its way, `forse` products from `corrente`), then those surely not transferred.
QString doveFermato(const std::vector<std::vector<const Articolo*>>& prodotti, size_t corrente, size_t forse)
{
    // Capped at the end of the list: with 5 products, corrente 3 and forse 10, the uncertain ones
    // are products 3 and 4.
    const size_t fine = std::min(prodotti.size(), corrente + forse);
    QStringList inViaggio, nonInviati;
    for (size_t i = corrente; i < prodotti.size(); ++i)
        for (const Articolo* a : prodotti[i]) (i < fine ? inViaggio : nonInviati) << articolo(*a);
    // Needs corrente inside the list and a product with at least one article; erroreArticolo
    // checks the first before calling.
    const QString fermo = articolo(*prodotti[corrente].front());
    // Happens when forse is 0: no commit was on its way, so the message can say for certain that
    // nothing from here on was transferred.
    if (inViaggio.isEmpty())
        return QStringLiteral("\nTrasferimento fermato all'articolo %1: non sono stati trasferiti né quello né i successivi (%2): ")
                   .arg(fermo)
                   .arg(nonInviati.size())
               + nominati(nonInviati) + QLatin1Char('.');
    // Counts articles, not products: a single product with three sizes already takes the plural
    // wording.
    QString testo = inViaggio.size() == 1
                        ? QStringLiteral("\nTrasferimento fermato all'articolo %1: la linea si è interrotta mentre il negozio lo "
                                         "registrava, quindi può essere già nel negozio; il prossimo aggiornamento lo completa.")
                              .arg(fermo)
                        : QStringLiteral("\nTrasferimento fermato all'articolo %1: la linea si è interrotta mentre il negozio registrava "
                                         "quello e i successivi fino all'articolo %2 (%3 in tutto), che quindi possono essere già nel "
                                         "negozio; il prossimo aggiornamento li completa.")
                              .arg(fermo, inViaggio.last())
                              .arg(inViaggio.size());
    if (!nonInviati.isEmpty())
        testo += QStringLiteral(" Non sono stati trasferiti gli articoli dopo %1 (%2): ")
                     .arg(inViaggio.size() == 1 ? QStringLiteral("questo") : QStringLiteral("questi"))
                     .arg(nonInviati.size())
                 + nominati(nonInviati) + QLatin1Char('.');
    return testo;
}

}  // namespace

// Returns the error to show instead of throwing it. The result is a plain ErroreMySql, even where
// e itself is returned, so callers must test for ConfermaIncerta or ArticoloRifiutato on the
// original exception.
ErroreMySql erroreArticolo(const ErroreMySql& e, const std::vector<std::vector<const Articolo*>>& prodotti, size_t corrente)
{
    if (e.connessionePersa()) {
        // No article is to blame: the run stopped where the shop stopped answering.
        if (corrente >= prodotti.size()) return e;
        // Only ConfermaIncerta says how many products were in the batch being committed; any other
        // lost connection leaves none in doubt.
        const auto* incerta = dynamic_cast<const ConfermaIncerta*>(&e);
        return ErroreMySql(e.messaggio() + doveFermato(prodotti, corrente, incerta ? incerta->prodotti() : 0), e.istruzione(), true);
    }
    const auto* rifiuto = dynamic_cast<const ArticoloRifiutato*>(&e);
    // The article named by the exception comes first; failing that, the last article of the
    // current product. Past the end of the list there is no article to name, and the error goes
    // back as it is.
    const Articolo* rifiutato = rifiuto ? &rifiuto->articolo() : corrente < prodotti.size() ? prodotti[corrente].back() : nullptr;
    if (!rifiutato) return e;
    size_t da = corrente;
    // The refused article may belong to a product other than corrente, so its own is searched for.
    // The comparison is by address: the exception must refer to the same Articolo objects that
    // prodotti points to.
    for (size_t i = 0; i < prodotti.size(); ++i)
        if (std::find(prodotti[i].cbegin(), prodotti[i].cend(), rifiutato) != prodotti[i].cend()) da = i;
    QStringList altri;
    // Starts from the refused article's own product, because a product is written whole or not at
    // all. With products A, B1+B2 and C and B1 refused, the message lists B2 and C.
    for (size_t i = da; i < prodotti.size(); ++i)
        for (const Articolo* a : prodotti[i])
            if (a != rifiutato) altri << articolo(*a);
    QString testo = QStringLiteral("Articolo %1 non trasferito.\n").arg(articolo(*rifiutato)) + e.messaggio();
    if (!altri.isEmpty())
        testo += QStringLiteral("\nNon trasferiti neanche gli articoli successivi (%1): ").arg(altri.size()) + nominati(altri) + QLatin1Char('.');
    return ErroreMySql(testo, e.istruzione());
}

// Statements before the failed one were carried out. From the failed one on, a statement is in
// doubt only if the connection was lost after it had been sent. With a loss at 2 and the last sent
// 3: position 1 is Eseguita, 3 is Forse, 4 is NonInviata.
EsitoIstruzione esitoIstruzione(const ErroreMySql& e, const ConnessioneMySql& c, int posizione)
{
    if (posizione < e.istruzione()) return EsitoIstruzione::Eseguita;
    return e.connessionePersa() && posizione <= c.ultimaInviata() ? EsitoIstruzione::Forse : EsitoIstruzione::NonInviata;
}

// The last statement must be the COMMIT, since the outcome is judged by its position. prodotti is
// the number of products it covers and travels with the exception, for doveFermato to use.
RigheMySql eseguiConConferma(ConnessioneMySql& c, const std::vector<IstruzioneMySql>& istruzioni, size_t prodotti)
{
    try {
        return c.eseguiInsieme(istruzioni);
    } catch (const ErroreMySql& e) {
        // In doubt only when the COMMIT had gone out before the line dropped. Otherwise the bare
        // throw passes on the original exception with its own type, which erroreArticolo needs to
        // recognise a refused article.
        if (e.connessionePersa() && esitoIstruzione(e, c, int(istruzioni.size()) - 1) == EsitoIstruzione::Forse) throw ConfermaIncerta(e, prodotti);
        throw;
    } catch (const bv::RunCancelled&) {
        // A cancellation carries no statement position, so the connection is asked for the last
        // one sent. If that was the COMMIT, the shop may have recorded the batch in spite of the
        // cancellation.
        if (c.ultimaInviata() == int(istruzioni.size()) - 1) throw AnnullataIncerta{{}, prodotti};
        throw;
    }
}

}  // namespace shopsync
