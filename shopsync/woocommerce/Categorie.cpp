/*
 * Writes the archive's categories into the WooCommerce tables and recounts their products. The
 * transfer first reads which categories and slugs the shop has, then takes the archive's one at a
 * time: an id without a term is inserted together with the rows that depend on it, a known one is
 * updated in place. Two maps and a set of slugs carry the result of each category to the next, so
 * a child finds a parent made moments before. The recount is one statement and counts right only
 * once the products are tied to their categories.
 */
#include "shopsync/woocommerce/Categorie.h"

#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/woocommerce/AiutiWoocommerce.h"
#include "shopsync/woocommerce/NomiImmagine.h"
#include "shopsync/woocommerce/SlugWp.h"
#include "shopsync/woocommerce/Verifica.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace shopsync::woocommerce {

namespace {

// Blanks and control characters off both ends, as the titles always had them.
QString senzaSpaziEsterni(const QString& t)
{
    // The text kept is the half-open range da to a: for two blanks, "Borse", a blank and a tab it
    // is 2 to 7, so five characters. A title of blanks alone moves da to the end and gives an
    // empty string. Unlike QString::trimmed, a no-break space (U+00A0) stays.
    qsizetype da = 0, a = t.size();
    while (da < a && t.at(da).unicode() <= 0x20) ++da;
    while (a > da && t.at(a - 1).unicode() <= 0x20) --a;
    return t.mid(da, a - da);
}

}  // namespace

void trasferisciCategorie(ConnessioneMySql& c, const std::vector<Voce>& categorie, const StatoWoocommerce& s,
                          const QDate& data)
{
    const QString terms = c.tabella(QStringLiteral("terms")), tax = c.tabella(QStringLiteral("term_taxonomy")),
                  posts = c.tabella(QStringLiteral("posts")), meta = c.tabella(QStringLiteral("postmeta")),
                  albero = c.tabella(QStringLiteral("wc_category_lookup")), termmeta = c.tabella(QStringLiteral("termmeta"));
    // A shop without the category tree table of later versions does without it.
    const bool conAlbero = c.haTabella(QStringLiteral("wc_category_lookup"));
    // Kept up to date through the whole run, so two categories of the same name in one transfer do
    // not end with the same slug.
    QSet<QString> slugUsati = slugTermini(c, QStringLiteral("product_cat"));

    // The shop's categories by archive id, read once: a size or colour term sharing the id is no category.
    QHash<qint64, qint64> termine;
    QHash<qint64, QString> attuali;  // slug by term
    // Both rows must carry the same marker, so a term whose taxonomy row lacks it counts as absent
    // and would be inserted again. Should two terms share an archive id, the later insert into the
    // hash replaces the earlier, and the highest term_id wins.
    const RigheMySql presenti = c.seleziona(
        QStringLiteral("SELECT t.Brenvolt_id, t.term_id, t.slug FROM %1 t inner join %2 x on x.term_id=t.term_id and "
                       "x.Brenvolt_id=t.Brenvolt_id where x.taxonomy='product_cat' and t.Brenvolt_id>0 order by t.term_id")
            .arg(terms, tax),
        {}, QStringLiteral("Query di aggiornamento delle Categorie fallita; Errore:"));
    for (const QVariantList& r : presenti.righe) {
        termine.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
        attuali.insert(r.at(1).toLongLong(), r.at(2).toString());
    }

    // Order matters here: a new child whose parent has not been written yet gets parent 0 and no
    // ancestor rows, and a later transfer does not mend it, since the update touches name, slug
    // and term_group alone.
    for (const Voce& cat : categorie) {
        const QString nome = primi(cat.nome, 200);
        // The slug comes from the shortened name, so it is the name as stored that the comparison
        // further down works with.
        const QString base = slugWordPress(nome);
        c.esegui(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Query terms fallita; Errore:"));
        try {
            qint64 t = termine.value(cat.id, 0);
            QString slug;
            if (t == 0) {
                slug = slugUnico(base, slugUsati, QStringLiteral("categoria"));
                // The marker goes on the term here and on its taxonomy row below; the query that
                // finds existing categories asks for both.
                c.esegui(QStringLiteral("INSERT INTO %1 (name,slug,term_group,Brenvolt_id) VALUES(?,?,0,?)").arg(terms),
                         {nome, slug, cat.id}, QStringLiteral("Query terms fallita; Errore:"));
                // Read at once: the taxonomy insert below draws an automatic id of its own and
                // would replace this one.
                t = qint64(c.ultimoId());
                const qint64 padre = cat.padre > 0 ? termine.value(cat.padre, 0) : 0;
                // Each category is its own ancestor in this table, and the copy from the parent
                // relies on that. With category 7 under 3, the parent's rows are (3,7) and (7,7);
                // a new 9 under 7 writes (9,9), then copies (3,9) and (7,9).
                if (conAlbero)
                    c.esegui(QStringLiteral("INSERT INTO %1 (category_tree_id,category_id) VALUES(?,?)").arg(albero), {t, t},
                             QStringLiteral("Query wc_category_lookup fallita; Errore:"));
                // The shop lists a category's products under each of its ancestors, not the parent alone.
                if (conAlbero && padre > 0)
                    c.esegui(QStringLiteral("INSERT INTO %1 (category_tree_id,category_id) SELECT category_tree_id,? FROM %1 "
                                            "WHERE category_id=?").arg(albero),
                             {t, padre}, QStringLiteral("Query wc_category_lookup catSuperiore fallita; Errore:"));
                // No products yet: the article phase counts them.
                c.esegui(QStringLiteral("INSERT INTO %1 (term_id,taxonomy,description,parent,count,Brenvolt_id) "
                                        "VALUES(?,'product_cat','',?,0,?)")
                             .arg(tax),
                         {t, padre, cat.id}, QStringLiteral("Query term_taxonomy fallita; Errore:"));
                // An attachment without a file would be a broken entry of the media library.
                const bool conImmagine = esisteImmagine(cat.immagine);
                if (conImmagine) {
                    qint64 genitore = 0;
                    if (cat.padre > 0)
                        genitore = c.id(QStringLiteral("SELECT ID FROM %1 where Brenvolt_id = ? order by ID limit 1").arg(posts),
                                        {cat.padre}, QStringLiteral("Query di parent_id-terms fallita; Errore:"))
                                       .value_or(0);
                    // Worked out once, so that the address, the attached file and the metadata
                    // below name the same folder and file.
                    const NomiImmagine nomi = nomiImmagine(cat.immagine, s.UsaCartelleAnnoMese == 1, data);
                    const QString guid = guidImmagine(s, nomi);
                    const QString titolo = senzaSpaziEsterni(cat.nome);
                    c.esegui(QStringLiteral("INSERT INTO %1 (post_author,post_date,post_date_gmt,post_content,post_title,post_excerpt,"
                                            "post_status,comment_status,ping_status,post_name,to_ping,pinged,post_modified,"
                                            "post_modified_gmt,post_content_filtered,post_parent,guid,menu_order,post_type,"
                                            "post_mime_type,comment_count,Brenvolt_id) VALUES(1,now(),utc_timestamp(),'',?,'',"
                                            "'inherit','closed','closed',?,'','',now(),utc_timestamp(),'',?,?,0,'attachment',"
                                            "'image/jpeg',0,?)")
                                 .arg(posts),
                             {titolo, primi(titolo.toLower(), 200), genitore, guid, cat.id},
                             QStringLiteral("Query categorie posts fallita; Errore:"));
                    // Taken before the thumbnail row is inserted, for the same reason as the
                    // term's id: the termmeta row has an automatic id too.
                    const qint64 allegato = qint64(c.ultimoId());
                    // The picture the shop shows for the category.
                    c.esegui(QStringLiteral("INSERT INTO %1 (term_id,meta_key,meta_value) VALUES (?,'thumbnail_id',?)").arg(termmeta),
                             {t, allegato}, QStringLiteral("Query di termmeta della categoria fallita; Errore:"));
                    // WordPress puts its uploads folder in front of this value, so it has to be
                    // the relative path and not the full address.
                    c.esegui(QStringLiteral("INSERT INTO %1 (post_id,meta_key,meta_value) VALUES (?,'_wp_attached_file',?)").arg(meta),
                             {allegato, nomi.relativo}, QStringLiteral("Query di postmeta fallita; Errore:"));
                    c.esegui(QStringLiteral("INSERT INTO %1 (post_id,meta_key,meta_value) VALUES (?,'_wp_attachment_metadata',?)")
                                 .arg(meta),
                             {allegato, metadatiCategoria(nomi, s)}, QStringLiteral("Query di postmeta2 fallita; Errore:"));
                }
            } else {
                // A slug the shop already resolves to this category stays, suffix and all.
                slug = attuali.value(t);
                static const QRegularExpression suffisso(QStringLiteral("-[0-9]+$"));
                // With base "scarpe", a stored "scarpe-2" loses its suffix, matches and stays, so
                // links to it keep working. After a rename to base "stivali" neither test matches
                // and a new slug is made. The plain comparison comes first for a base that itself
                // ends in a number: "linea-2024" would be cut to "linea" and taken for a changed
                // name.
                if (slug != base && QString(slug).remove(suffisso) != base) {
                    // The old slug is given up before the new one is chosen, so it no longer
                    // counts as taken, here or for the categories that follow.
                    slugUsati.remove(slug);
                    slug = slugUnico(base, slugUsati, QStringLiteral("categoria"));
                }
                c.esegui(QStringLiteral("UPDATE %1 SET name=?,slug=?,term_group=0 where term_id=?").arg(terms), {nome, slug, t},
                         QStringLiteral("Query di aggiornamento terms fallita; Errore:"));
            }
            c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Query term_taxonomy_id-conto Fallita; Errore:"));
            // Recorded only after the COMMIT, so the maps hold no term that a rollback has
            // removed.
            termine.insert(cat.id, t);
            attuali.insert(t, slug);
            slugUsati.insert(slug);
        } catch (const ErroreMySql&) {
            // The error is thrown on and ends the loop: the categories before this one stay
            // committed, those after it are not tried.
            c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
}

// Covers all the product categories of the shop, including those without a marker. A category
// without published products gets 0, since count(*) over no rows is 0; a product in two categories
// counts in both, and variations do not count, being posts of another type.
void contaProdottiCategorie(ConnessioneMySql& c)
{
    // As the shop recounts a term: its published products, those of its subcategories apart.
    c.esegui(QStringLiteral("UPDATE %1 x SET x.count=(SELECT count(*) FROM %2 r inner join %3 p on p.ID=r.object_id "
                            "WHERE r.term_taxonomy_id=x.term_taxonomy_id and p.post_type='product' and p.post_status='publish') "
                            "WHERE x.taxonomy='product_cat'")
                 .arg(c.tabella(QStringLiteral("term_taxonomy")), c.tabella(QStringLiteral("term_relationships")),
                      c.tabella(QStringLiteral("posts"))),
             {}, QStringLiteral("Query term_taxonomy_id-conto Fallita; Errore:"));
}

}  // namespace shopsync::woocommerce
