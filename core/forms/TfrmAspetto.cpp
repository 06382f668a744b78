/*
 * Supplies the goods-appearance table and its texts to EditorDescrizioni, and ties adding a row
 * and moving between rows to the filter and the save.
 */
#include "TfrmAspetto.h"

#include "core/DataModule.h"

TfrmAspetto* frmAspetto = nullptr;

TfrmAspetto::TfrmAspetto(QWidget* parent)
    : EditorDescrizioni(form_DB->TableAspetto,
                        {QStringLiteral("Aspetto"),
                         QStringLiteral("Sei sicuro di voler eliminare la tipologia di Aspetto merce?"),
                         QStringLiteral("Attenzione manca la Descrizione dei tipo di Aspetto merce"),
                         QStringLiteral("Muoviti di una o più posizioni nella tabella")},
                        parent)
{
    setObjectName(QStringLiteral("frmAspetto"));
}

void TfrmAspetto::Button4Click()
{
    query()->setFilter(QString());
    EditorDescrizioni::Button4Click();
}

bool TfrmAspetto::DBNavigator2BeforeAction()
{
    if (RigaModificata != 1) return true;
    spdSalvaClick();
    // Read only after spdSalvaClick, which has to run first for the flag to tell how this save
    // went; false holds the move back.
    return SalvataggioRifiutato == 0;
}
