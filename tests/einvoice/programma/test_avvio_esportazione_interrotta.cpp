// An electronic invoice's export killed at a step of its writing, then the program started again as a
// user starts it (the program folder's copy, its real start): the export folder holds what the
// archive marks.
#include "einvoice/FatturaPAFixture.h"

#include "documents/TipiDocumento.h"
#include "einvoice/FatturaPAEmessa.h"
#include "helpers/ProgrammaInstallato.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <optional>
#include <ostream>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kNome = u"IT01234567897_00007.xml"_s;

// The file in the export folder and what the archive marks of the invoice: sent or not, and to whom.
struct Stato {
    bool esportata;
    QString inviataA;  // the customer the archive keeps as sent
    std::optional<QString> file;
    bool operator==(const Stato&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stato& s)
{
    // The file by the customer it names.
    const auto cliente = [&] {
        const qsizetype i = s.file->indexOf(u"<CessionarioCommittente>"_s);
        return s.file->mid(i, 400).simplified().toStdString();
    };
    return os << (s.esportata ? "esportata a " : "non esportata ") << s.inviataA.toStdString() << ", file "
              << (s.file ? cliente() : std::string("assente"));
}

}  // namespace

// Killed at each step, on a first export and on a re-export to another customer, then the program
// started again: the folder holds the file the archive marks sent (the one sent before while the new
// mark was not committed), or none when nothing is marked; beside it at most a temporary an export
// still running could own, left for its minute.
TEST_F(FatturaPATest, LAvvioDopoUnEsportazioneInterrottaLasciaNellaCartellaIlFileCheLArchivioMarca)
{
    const QString percorso = cartella + u'/' + kNome;
    const auto stato = [&](qint64 id) {
        QFile f(percorso);
        return Stato{esportato(id) != 0,
                     c().scalar(u"select NominativoDocumenti from fatturaClienteInviato where Fattura_ID = ?"_s, {id})
                         .toString(),
                     f.open(QIODevice::ReadOnly) ? std::optional(QString::fromUtf8(f.readAll())) : std::nullopt};
    };
    struct Caso {
        const char* passo;
        bool registrato;  // the mark committed before the kill
    };
    const Caso casi[] = {{"temporaneo", false}, {"marcato", false}, {"rinominato", false}, {"registrato", true}};
    CartellaInstallata installata;
    installata.scriviPercorso(db.path());
    for (const bool riesportazione : {false, true}) {
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(k.passo) + (riesportazione ? " (riesportazione)" : " (prima esportazione)"));
            QDir(cartella).removeRecursively();
            QDir().mkpath(cartella);
            const qint64 id = fattura(1, {{u"Viti"_s, 2, 10, 0, 1}});
            Stato prima{false, {}, std::nullopt};
            if (riesportazione) {
                esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
                prima = stato(id);
                c().exec(u"update fattura set EsportatoXml = 0 where ID = ?"_s, {id});
                c().exec(u"update fattura set Cliente_ID = 2, Cliente = 'Cliente Pec S.r.l.' where ID = ?"_s, {id});
                c().exec(u"update fattura set EsportatoXml = 1 where ID = ?"_s, {id});
            }
            QProcess esportazione;
            esportazione.start(QCoreApplication::applicationDirPath() + u"/esporta_fattura"_s,
                               {db.path(), QString::number(id), percorso, QString::fromLatin1(k.passo)});
            ASSERT_TRUE(esportazione.waitForFinished(60000));
            ASSERT_EQ(esportazione.exitStatus(), QProcess::CrashExit);

            const EsitoAvvio avvio = installata.avvia(u"Brenvolt"_s);
            ASSERT_TRUE(avvio.concluso) << avvio.descrizione();
            EXPECT_EQ(avvio.messaggi, QStringList()) << avvio.descrizione();
            EXPECT_EQ(avvio.archivio, db.path());

            const Stato dopo = stato(id);
            if (k.registrato) {
                EXPECT_TRUE(dopo.esportata);
                EXPECT_EQ(dopo.inviataA, riesportazione ? u"Cliente Pec S.r.l."_s : u"Cliente Sdi S.p.A."_s);
                ASSERT_TRUE(dopo.file);
                EXPECT_TRUE(dopo.file->contains(dopo.inviataA));
            } else {
                EXPECT_EQ(dopo, prima);
            }
            for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
                EXPECT_TRUE(f == kNome ||
                            QRegularExpression(u"^\\.IT01234567897_00007\\.xml\\.[0-9a-f]{8}\\.[A-Za-z0-9]{6}$"_s).match(f).hasMatch())
                    << f.toStdString();
        }
    }
}

// The previous version cut between its file's rename and its commit (its record names no archive): the
// start cannot tell the attempt as this archive's and leaves the file, but names it with the mark it
// disagrees with. The invoice exported again, the start is silent and the folder holds its file alone.
TEST_F(FatturaPATest, LAvvioNominaLEsportazioneInterrottaDellaVersionePrecedente)
{
    const QString percorso = cartella + u'/' + kNome;
    const qint64 id = fattura(1, {{u"Viti"_s, 2, 10, 0, 1}});
    fatturapa::Documento doc;
    QByteArray xml;
    ASSERT_FALSE(fatturapa::leggi(c(), fatturaVendita(), id, doc));
    ASSERT_FALSE(fatturapa::scrivi(doc, xml));
    const auto scrivi = [](const QString& nome, const QByteArray& dati) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(dati), dati.size());
    };
    scrivi(percorso, xml);
    scrivi(cartella + u"/.IT01234567897_00007.xml.Ab12Cd.esportazione"_s,
           u"fattura\n%1\n7\n%2\n0\n"_s.arg(id).arg(kNome).toUtf8());
    CartellaInstallata installata;
    installata.scriviPercorso(db.path());

    const EsitoAvvio avvio = installata.avvia(u"Brenvolt"_s);
    ASSERT_EQ(avvio.messaggi.size(), 1) << avvio.descrizione();
    EXPECT_TRUE(avvio.messaggi[0].contains(u"\"%1\" scritto per la fattura n° 12 del"
                                           " 15/03/2024 (Cliente Sdi S.p.A.), che risulta non esportata."_s.arg(percorso)))
        << avvio.messaggi[0].toStdString();
    EXPECT_EQ(esportato(id), 0);
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), xml);

    QProcess esportazione;
    esportazione.start(QCoreApplication::applicationDirPath() + u"/esporta_fattura"_s,
                       {db.path(), QString::number(id), percorso});
    ASSERT_TRUE(esportazione.waitForFinished(60000));
    ASSERT_EQ(esportazione.exitCode(), 0) << esportazione.readAllStandardError().toStdString();

    const EsitoAvvio dopo = installata.avvia(u"Brenvolt"_s);
    ASSERT_TRUE(dopo.concluso) << dopo.descrizione();
    EXPECT_EQ(dopo.messaggi, QStringList()) << dopo.descrizione();
    EXPECT_EQ(esportato(id), 1);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList{kNome});
}
