#pragma once
#include "platform/DbError.h"

#include <QByteArray>
#include <QString>

// A supplier's electronic invoice as bytes of XML: a plain file as it stands, a signed envelope
// (.p7m: DER, BER-streamed or base64 of either) opened and its content taken whole.
class ErroreFileFatturaPA : public bv::Error {
public:
    using Error::Error;
    QString messaggio() const { return message(); }
};

// The signature is checked against the content; the signer's certificate chain is not (there is
// no trust list here). Throws ErroreFileFatturaPA.
QByteArray ContenutoBustaFirmata(const QByteArray& busta);
// A file whose last extension is P7M (any case) is an envelope; anything else plain XML.
QByteArray LeggiFileFatturaPA(const QString& percorso);
