#pragma once
#include "accounting/PeriodoStampa.h"

#include <functional>

namespace bv { class Connection; }

// The movements of one account in a period: document rows carrying the account and its cash-book
// entries, into this computer's rows of TempContabilitaConto (one transaction).
void CompilaSituazioneConto(bv::Connection& c, qint64 conto, const PeriodoStampa& periodo, const QString& computer);

// The history of the accounts this computer chose (tempStoriaContabilitaTestata): per account its
// counter sales summed, then its purchase, sales, credit-note and supplier credit-note rows, into
// this computer's rows of tempStoriaContabilitaRighe (one transaction). `avanzamento` is told each
// account done and how many there are.
void CompilaStoriaContabilita(bv::Connection& c, const PeriodoStampa& periodo, const QString& computer,
                              const std::function<void(int fatti, int totale)>& avanzamento = {});
