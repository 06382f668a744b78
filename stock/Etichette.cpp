/*
 * Fills and empties the label list in TempoEtichette and turns it into the printable rows of
 * TempoEtichetteStatiche. Articles or one day's goods enter through a shared insert-select. For
 * printing, the caller passes row keys, such as those read from the list by RigheMostrate, and
 * espandi writes one static row per label. Barcode printing first stores a picture in each list
 * row, because the expansion copies it from there. Row order follows the key list throughout.
 */
#include "Etichette.h"

#include "CodiciBarre.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/Statement.h"

#include <QSqlRecord>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Tx = bv::Connection::Transaction;

// A list row from an article: its copies of the article (null where the article has none), its
// number of labels from `um`. `da` is the statement's FROM, the article as `prezziar`.
QString nuoveRighe(const QString& um, const QString& da)
{
    // The computer's name is the first placeholder, so placeholders inside `da` are numbered from
    // 2. `um` is pasted in as SQL text: it must be an expression valid in that FROM, never user
    // input.
    return u"insert into TempoEtichette (NomeComputer, Articolo_ID, Barre, Codice, Descrizione, Prezzo, Um)"
           " select ?, prezziar.Id, prezziar.Barre, prezziar.Codice, prezziar.Descrizione, prezziar.PrezzoCompleto, "_s +
           um + u" "_s + da;
}

}  // namespace

int AggiungiEtichette(bv::Connection& c, const QString& computer, const QList<qint64>& articoli)
{
    Tx tx(c);
    // The check runs again for each article and sees rows inserted earlier in the same
    // transaction, so the list {5, 5} adds article 5 once.
    const QByteArray sql = nuoveRighe(u"1"_s, u"from prezziar where prezziar.Id = ? and not exists (select 1 from"
                                              " TempoEtichette where NomeComputer = ? and Articolo_ID = prezziar.Id)"_s)
                               .toUtf8();
    bv::Statement ins(c, sql.constData());
    int aggiunte = 0;
    for (qint64 articolo : articoli) {
        ins.testo(1, computer);
        ins.intero(2, articolo);
        ins.testo(3, computer);
        ins.esegui();
        // changes() reports the latest insert only, 0 when the article was already listed or
        // doesn't exist. It must be read before any other write on this connection.
        aggiunte += int(c.scalar(u"select changes()"_s).toInt());
    }
    tx.commit();
    return aggiunte;
}

bool AggiungiEtichetta(bv::Connection& c, const QString& computer, qint64 articolo)
{
    return AggiungiEtichette(c, computer, {articolo}) == 1;
}

int AggiungiMerceDelGiorno(bv::Connection& c, const QString& computer, MerceDelGiorno origine, const QDate& giorno)
{
    QString sql;
    switch (origine) {
    case MerceDelGiorno::FattureAcquisto:
        // The inner join drops document rows without a matching article. The ordering decides the
        // order of insertion, with the row Id settling equal descriptions.
        sql = nuoveRighe(u"Movimenti.Um"_s,
                         u"FROM (Movimenti INNER JOIN prezziar ON Movimenti.Articolo_Id = prezziar.Id) INNER JOIN fattura"
                         " ON Movimenti.Fattura_ID = fattura.ID where Movimenti.Scarico = false and"
                         " fattura.DataRegistrazione = ? order by prezziar.Descrizione, Movimenti.Id"_s);
        break;
    case MerceDelGiorno::DDTFornitore:
        sql = nuoveRighe(u"DDTRigheFornitori.Um"_s,
                         u"FROM (DDTRigheFornitori INNER JOIN DdtFornitori ON DDTRigheFornitori.DDTFornitori_ID ="
                         " DdtFornitori.Id) INNER JOIN prezziar ON DDTRigheFornitori.Articolo_ID = prezziar.Id"
                         " where DdtFornitori.DataRegistrazione = ? order by prezziar.Descrizione, DDTRigheFornitori.ID"_s);
        break;
    case MerceDelGiorno::Inserimento:
        sql = nuoveRighe(u"prezziar.Giacenza"_s, u"from prezziar where giacenza > 0 and DataInserimento = ?"
                                                 " order by Descrizione, Id"_s);
        break;
    }
    Tx tx(c);
    // Each query above has exactly two placeholders, computer then day; a new case must keep that
    // order.
    const int n = c.exec(sql, {computer, bv::dateText(giorno)});
    tx.commit();
    return n;
}

QList<qint64> RigheMostrate(const bv::Dataset& lista)
{
    QList<qint64> chiavi;
    const int n = lista.recordCount();
    chiavi.reserve(n);
    for (int r = 0; r < n; ++r) chiavi << lista.keyAt(r).toLongLong();
    return chiavi;
}

int NumeroEtichette(const QVariant& um)
{
    // Halves round away from zero: 2.5 gives 3 and 0.4 gives 0. A negative quantity stays
    // negative, and espandi's loop then makes no label.
    return um.isNull() ? 0 : int(std::lround(um.toDouble()));
}

namespace {

// This computer's label rows emptied, then each list row given copied once per label, in order,
// with its picture when `conImmagine`.
void espandi(bv::Connection& c, const QString& computer, const QList<qint64>& righe, bool conImmagine)
{
    // Clearing comes first so that labels of an earlier print don't mix with these.
    c.exec(u"delete from TempoEtichetteStatiche WHERE nomeComputer = ?"_s, {computer});
    const QByteArray copia = (u"insert into TempoEtichetteStatiche (Articolo_ID, Descrizione, Codice, Prezzo, Barre,"
                              " nomeComputer, Immagine) select Articolo_ID, Descrizione, Codice, Prezzo, Barre,"
                              " NomeComputer, "_s +
                              (conImmagine ? u"Immagine"_s : u"null"_s) +
                              u" from TempoEtichette where Id = ?"_s)
                                 .toUtf8();
    bv::Statement leggi(c, "select Um from TempoEtichette where Id = ?");
    bv::Statement ins(c, copia.constData());
    for (qint64 riga : righe) {
        leggi.intero(1, riga);
        // A key whose row is gone counts as 0 labels, as does a null Um, so neither stops the
        // others.
        const int n = leggi.passo() ? NumeroEtichette(leggi.isNull(0) ? QVariant() : QVariant(leggi.colDouble(0))) : 0;
        // SQLite refuses new bindings on a statement still in mid-read, so the read is closed
        // before the next key.
        leggi.reset();
        ins.intero(1, riga);
        for (int i = 0; i < n; ++i) ins.esegui();
    }
}

}  // namespace

void EspandiEtichetteAdesive(bv::Connection& c, const QString& computer, const QList<qint64>& righe)
{
    Tx tx(c);
    espandi(c, computer, righe, false);
    tx.commit();
}

void PreparaEtichetteBarre(bv::Connection& c, const QString& computer, const QList<qint64>& righe, const StileBarre& stile)
{
    Tx tx(c);
    int posizione = 0;
    for (qint64 riga : righe) {
        // Counted before rows without a barcode are skipped, so the number in the error matches
        // the list: if row 1 has no barcode and row 2 is refused, the message says 2.
        ++posizione;
        const QSqlRecord r = c.firstRow(u"select Barre, Descrizione from TempoEtichette where Id = ?"_s, {riga});
        const QString barre = r.value(0).toString();
        // A row without a barcode keeps the picture it has.
        if (barre.isEmpty()) continue;
        codici_barre::Moduli m;
        try {
            m = codici_barre::codifica(stile.simbologia, barre);
        } catch (const codici_barre::CodiceNonValido& e) {
            throw EtichettaNonStampabile(
                u"Attenzione il codice a barre \"%1\" della riga %2 (%3) non si può stampare come %4: %5."_s.arg(
                    barre, QString::number(posizione), r.value(1).toString(),
                    codici_barre::nomi().value(stile.simbologia), e.motivo));
        }
        const QByteArray immagine = codici_barre::png(codici_barre::disegna(m, stile.dimensione, stile.barre, stile.sfondo));
        c.exec(u"update TempoEtichette set Immagine = ? where Id = ?"_s, {immagine, riga});
    }
    // Must follow the loop: the copies take Immagine from the list rows as they stand now.
    espandi(c, computer, righe, true);
    tx.commit();
}

int EliminaEtichette(bv::Connection& c, const QString& computer, const QList<qint64>& righe)
{
    Tx tx(c);
    // The keys travel as one bound JSON array, so the statement text is the same for any number of
    // them; an empty list becomes [] and deletes nothing.
    const int n = c.exec(u"delete from TempoEtichette where NomeComputer = ? and Id in (select value from json_each(?))"_s,
                         {computer, ChiaviJson(righe)});
    tx.commit();
    return n;
}

QString ChiaviJson(const QList<qint64>& chiavi)
{
    QStringList testi;
    testi.reserve(chiavi.size());
    for (qint64 k : chiavi) testi << QString::number(k);
    // For example, keys 3 and 7 give [3,7].
    return u"["_s + testi.join(u',') + u"]"_s;
}
