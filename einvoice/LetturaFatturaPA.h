#pragma once
#include "XmlFatturaPA.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace fpa {

// The values of a supplier's electronic invoice as the import reads them. A number, date or
// whole number that does not convert throws ErroreFileFatturaPA naming the element.

// A number must be finite and within what the archive holds (bv::numeroAmmesso).
double comeNumero(const QString& testo, const char* elemento);
int comeIntero(const QString& testo, const char* elemento);
QDate comeData(const QString& testo, const char* elemento);
// Every number and whole number of the file that the import reads, checked before anything is
// written: the first that does not convert, or is past what a row or a document holds, throws,
// naming the element, its line in the file and the invoice's line it is in.
void verificaNumeri(const NodoXml& radice);
// An element present and not empty, converted; nullopt otherwise.
std::optional<double> numeroSe(const NodoXml* nodo, const char* nome);
std::optional<QDate> dataSe(const NodoXml* nodo, const char* nome);
std::optional<int> interoSe(const NodoXml* nodo, const char* nome);
QString testo(const NodoXml* nodo, const char* nome);
const NodoXml* figlio(const NodoXml* nodo, const char* nome);

// The description of a new zero-rate VAT row from the line's nature code.
QString descrizioneNatura(const QString& natura);

// A DatiDDT block: the lines it names, or every line of the body when it names none.
struct RifDdt {
    QString numero;
    std::optional<QDate> data;
    std::vector<int> righe;
    qint64 ddtId = 0;
};
struct RifFattura {
    QString numero;
    std::optional<QDate> data;
    std::optional<int> riga;
    qint64 id = 0;
    QVariant num;
};
struct Riga {
    std::optional<int> numero;
    qint64 ddtId = 0;
    QString barre, codice, descrizione, um, natura, rifAmministrazione, altriDati;
    double quantita = 1;
    bool senzaQuantita = false;  // the file gave none: the line's total is its amount
    std::optional<double> prezzo, totale, aliquota;
    std::array<std::optional<double>, 4> sconti;
    bool ritenuta = false;
    // The line pass.
    qint64 ivaId = 0;
    qint64 articolo = 0;
    bool creato = false;
    bool aggiornaQuantita = true;
    bool inDdt = false;
    QString tipoRiga = QStringLiteral("N");
    // A row the body's general data or summary add (welfare fund, rounding), or a line the supplier
    // types (TipoCessionePrestazione) as money or a charge: never an article, never goods.
    bool senzaArticolo = false;
    // An untyped article's line at a negative unit price: the piece goes back (the schema's quantity has
    // no sign). The archive states it as its own returns do, so many pieces fewer at the positive
    // price: its stock, and a later change or delete of its row, go against the document's goods.
    bool reso = false;

    bool prezzoNegativo() const { return prezzo.value_or(totale.value_or(0)) < 0; }
    // The unit price less the line's discounts.
    double nettoUnitario() const;
    // Only goods sold at a price state what an article costs: a free piece (nothing left after its
    // discounts), a piece going back or an amount given back never price it.
    bool prezzaArticolo() const { return !senzaArticolo && nettoUnitario() > 0; }
    double pezzi() const { return reso ? -quantita : quantita; }
};
struct Pagamento {
    QString condizioni, beneficiario, modalita, istituto, iban, codice;
    std::optional<QDate> dataRiferimento, scadenza;
    std::optional<int> giorni;
    std::optional<double> importo;
    qint64 modPagamento = 0;
};

// The DettaglioPagamento of one DatiPagamento block.
std::vector<Pagamento> leggiPagamenti(const NodoXml* datiPagamento);

// One DettaglioLinee.
Riga leggiRiga(const NodoXml* linea);
// The transport document of a line: the block naming its number, else a block naming no line.
const RifDdt* rifDdtPerLinea(const std::vector<RifDdt>& ddt, const std::optional<int>& numero);

// Welfare-fund contributions (DatiCassaPrevidenziale) as rows numbered from `numero`.
std::vector<Riga> leggiCasse(const NodoXml* datiDocumento, int numero);

// One DatiRiepilogo: rate or nature, and what the supplier summed.
struct Riepilogo {
    double aliquota = 0;
    QString natura;
    double imponibile = 0, imposta = 0;
    std::optional<double> arrotondamento;
};
std::vector<Riepilogo> leggiRiepiloghi(const NodoXml* beniServizi);
// The rounding of a summary as a row at its rate.
Riga rigaArrotondamento(const Riepilogo& r, int numero);

// What the document's general data add to or take from its total beyond the rows: its discounts
// and surcharges (a percentage taken on the amount reached so far, from `base`) and its rounding.
double variazioneTotale(const NodoXml* datiDocumento, double base);

}  // namespace fpa
