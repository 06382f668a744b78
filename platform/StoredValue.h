#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace bv {

// One column's value as the archive stores it: SQLite's type (empty: only the value is known), the
// value, and for text and blobs their bytes (a text that is not UTF-8 does not survive the value).
struct StoredValue {
    QString type;
    QVariant value;
    QByteArray bytes;
};
bool sameStored(const StoredValue& a, const StoredValue& b);

// A change that this connection's own statements made to one column (its place in the table).
struct OwnChange {
    int column = -1;
    StoredValue before, after;
    bool pending = false;  // made in the transaction under way: forgotten should it roll back
};
// A row whose changes by this connection's own statements are kept, in order, for as long as its
// holder keeps it (a record being edited: what this workstation stored into it meanwhile is its own,
// not another workstation's).
struct RowWatch {
    QByteArray table;
    qint64 rowid = 0;
    std::vector<OwnChange> changes;
};

}  // namespace bv
