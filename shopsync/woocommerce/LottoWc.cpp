// The batches of the article writing: products planned one by one, then sent together.
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/woocommerce/NomiImmagine.h"
#include "shopsync/woocommerce/ProdottiWc.h"

#include <algorithm>
#include <utility>

namespace shopsync::woocommerce {

namespace {

// A batch waits for this many posts or products: a refused one goes again product by product. The
// shell keeps each of its round trips within the server's packet limit.
constexpr size_t kVociPerLotto = 200;
constexpr size_t kProdottiPerLotto = 200;

// Rows of many posts changed in one statement: "UPDATE t JOIN (SELECT ? AS id, ? AS c0, … UNION ALL
// SELECT ?, ?, …) v ON v.id=t.ID SET …", the assignments naming the columns v.c0, v.c1, …; each row
// the post's id and its `colonne` values.
RigheMultiple aggiornamentoPerId(const QString& tabella, int colonne, const QString& assegnazioni)
{
    QStringList nomi{QStringLiteral("id")};
    for (int i = 0; i < colonne; ++i) nomi << QStringLiteral("c%1").arg(i);
    return RigheMultiple::tabella(QStringLiteral("UPDATE %1 t JOIN (%2) v ON v.id=t.ID SET %3").arg(tabella, QStringLiteral("%1"), assegnazioni),
                                  nomi);
}

// A product as the closing message names it: its code, size and colour.
QString nomeNelMessaggio(const Articolo& a)
{
    return QStringList{a.codice, a.taglia, a.colore}.join(QLatin1Char(' ')).simplified();
}

const QString kColonnePost = QStringLiteral(
    "(post_author,post_content,post_title,post_excerpt,post_status,comment_status,ping_status,post_name,to_ping,pinged,"
    "post_content_filtered,post_parent,guid,menu_order,post_type,post_mime_type,comment_count,Brenvolt_id)");

}  // namespace

void ScritturaArticoli::scrivi(const std::vector<const Articolo*>& articoli)
{
    const Articolo& primo = *articoli.front();
    try {
        controllaAnagrafiche(articoli, inGruppo(primo));
    } catch (const ArticoloRifiutato&) {
        // The products before it reach the shop.
        scriviLotto();
        throw;
    }
    if (m_lotto.empty()) m_primaDelLotto = catalogo;
    ProdottoLotto p = pianifica(articoli);
    m_vociLotto += p.voci.size();
    m_lotto.push_back(std::move(p));
    if (m_unoAllaVolta || m_vociLotto >= kVociPerLotto || m_lotto.size() >= kProdottiPerLotto) scriviLotto();
}

void ScritturaArticoli::concludi()
{
    scriviLotto();
}

ScritturaArticoli::ProdottoLotto ScritturaArticoli::pianifica(const std::vector<const Articolo*>& articoli)
{
    ProdottoLotto p{articoli, {}};
    const Articolo& primo = *articoli.front();
    if (inGruppo(primo)) {
        ContestoArticolo padre = contestoPadre(articoli);
        if (padre.sku != primo.codice) {
            m_skuPadre.insert(primo.codice.toCaseFolded(), padre.sku);
            if (padre.post > 0) m_codicePadre.insert(padre.post, primo.codice);
        }
        bool invariati = invariato(primo, padre);
        for (const Articolo* a : articoli) {
            const ContestoArticolo x = contesto(*a, padre.post);
            annotaRinvio(*a, x);
            invariati = invariati && invariato(*a, x);
        }
        if (invariati) return p;
        pianificaVoce(primo, padre, p);
        if (!catalogo.padre.contains(padre.sku.toCaseFolded())) catalogo.padre.insert(padre.sku.toCaseFolded(), padre.post);
        for (const Articolo* a : articoli) {
            ContestoArticolo x = contesto(*a, padre.post);
            pianificaVoce(*a, x, p);
        }
    } else {
        ContestoArticolo x = contesto(primo, 0);
        annotaRinvio(primo, x);
        // Its code's variable product, which it took, stands for the code by that SKU still.
        if (x.eraPadre && x.sku.compare(primo.codice, Qt::CaseInsensitive) != 0) m_codicePadre.insert(x.post, primo.codice);
        if (!invariato(primo, x)) pianificaVoce(primo, x, p);
    }
    return p;
}

void ScritturaArticoli::annotaRinvio(const Articolo& a, const ContestoArticolo& x)
{
    if (!x.saldi.rinviata) return;
    QDate inizio;
    for (const Promozione& p : archivio.promozioniArticolo.value(a.id))
        if (p.inizio.isValid() && (!inizio.isValid() || p.inizio < inizio)) inizio = p.inizio;
    m_rinviate.insert(nomeNelMessaggio(a), inizio);
}

void ScritturaArticoli::pianificaVoce(const Articolo& a, ContestoArticolo& x, ProdottoLotto& p)
{
    // The catalogue learns each post as it is planned: the product's variations, and the SKUs and
    // names of the products after it, find it.
    VoceLotto v{&a, x, x.post == 0};
    if (!v.nuovo) catalogo.presi.insert(x.post);
    const bool variante = x.variante();
    if (v.nuovo || !variante) v.nome = nomePost(a, x, v.nuovo);
    if (v.nuovo) v.x.post = provvisorio();
    if (conImmagine(a, variante)) {
        const QString guid = guidImmagine(s, nomiImmagine(a.immagine, s.UsaCartelleAnnoMese == 1, data));
        const auto trovata = catalogo.immagine.constFind(v.x.post);
        if (trovata == catalogo.immagine.cend()) {
            v.immagine = VoceLotto::Immagine::Nuova;
            v.x.immagine = provvisorio();
            catalogo.immagine.insert(v.x.post, {v.x.immagine, guid});
        } else {
            v.x.immagine = trovata->id;
            v.immagine = trovata->guid != guid ? VoceLotto::Immagine::Cambiata : VoceLotto::Immagine::Uguale;
            catalogo.immagine[v.x.post].guid = guid;
        }
    }
    if (x.cedente > 0) {
        catalogo.presi.insert(x.cedente);
        catalogo.sku.insert(skuCeduto(x.cedente).toCaseFolded(), x.cedente);
    }
    catalogo.sku.insert(v.x.sku.toCaseFolded(), v.x.post);
    if (!v.x.padreGruppo()) {
        catalogo.post.insert(a.id, v.x.post);
        if (variante && v.nuovo) ++catalogo.varianti[v.x.padre];
    }
    x = v.x;
    p.voci.push_back(std::move(v));
}

void ScritturaArticoli::scriviLotto()
{
    std::vector<ProdottoLotto> lotto = std::exchange(m_lotto, {});
    m_vociLotto = 0;
    auto passi = [this](const ProdottoLotto& p) {
        if (m_avanzamento)
            for (size_t i = 0; i < p.articoli.size(); ++i) m_avanzamento->passo();
        for (const VoceLotto& v : p.voci) {
            if (v.x.cedente > 0) m_cessioni.insert(v.x.cedente, skuCeduto(v.x.cedente));
            if (v.x.saldi.nota != NotaSaldi::Nessuna)
                m_noteSaldi[v.x.saldi.nota] << nomeNelMessaggio(*v.a);
        }
    };
    try {
        inviaLotto(lotto);
    } catch (const ErroreMySql& e) {
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        // A lost connection takes nothing more, and blames no product (the batch may be in the shop
        // when its COMMIT was on its way).
        if (e.connessionePersa()) throw;
        const auto scritti = std::count_if(lotto.cbegin(), lotto.cend(), [](const ProdottoLotto& p) { return !p.voci.empty(); });
        if (scritti == 1) {
            // The one product the batch wrote is the refused one; the unchanged ones before it are in the shop.
            for (const ProdottoLotto& p : lotto) {
                if (!p.voci.empty()) throw ArticoloRifiutato(*p.articoli.back(), e.messaggio(), e.istruzione());
                passi(p);
            }
        }
        // Which product the shop refused, a statement of many cannot tell: the batch goes again
        // product by product, from the catalogue as the shop has it.
        catalogo = m_primaDelLotto;
        m_unoAllaVolta = true;
        for (const ProdottoLotto& p : lotto) scrivi(p.articoli);
        m_unoAllaVolta = false;
        return;
    }
    for (const ProdottoLotto& p : lotto) passi(p);
}

void ScritturaArticoli::inviaLotto(std::vector<ProdottoLotto>& lotto)
{
    std::vector<VoceLotto*> voci;
    for (ProdottoLotto& p : lotto)
        for (VoceLotto& v : p.voci) voci.push_back(&v);
    if (voci.empty()) return;
    std::vector<IstruzioneMySql> coda{{QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")}};
    QHash<qint64, qint64> reale;  // by provisional id
    auto id = [&reale](qint64 i) { return i < 0 ? reale.value(i, 0) : i; };
    // The new posts of a kind in one statement, their ids read back by their keys (the column
    // `chiave`, the row's value at `colonnaChiave`) with it.
    auto inserisci = [&](RigheMultiple righe, const QString& chiave, int colonnaChiave, const QString& tipo,
                         const QHash<qint64, qint64>& provvisori, const QString& fallimento) {
        if (righe.vuota()) return;
        righe.leggiId(QStringLiteral("SELECT ID, %1 FROM %2 WHERE ID>=LAST_INSERT_ID() AND post_type='%3' AND %1 IN (%4)")
                          .arg(chiave, posts, tipo, QStringLiteral("%1")),
                      colonnaChiave);
        righe.accoda(coda, fallimento);
        for (const QVariantList& r : c.eseguiInsieme(std::exchange(coda, {})).righe)
            if (provvisori.contains(r.at(1).toLongLong())) reale.insert(provvisori.value(r.at(1).toLongLong()), r.at(0).toLongLong());
        for (qint64 p : provvisori)
            if (!reale.contains(p)) throw ErroreMySql(fallimento + QStringLiteral("il negozio non restituisce il post inserito"));
    };
    // Products and parents first: the variations and pictures name them.
    for (const bool varianti : {false, true}) {
        const QString tipo = varianti ? QStringLiteral("product_variation") : QStringLiteral("product");
        RigheMultiple nuovi(QStringLiteral("INSERT INTO %1 %2").arg(posts, kColonnePost), 18);
        QHash<qint64, qint64> perMarcatore;
        for (const VoceLotto* v : voci) {
            if (!v->nuovo || v->x.variante() != varianti) continue;
            const Articolo& a = *v->a;
            // The dates, as the guid naming the id, follow with the batch's other rows.
            nuovi.aggiungi({1, varianti ? QString() : a.descrizione, titoloPost(a, varianti), estrattoPost(a, varianti),
                            QStringLiteral("publish"), QStringLiteral("closed"), QStringLiteral("closed"), v->nome, QString(),
                            QString(), QString(), varianti ? id(v->x.padre) : 0, QString(), varianti ? v->x.numero : 0, tipo,
                            QString(), 0, a.id});
            perMarcatore.insert(a.id, v->x.post);
        }
        inserisci(nuovi, QStringLiteral("Brenvolt_id"), 17, tipo, perMarcatore, QStringLiteral("Query post_1 fallita; Errore:"));
    }
    RigheMultiple immagini(QStringLiteral("INSERT INTO %1 %2").arg(posts, kColonnePost), 18);
    QHash<qint64, qint64> perProdotto;
    for (const VoceLotto* v : voci) {
        if (v->immagine != VoceLotto::Immagine::Nuova) continue;
        const NomiImmagine nomi = nomiImmagine(v->a->immagine, s.UsaCartelleAnnoMese == 1, data);
        const QString titolo = QString(nomi.base).remove(QLatin1Char(' '));
        immagini.aggiungi({1, QString(), titolo, QString(), QStringLiteral("inherit"), QStringLiteral("open"), QStringLiteral("closed"),
                           titolo.toLower(), QString(), QString(), QString(), id(v->x.post), guidImmagine(s, nomi), 0,
                           QStringLiteral("attachment"), QStringLiteral("image/jpeg"), 0, v->a->id});
        perProdotto.insert(id(v->x.post), v->x.immagine);
    }
    inserisci(immagini, QStringLiteral("post_parent"), 11, QStringLiteral("attachment"), perProdotto,
              QStringLiteral("Query di post-immagine -1 fallita; Errore:"));

    // The catalogue and the batch take the shop's ids.
    for (VoceLotto* v : voci) {
        const qint64 post = id(v->x.post);
        if (v->nuovo) {
            catalogo.presi.insert(post);
            catalogo.sku.insert(v->x.sku.toCaseFolded(), post);
            if (catalogo.post.value(v->a->id) == v->x.post) catalogo.post.insert(v->a->id, post);
            if (v->x.padreGruppo() && catalogo.padre.value(v->x.sku.toCaseFolded()) == v->x.post)
                catalogo.padre.insert(v->x.sku.toCaseFolded(), post);
            if (catalogo.varianti.contains(v->x.post)) catalogo.varianti.insert(post, catalogo.varianti.take(v->x.post));
            if (catalogo.immagine.contains(v->x.post)) catalogo.immagine.insert(post, catalogo.immagine.take(v->x.post));
        }
        if (v->immagine == VoceLotto::Immagine::Nuova) catalogo.immagine[post].id = id(v->x.immagine);
        v->x.post = post;
        v->x.padre = id(v->x.padre);
        v->x.immagine = id(v->x.immagine);
    }

    RigheMultiple esistenti = aggiornamentoPerId(posts, 8,
                                 QStringLiteral("t.post_content=v.c0,t.post_title=v.c1,t.post_excerpt=v.c2,t.post_name=ifnull(v.c3,"
                                                "t.post_name),t.guid=v.c4,t.post_modified=now(),t.post_modified_gmt=utc_timestamp(),"
                                                "t.post_parent=v.c5,t.post_type=v.c6,t.Brenvolt_id=v.c7"));
    RigheMultiple cambiate = aggiornamentoPerId(posts, 3,
                                QStringLiteral("t.post_title=v.c0,t.post_name=v.c1,t.guid=v.c2,t.post_modified=now(),"
                                               "t.post_modified_gmt=utc_timestamp()"));
    RigheMultiple nuovi = RigheMultiple::elenco(
        QStringLiteral("update %1 set guid=if(post_type='attachment',guid,concat(?,'/?post_type=',post_type,'&#038;p=',ID)),"
                       "post_date=now(),post_date_gmt=utc_timestamp(),post_modified=now(),post_modified_gmt=utc_timestamp() "
                       "where ID in (%2)")
            .arg(posts, QStringLiteral("%1")),
        1, {s.IndirizzoSito});
    Righe r;
    for (const VoceLotto* v : voci) {
        const Articolo& a = *v->a;
        const bool variante = v->x.variante();
        if (v->nuovo) {
            nuovi.aggiungi({v->x.post});
        } else {
            const QString tipo = variante ? QStringLiteral("product_variation") : QStringLiteral("product");
            esistenti.aggiungi({v->x.post, variante ? QString() : a.descrizione, titoloPost(a, variante), estrattoPost(a, variante),
                                v->nome,
                                s.IndirizzoSito + QStringLiteral("/?post_type=") + tipo + QStringLiteral("&#038;p=") + QString::number(v->x.post),
                                variante ? v->x.padre : 0, tipo, a.id});
        }
        if (v->immagine == VoceLotto::Immagine::Nuova) nuovi.aggiungi({v->x.immagine});
        if (v->immagine == VoceLotto::Immagine::Cambiata) {
            // The picture's record follows the file it now names, so the upload puts the file where
            // the metadata says it is.
            const NomiImmagine nomi = nomiImmagine(a.immagine, s.UsaCartelleAnnoMese == 1, data);
            const QString titolo = QString(nomi.base).remove(QLatin1Char(' '));
            cambiate.aggiungi({v->x.immagine, titolo, titolo.toLower(), guidImmagine(s, nomi)});
        }
        righeVoce(*v, r);
    }
    esistenti.accoda(coda, QStringLiteral("Query di Aggiornamento articolo fallita; Errore:"));
    cambiate.accoda(coda, QStringLiteral("Query di post-immagine -2 fallita; Errore:"));
    nuovi.accoda(coda, QStringLiteral("Query posts-guid Fallita; Errore:"));
    accodaRighe(r, coda);
    coda.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
    eseguiConConferma(c, coda, lotto.size());
}

void ScritturaArticoli::accodaRighe(const Righe& r, std::vector<IstruzioneMySql>& coda) const
{
    auto aggiungi = [](RigheMultiple& righe, const QVariantList& valori, int n) {
        for (qsizetype i = 0; i < valori.size(); i += n) righe.aggiungi(valori.mid(i, n));
    };
    // Only the taxonomies the transfer writes: tags and other terms stay. Of the categories, a post
    // leaves only this program's ("Senza categoria" included), and only when it moved to another
    // one: the categories given in the shop stay, and while it is in its category every one does.
    RigheMultiple togliRelazioni = RigheMultiple::elenco(
        QStringLiteral("DELETE r FROM %1 r inner join %2 x on x.term_taxonomy_id=r.term_taxonomy_id where r.object_id in (%3) "
                       "and (x.taxonomy in ('product_type','pa_taglia','pa_colore') or x.term_taxonomy_id=?)")
            .arg(tabRelazioni, tassonomie, QStringLiteral("%1")),
        1, {}, {catalogo.esaurito});
    aggiungi(togliRelazioni, r.esistenti, 1);
    togliRelazioni.accoda(coda, QStringLiteral("Query term_relationships-cancellazione per articolo fallita; Errore:"));
    RigheMultiple togliCategorie = RigheMultiple::elenco(
        QStringLiteral("DELETE r FROM %1 r inner join %2 x on x.term_taxonomy_id=r.term_taxonomy_id inner join %4 t "
                       "on t.term_id=x.term_id where r.object_id in (%3) and x.taxonomy='product_cat' and "
                       "(t.Brenvolt_id>0 or t.term_id=?)")
            .arg(tabRelazioni, tassonomie, QStringLiteral("%1"), c.tabella(QStringLiteral("terms"))),
        1, {}, {s.IdTermineSenzaCategoria});
    aggiungi(togliCategorie, r.spostati, 1);
    togliCategorie.accoda(coda, QStringLiteral("Query term_relationships-cancellazione per articolo fallita; Errore:"));
    // A category of the shop's owner that the article names the product may have already.
    RigheMultiple relazioni(QStringLiteral("INSERT IGNORE INTO %1 (object_id,term_taxonomy_id,term_order)").arg(tabRelazioni), 3);
    aggiungi(relazioni, r.relazioni, 3);
    relazioni.accoda(coda, QStringLiteral("Query term_relationships per articolo fallita; Errore:"));
    RigheMultiple lookup(QStringLiteral("INSERT INTO %1 (product_id,sku,`virtual`,downloadable,min_price,max_price,onsale,"
                                        "stock_quantity,stock_status,rating_count,average_rating,total_sales,tax_status,tax_class)")
                             .arg(tabLookup),
                         14,
                         QStringLiteral("ON DUPLICATE KEY UPDATE sku=VALUES(sku),min_price=VALUES(min_price),max_price=VALUES(max_price),"
                                        "onsale=VALUES(onsale),stock_quantity=VALUES(stock_quantity),stock_status=VALUES(stock_status),"
                                        "tax_class=VALUES(tax_class)"));
    for (qsizetype i = 0; i < r.lookup.size(); i += 8) {
        const QVariantList l = r.lookup.mid(i, 8);
        lookup.aggiungi({l[0], l[1], 0, 0, l[2], l[3], l[4], l[5], l[6], 0, 0, 0, QStringLiteral("taxable"), l[7]});
    }
    lookup.accoda(coda, QStringLiteral("Query wc_product_meta_lookup 1 per articolo fallita; Errore:"));
    // The products of ours that give up their code for a row a correction gave it to.
    RigheMultiple cessioni = RigheMultiple::tabella(
        QStringLiteral("UPDATE %1 t JOIN (%2) v ON v.id=t.post_id SET t.meta_value=v.sku WHERE t.meta_key='_sku'").arg(tabMeta, QStringLiteral("%1")),
        {QStringLiteral("id"), QStringLiteral("sku")});
    RigheMultiple cessioniLookup = RigheMultiple::tabella(
        QStringLiteral("UPDATE %1 t JOIN (%2) v ON v.id=t.product_id SET t.sku=v.sku").arg(tabLookup, QStringLiteral("%1")),
        {QStringLiteral("id"), QStringLiteral("sku")});
    aggiungi(cessioni, r.cessioni, 2);
    aggiungi(cessioniLookup, r.cessioni, 2);
    cessioni.accoda(coda, QStringLiteral("Query di aggiornamento _sku prodotto fallita; Errore:"));
    if (catalogo.lookup) cessioniLookup.accoda(coda, QStringLiteral("Query wc_product_meta_lookup 2 per articolo fallita; Errore:"));
    if (!r.togliMeta.isEmpty())
        coda.push_back({QStringLiteral("DELETE FROM %1 where %2").arg(tabMeta, r.togliMeta), r.valoriTogliMeta,
                        QStringLiteral("Query aggiornamento postmeta per articolo fallita; Errore:")});
    RigheMultiple meta(QStringLiteral("INSERT INTO %1 (post_id,meta_key,meta_value)").arg(tabMeta), 3);
    aggiungi(meta, r.meta, 3);
    meta.accoda(coda, QStringLiteral("Query postmeta per articolo fallita; Errore:"));
    if (!r.transitori.isEmpty()) {
        // The shop's caches of the lists a product shows (its variations, its prices, what is on
        // sale or out of stock): without this a variation added later stays out of sight.
        QVariantList nomi = r.transitori;
        for (const char* nome : {"wc_products_onsale", "wc_featured_products", "wc_outofstock_count", "wc_low_stock_count"})
            for (const char* tipo : {"_transient_", "_transient_timeout_"}) nomi << QLatin1String(tipo) + QLatin1String(nome);
        RigheMultiple opzioni = RigheMultiple::elenco(QStringLiteral("DELETE FROM %1 where option_name in (%2)").arg(tabOpzioni, QStringLiteral("%1")));
        aggiungi(opzioni, nomi, 1);
        opzioni.accoda(coda, QStringLiteral("Query di cancellazione delle opzioni transitorie fallita; Errore:"));
    }
}

}  // namespace shopsync::woocommerce
