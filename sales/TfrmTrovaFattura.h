#pragma once
#include "core/forms/BaseForm.h"

namespace bv { class DBGrid; }

// The picker of the invoice a credit note credits: the customer's invoices in TableTrovaFattura.
class TfrmTrovaFattura : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmTrovaFattura(QWidget* parent = nullptr);

    bv::DBGrid* DBGrid1 = nullptr;

    // 1 when the user went back without choosing, 0 when he chose; kept between uses.
    static inline quint8 SceltaFatturaAnnullata = 0;

public slots:
    void spdAvantiClick();
    void spdIndietroClick() override;
    void DBGrid1TitleClick(const QString& campo);
};

extern TfrmTrovaFattura* frmTrovaFattura;
