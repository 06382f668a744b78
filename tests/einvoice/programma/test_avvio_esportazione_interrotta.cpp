// An electronic invoice's export killed at a step of its writing, then the program started again as a
// user starts it (the program folder's copy, its real start): the export folder holds what the
// archive marks.
#include "einvoice/FatturaPAFixture.h"

#include "documents/TipiDocumento.h"
#include "helpers/ProgrammaInstallato.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kNome = u"IT01234567897_00007.xml"_s;

class AvvioDopoEsportazioneInterrotta : public FatturaPATest {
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
    // Another workstation's export of the invoice, killed at `passo`.
    QProcess::ExitStatus esportaEInterrompi(qint64 id, const QString& passo)
    {
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + u"/esporta_fattura"_s,
                {db.path(), QString::number(id), percorso(), passo});
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitStatus();
    }
};

}  // namespace

// Killed at each step, on a first export and on a re-export to another customer; the start that
// follows leaves the file the archive marks sent (the one sent before when the new mark was not
// committed), or none when nothing is marked.
TEST_F(AvvioDopoEsportazioneInterrotta, LAvvioLasciaNellaCartellaIlFileCheLArchivioMarca)
{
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
            QString prima;
            if (riesportazione) {
                prima = esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
                c().exec(u"update fattura set EsportatoXml = 0 where ID = ?"_s, {id});
                c().exec(u"update fattura set Cliente_ID = 2, Cliente = 'Cliente Pec S.r.l.' where ID = ?"_s, {id});
                c().exec(u"update fattura set EsportatoXml = 1 where ID = ?"_s, {id});
            }
            const QString cliente = riesportazione ? u"Cliente Pec S.r.l."_s : u"Cliente Sdi S.p.A."_s;
            ASSERT_EQ(esportaEInterrompi(id, QString::fromLatin1(k.passo)), QProcess::CrashExit);

            const EsitoAvvio avvio = installata.avvia(u"Brenvolt"_s);
            ASSERT_TRUE(avvio.concluso) << avvio.descrizione();
            EXPECT_EQ(avvio.messaggi, QStringList()) << avvio.descrizione();
            EXPECT_EQ(avvio.archivio, db.path());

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
            // Beside it only a temporary an export still running could own, left for its minute.
            for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
                EXPECT_TRUE(f == kNome ||
                            QRegularExpression(u"^\\.IT01234567897_00007\\.xml\\.[A-Za-z0-9]{6}$"_s).match(f).hasMatch())
                    << f.toStdString();
        }
    }
}
