/*
 * Edits TableTaglie through SchedaSingola, which gets the table, title and delete question; only
 * the save button's caption is changed here.
 */
#include "TfrmTaglie.h"

#include "core/DataModule.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmTaglie* frmTaglie = nullptr;

TfrmTaglie::TfrmTaglie(QWidget* parent)
    : SchedaSingola(form_DB->TableTaglie, u"Taglie"_s, u"Sei sicuro di voler eliminare la taglia?"_s, parent)
{
    setObjectName(u"frmTaglie"_s);
    speedButton(u"spdSalva"_s)->setText(u"salva"_s);
}
