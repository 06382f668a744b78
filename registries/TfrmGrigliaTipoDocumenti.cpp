#include "TfrmGrigliaTipoDocumenti.h"

#include "TfrmTipoDocumenti.h"
#include "core/DataModule.h"

TfrmGrigliaTipoDocumenti* frmGrigliaTipoDocumenti = nullptr;

TfrmGrigliaTipoDocumenti::TfrmGrigliaTipoDocumenti(QWidget* parent)
    : SimpleRegistryList(form_DB->TableTipoDocumenti, &istanza(frmTipoDocumenti),
                         {
                             .titolo = QStringLiteral("Tipo di Documenti"),
                             .aiuto = 21900,
                             .tastiRicerca = false,
                             .griglia = QStringLiteral("frmGrigliaTipoDocumenti"),
                             .domanda = QStringLiteral("Sei sicuro di voler eliminare il tipo di documento?"),
                         },
                         parent)
{
}
