#include "shopsync/magento/ScritturaArticoli.h"

#include "shopsync/magento/ChiaveUrl.h"
#include "shopsync/magento/Trasferimento.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/Stato.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

// An article's rows: its products' values, addresses, categories, prices, picture and stock.
namespace shopsync::magento {

// The article's rows join the batch: what its products lack in the shop, nothing of what they
// hold already.
void ScritturaArticoli::scrivi(const Articolo& a, const Prodotti& trovati)
{
    const qsizetype prima = lotto.date();
    const bool taglieColori = s.TaglieColoriAttivi == 1;
    const qint64 categoria = a.categoria > 0 ? n.categorie.value(a.categoria, 0) : 0;
    const qint64 classeIva = n.classiIva.value(a.iva, 0);
    const bool varianti = taglieColori && vendutoComeVariante(d, n, colonne, a);
    const Promozione* promozione = d.promozione(a);
    const qint64 opzioneTaglia = taglieColori && !a.taglia.isEmpty() ? n.taglie.value(chiave(a.taglia), 0) : 0;
    const qint64 opzioneColore = taglieColori && !a.colore.isEmpty() ? n.colori.value(chiave(a.colore), 0) : 0;
    const QString codice = adatta("catalog_product_entity", "sku", a.codice);
    const QString sku = varianti ? skuVariante(a, trovati.prodotto) : codice;
    const QString entita = t("catalog_product_entity");
    const qint64 prodotto = trovati.prodotto, padre = trovati.padre, staccato = trovati.staccato;
    const bool nuovo = trovati.nuovo, padreNuovo = trovati.padreNuovo;
    // A configurable product shows one value of its variants' prices and weights, and the texts of
    // the code's first row, whichever variant's turn writes it: a run with nothing changed finds
    // them as they are.
    const Configurabile* gruppo = padre > 0 ? d.configurabile(a) : nullptr;
    const Articolo& testiPadre = padre > 0 ? *primaDelCodice.value(chiave(a.codice), &a) : a;
    // The parent is written in the turn of each of its variants, a new one's too: a code entered
    // again, or given to new rows, sells under it at once.
    const bool padreScrive = padre > 0;
    if (!nuovo && n.virtuali.contains(prodotto)) {
        accoda(QStringLiteral("UPDATE %1 SET type_id = 'simple' WHERE entity_id = ?").arg(entita), {prodotto},
               QStringLiteral("Query di Aggiornamento articolo 1 fallita; Errore:"));
        n.virtuali.remove(prodotto);
    }

    QList<qint64> prodotti{prodotto};
    if (padreScrive) prodotti << padre;
    // A product that comes to sell as a variant (a row corrected onto a code in sizes) shows through
    // its configurable product only, and gives up its own addresses: another product of its old code
    // takes them.
    if (varianti && !nuovo && n.righe.indirizziDi.contains(prodotto)) {
        accoda(QStringLiteral("DELETE FROM %1 WHERE entity_type = 'product' AND entity_id = ?").arg(t("url_rewrite")), {prodotto},
               QStringLiteral("Query di eliminazione url_rewrite 1 Fallita; Errore:"));
        n.righe.indirizziDi.remove(prodotto);
    }
    const bool immaginePadre = padreNuovo || ultimaDelCodice.value(chiave(a.codice)) == &a;
    const QString testoUpd = nuovo ? QStringLiteral("inserimento") : QStringLiteral("aggiornamento");
    const bool disponibile = a.giacenza > 0;

    Righe interi = valori("catalog_product_entity_int");
    if (nuovo || trovati.ripreso) interi.aggiungi({id.brenvoltProdotto, 0, prodotto, a.id});
    if (padre > 0) marca(interi, padre);
    const char* const tInteri = "catalog_product_entity_int";
    if (opzioneTaglia > 0) valore(interi, tInteri, id.taglia, prodotto, opzioneTaglia);
    if (opzioneColore > 0) valore(interi, tInteri, id.colore, prodotto, opzioneColore);
    for (qint64 p : prodotti) {
        // A variant shows through its configurable product only.
        const int visibilita = p == prodotto && varianti ? 1 : 4;
        valore(interi, tInteri, id.status, p, 1);
        valore(interi, tInteri, id.visibilita, p, visibilita);
        valore(interi, tInteri, id.taxClass, p, classeIva);
        valore(interi, tInteri, id.quantityAndStockStatus, p, p == prodotto && !disponibile ? 0 : 1);
    }
    if (staccato > 0 && staccato != prodotto) valore(interi, tInteri, id.visibilita, staccato, 1);
    accoda(interi, QStringLiteral("Query di %1 status articolo Fallita; Errore:").arg(testoUpd));
    // A size or colour the row no longer has leaves its product: the shop's filters would still find it there.
    if (taglieColori) {
        QVariantList tolti{prodotto};
        for (const auto& [attributo, opzione] : {std::pair{id.taglia, opzioneTaglia}, std::pair{id.colore, opzioneColore}})
            if (opzione == 0 && n.righe.valori.remove(chiaveValore(tInteri, prodotto, attributo)) > 0) tolti << attributo;
        if (tolti.size() > 1)
            accoda(QStringLiteral("DELETE FROM %1 WHERE store_id = 0 AND entity_id = ? AND attribute_id IN (%2)")
                       .arg(t(tInteri), segnaposti(tolti.size() - 1)),
                   tolti, QStringLiteral("Query di %1 status articolo Fallita; Errore:").arg(testoUpd));
    }

    // Prices, weight and the promotion of the day, each variant its own from its first run: the
    // storefront sells a size at its child's price, the standing discount taken off.
    const double prezzo = prezzoScontato(a);
    Righe decimali = valori("catalog_product_entity_decimal");
    Righe date = valori("catalog_product_entity_datetime");
    Righe registri = valori("catalog_product_entity_varchar");
    QSet<qint64> inPromozione;
    const char* const tDecimali = "catalog_product_entity_decimal";
    for (qint64 p : prodotti) {
        const bool delGruppo = p == padre && gruppo;
        const double peso = delGruppo ? gruppo->peso : a.peso;
        const Promozione* promo = !delGruppo ? promozione : gruppo->promozione ? &*gruppo->promozione : nullptr;
        valore(decimali, tDecimali, id.prezzo, p, delGruppo ? gruppo->prezzo : prezzo);
        if (peso > 0) valore(decimali, tDecimali, id.peso, p, peso);
        // The closing message names a product by its row, a configurable one by its code.
        const QString nome = p == padre ? a.codice : QStringList{a.codice, a.taglia, a.colore}.join(QLatin1Char(' ')).simplified();
        if (promo) {
            scriviPromozione(decimali, date, registri, p, *promo, nome);
            inPromozione.insert(p);
        } else {
            QList<qint64> suoi{a.id};
            if (p == padre)
                for (qint64 scelta : d.scelte.value(chiave(a.codice))) suoi << scelta;
            togliPromozione(decimali, date, p, nome, suoi);
        }
    }
    accoda(decimali, QStringLiteral("Query di %1 prezzo articolo Fallita; Errore:").arg(testoUpd));
    accoda(date, QStringLiteral("Query di %1 data inizio promozione articolo Fallita; Errore:").arg(testoUpd));
    accoda(registri, QStringLiteral("Query di %1 prezzo promozione articolo Fallita; Errore:").arg(testoUpd));

    // Addresses go to the product the shop shows on its own: the configurable one for variants.
    QList<qint64> visibili;
    if (padre == 0) visibili << prodotto;
    if (padreScrive) visibili << padre;
    // A variant's product takes a variant's key: the key it had as a product on its own is free for
    // its configurable one, or another.
    if (padre > 0)
        if (const auto k = n.chiaveDi.constFind(prodotto); k != n.chiaveDi.cend() && n.chiavi.value(comeChiaveNegozio(*k)) == prodotto)
            n.chiavi.remove(comeChiaveNegozio(*k));
    const QString chiaveUrl = visibili.isEmpty() ? QString() : scegliChiave(visibili.front(), testiPadre.descrizione);

    // Texts: a variant's product is named after its code, colour and size, its description goes to
    // the configurable product.
    const QString nomeVariante = codiceVariante(a);
    const QString chiaveVariante = ChiaveUrl(nomeVariante);
    const QString descrizione = testiPadre.dettagliata.isEmpty() ? testiPadre.descrizione : testiPadre.dettagliata;
    Righe lunghi = valori("catalog_product_entity_text");
    Righe brevi = valori("catalog_product_entity_varchar");
    auto lungo = [&](int attributo, qint64 p, const QString& v) {
        valore(lunghi, "catalog_product_entity_text", attributo, p, adatta("catalog_product_entity_text", "value", v));
    };
    auto breve = [&](int attributo, qint64 p, const QString& v) {
        valore(brevi, "catalog_product_entity_varchar", attributo, p, adatta("catalog_product_entity_varchar", "value", v));
    };
    for (qint64 p : prodotti) {
        const bool variante = p == prodotto && padre > 0;
        const QString& nome = variante ? a.descrizione : testiPadre.descrizione;
        if (!variante) lungo(id.descrizione, p, descrizione);
        lungo(id.metaParole, p, nome);
        breve(id.nome, p, variante ? nomeVariante : nome);
        breve(id.metaTitolo, p, nome);
        breve(id.metaDescrizione, p, nome);
        breve(id.optionsContainer, p, QStringLiteral("container2"));
        breve(id.urlKeyProdotto, p, variante ? chiaveVariante : chiaveUrl);
        breve(id.giftMessage, p, variante ? QStringLiteral("0") : QStringLiteral("2"));
        // The picture roles go to the product the shop shows: the configurable one for variants.
        const bool ruoli = !a.immagine.isEmpty() && (nuovo || QFileInfo(a.immagine).isFile());
        if (ruoli && !variante && (p != padre || immaginePadre))
            for (int ruolo : {id.immagine, id.immaginePiccola, id.miniatura}) breve(ruolo, p, PercorsoImmagine(a.immagine));
    }
    if (padre > 0 && id.codiceConfigurabile > 0)
        valore(brevi, "catalog_product_entity_varchar", id.codiceConfigurabile, padre, codiceRegistrabile(colonne, a.codice));
    accoda(lunghi, QStringLiteral("Query di %1 Descrizione articolo Fallita; Errore:").arg(testoUpd));
    accoda(brevi, QStringLiteral("Query di %1 Nome articolo Fallita; Errore:").arg(testoUpd));

    // A variant is sold under its code's configurable product alone: a row moved to another code
    // leaves the one it was sold under.
    togliPadri(prodotto, padre);
    if (staccato > 0 && staccato != prodotto) togliPadri(staccato, padre);
    if (padre > 0) {
        padriScritti.insert(padre);
        QList<qint64> figli{prodotto};
        if (staccato > 0 && staccato != prodotto) figli << staccato;
        Righe relazioni(QStringLiteral("INSERT IGNORE INTO %1 (parent_id, child_id)").arg(t("catalog_product_relation")), 2);
        Righe legamiSuper(QStringLiteral("INSERT IGNORE INTO %1 (product_id, parent_id)").arg(t("catalog_product_super_link")), 2);
        for (qint64 figlio : figli) {
            if (manca(legame("relazione", {padre, figlio}))) relazioni.aggiungi({padre, figlio});
            if (manca(legame("super", {figlio, padre}))) legamiSuper.aggiungi({figlio, padre});
            n.righe.padriDi[figlio].insert(padre);
        }
        accoda(relazioni, QStringLiteral("Query di inserimento relazioni articolo Fallita; Errore:"));
        accoda(legamiSuper, QStringLiteral("Query di inserimento catalog_product_super_link Fallita; Errore:"));
        Righe indice(QStringLiteral("INSERT IGNORE INTO %1 (entity_id, attribute_id, store_id, value)").arg(t("catalog_product_index_eav")), 4);
        Righe superAttributi(QStringLiteral("INSERT INTO %1 (product_id, attribute_id, position)").arg(t("catalog_product_super_attribute")), 3);
        const QString fallimentoSuper = QStringLiteral("Query di inserimento attributo taglia x indice 2 articolo Fallita; Errore:");
        const std::pair<int, qint64> scelte[] = {{id.taglia, opzioneTaglia}, {id.colore, opzioneColore}};
        for (const auto& [attributo, opzione] : scelte) {
            if (opzione <= 0) continue;
            if (manca(legame("eav", {padre, attributo, id.website, opzione}))) indice.aggiungi({padre, attributo, id.website, opzione});
            // The configurable product offers each attribute its variants differ by, once, with its
            // label once it is in.
            if (n.superAttributi.contains(coppia(padre, attributo))) continue;
            superAttributi.aggiungi({padre, attributo, 0});
            lotto.perChiavi(QStringLiteral("INSERT INTO %2 (product_super_attribute_id, store_id, use_default, value) SELECT "
                                           "product_super_attribute_id, 0, 0, IF(attribute_id = %4, 'Taglia', 'Colore') FROM %3 "
                                           "WHERE (product_id, attribute_id) IN (%1) ORDER BY product_super_attribute_id")
                                .arg(QStringLiteral("%1"), t("catalog_product_super_attribute_label"), t("catalog_product_super_attribute"),
                                     QString::number(id.taglia)),
                            {padre, attributo}, fallimentoSuper);
            n.superAttributi.insert(coppia(padre, attributo));
        }
        accoda(superAttributi, fallimentoSuper);
        accoda(indice, QStringLiteral("Query di inserimento attributo taglia x indice articolo Fallita; Errore:"));
    }

    // The products are in the article's category, and in those the shop's owner gave them. One
    // that moved (not yet in the category) leaves the others this program made, and the listings
    // and addresses in those; one already there keeps every link.
    QSet<qint64> spostati;
    for (qint64 p : prodotti)
        if (categoria > 0 && !n.righe.categorieDi.value(p).contains(categoria)) spostati.insert(p);
    // The product the shop shows on its own is new, or has addresses to rebuild.
    scriviIndirizzi(visibili, chiaveUrl, categoria, padre > 0 ? padreNuovo : nuovo, spostati);
    QSet<qint64> lasciate;
    QList<qint64> daTogliere;
    Righe collegamenti(QStringLiteral("INSERT IGNORE INTO %1 (category_id, product_id, position)").arg(t("catalog_category_product")), 3);
    for (qint64 p : prodotti) {
        if (!spostati.contains(p)) continue;
        QSet<qint64>& attuali = n.righe.categorieDi[p];
        collegamenti.aggiungi({categoria, p, 1});
        attuali.insert(categoria);
        const QSet<qint64> vecchie = QSet<qint64>(attuali).intersect(n.categorieNostre) - QSet<qint64>{categoria};
        if (vecchie.isEmpty()) continue;
        daTogliere << p;
        lasciate += vecchie;
        attuali -= vecchie;
    }
    if (!lasciate.isEmpty()) {
        QVariantList chiavi;
        for (qint64 p : daTogliere) chiavi << p;
        for (qint64 k : std::as_const(lasciate)) chiavi << k;
        accoda(QStringLiteral("DELETE FROM %1 WHERE product_id IN (%2) AND category_id IN (%3)")
                   .arg(t("catalog_category_product"), QStringLiteral("?,").repeated(daTogliere.size()).chopped(1),
                        QStringLiteral("?,").repeated(lasciate.size()).chopped(1)),
               chiavi, QStringLiteral("Query di aggiornamento Categoria articolo Fallita; Errore:"));
        // Their listings, up the tree through this program's categories, where the new one does not list them.
        QSet<qint64> catena, fuori;
        for (qint64 cat = categoria; cat > 0 && n.albero.value(cat).padre > 0; cat = n.albero.value(cat).padre) catena.insert(cat);
        for (qint64 k : std::as_const(lasciate))
            for (qint64 cat = k; n.categorieNostre.contains(cat); cat = n.albero.value(cat).padre)
                if (!catena.contains(cat)) fuori.insert(cat);
        QVariantList elenchi;
        for (qint64 p : visibili)
            for (qint64 cat : std::as_const(fuori))
                if (n.righe.legami.remove(legame("indice", {cat, p, id.website}))) elenchi << p << cat;
        if (!elenchi.isEmpty())
            accoda(QStringLiteral("DELETE FROM %1 WHERE store_id = ? AND (product_id, category_id) IN (%2)")
                       .arg(t("catalog_category_product_index"), QStringLiteral("(?,?),").repeated(elenchi.size() / 2).chopped(1)),
                   QVariantList{id.website} + elenchi, QStringLiteral("Query di aggiornamento Categoria articolo Fallita; Errore:"));
    }
    if (categoria > 0) {
        accoda(collegamenti, QStringLiteral("Query di inserimento Categoria articolo Fallita; Errore:"));
        // The category and its ancestors below the root list the product.
        Righe indice(QStringLiteral("INSERT IGNORE INTO %1 (category_id, product_id, position, is_parent, store_id, visibility)")
                         .arg(t("catalog_category_product_index")), 6);
        for (qint64 p : visibili)
            for (qint64 cat = categoria; cat > 0 && n.albero.value(cat).padre > 0; cat = n.albero.value(cat).padre)
                if (manca(legame("indice", {cat, p, id.website}))) indice.aggiungi({cat, p, 1, 1, id.website, 4});
        accoda(indice, QStringLiteral("Query di inserimento Categoria articolo Fallita; Errore:"));
    }

    // The listing's price: the promotion's while it runs, or the special price the shop's owner set.
    Righe indicePrezzi(QStringLiteral("INSERT INTO %1 (entity_id, customer_group_id, website_id, tax_class_id, price, final_price, "
                                      "min_price, max_price)").arg(t("catalog_product_index_price")), 8,
                       QStringLiteral("ON DUPLICATE KEY UPDATE tax_class_id = VALUES(tax_class_id), price = VALUES(price), "
                                      "final_price = VALUES(final_price), min_price = VALUES(min_price), max_price = VALUES(max_price)"));
    // A configurable product's: its variants' lowest price, and the lowest and highest they sell at.
    // A row showing the archive's figures without the owner's sale stands as well: the shop's
    // indexer, not this program, answers for the owner's save and for the days it starts and ends,
    // so a run that changed nothing writes nothing.
    const auto listino = [&](qint64 p, bool conProprietario) {
        double finale = prezzo;
        if (inPromozione.contains(p) && promozione) finale = std::min(prezzo, promozione->prezzo);
        else if (const auto s = conProprietario && p == prodotto ? specialeDelProprietario(p) : std::nullopt) finale = std::min(prezzo, *s);
        if (p == padre && gruppo) {
            const auto [minimo, massimo] = conProprietario ? fascia(*gruppo) : std::pair{gruppo->finaleMinimo, gruppo->finaleMassimo};
            return std::array<double, 5>{double(classeIva), gruppo->prezzo, minimo, minimo, massimo};
        }
        return std::array<double, 5>{double(classeIva), prezzo, finale, finale, finale};
    };
    const auto uguali = [](const std::array<double, 5>& x, const std::array<double, 5>& y) {
        return std::equal(x.cbegin(), x.cend(), y.cbegin(), [](double a, double b) { return std::abs(a - b) < 0.00005; });
    };
    for (qint64 p : prodotti) {
        const std::array<double, 5> voluti = listino(p, true), nostri = listino(p, false);
        for (qint64 g : n.gruppi) {
            const QString k = QString::number(p) + QLatin1Char('|') + QString::number(g);
            const auto attuali = n.righe.prezzi.constFind(k);
            if (attuali != n.righe.prezzi.cend() && (uguali(*attuali, voluti) || uguali(*attuali, nostri))) continue;
            indicePrezzi.aggiungi({p, g, id.website, classeIva, voluti[1], voluti[2], voluti[3], voluti[4]});
            n.righe.prezzi.insert(k, voluti);
        }
    }
    accoda(indicePrezzi, QStringLiteral("Query di %1 catalog_product_index_price Fallita; Errore:").arg(testoUpd));

    scriviImmagine(a, padreScrive && !immaginePadre ? QList<qint64>{prodotto} : prodotti);

    // Stock: the article's own quantity, in stock while it has some (a product the shop took out
    // of stock after a sale is back on sale when restocked); a configurable product holds none and
    // manages none, and is back in stock with any of its variants.
    Righe scorte(QStringLiteral("INSERT INTO %1 (notify_stock_qty, product_id, stock_id, qty, min_qty, use_config_min_qty, is_qty_decimal, "
                                "backorders, use_config_backorders, min_sale_qty, use_config_min_sale_qty, max_sale_qty, "
                                "use_config_max_sale_qty, is_in_stock, use_config_notify_stock_qty, manage_stock, use_config_manage_stock, "
                                "stock_status_changed_auto, use_config_qty_increments, qty_increments, use_config_enable_qty_inc, "
                                "enable_qty_increments, is_decimal_divided, website_id)").arg(t("cataloginventory_stock_item")),
                 24, QStringLiteral("ON DUPLICATE KEY UPDATE qty = VALUES(qty), is_in_stock = VALUES(is_in_stock)"));
    Righe stato(QStringLiteral("INSERT INTO %1 (product_id, stock_id, website_id, qty, stock_status)").arg(t("cataloginventory_stock_status")), 5,
                QStringLiteral("ON DUPLICATE KEY UPDATE qty = VALUES(qty), stock_status = VALUES(stock_status)"));
    Righe siti(QStringLiteral("INSERT IGNORE INTO %1 (product_id, website_id)").arg(t("catalog_product_website")), 2);
    for (qint64 p : prodotti)
        if (manca(legame("sito", {p, id.website}))) siti.aggiungi({p, id.website});
    QList<qint64> conScorte = prodotti;
    if (padre > 0 && !padreScrive) conScorte << padre;
    for (qint64 p : conScorte) {
        const bool proprio = p == prodotto;
        if (!proprio && !padreNuovo && !disponibile) continue;
        const int inStock = proprio ? (disponibile ? 1 : 0) : 1;
        const std::pair<double, int> voluto{proprio ? a.giacenza : 0.0, inStock};
        if (const auto i = n.righe.scorte.constFind(p); i == n.righe.scorte.cend() || !pari(*i, voluto))
            scorte.aggiungi({1, p, id.stock, voluto.first, 0, 1, 0, 0, 1, 1, 1, 10000, 1, inStock, 1, proprio ? 1 : 0, 1, 0, 1, 1, 1, 0, 0, 0});
        if (const auto i = n.righe.statiScorte.constFind(p); i == n.righe.statiScorte.cend() || !pari(*i, voluto))
            stato.aggiungi({p, id.stock, 0, voluto.first, inStock});
        n.righe.scorte.insert(p, voluto);
        n.righe.statiScorte.insert(p, voluto);
    }
    accoda(scorte, QStringLiteral("Query di %1 quantità articolo Fallita; Errore:").arg(testoUpd));
    accoda(stato, QStringLiteral("Query di %1 quantità articolo 2 Fallita; Errore:").arg(testoUpd));
    // With the shop's inventory sources, the default source holds the article's quantity too.
    const QString skuNegozio = n.sku.value(prodotto, sku);
    const std::pair<double, int> sorgente{a.giacenza, disponibile ? 1 : 0};
    const auto sorgenteAttuale = n.righe.sorgenti.constFind(chiave(skuNegozio));
    if (colonne.haTabella(QStringLiteral("inventory_source_item"))
        && (sorgenteAttuale == n.righe.sorgenti.cend() || !pari(*sorgenteAttuale, sorgente))) {
        n.righe.sorgenti.insert(chiave(skuNegozio), sorgente);
        Righe sorgenti(QStringLiteral("INSERT INTO %1 (source_code, sku, quantity, status)").arg(t("inventory_source_item")), 4,
                       QStringLiteral("ON DUPLICATE KEY UPDATE quantity = VALUES(quantity), status = VALUES(status)"));
        sorgenti.aggiungi({QStringLiteral("default"), skuNegozio, a.giacenza, disponibile ? 1 : 0});
        accoda(sorgenti, QStringLiteral("Query di %1 quantità articolo 3 Fallita; Errore:").arg(testoUpd));
    }
    accoda(siti, QStringLiteral("Query di inserimento website Fallita; Errore:"));
    // A product the turn changed shows when; one the shop holds as it is sends nothing at all.
    const bool cambiato = lotto.date() != prima || staccato > 0;
    if (cambiato)
        for (const auto& [p, fatto] : {std::pair{prodotto, nuovo}, std::pair{padre, padreNuovo}})
            if (p > 0 && !fatto)
                lotto.perChiavi(QStringLiteral("UPDATE %2 SET updated_at = now() WHERE entity_id IN (%1)").arg(QStringLiteral("%1"), entita), {p},
                                QStringLiteral("Query di Aggiornamento articolo 1 fallita; Errore:"));
    if (cambiato || nuovo || padreNuovo) {
        scrittiLotto << prodotti;
        if (staccato > 0) scrittiLotto << staccato;
        if (categoria > 0) categorieLotto << categoria;
        for (qint64 k : std::as_const(lasciate)) categorieLotto << k;
    }
}

void ScritturaArticoli::togliPadri(qint64 figlio, qint64 tenuto)
{
    const auto padri = n.righe.padriDi.find(figlio);
    if (padri == n.righe.padriDi.end()) return;
    const QString fallimento = QStringLiteral("Query di eliminazione relazioni articolo Fallita; Errore:");
    for (qint64 vecchio : QSet<qint64>(*padri)) {
        if (vecchio == tenuto) continue;
        // One whose every variant is this program's is its own, and still is once the last has left
        // it (an earlier version marked none): the run that takes it off finds it so.
        if (n.configurabili.contains(vecchio) && !n.configurabiliMarcati.contains(vecchio)) {
            bool nostro = true;
            for (const QString& k : std::as_const(n.righe.legami))
                if (k.startsWith(QLatin1String("super|")) && k.section(u'|', 2, 2).toLongLong() == vecchio)
                    nostro = nostro && n.articoloDi.contains(k.section(u'|', 1, 1).toLongLong());
            if (nostro) {
                Righe interi = valori("catalog_product_entity_int");
                marca(interi, vecchio);
                accoda(interi, QStringLiteral("Query di aggiornamento status articolo Fallita; Errore:"));
            }
        }
        if (n.righe.legami.remove(legame("super", {figlio, vecchio})))
            lotto.perChiavi(QStringLiteral("DELETE FROM %2 WHERE (product_id, parent_id) IN (%1)")
                                .arg(QStringLiteral("%1"), t("catalog_product_super_link")),
                            {figlio, vecchio}, fallimento);
        if (n.righe.legami.remove(legame("relazione", {vecchio, figlio})))
            lotto.perChiavi(QStringLiteral("DELETE FROM %2 WHERE (parent_id, child_id) IN (%1)")
                                .arg(QStringLiteral("%1"), t("catalog_product_relation")),
                            {vecchio, figlio}, fallimento);
        padri->remove(vecchio);
        padriLasciati.insert(vecchio);
        scrittiLotto << vecchio;
    }
}

void ScritturaArticoli::marca(Righe& interi, qint64 configurabile)
{
    if (n.configurabiliMarcati.contains(configurabile)) return;
    interi.aggiungi({id.brenvoltProdotto, 0, configurabile, kMarcaConfigurabile});
    n.configurabiliMarcati.insert(configurabile);
    n.configurabiliNostri.insert(configurabile);
}

// The product's url key: that of its description, with "-1", "-2"… when another product or a
// category already holds it, or another product's page its path, as the shop makes one unique. A
// key the product holds of its description stays its own: the order products are met in, or a key
// given up later in the run, moves none.
QString ScritturaArticoli::scegliChiave(qint64 prodotto, const QString& descrizione)
{
    // Room is left for the suffix and ".html" in the request path; a name with nothing a key keeps
    // is known by the product's id.
    const QString formato = ChiaveUrl(descrizione);
    const QString radice = adatta("catalog_product_entity_varchar", "value",
                                  TestoPerColonna(formato.isEmpty() ? QString::number(prodotto) : formato,
                                                  {240, 0, ColonnaTesto::Insieme::Utf8mb4}));
    const auto libera = [&](const QString& k) {
        const auto h = n.chiavi.constFind(comeChiaveNegozio(k));
        return (h == n.chiavi.cend() || *h == prodotto) && paginaLibera(percorsoPagina(k), prodotto);
    };
    const auto dellaRadice = [&](const QString& k) {
        if (k == radice) return true;
        bool numero = false;
        return k.startsWith(radice + QLatin1Char('-')) && k.mid(radice.size() + 1).toUInt(&numero) > 0 && numero;
    };
    const auto vecchia = n.chiaveDi.constFind(prodotto);
    QString k = radice;
    if (vecchia != n.chiaveDi.cend() && dellaRadice(*vecchia) && libera(*vecchia)) k = *vecchia;
    else
        for (int i = 1; !libera(k); ++i) k = radice + QLatin1Char('-') + QString::number(i);
    if (vecchia != n.chiaveDi.cend() && n.chiavi.value(comeChiaveNegozio(*vecchia)) == prodotto) n.chiavi.remove(comeChiaveNegozio(*vecchia));
    n.chiavi.insert(comeChiaveNegozio(k), prodotto);
    n.chiaveDi.insert(prodotto, k);
    return k;
}

// A path too long for the column is cut before its ".html": the storefront finds a page only by it.
QString ScritturaArticoli::percorsoPagina(const QString& radice) const
{
    const QString suffisso = QStringLiteral(".html");
    const QString tutto = adatta("url_rewrite", "request_path", radice + suffisso);
    if (tutto.endsWith(suffisso)) return tutto;
    // The suffix's room comes from the path: its characters take no fewer bytes than the suffix's.
    QString r = adatta("url_rewrite", "request_path", radice).left(tutto.size() - suffisso.size());
    if (!r.isEmpty() && r.back().isHighSurrogate()) r.chop(1);
    return r + suffisso;
}

// Another product's page (an off-sale one keeps its addresses) holds its path: the shop would keep
// that address and find no page for the new key.
bool ScritturaArticoli::paginaLibera(const QString& percorso, qint64 prodotto) const
{
    const QString k = comeChiaveNegozio(percorso);
    const auto h = n.righe.paginaDi.constFind(k);
    if (h == n.righe.paginaDi.cend() || *h == prodotto) return true;
    const QStringList indirizzi = n.righe.indirizziDi.value(*h);
    return std::none_of(indirizzi.cbegin(), indirizzi.cend(), [&](const QString& i) {
        return i.section(QLatin1Char('|'), 3, 3) == QLatin1String("\\N") && comeChiaveNegozio(i.section(QLatin1Char('|'), 1, 1)) == k;
    });
}

// The plain address of each product and one per category level above the default category, in
// every store view, rebuilt for a product already in the shop unless it holds just these. A product
// that stays in its category keeps its addresses in the other categories, as it keeps the links.
void ScritturaArticoli::scriviIndirizzi(const QList<qint64>& tutti, const QString& chiaveUrl, qint64 categoria, bool nuovo,
                                        const QSet<qint64>& spostati)
{
    auto percorso = [&](const QString& radice) { return percorsoPagina(radice); };
    // The categories the addresses name: the article's and its ancestors'.
    QList<qint64> catena;
    for (qint64 cat = categoria; cat > s.CategoriaPredefinita;) {
        const auto nodo = n.albero.constFind(cat);
        if (nodo == n.albero.cend() || nodo->percorsoUrl.isEmpty()) break;
        catena << cat;
        cat = nodo->padre;
    }
    QList<qint64> prodotti;
    QVariantList rimasti, partiti;  // the products rebuilt that stay in their category, that moved
    std::vector<QVariantList> righe;
    for (qint64 p : tutti) {
        const QString destinazione = QStringLiteral("catalog/product/view/id/") + QString::number(p);
        std::vector<QVariantList> proprie;
        for (int vista : id.viste) {
            proprie.push_back({QStringLiteral("product"), p, percorso(chiaveUrl), destinazione, 0, vista, 1, QVariant()});
            for (qint64 cat : std::as_const(catena))
                proprie.push_back({QStringLiteral("product"), p, percorso(n.albero.value(cat).percorsoUrl + QLatin1Char('/') + chiaveUrl),
                                   destinazione + QStringLiteral("/category/") + QString::number(cat), 0, vista, 1, metadati(cat)});
        }
        QStringList volute;
        for (const QVariantList& r : proprie) volute << indirizzo(r.at(5), r.at(2), r.at(3), r.at(7));
        volute.sort();
        QStringList& attuali = n.righe.indirizziDi[p];
        const bool spostato = spostati.contains(p);
        // In its category, the addresses in the other categories are none of this turn's.
        QStringList altre;
        if (!spostato)
            for (const QString& i : std::as_const(attuali))
                if (const qint64 cat = categoriaIndirizzo(i.section(QLatin1Char('|'), 2, 2)); cat > 0 && !catena.contains(cat)) altre << i;
        QStringList mie = attuali;
        for (const QString& i : std::as_const(altre)) mie.removeOne(i);
        if (mie == volute) continue;
        // Its page is its own from now, unless another's holds the path (the shop keeps that one).
        if (const QString pagina = percorso(chiaveUrl); paginaLibera(pagina, p)) n.righe.paginaDi.insert(comeChiaveNegozio(pagina), p);
        attuali = altre + volute;
        attuali.sort();
        prodotti << p;
        (spostato ? partiti : rimasti) << p;
        righe.insert(righe.end(), proprie.begin(), proprie.end());
    }
    if (prodotti.isEmpty()) return;
    const QString indirizzi = t("url_rewrite");
    // The addresses in the shop owner's categories stay with the links to them; a product that
    // stays in its category keeps those in this program's other categories too.
    if (!nuovo && !partiti.isEmpty())
        accoda(QStringLiteral("DELETE FROM %1 WHERE entity_type = 'product' AND entity_id IN (%2) AND (metadata IS NULL OR "
                              "(target_path LIKE '%/category/%' AND CAST(SUBSTRING_INDEX(target_path, '/category/', -1) AS UNSIGNED) "
                              "IN (SELECT entity_id FROM %3 WHERE attribute_id = ?)))")
                   .arg(indirizzi, segnaposti(partiti.size()), t("catalog_category_entity_int")),
               partiti + QVariantList{id.brenvoltCategoria}, QStringLiteral("Query di eliminazione url_rewrite 1 Fallita; Errore:"));
    if (!nuovo && !rimasti.isEmpty()) {
        QVariantList valori = rimasti;
        for (qint64 cat : std::as_const(catena)) valori << cat;
        accoda(QStringLiteral("DELETE FROM %1 WHERE entity_type = 'product' AND entity_id IN (%2) AND (metadata IS NULL%3)")
                   .arg(indirizzi, segnaposti(rimasti.size()),
                        catena.isEmpty() ? QString()
                                         : QStringLiteral(" OR (target_path LIKE '%/category/%' AND CAST(SUBSTRING_INDEX(target_path, "
                                                          "'/category/', -1) AS UNSIGNED) IN (%1))").arg(segnaposti(catena.size()))),
               valori, QStringLiteral("Query di eliminazione url_rewrite 1 Fallita; Errore:"));
    }
    // An address another product already holds stays with it.
    Righe inserite(QStringLiteral("INSERT IGNORE INTO %1 (entity_type, entity_id, request_path, target_path, redirect_type, store_id, "
                                  "is_autogenerated, metadata)").arg(indirizzi), 8);
    bool livelli = false;
    for (const QVariantList& r : righe) {
        inserite.aggiungi(r);
        livelli |= !r.at(7).isNull();
    }
    accoda(inserite, QStringLiteral("Query di inserimento url_rewrite articolo Fallita; Errore:"));
    // The category of each address by a category's level, once the addresses are in; a product's
    // addresses already listed stay as they are.
    if (livelli)
        for (qint64 p : prodotti)
            lotto.perChiavi(QStringLiteral("INSERT INTO %2 (url_rewrite_id, category_id, product_id) SELECT u.url_rewrite_id, "
                                           "CAST(SUBSTRING_INDEX(u.target_path, '/', -1) AS UNSIGNED), u.entity_id FROM %3 u "
                                           "WHERE u.entity_type = 'product' AND u.metadata IS NOT NULL AND u.entity_id IN (%1) "
                                           "AND NOT EXISTS (SELECT 1 FROM %2 l WHERE l.url_rewrite_id = u.url_rewrite_id)")
                                .arg(QStringLiteral("%1"), t("catalog_url_rewrite_product_category"), indirizzi),
                            {p}, QStringLiteral("Query di inserimento url_rewrite articolo Fallita; Errore:"));
}

// The gallery of each product that shows the article's picture holds that picture as the only one
// of this program's entries, as the product page reads it: the shop's entry of the file (made by
// the batch when the shop has none, whichever product shows it), with the product's value and link
// rows. The photos the shop's owner added stay.
void ScritturaArticoli::scriviImmagine(const Articolo& a, const QList<qint64>& prodotti)
{
    if (!esisteImmagine(a.immagine)) return;
    const QString nome = adatta("catalog_product_entity_media_gallery", "Brenvolt_Nome", nomeImmagine(a.immagine));
    const QString fallimento = QStringLiteral("Query di inserimento Immagine articolo Fallita; Errore:");
    RigheNegozio& r = n.righe;
    const qint64 voce = n.galleria.value(chiave(nome), 0);
    if (voce <= 0) return;
    auto nostre = [&](const QSet<qint64>& voci) { return QSet<qint64>(voci).intersect(n.vociNostre); };
    QList<qint64> daScrivere;
    for (qint64 p : prodotti) {
        const QSet<qint64> sola{voce};
        if (nostre(r.galleriaDi.value(p)) != sola || nostre(r.valoriGalleriaDi.value(p)) != sola) daScrivere << p;
    }
    if (daScrivere.isEmpty()) return;
    Righe valori(QStringLiteral("INSERT INTO %1 (value_id, store_id, entity_id, label, position, disabled)")
                     .arg(t("catalog_product_entity_media_gallery_value")), 6);
    Righe legami(QStringLiteral("INSERT INTO %1 (value_id, entity_id)").arg(t("catalog_product_entity_media_gallery_value_to_entity")), 2);
    QVariantList conAltre;  // products that show other entries of ours too
    QSet<qint64> altreVoci;
    for (qint64 p : daScrivere) {
        QSet<qint64>& mostrate = r.galleriaDi[p];
        QSet<qint64>& conValore = r.valoriGalleriaDi[p];
        if (!conValore.contains(voce)) valori.aggiungi({voce, 0, p, QStringLiteral("Image"), 1, 0});
        if (!mostrate.contains(voce)) legami.aggiungi({voce, p});
        const QSet<qint64> altre = nostre(mostrate + conValore) - QSet<qint64>{voce};
        if (!altre.isEmpty()) conAltre << p;
        for (qint64 v : altre) {
            r.prodottiDiVoce[v].remove(p);
            mostrate.remove(v);
            conValore.remove(v);
            altreVoci.insert(v);
            lasciate.insert(v);
        }
        mostrate.insert(voce);
        conValore.insert(voce);
        r.prodottiDiVoce[voce].insert(p);
    }
    if (!conAltre.isEmpty()) {
        QVariantList altre;
        for (qint64 v : altreVoci) altre << v;
        const QString prodottiIn = QStringLiteral("?,").repeated(conAltre.size()).chopped(1);
        const QString vociIn = QStringLiteral("?,").repeated(altre.size()).chopped(1);
        for (const char* tabella : {"catalog_product_entity_media_gallery_value", "catalog_product_entity_media_gallery_value_to_entity"})
            accoda(QStringLiteral("DELETE FROM %1 WHERE value_id IN (%2) AND entity_id IN (%3)").arg(t(tabella), vociIn, prodottiIn),
                   altre + conAltre, fallimento);
    }
    accoda(valori, fallimento);
    accoda(legami, fallimento);
}

// The entries this program made that no product shows any more, after the whole batch (a later
// article may show one again), go; the shop's keys take their rows along.
void ScritturaArticoli::togliOrfane()
{
    QVariantList orfane;
    for (qint64 v : std::as_const(lasciate))
        if (n.vociNostre.contains(v) && n.righe.prodottiDiVoce.value(v).isEmpty()) orfane << v;
    lasciate.clear();
    if (orfane.isEmpty()) return;
    accoda(QStringLiteral("DELETE FROM %1 WHERE value_id IN (%2)")
               .arg(t("catalog_product_entity_media_gallery"), QStringLiteral("?,").repeated(orfane.size()).chopped(1)),
           orfane, QStringLiteral("Query di inserimento Immagine articolo Fallita; Errore:"));
    for (const QVariant& v : orfane) {
        n.vociNostre.remove(v.toLongLong());
        n.righe.prodottiDiVoce.remove(v.toLongLong());
    }
    for (auto i = n.galleria.begin(); i != n.galleria.end();)
        if (orfane.contains(*i)) i = n.galleria.erase(i);
        else ++i;
}

}  // namespace shopsync::magento
