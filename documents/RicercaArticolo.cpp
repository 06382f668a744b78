#include "RicercaArticolo.h"

#include "core/TextHelpers.h"
#include "platform/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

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

int primo(bv::Connection& c, const QString& condizione, const QVariantList& valori)
{
    const QList<int> ids = articoli(c, condizione, valori, 1);
    return ids.isEmpty() ? 0 : ids.first();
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

int CercaArticoloPerBarre(bv::Connection& c, const QString& barre)
{
    if (barre.isEmpty()) return 0;
    const QSqlRecord o = c.firstRow(u"select CodiciBarreInterni, LungCodBarreInterni, CodBarProdottiPostali, LungCodBarrePostali"
                                    " from opzioni order by Id limit 1"_s);
    const bool interni = o.value(0).toInt() != 0, postali = o.value(2).toInt() != 0;
    const int lungInterni = o.value(1).toInt(), lungPostali = o.value(3).toInt();
    if (const int id = primo(c, u"Barre = ?"_s, {barre})) return id;
    // Internal barcodes are stored with their leading zeros; the label or the operator drops them.
    if (interni && barre.size() <= lungInterni)
        if (const int id = primo(c, u"Barre = ?"_s, {barre.rightJustified(lungInterni, u'0')})) return id;
    // Postal products carry variable digits after a fixed prefix. Without a prefix length every
    // barcode would match, so none does.
    if (postali && lungPostali > 0)
        return primo(c, u"Barre like ? escape '\\'"_s, {inizioLetterale(PrimiCaratteri(barre, lungPostali))});
    return 0;
}

ArticoliPerCodice CercaArticoloPerCodice(bv::Connection& c, const QString& codice, int fornitoreId)
{
    if (codice.isEmpty()) return {};
    QList<int> ids;
    if (fornitoreId >= 0) ids = articoli(c, u"Codice = ? and Fornitore_ID = ?"_s, {codice, fornitoreId}, 2);
    if (ids.isEmpty()) ids = articoli(c, u"Codice = ?"_s, {codice}, 2);
    return {ids.isEmpty() ? 0 : ids.first(), int(ids.size())};
}
