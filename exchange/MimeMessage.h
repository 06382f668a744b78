#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail as it goes to the server.
struct MessaggioEmail {
    QString mittente;           // address only
    QStringList destinatari;    // addresses of To
    QString oggetto;
    QString testo;              // plain text
    QStringList allegati;       // full paths, read when the message is composed
};

// The message in Internet format (CRLF line ends): UTF-8 text in quoted-printable; with
// attachments, multipart/mixed whose text part is left out when the text is empty, each
// attachment base64 with the MIME type of its content and its file name. Throws bv::FileError
// when an attachment cannot be read.
QByteArray ComponiMessaggio(const MessaggioEmail& m, const QDateTime& data = QDateTime::currentDateTime());

// An address as the envelope and the From/To headers take it: local@domain, the local part a
// dot-atom, the domain a dot-atom or a [literal]; ASCII only, so no line break, blank, "<" or ">"
// can add a command or a header.
bool IndirizzoEmailValido(const QString& indirizzo);
// "" when every address is valid, else the message naming the first that is not.
QString ControllaIndirizziEmail(const QStringList& indirizzi);

// A header value: as it is when plain ASCII, else RFC 2047 encoded words, folded.
QByteArray IntestazioneCodificata(const QString& testo);
// Quoted-printable of UTF-8 text, line breaks as CRLF, lines at most 76 characters.
QByteArray QuotedPrintable(const QString& testo);
