#include "DocumentiFixture.h"

#include "core/Arithmetic.h"
#include "documents/PrimaNota.h"
#include "documents/Scadenze.h"

#include <QSqlQuery>

namespace {

struct CasoRate {
    const char* nome;
    int n;
    std::vector<int> giorni;
    bool fineMese, commerciale, fineMesePrima;
    QDate data;
    double totale;
    std::vector<QDate> scadenze;
    std::vector<double> importi;
};

class ScadenzeTabella : public DocumentiTest, public ::testing::WithParamInterface<CasoRate> {
protected:
    int terminiDi(const CasoRate& c)
    {
        conn().exec("insert into ModPagamento (Descrizione, NumeroScadenze, FatturaFineMese, AnnoCommerciale,"
                    " CalcolaScadenzeFineMeseInizio) values ('t', ?, ?, ?, ?)",
                    {c.n, c.fineMese, c.commerciale, c.fineMesePrima});
        const int id = int(conn().lastInsertId());
        for (size_t i = 0; i < c.giorni.size() && i < 12; ++i)
            conn().exec(QStringLiteral("update ModPagamento set GG%1Scadenza = ? where Id = ?").arg(i + 1), {c.giorni[i], id});
        return id;
    }
    void verifica(const TipoDocumento& tipo, qint64 f, const CasoRate& c);
};

// The same schedule for every kind with instalments: sales invoices and both purchase kinds.
TEST_P(ScadenzeTabella, RebuildGivesTheScheduleOfTheTerms)
{
    const CasoRate& c = GetParam();
    const int termini = terminiDi(c);
    verifica(fatturaVendita(), fattura(12, c.data, c.totale, termini), c);
    verifica(fatturaAcquisto(), documentoAcquisto(false, "A12", c.data, c.data.addDays(3), c.totale, termini), c);
    verifica(notaCreditoFornitore(), documentoAcquisto(true, "N12", c.data, c.data.addDays(3), c.totale, termini), c);
}

void ScadenzeTabella::verifica(const TipoDocumento& tipo, qint64 f, const CasoRate& c)
{
    SCOPED_TRACE(tipo.nome);
    ASSERT_EQ(GeneraScadenze(conn(), tipo, f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    QSqlQuery q(conn().db());
    q.prepare("select DataScadenza, Importo, Numero, Pagato, DataPagamento from FatturaScadenze where Fattura_ID = ? order by Numero");
    q.addBindValue(f);
    ASSERT_TRUE(q.exec());
    size_t i = 0;
    double somma = 0;
    for (; q.next(); ++i) {
        ASSERT_LT(i, c.scadenze.size());
        EXPECT_EQ(bv::parseDbDateTime(q.value(0)).date(), c.scadenze[i]) << "rata " << i + 1;
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), c.importi[i]) << "rata " << i + 1;
        EXPECT_EQ(q.value(2).toInt(), int(i + 1));
        EXPECT_EQ(q.value(3).toInt() != 0, c.n == 0);
        EXPECT_EQ(bv::parseDbDateTime(q.value(4)).date(), c.n == 0 ? c.scadenze[i] : QDate());
        somma += q.value(1).toDouble();
    }
    EXPECT_EQ(i, c.scadenze.size());
    EXPECT_NEAR(somma, c.totale, 1e-9);
}

const QDate g15(2024, 1, 15);
std::vector<int> dodici() { return {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}; }
std::vector<QDate> dodiciDate()
{
    std::vector<QDate> d;
    for (int g : dodici()) d.push_back(g15.addDays(g));
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ScadenzeTabella,
    ::testing::Values(
        CasoRate{"rimessa_diretta", 0, {}, false, false, false, g15, 122.0, {g15}, {122.0}},
        CasoRate{"trenta_sessanta_novanta", 3, {30, 60, 90}, false, false, false, g15, 300.0,
                 {QDate(2024, 2, 14), QDate(2024, 3, 15), QDate(2024, 4, 14)}, {100, 100, 100}},
        CasoRate{"resto_sull_ultima", 3, {30, 60, 90}, false, false, false, g15, 100.0,
                 {QDate(2024, 2, 14), QDate(2024, 3, 15), QDate(2024, 4, 14)}, {33.33, 33.33, 33.34}},
        CasoRate{"fine_mese", 1, {45}, true, false, false, g15, 50.0, {QDate(2024, 2, 29)}, {50.0}},
        CasoRate{"fine_mese_prima", 1, {45}, true, false, true, g15, 50.0, {QDate(2024, 3, 16)}, {50.0}},
        CasoRate{"anno_commerciale", 1, {45}, false, true, false, g15, 50.0, {QDate(2024, 3, 1)}, {50.0}},
        CasoRate{"commerciale_fine_mese", 1, {45}, true, true, false, g15, 50.0, {QDate(2024, 3, 31)}, {50.0}},
        CasoRate{"commerciale_da_fine_gennaio", 1, {30}, false, true, false, QDate(2024, 1, 31), 50.0, {QDate(2024, 2, 29)}, {50.0}},
        CasoRate{"dodici_rate", 12, dodici(), false, false, false, g15, 1200.0, dodiciDate(),
                 std::vector<double>(12, 100.0)},
        // A total of a few cents: the cents spread, never a negative instalment.
        CasoRate{"venti_centesimi_in_dodici", 12, dodici(), false, false, false, g15, 0.20, dodiciDate(),
                 {0.01, 0.01, 0.01, 0.01, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02}}),
    [](const auto& info) { return std::string(info.param.nome); });

class Scadenze : public DocumentiTest {};

TEST_F(Scadenze, ThirteenInstalmentsAreRefusedLeavingTheOldSchedule)
{
    const qint64 f = fattura(1, g15, 100.0, termini(2, {30, 60}));
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    const int tredici = termini(13, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360});
    conn().exec("update fattura set ModPagamento_Id = ? where ID = ?", {tredici, f});
    opzione("DuplicaFatturazioneInPrimaNota", true);
    EXPECT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::TroppeRate);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {f}), 2);
    EXPECT_EQ(conta("select count(*) from finanzia"), 0);
}

TEST_F(Scadenze, CashBookEntriesOfAnImmediatePaymentNetToZero)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    const qint64 f = fattura(12, g15, 122.0, termini(0, {}));
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    const qint64 rata = valore("select Id from FatturaScadenze where Fattura_ID = ?", {f}).toLongLong();
    EXPECT_EQ(valore("select Operazione from FatturaScadenze where Id = ?", {rata}).toString(),
              QStringLiteral("Pagamento Fattura  N° 12  Data: 15/01/2024 "));
    const qint64 propria = valore("select ID from finanzia where Tipo = '1' and Fattura_ID = ?", {f}).toLongLong();
    EXPECT_DOUBLE_EQ(valore("select Uscita from finanzia where ID = ?", {propria}).toDouble(), 122.0);
    EXPECT_EQ(valore("select Operazione from finanzia where ID = ?", {propria}).toString(),
              QStringLiteral("Emessa fattura n° 12  Data: 15/01/2024 "));
    EXPECT_EQ(valore("select Finanzia_id from fattura where ID = ?", {f}).toLongLong(), propria);
    const qint64 pagamento = valore("select ID from finanzia where FatturaScadenze_Id = ?", {rata}).toLongLong();
    EXPECT_DOUBLE_EQ(valore("select Entrata from finanzia where ID = ?", {pagamento}).toDouble(), 122.0);
    EXPECT_EQ(valore("select Tipo from finanzia where ID = ?", {pagamento}).toString(), QStringLiteral("F"));
    EXPECT_EQ(valore("select Finanzia_id from FatturaScadenze where Id = ?", {rata}).toLongLong(), pagamento);
    // A second run updates the same entries.
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Aggiorna), EsitoScadenze::Fatte);
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ?", {f}), 2);
}

TEST_F(Scadenze, RefreshKeepsDatesAndWhatWasPaid)
{
    const qint64 f = fattura(5, g15, 100.0, termini(2, {30, 60}));
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    conn().exec("update FatturaScadenze set DataScadenza = '2024-05-05 00:00:00' where Fattura_ID = ? and Numero = 2", {f});
    conn().exec("update FatturaScadenze set Pagato = 1, DataPagamento = '2024-02-20 00:00:00' where Fattura_ID = ? and Numero = 1", {f});
    conn().exec("update fattura set TotFattura = 300, Num = 6 where ID = ?", {f});
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Aggiorna), EsitoScadenze::Fatte);
    QSqlQuery q(conn().db());
    q.prepare("select Numero, DataScadenza, Importo, Pagato, Operazione, DataPagamento from FatturaScadenze"
              " where Fattura_ID = ? order by Numero");
    q.addBindValue(f);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 50.0);  // what was paid
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(bv::parseDbDateTime(q.value(5)).date(), QDate(2024, 2, 20));
    EXPECT_TRUE(q.value(4).toString().startsWith(QStringLiteral("1° Rata Fattura  N° 6 ")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(bv::parseDbDateTime(q.value(1)).date(), QDate(2024, 5, 5));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 250.0);
    EXPECT_EQ(q.value(3).toInt(), 0);
}

// A document's schedule through its life: instalments paid (flag or date), the terms record edited,
// the total moved, each change followed by the refresh every save of the totals runs; or other terms
// chosen, which build the schedule anew. After each, a paid instalment holds what was paid, with
// its cash-book entry, and the unpaid ones what is still owed, by the terms' count and remainder
// rule, so they add up to the document's amount; unless more was paid than it owes.
struct Passo {
    enum Azione { Paga, PagaConData, Termini, Totale, NuoviTermini } azione;
    double valore;  // the instalment paid (by due-date order, from 1), the terms' count, the new total
};
struct CasoAggiornamento {
    const char* nome;
    std::vector<Passo> passi;
    std::vector<std::pair<double, bool>> rate;  // amount and paid, by due date
    double eccedenza;
};

class AggiornamentoScadenze : public DocumentiTest, public ::testing::WithParamInterface<CasoAggiornamento> {
protected:
    void esegui(const TipoDocumento& tipo, qint64 d, int modalita);
};

void AggiornamentoScadenze::esegui(const TipoDocumento& tipo, qint64 d, int modalita)
{
    SCOPED_TRACE(tipo.nome);
    const CasoAggiornamento& c = GetParam();
    ASSERT_EQ(GeneraScadenze(conn(), tipo, d, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    const auto rate = [&] {
        std::vector<std::pair<qint64, bool>> r;
        QSqlQuery q(conn().db());
        q.prepare("select Id, ifnull(Pagato, 0) <> 0 or DataPagamento is not null from FatturaScadenze"
                  " where Fattura_ID = ? order by DataScadenza, Numero, Id");
        q.addBindValue(d);
        EXPECT_TRUE(q.exec());
        while (q.next()) r.push_back({q.value(0).toLongLong(), q.value(1).toBool()});
        return r;
    };
    const auto sommaGiusta = [&](double totale) {
        // The unpaid ones hold what the paid ones do not.
        qint64 pagato = 0, tutte = 0;
        QSqlQuery q(conn().db());
        q.prepare("select Importo, ifnull(Pagato, 0) <> 0 or DataPagamento is not null from FatturaScadenze where Fattura_ID = ?");
        q.addBindValue(d);
        ASSERT_TRUE(q.exec());
        while (q.next()) {
            const qint64 cent = UnitaDecimali(q.value(0).toDouble(), 2);
            tutte += cent;
            if (q.value(1).toBool()) pagato += cent;
        }
        const qint64 dovuto = UnitaDecimali(totale, 2);
        if (pagato <= dovuto) EXPECT_EQ(tutte, dovuto) << "con il totale " << totale;
        else EXPECT_EQ(tutte, pagato) << "con il totale " << totale;
    };
    double totale = 6.10;
    for (const Passo& p : c.passi) {
        switch (p.azione) {
        case Passo::Paga: {
            // Recorded as a payment is, with its cash-book entry.
            const qint64 rata = rate().at(size_t(p.valore) - 1).first;
            conn().exec("update FatturaScadenze set Pagato = 1 where Id = ?", {rata});
            RegistraPagamentoPrimaNota(conn(), rata);
            break;
        }
        case Passo::PagaConData:
            conn().exec("update FatturaScadenze set DataPagamento = '2024-02-20 00:00:00' where Id = ?",
                        {rate().at(size_t(p.valore) - 1).first});
            break;
        case Passo::Termini:
            conn().exec("update ModPagamento set NumeroScadenze = ? where Id = ?", {int(p.valore), modalita});
            break;
        case Passo::Totale:
            totale = p.valore;
            conn().exec("update fattura set TotFattura = ?, TotImponibile = ? where ID = ?", {p.valore, p.valore, d});
            ASSERT_EQ(GeneraScadenze(conn(), tipo, d, ModoScadenze::Aggiorna), EsitoScadenze::Fatte);
            sommaGiusta(totale);
            break;
        case Passo::NuoviTermini:
            // Another terms record chosen (30, 60, 90 days).
            conn().exec("update fattura set ModPagamento_Id = ? where ID = ?", {termini(int(p.valore), {30, 60, 90}), d});
            ASSERT_EQ(GeneraScadenze(conn(), tipo, d, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
            sommaGiusta(totale);
            break;
        }
    }
    // A payment's entry stays as it was recorded, and no entry is left without its instalment.
    EXPECT_EQ(conta("select count(*) from FatturaScadenze s join finanzia f on f.ID = s.Finanzia_id"
                    " where s.Fattura_ID = ? and f.FatturaScadenze_Id = s.Id and ifnull(f.Entrata, 0) + ifnull(f.Uscita, 0) = s.Importo",
                    {d}),
              conta("select count(*) from FatturaScadenze where Fattura_ID = ? and ifnull(Finanzia_id, 0) <> 0", {d}));
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ? and FatturaScadenze_Id <> 0"
                    " and FatturaScadenze_Id not in (select Id from FatturaScadenze)", {d}),
              0);
    QSqlQuery q(conn().db());
    q.prepare("select Importo, ifnull(Pagato, 0) <> 0 or DataPagamento is not null, DataScadenza from FatturaScadenze"
              " where Fattura_ID = ? order by DataScadenza, Numero, Id");
    q.addBindValue(d);
    ASSERT_TRUE(q.exec());
    size_t i = 0;
    QDate precedente;
    for (; q.next(); ++i) {
        ASSERT_LT(i, c.rate.size());
        EXPECT_EQ(UnitaDecimali(q.value(0).toDouble(), 2), UnitaDecimali(c.rate[i].first, 2)) << "rata " << i + 1;
        EXPECT_EQ(q.value(1).toBool(), c.rate[i].second) << "rata " << i + 1;
        // A new instalment falls due no earlier than the ones before it.
        const QDate scadenza = bv::parseDbDateTime(q.value(2)).date();
        EXPECT_TRUE(scadenza.isValid());
        EXPECT_FALSE(precedente.isValid() && scadenza < precedente);
        precedente = scadenza;
    }
    EXPECT_EQ(i, c.rate.size());
    EXPECT_DOUBLE_EQ(IncassiEccedenti(conn(), tipo, d), c.eccedenza);
}

// Sales and purchases, invoices and credit notes: the same refresh. The terms are "30/60/90" read
// at two instalments until a case edits them; the document starts at 6,10 (3,05 + 3,05).
TEST_P(AggiornamentoScadenze, PaidInstalmentsKeepWhatWasPaidAndTheRestAddsUpToTheAmountOwed)
{
    const QDate data(2024, 1, 15);
    for (const TipoDocumento* tipo : {&fatturaVendita(), &notaCreditoVendita(), &fatturaAcquisto(), &notaCreditoFornitore()}) {
        const int modalita = termini(2, {30, 60, 90});
        const bool acquisto = tipo->testata.carico;
        const qint64 d = acquisto ? documentoAcquisto(tipo->testata.nota, "A1", data, data, 6.10, modalita)
                                  : fattura(1, data, 6.10, modalita, {}, tipo->testata.nota);
        opzione("DuplicaFatturazioneInPrimaNota", true);
        esegui(*tipo, d, modalita);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, AggiornamentoScadenze,
    ::testing::Values(
        // 4,57 "paid" + 4,58 was the old refresh: 1,52 still owed vanished.
        CasoAggiornamento{"rata_pagata_poi_una_riga", {{Passo::Paga, 1}, {Passo::Totale, 9.15}}, {{3.05, true}, {6.10, false}}, 0},
        CasoAggiornamento{"pagata_per_data", {{Passo::PagaConData, 2}, {Passo::Totale, 9.15}}, {{6.10, false}, {3.05, true}}, 0},
        // 2,03 + 2,03 of 6,10 was the old refresh: the third instalment never came.
        CasoAggiornamento{"termini_da_2_a_3_poi_una_riga", {{Passo::Termini, 3}, {Passo::Totale, 9.15}},
                          {{3.05, false}, {3.05, false}, {3.05, false}}, 0},
        // 9,15 + 2,03 of 9,15 was the old refresh: the rows beyond the count stayed.
        CasoAggiornamento{"termini_2_3_poi_1",
                          {{Passo::Termini, 3}, {Passo::Totale, 6.10}, {Passo::Termini, 1}, {Passo::Totale, 9.15}},
                          {{9.15, false}}, 0},
        CasoAggiornamento{"termini_a_3_con_una_pagata", {{Passo::Paga, 1}, {Passo::Termini, 3}, {Passo::Totale, 9.16}},
                          {{3.05, true}, {3.05, false}, {3.06, false}}, 0},
        CasoAggiornamento{"tutte_pagate_e_il_totale_cresce", {{Passo::Paga, 1}, {Passo::Paga, 2}, {Passo::Totale, 9.15}},
                          {{3.05, true}, {3.05, true}, {3.05, false}}, 0},
        // The instalment for the difference goes once the total is back to what was paid.
        CasoAggiornamento{"tutte_pagate_poi_il_totale_torna",
                          {{Passo::Paga, 1}, {Passo::Paga, 2}, {Passo::Totale, 9.15}, {Passo::Totale, 6.10}},
                          {{3.05, true}, {3.05, true}}, 0},
        // Nothing is left to pay: no instalment of 0,00 stands among the debts.
        CasoAggiornamento{"incassato_piu_del_nuovo_totale", {{Passo::Paga, 1}, {Passo::Totale, 2.00}}, {{3.05, true}}, 1.05},
        // Paid whole on terms of one instalment, then terms of two chosen: 6,10 paid + 0,00 to pay was
        // the old schedule.
        CasoAggiornamento{"pagata_tutta_poi_nuovi_termini",
                          {{Passo::Termini, 1}, {Passo::Totale, 6.10}, {Passo::Paga, 1}, {Passo::NuoviTermini, 2}},
                          {{6.10, true}}, 0},
        CasoAggiornamento{"incassato_piu_poi_il_totale_risale",
                          {{Passo::Paga, 1}, {Passo::Totale, 2.00}, {Passo::Totale, 4.00}}, {{3.05, true}, {0.95, false}}, 0},
        // 9,15 "paid" in the one instalment was the old refresh: the 6,10 still owed vanished. The
        // payment stays; what is owed is paid at once, on the document's date, as the terms say.
        CasoAggiornamento{"termini_a_pagamento_immediato", {{Passo::Paga, 1}, {Passo::Termini, 0}, {Passo::Totale, 9.15}},
                          {{6.10, true}, {3.05, true}}, 0},
        // Other terms chosen: what was paid stays; the rest is spread over the terms after it.
        CasoAggiornamento{"nuovi_termini_dopo_un_pagamento", {{Passo::Paga, 1}, {Passo::NuoviTermini, 3}},
                          {{3.05, true}, {1.52, false}, {1.53, false}}, 0},
        CasoAggiornamento{"nuovi_termini_pagati_subito", {{Passo::PagaConData, 2}, {Passo::NuoviTermini, 0}},
                          {{3.05, true}, {3.05, true}}, 0},
        // The payment that terms paid at once made is theirs: other terms spread the whole again.
        CasoAggiornamento{"da_pagati_subito_ad_altri_termini", {{Passo::NuoviTermini, 0}, {Passo::NuoviTermini, 2}},
                          {{3.05, false}, {3.05, false}}, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// A supplier's own instalments (its electronic invoice's) follow a new total the same way: what was
// paid stays, the unpaid ones share the rest in the file's proportions on the file's dates, and one
// more holds what is owed once they are all paid.
TEST_F(Scadenze, FileInstalmentsKeepWhatWasPaidWhenTheTotalMoves)
{
    const qint64 d = documentoAcquisto(false, "X1", g15, g15, 400.0, termini(2, {30, 60}));
    conn().exec("update fattura set ImportatoXml = 1 where ID = ?", {d});
    conn().exec("insert into FatturaScadenze (Fattura_ID, Tipo, Numero, DataScadenza, Importo, Pagato, DataPagamento) values"
                " (?, 'C', 1, '2024-02-01 00:00:00', 100, 1, '2024-02-01 00:00:00'),"
                " (?, 'C', 2, '2024-03-01 00:00:00', 100, 0, null), (?, 'C', 3, '2024-04-01 00:00:00', 200, 0, null)",
                {d, d, d});
    const auto rate = [&] {
        return valore("select group_concat(printf('%.2f', Importo) || iif(Pagato, 'p', ''), ' ') from"
                      " (select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza, Numero)", {d})
            .toString();
    };
    ASSERT_TRUE(RateDelFile(conn(), fatturaAcquisto(), d));
    conn().exec("update fattura set TotFattura = 250 where ID = ?", {d});
    RateDelFileAlTotale(conn(), fatturaAcquisto(), d);
    EXPECT_EQ(rate(), QStringLiteral("100.00p 50.00 100.00"));
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ? and DataScadenza in"
                    " ('2024-02-01 00:00:00', '2024-03-01 00:00:00', '2024-04-01 00:00:00')", {d}), 3);

    conn().exec("update FatturaScadenze set Pagato = 1 where Fattura_ID = ?", {d});
    conn().exec("update fattura set TotFattura = 260 where ID = ?", {d});
    RateDelFileAlTotale(conn(), fatturaAcquisto(), d);
    EXPECT_EQ(rate(), QStringLiteral("100.00p 50.00p 100.00p 10.00"));

    conn().exec("update fattura set TotFattura = 240 where ID = ?", {d});
    RateDelFileAlTotale(conn(), fatturaAcquisto(), d);
    EXPECT_EQ(rate(), QStringLiteral("100.00p 50.00p 100.00p"));
    EXPECT_DOUBLE_EQ(IncassiEccedenti(conn(), fatturaAcquisto(), d), 10.0);
    EXPECT_EQ(AvvisoIncassiEccedenti(fatturaAcquisto(), 10.0),
              QStringLiteral("Attenzione le rate già pagate superano di 10,00 l'importo che il documento ora chiede:"
                             " non resta nulla da pagare e il fornitore deve restituire la differenza di 10,00."));
}

TEST_F(Scadenze, SplitPaymentSpreadsTaxableAndStampAndNoTermsBuildsNothing)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    const qint64 f = fattura(1, g15, 1222.0, termini(1, {30}));
    conn().exec("update fattura set ScissionePagamenti = 1, TotImponibile = 1000, ImportoMarcaBollo = 2 where ID = ?", {f});
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    EXPECT_DOUBLE_EQ(valore("select Importo from FatturaScadenze where Fattura_ID = ?", {f}).toDouble(), 1002.0);
    EXPECT_DOUBLE_EQ(valore("select Uscita from finanzia where Tipo = '1' and Fattura_ID = ?", {f}).toDouble(), 1002.0);

    conn().exec("update fattura set ModPagamento_Id = 0 where ID = ?", {f});
    EXPECT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::SenzaModalita);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {f}), 0);
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ?", {f}), 0);
}

// Emptied terms take what they made (unpaid instalments, the immediate payment of terms paid at
// once, with their entries); a payment recorded stays with its entry, and so does the own entry.
TEST_F(Scadenze, EmptyingTheTermsKeepsWhatWasRecorded)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    const qint64 f = fattura(1, g15, 50.0, termini(0, {}));
    const qint64 pagata = fattura(2, g15, 70.0, termini(2, {30, 60}));
    for (qint64 d : {f, pagata}) ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), d, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    const qint64 rata = valore("select Id from FatturaScadenze where Fattura_ID = ? and Numero = 1", {pagata}).toLongLong();
    conn().exec("update FatturaScadenze set DataPagamento = '2024-02-20 00:00:00' where Id = ?", {rata});
    const qint64 voce = RegistraPagamentoPrimaNota(conn(), rata);
    EXPECT_EQ(RatePagateConservate(conn(), fatturaVendita(), f).numero, 0);  // the terms' own payment
    EXPECT_EQ(RatePagateConservate(conn(), fatturaVendita(), pagata).numero, 1);

    for (qint64 d : {f, pagata}) EliminaScadenzeDocumento(conn(), fatturaVendita(), d);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {f}), 0);
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ? and FatturaScadenze_Id <> 0", {f}), 0);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {pagata}), 1);
    EXPECT_EQ(valore("select ID from finanzia where FatturaScadenze_Id = ?", {rata}).toLongLong(), voce);
    EXPECT_DOUBLE_EQ(valore("select Entrata from finanzia where ID = ?", {voce}).toDouble(), 35.0);
    for (qint64 d : {f, pagata}) EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ? and Tipo = '1'", {d}), 1);
    EXPECT_EQ(AvvisoRatePagateConservate(conn(), fatturaVendita(), pagata),
              QStringLiteral("Attenzione la rata già pagata (35,00) resta pagata, con il suo pagamento in prima nota: restano da"
                             " pagare 35,00."));
}

// A document left owing nothing keeps no unpaid instalment of 0,00: the terms' due dates it showed
// while it was entered go, also from an exported one, whose file states none; a payment recorded
// stays with its entry; a document that owes something keeps its instalments.
TEST_F(Scadenze, ADocumentLeftOwingNothingKeepsNoDebtOfZero)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    const int bonifico = termini(2, {30, 60});
    const struct {
        const char* nome;
        double totale;
        bool pagata, esportata;
        int restano;
    } casi[] = {
        {"senza righe", 0, false, false, 0},
        {"pagata", 0, true, false, 1},
        {"dovuta", 10, false, false, 2},
        {"esportata", 0, false, true, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 f = fattura(1, g15, c.totale, bonifico);
        ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
        ASSERT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {f}), 2);
        qint64 voce = 0;
        if (c.pagata) {
            const qint64 rata = valore("select Id from FatturaScadenze where Fattura_ID = ? and Numero = 1", {f}).toLongLong();
            conn().exec("update FatturaScadenze set DataPagamento = '2024-02-20 00:00:00' where Id = ?", {rata});
            voce = RegistraPagamentoPrimaNota(conn(), rata);
        }
        if (c.esportata) conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {f});
        TogliRateSenzaImporto(conn(), fatturaVendita(), f);
        EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {f}), c.restano);
        if (c.pagata) EXPECT_EQ(conta("select count(*) from finanzia where ID = ?", {voce}), 1);
        EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ? and Tipo = '1'", {f}), 1);
    }
}

TEST(ImportiRate, CentsSpreadSoNoneIsNegativeAndTheSumIsExact)
{
    const struct {
        double totale;
        int n;
        QVector<double> rate;
    } casi[] = {
        {100.0, 3, {33.33, 33.33, 33.34}},
        {100.0, 0, {100.0}},
        {10.0, 3, {3.33, 3.33, 3.34}},
        {0.20, 12, {0.01, 0.01, 0.01, 0.01, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02}},
        {0.05, 12, {0, 0, 0, 0, 0, 0, 0, 0.01, 0.01, 0.01, 0.01, 0.01}},
        {100.0, 6, {16.66, 16.66, 16.67, 16.67, 16.67, 16.67}},  // the rounded share left the last 16.65
        {-0.20, 12, {-0.01, -0.01, -0.01, -0.01, -0.02, -0.02, -0.02, -0.02, -0.02, -0.02, -0.02, -0.02}},
        {0.07, 2, {0.03, 0.04}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.totale);
        SCOPED_TRACE(c.n);
        const QVector<double> r = ImportiRate(c.totale, c.n);
        ASSERT_EQ(r.size(), c.rate.size());
        double somma = 0;
        for (qsizetype i = 0; i < r.size(); ++i) {
            EXPECT_DOUBLE_EQ(r[i], c.rate[i]) << "rata " << i + 1;
            somma += r[i];
        }
        EXPECT_NEAR(somma, c.totale, 1e-9);
    }
}

}  // namespace
