#pragma once
#include <QString>
#include <QStringList>

struct TipoDocumento;

namespace vorlen {

// Which layout family draws a report file.
enum class Famiglia { Elenco, Documento, Scheda, Etichette, Grafico };

// What a report file shows beyond its query: the title in words and, for lists, the columns to
// total, the column that groups the rows and how amounts are signed; for documents the kind of
// document. Columns are named as the query names them.
struct DescrizioneReport {
    QString titolo;
    Famiglia famiglia = Famiglia::Elenco;
    QStringList totali;           // columns summed at the end (and per group)
    QString gruppo;               // a change of this column opens a group
    QString chiaveGruppo;         // and of this one, hidden (two customers of one name are two groups)
    QString etichettaParametro;   // the caption of the request's Parametro
    bool saldoPrimaNota = false;  // Parametro is the opening balance of Entrata - Uscita
    // Balances: a row whose FattNota is set is a credit note, its amounts count negative.
    bool noteNegative = false;
    // FattNota reads "Nota di credito" or "Fattura" (with noteNegative, or alone where the rows
    // hold a credit note's amounts negative already, as the VAT registers do).
    bool etichettaNota = false;
    // Columns that describe one document: printed on its first row only, and the document
    // amount (TotFattura) counted once in the balance.
    QStringList documento;
    QStringList titoliSottoreport;
    // Documents.
    QString tipoDocumento;
    // The kind whose VAT summary the document prints (read by its IdDocumento); none: from its rows.
    const TipoDocumento& (*tipo)() = nullptr;
    QString parte = QStringLiteral("Cliente");  // or "Fornitore"
    bool prezzi = true;
    bool righeIvate = true;   // row amount with VAT (DocumentiRigaIvato) or taxable
    bool piccole = false;     // small labels
    // Cards of a person: the firm's information text on personal data follows the card.
    bool informativaPrivacy = false;
};

// The description of a report file given by its base name ("FattureNoRigaIva", "PersonaleLan").
DescrizioneReport descrizione(const QString& base);

// The report file's name without the landscape mark: the template name of the portrait layout.
QString nomeRitratto(const QString& base);

// An archive column as its heading reads: "TotImponibile" -> "Imponibile".
QString didascalia(const QString& colonna);
// Columns that only link records (keys, identifiers): never printed.
bool colonnaTecnica(const QString& colonna);

// How a number column reads: an amount in cents, a unit price with its decimals, a quantity or a
// rate without useless ones.
enum class TipoNumero { Importo, Prezzo, Quantita, Percentuale };
TipoNumero tipoNumero(const QString& colonna);

}  // namespace vorlen
