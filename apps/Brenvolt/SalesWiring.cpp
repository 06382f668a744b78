/*
 * Connects the invoice buttons and fills the static callbacks through which the invoice editor,
 * the party details and the options form reach forms of other subsystems. The callbacks capture
 * nothing: each fetches its form, or reads the dataset's current row, when it is called.
 */
#include "apps/Brenvolt/SalesWiring.h"

#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/forms/TfrmAspetto.h"
#include "core/forms/TfrmOpzioni.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "platform/Dataset.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmClientiDett.h"
#include "registries/TfrmFornitDett.h"
#include "registries/TfrmGrigliaPersonale.h"
#include "registries/TfrmModPagam.h"
#include "registries/TfrmModPagamDett.h"
#include "registries/TfrmPorto.h"
#include "sales/ProceduraGuidataDDT.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmPagaFatture.h"
#include "sales/TfrmSerieFatturazione.h"

void collegaFatture(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnFattureClienti"), [] {
        TfrmGrigliaFatture& lista = istanza(frmGrigliaFatture);
        // The same action is given in both reset sets. Capturing lista by reference is sound after
        // the handler returns, because it refers to the form and not to a local object.
        apriElenco(lista, {.altro = [&lista] { lista.BitBtn3Click(); }}, {.altro = [&lista] { lista.BitBtn3Click(); }});
    });
    form1.collegaPulsante(QStringLiteral("btnUtilityProceduraGuidataDDT"), [] { ProceduraGuidataDDT(); });
    TfrmOpzioni::MostraSerieFatturazione = [] { istanza(frmSerieFatturazione).apri(); };

    TForm7::sceltaCliente = [] { return scegliCliente(); };
    // One payments form serves customers and suppliers, so an id means nothing without its Parte:
    // 12 may exist on both sides.
    TfrmClientiDett::MostraPagaFatture = [](int id) { istanza(frmPagaFatture).apri(Parte::Cliente, id); };
    TfrmFornitDett::MostraPagaFatture = [](int id) { istanza(frmPagaFatture).apri(Parte::Fornitore, id); };

    // A reference to the static member, so the assignments outlast this function; a copy would
    // lose them.
    TForm7::Anagrafiche& a = TForm7::anagrafiche;
    a.nuovaModalita = [] {
        istanza(frmModPagam).spdInserisciClick();
        // Reads the payment methods again after the insertion, so that the open dataset includes a
        // new one.
        form_DB->TableModPaga->requery();
    };
    a.dettaglioModalita = [] { istanza(frmModPagamDett).apri(); };
    a.nuovoPorto = [] { istanza(frmPorto).Button4Click(); };
    a.dettaglioPorto = [] { istanza(frmPorto).showModal(); };
    a.nuovoAspetto = [] { istanza(frmAspetto).Button4Click(); };
    a.dettaglioAspetto = [] { istanza(frmAspetto).showModal(); };
    // Agents are suppliers, carriers staff members; the editors have moved the list to the row.
    a.nuovoAgente = [] { istanza(Fornitori).spdInserisciClick(); };
    // The Id is taken from the current row at the time of the call; moving Table9 beforehand
    // changes which supplier opens.
    a.dettaglioAgente = [] { mostraFornitore(form_DB->Table9->fieldByName(QStringLiteral("Id")).value()); };
    a.nuovoVettore = [] { istanza(frmGrigliaPersonale).spdInserisciClick(); };
    a.dettaglioVettore = [] { mostraPersonale(form_DB->TablePersonale->fieldByName(QStringLiteral("ID")).value()); };
    // The rows pages have moved the article query to the row's article.
    a.dettaglioArticolo = [] { mostraSchedaArticolo(form_DB->Table1->fieldByName(QStringLiteral("Id")).value()); };
    a.nuovoArticolo = [] { nuovoArticolo(true); };
}
