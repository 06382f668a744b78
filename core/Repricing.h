#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
namespace bv {
class Connection;
class Dataset;
}

// Gives articles the standard VAT rate and works their VAT-inclusive prices out again, as one
// document row of quantity 1 each: PrezzoCompleto from Prezzo less Sconto, PrezzoFornitore from
// Fornitore_ValoreUnitario less the four supplier discounts, both plus the rate, rounded to cents.
// `selezione` is a query giving the Id of every article to change (empty: all of them). One
// statement in one transaction: an error throws bv::DbError and leaves every article as it was.
// Returns the articles changed.
int CambiaAliquotaArticoli(bv::Connection& c, const QVariant& ivaId, const QVariant& aliquotaIva,
                           const QString& selezione = {}, const QVariantList& parametri = {});

// The same over the rows of an article query as its list shows them (its SQL under its filter);
// the query is read again afterwards.
int CambiaAliquotaArticoli(bv::Dataset& articoli, const QVariant& ivaId, const QVariant& aliquotaIva);

// The Id of every row an article query lists (its SQL under its filter), as a sub-query with its
// parameters for "where Id in (...)".
QString SelezioneArticoli(const bv::Dataset& articoli, QVariantList& parametri);

// Makes the row total of the document routines callable from SQL on this handle:
// CalcolaTotaleRiga(arrotonda, sconto1, sconto2, sconto3, sconto4, aliquotaIva, valoreUnitario,
// quantita); a null argument counts as 0.
void registraCalcolaTotaleRiga(sqlite3* handle);

// The price routines callable from SQL on this handle, a null argument counting as 0:
// CalcolaTotaleRiga as above, CalcolaImponibileRiga(arrotonda, sconto1..4, valoreUnitario, quantita),
// ArrotondaDueDecimali(x), ArrotondaIntero(x), ScorporaIva(percentuale, importo),
// AggiungiIva(percentuale, importo).
void registraFunzioniPrezzi(sqlite3* handle);
