// Every program of the build's program folder started as a user starts it: on a new installation
// (the archive the build lays), on an existing one (percorso.txt naming an archive elsewhere) and on
// an archive of the previous version. What each reached is what it told (helpers/ProgrammaInstallato.h).
#include "core/Archive.h"
#include "core/Schema.h"
#include "helpers/ProgrammaInstallato.h"
#include "platform/Connection.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include "BrenvoltPaths.h"

using namespace Qt::StringLiterals;

namespace {

const char* const kSincronizzatori[] = {"BrenvoltMagento", "BrenvoltWoocommerce", "BrenvoltPrestashop",
                                        "BrenvoltOscommerce"};

// Every table's columns, to tell an archive brought up to date from a new one.
QStringList colonne(const QString& archivio)
{
    bv::Connection c;
    c.open(archivio);
    QStringList r;
    QSqlQuery q = c.select(u"select m.name || '.' || p.name from sqlite_master m, pragma_table_info(m.name) p"
                           " where m.type = 'table' order by 1"_s);
    while (q.next()) r << q.value(0).toString();
    return r;
}

// The build's archive taken back to the version before: the additions of the last step undone, as the
// previous build left an archive.
void portaAllaVersionePrecedente(const QString& archivio)
{
    QFile passo(u"%1/core/schema/upgrade-%2.sql"_s.arg(QLatin1String(BRENVOLT_SOURCE_DIR))
                    .arg(schema::currentVersion, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(passo.open(QIODevice::ReadOnly)) << qPrintable(passo.fileName());
    QString testo;
    for (const QString& riga : QString::fromUtf8(passo.readAll()).split(u'\n'))
        if (!riga.trimmed().startsWith(u"--"_s)) testo += riga + u'\n';
    static const QRegularExpression colonna(u"^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+COLUMN\\s+(\\w+)"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression indice(u"^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tabella(u"^CREATE\\s+TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList indietro;
    for (const QString& s : testo.split(u';')) {
        const QString istruzione = s.trimmed();
        if (auto m = colonna.match(istruzione); m.hasMatch())
            indietro.prepend(u"alter table %1 drop column %2"_s.arg(m.captured(1), m.captured(2)));
        else if (auto m = indice.match(istruzione); m.hasMatch())
            indietro.prepend(u"drop index %1"_s.arg(m.captured(3)));
        else if (auto m = tabella.match(istruzione); m.hasMatch())
            indietro.prepend(u"drop table %1"_s.arg(m.captured(2)));
    }
    ASSERT_FALSE(indietro.isEmpty()) << "the last step adds nothing to undo";
    indietro << u"update SchemaVersione set Versione = %1"_s.arg(schema::currentVersion - 1);
    // SQLite's own connection: the program's guards on its connections name the columns undone here.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"versione_precedente"_s);
        db.setDatabaseName(archivio);
        ASSERT_TRUE(db.open());
        for (const QString& s : indietro) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(s)) << qPrintable(s) << ": " << qPrintable(q.lastError().text());
        }
    }
    QSqlDatabase::removeDatabase(u"versione_precedente"_s);
}

// The shop's server as the firm's card names it: the synchronisers read it at start, and reach it
// only when the user transfers.
void negozioImpostato(const QString& archivio)
{
    bv::Connection c;
    c.open(archivio);
    c.exec(u"update ditta set NomeDbOnline = 'negozio', UtenteDbOnline = 'negozio', PasswordDbOnline = 'x',"
           " NomeHostOnline = '127.0.0.1', PortaDbOnline = 3306"_s);
}

enum class Installazione { Nuova, Esistente, VersionePrecedente };

struct CasoAvvio {
    const char* nome;
    Installazione installazione;
};

void PrintTo(const CasoAvvio& caso, std::ostream* os)
{
    *os << caso.nome;
}

class AvvioInstallato : public ::testing::TestWithParam<CasoAvvio> {};

// The main program reaches its window with the archive open, no message shown, and percorso.txt naming
// the archive; then each synchroniser reaches its window on the same archive, and the report runner
// with no request ends with its word.
TEST_P(AvvioInstallato, OgniProgrammaArrivaAllaSuaFinestraSullArchivio)
{
    // The build laid an archive in its program folder, not an empty file.
    EXPECT_GT(QFileInfo(CartellaInstallata::cartellaDellaBuild() + u"/archivio.mdb"_s).size(), 0);
    CartellaInstallata installata;
    const QString spedito = installata.file(u"archivio.mdb"_s);
    ASSERT_GT(QFileInfo(spedito).size(), 0);
    QString archivio = spedito;
    QString ditta;
    switch (GetParam().installazione) {
    case Installazione::Nuova: break;
    case Installazione::Esistente:
        archivio = installata.altrove(u"archivio.mdb"_s);
        ASSERT_TRUE(QFile::copy(spedito, archivio));
        {
            bv::Connection c;
            c.open(archivio);
            c.exec(u"update ditta set RagSoc = 'Rossi Srl'"_s);
        }
        ditta = u"Rossi Srl"_s;
        installata.scriviPercorso(archivio);
        break;
    case Installazione::VersionePrecedente:
        ASSERT_NO_FATAL_FAILURE(portaAllaVersionePrecedente(spedito));
        break;
    }
    const QStringList nuovo = colonne(installata.file(u"archivio.mdb"_s));

    const EsitoAvvio brenvolt = installata.avvia(u"Brenvolt"_s);
    EXPECT_TRUE(brenvolt.concluso) << brenvolt.descrizione();
    EXPECT_EQ(brenvolt.messaggi, QStringList()) << brenvolt.descrizione();
    EXPECT_EQ(brenvolt.finestra, u"Brenvolt - "_s + ditta);
    EXPECT_TRUE(brenvolt.visibile);
    EXPECT_EQ(brenvolt.archivio, archivio);
    EXPECT_TRUE(brenvolt.finito);
    EXPECT_EQ(brenvolt.codice, 0);
    EXPECT_EQ(installata.percorso(), archivio + u"\r\n"_s);
    {
        bv::Connection c;
        c.open(archivio);
        EXPECT_EQ(schema::version(c), schema::currentVersion);
    }
    if (GetParam().installazione == Installazione::VersionePrecedente) {
        CartellaInstallata altra;
        EXPECT_EQ(colonne(archivio), colonne(altra.file(u"archivio.mdb"_s)));
        EXPECT_NE(nuovo, colonne(archivio));
    }
    if (!brenvolt.concluso) return;

    negozioImpostato(archivio);
    for (const char* programma : kSincronizzatori) {
        SCOPED_TRACE(programma);
        const EsitoAvvio s = installata.avvia(QLatin1String(programma));
        EXPECT_TRUE(s.concluso) << s.descrizione();
        EXPECT_EQ(s.messaggi, QStringList()) << s.descrizione();
        EXPECT_EQ(s.finestra, u"1° Passo : Filtro dell'archivio"_s);
        EXPECT_TRUE(s.visibile);
        EXPECT_EQ(s.archivio, archivio);
        EXPECT_EQ(s.codice, 0);
    }

    const EsitoAvvio vorlen = installata.avvia(u"Vorlen"_s);
    EXPECT_EQ(vorlen.codice, 3) << vorlen.descrizione();
    EXPECT_TRUE(vorlen.errori.startsWith(u"Nessuna richiesta di stampa per il computer "_s)) << vorlen.descrizione();
}

INSTANTIATE_TEST_SUITE_P(Installazioni, AvvioInstallato,
                         ::testing::Values(CasoAvvio{"Nuova", Installazione::Nuova},
                                           CasoAvvio{"Esistente", Installazione::Esistente},
                                           CasoAvvio{"VersionePrecedente", Installazione::VersionePrecedente}),
                         [](const auto& info) { return std::string(info.param.nome); });

// With no archive, or an empty file in its place, the start names the file and what to do, and makes
// nothing in its place.
TEST(AvvioSenzaArchivio, IlMessaggioNominaIlFileECosaFare)
{
    for (const bool vuoto : {false, true}) {
        SCOPED_TRACE(vuoto ? "vuoto" : "mancante");
        CartellaInstallata installata;
        const QString archivio = installata.file(u"archivio.mdb"_s);
        ASSERT_TRUE(QFile::remove(archivio));
        if (vuoto) {
            QFile f(archivio);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const EsitoAvvio e = installata.avvia(u"Brenvolt"_s);
        EXPECT_FALSE(e.concluso);
        ASSERT_EQ(e.messaggi.size(), 1) << e.descrizione();
        const QString atteso = vuoto ? u"messaggio: Brenvolt: Il file \"%1\" è vuoto"_s.arg(archivio)
                                     : u"messaggio: Brenvolt: L'archivio \"%1\" non esiste"_s.arg(archivio);
        EXPECT_TRUE(e.messaggi[0].startsWith(atteso)) << qPrintable(e.messaggi[0]);
        EXPECT_TRUE(e.messaggi[0].contains(u"\"Lavora in Rete\""_s)) << qPrintable(e.messaggi[0]);
        EXPECT_TRUE(e.messaggi[0].contains(u"copia di sicurezza"_s)) << qPrintable(e.messaggi[0]);
        EXPECT_EQ(QFileInfo::exists(archivio), vuoto);
        EXPECT_EQ(QFileInfo(archivio).size(), 0);
    }
}

// The build lays the archive where there is none or only an empty file, and never touches a file that
// holds anything.
TEST(LaCartellaDelProgramma, LArchivioSiPosaSoloDoveNonCeNeEUnoOEVuoto)
{
    const QString mkarchive = QCoreApplication::applicationDirPath() + u"/../tools/mkarchive"_s;
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        std::optional<QByteArray> contenuto;  // none: no file
        bool posato;
    };
    QByteArray usato;
    {
        const QString p = dir.filePath(u"usato.mdb"_s);
        bv::Connection c;
        c.open(p, bv::Connection::OpenMode::Create);
        archive::createNew(c);
        c.exec(u"update ditta set RagSoc = 'Rossi Srl'"_s);
        c.close();
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        usato = f.readAll();
    }
    const Caso casi[] = {{"mancante", std::nullopt, true},
                         {"vuoto", QByteArray(), true},
                         {"un archivio in uso", usato, false},
                         {"un altro file", QByteArray("appunti"), false}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const QString archivio = dir.filePath(QString::fromLatin1(k.nome) + u"/archivio.mdb"_s);
        QDir().mkpath(QFileInfo(archivio).path());
        if (k.contenuto) {
            QFile f(archivio);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*k.contenuto);
        }
        QProcess p;
        p.start(mkarchive, {archivio});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_FALSE(QFile::exists(archivio + u".new"_s));
        if (k.posato) {
            bv::Connection c;
            c.open(archivio);
            EXPECT_EQ(schema::version(c), schema::currentVersion);
            EXPECT_GT(c.scalar(u"select count(*) from Iva"_s).toInt(), 0);
        } else {
            QFile f(archivio);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == *k.contenuto);
        }
    }
}

}  // namespace
