#pragma once
#include "core/forms/ListForm.h"

class QLineEdit;

// The exchange system's rejection codes (PA_Errori, read only), narrowed by code and title.
class TfrmGrigliaErroriFatturazioneElettronica : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaErroriFatturazioneElettronica(QWidget* parent = nullptr);

    // What the main window does before showing the list: empty search fields, every code.
    void apri();

    QLineEdit* Edit2 = nullptr;  // "Codice"
    QLineEdit* Edit4 = nullptr;  // "Titolo"

public slots:
    void spdRicaricaClick() { spdAggiornaClick(); }
};

extern TfrmGrigliaErroriFatturazioneElettronica* frmGrigliaErroriFatturazioneElettronica;
