#include "shopsync/oscommerce/Anagrafiche.h"

#include "shopsync/oscommerce/Archivio.h"
#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QSet>

#include <cstdlib>

namespace shopsync::oscommerce {

void trasferisciMarche(ConnessioneMySql& c, const std::vector<Voce>& marche)
{
    const QString tabella = c.tabella(QStringLiteral("manufacturers")), lingue = c.tabella(QStringLiteral("languages"));
    const MappaMarcatori esistenti = perMarcatore(c, "manufacturers", "manufacturers_id");
    TransazioneMySql t(c);
    for (const Voce& m : marche) {
        const QString nome = primi(m.nome, 32), immagine = primi(nomeImmagine(m.immagine), 64);
        if (esistenti.contains(m.id)) {
            c.esegui(QStringLiteral("UPDATE %1 SET manufacturers_name = ?, manufacturers_image = ?, last_modified = now() "
                                    "WHERE Brenvolt_id = ?").arg(tabella),
                     {nome, immagine, m.id}, QStringLiteral("Query di modifica marche fallita; Errore:"));
            continue;
        }
        c.esegui(QStringLiteral("INSERT INTO %1 (manufacturers_name, manufacturers_image, date_added, last_modified, "
                                "Brenvolt_id) VALUES (?, ?, now(), now(), ?)").arg(tabella),
                 {nome, immagine, m.id}, QStringLiteral("Query di inserimento marche fallita; Errore:"));
        const quint64 id = c.ultimoId();
        c.esegui(QStringLiteral("INSERT INTO %1 (manufacturers_id, languages_id, manufacturers_url) SELECT ?, languages_id, '' FROM %2")
                     .arg(c.tabella(QStringLiteral("manufacturers_info")), lingue),
                 {id}, QStringLiteral("Query di inserimento linguaggio marca Fallita; Errore:"));
    }
    t.conferma();
}

// A category whose parent is not in the shop yet waits with the parent's archive id negated; once
// every category is in, the waiting ones find their parent, or go to the top.
void trasferisciCategorie(ConnessioneMySql& c, const std::vector<Voce>& categorie, int lingua)
{
    const QString tabella = c.tabella(QStringLiteral("categories")), lingue = c.tabella(QStringLiteral("languages"));
    const QString descrizioni = c.tabella(QStringLiteral("categories_description"));
    MappaMarcatori negozio = perMarcatore(c, "categories", "categories_id");
    TransazioneMySql t(c);
    for (const Voce& k : categorie) {
        const QString nome = primi(k.nome, 32), immagine = primi(nomeImmagine(k.immagine), 64);
        if (negozio.contains(k.id)) {
            // The shop's language takes the archive's name; a translation in another language stays.
            c.esegui(QStringLiteral("UPDATE %1 c INNER JOIN %2 d ON c.categories_id = d.categories_id AND d.language_id = ? "
                                    "SET d.categories_name = ?, c.categories_image = ?, c.last_modified = now() "
                                    "WHERE c.Brenvolt_id = ?")
                         .arg(tabella, descrizioni),
                     {lingua, nome, immagine, k.id}, QStringLiteral("Query di aggiornamento Categorie fallita; Errore:"));
            c.esegui(QStringLiteral("INSERT IGNORE INTO %1 (categories_id, language_id, categories_name) SELECT ?, languages_id, ? FROM %2")
                         .arg(descrizioni, lingue),
                     {negozio.value(k.id), nome}, QStringLiteral("Query di inserimento Descrizione Categoria Fallita; Errore:"));
            continue;
        }
        const qint64 padre = k.padre <= 0 ? 0 : negozio.value(k.padre, -k.padre);
        c.esegui(QStringLiteral("INSERT INTO %1 (categories_image, parent_id, date_added, last_modified, sort_order, "
                                "Brenvolt_id) VALUES (?, ?, now(), now(), 0, ?)").arg(tabella),
                 {immagine, padre, k.id}, QStringLiteral("Query di inserimento Categorie fallita; Errore:"));
        const qint64 id = qint64(c.ultimoId());
        negozio.insert(k.id, id);
        c.esegui(QStringLiteral("INSERT INTO %1 (categories_id, language_id, categories_name) SELECT ?, languages_id, ? FROM %2")
                     .arg(descrizioni, lingue),
                 {id, nome}, QStringLiteral("Query di inserimento Descrizione Categoria Fallita; Errore:"));
    }
    const RigheMySql attesa = c.seleziona(
        QStringLiteral("SELECT categories_id, parent_id FROM %1 WHERE parent_id < 0").arg(tabella), {},
        QStringLiteral("Query di parent_Id fallita; Errore:"));
    for (const QVariantList& r : attesa.righe)
        c.esegui(QStringLiteral("UPDATE %1 SET parent_id = ? WHERE categories_id = ?").arg(tabella),
                 {negozio.value(std::abs(r.at(1).toLongLong()), 0), r.at(0).toLongLong()},
                 QStringLiteral("Query di parent_Id fallita; Errore:"));
    t.conferma();
}

namespace {

// The geo zone that holds the store's whole country, made when the shop has none.
qint64 zonaFiscale(ConnessioneMySql& c)
{
    const QString configurazione = c.tabella(QStringLiteral("configuration")), paesi = c.tabella(QStringLiteral("countries"));
    const QString fallimento = QStringLiteral("Query di Country fallita; Errore:");
    const qint64 paese =
        c.id(QStringLiteral("SELECT COALESCE((SELECT configuration_value FROM %1 WHERE configuration_key = 'STORE_COUNTRY' LIMIT 1), "
                            "(SELECT countries_id FROM %2 WHERE countries_iso_code_2 = 'IT' LIMIT 1), 0)").arg(configurazione, paesi),
             {}, fallimento)
            .value_or(0);
    const QString legami = c.tabella(QStringLiteral("zones_to_geo_zones")), zone = c.tabella(QStringLiteral("geo_zones"));
    // A zone that holds the whole country, not one of its regions only.
    if (const auto z = c.id(QStringLiteral("SELECT l.geo_zone_id FROM %1 l INNER JOIN %2 g ON g.geo_zone_id = l.geo_zone_id "
                                           "WHERE l.zone_country_id = ? AND (l.zone_id IS NULL OR l.zone_id = 0) "
                                           "ORDER BY l.geo_zone_id LIMIT 1").arg(legami, zone),
                            {paese}, fallimento))
        return *z;
    const QString nome = c.valore(QStringLiteral("SELECT countries_name FROM %1 WHERE countries_id = ?").arg(paesi), {paese}, fallimento)
                             .value_or(QStringLiteral("Italia"));
    c.esegui(QStringLiteral("INSERT INTO %1 (geo_zone_name, geo_zone_description, date_added) VALUES (?, ?, now())").arg(zone),
             {primi(nome, 32), QStringLiteral("IVA ") + nome}, QStringLiteral("Query di inserimento zona fiscale fallita; Errore:"));
    const qint64 id = qint64(c.ultimoId());
    c.esegui(QStringLiteral("INSERT INTO %1 (zone_country_id, zone_id, geo_zone_id, date_added) VALUES (?, 0, ?, now())").arg(legami),
             {paese, id}, QStringLiteral("Query di inserimento zona fiscale fallita; Errore:"));
    return id;
}

}  // namespace

void trasferisciIva(ConnessioneMySql& c, const std::vector<Voce>& aliquote)
{
    const MappaMarcatori esistenti = perMarcatore(c, "tax_class", "tax_class_id");
    TransazioneMySql t(c);
    // The shop applies a rate where its zone's countries are: a zone no geo zone holds would be
    // every country.
    const qint64 zona = zonaFiscale(c);
    c.esegui(QStringLiteral("UPDATE %1 r INNER JOIN %2 k ON k.tax_class_id = r.tax_class_id SET r.tax_zone_id = ? "
                            "WHERE k.Brenvolt_id > 0 AND r.tax_zone_id <> ?")
                 .arg(c.tabella(QStringLiteral("tax_rates")), c.tabella(QStringLiteral("tax_class"))),
             {zona, zona}, QStringLiteral("Query di inserimento taxrates iva Fallita; Errore:"));
    for (const Voce& a : aliquote) {
        if (esistenti.contains(a.id)) continue;  // a class keeps the rate it was made with
        c.esegui(QStringLiteral("INSERT INTO %1 (tax_class_title, tax_class_description, date_added, last_modified, "
                                "Brenvolt_id) VALUES (?, ?, now(), now(), ?)").arg(c.tabella(QStringLiteral("tax_class"))),
                 {primi(a.nome, 32), a.nome, a.id}, QStringLiteral("Query di inserimento Iva fallita; Errore:"));
        const quint64 id = c.ultimoId();
        c.esegui(QStringLiteral("INSERT INTO %1 (tax_zone_id, tax_class_id, tax_rate, tax_description, last_modified, "
                                "date_added) VALUES (?, ?, ?, ?, now(), now())").arg(c.tabella(QStringLiteral("tax_rates"))),
                 {zona, id, a.aliquota, a.nome}, QStringLiteral("Query di inserimento taxrates iva Fallita; Errore:"));
    }
    t.conferma();
}

// The names that the shop has not yet under the option become its values. The option's values
// share one sequence of ids with every other option's; the next id is taken inside the insert.
void trasferisciValori(ConnessioneMySql& c, const QStringList& nomi, int opzione, int lingua, const TestiValori& testi)
{
    // Without the option in the shop a value could not be told apart from the next run's.
    if (opzione == 0) return;
    const QString valori = c.tabella(QStringLiteral("products_options_values")),
                  legami = c.tabella(QStringLiteral("products_options_values_to_products_options"));
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT v.products_options_values_name FROM %1 o "
                       "INNER JOIN %2 l ON o.products_options_id = l.products_options_id "
                       "INNER JOIN %3 v ON v.products_options_values_id = l.products_options_values_id "
                       "WHERE o.products_options_id = ?")
            .arg(c.tabella(QStringLiteral("products_options")), legami, valori),
        {opzione}, QString::fromUtf8(testi.ricerca));
    QSet<QString> presenti;
    for (const QVariantList& v : r.righe) presenti.insert(ChiaveNome(v.at(0).toString()));
    TransazioneMySql t(c);
    for (const QString& n : nomi) {
        const QString nome = primi(n, 64);
        if (presenti.contains(ChiaveNome(nome))) continue;
        c.esegui(QStringLiteral("INSERT INTO %1 (products_options_values_id, language_id, products_options_values_name) "
                                "SELECT LAST_INSERT_ID(COALESCE(MAX(products_options_values_id), 0) + 1), ?, ? FROM %1")
                     .arg(valori),
                 {lingua, nome}, QString::fromUtf8(testi.inserimento));
        const quint64 id = c.ultimoId();
        // The same value in the shop's other languages, so their pages list it too.
        c.esegui(QStringLiteral("INSERT IGNORE INTO %1 (products_options_values_id, language_id, products_options_values_name) "
                                "SELECT ?, languages_id, ? FROM %2").arg(valori, c.tabella(QStringLiteral("languages"))),
                 {id, nome}, QString::fromUtf8(testi.inserimento));
        c.esegui(QStringLiteral("INSERT INTO %1 (products_options_id, products_options_values_id) VALUES (?, ?)").arg(legami),
                 {opzione, id}, QString::fromUtf8(testi.inserimento));
        presenti.insert(ChiaveNome(nome));
    }
    t.conferma();
}

}  // namespace shopsync::oscommerce
