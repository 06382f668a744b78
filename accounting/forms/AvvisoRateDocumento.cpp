/*
 * Compares a document's instalments with what it owes and shows a warning when the two differ. The
 * document's type is found from its ID, and from it come the table and the number column used to
 * name the document in the message. Nothing is changed in the archive, and a database error is
 * shown in place of the warning.
 */
#include "AvvisoRateDocumento.h"

#include "core/DataModule.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/DialogService.h"

#include <QDate>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

void AvvisaRateDocumento(qint64 documentoId)
{
    bv::Connection& c = form_DB->Connessione;
    std::optional<RateDaQuadrare> q;
    QSqlRecord d;
    try {
        const TipoDocumento* tipo = TipoDocumentoFattura(c, documentoId);
        // An ID for which no type is found ends here without a message, as do instalments that add
        // up.
        if (!tipo) return;
        q = RateNonQuadrano(c, *tipo, documentoId);
        if (!q) return;
        // Table and column names can't be bound as parameters, so they are spliced in from the
        // type's description, while the ID is bound.
        d = c.firstRow(u"select %1, Data from %2 where ID = ?"_s.arg(QLatin1String(tipo->scadenze.colonnaNumeroTesti),
                                                                      QLatin1String(tipo->testata.tabella)),
                       {documentoId});
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // Reached with q set, since each other path has returned. Instalments of 50 and 40 on a
    // document owing 100 are reported as 90 against 100.
    bv::dialogs().message(u"Attenzione le scadenze del documento N° %1 del %2 sommano %3 ma il totale da pagare è %4:"
                          " correggerle aprendo il documento."_s.arg(d.value(0).toString(),
                                                                    bv::parseDbDateTime(d.value(1)).date().toString(u"dd/MM/yyyy"_s),
                                                                    bv::formatMoney(q->rate), bv::formatMoney(q->dovuto)),
                          u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
}
