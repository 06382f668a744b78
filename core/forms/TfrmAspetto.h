#pragma once
#include "EditorDescrizioni.h"

// The appearance of goods (`FatturaAspetto`) that the sales invoice and credit note choose.
class TfrmAspetto : public EditorDescrizioni {
    Q_OBJECT
public:
    explicit TfrmAspetto(QWidget* parent = nullptr);

public slots:
    // Shows every row again first, so the new one is not filtered out.
    void Button4Click() override;

protected:
    // A modified row is saved before moving; a refused save keeps it on screen.
    bool DBNavigator2BeforeAction() override;
};

extern TfrmAspetto* frmAspetto;
