#include "BrenvoltPaths.h"
#include "core/Archive.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "sales/FatturazioneDDT.h"
#include "support/TempArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A helper program built beside the others.
QString programmaDiProva(const char* nome)
{
    return QFileInfo(QStringLiteral(BV_FATTURA_DDT_HELPER)).dir().filePath(QString::fromLatin1(nome));
}

// A workstation killed (SIGKILL, as a crash or a power cut stops it) in the middle of a long write,
// then the program started again on the archive: it opens, what was cut off is not there, and what
// was there before is.
class Interruzione : public ::testing::Test {
protected:
    // Starts the program on the archive and kills it `dopoMs` after its write began to reach the file
    // (its journal filled). True when it was still writing then: it left a journal to roll back.
    bool interrompi(const QString& programma, const QStringList& argomenti, int dopoMs)
    {
        QProcess p;
        p.start(programma, QStringList{db.path()} + argomenti);
        EXPECT_TRUE(p.waitForStarted());
        const QString giornale = db.path() + u"-journal"_s;
        QElapsedTimer t;
        t.start();
        while (QFileInfo(giornale).size() == 0 && t.elapsed() < 60000)
            if (p.waitForFinished(1)) break;
        const bool finito = p.state() == QProcess::NotRunning || p.waitForFinished(dopoMs);
        p.kill();
        p.waitForFinished();
        return !finito && QFileInfo(giornale).size() > 0;
    }

    // The program's own opening of the archive after the crash.
    void riapri()
    {
        bv::Connection c;
        ASSERT_NO_THROW(archive::openExisting(c, db.path()));
        EXPECT_EQ(c.scalar(u"pragma integrity_check"_s).toString(), u"ok"_s);
    }

    int conta(const QString& sql) { return db.conn().scalar(sql).toInt(); }

    TempArchive db{TempArchive::Content::Shipped};
};

TEST_F(Interruzione, AnArticleImportKilledHalfwayLeavesTheArchiveAsItWasAndItOpens)
{
    db.conn().execScript("insert into prezziar (Codice, Descrizione) values ('A1', 'Staffe'), ('A2', 'Viti'), ('A3', 'Tubi');");
    const int prima = conta(u"select count(*) from prezziar"_s);
    db.conn().close();
    int caldi = 0;
    for (int dopo : {0, 40, 150, 400, 900}) {
        SCOPED_TRACE(dopo);
        caldi += interrompi(programmaDiProva("importa_articoli"), {u"400000"_s}, dopo);
        riapri();
        db.conn().open(db.path());
        EXPECT_EQ(conta(u"select count(*) from prezziar where Codice like 'N%'"_s), 0);
        EXPECT_EQ(conta(u"select count(*) from prezziar"_s), prima);
        EXPECT_EQ(conta(u"select count(*) from prezziar where Codice in ('A1', 'A2', 'A3')"_s), 3);
        db.conn().close();
    }
    EXPECT_GT(caldi, 0) << "no try stopped the import while it wrote";
}

// The wizard makes one invoice per customer, each its own transaction: a kill leaves whole invoices
// and their documents marked, and none of the invoice cut off; a later run invoices the rest once.
TEST_F(Interruzione, TheDDTWizardKilledHalfwayLeavesWholeInvoicesAndTheRestIsInvoicedOnceLater)
{
    const int clienti = 150;
    {
        bv::Connection& c = db.conn();
        c.execScript("update ditta set RagSoc = 'Brenvolt Prova S.r.l.', FatturaAnno = 1;"
                     "update opzioni set ModPagamento_Id = (select min(Id) from ModPagamento), ImportaFatturaPrezzoDDT = 1;"
                     "insert into Clienti (Id, Cliente, NominativoDocumenti) values (999, 'Già qui', 'Già qui');"
                     "insert into fattura (Carico, FattNota, Num, Cliente_ID, Data) values (0, 0, 1, 999, '2026-02-01 00:00:00');");
        bv::Connection::Transaction tx(c);
        for (int k = 1; k <= clienti; ++k) {
            c.exec(u"insert into Clienti (Id, Cliente, NominativoDocumenti) values (?, ?, ?)"_s,
                   {k, u"Cliente %1"_s.arg(k), u"Cliente %1"_s.arg(k)});
            for (int j = 0; j < 2; ++j) {
                const int ddt = 2 * k + j;
                c.exec(u"insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values (?, ?, '2026-03-05 00:00:00', ?, 0)"_s,
                       {ddt, ddt, k});
                for (int r = 1; r <= 8; ++r)
                    c.exec(u"insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva)"
                           " values (?, ?, 'A', 'Staffe', 1, 10, 22)"_s,
                           {ddt, r});
            }
        }
        tx.commit();
        c.close();
    }
    const auto invariati = [&] {
        // Every invoice made is whole: its documents marked, all their rows in it, one invoice a customer.
        EXPECT_EQ(conta(u"select count(*) from fattura where Num = 1 and Cliente_ID = 999"_s), 1);
        EXPECT_EQ(conta(u"select count(*) from fattura where Cliente_ID <> 999"_s),
                  conta(u"select count(distinct Cliente_ID) from fattura where Cliente_ID <> 999"_s));
        EXPECT_EQ(conta(u"select count(*) from Ddt where Fatturato = 1"_s), conta(u"select count(*) from FatturaDDTRighe"_s));
        EXPECT_EQ(conta(u"select count(*) from Ddt where Fatturato = 1"_s),
                  2 * conta(u"select count(*) from fattura where Cliente_ID <> 999"_s));
        EXPECT_EQ(conta(u"select count(*) from fattdett where DDT_ID > 0"_s), 8 * conta(u"select count(*) from Ddt where Fatturato = 1"_s));
        EXPECT_EQ(conta(u"select count(*) from fattura f where Cliente_ID <> 999 and not exists"
                        " (select 1 from FatturaScadenze s where s.Fattura_ID = f.ID)"_s),
                  0);
        EXPECT_EQ(conta(u"select count(*) from fattura"_s), conta(u"select count(distinct Num) from fattura"_s));
    };
    int caldi = 0;
    for (int dopo : {0, 25, 120, 350}) {
        SCOPED_TRACE(dopo);
        caldi += interrompi(QStringLiteral(BV_FATTURA_DDT_HELPER), {u"2026-03-01"_s, u"2026-03-10"_s}, dopo);
        riapri();
        db.conn().open(db.path());
        invariati();
        db.conn().close();
    }
    EXPECT_GT(caldi, 0) << "no try stopped the wizard while it wrote";

    bv::Connection c;
    archive::openExisting(c, db.path());
    FatturaDDT(c, {.da = QDate(2026, 3, 1), .a = QDate(2026, 3, 10), .data = QDate(2026, 3, 31)});
    c.close();
    db.conn().open(db.path());
    invariati();
    EXPECT_EQ(conta(u"select count(*) from fattura where Cliente_ID <> 999"_s), clienti);
    EXPECT_EQ(conta(u"select count(*) from Ddt where Fatturato = 0"_s), 0);
}

// The disk fills while the wizard writes an invoice: the customer is left out with the reason in
// Italian, and nothing of it is written.
TEST_F(Interruzione, AFullDiskDuringTheWizardIsSaidInItalianAndWritesNothing)
{
    bv::Connection& c = db.conn();
    c.execScript("insert into Clienti (Id, Cliente, NominativoDocumenti) values (1, 'Rossi S.r.l.', 'Rossi S.r.l.');"
                 "insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values (10, 1, '2026-03-02 00:00:00', 1, 0);");
    {
        bv::Connection::Transaction tx(c);
        for (int r = 1; r <= 60; ++r)
            c.exec(u"insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva)"
                   " values (10, ?, 'A', ?, 1, 10, 22)"_s,
                   {r, u"Staffe "_s + QString(500, u'x')});
        tx.commit();
    }
    c.exec(u"pragma max_page_count = %1"_s.arg(c.scalar(u"pragma page_count"_s).toInt()));
    const QByteArray prima = QCryptographicHash::hash([&] {
        QFile f(db.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }(), QCryptographicHash::Sha256);

    const EsitoFatturazioneDDT e = FatturaDDT(c, {.da = QDate(2026, 3, 1), .a = QDate(2026, 3, 10), .data = QDate(2026, 3, 31)});
    EXPECT_TRUE(e.fatture.empty());
    ASSERT_EQ(e.scartati.size(), 1u);
    const QString motivo = e.scartati.front().motivo;
    EXPECT_TRUE(motivo.contains(u"Il disco dell'archivio è pieno"_s)) << motivo.toStdString();
    for (const char* inglese : {"database", "disk is full", "insert"})
        EXPECT_FALSE(motivo.contains(QLatin1String(inglese), Qt::CaseInsensitive)) << motivo.toStdString();
    const QString riepilogo = TestoRiepilogoFatturazioneDDT(e, {.da = QDate(2026, 3, 1), .a = QDate(2026, 3, 10)});
    EXPECT_FALSE(riepilogo.contains(u"database"_s, Qt::CaseInsensitive)) << riepilogo.toStdString();
    EXPECT_EQ(conta(u"select count(*) from fattura"_s), 0);
    EXPECT_EQ(conta(u"select count(*) from fattdett"_s), 0);
    EXPECT_EQ(conta(u"select Fatturato from Ddt where Id = 10"_s), 0);
    c.close();
    QFile f(db.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), prima);
}

}  // namespace
