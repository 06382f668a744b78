#include "shopsync/woocommerce/ProdottiWc.h"

#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/woocommerce/AiutiWoocommerce.h"
#include "shopsync/woocommerce/NomiImmagine.h"

#include <QFileInfo>

namespace shopsync::woocommerce {

namespace {

QString chiave(const QString& tassonomia, const QString& nome) { return tassonomia + QLatin1Char('|') + nome.toCaseFolded(); }
QString chiave(qint64 padre, const QString& codice) { return QString::number(padre) + QLatin1Char('|') + codice.toCaseFolded(); }

// Quantities in general notation with a point: 2.5, 3.
QString quantita(double q) { return QString::number(q, 'g', 15); }

// "INSERT … VALUES (?,…),(?,…)": one statement for every row of n values.
void inserisciRighe(std::vector<IstruzioneMySql>& istruzioni, const QString& inizio, int n, const QVariantList& valori,
                    const QString& fallimento)
{
    if (valori.isEmpty()) return;
    const QString riga = QLatin1Char('(') + QStringLiteral("?,").repeated(n - 1) + QStringLiteral("?)");
    QStringList righe;
    for (qsizetype i = 0; i < valori.size(); i += n) righe << riga;
    istruzioni.push_back({inizio + QStringLiteral(" VALUES ") + righe.join(QLatin1Char(',')), valori, fallimento});
}

QString segnaposti(qsizetype n) { return QStringLiteral("?,").repeated(n).chopped(1); }

// The picture of a product: a file this computer has.
bool conImmagine(const ArticoloWc& a, bool variante)
{
    return !variante && !a.immagine.isEmpty() && QFileInfo(a.immagine).isFile();
}

// A transaction on the shop: rolled back unless confirmed.
class Transazione {
public:
    explicit Transazione(ConnessioneMySql& c) : m_c(c)
    {
        m_c.esegui(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:"));
    }
    ~Transazione()
    {
        if (!m_confermata) m_c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
    }
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    void conferma()
    {
        m_c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:"));
        m_confermata = true;
    }

private:
    ConnessioneMySql& m_c;
    bool m_confermata = false;
};

}  // namespace

QString titoloPost(const ArticoloWc& a, bool variante)
{
    QString t = a.descrizione;
    if (!variante) return t;
    if (!a.colore.isEmpty()) t += QStringLiteral(" - ") + a.colore;
    if (!a.taglia.isEmpty()) t += QStringLiteral(" - ") + a.taglia;
    return t;
}

QString estrattoPost(const ArticoloWc& a, bool variante)
{
    if (!variante) return a.dettagliata;
    QString t;
    if (!a.colore.isEmpty()) t += QStringLiteral("Colore: ") + a.colore + QLatin1Char(' ');
    if (!a.taglia.isEmpty()) t += QStringLiteral("Taglia: ") + a.taglia;
    return t;
}

QString slugPost(const ArticoloWc& a, bool variante, int numero)
{
    QString s = a.descrizione.left(200);
    if (variante) s += QLatin1Char('-') + QString::number(numero);
    return SostituisciCarattere(s.toLower(), QLatin1Char(' '), QLatin1Char('-'));
}

QString classeIva(const ArticoloWc& a, bool variante)
{
    return variante ? QStringLiteral("parent") : SlugIva(a.aliquotaIva);
}

QList<RigaMeta> metaArticolo(const ArticoloWc& a, const ContestoArticolo& x, bool nuovo, bool promozioniAttive,
                             const std::vector<PromozioneWc>& promozioni)
{
    const bool variante = x.variante();
    QList<RigaMeta> r;
    auto riga = [&r](const char* k, const QString& v) { r.append({QLatin1String(k), v}); };
    if (!variante) {
        if (nuovo) riga("_edit_last", QStringLiteral("1"));
        if (a.peso > 0) riga("_weight", quantita(a.peso));
        if (a.quaMinima > 0) riga("_low_stock_amount", quantita(a.quaMinima));
    }
    if (nuovo) {
        riga("total_sales", QStringLiteral("0"));
        riga("_tax_status", QStringLiteral("taxable"));
    }
    riga("_tax_class", classeIva(a, variante));
    if (nuovo) {
        for (const char* k : {"_manage_stock"}) riga(k, QStringLiteral("yes"));
        for (const char* k : {"_backorders", "_sold_individually", "_virtual", "_downloadable"}) riga(k, QStringLiteral("no"));
        for (const char* k : {"_download_limit", "_download_expiry"}) riga(k, QStringLiteral("-1"));
    }
    riga("_stock", quantita(a.giacenza));
    riga("_stock_status", QStringLiteral("instock"));
    if (nuovo) {
        riga("_wc_average_rating", QStringLiteral("0"));
        riga("_wc_review_count", QStringLiteral("0"));
    }
    if (x.immagine > 0) riga("_thumbnail_id", QString::number(x.immagine));
    const QString prezzo = NumeroConPunto(a.prezzoCompleto, 4);
    riga("_price", prezzo);
    // WooCommerce prices and discounts a simple product by its regular price too: without it the
    // sale price would never apply.
    riga("_regular_price", prezzo);
    if (promozioniAttive)
        for (const PromozioneWc& p : promozioni) {
            riga("_sale_price", NumeroConPunto(p.prezzoCompleto, 4));
            riga("_sale_price_dates_from", p.inizio.isValid() ? DataUnix(p.inizio) : QString());
            riga("_sale_price_dates_to", DataUnix(p.fine));
        }
    if (variante) {
        if (!a.colore.isEmpty()) riga("attribute_pa_colore", x.colore);
        if (!a.taglia.isEmpty()) riga("attribute_pa_taglia", x.taglia);
    } else if (x.gruppo) {
        // Without it the shop shows the product but offers none of its variations for choice.
        riga("_product_attributes", attributiProdotto(x.attributi));
    }
    if (nuovo) riga("_product_version", QStringLiteral("6.2.1"));
    // The code, as the grouping and the picture upload find the product by.
    riga("_sku", a.codice);
    return r;
}

QString attributiProdotto(const QStringList& tassonomie)
{
    QList<std::pair<QString, QString>> voci;
    for (const QString& t : tassonomie)
        voci.append({t, php::array({{QStringLiteral("name"), php::stringa(t)},
                                    {QStringLiteral("value"), php::stringa({})},
                                    {QStringLiteral("position"), php::intero(voci.size())},
                                    {QStringLiteral("is_visible"), php::intero(1)},
                                    {QStringLiteral("is_variation"), php::intero(1)},
                                    {QStringLiteral("is_taxonomy"), php::intero(1)}})});
    return php::array(voci);
}

CatalogoWc leggiCatalogo(ConnessioneMySql& c)
{
    CatalogoWc k;
    const QString posts = c.tabella(QStringLiteral("posts")), meta = c.tabella(QStringLiteral("postmeta"));
    // Rows read newest first: of several the first (lowest id) wins, as a look-up finds it.
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT Brenvolt_id, ID FROM %1 where (post_type='product' or post_type='product_variation') "
                                    "and Brenvolt_id>0 order by ID desc").arg(posts),
                     {}, QStringLiteral("Query di aggiornamento degli articoli fallita; Errore:")).righe)
        k.post.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT m.meta_value, m.post_id FROM %1 m inner join %2 p on m.post_id=p.ID "
                                    "where m.meta_key='_sku' and p.post_type='product' order by m.post_id desc").arg(meta, posts),
                     {}, QStringLiteral("Query di Id ProdottoComposito fallita; Errore:")).righe)
        k.padre.insert(r.at(0).toString().toCaseFolded(), r.at(1).toLongLong());
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT p.post_parent, m.meta_value, count(*) FROM %1 m inner join %2 p on m.post_id=p.ID "
                                    "where m.meta_key='_sku' and p.post_type='product_variation' group by p.post_parent, m.meta_value")
                         .arg(meta, posts),
                     {}, QStringLiteral("Query di conteggio ProdottoComposito fallita; Errore:")).righe)
        k.varianti[chiave(r.at(0).toLongLong(), r.at(1).toString())] += r.at(2).toInt();
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT a.post_parent, a.ID, a.guid FROM %1 a inner join %1 p on p.ID=a.post_parent "
                                    "where a.post_type='attachment' and p.post_type='product' order by a.ID desc").arg(posts),
                     {}, QStringLiteral("Query 4 di acquisizione id per articolo fallita; Errore:")).righe)
        k.immagine.insert(r.at(0).toLongLong(), {r.at(1).toLongLong(), r.at(2).toString()});
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT x.taxonomy, t.name, x.term_taxonomy_id, t.slug, t.term_id, t.Brenvolt_id FROM %1 x "
                                    "inner join %2 t on t.term_id=x.term_id where x.taxonomy in "
                                    "('product_type','product_cat','pa_taglia','pa_colore') order by x.term_taxonomy_id desc")
                         .arg(c.tabella(QStringLiteral("term_taxonomy")), c.tabella(QStringLiteral("terms"))),
                     {}, QStringLiteral("Query 3 di acquisizione id per articolo fallita; Errore:")).righe) {
        const QString tassonomia = r.at(0).toString();
        const qint64 tt = r.at(2).toLongLong();
        k.termine.insert(chiave(tassonomia, r.at(1).toString()), {tt, r.at(3).toString()});
        k.perTermId.insert(tassonomia + QLatin1Char('|') + r.at(4).toString(), tt);
        if (tassonomia == QLatin1String("product_cat") && r.at(5).toLongLong() > 0) k.categoria.insert(r.at(5).toLongLong(), tt);
    }
    return k;
}

std::vector<std::vector<const ArticoloWc*>> perProdotto(const ArchivioWc& archivio)
{
    std::vector<std::vector<const ArticoloWc*>> prodotti;
    QHash<QString, size_t> perCodice;
    for (const ArticoloWc& a : archivio.articoli) {
        if (a.codice.isEmpty() || !archivio.inGruppo(a.codice)) {
            prodotti.push_back({&a});
            continue;
        }
        const auto i = perCodice.constFind(a.codice.toCaseFolded());
        if (i != perCodice.cend()) {
            prodotti[*i].push_back(&a);
            continue;
        }
        perCodice.insert(a.codice.toCaseFolded(), prodotti.size());
        prodotti.push_back({&a});
    }
    return prodotti;
}

ScritturaArticoli::ScritturaArticoli(ConnessioneMySql& c, const StatoWoocommerce& s, const ArchivioWc& archivio, const QDate& data)
    : c(c),
      s(s),
      archivio(archivio),
      data(data),
      catalogo(leggiCatalogo(c)),
      posts(c.tabella(QStringLiteral("posts"))),
      tabMeta(c.tabella(QStringLiteral("postmeta"))),
      tabLookup(c.tabella(QStringLiteral("wc_product_meta_lookup"))),
      tabRelazioni(c.tabella(QStringLiteral("term_relationships"))),
      tassonomie(c.tabella(QStringLiteral("term_taxonomy")))
{
}

ContestoArticolo ScritturaArticoli::contesto(const ArticoloWc& a) const
{
    ContestoArticolo x;
    x.post = catalogo.post.value(a.id, 0);
    x.gruppo = archivio.inGruppo(a.codice);
    if (x.gruppo && !a.codice.isEmpty()) {
        x.padre = catalogo.padre.value(a.codice.toCaseFolded(), 0);
        // The group's product itself, met again: it stays the product.
        if (x.padre == x.post) x.padre = 0;
        if (x.padre > 0) x.numero = catalogo.varianti.value(chiave(x.padre, a.codice), 0) + 1;
    }
    if (x.variante()) {
        x.colore = catalogo.termine.value(chiave(QStringLiteral("pa_colore"), a.colore)).slug;
        x.taglia = catalogo.termine.value(chiave(QStringLiteral("pa_taglia"), a.taglia)).slug;
        // A value the shop has no term for is written as it is.
        if (x.colore.isEmpty()) x.colore = a.colore;
        if (x.taglia.isEmpty()) x.taglia = a.taglia;
    }
    return x;
}

void ScritturaArticoli::scrivi(const std::vector<const ArticoloWc*>& articoli)
{
    // The catalogue learns each post as it is written: the product's variations find it. A refused
    // statement ends the transfer, so what it learnt of a rolled-back product is never used.
    Transazione t(c);
    Righe r;
    const std::vector<PromozioneWc> nessuna;
    for (const ArticoloWc* a : articoli) {
        ContestoArticolo x = contesto(*a);
        const bool nuovo = x.post == 0;
        scriviPost(*a, x, nuovo);
        (nuovo ? r.nuovi : r.esistenti) << x.post;
        if (conImmagine(*a, x.variante())) scriviImmagine(*a, x, r);
        relazioni(*a, x, r);
        lookup(*a, x, r);
        const auto p = archivio.promozioniArticolo.constFind(a->id);
        meta(x.post, metaArticolo(*a, x, nuovo, archivio.promozioni, p == archivio.promozioniArticolo.cend() ? nessuna : *p), nuovo,
             r);

        catalogo.post.insert(a->id, x.post);
        if (x.variante()) {
            if (nuovo) ++catalogo.varianti[chiave(x.padre, a->codice)];
        } else if (x.gruppo && !a->codice.isEmpty() && !catalogo.padre.contains(a->codice.toCaseFolded())) {
            catalogo.padre.insert(a->codice.toCaseFolded(), x.post);
        }
    }
    scriviRighe(r);
    t.conferma();
}

void ScritturaArticoli::scriviPost(const ArticoloWc& a, ContestoArticolo& x, bool nuovo)
{
    const bool variante = x.variante();
    const QString tipo = variante ? QStringLiteral("product_variation") : QStringLiteral("product");
    const QString contenuto = variante ? QString() : a.descrizione;
    const qint64 padre = variante ? x.padre : 0;
    if (nuovo) {
        // The guid, which names the id, follows with the product's other rows.
        c.esegui(QStringLiteral("INSERT INTO %1 (post_author,post_date,post_date_gmt,post_content,post_title,post_excerpt,"
                                "post_status,comment_status,ping_status,post_name,to_ping,pinged,post_modified,post_modified_gmt,"
                                "post_content_filtered,post_parent,guid,menu_order,post_type,post_mime_type,comment_count,"
                                "Brenvolt_id) VALUES(1,now(),utc_timestamp(),?,?,?,'publish','closed','closed',?,'','',now(),"
                                "utc_timestamp(),'',?,'',?,?,'',0,?)").arg(posts),
                 {contenuto, titoloPost(a, variante), estrattoPost(a, variante), slugPost(a, variante, x.numero), padre,
                  variante ? x.numero : 0, tipo, a.id},
                 QStringLiteral("Query post_1 fallita; Errore:"));
        x.post = qint64(c.ultimoId());
        return;
    }
    c.esegui(QStringLiteral("UPDATE %1 SET post_content=?,post_title=?,post_excerpt=?,post_name=ifnull(?,post_name),guid=?,"
                            "post_modified=now(),post_modified_gmt=utc_timestamp(),post_parent=?,post_type=?,Brenvolt_id=? "
                            "where ID=?").arg(posts),
             {contenuto, titoloPost(a, variante), estrattoPost(a, variante),
              // A variation keeps the place, and so the name, it was given.
              variante ? QVariant() : QVariant(slugPost(a, false, 0)),
              s.IndirizzoSito + QStringLiteral("/?post_type=") + tipo + QStringLiteral("&#038;p=") + QString::number(x.post), padre,
              tipo, a.id, x.post},
             QStringLiteral("Query di Aggiornamento articolo fallita; Errore:"));
}

void ScritturaArticoli::scriviImmagine(const ArticoloWc& a, ContestoArticolo& x, Righe& r)
{
    const NomiImmagine nomi = nomiImmagine(a.immagine, s.UsaCartelleAnnoMese == 1, data);
    const QString guid = guidImmagine(s, nomi);
    const QString titolo = QString(nomi.base).remove(QLatin1Char(' '));
    const auto trovata = catalogo.immagine.constFind(x.post);
    const bool nuova = trovata == catalogo.immagine.cend();
    if (nuova) {
        c.esegui(QStringLiteral("INSERT INTO %1 (post_author,post_date,post_date_gmt,post_content,post_title,post_excerpt,"
                                "post_status,comment_status,ping_status,post_name,to_ping,pinged,post_modified,post_modified_gmt,"
                                "post_content_filtered,post_parent,guid,menu_order,post_type,post_mime_type,comment_count,"
                                "Brenvolt_id) VALUES(1,now(),utc_timestamp(),'',?,'','inherit','open','closed',?,'','',now(),"
                                "utc_timestamp(),'',?,?,0,'attachment','image/jpeg',0,?)").arg(posts),
                 {titolo, titolo.toLower(), x.post, guid, a.id}, QStringLiteral("Query di post-immagine -1 fallita; Errore:"));
        x.immagine = qint64(c.ultimoId());
        catalogo.immagine.insert(x.post, {x.immagine, guid});
    } else {
        x.immagine = trovata->id;
        // The picture's record follows the file it now names, so the upload puts the file where
        // the metadata says it is.
        if (trovata->guid != guid) {
            c.esegui(QStringLiteral("UPDATE %1 SET post_title=?,post_name=?,guid=?,post_modified=now(),"
                                    "post_modified_gmt=utc_timestamp() where ID=?").arg(posts),
                     {titolo, titolo.toLower(), guid, x.immagine}, QStringLiteral("Query di post-immagine -2 fallita; Errore:"));
            catalogo.immagine[x.post].guid = guid;
        }
    }
    meta(x.immagine,
         {{QStringLiteral("_wp_attached_file"), nomi.relativo}, {QStringLiteral("_wp_attachment_metadata"), metadatiProdotto(nomi, s)}},
         nuova, r);
}

void ScritturaArticoli::relazioni(const ArticoloWc& a, ContestoArticolo& x, Righe& r) const
{
    QList<qint64> termini;
    auto aggiungi = [&termini](qint64 tt) {
        if (tt > 0 && !termini.contains(tt)) termini << tt;
    };
    aggiungi(catalogo.perTermId.value(QStringLiteral("product_type|%1").arg(x.gruppo ? s.IdTermineVariable : s.IdTermineSimple), 0));
    if (a.categoriaId == 0) {
        aggiungi(catalogo.perTermId.value(QStringLiteral("product_cat|%1").arg(s.IdTermineSenzaCategoria), 0));
    } else {
        // The category the transfer made of it, else the shop's category of its name.
        const qint64 tt = catalogo.categoria.value(a.categoriaId, 0);
        aggiungi(tt > 0 ? tt : catalogo.termine.value(chiave(QStringLiteral("product_cat"), a.categoria)).tassonomia);
    }
    if (x.gruppo) {
        bool taglie = false, colori = false;
        for (const TagliaColore& v : archivio.varianti.value(a.codice.toCaseFolded())) {
            if (!v.taglia.isEmpty()) {
                const qint64 tt = catalogo.termine.value(chiave(QStringLiteral("pa_taglia"), v.taglia)).tassonomia;
                taglie |= tt > 0;
                aggiungi(tt);
            }
            if (!v.colore.isEmpty()) {
                const qint64 tt = catalogo.termine.value(chiave(QStringLiteral("pa_colore"), v.colore)).tassonomia;
                colori |= tt > 0;
                aggiungi(tt);
            }
        }
        // Colour before size, as the variations' titles name them.
        if (!x.variante()) {
            if (colori) x.attributi << QStringLiteral("pa_colore");
            if (taglie) x.attributi << QStringLiteral("pa_taglia");
        }
    }
    for (qint64 tt : termini) r.relazioni << x.post << tt << 0;
}

void ScritturaArticoli::lookup(const ArticoloWc& a, const ContestoArticolo& x, Righe& r) const
{
    // A promotion running today sets the price the shop lists and sorts by.
    double prezzo = a.prezzoCompleto;
    bool inOfferta = false;
    if (archivio.promozioni)
        for (const PromozioneWc& p : archivio.promozioniArticolo.value(a.id))
            if (p.inizio.isValid() && p.inizio <= data) {
                prezzo = p.prezzoCompleto;
                inOfferta = true;
                break;
            }
    const QString testo = NumeroConPunto(prezzo, 4);
    r.lookup << x.post << a.codice << testo << testo << (inOfferta ? 1 : 0) << a.giacenza << classeIva(a, x.variante());
}

void ScritturaArticoli::meta(qint64 post, const QList<RigaMeta>& righe, bool nuovo, Righe& r) const
{
    if (!nuovo) {
        QStringList chiavi;
        for (const RigaMeta& m : righe)
            if (!chiavi.contains(m.chiave)) chiavi << m.chiave;
        if (archivio.promozioni && post != 0)
            for (const QString& k : kChiaviPromozione)
                if (!chiavi.contains(k)) chiavi << k;
        if (!r.togliMeta.isEmpty()) r.togliMeta += QStringLiteral(" or ");
        r.togliMeta += QStringLiteral("(post_id=? and meta_key in (%1))").arg(segnaposti(chiavi.size()));
        r.valoriTogliMeta << post;
        for (const QString& k : chiavi) r.valoriTogliMeta << k;
    }
    for (const RigaMeta& m : righe) r.meta << post << m.chiave << m.valore;
}

void ScritturaArticoli::scriviRighe(const Righe& r)
{
    std::vector<IstruzioneMySql> istruzioni;
    if (!r.nuovi.isEmpty())
        istruzioni.push_back({QStringLiteral("update %1 set guid=concat(?,'/?post_type=',post_type,'&#038;p=',ID) where ID in (%2)")
                                  .arg(posts, segnaposti(r.nuovi.size())),
                              QVariantList{s.IndirizzoSito} + r.nuovi, QStringLiteral("Query posts-guid Fallita; Errore:")});
    if (!r.esistenti.isEmpty())
        // Only the taxonomies the transfer writes: tags and other terms given in the shop stay.
        istruzioni.push_back({QStringLiteral("DELETE r FROM %1 r inner join %2 x on x.term_taxonomy_id=r.term_taxonomy_id where "
                                             "r.object_id in (%3) and x.taxonomy in ('product_type','product_cat','pa_taglia',"
                                             "'pa_colore')")
                                  .arg(tabRelazioni, tassonomie, segnaposti(r.esistenti.size())),
                              r.esistenti, QStringLiteral("Query term_relationships-cancellazione per articolo fallita; Errore:")});
    inserisciRighe(istruzioni, QStringLiteral("INSERT INTO %1 (object_id,term_taxonomy_id,term_order)").arg(tabRelazioni), 3,
                   r.relazioni, QStringLiteral("Query term_relationships per articolo fallita; Errore:"));
    if (!r.lookup.isEmpty()) {
        const QString riga = QStringLiteral("(?,?,0,0,?,?,?,?,'instock',0,0,0,'taxable',?)");
        QStringList righe;
        for (qsizetype i = 0; i < r.lookup.size(); i += 7) righe << riga;
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (product_id,sku,`virtual`,downloadable,min_price,max_price,onsale,"
                                             "stock_quantity,stock_status,rating_count,average_rating,total_sales,tax_status,"
                                             "tax_class) VALUES %2 ON DUPLICATE KEY UPDATE sku=VALUES(sku),min_price=VALUES(min_price),"
                                             "max_price=VALUES(max_price),onsale=VALUES(onsale),stock_quantity=VALUES(stock_quantity),"
                                             "stock_status='instock',tax_class=VALUES(tax_class)")
                                  .arg(tabLookup, righe.join(QLatin1Char(','))),
                              r.lookup, QStringLiteral("Query wc_product_meta_lookup 1 per articolo fallita; Errore:")});
    }
    if (!r.togliMeta.isEmpty())
        istruzioni.push_back({QStringLiteral("DELETE FROM %1 where %2").arg(tabMeta, r.togliMeta), r.valoriTogliMeta,
                              QStringLiteral("Query aggiornamento postmeta per articolo fallita; Errore:")});
    inserisciRighe(istruzioni, QStringLiteral("INSERT INTO %1 (post_id,meta_key,meta_value)").arg(tabMeta), 3, r.meta,
                   QStringLiteral("Query postmeta per articolo fallita; Errore:"));
    // The product's rows in one round trip.
    c.eseguiInsieme(istruzioni);
}

}  // namespace shopsync::woocommerce
