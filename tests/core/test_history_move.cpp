/*
 * Checks the start-up work on the archive: spostaStorico, which sets the history, active and paid
 * flags of documents by date, and pulisciTabelleLavoro, which empties one computer's work rows.
 * Most of the knowledge sits in the kCasi table, where an entry gives a row to insert, the flag to
 * read back and the value expected after the move. The limits come from LimitiStorico::perGiorno,
 * which takes the day as an argument, so the results don't depend on the clock. Further tests
 * cover the limits themselves, the option for promotions and the rollback after an error.
 */
#include "core/Startup.h"
#include "platform/Connection.h"
#include "support/TempArchive.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The day of every case: J is 2026-01-01, M (orders) 2025-03-01, T 2026-03-15.
const QDate kOggi(2026, 3, 15);

// One row to insert and what becomes of it. The flag's starting value is among the columns, so a
// case can show a flag being set, being cleared or being left alone. A row meant to stay put
// starts with the value it should keep.
struct Caso {
    const char* descrizione;
    // This name and the column names go into the SQL text as they are, so they must match the
    // schema.
    const char* tabella;
    // "Column=value" pairs; "null" stands for a null value.
    QStringList colonne;
    const char* verifica;  // the flag the case checks
    int atteso;
};

// One or more cases for each of the 33 statements, on dates either side of their bound.
const Caso kCasi[] = {
    {"contratto chiuso dell'anno scorso", "ContrattiTestata", {"Chiuso=1", "Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 1},
    {"contratto chiuso di quest'anno", "ContrattiTestata", {"Chiuso=1", "Storico=0", "Data=2026-01-01 00:00:00"}, "Storico", 0},
    {"contratto aperto dell'anno scorso resta", "ContrattiTestata", {"Chiuso=0", "Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 0},
    {"contratto riaperto di quest'anno torna", "ContrattiTestata", {"Chiuso=0", "Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 0},
    {"contratto riaperto dell'anno scorso resta storico", "ContrattiTestata", {"Chiuso=0", "Storico=1", "Data=2025-12-31 00:00:00"}, "Storico", 1},
    {"contratto chiuso storico di quest'anno resta", "ContrattiTestata", {"Chiuso=1", "Storico=1", "Data=2026-02-01 00:00:00"}, "Storico", 1},

    {"promozione che finisce oggi", "Promozioni", {"Attivo=0", "DataInizio=2026-03-01 00:00:00", "DataFine=2026-03-15 00:00:00"}, "Attivo", 1},
    {"promozione che inizia oggi", "Promozioni", {"Attivo=0", "DataInizio=2026-03-15 00:00:00", "DataFine=2026-04-30 00:00:00"}, "Attivo", 1},
    {"promozione finita ieri", "Promozioni", {"Attivo=1", "DataInizio=2026-03-01 00:00:00", "DataFine=2026-03-14 00:00:00"}, "Attivo", 0},
    {"promozione che inizia domani", "Promozioni", {"Attivo=1", "DataInizio=2026-03-16 00:00:00", "DataFine=2026-04-30 00:00:00"}, "Attivo", 0},
    {"promozione senza inizio tiene il flag", "Promozioni", {"Attivo=1", "DataInizio=null", "DataFine=2026-03-01 00:00:00"}, "Attivo", 1},
    {"promozione senza fine tiene il flag", "Promozioni", {"Attivo=0", "DataInizio=2026-03-01 00:00:00", "DataFine=null"}, "Attivo", 0},

    {"ddt del 31 dicembre", "Ddt", {"Storico=0", "Data=2025-12-31 18:00:00"}, "Storico", 1},
    {"ddt del primo gennaio torna", "Ddt", {"Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 0},
    {"ddt fornitore registrato quest'anno torna", "DdtFornitori", {"Storico=1", "Data=2025-12-20 00:00:00", "DataRegistrazione=2026-01-02 00:00:00"}, "Storico", 0},
    {"ddt fornitore registrato l'anno scorso", "DdtFornitori", {"Storico=0", "Data=2026-01-02 00:00:00", "DataRegistrazione=2025-12-31 00:00:00"}, "Storico", 1},

    {"ordine fornitore del 28 febbraio 2025", "OrdiniTestata", {"Storico=0", "Data=2025-02-28 00:00:00"}, "Storico", 1},
    {"ordine fornitore del primo marzo 2025 torna", "OrdiniTestata", {"Storico=1", "Data=2025-03-01 00:00:00"}, "Storico", 0},
    {"ordine fornitore del dicembre scorso resta", "OrdiniTestata", {"Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 0},
    {"reso dell'anno scorso", "ResiTestata", {"Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 1},
    {"reso di quest'anno torna", "ResiTestata", {"Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 0},
    {"ordine cliente del 28 febbraio 2025 sera", "OrdiniClientiTestata", {"Storico=0", "Data=2025-02-28 23:00:00"}, "Storico", 1},
    {"ordine cliente del primo marzo 2025 torna", "OrdiniClientiTestata", {"Storico=1", "Data=2025-03-01 00:00:00"}, "Storico", 0},
    {"ordine cliente del dicembre scorso resta", "OrdiniClientiTestata", {"Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 0},

    {"prima nota dell'anno scorso", "finanzia", {"Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 1},
    {"prima nota di quest'anno torna", "finanzia", {"Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 0},
    {"assistenza consegnata l'anno scorso", "Assistenza", {"Storico=0", "DataConsegnaNegozio=2025-11-01 00:00:00", "DataConsegnaCliente=2025-12-31 00:00:00"}, "Storico", 1},
    {"assistenza consegnata quest'anno torna", "Assistenza", {"Storico=1", "DataConsegnaNegozio=2025-06-01 00:00:00", "DataConsegnaCliente=2026-01-10 00:00:00"}, "Storico", 0},
    {"assistenza non consegnata resta", "Assistenza", {"Storico=0", "DataConsegnaNegozio=2024-06-01 00:00:00", "DataConsegnaCliente=null"}, "Storico", 0},

    {"fattura del 31 dicembre", "fattura", {"Carico=0", "Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 1},
    {"fattura del primo gennaio torna", "fattura", {"Carico=0", "Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 0},
    {"acquisto datato l'anno scorso registrato quest'anno", "fattura", {"Carico=1", "Storico=0", "Data=2025-12-20 00:00:00", "DataRegistrazione=2026-01-05 00:00:00"}, "Storico", 0},
    {"acquisto registrato quest'anno torna", "fattura", {"Carico=1", "Storico=1", "Data=2025-12-20 00:00:00", "DataRegistrazione=2026-01-05 00:00:00"}, "Storico", 0},
    {"acquisto registrato l'anno scorso", "fattura", {"Carico=1", "Storico=0", "Data=2026-01-02 00:00:00", "DataRegistrazione=2025-12-31 00:00:00"}, "Storico", 1},
    {"buono dell'anno scorso", "TotaliCo", {"Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 1},
    {"buono di quest'anno torna", "TotaliCo", {"Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 0},
    {"preventivo dell'anno scorso", "PreventiTestata", {"Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 1},
    {"preventivo di quest'anno torna", "PreventiTestata", {"Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 0},

    {"scarico di ieri", "Movimenti", {"Scarico=1", "Storico=0", "Data=2026-03-14 23:59:59"}, "Storico", 1},
    {"scarico di oggi torna", "Movimenti", {"Scarico=1", "Storico=1", "Data=2026-03-15 09:30:00"}, "Storico", 0},
    {"scarico di domani resta storico", "Movimenti", {"Scarico=1", "Storico=1", "Data=2026-03-16 00:00:00"}, "Storico", 1},
    {"riga d'acquisto non toccata", "Movimenti", {"Scarico=0", "Storico=0", "Data=2024-01-01 00:00:00"}, "Storico", 0},
    {"scontrino di ieri", "RegCassaTestata", {"Storico=0", "Data=2026-03-14 00:00:00"}, "Storico", 1},
    {"scontrino di oggi torna", "RegCassaTestata", {"Storico=1", "Data=2026-03-15 00:00:00"}, "Storico", 0},
    {"scontrino di oggi resta corrente", "RegCassaTestata", {"Storico=0", "Data=2026-03-15 20:00:00"}, "Storico", 0},

    {"rata con data di pagamento", "FatturaScadenze", {"Pagato=0", "DataPagamento=2026-02-01 00:00:00"}, "Pagato", 1},
    // Paid is the mark or the date, for every reader: a mark without a date stays a payment.
    {"rata pagata senza data resta pagata", "FatturaScadenze", {"Pagato=1", "DataPagamento=null"}, "Pagato", 1},
    {"rata aperta resta", "FatturaScadenze", {"Pagato=0", "DataPagamento=null"}, "Pagato", 0},

    {"avviso concluso dell'anno scorso", "Calendario", {"Conclusa=1", "Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 1},
    {"avviso aperto dell'anno scorso resta", "Calendario", {"Conclusa=0", "Storico=0", "Data=2025-12-31 00:00:00"}, "Storico", 0},
    {"avviso riaperto di quest'anno torna", "Calendario", {"Conclusa=0", "Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 0},
    {"avviso concluso storico di quest'anno resta", "Calendario", {"Conclusa=1", "Storico=1", "Data=2026-01-01 00:00:00"}, "Storico", 1},
};

class HistoryMoveTest : public ::testing::Test {
protected:
    bv::Connection& c() { return db.conn(); }

    // Turns the "Column=value" pairs into an insert and returns the new row's id. "Storico=0" adds
    // the name Storico, one question mark and the bound value 0. Columns that aren't listed take
    // the schema's defaults.
    qint64 inserisci(const Caso& k)
    {
        QStringList nomi, segni;
        QVariantList valori;
        for (const QString& coppia : k.colonne) {
            nomi << coppia.section('=', 0, 0);
            segni << "?";
            // Takes everything after the first equals sign, so a value may contain one itself. The
            // word "null" becomes an invalid QVariant, which is bound as an SQL null; the text
            // "null" therefore can't be stored through a case.
            const QString v = coppia.section('=', 1);
            valori << (v == "null" ? QVariant() : QVariant(v));
        }
        c().exec(QString("insert into %1 (%2) values (%3)").arg(k.tabella, nomi.join(','), segni.join(',')), valori);
        return c().lastInsertId();
    }
    int flag(const Caso& k, qint64 id)
    {
        // Reading by rowid works for every table, whatever its key column is called, because the
        // id returned by the insert is the rowid.
        return c().scalar(QString("select %1 from %2 where rowid = ?").arg(k.verifica, k.tabella), {id}).toInt();
    }

    TempArchive db{TempArchive::Content::FullSchema};
};

// Every row is inserted before a single move, so the statements all run over the same data and one
// that reaches into rows meant for another shows up. The dates pick the rule apart: a purchase
// invoice follows its registration date, not its own; an order of December 2025 stays current
// because orders go by the limit of March 2025; an unloading dated tomorrow keeps its history
// flag.
TEST_F(HistoryMoveTest, EveryStatementMovesByItsBound)
{
    // Holds the ids in the order of kCasi, which lets the checking loop pair them by index.
    std::vector<qint64> ids;
    for (const Caso& k : kCasi) ids.push_back(inserisci(k));
    // The last argument switches on the handling of promotions, which the promotion cases in the
    // table need.
    spostaStorico(c(), LimitiStorico::perGiorno(kOggi), true);
    for (size_t i = 0; i < std::size(kCasi); ++i)
        EXPECT_EQ(flag(kCasi[i], ids[i]), kCasi[i].atteso) << kCasi[i].descrizione;
}

// With the option off, even a promotion that ended yesterday keeps its active flag. The expected
// values in the table apply to the option being on, so they can't be used here.
TEST_F(HistoryMoveTest, PromotionsStayAsTheyAreWithTheOptionOff)
{
    std::vector<std::pair<const Caso*, qint64>> promozioni;
    for (const Caso& k : kCasi)
        if (QLatin1String(k.tabella) == QLatin1String("Promozioni")) promozioni.push_back({&k, inserisci(k)});
    spostaStorico(c(), LimitiStorico::perGiorno(kOggi), false);
    // The expected value is the starting one, read from the first pair of the case. Promotion
    // cases must therefore list Attivo first; with another column in front, an active promotion
    // would be taken for an inactive one.
    for (auto [k, id] : promozioni)
        EXPECT_EQ(flag(*k, id), k->colonne.first() == "Attivo=1" ? 1 : 0) << k->descrizione;
}

// Two limits are derived from the day: 1 January of its year, and the first of its month one year
// earlier. For 12 March 2026 they are 1 January 2026 and 1 March 2025. Going to the first of the
// month also settles 29 February 2024, which gives 1 February 2023 although 2023 has no such day.
// On 1 January the year's limit is the day itself.
TEST(HistoryBounds, FirstOfJanuaryAndFirstOfTheMonthOneYearBack)
{
    struct {
        QDate oggi, anno, ordini;
    } casi[] = {
        {QDate(2026, 3, 12), QDate(2026, 1, 1), QDate(2025, 3, 1)},
        {QDate(2026, 1, 1), QDate(2026, 1, 1), QDate(2025, 1, 1)},
        {QDate(2024, 2, 29), QDate(2024, 1, 1), QDate(2023, 2, 1)},
        {QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2025, 12, 1)},
    };
    for (const auto& k : casi) {
        const LimitiStorico l = LimitiStorico::perGiorno(k.oggi);
        EXPECT_EQ(l.oggi, k.oggi);
        EXPECT_EQ(l.inizioAnno, k.anno) << qPrintable(k.oggi.toString(Qt::ISODate));
        EXPECT_EQ(l.inizioMeseAnnoPrima, k.ordini) << qPrintable(k.oggi.toString(Qt::ISODate));
    }
}

// The move is all or nothing: when one statement fails, the changes of those already run are taken
// back and the error still reaches the caller.
TEST_F(HistoryMoveTest, AFailingStatementLeavesEveryFlagAsItWas)
{
    // An invoice from before the year's limit, which a complete move would mark as history. It
    // starts at 0, so finding 0 at the end means its change didn't survive.
    const Caso fattura{"fattura dell'anno scorso", "fattura", {"Carico=0", "Storico=0", "Data=2025-06-01 00:00:00"},
                       "Storico", 0};
    const qint64 f = inserisci(fattura);
    // The table is dropped after the insert and before the move, so the invoice statement has
    // already done its work by the time the error comes. A failure in the first statement would
    // prove nothing about the rollback.
    c().exec("drop table Calendario");  // the last statements fail
    EXPECT_THROW(spostaStorico(c(), LimitiStorico::perGiorno(kOggi), true), bv::DbError);
    EXPECT_EQ(flag(fattura, f), 0);
}

// Each work table gets a row of this computer and one of another; only ours go.
TEST_F(HistoryMoveTest, CleanUpDeletesOnlyThisComputersWorkRows)
{
    // Tables whose rows belong to a computer through NomeComputer. A new work table that the
    // clean-up should empty belongs in this list as well, or its deletion goes unchecked.
    const QStringList tabelle{"TempoEtichette", "tempStoriaArticoli", "tempProfitti", "TempStampa",
                              "TempoEtichetteStatiche", "TempAvvisi", "TempAvvisiClienti",
                              "tempStoriaContabilitaTestata", "tempStoriaContabilitaRighe", "TempBilancio",
                              "TempContabilitaRegistroVenditeTrimestre", "TempContabilitaRegistroVendite",
                              "TempContabilitaRegistroAcquistiTrimestre", "TempContabilitaRegistroAcquisti",
                              "TempoLifo"};
    // The inserts fill nothing but the computer's name, so every table listed must accept a row
    // with its other columns left out. Whether the later count for 'QUESTO' also sees the
    // lower-case row depends on how the column compares text.
    for (const QString& t : tabelle)
        for (const char* pc : {"QUESTO", "questo", "ALTRO"})
            c().exec(QString("insert into %1 (NomeComputer) values (?)").arg(t), {QString(pc)});
    // A row without a computer belongs to nobody. In SQL a comparison with null is never true, so
    // a delete by name passes it over, and it must still be there at the end.
    c().exec("insert into TempStampa (NomeComputer) values (null)");

    pulisciTabelleLavoro(c(), "QUESTO");

    for (const QString& t : tabelle) {
        // The row of the other computer is counted as well as our own: a delete without its
        // condition would also bring our count to zero, and only this check would notice.
        EXPECT_EQ(c().scalar(QString("select count(*) from %1 where NomeComputer = 'ALTRO'").arg(t)).toInt(), 1)
            << qPrintable(t);
        EXPECT_EQ(c().scalar(QString("select count(*) from %1 where NomeComputer = 'QUESTO'").arg(t)).toInt(), 0)
            << qPrintable(t);
    }
    EXPECT_EQ(c().scalar("select count(*) from TempStampa where NomeComputer is null").toInt(), 1);
}

}  // namespace
