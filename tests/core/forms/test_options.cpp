/*
 * Exercises the option accessors, the VAT re-pricing of articles and the options form against a
 * full-schema archive held in a temporary database. The base fixture opens that archive and
 * publishes its data module through a global, and the form and the accessors then work on the same
 * options row. An edit stays in the row's buffer until it is posted, so the tests read through the
 * dataset to see the buffer and through plain SQL to see what was stored. Dialogs, launched
 * programs and the scanner are scripted: an expected dialog has to be queued before the click that
 * opens it.
 */
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/Reopening.h"
#include "core/Repricing.h"
#include "core/Startup.h"
#include "core/forms/TfrmOpzioni.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/Launcher.h"
#include "platform/Scanner.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The shipped archive with its data module open, as the program has it once started.
class ArchivioAperto : public ::testing::Test {
protected:
    // The accessors and the form take no data module as an argument, so the globals have to be in
    // place before a test uses either.
    ArchivioAperto() : db(archive.conn())
    {
        db.FormCreate();  // the picture dialogs
        NomeComputerLocale = QStringLiteral("TEST");
        form_DB = &db;
        riapriQuery(db);
    }
    ~ArchivioAperto() override
    {
        // The destructor body runs while db still exists. Clearing the pointer here keeps it from
        // dangling once the members are destroyed and the next test begins.
        form_DB = nullptr;
        NomeComputerLocale.clear();
    }
    bv::Connection& c() { return archive.conn(); }
    // Asks the database directly, so it sees posted values only. An edit still waiting in a
    // dataset does not show here, which is how the tests tell buffered from saved.
    QVariant archivio(const QString& sql) { return c().scalar(sql); }
    bv::Dataset& opzioni() { return *db.TableOpzioni; }
    // Leaves the value in the row's buffer without posting it. edit() is called only from Browse,
    // so several calls in a row add up in one edit of the same row.
    void imposta(const char* colonna, const QVariant& v)
    {
        if (opzioni().state() == bv::Dataset::State::Browse) opzioni().edit();
        opzioni().fieldByName(QLatin1String(colonna)).setValue(v);
    }

    // Must stay above db: members are built in declaration order and destroyed in reverse, and db
    // works on this archive's connection throughout its life.
    TempArchive archive{TempArchive::Content::FullSchema};
    Tform_DB db;
};

// ---------------------------------------------------------------- the accessor

using Options = ArchivioAperto;

// The catalogue must follow the table's column order, with Id left out: the first column after Id
// has enum value 0, the next 1, and so on. A column added in the middle of the table needs its
// entry and its enum value at the same place.
TEST_F(Options, CatalogueIsEveryColumnOfTheTableWithAMatchingKind)
{
    QSqlQuery info(c().db());
    ASSERT_TRUE(info.exec("pragma table_info(opzioni)"));
    QStringList colonne, tipi;
    while (info.next()) {
        if (info.value(1).toString() == "Id") continue;
        colonne << info.value(1).toString();
        tipi << info.value(2).toString().toUpper();
    }
    const auto catalogo = catalogoOpzioni();
    // Stops the test on a mismatch, because the loop below indexes the catalogue by the table's
    // column count and would run past a shorter one.
    ASSERT_EQ(qsizetype(catalogo.size()), colonne.size());
    for (qsizetype i = 0; i < colonne.size(); ++i) {
        const VoceOpzione& v = catalogo[size_t(i)];
        EXPECT_EQ(colonnaOpzione(v.opzione), colonne[i]);
        EXPECT_EQ(static_cast<qsizetype>(v.opzione), i);
        const QString& t = tipi[i];
        // Plain integers and keys share the declared type INTEGER, so the schema cannot tell those
        // two kinds apart; a wrong choice between them passes here.
        const bool coerente = (v.tipo == TipoOpzione::SiNo && t == "BOOLEAN") ||
                              ((v.tipo == TipoOpzione::Intero || v.tipo == TipoOpzione::Chiave) && t == "INTEGER") ||
                              (v.tipo == TipoOpzione::Numero && t == "REAL") ||
                              (v.tipo == TipoOpzione::Testo && t == "TEXT");
        EXPECT_TRUE(coerente) << colonne[i].toStdString() << " declared " << t.toStdString();
    }
}

TEST_F(Options, EveryKindRoundTripsThroughTheArchive)
{
    impostaOpzione(opz::SmtpAutenticazioneServer, true);
    impostaOpzione(opz::SmtpPorta, 587);
    impostaOpzione(opz::LimiteMaxMarcaBollo, 77.47);
    // An accented letter, an apostrophe and a line break in one text: neither quoting nor encoding
    // may change it.
    impostaOpzione(opz::EmailTestoDefault, QStringLiteral("Cordiali saluti, l'ufficio più vicino\n"));
    impostaOpzione(opz::Bank_ID, 12);
    impostaOpzione(opz::ModPagamento_Id, QVariant());

    // Read back by the synchronisers' own query, so the values were posted, not only buffered.
    bv::Dataset proprie(c());
    proprie.setSql("select * from Opzioni");
    proprie.open();
    // The first pass gives no dataset and must still find the values; the second reads the same
    // options from the separately opened query.
    for (bv::Dataset* ds : {static_cast<bv::Dataset*>(nullptr), &proprie}) {
        EXPECT_TRUE(opzioneBool(opz::SmtpAutenticazioneServer, ds));
        EXPECT_EQ(opzioneInt(opz::SmtpPorta, ds), 587);
        EXPECT_DOUBLE_EQ(opzioneFloat(opz::LimiteMaxMarcaBollo, ds), 77.47);
        EXPECT_EQ(opzioneText(opz::EmailTestoDefault, ds), "Cordiali saluti, l'ufficio più vicino\n");
        EXPECT_EQ(opzioneInt(opz::Bank_ID, ds), 12);
        // Read as the raw value, since opzioneInt would turn the null into 0 and hide whether it
        // was stored as one.
        EXPECT_TRUE(valoreOpzione(Opzione::ModPagamento_Id, ds).isNull());
    }
    // Each write posts its own edit, so none is left open for a later caller to post or cancel by
    // accident.
    EXPECT_EQ(opzioni().state(), bv::Dataset::State::Browse);

    impostaOpzione(opz::SmtpAutenticazioneServer, false);
    EXPECT_EQ(archivio("select SmtpAutenticazioneServer from opzioni").toInt(), 0);
}

// The typed readers fold null into false, 0, 0.0 or an empty text. Code that must tell an unset
// option from a real zero has to ask valoreOpzione.
TEST_F(Options, NullReadsAsFalseZeroOrEmpty)
{
    // The shipped row leaves most options null.
    EXPECT_EQ(opzioneText(opz::SmtpHost), "");
    EXPECT_EQ(opzioneInt(opz::Ecommerce_Id), 0);
    EXPECT_EQ(opzioneInt(opz::UltimoNumeroTrasmissione), 0);
    EXPECT_DOUBLE_EQ(opzioneFloat(opz::AliquotaIva), 0.0);
    EXPECT_TRUE(valoreOpzione(Opzione::AliquotaIva).isNull());

    // Yes/no columns cannot hold a null here; a query that yields one still reads false.
    bv::Dataset nulli(c());
    // Options are looked up by column name, so a query without the real table will do as long as
    // it names the columns that are read.
    nulli.setSql("select 1 as Id, null as Promozioni, null as SmtpPorta, null as AliquotaIva, null as SmtpHost");
    nulli.open();
    EXPECT_FALSE(opzioneBool(opz::Promozioni, &nulli));
    EXPECT_EQ(opzioneInt(opz::SmtpPorta, &nulli), 0);
    EXPECT_DOUBLE_EQ(opzioneFloat(opz::AliquotaIva, &nulli), 0.0);
    EXPECT_EQ(opzioneText(opz::SmtpHost, &nulli), "");

    // No row: every option reads as null, and writing does not make one.
    c().exec("delete from opzioni");
    // The delete went past the dataset, which has to be read again to notice that its row is gone.
    opzioni().requery();
    EXPECT_EQ(opzioneInt(opz::SmtpPorta), 0);
    EXPECT_FALSE(opzioneBool(opz::Promozioni));
    EXPECT_THROW(impostaOpzione(opz::SmtpPorta, 25), bv::DbError);
    EXPECT_EQ(archivio("select count(*) from opzioni").toInt(), 0);
}

// Code that reads an option while the form is open gets the value on screen, not the stored one.
// Here the accessor finds the new host while the archive still holds null.
TEST_F(Options, AnUnpostedEditCountsAtOnce)
{
    imposta("SmtpHost", "posta.example.it");  // as the options form's edit writes it
    EXPECT_EQ(opzioneText(opz::SmtpHost), "posta.example.it");
    EXPECT_TRUE(archivio("select SmtpHost from opzioni").isNull());
}

// ---------------------------------------------------------------- re-pricing

class Reprice : public ArchivioAperto {
protected:
    // Runs after the base constructor has already opened the queries, so everything inserted here
    // stays unseen by them until they are reopened at the end.
    void SetUp() override
    {
        c().exec("insert into Iva (ID, Descrizione, Iva) values (3, 'Iva 22%', 22), (4, 'Iva 10%', 10)");
        // Id, Prezzo, Sconto, supplier price, its four discounts, withdrawn.
        const QVariantList articoli[] = {
            {1, 100.0, 10.0, 50.0, 10.0, 20.0, 0.0, 0.0, 0},
            {2, 0.0, 0.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 0},
            {3, 10.05, QVariant(), 1.0, 50.0, 50.0, 50.0, 50.0, 0},
            {4, 80.0, 0.0, 40.0, 0.0, 0.0, 0.0, 0.0, 1},
        };
        // Every article starts with a full price of 1.11 and a rate of 4. No expected result
        // equals these, so a row that still has them was not touched.
        for (const QVariantList& a : articoli)
            c().exec("insert into prezziar (Id, Descrizione, Prezzo, Sconto, Fornitore_ValoreUnitario,"
                     " Fornitore_Sconto1, Fornitore_Sconto2, Fornitore_Sconto3, Fornitore_Sconto4, annullato,"
                     " PrezzoCompleto, AliquotaIva)"
                     " values (?, 'articolo', ?, ?, ?, ?, ?, ?, ?, ?, 1.11, 4)",
                     a);
        // The rate and the key of its Iva row are two separate options; they have to agree, here
        // 22 and row 3, because both are copied into the articles.
        c().exec("update opzioni set AliquotaIva = 22, Iva_Id = 3");
        riapriQuery(db);
        db.cmdFiltriClick();  // the article list hides withdrawn articles
    }
    // The column name is put into the text because SQL cannot bind a name as a parameter. A null
    // comes back as 0, so this cannot tell an empty price from a zero one.
    double prezzo(int id, const char* colonna)
    {
        return archivio(QString("select %1 from prezziar where Id = %2").arg(colonna).arg(id)).toDouble();
    }
};

TEST_F(Reprice, ArticlesTakeTheRateAndTheirRoundedPrices)
{
    TfrmOpzioni form;
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Articoli cambiati con successo !");
    form.Button1Click();
    EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di avviso");

    // Discounts are applied one after the other, not added up: 50 x 0.9 x 0.8 = 36, and 36 x 1.22
    // = 43.92, while a single 30 % would give 42.70. Rounding comes last: 0.0625 cut to 0.06 first
    // would end at 0.07 instead of 0.08. A null discount counts as none.
    struct Atteso {
        int id;
        double completo, fornitore;
    } attesi[] = {
        {1, 109.80, 43.92},  // 100 less 10 % plus 22 %; 50 less 10 % and 20 % plus 22 %
        {2, 0.0, 0.0},       // no price, no supplier price
        {3, 12.26, 0.08},    // 12.261 to cents; 1 less 50 % four times = 0.0625 plus 22 % = 0.07625
    };
    for (const Atteso& a : attesi) {
        EXPECT_DOUBLE_EQ(prezzo(a.id, "PrezzoCompleto"), a.completo) << a.id;
        EXPECT_DOUBLE_EQ(prezzo(a.id, "PrezzoFornitore"), a.fornitore) << a.id;
        // SQLite writes a REAL as 22.0 and an INTEGER as 3. Joining with a null gives null, so a
        // single column left unset makes the whole comparison fail.
        EXPECT_EQ(archivio(QString("select AliquotaIva || '/' || Iva_Id || '/' || Fornitore_AliquotaIva || '/' || "
                                   "Fornitore_Iva_id from prezziar where Id = %1").arg(a.id)).toString(),
                  "22.0/3/22.0/3");
    }
    // The withdrawn article is outside the list's filter and keeps its prices.
    EXPECT_DOUBLE_EQ(prezzo(4, "PrezzoCompleto"), 1.11);
    EXPECT_DOUBLE_EQ(prezzo(4, "AliquotaIva"), 4.0);
    // The list shows the new prices.
    ASSERT_TRUE(db.Table1->locate("Id", 1));
    EXPECT_DOUBLE_EQ(db.Table1->fieldByName("PrezzoCompleto").asFloat(), 109.80);
}

TEST_F(Reprice, AnEmptyListOnlyShowsTheMessage)
{
    // All articles of the fixture are described as 'articolo', so this filter matches none. The
    // success message still appears, as no articles to change is not an error.
    db.Table1->setFilter("Descrizione = ?", {"nessuno"});
    TfrmOpzioni form;
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Articoli cambiati con successo !");
    form.Button1Click();
    EXPECT_EQ(archivio("select count(*) from prezziar where PrezzoCompleto <> 1.11").toInt(), 0);
}

// The re-pricing is all or nothing: one refused article undoes the changes to the others. The
// function passes the error to its caller, while the form's button shows it as a message.
TEST_F(Reprice, AnErrorLeavesEveryArticleAsItWas)
{
    // raise(abort) undoes only the statement that failed. Articles updated before number 3 go back
    // only if the whole run is rolled back.
    c().execScript("create trigger rifiuta before update on prezziar when new.Id = 3"
                   " begin select raise(abort, 'articolo bloccato'); end");
    EXPECT_THROW(CambiaAliquotaArticoli(c(), 3, 22.0), bv::DbError);
    EXPECT_EQ(archivio("select count(*) from prezziar where PrezzoCompleto <> 1.11 or AliquotaIva <> 4").toInt(), 0);
    // A transaction left open after the error would take in whatever the program writes next, and
    // the button's own run below starts on this same connection.
    EXPECT_FALSE(c().inTransaction());

    TfrmOpzioni form;
    ScriptedDialogs dialogs;
    dialogs.expectMessage("articolo bloccato");  // and no success message after it
    form.Button1Click();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(archivio("select count(*) from prezziar where PrezzoCompleto <> 1.11").toInt(), 0);
}

// ---------------------------------------------------------------- the form

class Opzioni : public ArchivioAperto {
protected:
    Opzioni()
    {
        form = std::make_unique<TfrmOpzioni>();
        // Eleven captions in the place of the main window's tabs; the form fills its start-tab
        // list from them, which is why the tests below count eleven items.
        for (int i = 0; i < 11; ++i) form->SchedeFinestraPrincipale << QString("Scheda %1").arg(i);
    }
    ~Opzioni() override
    {
        // The form has to go before the base class takes down the data module it works on.
        form.reset();
        // The hook is static and outlives the test, while the lambda a test puts in it captures
        // that test's local variables by reference.
        TfrmOpzioni::MostraClienteDettaglio = nullptr;
    }
    template <class W>
    W* controllo(const char* nome)
    {
        // A missing control is reported and null is returned: ASSERT_NE would need a function that
        // returns void. Look here first when a test crashes right after calling this.
        W* w = form->findChild<W*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Runs `azione` while the form is shown, as the main window's button shows it.
    void aperto(std::function<void(QDialog&)> azione)
    {
        // Queued before showModal because the script plays the user's part while that call is
        // still running. Everything a test does inside `azione` therefore happens with the form on
        // screen.
        dialogs.expectModal([azione](QDialog& f) {
            azione(f);
            return int(QDialog::Accepted);
        });
        form->showModal();
    }

    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    std::unique_ptr<TfrmOpzioni> form;
};

TEST_F(Opzioni, TabsInOrderAndPasswordsMasked)
{
    const char* schede[] = {"   Generale   ", "  Logo  ", "   Contabilità  ", "   Stampa   ", "  Email  ",
                            "Fattura Elettronica", "  Regist. Cassa  ", "  E-Commerce  ", "  Altro  "};
    // The order matters beyond the captions: the picture folder test below picks its page by index
    // 8. The padding spaces belong to the captions and are compared as well.
    ASSERT_EQ(form->PageControl1->count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(form->PageControl1->tabText(i), QString::fromUtf8(schede[i]));
    // The casts give the list one element type, since the data-bound edits are of another class
    // than the plain administrator field.
    for (QLineEdit* e : {static_cast<QLineEdit*>(form->SmtpPassword), static_cast<QLineEdit*>(form->ftpPassword),
                         static_cast<QLineEdit*>(form->PasswordDbOnline), form->PasswordAmministratore})
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << e->objectName().toStdString();
    EXPECT_EQ(form->helpContext(), 16000);
    // The account picker belongs to the accounting: without it the button stays disabled.
    EXPECT_FALSE(controllo<QToolButton>("SpeedButton14")->isEnabled());
}

// A save checks the receipt length, then transport and collection costs, then the mail login, and
// stops at the first failure. It shows one message, turns to the page of the field at fault and
// puts the focus there, leaving the form open.
TEST_F(Opzioni, SaveChecksRunInOrderAndKeepTheFormOnTheField)
{
    using Valori = std::vector<std::pair<const char*, QVariant>>;
    struct Caso {
        const char* nome;
        Valori valori;          // written over valid values
        const char* messaggio;  // nullptr: the save goes through
        // The page and the field where a refusal must leave the user; both are null for the case
        // that saves.
        QWidget* scheda;
        QWidget* campo;
    };
    const QVariant null;
    // One message serves both ends of the range. 4 and 51 are refused here, and the cases with 5
    // and 50 show that the limits themselves pass, since they get as far as the next check.
    const char* const kFuoriMisura =
        "Attenzione la Lunghezza della descrizione dello scontrino non è corretta deve essere tra 5 e 50";
    // Each case breaks more than one check where it can: the first in order must answer.
    const Caso casi[] = {
        {"length empty", {{"LunghezzaDescrScontrino", null}, {"Spese_di_Trasporto", null}},
         "Attenzione manca la Lunghezza della descrizione dello scontrino ", form->TabSheet3,
         form->LunghezzaDescrScontrino},
        {"length 4", {{"LunghezzaDescrScontrino", 4}, {"Spese_di_Trasporto", null}}, kFuoriMisura, form->TabSheet3,
         form->LunghezzaDescrScontrino},
        {"length 51", {{"LunghezzaDescrScontrino", 51}}, kFuoriMisura, form->TabSheet3, form->LunghezzaDescrScontrino},
        {"transport empty, length 5",
         {{"LunghezzaDescrScontrino", 5}, {"Spese_di_Trasporto", null}, {"Spese_di_Incasso", null}},
         "Attenzione inserire le spese di trasporto !", form->TabSheet1, form->Spese_di_Trasporto},
        {"collection empty, length 50",
         {{"LunghezzaDescrScontrino", 50}, {"Spese_di_Incasso", null}, {"SmtpAutenticazioneServer", true}},
         "Attenzione inserire le spese di incasso !", form->TabSheet1, form->Spese_di_Incasso},
        {"login without user", {{"SmtpAutenticazioneServer", true}},
         "Attenzione inserire l'Username di autenticazione del Server !", form->tabEmail, form->SmtpUserName},
        {"login without password", {{"SmtpAutenticazioneServer", true}, {"SmtpUserName", "mario"}},
         "Attenzione inserire la password di autenticazione del Server !", form->tabEmail, form->SmtpPassword},
        {"no login, no credentials", {}, nullptr, nullptr, nullptr},
    };
    // Every case starts from this row, so what an earlier case broke cannot answer for a later
    // one. Empty credentials are valid here because the server login is off.
    const auto valide = [this] {
        imposta("LunghezzaDescrScontrino", 10);
        imposta("Spese_di_Trasporto", 0);
        imposta("Spese_di_Incasso", 0);
        imposta("SmtpAutenticazioneServer", false);
        imposta("SmtpUserName", QVariant());
        imposta("SmtpPassword", QVariant());
    };
    // All cases share one showing of the form. The one that saves must stay last in the table,
    // because it closes the form that the others expect to find visible.
    aperto([&](QDialog& f) {
        for (const Caso& caso : casi) {
            SCOPED_TRACE(caso.nome);
            valide();
            for (const auto& [colonna, valore] : caso.valori) imposta(colonna, valore);
            // Starts from a page that no case expects, so ending on the right page proves that the
            // check turned to it.
            form->PageControl1->setCurrentWidget(form->TabSheet4);
            if (caso.messaggio) dialogs.expectMessage(QString::fromUtf8(caso.messaggio));
            // Counted anew for each case, so that a save which went on to a second check and a
            // second message would be noticed.
            const size_t prima = dialogs.messages().size();
            form->spdIndietroClick();
            if (!caso.messaggio) {
                EXPECT_FALSE(f.isVisible());
                // The cases before this one left it at 1, so a save that goes through has to reset
                // it.
                EXPECT_EQ(form->SalvataggioRifiutato, 0);
                continue;
            }
            ASSERT_EQ(dialogs.messages().size(), prima + 1);
            EXPECT_EQ(dialogs.messages().back().text, QString::fromUtf8(caso.messaggio));
            EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di errore");
            EXPECT_TRUE(f.isVisible());
            // Still 1 after several refusals in a row: it tells how the last attempt ended and
            // does not count them.
            EXPECT_EQ(form->SalvataggioRifiutato, 1);
            EXPECT_EQ(form->PageControl1->currentWidget(), caso.scheda);
            EXPECT_EQ(f.focusWidget(), caso.campo);
        }
    });
    // Only the last save reached the archive.
    EXPECT_EQ(archivio("select LunghezzaDescrScontrino || '/' || Spese_di_Trasporto || '/' || Spese_di_Incasso"
                       " || '/' || SmtpAutenticazioneServer from opzioni")
                  .toString(),
              "10/0.0/0.0/0");
}

TEST_F(Opzioni, ChoiceListsAndBothRowsAreSavedOnIndietro)
{
    // Two edge values on purpose: a null and a -1, which the lists treat differently. Null shows
    // the first item, -1 shows no choice at all.
    c().exec("update opzioni set TabIniziale = 3, SmtpCriptaggioTipo = null, AzioneImportazioneVCard = -1");
    opzioni().requery();
    aperto([&](QDialog&) {
        EXPECT_EQ(form->ComboBox1->count(), 11);
        EXPECT_EQ(form->ComboBox1->currentIndex(), 3);
        EXPECT_EQ(form->cmbSmtpCriptaggioTipo->currentIndex(), 0);  // null: the first item
        EXPECT_EQ(form->cmbAzioneImportazioneVCard->currentIndex(), -1);
        form->ComboBox1->setCurrentIndex(7);
        controllo<bv::DBCheckBox>("FatturazioneMultipla")->click();  // a company-row column
        form->spdIndietroClick();
    });
    // Saving writes back what the lists show, so the null has become 0 although nobody touched
    // that list, while -1 stays -1.
    EXPECT_EQ(archivio("select TabIniziale || '/' || SmtpCriptaggioTipo || '/' || AzioneImportazioneVCard from opzioni")
                  .toString(),
              "7/0/-1");
    EXPECT_EQ(archivio("select FatturazioneMultipla from ditta").toInt(), 1);
    // The company row is a dataset of its own; the same button has to post it too, or the tick
    // would stay in its buffer.
    EXPECT_EQ(db.Table12->state(), bv::Dataset::State::Browse);

    // The start-tab list is filled once, from the captions of the first activation.
    form->SchedeFinestraPrincipale = QStringList{"altra"};
    // The single new caption is ignored on this second showing. The saved index 7 still finds its
    // item, which it could not in a list of one.
    aperto([&](QDialog&) {
        EXPECT_EQ(form->ComboBox1->count(), 11);
        EXPECT_EQ(form->ComboBox1->currentIndex(), 7);
        form->spdIndietroClick();
    });
}

// The options and company rows are stored together or not at all. If the company row went in
// before the refusal, the archive would keep half of a save that the user was told had failed.
TEST_F(Opzioni, ARefusedOptionsRowKeepsTheCompanyRowOutToo)
{
    c().exec("create trigger rifiuta before update on opzioni begin select raise(abort, 'opzioni rifiutate'); end");
    aperto([&](QDialog& f) {
        form->ComboBox1->setCurrentIndex(7);
        controllo<bv::DBCheckBox>("FatturazioneMultipla")->click();
        dialogs.expectMessage("opzioni rifiutate");
        form->spdIndietroClick();
        EXPECT_TRUE(f.isVisible());
        // ifnull is there because the column may never have been set; null and 0 both mean that
        // the tick has not been stored.
        EXPECT_EQ(archivio("select ifnull(FatturazioneMultipla, 0) from ditta").toInt(), 0);
        // Both rows still hold what is on screen: once the archive takes them, both are stored.
        c().exec("drop trigger rifiuta");
        form->spdIndietroClick();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(archivio("select FatturazioneMultipla from ditta").toInt(), 1);
    EXPECT_EQ(archivio("select TabIniziale from opzioni").toInt(), 7);
}

// The field never shows the stored hash, so a save has to know whether the user touched it. The
// three showings cover a new password, an untouched field and an emptied one.
TEST_F(Opzioni, AdministratorPasswordIsStoredAsAHashOnly)
{
    const auto digita = [this](const QString& testo) {
        form->PasswordAmministratore->setText(testo);
        // setText clears the edit's modified flag, which real typing would set. Without this line
        // the new text would look untouched.
        form->PasswordAmministratore->setModified(true);
    };
    aperto([&](QDialog&) {
        EXPECT_EQ(form->PasswordAmministratore->text(), "");
        digita("Segreta1");
        form->spdIndietroClick();
    });
    const QString hash = archivio("select PasswordAmministratore from opzioni").toString();
    EXPECT_FALSE(hash.contains("Segreta1"));
    EXPECT_TRUE(passwordCorretta(hash, "Segreta1"));

    aperto([&](QDialog&) {
        // Shown as set, without the hash; left alone it stays as it was.
        EXPECT_FALSE(form->PasswordAmministratore->text().isEmpty());
        EXPECT_NE(form->PasswordAmministratore->text(), hash);
        form->spdIndietroClick();
    });
    // The same hash as before: the text shown in place of the password was not itself taken for a
    // new password and hashed.
    EXPECT_EQ(archivio("select PasswordAmministratore from opzioni").toString(), hash);

    aperto([&](QDialog&) {
        digita("");
        form->spdIndietroClick();
    });
    // An emptied field stores null, meaning no password, rather than the hash of an empty text.
    EXPECT_TRUE(archivio("select PasswordAmministratore from opzioni").isNull());
}

TEST_F(Opzioni, LookupsCopyTheirSecondColumnAndEmptyItWithTheKey)
{
    c().exec("insert into Iva (ID, Descrizione, Iva) values (3, 'Iva 22%', 22), (4, 'Iva 10%', 10)");
    c().exec("insert into TipoEsportazioniCrystalReport (Numero, Descrizione, Estensione, Attivo)"
             " values (5, 'Documento Word', 'doc', 1)");
    // The rows above were inserted by SQL, so the open lookup tables have to be read again before
    // the lists can offer them.
    db.TableIva->requery();
    db.TableTipoEsportazioniCrystalReport->requery();
    aperto([&](QDialog&) {
        const auto scegli = [](bv::DBLookupComboBox* l, const QString& testo) {
            const int riga = l->findText(testo);
            ASSERT_GE(riga, 0) << testo.toStdString();
            // Changing a combo box's index from code does not emit activated, which Qt keeps for a
            // choice made by the user; it is sent by hand to run what such a choice sets off.
            Q_EMIT l->activated(riga);
        };
        scegli(form->DBLookupComboBox21, "Iva 10%");
        EXPECT_EQ(opzioneInt(opz::Iva_Id), 4);
        EXPECT_DOUBLE_EQ(opzioneFloat(opz::AliquotaIva), 10.0);
        scegli(form->DBLookupComboBox18, "Documento Word");
        EXPECT_EQ(opzioneInt(opz::TipoEsportazione), 5);
        EXPECT_EQ(opzioneText(opz::EstensioneEsportazione), "doc");

        // The page is brought to the front first, as a control on a hidden page cannot take the
        // focus.
        form->PageControl1->setCurrentWidget(form->TabSheet5);
        form->DBLookupComboBox21->setFocus();
        QTest::keyClick(form->DBLookupComboBox21, Qt::Key_Backspace);
        EXPECT_TRUE(valoreOpzione(Opzione::Iva_Id).isNull());
        EXPECT_TRUE(valoreOpzione(Opzione::AliquotaIva).isNull());
        // The other lookup is emptied by a direct call instead of a key press. The copied
        // extension must go with its key here as well, or it would stay behind without the type it
        // belongs to.
        form->DBLookupComboBox18->clearKey();
        EXPECT_TRUE(valoreOpzione(Opzione::TipoEsportazione).isNull());
        EXPECT_TRUE(valoreOpzione(Opzione::EstensioneEsportazione).isNull());
        form->spdIndietroClick();
    });
    // coalesce returns the first value that is not null, so a null result proves that all four
    // columns are empty.
    EXPECT_TRUE(archivio("select coalesce(Iva_Id, AliquotaIva, TipoEsportazione, EstensioneEsportazione) from opzioni")
                    .isNull());
}

// The handlers are called directly, without showing the form. What they change stays in the
// options row's buffer, and the accessors read it from there.
TEST_F(Opzioni, FolderButtons)
{
    QTemporaryDir cartella;
    dialogs.expectMessage("Attenzione manca la Cartella di Lavoro");
    form->SpeedButton19Click();

    dialogs.expectFolder("");  // cancelled
    form->SpeedButton20Click();
    EXPECT_TRUE(valoreOpzione(Opzione::CartellaEsportazioneDocumenti).isNull());
    dialogs.expectFolder(cartella.path());
    form->SpeedButton20Click();
    // The chosen path gets a closing slash before it is stored, and the stored form is also what
    // is handed to the launcher below.
    EXPECT_EQ(opzioneText(opz::CartellaEsportazioneDocumenti), cartella.path() + "/");
    form->SpeedButton19Click();
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].kind, RecordingLauncher::Kind::OpenDocument);
    EXPECT_EQ(launcher.calls()[0].program, cartella.path() + "/");

    imposta("CartellaEsportazioneFattureElettroniche", "/non/esiste/");
    dialogs.expectMessage("la Cartella: /non/esiste/ non esiste più o non è raggiungibile!!!");
    form->SpeedButton21Click();
    // Still only the call made earlier: for a folder that cannot be found the message takes the
    // place of opening it.
    EXPECT_EQ(launcher.calls().size(), 1u);
}

TEST_F(Opzioni, PictureFolderIsTypedOrChosenAndSaved)
{
    QTemporaryDir cartella;
    aperto([&](QDialog&) {
        // Index 8 is the last of the nine pages, the one captioned Altro.
        form->PageControl1->setCurrentIndex(8);
        auto* campo = controllo<bv::DBEdit>("CartellaImmagini");
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        QTest::keyClicks(campo, "/srv/foto/");
        QTest::keyClick(campo, Qt::Key_Return);
        form->spdIndietroClick();
    });
    EXPECT_EQ(archivio("select CartellaImmagini from opzioni").toString(), "/srv/foto/");

    aperto([&](QDialog&) {
        dialogs.expectFolder(cartella.path());
        // A real mouse click instead of a call to a handler, so the connection between the button
        // and its action is tested too.
        QTest::mouseClick(controllo<QToolButton>("btnCartellaImmagini"), Qt::LeftButton);
        form->spdIndietroClick();
    });
    EXPECT_EQ(opzioneText(opz::CartellaImmagini), cartella.path() + "/");
}

// The information text the privacy cards print: shipped in Italian, the firm's own once edited.
TEST_F(Opzioni, PrivacyTextIsEditedOnThePrintPage)
{
    aperto([&](QDialog&) {
        // isVisible is true only for a control on the current page, so the check below depends on
        // this line.
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        auto* campo = controllo<bv::DBMemo>("InformativaPrivacy");
        ASSERT_NE(campo, nullptr);
        EXPECT_TRUE(campo->isVisible());
        EXPECT_TRUE(campo->toPlainText().contains("Garante per la protezione dei dati personali"));
        campo->setFocus();
        // With everything selected, the first key typed replaces the whole shipped text instead of
        // adding to it.
        campo->selectAll();
        QTest::keyClicks(campo, "Trattiamo i dati solo per le fatture.");
        // Return has to start a new line inside the text, and the break must reach the archive as
        // a single newline.
        QTest::keyClick(campo, Qt::Key_Return);
        QTest::keyClicks(campo, "Scriveteci per ogni richiesta.");
        form->spdIndietroClick();
    });
    EXPECT_EQ(archivio("select InformativaPrivacy from opzioni").toString(),
              "Trattiamo i dati solo per le fatture.\nScriveteci per ogni richiesta.");
}

TEST_F(Opzioni, DefaultCustomerOpensOnItsRow)
{
    c().exec("insert into Clienti (Id, Cliente, NominativoVisualizzato)"
             " values (7, 'Rossi', 'Rossi'), (8, 'Bianchi', 'Bianchi')");
    db.Table7->requery();
    QVariant mostrato;
    // Reads Table7 at the moment the hook runs, so the form has to move the table to the
    // customer's row before calling it.
    TfrmOpzioni::MostraClienteDettaglio = [&] { mostrato = db.Table7->fieldByName("Id").value(); };
    aperto([&](QDialog&) {
        EXPECT_TRUE(controllo<QToolButton>("SpeedButton7")->isEnabled());
        EXPECT_FALSE(controllo<QPushButton>("Button3")->isEnabled());  // the billing-series editor is not there
        form->SpeedButton7Click();  // no default customer: nothing
        // The variant stays invalid until the hook assigns it, so this shows that the hook was not
        // called.
        EXPECT_FALSE(mostrato.isValid());
        imposta("Scarico_Cliente_id", 7);
        form->SpeedButton7Click();
        form->spdIndietroClick();
    });
    EXPECT_EQ(mostrato.toInt(), 7);
}

// ---------------------------------------------------------------- the logo

// A scanner whose user cancels until it is given a picture.
class ScannerDiProva : public bv::Scanner {
public:
    QImage immagine;
    bool hasSource() override { return true; }
    QList<bv::ScannerSource> sources() override { return {{"prova", "Prova"}}; }
    std::optional<QImage> acquire(const QString&, QString*) override
    {
        if (immagine.isNull()) return std::nullopt;
        return immagine;
    }
};

// Reads the first bytes, by which a file's real format can be told whatever its name says. A file
// that does not open gives an empty array, so the comparison fails cleanly.
QByteArray inizio(const QString& file, int n)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

TEST_F(Opzioni, LogoLoadsSavesAndClears)
{
    QTemporaryDir dir;
    QImage rosso(40, 20, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    ASSERT_TRUE(rosso.save(dir.filePath("logo.JPEG"), "JPG"));  // the extension in capitals
    // A good picture under a .gif name, so it is the extension alone that makes the form turn it
    // down.
    ASSERT_TRUE(rosso.save(dir.filePath("logo.gif"), "PNG"));

    dialogs.expectOpenFile(dir.filePath("logo.gif"));  // not a kind the form loads
    form->Button6Click();
    EXPECT_TRUE(db.Table12->fieldByName("Logo").isNull());

    dialogs.expectOpenFile(dir.filePath("logo.JPEG"));
    form->Button6Click();
    const QByteArray logo = db.Table12->fieldByName("Logo").value().toByteArray();
    // BM opens every Windows bitmap file. The logo came from a JPEG, so it was converted on
    // loading.
    EXPECT_TRUE(logo.startsWith("BM"));  // always kept as a bitmap
    EXPECT_EQ(QImage::fromData(logo).size(), QSize(40, 20));

    // Only the last three characters choose JPEG: "jpeg" gets a bitmap.
    dialogs.expectSaveFile(dir.filePath("copia.jpeg"));
    form->Button8Click();
    EXPECT_TRUE(inizio(dir.filePath("copia.jpeg"), 2).startsWith("BM"));
    dialogs.expectSaveFile(dir.filePath("copia.jpg"));
    form->Button8Click();
    // FF D8 are the two bytes that start a JPEG file.
    EXPECT_EQ(inizio(dir.filePath("copia.jpg"), 2), QByteArray("\xFF\xD8"));

    form->Button9Click();
    EXPECT_TRUE(db.Table12->fieldByName("Logo").isNull());
    form->Button8Click();  // nothing to save: no dialog

    // Run with the logo just cleared: the picture program is started on the bitmap file even so.
    form->btnModificaLogoClick();
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_TRUE(launcher.calls()[0].program.endsWith("/LogoBren.bmp"));
}

// The picture is scaled by the smaller of the two ratios, so neither side leaves the area. For 300
// x 100 in 200 x 50 the ratios are 0.67 and 0.5; 0.5 wins and gives 150 x 50.
TEST_F(Opzioni, ScannedLogoFitsTheAreaKeepingItsProportions)
{
    struct Caso {
        QSize immagine, area, attesa;
    } casi[] = {
        {{200, 100}, {100, 100}, {100, 50}},  // twice as wide, square area
        {{100, 200}, {100, 100}, {50, 100}},
        {{300, 100}, {200, 50}, {150, 50}},
    };
    for (const Caso& c : casi) EXPECT_EQ(TfrmOpzioni::adattaAllArea(c.immagine, c.area), c.attesa);

    ScannerDiProva scanner;
    bv::setScanner(&scanner);
    // Fixes the area the scan must fit: the 200 x 100 picture below is halved to 100 x 50.
    form->DBImage1->setFixedSize(100, 100);
    form->Button7Click();  // the scan cancelled
    EXPECT_TRUE(db.Table12->fieldByName("Logo").isNull());
    scanner.immagine = QImage(200, 100, QImage::Format_RGB32);
    scanner.immagine.fill(Qt::blue);
    form->Button7Click();
    // The scanner is a local object, so the program must let go of it before the test ends. An
    // ASSERT placed between the two setScanner calls could return early and skip this line.
    bv::setScanner(nullptr);
    // The stored bitmap itself has the reduced size; the scan is scaled before it is kept, not
    // just when it is drawn.
    EXPECT_EQ(QImage::fromData(db.Table12->fieldByName("Logo").value().toByteArray()).size(), QSize(100, 50));
    EXPECT_FALSE(form->DBImage1->stretch());
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
