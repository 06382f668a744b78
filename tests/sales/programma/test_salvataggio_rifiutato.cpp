#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/TurnoArchivio.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Invoice 1 with one row of article 1.
class SalvataggioRifiutato : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Contanti', 0);"
            "insert into Clienti (ID, Cliente, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi', 'Rossi');"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, PrezzoCompleto, Iva_Id, AliquotaIva) values"
            " (1, 'A1', 'Bullone', 10, 2.5, 3.05, 1, 22);"
            "update opzioni set ModPagamento_Id = 1;");
        conn().exec("insert into fattura (ID, Carico, FattNota, NonNumerare, Storico, Num, Data, Cliente_ID, Cliente,"
                    " ModPagamento_Id) values (1, 0, 0, 0, 0, 1, ?, 1, 'Rossi', 1)",
                    {bv::dateText(QDate::currentDate())});
        conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Articolo_ID, Codice, Descrizione, Um, ValoreUnitario,"
                    " TotaleImponibile, AliquotaIva, Iva_ID, ValoreTotale) values (1, 1, 'N', 1, 'A1', 'Bullone', 1, 2.5, 2.5,"
                    " 22, 1, 3.05)");
        riapriQuery(*dm);
        // A commit held off is asked about soon, not after the half minute a user waits.
        bv::TurnoArchivio::di(conn())->setAttesa(300);
    }
    // Another workstation's long read: this one may write, not commit, until it ends.
    void letturaLunga()
    {
        lettura.start(QCoreApplication::applicationDirPath() + u"/blocco_archivio"_s,
                      {db.path(), u"leggi"_s, cartella.filePath(u"fine"_s)});
        ASSERT_TRUE(lettura.waitForReadyRead(30000));
        ASSERT_EQ(lettura.readLine().trimmed(), "preso");
    }
    void fineLettura()
    {
        QFile(cartella.filePath(u"fine"_s)).open(QIODevice::WriteOnly);
        ASSERT_TRUE(lettura.waitForFinished(30000));
        EXPECT_EQ(lettura.exitCode(), 0) << lettura.readAllStandardError().toStdString();
        QFile::remove(cartella.filePath(u"fine"_s));
    }
    static void scrivi(QWidget* campo, const QString& testo)
    {
        for (QTabWidget* pagine : campo->window()->findChildren<QTabWidget*>())
            for (int i = 0; i < pagine->count(); ++i)
                if (pagine->widget(i)->isAncestorOf(campo)) pagine->setCurrentIndex(i);
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
        if (auto* m = qobject_cast<QPlainTextEdit*>(campo)) m->selectAll();
        QTest::keyClicks(campo, testo);
    }
    static QString testo(QWidget* campo)
    {
        if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(campo)) return m->toPlainText();
        return {};
    }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The invoice, open while `azione` works on it.
    void suFattura(const std::function<void(QDialog&)>& azione)
    {
        TfrmGrigliaFatture& lista = istanza(frmGrigliaFatture);
        ASSERT_TRUE(lista.query()->locate("ID", 1));
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(form);
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }

    ScriptedDialogs dialogs;
    QTemporaryDir cartella;
    QProcess lettura;
};

// A form's save whose commit another workstation's long read holds off, given up with "Annulla": the
// form stays open in editing with what was typed, nothing of it stored; once the read has ended, the
// next "Indietro" stores it and the form goes.
TEST_F(SalvataggioRifiutato, WhatWasTypedIsStoredByTheNextSave)
{
    using Azione = std::function<void(QDialog&)>;
    const struct Caso {
        const char* nome;
        std::function<void(const Azione&)> apri;  // the form, open while the action works on it
        std::function<QWidget*(QDialog&)> campo;
        const char* memorizzato;  // the typed column as stored
    } casi[] = {
        {"testata della fattura", [this](const Azione& a) { suFattura(a); },
         [](QDialog&) -> QWidget* { return Form7->DBEdit3; }, "select ifnull(Note, '') from fattura where ID = 1"},
        {"riga della fattura",
         [this](const Azione& a) {
             suFattura([&](QDialog& fattura) {
                 dialogs.expectModal([&](QDialog& editor) {
                     QApplication::setActiveWindow(&editor);
                     a(editor);
                     return int(QDialog::Accepted);
                 });
                 clic(fattura.findChild<QAbstractButton*>("spdAvantiDett"));
                 clic(fattura.findChild<QAbstractButton*>("spdIndietro"));
                 EXPECT_FALSE(fattura.isVisible());
             });
         },
         [](QDialog& editor) -> QWidget* {
             if (auto* memo = editor.findChild<QWidget*>("DBMemo1")) return memo;
             return editor.findChild<QWidget*>("DBEdit1");
         },
         "select Descrizione from fattdett where NumFatt = 1"},
        {"scheda dell'articolo",
         [this](const Azione& a) {
             TForm2& lista = istanza(Form2);
             ASSERT_TRUE(form_DB->Table1->locate("Id", 1));
             dialogs.expectModal([&](QDialog& scheda) {
                 QApplication::setActiveWindow(&scheda);
                 a(scheda);
                 return int(QDialog::Accepted);
             });
             clic(lista.speedButton(u"spdAvanti"_s));
         },
         [](QDialog&) -> QWidget* { return Form3->DBEdit2; }, "select Descrizione from prezziar where Id = 1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString scritta = u"Scritto qui"_s;
        const auto memorizzato = [&] { return conn().scalar(QString::fromLatin1(c.memorizzato)).toString(); };
        const QString prima = memorizzato();
        c.apri([&](QDialog& form) {
            QWidget* campo = c.campo(form);
            ASSERT_TRUE(campo);
            scrivi(campo, scritta);
            letturaLunga();
            dialogs.expectMessage(u"Un'altra postazione sta lavorando sull'archivio"_s, bv::mbCancel);
            dialogs.expectMessage(u"occupato da un'altra postazione"_s);
            clic(form.findChild<QAbstractButton*>("spdIndietro"));
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(testo(campo), scritta);
            EXPECT_EQ(memorizzato(), prima);
            fineLettura();
            clic(form.findChild<QAbstractButton*>("spdIndietro"));
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(memorizzato(), scritta);
    }
}

}  // namespace
