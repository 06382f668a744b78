/*
 * Connects one main window button to the electronic invoice import, started at each click.
 */
#include "apps/Brenvolt/EInvoiceImportWiring.h"

#include "einvoice/ImportazioneFatturaPA.h"
#include "mainwin/TForm1.h"

using namespace Qt::StringLiterals;

void collegaImportazioneFatturaElettronica(TForm1& form)
{
    form.collegaPulsante(u"BitBtn1"_s, [] { ImportaFatturaElettronica(); });
}
