#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace bv { class Connection; }

// The public-administration offices of the office finder, filled from the open data of the index
// of public administrations: its administrations ("Enti") and its units that receive electronic
// invoices, both as comma-separated files with a header row.

// A file that cannot fill the table, with the text the user is shown; the table is left as it was.
class ErroreUfficiPA : public std::runtime_error {
public:
    explicit ErroreUfficiPA(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct FileIpa {
    QString nome;  // as the user knows it: a path or an address
    QByteArray dati;
};

struct EsitoUfficiPA {
    int uffici = 0;
    int senzaComune = 0;  // towns not in the archive: the finder, which joins on the town, does not show them
};

// The columns each file must have, as the index publishes them.
const QStringList& ColonneEntiIpa();
const QStringList& ColonneUfficiIpa();

// Where the rows of a delimited file stand in it: the line each starts on (1 for the header), the
// line of a quoted field the file ends inside and the line of a last row the file ends without
// its line break (0: none).
struct PosizioniDelimitate {
    QList<int> linee;
    int virgoletteAperte = 0;
    int senzaFineRiga = 0;
};

// The rows of a delimited text file (comma, semicolon or tab, as its header row shows; fields may
// be quoted), the header first.
QList<QStringList> LeggiFileDelimitato(const QByteArray& dati, PosizioniDelimitate* posizioni = nullptr);

// Replaces every office in one transaction. Throws ErroreUfficiPA, naming the file and its missing
// columns or the line that does not match its header or ends it without a line break (a cut or
// damaged file), before anything changes.
EsitoUfficiPA CaricaUfficiPA(bv::Connection& c, const FileIpa& enti, const FileIpa& uffici);

// The same from the addresses of the options, downloaded first. Throws HttpError or ErroreUfficiPA.
EsitoUfficiPA ScaricaUfficiPA(bv::Connection& c, const QString& indirizzoEnti, const QString& indirizzoUffici);
