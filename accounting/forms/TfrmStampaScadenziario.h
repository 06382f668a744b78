#pragma once
#include "core/forms/BaseForm.h"

// "Stampa Scadenziario": what falls due and what was paid, on both sides, the documents' situation
// with their instalments, and the deadlines of contracts and staff. Each button requests its
// report at once.
class TfrmStampaScadenziario : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaScadenziario(QWidget* parent = nullptr);

    // The buttons and the report kind each requests.
    struct Stampa {
        const char* pulsante;
        const char* testo;
        int codice;
    };
    static const Stampa stampe[8];
};

extern TfrmStampaScadenziario* frmStampaScadenziario;
