#include "TfrmTipologiaScadenzaPersonale.h"

#include "core/DataModule.h"

TfrmTipologiaScadenzaPersonale* frmTipologiaScadenzaPersonale = nullptr;

TfrmTipologiaScadenzaPersonale::TfrmTipologiaScadenzaPersonale(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableTipologiaScadenzePersonale, QStringLiteral("Id"),
                           {
                               .titolo = QStringLiteral("Tipologie Scadenze del Personale"),
                               .aiuto = 21900,
                               .pulsanteAiuto = true,
                               .titoloMessaggio = QStringLiteral("Messaggio di errore"),
                           },
                           parent)
{
}
