#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmCategorieClienti_Griglia : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmCategorieClienti_Griglia(QWidget* parent = nullptr);

protected:
    void valoriIniziali(bv::Dataset& ds) override;
    void preparaDettaglio() override;
    void primaDiEliminare() override;
};

extern TfrmCategorieClienti_Griglia* frmCategorieClienti_Griglia;
