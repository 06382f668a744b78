/*
 * Edits one row of TableModelli with only what SimpleRegistryDetail provides, setting just name
 * and size.
 */
#include "TfrmModelliDett.h"

#include "core/DataModule.h"

using namespace Qt::StringLiterals;

TfrmModelliDett* frmModelliDett = nullptr;

TfrmModelliDett::TfrmModelliDett(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableModelli, u"Id"_s, {.titolo = u"Modelli"_s}, parent)
{
    setObjectName(u"frmModelliDett"_s);
    resize(460, 140);
}
