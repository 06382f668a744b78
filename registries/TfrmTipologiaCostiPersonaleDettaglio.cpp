#include "TfrmTipologiaCostiPersonaleDettaglio.h"

#include "core/DataModule.h"

TfrmTipologiaCostiPersonaleDettaglio* frmTipologiaCostiPersonaleDettaglio = nullptr;

TfrmTipologiaCostiPersonaleDettaglio::TfrmTipologiaCostiPersonaleDettaglio(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableTipologiaCostiPersonale, QStringLiteral("Id"),
                           {
                               .titolo = QStringLiteral("Tipo Costi per Personale"),
                               .aiuto = 21900,
                               .pulsanteAiuto = true,
                               .tastiSpostamento = false,
                           },
                           parent)
{
}
