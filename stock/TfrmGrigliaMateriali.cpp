/*
 * Lists the rows of TableMateriali on one form that serves both as an archive to maintain and as a
 * picker handing back an id. Both free functions reach that form through
 * istanza(frmGrigliaMateriali) and work on the dataset shared through form_DB. The constructor
 * ties the grid, the detail form and the search boxes to that dataset. The two overrides supply
 * starting values and the reason for refusing a deletion.
 */
#include "TfrmGrigliaMateriali.h"

#include "Materiali.h"
#include "TfrmMaterialiDettaglio.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmGrigliaMateriali* frmGrigliaMateriali = nullptr;

TfrmGrigliaMateriali::TfrmGrigliaMateriali(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmGrigliaMateriali"_s);
    setWindowTitle(u"Materiali"_s);
    setHelpContext(2200);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->TableMateriali, u"Id"_s);
    setColumns({
        {u"Descrizione"_s, u"Materiale"_s, 260},
        {u"Codice"_s, u"Codice"_s, 110},
        {u"Lotto"_s, u"Lotto"_s, 100},
        {u"ValoreUnitario"_s, u"Prezzo"_s, 80},
        {u"Costo"_s, u"Costo"_s, 80},
        {u"TipoColli"_s, u"Tipo"_s, 100},
        {u"Giacenza"_s, u"Giacenza"_s, 80},
        {u"GiacenzaIniziale"_s, u"Giac. Iniz."_s, 80},
    });
    setGridLayoutKey(u"frmGrigliaMateriali"_s);
    setDetailForm(&istanza(frmMaterialiDettaglio));
    setDeleteQuestion(u"Sei sicuro di voler eliminare il Materiale ?"_s);
    // Numbering starts at 2, so the boxes become Edit2 for the description, Edit3 for the code and
    // Edit4 for the package type.
    int n = 2;
    for (const auto& [etichetta, colonna] : {std::pair{u"Descrizione"_s, u"Descrizione"_s}, std::pair{u"Codice"_s, u"Codice"_s},
                                             std::pair{u"Tipo"_s, u"TipoColli"_s}})
        addSearchBox(etichetta, colonna)->setObjectName(u"Edit%1"_s.arg(n++));
}

void TfrmGrigliaMateriali::valoriIniziali(bv::Dataset& materiale)
{
    // These four fields get 0 so that they hold a number and not null; QuantitaMinima is not among
    // them.
    for (const char* c : {"GiacenzaIniziale", "Giacenza", "Costo", "ValoreUnitario"})
        materiale.fieldByName(QLatin1String(c)).setValue(0);
}

QString TfrmGrigliaMateriali::motivoRifiuto()
{
    const QStringList articoli = ArticoliConMateriale(form_DB->Connessione, query()->fieldByName(u"Id"_s).value());
    if (articoli.isEmpty()) return {};
    // With 13 articles the message names 10 and ends with "… e altri 3"; with exactly 10 that last
    // line is left out.
    constexpr int kMostrati = 10;
    QString elenco = articoli.mid(0, kMostrati).join(u"\n"_s);
    if (articoli.size() > kMostrati) elenco += u"\n… e altri %1"_s.arg(articoli.size() - kMostrati);
    return u"Il materiale non può essere eliminato: è nella distinta dei materiali di questi articoli:\n%1"_s.arg(elenco);
}

QVariant scegliMateriale()
{
    TfrmGrigliaMateriali& elenco = istanza(frmGrigliaMateriali);
    const QVariantList scelti = elenco.scegli(false, {u"spdInserisci"_s, u"spdElimina"_s});
    return scelti.isEmpty() ? QVariant() : scelti.first();
}

void apriArchivioMateriali()
{
    bv::Dataset* materiali = form_DB->TableMateriali;
    materiali->setFilter({});
    TfrmGrigliaMateriali& elenco = istanza(frmGrigliaMateriali);
    elenco.showModal();
    elenco.svuotaRicerca();
    // The dataset is shared, for instance with the material lookup of the bill of materials row,
    // so a filter left here would follow it there.
    materiali->setFilter({});
}
