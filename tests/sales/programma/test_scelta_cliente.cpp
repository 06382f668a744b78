#include "sales/ScegliVoce.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmDDT.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmNotaCredito.h"
#include "sales/TfrmPreventiviOrdini.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

// The three ways a user names a document's customer must lead to the same save checks: a choice
// stored quietly (its terms' schedule) is not a save the user has seen checked.

namespace {

enum class Via { Elenco, Trova, Digitato };

const char* nomeVia(Via v)
{
    switch (v) {
    case Via::Elenco: return "look-up";
    case Via::Trova: return "Trova";
    case Via::Digitato: return "typed";
    }
    return "";
}

// Customer 1 "Rossi Mario" pays by "Bonifico 30/60" (two instalments), customer 2 "Verdi Anna" has no
// terms on the card; article A1 is 10,00 + 22 %.
class SceltaCliente : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza) values"
            " (1, 'Rimessa diretta', 0, null, null), (2, 'Bonifico 30/60', 2, 30, 60);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Pagamento_ID) values"
            " (1, 'Rossi Mario', 'Mario Rossi', 2), (2, 'Verdi Anna', 'Anna Verdi', 0);"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, AliquotaIva, Iva_Id) values"
            " (1, 'A1', 'Bullone', 10, 10, 22, 1);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1;");
        riapriQuery(*dm);
    }
    void TearDown() override
    {
        TForm7::sceltaCliente = nullptr;
        TfrmDDT::sceltaCliente = nullptr;
        TfrmDocumentoCliente::sceltaCliente = nullptr;
    }
    double numero(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p).toDouble(); }

    // The customer named as the user does: picked in the look-up's list, found with "Cerca" (the
    // customer list answering `id`), or its name's first letter typed into the look-up and Return.
    static void scegli(QWidget& form, bv::DBLookupComboBox* cliente, Via via, int id, const QString& nome,
                       std::function<QVariant()>& trova)
    {
        switch (via) {
        case Via::Elenco:
            scegliVoce(cliente, nome);
            break;
        case Via::Trova:
            trova = [id] { return QVariant(id); };
            QTest::mouseClick(form.findChild<QAbstractButton*>("spdTrova"), Qt::LeftButton);
            break;
        case Via::Digitato:
            cliente->setFocus();
            QTest::keyClick(cliente, nome.at(0).toLatin1());
            QTest::keyClick(cliente, Qt::Key_Return);
            break;
        }
    }
    static void pagina(QTabWidget* pagine, int indice)
    {
        QTabBar* barra = pagine->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    }
    // Typed as the user does, closed by Return.
    static void scrivi(QLineEdit* campo, const QString& testo)
    {
        campo->setFocus();
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    static void indietro(QWidget& form) { QTest::mouseClick(form.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton); }

    ScriptedDialogs dialogs;
};

// An invoice or a credit note: customer card with or without terms × options with or without
// standard terms × the way the customer is chosen.
struct Caso {
    bool fattura;
    Via via;
    bool terminiCliente;
    bool terminiOpzioni;
};

class SceltaClienteDocumento : public SceltaCliente, public testing::WithParamInterface<Caso> {};

TEST_P(SceltaClienteDocumento, IsStoredWithTermsAndInstalmentsThatAddUpOrStopsTheUser)
{
    const Caso k = GetParam();
    conn().exec(QStringLiteral("update opzioni set ModPagamento_Id = %1").arg(k.terminiOpzioni ? u"1" : u"null"));
    riapriQuery(*dm);
    const int cliente = k.terminiCliente ? 1 : 2;
    const QString nome = k.terminiCliente ? QStringLiteral("Rossi Mario") : QStringLiteral("Verdi Anna");
    // What the stored document must owe by: the card's terms, else the options', else the user's. A
    // credit note takes the card's terms even when they are none, and so asks for them.
    const bool senzaTermini = !k.terminiCliente && (!k.terminiOpzioni || !k.fattura);
    const int attesi = k.terminiCliente || senzaTermini ? 2 : 1;
    const QString manca = QStringLiteral("Attenzione manca la Modalità di pagamento");

    dialogs.expectModal([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto& f = static_cast<EditorDocumentoVendita&>(d);
        auto* lookup = f.findChild<bv::DBLookupComboBox*>(k.fattura ? "DBLookupComboBox2" : "DBLookupComboBox3");
        scegli(f, lookup, k.via, cliente, nome, TForm7::sceltaCliente);
        EXPECT_EQ(lookup->currentText(), nome);
        if (senzaTermini) {
            // Neither the rows nor "Indietro" go past the missing terms; the customer stays chosen.
            dialogs.expectMessage(manca);
            pagina(f.PageControl1, 1);
            EXPECT_EQ(f.PageControl1->currentIndex(), 0);
            EXPECT_EQ(f.focusWidget(), f.DBLookupComboBox6);
            dialogs.expectMessage(manca);
            indietro(f);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(lookup->currentText(), nome);
            scegliVoce(f.DBLookupComboBox6, QStringLiteral("Bonifico 30/60"));
        }
        pagina(f.PageControl1, 1);
        EXPECT_EQ(f.PageControl1->currentIndex(), 1);
        scrivi(f.Edit1, QStringLiteral("A1"));
        indietro(f);
        EXPECT_FALSE(f.isVisible());
        return int(QDialog::Accepted);
    });
    if (k.fattura) istanza(frmGrigliaFatture).spdInserisciClick();
    else istanza(frmGrigliaNoteCredito).spdInserisciClick();
    EXPECT_TRUE(dialogs.done());

    const QVariant id = conn().scalar("select max(ID) from fattura where FattNota = ?", {!k.fattura});
    EXPECT_EQ(conn().scalar("select Cliente_ID from fattura where ID = ?", {id}).toInt(), cliente);
    EXPECT_EQ(conn().scalar("select ModPagamento_Id from fattura where ID = ?", {id}).toInt(), attesi);
    const double dovuto = numero("select TotFattura from fattura where ID = ?", {id});
    EXPECT_DOUBLE_EQ(dovuto, 12.2);
    EXPECT_EQ(conn().scalar("select count(*) from FatturaScadenze where Fattura_ID = ?", {id}).toInt(), attesi == 2 ? 2 : 1);
    EXPECT_NEAR(numero("select sum(Importo) from FatturaScadenze where Fattura_ID = ?", {id}), dovuto, 0.001);
}

std::vector<Caso> casi()
{
    std::vector<Caso> v;
    for (bool fattura : {true, false})
        for (Via via : {Via::Elenco, Via::Trova, Via::Digitato})
            for (bool cliente : {true, false})
                for (bool opzioni : {true, false}) v.push_back({fattura, via, cliente, opzioni});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Vie, SceltaClienteDocumento, testing::ValuesIn(casi()), [](const auto& info) {
    const Caso& k = info.param;
    std::string n = std::string(k.fattura ? "Fattura" : "NotaCredito") + "_" + nomeVia(k.via);
    n += k.terminiCliente ? "_CardTerms" : "_NoCardTerms";
    n += k.terminiOpzioni ? "_OptionTerms" : "_NoOptionTerms";
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
});

// Stopped for the missing terms, a new invoice can still be withdrawn: nothing of it stays.
TEST_F(SceltaCliente, AnInvoiceStoppedForItsTermsCanBeWithdrawn)
{
    conn().exec("update opzioni set ModPagamento_Id = null");
    riapriQuery(*dm);
    dialogs.expectModal([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto& f = static_cast<TForm7&>(d);
        scegli(f, f.DBLookupComboBox2, Via::Trova, 2, QStringLiteral("Verdi Anna"), TForm7::sceltaCliente);
        dialogs.expectMessage("Attenzione manca la Modalità di pagamento");
        indietro(f);
        EXPECT_TRUE(f.isVisible());
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdAnnulla"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return int(QDialog::Accepted);
    });
    istanza(frmGrigliaFatture).spdInserisciClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(conn().scalar("select count(*) from fattura").toInt(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from FatturaScadenze").toInt(), 0);
}

// A transport document and a quote, each stored without a field its save requires: whichever way
// its customer is chosen, "Indietro" asks for the field, and the customer is stored once it is given.
TEST_F(SceltaCliente, TransportDocumentAndQuoteRunTheirChecksWhicheverWayTheCustomerIsChosen)
{
    for (Via via : {Via::Elenco, Via::Trova, Via::Digitato}) {
        SCOPED_TRACE(nomeVia(via));
        conn().execScript(
            "delete from Ddt; delete from PreventiTestata;"
            "insert into Ddt (Numero, Data, Cliente_ID, Cliente, Natura, Quantita) values"
            " (1, '2026-03-02 00:00:00', 1, 'Mario Rossi', null, '2 PZ');"
            "insert into PreventiTestata (Numero, Data, Cliente_ID, Cliente) values (1, null, 1, 'Mario Rossi');");
        form_DB->Table13->requery();
        form_DB->Table16->requery();

        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& f = static_cast<TfrmDDT&>(d);
            scegli(f, f.DBLookupComboBox1, via, 2, QStringLiteral("Verdi Anna"), TfrmDDT::sceltaCliente);
            dialogs.expectMessage("Attenzione manca la natura della merce da trasportare");
            indietro(f);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.DBLookupComboBox1->currentText(), "Verdi Anna");
            scrivi(f.DBEdit15, QStringLiteral("Merce"));
            indietro(f);
            EXPECT_FALSE(f.isVisible());
            return int(QDialog::Accepted);
        });
        istanza(frmGrigliaDDT).spdAvantiClick();
        EXPECT_EQ(conn().scalar("select Cliente_ID || '|' || Natura from Ddt").toString(), "2|Merce");

        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& f = static_cast<TfrmPreventivi&>(d);
            auto* lookup = f.findChild<bv::DBLookupComboBox*>("DBLookupComboBox2");
            scegli(f, lookup, via, 2, QStringLiteral("Verdi Anna"), TfrmDocumentoCliente::sceltaCliente);
            dialogs.expectMessage("Attenzione manca la data del preventivo");
            indietro(f);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(lookup->currentText(), "Verdi Anna");
            scrivi(f.findChild<QLineEdit*>("DBEdit3"), QStringLiteral("02/03/2026"));
            indietro(f);
            EXPECT_FALSE(f.isVisible());
            return int(QDialog::Accepted);
        });
        istanza(frmGrigliaPreventivi).spdAvantiClick();
        EXPECT_EQ(conn().scalar("select Cliente_ID from PreventiTestata").toInt(), 2);
        EXPECT_TRUE(dialogs.done());
    }
}

}  // namespace
