#include "apps/Brenvolt/TillWiring.h"

#include "mainwin/TForm1.h"
#include "sales/TForm7.h"
#include "till/TfrmGrigliaRegCassa.h"

using namespace Qt::StringLiterals;

void collegaRegistratoreCassa(TForm1& form1)
{
    form1.collegaPulsante(u"btnRegCassa"_s, [] { apriRegistratoreCassa(); });
    TForm7::sceltaScontrino = [](qint64 cliente) { return scegliScontrino(cliente); };
}
