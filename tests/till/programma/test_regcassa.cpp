#include "BrenvoltPaths.h"
#include "apps/Brenvolt/HistoryWiring.h"
#include "apps/Brenvolt/TillWiring.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "support/DataModuleFixture.h"
#include "support/SceltaLista.h"
#include "support/ScriptedDialogs.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmModificaRegCassa.h"
#include "till/TfrmRegCassa.h"
#include "till/TfrmTrovaRegCassa.h"

#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

// The amount the rounding key takes off: down to .00 or .50 by whole cents, further decimals
// ignored; below zero further from zero, so a refund keeps to the grid as well.
TEST(ArrotondamentoScontrino, TakesTheTotalDownToTheHalfEuro)
{
    const struct {
        double totale;
        double togliere;
    } casi[] = {{12.80, 0.30}, {12.55, 0.05}, {12.05, 0.05}, {12.50, 0}, {12, 0},     {12.376, 0.37},
                {0, 0},        {0.99, 0.49}, {-12.37, 0.13}, {-12.80, 0.20}, {-12.50, 0}, {-3, 0}};
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(CalcolaArrotondamento(c.totale), c.togliere) << c.totale;
}

namespace {

// Three articles (one sharing its barcode with another, described later), a department, the
// options' VAT and payment method; the till opened from the main window's list.
class RegCassa : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione) values (3, 'Contanti');"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi Mario');"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id, Reparto,"
            " annullato) values (1, 'A1', 'Bullone', '800123', 10, 10, 0, 22, 1, 'Ferramenta', 0),"
            " (2, 'A2', 'Dado', '800456', 5, 2, 0, 22, 1, null, 0),"
            " (3, 'A3', 'Vite', '800123', 5, 1, 0, 22, 1, null, 0);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1, ModPagamento_Id = 3, ScontrinoFiscale = 1,"
            " IncrementaNumeroRigaArticoli = 1;");
        riapriQuery(*dm);
    }
    double giacenza(int articolo) { return conn().scalar("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
    QVariant testata(const char* colonna)
    {
        return conn().scalar(u"select %1 from RegCassaTestata order by Id desc limit 1"_s.arg(QLatin1String(colonna)));
    }
    int righe() { return conn().scalar("select count(*) from RegCassaRighe").toInt(); }
    QVariant riga(const char* colonna) { return form_DB->TableCassaRighe->fieldByName(QLatin1String(colonna)).value(); }
    // The list from the main window, with `azione` run while it shows.
    void suElenco(const std::function<void(TfrmGrigliaRegCassa&)>& azione)
    {
        dialogs.expectModal([azione](QDialog&) {
            azione(*frmGrigliaRegCassa);
            return int(QDialog::Accepted);
        });
        apriRegistratoreCassa();
    }
    // A new receipt from the list's "Aggiungi", the till shown while `azione` runs.
    void nuovoScontrino(const std::function<void(TfrmRegCassa&)>& azione)
    {
        suElenco([&](TfrmGrigliaRegCassa& l) {
            dialogs.expectModal([azione](QDialog&) {
                azione(*frmRegCassa);
                return int(QDialog::Accepted);
            });
            clic(l.speedButton(u"spdInserisci"_s));
        });
    }
    static void invio(QLineEdit* campo, const QString& testo)
    {
        campo->setFocus();
        campo->setText(testo);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    static void scrivi(QLineEdit* e, const QString& testo)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
        if (auto* d = qobject_cast<bv::DBEdit*>(e)) d->commit();
    }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QAbstractButton* pulsante(QWidget& f, const char* nome) { return f.findChild<QAbstractButton*>(QLatin1String(nome)); }

    ScriptedDialogs dialogs;
};

}  // namespace

// The road of a receipt: numbered as today's next, paid with the options' method; a scan adds the
// article chosen among those sharing the barcode, with its department, lowers the stock and sets the totals; an
// unknown code is refused; the quantity buttons move the stock by one each way, down to 0 which
// gives nothing back on delete; F4 and a banknote.
TEST_F(RegCassa, ScanQuantityRoundingAndChange)
{
    conn().exec("insert into RegCassaTestata (Numero, Data, Storico) values (57, ?, 1), (4, ?, 0)",
                {bv::dateText(QDate::currentDate().addDays(-1)), bv::dateText(QDate::currentDate())});
    nuovoScontrino([&](TfrmRegCassa& f) {
        EXPECT_EQ(testata("Numero").toInt(), 5);
        EXPECT_TRUE(testata("Pagato").toBool());
        EXPECT_EQ(testata("Pagamento_ID").toInt(), 3);
        EXPECT_TRUE(testata("Fiscale").toBool());
        EXPECT_TRUE(f.isSpeedButtonVisible(u"spdAnnulla"_s));

        dialogs.expectChoice(0);  // shared with «Vite»: «Bullone» chosen

        invio(f.Edit2, u"800123"_s);
        EXPECT_TRUE(f.Edit2->text().isEmpty());
        ASSERT_EQ(righe(), 1);
        EXPECT_EQ(riga("Descrizione").toString(), u"Bullone"_s);
        EXPECT_EQ(riga("Reparto").toString(), u"Ferramenta"_s);
        EXPECT_DOUBLE_EQ(giacenza(1), 9);
        EXPECT_DOUBLE_EQ(testata("TotFattura").toDouble(), 12.2);
        EXPECT_DOUBLE_EQ(testata("SoldiDati").toDouble(), 12.2);
        EXPECT_EQ(f.DBEdit4->text(), u"12,20"_s);

        dialogs.expectMessage(u"Attenzione il codice a barre non risulta in archivio!!!"_s);
        invio(f.Edit2, u"999"_s);
        dialogs.expectMessage(u"Attenzione il codice non risulta in archivio!!!"_s);
        invio(f.Edit1, u"ZZ"_s);
        invio(f.Edit1, u"A2"_s);
        ASSERT_EQ(righe(), 2);
        EXPECT_EQ(riga("NumeroRiga").toInt(), 2);  // newest first, and current
        EXPECT_DOUBLE_EQ(giacenza(2), 4);

        clic(pulsante(f, "SpeedButton6"));
        EXPECT_DOUBLE_EQ(riga("Um").toDouble(), 2);
        EXPECT_DOUBLE_EQ(riga("PrezzoCompleto").toDouble(), 4.88);
        EXPECT_DOUBLE_EQ(giacenza(2), 3);
        clic(pulsante(f, "SpeedButton7"));
        clic(pulsante(f, "SpeedButton7"));
        EXPECT_DOUBLE_EQ(riga("Um").toDouble(), 0);
        EXPECT_DOUBLE_EQ(riga("PrezzoCompleto").toDouble(), 0);
        EXPECT_DOUBLE_EQ(giacenza(2), 5);
        clic(pulsante(f, "spdEliminaDett"));
        EXPECT_EQ(righe(), 1);
        EXPECT_DOUBLE_EQ(giacenza(2), 5);

        // 12.20 down to 12.00 on the current row.
        f.Edit2->setFocus();
        QTest::keyClick(f.Edit2, Qt::Key_F4);
        EXPECT_DOUBLE_EQ(riga("PrezzoCompleto").toDouble(), 12);
        EXPECT_DOUBLE_EQ(riga("ValoreUnitario").toDouble(), 9.8361);
        EXPECT_DOUBLE_EQ(testata("TotFattura").toDouble(), 12);

        clic(pulsante(f, "btn20"));
        EXPECT_DOUBLE_EQ(form_DB->TableCassaTestata->fieldByName(u"Resto"_s).asFloat(), 8);
        clic(pulsante(f, "spdIndietro"));
    });
    EXPECT_DOUBLE_EQ(testata("SoldiDati").toDouble(), 20);
    EXPECT_DOUBLE_EQ(testata("Resto").toDouble(), 8);
}

// "Annulla" on a receipt just added deletes it with its rows and gives the stock back.
TEST_F(RegCassa, CancellingANewReceiptGivesTheStockBack)
{
    nuovoScontrino([&](TfrmRegCassa& f) {
        dialogs.expectChoice(0);  // shared with «Vite»: «Bullone» chosen
        invio(f.Edit2, u"800123"_s);
        dialogs.expectChoice(0);  // shared with «Vite»: «Bullone» chosen
        invio(f.Edit2, u"800123"_s);
        EXPECT_DOUBLE_EQ(giacenza(1), 8);
        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
        clic(pulsante(f, "spdAnnulla"));
    });
    EXPECT_EQ(conn().scalar("select count(*) from RegCassaTestata").toInt(), 0);
    EXPECT_EQ(righe(), 0);
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
}

// The generic rows: the row editor's amounts, its stock move by the stored quantity, the discount
// off the total; the quick entry's unit price from a VAT-inclusive price, and nothing saved when it
// is left untouched.
TEST_F(RegCassa, RowEditorsWorkTheRowOut)
{
    nuovoScontrino([&](TfrmRegCassa& f) {
        dialogs.expectModal([&](QDialog&) {
            TfrmModificaRegCassa& e = *frmModificaRegCassa;
            EXPECT_TRUE(e.isSpeedButtonVisible(u"spdAnnulla"_s));
            scrivi(e.DBEdit2, u"3"_s);
            scrivi(e.DBEdit6, u"10"_s);
            scrivi(e.DBEdit5, u"10"_s);
            clic(pulsante(e, "spdIndietro"));
            return int(QDialog::Accepted);
        });
        clic(pulsante(f, "spdArticoloNonArchivio"));
        EXPECT_EQ(riga("Descrizione").toString(), u"Articolo Generico"_s);
        EXPECT_DOUBLE_EQ(riga("TotaleImponibile").toDouble(), 27);
        EXPECT_DOUBLE_EQ(riga("PrezzoCompleto").toDouble(), 32.94);
        EXPECT_DOUBLE_EQ(testata("TotFattura").toDouble(), 32.94);

        invio(f.Edit2, u"800456"_s);
        const auto modifica = [&](const QString& quantita) {
            dialogs.expectModal([&](QDialog&) {
                scrivi(frmModificaRegCassa->DBEdit2, quantita);
                clic(pulsante(*frmModificaRegCassa, "spdIndietro"));
                return int(QDialog::Accepted);
            });
            clic(pulsante(f, "spdAvantiDett"));
        };
        modifica(u"5"_s);
        EXPECT_DOUBLE_EQ(giacenza(2), 0);
        modifica(u"1"_s);
        EXPECT_DOUBLE_EQ(giacenza(2), 4);

        dialogs.expectModal([&](QDialog&) {
            TfrmModificaRegCassa& e = *frmModificaRegCassa;
            scrivi(e.DBEdit4, u"100"_s);
            scrivi(e.DBEdit12, u"10"_s);
            clic(e.BitBtn2);
            EXPECT_DOUBLE_EQ(riga("PrezzoCompleto").toDouble(), 90);
            EXPECT_DOUBLE_EQ(riga("ValoreUnitario").toDouble(), 73.7705);
            scrivi(e.DBEdit4, u"12.20"_s);
            clic(e.BitBtn1);
            EXPECT_DOUBLE_EQ(riga("ValoreUnitario").toDouble(), 10);
            clic(pulsante(e, "spdIndietro"));
            return int(QDialog::Accepted);
        });
        clic(pulsante(f, "spdAvantiDett"));

        dialogs.expectModal([&](QDialog&) {
            TfrmModificaRegCassaVeloce& v = *frmModificaRegCassaVeloce;
            EXPECT_EQ(v.Edit1->text(), u"1"_s);
            scrivi(v.Edit1, u"2"_s);
            v.Edit2->setFocus();
            for (const char* t : {"btnTastierino1", "btnTastierino2", "btnTastierinoVirgola", "btnTastierino2",
                                  "btnTastierino0"})
                clic(pulsante(v, t));
            EXPECT_EQ(v.Edit2->text(), u"12,20"_s);
            clic(pulsante(v, "spdIndietro"));
            return int(QDialog::Accepted);
        });
        clic(pulsante(f, "spdAggiungiVeloce"));
        EXPECT_DOUBLE_EQ(riga("ValoreUnitario").toDouble(), 10);
        EXPECT_DOUBLE_EQ(riga("TotaleImponibile").toDouble(), 20);
        EXPECT_DOUBLE_EQ(riga("PrezzoCompleto").toDouble(), 24.4);

        dialogs.expectModal([&](QDialog&) {
            clic(pulsante(*frmModificaRegCassaVeloce, "spdIndietro"));
            return int(QDialog::Accepted);
        });
        clic(pulsante(f, "spdAggiungiVeloce"));
        EXPECT_DOUBLE_EQ(riga("Um").toDouble(), 1);
        EXPECT_DOUBLE_EQ(riga("ValoreUnitario").toDouble(), 1);
        EXPECT_TRUE(riga("PrezzoCompleto").isNull());

        // A price typed with its thousands' point is the amount it reads; a slip is refused naming the field.
        dialogs.expectModal([&](QDialog&) {
            TfrmModificaRegCassaVeloce& v = *frmModificaRegCassaVeloce;
            scrivi(v.Edit2, u"1.000,5,0"_s);
            dialogs.expectMessage(u"Attenzione \"1.000,5,0\" non è un numero valido nel campo \"Prezzo\""_s);
            clic(pulsante(v, "spdIndietro"));
            EXPECT_TRUE(dialogs.done());
            scrivi(v.Edit2, u"1.000,50"_s);
            clic(pulsante(v, "spdIndietro"));
            return int(QDialog::Accepted);
        });
        clic(pulsante(f, "spdAggiungiVeloce"));
        EXPECT_DOUBLE_EQ(riga("PrezzoCompleto").toDouble(), 1000.5);
    });
}

// The list: numbers and dates filter as numbers and dates (anything else is left out), unpaid
// receipts are listed too, and a delete gives every article row's quantity back.
TEST_F(RegCassa, ListFiltersAndDeletes)
{
    const QString oggi = bv::dateText(QDate::currentDate());
    conn().exec("insert into RegCassaTestata (Id, Numero, Data, Pagato, Fatturato) values (1, 1, ?, 1, 0), (2, 2, ?, 0, 1),"
                " (3, 5, ?, 1, 0)",
                {oggi, oggi, oggi});
    conn().exec("insert into RegCassaRighe (Testata_ID, Articolo_ID, TipoRiga, Um) values (2, 1, 'N', 2), (2, 2, 'N', 1),"
                " (2, 0, 'A', 1), (2, 3, 'N', 0)");
    suElenco([&](TfrmGrigliaRegCassa& l) {
        EXPECT_EQ(l.query()->recordCount(), 3);
        scrivi(l.txtDaNumero, u"2"_s);
        EXPECT_EQ(l.query()->recordCount(), 2);
        scrivi(l.txtANumero, u"x' or 1=1 --"_s);
        EXPECT_EQ(l.query()->recordCount(), 2);
        scrivi(l.txtANumero, u"4"_s);
        EXPECT_EQ(l.query()->recordCount(), 1);
        scrivi(l.txtDaNumero, u"*"_s);
        EXPECT_EQ(l.query()->recordCount(), 2);
        scrivi(l.maskDaData, QDate::currentDate().addDays(1).toString(u"ddMM"_s));
        EXPECT_EQ(l.query()->recordCount(), 2);
        scrivi(l.maskDaData, QDate::currentDate().addDays(1).toString(u"ddMMyyyy"_s));
        EXPECT_EQ(l.query()->recordCount(), 0);
        l.svuotaFiltri();

        ASSERT_TRUE(l.query()->locate(u"Id"_s, 2));
        dialogs.expectMessage(u"Sei sicuro di voler eliminare lo scontrino?"_s, bv::mbYes);
        clic(pulsante(l, "spdElimina"));
        EXPECT_EQ(l.query()->recordCount(), 2);
    });
    EXPECT_DOUBLE_EQ(giacenza(1), 12);
    EXPECT_DOUBLE_EQ(giacenza(2), 6);
    EXPECT_DOUBLE_EQ(giacenza(3), 5);
    EXPECT_EQ(righe(), 0);
}

// A receipt an invoice imported stays, and so does its stock: the invoice's row accounts for the
// goods. The message names the invoice.
TEST_F(RegCassa, AnInvoicedReceiptIsNotDeleted)
{
    conn().exec("insert into RegCassaTestata (Id, Numero, Data, Fatturato) values (4, 1, ?, 1)", {bv::dateText(QDate::currentDate())});
    conn().execScript("insert into RegCassaRighe (Testata_ID, Articolo_ID, TipoRiga, Um) values (4, 1, 'N', 2);"
                      "insert into fattura (ID, Num, Data) values (9, 12, '2026-03-05 00:00:00');"
                      "insert into fattdett (NumFatt, Articolo_ID, TipoRiga, Um, RegCassa_ID) values (9, 1, 'N', 2, 4);"
                      "insert into FatturaRegCassaRighe (Fattura_ID, RegCassaTestata_Id) values (9, 4);");
    suElenco([&](TfrmGrigliaRegCassa& l) {
        ASSERT_TRUE(l.query()->locate(u"Id"_s, 4));
        dialogs.expectMessage(u"Sei sicuro di voler eliminare lo scontrino?"_s, bv::mbYes);
        dialogs.expectMessage(u"Impossibile eliminare lo scontrino: è stato fatturato con la fattura n° 12 del 05/03/2026"_s);
        clic(pulsante(l, "spdElimina"));
        EXPECT_EQ(l.query()->recordCount(), 1);
    });
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(conn().scalar("select count(*) from FatturaRegCassaRighe").toInt(), 1);
}

// "Scontrino +" answered No still makes today's next receipt and stays on it.
TEST_F(RegCassa, NextReceiptAfterARefusedPrint)
{
    nuovoScontrino([&](TfrmRegCassa& f) {
        dialogs.expectChoice(0);  // shared with «Vite»: «Bullone» chosen
        invio(f.Edit2, u"800123"_s);
        dialogs.expectMessage(u"Sei sicuro di voler Stampare lo scontrino ?"_s, bv::mbNo);
        clic(pulsante(f, "SpeedButton3"));
        EXPECT_EQ(form_DB->TableCassaTestata->fieldByName(u"Numero"_s).asInteger(), 2);
        EXPECT_TRUE(form_DB->TableCassaTestata->fieldByName(u"Pagato"_s).isNull() ||
                    !form_DB->TableCassaTestata->fieldByName(u"Pagato"_s).asBoolean());
        EXPECT_TRUE(form_DB->TableCassaRighe->isEmpty());
        clic(pulsante(f, "spdIndietro"));
    });
    EXPECT_EQ(conn().scalar("select count(*) from RegCassaTestata where Stampato = 0").toInt(), 2);
}

// The invoice editor's search: the customer's fiscal receipts not yet invoiced; "Indietro" chooses
// nothing.
TEST_F(RegCassa, ReceiptSearchForTheInvoice)
{
    conn().exec("insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Fatturato, TotFattura) values"
                " (7, 1, '2026-01-10 00:00:00', 1, 1, 0, 5), (8, 2, '2026-01-11 00:00:00', 1, 1, 1, 6),"
                " (9, 3, '2026-01-12 00:00:00', 1, 0, 0, 7), (10, 4, '2026-01-13 00:00:00', 1, 1, 0, 8)");
    dialogs.expectModal([](QDialog& d) {
        auto& t = static_cast<TfrmTrovaRegCassa&>(d);
        EXPECT_EQ(t.query()->recordCount(), 2);
        t.query()->locate(u"ID"_s, 7);
        QTest::mouseClick(t.speedButton(u"spdAvanti"_s), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(scegliScontrino(1).toInt(), 7);
    dialogs.expectModal([](QDialog& d) {
        QTest::mouseClick(static_cast<TfrmTrovaRegCassa&>(d).speedButton(u"spdIndietro"_s), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(scegliScontrino(1).isValid());
}

// Two workstations adding receipts at once: every number of the day taken once.
TEST_F(RegCassa, TwoWorkstationsNeverTakeTheSameNumber)
{
    QProcess a, b;
    for (QProcess* p : {&a, &b}) p->start(QStringLiteral(BV_CREA_FATTURE_HELPER), {db.path(), u"60"_s, u"scontrini"_s});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(conn().scalar("select count(*) from RegCassaTestata").toInt(), 120);
    EXPECT_EQ(conn().scalar("select count(distinct Numero) from RegCassaTestata").toInt(), 120);
    EXPECT_EQ(conn().scalar("select max(Numero) from RegCassaTestata").toInt(), 120);
}

// The main window opens the list; its history asks a period within one year and shows the
// receipts of the period, history included, then the current ones again; the invoice editor's
// receipt search is this one.
TEST_F(RegCassa, MainWindowButtonsAndTheInvoiceSearch)
{
    conn().exec("insert into RegCassaTestata (Numero, Data, Storico) values (1, '2024-03-05 00:00:00', 1)");
    TForm1 form1;
    collegaRegistratoreCassa(form1);
    collegaStorico(form1);
    for (const char* nome : {"btnRegCassa", "btnStoricoRegCassa"}) EXPECT_TRUE(form1.pulsante(nome)->isEnabled()) << nome;
    EXPECT_TRUE(bool(TForm7::sceltaScontrino));
    dialogs.expectModal([](QDialog& d) {
        EXPECT_EQ(&d, frmGrigliaRegCassa);
        EXPECT_EQ(frmGrigliaRegCassa->query()->recordCount(), 0);
        return int(QDialog::Accepted);
    });
    form1.pulsante("btnRegCassa")->click();
    form1.maskDa->setText("01012024");
    form1.maskA->setText("31012025");
    dialogs.expectMessage("Attenzione E' necessario che la data di inizio e la data di fine abbiano lo stesso anno...");
    form1.pulsante("btnStoricoRegCassa")->click();
    form1.maskA->setText("31122024");
    dialogs.expectModal([](QDialog&) {
        EXPECT_EQ(frmGrigliaRegCassa->query()->recordCount(), 1);
        return int(QDialog::Accepted);
    });
    form1.pulsante("btnStoricoRegCassa")->click();
    EXPECT_EQ(form_DB->TableCassaTestata->recordCount(), 0);
    TForm7::sceltaScontrino = nullptr;
}

// An article without a rate (empty, or 0 % without a record as new articles were once stored) rung
// up at the till: at the standard rate and its record where the options have one; with none the
// row's editor opens and asks, and stores the rate chosen. A row left without one is named on
// leaving the receipt, "Sì" back to the rows. A real 0 % with its record is rung up as it is.
TEST_F(RegCassa, AnArticleWithoutARateIsRungUpAtARealRateOrAskedFor)
{
    conn().execScript(
        "insert into Iva (Id, Descrizione, Iva) values (2, 'Esente', 0);"
        "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato)"
        " values (5, 'S5', 'Senza aliquota', '800555', 5, 10, 0, null, null, 0),"
        " (6, 'S6', 'Zero senza record', '800666', 5, 10, 0, 0, 0, 0),"
        " (7, 'S7', 'Esente', '800777', 5, 10, 0, 0, 2, 0);");
    for (const bool standard : {true, false}) {
        conn().exec(standard ? "update opzioni set AliquotaIva = 22, Iva_Id = 1" : "update opzioni set AliquotaIva = null, Iva_Id = null");
        riapriQuery(*dm);
        for (const char* barre : {"800555", "800666"}) {
            SCOPED_TRACE(std::string(barre) + (standard ? " standard" : " none"));
            bool chiesta = false;
            nuovoScontrino([&](TfrmRegCassa& f) {
                if (!standard)
                    dialogs.expectModal([&](QDialog& d) {
                        chiesta = true;
                        TfrmModificaRegCassa& e = *frmModificaRegCassa;
                        dialogs.expectMessage(u"Attenzione manca l'Aliquota Iva"_s);
                        clic(pulsante(e, "spdIndietro"));
                        EXPECT_TRUE(d.isVisible());
                        scegliDallaLista(e.DBLookupComboBox1, u"Iva 22"_s);
                        clic(pulsante(e, "spdIndietro"));
                        EXPECT_FALSE(d.isVisible());
                        return int(QDialog::Accepted);
                    });
                invio(f.Edit2, QString::fromLatin1(barre));
                EXPECT_DOUBLE_EQ(riga("AliquotaIva").toDouble(), 22);
                EXPECT_EQ(riga("Iva_ID").toInt(), 1);
                EXPECT_DOUBLE_EQ(riga("PrezzoCompleto").toDouble(), 12.2);
                EXPECT_DOUBLE_EQ(testata("TotFattura").toDouble(), 12.2);
            });
            EXPECT_EQ(chiesta, !standard);
        }
    }
    nuovoScontrino([&](TfrmRegCassa& f) {
        invio(f.Edit2, u"800777"_s);
        EXPECT_DOUBLE_EQ(riga("AliquotaIva").toDouble(), 0);
        EXPECT_EQ(riga("Iva_ID").toInt(), 2);
        EXPECT_DOUBLE_EQ(testata("TotFattura").toDouble(), 10);

        // A row still without a rate (as an earlier version stored it) is not printed: it has no
        // department; it is named on leaving the receipt.
        conn().exec("update RegCassaRighe set AliquotaIva = null, Iva_ID = null where Articolo_ID = 7");
        dialogs.expectMessage(u"Attenzione manca l'Aliquota Iva: riga 1 «Esente».\nSceglierla prima di stampare lo scontrino."_s);
        clic(f.speedButton(u"SpeedButton8"_s));
        EXPECT_EQ(testata("Stampato").toInt(), 0);
        const QString domanda = u"Attenzione manca l'Aliquota Iva: riga 1 «Esente»."_s;
        dialogs.expectMessage(domanda, bv::mbYes);
        clic(pulsante(f, "spdIndietro"));
        EXPECT_TRUE(f.isVisible());
        dialogs.expectMessage(domanda, bv::mbNo);
        clic(pulsante(f, "spdIndietro"));
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
}
