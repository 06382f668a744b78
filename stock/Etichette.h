#pragma once
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace bv {
class Connection;
class Dataset;
}

// This computer's label list (TempoEtichette) and the label rows printed from it
// (TempoEtichetteStatiche). A list row copies the article's code, description, barcode and final
// price when it is made; later changes of the article do not reach it. Every routine touches only
// the rows of the computer it is given, and runs in one transaction.

// The article listed with one label, unless the list has it already. True when a row was added.
bool AggiungiEtichetta(bv::Connection& c, const QString& computer, qint64 articolo);
// The articles in the order given, each as AggiungiEtichetta; the number of rows added.
int AggiungiEtichette(bv::Connection& c, const QString& computer, const QList<qint64>& articoli);

// The goods of one day, one list row per document row or article, already listed or not: the rows
// of the purchase invoices registered that day and those of the supplier transport documents (as
// many labels as the row's quantity), or the articles inserted that day that have stock (as many
// as their stock). The number of rows added.
enum class MerceDelGiorno { FattureAcquisto, DDTFornitore, Inserimento };
int AggiungiMerceDelGiorno(bv::Connection& c, const QString& computer, MerceDelGiorno origine, const QDate& giorno);

// The keys of the list rows as the list shows them (its filter and order), top to bottom.
QList<qint64> RigheMostrate(const bv::Dataset& lista);

// How many labels a row asks for: its quantity to the nearest whole number, 0 when empty.
int NumeroEtichette(const QVariant& um);

// Adhesive labels: this computer's label rows rebuilt, one per label of each list row given, in order.
void EspandiEtichetteAdesive(bv::Connection& c, const QString& computer, const QList<qint64>& righe);

// Barcode labels: each list row with a barcode gets its picture (PNG) drawn in the symbology, then
// the label rows are rebuilt as for adhesive labels, each carrying its row's picture. A barcode the
// symbology refuses stops the whole print: nothing is kept, and EtichettaNonStampabile says which
// row (its position in the list, from 1) and why.
struct StileBarre {
    int simbologia = 0;
    QSize dimensione{170, 35};
    QColor barre = Qt::black;
    QColor sfondo = Qt::white;
};
struct EtichettaNonStampabile : std::runtime_error {
    explicit EtichettaNonStampabile(const QString& m) : std::runtime_error(m.toStdString()), messaggio(m) {}
    QString messaggio;
};
void PreparaEtichetteBarre(bv::Connection& c, const QString& computer, const QList<qint64>& righe, const StileBarre& stile);

// The label program's interchange file: a header line and one line per list row given, in order,
// every field followed by the divider, every line ended by CR LF, in Windows-1252. A divider, CR or
// LF inside a field becomes a blank, so each line keeps its five fields.
QByteArray TestoMetLabel(bv::Connection& c, const QList<qint64>& righe, const QString& divisore);

// The label program handed the list rows given: with the options read now, the interchange file
// rewritten whole, then the program started hidden on the layout "label_Brenvolt.mld" of the
// program folder, not awaited. The message that tells which of the two paths is wrong, with
// nothing written or started; empty once started. Throws bv::FileError when the file cannot be
// written whole: the file stays as it was and nothing is started.
QString StampaMetLabel(bv::Connection& c, const QList<qint64>& righe);

// Removes the list rows given (those a list shows) that are this computer's: the rows the list
// hides, the material history's among them, stay. The number removed.
int EliminaEtichette(bv::Connection& c, const QString& computer, const QList<qint64>& righe);

// The keys as the JSON array a statement reads with json_each.
QString ChiaviJson(const QList<qint64>& chiavi);
