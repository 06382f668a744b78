#include "Wiring.h"

#include "mainwin/CompanyWiring.h"
#include "mainwin/OnlineServices.h"
#include "mainwin/OptionsWiring.h"
#include "mainwin/PrintTab.h"
#include "mainwin/StatisticsTab.h"
#include "registries/RegistriesWiringIva.h"
#include "registries/RegistriesWiringTipologie.h"

void collegaSottosistemi(TForm1& form)
{
    collegaDitta(form);
    collegaOpzioni(form);
    collegaTabStampe(form);
    collegaTabStatistiche(form);
    collegaTabServiziOnline(form);
    collegaPulsantiTipologie(form);
    collegaPulsantiIvaPagamenti(form);
}
