/*
 * Brings the archive's brands, suppliers, VAT rates, sizes and colours into the shop's tables,
 * matching by the archive id stored in Brenvolt_id, by name or by rate. Brands and suppliers share
 * one routine, sizes and colours another: both read what the shop has, sort the entries out in
 * memory and send what is missing as many-row inserts in one transaction. VAT takes two steps,
 * taxes and then the rule groups that apply them in a country; the second creates a tax itself
 * where it finds no usable one. Nothing here deletes shop rows.
 */
#include "shopsync/prestashop/Anagrafiche.h"

#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/prestashop/Archivio.h"
#include "shopsync/prestashop/Categorie.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QSet>

#include <cmath>

namespace shopsync::prestashop {


// Ends a SELECT over the languages and leaves one placeholder open: whoever embeds it must bind
// the language id at that position. The OR keeps the given language in the result even when the
// shop has it switched off, so its texts are written too.
QString dalleLingue(ConnessioneMySql& c)
{
    return QStringLiteral("FROM %1 WHERE active = 1 OR id_lang = ?").arg(c.tabella(QStringLiteral("lang")));
}

namespace {

// Filled by position, so the order of the fields matters. The last four are the error texts of the
// update and of the three inserts, in the order these are sent.
struct TestiRegistro {
    // Not just a label: the id column and the _lang and _shop tables are built from it, as
    // "supplier" gives id_supplier, supplier_lang and supplier_shop.
    const char* tabella;
    const char* aggiornamento;
    const char* inserimento;
    const char* lingua;
    const char* negozio;
};

// Entries are matched by marker alone: a row of the same name without a positive marker is neither
// adopted nor changed, and the entry gets a row of its own. A known marker leads at most to a new
// name; the descriptions written at creation are not touched again.
void trasferisciRegistro(ConnessioneMySql& c, const std::vector<Voce>& voci, int lingua, const TestiRegistro& t)
{
    const QString nome = QString::fromLatin1(t.tabella), tabella = c.tabella(nome), id = QStringLiteral("id_") + nome;
    // The name by marker, as the shop keeps it; read backwards, so the first row wins.
    QHash<qint64, QString> attuali;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT Brenvolt_id, name FROM %1 WHERE Brenvolt_id > 0 ORDER BY %2 DESC").arg(tabella, id),
                                             {}, QStringLiteral("Lettura della tabella %1 fallita; Errore:").arg(nome)).righe)
        attuali.insert(r.at(0).toLongLong(), r.at(1).toString());
    // Flat lists of bound values, two per row in the first two: marker then name for changes, name
    // then marker for new rows. The order must match the column names given to tabellaDiValori
    // below.
    QVariantList cambiati, nuovi, marcatori;
    for (const Voce& v : voci) {
        // Cut before comparing, so a longer archive name equals its stored 64 characters and is
        // not updated again on every run. The comparison below likewise drops the extended
        // characters when the shop's texts cannot hold them.
        const QString testo = primi(v.nome, 64);
        if (!attuali.contains(v.id)) {
            nuovi << testo << v.id;
            marcatori << v.id;
        } else if (attuali.value(v.id) != (c.testiUtf8mb3() ? SenzaCaratteriEstesi(testo) : testo)) {
            cambiati << v.id << testo;
        }
    }
    // The order counts: the inserts for languages and shop find their rows through
    // LAST_INSERT_ID(), so they must follow the main insert on the same connection, with no other
    // id-generating insert between.
    std::vector<IstruzioneMySql> istruzioni;
    // Two values make a row: three changed names are six values, hence size / 2.
    if (!cambiati.isEmpty())
        istruzioni.push_back({QStringLiteral("UPDATE %1 m INNER JOIN (%2) v ON m.Brenvolt_id = v.k SET m.name = v.n, m.date_upd = now()")
                                  .arg(tabella, tabellaDiValori({u"k"_qs, u"n"_qs}, cambiati.size() / 2)),
                              cambiati, QString::fromUtf8(t.aggiornamento)});
    if (!nuovi.isEmpty()) {
        // The rows just made: an insert's ids start at the first it generated.
        const QString fatti = QStringLiteral("FROM %1 m WHERE m.%2 >= LAST_INSERT_ID() AND m.Brenvolt_id IN (%3)")
                                  .arg(tabella, id, QStringLiteral("?,").repeated(marcatori.size()).chopped(1));
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (name, date_add, date_upd, active, Brenvolt_id) SELECT v.n, now(), now(), 1, v.k "
                                             "FROM (%2) v").arg(tabella, tabellaDiValori({u"n"_qs, u"k"_qs}, marcatori.size())),
                              nuovi, QString::fromUtf8(t.inserimento)});
        // Pairs each new row with each language, using its name as description: 2 new brands and 3
        // languages give 6 rows. The markers are bound first and the language last, as their
        // placeholders stand in the text.
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (%2, id_lang, description) SELECT m.%2, l.id_lang, m.name FROM (SELECT m.%2, m.name %3) m "
                                            "CROSS JOIN (SELECT id_lang %4) l")
                                 .arg(c.tabella(nome + QStringLiteral("_lang")), id, fatti, dalleLingue(c)),
                             QVariantList(marcatori) << lingua, QString::fromUtf8(t.lingua)});
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (%2, id_shop) SELECT m.%2, 1 %3").arg(c.tabella(nome + QStringLiteral("_shop")), id, fatti),
                              marcatori, QString::fromUtf8(t.negozio)});
    }
    // With no name changed and nothing new, no transaction is opened.
    if (istruzioni.empty()) return;
    TransazioneMySql tr(c);
    c.eseguiInsieme(istruzioni);
    tr.conferma();
}

// Rates compared in thousandths, as the shop keeps them.
qint64 millesimi(double aliquota) { return std::llround(aliquota * 1000); }

// Opens no transaction of its own: both callers hold one, so the tax and its names are confirmed
// together with the rest of their work.
qint64 nuovaTassa(ConnessioneMySql& c, const Voce& a, int lingua)
{
    c.esegui(QStringLiteral("INSERT INTO %1 (rate, active, deleted, Brenvolt_id) VALUES (?, 1, 0, ?)").arg(c.tabella(QStringLiteral("tax"))),
             {a.aliquota, a.id}, QStringLiteral("Query di inserimento Iva fallita; Errore:"));
    // Read before the next insert, while the connection's last id is still that of the tax.
    const qint64 nuovo = qint64(c.ultimoId());
    c.esegui(QStringLiteral("INSERT INTO %1 (id_tax, id_lang, name) SELECT ?, id_lang, ? %2").arg(c.tabella(QStringLiteral("tax_lang")), dalleLingue(c)),
             {nuovo, primi(a.nome, 32), lingua}, QStringLiteral("Query di inserimento tax_lang iva Fallita; Errore:"));
    return nuovo;
}

// Looks through every group of the kind, not just the one being filled, and in all languages. A
// size already present in another "select" group therefore counts as present.
QSet<QString> nomiValori(ConnessioneMySql& c, bool colori, const char* fallimento)
{
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT l.name FROM %1 a INNER JOIN %2 g ON a.id_attribute_group = g.id_attribute_group "
                       "INNER JOIN %3 l ON a.id_attribute = l.id_attribute WHERE g.is_color_group = ? AND g.group_type = ?")
            .arg(c.tabella(QStringLiteral("attribute")), c.tabella(QStringLiteral("attribute_group")),
                 c.tabella(QStringLiteral("attribute_lang"))),
        {colori ? 1 : 0, colori ? QStringLiteral("color") : QStringLiteral("select")}, QString::fromUtf8(fallimento));
    QSet<QString> nomi;
    for (const QVariantList& v : r.righe) nomi.insert(ChiaveNome(v.at(0).toString()));
    return nomi;
}

// Also filled by position; the first text goes with the search in nomiValori, the others with the
// three inserts in their order.
struct TestiValori {
    const char* ricerca;
    const char* inserimento;
    const char* lingua;
    const char* negozio;
};

// Adds missing values only. A value is recognised by its name, so one renamed in the archive comes
// in as a new value and the old one stays.
void trasferisciValori(ConnessioneMySql& c, const std::vector<Voce>& voci, qint64 gruppo, int lingua, bool colori,
                       const TestiValori& t)
{
    // Without a group there is nowhere to put the values, so the call does nothing.
    if (gruppo <= 0) return;
    QSet<QString> presenti = nomiValori(c, colori, t.ricerca);
    QVariantList nuovi, nomi, marcatori;  // colour and marker; marker and name
    for (const Voce& v : voci) {
        const QString nome = primi(v.nome, 128);
        if (nome.isEmpty() || presenti.contains(ChiaveNome(nome))) continue;
        // Noted at once, so a second entry with the same name key later in the list is skipped:
        // the first one gives the value its marker and colour.
        presenti.insert(ChiaveNome(nome));
        // A colour of 0 or less is sent as a null text, and so is the first value of every size,
        // which keeps two values per row in both cases.
        nuovi << (colori && v.colore > 0 ? ColoreEsadecimale(qint32(v.colore)) : QString()) << v.id;
        nomi << v.id << nome;
        marcatori << v.id;
    }
    if (nuovi.isEmpty()) return;
    const QString attributi = c.tabella(QStringLiteral("attribute"));
    // The rows just made, in the group: an insert's ids start at the first it generated.
    const QString fatti = QStringLiteral("%1 a ON a.id_attribute >= LAST_INSERT_ID() AND a.id_attribute_group = ? AND a.Brenvolt_id")
                              .arg(attributi);
    TransazioneMySql tr(c);
    // For sizes the value table still carries column c, though the SELECT leaves it out, because
    // the bound list has the same shape for both. The names are then joined by marker, not by
    // position, so they do not depend on the order in which the rows got their ids.
    c.eseguiInsieme(
        {{colori ? QStringLiteral("INSERT INTO %1 (id_attribute_group, position, color, Brenvolt_id) SELECT ?, 0, v.c, v.k FROM (%2) v")
                       .arg(attributi, tabellaDiValori({u"c"_qs, u"k"_qs}, marcatori.size()))
                 : QStringLiteral("INSERT INTO %1 (id_attribute_group, position, Brenvolt_id) SELECT ?, 0, v.k FROM (%2) v")
                       .arg(attributi, tabellaDiValori({u"c"_qs, u"k"_qs}, marcatori.size())),
          QVariantList{gruppo} + nuovi, QString::fromUtf8(t.inserimento)},
         {QStringLiteral("INSERT INTO %1 (id_attribute, id_lang, name) SELECT a.id_attribute, l.id_lang, v.n FROM (%2) v INNER JOIN %3 = v.k "
                         "CROSS JOIN (SELECT id_lang %4) l")
              .arg(c.tabella(QStringLiteral("attribute_lang")), tabellaDiValori({u"k"_qs, u"n"_qs}, marcatori.size()), fatti, dalleLingue(c)),
          QVariantList(nomi) << gruppo << lingua, QString::fromUtf8(t.lingua)},
         {QStringLiteral("INSERT INTO %1 (id_attribute, id_shop) SELECT a.id_attribute, 1 FROM %2 a WHERE a.id_attribute >= LAST_INSERT_ID() "
                         "AND a.id_attribute_group = ? AND a.Brenvolt_id IN (%3)")
              .arg(c.tabella(QStringLiteral("attribute_shop")), attributi, QStringLiteral("?,").repeated(marcatori.size()).chopped(1)),
          QVariantList{gruppo} + marcatori, QString::fromUtf8(t.negozio)}});
    tr.conferma();
}

}  // namespace

void trasferisciMarche(ConnessioneMySql& c, const std::vector<Voce>& marche, int lingua)
{
    trasferisciRegistro(c, marche, lingua,
                        {"manufacturer", "Query di aggiornamento marche fallita; Errore:", "Query di inserimento marche fallita; Errore:",
                         "Query di inserimento linguaggio marca Fallita; Errore:", "Query di inserimento negozio marca Fallita; Errore:"});
}

void trasferisciFornitori(ConnessioneMySql& c, const std::vector<Voce>& fornitori, int lingua)
{
    trasferisciRegistro(c, fornitori, lingua,
                        {"supplier", "Query di aggiornamento fornitori fallita; Errore:", "Query di inserimento fornitore fallita; Errore:",
                         "Query di inserimento linguaggio fornitore Fallita; Errore:",
                         "Query di inserimento negozio fornitore Fallita; Errore:"});
}

// Only adds: a tax whose name or rate differs from the archive's is left as it is. Taxes switched
// off or deleted are read as well and count as present.
void trasferisciIva(ConnessioneMySql& c, const std::vector<Voce>& aliquote, int lingua)
{
    const QString tasse = c.tabella(QStringLiteral("tax"));
    const RigheMySql r = c.seleziona(QStringLiteral("SELECT t.rate, t.Brenvolt_id, l.name FROM %1 t LEFT JOIN %2 l ON t.id_tax = l.id_tax")
                                         .arg(tasse, c.tabella(QStringLiteral("tax_lang"))),
                                     {}, QStringLiteral("Query di aggiornamento delle Aliquote Iva fallita; Errore:"));
    // "rate|name" (case-blind) and "rate|#marker" of the taxes the shop has.
    QSet<QString> presenti;
    // Rates with a tax whose name contains "iva". It is filled from the shop alone, so two archive
    // entries of one new rate but different names each get a tax.
    QSet<qint64> conIva;
    // One row per tax and language; the LEFT JOIN keeps a tax without names, which can still be
    // recognised by its marker.
    for (const QVariantList& t : r.righe) {
        const qint64 m = millesimi(t.at(0).toDouble());
        const QString nome = t.at(2).toString();
        if (nome.contains(QLatin1String("iva"), Qt::CaseInsensitive)) conIva.insert(m);
        presenti.insert(QString::number(m) + QLatin1Char('|') + ChiaveNome(nome));
        if (t.at(1).toLongLong() > 0) presenti.insert(QString::number(m) + QStringLiteral("|#") + t.at(1).toString());
    }
    TransazioneMySql tr(c);
    for (const Voce& a : aliquote) {
        // A rate of 22 becomes 22000, so an entry with id 4 is looked up as "22000|" plus its name
        // key and as "22000|#4". Whole numbers avoid comparing doubles.
        const qint64 m = millesimi(a.aliquota);
        const QString nome = primi(a.nome, 32), chiave = QString::number(m) + QLatin1Char('|');
        if (conIva.contains(m) || presenti.contains(chiave + ChiaveNome(nome))
            || presenti.contains(chiave + QLatin1Char('#') + QString::number(a.id)))
            continue;
        nuovaTassa(c, a, lingua);
        presenti.insert(chiave + ChiaveNome(nome));
    }
    tr.conferma();
}

// Gives for each archive VAT id the rules group that applies its rate in `paese`, creating what is
// missing. A group made here has one rule for the country and is active, so the next run finds it
// with the query below instead of making another.
QHash<qint64, qint64> gruppiIva(ConnessioneMySql& c, const std::vector<Voce>& aliquote, int lingua, qint64 paese)
{
    const QString gruppi = c.tabella(QStringLiteral("tax_rules_group")), regole = c.tabella(QStringLiteral("tax_rule")),
                  tasse = c.tabella(QStringLiteral("tax"));
    const QString fallimento = QStringLiteral("Query di acquisizione ruoli gruppi tasse Fallita; Errore:");
    // A group that taxes the country at one rate, whatever it does for other countries.
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT g.id_tax_rules_group, MIN(t.rate) FROM %1 g INNER JOIN %2 r ON r.id_tax_rules_group = g.id_tax_rules_group "
                       "INNER JOIN %3 t ON t.id_tax = r.id_tax WHERE g.active = 1 AND g.deleted = 0 AND r.id_country = ? "
                       "AND t.active = 1 AND t.deleted = 0 GROUP BY g.id_tax_rules_group HAVING COUNT(*) = 1 "
                       "ORDER BY g.id_tax_rules_group DESC").arg(gruppi, regole, tasse),
        {paese}, fallimento);
    QHash<qint64, qint64> perAliquota;  // by rate in thousandths; the lowest id wins
    for (const QVariantList& g : r.righe) perAliquota.insert(millesimi(g.at(1).toDouble()), g.at(0).toLongLong());
    QHash<qint64, qint64> out;
    TransazioneMySql tr(c);
    for (const Voce& a : aliquote) {
        // Entries of equal rate share one group: if ids 3 and 7 are both 10 percent, the first may
        // create the group for 10000 and the second finds it in perAliquota.
        const qint64 m = millesimi(a.aliquota);
        if (!perAliquota.contains(m)) {
            // The tax of the rate, ours first; made when the shop has none.
            qint64 tassa = c.id(QStringLiteral("SELECT id_tax FROM %1 WHERE ROUND(rate * 1000) = ? AND active = 1 AND deleted = 0 "
                                               "ORDER BY Brenvolt_id = ? DESC, id_tax LIMIT 1").arg(tasse),
                                {m, a.id}, fallimento)
                               .value_or(0);
            // Also reached when the shop's only tax of this rate is inactive or deleted, which
            // trasferisciIva takes as present. It has to come before the group's insert, since its
            // own inserts change the last id read below.
            if (tassa == 0) tassa = nuovaTassa(c, a, lingua);
            c.esegui(QStringLiteral("INSERT INTO %1 (name, active, deleted, date_add, date_upd) VALUES (?, 1, 0, now(), now())").arg(gruppi),
                     {primi(a.nome, 50)}, QStringLiteral("Query di inserimento gruppo Iva fallita; Errore:"));
            const qint64 gruppo = qint64(c.ultimoId());
            c.esegui(QStringLiteral("INSERT INTO %1 (id_tax_rules_group, id_shop) VALUES (?, 1)").arg(c.tabella(QStringLiteral("tax_rules_group_shop"))),
                     {gruppo}, QStringLiteral("Query di inserimento gruppo Iva fallita; Errore:"));
            // This row is what gives the group its rate: without it the group would tax nothing in
            // the country, and the query above, which joins through the rules, would not find it
            // again.
            c.esegui(QStringLiteral("INSERT INTO %1 (id_tax_rules_group, id_country, id_state, zipcode_from, zipcode_to, id_tax, behavior, "
                                    "description) VALUES (?, ?, 0, '0', '0', ?, 0, '')").arg(regole),
                     {gruppo, paese, tassa}, QStringLiteral("Query di inserimento regola Iva fallita; Errore:"));
            perAliquota.insert(m, gruppo);
        }
        // Outside the if, so that entries served by an existing group are mapped as well.
        out.insert(a.id, perAliquota.value(m));
    }
    tr.conferma();
    return out;
}

// The false makes the search cover the groups of type "select" and leaves the color column out of
// the insert.
void trasferisciTaglie(ConnessioneMySql& c, const std::vector<Voce>& taglie, qint64 gruppo, int lingua)
{
    trasferisciValori(c, taglie, gruppo, lingua, false,
                      {"Query di aggiornamento delle Taglie fallita; Errore:", "Query di inserimento Taglia fallita; Errore:",
                       "Query di inserimento attribute_lang Taglie Fallita; Errore:",
                       "Query di inserimento attribute_shop Taglie Fallita; Errore:"});
}

// The true makes the search cover the colour groups and writes the hexadecimal colour with each
// new value; a colour already present by name keeps the shade the shop has.
void trasferisciColori(ConnessioneMySql& c, const std::vector<Voce>& colori, qint64 gruppo, int lingua)
{
    trasferisciValori(c, colori, gruppo, lingua, true,
                      {"Query di aggiornamento dei Colori fallita; Errore:", "Query di inserimento Colore fallita; Errore:",
                       "Query di inserimento attribute_lang Colori Fallita; Errore:",
                       "Query di inserimento attribute_shop Colori Fallita; Errore:"});
}

}  // namespace shopsync::prestashop
