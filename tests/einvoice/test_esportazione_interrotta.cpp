#include "FatturaPAFixture.h"

#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kNome = u"IT01234567897_00007.xml"_s;

class EsportazioneInterrotta : public FatturaPATest {
protected:
    QString percorso() const { return cartella + u'/' + kNome; }
    QString contenuto() const
    {
        QFile f(percorso());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString inviato(qint64 id)
    {
        return c().scalar(u"select NominativoDocumenti from fatturaClienteInviato where Fattura_ID = ?"_s, {id}).toString();
    }
    QStringList nellaCartella() const { return QDir(cartella).entryList(QDir::Files | QDir::Hidden); }
    // Exported once to "Cliente Sdi S.p.A.", then given another customer with the user's word.
    QString esportataECambiata(qint64 id)
    {
        const QString prima = esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
        c().exec(u"update fattura set EsportatoXml = 0 where ID = ?"_s, {id});
        c().exec(u"update fattura set Cliente_ID = 2, Cliente = 'Cliente Pec S.r.l.' where ID = ?"_s, {id});
        c().exec(u"update fattura set EsportatoXml = 1 where ID = ?"_s, {id});
        return prima;
    }
    // Another workstation's export of the invoice, run to its end or killed at `passo`.
    QProcess::ExitStatus esportaAltrove(qint64 id, const QString& passo = {})
    {
        QProcess p;
        QStringList argomenti{db.path(), QString::number(id), percorso()};
        if (!passo.isEmpty()) argomenti << passo;
        p.start(QCoreApplication::applicationDirPath() + u"/esporta_fattura"_s, argomenti);
        EXPECT_TRUE(p.waitForFinished(60000));
        if (p.exitStatus() == QProcess::NormalExit) EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.exitStatus();
    }
    // A minute later, as the next export finds what an export still running could not leave.
    void invecchiaAvanzi()
    {
        for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (f.fileName() == kNome) continue;
            QFile vecchio(f.absoluteFilePath());
            ASSERT_TRUE(vecchio.open(QIODevice::ReadWrite));
            ASSERT_TRUE(vecchio.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
        }
    }
};

}  // namespace

// Killed (SIGKILL) at each step of a first export and of a re-export to another customer, then the
// program started again: the folder's file is what the archive marks sent, or nothing is marked and
// the file sent before stands. The next export then ends with its file alone in the folder.
TEST_F(EsportazioneInterrotta, UnTaglioInOgniPuntoLasciaFileEMarcaConcordi)
{
    struct Caso {
        const char* passo;
        bool registrato;  // the mark committed before the kill
    };
    const Caso casi[] = {{"inizio", false}, {"temporaneo", false}, {"marcato", false}, {"rinominato", false},
                         {"registrato", true}};
    for (const bool riesportazione : {false, true}) {
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(k.passo) + (riesportazione ? " (riesportazione)" : " (prima esportazione)"));
            QDir(cartella).removeRecursively();
            QDir().mkpath(cartella);
            const qint64 id = fattura(1, {{u"Viti"_s, 2, 10, 0, 1}});
            const QString prima = riesportazione ? esportataECambiata(id) : QString();
            const QString cliente = riesportazione ? u"Cliente Pec S.r.l."_s : u"Cliente Sdi S.p.A."_s;

            EXPECT_EQ(esportaAltrove(id, QString::fromLatin1(k.passo)), QProcess::CrashExit);
            RiprendiEsportazioniAllAvvio(c());

            if (k.registrato) {
                EXPECT_EQ(esportato(id), 1);
                EXPECT_EQ(inviato(id), cliente);
                EXPECT_TRUE(contenuto().contains(cliente));
            } else if (riesportazione) {
                EXPECT_EQ(esportato(id), 1);
                EXPECT_EQ(inviato(id), u"Cliente Sdi S.p.A."_s);
                EXPECT_EQ(contenuto().toStdString(), prima.toStdString());
            } else {
                EXPECT_EQ(esportato(id), 0);
                EXPECT_FALSE(QFile::exists(percorso()));
            }
            // Only a temporary an export still running could own waits for its minute.
            for (const QString& f : nellaCartella())
                EXPECT_TRUE(f == kNome || QRegularExpression(u"^\\.IT01234567897_00007\\.xml\\.[0-9a-f]{8}\\.[A-Za-z0-9]{6}$"_s).match(f).hasMatch())
                    << f.toStdString();

            invecchiaAvanzi();
            EXPECT_EQ(esportaAltrove(id), QProcess::NormalExit);
            EXPECT_EQ(esportato(id), 1);
            EXPECT_EQ(inviato(id), cliente);
            EXPECT_TRUE(contenuto().contains(cliente));
            EXPECT_EQ(nellaCartella(), QStringList{kNome});
        }
    }
}

// A rename the folder refuses (another workstation holds the file open on a shared folder) is told,
// and the mark goes with it: nothing marked, or the customer sent before; the previous file stands.
TEST_F(EsportazioneInterrotta, UnaRinominaRifiutataNonLasciaMarca)
{
    for (const bool riesportazione : {false, true}) {
        SCOPED_TRACE(riesportazione ? "riesportazione" : "prima esportazione");
        QDir(cartella).removeRecursively();
        QDir().mkpath(cartella);
        const qint64 id = fattura(1, {{u"Viti"_s, 2, 10, 0, 1}});
        const QString prima = riesportazione ? esportataECambiata(id) : QString();
        fatturapa::Documento doc;
        QByteArray xml;
        ASSERT_FALSE(fatturapa::leggi(c(), fatturaVendita(), id, doc));
        ASSERT_FALSE(fatturapa::scrivi(doc, xml));
        const QString errore = ScriviEMarcaFatturaPA(c(), fatturaVendita(), id, xml, percorso(), [&](const char* passo) {
            if (QByteArray(passo) != "marcato") return;
            for (const QFileInfo& t : QDir(cartella).entryInfoList({u".IT*"_s}, QDir::Files | QDir::Hidden))
                QFile::remove(t.absoluteFilePath());
        });
        EXPECT_TRUE(errore.startsWith(u"Attenzione impossibile scrivere il file"_s)) << errore.toStdString();
        EXPECT_EQ(esportato(id), riesportazione ? 1 : 0);
        EXPECT_EQ(inviato(id), riesportazione ? u"Cliente Sdi S.p.A."_s : QString());
        EXPECT_EQ(contenuto().toStdString(), prima.toStdString());
        EXPECT_EQ(nellaCartella(), riesportazione ? QStringList{kNome} : QStringList{});
    }
}
