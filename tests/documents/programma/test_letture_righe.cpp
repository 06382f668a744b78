// A barcode reader types keystrokes into whatever field has the focus: they are pieces, never an
// amount. An editor opened to ask a rate keeps them in "Aliquota Iva" until one is chosen; an amount
// no row or document holds is refused where it is typed, naming the field, and a document whose total
// would pass what it holds is refused whole.
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "sales/TForm7.h"
#include "sales/TfrmModificaFatture.h"
#include "sales/programma/ArchivioSpeditoFixture.h"
#include "stock/TfrmScarico.h"
#include "support/ClicPulsante.h"
#include "support/SceltaLista.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmModificaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kLettura = u"8001234000073"_s;

// What a reader sends: each key to the field that has the focus when it arrives, then Enter.
void lettura(QWidget& finestra, const QString& codice)
{
    for (const QChar c : codice) {
        QWidget* campo = finestra.focusWidget();
        ASSERT_NE(campo, nullptr);
        QTest::keyClick(campo, c.toLatin1());
    }
    QWidget* campo = finestra.focusWidget();
    ASSERT_NE(campo, nullptr);
    QTest::keyClick(campo, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The shipped archive (no standard rate), an article at 8,00 without a rate of its own on either
// side (its purchase price 5,00), the counter customer, a supplier's invoice waiting for its rows.
class LettureRighe : public ArchivioSpeditoTest {
protected:
    void SetUp() override
    {
        ArchivioSpeditoTest::SetUp();
        if (HasFatalFailure()) return;
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato,"
            " Fornitore_ValoreUnitario) values (5, 'S5', 'Senza aliquota', '800555', 9, 8, 0, 0, 0, 0, 5);"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Viti Srl', 0);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore) values (50, 1, 0, 1, '123', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 7, 'Viti Srl');"
            "update opzioni set Scarico_Cliente_id = 1;");
        riapriQuery(*dm);
    }
    void suCassa(const std::function<void(QWidget&)>& passo)
    {
        dialogs.expectModal([&](QDialog&) {
            dialogs.expectModal([&](QDialog& f) {
                QApplication::setActiveWindow(&f);
                passo(f);
                clicPulsante(f, "spdIndietro");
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
    void suCarico(const std::function<void(QWidget&)>& passo)
    {
        TfrmGrigliaCarico& lista = istanza(frmGrigliaCarico);
        ASSERT_TRUE(lista.query()->locate(u"ID"_s, 50));
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& f = static_cast<TfrmCarico&>(d);
            f.PageControl1->setCurrentIndex(1);
            passo(f);
            clicPulsante(f, "spdIndietro");
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }
    static void leggi(QLineEdit* barre, const QString& codice)
    {
        barre->setFocus();
        QTest::keyClicks(barre, codice);
        QTest::keyClick(barre, Qt::Key_Return);
    }
};

// {till, purchase invoice, counter unloading, sales invoice}: the article read opens its editor on
// "Aliquota Iva"; the reader's next two scans arrive while it is open and stay there, choosing nothing
// and typing no amount; the rate chosen, the row is the article's piece at its price.
TEST_F(LettureRighe, TwoScansIntoTheOpenRateEditorLeaveTheRowAtItsArticlesPrice)
{
    const struct {
        const char* nome;
        const TipoDocumento& tipo;
        std::function<void(const std::function<void(QWidget&)>&)> apri;
        QLineEdit* (*barre)(QWidget&);
        double unitario, totale;
    } luoghi[] = {
        {"till", scontrinoCassa(), [&](auto passo) { suCassa(passo); },
         [](QWidget& f) { return static_cast<TfrmRegCassa&>(f).Edit2; }, 8, 9.76},
        {"purchase invoice", fatturaAcquisto(), [&](auto passo) { suCarico(passo); },
         [](QWidget& f) { return static_cast<TfrmCarico&>(f).txtCodiceBarre; }, 5, 6.1},
        {"counter unloading", scaricoBanco(), [&](auto passo) { suScarico(passo); },
         [](QWidget& f) { return static_cast<TfrmScarico&>(f).txtCodiceBarre; }, 8, 9.76},
        {"sales invoice", fatturaVendita(), [&](auto passo) { suFattura([&](QDialog& d) { passo(d); }); },
         [](QWidget& f) { return static_cast<TForm7&>(f).Edit2; }, 8, 9.76},
    };
    for (const auto& l : luoghi) {
        SCOPED_TRACE(l.nome);
        QSqlRecord riga;
        l.apri([&](QWidget& documento) {
            dialogs.expectModal([&](QDialog& d) {
                QApplication::setActiveWindow(&d);
                auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
                EXPECT_EQ(e.focusWidget(), e.DBLookupComboBox1);
                const QString totale = e.DBEdit4->text();
                lettura(e, kLettura);
                lettura(e, kLettura);
                EXPECT_EQ(e.focusWidget(), e.DBLookupComboBox1);
                EXPECT_TRUE(e.DBLookupComboBox1->currentText().isEmpty());
                EXPECT_EQ(e.DBEdit4->text(), totale);
                EXPECT_EQ(e.DBEdit2->text(), u"1"_s);
                scegliDallaLista(e.DBLookupComboBox1, u"Iva 22%"_s);
                clicPulsante(e, "spdIndietro");
                EXPECT_FALSE(e.isVisible());
                return int(QDialog::Accepted);
            });
            leggi(l.barre(documento), u"800555"_s);
            riga = conn().firstRow(u"select Um, ValoreUnitario, %1, AliquotaIva, Iva_ID from %2"_s.arg(
                QLatin1String(l.tipo.righe.colonnaTotale), QLatin1String(l.tipo.righe.tabella)));
            conn().exec(u"delete from %1"_s.arg(QLatin1String(l.tipo.righe.tabella)));
        });
        ASSERT_TRUE(dialogs.done());
        ASSERT_FALSE(riga.isEmpty());
        EXPECT_DOUBLE_EQ(riga.value(0).toDouble(), 1);
        EXPECT_DOUBLE_EQ(riga.value(1).toDouble(), l.unitario);
        EXPECT_DOUBLE_EQ(riga.value(2).toDouble(), l.totale);
        EXPECT_DOUBLE_EQ(riga.value(3).toDouble(), 22);
        EXPECT_EQ(riga.value(4).toInt(), iva22);
    }
}

// A scan read into the total of an invoice's row: refused there, naming the field; the text stays to
// be put right and nothing is stored. A quantity and a price that fit apart but not multiplied are
// refused by the row; a row that fits but whose invoice would not is refused by the invoice, which
// keeps its total and the row what was typed.
TEST_F(LettureRighe, AnAmountPastWhatARowOrADocumentHoldsIsRefusedWithAWord)
{
    const auto totaleFattura = [&] { return conn().scalar(u"select TotFattura from fattura where Carico = 0"_s).toDouble(); };
    const auto scrivi = [](QLineEdit* e, const QString& testo) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    };
    suFattura([&](QDialog& d) {
        auto& f = static_cast<TForm7&>(d);
        dialogs.expectModal([&](QDialog& finestra) {
            QApplication::setActiveWindow(&finestra);
            auto& e = static_cast<TfrmModificaRigheDocumento&>(finestra);
            scegliDallaLista(e.DBLookupComboBox1, u"Iva 10%"_s);
            e.DBEdit4->setFocus();
            e.DBEdit4->selectAll();
            dialogs.expectMessage(u"Attenzione \"Valore Totale\" deve essere inferiore a 1.000.000.000 (digitato: 8001234000073)"_s);
            lettura(e, kLettura);
            EXPECT_TRUE(dialogs.done());
            EXPECT_EQ(e.focusWidget(), e.DBEdit4);
            EXPECT_EQ(e.DBEdit4->text(), kLettura);
            // "Indietro" says so again and stores nothing.
            dialogs.expectMessage(u"Attenzione \"Valore Totale\" deve essere inferiore"_s);
            clicPulsante(e, "spdIndietro");
            EXPECT_TRUE(e.isVisible());
            EXPECT_TRUE(conn().scalar(u"select AliquotaIva from fattdett"_s).isNull());
            // Apart they fit, multiplied they would not.
            scrivi(e.DBEdit4, u"8,80"_s);
            scrivi(e.DBEdit2, u"999999"_s);
            scrivi(e.DBEdit6, u"5000"_s);
            dialogs.expectMessage(u"L'importo della riga è troppo grande: deve essere inferiore a 1.000.000.000"_s);
            clicPulsante(e, "spdIndietro");
            EXPECT_TRUE(e.isVisible());
            EXPECT_TRUE(conn().scalar(u"select AliquotaIva from fattdett"_s).isNull());
            // 999.999 pieces at 500,00 + 10 %: the row holds 549.999.450,00.
            scrivi(e.DBEdit6, u"500"_s);
            clicPulsante(e, "spdIndietro");
            EXPECT_FALSE(e.isVisible());
            return int(QDialog::Accepted);
        });
        leggi(f.Edit2, u"800555"_s);
        EXPECT_DOUBLE_EQ(totaleFattura(), 549999450);
        // One more such row would bring the invoice past what a document holds: the row's save is
        // refused, the invoice keeps its figures, the row what was typed.
        dialogs.expectModal([&](QDialog& finestra) {
            QApplication::setActiveWindow(&finestra);
            auto& e = static_cast<TfrmModificaRigheDocumento&>(finestra);
            scegliDallaLista(e.DBLookupComboBox1, u"Iva 10%"_s);
            scrivi(e.DBEdit6, u"499999500"_s);
            dialogs.expectMessage(u"Attenzione il totale del documento sarebbe 1.099.998.900,00: deve essere inferiore a"
                                  " 1.000.000.000"_s);
            clicPulsante(e, "spdIndietro");
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(e.DBEdit6->text(), u"499999500"_s);
            EXPECT_DOUBLE_EQ(totaleFattura(), 549999458);
            scrivi(e.DBEdit6, u"5"_s);
            clicPulsante(e, "spdIndietro");
            EXPECT_FALSE(e.isVisible());
            return int(QDialog::Accepted);
        });
        leggi(f.Edit2, u"800555"_s);
        EXPECT_TRUE(dialogs.done());
        EXPECT_DOUBLE_EQ(totaleFattura(), 549999455.5);
        EXPECT_DOUBLE_EQ(conn().scalar(u"select total(ValoreTotale) from fattdett"_s).toDouble(), 549999455.5);
    });
    EXPECT_TRUE(dialogs.done());
}

// The till's quick row opens on its price: a scan read there is refused by "Indietro", naming the
// field, and the price typed then is what the receipt charges.
TEST_F(LettureRighe, AScanIntoTheQuickRowsPriceIsRefusedWithAWord)
{
    aliquotaStandard(true);
    double totale = -1;
    suCassa([&](QWidget& cassa) {
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& v = static_cast<TfrmModificaRegCassaVeloce&>(d);
            EXPECT_EQ(v.focusWidget(), v.Edit2);
            QTest::keyClicks(v.Edit2, kLettura);
            dialogs.expectMessage(u"Attenzione \"Prezzo\" deve essere inferiore a 1.000.000.000 (digitato: 8001234000073)"_s);
            clicPulsante(v, "spdIndietro");
            EXPECT_TRUE(v.isVisible());
            EXPECT_TRUE(dialogs.done());
            v.Edit2->selectAll();
            QTest::keyClicks(v.Edit2, u"3,50"_s);
            clicPulsante(v, "spdIndietro");
            EXPECT_FALSE(v.isVisible());
            return int(QDialog::Accepted);
        });
        clicPulsante(cassa, "spdAggiungiVeloce");
        totale = conn().scalar(u"select TotFattura from RegCassaTestata"_s).toDouble();
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_DOUBLE_EQ(totale, 3.5);
}

}  // namespace
