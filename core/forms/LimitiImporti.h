#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// What a row or a document holds (kImportoMassimo) bounds every number a form takes, where it is
// typed: a barcode read into an amount or a quantity is refused naming the field, never stored.

// Every number field of `modulo` takes less than that, refused as a text that is not a number is,
// with its caption ("Prezzo Finale"; a discount after a "+" by its column, "Sconto 2"). Detail forms
// do it as they show.
void LimitaImporti(QWidget* modulo);

// A number typed into a field bound to no record (a bulk change, the till's quick row): false, told
// naming the field and with the text selected for the user to put right, when it is past that.
bool ImportoDigitatoAmmesso(QLineEdit* campo, double valore, const QString& nome);
