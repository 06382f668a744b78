#pragma once
#include "SchedaSingola.h"

#include <QColor>

// The swatch of a colour: a small square of the colour held, inside the cell.
class Campione : public QWidget {
    Q_OBJECT
public:
    explicit Campione(QWidget* parent = nullptr);
    QColor colore;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// The colours, one row at a time, each with its colour number (red + 256 × green + 65536 × blue).
class TfrmColoriDett : public SchedaSingola {
    Q_OBJECT
public:
    explicit TfrmColoriDett(QWidget* parent = nullptr);

    Campione* StringGrid1 = nullptr;

public slots:
    void Button1Click();  // the swatch follows the current row
    void Button2Click();  // Trova
    void StringGrid1DblClick() { Button2Click(); }

protected:
    void nuovaRiga() override;
    void eliminaRiga() override;
};

extern TfrmColoriDett* frmColoriDett;
