#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace bv { class Connection; }

// The guided billing of transport documents: for the documents of a date range not yet invoiced
// and not dated after the invoices (those are named among the documents left), one deferred
// invoice per customer and calendar month of delivery (the law's deferred invoice covers the
// deliveries of one month), with the customer's payment terms (else the firm's), each
// document imported as the invoice's "Importazioni" tab imports it. Every invoice is one immediate
// transaction that takes its documents there, so two workstations running it at once invoice a
// document once. "Annulla" on a busy archive ends the run; what was made stays made.

struct FatturaDaDDT {
    qint64 id = 0;
    int numero = 0;
    QString serie;
    QString cliente;
    QStringList ddt;  // "N° 3 Data: 02/12/2026", in date order
    double totale = 0;
    QStringList avvisi;  // the invoice was made, but these need the user's eye
    bool senzaScadenze = false;  // it owes money in no instalment (no payment terms to give it)
};

struct DDTNonFatturato {
    QString ddt;  // "N° 3 Data: 02/12/2026"
    QString cliente;
    QString motivo;
};

struct EsitoFatturazioneDDT {
    std::vector<FatturaDaDDT> fatture;
    std::vector<DDTNonFatturato> scartati;
    bool interrotto = false;  // the user gave up on a busy archive: the rest is among scartati
};

struct RichiestaFatturazioneDDT {
    QDate da, a;  // both included
    QString serie;  // when the firm bills by series
    QDate data = QDate::currentDate();  // of the invoices
};

EsitoFatturazioneDDT FatturaDDT(bv::Connection& c, const RichiestaFatturazioneDDT& r);

// A deferred invoice is due by the 15th of the month after the deliveries. The question the user
// is asked before the run when the invoice date is past that day for some of the range's
// documents (naming their months); empty when every month is in time.
QString AvvisoTermineFatturazioneDDT(bv::Connection& c, const RichiestaFatturazioneDDT& r);

// What the user is told at the end: the invoices made (those owing in no instalment named first), then
// what was left and why.
QString TestoRiepilogoFatturazioneDDT(const EsitoFatturazioneDDT& e, const RichiestaFatturazioneDDT& r);
