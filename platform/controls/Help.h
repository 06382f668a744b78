#pragma once
#include <QString>

class QWidget;

namespace bv {

// The program's help book, opened at the page of a context number in the program's own help window.
void setHelpFile(const QString& path);
QString helpFile();
void showHelp(int context);
// Closes the help window (the program ends) and lets go of the book.
void closeHelp();
QWidget* helpWindow();

// A control's help context is its own "HelpContext" property, else the nearest parent's within
// its window; 0 when none has one.
inline constexpr char kHelpContextProperty[] = "HelpContext";
void setHelpContext(QWidget* w, int context);
int helpContextOf(const QWidget* w);
// What every "Aiuto" button does: a press and a release of F1, received by the focused control of
// the button's window (by the window when nothing of it has the focus).
void premiF1(QWidget* button);

}  // namespace bv
