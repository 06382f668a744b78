#pragma once
#include "core/forms/ListaScadenze.h"
#include "documents/Contratti.h"

// "Scadenze Contratti": deadlines of many contracts (TableCercaScadenzeContratti), the overdue
// ones red. Outside picker mode "Avanti" opens the deadline in the contract row editor.
class TfrmGrigliaScedenzeContratti : public ListaScadenze {
    Q_OBJECT
public:
    explicit TfrmGrigliaScedenzeContratti(QWidget* parent = nullptr);

    // The openers: the list's SQL, the filters reset, the list shown, its filter cleared after.
    int apri(ElencoScadenze elenco);
    // The invoice's import: an open deadline of the customer; its IDX, or invalid when none.
    QVariant scegliScadenza(qint64 cliente);

    QLineEdit* txtAgente = nullptr;

public slots:
    void BitBtn2Click() override;
    void spdAvantiClick() override;

private:
    void imposta(ElencoScadenze elenco, qint64 cliente);
};

extern TfrmGrigliaScedenzeContratti* frmGrigliaScedenzeContratti;
