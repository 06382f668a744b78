#pragma once
#include "BaseForm.h"

#include <functional>

class QTableWidget;

// An article and the articles linked to it ("Corrispondenze"), written into the grid by the
// article list, which then shows the form; a double click opens the article of a row.
class TfrmCorrispondenze : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmCorrispondenze(QWidget* parent = nullptr);

    // Six columns: the article's id (practically hidden), code, description, stock, supplier, shelf.
    QTableWidget* StringGrid1 = nullptr;

    // The article forms belong to another subsystem, which gives here the article list's search
    // reset and the opening of the article detail form (first page, with its picture, modally).
    // Until both are given a double click opens nothing.
    std::function<void()> azzeraRicercaArticoli;
    std::function<void()> apriArticolo;

public slots:
    // Opens the article of the current row.
    void StringGrid1DblClick();
};

extern TfrmCorrispondenze* frmCorrispondenze;
