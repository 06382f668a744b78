#pragma once
#include "core/forms/BaseForm.h"

// The staff prints over every staff member, shown beside the main window.
class TfrmStampaPersonale : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaPersonale(QWidget* parent = nullptr);

    // The buttons and the report kind each requests.
    struct Stampa {
        const char* pulsante;
        const char* testo;
        int codice;
    };
    static const Stampa stampe[6];
};

extern TfrmStampaPersonale* frmStampaPersonale;
