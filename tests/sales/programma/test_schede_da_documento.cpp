/*
 * Drives the document editors through their windows, opens an article, customer or supplier card
 * from inside them, and compares what the database holds before and after the saves. Both tests
 * walk a table of cases: a case says how to reach the editor, which controls to use and what must
 * be stored. The windows are modal, so the code that acts on one is queued in dialogs before the
 * call that opens it, and these steps nest: list, document, card. Stored outcomes are read back by
 * SQL through valore, apart from what the screen shows.
 */
#include "apps/Brenvolt/QuotesOrdersWiring.h"
#include "apps/Brenvolt/SalesWiring.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "registries/TfrmClientiDett.h"
#include "registries/TfrmFornitDett.h"
#include "sales/TForm7.h"
#include "sales/TfrmConto.h"
#include "sales/TfrmDDT.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmNotaCredito.h"
#include "sales/TfrmPreventiviOrdini.h"
#include "stock/TfrmScarico.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"
#include "till/TfrmAssistenza.h"
#include "till/TfrmAssistenzaElenco.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Customer 1 and supplier 7 with their documents of this year: invoice 1 numbered 1 and invoice 2
// numbered 5, credit notes 3 (1) and 4 (5), a purchase invoice of the supplier; one article a
// document kind (with its own barcode), a ticket in the shop; the program's wiring of the
// documents' registry buttons.
class SchedeDaDocumento : public DataModuleTest {
protected:
    // The rows go in by SQL before riapriQuery runs on the data module, and the wiring and the
    // customer hook follow, so the forms a test opens start from the finished archive.
    void SetUp() override
    {
        // Article n has barcode 80000n and a stock of 10. The first test builds its barcodes and
        // expected stock from that, so a new article has to keep the pattern.
        conn().execScript(
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (3, 'Contanti', 0);"
            "insert into Clienti (ID, Cliente, NominativoVisualizzato, NominativoDocumenti, IdPaese, Sede_Nazione, Citta, Cap,"
            " Via, Iva, Codice, Annullato) values (1, 'Rossi', 'Rossi', 'Rossi', 'IT', 'IT', 'Roma', '00184', 'Via Nazionale',"
            " '01234567897', '', 0);"
            "insert into Ddt (Id, Numero, Data, Cliente_ID, Cliente, Natura, Quantita) values"
            " (1, 1, '2026-01-02 00:00:00', 1, 'Rossi', 'Merce', '1 PZ');"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, PrezzoCompleto, Sconto, AliquotaIva,"
            " Iva_Id, Ricambio, annullato) values"
            " (1, 'A1', 'Bullone', '800001', 10, 10, 12.2, 0, 22, 1, 1, 0),"
            " (2, 'A2', 'Dado', '800002', 10, 10, 12.2, 0, 22, 1, 1, 0),"
            " (3, 'A3', 'Vite', '800003', 10, 10, 12.2, 0, 22, 1, 1, 0),"
            " (4, 'A4', 'Rondella', '800004', 10, 10, 12.2, 0, 22, 1, 1, 0),"
            " (5, 'A5', 'Spazzola', '800005', 10, 10, 12.2, 0, 22, 1, 1, 0),"
            " (6, 'A6', 'Cinghia', '800006', 10, 10, 12.2, 0, 22, 1, 1, 0);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1, ModPagamento_Id = 3, ScontrinoFiscale = 1,"
            " Scarico_Cliente_id = 1, Carico_ModPagamento_Id = 3;");
        // The dates are built from the current year, since the second test types a date of this
        // year and needs number 5 taken in the same year. due is 2 January and tre is 3 January.
        const QString due = bv::dateText(QDate(QDate::currentDate().year(), 1, 2));
        const QString tre = bv::dateText(QDate(QDate::currentDate().year(), 1, 3));
        // Sales invoices and credit notes share this table and differ by FattNota, so numbers 1
        // and 5 occur once in either series.
        conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, Cliente, ModPagamento_Id) values"
                    " (1, 0, 0, 1, ?, 1, 'Rossi', 3), (2, 0, 0, 5, ?, 1, 'Rossi', 3),"
                    " (3, 0, 1, 1, ?, 1, 'Rossi', 3), (4, 0, 1, 5, ?, 1, 'Rossi', 3)",
                    {due, tre, due, tre});
        // A purchase invoice has Carico 1 and its number in NumeroCarico. Number 12 leaves 5 free,
        // which the last case of the second test relies on.
        conn().exec("insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione,"
                    " Fornitore_ID, Fornitore, ModPagamento_Id) values (6, 1, 0, 1, '12', ?, ?, 7, 'Bianchi', 3)",
                    {due, due});
        conn().exec("insert into Assistenza (Articolo, Codice, Cliente_ID, DataConsegnaNegozio) values ('Trapano', 'T', 1, ?)",
                    {bv::dateText(QDate::currentDate())});
        riapriQuery(*dm);
        collegaFatture(form1);
        collegaPreventiviOrdini(form1);
        // Set after the wiring so that this answer is the one in force: customer 1, with no window
        // to script.
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    void TearDown() override
    {
        // These hooks are static and outlive the fixture, while form1 is destroyed with it; left
        // set, they would carry this test's wiring into the next one.
        TForm7::anagrafiche = {};
        TForm7::sceltaCliente = nullptr;
        TForm7::apriOrdineCliente = nullptr;
        TfrmDocumentoCliente::sceltaCliente = nullptr;
    }

    QVariant valore(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p); }
    // `form` shown modally by `apri` while `azione` runs on it.
    void su(const std::function<void()>& apri, const std::function<void(QDialog&)>& azione)
    {
        // Queued before apri runs, because apri does not return until the window closes. Calls
        // nest: an azione may call su again to work on a window opened from its own.
        dialogs.expectModal([azione](QDialog& form) {
            // Qt gives keyboard focus inside the active window, so the form is made active before
            // azione types in it.
            QApplication::setActiveWindow(&form);
            azione(form);
            return int(QDialog::Accepted);
        });
        apri();
    }
    // The document `id` opened by "Avanti" of its list.
    void suDocumento(ListForm& lista, qint64 id, const std::function<void(QDialog&)>& azione)
    {
        // A missing row ends this helper alone, after recording the failure: no window is queued,
        // azione does not run and the caller goes on.
        ASSERT_TRUE(lista.query()->locate("Id", id));
        su([&] { lista.spdAvantiClick(); }, azione);
    }
    // The named control of `form`, its page brought forward as the user clicks its tab.
    template <class W>
    static W* controllo(QWidget& form, const char* nome)
    {
        // Gives null when no control of that type has the name. Nested tab sets work too, as each
        // tab widget holding the control on one of its pages is switched to that page; a control
        // on a hidden page could not take focus.
        W* w = form.findChild<W*>(QLatin1String(nome));
        if (!w) return nullptr;
        for (QTabWidget* pagine : form.findChildren<QTabWidget*>())
            for (int i = 0; i < pagine->count(); ++i)
                if (pagine->widget(i)->isAncestorOf(w)) pagine->setCurrentIndex(i);
        return w;
    }
    static void scrivi(QLineEdit* e, const QString& testo)
    {
        // Selecting first makes the typed text replace the old. Keystrokes are used instead of
        // setText because they pass through the control's own key handling, as a user's typing
        // does.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Members are destroyed in reverse order, so form1 goes while dialogs still exists.
    ScriptedDialogs dialogs;
    TForm1 form1;
};

// The article card opened from a document's row, twice with a scan between: the second scan moves
// the stock by SQL under the card's long-lived article list, the card shows it as stored, and both
// saves are the user's own, stored at the first "Indietro" with no message.
TEST_F(SchedeDaDocumento, TheArticleCardOfARowSavesAgainAfterTheNextScan)
{
    // One way to a document editor. apri brings the editor up, runs the given action on it and
    // returns when it has closed. Each way has an article of its own, so its stock starts at 10
    // whatever the ways before it moved.
    const struct Percorso {
        const char* nome;
        std::function<void(const std::function<void(QDialog&)>&)> apri;
        const char* barre;     // the barcode field
        const char* pulsante;  // the row's article card button
        int articolo;
    } percorsi[] = {
        {"banco",
         [this](const auto& azione) {
             // Two windows deep: the till list stays open while its insert button opens the
             // receipt, and the action runs on the receipt.
             su(apriRegistratoreCassa, [&](QDialog& lista) {
                 su([&] { clic(lista.findChild<QAbstractButton*>("spdInserisci")); }, azione);
             });
         },
         "Edit2", "SpeedButton5", 1},
        {"fattura",
         [this](const auto& azione) {
             // The new invoice gets its customer before the action scans anything. sceltaCliente
             // answers 1, so no choice window is queued for spdTrova.
             su([] { istanza(frmGrigliaFatture).spdInserisciClick(); }, [&](QDialog& form) {
                 clic(controllo<QAbstractButton>(form, "spdTrova"));
                 azione(form);
             });
         },
         "Edit2", "SpeedButton13", 2},
        {"DDT",
         [this](const auto& azione) {
             suDocumento(istanza(frmGrigliaDDT), 1, azione);
         },
         "Edit1", "SpeedButton4", 3},
        {"buono",
         [this](const auto& azione) {
             // The customer is chosen in code: the lookup gets its key, Table7 is put on the same
             // customer, and the click handler is called last, with both already in place for it.
             su([] { istanza(frmGrigliaConti).spdInserisciClick(); }, [&](QDialog& form) {
                 TfrmConto& f = *frmConto;
                 f.DBLookupComboBox3->setKeyValue(1);
                 form_DB->Table7->locate("Id", 1);
                 f.DBLookupComboBox3Click();
                 azione(form);
             });
         },
         "Edit2", "SpeedButton5", 4},
        {"ricambio di un ticket",
         [this](const auto& azione) {
             // The cast relies on BitBtn2 opening the ticket list. The list must hold the ticket
             // inserted by SetUp, or there is no row to open.
             su([] { clic(istanza(frmAssistenza).BitBtn2); }, [&](QDialog& lista) {
                 auto& l = static_cast<TfrmAssistenzaElenco&>(lista);
                 l.query()->first();
                 EXPECT_FALSE(l.query()->isEmpty());
                 su([&] { clic(l.speedButton("spdAvanti")); }, azione);
             });
         },
         "Edit1", "SpeedButton6", 5},
        {"scarico", [this](const auto& azione) { su(apriScarico, azione); }, "txtCodiceBarre",
         "SpeedButton5", 6},
    };
    for (const Percorso& p : percorsi) {
        SCOPED_TRACE(p.nome);
        // Both lambdas query the table at each call, so a value held by an open form cannot pass
        // for the stored one.
        const auto descrizione = [&] { return valore("select Descrizione from prezziar where Id = ?", {p.articolo}).toString(); };
        const auto giacenza = [&] { return valore("select Giacenza from prezziar where Id = ?", {p.articolo}).toDouble(); };
        p.apri([&](QDialog& documento) {
            // The document stays open over both rounds, so the second card meets an article list
            // that has already been used and saved once. The stock goes from 10 to 9 and then to
            // 8.
            for (int giro = 1; giro <= 2; ++giro) {
                SCOPED_TRACE(giro);
                QLineEdit* barre = controllo<QLineEdit>(documento, p.barre);
                ASSERT_TRUE(barre) << p.barre;
                barre->setFocus();
                // For articolo 3 this is 800003; Return then ends the scan.
                barre->setText(u"80000%1"_s.arg(p.articolo));
                QTest::keyClick(barre, Qt::Key_Return);
                EXPECT_DOUBLE_EQ(giacenza(), 10 - giro);
                // The text differs in each round, so the second save cannot pass on what the first
                // one stored.
                const QString scritta = u"Nuova %1"_s.arg(giro);
                bool chiusa = false;
                // chiusa turns true if the one click on spdIndietro closed the card. The lambda
                // sets it by reference while the clic further down is still waiting on the modal
                // card.
                dialogs.expectModal([&](QDialog& scheda) {
                    QApplication::setActiveWindow(&scheda);
                    // The card works on the current record of Table1, so the row's button has to
                    // have moved Table1 to the row's article.
                    EXPECT_EQ(form_DB->Table1->fieldByName("Id").asInteger(), p.articolo);
                    // The stock as stored, with the row's move.
                    EXPECT_EQ(QLocale(QLocale::Italian).toDouble(Form3->DBEdit4->text()), 10 - giro)
                        << Form3->DBEdit4->text().toStdString();
                    Form3->PageControl1->setCurrentIndex(0);
                    scrivi(Form3->DBEdit2, scritta);
                    clic(Form3->speedButton(u"spdIndietro"_s));
                    chiusa = !scheda.isVisible();
                    return int(QDialog::Accepted);
                });
                auto* pulsante = controllo<QAbstractButton>(documento, p.pulsante);
                // A disabled button ignores the click and would leave the queued card unopened, so
                // the button is checked first.
                ASSERT_TRUE(pulsante && pulsante->isEnabled()) << p.pulsante;
                clic(pulsante);
                EXPECT_TRUE(chiusa);
                EXPECT_EQ(descrizione(), scritta);
                // The save must not put back a stock read earlier: in the second round a card
                // still holding the first round's figure would store 9 instead of 8.
                EXPECT_DOUBLE_EQ(giacenza(), 10 - giro);
            }
        });
        EXPECT_TRUE(dialogs.done());
    }
}

// A registry card opened from a document whose header holds a typed date and a number another
// document of the year has: the card's save stores the card at the first "Indietro" and leaves the
// header unsaved; the document's own "Indietro" then refuses the number with its own check.
TEST_F(SchedeDaDocumento, ARegistryCardLeavesTheTypedHeaderToItsOwnEditor)
{
    const QString anno = QString::number(QDate::currentDate().year());
    // One card opened from one header. giaUsato also picks the ending: with a text, number 5 must
    // be refused and number 1 is typed back; with null, number 5 is free and must be stored.
    const struct Caso {
        const char* nome;
        std::function<ListForm&()> lista;
        qint64 documento;
        const char *data, *numero;         // the header's fields
        const char* colonnaNumero;
        const char* pulsante;              // beside the customer or supplier
        std::function<void()> rinomina;    // on the card that opens
        const char* anagrafica;            // the card's stored name: select, with the name it must have
        const char* giaUsato;              // the document's own refusal of number 5; none: the number is free
    } casi[] = {
        {"fattura, cliente \"...\"", [] () -> ListForm& { return istanza(frmGrigliaFatture); }, 1, "DBEdit1", "DBEdit2",
         "Num", "SpeedButton2", [] { scrivi(frmClientiDett->DBEdit1, u"Rossi Srl"_s); },
         "select count(*) from Clienti where ID = 1 and Cliente = 'Rossi Srl'", "già usato"},
        {"fattura, cliente \"+\"", [] () -> ListForm& { return istanza(frmGrigliaFatture); }, 1, "DBEdit1", "DBEdit2",
         "Num", "SpeedButton4", [] {
             // The new customer's address, as its lookups would set it.
             bv::Dataset* q = form_DB->Table7;
             q->edit();
             // The first element names std::pair and so fixes the type of the list, which lets the
             // others be bare braces.
             for (auto [colonna, v] : {std::pair{"IdPaese", "IT"}, {"Sede_Nazione", "IT"}, {"Citta", "Roma"}, {"Cap", "00100"},
                                       {"Via", "Via Po"}, {"Iva", "01234567897"}})
                 q->fieldByName(QLatin1String(colonna)).setValue(QString::fromLatin1(v));
             scrivi(frmClientiDett->DBEdit1, u"Verdi"_s);
         },
         "select count(*) from Clienti where Cliente = 'Verdi'", "già usato"},
        {"nota di credito, cliente \"...\"", [] () -> ListForm& { return istanza(frmGrigliaNoteCredito); }, 3, "DBEdit2",
         "DBEdit1", "Num", "SpeedButton4", [] { scrivi(frmClientiDett->DBEdit1, u"Rossi Srl"_s); },
         "select count(*) from Clienti where ID = 1 and Cliente = 'Rossi Srl'", "già usato"},
        {"fattura d'acquisto, fornitore \"...\"", [] () -> ListForm& { return istanza(frmGrigliaCarico); }, 6, "DBEdit3",
         "DBEdit2", "NumeroCarico", "SpeedButton4", [] { scrivi(frmFornitDett->DBEdit1, u"Bianchi Spa"_s); },
         "select count(*) from Fornitor where Id = 7 and Fornitore = 'Bianchi Spa'", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Number and day of the stored header as one text: for invoice 1, the number 1 and then
        // the year followed by -01-02. The time of day is cut off.
        const auto testata = [&] {
            return valore(u"select %1 || ' ' || substr(Data, 1, 10) from fattura where ID = ?"_s.arg(QLatin1String(c.colonnaNumero)),
                          {c.documento}).toString();
        };
        // Read anew for each case, because the first case leaves invoice 1 dated 10 January and
        // the second starts from that.
        const QString primaDi = testata();
        suDocumento(c.lista(), c.documento, [&](QDialog& documento) {
            // The day comes first: this is 10 January, which the checks below expect stored as the
            // year followed by -01-10.
            scrivi(controllo<QLineEdit>(documento, c.data), u"10/01/"_s + anno);
            scrivi(controllo<QLineEdit>(documento, c.numero), u"5"_s);
            bool chiusa = false;
            dialogs.expectModal([&](QDialog& scheda) {
                QApplication::setActiveWindow(&scheda);
                // rinomina reaches the card through its global pointer, so it runs here, while the
                // card is open.
                c.rinomina();
                clic(scheda.findChild<QAbstractButton*>("spdIndietro"));
                chiusa = !scheda.isVisible();
                return int(QDialog::Accepted);
            });
            auto* pulsante = controllo<QAbstractButton>(documento, c.pulsante);
            ASSERT_TRUE(pulsante && pulsante->isEnabled()) << c.pulsante;
            clic(pulsante);
            EXPECT_TRUE(chiusa);
            EXPECT_EQ(valore(QString::fromLatin1(c.anagrafica)).toInt(), 1);
            // The card's save must not carry the pending header along: the row still has its old
            // number and date, though both fields were typed over.
            EXPECT_EQ(testata(), primaDi);
            // What was typed is still on screen, for the document's own save.
            EXPECT_EQ(controllo<QLineEdit>(documento, c.numero)->text(), u"5"_s);
            if (c.giaUsato) {
                dialogs.expectMessage(QString::fromUtf8(c.giaUsato));
                clic(documento.findChild<QAbstractButton*>("spdIndietro"));
                EXPECT_TRUE(documento.isVisible());
                EXPECT_EQ(testata(), primaDi);
                // Number 5 still has one holder in the series, the invoice or credit note that had
                // it from SetUp. FattNota is 1 for document 3, the credit note case.
                EXPECT_EQ(valore(u"select count(*) from fattura where %1 = 5 and FattNota = ? and Carico = 0"_s
                                     .arg(QLatin1String(c.colonnaNumero)),
                                 {c.documento == 3 ? 1 : 0})
                              .toInt(),
                          1);
                // Its own number back: its own save stores the header.
                scrivi(controllo<QLineEdit>(documento, c.numero), u"1"_s);
                clic(documento.findChild<QAbstractButton*>("spdIndietro"));
                EXPECT_FALSE(documento.isVisible());
                // The number is the old one and the date is the typed one, so the typed date
                // outlived both the card and the refusal.
                EXPECT_EQ(testata(), u"1 %1-01-10"_s.arg(anno));
            } else {
                clic(documento.findChild<QAbstractButton*>("spdIndietro"));
                EXPECT_FALSE(documento.isVisible());
                // Number 12 has become 5, stored together with the typed date at the first click.
                EXPECT_EQ(testata(), u"5 %1-01-10"_s.arg(anno));
            }
        });
        EXPECT_TRUE(dialogs.done());
    }
}

}  // namespace
