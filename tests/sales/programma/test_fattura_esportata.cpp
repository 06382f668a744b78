#include "sales/ClienteBonifico.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmModificaFatture.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString avviso = u"il file già esportato non corrisponde più al documento"_s;

// An invoice made as a user makes it (customer reached by its code, terms "Bonifico 30/60", one row of
// 2,50 + 22 %), then exported with "Esporta xml": the file states 3,05.
class FatturaEsportata : public DataModuleTest {
protected:
    void SetUp() override
    {
        archivioClienteBonifico(conn());
        conn().exec("update opzioni set ModPagamento_Id = 3");
        conn().exec("update opzioni set CartellaEsportazioneFattureElettroniche = ?", {cartella.path()});
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaFatture);
        TForm7::sceltaCliente = [] { return QVariant(3); };

        dialogs.expectModal([](QDialog& form) {
            QApplication::setActiveWindow(&form);
            QTest::mouseClick(Form7->findChild<QToolButton*>("spdTrova"), Qt::LeftButton);
            Form7->PageControl1->setCurrentIndex(1);
            Form7->Edit2->setFocus();
            QTest::keyClicks(Form7->Edit2, "800123");
            QTest::keyClick(Form7->Edit2, Qt::Key_Return);
            QTest::mouseClick(Form7->findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        lista->spdInserisciClick();
        id = form_DB->Table3->fieldByName("ID").asLargeInt();
        ASSERT_DOUBLE_EQ(totale(), 3.05);
        suFattura([](TForm7& f) {
            QTest::mouseClick(f.findChild<QToolButton*>("spdFatturaElettronica"), Qt::LeftButton);
            QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        });
        dialogs.expectSaveFile(cartella.filePath("fattura.xml"));
        dialogs.expectMessage("Fattura esportata con successo !");
        lista->spdAvantiClick();
        ASSERT_TRUE(dialogs.done());
        ASSERT_EQ(valore("EsportatoXml").toInt(), 1);
        gia = dialogs.messages().size();
    }
    void TearDown() override { TForm7::sceltaCliente = nullptr; }

    // The invoice opened from its list as the user opens it, while `azione` runs.
    void suFattura(std::function<void(TForm7&)> azione)
    {
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(*Form7);
            return int(QDialog::Accepted);
        });
    }
    void apri(std::function<void(TForm7&)> azione)
    {
        ASSERT_TRUE(form_DB->Table3->locate("ID", id));
        suFattura(std::move(azione));
        lista->spdAvantiClick();
        EXPECT_TRUE(dialogs.done());
    }
    QVariant valore(const char* colonna)
    {
        return conn().scalar(u"select %1 from fattura where ID = ?"_s.arg(QLatin1String(colonna)), {id});
    }
    double totale() { return valore("TotFattura").toDouble(); }
    int righe() { return conn().scalar("select count(*) from fattdett where NumFatt = ?", {id}).toInt(); }
    // How many times the user was told, since the invoice was exported.
    int avvisi() const
    {
        int n = 0;
        for (size_t i = gia; i < dialogs.messages().size(); ++i) n += dialogs.messages()[i].text.contains(avviso);
        return n;
    }

    QTemporaryDir cartella;
    ScriptedDialogs dialogs;
    TfrmGrigliaFatture* lista = nullptr;
    qint64 id = 0;
    size_t gia = 0;
};

enum class Uscita { Indietro, Esc, Chiusura };

void esci(TForm7& f, Uscita u, QWidget* fuoco)
{
    switch (u) {
    case Uscita::Indietro: QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton); break;
    case Uscita::Esc: QTest::keyClick(fuoco, Qt::Key_Escape); break;
    case Uscita::Chiusura: f.close(); break;
    }
}

// "Scissione pagamenti" ticked on the exported invoice (what its file states) asks once, whichever way
// the form is left: "No" keeps the form open on what was typed, with nothing stored; "Sì" stores it
// and the invoice stays marked exported. A note typed (which the file does not state) asks nothing.
TEST_F(FatturaEsportata, LeavingAfterAChangeOfWhatTheFileStatesAsksOnce)
{
    for (Uscita uscita : {Uscita::Indietro, Uscita::Esc, Uscita::Chiusura}) {
        SCOPED_TRACE(int(uscita));
        conn().exec("update fattura set ScissionePagamenti = 0 where ID = ?", {id});
        form_DB->Table3->requery();
        const int prima = avvisi();
        apri([&](TForm7& f) {
            f.PageControl1->setCurrentIndex(5);
            QTest::mouseClick(f.DBCheckBox5, Qt::LeftButton);
            ASSERT_TRUE(f.DBCheckBox5->isChecked());

            dialogs.expectMessage(avviso, bv::mbNo);
            esci(f, uscita, f.DBCheckBox5);
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(f.DBCheckBox5->isChecked());
            EXPECT_EQ(valore("ScissionePagamenti").toInt(), 0);
            EXPECT_EQ(avvisi(), prima + 1);

            dialogs.expectMessage(avviso, bv::mbYes);
            esci(f, uscita, f.DBCheckBox5);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(avvisi(), prima + 2);  // once for each save
        EXPECT_EQ(valore("ScissionePagamenti").toInt(), 1);
        EXPECT_EQ(valore("EsportatoXml").toInt(), 1);

        apri([&](TForm7& f) {
            f.PageControl1->setCurrentIndex(5);
            f.DBEdit3->setFocus();
            f.DBEdit3->selectAll();
            QTest::keyClicks(f.DBEdit3, "Consegnata al magazzino");
            esci(f, uscita, f.DBEdit3);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(avvisi(), prima + 2);
        EXPECT_EQ(valore("Note").toString(), "Consegnata al magazzino");
    }
}

// A row added to the exported invoice, and a row's quantity changed: each asks before it is stored.
// "No" adds nothing and keeps the code in its field, and keeps the row editor open on the quantity
// typed; "Sì" stores the row and the new total, the mark stays, and leaving asks nothing more.
TEST_F(FatturaEsportata, RowsChangeOnlyOnceTheUserIsTold)
{
    apri([&](TForm7& f) {
        f.PageControl1->setCurrentIndex(1);
        f.Edit1->setFocus();
        QTest::keyClicks(f.Edit1, "A1");
        dialogs.expectMessage(avviso, bv::mbNo);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        EXPECT_EQ(righe(), 1);
        EXPECT_EQ(f.Edit1->text(), "A1");
        EXPECT_DOUBLE_EQ(totale(), 3.05);

        dialogs.expectMessage(avviso, bv::mbYes);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        EXPECT_EQ(righe(), 2);
        EXPECT_DOUBLE_EQ(totale(), 6.1);

        dialogs.expectModal([&](QDialog& riga) {
            QApplication::setActiveWindow(&riga);
            TfrmModificaFatture& e = *frmModificaFatture;
            e.DBEdit2->setFocus();
            e.DBEdit2->selectAll();
            QTest::keyClicks(e.DBEdit2, "3");
            dialogs.expectMessage(avviso, bv::mbNo);
            QTest::mouseClick(e.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(e.DBEdit2->text(), "3");
            EXPECT_DOUBLE_EQ(totale(), 6.1);
            dialogs.expectMessage(avviso, bv::mbYes);
            QTest::mouseClick(e.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            EXPECT_FALSE(e.isVisible());
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdAvantiDett"), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(totale(), 12.2);

        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(avvisi(), 4);
    EXPECT_EQ(valore("EsportatoXml").toInt(), 1);
}

}  // namespace
