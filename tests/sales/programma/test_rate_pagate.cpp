#include "sales/ClienteBonifico.h"
#include "sales/ScegliVoce.h"
#include "accounting/Scadenziario.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/PagamentoCumulativo.h"
#include "documents/RigheDocumento.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmNotaCredito.h"
#include "sales/TfrmPagaFatture.h"
#include "sales/TfrmPagaFattureModPagamento.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Customer "Bianchi S.r.l." on "Bonifico 30/60", "Rossi Mario" on "Rimessa diretta", the terms
// "Bonifico 30"; every document mirrored in the cash book. One document of today for Bianchi: 6,10
// on "Bonifico 30/60" (3,05 + 3,05).
class RatePagate : public DataModuleTest {
protected:
    void SetUp() override
    {
        archivioClienteBonifico(conn());
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza) values (1, 'Rimessa diretta', 0, null),"
            " (4, 'Bonifico 30', 1, 30);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Pagamento_ID) values (2, 'Rossi Mario',"
            " 'Rossi Mario', 1);"
            "update opzioni set ModPagamento_Id = 3, DuplicaFatturazioneInPrimaNota = 1;");
        riapriQuery(*dm);
        TForm7::sceltaCliente = [] { return QVariant(3); };
    }
    void TearDown() override { TForm7::sceltaCliente = nullptr; }

    qint64 documento(bool nota)
    {
        conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, Cliente, ModPagamento_Id, TotImponibile,"
                    " TotImposta, TotFattura, DatiTrasmissione_FormatoTrasmissione) values (0, ?, 5, ?, 3, 'Bianchi S.r.l.', 3,"
                    " 5, 1.1, 6.1, 'FPR12')",
                    {nota, bv::dateText(QDate::currentDate())});
        const qint64 id = conn().lastInsertId();
        EXPECT_EQ(GeneraScadenze(conn(), nota ? notaCreditoVendita() : fatturaVendita(), id, ModoScadenze::Ricostruisci),
                  EsitoScadenze::Fatte);
        return id;
    }
    qint64 primaRata(qint64 id)
    {
        return conn().scalar("select Id from FatturaScadenze where Fattura_ID = ? order by DataScadenza, Numero", {id}).toLongLong();
    }
    // The instalments by due date, "p" after a paid one.
    std::string rate(qint64 id)
    {
        return conn().scalar("select group_concat(rata, ' ') from (select printf('%.2f', Importo) || iif(" BV_RATA_PAGATA
                             ", 'p', '') as rata from FatturaScadenze where Fattura_ID = ? order by DataScadenza, Numero)", {id})
            .toString()
            .toStdString();
    }
    // A paid instalment as stored, with its cash-book entry.
    QString pagamento(qint64 rata)
    {
        return conn().scalar("select s.Id || '|' || s.Importo || '|' || s.DataPagamento || '|' || s.Pagato || '|' || f.ID || '|'"
                             " || f.Data || '|' || ifnull(f.Entrata, 0) || '|' || ifnull(f.Uscita, 0) from FatturaScadenze s"
                             " join finanzia f on f.ID = s.Finanzia_id and f.FatturaScadenze_Id = s.Id where s.Id = ?", {rata})
            .toString();
    }
    // The editor of the document, shown as its list's "Avanti" shows it, while `azione` runs.
    void apri(bool nota, qint64 id, const std::function<void(EditorDocumentoVendita&)>& azione)
    {
        bv::Dataset* t = nota ? form_DB->TableNotaCredito : form_DB->Table3;
        t->requery();
        ASSERT_TRUE(t->locate("ID", id));
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(static_cast<EditorDocumentoVendita&>(form));
            return int(QDialog::Accepted);
        });
        if (nota) istanza(frmGrigliaNoteCredito).spdAvantiClick();
        else istanza(frmGrigliaFatture).spdAvantiClick();
    }
    static void clic(QWidget& form, const char* pulsante)
    {
        QAbstractButton* b = form.findChild<QAbstractButton*>(pulsante);
        ASSERT_NE(b, nullptr) << pulsante;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    ScriptedDialogs dialogs;
};

// What the user does to the document once its first instalment was paid.
enum class Scelta { Termini, StessoCliente, TerminiSvuotati, ClienteRimessaDiretta };
struct CasoRatePagate {
    const char* nome;
    Scelta scelta;
    const char* rate;  // after it, by due date
    double dovuto;     // what the instalments add up to
};

class SceltaSuRatePagate : public RatePagate, public ::testing::WithParamInterface<std::tuple<bool, CasoRatePagate>> {};

// Invoice and credit note: the first instalment paid (the invoice's through "Pagamento cumulativo",
// the credit note's refund in the due-date detail), then the terms or the customer chosen again, or
// the terms emptied. The payment and its cash-book entry stay as they were, the user is told, and the
// instalments add up to what is owed.
TEST_P(SceltaSuRatePagate, APaymentRecordedStaysRecorded)
{
    const auto& [nota, c] = GetParam();
    const qint64 id = documento(nota);
    const qint64 rata = primaRata(id);
    if (nota) {
        conn().exec("update FatturaScadenze set DataPagamento = ? where Id = ?", {bv::dateText(QDate::currentDate()), rata});
        AllineaPagamentoRata(conn(), rata);
    } else {
        ASSERT_DOUBLE_EQ(PreparaPagamentoCumulativo(conn(), "PROVA", Parte::Cliente, 3).toDouble(), 6.10);
        AggiungiInPagamento(conn(), "PROVA", rata);
        ASSERT_EQ(RegistraPagamentoCumulativo(conn(), "PROVA", {QDate::currentDate(), {}, {}, {}}).pagate, 1);
    }
    const QString pagato = pagamento(rata);
    ASSERT_FALSE(pagato.isEmpty());
    ASSERT_EQ(rate(id), "3.05p 3.05");

    apri(nota, id, [&](EditorDocumentoVendita& f) {
        dialogs.expectMessage("Attenzione la rata già pagata (3,05) resta pagata, con il suo pagamento in prima nota: restano da"
                              " pagare 3,05.");
        auto* cliente = f.findChild<bv::DBLookupComboBox*>(nota ? "DBLookupComboBox3" : "DBLookupComboBox2");
        switch (c.scelta) {
        case Scelta::Termini: scegliVoce(f.DBLookupComboBox6, "Bonifico 30"); break;
        case Scelta::StessoCliente: clic(f, "spdTrova"); break;
        case Scelta::TerminiSvuotati:
            f.DBLookupComboBox6->setFocus();
            QTest::keyClick(f.DBLookupComboBox6, Qt::Key_Backspace);
            break;
        case Scelta::ClienteRimessaDiretta: scegliVoce(cliente, "Rossi Mario"); break;
        }
        EXPECT_TRUE(dialogs.done());
        const std::string attese(c.rate);
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), std::count(attese.begin(), attese.end(), ' ') + 1);
        // Without terms the form is not left until some are chosen; otherwise it closes unasked.
        if (c.scelta == Scelta::TerminiSvuotati) dialogs.expectMessage("Attenzione manca la Modalità di pagamento");
        clic(f, "spdIndietro");
        EXPECT_EQ(f.isVisible(), c.scelta == Scelta::TerminiSvuotati);
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(pagamento(rata), pagato);
    EXPECT_EQ(rate(id), c.rate);
    EXPECT_DOUBLE_EQ(conn().scalar("select sum(Importo) from FatturaScadenze where Fattura_ID = ?", {id}).toDouble(), c.dovuto);
    // Every paid instalment has its own entry, of its amount, and no other payment entry is left.
    const char* colonna = nota ? "Uscita" : "Entrata";
    EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("select sum(f.%1) from finanzia f join FatturaScadenze s on s.Finanzia_id = f.ID"
                                                  " and f.FatturaScadenze_Id = s.Id where s.Fattura_ID = ?").arg(colonna),
                                   {id}).toDouble(),
                     conn().scalar("select sum(Importo) from FatturaScadenze where Fattura_ID = ? and " BV_RATA_PAGATA, {id}).toDouble());
    EXPECT_EQ(conn().scalar("select count(*) from finanzia where Fattura_ID = ? and FatturaScadenze_Id <> 0", {id}).toInt(),
              conn().scalar("select count(*) from FatturaScadenze where Fattura_ID = ? and " BV_RATA_PAGATA, {id}).toInt());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, SceltaSuRatePagate,
    ::testing::Combine(::testing::Values(false, true),
                       ::testing::Values(
                           // Was [6,10]: the receipt deleted.
                           CasoRatePagate{"termini_bonifico_30", Scelta::Termini, "3.05p 3.05", 6.10},
                           // Was [3,05 + 3,05] unpaid.
                           CasoRatePagate{"stesso_cliente", Scelta::StessoCliente, "3.05p 3.05", 6.10},
                           // Was no instalment and no receipt.
                           CasoRatePagate{"termini_svuotati", Scelta::TerminiSvuotati, "3.05p", 3.05},
                           // Was [6,10 paid] with 6,10 received where 3,05 was: the rest is paid at once,
                           // today, with an entry of its own.
                           CasoRatePagate{"cliente_rimessa_diretta", Scelta::ClienteRimessaDiretta, "3.05p 3.05p", 6.10})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) ? "nota_" : "fattura_") + std::get<1>(info.param).nome;
    });

// How the instalments of an invoice of 6,10 are left by hand before "Indietro".
struct CasoRateAMano {
    const char* nome;
    bool esportata;     // its electronic invoice exported: each change asks about the file first
    bool primaA2;       // the first instalment edited to 2,00 before the second is deleted
    const char* somma;  // what they then add up to
    const char* rate;   // as left
};
class RateAMano : public RatePagate, public ::testing::WithParamInterface<CasoRateAMano> {};

// Leaving names both figures and goes back to mend them; answered no, the invoice is left. Every
// instalment deleted is no exception: the 6,10 owed would be gone from every list of what is due.
TEST_P(RateAMano, InstalmentsThatNoLongerAddUpAreToldBeforeLeaving)
{
    const CasoRateAMano& c = GetParam();
    const qint64 id = documento(false);
    if (c.esportata) conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
    const char* file = "Attenzione la fattura è già stata esportata in fattura elettronica";
    apri(false, id, [&](EditorDocumentoVendita& f) {
        QAbstractItemView* griglia = f.DBGrid3;
        const auto elimina = [&](int riga) {
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                              griglia->visualRect(griglia->model()->index(riga, 0)).center());
            dialogs.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbYes);
            if (c.esportata) dialogs.expectMessage(file, bv::mbYes);
            clic(f, "spdEliminaPiccolo");
        };
        if (c.primaA2) {
            dialogs.expectModal([&](QDialog& dettaglio) {
                QApplication::setActiveWindow(&dettaglio);
                auto* importo = dettaglio.findChild<bv::DBEdit*>("DBEdit4");
                importo->setFocus();
                importo->selectAll();
                QTest::keyClicks(importo, "2");
                QTest::keyClick(importo, Qt::Key_Tab);
                if (c.esportata) dialogs.expectMessage(file, bv::mbYes);
                clic(dettaglio, "spdIndietro");
                EXPECT_FALSE(dettaglio.isVisible());
                return int(QDialog::Accepted);
            });
            clic(f, "spdModificaPiccolo");
            elimina(1);
        } else {
            elimina(1);
            elimina(0);
        }
        EXPECT_TRUE(dialogs.done());
        const std::string attese(c.rate);
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), attese.empty() ? 0 : 1);

        const QString domanda = QString::fromUtf8("Attenzione le scadenze del documento sommano %1 ma il totale da pagare è 6,10")
                                    .arg(QString::fromUtf8(c.somma));
        dialogs.expectMessage(domanda, bv::mbYes);
        clic(f, "spdIndietro");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.DBGrid3);
        dialogs.expectMessage(domanda, bv::mbNo);
        clic(f, "spdIndietro");
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(rate(id), c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, RateAMano,
    ::testing::Values(CasoRateAMano{"prima_a_2_seconda_eliminata", false, true, "2,00", "2.00"},
                      CasoRateAMano{"tutte_eliminate", false, false, "0,00", ""},
                      CasoRateAMano{"tutte_eliminate_esportata", true, false, "0,00", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// "Scissione pagamenti" ticked: the invoice owes its taxable, 5,00, and its instalments follow at
// the save, as they follow the rows; leaving asks nothing.
TEST_F(RatePagate, SplitPaymentTickedMovesTheInstalmentsToWhatIsOwed)
{
    const qint64 id = documento(false);
    apri(false, id, [&](EditorDocumentoVendita& f) {
        auto& fattura = static_cast<TForm7&>(f);
        fattura.PageControl1->setCurrentIndex(5);
        QTest::mouseClick(fattura.DBCheckBox5, Qt::LeftButton);
        clic(f, "spdIndietro");
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(rate(id), "2.50 2.50");
}


// What another workstation does to the invoice between "Paga fatture" listing its first instalment
// (3,05) and the payment confirmed here.
struct CasoAltraPostazione {
    const char* nome;
    QStringList azione;     // cambia_fattura's action and its argument
    const char* cambiata;   // the line that names the changed instalment; null: nothing changed
    const char* rate;       // the invoice's instalments after it all
    const char* offerte;    // "Totale fatture:" afterwards
};
class PagaFattureAltraPostazione : public RatePagate, public ::testing::WithParamInterface<CasoAltraPostazione> {};

// The payment is stored as listed, at 3,05 with an Entrata of 3,05, or nothing is stored and the user
// is told which instalment changed; "con successo" only for what was stored.
TEST_P(PagaFattureAltraPostazione, APaymentIsStoredAsListedOrRefusedWithAWord)
{
    const CasoAltraPostazione& c = GetParam();
    conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, Cliente, ModPagamento_Id,"
                " DatiTrasmissione_FormatoTrasmissione) values (0, 0, 5, ?, 3, 'Bianchi S.r.l.', 3, 'FPR12')",
                {bv::dateText(QDate::currentDate())});
    const qint64 id = conn().lastInsertId();
    ASSERT_NE(AggiungiRigheArticoli(conn(), fatturaVendita(), id, {1, 1}), 0);
    ASSERT_EQ(rate(id), "3.05 3.05");
    const qint64 prima = primaRata(id);

    TfrmPagaFatture& paga = istanza(frmPagaFatture);
    dialogs.expectModal([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        clic(d, "btnAggiungi");  // the first by due date
        EXPECT_EQ(paga.lblTotaleInPagamento->text(), "3,05");

        QProcess altra;
        altra.start(QCoreApplication::applicationDirPath() + "/cambia_fattura",
                    QStringList{db.path(), QString::number(id)} + c.azione);
        EXPECT_TRUE(altra.waitForFinished(60000));
        EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();

        dialogs.expectModal([&](QDialog& r) {
            QApplication::setActiveWindow(&r);
            clic(r, "BitBtn2");
            return int(QDialog::Accepted);
        });
        dialogs.expectMessage("Sei sicuro di voler pagare le scadenze ?", bv::mbYes);
        if (c.cambiata) dialogs.expectMessage(QString::fromUtf8(c.cambiata));
        else dialogs.expectMessage("pagamenti registrati con successo!");
        clic(d, "BitBtn2");
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(paga.lblTotaleFatture->text(), QString::fromUtf8(c.offerte));
        EXPECT_EQ(paga.lblTotaleInPagamento->text(), "0,00");
        EXPECT_EQ(form_DB->TableTempScadenzeCumulative->recordCount(), 0);
        clic(d, "spdIndietro");
        return int(QDialog::Accepted);
    });
    paga.apri(Parte::Cliente, 3);
    EXPECT_TRUE(dialogs.done());

    EXPECT_EQ(rate(id), c.rate);
    const int pagate = conn().scalar("select count(*) from FatturaScadenze where " BV_RATA_PAGATA).toInt();
    const QVariant entrate = conn().scalar("select sum(Entrata) from finanzia where FatturaScadenze_Id <> 0");
    if (c.cambiata) {
        EXPECT_EQ(pagate, 0);
        EXPECT_TRUE(entrate.isNull());
    } else {
        EXPECT_EQ(pagamento(prima).section('|', 1, 1), "3.05");
        EXPECT_DOUBLE_EQ(entrate.toDouble(), 3.05);
    }
    EXPECT_EQ(conn().scalar("select count(*) from TempFatturaScadenzeCumulativo").toInt(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from FatturaScadenze where TemporaneaSelezionata <> 0").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PagaFattureAltraPostazione,
    ::testing::Values(
        CasoAltraPostazione{"nulla", {"nulla"}, nullptr, "3.05p 3.05", "3,05"},
        CasoAltraPostazione{"termini_svuotati", {"svuota"}, "la rata di 3,05 non esiste più", "", "0,00"},
        CasoAltraPostazione{"altri_termini", {"termini", "4"}, "la rata di 3,05 non esiste più", "6.10", "6,10"},
        CasoAltraPostazione{"riga_aggiunta", {"riga"}, "ora è di 4,57, non di 3,05 come elencata", "4.57 4.58", "9,15"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The invoice on "Banca Uno" (1), its instalments naming it; "Banca Due" (2) beside it.
class BancheRatePagate : public RatePagate {
protected:
    void SetUp() override
    {
        RatePagate::SetUp();
        conn().execScript("insert into Bank (Id, Banca, Annullato) values (1, 'Banca Uno', 0), (2, 'Banca Due', 0);");
        riapriQuery(*dm);
        id = documento(false);
        conn().exec("update fattura set Banca_ID = 1 where ID = ?", {id});
        conn().exec("update FatturaScadenze set Banca_ID = 1 where Fattura_ID = ?", {id});
        rata = primaRata(id);
    }
    // Each instalment's bank by due date, "p" after a paid one, and the bank of its payment entry.
    std::string banche()
    {
        return conn()
            .scalar("select group_concat(b, ' ') from (select FatturaScadenze.Banca_ID || iif(" BV_RATA_PAGATA ", 'p' ||"
                    " ifnull(f.Banca_ID, '-'), '') as b from FatturaScadenze left join finanzia f on f.FatturaScadenze_Id ="
                    " FatturaScadenze.Id where FatturaScadenze.Fattura_ID = ? order by DataScadenza, Numero)", {id})
            .toString()
            .toStdString();
    }
    // The first instalment paid through "Pagamento cumulativo", on its own bank.
    void paga()
    {
        ASSERT_DOUBLE_EQ(PreparaPagamentoCumulativo(conn(), "PROVA", Parte::Cliente, 3).toDouble(), 6.10);
        AggiungiInPagamento(conn(), "PROVA", rata);
        ASSERT_EQ(RegistraPagamentoCumulativo(conn(), "PROVA", {QDate::currentDate(), {}, {}, {}}).pagate, 1);
    }

    qint64 id = 0, rata = 0;
};

// Money received stays on the bank it reached: "Banca Due" chosen for the invoice moves only the
// instalment still to pay, and saving the paid one's detail for a note leaves its payment and entry on
// "Banca Uno"; only that payment's own bank changed in its detail moves its entry.
TEST_F(BancheRatePagate, APaymentStaysOnTheBankItReached)
{
    paga();
    ASSERT_EQ(banche(), "1p1 1");
    const auto dettaglio = [&](const std::function<void(QDialog&)>& scrivi) {
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            scrivi(d);
            clic(d, "spdIndietro");
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
    };
    apri(false, id, [&](EditorDocumentoVendita& f) {
        scegliVoce(f.DBLookupComboBox4, "Banca Due");
        EXPECT_EQ(banche(), "1p1 2");
        QAbstractItemView* griglia = f.DBGrid3;
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(griglia->model()->index(0, 0)).center());
        dettaglio([](QDialog& d) {
            auto* note = d.findChild<bv::DBEdit*>("DBEdit7");
            note->setFocus();
            QTest::keyClicks(note, "bonifico ricevuto");
            QTest::keyClick(note, Qt::Key_Tab);
        });
        clic(f, "spdModificaPiccolo");
        EXPECT_EQ(banche(), "1p1 2");
        dettaglio([](QDialog& d) { scegliVoce(d.findChild<bv::DBLookupComboBox*>("DBLookupComboBox2"), "Banca Due"); });
        clic(f, "spdModificaPiccolo");
        clic(f, "spdIndietro");
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(banche(), "2p2 2");
    EXPECT_EQ(conn().scalar("select Note from FatturaScadenze where Id = ?", {rata}).toString(), "bonifico ricevuto");
}

class PagaFattureEsportata : public BancheRatePagate, public ::testing::WithParamInterface<bool> {};

// "Paga fatture" with "Banca Due" chosen would change the bank the exported invoice's file names for
// the instalment: asked as the due-date detail asks. "Sì" pays it on "Banca Due"; "No" pays nothing
// yet and leaves each instalment its own bank, so paying again keeps "Banca Uno".
TEST_P(PagaFattureEsportata, AnotherBankOnAnExportedInstalmentIsAskedAbout)
{
    const bool si = GetParam();
    conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
    TfrmPagaFatture& pagamento = istanza(frmPagaFatture);
    dialogs.expectModal([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        clic(d, "btnAggiungi");
        dialogs.expectModal([&](QDialog& r) {
            QApplication::setActiveWindow(&r);
            clic(r, "Button1");
            auto* banca = r.findChild<bv::DBLookupComboBox*>("DBLookupComboBox4");
            scegliVoce(banca, "Banca Due");
            dialogs.expectMessage("Sei sicuro di voler pagare le scadenze ?", bv::mbYes);
            dialogs.expectMessage("Attenzione la fattura è già stata esportata in fattura elettronica",
                                  si ? bv::mbYes : bv::mbNo);
            if (si) dialogs.expectMessage("pagamenti registrati con successo!");
            clic(r, "BitBtn2");
            if (!si) {
                EXPECT_TRUE(r.isVisible());
                EXPECT_TRUE(banca->keyValue().isNull() || banca->keyValue().toInt() == 0);
                EXPECT_EQ(banche(), "1 1");
                dialogs.expectMessage("Sei sicuro di voler pagare le scadenze ?", bv::mbYes);
                dialogs.expectMessage("pagamenti registrati con successo!");
                clic(r, "BitBtn2");
            }
            EXPECT_FALSE(r.isVisible());
            return int(QDialog::Accepted);
        });
        clic(d, "BitBtn2");
        clic(d, "spdIndietro");
        return int(QDialog::Accepted);
    });
    pagamento.apri(Parte::Cliente, 3);
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(banche(), si ? "2p2 1" : "1p1 1");
}

INSTANTIATE_TEST_SUITE_P(Casi, PagaFattureEsportata, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "si" : "no"); });

}  // namespace
