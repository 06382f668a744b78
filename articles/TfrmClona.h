#pragma once
#include "core/forms/BaseForm.h"

class QLineEdit;
class QToolButton;
namespace bv { class DBLookupComboBox; }

// "Copia più Articoli": beside the article list, each "Aggiungi" adds a copy of the list's current
// article with its own size, colour, barcode and stock; the copy becomes the current article.
class TfrmClona : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmClona(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox6 = nullptr;  // Taglia
    bv::DBLookupComboBox* DBLookupComboBox7 = nullptr;  // Colore
    QLineEdit* txtCodiceBarre = nullptr;
    QLineEdit* txtGiacenza = nullptr;

public slots:
    void SpeedButton3Click();  // Aggiungi
    void SpeedButton7Click();  // new size
    void SpeedButton5Click();  // new colour
    void txtCodiceBarreExit();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

extern TfrmClona* frmClona;
