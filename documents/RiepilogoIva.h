#pragma once
#include "TipiDocumento.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace bv { class Connection; }

// A document's tax figures are its VAT summary: per rate (and, at rate 0, per nature) the taxable
// amount and the VAT the document states, the figures its electronic invoice's summary and its
// printed summary show, adding up to its TotImponibile and TotImposta. Registers, settlement,
// balance and prints read them here and never work them out again from the rows.

// One row as the summary counts it.
struct RigaIva {
    double aliquota = 0;
    QString natura;          // at rate 0, the nature of its rate record
    double imponibile = 0;   // unrounded, as the document's totals add it
    double imposta = 0;      // unrounded
    double totaleRiga = 0;   // the row's own rounded amount (its line in the electronic invoice)
    // What was paid for it, VAT included, when the row carries that (a till receipt's row, a counter
    // unloading's).
    std::optional<double> pagato;
    // Where the row is booked: its account and its rate record, for the split of the summary.
    qint64 conto = 0;
    qint64 codiceIva = 0;
    // A marked row's mark, as the reader's `segnata` gives it (LetturaRigheIva).
    qint64 marca = 0;
};

struct VoceRiepilogoIva {
    double aliquota = 0;
    QString natura;
    double imponibile = 0;
    double imposta = 0;
    // What the taxable amount differs from the sum of its rows' own amounts.
    double arrotondamento = 0;
};

struct RiepilogoIva {
    std::vector<VoceRiepilogoIva> voci;  // by rate, then nature
    double imponibile = 0, imposta = 0;  // the sums of the rates: the document's TotImponibile and TotImposta
};

// The summary of the rows, the one place a document's tax figures are worked out: per rate (and
// per nature at 0 %) the taxable amount is its rows added exactly and rounded to the cent, its VAT
// that taxable amount times the rate rounded half up, and the document's totals are the sums of the
// rates. A rate whose rows carry what was paid charges that: its taxable amount is the whole paid at
// it (with its other rows' taxable and VAT) worked back at the rate, its VAT the rest.
// Stated totals that differ (a document stored before its rates were worked out one by one, its VAT
// rounded once over all rows) keep the document's stored figures: the difference goes, a cent each,
// to the rates whose exact figure lies nearest the next cent, as that document was printed and
// sent, unless more cents apart than there are rates. The totals returned are the rates' sums.
RiepilogoIva RiepilogaIva(const std::vector<RigaIva>& righe, std::optional<double> totImponibile = {},
                          std::optional<double> totImposta = {});

// A row as the till charged it: what was collected for it, VAT included, which at rate 0 is its
// taxable amount. The summary of such rows is what the customer paid, worked back at each rate.
RigaIva RigaPagata(double aliquota, double pagato);

// A header's stated total: none when it was never totalled.
std::optional<double> dichiarato(const QVariant& totale);

// A received electronic invoice's summary as its file states it (stored by the import); empty
// for every other document.
RiepilogoIva RiepilogoIvaRicevuto(bv::Connection& c, qint64 documentoId);

// What was paid for a row, VAT included, as SQL over the kind's rows aliased `r`: null for a row
// that does not carry it, or that counts nothing (no quantity or price).
QString PagatoRigaSql(const TipoDocumento& tipo);

// The rows of a document of the kind, as its totals count them (rows left without quantity count
// nothing; a row of text alone is left out).
std::vector<RigaIva> RigheIvaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// The document's summary: the file's for a received electronic invoice, a contract's what its
// invoices bill and will bill (RiepilogoIvaContratto), else its rows' adding up to the totals its header states.
RiepilogoIva RiepilogoIvaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// A document's figures where it is booked: per account and rate record.
struct QuotaIva {
    qint64 conto = 0;
    qint64 codiceIva = 0;
    double imponibile = 0;
    double imposta = 0;
};
// The summary split over the places its rows are booked, in the order the rows first name them:
// each rate's figures shared in proportion to its rows, so the shares of a rate add up to it to
// the cent. A rate without rows goes to the document's first place.
std::vector<QuotaIva> RipartisciRiepilogo(const RiepilogoIva& riepilogo, const std::vector<RigaIva>& righe);

// What a reading of many documents' rows of a kind selects: `documenti` the documents (SQL over
// `fattura`), `righe` their rows that count (over the rows table `r`); `conto` is SQL over `r` for
// the account a row is booked on, `segnata` (when given) SQL over `r` that marks the rows the
// caller keeps apart (not 0: the row's mark, kept in RigaIva::marca), `data` the header's column
// read as the document's date; `ricevuti` asks which documents hold a received electronic
// invoice's summary. `parametri` are those of `documenti`, then those of `segnata`. A row's rate record is the one it names, else the
// plain record of its rate (0 when none has it).
struct LetturaRigheIva {
    QString documenti;
    QString righe;
    QVariantList parametri;
    QString conto;
    QString segnata;
    QString data = QStringLiteral("Data");
    bool ricevuti = false;
};
// A document's rows in their order, the marked ones apart, with its date, the totals its header
// states and whether it holds a received summary (when asked).
struct RigheDocumentoIva {
    std::vector<RigaIva> righe, segnate;
    QString data;
    std::optional<double> totImponibile, totImposta;
    bool ricevuto = false;
};
// One statement, the rate table read once; each document is handed to `documentoLetto` as soon
// as its rows are read (the same buffers serve the next: what is kept is moved out). A document
// of no row that counts is left out. In no set order.
void RigheIvaDocumenti(bv::Connection& c, const TipoDocumento& tipo, const LetturaRigheIva& lettura,
                       const std::function<void(qint64, RigheDocumentoIva&)>& documentoLetto);
// The stored summaries of the received electronic invoices among the documents `condizione`
// (over `fattura`) selects, by one statement.
std::map<qint64, RiepilogoIva> RiepiloghiIvaRicevuti(bv::Connection& c, const QString& condizione,
                                                     const QVariantList& parametri);

// Stores a received file's summary as the document's, in place of any before.
void ScriviRiepilogoIvaRicevuto(bv::Connection& c, qint64 documentoId, const std::vector<VoceRiepilogoIva>& voci);
