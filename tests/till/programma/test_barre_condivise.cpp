#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "sales/TForm7.h"
#include "sales/TfrmConto.h"
#include "sales/TfrmContrattiDettaglio.h"
#include "sales/TfrmDDT.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmPreventiviOrdini.h"
#include "sales/programma/ArchivioSpeditoFixture.h"
#include "sales/programma/SuBanco.h"
#include "stock/TfrmScarico.h"
#include "support/ClicPulsante.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Two chairs under one barcode, as a shop ends up with them: 11 «Sedia» at 100,00 and 12 «Sedia
// pieghevole» at 10,00, each with its stock of 5 and its rates; a transport document, a voucher, a
// contract and an order of the customer and a purchase invoice of a supplier, all empty.
class BarreCondivise : public ArchivioSpeditoTest {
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
            "insert into OrdiniClientiTestata (Numero, Data, Cliente_ID, Cliente) values"
            " (1, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione,"
            " Fornitore_ID, Fornitore) values (50, 1, 0, 4, '123', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 7,"
            " 'Bianchi');"
            "update opzioni set Scarico_Cliente_id = 1;");
        conn().exec("insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, PrezzoCompleto, Sconto, AliquotaIva,"
                    " Iva_Id, Fornitore_ValoreUnitario, Fornitore_AliquotaIva, Fornitore_Iva_id, annullato) values"
                    " (11, 'SED01', 'Sedia', 5, 100, 122, 0, 22, ?, 60, 22, ?, 0),"
                    " (12, 'SED02', 'Sedia pieghevole', 5, 10, 12.2, 0, 22, ?, 6, 22, ?, 0)",
                    {iva22, iva22, iva22, iva22});
        riapriQuery(*dm);
    }

    // A form of the kind open while `passo` reads into it, left as a user leaves it.
    struct Banco {
        const char* nome;
        const TipoDocumento& tipo;
        int verso;      // the stock of the article billed: -1 a sale, +1 a purchase, 0 an order
        double prezzo;  // the second chair's unit value on that side
        std::function<void(const std::function<void(QWidget&)>&)> apri;
        std::function<QLineEdit*(QWidget&)> barre;
    };
    void suCassa(const std::function<void(QWidget&)>& passo) { ::suCassa(dialogs, passo, true); }
    void suScarico(const std::function<void(QWidget&)>& passo) { ::suScarico(dialogs, passo); }
    void suCarico(const std::function<void(QWidget&)>& passo) { ::suCarico(dialogs, 50, passo); }
    double giacenza(int articolo)
    {
        return conn().scalar("select Giacenza from prezziar where Id = ?", {articolo}).toDouble();
    }
};

// {invoice, transport document, voucher, contract, order, till, purchase invoice, counter unloading} × {the barcode exact, an
// internal one typed without its zeros} × {the second chair chosen, "Annulla"}: the choice offers
// both chairs by code, description and value; the one chosen is billed at its own price and only its
// stock moves; "Annulla" adds nothing, moves nothing and says nothing more. Never a chair unasked.
TEST_F(BarreCondivise, ABarcodeTwoArticlesShareBillsTheOneChosen)
{
    const Banco banchi[] = {
        {"invoice", fatturaVendita(), -1, 10,
         [&](auto passo) { suFattura([&](QDialog& f) { passo(f); }); },
         [](QWidget& f) -> QLineEdit* { return static_cast<TForm7&>(f).Edit2; }},
        {"transport document", ddtVendita(), -1, 10,
         [&](auto passo) { suDocumento(istanza(frmGrigliaDDT), [&](QDialog& f) { passo(f); }); },
         [](QWidget& f) -> QLineEdit* { return static_cast<TfrmDDT&>(f).Edit1; }},
        {"voucher", buonoVendita(), -1, 10,
         [&](auto passo) { suDocumento(istanza(frmGrigliaConti), [&](QDialog& f) { passo(f); }); },
         [](QWidget& f) -> QLineEdit* { return static_cast<TfrmConto&>(f).Edit2; }},
        {"contract", contrattoVendita(), -1, 10,
         [&](auto passo) { suDocumento(istanza(frmGrigliaContratti), [&](QDialog& f) { passo(f); }); },
         [](QWidget& f) -> QLineEdit* { return static_cast<TfrmContrattiDettaglio&>(f).Edit2; }},
        {"customer order", ordineCliente(), 0, 10,
         [&](auto passo) { suDocumento(istanza(frmGrigliaOrdiniClienti), [&](QDialog& f) { passo(f); }); },
         [](QWidget& f) -> QLineEdit* { return static_cast<TfrmDocumentoCliente&>(f).campoBarre; }},
        {"till", scontrinoCassa(), -1, 10, [&](auto passo) { suCassa(passo); },
         [](QWidget& f) -> QLineEdit* { return static_cast<TfrmRegCassa&>(f).Edit2; }},
        {"purchase invoice", fatturaAcquisto(), +1, 6, [&](auto passo) { suCarico(passo); },
         [](QWidget& f) -> QLineEdit* { return static_cast<TfrmCarico&>(f).txtCodiceBarre; }},
        {"counter unloading", scaricoBanco(), -1, 10, [&](auto passo) { suScarico(passo); },
         [](QWidget& f) -> QLineEdit* { return static_cast<TfrmScarico&>(f).txtCodiceBarre; }},
    };
    const struct {
        const char* barre;  // both chairs'
        const char* letto;  // what the reader types
    } forme[] = {{"8001234567897", "8001234567897"}, {"00000042", "42"}};
    conn().exec("update opzioni set CodiciBarreInterni = 1, LungCodBarreInterni = 8");
    for (const Banco& b : banchi) {
        const QString righe = QLatin1String(b.tipo.righe.tabella);
        for (const auto& forma : forme) {
            for (const std::optional<int> scelta : {std::optional<int>(1), std::optional<int>()}) {
                SCOPED_TRACE(std::string(b.nome) + " " + forma.letto + (scelta ? ", chosen" : ", Annulla"));
                conn().exec("update prezziar set Barre = ?, Giacenza = 5 where Id in (11, 12)", {QString::fromLatin1(forma.barre)});
                conn().exec(u"delete from %1"_s.arg(righe));
                form_DB->Table1->requery();
                b.apri([&](QWidget& f) {
                    QLineEdit* campo = b.barre(f);
                    dialogs.expectChoice(scelta, {u"SED01 «Sedia», valore unitario 100,00"_s,
                                                  u"SED02 «Sedia pieghevole», valore unitario 10,00"_s});
                    campo->setFocus();
                    QTest::keyClicks(campo, QString::fromLatin1(forma.letto));
                    QTest::keyClick(campo, Qt::Key_Return);
                    EXPECT_TRUE(dialogs.done());
                    EXPECT_TRUE(campo->text().isEmpty());  // ready for the next reading
                    const QSqlRecord r = conn().firstRow(
                        u"select count(*), group_concat(Articolo_ID), total(ValoreUnitario) from %1"_s.arg(righe));
                    EXPECT_EQ(r.value(0).toInt(), scelta ? 1 : 0);
                    EXPECT_EQ(r.value(1).toString().toStdString(), scelta ? "12" : "");
                    EXPECT_DOUBLE_EQ(r.value(2).toDouble(), scelta ? b.prezzo : 0);
                    EXPECT_DOUBLE_EQ(giacenza(12), scelta ? 5 + b.verso : 5);
                    EXPECT_DOUBLE_EQ(giacenza(11), 5);
                });
                ASSERT_TRUE(dialogs.done());
            }
        }
    }
}

}  // namespace
