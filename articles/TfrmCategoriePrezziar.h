#pragma once
#include "core/forms/SimpleRegistry.h"

// The list of the article categories (a tree: each may name a parent).
class TfrmCategoriePrezziar : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmCategoriePrezziar(QWidget* parent = nullptr);

protected:
    void valoriIniziali(bv::Dataset& categorie) override;
};

extern TfrmCategoriePrezziar* frmCategoriePrezziar;

// The detail form is declared with the list: the article form and the menu open either.
#include "TfrmCategoriePrezziarDett.h"
