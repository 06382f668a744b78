#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace bv { class Connection; }

// The filters of the notice wizard's second step. A key of 0 or less means "no choice"; a date
// that is not valid means the field was left empty.
struct FiltriAvvisi {
    qint64 pagamento = -1;
    qint64 categoria = -1;
    qint64 comune = -1;
    QString provincia;  // the code shown by the province box
    QString note;       // "*" is the user's wildcard
    QDate daScadenza;
    QDate aScadenza;
    bool pagamentoEffettuato = false;
    bool pubblicaAmministrazione = false;
};

struct QueryAvvisi {
    QString sql;
    QVariantList params;
};

// The customers a notice goes to: not withdrawn, each once, joined with their instalments only
// when a payment condition or an instalment date is asked for. Every value is bound.
QueryAvvisi QueryClientiAvvisi(const FiltriAvvisi& f);

// Replaces this computer's chosen customers by these, in one transaction; the rows of other
// computers are never touched.
void ScriviClientiAvviso(bv::Connection& c, const QString& nomeComputer, const QList<qint64>& clienti);
