/*
 * Checks what a workstation's forms do when another process works on the same database file. The
 * other side is a helper program started with QProcess: salva_numero competes for invoice numbers,
 * elimina deletes one record. Rounds with salva_numero are kept in step by files: via(r) gives the
 * start and esitoAltra(r) waits for the result. Messages are recorded in dialogs.testi instead of
 * being scripted, and each test looks at the part that belongs to its round. The forms are modal,
 * so the code for a window is queued before the call that opens it.
 */
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "support/DataModuleFixture.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "support/SceltaLista.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Messages are answered OK and kept: which of the two workstations is refused is the race's to
// decide, so the test cannot script it.
class MessaggiRegistrati : public ScriptedDialogs {
public:
    // No expectMessage is needed with this override. A message nobody foresaw shows up as one more
    // text in testi, which the tests count or compare.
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
        // There are two payment terms because the first test switches between them to make the
        // choice a real change.
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0), (2, 'Contanti', 0);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi');"
            "update opzioni set ModPagamento_Id = 1;");
        // Invoice 1 is the one edited here. Both invoices are dated today, so their numbers fall
        // in the same year.
        conn().exec("insert into fattura (ID, Carico, FattNota, NonNumerare, Storico, Num, Data, Cliente_ID, Cliente,"
                    " ModPagamento_Id) values (1, 0, 0, 0, 0, 1, ?, 1, 'Rossi', 1), (2, 0, 0, 0, 0, 2, ?, 1, 'Rossi', 1)",
                    {oggi, oggi});
        riapriQuery(*dm);
    }
    int conta(int numero)
    {
        // Counts the sales documents with this number: 1 is right, 2 would be a duplicate and 0 a
        // number neither side stored.
        return conn().scalar("select count(*) from fattura where Carico = 0 and Num = ?", {numero}).toInt();
    }
    // The other workstation's outcome of round `r`: true stored, false refused.
    bool esitoAltra(int r)
    {
        // Polls about every millisecond, for 30 seconds at most. If the file does not come, the
        // failed open is recorded and the empty read counts as refused.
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
        // Both runs count their rounds from 0, so in a shared folder the second would find the
        // signals and results of the first. With first numbers 100 and 200 the folders are named
        // 100 and 200.
        giri.setPath(cartella.filePath(QString::number(primo)));
        ASSERT_TRUE(giri.mkpath(QStringLiteral(".")));
        // The helper is looked for beside the test program, so the current directory does not
        // matter.
        altra.start(QCoreApplication::applicationDirPath() + QStringLiteral("/salva_numero"),
                    {db.path(), QStringLiteral("2"), QString::number(quanti), giri.path(), QString::number(primo)});
        ASSERT_TRUE(altra.waitForStarted());
    }
    // The file stays empty: its being there is the signal. The temporary QFile closes it at the
    // end of the statement.
    void via(int r) { QFile(giri.filePath(QStringLiteral("via%1").arg(r))).open(QIODevice::WriteOnly); }
    static void scrivi(bv::DBEdit* e, int numero)
    {
        // The old number is selected first so that the digits replace it: 103 typed over 102 must
        // not become 102103.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::number(numero));
    }

    // Members are destroyed in reverse order: altra goes first, and its destructor ends a process
    // still running, before cartella removes the folder with the round files.
    MessaggiRegistrati dialogs;
    QTemporaryDir cartella;
    QDir giri;
    QProcess altra;
};

// Through the payment-term choice (a quiet save of the header) and through "Indietro", round after
// round: the number is stored once, and exactly one of the two saves is refused with the message.
TEST_F(AltraPostazione, ANumberSavedAtTheSameInstantIsStoredOnceOnEveryPath)
{
    // Forty rounds use numbers 100 to 139 on the first path and 200 to 239 on the second, so the
    // two paths share none.
    constexpr int quanti = 40;
    const struct {
        const char* percorso;
        int primo;
    } casi[] = {{"modalita di pagamento", 100}, {"Indietro", 200}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.percorso);
        // The first number doubles as the mark of the path: changing 200 in the table means
        // changing it here too.
        const bool indietro = caso.primo == 200;
        avvia(quanti, caso.primo);
        TfrmGrigliaFatture& lista = istanza(frmGrigliaFatture);
        int rifiutiQui = 0, rifiutiAltra = 0;
        // One race for one number: type it, give the start, save, then compare the two outcomes.
        // It works on an invoice already open and leaves it open or closed, as the save decides.
        // In round 3 of the first path the number is 103.
        const auto giro = [&](TForm7& f, int r) {
            const int numero = caso.primo + r;
            // Marks where this round's messages begin, as testi keeps growing from round to round.
            const qsizetype prima = dialogs.testi.size();
            scrivi(f.DBEdit2, numero);
            // The start comes after the typing and right before the save, so that the two saves
            // fall close together. Given earlier, the other side could finish while the number is
            // still being typed.
            via(r);
            // On the payment path the term alternates, Contanti in even rounds and Rimessa diretta
            // in odd ones. The invoice starts on Rimessa diretta, so round 0 already changes it;
            // choosing the same term again would be no change.
            if (indietro) QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            else scegliDallaLista(f.DBLookupComboBox6, QString::fromUtf8(r % 2 ? "Rimessa diretta" : "Contanti"));
            const QStringList nuovi = dialogs.testi.mid(prima);
            EXPECT_LE(nuovi.size(), 1) << qPrintable(nuovi.join(u'\n'));
            const bool rifiutataQui = !nuovi.isEmpty();
            if (rifiutataQui) EXPECT_TRUE(nuovi.first().startsWith(QStringLiteral("Attenzione il numero %1 del ").arg(numero)) &&
                                          nuovi.first().contains(QStringLiteral("è già usato dalla fattura")))
                << qPrintable(nuovi.first());
            // This wait comes before the count, so the other save has ended by the time the table
            // is read.
            const bool salvataAltra = esitoAltra(r);
            EXPECT_EQ(conta(numero), 1) << "round " << r;
            // Exactly one side is refused: refused here and stored there, or the reverse. Both
            // stored or both refused make the two values equal and fail the check.
            EXPECT_NE(rifiutataQui, !salvataAltra) << "round " << r;
            rifiutiQui += rifiutataQui;
            rifiutiAltra += !salvataAltra;
        };
        if (indietro) {
            // A stored number closes the invoice, so this path opens it again for each round and
            // queues a modal step each time.
            for (int r = 0; r < quanti; ++r) {
                dialogs.expectModal([&](QDialog& form) {
                    QApplication::setActiveWindow(&form);
                    TForm7& f = *Form7;
                    giro(f, r);
                    if (f.isVisible()) {  // refused: the typed number is dropped
                        // The flag is cleared before leaving; otherwise spdIndietroClick would try
                        // the refused number again and the form could stay open.
                        f.RecordModificato = 0;
                        f.spdIndietroClick();
                    }
                    return int(QDialog::Accepted);
                });
                // The list opens its current row, so it has to be on invoice 1 in each round.
                ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
                lista.spdAvantiClick();
            }
        } else {
            // On this path the save leaves the invoice open, so one opening serves all forty
            // rounds.
            dialogs.expectModal([&](QDialog& form) {
                QApplication::setActiveWindow(&form);
                TForm7& f = *Form7;
                for (int r = 0; r < quanti; ++r) giro(f, r);
                // The last round may have ended in a refusal, with its number still in the header.
                f.RecordModificato = 0;
                f.spdIndietroClick();
                return int(QDialog::Accepted);
            });
            ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
            lista.spdAvantiClick();
        }
        EXPECT_TRUE(dialogs.done());
        // The helper has to end by itself once its rounds are over. Its error output goes into the
        // failure text, as nothing else shows it.
        ASSERT_TRUE(altra.waitForFinished(60000));
        EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
        // One refusal a round makes forty. How they split between the two sides is left to chance.
        EXPECT_EQ(rifiutiQui + rifiutiAltra, quanti);
    }
}

// Two articles chosen in an editor's picker, one of them deleted at another workstation before the
// choice is confirmed: the add is refused naming it as the picker showed it, no row is written and
// no stock moves, the other article included (the choice is added whole or not at all).
TEST_F(AltraPostazione, AnArticleDeletedAtAnotherWorkstationIsRefusedFromThePicker)
{
    // Purchase invoice 5 and transport document 3 join invoice 1 of SetUp, so that the editors
    // below have a document to open. The articles are not inserted here, because each round puts
    // them back.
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
    // Builds the opener of one editor. The returned function holds the list by reference and is
    // called later, in the loop: it puts the header table on the document, queues the action and
    // presses the list's button.
    const auto dallaLista = [this](ListForm& lista, bv::Dataset* testata, qint64 id) {
        return [this, &lista, testata, id](const Azione& azione) {
            ASSERT_TRUE(testata->locate("ID", id));
            dialogs.expectModal(azione);
            lista.spdAvantiClick();
        };
    };
    // righe counts a whole table, which works because the table starts empty and a refused add
    // leaves it so.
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
             // The receipt is a new one opened from the till list, so its action is queued inside
             // the list's own step, just before the click that needs it.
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
        // Emptied so that the comparison at the end of the round sees this round's messages and no
        // others.
        dialogs.testi.clear();
        // The helper deletes article 2 in each round, so both articles are put back with a stock
        // of 10 each.
        conn().execScript(
            "delete from prezziar;"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, AliquotaIva, Iva_Id, annullato) values"
            " (1, 'A1', 'Bullone', 10, 10, 22, 1, 0), (2, 'A2', 'Dado', 10, 5, 22, 1, 0);");
        // The rows were changed by SQL behind Table1, which has to read them again before the
        // picker shows them.
        form_DB->Table1->requery();
        e.apri([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            // Queued inside the editor's step and used when the click on spdInserisciDett, further
            // down, opens the picker.
            dialogs.expectModal([&](QDialog& picker) {
                QApplication::setActiveWindow(&picker);
                bv::DBGrid* griglia = Form2->DBGrid1;
                const auto clic = [&](int articolo, Qt::KeyboardModifiers tasti) {
                    // The row is looked up by key, so the test does not depend on the order of the
                    // picker. A negative row means the article is not in the list.
                    const int riga = form_DB->Table1->rowOfKey(articolo);
                    EXPECT_GE(riga, 0) << articolo;
                    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, tasti,
                                      griglia->visualRect(griglia->model()->index(riga, 0)).center());
                };
                // A plain click selects article 1 alone, and the click with Ctrl adds article 2 to
                // it.
                clic(1, {});
                clic(2, Qt::ControlModifier);
                // The deletion falls between the selection and its confirmation. Waiting for the
                // helper to end makes sure the row is gone when spdAvanti is pressed.
                QProcess elimina;
                elimina.start(QCoreApplication::applicationDirPath() + QStringLiteral("/elimina"),
                              {db.path(), QStringLiteral("prezziar"), QStringLiteral("2")});
                EXPECT_TRUE(elimina.waitForFinished(30000));
                EXPECT_EQ(elimina.exitCode(), 0) << elimina.readAllStandardError().toStdString();
                QTest::mouseClick(picker.findChild<QAbstractButton*>("spdAvanti"), Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            // The second page is brought forward before the insert button is clicked, as a user
            // would do.
            form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
            QTest::mouseClick(form.findChild<QAbstractButton*>("spdInserisciDett"), Qt::LeftButton);
            QTest::mouseClick(form.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(dialogs.done());
        // The whole text is compared, so a second message, from the picker or from leaving the
        // editor, would fail here as well.
        EXPECT_EQ(dialogs.testi.join(u'\n').toStdString(),
                  "Attenzione l'articolo A2 \"Dado\" non è più in archivio: è stato eliminato da un'altra postazione."
                  " Nessuna riga è stata aggiunta");
        EXPECT_EQ(conn().scalar(QString::fromLatin1(e.righe)).toInt(), 0);
        // Article 2 is gone, so the sum is the stock of article 1 alone, and 10 means it has not
        // moved.
        EXPECT_EQ(conn().scalar("select sum(Giacenza) from prezziar").toDouble(), 10);
    }
}

// The archive, a line per row of every table: what a form wrote, seen whole.
QStringList statoArchivio(bv::Connection& c)
{
    // Each line starts with the name of its table, so equal rows of two tables stay apart.
    QStringList righe;
    QSqlQuery tabelle = c.select(u"select name from sqlite_master where type = 'table' order by name"_s);
    while (tabelle.next()) {
        const QString tabella = tabelle.value(0).toString();
        QSqlQuery q = c.select(u"select * from \"%1\""_s.arg(tabella));
        while (q.next()) {
            QStringList valori{tabella};
            for (int i = 0; i < q.record().count(); ++i) valori << q.value(i).toString();
            righe << valori.join(u'|');
        }
    }
    // A select without an order promises none, and differenze needs both of its lists sorted the
    // same way.
    righe.sort();
    return righe;
}

// The lines of `dopo` not in `prima`, and those of `prima` gone from `dopo`.
QStringList differenze(const QStringList& prima, const QStringList& dopo)
{
    // Both lists must be sorted. A changed row appears twice, once as it was and once as it is;
    // equal lists give an empty result.
    QStringList d;
    std::set_symmetric_difference(prima.begin(), prima.end(), dopo.begin(), dopo.end(), std::back_inserter(d));
    return d;
}

// A record deleted at another workstation while it is typed in, in an editor and in each card: its
// "Indietro" says so and keeps the form with what was typed; then "Indietro" again, Escape or the
// window's close lets the form go with nothing written, and the list behind it browses the archive
// as it is.
TEST_F(AltraPostazione, AFormLetsGoOfARecordAnotherWorkstationDeleted)
{
    conn().execScript(
        "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
        "insert into Fornitor (Id, Fornitore, Annullato, Pagamento_ID) values (7, 'Bianchi', 0, 1);");
    riapriQuery(*dm);
    // Each record as it was before it went: given back before each round.
    const char* oggi = "strftime('%Y-%m-%d 00:00:00', 'now', 'localtime')";
    // The date is an SQL expression put in place of %1, so SQLite works out today's date at the
    // insert; in the purchase invoice one arg fills both places. The button that opens the form is
    // named in each case because the lists do not share one name for it.
    const struct {
        const char* nome;
        std::function<ListForm&()> lista;
        const char* avanti;  // the list's "Avanti"
        const char* tabella;
        qint64 id;
        QString ricrea;
        const char* campo;   // a text field of the form
    } schede[] = {
        {"fattura", [] () -> ListForm& { return istanza(frmGrigliaFatture); }, "spdAvanti", "fattura", 1,
         u"insert into fattura (ID, Carico, FattNota, NonNumerare, Storico, Num, Data, Cliente_ID, Cliente,"
         " ModPagamento_Id) values (1, 0, 0, 0, 0, 1, %1, 1, 'Rossi', 1)"_s.arg(QLatin1String(oggi)), "DBEdit3"},
        {"nota di credito", [] () -> ListForm& { return istanza(frmGrigliaNoteCredito); }, "spdAvanti", "fattura", 3,
         u"insert into fattura (ID, Carico, FattNota, NonNumerare, Storico, Num, Data, Cliente_ID, Cliente,"
         " ModPagamento_Id) values (3, 0, 1, 0, 0, 1, %1, 1, 'Rossi', 1)"_s.arg(QLatin1String(oggi)), "Note"},
        {"fattura di acquisto", [] () -> ListForm& { return istanza(frmGrigliaCarico); }, "spdAvanti", "fattura", 5,
         u"insert into fattura (ID, Carico, FattNota, Storico, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione,"
         " Fornitore_ID, Fornitore, ModPagamento_Id) values (5, 1, 0, 0, 1, '11', %1, %1, 7, 'Bianchi', 1)"_s
             .arg(QLatin1String(oggi)), "DBEdit6"},
        {"articolo", [] () -> ListForm& { return istanza(Form2); }, "spdAvanti", "prezziar", 1,
         u"insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, PrezzoCompleto, Sconto, AliquotaIva,"
         " Iva_Id, annullato) values (1, 'A1', 'Bullone', '800001', 10, 10, 12.2, 0, 22, 1, 0)"_s, "DBEdit2"},
        {"cliente", [] () -> ListForm& { return istanza(frmClienti); }, "SpeedButton3", "Clienti", 3,
         u"insert into Clienti (ID, Cliente, NominativoVisualizzato, NominativoDocumenti, IdPaese, Sede_Nazione, Citta,"
         " Cap, Via, Iva, Codice, Annullato) values (3, 'Verdi', 'Verdi', 'Verdi', 'IT', 'IT', 'Roma', '00184',"
         " 'Via Nazionale', '01234567897', '', 0)"_s, "DBEdit1"},
        {"fornitore", [] () -> ListForm& { return istanza(Fornitori); }, "SpeedButton3", "Fornitor", 8,
         u"insert into Fornitor (Id, Fornitore, Annullato, Pagamento_ID) values (8, 'Neri', 0, 1)"_s, "DBEdit1"},
    };
    // The ways out tried after the refusal. Six forms by three ways make eighteen rounds.
    enum class Uscita { Indietro, Esc, Chiusura };
    for (const auto& s : schede) {
        for (Uscita uscita : {Uscita::Indietro, Uscita::Esc, Uscita::Chiusura}) {
            SCOPED_TRACE(s.nome);
            SCOPED_TRACE(int(uscita));
            // Clears a record left by SetUp or by a failed round, so that the insert after it
            // cannot meet a duplicate key. With no such record it does nothing.
            conn().exec(u"delete from %1 where Id = ?"_s.arg(QLatin1String(s.tabella)), {s.id});
            conn().exec(s.ricrea);
            ListForm& lista = s.lista();
            bv::Dataset* elenco = lista.query();
            // A round that failed leaves no edit behind for the next: each case is told on its own.
            if (elenco->state() == bv::Dataset::State::Edit) elenco->cancel();
            elenco->requery();
            // testi is not emptied in this test, so this mark separates the round's messages from
            // those before it.
            const qsizetype primi = dialogs.testi.size();
            // The outer of two steps: the list's window, inside which the record's form is opened
            // and closed.
            dialogs.expectModal([&](QDialog& finestra) {
                QApplication::setActiveWindow(&finestra);
                const int riga = elenco->rowOfKey(s.id);
                EXPECT_GE(riga, 0);
                // The click makes the record's row the current one, which the button pressed later
                // opens.
                QTest::mouseClick(lista.DBGrid1->viewport(), Qt::LeftButton, {},
                                  lista.DBGrid1->visualRect(lista.DBGrid1->model()->index(riga, 0)).center());
                dialogs.expectModal([&](QDialog& form) {
                    QApplication::setActiveWindow(&form);
                    auto* campo = form.findChild<QLineEdit*>(QLatin1String(s.campo));
                    // Without the field the rest of the round cannot run, so the failure is
                    // recorded and the form is answered as rejected.
                    if (!campo) {
                        ADD_FAILURE() << s.campo;
                        return int(QDialog::Rejected);
                    }
                    // A field on a hidden page takes no focus, so its page comes forward, through
                    // nested tab sets as well.
                    for (QTabWidget* pagine : form.findChildren<QTabWidget*>())
                        for (int i = 0; i < pagine->count(); ++i)
                            if (pagine->widget(i)->isAncestorOf(campo)) pagine->setCurrentIndex(i);
                    campo->setFocus();
                    campo->selectAll();
                    // Typed before the deletion, so the form already holds an unsaved change when
                    // the record disappears.
                    QTest::keyClicks(campo, u"Scritto qui"_s);
                    QProcess elimina;
                    elimina.start(QCoreApplication::applicationDirPath() + u"/elimina"_s,
                                  {db.path(), QString::fromLatin1(s.tabella), QString::number(s.id)});
                    EXPECT_TRUE(elimina.waitForFinished(30000));
                    EXPECT_EQ(elimina.exitCode(), 0) << elimina.readAllStandardError().toStdString();
                    // Taken after the deletion, so the comparison further down shows what the form
                    // wrote and not the helper's delete.
                    const QStringList archivio = statoArchivio(conn());

                    QTest::mouseClick(form.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
                    EXPECT_TRUE(form.isVisible());
                    const QStringList detti = dialogs.testi.mid(primi);
                    EXPECT_EQ(detti.size(), 1) << qPrintable(detti.join(u'\n'));
                    EXPECT_TRUE(!detti.isEmpty() && detti.first().startsWith(u"Il record non esiste più: un'altra postazione lo ha eliminato."_s))
                        << qPrintable(detti.join(u'\n'));
                    EXPECT_EQ(campo->text().toStdString(), "Scritto qui");

                    // Escape is sent to the field that was typed in, while close() asks the window
                    // itself to go.
                    switch (uscita) {
                    case Uscita::Indietro: QTest::mouseClick(form.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton); break;
                    case Uscita::Esc: QTest::keyClick(campo, Qt::Key_Escape); break;
                    case Uscita::Chiusura: form.close(); break;
                    }
                    EXPECT_FALSE(form.isVisible());
                    // The count is still one above the mark, so the second way out asks and
                    // reports nothing.
                    EXPECT_EQ(dialogs.testi.size(), primi + 1) << qPrintable(dialogs.testi.mid(primi).join(u'\n'));
                    // The comparison covers every table, so a record written back or a stray
                    // detail row would show here.
                    const QStringList scritto = differenze(archivio, statoArchivio(conn()));
                    EXPECT_TRUE(scritto.isEmpty()) << qPrintable(scritto.join(u'\n'));
                    return int(QDialog::Accepted);
                });
                // The click returns when the form has closed, so the checks after it run with the
                // list still open.
                QTest::mouseClick(lista.speedButton(QLatin1String(s.avanti)), Qt::LeftButton);
                // The list behind browses the archive as it is.
                EXPECT_EQ(elenco->state(), bv::Dataset::State::Browse);
                // A negative row means not found: the list has dropped the record without the test
                // asking it to read again.
                EXPECT_LT(elenco->rowOfKey(s.id), 0);
                lista.spdIndietroClick();
                return int(QDialog::Accepted);
            });
            // An error that gets out of the windows is recorded as a failure of this round, and
            // the loop goes on with the next.
            try {
                if (&lista == Form2) apriArchivioArticoli();
                else lista.showModal();
            } catch (const bv::Error& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
            EXPECT_TRUE(dialogs.done());
            // Counted again once the list has closed too, so a write on leaving the list would
            // also be noticed.
            EXPECT_EQ(conn().scalar(u"select count(*) from %1 where Id = ?"_s.arg(QLatin1String(s.tabella)), {s.id}).toInt(), 0);
        }
    }
}

}  // namespace
