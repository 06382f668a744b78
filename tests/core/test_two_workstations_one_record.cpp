// Two workstations edit one record at once, each its own field: every save is stored whole or
// refused in Italian, never a row mixed from the two.
#include "core/PrezziArticolo.h"
#include "support/TempArchive.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Scheda {
    const char* tipo;
    QString tabella;
    QStringList colonne;  // as the helper prints them
    QString prima;        // the record as both forms first read it
};

class DuePostazioniUnaScheda : public ::testing::TestWithParam<Scheda> {
protected:
    TempArchive db{TempArchive::Content::FullSchema};
};

TEST_P(DuePostazioniUnaScheda, EverySaveIsStoredWholeOrRefused)
{
    const Scheda& s = GetParam();
    auto& c = db.conn();
    c.execScript(s.prima);
    // Every state the row takes, whoever writes it.
    c.execScript(u"create table _storia (%1);"
                 "create trigger _ogni_stato after update on %2 begin insert into _storia values (new.%3); end;"_s.arg(
                     s.colonne.join(u", "_s), s.tabella, s.colonne.join(u", new."_s)));
    const QString via = db.dir() + u"/via"_s;
    QProcess postazioni[2];
    for (int ruolo = 0; ruolo < 2; ++ruolo)
        postazioni[ruolo].start(QCoreApplication::applicationDirPath() + u"/modifica_scheda"_s,
                                {db.path(), QString::fromLatin1(s.tipo), u"1"_s, QString::number(ruolo), u"200"_s, via});
    for (QProcess& p : postazioni) ASSERT_TRUE(p.waitForStarted());
    QFile(via).open(QIODevice::WriteOnly);
    QSet<QString> salvati;
    int salvataggi[2] = {0, 0};
    for (int ruolo = 0; ruolo < 2; ++ruolo) {
        QProcess& p = postazioni[ruolo];
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        for (const QByteArray& riga : p.readAllStandardOutput().split('\n')) {
            if (riga.isEmpty()) continue;
            salvati.insert(QString::fromUtf8(riga));
            ++salvataggi[ruolo];
        }
    }
    // Both saved, and the two really met: some saves were refused.
    EXPECT_GT(salvataggi[0], 0);
    EXPECT_GT(salvataggi[1], 0);
    EXPECT_LT(salvataggi[0] + salvataggi[1], 400);
    QSqlQuery q(c.db());
    ASSERT_TRUE(q.exec(u"select * from _storia"_s));
    int stati = 0;
    while (q.next()) {
        ++stati;
        QStringList stato;
        for (int i = 0; i < s.colonne.size(); ++i) stato << q.value(i).toString();
        EXPECT_TRUE(salvati.contains(stato.join(u'\t'))) << "a row no form saved: " << stato.join(u" | "_s).toStdString();
        if (s.colonne.contains(u"PrezzoCompleto"_s))
            EXPECT_DOUBLE_EQ(q.value(2).toDouble(), prezzoCompletoArticolo(q.value(0).toDouble(), q.value(1).toDouble(), 22));
    }
    // Each save wrote once; a refused one wrote nothing.
    EXPECT_EQ(stati, salvataggi[0] + salvataggi[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Schede, DuePostazioniUnaScheda,
    ::testing::Values(
        // One types the unit value, the other the discount; each form works out the final price.
        Scheda{"articolo", u"prezziar"_s, {u"Prezzo"_s, u"Sconto"_s, u"PrezzoCompleto"_s},
               u"insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22%', 22);"
               "insert into prezziar (Id, Codice, Descrizione, Annullato, Iva_Id, AliquotaIva, Prezzo, Sconto, PrezzoCompleto)"
               " values (1, 'STAFFA', 'Staffa', 0, 1, 22, 10, 0, 12.2);"_s},
        // One types the town, the other the post code.
        Scheda{"cliente", u"Clienti"_s, {u"Citta"_s, u"Cap"_s},
               u"insert into Clienti (Id, Cliente, NominativoVisualizzato, Annullato, Citta, Cap)"
               " values (1, 'Rossi', 'Rossi', 0, 'Roma', '00100');"_s}),
    [](const ::testing::TestParamInfo<Scheda>& i) { return std::string(i.param.tipo); });

}  // namespace
