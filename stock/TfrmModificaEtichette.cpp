/*
 * Edits the current row of TableTempEtichette through five bound controls. The constructor creates
 * them, lays them out in a grid and fixes the order of the Tab key; the check list holds the one
 * condition, on the number of labels.
 */
#include "TfrmModificaEtichette.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"

#include <QGridLayout>

using namespace Qt::StringLiterals;

TfrmModificaEtichette* frmModificaEtichette = nullptr;

TfrmModificaEtichette::TfrmModificaEtichette(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"frmModificaEtichette"_s);
    setWindowTitle(u"Modifica Etichette"_s);
    setQuery(form_DB->TableTempEtichette, u"Id"_s);
    auto* g = new QGridLayout;
    body()->addLayout(g);
    body()->addStretch();
    const CampiDati campi(query());
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 0);
    DBEdit4 = campi.edit(this, "DBEdit4", "Barre", 0);
    DBEdit1 = campi.edit(this, "DBEdit1", "Descrizione", 0);
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 0);
    DBEdit6 = campi.edit(this, "DBEdit6", "Prezzo", 0);
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    for (const auto& [testo, campo] : {std::pair{u"Codice"_s, DBEdit8}, {u"Cod. Barre"_s, DBEdit4},
                                       {u"Descrizione"_s, DBEdit1}, {u"Quantità"_s, DBEdit2}, {u"Prezzo"_s, DBEdit6}})
        posto.aggiungi(testo, campo);
    // Each call puts its second control after its first, so the pairs have to follow one another:
    // Codice, Barre, Descrizione, Um, Prezzo.
    setTabOrder(DBEdit8, DBEdit4);
    setTabOrder(DBEdit4, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, DBEdit6);
}

QList<DetailForm::Controllo> TfrmModificaEtichette::controlli()
{
    // Um, labelled "Quantità", is the number of labels and the one field that must be filled; the
    // other four may stay empty.
    return {{DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca la Quantità di Etichette"_s}};
}
