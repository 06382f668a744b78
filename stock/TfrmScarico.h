#pragma once
#include "core/forms/ListForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Counter unloading: goods leave the shop without a document, one row of the engine's kind
// scaricoBanco() per article scanned, typed or picked, or a free row; the rows the data module's
// unloading query shows, with their totals. Opened on today's current rows, or from the history tab
// on a period (apriScarico, apriScaricoStorico).
class TfrmScarico : public ListForm {
    Q_OBJECT
public:
    explicit TfrmScarico(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "Codice Barre": a click submits a barcode left in its field
    QLineEdit* txtCodiceBarre = nullptr;
    QLineEdit* Edit1 = nullptr;  // article code
    QToolButton* SpeedButton5 = nullptr;  // the article of the current row
    QGroupBox* GroupBox1 = nullptr;  // "Totali"
    QLabel* lblCarico = nullptr;
    QLabel* lblTotIva = nullptr;
    QLabel* lblTotIvato = nullptr;

    // The three totals of the rows shown, on their labels.
    void mostraTotali();

public slots:
    void txtCodiceBarreKeyPress();
    void Edit1KeyPress();
    void Edit1KeyDown(int key);
    void Label1Click();
    void SpeedButton5Click();
    void spdInserisciClick() override;
    void spdArticoloNonArchivioClick();
    void spdEliminaClick() override;
    void spdAvantiClick() override;
    void SpeedButton1Click();  // "Storicizza"
    void SpeedButton3Click();  // "Giorno"
    void SpeedButton2Click();  // "Attivi"

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The rows read again, on `riga` when given, and the totals.
    void righeCambiate(qint64 riga);
    // Rows just read (the last `quante` up to `riga`): one without a VAT rate opens its editor, which
    // asks for it, as the till does.
    void righeLette(qint64 riga, qsizetype quante = 1);
    // The editor on a row just added, which can withdraw it.
    void apriRigaNuova(qint64 riga);
    qint64 rigaCorrente() const;
};

extern TfrmScarico* frmScarico;

// The main window's "Scarico": today's current rows, today taken at the click.
void apriScarico();
// Its history tab's "Scarico": every row of the period, with ModalitaStorico up while shown.
void apriScaricoStorico(const QDate& da, const QDate& a);
