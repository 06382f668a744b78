/*
 * Numbers, creates, totals and deletes sales documents of several kinds; TipoDocumento supplies
 * the table and column names and tells which steps apply to a kind. Creation, deletion and totals
 * each run in one transaction, so header, rows and stock change together. Two guards deal with
 * documents already invoiced: deletion is refused by an exception, while a change of rows that
 * moved the stock is put to the user. The row guard then passes on to the consent for the
 * document's content, whose result the caller receives.
 */
#include "DocumentiVendita.h"

#include "FileEsportato.h"
#include "RigheDocumento.h"
#include "Totali.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

bool fatturazioneMultipla(bv::Connection& c)
{
    // Only the first company record counts; a null value reads as 0, hence as off.
    return c.scalar(u"select FatturazioneMultipla from ditta order by Id limit 1"_s).toInt() != 0;
}

}  // namespace

int ProssimoNumeroDocumentoVendita(bv::Connection& c, const TipoDocumento& tipo, const QString& serie)
{
    // Documents with Storico set are left out, so numbering starts again at 1 once no others
    // remain.
    QString sql = u"select max(%1) from %2 where Storico = 0"_s.arg(L(tipo.testata.colonnaNumero), L(tipo.testata.tabella));
    QVariantList p;
    // The series narrows the search only if the kind numbers by series, a series is given and the
    // company has multiple invoicing on; otherwise all series share one sequence.
    if (tipo.testata.numeraPerSerie && !serie.isEmpty() && fatturazioneMultipla(c)) {
        sql += u" and SerieFatturazione = ?"_s;
        p << serie;
    }
    const QVariant ultimo = c.scalar(sql, p);
    // max() over no rows gives NULL, which makes the first number 1. A highest number of 41 gives
    // 42, and gaps below it are not filled.
    return ultimo.isNull() || !ultimo.isValid() ? 1 : ultimo.toInt() + 1;
}

QString TestoOra(const QTime& ora) { return ora.toString(u"hh:mm"_s); }

qint64 CreaDocumentoVendita(bv::Connection& c, const TipoDocumento& tipo, const NuovoDocumentoVendita& nuovo)
{
    bv::Connection::Transaction tx(c);
    // A number of zero or less asks for the next free one. It is looked up inside the transaction
    // that inserts the document, so that lookup and insert go together.
    const int numero = nuovo.numero > 0 ? nuovo.numero : ProssimoNumeroDocumentoVendita(c, tipo, nuovo.serie);
    bv::Dataset testata(c);
    // The condition is there to open the dataset with the table's columns but without loading
    // existing documents; the new record is then appended to it.
    testata.setSql(u"select * from %1 where Id = 0"_s.arg(L(tipo.testata.tabella)));
    testata.open();
    testata.append();
    const auto imposta = [&](const char* col, const QVariant& v) { testata.fieldByName(L(col)).setValue(v); };
    imposta("Storico", nuovo.storico);
    if (!nuovo.serie.isEmpty()) imposta("SerieFatturazione", nuovo.serie);
    // The valoriNuovo flags say which of these optional columns the kind fills, so a column is
    // touched only for kinds that ask for it.
    if (tipo.testata.valoriNuovo & ValoriNuovo::NumeroInterno) imposta("NumeroInterno", numero);
    imposta(tipo.testata.colonnaNumero, numero);
    imposta("Data", nuovo.data);
    if (tipo.testata.valoriNuovo & ValoriNuovo::Ora) imposta("Ora", TestoOra(nuovo.ora));
    if (tipo.testata.valoriNuovo & ValoriNuovo::NumeroFornitore) imposta("Numero", numero);
    if (tipo.testata.valoriNuovo & ValoriNuovo::DataRegistrazione) imposta("DataRegistrazione", nuovo.data);
    if (tipo.testata.valoriNuovo & ValoriNuovo::Banca) imposta("Banca_ID", valoreOpzione(Opzione::Bank_ID, c).toInt());
    if (tipo.testata.valoriNuovo & ValoriNuovo::ModPagamento)
        imposta("ModPagamento_Id", valoreOpzione(Opzione::ModPagamento_Id, c).toInt());
    if (tipo.testata.valoriNuovo & ValoriNuovo::RitenutaAcconto) imposta("RitAccontoAziende", opzioneBool(opz::RitenutaAcconto, c));
    bv::Dataset personalizzazioni(c);
    personalizzazioni.setSql(u"select * from Personalizzazioni"_s);
    personalizzazioni.open();
    // The customisations come after the values above and before post, so that they work on a
    // filled record and are stored by the same insert.
    ApplicaPersonalizzazioni(L(tipo.testata.chiavePersonalizzazioni), testata, personalizzazioni);
    testata.post();
    const qint64 id = testata.lastInsertId().toLongLong();
    tx.commit();
    return id;
}

QString FatturaDelDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // A kind without a billing table cannot have been invoiced, and the empty text tells callers
    // so.
    if (!tipo.testata.tabellaFatturato) return {};
    return FatturaDeiLegami(c, tipo, L(tipo.testata.colonnaFatturato), documentoId).testo;
}

void RifiutaSeFatturato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // An invoice that names the document would point at nothing: the invoice goes first.
    const QString fattura = FatturaDelDocumento(c, tipo, documentoId);
    // The exception leaves EliminaDocumentoVendita before it has touched stock or rows, and before
    // its commit.
    if (!fattura.isEmpty())
        throw DocumentoFatturato(u"Impossibile eliminare %1: è stato fatturato con la fattura %2.\n"
                                 "Eliminare prima la fattura o toglierne il documento."_s.arg(L(tipo.testata.nomeDocumento), fattura));
}

namespace {
// The question before a change of the rows of a document an invoice bills whose rows moved the stock
// (a transport document, a return credited by a supplier's credit note): nullopt when the archive
// could not be read (said). A contract's deadlines are refused one by one (RifiutaRigaFatturata).
std::optional<bool> modificaFatturatoConfermata(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // No question is needed for a kind that moves no stock, one that cannot be billed, a document
    // not yet stored, or a kind whose billing link lies in its own rows table. These cases answer
    // true, like a user's yes.
    if (!tipo.righe.muoveGiacenza() || !tipo.testata.tabellaFatturato || documentoId <= 0 ||
        qstrcmp(tipo.testata.tabellaFatturato, tipo.righe.tabella) == 0)
        return true;
    try {
        const FatturaDelLegame fattura = FatturaDeiLegami(c, tipo, L(tipo.testata.colonnaFatturato), documentoId);
        if (fattura.testo.isEmpty()) return true;
        const QSqlRecord d = c.firstRow(u"select * from %1 where Id = ?"_s.arg(L(tipo.testata.tabella)), {documentoId});
        const QString documento = L(tipo.testata.nomeDocumento);
        // All five texts go in with one arg call: a percent sign inside an inserted number or
        // series is then not taken for a placeholder, as it could be with chained calls.
        const QString testo =
            u"Attenzione %1 %2 è già stato %3 %4: con questa modifica %1 e il magazzino non corrispondono più a"
            " quanto %5.\n\nSalvare comunque la modifica ?"_s.arg(
                documento, TestoFattura(d.value(u"Numero"_s), d.value(u"Data"_s), d.value(u"SerieFatturazione"_s)),
                fattura.nota ? u"accreditato con la nota di credito"_s : u"fatturato con la fattura"_s, fattura.testo,
                fattura.nota ? u"la nota di credito accredita"_s : u"la fattura addebita"_s);
        return bv::dialogs().message(testo, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbYes | bv::mbNo) ==
               bv::mbYes;
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return std::nullopt;
    }
}
}  // namespace

bool ConfermaModificaDocumentoFatturato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // A failed read counts as a refusal here; the caller cannot tell it from a "No".
    return modificaFatturatoConfermata(c, tipo, documentoId).value_or(false);
}

Consenso ConsentiModificaRigaDocumentoFatturato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                                                bv::Dataset& righe)
{
    // The go-ahead: a transport document has no file of its own to keep.
    const auto avanti = [&]() -> Consenso { return ConsentiModificaContenuto(c, tipo, documentoId, false); };
    // Without a current row or a stock movement there is nothing to compare, but the consent for
    // the content is still requested.
    if (!tipo.righe.muoveGiacenza() || !righe.isActive() || righe.isEmpty()) return avanti();
    const qint64 riga = righe.fieldByName(L(tipo.righe.chiave)).asLargeInt();
    try {
        // The article is read from the archive because the dataset already holds what the user
        // typed; the comparison below needs both the old and the new value.
        const qint64 articolo =
            c.scalar(u"select ifnull(Articolo_ID, 0) from %1 where %2 = ?"_s.arg(L(tipo.righe.tabella), L(tipo.righe.chiave)),
                     {riga})
                .toLongLong();
        // A description or a note is no change of the goods.
        if (ImportiUguali(ImportiRigaInModifica(tipo, righe), ImportiRigaMemorizzati(c, tipo, riga)) &&
            articolo == righe.fieldByName(u"Articolo_ID"_s).asLargeInt())
            return avanti();
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return std::nullopt;
    }
    const std::optional<bool> risposta = modificaFatturatoConfermata(c, tipo, documentoId);
    if (risposta && *risposta) return avanti();
    // "No": the row as stored, so the editor can be left; a failed read keeps what was typed.
    if (risposta) {
        // Cancel applies only while an edit or insert is pending; the resync follows in either
        // case.
        if (righe.state() != bv::Dataset::State::Browse) righe.cancel();
        righe.resync();
    }
    return std::nullopt;
}

void EliminaDocumentoVendita(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    RifiutaSeFatturato(c, tipo, documentoId);
    const QString righe = L(tipo.righe.tabella);
    const QString chiave = L(tipo.righe.colonnaTestata);
    // The movements are read from the rows, so the stock has to be put back before the rows are
    // deleted. Rows without an article or with no quantity moved nothing and are skipped.
    if (tipo.righe.muoveGiacenza()) {
        QSqlQuery q = c.select(
                             u"select Articolo_ID, TipoRiga, Um from %1 where %2 = ? and ifnull(Articolo_ID, 0) <> 0"
                             " and ifnull(Um, 0) <> 0"_s.arg(righe, chiave),
                             {documentoId});
        struct Movimento { int articolo; QString tipoRiga; double quantita; };
        QList<Movimento> movimenti;
        while (q.next()) movimenti.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
        // The list holds everything needed, so the query is closed before the stock updates write
        // on the same connection.
        q.finish();
        // Each movement is repeated in the opposite direction with its own row type and quantity:
        // a row that took 3 pieces out puts 3 back.
        const VersoGiacenza indietro = opposto(tipo.righe.versoGiacenza);
        for (const Movimento& m : movimenti) AggiornaGiacenzaArticolo(c, m.articolo, indietro, m.tipoRiga, m.quantita);
    }
    // Rows go before their header, so no row is ever left pointing to a deleted document.
    c.exec(u"delete from %1 where %2 = ?"_s.arg(righe, chiave), {documentoId});
    c.exec(u"delete from %1 where Id = ?"_s.arg(L(tipo.testata.tabella)), {documentoId});
    tx.commit();
}

namespace {

TotaliDdt totaliDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, bool testoQuantita)
{
    bv::Connection::Transaction tx(c);
    TotaliDdt t;
    const SommeRighe somme = SommaRigheDocumento(c, tipo, documentoId, VarianteTotali::Completa);
    // SQLite's total() returns 0.0 for a document without rows, where sum() would return NULL.
    // Note that `quantita` is the number and `Quantita`, set further down, its text.
    t.quantita = c.scalar(u"select total(Um) from %1 where %2 = ?"_s.arg(L(tipo.righe.tabella), L(tipo.righe.colonnaTestata)),
                          {documentoId})
                     .toDouble();
    t.TotImponibile = somme.imponibile;
    t.TotImposta = somme.imposta;
    const OpzioniTotali opzioni = OpzioniTotali::leggi(c);
    const QString testata = L(tipo.testata.tabella);
    t.ImportoMarcaBollo = c.scalar(u"select ifnull(ImportoMarcaBollo, 0) from %1 where Id = ?"_s.arg(testata), {documentoId}).toDouble();
    // With the option on, the stamp is recomputed each time and may fall back to 0; with it off,
    // the amount stored in the header is kept.
    if (opzioni.marcaDaBollo)
        t.ImportoMarcaBollo =
            opzioni.bolloDovuto(somme.soggettoBollo) ? opzioni.importoMarcaBollo : 0.0;
    // Taxable 100.00, VAT 22.00 and stamp 2.00 give 124.00.
    t.TotDDT = ArrotondaDueDecimali(t.ImportoMarcaBollo + t.TotImponibile + t.TotImposta);
    for (const double v : {t.TotImponibile, t.TotImposta, t.TotDDT}) ControllaTotaleDocumento(v);
    // The values follow the order of the placeholders: an added column must append its value here
    // before documentoId, which closes the list.
    QVariantList p{t.TotImponibile, t.TotImposta, t.ImportoMarcaBollo, t.TotDDT};
    QString sql = u"update %1 set TotImponibile = ?, TotImposta = ?, ImportoMarcaBollo = ?, %2 = ?"_s.arg(
        testata, L(tipo.totali.colonna));
    if (testoQuantita) {
        t.Quantita = TestoQuantitaPezzi(t.quantita);
        sql += u", Quantita = ?"_s;
        p << t.Quantita;
    }
    c.exec(sql + u" where Id = ?"_s, p << documentoId);
    tx.commit();
    return t;
}

}  // namespace

TotaliDdt CalcolaTotaliDdt(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    return totaliDocumento(c, tipo, documentoId, true);
}

TotaliDdt CalcolaTotaliBuono(bv::Connection& c, qint64 documentoId)
{
    // The voucher shares the calculation but leaves the Quantita text alone, both in the header
    // and in the returned totals.
    return totaliDocumento(c, buonoVendita(), documentoId, false);
}

// Finds the document with the nearest lower number in the same year and returns that number if its
// date is later than `data`; otherwise the result is an invalid QVariant. For number 12 dated 5
// March, a number 11 dated 8 March returns 11, while one dated 5 March returns nothing.
QVariant DocumentoVenditaPrecedente(bv::Connection& c, const TipoDocumento& tipo, qint64 numero, const QDate& data,
                                    const QString& serie)
{
    QString sql = u"select %1, Data from %2 where Data > '2000-01-01 00:00:00' and %1 < ? and substr(Data, 1, 4) = ?"_s.arg(
        L(tipo.testata.colonnaNumero), L(tipo.testata.tabella));
    // The year is compared as text with the first four characters of Data, hence the padding to
    // four digits.
    QVariantList p{numero, QString::number(data.year()).rightJustified(4, u'0')};
    // The same three conditions as in ProssimoNumeroDocumentoVendita, so the date check follows
    // the sequence in which the number was assigned.
    if (tipo.testata.numeraPerSerie && !serie.isEmpty() && fatturazioneMultipla(c)) {
        sql += u" and SerieFatturazione = ?"_s;
        p << serie;
    }
    sql += u" order by %1 desc limit 1"_s.arg(L(tipo.testata.colonnaNumero));
    QSqlQuery q = c.select( sql, p);
    // Only the nearest predecessor is looked at; a later date further back goes unreported.
    if (q.next() && bv::parseDbDateTime(q.value(1)).date() > data) return q.value(0);
    return {};
}
