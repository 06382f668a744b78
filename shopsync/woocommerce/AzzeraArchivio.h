#pragma once
#include <QStringList>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// Of the names listed in a picture's folder, those that are the picture itself or one of the five
// copies the upload sends with it: the name without its extension equals the picture's, or the
// picture's followed by a copy's suffix, letters a to z compared without case. Other files whose
// name merely begins the same way are the shop's own.
QStringList fileDellImmagine(const QStringList& elenco, const QString& nomeImmagine);

// The files the upload sends for a picture, by the names it gives them: the picture itself and its
// five copies, each with the picture's extension as written.
QStringList fileInviatiDellImmagine(const QString& nomeImmagine);

// Deletes every row the synchroniser wrote (Brenvolt_id above 0 in posts, terms, term_taxonomy)
// and the rows that hang on them; the tax classes, rates and attributes of the check stay. One
// transaction: a refused statement leaves the shop as it was and throws ErroreMySql.
void cancellaRigheSincronizzatore(ConnessioneMySql& c);

}  // namespace shopsync::woocommerce
