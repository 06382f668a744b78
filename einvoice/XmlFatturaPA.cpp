/*
 * Parses XML bytes with libxml2, copies the elements into plain NodoXml values and frees the
 * library's document before returning, so callers hold no libxml pointer. The finders then search
 * that copy one level at a time and accept a null node, so lookups can be chained without a check
 * between them. The pointers they return lead into the tree that was searched and last only while
 * it is alive and unchanged.
 */
#include "XmlFatturaPA.h"

#include "FatturaPARicevuta.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

using namespace Qt::StringLiterals;

namespace {

QString testoLibxml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

void copia(xmlNodePtr n, NodoXml& nodo)
{
    nodo.nome = testoLibxml(n->name);
    nodo.riga = int(xmlGetLineNo(n));
    if (n->ns && n->ns->prefix) nodo.nome = testoLibxml(n->ns->prefix) + u':' + nodo.nome;
    for (xmlNodePtr c = n->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            // The child is filled in place: nothing is added to this vector during the recursive
            // call, so the reference from back() stays valid.
            nodo.figli.emplace_back();
            copia(c, nodo.figli.back());
        } else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            nodo.testo += testoLibxml(c->content);
        }
    }
    // An element with children reads as the text of all of them, as a document object gives it.
    if (!nodo.figli.empty()) {
        // The children are complete by now, so this gives the text of the whole subtree and drops
        // the element's own, such as indentation: children holding "1" and "2" read as "12".
        QString tutto;
        for (const NodoXml& f : nodo.figli) tutto += f.testo;
        nodo.testo = tutto;
    }
}

}  // namespace

NodoXml CaricaXml(const QByteArray& xml)
{
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "fattura.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE | XML_PARSE_BIG_LINES);
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        const QString motivo = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString();
        throw ErroreFileFatturaPA(u"Il file non contiene un documento XML leggibile (%1)."_s.arg(motivo));
    }
    NodoXml radice;
    if (xmlNodePtr r = xmlDocGetRootElement(doc)) copia(r, radice);
    xmlFreeDoc(doc);
    return radice;
}

const NodoXml* TrovaNodoFiglioXml(const QString& nome, const NodoXml* nodo)
{
    if (!nodo) return nullptr;
    for (const NodoXml& f : nodo->figli)
        if (f.nome == nome) return &f;
    return nullptr;
}

QString LeggiTestoNodoFiglioXml(const QString& nome, const NodoXml* nodo)
{
    const NodoXml* f = TrovaNodoFiglioXml(nome, nodo);
    return f ? f->testo : QString();
}

std::vector<const NodoXml*> FigliXml(const NodoXml* nodo, const char* maiuscolo)
{
    std::vector<const NodoXml*> r;
    if (!nodo) return r;
    const QString cercato = QString::fromLatin1(maiuscolo);
    // The name compared includes any prefix, and a lower-case letter in `maiuscolo` would match
    // nothing.
    for (const NodoXml& f : nodo->figli)
        if (f.nome.toUpper() == cercato) r.push_back(&f);
    return r;
}
