#include "shopsync/shell/DataModule.h"

#include "core/Archive.h"
#include "core/ColonneImporto.h"
#include "platform/ComputerName.h"
#include "platform/DBField.h"
#include "platform/Prezzi.h"
#include "shopsync/shell/Stato.h"

namespace shopsync {

Tform_DB* form_DB = nullptr;

namespace {

struct Query {
    bv::Dataset* Tform_DB::*membro;
    const char* nome;
    const char* sql;
};

// Only the articles marked for the web, in use and in stock; only the categories marked for the web.
const Query kQuery[] = {
    {&Tform_DB::TableCategorie, "TableCategorie",
     "select * from PrezziarCategorie where DaAggiornareWeb=true order by parent_id, ID"},
    {&Tform_DB::TableFornitori, "TableFornitori", "select * from Fornitor order by Fornitore"},
    {&Tform_DB::TableMarche, "TableMarche", "select * from Marche order by Descrizione"},
    {&Tform_DB::TablePrezziar, "TablePrezziar",
     "select * from Prezziar where DaAggiornareWeb=true and annullato=false and Giacenza>0 order by Descrizione"},
    {&Tform_DB::TableReparti, "TableReparti", "select * from Reparti order by Descrizione"},
    {&Tform_DB::TableDitta, "TableDitta", "select * from Ditta"},
    {&Tform_DB::TableOpzioni, "TableOpzioni", "select * from Opzioni"},
    {&Tform_DB::TableIva, "TableIva", "select * from Iva"},
    {&Tform_DB::TablePromozioni, "TablePromozioni", "select * from Promozioni where Attivo=true"},
    {&Tform_DB::TableTaglie, "TableTaglie", "select * from Taglie order by Descrizione"},
    {&Tform_DB::TableColori, "TableColori", "select * from Colori order by Descrizione"},
};

}  // namespace

Tform_DB::Tform_DB(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("form_DB"));
    // Prices read as money in the grids, as in the main program.
    bv::setMoneyColumnRule(colonnaImporto);
    bv::setPriceColumnRule(colonnaPrezzo);
    Varie = new bv::Dataset(Connessione, QStringLiteral("Varie"), this);
    for (const Query& q : kQuery) {
        this->*q.membro = new bv::Dataset(Connessione, QString::fromLatin1(q.nome), this);
        (this->*q.membro)->setSql(QString::fromLatin1(q.sql));
    }
    TableGriglie = new bv::Dataset(Connessione, QStringLiteral("TableGriglie"), this);
    TableGriglie->setSql(QStringLiteral("select * from Griglie"));
}

Tform_DB::~Tform_DB()
{
    // The queries go before the connection they read.
    qDeleteAll(findChildren<bv::Dataset*>(Qt::FindDirectChildrenOnly));
}

void Tform_DB::FormCreate()
{
    Stato().NomeComputerLocale = bv::computerName();
}

// The main program's examination: only an archive of ours that this build knows, recovered after a crash.
void Tform_DB::apriArchivio(const QString& percorso)
{
    archive::openExisting(Connessione, percorso);
}

void Tform_DB::riapriQuery()
{
    for (const Query& q : kQuery) (this->*q.membro)->close();
    Varie->close();
    Varie->setSql({});
    for (const Query& q : kQuery) (this->*q.membro)->open();
    TableGriglie->close();
    TableGriglie->setSql(QStringLiteral("select * from Griglie where NomeComputer = ?"), {Stato().NomeComputerLocale});
    TableGriglie->open();
}

}  // namespace shopsync
