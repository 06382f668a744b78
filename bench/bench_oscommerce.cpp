// The osCommerce transfer of 10k articles (2k codes in 5 sizes and colours) into a fresh shop and
// again into the filled one, against loading the same resulting rows into a fresh shop by
// multi-row inserts in one transaction, on the same private MariaDB server.
#include "BenchMySql.h"
#include "BenchReport.h"

#include "shopsync/oscommerce/Archivio.h"
#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/oscommerce/Verifica.h"
#include "shopsync/shell/Stato.h"
#include "support/MariaDbServer.h"

#include <QCoreApplication>


using namespace shopsync;

namespace {

constexpr int kCodici = 2000;
constexpr int kVarianti = 5;

oscommerce::DatiArchivio dati()
{
    oscommerce::DatiArchivio d;
    const QStringList taglie = {u"XS"_qs, u"S"_qs, u"M"_qs, u"L"_qs, u"XL"_qs};
    const QStringList colori = {u"Rosso"_qs, u"Blu"_qs, u"Verde"_qs, u"Nero"_qs, u"Bianco"_qs};
    d.taglie = taglie;
    d.colori = colori;
    for (int i = 1; i <= 20; ++i) d.marche.push_back({i, QStringLiteral("Marca %1").arg(i), QStringLiteral("/foto/marca%1.jpg").arg(i)});
    for (int i = 1; i <= 50; ++i) d.categorie.push_back({i, QStringLiteral("Categoria %1").arg(i), {}, i > 10 ? (i % 10) + 1 : 0});
    d.iva = {{1, u"Ordinaria 22%"_qs, {}, 0, 22}, {2, u"Ridotta 10%"_qs, {}, 0, 10}};
    d.aliquote = {{1, 22}, {2, 10}};
    qint64 id = 0;
    for (int c = 0; c < kCodici; ++c) {
        const QString codice = QStringLiteral("ART%1").arg(c, 6, 10, QLatin1Char('0'));
        d.giacenze.insert(codice.toCaseFolded(), kVarianti * 3);
        for (int v = 0; v < kVarianti; ++v) {
            Articolo a;
            a.id = ++id;
            a.codice = codice;
            a.descrizione = QStringLiteral("Maglia d'autunno %1 %2").arg(c).arg(taglie[v]);
            a.dettagliata = QStringLiteral("Cotone pettinato, lavabile a 30 gradi. Modello %1.").arg(c);
            a.immagine = QStringLiteral("/foto/%1.jpg").arg(codice);
            a.taglia = taglie[v];
            a.colore = colori[(c + v) % kVarianti];
            a.prezzo = 19.9 + c % 7;
            a.sconto = c % 3 == 0 ? 10 : 0;
            a.peso = 0.35;
            a.marca = c % 20 + 1;
            a.categoria = c % 50 + 1;
            a.iva = c % 2 + 1;
            d.web.codici.insert(a.id, a.codice);
            d.articoli.push_back(a);
        }
    }
    // As the archive's reader gives it: every row for the web read, the whole list sent.
    d.web.letta = true;
    d.listaIntera = true;
    return d;
}

void statoSu(const ImpostazioniMySql& negozio)
{
    oscommerce::verificaNegozio(bench::statoNegozio(negozio), true);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const oscommerce::DatiArchivio d = dati();
    bench::misuraTrasferimento(
        {"oscommerce", "oscommerce.sql",
         "INSERT INTO languages VALUES (4, 'Italiano', 'it', 'icon.gif', 'italian', 2);"
         "INSERT INTO products_options VALUES (1, 4, 'Color'), (2, 4, 'Size');"
         "UPDATE configuration SET configuration_value = '105' WHERE configuration_key = 'STORE_COUNTRY'",
         statoSu,
         [&] { oscommerce::trasferisci(Stato(), d, true, nullptr); },
         [] { Stato().ConnessioneMySql.chiudi(); },
         {"manufacturers", "manufacturers_info", "categories", "categories_description", "tax_class", "tax_rates",
          "products_options", "products_options_values", "products_options_values_to_products_options", "products",
          "products_description", "products_images", "specials", "products_to_categories", "products_attributes"},
         []() -> const ConnessioneMySql& { return Stato().ConnessioneMySql; }, int(d.articoli.size())});
    return 0;
}
