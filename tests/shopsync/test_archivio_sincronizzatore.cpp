/*
 * Starts each of the four shop synchronisers on three files it must refuse, and checks that the
 * refusal is one clear message that changes nothing on disk. Every round builds its file in a
 * temporary folder, names it in percorso.txt, records the folder's state, activates the main form
 * and compares again. The forms and the termination flag are globals, so each round sets the flag
 * back before it starts a program of its own.
 */
#include "core/Archive.h"
#include "core/Schema.h"
#include "core/Startup.h"
#include "platform/ComputerName.h"
#include "platform/Dataset.h"
#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace shopsync;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives an empty array, which equals no SHA-256 digest, so an archive
// that vanished during the run fails the comparison too.
QByteArray impronta(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Each synchroniser starts on a file percorso.txt names that is not an archive it may open: it says
// so with the main program's words, in Italian, lists nothing, and leaves the file byte for byte
// (no layouts, no upgrade, no journal).
TEST(ArchivioSincronizzatore, EachSynchroniserRefusesAFileThatIsNotAnArchiveOfOursAndLeavesItAsItWas)
{
    bv::setComputerNameForTesting(u"prova"_s);
    const struct {
        const char* nome;
        std::function<void(bv::Connection&)> ritocco;
        QString messaggio;
    } casi[] = {
        {"another program's database with a version table",
         [](bv::Connection& c) {
             // A version table with a plausible number, even beside one table named as in the
             // archive, must not be enough to be accepted.
             c.execScript("create table PrezziarCategorie (ID integer primary key, DaAggiornareWeb integer);"
                          "create table SchemaVersione (Versione integer); insert into SchemaVersione values (1);");
         },
         u"non è un archivio di Brenvolt: ha una tabella della versione, ma non le tabelle dell'archivio"_s},
        {"a newer archive",
         [](bv::Connection& c) {
             // A complete archive just one version ahead, the nearest case to a file that may be
             // opened.
             archive::createNew(c);
             c.exec("update SchemaVersione set Versione = ?", {schema::currentVersion + 1});
         },
         u"più recente della versione %1"_s.arg(schema::currentVersion)},
        {"an archive without its version",
         [](bv::Connection& c) {
             archive::createNew(c);
             c.exec("drop table SchemaVersione");
         },
         u"non è un archivio di Brenvolt"_s},
    };
    for (const Negozio* negozio : {&magento::negozio(), &woocommerce::negozio(), &prestashop::negozio(), &oscommerce::negozio()}) {
        for (const auto& k : casi) {
            SCOPED_TRACE(negozio->programma.toStdString() + ": " + k.nome);
            TempArchive db;
            k.ritocco(db.conn());
            // Closed before the digest is taken, so the test's own connection neither holds the
            // file nor writes to it later.
            db.conn().close();
            {
                QFile f(QDir(db.dir()).filePath(u"percorso.txt"_s));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write((db.path() + u"\r\n"_s).toUtf8());
            }
            // Taken once percorso.txt exists, so the list includes it and any extra name
            // afterwards, such as a journal, comes from the program.
            const QByteArray prima = impronta(db.path());
            const QStringList cartella = QDir(db.dir()).entryList(QDir::Files);
            TerminazioneRichiesta = false;
            ScriptedDialogs dialoghi;
            dialoghi.expectMessage(k.messaggio);
            {
                // The inner scope destroys the program before the final comparison, so anything
                // written while it shuts down is caught as well.
                Sincronizzatore programma(*negozio);
                Form1->setCartellaProgramma(db.dir());
                Form1->FormActivate();
                ASSERT_EQ(dialoghi.messages().size(), 1u);
                const QString testo = dialoghi.messages().front().text;
                EXPECT_EQ(dialoghi.messages().front().caption, negozio->titolo);
                // Fragments of raw database errors and SQL. The Italian "tabella" and "tabelle" of
                // the expected messages match none of them.
                for (const char* inglese : {"no such", "sqlite", "select ", "table "})
                    EXPECT_FALSE(testo.contains(QLatin1String(inglese), Qt::CaseInsensitive)) << testo.toStdString();
                EXPECT_FALSE(form_DB->Connessione.isOpen());
                EXPECT_FALSE(form_DB->TablePrezziar->isActive());
            }
            EXPECT_EQ(impronta(db.path()), prima);
            EXPECT_EQ(QDir(db.dir()).entryList(QDir::Files), cartella);
        }
    }
    TerminazioneRichiesta = false;
    bv::setComputerNameForTesting(std::nullopt);
}

}  // namespace
