// One seeded random walk per shop: the firm's edits in the archive (a new code, renamed, corrected
// onto another code, deleted, entered again, withdrawn, off the web, sizes on and off, a price, a
// promotion on, off or ended early) and the shop owner's in the admin (a sale in each form the
// admin writes, a change of the program's sale or price, a product of the owner's own), each followed
// by "Aggiorna Articoli" on the whole list, against a small model of what must hold: the storefront
// sells the archive's live rows, with their stock, beside the owner's products; the cart charges the
// program's promotion where it runs, else the owner's sale where the owner set one, else the price;
// what the owner set stays as the owner set it; a run names what it could not do, never saying
// "con successo" then; a run with nothing changed writes nothing. A failure names the seed and the
// shortest sequence of steps that still fails.
//
// BRENVOLT_PASSEGGIATA_SEME gives another seed, BRENVOLT_PASSEGGIATA_PASSI more steps, and
// BRENVOLT_PASSEGGIATA_GIRI more walks of each shop, for a long hunt; BRENVOLT_PASSEGGIATA_TRACCIA
// prints the steps as they are done.
#include "PannelloNegozi.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <utility>

using namespace shopsync;
using namespace vetrine;
using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kSemeFisso = 154;
constexpr int kPassiFissi = 40;
constexpr int kGiriFissi = 4;  // from the shipped options and with sizes and colours, in turn

// The codes the firm uses: two alike in their first 32 characters, two more alike in their first 12.
const QStringList kCodici = {u"TAZZA2"_s,
                             u"TAZZA3"_s,
                             u"MAGLIA01"_s,
                             u"LAMPADA-LED-ATTACCO-E27-LUCE-CALDA-9W"_s,
                             u"LAMPADA-LED-ATTACCO-E27-LUCE-CALDA-12W"_s,
                             u"CAMICIA-LINO-ROSSA"_s,
                             u"CAMICIA-LINO-VERDE"_s};
const double kListini[] = {10, 12.5, 14, 20};
const int kGiorni[] = {0, 3, 8};  // the days the cart is read: today, within the promotions, after them

double centesimi(double x) { return std::round(x * 100) / 100; }
QString euro(double x) { return QString::number(x, 'f', 2); }

// ---- The model -------------------------------------------------------------------------------

struct Riga {
    int id;
    QString codice, taglia, colore;
    double prezzo;  // with VAT
    int giacenza;
    bool annullato = false, web = true;
    bool viva() const { return !annullato && web; }
    bool conTaglia() const { return !taglia.isEmpty() || !colore.isEmpty(); }
    QString scelta() const { return vetrine::scelta(taglia + u' ' + colore); }
    QString coppia() const { return codice + u'|' + scelta(); }
};

// From yesterday to `fine` days on; ended early, `fine` is -1.
struct Promo {
    int id, riga;
    double prezzo;
    int fine;
    bool attiva = true;
    bool corre(int giorno = 0) const { return attiva && fine >= 0 && giorno <= fine; }
};

// The owner's sale, given to the product the pair `coppia` ("code|choice") sold on, or with
// `prodotto` to the whole product, every choice of its code. `certo` while that is surely still its
// product; `eredi`, the pairs whose product it may have become since ("code|*": any of the code).
struct Saldo {
    QString coppia;
    QSet<QString> eredi;
    bool certo = true;
    bool prodotto = false;
    Forma forma;
    double prezzo;  // typed, with VAT
    int da, a;
    QString id;
    QStringList foto;
    bool occupato = false;  // a promotion of the program's held its place when last on sale
    QString codice() const { return coppia.section(u'|', 0, 0); }
    bool sicuro(const QString& c) const { return certo && (c == coppia || (prodotto && c.section(u'|', 0, 0) == codice())); }
    bool tocca(const QString& c) const
    {
        return sicuro(c) || eredi.contains(c) || eredi.contains(c.section(u'|', 0, 0) + u"|*"_s);
    }
};

struct Proprio {
    QString codice;
    double prezzo;
    int giacenza;
    QStringList foto;
};

struct Stato {
    bool taglie = false;
    std::vector<Riga> righe;
    std::vector<Promo> promozioni;
    std::vector<Saldo> saldi;
    std::vector<Proprio> propri;
    QMap<QString, std::vector<Riga>> eliminati;  // a deleted code's rows, for it to be entered again
    int prossimaRiga = 1;
    QStringList daNominare;  // what the next run must name
    bool anagrafiche = false;
    QSet<QString> inviate;  // the sizes and colours in the shop

    bool tenuto(const QString& codice) const
    {
        return std::any_of(righe.cbegin(), righe.cend(), [&](const Riga& r) { return r.codice == codice; });
    }
    std::vector<Riga*> delCodice(const QString& codice)
    {
        std::vector<Riga*> out;
        for (Riga& r : righe)
            if (r.codice == codice) out.push_back(&r);
        return out;
    }
    QStringList codici() const
    {
        QStringList out;
        for (const Riga& r : righe)
            if (!out.contains(r.codice)) out << r.codice;
        return out;
    }
    const Promo* promozione(int riga) const
    {
        for (const Promo& p : promozioni)
            if (p.riga == riga && p.corre()) return &p;
        return nullptr;
    }
};

// What each shop is for the model: the characters of a code it keeps, whether it keeps one sale a
// product, and how its cart takes a sale against the list price.
template <class Negozio>
struct Tratti;
template <>
struct Tratti<Magento> {
    static constexpr int colonna = 0;
    static constexpr bool unSaldo = true;
    static double applica(double listino, double saldo) { return std::min(listino, saldo); }
};
template <>
struct Tratti<Woocommerce> {
    static constexpr int colonna = 0;
    static constexpr bool unSaldo = true;
    static double applica(double listino, double saldo) { return saldo < listino ? saldo : listino; }
};
template <>
struct Tratti<Prestashop> {
    static constexpr int colonna = 32;
    static constexpr bool unSaldo = false;
    static double applica(double, double saldo) { return saldo; }
};
template <>
struct Tratti<Oscommerce> {
    static constexpr int colonna = 12;
    static constexpr bool unSaldo = true;
    static double applica(double, double saldo) { return saldo; }
};

// A product as the storefront should sell it: its code in the shop, its choices (each priced and
// stocked from its rows, the first row's price), the rows it leaves out.
struct SceltaAttesa {
    const Riga* prima;
    int scorta = 0;
};
struct ProdottoAtteso {
    QString codice;
    QMap<QString, SceltaAttesa> scelte;
    std::vector<const Riga*> righe;
    QStringList esclusi;
    int scorta = 0;
};

// Each code its own product, two alike in the shop's column too.
template <class Negozio>
std::vector<ProdottoAtteso> prodottiAttesi(const Stato& s)
{
    constexpr int colonna = Tratti<Negozio>::colonna;
    constexpr bool tagliaCodici = colonna > 0;
    QMap<QString, ProdottoAtteso> perChiave;
    QStringList ordine;
    for (const Riga& r : s.righe) {
        if (!r.viva()) continue;
        const QString& chiave = r.codice;
        if (!perChiave.contains(chiave)) ordine << chiave;
        ProdottoAtteso& p = perChiave[chiave];
        p.codice = tagliaCodici ? r.codice.left(colonna) : r.codice;
        p.righe.push_back(&r);
    }
    std::vector<ProdottoAtteso> out;
    for (const QString& chiave : std::as_const(ordine)) {
        ProdottoAtteso p = perChiave.value(chiave);
        std::sort(p.righe.begin(), p.righe.end(), [](const Riga* a, const Riga* b) { return a->id < b->id; });
        const bool conTaglie = std::any_of(p.righe.cbegin(), p.righe.cend(), [](const Riga* r) { return r->conTaglia(); });
        for (const Riga* r : p.righe) {
            p.scorta += r->giacenza;
            // PrestaShop and osCommerce leave out a row without size beside sized ones, and one
            // without colour beside its size in a colour.
            if constexpr (tagliaCodici) {
                const bool senza = conTaglie && !r->conTaglia();
                const bool senzaColore = r->colore.isEmpty() && std::any_of(p.righe.cbegin(), p.righe.cend(), [&](const Riga* o) {
                                             return o->taglia == r->taglia && !o->colore.isEmpty();
                                         });
                if (senza || senzaColore) {
                    p.esclusi << r->codice;
                    continue;
                }
            }
            SceltaAttesa& c = p.scelte[r->scelta()];
            if (!c.prima) c.prima = r;
            c.scorta += r->giacenza;
        }
        if (!p.scelte.isEmpty()) out.push_back(p);
    }
    return out;
}

// The program's promotion the shop sells a choice at: its first row's running one, which osCommerce
// is sent only where every choice of the product shares it.
template <class Negozio>
const Promo* promozioneInviata(const Stato& s, const ProdottoAtteso& p, const SceltaAttesa& c)
{
    const Promo* promo = s.promozione(c.prima->id);
    if (!promo) return nullptr;
    if constexpr (std::is_same_v<Negozio, Oscommerce>) {
        for (const SceltaAttesa& altra : p.scelte) {
            const Promo* q = s.promozione(altra.prima->id);
            if (!q || q->prezzo != promo->prezzo || q->fine != promo->fine) return nullptr;
        }
    }
    return promo;
}

// ---- The walk's steps ------------------------------------------------------------------------

enum class Tipo {
    Nuovo,
    Rinomina,
    Correggi,
    Elimina,
    Reinserisci,
    Ritira,
    Web,
    Taglie,
    Prezzo,
    Promozione,
    FinePromozione,
    Saldo,
    CambiaSaldo,
    CambiaListino,
    Proprio,
};
struct Peso {
    Tipo tipo;
    int peso;
};
const Peso kPesi[] = {{Tipo::Nuovo, 4},       {Tipo::Rinomina, 2},   {Tipo::Correggi, 3},       {Tipo::Elimina, 3},   {Tipo::Reinserisci, 3},
                      {Tipo::Ritira, 2},      {Tipo::Web, 1},        {Tipo::Taglie, 2},         {Tipo::Prezzo, 2},    {Tipo::Promozione, 3},
                      {Tipo::FinePromozione, 2}, {Tipo::Saldo, 4},   {Tipo::CambiaSaldo, 1},    {Tipo::CambiaListino, 1}, {Tipo::Proprio, 1}};

// A step's choices are drawn numbers, read against the archive as it then is: dropped from a
// sequence, the others still mean something.
struct Passo {
    Tipo tipo;
    quint32 a, b, c;
};

std::vector<Passo> passiCasuali(std::mt19937_64& caso, int quanti)
{
    int totale = 0;
    for (const Peso& p : kPesi) totale += p.peso;
    std::vector<Passo> out;
    for (int i = 0; i < quanti; ++i) {
        int x = int(caso() % quint64(totale));
        Tipo tipo = kPesi[0].tipo;
        for (const Peso& p : kPesi) {
            if (x < p.peso) {
                tipo = p.tipo;
                break;
            }
            x -= p.peso;
        }
        out.push_back({tipo, quint32(caso()), quint32(caso()), quint32(caso())});
    }
    return out;
}

template <class T>
const T* uno(const std::vector<T>& v, quint32 n)
{
    return v.empty() ? nullptr : &v[n % v.size()];
}

// BRENVOLT_PASSEGGIATA_TRACCIA prints each step as it is done.
bool traccia() { return qEnvironmentVariableIsSet("BRENVOLT_PASSEGGIATA_TRACCIA"); }

quint64 daAmbiente(const char* nome, quint64 altrimenti)
{
    bool ok = false;
    const quint64 v = qEnvironmentVariable(nome).toULongLong(&ok);
    return ok ? v : altrimenti;
}

// Answers a run's questions as the user does and keeps every message it shows.
class Risposte : public ScriptedDialogs {
public:
    Risposte(const char* domanda, bool anagrafiche) : m_domanda(QString::fromUtf8(domanda)), m_anagrafiche(anagrafiche) {}
    int message(const QString& text, const QString&, bv::MsgIcon, int buttons) override
    {
        testi << text;
        if (text.contains(u"Sei sicuro"_s)) return bv::mbYes;
        if (text.contains(m_domanda)) return m_anagrafiche ? bv::mbYes : bv::mbNo;
        return (buttons & ~bv::mbOK) == 0 ? bv::mbOK : bv::mbCancel;
    }
    QStringList testi;

private:
    QString m_domanda;
    bool m_anagrafiche;
};

template <class Negozio>
class PasseggiataTest : public TavolaNegozi<Negozio> {
protected:
    using Admin = Pannello<Negozio>;
    using T = Tratti<Negozio>;

    // ---- The archive as the firm edits it ----

    void inserisci(const Riga& r)
    {
        this->conn().exec(u"insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, "
                          "Giacenza, Categoria_id, categoria, Iva_Id, DaAggiornareWeb, annullato) values (?, ?, ?, ?, ?, ?, ?, ?, 22, ?, 5, "
                          "'Varie', 1, ?, ?)"_s,
                          {r.id, r.codice, u"80%1"_s.arg(r.id, 4, 10, QChar(u'0')), u"Articolo "_s + r.codice, r.taglia, r.colore,
                           std::round(r.prezzo / 1.22 * 10000) / 10000, r.prezzo, r.giacenza, r.web ? 1 : 0, r.annullato ? 1 : 0});
    }
    void aggiorna(const Riga& r)
    {
        this->conn().exec(u"update prezziar set Codice = ?, Taglia = ?, Colore = ?, Prezzo = ?, PrezzoCompleto = ?, annullato = ?, "
                          "DaAggiornareWeb = ? where Id = ?"_s,
                          {r.codice, r.taglia, r.colore, std::round(r.prezzo / 1.22 * 10000) / 10000, r.prezzo, r.annullato ? 1 : 0,
                           r.web ? 1 : 0, r.id});
    }
    Riga nuovaRiga(const QString& codice, const QString& taglia, const QString& colore, double prezzo, quint32 n)
    {
        return {m_stato.prossimaRiga++, codice, taglia, colore, prezzo, int(1 + n % 9)};
    }
    // A code's rows: one without size, or (with sizes) two sizes, two colours or every size in every colour.
    std::vector<Riga> righeNuove(const QString& codice, quint32 forma, quint32 n)
    {
        const double prezzo = kListini[n % 4];
        std::vector<std::pair<QString, QString>> scelte = {{QString(), QString()}};
        if (m_stato.taglie) {
            switch (forma % 4) {
            case 1: scelte = {{u"S"_s, QString()}, {u"M"_s, QString()}}; break;
            case 2: scelte = {{QString(), u"Rosso"_s}, {QString(), u"Blu"_s}}; break;
            case 3: scelte = {{u"S"_s, u"Rosso"_s}, {u"S"_s, u"Blu"_s}, {u"M"_s, u"Rosso"_s}, {u"M"_s, u"Blu"_s}}; break;
            default: break;
            }
        }
        std::vector<Riga> out;
        for (const auto& [taglia, colore] : scelte) {
            // A size of its own price now and then.
            const double p = (n / 4) % 3 == 0 && taglia == u"M"_s ? prezzo + 2 : prezzo;
            out.push_back(nuovaRiga(codice, taglia, colore, p, n / 7 + quint32(out.size())));
        }
        return out;
    }
    QStringList codiciLiberi() const
    {
        QStringList out;
        for (const QString& c : kCodici)
            if (!m_stato.tenuto(c)) out << c;
        return out;
    }
    void eliminaRiga(int id)
    {
        this->conn().exec(u"delete from Promozioni where Articolo_ID = ?"_s, {id});
        this->conn().exec(u"delete from prezziar where Id = ?"_s, {id});
        std::erase_if(m_stato.promozioni, [&](const Promo& p) { return p.riga == id; });
        std::erase_if(m_stato.righe, [&](const Riga& r) { return r.id == id; });
    }
    // The owner's sales on a code that is no longer surely theirs: the pairs its rows left or took.
    void incerti(const QString& codice)
    {
        for (Saldo& s : m_stato.saldi)
            if (s.coppia.section(u'|', 0, 0) == codice) incerto(s);
    }
    static void incerto(Saldo& s)
    {
        s.certo = false;
        s.eredi.insert(s.prodotto ? s.codice() + u"|*"_s : s.coppia);
    }
    void eredita(const QString& da, const QString& a)
    {
        for (Saldo& s : m_stato.saldi)
            if (s.tocca(da)) s.eredi.insert(a);
    }

    // ---- A step, read against the state; what it did, or "" when it found nothing to do ----

    QString esegui(const Passo& p)
    {
        Stato& s = m_stato;
        switch (p.tipo) {
        case Tipo::Nuovo: {
            const QStringList liberi = codiciLiberi();
            if (liberi.isEmpty()) return {};
            const QString codice = liberi[p.a % liberi.size()];
            const std::vector<Riga> righe = righeNuove(codice, p.b, p.c);
            // A deleted code given new rows is entered again: in other sizes, what the owner set on its
            // products may have gone with them.
            if (s.eliminati.contains(codice)) {
                QStringList prima, ora;
                for (const Riga& r : s.eliminati.take(codice)) prima << r.scelta();
                for (const Riga& r : righe) ora << r.scelta();
                if (prima != ora) incerti(codice);
            }
            for (const Riga& r : righe) {
                inserisci(r);
                s.righe.push_back(r);
            }
            return u"nuovo %1 in %2 righe"_s.arg(codice).arg(righe.size());
        }
        case Tipo::Rinomina: {
            const QStringList codici = s.codici(), liberi = codiciLiberi();
            if (codici.isEmpty() || liberi.isEmpty()) return {};
            const QString da = codici[p.a % codici.size()], a = liberi[p.b % liberi.size()];
            for (Riga* r : s.delCodice(da)) {
                eredita(r->coppia(), a + u'|' + r->scelta());
                r->codice = a;
                aggiorna(*r);
            }
            incerti(da);
            incerti(a);
            return u"%1 rinominato %2"_s.arg(da, a);
        }
        case Tipo::Correggi: {
            if (s.righe.empty()) return {};
            Riga& r = s.righe[p.a % s.righe.size()];
            // Onto a code no row has, or (with sizes) onto a code of sized rows, in a size or colour it lacks.
            QStringList mete = codiciLiberi();
            QString taglia = r.taglia, colore = r.colore;
            if (s.taglie && p.b % 2 == 0) {
                for (const QString& c : s.codici()) {
                    if (c == r.codice) continue;
                    const std::vector<Riga*> altre = s.delCodice(c);
                    if (std::any_of(altre.cbegin(), altre.cend(), [](const Riga* o) { return !o->conTaglia(); })) continue;
                    mete = {c};
                    break;
                }
            }
            if (mete.isEmpty()) return {};
            const QString meta = mete[p.c % mete.size()];
            if (s.tenuto(meta)) {
                const std::vector<Riga*> altre = s.delCodice(meta);
                const bool soloTaglie = std::all_of(altre.cbegin(), altre.cend(), [](const Riga* o) { return o->colore.isEmpty(); });
                const bool soloColori = std::all_of(altre.cbegin(), altre.cend(), [](const Riga* o) { return o->taglia.isEmpty(); });
                const QList<std::pair<QString, QString>> libere =
                    soloTaglie   ? QList<std::pair<QString, QString>>{{u"S"_s, QString()}, {u"M"_s, QString()}, {u"L"_s, QString()}}
                    : soloColori ? QList<std::pair<QString, QString>>{{QString(), u"Rosso"_s}, {QString(), u"Blu"_s}, {QString(), u"Verde"_s}}
                                 : QList<std::pair<QString, QString>>{{u"L"_s, u"Rosso"_s}, {u"L"_s, u"Blu"_s}};
                bool trovata = false;
                for (const auto& [t, c] : libere)
                    if (std::none_of(altre.cbegin(), altre.cend(), [&](const Riga* o) { return o->taglia == t && o->colore == c; })) {
                        taglia = t, colore = c, trovata = true;
                        break;
                    }
                if (!trovata) return {};
            }
            const QString prima = r.coppia();
            incerti(r.codice);
            incerti(meta);
            eredita(prima, meta + u'|' + vetrine::scelta(taglia + u' ' + colore));
            const QString da = r.codice;
            r.codice = meta, r.taglia = taglia, r.colore = colore;
            aggiorna(r);
            return u"riga %1 di %2 corretta in %3 %4"_s.arg(r.id).arg(da, meta, (taglia + u' ' + colore).trimmed());
        }
        case Tipo::Elimina: {
            const QStringList codici = s.codici();
            if (codici.isEmpty()) return {};
            const QString codice = codici[p.a % codici.size()];
            std::vector<Riga*> righe = s.delCodice(codice);
            if (righe.size() > 1 && p.b % 3 == 0) {
                const int id = righe[p.c % righe.size()]->id;
                eliminaRiga(id);
                return u"eliminata la riga %1 di %2"_s.arg(id).arg(codice);
            }
            std::vector<Riga> tolte;
            for (Riga* r : righe) tolte.push_back(*r);
            for (const Riga& r : tolte) eliminaRiga(r.id);
            s.eliminati[codice] = tolte;
            return u"eliminato %1"_s.arg(codice);
        }
        case Tipo::Reinserisci: {
            QStringList codici;
            for (auto e = s.eliminati.cbegin(); e != s.eliminati.cend(); ++e)
                if (!s.tenuto(e.key())) codici << e.key();
            if (codici.isEmpty()) return {};
            const QString codice = codici[p.a % codici.size()];
            std::vector<Riga> righe;
            // Without sizes, a code deleted in sizes comes back as one row without size.
            const bool eraConTaglie = s.eliminati.value(codice).front().conTaglia();
            const bool comeEra = (!s.taglie && !eraConTaglie) || (s.taglie && p.b % 3 != 0);
            if (comeEra) {
                for (const Riga& r : s.eliminati.value(codice)) righe.push_back(nuovaRiga(codice, r.taglia, r.colore, r.prezzo, quint32(r.giacenza)));
            } else {
                righe = righeNuove(codice, eraConTaglie ? 0 : 1 + p.c % 3, p.c);
                incerti(codice);
            }
            for (const Riga& r : righe) {
                inserisci(r);
                s.righe.push_back(r);
            }
            s.eliminati.remove(codice);
            return u"%1 inserito di nuovo%2"_s.arg(codice, comeEra ? QString() : u", con altre taglie"_s);
        }
        case Tipo::Ritira:
        case Tipo::Web: {
            const QStringList codici = s.codici();
            if (codici.isEmpty()) return {};
            const QString codice = codici[p.a % codici.size()];
            std::vector<Riga*> righe = s.delCodice(codice);
            if (righe.size() > 1 && p.b % 3 == 0) righe = {righe[p.c % righe.size()]};
            const bool ritira = p.tipo == Tipo::Ritira;
            const bool via = ritira ? !righe.front()->annullato : righe.front()->web;
            for (Riga* r : righe) {
                (ritira ? r->annullato : r->web) = ritira ? via : !via;
                aggiorna(*r);
            }
            return u"%1 %2%3"_s.arg(codice,
                                    ritira ? (via ? u"ritirato"_s : u"rimesso in vendita"_s) : (via ? u"tolto dal web"_s : u"rimesso sul web"_s),
                                    righe.size() == 1 && s.delCodice(codice).size() > 1 ? u" (riga %1)"_s.arg(righe.front()->id) : QString());
        }
        case Tipo::Taglie: {
            if (!s.taglie) {
                s.taglie = true;
                s.anagrafiche = true;
                for (Saldo& x : s.saldi) incerto(x);
                this->conn().execScript(u"update Opzioni set GestioneTaglieColori = 1; update Ditta set PrezziarCampoUnico = 'Barre'"_s);
                return u"taglie e colori attivati"_s;
            }
            const QStringList codici = s.codici();
            // Off again, where every code is one row without size.
            const bool spegnibile = std::all_of(s.righe.cbegin(), s.righe.cend(), [&](const Riga& r) {
                return !r.conTaglia() && std::count_if(s.righe.cbegin(), s.righe.cend(), [&](const Riga& o) { return o.codice == r.codice; }) == 1;
            });
            if (spegnibile && p.a % 2 == 0) {
                s.taglie = false;
                for (Saldo& x : s.saldi) incerto(x);
                this->conn().execScript(u"update Opzioni set GestioneTaglieColori = 0; update Ditta set PrezziarCampoUnico = 'Codice'"_s);
                return u"taglie e colori disattivati"_s;
            }
            if (codici.isEmpty()) return {};
            const QString codice = codici[p.b % codici.size()];
            std::vector<Riga*> righe = s.delCodice(codice);
            incerti(codice);
            if (righe.size() == 1 && !righe.front()->conTaglia()) {
                // One row without size comes in two sizes.
                Riga* r = righe.front();
                const QString prima = r->coppia();
                r->taglia = u"S"_s;
                eredita(prima, r->coppia());
                aggiorna(*r);
                const Riga m = nuovaRiga(codice, u"M"_s, QString(), r->prezzo, p.c);
                inserisci(m);
                s.righe.push_back(m);
                return u"%1 in due taglie"_s.arg(codice);
            }
            // Back to one row without size.
            std::vector<int> altre;
            for (size_t i = 1; i < righe.size(); ++i) altre.push_back(righe[i]->id);
            Riga* r = righe.front();
            const QString prima = r->coppia();
            r->taglia.clear();
            r->colore.clear();
            eredita(prima, r->coppia());
            aggiorna(*r);
            for (int id : altre) eliminaRiga(id);
            return u"%1 di nuovo una riga senza taglia"_s.arg(codice);
        }
        case Tipo::Prezzo: {
            const QStringList codici = s.codici();
            if (codici.isEmpty()) return {};
            const QString codice = codici[p.a % codici.size()];
            std::vector<Riga*> righe = s.delCodice(codice);
            if (righe.size() > 1 && p.b % 3 == 0) righe = {righe[p.c % righe.size()]};
            // Above every sale of its rows, the firm's or the owner's: one priced over the list price
            // is each shop's own matter.
            double sotto = 0;
            for (const Riga* r : righe) {
                if (const Promo* x = s.promozione(r->id)) sotto = std::max(sotto, x->prezzo);
                for (const Saldo& x : s.saldi)
                    if (x.tocca(r->coppia())) sotto = std::max(sotto, x.prezzo);
            }
            double prezzo = 0;
            for (int i = 0; i < 4 && prezzo == 0; ++i)
                if (const double x = kListini[(p.c / 3 + i) % 4]; x != righe.front()->prezzo && x > sotto) prezzo = x;
            if (prezzo == 0) return {};
            for (Riga* r : righe) {
                r->prezzo = prezzo;
                aggiorna(*r);
            }
            return u"prezzo di %1%2 a %3"_s.arg(codice, righe.size() == 1 && s.delCodice(codice).size() > 1 ? u" (riga %1)"_s.arg(righe.front()->id)
                                                                                                               : QString(),
                                               euro(prezzo));
        }
        case Tipo::Promozione: {
            std::vector<Riga*> senza;
            for (Riga& r : s.righe)
                if (!s.promozione(r.id)) senza.push_back(&r);
            if (senza.empty()) return {};
            Riga* scelta = senza[p.a % senza.size()];
            std::vector<Riga*> righe = s.delCodice(scelta->codice);
            if (righe.size() > 1 && p.b % 3 == 0) righe = {scelta};
            const int fine = p.c % 2 ? 2 : 5;
            for (Riga* r : righe) {
                if (s.promozione(r->id)) continue;
                const double prezzo = centesimi(r->prezzo * 0.7);
                this->conn().exec(u"insert into Promozioni (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                                  "values (?, ?, ?, 22, ?, ?, 1)"_s,
                                  {r->id, std::round(prezzo / 1.22 * 10000) / 10000, prezzo, bv::dateText(QDate::currentDate().addDays(-1)),
                                   bv::dateText(QDate::currentDate().addDays(fine))});
                QSqlQuery id = this->conn().select(u"select max(Id) from Promozioni"_s);
                id.next();
                s.promozioni.push_back({id.value(0).toInt(), r->id, prezzo, fine});
            }
            return u"promozione su %1%2 fino a %3 giorni"_s.arg(scelta->codice, righe.size() == 1 && s.delCodice(scelta->codice).size() > 1
                                                                                     ? u" (riga %1)"_s.arg(scelta->id)
                                                                                     : QString())
                .arg(fine);
        }
        case Tipo::FinePromozione: {
            std::vector<Promo*> correnti;
            for (Promo& x : s.promozioni)
                if (x.corre()) correnti.push_back(&x);
            if (correnti.empty()) return {};
            const Promo* scelta = correnti[p.a % correnti.size()];
            const QString codice =
                std::find_if(s.righe.cbegin(), s.righe.cend(), [&](const Riga& r) { return r.id == scelta->riga; })->codice;
            // Every running promotion of the code, as the firm ends it.
            const int modo = int(p.b % 3);
            std::vector<int> ids;
            for (Riga* r : s.delCodice(codice))
                for (Promo& x : s.promozioni)
                    if (x.riga == r->id && x.corre()) ids.push_back(x.id);
            for (int id : ids) {
                auto x = std::find_if(s.promozioni.begin(), s.promozioni.end(), [&](const Promo& q) { return q.id == id; });
                if (modo == 0) {
                    this->conn().exec(u"update Promozioni set Attivo = 0 where Id = ?"_s, {id});
                    x->attiva = false;
                } else if (modo == 1) {
                    this->conn().exec(u"update Promozioni set DataFine = ? where Id = ?"_s, {bv::dateText(QDate::currentDate().addDays(-1)), id});
                    x->fine = -1;
                } else {
                    this->conn().exec(u"delete from Promozioni where Id = ?"_s, {id});
                    s.promozioni.erase(x);
                }
            }
            return u"promozione di %1 %2"_s.arg(codice, modo == 0 ? u"disattivata"_s : modo == 1 ? u"finita ieri"_s : u"eliminata"_s);
        }
        case Tipo::Saldo:
        case Tipo::CambiaSaldo:
        case Tipo::CambiaListino: return eseguiNelNegozio(p);
        case Tipo::Proprio: {
            if (s.propri.size() >= 2) return {};
            Proprio x{u"PROPRIO%1"_s.arg(s.propri.size() + 1), kListini[p.a % 4] + 15, int(1 + p.b % 9), {}};
            this->shopAdmin(Admin::proprio(x.codice, x.prezzo, x.giacenza));
            x.foto = this->shop(Admin::fotoProprio(x.codice));
            s.propri.push_back(x);
            return u"il proprietario crea %1 a %2"_s.arg(x.codice, euro(x.prezzo));
        }
        }
        return {};
    }

    // The owner's steps in the admin, on a choice the storefront sells and nobody else shares.
    QString eseguiNelNegozio(const Passo& p)
    {
        Stato& s = m_stato;
        struct Meta {
            const ProdottoAtteso* prodotto;
            const SceltaAttesa* scelta;
        };
        const std::vector<ProdottoAtteso> prodotti = prodottiAttesi<Negozio>(s);
        std::vector<Meta> mete;
        for (const ProdottoAtteso& x : prodotti) {
            const bool unico = std::count_if(prodotti.cbegin(), prodotti.cend(), [&](const ProdottoAtteso& y) { return y.codice == x.codice; }) == 1;
            if (!unico || (Admin::saldoDiUnaScelta && p.tipo == Tipo::Saldo && x.scelte.size() > 1)) continue;
            for (const SceltaAttesa& c : x.scelte) {
                const bool promo = promozioneInviata<Negozio>(s, x, c) != nullptr;
                const QString coppia = c.prima->coppia();
                const bool saldo = std::any_of(s.saldi.cbegin(), s.saldi.cend(), [&](const Saldo& y) { return y.tocca(coppia); });
                if (p.tipo == Tipo::Saldo && !promo && !saldo) mete.push_back({&x, &c});
                if (p.tipo == Tipo::CambiaSaldo && promo) mete.push_back({&x, &c});
                if (p.tipo == Tipo::CambiaListino && !promo && !saldo) mete.push_back({&x, &c});
            }
        }
        const Meta* m = uno(mete, p.a);
        if (!m) return {};
        const Riga& r = *m->scelta->prima;
        const QString scegli = Admin::scegli(codiceNelNegozio(r.codice), r.taglia, r.colore);
        const QString nome = m->prodotto->codice + (m->prodotto->scelte.size() > 1 ? u" "_s + r.scelta() : QString());
        if (p.tipo == Tipo::Saldo) {
            const std::vector<Forma> forme = Admin::forme();
            Saldo x{.coppia = r.coppia(),
                    .forma = forme[p.b % forme.size()],
                    .prezzo = centesimi(r.prezzo * 0.8),
                    .da = Admin::conInizio && p.c % 3 == 0 ? 2 : -1,
                    .a = 10};
            this->shopAdmin(scegli + Admin::saldo(x.forma, x.prezzo, x.da, x.a));
            x.id = this->shop(Admin::idSaldo(codiceNelNegozio(r.codice), r.taglia, r.colore)).value(0);
            x.foto = this->shop(Admin::fotoSaldo(x.id));
            x.prodotto = Admin::delProdotto(x.foto);
            s.saldi.push_back(x);
            const QString come = x.forma == Forma::Prezzo        ? u"a "_s + euro(x.prezzo)
                                 : x.forma == Forma::Percentuale ? u"del 20 %"_s
                                 : x.forma == Forma::Riduzione   ? u"di 2,00 euro"_s
                                 : x.forma == Forma::Quantita    ? u"del 10 % da 3 pezzi"_s
                                                                 : u"del 15 % ai clienti registrati"_s;
            return u"il proprietario mette in saldo %1 %2 dal giorno %3"_s.arg(nome, come).arg(x.da);
        }
        QStringList propri;
        for (const Saldo& y : s.saldi) propri << y.id;
        if (p.tipo == Tipo::CambiaSaldo) {
            const double prezzo = centesimi(promozioneInviata<Negozio>(s, *m->prodotto, *m->scelta)->prezzo - 1);
            this->shopAdmin(scegli + Admin::cambiaSaldo(prezzo, propri));
            s.daNominare << m->prodotto->codice;
            return u"il proprietario cambia la promozione del programma su %1 a %2"_s.arg(nome, euro(prezzo));
        }
        const double prezzo = r.prezzo + 3;
        this->shopAdmin(scegli + Admin::listino(prezzo));
        return u"il proprietario cambia il prezzo di %1 a %2"_s.arg(nome, euro(prezzo));
    }
    // The code the shop's admin finds a row's product by.
    static QString codiceNelNegozio(const QString& codice) { return T::colonna ? codice.left(T::colonna) : codice; }

    // ---- A run, and what must hold after it ----

    struct Esito {
        QString chiusura;
        QStringList altri;
    };
    Esito giro()
    {
        this->avvia();
        Risposte risposte(Negozio::domanda, std::exchange(m_stato.anagrafiche, false));
        risposte.expectModal([](QDialog&) {
            QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(Form1->spdAvanti, Qt::LeftButton);
        Esito e;
        for (const QString& t : std::as_const(risposte.testi))
            if (t.contains(u"Aggiornamento effettuato"_s)) e.chiusura = t;
            else if (!t.contains(u"Sei sicuro"_s) && !t.contains(QString::fromUtf8(Negozio::domanda))) e.altri << t;
        return e;
    }

    // The storefront, "code|choice|stock", as it should be.
    QStringList vetrinaAttesa(const std::vector<ProdottoAtteso>& prodotti)
    {
        QStringList out;
        for (const ProdottoAtteso& p : prodotti)
            for (auto c = p.scelte.cbegin(); c != p.scelte.cend(); ++c)
                out << p.codice + u'|' + c.key() + u'|' + QString::number(std::is_same_v<Negozio, Oscommerce> ? p.scorta : c->scorta);
        for (const Proprio& x : m_stato.propri) out << x.codice + u"|-|"_s + QString::number(x.giacenza);
        return unaScelta(out);
    }

    // The prices the cart may charge for each thing on sale on day `g`: "code|choice" and the
    // prices allowed, one where the model is sure.
    std::vector<std::pair<QString, std::set<QString>>> prezziAttesi(const std::vector<ProdottoAtteso>& prodotti, int g)
    {
        std::vector<std::pair<QString, std::set<QString>>> out;
        for (const ProdottoAtteso& p : prodotti)
            for (auto c = p.scelte.cbegin(); c != p.scelte.cend(); ++c) {
                const double listino = c->prima->prezzo;
                const QString chiave = p.codice + u'|' + c.key();
                const Promo* promo = promozioneInviata<Negozio>(m_stato, p, *c);
                if (promo && promo->corre(g)) {
                    out.push_back({chiave, {euro(T::applica(listino, promo->prezzo))}});
                    continue;
                }
                std::set<QString> ammessi{euro(listino)};
                bool sicuro = false;
                // One sale a product: the promotion in the owner's sale's place holds it to its end.
                if (!(T::unSaldo && promo))
                    for (const Saldo& s : m_stato.saldi) {
                        if (!s.tocca(c->prima->coppia()) || g < s.da || g > s.a) continue;
                        // A price typed for a whole product of several choices: what each adds is the shop's.
                        const QString prezzo = s.prodotto && s.forma == Forma::Prezzo && p.scelte.size() > 1 ? u"*"_s
                                               : s.forma == Forma::Prezzo                                  ? euro(T::applica(listino, s.prezzo))
                                               : s.forma == Forma::Percentuale                             ? euro(listino * 0.8)
                                               : s.forma == Forma::Riduzione                               ? euro(listino - 2)
                                                                                                           : euro(listino);
                        if (s.sicuro(c->prima->coppia())) {
                            ammessi = {prezzo};
                            sicuro = true;
                        } else if (!sicuro)
                            ammessi.insert(prezzo);
                    }
                out.push_back({chiave, ammessi});
            }
        for (const Proprio& x : m_stato.propri) out.push_back({x.codice + u"|-"_s, {euro(x.prezzo)}});
        // The one choice of a code the shop shows once, as the storefront is read (`unaScelta`).
        QMap<QString, int> perCodice;
        for (const auto& [k, a] : out) ++perCodice[k.section(u'|', 0, 0)];
        for (auto& [k, a] : out)
            if (perCodice.value(k.section(u'|', 0, 0)) == 1) k = k.section(u'|', 0, 0) + u"|-"_s;
        return out;
    }

    // What a run left other than the model says; "" when all holds.
    QString controlla(const Esito& e)
    {
        if (e.chiusura.isEmpty()) return u"la trasmissione non si chiude: "_s + e.altri.join(u" / "_s);
        if (!e.altri.isEmpty()) return u"messaggi inattesi: "_s + e.altri.join(u" / "_s);

        const QStringList letta = this->shop(Negozio::leggibile(QString::fromUtf8(Negozio::vetrina)));
        const QStringList vetrina = vetrine::vetrina<Negozio>(letta);
        const std::vector<ProdottoAtteso> prodotti = prodottiAttesi<Negozio>(m_stato);
        const QStringList attesa = vetrinaAttesa(prodotti);
        if (vetrina != attesa)
            return u"la vetrina vende\n    %1\ninvece di\n    %2"_s.arg(vetrina.join(u"\n    "_s), attesa.join(u"\n    "_s));

        // What the owner set stays as set: a sale, unless a promotion of the program's holds its place
        // (or held it when the product went off sale).
        for (Saldo& s : m_stato.saldi) {
            if (!s.certo) continue;
            bool inVendita = false, occupato = false;
            for (const ProdottoAtteso& p : prodotti)
                for (const SceltaAttesa& c : p.scelte)
                    if (s.sicuro(c.prima->coppia())) {
                        inVendita = true;
                        occupato = occupato || promozioneInviata<Negozio>(m_stato, p, c);
                    }
            if (inVendita) s.occupato = occupato;
            if (T::unSaldo && s.occupato) continue;
            QStringList ora = this->shop(Admin::fotoSaldo(s.id));
            // osCommerce gives the owner's special back, at the promotion's end, as a row of its own.
            if constexpr (std::is_same_v<Negozio, Oscommerce>)
                if (ora.isEmpty() && s.foto.size() == 1)
                    if (const QStringList dopo = this->shop(u"SELECT specials_id FROM specials WHERE CONCAT_WS('|', products_id, "
                                                            "specials_new_products_price, expires_date, status) = '%1'"_s.arg(s.foto.front()));
                        dopo.size() == 1) {
                        s.id = dopo.front();
                        ora = this->shop(Admin::fotoSaldo(s.id));
                    }
            if (ora != s.foto)
                return u"il saldo del proprietario su %1 è cambiato:\n    %2\ninvece di\n    %3"_s.arg(s.coppia, ora.join(u"\n    "_s),
                                                                                                 s.foto.join(u"\n    "_s));
        }
        for (const Proprio& x : m_stato.propri) {
            const QStringList ora = this->shop(Admin::fotoProprio(x.codice));
            if (ora != x.foto)
                return u"il prodotto del proprietario %1 è cambiato:\n    %2\ninvece di\n    %3"_s.arg(x.codice, ora.join(u"\n    "_s),
                                                                                                    x.foto.join(u"\n    "_s));
        }

        for (const int g : kGiorni) {
            const QStringList letti = prezziInVendita<Negozio>(this->shop(Negozio::prezzi(g)), letta);
            auto attesi = prezziAttesi(prodotti, g);
            std::sort(attesi.begin(), attesi.end());
            QStringList sbagliati;
            // Each thing on sale at a price it may have; two of one code take their prices in either order.
            QMap<QString, QStringList> perChiave;
            for (const QString& r : std::as_const(letti)) perChiave[r.section(u'|', 0, 1)] << r.section(u'|', 2);
            QMap<QString, std::vector<std::set<QString>>> ammessi;
            for (const auto& [k, a] : attesi) ammessi[k].push_back(a);
            QStringList chiavi = perChiave.keys() + ammessi.keys();
            chiavi.removeDuplicates();
            for (const QString& k : std::as_const(chiavi)) {
                QStringList prezzi = perChiave.value(k);
                std::vector<std::set<QString>> insiemi = ammessi.value(k);
                bool ok = prezzi.size() == qsizetype(insiemi.size());
                if (ok) {
                    std::sort(prezzi.begin(), prezzi.end());
                    ok = false;
                    do {
                        bool tutti = true;
                        for (size_t i = 0; i < insiemi.size(); ++i)
                            tutti = tutti && (insiemi[i].count(prezzi[qsizetype(i)]) || insiemi[i].count(u"*"_s));
                        ok = ok || tutti;
                    } while (!ok && std::next_permutation(prezzi.begin(), prezzi.end()));
                }
                if (!ok) {
                    QStringList a;
                    for (const auto& i : insiemi) a << QStringList(i.cbegin(), i.cend()).join(u" o "_s);
                    sbagliati << u"%1 a %2 invece di %3"_s.arg(k, prezzi.join(u", "_s), a.isEmpty() ? u"niente"_s : a.join(u", "_s));
                }
            }
            if (!sbagliati.isEmpty()) return u"il carrello fra %1 giorni: %2"_s.arg(g).arg(sbagliati.join(u"; "_s));
        }

        // What the run could not do is named.
        QStringList daNominare = m_stato.daNominare;
        for (const ProdottoAtteso& p : prodotti) {
            if (!p.esclusi.isEmpty()) daNominare << p.esclusi;
            for (const SceltaAttesa& c : p.scelte)
                if (std::is_same_v<Negozio, Oscommerce> && m_stato.promozione(c.prima->id) && !promozioneInviata<Negozio>(m_stato, p, c))
                    daNominare << p.codice;
        }
        if (!daNominare.isEmpty() && e.chiusura.contains(u"con successo"_s))
            return u"\"con successo\" benché la trasmissione abbia lasciato %1"_s.arg(daNominare.join(u", "_s));
        return {};
    }

    // A size or colour the shop has not been sent: the run sends the registries too, as the
    // refused row's message asks.
    void nuoveAnagrafiche()
    {
        for (const Riga& r : m_stato.righe)
            for (const QString& v : {r.taglia, r.colore})
                if (!v.isEmpty() && !m_stato.inviate.contains(v)) {
                    m_stato.inviate.insert(v);
                    m_stato.anagrafiche = true;
                }
    }

    void dopoIlGiro()
    {
        m_stato.daNominare.clear();
    }

    // The shop afresh and the firm's first articles sent whole: a cup, and a shirt in two sizes where
    // the firm keeps sizes.
    void daCapo(bool primo, bool taglie)
    {
        if (!primo) TavolaNegozi<Negozio>::daCapo();
        m_stato = {};
        m_stato.taglie = taglie;
        m_stato.anagrafiche = true;
        this->conn().execScript(u"insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                                "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Varie', 0, 1);"
                                "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L');"
                                "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255), (2, 'Blu', 16711680), "
                                " (3, 'Verde', 65280);"
                                "update Opzioni set Promozioni = 1"_s);
        if (taglie) this->conn().execScript(u"update Opzioni set GestioneTaglieColori = 1; update Ditta set PrezziarCampoUnico = 'Barre'"_s);
        for (const Riga& r : righeNuove(u"TAZZA2"_s, 0, 1)) inserisci(r), m_stato.righe.push_back(r);
        for (const Riga& r : righeNuove(u"MAGLIA01"_s, 1, 3)) inserisci(r), m_stato.righe.push_back(r);
        nuoveAnagrafiche();
    }

    // The walk from the start; the first failure, and the steps as done, up to it.
    std::optional<QString> cammina(bool& primo, bool taglie, const std::vector<Passo>& passi, QStringList& fatti)
    {
        fatti.clear();
        daCapo(std::exchange(primo, false), taglie);
        if (const QString errore = controlla(giro()); !errore.isEmpty()) return u"al primo invio: "_s + errore;
        dopoIlGiro();
        for (const Passo& p : passi) {
            const QString fatto = esegui(p);
            if (fatto.isEmpty()) continue;
            fatti << fatto;
            nuoveAnagrafiche();
            if (traccia()) std::cout << "  " << fatto.toStdString() << std::endl;
            if (const QString errore = controlla(giro()); !errore.isEmpty()) return u"dopo «%1»: "_s.arg(fatto) + errore;
            dopoIlGiro();
            // Nothing changed since: nothing written.
            const QStringList scritture = this->scrittureNelServer(Negozio::scrittureAmmesse());
            QStringList istruzioni;
            ConnessioneMySql::osservaIstruzioni([&](const QByteArray& sql) {
                const QString q = QString::fromUtf8(sql).simplified();
                if (QRegularExpression(u"^(INSERT|UPDATE|DELETE|REPLACE)"_s, QRegularExpression::CaseInsensitiveOption).match(q).hasMatch())
                    istruzioni << q.left(300);
            });
            const Esito di_nuovo = giro();
            ConnessioneMySql::osservaIstruzioni({});
            const QStringList dopo = this->scrittureNelServer(Negozio::scrittureAmmesse());
            if (dopo != scritture)
                return u"dopo «%1» una trasmissione senza modifiche scrive: %2 invece di %3:\n    %4"_s.arg(
                    fatto, dopo.join(u", "_s), scritture.join(u", "_s), istruzioni.join(u"\n    "_s));
            if (const QString errore = controlla(di_nuovo); !errore.isEmpty()) return u"dopo «%1», alla trasmissione seguente: "_s.arg(fatto) + errore;
            dopoIlGiro();
        }
        return std::nullopt;
    }

    Stato m_stato;
};

using Negozi = ::testing::Types<Magento, Woocommerce, Prestashop, Oscommerce>;
TYPED_TEST_SUITE(PasseggiataTest, Negozi, NomeNegozio);

TYPED_TEST(PasseggiataTest, TheStorefrontSellsTheArchiveBesideWhatTheOwnerSet)
{
    const quint64 seme = daAmbiente("BRENVOLT_PASSEGGIATA_SEME", kSemeFisso);
    const int quanti = int(daAmbiente("BRENVOLT_PASSEGGIATA_PASSI", kPassiFissi));
    const int giri = int(daAmbiente("BRENVOLT_PASSEGGIATA_GIRI", kGiriFissi));
    std::cout << "[ passeggiata ] seme " << seme << ", " << giri << " cammini di " << quanti << " passi" << std::endl;
    std::mt19937_64 caso(seme);
    bool primo = true;
    for (int giro = 0; giro < giri; ++giro) {
        const bool taglie = giro % 2 == 1;
        std::vector<Passo> passi = passiCasuali(caso, quanti);
        QStringList fatti;
        std::optional<QString> errore = this->cammina(primo, taglie, passi, fatti);
        if (!errore) continue;
        // The shortest sequence that still fails: drop each step in turn while it keeps failing.
        QElapsedTimer tempo;
        tempo.start();
        for (bool tolto = true; tolto && tempo.elapsed() < 600000;) {
            tolto = false;
            for (size_t i = 0; i < passi.size() && tempo.elapsed() < 600000; ++i) {
                std::vector<Passo> meno = passi;
                meno.erase(meno.begin() + qsizetype(i));
                QStringList f;
                if (std::optional<QString> e = this->cammina(primo, taglie, meno, f)) {
                    passi = std::move(meno), errore = e, fatti = f, tolto = true;
                    --i;
                }
            }
        }
        ADD_FAILURE() << "seme " << seme << ", cammino " << giro + 1 << (taglie ? " con taglie e colori" : " con le opzioni di serie") << ": "
                      << errore->toStdString() << "\nla sequenza più corta che fallisce:\n  " << fatti.join(u"\n  "_s).toStdString();
        return;
    }
}

}  // namespace
