#pragma once
#include "core/forms/BaseForm.h"

class QPlainTextEdit;

// "Errori Anagrafica Articoli": the text the article list's anomaly check writes, shown beside
// the list; its context menu copies all of it or the selection.
class TfrmErroriAnagraficaArticoli : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmErroriAnagraficaArticoli(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;

public slots:
    void CopiaTutto1Click();
    void Copia1Click();
};

extern TfrmErroriAnagraficaArticoli* frmErroriAnagraficaArticoli;
