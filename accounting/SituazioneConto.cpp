/*
 * Fills two work tables with the movements of accounts, mostly by insert-select statements that
 * copy rows inside the database. Both functions share a pattern: a common insert head, lambdas
 * that complete it for each kind of row, and one transaction that deletes this computer's old rows
 * before adding new ones. Parameters are positional, so the question marks in each statement must
 * follow the order of the values bound to it. The counter sales of the history are the exception:
 * they are fetched, summed in code and written as one row per account.
 */
#include "accounting/SituazioneConto.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <QSqlQuery>

#include <vector>

using namespace Qt::StringLiterals;

void CompilaSituazioneConto(bv::Connection& c, qint64 conto, const PeriodoStampa& periodo, const QString& computer)
{
    const QVariantList comuni{computer, conto, periodo.descrizione()};
    // Together with `comuni` this gives six values: three for the head's "select ?, ?, ?", then
    // the two period limits and the account for the where clause. Every statement in `passi` must
    // therefore hold exactly these six marks, in this order.
    const QVariantList filtro = periodo.limiti() + QVariantList{conto};
    // The head names twelve columns and fills the first three; each lambda has to supply the other
    // nine, with null where its source has no such value.
    const QString testa = u"insert into TempContabilitaConto (NomeComputer, ContabilitaConti_ID, DescrizioneData, Tipologia, "
                          "DescrizioneTipologia, TotaleImponibile, Descrizione, NumeroDocumento, DataDocumento, "
                          "ProgressivoCarico, DataRegistrazione, SerieFatturazione) select ?, ?, ?, "_s;
    // Purchases fall in the period by registration date, not document date: an invoice dated 30
    // December and registered on 4 January belongs to January. `arg` applies to the second literal
    // only, since it binds tighter than the plus.
    const auto acquisti = [&](int tipo, const char* nome, const char* righe, const char* link, const char* filtroTipo) {
        return testa + u"%1, '%2', %3.TotaleImponibile, %3.Descrizione, fattura.NumeroCarico, fattura.Data, "
                       "fattura.ProgressivoCarico, fattura.DataRegistrazione, null from %3 inner join fattura "
                       "on %3.%4 = fattura.ID where fattura.DataRegistrazione between ? and ? and %3.ContabilitaConti_ID = ? "
                       "and %5 order by %3.rowid"_s.arg(QString::number(tipo), QLatin1String(nome), QLatin1String(righe),
                                                        QLatin1String(link), QLatin1String(filtroTipo));
    };
    // Sales go by document date. Carico = 0 keeps purchase documents out of the shared fattura
    // table, and `nota` separates invoices (0) from credit notes (1). All arguments go in one
    // `arg` call, so a percent sign inside the inserted amount expression is not taken for a
    // placeholder.
    const auto vendite = [&](int tipo, const char* nome, const char* righe, const char* link, int nota) {
        return testa + u"%1, '%2', %3, %4.Descrizione, fattura.Num, fattura.Data, null, null, fattura.SerieFatturazione "
                       "from %4 inner join fattura on %4.%5 = fattura.ID where fattura.Data between ? and ? "
                       "and %4.ContabilitaConti_ID = ? and fattura.Carico = 0 and fattura.FattNota = %6 order by %4.rowid"_s
                           .arg(QString::number(tipo), QLatin1String(nome), importoVenditaSql(righe), QLatin1String(righe),
                                QLatin1String(link), QString::number(nota));
    };
    // `colonna` is both the amount and the test: an entry with Entrata 50 and Uscita 0 gives a row
    // of type 5 and none of type 6. A null amount fails the test as well.
    const auto primaNota = [&](int tipo, const char* nome, const char* colonna) {
        return testa + u"%1, '%2', %3, Operazione, null, Data, null, null, null from finanzia where %3 > 0 "
                       "and Data between ? and ? and ContabilitaConti_ID = ? order by Data"_s.arg(
                           QString::number(tipo), QLatin1String(nome), QLatin1String(colonna));
    };
    // The array's order is the order of insertion: purchases, sales, then cash book. The type
    // numbers are stored values and do not set that order. The ifnull on Scarico counts a null as
    // 0, so such purchase rows are kept.
    const QString passi[] = {
        acquisti(3, "Fatture di Acquisto", "Movimenti", "Fattura_ID",
                 "fattura.Carico = 1 and fattura.FattNota = 0 and ifnull(Movimenti.Scarico, 0) = 0"),
        acquisti(4, "Note di Credito da Fornitore", "NotaCreditoCaricoRighe", "NotaCredito_ID",
                 "fattura.Carico = 1 and fattura.FattNota = 1"),
        vendite(1, "Fatture di Vendita", "fattdett", "NumFatt", 0),
        vendite(2, "Note di credito di Vendita", "NotaCreditoRighe", "NotaCredito_ID", 1),
        primaNota(5, "Prima Nota in Dare", "Entrata"),
        primaNota(6, "Prima Nota in Avere", "Uscita"),
    };
    bv::Connection::Transaction tx(c);
    // The delete does not look at the account, so the table holds one account at a time for each
    // computer.
    c.exec(u"delete from TempContabilitaConto where NomeComputer = ?"_s, {computer});
    for (const QString& sql : passi) c.exec(sql, comuni + filtro);
    tx.commit();
}

void CompilaStoriaContabilita(bv::Connection& c, const PeriodoStampa& periodo, const QString& computer,
                              const std::function<void(int, int)>& avanzamento)
{
    // Two of the eleven columns are bound here; the nine that follow must come from each
    // statement.
    const QString testa = u"insert into tempStoriaContabilitaRighe (NomeComputer, ContabilitaConti_ID, TipoRiga, "
                          "TipologiaOperazione, Imponibile, ValoreTotale, DocumentoData, DocumentoNumero, DocumentoSerie, "
                          "DocumentoDataRegistrazione, DocumentoNumeroRegistrazione) select ?, ?, "_s;
    // For sales the document's own date and number go into the two registration columns, and
    // DocumentoData and DocumentoNumero stay null; the purchase statements below fill both pairs.
    const auto vendite = [&](int tipo, const char* nome, const char* righe, const char* link) {
        return testa + u"%1, '%2', %3, %4.ValoreTotale, null, null, fattura.SerieFatturazione, fattura.Data, fattura.Num "
                       "from %4 inner join fattura on %4.%5 = fattura.ID where fattura.Data between ? and ? "
                       "and %4.ContabilitaConti_ID = ? order by %4.rowid"_s.arg(QString::number(tipo), QLatin1String(nome),
                                                                               importoVenditaSql(righe), QLatin1String(righe),
                                                                               QLatin1String(link));
    };
    // Each statement takes five values: computer and account for the head, then the two limits and
    // the account again for the where clause.
    const QString passi[] = {
        testa + u"7, 'Fatture di acquisto', Movimenti.TotaleImponibile, Movimenti.PrezzoCompleto, fattura.Data, fattura.Num, "
                "fattura.SerieFatturazione, fattura.DataRegistrazione, fattura.ProgressivoCarico from Movimenti "
                "inner join fattura on Movimenti.Fattura_ID = fattura.ID where fattura.Carico = 1 and fattura.FattNota = 0 "
                "and Movimenti.Scarico = 0 and fattura.DataRegistrazione between ? and ? and Movimenti.ContabilitaConti_ID = ? "
                "order by Movimenti.Id"_s,
        vendite(2, "Fatture di Vendita", "fattdett", "NumFatt"),
        vendite(4, "Note di Credito", "NotaCreditoRighe", "NotaCredito_ID"),
        testa + u"9, 'Note di Credito da Fornitori', NotaCreditoCaricoRighe.TotaleImponibile, "
                "NotaCreditoCaricoRighe.ValoreTotale, fattura.Data, fattura.Num, fattura.SerieFatturazione, "
                "fattura.DataRegistrazione, fattura.ProgressivoCarico from NotaCreditoCaricoRighe inner join fattura "
                "on NotaCreditoCaricoRighe.NotaCredito_ID = fattura.ID where fattura.DataRegistrazione between ? and ? "
                "and NotaCreditoCaricoRighe.ContabilitaConti_ID = ? order by NotaCreditoCaricoRighe.IDX"_s,
    };
    bv::Connection::Transaction tx(c);
    c.exec(u"delete from tempStoriaContabilitaRighe where NomeComputer = ?"_s, {computer});
    std::vector<qint64> conti;
    // The accounts are read out in full first, because the progress call needs their total from
    // the first one on.
    QSqlQuery scelti = c.select(u"select ContabilitaConti_ID from tempStoriaContabilitaTestata where NomeComputer = ? "
                                "order by id"_s,
                                {computer});
    while (scelti.next()) conti.push_back(scelti.value(0).toLongLong());
    // Exactly one row per account, empty amounts when it sold nothing over the counter. Its rows are
    // added here, exactly: a long sum of doubles drifts below the half cent it reads as.
    bv::Statement banco(c, "select TotaleImponibile, PrezzoCompleto from Movimenti where Scarico = 1"
                           " and Data between ? and ? and ContabilitaConti_ID = ?");
    // A select of bound values without a from clause yields exactly one row, which is what gives
    // every account its counter line even without sales.
    const QString rigaBanco = testa + u"1, 'Vendita al Banco', ?, ?, null, null, null, null, null"_s;
    int fatti = 0;
    // With no account chosen the loop does nothing, and the commit leaves this computer without
    // history rows.
    for (qint64 conto : conti) {
        SommaDenaro imponibile, totale;
        // The flags tell a sum of zero from no amount at all: rows of 10 and -10 store 0, while no
        // rows, or only null amounts, store null. Each column has its own flag.
        bool conImponibile = false, conTotale = false;
        // The statement is prepared once and reused, so it has to be reset before the next
        // account's values are bound.
        banco.reset();
        banco.lega(periodo.limiti() + QVariantList{conto});
        while (banco.passo()) {
            if (!banco.isNull(0)) {
                imponibile.aggiungi(banco.colDouble(0));
                conImponibile = true;
            }
            if (!banco.isNull(1)) {
                totale.aggiungi(banco.colDouble(1));
                conTotale = true;
            }
        }
        c.exec(rigaBanco, {computer, conto, conImponibile ? QVariant(imponibile.arrotondata()) : QVariant(),
                           conTotale ? QVariant(totale.arrotondata()) : QVariant()});
        for (const QString& sql : passi) c.exec(sql, QVariantList{computer, conto} + periodo.limiti() + QVariantList{conto});
        // Called before the commit, so an account reported as done is not yet stored for good.
        if (avanzamento) avanzamento(++fatti, int(conti.size()));
    }
    tx.commit();
}
