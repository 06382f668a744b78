#pragma once
#include "core/forms/DetailForm.h"
#include "core/forms/FormLayout.h"

#include <QSize>

#include <functional>
#include <span>

class QLineEdit;
class QTabWidget;
class Tform_DB;
namespace bv { class Dataset; }

// What tells the customer detail from the supplier detail: each is a `const` value of this table
// beside its form, read by one class (DettaglioParte).

// One control of a page, in the order the user tabs through them. A captioned one has its caption
// in the cell (riga, colonna) and itself in the next cells, `span` wide; a check box or a button
// stands alone in its cell.
struct CampoParte {
    enum class Tipo : quint8 { Testo, Numero, Lista, Spunta, Memo, Colore, Bottone, Pulsante };
    Tipo tipo;
    const char* nome;
    const char* dato = nullptr;       // the bound column
    const char* etichetta = nullptr;  // caption; a check box's or a button's text
    bv::layout::Cella cella{};
    int larghezza = 0;                // a text field's widest
    bv::Dataset* Tform_DB::*lista = nullptr;  // a list's rows, its key and what it shows
    const char* chiave = nullptr;
    const char* mostrato = nullptr;
    const char* suggerimento = nullptr;
    bool soloClic = false;            // reached by a click, skipped by Tab
};

// The controls as the kinds' tables write them: the cell of the caption (the control beside it,
// `span` cells wide) or of the control standing alone.
namespace campi {
using bv::layout::Cella;
using Tipo = CampoParte::Tipo;
constexpr CampoParte testo(const char* nome, const char* dato, const char* etichetta, Cella c, int larghezza = 0)
{
    return {.tipo = Tipo::Testo, .nome = nome, .dato = dato, .etichetta = etichetta, .cella = c, .larghezza = larghezza};
}
constexpr CampoParte numero(const char* nome, const char* dato, const char* etichetta, Cella c, int larghezza = 0)
{
    CampoParte n = testo(nome, dato, etichetta, c, larghezza);
    n.tipo = Tipo::Numero;
    return n;
}
constexpr CampoParte lista(const char* nome, const char* dato, const char* etichetta, Cella c,
                           bv::Dataset* Tform_DB::*righe, const char* chiave, const char* mostrato)
{
    return {.tipo = Tipo::Lista, .nome = nome, .dato = dato, .etichetta = etichetta, .cella = c, .lista = righe, .chiave = chiave, .mostrato = mostrato};
}
constexpr CampoParte spunta(const char* nome, const char* dato, const char* testo, Cella c)
{
    return {.tipo = Tipo::Spunta, .nome = nome, .dato = dato, .etichetta = testo, .cella = {c.riga, c.colonna}};
}
constexpr CampoParte memo(const char* nome, const char* dato, const char* etichetta, Cella c)
{
    return {.tipo = Tipo::Memo, .nome = nome, .dato = dato, .etichetta = etichetta, .cella = c};
}
constexpr CampoParte colore(const char* nome, const char* etichetta, Cella c)
{
    return {.tipo = Tipo::Colore, .nome = nome, .etichetta = etichetta, .cella = c};
}
constexpr CampoParte bottone(const char* nome, const char* testo, Cella c)
{
    return {.tipo = Tipo::Bottone, .nome = nome, .etichetta = testo, .cella = {c.riga, c.colonna}};
}
constexpr CampoParte pulsante(const char* nome, const char* testo, Cella c)
{
    return {.tipo = Tipo::Pulsante, .nome = nome, .etichetta = testo, .cella = {c.riga, c.colonna}};
}
constexpr CampoParte suggerito(CampoParte c, const char* testo)
{
    c.suggerimento = testo;
    return c;
}
constexpr CampoParte soloClic(CampoParte c)
{
    c.soloClic = true;
    return c;
}
}  // namespace campi

// The controls of a page, or of a group box of it (titled, in the page's cell riga/colonna).
struct GruppoParte {
    const char* titolo = nullptr;
    int riga = 0;
    int colonna = 0;
    std::span<const CampoParte> campi;
    int colonneLarghe[2] = {-1, -1};  // columns that take the room left
    int rigaFinale = -1;              // the row below the last, which takes the height left
};

struct PaginaParte {
    const char* titolo;
    std::span<const GruppoParte> gruppi;
    int rigaFinale = -1;  // of a page of group boxes
};

// A button of the tool bar beside the framework's.
struct BottoneBarra {
    const char* nome;
    const char* testo;
    const char* suggerimento;
};

struct TipoDettaglioParte {
    const char* nomeOggetto;
    const char* titolo;
    int aiuto;
    bv::Dataset* Tform_DB::*query;
    std::span<const BottoneBarra> barra;
    std::span<const PaginaParte> pagine;
    int vociVisibili = 0;            // rows a list shows open; 0: Qt's own
    QSize dimensione;
    // The duplicate lookups of the VAT number and the fiscal code: in this table, with this caption.
    const char* tabella;
    const char* duplicato;
    const char* colonnaComune;       // the town the address lookup fills
    // "Paga fatture": the cumulative payment of the party, where the program has it.
    std::function<void(int id)>* pagaFatture;
};

// The detail form of one customer or supplier, the current row of its kind's query: the pages the
// kind lays out, and what both kinds do the same way (duplicate warnings, the address's town and
// post code, "Paga fatture").
class DettaglioParte : public DetailForm {
    Q_OBJECT
public:
    DettaglioParte(const TipoDettaglioParte& tipo, QWidget* parent);

    QTabWidget* PageControl1 = nullptr;

public slots:
    void btnAssegnoFornitoriClick();

protected:
    // The control of that name the kind laid out.
    template <class T>
    T* campo(const char* nome) const { return findChild<T*>(QLatin1String(nome)); }
    void avvisoPartitaIva(const QLineEdit* campo);
    void avvisoCodiceFiscale(const QLineEdit* campo);
    void sceltaComune(const QVariant& nome);
    void trovaCap();
    void showEvent(QShowEvent* e) override;

private:
    void gruppo(QWidget* padre, const GruppoParte& g);
    const TipoDettaglioParte& m_tipo;
};
