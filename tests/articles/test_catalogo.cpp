/*
 * Checks the lists that serve the articles: the category tree, departments, sizes and colours.
 * Tests seed rows by SQL where they need them, drive the forms through their click handlers, then
 * look at the table or the controls. Work inside a modal form is written as a callback handed over
 * beforehand; it runs while the form is open, so it can also see rows that a later cancel removes.
 */
#include "ArticoliFixture.h"

#include "articles/ArticoliRoutines.h"
#include "articles/TfrmCategoriePrezziar.h"
#include "articles/TfrmColoriDett.h"
#include "articles/TfrmReparti.h"
#include "articles/TfrmRepartiDett.h"
#include "articles/TfrmTaglie.h"
#include "core/DataModule.h"
#include "platform/controls/DBControls.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Categorie : public ArticoliTest {
protected:
    void SetUp() override
    {
        ArticoliTest::SetUp();
        // radice <- ramo <- foglia, and a name with an apostrophe.
        conn().exec(u"insert into PrezziarCategorie (Descrizione, parent_id) values ('radice', 0)"_s);
        radice = conn().lastInsertId();
        conn().exec(u"insert into PrezziarCategorie (Descrizione, parent_id) values ('ramo', ?)"_s, {radice});
        ramo = conn().lastInsertId();
        conn().exec(u"insert into PrezziarCategorie (Descrizione, parent_id) values ('foglia', ?)"_s, {ramo});
        foglia = conn().lastInsertId();
        conn().exec(u"insert into PrezziarCategorie (Descrizione, parent_id) values ('dell''arte', 0)"_s);
        arte = conn().lastInsertId();
        form_DB->TableCategoriePrezziar->requery();
    }
    // Opens the detail on a category, types the parent, leaves with "Indietro".
    void scegliGenitore(qint64 categoria, const QString& testo, const QString& messaggio = {})
    {
        form_DB->TableCategoriePrezziar->locate(u"Id"_s, categoria);
        // The callback is registered first because spdAvantiClick, at the end of this helper,
        // opens the detail and the callback runs inside that call.
        dialogs.expectModal([&](QDialog& form) {
            auto* d = frmCategoriePrezziarDett;
            d->ComboBox1->setEditText(testo);
            d->RecordModificato = 1;
            if (!messaggio.isEmpty()) dialogs.expectMessage(messaggio);
            d->spdIndietroClick();
            // An expected message means the form refused to close. In that case the parent is
            // blanked and "Indietro" pressed again, so the helper ends with the category saved
            // without a parent.
            EXPECT_EQ(form.isVisible(), !messaggio.isEmpty());
            if (form.isVisible()) {
                d->ComboBox1->setEditText(QString());
                d->spdIndietroClick();
            }
            return int(QDialog::Accepted);
        });
        istanza(frmCategoriePrezziar).spdAvantiClick();
    }
    QVariant genitore(qint64 id)
    {
        // Returned as a QVariant so a test can tell null, the result of saving without a parent,
        // from the 0 that the seeded top categories hold.
        return conn().scalar(u"select parent_id from PrezziarCategorie where Id = ?"_s, {id});
    }
    qint64 radice = 0, ramo = 0, foglia = 0, arte = 0;
};

TEST_F(Categorie, ACategoryOrADescendantIsRefusedAsItsOwnParent)
{
    EXPECT_FALSE(genitoreAmmesso(conn(), radice, radice));
    // foglia sits two levels below radice, so a check that looked only at direct children would
    // let this loop in the tree through.
    EXPECT_FALSE(genitoreAmmesso(conn(), radice, foglia));
    EXPECT_TRUE(genitoreAmmesso(conn(), foglia, radice));
    EXPECT_TRUE(genitoreAmmesso(conn(), radice, arte));
    scegliGenitore(radice, u"foglia"_s, u"non può essere la categoria stessa o una sua sottocategoria"_s);
    EXPECT_TRUE(genitore(radice).isNull());  // saved without a parent on the second "Indietro"
}

TEST_F(Categorie, TheParentIsStoredByIdAndFoundThroughAnApostrophe)
{
    scegliGenitore(foglia, u"dell'arte"_s);
    EXPECT_EQ(genitore(foglia).toLongLong(), arte);
    // A text that matches no category is accepted without a message and stores null, replacing the
    // parent set just before.
    scegliGenitore(foglia, u"nessuna così"_s);
    EXPECT_TRUE(genitore(foglia).isNull());
}

TEST_F(Categorie, TheChooserOffersNeitherTheCategoryNorItsDescendants)
{
    form_DB->TableCategoriePrezziar->locate(u"Id"_s, ramo);
    auto& d = istanza(frmCategoriePrezziarDett);
    d.FormActivate();
    QStringList offerti;
    for (int i = 0; i < d.ComboBox1->count(); ++i) offerti << d.ComboBox1->itemText(i);
    // Both ramo and foglia, its child, are missing. The empty first entry stands for no parent,
    // and the names come sorted, not in order of insertion.
    EXPECT_EQ(offerti, (QStringList{QString(), u"dell'arte"_s, u"radice"_s}));
    EXPECT_EQ(d.ComboBox1->currentText(), u"radice"_s);
}

TEST_F(ArticoliTest, ADepartmentAddedFromTheListStartsAtNumberOneAndAnnullaRemovesIt)
{
    dialogs.expectModal([&](QDialog& form) {
        // The row is in the table while the detail is still open, which is why Annulla has to
        // delete it.
        EXPECT_EQ(righe("Reparti"), 1);
        EXPECT_EQ(conn().scalar(u"select Numero from Reparti"_s).toInt(), 1);
        dialogs.expectMessage(u"Attenzione manca la Descrizione"_s);
        frmRepartiDett->spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
        frmRepartiDett->spdAnnullaClick();
        return int(QDialog::Rejected);
    });
    istanza(frmReparti).spdInserisciClick();
    EXPECT_EQ(righe("Reparti"), 0);
}

TEST_F(ArticoliTest, SizesPlusThenIndietroAsksForTheNameAndMinusDropsTheNewRow)
{
    conn().exec(u"insert into Taglie (Descrizione) values ('M')"_s);
    form_DB->TableTaglie->requery();
    dialogs.expectModal([&](QDialog& form) {
        frmTaglie->Button4Click();
        dialogs.expectMessage(u"Attenzione manca la Descrizione"_s);
        frmTaglie->spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        dialogs.expectMessage(u"Sei sicuro di voler eliminare la taglia?"_s, bv::mbYes);
        frmTaglie->Button3Click();
        // The nameless row is gone by now, so leaving raises no message this time.
        frmTaglie->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    istanza(frmTaglie).showModal();
    EXPECT_EQ(righe("Taglie"), 1);
}

TEST_F(ArticoliTest, AColourWithoutNumberIsBlackAndRedIsStoredAs255)
{
    conn().exec(u"insert into Colori (Descrizione, NumeroColore) values ('Senza', null)"_s);
    form_DB->TableColori->requery();
    auto& c = istanza(frmColoriDett);
    c.Button1Click();
    EXPECT_EQ(c.StringGrid1->colore, QColor(Qt::black));
    dialogs.expectColor(QColor(255, 0, 0));
    c.Button2Click();
    c.spdSalvaClick();
    // Red sits in the lowest byte of the stored number: 255 + 0 * 256 + 0 * 65536 = 255. In
    // 0xRRGGBB order the same red would be 16711680.
    EXPECT_EQ(conn().scalar(u"select NumeroColore from Colori"_s).toInt(), 255);
    EXPECT_EQ(c.StringGrid1->colore, QColor(255, 0, 0));
}

}  // namespace
