#pragma once
#include "core/TextHelpers.h"

#include <QDate>
#include <QString>

// Small pure routines that turn values into the texts the shop statements need.
namespace shopsync {

// 2024-03-05: the calendar date, year in full, month and day on two digits.
QString DataMySql(const QDate& data);
inline QString DataMySql(const QDateTime& data) { return DataMySql(data.date()); }

// Field n (from 1) and count of the fields of a text split by one separator; a closing separator
// ends the last field and adds none.
inline QString CampoDelimitato(const QString& testo, int numero, QChar separatore)
{
    return EstraiCampo(testo, numero, separatore);
}
inline int ContaCampi(const QString& testo, QChar separatore) { return ContaCampiSeparati(testo, separatore); }

// The text with each character outside the basic plane (an emoji), which a utf8mb3 column cannot
// hold, replaced by U+FFFD.
QString SenzaCaratteriEstesi(const QString& testo);
// A name as a key, letter case aside and as a utf8mb3 shop keeps it, so the archive's name finds
// the shop's.
inline QString ChiaveNome(const QString& testo) { return SenzaCaratteriEstesi(testo).toCaseFolded(); }

// "#RRGGBB" of a colour value with red in the lowest byte; bits above the third byte are ignored.
QString ColoreEsadecimale(qint32 colore);

// The text cut to its first n characters, never halving a character outside the basic plane.
QString primi(const QString& testo, int n);
// The file-name part of a picture's local path (after the last "\", "/" or ":").
QString nomeImmagine(const QString& percorso);

// The SQL assignment by which column `colonna` of a text row `o` (another language's, a link's)
// takes `valore` where it still holds the text this program wrote last: `precedente` (an SQL
// expression, NULL where not known) or else what the shop's language row `m` holds in `scritta`
// (`colonna` when empty). A translation made in the shop stays, and so does the program's text
// where the owner changed the shop's language row. Sent before the shop's language row changes.
QString seAncoraNostro(const QString& colonna, const QString& valore = QStringLiteral("?"), const QString& scritta = {},
                       const QString& precedente = {});

// The fields of a path in reverse order ("1/2/5/9" gives "9/5/2/1").
QString InvertiPercorso(const QString& testo, QChar separatore);

}  // namespace shopsync
