/*
 * Counts purchase documents that repeat the number, date or registration number of the one being
 * edited, and stores a pending row together with its stock movement. The three counts only read,
 * and leave out the document's own ID so that it does not match itself. ControlloGiacenzaRiga
 * writes: it takes the previous quantity from the stored row and saves inside a transaction.
 */
#include "ControlliAcquisto.h"

#include "core/Options.h"
#include "core/StockRoutines.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/DialogService.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
QString giorno(const QDate& d) { return d.toString(u"yyyy-MM-dd"_s); }
}  // namespace

int DuplicatiFatturaFornitore(bv::Connection& c, qint64 documentoId, const QString& numero, const QDate& data,
                              int fornitoreId)
{
    // date() drops the time of day, so the stored value can match the yyyy-MM-dd text of giorno.
    return c.scalar(u"select count(*) from fattura where FattNota = 0 and Carico = 1 and NumeroCarico = ?"
                    " and date(Data) = ? and Fornitore_ID = ? and ID <> ?"_s,
                    {numero, giorno(data), fornitoreId, documentoId})
        .toInt();
}

int DuplicatiNumeroData(bv::Connection& c, qint64 documentoId, const QString& numero, const QDate& data)
{
    return c.scalar(u"select count(*) from fattura where Carico = 1 and NumeroCarico = ? and date(Data) = ? and ID <> ?"_s,
                    {numero, giorno(data), documentoId})
        .toInt();
}

int DuplicatiProgressivo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 progressivo,
                         const QDate& registrazione)
{
    if (!registrazione.isValid()) return 0;
    QString sql = u"select count(*) from fattura where Carico = 1 and ProgressivoCarico = ?"
                  " and DataRegistrazione >= ? and DataRegistrazione < ? and ID <> ?"_s;
    const int anno = registrazione.year();
    // The year is a half-open range: a registration of 10 May 2024 looks from 1 January 2024 up to
    // but excluding 1 January 2025, which keeps entries timed late on 31 December.
    QVariantList p{progressivo, bv::dateText(QDate(anno, 1, 1)), bv::dateText(QDate(anno + 1, 1, 1)), documentoId};
    if (tipo.testata.nota && !opzioneBool(opz::NumerazioneUnicaNoteCredito, c)) sql += u" and FattNota = 1"_s;
    return c.scalar(sql, p).toInt();
}

EsitoControllo ControlloGiacenzaRiga(bv::Dataset& righe, const TipoDocumento& tipo)
{
    if (!righe.isActive() || righe.isEmpty()) return EsitoControllo::Nulla;
    // Emitted before the row is examined, so whatever its receivers write into the row counts in
    // the checks below.
    Q_EMIT righe.updateRecord();
    bv::Field um = righe.fieldByName(u"Um"_s);
    if (um.isNull()) {
        if (righe.state() == bv::Dataset::State::Browse) righe.edit();
        um.setValue(0);
    }
    // Nothing pending: the row is as it was read, and a quantity another workstation stored since
    // is that workstation's to account for.
    if (righe.state() == bv::Dataset::State::Browse || !righe.isModified()) return EsitoControllo::Nulla;
    bv::Connection& c = righe.connection();
    const QString chiave = QLatin1String(tipo.righe.chiave);
    try {
        bv::Connection::Transaction tx(c);
        // The previous quantity comes from the table, since the dataset's copy may be older: with
        // 3 stored and 5 in the row, 3 is passed to the stock update.
        const QSqlRecord memorizzata = c.firstRow(
            u"select Um from %1 where %2 = ?"_s.arg(QLatin1String(tipo.righe.tabella), chiave), {righe.fieldByName(chiave).value()});
        if (memorizzata.isEmpty()) return EsitoControllo::Nulla;
        const double precedente = memorizzata.isNull(0) ? um.asFloat() : memorizzata.value(0).toDouble();
        const int articolo = righe.fieldByName(u"Articolo_ID"_s).asInteger();
        if (tipo.righe.muoveGiacenza() && articolo > 0)
            AggiornaGiacenzaVariazioneRiga(righe, articolo, tipo.righe.versoGiacenza, precedente);
        // A DbError from the stock update or from post skips the commit, so neither is committed
        // alone.
        righe.post();
        tx.commit();
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return EsitoControllo::Rifiutata;
    }
    return EsitoControllo::Registrata;
}
