#include "TfrmCategoriePersonaleDettaglio.h"

#include "core/DataModule.h"

TfrmCategoriePersonaleDettaglio* frmCategoriePersonaleDettaglio = nullptr;

TfrmCategoriePersonaleDettaglio::TfrmCategoriePersonaleDettaglio(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableCategoriePersonale, QStringLiteral("Id"),
                           {
                               .titolo = QStringLiteral("Categorie Personale"),
                               .aiuto = 7300,
                               .tastiSpostamento = false,
                           },
                           parent)
{
}
