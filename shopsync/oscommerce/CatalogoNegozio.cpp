#include "shopsync/oscommerce/CatalogoNegozio.h"

#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Stato.h"

namespace shopsync::oscommerce {

QStringList statoProdotto(const QVariantList& prodotto, const QString& nome, const QString& descrizione, int lingue,
                          const QString& categorie)
{
    QStringList s;
    for (const QVariant& v : prodotto) s << v.toString();
    return s << nome << descrizione << QString::number(lingue) << categorie;
}

QString chiave(qint64 prodotto, const QString& resto) { return QString::number(prodotto) + QLatin1Char('|') + ChiaveNome(resto); }

QString daiCollegamentiNostri(const ConnessioneMySql& c)
{
    return QStringLiteral("%1 k LEFT JOIN %2 g ON g.categories_id = k.categories_id WHERE (k.categories_id = 0 OR g.Brenvolt_id > 0)")
        .arg(c.tabella(QStringLiteral("products_to_categories")), c.tabella(QStringLiteral("categories")));
}

CatalogoNegozio leggiNegozio(ConnessioneMySql& c, const StatoSincronizzatore& s, const RegistriOscommerce& registri, const RigheDelWeb& web)
{
    CatalogoNegozio n;
    n.marche = perMarcatore(c, "manufacturers", "manufacturers_id");
    n.categorie = perMarcatore(c, "categories", "categories_id");
    n.classiIva = perMarcatore(c, "tax_class", "tax_class_id");
    const QString lettura = QStringLiteral("Query di aggiornamento degli Articoli fallita; Errore:");
    const QString prodotti = c.tabella(QStringLiteral("products"));
    // The program's products: by the whole code each stands for with sizes and colours, by marker
    // without (read backwards: of two with one marker the first wins, as a look-up finds it). Without,
    // a row takes back none that sells the options made while they were on: it would sell them again.
    std::vector<ProdottoDelProgramma> nostri;
    QSet<qint64> inVendita;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT products_id, IFNULL(products_model, ''), Brenvolt_id, %2, "
                                                            "products_status, %3 FROM %1 WHERE Brenvolt_id > 0 ORDER BY products_id DESC")
                                                 .arg(prodotti, registri.codici ? QStringLiteral("IFNULL(Brenvolt_codice, '')") : QStringLiteral("''"),
                                                      s.TaglieColoriAttivi ? QStringLiteral("0")
                                                                           : QStringLiteral("products_id IN (SELECT products_id FROM %1)")
                                                                                 .arg(c.tabella(QStringLiteral("products_attributes")))),
                                             {}, QStringLiteral("Lettura della tabella products fallita; Errore:")).righe) {
        const qint64 id = r.at(0).toLongLong(), marcatore = r.at(2).toLongLong();
        // Of two with one marker (one made while the sizes were on), the one on sale.
        const bool attivo = r.at(4).toInt() == 1;
        if (attivo) inVendita.insert(id);
        if (attivo || !inVendita.contains(n.perMarcatore.value(marcatore, 0))) n.perMarcatore.insert(marcatore, id);
        n.marcatori.insert(id, marcatore);
        n.modelli.insert(id, r.at(1).toString());
        n.codici.insert(id, r.at(3).toString());
        if (r.at(5).toInt() != 1) nostri.push_back({id, r.at(1).toString(), marcatore, r.at(3).toString(), r.at(4).toInt() == 1});
    }
    if (s.TaglieColoriAttivi) n.perCodice = ProdottiPerCodice(web, nostri, 12);
    else n.ripresi = ProdottiRipresi(web, nostri, 12);
    if (s.TaglieColoriAttivi) {
        // The values in every language at once: by name in the shop's language, and each value standing
        // for those its names (in any language) find there, as the archive's names find them. The
        // products' many rows go bare: a join would multiply them by the languages.
        const RigheMySql v = c.seleziona(
            QStringLiteral("SELECT products_options_values_id, products_options_values_name, language_id = ? FROM %1 "
                           "ORDER BY products_options_values_id DESC").arg(c.tabella(QStringLiteral("products_options_values"))),
            {s.IdLingua}, QStringLiteral("Query di ricerca dell' Id Taglia per articolo fallita; Errore:"));
        for (const QVariantList& r : v.righe)
            if (r.at(2).toInt() == 1) n.valori.insert(ChiaveNome(r.at(1).toString()), r.at(0).toLongLong());
        QHash<qint64, QList<qint64>> nomi;
        for (const QVariantList& r : v.righe)
            if (const qint64 k = n.valori.value(ChiaveNome(r.at(1).toString()), 0); k > 0 && !nomi[r.at(0).toLongLong()].contains(k))
                nomi[r.at(0).toLongLong()] << k;
        const QString fallimento = QStringLiteral("Query di aggiornamento verifica attributo Fallita; Errore:");
        for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT products_id, options_values_id, options_id, "
                                                                "CONCAT(options_values_price, '/', price_prefix) FROM %1")
                                                     .arg(c.tabella(QStringLiteral("products_attributes"))),
                                                 {}, fallimento).righe) {
            // By the option the row sells it under: a value's name may be a size's and a code's size and colour both.
            const qint64 prodotto = r.at(0).toLongLong(), valore = r.at(1).toLongLong();
            const int opzione = r.at(2).toInt();
            n.righeAttributi[prodotto].push_back({opzione, valore});
            for (const qint64 k : nomi.value(valore)) {
                n.attributi.insert(chiaveAttributo(prodotto, opzione, k));
                n.prezzi.insert(chiaveAttributo(prodotto, opzione, k), r.at(3).toString());
            }
        }
    }
    // Numbers as the columns keep them, so the archive's values compare as text.
    const RigheMySql st = c.seleziona(
        QStringLiteral("SELECT p.products_id, p.products_quantity, p.products_model, p.products_image, p.products_price, "
                       "p.products_weight, p.products_tax_class_id, p.manufacturers_id, p.products_status, IFNULL(d.products_name, ''), "
                       "IFNULL(d.products_description, ''), (SELECT count(*) FROM %2 x WHERE x.products_id = p.products_id), "
                       "(SELECT GROUP_CONCAT(k.categories_id ORDER BY k.categories_id) FROM %3 AND k.products_id = p.products_id) "
                       "FROM %1 p LEFT JOIN %2 d ON d.products_id = p.products_id AND d.language_id = ?")
            .arg(prodotti, c.tabella(QStringLiteral("products_description")), daiCollegamentiNostri(c)),
        {s.IdLingua}, lettura);
    for (const QVariantList& r : st.righe)
        n.stato.insert(r.at(0).toLongLong(), statoProdotto(r.mid(1, 8), r.at(9).toString(), r.at(10).toString(), r.at(11).toInt(),
                                                           r.at(12).toString()));
    // The specials apart: a product's in one text could be cut at the server's limit of a group's text.
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT specials_id, products_id, CONCAT_WS('/', specials_new_products_price, "
                                                            "IFNULL(specials_date_added, '-'), IFNULL(specials_last_modified, '-'), "
                                                            "IFNULL(expires_date, '-'), status), %2 FROM %1 ORDER BY specials_id")
                                                 .arg(c.tabella(QStringLiteral("specials")),
                                                      registri.promozioni ? QStringLiteral("IFNULL(Brenvolt_promozione, '')")
                                                                          : QStringLiteral("''")),
                                             {}, lettura).righe)
        n.speciali[r.at(1).toLongLong()].push_back({r.at(0).toLongLong(), r.at(2).toString(), r.at(3).toString()});
    const RigheMySql im = c.seleziona(QStringLiteral("SELECT products_id, image FROM %1").arg(c.tabella(QStringLiteral("products_images"))),
                                      {}, QStringLiteral("Query di ricerca della immagine per articolo fallita; Errore:"));
    for (const QVariantList& r : im.righe) n.immagini.insert(chiave(r.at(0).toLongLong(), r.at(1).toString()));
    return n;
}

}  // namespace shopsync::oscommerce
