/*
 * Adds to the shop the archive's sizes or colours it lacks, as attribute terms. Both attributes go
 * through one routine, which differs only in the keys and error texts picked at its start. It
 * reads the names and slugs already there, then writes three linked rows for each new name inside
 * one transaction, updating both sets as it goes so that later names see the earlier ones.
 */
#include "shopsync/woocommerce/TaglieColori.h"

#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/woocommerce/AiutiWoocommerce.h"
#include "shopsync/woocommerce/SlugWp.h"

#include <QSet>

namespace shopsync::woocommerce {

namespace {

struct Testi {
    const char *chiave, *tassonomia, *lettura, *termine, *meta, *tassonomiaFallita;
};

const Testi& testi(Attributo a)
{
    static const Testi taglia{"order_pa_taglia", "pa_taglia", "Query taglia Fallita; Errore:",
                              "Query terms-Taglie fallita; Errore:", "Query termmeta-Taglie fallita; Errore:",
                              "Query term_taxonomy-Taglia fallita; Errore:"};
    static const Testi colore{"order_pa_colore", "pa_colore", "Query colore Fallita; Errore:",
                              "Query terms-Colori fallita; Errore:", "Query termmeta-Colore fallita; Errore:",
                              "Query term_taxonomy-Colore fallita; Errore:"};
    return a == Attributo::Taglia ? taglia : colore;
}

}  // namespace

void trasferisciAttributo(ConnessioneMySql& c, Attributo attributo, const std::vector<Voce>& voci)
{
    const Testi& t = testi(attributo);
    const QString terms = c.tabella(QStringLiteral("terms")), termmeta = c.tabella(QStringLiteral("termmeta")),
                  tax = c.tabella(QStringLiteral("term_taxonomy"));
    // A term counts as a size or colour by its order meta row, as the shop's attribute pages list them.
    QSet<QString> presenti;
    const RigheMySql nomi = c.seleziona(QStringLiteral("SELECT t.name FROM %1 m inner join %2 t on t.term_id=m.term_id "
                                                       "where m.meta_key=?")
                                            .arg(termmeta, terms),
                                        {QLatin1String(t.chiave)}, QLatin1String(t.lettura));
    for (const QVariantList& r : nomi.righe) presenti.insert(r.at(0).toString());

    // The add-to-cart takes a posted value only as the slug WordPress makes of it.
    QSet<QString> slugUsati = slugTermini(c, QLatin1String(t.tassonomia));
    c.esegui(QStringLiteral("START TRANSACTION"), {}, QLatin1String(t.termine));
    try {
        for (const Voce& v : voci) {
            // The name is compared in the same form in which it is stored; otherwise one that
            // primi changes would be added again on the next run.
            const QString nome = primi(v.nome, 200);
            if (presenti.contains(nome)) continue;
            // "Blu" and "BLU" are different names but share the slug "blu", so the second gets
            // "blu-2". mid(3) drops "pa_", which leaves "taglia" or "colore" for a name whose slug
            // comes out empty.
            const QString slug = slugUnico(slugWordPress(nome), slugUsati, QLatin1String(t.tassonomia).mid(3));
            slugUsati.insert(slug);
            presenti.insert(nome);
            c.esegui(QStringLiteral("INSERT INTO %1 (name,slug,term_group,Brenvolt_id) VALUES(?,?,0,?)").arg(terms),
                     {nome, slug, v.id}, QLatin1String(t.termine));
            // Read before the next INSERT, as the two rows below must carry this term's id.
            const qint64 termine = qint64(c.ultimoId());
            // The query for existing names finds a term through this row; without it the next run
            // would add the name again.
            c.esegui(QStringLiteral("INSERT INTO %1 (term_id,meta_key,meta_value) VALUES(?,?,0)").arg(termmeta),
                     {termine, QLatin1String(t.chiave)}, QLatin1String(t.meta));
            c.esegui(QStringLiteral("INSERT INTO %1 (term_id,taxonomy,description,parent,count,Brenvolt_id) VALUES(?,?,'',0,0,?)").arg(tax),
                     {termine, QLatin1String(t.tassonomia), v.id}, QLatin1String(t.tassonomiaFallita));
        }
    } catch (const ErroreMySql&) {
        // Undoes the terms written so far; the bare throw then passes on the original refusal with
        // its step's text.
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        throw;
    }
    c.esegui(QStringLiteral("COMMIT"), {}, QLatin1String(t.tassonomiaFallita));
}

}  // namespace shopsync::woocommerce
