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

double comeNumero(const QString& testo, const char* elemento);
int comeIntero(const QString& testo, const char* elemento);
QDate comeData(const QString& testo, const char* elemento);
// An element present and not empty, converted; nullopt otherwise.
std::optional<double> numeroSe(const NodoXml* nodo, const char* nome);
std::optional<QDate> dataSe(const NodoXml* nodo, const char* nome);
std::optional<int> interoSe(const NodoXml* nodo, const char* nome);
QString testo(const NodoXml* nodo, const char* nome);
const NodoXml* figlio(const NodoXml* nodo, const char* nome);

// The description of a new zero-rate VAT row from the line's nature code.
QString descrizioneNatura(const QString& natura);

struct RifDdt {
    QString numero;
    std::optional<QDate> data;
    std::optional<int> riga;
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
};
struct Pagamento {
    QString condizioni, beneficiario, modalita, istituto, iban, codice;
    std::optional<QDate> dataRiferimento, scadenza;
    std::optional<int> giorni;
    std::optional<double> importo;
    qint64 modPagamento = 0;
};

// One DettaglioLinee; the transport document of the reference naming its line number.
Riga leggiRiga(const NodoXml* linea, const std::vector<RifDdt>& ddt);

}  // namespace fpa
