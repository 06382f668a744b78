#include "ScadenziarioFixture.h"

#include "accounting/Scadenziario.h"
#include "accounting/forms/TCassaDettaglio.h"
#include "accounting/forms/TfrmScadenziarioDettaglio.h"
#include "documents/FileEsportato.h"
#include "documents/PagamentoCumulativo.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "support/RecordingLauncher.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSqlRecord>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class Dettaglio : public ScadenziarioTest {
protected:
    // The detail on instalment `id` as the list opens it, while `azione` runs.
    void apri(qint64 id, Parte parte, const std::function<void(TfrmScadenziarioDettaglio&)>& azione)
    {
        dialogs.expectModal([azione](QDialog& d) {
            QApplication::setActiveWindow(&d);
            azione(static_cast<TfrmScadenziarioDettaglio&>(d));
            return int(QDialog::Accepted);
        });
        istanza(frmScadenziarioDettaglio).apriRata(id, parte);
        EXPECT_TRUE(dialogs.done());
    }
    static void scrivi(bv::DBEdit* campo, const QString& testo)
    {
        campo->setFocus();
        campo->selectAll();
        if (testo.isEmpty()) QTest::keyClick(campo, Qt::Key_Backspace);
        else QTest::keyClicks(campo, testo);
    }
    static bool chiuso(TfrmScadenziarioDettaglio& d) { return d.SalvataggioFallito == 0; }
    QSqlRecord voce(qint64 rata) { return conn().firstRow("select * from finanzia where FatturaScadenze_Id = ?", {rata}); }
    int voci() { return valore("select count(*) from finanzia").toInt(); }
    QVariant rata(qint64 id, const char* colonna)
    {
        return valore(QStringLiteral("select %1 from FatturaScadenze where Id = ?").arg(QLatin1String(colonna)), {id});
    }
};

// Paying ("Oggi"), saving again, changing the amount and taking the payment back: the instalment's
// state and its one mirror entry in the cash book follow, the amount in the column of its kind, the
// user's own additions to the entry kept.
TEST_F(Dettaglio, PaymentWritesMovesAndRemovesItsCashBookEntry)
{
    opzionePrimaNota(true);
    conn().exec("insert into FatturaScadenze (Id, Fattura_ID, Tipo, Numero, Operazione, DataScadenza, Importo,"
                " ModPagamento_Id, Fornitore_id, Pagato) values (7, 20, 'B', 2, 'Rata 7', '2026-02-01 00:00:00', 50, 1, 7, 0)");
    const struct {
        qint64 id;
        Parte parte;
        bool entrata;
    } casi[] = {{1, Parte::Cliente, true}, {2, Parte::Cliente, false}, {3, Parte::Fornitore, false}, {7, Parte::Fornitore, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.id);
        apri(c.id, c.parte, [](TfrmScadenziarioDettaglio& d) {
            clic(d.Button1);
            clic(d.speedButton("spdIndietro"));
            EXPECT_TRUE(chiuso(d));
        });
        EXPECT_EQ(rata(c.id, "Pagato").toInt(), 1);
        EXPECT_EQ(bv::parseDbDateTime(rata(c.id, "DataPagamento")).date(), QDate::currentDate());
        QSqlRecord v = voce(c.id);
        ASSERT_FALSE(v.isEmpty());
        const double importo = rata(c.id, "Importo").toDouble();
        EXPECT_EQ(v.value("Entrata").toDouble(), c.entrata ? importo : 0.0);
        EXPECT_EQ(v.value("Uscita").toDouble(), c.entrata ? 0.0 : importo);
        EXPECT_EQ(v.value("Tipo"), rata(c.id, "Tipo"));
        EXPECT_EQ(v.value("Fattura_ID"), rata(c.id, "Fattura_ID"));
        EXPECT_EQ(bv::parseDbDateTime(v.value("Data")).date(), QDate::currentDate());
        EXPECT_EQ(rata(c.id, "Finanzia_id"), v.value("ID"));
        conn().exec("update finanzia set Note = 'verificato' where FatturaScadenze_Id = ?", {c.id});

        // Saved again with a new amount: the same entry, moved.
        apri(c.id, c.parte, [](TfrmScadenziarioDettaglio& d) {
            scrivi(d.DBEdit4, "75,5");
            clic(d.speedButton("spdIndietro"));
        });
        EXPECT_EQ(valore("select count(*) from finanzia where FatturaScadenze_Id = ?", {c.id}).toInt(), 1);
        v = voce(c.id);
        EXPECT_EQ(v.value("Entrata").toDouble() + v.value("Uscita").toDouble(), 75.5);
        EXPECT_EQ(v.value("Note").toString(), "verificato");

        // The payment date emptied: unpaid, no entry, no link.
        apri(c.id, c.parte, [](TfrmScadenziarioDettaglio& d) {
            scrivi(d.DBEdit5, {});
            clic(d.speedButton("spdIndietro"));
        });
        EXPECT_EQ(rata(c.id, "Pagato").toInt(), 0);
        EXPECT_TRUE(rata(c.id, "DataPagamento").isNull());
        EXPECT_LE(rata(c.id, "Finanzia_id").toLongLong(), 0);
        EXPECT_TRUE(voce(c.id).isEmpty());
    }
}

// The payment date cleared with Delete (a key that types nothing) is a change like any other:
// "Indietro" stores it, and the payment is taken back with its cash-book entry.
TEST_F(Dettaglio, APaymentDateClearedWithDeleteTakesThePaymentBack)
{
    opzionePrimaNota(true);
    apri(1, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        clic(d.Button1);
        clic(d.speedButton("spdIndietro"));
    });
    ASSERT_EQ(rata(1, "Pagato").toInt(), 1);
    ASSERT_FALSE(voce(1).isEmpty());
    apri(1, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        d.DBEdit5->setFocus();
        d.DBEdit5->selectAll();
        QTest::keyClick(d.DBEdit5, Qt::Key_Delete);
        EXPECT_EQ(d.RecordModificato, 1);
        clic(d.speedButton("spdIndietro"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(rata(1, "Pagato").toInt(), 0);
    EXPECT_TRUE(rata(1, "DataPagamento").isNull());
    EXPECT_TRUE(voce(1).isEmpty());
}

// An instalment marked paid without a payment date (as older archives hold it), with its entry: a
// note typed and saved leaves it paid, with its entry as it was; it stays out of what is to collect.
TEST_F(Dettaglio, APaymentMarkedWithoutADateStaysPaidWhenANoteIsSaved)
{
    opzionePrimaNota(true);
    conn().exec("insert into finanzia (ID, Data, Operazione, Entrata, Tipo, FatturaScadenze_Id, Fattura_ID) values"
                " (90, '2026-01-05 00:00:00', 'Rata 1', 100, 'F', 1, 10)");
    conn().exec("update FatturaScadenze set Pagato = 1, DataPagamento = null, Finanzia_id = 90 where Id = 1");
    const QSqlRecord prima = voce(1);
    apri(1, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        scrivi(d.DBEdit7, "sollecitato");
        clic(d.speedButton("spdIndietro"));
        EXPECT_TRUE(chiuso(d));
    });
    EXPECT_EQ(rata(1, "Note").toString(), "sollecitato");
    EXPECT_EQ(rata(1, "Pagato").toInt(), 1);
    EXPECT_EQ(rata(1, "Finanzia_id").toInt(), 90);
    const QSqlRecord dopo = voce(1);
    for (const char* colonna : {"ID", "Data", "Entrata", "Operazione"}) EXPECT_EQ(dopo.value(colonna), prima.value(colonna)) << colonna;
    EXPECT_EQ(valore("select count(*) from (" + SqlScadenzeDaPagare(Parte::Cliente) + ") where Id = 1", {1}).toInt(), 0);
}

// A payment taken back after the document moved to another bank: owed again, the instalment follows
// its document's bank, and paid anew its money reaches that bank.
TEST_F(Dettaglio, AnInstalmentOwedAgainFollowsItsDocumentsBank)
{
    opzionePrimaNota(true);
    altreBanche();
    conn().exec("update FatturaScadenze set Banca_ID = 1 where Fattura_ID = 10");
    BancaDocumento(conn(), fatturaVendita(), 10, 2);
    ASSERT_EQ(rata(5, "Banca_ID").toInt(), 1);
    ASSERT_EQ(rata(1, "Banca_ID").toInt(), 2);

    apri(5, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        scrivi(d.DBEdit5, {});
        clic(d.speedButton("spdIndietro"));
        EXPECT_TRUE(chiuso(d));
    });
    EXPECT_EQ(rata(5, "Pagato").toInt(), 0);
    EXPECT_EQ(rata(5, "Banca_ID").toInt(), 2);

    apri(5, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        clic(d.Button1);
        clic(d.speedButton("spdIndietro"));
    });
    EXPECT_EQ(rata(5, "Pagato").toInt(), 1);
    EXPECT_EQ(voce(5).value("Banca_ID").toInt(), 2);
}

// An exported invoice's instalment paid, the invoice moved to another bank ("Sì"), then the payment
// taken back: owed again it goes to its document's bank, or back to a bank of its own when it had
// one before the payment; where that changes the bank its file states, "No" to the file's question
// shows the stored payment again and the next exit ("Indietro", Esc) leaves, asking nothing more.
TEST_F(Dettaglio, APaymentTakenBackOnAnExportedInvoiceNoShowsItStoredAndTheNextExitLeaves)
{
    opzionePrimaNota(true);
    altreBanche();
    conn().exec("update fattura set Banca_ID = 1 where ID = 10");
    conn().exec("insert into FatturaScadenze (Id, Fattura_ID, Tipo, Numero, Operazione, DataScadenza, Importo,"
                " ModPagamento_Id, Banca_ID, Cliente_id, Pagato) values (8, 10, 'F', 2, 'Rata 8', '2026-03-01 00:00:00',"
                " 100, 1, 3, 1, 0), (9, 10, 'F', 3, 'Rata 9', '2026-04-01 00:00:00', 100, 1, 3, 1, 0)");
    const QString file = QStringLiteral("Attenzione la fattura è già stata esportata in fattura elettronica");
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        const char* caso;
        qint64 rata;
        int banca;                   // its bank before the payment
        const char* bancaPagamento;  // typed in "Banca" with the payment, or none
        int pagataSu, dovutaSu;
        bool domanda, conEsc;
    } casi[] = {
        {"on its document's bank", 1, 1, nullptr, 1, 2, true, false},
        {"a bank of its own, paid on another", 8, 3, "Carige", 2, 3, true, true},
        {"a bank of its own, paid on it", 9, 3, nullptr, 3, 3, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        conn().exec("update fattura set EsportatoXml = 0 where ID = 10");
        conn().exec("update fattura set Banca_ID = 1 where ID = 10");
        conn().exec("update FatturaScadenze set Banca_ID = ? where Id = ?", {c.banca, c.rata});
        apri(c.rata, Parte::Cliente, [&c](TfrmScadenziarioDettaglio& d) {
            clic(d.Button1);
            if (c.bancaPagamento) {
                d.DBLookupComboBox2->setFocus();
                QTest::keyClicks(d.DBLookupComboBox2, QString::fromLatin1(c.bancaPagamento));
                QTest::keyClick(d.DBLookupComboBox2, Qt::Key_Return);
            }
            clic(d.speedButton("spdIndietro"));
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_EQ(rata(c.rata, "Pagato").toInt(), 1);
        ASSERT_EQ(rata(c.rata, "Banca_ID").toInt(), c.pagataSu);
        BancaDocumento(conn(), fatturaVendita(), 10, 2);
        conn().exec("update fattura set EsportatoXml = 1 where ID = 10");
        const QVariant voceId = voce(c.rata).value("ID");
        ASSERT_TRUE(voceId.isValid());

        if (c.domanda) {
            apri(c.rata, Parte::Cliente, [this, &c, &file, &oggi](TfrmScadenziarioDettaglio& d) {
                scrivi(d.DBEdit5, {});
                dialogs.expectMessage(file, bv::mbNo);
                clic(d.speedButton("spdIndietro"));
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(d.DBEdit5->text(), oggi);
                EXPECT_EQ(d.RecordModificato, 0);
                if (c.conEsc) QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
                else clic(d.speedButton("spdIndietro"));
                EXPECT_FALSE(d.isVisible());
            });
            EXPECT_EQ(rata(c.rata, "Pagato").toInt(), 1);
            EXPECT_EQ(bv::parseDbDateTime(rata(c.rata, "DataPagamento")).date(), QDate::currentDate());
            EXPECT_EQ(rata(c.rata, "Banca_ID").toInt(), c.pagataSu);
            EXPECT_EQ(voce(c.rata).value("ID"), voceId);
        }

        apri(c.rata, Parte::Cliente, [this, &c, &file](TfrmScadenziarioDettaglio& d) {
            scrivi(d.DBEdit5, {});
            if (c.domanda) dialogs.expectMessage(file, bv::mbYes);
            clic(d.speedButton("spdIndietro"));
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(rata(c.rata, "Pagato").toInt(), 0);
        EXPECT_EQ(rata(c.rata, "Banca_ID").toInt(), c.dovutaSu);
        EXPECT_TRUE(voce(c.rata).isEmpty());
    }
}

// A paid instalment of an exported invoice whose bank was closed after the payment: its "Banca" shows
// nothing, so Delete and Backspace there change nothing: nothing is marked or asked, and the payment
// and its cash-book entry stay on the closed bank's book.
TEST_F(Dettaglio, ADeleteInAClosedBankLeavesThePaymentOnItsBook)
{
    opzionePrimaNota(true);
    apri(1, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        clic(d.Button1);
        clic(d.speedButton("spdIndietro"));
    });
    ASSERT_EQ(voce(1).value("Banca_ID").toInt(), 1);
    conn().exec("update fattura set EsportatoXml = 1 where ID = 10");
    conn().exec("update Bank set Annullato = 1 where Id = 1");
    riapriQuery(*dm);
    const QSqlRecord prima = conn().firstRow("select * from FatturaScadenze where Id = 1");
    apri(1, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        ASSERT_EQ(d.DBLookupComboBox2->currentText(), "");
        d.DBLookupComboBox2->setFocus();
        QTest::keyClick(d.DBLookupComboBox2, Qt::Key_Delete);
        QTest::keyClick(d.DBLookupComboBox2, Qt::Key_Backspace);
        EXPECT_EQ(d.RecordModificato, 0);
        clic(d.speedButton("spdIndietro"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(conn().firstRow("select * from FatturaScadenze where Id = 1"), prima);
    EXPECT_EQ(voce(1).value("Banca_ID").toInt(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

// An exported invoice's instalments on banks of their own (Carige, Sella), as its file names them,
// paid together on Banca Uno ("Sì" to the file's question): taking each payment back returns it to its
// own bank, which restores what the file states, so nothing is asked.
TEST_F(Dettaglio, APaymentTakenBackToTheBankItsFileNamesAsksNothing)
{
    opzionePrimaNota(true);
    altreBanche();
    conn().exec("update fattura set Banca_ID = 1 where ID = 10");
    conn().exec("insert into FatturaScadenze (Id, Fattura_ID, Tipo, Numero, Operazione, DataScadenza, Importo,"
                " ModPagamento_Id, Banca_ID, Cliente_id, Pagato) values (8, 10, 'F', 2, 'Rata 8', '2026-03-01 00:00:00',"
                " 100, 1, 2, 1, 0), (9, 10, 'F', 3, 'Rata 9', '2026-04-01 00:00:00', 100, 1, 3, 1, 0)");
    // Exported: the file names each instalment's bank.
    conn().exec("update FatturaScadenze set BancaNelFile = Banca_ID where Fattura_ID = 10");
    conn().exec("update fattura set EsportatoXml = 1 where ID = 10");

    PreparaPagamentoCumulativo(conn(), "PROVA", Parte::Cliente, 1);
    for (const qint64 r : {8, 9}) AggiungiInPagamento(conn(), "PROVA", r);
    const Pagamento pagamento{QDate::currentDate(), {}, 1, {}};
    dialogs.expectMessage("Attenzione la fattura è già stata esportata in fattura elettronica", bv::mbYes);
    const Consensi consensi = ConsentiModificaDocumenti(conn(), DocumentiCambiatiDalPagamento(conn(), "PROVA", pagamento));
    ASSERT_TRUE(consensi);
    ASSERT_EQ(RegistraPagamentoCumulativo(conn(), "PROVA", pagamento).pagate, 2);
    const size_t detti = dialogs.messages().size();

    for (const auto& [r, propria] : {std::pair<qint64, int>{8, 2}, {9, 3}}) {
        SCOPED_TRACE(r);
        ASSERT_EQ(rata(r, "Banca_ID").toInt(), 1);
        apri(r, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
            scrivi(d.DBEdit5, {});
            clic(d.speedButton("spdIndietro"));
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(rata(r, "Pagato").toInt(), 0);
        EXPECT_EQ(rata(r, "Banca_ID").toInt(), propria);
        EXPECT_TRUE(voce(r).isEmpty());
    }
    EXPECT_EQ(dialogs.messages().size(), detti);
}

// Without the option a payment is recorded on the instalment alone, and taking it back leaves an
// entry made earlier where it is.
TEST_F(Dettaglio, WithoutTheOptionTheCashBookIsLeftAlone)
{
    opzionePrimaNota(false);
    conn().exec("insert into finanzia (ID, Data, Operazione, Entrata, Tipo, FatturaScadenze_Id) values"
                " (90, '2026-01-01 00:00:00', 'Rata 5', 100, 'F', 5)");
    conn().exec("update FatturaScadenze set Finanzia_id = 90 where Id = 5");
    apri(1, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        clic(d.Button1);
        clic(d.speedButton("spdIndietro"));
    });
    apri(5, Parte::Cliente, [](TfrmScadenziarioDettaglio& d) {
        scrivi(d.DBEdit5, {});
        clic(d.speedButton("spdIndietro"));
    });
    EXPECT_EQ(rata(1, "Pagato").toInt(), 1);
    EXPECT_EQ(rata(5, "Pagato").toInt(), 0);
    EXPECT_TRUE(rata(5, "Finanzia_id").isNull());
    EXPECT_EQ(voci(), 1);
}

// The cash book refusing its part (a trigger stands for any failure there): the instalment keeps
// what it had in the archive, the user is told, the form stays open with the values on screen.
TEST_F(Dettaglio, ACashBookFailureLeavesTheInstalmentAsItWas)
{
    opzionePrimaNota(true);
    conn().exec("insert into finanzia (Data, Operazione, Entrata, Tipo, FatturaScadenze_Id) values"
                " ('2026-01-01 00:00:00', 'Rata 5', 100, 'F', 5)");
    conn().execScript("create trigger rifiuta_i before insert on finanzia begin select raise(abort, 'prima nota rifiutata'); end;"
                      "create trigger rifiuta_d before delete on finanzia begin select raise(abort, 'prima nota rifiutata'); end;");
    const struct {
        qint64 id;
        const char* data;  // what the payment date becomes
    } casi[] = {{1, "oggi"}, {5, ""}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.id);
        const QVariant prima = rata(c.id, "DataPagamento");
        apri(c.id, Parte::Cliente, [&](TfrmScadenziarioDettaglio& d) {
            if (*c.data) clic(d.Button1);
            else scrivi(d.DBEdit5, {});
            dialogs.expectMessage("prima nota rifiutata");
            clic(d.speedButton("spdIndietro"));
            EXPECT_FALSE(chiuso(d));
            EXPECT_EQ(d.DBEdit5->text().isEmpty(), !*c.data);
            d.RecordModificato = 0;
            clic(d.speedButton("spdIndietro"));
        });
        EXPECT_EQ(rata(c.id, "DataPagamento"), prima);
        EXPECT_EQ(rata(c.id, "Pagato").toInt(), prima.isNull() ? 0 : 1);
    }
    EXPECT_EQ(voci(), 1);
}

// The checks in their order, each keeping the form open on its field; the payment mode is required
// whatever the rest holds.
TEST_F(Dettaglio, SaveChecksComeInOrder)
{
    conn().exec("update FatturaScadenze set ModPagamento_Id = null where Id = 1");
    apri(1, Parte::Cliente, [&](TfrmScadenziarioDettaglio& d) {
        for (bv::DBEdit* e : {d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit4}) scrivi(e, {});
        const struct {
            const char* messaggio;
            QWidget* campo;
            std::function<void()> rimedio;
        } passi[] = {
            {"Attenzione manca la data della scadenza !!", d.DBEdit2, [&] { scrivi(d.DBEdit2, "01/03/2026"); }},
            {"Attenzione manca la descrizione dell'operazione !!", d.DBEdit3, [&] { scrivi(d.DBEdit3, "Rata uno"); }},
            {"Attenzione manca l'importo !!", d.DBEdit4, [&] { scrivi(d.DBEdit4, "10"); }},
            {"Attenzione manca il numero cronologico di pagamento !!", d.DBEdit1, [&] { scrivi(d.DBEdit1, "1"); }},
            {"Attenzione manca la modalità di pagamento !!", d.DBLookupComboBox1, [&] { d.DBLookupComboBox1->setKeyValue(2); }},
        };
        for (const auto& p : passi) {
            dialogs.expectMessage(p.messaggio);
            clic(d.speedButton("spdIndietro"));
            EXPECT_FALSE(chiuso(d)) << p.messaggio;
            EXPECT_EQ(QApplication::focusWidget(), p.campo) << p.messaggio;
            p.rimedio();
        }
        clic(d.speedButton("spdIndietro"));
        EXPECT_TRUE(chiuso(d));
    });
    EXPECT_EQ(rata(1, "ModPagamento_Id").toInt(), 2);
    EXPECT_EQ(rata(1, "Operazione").toString(), "Rata uno");
}

// A save that leaves a document's instalments not adding up names the document by the number the
// user knows it by: an invoice's own, a purchase's the supplier gave it.
TEST_F(Dettaglio, TheNoticeOfASumThatNoLongerAddsUpNamesTheDocumentsNumber)
{
    conn().execScript("update fattura set ModPagamento_Id = 1, TotFattura = 250, Data = '2024-03-05 00:00:00' where ID = 10;"
                      "update fattura set ModPagamento_Id = 1, TotFattura = 250, Data = '2024-03-05 00:00:00',"
                      " NumeroCarico = 'FA/77' where ID = 20;");
    const struct {
        qint64 rata;
        Parte parte;
        const char* avviso;
    } casi[] = {
        {1, Parte::Cliente, "Attenzione le scadenze del documento N° 15 del 05/03/2024 sommano 300,00 ma il totale da pagare è 250,00"},
        {3, Parte::Fornitore, "Attenzione le scadenze del documento N° FA/77 del 05/03/2024 sommano 200,00 ma il totale da pagare è 250,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.rata);
        apri(c.rata, c.parte, [&](TfrmScadenziarioDettaglio& d) {
            scrivi(d.DBEdit7, "sollecitata");
            dialogs.expectMessage(c.avviso);
            clic(d.speedButton("spdIndietro"));
            EXPECT_TRUE(chiuso(d));
        });
    }
}

// The payment's file: chosen with the picker, opened with the desktop's program (never run), and
// its absence said.
TEST_F(Dettaglio, VediOpensTheStoredFileOrSaysWhyNot)
{
    RecordingLauncher launcher;
    QTemporaryDir dir;
    const QString file = dir.filePath("ricevuta.pdf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    apri(1, Parte::Cliente, [&](TfrmScadenziarioDettaglio& d) {
        dialogs.expectMessage("Attenzione manca il percorso dell'immagine");
        clic(d.Button7);
        dialogs.expectOpenFile(file);
        clic(d.SpeedButton15);
        EXPECT_EQ(d.RecordModificato, 1);
        clic(d.Button7);
        clic(d.speedButton("spdIndietro"));
    });
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].kind, RecordingLauncher::Kind::OpenDocument);
    EXPECT_EQ(launcher.calls()[0].program, file);
    EXPECT_EQ(rata(1, "File").toString(), file);
    QFile::remove(file);
    apri(1, Parte::Cliente, [&](TfrmScadenziarioDettaglio& d) {
        dialogs.expectMessage("Il file: " + file + " non esiste più oppure e' stato spostato !!!");
        clic(d.Button7);
    });
    EXPECT_EQ(launcher.calls().size(), 1u);
}

// "prima nota" opens the paid instalment's entry with its document fields enabled, only under the
// option; on an unpaid one, or without the option, nothing.
TEST_F(Dettaglio, PrimaNotaOpensThePaymentEntryUnderTheOption)
{
    opzionePrimaNota(true);
    apri(1, Parte::Cliente, [&](TfrmScadenziarioDettaglio& d) {
        clic(d.speedButton("spdPrimaNota"));  // unpaid: no modal expected, one would fail the test
        clic(d.Button1);
        clic(d.speedButton("spdIndietro"));
    });
    const QVariant voceId = rata(1, "Finanzia_id");
    apri(1, Parte::Cliente, [&](TfrmScadenziarioDettaglio& d) {
        dialogs.expectModal([&](QDialog& c) {
            auto& cassa = static_cast<TCassaDettaglio&>(c);
            EXPECT_EQ(form_DB->Table2->fieldByName("ID").value(), voceId);
            EXPECT_TRUE(cassa.DBEdit1->isEnabled());
            EXPECT_TRUE(cassa.DBEdit3->isEnabled());
            return int(QDialog::Accepted);
        });
        clic(d.speedButton("spdPrimaNota"));
    });
    opzionePrimaNota(false);
    apri(1, Parte::Cliente, [&](TfrmScadenziarioDettaglio& d) { clic(d.speedButton("spdPrimaNota")); });
}

// Another workstation took the instalment away (it re-chose the document's terms) while the detail
// was open: the payment is refused by name, nothing is written, the form keeps what was typed. Also
// when "Oggi" changed nothing, the instalment being paid today already.
TEST_F(Dettaglio, AnInstalmentRemovedMeanwhileIsRefusedWithTheTypedValuesKept)
{
    opzionePrimaNota(true);
    conn().exec("update FatturaScadenze set DataPagamento = ? where Id = 5", {bv::dateText(QDate::currentDate())});
    const int vociPrima = voci();
    const struct {
        qint64 id;
        const char* dettagli;  // typed, or none
    } casi[] = {{1, "assegno 123"}, {5, nullptr}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.id);
        apri(c.id, Parte::Cliente, [&](TfrmScadenziarioDettaglio& d) {
            clic(d.Button1);
            if (c.dettagli) scrivi(d.DBEdit6, c.dettagli);
            bv::Connection altra;
            altra.open(db.path());
            altra.exec("delete from FatturaScadenze where Id = ?", {c.id});
            dialogs.expectMessage("La rata non esiste più: un'altra postazione l'ha modificata o eliminata.");
            clic(d.speedButton("spdIndietro"));
            EXPECT_FALSE(chiuso(d));
            EXPECT_EQ(d.DBEdit6->text(), c.dettagli ? c.dettagli : "bonifico");
            EXPECT_EQ(d.DBEdit5->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        });
        EXPECT_EQ(valore("select count(*) from FatturaScadenze where Id = ?", {c.id}).toInt(), 0);
    }
    EXPECT_EQ(voci(), vociPrima);
}

// The other workstation: ricrea_scadenze on the same archive, re-choosing an invoice's terms when
// asked, each time in one transaction of its own.
class AltraPostazione {
public:
    AltraPostazione(const QString& archivio, qint64 fattura, int terminiA, int terminiB)
    {
        m_p.start(QCoreApplication::applicationDirPath() + "/ricrea_scadenze",
                  {archivio, QString::number(fattura), QString::number(terminiA), QString::number(terminiB)});
    }
    bool avviata() { return m_p.waitForStarted(); }
    // Asks for `giri` rebuilds and returns at once: they run while this workstation goes on.
    void avvia(int giri)
    {
        m_p.write(QByteArray::number(giri) + '\n');
        m_p.waitForBytesWritten(5000);  // on its way now, not when this process next waits
        ++m_attese;
    }
    // Waits until every rebuild asked for is stored.
    void attendi()
    {
        for (; m_attese > 0; --m_attese) {
            while (!m_p.canReadLine())
                ASSERT_TRUE(m_p.waitForReadyRead(60000)) << m_p.readAllStandardError().toStdString();
            m_giri = m_p.readLine().trimmed().toInt();
        }
    }
    void ricrea()
    {
        avvia(1);
        attendi();
    }
    int giri() const { return m_giri; }
    int fine()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(60000)) return -1;
        std::fputs(m_p.readAllStandardError().constData(), stderr);
        return m_p.exitCode();
    }

private:
    QProcess m_p;
    int m_attese = 0;
    int m_giri = 0;
};

// Accepts the refusal of a vanished instalment whenever it comes (a race decides whether it does).
class PostazioneCheSalda : public ScriptedDialogs {
public:
    int rifiuti = 0;
    int message(const QString& text, const QString& caption, bv::MsgIcon icon, int buttons) override
    {
        if (!text.contains("La rata non esiste più: un'altra postazione l'ha modificata o eliminata."))
            return ScriptedDialogs::message(text, caption, icon, buttons);
        ++rifiuti;
        return bv::mbOK;
    }
};

// Two real workstations: this one pays the invoice's first instalment through the detail while the
// other re-chooses the invoice's terms, which rebuilds the schedule: after the detail read the
// instalment, after "Oggi", while the user pays and saves (a real race, either may come first), or
// not at all; on an instalment unpaid or already paid today (then the save changes no column). The
// rebuild keeps a payment recorded, so paying it again is stored; an unpaid one goes with the old
// terms. A save reported done has stored the payment with its cash-book entry; a refused one wrote
// nothing.
TEST_F(Dettaglio, PayingWhileAnotherWorkstationRebuildsTheScheduleIsStoredWholeOrRefused)
{
    opzionePrimaNota(true);
    conn().execScript(
        "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, GG3Scadenza) values"
        " (8, 'Riba 30/60', 2, 30, 60, null), (9, 'Riba 30/60/90', 3, 30, 60, 90);"
        "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ModPagamento_Id, TotFattura) values"
        " (30, 0, 0, 40, '2026-03-01 00:00:00', 1, 8, 300);"
        // What each instalment held when it was taken away, its cash-book entries counted.
        "create table RateTolte (Id INTEGER, DataPagamento TEXT, Voci INTEGER);"
        "create trigger rata_tolta before delete on FatturaScadenze begin insert into RateTolte select old.Id,"
        " old.DataPagamento, (select count(*) from finanzia where FatturaScadenze_Id = old.Id); end;");
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), 30, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    riapriQuery(*dm);  // the detail's list of terms shows the new ones

    AltraPostazione altra(db.path(), 30, 9, 8);
    ASSERT_TRUE(altra.avviata());
    PostazioneCheSalda postazione;
    const QString oggi = bv::dateText(QDate::currentDate());

    enum class Quando { Mai, DopoLettura, DopoOggi, Insieme };
    const struct {
        Quando quando;
        bool giaPagata;
    } casi[] = {{Quando::Mai, false},        {Quando::Mai, true},      {Quando::DopoLettura, false},
                {Quando::DopoLettura, true}, {Quando::DopoOggi, false}, {Quando::DopoOggi, true},
                {Quando::Insieme, false},    {Quando::Insieme, true}};
    int salvateInsieme = 0, rifiutateInsieme = 0;
    for (int giro = 0; giro < 80; ++giro) {
        const auto& c = casi[giro % std::size(casi)];
        SCOPED_TRACE(testing::Message() << "giro " << giro << ", caso " << giro % std::size(casi));
        qint64 id = valore("select min(Id) from FatturaScadenze where Fattura_ID = 30").toLongLong();
        if (!c.giaPagata && !rata(id, "DataPagamento").isNull()) {
            // The payment taken back, as emptying its date in the detail does (the mark goes with it).
            bv::Connection::Transaction tx(conn());
            conn().exec("update FatturaScadenze set DataPagamento = null, Pagato = 0 where Id = ?", {id});
            AllineaPagamentoRata(conn(), id);
            tx.commit();
        }
        if (c.giaPagata && rata(id, "DataPagamento").isNull()) {
            bv::Connection::Transaction tx(conn());
            conn().exec("update FatturaScadenze set DataPagamento = ? where Id = ?", {oggi, id});
            AllineaPagamentoRata(conn(), id);
            tx.commit();
        }
        const QVariant pagamentoPrima = rata(id, "DataPagamento");
        const int vociPrima = valore("select count(*) from finanzia where FatturaScadenze_Id = ?", {id}).toInt();
        const int rifiutiPrima = postazione.rifiuti;

        bool salvata = false;
        postazione.expectModal([&](QDialog& f) {
            auto& d = static_cast<TfrmScadenziarioDettaglio&>(f);
            QApplication::setActiveWindow(&d);
            if (c.quando == Quando::DopoLettura) altra.ricrea();
            if (c.quando == Quando::Insieme) altra.avvia(3);
            clic(d.Button1);
            if (c.quando == Quando::DopoOggi) altra.ricrea();
            clic(d.speedButton("spdIndietro"));
            salvata = chiuso(d);
            if (!salvata) EXPECT_EQ(d.DBEdit5->text(), QDate::currentDate().toString("dd/MM/yyyy"));
            altra.attendi();
            return int(QDialog::Accepted);
        });
        ASSERT_EQ(istanza(frmScadenziarioDettaglio).apriRata(id, Parte::Cliente), int(QDialog::Accepted));
        ASSERT_TRUE(postazione.done());
        EXPECT_EQ(postazione.rifiuti, rifiutiPrima + (salvata ? 0 : 1));

        const QSqlRecord tolta = conn().firstRow("select DataPagamento, Voci from RateTolte where Id = ?", {id});
        const bool esiste = valore("select count(*) from FatturaScadenze where Id = ?", {id}).toInt() == 1;
        switch (c.quando) {
        case Quando::Mai: EXPECT_TRUE(salvata); break;
        case Quando::DopoLettura:
        case Quando::DopoOggi: EXPECT_EQ(salvata, c.giaPagata); break;
        case Quando::Insieme: ++(salvata ? salvateInsieme : rifiutateInsieme); break;
        }
        if (salvata && esiste) {
            EXPECT_EQ(rata(id, "DataPagamento").toString(), oggi);
            EXPECT_EQ(rata(id, "Pagato").toInt(), 1);
            const QSqlRecord v = voce(id);
            ASSERT_FALSE(v.isEmpty());
            EXPECT_EQ(v.value("Entrata").toDouble(), rata(id, "Importo").toDouble());
            EXPECT_EQ(v.value("Data").toString(), oggi);
        } else if (salvata) {
            // Taken away after the save: it was paid, its entry there.
            EXPECT_EQ(tolta.value("DataPagamento").toString(), oggi);
            EXPECT_EQ(tolta.value("Voci").toInt(), 1);
        } else {
            // Refused: the instalment went before the save, as it was, and left no entry.
            EXPECT_FALSE(esiste);
            ASSERT_FALSE(tolta.isEmpty());
            EXPECT_EQ(tolta.value("DataPagamento"), pagamentoPrima);
            EXPECT_EQ(tolta.value("Voci").toInt(), vociPrima);
            EXPECT_FALSE(valore("select count(*) from finanzia where FatturaScadenze_Id = ?", {id}).toBool());
        }
        // Whoever wrote last: no entry without its instalment, no paid instalment without its entry.
        EXPECT_EQ(valore("select count(*) from finanzia f where FatturaScadenze_Id > 0 and not exists"
                         " (select 1 from FatturaScadenze s where s.Id = f.FatturaScadenze_Id)").toInt(), 0);
        EXPECT_EQ(valore("select count(*) from FatturaScadenze s where Fattura_ID = 30 and (Pagato <> (DataPagamento is not null)"
                         " or (DataPagamento is not null and not exists (select 1 from finanzia f where f.ID = s.Finanzia_id"
                         " and f.FatturaScadenze_Id = s.Id)))").toInt(), 0);
        if (HasFatalFailure()) break;
    }
    EXPECT_EQ(altra.fine(), 0);
    EXPECT_GT(altra.giri(), 0);
    std::printf("[ racing saves: %d stored, %d refused ]\n", salvateInsieme, rifiutateInsieme);
}

}  // namespace
