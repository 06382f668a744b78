/*
 * Ties each history button of the main window to a document list opened through a history view.
 * pulsanti() builds a table whose entries name a button and carry four callables: the view with
 * its dataset and SQL pieces, the list form, and the two sets of resets. collegaStorico walks that
 * table once and registers a handler per entry; a press runs the four callables and hands their
 * results to apriVistaStorico. Connecting therefore touches neither form_DB nor the list forms,
 * which are looked up at press time.
 */
#include "apps/Brenvolt/HistoryWiring.h"

#include "accounting/forms/TForm5.h"
#include "core/DataModule.h"
#include "mainwin/TForm1.h"
#include "mainwin/VistaStorico.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmDocumentiFornitori.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmOrdini.h"
#include "registries/TfrmGrigliaCalendario.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmPreventiviOrdini.h"
#include "till/TfrmAssistenzaElenco.h"
#include "till/TfrmGrigliaRegCassa.h"

#include <QLineEdit>
#include <QTabWidget>

#include <functional>

namespace {

// One button of the tab: its view, its list, and what is reset around it; each read when pressed,
// on the data module of that moment.
struct Pulsante {
    // Points to a string literal, which lives as long as the program, so copies of the entry can
    // share it.
    const char* nome;
    // Filled by position: dataset, start of the select, its tail, then for some entries the date
    // column the period applies to and a where clause of their own.
    std::function<VistaStorico()> vista;
    // The lambdas return std::ref because a plain return would deduce QDialog by value, which
    // cannot be copied; the wrapper converts to the reference wanted here.
    std::function<QDialog&()> elenco;
    // prima and dopo have the same type and are filled by position, so swapping the two in an
    // entry still compiles.
    std::function<Azzeramento()> prima;
    std::function<Azzeramento()> dopo;
};

// A document list's number and period, and its party where the history empties that too.
template <class Lista>
std::vector<QWidget*> campiDocumenti(Lista*& lista)
{
    // Runs while a press is being handled, because prima calls it; collecting these widgets while
    // the table is built would fetch the form too early.
    Lista& l = istanza(lista);
    return {l.Edit2, l.maskDaData, l.maskAData};
}
// Lista must also have DBLookupComboBox1, or the call does not compile. Using campiDocumenti on a
// form that has the combo does compile, but leaves its party as it was.
template <class Lista>
std::vector<QWidget*> campiConParte(Lista*& lista)
{
    Lista& l = istanza(lista);
    return {l.DBLookupComboBox1, l.Edit2, l.maskDaData, l.maskAData};
}

// Short form for the usual reset: one dataset whose filter is emptied, plus optional fields and an
// extra action. The dataset need not be the one the view reads, as the entries using Table7 and
// Table9 show.
Azzeramento filtro(bv::Dataset* q, std::vector<QWidget*> campi = {}, std::function<void()> altro = {})
{
    // Designated initialisers must follow the order in which Azzeramento declares its members.
    return {.filtriVuoti = {q}, .campi = std::move(campi), .altro = std::move(altro)};
}

// Each call builds a new table and returns it by value. The strings are unfinished SQL: heads end
// with a space and tails begin with one, so that a condition can stand between them. For
// btnStoricoBuoniClienti the head is "select * from TotaliCo " and the tail " order by Numero";
// prima empties the filter of Table15 with the number and period fields, dopo the filter alone.
std::vector<Pulsante> pulsanti()
{
    return {
        {"btnStoricoPrimaNota",
         [] { return VistaStorico{{{form_DB->TableCercaPrimaNota, kSelectPrimaNota, kOrdinePrimaNota, "finanzia.Data"}}}; },
         [] { return std::ref<QDialog>(istanza(Form5)); }, [] { return Azzeramento{.altro = [] { istanza(Form5).BitBtn3Click(); }}; },
         [] { return filtro(form_DB->TableCercaPrimaNota); }},
        {"btnStoricoPreventiviClienti",
         [] { return VistaStorico{{{form_DB->Table16, "select * from PreventiTestata ", "  Order By Numero"}}}; },
         [] { return std::ref<QDialog>(istanza(frmGrigliaPreventivi)); },
         [] { return filtro(form_DB->Table7, campiConParte(frmGrigliaPreventivi), [] { form_DB->Table11->close(); }); },
         [] { return filtro(form_DB->Table7); }},
        {"btnStoricoBuoniClienti",
         [] { return VistaStorico{{{form_DB->Table15, "select * from TotaliCo ", " order by Numero"}}}; },
         [] { return std::ref<QDialog>(istanza(frmGrigliaConti)); },
         [] { return filtro(form_DB->Table15, campiDocumenti(frmGrigliaConti)); },
         [] { return filtro(form_DB->Table15); }},
        {"btnStoricoDDTClienti", [] { return VistaStorico{{{form_DB->Table13, "select * from Ddt ", " order by Numero"}}}; },
         [] { return std::ref<QDialog>(istanza(frmGrigliaDDT)); },
         [] { return filtro(form_DB->Table13, campiDocumenti(frmGrigliaDDT)); },
         [] { return filtro(form_DB->Table13); }},
        // Receipts made from the history list are current ones: the flag stays down.
        {"btnStoricoRegCassa",
         [] {
             VistaStorico v{{{form_DB->TableCassaTestata, "select * from RegCassaTestata ", " order by numero"}}};
             v.storico = false;
             return v;
         },
         [] { return std::ref<QDialog>(istanza(frmGrigliaRegCassa)); }, [] { return Azzeramento{}; },
         [] { return filtro(form_DB->TableCassaTestata); }},
        {"btnStoricoFattureClienti",
         [] {
             // The tail starts with "and", so it needs a where clause in front of it. Four entries
             // read the table Fattura and are told apart by two flags: FattNota and Carico are
             // false/false here, true/false for customer credit notes, false/true for supplier
             // invoices and true/true for supplier credit notes. Dropping one condition would mix
             // two kinds in a list.
             return VistaStorico{
                 {{form_DB->Table3, "select * from fattura ", " and FattNota = false and Carico = false order by num"}}};
         },
         [] { return std::ref<QDialog>(istanza(frmGrigliaFatture)); }, [] { return Azzeramento{}; },
         [] { return filtro(form_DB->Table3); }},
        // Only the delivered tickets marked as history, by their delivery date.
        {"btnStoricoAssistenzaClienti",
         [] {
             // This entry brings its own where clause. Its two placeholders are positional, start
             // date first and end date second, and both bounds are inclusive.
             VistaStorico v{{{form_DB->TableAssistenzaConsegnato, "select * from Assistenza ",
                              " order by DataConsegnaCliente", "DataConsegnaCliente",
                              "WHERE Storico = true and DataConsegnaCliente >= ? AND DataConsegnaCliente <= ?"}}};
             v.storico = false;
             return v;
         },
         [] { return std::ref<QDialog>(istanza(frmAssistenzaConsegnato)); },
         [] {
             // The form has two periods, delivery and collection, so neither helper above fits and
             // its six fields are listed by hand.
             TfrmAssistenzaConsegnato& l = istanza(frmAssistenzaConsegnato);
             return filtro(form_DB->TableAssistenzaConsegnato,
                           {l.Edit1, l.DBLookupComboBox1, l.maskADataConsegna, l.maskADataRitiro, l.maskDaDataConsegna,
                            l.maskDaDataRitiro});
         },
         [] { return filtro(form_DB->TableAssistenzaConsegnato); }},
        {"btnStoricoNoteCreditoClienti",
         [] {
             return VistaStorico{
                 {{form_DB->TableNotaCredito, "select * from Fattura ", " and FattNota = true and Carico = false order by num"}}};
         },
         [] { return std::ref<QDialog>(istanza(frmGrigliaNoteCredito)); },
         [] { return filtro(form_DB->TableNotaCredito, campiConParte(frmGrigliaNoteCredito)); },
         [] { return filtro(form_DB->TableNotaCredito); }},
        {"btnStoricoContratti",
         [] {
             return VistaStorico{{{form_DB->TableContrattiTestata, "select * from ContrattiTestata ", " order by Data, Numero"}}};
         },
         [] { return std::ref<QDialog>(istanza(frmGrigliaContratti)); }, [] { return Azzeramento{}; },
         [] { return filtro(form_DB->TableContrattiTestata); }},
        {"btnStoricoOrdiniClienti",
         [] {
             return VistaStorico{
                 {{form_DB->TableOrdiniClientiTestata, "select * from OrdiniClientiTestata ", "  Order By Data,Numero"}}};
         },
         [] { return std::ref<QDialog>(istanza(frmGrigliaOrdiniClienti)); },
         [] {
             // Table7 is not the view's dataset but the customers' one, which the customer list
             // filters on Annullato = 0. The extra action concerns another form, the order editor,
             // turned back to its first page.
             return filtro(form_DB->Table7, campiConParte(frmGrigliaOrdiniClienti),
                           [] { istanza(frmOrdiniClienti).PageControl1->setCurrentIndex(0); });
         },
         [] { return filtro(form_DB->Table7); }},
        // A purchase invoice's period may span years; its list shows the supplier orders too.
        {"btnStoricoFattureFornitori",
         [] {
             // Two queries share one period: invoices are selected on DataRegistrazione, while the
             // orders name no date column.
             VistaStorico v{{{form_DB->TableMovimentiCaricoTestata, "SELECT * FROM Fattura ",
                              " and Carico = true and FattNota = false Order by ProgressivoCarico, Data",
                              "DataRegistrazione"},
                             {form_DB->TableOrdiniTestata, "SELECT * FROM OrdiniTestata ", " Order by Data,Numero"}}};
             // Lifts the rule that periodoStorico applies when its stessoAnno is true, so
             // 01/12/2023 to 31/01/2024 can be asked for here.
             v.stessoAnno = false;
             return v;
         },
         [] { return std::ref<QDialog>(istanza(frmGrigliaCarico)); }, [] { return Azzeramento{}; },
         [] { return Azzeramento{}; }},
        {"btnStoricoNoteCreditoFornitori",
         [] {
             return VistaStorico{{{form_DB->TableNotaCreditoFornitore, "select * from Fattura ",
                                   " and FattNota = true and Carico = true order by ProgressivoCarico, data",
                                   "DataRegistrazione"}}};
         },
         [] { return std::ref<QDialog>(istanza(frmGrigliaNoteCreditoFornitori)); },
         [] { return filtro(form_DB->TableNotaCreditoFornitore, campiConParte(frmGrigliaNoteCreditoFornitori)); },
         [] { return filtro(form_DB->TableNotaCreditoFornitore); }},
        {"btnStoricoOrdini",
         [] { return VistaStorico{{{form_DB->TableOrdiniTestata, "select * from OrdiniTestata ", "  Order By Data,Numero"}}}; },
         [] { return std::ref<QDialog>(istanza(frmGrigliaOrdini)); },
         [] {
             // Table9 is the suppliers' dataset, filtered by the supplier list in the same way as
             // Table7 is for customers.
             return filtro(form_DB->Table9, campiConParte(frmGrigliaOrdini),
                           [] { istanza(frmOrdini).PageControl1->setCurrentIndex(0); });
         },
         [] { return filtro(form_DB->Table9); }},
        {"btnStoricoDDTFornitori",
         [] {
             // The period applies to DataRegistrazione but the order follows Data, so a document
             // dated before the period can appear when it was registered within it.
             return VistaStorico{{{form_DB->TableDdtTestataFornitori, "select * from DdtFornitori ",
                                   " order by Data, Numero", "DataRegistrazione"}}};
         },
         [] { return std::ref<QDialog>(istanza(frmGrigliaDDTFornitori)); },
         [] { return filtro(form_DB->TableDdtTestataFornitori, campiDocumenti(frmGrigliaDDTFornitori)); },
         [] { return filtro(form_DB->TableDdtTestataFornitori); }},
        {"btnStoricoResi",
         [] { return VistaStorico{{{form_DB->TableResiTestata, "select * from ResiTestata ", "  Order By Data,Numero"}}}; },
         [] { return std::ref<QDialog>(istanza(frmGrigliaResi)); },
         [] {
             return filtro(form_DB->Table9, campiConParte(frmGrigliaResi),
                           [] { istanza(frmResiDettaglio).PageControl1->setCurrentIndex(0); });
         },
         [] { return filtro(form_DB->Table9); }},
        {"btnStoricoCalendario",
         [] { return VistaStorico{{{form_DB->TableCalendario, "select * from Calendario ", " order by Data desc"}}}; },
         [] { return std::ref<QDialog>(istanza(frmGrigliaCalendario)); },
         [] { return filtro(form_DB->TableCalendario, {}, [] { istanza(frmGrigliaCalendario).BitBtn3Click(); }); },
         [] { return filtro(form_DB->TableCalendario); }},
    };
}

}  // namespace

// The handlers keep a reference to form1, so the window must outlive them.
void collegaStorico(TForm1& form1)
{
    collegaFineStorico(form1);
    // The table is a temporary that ends with the loop; each handler copies its entry p, as a
    // reference would dangle by the first press.
    for (const Pulsante& p : pulsanti())
        form1.collegaPulsante(QString::fromLatin1(p.nome), [&form1, p] {
            // C++ does not fix the order in which these arguments are evaluated, so the four
            // callables must not depend on one another.
            apriVistaStorico(form1, p.vista(), p.elenco(), p.prima(), p.dopo());
        });
}
