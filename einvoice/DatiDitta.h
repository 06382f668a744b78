#pragma once
#include <QString>

class QSqlRecord;
namespace bv { class Connection; }

// What the firm's card ("Ditta", reached with Ctrl+D) misses of what a document states of its
// issuer, as the message that names it and says where to fill it in; empty when nothing is missing.
// A print stops on a card without the firm's name (naming the VAT number too when it is missing);
// the electronic invoice (`fatturaElettronica`) needs also the VAT number, the country, the street, the
// town and the tax regime.
QString DittaIncompleta(const QSqlRecord& ditta, bool fatturaElettronica);
// The card as the archive holds it (its first row; none reads as empty).
QString DittaIncompleta(bv::Connection& c, bool fatturaElettronica);
// The firm's VAT number as the card holds it, with its country ("IT01234567897"), spaces left out and in
// capitals; empty when the card has none.
QString PartitaIvaDitta(bv::Connection& c);
