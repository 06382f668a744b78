#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/TurnoArchivio.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "sales/ScegliVoce.h"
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
    // Invoice 1 of 6,10 on "Bonifico 30/60" (3) and "Banca Uno" (1; "Banca Due" is 2), its first
    // instalment paid today.
    void primaRataPagata()
    {
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza) values (3, 'Bonifico 30/60', 2, 30, 60);"
            "insert into Bank (Id, Banca) values (1, 'Banca Uno'), (2, 'Banca Due');"
            "insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Articolo_ID, Codice, Descrizione, Um, ValoreUnitario,"
            " TotaleImponibile, AliquotaIva, Iva_ID, ValoreTotale) values (1, 2, 'N', 1, 'A1', 'Bullone', 1, 2.5, 2.5, 22, 1, 3.05);"
            "update fattura set ModPagamento_Id = 3, Banca_ID = 1 where ID = 1;");
        AggiornaTotaliDocumento(conn(), fatturaVendita(), 1);
        ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), 1, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
        conn().exec("update FatturaScadenze set Pagato = 1, DataPagamento = ? where Id = (select min(Id) from FatturaScadenze)",
                    {bv::dateText(QDate::currentDate())});
    }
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


// Invoice 1 of 6,10 on "Bonifico 30/60" and "Banca Uno", its first instalment paid; a note typed.
// A bank chosen whose storing another workstation's long read refuses ("Annulla"): the form keeps
// it, and the next save stores it on the header and on every instalment still to be paid together (the
// paid one stays on the bank its money reached). "Bonifico 30"
// chosen while the archive refuses the schedule built for it: neither the header's terms nor the
// schedule are stored; the form keeps the terms, and the next save stores both together.
TEST_F(SalvataggioRifiutato, ABankOrTermsChoiceRefusedIsStoredWholeByTheNextSave)
{
    conn().exec("insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza) values (4, 'Bonifico 30', 1, 30)");
    ASSERT_NO_FATAL_FAILURE(primaRataPagata());
    riapriQuery(*dm);
    const auto memorizzato = [&](const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toString(); };
    const char* banche = "select (select Banca_ID from fattura where ID = 1) || ':' || group_concat(Banca_ID) from"
                         " (select Banca_ID from FatturaScadenze where Fattura_ID = 1 order by Id)";
    // The header's terms beside the terms and amount of each instalment still to be paid.
    const char* termini = "select (select ModPagamento_Id from fattura where ID = 1) || ':' || group_concat(ModPagamento_Id"
                          " || '/' || Importo) from (select ModPagamento_Id, Importo from FatturaScadenze where Fattura_ID = 1"
                          " and Pagato = 0 order by Id)";
    ASSERT_EQ(memorizzato(banche), "1:1,1");
    ASSERT_EQ(memorizzato(termini), "3:3/3.05");

    suFattura([&](QDialog& form) {
        scrivi(Form7->DBEdit3, u"Nota"_s);
        letturaLunga();
        dialogs.expectMessage(u"Un'altra postazione sta lavorando sull'archivio"_s, bv::mbCancel);
        dialogs.expectMessage(u"occupato da un'altra postazione"_s);
        scegliVoce(Form7->DBLookupComboBox4, u"Banca Due"_s);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(Form7->DBLookupComboBox4->currentText(), u"Banca Due"_s);
        EXPECT_EQ(memorizzato(banche), "1:1,1");
        fineLettura();

        // The schedule of the new terms refused inside the transaction that stores them.
        conn().exec("create temp trigger rifiuta before insert on FatturaScadenze when new.ModPagamento_Id = 4"
                    " begin select raise(abort, 'scadenze rifiutate'); end");
        dialogs.expectMessage(u"scadenze rifiutate"_s);
        scegliVoce(Form7->DBLookupComboBox6, u"Bonifico 30"_s);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(Form7->DBLookupComboBox6->currentText(), u"Bonifico 30"_s);
        EXPECT_EQ(memorizzato(termini), "3:3/3.05");
        EXPECT_EQ(memorizzato(banche), "1:1,1");
        conn().exec("drop trigger rifiuta");

        dialogs.expectMessage(u"Attenzione la rata già pagata (3,05) resta pagata"_s);
        clic(form.findChild<QAbstractButton*>("spdIndietro"));
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(memorizzato(banche), "2:1,2");
    EXPECT_EQ(memorizzato(termini), "4:4/3.05");
    EXPECT_EQ(memorizzato("select Note from fattura where ID = 1"), "Nota");
}

}  // namespace

namespace {

// Invoice 1 of 6,10 exported on "Bonifico 30/60" and "Banca Uno", its first instalment paid. "Banca
// Due" chosen and agreed to ("Sì") while another workstation's long read refuses its storing
// ("Annulla"): the form keeps it, and once the read has ended "Indietro" asks once more; "Sì" stores
// it on the header and on the instalment still to be paid (the paid one stays on "Banca Uno") and the
// form goes; "No" shows "Banca Uno" again, stores nothing, and the form can be left.
class BancaEsportataRifiutata : public SalvataggioRifiutato, public ::testing::WithParamInterface<int> {};

TEST_P(BancaEsportataRifiutata, TheNextIndietroAsksAgainAndStoresOrPutsBack)
{
    const int risposta = GetParam();
    ASSERT_NO_FATAL_FAILURE(primaRataPagata());
    conn().exec("update fattura set EsportatoXml = 1 where ID = 1");
    riapriQuery(*dm);
    const auto banche = [&] {
        return conn()
            .scalar("select (select Banca_ID from fattura where ID = 1) || ':' || group_concat(Banca_ID) from"
                    " (select Banca_ID from FatturaScadenze where Fattura_ID = 1 order by Id)")
            .toString();
    };
    ASSERT_EQ(banche(), "1:1,1");
    const QString avviso = u"il file già esportato non corrisponde più al documento"_s;

    suFattura([&](QDialog& form) {
        letturaLunga();
        dialogs.expectMessage(avviso, bv::mbYes);
        dialogs.expectMessage(u"Un'altra postazione sta lavorando sull'archivio"_s, bv::mbCancel);
        dialogs.expectMessage(u"occupato da un'altra postazione"_s);
        scegliVoce(Form7->DBLookupComboBox4, u"Banca Due"_s);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(Form7->DBLookupComboBox4->currentText(), u"Banca Due"_s);
        EXPECT_EQ(banche(), "1:1,1");
        fineLettura();

        dialogs.expectMessage(avviso, risposta);
        clic(form.findChild<QAbstractButton*>("spdIndietro"));
        EXPECT_TRUE(dialogs.done());
        if (risposta == bv::mbNo) {
            EXPECT_EQ(Form7->DBLookupComboBox4->currentText(), u"Banca Uno"_s);
            if (form.isVisible()) clic(form.findChild<QAbstractButton*>("spdIndietro"));
        }
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(banche(), risposta == bv::mbYes ? "2:1,2" : "1:1,1");
}

INSTANTIATE_TEST_SUITE_P(Risposte, BancaEsportataRifiutata, ::testing::Values(int(bv::mbYes), int(bv::mbNo)),
                         [](const auto& info) { return info.param == bv::mbYes ? std::string("si") : std::string("no"); });

}  // namespace
