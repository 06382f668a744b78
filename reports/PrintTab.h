#pragma once
#include <QDate>

#include <span>

class QLineEdit;
class QWidget;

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
// year of `oggi`: their period fields `da` and `a` get 01/01 and 31/12 of it, whatever they
// showed; the form is shown modelessly.
void apriSuAnnoCorrente(QWidget& form, QLineEdit& da, QLineEdit& a, const QDate& oggi = QDate::currentDate());

// "Lifo": this computer's stock valuation, then its report (kind 52).
void StampaLifo();
