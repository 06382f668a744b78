#pragma once
#include <QHash>

namespace shopsync {

class ConnessioneMySql;

// Shop id by the archive id in the row's marker.
using MappaMarcatori = QHash<qint64, qint64>;
// The shop's rows of the table that carry a marker; of two with one marker the first wins.
MappaMarcatori perMarcatore(ConnessioneMySql& c, const char* tabella, const char* id);

}  // namespace shopsync
