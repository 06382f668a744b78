#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

namespace bv { class Connection; }

// Several instalments of one party paid in one step. Each workstation keeps its payment list in
// TempFatturaScadenzeCumulativo under its computer name; an instalment in a list carries
// TemporaneaSelezionata, so no list takes it twice.

enum class Parte { Cliente, Fornitore };

// SQL of the party's unpaid instalments (not BV_RATA_PAGATA: a payment date alone is a payment) of invoices (never of credit notes), by due date, with
// the invoice's date, number, registration date and progressive; one bound value: the party.
QString SqlScadenzeDaPagare(Parte parte);
// SQL of this computer's payment list joined with its instalments; one bound value: the computer.
QString SqlScadenzeInPagamento();

// Opening for a party: this computer's list emptied, the party's instalments unmarked. Returns
// the sum of its unpaid instalments, or a null value when there is none.
QVariant PreparaPagamentoCumulativo(bv::Connection& c, const QString& computer, Parte parte, int parteId);

// Puts an instalment into this computer's list; returns its amount.
double AggiungiInPagamento(bv::Connection& c, const QString& computer, qint64 scadenzaId);
// Takes a row of the list out (by the list row's id); returns the instalment's amount.
double TogliDaPagamento(bv::Connection& c, qint64 rigaId);
// Takes every row of this computer's list out; returns the sum of their amounts.
double TogliTuttiDaPagamento(bv::Connection& c, const QString& computer);

struct Pagamento {
    QDate data;
    QVariant modPagamento;  // null or 0: each instalment keeps its own
    QVariant banca;         // the same
    QString dettagli;
};
// Marks every instalment of this computer's list paid, writes its payment entry in the cash book
// under DuplicaFatturazioneInPrimaNota, and empties the list, in one transaction. Returns the
// number of instalments paid.
int RegistraPagamentoCumulativo(bv::Connection& c, const QString& computer, const Pagamento& pagamento);
