#include "TfrmGrigliaTipologieCostiPersonale.h"

#include "TfrmTipologiaCostiPersonaleDettaglio.h"
#include "core/DataModule.h"

TfrmGrigliaTipologieCostiPersonale* frmGrigliaTipologieCostiPersonale = nullptr;

TfrmGrigliaTipologieCostiPersonale::TfrmGrigliaTipologieCostiPersonale(QWidget* parent)
    : SimpleRegistryList(form_DB->TableTipologiaCostiPersonale, &istanza(frmTipologiaCostiPersonaleDettaglio),
                         {
                             .titolo = QStringLiteral("Tipo costi Personale"),
                             .aiuto = 21900,
                             .tastiRicerca = false,
                             .domanda = QStringLiteral("Sei sicuro di voler eliminare la tipologia di costo per le Personale?"),
                         },
                         parent)
{
}
