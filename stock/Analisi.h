#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

namespace bv { class Connection; }

// The profit and unsold-articles analyses. Each replaces one computer's rows of its work table
// (tempProfitti, TempAnalisiQuantita) in one transaction; the period ends with the last second of
// its end date. Only articles in use (annullato false) are examined.

// The article filters of the profit analysis; a null value is no filter.
struct FiltriProfitti {
    QVariant fornitoreId;
    QVariant reparto;  // the department's name, as articles keep it
    QVariant marcaId;
    QVariant categoriaId;
};

// One row per article and kind of operation whose quantity in the period sums above zero, sales
// positive and purchases negative; the counter kind follows the option
// TipologiaContabilitaCorrispettivi_Id (1 counter unloadings, 2 fiscal receipts, else neither).
// One GROUP BY per kind. Returns the rows written.
int CalcolaProfitti(bv::Connection& c, const QString& computer, const QDate& da, const QDate& a,
                    const FiltriProfitti& filtri = {});

// One row per article that no counter unloading, fiscal receipt, sales invoice, voucher, customer
// transport document, service-ticket spare part or contract of the period names, with its stock.
// Returns the rows written.
int CalcolaInvenduto(bv::Connection& c, const QString& computer, const QDate& da, const QDate& a);
