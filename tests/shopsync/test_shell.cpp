/*
 * Runs the shop synchroniser's windows against a temporary archive: the tests type into the filter
 * fields, press the buttons, then read back the datasets and the shared state. The fixture seeds
 * the tables and writes percorso.txt, and avvia() builds the windows and runs the first
 * activation. The windows are reached through globals such as Form1, Form2 and form_DB, so a test
 * that starts the program twice drops the first instance beforehand. Message boxes and modal
 * windows are answered by ScriptedDialogs, whose expectations must be registered before the action
 * that opens them.
 */
#include "core/Startup.h"
#include "platform/ComputerName.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace shopsync;

namespace {

// A program folder with percorso.txt naming a full archive holding a few articles, as the main
// program leaves them; the synchroniser's windows are made as its start makes them.
class ShellTest : public ::testing::Test {
protected:
    ShellTest()
    {
        // A fixed name keeps the result independent of the machine; the start-up test expects it
        // back in capitals, as PROVA.
        bv::setComputerNameForTesting(QStringLiteral("prova"));
        // This flag is global and outlives a test. A start without percorso.txt raises it, so it
        // is cleared both here and in the destructor.
        TerminazioneRichiesta = false;
        // Articles 1 to 3 pass the standing conditions of the list. Article 4 is annulled, 5 has
        // no stock and 6 is not marked for the web; these three alone use brand 3, VAT rate 3 and
        // size M, so those rows show up in a narrowed table only if an excluded article was
        // counted.
        conn().execScript(QStringLiteral(
            "update Ditta set NomeHostOnline = '127.0.0.1', NomeDbOnline = 'negozio', UtenteDbOnline = 'web', "
            "PasswordDbOnline = 'segreta', PortaDbOnline = '3307', PreCodice_DBOscommerce = 'oc_';"
            "update Opzioni set ftpHost = 'ftp.esempio.it', ftpDirectory = 'public_html', ftpUsername = 'mario', "
            "ftpPassword = 'riservata', ftpPorta = 2121;"
            "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria'), (2, 10, 'Ridotta'), (3, 4, 'Minima');"
            "insert into Marche (Id, Descrizione) values (1, 'Acme'), (2, 'Brio'), (3, 'Ciao');"
            "insert into Fornitor (Id, Fornitore) values (1, 'Alfa srl'), (2, 'Beta spa');"
            "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L''XL');"
            "insert into Colori (Id, Descrizione) values (1, 'Rosso'), (2, 'Blu');"
            "insert into prezziar (Id, Codice, Descrizione, Modello, Fornitore, Fornitore_ID, Reparto, Marca, Marca_id, "
            " Categoria, Iva_Id, Taglia, Colore, Giacenza, DaAggiornareWeb, annullato, DataInserimento) values "
            "(1, 'A1', 'L''albero di Natale', 'Mod1', 'Alfa srl', 1, 'Casa', 'Acme', 1, 'Addobbi', 1, 'L''XL', 'Rosso', 5, 1, 0, "
            " '2024-03-01 00:00:00'),"
            "(2, 'AB1', 'Lampada 100% cotone', 'Mod2', 'Beta spa', 2, 'Casa', 'Brio', 2, 'Luci', 2, 'S', '', 1, 1, 0, "
            " '2024-03-15 00:00:00'),"
            "(3, 'B2', 'Libro 1000 fogli', 'Nuovo', '', 0, 'Ufficio', 'Acme', 1, 'Carta', 1, '', 'Blu', 2, 1, 0, "
            " '2024-04-02 00:00:00'),"
            "(4, 'C3', 'Annullato', '', '', 0, '', '', 3, '', 3, 'M', '', 3, 1, 1, '2024-03-01 00:00:00'),"
            "(5, 'C4', 'Senza giacenza', '', '', 0, '', '', 3, '', 3, 'M', '', 0, 1, 0, '2024-03-01 00:00:00'),"
            "(6, 'C5', 'Non per il web', '', '', 0, '', '', 3, '', 3, 'M', '', 9, 0, 0, '2024-03-01 00:00:00');"));
        scriviPercorso(db.path());
    }
    ~ShellTest() override
    {
        // The windows go first, while the archive they read and the fixed computer name are still
        // in place.
        programma.reset();
        bv::setComputerNameForTesting(std::nullopt);
        TerminazioneRichiesta = false;
    }

    bv::Connection& conn() { return db.conn(); }
    // Returns void because ASSERT_TRUE leaves the function with a plain return, which a
    // constructor body could not contain.
    void scriviPercorso(const QString& percorso)
    {
        QFile f(QDir(db.dir()).filePath(QStringLiteral("percorso.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Opening with WriteOnly truncates, so a second call replaces the path. The line ends in
        // CR LF, and the start-up test requires the path to be read back without it.
        f.write((percorso + QStringLiteral("\r\n")).toUtf8());
    }
    // The program starts: its windows, then the first activation of the filter window.
    void avvia(const Negozio& negozio = magento::negozio())
    {
        // The assignment builds the new instance before destroying the old one. Callers that
        // restart the program therefore call programma.reset() first, so that two sets of windows
        // never share the globals.
        programma = std::make_unique<Sincronizzatore>(negozio);
        // The folder has to be known before the activation, which looks there for percorso.txt.
        Form1->setCartellaProgramma(db.dir());
        Form1->FormActivate();
    }
    // Gives the codes in the list's current order, so it serves the sorting tests as well as the
    // filter tests. It moves the cursor and leaves it at the end.
    QStringList codiciElencati()
    {
        QStringList codici;
        bv::Dataset& a = *form_DB->TablePrezziar;
        for (a.first(); !a.eof(); a.next()) codici << a.fieldByName(QStringLiteral("Codice")).asString();
        return codici;
    }
    // Sorting makes the comparison independent of the order in which the dataset returns its rows.
    static QList<qint64> ids(bv::Dataset& q)
    {
        QList<qint64> r;
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName(QStringLiteral("Id")).asLargeInt();
        std::sort(r.begin(), r.end());
        return r;
    }

    // Declared before programma, so it is destroyed after it and the archive outlives the windows.
    TempArchive db{TempArchive::Content::FullSchema};
    std::unique_ptr<Sincronizzatore> programma;
};

TEST_F(ShellTest, StartUpReadsTheShopSettingsOnceAndListsTheWebArticles)
{
    ScriptedDialogs dialoghi;
    avvia();
    const StatoSincronizzatore& s = Stato();
    EXPECT_EQ(s.PercorsoArchivio, db.path());
    EXPECT_EQ(s.NomeComputerLocale, u"PROVA");
    EXPECT_EQ(s.mySql.host, u"127.0.0.1");
    EXPECT_EQ(s.mySql.database, u"negozio");
    EXPECT_EQ(s.mySql.utente, u"web");
    EXPECT_EQ(s.mySql.password, u"segreta");
    EXPECT_EQ(s.mySql.porta, 3307);
    EXPECT_EQ(s.PrefissoTabelle, u"oc_");
    // In use, marked for the web, in stock; by description.
    EXPECT_EQ(codiciElencati(), (QStringList{u"A1"_qs, u"AB1"_qs, u"B2"_qs}));
    EXPECT_EQ(Form1->DBGrid1->columns().at(7).caption, u"Prezzo");
    EXPECT_EQ(Form1->windowTitle(), u"1° Passo : Filtro dell'archivio");

    // Coming back to the window reads nothing again.
    conn().exec(QStringLiteral("update Ditta set NomeHostOnline = 'altro'"));
    // The host in the archive is now 'altro', so a second reading would show up in Stato(); the
    // old address proves that only the first activation loaded it.
    Form1->FormActivate();
    EXPECT_EQ(Stato().mySql.host, u"127.0.0.1");
    EXPECT_TRUE(dialoghi.messages().empty());
}

TEST_F(ShellTest, MissingSettingsStopTheStartUpAtTheFirstWithItsMessage)
{
    // The settings are checked in the order database, user, host, and each is stored once it
    // passes. With the user null, for example, the database is already 'negozio' while user and
    // host are still empty. Null and an empty string are refused alike.
    const struct {
        const char* aggiorna;
        const char* messaggio;
        const char* database;
        const char* utente;
    } casi[] = {
        {"NomeDbOnline = '', UtenteDbOnline = ''",
         "Attenzione E' necessario impostare la variabile NomeDb Mysql, tra le Opzioni del programma per poter continuare.",
         "", ""},
        {"UtenteDbOnline = null",
         "Attenzione E' necessario impostare la variabile Username DB Mysql, tra le Opzioni del programma per poter "
         "continuare.",
         "negozio", ""},
        {"NomeHostOnline = ''",
         "Attenzione E' necessario impostare la variabile Host Mysql, tra le Opzioni del programma per poter continuare.",
         "negozio", "web"},
    };
    for (const auto& c : casi) {
        // The cases share one archive, so the columns blanked by the previous case must be filled
        // again first.
        conn().exec(QStringLiteral("update Ditta set NomeHostOnline = '127.0.0.1', NomeDbOnline = 'negozio', "
                                   "UtenteDbOnline = 'web'"));
        conn().exec(QStringLiteral("update Ditta set ") + QLatin1String(c.aggiorna));
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QString::fromUtf8(c.messaggio));
        avvia();
        // The first case blanks two settings, yet just one message may appear, the one for the
        // database name.
        ASSERT_EQ(dialoghi.messages().size(), 1u) << c.aggiorna;
        EXPECT_EQ(dialoghi.messages()[0].caption, u"Messaggio di errore");
        EXPECT_EQ(Stato().mySql.database, QString::fromUtf8(c.database)) << c.aggiorna;
        EXPECT_EQ(Stato().mySql.utente, QString::fromUtf8(c.utente)) << c.aggiorna;
        // The host comes last: either the start stopped before reaching it or the host itself was
        // blank, so it is empty in all three cases.
        EXPECT_TRUE(Stato().mySql.host.isEmpty()) << c.aggiorna;
        EXPECT_FALSE(TerminazioneRichiesta);
        EXPECT_EQ(codiciElencati().size(), 3);  // the window stays usable
        programma.reset();
    }
}

TEST_F(ShellTest, WithoutPercorsoTheProgramEndsAndAMissingArchiveLeavesTheWindowWithItsError)
{
    {
        // The inner block ends this dialog script before the second half of the test creates its
        // own.
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QStringLiteral("Attenzione E' assente il file di configurazione percorso.txt, prego lanciare "
                                              "Brenvolt per ricrearlo"));
        QFile::remove(QDir(db.dir()).filePath(QStringLiteral("percorso.txt")));
        avvia();
        EXPECT_TRUE(TerminazioneRichiesta);
        EXPECT_TRUE(Stato().PercorsoArchivio.isEmpty());
        EXPECT_FALSE(form_DB->TablePrezziar->isActive());
    }
    programma.reset();
    // The first half raised the flag, and it must be lowered by hand for the later check to speak
    // of the second start alone.
    TerminazioneRichiesta = false;
    // Here percorso.txt is present but names an archive that does not exist, which is reported as
    // an error without ending the program.
    scriviPercorso(QDir(db.dir()).filePath(QStringLiteral("manca.mdb")));
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("manca.mdb"));
    avvia();
    ASSERT_EQ(dialoghi.messages().size(), 1u);
    EXPECT_EQ(dialoghi.messages().front().caption, magento::negozio().titolo);
    EXPECT_EQ(dialoghi.messages().front().icon, bv::MsgIcon::Error);
    EXPECT_FALSE(TerminazioneRichiesta);
    EXPECT_TRUE(Stato().mySql.database.isEmpty());
    EXPECT_FALSE(form_DB->TablePrezziar->isActive());
}

TEST_F(ShellTest, SearchFieldsNarrowTheArticlesAsOneBoundFilter)
{
    ScriptedDialogs dialoghi;
    avvia();
    Form1->show();
    // An asterisk stands for any text, while percent and underscore are taken literally: "Libro
    // 100%" does not find "Libro 1000 fogli", and "Lampada_" does not match the space after
    // Lampada. Case is ignored and a value may be typed in part, as "uff" finds Ufficio. Both date
    // limits include their own day, so 15/03/2024 keeps AB1 as either start or end.
    const struct {
        QLineEdit* TForm1::*campo;
        const char* testo;
        const char* elencati;
    } casi[] = {
        {&TForm1::Edit2, "", "A1 AB1 B2"},
        {&TForm1::Edit2, "*", "A1 AB1 B2"},
        {&TForm1::Edit2, "L'albero", "A1"},
        {&TForm1::Edit2, "l", "A1 AB1 B2"},
        {&TForm1::Edit2, "Lampada 100%", "AB1"},
        {&TForm1::Edit2, "Libro 100%", ""},
        {&TForm1::Edit2, "L*fogli", "B2"},
        {&TForm1::Edit2, "Lampada_", ""},
        {&TForm1::Edit1, "A", "A1 AB1"},
        {&TForm1::txtModello, "Mod", "A1 AB1"},
        {&TForm1::Edit4, "Beta", "AB1"},
        {&TForm1::Edit5, "uff", "B2"},
        {&TForm1::Edit9, "Acme", "A1 B2"},
        {&TForm1::Edit10, "Luci", "AB1"},
        {&TForm1::maskDaData, "15/03/2024", "AB1 B2"},
        {&TForm1::maskAData, "15/03/2024", "A1 AB1"},
        {&TForm1::maskAData, "01/03/2024", "A1"},
        {&TForm1::maskDaData, "02/04/2", "A1 AB1 B2"},  // a date typed in part counts for nothing
    };
    for (const auto& c : casi) {
        // Clears what the previous case typed; otherwise the conditions would add up from one case
        // to the next.
        Form1->BitBtn3Click();
        QLineEdit* campo = Form1->*c.campo;
        QTest::keyClicks(campo, QString::fromUtf8(c.testo));
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(codiciElencati().join(QLatin1Char(' ')), QString::fromUtf8(c.elencati)) << c.testo;
    }
    // Fields together; the button does what Enter does.
    Form1->BitBtn3Click();
    // Acme alone leaves A1 and B2; starting from 2 March then drops A1, dated 1 March.
    QTest::keyClicks(Form1->Edit9, QStringLiteral("Acme"));
    QTest::keyClicks(Form1->maskDaData, QStringLiteral("02/03/2024"));
    QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(codiciElencati(), QStringList{u"B2"_qs});

    // A date that does not exist says so and leaves the list as it was.
    QTest::keyClicks(Form1->maskAData, QStringLiteral("31/02/2024"));
    // Registered before Enter is pressed, because the message opens while that key is being
    // handled.
    dialoghi.expectMessage(QStringLiteral("Attenzione la data 31/02/2024 non è valida."));
    QTest::keyClick(Form1->maskAData, Qt::Key_Return);
    EXPECT_EQ(codiciElencati(), QStringList{u"B2"_qs});

    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(Form1->Edit9->text().isEmpty());
    EXPECT_EQ(codiciElencati().size(), 3);
}

TEST_F(ShellTest, TheShopsReadEachArticleFieldFromItsColumnAsTheFilterLeftTheList)
{
    ScriptedDialogs dialoghi;
    avvia();
    // Brand, supplier, category and VAT rate end up with the different ids 1, 2, 7 and 3, so
    // reading one from another's column would be noticed.
    conn().exec(QStringLiteral(
        "update prezziar set Barre = '8001', DescrizioneDettagliata = 'Abete in PVC', Immagine = '/foto/a1.jpg', "
        "Prezzo = 10.5, PrezzoCompleto = 12.81, AliquotaIva = 22, Sconto = 5, Peso = 1.25, QuaMinima = 2, "
        "Categoria_id = 7, Fornitore_ID = 2, Iva_Id = 3 where Id = 1"));
    // The list was opened before the update and must be read again to show the new values.
    form_DB->TablePrezziar->requery();
    QTest::keyClicks(Form1->Edit1, QStringLiteral("A"));
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);

    const std::vector<Articolo> articoli = leggiArticoli(*form_DB->TablePrezziar);
    ASSERT_EQ(articoli.size(), 2u);
    EXPECT_EQ(articoli[1].codice, u"AB1");
    const Articolo& a = articoli[0];
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(QStringList({a.codice, a.barre, a.descrizione, a.dettagliata, a.immagine, a.taglia, a.colore, a.nomeCategoria}),
              (QStringList{u"A1"_qs, u"8001"_qs, u"L'albero di Natale"_qs, u"Abete in PVC"_qs, u"/foto/a1.jpg"_qs, u"L'XL"_qs,
                           u"Rosso"_qs, u"Addobbi"_qs}));
    EXPECT_EQ(std::vector<double>({a.prezzo, a.prezzoCompleto, a.aliquota, a.sconto, a.peso, a.giacenza, a.quaMinima}),
              (std::vector<double>{10.5, 12.81, 22, 5, 1.25, 5, 2}));
    EXPECT_EQ(std::vector<qint64>({a.marca, a.fornitore, a.categoria, a.iva}), (std::vector<qint64>{1, 2, 7, 3}));
    // Both records were read, yet the cursor must stand on the first one afterwards.
    EXPECT_EQ(form_DB->TablePrezziar->recNo(), 1);
}

TEST_F(ShellTest, TitleClicksAlternateTheDirectionWhicheverColumn)
{
    avvia();
    // One direction is shared by all columns and flips at each click: up, down, then up again for
    // Descrizione although that column is new, and down for Giacenza, giving stocks 5, 2, 1.
    Form1->DBGrid1TitleClick(QStringLiteral("Codice"));
    EXPECT_EQ(codiciElencati(), (QStringList{u"A1"_qs, u"AB1"_qs, u"B2"_qs}));
    Form1->DBGrid1TitleClick(QStringLiteral("Codice"));
    EXPECT_EQ(codiciElencati(), (QStringList{u"B2"_qs, u"AB1"_qs, u"A1"_qs}));
    Form1->DBGrid1TitleClick(QStringLiteral("Descrizione"));
    EXPECT_EQ(codiciElencati(), (QStringList{u"A1"_qs, u"AB1"_qs, u"B2"_qs}));
    Form1->DBGrid1TitleClick(QStringLiteral("Giacenza"));
    EXPECT_EQ(codiciElencati(), (QStringList{u"A1"_qs, u"B2"_qs, u"AB1"_qs}));
    // A name that is not a column must neither reach the database as a command nor empty the list.
    Form1->DBGrid1TitleClick(QStringLiteral("nessuna; drop table prezziar"));
    EXPECT_EQ(codiciElencati().size(), 3);
}

TEST_F(ShellTest, AvantiNarrowsWhatEachShopNarrows)
{
    // The listed articles use brands 1 and 2, VAT rates 1 and 2, and sizes S and L'XL, which are
    // ids 1 and 3. WooCommerce leaves those three tables whole. Suppliers and colours have only
    // two rows, both in use, so they read 1, 2 for every shop.
    const struct {
        const Negozio& negozio;
        QList<qint64> fornitori, marche, iva, taglie, colori;
    } casi[] = {
        {magento::negozio(), {1, 2}, {1, 2}, {1, 2}, {1, 3}, {1, 2}},
        {woocommerce::negozio(), {1, 2}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2}},
        {prestashop::negozio(), {1, 2}, {1, 2}, {1, 2}, {1, 3}, {1, 2}},
        {oscommerce::negozio(), {1, 2}, {1, 2}, {1, 2}, {1, 3}, {1, 2}},
    };
    for (const auto& c : casi) {
        avvia(c.negozio);
        ScriptedDialogs dialoghi;
        // The checks run in the callback, while Form2 is open and the narrowed tables are in
        // effect.
        dialoghi.expectModal([&](QDialog& f) {
            EXPECT_EQ(&f, Form2);
            EXPECT_EQ(ids(*form_DB->TableFornitori), c.fornitori) << qPrintable(c.negozio.programma);
            EXPECT_EQ(ids(*form_DB->TableMarche), c.marche) << qPrintable(c.negozio.programma);
            EXPECT_EQ(ids(*form_DB->TableIva), c.iva) << qPrintable(c.negozio.programma);
            // "L'XL" passes as a value, apostrophe and all.
            EXPECT_EQ(ids(*form_DB->TableTaglie), c.taglie) << qPrintable(c.negozio.programma);
            EXPECT_EQ(ids(*form_DB->TableColori), c.colori) << qPrintable(c.negozio.programma);
            return 0;
        });
        QTest::mouseClick(Form1->spdAvanti, Qt::LeftButton);
        programma.reset();
    }
    // No article listed: every row of every table.
    avvia(prestashop::negozio());
    // No description matches this text, so the list is empty and there are no ids to narrow by.
    QTest::keyClicks(Form1->Edit2, QStringLiteral("nessuno"));
    Form1->BitBtn2Click();
    ScriptedDialogs dialoghi;
    dialoghi.expectModal([&](QDialog&) {
        EXPECT_EQ(ids(*form_DB->TableMarche), (QList<qint64>{1, 2, 3}));
        EXPECT_EQ(ids(*form_DB->TableTaglie), (QList<qint64>{1, 2, 3}));
        return 0;
    });
    Form1->spdAvantiClick();
    EXPECT_TRUE(Stato().ListaIdMarche.isEmpty());
}

TEST_F(ShellTest, TransferWindowGoesOnWithEveryIdAndBackResetsTheFilter)
{
    avvia();
    // All three descriptions match, so the list stays whole while a filter is set, giving the way
    // back something to clear.
    QTest::keyClicks(Form1->Edit2, QStringLiteral("L"));
    Form1->BitBtn2Click();
    ScriptedDialogs dialoghi;
    dialoghi.expectModal([&](QDialog& f) {
        EXPECT_EQ(f.windowTitle(), u"Trasferisci dati in magento");
        // The shop's operations are its own: the shell wires them to its buttons.
        EXPECT_TRUE(Form2->BitBtn1->isEnabled());
        EXPECT_TRUE(Form2->BitBtn1->toolTip().isEmpty());
        EXPECT_TRUE(Form2->btnVerifica->isHidden());
        // Registered from within the first callback, so that it answers the window opened by the
        // Avanti click below.
        dialoghi.expectModal([&](QDialog& ftp) {
            EXPECT_EQ(&ftp, frmFtpUpload);
            // An article without a supplier asks for supplier 0, which is none.
            EXPECT_EQ(ids(*form_DB->TableFornitori), (QList<qint64>{1, 2}));
            // The ids follow the order of the articles, and B2 contributes the 0. No supplier has
            // that id, so the table still shows only rows 1 and 2.
            EXPECT_EQ(form_DB->TableFornitori->filterParams(), (QVariantList{1LL, 2LL, 0LL}));
            EXPECT_EQ(ids(*form_DB->TableMarche), (QList<qint64>{1, 2}));
            return 0;
        });
        // This click returns once the upload window has closed, so Indietro is pressed with Form2
        // in front again.
        QTest::mouseClick(Form2->spdAvanti, Qt::LeftButton);
        QTest::mouseClick(Form2->spdIndietro, Qt::LeftButton);
        return 0;
    });
    QTest::mouseClick(Form1->spdAvanti, Qt::LeftButton);
    EXPECT_TRUE(Form1->Edit2->text().isEmpty());
    // The filter is empty, yet three of the six articles are listed: the conditions on web, stock
    // and annulment are kept apart from it.
    EXPECT_TRUE(form_DB->TablePrezziar->filter().isEmpty());
    EXPECT_TRUE(form_DB->TableFornitori->filter().isEmpty());
    EXPECT_EQ(codiciElencati().size(), 3);
}

TEST_F(ShellTest, ProgressCountsAndCancelsBetweenSteps)
{
    Avanzamento a;
    a.show();
    a.inizia(3);
    EXPECT_EQ(a.testo(), u"0 di 3");
    int fatti = 0;
    for (int i = 0; i < 3 && !a.annullato(); ++i) {
        a.passo();
        ++fatti;
        // The click comes after the second step has been counted, so the loop stops before the
        // third and the text stays at 2 di 3.
        if (fatti == 2) QTest::mouseClick(a.btnAnnulla, Qt::LeftButton);
    }
    EXPECT_EQ(fatti, 2);
    EXPECT_EQ(a.testo(), u"2 di 3");
    // A new run clears the cancellation as well as the count, so the same window can be used
    // again.
    a.inizia(1);
    EXPECT_FALSE(a.annullato());
    a.passo();
    // One step more than announced; the count stops at the total instead of showing 2 di 1.
    a.passo();
    EXPECT_EQ(a.testo(), u"1 di 1");
}

}  // namespace
