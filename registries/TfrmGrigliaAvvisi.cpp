#include "TfrmGrigliaAvvisi.h"

#include "TfrmAvvisi.h"
#include "core/DataModule.h"

TfrmGrigliaAvvisi* frmGrigliaAvvisi = nullptr;

TfrmGrigliaAvvisi::TfrmGrigliaAvvisi(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmGrigliaAvvisi"));
    setWindowTitle(QStringLiteral("Avvisi"));
    setHelpContext(23400);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->TableAvvisi, QStringLiteral("ID"));
    setColumns({
        {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 503},
        {QStringLiteral("Testo"), QStringLiteral("Testo"), 356},
    });
    setUnsortedColumn(QStringLiteral("Testo"));
    setGridLayoutKey(QStringLiteral("frmGrigliaAvvisi"));
    setBlankRequiredColumn(QStringLiteral("Descrizione"));
    setDetailForm(&istanza(frmAvvisi));
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare il tipo di avviso ?"));
    addSearchBox(QStringLiteral("Ricerca Per Descrizione"), QStringLiteral("Descrizione"));
}
