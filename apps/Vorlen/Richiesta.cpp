#include "Richiesta.h"

#include "core/Startup.h"

#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QDir>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vorlen {

namespace {

// What the archive refused, said as every archive error is: in Italian.
Errore erroreArchivio(const QString& testo, int codice)
{
    return Errore{bv::erroreArchivioInItaliano(testo), codice};
}

}  // namespace

QString percorsoArchivio(const QString& cartellaProgramma)
{
    const QString percorso = percorsoDaFile(cartellaProgramma);
    return percorso.isEmpty() ? QDir(cartellaProgramma).filePath(QStringLiteral("archivio.mdb")) : percorso;
}

Richiesta leggiRichiesta(bv::Connection& c, const QString& nomeComputer)
{
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("select NomeReport, NomeReportLandscape, Query, QuerySottoreport1, QuerySottoreport2, "
                             "QuerySottoreport3, PresenzaTestata, Parametro, Esportazione, FileEsportazione, "
                             "TipoEsportazione from TempStampa where NomeComputer = ? order by Id desc limit 1"));
    q.addBindValue(nomeComputer);
    if (!q.exec()) throw erroreArchivio(QStringLiteral("Lettura della richiesta di stampa: %1").arg(q.lastError().text()), 2);
    if (!q.next()) throw Errore{QStringLiteral("Nessuna richiesta di stampa per il computer %1.").arg(nomeComputer), 3};
    Richiesta r;
    r.nomeReport = q.value(0).toString();
    r.nomeReportLandscape = q.value(1).toString();
    r.query = q.value(2).toString();
    for (int i = 3; i <= 5; ++i)
        if (!q.value(i).toString().trimmed().isEmpty()) r.sottoreport << q.value(i).toString();
    r.presenzaTestata = q.value(6).toInt() != 0;
    r.parametro = q.value(7).toString();
    r.esportazione = q.value(8).toInt() != 0;
    r.fileEsportazione = q.value(9).toString();
    r.tipoEsportazione = q.value(10).toInt();
    return r;
}

Tabella esegui(bv::Connection& c, const QString& sql)
{
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw erroreArchivio(QStringLiteral("La query del report non è valida: %1\n%2").arg(q.lastError().text(), sql), 4);
    Tabella t;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        t.colonne << rec.fieldName(i);
        t.tipi.push_back(QMetaType::Type(rec.field(i).metaType().id()));
    }
    while (q.next()) {
        std::vector<QVariant> riga(size_t(rec.count()));
        for (int i = 0; i < rec.count(); ++i) riga[size_t(i)] = q.value(i);
        t.righe.push_back(std::move(riga));
    }
    if (q.lastError().isValid())
        throw erroreArchivio(QStringLiteral("La query del report non è valida: %1\n%2").arg(q.lastError().text(), sql), 4);
    return t;
}

QString ragioneSociale(bv::Connection& c)
{
    return c.scalar(QStringLiteral("select RagSoc from ditta order by Id limit 1")).toString();
}

QString estensioneEsportazione(bv::Connection& c, int tipo)
{
    return c.scalar(QStringLiteral("select Estensione from TipoEsportazioniCrystalReport where Numero = ?"), {tipo})
        .toString()
        .trimmed()
        .toLower();
}

}  // namespace vorlen
