// A row changed in its editor is stored as it adds up: whatever the user changes (quantity, price,
// discount, rate, the total typed with or without its button, the till's rounding, only the
// description), the stored quantity, unit price, taxable and total agree with each other to the
// cent, and the document's totals are the sum of its rows.
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmModificaRigheAcquisto.h"
#include "sales/ScegliVoce.h"
#include "sales/TfrmModificaDDTRighe.h"
#include "sales/TfrmModificaFatture.h"
#include "sales/TfrmModificaNotaCreditoRighe.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmModificaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Genere {
    const char* nome;
    const TipoDocumento& (*tipo)();
    TfrmModificaRigheDocumento& (*editor)();
    bv::Dataset* (*righe)();
    const char* testata;  // the header's insert, its key 1
};

const Genere kGeneri[] = {
    {"fattura", fatturaVendita, [] -> TfrmModificaRigheDocumento& { return istanza(frmModificaFatture); },
     [] { return form_DB->Table4; },
     "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 0, 1, '2026-03-02 00:00:00', 1)"},
    {"nota di credito", notaCreditoVendita,
     [] -> TfrmModificaRigheDocumento& { return istanza(frmModificaNotaCreditoRighe); },
     [] { return form_DB->TableNCRighe; },
     "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 1, 1, '2026-03-02 00:00:00', 1)"},
    {"ddt", ddtVendita, [] -> TfrmModificaRigheDocumento& { return istanza(frmModificaDDTRighe); },
     [] { return form_DB->TableDDTRighe; },
     "insert into Ddt (Id, Numero, Data, Cliente_ID) values (1, 1, '2026-03-02 00:00:00', 1)"},
    {"fattura di acquisto", fatturaAcquisto,
     [] -> TfrmModificaRigheDocumento& { return istanza(frmModificaCaricoRighe); },
     [] { return form_DB->TableMovimentiCarico; },
     "insert into fattura (ID, Carico, FattNota, NumeroCarico, ProgressivoCarico, Data, DataRegistrazione, Fornitore_ID)"
     " values (1, 1, 0, 'A1', 1, '2026-03-02 00:00:00', '2026-03-02 00:00:00', 1)"},
    {"scontrino", scontrinoCassa, [] -> TfrmModificaRigheDocumento& { return istanza(frmModificaRegCassa); },
     [] { return form_DB->TableCassaRighe; },
     "insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico) values (1, 1, '2026-03-02 10:00:00', 1, 1, 0)"},
};

// What the user does in the editor, and what the stored row must then show of it.
struct Modifica {
    const char* nome;
    std::function<void(TfrmModificaRigheDocumento&)> fai;
    const char* colonna;  // the column the change sets (nullptr: none)
    double valore;
    bool soloCassa = false;
    // The row stored by an earlier version with a taxable it does not make.
    bool guasta = false;
    // Only where the editor shows the taxable (purchases).
    bool conImponibile = false;
};

bv::DBEdit* campo(TfrmModificaRigheDocumento& e, const QString& colonna)
{
    for (bv::DBEdit* d : e.findChildren<bv::DBEdit*>())
        if (d->dataField().compare(colonna, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

void scrivi(QLineEdit* e, const QString& testo, Qt::Key dopo = Qt::Key_Return)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, dopo);
}

// The description, in its one-line field or its memo.
void descrizione(TfrmModificaRigheDocumento& e, const QString& testo)
{
    if (bv::DBEdit* d = campo(e, u"Descrizione"_s)) return scrivi(d, testo, Qt::Key_Tab);
    for (bv::DBMemo* m : e.findChildren<bv::DBMemo*>()) {
        if (m->dataField().compare(u"Descrizione"_s, Qt::CaseInsensitive) != 0) continue;
        m->setFocus();
        m->selectAll();
        QTest::keyClicks(m, testo);
        return;
    }
    ADD_FAILURE() << "no description field";
}

void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

QAbstractButton* pulsante(QWidget& f, const char* nome) { return f.findChild<QAbstractButton*>(QLatin1String(nome)); }

const Modifica kModifiche[] = {
    {"quantità", [](TfrmModificaRigheDocumento& e) { scrivi(e.DBEdit2, u"10"_s); }, "Um", 10},
    {"valore unitario", [](TfrmModificaRigheDocumento& e) { scrivi(e.DBEdit6, u"4,5"_s); }, "ValoreUnitario", 4.5},
    {"sconto", [](TfrmModificaRigheDocumento& e) { scrivi(e.DBEdit5, u"10"_s); }, "Sconto", 10},
    {"aliquota col mouse", [](TfrmModificaRigheDocumento& e) { scegliVoce(e.DBLookupComboBox1, u"Iva 10"_s); },
     "AliquotaIva", 10},
    {"aliquota con la rotella",
     [](TfrmModificaRigheDocumento& e) {
         e.DBLookupComboBox1->setFocus();
         // One notch down: from "Iva 22" to the next rate of the list.
         QWheelEvent giu(QPointF(5, 5), e.DBLookupComboBox1->mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(e.DBLookupComboBox1, &giu);
     },
     "AliquotaIva", 4},
    {"totale digitato", [](TfrmModificaRigheDocumento& e) { scrivi(e.DBEdit4, u"30"_s, Qt::Key_Tab); }, nullptr, 30},
    {"totale e Calcola il Valore Unitario",
     [](TfrmModificaRigheDocumento& e) {
         scrivi(e.DBEdit4, u"30"_s, Qt::Key_Tab);
         clic(e.BitBtn1);
     },
     nullptr, 30},
    {"imponibile digitato", [](TfrmModificaRigheDocumento& e) { scrivi(campo(e, u"TotaleImponibile"_s), u"20"_s, Qt::Key_Tab); },
     "TotaleImponibile", 20, false, false, true},
    {"imponibile digitato, poi l'aliquota",
     [](TfrmModificaRigheDocumento& e) {
         scrivi(campo(e, u"TotaleImponibile"_s), u"20"_s, Qt::Key_Tab);
         scegliVoce(e.DBLookupComboBox1, u"Iva 10"_s);
     },
     "TotaleImponibile", 20, false, false, true},
    {"F4 alla cassa, poi la descrizione", {}, nullptr, 10, true},
    {"solo la descrizione", [](TfrmModificaRigheDocumento&) {}, nullptr, 10.02},
    {"solo la descrizione, imponibile guasto", [](TfrmModificaRigheDocumento&) {}, nullptr, 10.02, false, true},
};

// Three tubes of glue at 2,7377 + 22 %: 10,02 with VAT, one row of a document of its own.
class RigheEditor : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 10', 10), (3, 'Iva 4', 4);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi Mario');"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id, annullato,"
            " Fornitore_ValoreUnitario, Fornitore_AliquotaIva, Fornitore_Iva_id) values"
            " (1, 'C1', 'Colla', '800123', 100, 2.7377, 22, 1, 0, 2.7377, 22, 1);"
            "insert into Fornitor (Id, Fornitore) values (1, 'Colle Srl');"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1;");
        riapriQuery(*dm);
    }

    // The row as the routines add it (1 piece), then 3 pieces as an earlier edit stored them.
    qint64 riga(const Genere& g)
    {
        bv::Connection& c = conn();
        c.exec(QString::fromLatin1(g.testata));
        const TipoDocumento& tipo = g.tipo();
        const qint64 idx = AggiungiRigaPerBarre(c, tipo, 1, u"800123"_s);
        c.exec(u"update %1 set Um = 3, TotaleImponibile = 8.2131, %2 = 10.02 where %3 = ?"_s.arg(
                   QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTotale), QLatin1String(tipo.righe.chiave)),
               {idx});
        ConcludiModificaRiga(c, tipo, idx, 1);
        return idx;
    }

    // The editor of the kind on the row, as "Modifica" opens it, while `azione` runs; then "Indietro".
    void inModifica(const Genere& g, qint64 idx, const std::function<void(TfrmModificaRigheDocumento&)>& azione)
    {
        bv::Dataset* righe = g.righe();
        const TipoDocumento& tipo = g.tipo();
        righe->close();
        righe->setSql(u"select * from %1 where %2 = 1"_s.arg(QLatin1String(tipo.righe.tabella),
                                                          QLatin1String(tipo.righe.colonnaTestata)));
        righe->open();
        ASSERT_TRUE(righe->locate(QLatin1String(tipo.righe.chiave), idx));
        TfrmModificaRigheDocumento& e = g.editor();
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(e);
            clic(pulsante(e, "spdIndietro"));
            EXPECT_FALSE(e.isVisible()) << "the save was refused";
            return int(QDialog::Accepted);
        });
        e.RecordModificato = 0;
        e.apri();
    }

    // F4 in the till's barcode field on the receipt's current row.
    void arrotondaAllaCassa(qint64 idx)
    {
        dialogs.expectModal([&](QDialog&) {
            TfrmGrigliaRegCassa& l = *frmGrigliaRegCassa;
            EXPECT_TRUE(l.query()->locate(u"Id"_s, 1));
            dialogs.expectModal([&](QDialog& form) {
                QApplication::setActiveWindow(&form);
                EXPECT_TRUE(form_DB->TableCassaRighe->locate(u"Id"_s, idx));
                frmRegCassa->Edit2->setFocus();
                QTest::keyClick(frmRegCassa->Edit2, Qt::Key_F4);
                return int(QDialog::Accepted);
            });
            clic(l.speedButton(u"spdAvanti"_s));
            return int(QDialog::Accepted);
        });
        apriRegistratoreCassa();
    }

    ScriptedDialogs dialogs;
};

double cent(double v) { return ArrotondaDueDecimali(v); }

TEST_F(RigheEditor, EveryChangeStoresARowThatAddsUpAndTotalsThatAreItsSum)
{
    for (const Genere& g : kGeneri) {
        for (const Modifica& m : kModifiche) {
            const bool cassa = g.tipo().editor.totaleDaUnPezzo;
            if ((m.soloCassa && !cassa) || (m.conImponibile && !g.tipo().editor.imponibileDalPrezzo)) continue;
            SCOPED_TRACE(std::string(g.nome) + " / " + m.nome);
            const TipoDocumento& tipo = g.tipo();
            const qint64 idx = riga(g);
            if (m.guasta)
                conn().exec(u"update %1 set TotaleImponibile = 1 where %2 = ?"_s.arg(QLatin1String(tipo.righe.tabella),
                                                                                  QLatin1String(tipo.righe.chiave)),
                            {idx});
            if (m.soloCassa) {
                arrotondaAllaCassa(idx);
                riapriQuery(*dm);
            }
            inModifica(g, idx, [&](TfrmModificaRigheDocumento& e) {
                if (m.fai) m.fai(e);
                // The description last: a field left after the amounts changes nothing of them.
                descrizione(e, u"Colla vinilica"_s);
            });
            bv::Connection& c = conn();
            const QSqlRecord r = c.firstRow(
                u"select Um, ValoreUnitario, ifnull(Sconto, 0), ifnull(AliquotaIva, 0), TotaleImponibile, %1, Descrizione"
                " from %2 where %3 = ?"_s.arg(QLatin1String(tipo.righe.colonnaTotale), QLatin1String(tipo.righe.tabella),
                                              QLatin1String(tipo.righe.chiave)),
                {idx});
            const double um = r.value(0).toDouble(), prezzo = r.value(1).toDouble(), sconto = r.value(2).toDouble();
            const double aliquota = r.value(3).toDouble(), imponibile = r.value(4).toDouble(), totale = r.value(5).toDouble();
            EXPECT_EQ(r.value(6).toString(), u"Colla vinilica"_s);
            if (m.colonna) EXPECT_NEAR(c.scalar(u"select %1 from %2 where %3 = ?"_s.arg(QLatin1String(m.colonna),
                                                                                 QLatin1String(tipo.righe.tabella),
                                                                                 QLatin1String(tipo.righe.chiave)),
                                                {idx})
                                           .toDouble(),
                                       m.valore, 0.005);
            else if (!m.soloCassa) EXPECT_DOUBLE_EQ(totale, m.valore) << "the total as typed or kept";
            // The row adds up: its taxable is its quantity times its price less the discount, and its
            // total that taxable with its VAT. At the till a piece's rounded total times the quantity
            // is what is paid, and its taxable what was paid without the VAT, as the receipt states it.
            const double netto = um * prezzo * (1 - sconto / 100);
            if (cassa) EXPECT_DOUBLE_EQ(cent(imponibile), cent(totale / (1 + aliquota / 100)));
            else EXPECT_DOUBLE_EQ(cent(imponibile), cent(netto)) << um << " x " << prezzo << " - " << sconto << "%";
            EXPECT_NEAR(imponibile, netto, cassa ? 0.005 * um + 0.005 : 0.005);
            EXPECT_DOUBLE_EQ(totale, cent(imponibile * (1 + aliquota / 100)));
            if (m.soloCassa) {
                EXPECT_EQ(std::lround(totale * 100) % 50, 0) << "F4 leaves a total of whole or half euros";
                EXPECT_DOUBLE_EQ(totale, 10);
            }
            // What the grid shows is what is stored.
            EXPECT_DOUBLE_EQ(g.righe()->fieldByName(u"TotaleImponibile"_s).asFloat(), imponibile);
            // The document's totals are its row's.
            const QString testata = QLatin1String(tipo.testata.tabella ? tipo.testata.tabella : "fattura");
            const QSqlRecord t = c.firstRow(
                u"select TotImponibile, TotImposta, %1 from %2 where %3 = 1"_s.arg(
                    QLatin1String(tipo.totali.colonna), testata, tipo.testata.propria ? u"Id"_s : u"ID"_s));
            if (cassa) {
                EXPECT_DOUBLE_EQ(t.value(0).toDouble(), cent(imponibile));
                EXPECT_DOUBLE_EQ(t.value(2).toDouble(), totale);
            } else {
                EXPECT_DOUBLE_EQ(t.value(0).toDouble(), cent(imponibile));
                EXPECT_DOUBLE_EQ(t.value(1).toDouble(), cent(imponibile * aliquota / 100));
            }
            EXPECT_TRUE(dialogs.done());
            c.execScript(u"delete from fattura; delete from fattdett; delete from NotaCreditoRighe; delete from Ddt;"
                         " delete from DDTRighe; delete from Movimenti; delete from RegCassaTestata;"
                         " delete from RegCassaRighe; update prezziar set Giacenza = 100;"_s);
            riapriQuery(*dm);
        }
    }
}

}  // namespace
