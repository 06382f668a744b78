#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

// The period of an accounting print, as the user typed it (dd/mm/yyyy) and as dates.
struct PeriodoStampa {
    QDate da, a;
    QString testoDa, testoA;

    // Throws bv::ConvertError when a text is not a date.
    static PeriodoStampa daTesti(const QString& da, const QString& a);
    // The bounds as bound values: from the first moment of the first day through the end of the
    // last day, so documents of the last day count whatever their time of day.
    QVariantList limiti() const;
    // "Dal <start> al <end>", as typed.
    QString descrizione() const;
};

// A sales row's taxable amount in SQL: quantity × price less its one discount, 0 without either;
// `righe` names the row table.
QString importoVenditaSql(const char* righe);

// A document row's VAT-rate record in SQL: the one it names, else (a row written without one, or
// naming one since deleted) the plain record of its rate, so that the registers and the
// settlement count every row the balance counts; 0 when no record has the rate.
QString ivaRigaSql(const char* righe);
