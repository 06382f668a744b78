#include "shopsync/shell/Marcatori.h"

#include "shopsync/shell/ConnessioneMySql.h"

namespace shopsync {

// The shop's rows that carry a marker, by marker; read backwards, so the first row wins, as a
// look-up would find it.
MappaMarcatori perMarcatore(ConnessioneMySql& c, const char* tabella, const char* id)
{
    const RigheMySql r = c.seleziona(QStringLiteral("SELECT %2, Brenvolt_id FROM %1 WHERE Brenvolt_id > 0 ORDER BY %2 DESC")
                                         .arg(c.tabella(QString::fromLatin1(tabella)), QString::fromLatin1(id)),
                                     {}, QStringLiteral("Lettura della tabella %1 fallita; Errore:").arg(QString::fromLatin1(tabella)));
    MappaMarcatori m;
    for (const QVariantList& riga : r.righe) m.insert(riga.at(1).toLongLong(), riga.at(0).toLongLong());
    return m;
}

}  // namespace shopsync
