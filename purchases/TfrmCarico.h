#pragma once
#include "core/forms/MasterForm.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
struct TipoDocumento;
namespace bv::layout {
class Campi;
}
namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
}

// The purchase document editor, one class for both purchase kinds: the current row of the kind's
// header query (TableMovimentiCaricoTestata for invoices, TableNotaCreditoFornitore for supplier
// credit notes), its supplier, bank and payment terms, instalments, rows and picture.
//
// The flags of the kind: RecordModificato stands for CaricoModificato /
// NotaCreditoFornitoreModificata, SalvataggioFallito for CaricoIncompleto /
// NotaCreditoFornitoreIncompleta, SalvataggioSilenzioso for CaricoSenzaControlli /
// NotaCreditoFornitoreSenzaControlli.
class TfrmCarico : public MasterForm {
    Q_OBJECT
public:
    explicit TfrmCarico(QWidget* parent = nullptr);

    const TipoDocumento& tipo() const { return *m_tipo; }
    bv::Dataset* testata() const { return m_testata; }
    bv::Dataset* righe() const { return m_righe; }

    // Testata
    bv::DBEdit* DBEdit9 = nullptr;   // ProgressivoCarico
    bv::DBEdit* DBEdit10 = nullptr;  // DataRegistrazione
    bv::DBEdit* DBEdit3 = nullptr;   // Data
    bv::DBEdit* DBEdit2 = nullptr;   // NumeroCarico
    bv::DBEdit* DBEdit1 = nullptr;   // TotFattura
    bv::DBEdit* DBEdit4 = nullptr;   // TotImposta
    bv::DBEdit* DBEdit5 = nullptr;   // TotImponibile
    bv::DBEdit* DBEdit7 = nullptr;   // RitenutaAcconto
    bv::DBEdit* DBEdit11 = nullptr;  // ImportoMarcaBollo
    bv::DBEdit* DBEdit12 = nullptr;  // IdMarcaBollo
    bv::DBCheckBox* DBCheckBox4 = nullptr;  // MarcaBolloVirtuale
    bv::DBCheckBox* DBCheckBox2 = nullptr;  // ImportatoXml
    bv::DBEdit* DBEdit6 = nullptr;   // Note
    bv::DBEdit* DBEdit8 = nullptr;   // Immagine
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // supplier
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // bank
    bv::DBLookupComboBox* DBLookupComboBox6 = nullptr;  // payment terms
    bv::DBGrid* DBGrid3 = nullptr;                      // instalments
    // Credit note: the invoice it credits.
    QLabel* DBText2 = nullptr;  // NCFattNumRifCarico
    QLabel* DBText4 = nullptr;  // NCFattDataRif
    QToolButton* Button1 = nullptr;     // Trova Fattura
    QToolButton* btnImporta = nullptr;  // Importa Righe
    // Righe: the row entry paths hang on these.
    QLineEdit* txtCodiceBarre = nullptr;
    QLineEdit* Edit1 = nullptr;  // Codice
    QToolButton* SpeedButton6 = nullptr;  // the row's article
    QToolButton* SpeedButton7 = nullptr;  // new article
    QToolButton* spdEliminaDett = nullptr;
    QToolButton* spdInserisciDett = nullptr;
    QToolButton* SpeedButton18 = nullptr;  // Spese di Trasporto
    QToolButton* SpeedButton25 = nullptr;  // Spese di Incasso
    QToolButton* spdArticoloNonArchivio = nullptr;
    QToolButton* spdAvantiDett = nullptr;  // Modifica
    bv::DBGrid* DBGrid1 = nullptr;
    // Importazioni: the page the imports fill. On the invoice the transport documents (3, 2, 5) and
    // the orders (5, 4, Button1 on screen); on the credit note the returns (3, 2, 5).
    QWidget* paginaImportazioni = nullptr;
    QWidget* GroupBoxImportazioni = nullptr;  // GroupBox4 (invoice), GroupBox5 (credit note)
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox5 = nullptr;
    bv::DBGrid* DBGrid2 = nullptr;
    bv::DBGrid* DBGrid4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* btnEliminaOrdine = nullptr;

public slots:
    void DBLookupComboBox2Click();  // supplier picked (Table9's current row)
    void spdTrovaClick();
    void SpeedButton1Click();  // new supplier
    void SpeedButton4Click();  // supplier detail
    void SpeedButton3Click();  // payment terms detail
    void SpeedButton5Click();  // new payment terms
    void DBLookupComboBox4Click();
    void DBLookupComboBox6Click();
    void DBEdit9Exit();
    void Button8Click();  // supplier number and date already registered
    void Button4Click();  // Trova (picture)
    void Button6Click();  // Scanner
    void Button7Click();  // Vedi
    // The totals of the rows, then the instalments' amounts (AggiornaTotaliCarico).
    void AggiornaTotali();
    void SpeedButton8Click() { AggiornaTotali(); }
    // Credit note: the reference invoice and the copy of its rows.
    void Button1Click();
    void btnImportaClick();
    void spdPrimaNotaClick();  // the document's own cash-book entry
    void spdIndietroClick() override;
    // Rows: barcode and code entry, the picker's articles, delete, the row editor, free and charge rows.
    void txtCodiceBarreKeyPress();
    void Edit1KeyPress();
    void spdEliminaDettClick();
    void spdAvantiDettClick();
    void spdArticoloNonArchivioClick();
    void SpeedButton18Click();
    void SpeedButton25Click();
    void SpeedButton6Click();  // the current row's article
    void SpeedButton7Click();  // new article
    // Instalments: the delete button (the add and edit buttons wait for the due-date detail form).
    void spdInserisciPiccoloClick();
    void spdModificaPiccoloClick();
    void spdEliminaPiccoloClick();
    // "Aggiungi": the articles of the picker, one row each.
    void spdInserisciDettClick();
    // Imports: the header saved before the rows or imports page shows, the supplier's sources
    // listed; a pick imports a source, "Elimina Riga" undoes the link's import.
    void PageControl1Change(int pagina);
    void DBLookupComboBox3Click();  // transport document, or return on the credit note
    void DBLookupComboBox5Click();  // order
    void Button5Click();
    void btnEliminaOrdineClick();

protected:
    TfrmCarico(const TipoDocumento& tipo, QWidget* parent);
    QList<Controllo> controlli() override;
    // "Indietro" stores the header through the engine and stays on it by its key.
    bool salvaRiga() override;
    bool lasciabile() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;

private:
    QToolButton* bottone(QWidget* padre, const char* nome, const QString& testo, void (TfrmCarico::*azione)());
    // The header page: the document's data, the credited invoice (credit note), the payments, the totals.
    void creaTestata(QWidget* pagina);
    QGroupBox* creaRiferimento(QWidget* pagina);
    void creaPagamenti(QGroupBox* pagamenti, bv::layout::Campi& campiPagamenti);
    void creaTotali(QWidget* pagina, QHBoxLayout* colonne);
    // The rows page: the scanner's bar, the row buttons, the rows.
    void creaPaginaRighe(QWidget* pagina);
    void collegaRighe();
    void creaPaginaImportazioni(QWidget* pagina);
    struct Sorgente;
    Sorgente sorgente(bool ordine) const;
    void importa(bool ordine);
    void rimuovi(bool ordine);
    // After a row routine: the rows and the header read again, the grid on the row.
    void dopoRiga(qint64 riga);
    // ... and after a scanned or typed article's row, its editor when it has no rate.
    void dopoRigaArticolo(qint64 riga);
    // A row just added (nuova) can be withdrawn with "Annulla" unless it is one of several picked.
    void apriEditorRiga(bool nuova, bool ritirabile = true);
    // A purchase invoice offers to create the article a scanned or typed code does not find.
    void articoloMancante(const QString& domanda, const QString& colonna, const QString& codice);
    void svuotaFornitore();
    void svuotaModalita();
    // The terms or the supplier changed: the instalments built anew (those of a supplier's file only
    // when the user says so, told why).
    void ricostruisciScadenze(const QString& motivo);
    void rigeneraScadenze();
    // The total the archive holds, and the question a changed one raises over a supplier file's instalments.
    double totaleArchivio() const;
    void dopoTotali(double prima);
    bool ricalcolaRateDelFile(const QString& motivo);
    bool salvaTestata();
    const TipoDocumento* m_tipo;
    bv::Dataset* m_testata;
    bv::Dataset* m_righe;
};

// The supplier credit note: the same editor on its own kind.
class TfrmNotaCreditoFornitore : public TfrmCarico {
    Q_OBJECT
public:
    explicit TfrmNotaCreditoFornitore(QWidget* parent = nullptr);
};

extern TfrmCarico* frmCarico;
extern TfrmNotaCreditoFornitore* frmNotaCreditoFornitore;

// The file-type filter of the picture dialogs.
extern const char* const FiltroImmaginiDocumento;
