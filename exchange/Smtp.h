#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bv { class Dataset; }

enum class SicurezzaSmtp {
    Nessuna,   // plain connection
    StartTls,  // plain connection turned into TLS before anything else; refused when the server cannot
    Tls,       // TLS from the first byte (SMTPS)
};

struct ImpostazioniSmtp {
    QString host;
    int porta = 25;
    bool autenticazione = false;
    QString utente;
    QString password;  // never shown or logged
    SicurezzaSmtp sicurezza = SicurezzaSmtp::Nessuna;

    // From the options row (SmtpHost, SmtpPorta, SmtpAutenticazioneServer, SmtpUserName, SmtpPassword,
    // SmtpCriptato, SmtpCriptaggioTipo). A protected connection is never left unencrypted: "TLSv1"
    // is TLS from the first byte (on 465 when the port is 25 or empty), every other choice STARTTLS
    // (TLS from the first byte on 465, where servers expect it).
    static ImpostazioniSmtp daOpzioni(bv::Dataset& opzioni);
};

// Certificates trusted for the server's in place of the system's (a test certificate); "" restores them.
void ImpostaCertificatiSmtp(const QString& fileCA);

// Hands one message to the server: "" when it was accepted, else the error text.
QString InviaSmtp(const ImpostazioniSmtp& imp, const QString& mittente, const QStringList& destinatari,
                  const QByteArray& messaggio);
