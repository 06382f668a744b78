#pragma once
#include <QSet>
#include <QString>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// The slug WordPress makes of a title when it saves a post or a term: accents taken off, lower
// case, what is no letter, digit, "_" or "-" dropped (dots and blanks become "-"), other letters
// percent-encoded, at most 200 characters. The shop resolves a page, and its add-to-cart accepts a
// posted attribute value, only by this form of the name.
QString slugWordPress(const QString& titolo);

// The slug, or the first of "slug-2", "slug-3", … not in `usati`, cut so that it keeps to 200
// characters as WordPress cuts it; an empty slug becomes `vuoto`.
QString slugUnico(const QString& slug, const QSet<QString>& usati, const QString& vuoto = QStringLiteral("prodotto"));

// The slugs the shop's terms of the taxonomy have.
QSet<QString> slugTermini(ConnessioneMySql& c, const QString& tassonomia);

}  // namespace shopsync::woocommerce
