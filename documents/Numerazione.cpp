/*
 * Works out the next numbers of invoices and credit notes, tells whether a number is already
 * taken, and inserts new document headers. CreaDocumento opens the transaction and then splits:
 * purchase documents take a ProgressivoCarico in creaDocumentoAcquisto, sales documents take a Num
 * and a transmission progressive. The search for the next number and the check for a taken one
 * both filter through CondizioneSequenza, so they agree on which documents compete. Numbers come
 * from the highest one stored, so reading it and storing the header belong in the same
 * transaction.
 */
#include "Numerazione.h"

#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A null, as from max() over no rows or an option left unset, counts as 0, so the callers' + 1
// starts at 1.
int intero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

// The company row is read only when the document type allows series and one is given; a null or
// absent FatturazioneMultipla counts as off.
bool numeraPerSerie(bv::Connection& c, const TipoDocumento& tipo, const QString& serie)
{
    return tipo.testata.numeraPerSerie && !serie.isEmpty() &&
           c.scalar(u"select FatturazioneMultipla from ditta order by Id limit 1"_s).toInt() != 0;
}
}  // namespace

QString CondizioneSequenza(bv::Connection& c, const TipoDocumento& tipo, const QString& serie, QVariantList& p)
{
    // The order of the appends matters: each value must enter p in the same order as its
    // placeholder enters the text, after whatever the caller has already put there. With both
    // conditions active the text binds the series first, then the note flag.
    QString sql;
    if (numeraPerSerie(c, tipo, serie)) {
        sql += u" and SerieFatturazione = ?"_s;
        p << serie;
    }
    if (!opzioneBool(opz::NumerazioneUnicaNoteCredito, c)) {
        sql += u" and FattNota = ?"_s;
        p << tipo.testata.nota;
    }
    return sql;
}

int ProssimoNumeroDocumento(bv::Connection& c, const TipoDocumento& tipo, const QString& serie)
{
    // Purchase documents leave here, so the queries below deal with sales documents only.
    if (tipo.testata.carico) return ProssimoProgressivoCarico(c, tipo);
    QVariantList p{tipo.testata.carico};
    QString sql = u"select Num from %1 where Storico = 0 and Carico = ? and NonNumerare = 0"_s.arg(
        QString::fromLatin1(tipo.testata.tabella));
    // Descending order puts null numbers last in SQLite, so a null comes back only when no row of
    // the sequence has a number.
    sql += CondizioneSequenza(c, tipo, serie, p) + u" order by Num desc limit 1"_s;
    const QVariant ultimo = c.scalar(sql, p);
    // 1 when there is no row, 2 after a row without a number.
    const int prossimo = !ultimo.isValid() ? 1 : ultimo.isNull() ? 2 : ultimo.toInt() + 1;
    // A number a sent file carries stays taken in its year (the documents not in history are this
    // year's), though its document was deleted.
    QVariantList pi{bv::dateText(QDate(QDate::currentDate().year(), 1, 1))};
    const QString inviati = u"select max(Num) from FattureEsportateEliminate where NonNumerare = 0 and Data >= ?"_s +
                            CondizioneSequenza(c, tipo, serie, pi);
    // The higher of the two candidates wins. With 41 as the highest current number and 45 on a
    // deleted exported document, the candidates are 42 and 46, and 46 is returned.
    return std::max(prossimo, intero(c.scalar(inviati, pi)) + 1);
}

QString NumeroDocumentoGiaUsato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, int numero,
                                const QDate& data, const QString& serie, bool nonNumerare)
{
    // Purchase documents, unnumbered documents and those without a valid date are never refused,
    // and no query is run for them.
    if (tipo.testata.carico || !data.isValid() || nonNumerare) return {};
    const QString tabella = QString::fromLatin1(tipo.testata.tabella);
    // The year is bound as four characters of text because substr() yields text, and SQLite would
    // not find a text equal to a bound integer. The document's own key is bound too, so that
    // saving it again does not clash with itself.
    QVariantList p{tipo.testata.carico, numero, QString::number(data.year()).rightJustified(4, u'0'), documentoId};
    const QString sql = u"select Data, FattNota from %1 where Carico = ? and Num = ? and substr(Data, 1, 4) = ?"
                        " and ID <> ? and NonNumerare = 0"_s.arg(tabella) +
                        CondizioneSequenza(c, tipo, serie, p) + u" order by Data limit 1"_s;
    QSqlQuery q = c.select(sql, p);
    if (!q.next()) return {};
    // The clashing document can be of the other kind when notes and invoices share their numbers,
    // so the wording follows the row found and not the type being edited.
    const QString altro = q.value(1).toInt() != 0 ? u"dalla nota di credito"_s : u"dalla fattura"_s;
    const QString quale = numeraPerSerie(c, tipo, serie) ? u"%1 serie %2"_s.arg(numero).arg(serie) : QString::number(numero);
    return u"Attenzione il numero %1 del %2 è già usato %3 del %4: indicare un altro numero"_s.arg(
        quale, QString::number(data.year()), altro, bv::parseDbDateTime(q.value(0)).date().toString(u"dd/MM/yyyy"_s));
}

int ProssimoProgressivoCarico(bv::Connection& c, const TipoDocumento& tipo)
{
    // The table is fixed and rows in history are left out. max() over no rows gives null, which
    // intero turns into 0, so the first document gets 1.
    QString sql = u"select max(ProgressivoCarico) from fattura where ProgressivoCarico is not null and Storico = 0"
                  " and Carico = 1"_s;
    QVariantList p;
    if (!opzioneBool(opz::NumerazioneUnicaNoteCredito, c)) {
        sql += u" and FattNota = ?"_s;
        p << tipo.testata.nota;
    }
    return intero(c.scalar(sql, p)) + 1;
}

int ProssimoProgressivoTrasmissione(bv::Connection& c)
{
    // A progressive a sent file carries is never given out again, though its document was deleted.
    const int inviato = intero(c.scalar(u"select max(ifnull(max(DatiTrasmissione_ProgressivoInvio), 0),"
                                        " ifnull(max(DatiTrasmissione_NumeroInterno), 0)) from FattureEsportateEliminate"_s));
    // This branch writes as well as reads: every call uses up a progressive, unless the
    // surrounding transaction is rolled back. With the counter at 7 and 9 as the highest sent, 10
    // is stored and returned.
    if (opzioneBool(opz::NumeroTrasmissione_da_Opzioni, c)) {
        const int p = std::max(intero(valoreOpzione(Opzione::UltimoNumeroTrasmissione, c)), inviato) + 1;
        c.exec(u"update opzioni set UltimoNumeroTrasmissione = ? where Id = (select min(Id) from opzioni)"_s, {p});
        return p;
    }
    // Nothing is reserved here: until the header is stored with this progressive, a second call
    // returns the same one.
    return std::max(intero(c.scalar(u"select max(DatiTrasmissione_NumeroInterno) from fattura"_s)), inviato) + 1;
}

namespace {

// A purchase document is numbered on the current year's documents even in a history view.
qint64 creaDocumentoAcquisto(bv::Connection& c, const TipoDocumento& tipo, const NuovoDocumento& nuovo)
{
    bv::Dataset testata(c);
    // The key 0 is there to match no row: the query supplies the columns, and append adds the new
    // record to them.
    testata.setSql(u"select * from fattura where ID = 0"_s);
    testata.open();
    testata.append();
    const auto imposta = [&](const char* col, const QVariant& v) { testata.fieldByName(QString::fromLatin1(col)).setValue(v); };
    // Only invoices get the fixed 1 in Num; on a purchase note the column is not set here. The
    // number that counts for both is ProgressivoCarico.
    if (!tipo.testata.nota) imposta("Num", 1);
    imposta("ProgressivoCarico", ProssimoProgressivoCarico(c, tipo));
    imposta("Storico", nuovo.storico);
    imposta("Carico", true);
    imposta("FattNota", tipo.testata.nota);
    imposta("Data", nuovo.data);
    imposta("DataRegistrazione", nuovo.data);
    imposta("Banca_ID", intero(valoreOpzione(Opzione::Bank_ID, c)));
    imposta("ModPagamento_Id", intero(valoreOpzione(Opzione::Carico_ModPagamento_Id, c)));
    bv::Dataset personalizzazioni(c);
    personalizzazioni.setSql(u"select * from Personalizzazioni"_s);
    personalizzazioni.open();
    // Applied after the assignments above and before post, so that the defaults are stored with
    // the header itself.
    ApplicaPersonalizzazioni(QString::fromLatin1(tipo.testata.chiavePersonalizzazioni), testata, personalizzazioni);
    testata.post();
    return testata.lastInsertId().toLongLong();
}

}  // namespace

qint64 CreaDocumento(bv::Connection& c, const TipoDocumento& tipo, const NuovoDocumento& nuovo, EsitoScadenze* scadenze)
{
    bv::Connection::Transaction tx(c);
    if (tipo.testata.carico) {
        const qint64 id = creaDocumentoAcquisto(c, tipo, nuovo);
        // Instalments are built for a purchase document even when the caller passes no place for
        // the outcome; a sales document below gets them only when it does.
        const EsitoScadenze esito = GeneraScadenze(c, tipo, id, ModoScadenze::Ricostruisci);
        if (scadenze) *scadenze = esito;
        tx.commit();
        return id;
    }
    int numero = 1;
    int progressivo = 1;
    // A history document skips both searches, so it also leaves the transmission counter in the
    // options where it was.
    if (!nuovo.storico) {
        numero = ProssimoNumeroDocumento(c, tipo, nuovo.serie);
        progressivo = ProssimoProgressivoTrasmissione(c);
    }
    bv::Dataset testata(c);
    testata.setSql(u"select * from %1 where ID = 0"_s.arg(QString::fromLatin1(tipo.testata.tabella)));
    testata.open();
    testata.append();
    const auto imposta = [&](const char* col, const QVariant& v) { testata.fieldByName(QString::fromLatin1(col)).setValue(v); };
    imposta("Storico", nuovo.storico);
    imposta("Carico", tipo.testata.carico);
    if (!nuovo.serie.isEmpty()) imposta("SerieFatturazione", nuovo.serie);
    imposta("DatiTrasmissione_NumeroInterno", progressivo);
    imposta("DatiTrasmissione_ProgressivoInvio", progressivo);
    imposta("DatiGenerali_Divisa", u"EUR"_s);
    imposta("Num", numero);
    imposta("FattNota", tipo.testata.nota);
    imposta("NonNumerare", false);
    imposta("EsportatoXml", false);
    imposta("Data", nuovo.data);
    imposta("RitAccontoAziende", opzioneBool(opz::RitenutaAcconto, c));
    imposta("Banca_ID", intero(valoreOpzione(Opzione::Bank_ID, c)));
    imposta("ModPagamento_Id", intero(valoreOpzione(Opzione::ModPagamento_Id, c)));
    bv::Dataset personalizzazioni(c);
    personalizzazioni.setSql(u"select * from Personalizzazioni"_s);
    personalizzazioni.open();
    // A type with an empty key takes its defaults under the name of its header table. The pointer
    // is dereferenced to test for the empty string, so it must not be null.
    ApplicaPersonalizzazioni(QString::fromLatin1(*tipo.testata.chiavePersonalizzazioni ? tipo.testata.chiavePersonalizzazioni : tipo.testata.tabella), testata,
                             personalizzazioni);
    testata.post();
    // The key is read straight after post, before the instalments insert rows of their own on the
    // same connection.
    const qint64 id = testata.lastInsertId().toLongLong();
    // Joins this transaction: the number, the header and its schedule are committed together.
    if (scadenze) *scadenze = GeneraScadenze(c, tipo, id, ModoScadenze::Ricostruisci);
    tx.commit();
    return id;
}
