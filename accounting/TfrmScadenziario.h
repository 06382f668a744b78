#pragma once
#include "accounting/Scadenziario.h"
#include "core/forms/ListForm.h"

class QPushButton;

// The instalments of the schedule (TableCercaFattureScadenze), the overdue unpaid ones red. The main
// window's four buttons load it with one list each; "Avanti" opens the instalment's detail.
class TfrmScadenziario : public ListForm {
    Q_OBJECT
public:
    explicit TfrmScadenziario(QWidget* parent = nullptr);

    // The openers: the list's SQL, the filters reset, caption, party column and detail side set,
    // the list shown modally, its filter cleared after.
    int apri(ElencoRate elenco);
    // Loads the list without showing it (what apri does before the show).
    void imposta(ElencoRate elenco);

    QLineEdit* maskDaScadenza = nullptr;
    QLineEdit* maskAScadenza = nullptr;
    QLineEdit* txtCliente = nullptr;
    QLineEdit* txtFornitore = nullptr;
    QLineEdit* Edit1 = nullptr;  // Mod. Pagamento
    QLineEdit* Edit2 = nullptr;  // Dettagli
    QLineEdit* Edit3 = nullptr;  // Iban
    QLineEdit* Edit4 = nullptr;  // N° Docum.
    QLineEdit* Edit5 = nullptr;  // Serie Doc.
    QPushButton* BitBtn2 = nullptr;  // cerca
    QPushButton* BitBtn3 = nullptr;  // reset

public slots:
    void BitBtn2Click();
    void BitBtn3Click();
    void spdAvantiClick() override;
    void spdEliminaClick() override;

protected:

private:
    QList<QLineEdit*> campi() const;
    Parte m_parte = Parte::Cliente;
};

extern TfrmScadenziario* frmScadenziario;
