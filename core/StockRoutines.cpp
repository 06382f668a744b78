#include "StockRoutines.h"
#include "RataPagata.h"

#include "platform/Connection.h"
#include "platform/NumeriAmmessi.h"
#include "platform/DbError.h"
#include "platform/Dataset.h"

namespace {

bool rigaArticolo(const QString& tipoRiga)
{
    return tipoRiga == QLatin1String("N") || tipoRiga == QLatin1String("n");
}

// Signed amount of a move: goods leaving the firm lower the stock.
double conSegno(VersoGiacenza verso, double quantita)
{
    return verso == VersoGiacenza::Uscita ? -quantita : quantita;
}

void muoviMateriali(bv::Connection& c, int articoloId, double delta)
{
    // A material listed twice in the bill moves by both amounts, as it is used twice.
    c.exec(QStringLiteral(
               "update Materiali set Giacenza = ifnull(Materiali.Giacenza, 0) + ? * d.q "
               "from (select Materiale_id, sum(ifnull(Quantita, 0)) as q from PrezziarMateriali "
               "where Prezziar_id = ? group by Materiale_id) as d "
               "where Materiali.Id = d.Materiale_id"),
           {delta, articoloId});
}

// Moves the article and its materials; false when the article does not exist (nothing moves:
// the bill of a deleted article may still be there).
bool muoviArticolo(bv::Connection& c, int articoloId, double delta)
{
    // Beyond this the stock loses its units (x + 1e308 - 1e308 is 0): such a move is refused.
    if (!bv::numeroAmmesso(delta))
        throw bv::DbError(QStringLiteral("La quantità non è valida: %1.").arg(bv::numeroNonAmmesso(delta)));
    bv::Connection::Transaction tx(c);
    const int n = c.exec(QStringLiteral("update prezziar set Giacenza = ifnull(Giacenza, 0) + ? where Id = ?"),
                         {delta, articoloId});
    if (n == 0) return false;
    muoviMateriali(c, articoloId, delta);
    tx.commit();
    return true;
}

}  // namespace

void AggiornaGiacenzaMateriali(bv::Connection& c, int articoloId, VersoGiacenza verso, double quantita)
{
    if (verso == VersoGiacenza::Nessuno) return;
    muoviMateriali(c, articoloId, conSegno(verso, quantita));
}

void AggiornaGiacenzaVariazioneRiga(bv::Dataset& riga, int articoloId, VersoGiacenza verso, double quantitaPrecedente)
{
    if (verso == VersoGiacenza::Nessuno || !rigaArticolo(riga.fieldByName(QStringLiteral("TipoRiga")).asString())) return;
    const double nuova = riga.fieldByName(QStringLiteral("Um")).asFloat();
    if (nuova == quantitaPrecedente) return;
    muoviArticolo(riga.connection(), articoloId, conSegno(verso, nuova - quantitaPrecedente));
}

int AggiornaGiacenzaArticolo(bv::Connection& c, int articoloId, VersoGiacenza verso, const QString& tipoRiga,
                             double quantita)
{
    if (verso == VersoGiacenza::Nessuno || !rigaArticolo(tipoRiga)) return 0;
    return muoviArticolo(c, articoloId, conSegno(verso, quantita)) ? 1 : 0;
}

void AggiornaBancaScadenze(bv::Connection& c, int bancaId, int documentoId, bv::Dataset* scadenze)
{
    // Money received stays on the bank it reached.
    c.exec(QStringLiteral("update FatturaScadenze set Banca_ID = ? where Fattura_ID = ? and not " BV_RATA_PAGATA),
           {bancaId, documentoId});
    if (scadenze && scadenze->isActive()) scadenze->requery();
}
