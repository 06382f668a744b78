#include "TfrmTipologiaCalendario.h"

#include "core/DataModule.h"

TfrmTipologiaCalendario* frmTipologiaCalendario = nullptr;

TfrmTipologiaCalendario::TfrmTipologiaCalendario(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableTipologiaCalendario, QStringLiteral("Id"),
                           {
                               .titolo = QStringLiteral("Tipologie di Calendario"),
                               .aiuto = 21900,
                               .pulsanteAiuto = true,
                               .titoloMessaggio = QStringLiteral("Messaggio di errore"),
                           },
                           parent)
{
}
