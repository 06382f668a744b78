/*
 * Checks an invoice file against the XSD schema with libxml2 and turns the first error into one
 * Italian sentence for the user. ValidaFatturaPA gets the schema from schemaCaricato, which parses
 * it once per process, reads the document and validates it with raccogli as error handler.
 * raccogli fills a PrimoErrore, from which motivo words the reason. An empty result means the file
 * is valid.
 */
#include "BrenvoltPaths.h"
#include "ValidazioneXml.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

const char* const kFileSchema = "Schema_del_file_xml_FatturaPA_v1.2.2.xsd";

// The first error libxml2 reports: element, line, kind and the value refused.
struct PrimoErrore {
    bool trovato = false;
    QString elemento, valore, testo;
    int riga = 0;
    int codice = 0;
};

void raccogli(void* dati, xmlErrorPtr e)
{
    auto* p = static_cast<PrimoErrore*>(dati);
    // Warnings are passed over, and once an error is stored later ones are ignored, so the message
    // describes a single place in the file.
    if (p->trovato || !e || e->level < XML_ERR_ERROR) return;
    p->trovato = true;
    p->codice = e->code;
    p->riga = e->line;
    p->testo = QString::fromUtf8(e->message).trimmed();
    if (auto* nodo = static_cast<xmlNodePtr>(e->node); nodo && nodo->type == XML_ELEMENT_NODE) {
        p->elemento = QString::fromUtf8(reinterpret_cast<const char*>(nodo->name));
        // The error may come without a line number; the element's own line then stands in.
        if (!p->riga) p->riga = int(xmlGetLineNo(nodo));
        if (!nodo->children || nodo->children->type == XML_TEXT_NODE) {
            xmlChar* c = xmlNodeGetContent(nodo);
            p->valore = QString::fromUtf8(reinterpret_cast<const char*>(c));
            // xmlNodeGetContent allocates the string for its caller; fromUtf8 has copied it, so it
            // can be freed here.
            xmlFree(c);
        }
    }
}

// Returns the end of the sentence that ValidaFatturaPA begins with the element and its line. Codes
// without a case of their own show libxml2's message as it is.
QString motivo(const PrimoErrore& e)
{
    const QString valore = u"il valore \""_s + e.valore + u"\" "_s;
    switch (e.codice) {
    case XML_SCHEMAV_CVC_PATTERN_VALID: return valore + u"non ha il formato richiesto"_s;
    case XML_SCHEMAV_CVC_ENUMERATION_VALID: return valore + u"non è tra i codici ammessi"_s;
    case XML_SCHEMAV_CVC_MINLENGTH_VALID: return valore + u"è troppo corto o manca"_s;
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID: return valore + u"è troppo lungo"_s;
    case XML_SCHEMAV_CVC_LENGTH_VALID: return valore + u"non ha la lunghezza richiesta"_s;
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID: return valore + u"è inferiore al minimo ammesso"_s;
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1: return valore + u"non è valido per il tipo del dato"_s;
    case XML_SCHEMAV_ELEMENT_CONTENT:
        // libxml2 uses this one code both for missing children and for unexpected ones, so only
        // its message text tells them apart.
        return e.testo.contains(u"Missing child"_s) ? u"mancano dati obbligatori al suo interno"_s
                                                     : u"contiene un elemento non previsto in quella posizione"_s;
    default: return u"non rispetta lo schema della fattura elettronica ("_s + e.testo + u')';
    }
}

struct Schema {
    xmlSchemaPtr schema = nullptr;
    QString errore;
};

const Schema& schemaCaricato()
{
    static Schema s;
    static std::once_flag fatto;
    // Runs once even when several threads ask together. A failure is kept as well: if the schema
    // cannot be read the first time, each later call returns the same error until the program
    // restarts.
    std::call_once(fatto, [] {
        const QByteArray percorso = QFile::encodeName(SchemaFatturaPA());
        std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> ctx(
            xmlSchemaNewParserCtxt(percorso.constData()), xmlSchemaFreeParserCtxt);
        // The parser context is released when the lambda ends, while the schema stays in the
        // static for all later validations.
        if (ctx) s.schema = xmlSchemaParse(ctx.get());
        if (!s.schema)
            s.errore = u"Attenzione impossibile leggere lo schema della fattura elettronica : "_s + SchemaFatturaPA();
    });
    return s;
}

}  // namespace

QString SchemaFatturaPA()
{
    const QString programma = QCoreApplication::applicationDirPath() + u"/schema/"_s + QLatin1String(kFileSchema);
    if (QFileInfo::exists(programma)) return programma;
    // This fallback in the source tree is returned without checking that it exists; a missing file
    // shows up as the error set by schemaCaricato.
    return QStringLiteral(BRENVOLT_SOURCE_DIR) + u"/einvoice/schema/"_s + QLatin1String(kFileSchema);
}

QString ValidaFatturaPA(const QString& percorso)
{
    const Schema& s = schemaCaricato();
    if (!s.schema) return s.errore;
    PrimoErrore errore;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. A null result
    // covers both a file that cannot be opened and one that is not well-formed.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadFile(QFile::encodeName(percorso).constData(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc) return u"Attenzione il file "_s + percorso + u" non è un documento XML leggibile !"_s;
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> ctx(xmlSchemaNewValidCtxt(s.schema),
                                                                               xmlSchemaFreeValidCtxt);
    // The handler receives the address of errore, so it must be set before validation starts, and
    // errore must outlive that call.
    xmlSchemaSetValidStructuredErrors(ctx.get(), &raccogli, &errore);
    if (xmlSchemaValidateDoc(ctx.get(), doc.get()) == 0) return {};
    // Validation can also fail without reporting an error to the handler, for instance on an
    // internal failure; there is then no element to name.
    if (!errore.trovato) return u"Attenzione il file non rispetta lo schema della fattura elettronica !"_s;
    return u"Attenzione la fattura elettronica non è valida: l'elemento "_s + errore.elemento + u" (riga "_s +
           QString::number(errore.riga) + u"): "_s + motivo(errore) + u". Il file non è stato salvato."_s;
}
