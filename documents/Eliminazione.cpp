/*
 * Removes one document and undoes its effects on other tables, with the statements shaped by the
 * table and column names in TipoDocumento. Everything runs in one transaction, from the check for
 * a holding invoice to the commit. The order matters: links and rows are first used to find the
 * sources and stock to release, and only then deleted. The header goes last, because earlier steps
 * still read it.
 */
#include "Eliminazione.h"

#include "Contratti.h"
#include "DocumentiVendita.h"
#include "FileEsportato.h"

#include "core/Options.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

void EliminaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // Identifiers cannot be bound as SQL parameters, so these names are spliced into the text,
    // while the document key is always bound.
    const QString testata = QString::fromLatin1(tipo.testata.tabella);
    const QString righe = QString::fromLatin1(tipo.righe.tabella);
    const QString chiaveRighe = QString::fromLatin1(tipo.righe.colonnaTestata);
    bv::Connection::Transaction tx(c);
    // Throws before the first write, so a refused document keeps its links, rows and stock.
    RifiutaSeFatturato(c, tipo, documentoId);
    // A file sent carries its number and progressive for good: they are kept from numbering.
    const bool esportato = DocumentoEsportato(c, tipo, documentoId);
    // Copied by a select on the header, so this has to come before the header is deleted.
    if (esportato)
        c.exec(u"insert into FattureEsportateEliminate (FattNota, Num, SerieFatturazione, NonNumerare, Data,"
               " DatiTrasmissione_ProgressivoInvio, DatiTrasmissione_NumeroInterno)"
               " select FattNota, Num, SerieFatturazione, NonNumerare, Data, DatiTrasmissione_ProgressivoInvio,"
               " DatiTrasmissione_NumeroInterno from fattura where ID = ?"_s,
               {documentoId});

    // The link table tells which sources to reset; deleting the links first would leave the flags
    // set with nothing to find them by.
    for (const CollegamentoOrigine& o : tipo.testata.origini)
        c.exec(u"update %1 set %2 = 0 where %3 in (select %4 from %5 where %6 = ?)"_s.arg(
                   QString::fromLatin1(o.tabellaOrigine), QString::fromLatin1(o.colonnaFlag),
                   QString::fromLatin1(o.chiaveOrigine), QString::fromLatin1(o.colonnaOrigine),
                   QString::fromLatin1(o.tabellaLegami), QString::fromLatin1(o.colonnaDocumento)),
               {documentoId});
    // Cash book, instalments, contract deadlines and attachments name invoices by their key: a
    // header of its own shares no keys with them, so they are never touched for it.
    const bool fattura = !tipo.testata.propria;
    if (fattura) c.exec(u"delete from finanzia where Fattura_ID = ?"_s, {documentoId});
    // The subquery reads the document's rows, so it must run while they still exist.
    if (tipo.righe.colonnaScarico)
        c.exec(u"update Movimenti set Fatturato = 0 where Id in (select %3 from %1 where %2 = ?)"_s.arg(
                   righe, chiaveRighe, QString::fromLatin1(tipo.righe.colonnaScarico)),
               {documentoId});
    for (const CollegamentoOrigine& o : tipo.testata.origini)
        c.exec(u"delete from %1 where %2 = ?"_s.arg(QString::fromLatin1(o.tabellaLegami), QString::fromLatin1(o.colonnaDocumento)),
               {documentoId});
    if (fattura) c.exec(u"delete from FatturaScadenze where Fattura_ID = ?"_s, {documentoId});

    // Stock back for the rows that moved it themselves.
    QString proprie;
    // Each listed column adds a condition, so a row with a nonzero value in just one of them gives
    // no stock back.
    for (const char* col : tipo.righe.senzaGiacenza) proprie += u" and ifnull(%1, 0) = 0"_s.arg(QString::fromLatin1(col));
    QSqlQuery q(c.db());
    // Um is read as the quantity moved. Rows with a null or zero quantity or article are left out.
    q.prepare(u"select Articolo_ID, TipoRiga, Um from %1 where %2 = ? and ifnull(Um, 0) <> 0 and ifnull(Articolo_ID, 0) <> 0"
              " and %3"_s.arg(righe, chiaveRighe,
                              // purchase rows move stock under either letter
                              tipo.testata.carico ? u"TipoRiga in ('N', 'n')"_s : u"TipoRiga = 'N' collate binary"_s) +
              proprie);
    q.addBindValue(documentoId);
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    struct Movimento { int articolo; QString tipoRiga; double quantita; };
    // The rows are read in full and the query finished before stock is written, so no read stays
    // open on the table during the updates and the delete.
    QList<Movimento> movimenti;
    while (q.next()) movimenti.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    q.finish();
    // The reverse of the direction the kind's rows moved stock: a row that took out 3 puts 3 back.
    const VersoGiacenza indietro = opposto(tipo.righe.versoGiacenza);
    for (const Movimento& m : movimenti) AggiornaGiacenzaArticolo(c, m.articolo, indietro, m.tipoRiga, m.quantita);
    c.exec(u"delete from %1 where %2 = ?"_s.arg(righe, chiaveRighe), {documentoId});

    // The deadlines this invoice billed are due again (their contracts reopen and owe them), save
    // those another invoice still bills.
    if (fattura) RilasciaScadenzeContratto(c, tipo, documentoId);
    if (fattura && !esportato && opzioneBool(opz::NumeroTrasmissione_da_Opzioni, c)) {
        const QVariant progressivo =
            c.scalar(u"select DatiTrasmissione_ProgressivoInvio from %1 where ID = ?"_s.arg(testata), {documentoId});
        // Only the latest progressive can be handed back. With the counter at 41, deleting the
        // document holding 41 sets it to 40; deleting the one holding 39 leaves it at 41, since
        // stepping back would issue 41 twice.
        if (!progressivo.isNull() && progressivo.isValid() &&
            progressivo.toInt() == valoreOpzione(Opzione::UltimoNumeroTrasmissione, c).toInt())
            c.exec(u"update opzioni set UltimoNumeroTrasmissione = ? where Id = (select min(Id) from opzioni)"_s,
                   {progressivo.toInt() - 1});
    }
    if (fattura) c.exec(u"delete from Fattura_Allegati where Fattura_Id = ?"_s, {documentoId});
    if (fattura) c.exec(u"delete from FatturaRiepilogoIva where Fattura_ID = ?"_s, {documentoId});
    c.exec(u"delete from %1 where ID = ?"_s.arg(testata), {documentoId});
    tx.commit();
}
