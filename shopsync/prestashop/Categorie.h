#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace shopsync {
class ConnessioneMySql;
struct Voce;
}

namespace shopsync::prestashop {

// The categories marked for the web, in one transaction: a category the shop has by its marker is
// renamed and hung under its parent, a new one added with its language, group, shop and layered
// rows (the layered one when the shop has the module), texts in every active language. A renamed
// category's texts in other languages, its descriptions and its menu links' labels follow where
// they still hold the old name. A category listed before its parent finds it once all are in; one
// whose parent is not in the shop goes under the root. Then the whole tree gets its nested set
// again, and each of this program's active categories that came right under the root in this run
// (made or moved there) and that the top menu neither shows as itself nor has a link to gets a
// link, appended to the menu's items; the owner's items and order stay, and a link he deleted is
// not made again.
void trasferisciCategorie(ConnessioneMySql& c, const std::vector<Voce>& categorie, int lingua, qint64 radice);

// The nested set (nleft, nright, level_depth) of the shop's whole category tree, from the parents
// (children by position, then id); only rows that change are written.
void ricalcolaAlbero(ConnessioneMySql& c);

// The URL key the shop makes of a name: lower case without accents, letters and digits, each run
// of blanks, apostrophes, ":", "/", "[", "]" or "-" one "-"; at most 128 characters.
QString chiaveUrl(const QString& nome);

// The link the top menu shows for a category.
QString collegamentoCategoria(qint64 categoria);

}  // namespace shopsync::prestashop
