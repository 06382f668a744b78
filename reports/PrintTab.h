#pragma once
#include <QDate>

#include <span>

class QWidget;
class TForm1;

// The print tab's buttons that request a report at once: each sets its kind and calls the print
// dispatcher.
struct StampaDiretta {
    const char* pulsante;  // object name; its handler is the name followed by "Click"
    int codice;
};
std::span<const StampaDiretta> stampeDirette();

// Sets CodiceStampa and calls the dispatcher.
void richiediStampa(int codice);

// The analysis forms ("Invenduto", "Contabilità", "Storia Art.", "Profitti") open on the whole
// year of `oggi`: their fields maskDa and maskA get 01/01 and 31/12 of it, whatever they showed;
// the form is shown modelessly. Throws std::invalid_argument when the form lacks either field.
void apriSuAnnoCorrente(QWidget& form, const QDate& oggi = QDate::currentDate());

// "Lifo": this computer's stock valuation, then its report (kind 52).
void StampaLifo();

// Enables the print tab's direct requests and "Lifo" with their handlers. The buttons that open
// the print and analysis forms of other subsystems are connected when those forms exist (the
// analysis ones through apriSuAnnoCorrente).
void collegaTabStampe(TForm1& form);
