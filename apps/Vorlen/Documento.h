#pragma once
#include "Descrizioni.h"
#include "Modello.h"
#include "Richiesta.h"

#include <QImage>
#include <QString>

namespace vorlen {

// The firm that prints, from `ditta`.
struct Ditta {
    QString ragioneSociale, indirizzo, partitaIva, codiceFiscale, contatti;
    QString pec, responsabileDati;
    QImage logo;
};
Ditta leggiDitta(bv::Connection& c);

// What a card of a person tells about the processing of the data it shows: the firm as the
// controller and the text the firm keeps in the options.
struct Informativa {
    Ditta titolare;
    QString testo;
};
Informativa leggiInformativa(bv::Connection& c, const Ditta& ditta);

// One line of a document's printed VAT summary.
struct AliquotaStampata {
    QString descrizione, percentuale;
    double imponibile = 0, imposta = 0;
    double aliquota = 0;
};

// The document's own VAT summary (its kind's figures, read through the document engine).
std::vector<AliquotaStampata> riepilogoIvaDocumento(bv::Connection& c, const DescrizioneReport& d, const Tabella& dati);

// Everything a layout family draws from.
struct DatiReport {
    QString base;  // the report file's name without folder and extension
    DescrizioneReport descrizione;
    Tabella dati;
    std::vector<Tabella> sottoreport;
    QString parametro;
    bool orizzontale = false;
    Informativa informativa;  // cards of a person only
    std::vector<AliquotaStampata> riepilogoIva;  // documents of a kind with its summary
};

// The body of each family; pictures go to `p.immagini`.
QString corpoElenco(const DatiReport& r, Impaginato& p);
QString corpoDocumento(const DatiReport& r, Impaginato& p);
QString corpoScheda(const DatiReport& r, Impaginato& p);
QString corpoEtichette(const DatiReport& r, Impaginato& p);
QString corpoGrafico(const DatiReport& r, Impaginato& p);

// A document as its pages' footer names it: "Fattura n. 17/A del 05/03/2024".
QString titoloDocumento(const DatiReport& r);
// The PDF name of a document, after its kind, number (with series) and year ("Fattura_17_2024",
// "Nota_di_credito_3_A_2024"), of a card of one record after its title and key
// ("Scheda_di_assistenza_12"); empty for other reports.
QString nomeFileDocumento(const DatiReport& r);

// The main data and the sub-reports as CSV (";", decimal comma), for spreadsheets.
void scriviCsv(const Tabella& dati, const std::vector<Tabella>& sottoreport, const QString& file);

// A cell as the report shows it: dates dd/mm/yyyy, yes/no, amounts with two decimals, unit prices
// with the decimals they have (two to four), quantities and rates without useless decimals, all
// with the decimal comma; what shows as zero has no sign.
QString testoCella(const Tabella& t, const std::vector<QVariant>& riga, int colonna);
QString testoValore(const QVariant& v, QMetaType::Type tipo, const QString& colonna = {});
QString testoImporto(double v);
QString testoPrezzo(double v);
QString testoQuantita(double v);
bool colonnaNumerica(const Tabella& t, int colonna);
// The column of that name (any case), -1 when the query has none.
int indice(const Tabella& t, const QString& nome);
// The first of the named columns the query has, -1 when none.
int primoIndice(const Tabella& t, std::initializer_list<const char*> nomi);
QVariant valore(const Tabella& t, const std::vector<QVariant>& riga, const QString& nome);

}  // namespace vorlen
