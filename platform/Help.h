#pragma once
#include <QString>

namespace bv {

// The program's help file, opened at a context number with the desktop's viewer.
void setHelpFile(const QString& path);
QString helpFile();
void showHelp(int context);

}  // namespace bv
