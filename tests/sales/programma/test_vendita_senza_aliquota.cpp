#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/TipiDocumento.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmConto.h"
#include "sales/TfrmContrattiDettaglio.h"
#include "sales/TfrmDDT.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/programma/ArchivioSpeditoFixture.h"
#include "support/ClicPulsante.h"
#include "support/DataModuleFixture.h"
#include "support/SceltaLista.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The shipped archive (its VAT rates, the options' standard rate empty), a customer with a transport
// document, a voucher and a contract, and two articles without a rate of their own: one empty (as the article import leaves
// it), one at 0 % without a record (as new articles were once stored).
class VenditaSenzaAliquota : public ArchivioSpeditoTest {
protected:
    void SetUp() override
    {
        ArchivioSpeditoTest::SetUp();
        if (HasFatalFailure()) return;
        conn().execScript(
            "insert into Ddt (Numero, Data, Cliente_ID, Cliente) values (1, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
            "insert into TotaliCo (Numero, Data, Cliente_Id) values (1, '2026-03-02 00:00:00', 1);"
            "insert into ContrattiTestata (Numero, Data, Cliente_ID, Cliente, ModPagamento_Id) values"
            " (1, '2026-03-02 00:00:00', 1, 'Mario Rossi', 0);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato)"
            " values (5, 'S5', 'Senza aliquota', '800555', 5, 10, 0, null, null, 0),"
            " (6, 'S6', 'Zero senza record', '800666', 5, 10, 0, 0, 0, 0);");
        riapriQuery(*dm);
    }
    static void leggi(QLineEdit* barre, const char* testo)
    {
        barre->setFocus();
        QTest::keyClicks(barre, QString::fromLatin1(testo));
        QTest::keyClick(barre, Qt::Key_Return);
    }
};

// An article without a rate read by barcode on an invoice, a transport document, a voucher and a
// contract: at the standard rate and its record where the options have one; with none the row's
// editor opens at once, refuses to store the row without a rate, and stores the one chosen. Never
// 0 % unstated.
TEST_F(VenditaSenzaAliquota, AnArticleWithoutARateSellsAtARealRateOrIsAskedFor)
{
    struct Via {
        const char* nome;
        const TipoDocumento& tipo;
        std::function<void(const std::function<void(QDialog&)>&)> apri;
        std::function<QLineEdit*(QDialog&)> barre;
    };
    const Via vie[] = {
        {"invoice", fatturaVendita(), [&](auto passo) { suFattura(passo); },
         [](QDialog& f) -> QLineEdit* { return static_cast<TForm7&>(f).Edit2; }},
        {"DDT", ddtVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaDDT), passo); },
         [](QDialog& f) -> QLineEdit* { return static_cast<TfrmDDT&>(f).Edit1; }},
        {"voucher", buonoVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaConti), passo); },
         [](QDialog& f) -> QLineEdit* { return static_cast<TfrmConto&>(f).Edit2; }},
        {"contract", contrattoVendita(), [&](auto passo) { suDocumento(istanza(frmGrigliaContratti), passo); },
         [](QDialog& f) -> QLineEdit* { return static_cast<TfrmContrattiDettaglio&>(f).Edit2; }},
    };
    for (const Via& v : vie) {
        for (const char* barre : {"800555", "800666"}) {
            for (const bool standard : {true, false}) {
                SCOPED_TRACE(std::string(v.nome) + " " + barre + (standard ? ", standard 10 %" : ", no standard rate"));
                aliquotaStandard(standard);
                bool chiesta = false;
                QSqlRecord riga;
                v.apri([&](QDialog& documento) {
                    if (!standard)
                        dialogs.expectModal([&](QDialog& d) {
                            chiesta = true;
                            auto* e = dynamic_cast<TfrmModificaRigheDocumento*>(&d);
                            EXPECT_NE(e, nullptr);
                            if (!e) return int(QDialog::Rejected);
                            dialogs.expectMessage(u"Attenzione manca l'Aliquota Iva"_s);
                            clicPulsante(*e, "spdIndietro");
                            EXPECT_EQ(e->SalvataggioFallito, 1);
                            scegliDallaLista(e->DBLookupComboBox1, u"Iva 22%"_s);
                            clicPulsante(*e, "spdIndietro");
                            EXPECT_EQ(e->SalvataggioFallito, 0);
                            return int(QDialog::Accepted);
                        });
                    leggi(v.barre(documento), barre);
                    riga = conn().firstRow(u"select AliquotaIva, Iva_ID, %1 from %2 where Articolo_ID is not null"
                                           " order by rowid desc limit 1"_s.arg(QLatin1String(v.tipo.righe.colonnaTotale),
                                                                                QLatin1String(v.tipo.righe.tabella)));
                    conn().exec(u"delete from %1"_s.arg(QLatin1String(v.tipo.righe.tabella)));
                });
                EXPECT_EQ(chiesta, !standard);
                ASSERT_FALSE(riga.isEmpty());
                EXPECT_DOUBLE_EQ(riga.value(0).toDouble(), standard ? 10 : 22);
                EXPECT_EQ(riga.value(1).toInt(), standard ? iva10 : iva22);
                EXPECT_DOUBLE_EQ(riga.value(2).toDouble(), standard ? 11 : 12.2);
            }
        }
    }
    EXPECT_TRUE(dialogs.done());
}

// A transport document holding a row without a rate (stored so by an earlier version) names it on
// leaving: "Sì" goes back to the rows, "No" leaves.
TEST_F(VenditaSenzaAliquota, LeavingATransportDocumentNamesItsRowsWithoutARate)
{
    conn().exec("insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario)"
                " select Id, 1, 'N', 6, 'Zero senza record', 1, 10 from Ddt");
    conn().exec("update DDTRighe set AliquotaIva = 0, Iva_Id = 0");
    riapriQuery(*dm);
    suDocumento(istanza(frmGrigliaDDT), [&](QDialog& f) {
        const QString domanda = u"Attenzione manca l'Aliquota Iva: riga 1 «Zero senza record»."_s;
        dialogs.expectMessage(domanda, bv::mbYes);
        clicPulsante(f, "spdIndietro");
        EXPECT_TRUE(f.isVisible());
        dialogs.expectMessage(domanda, bv::mbNo);
        clicPulsante(f, "spdIndietro");
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
