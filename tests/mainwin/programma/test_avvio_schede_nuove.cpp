// Workstations stopped (SIGKILL, as a crash or a power cut stops them) with a new card open, then the
// program started again as a user starts it: the rows "Aggiungi" wrote for cards nobody saved are gone,
// unless something refers to them; what the user stored, and another workstation's open card, stay.
#include "core/Archive.h"
#include "helpers/ProgrammaInstallato.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A workstation pressing "Aggiungi" (helpers/scheda_nuova.cpp), its card open: the new row's Id.
struct SchedaAperta {
    std::unique_ptr<QProcess> postazione = std::make_unique<QProcess>();
    qint64 id = 0;
};

SchedaAperta apri(const QString& archivio, const QString& tipo, const QString& computer = {})
{
    SchedaAperta s;
    QStringList argomenti{archivio, tipo};
    if (!computer.isEmpty()) argomenti << computer;
    s.postazione->start(QCoreApplication::applicationDirPath() + u"/scheda_nuova"_s, argomenti);
    if (!s.postazione->waitForStarted(10000)) return s;
    while (s.postazione->waitForReadyRead(60000)) {
        const QByteArray riga = s.postazione->readLine().trimmed();
        if (riga.startsWith("aperta ")) {
            s.id = riga.mid(7).toLongLong();
            break;
        }
    }
    return s;
}

void ferma(SchedaAperta& s)
{
    s.postazione->kill();  // SIGKILL
    s.postazione->waitForFinished(10000);
}

}  // namespace

TEST(AvvioSchedeNuove, LAvvioTogliendoLeSchedeMaiSalvateTieneQuelleRiferiteSalvateEAltrui)
{
    CartellaInstallata installata;
    const QString archivio = installata.file(u"archivio.mdb"_s);
    installata.scriviPercorso(archivio);

    SchedaAperta vuoto = apri(archivio, u"cliente"_s);
    SchedaAperta fatturato = apri(archivio, u"cliente"_s);
    SchedaAperta banca = apri(archivio, u"banca"_s);
    SchedaAperta digitato = apri(archivio, u"cliente-pagina"_s);
    for (SchedaAperta* s : {&vuoto, &fatturato, &banca, &digitato}) {
        ASSERT_GT(s->id, 0) << s->postazione->readAllStandardError().toStdString();
        ferma(*s);
    }
    // Another workstation keeps its new card open while this one starts.
    SchedaAperta altrui = apri(archivio, u"cliente"_s, u"ALTRAPOSTAZIONE"_s);
    ASSERT_GT(altrui.id, 0) << altrui.postazione->readAllStandardError().toStdString();
    {
        // The blank customer chosen on an invoice before the start (another workstation listed it).
        bv::Connection c;
        c.open(archivio);
        c.exec(u"insert into fattura (Num, Data, Cliente_ID, FattNota, Carico) values (1, '2026-03-02 00:00:00', ?, 0, 0)"_s,
               {fatturato.id});
    }

    const EsitoAvvio avvio = installata.avvia(u"Brenvolt"_s);
    ASSERT_TRUE(avvio.concluso) << avvio.descrizione();
    EXPECT_EQ(avvio.messaggi, QStringList()) << avvio.descrizione();

    bv::Connection c;
    archive::openExisting(c, archivio);
    const auto esiste = [&](const char* tabella, qint64 id) {
        return c.scalar(u"select count(*) from %1 where Id = ?"_s.arg(QLatin1String(tabella)), {id}).toInt() == 1;
    };
    const auto annotato = [&](qint64 id) {
        return c.scalar(u"select count(*) from SchedeNuove where Record_ID = ?"_s, {id}).toInt() > 0;
    };
    EXPECT_FALSE(esiste("Clienti", vuoto.id));
    EXPECT_FALSE(esiste("Bank", banca.id));
    EXPECT_TRUE(esiste("Clienti", fatturato.id));
    EXPECT_FALSE(annotato(fatturato.id));
    // A person's card, stored by turning its page: no firm name, yet the user's.
    EXPECT_TRUE(esiste("Clienti", digitato.id));
    EXPECT_EQ(c.scalar(u"select NominativoDocumenti from Clienti where Id = ?"_s, {digitato.id}).toString(), u"Bianchi Anna"_s);
    EXPECT_FALSE(annotato(digitato.id));
    EXPECT_TRUE(esiste("Clienti", altrui.id));
    EXPECT_TRUE(annotato(altrui.id));
    ferma(altrui);
}

// The articles a workstation made for a card it never saved: one from a barcode no article had, read on
// a purchase invoice ("Sì"), and one whose card was adding a price-list row, are gone with that row at
// the next start; one another workstation has since put on a document's row stays.
TEST(AvvioSchedeNuove, LArticoloDiUnaLetturaMaiSalvatoVaViaConLeRigheDellaSuaScheda)
{
    CartellaInstallata installata;
    const QString archivio = installata.file(u"archivio.mdb"_s);
    installata.scriviPercorso(archivio);

    SchedaAperta letto = apri(archivio, u"articolo-barre"_s);
    SchedaAperta fatturato = apri(archivio, u"articolo-barre"_s);
    SchedaAperta listino = apri(archivio, u"articolo-listino"_s);
    for (SchedaAperta* s : {&letto, &fatturato, &listino}) {
        ASSERT_GT(s->id, 0) << s->postazione->readAllStandardError().toStdString();
        ferma(*s);
    }
    {
        bv::Connection c;
        c.open(archivio);
        // Each card was its own article's, made with the barcode read; the price-list row's editor was open.
        EXPECT_EQ(c.scalar(u"select count(distinct Id) from prezziar where Barre like '8009%' and Id in (?, ?, ?)"_s,
                           {letto.id, fatturato.id, listino.id})
                      .toInt(),
                  3);
        ASSERT_EQ(c.scalar(u"select count(*) from Listini where Articolo_ID = ?"_s, {listino.id}).toInt(), 1);
        c.exec(u"insert into fattdett (Articolo_ID, Codice, Um) values (?, '', 1)"_s, {fatturato.id});
    }

    const EsitoAvvio avvio = installata.avvia(u"Brenvolt"_s);
    ASSERT_TRUE(avvio.concluso) << avvio.descrizione();
    EXPECT_EQ(avvio.messaggi, QStringList()) << avvio.descrizione();

    bv::Connection c;
    archive::openExisting(c, archivio);
    const auto articolo = [&](qint64 id) { return c.scalar(u"select count(*) from prezziar where Id = ?"_s, {id}).toInt() == 1; };
    EXPECT_FALSE(articolo(letto.id));
    EXPECT_TRUE(articolo(fatturato.id));
    EXPECT_FALSE(articolo(listino.id));
    EXPECT_EQ(c.scalar(u"select count(*) from Listini"_s).toInt(), 0);
    EXPECT_EQ(c.scalar(u"select count(*) from SchedeNuove"_s).toInt(), 0);
}
