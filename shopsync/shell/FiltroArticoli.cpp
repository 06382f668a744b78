/*
 * Turns the typed search fields into a condition with bound values, and narrows the registry
 * queries to what the listed articles use. For the narrowing, restringiAnagrafiche collects the
 * distinct values from the article dataset through valoriUsati, keeps them in the synchroniser's
 * state and passes the same lists to the two filter functions. What the user types goes into the
 * bound values, while the condition text is built from fixed column names and operators.
 */
#include "shopsync/shell/FiltroArticoli.h"

#include "core/TextHelpers.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Stato.h"

#include <QDate>

namespace shopsync {

FiltroArticoli costruisciFiltroArticoli(const RicercaArticoli& r)
{
    FiltroArticoli f;
    auto aggiungi = [&f](const QString& termine, const QVariant& valore) {
        if (!f.condizione.isEmpty()) f.condizione += QStringLiteral(" and ");
        f.condizione += termine;
        f.valori << valore;
    };
    const std::pair<const QString*, const char*> testi[] = {
        {&r.descrizione, "Descrizione"}, {&r.codice, "Codice"},   {&r.modello, "Modello"}, {&r.fornitore, "Fornitore"},
        {&r.reparto, "Reparto"},         {&r.marca, "marca"},     {&r.categoria, "categoria"},
    };
    for (const auto& [testo, colonna] : testi) {
        if (testo->isEmpty() || *testo == QLatin1String("*")) continue;
        // The percent sign is added after ModelloLike has run, so it stays a wildcard: a code
        // typed as AB is bound as AB% and finds what begins with AB.
        aggiungi(QStringLiteral("%1 like ? escape '\\'").arg(QLatin1String(colonna)), ModelloLike(*testo) + QLatin1Char('%'));
    }
    const std::pair<const QString*, const char*> date[] = {{&r.daData, ">="}, {&r.aData, "<="}};
    for (const auto& [testo, confronto] : date) {
        const QString t = testo->trimmed();
        if (t.size() != 10) continue;  // a date typed in part
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            // Ten characters that name no day, such as the 30th of February, end here. The terms
            // gathered so far stay in condizione, so errore has to be looked at first.
            f.errore = QStringLiteral("Attenzione la data %1 non è valida.").arg(t);
            return f;
        }
        aggiungi(QStringLiteral("DataInserimento %1 ?").arg(QLatin1String(confronto)), bv::dateText(d));
    }
    return f;
}

ValoriUsati valoriUsati(bv::Dataset& articoli, bool soloPositivi)
{
    ValoriUsati v;
    auto colonna = [&articoli](const char* nome) { return articoli.columnValues(articoli.fieldIndex(QLatin1String(nome))); };
    // The columns are read separately but belong together by index: entry i of each is row i, and
    // the loop below takes its length from the suppliers alone.
    const QVector<QVariant> fornitori = colonna("Fornitore_ID"), marche = colonna("marca_id"), iva = colonna("Iva_Id"),
                            taglie = colonna("Taglia"), colori = colonna("Colore");
    auto id = [soloPositivi](QList<qint64>& lista, const QVariant& valore) {
        // A null or non-numeric value converts to 0. With soloPositivi, 7, 0, 7, 3 gives 7, 3;
        // without it, 7, 0, 3.
        const qint64 n = valore.toLongLong();
        if ((!soloPositivi || n > 0) && !lista.contains(n)) lista << n;
    };
    auto nome = [](QStringList& lista, const QVariant& valore) {
        const QString t = valore.toString();
        if (!t.isEmpty() && !lista.contains(t)) lista << t;  // exact: "m" and "M" are two sizes
    };
    for (qsizetype i = 0; i < fornitori.size(); ++i) {
        id(v.fornitori, fornitori.at(i));
        id(v.marche, marche.at(i));
        id(v.iva, iva.at(i));
        nome(v.taglie, taglie.at(i));
        nome(v.colori, colori.at(i));
    }
    return v;
}

void filtraPerId(bv::Dataset& query, const QList<qint64>& ids)
{
    QVariantList valori;
    for (const qint64 id : ids) valori << id;
    // No ids means no filter, because "in ()" is not valid SQL; ids 4 and 9 give "id in (?,?)".
    query.setFilter(ids.isEmpty() ? QString() : QStringLiteral("id in (%1)").arg(segnaposti(ids.size())), valori);
}

void filtraPerDescrizione(bv::Dataset& query, const QStringList& nomi)
{
    QVariantList valori;
    for (const QString& n : nomi) valori << n;
    query.setFilter(nomi.isEmpty() ? QString() : QStringLiteral("descrizione in (%1)").arg(segnaposti(nomi.size())), valori);
}

void restringiAnagrafiche(Tform_DB& db, StatoSincronizzatore& s)
{
    if (s.Restringi == RestringiAvanti::Nessuno) return;
    const ValoriUsati v = valoriUsati(*db.TablePrezziar, true);
    const bool fornitori = s.Restringi == RestringiAvanti::AncheFornitori;
    // Emptied when suppliers are not narrowed, so that no list from an earlier pass stays in the
    // state.
    s.ListaIdFornitori = fornitori ? v.fornitori : QList<qint64>{};
    s.ListaIdMarche = v.marche;
    s.ListaIdIva = v.iva;
    s.ListaTaglie = v.taglie;
    s.ListaColori = v.colori;
    if (fornitori) filtraPerId(*db.TableFornitori, v.fornitori);
    filtraPerId(*db.TableMarche, v.marche);
    filtraPerId(*db.TableIva, v.iva);
    filtraPerDescrizione(*db.TableTaglie, v.taglie);
    filtraPerDescrizione(*db.TableColori, v.colori);
}

}  // namespace shopsync
