#include "apps/Brenvolt/StockWiring.h"

#include "mainwin/TForm1.h"
#include "mainwin/VistaStorico.h"
#include "stock/TfrmScarico.h"

using namespace Qt::StringLiterals;

void collegaScarico(TForm1& form1)
{
    form1.collegaPulsante(u"btnAttivitaScarico"_s, [] { apriScarico(); });
    // The unloadings' period may span years.
    form1.collegaPulsante(u"btnStoricoScarico"_s, [&form1] {
        if (const auto periodo = periodoStorico(form1, false)) apriScaricoStorico(periodo->da, periodo->a);
    });
}
