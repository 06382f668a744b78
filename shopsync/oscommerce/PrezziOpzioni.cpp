#include "shopsync/oscommerce/PrezziOpzioni.h"

#include "core/Arithmetic.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Archivio.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace shopsync::oscommerce {

namespace {

double a4(double v) { return std::round(v * 10000) / 10000; }

// As the shop rounds a taxed price: half up, on the figure as it prints it.
qint64 lordo(double netto, double aliquota) { return std::llround(netto * (1 + aliquota / 100) * 100 + 1e-7); }

// One choice the shop offers: a size and colour, however many rows the archive has of it.
struct Scelta {
    QString taglia, colore;              // as the shop keeps them
    qint64 centesimi = 0;                // with VAT: its first row's
    std::vector<const Articolo*> righe;  // in the archive's order
    bool offerta = false;
    const Articolo* conPromozioni = nullptr;  // its first row with promotions
};

}  // namespace

double prezzoNetto(const Articolo& a) { return a4(prezzoScontato(a)); }

qint64 centesimiLordi(const Articolo& a, double aliquota) { return lordo(prezzoNetto(a), aliquota); }

double nettoPer(qint64 centesimi, double aliquota)
{
    double netto = a4(double(centesimi) / 100 / (1 + aliquota / 100));
    // Four decimals always reach the cent; a step either way where the division's rounding missed it.
    for (const double passo : {0.0001, -0.0001})
        if (lordo(netto, aliquota) != centesimi && lordo(netto + passo, aliquota) == centesimi) netto = a4(netto + passo);
    return netto;
}

PrezziOpzioni prezziOpzioni(const std::vector<const Articolo*>& righe, double aliquota,
                            const QHash<qint64, std::vector<Promozione>>& promozioni, const QSet<qint64>& inviati, const QDate& oggi)
{
    PrezziOpzioni out;
    const auto conScelta = [](const Articolo* a) { return !a->taglia.isEmpty() || !a->colore.isEmpty(); };
    if (std::none_of(righe.begin(), righe.end(), conScelta)) {
        out.base = prezzoNetto(*righe.back());
        for (const Articolo* a : righe)
            if (promozioni.contains(a->id)) out.speciali = a;
        return out;
    }

    // The choices as every shop has them: rows of one size and colour (case-blind) are one, its
    // first row states its price; a row the shop could not tell from another's choice is left out,
    // named with the code.
    std::vector<Articolo> copie;
    for (const Articolo* a : righe) copie.push_back(*a);
    const ScelteCodice gruppi = scelteDelCodice(copie, Mancante::Qualsiasi);
    std::vector<Scelta> scelte;
    QHash<qint64, size_t> indice;
    for (const Articolo& g : gruppi.scelte) {
        indice.insert(g.id, scelte.size());
        scelte.push_back({primi(g.taglia, 64), primi(g.colore, 64), centesimiLordi(g, aliquota)});
    }
    for (const Articolo* a : righe) {
        const auto g = gruppi.sceltaDi.constFind(a->id);
        if (g == gruppi.sceltaDi.cend()) continue;
        Scelta& s = scelte[indice.value(*g)];
        s.righe.push_back(a);
        s.offerta = s.offerta || inviati.contains(a->id) || a->giacenza > 0;
        if (!s.conPromozioni && promozioni.contains(a->id)) s.conPromozioni = a;
    }
    // Rows none of which the shop could tell apart: no choice to offer.
    if (scelte.empty()) {
        out.base = prezzoNetto(*righe.back());
        return out;
    }

    // A special is the whole product's: it sells each choice right only when every choice has the
    // same amount off on the same days. The shop takes no start, so those not started wait.
    const auto avviate = [&](const Scelta& s) {
        std::vector<Promozione> v;
        if (s.conPromozioni)
            for (const Promozione& p : promozioni.value(s.conPromozioni->id))
                if (!p.inizio.isValid() || p.inizio <= oggi) v.push_back(p);
        return v;
    };
    const auto sconti = [&](const Scelta& s) {
        QStringList v;
        for (const Promozione& p : avviate(s))
            v << QString::number(s.centesimi - std::llround(p.prezzoCompleto * 100)) + QLatin1Char('/') + p.inizio.toString(Qt::ISODate)
                     + QLatin1Char('/') + p.fine.toString(Qt::ISODate);
        return v.join(QLatin1Char(';'));
    };
    bool comune = std::any_of(scelte.begin(), scelte.end(), [](const Scelta& s) { return s.conPromozioni != nullptr; });
    for (const Scelta& s : scelte) comune = comune && s.conPromozioni && sconti(s) == sconti(scelte.front());
    if (comune) out.speciali = scelte.front().conPromozioni;
    else
        for (const Scelta& s : scelte)
            for (const Promozione& p : avviate(s)) {
                if (p.fine < oggi) continue;
                // An option's price has no end the shop keeps.
                out.avvisi << QStringLiteral("Promozione di %1 %2 non inviata: il negozio la applicherebbe a ogni taglia e colore del "
                                             "codice, e al prezzo della sola %2 non può porre fine da sé il %3.")
                                  .arg(s.righe.front()->codice, (s.taglia + QLatin1Char(' ') + s.colore).trimmed(),
                                       p.fine.toString(u"dd/MM/yyyy"));
                break;
            }

    const auto minimo = std::min_element(scelte.begin(), scelte.end(), [](const Scelta& x, const Scelta& y) { return x.centesimi < y.centesimi; });
    const qint64 piuBasso = minimo->centesimi;
    // Aimed at the cent, as the options are: the product's and an option's prices taxed apart or
    // added up first round alike.
    out.base = nettoPer(piuBasso, aliquota);

    // The code's prices as a grid of sizes by colours (case-blind). Apart, the options sell every
    // pairing: only a full grid whose prices are a sum of a size's and a colour's goes so, in every
    // row of sizes each colour adding the same above the row's lowest.
    QStringList taglie, colori;
    std::map<std::pair<QString, QString>, qint64> griglia;
    for (const Scelta& k : scelte) {
        const QString t = ChiaveNome(k.taglia), c = ChiaveNome(k.colore);
        if (!taglie.contains(t)) taglie << t;
        if (!colori.contains(c)) colori << c;
        griglia.insert({{t, c}, k.centesimi});
    }
    QHash<QString, qint64> perTaglia, perColore;
    bool somma = gruppi.griglia && griglia.size() == size_t(taglie.size()) * size_t(colori.size());
    for (const QString& t : taglie) {
        if (!somma) break;
        qint64 riga = griglia[{t, colori.front()}];
        for (const QString& c : colori) riga = std::min(riga, griglia[{t, c}]);
        perTaglia.insert(t, riga - piuBasso);
        for (const QString& c : colori) {
            const qint64 aggiunta = griglia[{t, c}] - riga;
            if (perColore.contains(c) && perColore.value(c) != aggiunta) somma = false;
            perColore.insert(c, aggiunta);
        }
    }
    out.insieme = !somma;
    QHash<QString, size_t> visti;
    const auto aggiungi = [&](PrezziOpzioni::Tipo tipo, const QString& nome, qint64 centesimi, bool offerto) {
        if (nome.isEmpty()) return;
        const QString chiave = QString::number(int(tipo)) + QLatin1Char('|') + ChiaveNome(nome);
        if (const auto i = visti.constFind(chiave); i != visti.cend()) {
            out.valori[*i].offerto = out.valori[*i].offerto || offerto;
            return;
        }
        visti.insert(chiave, out.valori.size());
        out.valori.push_back({tipo, nome, centesimi, nettoPer(centesimi, aliquota), offerto});
    };
    for (const Scelta& k : scelte) {
        qint64 aggiunta = k.centesimi - piuBasso;
        if (out.insieme) {
            aggiungi(PrezziOpzioni::Tipo::Insieme, primi((k.taglia + QLatin1Char(' ') + k.colore).trimmed(), 64), aggiunta, k.offerta);
        } else {
            const qint64 t = perTaglia.value(ChiaveNome(k.taglia)), c = perColore.value(ChiaveNome(k.colore));
            aggiunta = t + c;
            aggiungi(PrezziOpzioni::Tipo::Taglia, k.taglia, t, k.offerta);
            aggiungi(PrezziOpzioni::Tipo::Colore, k.colore, c, k.offerta);
        }
        for (const Articolo* a : k.righe) out.aggiunte.insert(a, aggiunta);
    }
    return out;
}

}  // namespace shopsync::oscommerce
