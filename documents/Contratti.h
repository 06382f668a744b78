#pragma once
#include "FiltroElenchi.h"
#include "RiepilogoIva.h"
#include "Totali.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

namespace bv { class Connection; }

// Customer contracts: a header (ContrattiTestata) whose rows (ContrattiRighe) are deadlines, each
// invoiced on its own.

struct RigaContratto {
    std::optional<double> um;  // a deadline without a quantity counts for nothing
    double valoreUnitario = 0;
    double sconto = 0;
    double aliquotaIva = 0;
    double percentualeProvvigione = 0;
    bool chiuso = false;
    QString natura;  // of the row's rate record: whether it bears the stamp duty
    // The invoice whose rows bill it; 0 while none does.
    qint64 fattura = 0;
};

// What the contract's invoices bill of its deadlines: per invoice, its rows that bill them, as its
// totals count them.
using FattureContratto = std::map<qint64, std::vector<RigaIva>>;

struct TotaliContratto {
    double TotaleImponibile = 0;
    double TotaleImposta = 0;
    double ImportoMarcaBollo = 0;
    double TotaleContratto = 0;
    double TotaleProvvigione = 0;
    double TotaleResiduo = 0;
    bool Chiuso = true;
};

// The summary of several invoices, each worked out per rate as it states it (RiepilogaIva of its
// rows), their figures then added per rate.
RiepilogoIva RiepilogoIvaScadenze(const std::vector<std::vector<RigaIva>>& fatture);

// A contract's VAT summary: what each of its invoices billed of its deadlines, and each deadline
// not yet billed as the invoice that bills it alone will state it. So the contract totals what its
// invoices bill (one invoice billing two deadlines is one invoice), which may be some cents from
// what one rounding of all its rows would give.
RiepilogoIva RiepilogoIvaContratto(const QList<RigaContratto>& righe, const FattureContratto& fatture);
RiepilogoIva RiepilogoIvaContratto(bv::Connection& c, qint64 contrattoId);

// The totals of a contract: taxable and VAT those of RiepilogoIvaContratto, the agent's commission
// rounded once on its sum. With the stamp-duty option each of its invoices bears the stamp its
// rows of the contract make it bear (CalcolaTotali), a deadline not yet billed the one its own
// invoice will, the contract their sum; without it the stamp is the one the header holds. The
// contract is closed when every deadline with a quantity is; the residue is what its open
// deadlines will bill (and the header's own stamp, without the option, until every deadline is
// billed).
TotaliContratto CalcolaTotaliContratto(const QList<RigaContratto>& righe, const OpzioniTotali& opzioni,
                                       double bolloTestata, const FattureContratto& fatture = {});
// Reads the deadlines and writes the totals into the header, in one transaction. Returns them.
TotaliContratto CalcolaTotaliContratto(bv::Connection& c, qint64 contrattoId);

// After rows of invoice `documentoId` (of kind `tipo`) went: each deadline it billed that a row still
// bills (of another invoice, or another of its own) stays invoiced by that row's invoice; one no row
// bills any more is due again, open and not invoiced. Their contracts' totals follow.
void RilasciaScadenzeContratto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// The deadline lists of the schedule: open deadlines of every contract, closed deadlines of the
// contracts not in history, and the open deadlines of one customer (the invoice's import).
enum class ElencoScadenze { Aperte, Chiuse, ApertePerCliente };
// Its SQL (bind `cliente` for the customer's list).
QString SqlScadenzeContratti(ElencoScadenze elenco);

// The schedule's filter fields as typed. Text fields match from their start ("*" alone: no
// condition); dates count only when complete (dd/mm/yyyy).
struct FiltroScadenze {
    QString daScadenza, aScadenza, cliente, agente, pagamento, note, numero;
};
CondizioneFiltro CondizioneScadenzeContratti(const FiltroScadenze& filtro);
