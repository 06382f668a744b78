#pragma once
#include "TfrmSceltaSerie.h"

// The series chooser of new credit notes.
class TfrmSceltaFatturazioneNotaCr : public TfrmSceltaSerie {
    Q_OBJECT
public:
    explicit TfrmSceltaFatturazioneNotaCr(QWidget* parent = nullptr);
};

extern TfrmSceltaFatturazioneNotaCr* frmSceltaFatturazioneNotaCr;
