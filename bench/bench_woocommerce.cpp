// The WooCommerce transfer of 10k articles (2k codes in 5 sizes and colours, each product with its
// picture, a third with a promotion) into a fresh shop and again into the filled one, against
// loading the same resulting rows into a fresh shop by multi-row inserts in one transaction, on the
// same private MariaDB server.
#include "BenchMySql.h"
#include "BenchReport.h"

#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/woocommerce/Categorie.h"
#include "shopsync/woocommerce/TaglieColori.h"
#include "shopsync/woocommerce/Trasferimento.h"
#include "shopsync/woocommerce/Verifica.h"
#include "support/MariaDbServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>


using namespace shopsync;
using namespace shopsync::woocommerce;

namespace {

constexpr int kCodici = 2000;
constexpr int kVarianti = 5;
const QStringList kTaglie = {u"XS"_qs, u"S"_qs, u"M"_qs, u"L"_qs, u"XL"_qs};
const QStringList kColori = {u"Rosso"_qs, u"Blu"_qs, u"Verde"_qs, u"Nero"_qs, u"Bianco"_qs};

DatiArchivio archivio(const QString& immagine, const QDate& oggi)
{
    DatiArchivio a;
    a.raggruppa = true;
    a.promozioni = true;
    qint64 id = 0;
    for (int c = 0; c < kCodici; ++c) {
        const QString codice = QStringLiteral("ART%1").arg(c, 6, 10, QLatin1Char('0'));
        a.righePerCodice.insert(codice.toCaseFolded(), kVarianti);
        for (int v = 0; v < kVarianti; ++v) {
            Articolo r;
            r.id = ++id;
            r.codice = codice;
            r.barre = QString::number(800000000 + id);
            r.descrizione = QStringLiteral("Maglia d'autunno %1").arg(c);
            r.dettagliata = QStringLiteral("Cotone pettinato, lavabile a 30 gradi. Modello %1.").arg(c);
            r.immagine = immagine;
            r.taglia = kTaglie[v];
            r.colore = kColori[(c + v) % kVarianti];
            r.categoria = c % 50 + 1;
            r.nomeCategoria = QStringLiteral("Categoria %1").arg(r.categoria);
            r.prezzoCompleto = 19.9 + c % 7;
            r.giacenza = 3;
            r.peso = 0.35;
            r.aliquota = c % 2 ? 22 : 10;
            a.varianti[codice.toCaseFolded()].push_back({r.taglia, r.colore});
            if (c % 3 == 0)
                a.promozioniArticolo[r.id].push_back(
                    {.prezzoCompleto = r.prezzoCompleto * 0.8, .inizio = oggi.addDays(-1), .fine = oggi.addDays(30)});
            a.articoli.push_back(r);
        }
    }
    return a;
}

void negozio(const ImpostazioniMySql& negozio, ConnessioneMySql& c)
{
    c.setPrefissoTabelle(QStringLiteral("wp_"));
    if (!c.apri(negozio)) qFatal("%s", qPrintable(c.ultimoErrore()));
    aggiungiMarcatori(c);
    c.apri(negozio);
}

// The registries, then the articles, as "Aggiorna Articoli" runs them.
void trasferisci(ConnessioneMySql& c, const StatoWoocommerce& s, const DatiArchivio& a, const QDate& oggi)
{
    std::vector<Voce> categorie;
    for (int i = 1; i <= 50; ++i)
        categorie.push_back({.id = i, .nome = QStringLiteral("Categoria %1").arg(i), .padre = i > 10 ? (i % 10) + 1 : 0});
    std::vector<Voce> taglie, colori;
    for (int i = 0; i < kVarianti; ++i) {
        taglie.push_back({i + 1, kTaglie[i]});
        colori.push_back({i + 1, kColori[i]});
    }
    trasferisciCategorie(c, categorie, s, oggi);
    trasferisciAttributo(c, Attributo::Taglia, taglie);
    trasferisciAttributo(c, Attributo::Colore, colori);
    trasferisci(c, s, a, oggi, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString immagine = cartella.filePath(QStringLiteral("Maglia.jpg"));
    QFile f(immagine);
    if (!f.open(QIODevice::WriteOnly)) qFatal("no picture");
    f.write("JPEG");
    f.close();
    const QDate oggi = QDate::currentDate();
    const DatiArchivio a = archivio(immagine, oggi);
    StatoWoocommerce s;
    s.IndirizzoSito = QStringLiteral("http://negozio.example");

    ConnessioneMySql c;
    bench::misuraTrasferimento({"woocommerce", "woocommerce.sql", nullptr,
                                [&](const ImpostazioniMySql& n) { negozio(n, c); },
                                [&] { trasferisci(c, s, a, oggi); }, [&] { c.chiudi(); },
                                {"wp_terms", "wp_term_taxonomy", "wp_termmeta", "wp_wc_category_lookup", "wp_posts",
                                 "wp_postmeta", "wp_term_relationships", "wp_wc_product_meta_lookup"},
                                [&c]() -> const ConnessioneMySql& { return c; }, int(a.articoli.size())});
    return 0;
}
