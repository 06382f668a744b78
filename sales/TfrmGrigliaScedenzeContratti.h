#pragma once
#include "core/forms/ListForm.h"
#include "documents/Contratti.h"

class QPushButton;

// "Scadenze Contratti": deadlines of many contracts (TableCercaScadenzeContratti), the overdue
// ones red. Outside picker mode "Avanti" opens the deadline in the contract row editor.
class TfrmGrigliaScedenzeContratti : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaScedenzeContratti(QWidget* parent = nullptr);

    // The openers: the list's SQL, the filters reset, the list shown, its filter cleared after.
    int apri(ElencoScadenze elenco);
    // The invoice's import: an open deadline of the customer; its IDX, or invalid when none.
    QVariant scegliScadenza(qint64 cliente);

    QLineEdit* maskDaScadenza = nullptr;
    QLineEdit* maskAScadenza = nullptr;
    QLineEdit* txtCliente = nullptr;
    QLineEdit* txtAgente = nullptr;
    QLineEdit* Edit1 = nullptr;  // Mod. Pagamento
    QLineEdit* Edit2 = nullptr;  // Note
    QLineEdit* Edit4 = nullptr;  // N° Docum.
    QPushButton* BitBtn2 = nullptr;  // cerca
    QPushButton* BitBtn3 = nullptr;  // reset

public slots:
    void BitBtn2Click();
    void BitBtn3Click();
    void spdAvantiClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void imposta(ElencoScadenze elenco, qint64 cliente);
    QList<QLineEdit*> campi() const;
};

extern TfrmGrigliaScedenzeContratti* frmGrigliaScedenzeContratti;
