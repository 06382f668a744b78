/*
 * Brings manufacturers, categories, tax rates and the values of the size and colour option into an
 * osCommerce database. Manufacturers, categories and tax classes are matched by the archive id in
 * Brenvolt_id, option values by their name. Except for the tax rates, each transfer reads what the
 * shop holds, works out the differences in memory and sends them as a few set-based statements in
 * one transaction, or sends nothing if there are none. Tax rates go row by row, because each new
 * rate needs the id of the class made just before it. opzioneTagliaColore gives the option id that
 * trasferisciValori needs, and with 0 the latter does nothing.
 */
#include "shopsync/oscommerce/Anagrafiche.h"

#include "shopsync/oscommerce/Archivio.h"
#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QHash>
#include <QSet>

#include <cstdlib>

namespace shopsync::oscommerce {

namespace {

// Without it, the name AB with the picture C would compare equal to the name A with the picture
// BC, and the change would be missed.
const QChar kSeparatore(0x1F);  // in no text: values joined as the shop's are compared

// The statements in one transaction of one round trip; nothing when there are none.
void inUnaTransazione(ConnessioneMySql& c, std::vector<IstruzioneMySql> istruzioni)
{
    // Without this, an empty list would still send START TRANSACTION and COMMIT for nothing.
    if (istruzioni.empty()) return;
    istruzioni.insert(istruzioni.begin(), {QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")});
    istruzioni.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
    try {
        c.eseguiInsieme(istruzioni);
    } catch (const ErroreMySql&) {
        // A statement that fails midway leaves the transaction open on a connection that goes on
        // being used. The rollback closes it and drops the statements before the failure; the
        // caller then gets the original error.
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        throw;
    }
}

}  // namespace

// Sorts the archive's manufacturers into new, changed and unchanged, and writes only the first
// two. A manufacturer of the shop that is not in the list stays as it is, and nothing is deleted.
void trasferisciMarche(ConnessioneMySql& c, const std::vector<Voce>& marche)
{
    const QString tabella = c.tabella(QStringLiteral("manufacturers")), lingue = c.tabella(QStringLiteral("languages"));
    // utf8mb3 has no room for characters of four bytes, so the shop's copy of a text can differ
    // from the archive's. The archive's text is brought to the same form before comparing, or such
    // a name would count as changed on each transfer.
    const auto comeNelNegozio = [&](const QString& t) { return c.testiUtf8mb3() ? SenzaCaratteriEstesi(t) : t; };
    // Name and picture by marker, as the shop keeps them; read backwards, so the first row wins.
    QHash<qint64, QString> attuali;
    // If rows 12 and 7 both carry marker 5, row 12 is read first and row 7 then replaces it in the
    // hash. A NULL picture is read as empty text, so it equals an archive entry without one.
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT Brenvolt_id, manufacturers_name, IFNULL(manufacturers_image, '') FROM %1 "
                                                            "WHERE Brenvolt_id > 0 ORDER BY manufacturers_id DESC").arg(tabella),
                                             {}, QStringLiteral("Lettura della tabella manufacturers fallita; Errore:")).righe)
        attuali.insert(r.at(0).toLongLong(), r.at(1).toString() + kSeparatore + r.at(2).toString());
    // Flat lists of bound values, three to a manufacturer: cambiate holds id, name, picture, while
    // nuove holds name, picture, id. The order must match the column names given to
    // tabellaDiValori below. The ids of the new ones are kept apart for the IN list.
    QVariantList cambiate, nuove, chiaviNuove;
    for (const Voce& m : marche) {
        // Cut before the comparison too, not just for sending: a name of 40 characters is stored
        // with 32, and the full one would differ from it each time.
        const QString nome = primi(m.nome, 32), immagine = primi(nomeImmagine(m.immagine), 64);
        if (!attuali.contains(m.id)) {
            nuove << nome << immagine << m.id;
            chiaviNuove << m.id;
        } else if (attuali.value(m.id) != comeNelNegozio(nome) + kSeparatore + comeNelNegozio(immagine)) {
            cambiate << m.id << nome << immagine;
        }
    }
    std::vector<IstruzioneMySql> istruzioni;
    // One statement for all the changed rows: the values form a derived table joined by marker.
    // Three values make a row, so 6 values give 2 rows.
    if (!cambiate.isEmpty())
        istruzioni.push_back({QStringLiteral("UPDATE %1 m INNER JOIN (%2) v ON m.Brenvolt_id = v.k SET m.manufacturers_name = v.n, "
                                             "m.manufacturers_image = v.i, m.last_modified = now()")
                                  .arg(tabella, tabellaDiValori({u"k"_qs, u"n"_qs, u"i"_qs}, cambiate.size() / 3)),
                              cambiate, QStringLiteral("Query di modifica marche fallita; Errore:")});
    if (!nuove.isEmpty()) {
        // A single INSERT for all the new rows, since the next statement rests on
        // LAST_INSERT_ID(), which gives the first id that this one generated: with rows 41, 42 and
        // 43 it is 41. No other insert that generates ids may come between the two.
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (manufacturers_name, manufacturers_image, date_added, last_modified, Brenvolt_id) "
                                             "SELECT v.n, v.i, now(), now(), v.k FROM (%2) v")
                                  .arg(tabella, tabellaDiValori({u"n"_qs, u"i"_qs, u"k"_qs}, chiaviNuove.size())),
                              nuove, QStringLiteral("Query di inserimento marche fallita; Errore:")});
        // The rows just made: an insert's ids start at the first it generated.
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (manufacturers_id, languages_id, manufacturers_url) SELECT m.manufacturers_id, "
                                             "l.languages_id, '' FROM %2 m CROSS JOIN %3 l WHERE m.manufacturers_id >= LAST_INSERT_ID() "
                                             "AND m.Brenvolt_id IN (%4)")
                                  .arg(c.tabella(QStringLiteral("manufacturers_info")), tabella, lingue, segnaposti(chiaviNuove.size())),
                              chiaviNuove, QStringLiteral("Query di inserimento linguaggio marca Fallita; Errore:")});
    }
    inUnaTransazione(c, std::move(istruzioni));
}

// A new category whose parent is new too waits with the parent's archive id negated; once every
// category is in, the waiting ones find their parent, or go to the top.
void trasferisciCategorie(ConnessioneMySql& c, const std::vector<Voce>& categorie, int lingua)
{
    // Table names are resolved once and reused in the statements below.
    const QString tabella = c.tabella(QStringLiteral("categories")), lingue = c.tabella(QStringLiteral("languages"));
    const QString descrizioni = c.tabella(QStringLiteral("categories_description"));
    const auto comeNelNegozio = [&](const QString& t) { return c.testiUtf8mb3() ? SenzaCaratteriEstesi(t) : t; };
    // By marker: the shop's id, its picture and name in the shop's language, and whether every
    // language has its name; read backwards, so the first row wins.
    MappaMarcatori negozio;
    QHash<qint64, QString> attuali;
    QSet<qint64> tutteLeLingue;
    // The LEFT JOIN keeps a category that has no name in this language, with an empty name, so it
    // is not mistaken for a new one. The last column is 1 when the category has at least as many
    // description rows as the shop has languages.
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT c.Brenvolt_id, c.categories_id, IFNULL(c.categories_image, ''), IFNULL(d.categories_name, ''), "
                                    "(SELECT count(*) FROM %2 x WHERE x.categories_id = c.categories_id) >= (SELECT count(*) FROM %3) "
                                    "FROM %1 c LEFT JOIN %2 d ON d.categories_id = c.categories_id AND d.language_id = ? "
                                    "WHERE c.Brenvolt_id > 0 ORDER BY c.categories_id DESC").arg(tabella, descrizioni, lingue),
                     {lingua}, QStringLiteral("Lettura della tabella categories fallita; Errore:")).righe) {
        const qint64 k = r.at(0).toLongLong();
        negozio.insert(k, r.at(1).toLongLong());
        attuali.insert(k, r.at(2).toString() + kSeparatore + r.at(3).toString());
        // The removal matters when two rows share a marker: the row read later replaces the id and
        // the texts, so it must overrule the flag as well, or the flag would describe the other
        // category.
        if (r.at(4).toInt() == 1) tutteLeLingue.insert(k);
        else tutteLeLingue.remove(k);
    }
    // The layouts are id, name, picture for cambiate; picture, parent, id, name for nuove; id,
    // name for senzaNomi. The divisions by 3, 4 and 2 further down turn these lengths into row
    // counts.
    QVariantList cambiate, nuove, senzaNomi;
    for (const Voce& k : categorie) {
        const QString nome = primi(k.nome, 32), immagine = primi(nomeImmagine(k.immagine), 64);
        if (negozio.contains(k.id)) {
            // The shop's language takes the archive's name, another language too where it still
            // holds this program's; a translation stays.
            if (attuali.value(k.id) != comeNelNegozio(immagine) + kSeparatore + comeNelNegozio(nome)) cambiate << k.id << nome << immagine;
            // Independent of the comparison above: a category whose texts are current may still
            // lack a row for a language added to the shop later.
            if (!tutteLeLingue.contains(k.id)) senzaNomi << k.id << nome;
            continue;
        }
        // A parent of 0 or less gives 0, the top level. For parent 7, a shop that knows it as
        // category 31 gives 31; a shop without it gives -7, which cannot be mistaken for a real
        // category id.
        nuove << immagine << (k.padre <= 0 ? 0 : negozio.value(k.padre, -k.padre)) << k.id << nome;
        // A new category has no description at all yet, so its name goes through the same insert
        // as the missing languages.
        senzaNomi << k.id << nome;
    }
    std::vector<IstruzioneMySql> istruzioni;
    if (!cambiate.isEmpty()) {
        const QString valori = tabellaDiValori({u"k"_qs, u"n"_qs, u"i"_qs}, cambiate.size() / 3);
        // The other languages come before the shop's own. The condition built by seAncoraNostro
        // draws on c.Brenvolt_Nome, and the next statement overwrites that column with the new
        // name. In the opposite order the name sent last time would be gone. The values are bound
        // in the order of the placeholders: language, rows, language again.
        istruzioni.push_back({QStringLiteral("UPDATE %1 o INNER JOIN %1 m ON m.categories_id = o.categories_id AND m.language_id = ? "
                                             "INNER JOIN %2 c ON c.categories_id = o.categories_id INNER JOIN (%3) v ON c.Brenvolt_id = v.k "
                                             "SET %4 WHERE o.language_id <> ?")
                                  .arg(descrizioni, tabella, valori, seAncoraNostro(u"categories_name"_qs, u"v.n"_qs, {}, u"c.Brenvolt_Nome"_qs)),
                              QVariantList{lingua} + cambiate << lingua, QStringLiteral("Query di aggiornamento Categorie fallita; Errore:")});
        // Updates the name in the shop's language, the picture and the remembered name together,
        // so Brenvolt_Nome keeps what was last sent for the comparison of the next transfer.
        istruzioni.push_back({QStringLiteral("UPDATE %1 c INNER JOIN %2 d ON c.categories_id = d.categories_id AND d.language_id = ? "
                                             "INNER JOIN (%3) v ON c.Brenvolt_id = v.k SET d.categories_name = v.n, c.categories_image = v.i, c.Brenvolt_Nome = v.n, "
                                             "c.last_modified = now()")
                                  .arg(tabella, descrizioni, valori),
                              QVariantList{lingua} + cambiate, QStringLiteral("Query di aggiornamento Categorie fallita; Errore:")});
    }
    if (!nuove.isEmpty()) {
        // Parents may be negative at this point. All the new categories go in with one statement,
        // so their order in the archive does not matter and a child may come before its parent.
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (categories_image, parent_id, date_added, last_modified, sort_order, Brenvolt_id, "
                                             "Brenvolt_Nome) SELECT v.i, v.p, now(), now(), 0, v.k, v.n FROM (%2) v")
                                  .arg(tabella, tabellaDiValori({u"i"_qs, u"p"_qs, u"k"_qs, u"n"_qs}, nuove.size() / 4)),
                              nuove, QStringLiteral("Query di inserimento Categorie fallita; Errore:")});
        // Must follow the insert, as only now does each new parent have an id. A row with
        // parent_id -7 is joined to the category with Brenvolt_id 7 and takes its id; without a
        // match IFNULL gives 0.
        istruzioni.push_back({QStringLiteral("UPDATE %1 c LEFT JOIN %1 p ON p.Brenvolt_id = -c.parent_id SET c.parent_id = IFNULL(p.categories_id, 0) "
                                             "WHERE c.parent_id < 0").arg(tabella),
                              {}, QStringLiteral("Query di parent_Id fallita; Errore:")});
    }
    // Comes after the insert because it finds the categories by their marker, the new ones
    // included. It offers each name for each language, and IGNORE passes over the pairs that exist
    // already, so existing names stay.
    if (!senzaNomi.isEmpty())
        istruzioni.push_back({QStringLiteral("INSERT IGNORE INTO %1 (categories_id, language_id, categories_name) SELECT c.categories_id, "
                                             "l.languages_id, v.n FROM (%2) v INNER JOIN %3 c ON c.Brenvolt_id = v.k CROSS JOIN %4 l")
                                  .arg(descrizioni, tabellaDiValori({u"k"_qs, u"n"_qs}, senzaNomi.size() / 2), tabella, lingue),
                              senzaNomi, QStringLiteral("Query di inserimento Descrizione Categoria Fallita; Errore:")});
    inUnaTransazione(c, std::move(istruzioni));
}

namespace {

// The geo zone that holds the store's whole country, made when the shop has none.
qint64 zonaFiscale(ConnessioneMySql& c)
{
    const QString configurazione = c.tabella(QStringLiteral("configuration")), paesi = c.tabella(QStringLiteral("countries"));
    const QString fallimento = QStringLiteral("Query di Country fallita; Errore:");
    // The store's configured country comes first, then the row with code IT, then 0. The result is
    // therefore a number even in a shop where neither is found.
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
    // The name serves only to label the new zone, so a country without a row gets a fixed name
    // instead of stopping the transfer.
    const QString nome = c.valore(QStringLiteral("SELECT countries_name FROM %1 WHERE countries_id = ?").arg(paesi), {paese}, fallimento)
                             .value_or(QStringLiteral("Italia"));
    // The zone's name is cut to 32 characters, while the description takes it whole.
    c.esegui(QStringLiteral("INSERT INTO %1 (geo_zone_name, geo_zone_description, date_added) VALUES (?, ?, now())").arg(zone),
             {primi(nome, 32), QStringLiteral("IVA ") + nome}, QStringLiteral("Query di inserimento zona fiscale fallita; Errore:"));
    // Taken before the next insert, which may generate an id of its own.
    const qint64 id = qint64(c.ultimoId());
    // Zone 0 means the whole country, one of the two forms the search above accepts, so the next
    // call finds this geo zone instead of making another.
    c.esegui(QStringLiteral("INSERT INTO %1 (zone_country_id, zone_id, geo_zone_id, date_added) VALUES (?, 0, ?, now())").arg(legami),
             {paese, id}, QStringLiteral("Query di inserimento zona fiscale fallita; Errore:"));
    return id;
}

}  // namespace

// Adds the tax classes that the shop lacks, each with one rate, and keeps the rates of the
// program's classes in the right geo zone. Classes without a marker belong to the shop and are not
// touched.
void trasferisciIva(ConnessioneMySql& c, const std::vector<Voce>& aliquote)
{
    const MappaMarcatori esistenti = perMarcatore(c, "tax_class", "tax_class_id");
    // Opened before zonaFiscale is called, so a geo zone made there is part of the same
    // transaction as the classes and rates that refer to it.
    TransazioneMySql t(c);
    // The shop applies a rate where its zone's countries are: a zone no geo zone holds would be
    // every country.
    const qint64 zona = zonaFiscale(c);
    // Moves the rates of existing classes if the zone has changed; the percentage itself is left
    // alone. The last condition skips the rates that are already there.
    c.esegui(QStringLiteral("UPDATE %1 r INNER JOIN %2 k ON k.tax_class_id = r.tax_class_id SET r.tax_zone_id = ? "
                            "WHERE k.Brenvolt_id > 0 AND r.tax_zone_id <> ?")
                 .arg(c.tabella(QStringLiteral("tax_rates")), c.tabella(QStringLiteral("tax_class"))),
             {zona, zona}, QStringLiteral("Query di inserimento taxrates iva Fallita; Errore:"));
    for (const Voce& a : aliquote) {
        if (esistenti.contains(a.id)) continue;  // a class keeps the rate it was made with
        c.esegui(QStringLiteral("INSERT INTO %1 (tax_class_title, tax_class_description, date_added, last_modified, "
                                "Brenvolt_id) VALUES (?, ?, now(), now(), ?)").arg(c.tabella(QStringLiteral("tax_class"))),
                 {primi(a.nome, 32), a.nome, a.id}, QStringLiteral("Query di inserimento Iva fallita; Errore:"));
        // The class id links the rate to its class. It has to be read before the insert into
        // tax_rates, after which ultimoId() would no longer refer to the class.
        const quint64 id = c.ultimoId();
        c.esegui(QStringLiteral("INSERT INTO %1 (tax_zone_id, tax_class_id, tax_rate, tax_description, last_modified, "
                                "date_added) VALUES (?, ?, ?, ?, now(), now())").arg(c.tabella(QStringLiteral("tax_rates"))),
                 {zona, id, a.aliquota, a.nome}, QStringLiteral("Query di inserimento taxrates iva Fallita; Errore:"));
    }
    // Confirms everything at once, after the last class has its rate.
    t.conferma();
}

// The names that the shop has not yet under the option become its values, all in one round trip.
// The option's values share one sequence of ids with every other option's.
void trasferisciValori(ConnessioneMySql& c, const QStringList& nomi, int opzione, int lingua, const TestiValori& testi)
{
    // Without the option in the shop a value could not be told apart from the next run's.
    if (opzione == 0) return;
    const QString valori = c.tabella(QStringLiteral("products_options_values")),
                  legami = c.tabella(QStringLiteral("products_options_values_to_products_options"));
    // There is no condition on the language, so a name counts as present if any language of the
    // shop has it. An option with a row for each language returns its values several times, which
    // the set below absorbs.
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT v.products_options_values_name FROM %1 o "
                       "INNER JOIN %2 l ON o.products_options_id = l.products_options_id "
                       "INNER JOIN %3 v ON v.products_options_values_id = l.products_options_values_id "
                       "WHERE o.products_options_id = ?")
            .arg(c.tabella(QStringLiteral("products_options")), legami, valori),
        {opzione}, QString::fromUtf8(testi.ricerca));
    QSet<QString> presenti;
    // Both sides go through ChiaveNome, so the shop's names and the new ones are compared in the
    // same form.
    for (const QVariantList& v : r.righe) presenti.insert(ChiaveNome(v.at(0).toString()));
    QVariantList nuovi;  // rank, name
    for (const QString& n : nomi) {
        // The cut comes before the comparison, so two long names that agree in their first 64
        // characters become one value.
        const QString nome = primi(n, 64);
        if (presenti.contains(ChiaveNome(nome))) continue;
        // Remembering the name at once also drops repetitions within the list itself.
        presenti.insert(ChiaveNome(nome));
        // Each value takes two places in the list, so the rank is half its length plus one: 1 with
        // an empty list, 2 once it holds two entries.
        nuovi << nuovi.size() / 2 + 1 << nome;
    }
    if (nuovi.isEmpty()) return;
    // The new ids follow the highest of every option's values, in the order of the names; each
    // value in every language of the shop, so their pages list it too.
    const QString tabellaNuovi = tabellaDiValori({u"r"_qs, u"n"_qs}, nuovi.size() / 2);
    // The highest id is read once into a session variable that both inserts share: with 120 in the
    // shop, ranks 1 and 2 become 121 and 122. Asking for MAX again in the second insert would
    // count the rows just made. The UNION adds the given language even if the languages table
    // lacks it, without doubling it otherwise.
    inUnaTransazione(
        c, {{QStringLiteral("SET @ultimo = (SELECT COALESCE(MAX(products_options_values_id), 0) FROM %1)").arg(valori), {},
             QString::fromUtf8(testi.inserimento)},
            {QStringLiteral("INSERT INTO %1 (products_options_values_id, language_id, products_options_values_name) SELECT @ultimo + v.r, "
                            "l.id, v.n FROM (%2) v CROSS JOIN (SELECT languages_id AS id FROM %3 UNION SELECT ?) l")
                 .arg(valori, tabellaNuovi, c.tabella(QStringLiteral("languages"))),
             QVariantList(nuovi) << lingua, QString::fromUtf8(testi.inserimento)},
            {QStringLiteral("INSERT INTO %1 (products_options_id, products_options_values_id) SELECT ?, @ultimo + v.r FROM (%2) v")
                 .arg(legami, tabellaNuovi),
             QVariantList{opzione} + nuovi, QString::fromUtf8(testi.inserimento)}});
}

// Returns the id of the option in the given language. If it is absent, the result is 0 when crea
// is false; otherwise the option is made first.
int opzioneTagliaColore(ConnessioneMySql& c, int lingua, bool crea)
{
    const QString opzioni = c.tabella(QStringLiteral("products_options"));
    const QString nome = QStringLiteral("Taglia/Colore");
    const QString fallimento = QStringLiteral("Query della acquisizione gruppo taglie e colori fallita; Errore:");
    // Used before and after the insert, so both ways out give an id read from the shop. With
    // several options of this name the lowest id is taken.
    const auto trovata = [&] {
        return int(c.id(QStringLiteral("SELECT products_options_id FROM %1 WHERE products_options_name = ? AND language_id = ? "
                                       "ORDER BY products_options_id LIMIT 1").arg(opzioni),
                        {nome, lingua}, fallimento).value_or(0));
    };
    if (const int id = trovata(); id != 0 || !crea) return id;
    // Options have no generated id: the next after the highest, in every language of the shop.
    inUnaTransazione(c, {{QStringLiteral("SET @o = (SELECT COALESCE(MAX(products_options_id), 0) + 1 FROM %1)").arg(opzioni), {}, fallimento},
                         {QStringLiteral("INSERT INTO %1 (products_options_id, language_id, products_options_name) SELECT @o, l.id, ? "
                                         "FROM (SELECT languages_id AS id FROM %2 UNION SELECT ?) l")
                              .arg(opzioni, c.tabella(QStringLiteral("languages"))),
                          {nome, lingua}, fallimento}});
    // The new id exists only in the server's variable, so it is read back by name.
    return trovata();
}

}  // namespace shopsync::oscommerce
