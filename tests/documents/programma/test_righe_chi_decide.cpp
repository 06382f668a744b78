// Who set a row's amounts decides what a later change keeps. A total the user typed stays when the
// rate is chosen or changed afterwards, on that opening or a later one, and the unit is worked back
// from it; the options' charge is its quantity times the figure they stated with VAT, at any rate,
// until its unit or total is typed. In every row editor, on a free row, an article row and a charge.
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/Importazioni.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmModificaOrdiniRighe.h"
#include "purchases/TfrmModificaRigheAcquisto.h"
#include "sales/TfrmModificaDDTRighe.h"
#include "sales/programma/ArchivioSpeditoFixture.h"
#include "sales/TfrmModificaFatture.h"
#include "sales/TfrmModificaNotaCreditoRighe.h"
#include "stock/TfrmScaricoDettaglio.h"
#include "support/DataModuleFixture.h"
#include "support/SceltaLista.h"
#include "support/ScriptedDialogs.h"
#include "till/Scontrini.h"
#include "till/TfrmModificaRegCassa.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Genere {
    const char* nome;
    const TipoDocumento& (*tipo)();
    TfrmModificaRigheDocumento& (*editor)();
    bv::Dataset* (*righe)();
    const char* testata;  // the header's insert, its key 1 (nullptr: the kind has none)
    bool spese;           // the document form has the charge buttons
};

const Genere kGeneri[] = {
    {"fattura", fatturaVendita, []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaFatture); },
     [] { return form_DB->Table4; },
     "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 0, 1, '2026-03-02 00:00:00', 1)", true},
    {"nota di credito", notaCreditoVendita,
     []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaNotaCreditoRighe); }, [] { return form_DB->TableNCRighe; },
     "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 1, 1, '2026-03-02 00:00:00', 1)", true},
    {"ddt", ddtVendita, []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaDDTRighe); },
     [] { return form_DB->TableDDTRighe; }, "insert into Ddt (Id, Numero, Data, Cliente_ID) values (1, 1, '2026-03-02 00:00:00', 1)",
     true},
    {"fattura di acquisto", fatturaAcquisto, []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaCaricoRighe); },
     [] { return form_DB->TableMovimentiCarico; },
     "insert into fattura (ID, Carico, FattNota, NumeroCarico, ProgressivoCarico, Data, DataRegistrazione, Fornitore_ID)"
     " values (1, 1, 0, 'A1', 1, '2026-03-02 00:00:00', '2026-03-02 00:00:00', 1)",
     true},
    {"ordine al fornitore", ordineFornitore, []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaOrdiniRighe); },
     [] { return form_DB->TableOrdiniRighe; },
     "insert into OrdiniTestata (Id, Numero, Data, Fornitore_ID) values (1, 1, '2026-03-02 00:00:00', 1)", true},
    {"scontrino", scontrinoCassa, []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaRegCassa); },
     [] { return form_DB->TableCassaRighe; },
     "insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico) values (1, 1, '2026-03-02 10:00:00', 1, 1, 0)",
     false},
    {"scarico al banco", scaricoBanco, []() -> TfrmModificaRigheDocumento& { return istanza(frmScaricoDettaglio); },
     [] { return form_DB->TableMovimentiScarico; }, nullptr, false},
};

void scrivi(QLineEdit* e, const QString& testo)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Tab);
}

void indietro(TfrmModificaRigheDocumento& e)
{
    QTest::mouseClick(e.speedButton(u"spdIndietro"_s), Qt::LeftButton);
}

double cent(double v) { return ArrotondaDueDecimali(v); }

// Screws at 10,7295 + 22 % (13,09), a customer, a supplier; the rates 22, 10 and 4 %; the charges
// the options state with VAT.
class ChiDecide : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 10', 10), (3, 'Iva 4', 4);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi Mario');"
            "insert into Fornitor (Id, Fornitore) values (1, 'Viti Srl');"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id, annullato,"
            " Fornitore_ValoreUnitario, Fornitore_AliquotaIva, Fornitore_Iva_id) values"
            " (1, 'V1', 'Viti', '800123', 100, 10.7295, 22, 1, 0, 10.7295, 22, 1);"
            "update opzioni set Spese_di_Trasporto = 10, Spese_di_Incasso = 2, SpeseTrasporto_Percentuale = 0,"
            " Scarico_Cliente_id = 1;");
        riapriQuery(*dm);
    }

    void aliquotaStandard(bool impostata)
    {
        conn().exec("update opzioni set AliquotaIva = ?, Iva_Id = ?",
                    {impostata ? QVariant(22) : QVariant(), impostata ? QVariant(1) : QVariant()});
        riapriQuery(*dm);
    }

    // The editor of the kind on row `idx`, as "Modifica" opens it, while `azione` runs; then
    // "Indietro", which must leave it.
    void inModifica(const Genere& g, qint64 idx, const std::function<void(TfrmModificaRigheDocumento&)>& azione)
    {
        bv::Dataset* righe = g.righe();
        const TipoDocumento& tipo = g.tipo();
        righe->close();
        righe->setSql(tipo.righe.colonnaTestata
                          ? u"select * from %1 where %2 = 1"_s.arg(QLatin1String(tipo.righe.tabella),
                                                                  QLatin1String(tipo.righe.colonnaTestata))
                          : u"select * from %1 where Scarico <> 0"_s.arg(QLatin1String(tipo.righe.tabella)));
        righe->open();
        ASSERT_TRUE(righe->locate(QLatin1String(tipo.righe.chiave), idx));
        TfrmModificaRigheDocumento& e = g.editor();
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(e);
            indietro(e);
            EXPECT_FALSE(e.isVisible()) << "the save was refused";
            return int(QDialog::Accepted);
        });
        e.RecordModificato = 0;
        e.apri();
    }

    QSqlRecord riga(const Genere& g, qint64 idx)
    {
        const TipoDocumento& tipo = g.tipo();
        return conn().firstRow(u"select Um, ValoreUnitario, TotaleImponibile, %1, AliquotaIva, Iva_ID from %2 where %3 = ?"_s.arg(
                                   QLatin1String(tipo.righe.colonnaTotale), QLatin1String(tipo.righe.tabella),
                                   QLatin1String(tipo.righe.chiave)),
                               {idx});
    }

    // The stored row adds up at its rate: quantity × unit, and that taxable with its VAT, to the cent
    // (at the till and the counter, what was paid with its VAT taken off).
    void sommaGiusta(const Genere& g, const QSqlRecord& r)
    {
        const double um = r.value(0).toDouble(), prezzo = r.value(1).toDouble(), imponibile = r.value(2).toDouble();
        const double totale = r.value(3).toDouble(), aliquota = r.value(4).toDouble();
        if (g.tipo().editor.totaleDaUnPezzo) {
            EXPECT_NEAR(imponibile, totale / (1 + aliquota / 100), 0.00001);
            EXPECT_NEAR(cent(um * prezzo * (1 + aliquota / 100)), totale, 0.011);
        } else {
            EXPECT_DOUBLE_EQ(cent(imponibile), cent(um * prezzo));
            EXPECT_DOUBLE_EQ(totale, cent(um * prezzo * (1 + aliquota / 100)));
        }
    }

    void svuota()
    {
        conn().execScript(u"delete from fattura; delete from fattdett; delete from NotaCreditoRighe; delete from Ddt;"
                          " delete from DDTRighe; delete from Movimenti; delete from OrdiniTestata; delete from OrdiniRighe;"
                          " delete from RegCassaTestata; delete from RegCassaRighe; update prezziar set Giacenza = 100;"_s);
        riapriQuery(*dm);
    }

    ScriptedDialogs dialogs;
};

struct Riga {
    const char* nome;
    qint64 (*aggiungi)(bv::Connection&, const TipoDocumento&, qint64);
    bool spesa;
};

const Riga kRighe[] = {
    {"articolo non in archivio", AggiungiRigaLibera, false},
    {"articolo", [](bv::Connection& c, const TipoDocumento& t, qint64 d) { return AggiungiRigaArticolo(c, t, d, 1); }, false},
    {"spese di trasporto", AggiungiSpeseTrasporto, true},
};

// 2 pieces (4 screws), their total typed: choosing the rate afterwards, or changing it on a later
// opening, keeps that total to the cent and works the unit back from it.
TEST_F(ChiDecide, ATotalTypedStaysWhenTheRateIsChosenOrChangedAfterwards)
{
    for (const Genere& g : kGeneri) {
        for (const Riga& k : kRighe) {
            if (k.spesa && !g.spese) continue;
            for (const bool poi : {false, true}) {
                SCOPED_TRACE(std::string(g.nome) + " / " + k.nome + (poi ? " / rate changed on a later opening" : " / rate chosen after"));
                // As shipped the free row and the charge wait for a rate; later the standard one is set.
                aliquotaStandard(poi);
                const TipoDocumento& tipo = g.tipo();
                if (g.testata) conn().exec(QString::fromLatin1(g.testata));
                const qint64 idx = k.aggiungi(conn(), tipo, g.testata ? 1 : 0);
                ASSERT_GT(idx, 0);
                const QString quantita = k.aggiungi == AggiungiRigaLibera ? u"2"_s : u"4"_s;
                const double digitato = poi ? 110 : 50;
                inModifica(g, idx, [&](TfrmModificaRigheDocumento& e) {
                    scrivi(e.DBEdit2, quantita);
                    scrivi(e.DBEdit4, QLocale().toString(digitato, 'f', 2));
                    if (!poi) scegliDallaLista(e.DBLookupComboBox1, u"Iva 10"_s);
                    EXPECT_DOUBLE_EQ(QLocale().toDouble(e.DBEdit4->text()), digitato) << "the total on screen";
                });
                if (poi) {
                    EXPECT_DOUBLE_EQ(riga(g, idx).value(3).toDouble(), digitato);
                    inModifica(g, idx, [&](TfrmModificaRigheDocumento& e) { scegliDallaLista(e.DBLookupComboBox1, u"Iva 10"_s); });
                }
                const QSqlRecord r = riga(g, idx);
                EXPECT_DOUBLE_EQ(r.value(3).toDouble(), digitato) << "the total as typed";
                EXPECT_DOUBLE_EQ(r.value(4).toDouble(), 10);
                EXPECT_EQ(r.value(5).toInt(), 2);
                sommaGiusta(g, r);
                // The unit typed leads again: the next rate works the total out from it.
                inModifica(g, idx, [&](TfrmModificaRigheDocumento& e) {
                    scrivi(e.DBEdit6, u"10"_s);
                    scegliDallaLista(e.DBLookupComboBox1, u"Iva 4"_s);
                });
                const QSqlRecord u = riga(g, idx);
                EXPECT_DOUBLE_EQ(u.value(1).toDouble(), 10);
                EXPECT_DOUBLE_EQ(u.value(3).toDouble(), cent(quantita.toDouble() * 10.4));
                EXPECT_TRUE(dialogs.done());
                svuota();
            }
        }
    }

    // The till's quick row: the price typed is a piece's with VAT, and leads as a total typed does.
    aliquotaStandard(true);
    const Genere& cassa = kGeneri[5];
    conn().exec(QString::fromLatin1(cassa.testata));
    const qint64 veloce = AggiungiRigaVeloce(conn(), 1);
    riapriQuery(*dm);
    ASSERT_TRUE(form_DB->TableCassaRighe->locate(u"Id"_s, veloce));
    dialogs.expectModal([&](QDialog& d) {
        auto& v = static_cast<TfrmModificaRegCassaVeloce&>(d);
        scrivi(v.Edit1, u"3"_s);
        scrivi(v.Edit2, u"5"_s);
        QTest::mouseClick(v.speedButton(u"spdIndietro"_s), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    istanza(frmModificaRegCassaVeloce).apriNuovo();
    EXPECT_DOUBLE_EQ(riga(cassa, veloce).value(3).toDouble(), 15);
    inModifica(cassa, veloce, [&](TfrmModificaRigheDocumento& e) { scegliDallaLista(e.DBLookupComboBox1, u"Iva 10"_s); });
    const QSqlRecord r = riga(cassa, veloce);
    EXPECT_DOUBLE_EQ(r.value(3).toDouble(), 15);
    EXPECT_DOUBLE_EQ(r.value(4).toDouble(), 10);
    sommaGiusta(cassa, r);
    EXPECT_TRUE(dialogs.done());

    // F4 rounds the receipt on its row: the rounded total leads as one typed, so a rate changed
    // afterwards keeps it.
    conn().exec(u"update RegCassaRighe set Um = 3, PrezzoIvato = null where Id = ?"_s, {veloce});
    inModifica(cassa, veloce, [&](TfrmModificaRigheDocumento& e) { scrivi(e.DBEdit4, u"15,37"_s); });
    CalcolaTotaliScontrino(conn(), 1);
    ASSERT_TRUE(ArrotondaScontrino(conn(), 1, veloce));
    const double arrotondato = riga(cassa, veloce).value(3).toDouble();
    EXPECT_DOUBLE_EQ(arrotondato, 15);
    inModifica(cassa, veloce, [&](TfrmModificaRigheDocumento& e) { scegliDallaLista(e.DBLookupComboBox1, u"Iva 4"_s); });
    const QSqlRecord f4 = riga(cassa, veloce);
    EXPECT_DOUBLE_EQ(f4.value(3).toDouble(), arrotondato);
    EXPECT_DOUBLE_EQ(f4.value(4).toDouble(), 4);
    sommaGiusta(cassa, f4);
    // Only its description changed afterwards: every amount stays to the cent.
    inModifica(cassa, veloce, [&](TfrmModificaRigheDocumento& e) {
        auto* descrizione = e.findChild<QWidget*>(e.DBMemo1 ? u"DBMemo1"_s : u"DBEdit1"_s);
        ASSERT_NE(descrizione, nullptr);
        descrizione->setFocus();
        QTest::keyClicks(descrizione, u" scontato"_s);
    });
    EXPECT_TRUE(conn().scalar(u"select Descrizione from RegCassaRighe where Id = ?"_s, {veloce}).toString().endsWith(u" scontato"_s));
    const QSqlRecord descritta = riga(cassa, veloce);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(descritta.value(i).toDouble(), f4.value(i).toDouble()) << i;
    EXPECT_TRUE(dialogs.done());
}

// "Spese di Trasporto" from the options, 10,00 with VAT, at 22 %: at quantity 2 it is 20,00, and
// stays 20,00 when its rate changes on a later opening (18,18 + 1,82 at 10 %), whatever the options
// state by then. A unit typed that gives their 10,00 exactly is the user's: a new rate keeps it.
TEST_F(ChiDecide, TheOptionsChargeIsItsQuantityTimesTheirFigureAtAnyRate)
{
    aliquotaStandard(true);
    for (const Genere& g : kGeneri) {
        if (!g.spese) continue;
        for (const bool unitario : {false, true}) {
            SCOPED_TRACE(std::string(g.nome) + (unitario ? " / its unit typed" : " / the options' charge"));
            const TipoDocumento& tipo = g.tipo();
            conn().exec(QString::fromLatin1(g.testata));
            const qint64 idx = AggiungiSpeseTrasporto(conn(), tipo, 1);
            inModifica(g, idx, [&](TfrmModificaRigheDocumento& e) {
                if (unitario) scrivi(e.DBEdit6, u"8,1967"_s);
                scrivi(e.DBEdit2, u"2"_s);
            });
            EXPECT_DOUBLE_EQ(riga(g, idx).value(3).toDouble(), 20);
            conn().exec("update opzioni set Spese_di_Trasporto = 12");
            inModifica(g, idx, [&](TfrmModificaRigheDocumento& e) { scegliDallaLista(e.DBLookupComboBox1, u"Iva 10"_s); });
            const QSqlRecord r = riga(g, idx);
            EXPECT_DOUBLE_EQ(r.value(3).toDouble(), unitario ? 18.03 : 20);
            EXPECT_NEAR(r.value(2).toDouble(), unitario ? 16.3934 : 18.1818, 0.00005);
            sommaGiusta(g, r);
            // Once more at 4 %, on its own opening.
            inModifica(g, idx, [&](TfrmModificaRigheDocumento& e) { scegliDallaLista(e.DBLookupComboBox1, u"Iva 4"_s); });
            EXPECT_DOUBLE_EQ(riga(g, idx).value(3).toDouble(), unitario ? 17.05 : 20);
            EXPECT_TRUE(dialogs.done());
            conn().exec("update opzioni set Spese_di_Trasporto = 10");
            svuota();
        }
    }

    // The charge of a transport document billed by an invoice stays the options' charge there.
    const Genere& ddt = kGeneri[2];
    const Genere& fattura = kGeneri[0];
    conn().exec(QString::fromLatin1(ddt.testata));
    conn().exec(QString::fromLatin1(fattura.testata));
    const qint64 spesa = AggiungiSpeseTrasporto(conn(), ddtVendita(), 1);
    inModifica(ddt, spesa, [&](TfrmModificaRigheDocumento& e) { scrivi(e.DBEdit2, u"2"_s); });
    ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaDDT(), 1, 1), 1);
    const qint64 fatturata = conn().scalar("select IDX from fattdett where NumFatt = 1").toLongLong();
    riapriQuery(*dm);
    inModifica(fattura, fatturata, [&](TfrmModificaRigheDocumento& e) { scegliDallaLista(e.DBLookupComboBox1, u"Iva 10"_s); });
    EXPECT_DOUBLE_EQ(riga(fattura, fatturata).value(3).toDouble(), 20);
    EXPECT_TRUE(dialogs.done());
}

// A till receipt's and a counter unloading's row whose total was typed (2 pieces, 25,00), billed
// by an invoice: a rate changed there afterwards keeps the 25,00 the customer paid.
TEST_F(ChiDecide, AReceiptsOrUnloadingsTotalTypedStaysOnItsInvoiceWhenTheRateChanges)
{
    aliquotaStandard(true);
    const Genere& fattura = kGeneri[0];
    for (const Genere* g : {&kGeneri[5], &kGeneri[6]}) {
        SCOPED_TRACE(g->nome);
        const bool cassa = g->testata != nullptr;
        if (cassa) conn().exec(QString::fromLatin1(g->testata));
        conn().exec(QString::fromLatin1(fattura.testata));
        const qint64 idx = AggiungiRigaArticolo(conn(), g->tipo(), cassa ? 1 : 0, 1);
        inModifica(*g, idx, [&](TfrmModificaRigheDocumento& e) {
            scrivi(e.DBEdit2, u"2"_s);
            scrivi(e.DBEdit4, u"25,00"_s);
        });
        ASSERT_DOUBLE_EQ(riga(*g, idx).value(3).toDouble(), 25);
        if (cassa)
            ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaScontrino(), 1, 1), 1);
        else
            ASSERT_EQ(ImportaScarichi(conn(), fatturaVendita(), 1, 1), 1);
        const qint64 fatturata = conn().scalar("select IDX from fattdett where NumFatt = 1").toLongLong();
        ASSERT_DOUBLE_EQ(riga(fattura, fatturata).value(3).toDouble(), 25);
        riapriQuery(*dm);
        inModifica(fattura, fatturata, [&](TfrmModificaRigheDocumento& e) { scegliDallaLista(e.DBLookupComboBox1, u"Iva 10"_s); });
        const QSqlRecord r = riga(fattura, fatturata);
        EXPECT_DOUBLE_EQ(r.value(3).toDouble(), 25);
        EXPECT_DOUBLE_EQ(r.value(4).toDouble(), 10);
        sommaGiusta(fattura, r);
        EXPECT_TRUE(dialogs.done());
        svuota();
    }
}

// The shipped archive with its standard rate set, a supplier's invoice and credit note.
class RigaNuovaRitirata : public ArchivioSpeditoTest {
protected:
    void SetUp() override
    {
        ArchivioSpeditoTest::SetUp();
        if (HasFatalFailure()) return;
        aliquotaStandard(true);
        conn().execScript(
            "update opzioni set Spese_di_Trasporto = 10, SpeseTrasporto_Percentuale = 0;"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Corriere Srl', 0);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore) values (50, 1, 0, 1, '123', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 7, 'Corriere Srl'),"
            " (60, 1, 1, 1, 'NC1', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 7, 'Corriere Srl');");
        riapriQuery(*dm);
    }
    // The supplier's document `id` open in its form while `passo` runs.
    void suCarico(qint64 id, const std::function<void(QDialog&)>& passo)
    {
        TfrmGrigliaCarico& lista = id == 60 ? istanza(frmGrigliaNoteCreditoFornitori) : istanza(frmGrigliaCarico);
        ASSERT_TRUE(lista.query()->locate("ID", id));
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            passo(form);
            static_cast<TfrmCarico&>(form).RecordModificato = 0;
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }
    static void clicTesto(QWidget& f, const QString& testo)
    {
        for (QToolButton* b : f.findChildren<QToolButton*>())
            if (b->text() == testo) return QTest::mouseClick(b, Qt::LeftButton);
        FAIL() << testo.toStdString();
    }
};

// A charge or "Articolo non in archivio" added by mistake goes with Escape or the close box, as with
// "Annulla" and its question, on the purchase side as on the sales side; "No" keeps it to complete.
TEST_F(RigaNuovaRitirata, EscapeOrTheCloseBoxWithdrawsARowJustAdded)
{
    enum class Uscita { Esc, Chiusura, No };
    const struct {
        const char* nome;
        const char* tabella;
        std::function<void(const std::function<void(QDialog&)>&)> apri;
    } documenti[] = {
        {"purchase invoice", "Movimenti", [&](auto passo) { suCarico(50, passo); }},
        {"supplier credit note", "NotaCreditoCaricoRighe", [&](auto passo) { suCarico(60, passo); }},
        {"invoice", "fattdett", [&](auto passo) { suFattura(passo); }},
    };
    for (const auto& d : documenti) {
        for (const char* pulsante : {"Spese di Trasporto", "Articolo non in archivio"}) {
            for (const Uscita u : {Uscita::Esc, Uscita::Chiusura, Uscita::No}) {
                SCOPED_TRACE(std::string(d.nome) + ", " + pulsante + (u == Uscita::Esc ? ", Escape" : u == Uscita::No ? ", No" : ", close box"));
                int righe = -1;
                d.apri([&](QDialog& documento) {
                    dialogs.expectModal([&](QDialog& finestra) {
                        QApplication::setActiveWindow(&finestra);
                        auto& e = static_cast<TfrmModificaRigheDocumento&>(finestra);
                        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s,
                                              u == Uscita::No ? bv::mbNo : bv::mbYes);
                        if (u == Uscita::Chiusura) finestra.close();
                        else QTest::keyClick(e.DBEdit2, Qt::Key_Escape);
                        EXPECT_EQ(finestra.isVisible(), u == Uscita::No);
                        if (u == Uscita::No) indietro(e);
                        EXPECT_FALSE(finestra.isVisible());
                        return int(QDialog::Accepted);
                    });
                    clicTesto(documento, QString::fromUtf8(pulsante));
                    righe = conn().scalar(u"select count(*) from %1"_s.arg(QLatin1String(d.tabella))).toInt();
                    conn().exec(u"delete from %1"_s.arg(QLatin1String(d.tabella)));
                });
                EXPECT_EQ(righe, u == Uscita::No ? 1 : 0);
            }
        }
    }
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
