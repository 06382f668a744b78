#include "shopsync/oscommerce/Trasferimento.h"

#include "core/Arithmetic.h"
#include "shopsync/oscommerce/Anagrafiche.h"
#include "shopsync/oscommerce/Archivio.h"
#include "shopsync/oscommerce/CatalogoNegozio.h"
#include "shopsync/oscommerce/NuoviProdotti.h"
#include "shopsync/oscommerce/PrezziOpzioni.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/CodiciScomparsi.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/PromozioniInviate.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/Turno.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace shopsync::oscommerce {

namespace {

// The rows a product's sizes and colours are priced on: every row of its code, whatever the run
// sends of it. A product without sizes and colours is its articles in the run.
std::vector<const Articolo*> righeDelCodice(const DatiArchivio& d, const std::vector<const Articolo*>& articoli, bool taglieColori)
{
    if (!taglieColori) return articoli;
    std::vector<const Articolo*> righe;
    QSet<QString> codici;
    for (const Articolo* a : articoli) {
        const QString k = a->codice.toCaseFolded();
        if (codici.contains(k)) continue;
        codici.insert(k);
        if (const auto i = d.righeDeiCodici.constFind(k); i != d.righeDeiCodici.cend())
            for (const Articolo& r : *i) righe.push_back(&r);
    }
    const auto conScelta = [](const Articolo* a) { return !a->taglia.isEmpty() || !a->colore.isEmpty(); };
    return std::any_of(righe.begin(), righe.end(), conScelta) ? righe : articoli;
}

PrezziOpzioni prezziDelProdotto(const DatiArchivio& d, const std::vector<const Articolo*>& articoli, bool taglieColori)
{
    QSet<qint64> inviati;
    for (const Articolo* a : articoli) inviati.insert(a->id);
    return prezziOpzioni(righeDelCodice(d, articoli, taglieColori), d.aliquote.value(articoli.back()->iva, 0), d.promozioni, inviati);
}

// One shop product and the archive's articles that make it, in the order of the list. The
// product's statements go to the shop in one round trip, behind a savepoint of their own; in them
// the product's id is @p, which for a new product only the server knows until the batch returns.
// Each round trip of products ends committed: the bar counts what the shop keeps.
class ScritturaProdotto {
public:
    // The bar, when given, steps by a product's articles once they are in the shop.
    // `prezzi`: the products' prices worked out already, by their first article.
    ScritturaProdotto(ConnessioneMySql& c, const StatoSincronizzatore& s, const DatiArchivio& d, CatalogoNegozio& n,
                      const QHash<const Articolo*, PrezziOpzioni>& prezzi, Avanzamento* avanzamento)
        : c(c), s(s), d(d), n(n), m_prezzi(prezzi), m_avanzamento(avanzamento)
    {
        // The shop's languages, and its clock, which dates the new products.
        for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT languages_id, now() FROM %1").arg(c.tabella(QStringLiteral("languages"))),
                                                 {}, QStringLiteral("Query del linguaggio fallita; Errore:")).righe) {
            m_idLingue << r.at(0).toLongLong();
            m_adesso = r.at(1);
        }
        m_lingue = int(m_idLingue.size());
        for (const QString& nome : d.tutteTaglieColori)
            if (const qint64 v = valore(nome); v > 0) m_valoriNostri.insert(v);
    }

    // New products wait for others, to go to the shop many at a time.
    void scrivi(const std::vector<const Articolo*>& articoli);
    // Writes what waits and commits the products written since the last commit.
    void concludi();
    // What the closing message says of the specials the run met.
    QStringList avvisi() const;

private:
    struct Attributo {
        int opzione;
        qint64 valore;
        QString nome;
        double prezzo = 0;  // without VAT, added to the product's ('+')
    };
    qint64 valore(const QString& nome) const { return nome.isEmpty() ? 0 : n.valori.value(ChiaveNome(primi(nome, 64)), 0); }
    // `base`: the product's price without VAT (see `PrezziOpzioni`).
    QVariantList valoriProdotto(const Articolo& a, double base) const
    {
        return {ArrotondaIntero(d.giacenza(a.codice)), primi(a.codice, 12), primi(nomeImmagine(a.immagine), 64), base,
                a.peso, n.classiIva.value(a.iva, 0), n.marche.value(a.marca, 0)};
    }
    // The record of a new product: the whole code it is made for.
    QVariant codiceDaRegistrare(const Articolo& primo) const { return primo.codice; }
    int opzione(PrezziOpzioni::Tipo tipo) const
    {
        return tipo == PrezziOpzioni::Tipo::Taglia ? s.IdOpzioneTaglie : tipo == PrezziOpzioni::Tipo::Colore ? s.IdOpzioneColori : n.opzioneInsieme;
    }
    // An option value's price and prefix as the shop's row keeps them.
    static QString testoPrezzo(double netto) { return QString::number(netto, 'f', 4) + QStringLiteral("/+"); }
    QString comeNelNegozio(const QString& t) const { return c.testiUtf8mb3() ? SenzaCaratteriEstesi(t) : t; }
    // The shop's state after a rewrite of the product with these texts, in the form of `statoProdotto`.
    QStringList statoVoluto(const Articolo& ultimo, double base, const QString& descrizione, qint64 categoria) const;
    // The rows of the product's specials: price, added, modified, expires, status, and where the shop
    // keeps it the record of what was sent (the row in the form of `Speciale::stato`). The shop adds
    // the options' prices to a special price too.
    QVariantList righeSpeciali(const PrezziOpzioni& prezzi) const;
    int colonneSpeciali() const { return registri.promozioni ? 6 : 5; }
    // Why the shop cannot take the article as the archive has it, or empty; the product's tax and
    // category are its last article's.
    QString anagraficaMancante(const Articolo& a, bool ultimo) const
    {
        if (ultimo && a.iva > 0 && !n.classiIva.contains(a.iva)) return motivoMancante(Anagrafica::Iva, nomeVoce(d.iva, a.iva));
        if (ultimo && a.categoria > 0 && !n.categorie.contains(a.categoria))
            return motivoMancante(Anagrafica::Categoria, a.nomeCategoria.isEmpty() ? nomeVoce(d.categorie, a.categoria) : a.nomeCategoria);
        if (s.TaglieColoriAttivi && !a.taglia.isEmpty() && valore(a.taglia) <= 0) return motivoMancante(Anagrafica::Taglia, a.taglia);
        if (s.TaglieColoriAttivi && !a.colore.isEmpty() && valore(a.colore) <= 0) return motivoMancante(Anagrafica::Colore, a.colore);
        return {};
    }
    // The product's texts in every language of the shop; with `mancanti` only where it has none.
    IstruzioneMySql testiInTutteLeLingue(const QString& nome, const QString& descrizione, bool mancanti) const
    {
        return {QStringLiteral("INSERT %3INTO %1 (products_id, language_id, products_name, products_description, products_url, "
                               "products_viewed) SELECT @p, languages_id, ?, ?, '', 0 FROM %2")
                    .arg(c.tabella(QStringLiteral("products_description")), c.tabella(QStringLiteral("languages")),
                         mancanti ? QStringLiteral("IGNORE ") : QString()),
                {nome, descrizione}, QStringLiteral("Query di Inserimento Descrizione articolo fallita; Errore:")};
    }
    // "INSERT … VALUES (@p,?,…),(@p,?,…)" for the rows, each of n values after the product.
    void righeDelProdotto(const QString& inizio, int n, const QVariantList& valori, const QString& fallimento);

    // What one product's write needs, as its articles make it.
    struct Prodotto {
        std::vector<const Articolo*> articoli;
        QString chiave;           // the product's key in this run
        qint64 id = 0;            // 0: new
        qint64 marcatore = 0;     // the row a product taken back now carries as its marker; 0: it keeps its own
        QString descrizione;      // empty: the shop's stays
        std::vector<QString> immagini;
        PrezziOpzioni prezzi;
        std::vector<Attributo> attributi;  // that the product lacks
        std::vector<Attributo> cambiati;   // whose price changed
        QVariantList tolti;                // option, value: rows of the shape the product leaves
        qint64 categoria = 0;
        QVariantList speciali;             // to send (righeSpeciali)
        bool specialiNuove = false;        // they take the place of the product's specials
        QVariantList specialiVia, specialiLasciate;  // the program's that go, and those now the owner's
        QString ripristinato;              // the owner's special that comes back, in the form of `Speciale::stato`
        QString registro;                  // the whole code to record, where the record holds another
        QList<qint64> cedono;              // the program's products that give up the code to this one
    };
    Prodotto prepara(const std::vector<const Articolo*>& articoli);
    // What the product's specials need: `p.speciali` in their place, or the program's own going.
    void speciali(Prodotto& p);
    bool inCorso(const QString& speciale) const;
    void scriviPromozioni(const Prodotto& p, bool nuovo);
    // The shop holds it as a rewrite would leave it.
    bool invariato(const Prodotto& p) const;
    // The product is in its category already: it did not move.
    bool nellaCategoria(const Prodotto& p) const
    {
        return p.id != 0 && n.stato.value(p.id).value(kCategorie).split(QLatin1Char(',')).contains(QString::number(p.categoria));
    }
    // The product's statements, behind a savepoint of their own, into `blocco`.
    void componi(const Prodotto& p);
    void componiRegistro(const Prodotto& p);
    // One product in one round trip, committed; a new one gets its id.
    void scriviUno(Prodotto& p);
    // After a refused statement: the product it belongs to goes back whole, the ones before it in
    // the transaction are committed.
    void annullaProdotto();
    void annota(const Prodotto& p, bool nuovo);
    NuovoProdotto nuovo(const Prodotto& p) const;
    // The products waiting go to the shop together, new ones or changed ones, the bar stepping for
    // them and for the unchanged ones after them.
    void scriviLotto();
    void confermaTransazione();
    void passi(size_t articoli)
    {
        if (m_avanzamento)
            for (size_t i = 0; i < articoli; ++i) m_avanzamento->passo();
    }

    // Products written together: a refused batch of new ones goes again product by product. The
    // shell keeps each round trip within the server's packet limit.
    static constexpr size_t kPerLotto = 250;

    const RegistriOscommerce& registri = RegistriOs();
    ConnessioneMySql& c;
    const StatoSincronizzatore& s;
    const DatiArchivio& d;
    CatalogoNegozio& n;
    const QHash<const Articolo*, PrezziOpzioni>& m_prezzi;
    Avanzamento* m_avanzamento;
    int m_lingue = 0;  // of the shop
    QList<qint64> m_idLingue;
    QVariant m_adesso;
    QSet<qint64> m_valoriNostri;  // the shop's values of the archive's sizes and colours
    enum class Attesa { Nuovo, Cambiato, Invariato };
    struct InAttesa {
        Prodotto prodotto;
        Attesa tipo;
        size_t inizio = 0;  // of a changed one, its first statement in `m_coda`
    };
    std::vector<InAttesa> m_attesa;  // in the order of the list
    std::vector<IstruzioneMySql> m_coda;  // the changed ones' statements
    size_t m_cambiatiInAttesa = 0;
    QSet<QString> m_chiaviLotto;
    size_t m_nuoviInAttesa = 0;
    std::vector<IstruzioneMySql> blocco;
    int m_inCorso = 0;  // products written in the open transaction
    // The codes whose running promotion the owner had changed, put back; whose owner's sale the
    // program's promotion replaced; without the record of specials, whose special of the program's
    // shape may be the program's.
    QStringList m_rimesse, m_sostituiti, m_ignoti;
};

QStringList ScritturaProdotto::avvisi() const
{
    QStringList out;
    if (!m_sostituiti.isEmpty()) out << avvisoSaldiSostituiti(m_sostituiti, registri.promozioni);
    if (!m_rimesse.isEmpty()) out << avvisoPromozioniRimesse(m_rimesse);
    if (!m_ignoti.isEmpty()) {
        QStringList codici = m_ignoti;
        codici.removeDuplicates();
        codici.sort(Qt::CaseInsensitive);
        out << QStringLiteral("Prezzi speciali che il programma può aver inviato e non riconosce, lasciati come sono: %1. Il negozio non "
                              "ha permesso di aggiungere alla tabella %2 la colonna Brenvolt_promozione, con cui il programma riconosce "
                              "i prezzi che invia: l'utente del database non ha il diritto di modificare le tabelle (ALTER). Errore: %3. "
                              "Togliere nel negozio quelli di promozioni finite, e aggiornare una volta con un utente del database che "
                              "ha tutti i diritti.")
                   .arg(codici.join(QStringLiteral(", ")), c.prefissoTabelle() + QStringLiteral("specials"), registri.rifiutoPromozioni);
    }
    return out;
}

void ScritturaProdotto::concludi()
{
    scriviLotto();
    confermaTransazione();
}

void ScritturaProdotto::confermaTransazione()
{
    if (m_inCorso == 0) return;
    m_inCorso = 0;
    c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:"));
}

void ScritturaProdotto::righeDelProdotto(const QString& inizio, int n, const QVariantList& valori, const QString& fallimento)
{
    RigheMultiple righe(inizio, QStringLiteral("(@p") + QStringLiteral(",?").repeated(n) + QLatin1Char(')'), n);
    for (qsizetype i = 0; i < valori.size(); i += n) righe.aggiungi(valori.mid(i, n));
    righe.accoda(blocco, fallimento);
}

// A special of the shape this program writes, in the form of `Speciale::stato`
// ("price/added/modified/expires/status"): added and last modified on its promotion's first day,
// expiring at a day's last second. The shop's admin leaves a special it adds without a last change;
// the program's own are known by their record, this shape only names one the record cannot tell.
bool specialeNostro(const QString& riga)
{
    const QStringList v = riga.split(QLatin1Char('/'));
    return v.size() == 5 && v[1] != QLatin1String("-") && v[1] == v[2] && (v[3] == QLatin1String("-") || v[3].endsWith(u"23:59:59"));
}

// What a special's record says the program sent, and the shop owner's special it took the place of
// (empty: none), each in the form of `Speciale::stato`.
QString inviatoDi(const QString& registro) { return registro.section(QLatin1Char('|'), 0, 0); }
QString sostituitoDi(const QString& registro) { return registro.section(QLatin1Char('|'), 1, 1); }

// A special's row values (from `i`) in the form of `Speciale::stato`.
QString testoSpeciale(const QVariantList& v, qsizetype i)
{
    const auto data = [](const QVariant& x) { return x.isNull() ? QStringLiteral("-") : x.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"); };
    return QStringList{QString::number(v.at(i).toDouble(), 'f', 4), data(v.at(i + 1)), data(v.at(i + 2)), data(v.at(i + 3)), v.at(i + 4).toString()}
        .join(QLatin1Char('/'));
}

// The promotions of the row `prezzi` names, priced without VAT like the product; those not yet
// started wait for a later run.
QVariantList ScritturaProdotto::righeSpeciali(const PrezziOpzioni& prezzi) const
{
    QVariantList righe;
    if (!prezzi.speciali) return righe;
    const Articolo& con = *prezzi.speciali;
    const qint64 aggiunta = prezzi.aggiunte.value(&con);
    const QDate oggi = QDate::currentDate();
    for (const Promozione& p : d.promozioni.value(con.id)) {
        // The shop's specials have no start: one that starts later would be on sale at once.
        if (p.inizio.isValid() && p.inizio > oggi) continue;
        const double aliquota = p.aliquota > 0 ? p.aliquota : d.aliquote.value(con.iva, 0);
        // To the column's 4 decimals, so the price with VAT the shop shows, the options' added, is the promotion's.
        const double netto = std::max(0.0, nettoPer(std::llround(p.prezzoCompleto * 100) - aggiunta, aliquota));
        // A promotion sells its whole last day.
        const auto data = [](const QDate& g, QTime ora) { return g.isValid() ? QVariant(QDateTime(g, ora)) : QVariant(); };
        const qsizetype inizio = righe.size();
        righe << netto << data(p.inizio, QTime(0, 0)) << data(p.inizio, QTime(0, 0)) << data(p.fine, QTime(23, 59, 59)) << 1;
        if (registri.promozioni) righe << testoSpeciale(righe, inizio);
    }
    return righe;
}

QStringList ScritturaProdotto::statoVoluto(const Articolo& ultimo, double base, const QString& descrizione, qint64 categoria) const
{
    QVariantList prodotto = valoriProdotto(ultimo, base);
    // As the columns keep them: the price to 4 decimals, the weight to 2, the text as the shop can hold it.
    prodotto[1] = comeNelNegozio(prodotto[1].toString());
    prodotto[2] = comeNelNegozio(prodotto[2].toString());
    prodotto[3] = QString::number(std::round(prodotto[3].toDouble() * 10000) / 10000, 'f', 4);
    prodotto[4] = QString::number(std::round(prodotto[4].toDouble() * 100) / 100, 'f', 2);
    prodotto << 1;
    return statoProdotto(prodotto, comeNelNegozio(primi(ultimo.descrizione, 64)), comeNelNegozio(descrizione), m_lingue,
                         QString::number(categoria));
}

// Whether a special, in the form of `Speciale::stato`, has not run out by the shop's clock.
bool ScritturaProdotto::inCorso(const QString& speciale) const
{
    const QString fine = speciale.section(QLatin1Char('/'), 3, 3);
    // Both as the server writes a time, "yyyy-MM-dd HH:mm:ss".
    return !speciale.isEmpty() && (fine == QLatin1String("-") || fine > m_adesso.toString());
}

// The shop sells one special of a product: the program's promotion takes the place of those the
// product has, and the closing message names the sale of the shop's owner it replaces and the owner's
// change of the program's running promotion it puts back. The record of the program's keeps the
// owner's it replaced (the latest not run out), carried to the promotion's next rows. Without one
// to send (none, a size's alone, one not yet started) only the program's own go, known by their
// record, while they stand as it sent them: the owner's special they replaced comes back while it
// has not run out, unless the owner has one now; one the owner changed since is the owner's from now
// on, and the owner's stay.
void ScritturaProdotto::speciali(Prodotto& p)
{
    p.speciali = righeSpeciali(p.prezzi);
    if (p.id == 0) return;
    const std::vector<Speciale> attuali = n.speciali.value(p.id);
    const QString& codice = p.articoli.front()->codice;
    const int colonne = colonneSpeciali();
    QStringList voluti;
    for (qsizetype i = 0; i + colonne - 1 < p.speciali.size(); i += colonne) voluti << testoSpeciale(p.speciali, i);
    QString sostituito;
    for (const Speciale& x : attuali)
        if (sostituito.isEmpty()) sostituito = sostituitoDi(x.registro);
    if (voluti.isEmpty()) {
        bool delProprietario = false;
        for (const Speciale& x : attuali) {
            if (!x.registro.isEmpty()) (x.stato == inviatoDi(x.registro) ? p.specialiVia : p.specialiLasciate) << x.id;
            // Without the record this shape may be a promotion the program sent and no longer runs.
            else if (!registri.promozioni && specialeNostro(x.stato)) m_ignoti << codice;
            else delProprietario = true;
        }
        if (!p.specialiVia.isEmpty() && p.specialiLasciate.isEmpty() && !delProprietario && inCorso(sostituito)) p.ripristinato = sostituito;
        return;
    }
    QStringList presenti;
    bool comeInviate = true;
    for (const Speciale& x : attuali) {
        presenti << x.stato;
        comeInviate = comeInviate && (!registri.promozioni || inviatoDi(x.registro) == x.stato);
    }
    if (presenti == voluti && comeInviate) return;
    p.specialiNuove = true;
    for (const Speciale& x : attuali) {
        if (!x.registro.isEmpty() && x.stato == inviatoDi(x.registro)) continue;
        if (!x.registro.isEmpty() && voluti.contains(inviatoDi(x.registro))) {
            m_rimesse << codice;
        } else if (!voluti.contains(x.stato) && (registri.promozioni || !specialeNostro(x.stato))) {
            m_sostituiti << codice;
            if (x.registro.isEmpty() && inCorso(x.stato)) sostituito = x.stato;
        }
    }
    if (!registri.promozioni || sostituito.isEmpty()) return;
    for (qsizetype i = colonne - 1; i < p.speciali.size(); i += colonne) p.speciali[i] = p.speciali[i].toString() + u'|' + sostituito;
}

void ScritturaProdotto::scriviPromozioni(const Prodotto& p, bool nuovo)
{
    const QString specials = c.tabella(QStringLiteral("specials"));
    const QString fallimento = QStringLiteral("Query di Inserimento Promozioni fallita; Errore:");
    if (!nuovo && p.specialiNuove) blocco.push_back({QStringLiteral("DELETE FROM %1 WHERE products_id = @p").arg(specials), {}, fallimento});
    if (!p.specialiVia.isEmpty())
        blocco.push_back({QStringLiteral("DELETE FROM %1 WHERE specials_id IN (%2)").arg(specials, segnaposti(p.specialiVia.size())),
                          p.specialiVia, fallimento});
    if (!p.specialiLasciate.isEmpty())
        blocco.push_back({QStringLiteral("UPDATE %1 SET Brenvolt_promozione = NULL WHERE specials_id IN (%2)")
                              .arg(specials, segnaposti(p.specialiLasciate.size())),
                          p.specialiLasciate, fallimento});
    if (!p.ripristinato.isEmpty()) {
        // As the owner had it: the values the shop read, "-" for none.
        QVariantList valori;
        for (const QString& v : p.ripristinato.split(QLatin1Char('/'))) valori << (v == QLatin1String("-") ? QVariant() : QVariant(v));
        blocco.push_back({QStringLiteral("INSERT INTO %1 (products_id, specials_new_products_price, specials_date_added, "
                                         "specials_last_modified, expires_date, status) VALUES (@p, ?, ?, ?, ?, ?)").arg(specials),
                          valori, fallimento});
    }
    if (nuovo || p.specialiNuove)
        righeDelProdotto(QStringLiteral("INSERT INTO %1 (products_id, specials_new_products_price, specials_date_added, "
                                        "specials_last_modified, expires_date, status%2)")
                             .arg(specials, registri.promozioni ? QStringLiteral(", Brenvolt_promozione") : QString()),
                         colonneSpeciali(), p.speciali, fallimento);
}

void ScritturaProdotto::scrivi(const std::vector<const Articolo*>& articoli)
{
    const Articolo& ultimo = *articoli.back();
    // A product goes with the registries its articles name, or not at all: never untaxed, in no
    // category, or without a size or colour a customer must choose. The ones before it are kept.
    for (const Articolo* a : articoli)
        if (const QString motivo = anagraficaMancante(*a, a == &ultimo); !motivo.isEmpty()) {
            concludi();
            throw ArticoloRifiutato(*a, motivo);
        }
    Prodotto p = prepara(articoli);
    if (p.id == 0) {
        // One that the waiting ones make is no longer new once they are written.
        if (m_chiaviLotto.contains(p.chiave)) {
            scriviLotto();
            p = prepara(articoli);
        }
    }
    if (p.id == 0) {
        if (s.TaglieColoriAttivi) n.perCodice.nuovo(articoli.front()->codice);
        if (m_cambiatiInAttesa > 0) scriviLotto();
        m_chiaviLotto.insert(p.chiave);
        m_attesa.push_back({std::move(p), Attesa::Nuovo});
        if (++m_nuoviInAttesa >= kPerLotto) scriviLotto();
        return;
    }
    const bool fermo = invariato(p);
    if (fermo && p.registro.isEmpty()) {
        // Counted behind the products still waiting: one of them refused leaves it unsent.
        if (m_attesa.empty()) passi(articoli.size());
        else m_attesa.push_back({std::move(p), Attesa::Invariato});
        return;
    }
    // Its statements wait for other changed products', to go to the shop in one round trip.
    if (m_nuoviInAttesa > 0) scriviLotto();
    blocco.clear();
    // One the shop holds as written lacks only its record (an earlier version's): that alone.
    if (fermo) componiRegistro(p);
    else componi(p);
    m_attesa.push_back({std::move(p), Attesa::Cambiato, m_coda.size()});
    for (IstruzioneMySql& i : blocco) m_coda.push_back(std::move(i));
    if (++m_cambiatiInAttesa >= kPerLotto) scriviLotto();
}

ScritturaProdotto::Prodotto ScritturaProdotto::prepara(const std::vector<const Articolo*>& articoli)
{
    const Articolo& primo = *articoli.front();
    const Articolo& ultimo = *articoli.back();
    Prodotto p;
    p.articoli = articoli;
    // With sizes and colours a product is its whole code's, never another's alike in the model.
    p.chiave = s.TaglieColoriAttivi ? ChiaveNome(primo.codice) : QString::number(primo.id);
    p.id = s.TaglieColoriAttivi ? n.perCodice.prodotto(primo.codice) : n.perMarcatore.value(primo.id, 0);
    if (p.id == 0 && !s.TaglieColoriAttivi) {
        // A code entered again is the product its deleted row left, not a second one beside it.
        p.id = n.ripresi.prendi(primo.codice);
        if (p.id != 0) n.perMarcatore.insert(primo.id, p.id);
    }
    if (p.id != 0 && !s.TaglieColoriAttivi && n.marcatori.value(p.id) != primo.id) {
        p.marcatore = primo.id;
        n.marcatori.insert(p.id, primo.id);
    }
    const bool nuovo = p.id == 0;
    // Its record: the whole code it is written for; without sizes and colours the program's products
    // left of that code, off sale, give it up to it.
    if (!nuovo && registri.codici && ChiaveNome(n.codici.value(p.id)) != ChiaveNome(primo.codice)) p.registro = primo.codice;
    if (!nuovo && !s.TaglieColoriAttivi) p.cedono = n.ripresi.cedono(primo.codice);

    // Every later article rewrites the product with its own values; an empty detailed
    // description keeps the one the product has.
    QString& descrizione = p.descrizione;
    for (size_t i = nuovo ? 1 : 0; i < articoli.size(); ++i)
        if (!articoli[i]->dettagliata.isEmpty()) descrizione = articoli[i]->dettagliata;
    if (nuovo && descrizione.isEmpty()) descrizione = primo.dettagliata.isEmpty() ? primo.descrizione : primo.dettagliata;

    // What a new product has is gathered apart, under id 0, and filed under its id once it has one.
    QSet<QString> nuoveImmagini;
    QSet<ChiaveAttributo> nuoviAttributi;
    QSet<ChiaveAttributo>& attributiVisti = nuovo ? nuoviAttributi : n.attributi;
    QSet<QString>& immaginiViste = nuovo ? nuoveImmagini : n.immagini;
    const qint64 chiaveProdotto = p.id;
    auto aggiungiImmagine = [&](const QString& immagine) {
        if (immagine.isEmpty() || immaginiViste.contains(chiave(chiaveProdotto, immagine))) return;
        p.immagini.push_back(immagine);
        immaginiViste.insert(chiave(chiaveProdotto, immagine));
    };
    // The first article's picture row of a new product only for a file this computer has.
    if (nuovo && esisteImmagine(primo.immagine)) aggiungiImmagine(nomeImmagine(primo.immagine));
    for (size_t i = nuovo ? 1 : 0; i < articoli.size(); ++i) aggiungiImmagine(nomeImmagine(articoli[i]->immagine));
    p.categoria = n.categorie.value(ultimo.categoria, 0);

    const auto prezzi = m_prezzi.constFind(&primo);
    p.prezzi = prezzi != m_prezzi.cend() ? *prezzi : prezziDelProdotto(d, articoli, s.TaglieColoriAttivi != 0);
    speciali(p);
    if (!s.TaglieColoriAttivi) return p;
    // Each size and colour its option row at its price: a missing one added where one of its rows
    // is sent or in stock, one priced otherwise set again; a code of a colour alone offers it from
    // its first transfer.
    QSet<std::pair<int, qint64>> voluti;
    for (const PrezziOpzioni::Valore& v : p.prezzi.valori) {
        const int o = opzione(v.tipo);
        const qint64 id = valore(v.nome);
        if (id <= 0) continue;
        voluti.insert({o, id});
        const ChiaveAttributo k = chiaveAttributo(chiaveProdotto, o, id);
        if (!attributiVisti.contains(k)) {
            if (!v.offerto) continue;
            attributiVisti.insert(k);
            p.attributi.push_back({o, id, v.nome, v.netto});
        } else if (!nuovo && n.prezzi.value(k) != testoPrezzo(v.netto)) {
            p.cambiati.push_back({o, id, v.nome, v.netto});
            n.prezzi.insert(k, testoPrezzo(v.netto));
        }
    }
    // This program's rows the code no longer sells go: those of the shape it leaves (its sizes and
    // colours apart once they are sold together, or together once apart) and a withdrawn size's.
    // A value of the shop's own in the size or colour option is its owner's.
    if (nuovo) return p;
    for (const auto& [o, id] : n.righeAttributi.value(p.id)) {
        if (voluti.contains({o, id})) continue;
        const bool nostra = (o == n.opzioneInsieme && o != 0)
                            || ((o == s.IdOpzioneTaglie || o == s.IdOpzioneColori) && m_valoriNostri.contains(id));
        if (nostra) p.tolti << o << id;
    }
    return p;
}

bool ScritturaProdotto::invariato(const Prodotto& p) const
{
    // A product the shop holds as a rewrite would leave it costs the shop nothing.
    if (p.id == 0 || p.marcatore != 0 || !p.immagini.empty() || !p.attributi.empty() || !p.cambiati.empty() || !p.tolti.isEmpty()
        || p.specialiNuove || !p.specialiVia.isEmpty() || !p.specialiLasciate.isEmpty() || !p.cedono.isEmpty())
        return false;
    const Articolo& ultimo = *p.articoli.back();
    const QStringList attuale = n.stato.value(p.id);
    QStringList voluto = statoVoluto(ultimo, p.prezzi.base, p.descrizione, p.categoria);
    if (voluto.size() != attuale.size()) return false;
    // An empty detailed description leaves the shop's; in its category, the product keeps the
    // other links it has.
    if (p.descrizione.isEmpty()) voluto[9] = attuale.at(9);
    if (nellaCategoria(p)) voluto[kCategorie] = attuale.at(kCategorie);
    return voluto == attuale;
}

void ScritturaProdotto::componi(const Prodotto& p)
{
    const std::vector<const Articolo*>& articoli = p.articoli;
    const Articolo& primo = *articoli.front();
    const Articolo& ultimo = *articoli.back();
    const QString prodotti = c.tabella(QStringLiteral("products"));
    const QString testi = c.tabella(QStringLiteral("products_description"));
    const bool nuovo = p.id == 0;
    const QString& descrizione = p.descrizione;
    const std::vector<QString>& immagini = p.immagini;
    const std::vector<Attributo>& attributi = p.attributi;
    const qint64 categoria = p.categoria;
    blocco.clear();
    if (m_inCorso == 0)
        blocco.push_back({QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")});
    blocco.push_back({QStringLiteral("SAVEPOINT prodotto"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")});
    if (nuovo) {
        QVariantList valori = valoriProdotto(ultimo, p.prezzi.base) << primo.id;
        if (registri.codici) valori << codiceDaRegistrare(primo);
        blocco.push_back({QStringLiteral("INSERT INTO %1 (products_quantity, products_model, products_image, products_price, "
                                         "products_weight, products_tax_class_id, manufacturers_id, products_date_added, "
                                         "products_last_modified, products_status, Brenvolt_id%2) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, now(), now(), 1, ?%3)")
                              .arg(prodotti, registri.codici ? QStringLiteral(", Brenvolt_codice") : QString(),
                                   registri.codici ? QStringLiteral(", ?") : QString()),
                          valori, QStringLiteral("Query di Inserimento articolo fallita; Errore:")});
        blocco.push_back({QStringLiteral("SET @p = LAST_INSERT_ID()"), {}, QStringLiteral("Query di Inserimento articolo fallita; Errore:")});
        blocco.push_back(testiInTutteLeLingue(primi(ultimo.descrizione, 64), descrizione, false));
    } else {
        blocco.push_back({QStringLiteral("SET @p = ?"), {p.id}, QStringLiteral("Query di Aggiornamento articolo fallita; Errore:")});
        // The picture the product showed until now goes once none of its articles has it: the
        // new one is the product's only picture.
        QVariantList attuali;
        for (const Articolo* a : articoli)
            if (const QString i = primi(nomeImmagine(a->immagine), 64); !i.isEmpty()) attuali << i;
        blocco.push_back({QStringLiteral("DELETE i FROM %1 i INNER JOIN %2 p ON p.products_id = i.products_id WHERE i.products_id = @p "
                                         "AND BINARY i.image = BINARY p.products_image%3")
                              .arg(c.tabella(QStringLiteral("products_images")), prodotti,
                                   attuali.isEmpty() ? QString()
                                                     : QStringLiteral(" AND i.image NOT IN (%1)").arg(segnaposti(attuali.size()))),
                          attuali, QStringLiteral("Query di Aggiornamento image fallita; Errore:")});
        QVariantList valori = valoriProdotto(ultimo, p.prezzi.base);
        if (p.marcatore != 0) valori << p.marcatore;
        if (!p.registro.isEmpty()) valori << p.registro;
        blocco.push_back({QStringLiteral("UPDATE %1 SET products_quantity = ?, products_model = ?, products_image = ?, "
                                         "products_price = ?, products_weight = ?, products_tax_class_id = ?, manufacturers_id = ?, "
                                         "products_last_modified = now(), products_status = 1%2%3 WHERE products_id = @p")
                              .arg(prodotti, p.marcatore != 0 ? QStringLiteral(", Brenvolt_id = ?") : QString(),
                                   p.registro.isEmpty() ? QString() : QStringLiteral(", Brenvolt_codice = ?")),
                          valori, QStringLiteral("Query di Aggiornamento articolo fallita; Errore:")});
        // The program's products left of its code, off sale, give the code up to it.
        for (const qint64 morto : p.cedono) {
            const QString ceduto = codiceCeduto(n.modelli.value(morto), morto, 12);
            blocco.push_back({QStringLiteral("UPDATE %1 SET products_model = ?%2 WHERE products_id = ?")
                                  .arg(prodotti, registri.codici ? QStringLiteral(", Brenvolt_codice = ?") : QString()),
                              registri.codici ? QVariantList{ceduto, ceduto, morto} : QVariantList{ceduto, morto},
                              QStringLiteral("Query di Aggiornamento articolo fallita; Errore:")});
        }
        // Another language takes the new texts where it still holds what this program wrote (the
        // shop's language has it); a translation made in the shop stays.
        blocco.push_back({QStringLiteral("UPDATE %1 o INNER JOIN %1 m ON m.products_id = o.products_id AND m.language_id = ? "
                                         "SET %2%3 WHERE o.products_id = @p AND o.language_id <> ?")
                              .arg(testi, seAncoraNostro(QStringLiteral("products_name")),
                                   descrizione.isEmpty() ? QString() : u", "_qs + seAncoraNostro(QStringLiteral("products_description"))),
                          descrizione.isEmpty() ? QVariantList{s.IdLingua, primi(ultimo.descrizione, 64), s.IdLingua}
                                                : QVariantList{s.IdLingua, primi(ultimo.descrizione, 64), descrizione, s.IdLingua},
                          QStringLiteral("Query di Aggiornamento Descrizione articolo fallita; Errore:")});
        if (descrizione.isEmpty())
            blocco.push_back({QStringLiteral("UPDATE %1 SET products_name = ? WHERE products_id = @p AND language_id = ?").arg(testi),
                              {primi(ultimo.descrizione, 64), s.IdLingua},
                              QStringLiteral("Query di Aggiornamento Descrizione articolo fallita; Errore:")});
        else
            blocco.push_back({QStringLiteral("UPDATE %1 SET products_name = ?, products_description = ? WHERE products_id = @p "
                                             "AND language_id = ?").arg(testi),
                              {primi(ultimo.descrizione, 64), descrizione, s.IdLingua},
                              QStringLiteral("Query di Aggiornamento Descrizione articolo fallita; Errore:")});
        blocco.push_back(testiInTutteLeLingue(primi(ultimo.descrizione, 64), descrizione.isEmpty() ? ultimo.descrizione : descrizione, true));
    }
    QVariantList righe;
    for (const QString& i : immagini) righe << i << 1;
    righeDelProdotto(QStringLiteral("INSERT INTO %1 (products_id, image, sort_order)").arg(c.tabella(QStringLiteral("products_images"))),
                     2, righe, QStringLiteral("Query di Inserimento image fallita; Errore:"));
    scriviPromozioni(p, nuovo);

    // The product lives in its last article's category, and in those the shop's owner gave it. One
    // that moved there leaves this program's other categories; one already there keeps every link.
    const QString collegamenti = c.tabella(QStringLiteral("products_to_categories"));
    if (!nellaCategoria(p)) {
        if (!nuovo)
            blocco.push_back({QStringLiteral("DELETE k FROM %1 AND k.products_id = @p AND k.categories_id <> ?").arg(daiCollegamentiNostri(c)),
                              {categoria}, QStringLiteral("Query di Aggiornamento Categoria articolo fallita; Errore:")});
        blocco.push_back({QStringLiteral("INSERT IGNORE INTO %1 (products_id, categories_id) VALUES (@p, ?)").arg(collegamenti),
                          {categoria}, QStringLiteral("Query di Aggiornamento Categoria articolo fallita; Errore:")});
    }

    const QString opzioni = c.tabella(QStringLiteral("products_attributes"));
    if (!p.tolti.isEmpty())
        blocco.push_back({QStringLiteral("DELETE FROM %1 WHERE products_id = @p AND (options_id, options_values_id) IN (%2)")
                              .arg(opzioni, QStringLiteral("(?, ?),").repeated(p.tolti.size() / 2).chopped(1)),
                          p.tolti, QStringLiteral("Query di Aggiornamento product_attribute x Taglia fallita; Errore:")});
    for (const Attributo& a : p.cambiati)
        blocco.push_back({QStringLiteral("UPDATE %1 SET options_values_price = ?, price_prefix = '+' WHERE products_id = @p "
                                         "AND options_id = ? AND options_values_id = ?").arg(opzioni),
                          {a.prezzo, a.opzione, a.valore}, QStringLiteral("Query di Aggiornamento product_attribute x Taglia fallita; Errore:")});
    righe.clear();
    for (const Attributo& a : attributi) righe << a.opzione << a.valore << a.prezzo << QStringLiteral("+");
    righeDelProdotto(QStringLiteral("INSERT INTO %1 (products_id, options_id, options_values_id, options_values_price, "
                                    "price_prefix)").arg(c.tabella(QStringLiteral("products_attributes"))),
                     4, righe, QStringLiteral("Query di Inserimento product_attribute x Taglia fallita; Errore:"));
    blocco.push_back({QStringLiteral("RELEASE SAVEPOINT prodotto"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
    ++m_inCorso;
}

void ScritturaProdotto::componiRegistro(const Prodotto& p)
{
    if (m_inCorso == 0)
        blocco.push_back({QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")});
    blocco.push_back({QStringLiteral("SAVEPOINT prodotto"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")});
    blocco.push_back({QStringLiteral("UPDATE %1 SET Brenvolt_codice = ? WHERE products_id = ?").arg(c.tabella(QStringLiteral("products"))),
                      {p.registro, p.id}, QStringLiteral("Query di Aggiornamento articolo fallita; Errore:")});
    blocco.push_back({QStringLiteral("RELEASE SAVEPOINT prodotto"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
    ++m_inCorso;
}

void ScritturaProdotto::annullaProdotto()
{
    // The product goes back whole; the ones before it in the transaction stay.
    if (!c.eseguiSenzaEsito(QStringLiteral("ROLLBACK TO SAVEPOINT prodotto")) || !c.eseguiSenzaEsito(QStringLiteral("COMMIT")))
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
    m_inCorso = 0;
}

void ScritturaProdotto::scriviUno(Prodotto& p)
{
    const bool nuovo = p.id == 0;
    blocco.clear();
    componi(p);
    if (nuovo) blocco.push_back({QStringLiteral("SELECT @p"), {}, QStringLiteral("Query di Inserimento articolo fallita; Errore:")});
    blocco.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
    try {
        const RigheMySql id = eseguiConConferma(c, blocco, 1);
        m_inCorso = 0;
        if (nuovo) p.id = id.vuoto() ? 0 : id.righe.front().value(0).toLongLong();
    } catch (const ErroreMySql&) {
        annullaProdotto();
        throw;
    }
    annota(p, nuovo);
}

void ScritturaProdotto::annota(const Prodotto& p, bool nuovo)
{
    if (nuovo) {
        for (const QString& i : p.immagini) n.immagini.insert(chiave(p.id, i));
        for (const Attributo& a : p.attributi) n.attributi.insert(chiaveAttributo(p.id, a.opzione, a.valore));
    }
    if (s.TaglieColoriAttivi) n.perCodice.scritto(p.articoli.front()->codice, p.id);
    else n.perMarcatore.insert(p.articoli.front()->id, p.id);
}

NuovoProdotto ScritturaProdotto::nuovo(const Prodotto& p) const
{
    const Articolo& ultimo = *p.articoli.back();
    NuovoProdotto out;
    out.riga = valoriProdotto(ultimo, p.prezzi.base);
    out.marcatore = p.articoli.front()->id;
    out.codice = codiceDaRegistrare(*p.articoli.front());
    out.nome = primi(ultimo.descrizione, 64);
    out.descrizione = p.descrizione;
    for (const QString& i : p.immagini) out.immagini << i;
    out.speciali = righeSpeciali(p.prezzi);
    out.categoria = p.categoria;
    for (const Attributo& a : p.attributi) out.attributi << a.opzione << a.valore << a.prezzo;
    return out;
}

void ScritturaProdotto::scriviLotto()
{
    if (m_attesa.empty()) return;
    std::vector<InAttesa> attesa = std::exchange(m_attesa, {});
    std::vector<IstruzioneMySql> coda = std::exchange(m_coda, {});
    m_chiaviLotto.clear();
    m_nuoviInAttesa = 0;
    m_cambiatiInAttesa = 0;
    if (!coda.empty()) {
        coda.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
        try {
            eseguiConConferma(c, coda, attesa.size());
            m_inCorso = 0;
        } catch (const ErroreMySql& e) {
            annullaProdotto();
            // A lost connection takes nothing more, and blames no product.
            if (e.connessionePersa()) throw;
            // The refused one is the last whose statements began before the refused statement.
            auto rifiutato = attesa.end();
            for (auto a = attesa.begin(); a != attesa.end(); ++a)
                if (a->tipo == Attesa::Cambiato && (rifiutato == attesa.end() || qsizetype(a->inizio) <= e.istruzione())) rifiutato = a;
            for (auto a = attesa.begin(); a != rifiutato; ++a) passi(a->prodotto.articoli.size());
            throw ArticoloRifiutato(*rifiutato->prodotto.articoli.back(), e.messaggio(), e.istruzione());
        }
    }
    std::vector<NuovoProdotto> righe;
    std::vector<Prodotto*> nuovi;
    for (InAttesa& a : attesa)
        if (a.tipo == Attesa::Nuovo) {
            righe.push_back(nuovo(a.prodotto));
            nuovi.push_back(&a.prodotto);
        }
    if (!righe.empty()) {
        // The open transaction goes first: a refused batch takes back only itself.
        confermaTransazione();
        try {
            // The unchanged ones waiting behind them count with the batch.
            const std::vector<qint64> ids = scriviNuoviProdotti(c, righe, m_idLingue, m_adesso, attesa.size(), registri);
            for (size_t i = 0; i < nuovi.size(); ++i) {
                nuovi[i]->id = ids[i];
                annota(*nuovi[i], true);
            }
        } catch (const ErroreMySql& e) {
            c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
            if (e.connessionePersa()) throw;
            // Written again one product at a time: the refused one is named, the ones before it stay.
            for (InAttesa& a : attesa) {
                if (a.tipo == Attesa::Nuovo) try {
                        scriviUno(a.prodotto);
                    } catch (const ErroreMySql& e) {
                        if (e.connessionePersa()) throw;
                        throw ArticoloRifiutato(*a.prodotto.articoli.back(), e.messaggio(), e.istruzione());
                    }
                passi(a.prodotto.articoli.size());
            }
            return;
        }
    }
    for (const InAttesa& a : attesa) passi(a.prodotto.articoli.size());
}

}  // namespace

bool trasferisci(StatoSincronizzatore& s, const DatiArchivio& d, bool anagrafiche, Avanzamento* avanzamento)
{
    ConnessioneMySql& c = s.ConnessioneMySql;
    const TurnoTrasferimento turno(c, s.mySql.database, "oscommerce");
    const auto avvisa = [&s](const QStringList& avvisi) {
        for (const QString& a : avvisi)
            if (!s.AvvisiTrasferimento.contains(a)) s.AvvisiTrasferimento << a;
    };
    avvisa(d.avvisi);
    if (anagrafiche) {
        trasferisciMarche(c, d.marche);
        trasferisciCategorie(c, d.categorie, s.IdLingua);
        trasferisciIva(c, d.iva);
        if (s.TaglieColoriAttivi) {
            trasferisciValori(c, d.taglie, s.IdOpzioneTaglie, s.IdLingua,
                              {"Query di aggiornamento delle Taglie fallita; Errore:", "Query di inserimento Taglia fallita; Errore:"});
            trasferisciValori(c, d.colori, s.IdOpzioneColori, s.IdLingua,
                              {"Query di aggiornamento dei Colori fallita; Errore:", "Query di inserimento Colore fallita; Errore:"});
        }
    }

    // The articles of one product together: by their whole code with sizes and colours, else each its own.
    const auto prodotti = articoliPerProdotto(d.articoli, s.TaglieColoriAttivi != 0, 0);

    // The codes sold by size and colour together need their values in the option that holds both.
    int insieme = 0;
    // Each product's prices, worked out once for the options and the writing.
    QHash<const Articolo*, PrezziOpzioni> prezzi;
    if (s.TaglieColoriAttivi) {
        QStringList nomi;
        for (const auto& articoli : prodotti) {
            const PrezziOpzioni& p = *prezzi.insert(articoli.front(), prezziDelProdotto(d, articoli, true));
            if (p.insieme)
                for (const PrezziOpzioni::Valore& v : p.valori) nomi << v.nome;
            // A size in several rows sells at its first row's price, and a row the shop could not
            // tell from another choice is left out, as in the other shops: both are named.
            if (const auto righe = d.righeDeiCodici.constFind(articoli.front()->codice.toCaseFolded()); righe != d.righeDeiCodici.cend())
                avvisa(avvisiDelCodice(*righe, scelteDelCodice(*righe, Mancante::Qualsiasi)));
            avvisa(p.avvisi);
        }
        insieme = opzioneTagliaColore(c, s.IdLingua, !nomi.isEmpty());
        if (!nomi.isEmpty())
            trasferisciValori(c, nomi, insieme, s.IdLingua,
                              {"Query di aggiornamento delle Taglie e Colori fallita; Errore:", "Query di inserimento Taglia e Colore fallita; Errore:"});
    }

    CatalogoNegozio n = leggiNegozio(c, s, RegistriOs(), d.web);
    n.opzioneInsieme = insieme;
    ScritturaProdotto scrittura(c, s, d, n, prezzi, avanzamento);
    // New products wait for others: the bar steps as they reach the shop.
    const bool finito = scriviProdotti(
        prodotti, d.articoli.size(), avanzamento, [&](const auto& articoli) { scrittura.scrivi(articoli); }, [&] { scrittura.concludi(); },
        PassiProdotti::DelloScrittore);
    // The program's products no row for the web has the model of any more go off sale as the
    // zero-stock pass takes them off; the owner's are not read.
    const QString tabella = c.tabella(QStringLiteral("products"));
    avvisa(scrittura.avvisi());
    avvisa(n.ripresi.avvisi());
    avvisa(n.perCodice.avvisi());
    if (finito)
        togliProdottiScomparsi(s, c, d.web, d.listaIntera,
                               QStringLiteral("SELECT products_id, IFNULL(products_model, ''), Brenvolt_id, %2 FROM %1 WHERE Brenvolt_id > 0 "
                                              "AND products_status = 1 ORDER BY products_id")
                                   .arg(tabella, RegistriOs().codici ? QStringLiteral("IFNULL(Brenvolt_codice, '')") : QStringLiteral("''")),
                               QStringLiteral("UPDATE %1 SET products_status = 0 WHERE products_id IN (%2)").arg(tabella, QStringLiteral("%1")),
                               12, !s.TaglieColoriAttivi);
    return finito;
}

}  // namespace shopsync::oscommerce
