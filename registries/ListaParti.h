#pragma once
#include "core/forms/FormLayout.h"
#include "core/forms/ListForm.h"

#include "platform/controls/DBGrid.h"

#include <QVariant>

#include <optional>
#include <span>

class QComboBox;
class QLineEdit;
class Tform_DB;
namespace bv { class DBLookupComboBox; }
enum class TipoParte;

// What tells the customer list from the supplier list: each is a `const` value of this table
// beside its form, and one class (ListaParti) does the rest.

// A search text of the panel, in the order the user tabs through them.
struct RicercaParte {
    const char* nome;       // Edit1
    const char* etichetta;  // Cliente
    const char* colonna;    // NominativoVisualizzato: rows whose value begins with the text
    bv::layout::Cella cella;  // of the caption, the field beside it
    int larghezza;
};

// A column every new row gets: a text, or else a number (false is 0).
struct ValoreNuovaParte {
    const char* colonna;
    const char* testo = nullptr;
    int numero = 0;
};

// The category of the search panel: a lookup of the categories by key, or (suppliers) a plain
// list of their descriptions, filled once a run, searched by its text.
struct CategoriaRicerca {
    bool perChiave;
    const char* nome;          // DBLookupComboBox1, cboCategorie
    bv::layout::Cella cella;
    bv::Dataset* Tform_DB::*lista;  // the categories' query
    const char* tabella;       // searched by description when not by key
};

struct TipoListaParte {
    TipoParte tipo;
    const char* nomeOggetto;   // frmClienti
    const char* titolo;
    int aiuto;
    bv::Dataset* Tform_DB::*query;
    std::span<const bv::GridColumn> colonne;
    const char* chiaveGriglia;
    const char* domandaElimina;
    const char* selezionaTutti;     // the grid pop-up's caption
    const char* importaVCard;       // the tool button's caption
    const char* titoloRicerche;     // the search panel's heading (none: empty)
    std::span<const RicercaParte> ricerche;
    CategoriaRicerca categoria;
    const char* colonnaEmail;
    // Values of a new row before the record defaults of `personalizzazioni` apply.
    std::span<const ValoreNuovaParte> valoriNuovi;
    const char* personalizzazioni;
    // The picker flags of the list's callers.
    quint8* modalitaScelta;
    quint8* scelto;
    // The row's background; none: the grid's own.
    std::optional<bv::RowColours> (*coloreRiga)(bv::Dataset* q, int riga) = nullptr;
    DetailForm& (*dettaglio)();
    // The detail form set up for the current row before it shows.
    void (*preparaDettaglio)();
};

// The list of the firm's customers or suppliers, by its kind: search by texts and a category, the
// selected rows to e-mail or vCard, the picker and the "new" command of the forms that refer to one.
class ListaParti : public ListForm {
    Q_OBJECT
public:
    ListaParti(const TipoListaParte& tipo, QWidget* parent);

    const TipoListaParte& tipo() const { return m_tipo; }
    // The Id the last insert stored (null until one did).
    QVariant ultimoInserito() const { return m_ultimoInserito; }

public slots:
    void FiltraClick();
    void BitBtn3Click();
    void SpeedButton3Click();  // "Avanti"
    void spdInserisciClick() override;
    void spdEmailClick();
    void spdCopyEmailClick();
    void btEsportaVCardClick();
    void btImportaVCardClick();
    void SelezionaTutti1Click();

protected:
    QLineEdit* ricerca(const char* nome) const;
    bv::DBLookupComboBox* m_categoriaChiave = nullptr;
    QComboBox* m_categoriaTesto = nullptr;

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void valoriIniziali(bv::Dataset& parte) override;
    void preparaDettaglio() override;
    void sceltaConfermata(const QVariantList&) override;

private:
    void pannelloRicerche();
    void svuotaRicerche();
    const TipoListaParte& m_tipo;
    QList<QLineEdit*> m_ricerche;
    QVariant m_ultimoInserito;
    bool m_inserendo = false;
    bool m_categorieCaricate = false;
};
