/*
 * Describes the supplier registry through constant tables and passes them to ListaParti, which
 * runs the list. The free functions use the same list as a picker and as an insert command for
 * other forms. Both uses share Table9 and two global variables whose addresses are stored in
 * kFornitori, so list and picker work on the same mode and choice values.
 */
#include "TFornitori.h"

#include "PartyListSupport.h"
#include "TfrmFornitDett.h"
#include "VCardParti.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"

#include <QTabWidget>

TFornitori* Fornitori = nullptr;
quint8 ModalitaSceltaFornitore = 0;
quint8 FornitoreScelto = 0;

namespace {

const bv::GridColumn kColonne[] = {
    {QStringLiteral("Fornitore"), QStringLiteral("Fornitore"), 303},
    {QStringLiteral("Comune"), QStringLiteral("Comune"), 179},
    {QStringLiteral("Provincia"), QStringLiteral("Prov."), 44},
    {QStringLiteral("Email"), QStringLiteral("Email"), 202},
    {QStringLiteral("Telefono"), QStringLiteral("Telefono"), 120},
    {QStringLiteral("Cellulare"), QStringLiteral("Cellulare"), 134},
};

// Each .nome has to match a string that the constructor passes to ricerca(). Note can be searched
// although kColonne has no column for it.
const RicercaParte kRicerche[] = {
    {.nome = "Edit1", .etichetta = "Ricerca per Fornitore", .colonna = "Fornitore", .cella = {0, 0}, .larghezza = 320},
    {.nome = "Edit2", .etichetta = "Città", .colonna = "Comune", .cella = {0, 2}, .larghezza = 240},
    {.nome = "Edit3", .etichetta = "Prov.", .colonna = "Provincia", .cella = {0, 4}, .larghezza = 50},
    {.nome = "Edit4", .etichetta = "Cellulare", .colonna = "Cellulare", .cella = {1, 0}, .larghezza = 160},
    {.nome = "Edit5", .etichetta = "Per Note", .colonna = "Note", .cella = {1, 2}, .larghezza = 240},
};

const ValoreNuovaParte kValoriNuovi[] = {
    {.colonna = "Annullato", .numero = 0},
    {.colonna = "IdPaese", .testo = "IT"},
};

// The two lambdas fetch frmFornitDett when they run, not while this constant is initialised at
// start-up, because a QWidget cannot be created before QApplication exists.
const TipoListaParte kFornitori{
    .tipo = TipoParte::Fornitori,
    .nomeOggetto = "Fornitori",
    .titolo = "Fornitori",
    .aiuto = 1300,
    .query = &Tform_DB::Table9,
    .colonne = kColonne,
    .chiaveGriglia = "Fornitori_Griglia",
    .domandaElimina = "Sei sicuro di voler eliminare il Fornitore?",
    .selezionaTutti = "Seleziona Tutti",
    .importaVCard = "Importa Vcard",
    .titoloRicerche = "",
    .ricerche = kRicerche,
    .categoria = {.perChiave = false, .nome = "cboCategorie", .cella = {1, 4, 1},
                  .lista = &Tform_DB::TableCategorieFornitori, .tabella = "FornitorCategoria"},
    .colonnaEmail = "Email",
    .valoriNuovi = kValoriNuovi,
    .personalizzazioni = "Fornitor",
    .modalitaScelta = &ModalitaSceltaFornitore,
    .scelto = &FornitoreScelto,
    .dettaglio = []() -> DetailForm& { return istanza(frmFornitDett); },
    .preparaDettaglio = [] { istanza(frmFornitDett).PageControl1->setCurrentIndex(0); },
};

}  // namespace

TFornitori::TFornitori(QWidget* parent) : ListaParti(kFornitori, parent)
{
    Edit1 = ricerca("Edit1");
    Edit2 = ricerca("Edit2");
    Edit3 = ricerca("Edit3");
    Edit4 = ricerca("Edit4");
    Edit5 = ricerca("Edit5");
    cboCategorie = m_categoriaTesto;
}

QVariant scegliFornitore()
{
    TFornitori& lista = istanza(Fornitori);
    return sceltaParte(lista, [&lista] { lista.BitBtn3Click(); }, *form_DB->Table9, ModalitaSceltaFornitore, FornitoreScelto);
}

QVariant inserisciFornitore()
{
    // The second callback delays reading ultimoInserito() until inserimentoParte() asks for it;
    // read at this point, before the insert, it could not give the new Id.
    TFornitori& lista = istanza(Fornitori);
    // "Annulla" in the detail form deletes the row again.
    return inserimentoParte([&lista] { lista.spdInserisciClick(); }, [&lista] { return lista.ultimoInserito(); },
                            QStringLiteral("Fornitor"));
}

void mostraFornitore(const QVariant& id)
{
    // A null id converts to 0 and stops at the first test, so locate() runs only for ids from 1
    // up. A successful locate() also leaves Table9 on the row, ready for the detail form.
    if (id.toLongLong() < 1 || !form_DB->Table9->locate(QStringLiteral("Id"), id)) return;
    istanza(frmFornitDett).apri();
}
