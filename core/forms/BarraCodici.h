#pragma once

class QGridLayout;
class QLineEdit;
class QWidget;

// The code fields above a document's rows: the barcode, then the article code (F3 finds its row),
// each as wide as a code. What Enter does in them is the form's; so are the grid's columns from 5 on.
struct BarraCodici {
    QLineEdit* barre;
    QLineEdit* codice;
    QGridLayout* griglia;
};
BarraCodici barraCodici(QWidget* padre, const char* nomeBarre, const char* nomeCodice);
