#include "shopsync/oscommerce/PrezziOpzioni.h"

#include "core/Arithmetic.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Archivio.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace shopsync::oscommerce {

namespace {

double a4(double v) { return std::round(v * 10000) / 10000; }

// As the shop rounds a taxed price: half up, on the figure as it prints it.
qint64 lordo(double netto, double aliquota) { return std::llround(netto * (1 + aliquota / 100) * 100 + 1e-7); }

}  // namespace

double prezzoNetto(const Articolo& a) { return a4(CalcolaImponibileRiga(1, a.sconto, 0, 0, 0, a.prezzo, 1)); }

double nettoPer(qint64 centesimi, double aliquota)
{
    double netto = a4(double(centesimi) / 100 / (1 + aliquota / 100));
    // Four decimals always reach the cent; a step either way where the division's rounding missed it.
    for (const double passo : {0.0001, -0.0001})
        if (lordo(netto, aliquota) != centesimi && lordo(netto + passo, aliquota) == centesimi) netto = a4(netto + passo);
    return netto;
}

PrezziOpzioni prezziOpzioni(const std::vector<const Articolo*>& articoli, double aliquota)
{
    PrezziOpzioni out;
    struct Cella {
        const Articolo* articolo;
        QString taglia, colore;
        qint64 centesimi;
    };
    std::vector<Cella> celle;
    for (const Articolo* a : articoli)
        if (!a->taglia.isEmpty() || !a->colore.isEmpty())
            celle.push_back({a, primi(a->taglia, 64), primi(a->colore, 64), lordo(prezzoNetto(*a), aliquota)});
    if (celle.empty()) {
        out.base = prezzoNetto(*articoli.back());
        return out;
    }
    const auto minimo = std::min_element(celle.begin(), celle.end(), [](const Cella& x, const Cella& y) { return x.centesimi < y.centesimi; });
    const qint64 piuBasso = minimo->centesimi;
    out.base = prezzoNetto(*minimo->articolo);

    // The code's prices as a grid of sizes by colours (case-blind), each cell its first article's.
    QStringList taglie, colori;
    std::map<std::pair<QString, QString>, qint64> griglia;
    bool coerente = true, uguali = true;
    const bool conTaglia = !celle.front().taglia.isEmpty(), conColore = !celle.front().colore.isEmpty();
    for (const Cella& k : celle) {
        const QString t = ChiaveNome(k.taglia), c = ChiaveNome(k.colore);
        if (!taglie.contains(t)) taglie << t;
        if (!colori.contains(c)) colori << c;
        const auto [i, nuova] = griglia.insert({{t, c}, k.centesimi});
        if (!nuova && i->second != k.centesimi) coerente = false;
        if (k.taglia.isEmpty() == conTaglia || k.colore.isEmpty() == conColore) coerente = false;
        if (k.centesimi != piuBasso) uguali = false;
    }
    // A sum of a size's and a colour's: in every row of sizes, each colour adds the same above the row's lowest.
    QHash<QString, qint64> perTaglia, perColore;
    bool somma = coerente && griglia.size() == size_t(taglie.size()) * size_t(colori.size());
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
    out.insieme = !uguali && !somma;
    QSet<QString> visti;
    const auto aggiungi = [&](PrezziOpzioni::Tipo tipo, const QString& nome, qint64 centesimi) {
        const QString chiave = QString::number(int(tipo)) + QLatin1Char('|') + ChiaveNome(nome);
        if (nome.isEmpty() || visti.contains(chiave)) return;
        visti.insert(chiave);
        out.valori.push_back({tipo, nome, centesimi, nettoPer(centesimi, aliquota)});
    };
    for (const Cella& k : celle) {
        if (out.insieme) {
            const QString nome = primi((k.taglia + QLatin1Char(' ') + k.colore).trimmed(), 64);
            // The first article of a size and colour sets its price, as it sets the product's row.
            const QString chiave = QString::number(int(PrezziOpzioni::Tipo::Insieme)) + QLatin1Char('|') + ChiaveNome(nome);
            if (!visti.contains(chiave)) out.aggiunte.insert(k.articolo, k.centesimi - piuBasso);
            aggiungi(PrezziOpzioni::Tipo::Insieme, nome, k.centesimi - piuBasso);
            continue;
        }
        const qint64 t = uguali ? 0 : perTaglia.value(ChiaveNome(k.taglia)), c = uguali ? 0 : perColore.value(ChiaveNome(k.colore));
        out.aggiunte.insert(k.articolo, t + c);
        aggiungi(PrezziOpzioni::Tipo::Taglia, k.taglia, t);
        aggiungi(PrezziOpzioni::Tipo::Colore, k.colore, c);
    }
    return out;
}

}  // namespace shopsync::oscommerce
