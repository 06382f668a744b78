#pragma once
#include "core/forms/DetailForm.h"

namespace bv { class DBText; }

// One rejection code of the exchange system, read-only: the current row of
// TableErroriScartoFatturazioneElettronica, which its list shares.
class TfrmDettaglioErroriFatturazioneElettronica : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmDettaglioErroriFatturazioneElettronica(QWidget* parent = nullptr);

    bv::DBText* DBText1 = nullptr;  // Codice
    bv::DBText* DBText2 = nullptr;  // Titolo
    bv::DBText* DBText3 = nullptr;  // Descrizione
    bv::DBText* DBText4 = nullptr;  // Suggerimenti
};

extern TfrmDettaglioErroriFatturazioneElettronica* frmDettaglioErroriFatturazioneElettronica;
