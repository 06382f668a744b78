#include "TfrmGrigliaComuni.h"

#include "TfrmComuniDett.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"

#include <QLineEdit>

TfrmGrigliaComuni* frmGrigliaComuni = nullptr;

TfrmGrigliaComuni::TfrmGrigliaComuni(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmGrigliaComuni"));
    setWindowTitle(QStringLiteral("Comuni"));
    setHelpContext(1700);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->Table8, QStringLiteral("ID"));
    setColumns({
        {QStringLiteral("Comune"), QStringLiteral("Comune"), 461},
        {QStringLiteral("Provincia"), QStringLiteral("Prov."), 40},
        {QStringLiteral("Cap"), QStringLiteral("Cap"), 55},
        {QStringLiteral("COD_ISTAT"), QStringLiteral("Cod. Istat"), 60},
        {QStringLiteral("CODICE_F"), QStringLiteral("Cod. Belfiore"), 79},
        {QStringLiteral("PrefNaz"), QStringLiteral("Prefisso Tel."), 80},
    });
    setGridLayoutKey(QStringLiteral("frmGrigliaComuni_Griglia"));
    setDetailForm(&istanza(frmComuniDett));
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare il Comune ?"));
    // The boxes keep the names the main window empties them by.
    const struct {
        const char* nome;
        const char* etichetta;
        const char* colonna;
    } ricerche[] = {{"Edit2", "Descrizione", "Comune"},  {"Edit3", "Codice Istat", "COD_ISTAT"},
                    {"Edit1", "Codice Belfiore", "CODICE_F"}, {"Edit4", "Provincia", "Provincia"},
                    {"Edit5", "Prefisso", "PrefNaz"},         {"txtCap", "Cap", "Cap"}};
    for (const auto& r : ricerche)
        addSearchBox(QString::fromUtf8(r.etichetta), QLatin1String(r.colonna))->setObjectName(QLatin1String(r.nome));
}

void TfrmGrigliaComuni::valoriIniziali(bv::Dataset& comune)
{
    comune.fieldByName(QStringLiteral("Cap")).setValue(QStringLiteral("00000"));
}
