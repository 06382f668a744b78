/*
 * Fills a fresh archive with seven articles and gives the article tests short helpers to look up,
 * list and count rows and to set options. Helpers that write or insert by SQL requery the dataset
 * afterwards, because form_DB's tables would otherwise still show the old rows.
 */
#include "ArticoliFixture.h"

#include "core/DataModule.h"

using namespace Qt::StringLiterals;

void ArticoliTest::SetUp()
{
    // The codes come in pairs that differ where a LIKE wildcard would match: an unescaped K_1 also
    // finds KX1, and 50% also finds 500. D1 is the one row with annullato set to 1.
    conn().execScript(
        "insert into prezziar (Codice, Descrizione, Barre, Fornitore, Reparto, Modello, Note, Colore, Taglia, marca,"
        " categoria, Scaffale, Giacenza, annullato) values"
        " ('V4', 'Vite 4mm', '00000123', 'Rossi', 'Ferramenta', 'M1', 'zincata', 'Rosso', 'XL', 'Acme', 'Viti', 'S1', 5, 0),"
        " ('V8', 'Vite 8mm', '1234567890', 'Bianchi', null, null, null, null, null, null, null, null, 0, 0),"
        " ('K_1', 'Dell''arte chiave', null, null, null, null, null, null, null, null, null, null, 2, 0),"
        " ('KX1', 'Dellarte pinza', null, null, null, null, null, null, null, null, null, null, 0, 0),"
        " ('L%1', 'Sconto 50% lampada', null, null, null, null, null, null, null, null, null, null, 0, 0),"
        " ('LZ9', 'Sconto 500 lampade', null, null, null, null, null, null, null, null, null, null, 0, 0),"
        " ('D1', 'Dado*stella', null, null, null, null, null, null, null, null, null, null, 0, 1);");
    form_DB->Table1->requery();
}

qint64 ArticoliTest::idDi(const QString& codice)
{
    // An unknown code gives a null scalar, so the result is 0.
    return conn().scalar(u"select Id from prezziar where Codice = ?"_s, {codice}).toLongLong();
}

QStringList ArticoliTest::codiciElencati()
{
    bv::Dataset* a = form_DB->Table1;
    QStringList out;
    for (int r = 0; r < a->recordCount(); ++r) out << a->valueAt(r, a->fieldIndex(u"Codice"_s)).toString();
    return out;
}

int ArticoliTest::righe(const char* tabella)
{
    // A table name cannot be a bound parameter, hence the concatenation.
    return conn().scalar(u"select count(*) from "_s + QLatin1String(tabella)).toInt();
}

void ArticoliTest::opzione(const char* colonna, const QVariant& v)
{
    conn().exec(u"update opzioni set %1 = ?"_s.arg(QLatin1String(colonna)), {v});
    form_DB->TableOpzioni->requery();
}
