// A counter sale's row an invoice billed stays as the invoice took it: deleted or changed at the
// till, in the counter's list, in a row editor or by a routine, it is refused with a word naming
// the invoice, and the stock and the figures of the periods already filed stay as they were.
#include "accounting/Corrispettivi.h"
#include "accounting/LiquidazioneIva.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/DocumentiVendita.h"
#include "documents/Importazioni.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/ImpostazioniConnessione.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "stock/Scarico.h"
#include "stock/TfrmScarico.h"
#include "stock/TfrmScaricoDettaglio.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmModificaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A monthly filer. 20 October 2024, customer Rossi: receipt 1, 2 tubes of glue (6,52) and a roll of
// tape (1,51) at 22 %; an unloading of one tube of glue (3,26); and the counter customer's unloading
// of a roll of tape. 21 October: receipt 2, one tube of glue. Invoice 1 of 3 November takes receipt
// 1 in and its tape row is then deleted from it; invoice 2 of the same day takes Rossi's unloading;
// invoice 3 of 4 November, written by an earlier version, names receipt 2 but none of its rows.
// October and November are filed.
class RigaFatturata : public DataModuleTest {
protected:
    void SetUp() override
    {
        // As the program's start-up does, on the archive the fixture opened.
        RegistraGuardiaConCorrispettivi();
        bv::applicaImpostazioniConnessione(conn());
        conn().execScript(
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 10', 10);"
            "insert into ContabilitaConti (Id, Descrizione) values (2, 'Vendita merci'), (3, 'Corrispettivi');"
            "insert into ModPagamento (Id, Descrizione) values (3, 'Contanti');"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi Mario'),"
            " (2, 'Banco', 'Banco');"
            "update opzioni set ChiusuraIvaMensile = 1, TipologiaContabilitaCorrispettivi_Id = 2,"
            " conto_ID_Predefinito_su_Corrispettivi = 3, conto_ID_Predefinito_su_FattureVendita_Merce = 2,"
            " Scarico_Cliente_id = 2, AliquotaIva = 22, Iva_Id = 1, ModPagamento_Id = 3, ScontrinoFiscale = 1;"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato) values"
            " (1, 'C1', 'Colla', 100, 2.6721, 0, 22, 1, 0), (2, 'N1', 'Nastro', 50, 1.24, 0, 22, 1, 0);"
            "insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico) values"
            " (1, 1, '2024-10-20 10:00:00', 1, 1, 0), (2, 2, '2024-10-21 10:00:00', 1, 1, 0);"
            "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico) values"
            " (1, 0, 0, 1, '2024-11-03 00:00:00', 1, 0, 0), (2, 0, 0, 2, '2024-11-03 00:00:00', 1, 0, 0),"
            " (3, 0, 0, 3, '2024-11-04 00:00:00', 1, 0, 0);");
        bv::Connection& c = conn();
        colla = AggiungiRigaArticolo(c, scontrinoCassa(), 1, 1);
        VariaQuantitaRiga(c, colla, 1);
        nastro = AggiungiRigaArticolo(c, scontrinoCassa(), 1, 2);
        vecchia = AggiungiRigaArticolo(c, scontrinoCassa(), 2, 1);
        scarico = AggiungiRigaArticolo(c, scaricoBanco(), 0, 1);
        banco = AggiungiRigaArticolo(c, scaricoBanco(), 0, 2);
        c.exec(u"update Movimenti set Data = '2024-10-20 11:00:00', Cliente_ID = iif(Id = ?, 1, 2)"_s, {scarico});

        ASSERT_EQ(ImportaDocumento(c, fatturaVendita(), importaScontrino(), 1, 1), 2);
        ASSERT_TRUE(EliminaRigaDocumento(
            c, fatturaVendita(), c.scalar(u"select IDX from fattdett where RegCassaRiga_ID = ?"_s, {nastro}).toLongLong()));
        ASSERT_EQ(ImportaScarichi(c, fatturaVendita(), 2, 1), 1);
        c.execScript(u"insert into fattdett (NumFatt, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID,"
                     " TotaleImponibile, ValoreTotale, RegCassa_ID, RigaPagata) values"
                     " (3, 'R', 'Colla', 1, 2.6721, 0, 22, 1, 2.67, 3.26, 2, 1);"
                     "insert into FatturaRegCassaRighe (Fattura_ID, RegCassaTestata_Id) values (3, 2);"
                     "update RegCassaTestata set Fatturato = 1 where Id = 2;"_s);
        riapriQuery(*dm);
        OggiScarico = [] { return QDate(2024, 10, 20); };
    }
    void TearDown() override { OggiScarico = [] { return QDate::currentDate(); }; }

    double giacenza(int articolo) { return conn().scalar("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }

    // A month's settlement computed (again, once filed): "C|V rate taxable / VAT" per row.
    QString mese(int m)
    {
        bv::Connection& c = conn();
        c.exec(u"insert or ignore into ContabilitaChiusuraIvaMensile (Anno, Mese) values (2024, ?)"_s, {m});
        EXPECT_TRUE(CalcolaLiquidazioneIva(
            c, LiquidazioneMensile,
            c.scalar(u"select Id from ContabilitaChiusuraIvaMensile where Anno = 2024 and Mese = ?"_s, {m}).toLongLong()));
        QStringList righe;
        QSqlQuery q = c.select(u"select r.Corrispettivi, Iva.Iva, r.TotaleImponibile, r.TotaleIva"
                               " from ContabilitaChiusuraIvaMensileRighe r join Iva on Iva.ID = r.Iva_ID"
                               " join ContabilitaChiusuraIvaMensile m on m.Id = r.ContabilitaChiusuraIvaMensile_ID"
                               " where m.Anno = 2024 and m.Mese = ? order by r.Corrispettivi desc, Iva.Iva"_s,
                               {m});
        while (q.next())
            righe << u"%1 %2 %3 / %4"_s.arg(q.value(0).toBool() ? u"C"_s : u"V"_s, q.value(1).toString())
                         .arg(q.value(2).toDouble(), 0, 'f', 2)
                         .arg(q.value(3).toDouble(), 0, 'f', 2);
        return righe.join(u"; "_s);
    }

    // What the refusals must leave: the stock, every sale row and receipt as stored, and October's
    // and November's figures with the receipts as the takings and with the unloadings.
    QString stato()
    {
        bv::Connection& c = conn();
        QStringList s;
        const auto righe = [&](const QString& sql) {
            QSqlQuery q = c.select(sql);
            while (q.next()) {
                QStringList r;
                for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
                s << r.join(u' ');
            }
        };
        righe(u"select Id, Giacenza from prezziar order by Id"_s);
        righe(u"select Id, Testata_ID, Descrizione, Um, ValoreUnitario, Sconto, PrezzoCompleto, AliquotaIva, Iva_ID"
              " from RegCassaRighe order by Id"_s);
        righe(u"select Id, Cliente_ID, Descrizione, Um, ValoreUnitario, Sconto, PrezzoCompleto, AliquotaIva, Iva_ID, Fatturato"
              " from Movimenti where Scarico = 1 order by Id"_s);
        righe(u"select Id, TotImponibile, TotImposta, TotFattura from RegCassaTestata order by Id"_s);
        for (int fonte : {2, 1}) {
            c.exec(u"update opzioni set TipologiaContabilitaCorrispettivi_Id = ?"_s, {fonte});
            s << u"%1: ottobre %2 | novembre %3"_s.arg(fonte).arg(mese(10), mese(11));
        }
        c.exec(u"update opzioni set TipologiaContabilitaCorrispettivi_Id = 2"_s);
        return s.join(u'\n');
    }

    // The refusal a routine met ("" when it went through).
    static QString rifiuto(const std::function<void()>& routine)
    {
        try {
            routine();
        } catch (const bv::DbError& e) {
            return e.message();
        }
        return {};
    }
    // The last message the user was shown.
    QString mostrato() const { return dialogs.messages().empty() ? QString() : dialogs.messages().back().text; }

    // The till on receipt `id`, opened from its list, on row `riga`, while `azione` runs.
    void allaCassa(qint64 id, qint64 riga, const std::function<void(TfrmRegCassa&)>& azione)
    {
        dialogs.expectModal([&](QDialog&) {
            TfrmGrigliaRegCassa& l = *frmGrigliaRegCassa;
            EXPECT_TRUE(l.query()->locate(u"Id"_s, id));
            dialogs.expectModal([&](QDialog&) {
                EXPECT_TRUE(form_DB->TableCassaRighe->locate(u"Id"_s, riga));
                azione(*frmRegCassa);
                return int(QDialog::Accepted);
            });
            clic(l.speedButton(u"spdAvanti"_s));
            return int(QDialog::Accepted);
        });
        apriRegistratoreCassa();
    }
    // The counter's list of 20 October on row `riga`, while `azione` runs.
    void alBanco(qint64 riga, const std::function<void(TfrmScarico&)>& azione)
    {
        dialogs.expectModal([&](QDialog&) {
            EXPECT_TRUE(form_DB->TableMovimentiScarico->locate(u"Id"_s, riga));
            azione(*frmScarico);
            return int(QDialog::Accepted);
        });
        apriScarico();
    }
    // A row editor, opened by the form's button, while `azione` runs.
    void inModifica(QAbstractButton* avanti, const std::function<void()>& azione)
    {
        dialogs.expectModal([&](QDialog&) {
            azione();
            return int(QDialog::Accepted);
        });
        clic(avanti);
    }
    static void scrivi(QLineEdit* e, const QString& testo)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
        if (auto* d = qobject_cast<bv::DBEdit*>(e)) d->commit();
    }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QAbstractButton* pulsante(QWidget& f, const char* nome) { return f.findChild<QAbstractButton*>(QLatin1String(nome)); }

    qint64 colla = 0, nastro = 0, vecchia = 0, scarico = 0, banco = 0;
    ScriptedDialogs dialogs;
};

struct Tentativo {
    const char* caso;
    std::function<QString()> prova;  // the attempt; the refusal it met
    QString rifiuto;                 // what the refusal must say
};

// The refusal's first line for a receipt's row or an unloading, deleted or changed.
QString testoRifiuto(bool scaricato, bool modifica, const char* fattura)
{
    const QString cosa = !modifica ? (scaricato ? u"eliminare l'articolo scaricato: è stato fatturato"_s
                                                : u"eliminare la riga dello scontrino: è stata fatturata"_s)
                                   : (scaricato ? u"modificare quantità, prezzo o aliquota dell'articolo scaricato: è stato fatturato"_s
                                                : u"modificare quantità, prezzo o aliquota della riga dello scontrino: è stata fatturata"_s);
    return u"Impossibile "_s + cosa + u" con la fattura "_s + QString::fromUtf8(fattura) + u".\n"_s;
}

}  // namespace

TEST_F(RigaFatturata, IsRefusedDeletionAndChangeEverywhereAndTheOthersStayFree)
{
    bv::Connection& c = conn();
    const QString prima = stato();
    // October as filed: the receipts' 11,29 or the unloadings' 4,77, at 22 %.
    EXPECT_TRUE(prima.contains(u"2: ottobre C 22 9.25 / 2.04 |"_s)) << prima.toStdString();
    EXPECT_TRUE(prima.contains(u"1: ottobre C 22 3.91 / 0.86 |"_s)) << prima.toStdString();
    const auto fattura1 = [](bool modifica) { return testoRifiuto(false, modifica, "n° 1 del 03/11/2024"); };
    const auto fattura2 = [](bool modifica) { return testoRifiuto(true, modifica, "n° 2 del 03/11/2024"); };
    const auto fattura3 = [](bool modifica) { return testoRifiuto(false, modifica, "n° 3 del 04/11/2024"); };
    const Tentativo tentativi[] = {
        {"the till's Elimina on the receipt's glue",
         [&] {
             allaCassa(1, colla, [&](TfrmRegCassa& f) {
                 dialogs.expectMessage(u"Impossibile eliminare"_s);
                 clic(pulsante(f, "spdEliminaDett"));
                 EXPECT_EQ(form_DB->TableCassaRighe->fieldByName(u"Id"_s).asLargeInt(), colla) << "still the current row";
             });
             return mostrato();
         },
         fattura1(false)},
        {"the till's quantity + 1",
         [&] {
             allaCassa(1, colla, [&](TfrmRegCassa& f) {
                 dialogs.expectMessage(u"Impossibile modificare"_s);
                 clic(pulsante(f, "SpeedButton6"));
             });
             return mostrato();
         },
         fattura1(true)},
        {"the till's F4 rounding its total",
         [&] {
             allaCassa(1, colla, [&](TfrmRegCassa& f) {
                 dialogs.expectMessage(u"Impossibile modificare"_s);
                 f.Edit2->setFocus();
                 QTest::keyClick(f.Edit2, Qt::Key_F4);
             });
             return mostrato();
         },
         fattura1(true)},
        {"the till's row editor given a new price",
         [&] {
             allaCassa(1, colla, [&](TfrmRegCassa& f) {
                 inModifica(pulsante(f, "spdAvantiDett"), [&] {
                     TfrmModificaRegCassa& e = *frmModificaRegCassa;
                     scrivi(e.DBEdit6, u"2"_s);
                     dialogs.expectMessage(u"Impossibile modificare"_s);
                     clic(pulsante(e, "spdIndietro"));
                     // The row as stored again, and the form can be left.
                     EXPECT_EQ(e.DBEdit6->text(), u"2,6721"_s);
                     clic(pulsante(e, "spdIndietro"));
                     EXPECT_FALSE(e.isVisible());
                 });
             });
             return mostrato();
         },
         fattura1(true)},
        {"the engine's row delete", [&] { return rifiuto([&] { EliminaRigaDocumento(c, scontrinoCassa(), colla); }); },
         fattura1(false)},
        {"a statement re-rating the glue at 10 %",
         [&] { return rifiuto([&] { c.exec(u"update RegCassaRighe set AliquotaIva = 10, Iva_ID = 2 where Id = ?"_s, {colla}); }); },
         fattura1(true)},
        {"the engine's row delete on the receipt an earlier version invoiced whole",
         [&] { return rifiuto([&] { EliminaRigaDocumento(c, scontrinoCassa(), vecchia); }); }, fattura3(false)},
        {"the quantity button's routine on that receipt", [&] { return rifiuto([&] { VariaQuantitaRiga(c, vecchia, -1); }); },
         fattura3(true)},
        {"the counter's Elimina on the invoiced unloading",
         [&] {
             alBanco(scarico, [&](TfrmScarico& f) {
                 dialogs.expectMessage(u"Sei sicuro di voler eliminare l' Articolo Scaricato ?"_s, bv::mbYes);
                 dialogs.expectMessage(u"Impossibile eliminare"_s);
                 clic(f.speedButton(u"spdElimina"_s));
                 EXPECT_EQ(form_DB->TableMovimentiScarico->fieldByName(u"Id"_s).asLargeInt(), scarico);
             });
             return mostrato();
         },
         fattura2(false)},
        {"the counter's row editor given 3 pieces",
         [&] {
             alBanco(scarico, [&](TfrmScarico& f) {
                 inModifica(f.speedButton(u"spdAvanti"_s), [&] {
                     TfrmScaricoDettaglio& e = *frmScaricoDettaglio;
                     scrivi(e.DBEdit2, u"3"_s);
                     dialogs.expectMessage(u"Impossibile modificare"_s);
                     clic(e.speedButton(u"spdIndietro"_s));
                     EXPECT_EQ(e.DBEdit2->text(), u"1"_s);
                     clic(e.speedButton(u"spdIndietro"_s));
                     EXPECT_FALSE(e.isVisible());
                 });
             });
             return mostrato();
         },
         fattura2(true)},
        {"the engine's unloading delete", [&] { return rifiuto([&] { EliminaRigaDocumento(c, scaricoBanco(), scarico); }); },
         fattura2(false)},
        {"a statement pricing the unloading anew",
         [&] { return rifiuto([&] { c.exec(u"update Movimenti set ValoreUnitario = 2 where Id = ?"_s, {scarico}); }); },
         fattura2(true)},
    };
    for (const Tentativo& t : tentativi) {
        SCOPED_TRACE(t.caso);
        const QString detto = t.prova();
        EXPECT_TRUE(detto.contains(t.rifiuto)) << detto.toStdString();
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(stato().toStdString(), prima.toStdString()) << "the stock and the filed figures";
    }

    // A description is no figure of the sale.
    c.exec(u"update RegCassaRighe set Descrizione = 'Colla vinilica' where Id = ?"_s, {colla});

    // What no invoice bills stays the till's and the counter's: the tape its invoice left, the
    // counter customer's unloading.
    allaCassa(1, nastro, [&](TfrmRegCassa& f) {
        clic(pulsante(f, "SpeedButton6"));
        EXPECT_DOUBLE_EQ(giacenza(2), 47);
        clic(pulsante(f, "spdEliminaDett"));
    });
    alBanco(banco, [&](TfrmScarico& f) {
        dialogs.expectMessage(u"Sei sicuro di voler eliminare l' Articolo Scaricato ?"_s, bv::mbYes);
        clic(f.speedButton(u"spdElimina"_s));
    });
    EXPECT_EQ(c.scalar(u"select count(*) from RegCassaRighe where Id = ?"_s, {nastro}).toInt(), 0);
    EXPECT_EQ(c.scalar(u"select count(*) from Movimenti where Id = ?"_s, {banco}).toInt(), 0);
    EXPECT_DOUBLE_EQ(giacenza(2), 50) << "the tape back from the receipt and the counter";
    EXPECT_DOUBLE_EQ(giacenza(1), 96) << "the glue still out: 2 + 1 on receipts, 1 unloaded";
}

namespace {

// A receipt's row as stored: quantity, unit price, taxable, total; description and note.
QString importi(bv::Connection& c, qint64 riga)
{
    const QSqlRecord r = c.firstRow(u"select Um, ValoreUnitario, TotaleImponibile, PrezzoCompleto from RegCassaRighe where Id = ?"_s,
                                    {riga});
    QStringList v;
    for (int i = 0; i < r.count(); ++i) v << r.value(i).toString();
    return v.join(u' ');
}

}  // namespace

// What the till collected stays: a row rounded with F4 and a row whose total was typed and worked
// back to its unit price keep their amounts to the cent when only a description or a note is typed
// and "Indietro" is pressed, whether an invoice billed them or not, and passing through the
// quantity and the price changes nothing; a new quantity still works the total out again.
TEST_F(RigaFatturata, ANewDescriptionKeepsWhatTheTillCollected)
{
    bv::Connection& c = conn();
    qint64 nastro3 = 0;
    for (const bool fatturata : {false, true}) {
        SCOPED_TRACE(fatturata ? "billed" : "not billed");
        const qint64 id = fatturata ? 4 : 3;
        c.exec(u"insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico)"
               " values (?, ?, '2024-10-22 10:00:00', 1, 1, 0)"_s,
               {id, id});
        // Three tubes of glue, 9,78, rounded with F4 to 9,50.
        const qint64 arrotondata = AggiungiRigaArticolo(c, scontrinoCassa(), id, 1);
        VariaQuantitaRiga(c, arrotondata, 2);
        riapriQuery(*dm);
        allaCassa(id, arrotondata, [&](TfrmRegCassa& f) {
            f.Edit2->setFocus();
            QTest::keyClick(f.Edit2, Qt::Key_F4);
        });
        EXPECT_DOUBLE_EQ(c.scalar(u"select PrezzoCompleto from RegCassaRighe where Id = ?"_s, {arrotondata}).toDouble(), 9.5);
        // Three rolls of tape for 5,00, typed as their total and worked back to the unit price.
        const qint64 digitata = AggiungiRigaArticolo(c, scontrinoCassa(), id, 2);
        VariaQuantitaRiga(c, digitata, 2);
        if (!fatturata) nastro3 = digitata;
        riapriQuery(*dm);
        allaCassa(id, digitata, [&](TfrmRegCassa& f) {
            inModifica(pulsante(f, "spdAvantiDett"), [&] {
                TfrmModificaRegCassa& e = *frmModificaRegCassa;
                scrivi(e.DBEdit4, u"5"_s);
                clic(e.BitBtn1);
                clic(pulsante(e, "spdIndietro"));
            });
        });
        EXPECT_DOUBLE_EQ(c.scalar(u"select PrezzoCompleto from RegCassaRighe where Id = ?"_s, {digitata}).toDouble(), 5);
        if (fatturata) {
            c.exec(u"insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico)"
                   " values (4, 0, 0, 4, '2024-11-05 00:00:00', 1, 0, 0)"_s);
            ASSERT_EQ(ImportaDocumento(c, fatturaVendita(), importaScontrino(), 4, id), 2);
        }
        const QString totale = c.scalar(u"select TotFattura from RegCassaTestata where Id = ?"_s, {id}).toString();
        EXPECT_EQ(totale, u"14.5"_s);

        const struct {
            qint64 riga;
            bv::DBEdit* TfrmModificaRegCassa::*campo;
            const char* colonna;
        } righe[] = {{arrotondata, &TfrmModificaRegCassa::DBEdit1, "Descrizione"},
                     {digitata, &TfrmModificaRegCassa::DBEdit3, "Note"}};
        for (const auto& r : righe) {
            SCOPED_TRACE(r.colonna);
            const QString prima = importi(c, r.riga);
            allaCassa(id, r.riga, [&](TfrmRegCassa& f) {
                inModifica(pulsante(f, "spdAvantiDett"), [&] {
                    TfrmModificaRegCassa& e = *frmModificaRegCassa;
                    bv::DBEdit* campo = e.*r.campo;
                    campo->setFocus();
                    campo->selectAll();
                    QTest::keyClicks(campo, u"corretto"_s);
                    // Through the quantity and the price by mouse, changing nothing.
                    QTest::mouseClick(e.DBEdit2, Qt::LeftButton);
                    QTest::mouseClick(e.DBEdit6, Qt::LeftButton);
                    clic(pulsante(e, "spdIndietro"));
                    EXPECT_FALSE(e.isVisible());
                });
            });
            EXPECT_EQ(importi(c, r.riga), prima);
            EXPECT_EQ(c.scalar(u"select %1 from RegCassaRighe where Id = ?"_s.arg(QLatin1String(r.colonna)), {r.riga}).toString(),
                      u"corretto"_s);
        }
        EXPECT_EQ(c.scalar(u"select TotFattura from RegCassaTestata where Id = ?"_s, {id}).toString(), totale);
        EXPECT_TRUE(dialogs.done());
    }

    // Two rolls instead of three: at the unit price the 5,00 was worked back to.
    const double rotoli = giacenza(2);
    allaCassa(3, nastro3, [&](TfrmRegCassa& f) {
        inModifica(pulsante(f, "spdAvantiDett"), [&] {
            scrivi(frmModificaRegCassa->DBEdit2, u"2"_s);
            clic(pulsante(*frmModificaRegCassa, "spdIndietro"));
        });
    });
    EXPECT_EQ(c.scalar(u"select printf('%g %.2f', Um, PrezzoCompleto) from RegCassaRighe where Id = ?"_s, {nastro3}).toString(),
              u"2 3.34"_s);
    EXPECT_DOUBLE_EQ(giacenza(2), rotoli + 1) << "the roll back to stock";
}

// "Aggiungi Veloce" and "Articolo non in archivio" store their row before the clerk types its
// price: another workstation invoicing the receipt meanwhile leaves that row out and names it, and
// the clerk's price is then stored, the row the till's own.
TEST_F(RigaFatturata, ARowIsInvoicedOnlyOnceItsPriceIsTyped)
{
    bv::Connection& c = conn();
    bv::Connection ufficio;
    ufficio.open(db.path());
    const struct {
        const char* pulsante;
        std::function<void()> prezzo;  // the clerk types 10,00 in the form the button opened
    } casi[] = {
        {"spdAggiungiVeloce",
         [&] {
             TfrmModificaRegCassaVeloce& v = *frmModificaRegCassaVeloce;
             scrivi(v.Edit2, u"10"_s);
             clic(pulsante(v, "spdIndietro"));
         }},
        {"spdArticoloNonArchivio",
         [&] {
             TfrmModificaRegCassa& e = *frmModificaRegCassa;
             scrivi(e.DBEdit4, u"10"_s);
             clic(e.BitBtn1);
             clic(pulsante(e, "spdIndietro"));
         }},
    };
    qint64 id = 3;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.pulsante);
        const qint64 fattura = id + 1;
        c.exec(u"insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico)"
               " values (?, ?, '2024-10-22 10:00:00', 1, 1, 0)"_s,
               {id, id});
        c.exec(u"insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico)"
               " values (?, 0, 0, ?, '2024-11-05 00:00:00', 1, 0, 0)"_s,
               {fattura, fattura});
        const qint64 colla3 = AggiungiRigaArticolo(c, scontrinoCassa(), id, 1);
        riapriQuery(*dm);
        QStringList tralasciate;
        allaCassa(id, colla3, [&](TfrmRegCassa& f) {
            dialogs.expectModal([&](QDialog&) {
                // The office invoices the receipt while the clerk is still to type the price.
                EXPECT_EQ(ImportaDocumento(ufficio, fatturaVendita(), importaScontrino(), fattura, id, {}, &tralasciate), 1);
                caso.prezzo();
                return int(QDialog::Accepted);
            });
            clic(pulsante(f, caso.pulsante));
        });
        EXPECT_EQ(tralasciate, QStringList{u"riga 1 «Articolo Generico»"_s});
        EXPECT_TRUE(TestoRigheTralasciate(tralasciate).contains(u"«Articolo Generico»"_s));
        EXPECT_EQ(c.scalar(u"select group_concat(Descrizione || ' ' || ValoreTotale) from fattdett where NumFatt = ?"_s, {fattura})
                      .toString(),
                  u"Colla 3.26"_s);
        EXPECT_EQ(c.scalar(u"select PrezzoCompleto from RegCassaRighe where Testata_ID = ? and ifnull(Articolo_ID, 0) = 0"_s, {id})
                      .toString(),
                  u"10"_s);
        EXPECT_EQ(c.scalar(u"select TotFattura from RegCassaTestata where Id = ?"_s, {id}).toString(), u"13.26"_s);
        EXPECT_TRUE(dialogs.done());
        id += 2;
    }
}
