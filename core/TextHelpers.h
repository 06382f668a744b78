#pragma once
#include <QChar>
#include <QString>

// Small text routines shared by the whole program. Positions count from 1 where a routine takes one.

// Quotes for an SQL text literal: every apostrophe doubled (l'auto -> l''auto).
QString RaddoppiaApici(const QString& testo);
// A LIKE pattern to bind with ESCAPE '\': "*" is the wildcard, "%", "_" and "\" are literal.
QString ModelloLike(const QString& testo);
// A LIKE pattern that finds the text as typed, "*" being the user's wildcard: apostrophes doubled,
// "\", "%" and "_" escaped with "\", "*" turned into "%". The caller closes the literal and names
// the escape: ... LIKE '<pattern>%' ESCAPE '\'
QString PreparaFiltroLike(const QString& testo);

// Italian VAT number: 11 digits with the check digit; 1 when valid, 0 otherwise.
int ControllaPartitaIva(const QString& testo);
// Italian fiscal code: 16 letters and digits ending in the check letter (a person's, a homocode's
// too), or 11 digits with the check digit of a VAT number (a company's, a provisional one); capital
// letters only. 1 when valid, 0 otherwise.
int ControllaCodiceFiscale(const QString& testo);

// Every occurrence replaced, left to right, without scanning a replacement again. An empty text
// or an empty search text gives an empty text.
QString SostituisciTesto(const QString& testo, const QString& cerca, const QString& sostituto);
// Field n (from 1) of a text split by one separator; a trailing separator closes the last field.
// Empty when n is out of range.
QString EstraiCampo(const QString& testo, int numero, QChar separatore);
int ContaCampiSeparati(const QString& testo, QChar separatore);

// The text after the last ".", case unchanged; empty without one.
QString EstensioneFile(const QString& nomeFile);

// The text between the first start marker (matched without case) and the end marker after it.
// On a match the source loses everything up to and including the end marker, so repeated calls
// walk through the blocks. With limite > 0 the start marker must begin within the first limite
// characters. Empty, and the source untouched, when there is no block.
QString EstraiTraMarcatori(const QString& inizio, const QString& fine, QString& sorgente, int limite);

// The path with its separator at the end, the first one the path uses ("\" or "/"); a path with
// neither, or an empty one, comes back unchanged.
QString AggiungiSeparatorePercorso(const QString& percorso);

// An amount for the e-invoice: a point and at least two decimals ("1.50", "-5.00", "12.345"),
// cut to the maximum length. The separator is the one the caller's number text may carry.
QString FormattaImportoXml(double importo, int lunghezzaMassima, QChar separatoreDecimale);
QString FormattaInteroXml(qint32 numero, int lunghezzaMassima);

// The first n characters (never half of a character outside the basic plane).
QString PrimiCaratteri(const QString& testo, int n);
// Keeps codes 31 to 127, CR and LF; a code 1 followed by "4" or "b" goes with that character.
QString TogliCaratteriNonStampabili(const QString& testo);
// Zeros in front up to 5 characters; a longer text stays as it is.
QString CompletaConZeri(const QString& testo);
