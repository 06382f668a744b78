#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmDocumentiFornitori.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmModificaRigheAcquisto.h"
#include "purchases/TfrmOrdini.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kNuovoArticolo =
    u"Attenzione il codice a barre non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?"_s;

// The shipped archive's VAT rates; supplier 7 Bianchi with its purchase invoice 50 and credit note 60,
// both empty.
class AliquotaAcquistoScheda : public DataModuleTest {
protected:
    void SetUp() override
    {
        QFile spediti(u":/schema/upgrade-006.sql"_s);
        ASSERT_TRUE(spediti.open(QIODevice::ReadOnly));
        conn().execScript(QString::fromUtf8(spediti.readAll()));
        conn().execScript(
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore) values (50, 1, 0, 4, '123', '2024-03-05 00:00:00', '2024-03-06 00:00:00', 7, 'Bianchi'),"
            " (60, 1, 1, 1, 'NC1', '2024-03-07 00:00:00', '2024-03-07 00:00:00', 7, 'Bianchi');");
        riapriQuery(*dm);
    }
    qint64 iva(const QString& descrizione)
    {
        const QVariant id = conn().scalar(u"select Id from Iva where Descrizione = ?"_s, {descrizione});
        EXPECT_TRUE(id.isValid()) << descrizione.toStdString();
        return id.toLongLong();
    }
    // As the options' form stores a choice: the rate and its record together, or none.
    void standard(const QString& descrizione)
    {
        const QVariant id = descrizione.isEmpty() ? QVariant() : QVariant(iva(descrizione));
        conn().exec(u"update opzioni set AliquotaIva = (select Iva from Iva where Id = ?), Iva_Id = ?"_s, {id, id});
        riapriQuery(*dm);
    }
    static void digita(QLineEdit* campo, const QString& testo)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, testo);
    }
    static void scegli(bv::DBLookupComboBox* lista, const QString& voce)
    {
        lista->setFocus();
        const int i = lista->findText(voce);
        ASSERT_GE(i, 0) << voce.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }
    static void leggi(QLineEdit* barre, const QString& codice)
    {
        barre->setFocus();
        QTest::keyClicks(barre, codice);
        QTest::keyClick(barre, Qt::Key_Return);
    }
    // A new article's card as a shop fills it: code, description, price 2,50, the sale rates chosen in
    // turn (the purchase value 1,20 typed after the first), the purchase rate left as the card opens.
    static void compila(TForm3& scheda, const QString& codice, const QStringList& vendite)
    {
        scheda.PageControl1->setCurrentIndex(0);
        digita(scheda.DBEdit1, codice);
        digita(scheda.DBEdit2, u"Biscotti frollini 350 g"_s);
        digita(scheda.DBEdit3, u"2,5"_s);
        for (qsizetype i = 0; i < vendite.size(); ++i) {
            scheda.PageControl1->setCurrentIndex(0);
            scegli(scheda.DBLookupComboBox2, vendite[i]);
            if (i > 0) continue;
            scheda.PageControl1->setCurrentIndex(1);
            digita(scheda.DBEdit13, u"1,2"_s);
            scheda.DBEdit18->setFocus();
        }
    }
    // The card of a stored article, opened from the article archive as a user does, while `passo` runs.
    void suScheda(const QString& codice, const std::function<void(TForm3&)>& passo)
    {
        dialogs.expectModal([&](QDialog& archivio) {
            QApplication::setActiveWindow(&archivio);
            bv::Dataset* articoli = form_DB->Table1;
            for (int r = 0; r < articoli->recordCount(); ++r)
                if (articoli->valueAt(r, articoli->fieldIndex(u"Codice"_s)).toString() == codice) Form2->DBGrid1->selectRow(r);
            dialogs.expectModal([&](QDialog& d) {
                QApplication::setActiveWindow(&d);
                passo(static_cast<TForm3&>(d));
                QTest::mouseClick(Form3->speedButton(u"spdIndietro"_s), Qt::LeftButton);
                EXPECT_FALSE(d.isVisible());
                return int(QDialog::Accepted);
            });
            QTest::mouseClick(Form2->speedButton(u"spdAvanti"_s), Qt::LeftButton);
            QTest::mouseClick(Form2->speedButton(u"spdIndietro"_s), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        apriArchivioArticoli();
    }
    // A purchase invoice (50, 51) or credit note (60, 61) in its form, on its rows' page, while `passo` runs.
    void suCarico(qint64 documento, const std::function<void(TfrmCarico&)>& passo)
    {
        TfrmGrigliaCarico& lista = documento < 60 ? istanza(frmGrigliaCarico) : istanza(frmGrigliaNoteCreditoFornitori);
        ASSERT_TRUE(lista.query()->locate(u"ID"_s, documento));
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& f = static_cast<TfrmCarico&>(d);
            f.PageControl1->setCurrentIndex(1);
            passo(f);
            QTest::mouseClick(f.speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }
    // A new document of the list's kind for supplier 7, its barcodes read on its rows' page.
    void suNuovo(QWidget& lista, const QStringList& barre)
    {
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& f = static_cast<TfrmDocumentoCliente&>(d);
            auto* fornitore = f.findChild<bv::DBLookupComboBox*>(u"DBLookupComboBox1"_s);
            fornitore->setKeyValue(7);
            Q_EMIT fornitore->keyValueChanged(7);
            f.PageControl1->setCurrentIndex(1);
            for (const QString& b : barre) leggi(f.campoBarre, b);
            f.findChild<QToolButton*>(u"spdIndietro"_s)->click();
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
        lista.findChild<QToolButton*>(u"spdInserisci"_s)->click();
    }
    QSqlRecord acquisto(const QString& codice)
    {
        return conn().firstRow(u"select Fornitore_AliquotaIva, Fornitore_Iva_id, PrezzoFornitore, AliquotaIva, Iva_Id"
                               " from prezziar where Codice = ?"_s,
                               {codice});
    }

    ScriptedDialogs dialogs;
};

// An unknown barcode on a purchase invoice, "Sì", the card filled (the sale rate chosen, corrected
// once in the last case), then the barcode read twice more: three rows at the sale rate chosen, with
// the standard rate set or not; the card shows that rate on its purchase side too.
TEST_F(AliquotaAcquistoScheda, ACardArticleIsBoughtAtTheSaleRateChosen)
{
    const struct {
        QStringList vendite;
        double aliquota, prezzoFornitore, imposta;
    } vendite[] = {{{u"Iva 22%"_s}, 22, 1.46, 0.79},
                   {{u"Iva 10%"_s}, 10, 1.32, 0.36},
                   {{u"Iva 4%"_s}, 4, 1.25, 0.14},
                   {{u"Esente art. 10 DPR 633/72"_s}, 0, 1.2, 0},
                   {{u"Iva 10%"_s, u"Iva 4%"_s}, 4, 1.25, 0.14}};
    int n = 0;
    for (const QString& opzione : {QString(), u"Iva 22%"_s}) {
        for (const auto& k : vendite) {
            const QString barre = u"80010%1"_s.arg(++n);
            SCOPED_TRACE((opzione + u" → "_s + k.vendite.join(u" → "_s)).toStdString());
            standard(opzione);
            conn().exec(u"delete from Movimenti"_s);
            suCarico(50, [&](TfrmCarico& f) {
                dialogs.expectMessage(kNuovoArticolo, bv::mbYes);
                dialogs.expectModal([&](QDialog& d) {
                    QApplication::setActiveWindow(&d);
                    auto& scheda = static_cast<TForm3&>(d);
                    compila(scheda, barre, k.vendite);
                    EXPECT_EQ(scheda.DBLookupComboBox11->currentText().toStdString(), k.vendite.last().toStdString());
                    QTest::mouseClick(scheda.speedButton(u"spdIndietro"_s), Qt::LeftButton);
                    EXPECT_FALSE(d.isVisible());
                    return int(QDialog::Accepted);
                });
                for (int i = 0; i < 3; ++i) leggi(f.txtCodiceBarre, barre);
                EXPECT_EQ(f.righe()->recordCount(), 3);
            });
            const qint64 scelta = iva(k.vendite.last());
            const QSqlRecord a = acquisto(barre);
            ASSERT_FALSE(a.isEmpty());
            EXPECT_DOUBLE_EQ(a.value(0).toDouble(), k.aliquota);
            EXPECT_EQ(a.value(1).toLongLong(), scelta);
            EXPECT_DOUBLE_EQ(a.value(2).toDouble(), k.prezzoFornitore);
            EXPECT_EQ(a.value(4).toLongLong(), scelta);  // the sale side as chosen
            EXPECT_EQ(conn().scalar(u"select count(*) from Movimenti where AliquotaIva = ? and Iva_ID = ?"_s, {k.aliquota, scelta})
                          .toInt(),
                      3);
            EXPECT_DOUBLE_EQ(conn().scalar(u"select TotImponibile from fattura where ID = 50"_s).toDouble(), 3.6);
            EXPECT_DOUBLE_EQ(conn().scalar(u"select TotImposta from fattura where ID = 50"_s).toDouble(), k.imposta);
        }
    }

    // Stored at 0 % without a record by an earlier version, with no standard rate: the editor asks.
    standard({});
    conn().exec(u"update prezziar set Fornitore_AliquotaIva = 0, Fornitore_Iva_id = 0, Fornitore_IvaDaVendita = null"
                " where Barre = '800101'"_s);
    conn().exec(u"delete from Movimenti"_s);
    suCarico(50, [&](TfrmCarico& f) {
        bool chiesta = false;
        dialogs.expectModal([&](QDialog& d) {
            chiesta = true;
            QApplication::setActiveWindow(&d);
            auto& e = static_cast<TfrmModificaRigheAcquisto&>(d);
            dialogs.expectMessage(u"Attenzione manca l'Aliquota Iva"_s);
            QTest::mouseClick(e.speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            scegli(e.DBLookupComboBox1, u"Iva 22%"_s);
            QTest::mouseClick(e.speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
        leggi(f.txtCodiceBarre, u"800101"_s);
        EXPECT_TRUE(chiesta);
    });
    EXPECT_DOUBLE_EQ(conn().scalar(u"select AliquotaIva from Movimenti"_s).toDouble(), 22);
}

// Two articles made in the archive: one whose purchase rate is left to the card, one whose purchase
// rate the user chose. The sale rate corrected then, and again on a later opening of each card: the
// first buys at the corrected rate, the second keeps the one chosen, in every purchase kind that reads
// the article's purchase side.
TEST_F(AliquotaAcquistoScheda, TheSaleRateCorrectedLaterMovesOnlyAPurchaseRateTheUserNeverChose)
{
    standard(u"Iva 22%"_s);
    const auto nuovo = [&](const QString& codice, bool sceltaAcquisto) {
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& scheda = static_cast<TForm3&>(d);
            compila(scheda, codice, {u"Iva 10%"_s});
            digita(scheda.DBEdit5, codice);
            if (sceltaAcquisto) {
                scheda.PageControl1->setCurrentIndex(1);
                scegli(scheda.DBLookupComboBox11, u"Iva 22%"_s);
            }
            scheda.PageControl1->setCurrentIndex(0);
            scegli(scheda.DBLookupComboBox2, u"Iva 5%"_s);
            EXPECT_EQ(scheda.DBLookupComboBox11->currentText().toStdString(), sceltaAcquisto ? "Iva 22%" : "Iva 5%");
            QTest::mouseClick(scheda.speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
        nuovoArticolo(true);  // "Aggiungi" of the article archive
    };
    nuovo(u"900001"_s, false);
    nuovo(u"900002"_s, true);
    for (const QString& codice : {u"900001"_s, u"900002"_s})
        suScheda(codice, [&](TForm3& scheda) {
            scegli(scheda.DBLookupComboBox2, u"Iva 4%"_s);
            EXPECT_EQ(scheda.DBLookupComboBox11->currentText().toStdString(), codice == u"900001"_s ? "Iva 4%" : "Iva 22%");
        });

    const qint64 iva4 = iva(u"Iva 4%"_s), iva22 = iva(u"Iva 22%"_s);
    EXPECT_EQ(acquisto(u"900001"_s).value(1).toLongLong(), iva4);
    EXPECT_DOUBLE_EQ(acquisto(u"900001"_s).value(2).toDouble(), 1.25);
    EXPECT_EQ(acquisto(u"900002"_s).value(1).toLongLong(), iva22);
    EXPECT_DOUBLE_EQ(acquisto(u"900002"_s).value(2).toDouble(), 1.46);

    // Read on each kind that prices by the article's purchase side; a supplier's transport document
    // and a return are priced by the invoice and the credit note that import them.
    conn().exec(u"insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione,"
                " Fornitore_ID, Fornitore, ModPagamento_Id) select column1, 1, column2, column3, column4, column5, column5, 7,"
                " 'Bianchi', (select Id from ModPagamento where Descrizione = 'Rimessa diretta') from (values"
                " (51, 0, 5, '124', '2024-03-08 00:00:00'), (61, 1, 2, 'NC2', '2024-03-09 00:00:00'))"_s);
    riapriQuery(*dm);
    const QStringList barre{u"900001"_s, u"900002"_s};
    for (qint64 documento : {50, 60})
        suCarico(documento, [&](TfrmCarico& f) {
            for (const QString& b : barre) leggi(f.txtCodiceBarre, b);
        });
    suNuovo(istanza(frmGrigliaOrdini), barre);
    suNuovo(istanza(frmGrigliaResi), barre);
    suNuovo(istanza(frmGrigliaDDTFornitori), barre);
    for (qint64 documento : {51, 61})
        suCarico(documento, [&](TfrmCarico& f) {
            f.PageControl1->setCurrentIndex(2);
            ASSERT_EQ(f.DBLookupComboBox3->count(), 1);
            f.DBLookupComboBox3->setCurrentIndex(0);
            Q_EMIT f.DBLookupComboBox3->activated(0);
            EXPECT_EQ(f.righe()->recordCount(), 2);
        });
    const struct {
        const char* righe;
        const char* testata;
        qint64 documento;  // 0: the one document of its kind
    } tipi[] = {{"Movimenti", "Fattura_ID", 50},      {"NotaCreditoCaricoRighe", "NotaCredito_ID", 60},
                {"OrdiniRighe", "Ordine_ID", 0},       {"ResiRighe", "Reso_ID", 0},
                {"Movimenti", "Fattura_ID", 51},      {"NotaCreditoCaricoRighe", "NotaCredito_ID", 61}};
    for (const auto& t : tipi) {
        SCOPED_TRACE(u"%1 %2"_s.arg(QLatin1String(t.righe)).arg(t.documento).toStdString());
        const auto riga = [&](const QString& codice) {
            return conn().firstRow(u"select r.AliquotaIva, r.Iva_ID from %1 r join prezziar a on a.Id = r.Articolo_ID"
                                   " where a.Codice = ? and (? = 0 or r.%2 = ?)"_s.arg(QLatin1String(t.righe), QLatin1String(t.testata)),
                                   {codice, t.documento, t.documento});
        };
        ASSERT_FALSE(riga(u"900001"_s).isEmpty());
        EXPECT_DOUBLE_EQ(riga(u"900001"_s).value(0).toDouble(), 4);
        EXPECT_EQ(riga(u"900001"_s).value(1).toLongLong(), iva4);
        EXPECT_DOUBLE_EQ(riga(u"900002"_s).value(0).toDouble(), 22);
        EXPECT_EQ(riga(u"900002"_s).value(1).toLongLong(), iva22);
    }
}

// Two articles whose purchase side follows the sale rate (10 %), both read on a purchase invoice at
// that rate. Under "Aggiorna prezzi" the first row's editor takes the supplier's new price, 1,30:
// the refresh makes the rate on the row the article's own purchase rate, so the sale rate corrected
// later on the card leaves it; the article not refreshed goes on following.
TEST_F(AliquotaAcquistoScheda, ARateRefreshedFromAnInvoiceRowStaysWhenTheSaleRateIsCorrected)
{
    standard(u"Iva 22%"_s);
    for (const QString codice : {u"900001"_s, u"900002"_s}) {
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& scheda = static_cast<TForm3&>(d);
            compila(scheda, codice, {u"Iva 10%"_s});
            digita(scheda.DBEdit5, codice);
            QTest::mouseClick(scheda.speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
        nuovoArticolo(true);
    }
    // The option asks every card for its mark-up.
    conn().exec(u"update opzioni set AggiornaPrezzi_FatturaAcquisto = 1"_s);
    conn().exec(u"update prezziar set PercentualeRicarico = 50"_s);
    riapriQuery(*dm);
    suCarico(50, [&](TfrmCarico& f) {
        for (const QString& b : {u"900002"_s, u"900001"_s}) leggi(f.txtCodiceBarre, b);
        ASSERT_TRUE(f.righe()->locate(u"Codice"_s, u"900001"_s));
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& e = static_cast<TfrmModificaRigheAcquisto&>(d);
            EXPECT_EQ(e.DBLookupComboBox1->currentText().toStdString(), "Iva 10%");
            digita(e.DBEdit6, u"1,3"_s);
            QTest::mouseClick(e.speedButton(u"spdIndietro"_s), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.spdAvantiDett, Qt::LeftButton);
    });
    EXPECT_DOUBLE_EQ(conn().scalar(u"select Fornitore_ValoreUnitario from prezziar where Codice = '900001'"_s).toDouble(), 1.3);

    for (const QString& codice : {u"900001"_s, u"900002"_s})
        suScheda(codice, [&](TForm3& scheda) {
            scegli(scheda.DBLookupComboBox2, u"Iva 4%"_s);
            EXPECT_EQ(scheda.DBLookupComboBox11->currentText().toStdString(), codice == u"900001"_s ? "Iva 10%" : "Iva 4%");
        });
    EXPECT_EQ(acquisto(u"900001"_s).value(1).toLongLong(), iva(u"Iva 10%"_s));
    EXPECT_DOUBLE_EQ(acquisto(u"900001"_s).value(0).toDouble(), 10);
    EXPECT_EQ(acquisto(u"900002"_s).value(1).toLongLong(), iva(u"Iva 4%"_s));
    EXPECT_EQ(acquisto(u"900002"_s).value(4).toLongLong(), iva(u"Iva 4%"_s));
}

}  // namespace
