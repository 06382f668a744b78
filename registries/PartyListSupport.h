#pragma once
#include <QString>
#include <QVariantList>

#include <functional>

class ListForm;
class QToolButton;

namespace bv { class Dataset; }
enum class TipoParte;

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
// The contact commands of a party list over the rows selected in its grid: "Invia Email",
// "Copia Email" (the addresses of `colonnaEmail`), "Esporta Vcard", and "Importa Vcard", after
// which the list shows every row again (false when nothing was imported).
void inviaEmailSelezionati(ListForm& lista, const QString& colonnaEmail);
void copiaEmailSelezionati(ListForm& lista, const QString& colonnaEmail);
void esportaVCardSelezionati(ListForm& lista, TipoParte tipo);
bool importaVCardInLista(ListForm& lista, TipoParte tipo);
// A search condition "column like <bound pattern>" for a text that takes part (not empty, not "*").
void aggiungiRicerca(QStringList& condizioni, QVariantList& valori, const QString& colonna, const QString& testo);

// The picker of a party list: the list reset, on its rows not cancelled, in picker mode; `reset`
// empties its searches. The chosen Id (left current in `tabella`), or null when the user went back.
QVariant sceltaParte(ListForm& lista, const std::function<void()>& reset, bv::Dataset& tabella, quint8& modalita,
                     quint8& scelto);
// The insert entry point of a party list: the new Id, or null when "Annulla" deleted the row again.
QVariant inserimentoParte(const std::function<void()>& inserisci, const std::function<QVariant()>& ultimo,
                          const QString& tabella);
