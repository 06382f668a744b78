#include "reports/Lifo.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <sqlite3.h>


#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

// The purchase rows are many and most of them lie below the stock they bought: the valuation
// first finds, on their quantities alone, which rows the stock takes, and only then reads those
// rows' prices. Every table is read in its own order; looking rows up article by article reads a
// large archive in random order, several times slower.

namespace {

// Each purchase invoice's place, newest registration first (higher NumeroCarico first on the
// same day); invoices with equal keys share it.
constexpr auto kOrdineFatture =
    "SELECT ID, dense_rank() OVER (ORDER BY DataRegistrazione DESC, NumeroCarico DESC) FROM fattura "
    "WHERE Carico = true";

// Every article in stock, by key.
constexpr auto kArticoli =
    "SELECT Id, Giacenza, PrezzoFornitore, Fornitore_ValoreUnitario, Fornitore_Sconto1, Fornitore_Sconto2, "
    "Fornitore_Sconto3, Fornitore_Sconto4, Fornitore_AliquotaIva, Fornitore_Iva_id "
    "FROM prezziar WHERE Annullato = false AND Giacenza > 0 ORDER BY Id";

// The rows with a quantity, of any document: those of purchase invoices are picked in memory.
constexpr auto kQuantita = "SELECT Id, Articolo_Id, Fattura_ID, Um FROM Movimenti WHERE Um > 0";

// The rows taken (?1, a JSON array of their keys) with their prices, in the order they are taken.
constexpr auto kPrese =
    "SELECT m.Articolo_Id, m.Id, m.Um, m.ValoreUnitario, m.Sconto, m.Sconto2, m.Sconto3, m.Sconto4, m.AliquotaIva, "
    "m.Iva_id, m.PrezzoCompleto, m.TotaleImponibile, m.Fattura_ID "
    "FROM Movimenti m JOIN fattura f ON f.ID = m.Fattura_ID "
    "WHERE m.Id IN (SELECT value FROM json_each(?1)) "
    "ORDER BY +m.Articolo_Id, f.DataRegistrazione DESC, f.NumeroCarico DESC, m.Id";

constexpr auto kInserisci =
    "insert into TempoLifo (Articolo_ID, Um, ValoreUnitario, Sconto, Sconto2, Sconto3, Sconto4, AliquotaIva, Iva_id, "
    "PrezzoCompleto, TotaleImponibile, Fattura_ID, Note, NomeComputer) values ";
constexpr int kParametri = 14;
// Rows written by one statement: a statement per row costs as much again as the row.
constexpr int kRigheInsieme = 64;

// Columns of the selects.
enum ColArticolo { cId, cGiacenza, cPrezzoFornitore, cFValore, cFSconto1, cFSconto2, cFSconto3, cFSconto4, cFAliquota,
                   cFIva };
enum ColPresa { cArticolo, cMovimento, cUm, cValore, cSconto, cSconto2, cSconto3, cSconto4, cAliquota, cIva,
                cPrezzoCompleto, cImponibile, cFattura };

// Parameters of a row of the insert, by position.
enum Par { pArticolo = 1, pUm, pValore, pSconto, pSconto2, pSconto3, pSconto4, pAliquota, pIva, pPrezzoCompleto,
           pImponibile, pFattura, pNote, pComputer };

const QByteArray kNotaPrezzoMancante =
    QByteArrayLiteral("Prezzo non calcolabile: Manca l'articolo tra le fatture di carico e manca il valore di Acquisto.");

bool nullo(sqlite3_stmt* s, int col)
{
    return sqlite3_column_type(s, col) == SQLITE_NULL;
}

double num(sqlite3_stmt* s, int col)
{
    return sqlite3_column_double(s, col);
}

// The rows of TempoLifo, written kRigheInsieme at a time; the rows beyond the last full batch
// one at a time. Parameters are bound to the row being filled.
class Scrittura {
public:
    Scrittura(bv::Connection& c, qsizetype totale, const QString& computer)
        : m_gruppo(c, testo(kRigheInsieme).constData()), m_singola(c, testo(1).constData()),
          m_inGruppi(totale - totale % kRigheInsieme), m_computer(computer.toUtf8())
    {
    }

    // Starts the next row.
    void nuova()
    {
        m_st = m_scritte < m_inGruppi ? *m_gruppo : *m_singola;
        m_base = m_st == *m_gruppo ? int(m_scritte % kRigheInsieme) * kParametri : 0;
        sqlite3_bind_text(m_st, m_base + pComputer, m_computer.constData(), int(m_computer.size()), SQLITE_STATIC);
        sqlite3_bind_null(m_st, m_base + pNote);
    }
    // Ends the row; written when its statement is full.
    void fine()
    {
        ++m_scritte;
        if (m_st == *m_singola) m_singola.esegui();
        else if (m_scritte % kRigheInsieme == 0) m_gruppo.esegui();
    }
    int scritte() const { return int(m_scritte); }

    void nullo(int par) { sqlite3_bind_null(m_st, m_base + par); }
    void numero(int par, double v) { sqlite3_bind_double(m_st, m_base + par, v); }
    void intero(int par, qint64 v) { sqlite3_bind_int64(m_st, m_base + par, v); }
    void testo(int par, const QByteArray& t)
    {
        sqlite3_bind_text(m_st, m_base + par, t.constData(), int(t.size()), SQLITE_STATIC);
    }
    // Copies a column as it is stored (null stays null).
    void copia(int par, sqlite3_stmt* sel, int col) { sqlite3_bind_value(m_st, m_base + par, sqlite3_column_value(sel, col)); }

    // The total rounded to cents, the taxable amount not rounded, of `quantita` at these prices.
    void valorizza(double quantita, const double sconto[4], double aliquota, double valore)
    {
        numero(pUm, quantita);
        numero(pPrezzoCompleto,
               CalcolaTotaleRiga(1, sconto[0], sconto[1], sconto[2], sconto[3], aliquota, valore, quantita));
        numero(pImponibile, CalcolaImponibileRiga(0, sconto[0], sconto[1], sconto[2], sconto[3], valore, quantita));
    }

private:
    static QByteArray testo(int righe)
    {
        QByteArray t = kInserisci;
        for (int r = 0; r < righe; ++r) {
            t += r ? ",(" : "(";
            for (int p = 1; p <= kParametri; ++p) t += (p > 1 ? ",?" : "?") + QByteArray::number(r * kParametri + p);
            t += ')';
        }
        return t;
    }

    bv::Statement m_gruppo, m_singola;
    qsizetype m_inGruppi;
    QByteArray m_computer;
    qsizetype m_scritte = 0;
    sqlite3_stmt* m_st = nullptr;
    int m_base = 0;
};

// An article in stock.
struct Giacenza {
    qint64 articolo;
    double quantita;
};

// A purchase row, with its invoice's place.
struct Acquisto {
    qint64 articolo;
    qint64 fattura;  // its place among the invoices
    qint64 movimento;
    double um;
};

// What the stock takes of a purchase row: all of it, or `quantita`.
struct Presa {
    qint64 movimento;
    bool intera;
    double quantita;
};

struct Copertura {
    std::vector<Presa> prese;        // by purchase row
    std::vector<Giacenza> scoperto;  // by article: what its purchase rows leave
};

// Each article's stock (by key) takes its purchase rows newest first, until nothing is left.
Copertura copri(const std::vector<Giacenza>& giacenze, std::vector<Acquisto>& righe)
{
    std::sort(righe.begin(), righe.end(), [](const Acquisto& a, const Acquisto& b) {
        return std::tie(a.articolo, a.fattura, a.movimento) < std::tie(b.articolo, b.fattura, b.movimento);
    });
    Copertura c;
    c.scoperto.reserve(giacenze.size());
    auto r = righe.cbegin();
    for (const Giacenza& g : giacenze) {
        while (r != righe.cend() && r->articolo < g.articolo) ++r;
        double residuo = g.quantita;
        for (; r != righe.cend() && r->articolo == g.articolo && residuo > 0; ++r) {
            if (r->um <= residuo) {
                c.prese.push_back({r->movimento, true, r->um});
                residuo -= r->um;
            } else {
                c.prese.push_back({r->movimento, false, residuo});
                residuo = 0;
            }
        }
        c.scoperto.push_back({g.articolo, residuo});
    }
    std::sort(c.prese.begin(), c.prese.end(), [](const Presa& a, const Presa& b) { return a.movimento < b.movimento; });
    return c;
}

// The purchase rows with a quantity, read in table order.
std::vector<Acquisto> acquisti(bv::Connection& c)
{
    std::vector<std::pair<qint64, qint64>> ordine;  // invoice, place
    for (bv::Statement f(c, kOrdineFatture); f.passo();) ordine.emplace_back(f.colInt(0), f.colInt(1));
    std::sort(ordine.begin(), ordine.end());
    std::vector<Acquisto> righe;
    bv::Statement q(c, kQuantita);
    sqlite3_stmt* s = *q;
    while (q.passo()) {
        // Keys as the joins compare them: only whole numbers match an article or an invoice.
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER || sqlite3_column_type(s, 2) != SQLITE_INTEGER) continue;
        const qint64 fattura = sqlite3_column_int64(s, 2);
        const auto f = std::lower_bound(ordine.cbegin(), ordine.cend(), std::pair(fattura, qint64(0)));
        if (f == ordine.cend() || f->first != fattura) continue;
        righe.push_back({sqlite3_column_int64(s, 1), f->second, sqlite3_column_int64(s, 0), num(s, 3)});
    }
    return righe;
}

QByteArray elencoJson(const std::vector<Presa>& prese)
{
    QByteArray t;
    t.reserve(qsizetype(prese.size()) * 8 + 2);
    t += '[';
    for (const Presa& p : prese) {
        if (t.size() > 1) t += ',';
        t += QByteArray::number(p.movimento);
    }
    t += ']';
    return t;
}

}  // namespace

int CalcolaLifo(bv::Connection& c, const QString& nomeComputer)
{
    bv::Connection::Transaction tx(c);

    bv::Statement art(c, kArticoli), sel(c, kPrese);
    std::vector<Giacenza> giacenze;
    while (art.passo()) giacenze.push_back({art.colInt(cId), art.colDouble(cGiacenza)});
    art.reset();
    Copertura copertura;
    {
        std::vector<Acquisto> righe = acquisti(c);
        copertura = copri(giacenze, righe);
    }
    const QByteArray prese = elencoJson(copertura.prese);
    sqlite3_bind_text(*sel, 1, prese.constData(), int(prese.size()), SQLITE_STATIC);
    const auto coperte = std::count_if(copertura.scoperto.cbegin(), copertura.scoperto.cend(),
                                       [](const Giacenza& g) { return g.quantita > 0; });
    Scrittura w(c, qsizetype(copertura.prese.size()) + coperte, nomeComputer);

    // The article's supplier columns, bound as stored for the part its purchases do not cover.
    constexpr int kFornitore[] = {cFValore, cFSconto1, cFSconto2, cFSconto3, cFSconto4, cFAliquota, cFIva};
    constexpr int kParFornitore[] = {pValore, pSconto, pSconto2, pSconto3, pSconto4, pAliquota, pIva};

    sqlite3_stmt* a = *art;
    sqlite3_stmt* s = *sel;
    bool haPresa = sel.passo();
    // Once the reading is done, so the deleted rows do not crowd it out of the page cache.
    c.exec(QStringLiteral("delete from TempoLifo WHERE nomeComputer = ?"), {nomeComputer});
    auto scoperto = copertura.scoperto.cbegin();
    while (art.passo()) {
        const sqlite3_int64 articolo = sqlite3_column_int64(a, cId);
        for (; haPresa && sqlite3_column_int64(s, cArticolo) == articolo; haPresa = sel.passo()) {
            w.nuova();
            w.intero(pArticolo, articolo);
            w.copia(pValore, s, cValore);
            for (int k = 0; k < 4; ++k) w.copia(pSconto + k, s, cSconto + k);
            w.copia(pAliquota, s, cAliquota);
            w.copia(pIva, s, cIva);
            w.copia(pFattura, s, cFattura);
            const Presa p = *std::lower_bound(
                copertura.prese.cbegin(), copertura.prese.cend(), sqlite3_column_int64(s, cMovimento),
                [](const Presa& x, qint64 movimento) { return x.movimento < movimento; });
            if (p.intera) {
                w.copia(pUm, s, cUm);
                w.copia(pPrezzoCompleto, s, cPrezzoCompleto);
                w.copia(pImponibile, s, cImponibile);
            } else {
                const double sconti[4] = {num(s, cSconto), num(s, cSconto2), num(s, cSconto3), num(s, cSconto4)};
                w.valorizza(p.quantita, sconti, num(s, cAliquota), num(s, cValore));
            }
            w.fine();
        }

        // The same articles in the same order as the stock the purchases were matched to.
        const double residuo = (scoperto++)->quantita;
        if (residuo > 0) {
            w.nuova();
            w.intero(pArticolo, articolo);
            const bool prezzoMancante = nullo(a, cFValore) || nullo(a, cPrezzoFornitore) || num(a, cFValore) == 0 ||
                                        num(a, cPrezzoFornitore) == 0;
            for (size_t k = 0; k < std::size(kFornitore); ++k) w.copia(kParFornitore[k], a, kFornitore[k]);
            w.intero(pFattura, 0);
            const double fSconti[4] = {num(a, cFSconto1), num(a, cFSconto2), num(a, cFSconto3), num(a, cFSconto4)};
            w.valorizza(residuo, fSconti, num(a, cFAliquota), num(a, cFValore));
            if (prezzoMancante) {
                w.testo(pNote, kNotaPrezzoMancante);
                w.numero(pPrezzoCompleto, 0);
                w.numero(pValore, 0);
            }
            w.fine();
        }
    }
    tx.commit();
    return w.scritte();
}
