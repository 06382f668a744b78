#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

// A read-only tree of an XML document: element names as written (prefix included), the text of
// each element, its line in the file, its child elements in document order.
struct NodoXml {
    QString nome;
    QString testo;
    int riga = 0;
    std::vector<NodoXml> figli;
};

// The root element of the bytes, decoded by the encoding they declare (UTF-8 when none).
// Throws ErroreFileFatturaPA when the parser refuses them.
NodoXml CaricaXml(const QByteArray& xml);

// The first direct child of that name (case counts), or nullptr.
const NodoXml* TrovaNodoFiglioXml(const QString& nome, const NodoXml* nodo);
// Its text, "" when there is no such child.
QString LeggiTestoNodoFiglioXml(const QString& nome, const NodoXml* nodo);
// The direct children whose name, upper-cased, is `maiuscolo`.
std::vector<const NodoXml*> FigliXml(const NodoXml* nodo, const char* maiuscolo);
