#include "sales/ClienteBonifico.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString avviso = u"il file già esportato non corrisponde più al documento"_s;

void clic(QWidget& form, const char* pulsante)
{
    QAbstractButton* b = form.findChild<QAbstractButton*>(pulsante);
    ASSERT_NE(b, nullptr) << pulsante;
    QTest::mouseClick(b, Qt::LeftButton);
}

void digita(QWidget& form, const char* campo, const QString& testo)
{
    auto* e = form.findChild<QLineEdit*>(campo);
    ASSERT_NE(e, nullptr) << campo;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Tab);
}

// What the user adds to an invoice not yet exported (no question, rightly), and types in the editor
// that opens on it while another workstation exports the invoice.
struct Aggiunta {
    const char* nome;
    const char* pagina;    // the editor's page holding the button
    const char* pulsante;  // "Aggiungi"
    std::function<void(QWidget& editor, const QString& cartella)> digita;
    const char* memorizzato;  // the SQL of what the archive then holds; one bound value: the invoice
    const char* atteso;       // once the user goes on
    bool scadenzeDaQuadrare;  // leaving the invoice tells that its instalments no longer add up
};
void PrintTo(const Aggiunta& a, std::ostream* os) { *os << a.nome; }

// Customer "Bianchi S.r.l." on "Bonifico 30/60"; an invoice of two "Bullone" rows, 6,10 on two
// instalments, not exported.
class EsportataDaAltraPostazione : public DataModuleTest, public ::testing::WithParamInterface<Aggiunta> {
protected:
    void SetUp() override
    {
        archivioClienteBonifico(conn());
        conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, Cliente, ModPagamento_Id,"
                    " DatiTrasmissione_FormatoTrasmissione) values (0, 0, 5, ?, 3, 'Bianchi S.r.l.', 3, 'FPR12')",
                    {bv::dateText(QDate::currentDate())});
        id = conn().lastInsertId();
        ASSERT_NE(AggiungiRigheArticoli(conn(), fatturaVendita(), id, {1, 1}), 0);
        riapriQuery(*dm);
    }
    // The other workstation's export, run to its end.
    void esporta()
    {
        QProcess altra;
        altra.start(QCoreApplication::applicationDirPath() + "/cambia_fattura",
                    QStringList{db.path(), QString::number(id), "esporta"});
        EXPECT_TRUE(altra.waitForFinished(60000));
        EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
    }

    QTemporaryDir cartella;
    ScriptedDialogs dialogs;
    qint64 id = 0;
};

// The go-ahead of "Aggiungi" was given for an invoice not exported; exported since, the editor asks
// before storing what was typed, and stores it once the user goes on.
TEST_P(EsportataDaAltraPostazione, TheEditorOfANewEntryAsksOnceTheInvoiceWasExported)
{
    const Aggiunta& a = GetParam();
    ASSERT_TRUE(form_DB->Table3->locate("ID", id));
    dialogs.expectModal([&](QDialog& fattura) {
        QApplication::setActiveWindow(&fattura);
        auto& f = static_cast<TForm7&>(fattura);
        f.PageControl1->setCurrentWidget(f.findChild<QWidget*>(a.pagina));
        dialogs.expectModal([&](QDialog& editor) {
            QApplication::setActiveWindow(&editor);
            esporta();
            a.digita(editor, cartella.path());
            dialogs.expectMessage(avviso, bv::mbYes);
            clic(editor, "spdIndietro");
            EXPECT_FALSE(editor.isVisible());
            return int(QDialog::Accepted);
        });
        clic(f, a.pulsante);
        if (a.scadenzeDaQuadrare) dialogs.expectMessage("Attenzione le scadenze del documento sommano 7,10", bv::mbNo);
        clic(f, "spdIndietro");
        EXPECT_FALSE(f.isVisible());
        return int(QDialog::Accepted);
    });
    istanza(frmGrigliaFatture).spdAvantiClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(conn().scalar(QString::fromUtf8(a.memorizzato), {id}).toString(), QString::fromUtf8(a.atteso));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, EsportataDaAltraPostazione,
    ::testing::Values(
        Aggiunta{"rata", "TabSheet1", "spdInserisciPiccolo",
                 [](QWidget& e, const QString&) {
                     digita(e, "DBEdit3", u"Acconto"_s);
                     digita(e, "DBEdit4", u"1"_s);
                 },
                 "select group_concat(printf('%.2f', Importo), ' ') from (select Importo from FatturaScadenze"
                 " where Fattura_ID = ? order by Id)",
                 "3.05 3.05 1.00", true},
        Aggiunta{"riga", "TabSheet2", "spdArticoloNonArchivio",
                 [](QWidget& e, const QString&) { digita(e, "DBEdit6", u"9"_s); },
                 "select group_concat(printf('%.2f', ValoreUnitario), ' ') from (select ValoreUnitario from fattdett"
                 " where NumFatt = ? order by IDX)",
                 "2.50 2.50 9.00", false},
        Aggiunta{"allegato", "TabSheet5", "spdInserisciAllegato",
                 [](QWidget& e, const QString& cartella) {
                     const QString percorso = cartella + u"/garanzia.pdf"_s;
                     QFile f(percorso);
                     ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                     f.write("%PDF-1.4\n");
                     f.close();
                     digita(e, "DBEdit1", u"Garanzia"_s);
                     digita(e, "DBEdit7", percorso);
                 },
                 "select group_concat(NomeAttachment) from Fattura_Allegati where Fattura_Id = ?", "Garanzia", false}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
