#include "RicercaArticolo.h"

#include "core/TextHelpers.h"
#include "platform/Connection.h"
#include "platform/DialogService.h"
#include "platform/Prezzi.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The first articles in use under a condition, in the article list's order, at most `quanti`.
// The "+" keeps the planner on the condition's index (barcode, code): without statistics it would
// walk the index of the articles in use by description, every one of them.
QList<int> articoli(bv::Connection& c, const QString& condizione, const QVariantList& valori, int quanti)
{
    QSqlQuery q = c.select(u"select Id from prezziar where +annullato = 0 and "_s + condizione +
                               u" order by +Descrizione, Id limit %1"_s.arg(quanti),
                           valori);
    QList<int> ids;
    while (q.next()) ids << q.value(0).toInt();
    return ids;
}

// The text as the start of a LIKE pattern (ESCAPE '\'): every character stands for itself.
QString inizioLetterale(const QString& testo)
{
    QString r;
    for (const QChar ch : testo) {
        if (ch == u'\\' || ch == u'%' || ch == u'_') r += u'\\';
        r += ch;
    }
    return r + u'%';
}

}  // namespace

QList<int> ArticoliPerBarre(bv::Connection& c, const QString& barre)
{
    if (barre.isEmpty()) return {};
    const QSqlRecord o = c.firstRow(u"select CodiciBarreInterni, LungCodBarreInterni, CodBarProdottiPostali, LungCodBarrePostali"
                                    " from opzioni order by Id limit 1"_s);
    const bool interni = o.value(0).toInt() != 0, postali = o.value(2).toInt() != 0;
    const int lungInterni = o.value(1).toInt(), lungPostali = o.value(3).toInt();
    // Enough to choose from; a postal prefix shared by more is no reading anyone could choose in.
    constexpr int quanti = 100;
    if (const QList<int> ids = articoli(c, u"Barre = ?"_s, {barre}, quanti); !ids.isEmpty()) return ids;
    // Internal barcodes are stored with their leading zeros; the label or the operator drops them.
    if (interni && barre.size() <= lungInterni)
        if (const QList<int> ids = articoli(c, u"Barre = ?"_s, {barre.rightJustified(lungInterni, u'0')}, quanti);
            !ids.isEmpty())
            return ids;
    // Postal products carry variable digits after a fixed prefix. Without a prefix length every
    // barcode would match, so none does.
    if (postali && lungPostali > 0)
        return articoli(c, u"Barre like ? escape '\\'"_s, {inizioLetterale(PrimiCaratteri(barre, lungPostali))}, quanti);
    return {};
}

ArticoloLetto ScegliArticoloPerBarre(bv::Connection& c, const QString& barre)
{
    const QList<int> ids = ArticoliPerBarre(c, barre);
    if (ids.size() < 2) return {ids.value(0), false};
    QStringList ordinati;
    for (const int id : ids) ordinati << QString::number(id);
    QSqlQuery q = c.select(u"select p.Codice, p.Descrizione, p.Taglia, p.Colore, p.Prezzo from json_each(?) j"
                           " join prezziar p on p.Id = j.value order by j.key"_s,
                           {u"["_s + ordinati.join(u',') + u"]"_s});
    QStringList voci;
    while (q.next()) {
        QString voce = q.value(0).toString().isEmpty() ? u"«%1»"_s.arg(q.value(1).toString())
                                                        : u"%1 «%2»"_s.arg(q.value(0).toString(), q.value(1).toString());
        if (!q.value(2).toString().isEmpty()) voce += u", taglia "_s + q.value(2).toString();
        if (!q.value(3).toString().isEmpty()) voce += u", colore "_s + q.value(3).toString();
        voce += u", valore unitario "_s + bv::formatPrice(q.value(4).toDouble());
        // The dialog gives back the text chosen: two articles alike in every word stay two voices.
        const QString base = voce;
        for (int n = 2; voci.contains(voce); ++n) voce = u"%1 (%2)"_s.arg(base).arg(n);
        voci << voce;
    }
    q.finish();
    if (voci.size() != ids.size()) return {0, true};
    const std::optional<int> scelta = bv::dialogs().choice(
        u"Codice a barre di più articoli"_s,
        u"Il codice a barre %1 è di %2 articoli: quale si vuole usare?"_s.arg(barre).arg(ids.size()), voci, 0);
    if (!scelta || *scelta < 0 || *scelta >= ids.size()) return {0, true};
    return {ids.at(*scelta), false};
}

ArticoliPerCodice CercaArticoloPerCodice(bv::Connection& c, const QString& codice, int fornitoreId)
{
    if (codice.isEmpty()) return {};
    QList<int> ids;
    if (fornitoreId >= 0) ids = articoli(c, u"Codice = ? and Fornitore_ID = ?"_s, {codice, fornitoreId}, 2);
    if (ids.isEmpty()) ids = articoli(c, u"Codice = ?"_s, {codice}, 2);
    return {ids.isEmpty() ? 0 : ids.first(), int(ids.size())};
}
