#include "apps/Brenvolt/StockWiring.h"

#include "apps/Brenvolt/PeriodoStorico.h"
#include "mainwin/TForm1.h"
#include "stock/TfrmScarico.h"

using namespace Qt::StringLiterals;

void collegaScarico(TForm1& form1)
{
    form1.collegaPulsante(u"btnAttivitaScarico"_s, [] { apriScarico(); });
    form1.collegaPulsante(u"btnStoricoScarico"_s, [&form1] {
        QDate da, a;
        if (periodoStorico(form1, da, a)) apriScaricoStorico(da, a);
    });
}
