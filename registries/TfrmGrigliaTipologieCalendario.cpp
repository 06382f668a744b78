#include "TfrmGrigliaTipologieCalendario.h"

#include "TfrmTipologiaCalendario.h"
#include "core/DataModule.h"

TfrmGrigliaTipologieCalendario* frmGrigliaTipologieCalendario = nullptr;

TfrmGrigliaTipologieCalendario::TfrmGrigliaTipologieCalendario(QWidget* parent)
    : SimpleRegistryList(form_DB->TableTipologiaCalendario, &istanza(frmTipologiaCalendario),
                         {
                             .titolo = QStringLiteral("Tipologie Calendario"),
                             .aiuto = 21900,
                             .tastiRicerca = false,
                             .domanda = QStringLiteral("Sei sicuro di voler eliminare la tipologia di Calendario ?"),
                         },
                         parent)
{
}
