/*
 * Downloads a web address into memory with libcurl, blocking until the transfer ends. The address
 * is checked first, then a single-use curl handle is set up, and the body is gathered piece by
 * piece through a callback. Bad addresses, transfer errors and HTTP error answers all leave as
 * HttpError with a text for the user, so a returned body, which may be empty, means the request
 * succeeded.
 */
#include "core/Http.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace {

// Called by curl for each piece received, with ud being the QByteArray set as CURLOPT_WRITEDATA.
// It must return the full number of bytes, since curl takes any other count as a write failure and
// aborts.
size_t aggiungi(char* p, size_t size, size_t n, void* ud)
{
    static_cast<QByteArray*>(ud)->append(p, qsizetype(size * n));
    return size * n;
}

}  // namespace

QByteArray ScaricaHttp(const QString& url)
{
    // The address is a setting the user edits: only the web's schemes, so it can never read a
    // local file or reach another kind of server.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString schema = u.scheme().toLower();
    // An address typed without its scheme, such as "example.com/file", has no host for QUrl and is
    // refused here too.
    if (!u.isValid() || u.host().isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        throw HttpError(QStringLiteral("L'indirizzo \"%1\" non è un indirizzo web valido.").arg(url));

    // The handle is released on every way out, the throws below included.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c) throw HttpError(QStringLiteral("Impossibile avviare lo scaricamento."));
    const QByteArray indirizzo = u.toEncoded();
    QByteArray corpo;
    // Curl writes its detailed message here during the transfer. It starts empty, so an untouched
    // buffer can be recognised below and the generic text for the code used instead.
    char errore[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c.get(), CURLOPT_URL, indirizzo.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited as well, because the check above sees only the first address.
    curl_easy_setopt(c.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c.get(), CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    // A large file on a slow line may take long; only a stalled one is given up.
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte per second for 60 seconds ends the transfer; there is no limit on its total
    // time.
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c.get(), CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c.get(), CURLOPT_USERAGENT, "Brenvolt");
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, errore);
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &aggiungi);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &corpo);
    const CURLcode rc = curl_easy_perform(c.get());
    if (rc != CURLE_OK) {
        const QString dettaglio = errore[0] ? QString::fromUtf8(errore) : QString::fromUtf8(curl_easy_strerror(rc));
        throw HttpError(QStringLiteral("Impossibile scaricare \"%1\": %2").arg(url, dettaglio));
    }
    long stato = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &stato);
    // To curl an answer such as 404 is a completed transfer, so the status has to be checked
    // separately or the error page would be returned as the file.
    if (stato >= 400)
        throw HttpError(QStringLiteral("Impossibile scaricare \"%1\": il server ha risposto %2.").arg(url).arg(stato));
    return corpo;
}
