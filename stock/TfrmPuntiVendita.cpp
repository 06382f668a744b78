/*
 * Shows the downloaded stock of the points of sale in a read-only list. The constructor hides the
 * buttons that would change rows and adds four search boxes. The opening function shows the form
 * and, once it is closed, empties both the boxes and the filter on the shared dataset.
 */
#include "TfrmPuntiVendita.h"

#include "core/DataModule.h"
#include "platform/Dataset.h"

using namespace Qt::StringLiterals;

TfrmPuntiVendita* frmPuntiVendita = nullptr;

TfrmPuntiVendita::TfrmPuntiVendita(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmPuntiVendita"_s);
    setWindowTitle(u"Punti Vendita"_s);
    setHelpContext(17100);
    // The rows come from outside the program: nothing here writes them.
    for (const char* b : {"spdAggiorna", "spdElimina", "spdInserisci", "spdAvanti"}) setSpeedButtonVisible(QLatin1String(b), false);
    // No key column is named here, unlike the lists whose rows are opened and edited.
    setQuery(form_DB->TablegiacenzePuntiVendita, {});
    setColumns({
        {u"Barre"_s, u"Cod. Barre"_s, 130},
        {u"GiaCodi"_s, u"Codice"_s, 110},
        {u"GiaDesc"_s, u"Descrizione"_s, 280},
        {u"Quantita"_s, u"Quantita"_s, 80},
        {u"PuntoV"_s, u"Punto Vendita"_s, 180},
        {u"DataUlt"_s, u"Data Aggiornamento"_s, 140},
    });
    setGridLayoutKey(u"frmPuntiVendita_Griglia"_s);
    // The texts are bound, never pasted into the filter: an apostrophe is a character like another.
    for (const auto& [etichetta, colonna] : {std::pair{u"Codice Barre"_s, u"Barre"_s}, std::pair{u"Codice"_s, u"GiaCodi"_s},
                                             std::pair{u"Articolo"_s, u"GiaDesc"_s}, std::pair{u"Punto Vendita"_s, u"PuntoV"_s}})
        addSearchBox(etichetta, colonna);
}

void apriPuntiVendita()
{
    TfrmPuntiVendita& f = istanza(frmPuntiVendita);
    f.showModal();
    // This runs after the modal form has closed. The form and the dataset both live on, so a
    // search left in place would narrow the list at the next opening.
    f.svuotaRicerca();
    form_DB->TablegiacenzePuntiVendita->setFilter({});
}
