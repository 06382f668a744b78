#include "TfrmGrigliaBanche.h"

#include "TAnaBanca.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "platform/Dataset.h"

#include <QLineEdit>

TfrmGrigliaBanche* frmGrigliaBanche = nullptr;

TfrmGrigliaBanche::TfrmGrigliaBanche(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmGrigliaBanche"));
    setWindowTitle(QStringLiteral("Banche"));
    setHelpContext(1550);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->Table5, QStringLiteral("Id"));
    setColumns({
        {QStringLiteral("Banca"), QStringLiteral("Banca"), 350},
        {QStringLiteral("Comune"), QStringLiteral("Comune"), 200},
        {QStringLiteral("Iban"), QStringLiteral("Iban"), 194},
    });
    setGridLayoutKey(QStringLiteral("frmGrigliaBanche_Griglia"));
    setDetailForm(&istanza(AnaBanca));
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare la Banca?"));
    addSearchBox(QStringLiteral("Descrizione"), QStringLiteral("Banca"))->setObjectName(QStringLiteral("Edit2"));
    addSearchBox(QStringLiteral("Iban"), QStringLiteral("Iban"))->setObjectName(QStringLiteral("Edit3"));
    addSearchBox(QStringLiteral("Comune"), QStringLiteral("Comune"))->setObjectName(QStringLiteral("Edit4"));
}

void TfrmGrigliaBanche::valoriIniziali(bv::Dataset& banca)
{
    ApplicaPersonalizzazioni(QStringLiteral("Bank"), banca, *form_DB->TablePersonalizzazioni);
    // After the defaults: no default may withdraw a new bank.
    banca.fieldByName(QStringLiteral("Annullato")).setValue(false);
}
