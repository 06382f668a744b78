#pragma once
#include <QString>
#include <QtGlobal>

#include <optional>

namespace bv { class Connection; }

// The routines of a supplier order beyond the document engine's: the reorder suggestion and the
// text of the e-mail to the supplier.

// What a reorder run did: the descriptions it added and those it left out with the order that
// already holds them (each followed by its separator), and the rows written.
struct EsitoSottoscorta {
    QString inseriti;
    QString esclusi;
    int righe = 0;
    qint64 ultimaRiga = 0;
};

// Adds to the order one row for every article in use of the order's supplier whose stock is under
// its minimum and that no order of that supplier holds yet (history and invoiced orders count),
// with the shortfall as quantity, priced and totalled for it. The candidates and their check are
// one query; the rows and the totals are written in one transaction. An order without supplier
// gets nothing.
EsitoSottoscorta ImportaSottoscorta(bv::Connection& c, qint64 ordineId);
// Deletes every row of the order and leaves its totals at 0, in one transaction (orders move no stock).
void EliminaRigheOrdine(bv::Connection& c, qint64 ordineId);
// The summary shown after a run ("Nessuno" for an empty list).
QString MessaggioSottoscorta(const EsitoSottoscorta& esito);

struct EmailOrdine {
    QString destinatario;
    QString oggetto;
    QString testo;
};
// The request to the supplier: greeting with the order's number and date, one line per row (by
// description) with code, description and quantity, the order total when prices travel with the
// order, the firm's signature; the subject "Ordine " and the firm. Numbers in the workstation's
// format without thousands separators. Nothing when the supplier has no e-mail address.
std::optional<EmailOrdine> EmailOrdineFornitore(bv::Connection& c, qint64 ordineId, bool prezzoOrdini,
                                                const QString& ragioneSociale);
