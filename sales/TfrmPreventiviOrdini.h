#pragma once
#include "core/forms/MasterForm.h"

#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class TfrmModificaRigheDocumento;
struct TipoDocumento;
namespace bv { class DBLookupComboBox; }
namespace bv::layout { class Campi; }

// One header control of the form: its name, column, label and width (0: as wide as the form
// lets it), and what kind of control it is.
struct CampoTestata {
    enum Tipo { Testo, Casella, Cliente, Banca, Pagamento, Fornitore, Vettore, Personale };
    const char* nome;
    const char* colonna;
    const char* etichetta;
    int larghezza = 0;
    Tipo tipo = Testo;
    bool totale = false;  // in the totals column, written by the totals
};

// What tells the quote form from the customer order form.
struct SchedaDocumentoCliente {
    const TipoDocumento& tipo;
    const char* oggetto;  // frmPreventivi
    const char* titolo;
    bv::Dataset* testata;
    bv::Dataset* righe;
    std::vector<CampoTestata> campi;
    // Save checks: the control that must show a text and the message when it does not, in order.
    std::vector<std::pair<const char*, const char*>> controlli;
    // What most kinds share is the default: a kind names only where it differs.
    const char* titoloControlli = "Messaggio di errore";
    // Rows tab.
    const char* griglia = "DBGrid1";
    const char* layout;
    QVector<bv::GridColumn> colonne;
    const char* nonOrdinabile = "";  // "" when every title sorts
    const char* campoBarre = "Edit1";
    const char* campoCodice = "Edit2";
    bool speseTrasporto = false;
    bool speseIncasso = false;
    const char* totaleSuRighe = nullptr;  // label of the document total repeated above the rows (nullptr: none)
    // Header buttons beside the customer and on the rows tab.
    const char* nuovoCliente = "SpeedButton3";
    const char* schedaCliente = "SpeedButton1";
    const char* schedaArticolo = "SpeedButton4";
    // Print buttons: name, caption, report kind.
    struct Stampa {
        const char* nome;
        const char* testo;
        int codice;
    };
    std::vector<Stampa> stampe;
    // The customer's VAT number decides the header's withholding flag (with the option on).
    bool ritenutaDaCliente = false;
    // A header without a history flag takes the main window's mode on save.
    bool storicoAlSalvataggio = false;
    // The kind's row editor.
    TfrmModificaRigheDocumento& (*editor)();
    // The picker of a supplier document: under CaricoFiltraFornitore only the header supplier's
    // articles, withdrawn ones too (orders), or only articles in use, with a message in place of an
    // empty picker when there is none (transport documents and returns).
    enum class ArticoliFornitore : quint8 { Tutti, ConAnnullati, InUso };
    ArticoliFornitore articoliDelFornitore = ArticoliFornitore::Tutti;
    // An article not found by barcode or by code: the kind's warnings (nullptr: "Codice Barre non
    // trovato!!!", "Codice non trovato!!!"), or the question that makes it a new article of the
    // header's supplier and adds its row.
    const char* barreMancante = nullptr;
    const char* codiceMancante = nullptr;
    bool nuovoArticolo = false;
};

// The detail form of a quote, a customer order or a supplier order: the current row of its header
// query with its rows (loaded by the list, or by the invoice editor's new order, before it opens).
// Every change of the rows goes through the document engine, which rewrites the totals; the form
// re-reads them. The counterpart is a customer, or a supplier (CampoTestata::Fornitore).
class TfrmDocumentoCliente : public MasterForm {
    Q_OBJECT
public:
    explicit TfrmDocumentoCliente(const SchedaDocumentoCliente& scheda, QWidget* parent = nullptr);

    // The customer picker: the chosen customer's key, invalid when none was chosen. Set by the
    // wiring; without it the search button does nothing.
    static inline std::function<QVariant()> sceltaCliente;

    const SchedaDocumentoCliente& scheda() const { return m_s; }

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* campoBarre = nullptr;
    QLineEdit* campoCodice = nullptr;
    bv::DBGrid* grigliaRighe = nullptr;

public slots:
    void CalcolaTotali();
    void PageControl1Change(int index);
    void sceltaClienteClick();
    void sceltaFornitoreClick();
    void spdTrovaClick();
    void schedaClienteClick();
    void stampa(int codice);
    void barreInvio();
    void codiceInvio();
    void spdInserisciDettClick();
    void spdEliminaDettClick();
    void spdAvantiDettClick();
    void spdArticoloNonArchivioClick();
    void SpeedButton18Click();  // Spese di Trasporto
    void SpeedButton25Click();  // Spese di Incasso
    void schedaArticoloClick();

protected:
    QList<Controllo> controlli() override;
    bool salvaRiga() override;
    // Rows left without a VAT rate are named; the user may go back to them.
    bool lasciabile() override;
    void adattamenti() override;
    void showEvent(QShowEvent* e) override;

    qint64 idDocumento() const;
    // Stores what the header shows, so the engine reads it as on screen; false when refused.
    bool salvaTestata();
    // The header stored and, for a transport document an invoice bills, the user agreeing to change
    // its rows: a row may be added or deleted.
    bool righeModificabili();
    // The rows and the header as the engine left them, on `riga` when given.
    void righeCambiate(qint64 riga);

private:
    void creaTestata();
    void campoTestata(QWidget* testata, bv::layout::Campi& posto, const CampoTestata& c);
    void campoControparte(QWidget* testata, bv::layout::Campi& posto, const CampoTestata& c);
    void creaRighe();
    QGridLayout* barraCampiRighe();
    void apriRigaNuova(qint64 riga);
    // After a row read by barcode or code: its editor when it has no rate.
    void rigaArticoloLetta(qint64 riga);
    void articoloMancante(bool barre, const QString& testo);
    SchedaDocumentoCliente m_s;
    bv::DBLookupComboBox* m_cliente = nullptr;
    bv::DBLookupComboBox* m_fornitore = nullptr;
};

class TfrmPreventivi : public TfrmDocumentoCliente {
    Q_OBJECT
public:
    explicit TfrmPreventivi(QWidget* parent = nullptr);

public slots:
    void CalcolaTotaliPreventivo() { CalcolaTotali(); }
    void DBLookupComboBox2Click() { sceltaClienteClick(); }
    void Edit1KeyPress() { barreInvio(); }
    void Edit2KeyPress() { codiceInvio(); }
    void SpeedButton3Click() { stampa(5); }
    void SpeedButton6Click() { stampa(6); }
};

class TfrmOrdiniClienti : public TfrmDocumentoCliente {
    Q_OBJECT
public:
    explicit TfrmOrdiniClienti(QWidget* parent = nullptr);

public slots:
    void CalcolaTotaliOrdine() { CalcolaTotali(); }
    void DBLookupComboBox1Click() { sceltaClienteClick(); }
    void Edit2KeyPress() { barreInvio(); }
    void Edit1KeyPress() { codiceInvio(); }
    void SpeedButton2Click() { stampa(89); }
};

extern TfrmPreventivi* frmPreventivi;
extern TfrmOrdiniClienti* frmOrdiniClienti;
