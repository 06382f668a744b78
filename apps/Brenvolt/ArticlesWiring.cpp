/*
 * Wires the main window's article buttons and adds picked articles to the statistics list. The
 * three catalogue buttons share one opening helper, while the statistics button runs the picker
 * and then resets the table filter and search boxes it shares with the article form.
 */
#include "apps/Brenvolt/ArticlesWiring.h"

#include "articles/TForm2.h"
#include "articles/TfrmMarche.h"
#include "articles/TfrmModelli.h"
#include "articles/TfrmReparti.h"
#include "core/DataModule.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"

#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// The three catalogues differ in their form and query alone, so both are passed in. The query
// appears in both option sets, the search box just in the second.
void apriCatalogo(SimpleRegistryList& elenco, bv::Dataset* query)
{
    apriElenco(elenco, {.filtriVuoti = {query}}, {.filtriVuoti = {query}, .campi = {elenco.Edit1}});
}

}  // namespace

void selezionaArticoliStatistica(QListWidget& elenco)
{
    const QString inUso = u"Annullato = false"_s;
    const QVariantList ids = scegliArticoli(true, inUso, true);
    for (const QVariant& id : ids) {
        const QString descrizione =
            form_DB->Connessione.scalar(u"select Descrizione from prezziar where Id = ?"_s, {id}).toString();
        // The match is on the whole text and case-sensitive: a second "Vite" is dropped, while
        // "vite" is added beside it. Two articles with the same description therefore make one
        // entry.
        if (elenco.findItems(descrizione, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) elenco.addItem(descrizione);
    }
    // Done even when nothing was picked. Form2 is used directly, so it must exist by this point.
    form_DB->Table1->setFilter(inUso);
    for (QLineEdit* e : {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5, Form2->Edit6}) e->clear();
}

void collegaArticoli(TForm1& form)
{
    form.collegaPulsante(u"btnArticoli"_s, [] { apriArchivioArticoli(); });
    form.collegaPulsante(u"btnReparti"_s, [] { apriCatalogo(istanza(frmReparti), form_DB->TableReparti); });
    form.collegaPulsante(u"btnModelli"_s, [] { apriCatalogo(istanza(frmModelli), form_DB->TableModelli); });
    form.collegaPulsante(u"btnMarche"_s, [] { apriCatalogo(istanza(frmMarche), form_DB->TableMarche); });
    form.collegaPulsante(u"bitRicerca"_s, [&form] { selezionaArticoliStatistica(*form.ListBox1); });
}
