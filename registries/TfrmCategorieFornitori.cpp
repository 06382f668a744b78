#include "TfrmCategorieFornitori.h"

#include "core/DataModule.h"

TfrmCategorieFornitori* frmCategorieFornitori = nullptr;

TfrmCategorieFornitori::TfrmCategorieFornitori(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableCategorieFornitori, QStringLiteral("ID"),
                           {
                               .titolo = QStringLiteral("Categorie"),
                               .aiuto = 2600,
                           },
                           parent)
{
}
