/*
 * Connects the registry buttons to their lists and gives the options form its two customer
 * callbacks. Each list handler passes apriElenco the datasets and search fields to reset, read
 * from form_DB and the form when pressed.
 */
#include "apps/Brenvolt/PartiesWiring.h"

#include "core/DataModule.h"
#include "core/forms/TfrmOpzioni.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmGrigliaBanche.h"
#include "registries/TfrmGrigliaComuni.h"

#include <QLineEdit>

void collegaPulsantiAnagrafiche(TForm1& form1)
{
    const QString annullati = QStringLiteral("Annullato = 0");
    form1.collegaPulsante(QStringLiteral("btnClienti"), [annullati] {
        TfrmClienti& l = istanza(frmClienti);
        // The first set drops the filter of Table7; the second sets it to Annullato = 0 and
        // empties the search fields.
        apriElenco(l, {.filtriVuoti = {form_DB->Table7}},
                   {.filtri = {{form_DB->Table7, annullati}},
                    .campi = {l.Edit1, l.Edit2, l.Edit3, l.Edit4, l.Edit5, l.Edit6, l.DBLookupComboBox1}});
    });
    form1.collegaPulsante(QStringLiteral("btnFornitori"), [annullati] {
        TFornitori& l = istanza(Fornitori);
        apriElenco(l, {.filtriVuoti = {form_DB->Table9}},
                   {.filtri = {{form_DB->Table9, annullati}}, .campi = {l.Edit1, l.Edit2, l.Edit3, l.Edit4}});
    });
    form1.collegaPulsante(QStringLiteral("btnBanche"), [] {
        apriElenco(istanza(frmGrigliaBanche), {.filtriVuoti = {form_DB->Table5}}, {.filtriVuoti = {form_DB->Table5}});
    });
    form1.collegaPulsante(QStringLiteral("btnComuni"), [] {
        TfrmGrigliaComuni& l = istanza(frmGrigliaComuni);
        const QList<QLineEdit*> ricerca = l.searchBoxes();
        // campi holds QWidget pointers, so the QLineEdit list is converted element by element
        // through its iterators.
        apriElenco(l, {}, {.filtriVuoti = {form_DB->Table8}, .campi = {ricerca.begin(), ricerca.end()}});
    });
    TfrmOpzioni::MostraClienteDettaglio = [] {
        // Uses the row Table7 stands on at the time of the call, so the caller must have moved it
        // to the wanted customer.
        mostraCliente(form_DB->Table7->fieldByName(QStringLiteral("Id")).value());
    };
    TfrmOpzioni::InserisciCliente = [] { inserisciCliente(); };
}
