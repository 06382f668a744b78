// Refused in a layer without widgets, whose include path holds Qt's root all the same; admitted in one
// with widgets.
#include <QtWidgets/QMessageBox>
