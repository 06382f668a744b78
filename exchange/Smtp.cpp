/*
 * Sends one ready-made mail message through libcurl's SMTP client, with server settings read from
 * the options row. The settings decide the scheme, the port, the use of TLS and the login;
 * InviaSmtp turns them into options of a fresh curl handle, feeds the message to it through a read
 * callback and blocks until the transfer ends. The certificate path is the one state kept between
 * sends, so it must be set before the send it is meant for.
 */
#include "exchange/Smtp.h"

#include "core/Options.h"
#include "exchange/MimeMessage.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace {

QString g_fileCA;

// Read position in a message it only borrows: the bytes must stay alive until curl_easy_perform
// has returned.
struct Lettura {
    const QByteArray* dati;
    qsizetype pos = 0;
};

size_t leggi(char* buf, size_t size, size_t n, void* ud)
{
    auto* l = static_cast<Lettura*>(ud);
    const size_t resto = size_t(l->dati->size() - l->pos);
    // Copies no more than is left. With 20000 bytes and a buffer of 16384, the calls return 16384,
    // 3616 and then 0, which libcurl takes as the end of the data.
    const size_t k = std::min(resto, size * n);
    std::memcpy(buf, l->dati->constData() + l->pos, k);
    l->pos += qsizetype(k);
    return k;
}

// "::1" becomes "[::1]", so that the colon InviaSmtp puts before the port is not read as part of
// the address.
QByteArray hostUrl(const QString& host)
{
    // An IPv6 address goes between brackets in a URL.
    return host.contains(QLatin1Char(':')) ? '[' + host.toUtf8() + ']' : host.toUtf8();
}

}  // namespace

ImpostazioniSmtp ImpostazioniSmtp::daOpzioni(bv::Dataset& opzioni)
{
    ImpostazioniSmtp imp;
    imp.host = opzioneText(opz::SmtpHost, &opzioni).trimmed();
    const int porta = opzioneInt(opz::SmtpPorta, &opzioni);
    imp.porta = porta > 0 ? porta : 25;
    imp.autenticazione = opzioneBool(opz::SmtpAutenticazioneServer, &opzioni);
    imp.utente = opzioneText(opz::SmtpUserName, &opzioni);
    imp.password = opzioneText(opz::SmtpPassword, &opzioni);
    if (opzioneBool(opz::SmtpCriptato, &opzioni)) {
        constexpr int kTLSv1 = 3;
        // With encryption on, type 3 and port 25 give Tls on 465; type 3 and port 587 give Tls on
        // 587; another type on 587 gives StartTls.
        const bool tlsImplicito = opzioneInt(opz::SmtpCriptaggioTipo, &opzioni) == kTLSv1 || imp.porta == 465;
        imp.sicurezza = tlsImplicito ? SicurezzaSmtp::Tls : SicurezzaSmtp::StartTls;
        if (tlsImplicito && imp.porta == 25) imp.porta = 465;
    }
    return imp;
}

void ImpostaCertificatiSmtp(const QString& fileCA)
{
    g_fileCA = fileCA;
}

QString InviaSmtp(const ImpostazioniSmtp& imp, const QString& mittente, const QStringList& destinatari,
                  const QByteArray& messaggio)
{
    // A line break or a bracket in an address would reach the server as a command of its own.
    const QString indirizzoErrato = ControllaIndirizziEmail(QStringList{mittente} + destinatari);
    if (!indirizzoErrato.isEmpty()) return indirizzoErrato;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c) return QStringLiteral("Impossibile preparare la connessione al server di posta.");
    const QByteArray url = (imp.sicurezza == SicurezzaSmtp::Tls ? "smtps://" : "smtp://") + hostUrl(imp.host) + ':' +
                           QByteArray::number(imp.porta);
    const QByteArray from = '<' + mittente.toUtf8() + '>';
    const QByteArray utente = imp.utente.toUtf8();
    const QByteArray password = imp.password.toUtf8();
    const QByteArray ca = g_fileCA.toLocal8Bit();
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(nullptr, &curl_slist_free_all);
    for (const QString& d : destinatari) {
        const QByteArray to = '<' + d.toUtf8() + '>';
        // Appending returns null on failure and leaves the old list whole. On success it usually
        // returns the same head, so the pointer is released first: reset would otherwise free the
        // list it is about to hold.
        if (curl_slist* lista = curl_slist_append(rcpt.get(), to.constData())) {
            (void)rcpt.release();
            rcpt.reset(lista);
        }
    }
    // Starts empty, so that after a failure an empty buffer means libcurl left no detail and the
    // general text for the code is used.
    char errore[CURL_ERROR_SIZE] = {};
    Lettura lettura{&messaggio};

    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, errore);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled server ends the send instead of holding the window for ever.
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, 60L);
    if (imp.sicurezza != SicurezzaSmtp::Nessuna) {
        // The login and the message go only over TLS: no fall-back to a plain connection.
        curl_easy_setopt(c.get(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 2L);
        if (!ca.isEmpty()) curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca.constData());
    }
    if (imp.autenticazione) {
        curl_easy_setopt(c.get(), CURLOPT_USERNAME, utente.constData());
        curl_easy_setopt(c.get(), CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c.get(), CURLOPT_MAIL_FROM, from.constData());
    // libcurl does not copy this list, so rcpt must outlive the transfer.
    curl_easy_setopt(c.get(), CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, &leggi);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &lettura);
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(messaggio.size()));

    const CURLcode rc = curl_easy_perform(c.get());
    if (rc == CURLE_OK) return {};
    const QString dettaglio = errore[0] ? QString::fromUtf8(errore) : QString::fromUtf8(curl_easy_strerror(rc));
    return QStringLiteral("Errore di invio al server di posta %1: %2").arg(imp.host, dettaglio);
}
