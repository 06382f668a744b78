#pragma once
#include "core/forms/DetailForm.h"
#include "documents/PagamentoCumulativo.h"

#include <QVariant>

namespace bv {
class DBEdit;
class DBLookupComboBox;
}
class QLabel;
class QPushButton;
class QToolButton;

// One instalment, the current row of TableFatturaScadenze: its terms and its payment. Saving takes
// it to the state its payment date shows and keeps the cash book in step, in one transaction.
class TfrmScadenziarioDettaglio : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmScadenziarioDettaglio(QWidget* parent = nullptr);

    // The side shown: the customer box under "Cliente" or the supplier box under "Fornitore".
    void impostaParte(Parte parte);
    // Opens the instalment `id` on its own (the schedule list, the reminder); TableFatturaScadenze
    // gets back what it showed when the form closes.
    int apriRata(qint64 id, Parte parte);
    // The document editors: their current instalment, a new one (with "Annulla") or one to edit.
    int apriDelDocumento(Parte parte, bool nuova);

    bv::DBEdit* DBEdit1 = nullptr;  // Numero
    bv::DBEdit* DBEdit2 = nullptr;  // DataScadenza
    bv::DBEdit* DBEdit3 = nullptr;  // Operazione
    bv::DBEdit* DBEdit4 = nullptr;  // Importo
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // ModPagamento_Id
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // Banca_ID
    QLabel* Label2 = nullptr;
    bv::DBLookupComboBox* LookClienti = nullptr;
    bv::DBLookupComboBox* LookFornitori = nullptr;
    bv::DBEdit* DBEdit5 = nullptr;  // DataPagamento
    bv::DBEdit* DBEdit6 = nullptr;  // Dettagli
    bv::DBEdit* DBEdit7 = nullptr;  // Note
    bv::DBEdit* DBEdit8 = nullptr;  // File
    QPushButton* Button1 = nullptr;  // Oggi
    QToolButton* SpeedButton15 = nullptr;  // file search
    QPushButton* Button7 = nullptr;  // Vedi

public slots:
    void Button1Click();
    void SpeedButton15Click();
    void Button7Click();
    void spdPrimaNotaClick();
    void spdAnnullaClick();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    Esito salvaConEsito() override;

private:
    // After ConsentiModificaRata gave no word: "No" puts back what its question was about (and the
    // payment whose taking back moved the bank), a failed read keeps what was typed.
    Esito esitoDelNo(const QVariantList& primaDellaDomanda);
    // This save takes a payment back and so moves the instalment to another bank.
    bool m_bancaDaPagamentoTolto = false;
    // Opened on an instalment its document's "Aggiungi" has just made (and asked about).
    bool m_nuova = false;
    // The document of the instalment opened on its own (apriRata), whose sum its save checks.
    qint64 m_documento = 0;
};

extern TfrmScadenziarioDettaglio* frmScadenziarioDettaglio;
