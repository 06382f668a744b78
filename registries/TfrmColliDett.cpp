#include "TfrmColliDett.h"

#include "core/DataModule.h"

TfrmColliDett* frmColliDett = nullptr;

TfrmColliDett::TfrmColliDett(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableColli, QStringLiteral("Id"),
                           {
                               .titolo = QStringLiteral("Colli"),
                               .colonna = QStringLiteral("Tipo"),
                               .messaggio = QStringLiteral("Attenzione manca la Descrizione dei Colli"),
                           },
                           parent)
{
}
