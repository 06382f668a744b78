#include "shopsync/woocommerce/ProdottiWc.h"

#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/woocommerce/AiutiWoocommerce.h"
#include "shopsync/woocommerce/NomiImmagine.h"
#include "shopsync/woocommerce/SlugWp.h"
#include "shopsync/woocommerce/Verifica.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace shopsync::woocommerce {

namespace {

QString chiave(const QString& tassonomia, const QString& nome) { return tassonomia + QLatin1Char('|') + nome.toCaseFolded(); }
QString chiave(qint64 padre, const QString& codice) { return QString::number(padre) + QLatin1Char('|') + codice.toCaseFolded(); }

// Quantities in general notation with a point: 2.5, 3.
QString quantita(double q) { return QString::number(q, 'g', 15); }

// A name the shop already resolves to the post stays, suffix and all (a long one cut to make room
// for it).
bool nomeTenuto(const QString& attuale, const QString& base)
{
    static const QRegularExpression suffisso(QStringLiteral("-[0-9]+$"));
    if (attuale.isEmpty()) return false;
    if (attuale == base) return true;
    const QString radice = QString(attuale).remove(suffisso);
    return radice != attuale && (radice == base || (radice.size() >= 190 && base.startsWith(radice)));
}

// The keys an update takes away beside those it writes: what a parent made of a first article
// of earlier transfers still carried of its own; a variation's colour or size it no longer has.
const QStringList& chiaviDaTogliere(const ContestoArticolo& x)
{
    static const QStringList padre = {QStringLiteral("_regular_price"), QStringLiteral("_sale_price"),
                                      QStringLiteral("_sale_price_dates_from"), QStringLiteral("_sale_price_dates_to"),
                                      QStringLiteral("_stock"), QStringLiteral("_low_stock_amount")};
    static const QStringList variante = {QStringLiteral("attribute_pa_colore"), QStringLiteral("attribute_pa_taglia")};
    static const QStringList nessuna;
    return x.padreGruppo() ? padre : x.variante() ? variante : nessuna;
}

// The sale keys the run takes away beside those it writes.
QStringList chiaviSaldiDaTogliere(const ContestoArticolo& x)
{
    switch (x.saldi.azione) {
    case AzioneSaldi::Scrive:
        return kChiaviPromozione + QStringList{kChiaveSaldiInviati};
    case AzioneSaldi::Registra:
        return {kChiaveSaldiInviati};
    case AzioneSaldi::Lascia:
        break;
    }
    return {};
}

// A moment of a sale as the shop keeps it: Unix time, or a date and time as its importer takes one.
std::optional<qint64> momento(const QString& testo)
{
    bool numero = false;
    const qint64 t = testo.toLongLong(&numero);
    if (numero) return t;
    const QDateTime d = QDateTime::fromString(testo.trimmed(), Qt::ISODate);
    return d.isValid() ? std::optional<qint64>(d.toSecsSinceEpoch()) : std::nullopt;
}

// The sales of the shop are the ones sent, but for a first day the shop's daily job cleared once
// the sale began.
bool stessiSaldi(const QList<Saldo>& negozio, const QList<Saldo>& inviati, qint64 ora)
{
    if (negozio.size() != inviati.size()) return false;
    for (qsizetype i = 0; i < negozio.size(); ++i) {
        const Saldo& n = negozio[i];
        const Saldo& v = inviati[i];
        const bool iniziato = n.da.isEmpty() && !v.da.isEmpty() && momento(v.da).value_or(ora + 1) <= ora;
        if (n.prezzo != v.prezzo || n.a != v.a || (n.da != v.da && !iniziato)) return false;
    }
    return true;
}

// A sale whose last moment has passed: the shop sells at it no more, and its daily job clears it.
bool finito(const Saldo& s, qint64 ora)
{
    return !s.a.isEmpty() && momento(s.a).value_or(ora + 1) < ora;
}
bool inCorso(const Saldo& s, qint64 ora)
{
    return !finito(s, ora) && (s.da.isEmpty() || momento(s.da).value_or(ora + 1) <= ora);
}
QList<Saldo> nonFiniti(QList<Saldo> saldi, qint64 ora)
{
    saldi.removeIf([ora](const Saldo& s) { return finito(s, ora); });
    return saldi;
}

// The meta keys a second transfer compares: each one metaArticolo writes on an existing post or an
// update takes away, and a picture's own. A key missing here costs speed, not correctness: its
// product is written again.
const QStringList& chiaviConfrontate()
{
    static const QStringList chiavi = {
        QStringLiteral("_weight"), QStringLiteral("_low_stock_amount"), QStringLiteral("_tax_class"),
        QStringLiteral("_manage_stock"), QStringLiteral("_stock"), QStringLiteral("_stock_status"),
        QStringLiteral("_thumbnail_id"), QStringLiteral("_price"), QStringLiteral("_regular_price"),
        QStringLiteral("_sale_price"), QStringLiteral("_sale_price_dates_from"), QStringLiteral("_sale_price_dates_to"),
        QStringLiteral("attribute_pa_colore"), QStringLiteral("attribute_pa_taglia"), QStringLiteral("_product_attributes"),
        QStringLiteral("_sku"), QStringLiteral("_wp_attached_file"), QStringLiteral("_wp_attachment_metadata"),
        kChiaveSaldiInviati};
    return chiavi;
}

}  // namespace

bool conImmagine(const Articolo& a, bool variante)
{
    return !variante && esisteImmagine(a.immagine);
}

QString titoloPost(const Articolo& a, bool variante)
{
    QString t = a.descrizione;
    if (!variante) return t;
    if (!a.colore.isEmpty()) t += QStringLiteral(" - ") + a.colore;
    if (!a.taglia.isEmpty()) t += QStringLiteral(" - ") + a.taglia;
    return t;
}

QString estrattoPost(const Articolo& a, bool variante)
{
    if (!variante) return a.dettagliata;
    QString t;
    if (!a.colore.isEmpty()) t += QStringLiteral("Colore: ") + a.colore + QLatin1Char(' ');
    if (!a.taglia.isEmpty()) t += QStringLiteral("Taglia: ") + a.taglia;
    return t;
}

QString slugPost(const Articolo& a, bool variante, int numero)
{
    QString s = slugWordPress(a.descrizione);
    if (variante) s += QLatin1Char('-') + QString::number(numero);
    return s;
}

std::pair<double, bool> prezzoDelGiorno(const Articolo& a, const DatiArchivio& archivio, const QDate& data)
{
    // The shop takes a sale without a first day as begun.
    if (archivio.promozioni)
        for (const Promozione& p : archivio.promozioniArticolo.value(a.id))
            if (!p.inizio.isValid() || p.inizio <= data) return {p.prezzoCompleto, true};
    return {a.prezzoCompleto, false};
}

QString classeIva(const Articolo& a, bool variante)
{
    return variante ? QStringLiteral("parent") : SlugIva(a.aliquota);
}

QList<Saldo> saldiDellePromozioni(const std::vector<Promozione>& promozioni)
{
    QList<Saldo> saldi;
    for (const Promozione& p : promozioni)
        // The sale lasts its whole last day, as the shop's admin writes the end.
        saldi.append({NumeroConPunto(p.prezzoCompleto, 4), p.inizio.isValid() ? DataUnix(p.inizio) : QString(),
                      DataUnix(p.fine, QTime(23, 59, 59))});
    return saldi;
}

QList<Saldo> saldiDelPost(const QHash<QString, QStringList>& meta)
{
    const QStringList prezzi = meta.value(kChiaviPromozione[0]), da = meta.value(kChiaviPromozione[1]),
                      a = meta.value(kChiaviPromozione[2]);
    QList<Saldo> saldi;
    for (qsizetype i = 0; i < std::max({prezzi.size(), da.size(), a.size()}); ++i) {
        Saldo s{prezzi.value(i), da.value(i), a.value(i)};
        // The shop's admin keeps a product without a sale with its keys empty.
        if (!s.prezzo.isEmpty() || !s.da.isEmpty() || !s.a.isEmpty()) saldi.append(std::move(s));
    }
    return saldi;
}

QString testoRegistro(const RegistroSaldi& r)
{
    const auto testo = [](const QList<Saldo>& saldi) {
        QStringList t;
        for (const Saldo& s : saldi) t << s.prezzo + QLatin1Char('/') + s.da + QLatin1Char('/') + s.a;
        return t.join(QLatin1Char(';'));
    };
    return r.sostituiti.isEmpty() ? testo(r.inviati) : testo(r.inviati) + QLatin1Char('#') + testo(r.sostituiti);
}

RegistroSaldi registroDelTesto(const QString& testo)
{
    const auto saldi = [](const QString& t) {
        QList<Saldo> out;
        for (const QString& s : t.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList v = s.split(QLatin1Char('/'));
            out.append({v.value(0), v.value(1), v.value(2)});
        }
        return out;
    };
    return {saldi(testo.section(QLatin1Char('#'), 0, 0)), saldi(testo.section(QLatin1Char('#'), 1))};
}

namespace {

PianoSaldi pianoDiretto(const QList<Saldo>& nelNegozio, const std::optional<RegistroSaldi>& registro, const QList<Saldo>& daInviare,
                        qint64 ora)
{
    const auto piano = [](AzioneSaldi azione, QList<Saldo> righe, RegistroSaldi registro, NotaSaldi nota = NotaSaldi::Nessuna) {
        return PianoSaldi{azione, std::move(righe), std::move(registro), nota};
    };
    if (!daInviare.isEmpty()) {
        // The owner's sales a promotion of the program's took the place of stay in the record until
        // the promotion ends.
        QList<Saldo> sostituiti;
        if (registro) {
            if (stessiSaldi(nelNegozio, registro->inviati, ora)) {
                if (registro->inviati == daInviare) return {};
                return piano(AzioneSaldi::Scrive, daInviare, {daInviare, registro->sostituiti});
            }
            if (stessiSaldi(nelNegozio, daInviare, ora)) return piano(AzioneSaldi::Scrive, daInviare, {daInviare, registro->sostituiti});
            // The owner changed the sale the program sent while it was to run, or took it away while it
            // ran (the shop's own job clears one only once it ended): the promotion's goes back.
            const bool cambiato = nelNegozio.isEmpty()
                                      ? std::any_of(registro->inviati.cbegin(), registro->inviati.cend(),
                                                    [ora](const Saldo& s) { return inCorso(s, ora); })
                                      : !nonFiniti(registro->inviati, ora).isEmpty();
            if (cambiato) return piano(AzioneSaldi::Scrive, daInviare, {daInviare, registro->sostituiti}, NotaSaldi::Rimesso);
            // The program's sale had ended: what the shop has is the owner's, set since.
            sostituiti = nonFiniti(registro->sostituiti, ora);
        }
        const QList<Saldo> suoi = nonFiniti(nelNegozio, ora);
        if (suoi.isEmpty() || stessiSaldi(nelNegozio, daInviare, ora)) return piano(AzioneSaldi::Scrive, daInviare, {daInviare, sostituiti});
        return piano(AzioneSaldi::Scrive, daInviare, {daInviare, suoi}, NotaSaldi::Sostituito);
    }
    if (!registro) {
        // Nothing tells whose sale it is: it stays, said once, and is the owner's from then on.
        if (!nonFiniti(nelNegozio, ora).isEmpty()) return piano(AzioneSaldi::Registra, {}, {}, NotaSaldi::SenzaRegistro);
        PianoSaldi p;
        p.senzaRegistro = true;
        return p;
    }
    if (registro->inviati.isEmpty()) return {};
    // The program's sale ends (or the shop's job ended it): the owner's it took the place of comes
    // back while it has not ended.
    if (nelNegozio.isEmpty() || stessiSaldi(nelNegozio, registro->inviati, ora))
        return piano(AzioneSaldi::Scrive, nonFiniti(registro->sostituiti, ora), {});
    // The owner changed it: it is the owner's now.
    return piano(AzioneSaldi::Registra, {}, {});
}

// The first moment of the sales, when none has begun by `ora`.
std::optional<qint64> inizioDeiSaldi(const QList<Saldo>& saldi, qint64 ora)
{
    std::optional<qint64> primo;
    for (const Saldo& s : saldi) {
        const std::optional<qint64> da = s.da.isEmpty() ? std::nullopt : momento(s.da);
        if (!da || *da <= ora) return std::nullopt;
        primo = std::min(primo.value_or(*da), *da);
    }
    return primo;
}

}  // namespace

PianoSaldi pianoSaldi(const QList<Saldo>& nelNegozio, const std::optional<RegistroSaldi>& registro, const QList<Saldo>& daInviare,
                      qint64 ora)
{
    PianoSaldi p = pianoDiretto(nelNegozio, registro, daInviare, ora);
    // The post keeps one sale: a promotion that begins later would end the owner's sale from this
    // run on. While an owner's sale it takes the place of sells before the promotion's first day,
    // the promotion waits for a run from that day; the owner's comes back where the program's
    // promotion sent earlier had taken its place.
    const std::optional<qint64> inizio = inizioDeiSaldi(daInviare, ora);
    if (!inizio || p.azione == AzioneSaldi::Registra) return p;
    const QList<Saldo> alPosto = nonFiniti(p.azione == AzioneSaldi::Scrive ? p.registro.sostituiti
                                           : registro                      ? registro->sostituiti
                                                                           : QList<Saldo>(),
                                           ora);
    const bool primaDellaPromozione = std::any_of(alPosto.cbegin(), alPosto.cend(), [&](const Saldo& s) {
        return s.da.isEmpty() || momento(s.da).value_or(*inizio) < *inizio;
    });
    if (!primaDellaPromozione) return p;
    // A post without a record: the sale is the owner's, as the promotion would have taken it.
    PianoSaldi r = registro ? pianoDiretto(nelNegozio, registro, {}, ora) : PianoSaldi{AzioneSaldi::Registra, {}, {}};
    r.rinviata = true;
    return r;
}

std::optional<double> prezzoInSaldo(const Saldo& saldo, double regolare, qint64 ora)
{
    bool numero = false;
    const double prezzo = saldo.prezzo.toDouble(&numero);
    if (!numero || !(prezzo < regolare)) return std::nullopt;
    if (!saldo.da.isEmpty() && momento(saldo.da).value_or(ora + 1) > ora) return std::nullopt;
    if (!saldo.a.isEmpty() && momento(saldo.a).value_or(ora - 1) < ora) return std::nullopt;
    return prezzo;
}

QList<RigaMeta> metaArticolo(const Articolo& a, const ContestoArticolo& x, bool nuovo)
{
    const bool variante = x.variante(), padre = x.padreGruppo();
    QList<RigaMeta> r;
    auto riga = [&r](const char* k, const QString& v) { r.append({QLatin1String(k), v}); };
    if (!variante) {
        if (nuovo) riga("_edit_last", QStringLiteral("1"));
        if (a.peso > 0) riga("_weight", quantita(a.peso));
        if (!padre && a.quaMinima > 0) riga("_low_stock_amount", quantita(a.quaMinima));
    }
    if (nuovo) {
        riga("total_sales", QStringLiteral("0"));
        riga("_tax_status", QStringLiteral("taxable"));
    }
    riga("_tax_class", classeIva(a, variante));
    // A parent's stock is its variations': the shop counts none of its own.
    if (nuovo || padre || x.eraPadre) riga("_manage_stock", padre ? QStringLiteral("no") : QStringLiteral("yes"));
    if (nuovo) {
        for (const char* k : {"_backorders", "_sold_individually", "_virtual", "_downloadable"}) riga(k, QStringLiteral("no"));
        for (const char* k : {"_download_limit", "_download_expiry"}) riga(k, QStringLiteral("-1"));
    }
    if (!padre) riga("_stock", quantita(a.giacenza));
    riga("_stock_status", x.disponibile ? QStringLiteral("instock") : QStringLiteral("outofstock"));
    if (nuovo) {
        riga("_wc_average_rating", QStringLiteral("0"));
        riga("_wc_review_count", QStringLiteral("0"));
    }
    if (x.immagine > 0) riga("_thumbnail_id", QString::number(x.immagine));
    if (padre) {
        // As the shop keeps a variable product's prices: one row for each of its variations'.
        for (const QString& p : x.prezzi) riga("_price", p);
    } else {
        // The price the cart charges: a running sale's, as the shop's daily job would set it.
        riga("_price", x.testoPrezzo.isEmpty() ? NumeroConPunto(x.prezzo, 4) : x.testoPrezzo);
        riga("_regular_price", NumeroConPunto(a.prezzoCompleto, 4));
        if (x.saldi.azione == AzioneSaldi::Scrive)
            for (const Saldo& s : x.saldi.righe) {
                riga("_sale_price", s.prezzo);
                riga("_sale_price_dates_from", s.da);
                riga("_sale_price_dates_to", s.a);
            }
        // A post of this program's always has its record: one missing is one lost.
        if (nuovo || x.saldi.azione != AzioneSaldi::Lascia || x.saldi.senzaRegistro)
            r.append({kChiaveSaldiInviati, testoRegistro(x.saldi.registro)});
    }
    if (variante) {
        if (!a.colore.isEmpty()) riga("attribute_pa_colore", x.colore);
        if (!a.taglia.isEmpty()) riga("attribute_pa_taglia", x.taglia);
    } else if (padre) {
        // Without it the shop shows the product but offers none of its variations for choice.
        riga("_product_attributes", attributiProdotto(x.attributi));
    }
    if (nuovo) riga("_product_version", QStringLiteral("6.2.1"));
    // The grouping and the picture upload find a product by its code.
    riga("_sku", x.sku);
    return r;
}

QString attributiProdotto(const QStringList& tassonomie)
{
    QList<std::pair<QString, QString>> voci;
    for (const QString& t : tassonomie)
        voci.append({t, php::array({{QStringLiteral("name"), php::stringa(t)},
                                    {QStringLiteral("value"), php::stringa({})},
                                    {QStringLiteral("position"), php::intero(voci.size())},
                                    {QStringLiteral("is_visible"), php::intero(1)},
                                    {QStringLiteral("is_variation"), php::intero(1)},
                                    {QStringLiteral("is_taxonomy"), php::intero(1)}})});
    return php::array(voci);
}

CatalogoWc leggiCatalogo(ConnessioneMySql& c)
{
    CatalogoWc k;
    const QString posts = c.tabella(QStringLiteral("posts")), meta = c.tabella(QStringLiteral("postmeta"));
    // Rows read newest first, variations after products: of several the first (lowest id) wins,
    // as a look-up finds it, and an article's own variation wins over the parent it names, as its
    // own product alone does over a variable one its row was first of (left when its code went).
    c.scorri(QStringLiteral("SELECT p.Brenvolt_id, p.ID FROM %1 p where (p.post_type='product' or p.post_type='product_variation') "
                            "and p.Brenvolt_id>0 order by p.post_type='product_variation', NOT EXISTS (SELECT 1 FROM %2 r "
                            "inner join %3 x on x.term_taxonomy_id=r.term_taxonomy_id inner join %4 t on t.term_id=x.term_id "
                            "where r.object_id=p.ID and x.taxonomy='product_type' and t.slug='variable'), p.ID desc")
                 .arg(posts, c.tabella(QStringLiteral("term_relationships")), c.tabella(QStringLiteral("term_taxonomy")),
                      c.tabella(QStringLiteral("terms"))),
             {}, QStringLiteral("Query di aggiornamento degli articoli fallita; Errore:"),
             [&](const RigaGrezza& r) { k.post.insert(r.intero(0), r.intero(1)); });
    c.scorri(QStringLiteral("SELECT m.meta_value, m.post_id, p.post_type FROM %1 m inner join %2 p on m.post_id=p.ID "
                            "where m.meta_key='_sku' and (p.post_type='product' or p.post_type='product_variation') "
                            "order by m.post_id desc").arg(meta, posts),
             {}, QStringLiteral("Query di Id ProdottoComposito fallita; Errore:"), [&](const RigaGrezza& r) {
                 const QString sku = r.testo(0).toCaseFolded();
                 k.sku.insert(sku, r.intero(1));
                 if (r.byte(2) == "product") k.padre.insert(sku, r.intero(1));
             });
    c.scorri(QStringLiteral("SELECT ID, post_type, post_name, post_parent FROM %1 where post_type='product' or "
                            "post_type='product_variation'").arg(posts),
             {}, QStringLiteral("Query di conteggio ProdottoComposito fallita; Errore:"), [&](const RigaGrezza& r) {
                 const QString nome = r.testo(2);
                 k.nome.insert(r.intero(0), nome);
                 if (r.byte(1) == "product") {
                     k.nomiProdotti.insert(nome);
                 } else {
                     k.nomiVarianti.insert(nome);
                     ++k.varianti[r.intero(3)];
                 }
             });
    c.scorri(QStringLiteral("SELECT a.post_parent, a.ID, a.guid FROM %1 a inner join %1 p on p.ID=a.post_parent "
                            "where a.post_type='attachment' and p.post_type='product' order by a.ID desc").arg(posts),
             {}, QStringLiteral("Query 4 di acquisizione id per articolo fallita; Errore:"),
             [&](const RigaGrezza& r) { k.immagine.insert(r.intero(0), {r.intero(1), r.testo(2)}); });
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT x.taxonomy, t.name, x.term_taxonomy_id, t.slug, t.term_id, t.Brenvolt_id FROM %1 x "
                                    "inner join %2 t on t.term_id=x.term_id where x.taxonomy in "
                                    "('product_type','product_cat','pa_taglia','pa_colore','product_visibility') "
                                    "order by x.term_taxonomy_id desc")
                         .arg(c.tabella(QStringLiteral("term_taxonomy")), c.tabella(QStringLiteral("terms"))),
                     {}, QStringLiteral("Query 3 di acquisizione id per articolo fallita; Errore:")).righe) {
        const QString tassonomia = r.at(0).toString();
        const qint64 tt = r.at(2).toLongLong();
        if (tassonomia == QLatin1String("product_visibility")) {
            if (r.at(3).toString() == QLatin1String("outofstock")) k.esaurito = tt;
            continue;
        }
        k.termine.insert(chiave(tassonomia, r.at(1).toString()), {tt, r.at(3).toString()});
        k.perTermId.insert(tassonomia + QLatin1Char('|') + r.at(4).toString(), tt);
        if (tassonomia == QLatin1String("product_cat")) k.categorie.insert(tt);
        if (tassonomia == QLatin1String("product_cat") && r.at(5).toLongLong() > 0) k.categoria.insert(r.at(5).toLongLong(), tt);
    }
    k.lookup = c.haTabella(QStringLiteral("wc_product_meta_lookup"));
    return k;
}

std::vector<std::vector<const Articolo*>> perProdotto(const DatiArchivio& archivio,
                                                     const std::function<bool(const Articolo&)>& inGruppo)
{
    std::vector<std::vector<const Articolo*>> prodotti;
    QHash<QString, size_t> perCodice;
    for (const Articolo& a : archivio.articoli) {
        if (!inGruppo(a)) {
            prodotti.push_back({&a});
            continue;
        }
        const auto i = perCodice.constFind(a.codice.toCaseFolded());
        if (i != perCodice.cend()) {
            prodotti[*i].push_back(&a);
            continue;
        }
        perCodice.insert(a.codice.toCaseFolded(), prodotti.size());
        prodotti.push_back({&a});
    }
    return prodotti;
}

ScritturaArticoli::ScritturaArticoli(ConnessioneMySql& c, const StatoWoocommerce& s, const DatiArchivio& archivio, const QDate& data,
                                     Avanzamento* avanzamento)
    : c(c),
      s(s),
      archivio(archivio),
      data(data),
      m_avanzamento(avanzamento),
      catalogo(leggiCatalogo(c)),
      posts(c.tabella(QStringLiteral("posts"))),
      tabMeta(c.tabella(QStringLiteral("postmeta"))),
      tabLookup(c.tabella(QStringLiteral("wc_product_meta_lookup"))),
      tabRelazioni(c.tabella(QStringLiteral("term_relationships"))),
      tassonomie(c.tabella(QStringLiteral("term_taxonomy"))),
      tabOpzioni(c.tabella(QStringLiteral("options")))
{
    m_ora = QDateTime::currentSecsSinceEpoch();
    negozio = leggiPostNelNegozio(c, catalogo.esaurito, catalogo.lookup, chiaviConfrontate());
    for (auto i = negozio.cbegin(); i != negozio.cend(); ++i) {
        if (i->marcatore <= 0) continue;
        if (i->tipo == QLatin1String("product_variation")) {
            m_padriNostri.insert(i->padre);
            m_variantiPerPadre[i->padre] << i.key();
        }
        else if (i->tipo == QLatin1String("product") && !i->meta.value(QStringLiteral("_sku")).isEmpty())
            m_nostriPerSku[i->meta.value(QStringLiteral("_sku")).constFirst().toCaseFolded()] << i.key();
    }
    for (QList<qint64>& p : m_nostriPerSku) std::sort(p.begin(), p.end());
    for (QList<qint64>& v : m_variantiPerPadre) std::sort(v.begin(), v.end());
    // A variable product of ours stands for the code of the rows its variations of ours are now,
    // when it has the SKU the program gives such a product: the code, or the code and a row's id
    // beside the owner's product of the code.
    for (auto i = negozio.cbegin(); i != negozio.cend(); ++i) {
        if (i->tipo != QLatin1String("product_variation") || i->marcatore <= 0) continue;
        const auto codice = archivio.web.codici.constFind(i->marcatore);
        const auto padre = negozio.constFind(i->padre);
        if (codice == archivio.web.codici.cend() || padre == negozio.cend() || padre->tipo != QLatin1String("product")
            || padre->marcatore <= 0 || !skuDelCodice(padre->meta.value(QStringLiteral("_sku")).value(0), *codice))
            continue;
        QList<qint64>& padri = m_padriDelCodice[codice->toCaseFolded()];
        if (!padri.contains(i->padre)) padri << i->padre;
    }
    for (QList<qint64>& p : m_padriDelCodice) std::sort(p.begin(), p.end());
}

bool ScritturaArticoli::skuDelCodice(const QString& sku, const QString& codice)
{
    if (sku.compare(codice, Qt::CaseInsensitive) == 0) return true;
    static const QRegularExpression id(QStringLiteral("^-[0-9]+$"));
    return sku.startsWith(codice, Qt::CaseInsensitive) && id.match(QStringView(sku).mid(codice.size())).hasMatch();
}

qint64 ScritturaArticoli::padreDelCodice(const QString& codice) const
{
    const QString k = codice.toCaseFolded();
    if (const qint64 p = catalogo.padre.value(k, 0); p > 0 && m_padriNostri.contains(p)) return p;
    for (const qint64 p : m_padriDelCodice.value(k))
        if (m_padriNostri.contains(p)) return p;
    return 0;
}

bool ScritturaArticoli::inGruppo(const Articolo& a) const
{
    if (a.codice.isEmpty()) return false;
    if (archivio.inGruppo(a.codice)) return true;
    // Sold as a product alone it would leave its old variations on sale beside it.
    return archivio.raggruppa && (!a.taglia.isEmpty() || !a.colore.isEmpty())
           && archivio.righePerCodice.value(a.codice.toCaseFolded(), 0) == 1 && padreDelCodice(a.codice) > 0;
}

ContestoArticolo ScritturaArticoli::contesto(const Articolo& a, qint64 padre) const
{
    ContestoArticolo x;
    x.post = catalogo.post.value(a.id, 0);
    x.gruppo = padre != 0;
    x.padre = padre;
    x.disponibile = a.giacenza > 0;
    x.sku = a.codice;
    // The shop's admin refuses a SKU another product or variation has: the barcode that tells the
    // article apart, else the code and the article.
    auto libero = [&](const QString& sku) {
        const qint64 p = catalogo.sku.value(sku.toCaseFolded(), 0);
        return !sku.isEmpty() && (p == 0 || p == x.post);
    };
    auto proprio = [&] {
        return libero(a.barre) && a.barre.compare(a.codice, Qt::CaseInsensitive) != 0 ? a.barre
                                                                                       : a.codice + QLatin1Char('-') + QString::number(a.id);
    };
    if (!x.variante()) {
        // Not a product beside the variable one left on sale: that product, its page and code kept.
        if (const qint64 p = padreLasciato(a, x.post); p > 0) {
            x.post = p;
            x.eraPadre = true;
        } else if (x.post == 0) {
            // A row entered again, or a new one given a code that left the archive: the product
            // taken off for it sells again, under the code, else under the barcode it was sold by.
            qint64 p = prodottoRipreso(a.codice);
            if (p == 0 && a.barre.compare(a.codice, Qt::CaseInsensitive) != 0) p = prodottoRipreso(a.barre);
            if (p > 0) {
                x.post = p;
                x.eraPadre = variabile(p);
            }
        }
        // Articles of one code sold apart: the code goes to the first. A code a correction gave the
        // row is the row's, taken from the product of ours left with it.
        if (!a.codice.isEmpty() && !libero(a.codice)) {
            x.cedente = cedente(a.codice, x.post);
            // One sold under the code and an id beside the owner's product keeps that SKU.
            const QString suo = x.post > 0 ? negozio.value(x.post).meta.value(QStringLiteral("_sku")).value(0) : QString();
            if (x.cedente == 0) x.sku = skuDelCodice(suo, a.codice) && libero(suo) ? suo : proprio();
        }
        saldi(a, x);
        return x;
    }
    x.post = postDellaVariante(a, padre);
    if (x.post == 0) x.numero = catalogo.varianti.value(padre, 0) + 1;
    auto slug = [this](const char* tassonomia, const QString& valore) {
        const QString s = catalogo.termine.value(chiave(QLatin1String(tassonomia), valore)).slug;
        // A value the shop has no term for: the slug it would give it.
        return s.isEmpty() ? slugWordPress(valore) : s;
    };
    x.colore = slug("pa_colore", a.colore);
    x.taglia = slug("pa_taglia", a.taglia);
    x.sku = proprio();
    saldi(a, x);
    return x;
}

qint64 ScritturaArticoli::postDellaVariante(const Articolo& a, qint64 padre) const
{
    // The parent the first article used to be gets a variation of its own beside it.
    const qint64 post = catalogo.post.value(a.id, 0);
    if (post != 0 && post != padre) return post;
    // A size entered again with its barcode: the variation taken off for it sells again.
    if (const qint64 v = padre > 0 && a.barre.compare(a.codice, Qt::CaseInsensitive) != 0 ? variazioneRipresa(padre, a.barre) : 0; v > 0)
        return v;
    // Else the one taken off that was of its size and colour, with what the shop's owner set on it.
    if (padre == 0 || !archivio.web.letta) return 0;
    auto slug = [this](const char* tassonomia, const QString& valore) {
        return valore.isEmpty() ? QString() : catalogo.termine.value(chiave(QLatin1String(tassonomia), valore)).slug;
    };
    const QString taglia = slug("pa_taglia", a.taglia), colore = slug("pa_colore", a.colore);
    if ((!a.taglia.isEmpty() && taglia.isEmpty()) || (!a.colore.isEmpty() && colore.isEmpty())) return 0;
    for (const qint64 v : m_variantiPerPadre.value(padre)) {
        const auto p = negozio.constFind(v);
        if (p == negozio.cend() || catalogo.presi.contains(v) || archivio.web.codici.contains(p->marcatore)) continue;
        if (p->meta.value(QStringLiteral("attribute_pa_taglia")).value(0) == taglia
            && p->meta.value(QStringLiteral("attribute_pa_colore")).value(0) == colore)
            return v;
    }
    return 0;
}

void ScritturaArticoli::saldi(const Articolo& a, ContestoArticolo& x) const
{
    const auto promozioni = archivio.promozioniArticolo.constFind(a.id);
    const QList<Saldo> daInviare =
        archivio.promozioni && promozioni != archivio.promozioniArticolo.cend() ? saldiDellePromozioni(*promozioni) : QList<Saldo>();
    QList<Saldo> nelNegozio;
    std::optional<RegistroSaldi> registro;
    if (const auto p = negozio.constFind(x.post); x.post > 0 && p != negozio.cend()) {
        nelNegozio = saldiDelPost(p->meta);
        if (const auto r = p->meta.constFind(kChiaveSaldiInviati); r != p->meta.cend()) registro = registroDelTesto(r->value(0));
    }
    x.saldi = pianoSaldi(nelNegozio, registro, daInviare, m_ora);
    x.testoPrezzo.clear();
    // The cart charges the sale the shop keeps after the run.
    const QList<Saldo>& tenuti = x.saldi.azione == AzioneSaldi::Scrive ? x.saldi.righe : nelNegozio;
    if (!daInviare.isEmpty() && !x.saldi.rinviata) {
        std::tie(x.prezzo, x.inOfferta) = prezzoDelGiorno(a, archivio, data);
    } else if (const auto prezzo = prezzoInSaldo(tenuti.value(0), a.prezzoCompleto, m_ora)) {
        // Its owner's, or one sent while the promotions were on.
        x.prezzo = *prezzo;
        x.inOfferta = true;
        x.testoPrezzo = tenuti.constFirst().prezzo;
    } else {
        x.prezzo = a.prezzoCompleto;
        x.inOfferta = false;
    }
    x.prezzoMassimo = x.prezzo;
}

bool ScritturaArticoli::variabile(qint64 post) const
{
    const auto p = negozio.constFind(post);
    return p != negozio.cend()
           && p->relazioni.contains(catalogo.perTermId.value(QStringLiteral("product_type|%1").arg(s.IdTermineVariable), -1));
}

qint64 ScritturaArticoli::variazioneRipresa(qint64 padre, const QString& sku) const
{
    if (sku.isEmpty() || !archivio.web.letta) return 0;
    for (const qint64 v : m_variantiPerPadre.value(padre)) {
        const auto p = negozio.constFind(v);
        if (p == negozio.cend() || catalogo.presi.contains(v) || archivio.web.codici.contains(p->marcatore)) continue;
        if (p->meta.value(QStringLiteral("_sku")).value(0).compare(sku, Qt::CaseInsensitive) == 0) return v;
    }
    return 0;
}

bool ScritturaArticoli::lasciato(qint64 prodotto, const QString& sku) const
{
    const auto riga = archivio.web.codici.constFind(negozio.value(prodotto).marcatore);
    return riga == archivio.web.codici.cend() || (variabile(prodotto) && riga->compare(sku, Qt::CaseInsensitive) != 0);
}

qint64 ScritturaArticoli::prodottoRipreso(const QString& sku) const
{
    if (sku.isEmpty() || !archivio.web.letta) return 0;
    for (const qint64 p : m_nostriPerSku.value(sku.toCaseFolded()))
        if (!catalogo.presi.contains(p) && lasciato(p, sku)) return p;
    return 0;
}

qint64 ScritturaArticoli::cedente(const QString& sku, qint64 post) const
{
    if (!archivio.web.letta) return 0;
    const qint64 p = catalogo.sku.value(sku.toCaseFolded(), 0);
    const auto trovato = negozio.constFind(p);
    if (p == post || trovato == negozio.cend() || trovato->tipo != QLatin1String("product") || trovato->marcatore <= 0
        || catalogo.presi.contains(p) || trovato->meta.value(QStringLiteral("_sku")).value(0).compare(sku, Qt::CaseInsensitive) != 0
        || !lasciato(p, sku) || catalogo.sku.contains(skuCeduto(p).toCaseFolded()))
        return 0;
    // One on sale still goes off sale only with a run of the whole list: until then it keeps its code.
    const bool inVendita = trovato->meta.value(QStringLiteral("_stock_status")) != QStringList{QStringLiteral("outofstock")};
    return inVendita && !archivio.listaIntera ? 0 : p;
}

QString ScritturaArticoli::skuCeduto(qint64 cedente) const
{
    const PostNelNegozio& p = negozio.value(cedente);
    return p.meta.value(QStringLiteral("_sku")).value(0) + QLatin1Char('-') + QString::number(p.marcatore);
}

qint64 ScritturaArticoli::padreLasciato(const Articolo& a, qint64 post) const
{
    if (a.codice.isEmpty() || !a.taglia.isEmpty() || !a.colore.isEmpty() || !archivio.raggruppa
        || archivio.righePerCodice.value(a.codice.toCaseFolded(), 0) != 1)
        return 0;
    const qint64 p = padreDelCodice(a.codice);
    if (p <= 0) return 0;
    return post == 0 || post == p || negozio.value(post).padre == p ? p : 0;
}

ContestoArticolo ScritturaArticoli::contestoPadre(const std::vector<const Articolo*>& articoli) const
{
    const Articolo& primo = *articoli.front();
    ContestoArticolo x;
    x.gruppo = true;
    x.sku = skuDelPadre(primo);
    x.post = catalogo.padre.value(x.sku.toCaseFolded(), 0);
    x.disponibile = false;
    QList<double> prezzi;
    for (const Articolo* a : articoli) {
        // Each variation at the price its own post sells at.
        ContestoArticolo v;
        v.post = postDellaVariante(*a, x.post);
        saldi(*a, v);
        if (!prezzi.contains(v.prezzo)) prezzi << v.prezzo;
        x.inOfferta |= v.inOfferta;
        x.disponibile |= a->giacenza > 0;
    }
    std::sort(prezzi.begin(), prezzi.end());
    for (double p : prezzi) x.prezzi << NumeroConPunto(p, 4);
    x.prezzo = prezzi.front();
    x.prezzoMassimo = prezzi.back();
    return x;
}

QString ScritturaArticoli::skuDelPadre(const Articolo& primo) const
{
    // The shop as read holds the program's products alone; one this run made is among those it took.
    const qint64 p = catalogo.padre.value(primo.codice.toCaseFolded(), 0);
    if (p > 0 && (negozio.contains(p) || catalogo.presi.contains(p))) return primo.codice;
    // The code's variable product of ours keeps its SKU, whichever row is the group's first now.
    if (const qint64 nostro = padreDelCodice(primo.codice); nostro > 0) return negozio.value(nostro).meta.value(QStringLiteral("_sku")).value(0);
    if (p <= 0) return primo.codice;
    return primo.codice + QLatin1Char('-') + QString::number(primo.id);
}

bool ScritturaArticoli::spostato(const Articolo& a, qint64 post) const
{
    const qint64 k = categoria(a);
    return k > 0 && !negozio.value(post).relazioni.contains(k);
}

qint64 ScritturaArticoli::categoria(const Articolo& a) const
{
    if (a.categoria == 0) return catalogo.perTermId.value(QStringLiteral("product_cat|%1").arg(s.IdTermineSenzaCategoria), 0);
    // The category the transfer made of it, else the shop's category of its name.
    const qint64 tt = catalogo.categoria.value(a.categoria, 0);
    return tt > 0 ? tt : catalogo.termine.value(chiave(QStringLiteral("product_cat"), a.nomeCategoria)).tassonomia;
}

void ScritturaArticoli::controllaAnagrafiche(const std::vector<const Articolo*>& articoli, bool gruppo) const
{
    // An article goes with the registries it names, or not at all: not out of every category, nor a
    // variation in a size or colour its product cannot offer for choice.
    auto manca = [this](const char* tassonomia, const QString& nome) {
        return catalogo.termine.value(chiave(QLatin1String(tassonomia), nome)).tassonomia == 0;
    };
    for (const Articolo* a : articoli) {
        if (a->categoria != 0 && categoria(*a) == 0)
            throw ArticoloRifiutato(*a, motivoMancante(Anagrafica::Categoria,
                                                       a->nomeCategoria.isEmpty() ? nomeVoce({}, a->categoria) : a->nomeCategoria));
        if (!gruppo) continue;
        if (!a->taglia.isEmpty() && manca("pa_taglia", a->taglia))
            throw ArticoloRifiutato(*a, motivoMancante(Anagrafica::Taglia, a->taglia));
        if (!a->colore.isEmpty() && manca("pa_colore", a->colore))
            throw ArticoloRifiutato(*a, motivoMancante(Anagrafica::Colore, a->colore));
    }
}

QList<RigaMeta> ScritturaArticoli::righeMeta(const Articolo& a, const ContestoArticolo& x, bool nuovo) const
{
    return metaArticolo(a, x, nuovo);
}

bool ScritturaArticoli::invariato(const Articolo& a, ContestoArticolo x) const
{
    const auto trovato = negozio.constFind(x.post);
    if (x.post == 0 || trovato == negozio.cend()) return false;
    const PostNelNegozio& p = *trovato;
    const bool variante = x.variante();
    const QString tipo = variante ? QStringLiteral("product_variation") : QStringLiteral("product");
    const QString guid = s.IndirizzoSito + QStringLiteral("/?post_type=") + tipo + QStringLiteral("&#038;p=") + QString::number(x.post);
    if (p.tipo != tipo || p.marcatore != a.id || p.padre != (variante ? x.padre : 0) || p.guid != guid
        || p.contenuto != (variante ? QString() : a.descrizione) || p.titolo != titoloPost(a, variante)
        || p.estratto != estrattoPost(a, variante))
        return false;
    if (!variante && !nomeTenuto(p.nome, nomeBase(a, x))) return false;
    if (conImmagine(a, variante)) {
        const auto allegato = catalogo.immagine.constFind(x.post);
        const NomiImmagine nomi = nomiImmagine(a.immagine, s.UsaCartelleAnnoMese == 1, data);
        if (allegato == catalogo.immagine.cend() || allegato->guid != guidImmagine(s, nomi)) return false;
        x.immagine = allegato->id;
        const PostNelNegozio f = negozio.value(x.immagine);
        if (f.meta.value(QStringLiteral("_wp_attached_file")) != QStringList{nomi.relativo}
            || f.meta.value(QStringLiteral("_wp_attachment_metadata")) != QStringList{metadatiProdotto(nomi, s)})
            return false;
    }
    Righe r;
    relazioni(a, x, r);
    QList<qint64> termini;
    for (qsizetype i = 1; i < r.relazioni.size(); i += 3) termini << r.relazioni.at(i).toLongLong();
    std::sort(termini.begin(), termini.end());
    // A product in its category keeps the other categories it has: the shop owner's, and this
    // program's that the owner gave it.
    if (spostato(a, x.post)) return false;
    QList<qint64> attuali = p.relazioni;
    attuali.removeIf([&](qint64 tt) { return catalogo.categorie.contains(tt) && !termini.contains(tt); });
    if (termini != attuali) return false;
    lookup(a, x, r);
    if (catalogo.lookup) {
        QStringList l;
        for (qsizetype i = 1; i < r.lookup.size(); ++i) {
            const QVariant& v = r.lookup.at(i);
            l << (v.isNull() ? QStringLiteral("NULL") : v.typeId() == QMetaType::Double ? quantita(v.toDouble()) : v.toString());
        }
        if (l != p.lookup) return false;
    }
    // Every key an update would write, or take away, holds just those values; a sale the run would
    // change is a change.
    if (x.saldi.azione != AzioneSaldi::Lascia) return false;
    QHash<QString, QStringList> attese;
    for (const QString& k : chiaviDaTogliere(x)) attese[k];
    // A record missing where nothing else changes is no reason to write.
    for (const RigaMeta& m : righeMeta(a, x, false))
        if (m.chiave != kChiaveSaldiInviati) attese[m.chiave] << m.valore;
    for (auto i = attese.cbegin(); i != attese.cend(); ++i)
        if (p.meta.value(i.key()) != *i) return false;
    return true;
}

QString ScritturaArticoli::nomeBase(const Articolo& a, const ContestoArticolo& x) const
{
    return slugPost(a, x.variante(), x.numero);
}

QString ScritturaArticoli::nomePost(const Articolo& a, const ContestoArticolo& x, bool nuovo)
{
    const bool variante = x.variante();
    QSet<QString>& usati = variante ? catalogo.nomiVarianti : catalogo.nomiProdotti;
    const QString base = nomeBase(a, x);
    if (!nuovo) {
        const QString attuale = catalogo.nome.value(x.post);
        if (nomeTenuto(attuale, base)) return attuale;
        usati.remove(attuale);
    }
    const QString nome = slugUnico(base, usati, slugWordPress(a.codice));
    usati.insert(nome);
    return nome;
}

void ScritturaArticoli::relazioni(const Articolo& a, ContestoArticolo& x, Righe& r) const
{
    QList<qint64> termini;
    auto aggiungi = [&termini](qint64 tt) {
        if (tt > 0 && !termini.contains(tt)) termini << tt;
    };
    aggiungi(catalogo.perTermId.value(QStringLiteral("product_type|%1").arg(x.gruppo ? s.IdTermineVariable : s.IdTermineSimple), 0));
    aggiungi(categoria(a));
    if (x.gruppo) {
        bool taglie = false, colori = false;
        for (const TagliaColore& v : archivio.varianti.value(a.codice.toCaseFolded())) {
            if (!v.taglia.isEmpty()) {
                const qint64 tt = catalogo.termine.value(chiave(QStringLiteral("pa_taglia"), v.taglia)).tassonomia;
                taglie |= tt > 0;
                aggiungi(tt);
            }
            if (!v.colore.isEmpty()) {
                const qint64 tt = catalogo.termine.value(chiave(QStringLiteral("pa_colore"), v.colore)).tassonomia;
                colori |= tt > 0;
                aggiungi(tt);
            }
        }
        // Colour before size, as the variations' titles name them.
        if (x.padreGruppo()) {
            if (colori) x.attributi << QStringLiteral("pa_colore");
            if (taglie) x.attributi << QStringLiteral("pa_taglia");
        }
    }
    // As the shop marks a product it has none of, so that "hide out of stock items" hides it.
    if (!x.variante() && !x.disponibile) aggiungi(catalogo.esaurito);
    for (qint64 tt : termini) r.relazioni << x.post << tt << 0;
}

void ScritturaArticoli::lookup(const Articolo& a, const ContestoArticolo& x, Righe& r) const
{
    if (!catalogo.lookup) return;
    r.lookup << x.post << x.sku << NumeroConPunto(x.prezzo, 4) << NumeroConPunto(x.prezzoMassimo, 4) << (x.inOfferta ? 1 : 0)
             << (x.padreGruppo() ? QVariant() : QVariant(a.giacenza))
             << (x.disponibile ? QStringLiteral("instock") : QStringLiteral("outofstock")) << classeIva(a, x.variante());
}

void ScritturaArticoli::meta(qint64 post, const QList<RigaMeta>& righe, bool nuovo, Righe& r, const QStringList& togli) const
{
    if (!nuovo) {
        QStringList chiavi = togli;
        for (const RigaMeta& m : righe)
            if (!chiavi.contains(m.chiave)) chiavi << m.chiave;
        if (!r.togliMeta.isEmpty()) r.togliMeta += QStringLiteral(" or ");
        r.togliMeta += QStringLiteral("(post_id=? and meta_key in (%1))").arg(segnaposti(chiavi.size()));
        r.valoriTogliMeta << post;
        for (const QString& k : chiavi) r.valoriTogliMeta << k;
    }
    for (const RigaMeta& m : righe) r.meta << post << m.chiave << m.valore;
}

void ScritturaArticoli::righeVoce(const VoceLotto& v, Righe& r) const
{
    const Articolo& a = *v.a;
    ContestoArticolo x = v.x;
    (v.nuovo ? r.nuovi : r.esistenti) << x.post;
    if (!v.nuovo && spostato(a, x.post)) r.spostati << x.post;
    if (v.immagine != VoceLotto::Immagine::Nessuna) {
        const NomiImmagine nomi = nomiImmagine(a.immagine, s.UsaCartelleAnnoMese == 1, data);
        meta(x.immagine,
             {{QStringLiteral("_wp_attached_file"), nomi.relativo}, {QStringLiteral("_wp_attachment_metadata"), metadatiProdotto(nomi, s)}},
             v.immagine == VoceLotto::Immagine::Nuova, r);
    }
    relazioni(a, x, r);
    lookup(a, x, r);
    meta(x.post, righeMeta(a, x, v.nuovo), v.nuovo, r, chiaviDaTogliere(x) + chiaviSaldiDaTogliere(x));
    if (x.cedente > 0) r.cessioni << x.cedente << skuCeduto(x.cedente);
    for (const char* nome : {"wc_product_children_", "wc_var_prices_", "wc_related_", "wc_child_has_weight_",
                             "wc_child_has_dimensions_"})
        for (const char* tipo : {"_transient_", "_transient_timeout_"})
            r.transitori << QLatin1String(tipo) + QLatin1String(nome) + QString::number(x.post);
}

}  // namespace shopsync::woocommerce
