#pragma once
#include "shopsync/woocommerce/Archivio.h"
#include "shopsync/woocommerce/ConfrontoWc.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>

namespace shopsync {
class Avanzamento;
class ConnessioneMySql;
struct IstruzioneMySql;
}

namespace shopsync::woocommerce {

// A sale price with its first and last moment, as the shop keeps them in a post's rows ("" for none).
struct Saldo {
    QString prezzo, da, a;
    bool operator==(const Saldo&) const = default;
};

// What a run does with a post's sale rows. The program changes only the sale it sent (its record
// on the post says which), never one the shop's owner set, nor one without a record.
enum class AzioneSaldi {
    Lascia,    // the rows and the record as the shop has them
    Scrive,    // the rows of the plan in place of the post's, with its record
    Registra,  // the rows as the shop has them, the record of the plan
};
// What the closing message says of a post's sale.
enum class NotaSaldi {
    Nessuna,
    Sostituito,     // the owner's sale gave way to the archive's promotion
    Rimesso,        // the owner's change of the program's running sale, put back
    SenzaRegistro,  // a sale on a post of the program's that has no record: left, the owner's from now on
};
// The record of what the program last sent to a post: the sales it wrote, and the shop owner's
// sales they took the place of, given back when the archive's promotion ends.
struct RegistroSaldi {
    QList<Saldo> inviati, sostituiti;
    bool operator==(const RegistroSaldi&) const = default;
};
struct PianoSaldi {
    AzioneSaldi azione = AzioneSaldi::Lascia;
    QList<Saldo> righe;      // Scrive: the post's sale rows from now on
    RegistroSaldi registro;  // Scrive, Registra: the record written
    NotaSaldi nota = NotaSaldi::Nessuna;
    // Lascia on a post without a record: one is written ("sent none") when the post is written anyway.
    bool senzaRegistro = false;
    // The promotion to send waits for its first day: the owner's sale sells until then.
    bool rinviata = false;
};

// What the article loop decides of an article before its rows are written. A code of several
// articles is a variable product of its own (the group's parent, written from its first article)
// with one variation per article.
struct ContestoArticolo {
    bool gruppo = false;    // the parent or a variation of a code of several articles
    qint64 padre = 0;       // a variation's parent post; 0 for a product (below 0: a new one, provisional)
    int numero = 0;         // a new variation's place under the parent (1, 2, …)
    qint64 post = 0;        // its own post; 0 while it has none
    qint64 immagine = 0;    // its picture's attachment post
    QString colore, taglia; // a variation's attribute values: the slugs of its terms
    QString sku;            // unique in the shop: the code for a product (see skuDelPadre), its own for a variation
    bool disponibile = true;  // in stock; a parent while any of its variations is
    // A product's price now (a promotion's while it runs) and whether it is on sale; a parent's
    // lowest and highest of its variations'.
    double prezzo = 0, prezzoMassimo = 0;
    bool inOfferta = false;
    QString testoPrezzo;    // the price as the shop's own sale keeps it, when that is the price now
    QStringList prezzi;     // a parent: its variations' prices, each once, lowest first
    // A group's product: the attribute taxonomies its variations are chosen by, those of the terms
    // it is related to.
    QStringList attributi;
    // A product alone written on the post of its code's variable product: its stock is managed again.
    bool eraPadre = false;
    PianoSaldi saldi;
    // A product of ours that no row writes any more holds the code: it gives it up for this one.
    qint64 cedente = 0;

    bool variante() const { return gruppo && padre != 0; }
    bool padreGruppo() const { return gruppo && padre == 0; }
};

// The picture of a product: a file this computer has. A variation shows its parent's.
bool conImmagine(const Articolo& a, bool variante);
// The texts of an article's post.
QString titoloPost(const Articolo& a, bool variante);
QString estrattoPost(const Articolo& a, bool variante);
// The slug WordPress would make of the description, "-n" after it for a variation (before it is
// made unique in the shop).
QString slugPost(const Articolo& a, bool variante, int numero);
// The article's price now: a promotion's that has begun by `data`, else its own.
std::pair<double, bool> prezzoDelGiorno(const Articolo& a, const DatiArchivio& archivio, const QDate& data);

struct RigaMeta {
    QString chiave, valore;
};
// The meta rows of a product, parent or variation: on a new post every key, on an existing one only
// the keys a transfer keeps up to date (the shop's counters and constants stay as they are). The sale
// rows and their record as `x.saldi` plans them (a new post's record always).
QList<RigaMeta> metaArticolo(const Articolo& a, const ContestoArticolo& x, bool nuovo);
// A variable product's "_product_attributes": each taxonomy an attribute chosen among the terms the
// product is related to, in the order given.
QString attributiProdotto(const QStringList& tassonomie);
// The keys of the sale rows.
inline const QStringList kChiaviPromozione = {QStringLiteral("_sale_price"), QStringLiteral("_sale_price_dates_from"),
                                              QStringLiteral("_sale_price_dates_to")};
// The key of the record of the sale this program last sent to a post.
inline const QString kChiaveSaldiInviati = QStringLiteral("_brenvolt_saldi");

// The sales as the program writes them of the promotions; as a post's rows hold them, each key's
// rows paired in their order; as the record keeps them, and back (a record of an earlier version
// holds the sales sent alone).
QList<Saldo> saldiDellePromozioni(const std::vector<Promozione>& promozioni);
QList<Saldo> saldiDelPost(const QHash<QString, QStringList>& meta);
QString testoRegistro(const RegistroSaldi& r);
RegistroSaldi registroDelTesto(const QString& testo);
// What the run does with the sale rows of a post that has `nelNegozio`, whose record is `registro`
// (none: the post has none) and to which the program would send `daInviare` (none with the
// promotions off). `ora`: the shop's clock in Unix time, whose daily job clears a sale's first day
// once it began, and its rows once it ended. A promotion not begun by `ora` is not sent while an
// owner's sale it would take the place of sells before its first day (`rinviata`).
PianoSaldi pianoSaldi(const QList<Saldo>& nelNegozio, const std::optional<RegistroSaldi>& registro, const QList<Saldo>& daInviare,
                      qint64 ora);
// The price the shop charges at `ora` for a post whose first sale is `saldo`, its regular price
// `regolare`, as the shop works it out when the post is saved or its sale begins or ends; nothing
// when no sale runs.
std::optional<double> prezzoInSaldo(const Saldo& saldo, double regolare, qint64 ora);

// The tax class of a product: its rate's own class; a variation takes its parent's.
QString classeIva(const Articolo& a, bool variante);

// What the shop holds that the transfer finds its way by, read once for the whole loop and kept
// up to date as it writes.
struct CatalogoWc {
    // Product or variation post by archive id: a variation before a product (a parent carries its
    // first article's id), then the first.
    QHash<qint64, qint64> post;
    QHash<QString, qint64> padre;          // product post by its SKU (case-blind; the first)
    QHash<qint64, int> varianti;           // variations by parent post
    QHash<QString, qint64> sku;            // post by SKU (case-blind), products and variations
    QHash<qint64, QString> nome;           // post_name by post
    QSet<QString> nomiProdotti, nomiVarianti;  // the post_names in use of each post type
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
    QSet<qint64> categorie;                // every product_cat term_taxonomy_id
    QSet<qint64> presi;                    // the products and variations the run has planned
    qint64 esaurito = 0;                   // the product_visibility "outofstock" term_taxonomy_id
    bool lookup = true;                    // the shop has the product lookup table
};
CatalogoWc leggiCatalogo(ConnessioneMySql& c);

// Writes the articles into the shop, each with its post, picture post, term relationships, lookup
// row and meta rows; an existing article (found by its marker) is updated in place, an unchanged
// one not at all. The products wait in a batch and go in one transaction, their rows of a kind in
// one statement, the ids of new posts read back by their keys; the bar steps by a product's
// articles once they are in the shop. A refused batch goes again product by product: the products
// before the refused one stay, and it throws ArticoloRifiutato naming it, rolled back whole.
// Before writing, ArticoloRifiutato too for an article whose registry the shop lacks, the products
// waiting written first. `data` is the day the transfer started.
class ScritturaArticoli {
public:
    ScritturaArticoli(ConnessioneMySql& c, const StatoWoocommerce& s, const DatiArchivio& archivio, const QDate& data,
                      Avanzamento* avanzamento = nullptr);
    // The articles of one product, in the order of the list.
    void scrivi(const std::vector<const Articolo*>& articoli);
    // Writes the products still waiting.
    void concludi();
    // The variations this program made of the run's variable products that stand for no choice of
    // their code any more (a size withdrawn or no longer for the web, a row another of its size now
    // stands for, a row left out) go, in one transaction with the caches of their products; the
    // shop owner's stay. Returns how many went. Throws ErroreMySql.
    int togliVariantiRitirate();
    // This program's products that no row for the web would write any more (see RigheDelWeb): a run
    // of the whole list takes them off sale, out of stock as the shop marks one, with the variations
    // of ours they still hold; a run of part of the list leaves them. Returns their codes, for the
    // closing message; the shop owner's products are not touched. Throws ErroreMySql.
    QStringList togliProdottiScomparsi();
    // The article is a variation of its code's variable product: its code has two articles or
    // more, or one left, of a size or colour, whose variable product of ours is still in the shop.
    bool inGruppo(const Articolo& a) const;
    // The codes of the products whose sale the closing message names, by what the run did with it.
    const QMap<NotaSaldi, QStringList>& noteSaldi() const { return m_noteSaldi; }
    // The products whose promotion waits for its first day beside the owner's sale, with that day.
    const QMap<QString, QDate>& promozioniRinviate() const { return m_rinviate; }

private:
    // What the batch's articles write beside their posts, gathered for one statement each.
    struct Righe {
        QVariantList nuovi, esistenti;           // posts
        QVariantList spostati;                   // existing posts whose category is new to them
        QVariantList relazioni, lookup, meta;    // rows
        QString togliMeta;                       // "(post_id=? and meta_key in (…)) or …"
        QVariantList valoriTogliMeta;
        QVariantList transitori;                 // the shop's cached option names of the posts
        QVariantList cessioni;                   // a product of ours giving up its code: the post, its new SKU
    };
    // A post the batch writes: a product, a group's parent or a variation. Until the shop gives
    // them, a new post and a new picture have provisional ids below 0.
    struct VoceLotto {
        const Articolo* a;
        ContestoArticolo x;
        bool nuovo = false;
        QVariant nome;  // its post_name; null for an existing variation, which keeps its own
        enum class Immagine { Nessuna, Nuova, Cambiata, Uguale } immagine = Immagine::Nessuna;
    };
    struct ProdottoLotto {
        std::vector<const Articolo*> articoli;
        std::vector<VoceLotto> voci;  // none when the shop has it as it would be written
    };
    ContestoArticolo contesto(const Articolo& a, qint64 padre) const;
    // The sale rows of the article's post (x.post) and the price the cart charges now with them.
    void saldi(const Articolo& a, ContestoArticolo& x) const;
    // The product of ours a row without a post takes back under the SKU `sku`: one this program
    // took off because no row for the web would write it any more (its row deleted, withdrawn or
    // off the web; a variable product its code's rows all left). 0 when none.
    qint64 prodottoRipreso(const QString& sku) const;
    // The product of ours no row writes any more (see prodottoRipreso), off sale or taken off by this
    // run, that holds `sku`, which the row with the post `post` is given by a correction: it gives the
    // code up for "code-row" (its marker), as one of two articles sold apart. 0 when none.
    qint64 cedente(const QString& sku, qint64 post) const;
    QString skuCeduto(qint64 cedente) const;
    // The product no row writes any more: its row (its marker) is no row for the web; a variable
    // product stands for the code `sku` of its product, which its rows left.
    bool lasciato(qint64 prodotto, const QString& sku) const;
    bool variabile(qint64 post) const;  // a variable product, as the shop has it
    // Likewise the variation of ours under `padre` with the SKU `sku` whose row is no row for the web.
    qint64 variazioneRipresa(qint64 padre, const QString& sku) const;
    // The post of the article as a variation of `padre`: its own, or one taken back; 0 for a new one.
    qint64 postDellaVariante(const Articolo& a, qint64 padre) const;
    // The variable product of ours whose code fell to the row `a`, without a size or colour: its
    // post becomes that row's product. 0 when none, or when the row has a post of its own elsewhere.
    qint64 padreLasciato(const Articolo& a, qint64 post) const;
    ContestoArticolo contestoPadre(const std::vector<const Articolo*>& articoli) const;
    // The SKU of the variable product of the code of `primo`, its group's first article: the code, or,
    // where a product of the shop owner's has it, the one the code's variable product of ours has,
    // else the code followed by the article's id.
    QString skuDelPadre(const Articolo& primo) const;
    // The variable product of ours that stands for `codice` (see m_padriDelCodice); 0 when none.
    qint64 padreDelCodice(const QString& codice) const;
    // `sku` is the one the program gives the variable product of `codice`: the code, or the code
    // followed by "-" and a row's id.
    static bool skuDelCodice(const QString& sku, const QString& codice);
    // The product's posts planned, the catalogue learning them.
    ProdottoLotto pianifica(const std::vector<const Articolo*>& articoli);
    void pianificaVoce(const Articolo& a, ContestoArticolo& x, ProdottoLotto& p);
    void annotaRinvio(const Articolo& a, const ContestoArticolo& x);
    // The batch to the shop, then the bar stepped; refused, product by product.
    void scriviLotto();
    void inviaLotto(std::vector<ProdottoLotto>& lotto);
    qint64 provvisorio() { return --m_provvisorio; }
    // The post, picture, relationships, lookup row and meta rows the article would write are the
    // shop's already.
    bool invariato(const Articolo& a, ContestoArticolo x) const;
    QList<RigaMeta> righeMeta(const Articolo& a, const ContestoArticolo& x, bool nuovo) const;
    QString nomeBase(const Articolo& a, const ContestoArticolo& x) const;
    QString nomePost(const Articolo& a, const ContestoArticolo& x, bool nuovo);
    void relazioni(const Articolo& a, ContestoArticolo& x, Righe& r) const;
    // The product_cat term_taxonomy_id of the article's category ("Senza categoria" for none); 0
    // when the shop lacks it.
    qint64 categoria(const Articolo& a) const;
    // The post is not yet in the article's category: the article moved, or the post is new.
    bool spostato(const Articolo& a, qint64 post) const;
    // Throws ArticoloRifiutato for the first article of the product whose category, or as a
    // variation whose size or colour, the shop lacks.
    void controllaAnagrafiche(const std::vector<const Articolo*>& articoli, bool gruppo) const;
    void lookup(const Articolo& a, const ContestoArticolo& x, Righe& r) const;
    void meta(qint64 post, const QList<RigaMeta>& righe, bool nuovo, Righe& r, const QStringList& togli = {}) const;
    void righeVoce(const VoceLotto& v, Righe& r) const;
    void accodaRighe(const Righe& r, std::vector<IstruzioneMySql>& coda) const;

    ConnessioneMySql& c;
    const StatoWoocommerce& s;
    const DatiArchivio& archivio;
    QDate data;
    Avanzamento* m_avanzamento;
    CatalogoWc catalogo;
    QHash<qint64, PostNelNegozio> negozio;
    QSet<qint64> m_padriNostri;  // products holding a variation this program made
    QHash<QString, QList<qint64>> m_nostriPerSku;  // this program's products by SKU (case-blind), lowest id first
    QHash<qint64, QList<qint64>> m_variantiPerPadre;  // this program's variations by product, lowest id first
    // By code (case-blind): the variable products of ours holding a variation of ours whose row has
    // that code, with the SKU the program gives them for it (skuDelCodice), lowest id first.
    QHash<QString, QList<qint64>> m_padriDelCodice;
    qint64 m_ora;                // the run's clock, Unix time
    QMap<NotaSaldi, QStringList> m_noteSaldi;
    QMap<QString, QDate> m_rinviate;
    QHash<qint64, QString> m_cessioni;  // the products that gave up their code, by post: their SKU now
    QHash<QString, QString> m_skuPadre;  // by code (case-blind): its variable product's SKU, where not the code
    // Those variable products in the shop, and a row alone sold on one, by post: their code.
    QHash<qint64, QString> m_codicePadre;
    QString posts, tabMeta, tabLookup, tabRelazioni, tassonomie, tabOpzioni;
    std::vector<ProdottoLotto> m_lotto;
    CatalogoWc m_primaDelLotto;  // the catalogue as the shop has it without the batch
    size_t m_vociLotto = 0;
    bool m_unoAllaVolta = false;  // a refused batch goes again product by product
    qint64 m_provvisorio = 0;
};

// The articles of the list by product: those of one code together, where the first of them stands
// in the list; every other article alone.
std::vector<std::vector<const Articolo*>> perProdotto(const DatiArchivio& archivio,
                                                     const std::function<bool(const Articolo&)>& inGruppo);

}  // namespace shopsync::woocommerce
