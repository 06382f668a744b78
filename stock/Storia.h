#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace bv { class Connection; }

// The article and material histories: for the items a computer has listed in TempoEtichette and a
// period, every row of the fifteen kinds of document that names a listed article (or an article
// whose bill of materials holds a listed material), copied into the computer's work table.
//
// The list is shared with the labels: an article row carries its id in Articolo_ID, a material row
// carries its id in Materiale_ID and no article, so neither history ever reads the other's ids.

// What one history reads and writes.
enum class Storia { Articoli, Materiali };

// Replaces the computer's rows of tempStoriaArticoli (tempStoriaMateriali) with those of the
// period for the items of the list rows given (those the list shows: a filter hides the others),
// `a` counted to the end of its day: one INSERT … SELECT per kind of document, in one
// transaction. Returns the rows written.
int CalcolaStoria(bv::Connection& c, Storia storia, const QString& computer, const QList<qint64>& elenco,
                  const QDate& da, const QDate& a);

// Adding to the list. An article goes in with its barcode, code, description and full price; a
// material with its code, description and unit value, and only when an article in use has it in
// its bill of materials. An item already listed is left as it is.
enum class EsitoElenco { Aggiunto, GiaPresente, MaterialeNonUsato };
EsitoElenco AggiungiArticoloElenco(bv::Connection& c, const QString& computer, const QVariant& articoloId);
EsitoElenco AggiungiMaterialeElenco(bv::Connection& c, const QString& computer, const QVariant& materialeId);
// Empties the computer's list of one history's items.
void SvuotaElenco(bv::Connection& c, Storia storia, const QString& computer);
