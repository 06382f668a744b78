#include "DataModule.h"
#include "ColonneImporto.h"
#include "RataPagata.h"

#include "platform/DBField.h"
#include "platform/Prezzi.h"
#include "platform/RigaScomparsa.h"

namespace {

struct QueryDef {
    bv::Dataset* Tform_DB::*member;
    const char* name;
    const char* source;  // "" when it is "Source" + the name's suffix
    const char* updateTable;
    const char* sql;
};

const QueryDef kQueries[] = {
#define BV_QUERY(name, source, table, sql) {&Tform_DB::name, #name, source, table, sql},
#include "DataModuleQueries.inc"
#undef BV_QUERY
};

}  // namespace

void Tform_DB::createQueries()
{
    // Its amounts read as money in every grid, whatever query shows them; prices with their decimals.
    bv::setMoneyColumnRule(colonnaImporto);
    bv::setPriceColumnRule(colonnaPrezzo);
    for (const QueryDef& d : kQueries) {
        const QString name = QString::fromLatin1(d.name);
        auto* ds = new bv::Dataset(Connessione, name);
        ds->setSql(QString::fromUtf8(d.sql));
        ds->setUpdateTable(QString::fromLatin1(d.updateTable));
        this->*d.member = ds;
        m_queries << ds;
        m_byName.insert(name.toLower(), ds);
        const QString source = *d.source ? QString::fromLatin1(d.source)
                                         : QStringLiteral("Source") + name.mid(int(qstrlen("Table")));
        m_bySource.insert(source.toLower(), ds);
    }

    // Another workstation rebuilding a document's schedule (new terms) takes away the instalment shown.
    bv::setVanishedRowMessage(*TableFatturaScadenze,
        QStringLiteral("La rata non esiste più: un'altra postazione l'ha modificata o eliminata."));

    // The data-change event of a data source fires on a new current record, a changed value and a new row set.
    auto colori = [this] {
        if (SourceColoriDataChange) SourceColoriDataChange();
    };
    connect(TableColori, &bv::Dataset::scrolled, this, colori);
    connect(TableColori, &bv::Dataset::fieldChanged, this, colori);
    connect(TableColori, &bv::Dataset::rowsReset, this, colori);
}
