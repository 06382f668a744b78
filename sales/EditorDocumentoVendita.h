#pragma once
#include "core/forms/FormLayout.h"
#include "core/forms/MasterForm.h"

#include <QVariant>

#include <functional>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class RigheEditorVendita;
class TfrmModificaRigheDocumento;
struct TipoDocumento;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
}  // namespace bv

// What tells the sales editors over `fattura` apart: the kind, its queries, its row editor.
struct SchedaEditorVendita {
    const TipoDocumento& tipo;
    const char* oggetto;  // Form7
    const char* titolo;   // Fatturazione
    bv::Dataset* testata;
    bv::Dataset* righe;
    std::function<TfrmModificaRigheDocumento&()> editorRighe;
    // Tool tips of "prima nota" and "Esporta xml" (empty: none).
    const char* suggerimentoPrimaNota = "";
    const char* suggerimentoXml = "";
};

// A field of the header's totals column, in the order the form makes them: an edit, or a check
// box (larghezza 0) beside the edit of its row or alone on it. The first three rows are read-only.
struct CampoTotali {
    bv::DBEdit** edit = nullptr;
    bv::DBCheckBox** check = nullptr;
    const char* nome;
    const char* campo;
    int larghezza;
    int riga;
    const char* etichetta;  // caption, or the check box's text
};

// The "Accompagnatoria" page: names that differ between the kinds, and whether the check box and
// the two edits are made before the buttons (the order Enter follows).
struct NomiAccompagnatoria {
    const char* pagina;
    const char* dettaglioPorto;
    const char* nuovoAspetto;
    const char* dettaglioAspetto;
    const char* colli;
    const char* dataTrasporto;
    bool campiPrima;
};

// The sales editor of an invoice or a credit note: the current row of its header query over the
// pages both kinds have (header with customer, payments and totals; rows; transport; attachments;
// other), the choices with consequences and the rows' commands. A member gives its kind and builds
// what only it has.
class EditorDocumentoVendita : public MasterForm {
    Q_OBJECT
public:
    // The customer picker: returns the chosen customer's key, or an invalid value when the user
    // went back without choosing. Set by the wiring.
    static inline std::function<QVariant()> sceltaCliente;
    // Forms of the registries the buttons beside the fields open; a button whose form is not
    // there stays disabled. A detail button finds the key in its list query first.
    struct Anagrafiche {
        std::function<void()> nuovoCliente, dettaglioCliente, nuovoAgente, dettaglioAgente, nuovaModalita,
            dettaglioModalita, nuovoPorto, dettaglioPorto, nuovoAspetto, dettaglioAspetto, nuovoVettore,
            dettaglioVettore, dettaglioArticolo, nuovoArticolo;
    };
    static inline Anagrafiche anagrafiche;

    bv::DBLookupComboBox* DBLookupComboBox8 = nullptr;  // agent
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // bank
    bv::DBLookupComboBox* DBLookupComboBox6 = nullptr;  // payment terms
    bv::DBGrid* DBGrid3 = nullptr;                      // instalments
    bv::DBCheckBox* DBCheckBox2 = nullptr;              // NonNumerare
    bv::DBCheckBox* DBCheckBox3 = nullptr;              // EsportatoXml
    bv::DBCheckBox* DBCheckBox4 = nullptr;              // MarcaBolloVirtuale
    bv::DBLookupComboBox* DBLookupComboBox7 = nullptr;  // Porto
    bv::DBLookupComboBox* DBLookupComboBox9 = nullptr;  // Aspetto
    bv::DBLookupComboBox* DBLookupComboBox11 = nullptr; // kind of transport
    bv::DBLookupComboBox* DBLookupComboBox10 = nullptr; // carrier
    bv::DBCheckBox* DBCheckBox7 = nullptr;
    QLineEdit* Edit1 = nullptr;  // article code
    RigheEditorVendita* paginaRighe = nullptr;
    bv::DBGrid* grigliaRighe = nullptr;  // the member's rows grid

public slots:
    void DBLookupComboBox4Click();
    void DBLookupComboBox6Click();
    void spdTrovaClick();
    void spdFatturaElettronicaClick();
    void spdPrimaNotaClick();  // the document's own cash-book entry
    // Rows
    void spdInserisciDettClick();
    void Edit1KeyPress();  // Enter in the code field
    void spdArticoloNonArchivioClick();
    void SpeedButton18Click();  // transport charge
    void SpeedButton25Click();  // collection charge
    void spdEliminaDettClick();
    void spdAvantiDettClick();

protected:
    explicit EditorDocumentoVendita(SchedaEditorVendita scheda, QWidget* parent);

    // "Indietro" and every quiet save store the header through the engine, its number checked.
    Esito salvaConEsito() override;
    bool lasciabile() override;
    const TipoDocumento& tipo() const { return m_s.tipo; }
    bv::Dataset* testata() const { return m_s.testata; }
    qint64 idCorrente() const;

    QToolButton* bottone(QWidget* p, const char* name, const QString& caption, bool attivo, std::function<void()> azione);
    // The "Testata" page: the row where the columns sit, the left column's grid and its fields.
    struct Testata {
        QWidget* pagina;
        QHBoxLayout* colonne;
        QGridLayout* griglia;
        bv::layout::Campi sinistra;
    };
    Testata paginaTestata();
    // The customer (its look-up named `nomeCliente`) and the agent, the next fields on the left,
    // with search, "+" and "..." buttons.
    void righeClienteAgente(Testata& t, const char* nomeCliente, const char* nuovoCliente, const char* dettaglioCliente);
    // Bank, payment terms (with their "+" and "..." where `pulsantiModalita`), the instalments.
    QGroupBox* gruppoPagamenti(QWidget* p, bool pulsantiModalita, const QString& suggerimentoScadenze);
    void colonnaTotali(const Testata& t, std::initializer_list<CampoTotali> campi);
    void paginaAccompagnatoria(const NomiAccompagnatoria& n, bv::DBEdit** colli = nullptr, bv::DBEdit** data = nullptr);
    // A page of fields under one another, with its grid.
    QGridLayout* paginaCampi(const QString& nome, const QString& titolo);
    // The customer, bank and terms choices: the first runs `clienteScelto`.
    void collegaScelte(bv::DBLookupComboBox* cliente);
    virtual void clienteScelto() = 0;

    void svuotaCliente();
    void ricaricaScadenze();
    void aggiornaTotali();
    // Warns when the number typed in `numero` follows a document of a later date.
    void controllaDataNumero(QLineEdit* numero, QLineEdit* data, const QString& serie);
    void dettaglio(const std::function<void()>& apri, bv::Dataset* lista, const char* colonna, const char* chiave = "ID");

    bv::DBLookupComboBox* m_cliente = nullptr;
    const SchedaEditorVendita m_s;
};
