#pragma once
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

namespace bv { class Dataset; }

// The record routines every list and detail form keeps its rows through. The key field is the
// name of the query's identity column ("Id", "ID").

// Puts the defaults of table Personalizzazioni for one record kind (NomeTabella = key) into the
// current record of `record`, which is put into edit (a record being inserted stays so). A type
// other than "t", "n" or "f" is ignored. Throws bv::DbError for a column the record lacks or a
// value that is not a number.
void ApplicaPersonalizzazioni(const QString& key, bv::Dataset& record, bv::Dataset& personalizzazioni);

// Posts the current row and leaves it in edit. When the archive refuses the row, the error is
// shown, the row keeps its state and values for the user to mend, and the result is false.
bool SalvaRecord(bv::Dataset& query);

// Posts the current rows of several queries on one connection in one transaction, then runs
// `poi` (writes that go with the rows, such as a new name copied into documents) in it too: all
// are stored or none. When the archive refuses any of it, the error is shown and every row is back
// in its state with the values on screen, as SalvaRecord leaves a refused row; the result is false.
bool SalvaRecordInsieme(const QList<bv::Dataset*>& righe, const std::function<void()>& poi = {});

// Posts the current row, re-reads the query and stays on the row (a new one by the identity the
// archive gave it), even when the save took it out of the query's filter: the form goes on editing
// the record it saved. A refused row is handled as by SalvaRecord.
bool SalvaRecordConIdentity(bv::Dataset& query, const QString& keyField);

// Deletes the current row and moves to the row before it (after the first row: the one after).
// Asks nothing: callers confirm first. Throws bv::DbError when the archive refuses.
void EliminaRecord(bv::Dataset& query, const QString& keyField);

// Re-reads the query staying on the current row, kept while it no longer matches the query; with no
// current row (key null or not positive) the query is left as it is.
void RicaricaQuery(bv::Dataset& query, const QString& keyField);

// Several queries re-read together (a document's header and its rows), each staying on its own
// current row as RicaricaQuery does; read in one transaction of the first one's connection, so
// they show the archive at one moment.
struct QueryDaRicaricare {
    bv::Dataset& query;
    QString keyField;
};
void RicaricaQuery(std::initializer_list<QueryDaRicaricare> queries);
