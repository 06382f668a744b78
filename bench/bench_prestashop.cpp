// The PrestaShop transfer of 10k articles (2k codes in 5 sizes and colours) into a fresh shop and
// again into the filled one, against loading the same resulting rows into a fresh shop by
// multi-row inserts in one transaction, on the same private MariaDB server.
#include "BenchMySql.h"
#include "BenchReport.h"

#include "shopsync/prestashop/Archivio.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/prestashop/Trasferimento.h"
#include "shopsync/prestashop/Verifica.h"
#include "shopsync/shell/Stato.h"
#include "support/MariaDbServer.h"

#include <QCoreApplication>

#include <cstdio>

using namespace shopsync;

namespace {

constexpr int kCodici = 2000;
constexpr int kVarianti = 5;

prestashop::DatiArchivio dati()
{
    prestashop::DatiArchivio d;
    const QStringList taglie = {u"XS"_qs, u"S"_qs, u"M"_qs, u"L"_qs, u"XL"_qs};
    const QStringList colori = {u"Rosso"_qs, u"Blu"_qs, u"Verde"_qs, u"Nero"_qs, u"Bianco"_qs};
    for (int i = 0; i < kVarianti; ++i) {
        d.taglie.push_back({i + 1, taglie[i]});
        d.colori.push_back({i + 1, colori[i], {}, 0, 0, 0x102030 * (i + 1)});
    }
    for (int i = 1; i <= 20; ++i) d.marche.push_back({i, QStringLiteral("Marca %1").arg(i)});
    for (int i = 1; i <= 10; ++i) d.fornitori.push_back({i, QStringLiteral("Fornitore %1").arg(i)});
    for (int i = 1; i <= 50; ++i) d.categorie.push_back({i, QStringLiteral("Categoria %1").arg(i), {}, i > 10 ? (i % 10) + 1 : 0});
    d.iva = {{1, u"Iva 22%"_qs, {}, 0, 22}, {2, u"Iva 10%"_qs, {}, 0, 10}};
    qint64 id = 0;
    for (int c = 0; c < kCodici; ++c) {
        const QString codice = QStringLiteral("ART%1").arg(c, 6, 10, QLatin1Char('0'));
        d.giacenze.insert(codice.toCaseFolded(), kVarianti * 3);
        for (int v = 0; v < kVarianti; ++v) {
            Articolo a;
            a.id = ++id;
            a.codice = codice;
            a.descrizione = QStringLiteral("Maglia d'autunno %1").arg(c);
            a.dettagliata = QStringLiteral("Cotone pettinato, lavabile a 30 gradi. Modello %1.").arg(c);
            a.barre = QStringLiteral("80%1").arg(id, 11, 10, QLatin1Char('0'));
            a.taglia = taglie[v];
            a.colore = colori[(c + v) % kVarianti];
            a.prezzo = 19.9 + c % 7;
            a.peso = 0.35;
            a.giacenza = 3;
            a.marca = c % 20 + 1;
            a.fornitore = c % 10 + 1;
            a.categoria = c % 50 + 1;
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
    azzeraStato();
    prestashop::azzeraStatoPs();
    StatoSincronizzatore& s = Stato();
    s.mySql = negozio;
    s.ConnessioneMySql.setPrefissoTabelle(QStringLiteral("ps_"));
    if (!s.ConnessioneMySql.apri(s.mySql)) qFatal("%s", qPrintable(s.ConnessioneMySql.ultimoErrore()));
    prestashop::verificaNegozio(s, prestashop::StatoPs(), true);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const prestashop::DatiArchivio d = dati();
    bench::misuraTrasferimento(
        {"prestashop", "prestashop.sql",
         "INSERT INTO ps_tax_rules_group (id_tax_rules_group, name, active, deleted, date_add, date_upd) "
         "VALUES (1, 'IT Standard Rate (22%)', 1, 0, now(), now())",
         statoSu,
         [&] { prestashop::trasferisci(Stato(), prestashop::StatoPs(), d, true, nullptr); },
         [] { Stato().ConnessioneMySql.chiudi(); },
         {"ps_manufacturer", "ps_manufacturer_lang", "ps_manufacturer_shop", "ps_supplier", "ps_supplier_lang", "ps_supplier_shop",
          "ps_tax_rules_group", "ps_tax_rules_group_shop",
          "ps_category", "ps_category_lang", "ps_category_group", "ps_category_shop", "ps_layered_category", "ps_linksmenutop",
          "ps_linksmenutop_lang", "ps_tax", "ps_tax_lang", "ps_tax_rule", "ps_attribute", "ps_attribute_lang", "ps_attribute_shop",
          "ps_product", "ps_product_shop", "ps_product_lang", "ps_product_supplier", "ps_stock_available", "ps_category_product",
          "ps_product_attribute", "ps_product_attribute_combination", "ps_product_attribute_shop"},
         []() -> const ConnessioneMySql& { return Stato().ConnessioneMySql; }, int(d.articoli.size())});
    return 0;
}
