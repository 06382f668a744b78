#include "TfrmCategorieFornitori_Griglia.h"

#include "TfrmCategorieFornitori.h"
#include "core/DataModule.h"

TfrmCategorieFornitori_Griglia* frmCategorieFornitori_Griglia = nullptr;

TfrmCategorieFornitori_Griglia::TfrmCategorieFornitori_Griglia(QWidget* parent)
    : SimpleRegistryList(form_DB->TableCategorieFornitori, &istanza(frmCategorieFornitori),
                         {
                             .titolo = QStringLiteral("Categorie Fornitori"),
                             .aiuto = 2600,
                             .griglia = QStringLiteral("frmCategorieFornitori_Griglia"),
                             .domanda = QStringLiteral("Sei sicuro di voler eliminare la Categoria?"),
                         },
                         parent)
{
}
