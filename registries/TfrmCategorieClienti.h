#pragma once
#include "core/forms/SimpleRegistry.h"

namespace bv { class ColorBox; }

class TfrmCategorieClienti : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmCategorieClienti(QWidget* parent = nullptr);

    // Not bound to the row: whoever shows the form first selects the category's colour here.
    bv::ColorBox* ColorBox1 = nullptr;
    // Selects a stored colour; below 1 (none, or black as stored by old versions) shows white.
    void mostraColore(const QVariant& coloreCategoria);

public slots:
    void ColorBox1Click();

protected:
    void adattamenti() override;
};

extern TfrmCategorieClienti* frmCategorieClienti;
