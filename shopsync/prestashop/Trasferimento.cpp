#include "shopsync/prestashop/Trasferimento.h"

#include "core/Arithmetic.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/prestashop/Anagrafiche.h"
#include "shopsync/prestashop/Archivio.h"
#include "shopsync/prestashop/Categorie.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/CodiciScomparsi.h"
#include "shopsync/shell/PromozioniInviate.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/Turno.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace shopsync::prestashop {


namespace {

QString chiave(qint64 prodotto, const QString& resto) { return QString::number(prodotto) + QLatin1Char('|') + ChiaveNome(resto); }

// A combination's marker: none on the owner's own, which no row of the code ever named; the
// program's is on sale, or withdrawn with the "orders out of stock" setting it had put aside
// (kRitirata + 0 refuse, 1 accept, 2 the shop's default) while it refuses them.
constexpr qint64 kNostra = 1;
constexpr qint64 kRitirata = 2;

// A special price of a product as the shop holds it: "attributes/price/from/to" (the combination's
// attributes, none for the product), whether it has the shape this program writes, and the program's
// record of what it sent, in the same form (empty: none, the shop owner's).
struct PrezzoSpecifico {
    qint64 id = 0;  // -1: written in this run
    QString stato, registro;
    bool forma = false;
    bool perIlNegozio = false;  // for the shop, as the program writes them, not for every shop
};

struct Combinazione {
    qint64 id = 0;
    QSet<qint64> attributi;
    qint64 quantita = 0;  // of the combination and of its stock row, as the shop has them
    qint64 scorta = 0;
    bool predefinita = false;
    QString prezzo;  // the impact on the product's price, "product_attribute/product_attribute_shop"
    qint64 marcatore = 0;
    qint64 ordini = 2;  // its stock row's "orders out of stock"
};

// The special prices for every currency, country, group and customer, from one piece, whether for
// every shop or for the shop (as this program writes them since this version, so that in the cart
// they win over an owner's for every shop on the same product or combination): of these the shop
// keeps one a product, combination, shop and days (a second is refused).
const QString kPerTutti = QStringLiteral(
    "%1id_specific_price_rule = 0 AND %1id_cart = 0 AND %1id_shop IN (0, 1) AND %1id_shop_group = 0 AND %1id_currency = 0 AND "
    "%1id_country = 0 AND %1id_group = 0 AND %1id_customer = 0 AND %1from_quantity = 1");
// Of those, the shape this program writes: a price and no reduction. The shop's admin writes its
// owner's typed price so too: the program's own are known by their record of what it sent, this
// shape only tells whether one stands as sent.
const QString kSpecialeNostro = kPerTutti + QStringLiteral(" AND %1reduction = 0 AND %1price >= 0");

// "attributes/from/to" of a special price's "attributes/price/from/to": what the shop keeps one of.
QString giorniDi(const QString& stato)
{
    return QStringList{stato.section(QLatin1Char('/'), 0, 0), stato.section(QLatin1Char('/'), 2)}.join(QLatin1Char('/'));
}

// A price as the shop's columns keep it, to six decimals.
double a6(double v) { return std::round(v * 1000000) / 1000000 + 0.0; }
// The impact that sells a combination at `prezzo` on a product priced `base`, as the shop keeps it.
double impatto(double prezzo, double base) { return a6(prezzo - base); }
QString testoImpatto(double v) { return QString::number(v, 'f', 6) + QLatin1Char('/') + QString::number(v, 'f', 6); }
// The impact the shop applies now: its shop row's, else the combination's own.
double impattoAttuale(const Combinazione& k)
{
    const QString negozio = k.prezzo.section(QLatin1Char('/'), 1, 1);
    return (negozio == QLatin1String("-") ? k.prezzo.section(QLatin1Char('/'), 0, 0) : negozio).toDouble();
}
// A combination's attributes as the shop's rows list them: "3,7".
QString chiaveAttributi(const QSet<qint64>& attributi)
{
    QList<qint64> ids(attributi.begin(), attributi.end());
    std::sort(ids.begin(), ids.end());
    QStringList t;
    for (const qint64 id : ids) t << QString::number(id);
    return t.join(QLatin1Char(','));
}

// A size and colour of a code as the shop sells it: every row of the code that names it (letter
// case aside), whatever the run's list holds.
struct Variante {
    QString chiave;
    std::vector<const Articolo*> righe;  // in the archive's order: the first one states the price
    double giacenza = 0;                 // the rows' stock summed
    QSet<qint64> attributi;              // none while the shop lacks its size or its colour
};

// A product as every row of its code makes it: one run may send some of them only.
struct Composizione {
    std::vector<Variante> varianti;          // the rows with a size or a colour
    std::vector<const Articolo*> senza;      // with neither, in the archive's order
    std::vector<QSet<qint64>> annullate;     // what only rows withdrawn or off the web still name
    double base = 0;                         // the product's own price
    qint64 giacenza = 0;                     // its stock as a whole

    const Variante* variante(const QSet<qint64>& attributi) const
    {
        if (attributi.isEmpty()) return nullptr;
        for (const Variante& v : varianti)
            if (v.attributi == attributi) return &v;
        return nullptr;
    }
};

// What the shop holds of the products, read once for the whole article phase.
struct CatalogoNegozio {
    MappaMarcatori marche, fornitori, categorie;
    QHash<QString, qint64> taglie, colori;    // attribute by name (case-blind), of groups of the kind
    ProdottiPerCodice perCodice;              // the program's products by whole code, with combinations
    MappaMarcatori perMarcatore;              // by marker, without
    QHash<qint64, qint64> marcatori;          // and the marker each of those holds, by product
    ProdottiRipresi ripresi;                  // without, what a new row takes back
    QSet<QString> immagini;                   // "product|picture name" (case-blind)
    QSet<qint64> conCopertina;                // products that have a cover picture
    QHash<qint64, QSet<qint64>> collegamenti; // the categories of each product
    QSet<qint64> categorieNostre;             // the categories this program made, which carry a marker
    QHash<qint64, std::vector<Combinazione>> combinazioni;  // by product
    QHash<qint64, qint64> gruppiIva;                        // tax rules group by archive rate
    QSet<qint64> marcheUsate, fornitoriUsati, categorieUsate;  // shop ids of the written products'
    // What an update would write, as the shop holds it now, by product: the product and shop rows,
    // the texts in the shop's language, the general stock row, the whole code the program recorded
    // making it for, the special prices the program sent and those of its shape.
    QHash<qint64, QString> righe, codici;
    QHash<qint64, QString> riferimenti;  // of the program's products, as the shop keeps them
    QHash<qint64, std::vector<PrezzoSpecifico>> speciali;
    QHash<qint64, double> prezzi;  // the product's price in the shop's row
    QHash<qint64, QStringList> testi;
    QHash<qint64, qint64> lingueConTesti, scortaGenerale;
    qint64 lingue = 0;  // that take the texts
    // Without the combinations' marker: every attribute's name, for the closing message, and by
    // code what the run could not take off sale ("S Blu") and the withdrawn sizes that no longer
    // take orders out of stock.
    QHash<qint64, QString> nomiAttributi;
    QSet<qint64> attributiColore;
    QMap<QString, QStringList> forseInVendita, senzaOrdini;
    // The codes whose running promotion the shop's owner had changed, put back; whose promotion the
    // shop would refuse beside the owner's special price of its days; without the record of special
    // prices, those whose special prices of the program's shape may be the program's.
    QStringList promozioniRimesse, promozioniRifiutate, prezziIgnoti;
};

// Values joined as the shop's rows are compared: a separator no text holds.
QString unisci(const QStringList& valori) { return valori.join(QChar(0x1F)); }

QHash<QString, qint64> valori(ConnessioneMySql& c, bool colori, const char* fallimento)
{
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT a.id_attribute, l.name FROM %1 a INNER JOIN %2 g ON a.id_attribute_group = g.id_attribute_group "
                       "INNER JOIN %3 l ON a.id_attribute = l.id_attribute WHERE g.is_color_group = ? AND g.group_type = ? "
                       "ORDER BY a.id_attribute DESC")
            .arg(c.tabella(QStringLiteral("attribute")), c.tabella(QStringLiteral("attribute_group")),
                 c.tabella(QStringLiteral("attribute_lang"))),
        {colori ? 1 : 0, colori ? QStringLiteral("color") : QStringLiteral("select")}, QString::fromUtf8(fallimento));
    QHash<QString, qint64> m;
    for (const QVariantList& v : r.righe) m.insert(ChiaveNome(v.at(1).toString()), v.at(0).toLongLong());
    return m;
}

CatalogoNegozio leggiNegozio(ConnessioneMySql& c, const StatoPrestashop& ps, const RigheDelWeb& web)
{
    CatalogoNegozio n;
    n.marche = perMarcatore(c, "manufacturer", "id_manufacturer");
    if (ps.MostraFornitori == 1) n.fornitori = perMarcatore(c, "supplier", "id_supplier");
    n.categorie = perMarcatore(c, "category", "id_category");
    const QString lettura = QStringLiteral("Query di aggiornamento degli Articoli fallita; Errore:");
    if (ps.CombinazioniAttive == 1) {
        n.taglie = valori(c, false, "Query di ricerca dell'id Attributo Taglia; Errore:");
        n.colori = valori(c, true, "Query di ricerca dell'id Attributo Colore; Errore:");
    }
    // The program's products: by the whole code each stands for with combinations, by marker without
    // (read backwards: of two with one marker the first wins, as a look-up finds it). Without, a row
    // takes back none that sells combinations made while they were on: it would sell them again.
    std::vector<ProdottoDelProgramma> nostri;
    QSet<qint64> inVendita;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT id_product, IFNULL(reference, ''), Brenvolt_id, %2, active, %3 FROM %1 "
                                                            "WHERE Brenvolt_id > 0 ORDER BY id_product DESC")
                                                 .arg(c.tabella(QStringLiteral("product")),
                                                      ps.CodiciRegistrati ? QStringLiteral("IFNULL(Brenvolt_codice, '')") : QStringLiteral("''"),
                                                      ps.CombinazioniAttive == 1 ? QStringLiteral("0")
                                                                                 : QStringLiteral("id_product IN (SELECT id_product FROM %1)")
                                                                                       .arg(c.tabella(QStringLiteral("product_attribute")))),
                                             {}, QStringLiteral("Lettura della tabella product fallita; Errore:")).righe) {
        const qint64 id = r.at(0).toLongLong(), marcatore = r.at(2).toLongLong();
        // Of two with one marker (one made while the sizes were on), the one on sale.
        const bool attivo = r.at(4).toInt() == 1;
        if (attivo) inVendita.insert(id);
        if (attivo || !inVendita.contains(n.perMarcatore.value(marcatore, 0))) n.perMarcatore.insert(marcatore, id);
        n.marcatori.insert(id, marcatore);
        n.codici.insert(id, r.at(3).toString());
        n.riferimenti.insert(id, r.at(1).toString());
        if (r.at(5).toInt() != 1) nostri.push_back({id, r.at(1).toString(), marcatore, r.at(3).toString(), r.at(4).toInt() == 1});
    }
    if (ps.CombinazioniAttive == 1) n.perCodice = ProdottiPerCodice(web, nostri, 32);
    else n.ripresi = ProdottiRipresi(web, nostri, 32);
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT id_product, Brenvolt_Nome, cover FROM %1").arg(c.tabella(QStringLiteral("image"))),
                                             {}, QStringLiteral("Query di ricerca della immagine per articolo fallita; Errore:")).righe) {
        n.immagini.insert(chiave(r.at(0).toLongLong(), r.at(1).toString()));
        if (r.at(2).toInt() == 1) n.conCopertina.insert(r.at(0).toLongLong());
    }
    // Each link with whether its category is one this program made.
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT l.id_product, l.id_category, k.Brenvolt_id > 0 FROM %1 l LEFT JOIN %2 k "
                                                            "ON k.id_category = l.id_category")
                                                 .arg(c.tabella(QStringLiteral("category_product")), c.tabella(QStringLiteral("category"))),
                                             {}, lettura).righe) {
        n.collegamenti[r.at(0).toLongLong()].insert(r.at(1).toLongLong());
        if (r.at(2).toInt() == 1) n.categorieNostre.insert(r.at(1).toLongLong());
    }
    for (const qint64 k : std::as_const(n.categorie)) n.categorieNostre.insert(k);
    const QString stato = QStringLiteral("Query di lettura dei prodotti fallita; Errore:");
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT p.id_product, p.active, p.quantity, p.id_manufacturer, p.id_supplier, p.id_category_default, "
                                    "IFNULL(p.ean13, ''), p.price, IFNULL(p.reference, ''), p.weight, p.id_tax_rules_group, s.active, s.price, "
                                    "s.id_category_default, s.id_tax_rules_group FROM %1 p INNER JOIN %2 s ON s.id_product = p.id_product "
                                    "AND s.id_shop = 1").arg(c.tabella(QStringLiteral("product")), c.tabella(QStringLiteral("product_shop"))),
                     {}, stato).righe) {
        QStringList v;
        for (qsizetype i = 1; i < r.size(); ++i) v << r.at(i).toString();
        n.righe.insert(r.at(0).toLongLong(), unisci(v));
        n.prezzi.insert(r.at(0).toLongLong(), r.at(12).toDouble());
    }
    const QString testi = c.tabella(QStringLiteral("product_lang"));
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT id_product, IFNULL(description, ''), IFNULL(description_short, ''), IFNULL(meta_description, ''), "
                                    "IFNULL(meta_title, ''), IFNULL(meta_keywords, ''), name, link_rewrite FROM %1 WHERE id_lang = ? "
                                    "AND id_shop = 1").arg(testi),
                     {ps.IdLingua}, stato).righe) {
        QStringList v;
        for (qsizetype i = 1; i < r.size(); ++i) v << r.at(i).toString();
        n.testi.insert(r.at(0).toLongLong(), v);
    }
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT id_product, count(*) FROM %1 WHERE id_shop = 1 GROUP BY id_product").arg(testi),
                                             {}, stato).righe)
        n.lingueConTesti.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
    n.lingue = c.id(QStringLiteral("SELECT count(*) %1").arg(dalleLingue(c)), {ps.IdLingua}, stato).value_or(0);
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT id_product, quantity FROM %1 WHERE id_product_attribute = 0 AND id_shop = 1")
                                                 .arg(c.tabella(QStringLiteral("stock_available"))),
                                             {}, stato).righe)
        n.scortaGenerale.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
    // Each special price the program sent or for everyone from one piece, with the attributes of its
    // combination (none for the whole product) and whether it has the program's shape.
    const QString forma = kSpecialeNostro.arg(QStringLiteral("s."));
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT s.id_specific_price, s.id_product, CONCAT_WS('/', IFNULL((SELECT GROUP_CONCAT(x.id_attribute "
                                    "ORDER BY x.id_attribute) FROM %2 x WHERE x.id_product_attribute = s.id_product_attribute), ''), "
                                    "s.price, s.`from`, s.`to`), %3, %4, s.id_shop = 1 FROM %1 s WHERE (%6)%5 ORDER BY s.id_specific_price")
                         .arg(c.tabella(QStringLiteral("specific_price")), c.tabella(QStringLiteral("product_attribute_combination")),
                              QStringLiteral("(%1)").arg(forma),
                              ps.PrezziRegistrati ? QStringLiteral("IFNULL(s.Brenvolt_promozione, '')") : QStringLiteral("''"),
                              ps.PrezziRegistrati ? QStringLiteral(" OR s.Brenvolt_promozione <> ''") : QString(),
                              kPerTutti.arg(QStringLiteral("s."))),
                     {}, stato).righe)
        n.speciali[r.at(1).toLongLong()].push_back(
            {r.at(0).toLongLong(), r.at(2).toString(), r.at(4).toString(), r.at(3).toInt() == 1, r.at(5).toInt() == 1});
    const RigheMySql comb = c.seleziona(
        QStringLiteral("SELECT pa.id_product, pa.id_product_attribute, pa.quantity, pa.default_on, "
                       "(SELECT max(s.quantity) FROM %2 s WHERE s.id_product_attribute = pa.id_product_attribute), "
                       "GROUP_CONCAT(pac.id_attribute), CONCAT(pa.price, '/', IFNULL((SELECT max(x.price) FROM %4 x WHERE "
                       "x.id_product_attribute = pa.id_product_attribute AND x.id_shop = 1), '-')), %5, "
                       "IFNULL((SELECT max(s.out_of_stock) FROM %2 s WHERE s.id_product_attribute = pa.id_product_attribute), 2) "
                       "FROM %1 pa LEFT JOIN %3 pac "
                       "ON pac.id_product_attribute = pa.id_product_attribute GROUP BY pa.id_product_attribute ORDER BY pa.id_product_attribute")
            .arg(c.tabella(QStringLiteral("product_attribute")), c.tabella(QStringLiteral("stock_available")),
                 c.tabella(QStringLiteral("product_attribute_combination")), c.tabella(QStringLiteral("product_attribute_shop")),
                 ps.CombinazioniMarcate ? QStringLiteral("IFNULL(pa.Brenvolt_id, 0)") : QStringLiteral("0")),
        {}, QStringLiteral("Query di aggiornamento verifica attributo Fallita; Errore:"));
    if (ps.CombinazioniAttive == 1 && !ps.CombinazioniMarcate)
        for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT a.id_attribute, g.is_color_group, l.name FROM %1 a INNER JOIN %2 g "
                                                                "ON g.id_attribute_group = a.id_attribute_group INNER JOIN %3 l ON "
                                                                "l.id_attribute = a.id_attribute AND l.id_lang = ?")
                                                     .arg(c.tabella(QStringLiteral("attribute")), c.tabella(QStringLiteral("attribute_group")),
                                                          c.tabella(QStringLiteral("attribute_lang"))),
                                                 {ps.IdLingua}, QStringLiteral("Query di ricerca dell'id Attributo Taglia; Errore:")).righe) {
            n.nomiAttributi.insert(r.at(0).toLongLong(), r.at(2).toString());
            if (r.at(1).toInt() == 1) n.attributiColore.insert(r.at(0).toLongLong());
        }
    for (const QVariantList& r : comb.righe) {
        Combinazione k;
        k.id = r.at(1).toLongLong();
        k.quantita = r.at(2).toLongLong();
        k.predefinita = r.at(3).toInt() == 1;
        k.scorta = r.at(4).toLongLong();
        for (const QString& a : r.at(5).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) k.attributi.insert(a.toLongLong());
        k.prezzo = r.at(6).toString();
        k.marcatore = r.at(7).toLongLong();
        k.ordini = r.at(8).toLongLong();
        n.combinazioni[r.at(0).toLongLong()].push_back(k);
    }
    return n;
}

// One shop product and the archive's articles that make it, in the order of the list.
class ScritturaProdotto {
public:
    // The bar, when given, steps by a product's articles once they are in the shop.
    ScritturaProdotto(ConnessioneMySql& c, const StatoPrestashop& ps, const DatiArchivio& d, CatalogoNegozio& n, Avanzamento* avanzamento)
        : c(c), ps(ps), d(d), n(n), m_avanzamento(avanzamento)
    {
    }
    void scrivi(const std::vector<const Articolo*>& articoli);
    // Commits the products written since the last commit.
    void concludi()
    {
        scriviLotto();
        try {
            conferma();
            svuota();
        } catch (const ErroreMySql&) {
            annulla();
            throw;
        }
    }

private:
    // Products committed together: each stands behind its own savepoint, so a refused one is taken
    // back whole while the ones before it are kept.
    static constexpr int kPerTransazione = 200;
    // A product's statements wait for the next product's first round trip, up to this many; the
    // shell keeps each round trip within the server's packet limit.
    static constexpr size_t kInCoda = 400;
    // New products wait for this many others: their product rows go in one statement, their ids
    // read back by marker in the same round trip.
    static constexpr size_t kPerLotto = 250;
    // A statement whose outcome the product's later ones do not read waits in the queue, and the
    // queue goes to the shop in one round trip.
    void invia(const QString& sql, const QVariantList& valori, const QString& fallimento)
    {
        m_coda.push_back({sql, valori, fallimento});
        m_autori.push_back(m_autore);
        ++m_accodate;
    }
    void invia(const RigheMultiple& righe, const QString& fallimento)
    {
        if (righe.vuota()) return;
        righe.accoda(m_coda, fallimento);
        m_autori.push_back(m_autore);
        ++m_accodate;
    }
    // The open transaction committed with what waits, before the products waiting count as in the
    // shop. A refused statement leaves the transaction open: the caller takes its product back.
    void conferma()
    {
        if (m_inCorso == 0) return;
        m_inCorso = 0;
        confermaPer(m_attesa.size());
    }
    // The queue sent with a COMMIT last, which holds `prodotti` products (the ones waiting, or a batch's).
    RigheMySql confermaPer(size_t prodotti)
    {
        invia(QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:"));
        return svuota(prodotti);
    }
    // "<inizio> VALUES <riga>,<riga>…" of the rows, `n` values each.
    void inserisci(const QString& inizio, const QString& riga, int n, const QVariantList& valori, const QString& fallimento)
    {
        if (valori.isEmpty()) return;
        if (m_idNoto) {
            // A batch's rows of one table go in statements of many products, at its end.
            auto r = std::find_if(m_raccolte.begin(), m_raccolte.end(), [&](const Raccolta& x) { return x.inizio == inizio && x.riga == riga; });
            if (r == m_raccolte.end()) r = m_raccolte.insert(m_raccolte.end(), Raccolta{inizio, riga, fallimento, RigheMultiple(inizio, riga, n)});
            for (qsizetype i = 0; i < valori.size(); i += n) r->righe.aggiungi(valori.mid(i, n));
            return;
        }
        RigheMultiple righe(inizio, riga, n);
        for (qsizetype i = 0; i < valori.size(); i += n) righe.aggiungi(valori.mid(i, n));
        invia(righe, fallimento);
    }
    // The rows of the last statement that returns some. A refused statement names its product; the
    // products queued before it are in the shop. With `conferma`, the queue ends with the COMMIT of
    // that many products, which a line lost or "Annulla" once it was on its way may have left in the shop.
    RigheMySql svuota(std::optional<size_t> conferma = std::nullopt)
    {
        if (m_coda.empty()) {
            arrivati(m_attesa.size());
            return {};
        }
        const std::vector<IstruzioneMySql> coda = std::move(m_coda);
        const std::vector<const Articolo*> autori = std::move(m_autori);
        m_coda.clear();
        m_autori.clear();
        try {
            RigheMySql r = conferma ? eseguiConConferma(c, coda, *conferma) : c.eseguiInsieme(coda);
            arrivati(m_attesa.size());
            return r;
        } catch (const ErroreMySql& e) {
            // A lost connection blames no product: what the COMMIT holds may be in the shop, the rest is not.
            if (e.connessionePersa()) {
                m_attesa.clear();
                throw;
            }
            const Articolo* autore = e.istruzione() >= 0 && size_t(e.istruzione()) < autori.size() ? autori[size_t(e.istruzione())] : nullptr;
            const auto suo = std::find_if(m_attesa.begin(), m_attesa.end(), [&](const InAttesa& a) { return a.ultimo == autore; });
            arrivati(size_t(suo - m_attesa.begin()));
            m_attesa.clear();
            if (!autore) throw;
            throw ArticoloRifiutato(*autore, e.messaggio(), e.istruzione());
        } catch (const bv::RunCancelled&) {
            m_attesa.clear();
            throw;
        }
    }
    // The first `quanti` products waiting are in the shop.
    void arrivati(size_t quanti)
    {
        for (size_t i = 0; i < quanti; ++i) passi(m_attesa[i].articoli);
        m_attesa.erase(m_attesa.begin(), m_attesa.begin() + std::ptrdiff_t(quanti));
    }
    void passi(size_t articoli)
    {
        if (m_avanzamento)
            for (size_t i = 0; i < articoli; ++i) m_avanzamento->passo();
    }
    // A refused statement: its product goes back whole, the ones before it in the transaction stay.
    void annulla()
    {
        m_coda.clear();
        m_autori.clear();
        if (!c.eseguiSenzaEsito(QStringLiteral("ROLLBACK TO SAVEPOINT prodotto")) || !c.eseguiSenzaEsito(QStringLiteral("COMMIT")))
            c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        m_inCorso = 0;
    }
    void scriviInTransazione(const std::vector<const Articolo*>& articoli, qint64& prodotto, bool nuovo);
    // Why the shop cannot take the article as the archive has it, or empty; the product's tax is
    // its last article's.
    QString anagraficaMancante(const Articolo& a, bool ultimo) const
    {
        if (ultimo && a.iva > 0 && !n.gruppiIva.contains(a.iva)) return motivoMancante(Anagrafica::Iva, nomeVoce(d.iva, a.iva));
        if (a.categoria > 0 && !n.categorie.contains(a.categoria))
            return motivoMancante(Anagrafica::Categoria, a.nomeCategoria.isEmpty() ? nomeVoce(d.categorie, a.categoria) : a.nomeCategoria);
        if (combinazioni() && !a.taglia.isEmpty() && attributo(n.taglie, a.taglia) == 0) return motivoMancante(Anagrafica::Taglia, a.taglia);
        if (combinazioni() && !a.colore.isEmpty() && attributo(n.colori, a.colore) == 0) return motivoMancante(Anagrafica::Colore, a.colore);
        return {};
    }
    void scriviUno(const std::vector<const Articolo*>& articoli);
    void scriviLotto();
    void annota(const std::vector<const Articolo*>& articoli, qint64 prodotto);
    QString chiaveProdotto(const Articolo& a) const { return combinazioni() ? ChiaveNome(a.codice) : QString::number(a.id); }
    // The product the shop has of the article's: the program's of its whole code with combinations,
    // of its row without. 0: none.
    qint64 prodottoDi(const Articolo& a) const { return combinazioni() ? n.perCodice.prodotto(a.codice) : n.perMarcatore.value(a.id, 0); }
    QVariantList rigaProdotto(const Articolo& a, const Composizione& k) const
    {
        QVariantList v{fornitore(a), n.marche.value(a.marca, 0), categoria(a), gruppoIva(a), primi(a.barre, 13), k.giacenza, k.base,
                       primi(a.codice, 32), a.peso, a.id};
        if (ps.CodiciRegistrati) v << a.codice;
        return v;
    }
    // A new product's row, its marker tenth, and the whole code it is made for after it where the shop keeps it.
    QString inserimentoProdotto() const;
    QString rigaNuovoProdotto() const;
    int colonneProdotto() const { return ps.CodiciRegistrati ? 11 : 10; }
    // The price an article sells at, its standing discount taken off, as the shop keeps it.
    static double prezzo(const Articolo& a) { return a6(prezzoScontato(a)); }
    Composizione composizione(const std::vector<const Articolo*>& articoli) const;
    bool combinazioni() const { return ps.CombinazioniAttive == 1; }
    // The marker column of a new combination, and its value, where the shop has it.
    QString marcatoreNuove() const { return ps.CombinazioniMarcate ? QStringLiteral(", Brenvolt_id") : QString(); }
    QString valoreMarcatoreNuove() const { return ps.CombinazioniMarcate ? QStringLiteral(", %1").arg(kNostra) : QString(); }
    qint64 categoria(const Articolo& a) const { return n.categorie.value(a.categoria, 2); }
    qint64 fornitore(const Articolo& a) const { return ps.MostraFornitori == 1 ? n.fornitori.value(a.fornitore, 0) : 0; }
    qint64 gruppoIva(const Articolo& a) const { return n.gruppiIva.value(a.iva, 0); }
    // A name with nothing the URL keeps is known by the product's id.
    static QString url(const Articolo& a, qint64 prodotto)
    {
        const QString chiave = chiaveUrl(a.descrizione);
        return chiave.isEmpty() ? QString::number(prodotto) : chiave;
    }
    qint64 attributo(const QHash<QString, qint64>& m, const QString& nome) const
    {
        return combinazioni() && !nome.isEmpty() ? m.value(ChiaveNome(primi(nome, 128)), 0) : 0;
    }
    QString testoDescrizione(const Articolo& a) const { return a.dettagliata.isEmpty() ? a.descrizione : a.dettagliata; }
    QString comeNelNegozio(const QString& t) const { return c.testiUtf8mb3() ? SenzaCaratteriEstesi(t) : t; }
    // "taglia S colore Blu", as the shop's language names them.
    QString nomeCombinazione(const QSet<qint64>& attributi) const
    {
        QList<qint64> ids(attributi.begin(), attributi.end());
        std::sort(ids.begin(), ids.end(), [&](qint64 x, qint64 y) {
            return std::pair{n.attributiColore.contains(x), x} < std::pair{n.attributiColore.contains(y), y};
        });
        QStringList parti;
        for (const qint64 id : ids)
            parti << (n.attributiColore.contains(id) ? QStringLiteral("colore ") : QStringLiteral("taglia "))
                         + n.nomiAttributi.value(id, QString::number(id));
        return parti.join(QLatin1Char(' '));
    }
    void crea(const Articolo& a, const Composizione& k, qint64& prodotto);
    void aggiorna(const Articolo& a, const Composizione& k, qint64 prodotto);
    // `attuali`: the picture names of the product's articles, which stay.
    void immagine(const Articolo& a, qint64 prodotto, const QStringList& attuali);
    void togliImmaginiVecchie(qint64 prodotto, const QStringList& attuali);
    void promozioni(const std::vector<const Articolo*>& articoli, const Composizione& k, qint64 prodotto);
    // The special prices of many products, each of its combination by its attributes, in one statement,
    // each with the record of what was sent where the shop keeps it.
    RigheMultiple speciali() const
    {
        const bool registro = ps.PrezziRegistrati;
        const QString combinazione = QStringLiteral(
            "IF(v.c = '', 0, (SELECT pa.id_product_attribute FROM %1 pa WHERE pa.id_product = v.p AND (SELECT GROUP_CONCAT("
            "x.id_attribute ORDER BY x.id_attribute) FROM %2 x WHERE x.id_product_attribute = pa.id_product_attribute) = v.c "
            "ORDER BY pa.id_product_attribute LIMIT 1))")
                                         .arg(c.tabella(QStringLiteral("product_attribute")),
                                              c.tabella(QStringLiteral("product_attribute_combination")));
        QStringList colonne{u"p"_qs, u"c"_qs, u"pr"_qs, u"da"_qs, u"a"_qs};
        if (registro) colonne << u"r"_qs;
        return RigheMultiple::tabella(QStringLiteral("INSERT IGNORE INTO %1 (id_specific_price_rule, id_cart, id_product, id_shop, "
                                                     "id_shop_group, id_currency, id_country, id_group, id_customer, id_product_attribute, "
                                                     "price, from_quantity, reduction, reduction_tax, reduction_type, `from`, `to`%4) "
                                                     "SELECT 0, 0, w.p, 1, 0, 0, 0, 0, 0, w.k, w.pr, 1, 0, 1, 'amount', w.da, w.a%5 FROM "
                                                     "(SELECT v.p, v.pr, v.da, v.a%6, %3 AS k FROM (%2) v) w WHERE w.k IS NOT NULL")
                                          .arg(c.tabella(QStringLiteral("specific_price")), QStringLiteral("%1"), combinazione,
                                               registro ? QStringLiteral(", Brenvolt_promozione") : QString(),
                                               registro ? QStringLiteral(", w.r") : QString(), registro ? QStringLiteral(", v.r") : QString()),
                                      colonne);
    }
    // The texts in every language the product lacks, the archive's where no translation exists.
    void testiMancanti(const Articolo& a, qint64 prodotto, bool ignora);
    // The combinations of the articles that the product lacks, and the stock of those it has.
    void scriviCombinazioni(const std::vector<const Articolo*>& articoli, const Composizione& k, qint64 prodotto, bool nuovo);
    // A code left without sizes and colours sells as a product alone: the shop offers a product with
    // combinations only through them, so this program's go, with what hangs on them.
    void togliCombinazioniNostre(const Composizione& k, qint64 prodotto);

    ConnessioneMySql& c;
    const StatoPrestashop& ps;
    const DatiArchivio& d;
    CatalogoNegozio& n;
    Avanzamento* m_avanzamento;
    std::vector<IstruzioneMySql> m_coda;
    // Of each statement queued, the last article of the product it writes (none: a batch's).
    std::vector<const Articolo*> m_autori;
    const Articolo* m_autore = nullptr;
    // Products whose statements are all queued, not yet run.
    struct InAttesa {
        const Articolo* ultimo;
        size_t articoli;
    };
    std::vector<InAttesa> m_attesa;
    int m_inCorso = 0;  // products written in the open transaction
    bool m_copertinaScelta = false;  // the product's turn gave the cover already
    qint64 m_accodate = 0;           // statements queued so far
    std::vector<std::vector<const Articolo*>> m_lotto;  // new products not yet written
    struct Raccolta {
        QString inizio, riga;
        QString fallimento;
        RigheMultiple righe;
    };
    std::vector<Raccolta> m_raccolte;  // the batch's rows, by statement
    struct NuovaCombinazione {
        qint64 prodotto;
        QString barre;
        qint64 quantita;
        bool predefinita;
        QList<qint64> attributi;
        double prezzo;  // impact
    };
    std::vector<NuovaCombinazione> m_combinazioniLotto;
    // The batch's products' texts, in every language the shop shows, in one statement for many products.
    RigheMultiple m_testiLotto = testiLotto();
    RigheMultiple testiLotto() const
    {
        return RigheMultiple::tabella(QStringLiteral("INSERT INTO %1 (id_product, id_shop, id_lang, description, description_short, "
                                                     "meta_description, meta_title, meta_keywords, link_rewrite, name, available_now) "
                                                     "SELECT v.p, 1, l.id_lang, v.d, v.b, v.md, v.mt, v.mk, v.u, v.nm, 'In stock' FROM (%2) v "
                                                     "CROSS JOIN (SELECT id_lang %3) l")
                                          .arg(c.tabella(QStringLiteral("product_lang")), QStringLiteral("%1"), dalleLingue(c)),
                                      {u"p"_qs, u"d"_qs, u"b"_qs, u"md"_qs, u"mt"_qs, u"mk"_qs, u"u"_qs, u"nm"_qs}, {}, {ps.IdLingua});
    }
    void scriviCombinazioniLotto();
    RigheMultiple m_specialiLotto = speciali();  // written once the batch's combinations are
    QSet<QString> m_chiaviLotto;                        // and their keys
    bool m_idNoto = false;                              // the product row is written already
    QList<qint64> m_cedono;                             // products that give up the code of the one written
};

void ScritturaProdotto::immagine(const Articolo& a, qint64 prodotto, const QStringList& attuali)
{
    const QString nome = nomeImmagine(a.immagine);
    if (nome.isEmpty() || n.immagini.contains(chiave(prodotto, nome)) || !QFileInfo(a.immagine).isFile()) return;
    // A changed picture replaces the one this program gave the product before, and is its cover.
    const bool sostituisce = !m_copertinaScelta && n.conCopertina.contains(prodotto);
    if (sostituisce) togliImmaginiVecchie(prodotto, attuali);
    const QVariant copertina = n.conCopertina.contains(prodotto) && !sostituisce ? QVariant() : QVariant(1);
    m_copertinaScelta = true;
    // The picture's id is the last generated until the next insert into a table that makes ids.
    invia(QStringLiteral("INSERT INTO %1 (id_product, position, Brenvolt_Nome, cover) VALUES (?, 1, ?, ?)").arg(c.tabella(QStringLiteral("image"))),
          {prodotto, primi(nome, 254), copertina}, QStringLiteral("Query di Inserimento image fallita; Errore:"));
    invia(QStringLiteral("INSERT INTO %1 (id_image, id_lang) SELECT LAST_INSERT_ID(), id_lang %2").arg(c.tabella(QStringLiteral("image_lang")), dalleLingue(c)),
          {ps.IdLingua}, QStringLiteral("Query di Inserimento image lang fallita; Errore:"));
    invia(QStringLiteral("INSERT INTO %1 (id_product, id_image, id_shop, cover) VALUES (?, LAST_INSERT_ID(), 1, ?)").arg(c.tabella(QStringLiteral("image_shop"))),
          {prodotto, copertina}, QStringLiteral("Query di Inserimento image shop fallita; Errore:"));
    n.immagini.insert(chiave(prodotto, nome));
    n.conCopertina.insert(prodotto);
}

void ScritturaProdotto::togliImmaginiVecchie(qint64 prodotto, const QStringList& attuali)
{
    const QString fallimento = QStringLiteral("Query di eliminazione image fallita; Errore:");
    QVariantList valori{prodotto};
    for (const QString& i : attuali) valori << i;
    invia(QStringLiteral("DELETE i, l, s, a FROM %1 i LEFT JOIN %2 l ON l.id_image = i.id_image LEFT JOIN %3 s ON s.id_image = i.id_image "
                         "LEFT JOIN %4 a ON a.id_image = i.id_image WHERE i.id_product = ? AND i.Brenvolt_Nome <> ''%5")
              .arg(c.tabella(QStringLiteral("image")), c.tabella(QStringLiteral("image_lang")), c.tabella(QStringLiteral("image_shop")),
                   c.tabella(QStringLiteral("product_attribute_image")),
                   attuali.isEmpty() ? QString()
                                     : QStringLiteral(" AND i.Brenvolt_Nome NOT IN (%1)").arg(segnaposti(attuali.size()))),
          valori, fallimento);
    // What stays, the shop owner's own pictures, gives up the cover.
    for (const char* tabella : {"image", "image_shop"})
        invia(QStringLiteral("UPDATE %1 SET cover = NULL WHERE id_product = ?").arg(c.tabella(QString::fromLatin1(tabella))), {prodotto},
              fallimento);
    QSet<QString> restano;
    for (const QString& i : attuali) restano.insert(chiave(prodotto, i));
    const QString prefisso = QString::number(prodotto) + QLatin1Char('|');
    for (auto i = n.immagini.begin(); i != n.immagini.end();)
        if (i->startsWith(prefisso) && !restano.contains(*i)) i = n.immagini.erase(i);
        else ++i;
}

// The product is made from the last article of its list: the later ones would rewrite it anyway.
const QString kInserimentoProdotto = QStringLiteral(
    "INSERT INTO %1 (id_supplier, id_manufacturer, id_category_default, id_shop_default, id_tax_rules_group, "
    "ean13, quantity, minimal_quantity, price, reference, weight, out_of_stock, active, redirect_type, "
    "available_for_order, available_date, `condition`, show_price, indexed, visibility, date_add, date_upd, Brenvolt_id)");
const QString kRigaProdotto = QStringLiteral("(?, ?, ?, 1, ?, ?, ?, 1, ?, ?, ?, 2, 1, '404', 1, DEFAULT, 'new', 1, 0, 'both', now(), now(), ?)");

QString ScritturaProdotto::inserimentoProdotto() const
{
    const QString sql = kInserimentoProdotto.arg(c.tabella(QStringLiteral("product")));
    return ps.CodiciRegistrati ? sql.chopped(1) + QStringLiteral(", Brenvolt_codice)") : sql;
}

QString ScritturaProdotto::rigaNuovoProdotto() const { return ps.CodiciRegistrati ? kRigaProdotto.chopped(1) + QStringLiteral(", ?)") : kRigaProdotto; }

void ScritturaProdotto::crea(const Articolo& a, const Composizione& k, qint64& prodotto)
{
    const double base = k.base;
    if (!m_idNoto) {
        inserisci(inserimentoProdotto(), rigaNuovoProdotto(), colonneProdotto(), rigaProdotto(a, k),
                  QStringLiteral("Query di Inserimento articolo fallita; Errore:"));
        // The product's id comes back in the round trip that sends it, with what waited before it.
        invia(QStringLiteral("SELECT LAST_INSERT_ID()"), {}, QStringLiteral("Query di Inserimento articolo fallita; Errore:"));
        prodotto = svuota().righe.at(0).at(0).toLongLong();
    }
    inserisci(QStringLiteral("INSERT INTO %1 (id_product, id_shop, id_category_default, id_tax_rules_group, minimal_quantity, price, active, "
                             "redirect_type, available_for_order, available_date, `condition`, show_price, indexed, visibility, date_add, "
                             "date_upd)").arg(c.tabella(QStringLiteral("product_shop"))),
              QStringLiteral("(?, 1, ?, ?, 1, ?, 1, '404', 1, DEFAULT, 'new', 1, 0, 'both', now(), now())"), 4,
              {prodotto, categoria(a), gruppoIva(a), base}, QStringLiteral("Query di Inserimento articolo shop fallita; Errore:"));
    testiMancanti(a, prodotto, false);
    if (ps.MostraFornitori == 1)
        inserisci(QStringLiteral("INSERT INTO %1 (id_product, id_supplier, product_supplier_price_te, id_currency)")
                      .arg(c.tabella(QStringLiteral("product_supplier"))),
                  QStringLiteral("(?, ?, 0, 0)"), 2, {prodotto, fornitore(a)}, QStringLiteral("Query di Inserimento supplier shop fallita; Errore:"));
}

void ScritturaProdotto::aggiorna(const Articolo& a, const Composizione& k, qint64 prodotto)
{
    const double base = k.base;
    const auto prezzo = [](double v) { return QString::number(v, 'f', 6); };
    const QString riga = unisci({QStringLiteral("1"), QString::number(k.giacenza), QString::number(n.marche.value(a.marca, 0)),
                                 QString::number(fornitore(a)), QString::number(categoria(a)), comeNelNegozio(primi(a.barre, 13)),
                                 prezzo(base), comeNelNegozio(primi(a.codice, 32)), prezzo(a.peso), QString::number(gruppoIva(a)),
                                 QStringLiteral("1"), prezzo(base), QString::number(categoria(a)), QString::number(gruppoIva(a))});
    // A product taken back by a new row carries that row as its marker from now on; every product,
    // the whole code it is written for as its record.
    const bool marcatore = !combinazioni() && n.marcatori.value(prodotto) != a.id;
    const bool codice = ps.CodiciRegistrati && ChiaveNome(n.codici.value(prodotto)) != ChiaveNome(a.codice);
    // The shop row too: the front office reads price, state and default category from it. One the
    // shop holds as written that lacks only its record (an earlier version's) takes that alone.
    if (n.righe.value(prodotto) == riga && !marcatore && codice) {
        invia(QStringLiteral("UPDATE %1 SET Brenvolt_codice = ? WHERE id_product = ?").arg(c.tabella(QStringLiteral("product"))),
              {a.codice, prodotto}, QStringLiteral("Query di Aggiornamento articolo fallita; Errore:"));
        n.codici.insert(prodotto, a.codice);
    } else if (n.righe.value(prodotto) != riga || marcatore) {
        QVariantList valori{k.giacenza, n.marche.value(a.marca, 0), fornitore(a), categoria(a), primi(a.barre, 13), base, primi(a.codice, 32),
                            a.peso, gruppoIva(a), base, categoria(a), gruppoIva(a)};
        if (marcatore) valori << a.id;
        if (codice) valori << a.codice;
        invia(QStringLiteral("UPDATE %1 p INNER JOIN %2 s ON s.id_product = p.id_product AND s.id_shop = 1 SET p.active = 1, "
                             "p.quantity = ?, p.id_manufacturer = ?, p.id_supplier = ?, p.id_category_default = ?, p.ean13 = ?, "
                             "p.price = ?, p.reference = ?, p.weight = ?, p.id_tax_rules_group = ?, s.active = 1, s.price = ?, "
                             "s.id_category_default = ?, s.id_tax_rules_group = ?%3%4 WHERE p.id_product = ?")
                  .arg(c.tabella(QStringLiteral("product")), c.tabella(QStringLiteral("product_shop")),
                       marcatore ? QStringLiteral(", p.Brenvolt_id = ?") : QString(), codice ? QStringLiteral(", p.Brenvolt_codice = ?") : QString()),
              valori << prodotto, QStringLiteral("Query di Aggiornamento articolo fallita; Errore:"));
        if (marcatore) n.marcatori.insert(prodotto, a.id);
        if (codice) n.codici.insert(prodotto, a.codice);
    }
    // The program's products left of this code, off sale, give it up: one product of the program's a code.
    const QString prodotti = c.tabella(QStringLiteral("product"));
    for (const qint64 morto : std::exchange(m_cedono, {})) {
        const QString ceduto = codiceCeduto(n.riferimenti.value(morto), morto, 32);
        invia(QStringLiteral("UPDATE %1 SET reference = ?%2 WHERE id_product = ?")
                  .arg(prodotti, ps.CodiciRegistrati ? QStringLiteral(", Brenvolt_codice = ?") : QString()),
              ps.CodiciRegistrati ? QVariantList{ceduto, ceduto, morto} : QVariantList{ceduto, morto},
              QStringLiteral("Query di Aggiornamento articolo fallita; Errore:"));
        n.riferimenti.insert(morto, ceduto);
        n.codici.insert(morto, ps.CodiciRegistrati ? ceduto : QString());
    }
    const QString descrizione = testoDescrizione(a);
    QStringList voluti;
    for (const QString& t : {descrizione, descrizione, primi(descrizione, 255), primi(a.descrizione, 128), primi(a.descrizione, 255),
                             primi(a.descrizione, 128), url(a, prodotto)})
        voluti << comeNelNegozio(t);
    // Texts the shop's language has already, in every language, need no writing.
    if (n.testi.value(prodotto) == voluti && n.lingueConTesti.value(prodotto) == n.lingue) return;
    const QString testi = c.tabella(QStringLiteral("product_lang"));
    const std::pair<const char*, QVariant> colonne[] = {
        {"description", descrizione},           {"description_short", descrizione},
        {"meta_description", primi(descrizione, 255)}, {"meta_title", primi(a.descrizione, 128)},
        {"meta_keywords", primi(a.descrizione, 255)},  {"name", primi(a.descrizione, 128)},
        {"link_rewrite", url(a, prodotto)}};
    // Another language takes the new texts where it still holds what this program wrote (the
    // shop's language has it); a translation made in the shop stays.
    QStringList seAncoraNostri, insieme;
    QVariantList valori{ps.IdLingua}, nuovi;
    for (const auto& [colonna, valore] : colonne) {
        seAncoraNostri << seAncoraNostro(QLatin1String(colonna));
        insieme << QStringLiteral("%1 = ?").arg(QLatin1String(colonna));
        valori << valore;
        nuovi << valore;
    }
    invia(QStringLiteral("UPDATE %1 o INNER JOIN %1 m ON m.id_product = o.id_product AND m.id_shop = o.id_shop AND m.id_lang = ? "
                         "SET %2 WHERE o.id_product = ? AND o.id_lang <> ?").arg(testi, seAncoraNostri.join(QStringLiteral(", "))),
          valori << prodotto << ps.IdLingua, QStringLiteral("Query di Aggiornamento Descrizione articolo fallita; Errore:"));
    invia(QStringLiteral("UPDATE %1 SET %2 WHERE id_product = ? AND id_lang = ?").arg(testi, insieme.join(QStringLiteral(", "))),
          nuovi << prodotto << ps.IdLingua, QStringLiteral("Query di Aggiornamento Descrizione articolo fallita; Errore:"));
    testiMancanti(a, prodotto, true);
}

void ScritturaProdotto::testiMancanti(const Articolo& a, qint64 prodotto, bool ignora)
{
    const QString descrizione = testoDescrizione(a);
    if (m_idNoto && !ignora) {
        m_testiLotto.aggiungi({prodotto, descrizione, descrizione, primi(descrizione, 255), primi(a.descrizione, 128),
                               primi(a.descrizione, 255), url(a, prodotto), primi(a.descrizione, 128)});
        return;
    }
    invia(QStringLiteral("INSERT %3INTO %1 (id_product, id_shop, id_lang, description, description_short, meta_description, "
                         "meta_title, meta_keywords, link_rewrite, name, available_now) SELECT ?, 1, id_lang, ?, ?, ?, ?, ?, ?, ?, "
                         "'In stock' %2")
              .arg(c.tabella(QStringLiteral("product_lang")), dalleLingue(c), ignora ? QStringLiteral("IGNORE ") : QString()),
          {prodotto, descrizione, descrizione, primi(descrizione, 255), primi(a.descrizione, 128), primi(a.descrizione, 255),
           url(a, prodotto), primi(a.descrizione, 128), ps.IdLingua},
          QStringLiteral("Query di Inserimento Descrizione articolo fallita; Errore:"));
}

Composizione ScritturaProdotto::composizione(const std::vector<const Articolo*>& articoli) const
{
    Composizione k;
    if (!combinazioni()) {
        const Articolo& a = *articoli.back();
        k.senza = {&a};
        k.base = prezzo(a);
        k.giacenza = ArrotondaIntero(a.giacenza);
        return k;
    }
    // Every row of the product's codes, the list's own where the reader lacks one.
    std::vector<const Articolo*> righe, annullate;
    QSet<QString> codici;
    QSet<qint64> lette;
    for (const Articolo* a : articoli) codici.insert(a->codice.toCaseFolded());
    for (const QString& codice : std::as_const(codici)) {
        if (const auto i = d.righeDeiCodici.constFind(codice); i != d.righeDeiCodici.cend())
            for (const Articolo& r : *i) {
                righe.push_back(&r);
                lette.insert(r.id);
            }
        if (const auto i = d.ritirateDeiCodici.constFind(codice); i != d.ritirateDeiCodici.cend())
            for (const Articolo& r : *i) annullate.push_back(&r);
    }
    for (const Articolo* a : articoli)
        if (!lette.contains(a->id)) righe.push_back(a);
    std::sort(righe.begin(), righe.end(), [](const Articolo* x, const Articolo* y) { return x->id < y->id; });

    const auto chiave = [](const Articolo& a) {
        return ChiaveNome(primi(a.taglia, 128)) + QChar(0x1F) + ChiaveNome(primi(a.colore, 128));
    };
    // Its size and colour as the shop has them: none while the shop lacks either.
    const auto attributi = [&](const Articolo& a) {
        const qint64 taglia = attributo(n.taglie, a.taglia), colore = attributo(n.colori, a.colore);
        QSet<qint64> out;
        if ((!a.taglia.isEmpty() && taglia <= 0) || (!a.colore.isEmpty() && colore <= 0)) return out;
        if (taglia > 0) out.insert(taglia);
        if (colore > 0) out.insert(colore);
        return out;
    };
    // The rows grouped as every shop groups them: a row the shop could not tell from another one's
    // size or colour (a missing value matches any) is left out, and named at the end.
    std::vector<Articolo> copie;
    for (const Articolo* r : righe) copie.push_back(*r);
    QSet<qint64> escluse;
    for (const Articolo& e : scelteDelCodice(copie, Mancante::Qualsiasi).escluse) escluse.insert(e.id);
    QHash<QString, size_t> indice;
    for (const Articolo* r : righe) {
        if (escluse.contains(r->id)) continue;
        if (r->taglia.isEmpty() && r->colore.isEmpty()) {
            k.senza.push_back(r);
            continue;
        }
        const QString c = chiave(*r);
        auto i = indice.constFind(c);
        if (i == indice.cend()) {
            i = indice.insert(c, k.varianti.size());
            k.varianti.push_back({c, {}, 0, attributi(*r)});
        }
        Variante& v = k.varianti[*i];
        v.righe.push_back(r);
        v.giacenza += std::max(0.0, r->giacenza);
    }
    for (const Articolo* r : annullate)
        if ((!r->taglia.isEmpty() || !r->colore.isEmpty()) && !indice.contains(chiave(*r)))
            if (const QSet<qint64> a = attributi(*r); !a.isEmpty()) k.annullate.push_back(a);

    if (k.varianti.empty()) {
        // A code without sizes and colours: one product, at its first row's price.
        k.base = prezzo(k.senza.empty() ? *articoli.back() : *k.senza.front());
        k.giacenza = ArrotondaIntero(d.giacenza(articoli.front()->codice));
        return k;
    }
    // The product's own price is the code's lowest, which the shop shows as its "from" price; each
    // combination's impact gives its own. Its stock is what its sizes and colours hold.
    k.base = prezzo(*k.varianti.front().righe.front());
    for (const Variante& v : k.varianti) {
        k.base = std::min(k.base, prezzo(*v.righe.front()));
        k.giacenza += ArrotondaIntero(v.giacenza);
    }
    return k;
}

// The promotions of each size and colour go to its own combination, priced without VAT as the
// combination sells (the shop adds no impact to a combination's special price); a product without
// combinations has its own. They replace the special prices this program sent the product, known by
// its record of them; the owner's (a typed price, a quantity discount, a group's price) stay. A size's
// promotions are those of its first row that has some.
void ScritturaProdotto::promozioni(const std::vector<const Articolo*>& articoli, const Composizione& k, qint64 prodotto)
{
    const auto conPromozioni = [&](const std::vector<const Articolo*>& righe) -> const Articolo* {
        for (const Articolo* a : righe)
            if (d.promozioni.contains(a->id)) return a;
        return nullptr;
    };
    std::vector<std::pair<QString, const Articolo*>> perCombinazione;
    if (!k.varianti.empty()) {
        const std::vector<Combinazione>& esistenti = n.combinazioni.value(prodotto);
        for (const Variante& v : k.varianti) {
            const Articolo* con = conPromozioni(v.righe);
            // Only a combination the shop has, or this run makes, takes a special price.
            if (!con || v.attributi.isEmpty() || std::none_of(esistenti.begin(), esistenti.end(), [&](const Combinazione& x) { return x.attributi == v.attributi; }))
                continue;
            perCombinazione.push_back({chiaveAttributi(v.attributi), con});
        }
    } else if (const Articolo* con = conPromozioni(combinazioni() && !k.senza.empty() ? k.senza : articoli)) {
        perCombinazione.push_back({QString(), con});
    }
    // Each special price to send, as the shop would hold it, with its row's values.
    std::vector<std::pair<QString, QVariantList>> attese;
    for (const auto& [attributi, con] : perCombinazione)
        for (const Promozione& p : d.promozioni.value(con->id)) {
            const double aliquota = p.aliquota > 0 ? p.aliquota : d.aliquote.value(con->iva, 0);
            const double netto = std::max(0.0, a6(p.prezzoCompleto / (1 + aliquota / 100)));
            // The shop reads a zero date as no limit.
            const auto data = [](const QDate& g, bool fine) {
                return g.isValid() ? QVariant(QDateTime(g, fine ? QTime(23, 59, 59) : QTime(0, 0))) : QVariant(QStringLiteral("0000-00-00 00:00:00"));
            };
            const auto testo = [](const QVariant& v) {
                return v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss") : v.toString();
            };
            const QString stato = QStringList{attributi, QString::number(netto, 'f', 6), testo(data(p.inizio, false)), testo(data(p.fine, true))}
                                      .join(QLatin1Char('/'));
            attese.push_back({stato, {prodotto, attributi, netto, data(p.inizio, false), data(p.fine, true)}});
        }
    QStringList mancanti;
    for (const auto& a : attese) mancanti << a.first;

    // The program's own stay where they stand as sent and are still to send; one the shop's owner
    // changed is put back while the archive runs the promotion it was sent for, and named, else it is
    // the owner's from now on. A price of the owner's that is one to send already needs no other.
    std::vector<PrezzoSpecifico>& attuali = n.speciali[prodotto];
    QVariantList via, lasciati;
    for (const bool comeInviati : {true, false})
        for (const PrezzoSpecifico& x : attuali) {
            if (x.registro.isEmpty() || (x.forma && x.stato == x.registro) != comeInviati) continue;
            if (comeInviati) {
                if (!mancanti.removeOne(x.stato)) via << x.id;
            } else if (mancanti.contains(x.registro)) {
                via << x.id;
                n.promozioniRimesse << articoli.front()->codice;
            } else {
                lasciati << x.id;
            }
        }
    for (const PrezzoSpecifico& x : attuali)
        if (x.registro.isEmpty() && x.forma && !mancanti.removeOne(x.stato) && !ps.PrezziRegistrati)
            // Without the record this shape may be a promotion the program sent and no longer runs.
            n.prezziIgnoti << articoli.front()->codice;
    if (via.isEmpty() && lasciati.isEmpty() && mancanti.isEmpty()) return;

    const QString fallimento = QStringLiteral("Query di Inserimento Promozioni fallita; Errore:");
    if (!via.isEmpty())
        invia(QStringLiteral("DELETE FROM %1 WHERE id_specific_price IN (%2)").arg(c.tabella(QStringLiteral("specific_price")), segnaposti(via.size())),
              via, fallimento);
    if (!lasciati.isEmpty())
        invia(QStringLiteral("UPDATE %1 SET Brenvolt_promozione = NULL WHERE id_specific_price IN (%2)")
                  .arg(c.tabella(QStringLiteral("specific_price")), segnaposti(lasciati.size())),
              lasciati, fallimento);
    attuali.erase(std::remove_if(attuali.begin(), attuali.end(), [&](const PrezzoSpecifico& x) { return via.contains(x.id); }), attuali.end());
    for (PrezzoSpecifico& x : attuali)
        if (lasciati.contains(x.id)) x.registro.clear();
    RigheMultiple nuove = speciali();
    RigheMultiple& dove = m_idNoto ? m_specialiLotto : nuove;
    for (const auto& [stato, valori] : attese) {
        if (!mancanti.removeOne(stato)) continue;
        if (std::any_of(attuali.begin(), attuali.end(), [&](const PrezzoSpecifico& x) {
                return x.registro.isEmpty() && x.id > 0 && x.perIlNegozio && giorniDi(x.stato) == giorniDi(stato);
            })) {
            n.promozioniRifiutate << articoli.front()->codice;
            continue;
        }
        dove.aggiungi(ps.PrezziRegistrati ? QVariantList(valori) << stato : valori);
        attuali.push_back({-1, stato, ps.PrezziRegistrati ? stato : QString(), true, true});
    }
    invia(nuove, fallimento);
}

void ScritturaProdotto::togliCombinazioniNostre(const Composizione& k, qint64 prodotto)
{
    std::vector<Combinazione>& esistenti = n.combinazioni[prodotto];
    QVariantList via;
    // Without the marker only those of withdrawn rows are known to be this program's.
    const auto nostra = [&](const Combinazione& x) {
        return x.id > 0 && (x.marcatore >= kNostra || std::find(k.annullate.begin(), k.annullate.end(), x.attributi) != k.annullate.end());
    };
    for (const Combinazione& x : esistenti)
        if (nostra(x)) via << x.id;
    if (via.isEmpty()) return;
    const QString fallimento = QStringLiteral("Query di eliminazione product_attribute fallita; Errore:");
    const QString elenco = segnaposti(via.size());
    invia(QStringLiteral("DELETE pa, x, k, s, i FROM %1 pa LEFT JOIN %2 x ON x.id_product_attribute = pa.id_product_attribute "
                         "LEFT JOIN %3 k ON k.id_product_attribute = pa.id_product_attribute LEFT JOIN %4 s ON "
                         "s.id_product_attribute = pa.id_product_attribute LEFT JOIN %5 i ON i.id_product_attribute = "
                         "pa.id_product_attribute WHERE pa.id_product_attribute IN (%6)")
              .arg(c.tabella(QStringLiteral("product_attribute")), c.tabella(QStringLiteral("product_attribute_shop")),
                   c.tabella(QStringLiteral("product_attribute_combination")), c.tabella(QStringLiteral("stock_available")),
                   c.tabella(QStringLiteral("product_attribute_image")), elenco),
          via, fallimento);
    // Their special prices would hang on nothing.
    invia(QStringLiteral("DELETE FROM %1 WHERE id_product = ? AND id_product_attribute IN (%2)")
              .arg(c.tabella(QStringLiteral("specific_price")), elenco),
          QVariantList{prodotto} + via, fallimento);
    esistenti.erase(std::remove_if(esistenti.begin(), esistenti.end(), nostra), esistenti.end());
    if (esistenti.empty())
        invia(QStringLiteral("UPDATE %1 p LEFT JOIN %2 s ON s.id_product = p.id_product SET p.cache_default_attribute = 0, "
                             "s.cache_default_attribute = 0 WHERE p.id_product = ?")
                  .arg(c.tabella(QStringLiteral("product")), c.tabella(QStringLiteral("product_shop"))),
              {prodotto}, fallimento);
}

void ScritturaProdotto::scriviCombinazioni(const std::vector<const Articolo*>& articoli, const Composizione& k, qint64 prodotto, bool nuovo)
{
    std::vector<Combinazione>& esistenti = n.combinazioni[prodotto];
    const QString stock = c.tabella(QStringLiteral("stock_available")), pa = c.tabella(QStringLiteral("product_attribute"));
    if (k.varianti.empty() && !nuovo) togliCombinazioniNostre(k, prodotto);
    // The combinations the shop has: each size and colour of the code at its stock and price. The
    // program's that no live row names any more (a row corrected, deleted, withdrawn or taken off
    // the web) go off sale: no stock, and no orders out of stock, whatever the shop's setting; the
    // setting they had comes back with their size. Those and the owner's own (no row ever named
    // them) keep the price they sell at while the product's own moves.
    const double vecchiaBase = n.prezzi.value(prodotto, k.base);
    RigheMultiple modifiche = RigheMultiple::tabella(
        QStringLiteral("UPDATE %1 pa INNER JOIN (%4) v ON v.k = pa.id_product_attribute LEFT JOIN %2 s ON s.id_product_attribute = "
                       "pa.id_product_attribute LEFT JOIN %3 x ON x.id_product_attribute = pa.id_product_attribute AND x.id_shop = 1 "
                       "SET pa.quantity = IFNULL(v.q, pa.quantity), s.quantity = IFNULL(v.q, s.quantity), pa.price = IFNULL(v.pr, pa.price), "
                       "x.price = IFNULL(v.pr, x.price), s.out_of_stock = IFNULL(v.o, s.out_of_stock)%5")
            .arg(pa, stock, c.tabella(QStringLiteral("product_attribute_shop")), QStringLiteral("%1"),
                 ps.CombinazioniMarcate ? QStringLiteral(", pa.Brenvolt_id = IFNULL(v.m, pa.Brenvolt_id)") : QString()),
        {u"k"_qs, u"q"_qs, u"pr"_qs, u"m"_qs, u"o"_qs});
    for (Combinazione& x : esistenti) {
        if (x.id <= 0) continue;  // made in this run
        std::optional<qint64> q, marcatore, ordini;
        std::optional<double> prezzoVoluto;
        if (const Variante* v = k.variante(x.attributi)) {
            q = ArrotondaIntero(v->giacenza);
            prezzoVoluto = impatto(prezzo(*v->righe.front()), k.base);
            if (ps.CombinazioniMarcate) marcatore = kNostra;
            if (x.marcatore >= kRitirata) ordini = x.marcatore - kRitirata;
        } else {
            const bool nostra = x.marcatore >= kNostra || std::find(k.annullate.begin(), k.annullate.end(), x.attributi) != k.annullate.end();
            if (nostra) q = 0;
            if (nostra && ps.CombinazioniMarcate) {
                marcatore = x.marcatore >= kRitirata ? x.marcatore : kRitirata + std::clamp<qint64>(x.ordini, 0, 2);
                ordini = 0;
            } else if (!ps.CombinazioniMarcate) {
                // Without the marker a withdrawn size still goes off sale, but its setting cannot come
                // back with it; one that no row names may be the owner's: it stays, and is named.
                const bool ordinabile = x.ordini == 1 || (x.ordini == 2 && ps.OrdiniSenzaGiacenza);
                if (nostra && ordinabile) {
                    ordini = 0;
                    n.senzaOrdini[articoli.front()->codice] << nomeCombinazione(x.attributi);
                } else if (!nostra && (ordinabile || x.quantita > 0 || x.scorta > 0)) {
                    n.forseInVendita[articoli.front()->codice] << nomeCombinazione(x.attributi);
                }
            }
            if (!nuovo && std::abs(vecchiaBase - k.base) >= 0.0000005) prezzoVoluto = a6(impattoAttuale(x) + vecchiaBase - k.base);
        }
        const bool quantita = q && (x.quantita != *q || x.scorta != *q);
        const bool impattoNuovo = prezzoVoluto && x.prezzo != testoImpatto(*prezzoVoluto);
        const bool marcatoreNuovo = marcatore && x.marcatore != *marcatore;
        const bool ordiniNuovi = ordini && x.ordini != *ordini;
        if (!quantita && !impattoNuovo && !marcatoreNuovo && !ordiniNuovi) continue;
        modifiche.aggiungi({x.id, quantita ? QVariant(*q) : QVariant(), impattoNuovo ? QVariant(*prezzoVoluto) : QVariant(),
                            marcatoreNuovo ? QVariant(*marcatore) : QVariant(), ordiniNuovi ? QVariant(*ordini) : QVariant()});
        if (quantita) x.quantita = x.scorta = *q;
        if (impattoNuovo) x.prezzo = testoImpatto(*prezzoVoluto);
        if (marcatoreNuovo) x.marcatore = *marcatore;
        if (ordiniNuovi) x.ordini = *ordini;
    }
    invia(modifiche, QStringLiteral("Query di aggiornamento stock_available Fallita; Errore:"));

    // The sizes and colours of the run's rows the product lacks, in the order of the list.
    std::vector<const Variante*> nuove;
    for (const Articolo* a : articoli) {
        const auto v = std::find_if(k.varianti.begin(), k.varianti.end(), [&](const Variante& x) {
            return std::any_of(x.righe.begin(), x.righe.end(), [&](const Articolo* r) { return r->id == a->id; });
        });
        // A row without a size or colour the shop knows adds no combination: one without attributes
        // would be no choice for the customer.
        if (v == k.varianti.end() || v->attributi.isEmpty()) continue;
        if (std::any_of(esistenti.begin(), esistenti.end(), [&](const Combinazione& x) { return x.attributi == v->attributi; })) continue;
        Combinazione nuova;
        nuova.attributi = v->attributi;
        nuova.quantita = nuova.scorta = ArrotondaIntero(v->giacenza);
        nuova.prezzo = testoImpatto(impatto(prezzo(*v->righe.front()), k.base));
        nuova.marcatore = kNostra;
        esistenti.push_back(nuova);  // id set once written
        nuove.push_back(&*v);
    }
    if (!nuovo && n.scortaGenerale.value(prodotto, -1) != k.giacenza)
        invia(QStringLiteral("UPDATE %1 SET quantity = ? WHERE id_product = ? AND id_product_attribute = 0").arg(stock),
              {k.giacenza, prodotto}, QStringLiteral("Query di aggiornamento stock_available generico Fallita; Errore:"));
    QVariantList scorte;
    if (nuovo) scorte << prodotto << 0 << k.giacenza << 2;
    if (!nuove.empty()) {
        // The first new combination is the default unless one in stock already is.
        const bool haPredefinita = std::any_of(esistenti.begin(), esistenti.end() - qsizetype(nuove.size()),
                                               [](const Combinazione& x) { return x.id != 0 && x.predefinita && x.quantita > 0; });
        if (!haPredefinita && !nuovo)
            invia(QStringLiteral("UPDATE %1 pa LEFT JOIN %2 s ON s.id_product_attribute = pa.id_product_attribute SET "
                                 "pa.default_on = NULL, s.default_on = NULL WHERE pa.id_product = ?")
                      .arg(pa, c.tabella(QStringLiteral("product_attribute_shop"))),
                  {prodotto}, QStringLiteral("Query di ricerca dell'default_on product_attribute Colore; Errore:"));
        for (size_t i = 0; i < nuove.size(); ++i) {
            const Variante& v = *nuove[i];
            const qint64 q = ArrotondaIntero(v.giacenza);
            const bool predefinita = i == 0 && !haPredefinita;
            const double impattoVariante = impatto(prezzo(*v.righe.front()), k.base);
            const QString barre = primi(v.righe.front()->barre, 13);
            Combinazione& scritta = esistenti[esistenti.size() - nuove.size() + i];
            // Written in this run; its id, which nothing of this run reads again, stays unknown.
            scritta.id = -1;
            scritta.predefinita = predefinita;
            if (m_idNoto) {
                // A new product's combinations are all new: written with the batch's, ids read back once.
                m_combinazioniLotto.push_back({prodotto, barre, q, predefinita, QList<qint64>(v.attributi.begin(), v.attributi.end()),
                                               impattoVariante});
                continue;
            }
            // One combination at a time: the rows that hang on it take the id its insert generated.
            // The stock row, whose insert generates one of its own, comes last.
            const QVariant predefinitaSql = predefinita ? QVariant(1) : QVariant();
            invia(QStringLiteral("INSERT INTO %1 (wholesale_price, price, ecotax, weight, unit_price_impact, id_product, ean13, quantity, "
                                 "default_on, minimal_quantity, available_date%2) VALUES (0, ?, 0, 0, 0, ?, ?, ?, ?, 1, DEFAULT%3)")
                      .arg(pa, marcatoreNuove(), valoreMarcatoreNuove()),
                  {impattoVariante, prodotto, barre, q, predefinitaSql},
                  QStringLiteral("Query di Inserimento product_attribute x Taglia fallita; Errore:"));
            RigheMultiple legami(QStringLiteral("INSERT INTO %1 (id_attribute, id_product_attribute)")
                                     .arg(c.tabella(QStringLiteral("product_attribute_combination"))),
                                 QStringLiteral("(?, LAST_INSERT_ID())"), 1);
            for (const qint64 x : v.attributi) legami.aggiungi({x});
            invia(legami, QStringLiteral("Query di Inserimento product_attribute_combination fallita; Errore:"));
            invia(QStringLiteral("INSERT INTO %1 (wholesale_price, price, ecotax, weight, unit_price_impact, id_product, id_product_attribute, "
                                 "id_shop, default_on, minimal_quantity) VALUES (0, ?, 0, 0, 0, ?, LAST_INSERT_ID(), 1, ?, 1)")
                      .arg(c.tabella(QStringLiteral("product_attribute_shop"))),
                  {impattoVariante, prodotto, predefinitaSql}, QStringLiteral("Query di Inserimento product_attribute_shop fallita; Errore:"));
            invia(QStringLiteral("INSERT INTO %1 (id_product, id_product_attribute, id_shop, id_shop_group, quantity, depends_on_stock, "
                                 "out_of_stock) VALUES (?, LAST_INSERT_ID(), 1, 0, ?, 0, 2)").arg(stock),
                  {prodotto, q}, QStringLiteral("Query di Inserimento stock_available fallita; Errore:"));
        }
    }
    inserisci(QStringLiteral("INSERT INTO %1 (id_product, id_product_attribute, id_shop, id_shop_group, quantity, depends_on_stock, "
                                "out_of_stock)").arg(stock),
              QStringLiteral("(?, ?, 1, 0, ?, 0, ?)"), 4, scorte, QStringLiteral("Query di Inserimento stock_available fallita; Errore:"));
}

void ScritturaProdotto::scrivi(const std::vector<const Articolo*>& articoli)
{
    const Articolo& primo = *articoli.front();
    // A product goes with the registries its articles name, or not at all: never untaxed, in Home
    // for a category the shop lacks, or onto another combination for a size or colour it lacks.
    // The ones before it are kept.
    for (const Articolo* a : articoli)
        if (const QString motivo = anagraficaMancante(*a, a == articoli.back()); !motivo.isEmpty()) {
            concludi();
            throw ArticoloRifiutato(*a, motivo);
        }
    const QString k = chiaveProdotto(primo);
    // One that the waiting ones make is no longer new once they are written.
    if (m_chiaviLotto.contains(k)) scriviLotto();
    // A code entered again is the product its deleted row left, not a second one beside it; those
    // left of the code beside the row's product give it up.
    if (!combinazioni() && !n.perMarcatore.contains(primo.id))
        if (const qint64 ripreso = n.ripresi.prendi(primo.codice); ripreso != 0) n.perMarcatore.insert(primo.id, ripreso);
    const bool nuovo = prodottoDi(primo) == 0;
    m_cedono = nuovo || combinazioni() ? QList<qint64>() : n.ripresi.cedono(primo.codice);
    if (nuovo && combinazioni()) n.perCodice.nuovo(primo.codice);
    if (!nuovo) {
        scriviLotto();
        scriviUno(articoli);
        return;
    }
    m_lotto.push_back(articoli);
    m_chiaviLotto.insert(k);
    if (m_lotto.size() >= kPerLotto) scriviLotto();
}

void ScritturaProdotto::scriviLotto()
{
    if (m_lotto.empty()) return;
    const std::vector<std::vector<const Articolo*>> lotto = std::move(m_lotto);
    m_lotto.clear();
    m_chiaviLotto.clear();
    // What waits and the open transaction go first: a refused batch takes back only itself.
    try {
        conferma();
        svuota();
    } catch (const ErroreMySql&) {
        annulla();
        throw;
    }
    const CatalogoNegozio prima = n;
    try {
        invia(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:"));
        const QString inserimento = QStringLiteral("Query di Inserimento articolo fallita; Errore:");
        RigheMultiple righe(inserimentoProdotto(), rigaNuovoProdotto(), colonneProdotto());
        for (const auto& articoli : lotto) righe.aggiungi(rigaProdotto(*articoli.back(), composizione(articoli)));
        // The new products by their marker, in the same round trip: an older product of the same
        // marker has a lower id.
        righe.leggiId(QStringLiteral("SELECT Brenvolt_id, id_product FROM %1 WHERE id_product >= LAST_INSERT_ID() AND Brenvolt_id IN (%2)")
                          .arg(c.tabella(QStringLiteral("product")), QStringLiteral("%1")),
                      9);
        invia(righe, inserimento);
        QHash<qint64, qint64> perMarcatore;
        for (const QVariantList& r : svuota().righe) perMarcatore.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
        m_idNoto = true;
        for (const auto& articoli : lotto) {
            qint64 prodotto = perMarcatore.value(articoli.back()->id, 0);
            if (prodotto == 0) throw ErroreMySql(inserimento + QStringLiteral("prodotto non trovato dopo l'inserimento"));
            scriviInTransazione(articoli, prodotto, true);
            annota(articoli, prodotto);
            if (m_coda.size() >= kInCoda) svuota();
        }
        m_idNoto = false;
        invia(std::exchange(m_testiLotto, testiLotto()), QStringLiteral("Query di Inserimento Descrizione articolo fallita; Errore:"));
        for (const Raccolta& r : std::exchange(m_raccolte, {})) invia(r.righe, r.fallimento);
        scriviCombinazioniLotto();
        invia(std::exchange(m_specialiLotto, speciali()), QStringLiteral("Query di Inserimento Promozioni fallita; Errore:"));
        confermaPer(lotto.size());
        for (const auto& articoli : lotto) passi(articoli.size());
    } catch (const ErroreMySql& e) {
        m_idNoto = false;
        m_raccolte.clear();
        m_combinazioniLotto.clear();
        m_testiLotto = testiLotto();
        m_specialiLotto = speciali();
        m_coda.clear();
        m_autori.clear();
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        // A lost connection takes nothing more, and blames no product.
        if (e.connessionePersa()) throw;
        // Written again one product at a time: the refused one is reported, the ones before it stay.
        n = prima;
        for (const auto& articoli : lotto) scriviUno(articoli);
    }
}

void ScritturaProdotto::scriviCombinazioniLotto()
{
    const std::vector<NuovaCombinazione> tutte = std::exchange(m_combinazioniLotto, {});
    if (tutte.empty()) return;
    const QString pa = c.tabella(QStringLiteral("product_attribute"));
    const QString inserimento = QStringLiteral("Query di Inserimento product_attribute x Taglia fallita; Errore:");
    RigheMultiple righe(QStringLiteral("INSERT INTO %1 (wholesale_price, price, ecotax, weight, unit_price_impact, id_product, ean13, "
                                       "quantity, default_on, minimal_quantity, available_date%2)").arg(pa, marcatoreNuove()),
                        QStringLiteral("(0, ?, 0, 0, 0, ?, ?, ?, ?, 1, DEFAULT%1)").arg(valoreMarcatoreNuove()), 5);
    for (const NuovaCombinazione& k : tutte)
        righe.aggiungi({k.prezzo, k.prodotto, k.barre, k.quantita, k.predefinita ? QVariant(1) : QVariant()});
    // Read back by product, in the order they were made: a new product has no other combination.
    righe.leggiId(QStringLiteral("SELECT id_product, id_product_attribute FROM %1 WHERE id_product_attribute >= LAST_INSERT_ID() "
                                 "AND id_product IN (%2) ORDER BY id_product_attribute").arg(pa, QStringLiteral("%1")),
                  1);
    invia(righe, inserimento);
    QHash<qint64, QList<qint64>> perProdotto;
    for (const QVariantList& r : svuota().righe) perProdotto[r.at(0).toLongLong()] << r.at(1).toLongLong();
    RigheMultiple legami(QStringLiteral("INSERT INTO %1 (id_attribute, id_product_attribute)").arg(c.tabella(QStringLiteral("product_attribute_combination"))),
                         2);
    RigheMultiple negozio(QStringLiteral("INSERT INTO %1 (wholesale_price, price, ecotax, weight, unit_price_impact, id_product, "
                                         "id_product_attribute, id_shop, default_on, minimal_quantity)")
                              .arg(c.tabella(QStringLiteral("product_attribute_shop"))),
                          QStringLiteral("(0, ?, 0, 0, 0, ?, ?, 1, ?, 1)"), 4);
    RigheMultiple scorte(QStringLiteral("INSERT INTO %1 (id_product, id_product_attribute, id_shop, id_shop_group, quantity, depends_on_stock, "
                                        "out_of_stock)").arg(c.tabella(QStringLiteral("stock_available"))),
                         QStringLiteral("(?, ?, 1, 0, ?, 0, 2)"), 3);
    QHash<qint64, qsizetype> usate;
    for (const NuovaCombinazione& nuova : tutte) {
        const QList<qint64>& ids = perProdotto[nuova.prodotto];
        const qsizetype i = usate[nuova.prodotto]++;
        if (i >= ids.size()) throw ErroreMySql(inserimento + QStringLiteral("combinazione non trovata dopo l'inserimento"));
        const qint64 k = ids.at(i);
        for (const qint64 x : nuova.attributi) legami.aggiungi({x, k});
        negozio.aggiungi({nuova.prezzo, nuova.prodotto, k, nuova.predefinita ? QVariant(1) : QVariant()});
        scorte.aggiungi({nuova.prodotto, k, nuova.quantita});
    }
    invia(legami, QStringLiteral("Query di Inserimento product_attribute_combination fallita; Errore:"));
    invia(negozio, QStringLiteral("Query di Inserimento product_attribute_shop fallita; Errore:"));
    invia(scorte, QStringLiteral("Query di Inserimento stock_available fallita; Errore:"));
}

void ScritturaProdotto::annota(const std::vector<const Articolo*>& articoli, qint64 prodotto)
{
    const Articolo& primo = *articoli.front();
    if (combinazioni()) n.perCodice.scritto(primo.codice, prodotto);
    else n.perMarcatore.insert(primo.id, prodotto);
    for (const Articolo* a : articoli) {
        n.marcheUsate.insert(n.marche.value(a->marca, 0));
        n.fornitoriUsati.insert(fornitore(*a));
        n.categorieUsate.insert(categoria(*a));
    }
}

void ScritturaProdotto::scriviUno(const std::vector<const Articolo*>& articoli)
{
    const Articolo& primo = *articoli.front();
    qint64 prodotto = prodottoDi(primo);
    const bool nuovo = prodotto == 0;

    // A new product's id comes back at once, with what waits before it: that is committed first, so
    // the products it holds count as in the shop.
    if (nuovo) try {
            conferma();
        } catch (const ErroreMySql&) {
            annulla();
            throw;
        }
    const size_t inizio = m_coda.size();
    m_autore = articoli.back();
    if (m_inCorso == 0) invia(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:"));
    invia(QStringLiteral("SAVEPOINT prodotto"), {}, QStringLiteral("Apertura della transazione fallita; Errore:"));
    const qint64 aperta = m_accodate;
    bool invariato = false;
    try {
        scriviInTransazione(articoli, prodotto, nuovo);
        // A product the shop holds as it would be written costs nothing.
        invariato = m_accodate == aperta;
        if (invariato) {
            m_coda.resize(inizio);
            m_autori.resize(inizio);
            m_autore = nullptr;
            // Counted behind the products still waiting: one of them refused leaves it unsent.
            if (m_attesa.empty()) passi(articoli.size());
            else m_attesa.push_back({articoli.back(), articoli.size()});
        } else {
            invia(QStringLiteral("RELEASE SAVEPOINT prodotto"), {}, QStringLiteral("Conferma della transazione fallita; Errore:"));
            m_autore = nullptr;
            m_attesa.push_back({articoli.back(), articoli.size()});
            // The queue goes to the shop committed: the bar counts what the shop keeps.
            if (++m_inCorso >= kPerTransazione || m_coda.size() >= kInCoda) conferma();
        }
    } catch (const ErroreMySql&) {
        m_autore = nullptr;
        annulla();
        throw;
    }
    annota(articoli, prodotto);
}

void ScritturaProdotto::scriviInTransazione(const std::vector<const Articolo*>& articoli, qint64& prodotto, bool nuovo)
{
    const Articolo& ultimo = *articoli.back();
    const Composizione composta = composizione(articoli);
    if (nuovo) crea(ultimo, composta, prodotto);
    else aggiorna(ultimo, composta, prodotto);
    QStringList attuali;
    for (const Articolo* a : articoli)
        if (const QString i = nomeImmagine(a->immagine); !i.isEmpty()) attuali << primi(i, 254);
    m_copertinaScelta = false;
    for (const Articolo* a : articoli) immagine(*a, prodotto, attuali);
    if (combinazioni()) {
        scriviCombinazioni(articoli, composta, prodotto, nuovo);
    } else if (nuovo) {
        inserisci(QStringLiteral("INSERT INTO %1 (id_product, id_product_attribute, id_shop, id_shop_group, quantity)")
                      .arg(c.tabella(QStringLiteral("stock_available"))),
                  QStringLiteral("(?, 0, 1, 0, ?)"), 2, {prodotto, composta.giacenza},
                  QStringLiteral("Query di Inserimento stock_available generico fallita; Errore:"));
    } else if (!n.combinazioni.value(prodotto).empty() || n.scortaGenerale.value(prodotto, -1) != composta.giacenza) {
        // Every stock row of the product, its combinations' too, takes the article's stock.
        invia(QStringLiteral("UPDATE %1 SET quantity = ? WHERE id_product = ?").arg(c.tabella(QStringLiteral("stock_available"))),
              {composta.giacenza, prodotto}, QStringLiteral("Query di aggiornamento stock_available Fallita; Errore:"));
        if (!n.combinazioni.value(prodotto).empty())
            invia(QStringLiteral("UPDATE %1 SET quantity = ? WHERE id_product = ?").arg(c.tabella(QStringLiteral("product_attribute"))),
                  {composta.giacenza, prodotto}, QStringLiteral("Query di aggiornamento attibuti Fallita; Errore:"));
    }
    n.prezzi.insert(prodotto, composta.base);
    // The product is in its articles' categories, and in those the shop's owner gave it. Only one
    // that moved (an article's category is new to it) leaves the others of this program's: while
    // it keeps its category, a link the owner added, to any category, stays.
    QVariantList legami;
    QSet<qint64>& categorieProdotto = n.collegamenti[prodotto];
    QSet<qint64> volute;
    for (const Articolo* a : articoli) {
        volute.insert(categoria(*a));
        if (categorieProdotto.contains(categoria(*a))) continue;
        categorieProdotto.insert(categoria(*a));
        legami << categoria(*a) << prodotto;
    }
    QVariantList lasciate{prodotto};
    if (!legami.isEmpty())
        for (const qint64 k : std::as_const(categorieProdotto))
            if (n.categorieNostre.contains(k) && !volute.contains(k)) lasciate << k;
    if (lasciate.size() > 1) {
        invia(QStringLiteral("DELETE FROM %1 WHERE id_product = ? AND id_category IN (%2)")
                  .arg(c.tabella(QStringLiteral("category_product")), QStringLiteral("?,").repeated(lasciate.size() - 1).chopped(1)),
              lasciate, QStringLiteral("Query di eliminazione categoria articolo fallita; Errore:"));
        for (qsizetype i = 1; i < lasciate.size(); ++i) categorieProdotto.remove(lasciate.at(i).toLongLong());
    }
    inserisci(QStringLiteral("INSERT IGNORE INTO %1 (id_category, id_product, position)").arg(c.tabella(QStringLiteral("category_product"))),
              QStringLiteral("(?, ?, 1)"), 2, legami, QStringLiteral("Query di inserimento categoria articolo fallita; Errore:"));
    promozioni(articoli, composta, prodotto);
}

// The brands, suppliers and categories of the products written, which the zero-stock pass may
// have switched off: their articles have stock again.
void riattiva(ConnessioneMySql& c, const CatalogoNegozio& n)
{
    const std::pair<const QSet<qint64>*, const char*> gruppi[] = {
        {&n.marcheUsate, "manufacturer"}, {&n.fornitoriUsati, "supplier"}, {&n.categorieUsate, "category"}};
    for (const auto& [ids, tabella] : gruppi) {
        QVariantList valori;
        for (const qint64 id : *ids)
            if (id > 0) valori << id;
        if (valori.isEmpty()) continue;
        c.esegui(QStringLiteral("UPDATE %1 SET active = 1 WHERE active = 0 AND id_%2 IN (%3)")
                     .arg(c.tabella(QString::fromLatin1(tabella)), QString::fromLatin1(tabella), segnaposti(valori.size())),
                 valori, QStringLiteral("Query di riattivazione %1 fallita; Errore:").arg(QString::fromLatin1(tabella)));
    }
}

// What a shop without the combinations' marker could not do, and why.
void avvisiSenzaMarcatore(StatoSincronizzatore& s, const ConnessioneMySql& c, const StatoPrestashop& ps, const CatalogoNegozio& n)
{
    if (n.forseInVendita.isEmpty() && n.senzaOrdini.isEmpty()) return;
    const QString tabella = c.prefissoTabelle() + QStringLiteral("product_attribute");
    const QString motivo =
        ps.RifiutoMarcatoreCombinazioni.isEmpty()
            ? QStringLiteral("Nella tabella %1 manca la colonna Brenvolt_id, con cui il programma riconosce le proprie combinazioni.").arg(tabella)
            : QStringLiteral("Il negozio non ha permesso di aggiungere alla tabella %1 la colonna Brenvolt_id, con cui il programma "
                             "riconosce le proprie combinazioni: l'utente del database non ha il diritto di modificare le tabelle "
                             "(ALTER). Errore: %2.")
                  .arg(tabella, ps.RifiutoMarcatoreCombinazioni);
    const auto elenco = [](const QMap<QString, QStringList>& perCodice) {
        QStringList out;
        for (auto i = perCodice.cbegin(); i != perCodice.cend(); ++i) out << i.key() + QLatin1Char(' ') + i->join(QStringLiteral(", "));
        return out.join(QStringLiteral("; "));
    };
    if (!n.forseInVendita.isEmpty())
        s.AvvisiTrasferimento << QStringLiteral("Combinazioni che nessuna riga dell'archivio nomina più, ma che il negozio può ancora "
                                                "vendere: %1. %2 Senza di essa non le distingue da quelle create nel negozio, e le lascia "
                                                "come sono: toglierle nel negozio, o aggiornare una volta con un utente del database che "
                                                "ha tutti i diritti.")
                                     .arg(elenco(n.forseInVendita), motivo);
    if (!n.senzaOrdini.isEmpty())
        s.AvvisiTrasferimento << QStringLiteral("Combinazioni tolte dalla vendita che accettavano ordini senza giacenza: %1. Ora li "
                                                "rifiutano, anche quando tornano in vendita. %2 Senza di essa non può ricordare "
                                                "l'impostazione.")
                                     .arg(elenco(n.senzaOrdini), motivo);
}

// What became of the special prices that the closing message names: the program's promotions the
// owner had changed, and without their record those the program cannot tell from the owner's.
void avvisiPromozioni(StatoSincronizzatore& s, const ConnessioneMySql& c, const StatoPrestashop& ps, CatalogoNegozio& n)
{
    const auto elenco = [](QStringList codici) {
        codici.removeDuplicates();
        codici.sort(Qt::CaseInsensitive);
        return codici.join(QStringLiteral(", "));
    };
    if (!n.promozioniRimesse.isEmpty()) s.AvvisiTrasferimento << avvisoPromozioniRimesse(n.promozioniRimesse);
    if (!n.promozioniRifiutate.isEmpty())
        s.AvvisiTrasferimento << QStringLiteral("Promozioni dell'archivio non inviate: il negozio ha già, per gli stessi giorni, un prezzo "
                                                "specifico per tutti i clienti da 1 pezzo impostato dal proprietario, e non ne tiene un "
                                                "secondo: %1. Il negozio applica quello del proprietario.")
                                     .arg(elenco(n.promozioniRifiutate));
    s.AvvisiTrasferimento << n.ripresi.avvisi() << n.perCodice.avvisi();
    if (n.prezziIgnoti.isEmpty()) return;
    s.AvvisiTrasferimento << QStringLiteral("Prezzi specifici per tutti i clienti da 1 pezzo, senza sconto, che il programma può aver inviato e "
                                            "non riconosce, lasciati come sono: %1. Il negozio non ha permesso di aggiungere alla tabella %2 "
                                            "la colonna Brenvolt_promozione, con cui il programma riconosce i prezzi che invia: l'utente del "
                                            "database non ha il diritto di modificare le tabelle (ALTER). Errore: %3. Togliere nel negozio "
                                            "quelli di promozioni finite, e aggiornare una volta con un utente del database che ha tutti i "
                                            "diritti.")
                                 .arg(elenco(n.prezziIgnoti), c.prefissoTabelle() + QStringLiteral("specific_price"), ps.RifiutoRegistroPrezzi);
}

}  // namespace

bool trasferisci(StatoSincronizzatore& s, const StatoPrestashop& ps, const DatiArchivio& d, bool anagrafiche, Avanzamento* avanzamento)
{
    ConnessioneMySql& c = s.ConnessioneMySql;
    const TurnoTrasferimento turno(c, s.mySql.database, "prestashop");
    const qint64 radice = c.id(QStringLiteral("SELECT id_category FROM %1 WHERE is_root_category = 1 AND active = 1 ORDER BY id_category")
                                   .arg(c.tabella(QStringLiteral("category"))),
                               {}, QStringLiteral("Query del parent id principale fallita; Errore:"))
                              .value_or(2);
    // The shop's own country, whose rule of a tax rules group taxes its customers.
    const qint64 paese = c.id(QStringLiteral("SELECT COALESCE((SELECT value FROM %1 WHERE name = 'PS_COUNTRY_DEFAULT' LIMIT 1), "
                                             "(SELECT id_country FROM %2 WHERE iso_code = 'IT' LIMIT 1), 0)")
                                  .arg(c.tabella(QStringLiteral("configuration")), c.tabella(QStringLiteral("country"))),
                              {}, QStringLiteral("Query di Country fallita; Errore:"))
                             .value_or(10);
    if (anagrafiche) {
        trasferisciMarche(c, d.marche, ps.IdLingua);
        if (ps.MostraFornitori == 1) trasferisciFornitori(c, d.fornitori, ps.IdLingua);
        trasferisciCategorie(c, d.categorie, ps.IdLingua, radice);
        trasferisciIva(c, d.iva, ps.IdLingua);
        if (ps.CombinazioniAttive == 1) {
            trasferisciTaglie(c, d.taglie, ps.IdGruppoTaglie, ps.IdLingua);
            trasferisciColori(c, d.colori, ps.IdGruppoColori, ps.IdLingua);
        }
    }

    // The articles of one product together: by their whole code with combinations, else each its own.
    const auto prodotti = articoliPerProdotto(d.articoli, ps.CombinazioniAttive == 1, 0);

    CatalogoNegozio n = leggiNegozio(c, ps, d.web);
    n.gruppiIva = gruppiIva(c, d.iva, ps.IdLingua, paese);
    ScritturaProdotto scrittura(c, ps, d, n, avanzamento);
    // New products wait for others: the bar steps as they reach the shop.
    const bool finito = scriviProdotti(
        prodotti, d.articoli.size(), avanzamento, [&](const auto& articoli) { scrittura.scrivi(articoli); }, [&] { scrittura.concludi(); },
        PassiProdotti::DelloScrittore);
    riattiva(c, n);
    // The program's products no row for the web has the code of any more go off sale as the
    // zero-stock pass takes them off; the owner's are not read.
    if (finito)
        togliProdottiScomparsi(s, c, d.web, d.listaIntera,
                               QStringLiteral("SELECT p.id_product, IFNULL(p.reference, ''), p.Brenvolt_id, %3 FROM %1 p LEFT JOIN %2 s ON "
                                              "s.id_product = p.id_product AND s.id_shop = 1 WHERE p.Brenvolt_id > 0 AND "
                                              "(p.active = 1 OR s.active = 1) ORDER BY p.id_product")
                                   .arg(c.tabella(QStringLiteral("product")), c.tabella(QStringLiteral("product_shop")),
                                        ps.CodiciRegistrati ? QStringLiteral("IFNULL(p.Brenvolt_codice, '')") : QStringLiteral("''")),
                               QStringLiteral("UPDATE %1 p LEFT JOIN %2 s ON s.id_product = p.id_product SET p.active = 0, s.active = 0 "
                                              "WHERE p.id_product IN (%3)")
                                   .arg(c.tabella(QStringLiteral("product")), c.tabella(QStringLiteral("product_shop")), QStringLiteral("%1")),
                               32, ps.CombinazioniAttive != 1);
    avvisiSenzaMarcatore(s, c, ps, n);
    avvisiPromozioni(s, c, ps, n);
    // What the shop sells otherwise than the archive has it, named as every shop names it: a size
    // of several rows at its first row's price, a row left out.
    if (ps.CombinazioniAttive == 1)
        s.AvvisiTrasferimento << listaPerScelte(d.articoli, d.righeDeiCodici, Mancante::Qualsiasi, [](const QString&) { return true; }).avvisi;
    s.AvvisiTrasferimento << d.avvisi;
    return finito;
}

}  // namespace shopsync::prestashop
