#pragma once
#include "support/TempArchive.h"

#include <QDate>
#include <QProcess>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>

// A fresh archive with helpers that write the rows a document test needs.
class DocumentiTest : public ::testing::Test {
protected:
    bv::Connection& conn() { return db.conn(); }
    QVariant valore(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p); }
    int conta(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p).toInt(); }
    void opzione(const char* colonna, const QVariant& v)
    {
        conn().exec(QStringLiteral("update opzioni set %1 = ?").arg(QLatin1String(colonna)), {bv::toDb(v)});
    }
    // Two workstations at once: `programma` started twice, with `a` and with `b` after the archive's
    // path; their exit codes, sorted (-1 for one that did not end normally within a minute).
    QList<int> dueProcessi(const char* programma, const QStringList& a, const QStringList& b)
    {
        QProcess pa, pb;
        pa.start(QString::fromUtf8(programma), QStringList{db.path()} + a);
        pb.start(QString::fromUtf8(programma), QStringList{db.path()} + b);
        QList<int> esiti;
        for (QProcess* p : {&pa, &pb}) {
            const bool finito = p->waitForFinished(60000) && p->exitStatus() == QProcess::NormalExit;
            if (!finito) ADD_FAILURE() << programma << ": " << p->readAllStandardError().toStdString();
            esiti << (finito ? p->exitCode() : -1);
        }
        std::sort(esiti.begin(), esiti.end());
        return esiti;
    }
    // A sales invoice header; returns its key.
    qint64 fattura(int num, const QDate& data, double totale = 0, int modPagamento = 0, const QString& serie = {},
                   bool nota = false)
    {
        conn().exec(QStringLiteral("insert into fattura (Carico, FattNota, Num, SerieFatturazione, Data, TotFattura,"
                                   " TotImponibile, ModPagamento_Id, Cliente_ID) values (0, ?, ?, ?, ?, ?, ?, ?, 1)"),
                    {nota ? 1 : 0, num, serie.isEmpty() ? QVariant() : QVariant(serie), bv::dateText(data), totale, totale,
                     modPagamento});
        return conn().lastInsertId();
    }
    // A purchase header (invoice, or supplier credit note when `nota`) of supplier 7; returns its key.
    qint64 documentoAcquisto(bool nota, const QString& numero, const QDate& data, const QDate& registrazione,
                             double totale = 0, int modPagamento = 0, int progressivo = 1, bool storico = false)
    {
        conn().exec(QStringLiteral("insert into fattura (Carico, FattNota, NumeroCarico, ProgressivoCarico, Data, DataRegistrazione,"
                                   " TotFattura, ModPagamento_Id, Fornitore_ID, Storico) values (1, ?, ?, ?, ?, ?, ?, ?, 7, ?)"),
                    {nota ? 1 : 0, numero, progressivo, bv::dateText(data), bv::dateText(registrazione), totale, modPagamento,
                     storico ? 1 : 0});
        return conn().lastInsertId();
    }
    // Payment terms of n instalments with their days and flags; returns its key.
    int termini(int n, std::initializer_list<int> giorni, bool fineMese = false, bool commerciale = false,
                bool fineMesePrima = false)
    {
        conn().exec(QStringLiteral("insert into ModPagamento (Descrizione, NumeroScadenze, FatturaFineMese, AnnoCommerciale,"
                                   " CalcolaScadenzeFineMeseInizio) values ('t', ?, ?, ?, ?)"),
                    {n, fineMese ? 1 : 0, commerciale ? 1 : 0, fineMesePrima ? 1 : 0});
        const int id = int(conn().lastInsertId());
        int i = 1;
        for (int g : giorni)
            conn().exec(QStringLiteral("update ModPagamento set GG%1Scadenza = ? where Id = ?").arg(i++), {g, id});
        return id;
    }

    TempArchive db{TempArchive::Content::FullSchema};
};
