#include "accounting/Corrispettivi.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/Importazioni.h"
#include "documents/TipiDocumento.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/programma/ArchivioSpeditoFixture.h"
#include "stock/TfrmScarico.h"
#include "support/ClicPulsante.h"
#include "support/SceltaLista.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QApplication>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The shipped archive with the counter customer, and two articles at 8,00 without a rate of their
// own: one empty (as the article import leaves it), one at 0 % without a record (an earlier version's,
// or the e-invoice import's from an exempt line); and a real exemption with its record.
class BancoSenzaAliquota : public ArchivioSpeditoTest {
protected:
    void SetUp() override
    {
        ArchivioSpeditoTest::SetUp();
        if (HasFatalFailure()) return;
        esente = conn().scalar("select ID from Iva where Descrizione = 'Esente art. 10 DPR 633/72'").toInt();
        ASSERT_GT(esente, 0);
        conn().exec("insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id,"
                    " annullato) values (5, 'S5', 'Senza aliquota', '800555', 9, 8, 0, null, null, 0),"
                    " (6, 'S6', 'Zero senza record', '800666', 9, 8, 0, 0, 0, 0),"
                    " (7, 'S7', 'Visita esente', '800777', 9, 8, 0, 0, ?, 0)",
                    {esente});
        conn().exec("update opzioni set Scarico_Cliente_id = 1");
        riapriQuery(*dm);
    }

    // The till (a new receipt from its list) or the counter unloading, shown while `passo` runs.
    struct Banco {
        const char* nome;
        const TipoDocumento& tipo;
        std::function<void(const std::function<void(QWidget&)>&)> apri;
        QLineEdit* (*barre)(QWidget&);
        QLineEdit* (*codice)(QWidget&);
        const char* scelta;  // the picker's button
    };
    void suCassa(const std::function<void(QWidget&)>& passo)
    {
        dialogs.expectModal([&](QDialog&) {
            dialogs.expectModal([&](QDialog& f) {
                QApplication::setActiveWindow(&f);
                passo(f);
                return int(QDialog::Accepted);
            });
            clicPulsante(*frmGrigliaRegCassa, "spdInserisci");
            return int(QDialog::Accepted);
        });
        apriRegistratoreCassa();
    }
    void suScarico(const std::function<void(QWidget&)>& passo)
    {
        dialogs.expectModal([&](QDialog& f) {
            QApplication::setActiveWindow(&f);
            passo(f);
            return int(QDialog::Accepted);
        });
        apriScarico();
    }
    static void invio(QLineEdit* campo, const QString& testo)
    {
        campo->setFocus();
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // The picker, the articles chosen as a user selects them; `poi` once it is closed.
    void scegli(QWidget& f, const char* pulsante, const QList<int>& articoli, const std::function<void()>& poi)
    {
        dialogs.expectModal([articoli, poi](QDialog&) {
            auto* grid = Form2->DBGrid1;
            grid->clearSelection();
            for (int id : articoli)
                grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(id), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            poi();
            return int(QDialog::Accepted);
        });
        clicPulsante(f, pulsante);
    }

    int esente = 0;
};

// {till, counter unloading} × {barcode, code, picker} × {standard rate empty, set}: the two articles
// without a rate are sold at the standard rate with its record where the options have one; with none
// each row's editor opens on the rate and stores the one chosen (the picker's two rows one after the
// other). Never a sale without a rate. A real exemption is sold as it is, unasked.
TEST_F(BancoSenzaAliquota, AnArticleWithoutARateSellsAtARealRateOrIsAskedFor)
{
    const Banco banchi[] = {
        {"till", scontrinoCassa(), [&](auto passo) { suCassa(passo); },
         [](QWidget& f) { return static_cast<TfrmRegCassa&>(f).Edit2; },
         [](QWidget& f) { return static_cast<TfrmRegCassa&>(f).Edit1; }, "spdInserisciDett"},
        {"counter unloading", scaricoBanco(), [&](auto passo) { suScarico(passo); },
         [](QWidget& f) { return static_cast<TfrmScarico&>(f).txtCodiceBarre; },
         [](QWidget& f) { return static_cast<TfrmScarico&>(f).Edit1; }, "spdInserisci"},
    };
    enum class Via { Barre, Codice, Scelta };
    for (const Banco& b : banchi) {
        const QString righe = QLatin1String(b.tipo.righe.tabella);
        for (const Via via : {Via::Barre, Via::Codice, Via::Scelta}) {
            for (const bool standard : {false, true}) {
                const char* come = via == Via::Barre ? ", barcode" : via == Via::Codice ? ", code" : ", picker";
                SCOPED_TRACE(std::string(b.nome) + come + (standard ? ", standard 10 %" : ", no standard rate"));
                aliquotaStandard(standard);
                conn().exec(u"delete from %1"_s.arg(righe));
                int domande = 0;
                b.apri([&](QWidget& f) {
                    const auto chiedi = [&] {
                        if (!standard) attendiDomande(2, domande);
                    };
                    if (via != Via::Scelta) chiedi();
                    switch (via) {
                    case Via::Barre:
                        for (const char* barre : {"800555", "800666", "800777"})
                            invio(b.barre(f), QString::fromLatin1(barre));
                        break;
                    case Via::Codice:
                        for (const char* codice : {"S5", "S6", "S7"}) invio(b.codice(f), QString::fromLatin1(codice));
                        break;
                    case Via::Scelta:
                        scegli(f, b.scelta, {5, 6, 7}, chiedi);
                        break;
                    }
                    EXPECT_TRUE(dialogs.done());
                    if (b.tipo.testata.tabella) {
                        // A receipt is left with its rows: none without a rate, nothing to name.
                        clicPulsante(f, "spdIndietro");
                        EXPECT_FALSE(f.isVisible());
                    }
                });
                // A question missed leaves the script waiting: the cases after it would answer the wrong form.
                ASSERT_TRUE(dialogs.done());
                EXPECT_EQ(domande, standard ? 0 : 2);
                QSqlQuery q = conn().select(u"select Articolo_ID, AliquotaIva, Iva_ID, PrezzoCompleto from %1"
                                            " order by Articolo_ID"_s.arg(righe));
                int n = 0;
                while (q.next()) {
                    ++n;
                    const bool reale = q.value(0).toInt() == 7;
                    SCOPED_TRACE(q.value(0).toInt());
                    EXPECT_FALSE(q.isNull(1));
                    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), reale ? 0 : standard ? 10 : 22);
                    EXPECT_EQ(q.value(2).toInt(), reale ? esente : standard ? iva10 : iva22);
                    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), reale ? 8 : standard ? 8.8 : 9.76);
                }
                EXPECT_EQ(n, 3);
            }
        }
    }
    EXPECT_TRUE(dialogs.done());
}

// What the unloadings asked for are then, as takings and in the invoice that takes them in: each at
// the rate chosen, none without one.
TEST_F(BancoSenzaAliquota, TheRateChosenAtTheCounterIsWhatTheTakingsAndTheInvoiceCount)
{
    suScarico([&](QWidget& f) {
        int domande = 0;
        attendiDomande(2, domande);
        invio(static_cast<TfrmScarico&>(f).txtCodiceBarre, u"800555"_s);
        invio(static_cast<TfrmScarico&>(f).Edit1, u"S6"_s);
        EXPECT_EQ(domande, 2);
        EXPECT_EQ(static_cast<TfrmScarico&>(f).lblTotIvato->text(), u"19,52"_s);
    });
    ASSERT_TRUE(dialogs.done());

    const QDate oggi = QDate::currentDate();
    const auto incassi = CorrispettiviPerAliquota(conn(), 1, PeriodoIva::Mese,
                                                  {bv::dateText(oggi), bv::dateTimeText(QDateTime(oggi, QTime(23, 59, 59)))});
    ASSERT_EQ(incassi.size(), 1u);
    ASSERT_EQ(incassi.begin()->first, iva22);
    EXPECT_NEAR(incassi.begin()->second.imponibile, 16, 0.005);
    EXPECT_NEAR(incassi.begin()->second.imposta, 3.52, 0.005);

    conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, Storico) values (1, 0, 0, 1, ?, 1, 0)",
                {bv::dateText(oggi)});
    ASSERT_EQ(ImportaScarichi(conn(), fatturaVendita(), 1, 1), 2);
    const QSqlRecord r = conn().firstRow("select count(*), sum(AliquotaIva = 22 and Iva_ID = ?), total(TotaleImponibile),"
                                         " (select TotImposta from fattura where ID = 1) from fattdett where NumFatt = 1",
                                         {iva22});
    EXPECT_EQ(r.value(0).toInt(), 2);
    EXPECT_EQ(r.value(1).toInt(), 2);
    EXPECT_NEAR(r.value(2).toDouble(), 16, 0.005);
    EXPECT_NEAR(r.value(3).toDouble(), 3.52, 0.005);
}

// "Articolo non in archivio" at the counter, "Riparazione cinturino" at 12,20: at the standard rate
// where the options have one; with none its editor refuses the row until a rate is chosen. The
// takings count its VAT either way.
TEST_F(BancoSenzaAliquota, TheCountersFreeRowStartsAtTheStandardRateOrIsAsked)
{
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "standard 10 %" : "no standard rate");
        aliquotaStandard(standard);
        conn().exec("delete from Movimenti");
        suScarico([&](QWidget& f) {
            dialogs.expectModal([&](QDialog& d) {
                QApplication::setActiveWindow(&d);
                auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
                EXPECT_EQ(e.DBLookupComboBox1->currentText(), standard ? u"Iva 10%"_s : QString());
                e.DBEdit1->setFocus();
                e.DBEdit1->selectAll();
                QTest::keyClicks(e.DBEdit1, u"Riparazione cinturino"_s);
                e.DBEdit4->setFocus();
                e.DBEdit4->selectAll();
                QTest::keyClicks(e.DBEdit4, u"12,20"_s);
                if (!standard) {
                    dialogs.expectMessage(u"Attenzione manca l'Aliquota Iva"_s);
                    clicPulsante(e, "spdIndietro");
                    EXPECT_TRUE(e.isVisible());
                    EXPECT_TRUE(conn().scalar("select AliquotaIva from Movimenti").isNull());
                    scegliDallaLista(e.DBLookupComboBox1, u"Iva 22%"_s);
                }
                clicPulsante(e, "spdIndietro");
                EXPECT_FALSE(e.isVisible());
                return int(QDialog::Accepted);
            });
            clicPulsante(f, "spdArticoloNonArchivio");
        });
        ASSERT_TRUE(dialogs.done());
        const QSqlRecord r = conn().firstRow("select Descrizione, PrezzoCompleto, AliquotaIva, Iva_ID, TotaleImponibile, TipoRiga"
                                             " from Movimenti");
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.value(0).toString(), u"Riparazione cinturino"_s);
        EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 12.2);
        EXPECT_DOUBLE_EQ(r.value(2).toDouble(), standard ? 10 : 22);
        EXPECT_EQ(r.value(3).toInt(), standard ? iva10 : iva22);
        EXPECT_NEAR(r.value(4).toDouble(), standard ? 11.0909 : 10, 0.00005);
        EXPECT_EQ(r.value(5).toString(), u"A"_s);
        const QDate oggi = QDate::currentDate();
        const auto incassi = CorrispettiviPerAliquota(conn(), 1, PeriodoIva::Mese,
                                                      {bv::dateText(oggi), bv::dateTimeText(QDateTime(oggi, QTime(23, 59, 59)))});
        ASSERT_EQ(incassi.size(), 1u);
        EXPECT_EQ(incassi.begin()->first, standard ? iva10 : iva22);
        EXPECT_NEAR(incassi.begin()->second.imposta, standard ? 1.11 : 2.2, 0.005);
    }
}

// The question can be turned down: "Annulla" withdraws the unloaded row, and its piece is back in stock.
TEST_F(BancoSenzaAliquota, ARowWithdrawnAtTheQuestionLeavesNothing)
{
    suScarico([&](QWidget& f) {
        dialogs.expectModal([&](QDialog& e) {
            dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
            clicPulsante(e, "spdAnnulla");
            EXPECT_FALSE(e.isVisible());
            return int(QDialog::Accepted);
        });
        invio(static_cast<TfrmScarico&>(f).txtCodiceBarre, u"800666"_s);
        EXPECT_TRUE(static_cast<TfrmScarico&>(f).query()->isEmpty());
        EXPECT_EQ(static_cast<TfrmScarico&>(f).lblTotIvato->text(), u"0,00"_s);
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(conn().scalar("select count(*) from Movimenti").toInt(), 0);
    EXPECT_DOUBLE_EQ(conn().scalar("select Giacenza from prezziar where Id = 6").toDouble(), 9);
}

}  // namespace
