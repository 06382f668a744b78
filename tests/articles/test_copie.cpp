/*
 * Exercises the ways one article becomes another, the full copy and the size or colour variant,
 * first as plain calls on the connection and then through the list, the clone form and the article
 * card. It also checks the anomaly report and the correspondence groups. Tests prepare rows with
 * direct SQL, requery the shared `form_DB->Table1` and put it on the source article, because the
 * forms act on its current record. Messages and modal windows are scripted before the click that
 * raises them, and nested windows are scripted from inside the callback of the outer one. Refusals
 * are judged by row counts and by the source staying as it was.
 */
#include "ArticoliFixture.h"

#include "articles/ArticoliRoutines.h"
#include "articles/CopieArticolo.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "articles/TfrmClona.h"
#include "articles/TfrmErroriAnagraficaArticoli.h"
#include "core/DataModule.h"
#include "core/forms/TfrmCorrispondenze.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Every column of an article as text, to tell whether anything of it changed.
QString riga(bv::Connection& c, qint64 id)
{
    // quote() turns a null into the word NULL and wraps text in quotes. Without it a single null
    // column would make the whole concatenation null, and two different states of the article
    // could compare equal.
    const QVariant v = c.scalar(u"select quote(Codice)||quote(Barre)||quote(Descrizione)||quote(Giacenza)||quote(Prezzo)"
                                "||quote(Taglia)||quote(Colore)||quote(Note)||quote(Marca)||quote(DataInserimento)"
                                " from prezziar where Id = ?"_s,
                                {id});
    return v.toString();
}

// The source is article V4, given a supplementary row of each kind that a copy might or might not
// take along. Each test starts with the list standing on it.
class Copie : public ArticoliTest {
public:
    void SetUp() override
    {
        // The base set-up comes first, since the next line looks V4 up by its code.
        ArticoliTest::SetUp();
        sorgente = idDi(u"V4"_s);
        // 12.2 is 10 plus 22%, so the prices agree with each other. The null brand and the empty
        // note are there on purpose: a variant must turn the first into an empty text and the
        // second into a null.
        conn().exec(u"update prezziar set Prezzo = 10, PrezzoCompleto = 12.2, AliquotaIva = 22, Scadenza = ?,"
                    " Marca = null, Fornitore_ID = null, Note = '', DescrizioneDettagliata = 'lunga' where Id = ?"_s,
                    {bv::dateText(QDate(2030, 5, 1)), sorgente});
        // One promotion, one price list row and three materials. A variant takes none of them,
        // while a full copy takes the materials and leaves the promotion behind.
        conn().exec(u"insert into Promozioni (Articolo_ID) values (?)"_s, {sorgente});
        conn().exec(u"insert into Listini (Articolo_ID) values (?)"_s, {sorgente});
        for (int m = 1; m <= 3; ++m)
            conn().exec(u"insert into PrezziarMateriali (Prezziar_id, Materiale_id, Materiale, Quantita) values (?, ?, ?, ?)"_s,
                        {sorgente, m, u"M%1"_s.arg(m), m * 1.5});
        // The rows above were written past the dataset, so it has to be read again before the
        // source is made current.
        form_DB->Table1->requery();
        ASSERT_TRUE(form_DB->Table1->locate(u"Id"_s, sorgente));
    }
    // The column name goes into the SQL text because a name cannot be bound as a parameter; the id
    // is bound.
    QVariant di(qint64 id, const char* colonna)
    {
        return conn().scalar(u"select %1 from prezziar where Id = ?"_s.arg(QLatin1String(colonna)), {id});
    }
    // Makes the database refuse one kind of write, given as a trigger event such as "before insert
    // on prezziar". Abort undoes only the statement that hit it, so removing the earlier steps of
    // a copy is left to the copy itself. The trigger name is fixed: drop it before blocking
    // another event.
    void blocca(const char* evento)
    {
        conn().exec(u"create trigger blocca %1 begin select raise(abort, 'rifiutato'); end"_s.arg(QLatin1String(evento)));
    }
    qint64 sorgente = 0;
};

TEST_F(Copie, VariantsBySizeAndColour)
{
    // The cases cover a typed barcode, none at all, an automatic one, and a typed one with the
    // automatic option on. In the last, "77" wins: the internal barcode only fills a gap.
    struct Caso {
        QString taglia, colore, barre;
        double giacenza;
        bool automatico;
        QString tagliaAttesa, coloreAtteso;  // "" : none
        QString barreAttese;  // "#" : the copy's id padded to 6
    } casi[] = {
        {u"M"_s, u"Blu"_s, u"8001"_s, 3, false, u"M"_s, u"Blu"_s, u"8001"_s},
        {QString(), u"Rosso"_s, QString(), 0, false, QString(), u"Rosso"_s, QString()},
        {u"L"_s, QString(), QString(), 2.5, true, u"L"_s, QString(), u"#"_s},
        {u"S"_s, u"Nero"_s, u"77"_s, 1, true, u"S"_s, u"Nero"_s, u"77"_s},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.taglia.toStdString() + "/" + c.colore.toStdString());
        // The 6 is the length of the internal barcode, matched by barreInterno(id, 6) below. The
        // empty last argument means that no unique column is enforced, so repeating code V4 is
        // accepted.
        const qint64 id = copiaVariante(conn(), sorgente, {c.taglia, c.colore, c.barre, c.giacenza}, {c.automatico, 6}, {});
        EXPECT_EQ(di(id, "Taglia").toString(), c.tagliaAttesa);
        // toString() gives an empty text for a null as well, so this second check is what proves
        // that a missing size is stored as null.
        EXPECT_EQ(di(id, "Taglia").isNull(), c.tagliaAttesa.isEmpty());
        EXPECT_EQ(di(id, "Colore").toString(), c.coloreAtteso);
        EXPECT_EQ(di(id, "Colore").isNull(), c.coloreAtteso.isEmpty());
        EXPECT_EQ(di(id, "Barre").toString(), c.barreAttese == u"#"_s ? barreInterno(id, 6) : c.barreAttese);
        EXPECT_DOUBLE_EQ(di(id, "Giacenza").toDouble(), c.giacenza);
        // Code and description as the source's, the rest as the rules for missing values say.
        EXPECT_EQ(di(id, "Codice").toString(), u"V4"_s);
        EXPECT_EQ(di(id, "Descrizione").toString(), u"Vite 4mm"_s);
        EXPECT_EQ(di(id, "Marca").toString(), QString());
        EXPECT_FALSE(di(id, "Marca").isNull());
        EXPECT_TRUE(di(id, "Note").isNull());
        EXPECT_EQ(di(id, "Fornitore_ID").toInt(), 0);
        EXPECT_DOUBLE_EQ(di(id, "PrezzoCompleto").toDouble(), 12.2);
        EXPECT_EQ(di(id, "Scadenza").toString(), bv::dateText(QDate(2030, 5, 1)));
        EXPECT_EQ(di(id, "DataInserimento").toString(), bv::dateText(QDate::currentDate()));
        // Counts cannot be negative, so a sum of 0 proves that each of the three tables has no row
        // for the variant.
        EXPECT_EQ(conn().scalar(u"select (select count(*) from Promozioni where Articolo_ID = ?)"
                                " + (select count(*) from Listini where Articolo_ID = ?)"
                                " + (select count(*) from PrezziarMateriali where Prezziar_id = ?)"_s,
                                {id, id, id})
                      .toInt(),
                  0);
    }
}

TEST_F(Copie, TheCloneFormChecksItsInputsAndCopiesTheCurrentArticle)
{
    istanza(Form2);
    TfrmClona& f = istanza(frmClona);
    // With the barcode as the unique column, a clone may repeat code V4 and only its barcode has
    // to be new.
    conn().exec(u"update ditta set NoCampoUnivoco = 0, PrezziarCampoUnico = 'Barre'"_s);
    const int prima = righe("prezziar");
    // Both boxes are still empty here, so this also fixes the order of the checks: stock is asked
    // for before the barcode.
    dialogs.expectMessage(u"Attenzione manca la Giacenza"_s);
    f.SpeedButton3Click();
    // The decimal comma is read as such: the stored stock is checked below as 2.5.
    f.txtGiacenza->setText(u"2,5"_s);
    dialogs.expectMessage(u"Attenzione manca il Codice a Barre"_s);
    f.SpeedButton3Click();
    EXPECT_EQ(righe("prezziar"), prima);

    // A barcode already present warns on leaving the box, and "Aggiungi" refuses it as the card does:
    // nothing is written and the inputs stay for another barcode.
    f.txtCodiceBarre->setText(u"1234567890"_s);
    dialogs.expectMessage(u"Attenzione il cocice a barre 1234567890 è già presente in altri 1 Record."_s);
    f.txtCodiceBarreExit();
    dialogs.expectMessage(u"Attenzione il codice a barre 1234567890 è già usato dall'articolo «Vite 8mm» (codice V8)."_s);
    QTest::mouseClick(f.speedButton(u"SpeedButton3"_s), Qt::LeftButton);
    EXPECT_EQ(righe("prezziar"), prima);
    // After a refusal the list must still stand on the source, or the next attempt would clone
    // another article.
    EXPECT_EQ(form_DB->Table1->fieldByName(u"Id"_s).asLargeInt(), sorgente);
    EXPECT_EQ(f.txtCodiceBarre->text(), u"1234567890"_s);
    f.txtCodiceBarre->setText(u"5550001"_s);
    dialogs.expectMessage(u"Articolo inserito con successo"_s);
    QTest::mouseClick(f.speedButton(u"SpeedButton3"_s), Qt::LeftButton);
    EXPECT_EQ(righe("prezziar"), prima + 1);
    const qint64 copia = form_DB->Table1->fieldByName(u"Id"_s).asLargeInt();
    EXPECT_NE(copia, sorgente);  // the copy is now the list's current article
    EXPECT_DOUBLE_EQ(di(copia, "Giacenza").toDouble(), 2.5);
    // The boxes are emptied only on success; after the refusal above the barcode was still in its
    // box.
    EXPECT_TRUE(f.txtGiacenza->text().isEmpty());
    EXPECT_TRUE(f.txtCodiceBarre->text().isEmpty());
}

// "Clona" follows the firm's unique column: with sizes and colours in use the same code with another
// size or colour is a variant; a barcode is each variant's own; nothing is written when refused.
TEST_F(Copie, CloneRefusesWhatAnotherArticleCarriesAndAcceptsAVariant)
{
    // An existing variant with size M and no colour. Its colour is a real null, so the later "m"
    // with an empty colour shows that null and empty count as the same and that case is ignored.
    conn().exec(u"insert into prezziar (Codice, Descrizione, Taglia, Colore) values ('V4', 'Vite 4mm', 'M', null)"_s);
    // The cases share one archive and their order matters: the second is refused because the first
    // stored an L. In the same way the last one reuses barcode 777 from the case before it, and
    // passes because no column is named as unique. With variants off, a new size S does not help,
    // since the code alone decides.
    struct Caso {
        const char* colonna;
        bool varianti;
        const char *taglia, *colore, *barre;
        const char* rifiuto;  // nullptr: added
    } casi[] = {
        {"Codice", true, "L", "", "", nullptr},
        {"Codice", true, "L", "", "", "Attenzione il codice V4 è già usato dall'articolo «Vite 4mm»."},  // the L just made
        {"Codice", true, "M", "Blu", "", nullptr},
        {"Codice", true, "m", "", "", "Attenzione il codice V4 è già usato dall'articolo «Vite 4mm»."},
        {"Codice", true, "xl", "rosso", "", "Attenzione il codice V4 è già usato dall'articolo «Vite 4mm»."},  // the source
        {"Codice", false, "S", "", "", "Attenzione il codice V4 è già usato dall'articolo «Vite 4mm»."},
        {"Barre", true, "S", "", "1234567890",
         "Attenzione il codice a barre 1234567890 è già usato dall'articolo «Vite 8mm» (codice V8)."},
        {"Barre", true, "S", "", "777", nullptr},
        {"", true, "S", "", "777", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + (c.varianti ? " varianti " : " ") + c.taglia + "/" + c.colore + "/" + c.barre);
        const int prima = righe("prezziar");
        const Variante v{QString::fromLatin1(c.taglia), QString::fromLatin1(c.colore), QString::fromLatin1(c.barre), 1};
        // Only CopiaDoppia counts as a refusal. Another exception leaves the test body and fails
        // it.
        try {
            copiaVariante(conn(), sorgente, v, {}, {QString::fromLatin1(c.colonna), c.varianti});
            // Reached only when nothing was thrown, so a case that names a refusal fails here if
            // the copy goes through.
            EXPECT_EQ(c.rifiuto, nullptr);
            EXPECT_EQ(righe("prezziar"), prima + 1);
        } catch (const CopiaDoppia& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.rifiuto ? c.rifiuto : ""));
            EXPECT_EQ(righe("prezziar"), prima);
        }
    }
}

TEST_F(Copie, ARefusedCopyLeavesTheSourceAndTheInputs)
{
    istanza(Form2);
    TfrmClona& f = istanza(frmClona);
    const QString prima = riga(conn(), sorgente);
    const int articoli = righe("prezziar");
    // The second step (the automatic barcode) is the one refused: the first must go too.
    opzione("AutoCodBarre", true);
    // The internal barcode is built from the copy's id, which exists only after the insert. It is
    // therefore written by an update, and this trigger lets the insert pass and stops that update.
    blocca("before update of Barre on prezziar");
    f.txtGiacenza->setText(u"4"_s);
    // The text raised by the trigger is what the user is shown.
    dialogs.expectMessage(u"rifiutato"_s);
    f.SpeedButton3Click();
    EXPECT_EQ(righe("prezziar"), articoli);
    EXPECT_EQ(riga(conn(), sorgente), prima);
    EXPECT_EQ(form_DB->Table1->fieldByName(u"Id"_s).asLargeInt(), sorgente);
    EXPECT_EQ(f.txtGiacenza->text(), u"4"_s);
}

TEST_F(Copie, CopyMarksTheDescriptionWithinItsColumn)
{
    // The mark "(COPIA)" is 7 characters long. With 91 letters the result is 98 and the mark is
    // added; with 92 it would be 99, so the description is copied unmarked rather than cut. An
    // empty description becomes the bare mark, and a null one stays null.
    struct Caso {
        QVariant descrizione, attesa;
    } casi[] = {
        {QString(91, u'a'), QString(91, u'a') + u"(COPIA)"_s},
        {QString(92, u'a'), QString(92, u'a')},
        {QString(u""_s), u"(COPIA)"_s},
        {QVariant(), QVariant()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione.toString().size());
        conn().exec(u"update prezziar set Descrizione = ? where Id = ?"_s, {c.descrizione, sorgente});
        const qint64 id = copiaArticolo(conn(), sorgente, {}, false, {});
        EXPECT_EQ(di(id, "Descrizione").toString(), c.attesa.toString());
        EXPECT_EQ(di(id, "Descrizione").isNull(), c.attesa.isNull());
    }
}

TEST_F(Copie, CopyCarriesStockBarcodeAndBillOfMaterials)
{
    // The cancelled flag is set so that the check below can tell a carried value from a default.
    conn().exec(u"update prezziar set annullato = 1 where Id = ?"_s, {sorgente});
    // The copy gets a barcode of its own only when the automatic option and the unique barcode are
    // both on. With either one off it keeps the source's 00000123.
    struct Caso {
        bool automatico, barreUnico;
        bool barreProprie;
    } casi[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Caso& c : casi) {
        const qint64 id = copiaArticolo(conn(), sorgente, {c.automatico, 8}, c.barreUnico, {});
        EXPECT_EQ(di(id, "Barre").toString(), c.barreProprie ? barreInterno(id, 8) : u"00000123"_s);
        EXPECT_DOUBLE_EQ(di(id, "Giacenza").toDouble(), 5);
        EXPECT_TRUE(di(id, "annullato").toBool());
        // One text holds name, material id and quantity, so a lost, doubled or altered row shows
        // up. The quantities come from m * 1.5 in the set-up: 1.5, 3 and 4.5.
        EXPECT_EQ(conn().scalar(u"select group_concat(Materiale || '/' || Materiale_id || '/' || Quantita, ' ')"
                                " from PrezziarMateriali where Prezziar_id = ?"_s,
                                {id})
                      .toString(),
                  u"M1/1/1.5 M2/2/3.0 M3/3/4.5"_s);
        EXPECT_EQ(conn().scalar(u"select count(*) from Promozioni where Articolo_ID = ?"_s, {id}).toInt(), 0);
    }
    // A source without materials gives a copy without any.
    const qint64 id = copiaArticolo(conn(), idDi(u"V8"_s), {}, false, {});
    EXPECT_EQ(conn().scalar(u"select count(*) from PrezziarMateriali where Prezziar_id = ?"_s, {id}).toInt(), 0);
}

TEST_F(Copie, ARefusedCopyStopsAtOnceAndTheListStaysOnTheSource)
{
    istanza(Form2);
    const QString prima = riga(conn(), sorgente);
    const int articoli = righe("prezziar");
    // The first trigger refuses the article row itself. The second lets it in and refuses its
    // first material, so the article already inserted must be taken out again.
    for (const char* evento : {"before insert on prezziar", "before insert on PrezziarMateriali"}) {
        SCOPED_TRACE(evento);
        blocca(evento);
        dialogs.expectMessage(u"Impossibile copiare l'articolo"_s);
        Form2->spdCopiaClick();  // the article form never opens: no modal is scripted
        EXPECT_EQ(righe("prezziar"), articoli);
        // The three rows are the source's own; a fourth would be left over from the refused copy.
        EXPECT_EQ(righe("PrezziarMateriali"), 3);
        EXPECT_EQ(riga(conn(), sorgente), prima);
        EXPECT_EQ(form_DB->Table1->fieldByName(u"Id"_s).asLargeInt(), sorgente);
        // Frees the fixed trigger name for the next round and, after the last one, lets the copy
        // below succeed.
        conn().exec(u"drop trigger blocca"_s);
    }
    // Stored, the copy is told it carries its source's barcode and opens in the article form on its
    // first page.
    dialogs.expectMessage(u"Attenzione il codice a barre 00000123 è già usato dall'articolo «Vite 4mm» (codice V4)."_s);
    dialogs.expectModal([](QDialog&) {
        EXPECT_EQ(Form3->PageControl1->currentIndex(), 0);
        EXPECT_EQ(form_DB->Table1->fieldByName(u"Descrizione"_s).asString(), u"Vite 4mm(COPIA)"_s);
        return 0;
    });
    Form2->spdCopiaClick();
    EXPECT_EQ(righe("prezziar"), articoli + 1);
}

// "Copia" gives the copy no value of the firm's unique column another article has: that field is
// left for the user to fill on the card, the other one is copied; without the rule both are.
TEST_F(Copie, CopyLeavesTheUniqueColumnForTheUserToFill)
{
    struct Caso {
        bool no;
        const char* campo;
        bool automatico;
        const char* codice;  // the copy's; nullptr none
        const char* barre;   // nullptr none, "#" the copy's own internal barcode
    } casi[] = {
        {false, "Codice", false, nullptr, "00000123"},
        {false, "Barre", false, "V4", nullptr},
        {false, "Barre", true, "V4", "#"},
        {true, "Codice", false, "V4", "00000123"},
        {false, "", false, "V4", "00000123"},
    };
    // Eight digits, the length passed to barreInterno(copia, 8) when the copy's own barcode is
    // expected.
    opzione("LungCodBarreInterni", 8);
    // A null pointer stands for a null column. fromLatin1 turns it into an empty text, so the null
    // check is needed to tell null from empty; "#" is replaced by the barcode worked out from the
    // copy's id.
    const auto uguale = [](const QVariant& v, const char* atteso, const QString& proprio) {
        const QString testo = atteso && QLatin1String(atteso) == "#"_L1 ? proprio : QString::fromLatin1(atteso);
        EXPECT_EQ(v.isNull(), atteso == nullptr);
        EXPECT_EQ(v.toString(), testo);
    };
    // This outer window is the article list, and the whole table of cases runs while it is open.
    // Nothing here executes until apriArchivioArticoli() is called at the end of the test.
    dialogs.expectModal([&](QDialog&) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.campo) + (c.no ? " off" : "") + (c.automatico ? " auto" : ""));
            conn().exec(u"update ditta set NoCampoUnivoco = ?, PrezziarCampoUnico = ?"_s, {c.no, QString::fromLatin1(c.campo)});
            opzione("AutoCodBarre", c.automatico);
            EXPECT_TRUE(form_DB->Table1->locate(u"Id"_s, sorgente));
            qint64 copia = 0;
            // A copy carrying its source's barcode is told so before its card opens.
            if (c.barre && QLatin1String(c.barre) != "#"_L1)
                dialogs.expectMessage(u"Attenzione il codice a barre 00000123 è già usato dall'articolo «Vite 4mm»"_s);
            // The copy's id is taken while its card is open, because the list's dataset then
            // stands on the copy.
            dialogs.expectModal([&](QDialog&) {
                copia = form_DB->Table1->fieldByName(u"Id"_s).asLargeInt();
                EXPECT_EQ(Form3->DBEdit1->text(), QString::fromLatin1(c.codice));
                return 0;
            });
            QTest::mouseClick(Form2->speedButton(u"spdCopia"_s), Qt::LeftButton);
            EXPECT_NE(copia, sorgente);
            uguale(di(copia, "Codice"), c.codice, {});
            uguale(di(copia, "Barre"), c.barre, barreInterno(copia, 8));
            // Removing the copy gives the next case the same archive to start from, with V4 and
            // its barcode carried by the source alone; the requery drops it from the list too.
            conn().exec(u"delete from prezziar where Id = ?"_s, {copia});
            form_DB->Table1->requery();
        }
        return 0;
    });
    apriArchivioArticoli();
}

// The copy's code is left empty under the shipped rule: its card asks for it on "Indietro" as the
// card of a new article does, stores the one typed, and "Annulla" takes a copy back.
TEST_F(Copie, TheCardOfACopyAsksForItsCode)
{
    conn().exec(u"insert into Iva (Descrizione, Iva) values ('Ordinaria', 22)"_s);
    form_DB->TableIva->requery();
    conn().exec(u"update prezziar set Iva_Id = (select Id from Iva where Descrizione = 'Ordinaria') where Id = ?"_s, {sorgente});
    const int prima = righe("prezziar");
    // The part both scenarios share: copy the source, try to leave the card with the code empty,
    // and check that the card stays open with the focus on the code. The callback then has to
    // close the card by its own route, storing or cancelling.
    const auto copia = [&](const std::function<void(QDialog&)>& sullaScheda) {
        dialogs.expectModal([&](QDialog&) {
            EXPECT_TRUE(form_DB->Table1->locate(u"Id"_s, sorgente));
            dialogs.expectMessage(u"Attenzione il codice a barre 00000123 è già usato dall'articolo «Vite 4mm» (codice V4)"_s);
            dialogs.expectModal([&](QDialog& scheda) {
                // focusWidget() answers for the active window only, so the card is activated for
                // the focus check below to mean something.
                QApplication::setActiveWindow(&scheda);
                EXPECT_TRUE(Form3->DBEdit1->text().isEmpty());
                dialogs.expectMessage(u"Attenzione manca il Codice"_s);
                QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
                EXPECT_TRUE(scheda.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), Form3->DBEdit1);
                sullaScheda(scheda);
                EXPECT_FALSE(scheda.isVisible());
                return 0;
            });
            QTest::mouseClick(Form2->speedButton(u"spdCopia"_s), Qt::LeftButton);
            return 0;
        });
        apriArchivioArticoli();
    };
    copia([&](QDialog&) {
        QTest::keyClicks(Form3->DBEdit1, u"V4-2"_s);
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
    });
    EXPECT_EQ(righe("prezziar"), prima + 1);
    // Finding the marked description under the typed code proves that the code went onto the copy
    // and not onto the source.
    EXPECT_EQ(conn().scalar(u"select Descrizione from prezziar where Codice = 'V4-2'"_s).toString(), u"Vite 4mm(COPIA)"_s);
    copia([&](QDialog&) {
        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
        QTest::mouseClick(Form3->speedButton(u"spdAnnulla"_s), Qt::LeftButton);
    });
    // Still prima + 1: the first copy stays and the cancelled one is gone, although it already had
    // its row when the card opened.
    EXPECT_EQ(righe("prezziar"), prima + 1);
}

// A copy ("Copia", then its card) and a variant ("Clona") keep who set the source's purchase rate:
// on the copy's card a new sale rate moves a purchase rate the program gave, never one the user chose.
TEST_F(Copie, ACopyKeepsWhoSetItsPurchaseRate)
{
    conn().exec(u"insert into Iva (Descrizione, Iva) values ('Iva 22', 22), ('Iva 10', 10)"_s);
    form_DB->TableIva->requery();
    const qint64 iva22 = conn().scalar(u"select Id from Iva where Iva = 22"_s).toLongLong();
    const qint64 iva10 = conn().scalar(u"select Id from Iva where Iva = 10"_s).toLongLong();
    // The barcode is made the unique column so that the code can repeat. The copy then arrives
    // without a barcode and the test types one.
    conn().exec(u"update ditta set NoCampoUnivoco = 0, PrezziarCampoUnico = 'Barre'"_s);
    // Changes the sale rate on the open card as a user would and stores it. scelta tells what the
    // purchase rate must do: stay at 22 when the user chose it, follow to 10 when the program did.
    const auto venditaAl10 = [&](bool scelta) {
        QApplication::setActiveWindow(Form3);
        Form3->PageControl1->setCurrentIndex(0);
        bv::DBLookupComboBox* vendita = Form3->DBLookupComboBox2;
        vendita->setFocus();
        vendita->setCurrentIndex(vendita->findText(u"Iva 10"_s));
        // Setting the index from code does not emit activated(), which Qt sends for a user's
        // choice, so it is emitted by hand.
        Q_EMIT vendita->activated(vendita->currentIndex());
        EXPECT_EQ(Form3->DBLookupComboBox11->currentText().toStdString(), scelta ? "Iva 22" : "Iva 10");
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_FALSE(Form3->isVisible());
        return 0;
    };
    istanza(Form2);
    TfrmClona& clona = istanza(frmClona);
    for (const bool scelta : {false, true}) {
        SCOPED_TRACE(scelta ? "purchase rate chosen" : "purchase rate left to the card");
        // Fornitore_IvaDaVendita holds the sale rate the purchase rate was taken from, or null
        // when the user chose it. Both rounds start with sale and purchase at 22, so this column
        // is the only difference between them.
        conn().exec(u"update prezziar set Iva_Id = ?, Fornitore_AliquotaIva = 22, Fornitore_Iva_id = ?,"
                    " Fornitore_IvaDaVendita = ?, Fornitore_ValoreUnitario = 1 where Id = ?"_s,
                    {iva22, iva22, scelta ? QVariant() : QVariant(iva22), sorgente});
        // Each round needs new barcodes, since the articles of the round before are still stored
        // and the barcode is unique. They also serve to find the two articles at the end.
        const QString copia = scelta ? u"7770002"_s : u"7770001"_s, variante = scelta ? u"8880002"_s : u"8880001"_s;
        dialogs.expectModal([&](QDialog&) {
            EXPECT_TRUE(form_DB->Table1->locate(u"Id"_s, sorgente));
            dialogs.expectModal([&](QDialog&) {
                Form3->DBEdit5->setFocus();
                QTest::keyClicks(Form3->DBEdit5, copia);
                return venditaAl10(scelta);
            });
            QTest::mouseClick(Form2->speedButton(u"spdCopia"_s), Qt::LeftButton);
            return 0;
        });
        apriArchivioArticoli();

        // The copy left the list on another article, and the clone form works on the current one,
        // so it is brought back to the source.
        form_DB->Table1->requery();
        ASSERT_TRUE(form_DB->Table1->locate(u"Id"_s, sorgente));
        clona.txtGiacenza->setText(u"1"_s);
        clona.txtCodiceBarre->setText(variante);
        dialogs.expectMessage(u"Articolo inserito con successo"_s);
        QTest::mouseClick(clona.speedButton(u"SpeedButton3"_s), Qt::LeftButton);
        // After a successful clone the list stands on the variant, so the card opened next is the
        // variant's.
        dialogs.expectModal([&](QDialog&) { return venditaAl10(scelta); });
        Form3->apri();

        for (const QString& barre : {copia, variante}) {
            SCOPED_TRACE(barre.toStdString());
            EXPECT_EQ(conn().scalar(u"select Fornitore_Iva_id from prezziar where Barre = ?"_s, {barre}).toLongLong(),
                      scelta ? iva22 : iva10);
        }
    }
}

TEST_F(Copie, AnomaliesListTheUnitValuesTheFinalPriceDoesNotGiveBack)
{
    // Zero prices agree with each other, so only the articles given values below can appear in the
    // report.
    conn().exec(u"update prezziar set Prezzo = 0, PrezzoCompleto = 0, AliquotaIva = 22, Sconto = 0"_s);
    // The expected unit price is the final price without VAT and with the discount undone. For V8,
    // 12.2 / 1.22 = 10, not 9.5; for KX1, 10 / 0.5 = 20, which matches. Without VAT, 100 stays
    // 100.
    struct Caso {
        const char* codice;
        double prezzo, completo, aliquota, sconto;
    } casi[] = {
        {"V4", 10, 12.2, 22, 0},   // consistent
        {"V8", 9.5, 12.2, 22, 0},  // differs: 10
        {"K_1", 5, 0, 22, 0},      // no final price: 0
        {"KX1", 20, 12.2, 22, 50}, // the discount undone: consistent
        {"L%1", 100, 100, 0, 0},   // no VAT
    };
    for (const Caso& c : casi)
        conn().exec(u"update prezziar set Prezzo = ?, PrezzoCompleto = ?, AliquotaIva = ?, Sconto = ? where Codice = ?"_s,
                    {c.prezzo, c.completo, c.aliquota, c.sconto, QString::fromLatin1(c.codice)});
    // A heading, an empty line, then one line per article in code order: K_1 precedes V8 although
    // it was set after it.
    EXPECT_EQ(anomalieArticoli(conn(), {}, {}),
              (QStringList{u"Errori valore Unitario"_s, QString(), u"K_1 : 0,00 diverso da 5,00"_s, u"V8 : 10,00 diverso da 9,50"_s}));
    // Only the listed articles are looked at; none differing gives an empty text.
    EXPECT_EQ(anomalieArticoli(conn(), u"Codice like ?"_s, {u"V%"_s}),
              (QStringList{u"Errori valore Unitario"_s, QString(), u"V8 : 10,00 diverso da 9,50"_s}));
    EXPECT_TRUE(anomalieArticoli(conn(), u"Codice = ?"_s, {u"V4"_s}).isEmpty());

    TForm2& f = istanza(Form2);
    // V8 and K_1 still differ in the archive. The empty memo below therefore shows that the check
    // started from the list keeps to its filter.
    form_DB->Table1->setFilter(u"Codice = ?"_s, {u"V4"_s});
    dialogs.expectMessage(u"verrà analizzato tutto l'archivio"_s, bv::mbYes);
    dialogs.expectMessage(u"Verifica dei dati completata con successo !"_s);
    f.spdAnomalieClick();
    ASSERT_NE(frmErroriAnagraficaArticoli, nullptr);
    EXPECT_TRUE(frmErroriAnagraficaArticoli->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(frmErroriAnagraficaArticoli->isVisible());
    frmErroriAnagraficaArticoli->hide();
}

TEST_F(Copie, AnomaliesListCodesAndBarcodesThatMoreThanOneArticleCarries)
{
    // Prices all consistent, so only the duplicates speak.
    conn().exec(u"update prezziar set Prezzo = 10, PrezzoCompleto = 12.2, AliquotaIva = 22, Sconto = 0"_s);
    // 'v8' differs from V8 only in case and still counts as the same code. The second V4 has a
    // size and colour of its own, so it is not reported.
    conn().exec(u"insert into prezziar (Codice, Descrizione, Barre, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva,"
                " Sconto, annullato) values"
                " ('v8', 'Vite 8mm bis', '1234567890', null, null, 10, 12.2, 22, 0, 0),"  // code and barcode again
                " ('V4', 'Vite 4mm blu', '555', 'Blu', 'XL', 10, 12.2, 22, 0, 0)"_s);       // another colour: a variant
    // With no price differing, that section is left out, heading included. The two duplicate
    // sections are separated by an empty line and name the articles involved.
    EXPECT_EQ(anomalieArticoli(conn(), {}, {}),
              (QStringList{u"Codici usati da più articoli"_s, QString(), u"V8 : 2 articoli (Vite 8mm, Vite 8mm bis)"_s,
                           QString(), u"Codici a barre usati da più articoli"_s, QString(),
                           u"1234567890 : 2 articoli (Vite 8mm, Vite 8mm bis)"_s}));
    EXPECT_TRUE(anomalieArticoli(conn(), u"Codice like ?"_s, {u"K%"_s}).isEmpty());
}

TEST_F(ArticoliTest, TheCorrespondenceGroupIsClosedOverThePointers)
{
    // V8 -> V4, K_1 -> V8, KX1 -> K_1; L%1 <-> LZ9 a ring; D1 alone.
    const auto punta = [&](const char* da, const char* a) {
        // Each article holds at most one pointer, so a group comes from following pointers in both
        // directions.
        conn().exec(u"update prezziar set ArticoloCorrispondente_ID = ? where Codice = ?"_s,
                    {idDi(QString::fromLatin1(a)), QString::fromLatin1(da)});
    };
    punta("V8", "V4");
    punta("K_1", "V8");
    punta("KX1", "K_1");
    punta("L%1", "LZ9");
    punta("LZ9", "L%1");
    const auto codici = [&](const char* inizio) {
        QStringList out;
        for (const Corrispondente& c : gruppoCorrispondenze(conn(), idDi(QString::fromLatin1(inizio)))) out << c.codice;
        return out;
    };
    // From V8 the target V4 and the pointer K_1 come first, then KX1, which points to K_1. From
    // KX1 only K_1 is reached: K_1's own pointer to V8 is not followed, so the group depends on
    // where it starts.
    struct Caso {
        const char* inizio;
        QStringList attesi;
    } casi[] = {
        {"V4", {u"V4"_s, u"V8"_s, u"K_1"_s, u"KX1"_s}},
        {"V8", {u"V4"_s, u"V8"_s, u"K_1"_s, u"KX1"_s}},
        {"KX1", {u"K_1"_s, u"KX1"_s}},  // its target and the target's pointers, then theirs
        {"L%1", {u"L%1"_s, u"LZ9"_s}},
        {"D1", {u"D1"_s}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.inizio);
        QStringList trovati = codici(c.inizio);
        // Both lists are sorted because the cases check membership only; the order is checked
        // separately after the loop.
        trovati.sort();
        QStringList attesi = c.attesi;
        attesi.sort();
        EXPECT_EQ(trovati, attesi);
    }
    // The start's own set comes before what the widening finds.
    EXPECT_EQ(codici("V4").last(), u"KX1"_s);

    // Through the list: one row per article, a trailing empty row, stock only when positive.
    TForm2& f = istanza(Form2);
    form_DB->Table1->locate(u"Codice"_s, u"V8"_s);
    // Grid rows count from 0 and recNo() from 1.
    f.DBGrid1->selectRow(form_DB->Table1->recNo() - 1);
    dialogs.expectModal([](QDialog& d) {
        QTableWidget* g = static_cast<TfrmCorrispondenze&>(d).StringGrid1;
        // Four articles, V4, V8, K_1 and KX1, plus the empty row at the end.
        EXPECT_EQ(g->rowCount(), 5);
        EXPECT_EQ(g->horizontalHeaderItem(3)->text(), u"Giacenza"_s);
        QStringList giacenze;
        // A missing cell is read as "-", so the two dashes stand for articles whose stock is not
        // positive and is left blank. Sorting makes the check independent of row order.
        for (int r = 0; r < 4; ++r) giacenze << (g->item(r, 3) ? g->item(r, 3)->text() : u"-"_s);
        giacenze.sort();
        EXPECT_EQ(giacenze, (QStringList{u"-"_s, u"-"_s, u"2"_s, u"5"_s}));
        EXPECT_EQ(g->item(4, 0), nullptr);
        return 0;
    });
    f.Corrispondenze1Click();
}

}  // namespace
