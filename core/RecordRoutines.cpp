#include "RecordRoutines.h"

#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/Dataset.h"
#include "platform/NumeriAmmessi.h"
#include "platform/DialogService.h"

#include <QLocale>

using bv::Dataset;
using bv::DbError;

namespace {

QVariant currentKey(Dataset& q, const QString& keyField)
{
    return q.fieldByName(keyField).value();
}

bool isPositiveKey(const QVariant& key)
{
    return !key.isNull() && key.toLongLong() > 0;
}

// Goes back to the row carrying `key` when the query now stands elsewhere.
void stayOn(Dataset& q, const QString& keyField, const QVariant& key)
{
    if (!bv::sameKey(currentKey(q, keyField), key)) q.locate(keyField, key);
}

QVariant integerValue(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw DbError(QStringLiteral("'%1' non è un valore intero valido").arg(text));
    return v;
}

// In the program's regional form: the decimal comma, no thousands separators.
QVariant floatValue(const QString& text)
{
    const bv::ParsedText letto = bv::parseNumber(text);
    if (!letto.ok) throw DbError(QStringLiteral("'%1' non è un valore in virgola mobile valido").arg(text));
    return letto.value;
}

void applyDefaults(Dataset& record, Dataset& defaults)
{
    record.edit();
    for (defaults.first(); !defaults.eof(); defaults.next()) {
        const QString campo = defaults.fieldByName(QStringLiteral("NomeCampo")).asString();
        const QString tipo = defaults.fieldByName(QStringLiteral("Tipo")).asString();
        const QString valore = defaults.fieldByName(QStringLiteral("Valore")).asString();
        if (tipo == QLatin1String("t")) record.fieldByName(campo).setValue(valore);
        else if (tipo == QLatin1String("n")) record.fieldByName(campo).setValue(integerValue(valore));
        else if (tipo == QLatin1String("f")) record.fieldByName(campo).setValue(floatValue(valore));
    }
}

}  // namespace

void ApplicaPersonalizzazioni(const QString& key, Dataset& record, Dataset& personalizzazioni)
{
    personalizzazioni.setFilter(QStringLiteral("NomeTabella = ?"), {key});
    try {
        applyDefaults(record, personalizzazioni);
    } catch (...) {
        personalizzazioni.setFilter(QString());
        throw;
    }
    personalizzazioni.setFilter(QString());
}

bool SalvaRecord(Dataset& query)
{
    try {
        query.edit();
        query.post();
        query.edit();
        return true;
    } catch (const DbError& e) {
        // The dataset keeps the refused values in edit/insert: the user can mend them and save again.
        bv::messaggioErrore(e.message());
        return false;
    }
}

bool SalvaRecordInsieme(const QList<Dataset*>& righe, const std::function<void()>& poi)
{
    if (righe.isEmpty()) return true;
    try {
        bv::Connection::Transaction tx(righe.first()->connection());
        for (Dataset* q : righe) {
            q->edit();
            q->post();
        }
        if (poi) poi();
        tx.commit();
    } catch (const DbError& e) {
        // Rolled back: each row is back in the edit it was in, with what was typed (the data layer
        // puts back what a transaction that did not commit had posted).
        bv::messaggioErrore(e.message());
        return false;
    }
    for (Dataset* q : righe) q->edit();
    return true;
}

bool SalvaRecordConIdentity(Dataset& query, const QString& keyField)
{
    try {
        QVariant key = currentKey(query, keyField);
        const bool isNew = key.isNull();
        query.edit();
        query.post();
        query.edit();
        if (isNew) {
            key = currentKey(query, keyField);
            if (!isPositiveKey(key)) key = query.lastInsertId();
        }
        query.requery(query.bookmark());
        stayOn(query, keyField, key);
        return true;
    } catch (const DbError& e) {
        bv::messaggioErrore(e.message());
        return false;
    }
}

void EliminaRecord(Dataset& query, const QString& keyField)
{
    // Pending changes of the row to delete are dropped, not posted first; a row being inserted
    // was never stored, so there is nothing to delete.
    if (query.state() == Dataset::State::Insert) {
        query.cancel();
        return;
    }
    if (query.recordCount() == 0) return;
    query.cancel();
    const int row = query.recNo();
    query.prior();
    const QVariant previous = currentKey(query, keyField);
    if (query.recNo() != row) query.next();
    query.remove();
    if (query.recordCount() > 0 && !bv::sameKey(currentKey(query, keyField), previous))
        query.locate(keyField, previous);
}

void RicaricaQuery(Dataset& query, const QString& keyField)
{
    const QVariant key = currentKey(query, keyField);
    if (!isPositiveKey(key)) return;
    query.requery(query.bookmark());
    stayOn(query, keyField, key);
}

void RicaricaQuery(std::initializer_list<QueryDaRicaricare> queries)
{
    if (queries.size() == 0) return;
    bv::Connection::Transaction t(queries.begin()->query.connection());
    for (const QueryDaRicaricare& q : queries) RicaricaQuery(q.query, q.keyField);
    t.commit();
}
