#pragma once
#include "core/forms/ListForm.h"

class QLineEdit;

// The payment terms (TableModPaga). Its insert is also how the document and supplier forms
// create new terms, without showing the list.
class TfrmModPagam : public ListForm {
    Q_OBJECT
public:
    explicit TfrmModPagam(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    // Opens wide enough for the 50 pixels its activation keeps beside the grid.
    QSize sizeHint() const override;

public slots:
    // Every activation: the grid takes the form's width less 50 pixels.
    void FormActivate();

protected:
    bool event(QEvent* e) override;
    void valoriIniziali(bv::Dataset& modPaga) override;
};

extern TfrmModPagam* frmModPagam;
