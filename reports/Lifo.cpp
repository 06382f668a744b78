#include "reports/Lifo.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <sqlite3.h>

#include <iterator>

namespace {

// Every article in stock with its usable purchase rows, newest first; an article without any
// comes once with null purchase columns.
constexpr auto kArticoliEAcquisti =
    "SELECT p.Id, p.Giacenza, p.PrezzoFornitore, p.Fornitore_ValoreUnitario, p.Fornitore_Sconto1, "
    "p.Fornitore_Sconto2, p.Fornitore_Sconto3, p.Fornitore_Sconto4, p.Fornitore_AliquotaIva, p.Fornitore_Iva_id, "
    "m.Id, m.Um, m.ValoreUnitario, m.Sconto, m.Sconto2, m.Sconto3, m.Sconto4, m.AliquotaIva, m.Iva_id, "
    "m.PrezzoCompleto, m.TotaleImponibile, m.Fattura_ID "
    "FROM prezziar p "
    "LEFT JOIN Movimenti m ON m.Articolo_Id = p.Id AND m.Um > 0 "
    "AND m.Fattura_ID IN (SELECT ID FROM fattura WHERE Carico = true) "
    "LEFT JOIN fattura f ON f.ID = m.Fattura_ID "
    "WHERE p.Annullato = false AND p.Giacenza > 0 "
    "ORDER BY p.Id, f.DataRegistrazione DESC, f.NumeroCarico DESC, m.Id";

constexpr auto kInserisci =
    "insert into TempoLifo (Articolo_ID, Um, ValoreUnitario, Sconto, Sconto2, Sconto3, Sconto4, AliquotaIva, Iva_id, "
    "PrezzoCompleto, TotaleImponibile, Fattura_ID, Note, NomeComputer) "
    "values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";

enum Col {
    cId, cGiacenza, cPrezzoFornitore, cFValore, cFSconto1, cFSconto2, cFSconto3, cFSconto4, cFAliquota, cFIva,
    cMovimento, cUm, cValore, cSconto, cSconto2, cSconto3, cSconto4, cAliquota, cIva, cPrezzoCompleto, cImponibile,
    cFattura
};

// Parameters of the insert, by position.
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

// Copies a column as it is stored (null stays null).
void copia(sqlite3_stmt* ins, int par, sqlite3_stmt* sel, int col)
{
    sqlite3_bind_value(ins, par, sqlite3_column_value(sel, col));
}

// A column's value kept after the select has moved on.
struct Copia {
    sqlite3_value* v = nullptr;
    Copia() = default;
    Copia(const Copia&) = delete;
    Copia& operator=(const Copia&) = delete;
    ~Copia() { sqlite3_value_free(v); }
    void da(sqlite3_stmt* s, int col)
    {
        sqlite3_value_free(v);
        v = sqlite3_value_dup(sqlite3_column_value(s, col));
    }
};

// The total rounded to cents, the taxable amount not rounded, of `quantita` at these prices.
void valorizza(sqlite3_stmt* ins, double quantita, const double sconto[4], double aliquota, double valore)
{
    sqlite3_bind_double(ins, pUm, quantita);
    sqlite3_bind_double(ins, pPrezzoCompleto,
                        CalcolaTotaleRiga(1, sconto[0], sconto[1], sconto[2], sconto[3], aliquota, valore, quantita));
    sqlite3_bind_double(ins, pImponibile,
                        CalcolaImponibileRiga(0, sconto[0], sconto[1], sconto[2], sconto[3], valore, quantita));
}

}  // namespace

int CalcolaLifo(bv::Connection& c, const QString& nomeComputer)
{
    bv::Connection::Transaction tx(c);
    c.exec(QStringLiteral("delete from TempoLifo WHERE nomeComputer = ?"), {nomeComputer});

    bv::Statement sel(c, kArticoliEAcquisti), ins(c, kInserisci);
    sqlite3_stmt* s = *sel;
    sqlite3_stmt* i = *ins;
    const QByteArray computer = nomeComputer.toUtf8();
    sqlite3_bind_text(i, pComputer, computer.constData(), int(computer.size()), SQLITE_STATIC);
    int righe = 0;
    auto scrivi = [&] {
        ins.esegui();
        ++righe;
    };

    // The article's supplier columns, kept as stored for the part its purchases do not cover.
    constexpr int kFornitore[] = {cFValore, cFSconto1, cFSconto2, cFSconto3, cFSconto4, cFAliquota, cFIva};
    constexpr int kParFornitore[] = {pValore, pSconto, pSconto2, pSconto3, pSconto4, pAliquota, pIva};
    Copia fornitore[std::size(kFornitore)];

    bool haRiga = sel.passo();
    while (haRiga) {
        const sqlite3_int64 articolo = sqlite3_column_int64(s, cId);
        double residuo = num(s, cGiacenza);
        const bool prezzoMancante = nullo(s, cFValore) || nullo(s, cPrezzoFornitore) || num(s, cFValore) == 0 ||
                                    num(s, cPrezzoFornitore) == 0;
        const double fValore = num(s, cFValore), fAliquota = num(s, cFAliquota);
        const double fSconti[4] = {num(s, cFSconto1), num(s, cFSconto2), num(s, cFSconto3), num(s, cFSconto4)};
        for (size_t k = 0; k < std::size(kFornitore); ++k) fornitore[k].da(s, kFornitore[k]);
        sqlite3_bind_int64(i, pArticolo, articolo);
        sqlite3_bind_null(i, pNote);

        for (; haRiga && sqlite3_column_int64(s, cId) == articolo; haRiga = sel.passo()) {
            if (residuo <= 0 || nullo(s, cMovimento)) continue;
            copia(i, pValore, s, cValore);
            for (int k = 0; k < 4; ++k) copia(i, pSconto + k, s, cSconto + k);
            copia(i, pAliquota, s, cAliquota);
            copia(i, pIva, s, cIva);
            copia(i, pFattura, s, cFattura);
            const double um = num(s, cUm);
            if (um <= residuo) {
                copia(i, pUm, s, cUm);
                copia(i, pPrezzoCompleto, s, cPrezzoCompleto);
                copia(i, pImponibile, s, cImponibile);
                residuo -= um;
            } else {
                const double sconti[4] = {num(s, cSconto), num(s, cSconto2), num(s, cSconto3), num(s, cSconto4)};
                valorizza(i, residuo, sconti, num(s, cAliquota), num(s, cValore));
                residuo = 0;
            }
            scrivi();
        }

        if (residuo > 0) {
            for (size_t k = 0; k < std::size(kParFornitore); ++k)
                sqlite3_bind_value(i, kParFornitore[k], fornitore[k].v);
            sqlite3_bind_int64(i, pFattura, 0);
            valorizza(i, residuo, fSconti, fAliquota, fValore);
            if (prezzoMancante) {
                sqlite3_bind_text(i, pNote, kNotaPrezzoMancante.constData(), int(kNotaPrezzoMancante.size()),
                                  SQLITE_STATIC);
                sqlite3_bind_double(i, pPrezzoCompleto, 0);
                sqlite3_bind_double(i, pValore, 0);
            }
            scrivi();
        }
    }
    tx.commit();
    return righe;
}
