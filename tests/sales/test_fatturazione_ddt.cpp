/*
 * Checks the billing of transport documents (Ddt) into invoices, both by calling FatturaDDT
 * directly and by driving the wizard through scripted dialogs. SetUp builds one small archive that
 * the tests alter with SQL before the run; afterwards they compare the returned
 * EsitoFatturazioneDDT, the summary text and the tables fattura, fattdett, FatturaDDTRighe and
 * FatturaScadenze. Some tests go on to the electronic invoice and validate its XML with the
 * external xmllint program. Two others start helper processes on the same database file, to
 * compete for documents or to hold the archive busy.
 */
#include "BrenvoltPaths.h"
#include "core/Reopening.h"
#include "einvoice/FatturaPAEmessa.h"
#include "einvoice/ValidazioneXml.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/TurnoArchivio.h"
#include "sales/FatturazioneDDT.h"
#include "sales/ProceduraGuidataDDT.h"
#include "sales/TfrmProceduraGuidataDDT.h"
#include "sales/TfrmSceltaSerieFatturazione.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"
#include "documents/Importazioni.h"
#include "documents/Numerazione.h"
#include "documents/TipiDocumento.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two customers, one with payment terms of its own (two instalments), one on the firm's (cash),
// with their transport documents of early March; around them a document out of the range, one
// already invoiced, one without rows and one of a customer no longer in the archive.
class FatturazioneDDT : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Um holds the quantity of a row: document 10 is worth 2 x 10 + 1 x 5.5 = 25.5. Customer 2
        // has Pagamento_ID 0, which leaves it on the firm's terms, 102. Document 13 is dated the
        // 10th at 09:30, so a range ending on the 10th must take in that whole day and not stop at
        // midnight. Document 16 has no rows and document 17 points to customer 99, who does not
        // exist.
        conn().execScript(
            "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567897', CodFisc = '01234567897',"
            " IdPaese = 'IT', Via = 'Via Roma', Numero = '1', Cap = '20100', Comune = 'Milano', Provincia = 'MI',"
            " RegimeFiscale = 'RF01', FatturaAnno = 1;"
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, PA_ModalitaPagamento_Codice)"
            " values (101, 'Bonifico 30/60', 2, 30, 60, 'MP05'), (102, 'Contanti', 0, null, null, 'MP01');"
            "insert into Bank (Id, Banca, Iban, Annullato) values (1, 'Banca Uno', 'IT60X0542811101000000123456', 0);"
            "update opzioni set ModPagamento_Id = 102, Bank_ID = 1, ImportaFatturaPrezzoDDT = 1;"
            "insert into Clienti (Id, Cliente, NominativoDocumenti, Codice, Via, Numero, Cap, Citta, Provincia, IdPaese,"
            " Iva, Pagamento_ID, Pec) values"
            " (1, 'Rossi S.r.l.', 'Rossi S.r.l.', 'ABC1234', 'Via Verdi', '2', '00100', 'Roma', 'RM', 'IT', '09876543217', 101, null),"
            " (2, 'Bianchi S.p.A.', 'Bianchi S.p.A.', null, 'Via Po', '3', '10100', 'Torino', 'TO', 'IT', '11122233346', 0,"
            " 'bianchi@pec.it');"
            "insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values"
            " (10, 1, '2026-03-02 00:00:00', 1, 0), (11, 2, '2026-03-05 00:00:00', 1, 0),"
            " (12, 3, '2026-03-03 00:00:00', 2, 0), (13, 4, '2026-03-10 09:30:00', 2, 0),"
            " (14, 5, '2026-03-11 00:00:00', 1, 0), (15, 6, '2026-03-04 00:00:00', 2, 1),"
            " (16, 7, '2026-03-06 00:00:00', 2, 0), (17, 8, '2026-03-07 00:00:00', 99, 0);"
            "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_Id) values"
            " (10, 1, 'A', 'Staffe', 2, 10, 22, 1), (10, 2, 'A', 'Viti', 1, 5.5, 22, 1), (11, 1, 'A', 'Staffe', 3, 10, 22, 1),"
            " (12, 1, 'A', 'Posa', 1, 100, 22, 1), (13, 1, 'A', 'Tubi', 2, 25, 22, 1), (13, 2, 'A', 'Raccordi', 1, 10, 22, 1),"
            " (14, 1, 'A', 'Fuori periodo', 1, 1, 22, 1), (15, 1, 'A', 'Già fatturato', 1, 1, 22, 1),"
            " (17, 1, 'A', 'Senza cliente', 1, 1, 22, 1);");
        // The inserts bypass the data module, so its queries are reopened before a test uses them.
        riapriQuery(*dm);
    }

    // Both helpers read the first value of a query. In conta a null or missing value becomes 0, so
    // an expected 0 is also met by a row that is not there.
    QVariant valore(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p); }
    int conta(const QString& sql, const QVariantList& p = {}) { return valore(sql, p).toInt(); }

    // The invoice's electronic file, checked as the export checks it and by xmllint with the schema.
    QByteArray xmlValido(qint64 id)
    {
        fatturapa::Documento doc;
        // leggi, verifica and scrivi report a refusal through their return value, so a false
        // result means that the step went through.
        EXPECT_FALSE(fatturapa::leggi(conn(), fatturaVendita(), id, doc));
        const auto rifiuto = fatturapa::verifica(doc);
        // The streamed part is evaluated only when the expectation fails, so messaggio is read
        // only if there is a refusal.
        EXPECT_FALSE(rifiuto) << rifiuto->messaggio.toStdString();
        QByteArray xml;
        EXPECT_FALSE(fatturapa::scrivi(doc, xml));
        // The id is padded with zeros to five digits: invoice 1 becomes IT01234567897_00001.xml.
        // Each invoice thus gets a file of its own in the test's directory.
        const QString file = db.dir() + u"/IT01234567897_%1.xml"_s.arg(id, 5, 10, QChar(u'0'));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        // Closing writes out the buffered text; xmllint is another process and could otherwise
        // read a file cut short.
        f.close();
        QProcess xmllint;
        xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, SchemaFatturaPA(), file});
        EXPECT_TRUE(xmllint.waitForFinished(30000));
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
        return xml;
    }

    // The range covers documents 10 to 13 and 15 to 17 and leaves out 14, dated the 11th. The
    // invoice date, 31 March, comes after every delivery in the range and before the 15 April
    // limit for March.
    RichiestaFatturazioneDDT marzo{.da = QDate(2026, 3, 1), .a = QDate(2026, 3, 10), .data = QDate(2026, 3, 31)};
};

TEST_F(FatturazioneDDT, OneInvoicePerCustomerWithItsTermsEveryRowAndTheSourcesMarkedThenNothingTwice)
{
    // The four billable documents belong to two customers and one month, so they make two
    // invoices.
    const EsitoFatturazioneDDT e = FatturaDDT(conn(), marzo);
    ASSERT_EQ(e.fatture.size(), 2u);

    const struct {
        int cliente, modalita, righe, rate;
        double imponibile, totale;
        QList<int> ddt;
    } attese[] = {
        {1, 101, 3, 2, 55.5, 67.71, {10, 11}},
        {2, 102, 3, 1, 160, 195.2, {12, 13}},
    };
    for (const auto& a : attese) {
        SCOPED_TRACE(a.cliente);
        const qint64 id = valore(u"select ID from fattura where Cliente_ID = ?"_s, {a.cliente}).toLongLong();
        // A customer without an invoice yields 0 here, and the checks below would then query a
        // document that does not exist.
        ASSERT_GT(id, 0);
        const QSqlRecord t = conn().firstRow(u"select ModPagamento_Id, TotImponibile, TotFattura, Data, Cliente from fattura"
                                             " where ID = ?"_s, {id});
        EXPECT_EQ(t.value(0).toInt(), a.modalita);
        EXPECT_NEAR(t.value(1).toDouble(), a.imponibile, 1e-9);
        EXPECT_NEAR(t.value(2).toDouble(), a.totale, 1e-9);
        EXPECT_EQ(t.value(3).toString(), u"2026-03-31 00:00:00"_s);
        EXPECT_FALSE(t.value(4).toString().isEmpty());
        EXPECT_EQ(conta(u"select count(*) from fattdett where NumFatt = ? and TipoRiga = 'D' and Note like 'DDT N° %'"_s, {id}), a.righe);
        for (int ddt : a.ddt) {
            // Three traces must agree for each source document: its own Fatturato flag, one link
            // row in FatturaDDTRighe, and as many invoice rows carrying its DDT_ID as it has rows
            // itself. The flag alone would not show that a row was lost on the way.
            EXPECT_EQ(conta(u"select Fatturato from Ddt where Id = ?"_s, {ddt}), 1);
            EXPECT_EQ(conta(u"select count(*) from FatturaDDTRighe where DDT_ID = ? and Fattura_ID = ?"_s, {ddt, id}), 1);
            EXPECT_EQ(conta(u"select count(*) from fattdett where DDT_ID = ? and NumFatt = ?"_s, {ddt, id}),
                      conta(u"select count(*) from DDTRighe where DDT_ID = ?"_s, {ddt}));
        }
        EXPECT_EQ(conta(u"select count(*) from FatturaScadenze where Fattura_ID = ?"_s, {id}), a.rate);
        // The instalments must add up to the invoice total, so splitting 67.71 in two may not lose
        // or add a cent.
        EXPECT_NEAR(valore(u"select sum(Importo) from FatturaScadenze where Fattura_ID = ?"_s, {id}).toDouble(), a.totale, 1e-9);
    }
    // Outside the range, invoiced before, without rows, without a customer: left as they were.
    EXPECT_EQ(valore(u"select group_concat(Id) from (select Id from Ddt where Fatturato = 0 order by Id)"_s).toString(),
              u"14,16,17"_s);
    // Only documents 16 and 17 are reported. Document 14 is outside the range and 15 was already
    // invoiced, so neither counts as left out of this run.
    ASSERT_EQ(e.scartati.size(), 2u);
    const QString riepilogo = TestoRiepilogoFatturazioneDDT(e, marzo);
    EXPECT_TRUE(riepilogo.contains(u"Fattura n° 1 - Rossi S.r.l. - totale € 67,71\n    DDT N° 1 Data: 02/03/2026, N° 2 Data: 05/03/2026"_s))
        << riepilogo.toStdString();
    EXPECT_TRUE(riepilogo.contains(u"Fattura n° 2 - Bianchi S.p.A. - totale € 195,20"_s)) << riepilogo.toStdString();
    EXPECT_TRUE(riepilogo.contains(u"DDT N° 7 Data: 06/03/2026 - Bianchi S.p.A.: il DDT non ha righe"_s)) << riepilogo.toStdString();
    EXPECT_TRUE(riepilogo.contains(u"DDT N° 8 Data: 07/03/2026 - senza cliente: il cliente del DDT non è in archivio"_s))
        << riepilogo.toStdString();

    // The same request again finds only 16 and 17 still open, and neither can be billed. The
    // totals stay at 2 invoices and 6 rows, three for each customer.
    const EsitoFatturazioneDDT ancora = FatturaDDT(conn(), marzo);
    EXPECT_TRUE(ancora.fatture.empty());
    EXPECT_EQ(conta(u"select count(*) from fattura"_s), 2);
    EXPECT_EQ(conta(u"select count(*) from fattdett"_s), 6);
}

// Goods given free: the customer's invoice owes nothing and stands among no debts, on terms of two
// instalments that a document still being entered would show; its file states no payment.
TEST_F(FatturazioneDDT, AnInvoiceOfFreeGoodsOwesNoInstalmentOf0)
{
    // Documents 10 and 11 are all that customer 1 has in the range, so its invoice totals 0 while
    // customer 2 keeps its amounts and serves as the control.
    conn().exec(u"update DDTRighe set ValoreUnitario = 0 where DDT_ID in (10, 11)"_s);
    const EsitoFatturazioneDDT e = FatturaDDT(conn(), marzo);
    ASSERT_EQ(e.fatture.size(), 2u);
    const qint64 rossi = valore(u"select ID from fattura where Cliente_ID = 1"_s).toLongLong();
    EXPECT_EQ(valore(u"select TotFattura from fattura where ID = ?"_s, {rossi}).toDouble(), 0.0);
    // Terms 101 would split the total in two; with nothing to pay there must be no rows at all,
    // not two rows of 0.
    EXPECT_EQ(conta(u"select count(*) from FatturaScadenze where Fattura_ID = ?"_s, {rossi}), 0);
    EXPECT_FALSE(xmlValido(rossi).contains("DettaglioPagamento"));
    const qint64 bianchi = valore(u"select ID from fattura where Cliente_ID = 2"_s).toLongLong();
    EXPECT_EQ(conta(u"select count(*) from FatturaScadenze where Fattura_ID = ?"_s, {bianchi}), 1);
}

TEST_F(FatturazioneDDT, ARefusedRowLeavesThatCustomerAsItWasAndTheOthersAreInvoiced)
{
    // 'Posa' is the only row of document 12, so the trigger stops customer 2 partway through its
    // invoice, after customer 1 has been billed or before. The abort stands for any error that the
    // database raises while rows are being written.
    conn().exec(u"create trigger rifiuta before insert on fattdett when new.Descrizione = 'Posa'"
                " begin select raise(abort, 'riga rifiutata'); end"_s);
    const EsitoFatturazioneDDT e = FatturaDDT(conn(), marzo);
    ASSERT_EQ(e.fatture.size(), 1u);
    EXPECT_EQ(conta(u"select count(*) from fattura"_s), 1);
    // Nothing of the refused invoice may remain: no header, no flag on its documents, no
    // instalments. A header without rows would use up a number, and a flag left at 1 would keep
    // the document out of later runs.
    EXPECT_EQ(conta(u"select count(*) from fattura where Cliente_ID = 2"_s), 0);
    EXPECT_EQ(conta(u"select count(*) from Ddt where Id in (12, 13, 16) and Fatturato = 1"_s), 0);
    EXPECT_EQ(conta(u"select count(*) from FatturaScadenze where Cliente_id = 2"_s), 0);
    // Every document of the refused customer is named with the archive's reason.
    int rifiutati = 0;
    for (const DDTNonFatturato& s : e.scartati) rifiutati += s.motivo.contains(u"riga rifiutata"_s);
    // The three are 12, 13 and 16. Document 16 has no rows, yet it carries the archive's reason
    // because it belongs to the refused customer; 17 is also in scartati but with a reason of its
    // own.
    EXPECT_EQ(rifiutati, 3);
}

// Two workstations start the billing of the same range at once: every document ends in exactly
// one invoice, each customer has one invoice, and no number is taken twice.
TEST_F(FatturazioneDDT, TwoWorkstationsAtOnceInvoiceEachDocumentOnce)
{
    // The standard documents are removed so that the counts below depend only on the 40 customers
    // created here.
    conn().execScript("delete from DDTRighe; delete from Ddt;");
    {
        bv::Connection::Transaction tx(conn());
        for (int k = 1; k <= 40; ++k) {
            conn().exec(u"insert into Clienti (Id, Cliente, NominativoDocumenti) values (?, ?, ?)"_s,
                        {1000 + k, u"Cliente %1"_s.arg(k), u"Cliente %1"_s.arg(k)});
            for (int j = 0; j < 2; ++j) {
                // Two consecutive ids for each customer without overlap: k = 1 gives 102 and 103,
                // k = 40 gives 180 and 181. That makes 80 documents and, with two rows each, 160
                // rows.
                const int ddt = 100 + 2 * k + j;
                conn().exec(u"insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values (?, ?, '2026-03-05 00:00:00', ?, 0)"_s,
                            {ddt, ddt, 1000 + k});
                conn().exec(u"insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva)"
                            " values (?, 1, 'A', 'Staffe', 1, 10, 22), (?, 2, 'A', 'Viti', 2, 1, 22)"_s,
                            {ddt, ddt});
            }
        }
        // The commit must come before the helpers start, because other processes see only
        // committed rows.
        tx.commit();
    }
    QProcess prima, seconda;
    const QStringList argomenti{db.path(), u"2026-03-01"_s, u"2026-03-10"_s};
    // Both processes are started before either is waited for; waiting for the first in between
    // would run them one after the other and test no competition.
    prima.start(QStringLiteral(BV_FATTURA_DDT_HELPER), argomenti);
    seconda.start(QStringLiteral(BV_FATTURA_DDT_HELPER), argomenti);
    for (QProcess* p : {&prima, &seconda}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // Each helper prints how many invoices it made. How the 40 are shared out depends on timing,
    // so only the sum is checked.
    const int fatte = prima.readAllStandardOutput().trimmed().toInt() + seconda.readAllStandardOutput().trimmed().toInt();
    EXPECT_EQ(fatte, 40);
    EXPECT_EQ(conta(u"select count(*) from fattura"_s), 40);
    // Taken together, the plain and the distinct counts rule out duplicates: 40 invoices with 40
    // numbers and 40 customers, and 80 links to 80 different documents.
    EXPECT_EQ(conta(u"select count(distinct Num) from fattura"_s), 40);
    EXPECT_EQ(conta(u"select count(distinct Cliente_ID) from fattura"_s), 40);
    EXPECT_EQ(conta(u"select count(*) from FatturaDDTRighe"_s), 80);
    EXPECT_EQ(conta(u"select count(distinct DDT_ID) from FatturaDDTRighe"_s), 80);
    EXPECT_EQ(conta(u"select count(*) from fattdett"_s), 160);
    EXPECT_EQ(conta(u"select count(*) from Ddt where Fatturato = 0"_s), 0);
    // A document's rows all sit in the invoice of its own customer.
    EXPECT_EQ(conta(u"select count(*) from fattdett r join Ddt d on d.Id = r.DDT_ID join fattura f on f.ID = r.NumFatt"
                    " where f.Cliente_ID <> d.Cliente_ID"_s),
              0);
}

// The user types the dates and presses "Continua", chooses the series, and reads the summary; the
// electronic invoice of such an invoice is a deferred one, valid for the exchange system's schema.
TEST_F(FatturazioneDDT, TheUserRunsTheWizardBySeriesAndTheInvoiceIsWrittenAsDeferred)
{
    // FatturazioneMultipla brings in the choice of series, which the script answers with B. Two
    // series exist, so the numbering has to follow the chosen one.
    conn().execScript(
        "update ditta set FatturazioneMultipla = 1;"
        "insert into SerieFatturazione (Serie) values ('A'), ('B');");
    // The wizard dates its invoices today; series B has reached 9 this year.
    conn().exec(u"insert into fattura (Carico, FattNota, Num, SerieFatturazione, Data) values (0, 0, 9, 'B', ?)"_s,
                {bv::dateText(QDate::currentDate())});
    riapriQuery(*dm);
    ScriptedDialogs dialogs;
    // The dialogs are queued in the order in which the wizard opens them: dates, late-date
    // warning, series, summary. They must all be queued before ProceduraGuidataDDT, which returns
    // only after the last one is closed.
    dialogs.expectModal([](QDialog& form) {
        QApplication::setActiveWindow(&form);
        TfrmProceduraGuidataDDT& f = *frmProceduraGuidataDDT;
        f.maskDa->setFocus();
        QTest::keyClicks(f.maskDa, u"01032026"_s);
        QTest::keyClick(f.maskDa, Qt::Key_Return);
        // Return must carry the focus to the second date, as a user working from the keyboard
        // expects.
        EXPECT_TRUE(f.maskA->hasFocus());
        QTest::keyClicks(f.maskA, u"10032026"_s);
        QTest::mouseClick(f.btnUtilityProceduraGuidataDDT, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    // March's deliveries invoiced today are past the 15th of April.
    dialogs.expectMessage(u"Con la data del %1 sono oltre il termine i DDT di marzo 2026."_s.arg(
                              QDate::currentDate().toString(u"dd/MM/yyyy"_s)), bv::mbYes);
    dialogs.expectModal([](QDialog&) {
        istanza(frmSceltaSerieFatturazione).DBLookupComboBox1->setKeyValue(u"B"_s);
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage(u"Fatture create dai DDT dal 01/03/2026 al 10/03/2026: 2"_s);
    ProceduraGuidataDDT();
    // An ASSERT, because back() on an empty list of messages would be undefined behaviour.
    ASSERT_TRUE(dialogs.done());
    EXPECT_TRUE(dialogs.messages().back().text.contains(u"il DDT non ha righe"_s));
    // Series B stood at 9, so the two invoices take 10 and 11.
    EXPECT_EQ(valore(u"select group_concat(Num || SerieFatturazione, ' ') from"
                     " (select Num, SerieFatturazione from fattura where Cliente_ID > 0 order by Num)"_s).toString(),
              u"10B 11B"_s);
    // The invoice list shows them.
    EXPECT_TRUE(form_DB->Table3->locate(u"Num"_s, 11));

    const qint64 id = valore(u"select ID from fattura where Cliente_ID = 1"_s).toLongLong();
    conn().exec(u"update fattura set DatiTrasmissione_ProgressivoInvio = '7' where ID = ?"_s, {id});
    // ASSERT macros need a function returning void, so the text comes back through the reference.
    // They leave only the lambda; the checks on the content of xml then show the failure.
    const auto scrivi = [&](QByteArray& xml) {
        fatturapa::Documento doc;
        ASSERT_FALSE(fatturapa::leggi(conn(), fatturaVendita(), id, doc));
        const auto rifiuto = fatturapa::verifica(doc);
        ASSERT_FALSE(rifiuto) << rifiuto->messaggio.toStdString();
        ASSERT_FALSE(fatturapa::scrivi(doc, xml));
    };
    QByteArray xml;
    scrivi(xml);
    EXPECT_TRUE(xml.contains("<TipoDocumento>TD24</TipoDocumento>")) << xml.constData();
    // One block for each transport document of customer 1, that is 10 and 11.
    EXPECT_EQ(xml.count("<DatiDDT>"), 2);
    const QString file = db.dir() + u"/IT01234567897_00007.xml"_s;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    QProcess xmllint;
    xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, SchemaFatturaPA(), file});
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();

    // Transport documents of the invoice's own day make an immediate invoice.
    conn().exec(u"update Ddt set Data = (select Data from fattura where ID = ?) where Id in (10, 11)"_s, {id});
    scrivi(xml);
    EXPECT_TRUE(xml.contains("<TipoDocumento>TD01</TipoDocumento>"));
}

// A deferred invoice covers one calendar month of deliveries: three months of one customer make
// three invoices, and an invoice date past the 15th of the month after a delivery is warned of.
TEST_F(FatturazioneDDT, EachMonthOfDeliveriesIsAnInvoiceOfItsOwnAndALateDateIsWarned)
{
    // The dates sit on the edges of the months: 31 October, 2 November, 30 November at 18:00 and 1
    // December. The prices 10, 20, 30, 40 and 50 let a total reveal which documents went into an
    // invoice.
    conn().execScript(
        "delete from DDTRighe; delete from Ddt;"
        "insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values"
        " (20, 20, '2026-10-31 00:00:00', 1, 0), (21, 21, '2026-11-02 00:00:00', 1, 0),"
        " (22, 22, '2026-11-30 18:00:00', 1, 0), (23, 23, '2026-12-01 00:00:00', 1, 0),"
        " (24, 24, '2026-12-20 00:00:00', 1, 0);"
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_Id) values"
        " (20, 1, 'A', 'Staffe', 1, 10, 22, 1), (21, 1, 'A', 'Viti', 1, 20, 22, 1),"
        " (22, 1, 'A', 'Tubi', 1, 30, 22, 1), (23, 1, 'A', 'Raccordi', 1, 40, 22, 1), (24, 1, 'A', 'Guarnizioni', 1, 50, 22, 1);");
    const struct {
        QDate data;
        QString mesi;  // empty: no warning
    } casi[] = {
        {QDate(2026, 11, 15), {}},
        {QDate(2026, 11, 16), u"DDT di ottobre 2026."_s},
        {QDate(2026, 12, 15), u"DDT di ottobre 2026."_s},
        {QDate(2027, 1, 16), u"DDT di ottobre 2026, novembre 2026 e dicembre 2026."_s},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        const QString avviso =
            AvvisoTermineFatturazioneDDT(conn(), {.da = QDate(2026, 10, 1), .a = QDate(2026, 12, 31), .data = c.data});
        EXPECT_EQ(avviso.isEmpty(), c.mesi.isEmpty()) << avviso.toStdString();
        if (!c.mesi.isEmpty()) {
            EXPECT_TRUE(avviso.contains(u"entro il 15 del mese successivo"_s)) << avviso.toStdString();
            EXPECT_TRUE(avviso.contains(c.mesi)) << avviso.toStdString();
        }
    }

    // The delivery of the 20th has not happened on the invoices' day: it is left to a later run.
    const RichiestaFatturazioneDDT r{.da = QDate(2026, 10, 1), .a = QDate(2026, 12, 31), .data = QDate(2026, 12, 15)};
    const EsitoFatturazioneDDT e = FatturaDDT(conn(), r);
    ASSERT_EQ(e.fatture.size(), 3u);
    ASSERT_EQ(e.scartati.size(), 1u);
    // Invoices are numbered by month, oldest first, and the two November documents share one. The
    // inner group by gives one text for each invoice and the outer one joins them in number order.
    EXPECT_EQ(valore(u"select group_concat(ddt, ' | ') from (select f.Num, group_concat(l.DDT_ID) as ddt"
                     " from fattura f join FatturaDDTRighe l on l.Fattura_ID = f.ID group by f.ID order by f.Num)"_s).toString(),
              u"20 | 21,22 | 23"_s);
    // November adds up to 20 + 30 = 50. December is 40 from document 23 alone; with document 24 in
    // it the amount would be 90.
    EXPECT_EQ(conta(u"select count(*) from fattura where Cliente_ID = 1 and TotImponibile in (10, 50, 40)"_s), 3);
    EXPECT_EQ(conta(u"select Fatturato from Ddt where Id = 24"_s), 0);
    const QString riepilogo = TestoRiepilogoFatturazioneDDT(e, r);
    EXPECT_TRUE(riepilogo.contains(u"DDT non fatturati: 1\nDDT N° 24 Data: 20/12/2026 - Rossi S.r.l.: la data del DDT è"
                                   " successiva a quella della fattura (15/12/2026)"_s))
        << riepilogo.toStdString();
}

// The user runs the wizard over a range that reaches tomorrow: today's delivery is invoiced, the
// one dated tomorrow is left out and the summary names it, so a later run invoices it.
TEST_F(FatturazioneDDT, TheUserIsToldADocumentDatedAfterTheInvoiceIsLeftOut)
{
    // Read once, so that the stored dates, the typed ones and the expected message all refer to
    // the same two days.
    const QDate oggi = QDate::currentDate(), domani = oggi.addDays(1);
    conn().execScript("delete from DDTRighe; delete from Ddt;");
    conn().exec(u"insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values (30, 30, ?, 1, 0), (31, 31, ?, 1, 0)"_s,
                {bv::dateText(oggi), bv::dateText(domani)});
    conn().execScript(
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_Id) values"
        " (30, 1, 'A', 'Staffe', 1, 10, 22, 1), (31, 1, 'A', 'Viti', 1, 20, 22, 1);");
    // The documents were replaced after SetUp had opened the queries, so they are reopened here
    // too.
    riapriQuery(*dm);
    ScriptedDialogs dialogs;
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        TfrmProceduraGuidataDDT& f = *frmProceduraGuidataDDT;
        f.maskDa->setFocus();
        QTest::keyClicks(f.maskDa, oggi.toString(u"ddMMyyyy"_s));
        QTest::keyClick(f.maskDa, Qt::Key_Return);
        QTest::keyClicks(f.maskA, domani.toString(u"ddMMyyyy"_s));
        QTest::mouseClick(f.btnUtilityProceduraGuidataDDT, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    // Only the summary is queued after the form: today's delivery is not late, and no series is in
    // use in this archive.
    dialogs.expectMessage(u"DDT N° 31 Data: %1 - Rossi S.r.l.: la data del DDT è successiva a quella della fattura (%2)"_s.arg(
        domani.toString(u"dd/MM/yyyy"_s), oggi.toString(u"dd/MM/yyyy"_s)));
    ProceduraGuidataDDT();
    ASSERT_TRUE(dialogs.done());
    const QString riepilogo = dialogs.messages().back().text;
    // The header ends with the count of one invoice, followed by a blank line and the invoice
    // itself.
    EXPECT_TRUE(riepilogo.contains(u": 1\n\nFattura n° 1 - Rossi S.r.l."_s)) << riepilogo.toStdString();
    // A document left out turns the summary into a warning, even though an invoice was made.
    EXPECT_EQ(dialogs.messages().back().icon, bv::MsgIcon::Warning);
    EXPECT_EQ(valore(u"select group_concat(DDT_ID) from FatturaDDTRighe"_s).toString(), u"30"_s);
    EXPECT_EQ(valore(u"select group_concat(Id) from Ddt where Fatturato = 0"_s).toString(), u"31"_s);
}

// A descriptive transport-document row (a text alone) stays one in the invoice, by the wizard and
// by the invoice's own import: no quantity, price or VAT, nothing added to the totals. The invoice
// exports valid, each transport document naming the lines it brought.
TEST_F(FatturazioneDDT, ADescriptiveRowStaysDescriptiveAndEachDocumentNamesItsLines)
{
    // The descriptive rows set neither TipoRiga nor any amount. Document 10 gets its own as third
    // row, and document 16, which had none, gets one followed by a priced row worth 50.
    conn().execScript(
        "insert into DDTRighe (DDT_ID, NumeroRiga, Descrizione) values (10, 3, 'Consegna al piano'),"
        " (16, 1, 'Consegna al piano');"
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_Id) values"
        " (16, 2, 'A', 'Posa', 1, 50, 22, 1);");
    // The invoice's own import of a transport document.
    const qint64 manuale = CreaDocumento(conn(), fatturaVendita(), {.data = QDate(2026, 3, 31)});
    conn().exec(u"update fattura set Cliente_ID = 2 where ID = ?"_s, {manuale});
    ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaDDT(), manuale, 16), 2);

    const EsitoFatturazioneDDT e = FatturaDDT(conn(), marzo);
    ASSERT_EQ(e.fatture.size(), 2u);
    const QString riepilogo = TestoRiepilogoFatturazioneDDT(e, marzo);
    EXPECT_FALSE(riepilogo.contains(u"Attenzione"_s)) << riepilogo.toStdString();
    const qint64 id = valore(u"select ID from fattura where Cliente_ID = 1"_s).toLongLong();
    // The same checks run on the wizard's invoice and on the one filled by import, since both ways
    // must copy the row alike.
    for (qint64 fattura : {id, manuale}) {
        SCOPED_TRACE(fattura);
        // nullif treats an Iva_ID of 0 like a null, as both mean that no VAT entry is attached.
        const QSqlRecord r = conn().firstRow(u"select Um, ValoreUnitario, TotaleImponibile, AliquotaIva, nullif(Iva_ID, 0), ValoreTotale"
                                             " from fattdett where NumFatt = ? and Descrizione = 'Consegna al piano'"_s,
                                             {fattura});
        // Without this check a missing row would give a record with no fields, and the loop below
        // would pass having checked nothing.
        ASSERT_FALSE(r.isEmpty());
        for (int i = 0; i < r.count(); ++i) EXPECT_TRUE(r.isNull(i)) << r.fieldName(i).toStdString();
    }
    // The total is the same 67.71 as without the descriptive row; the imported invoice holds just
    // the 50 of 'Posa'.
    EXPECT_NEAR(valore(u"select TotFattura from fattura where ID = ?"_s, {id}).toDouble(), 67.71, 1e-9);
    EXPECT_NEAR(valore(u"select TotImponibile from fattura where ID = ?"_s, {manuale}).toDouble(), 50, 1e-9);

    // Lines 1 to 3 came from document 1 (the third is the descriptive one), line 4 from document 2.
    conn().exec(u"update fattura set DatiTrasmissione_ProgressivoInvio = '8' where ID = ?"_s, {id});
    // Removing the white space between tags lets the expected fragments be written on one line,
    // whatever the indentation of the file.
    const QString xml = QString::fromUtf8(xmlValido(id)).replace(QRegularExpression(u">\\s+<"_s), u"><"_s);
    EXPECT_TRUE(xml.contains(u"<DatiDDT><NumeroDDT>1</NumeroDDT><DataDDT>2026-03-02</DataDDT>"
                             "<RiferimentoNumeroLinea>1</RiferimentoNumeroLinea><RiferimentoNumeroLinea>2</RiferimentoNumeroLinea>"
                             "<RiferimentoNumeroLinea>3</RiferimentoNumeroLinea></DatiDDT>"
                             "<DatiDDT><NumeroDDT>2</NumeroDDT><DataDDT>2026-03-05</DataDDT>"
                             "<RiferimentoNumeroLinea>4</RiferimentoNumeroLinea></DatiDDT>"_s))
        << xml.toStdString();
    // The descriptive line carries its neighbour's rate, at no amount.
    EXPECT_TRUE(xml.contains(u"<NumeroLinea>3</NumeroLinea><Descrizione>Consegna al piano</Descrizione>"
                             "<PrezzoUnitario>0.00</PrezzoUnitario><PrezzoTotale>0.00</PrezzoTotale>"
                             "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>"_s))
        << xml.toStdString();
}

// Payment terms deleted since the customer chose them give way to the firm's, and an invoice the
// electronic export would refuse is named, in the export's own words: both on that invoice's line
// of the summary.
TEST_F(FatturazioneDDT, TheSummaryNamesDeletedTermsAndAnInvoiceTheExportWouldRefuse)
{
    // Three separate troubles: the terms of customer 1 are gone, its recipient code has 8
    // characters instead of 7, and the row of document 12 has rate 0 with no VAT entry to explain
    // it.
    conn().execScript(
        "delete from ModPagamento where Id = 101;"
        "update Clienti set Codice = 'KRRH6B9X' where Id = 1;"
        "update DDTRighe set AliquotaIva = 0, Iva_Id = null where DDT_ID = 12;");
    const EsitoFatturazioneDDT e = FatturaDDT(conn(), marzo);
    // None of them stops the billing: both invoices are created, and the troubles appear only in
    // the summary.
    ASSERT_EQ(e.fatture.size(), 2u);
    const qint64 rossi = valore(u"select ID from fattura where Cliente_ID = 1"_s).toLongLong();
    // Terms 102 replace the deleted 101, so the 67.71 falls due in one instalment and not two.
    EXPECT_EQ(valore(u"select ModPagamento_Id from fattura where ID = ?"_s, {rossi}).toInt(), 102);
    EXPECT_EQ(conta(u"select count(*) from FatturaScadenze where Fattura_ID = ?"_s, {rossi}), 1);
    EXPECT_NEAR(valore(u"select sum(Importo) from FatturaScadenze where Fattura_ID = ?"_s, {rossi}).toDouble(), 67.71, 1e-9);

    const QString riepilogo = TestoRiepilogoFatturazioneDDT(e, marzo);
    EXPECT_TRUE(riepilogo.contains(u"Fattura n° 1 - Rossi S.r.l. - totale € 67,71\n    DDT N° 1 Data: 02/03/2026, N° 2 Data: 05/03/2026\n"
                                   "    Attenzione: la modalità di pagamento del cliente non esiste più: è stata usata quella"
                                   " predefinita della ditta (Contanti)\n"
                                   "    Attenzione: la fattura elettronica non può essere esportata: Attenzione ! Il codice"
                                   " destinatario del cliente Rossi S.r.l. (il campo \"Codice sdi\" della scheda anagrafica,"
                                   " pagina Fattrazione Elettronica) è \"KRRH6B9X\" e deve essere di 7 caratteri, ne ha 8:"
                                   " la fattura elettronica non sarebbe accettata."_s))
        << riepilogo.toStdString();
    // Row 'Posa' now bears no VAT: 100 + 60 x 1.22 = 173.20 instead of 195.20.
    EXPECT_TRUE(riepilogo.contains(u"Fattura n° 2 - Bianchi S.p.A. - totale € 173,20\n    DDT N° 3 Data: 03/03/2026, N° 4 Data: 10/03/2026\n"
                                   "    Attenzione: la fattura elettronica non può essere esportata: Attenzione la riga numero 1"
                                   " ha aliquota IVA 0 senza natura"_s))
        << riepilogo.toStdString();
    // Two warnings for the first invoice and one for the second. The export's own words have no
    // colon straight after "Attenzione", so they do not add to the count.
    EXPECT_EQ(riepilogo.count(u"Attenzione:"_s), 3) << riepilogo.toStdString();
}

// Another workstation holds the archive: the user types the dates as "1/3/2026", the run asks once
// whether to wait, and "Annulla" ends it there, with nothing written and every document named.
TEST_F(FatturazioneDDT, AnnullaOnTheBusyArchiveEndsTheRunAtTheFirstQuestion)
{
    QTemporaryDir cartella;
    const QString stop = cartella.filePath(u"stop"_s);
    QProcess altra;
    // The helper takes the archive, prints "preso" and holds on until the stop file appears.
    // Waiting for that line makes sure that the archive is already busy when the wizard starts.
    altra.start(QStringLiteral(BV_BLOCCO_ARCHIVIO_HELPER), {db.path(), u"tieni"_s, stop});
    ASSERT_TRUE(altra.waitForReadyRead(20000)) << altra.readAllStandardError().toStdString();
    ASSERT_EQ(altra.readLine().trimmed(), "preso");
    bv::TurnoArchivio::di(conn())->setAttesa(300);

    ScriptedDialogs dialogs;
    dialogs.expectModal([](QDialog& form) {
        QApplication::setActiveWindow(&form);
        TfrmProceduraGuidataDDT& f = *frmProceduraGuidataDDT;
        f.maskDa->setFocus();
        // Typed without leading zeros; the summary must show the same dates as 01/03/2026 and
        // 10/03/2026.
        QTest::keyClicks(f.maskDa, u"1/3/2026"_s);
        f.maskA->setFocus();
        QTest::keyClicks(f.maskA, u"10/3/2026"_s);
        QTest::mouseClick(f.btnUtilityProceduraGuidataDDT, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage(u"sono oltre il termine i DDT di marzo 2026"_s, bv::mbYes);
    // The question about the busy archive is expected just once: after "Annulla" the next dialog
    // has to be the summary, not the same question for the second customer.
    dialogs.expectMessage(u"Un'altra postazione sta lavorando sull'archivio"_s, bv::mbCancel);
    dialogs.expectMessage(u"Lavoro interrotto: l'archivio è occupato da un'altra postazione."_s);
    ProceduraGuidataDDT();
    // Opening for writing creates the file, which lets the helper end. This must follow the
    // wizard, or the archive would be free before the question is asked. It also comes before the
    // ASSERTs that could leave the test early.
    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(altra.waitForFinished(20000));
    ASSERT_TRUE(dialogs.done());

    const QString riepilogo = dialogs.messages().back().text;
    EXPECT_TRUE(riepilogo.contains(u"Fatture create dai DDT dal 01/03/2026 al 10/03/2026: 0"_s)) << riepilogo.toStdString();
    EXPECT_TRUE(riepilogo.contains(u"DDT non fatturati: 6"_s)) << riepilogo.toStdString();
    // Six documents are left out, but only five for the interruption: 10, 11, 12, 13 and 16.
    // Document 17 keeps its own reason, the missing customer, which would hold in a later run as
    // well.
    EXPECT_EQ(riepilogo.count(u"non fatturato: il lavoro è stato interrotto"_s), 5) << riepilogo.toStdString();
    EXPECT_TRUE(riepilogo.contains(u"DDT N° 8 Data: 07/03/2026 - senza cliente: il cliente del DDT non è in archivio"_s));
    EXPECT_EQ(conta(u"select count(*) from fattura"_s), 0);
    // The one document marked is 15, which SetUp had stored as already invoiced.
    EXPECT_EQ(conta(u"select count(*) from Ddt where Fatturato = 1"_s), 1);
}

}  // namespace
