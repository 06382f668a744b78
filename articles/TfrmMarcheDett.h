#pragma once
#include "core/forms/SimpleRegistry.h"

class QPushButton;

// A brand: its name and its picture.
class TfrmMarcheDett : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmMarcheDett(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit14 = nullptr;

public slots:
    void Button4Click();  // Trova
    void Button2Click();  // Vedi
};

extern TfrmMarcheDett* frmMarcheDett;
