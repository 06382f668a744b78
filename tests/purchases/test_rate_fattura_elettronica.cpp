#include "BrenvoltPaths.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "einvoice/FatturaPARicevuta.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "einvoice/XmlFatturaPA.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An invoice read from the supplier's file: three instalments of its own (100, 166 and 100 on the
// dates the supplier set), while the supplier's terms in the archive are two instalments at 30 and
// 60 days, and "Contanti" pays at once.
class RateFatturaElettronica : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567890', CodiceSdi = 'ABC1234';"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1, Carico_ModPagamento_Id = 2;"
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, PA_ModalitaPagamento_Codice)"
            " values (1, 'Bonifico 30/60', 2, 30, 60, 'MP05'), (2, 'Contanti', 0, 0, 0, 'MP01');"
            "insert into Fornitor (Id, Fornitore, Iva, ImportaArticoliFatture, Pagamento_ID)"
            " values (9, 'Forniture Città S.r.l.', '09876543210', 0, 1);");
        QFile f(QStringLiteral(BRENVOLT_SOURCE_DIR "/tests/einvoice/fatture/tre_pagamenti.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray xml = f.readAll();
        const QByteArray rata = "<ImportoPagamento>122.00</ImportoPagamento>";
        for (const char* importo : {"100.00", "166.00", "100.00"})
            xml.replace(xml.indexOf(rata), rata.size(), "<ImportoPagamento>" + QByteArray(importo) + "</ImportoPagamento>");
        const EsitoImportazioneFatturaPA esito = ImportaFatturaPA(conn(), CaricaXml(xml), u"PROVA"_s);
        ASSERT_EQ(esito.documenti.size(), 1u);
        id = conn().scalar(u"select ID from fattura where ImportatoXml = 1"_s).toLongLong();
        ASSERT_EQ(rate(), "2026-05-06 100.00|2026-06-05 166.00|2026-07-05 100.00");
        riapriQuery(*dm);
    }
    // "due date amount" of every instalment, in order.
    std::string rate()
    {
        return conn().scalar(u"select group_concat(substr(DataScadenza, 1, 10) || ' ' || printf('%.2f', Importo), '|') from"
                             " (select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza, Numero)"_s,
                             {id})
            .toString()
            .toStdString();
    }
    double totale() { return conn().scalar(u"select TotFattura from fattura where ID = ?"_s, {id}).toDouble(); }
    void apri(std::function<void(TfrmCarico&)> azione)
    {
        auto& lista = istanza(frmGrigliaCarico);
        ASSERT_TRUE(lista.query()->locate("ID", id));
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(static_cast<TfrmCarico&>(form));
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }
    // Types into a header amount and leaves it with Return, which runs the totals.
    static void scrivi(bv::DBEdit* campo, const QString& testo)
    {
        QTest::mouseClick(campo, Qt::LeftButton);
        campo->selectAll();
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    qint64 id = 0;
    ScriptedDialogs dialogs;
};

TEST_F(RateFatturaElettronica, ATotalsRunKeepsTheFileInstalmentsAndAsksOnlyWhenTotalOrTermsChange)
{
    apri([&](TfrmCarico& f) {
        // Withholding typed as nothing: the total stays, so do the file's instalments, unasked.
        scrivi(f.DBEdit7, u"0"_s);
        EXPECT_DOUBLE_EQ(totale(), 366);
        EXPECT_EQ(rate(), "2026-05-06 100.00|2026-06-05 166.00|2026-07-05 100.00");

        // The total changes: asked, and "No" keeps the file's instalments on their dates, in their
        // proportions, for the new total, as a row change does.
        dialogs.expectMessage(u"Il totale del documento è cambiato. Le rate del documento sono quelle della fattura"
                              " elettronica importata: ricalcolarle secondo la modalità di pagamento?"_s,
                              bv::mbNo);
        scrivi(f.DBEdit7, u"20"_s);
        EXPECT_DOUBLE_EQ(totale(), 346);
        EXPECT_EQ(rate(), "2026-05-06 94.54|2026-06-05 156.93|2026-07-05 94.53");
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 3);
        EXPECT_DOUBLE_EQ(form_DB->TableFatturaScadenze->fieldByName(u"Importo"_s).asFloat(), 94.54);

        // Other terms chosen: asked again, "No" keeps them.
        dialogs.expectMessage(u"La modalità di pagamento è cambiata."_s, bv::mbNo);
        f.DBLookupComboBox6->setKeyValue(2);
        f.DBLookupComboBox6Click();
        EXPECT_EQ(conn().scalar(u"select ModPagamento_Id from fattura where ID = ?"_s, {id}).toInt(), 2);
        EXPECT_EQ(rate(), "2026-05-06 94.54|2026-06-05 156.93|2026-07-05 94.53");

        // The stamp duty changes the total again: "Yes" builds them by the terms (paid at once).
        dialogs.expectMessage(u"Il totale del documento è cambiato."_s, bv::mbYes);
        scrivi(f.DBEdit11, u"2"_s);
        EXPECT_DOUBLE_EQ(totale(), 348);
        EXPECT_EQ(rate(), "2026-04-06 348.00");
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 1);
        f.spdIndietroClick();
    });
}

// A row change runs the totals too: the same question. The rows now decide the figures, so the
// file's instalments, kept on their dates, follow the new total.
TEST_F(RateFatturaElettronica, DeletingARowAsksBeforeTheInstalmentsAreSpreadAgain)
{
    apri([&](TfrmCarico& f) {
        f.PageControl1->setCurrentIndex(1);
        ASSERT_FALSE(f.righe()->isEmpty());
        dialogs.expectMessage(u"Sei sicuro"_s, bv::mbYes);
        dialogs.expectMessage(u"Il totale del documento è cambiato."_s, bv::mbNo);
        QTest::mouseClick(f.spdEliminaDett, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(totale(), 0);
        EXPECT_EQ(rate(), "2026-05-06 0.00|2026-06-05 0.00|2026-07-05 0.00");
        f.spdIndietroClick();
    });
}


// The purchase invoice checks its instalments as the sales invoice does: the first edited by hand
// to 20,00 and the second deleted, leaving names both figures; "Sì" goes back to them, "No" leaves.
TEST_F(RateFatturaElettronica, InstalmentsThatNoLongerAddUpAreToldBeforeLeaving)
{
    apri([&](TfrmCarico& f) {
        dialogs.expectModal([](QDialog& dettaglio) {
            QApplication::setActiveWindow(&dettaglio);
            auto* importo = dettaglio.findChild<bv::DBEdit*>(u"DBEdit4"_s);
            importo->setFocus();
            importo->selectAll();
            QTest::keyClicks(importo, u"20"_s);
            QTest::keyClick(importo, Qt::Key_Tab);
            QTest::mouseClick(dettaglio.findChild<QToolButton*>(u"spdIndietro"_s), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.findChild<QToolButton*>(u"spdModificaPiccolo"_s), Qt::LeftButton);
        QAbstractItemView* griglia = f.DBGrid3;
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(griglia->model()->index(1, 0)).center());
        dialogs.expectMessage(u"Sei sicuro di voler eliminare il Record?"_s, bv::mbYes);
        QTest::mouseClick(f.findChild<QToolButton*>(u"spdEliminaPiccolo"_s), Qt::LeftButton);
        EXPECT_TRUE(dialogs.done());

        const QString domanda = u"Attenzione le scadenze del documento sommano 120,00 ma il totale da pagare è 366,00"_s;
        dialogs.expectMessage(domanda, bv::mbYes);
        QTest::mouseClick(f.findChild<QToolButton*>(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), griglia);
        dialogs.expectMessage(domanda, bv::mbNo);
        QTest::mouseClick(f.findChild<QToolButton*>(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(rate(), "2026-05-06 20.00|2026-07-05 100.00");
}

}  // namespace
