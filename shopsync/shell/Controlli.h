#pragma once
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace shopsync {

// A button of a window's tool bar, with its hint.
QToolButton* bottoneBarra(QWidget* padre, const char* nome, const QString& testo, const QString& suggerimento);
// A window's bold heading, the font enlarged by the factor.
QLabel* intestazione(QWidget* padre, const QString& testo, double ingrandimento);

}  // namespace shopsync
