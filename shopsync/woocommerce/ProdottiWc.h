#pragma once
#include "shopsync/woocommerce/ArchivioWc.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// What the article loop decides of an article before its rows are written.
struct ContestoArticolo {
    bool gruppo = false;    // one of several articles of its code
    qint64 padre = 0;       // the group's product post; 0 when there is none yet
    int numero = 0;         // a new variation's place under the parent (1, 2, …)
    qint64 post = 0;        // its own post; 0 while it has none
    qint64 immagine = 0;    // its picture's attachment post
    QString colore, taglia; // a variation's attribute values: the slugs of its terms
    // A group's product: the attribute taxonomies its variations are chosen by, those of the terms
    // it is related to.
    QStringList attributi;
    bool variante() const { return gruppo && padre > 0; }
};

// The texts of an article's post.
QString titoloPost(const ArticoloWc& a, bool variante);
QString estrattoPost(const ArticoloWc& a, bool variante);
// The first 200 characters of the description, "-n" after them for a variation, lower case,
// blanks as "-".
QString slugPost(const ArticoloWc& a, bool variante, int numero);

struct RigaMeta {
    QString chiave, valore;
};
// The meta rows of a product or variation: on a new post every key, on an existing one only the
// keys a transfer keeps up to date (the shop's counters and constants stay as they are). With the
// promotions on, `promozioni` are the article's that have not ended.
QList<RigaMeta> metaArticolo(const ArticoloWc& a, const ContestoArticolo& x, bool nuovo, bool promozioniAttive,
                             const std::vector<PromozioneWc>& promozioni);
// A variable product's "_product_attributes": each taxonomy an attribute chosen among the terms the
// product is related to, in the order given.
QString attributiProdotto(const QStringList& tassonomie);
// The keys of the sale rows, which a transfer with the promotions on writes afresh.
inline const QStringList kChiaviPromozione = {QStringLiteral("_sale_price"), QStringLiteral("_sale_price_dates_from"),
                                              QStringLiteral("_sale_price_dates_to")};

// The tax class of a product: its rate's own class; a variation takes its parent's.
QString classeIva(const ArticoloWc& a, bool variante);

// What the shop holds that the transfer finds its way by, read once for the whole loop and kept
// up to date as it writes.
struct CatalogoWc {
    QHash<qint64, qint64> post;            // product or variation post by archive id (the first)
    QHash<QString, qint64> padre;          // product post by its SKU (case-blind; the first)
    QHash<QString, int> varianti;          // variations by "parent|SKU" (case-blind)
    struct Allegato {
        qint64 id = 0;
        QString guid;
    };
    QHash<qint64, Allegato> immagine;      // first attachment post by its product post
    struct Termine {
        qint64 tassonomia = 0;  // term_taxonomy_id
        QString slug;
    };
    QHash<QString, Termine> termine;       // by "taxonomy|name" (case-blind; the first)
    QHash<QString, qint64> perTermId;      // term_taxonomy_id by "taxonomy|term_id"
    QHash<qint64, qint64> categoria;       // product_cat term_taxonomy_id by archive category id
};
CatalogoWc leggiCatalogo(ConnessioneMySql& c);

// Writes the articles into the shop, each with its post, picture post, term relationships, lookup
// row and meta rows; an existing article (found by its marker) is updated in place. The articles of
// one code (a product with its variations), or a lone article, go in one transaction, their rows
// of a kind in one statement. Throws ErroreMySql at the first refused statement: that product is
// rolled back, the ones before stay. `data` is the day the transfer started.
class ScritturaArticoli {
public:
    ScritturaArticoli(ConnessioneMySql& c, const StatoWoocommerce& s, const ArchivioWc& archivio, const QDate& data);
    // The articles of one product, in the order of the list.
    void scrivi(const std::vector<const ArticoloWc*>& articoli);

private:
    // What the product's articles write after their posts, gathered for one statement each.
    struct Righe {
        QVariantList nuovi, esistenti;           // posts
        QVariantList relazioni, lookup, meta;    // rows
        QString togliMeta;                       // "(post_id=? and meta_key in (…)) or …"
        QVariantList valoriTogliMeta;
    };
    ContestoArticolo contesto(const ArticoloWc& a) const;
    void scriviPost(const ArticoloWc& a, ContestoArticolo& x, bool nuovo);
    void scriviImmagine(const ArticoloWc& a, ContestoArticolo& x, Righe& r);
    void relazioni(const ArticoloWc& a, ContestoArticolo& x, Righe& r) const;
    void lookup(const ArticoloWc& a, const ContestoArticolo& x, Righe& r) const;
    void meta(qint64 post, const QList<RigaMeta>& righe, bool nuovo, Righe& r) const;
    void scriviRighe(const Righe& r);

    ConnessioneMySql& c;
    const StatoWoocommerce& s;
    const ArchivioWc& archivio;
    QDate data;
    CatalogoWc catalogo;
    QString posts, tabMeta, tabLookup, tabRelazioni, tassonomie;
};

// The articles of the list by product: those of one code together, where the first of them stands
// in the list; every other article alone.
std::vector<std::vector<const ArticoloWc*>> perProdotto(const ArchivioWc& archivio);

}  // namespace shopsync::woocommerce
