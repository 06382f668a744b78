#include "PagamentoCumulativo.h"

#include "PrimaNota.h"

#include "core/Options.h"
#include "core/RataPagata.h"
#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {
bool scelto(const QVariant& v) { return v.isValid() && !v.isNull() && v.toInt() != 0; }
}  // namespace

QString SqlScadenzeDaPagare(Parte parte)
{
    return parte == Parte::Cliente
               ? u"select FatturaScadenze.*, fattura.Data as DataFattura, fattura.Num as NumeroFattura,"
                 " fattura.DataRegistrazione as FatturaDataRegistrazione, fattura.ProgressivoCarico as FatturaProgressivoCarico"
                 " from FatturaScadenze inner join fattura on FatturaScadenze.Fattura_ID = fattura.ID"
                 " where FatturaScadenze.Cliente_id = ? and not " BV_RATA_PAGATA " and fattura.FattNota = 0"
                 " and fattura.Carico = 0 order by FatturaScadenze.DataScadenza"_s
               : u"select FatturaScadenze.*, fattura.Data as DataFattura, fattura.Num as NumeroFattura,"
                 " fattura.DataRegistrazione as FatturaDataRegistrazione, fattura.ProgressivoCarico as FatturaProgressivoCarico"
                 " from FatturaScadenze inner join fattura on FatturaScadenze.Fattura_ID = fattura.ID"
                 " where FatturaScadenze.Fornitore_id = ? and not " BV_RATA_PAGATA " and fattura.FattNota = 0"
                 " and fattura.Carico = 1 order by FatturaScadenze.DataScadenza"_s;
}

QString SqlScadenzeInPagamento()
{
    return u"select TempFatturaScadenzeCumulativo.id, TempFatturaScadenzeCumulativo.NomeComputer,"
           " TempFatturaScadenzeCumulativo.Scadenza_Id, FatturaScadenze.DataScadenza, FatturaScadenze.Operazione,"
           " FatturaScadenze.Importo from TempFatturaScadenzeCumulativo inner join FatturaScadenze"
           " on TempFatturaScadenzeCumulativo.Scadenza_Id = FatturaScadenze.Id"
           " where TempFatturaScadenzeCumulativo.NomeComputer = ? order by FatturaScadenze.DataScadenza"_s;
}

QVariant PreparaPagamentoCumulativo(bv::Connection& c, const QString& computer, Parte parte, int parteId)
{
    bv::Connection::Transaction tx(c);
    c.exec(u"delete from TempFatturaScadenzeCumulativo where NomeComputer = ?"_s, {computer});
    // Instalments another computer is paying keep their mark.
    c.exec(parte == Parte::Cliente
               ? u"update FatturaScadenze set TemporaneaSelezionata = 0 where Cliente_id = ?"
                 " and Id not in (select Scadenza_Id from TempFatturaScadenzeCumulativo)"_s
               : u"update FatturaScadenze set TemporaneaSelezionata = 0 where Fornitore_id = ?"
                 " and Id not in (select Scadenza_Id from TempFatturaScadenzeCumulativo)"_s,
           {parteId});
    const QVariant n = c.scalar(u"select count(*) from ("_s + SqlScadenzeDaPagare(parte) + u")"_s, {parteId});
    const QVariant somma = c.scalar(u"select total(Importo) from ("_s + SqlScadenzeDaPagare(parte) + u")"_s, {parteId});
    tx.commit();
    return n.toInt() > 0 ? somma : QVariant();
}

double AggiungiInPagamento(bv::Connection& c, const QString& computer, qint64 scadenzaId)
{
    bv::Connection::Transaction tx(c);
    const double importo = c.scalar(u"select Importo from FatturaScadenze where Id = ?"_s, {scadenzaId}).toDouble();
    c.exec(u"insert into TempFatturaScadenzeCumulativo (NomeComputer, Scadenza_Id) values (?, ?)"_s, {computer, scadenzaId});
    c.exec(u"update FatturaScadenze set TemporaneaSelezionata = 1 where Id = ?"_s, {scadenzaId});
    tx.commit();
    return importo;
}

double TogliDaPagamento(bv::Connection& c, qint64 rigaId)
{
    bv::Connection::Transaction tx(c);
    const QVariant scadenza = c.scalar(u"select Scadenza_Id from TempFatturaScadenzeCumulativo where id = ?"_s, {rigaId});
    const double importo = c.scalar(u"select Importo from FatturaScadenze where Id = ?"_s, {scadenza}).toDouble();
    c.exec(u"update FatturaScadenze set TemporaneaSelezionata = 0 where Id = ?"_s, {scadenza});
    c.exec(u"delete from TempFatturaScadenzeCumulativo where id = ?"_s, {rigaId});
    tx.commit();
    return importo;
}

double TogliTuttiDaPagamento(bv::Connection& c, const QString& computer)
{
    bv::Connection::Transaction tx(c);
    const double somma = c.scalar(u"select total(Importo) from ("_s + SqlScadenzeInPagamento() + u")"_s, {computer}).toDouble();
    c.exec(u"update FatturaScadenze set TemporaneaSelezionata = 0 where Id in"
           " (select Scadenza_Id from TempFatturaScadenzeCumulativo where NomeComputer = ?)"_s,
           {computer});
    c.exec(u"delete from TempFatturaScadenzeCumulativo where NomeComputer = ?"_s, {computer});
    tx.commit();
    return somma;
}

int RegistraPagamentoCumulativo(bv::Connection& c, const QString& computer, const Pagamento& p)
{
    bv::Connection::Transaction tx(c);
    const bool primaNota = opzioneBool(opz::DuplicaFatturazioneInPrimaNota, c);
    const QString data = bv::dateText(p.data);
    QList<qint64> scadenze;
    {
        QSqlQuery q(c.db());
        q.prepare(u"select Scadenza_Id from TempFatturaScadenzeCumulativo where NomeComputer = ? order by id"_s);
        q.addBindValue(computer);
        if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
        while (q.next()) scadenze << q.value(0).toLongLong();
    }
    for (qint64 id : scadenze) {
        c.exec(u"update FatturaScadenze set DataPagamento = ?, Pagato = 1, Dettagli = ?,"
               " ModPagamento_Id = iif(?, ?, ModPagamento_Id), Banca_ID = iif(?, ?, Banca_ID) where Id = ?"_s,
               {data, p.dettagli, scelto(p.modPagamento), p.modPagamento, scelto(p.banca), p.banca, id});
        if (primaNota) RegistraPagamentoPrimaNota(c, id);
        c.exec(u"update FatturaScadenze set TemporaneaSelezionata = 0 where Id = ?"_s, {id});
    }
    c.exec(u"delete from TempFatturaScadenzeCumulativo where NomeComputer = ?"_s, {computer});
    tx.commit();
    return int(scadenze.size());
}
