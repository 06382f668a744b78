#include "accounting/forms/TfrmGrigliaContabilita.h"
#include "accounting/forms/TfrmStampaContabilita.h"
#include "accounting/forms/TfrmStampaSituazioneConto.h"
#include "accounting/forms/TfrmStoriaContabilita.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The accounting prints window as the main window opens it, on an archive with one sale of 2024
// on the sales account.
class StampeForm : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript("insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
                          "insert into ContabilitaClassi (Id, Descrizione) values (1, 'Ricavi');"
                          "insert into ContabilitaRaggruppamenti (Id, Descrizione, Classe_ID) values (1, 'Vendite', 1);"
                          "insert into ContabilitaConti (Id, Descrizione, Raggruppamento_ID) values (2, 'Vendita merci', 1);"
                          "insert into fattura (ID, Carico, FattNota, Data, Num) values (1, 0, 0, '2024-05-02 00:00:00', 1);"
                          "insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, AliquotaIva)"
                          " values (1, 2, 1, 1, 100, 22);");
        riapriQuery(*dm);
        f = &istanza(frmStampaContabilita);
        f->apriAnnoCorrente();
        f->show();
        QApplication::setActiveWindow(f);
    }
    // The report file of this computer's print request, "" when none.
    QString richiesta()
    {
        return conn().scalar(u"select NomeReport from TempStampa where NomeComputer = 'PROVA'"_s).toString().section(u'/', -1);
    }
    // The user leaves the field (the offscreen platform moves no focus between windows' fields).
    static void lascia(QLineEdit* campo)
    {
        QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &uscita);
    }
    static void periodo(QLineEdit* campo, const QString& cifre)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Escape);
        QTest::keyClicks(campo, cifre);
    }

    // The next account picker: the user searches the chart's list by name, then goes on with the
    // row found or goes back.
    void sceltaConto(const QString& nome, bool avanti)
    {
        dialogs.expectModal([nome, avanti](QDialog&) {
            TfrmGrigliaContabilitaConti& lista = *frmGrigliaContabilitaConti;
            QTest::keyClicks(lista.searchBoxes()[2], nome);
            QTest::mouseClick(lista.speedButton(avanti ? u"spdAvanti"_s : u"spdIndietro"_s), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
    }

    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    TfrmStampaContabilita* f = nullptr;
};

// The period: the current year on opening; Escape empties a field; leaving a whole start date
// fills an empty end date with the 31st of December of its year; a missing date stops each print.
TEST_F(StampeForm, PeriodFieldsAndTheirChecks)
{
    const QString anno = QString::number(QDate::currentDate().year());
    EXPECT_EQ(f->maskDa->text(), u"01/01/"_s + anno);
    EXPECT_EQ(f->maskA->text(), u"31/12/"_s + anno);
    f->maskA->setFocus();
    QTest::keyClick(f->maskA, Qt::Key_Escape);
    EXPECT_TRUE(cifreData(f->maskA).isEmpty());
    EXPECT_TRUE(f->isVisible());
    dialogs.expectMessage(u"Attenzione E' necessario definire la data di fine..."_s);
    QTest::mouseClick(f->SpeedButton3, Qt::LeftButton);

    periodo(f->maskDa, u"15032024"_s);
    lascia(f->maskDa);
    EXPECT_EQ(f->maskA->text(), u"31/12/2024"_s);
    periodo(f->maskDa, u"01022023"_s);
    lascia(f->maskDa);
    EXPECT_EQ(f->maskA->text(), u"31/12/2024"_s);  // an end date already there stays
    periodo(f->maskA, u"31012025"_s);
    dialogs.expectMessage(u"Attenzione E' necessario che la data di inizio e la data di fine abbiano lo stesso anno..."_s);
    QTest::mouseClick(f->SpeedButton3, Qt::LeftButton);
    periodo(f->maskDa, u""_s);
    dialogs.expectMessage(u"Attenzione E' necessario definire la data di inizio..."_s);
    QTest::mouseClick(f->btnStampeFattureClienti, Qt::LeftButton);
    EXPECT_EQ(richiesta(), QString());
    EXPECT_TRUE(launcher.calls().empty());
    EXPECT_TRUE(dialogs.done());
}

// Each print fills this computer's rows and asks for its report.
TEST_F(StampeForm, PrintsFillTheirRowsAndAskForTheirReport)
{
    periodo(f->maskDa, u"01012024"_s);
    periodo(f->maskA, u"31122024"_s);
    const struct {
        QPushButton* pulsante;
        const char* report;
        const char* righe;
    } casi[] = {
        {f->SpeedButton3, "ContabilitaRegistroVendite.rpt", "select count(*) from TempContabilitaRegistroVendite"},
        {f->btnContabilita, "Bilancio.rpt", "select count(*) from TempBilancio"},
        {f->btnStampeFattureClienti, "FatturazioneAnalitica.rpt", "select count(*) + 1 from TempFatturazioneAnalitica"},
    };
    for (const auto& c : casi) {
        QTest::mouseClick(c.pulsante, Qt::LeftButton);
        EXPECT_EQ(richiesta(), QString::fromLatin1(c.report));
        EXPECT_EQ(conn().scalar(QString::fromLatin1(c.righe)).toInt(), 1) << c.report;
    }

    // The account situation asks for its account first.
    dialogs.expectModal([&](QDialog& d) {
        auto& s = static_cast<TfrmStampaSituazioneConto&>(d);
        dialogs.expectMessage(u"Attenzione manca il conto da esaminare"_s);
        QTest::mouseClick(s.btnStampaSituazioneConto, Qt::LeftButton);
        sceltaConto(u"Vendita"_s, true);
        QTest::mouseClick(s.SpeedButton14, Qt::LeftButton);
        EXPECT_EQ(s.DBLookupComboBox2->keyValue().toLongLong(), 2);
        QTest::mouseClick(s.btnStampaSituazioneConto, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(f->SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(richiesta(), u"ContabilitaSituazioneConto.rpt"_s);
    EXPECT_EQ(conn().scalar(u"select TotaleImponibile from TempContabilitaConto"_s).toDouble(), 100);

    // The history gets the period and its own list of accounts, each chosen in the chart's list.
    QTest::mouseClick(f->btnStampeStoria, Qt::LeftButton);
    TfrmStoriaContabilita& storia = *frmStoriaContabilita;
    EXPECT_EQ(storia.maskA->text(), u"31/12/2024"_s);
    sceltaConto(u"Vendita"_s, true);
    QTest::mouseClick(storia.speedButton(u"spdInserisci"_s), Qt::LeftButton);
    QTest::mouseClick(storia.bitStampaNormali, Qt::LeftButton);
    EXPECT_EQ(richiesta(), u"StoriaContabilita.rpt"_s);
    EXPECT_EQ(conn().scalar(u"select count(*) from tempStoriaContabilitaRighe where NomeComputer = 'PROVA'"_s).toInt(), 2);
    EXPECT_TRUE(dialogs.done());
}

// The situation's account is picked in its box by its first letters, or in the chart's list, where
// going back leaves the box as it was; the history adds only what the list gives.
TEST_F(StampeForm, AccountsComeFromTheirBoxOrTheChartsList)
{
    conn().exec(u"insert into ContabilitaConti (Id, Descrizione, Raggruppamento_ID) values (3, 'Acquisto merci', 1)"_s);
    form_DB->TableContabilitaCercaConti->requery();
    dialogs.expectModal([&](QDialog& d) {
        auto& s = static_cast<TfrmStampaSituazioneConto&>(d);
        s.DBLookupComboBox2->setFocus();
        QTest::keyClicks(s.DBLookupComboBox2, u"Acq"_s);
        QTest::keyClick(s.DBLookupComboBox2, Qt::Key_Return);
        EXPECT_EQ(s.DBLookupComboBox2->keyValue().toLongLong(), 3);
        sceltaConto(u"Vendita"_s, false);
        QTest::mouseClick(s.SpeedButton14, Qt::LeftButton);
        EXPECT_EQ(s.DBLookupComboBox2->currentText(), u"Acquisto merci"_s);
        sceltaConto(u"Vendita"_s, true);
        QTest::mouseClick(s.SpeedButton14, Qt::LeftButton);
        EXPECT_EQ(s.DBLookupComboBox2->currentText(), u"Vendita merci"_s);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(f->SpeedButton6, Qt::LeftButton);

    QTest::mouseClick(f->btnStampeStoria, Qt::LeftButton);
    TfrmStoriaContabilita& storia = *frmStoriaContabilita;
    bv::Dataset& scelti = *form_DB->TableTempStoriaContabilitaTestata;
    sceltaConto(u"Acq"_s, false);
    QTest::mouseClick(storia.speedButton(u"spdInserisci"_s), Qt::LeftButton);
    EXPECT_TRUE(scelti.isEmpty());
    sceltaConto(u"Acq"_s, true);
    QTest::mouseClick(storia.speedButton(u"spdInserisci"_s), Qt::LeftButton);
    ASSERT_EQ(scelti.recordCount(), 1);
    EXPECT_EQ(scelti.fieldByName(u"Conto"_s).asString(), u"Acquisto merci"_s);
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
