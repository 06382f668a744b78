/*
 * Registers one button handler that fetches the labels form when pressed and shows it modally.
 */
#include "apps/Brenvolt/LabelsWiring.h"

#include "mainwin/TForm1.h"
#include "stock/TfrmStampaEtichette.h"

using namespace Qt::StringLiterals;

void collegaEtichette(TForm1& form1)
{
    form1.collegaPulsante(u"btnStampeEtichette"_s, [] { istanza(frmStampaEtichette).showModal(); });
}
