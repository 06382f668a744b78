#include "ControlliAcquisto.h"

#include "core/Options.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"

using namespace Qt::StringLiterals;

namespace {
QString giorno(const QDate& d) { return d.toString(u"yyyy-MM-dd"_s); }
}  // namespace

int DuplicatiFatturaFornitore(bv::Connection& c, qint64 documentoId, const QString& numero, const QDate& data,
                              int fornitoreId)
{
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
    QVariantList p{progressivo, bv::dateText(QDate(anno, 1, 1)), bv::dateText(QDate(anno + 1, 1, 1)), documentoId};
    if (tipo.testata.nota && !opzioneBool(opz::NumerazioneUnicaNoteCredito, c)) sql += u" and FattNota = 1"_s;
    return c.scalar(sql, p).toInt();
}

bool HaRatePagate(bv::Connection& c, qint64 documentoId)
{
    // An immediate payment belongs to its terms (they make it paid) and comes back with them.
    return c.scalar(u"select count(*) from FatturaScadenze where Fattura_ID = ? and (Pagato <> 0 or DataPagamento is not null)"
                    " and ifnull(ModPagamento_Id, 0) not in (select Id from ModPagamento where NumeroScadenze = 0)"_s,
                    {documentoId})
               .toInt() > 0;
}
