/*
 * Adds and deletes rows of Fattura_Allegati. In both functions the consent is demanded first and
 * inside the same transaction as the write.
 */
#include "Allegati.h"

#include "FileEsportato.h"
#include "platform/Connection.h"

using namespace Qt::StringLiterals;

qint64 AggiungiAllegato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    c.exec(u"insert into Fattura_Allegati (Fattura_Id) values (?)"_s, {documentoId});
    const qint64 id = c.lastInsertId();
    tx.commit();
    return id;
}

void EliminaAllegato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 allegatoId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    // Both keys must match: consent was demanded for documentoId alone, so another document's
    // attachment is left in place.
    c.exec(u"delete from Fattura_Allegati where ID = ? and Fattura_Id = ?"_s, {allegatoId, documentoId});
    tx.commit();
}
