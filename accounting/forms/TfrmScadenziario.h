#pragma once
#include "accounting/Scadenziario.h"
#include "core/forms/ListaScadenze.h"

// The instalments of the schedule (TableCercaFattureScadenze), the overdue unpaid ones red. The main
// window's four buttons load it with one list each; "Avanti" opens the instalment's detail.
class TfrmScadenziario : public ListaScadenze {
    Q_OBJECT
public:
    explicit TfrmScadenziario(QWidget* parent = nullptr);

    // The openers: the list's SQL, the filters reset, caption, party column and detail side set,
    // the list shown modally, its filter cleared after.
    int apri(ElencoRate elenco);
    // Loads the list without showing it (what apri does before the show).
    void imposta(ElencoRate elenco);

    QLineEdit* txtFornitore = nullptr;
    QLineEdit* Edit3 = nullptr;  // Iban
    QLineEdit* Edit5 = nullptr;  // Serie Doc.

public slots:
    void BitBtn2Click() override;
    void spdAvantiClick() override;
    void spdEliminaClick() override;

private:
    Parte m_parte = Parte::Cliente;
};

extern TfrmScadenziario* frmScadenziario;
