#pragma once
#include <QString>

class QWidget;

namespace bv {

// What the user knows a field by: the caption of its label on the form (the label it is the buddy of,
// else the label just before it in its layout), else its accessible name, else `ripiego`.
QString nomeDelCampo(const QWidget* campo, const QString& ripiego);

}  // namespace bv
