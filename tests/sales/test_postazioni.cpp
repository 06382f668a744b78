/*
 * Checks that two processes can write to the same invoice of one database at once. This process
 * opens a new invoice in its modal form, starts a helper that adds rows to it, and meanwhile
 * repeats its own two actions. A stop file ends the helper, which prints how many rows it added.
 * That number is then the yardstick for the rows and totals stored.
 */
#include "BrenvoltPaths.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class DuePostazioni : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza) values"
            " (1, 'Rimessa diretta', 0, null, null), (2, 'Riba 30/60', 2, 30, 60);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Pagamento_ID) values (1, 'Rossi', 'Rossi', 2);"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id) values"
            " (1, 'A1', 'Bullone', '800123', 10000, 10, 22, 1);"
            "update opzioni set ModPagamento_Id = 1, AliquotaIva = 22, Iva_Id = 1;");
        riapriQuery(*dm);
        // The hook supplies customer 1 without asking. It is static, so TearDown resets it or it
        // would leak into later tests of the same process.
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    void TearDown() override { TForm7::sceltaCliente = nullptr; }
    QVariant valore(const char* sql, qint64 id) { return conn().scalar(QString::fromLatin1(sql), {id}); }
    ScriptedDialogs dialogs;
};

// Another workstation scans rows into the invoice this one has open, while this one presses the
// totals button and chooses the payment terms 200 times each: every action waits for the other's
// write instead of failing, nothing reaches the user, and the stored totals are those of the rows.
TEST_F(DuePostazioni, TotalsAndTermsWhileAnotherWorkstationAddsRows)
{
    QTemporaryDir cartella;
    const QString stop = cartella.filePath(QStringLiteral("stop"));
    // Declared outside the modal script because its exit code and output are read after the form
    // has closed.
    QProcess altra;
    qint64 id = 0;
    int azioni = 0;
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        TForm7& f = *Form7;
        f.spdTrovaClick();
        id = form_DB->Table3->fieldByName("ID").asLargeInt();
        // The helper gets the same database file, the invoice to fill, the barcode to scan and the
        // path whose appearance tells it to stop.
        altra.start(QStringLiteral(BV_AGGIUNGI_RIGHE_HELPER), {db.path(), QString::number(id), QStringLiteral("800123"), stop});
        EXPECT_TRUE(altra.waitForStarted());
        // The other workstation must be scanning before this one starts, or the two never overlap.
        QElapsedTimer attesa;
        attesa.start();
        while (valore("select count(*) from fattdett where NumFatt = ?", id).toInt() == 0 && attesa.elapsed() < 30000)
            QThread::msleep(10);
        for (int i = 0; i < 200; ++i) {
            try {
                f.speedButton(QStringLiteral("SpeedButton3"))->click();
                ++azioni;
                // Alternating between terms 1 (no instalments) and 2 (two instalments) makes each
                // choice differ from the one before.
                f.DBLookupComboBox6->setKeyValue(i % 2 ? 2 : 1);
                ++azioni;
            } catch (const std::exception& e) {
                // Caught here so that the loop goes on and the stop file still gets written. A
                // pass that throws leaves azioni short of 400.
                ADD_FAILURE() << "azione " << azioni << ": " << e.what();
            }
        }
        // Opening for writing creates the file; its content does not matter.
        QFile(stop).open(QIODevice::WriteOnly);
        EXPECT_TRUE(altra.waitForFinished(120000));
        f.RecordModificato = 0;
        f.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    istanza(frmGrigliaFatture).spdInserisciClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(azioni, 400);
    ASSERT_EQ(altra.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
    const int righe = altra.readAllStandardOutput().trimmed().toInt();
    EXPECT_GT(righe, 0);
    EXPECT_EQ(valore("select count(*) from fattdett where NumFatt = ?", id).toInt(), righe);
    // Each row is one piece at 10 plus 22 % VAT, so 10 net and 12.2 gross. The tolerance absorbs
    // the rounding of many summed decimals.
    EXPECT_NEAR(valore("select TotImponibile from fattura where ID = ?", id).toDouble(), 10.0 * righe, 1e-6);
    EXPECT_NEAR(valore("select TotFattura from fattura where ID = ?", id).toDouble(), 12.2 * righe, 1e-6);
}

}  // namespace
