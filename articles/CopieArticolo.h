#pragma once
#include "ArticoliRoutines.h"
#include "platform/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace bv { class Connection; }

// Copies of an article, the unit-value check and the correspondence group: the work of the article
// list's "Copia", "Clona", "Anomalie" and "Corrispondenze", without any window. Each copy is one
// transaction: when the archive refuses any step nothing is written and the source stays as it was.

// How the firm gives internal barcodes to new articles.
struct RegoleBarre {
    bool automatico = false;  // AutoCodBarre
    int lunghezza = 0;        // LungCodBarreInterni
};

// "Copia": one copy of the article with "(COPIA)" after a description shorter than 92 characters,
// today's insertion date, the source's stock, and the source's bill of materials. The barcode is
// the copy's own internal one when `barreInterno` (automatic barcodes and the barcode the unique
// column), the source's otherwise. The firm's unique column is left empty where the copy would
// share its value with another article. The copy's id; throws bv::DbError when refused.
qint64 copiaArticolo(bv::Connection& c, qint64 sorgente, const RegoleBarre& regole, bool barreInterno,
                     const RegolaUnivoca& univoca);

// A copy refused because another article carries its value of the firm's unique column.
class CopiaDoppia : public bv::DbError {
public:
    CopiaDoppia(const ValoreUnivoco& v, const ArticoloPresente& altro) : DbError(testoDoppione(v, altro)), valore(v) {}
    ValoreUnivoco valore;
};

// What tells one variant of a copy by size and colour from its siblings.
struct Variante {
    QString taglia;  // "" : not written
    QString colore;  // "" : not written
    QString barre;   // "" : the automatic barcode when the rules give one, else not written
    double giacenza = 0;
};

// "Clona": one copy of the article as the variant says, with today's insertion date; the code
// and description stay as the source's, no child rows follow. The copy's id; throws CopiaDoppia
// (nothing written) when another article carries the copy's value of the unique column, and
// bv::DbError when the archive refuses.
qint64 copiaVariante(bv::Connection& c, qint64 sorgente, const Variante& v, const RegoleBarre& regole,
                     const RegolaUnivoca& univoca);

// The checks over the articles of a condition on prezziar (with its bound values; "" all), each a
// heading, an empty line and its lines, the sections apart by an empty line; no lines when all is
// well: "Errori valore Unitario" (an article whose unit value differs from the one its final price
// gives back), then the codes and the barcodes that more than one article carries.
QStringList anomalieArticoli(bv::Connection& c, const QString& condizione, const QVariantList& parametri);

// One article of a correspondence group.
struct Corrispondente {
    qint64 id = 0;
    QString codice, descrizione;
    double giacenza = 0;
    QString fornitore, scaffale;
};

// The group of an article: itself, the articles that point to it, the article it points to and
// that one's other pointers, then, step by step, the articles that point to any listed one. Each
// article once; the start's own set first, then each step's finds.
QVector<Corrispondente> gruppoCorrispondenze(bv::Connection& c, qint64 articolo);
