#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bv { class Connection; }

// Several instalments of one party paid in one step. Each workstation keeps its payment list in
// TempFatturaScadenzeCumulativo under its computer name; an instalment in a list carries
// TemporaneaSelezionata, so no list takes it twice.

enum class Parte { Cliente, Fornitore };

// SQL of the party's unpaid instalments (not BV_RATA_PAGATA: a payment date alone is a payment) of invoices (never of credit notes), by due date, with
// the invoice's date, number, registration date and progressive; one bound value: the party.
QString SqlScadenzeDaPagare(Parte parte);
// SQL of this computer's payment list with its instalments, each at the amount it was listed for (an
// instalment another workstation has deleted since stays listed, without its texts); one bound
// value: the computer.
QString SqlScadenzeInPagamento();

// Opening for a party: this computer's list emptied, the party's instalments unmarked. Returns
// the sum of its unpaid instalments, or a null value when there is none.
QVariant PreparaPagamentoCumulativo(bv::Connection& c, const QString& computer, Parte parte, int parteId);

// Puts an instalment into this computer's list at its amount as stored now; returns that amount.
double AggiungiInPagamento(bv::Connection& c, const QString& computer, qint64 scadenzaId);
// Takes a row of the list out (by the list row's id); returns the amount it was listed for.
double TogliDaPagamento(bv::Connection& c, qint64 rigaId);
// Takes every row of this computer's list out; returns the sum of the amounts they were listed for.
double TogliTuttiDaPagamento(bv::Connection& c, const QString& computer);

struct Pagamento {
    QDate data;
    QVariant modPagamento;  // null or 0: each instalment keeps its own
    QVariant banca;         // the same
    QString dettagli;
};
struct EsitoPagamentoCumulativo {
    int pagate = 0;
    // What another workstation changed since the instalments were listed (deleted, paid, or now of
    // another amount), one line each: then nothing was paid, and those instalments left the list.
    QStringList cambiate;
};
// The exported documents whose file the payment would change (RateCambianoFileEsportato): a mode or a
// bank chosen that a listed instalment of theirs does not state. As the due-date detail, the payment
// asks first (ConsentiModificaDocumenti), and its writes are refused without the word.
QList<qint64> DocumentiCambiatiDalPagamento(bv::Connection& c, const QString& computer, const Pagamento& pagamento);

// Marks every instalment of this computer's list paid, writes its payment entry in the cash book
// under DuplicaFatturazioneInPrimaNota, and empties the list, in one transaction: only when each is
// still there, unpaid, at the amount it was listed for; otherwise nothing is paid and the changed
// ones leave the list (EsitoPagamentoCumulativo::cambiate).
EsitoPagamentoCumulativo RegistraPagamentoCumulativo(bv::Connection& c, const QString& computer, const Pagamento& pagamento);
