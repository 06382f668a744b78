#pragma once
#include "accounting/PeriodoStampa.h"

#include <QString>

namespace bv { class Connection; }

// The purchase and the sales VAT register: one line per document, account and VAT rate, with the
// four quarters' totals, in this computer's rows of the register's work tables.
enum class Registro : quint8 { Acquisti, Vendite };

// Rewrites this computer's rows for the period (of one year) in one transaction. When rows of the
// period have no account, nothing is written and the result is the message that lists them (at
// most kMaxRigheSenzaConto rows, then how many more); otherwise an empty text. Other computers'
// rows are never touched.
QString CompilaRegistroIva(bv::Connection& c, Registro registro, const PeriodoStampa& periodo, const QString& computer);

inline constexpr int kMaxRigheSenzaConto = 30;
