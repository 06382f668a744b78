/*
 * Turns a received invoice file into XML bytes, choosing by the file's extension whether an
 * envelope must be opened first. Opening parses the CMS structure, verifies its signature and
 * collects the signed content in memory. Failures leave as ErroreFileFatturaPA, with OpenSSL's
 * error queue emptied before each throw in the envelope path.
 */
#include "FatturaPARicevuta.h"

#include "core/TextHelpers.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct LiberaBio { void operator()(BIO* b) const { BIO_free(b); } };
struct LiberaCms { void operator()(CMS_ContentInfo* c) const { CMS_ContentInfo_free(c); } };
struct LiberaStore { void operator()(X509_STORE* s) const { X509_STORE_free(s); } };
using Bio = std::unique_ptr<BIO, LiberaBio>;

std::unique_ptr<CMS_ContentInfo, LiberaCms> apriDer(const QByteArray& der)
{
    // The BIO reads der's own buffer without copying it; the parsed structure keeps its own data
    // and can outlive both.
    Bio in(BIO_new_mem_buf(der.constData(), int(der.size())));
    // d2i reads definite and indefinite (BER-streamed) lengths alike.
    return std::unique_ptr<CMS_ContentInfo, LiberaCms>(d2i_CMS_bio(in.get(), nullptr));
}

}  // namespace

QByteArray ContenutoBustaFirmata(const QByteArray& busta)
{
    ERR_clear_error();
    auto cms = apriDer(busta);
    if (!cms) {
        // Some senders hand the envelope on as base64 text.
        const QByteArray der = QByteArray::fromBase64(busta.simplified().replace(' ', ""),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        // Decoding aborts on any character outside base64, giving an empty array, so cms stays
        // null and is refused below.
        if (!der.isEmpty()) cms = apriDer(der);
    }
    if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed) {
        ERR_clear_error();
        throw ErroreFileFatturaPA(u"Il file firmato non è una busta CMS leggibile."_s);
    }
    std::unique_ptr<X509_STORE, LiberaStore> store(X509_STORE_new());
    Bio out(BIO_new(BIO_s_mem()));
    // With no separate content passed in, a detached signature fails here too. CMS_BINARY keeps
    // the bytes from being treated as text.
    const int esito = CMS_verify(cms.get(), nullptr, store.get(), nullptr, out.get(),
                                 CMS_NO_SIGNER_CERT_VERIFY | CMS_BINARY);
    ERR_clear_error();
    if (esito != 1)
        throw ErroreFileFatturaPA(u"La firma del file non corrisponde al suo contenuto: il file non è stato importato."_s);
    char* dati = nullptr;
    const long n = BIO_get_mem_data(out.get(), &dati);
    // dati points into out's memory, so the bytes are copied before out is freed.
    return QByteArray(dati, int(n));
}

QByteArray LeggiFileFatturaPA(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroreFileFatturaPA(u"Impossibile leggere il file %1."_s.arg(percorso));
    const QByteArray dati = f.readAll();
    if (EstensioneFile(percorso).toUpper() == u"P7M"_s) return ContenutoBustaFirmata(dati);
    // Returned unparsed: an empty or malformed file raises no error here.
    return dati;
}
