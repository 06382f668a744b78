#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/Dataset.h"
#include "platform/Launcher.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"
#include "till/RichiestaRegistratore.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What an outside tool makes of a file: its standard output, or an empty text when it failed.
QString strumento(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The request written to a file, as iconv reads it from Windows-1252, and as xxd dumps its bytes.
struct Letto {
    QString testo;
    QString esadecimale;
};
Letto leggi(const QByteArray& byte)
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(u"Regi.qzv"_s);
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(byte);
    f.close();
    return {strumento(u"iconv"_s, {u"-f"_s, u"WINDOWS-1252"_s, u"-t"_s, u"UTF-8"_s, file}),
            strumento(u"xxd"_s, {u"-p"_s, file}).remove(u'\n')};
}

// A receipt with an accented description holding quotes, "&" and "<", a free row of 0 holding a
// character Windows-1252 lacks, and a negative row; a customer and a payment method.
RichiestaScontrino scontrino(bool fiscale)
{
    RichiestaScontrino r;
    r.fiscale = fiscale;
    r.totImponibile = 1.07;
    r.totImposta = 0.23;
    r.totFattura = 1.3;
    r.conPagamento = true;
    r.pagamento = u"Contanti è"_s;
    r.conCliente = true;
    r.codiceFiscale = u"rssmra80a01h501u"_s;
    r.righe = {{u"A1"_s, u"Caffè \"Lungo\" & <b>"_s, 2, 2.5, 22, 1, 3},
               {QVariant(), u"Omaggio Ω"_s, 1, 0.0, 22, 1, 3},
               {u"SC"_s, u"Sconto"_s, 1, -1.2, 22, 2, 4}};
    return r;
}

OpzioniRegistratore opzioni(int modello)
{
    OpzioniRegistratore o;
    o.modello = modello;
    o.lunghezza = 20;
    o.aliquotaIva = 22;
    o.repartoDaIva = true;
    return o;
}

}  // namespace

// Each format over the same receipt, read back by iconv: references in XML, upper case without
// double quotes in Xon-Xoff, the Ditron sale lines with dot numbers; the negative row carries its
// real amount everywhere; "?" for Ω; CR LF after every XML and Ditron line, none in Xon-Xoff.
TEST(RichiestaRegistratore, EveryFormatWrittenByteForByte)
{
    const struct {
        int modello;
        bool fiscale;
        QString atteso;
    } casi[] = {
        {1, true,
         u"<ECR>\r\n\t<CMD>\r\n\t\t<FISCALOPEN/>\r\n\t</CMD>\r\n"
         "\t<CMD>\r\n\t\t<SALE>\r\n\t\t\t<AMOUNT>2,5</AMOUNT>\r\n"
         "\t\t\t<DESCRIPTION>N 2: Caff&#232; &#34;Lungo&#34; &amp; &lt;b&gt;</DESCRIPTION>\r\n"
         "\t\t\t<VATVALUE>0,45</VATVALUE>\r\n\t\t</SALE>\r\n\t</CMD>\r\n"
         "\t<CMD>\r\n\t\t<SALE>\r\n\t\t\t<AMOUNT>0</AMOUNT>\r\n\t\t\t<DESCRIPTION>N 1: Omaggio ?</DESCRIPTION>\r\n"
         "\t\t\t<VATVALUE>0</VATVALUE>\r\n\t\t</SALE>\r\n\t</CMD>\r\n"
         "\t<CMD>\r\n\t\t<SALE>\r\n\t\t\t<AMOUNT>-1,2</AMOUNT>\r\n\t\t\t<DESCRIPTION>N 1: Sconto</DESCRIPTION>\r\n"
         "\t\t\t<VATVALUE>-0,22</VATVALUE>\r\n\t\t</SALE>\r\n\t</CMD>\r\n"
         "\t<CMD>\r\n\t\t<PAYMENT>\r\n\t\t\t<AMOUNT>1,3</AMOUNT>\r\n\t\t\t<DESCRIPTION>Contanti &#232;</DESCRIPTION>\r\n"
         "\t\t</PAYMENT>\r\n\t</CMD>\r\n\t<CMD>\r\n\t\t<FISCALCLOSE/>\r\n\t</CMD>\r\n</ECR>\r\n"_s},
        {2, true,
         u"\"CAFFÈ LUNGO & <B>\"2*125H1R\"OMAGGIO ?\"1*000H1R\"SCONTO\"1*-120H2R\" \"@\"CF RSSMRA80A01H501U\"@\" \"@1T"_s},
        {4, false, u"j\"Bar Sole\"@\"CAFFÈ LUNGO & <B>\"@\"OMAGGIO ?\"@\"SCONTO\"@\" \"@\"CF RSSMRA80A01H501U\"@\" \"@J"_s},
        {0, true,
         u"CLEAR;\r\nCHIAVE REG;\r\nVEND REP=1,QTY=2,PREZZO=1.25,DES='CAFFÈ \"LUNGO\" & <B>';\r\n"
         "VEND REP=1,QTY=1,PREZZO=0,DES='OMAGGIO ?';\r\nVEND REP=2,QTY=1,PREZZO=-1.2,DES='SCONTO';\r\n"
         "PRMSG RIGA='CF RSSMRA80A01H501U';\r\nCHIUS T=1;\r\n"_s},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modello);
        const QByteArray byte = TestoRichiesta(scontrino(c.fiscale), opzioni(c.modello), u"Bar \"Sole\""_s);
        const Letto letto = leggi(byte);
        EXPECT_EQ(letto.testo, c.atteso);
        // One byte per character: È is C8, no byte-order mark in front.
        EXPECT_EQ(byte.size(), c.atteso.size());
        EXPECT_FALSE(letto.esadecimale.startsWith(u"efbbbf"_s));
        if (c.modello != 1) EXPECT_TRUE(letto.esadecimale.contains(u"c8"_s));
    }
}

// The non-fiscal XML receipt: two print blocks per row, the totals with the odd indent of the VAT
// block, the payment method.
TEST(RichiestaRegistratore, NonFiscalXmlPrintsBlocks)
{
    const QString testo = leggi(TestoRichiesta(scontrino(false), opzioni(1), {})).testo;
    const QString blocco = u"\t<CMD>\r\n%1<PRINT>\r\n\t\t\t<MESSAGE>%2</MESSAGE>\r\n\t\t\t<ATTRIBUTE>0</ATTRIBUTE>\r\n"
                           "\t\t\t<STATION>PAPER</STATION>\r\n\t\t</PRINT>\r\n\t</CMD>\r\n"_s;
    const QString atteso =
        u"<ECR>\r\n\t<CMD>\r\n\t\t<NOFISCALOPEN/>\r\n\t</CMD>\r\n"_s +
        blocco.arg(u"\t\t"_s, u"N 2: Caff&#232; &#34;Lungo&#34; &amp; &lt;b&gt;"_s) + blocco.arg(u"\t\t"_s, u"2,5"_s) +
        blocco.arg(u"\t\t"_s, u"N 1: Omaggio ?"_s) + blocco.arg(u"\t\t"_s, u"0"_s) + blocco.arg(u"\t\t"_s, u"N 1: Sconto"_s) +
        blocco.arg(u"\t\t"_s, u"-1,2"_s) + blocco.arg(u"\t\t"_s, u"Tot. Imponib.:1,07"_s) +
        blocco.arg(u"\t \t"_s, u"Tot. Imposta:0,23"_s) + blocco.arg(u"\t\t"_s, u"Tot. Scontrino:1,3"_s) +
        blocco.arg(u"\t\t"_s, u"Mod. Pagam.:Contanti &#232;"_s) + u"\t<CMD>\r\n\t\t<NOFISCALCLOSE/>\r\n\t</CMD>\r\n</ECR>\r\n"_s;
    EXPECT_EQ(testo, atteso);
}

// The row texts by the options: cut to the length (10 by default), code and description, nothing
// at length 0 in XML and no cut elsewhere; a row without texts is empty; the price forms.
TEST(RichiestaRegistratore, RowTextsAndNumberForms)
{
    RichiestaScontrino r;
    r.righe = {{u"123"_s, u"Acqua minerale naturale"_s, 2, 2.5, 22, 1, 0},
               {QVariant(), QVariant(), 1, 0.99, 22, 1, 0},
               {QVariant(), u"Acqua minerale naturale"_s, 1.5, 4.8, 22, 1, 0}};
    OpzioniRegistratore o = opzioni(2);
    o.lunghezza = 10;
    const QString xon = QString::fromLatin1(TestoRichiesta(r, o, {}));
    EXPECT_EQ(xon, u"\"ACQUA MINE\"2*125H1R\"\"1*099H1R\"ACQUA MINE\"1,5*320H1R1T"_s);
    o.modello = 0;
    const QString ditron = QString::fromLatin1(TestoRichiesta(r, o, {}));
    EXPECT_TRUE(ditron.contains(u"VEND REP=1,QTY=1.5,PREZZO=3.2,DES='ACQUA MINE';\r\n"_s)) << qPrintable(ditron);
    EXPECT_TRUE(ditron.contains(u"VEND REP=1,QTY=1,PREZZO=0.99,DES='';\r\n"_s));
    o.modello = 1;
    o.codiceDescrizione = true;
    EXPECT_TRUE(QString::fromLatin1(TestoRichiesta(r, o, {})).contains(u"<DESCRIPTION>N 2: 123 - Acqu</DESCRIPTION>"_s));
    o.lunghezza = 0;
    const QString xml = QString::fromLatin1(TestoRichiesta(r, o, {}));
    EXPECT_TRUE(xml.contains(u"<DESCRIPTION>N 2: </DESCRIPTION>"_s));
    o.modello = 2;
    EXPECT_TRUE(QString::fromLatin1(TestoRichiesta(r, o, {})).startsWith(u"\"123 - ACQUA MINERALE NATURALE\""_s));
    EXPECT_EQ(CodificaTestoXml(u"<<a>\"È\"&"_s), u"&lt;&lt;a&gt;&#34;È&#34;&amp;"_s);
    EXPECT_EQ(RigaSenzaQuantita(r), -1);
    r.righe.push_back({QVariant(), u"x"_s, QVariant(), 3.0, 22, 0, 0});
    EXPECT_EQ(RigaSenzaQuantita(r), 3);
}

TEST(RichiestaRegistratore, DriverCommandLines)
{
    OpzioniRegistratore o;
    const struct {
        int modello;
        int porta;
        QString indirizzo;
        QString programma;
        QStringList argomenti;
    } casi[] = {
        {1, 3, {}, u"Quiravel.exe"_s, {}},
        {2, 0, {}, u"Pendrel.exe"_s, {u"1"_s}},
        {2, 3, {}, u"Pendrel.exe"_s, {u"3"_s}},
        {4, 0, {}, u"Pendrel_TCP.exe"_s, {QString::fromLatin1(kIndirizzoRegistratore), u"9100"_s, u"1001"_s}},
        {4, 0, u"10.0.0.5; rm -rf /"_s, u"Pendrel_TCP.exe"_s, {u"10.0.0.5; rm -rf /"_s, u"9100"_s, u"1001"_s}},
        {3, 7, {}, u"Malvost.exe"_s, {u"7"_s}},
    };
    for (const auto& c : casi) {
        o.modello = c.modello;
        o.portaSeriale = c.porta;
        o.indirizzo = c.indirizzo;
        const ComandoDriver d = DriverRegistratore(o);
        EXPECT_EQ(d.programma, c.programma);
        EXPECT_EQ(d.argomenti, c.argomenti);
    }
}

namespace {

// A receipt in the archive sent from the till, with a stub driver in the program folder that
// records its arguments and the file it finds when it starts.
class InvioScontrino : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into Iva (Id, Descrizione, Iva, NumeroRepartoFiscale) values (1, 'Iva 22', 22, 1);"
            "insert into RegCassaTestata (Id, Numero, Data, Fiscale, TotFattura, Stampato) values (1, 1, '2026-01-10 00:00:00', 1, 2.5, 0);"
            "insert into RegCassaRighe (Id, Testata_ID, NumeroRiga, Descrizione, Um, PrezzoCompleto, AliquotaIva, Iva_ID,"
            " TipoRiga) values (1, 1, 1, 'Pane', 2, 2.5, 22, 1, 'A');"
            "update opzioni set RegistratoreCassa_ID = 4, Registratore_Cassa_IP = '127.0.0.1', Registratore_Cassa_PortaRemota = 9101,"
            " StampaScontrinoReparto_DaIVA = 1;");
        riapriQuery(*dm);
        bv::setProgramFolder(cartella.path());
    }
    void TearDown() override { bv::setProgramFolder({}); }
    void stub(const QString& nome)
    {
        QFile f(cartella.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > argomenti.tmp\n"
                "cp Regi.qzv letto.qzv\nmv argomenti.tmp argomenti.txt\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The stub's record, once it has run (empty when it did not within ten seconds).
    QByteArray atteso(const char* file)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(cartella.filePath(u"argomenti.txt"_s)) && t.elapsed() < 10000) QThread::msleep(20);
        QFile f(cartella.filePath(QLatin1String(file)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool stampato() { return conn().scalar("select Stampato from RegCassaTestata where Id = 1").toBool(); }
    // The till on receipt 1, opened from the main window's list, while `azione` runs.
    void suCassa(const std::function<void()>& azione)
    {
        dialogs.expectModal([this, azione](QDialog&) {
            dialogs.expectModal([azione](QDialog&) {
                azione();
                return int(QDialog::Accepted);
            });
            frmGrigliaRegCassa->query()->locate(u"Id"_s, 1);
            QTest::mouseClick(frmGrigliaRegCassa->speedButton(u"spdAvanti"_s), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        apriRegistratoreCassa();
    }

    QTemporaryDir cartella;
    ScriptedDialogs dialogs;
};

}  // namespace

// "Scontrino": the file is whole when the driver starts, the driver gets its arguments one by one
// (an address is never read by a shell), and the receipt is marked printed.
TEST_F(InvioScontrino, DriverStartsOnACompleteFileAndThenTheReceiptIsPrinted)
{
    stub(u"Pendrel_TCP"_s);
    suCassa([&] {
        dialogs.expectMessage(u"Sei sicuro di voler Stampare lo scontrino ?"_s, bv::mbYes);
        QTest::mouseClick(frmRegCassa->speedButton(u"SpeedButton8"_s), Qt::LeftButton);
    });
    EXPECT_EQ(atteso("argomenti.txt"), "127.0.0.1\n9101\n1001\n");
    EXPECT_EQ(atteso("letto.qzv"), "\"PANE\"2*125H1R1T");
    EXPECT_TRUE(stampato());
}

// A driver that is not there: the user is told and the receipt stays unprinted; a receipt without
// rows and a No write nothing.
TEST_F(InvioScontrino, NoDriverNoRowsOrNoLeaveTheReceiptUnprinted)
{
    suCassa([&] {
        dialogs.expectMessage(u"Sei sicuro di voler Stampare lo scontrino ?"_s, bv::mbNo);
        EXPECT_FALSE(frmRegCassa->SpeedButton8Click());
        dialogs.expectMessage(u"Sei sicuro di voler Stampare lo scontrino ?"_s, bv::mbYes);
        dialogs.expectMessage(u"Impossibile avviare il programma del registratore di cassa Pendrel_TCP.exe"_s);
        EXPECT_FALSE(frmRegCassa->SpeedButton8Click());
        conn().exec("delete from RegCassaRighe");
        dialogs.expectMessage(u"Attenzione non ci sono righe da poter stampare per lo scontrino corrente"_s);
        EXPECT_FALSE(frmRegCassa->SpeedButton8Click());
    });
    EXPECT_FALSE(stampato());
}

// "Apri cassetto" writes the seven lines of the drawer request for an XML printer only.
TEST_F(InvioScontrino, DrawerRequestOnlyForXmlPrinters)
{
    stub(u"Quiravel"_s);
    suCassa([&] {
        QTest::mouseClick(frmRegCassa->speedButton(u"SpeedButton9"_s), Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(cartella.filePath(u"Regi.qzv"_s)));
        conn().exec("update opzioni set RegistratoreCassa_ID = 1");
        QTest::mouseClick(frmRegCassa->speedButton(u"SpeedButton9"_s), Qt::LeftButton);
    });
    EXPECT_EQ(atteso("argomenti.txt"), "");
    EXPECT_EQ(leggi(atteso("letto.qzv")).esadecimale,
              u"3c4543523e0d0a093c434d443e0d0a09093c4f50454e4452415745523e0d0a0909093c4452415745523e313c2f4452415745523e0d0a"
              "09093c2f4f50454e4452415745523e0d0a093c2f434d443e0d0a3c2f4543523e0d0a"_s);
    EXPECT_FALSE(stampato());
}

// The rounding key on rows of several pieces: in each format the printer's own sum (quantity ×
// price per row, or the amounts in XML) is the receipt's total; the rounded row is then at
// quantity 1 with the quantity in its text, an even row stays by the piece. The key takes the VAT
// out at the stored rate, so the row editor's total of the new unit price is the rounded one.
TEST_F(InvioScontrino, RoundedMultiPieceReceiptPrintsItsTotal)
{
    conn().execScript(
        "insert into Iva (Id, Descrizione, Iva, NumeroRepartoFiscale) values (2, 'Iva 22,5', 22.5, 2);"
        "insert into RegCassaTestata (Id, Numero, Data, Fiscale) values (2, 2, '2026-01-10 00:00:00', 1);"
        "insert into RegCassaRighe (Id, Testata_ID, NumeroRiga, Descrizione, Um, ValoreUnitario, PrezzoCompleto,"
        " TotaleImponibile, AliquotaIva, Iva_ID, TipoRiga) values"
        " (2, 2, 1, 'Vino', 3, 9, 32.94, 27, 22, 1, 'A'), (3, 2, 2, 'Pane', 2, 1.025, 2.5, 2.05, 22, 1, 'A'),"
        " (4, 2, 3, 'Olio', 1, 10.0979, 12.37, 10.0979, 22.5, 2, 'A');");
    CalcolaTotaliScontrino(conn(), 2);
    ASSERT_TRUE(ArrotondaScontrino(conn(), 2, 2));
    const double totale = conn().scalar("select TotFattura from RegCassaTestata where Id = 2").toDouble();
    EXPECT_DOUBLE_EQ(totale, 47.5);
    EXPECT_DOUBLE_EQ(conn().scalar("select PrezzoCompleto from RegCassaRighe where Id = 2").toDouble(), 32.63);

    const RichiestaScontrino r = LeggiRichiesta(conn(), 2);
    const auto somma = [](const QString& testo, const QRegularExpression& riga, double scala) {
        double s = 0;
        for (auto m = riga.globalMatch(testo); m.hasNext();) {
            const QRegularExpressionMatch x = m.next();
            const double per = x.captured(2).isEmpty() ? 1 : x.captured(2).replace(u',', u'.').toDouble();
            s += x.captured(1).replace(u',', u'.').toDouble() * per / scala;
        }
        return std::round(s * 100) / 100;
    };
    const QString xon = QString::fromLatin1(TestoRichiesta(r, opzioni(2), {}));
    EXPECT_DOUBLE_EQ(somma(xon, QRegularExpression(u"([0-9,]+)\\*(-?[0-9]+)H"_s), 100), totale) << qPrintable(xon);
    EXPECT_TRUE(xon.contains(u"\"3 X VINO\"1*3263H1R"_s)) << qPrintable(xon);
    EXPECT_TRUE(xon.contains(u"\"PANE\"2*125H1R"_s)) << qPrintable(xon);
    const QString ditron = QString::fromLatin1(TestoRichiesta(r, opzioni(0), {}));
    EXPECT_DOUBLE_EQ(somma(ditron, QRegularExpression(u"QTY=([0-9.]+),PREZZO=(-?[0-9.]+)"_s), 1), totale) << qPrintable(ditron);
    EXPECT_TRUE(ditron.contains(u"VEND REP=1,QTY=1,PREZZO=32.63,DES='3 X VINO';"_s)) << qPrintable(ditron);
    const QString xml = QString::fromLatin1(TestoRichiesta(r, opzioni(1), {}));
    EXPECT_DOUBLE_EQ(somma(xml, QRegularExpression(u"<SALE>\\s*<AMOUNT>(-?[0-9,]+)</AMOUNT>()"_s), 1), totale) << qPrintable(xml);

    // The 22.5 % row rounded on its own: the editor's total of the new unit price at the stored rate.
    conn().exec("update RegCassaRighe set Um = 1, PrezzoCompleto = 32.5 where Id = 2");
    CalcolaTotaliScontrino(conn(), 2);
    ASSERT_TRUE(ArrotondaScontrino(conn(), 2, 4));
    const double unitario = conn().scalar("select ValoreUnitario from RegCassaRighe where Id = 4").toDouble();
    EXPECT_DOUBLE_EQ(conn().scalar("select PrezzoCompleto from RegCassaRighe where Id = 4").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(CalcolaTotaleRiga(1, 0, 0, 0, 0, 22.5, unitario, 1), 12.0);
}
