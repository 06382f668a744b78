#include "accounting/forms/TfrmContabilitaChiusuraIva.h"
#include "accounting/forms/TfrmGrigliaContabilitaChiusuraIva.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QDate>
#include <QSqlRecord>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The settlement lists opened from the main window's "Chiusura Iva", on an archive with a sale of
// this year's first quarter.
class ChiusuraIva : public DataModuleTest {
protected:
    void SetUp() override
    {
        anno = QDate::currentDate().year();
        conn().execScript(u"insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
                          "insert into fattura (ID, Carico, FattNota, Data) values (1, 0, 0, '%1-02-10 00:00:00');"
                          "insert into fattdett (NumFatt, Um, ValoreUnitario, TotaleImponibile, Iva_ID, AliquotaIva)"
                          " values (1, 1, 100, 100, 1, 22);"_s.arg(anno));
        riapriQuery(*dm);
    }
    void mensile(bool on)
    {
        conn().exec(u"update opzioni set ChiusuraIvaMensile = ?"_s, {on ? 1 : 0});
    }
    int conta(const char* tabella) { return conn().scalar(u"select count(*) from %1"_s.arg(QLatin1String(tabella))).toInt(); }
    static void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void clic(BaseForm& f, const char* pulsante) { clic(f.speedButton(QString::fromLatin1(pulsante))); }
    // "Aggiungi" on the list, the new period's form shown while `azione` runs.
    void aggiungi(GrigliaChiusuraIva& elenco, const std::function<void(TfrmContabilitaChiusuraIvaBase&)>& azione)
    {
        dialogs.expectModal([&](QDialog& d) {
            azione(static_cast<TfrmContabilitaChiusuraIvaBase&>(d));
            return int(QDialog::Accepted);
        });
        clic(elenco, "spdInserisci");
    }
    void calcola(TfrmContabilitaChiusuraIvaBase& f, const char* domanda)
    {
        dialogs.expectMessage(QString::fromUtf8(domanda), bv::mbYes);
        clic(f.SpeedButton3);
    }

    ScriptedDialogs dialogs;
    int anno = 0;
};

// "Aggiungi" stores the first quarter of this year and opens it; "Calcola" fills it; "Indietro"
// keeps it; the list shows it.
TEST_F(ChiusuraIva, AddComputeAndKeepAQuarter)
{
    mensile(false);
    apriChiusuraIva();
    ASSERT_NE(frmGrigliaContabilitaChiusuraIva, nullptr);
    GrigliaChiusuraIva& elenco = *frmGrigliaContabilitaChiusuraIva;
    aggiungi(elenco, [&](TfrmContabilitaChiusuraIvaBase& f) {
        EXPECT_TRUE(f.isSpeedButtonVisible(u"spdAnnulla"_s));
        EXPECT_EQ(f.DBEdit1->text(), QString::number(anno));
        EXPECT_EQ(f.PageControl1->count(), 7);
        calcola(f, "Sei sicuro di voler ricalcolare questo Trimestre ?");
        EXPECT_EQ(form_DB->TableContabilitaChiusuraIvaTrimestre->fieldByName(u"TotaleIvaDebito"_s).asFloat(), 22);
        f.PageControl1->setCurrentIndex(2);
        EXPECT_EQ(f.griglie[1]->model()->rowCount(), 1);
        f.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(f.griglie[0]->model()->rowCount(), 0);
        clic(f, "spdIndietro");
    });
    EXPECT_EQ(conn().scalar(u"select VenditaImposta from ContabilitaChiusuraIvaTrimestre where Anno = ? and Trimestre = 1"_s, {anno})
                  .toDouble(),
              22);
    EXPECT_EQ(elenco.query()->recordCount(), 1);
    EXPECT_TRUE(dialogs.done());

    // The next "Aggiungi" takes the second quarter; the year field shows one year, "*" all.
    aggiungi(elenco, [&](TfrmContabilitaChiusuraIvaBase& f) { clic(f, "spdIndietro"); });
    EXPECT_EQ(conn().scalar(u"select max(Trimestre) from ContabilitaChiusuraIvaTrimestre"_s).toInt(), 2);
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (2001, 1)"_s);
    elenco.spdAggiornaClick();
    QTest::keyClicks(elenco.Edit1, u"2001"_s);
    EXPECT_EQ(elenco.query()->recordCount(), 1);
    elenco.Edit1->setText(u"*"_s);
    EXPECT_EQ(elenco.query()->recordCount(), 3);
    elenco.Edit1->setText(u"20'01"_s);
    EXPECT_EQ(elenco.query()->recordCount(), 0);
}

// "Annulla" after "Calcola" removes the new period with its rows.
TEST_F(ChiusuraIva, CancellingANewPeriodRemovesItsRows)
{
    mensile(false);
    apriChiusuraIva();
    aggiungi(*frmGrigliaContabilitaChiusuraIva, [&](TfrmContabilitaChiusuraIvaBase& f) {
        calcola(f, "ricalcolare questo Trimestre");
        EXPECT_EQ(conta("ContabilitaChiusuraIvaTrimestreRighe"), 1);
        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
        clic(f, "spdAnnulla");
    });
    EXPECT_EQ(conta("ContabilitaChiusuraIvaTrimestre"), 0);
    EXPECT_EQ(conta("ContabilitaChiusuraIvaTrimestreRighe"), 0);
    EXPECT_TRUE(dialogs.done());
}

// The form's checks: a year of three digits is refused by "Calcola" and by "Indietro"; a quarter
// already stored is refused too, and the form stays open until mended.
TEST_F(ChiusuraIva, YearAndPeriodChecks)
{
    mensile(false);
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (?, 3)"_s, {anno + 1});
    riapriQuery(*dm);
    apriChiusuraIva();
    aggiungi(*frmGrigliaContabilitaChiusuraIva, [&](TfrmContabilitaChiusuraIvaBase& f) {
        f.DBEdit1->setFocus();
        f.DBEdit1->selectAll();
        QTest::keyClicks(f.DBEdit1, u"202"_s);
        dialogs.expectMessage(u"ricalcolare"_s, bv::mbYes);
        dialogs.expectMessage(u"Attenzione E' necessario definire correttamente l'anno di calcolo..."_s);
        clic(f.SpeedButton3);
        dialogs.expectMessage(u"Attenzione manca l' Anno"_s);
        clic(f, "spdIndietro");
        EXPECT_TRUE(f.isVisible());
        f.DBEdit1->selectAll();
        QTest::keyClicks(f.DBEdit1, QString::number(anno + 1));
        QTest::keyClick(f.DBEdit1, Qt::Key_Return);
        f.DBLookupComboBox1->setKeyValue(3);
        dialogs.expectMessage(u"Attenzione esiste già una chiusura con lo stesso anno e trimestre"_s);
        clic(f, "spdIndietro");
        EXPECT_TRUE(f.isVisible());
        f.DBLookupComboBox1->setKeyValue(4);
        clic(f, "spdIndietro");
    });
    EXPECT_EQ(conn().scalar(u"select count(*) from ContabilitaChiusuraIvaTrimestre where Anno = ?"_s, {anno + 1}).toInt(), 2);
    EXPECT_TRUE(dialogs.done());
}

// The day's till receipts: counted by a new archive's option; with the option emptied, "Calcola"
// says they are left out before it stores anything, and stores the period only when confirmed.
TEST_F(ChiusuraIva, TillReceiptsTheOptionLeavesOutAreToldBeforeStoring)
{
    mensile(false);
    conn().execScript(u"insert into RegCassaTestata (Id, Data, Fiscale) values (1, '%1-03-31 19:00:00', 1);"
                      "insert into RegCassaRighe (Testata_ID, TotaleImponibile, Iva_ID, AliquotaIva) values (1, 50, 1, 22);"_s.arg(anno));
    apriChiusuraIva();
    GrigliaChiusuraIva& elenco = *frmGrigliaContabilitaChiusuraIva;
    const auto debito = [&] {
        return conn().scalar(u"select TotaleIvaDebito from ContabilitaChiusuraIvaTrimestre where Anno = ? and Trimestre = 1"_s, {anno});
    };
    aggiungi(elenco, [&](TfrmContabilitaChiusuraIvaBase& f) {
        calcola(f, "ricalcolare questo Trimestre");
        f.PageControl1->setCurrentIndex(3);
        EXPECT_EQ(f.griglie[2]->model()->rowCount(), 1);
        clic(f, "spdIndietro");
    });
    EXPECT_DOUBLE_EQ(debito().toDouble(), 33);  // 22 of the sale, 11 of the receipt
    ASSERT_TRUE(dialogs.done());

    conn().exec(u"update opzioni set TipologiaContabilitaCorrispettivi_Id = null"_s);
    conn().exec(u"update ContabilitaChiusuraIvaTrimestre set TotaleIvaDebito = null"_s);
    elenco.spdAggiornaClick();
    const QString avviso = u"corrispettivi in \"Scontrini fiscali del registratore di cassa\", ma l'opzione "
                           "\"Corrispettivi da:\" non è impostata"_s;
    dialogs.expectModal([&](QDialog& d) {
        auto& f = static_cast<TfrmContabilitaChiusuraIvaBase&>(d);
        dialogs.expectMessage(u"ricalcolare"_s, bv::mbYes);
        dialogs.expectMessage(avviso, bv::mbNo);
        clic(f.SpeedButton3);
        EXPECT_TRUE(debito().isNull());
        EXPECT_EQ(conta("ContabilitaChiusuraIvaTrimestreRighe"), 2);  // as the first "Calcola" left them
        dialogs.expectMessage(u"ricalcolare"_s, bv::mbYes);
        dialogs.expectMessage(avviso, bv::mbYes);
        clic(f.SpeedButton3);
        clic(f, "spdIndietro");
        return int(QDialog::Accepted);
    });
    clic(elenco, "spdAvanti");
    EXPECT_DOUBLE_EQ(debito().toDouble(), 22);
    EXPECT_EQ(conta("ContabilitaChiusuraIvaTrimestreRighe"), 1);
    EXPECT_TRUE(dialogs.done());
}

// A receipt row stored at no rate of the table (a quick row of an archive without a standard
// rate): "Calcola" counts it and then names the receipt, so the user mends its rate.
TEST_F(ChiusuraIva, RowsAtNoRateOfTheTableAreNamedAfterCalcola)
{
    mensile(false);
    conn().execScript(u"insert into RegCassaTestata (Id, Numero, Data, Fiscale) values (1, 4, '%1-02-11 10:00:00', 1);"
                      "insert into RegCassaRighe (Testata_ID, TipoRiga, Um, ValoreUnitario, TotaleImponibile, Iva_ID,"
                      " AliquotaIva, PrezzoCompleto) values (1, 'A', 1, 10, 10, 0, 0, 10);"_s.arg(anno));
    apriChiusuraIva();
    aggiungi(*frmGrigliaContabilitaChiusuraIva, [&](TfrmContabilitaChiusuraIvaBase& f) {
        dialogs.expectMessage(u"ricalcolare"_s, bv::mbYes);
        dialogs.expectMessage(u"Scontrino n° 4 del 11/02/%1"_s.arg(anno));
        clic(f.SpeedButton3);
        EXPECT_DOUBLE_EQ(form_DB->TableContabilitaChiusuraIvaTrimestre->fieldByName(u"CorrispettiviImponibile"_s).asFloat(), 10);
        clic(f, "spdIndietro");
    });
    EXPECT_TRUE(dialogs.done());
}

// Months: the monthly list, the month's name copied when picked, "Elimina" asking first.
TEST_F(ChiusuraIva, MonthlyPeriods)
{
    mensile(true);
    apriChiusuraIva();
    ASSERT_NE(frmGrigliaContabilitaChiusuraIvaMensile, nullptr);
    GrigliaChiusuraIva& elenco = *frmGrigliaContabilitaChiusuraIvaMensile;
    EXPECT_EQ(elenco.windowTitle(), u"Chiusura iva mensile"_s);
    aggiungi(elenco, [&](TfrmContabilitaChiusuraIvaBase& f) {
        EXPECT_EQ(f.PageControl1->count(), 6);
        auto& mese = static_cast<TfrmContabilitaChiusuraIvaMensile&>(f);
        QTest::keyClicks(mese.DBLookupComboBox1, u"Febbraio"_s);  // the user picks it by its name
        calcola(f, "Sei sicuro di voler ricalcolare questo mese ?");
        clic(f, "spdIndietro");
    });
    const QSqlRecord r = conn().firstRow(u"select Mese, DescrizioneMese, VenditaImposta from ContabilitaChiusuraIvaMensile"_s);
    EXPECT_EQ(r.value(0).toInt(), 2);
    EXPECT_EQ(r.value(1).toString(), u"Febbraio"_s);
    EXPECT_EQ(r.value(2).toDouble(), 22);

    dialogs.expectMessage(u"Sei sicuro di voler eliminare questa mensilità ?"_s, bv::mbNo);
    clic(elenco, "spdElimina");
    EXPECT_EQ(conta("ContabilitaChiusuraIvaMensile"), 1);
    dialogs.expectMessage(u"Sei sicuro di voler eliminare questa mensilità ?"_s, bv::mbYes);
    clic(elenco, "spdElimina");
    EXPECT_EQ(conta("ContabilitaChiusuraIvaMensile"), 0);
    EXPECT_EQ(conta("ContabilitaChiusuraIvaMensileRighe"), 0);
    clic(elenco, "spdElimina");  // empty: asks nothing
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
