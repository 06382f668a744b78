#pragma once
#include "core/forms/ListForm.h"

#include <QDate>
#include <functional>

class MasterForm;
class QLineEdit;
class QPushButton;
struct TipoDocumento;
namespace bv { class DBLookupComboBox; }

// What tells one document list from another.
struct ElencoDocumenti {
    const TipoDocumento& tipo;
    const char* oggetto;  // frmGrigliaDDT
    const char* titolo;
    int help;
    bv::Dataset* testata;
    bv::Dataset* righe;
    QVector<bv::GridColumn> colonne;
    const char* avanti;       // caption of spdAvanti
    const char* domanda;      // the delete question
    const char* ordineStorico;  // order of a history period
    // Filter controls beyond number, dates and customer.
    bool serie = false;
    bool numeroInterno = false;
    bool agenteEPagamento = false;
    // The filter follows the typing, or waits for "cerca" (Enter, a look-up click).
    bool cercaSuRichiesta = false;
    // Rows drawn red while this flag is false, and the grid's hint.
    const char* colonnaRossa = nullptr;
    const char* suggerimentoRosso = nullptr;
    // "Esporta ed invia": the file name's prefix and the subject's first words.
    const char* prefissoEsportazione = nullptr;
    const char* oggettoEsportazione = nullptr;
    // Escape in a date goes to the customer look-up rather than the number.
    bool escapeSuCliente = false;
    // The documents of suppliers: the look-up filters by supplier.
    bool fornitore = false;
    // The column the number field filters (nullptr: the kind's number).
    const char* colonnaNumeroFiltro = nullptr;
};

// The list of one kind of document with a header of its own over its header query: filter panel, title sort, saved
// layout, new documents numbered by the engine, delete with stock back, the detail form.
class TfrmGrigliaDocumenti : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaDocumenti(const ElencoDocumenti& elenco, QWidget* parent = nullptr);

    const ElencoDocumenti& elenco() const { return m_e; }
    // The kind's detail form, made on first use; without one the list neither opens nor adds.
    void setDettaglio(std::function<MasterForm*()> crea);

    // History mode: the documents of a period (one year at most), as the history tab shows them.
    int apriStorico(const QDate& da, const QDate& a);

    QLineEdit* Edit2 = nullptr;  // number
    QLineEdit* Edit1 = nullptr;  // internal number (customer orders)
    QLineEdit* maskDaData = nullptr;
    QLineEdit* maskAData = nullptr;
    QLineEdit* txtSerie = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // customer (supplier)
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // agent (contracts)
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // payment terms (contracts)
    QPushButton* BitBtn2 = nullptr;                     // cerca
    QPushButton* BitBtn3 = nullptr;                     // reset

public slots:
    void Edit2Change();
    void BitBtn2Click() { Edit2Change(); }
    void BitBtn3Click();
    void btnRequeryClick();
    void spdAvantiClick() override;
    void spdInserisciClick() override;
    void spdEliminaClick() override;
    void spdAggiornaClick();
    void spdEsportaDocumentoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    qint64 idCorrente() const;
    ElencoDocumenti m_e;
    std::function<MasterForm*()> m_creaDettaglio;
    qint64 m_nuovo = 0;  // the document just added, which "Annulla" withdraws
};

class TfrmGrigliaDDT : public TfrmGrigliaDocumenti {
    Q_OBJECT
public:
    explicit TfrmGrigliaDDT(QWidget* parent = nullptr);
};
class TfrmGrigliaConti : public TfrmGrigliaDocumenti {
    Q_OBJECT
public:
    explicit TfrmGrigliaConti(QWidget* parent = nullptr);
};
class TfrmGrigliaContratti : public TfrmGrigliaDocumenti {
    Q_OBJECT
public:
    explicit TfrmGrigliaContratti(QWidget* parent = nullptr);
};
class TfrmGrigliaOrdiniClienti : public TfrmGrigliaDocumenti {
    Q_OBJECT
public:
    explicit TfrmGrigliaOrdiniClienti(QWidget* parent = nullptr);
};
class TfrmGrigliaPreventivi : public TfrmGrigliaDocumenti {
    Q_OBJECT
public:
    explicit TfrmGrigliaPreventivi(QWidget* parent = nullptr);
};

extern TfrmGrigliaDDT* frmGrigliaDDT;
extern TfrmGrigliaConti* frmGrigliaConti;
extern TfrmGrigliaContratti* frmGrigliaContratti;
extern TfrmGrigliaOrdiniClienti* frmGrigliaOrdiniClienti;
extern TfrmGrigliaPreventivi* frmGrigliaPreventivi;
