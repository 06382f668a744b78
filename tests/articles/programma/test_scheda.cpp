/*
 * Drives the article card, Form3, much as a user would and checks what reaches the archive: the
 * checks on saving, the unique column, the price formulas and their buttons, oversized figures,
 * and the pickers for materials, suppliers and accounts. The tests on Salvataggio start from a new
 * article whose values sit unposted in the shared dataset, then call a click handler or open the
 * card. Expected messages and handlers for modal windows are queued on dialogs before the action
 * that raises them, since the handler runs while the window is open. Results are mostly read back
 * by SQL, which shows the stored row and not the dataset's copy. The price functions and the
 * picture paths are tested without an archive.
 */
#include "articles/ArticoliFixture.h"

#include "apps/Brenvolt/MaterialsWiring.h"
#include "accounting/forms/TfrmGrigliaContabilita.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "articles/TfrmClona.h"
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/PrezziArticolo.h"
#include "platform/controls/DBControls.h"
#include "registries/TfrmFornitDett.h"
#include "stock/TfrmGrigliaMateriali.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The save of the article form, on a new article filled to pass every check.
class Salvataggio : public ArticoliTest {
public:
    // The VAT record and the two options must be in place before nuovoArticolo: the fixture writes
    // no Iva_Id on the article, yet the VAT check passes, so the new article takes it from the
    // options. The values agree with each other, 10 plus 22% being 12.2. A test that needs one
    // check to fail therefore has to break just that value.
    void SetUp() override
    {
        ArticoliTest::SetUp();
        conn().exec(u"insert into Iva (Descrizione, Iva) values ('Ordinaria', 22)"_s);
        form_DB->TableIva->requery();
        iva = conn().scalar(u"select Id from Iva where Descrizione = 'Ordinaria'"_s).toLongLong();
        opzione("Iva_Id", iva);
        opzione("AliquotaIva", 22);
        istanza(Form2);
        // With false no card is shown, so no modal handler has to be queued here; the tests that
        // pass true queue one first.
        nuovoArticolo(false);
        // scrivi works through this pointer, so it has to be set before the first field is
        // written.
        a = form_DB->Table1;
        scrivi("Codice", u"NUOVO"_s);
        scrivi("Barre", u"999"_s);
        scrivi("Descrizione", u"Nuovo articolo"_s);
        scrivi("Prezzo", 10);
        scrivi("PrezzoCompleto", 12.2);
        scrivi("PercentualeRicarico", 30);
        scrivi("Fornitore_ValoreUnitario", 5);
        ditta(false, u"Codice"_s);
    }
    // Writes one field of the current article and leaves the record unposted, so the value reaches
    // the archive with a later post or save. A dataset already inserting or editing is left in
    // that state, which keeps the values written before. A null QVariant clears the field, which
    // is how the tests make a value missing.
    void scrivi(const char* colonna, const QVariant& v)
    {
        if (a->state() == bv::Dataset::State::Browse) a->edit();
        if (v.isNull()) a->fieldByName(QLatin1String(colonna)).clear();
        else a->fieldByName(QLatin1String(colonna)).setValue(v);
    }
    // Sets the firm's rule on unique values. The flag is negative: no = true turns the rule off,
    // whatever column campo names. The update has no where clause, and no dataset is requeried
    // after it.
    void ditta(bool no, const QString& campo)
    {
        conn().exec(u"update ditta set NoCampoUnivoco = ?, PrezziarCampoUnico = ?"_s, {no, campo});
    }
    qint64 iva = 0;
    bv::Dataset* a = nullptr;
};

// One case of the save checks: prepara changes the filled article, messaggio is the text the save
// must then show.
struct Controllo {
    std::function<void(Salvataggio&)> prepara;
    QString messaggio;  // "" : the save passes
};

// The parameter is an index into controlli() and not the case itself, so the suite can be
// instantiated without building the table.
class ControlliInOrdine : public Salvataggio, public ::testing::WithParamInterface<int> {};

const std::vector<Controllo>& controlli()
{
    // Built once, on the first call. The lambdas capture nothing and receive the fixture as an
    // argument, because the table outlives the fixture object of a single case.
    static const std::vector<Controllo> c{
        {[](Salvataggio& s) { s.scrivi("Iva_Id", {}); s.scrivi("PrezzoCompleto", {}); }, u"Attenzione manca l'IVA"_s},
        {[](Salvataggio& s) { s.scrivi("PrezzoCompleto", {}); s.scrivi("Prezzo", {}); }, u"Attenzione manca il Prezzo Ivato"_s},
        {[](Salvataggio& s) { s.scrivi("Prezzo", {}); s.scrivi("Codice", {}); }, u"Attenzione manca il Valore Unitario"_s},
        {[](Salvataggio& s) { s.scrivi("Codice", {}); s.scrivi("Descrizione", {}); }, u"Attenzione manca il Codice"_s},
        {[](Salvataggio& s) { s.ditta(false, u"Barre"_s); s.scrivi("Barre", {}); s.scrivi("Codice", {}); },
         u"Attenzione manca il Codice barre"_s},
        {[](Salvataggio& s) { s.ditta(true, u"Barre"_s); s.scrivi("Barre", {}); s.scrivi("Codice", {}); }, QString()},
        {[](Salvataggio& s) { s.scrivi("Giacenza", 9999999.01); s.scrivi("Descrizione", {}); },
         u"Attenzione la Giacenza è esageratamente alta, prego verificare!!"_s},
        {[](Salvataggio& s) { s.scrivi("Giacenza", 9999999); }, QString()},
        {[](Salvataggio& s) { s.scrivi("Descrizione", {}); }, u"Attenzione manca la Descrizione"_s},
        {[](Salvataggio& s) {
             // The last two checks depend on this option, so it is switched on before the fields
             // are emptied. With both fields empty the mark-up is the one reported.
             s.opzione("AggiornaPrezzi_FatturaAcquisto", true);
             s.scrivi("PercentualeRicarico", {});
             s.scrivi("Fornitore_ValoreUnitario", {});
         },
         u"Attenzione manca la Percentuale di ricarico"_s},
        {[](Salvataggio& s) { s.opzione("AggiornaPrezzi_FatturaAcquisto", true); s.scrivi("Fornitore_ValoreUnitario", {}); },
         u"Attenzione manca il valore unitario di acquisto"_s},
        {[](Salvataggio& s) { s.scrivi("Fornitore_ValoreUnitario", {}); }, QString()},
    };
    return c;
}

TEST_P(ControlliInOrdine, TheFirstFailingCheckSpeaksAndTheArticleStaysUnsaved)
{
    // Each case breaks its check and the one after it: the message shows which runs first.
    const Controllo& c = controlli()[size_t(GetParam())];
    // Read before prepara, and used afterwards to find the row by a key that the case does not
    // change; the code itself may have been cleared.
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    c.prepara(*this);
    // Marks the card as changed by hand, because the values were written to the dataset and not
    // typed into the card's fields.
    Form3->RecordModificato = 1;
    const bool fallisce = !c.messaggio.isEmpty();
    // A message is queued just for the failing cases; the passing ones must go through without
    // one.
    if (fallisce) dialogs.expectMessage(c.messaggio);
    Form3->spdSalvaClick();
    EXPECT_EQ(Form3->SalvataggioFallito, fallisce ? 1 : 0);
    // The description was written to the dataset but not stored, so after a refused save the
    // archive still gives null for it. After a passed save it gives the fixture's text.
    const QVariant d = conn().scalar(u"select Descrizione from prezziar where Id = ?"_s, {id});
    if (fallisce) EXPECT_TRUE(d.isNull());
    else EXPECT_EQ(d.toString(), u"Nuovo articolo"_s);
}

// The upper bound is exclusive and must equal the size of controlli(): 0 to 11 for its twelve
// cases. A case added to the table without raising it would not run, and a higher bound would
// index past the end.
INSTANTIATE_TEST_SUITE_P(Articolo, ControlliInOrdine, ::testing::Range(0, 12));

// The card of the current article, shown while `azione` works on it as a user would.
void suScheda(ScriptedDialogs& dialogs, const std::function<void(QDialog&)>& azione)
{
    // The handler has to be queued before apri(), which runs it while the card is open. It holds
    // azione by reference, so it must have run by the time this function returns.
    dialogs.expectModal([&](QDialog& form) {
        // Focus and key events depend on the active window; without this the focus checks in the
        // actions would not hold.
        QApplication::setActiveWindow(&form);
        azione(form);
        return int(QDialog::Accepted);
    });
    // Starts from an unchanged card, so that what the action types is what marks it as changed.
    Form3->RecordModificato = 0;
    Form3->apri();
}

// Selecting the old text first makes the typed text replace it instead of joining it. No Return is
// sent: the field is left when the focus moves on, by the next digita or by the click on a button.
void digita(QLineEdit* campo, const QString& testo)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
}

// Only the column the firm named is checked, and none with the rule off: a value of it another
// article has is refused on "Indietro" by the other article's name; the other column is saved (a
// barcode another article has, with a word).
TEST_F(Salvataggio, OnlyTheFirmsUniqueColumnRefusesAValueAnotherArticleHas)
{
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    // The first case types v8 while the archive holds V8, so the comparison must ignore case, and
    // the message quotes the text as typed. In the last two cases the rule is off: a shared code
    // is saved silently, a shared barcode is saved with a notice.
    struct Caso {
        bool no;
        const char* campo;
        const char* colonna;  // the field typed into
        const char* valore;
        const char* rifiuto;  // nullptr: saved
        bool avviso = false;  // saved, and told the barcode is another article's too
    } casi[] = {
        {false, "Codice", "Codice", "v8", "Attenzione il codice v8 è già usato dall'articolo «Vite 8mm»."},
        {false, "Codice", "Barre", "1234567890", nullptr, true},
        {false, "Barre", "Barre", "1234567890",
         "Attenzione il codice a barre 1234567890 è già usato dall'articolo «Vite 8mm» (codice V8)."},
        {false, "Barre", "Codice", "V8", nullptr},
        {true, "Codice", "Codice", "V8", nullptr},
        {true, "Barre", "Barre", "1234567890", nullptr, true},
    };
    // The fixture's new article, filled and stored with values of its own.
    Form3->RecordModificato = 1;
    // Stores the article first, so that the cases below edit an existing row and put back known
    // values, NUOVO and 999.
    Form3->spdSalvaClick();
    ASSERT_EQ(Form3->SalvataggioFallito, 0);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + "/" + c.colonna + (c.no ? " off" : ""));
        // Set again for each case, before the card opens, because the rule decides which column
        // the save compares.
        ditta(c.no, QString::fromLatin1(c.campo));
        const bool codice = QLatin1String(c.colonna) == "Codice"_L1;
        const QString valore = QString::fromUtf8(c.valore);
        suScheda(dialogs, [&](QDialog& form) {
            digita(codice ? Form3->DBEdit1 : Form3->DBEdit5, valore);
            // Both messages are queued after the typing and before the click, since it is
            // "Indietro" that raises them.
            if (c.rifiuto) dialogs.expectMessage(QString::fromUtf8(c.rifiuto));
            // The expected text stops after the description; the test on shared barcodes below
            // spells out the rest, with the code.
            if (c.avviso) dialogs.expectMessage(u"Attenzione il codice a barre 1234567890 è già usato dall'articolo «Vite 8mm»"_s);
            QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
            // A refusal keeps the card open, a save closes it. The handler goes on just in the
            // first case, where the card still has to be left.
            EXPECT_EQ(form.isVisible(), c.rifiuto != nullptr);
            if (!c.rifiuto) return;
            // After a refusal the cursor must be back in the field that caused it, ready for a new
            // value.
            EXPECT_EQ(QApplication::focusWidget(), codice ? Form3->DBEdit1 : Form3->DBEdit5);
            // Put back, the card leaves as it came.
            digita(codice ? Form3->DBEdit1 : Form3->DBEdit5, codice ? u"NUOVO"_s : u"999"_s);
            QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
        });
        // The column name is put into the text because a name cannot be bound; it comes from the
        // table of cases above. The id is bound.
        const QString salvato = conn().scalar(u"select %1 from prezziar where Id = ?"_s.arg(QLatin1String(c.colonna)), {id}).toString();
        EXPECT_EQ(salvato, c.rifiuto ? (codice ? u"NUOVO"_s : u"999"_s) : valore);
        // Undoes what an accepted case stored, so that the next one again starts from NUOVO and
        // 999. The requery brings the dataset in line with the SQL update, and the article is then
        // located again because the card works on the current row.
        conn().exec(u"update prezziar set Codice = 'NUOVO', Barre = '999' where Id = ?"_s, {id});
        a->requery();
        ASSERT_TRUE(a->locate(u"Id"_s, id));
    }
}

// A barcode another article already has, or another size of the same code, is stored all the same
// and said, naming that article by description and code, on the card ("Indietro") and on the copy by
// size and colour ("Aggiungi"); a barcode the article already has, or one no other article has, is
// no news.
TEST_F(Salvataggio, ABarcodeAnotherArticleHasIsSavedWithAWord)
{
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    Form3->RecordModificato = 1;
    Form3->spdSalvaClick();
    ASSERT_EQ(Form3->SalvataggioFallito, 0);
    const QString testo = u"Attenzione il codice a barre %1 è già usato dall'articolo %2."_s;
    // These rows depend on their order, since each starts from what the one before stored. After
    // the first, the article shares 1234567890 with V8, so editing its description or retyping
    // that barcode says nothing; going back to 999 frees it, and 00000123 then clashes with V4.
    const struct {
        const char* campo;  // "Barre", or "Descrizione": the barcode stays as stored
        const char* valore;
        const char* altro;  // nullptr: no word
    } scheda[] = {
        {"Barre", "1234567890", "«Vite 8mm» (codice V8)"},  // another article's
        {"Descrizione", "Sedia", nullptr},                   // the same article keeps the barcode it shares
        {"Barre", "1234567890", nullptr},                    // typed again as it is
        {"Barre", "999", nullptr},                           // its own again
        {"Barre", "00000123", "«Vite 4mm» (codice V4)"},
    };
    for (const auto& k : scheda) {
        SCOPED_TRACE(std::string("card ") + k.campo + " " + k.valore);
        // Stops the test if the article is gone: the card would otherwise open on another row and
        // change it.
        ASSERT_TRUE(a->locate(u"Id"_s, id));
        const QString valore = QString::fromUtf8(k.valore);
        suScheda(dialogs, [&](QDialog& form) {
            digita(QLatin1String(k.campo) == "Barre"_L1 ? Form3->DBEdit5 : Form3->DBEdit2, valore);
            // The barcode in the message is read from the field itself, after the typing.
            if (k.altro) dialogs.expectMessage(testo.arg(Form3->DBEdit5->text(), QString::fromUtf8(k.altro)));
            QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
        });
        // Checks that the expected notice did appear; the card closes in either case, so its
        // closing alone would not show that.
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(conn().scalar(u"select %1 from prezziar where Id = ?"_s.arg(QLatin1String(k.campo)), {id}).toString(), valore);
    }

    // The size card copies the list's current article (the last copy once one is made), each size its barcode.
    opzione("GestioneTaglieColori", 1);
    conn().exec(u"insert into Taglie (Descrizione) values ('S'), ('M'), ('L')"_s);
    form_DB->TableTaglie->requery();
    TfrmClona& taglie = istanza(frmClona);
    // The S copy clashes with V8. The M copy brings in a barcode not used before, and the L copy
    // repeats it, so the article it clashes with is the M copy made a moment earlier.
    const struct {
        const char* taglia;
        const char* barre;
        const char* altro;
    } copie[] = {
        {"S", "1234567890", "«Vite 8mm» (codice V8)"},
        {"M", "5550001", nullptr},
        {"L", "5550001", "«Sedia» (codice NUOVO)"},  // the size just made
    };
    ASSERT_TRUE(a->locate(u"Id"_s, id));
    for (const auto& k : copie) {
        SCOPED_TRACE(std::string("size card ") + k.taglia + " " + k.barre);
        const QString barre = QString::fromUtf8(k.barre);
        // Counted before the copy, so the check at the end can ask for exactly one more: for
        // 1234567890 it goes from 1 to 2, for 5550001 from 0 to 1 and then from 1 to 2.
        const int prima = conn().scalar(u"select count(*) from prezziar where Barre = ?"_s, {barre}).toInt();
        bv::DBLookupComboBox* taglia = taglie.DBLookupComboBox6;
        taglia->setFocus();
        taglia->setCurrentIndex(taglia->findText(QString::fromUtf8(k.taglia)));
        // Setting the index from code does not emit activated, which Qt sends for a choice made by
        // the user, so the test emits it to have the form take the size.
        Q_EMIT taglia->activated(taglia->currentIndex());
        digita(taglie.txtCodiceBarre, barre);
        digita(taglie.txtGiacenza, u"1"_s);
        // The notice about the barcode comes first and the success message second; both belong to
        // the same click.
        if (k.altro) dialogs.expectMessage(testo.arg(barre, QString::fromUtf8(k.altro)));
        dialogs.expectMessage(u"Articolo inserito con successo"_s);
        QTest::mouseClick(taglie.speedButton(u"SpeedButton3"_s), Qt::LeftButton);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(conn().scalar(u"select count(*) from prezziar where Barre = ? and Taglia = ?"_s,
                                {barre, QString::fromUtf8(k.taglia)})
                      .toInt(),
                  1);
        EXPECT_EQ(conn().scalar(u"select count(*) from prezziar where Barre = ?"_s, {barre}).toInt(), prima + 1);
    }
}

// With sizes and colours in use, the same code with another size is a variant, saved as typed; the
// same code with the same size (none, as the other article's), or with sizes not in use, is refused.
TEST_F(Salvataggio, AVariantOfAnotherSizeIsSavedWithTheSameCode)
{
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    // Just the last case is a variant: sizes in use and a size that V8 does not have. The first
    // has the size but not the option, the second the option but no size.
    struct Caso {
        bool varianti;
        const char* taglia;
        bool rifiutato;
    } casi[] = {{false, "M", true}, {true, "", true}, {true, "M", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.varianti ? "varianti " : "") + c.taglia);
        opzione("GestioneTaglieColori", c.varianti);
        // An empty size is turned into a null so that scrivi clears the field. V8 was inserted
        // with a null Taglia, and two missing sizes count as the same size, hence the refusal.
        scrivi("Taglia", *c.taglia ? QVariant(QString::fromLatin1(c.taglia)) : QVariant());
        suScheda(dialogs, [&](QDialog& form) {
            digita(Form3->DBEdit1, u"V8"_s);
            if (c.rifiutato) dialogs.expectMessage(u"Attenzione il codice V8 è già usato dall'articolo «Vite 8mm»."_s);
            QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_EQ(form.isVisible(), c.rifiutato);
            // Once the variant is accepted the card is closed, so there is no code to put back.
            if (!c.rifiutato) return;
            digita(Form3->DBEdit1, u"NUOVO"_s);
            QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_EQ(conn().scalar(u"select Codice from prezziar where Id = ?"_s, {id}).toString(), c.rifiutato ? u"NUOVO"_s : u"V8"_s);
        // Brings the dataset back to what the card stored and returns to the article, because the
        // next case writes Taglia to the current row before it opens the card.
        a->requery();
        ASSERT_TRUE(a->locate(u"Id"_s, id));
    }
}

// Two articles an older archive left with one code are edited and saved; the save reports the
// pair it still finds, and the second "Indietro" closes.
TEST_F(Salvataggio, ArticlesThatAlreadyShareACodeAreStillSaved)
{
    // Priced so that only the shared code is in question.
    conn().exec(u"update prezziar set Codice = 'V4', Prezzo = 1, PrezzoCompleto = 1.22, Iva_Id = ?, AliquotaIva = 22"
                " where Codice = 'V8'"_s,
                {iva});
    // The fixture's article still carries unposted values; they are dropped before the dataset is
    // read again with the changed V8 row.
    a->cancel();
    a->requery();
    // Located by description, since the code V4 now belongs to two rows.
    ASSERT_TRUE(a->locate(u"Descrizione"_s, u"Vite 8mm"_s));
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    suScheda(dialogs, [&](QDialog& form) {
        // Edits the notes and not the code: the clash was there before, so the save must not block
        // the edit.
        digita(Form3->DBEdit10, u"rivista"_s);
        dialogs.expectMessage(u"Attenzione il campo V4 è già presente in altri 1 Record."_s);
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        // The first click stays on the card after the message, the second leaves without another
        // one. The note must be in the archive afterwards, with both rows still under V4.
        EXPECT_TRUE(form.isVisible());
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(conn().scalar(u"select Note from prezziar where Id = ?"_s, {id}).toString(), u"rivista"_s);
    EXPECT_EQ(conn().scalar(u"select count(*) from prezziar where Codice = 'V4'"_s).toInt(), 2);
}

// A new archive names the code as the articles' unique column: a second "A001" typed on the card of
// a new article is refused, and "Annulla" leaves the first alone.
TEST_F(ArticoliTest, ANewArchiveRefusesASecondArticleWithTheSameCode)
{
    // Read before anything else is set. This test uses ArticoliTest directly because Salvataggio
    // would overwrite the two values in ditta that a new archive is expected to bring.
    const QSqlRecord ditta = conn().firstRow(u"select PrezziarCampoUnico, NoCampoUnivoco from ditta"_s);
    EXPECT_EQ(ditta.value(0).toString(), u"Codice"_s);
    EXPECT_FALSE(ditta.value(1).toBool());
    conn().exec(u"insert into Iva (Descrizione, Iva) values ('Ordinaria', 22)"_s);
    form_DB->TableIva->requery();
    opzione("Iva_Id", conn().scalar(u"select Id from Iva where Descrizione = 'Ordinaria'"_s));
    opzione("AliquotaIva", 22);
    istanza(Form2);
    // Adds an article from an empty card and leaves the ending to allaFine, which runs with the
    // card still open. The two prices are typed with a decimal comma and agree with the VAT of 22:
    // 10 gives 12,2.
    const auto nuovo = [&](const QString& descrizione, bool doppio, const std::function<void(QDialog&)>& allaFine) {
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            // Leaving the code already says it is another article's.
            if (doppio) dialogs.expectMessage(u"Attenzione il codice A001 è già presente in altri 1 Record."_s);
            // With doppio set, the message queued above appears when the focus goes from the code
            // to the description, long before the save.
            digita(Form3->DBEdit1, u"A001"_s);
            digita(Form3->DBEdit2, descrizione);
            digita(Form3->DBEdit3, u"10"_s);
            digita(Form3->DBEdit6, u"12,2"_s);
            allaFine(form);
            return int(QDialog::Accepted);
        });
        nuovoArticolo(true);  // "Aggiungi" of the article list
    };
    nuovo(u"Primo"_s, false, [](QDialog& form) {
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    nuovo(u"Secondo"_s, true, [&](QDialog& form) {
        // A second, different message for the same clash: leaving the field counted the other
        // rows, the save names the article and refuses.
        dialogs.expectMessage(u"Attenzione il codice A001 è già usato dall'articolo «Primo»."_s);
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        // The question is answered Yes, which drops the second article; the card closes with no
        // further check on the code.
        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
        QTest::mouseClick(Form3->speedButton(u"spdAnnulla"_s), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    // The joined descriptions show both the number and the identity of the rows: a second article
    // left behind would give a list of two names.
    EXPECT_EQ(conn().scalar(u"select group_concat(Descrizione) from prezziar where Codice = 'A001'"_s).toString(), u"Primo"_s);
}

TEST_F(Salvataggio, IndietroOnAnUntouchedNewArticleLeavesNoRow)
{
    // Counted after the fixture has made its own article, so the comparisons below measure just
    // the articles added through the list.
    const int articoli = righe("prezziar");
    dialogs.expectModal([&](QDialog& form) {
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    nuovoArticolo(true);  // "Aggiungi" of the article list
    EXPECT_EQ(righe("prezziar"), articoli);
    // One typed character makes it an article that "Indietro" stores (or refuses for what it lacks).
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        Form3->DBEdit2->setFocus();
        QTest::keyClicks(Form3->DBEdit2, u"Chiave"_s);
        // The VAT comes from the options, so the first value found missing is the final price, the
        // next in the order of the checks.
        dialogs.expectMessage(u"Attenzione manca il Prezzo Ivato"_s);
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        // The row of the new article is already in the table while its card is open. That is why
        // leaving or cancelling has to delete it, and why the count below must return to the
        // starting value.
        EXPECT_EQ(righe("prezziar"), articoli + 1);
        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
        QTest::mouseClick(Form3->speedButton(u"spdAnnulla"_s), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    nuovoArticolo(true);
    EXPECT_EQ(righe("prezziar"), articoli);
}

// A new article whose only change is a material row picked on its page was worked on: "Indietro"
// asks before it drops the article with the row; No keeps both.
TEST_F(Salvataggio, IndietroAsksBeforeDroppingANewArticleWithAMaterialRow)
{
    collegaMaterialiArticolo();  // as the start-up wires it
    conn().exec(u"insert into Materiali (Id, Codice, Descrizione) values (5, 'M5', 'Vernice')"_s);
    form_DB->TableMateriali->requery();
    const int articoli = righe("prezziar");
    const QString domanda = u"Vuoi annullarne l'inserimento eliminandolo insieme alle sue righe?"_s;
    // No comes first and keeps its article, Yes then drops the second one. The totals after the
    // loop rely on both having run.
    for (const auto risposta : {bv::mbNo, bv::mbYes}) {
        SCOPED_TRACE(risposta == bv::mbYes ? "Yes" : "No");
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            Form3->PageControl1->setCurrentIndex(4);
            // Two more windows open from inside the card, the material list and then the editor of
            // the new row. Their handlers are queued in that order, before the click that opens
            // the first.
            dialogs.expectModal([](QDialog&) {
                EXPECT_TRUE(form_DB->TableMateriali->locate(u"Id"_s, 5));
                QTest::mouseClick(frmGrigliaMateriali->speedButton(u"spdAvanti"_s), Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            dialogs.expectModal([](QDialog& riga) {
                // The handler receives a plain QDialog; the cast to DetailForm, which is not
                // checked at run time, gives access to its buttons by name.
                QTest::mouseClick(static_cast<DetailForm&>(riga).speedButton(u"spdIndietro"_s), Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            QTest::mouseClick(Form3->findChild<QPushButton*>(u"SpeedButton24"_s), Qt::LeftButton);
            // Picking the row leaves the card's own flag at 0, so the question below cannot depend
            // on that flag alone: the row itself must count as work done.
            EXPECT_EQ(Form3->RecordModificato, 0);
            dialogs.expectMessage(domanda, risposta);
            QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
            // Both answers close the card; they differ in what is left in the archive.
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        nuovoArticolo(true);
    }
    // The article kept on No, with its row; the one of Yes gone with its row.
    EXPECT_EQ(righe("prezziar"), articoli + 1);
    EXPECT_EQ(righe("PrezziarMateriali"), 1);
    // The join counts rows whose article still exists. Together with the plain count of 1 above,
    // it shows that the deleted article left no row without its owner.
    EXPECT_EQ(conn().scalar(u"select count(*) from PrezziarMateriali m join prezziar p on p.Id = m.Prezziar_id"_s).toInt(), 1);
}

TEST_F(Salvataggio, TheUniqueColumnSettingNeverBecomesSql)
{
    // The setting is stored as plain text through a bound parameter. It names no column, so the
    // save must treat it as no unique column at all: the article is stored and the table Iva keeps
    // its rows.
    ditta(false, u"Codice = Codice; drop table Iva; --"_s);
    const int prima = righe("Iva");
    Form3->RecordModificato = 1;
    Form3->spdSalvaClick();  // no probe, no message
    EXPECT_EQ(Form3->SalvataggioFallito, 0);
    EXPECT_EQ(righe("Iva"), prima);
    EXPECT_EQ(conn().scalar(u"select count(*) from prezziar where Codice = 'NUOVO'"_s).toInt(), 1);
}

TEST_F(Salvataggio, LeavingTheBarcodeReportsHowManyOthersCarryIt)
{
    ditta(false, u"Barre"_s);
    // Two other articles receive the barcode directly in the archive. The article being edited
    // carries it as well but is not counted, so the message says 2 and not 3.
    conn().exec(u"update prezziar set Barre = '777' where Codice in ('V8', 'K_1')"_s);
    scrivi("Barre", u"777"_s);
    dialogs.expectMessage(u"Attenzione il cocice a barre 777 è già presente in altri 2 Record."_s);
    // The handler is called directly, so neither a visible card nor the focus is needed.
    Form3->DBEdit5Exit();
    Form3->DBEdit1Exit();  // the code is not the unique column: no probe
}

TEST_F(Salvataggio, AnnullaRemovesTheNewArticleWithItsChildren)
{
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    // A price-list row tied to the new article. It is the one row this test puts in Listini, so an
    // empty table at the end means that it was deleted with its article.
    conn().exec(u"insert into Listini (Articolo_ID) values (?)"_s, {id});
    dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
    Form3->spdAnnullaClick();
    EXPECT_EQ(conn().scalar(u"select count(*) from prezziar where Id = ?"_s, {id}).toInt(), 0);
    EXPECT_EQ(righe("Listini"), 0);
}

// Prices and margins ------------------------------------------------------------------------------

struct Prezzo {
    const char* caso;
    double ottenuto;
    double atteso;
};

TEST(PrezziArticolo, TheExamplesHold)
{
    // The discounts apply one after the other and not as a sum: 100 less 10% is 90, less 5% is
    // 85.5. That is netto, the cost from which the mark-up examples start. With 22% VAT it gives
    // 104.31.
    const AcquistoArticolo acq{.valoreUnitario = 100, .sconto1 = 10, .sconto2 = 5, .aliquota = 22};
    const double netto = nettoAcquisto(acq);
    const AcquistoArticolo decimale{.valoreUnitario = 100, .sconto1 = 10, .sconto2 = 5, .aliquota = 22.4};
    // Final prices come out in cents: 111.15 x 1.22 is 135.603 and gives 135.60. At 22.4% the net
    // 85.5 becomes 104.652, hence 104.65, and the way back gives 104.65 / 1.224 / 0.855 = 99.9981,
    // which does not return to 100. A mark-up of 30 on 85.5 gives 111.15, and dividing by 1.3
    // returns the cost.
    const Prezzo casi[] = {
        {"finale da unitario", prezzoCompletoArticolo(10, 10, 22), 10.98},
        {"unitario da finale", prezzoDaCompleto(10.98, 22, 10), 10},
        {"unitario senza sconto", prezzoDaCompleto(12.20, 22, 0), 10},
        {"unitario senza iva", prezzoDaCompleto(12.20, 0, 0), 12.20},
        {"finale acquisto", prezzoFornitoreArticolo(acq), 104.31},
        {"unitario acquisto", valoreFornitoreDaPrezzo(104.31, acq), 100},
        {"ricalcola vendita", prezzoDaRicarico(netto, 30), 111.15},
        {"finale della vendita ricalcolata", prezzoCompletoArticolo(111.15, 0, 22), 135.60},
        {"percentuale", ricaricoDaPrezzo(netto, 111.15), 30},
        {"prezzi di acquisto", valoreAcquistoDaRicarico(111.15, 30), 85.5},
        {"ricarico zero, vendita al costo", prezzoDaRicarico(netto, 0), 85.5},
        {"ricarico zero, acquisto al prezzo", valoreAcquistoDaRicarico(111.15, 0), 111.15},
        {"costo zero", prezzoDaRicarico(0, 30), 0},
        {"iva decimale, andata", prezzoFornitoreArticolo(decimale), 104.65},
        {"iva decimale, ritorno", valoreFornitoreDaPrezzo(104.65, decimale), 99.9981},
    };
    // The tolerance is far below a cent, so a result that was not rounded, such as 104.652, fails.
    for (const Prezzo& p : casi) EXPECT_NEAR(p.ottenuto, p.atteso, 1e-9) << p.caso;
}

TEST_F(Salvataggio, CalcoloClickWritesTheFinalPriceOnlyWithAVatRecordAndAUnitValue)
{
    // Posts the fixture's insert, so that scrivi opens an ordinary edit.
    a->post();
    scrivi("Iva_Id", iva);
    scrivi("AliquotaIva", 22);
    scrivi("Sconto", 10);
    scrivi("PrezzoCompleto", {});
    // Posted again to leave the dataset in Browse. The Edit state found after the click is then
    // the routine's own doing.
    a->post();
    Form3->RecordModificato = 0;
    Form3->CalcoloClick();  // hidden, as the purchase documents call it
    // 10 less 10% is 9, and with 22% VAT 10.98.
    EXPECT_DOUBLE_EQ(a->fieldByName(u"PrezzoCompleto"_s).asFloat(), 10.98);
    EXPECT_EQ(Form3->RecordModificato, 1);
    EXPECT_EQ(a->state(), bv::Dataset::State::Edit);  // never posted by the routine
    // Drops the price the routine wrote. The VAT record is then removed while the rate of 22
    // stays, which shows that the rate alone is not enough: the function returns false and leaves
    // the price at 1.
    a->cancel();
    scrivi("Iva_Id", {});
    scrivi("PrezzoCompleto", 1);
    EXPECT_FALSE(CalcoloPrezzoIvato(*a));
    EXPECT_DOUBLE_EQ(a->fieldByName(u"PrezzoCompleto"_s).asFloat(), 1);
}

TEST_F(Salvataggio, ThePurchaseSideKeepsTheDecimalsOfItsRate)
{
    conn().exec(u"insert into Iva (Descrizione, Iva) values ('Speciale', 22.4)"_s);
    const qint64 speciale = conn().scalar(u"select Id from Iva where Descrizione = 'Speciale'"_s).toLongLong();
    scrivi("Fornitore_Iva_id", speciale);
    // A rate with a decimal, to catch one cut to a whole number: 85.5 x 1.224 gives 104.65, while
    // 22 would give 104.31.
    scrivi("Fornitore_AliquotaIva", 22.4);
    scrivi("Fornitore_ValoreUnitario", 100);
    scrivi("Fornitore_Sconto1", 10);
    scrivi("Fornitore_Sconto2", 5);
    Form3->CalcoloFornitoreClick();
    EXPECT_DOUBLE_EQ(a->fieldByName(u"PrezzoFornitore"_s).asFloat(), 104.65);
    Form3->BitBtn2Click();
    // The final price was rounded to cents, so dividing it back gives 99.9981 and not exactly 100;
    // hence the tolerance of 0.01.
    EXPECT_NEAR(a->fieldByName(u"Fornitore_ValoreUnitario"_s).asFloat(), 100, 0.01);
}

TEST_F(Salvataggio, TheMarginButtonsAskForWhatTheyLack)
{
    // The missing values pile up through the test. The purchase value of 5 stays filled, so the
    // first message is due to the mark-up, the second to the sale price, the third to both, and
    // the last to the final price.
    scrivi("PercentualeRicarico", {});
    dialogs.expectMessage(u"Attenzione Inserire il valore unitario di acquisto o la percentuale di ricarico"_s);
    Form3->Button1Click();
    // A button that lacks a value must leave its target alone: the price is still the fixture's
    // 10.
    EXPECT_DOUBLE_EQ(a->fieldByName(u"Prezzo"_s).asFloat(), 10);
    scrivi("Prezzo", {});
    dialogs.expectMessage(u"Attenzione Inserire il valore unitario di acquisto o il valore unitario di vendita"_s);
    Form3->Button2Click();
    dialogs.expectMessage(u"Attenzione Inserire il valore unitario di vendita o la percentuale di ricarico"_s);
    Form3->Button3Click();
    scrivi("PrezzoCompleto", {});
    dialogs.expectMessage(u"Attenzione Inserire il Valore Ivato prima di calcolare il valore unitario"_s);
    Form3->BitBtn1Click();
}

TEST_F(Salvataggio, AZeroMarkUpMakesTheSalePriceTheCostAndIndietroStoresIt)
{
    scrivi("Fornitore_Sconto1", 10);  // net cost 4.50
    scrivi("Fornitore_Sconto2", 0);
    // Read before the card opens and used after it closes, to find the stored row without relying
    // on the dataset's position.
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    const auto campo = [&](const char* colonna) { return a->fieldByName(QLatin1String(colonna)).asFloat(); };
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        Form3->PageControl1->setCurrentIndex(1);
        Form3->DBEdit18->setFocus();
        Form3->DBEdit18->selectAll();
        // A typed 0 must count as a mark-up and not as a missing one. The price is then 5 less
        // 10%, that is 4.5, plus nothing.
        QTest::keyClicks(Form3->DBEdit18, u"0"_s);
        QTest::mouseClick(Form3->findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(campo("Prezzo"), 4.5);
        // Back the other way: the supplier's value is the sale price, its discounts gone.
        QTest::mouseClick(Form3->findChild<QPushButton*>(u"Button3"_s), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(campo("Fornitore_ValoreUnitario"), 4.5);
        // The discounts must go when the value is worked back from the sale price: kept, the 10%
        // would turn 4.5 into a net cost of 4.05.
        EXPECT_DOUBLE_EQ(campo("Fornitore_Sconto1"), 0);
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    Form3->apri();
    // Reads the archive and not the dataset, which campo above reads, so these checks show what
    // "Indietro" stored. The zero mark-up must be there too.
    const auto archivio = [&](const char* colonna) {
        return conn().scalar(u"select %1 from prezziar where Id = ?"_s.arg(QLatin1String(colonna)), {id}).toDouble();
    };
    EXPECT_DOUBLE_EQ(archivio("Prezzo"), 4.5);
    EXPECT_DOUBLE_EQ(archivio("PercentualeRicarico"), 0);
    EXPECT_DOUBLE_EQ(archivio("Fornitore_ValoreUnitario"), 4.5);
    EXPECT_DOUBLE_EQ(archivio("Fornitore_Sconto1"), 0);
}

TEST_F(Salvataggio, ATypedUnitValueSurvivesTheEqualsButton)
{
    // The supplier side has a VAT record and rate of its own; both are set so that its final price
    // can be worked out below.
    scrivi("Fornitore_Iva_id", iva);
    scrivi("Fornitore_AliquotaIva", 22);
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    const auto campo = [&](const char* colonna) { return a->fieldByName(QLatin1String(colonna)).asFloat(); };
    // Unlike the function of the same name above, which it hides here, this one ends with Return,
    // so that the typed value is taken and the dependent price worked out before the next check.
    const auto digita = [](bv::DBEdit* e, const QString& testo) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Return);
    };
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        digita(Form3->DBEdit3, u"1,99"_s);
        // 1.99 x 1.22 is 2.4278, stored as 2.43. Dividing 2.43 by 1.22 gives about 1.9918, so the
        // button must recognise that the final price was derived and keep the typed 1.99.
        EXPECT_DOUBLE_EQ(campo("PrezzoCompleto"), 2.43);
        QTest::mouseClick(Form3->findChild<QPushButton*>(u"BitBtn1"_s), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(campo("Prezzo"), 1.99);
        // A final price typed over the derived one still gives its unit value.
        digita(Form3->DBEdit6, u"3,05"_s);
        QTest::mouseClick(Form3->findChild<QPushButton*>(u"BitBtn1"_s), Qt::LeftButton);
        // Here the final price was typed and not derived, so the unit value does change: 3.05 /
        // 1.22 = 2.5.
        EXPECT_DOUBLE_EQ(campo("Prezzo"), 2.5);
        // Typed again, so that 1.99 is the value to be stored at the end.
        digita(Form3->DBEdit3, u"1,99"_s);
        Form3->PageControl1->setCurrentIndex(1);
        digita(Form3->DBEdit13, u"2,10"_s);
        // The same on the purchase side: 2.10 x 1.22 is 2.562, shown as 2.56, and dividing back
        // would give about 2.0984 instead of 2.1.
        EXPECT_DOUBLE_EQ(campo("PrezzoFornitore"), 2.56);
        QTest::mouseClick(Form3->findChild<QPushButton*>(u"BitBtn2"_s), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(campo("Fornitore_ValoreUnitario"), 2.1);
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    Form3->apri();
    const double prezzo = conn().scalar(u"select Prezzo from prezziar where Id = ?"_s, {id}).toDouble();
    EXPECT_DOUBLE_EQ(prezzo, 1.99);
    EXPECT_DOUBLE_EQ(conn().scalar(u"select Fornitore_ValoreUnitario from prezziar where Id = ?"_s, {id}).toDouble(), 2.1);
    // What a document row of twenty pieces then bills: 20 x 1,99.
    EXPECT_DOUBLE_EQ(CalcolaImponibileRiga(0, 0, 0, 0, 0, prezzo, 20), 39.8);
}

// A barcode read into a price or a quantity, wherever an article's figures are typed (its card, a
// price-list row, a promotion, the copy by size), is refused there naming the field,
// the focus back on it; the figure typed over it is what is stored, and no figure a row cannot hold.
TEST_F(Salvataggio, AScanIntoAPriceIsRefusedWhereItIsTypedNamingTheField)
{
    const QString lettura = u"8001234000073"_s;
    // Types into a field and confirms with Return, then lets the pending events run, so that the
    // message and the return of the focus have happened before the caller checks them.
    const auto premi = [](QLineEdit* campo, const QString& testo) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // The reading, refused naming the field, then 3,50 typed over it.
    const auto letta = [&](QLineEdit* campo, const QString& nome) {
        SCOPED_TRACE(nome.toStdString());
        dialogs.expectMessage(u"Attenzione \"%1\" deve essere inferiore a 1.000.000.000 (digitato: %2)"_s.arg(nome, lettura));
        premi(campo, lettura);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(QApplication::focusWidget(), campo);
        premi(campo, u"3,50"_s);
    };
    const auto clic = [](QWidget& f, const char* nome) {
        QTest::mouseClick(f.findChild<QAbstractButton*>(QLatin1String(nome)), Qt::LeftButton);
    };
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    Form3->RecordModificato = 1;
    // Stored first, so that the card below works on an existing article, to which the price-list
    // row and the promotion can belong.
    Form3->spdSalvaClick();
    ASSERT_EQ(Form3->SalvataggioFallito, 0);
    suScheda(dialogs, [&](QDialog& form) {
        letta(Form3->DBEdit3, u"Valore Unitario"_s);
        EXPECT_DOUBLE_EQ(a->fieldByName(u"Prezzo"_s).asFloat(), 3.5);
        letta(Form3->DBEdit6, u"Prezzo Finale"_s);
        EXPECT_DOUBLE_EQ(a->fieldByName(u"PrezzoCompleto"_s).asFloat(), 3.5);
        Form3->PageControl1->setCurrentIndex(1);
        letta(Form3->DBEdit13, u"Valore Unitario"_s);
        EXPECT_DOUBLE_EQ(a->fieldByName(u"Fornitore_ValoreUnitario"_s).asFloat(), 3.5);
        // A price-list row and a promotion, each in its own editor.
        for (const auto& [pagina, pulsante, colonna] : {std::tuple{3, "SpeedButton19", "DBEdit3"}, std::tuple{2, "spdInserisciDett", "DBEdit4"}}) {
            Form3->PageControl1->setCurrentIndex(pagina);
            // Queued before the button below is clicked. The editor is a second window over the
            // card, so it has to become the active one before keys are sent to it.
            dialogs.expectModal([&](QDialog& editor) {
                QApplication::setActiveWindow(&editor);
                letta(editor.findChild<QLineEdit*>(QLatin1String(colonna)),
                      QLatin1String(colonna) == "DBEdit3"_L1 ? u"Valore Unitario"_s : u"Valore Totale"_s);
                clic(editor, "spdIndietro");
                EXPECT_FALSE(editor.isVisible());
                return int(QDialog::Accepted);
            });
            clic(form, pulsante);
        }
        clic(form, "spdIndietro");
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    // The unit value and the final price are both 3.5, though VAT would make them differ: typing
    // the final price does not rewrite the unit value, and what is stored is what was typed last
    // in each field.
    const QSqlRecord r = conn().firstRow(u"select Prezzo, PrezzoCompleto, Fornitore_ValoreUnitario from prezziar where Id = ?"_s, {id});
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(r.value(2).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(conn().scalar(u"select Prezzo from Listini where Articolo_ID = ?"_s, {id}).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(conn().scalar(u"select PrezzoCompleto from Promozioni where Articolo_ID = ?"_s, {id}).toDouble(), 3.5);

    // The copy by size: a second reading lands in its stock, and makes no copy.
    const int articoli = righe("prezziar");
    TfrmClona& copia = istanza(frmClona);
    // The form is shown without a modal call, so no handler is queued; it still has to be visible
    // and active to receive keys.
    copia.show();
    QApplication::setActiveWindow(&copia);
    copia.txtGiacenza->setFocus();
    // No Return this time: the reading is still in the field when the button is pressed, so the
    // button has to refuse it and make no copy.
    QTest::keyClicks(copia.txtGiacenza, lettura);
    dialogs.expectMessage(u"Attenzione \"Giacenza\" deve essere inferiore a 1.000.000.000 (digitato: %1)"_s.arg(lettura));
    clic(copia, "SpeedButton3");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(righe("prezziar"), articoli);
    copia.txtGiacenza->clear();
    copia.hide();
}

// With no root the path comes back unchanged. With one, the drive letter is dropped, backslashes
// become slashes and the rest is placed below the root: C:\foto\a.jpg under /srv/immagini gives
// /srv/immagini/foto/a.jpg. A path that starts with a slash is appended whole.
TEST(Immagini, ThePictureFolderTakesThePathBelowItsRoot)
{
    EXPECT_EQ(TForm3::percorsoImmagine(u"C:\\foto\\a.jpg"_s, QString()), u"C:\\foto\\a.jpg"_s);
    EXPECT_EQ(TForm3::percorsoImmagine(u"C:\\foto\\a.jpg"_s, u"/srv/immagini"_s), u"/srv/immagini/foto/a.jpg"_s);
    EXPECT_EQ(TForm3::percorsoImmagine(u"/home/u/a.jpg"_s, u"/srv"_s), u"/srv/home/u/a.jpg"_s);
}

}  // namespace

namespace {

// The supplier's "+" adds a supplier through the supplier list, "..." shows the article's
// supplier; both in the supplier detail form.
TEST_F(Salvataggio, TheSupplierButtonsOpenTheSupplierForms)
{
    // The article is tied to the second supplier, so showing the right one requires a move to it
    // and not just opening on the first row.
    conn().exec(u"insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0), (8, 'Verdi', 0)"_s);
    form_DB->Table9->requery();
    scrivi("Fornitore_ID", 8);
    scrivi("Fornitore", u"Verdi"_s);
    TForm3& f = istanza(Form3);
    // The button that shows the supplier comes first and must leave the count at 2; the one that
    // adds brings it to 3. An empty mostrato means that the name on display is not compared.
    const struct {
        const char* pulsante;
        int fornitori;  // suppliers afterwards
        QString mostrato;
    } casi[] = {{"SpeedButton2", 2, u"Verdi"_s}, {"SpeedButton1", 3, QString()}};
    for (const auto& c : casi) {
        auto* b = f.findChild<QToolButton*>(QLatin1String(c.pulsante));
        ASSERT_TRUE(b && b->isEnabled()) << c.pulsante;
        // Stays null if no window opens, so the comparison after the click fails in that case as
        // well. The pointer is compared and not used.
        QDialog* aperto = nullptr;
        QString mostrato;
        dialogs.expectModal([&](QDialog& d) {
            aperto = &d;
            mostrato = form_DB->Table9->fieldByName("Fornitore").asString();
            // The form is closed as rejected, and the supplier added by the second button is
            // expected to be counted all the same.
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(aperto, static_cast<QDialog*>(frmFornitDett)) << c.pulsante;
        if (!c.mostrato.isEmpty()) EXPECT_EQ(mostrato, c.mostrato);
        EXPECT_EQ(conn().scalar(u"select count(*) from Fornitor"_s).toInt(), c.fornitori) << c.pulsante;
    }
}

}  // namespace

// The forced account of sales invoices from the account list: the choice fills it, a later
// showing left with "Indietro" keeps it, and "Indietro" of the form stores it.
TEST_F(Salvataggio, TheAccountPickerFillsAForcedAccount)
{
    conn().exec(u"insert into ContabilitaConti (Id, Descrizione) values (7, 'Merci'), (8, 'Servizi')"_s);
    form_DB->TableContabilitaCercaConti->requery();
    const qint64 id = a->fieldByName(u"Id"_s).asLargeInt();
    // Builds the handler for one showing of the account list. The button's name is captured by
    // value because the handler runs after scegli has returned. Account 8 is located just for
    // "spdAvanti", so the showing left with "Indietro" chooses nothing.
    const auto scegli = [&](const char* pulsante) {
        return [this, pulsante](QDialog&) {
            if (QLatin1String(pulsante) == QLatin1String("spdAvanti"))
                EXPECT_TRUE(form_DB->TableContabilitaCercaConti->locate(u"Id"_s, 8));
            QTest::mouseClick(frmGrigliaContabilitaConti->speedButton(QLatin1String(pulsante)), Qt::LeftButton);
            return int(QDialog::Accepted);
        };
    };
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        auto* cerca = Form3->findChild<QToolButton*>(u"SpeedButton14"_s);
        EXPECT_TRUE(cerca->isEnabled());
        dialogs.expectModal(scegli("spdAvanti"));
        QTest::mouseClick(cerca, Qt::LeftButton);
        // The second showing must not clear or replace the account chosen in the first: the field
        // still holds 8 when the list is left.
        dialogs.expectModal(scegli("spdIndietro"));
        QTest::mouseClick(cerca, Qt::LeftButton);
        EXPECT_EQ(a->fieldByName(u"ContabilitaContoFattureVendita_ID"_s).asInteger(), 8);
        QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    Form3->apri();
    // Read from the archive after the card has closed, since the check inside the handler saw just
    // the dataset's unsaved value.
    EXPECT_EQ(conn().scalar(u"select ContabilitaContoFattureVendita_ID from prezziar where Id = ?"_s, {id}).toInt(), 8);
}
