#pragma once
#include "core/forms/ListForm.h"

class QLineEdit;
class QPushButton;
class QToolButton;

// The label list: this computer's articles to put on labels, each with its number of labels,
// filled by scanning, by the article picker or from the goods of one day, narrowed by description.
// From it the labels print as adhesive labels, as barcode labels (TfrmBarre) or through the label
// program's file. The rows live in the archive until the program starts again.
class TfrmFiltroArticoli : public ListForm {
    Q_OBJECT
public:
    explicit TfrmFiltroArticoli(QWidget* parent = nullptr);

    QLineEdit* txtCodiceBarre = nullptr;
    QToolButton* SpeedButton5 = nullptr;  // the article of the current row
    QLineEdit* Data = nullptr;            // the day of the three fillers
    QPushButton* Button1 = nullptr;       // purchase invoices of the day
    QPushButton* Button3 = nullptr;       // supplier transport documents of the day
    QPushButton* Button2 = nullptr;       // articles inserted that day
    QLineEdit* txtDesc = nullptr;
    QPushButton* bitStampaNormali = nullptr;
    QPushButton* SpeedButton12 = nullptr;
    QPushButton* BitBtn1 = nullptr;

public slots:
    void txtCodiceBarreKeyPress();
    void spdInserisciClick() override;
    void Button1Click();
    void Button3Click();
    void Button2Click();
    void txtDescChange();
    void spdEliminaClick() override;
    void spdAzzeraClick();
    void spdAvantiClick() override;
    void SpeedButton5Click();
    void bitStampaNormaliClick();
    void SpeedButton12Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void merceDelGiorno(int origine);
    // The list read again, on the row `riga` when it is still there.
    void rilettura(qint64 riga = 0);
    bool m_primaApertura = true;
};

extern TfrmFiltroArticoli* frmFiltroArticoli;
