#include "core/Arithmetic.h"
#include "core/Reopening.h"
#include "documents/DocumentiVendita.h"
#include "documents/Importazioni.h"
#include "documents/Numerazione.h"
#include "documents/RigheDocumento.h"
#include "documents/Testata.h"
#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/FatturazioneDDT.h"
#include "sales/ProceduraGuidataDDT.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmProceduraGuidataDDT.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A wholesaler's week from a new archive: a firm and a customer the electronic invoice accepts,
// the standard rate 22 % with transport 10,00 and collection 3,00 charged VAT included, an article
// whose price went from 11,25 (when it was delivered) to 12,00.
class DDTFatturato : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "update ditta set RagSoc = 'Ingrosso Prova S.r.l.', PIva = '01234567897', CodFisc = '01234567897',"
            " IdPaese = 'IT', Via = 'Via Roma', Numero = '1', Cap = '20100', Comune = 'Milano', Provincia = 'MI',"
            " RegimeFiscale = 'RF01';"
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, PA_ModalitaPagamento_Codice)"
            " values (101, 'Bonifico 30/60', 2, 30, 60, 'MP05');"
            "insert into Bank (Id, Banca, Iban, Annullato) values (1, 'Banca Uno', 'IT60X0542811101000000123456', 0);"
            "update opzioni set ModPagamento_Id = 101, Bank_ID = 1, AliquotaIva = 22, Iva_Id = 1, Spese_di_Trasporto = 10,"
            " Spese_di_Incasso = 3, ImportaFatturaPrezzoDDT = 0;"
            "insert into Clienti (Id, Cliente, NominativoDocumenti, NominativoVisualizzato, Codice, Via, Numero, Cap, Citta,"
            " Provincia, IdPaese, Iva, Pagamento_ID) values (1, 'Rossi S.r.l.', 'Rossi S.r.l.', 'Rossi S.r.l.', 'ABC1234',"
            " 'Via Verdi', '2', '00100', 'Roma', 'RM', 'IT', '09876543217', 101);"
            "insert into prezziar (Id, Codice, Descrizione, Prezzo, AliquotaIva, Iva_Id, Giacenza, annullato)"
            " values (1, 'VITE8', 'Vite 8 mm', 11.25, 22, 1, 100, 0);");
        riapriQuery(*dm);
    }

    QVariant valore(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p); }

    // A delivery of today made as the transport document's buttons make it: two screws by their
    // code, the transport and collection charges, a service "Articolo non in archivio" of 2 × 45,00
    // and a line of text; then the screws' price goes up. Returns its key.
    qint64 consegna()
    {
        conn().exec(u"update prezziar set Prezzo = 11.25 where Id = 1"_s);
        const qint64 ddt = CreaDocumentoVendita(conn(), ddtVendita(), {});
        conn().exec(u"update Ddt set Cliente_ID = 1, Cliente = 'Rossi S.r.l.' where Id = ?"_s, {ddt});
        const qint64 viti = AggiungiRigaPerCodice(conn(), ddtVendita(), ddt, u"VITE8"_s);
        conn().exec(u"update DDTRighe set Um = 2, TotaleImponibile = 22.5, ValoreTotale = 27.45 where Id = ?"_s, {viti});
        AggiungiSpeseTrasporto(conn(), ddtVendita(), ddt);
        AggiungiSpeseIncasso(conn(), ddtVendita(), ddt);
        const qint64 posa = AggiungiRigaLibera(conn(), ddtVendita(), ddt);
        conn().exec(u"update DDTRighe set Descrizione = 'Posa in opera', Um = 2, ValoreUnitario = 45, TotaleImponibile = 90,"
                    " ValoreTotale = 109.8 where Id = ?"_s,
                    {posa});
        conn().exec(u"insert into DDTRighe (DDT_ID, NumeroRiga, Descrizione) values (?, 9, 'Consegna al piano')"_s, {ddt});
        CalcolaTotaliDdt(conn(), ddtVendita(), ddt);
        conn().exec(u"update prezziar set Prezzo = 12 where Id = 1"_s);
        form_DB->Table13->requery();
        return ddt;
    }

    // A new invoice with the customer chosen, as the editor writes it.
    qint64 fatturaRossi()
    {
        const qint64 id = CreaDocumento(conn(), fatturaVendita(), {});
        const QVariantMap dati = DatiClienteDocumento(conn(), 1, false);
        for (auto it = dati.begin(); it != dati.end(); ++it)
            conn().exec(u"update fattura set %1 = ? where ID = ?"_s.arg(it.key()), {it.value(), id});
        return id;
    }

    // The invoice's own import, through its "Importazioni" page: the invoice saved, the document
    // chosen in its drop-down.
    qint64 dallaPagina(qint64 ddt)
    {
        const qint64 id = fatturaRossi();
        form_DB->Table3->requery();
        EXPECT_TRUE(form_DB->Table3->locate(u"ID"_s, id));
        istanza(frmGrigliaFatture).btnRequeryClick();
        TForm7& editor = istanza(Form7);
        editor.PageControl1->setCurrentIndex(2);
        EXPECT_TRUE(form_DB->TableDDTFattura->locate(u"Id"_s, ddt));
        editor.DBLookupComboBox3->setKeyValue(ddt);
        emit editor.DBLookupComboBox3->keyValueChanged(ddt);
        editor.PageControl1->setCurrentIndex(0);
        return id;
    }

    // The main window's guided billing: today's dates typed in its date form.
    void dallaProcedura()
    {
        ScriptedDialogs dialogs;
        const QString oggi = QDate::currentDate().toString(u"ddMMyyyy"_s);
        dialogs.expectModal([&oggi](QDialog& form) {
            QApplication::setActiveWindow(&form);
            TfrmProceduraGuidataDDT& f = *frmProceduraGuidataDDT;
            f.maskDa->setFocus();
            QTest::keyClicks(f.maskDa, oggi);
            QTest::keyClick(f.maskDa, Qt::Key_Return);
            QTest::keyClicks(f.maskA, oggi);
            QTest::mouseClick(f.btnUtilityProceduraGuidataDDT, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        dialogs.expectMessage(u"Fatture create dai DDT"_s);
        ProceduraGuidataDDT();
        ASSERT_TRUE(dialogs.done());
        const QString riepilogo = dialogs.messages().back().text;
        EXPECT_FALSE(riepilogo.contains(u"Attenzione"_s)) << riepilogo.toStdString();
        EXPECT_EQ(dialogs.messages().back().icon, bv::MsgIcon::Information);
    }
};

// A transport document is invoiced for what it states, by each of the four ways a user bills it,
// with the option that takes the document's prices off (as a new archive ships it) and on: the
// screws at the price the option chooses; the charges, the service and the text as the document
// states them, price, quantity, rate and rate record; the totals are the rows', the instalments
// the total's, the stock untouched and the electronic invoice accepted.
TEST_F(DDTFatturato, EveryRowIsBilledAsTheDocumentStatesItByEveryPath)
{
    enum class Via { Importazione, Procedura, Pagina, ProceduraGuidata };
    const struct {
        const char* nome;
        Via via;
    } vie[] = {{"routine Importazioni", Via::Importazione},
               {"routine della fatturazione guidata", Via::Procedura},
               {"pagina Importazioni", Via::Pagina},
               {"fatturazione guidata dal menu", Via::ProceduraGuidata}};
    for (const bool prezziDDT : {false, true})
        for (const auto& v : vie) {
            SCOPED_TRACE(std::string(v.nome) + (prezziDDT ? ", prezzi del DDT" : ", prezzi degli articoli"));
            conn().exec(u"update opzioni set ImportaFatturaPrezzoDDT = ?"_s, {prezziDDT ? 1 : 0});
            const qint64 ddt = consegna();
            const double giacenza = valore(u"select Giacenza from prezziar where Id = 1"_s).toDouble();
            qint64 id = 0;
            switch (v.via) {
            case Via::Importazione:
                id = fatturaRossi();
                ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaDDT(), id, ddt), 5);
                break;
            case Via::Procedura: {
                const QDate oggi = QDate::currentDate();
                const EsitoFatturazioneDDT e = FatturaDDT(conn(), {.da = oggi, .a = oggi, .data = oggi});
                ASSERT_EQ(e.fatture.size(), 1u);
                EXPECT_TRUE(e.fatture.front().avvisi.isEmpty()) << e.fatture.front().avvisi.join(u"; "_s).toStdString();
                id = e.fatture.front().id;
                break;
            }
            case Via::Pagina:
                id = dallaPagina(ddt);
                break;
            case Via::ProceduraGuidata:
                dallaProcedura();
                id = valore(u"select Fattura_ID from FatturaDDTRighe where DDT_ID = ?"_s, {ddt}).toLongLong();
                break;
            }
            ASSERT_GT(id, 0);
            EXPECT_EQ(valore(u"select Fattura_ID from FatturaDDTRighe where DDT_ID = ?"_s, {ddt}).toLongLong(), id);

            // Row by row, in the document's order.
            QSqlQuery d = conn().select(u"select NumeroRiga, ifnull(Articolo_ID, 0), Um, ValoreUnitario, ifnull(Sconto, 0),"
                                        " AliquotaIva, nullif(Iva_ID, 0), TotaleImponibile, ValoreTotale, Descrizione"
                                        " from DDTRighe where DDT_ID = ? order by NumeroRiga"_s,
                                        {ddt});
            QSqlQuery f = conn().select(u"select Um, ValoreUnitario, ifnull(Sconto, 0), AliquotaIva, nullif(Iva_ID, 0),"
                                        " TotaleImponibile, ValoreTotale, Descrizione from fattdett where NumFatt = ?"
                                        " and DDT_ID = ? order by IDX"_s,
                                        {id, ddt});
            SommaDenaro imponibili;
            int righe = 0;
            while (d.next()) {
                ASSERT_TRUE(f.next());
                ++righe;
                const QString descrizione = d.value(9).toString();
                SCOPED_TRACE(descrizione.toStdString());
                EXPECT_EQ(f.value(7).toString(), descrizione);
                const bool articolo = d.value(1).toInt() > 0;
                const double prezzo = articolo ? (prezziDDT ? 11.25 : 12.0) : d.value(3).toDouble();
                EXPECT_EQ(f.value(0), d.value(0).isNull() ? QVariant() : d.value(2));
                if (d.value(3).isNull()) {
                    for (int i : {1, 3, 5, 6}) EXPECT_TRUE(f.value(i).isNull()) << i;  // a line of text stays one
                    continue;
                }
                EXPECT_DOUBLE_EQ(f.value(1).toDouble(), prezzo);
                EXPECT_DOUBLE_EQ(f.value(2).toDouble(), d.value(4).toDouble());
                EXPECT_DOUBLE_EQ(f.value(3).toDouble(), d.value(5).toDouble());
                EXPECT_EQ(f.value(4).toLongLong(), d.value(6).toLongLong());
                // What the totals count for it: quantity × price.
                const double imponibile = CalcolaImponibileRiga(0, d.value(4).toDouble(), 0, 0, 0, prezzo, d.value(2).toDouble());
                EXPECT_NEAR(f.value(5).toDouble(), imponibile, 1e-9);
                EXPECT_NEAR(f.value(6).toDouble(), CalcolaTotaleRiga(1, d.value(4).toDouble(), 0, 0, 0, 22, prezzo, d.value(2).toDouble()),
                            1e-9);
                if (!articolo) {
                    EXPECT_NEAR(f.value(5).toDouble(), d.value(7).toDouble(), 1e-9);
                    EXPECT_NEAR(f.value(6).toDouble(), d.value(8).toDouble(), 1e-9);
                }
                imponibili.aggiungi(f.value(5).toDouble());
            }
            EXPECT_EQ(righe, 5);
            EXPECT_FALSE(f.next());

            // 22,50 (24,00 at today's price) + 8,20 + 2,46 + 90,00 at 22 %.
            const QSqlRecord t = conn().firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = ?"_s, {id});
            const QSqlRecord td = conn().firstRow(u"select TotImponibile, TotDDT from Ddt where Id = ?"_s, {ddt});
            EXPECT_DOUBLE_EQ(td.value(0).toDouble(), 123.16);
            EXPECT_DOUBLE_EQ(td.value(1).toDouble(), 150.26);
            EXPECT_DOUBLE_EQ(t.value(0).toDouble(), imponibili.arrotondata());
            EXPECT_DOUBLE_EQ(t.value(0).toDouble(), prezziDDT ? 123.16 : 124.66);
            EXPECT_DOUBLE_EQ(t.value(1).toDouble(), prezziDDT ? 27.10 : 27.43);
            EXPECT_DOUBLE_EQ(t.value(2).toDouble(), prezziDDT ? 150.26 : 152.09);
            EXPECT_DOUBLE_EQ(valore(u"select sum(Importo) from FatturaScadenze where Fattura_ID = ?"_s, {id}).toDouble(),
                             t.value(2).toDouble());
            EXPECT_DOUBLE_EQ(valore(u"select Giacenza from prezziar where Id = 1"_s).toDouble(), giacenza);
            EXPECT_EQ(RifiutoFatturaPA(conn(), fatturaVendita(), id).toStdString(), "");
        }
}

}  // namespace
