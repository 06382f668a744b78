#include "apps/Brenvolt/ServiceWiring.h"

#include "mainwin/TForm1.h"
#include "till/TfrmAssistenza.h"

using namespace Qt::StringLiterals;

void collegaAssistenza(TForm1& form1)
{
    form1.collegaPulsante(u"btnAssistenza"_s, [] { istanza(frmAssistenza).showModal(); });
    form1.collegaPulsante(u"btnStampeAssistenza"_s, [] { istanza(frmStampaAssistenza).show(); });
}
