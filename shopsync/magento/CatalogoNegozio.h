#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <initializer_list>
#include <utility>

namespace shopsync {
class ColonneNegozio;
class ConnessioneMySql;
}

// What the Magento transfer knows of the shop: read once after the registries, kept current by the
// run.
namespace shopsync::magento {

struct IdMagento;

inline QString chiave(const QString& testo) { return testo.toCaseFolded(); }
inline QString coppia(qint64 a, qint64 b) { return QString::number(a) + QLatin1Char('|') + QString::number(b); }

// Two url keys the shop's unique key on request paths takes for one: its collation sets letter
// case and accents aside.
inline QString comeChiaveNegozio(const QString& k)
{
    QString out;
    for (const QChar ch : k.normalized(QString::NormalizationForm_D))
        if (ch.category() != QChar::Mark_NonSpacing) out += ch;
    return out.toCaseFolded();
}

// {"category_id":"12"}: the category of an address, as the shop's readers decode it.
inline QString metadati(qint64 categoria)
{
    return QStringLiteral("{\"category_id\":\"%1\"}").arg(categoria);
}

// What the shop's rows hold of the products, so that a turn sends only what changes: a second
// run over an unchanged archive sends nothing.
struct RigheNegozio {
    QHash<QString, QVariant> valori;                            // "table|product|attribute", store 0
    QHash<qint64, std::pair<double, int>> scorte, statiScorte;  // quantity and in stock, by product
    QHash<QString, std::pair<double, int>> sorgenti;            // by sku (case-blind)
    QHash<QString, std::array<double, 5>> prezzi;               // "product|group": tax class, price, final, minimum, maximum
    QHash<qint64, QSet<qint64>> categorieDi;
    QHash<qint64, QStringList> indirizziDi;                     // sorted "store|request|target|metadata", this program's
    // A product's page by its plain request path (as the shop compares them), read and written: the
    // product still holds it while its addresses list it.
    QHash<QString, qint64> paginaDi;
    QSet<QString> legami;                                       // "kind|id|id…"
    // By product, the products it is a variant of (either link table).
    QHash<qint64, QSet<qint64>> padriDi;
    // The gallery entries each product shows (its link rows) and has store 0 values of, and the
    // products each entry is linked to.
    QHash<qint64, QSet<qint64>> galleriaDi, valoriGalleriaDi, prodottiDiVoce;
};

inline QString legame(const char* tipo, std::initializer_list<qint64> ids)
{
    QString k = QString::fromLatin1(tipo);
    for (qint64 i : ids) k += QLatin1Char('|') + QString::number(i);
    return k;
}

inline QString chiaveValore(const char* tabella, qint64 p, int attributo)
{
    return QString::fromLatin1(tabella) + QLatin1Char('|') + QString::number(p) + QLatin1Char('|') + QString::number(attributo);
}

inline QString indirizzo(const QVariant& vista, const QVariant& richiesta, const QVariant& destinazione, const QVariant& metadati)
{
    return QStringList{vista.toString(), richiesta.toString(), destinazione.toString(), metadati.isNull() ? QStringLiteral("\\N") : metadati.toString()}
        .join(QLatin1Char('|'));
}

// The category an address of a product lists it in (its target path's "/category/12"); 0 for
// an address without one.
inline qint64 categoriaIndirizzo(const QString& destinazione)
{
    const qsizetype i = destinazione.lastIndexOf(QLatin1String("/category/"));
    return i < 0 ? 0 : destinazione.mid(i + 10).toLongLong();
}

// The marker of a configurable product this program made: no article's id, as it stands for a
// code.
constexpr qint64 kMarcaConfigurabile = 0;

struct NodoCategoria {
    qint64 padre = 0;
    QString percorsoUrl;  // empty when the category has none
};

// What the shop holds, read once after the registries and kept current by the run.
struct CatalogoNegozio {
    QHash<qint64, qint64> categorie;        // shop category by archive id
    // The categories this program made (they carry its marker): the product's links and addresses
    // in them are this program's, those in any other the shop owner's, which stay.
    QSet<qint64> categorieNostre;
    QHash<qint64, NodoCategoria> albero;    // by shop category
    QHash<qint64, qint64> classiIva;        // product tax class by VAT id
    QHash<QString, qint64> taglie, colori;  // option by text (case-blind), the first made
    QHash<qint64, qint64> perMarcatore;     // product by archive id
    QHash<qint64, qint64> articoloDi;       // archive id by product
    QHash<QString, qint64> perSku;          // first product by sku (case-blind)
    QHash<qint64, QString> sku;             // by product
    QSet<qint64> configurabili, virtuali;
    // The configurable products this program made: those carrying its marker, as one left without
    // variants still does, and those holding a variant it made (an earlier version marked none).
    QSet<qint64> configurabiliMarcati, configurabiliNostri;
    // This program's record of the archive code each of its configurable products stands for (as
    // the shop's column holds it), and by that code (case-blind) the product: its sku may be
    // another's (the shop owner's product holds the code, or the column cuts it).
    QHash<qint64, QString> codiceRegistrato;
    QHash<QString, qint64> configurabilePerCodice;
    QSet<QString> superAttributi;           // "product|attribute"
    QHash<QString, qint64> galleria;        // gallery entry by picture name (case-blind), the oldest
    QSet<qint64> vociNostre;                // gallery entries this program made (they carry a picture name)
    QList<qint64> gruppi;                   // customer groups
    // The url keys taken (as the shop compares them): by the product holding it, -1 for a
    // category's path.
    QHash<QString, qint64> chiavi;
    QHash<qint64, QString> chiaveDi;        // the key a product holds
    RigheNegozio righe;
};

// Throws ErroreMySql.
CatalogoNegozio leggiNegozio(ConnessioneMySql& c, const IdMagento& id, const ColonneNegozio& colonne);

}  // namespace shopsync::magento
