#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "support/DataModuleFixture.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "support/SceltaLista.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Messages are answered OK and kept: which of the two workstations is refused is the race's to
// decide, so the test cannot script it.
class MessaggiRegistrati : public ScriptedDialogs {
public:
    int message(const QString& text, const QString&, bv::MsgIcon, int) override
    {
        testi << text;
        return bv::mbOK;
    }
    QStringList testi;
};

// Two invoices of this year, both open at this workstation's list, and another workstation working
// on the same archive.
class AltraPostazione : public DataModuleTest {
protected:
    void SetUp() override
    {
        const QString oggi = bv::dateText(QDate::currentDate());
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0), (2, 'Contanti', 0);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi');"
            "update opzioni set ModPagamento_Id = 1;");
        conn().exec("insert into fattura (ID, Carico, FattNota, NonNumerare, Storico, Num, Data, Cliente_ID, Cliente,"
                    " ModPagamento_Id) values (1, 0, 0, 0, 0, 1, ?, 1, 'Rossi', 1), (2, 0, 0, 0, 0, 2, ?, 1, 'Rossi', 1)",
                    {oggi, oggi});
        riapriQuery(*dm);
    }
    int conta(int numero)
    {
        return conn().scalar("select count(*) from fattura where Carico = 0 and Num = ?", {numero}).toInt();
    }
    // The other workstation's outcome of round `r`: true stored, false refused.
    bool esitoAltra(int r)
    {
        QFile f(giri.filePath(QStringLiteral("fatto%1").arg(r)));
        QElapsedTimer attesa;
        attesa.start();
        while (!f.exists() && attesa.elapsed() < 30000) QThread::msleep(1);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "round " << r;
        return f.readAll() == "1";
    }
    // Each run's round files in a folder of its own.
    void avvia(int quanti, int primo)
    {
        giri.setPath(cartella.filePath(QString::number(primo)));
        ASSERT_TRUE(giri.mkpath(QStringLiteral(".")));
        altra.start(QCoreApplication::applicationDirPath() + QStringLiteral("/salva_numero"),
                    {db.path(), QStringLiteral("2"), QString::number(quanti), giri.path(), QString::number(primo)});
        ASSERT_TRUE(altra.waitForStarted());
    }
    void via(int r) { QFile(giri.filePath(QStringLiteral("via%1").arg(r))).open(QIODevice::WriteOnly); }
    static void scrivi(bv::DBEdit* e, int numero)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::number(numero));
    }

    MessaggiRegistrati dialogs;
    QTemporaryDir cartella;
    QDir giri;
    QProcess altra;
};

// Through the payment-term choice (a quiet save of the header) and through "Indietro", round after
// round: the number is stored once, and exactly one of the two saves is refused with the message.
TEST_F(AltraPostazione, ANumberSavedAtTheSameInstantIsStoredOnceOnEveryPath)
{
    constexpr int quanti = 40;
    const struct {
        const char* percorso;
        int primo;
    } casi[] = {{"modalita di pagamento", 100}, {"Indietro", 200}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.percorso);
        const bool indietro = caso.primo == 200;
        avvia(quanti, caso.primo);
        TfrmGrigliaFatture& lista = istanza(frmGrigliaFatture);
        int rifiutiQui = 0, rifiutiAltra = 0;
        const auto giro = [&](TForm7& f, int r) {
            const int numero = caso.primo + r;
            const qsizetype prima = dialogs.testi.size();
            scrivi(f.DBEdit2, numero);
            via(r);
            if (indietro) QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            else scegliDallaLista(f.DBLookupComboBox6, QString::fromUtf8(r % 2 ? "Rimessa diretta" : "Contanti"));
            const QStringList nuovi = dialogs.testi.mid(prima);
            EXPECT_LE(nuovi.size(), 1) << qPrintable(nuovi.join(u'\n'));
            const bool rifiutataQui = !nuovi.isEmpty();
            if (rifiutataQui) EXPECT_TRUE(nuovi.first().startsWith(QStringLiteral("Attenzione il numero %1 del ").arg(numero)) &&
                                          nuovi.first().contains(QStringLiteral("è già usato dalla fattura")))
                << qPrintable(nuovi.first());
            const bool salvataAltra = esitoAltra(r);
            EXPECT_EQ(conta(numero), 1) << "round " << r;
            EXPECT_NE(rifiutataQui, !salvataAltra) << "round " << r;
            rifiutiQui += rifiutataQui;
            rifiutiAltra += !salvataAltra;
        };
        if (indietro) {
            for (int r = 0; r < quanti; ++r) {
                dialogs.expectModal([&](QDialog& form) {
                    QApplication::setActiveWindow(&form);
                    TForm7& f = *Form7;
                    giro(f, r);
                    if (f.isVisible()) {  // refused: the typed number is dropped
                        f.RecordModificato = 0;
                        f.spdIndietroClick();
                    }
                    return int(QDialog::Accepted);
                });
                ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
                lista.spdAvantiClick();
            }
        } else {
            dialogs.expectModal([&](QDialog& form) {
                QApplication::setActiveWindow(&form);
                TForm7& f = *Form7;
                for (int r = 0; r < quanti; ++r) giro(f, r);
                f.RecordModificato = 0;
                f.spdIndietroClick();
                return int(QDialog::Accepted);
            });
            ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
            lista.spdAvantiClick();
        }
        EXPECT_TRUE(dialogs.done());
        ASSERT_TRUE(altra.waitForFinished(60000));
        EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
        EXPECT_EQ(rifiutiQui + rifiutiAltra, quanti);
    }
}

// Two articles chosen in an editor's picker, one of them deleted at another workstation before the
// choice is confirmed: the add is refused naming it as the picker showed it, no row is written and
// no stock moves, the other article included (the choice is added whole or not at all).
TEST_F(AltraPostazione, AnArticleDeletedAtAnotherWorkstationIsRefusedFromThePicker)
{
    conn().execScript(
        "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
        "insert into Fornitor (Id, Fornitore, Annullato, Pagamento_ID) values (7, 'Bianchi', 0, 1);"
        "insert into fattura (ID, Carico, FattNota, Storico, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione,"
        " Fornitore_ID, Fornitore, ModPagamento_Id) values (5, 1, 0, 0, 1, '11', '2024-03-05 00:00:00',"
        " '2024-03-05 00:00:00', 7, 'Bianchi', 1);"
        "insert into Ddt (Id, Numero, Data, Cliente_ID, Cliente) values (3, 1, '2024-03-05 00:00:00', 1, 'Rossi');");
    riapriQuery(*dm);
    // Each editor opened as a user opens it, `azione` run while it shows.
    using Azione = std::function<int(QDialog&)>;
    const auto dallaLista = [this](ListForm& lista, bv::Dataset* testata, qint64 id) {
        return [this, &lista, testata, id](const Azione& azione) {
            ASSERT_TRUE(testata->locate("ID", id));
            dialogs.expectModal(azione);
            lista.spdAvantiClick();
        };
    };
    const struct {
        const char* nome;
        std::function<void(const Azione&)> apri;
        const char* righe;  // the rows of the document, counted
    } editori[] = {
        {"fattura", dallaLista(istanza(frmGrigliaFatture), form_DB->Table3, 1), "select count(*) from fattdett"},
        {"fattura di acquisto", dallaLista(istanza(frmGrigliaCarico), form_DB->TableMovimentiCaricoTestata, 5),
         "select count(*) from Movimenti"},
        {"DDT", dallaLista(istanza(frmGrigliaDDT), form_DB->Table13, 3), "select count(*) from DDTRighe"},
        {"scontrino",
         [this](const Azione& azione) {
             dialogs.expectModal([&](QDialog&) {
                 dialogs.expectModal(azione);
                 QTest::mouseClick(frmGrigliaRegCassa->findChild<QAbstractButton*>("spdInserisci"), Qt::LeftButton);
                 return int(QDialog::Accepted);
             });
             apriRegistratoreCassa();
         },
         "select count(*) from RegCassaRighe"},
    };
    for (const auto& e : editori) {
        SCOPED_TRACE(e.nome);
        dialogs.testi.clear();
        conn().execScript(
            "delete from prezziar;"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, AliquotaIva, Iva_Id, annullato) values"
            " (1, 'A1', 'Bullone', 10, 10, 22, 1, 0), (2, 'A2', 'Dado', 10, 5, 22, 1, 0);");
        form_DB->Table1->requery();
        e.apri([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            dialogs.expectModal([&](QDialog& picker) {
                QApplication::setActiveWindow(&picker);
                bv::DBGrid* griglia = Form2->DBGrid1;
                const auto clic = [&](int articolo, Qt::KeyboardModifiers tasti) {
                    const int riga = form_DB->Table1->rowOfKey(articolo);
                    EXPECT_GE(riga, 0) << articolo;
                    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, tasti,
                                      griglia->visualRect(griglia->model()->index(riga, 0)).center());
                };
                clic(1, {});
                clic(2, Qt::ControlModifier);
                QProcess elimina;
                elimina.start(QCoreApplication::applicationDirPath() + QStringLiteral("/elimina"),
                              {db.path(), QStringLiteral("prezziar"), QStringLiteral("2")});
                EXPECT_TRUE(elimina.waitForFinished(30000));
                EXPECT_EQ(elimina.exitCode(), 0) << elimina.readAllStandardError().toStdString();
                QTest::mouseClick(picker.findChild<QAbstractButton*>("spdAvanti"), Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
            QTest::mouseClick(form.findChild<QAbstractButton*>("spdInserisciDett"), Qt::LeftButton);
            QTest::mouseClick(form.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(dialogs.testi.join(u'\n').toStdString(),
                  "Attenzione l'articolo A2 \"Dado\" non è più in archivio: è stato eliminato da un'altra postazione."
                  " Nessuna riga è stata aggiunta");
        EXPECT_EQ(conn().scalar(QString::fromLatin1(e.righe)).toInt(), 0);
        EXPECT_EQ(conn().scalar("select sum(Giacenza) from prezziar").toDouble(), 10);
    }
}

}  // namespace
