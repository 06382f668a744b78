#include "apps/Brenvolt/Wiring.h"
#include "core/DataModule.h"
#include "mainwin/TForm1.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmOrdini.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"
#include "till/TfrmAssistenzaElenco.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class StoricoTest : public DataModuleTest {
protected:
    StoricoTest() { collegaSottosistemi(form1); }

    // Types a date into a field as the user does, then leaves it.
    void scrivi(QLineEdit* campo, const char* testo)
    {
        campo->selectAll();
        QTest::keyClicks(campo, QString::fromLatin1(testo));
        QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &uscita);
    }
    void periodo(const char* da, const char* a)
    {
        form1.maskDa->clear();
        form1.maskA->clear();
        scrivi(form1.maskDa, da);
        scrivi(form1.maskA, a);
    }
    QAbstractButton* pulsante(const char* nome) { return form1.pulsante(QString::fromLatin1(nome)); }

    ScriptedDialogs dialogs;
    TForm1 form1;
};

struct Vista {
    const char* pulsante;
    const char* tabella;
    const char* colonne;  // besides Storico and the date
    const char* valori;
    bool perRegistrazione;
    bv::Dataset* Tform_DB::*query;
};

const Vista kViste[] = {
    {"btnStoricoPreventiviClienti", "PreventiTestata", "", "", false, &Tform_DB::Table16},
    {"btnStoricoBuoniClienti", "TotaliCo", "", "", false, &Tform_DB::Table15},
    {"btnStoricoDDTClienti", "Ddt", "", "", false, &Tform_DB::Table13},
    {"btnStoricoRegCassa", "RegCassaTestata", "", "", false, &Tform_DB::TableCassaTestata},
    {"btnStoricoFattureClienti", "fattura", ", Carico, FattNota", ", 0, 0", false, &Tform_DB::Table3},
    {"btnStoricoNoteCreditoClienti", "fattura", ", Carico, FattNota", ", 0, 1", false, &Tform_DB::TableNotaCredito},
    {"btnStoricoContratti", "ContrattiTestata", "", "", false, &Tform_DB::TableContrattiTestata},
    {"btnStoricoOrdiniClienti", "OrdiniClientiTestata", "", "", false, &Tform_DB::TableOrdiniClientiTestata},
    {"btnStoricoFattureFornitori", "fattura", ", Carico, FattNota", ", 1, 0", true,
     &Tform_DB::TableMovimentiCaricoTestata},
    {"btnStoricoNoteCreditoFornitori", "fattura", ", Carico, FattNota", ", 1, 1", true,
     &Tform_DB::TableNotaCreditoFornitore},
    {"btnStoricoOrdini", "OrdiniTestata", "", "", false, &Tform_DB::TableOrdiniTestata},
    {"btnStoricoDDTFornitori", "DdtFornitori", "", "", true, &Tform_DB::TableDdtTestataFornitori},
    {"btnStoricoResi", "ResiTestata", "", "", false, &Tform_DB::TableResiTestata},
    {"btnStoricoCalendario", "Calendario", "", "", false, &Tform_DB::TableCalendario},
    {"btnStoricoPrimaNota", "finanzia", "", "", false, &Tform_DB::TableCercaPrimaNota},
};

// Each view lists the documents of the period, history or not, the last day through its evening,
// and nothing outside it; afterwards the list's query is back on its own statement.
TEST_F(StoricoTest, EachViewShowsOnlyThePeriodAndPutsItsListBack)
{
    for (const Vista& v : kViste) {
        SCOPED_TRACE(v.pulsante);
        conn().exec(QStringLiteral("delete from %1").arg(QLatin1String(v.tabella)));
        const QString colonna = QLatin1String(v.perRegistrazione ? "DataRegistrazione" : "Data");
        const QString insert = QStringLiteral("insert into %1 (Storico, %2%3) values (?, ?%4)")
                                   .arg(QLatin1String(v.tabella), colonna, QLatin1String(v.colonne),
                                        QLatin1String(v.valori));
        struct Riga {
            int storico;
            QDateTime quando;
            bool dentro;
        } righe[] = {
            {1, QDateTime(QDate(2023, 12, 31), QTime(23, 0)), false},
            {1, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), true},
            {0, QDateTime(QDate(2024, 2, 10), QTime(9, 0)), true},
            {1, QDateTime(QDate(2024, 3, 31), QTime(18, 30)), true},
            {1, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), false},
        };
        for (const Riga& r : righe) conn().exec(insert, {r.storico, bv::dateTimeText(r.quando)});
        bv::Dataset* q = form_DB->*v.query;
        const QString sql = q->sql();

        periodo("01012024", "31032024");
        bool mostrata = false;
        dialogs.expectModal([&](QDialog&) {
            mostrata = true;
            // A receipt made from its history list is a current one.
            EXPECT_EQ(ModalitaStorico, qstrcmp(v.pulsante, "btnStoricoRegCassa") != 0);
            EXPECT_EQ(q->recordCount(), 3);
            QStringList date;
            for (q->first(); !q->eof(); q->next()) date << q->fieldByName(colonna).asDateTime().toString(Qt::ISODate);
            EXPECT_TRUE(date.contains(QStringLiteral("2024-03-31T18:30:00"))) << date.join(u' ').toStdString();
            return int(QDialog::Rejected);
        });
        pulsante(v.pulsante)->click();
        EXPECT_TRUE(mostrata);
        EXPECT_FALSE(ModalitaStorico);
        EXPECT_EQ(q->sql(), sql);
        EXPECT_TRUE(q->isActive());
    }
}

TEST_F(StoricoTest, AfterAViewTheListOpenedFromItsOwnTabShowsCurrentDocuments)
{
    conn().exec("insert into fattura (Storico, Carico, FattNota, Data, Num) values (1, 0, 0, '2020-05-05 00:00:00', 7),"
                " (0, 0, 0, ?, 8)",
                {bv::dateText(QDate::currentDate())});
    periodo("01012020", "31122020");
    dialogs.expectModal([](QDialog&) {
        EXPECT_EQ(form_DB->Table3->recordCount(), 1);
        EXPECT_EQ(form_DB->Table3->fieldByName(QStringLiteral("Num")).asInteger(), 7);
        return int(QDialog::Rejected);
    });
    pulsante("btnStoricoFattureClienti")->click();
    dialogs.expectModal([](QDialog&) {
        EXPECT_EQ(form_DB->Table3->recordCount(), 1);
        EXPECT_EQ(form_DB->Table3->fieldByName(QStringLiteral("Num")).asInteger(), 8);
        return int(QDialog::Rejected);
    });
    pulsante("btnFattureClienti")->click();
}

template <class Lista>
std::vector<QLineEdit*> numeroEPeriodo(Lista*& lista)
{
    Lista& l = istanza(lista);
    return {l.Edit2, l.maskDaData, l.maskAData};
}

// A view opens its list with the number, period and party typed there at an earlier use emptied.
TEST_F(StoricoTest, AViewOpensItsListWithItsSearchesEmpty)
{
    conn().exec("insert into Clienti (ID, NominativoVisualizzato) values (1, 'Rossi')");
    conn().exec("insert into Fornitor (Id, Fornitore) values (1, 'Bianchi')");
    form_DB->Table7->requery();
    form_DB->Table9->requery();
    const struct Caso {
        const char* pulsante;
        std::function<std::vector<QLineEdit*>()> campi;
        std::function<bv::DBLookupComboBox*()> parte;
    } casi[] = {
        {"btnStoricoDDTClienti", [] { return numeroEPeriodo(frmGrigliaDDT); }, {}},
        {"btnStoricoOrdini", [] { return numeroEPeriodo(frmGrigliaOrdini); },
         [] { return istanza(frmGrigliaOrdini).DBLookupComboBox1; }},
        {"btnStoricoNoteCreditoClienti", [] { return numeroEPeriodo(frmGrigliaNoteCredito); },
         [] { return istanza(frmGrigliaNoteCredito).DBLookupComboBox1; }},
        {"btnStoricoNoteCreditoFornitori", [] { return numeroEPeriodo(frmGrigliaNoteCreditoFornitori); },
         [] { return istanza(frmGrigliaNoteCreditoFornitori).DBLookupComboBox1; }},
        {"btnStoricoAssistenzaClienti",
         [] {
             TfrmAssistenzaConsegnato& l = istanza(frmAssistenzaConsegnato);
             return std::vector{l.Edit1, l.maskDaDataConsegna, l.maskADataConsegna, l.maskDaDataRitiro,
                                l.maskADataRitiro};
         },
         [] { return istanza(frmAssistenzaConsegnato).DBLookupComboBox1; }},
    };
    const auto vuoto = [](const QLineEdit* e) { return e->text().remove(u'/').trimmed().isEmpty(); };
    periodo("01012024", "31032024");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pulsante);
        for (QLineEdit* e : c.campi()) {
            e->setText(QStringLiteral("15022024"));
            ASSERT_FALSE(vuoto(e)) << e->objectName().toStdString();
        }
        if (c.parte) {
            c.parte()->setKeyValue(1);
            ASSERT_EQ(c.parte()->keyValue().toInt(), 1);
        }
        bool mostrata = false;
        dialogs.expectModal([&](QDialog&) {
            mostrata = true;
            for (QLineEdit* e : c.campi()) EXPECT_TRUE(vuoto(e)) << e->objectName().toStdString();
            if (c.parte) EXPECT_EQ(c.parte()->keyValue().toInt(), 0);
            return int(QDialog::Rejected);
        });
        pulsante(c.pulsante)->click();
        EXPECT_TRUE(mostrata);
    }
}

TEST_F(StoricoTest, ABadPeriodSaysWhyAndOpensNothing)
{
    struct Caso {
        const char *da, *a, *pulsante, *messaggio;
    } casi[] = {
        {"", "", "btnStoricoFattureClienti", "Attenzione E' necessario definire la data di inizio..."},
        {"01122018", "", "btnStoricoDDTClienti", "Attenzione E' necessario definire la data di fine..."},
        {"01122018", "31012019", "btnStoricoFattureClienti",
         "Attenzione E' necessario che la data di inizio e la data di fine abbiano lo stesso anno..."},
        {"31022019", "31122019", "btnStoricoContratti", "'31/02/2019' non è una data valida."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        form1.maskDa->clear();
        form1.maskA->clear();
        if (*c.da) form1.maskDa->setText(QString::fromLatin1(c.da));
        if (*c.a) form1.maskA->setText(QString::fromLatin1(c.a));
        dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        pulsante(c.pulsante)->click();  // no modal expected: one would fail the test
        EXPECT_FALSE(ModalitaStorico);
    }
    // The purchase invoices' period may span years.
    form1.maskDa->setText("01122018");
    form1.maskA->setText("31012019");
    dialogs.expectModal([](QDialog&) { return int(QDialog::Rejected); });
    pulsante("btnStoricoFattureFornitori")->click();
}

TEST_F(StoricoTest, LeavingACompleteStartDateProposesTheEndOfItsYear)
{
    form1.maskDa->clear();
    form1.maskA->clear();
    scrivi(form1.maskDa, "15032018");
    EXPECT_EQ(form1.maskA->text(), "31/12/2018");
    scrivi(form1.maskDa, "15032019");  // an end date already typed stays
    EXPECT_EQ(form1.maskA->text(), "31/12/2018");
    form1.maskA->clear();
    scrivi(form1.maskDa, "1503201");  // the year not complete
    EXPECT_EQ(form1.maskA->text().remove(u'/').trimmed(), "");
}

}  // namespace
