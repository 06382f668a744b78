/*
 * Drives the sale and purchase windows as a user would and checks the VAT rate, unit price and
 * total that a row is stored with. The fixture fills the archive with one document per kind. A
 * test then opens a document from its list, runs a step inside the open form and reads the stored
 * row back by SQL. Replies to dialogs are scripted: a handler or a message is queued before the
 * click that brings it up, because that click returns only once the dialog has closed. The
 * database and the dialog queue are shared by the whole test, so loops delete their rows before
 * the next round, and dialogs.done() at the end checks that the script was used up.
 */
#include "BrenvoltPaths.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "einvoice/FatturaPARicevuta.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmOrdini.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/programma/ArchivioSpeditoFixture.h"
#include "support/ClicPulsante.h"
#include "support/DataModuleFixture.h"
#include "support/SceltaLista.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The refusal expected when a row is saved with its rate still empty. The saving steps below queue
// it before pressing spdIndietro.
const QString kManca = u"Attenzione manca l'Aliquota Iva"_s;
const QString kAnnulla = u"Sei sicuro di voler annullare l'inserimento ?"_s;

// Rounds to four decimals, the precision at which unit prices are compared: 10 × 100 / 122 =
// 8.19672… becomes 8.1967, and 10 × 100 / 110 becomes 9.0909.
double quattroDecimali(double v) { return std::round(v * 10000) / 10000; }

// The shipped archive (its VAT rates, the options' standard rate empty) with the charges the
// options state VAT included, a customer, a supplier's invoice, and one document of every kind
// with the charge buttons.
class RigheSenzaEditor : public ArchivioSpeditoTest {
protected:
    // The base set-up comes first because the script below needs its open database. A failed
    // ASSERT in the base leaves only the base function, so HasFatalFailure is what stops this one
    // from going on without an archive.
    void SetUp() override
    {
        ArchivioSpeditoTest::SetUp();
        if (HasFatalFailure()) return;
        // The 10 and the 2 are the amounts the tests expect back as totals, so they must agree
        // with the figures in the tests. The percentage mode is switched off here and turned on
        // only by the test on percentage charges. Supplier 7 is the one the purchase invoice, and
        // later the credit note and the order, refer to.
        conn().execScript(
            "update opzioni set Spese_di_Trasporto = 10, Spese_di_Incasso = 2, SpeseTrasporto_Percentuale = 0;"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Corriere Srl', 0);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore) values (50, 1, 0, 1, '123', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 7, 'Corriere Srl');"
            "insert into Ddt (Numero, Data, Cliente_ID, Cliente) values (1, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
            "insert into PreventiTestata (Numero, Data, Cliente_ID, Cliente) values (1, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
            "insert into OrdiniClientiTestata (Numero, NumeroInterno, Data, Cliente_ID, Cliente) values"
            " (1, 1, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
            "insert into TotaliCo (Numero, Data, Cliente_Id) values (1, '2026-03-02 00:00:00', 1);"
            "insert into ContrattiTestata (Numero, Data, Cliente_ID, Cliente, ModPagamento_Id) values"
            " (1, '2026-03-02 00:00:00', 1, 'Mario Rossi', 0);");
        // The rows above went in by plain SQL, past the data module's datasets, so its queries are
        // reopened before a list looks for them.
        riapriQuery(*dm);
    }
    // Opens purchase invoice 50, or supplier credit note 60 when nota is true, from its own list
    // and runs passo on the form. The credit note is inserted on the first request and reused by
    // later calls in the same test, hence the count. If the document is not found the ASSERT
    // leaves this function without running passo, so callers check that their record was filled.
    void suCarico(const std::function<void(QDialog&)>& passo, bool nota = false)
    {
        if (nota && conn().scalar("select count(*) from fattura where ID = 60").toInt() == 0) {
            conn().exec("insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione,"
                        " Fornitore_ID, Fornitore) values (60, 1, 1, 1, 'NC1', '2026-03-07 00:00:00', '2026-03-07 00:00:00',"
                        " 7, 'Corriere Srl')");
            riapriQuery(*dm);
        }
        TfrmGrigliaCarico& lista = nota ? istanza(frmGrigliaNoteCreditoFornitori) : istanza(frmGrigliaCarico);
        ASSERT_TRUE(lista.query()->locate("ID", nota ? 60 : 50));
        // Queued before spdAvantiClick, which opens the form. Holding passo by reference works
        // because the form is run and closed before suCarico returns.
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            passo(form);
            // The step has added and removed rows through the form, so the flag is put back to 0
            // before the form is left.
            static_cast<TfrmCarico&>(form).RecordModificato = 0;
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }

    // The form's button of this caption, pressed as the user does.
    static void clicTesto(QWidget& f, const QString& testo)
    {
        // The first button with exactly this caption is used. When there is none, FAIL ends only
        // this helper and the test goes on with a recorded failure.
        for (QToolButton* b : f.findChildren<QToolButton*>())
            if (b->text() == testo) {
                // A hidden widget cannot be given a real mouse click, so its signal is raised
                // directly with click().
                if (b->isVisible()) QTest::mouseClick(b, Qt::LeftButton);
                else b->click();
                return;
            }
        FAIL() << testo.toStdString();
    }
    // Selecting the old text first makes the first key replace it rather than add to it. The value
    // is sent as key strokes, not with setText, so the field sees it as typed. No Return is sent:
    // callers add it where the entry must be confirmed.
    static void scrivi(QLineEdit* e, const QString& testo)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
    // Reads a field as the Italian format shows it, so "10,00" gives 10. Text that is not a
    // number, an empty field included, gives 0, which is why an empty total is tested on the text
    // itself.
    static double mostrato(QLineEdit* e) { return QLocale(QLocale::Italian).toDouble(e->text()); }
};

// Every way a charge row or an article is made without an editor of its own, with the options'
// standard rate empty (as shipped) or set at 10 %: each ends at a real rate with its record and
// the amount its source states. A charge's editor asks for the rate where there is none, and the
// 10,00 the options state with VAT stays 10,00 at the 22 % chosen, its taxable worked back from it.
TEST_F(RigheSenzaEditor, EveryRowOrArticleMadeWithoutAnEditorHasARealRateAndItsStatedAmount)
{
    struct Spesa {
        const char* pulsante;
        double importo;
    };
    // The captions are those of the buttons on the form, and the amounts repeat the two options
    // written in SetUp.
    const Spesa spese[] = {{"Spese di Trasporto", 10}, {"Spese di Incasso", 2}};
    struct Via {
        const char* nome;
        const TipoDocumento& tipo;
        std::function<void(const std::function<void(QDialog&)>&)> apri;
        bool senzaEditor = false;  // with a standard rate the charge is added at it and no editor opens
    };
    // Each entry pairs a document type, which names the row table and total column, with the way
    // to open a document of that type. Only the contract adds a charge without an editor, and only
    // when there is a standard rate.
    const Via vie[] = {
        {"invoice", fatturaVendita(), [&](auto passo) { suFattura(passo); }},
        {"DDT", ddtVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaDDT), passo); }},
        {"quote", preventivoVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaPreventivi), passo); }},
        {"voucher", buonoVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaConti), passo); }},
        {"contract", contrattoVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaContratti), passo); }, true},
        {"purchase invoice", fatturaAcquisto(), [&](auto passo) { suCarico(passo); }},
    };
    // Six kinds of document, two charges and two settings of the standard rate give 24 rounds,
    // each named by the trace so that a failure can be placed.
    for (const Via& v : vie) {
        for (const Spesa& s : spese) {
            for (const bool standard : {false, true}) {
                SCOPED_TRACE(std::string(v.nome) + ", " + s.pulsante + (standard ? ", standard 10 %" : ", no standard rate"));
                aliquotaStandard(standard);
                // False only for a contract with the standard rate set. No editor is scripted
                // then, and the row must come out at 10 % instead of the 22 % chosen in the
                // editor.
                const bool editor = !(v.senzaEditor && standard);
                // Declared outside the step so that it outlives the form. It stays empty if the
                // step did not get as far as reading the row, which the ASSERT below catches.
                QSqlRecord riga;
                v.apri([&](QDialog& documento) {
                    if (editor)
                        dialogs.expectModal([&](QDialog& d) {
                            auto* e = dynamic_cast<TfrmModificaRigheDocumento*>(&d);
                            // Another kind of dialog is turned away with Rejected, so the lines
                            // below do not work through a null pointer.
                            EXPECT_NE(e, nullptr);
                            if (!e) return int(QDialog::Rejected);
                            // What will be stored: the stated amount, whatever the rate.
                            EXPECT_DOUBLE_EQ(mostrato(e->DBEdit4), s.importo);
                            EXPECT_EQ(e->DBLookupComboBox1->currentText().isEmpty(), !standard);
                            if (!standard) {
                                // The first save has no rate: it must show the message, set
                                // SalvataggioFallito to 1 and leave the editor open for the choice
                                // that follows. The second save must bring the flag back to 0.
                                dialogs.expectMessage(kManca);
                                clicPulsante(*e, "spdIndietro");
                                EXPECT_EQ(e->SalvataggioFallito, 1);
                            }
                            scegliDallaLista(e->DBLookupComboBox1, u"Iva 22%"_s);
                            // Choosing the rate moves the unit price, not the total: with 10,00 at
                            // 22 % the unit becomes 8,1967.
                            EXPECT_DOUBLE_EQ(mostrato(e->DBEdit4), s.importo);
                            clicPulsante(*e, "spdIndietro");
                            EXPECT_EQ(e->SalvataggioFallito, 0);
                            return int(QDialog::Accepted);
                        });
                    clicTesto(documento, QString::fromUtf8(s.pulsante));
                    // The click has returned, so the editor is closed and the row stored. Table
                    // and total column differ by document type and come from v.tipo; the highest
                    // rowid is the charge just added.
                    riga = conn().firstRow(u"select AliquotaIva, Iva_ID, ValoreUnitario, %1 from %2 where TipoRiga in ('T', 'S')"
                                           " order by rowid desc limit 1"_s.arg(QLatin1String(v.tipo.righe.colonnaTotale),
                                                                                QLatin1String(v.tipo.righe.tabella)));
                    // Done while the form is still open, so that the next round starts from a
                    // document without charges.
                    conn().exec(u"delete from %1 where TipoRiga in ('T', 'S')"_s.arg(QLatin1String(v.tipo.righe.tabella)));
                });
                ASSERT_FALSE(riga.isEmpty());
                const double aliquota = editor ? 22 : 10;
                EXPECT_FALSE(riga.isNull(0));
                EXPECT_DOUBLE_EQ(riga.value(0).toDouble(), aliquota);
                EXPECT_EQ(riga.value(1).toInt(), editor ? iva22 : iva10);
                // The taxable is worked back from the stated amount. For 10 it is 8.1967 at 22 %
                // and 9.0909 at 10 %; for 2 it is 1.6393 and 1.8182. The total must stay exactly
                // the stated amount.
                EXPECT_DOUBLE_EQ(riga.value(2).toDouble(), quattroDecimali(s.importo * 100 / (100 + aliquota)));
                EXPECT_DOUBLE_EQ(riga.value(3).toDouble(), s.importo);
            }
        }
    }

    // A supplier's file, 4 × 5,00 at 22 % of an article not in the archive, marked up by 50 %: the
    // new article sells at the line's rate, whatever the standard one.
    conn().execScript(
        "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567890', CodFisc = '01234567890',"
        " CodiceSdi = 'abc1234';"
        "update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1, AggiornaSoltanto_Articoli_Xml = 0,"
        " PercentualeRicarico_Articoli_Xml = 50;");
    QFile originale(QStringLiteral(BRENVOLT_SOURCE_DIR "/tests/einvoice/fatture/ean.xml"));
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
    const QByteArray xml = originale.readAll();
    QTemporaryDir cartella;
    for (const bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "e-invoice import, standard 10 %" : "e-invoice import, no standard rate");
        aliquotaStandard(standard);
        // Makes the article unknown again, so that the second pass creates it anew instead of
        // finding the one from the first.
        conn().exec("delete from prezziar where Barre = '8009999000017'");
        const QString file = cartella.filePath(standard ? u"b.xml"_s : u"a.xml"_s);
        QFile copia(file);
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        // The replacement works on a copy, leaving xml as read for the next pass. Each pass gets
        // its own file and document number, so the second import does not bring in the same
        // invoice twice.
        copia.write(QByteArray(xml).replace("<Numero>E-9</Numero>", standard ? "<Numero>E-9B</Numero>" : "<Numero>E-9A</Numero>"));
        // Closing writes out the buffered bytes before the import opens the file by its path.
        copia.close();
        // The question is scripted for the first pass only. The second import is expected to run
        // without it, although the article has been deleted again.
        if (!standard) dialogs.expectMessage(u"non è codificato in archivio"_s, bv::mbYes);
        ASSERT_EQ(ImportaFatturaPA(conn(), CaricaXml(LeggiFileFatturaPA(file)), u"PROVA"_s).documenti.size(), 1u);
        const QSqlRecord a = conn().firstRow("select AliquotaIva, Iva_Id, Prezzo, PrezzoCompleto, Fornitore_AliquotaIva,"
                                             " Fornitore_Iva_id from prezziar where Barre = '8009999000017'");
        ASSERT_FALSE(a.isEmpty());
        EXPECT_DOUBLE_EQ(a.value(0).toDouble(), 22);
        EXPECT_EQ(a.value(1).toInt(), iva22);
        // The purchase price of 5,00 plus 50 % gives 7,50 net, and 7,50 plus 22 % gives 9,15 with
        // VAT. Both the selling and the purchase rate must be the line's 22 %, also when the
        // standard rate is 10 %.
        EXPECT_DOUBLE_EQ(a.value(2).toDouble(), 7.5);
        EXPECT_DOUBLE_EQ(a.value(3).toDouble(), 9.15);
        EXPECT_DOUBLE_EQ(a.value(4).toDouble(), 22);
        EXPECT_EQ(a.value(5).toInt(), iva22);
    }
    EXPECT_TRUE(dialogs.done());
}

// A row typed without a rate shows no total (none is known yet), by key, paste or the rate's
// Delete; the rate chosen shows and stores the row's true total.
TEST_F(RigheSenzaEditor, ARowWithoutARateShowsNoTotalUntilOneIsChosen)
{
    QSqlRecord riga;
    suFattura([&](QDialog& documento) {
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
            EXPECT_TRUE(e.DBEdit4->text().isEmpty());
            scrivi(e.DBEdit6, u"100"_s);
            // Return confirms the entry. The unit is kept as 100 while the total stays blank; the
            // 22 % chosen next turns it into 122.
            QTest::keyClick(e.DBEdit6, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(mostrato(e.DBEdit6), 100);
            EXPECT_TRUE(e.DBEdit4->text().isEmpty()) << e.DBEdit4->text().toStdString();
            scegliDallaLista(e.DBLookupComboBox1, u"Iva 22%"_s);
            EXPECT_DOUBLE_EQ(mostrato(e.DBEdit4), 122);
            // The rate taken away again: its total goes with it.
            e.DBLookupComboBox1->setFocus();
            QTest::keyClick(e.DBLookupComboBox1, Qt::Key_Delete);
            EXPECT_TRUE(e.DBLookupComboBox1->currentText().isEmpty());
            EXPECT_TRUE(e.DBEdit4->text().isEmpty()) << e.DBEdit4->text().toStdString();
            // A price pasted with the mouse's menu or the keys counts as one typed.
            QApplication::clipboard()->setText(u"50"_s);
            e.DBEdit6->setFocus();
            e.DBEdit6->selectAll();
            QTest::keyClick(e.DBEdit6, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(e.DBEdit6, Qt::Key_Return);
            EXPECT_TRUE(e.DBEdit4->text().isEmpty()) << e.DBEdit4->text().toStdString();
            // No rate anywhere to work a price back from a total at.
            dialogs.expectMessage(u"Attenzione manca l'Aliquota Iva: sceglierla prima di calcolare il valore unitario"_s);
            scrivi(e.DBEdit4, u"61"_s);
            clicPulsante(e, "BitBtn1");
            EXPECT_DOUBLE_EQ(mostrato(e.DBEdit6), 50);
            scegliDallaLista(e.DBLookupComboBox1, u"Iva 22%"_s);
            EXPECT_DOUBLE_EQ(mostrato(e.DBEdit4), 61);
            clicPulsante(e, "spdIndietro");
            EXPECT_EQ(e.SalvataggioFallito, 0);
            return int(QDialog::Accepted);
        });
        clicTesto(documento, u"Articolo non in archivio"_s);
        // Read inside the step, after the editor has closed; the highest IDX is the row just
        // added.
        riga = conn().firstRow("select AliquotaIva, Iva_ID, ValoreUnitario, ValoreTotale from fattdett order by IDX desc limit 1");
    });
    ASSERT_FALSE(riga.isEmpty());
    EXPECT_DOUBLE_EQ(riga.value(0).toDouble(), 22);
    EXPECT_EQ(riga.value(1).toInt(), iva22);
    EXPECT_DOUBLE_EQ(riga.value(2).toDouble(), 50);
    EXPECT_DOUBLE_EQ(riga.value(3).toDouble(), 61);
    EXPECT_TRUE(dialogs.done());
}

// A transport charge the options make a percentage of the taxable is a net amount: without a rate
// its total is not known yet, and a rate chosen adds to it rather than coming off it.
TEST_F(RigheSenzaEditor, APercentTransportChargeIsNetAndWaitsForItsRate)
{
    conn().exec("update opzioni set SpeseTrasporto_Percentuale = 1, SpeseTrasporto_Percentuale_Valore = 5");
    for (const bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard 10 %" : "no standard rate");
        aliquotaStandard(standard);
        // Clears the sales invoice of the previous pass so that ID 60 can be inserted again. The
        // purchase invoice has Carico 1 and is left alone.
        conn().exec("delete from fattura where Carico = 0");
        conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, TotImponibile)"
                    " values (60, 0, 0, 1, '2026-03-02 00:00:00', 1, 200)");
        // The charge is added by a direct call, with no window and so no scripted dialog. The
        // returned key is used to read exactly this row.
        const qint64 riga = AggiungiSpeseTrasporto(conn(), fatturaVendita(), 60);
        const QSqlRecord r = conn().firstRow("select ValoreUnitario, ValoreTotale, AliquotaIva from fattdett where IDX = ?", {riga});
        // 5 % of the taxable 200 is 10, taken as net. With the standard 10 % the total is 11;
        // without a rate it must be stored as null, not as 0 or 10.
        EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 10);
        EXPECT_EQ(r.isNull(1), !standard);
        if (standard) EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 11);
        // The percentage setting concerns the transport charge alone: the collection charge is
        // still an amount with VAT included.
        EXPECT_FALSE(SpesaIvaInclusa(conn(), fatturaVendita(), u"T"_s));
        EXPECT_TRUE(SpesaIvaInclusa(conn(), fatturaVendita(), u"S"_s));
    }
}

// A charge's unit the user typed stays its unit when only its rate changes on a later opening,
// and the total follows it; the charge as the options state it with VAT keeps its 10,00 however
// often its rate changes. On an invoice and on the purchase side.
TEST_F(RigheSenzaEditor, AChargesTypedUnitStaysWhenOnlyItsRateChangesLater)
{
    struct Caso {
        const char* nome;
        const char* prima;
        const char* unitario;  // typed in the first opening (nullptr: the options' charge)
        double totalePrima;
        const char* poi;       // the only change of the second opening
        double aliquota, valore, totale;
    };
    // A typed 15 stays the unit, so its total moves between 15 × 1,22 = 18,30 and 15 × 1,10 =
    // 16,50. With nothing typed it is the total of 10 that stays, and the unit becomes 10 / 1,10 =
    // 9,0909.
    const Caso casi[] = {
        {"net typed at 22 %, then 10 %", "Iva 22%", "15", 18.30, "Iva 10%", 10, 15, 16.50},
        {"net typed at 10 %, then 22 %", "Iva 10%", "15", 16.50, "Iva 22%", 22, 15, 18.30},
        {"the options' 10,00 at 22 %, then 10 %", "Iva 22%", nullptr, 10, "Iva 10%", 10, 9.0909, 10},
    };
    struct Via {
        const char* nome;
        const TipoDocumento& tipo;
        std::function<void(const std::function<void(QDialog&)>&)> apri;
    };
    const Via vie[] = {
        {"invoice", fatturaVendita(), [&](auto passo) { suFattura(passo); }},
        {"purchase invoice", fatturaAcquisto(), [&](auto passo) { suCarico(passo); }},
        {"supplier credit note", notaCreditoFornitore(), [&](auto passo) { suCarico(passo, true); }},
        {"supplier order", ordineFornitore(), [&](auto passo) { suDocumento(istanza(frmGrigliaOrdini), passo); }},
    };
    // SetUp makes no supplier order, so the last entry of vie needs this one before the loop opens
    // it.
    conn().exec("insert into OrdiniTestata (Numero, Data, Fornitore_ID, Fornitore) values (1, '2026-03-02 00:00:00', 7,"
                " 'Corriere Srl')");
    // The same handler serves both openings. The rate is chosen before the unit is typed, so the
    // price is entered on a row that already has one; a null unitario leaves the price untouched.
    const auto scegliESalva = [&](QDialog& d, const char* aliquota, const char* unitario) {
        QApplication::setActiveWindow(&d);
        auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
        scegliDallaLista(e.DBLookupComboBox1, QString::fromUtf8(aliquota));
        if (unitario) {
            scrivi(e.DBEdit6, QString::fromUtf8(unitario));
            QTest::keyClick(e.DBEdit6, Qt::Key_Return);
        }
        clicPulsante(e, "spdIndietro");
        // A refused save keeps the editor open, so a closed one shows that the row was accepted.
        EXPECT_FALSE(d.isVisible());
        return int(QDialog::Accepted);
    };
    for (const Via& v : vie) {
        const QString riga = u"select AliquotaIva, ValoreUnitario, TotaleImponibile, %1 from %2 where TipoRiga = 'T'"
                             " order by rowid desc limit 1"_s.arg(QLatin1String(v.tipo.righe.colonnaTotale),
                                                                  QLatin1String(v.tipo.righe.tabella));
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(v.nome) + ", " + k.nome);
            QSqlRecord prima, dopo;
            v.apri([&](QDialog& documento) {
                // The first editor is opened by the charge button and the second by spdAvantiDett
                // on the stored row. Each handler is queued just before its click, and the row is
                // read after each so that the two states can be compared.
                dialogs.expectModal([&](QDialog& d) { return scegliESalva(d, k.prima, k.unitario); });
                clicTesto(documento, u"Spese di Trasporto"_s);
                prima = conn().firstRow(riga);
                dialogs.expectModal([&](QDialog& d) { return scegliESalva(d, k.poi, nullptr); });
                clicPulsante(documento, "spdAvantiDett");
                dopo = conn().firstRow(riga);
                conn().exec(u"delete from %1 where TipoRiga = 'T'"_s.arg(QLatin1String(v.tipo.righe.tabella)));
            });
            ASSERT_FALSE(prima.isEmpty());
            ASSERT_FALSE(dopo.isEmpty());
            EXPECT_DOUBLE_EQ(prima.value(3).toDouble(), k.totalePrima);
            EXPECT_DOUBLE_EQ(dopo.value(0).toDouble(), k.aliquota);
            // Unit and taxable are compared at four decimals, since 10 / 1,10 has no exact decimal
            // form. They are equal for these charges, while the totals must match as they are.
            EXPECT_DOUBLE_EQ(quattroDecimali(dopo.value(1).toDouble()), k.valore);
            EXPECT_DOUBLE_EQ(quattroDecimali(dopo.value(2).toDouble()), k.valore);
            EXPECT_DOUBLE_EQ(dopo.value(3).toDouble(), k.totale);
        }
    }
    EXPECT_TRUE(dialogs.done());
}

// On a purchase, an article without a purchase rate read by barcode opens its editor on the rate:
// the next barcodes scanned do not land in the row's code. A charge or a free row added by
// mistake on a supplier credit note is withdrawn while its rate is still empty.
TEST_F(RigheSenzaEditor, APurchaseRowWaitingForItsRateOpensOnItAndANewOneCanBeWithdrawn)
{
    // The article has a purchase price but is given no purchase rate, which is what makes the
    // editor open after the scan.
    conn().exec("insert into prezziar (Id, Codice, Descrizione, Barre, Fornitore_ValoreUnitario, annullato)"
                " values (900, 'NAS-1', 'Nastro', '8001234000011', 0.6, 0)");
    for (const bool nota : {false, true}) {
        SCOPED_TRACE(nota ? "supplier credit note" : "purchase invoice");
        const char* tabella = nota ? "NotaCreditoCaricoRighe" : "Movimenti";
        suCarico(
            [&](QDialog& documento) {
                dialogs.expectModal([&](QDialog& d) {
                    QApplication::setActiveWindow(&d);
                    auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
                    EXPECT_EQ(QApplication::focusWidget(), e.DBLookupComboBox1);
                    // The keys go to whatever widget has the focus, as a barcode reader's would.
                    // Were that the code field, the second barcode would end up in it and the
                    // check for NAS-1 would fail.
                    if (QWidget* fuoco = QApplication::focusWidget()) QTest::keyClicks(fuoco, u"8001234000066"_s);
                    EXPECT_EQ(e.DBEdit8->text().toStdString(), "NAS-1");
                    scegliDallaLista(e.DBLookupComboBox1, u"Iva 22%"_s);
                    clicPulsante(e, "spdIndietro");
                    EXPECT_FALSE(d.isVisible());
                    return int(QDialog::Accepted);
                });
                auto* barre = documento.findChild<QLineEdit*>(u"txtCodiceBarre"_s);
                ASSERT_NE(barre, nullptr);
                barre->setFocus();
                QTest::keyClicks(barre, u"8001234000011"_s);
                // Return ends the barcode and sets off the search for the article, so the editor's
                // handler has to be queued by then.
                QTest::keyClick(barre, Qt::Key_Return);
            },
            nota);
        // The count in the same query shows that the second barcode, typed while the editor was
        // open, did not add a row of its own.
        const QSqlRecord r = conn().firstRow(u"select Codice, Um, AliquotaIva, count(*) from %1"_s.arg(QLatin1String(tabella)));
        EXPECT_EQ(r.value(0).toString().toStdString(), "NAS-1");
        EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 1);
        EXPECT_DOUBLE_EQ(r.value(2).toDouble(), 22);
        EXPECT_EQ(r.value(3).toInt(), 1);
        conn().exec(u"delete from %1"_s.arg(QLatin1String(tabella)));
    }

    for (const char* pulsante : {"Spese di Trasporto", "Spese di Incasso", "Articolo non in archivio"}) {
        SCOPED_TRACE(pulsante);
        suCarico(
            [&](QDialog& documento) {
                dialogs.expectModal([&](QDialog& d) {
                    QApplication::setActiveWindow(&d);
                    auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
                    EXPECT_TRUE(e.isSpeedButtonVisible(u"spdAnnulla"_s));
                    // The refused save must leave the editor open, and the row must still be
                    // cancellable after it. The yes to the confirmation then closes the editor.
                    dialogs.expectMessage(kManca);
                    clicPulsante(e, "spdIndietro");
                    EXPECT_TRUE(d.isVisible());
                    dialogs.expectMessage(kAnnulla, bv::mbYes);
                    clicPulsante(e, "spdAnnulla");
                    EXPECT_FALSE(d.isVisible());
                    return int(QDialog::Accepted);
                });
                clicTesto(documento, QString::fromUtf8(pulsante));
            },
            true);
        // Closing the editor is not enough: the new row must also be gone from the credit note's
        // table.
        EXPECT_EQ(conn().scalar("select count(*) from NotaCreditoCaricoRighe where NotaCredito_ID = 60").toInt(), 0);
    }
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
