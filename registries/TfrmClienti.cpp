#include "TfrmClienti.h"

#include "PartyListSupport.h"
#include "TfrmClientiDett.h"
#include "VCardParti.h"
#include "core/DataModule.h"
#include "platform/controls/ColorBox.h"
#include "platform/Dataset.h"

#include <QTabWidget>

TfrmClienti* frmClienti = nullptr;
quint8 ModalitaSceltaCliente = 0;
quint8 ClienteScelto = 0;

namespace {

// A row in the customer's own colour, else its category's; below 1 and white mean none.
std::optional<bv::RowColours> coloreCliente(bv::Dataset* q, int riga)
{
    const auto colore = [&](const char* col) {
        const int c = q->fieldIndex(QLatin1String(col));
        return c < 0 ? 0 : q->valueAt(riga, c).toInt();
    };
    const auto valido = [](int c) { return c >= 1 && c != bv::ColorBox::Bianco; };
    int sfondo = bv::ColorBox::Bianco;
    if (const int n = colore("NumeroColore"); valido(n)) sfondo = n;
    else if (const int k = colore("ColoreCategoria"); valido(k)) sfondo = k;
    return bv::RowColours{bv::ColorBox::daValoreWindows(sfondo)};
}

// The detail form on its first page, its colour list on the customer's colour (white below 1).
void primaPagina()
{
    TfrmClientiDett& dett = istanza(frmClientiDett);
    dett.PageControl1->setCurrentIndex(0);
    const int colore = form_DB->Table7->fieldByName(QStringLiteral("NumeroColore")).asInteger();
    dett.ColorBox1->setSelected(colore < 1 ? bv::ColorBox::Bianco : colore);
}

const bv::GridColumn kColonne[] = {
    {QStringLiteral("Codice"), QStringLiteral("Codice"), 54},
    {QStringLiteral("NominativoVisualizzato"), QStringLiteral("Cliente"), 363},
    {QStringLiteral("Telefono"), QStringLiteral("Telefono"), 95},
    {QStringLiteral("Fax"), QStringLiteral("Fax"), 80},
    {QStringLiteral("Cellulare"), QStringLiteral("Cellulare"), 95},
    {QStringLiteral("EMail"), QStringLiteral("Email"), 126},
    {QStringLiteral("Citta"), QStringLiteral("Citta"), 149},
    {QStringLiteral("Provincia"), QStringLiteral("Prov."), 35},
    {QStringLiteral("Via"), QStringLiteral("Indirizzo"), 200},
};

const RicercaParte kRicerche[] = {
    {.nome = "Edit1", .etichetta = "Cliente", .colonna = "NominativoVisualizzato", .cella = {0, 0}, .larghezza = 320},
    {.nome = "Edit4", .etichetta = "Cellulare", .colonna = "Cellulare", .cella = {0, 2}, .larghezza = 140},
    {.nome = "Edit3", .etichetta = "Provincia", .colonna = "Provincia", .cella = {0, 4}, .larghezza = 50},
    {.nome = "Edit6", .etichetta = "Partita Iva", .colonna = "Iva", .cella = {0, 6}, .larghezza = 140},
    {.nome = "Edit2", .etichetta = "Città", .colonna = "Citta", .cella = {1, 0}, .larghezza = 320},
    {.nome = "Edit5", .etichetta = " Note", .colonna = "Note", .cella = {1, 2}, .larghezza = 240},
};

const ValoreNuovaParte kValoriNuovi[] = {
    {.colonna = "NumeroColore", .numero = bv::ColorBox::Bianco},
    {.colonna = "ScissionePagamenti", .numero = 0},
    {.colonna = "IdPaese", .testo = "IT"},
    {.colonna = "Sede_Nazione", .testo = "IT"},
};

const TipoListaParte kClienti{
    .tipo = TipoParte::Clienti,
    .nomeOggetto = "frmClienti",
    .titolo = "Clienti",
    .aiuto = 1450,
    .query = &Tform_DB::Table7,
    .colonne = kColonne,
    .chiaveGriglia = "frmClienti_Griglia",
    .domandaElimina = "Sei sicuro di voler eliminare il cliente?",
    .selezionaTutti = "Seleziona tutti",
    .importaVCard = " Importa Vcard",
    .titoloRicerche = "Ricerche Per :",
    .ricerche = kRicerche,
    .categoria = {.perChiave = true, .nome = "DBLookupComboBox1", .cella = {1, 4, 2},
                  .lista = &Tform_DB::TableCategoriaClienti, .tabella = "ClientiCategoria"},
    .colonnaEmail = "EMail",
    .valoriNuovi = kValoriNuovi,
    .personalizzazioni = "Clienti",
    .modalitaScelta = &ModalitaSceltaCliente,
    .scelto = &ClienteScelto,
    .coloreRiga = coloreCliente,
    .dettaglio = []() -> DetailForm& { return istanza(frmClientiDett); },
    .preparaDettaglio = primaPagina,
};

}  // namespace

TfrmClienti::TfrmClienti(QWidget* parent) : ListaParti(kClienti, parent)
{
    Edit1 = ricerca("Edit1");
    Edit2 = ricerca("Edit2");
    Edit3 = ricerca("Edit3");
    Edit4 = ricerca("Edit4");
    Edit5 = ricerca("Edit5");
    Edit6 = ricerca("Edit6");
    DBLookupComboBox1 = m_categoriaChiave;
}

QVariant scegliCliente()
{
    TfrmClienti& lista = istanza(frmClienti);
    return sceltaParte(lista, [&lista] { lista.BitBtn3Click(); }, *form_DB->Table7, ModalitaSceltaCliente, ClienteScelto);
}

QVariant inserisciCliente()
{
    TfrmClienti& lista = istanza(frmClienti);
    // "Annulla" in the detail form deletes the row again.
    return inserimentoParte([&lista] { lista.spdInserisciClick(); }, [&lista] { return lista.ultimoInserito(); },
                            QStringLiteral("Clienti"));
}

void mostraCliente(const QVariant& id)
{
    if (id.toLongLong() < 1 || !form_DB->Table7->locate(QStringLiteral("Id"), id)) return;
    primaPagina();
    TfrmClientiDett& dett = istanza(frmClientiDett);
    dett.apri();
    dett.PageControl1->setCurrentIndex(0);
}
