/*
 * Checks how sales documents are given their numbers and transmission progressives, and how a
 * number already taken is refused. The tests lay rows down with plain SQL or the fixture's
 * helpers, set the options and the billing by series in the ditta table, then call the numbering
 * functions and compare what they return or what the tables hold. Creation is followed from the
 * number through the defaults to the payment schedule, with a trigger that makes the last step
 * fail to show that the whole is taken back. Two helper processes working on the same database
 * file check that numbers stay distinct, and the header save is tried on kinds kept in tables of
 * their own.
 */
#include "BrenvoltPaths.h"
#include "documents/DocumentiFixture.h"

#include "documents/Numerazione.h"
#include "documents/Testata.h"
#include "platform/Dataset.h"
#include "till/Scontrini.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

class Numerazione : public DocumentiTest {
protected:
    // Carico is fixed at 0, so these rows count as sales; the purchase row of the table test is
    // written separately with Carico 1. No date, customer or amount is stored.
    void numerata(int num, const char* serie, bool nota = false, bool nonNumerare = false, bool storico = false)
    {
        // A null pointer becomes SQL NULL while "" stays an empty string: the two are different
        // values to a query, so nullptr is the way to lay down a document without a series.
        conn().exec("insert into fattura (Carico, FattNota, Num, SerieFatturazione, NonNumerare, Storico) values (0, ?, ?, ?, ?, ?)",
                    {nota, num, serie ? QVariant(QString::fromLatin1(serie)) : QVariant(), nonNumerare, storico});
    }
};

struct CasoNumero {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* nome;
    bool perSerie, unica;
    const char* serie;
    // The kind the next number is asked for, not a row to insert.
    bool nota;
    int atteso;
};

class NumerazioneTabella : public Numerazione, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumerazioneTabella, NextNumberOfItsSequence)
{
    const CasoNumero& c = GetParam();
    // The rows that may count are invoices 5 in A and 9 in B and credit note 7 in A. The 50, 60
    // and 99 below are there to be skipped: a result of 51, 61 or 100 tells which filter let its
    // row through.
    numerata(5, "A");
    numerata(9, "B");
    numerata(7, "A", true);              // a credit note
    numerata(50, "A", false, true);      // left out of the numbering
    numerata(60, "A", false, false, true);  // history
    conn().exec("insert into fattura (Carico, Num) values (1, 99)");  // a purchase invoice
    conn().exec("update ditta set FatturazioneMultipla = ?", {c.perSerie});
    opzione("NumerazioneUnicaNoteCredito", c.unica);
    EXPECT_EQ(ProssimoNumeroDocumento(conn(), c.nota ? notaCreditoVendita() : fatturaVendita(), QString::fromLatin1(c.serie)),
              c.atteso);
}

// Over all series the highest invoice is 9, hence 10; in series A it is 5, hence 6, or 7 when the
// notes share the sequence, hence 8. An empty series is not a sequence of its own but looks at
// them all, while a series with no rows starts from 1.
INSTANTIATE_TEST_SUITE_P(Casi, NumerazioneTabella,
                         ::testing::Values(CasoNumero{"tutte_le_serie", false, false, "A", false, 10},
                                           CasoNumero{"per_serie", true, false, "A", false, 6},
                                           CasoNumero{"per_serie_unica_con_le_note", true, true, "A", false, 8},
                                           CasoNumero{"serie_vuota_su_tutte", true, false, "", false, 10},
                                           CasoNumero{"serie_nuova", true, false, "C", false, 1},
                                           CasoNumero{"nota_della_serie", true, false, "A", true, 8},
                                           CasoNumero{"nota_unica_con_le_fatture", false, true, "", true, 10}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A number taken in the same year and sequence is refused, naming the document that has it; another
// series, year or kind (unless notes share the invoices' numbers) leaves it free.
TEST_F(Numerazione, NumberAlreadyUsedInItsYearAndSequence)
{
    // Billing by series is on for the whole table of cases, so the two invoices numbered 1 belong
    // to different sequences, A in 2026 and B in 2025.
    conn().exec("update ditta set FatturazioneMultipla = 1");
    fattura(1, QDate(2026, 2, 10), 0, 0, "A");
    fattura(1, QDate(2025, 6, 1), 0, 0, "B");
    fattura(3, QDate(2026, 2, 12), 0, 0, "A", true);
    // The document under test. The loop rewrites this one row for each case instead of adding
    // others, so no case leaves a clash behind for the next.
    const qint64 nuova = fattura(7, QDate(2026, 1, 5), 0, 0, "A");
    struct Caso {
        const char* nome;
        int numero;
        QDate data;
        const char* serie;
        bool unica;
        const char* messaggio;  // "" when free
    } casi[] = {
        {"same year and series", 1, QDate(2026, 1, 5), "A", false,
         "Attenzione il numero 1 serie A del 2026 è già usato dalla fattura del 10/02/2026: indicare un altro numero"},
        {"another series", 1, QDate(2026, 1, 5), "B", false, ""},
        {"another year", 1, QDate(2025, 3, 1), "A", false, ""},
        {"the other series' year", 1, QDate(2025, 3, 1), "B", false,
         "Attenzione il numero 1 serie B del 2025 è già usato dalla fattura del 01/06/2025: indicare un altro numero"},
        {"a credit note's number", 3, QDate(2026, 1, 5), "A", false, ""},
        {"notes share the numbers", 3, QDate(2026, 1, 5), "A", true,
         "Attenzione il numero 3 serie A del 2026 è già usato dalla nota di credito del 12/02/2026: indicare un altro numero"},
        {"its own number", 7, QDate(2026, 1, 5), "A", false, ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        opzione("NumerazioneUnicaNoteCredito", k.unica);
        // The row is given the very number that is then checked, so the document's own ID has to
        // be left out of the search: in "another series" the only number 1 of series B in 2026 is
        // this row, and the answer must still be empty.
        conn().exec("update fattura set Num = ?, Data = ?, SerieFatturazione = ? where ID = ?",
                    {k.numero, bv::dateText(k.data), QString::fromLatin1(k.serie), nuova});
        EXPECT_EQ(NumeroDocumentoGiaUsato(conn(), fatturaVendita(), nuova, k.numero, k.data, QString::fromLatin1(k.serie), false),
                  QString::fromUtf8(k.messaggio));
    }
    // Without billing by series every series is one sequence; a document left unnumbered never clashes.
    opzione("NumerazioneUnicaNoteCredito", false);
    conn().exec("update ditta set FatturazioneMultipla = 0");
    // Series B is asked for, yet the clash is with number 1 of series A, and the message names no
    // series.
    EXPECT_EQ(NumeroDocumentoGiaUsato(conn(), fatturaVendita(), nuova, 1, QDate(2026, 3, 1), "B", false),
              "Attenzione il numero 1 del 2026 è già usato dalla fattura del 10/02/2026: indicare un altro numero");
    // Number 1 of 2026 is still taken; it is the last argument, true for a document left out of
    // the numbering, that empties the answer.
    EXPECT_EQ(NumeroDocumentoGiaUsato(conn(), fatturaVendita(), nuova, 1, QDate(2026, 3, 1), "A", true), "");
}

TEST_F(Numerazione, FirstDocumentAndEmptyNumber)
{
    EXPECT_EQ(ProssimoNumeroDocumento(conn(), fatturaVendita(), {}), 1);
    EXPECT_EQ(ProssimoProgressivoTrasmissione(conn()), 1);
    conn().exec("insert into fattura (Carico, FattNota, Num) values (0, 0, null)");
    // A row with a null number is not the same as no row: without invoices the next number is 1,
    // with one unnumbered invoice it is 2.
    EXPECT_EQ(ProssimoNumeroDocumento(conn(), fatturaVendita(), {}), 2);
}

TEST_F(Numerazione, NewDocumentTakesNumberProgressiveAndDefaultsInThatOrder)
{
    // Leaves 4 as the last number and, with the update below, 30 as the last internal transmission
    // number, so the new document must get 5 and 31.
    numerata(4, nullptr);
    conn().exec("update fattura set DatiTrasmissione_NumeroInterno = 30");
    opzione("RitenutaAcconto", true);
    opzione("Bank_ID", 3);
    opzione("ModPagamento_Id", 2);
    // The bank is now set in two places, 3 in the options and 5 among the record defaults, so the
    // stored value shows which is written last. The Clienti row names another table and must not
    // touch the invoice.
    conn().exec("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values"
                " ('fattura', 'Causale', 't', 'Vendita'), ('fattura', 'Banca_ID', 'n', '5'), ('Clienti', 'Note', 't', 'x')");
    const qint64 id = CreaDocumento(conn(), fatturaVendita(), {.data = QDate(2024, 3, 1)});
    QSqlQuery q(conn().db());
    ASSERT_TRUE(q.exec(QStringLiteral("select Num, DatiTrasmissione_ProgressivoInvio, DatiTrasmissione_NumeroInterno, DatiGenerali_Divisa,"
                                      " Data, RitAccontoAziende, Banca_ID, ModPagamento_Id, Causale, FattNota, Carico, Storico"
                                      " from fattura where ID = %1").arg(id)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(q.value(1).toInt(), 31);
    EXPECT_EQ(q.value(2).toInt(), 31);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(bv::parseDbDateTime(q.value(4)).date(), QDate(2024, 3, 1));
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toInt(), 5);  // the record defaults come last
    EXPECT_EQ(q.value(7).toInt(), 2);
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("Vendita"));
    // A null reads as 0 here, so this asks only that none of the three flags is set.
    EXPECT_EQ(q.value(9).toInt() + q.value(10).toInt() + q.value(11).toInt(), 0);
}

TEST_F(Numerazione, OptionsCounterAdvancesAndHistoryTakesOne)
{
    numerata(4, nullptr);
    opzione("NumeroTrasmissione_da_Opzioni", true);
    opzione("UltimoNumeroTrasmissione", 12);
    const qint64 id = CreaDocumento(conn(), fatturaVendita(), {});
    // With this option the progressive comes from the counter and not from the rows: 12 gives 13,
    // and 13 is written back to the options.
    EXPECT_EQ(conta("select DatiTrasmissione_ProgressivoInvio from fattura where ID = ?", {id}), 13);
    EXPECT_EQ(conta("select UltimoNumeroTrasmissione from opzioni"), 13);
    const qint64 storica = CreaDocumento(conn(), fatturaVendita(), {.storico = true});
    // History is numbered apart: documents 4 and 5 exist by now, yet this one gets number 1 and
    // progressive 1, and the counter stays at 13.
    EXPECT_EQ(conta("select Num from fattura where ID = ?", {storica}), 1);
    EXPECT_EQ(conta("select DatiTrasmissione_ProgressivoInvio from fattura where ID = ?", {storica}), 1);
    EXPECT_EQ(conta("select Storico from fattura where ID = ?", {storica}), 1);
    EXPECT_EQ(conta("select UltimoNumeroTrasmissione from opzioni"), 13);
}

TEST_F(Numerazione, NewDocumentWithItsScheduleIsOneCommitOrNothing)
{
    numerata(4, nullptr);
    opzione("ModPagamento_Id", termini(3, {30, 60, 90}));
    opzione("DuplicaFatturazioneInPrimaNota", true);
    opzione("NumeroTrasmissione_da_Opzioni", true);
    opzione("UltimoNumeroTrasmissione", 12);
    // Starts from a value the call must overwrite, so the result checked below cannot be a
    // leftover.
    EsitoScadenze esito = EsitoScadenze::SenzaModalita;
    const qint64 id = CreaDocumento(conn(), fatturaVendita(), {.data = QDate(2024, 3, 1)}, &esito);
    EXPECT_EQ(esito, EsitoScadenze::Fatte);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {id}), 3);
    // Three terms make three schedule rows, but the cash book gets a single row for the invoice
    // itself, with FatturaScadenze_Id 0, and the header's Finanzia_id is filled.
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ? and FatturaScadenze_Id = 0", {id}), 1);
    EXPECT_EQ(conta("select Finanzia_id <> 0 from fattura where ID = ?", {id}), 1);

    // The schedule fails: number, progressive, header and cash book are all taken back.
    conn().exec("create trigger rifiuta before insert on FatturaScadenze begin select raise(abort, 'rifiutata'); end");
    EXPECT_THROW(CreaDocumento(conn(), fatturaVendita(), {}, &esito), bv::DbError);
    // If a transaction were still open, the counts below would be read inside it and would say
    // nothing about what was committed.
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(conta("select count(*) from fattura"), 2);
    EXPECT_EQ(conta("select count(*) from finanzia"), 1);
    EXPECT_EQ(conta("select UltimoNumeroTrasmissione from opzioni"), 13);
    conn().exec("drop trigger rifiuta");
    // The failed attempt leaves no gap: 4 was laid down by the test, 5 was created, and the next
    // one is 6, not 7.
    EXPECT_EQ(conta("select Num from fattura where ID = ?", {CreaDocumento(conn(), fatturaVendita(), {}, &esito)}), 6);
}

TEST_F(Numerazione, TwoProcessesAddingAtOnceNeverShareANumber)
{
    const QString helper = QStringLiteral(BV_CREA_FATTURE_HELPER);
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::MergedChannels);
        // Each process gets the path of this test's database and the number of invoices to add.
        // Both are started before either is waited for, so they compete for the same sequence.
        p->start(helper, {db.path(), QStringLiteral("100")});
    }
    for (QProcess* p : {&a, &b}) {
        // Up to two minutes for each process. A failed ASSERT leaves the test at once, and the
        // QProcess destructors then kill what is still running.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(conta("select count(*) from fattura"), 200);
    // Distinct numbers alone would allow gaps; 200 distinct whole numbers between 1 and 200 can
    // only be the unbroken sequence.
    EXPECT_EQ(conta("select count(distinct Num) from fattura"), 200);
    EXPECT_EQ(conta("select min(Num) from fattura"), 1);
    EXPECT_EQ(conta("select max(Num) from fattura"), 200);
    EXPECT_EQ(conta("select count(distinct DatiTrasmissione_ProgressivoInvio) from fattura"), 200);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze"), conta("select count(*) from fattura where ModPagamento_Id <> 0"));
}

// The header save of the kinds with a header of their own: a number another document of the kind has
// in the same sequence and period is refused, naming it, and nothing is written; in another year
// (receipts: another day) or another series the number is stored.
TEST_F(Numerazione, AHeaderSaveRefusesANumberTakenByADocumentOfItsKind)
{
    conn().exec("update ditta set FatturazioneMultipla = 1");
    const struct {
        const char* nome;
        const TipoDocumento& tipo;
        // First the date of the document that already has number 5, then the date of the one being
        // saved.
        QDate altra, data;
        const char* serie;  // of this document; the other one is of series A (nullptr: no series)
        const char* rifiuto;  // "" when stored
    } casi[] = {
        {"transport document, same year and series", ddtVendita(), QDate(2026, 2, 10), QDate(2026, 5, 1), "A",
         "Attenzione il numero 5 del 2026 è già usato da un altro documento (il DDT del 10/02/2026): indicare un altro numero"},
        {"transport document, another series", ddtVendita(), QDate(2026, 2, 10), QDate(2026, 5, 1), "B", ""},
        {"transport document, another year", ddtVendita(), QDate(2025, 2, 10), QDate(2026, 5, 1), "A", ""},
        {"quote, same year", preventivoVendita(), QDate(2026, 2, 10), QDate(2026, 5, 1), nullptr,
         "Attenzione il numero 5 del 2026 è già usato da un altro documento (il preventivo del 10/02/2026): indicare un altro numero"},
        {"receipt, same day", scontrinoCassa(), QDate(2026, 5, 1), QDate(2026, 5, 1), nullptr,
         "Attenzione il numero 5 del 01/05/2026 è già usato da un altro documento (lo scontrino del 01/05/2026): indicare un altro numero"},
        {"receipt, another day", scontrinoCassa(), QDate(2026, 4, 30), QDate(2026, 5, 1), nullptr, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString tabella = QString::fromLatin1(c.tipo.testata.tabella);
        const QString numero = QString::fromLatin1(c.tipo.testata.colonnaNumero);
        const bool serie = c.serie != nullptr;
        // Keys 1 and 2 are used again by every case, so the table has to be empty first.
        conn().exec(u"delete from %1"_s.arg(tabella));
        // Row 1 holds the contested number 5. The series column and its value are put into the
        // statement only for the cases that have a series, so that the others never name it.
        conn().exec(u"insert into %1 (Id, %2, Data%3) values (1, 5, ?%4)"_s.arg(tabella, numero, serie ? u", SerieFatturazione"_s : QString(),
                                                                           serie ? u", 'A'"_s : QString()),
                    {bv::dateText(c.altra)});
        // Row 2 starts with 9, a number nobody else has. The new number and series are set only in
        // the dataset, so the table keeps 9 unless the save goes through.
        conn().exec(u"insert into %1 (Id, %2, Data) values (2, 9, ?)"_s.arg(tabella, numero), {bv::dateText(c.data)});
        bv::Dataset t(conn());
        t.setSql(u"select * from %1 where Id = 2"_s.arg(tabella));
        t.open();
        t.edit();
        t.fieldByName(numero).setValue(5);
        if (serie) t.fieldByName(u"SerieFatturazione"_s).setValue(QString::fromLatin1(c.serie));
        EXPECT_EQ(SalvaTestata(conn(), c.tipo, t), QString::fromUtf8(c.rifiuto));
        // A non-empty refusal means the stored number is still 9 and the dataset stays in Edit,
        // where the number can be put right; otherwise 5 is stored and the dataset is back in
        // Browse.
        EXPECT_EQ(valore(u"select %1 from %2 where Id = 2"_s.arg(numero, tabella)).toInt(), *c.rifiuto ? 9 : 5);
        EXPECT_EQ(t.state(), *c.rifiuto ? bv::Dataset::State::Edit : bv::Dataset::State::Browse);
    }
}

}  // namespace
