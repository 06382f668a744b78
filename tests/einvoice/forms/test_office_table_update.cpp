/*
 * Checks how the table of public offices is replaced from two delimited files, one of
 * administrations and one of offices, either downloaded or picked by the user. A local HTTP server
 * offers good, wrong and truncated copies, and the options are pointed at them before the update
 * starts. aggiorna opens the finder, queues the dialog answers and clicks the button, after which
 * codici and ufficio read the table back. Two old offices put in by SetUp show whether a run
 * replaced the list or left it alone.
 */
#include "BrenvoltPaths.h"
#include "core/Options.h"
#include "einvoice/forms/TfrmTrovaPA.h"
#include "einvoice/UfficiPA.h"
#include "platform/Dataset.h"
#include "support/DataModuleFixture.h"
#include "support/HttpServer.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The final slash is needed, since file names are appended directly.
const QString kIpa = QStringLiteral(BRENVOLT_SOURCE_DIR "/tests/einvoice/ipa/");

QByteArray leggi(const QString& nome)
{
    QFile f(kIpa + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(OfficeFiles, ReadsTheHeadersSeparatorAndQuotedFields)
{
    struct Caso {
        const char* nome;
        QByteArray dati;
        QList<QStringList> attese;
    };
    // The BOM is a literal of its own because the "a" after it would otherwise be read as part of
    // the last hex escape. In the semicolon case the comma stays inside the field "c,d", so only
    // one separator is in force for a file. The byte E0 before a line break is not valid UTF-8,
    // hence the fallback to Windows-1252. The reader accepts a last line without a line break; the
    // update itself is stricter, as a later test shows.
    const Caso casi[] = {
        {"commas, CRLF, a BOM", "\xEF\xBB\xBF" "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"quotes keep separators, doubled quotes and line breaks",
         "a,b\n\"x, \"\"y\"\"\",\"riga\nsotto\"\n", {{"a", "b"}, {"x, \"y\"", "riga\nsotto"}}},
        {"semicolons", "a;b;c,d\n1;2;3,4\n", {{"a", "b", "c,d"}, {"1", "2", "3,4"}}},
        {"tabs", "a\tb\n1\t\n", {{"a", "b"}, {"1", ""}}},
        {"blank lines and no final line break", "a,b\n\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"Windows-1252 text", "a\nCitt\xE0\n", {{"a"}, {u"Città"_s}}},
    };
    for (const Caso& c : casi) EXPECT_EQ(LeggiFileDelimitato(c.dati), c.attese) << c.nome;
}

// The finder opened from the customer card, with the offices of an older list in the table.
class OfficeTableUpdate : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The town's id comes from Comuni, so without a row for Roma the select would insert
        // nothing and the old list would be empty.
        for (const char* codice : {"VEC001", "VEC002"})
            conn().exec("insert into PA_Amministrazioni_FatturaElettronica (codice_univoco, DescrizionePA, Comune_Id)"
                        " select ?, 'Vecchio ente', ID from Comuni where Comune = 'Roma'",
                        {QString::fromLatin1(codice)});
        finder = &istanza(frmTrovaPA);
    }

    // Clicks "Aggiorna P.A." in the finder the user has open, with the answers `script` queues.
    void aggiorna(const std::function<void()>& script)
    {
        // Queued before showModal, which blocks until the dialog closes; the handler runs while
        // the finder is open.
        dialogs.expectModal([&](QDialog&) {
            // The answers must be waiting before the click, because the update asks its questions
            // while the click is being handled.
            script();
            QToolButton* b = finder->speedButton("spdAggiornaPA");
            // A click sent to a disabled button does nothing, so this tells that case apart from
            // an update that failed.
            EXPECT_TRUE(b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        finder->showModal();
    }

    QStringList codici()
    {
        QStringList out;
        // Sorted by code, so the expected lists do not depend on the order of insertion.
        QSqlQuery q = conn().select("select codice_univoco from PA_Amministrazioni_FatturaElettronica order by 1");
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    QStringList ufficio(const QString& codice)
    {
        // The order of the columns matters to the callers, which use position 6 for the type and 7
        // for the town. An office whose Comune_Id finds no town gives "-". An unknown code gives
        // an empty list, and value() on it yields an empty string.
        QSqlQuery q = conn().select(
            "select DescrizionePA, DescrizioneUfficio, codice_Amministrazione, cf, indirizzo, cap, tipologia_istat,"
            " ifnull((select Comune from Comuni where ID = Comune_Id), '-') from PA_Amministrazioni_FatturaElettronica"
            " where codice_univoco = ?",
            {codice});
        QStringList out;
        if (q.next())
            for (int i = 0; i < 8; ++i) out << q.value(i).toString();
        return out;
    }

    void serviFixture()
    {
        // ASSERT leaves only this function, so a test goes on after a failure here, though it is
        // already marked as failed.
        ASSERT_TRUE(server.running()) << server.error().toStdString();
        ASSERT_TRUE(server.put("enti.csv", leggi("enti.csv")));
        ASSERT_TRUE(server.put("uo_sfe.csv", leggi("uo_sfe.csv")));
        ASSERT_TRUE(server.put("uo_senza_sfe.csv", leggi("uo_senza_sfe.csv")));
        // The text up to the first carriage return is the header line alone, a file with the right
        // columns and no office.
        ASSERT_TRUE(server.put("solo_intestazione.csv", leggi("uo_sfe.csv").split('\r').first()));
        // Downloads cut short: in the middle of the second office, and inside the quoted date that
        // ends the first.
        const QByteArray uffici = leggi("uo_sfe.csv");
        // The 10 added is the length of the date, so the cut falls right after a whole field and
        // only the number of fields betrays it.
        ASSERT_TRUE(server.put("uo_tagliato.csv", uffici.left(uffici.indexOf("2016-01-01") + 10)));
        const QByteArray primo = uffici.left(uffici.indexOf("2026-11-30"));
        // The quote opened here is never closed, so the reader reaches the end of the file still
        // inside a field.
        ASSERT_TRUE(server.put("uo_virgolette.csv", primo + "\"2026-11"));
        // Cut inside the last office's last field: every field is there, the line break is not.
        ASSERT_TRUE(server.put("uo_ultima_tagliata.csv", uffici.left(uffici.lastIndexOf("-30"))));
    }

    void indirizzi(const QString& enti, const QString& uffici)
    {
        // The update takes its addresses from these options, so they have to be set before
        // aggiorna is called.
        impostaOpzione(opz::IndirizzoIpaEnti, enti);
        impostaOpzione(opz::IndirizzoIpaUffici, uffici);
    }

    // Must match the codes inserted by SetUp, in the sorted order codici returns.
    const QStringList vecchi{"VEC001", "VEC002"};
    ScriptedDialogs dialogs;
    HttpServer server;
    TfrmTrovaPA* finder = nullptr;
};

TEST_F(OfficeTableUpdate, DownloadsTheIndexFromTheOptionsAddressesAndReplacesTheOffices)
{
    // A new archive points at the index's own published files.
    EXPECT_EQ(opzioneText(opz::IndirizzoIpaEnti),
              "https://indicepa.gov.it/ipa-dati/datastore/dump/d09adf99-dc10-4349-8c53-27b1e5aa97b6?bom=True");
    EXPECT_EQ(opzioneText(opz::IndirizzoIpaUffici),
              "https://indicepa.gov.it/ipa-dati/datastore/dump/57bd2be0-4d3d-41cd-bdb8-2f0a60d6f490?bom=True");
    serviFixture();
    indirizzi(server.url("enti.csv"), server.url("uo_sfe.csv"));

    aggiorna([&] {
        // Choice 0 downloads from the addresses in the options; choice 1, used in the last test,
        // asks for the two files.
        dialogs.expectChoice(0);
        dialogs.expectMessage("Elenco aggiornato: 5 uffici della pubblica amministrazione.\nUffici con un comune che non è in "
                              "archivio (la ricerca non li mostra): 1.");
    });

    // The VEC codes are gone, so the new list replaces the old one and is not merged with it.
    EXPECT_EQ(codici(), (QStringList{"UFAS44", "UFCB55", "UFLX01", "UFMB22", "UFTO33"}));
    // Town by ISTAT code (padded when the file drops its zero), else by cadastral code; the fiscal
    // code of the administration where the service gives none; a name missing from the
    // administrations' file taken from the offices' file.
    EXPECT_EQ(ufficio("UFLX01"), (QStringList{"Comune di Milano", "Uff_eFatturaPA", "c_f205", "01199250158",
                                              "Piazza della Scala 2", "20121", "Pubbliche Amministrazioni", "Milano"}));
    EXPECT_EQ(ufficio("UFMB22"), (QStringList{"Comune di Milano", "Settore Bilancio \"Entrate\"", "c_f205", "01199250158",
                                              "Via Larga 12", "20122", "Pubbliche Amministrazioni", "Milano"}));
    EXPECT_EQ(ufficio("UFTO33"), (QStringList{"Comune di Torino", "Divisione Ragioneria,\nUfficio Fatture", "c_l219",
                                              "00514490010", u"Piazza Palazzo di Città, 1"_s, "10122",
                                              "Pubbliche Amministrazioni", "Torino"}));
    // This is the one office the message counts as having a town not in the archive: it is stored
    // all the same, without a town.
    EXPECT_EQ(ufficio("UFAS44").value(7), "-");
    EXPECT_EQ(ufficio("UFAS44").value(6), "Gestori di Pubblici Servizi");
    EXPECT_EQ(ufficio("UFCB55").mid(0, 1), QStringList{"Consorzio di Bonifica Fuori Elenco"});
    // The type comes from the administrations' file, so an office whose administration is missing
    // there has none.
    EXPECT_EQ(ufficio("UFCB55").value(6), "");

    // The finder finds the new offices at once.
    finder->BitBtn3Click();
    finder->Edit1->setText("torino");
    QTest::keyClick(finder->Edit1, Qt::Key_Return);
    // Stops the test here if nothing was found, before a field is read from an empty dataset.
    ASSERT_EQ(dm->TablePA_fatturazioneElettronica->recordCount(), 1);
    EXPECT_EQ(dm->TablePA_fatturazioneElettronica->fieldByName("codice_univoco").asString(), "UFTO33");
}

TEST_F(OfficeTableUpdate, AFileThatIsNotTheExpectedOneChangesNothing)
{
    serviFixture();
    struct Caso {
        QString enti, uffici;
        const char* messaggio;
    };
    const Caso casi[] = {
        {server.url("enti.csv"), server.url("uo_senza_sfe.csv"),
         "non è quello atteso: mancano le colonne Codice_fiscale_sfe, Codice_comune_ISTAT, Codice_catastale_comune."},
        {server.url("uo_sfe.csv"), server.url("uo_sfe.csv"), "non è quello atteso: mancano le colonne Tipologia."},
        {server.url("enti.csv"), server.url("solo_intestazione.csv"), "non contiene alcun ufficio"},
        {server.url("enti.csv"), server.url("uo_tagliato.csv"),
         "uo_tagliato.csv\" è incompleto o danneggiato: la riga 3 ha 10 campi invece dei 23 dell'intestazione."},
        {server.url("enti.csv"), server.url("uo_virgolette.csv"),
         "uo_virgolette.csv\" è incompleto o danneggiato: le virgolette aperte alla riga 2 non sono mai chiuse."},
        {server.url("enti.csv"), server.url("uo_ultima_tagliata.csv"),
         "uo_ultima_tagliata.csv\" è incompleto o danneggiato: la riga 7, l'ultima, non termina con l'a capo"},
        {server.url("enti.csv"), server.url("manca.csv"), "il server ha risposto 404"},
        {"file://" + kIpa + "enti.csv", server.url("uo_sfe.csv"), "non è un indirizzo web valido"},
        {"", server.url("uo_sfe.csv"), "non è un indirizzo web valido"},
    };
    // The cases share one archive, so anything a failed update left behind would also show in the
    // cases after it.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        indirizzi(c.enti, c.uffici);
        aggiorna([&] {
            dialogs.expectChoice(0);
            dialogs.expectMessage(c.messaggio);
        });
        EXPECT_EQ(dialogs.messages().back().icon, bv::MsgIcon::Error);
        EXPECT_TRUE(dialogs.messages().back().text.contains("L'elenco degli uffici non è stato cambiato."));
        EXPECT_EQ(codici(), vecchi);
        // A failed update must not leave a transaction open, or later writes would become part of
        // it.
        EXPECT_FALSE(conn().inTransaction());
    }
}

TEST_F(OfficeTableUpdate, ReadsTheFilesTheUserPicks)
{
    // Cancelled at either file: nothing read.
    aggiorna([&] {
        // An empty name stands for a cancelled file dialog. No message is queued, since cancelling
        // ends the update silently.
        dialogs.expectChoice(1);
        dialogs.expectOpenFile({});
    });
    aggiorna([&] {
        // The administrations' file is asked for first and the offices' file second, so the
        // answers have to be queued in that order.
        dialogs.expectChoice(1);
        dialogs.expectOpenFile(kIpa + "enti.csv");
        dialogs.expectOpenFile({});
    });
    EXPECT_EQ(codici(), vecchi);

    aggiorna([&] {
        dialogs.expectChoice(1);
        dialogs.expectOpenFile(kIpa + "enti.csv");
        // Picked files go through the same check of the columns as downloaded ones, and a refusal
        // keeps the old offices here too.
        dialogs.expectOpenFile(kIpa + "uo_senza_sfe.csv");
        dialogs.expectMessage("uo_senza_sfe.csv\" non è quello atteso: mancano le colonne Codice_fiscale_sfe");
    });
    EXPECT_EQ(codici(), vecchi);

    aggiorna([&] {
        dialogs.expectChoice(1);
        dialogs.expectOpenFile(kIpa + "enti.csv");
        dialogs.expectOpenFile(kIpa + "uo_sfe.csv");
        dialogs.expectMessage("Elenco aggiornato: 5 uffici");
    });
    // The same five offices as after the download, so both ways of getting the files lead to the
    // same table.
    EXPECT_EQ(codici(), (QStringList{"UFAS44", "UFCB55", "UFLX01", "UFMB22", "UFTO33"}));
    EXPECT_EQ(ufficio("UFTO33").value(7), "Torino");
}

}  // namespace
