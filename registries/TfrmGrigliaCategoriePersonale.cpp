#include "TfrmGrigliaCategoriePersonale.h"

#include "TfrmCategoriePersonaleDettaglio.h"
#include "core/DataModule.h"

TfrmGrigliaCategoriePersonale* frmGrigliaCategoriePersonale = nullptr;

TfrmGrigliaCategoriePersonale::TfrmGrigliaCategoriePersonale(QWidget* parent)
    : SimpleRegistryList(form_DB->TableCategoriePersonale, &istanza(frmCategoriePersonaleDettaglio),
                         {
                             .titolo = QStringLiteral("Categorie Personale"),
                             .aiuto = 7300,
                             .tastiRicerca = false,
                             .domanda = QStringLiteral("Sei sicuro di voler eliminare la Categoria?"),
                         },
                         parent)
{
}
