/*
 * Connects the main window's import button to apriImporta, called at each click.
 */
#include "apps/Brenvolt/ArticleImportWiring.h"

#include "articles/TfrmImporta.h"
#include "mainwin/TForm1.h"

using namespace Qt::StringLiterals;

void collegaImporta(TForm1& form)
{
    form.collegaPulsante(u"btnUtilitaImporta"_s, [] { apriImporta(); });
}
