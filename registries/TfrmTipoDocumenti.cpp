#include "TfrmTipoDocumenti.h"

#include "core/DataModule.h"

TfrmTipoDocumenti* frmTipoDocumenti = nullptr;

TfrmTipoDocumenti::TfrmTipoDocumenti(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableTipoDocumenti, QStringLiteral("Id"),
                           {
                               .titolo = QStringLiteral("Tipo Documenti"),
                               .aiuto = 21900,
                               .titoloMessaggio = QStringLiteral("Messaggio di errore"),
                           },
                           parent)
{
}
