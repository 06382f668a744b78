#include "TfrmColli.h"

#include "TfrmColliDett.h"
#include "core/DataModule.h"

TfrmColli* frmColli = nullptr;

TfrmColli::TfrmColli(QWidget* parent)
    : SimpleRegistryList(form_DB->TableColli, &istanza(frmColliDett),
                         {
                             .titolo = QStringLiteral("Colli"),
                             .aiuto = 1800,
                             .colonna = QStringLiteral("Tipo"),
                             .titoloColonna = QStringLiteral("Tipo Colli"),
                             .etichettaRicerca = QStringLiteral("Ricerca Per Colli"),
                             .griglia = QStringLiteral("frmColli_Griglia"),
                             .domanda = QStringLiteral("Sei sicuro di voler eliminare la tipologia di colli?"),
                         },
                         parent)
{
}
