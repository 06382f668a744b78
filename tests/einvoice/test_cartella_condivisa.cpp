#include "FatturaPAFixture.h"

#include "einvoice/EsportazioneFatturaPA.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString kNomeA = u"IT01234567897_00007.xml"_s;
const QString kNomeB = u"IT09876543217_00007.xml"_s;

// Two firms, two archives, one export folder (an accountant's): this test's archive is firm A's; firm
// B's is a copy of it made before either exported, with its own VAT number, so both have invoice 1
// marked by the same numbers, as two small firms do.
class CartellaCondivisa : public FatturaPATest {
protected:
    void SetUp() override
    {
        FatturaPATest::SetUp();
        id = fattura(1, {{u"Viti"_s, 2, 10, 0, 1}});
        pathB = dirB.filePath(u"archivio.mdb"_s);
        ASSERT_TRUE(QFile::copy(db.path(), pathB));
        b.open(pathB);
        b.exec(u"update ditta set PIva = '09876543217', CodFisc = '09876543217'"_s);
    }
    QString file(const QString& nome) const { return cartella + u'/' + nome; }
    // The folder's names, sorted, one a line.
    std::string nellaCartella() const { return elenco(QDir(cartella).entryList(QDir::Files | QDir::Hidden)); }
    static std::string elenco(QStringList nomi)
    {
        nomi.sort();
        return nomi.join(u'\n').toStdString();
    }
    int esportatoB() { return b.scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {id}).toInt(); }
    // Firm B's workstation exporting its invoice 1, run to its end, killed at `passo`, or caught there
    // ("attendi:" and the step) until a line on its input.
    void avviaB(QProcess& p, const QString& passo = {})
    {
        QStringList argomenti{pathB, QString::number(id), file(kNomeB)};
        if (!passo.isEmpty()) argomenti << passo;
        p.start(QCoreApplication::applicationDirPath() + u"/esporta_fattura"_s, argomenti);
        ASSERT_TRUE(p.waitForStarted());
    }
    static void invecchia(const QString& percorso)
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    static void scrivi(const QString& percorso, const QByteArray& dati)
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(dati), dati.size());
    }
    static QByteArray leggi(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    qint64 id = 0;
    QTemporaryDir dirB;
    QString pathB;
    bv::Connection b;
};

}  // namespace

// B is between its file's rename and its commit while A exports and A starts: B is told of success
// with its file in place, A too; nothing of either is left over.
TEST_F(CartellaCondivisa, UnaCorsaLasciaACiascunoIlSuoFileELaSuaMarca)
{
    QProcess p;
    avviaB(p, u"attendi:rinominato"_s);
    ASSERT_TRUE(p.waitForReadyRead(60000));
    ASSERT_EQ(p.readLine().trimmed(), "fermo");

    esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    EXPECT_TRUE(RiprendiEsportazioniAllAvvio(c()).isEmpty());
    EXPECT_TRUE(QFile::exists(file(kNomeB)));

    p.write("\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    EXPECT_EQ(esportato(id), 1);
    EXPECT_EQ(esportatoB(), 1);
    EXPECT_TRUE(leggi(file(kNomeA)).contains("01234567897"));
    EXPECT_TRUE(leggi(file(kNomeB)).contains("09876543217"));
    EXPECT_EQ(nellaCartella(), elenco({kNomeA, kNomeB}));
}

// B killed right after its commit leaves its record; A's start and A's export leave B's file, its
// record and every hidden file that is not A's own (a user's backup, a sync tool's partial file, another
// archive's temporary), however old. B's own start then settles its record.
TEST_F(CartellaCondivisa, UnTaglioDiBDopoLaRegistrazioneNonToccaNullaDiB)
{
    QProcess p;
    avviaB(p, u"registrato"_s);
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit);
    const QStringList diB = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
    ASSERT_GT(diB.size(), 1) << "B's record";

    const QStringList altrui{u".x.xml.backup"_s, u".IT01234567897_00007.xml.Ab12Cd"_s,
                             u".IT09876543217_00007.xml.0badc0de.Ab12Cd"_s, u".~syncIT01234567897_00007.xml.tmp"_s};
    for (const QString& nome : altrui) {
        scrivi(file(nome), "non mio");
        invecchia(file(nome));
    }
    for (const QString& nome : diB) invecchia(file(nome));

    EXPECT_TRUE(RiprendiEsportazioniAllAvvio(c()).isEmpty());
    esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    EXPECT_TRUE(RiprendiEsportazioniAllAvvio(c()).isEmpty());

    EXPECT_EQ(esportato(id), 1);
    EXPECT_EQ(esportatoB(), 1);
    EXPECT_TRUE(leggi(file(kNomeB)).contains("09876543217"));
    EXPECT_EQ(nellaCartella(), elenco(diB + altrui + QStringList{kNomeA}));

    EXPECT_TRUE(RiprendiEsportazioniAllAvvio(b).isEmpty());
    EXPECT_EQ(nellaCartella(), elenco(altrui + QStringList{kNomeA, kNomeB}));
    EXPECT_TRUE(leggi(file(kNomeB)).contains("09876543217"));
}

// Records the previous version left name no archive: the one whose mark this archive committed, for
// the file this archive names the document with, is settled; one bearing the same numbers for another
// firm's file, and one whose mark this archive never committed, stay whole with their files.
TEST_F(CartellaCondivisa, UnRecordDellaVersionePrecedenteSiSistemaSoloSeDiQuestoArchivio)
{
    esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    const qint64 segno = c().scalar(u"select Id from fatturaClienteInviato where Fattura_ID = ?"_s, {id}).toLongLong();
    const QByteArray fileA = leggi(file(kNomeA));
    const auto record = [&](const QString& nome, qint64 s) {
        return (u"fattura\n%1\n%2\n%3\n1\n"_s.arg(id).arg(s).arg(nome)).toUtf8();
    };
    // A's own, committed: its copy and record go, the file stays.
    scrivi(file(u".IT01234567897_00007.xml.Ab12Cd.precedente"_s), "precedente di A");
    scrivi(file(u".IT01234567897_00007.xml.Ab12Cd.esportazione"_s), record(kNomeA, segno));
    // Another firm's, same document and mark numbers.
    scrivi(file(kNomeB), "file di B");
    scrivi(file(u".IT09876543217_00007.xml.Cd34Ef.precedente"_s), "precedente di B");
    scrivi(file(u".IT09876543217_00007.xml.Cd34Ef.esportazione"_s), record(kNomeB, segno));
    // A mark this archive never committed: maybe another archive's, named alike.
    scrivi(file(u".IT01234567897_00007.xml.Gh56Ij.precedente"_s), "precedente ignoto");
    scrivi(file(u".IT01234567897_00007.xml.Gh56Ij.esportazione"_s), record(kNomeA, segno + 5));
    for (const QString& nome : QDir(cartella).entryList(QDir::Files | QDir::Hidden)) invecchia(file(nome));

    EXPECT_TRUE(RiprendiEsportazioniAllAvvio(c()).isEmpty());

    EXPECT_EQ(nellaCartella(), elenco({u".IT01234567897_00007.xml.Gh56Ij.esportazione"_s,
                                       u".IT01234567897_00007.xml.Gh56Ij.precedente"_s,
                                       u".IT09876543217_00007.xml.Cd34Ef.esportazione"_s,
                                       u".IT09876543217_00007.xml.Cd34Ef.precedente"_s, kNomeA, kNomeB}));
    EXPECT_EQ(leggi(file(kNomeA)), fileA);
    EXPECT_EQ(leggi(file(kNomeB)), "file di B");
    EXPECT_EQ(esportato(id), 1);
}
