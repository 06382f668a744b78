#include "shopsync/magento/ScritturaArticoli.h"

#include "shopsync/magento/ChiaveUrl.h"
#include "shopsync/magento/Trasferimento.h"
#include "shopsync/magento/VariantiRitirate.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/Stato.h"

#include <algorithm>
#include <optional>
#include <tuple>

// The batches of a transfer: the articles' products found or made, their rows sent together.
namespace shopsync::magento {

QString codiceRegistrabile(const ColonneNegozio& colonne, const QString& codice)
{
    return colonne.adatta(QStringLiteral("catalog_product_entity_varchar"), QStringLiteral("value"), codice);
}

qint64 configurabileDelCodice(const CatalogoNegozio& n, const ColonneNegozio& colonne, const QString& codice)
{
    if (const auto r = n.configurabilePerCodice.constFind(chiave(codiceRegistrabile(colonne, codice)));
        r != n.configurabilePerCodice.cend() && n.configurabili.contains(*r))
        return *r;
    // One made before the record was kept holds the code as its sku; one recorded for another code
    // (alike in the sku's column) is that code's.
    const qint64 k = n.perSku.value(chiave(colonne.adatta(QStringLiteral("catalog_product_entity"), QStringLiteral("sku"), codice)), 0);
    return n.configurabili.contains(k) && n.configurabiliNostri.contains(k) && !n.codiceRegistrato.contains(k) ? k : 0;
}

bool vendutoComeVariante(const DatiArchivio& d, const CatalogoNegozio& n, const ColonneNegozio& colonne, const Articolo& a)
{
    if (d.haVarianti(a)) return true;
    if (a.codice.isEmpty() || (a.taglia.isEmpty() && a.colore.isEmpty()) || d.righePerCodice.value(chiave(a.codice), 0) != 1) return false;
    return configurabileDelCodice(n, colonne, a.codice) != 0;
}

// The article's products, found or to be made, before the batch writes anything: an article the
// run refuses is refused here, with nothing of it written or noted. A product to be made has a
// provisional id until the batch makes it; so has the gallery entry of a picture the shop lacks.
// A row's product is the one this program made for it (its marker), or one it made for the row's
// code and took off with the code's old row: never a product the shop owner made, nor one of
// another row, whatever sku it holds.
Prodotti ScritturaArticoli::prepara(const Articolo& a)
{
    const bool taglieColori = s.TaglieColoriAttivi == 1;
    const qint64 categoria = a.categoria > 0 ? n.categorie.value(a.categoria, 0) : 0;
    const qint64 classeIva = n.classiIva.value(a.iva, 0);
    const bool varianti = taglieColori && vendutoComeVariante(d, n, colonne, a);
    const qint64 opzioneTaglia = taglieColori && !a.taglia.isEmpty() ? n.taglie.value(chiave(a.taglia), 0) : 0;
    const qint64 opzioneColore = taglieColori && !a.colore.isEmpty() ? n.colori.value(chiave(a.colore), 0) : 0;
    // An article goes with the registries it names, or not at all: not in the root category no menu
    // lists, untaxed, or in a size no customer can choose.
    if (a.categoria > 0 && categoria == 0)
        throw ArticoloRifiutato(a, motivoMancante(Anagrafica::Categoria, a.nomeCategoria.isEmpty() ? nomeVoce(d.categorie, a.categoria)
                                                                                                  : a.nomeCategoria));
    if (a.iva > 0 && classeIva == 0) throw ArticoloRifiutato(a, motivoMancante(Anagrafica::Iva, nomeVoce(d.iva, a.iva)));
    if (taglieColori && !a.taglia.isEmpty() && opzioneTaglia == 0) throw ArticoloRifiutato(a, motivoMancante(Anagrafica::Taglia, a.taglia));
    if (taglieColori && !a.colore.isEmpty() && opzioneColore == 0) throw ArticoloRifiutato(a, motivoMancante(Anagrafica::Colore, a.colore));
    const QString codice = adatta("catalog_product_entity", "sku", a.codice);
    Prodotti p;
    // A row without size or colour is never sold as a configurable product, which nobody could buy.
    // A code sold in sizes left with that row (or with none, then given to it): the row is sold on
    // its own, and this program's configurable product gives the code up.
    if (taglieColori && !varianti)
        if (const qint64 k = configurabileDelCodice(n, colonne, a.codice)) lasciaConfigurabile(k, a);
    p.prodotto = n.perMarcatore.value(a.id, 0);
    // With sizes and colours, a product alone is the row's own only: a variant's product another row
    // took (an earlier version's) or a configurable product is not.
    if (taglieColori && !varianti && (n.configurabili.contains(p.prodotto) || presi.contains(p.prodotto))) p.prodotto = 0;
    // A code deleted (or withdrawn, or taken off the web) and entered again is one product: the one
    // this program took off with the old row, back on sale, and no second of the same sku.
    if (p.prodotto == 0) p.prodotto = ripresa(varianti ? adatta("catalog_product_entity", "sku", codiceVariante(a)) : codice, a);
    if (p.prodotto > 0 && ripresa(n.sku.value(p.prodotto), a) == p.prodotto) prendi(p, a);
    // A product alone is sold under its row's code, a corrected one too: one of this program's off
    // sale with its old row gives the code up; where another product holds it (the shop owner's, or
    // another row's), the row's id follows the code.
    if (!varianti && p.prodotto > 0 && !n.configurabili.contains(p.prodotto) && chiave(n.sku.value(p.prodotto)) != chiave(codice)) {
        lasciaCodice(codice, a);
        rinominaVariante(p.prodotto, skuUnico(codice, a, p.prodotto));
    }
    p.nuovo = p.prodotto == 0;
    p.padre = varianti ? configurabileDelCodice(n, colonne, a.codice) : 0;
    if (varianti && p.padre == 0) {
        // A code sold alone until now, as a simple product of this program's for one of its rows (or
        // taken off with its old row): that product becomes a variant of the configurable product
        // made here, which takes the code and the product's address. Where another product holds the
        // code (the shop owner's, or another code's cut to the column), the configurable product is
        // sold beside it.
        if (const qint64 semplice = soloDelCodice(codice, a)) {
            p.staccato = semplice;
            staccaSemplice(p.staccato, a);
        }
        p.padre = daCreare("configurable", skuUnico(codice, a, 0), 0);
        p.padreNuovo = true;
        n.codiceRegistrato.insert(p.padre, codiceRegistrabile(colonne, a.codice));
        n.configurabilePerCodice.insert(chiave(codiceRegistrabile(colonne, a.codice)), p.padre);
    }
    if (p.nuovo) p.prodotto = daCreare("simple", varianti ? skuVariante(a) : skuUnico(codice, a, 0), a.id);
    else if (varianti && p.prodotto != p.staccato) rinominaVariante(p.prodotto, skuVariante(a, p.prodotto));
    presi.insert(p.prodotto);
    if (esisteImmagine(a.immagine)) {
        const QString nome = adatta("catalog_product_entity_media_gallery", "Brenvolt_Nome", nomeImmagine(a.immagine));
        if (!n.galleria.contains(chiave(nome))) {
            const qint64 voce = --provvisori;
            nuoveVoci.push_back({voce, nome, adatta("catalog_product_entity_media_gallery", "value", PercorsoImmagine(a.immagine))});
            n.galleria.insert(chiave(nome), voce);
            n.vociNostre.insert(voce);
        }
    }
    return p;
}

QString codiceVariante(const Articolo& a)
{
    QString base = a.codice;
    if (!a.colore.isEmpty()) base += QLatin1Char('-') + a.colore;
    if (!a.taglia.isEmpty()) base += QLatin1Char('-') + a.taglia;
    return base;
}

QString ScritturaArticoli::skuVariante(const Articolo& a, qint64 prodotto) const { return skuUnico(codiceVariante(a), a, prodotto); }

QString skuConId(const ColonneNegozio& colonne, const QString& base, qint64 id, int altro)
{
    const auto adatta = [&](const QString& sku) { return colonne.adatta(QStringLiteral("catalog_product_entity"), QStringLiteral("sku"), sku); };
    const QString fine = QLatin1Char('-') + QString::number(id) + (altro > 0 ? QLatin1Char('-') + QString::number(altro) : QString());
    const QString sku = adatta(base + fine);
    // A long code cut to the column keeps the id at its end.
    return sku.endsWith(fine) ? sku : adatta(base.left(std::max<qsizetype>(0, sku.size() - fine.size())) + fine);
}

bool skuDellaRiga(const ColonneNegozio& colonne, const QString& sku, const QString& codice, qint64 id)
{
    if (chiave(sku) == chiave(colonne.adatta(QStringLiteral("catalog_product_entity"), QStringLiteral("sku"), codice))) return true;
    const qsizetype trattino = sku.lastIndexOf(QLatin1Char('-'));
    bool numero = false;
    const int altro = trattino < 0 ? 0 : sku.mid(trattino + 1).toInt(&numero);
    return chiave(sku) == chiave(skuConId(colonne, codice, id, 0)) || (numero && altro > 0 && chiave(sku) == chiave(skuConId(colonne, codice, id, altro)));
}

QString ScritturaArticoli::skuUnico(const QString& base, const Articolo& a, qint64 prodotto) const
{
    const QString sku = adatta("catalog_product_entity", "sku", base);
    const qint64 altro = n.perSku.value(chiave(sku), 0);
    if (altro == 0 || altro == prodotto) return sku;
    for (int i = 0;; ++i) {
        const QString unico = skuConId(colonne, base, a.id, i);
        if (const qint64 chi = n.perSku.value(chiave(unico), 0); chi == 0 || chi == prodotto) return unico;
    }
}

qint64 ScritturaArticoli::soloDelCodice(const QString& codice, const Articolo& a) const
{
    if (const qint64 semplice = n.perSku.value(chiave(codice), 0); semplice > 0 && delCodice(semplice, a)) return semplice;
    QList<qint64> righe(d.scelte.value(chiave(a.codice)).cbegin(), d.scelte.value(chiave(a.codice)).cend());
    std::sort(righe.begin(), righe.end());
    for (qint64 articolo : std::as_const(righe)) {
        const qint64 q = n.perMarcatore.value(articolo, 0);
        const QSet<qint64> padri = n.righe.padriDi.value(q);
        if (q > 0 && !n.configurabili.contains(q) && !presi.contains(q)
            && std::none_of(padri.cbegin(), padri.cend(), [&](qint64 k) { return n.configurabili.contains(k); }))
            return q;
    }
    return 0;
}

bool ScritturaArticoli::delCodice(qint64 prodotto, const Articolo& a) const
{
    const auto articolo = n.articoloDi.constFind(prodotto);
    if (articolo == n.articoloDi.cend() || n.configurabili.contains(prodotto)) return false;
    if (const Articolo* suo = articoli.value(*articolo, nullptr)) return chiave(suo->codice) == chiave(a.codice);
    if (!d.web.letta) return true;
    const auto codice = d.web.codici.constFind(*articolo);
    return codice == d.web.codici.cend() || chiave(*codice) == chiave(a.codice);
}

qint64 ScritturaArticoli::ripresa(const QString& sku, const Articolo& a) const
{
    const qint64 p = n.perSku.value(chiave(sku), 0);
    const auto suo = n.articoloDi.constFind(p);
    if (p <= 0 || suo == n.articoloDi.cend() || *suo == a.id || n.configurabili.contains(p) || presi.contains(p)) return 0;
    return d.web.letta && !d.web.codici.contains(*suo) ? p : 0;
}

void ScritturaArticoli::prendi(Prodotti& p, const Articolo& a)
{
    const qint64 vecchio = n.articoloDi.value(p.prodotto);
    if (n.perMarcatore.value(vecchio) == p.prodotto) n.perMarcatore.remove(vecchio);
    n.perMarcatore.insert(a.id, p.prodotto);
    n.articoloDi.insert(p.prodotto, a.id);
    p.ripreso = true;
}

void ScritturaArticoli::rinominaVariante(qint64 prodotto, const QString& sku)
{
    const QString attuale = n.sku.value(prodotto);
    if (attuale == sku) return;
    const QString fallimento = QStringLiteral("Query di Aggiornamento articolo 1 fallita; Errore:");
    accoda(QStringLiteral("UPDATE %1 SET sku = ? WHERE entity_id = ?").arg(t("catalog_product_entity")), {sku, prodotto}, fallimento);
    if (colonne.haTabella(QStringLiteral("inventory_source_item"))) {
        // The stock row moves with it, unless another product still holds the old sku (two products
        // of one sku, from before): that one keeps it, and this one's turn writes its own.
        const bool condiviso =
            std::count_if(n.sku.cbegin(), n.sku.cend(), [&](const QString& altro) { return chiave(altro) == chiave(attuale); }) > 1;
        // No product holds the new sku: a stock row of it is nobody's.
        accoda(QStringLiteral("DELETE FROM %1 WHERE sku = ?").arg(t("inventory_source_item")), {sku}, fallimento);
        n.righe.sorgenti.remove(chiave(sku));
        if (!condiviso) {
            accoda(QStringLiteral("UPDATE %1 SET sku = ? WHERE sku = ?").arg(t("inventory_source_item")), {sku, attuale}, fallimento);
            if (const auto i = n.righe.sorgenti.constFind(chiave(attuale)); i != n.righe.sorgenti.cend()) {
                const auto sorgente = *i;
                n.righe.sorgenti.remove(chiave(attuale));
                n.righe.sorgenti.insert(chiave(sku), sorgente);
            }
        }
    }
    n.sku.insert(prodotto, sku);
    if (n.perSku.value(chiave(attuale)) == prodotto) {
        n.perSku.remove(chiave(attuale));
        for (auto i = n.sku.cbegin(); i != n.sku.cend(); ++i)
            if (chiave(*i) == chiave(attuale)) n.perSku.insert(chiave(attuale), i.key());
    }
    n.perSku.insert(chiave(sku), prodotto);
}

// The configurable product goes off sale with the variants no row of the run stands for; its sku,
// addresses and url key go free for the product of `a`, which the run sells alone.
void ScritturaArticoli::lasciaConfigurabile(qint64 padre, const Articolo& a)
{
    const QString fallimento = QStringLiteral("Query di Aggiornamento articolo 1 fallita; Errore:");
    const QString sku = skuLasciato(a.codice, padre);
    accoda(QStringLiteral("UPDATE %1 SET sku = ? WHERE entity_id = ?").arg(t("catalog_product_entity")), {sku, padre}, fallimento);
    accoda(QStringLiteral("DELETE FROM %1 WHERE entity_type = 'product' AND entity_id = ?").arg(t("url_rewrite")), {padre},
           QStringLiteral("Query di eliminazione url_rewrite 1 Fallita; Errore:"));
    // It stands for no code any more.
    accoda(QStringLiteral("DELETE FROM %1 WHERE attribute_id IN (?, ?) AND entity_id = ?").arg(t("catalog_product_entity_varchar")),
           {id.urlKeyProdotto, id.codiceConfigurabile, padre}, fallimento);
    n.righe.valori.remove(chiaveValore("catalog_product_entity_varchar", padre, id.codiceConfigurabile));
    if (const QString codice = n.codiceRegistrato.take(padre); n.configurabilePerCodice.value(chiave(codice)) == padre)
        n.configurabilePerCodice.remove(chiave(codice));
    if (const auto k = n.chiaveDi.constFind(padre); k != n.chiaveDi.cend()) {
        if (n.chiavi.value(comeChiaveNegozio(*k)) == padre) n.chiavi.remove(comeChiaveNegozio(*k));
        n.chiaveDi.erase(k);
    }
    n.righe.valori.remove(chiaveValore("catalog_product_entity_varchar", padre, id.urlKeyProdotto));
    n.righe.indirizziDi.remove(padre);
    n.perSku.remove(chiave(n.sku.value(padre)));
    n.perSku.insert(chiave(sku), padre);
    n.sku.insert(padre, sku);
    // Off sale with its variants but the row's own product, which leaves it in its turn.
    QList<qint64> spenti{padre};
    const qint64 proprio = n.perMarcatore.value(a.id, 0);
    for (const QString& k : std::as_const(n.righe.legami))
        if (k.startsWith(QLatin1String("super|")) && k.section(u'|', 2, 2).toLongLong() == padre)
            if (const qint64 figlio = k.section(u'|', 1, 1).toLongLong();
                figlio != proprio && n.articoloDi.contains(figlio) && !presi.contains(figlio) && !spenti.contains(figlio))
                spenti << figlio;
    std::sort(spenti.begin(), spenti.end());
    std::vector<IstruzioneMySql> v;
    RigheMultiple stati(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(t("catalog_product_entity_int")), 4,
                        QStringLiteral("ON DUPLICATE KEY UPDATE value = VALUES(value)"));
    accodaSpegnimento(c, id, colonne, n, spenti, stati, v);
    stati.accoda(v, fallimento);
    for (IstruzioneMySql& x : v) lotto.aggiungi(std::move(x));
    scrittiLotto << spenti;
}

QString ScritturaArticoli::skuLasciato(const QString& codice, qint64 prodotto) const
{
    QString sku;
    for (int i = 0; sku.isEmpty() || n.perSku.contains(chiave(sku)); ++i) {
        const QString fine = QLatin1Char('-') + QString::number(prodotto) + (i > 0 ? QLatin1Char('-') + QString::number(i) : QString());
        sku = adatta("catalog_product_entity", "sku", codice + fine);
        if (!sku.endsWith(fine)) sku = adatta("catalog_product_entity", "sku", codice.left(std::max<qsizetype>(0, sku.size() - fine.size())) + fine);
    }
    return sku;
}

void ScritturaArticoli::lasciaCodice(const QString& sku, const Articolo& a)
{
    const qint64 morto = ripresa(sku, a);
    if (morto == 0) return;
    rinominaVariante(morto, skuLasciato(n.sku.value(morto), morto));
    if (spento(id, n, morto)) return;
    std::vector<IstruzioneMySql> v;
    RigheMultiple stati(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(t("catalog_product_entity_int")), 4,
                        QStringLiteral("ON DUPLICATE KEY UPDATE value = VALUES(value)"));
    accodaSpegnimento(c, id, colonne, n, {morto}, stati, v);
    stati.accoda(v, QStringLiteral("Query di disattivazione prodotti fallita; Errore:"));
    for (IstruzioneMySql& x : v) lotto.aggiungi(std::move(x));
    scrittiLotto << morto;
}

// A product the batch makes, known at once to the articles after it: a configurable product by its
// code, an article's own by its marker.
qint64 ScritturaArticoli::daCreare(const char* tipo, const QString& sku, qint64 articolo)
{
    const qint64 p = --provvisori;
    nuovi.push_back({p, QString::fromLatin1(tipo), sku, articolo});
    n.sku.insert(p, sku);
    if (articolo > 0) {
        n.perMarcatore.insert(articolo, p);
        n.articoloDi.insert(p, articolo);
        if (!n.perSku.contains(chiave(sku))) n.perSku.insert(chiave(sku), p);
    } else {
        n.perSku.insert(chiave(sku), p);
        n.configurabili.insert(p);
    }
    return p;
}

// A simple product whose code gained a second row becomes a variant: it takes a variant's sku,
// leaving the code's sku to the configurable product, and loses its own addresses. The sku of its
// article when that is in the run, else the code and the article's id. Returns its article.
qint64 ScritturaArticoli::staccaSemplice(qint64 semplice, const Articolo& a)
{
    const qint64 articolo = n.articoloDi.value(semplice, 0);
    const Articolo* suo = articolo == a.id ? &a : articoli.value(articolo, nullptr);
    const QString sku = suo ? skuVariante(*suo, semplice)
                            : adatta("catalog_product_entity", "sku", a.codice + QLatin1Char('-') + QString::number(articolo));
    const QString fallimento = QStringLiteral("Query di Aggiornamento articolo 1 fallita; Errore:");
    accoda(QStringLiteral("UPDATE %1 SET sku = ?, type_id = 'simple' WHERE entity_id = ?").arg(t("catalog_product_entity")), {sku, semplice},
           fallimento);
    accoda(QStringLiteral("DELETE FROM %1 WHERE entity_type = 'product' AND entity_id = ?").arg(t("url_rewrite")), {semplice},
           QStringLiteral("Query di eliminazione url_rewrite 1 Fallita; Errore:"));
    if (colonne.haTabella(QStringLiteral("inventory_source_item")))
        accoda(QStringLiteral("UPDATE %1 SET sku = ? WHERE sku = ?").arg(t("inventory_source_item")), {sku, n.sku.value(semplice)}, fallimento);
    // Its key goes to the configurable product. One whose row is not in the run takes its sku's, as a
    // variant's: the next run would otherwise find the code's key its and move the configurable's.
    if (const auto k = n.chiaveDi.constFind(semplice); k != n.chiaveDi.cend()) {
        if (n.chiavi.value(comeChiaveNegozio(*k)) == semplice) n.chiavi.remove(comeChiaveNegozio(*k));
        n.chiaveDi.erase(k);
    }
    if (!suo) {
        Righe brevi = valori("catalog_product_entity_varchar");
        valore(brevi, "catalog_product_entity_varchar", id.urlKeyProdotto, semplice,
               adatta("catalog_product_entity_varchar", "value", ChiaveUrl(sku)));
        accoda(brevi, fallimento);
    }
    n.righe.indirizziDi.remove(semplice);
    n.perSku.remove(chiave(n.sku.value(semplice)));
    n.perSku.insert(chiave(sku), semplice);
    n.sku.insert(semplice, sku);
    n.virtuali.remove(semplice);
    return articolo;
}

// Sends the rows and reads back, by their key (the value at `chiave` of each row), the ids the
// shop gave them, in the order they were made: of each statement, those from its first id on.
RigheMySql ScritturaArticoli::inviaConId(RigheMultiple righe, const QString& lettura, int chiave, const QString& fallimento)
{
    std::vector<IstruzioneMySql> v;
    if (!aperta) v.push_back({QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")});
    aperta = true;
    righe.leggiId(lettura, chiave);
    righe.accoda(v, fallimento);
    return c.eseguiInsieme(v);
}

// The batch's new products and gallery entries, one statement each, and their ids read back; the
// provisional ids give way to them.
void ScritturaArticoli::creaProdotti(std::vector<Prodotti>& prodotti)
{
    QHash<qint64, qint64> veri;
    if (!nuovi.empty()) {
        const QString fallimento = QStringLiteral("Query di Inserimento articolo fallita; Errore:");
        RigheMultiple righe(QStringLiteral("INSERT INTO %1 (attribute_set_id, type_id, sku, has_options, required_options)").arg(t("catalog_product_entity")), 5);
        for (const Nuovo& p : nuovi) {
            const bool configurabile = p.articolo == 0;
            righe.aggiungi({id.setProdotto, p.tipo, p.sku, configurabile ? 1 : 0, configurabile ? 1 : 0});
        }
        const RigheMySql letti =
            inviaConId(righe, QStringLiteral("SELECT entity_id FROM %1 WHERE entity_id >= LAST_INSERT_ID() AND sku IN (%2) ORDER BY entity_id")
                                  .arg(t("catalog_product_entity"), QStringLiteral("%1")),
                       2, fallimento);
        if (letti.righe.size() < nuovi.size()) throw ErroreMySql(fallimento + QStringLiteral("righe inserite non ritrovate"));
        for (size_t i = 0; i < nuovi.size(); ++i) {
            const Nuovo& p = nuovi[i];
            const qint64 vero = letti.righe[i].at(0).toLongLong();
            veri.insert(p.provvisorio, vero);
            if (presi.remove(p.provvisorio)) presi.insert(vero);
            n.sku.remove(p.provvisorio);
            n.sku.insert(vero, p.sku);
            if (n.perSku.value(chiave(p.sku)) == p.provvisorio) n.perSku.insert(chiave(p.sku), vero);
            if (p.articolo > 0) {
                n.perMarcatore.insert(p.articolo, vero);
                n.articoloDi.remove(p.provvisorio);
                n.articoloDi.insert(vero, p.articolo);
            } else {
                n.configurabili.remove(p.provvisorio);
                n.configurabili.insert(vero);
                if (const QString codice = n.codiceRegistrato.take(p.provvisorio); !codice.isEmpty()) {
                    n.codiceRegistrato.insert(vero, codice);
                    n.configurabilePerCodice.insert(chiave(codice), vero);
                }
            }
        }
    }
    if (!nuoveVoci.empty()) {
        const QString fallimento = QStringLiteral("Query di inserimento Immagine articolo Fallita; Errore:");
        RigheMultiple righe(QStringLiteral("INSERT INTO %1 (attribute_id, media_type, disabled, value, Brenvolt_Nome)")
                                .arg(t("catalog_product_entity_media_gallery")), 5);
        for (const NuovaVoce& v : nuoveVoci) righe.aggiungi({id.galleria, QStringLiteral("image"), 0, v.percorso, v.nome});
        const RigheMySql letti = inviaConId(righe, QStringLiteral("SELECT value_id FROM %1 WHERE value_id >= LAST_INSERT_ID() AND Brenvolt_Nome IN (%2) "
                                                                 "ORDER BY value_id").arg(t("catalog_product_entity_media_gallery"), QStringLiteral("%1")),
                                            4, fallimento);
        if (letti.righe.size() < nuoveVoci.size()) throw ErroreMySql(fallimento + QStringLiteral("righe inserite non ritrovate"));
        for (size_t i = 0; i < nuoveVoci.size(); ++i) {
            const qint64 vera = letti.righe[i].at(0).toLongLong();
            n.galleria.insert(chiave(nuoveVoci[i].nome), vera);
            n.vociNostre.remove(nuoveVoci[i].provvisoria);
            n.vociNostre.insert(vera);
        }
    }
    for (Prodotti& p : prodotti) {
        p.prodotto = veri.value(p.prodotto, p.prodotto);
        p.padre = veri.value(p.padre, p.padre);
    }
    nuovi.clear();
    nuoveVoci.clear();
}

// A batch ends at its article count: a refused one goes again article by article. The shell keeps
// each of its round trips within the server's packet limit.
size_t ScritturaArticoli::fineLotto(size_t da) const
{
    constexpr size_t kArticoli = 250;
    return std::min(d.articoli.size(), da + kArticoli);
}

// The articles [da, a) in one transaction with the marking of the shop's indexers, the bar stepped
// once they are in. An article the run refuses ends the batch: the ones before it are written, then
// the refusal is thrown. A statement the shop refuses takes the whole batch back and is thrown.
void ScritturaArticoli::scriviLotto(size_t da, size_t a, Avanzamento* avanzamento)
{
    lotto.svuota();
    nuovi.clear();
    nuoveVoci.clear();
    lasciate.clear();
    scrittiLotto.clear();
    categorieLotto.clear();
    aperta = false;
    std::vector<Prodotti> prodotti;
    std::optional<ArticoloRifiutato> rifiuto;
    // What a batch taken back would have named.
    const auto nominati = std::tuple{saldiSostituiti, specialiRiportati, specialiSenzaRegistro, promozioniTolte};
    for (size_t i = da; i < a && !rifiuto; ++i) {
        try {
            prodotti.push_back(prepara(d.articoli[i]));
        } catch (const ArticoloRifiutato& e) {
            rifiuto = e;
        }
    }
    try {
        creaProdotti(prodotti);
        for (size_t i = 0; i < prodotti.size(); ++i) scrivi(d.articoli[da + i], prodotti[i]);
        togliOrfane();
        std::vector<IstruzioneMySql> v = lotto.estrai();
        if (!v.empty() || aperta) {
            if (!aperta) v.insert(v.begin(), {QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")});
            aperta = true;
            if (!scrittiLotto.isEmpty()) indici.accoda(v, scrittiLotto, categorieLotto);
            v.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
            eseguiConConferma(c, v, prodotti.size());
            aperta = false;
        }
    } catch (...) {
        if (aperta) c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        aperta = false;
        // A batch taken back claims none of its products.
        for (const Prodotti& p : prodotti) presi.remove(p.prodotto);
        std::tie(saldiSostituiti, specialiRiportati, specialiSenzaRegistro, promozioniTolte) = nominati;
        throw;
    }
    corrente = da + prodotti.size();
    if (avanzamento)
        for (size_t i = 0; i < prodotti.size(); ++i) avanzamento->passo();
    if (rifiuto) throw *rifiuto;
}

bool ScritturaArticoli::scriviTutti(Avanzamento* avanzamento)
{
    for (corrente = 0; corrente < d.articoli.size();) {
        if (avanzamento && avanzamento->annullato()) return false;
        const size_t da = corrente, fine = fineLotto(da);
        try {
            scriviLotto(da, fine, avanzamento);
        } catch (const ArticoloRifiutato&) {
            throw;
        } catch (const ErroreMySql& e) {
            // A lost connection takes nothing more, and blames no article.
            if (fine - da == 1 || e.connessionePersa()) throw;
            // The batch taken back does not say which article the shop refuses: its articles go
            // again one at a time, over the shop's rows as they are, up to the one refused.
            n = leggiNegozio(c, id, colonne);
            for (corrente = da; corrente < fine;) scriviLotto(corrente, corrente + 1, avanzamento);
        }
    }
    return true;
}

}  // namespace shopsync::magento
