#include "sales/ClienteBonifico.h"
#include "sales/ScegliVoce.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmModificaFatture.h"
#include "support/DataModuleFixture.h"
#include "support/MenuContestuale.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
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
        // Another customer (a public office, on the same terms) and other terms, to choose instead.
        conn().execScript("insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Cliente, Pagamento_ID,"
                          " CodiceUnivocoUfficio, PubblicaAmministrazione, Iva, Via, Cap, Citta, Provincia, IdPaese) values"
                          " (4, 'Comune di Prova', 'Comune di Prova', 'Comune di Prova', 3, 'UFABCD', 1, '00514490010',"
                          " 'Piazza Grande', '10100', 'Torino', 'TO', 'IT');"
                          "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, PA_ModalitaPagamento_Codice)"
                          " values (4, 'Rimessa 30', 1, 30, 'MP01');");
        conn().execScript("insert into Bank (Id, Banca, Beneficiario, Iban) values"
                          " (1, 'Banca Uno', 'Brenvolt Prova S.r.l.', 'IT60X0542811101000000123456'),"
                          " (2, 'Banca Due', 'Brenvolt Prova S.r.l.', 'IT02L1234512345123456789012');"
                          "update opzioni set ModPagamento_Id = 3, Bank_ID = 1;");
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
        QFile file(cartella.filePath("fattura.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.readAll().contains("<IBAN>IT60X0542811101000000123456</IBAN>"));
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
    // An attachment "Garanzia" (a PDF in `cartella`) that was in the file: the archive's door lets it
    // in only with the mark taken off. Its path.
    QString allegatoNelFile(const QTemporaryDir& cartella)
    {
        const QString percorso = cartella.filePath(u"garanzia.pdf"_s);
        QFile pdf(percorso);
        EXPECT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        conn().exec("update fattura set EsportatoXml = 0 where ID = ?", {id});
        conn().exec("insert into Fattura_Allegati (Fattura_Id, NomeAttachment, DescrizioneAttachment, PercorsoCompleto)"
                    " values (?, 'Garanzia', 'Un anno', ?)", {id, percorso});
        conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
        return percorso;
    }
    // What the archive holds of the payment the file states: terms | bank | each instalment's due
    // date, amount and own bank.
    std::string pagamento()
    {
        return conn().scalar("select ifnull(f.ModPagamento_Id, '') || '|' || ifnull(f.Banca_ID, '') || '|' || ifnull((select"
                             " group_concat(r, ' ') from (select substr(s.DataScadenza, 1, 10) || ' ' || printf('%.2f', s.Importo)"
                             " || ' ' || ifnull(s.Banca_ID, '') as r from FatturaScadenze s where s.Fattura_ID = f.ID"
                             " order by s.DataScadenza, s.Numero)), '') from fattura f where f.ID = ?", {id})
            .toString()
            .toStdString();
    }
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
// the form is left: "No" stores nothing and shows the box as stored, and the next exit leaves unasked;
// "Sì" stores it and the invoice stays marked exported. A note typed (which the file does not state)
// asks nothing.
TEST_F(FatturaEsportata, LeavingAfterAChangeOfWhatTheFileStatesAsksOnce)
{
    for (Uscita uscita : {Uscita::Indietro, Uscita::Esc, Uscita::Chiusura}) {
        SCOPED_TRACE(int(uscita));
        const bool scissione = valore("ScissionePagamenti").toInt() != 0;
        const int prima = avvisi();
        apri([&](TForm7& f) {
            f.PageControl1->setCurrentIndex(5);
            QTest::mouseClick(f.DBCheckBox5, Qt::LeftButton);
            ASSERT_NE(f.DBCheckBox5->isChecked(), scissione);

            dialogs.expectMessage(avviso, bv::mbNo);
            esci(f, uscita, f.DBCheckBox5);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.DBCheckBox5->isChecked(), scissione);
            EXPECT_EQ(valore("ScissionePagamenti").toInt() != 0, scissione);
            EXPECT_EQ(avvisi(), prima + 1);
            esci(f, uscita, f.DBCheckBox5);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(valore("ScissionePagamenti").toInt() != 0, scissione);
        apri([&](TForm7& f) {
            f.PageControl1->setCurrentIndex(5);
            QTest::mouseClick(f.DBCheckBox5, Qt::LeftButton);
            dialogs.expectMessage(avviso, bv::mbYes);
            esci(f, uscita, f.DBCheckBox5);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(avvisi(), prima + 2);  // once for each save
        EXPECT_EQ(valore("ScissionePagamenti").toInt() != 0, !scissione);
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

// The Causale (which the file states) pasted through its right-click menu is a change like a typed
// one: "Indietro" asks, "No" shows what is stored and the next "Indietro" leaves; pasted again, "Sì"
// stores what the screen showed.
TEST_F(FatturaEsportata, ACausalePastedByTheMouseIsAskedAboutAndStoredAsShown)
{
    const auto incolla = [](TForm7& f, const QString& testo) {
        f.mostraControllo(f.DBEdit6);
        QApplication::clipboard()->setText(testo);
        dalMenuContestuale(f.DBEdit6, "Paste");
        EXPECT_EQ(f.DBEdit6->text(), testo);
        EXPECT_EQ(f.RecordModificato, 1);
    };
    apri([&](TForm7& f) {
        incolla(f, u"Reso merce"_s);
        dialogs.expectMessage(avviso, bv::mbNo);
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.DBEdit6->text(), "");
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(valore("Causale").isNull());
    apri([&](TForm7& f) {
        incolla(f, u"Vendita"_s);
        dialogs.expectMessage(avviso, bv::mbYes);
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(valore("Causale").toString(), "Vendita");
    EXPECT_EQ(avvisi(), 2);
}

// Delete or Backspace in the header's "Banca" showing nothing changes nothing the user sees: nothing
// is marked or asked, and "Indietro" leaves the header and every instalment on its bank. The bank left
// empty (its instalments on banks of their own), or closed after use (not in the list of open banks,
// the header and instalments still on it).
TEST_F(FatturaEsportata, ADeleteInABankShowingNothingChangesNothing)
{
    struct Caso {
        const char* nome;
        const char* sql;
    };
    const Caso casi[] = {
        {"vuota", "update fattura set Banca_ID = null where ID = ?;"
                  "update FatturaScadenze set Banca_ID = 2 - (Numero % 2) where Fattura_ID = ?"},
        {"chiusa", "update fattura set Banca_ID = 1 where ID = ?;"
                   "update FatturaScadenze set Banca_ID = 1 where Fattura_ID = ?"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        conn().exec("update fattura set EsportatoXml = 0 where ID = ?", {id});
        for (const QString& sql : QString::fromLatin1(k.sql).split(u';'))
            conn().exec(sql, {id});
        conn().exec("update Bank set Annullato = ? where Id = 1", {qstrcmp(k.nome, "chiusa") == 0});
        conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
        form_DB->Table5->requery();
        form_DB->Table3->requery();
        const std::string prima = pagamento();
        apri([&](TForm7& f) {
            f.mostraControllo(f.DBLookupComboBox4);
            ASSERT_EQ(f.DBLookupComboBox4->currentText(), "");
            QTest::keyClick(f.DBLookupComboBox4, Qt::Key_Delete);
            QTest::keyClick(f.DBLookupComboBox4, Qt::Key_Backspace);
            EXPECT_EQ(f.RecordModificato, 0);
            QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(pagamento(), prima);
        EXPECT_EQ(avvisi(), 0);
        EXPECT_EQ(valore("EsportatoXml").toInt(), 1);
    }
}

// The exported invoice's instalments deleted with the user's word: opened and given a note later, it
// stores the note, and no schedule the file does not state is built behind it (only the user's word
// would); leaving, the editor tells what is owed with no due date.
TEST_F(FatturaEsportata, ANoteIsSavedOnAnInvoiceWhoseInstalmentsWereDeleted)
{
    conn().exec("update fattura set EsportatoXml = 0 where ID = ?", {id});
    conn().exec("delete from FatturaScadenze where Fattura_ID = ?", {id});
    conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
    apri([&](TForm7& f) {
        f.PageControl1->setCurrentIndex(5);
        f.DBEdit3->setFocus();
        f.DBEdit3->selectAll();
        QTest::keyClicks(f.DBEdit3, "Consegnata al magazzino");
        dialogs.expectMessage("Attenzione le scadenze del documento sommano 0,00 ma il totale da pagare è 3,05", bv::mbNo);
        esci(f, Uscita::Indietro, f.DBEdit3);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(valore("Note").toString(), "Consegnata al magazzino");
    EXPECT_EQ(conn().scalar("select count(*) from FatturaScadenze where Fattura_ID = ?", {id}).toInt(), 0);
    EXPECT_EQ(valore("EsportatoXml").toInt(), 1);
}

// A row added to the exported invoice, and a row's quantity changed: each asks before it is stored.
// "No" adds nothing and keeps the code in its field, and shows the row editor's row as stored; "Sì"
// stores the row and the new total, the mark stays, and leaving asks nothing more.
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
            const QString quantita = e.DBEdit2->text();
            e.DBEdit2->setFocus();
            e.DBEdit2->selectAll();
            QTest::keyClicks(e.DBEdit2, "3");
            dialogs.expectMessage(avviso, bv::mbNo);
            QTest::mouseClick(e.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(e.DBEdit2->text(), quantita);
            EXPECT_DOUBLE_EQ(totale(), 6.1);
            e.DBEdit2->setFocus();
            e.DBEdit2->selectAll();
            QTest::keyClicks(e.DBEdit2, "3");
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

// What the user does to the payment of the exported invoice; `risposta` answers the question about
// its file. What the archive then holds (pagamento) is written with %1 and %2 for the due dates of the
// two instalments (30 and 60 days on), %3 for the one typed and %4 for today.
struct AzioneSulPagamento {
    const char* nome;
    std::function<void(TForm7&, ScriptedDialogs&, int risposta)> fai;
    const char* dopo;
    // What leaving the invoice then says, and its answer; none: it closes unasked.
    const char* uscita = nullptr;
    int rispostaUscita = bv::mbOK;
};

const QString scadenzaTrenta = QDate::currentDate().addDays(30).toString(u"yyyy-MM-dd"_s);
const QString scadenzaSessanta = QDate::currentDate().addDays(60).toString(u"yyyy-MM-dd"_s);
const QDate scadenzaSpostata = QDate::currentDate().addDays(35);

std::string pagamentoAtteso(const char* dopo)
{
    return QString::fromUtf8(dopo)
        .replace(u"%1"_s, scadenzaTrenta)
        .replace(u"%2"_s, scadenzaSessanta)
        .replace(u"%3"_s, scadenzaSpostata.toString(u"yyyy-MM-dd"_s))
        .replace(u"%4"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s))
        .toStdString();
}

void clic(QWidget& form, const char* pulsante)
{
    auto* b = form.findChild<QAbstractButton*>(pulsante);
    ASSERT_NE(b, nullptr) << pulsante;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The exported invoice's file carries its attachments: adding one, changing it and deleting it each
// ask first; "No" leaves the attachments as the file states them (the editor showing the stored one).
TEST_F(FatturaEsportata, AttachmentsChangeOnlyOnceTheUserIsTold)
{
    const QString percorso = cartella.filePath(u"garanzia.pdf"_s);
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    const auto allegati = [&] {
        return conn().scalar("select ifnull(group_concat(ifnull(NomeAttachment, '') || ':' || ifnull(DescrizioneAttachment, ''),"
                             " ' '), '') from Fattura_Allegati where Fattura_Id = ?", {id}).toString();
    };
    apri([&](TForm7& f) {
        auto* pagina = f.findChild<QWidget*>("TabSheet5");
        f.PageControl1->setCurrentWidget(pagina);
        dialogs.expectMessage(avviso, bv::mbNo);
        clic(f, "spdInserisciAllegato");
        EXPECT_EQ(allegati(), "");

        dialogs.expectMessage(avviso, bv::mbYes);
        dialogs.expectModal([&](QDialog& a) {
            QApplication::setActiveWindow(&a);
            auto* nome = a.findChild<QLineEdit*>("DBEdit1");
            nome->setFocus();
            QTest::keyClicks(nome, "Garanzia");
            auto* file = a.findChild<QLineEdit*>("DBEdit7");
            file->setFocus();
            QTest::keyClicks(file, percorso);
            clic(a, "spdIndietro");  // asked once, at "Aggiungi"
            EXPECT_FALSE(a.isVisible());
            return int(QDialog::Accepted);
        });
        clic(f, "spdInserisciAllegato");
        EXPECT_EQ(allegati(), "Garanzia:");

        dialogs.expectModal([&](QDialog& a) {
            QApplication::setActiveWindow(&a);
            auto* descrizione = a.findChild<QLineEdit*>("DBEdit4");
            descrizione->setFocus();
            QTest::keyClicks(descrizione, "Due anni");
            dialogs.expectMessage(avviso, bv::mbNo);
            clic(a, "spdIndietro");
            EXPECT_TRUE(a.isVisible());
            EXPECT_EQ(descrizione->text(), "");
            EXPECT_EQ(allegati(), "Garanzia:");
            descrizione->setFocus();
            QTest::keyClicks(descrizione, "Due anni");
            dialogs.expectMessage(avviso, bv::mbYes);
            clic(a, "spdIndietro");
            EXPECT_FALSE(a.isVisible());
            return int(QDialog::Accepted);
        });
        clic(f, "spdModificaAllegato");
        EXPECT_EQ(allegati(), "Garanzia:Due anni");

        dialogs.expectMessage("Sei sicuro di voler eliminare il Record dell'Allegato ?", bv::mbYes);
        dialogs.expectMessage(avviso, bv::mbNo);
        clic(f, "spdEliminaAllegato");
        EXPECT_EQ(allegati(), "Garanzia:Due anni");
        dialogs.expectMessage("Sei sicuro di voler eliminare il Record dell'Allegato ?", bv::mbYes);
        dialogs.expectMessage(avviso, bv::mbYes);
        clic(f, "spdEliminaAllegato");
        EXPECT_EQ(allegati(), "");
        clic(f, "spdIndietro");
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(avvisi(), 6);
    EXPECT_EQ(valore("EsportatoXml").toInt(), 1);
}

// Esc in the attachment editor of the exported invoice leaves it asking nothing, and so does
// "Indietro" after a text typed and taken back: only what would store another attachment asks.
TEST_F(FatturaEsportata, AnAttachmentLeftAsStoredLeavesWithoutAQuestion)
{
    QTemporaryDir cartellaAllegati;
    allegatoNelFile(cartellaAllegati);
    const std::function<void(QDialog&, QLineEdit*)> uscite[] = {
        [](QDialog&, QLineEdit* campo) { QTest::keyClick(campo, Qt::Key_Escape); },
        [](QDialog& a, QLineEdit* campo) {
            QTest::keyClick(campo, Qt::Key_X);
            QTest::keyClick(campo, Qt::Key_Backspace);
            clic(a, "spdIndietro");
        },
    };
    for (const auto& uscita : uscite) {
        apri([&](TForm7& f) {
            f.PageControl1->setCurrentWidget(f.findChild<QWidget*>("TabSheet5"));
            dialogs.expectModal([&](QDialog& a) {
                QApplication::setActiveWindow(&a);
                auto* descrizione = a.findChild<QLineEdit*>("DBEdit4");
                descrizione->setFocus();
                descrizione->end(false);
                uscita(a, descrizione);
                EXPECT_FALSE(a.isVisible());
                return int(QDialog::Accepted);
            });
            clic(f, "spdModificaAllegato");
            clic(f, "spdIndietro");
            EXPECT_FALSE(f.isVisible());
        });
    }
    EXPECT_EQ(avvisi(), 0);
    EXPECT_EQ(conn().scalar("select DescrizioneAttachment from Fattura_Allegati where Fattura_Id = ?", {id}).toString(), "Un anno");
}

// A change of what the exported invoice's file states, answered "No" (the question is scripted by the
// action); `attesa` is checked on what the screen shows right after.
struct Ripensamento {
    const char* nome;
    std::function<void(TForm7&, ScriptedDialogs&)> fai;
};

// What the user types in a field, as a user does.
void digita(QLineEdit* campo, const QString& testo)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
}

const Ripensamento ripensamenti[] = {
    {"cliente_scelto",
     [](TForm7& f, ScriptedDialogs& d) {
         d.expectMessage(avviso, bv::mbNo);
         scegliVoce(f.DBLookupComboBox2, "Comune di Prova");
     }},
    {"termini_scelti",
     [](TForm7& f, ScriptedDialogs& d) {
         d.expectMessage(avviso, bv::mbNo);
         scegliVoce(f.DBLookupComboBox6, "Rimessa 30");
     }},
    {"data_digitata",
     [](TForm7& f, ScriptedDialogs& d) {
         digita(f.DBEdit1, QDate::currentDate().addDays(1).toString(u"dd/MM/yyyy"_s));
         d.expectMessage(avviso, bv::mbNo);
         clic(f, "spdIndietro");
         EXPECT_TRUE(f.isVisible());
     }},
    {"riga_modificata",
     [](TForm7& f, ScriptedDialogs& d) {
         f.PageControl1->setCurrentIndex(1);
         d.expectModal([&d](QDialog& riga) {
             QApplication::setActiveWindow(&riga);
             TfrmModificaFatture& e = *frmModificaFatture;
             const QString quantita = e.DBEdit2->text();
             digita(e.DBEdit2, u"3"_s);
             digita(e.DBEdit6, u"4"_s);
             d.expectMessage(avviso, bv::mbNo);
             clic(e, "spdIndietro");
             // The row as stored, and nothing left to save.
             EXPECT_TRUE(e.isVisible());
             EXPECT_EQ(e.DBEdit2->text(), quantita);
             EXPECT_EQ(bv::parseText(e.DBEdit6->text(), bv::FieldKind::Float).value.toDouble(), 2.5);
             clic(e, "spdIndietro");
             EXPECT_FALSE(e.isVisible());
             return int(QDialog::Accepted);
         });
         clic(f, "spdAvantiDett");
     }},
    {"allegato_modificato",
     [](TForm7& f, ScriptedDialogs& d) {
         f.PageControl1->setCurrentWidget(f.findChild<QWidget*>("TabSheet5"));
         d.expectModal([&d](QDialog& a) {
             QApplication::setActiveWindow(&a);
             auto* descrizione = a.findChild<QLineEdit*>("DBEdit4");
             digita(descrizione, u"Due anni"_s);
             d.expectMessage(avviso, bv::mbNo);
             clic(a, "spdIndietro");
             EXPECT_TRUE(a.isVisible());
             EXPECT_EQ(descrizione->text(), "Un anno");
             clic(a, "spdIndietro");
             EXPECT_FALSE(a.isVisible());
             return int(QDialog::Accepted);
         });
         clic(f, "spdModificaAllegato");
     }},
};

void PrintTo(const Ripensamento& r, std::ostream* os) { *os << r.nome; }

class RipensamentoSuEsportata : public FatturaEsportata, public ::testing::WithParamInterface<Ripensamento> {};

// "No" to a change of the exported invoice leaves the archive as its file states and puts the screen
// back on it: the header (customer with what follows it, terms, date), the instalments, the rows, the
// attachment. The next "Indietro" leaves without a question, and a later save (a note) stores only
// the note: no schedule was left waiting for the refused choice.
TEST_P(RipensamentoSuEsportata, NoShowsWhatIsStoredAndTheFormCanBeLeft)
{
    QTemporaryDir allegati;
    allegatoNelFile(allegati);
    const char* const colonne[] = {"Cliente_ID", "Cliente", "DatiTrasmissione_FormatoTrasmissione", "ModPagamento_Id", "Data"};
    const auto testata = [&] {
        QStringList t;
        for (const char* c : colonne) t << valore(c).toString();
        return t;
    };
    const auto archivio = [&] {
        return conn().scalar("select (select group_concat(Id || ' ' || Importo, ' ') from FatturaScadenze where Fattura_ID = ?)"
                             " || '|' || (select group_concat(Um || ' ' || ValoreUnitario) from fattdett where NumFatt = ?)"
                             " || '|' || (select group_concat(DescrizioneAttachment) from Fattura_Allegati where Fattura_Id = ?)",
                             {id, id, id})
            .toString();
    };
    const QStringList comeNelFile = testata();
    const QString resto = archivio();
    const std::string pagamentoNelFile = pagamento();
    apri([&](TForm7& f) {
        GetParam().fai(f, dialogs);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(avvisi(), 1);
        EXPECT_EQ(testata(), comeNelFile);
        EXPECT_EQ(archivio(), resto);
        // The screen shows what is stored.
        bv::Dataset* t = form_DB->Table3;
        for (int i = 0; i < int(std::size(colonne)); ++i)
            EXPECT_EQ(t->fieldByName(QLatin1String(colonne[i])).asString(), comeNelFile[i]) << colonne[i];
        EXPECT_EQ(f.DBLookupComboBox2->currentText(), "Bianchi S.r.l.");
        EXPECT_EQ(f.DBLookupComboBox6->currentText(), "Bonifico 30/60");
        EXPECT_EQ(f.DBEdit1->text(), bv::parseDbDateTime(comeNelFile[4]).date().toString(u"dd/MM/yyyy"_s));
        bv::Dataset* rate = form_DB->TableFatturaScadenze;
        ASSERT_EQ(rate->recordCount(), 2);
        QStringList griglia;
        for (int r = 0; r < 2; ++r)
            griglia << f.DBGrid3->model()->index(r, 2).data().toString();
        EXPECT_EQ(griglia, QStringList({u"1,52"_s, u"1,53"_s}));
        EXPECT_EQ(f.RecordModificato, 0);

        clic(f, "spdIndietro");
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(avvisi(), 1);
    EXPECT_EQ(testata(), comeNelFile);
    EXPECT_EQ(archivio(), resto);

    apri([&](TForm7& f) {
        f.PageControl1->setCurrentWidget(f.findChild<QWidget*>("TabSheet6"));
        digita(f.DBEdit3, u"Consegnata"_s);
        clic(f, "spdIndietro");
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(avvisi(), 1);
    EXPECT_EQ(valore("Note").toString(), "Consegnata");
    EXPECT_EQ(archivio(), resto);
    EXPECT_EQ(pagamento(), pagamentoNelFile);
}

INSTANTIATE_TEST_SUITE_P(Azioni, RipensamentoSuEsportata, ::testing::ValuesIn(ripensamenti),
                         [](const auto& info) { return std::string(info.param.nome); });

const AzioneSulPagamento azioniSulPagamento[] = {
    {"termini_svuotati",
     [](TForm7& f, ScriptedDialogs& d, int risposta) {
         f.DBLookupComboBox6->setFocus();
         d.expectMessage(avviso, risposta);
         QTest::keyClick(f.DBLookupComboBox6, Qt::Key_Backspace);
         if (risposta == bv::mbNo) EXPECT_EQ(f.DBLookupComboBox6->currentText(), "Bonifico 30/60");
     },
     "|1|", "Attenzione manca la Modalità di pagamento"},
    {"banca_scelta",
     [](TForm7& f, ScriptedDialogs& d, int risposta) {
         d.expectMessage(avviso, risposta);
         scegliVoce(f.DBLookupComboBox4, "Banca Due");
         if (risposta == bv::mbNo) EXPECT_EQ(f.DBLookupComboBox4->currentText(), "Banca Uno");
     },
     "3|2|%1 1.52 2 %2 1.53 2"},
    {"rata_modificata",
     [](TForm7& f, ScriptedDialogs& d, int risposta) {
         d.expectModal([&d, risposta](QDialog& dettaglio) {
             QApplication::setActiveWindow(&dettaglio);
             auto* data = dettaglio.findChild<bv::DBEdit*>("DBEdit2");
             const QString prima = data->text();
             data->setFocus();
             data->selectAll();
             QTest::keyClicks(data, scadenzaSpostata.toString(u"dd/MM/yyyy"_s));
             QTest::keyClick(data, Qt::Key_Tab);
             d.expectMessage(avviso, risposta);
             clic(dettaglio, "spdIndietro");
             if (risposta == bv::mbNo) {
                 // The instalment shows its stored due date again, and leaves with nothing stored.
                 EXPECT_TRUE(dettaglio.isVisible());
                 EXPECT_EQ(data->text(), prima);
                 clic(dettaglio, "spdIndietro");
             }
             EXPECT_FALSE(dettaglio.isVisible());
             return int(QDialog::Accepted);
         });
         clic(f, "spdModificaPiccolo");
     },
     "3|1|%3 1.52 1 %2 1.53 1"},
    {"rata_aggiunta",
     [](TForm7& f, ScriptedDialogs& d, int risposta) {
         d.expectMessage(avviso, risposta);
         // The new instalment, allowed when it was added, is stored from its detail unasked.
         if (risposta == bv::mbYes)
             d.expectModal([](QDialog& dettaglio) {
                 QApplication::setActiveWindow(&dettaglio);
                 clic(dettaglio, "spdIndietro");
                 EXPECT_FALSE(dettaglio.isVisible());
                 return int(QDialog::Accepted);
             });
         clic(f, "spdInserisciPiccolo");
     },
     "3|1|%4 0.00 1 %1 1.52 1 %2 1.53 1"},
    {"rata_eliminata",
     [](TForm7& f, ScriptedDialogs& d, int risposta) {
         QAbstractItemView* griglia = f.DBGrid3;
         QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                           griglia->visualRect(griglia->model()->index(1, 0)).center());
         d.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbYes);
         d.expectMessage(avviso, risposta);
         clic(f, "spdEliminaPiccolo");
         if (risposta == bv::mbNo) EXPECT_EQ(griglia->model()->rowCount(), 2);
     },
     "3|1|%1 1.52 1", "Attenzione le scadenze del documento sommano 1,52 ma il totale da pagare è 3,05", bv::mbNo},
};

void PrintTo(const AzioneSulPagamento& a, std::ostream* os) { *os << a.nome; }

class PagamentoEsportato : public FatturaEsportata, public ::testing::WithParamInterface<AzioneSulPagamento> {};

// The file names terms "Bonifico 30/60", the IBAN of "Banca Uno" and 1,52 + 1,53. Emptying the terms,
// choosing "Banca Due", moving an instalment's due date, adding or deleting one asks before anything
// is written: "No" leaves the archive as the file states it and the form showing it; "Sì" stores the
// change, the invoice stays marked, and nothing more is asked for it.
TEST_P(PagamentoEsportato, AChangeOfThePaymentAsksBeforeAnythingIsWritten)
{
    const AzioneSulPagamento& a = GetParam();
    const std::string comeNelFile = pagamento();
    ASSERT_EQ(comeNelFile, pagamentoAtteso("3|1|%1 1.52 1 %2 1.53 1"));
    apri([&](TForm7& f) {
        a.fai(f, dialogs, bv::mbNo);
        EXPECT_EQ(avvisi(), 1);
        EXPECT_EQ(pagamento(), comeNelFile);
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 2);

        a.fai(f, dialogs, bv::mbYes);
        EXPECT_EQ(avvisi(), 2);
        EXPECT_EQ(pagamento(), pagamentoAtteso(a.dopo));
        if (a.uscita) dialogs.expectMessage(a.uscita, a.rispostaUscita);
        clic(f, "spdIndietro");
    });
    EXPECT_EQ(avvisi(), 2);
    EXPECT_EQ(pagamento(), pagamentoAtteso(a.dopo));
    EXPECT_EQ(valore("EsportatoXml").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Azioni, PagamentoEsportato, ::testing::ValuesIn(azioniSulPagamento),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
