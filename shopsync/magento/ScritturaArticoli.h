#pragma once
#include "shopsync/magento/Archivio.h"
#include "shopsync/magento/CatalogoNegozio.h"
#include "shopsync/magento/Indici.h"
#include "shopsync/magento/LottoIstruzioni.h"
#include "shopsync/shell/Colonne.h"

#include <cmath>
#include <optional>
#include <utility>

namespace shopsync {
class Avanzamento;
struct StatoSincronizzatore;
}

namespace shopsync::magento {

struct IdMagento;

// What an article's turn writes to: its product and the configurable product of its code, each
// found in the shop or made for it; the simple product its code had until now, made a variant.
struct Prodotti {
    qint64 prodotto = 0, padre = 0, staccato = 0;
    bool nuovo = false, padreNuovo = false;
    // The product was another row's, taken off with it: it is the article's now.
    bool ripreso = false;
};

// Whether the article, sizes and colours managed, is sold as a variant of its code's configurable
// product: its code has two rows or more, or one left, with a size or colour, and the configurable
// product of ours it was sold under is still there: so the sizes the code lost go off sale under it.
bool vendutoComeVariante(const DatiArchivio& d, const CatalogoNegozio& n, const ColonneNegozio& colonne, const Articolo& a);

// The code as this program's record of a configurable product holds it (the column may cut it).
QString codiceRegistrabile(const ColonneNegozio& colonne, const QString& codice);

// This program's configurable product that stands for the archive code, by its record (one made
// before the record was kept, by the code as its sku); 0 when none.
qint64 configurabileDelCodice(const CatalogoNegozio& n, const ColonneNegozio& colonne, const QString& codice);

// "CODE-id" as the sku column holds it (a long code cut, the id kept at its end), or with `altro`
// after it ("CODE-id-1"): the sku of a row whose code another product holds.
QString skuConId(const ColonneNegozio& colonne, const QString& base, qint64 id, int altro = 0);
// Whether the sku is one this program gives the product of the row `id` of that code alone.
bool skuDellaRiga(const ColonneNegozio& colonne, const QString& sku, const QString& codice, qint64 id);

// "CODE-colour-size": a variant's name, and its sku where no other product holds it.
QString codiceVariante(const Articolo& a);

// The articles written in batches, each batch one transaction: first the products and gallery
// entries the batch makes, in one statement each, their ids read back by key; then the rows of
// every article of the batch, table by table in multi-row statements, sent together.
class ScritturaArticoli {
public:
    ScritturaArticoli(ConnessioneMySql& c, const StatoSincronizzatore& s, const IdMagento& id, const DatiArchivio& d,
                      CatalogoNegozio& n, const ColonneNegozio& colonne, const IndiciNegozio& indici)
        : c(c), s(s), id(id), d(d), n(n), colonne(colonne), indici(indici)
    {
        for (const Articolo& a : d.articoli) {
            articoli.insert(a.id, &a);
            ultimaDelCodice.insert(chiave(a.codice), &a);
            if (!primaDelCodice.contains(chiave(a.codice))) primaDelCodice.insert(chiave(a.codice), &a);
        }
    }

    // Every article of the run, batch by batch; false when the user cancelled between two batches.
    // Throws the first refusal, `corrente` then the article refused; a line lost with a batch's
    // COMMIT on its way throws ConfermaIncerta, `corrente` then that batch's first article.
    bool scriviTutti(Avanzamento* avanzamento);
    size_t corrente = 0;
    // The configurable products that lost a variant in the run (its row moved to another code), and
    // those whose code the run sent.
    QSet<qint64> padriLasciati, padriScritti;
    // Every product the run's turns wrote.
    QSet<qint64> prodottiScritti() const { return presi + padriScritti; }
    // For the closing message, by product name: the shop owner's sales the archive's promotion took
    // the place of; the program's running specials the owner changed, put back; specials the shop
    // keeps no record of, like a promotion the archive no longer runs, left on sale.
    QSet<QString> saldiSostituiti, specialiRiportati, specialiSenzaRegistro;

private:
    QString t(const char* nome) const { return c.tabella(QString::fromLatin1(nome)); }
    // The text as the shop's column holds it.
    QString adatta(const char* tabella, const char* colonna, const QString& testo) const
    {
        return colonne.adatta(QString::fromLatin1(tabella), QString::fromLatin1(colonna), testo);
    }
    // "INSERT … ON DUPLICATE KEY UPDATE value": a value row written anew or changed in place.
    Righe valori(const char* tabella) const
    {
        return Righe(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(t(tabella)), 4,
                     QStringLiteral("ON DUPLICATE KEY UPDATE value = VALUES(value)"));
    }
    // Adds the value row unless the shop holds that value already.
    void valore(Righe& righe, const char* tabella, int attributo, qint64 p, const QVariant& v)
    {
        const QString k = chiaveValore(tabella, p, attributo);
        const auto i = n.righe.valori.constFind(k);
        if (i != n.righe.valori.cend() && !i->isNull()) {
            const QString tipo = QString::fromLatin1(tabella);
            if (tipo.endsWith(QLatin1String("decimal")) ? std::abs(i->toDouble() - v.toDouble()) < 0.00005
                : tipo.endsWith(QLatin1String("datetime")) ? i->toString().startsWith(v.toString())
                                                           : i->toString() == v.toString())
                return;
        }
        righe.aggiungi({attributo, 0, p, v});
        n.righe.valori.insert(k, v.toString());
    }
    // True the first time a link row is met: the shop lacks it.
    bool manca(const QString& k)
    {
        if (n.righe.legami.contains(k)) return false;
        n.righe.legami.insert(k);
        return true;
    }
    static bool pari(const std::pair<double, int>& a, const std::pair<double, int>& b)
    {
        return std::abs(a.first - b.first) < 0.00005 && a.second == b.second;
    }
    // "CODE-colour-size"; where another product holds it (an earlier row of that size and colour,
    // since corrected or withdrawn), the article's id after it: two products never share a sku.
    // `prodotto`: the article's own product, or 0.
    QString skuVariante(const Articolo& a, qint64 prodotto = 0) const;
    // `base`, or where another product holds it, `base` with the article's id after it (and "-1",
    // "-2"… where another holds that too).
    QString skuUnico(const QString& base, const Articolo& a, qint64 prodotto) const;
    // Whether the product is this program's for a row of the code of `a`: a row of the run or of the
    // web with that code, or one taken off.
    bool delCodice(qint64 prodotto, const Articolo& a) const;
    // The product of this program's that sold the code of `a` alone until now: the one holding the
    // code's sku, or one of a row of the code that no configurable product shows; 0 when none.
    qint64 soloDelCodice(const QString& codice, const Articolo& a) const;
    // The product of this program's holding `sku` whose row is no row for the web any more (it went
    // off sale with it), which a new row of that code takes back; 0 when none.
    qint64 ripresa(const QString& sku, const Articolo& a) const;
    // "CODE-id" (the id kept at the end of a long code), unless another product holds it: the sku
    // of a product that gives up its code.
    QString skuLasciato(const QString& codice, qint64 prodotto) const;
    // A product of this program's holding `sku` that went off sale with its row (as `ripresa` finds
    // it) gives the code up to the row of `a`, which has a product of its own, and stays off sale.
    void lasciaCodice(const QString& sku, const Articolo& a);
    // The product found is the article's from now on: its marker follows.
    void prendi(Prodotti& p, const Articolo& a);
    // A variant's sku follows its size and colour when they change, its stock row with it.
    void rinominaVariante(qint64 prodotto, const QString& sku);
    size_t fineLotto(size_t da) const;
    void scriviLotto(size_t da, size_t a, Avanzamento* avanzamento);
    Prodotti prepara(const Articolo& a);
    qint64 daCreare(const char* tipo, const QString& sku, qint64 articolo);
    void creaProdotti(std::vector<Prodotti>& prodotti);
    RigheMySql inviaConId(RigheMultiple righe, const QString& lettura, int chiave, const QString& fallimento);
    void scrivi(const Articolo& a, const Prodotti& p);
    QString scegliChiave(qint64 prodotto, const QString& descrizione);
    QString percorsoPagina(const QString& radice) const;
    bool paginaLibera(const QString& percorso, qint64 prodotto) const;
    qint64 staccaSemplice(qint64 semplice, const Articolo& a);
    // The product leaves every configurable product but `tenuto` (0: all of them).
    void togliPadri(qint64 figlio, qint64 tenuto);
    // The configurable product carries this program's marker into `interi`.
    void marca(Righe& interi, qint64 configurabile);

    // Promotions: the special price the shop holds for a product, with its days ("yyyy-MM-dd",
    // empty when it has none), and this program's record of the one it last sent there, with the
    // shop owner's sale that one took the place of, which comes back at its end.
    struct Speciale {
        double prezzo = 0;
        QString inizio, fine;
    };
    struct Registro {
        Speciale inviato;
        std::optional<Speciale> sostituito;
    };
    std::optional<Speciale> speciale(qint64 prodotto) const;
    std::optional<Registro> registroDi(qint64 prodotto) const;
    static QString testoRegistro(const Registro& r);
    // The shop keeps a price to four decimals.
    static bool stesso(const Speciale& a, const Speciale& b) { return std::abs(a.prezzo - b.prezzo) < 0.0001 && a.inizio == b.inizio && a.fine == b.fine; }
    QString oggi() const;
    // The special price the product holds is the one this program last sent, as it sent it.
    bool inviato(qint64 prodotto, const Speciale& s) const;
    // The special price of the shop's owner that runs today, which the listing shows.
    std::optional<double> specialeDelProprietario(qint64 prodotto) const;
    // The lowest and highest price the code's choices sell at today.
    std::pair<double, double> fascia(const Configurabile& k) const;
    // `nome`: the product's in the closing message; `articoli`: the rows whose promotions it shows.
    void scriviPromozione(Righe& decimali, Righe& date, Righe& registri, qint64 prodotto, const Promozione& p, const QString& nome);
    void togliPromozione(Righe& decimali, Righe& date, qint64 prodotto, const QString& nome, const QList<qint64>& articoli);
    void lasciaConfigurabile(qint64 padre, const Articolo& a);
    // `spostati`: the products not yet in the category (the article moved), which leave this
    // program's addresses in its other categories.
    void scriviIndirizzi(const QList<qint64>& prodotti, const QString& chiaveUrl, qint64 categoria, bool nuovo,
                         const QSet<qint64>& spostati);
    void scriviImmagine(const Articolo& a, const QList<qint64>& prodotti);
    void togliOrfane();
    void accoda(const QString& sql, const QVariantList& valori, const QString& fallimento) { lotto.istruzione(sql, valori, fallimento); }
    void accoda(const Righe& righe, const QString& fallimento) { lotto.righe(righe, fallimento); }

    ConnessioneMySql& c;
    const StatoSincronizzatore& s;
    const IdMagento& id;
    const DatiArchivio& d;
    CatalogoNegozio& n;
    const ColonneNegozio& colonne;
    const IndiciNegozio& indici;
    QHash<qint64, const Articolo*> articoli;  // of the run, by archive id
    QSet<qint64> presi;                       // the products the run's turns write, each an article's own
    QSet<qint64> promozioniTolte;             // whose record of a promotion the run took back
    // The last row of each code (case-blind) in the run: a configurable product made before takes
    // its picture, once, not each row's in turn.
    QHash<QString, const Articolo*> ultimaDelCodice;
    // The first row of each code: the one that makes its configurable product gives it its texts,
    // and the later rows leave them so.
    QHash<QString, const Articolo*> primaDelCodice;

    // The batch being written.
    LottoIstruzioni lotto;
    bool aperta = false;  // its transaction
    // The products and gallery entries it makes, known by a provisional (negative) id until the
    // shop gives them theirs.
    struct Nuovo {
        qint64 provvisorio;
        QString tipo, sku;
        qint64 articolo;  // 0 for a configurable product
    };
    struct NuovaVoce {
        qint64 provvisoria;
        QString nome, percorso;
    };
    std::vector<Nuovo> nuovi;
    std::vector<NuovaVoce> nuoveVoci;
    qint64 provvisori = 0;
    QSet<qint64> lasciate;  // gallery entries some product of the batch no longer shows
    // What the batch changes of the products and categories the storefront shows, for its indexers.
    QList<qint64> scrittiLotto, categorieLotto;
};

}  // namespace shopsync::magento
