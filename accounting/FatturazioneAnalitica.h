#pragma once
#include "accounting/PeriodoStampa.h"

namespace bv { class Connection; }

// The period's turnover by document kind and article: per kind one line per article (quantities,
// taxable amounts and totals summed) and one line per row of goods not in the archive, into this
// computer's rows of TempFatturazioneAnalitica (one transaction). The receipts come from the
// source the option TipologiaContabilitaCorrispettivi_Id names (1 or 2; none otherwise).
void CompilaFatturazioneAnalitica(bv::Connection& c, const PeriodoStampa& periodo, const QString& computer);

// The net quantity of each article over this computer's analytic lines: what came in less what
// went out, into this computer's rows of TempAnalisiQuantita (one transaction).
void CompilaAnalisiQuantita(bv::Connection& c, const QString& computer);
