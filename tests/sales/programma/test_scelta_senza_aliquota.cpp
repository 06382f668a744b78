#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/TipiDocumento.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/programma/ArchivioSpeditoFixture.h"
#include "support/ClicPulsante.h"
#include "support/SceltaLista.h"
#include "till/Ricambi.h"
#include "till/TfrmAssistenza.h"
#include "till/TfrmAssistenzaDettaglio.h"
#include "till/TfrmAssistenzaElenco.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QSqlQuery>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The shipped archive, one document of every sales kind with a picker and a service ticket, and two
// articles at 8,00 (spare parts too) without a rate of their own: one empty, one at 0 % without a
// record.
class SceltaSenzaAliquota : public ArchivioSpeditoTest {
protected:
    void SetUp() override
    {
        ArchivioSpeditoTest::SetUp();
        if (HasFatalFailure()) return;
        conn().execScript(
            "insert into Ddt (Numero, Data, Cliente_ID, Cliente) values (1, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
            "insert into PreventiTestata (Numero, Data, Cliente_ID, Cliente) values (1, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
            "insert into OrdiniClientiTestata (Numero, NumeroInterno, Data, Cliente_ID, Cliente) values"
            " (1, 1, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
            "insert into TotaliCo (Numero, Data, Cliente_Id) values (1, '2026-03-02 00:00:00', 1);"
            "insert into ContrattiTestata (Numero, Data, Cliente_ID, Cliente, ModPagamento_Id) values"
            " (1, '2026-03-02 00:00:00', 1, 'Mario Rossi', 0);"
            "insert into Assistenza (Articolo, Codice, Cliente_ID, DataConsegnaNegozio) values"
            " ('Trapano', 'T', 1, '2026-03-02 00:00:00');"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id, Ricambio,"
            " annullato) values (5, 'S5', 'Senza aliquota', '800555', 9, 8, 0, null, null, 1, 0),"
            " (6, 'S6', 'Zero senza record', '800666', 9, 8, 0, 0, 0, 1, 0);");
        riapriQuery(*dm);
    }

    // A new credit note, withdrawn once `passo` has run.
    void suNota(const std::function<void(QDialog&)>& passo)
    {
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            passo(form);
            dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
            clicPulsante(form, "spdAnnulla");
            return int(QDialog::Accepted);
        });
        istanza(frmGrigliaNoteCredito).spdInserisciClick();
    }
    // The ticket in the shop, from the tickets' menu, on its spare parts.
    void suAssistenza(const std::function<void(QDialog&)>& passo)
    {
        dialogs.expectModal([&](QDialog& lista) {
            dialogs.expectModal([&](QDialog& d) {
                QApplication::setActiveWindow(&d);
                static_cast<TfrmAssistenzaDettaglio&>(d).PageControl1->setCurrentIndex(1);
                passo(d);
                return int(QDialog::Accepted);
            });
            clicPulsante(lista, "spdAvanti");
            return int(QDialog::Accepted);
        });
        clicPulsante(istanza(frmAssistenza), "BitBtn2");
    }
};

// Two articles without a rate chosen together from the picker of every sales form: at the standard
// rate with its record where the options have one; with none each row's editor opens on the rate in
// turn and stores the one chosen, as for a barcode. Never a row without a rate.
TEST_F(SceltaSenzaAliquota, ArticlesWithoutARateChosenFromThePickerGetARealRateOrAreAskedFor)
{
    struct Via {
        const char* nome;
        const TipoDocumento& tipo;
        std::function<void(const std::function<void(QDialog&)>&)> apri;
    };
    const Via vie[] = {
        {"invoice", fatturaVendita(), [&](auto passo) { suFattura(passo); }},
        {"credit note", notaCreditoVendita(), [&](auto passo) { suNota(passo); }},
        {"DDT", ddtVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaDDT), passo); }},
        {"quote", preventivoVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaPreventivi), passo); }},
        {"order", ordineCliente(), [&](auto passo) { suDocumento(istanza(frmGrigliaOrdiniClienti), passo); }},
        {"voucher", buonoVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaConti), passo); }},
        {"contract", contrattoVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaContratti), passo); }},
        {"service ticket", ricambiAssistenza(), [&](auto passo) { suAssistenza(passo); }},
    };
    for (const Via& v : vie) {
        const QString tabella = QLatin1String(v.tipo.righe.tabella);
        for (const bool standard : {false, true}) {
            SCOPED_TRACE(std::string(v.nome) + (standard ? ", standard 10 %" : ", no standard rate"));
            aliquotaStandard(standard);
            int domande = 0;
            QList<QSqlRecord> righe;
            v.apri([&](QDialog& documento) {
                dialogs.expectModal([&](QDialog&) {
                    auto* grid = Form2->DBGrid1;
                    grid->clearSelection();
                    for (int id : {5, 6})
                        grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(id), 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
                    Form2->spdAvantiClick();
                    if (!standard) attendiDomande(2, domande);
                    // A credit note opens its last row chosen anyway.
                    else if (v.tipo.editor.dopoScelta)
                        dialogs.expectModal([](QDialog& e) {
                            clicPulsante(e, "spdIndietro");
                            return int(QDialog::Accepted);
                        });
                    return int(QDialog::Accepted);
                });
                clicPulsante(documento, "spdInserisciDett");
                EXPECT_TRUE(dialogs.done());
                QSqlQuery q = conn().select(u"select Articolo_ID, AliquotaIva, Iva_ID, %1 from %2"
                                            " where Articolo_ID in (5, 6) order by Articolo_ID"_s.arg(
                                                QLatin1String(v.tipo.righe.colonnaTotale), tabella));
                while (q.next()) righe << q.record();
                conn().exec(u"delete from %1"_s.arg(tabella));
            });
            // A question missed leaves the script waiting: the cases after it would answer the wrong form.
            ASSERT_TRUE(dialogs.done());
            EXPECT_EQ(domande, standard ? 0 : 2);
            ASSERT_EQ(righe.size(), 2);
            for (const QSqlRecord& r : righe) {
                SCOPED_TRACE(r.value(0).toInt());
                EXPECT_FALSE(r.isNull(1));
                EXPECT_DOUBLE_EQ(r.value(1).toDouble(), standard ? 10 : 22);
                EXPECT_EQ(r.value(2).toInt(), standard ? iva10 : iva22);
                EXPECT_DOUBLE_EQ(r.value(3).toDouble(), standard ? 8.8 : 9.76);
            }
        }
    }
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
