#include "TfrmGrigliaTipologieScadenzePersonale.h"

#include "TfrmTipologiaScadenzaPersonale.h"
#include "core/DataModule.h"

TfrmGrigliaTipologieScadenzePersonale* frmGrigliaTipologieScadenzePersonale = nullptr;

TfrmGrigliaTipologieScadenzePersonale::TfrmGrigliaTipologieScadenzePersonale(QWidget* parent)
    : SimpleRegistryList(form_DB->TableTipologiaScadenzePersonale, &istanza(frmTipologiaScadenzaPersonale),
                         {
                             .titolo = QStringLiteral("Tipologie Scadenze Personale"),
                             .aiuto = 21900,
                             .tastiRicerca = false,
                             .domanda = QStringLiteral("Sei sicuro di voler eliminare la tipologia di Scadenza ?"),
                         },
                         parent)
{
}
