/*
 * Makes a WooCommerce database ready for the program's writes and loads into StatoWoocommerce the
 * settings and ids those writes need. Control starts in verifica(), which opens the connection,
 * has the marker columns added and reopens the connection if the tables changed, then passes the
 * VAT rates of the loaded articles to preparaNegozio(). That function reads options and terms
 * first, then inserts the tax classes and attributes the shop lacks. A failing step throws
 * ErroreMySql, which verifica() alone catches, shows and turns into false.
 */
#include "shopsync/woocommerce/Verifica.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/Verifica.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace shopsync::woocommerce {

namespace {

// wc_tax_rate_classes has no column "tax_rate_class": its marker goes after the slug.
const Marcatore kMarcatori[] = {
    {"posts", "comment_count", "Prima Query di verifica tabella posts fallita. Errore:"},
    {"terms", "term_group", "Seconda Query di verifica tabella terms fallita. Errore:"},
    {"term_taxonomy", "count", "Terza Query di verifica tabella term_taxonomy fallita. Errore:"},
    {"wc_tax_rate_classes", "slug", "Query di verifica tabella wc_tax_rate_classes fallita. Errore:"},
};

// The pointer to member lets one loop fill a different field of StatoWoocommerce for each
// attribute. `lettura` and `inserimento` are the error messages of the two queries, not their SQL.
struct Attributo {
    qint64 StatoWoocommerce::*id;
    const char* nome;
    const char* etichetta;
    const char* lettura;
    const char* inserimento;
};
// `nome` is the key searched in attribute_name; the label is written only on insertion, so an
// attribute already in the shop keeps its own.
const Attributo kAttributi[] = {
    {&StatoWoocommerce::IdAttributoTaglia, "taglia", "Taglia", "Query della acquisizione gruppo taglie fallita; Errore:",
     "Query di inserimento gruppo taglia Fallita; Errore:"},
    {&StatoWoocommerce::IdAttributoColore, "colore", "Colore", "Query della acquisizione gruppo colori fallita; Errore:",
     "Query di inserimento gruppo Colori Fallita; Errore:"},
};

// Surrounding blanks are accepted (" 150 " gives 150), while an empty text or "12.5" throws,
// naming the option, rather than passing on toInt's 0 as a picture size.
int intero(const QString& nome, const QString& valore)
{
    bool ok = false;
    const int n = valore.trimmed().toInt(&ok);
    if (!ok)
        throw ErroreMySql(QStringLiteral("L'opzione %1 del negozio non è un numero intero: «%2»").arg(nome, valore));
    return n;
}

// Rows are matched by name, so their order doesn't matter. An option the table lacks returns no
// row and leaves its field in `s` as it was.
void leggiOpzioni(ConnessioneMySql& c, StatoWoocommerce& s)
{
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT option_name, option_value FROM %1 WHERE option_name IN (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(c.tabella(QStringLiteral("options"))),
        {QStringLiteral("uploads_use_yearmonth_folders"), QStringLiteral("siteurl"), QStringLiteral("thumbnail_size_w"),
         QStringLiteral("thumbnail_size_h"), QStringLiteral("medium_size_w"), QStringLiteral("medium_size_h"),
         QStringLiteral("upload_path"), QStringLiteral("woocommerce_calc_taxes"), QStringLiteral("woocommerce_prices_include_tax")},
        QStringLiteral("Query home Fallita; Errore:"));
    for (const QVariantList& riga : r.righe) {
        const QString nome = riga.at(0).toString(), valore = riga.at(1).toString();
        // WordPress keeps its switches as text: here only "1" means on, and for the two
        // WooCommerce tax options only "yes"; any other value reads as false.
        if (nome == QLatin1String("uploads_use_yearmonth_folders")) s.UsaCartelleAnnoMese = valore == QLatin1String("1");
        else if (nome == QLatin1String("siteurl")) s.IndirizzoSito = valore;
        else if (nome == QLatin1String("thumbnail_size_w")) s.LarghezzaMiniatura = intero(nome, valore);
        else if (nome == QLatin1String("thumbnail_size_h")) s.AltezzaMiniatura = intero(nome, valore);
        else if (nome == QLatin1String("medium_size_w")) s.LarghezzaMedia = intero(nome, valore);
        else if (nome == QLatin1String("medium_size_h")) s.AltezzaMedia = intero(nome, valore);
        else if (nome == QLatin1String("upload_path")) s.PercorsoUpload = valore;
        else if (nome == QLatin1String("woocommerce_calc_taxes")) s.CalcolaTasse = valore == QLatin1String("yes");
        else if (nome == QLatin1String("woocommerce_prices_include_tax")) s.PrezziIvaInclusa = valore == QLatin1String("yes");
    }
}

void leggiTermini(ConnessioneMySql& c, StatoWoocommerce& s)
{
    // Of terms sharing a slug the newest wins.
    const RigheMySql r = c.seleziona(QStringLiteral("SELECT slug, term_id FROM %1 WHERE slug IN (?, ?, ?) ORDER BY term_id")
                                         .arg(c.tabella(QStringLiteral("terms"))),
                                     {QStringLiteral("senza-categoria"), QStringLiteral("simple"), QStringLiteral("variable")},
                                     QStringLiteral("Query terms Fallita; Errore:"));
    // The ascending order of the query does the choosing: each row overwrites the one before, so
    // "simple" with ids 5 and 40 leaves 40. A slug with no row leaves its id unchanged.
    for (const QVariantList& riga : r.righe) {
        const QString slug = riga.at(0).toString();
        const qint64 id = riga.at(1).toLongLong();
        if (slug == QLatin1String("senza-categoria")) s.IdTermineSenzaCategoria = id;
        else if (slug == QLatin1String("simple")) s.IdTermineSimple = id;
        else if (slug == QLatin1String("variable")) s.IdTermineVariable = id;
    }
}

// Finds each attribute by name or creates it, and ends with its id in `s`. An id already there is
// kept without asking the database.
void preparaAttributi(ConnessioneMySql& c, StatoWoocommerce& s)
{
    const QString tabella = c.tabella(QStringLiteral("woocommerce_attribute_taxonomies"));
    for (const Attributo& a : kAttributi) {
        if (s.*a.id != 0) continue;
        const QString lettura = QStringLiteral("SELECT attribute_id FROM %1 WHERE attribute_name = ?").arg(tabella);
        const QString nome = QLatin1String(a.nome);
        std::optional<qint64> id = c.id(lettura, {nome}, QLatin1String(a.lettura));
        if (!id) {
            c.esegui(QStringLiteral("INSERT INTO %1 (attribute_name, attribute_label, attribute_type, attribute_orderby, "
                                    "attribute_public) VALUES (?, ?, 'select', 'menu_order', 0)")
                         .arg(tabella),
                     {nome, QLatin1String(a.etichetta)}, QLatin1String(a.inserimento));
            // WooCommerce keeps its list of attributes in a transient: without this the new one
            // stays unknown to the shop until the transient expires.
            c.eseguiSenzaEsito(QStringLiteral("DELETE FROM %1 WHERE option_name = '_transient_wc_attribute_taxonomies'")
                                   .arg(c.tabella(QStringLiteral("options"))));
            // The id is read back with the same query that looked for it. If the row still can't
            // be found the step throws, so no caller goes on with an attribute id of 0.
            id = c.id(lettura, {nome}, QLatin1String(a.lettura));
            if (!id) throw ErroreMySql(QLatin1String(a.lettura) + QStringLiteral(" l'attributo «%1» non si trova").arg(nome));
        }
        s.*a.id = *id;
    }
}

// The slug decides whether a rate is already present: when its class is found both inserts are
// skipped, and the class keeps whatever name and rates it has in the shop. The first insert fills
// Brenvolt_id, so aggiungiMarcatori() must have run before.
void preparaClassiIva(ConnessioneMySql& c, const QVector<AliquotaUsata>& aliquote)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    for (const AliquotaUsata& a : aliquote) {
        // The Italian text is for names and messages only: 5.5 becomes "5,5" and 22 becomes "22".
        const QString slug = SlugIva(a.aliquota), n = it.toString(a.aliquota, 'g', 6);
        if (c.id(QStringLiteral("SELECT tax_rate_class_id FROM %1 WHERE slug = ?").arg(c.tabella(QStringLiteral("wc_tax_rate_classes"))),
                 {slug}, QStringLiteral("Query della acquisizione iva %1% fallita; Errore:").arg(n)))
            continue;
        c.esegui(QStringLiteral("INSERT INTO %1 (name, slug, Brenvolt_id) VALUES (?, ?, ?)")
                     .arg(c.tabella(QStringLiteral("wc_tax_rate_classes"))),
                 {QStringLiteral("Iva %1%").arg(n), slug, a.ivaId}, QStringLiteral("Query di inserimento Iva %1% Fallita; Errore:").arg(n));
        // The rate is tied to its class by the slug in tax_rate_class, not by the class's id.
        // QString::number ignores the locale, so 5.5 goes in as "5.5000", with the point SQL
        // expects.
        c.esegui(QStringLiteral("INSERT INTO %1 (tax_rate_country, tax_rate, tax_rate_name, tax_rate_priority, "
                                "tax_rate_compound, tax_rate_shipping, tax_rate_order, tax_rate_class) "
                                "VALUES ('IT', ?, ?, 1, 0, 0, 0, ?)")
                     .arg(c.tabella(QStringLiteral("woocommerce_tax_rates"))),
                 {QString::number(a.aliquota, 'f', 4), QStringLiteral("iva %1%").arg(n), slug},
                 QStringLiteral("Query di inserimento woocommerce_tax_rates Iva %1% Fallita; Errore:").arg(n));
    }
}

}  // namespace

// Both columns are read over the same rows, so index i is one article in each. Articles with rates
// 22, 10, 22 and Iva_Id 1, 2, 5 give {10, 2} and {22, 1}: the first article with a rate supplies
// the id. A null rate converts to 0 and counts as the rate 0.
QVector<AliquotaUsata> aliquoteUsate(bv::Dataset& articoli)
{
    const QVector<QVariant> aliquote = articoli.columnValues(articoli.fieldIndex(QStringLiteral("AliquotaIva")));
    const QVector<QVariant> iva = articoli.columnValues(articoli.fieldIndex(QStringLiteral("Iva_Id")));
    QVector<AliquotaUsata> usate;
    for (qsizetype i = 0; i < aliquote.size(); ++i) {
        const double a = aliquote.at(i).toDouble();
        if (std::none_of(usate.cbegin(), usate.cend(), [a](const AliquotaUsata& u) { return u.aliquota == a; }))
            usate.append({a, iva.at(i).toLongLong()});
    }
    std::sort(usate.begin(), usate.end(), [](const AliquotaUsata& x, const AliquotaUsata& y) { return x.aliquota < y.aliquota; });
    return usate;
}

bool aggiungiMarcatori(ConnessioneMySql& c)
{
    return shopsync::aggiungiMarcatori(c, kMarcatori);
}

// The connection must already see the marker columns. With `taglieColori` false the attribute ids
// in `s` are left as they were.
void preparaNegozio(ConnessioneMySql& c, bool taglieColori, const QVector<AliquotaUsata>& aliquote, StatoWoocommerce& s)
{
    leggiOpzioni(c, s);
    leggiTermini(c, s);
    // Every product names its rate's class, grouped or not.
    preparaClassiIva(c, aliquote);
    if (taglieColori) preparaAttributi(c, s);
}

bool verifica()
{
    StatoSincronizzatore& stato = Stato();
    // Raised before anything can fail, so every early return leaves it at 1; only the end of a
    // complete run clears it.
    stato.ErroreVerifica = 1;
    if (!ApriConnessioneNegozio()) return false;
    // The setting is taken from the first row of the options table, so the dataset's current row
    // moves there.
    form_DB->TableOpzioni->first();
    stato.TaglieColoriAttivi = form_DB->TableOpzioni->fieldByName(QStringLiteral("GestioneTaglieColori")).asBoolean();
    try {
        ConnessioneMySql& c = stato.ConnessioneMySql;
        // A failed reconnection shows as the failure of the next statement.
        if (aggiungiMarcatori(c)) c.apri(stato.mySql);
        // The rates come from the articles in TablePrezziar at this moment: one that none of them
        // has gets no class.
        preparaNegozio(c, stato.TaglieColoriAttivi == 1, aliquoteUsate(*form_DB->TablePrezziar), StatoWc());
    } catch (const ErroreMySql& e) {
        mostraErroreMySql(e);
        return false;
    }
    stato.ErroreVerifica = 0;
    return true;
}

}  // namespace shopsync::woocommerce
