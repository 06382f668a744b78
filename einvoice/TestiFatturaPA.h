#pragma once
#include <QString>

#include <optional>

// Values in the shapes the FatturaPA schema takes, from what users type or paste.
namespace fatturapa {

// The schema's texts take only the Latin-1 range: the typographic characters other programs put in
// (curly quotes, dashes, ellipsis, the euro sign) become their plain forms. Returns the first
// character still outside the range, if any.
std::optional<QChar> testoLatino(QString& testo);

// Drops the control characters XML 1.0 cannot carry (all below U+0020 but tab, line feed and
// carriage return). Returns how many went.
qsizetype togliControllo(QString& testo);

// An IBAN without blanks, in upper case.
QString iban(const QString& valore);

// A phone or fax number the schema takes (5 to 12 characters), blanks dropped when that makes it
// fit; empty when it cannot fit, so the optional contact is left out.
QString telefono(const QString& valore);

// A contact e-mail address of 7 to 256 characters, else empty.
QString emailContatto(const QString& valore);

// What is wrong with a recipient code of the exchange system, as the end of a sentence ("deve
// essere di 7 caratteri, ne ha 5"); empty when it is right. A public administration's office code
// has 6 letters or digits, the code of a firm or a private person 7.
QString erroreCodiceDestinatario(const QString& codice, bool pubblicaAmministrazione);

// A code (province, country, fiscal code, addressee) trimmed and in upper case.
QString maiuscolo(const QString& valore);

}  // namespace fatturapa
