#pragma once
#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Every form class of the program, each with the way the program makes its one instance (on the
// data module, which must be open). Used to look at all forms at once: the size test and the
// screenshot tool. A new form class gets one line here.
struct VoceCatalogo {
    QString classe;
    std::function<QWidget*()> crea;
};

const QList<VoceCatalogo>& catalogoForm();
