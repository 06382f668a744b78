/*
 * Finds what the firm's card lacks for a document to name its issuer, and words it as one message
 * to show the user. The connection overload only fetches the row and passes it on, so both apply
 * the same rules.
 */
#include "DatiDitta.h"

#include "platform/Connection.h"

#include <QSqlRecord>
#include <QStringList>

using namespace Qt::StringLiterals;

QString DittaIncompleta(const QSqlRecord& ditta, bool fatturaElettronica)
{
    // A null, a column absent from the record and a value of blanks all count as empty, so a
    // mistyped column name shows as missing data, not as an error.
    const auto vuoto = [&](const char* colonna) { return ditta.value(QLatin1String(colonna)).toString().trimmed().isEmpty(); };
    QStringList mancanti;
    // "Nome" without "Cognome" still counts as no name.
    const bool senzaNome = vuoto("RagSoc") && (vuoto("Nome") || vuoto("Cognome"));
    // A print of a card never filled is headed by nobody; a card with its name prints as it is.
    if (!fatturaElettronica && !senzaNome) return {};
    if (senzaNome) mancanti << u"la ragione sociale (o nome e cognome)"_s;
    if (fatturaElettronica) {
        // The file identifies the sender by its VAT number, or by its fiscal code when the card says so.
        const bool codiceFiscale = ditta.value(u"Trasmissione_CodFisc"_s).toInt() != 0;
        if (vuoto("PIva")) mancanti << u"la partita IVA"_s;
        if (codiceFiscale && vuoto("CodFisc")) mancanti << u"il codice fiscale"_s;
        if (vuoto("IdPaese")) mancanti << u"la nazione (IdPaese)"_s;
        if (vuoto("Via")) mancanti << u"l'indirizzo"_s;
        if (vuoto("Comune")) mancanti << u"il comune"_s;
        if (vuoto("RegimeFiscale")) mancanti << u"il regime fiscale"_s;
    } else if (vuoto("PIva") && vuoto("CodFisc")) {
        // Only a nameless print gets here, and either number is enough to leave this out.
        mancanti << u"la partita IVA o il codice fiscale"_s;
    }
    if (mancanti.isEmpty()) return {};
    return u"Attenzione mancano i dati della ditta: %1. %2 Prego inserirli nella scheda \"Ditta\" (Ctrl+D) !"_s.arg(
        mancanti.join(u", "_s),
        fatturaElettronica ? u"Sono necessari per le fatture elettroniche."_s
                           : u"Senza di essi il documento verrebbe stampato senza chi lo emette."_s);
}

QString DittaIncompleta(bv::Connection& c, bool fatturaElettronica)
{
    return DittaIncompleta(c.firstRow(u"select * from ditta order by Id limit 1"_s), fatturaElettronica);
}

QString PartitaIvaDitta(bv::Connection& c)
{
    // Read by position below: keep the column order.
    const QSqlRecord ditta = c.firstRow(u"select IdPaese, PIva from ditta order by Id limit 1"_s);
    // simplified() first turns tabs and line breaks into spaces, so remove() takes them out too.
    const QString piva = ditta.value(1).toString().simplified().remove(u' ').toUpper();
    return piva.isEmpty() ? QString() : ditta.value(0).toString().simplified().remove(u' ').toUpper() + piva;
}
