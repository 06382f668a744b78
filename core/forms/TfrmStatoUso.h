#pragma once
#include "EditorDescrizioni.h"

// The usage state (`StatoUso`) of an item handed in for repair, chosen by the service tickets.
class TfrmStatoUso : public EditorDescrizioni {
    Q_OBJECT
public:
    explicit TfrmStatoUso(QWidget* parent = nullptr);
};

extern TfrmStatoUso* frmStatoUso;
