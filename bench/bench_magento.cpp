// The Magento transfer of 10k articles (2k codes in 5 sizes and colours) into a fresh shop and
// again into the filled one, against loading the same resulting rows into a fresh shop by
// multi-row inserts in one transaction, on the same private MariaDB server.
#include "BenchMySql.h"
#include "BenchReport.h"

#include "shopsync/magento/Archivio.h"
#include "shopsync/magento/Trasferimento.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Stato.h"
#include "support/MariaDbServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace shopsync;

namespace {

// Times five variants makes the 10,000 articles.
constexpr int kCodici = 2000;
// Also the length of the taglie and colori lists in dati(), which are indexed up to this number;
// raising it needs more names there.
constexpr int kVarianti = 5;

// Builds the articles in memory, so no archive is read, and writes one small picture file per code
// into foto. The result is the same on each run apart from the folder's path.
magento::DatiArchivio dati(const QDir& foto)
{
    magento::DatiArchivio d;
    // As the archive's reader gives it: the whole list, each code's choices.
    d.listaIntera = true;
    const QStringList taglie = {u"XS"_qs, u"S"_qs, u"M"_qs, u"L"_qs, u"XL"_qs};
    const QStringList colori = {u"Rosso"_qs, u"Blu"_qs, u"Verde"_qs, u"Nero"_qs, u"Bianco"_qs};
    for (int i = 0; i < kVarianti; ++i) {
        d.taglie.push_back({.id = i + 1, .nome = taglie[i]});
        // Multiples of one base value give five distinct colours, up to 0x50A0F0 for the last,
        // with no carry between the channels.
        d.colori.push_back({.id = i + 1, .nome = colori[i], .colore = 0x102030 * (i + 1)});
    }
    // The first ten are top categories with padre 0. The others hang from one of those ten, so a
    // parent comes before its children: 11 goes under 2, 20 under 1.
    for (int i = 1; i <= 50; ++i) d.categorie.push_back({.id = i, .nome = QStringLiteral("Categoria %1").arg(i), .padre = i > 10 ? (i % 10) + 1 : 0});
    d.iva = {{.id = 1, .nome = u"Ordinaria 22%"_qs, .aliquota = 22}, {.id = 2, .nome = u"Ridotta 10%"_qs, .aliquota = 10}};
    // Runs on across the codes, so each variant has an id of its own, 1 to 10000.
    qint64 id = 0;
    for (int c = 0; c < kCodici; ++c) {
        const QString codice = QStringLiteral("ART%1").arg(c, 6, 10, QLatin1Char('0'));
        const QString immagine = foto.filePath(codice + QStringLiteral(".jpg"));
        // The five variants of a code share this file. Its content is four letters, not a real
        // image; a file that can't be created ends the program.
        QFile f(immagine);
        if (!f.open(QIODevice::WriteOnly)) qFatal("%s", qPrintable(immagine));
        f.write("jpeg");
        // The key is the case-folded code, the same form used for scelte below.
        d.righePerCodice.insert(codice.toCaseFolded(), kVarianti);
        for (int v = 0; v < kVarianti; ++v) {
            Articolo a;
            a.id = ++id;
            a.codice = codice;
            a.descrizione = QStringLiteral("Maglia d'autunno %1").arg(c);
            a.dettagliata = QStringLiteral("Cotone pettinato, lavabile a 30 gradi. Modello %1.").arg(c);
            a.immagine = immagine;
            a.taglia = taglie[v];
            // Shifting by the code's number gives each code all five colours once, paired with
            // different sizes from one code to the next: XS is Rosso for code 0 and Blu for code
            // 1.
            a.colore = colori[(c + v) % kVarianti];
            a.prezzo = 19.9 + c % 7;
            a.peso = 0.35;
            a.giacenza = 3;
            a.categoria = c % 50 + 1;
            // Alternates between the ids 1 and 2 of d.iva, as the category above stays within the
            // ids 1 to 50.
            a.iva = c % 2 + 1;
            // All five variants of every tenth code, 1,000 articles, at a price below the lowest
            // list price of 19.90.
            if (c % 10 == 0)
                d.promozioni.insert(a.id, Promozione{.prezzo = 15, .inizio = QDate(2026, 12, 1), .fine = QDate(2026, 12, 31)});
            d.scelte[codice.toCaseFolded()].insert(a.id);
            d.articoli.push_back(a);
        }
    }
    return d;
}

// Passed to the measurement as the step that prepares a shop, run on the state made from that
// shop's settings.
void statoSu(const ImpostazioniMySql& negozio)
{
    magento::verificaNegozio(bench::statoNegozio(negozio), magento::Id(), true);
}

// Parents before the rows that point to them.
const char* const kTabelle[] = {
    "catalog_category_entity", "catalog_category_entity_int", "catalog_category_entity_varchar", "tax_class",
    "tax_calculation_rate", "tax_calculation_rule", "tax_calculation", "eav_attribute_option", "eav_attribute_option_value",
    "eav_attribute_option_swatch", "catalog_product_entity", "catalog_product_entity_int", "catalog_product_entity_decimal",
    "catalog_product_entity_datetime", "catalog_product_entity_varchar", "catalog_product_entity_text",
    "catalog_product_entity_media_gallery", "catalog_product_entity_media_gallery_value",
    "catalog_product_entity_media_gallery_value_to_entity", "catalog_product_relation", "catalog_product_super_attribute",
    "catalog_product_super_attribute_label", "catalog_product_super_link", "catalog_product_index_eav", "url_rewrite",
    "catalog_url_rewrite_product_category", "catalog_category_product", "catalog_category_product_index",
    "catalog_product_index_price", "cataloginventory_stock_item", "cataloginventory_stock_status", "catalog_product_website",
    "inventory_source_item"};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must outlive the transfers, since the articles hold paths into this folder and its
    // destructor deletes the files.
    QTemporaryDir foto;
    // Built once before the measurement, so generating the data isn't timed. The transfer lambda
    // holds it by reference.
    const magento::DatiArchivio d = dati(QDir(foto.path()));
    // The bare shop too has the markers and attributes the check adds.
    bench::misuraTrasferimento({"magento", "magento.sql", nullptr, statoSu,
                                [&] { magento::trasferisci(Stato(), magento::Id(), d, true, nullptr); },
                                [] { Stato().ConnessioneMySql.chiudi(); }, {std::begin(kTabelle), std::end(kTabelle)},
                                []() -> const ConnessioneMySql& { return Stato().ConnessioneMySql; }, int(d.articoli.size())});
    return 0;
}
