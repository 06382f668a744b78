#pragma once
#include <QString>
#include <QVariantList>

class ListForm;
class QToolButton;

namespace bv { class Dataset; }

// What the customer and supplier lists share beyond the list framework.

// A speed button put before another of the list's tool bar (the lists' own order).
QToolButton* bottonePrima(ListForm& lista, const QString& prima, const QString& nome, const QString& testo,
                          const QString& suggerimento = {});
// The non-empty values of a column over the given keys of the query, in that order.
QStringList valoriSelezionati(bv::Dataset& query, const QVariantList& chiavi, const QString& colonna);
// "Invia Email" and "Copia Email" of a list: the message when nothing is selected; otherwise the
// e-mail form (or the address dialog) filled with the addresses and shown.
void inviaEmail(const QStringList& indirizzi, bool selezione);
void copiaEmail(const QStringList& indirizzi, bool selezione);
// A search condition "column like <bound pattern>" for a text that takes part (not empty, not "*").
void aggiungiRicerca(QStringList& condizioni, QVariantList& valori, const QString& colonna, const QString& testo);
