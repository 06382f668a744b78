#include "accounting/Corrispettivi.h"
#include "apps/Brenvolt/TillWiring.h"
#include "core/Archive.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmModificaRigheAcquisto.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmModificaFatture.h"
#include "sales/TfrmModificaNotaCreditoRighe.h"
#include "sales/TfrmNotaCredito.h"
#include "support/ClicPulsante.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"
#include "till/RichiestaRegistratore.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmModificaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kManca = u"Attenzione manca l'Aliquota Iva"_s;
const QString kAnnulla = u"Sei sicuro di voler annullare l'inserimento ?"_s;

// A new firm's first rows, with the VAT rates and payment terms a new archive ships (written by
// the archive's own upgrade where there are none): a customer, a supplier's invoice waiting for its
// rows, receipts read as the takings. The options' standard rate ("Aliquota Iva standard") as the
// test sets it, or empty as shipped.
class ArchivioSpedito : public DataModuleTest {
protected:
    void SetUp() override
    {
        QFile spediti(u":/schema/upgrade-006.sql"_s);
        ASSERT_TRUE(spediti.open(QIODevice::ReadOnly));
        conn().execScript(QString::fromUtf8(spediti.readAll()));
        iva22 = conn().scalar("select ID from Iva where Descrizione = 'Iva 22%'").toInt();
        ASSERT_GT(iva22, 0);
        ASSERT_TRUE(conn().scalar("select AliquotaIva from opzioni").isNull());
        conn().execScript(
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Annullato) values (1, 'Rossi', 'Rossi', 0);"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Corriere Srl', 0);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore) values (50, 1, 0, 1, '123', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 7, 'Corriere Srl');"
            "update opzioni set ScontrinoFiscale = 1, TipologiaContabilitaCorrispettivi_Id = 2;");
        riapriQuery(*dm);
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    void TearDown() override { TForm7::sceltaCliente = nullptr; }
    // As the options' form stores a choice: the rate and its record together.
    void aliquotaStandard(bool impostata)
    {
        conn().exec("update opzioni set AliquotaIva = ?, Iva_Id = ?",
                    {impostata ? QVariant(22) : QVariant(), impostata ? QVariant(iva22) : QVariant()});
        form_DB->TableOpzioni->requery();
    }

    // The till: a new receipt from the list's "Aggiungi", shown while `azione` runs, left with "Indietro".
    void suScontrino(const std::function<void(TfrmRegCassa&)>& azione)
    {
        dialogs.expectModal([&](QDialog&) {
            dialogs.expectModal([&](QDialog&) {
                azione(*frmRegCassa);
                clicPulsante(*frmRegCassa, "spdIndietro");
                return int(QDialog::Accepted);
            });
            clicPulsante(*frmGrigliaRegCassa, "spdInserisci");
            return int(QDialog::Accepted);
        });
        apriRegistratoreCassa();
    }
    // A new invoice or credit note from its list, withdrawn at the end with its "Annulla".
    void suFattura(const std::function<void(QDialog&)>& azione)
    {
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(form);
            dialogs.expectMessage(kAnnulla, bv::mbYes);
            clicPulsante(form, "spdAnnulla");
            return int(QDialog::Accepted);
        });
        istanza(frmGrigliaFatture).spdInserisciClick();
    }
    void suNota(const std::function<void(QDialog&)>& azione)
    {
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            static_cast<TfrmNotaCredito&>(form).spdTrovaClick();
            azione(form);
            dialogs.expectMessage(kAnnulla, bv::mbYes);
            clicPulsante(form, "spdAnnulla");
            return int(QDialog::Accepted);
        });
        istanza(frmGrigliaNoteCredito).spdInserisciClick();
    }
    // The supplier's invoice 50 from the purchase list.
    void suCarico(const std::function<void(QDialog&)>& azione)
    {
        TfrmGrigliaCarico& lista = istanza(frmGrigliaCarico);
        ASSERT_TRUE(lista.query()->locate("ID", 50));
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(form);
            static_cast<TfrmCarico&>(form).RecordModificato = 0;
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }

    static void scrivi(QLineEdit* e, const QString& testo)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
    // The rate chosen in the editor's list, as with the mouse.
    static void scegliAliquota(bv::DBLookupComboBox* l, const QString& descrizione)
    {
        l->setFocus();
        l->setCurrentIndex(l->findText(descrizione));
        Q_EMIT l->activated(l->currentIndex());
    }
    // What the fiscal receipts of today collected, per the takings, and what they total.
    double incassato()
    {
        const QDate oggi = QDate::currentDate();
        double s = 0;
        for (const auto& [iva, c] : CorrispettiviPerAliquota(conn(), 2, PeriodoIva::Mese,
                                                             {bv::dateText(oggi), bv::dateTimeText(QDateTime(oggi, QTime(23, 59, 59)))}))
            s += c.imponibile + c.imposta;
        return std::round(s * 100) / 100;
    }
    double scontrini() { return conn().scalar("select round(total(TotFattura), 2) from RegCassaTestata where Fiscale = 1").toDouble(); }
    // What the fiscal printer would be sent for the receipt: its rows' amounts added.
    double richiesta(qint64 scontrino, int* righe = nullptr)
    {
        double s = 0;
        const RichiestaScontrino r = LeggiRichiesta(conn(), scontrino);
        for (const RigaRichiesta& riga : r.righe) s += riga.prezzoCompleto.toDouble();
        if (righe) *righe = int(r.righe.size());
        return std::round(s * 100) / 100;
    }

    int iva22 = 0;
    ScriptedDialogs dialogs;
};

// Every editor of a row without an article: with the standard rate the row is stored at it (rate
// and record); without one the save says so and stays open until a rate is chosen, never storing
// the row at 0 %. The till's quick entry has no rate to choose: it is left, and its row goes.
TEST_F(ArchivioSpedito, AFreeRowTakesTheStandardRateOrWaitsForOne)
{
    struct Tipo {
        const char* nome;
        const char* righe;  // where the row is stored
        // The document's form while the step runs: the free row's button, its editor shown.
        std::function<void(std::function<void(QDialog&)>)> suDocumento;
        const char* pulsante;
        bool veloce = false;
    };
    const Tipo tipi[] = {
        {"till quick row", "RegCassaRighe",
         [&](auto passo) { suScontrino([&](TfrmRegCassa& f) { passo(f); }); }, "spdAggiungiVeloce", true},
        {"till not in archive", "RegCassaRighe",
         [&](auto passo) { suScontrino([&](TfrmRegCassa& f) { passo(f); }); }, "spdArticoloNonArchivio"},
        {"invoice", "fattdett", [&](auto passo) { suFattura(passo); }, "spdArticoloNonArchivio"},
        {"credit note", "NotaCreditoRighe", [&](auto passo) { suNota(passo); }, "spdArticoloNonArchivio"},
        {"purchase invoice", "Movimenti", [&](auto passo) { suCarico(passo); }, "spdArticoloNonArchivio"},
    };
    for (const Tipo& t : tipi) {
        for (const bool standard : {true, false}) {
            SCOPED_TRACE(std::string(t.nome) + (standard ? ", standard rate set" : ", no standard rate"));
            aliquotaStandard(standard);
            const int prima = conn().scalar(u"select count(*) from %1"_s.arg(QLatin1String(t.righe))).toInt();
            QVariant aliquota, record;
            t.suDocumento([&](QDialog& documento) {
                dialogs.expectModal([&](QDialog& editor) {
                    if (t.veloce) {
                        auto& v = static_cast<TfrmModificaRegCassaVeloce&>(editor);
                        scrivi(v.Edit1, u"2"_s);
                        scrivi(v.Edit2, u"6,10"_s);
                        if (!standard) {
                            dialogs.expectMessage(kManca);
                            clicPulsante(v, "spdIndietro");
                            EXPECT_EQ(v.SalvataggioFallito, 1);
                            // Nothing to choose here: Escape withdraws the row, as "Annulla" does.
                            dialogs.expectMessage(kAnnulla, bv::mbYes);
                            QTest::keyClick(v.Edit2, Qt::Key_Escape);
                            return int(QDialog::Rejected);
                        }
                        clicPulsante(v, "spdIndietro");
                        return int(QDialog::Accepted);
                    }
                    auto& e = static_cast<TfrmModificaRigheDocumento&>(editor);
                    EXPECT_EQ(e.DBLookupComboBox1->currentText().isEmpty(), !standard);
                    scrivi(e.DBEdit2, u"2"_s);
                    scrivi(e.DBEdit6, u"45"_s);
                    if (!standard) {
                        dialogs.expectMessage(kManca);
                        clicPulsante(e, "spdIndietro");
                        EXPECT_EQ(e.SalvataggioFallito, 1);
                        EXPECT_TRUE(e.isVisible());
                        scegliAliquota(e.DBLookupComboBox1, u"Iva 22%"_s);
                    }
                    clicPulsante(e, "spdIndietro");
                    EXPECT_EQ(e.SalvataggioFallito, 0);
                    return int(QDialog::Accepted);
                });
                clicPulsante(documento, t.pulsante);
                const QSqlRecord r = conn().firstRow(
                    u"select AliquotaIva, Iva_ID from %1 order by rowid desc limit 1"_s.arg(QLatin1String(t.righe)));
                if (conn().scalar(u"select count(*) from %1"_s.arg(QLatin1String(t.righe))).toInt() > prima) {
                    aliquota = r.value(0);
                    record = r.value(1);
                }
            });
            if (t.veloce && !standard) {
                EXPECT_TRUE(aliquota.isNull() && record.isNull()) << "the quick row stays";
                continue;
            }
            EXPECT_DOUBLE_EQ(aliquota.toDouble(), 22);
            EXPECT_FALSE(aliquota.isNull());
            EXPECT_EQ(record.toInt(), iva22);
        }
    }
    // The receipts count in the takings what they charged: 12,20, 109,80 twice, and nothing for the row withdrawn.
    EXPECT_DOUBLE_EQ(scontrini(), 231.8);
    EXPECT_DOUBLE_EQ(incassato(), 231.8);
    EXPECT_TRUE(dialogs.done());
}

// A row the till adds before its price is known, left every way the cashier can leave it: what the
// receipt totals is what the takings declare and what the fiscal printer is sent; a row withdrawn
// is gone, a row confirmed counts its price.
TEST_F(ArchivioSpedito, APlaceholderRowCountsNothingWhicheverWayItIsLeft)
{
    aliquotaStandard(true);
    enum class Uscita { Confermata, Annulla, Esc, Chiusura };
    const struct {
        const char* nome;
        Uscita uscita;
    } uscite[] = {{"confirmed", Uscita::Confermata}, {"Annulla", Uscita::Annulla}, {"Escape", Uscita::Esc},
                  {"close box", Uscita::Chiusura}};
    for (const char* pulsante : {"spdAggiungiVeloce", "spdArticoloNonArchivio"}) {
        for (const auto& u : uscite) {
            SCOPED_TRACE(std::string(pulsante) + ", " + u.nome);
            const bool veloce = pulsante == std::string("spdAggiungiVeloce");
            qint64 scontrino = 0;
            suScontrino([&](TfrmRegCassa& f) {
                scontrino = form_DB->TableCassaTestata->fieldByName("Id").asLargeInt();
                // The glue, 3,34, through the quick entry.
                dialogs.expectModal([&](QDialog& d) {
                    scrivi(static_cast<TfrmModificaRegCassaVeloce&>(d).Edit2, u"3,34"_s);
                    clicPulsante(d, "spdIndietro");
                    return int(QDialog::Accepted);
                });
                clicPulsante(f, "spdAggiungiVeloce");
                dialogs.expectModal([&](QDialog& d) {
                    auto* e = static_cast<DetailForm*>(&d);
                    QLineEdit* prezzo = veloce ? static_cast<TfrmModificaRegCassaVeloce&>(d).Edit2
                                               : static_cast<QLineEdit*>(static_cast<TfrmModificaRegCassa&>(d).DBEdit6);
                    switch (u.uscita) {
                    case Uscita::Confermata:
                        scrivi(prezzo, u"5"_s);
                        clicPulsante(d, "spdIndietro");
                        break;
                    case Uscita::Annulla:
                        dialogs.expectMessage(kAnnulla, bv::mbYes);
                        clicPulsante(d, "spdAnnulla");
                        break;
                    case Uscita::Esc:
                        dialogs.expectMessage(kAnnulla, bv::mbYes);
                        QTest::keyClick(prezzo, Qt::Key_Escape);
                        break;
                    case Uscita::Chiusura:
                        dialogs.expectMessage(kAnnulla, bv::mbYes);
                        d.close();
                        break;
                    }
                    EXPECT_EQ(e->SalvataggioFallito, 0);
                    return int(QDialog::Accepted);
                });
                clicPulsante(f, pulsante);
            });
            const bool confermata = u.uscita == Uscita::Confermata;
            EXPECT_EQ(conn().scalar("select count(*) from RegCassaRighe where Testata_ID = ?", {scontrino}).toInt(),
                      confermata ? 2 : 1);
            const double totale = conn().scalar("select TotFattura from RegCassaTestata where Id = ?", {scontrino}).toDouble();
            // 5,00 with VAT at the quick entry; a unit of 5,00 plus 22 % in the row editor.
            EXPECT_DOUBLE_EQ(totale, !confermata ? 3.34 : veloce ? 8.34 : 9.44);
            EXPECT_DOUBLE_EQ(richiesta(scontrino), totale);
            EXPECT_DOUBLE_EQ(incassato(), scontrini());
        }
    }
    EXPECT_TRUE(dialogs.done());
}

// Another workstation's till killed while its quick entries are open, again and again: whatever the
// moment, the rows it left charge nothing, so the receipt, the takings after a fresh start and the
// fiscal printer's request agree on what was collected.
TEST_F(ArchivioSpedito, QuickRowsLeftByAKilledTillCountNothing)
{
    aliquotaStandard(true);
    const qint64 scontrino = NuovoScontrino(conn(), true);
    SalvaRigaVeloce(conn(), AggiungiRigaVeloce(conn(), scontrino), 1, 3.34);
    for (int volta = 0; volta < 3; ++volta) {
        QProcess cassa;
        cassa.start(QCoreApplication::applicationDirPath() + u"/riga_veloce"_s, {db.path(), QString::number(scontrino)});
        ASSERT_TRUE(cassa.waitForStarted(10000));
        // Killed in the middle of its work: a few rows in, another on its way.
        int righe = 0;
        while (righe < 2 + volta && cassa.waitForReadyRead(20000))
            while (cassa.canReadLine()) righe += cassa.readLine().startsWith("riga") ? 1 : 0;
        ASSERT_GE(righe, 2 + volta) << cassa.readAllStandardError().toStdString();
        cassa.kill();  // SIGKILL
        ASSERT_TRUE(cassa.waitForFinished(10000));
    }
    // A fresh start on the archive, as the next morning's.
    bv::Connection dopo;
    archive::openExisting(dopo, db.path());
    EXPECT_GE(dopo.scalar("select count(*) from RegCassaRighe where Testata_ID = ? and PrezzoCompleto is null"
                          " and TotaleImponibile is null",
                          {scontrino})
                  .toInt(),
              9);
    EXPECT_EQ(dopo.scalar("select count(*) from RegCassaRighe where Testata_ID = ? and PrezzoCompleto is null"
                          " and TotaleImponibile is not null",
                          {scontrino})
                  .toInt(),
              0);
    EXPECT_DOUBLE_EQ(dopo.scalar("select TotFattura from RegCassaTestata where Id = ?", {scontrino}).toDouble(), 3.34);
    int inviate = 0;
    EXPECT_DOUBLE_EQ(richiesta(scontrino, &inviate), 3.34);
    EXPECT_EQ(inviate, 1);
    EXPECT_DOUBLE_EQ(incassato(), 3.34);
    // Shown again at the till, the receipt says the same.
    EXPECT_DOUBLE_EQ(CalcolaTotaliScontrino(conn(), scontrino).totale, 3.34);
}

}  // namespace
