#include "Ricambi.h"

#include "core/Arithmetic.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Spare parts used on a service ticket: article rows priced for the ticket's customer, each taking
// one piece out of stock; the ticket keeps their sum apart from its own price. The ticket has no
// date of its own: a row is dated the day it is added.
const TipoDocumento kRicambiAssistenza{
    .nome = "RicambiAssistenza",
    .testata = {.tabella = "Assistenza", .propria = true, .colonnaNumero = "Id", .nomeDocumento = "l'assistenza",
                .colonnaData = nullptr},
    .righe = {.tabella = "Assistenza_Ricambi", .colonnaTestata = "Assistenza_ID", .chiave = "Id",
              .ordine = "Descrizione", .colonnaNumeroRiga = nullptr, .soloRigheN = true, .repartoVendita = false,
              .provvigioneAgente = false, .storico = false},
    .totali = {.colonnaImponibile = "TotaleImponibile", .dopoRighe = AggiornaTotaleRicambi},
    .editor = {.titolo = "Ricambi x Assistenza", .help = 20000, .campi = CampiRiga::DescrizioneMemo,
               .controlli = ControlliRiga::QuantitaNulla | ControlliRiga::PrezzoNullo | ControlliRiga::AliquotaNulla,
               .rifiutaScontoPieno = true},
    .stampe = {.helpEditor = 20000},
};

}  // namespace

const TipoDocumento& ricambiAssistenza() { return kRicambiAssistenza; }

double TotaleRicambi(bv::Connection& c, qint64 assistenzaId)
{
    const bool consegnato =
        !c.scalar(u"select DataConsegnaCliente from Assistenza where Id = ?"_s, {assistenzaId}).isNull();
    QSqlQuery q = c.select(u"select ifnull(Um, 0), ifnull(ValoreUnitario, 0), ifnull(AliquotaIva, 0), ifnull(Sconto, 0)"
                           " from Assistenza_Ricambi where Assistenza_ID = ?"_s,
                           {assistenzaId});
    SommaDenaro somma;
    while (q.next())
        somma.aggiungi(CalcolaTotaleRiga(consegnato ? 1 : 0, q.value(3).toDouble(), 0, 0, 0, q.value(2).toDouble(),
                                         q.value(1).toDouble(), q.value(0).toDouble()));
    return somma.valore();
}

void AggiornaTotaleRicambi(bv::Connection& c, const TipoDocumento&, qint64 assistenzaId)
{
    c.exec(u"update Assistenza set TotaleRicambi = ? where Id = ?"_s, {TotaleRicambi(c, assistenzaId), assistenzaId});
}
