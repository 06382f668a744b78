/*
 * Checks the article list, mostly through its form Form2: search boxes, totals, picker, archive
 * mode, new articles, deletion and barcode lookup. The search cases form a table; each one sets
 * options and global filters, types into one box, runs the search and compares the listed codes. A
 * dialog's script is queued on dialogs before the call that opens it, because the script runs
 * inside that call.
 */
#include "ArticoliFixture.h"
#include "documents/RicercaArticolo.h"

#include "articles/ArticoliRoutines.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "platform/controls/DBGrid.h"
#include "platform/DbError.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One search. casella must be the object name of a QLineEdit in Form2, because findChild looks the
// box up by that text.
struct Caso {
    const char* casella;
    QString testo;
    QStringList attesi;  // codes, in the list's order (by description)
    bool interni = false;
    bool conAnnullati = false;
};

class Ricerca : public ArticoliTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(Ricerca, EachBoxFindsWhatWasTyped)
{
    const Caso& c = GetParam();
    opzione("CodiciBarreInterni", c.interni);
    opzione("LungCodBarreInterni", 8);
    TForm2& f = istanza(Form2);
    FiltroBaseArticoli.clear();
    SenzaFiltroAnnullati = c.conAnnullati ? 1 : 0;
    f.BitBtn3Click();
    f.findChild<QLineEdit*>(QLatin1String(c.casella))->setText(c.testo);
    f.BitBtn2Click();
    EXPECT_EQ(codiciElencati(), c.attesi) << c.casella << " " << c.testo.toStdString();
    // The flag is global, so it is put back for later tests; EXPECT_EQ does not leave the
    // function, so a mismatch still gets here.
    SenzaFiltroAnnullati = 0;
}

// In Edit2 the text matches from the start of the description and * stands for any run: 50% finds
// nothing, *50% finds L%1. A typed % or _ is literal, so K_ in Edit1 finds K_1 but not KX1. In
// Edit3, 123 is the beginning of V8's 1234567890; with interni it is also padded to 00000123,
// which adds V4. 123456789 is longer than 8 digits, gets no padding and finds V8 alone.
INSTANTIATE_TEST_SUITE_P(
    Caselle, Ricerca,
    ::testing::Values(
        Caso{"Edit2", u"vite"_s, {u"V4"_s, u"V8"_s}},
        Caso{"Edit2", u"*"_s, {u"K_1"_s, u"KX1"_s, u"L%1"_s, u"LZ9"_s, u"V4"_s, u"V8"_s}},
        Caso{"Edit2", u"vite*8"_s, {u"V8"_s}},
        Caso{"Edit2", u"dell'"_s, {u"K_1"_s}},
        Caso{"Edit2", u"sconto 50%"_s, {u"L%1"_s}},
        Caso{"Edit2", u"50%"_s, {}},
        Caso{"Edit2", u"*50%"_s, {u"L%1"_s}},
        Caso{"Edit2", u"dado"_s, {}},
        Caso{"Edit2", u"dado*"_s, {u"D1"_s}, false, true},
        Caso{"Edit2", u"dado\\"_s, {}},
        Caso{"Edit1", u"K_"_s, {u"K_1"_s}},
        Caso{"Edit1", u"L%"_s, {u"L%1"_s}},
        Caso{"Edit3", u"123"_s, {u"V8"_s}},
        Caso{"Edit3", u"123"_s, {u"V4"_s, u"V8"_s}, true},
        Caso{"Edit3", u"123456789"_s, {u"V8"_s}, true},
        Caso{"Edit4", u"ross"_s, {u"V4"_s}},
        Caso{"Edit5", u"ferr"_s, {u"V4"_s}},
        Caso{"txtModello", u"M"_s, {u"V4"_s}},
        Caso{"Edit6", u"zinc"_s, {u"V4"_s}},
        Caso{"Edit7", u"ros"_s, {u"V4"_s}},
        Caso{"Edit8", u"X"_s, {u"V4"_s}},
        Caso{"Edit9", u"acme"_s, {u"V4"_s}},
        Caso{"Edit10", u"vit"_s, {u"V4"_s}},
        Caso{"Edit11", u"s1"_s, {u"V4"_s}}));

TEST_F(ArticoliTest, ShowingTheTotalsListsOnlyArticlesInStockAndSumsThem)
{
    // With 10% off, V4's price becomes 9 and its supplier cost 4.5, so a total that ignored the
    // discounts would show 50,00 or 25,00.
    conn().exec(u"update prezziar set Prezzo = 10, Sconto = 10, PrezzoCompleto = 10.98, Fornitore_ValoreUnitario = 5,"
                " Fornitore_Sconto1 = 10 where Codice = 'V4'"_s);
    TForm2& f = istanza(Form2);
    FiltroBaseArticoli.clear();
    f.BitBtn3Click();
    f.spdTotaliClick();
    EXPECT_EQ(codiciElencati(), (QStringList{u"K_1"_s, u"V4"_s}));
    EXPECT_EQ(f.TotGiacenza->text(), u"7"_s);
    EXPECT_EQ(f.TotValoreUnitario->text(), u"45,00"_s);  // 9 × 5; K_1 has no price
    EXPECT_EQ(f.TotPrezziIvati->text(), u"54,90"_s);     // 10.98 × 5
    EXPECT_EQ(f.lblFornitore->text(), u"22,50"_s);       // 4.5 × 5
    // The button is a toggle: the second call brings back the full list.
    f.spdTotaliClick();
    EXPECT_EQ(codiciElencati().size(), 6);
}

TEST_F(ArticoliTest, ThePickerReturnsTheChosenIdsInTheListsOrder)
{
    dialogs.expectModal([&](QDialog&) {
        EXPECT_FALSE(Form2->speedButton(u"spdInserisci"_s)->isEnabled());
        Form2->DBGrid1TitleClick(u"Descrizione"_s);  // ascending
        Form2->DBGrid1TitleClick(u"Descrizione"_s);  // descending
        auto* grid = Form2->DBGrid1;
        grid->clearSelection();
        bv::Dataset* a = form_DB->Table1;
        // These rows are picked in an order that is neither ascending nor descending by
        // description, so the ids below can only match if they are taken in row order.
        for (const char* codice : {"V4", "K_1", "V8"}) {
            const int r = a->rowOfKey(idDi(QLatin1String(codice)));
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        Form2->spdAvantiClick();
        return int(QDialog::Accepted);
    });
    const QVariantList ids = scegliArticoli(true);
    // Descending by description puts V8 before V4 before K_1, the reverse of their order in the
    // search cases.
    const QVariantList attesi{idDi(u"V8"_s), idDi(u"V4"_s), idDi(u"K_1"_s)};
    EXPECT_EQ(ids, attesi);
    EXPECT_EQ(ArticoloScelto, 1);
    EXPECT_EQ(FiltroArticoliScelti, filtroArticoliScelti(attesi));
    // Pins the exact text, with its uneven spacing around the equals signs.
    EXPECT_EQ(FiltroArticoliScelti, u"where id = %1 or id =%2 or id =%3"_s.arg(attesi[0].toLongLong())
                                        .arg(attesi[1].toLongLong()).arg(attesi[2].toLongLong()));
    EXPECT_TRUE(FiltroBaseArticoli.isEmpty());

    // A rejected dialog must yield no ids and bring ArticoloScelto back to 0, after the first pick
    // left it at 1.
    dialogs.expectModal([&](QDialog&) {
        Form2->spdIndietroClick();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(scegliArticoli(false).isEmpty());
    EXPECT_EQ(ArticoloScelto, 0);
}

TEST_F(ArticoliTest, TheArchiveEnablesItsButtonsOnlyWhileShownAndLeavesTheDefaultFilter)
{
    dialogs.expectModal([&](QDialog&) {
        EXPECT_TRUE(Form2->speedButton(u"spdElimina"_s)->isEnabled());
        EXPECT_TRUE(ModalitaArchivioArticoli);
        EXPECT_EQ(codiciElencati().size(), 7);  // withdrawn ones too
        return int(QDialog::Accepted);
    });
    apriArchivioArticoli();
    EXPECT_FALSE(Form2->speedButton(u"spdElimina"_s)->isEnabled());
    EXPECT_FALSE(ModalitaArchivioArticoli);
    EXPECT_EQ(form_DB->Table1->filter(), u"Annullato = 0"_s);
    EXPECT_EQ(codiciElencati().size(), 6);
}

TEST_F(ArticoliTest, ANewArticleGetsTheDefaultsAndItsPaddedBarcode)
{
    opzione("AutoCodBarre", true);
    opzione("LungCodBarreInterni", 8);
    opzione("AliquotaIva", 22);
    const qint64 id = nuovoArticolo(false);
    ASSERT_GT(id, 0);
    // The barcode is the new Id itself, padded with zeros to 8 digits.
    EXPECT_EQ(conn().scalar(u"select Barre from prezziar where Id = ?"_s, {id}).toString(), barreInterno(id, 8));
    EXPECT_EQ(conn().scalar(u"select Fornitore_AliquotaIva from prezziar where Id = ?"_s, {id}).toDouble(), 22.0);
    EXPECT_EQ(FiltroArticoliScelti, u"where id = "_s + QString::number(id));
    EXPECT_EQ(barreInterno(123, 8), u"00000123"_s);
    // The length is a minimum: nine digits pass through whole instead of being cut to eight.
    EXPECT_EQ(barreInterno(123456789, 8), u"123456789"_s);
}

// Gives V4 one child row in each of three tables, and V8 one promotion, so a delete that reaches
// beyond its own article shows in the counts.
class Eliminazione : public ArticoliTest {
protected:
    void SetUp() override
    {
        ArticoliTest::SetUp();
        id = idDi(u"V4"_s);
        conn().exec(u"insert into Promozioni (Articolo_ID) values (?)"_s, {id});
        conn().exec(u"insert into Listini (Articolo_ID) values (?)"_s, {id});
        conn().exec(u"insert into PrezziarMateriali (Prezziar_id) values (?)"_s, {id});
        conn().exec(u"insert into Promozioni (Articolo_ID) values (?)"_s, {idDi(u"V8"_s)});
    }
    qint64 id = 0;
};

TEST_F(Eliminazione, RemovesTheArticleWithItsChildrenAfterTheQuestion)
{
    TForm2& f = istanza(Form2);
    // spdEliminaClick works on the current record, so Table1 is placed on V4 first.
    form_DB->Table1->locate(u"Id"_s, id);
    dialogs.expectMessage(u"Sei sicuro di voler eliminare l'articolo"_s, bv::mbNo);
    f.spdEliminaClick();
    EXPECT_EQ(righe("prezziar"), 7);
    dialogs.expectMessage(u"Sei sicuro di voler eliminare l'articolo"_s, bv::mbYes);
    f.spdEliminaClick();
    EXPECT_EQ(righe("prezziar"), 6);
    EXPECT_EQ(righe("Promozioni"), 1);  // the other article's
    EXPECT_EQ(righe("Listini"), 0);
    EXPECT_EQ(righe("PrezziarMateriali"), 0);
    EXPECT_EQ(form_DB->Table1->fieldByName(u"Codice"_s).asString(), u"V8"_s);  // the neighbour
}

TEST_F(Eliminazione, ARefusedDeleteLeavesEverything)
{
    // The trigger makes the delete on prezziar itself fail. The child counts must then be
    // unchanged, so any children removed earlier in the same operation have to come back.
    conn().exec(u"create trigger blocca before delete on prezziar begin select raise(abort, 'bloccato'); end"_s);
    EXPECT_THROW(eliminaArticolo(conn(), id), bv::DbError);
    EXPECT_EQ(righe("prezziar"), 7);
    EXPECT_EQ(righe("Promozioni"), 2);
    EXPECT_EQ(righe("Listini"), 1);
    EXPECT_EQ(righe("PrezziarMateriali"), 1);
}

TEST_F(ArticoliTest, ABarcodeIsFoundAsScannedOrAsAnInternalCode)
{
    opzione("LungCodBarreInterni", 8);
    opzione("CodiciBarreInterni", 0);
    EXPECT_EQ(ArticoliPerBarre(conn(), u"1234567890"_s), QList<int>{int(idDi(u"V8"_s))});
    // Unlike the Edit3 box, this lookup wants the whole code: 123 and 12345 both begin V8's
    // 1234567890 and still find nothing.
    EXPECT_TRUE(ArticoliPerBarre(conn(), u"123"_s).isEmpty());
    EXPECT_TRUE(ArticoliPerBarre(conn(), u"12345"_s).isEmpty());
    opzione("CodiciBarreInterni", 1);
    EXPECT_EQ(ArticoliPerBarre(conn(), u"123"_s), QList<int>{int(idDi(u"V4"_s))});
}

}  // namespace
