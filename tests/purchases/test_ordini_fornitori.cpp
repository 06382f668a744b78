/*
 * Checks purchase orders to suppliers, from the arithmetic of their totals up to the form a user
 * drives. Tests start from one seeded archive, add an order or open the form, run the
 * application's code and read the outcome back through SQL or the live datasets of form_DB.
 * Dialogs run modally, so their answers have to be queued before the click that opens them, and
 * checks on an open form sit inside the queued callbacks. Many expected sums follow from the
 * seeded prices, discounts and rates, so a change to the seed moves figures in several tests.
 */
#include "BrenvoltPaths.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/DocumentiVendita.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "exchange/TfrmEmail.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "purchases/OrdiniFornitori.h"
#include "purchases/TfrmModificaOrdiniRighe.h"
#include "purchases/TfrmOrdini.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Supplier 7 Alfa (with an address) and 8 Gamma (without); VAT 91 at 22 and 92 at 22.5. Articles
// of Alfa: 1 Vite M3 (barcode 123) and 2 Dado M3 under their minimum, 3 Rondella under it but on
// an old invoiced order of Alfa in the history, 4 Bullone at its minimum, 5 Molla under it with a
// fractional stock and rate, 8 an article without description under it, 9 Perno without stock;
// 6 Chiodo under it but withdrawn; 7 Gancio under it but of Gamma.
class OrdiniFornitori : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Ids are written out because the tests look rows up by them. Order 90 is in the history
        // and order 91 is not, so 4 is the highest number that counts and the next new order gets
        // 5. PrezzoFornitore includes discount and tax: article 1 costs 10 less 10 %, so 9, and
        // 10.98 at 22 %.
        conn().execScript(
            "insert into Fornitor (Id, Fornitore, Email, Annullato) values (7, 'Alfa', 'alfa@example.com', 0),"
            " (8, 'Gamma', '', 0);"
            "insert into Iva (ID, Descrizione, Iva) values (91, 'Iva 22', 22), (92, 'Iva 22,5', 22.5);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, annullato, Fornitore_ID, Giacenza, QuaMinima,"
            " Fornitore_ValoreUnitario, Fornitore_Sconto1, Fornitore_Iva_id, Fornitore_AliquotaIva, PrezzoFornitore) values"
            " (1, 'V1', 'Vite M3', '123', 0, 7, 2, 10, 10, 10, 91, 22, 10.98),"
            " (2, 'D1', 'Dado M3', null, 0, 7, -1, 4, 2, null, 91, 22, 2.44),"
            " (3, 'R1', 'Rondella', null, 0, 7, 0, 5, 1, null, 91, 22, 1.22),"
            " (4, 'B1', 'Bullone', null, 0, 7, 5, 5, 1, null, 91, 22, 1.22),"
            " (5, 'M1', 'Molla', null, 0, 7, 1.5, 4, 4, null, 92, 22.5, 4.9),"
            " (6, 'X1', 'Chiodo', null, 1, 7, 0, 5, 1, null, 91, 22, 1.22),"
            " (7, 'G1', 'Gancio', null, 0, 8, 0, 5, 1, null, 91, 22, 1.22),"
            " (8, 'N1', null, null, 0, 7, 0, 1, 1, null, null, 0, 1),"
            " (9, 'P1', 'Perno', null, 0, 7, null, 5, 1, null, 91, 22, 1.22);"
            "insert into OrdiniTestata (Id, Numero, Data, Fornitore_ID, Fatturato, Storico) values"
            " (90, 9, '2023-05-02 00:00:00', 7, 1, 1), (91, 4, '2026-01-10 00:00:00', 8, 0, 0);"
            "insert into OrdiniRighe (Ordine_ID, Articolo_ID, Um) values (90, 3, 2);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 91, Spese_di_Trasporto = 12.2, PrezzoOrdini = 1;");
        // The rows went in by plain SQL, so the data module's queries are reopened before a form
        // reads them.
        riapriQuery(*dm);
    }
    // A null or missing value comes back as 0, so an expected 0 does not tell an empty result from
    // a stored zero.
    double numero(const char* sql, const QVariantList& p = {}) { return conn().scalar(QString::fromLatin1(sql), p).toDouble(); }
    // Creates an order through the application's own routine, so it is numbered like a real one,
    // then sets the supplier by SQL. Passing 0 gives an order whose supplier matches nobody, which
    // the tests use as the case without a supplier.
    qint64 nuovoOrdine(int fornitore)
    {
        const qint64 id = CreaDocumentoVendita(conn(), ordineFornitore(), {});
        conn().exec("update OrdiniTestata set Fornitore_ID = ? where Id = ?", {fornitore, id});
        return id;
    }
    // The three header figures of an order, used both for expected values and for what was stored,
    // so the two compare field by field.
    struct Totali {
        double imponibile, imposta, totale;
    };
    Totali totali(qint64 ordine)
    {
        // Values are taken by position, so the column order must match the struct. An order that
        // does not exist yields an empty record and reads as three zeros.
        const QSqlRecord r = conn().firstRow("select TotImponibile, TotImposta, TotaleOrdine from OrdiniTestata where Id = ?", {ordine});
        return {r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble()};
    }

    // A member, so every test gets a fresh script: googletest builds a new fixture object for each
    // one.
    ScriptedDialogs dialogs;
};

// Works on bare rows without a form. Discounts apply one after the other, not added up: four of 10
// % on 100 leave 65.61, where a sum would leave 60. Tax at 22 % is then 14.43 and the total 80.04.
TEST_F(OrdiniFornitori, TotalsCascadeFourDiscountsAndTakeEachRateAsStored)
{
    // The fields follow the order of the placeholders in the insert below, from quantity and price
    // through the discounts to the rate.
    struct Riga {
        double um, prezzo, s1, s2, s3, s4, aliquota;
    };
    // In the first case 25 less 10 % and 5 % is 21.375, and with the 3 of the second row the
    // taxable amount is stored as 24.38. Tax is 4.70 at 22 % plus 0.30 at 10 %, so 5.00.
    const struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        Totali atteso;
    } casi[] = {
        {"due righe", {{2, 12.5, 10, 5, 0, 0, 22}, {1, 3, 0, 0, 0, 0, 10}}, {24.38, 5.00, 29.38}},
        {"aliquota con decimali", {{1, 100, 0, 0, 0, 0, 22.5}}, {100, 22.5, 122.5}},
        {"quattro sconti in cascata", {{1, 100, 10, 10, 10, 10, 22}}, {65.61, 14.43, 80.04}},
        {"sconto negativo ignorato", {{1, 10, -5, 0, 0, 0, 0}}, {10, 0, 10}},
        {"nessuna riga", {}, {0, 0, 0}},
    };
    for (const Caso& k : casi) {
        const qint64 ordine = nuovoOrdine(7);
        // The header starts with wrong figures, so the case without rows proves that zeros are
        // written and not merely left there.
        conn().exec("update OrdiniTestata set TotImponibile = 1, TotImposta = 1, TotaleOrdine = 1 where Id = ?", {ordine});
        // The rows carry no computed amounts, so the totals have to come from quantity, price,
        // discounts and rate.
        for (const Riga& r : k.righe)
            conn().exec("insert into OrdiniRighe (Ordine_ID, TipoRiga, Um, ValoreUnitario, Sconto, Sconto2, Sconto3, Sconto4,"
                        " AliquotaIva) values (?, 'N', ?, ?, ?, ?, ?, ?, ?)",
                        {ordine, r.um, r.prezzo, r.s1, r.s2, r.s3, r.s4, r.aliquota});
        AggiornaTotaliRighe(conn(), ordineFornitore(), ordine);
        const Totali t = totali(ordine);
        // This comparison tolerates only a few units in the last binary place, so a header left
        // unrounded, such as 24.375, would fail.
        EXPECT_DOUBLE_EQ(t.imponibile, k.atteso.imponibile) << k.nome;
        EXPECT_DOUBLE_EQ(t.imposta, k.atteso.imposta) << k.nome;
        EXPECT_DOUBLE_EQ(t.totale, k.atteso.totale) << k.nome;
    }
}

// An article qualifies when its stock is below its minimum and it is on no order of this supplier,
// historic ones included. The order is filled twice and then a further one is tried, to show how
// the exclusions are worded in each case.
TEST_F(OrdiniFornitori, ReorderAddsTheShortfallOfArticlesOnNoOrderOfTheSupplier)
{
    const qint64 ordine = nuovoOrdine(7);
    const EsitoSottoscorta esito = ImportaSottoscorta(conn(), ordine);
    // Four rows but three names in the message: article 8 has no description, so it is ordered
    // without being listed.
    EXPECT_EQ(esito.righe, 4);
    EXPECT_EQ(MessaggioSottoscorta(esito),
              QStringLiteral("Articoli Inseriti correttamente : \nVite M3; Dado M3; Molla; \n Articoli Esclusi: \nRondella (già nell'ordine n° 9 del 02/05/2023);  "));
    // Quantity, taxable amount and total of each row are the shortfall's.
    const struct {
        // Quantity is minimum less stock, and a negative stock adds to it: article 2 needs 4 -
        // (-1) = 5. Article 1 needs 10 - 2 = 8, at 9 each after discount, so 72, and 87.84 with
        // tax.
        int articolo;
        double um, imponibile, totale;
    } righe[] = {{1, 8, 72, 87.84}, {2, 5, 10, 12.2}, {5, 2.5, 10, 12.25}, {8, 1, 1, 1.22}};  // 8: no rate, the standard
    EXPECT_EQ(numero("select count(*) from OrdiniRighe where Ordine_ID = ?", {ordine}), 4);
    for (const auto& r : righe) {
        const QSqlRecord v = conn().firstRow(
            "select Um, TotaleImponibile, ValoreTotale, TipoRiga, Storico from OrdiniRighe where Ordine_ID = ? and Articolo_ID = ?",
            {ordine, r.articolo});
        // Stops the test when the row is missing, since the comparisons below would otherwise read
        // zeros and blur the cause.
        ASSERT_FALSE(v.isEmpty()) << r.articolo;
        EXPECT_DOUBLE_EQ(v.value(0).toDouble(), r.um) << r.articolo;
        EXPECT_DOUBLE_EQ(v.value(1).toDouble(), r.imponibile) << r.articolo;
        EXPECT_DOUBLE_EQ(v.value(2).toDouble(), r.totale) << r.articolo;
        EXPECT_EQ(v.value(3).toString(), QStringLiteral("N"));
        EXPECT_EQ(v.value(4).toInt(), 0);
    }
    // Taxable amounts 72 + 10 + 10 + 1 make 93, and the taxes 15.84 + 2.20 + 2.25 + 0.22 make
    // 20.51.
    const Totali t = totali(ordine);
    EXPECT_DOUBLE_EQ(t.imponibile, 93);
    EXPECT_DOUBLE_EQ(t.imposta, 20.51);
    EXPECT_DOUBLE_EQ(t.totale, 113.51);
    EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 2);  // orders move no stock

    // A second run finds every candidate on an order of the supplier, and says which; a third order
    // names the latest order holding each.
    const EsitoSottoscorta ancora = ImportaSottoscorta(conn(), ordine);
    // Stock has not moved, so the shortfall is still there. What keeps the rows from being added
    // again is the check for articles already ordered.
    EXPECT_EQ(ancora.righe, 0);
    EXPECT_EQ(MessaggioSottoscorta(ancora),
              QStringLiteral("Articoli Inseriti correttamente : \nNessuno\n Articoli Esclusi: \n"
                             "Vite M3 (già in questo ordine);  Dado M3 (già in questo ordine);  "
                             "Rondella (già nell'ordine n° 9 del 02/05/2023);  Molla (già in questo ordine);  "
                             " (già in questo ordine);  "));
    // Gives the filled order a number and date of its own, because the reason for an exclusion
    // quotes both.
    conn().exec("update OrdiniTestata set Numero = 31, Data = '2026-02-03 00:00:00' where Id = ?", {ordine});
    const EsitoSottoscorta altro = ImportaSottoscorta(conn(), nuovoOrdine(7));
    EXPECT_TRUE(altro.esclusi.startsWith(QStringLiteral("Vite M3 (già nell'ordine n° 31 del 03/02/2026);  ")))
        << altro.esclusi.toStdString();
    EXPECT_TRUE(altro.esclusi.contains(QStringLiteral("Rondella (già nell'ordine n° 9 del 02/05/2023);  ")));
    // The later runs have left the first order's rows as they were.
    EXPECT_EQ(numero("select count(*) from OrdiniRighe where Ordine_ID = ?", {ordine}), 4);
    // Without a supplier: nothing at all.
    const EsitoSottoscorta senza = ImportaSottoscorta(conn(), nuovoOrdine(0));
    EXPECT_EQ(MessaggioSottoscorta(senza), QStringLiteral("Articoli Inseriti correttamente : \nNessuno\n Articoli Esclusi: \nNessuno"));
}

// Compares the message line by line, blank lines included. The rows are inserted with Vite first,
// so finding Dado on top proves the sort, and the row without a code proves that its label is
// dropped along with the value.
TEST_F(OrdiniFornitori, EmailListsTheRowsByDescriptionAndSignsWithTheFirm)
{
    conn().execScript("insert into OrdiniTestata (Id, Numero, Data, Fornitore_ID, TotaleOrdine) values"
                      " (12, 12, '2024-03-05 00:00:00', 7, 29.38), (13, 13, '2024-03-06 00:00:00', 8, 30);"
                      "insert into OrdiniRighe (Ordine_ID, Codice, Descrizione, Um) values (12, 'A1', 'Vite', 8), (12, null, 'Dado', 5);");
    const std::optional<EmailOrdine> m = EmailOrdineFornitore(conn(), 12, true, QStringLiteral("Beta"));
    // The result is optional and empty when no e-mail can be made, so it is checked before the
    // first access.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->destinatario, QStringLiteral("alfa@example.com"));
    EXPECT_EQ(m->oggetto, QStringLiteral("Ordine Beta"));
    const QStringList atteso{
        QStringLiteral("Gentilissimo Alfa in riferimento a questo Ordine n°12 Data: 05/03/2024"),
        QStringLiteral(" ho necessità di richiederle i seguenti articoli : "),
        QString(),
        QString(),
        QStringLiteral("Articolo : Dado    Quantità : 5"),
        QStringLiteral("Codice : A1  Articolo : Vite    Quantità : 8"),
        QString(),
        QStringLiteral(" Totale Ordine : €29,38"),
        QString(),
        QString(),
        QStringLiteral("Distinti saluti :Beta"),
    };
    const QStringList righe = m->testo.split(QLatin1Char('\n'));
    // A fatal check, because the loop below indexes both lists and must not run past the shorter
    // one.
    ASSERT_EQ(righe.size(), atteso.size()) << m->testo.toStdString();
    for (int i = 0; i < atteso.size(); ++i) EXPECT_EQ(righe.at(i), atteso.at(i)) << "riga " << i + 1;

    // Without prices the total line goes; a total of thousands has no separator, a whole one no decimals.
    const QStringList senzaPrezzi = EmailOrdineFornitore(conn(), 12, false, QStringLiteral("Beta"))->testo.split(QLatin1Char('\n'));
    // Two of the eleven lines go: the total and one of the blank lines around it.
    EXPECT_EQ(senzaPrezzi.size(), 9);
    EXPECT_FALSE(senzaPrezzi.join(QLatin1Char('|')).contains(QStringLiteral("Totale")));
    // The line break belongs to the expected text. Without it "€30" would also match "€30,00", and
    // "€1234,5" would match "€1234,50".
    for (const auto& [totale, testo] : {std::pair{30.0, "€30\n"}, std::pair{1234.5, "€1234,5\n"}}) {
        conn().exec("update OrdiniTestata set TotaleOrdine = ? where Id = 12", {totale});
        EXPECT_TRUE(EmailOrdineFornitore(conn(), 12, true, QStringLiteral("Beta"))->testo.contains(QString::fromUtf8(testo))) << testo;
    }
    // No address (empty text) or no supplier: no e-mail.
    EXPECT_FALSE(EmailOrdineFornitore(conn(), 13, true, QStringLiteral("Beta")));
    EXPECT_FALSE(EmailOrdineFornitore(conn(), nuovoOrdine(0), true, QStringLiteral("Beta")));
}

// Two real processes add 60 orders each to the same database file. The number has to be picked and
// stored as one step; if both read the same highest number, the count of distinct numbers falls
// short.
TEST_F(OrdiniFornitori, TwoWorkstationsAddingOrdersAtOnceNeverShareANumber)
{
    QProcess a, b;
    // Both are started before either is waited for, otherwise they would run one after the other
    // and never compete.
    for (QProcess* p : {&a, &b}) {
        // Error output joins standard output, so the text shown when an exit code is wrong holds
        // both.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(BV_CREA_FATTURE_HELPER), {db.path(), QStringLiteral("60"), QStringLiteral("ordini")});
    }
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // Besides order 4 of the year (the history's 9 does not count).
    EXPECT_EQ(numero("select count(distinct Numero) from OrdiniTestata where Storico = 0"), 121);
    // 120 new orders starting from 5 end at 124. Together with the distinct count this rules out
    // gaps as well as duplicates.
    EXPECT_EQ(numero("select min(Numero) from OrdiniTestata where Id not in (90, 91)"), 5);
    EXPECT_EQ(numero("select max(Numero) from OrdiniTestata"), 124);
}

// The form as a user drives it: a new order from the list, the supplier, rows by barcode and
// code, the row editor, the e-mail.
TEST_F(OrdiniFornitori, ANewOrderTakesRowsOnceItsSupplierIsSaved)
{
    TfrmGrigliaOrdini& lista = istanza(frmGrigliaOrdini);
    // Queued now and run later, inside the click on "spdInserisci" near the end of the test.
    // Nested dialogs are queued from within, each just before the action that opens it.
    dialogs.expectModal([this](QDialog& d) {
        // Qt gives keyboard focus to a widget only in the active window, and the typing and focus
        // changes below depend on it.
        QApplication::setActiveWindow(&d);
        auto& f = static_cast<TfrmOrdini&>(d);
        bv::Dataset* t = form_DB->TableOrdiniTestata;
        bv::Dataset* r = form_DB->TableOrdiniRighe;
        EXPECT_EQ(t->fieldByName("Numero").asInteger(), 5);
        EXPECT_TRUE(f.isSpeedButtonVisible("spdAnnulla"));
        // The rows wait for the supplier.
        dialogs.expectMessage("Attenzione: Prima di inserire le righe è necessario salvare il Fornitore!!!");
        // The form refuses the page change and goes back to the first page, so the index is read
        // again right after being set.
        f.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        EXPECT_TRUE(f.GroupBox1->isHidden());
        auto* fornitore = f.findChild<bv::DBLookupComboBox*>("DBLookupComboBox1");
        fornitore->setKeyValue(7);
        // The signal is emitted by the test, so the form reacts as it would to a user's choice and
        // stores the supplier. The name on the order then shows that the reaction ran.
        emit fornitore->keyValueChanged(7);
        EXPECT_EQ(t->fieldByName("Fornitore").asString(), "Alfa");
        f.PageControl1->setCurrentIndex(1);
        EXPECT_FALSE(f.GroupBox1->isHidden());

        QTest::keyClicks(f.campoBarre, "123");
        QTest::keyClick(f.campoBarre, Qt::Key_Return);
        EXPECT_TRUE(f.campoBarre->text().isEmpty());
        dialogs.expectMessage("Codice non trovato!!!");
        // The unknown code must not remain in the field: M1 is typed next without clearing it, and
        // ZZM1 would find nothing.
        QTest::keyClicks(f.campoCodice, "ZZ");
        QTest::keyClick(f.campoCodice, Qt::Key_Return);
        QTest::keyClicks(f.campoCodice, "M1");
        QTest::keyClick(f.campoCodice, Qt::Key_Return);
        EXPECT_EQ(r->recordCount(), 2);
        // Vite 10 less 10 % at 22 %, Molla 4 at 22.5 %: as priced on the supplier's side.
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImponibile").asFloat(), 13);
        // Vite is 9 with tax 1.98 and Molla is 4 with tax 0.90, so 13 and 2.88.
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImposta").asFloat(), 2.88);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotaleOrdine").asFloat(), 15.88);

        // The row editor on Vite: quantity 3, "Indietro" stores it with the totals.
        EXPECT_TRUE(r->locate("Articolo_ID", 1));
        dialogs.expectModal([](QDialog& e) {
            auto& ed = static_cast<TfrmModificaOrdiniRighe&>(e);
            QApplication::setActiveWindow(&ed);
            ed.DBEdit2->setFocus();
            ed.DBEdit2->selectAll();
            QTest::keyClicks(ed.DBEdit2, "3");
            // Three pieces at 9 are 27, and 32.94 with tax. The figure is checked before the row
            // is stored.
            ed.DBEdit6->setFocus();  // leaving the quantity recomputes the total
            EXPECT_DOUBLE_EQ(form_DB->TableOrdiniRighe->fieldByName("ValoreTotale").asFloat(), 32.94);
            ed.findChild<QToolButton*>("spdIndietro")->click();
            EXPECT_FALSE(ed.isVisible());
            return int(QDialog::Accepted);
        });
        f.findChild<QToolButton*>("spdAvantiDett")->click();
        // The header follows the stored row: 27 + 4 = 31, and tax 5.94 + 0.90 brings it to 37.84.
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImponibile").asFloat(), 31);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotaleOrdine").asFloat(), 37.84);

        // The e-mail form opens on the supplier with the request.
        dialogs.expectModal([](QDialog& e) {
            auto& m = static_cast<TfrmEmail&>(e);
            EXPECT_EQ(m.txtDestinatario->count(), 1);
            EXPECT_EQ(m.txtDestinatario->item(0)->text(), "alfa@example.com");
            EXPECT_EQ(m.txtAllegati->count(), 0);
            // The quantity typed a moment ago is in the text, so the request is built from the row
            // as stored.
            EXPECT_TRUE(m.txtTesto->toPlainText().contains(QStringLiteral("Codice : V1  Articolo : Vite M3    Quantità : 3")));
            return int(QDialog::Rejected);
        });
        f.findChild<QToolButton*>("spdEmail")->click();

        // "Elimina" takes the current row without asking.
        f.findChild<QToolButton*>("spdEliminaDett")->click();
        EXPECT_EQ(r->recordCount(), 1);
        f.findChild<QToolButton*>("spdIndietro")->click();
        return int(QDialog::Accepted);
    });
    lista.findChild<QToolButton*>("spdInserisci")->click();
    EXPECT_EQ(numero("select count(*) from OrdiniRighe where Ordine_ID = (select Id from OrdiniTestata where Numero = 5)"), 1);
    // The order has come and gone through the form, and both stocks are still the seeded ones.
    EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 2);
    EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 5"), 1.5);
}

// Whichever way an article comes onto the order (barcode, picker, reorder), its row carries the
// article's department.
TEST_F(OrdiniFornitori, EveryArticleRowCarriesTheArticlesDepartment)
{
    // The case has no else branch, so article 8 gets a null department and stands for an article
    // without one.
    conn().exec("update prezziar set Reparto = case Id when 1 then 'Viti' when 2 then 'Dadi' when 5 then 'Molle' end");
    TfrmGrigliaOrdini& lista = istanza(frmGrigliaOrdini);
    dialogs.expectModal([this](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto& f = static_cast<TfrmOrdini&>(d);
        auto* fornitore = f.findChild<bv::DBLookupComboBox*>("DBLookupComboBox1");
        fornitore->setKeyValue(7);
        emit fornitore->keyValueChanged(7);
        f.PageControl1->setCurrentIndex(1);
        QTest::keyClicks(f.campoBarre, "123");
        QTest::keyClick(f.campoBarre, Qt::Key_Return);
        dialogs.expectModal([](QDialog&) {
            auto* grid = Form2->DBGrid1;
            // Cleared first, so that the pick is Dado alone whatever row the grid had selected
            // when it opened.
            grid->clearSelection();
            grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(2), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
        f.findChild<QToolButton*>("spdInserisciDett")->click();
        // Vite and Dado are on the order by now, so the reorder names Molla. Article 8 is added
        // too, but has no name to show.
        dialogs.expectMessage("Articoli Inseriti correttamente : \nMolla; ");
        f.findChild<QAction*>("PopupImportaTutti")->trigger();
        f.findChild<QToolButton*>("spdIndietro")->click();
        return int(QDialog::Accepted);
    });
    lista.findChild<QToolButton*>("spdInserisci")->click();
    // In SQL a null makes the whole concatenation null, so the missing department is replaced by a
    // dash to keep its row readable.
    QSqlQuery q = conn().select("select Articolo_ID || ':' || ifnull(Reparto, '-') from OrdiniRighe"
                                " where Ordine_ID = (select Id from OrdiniTestata where Numero = 5) order by Articolo_ID");
    QStringList righe;
    while (q.next()) righe << q.value(0).toString();
    EXPECT_EQ(righe, (QStringList{"1:Viti", "2:Dadi", "5:Molle", "8:-"}));
}

// A trigger makes the database reject the update, then is dropped so that the same editor can save
// on a second try.
TEST_F(OrdiniFornitori, ARowTheArchiveRefusesSaysWhyAndTheEditorStays)
{
    const qint64 ordine = nuovoOrdine(7);
    AggiungiRigaArticolo(conn(), ordineFornitore(), ordine, 1);
    form_DB->TableOrdiniRighe->close();
    // Narrows the shared dataset to the one row under test, which the editor then works on.
    form_DB->TableOrdiniRighe->setSql("select * from OrdiniRighe where Ordine_ID = ?", {ordine});
    form_DB->TableOrdiniRighe->open();
    // Created after the row was added and bound to updates, so it blocks the editor's save and
    // nothing before it.
    conn().exec("create trigger rifiuta before update on OrdiniRighe begin select raise(abort, 'riga bloccata'); end");
    TfrmModificaOrdiniRighe& ed = istanza(frmModificaOrdiniRighe);
    dialogs.expectModal([this, &ed](QDialog&) {
        QApplication::setActiveWindow(&ed);
        ed.DBEdit2->setFocus();
        ed.DBEdit2->selectAll();
        QTest::keyClicks(ed.DBEdit2, "4");
        dialogs.expectMessage("riga bloccata");
        ed.findChild<QToolButton*>("spdIndietro")->click();
        // After the refusal the flag is 1 and the window stays open. The second click types
        // nothing again, so the 4 must have survived the failure.
        EXPECT_EQ(ed.SalvataggioFallito, 1);
        EXPECT_TRUE(ed.isVisible());
        conn().exec("drop trigger rifiuta");
        ed.findChild<QToolButton*>("spdIndietro")->click();
        EXPECT_EQ(ed.SalvataggioFallito, 0);
        return int(QDialog::Accepted);
    });
    ed.apri();
    EXPECT_DOUBLE_EQ(numero("select Um from OrdiniRighe where Ordine_ID = ?", {ordine}), 4);
    // Four pieces at 9 are 36, and 43.92 with tax: the successful save also brought the order's
    // totals up to date.
    EXPECT_DOUBLE_EQ(numero("select TotaleOrdine from OrdiniTestata where Id = ?", {ordine}), 43.92);
}

}  // namespace
