#pragma once
#include "Richiesta.h"

#include <QImage>
#include <QString>

#include <optional>

namespace vorlen {

// What one report shows.
struct Report {
    QString titolo;
    QString ditta;         // "" for no heading
    QString parametro;
    Tabella dati;
    std::vector<Tabella> sottoreport;
    std::optional<QImage> grafico;
    Tabella riepilogoGrafico;
    bool orizzontale = false;
};

// The report as a PDF file. Throws Errore when the file cannot be written.
void scriviPdf(const Report& r, const QString& file);
// The main data and the sub-reports as CSV (";", decimal comma), for spreadsheets.
void scriviCsv(const Report& r, const QString& file);

// A value as the report shows it: dates dd/mm/yyyy, yes/no, amounts with two decimals.
QString testoValore(const QVariant& v, QMetaType::Type tipo);
QString testoImporto(double v);

// A wide table's columns: those whose value is the same on every row go to a heading (empty ones
// are left out), the others to the table. A narrow table keeps every column in the table.
struct Disposizione {
    std::vector<int> intestazione;
    std::vector<int> tabella;
};
Disposizione disponi(const Tabella& t);
// Amount columns get a total: REAL columns but rates and unit prices.
bool daTotalizzare(const Tabella& t, int colonna);

}  // namespace vorlen
