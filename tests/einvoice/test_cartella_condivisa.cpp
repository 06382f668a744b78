#include "FatturaPAFixture.h"

#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"
#include "einvoice/FileFatturaPA.h"
#include "platform/Connection.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

const QString kNomeA = u"IT01234567897_00007.xml"_s;
const QString kNomeB = u"IT09876543217_00007.xml"_s;
const QString kNomeA9 = u"IT01234567897_00009.xml"_s;

// Two archives, one export folder (an accountant's): this test's archive is firm A's, firm B's is a
// copy of it at `pathB`.
class DueArchivi : public FatturaPATest {
protected:
    void copiaPerB()
    {
        pathB = dirB.filePath(u"archivio.mdb"_s);
        ASSERT_TRUE(QFile::copy(db.path(), pathB));
        b.open(pathB);
    }
    QString file(const QString& nome) const { return cartella + u'/' + nome; }
    // The folder's names, sorted, one a line.
    std::string nellaCartella() const { return elenco(QDir(cartella).entryList(QDir::Files | QDir::Hidden)); }
    static std::string elenco(QStringList nomi)
    {
        nomi.sort();
        return nomi.join(u'\n').toStdString();
    }
    int esportatoB(qint64 id) { return b.scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {id}).toInt(); }
    // A workstation exporting invoice `id` of `archivio` into `nome`, run to its end, killed at `passo`,
    // or caught there ("attendi:" and the step) until a line on its input.
    static void avvia(QProcess& p, const QString& archivio, qint64 id, const QString& percorso, const QString& passo = {})
    {
        QStringList argomenti{archivio, QString::number(id), percorso};
        if (!passo.isEmpty()) argomenti << passo;
        p.start(QCoreApplication::applicationDirPath() + u"/esporta_fattura"_s, argomenti);
        ASSERT_TRUE(p.waitForStarted());
    }
    static void fermoAlPasso(QProcess& p)
    {
        ASSERT_TRUE(p.waitForReadyRead(60000));
        ASSERT_EQ(p.readLine().trimmed(), "fermo");
    }
    static void riprendi(QProcess& p)
    {
        p.write("\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    static void uccisoAl(const QString& archivio, qint64 id, const QString& percorso, const QString& passo)
    {
        QProcess p;
        avvia(p, archivio, id, percorso, passo);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit);
    }
    // A's "Esporta xml" of invoice `id` into `nome`, answered as a user does.
    void esportaA(qint64 id, const QString& nome)
    {
        ScriptedDialogs d;
        d.expectSaveFile(file(nome));
        d.expectMessage(u"Fattura esportata con successo !"_s);
        EXPECT_TRUE(esportaFatturaPA(fatturaVendita(), id));
    }
    // The file invoice `id` of archive `a` states.
    static QByteArray xmlDi(bv::Connection& a, qint64 id)
    {
        fatturapa::Documento doc;
        QByteArray xml;
        EXPECT_FALSE(fatturapa::leggi(a, fatturaVendita(), id, doc));
        EXPECT_FALSE(fatturapa::scrivi(doc, xml));
        return xml;
    }
    void invecchiaTutto()
    {
        for (const QString& nome : QDir(cartella).entryList(QDir::Files | QDir::Hidden)) invecchia(file(nome));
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

    QTemporaryDir dirB;
    QString pathB;
    bv::Connection b;
};

// Firm B's archive a copy of A's made before either exported, with its own VAT number, so both have
// invoice 1 marked by the same numbers, as two small firms do.
class CartellaCondivisa : public DueArchivi {
protected:
    void SetUp() override
    {
        DueArchivi::SetUp();
        id = fattura(1, {{u"Viti"_s, 2, 10, 0, 1}});
        copiaPerB();
        b.exec(u"update ditta set PIva = '09876543217', CodFisc = '09876543217'"_s);
    }
    int esportatoB() { return DueArchivi::esportatoB(id); }
    // Firm B's workstation exporting its invoice 1.
    void avviaB(QProcess& p, const QString& passo = {}) { avvia(p, pathB, id, file(kNomeB), passo); }

    qint64 id = 0;
};

// Firm A's archive copied after its first export (invoice 1) to make firm B's, as a second company or
// a new year's archive is made: both hold invoice 2, unexported, and A goes on with invoice 3.
// `altraDitta`: B's card is given its own VAT number.
class CopiaDopoLaPrimaEsportazione : public DueArchivi {
protected:
    void prepara(bool altraDitta)
    {
        esporta(fatturaVendita(), fattura(1, {{u"Viti"_s, 2, 10, 0, 1}}), u"Fattura esportata con successo !"_s);
        id2 = fattura(1, {{u"Bulloni"_s, 3, 5, 0, 1}}, u"8"_s);
        copiaPerB();
        id3 = fattura(2, {{u"Dadi"_s, 1, 4, 0, 1}}, u"9"_s);
        if (altraDitta) b.exec(u"update ditta set PIva = '12345678903', CodFisc = '12345678903'"_s);
        fileB = file(altraDitta ? u"IT12345678903_00008.xml"_s : u"IT01234567897_00008.xml"_s);
    }

    qint64 id2 = 0, id3 = 0;
    QString fileB;
};

class CorsaTraCopie : public CopiaDopoLaPrimaEsportazione, public ::testing::WithParamInterface<bool> {};

// The same copy made by an earlier version, which kept no firm beside the archive's name: both archives
// bear A's name, B's card its own VAT number.
class CopiaDellaVersionePrecedente : public CopiaDopoLaPrimaEsportazione {
protected:
    // B's export writes under A's name, as the earlier version's did whatever the card said: B's firm is
    // kept beside it.
    void bConIlNomeDiA()
    {
        QTemporaryDir altrove;
        IdentificativoArchivio(b, true, altrove.path());
        b.exec(u"pragma user_version = %1"_s.arg(c().scalar(u"pragma user_version"_s).toLongLong()));
    }
    // Both headers as the earlier version leaves them: A's name, no firm.
    void comeLaVersionePrecedente()
    {
        c().exec(u"pragma application_id = 0"_s);
        b.exec(u"pragma application_id = 0"_s);
    }
    static int esportatoIn(bv::Connection& a, qint64 id)
    {
        return a.scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {id}).toInt();
    }
    // Invoice `id` of archive `a` marked sent (`segnata`) with its file there as the archive states it, or
    // neither.
    static void concordi(bv::Connection& a, qint64 id, const QString& percorso, bool segnata)
    {
        SCOPED_TRACE(percorso.toStdString());
        EXPECT_EQ(esportatoIn(a, id), segnata ? 1 : 0);
        if (segnata) EXPECT_EQ(leggi(percorso), xmlDi(a, id));
        else EXPECT_FALSE(QFile::exists(percorso));
    }
    QStringList nomi() const { return QDir(cartella).entryList(QDir::Files | QDir::Hidden); }
};

// registrato: both exports killed right after their commit, else right after their file's rename;
// primaA: A is the first to run this version; esportando: its first act is to export its cut invoice
// again, else its start.
class TagliTraCopieDellaVersionePrecedente : public CopiaDellaVersionePrecedente,
                                             public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {};

class PrimaEsportazioneAccantoAlTemporaneo : public CopiaDellaVersionePrecedente,
                                             public ::testing::WithParamInterface<bool> {};

}  // namespace

// B is between its file's rename and its commit while A exports and A starts: B is told of success
// with its file in place, A too; nothing of either is left over.
TEST_F(CartellaCondivisa, UnaCorsaLasciaACiascunoIlSuoFileELaSuaMarca)
{
    QProcess p;
    avviaB(p, u"attendi:rinominato"_s);
    fermoAlPasso(p);

    esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    EXPECT_TRUE(RiprendiEsportazioniAllAvvio(c()).isEmpty());
    EXPECT_TRUE(QFile::exists(file(kNomeB)));

    riprendi(p);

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
// firm's file, and one whose mark this archive never committed, stay whole with their files. The last
// names this archive's file: the start says so, with the mark it disagrees with, until this archive
// exports the file again.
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
    invecchiaTutto();

    const QString avviso = RiprendiEsportazioniAllAvvio(c());
    EXPECT_TRUE(avviso.contains(u"\"%1\" scritto per la fattura n° 12 del 15/03/2024"_s.arg(
        file(kNomeA)))) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains(u"risulta esportata con il file precedente, conservato in \"%1\""_s.arg(
        file(u".IT01234567897_00007.xml.Gh56Ij.precedente"_s)))) << avviso.toStdString();
    EXPECT_FALSE(avviso.contains(kNomeB)) << avviso.toStdString();

    const std::string dopoLAvvio = elenco({u".IT01234567897_00007.xml.Gh56Ij.esportazione"_s,
                                           u".IT01234567897_00007.xml.Gh56Ij.precedente"_s,
                                           u".IT09876543217_00007.xml.Cd34Ef.esportazione"_s,
                                           u".IT09876543217_00007.xml.Cd34Ef.precedente"_s, kNomeA, kNomeB});
    EXPECT_EQ(nellaCartella(), dopoLAvvio);
    EXPECT_EQ(leggi(file(kNomeA)), fileA);
    EXPECT_EQ(leggi(file(kNomeB)), "file di B");
    EXPECT_EQ(esportato(id), 1);
    // A second start names it again.
    EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), avviso);

    EXPECT_EQ(ScriviEMarcaFatturaPA(c(), fatturaVendita(), id, xmlDi(c(), id), file(kNomeA)), QString());
    EXPECT_EQ(nellaCartella(), elenco({u".IT09876543217_00007.xml.Cd34Ef.esportazione"_s,
                                       u".IT09876543217_00007.xml.Cd34Ef.precedente"_s, kNomeA, kNomeB}));
    EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), QString());
}

// B's export of invoice 2 held between its file's rename and its commit (a slow share) while A exports
// and A starts: B's attempt is running, so neither takes it for a leftover, whether B's card names
// another firm or still A's. B is told of success with its file in place and its mark; nothing of
// either is left over.
TEST_P(CorsaTraCopie, UnaCorsaLasciaAllaCopiaIlSuoFileELaSuaMarca)
{
    prepara(GetParam());
    QProcess p;
    avvia(p, pathB, id2, fileB, u"attendi:rinominato"_s);
    fermoAlPasso(p);

    esportaA(id3, kNomeA9);
    EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), QString());
    EXPECT_TRUE(QFile::exists(fileB));

    riprendi(p);
    EXPECT_EQ(esportatoB(id2), 1);
    EXPECT_EQ(leggi(fileB), xmlDi(b, id2));
    EXPECT_EQ(esportato(id3), 1);
    EXPECT_EQ(leggi(file(kNomeA9)), xmlDi(c(), id3));
    EXPECT_EQ(nellaCartella(), elenco({kNomeA, kNomeA9, QFileInfo(fileB).fileName()}));
}

INSTANTIATE_TEST_SUITE_P(Ditte, CorsaTraCopie, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "AltraDitta" : "StessaDitta"; });

// Each cut right after its commit, the other then starting and exporting: A's export of invoice 3,
// then B's start; B's export of invoice 2, then A's start, A's export of invoice 4 and A's start again.
// Neither touches the other's file, mark or record, however old; each own start settles its record.
TEST_F(CopiaDopoLaPrimaEsportazione, UnTaglioDopoLaRegistrazioneNonToccaNullaDellAltraDitta)
{
    prepara(true);
    uccisoAl(db.path(), id3, file(kNomeA9), u"registrato"_s);
    invecchiaTutto();
    EXPECT_EQ(RiprendiEsportazioniAllAvvio(b), QString());
    EXPECT_EQ(esportato(id3), 1);
    EXPECT_EQ(leggi(file(kNomeA9)), xmlDi(c(), id3));
    const QStringList diA = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
    ASSERT_GT(diA.size(), 2) << "A's record";

    uccisoAl(pathB, id2, fileB, u"registrato"_s);
    QStringList diB = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
    for (const QString& nome : diA) diB.removeAll(nome);
    ASSERT_GT(diB.size(), 1) << "B's record";
    invecchiaTutto();

    EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), QString());
    const qint64 id4 = fattura(2, {{u"Rondelle"_s, 5, 1, 0, 1}}, u"10"_s);
    esportaA(id4, u"IT01234567897_00010.xml"_s);
    EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), QString());

    EXPECT_EQ(esportatoB(id2), 1);
    EXPECT_EQ(leggi(fileB), xmlDi(b, id2));
    const QStringList diADopo{kNomeA, kNomeA9, u"IT01234567897_00010.xml"_s};
    EXPECT_EQ(nellaCartella(), elenco(diB + diADopo));

    EXPECT_EQ(RiprendiEsportazioniAllAvvio(b), QString());
    EXPECT_EQ(nellaCartella(), elenco(diADopo + QStringList{QFileInfo(fileB).fileName()}));
    EXPECT_EQ(leggi(fileB), xmlDi(b, id2));
}

// Both firms' exports of the earlier version killed at one step (the file in its place, the mark
// committed or not); this version installed, one firm starts, or exports its cut invoice again: the
// other's file, mark and leftovers stay as the cut left them, whatever they bear. The other's start then
// settles its own: each file is there, as its firm states it, exactly when its firm marks it sent, and
// nothing is left beside them.
TEST_P(TagliTraCopieDellaVersionePrecedente, OgniDittaSistemaSoloIlSuo)
{
    const auto [registrato, primaA, esportando] = GetParam();
    const QString passo = registrato ? u"registrato"_s : u"rinominato"_s;
    prepara(true);
    const QByteArray primaFattura = leggi(file(kNomeA));
    bConIlNomeDiA();
    const QString fileA = file(kNomeA9);
    uccisoAl(db.path(), id3, fileA, passo);
    QStringList diA = nomi();
    uccisoAl(pathB, id2, fileB, passo);
    QStringList diB = nomi();
    for (const QString& nome : diA) diB.removeAll(nome);
    diA.removeAll(kNomeA);
    ASSERT_GT(diA.size(), 1) << "A's record";
    ASSERT_GT(diB.size(), 1) << "B's record";
    comeLaVersionePrecedente();
    invecchiaTutto();

    struct Ditta {
        bv::Connection& archivio;
        QString percorsoArchivio;
        qint64 id;
        QString percorso;
        QStringList avanzi;
    };
    Ditta a{c(), db.path(), id3, fileA, diA}, dittaB{b, pathB, id2, fileB, diB};
    Ditta& prima = primaA ? a : dittaB;
    Ditta& seconda = primaA ? dittaB : a;
    const QByteArray fileSeconda = leggi(seconda.percorso);
    ASSERT_FALSE(fileSeconda.isEmpty());

    if (esportando) {
        QProcess p;
        avvia(p, prima.percorsoArchivio, prima.id, prima.percorso);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    } else {
        EXPECT_EQ(RiprendiEsportazioniAllAvvio(prima.archivio), QString());
    }
    concordi(prima.archivio, prima.id, prima.percorso, registrato || esportando);
    EXPECT_EQ(leggi(seconda.percorso), fileSeconda);
    EXPECT_EQ(esportatoIn(seconda.archivio, seconda.id), registrato ? 1 : 0);
    for (const QString& nome : seconda.avanzi) EXPECT_TRUE(QFile::exists(file(nome))) << nome.toStdString();

    EXPECT_EQ(RiprendiEsportazioniAllAvvio(seconda.archivio), QString());
    concordi(seconda.archivio, seconda.id, seconda.percorso, registrato);
    concordi(prima.archivio, prima.id, prima.percorso, registrato || esportando);
    EXPECT_EQ(leggi(file(kNomeA)), primaFattura);
    QStringList attesi{kNomeA};
    if (registrato || esportando) attesi << QFileInfo(prima.percorso).fileName();
    if (registrato) attesi << QFileInfo(seconda.percorso).fileName();
    EXPECT_EQ(nellaCartella(), elenco(attesi));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, TagliTraCopieDellaVersionePrecedente,
    ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<bool, bool, bool>>& i) {
        return std::string(std::get<0>(i.param) ? "Registrato" : "Rinominato") +
               (std::get<1>(i.param) ? "_PrimaA" : "_PrimaB") +
               (std::get<2>(i.param) ? "_Esportando" : "_Avviando");
    });

// A's export held with its temporary in the folder, beside A's cut of the earlier version, while B makes
// its first export and exports the invoice again once changed, killed right after its commit; then A's
// start, A's export goes on, each firm starts. B's file stays the one B marks, never the one it replaced,
// whether named as the program proposes or as the user chose; A's files are A's.
TEST_P(PrimaEsportazioneAccantoAlTemporaneo, OgniDittaTieneIlFileCheSegna)
{
    prepara(true);
    if (!GetParam()) fileB = file(u"Fattura 8 Bianchi.xml"_s);
    uccisoAl(db.path(), id3, file(kNomeA9), u"registrato"_s);
    comeLaVersionePrecedente();
    const qint64 id4 = fattura(2, {{u"Rondelle"_s, 5, 1, 0, 1}}, u"10"_s);
    const QString fileA10 = file(u"IT01234567897_00010.xml"_s);
    QProcess p;
    avvia(p, db.path(), id4, fileA10, u"attendi:temporaneo"_s);
    fermoAlPasso(p);

    QProcess primaDiB;
    avvia(primaDiB, pathB, id2, fileB);
    ASSERT_TRUE(primaDiB.waitForFinished(60000));
    ASSERT_EQ(primaDiB.exitCode(), 0) << primaDiB.readAllStandardError().toStdString();
    const QByteArray primoFileB = leggi(fileB);
    b.exec(u"update fattura set EsportatoXml = 0 where ID = ?"_s, {id2});
    b.exec(u"update fattura set Cliente_ID = 2, Cliente = 'Cliente Pec S.r.l.' where ID = ?"_s, {id2});
    b.exec(u"update fattura set EsportatoXml = 1 where ID = ?"_s, {id2});
    uccisoAl(pathB, id2, fileB, u"registrato"_s);
    ASSERT_NE(leggi(fileB), primoFileB);

    EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), QString());
    EXPECT_EQ(leggi(fileB), xmlDi(b, id2));
    riprendi(p);
    EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), QString());
    EXPECT_EQ(RiprendiEsportazioniAllAvvio(b), QString());
    EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), QString());

    concordi(b, id2, fileB, true);
    concordi(c(), id3, file(kNomeA9), true);
    concordi(c(), id4, fileA10, true);
    EXPECT_EQ(nellaCartella(), elenco({kNomeA, kNomeA9, QFileInfo(fileA10).fileName(), QFileInfo(fileB).fileName()}));
}

INSTANTIATE_TEST_SUITE_P(NomiDiB, PrimaEsportazioneAccantoAlTemporaneo, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "NomeProposto" : "NomeScelto";
                         });

// An archive named by the build before it kept its firm beside the name: what its cut export left
// bears that name, and its start, or its next export into the folder or elsewhere, settles it (the file
// back out). The start keeps the name; the export names the archive afresh for its firm, as it does
// with nothing left bearing the name.
TEST_F(FatturaPATest, UnArchivioConIlNomeSenzaLaDittaSistemaIlSuoTaglio)
{
    const auto nomeFile = [](const QString& progressivo) { return u"IT01234567897_000%1.xml"_s.arg(progressivo); };
    const auto nome = [&] { return c().scalar(u"pragma user_version"_s).toLongLong(); };
    const QString altrove = db.dir() + u"/altrove"_s;
    QDir().mkpath(altrove);
    const auto esportaIn = [&](const QString& dove, qint64 id, const QString& progressivo) {
        fatturapa::Documento doc;
        QByteArray xml;
        ASSERT_FALSE(fatturapa::leggi(c(), fatturaVendita(), id, doc));
        ASSERT_FALSE(fatturapa::scrivi(doc, xml));
        EXPECT_EQ(ScriviEMarcaFatturaPA(c(), fatturaVendita(), id, xml, dove + u'/' + nomeFile(progressivo)),
                  QString());
    };
    enum Dopo { avvio, esportazione, esportazioneAltrove };
    qint64 nomePrima = 0;
    for (const Dopo dopo : {avvio, esportazione, esportazioneAltrove}) {
        SCOPED_TRACE(dopo == avvio          ? "all'avvio"
                     : dopo == esportazione ? "all'esportazione"
                                            : "all'esportazione altrove");
        const QString p1 = QString::number(11 + 10 * dopo), p2 = QString::number(12 + 10 * dopo),
                      p3 = QString::number(13 + 10 * dopo);
        esportaIn(cartella, fattura(1, {{u"Viti"_s, 2, 10, 0, 1}}, p1), p1);
        // Nothing bore the name when the firm was not kept beside it: named afresh.
        if (nomePrima != 0) EXPECT_NE(nome(), nomePrima);
        const qint64 id2 = fattura(1, {{u"Bulloni"_s, 3, 5, 0, 1}}, p2);
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + u"/esporta_fattura"_s,
                {db.path(), QString::number(id2), cartella + u'/' + nomeFile(p2), u"rinominato"_s});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit);
        ASSERT_TRUE(QFile::exists(cartella + u'/' + nomeFile(p2)));
        c().exec(u"pragma application_id = 0"_s);
        nomePrima = nome();

        QStringList attesi = QDir(cartella).entryList({u"IT*.xml"_s}, QDir::Files);
        attesi.removeAll(nomeFile(p2));
        if (dopo == avvio) {
            EXPECT_EQ(RiprendiEsportazioniAllAvvio(c()), QString());
        } else {
            const qint64 id3 = fattura(1, {{u"Dadi"_s, 1, 4, 0, 1}}, p3);
            esportaIn(dopo == esportazione ? cartella : altrove, id3, p3);
            if (dopo == esportazione) attesi << nomeFile(p3);
            else EXPECT_EQ(QDir(altrove).entryList(QDir::Files | QDir::Hidden), QStringList{nomeFile(p3)});
        }
        attesi.sort();
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), attesi);
        EXPECT_EQ(esportato(id2), 0);
        if (dopo == avvio) EXPECT_EQ(nome(), nomePrima);
        else EXPECT_NE(nome(), nomePrima);
    }
}
