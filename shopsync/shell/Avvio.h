#pragma once
#include "shopsync/shell/Negozio.h"

#include <QApplication>

namespace shopsync {

// A synchroniser's application object: an error that escapes an event handler is shown and the
// program goes on, the operation that raised it ended.
class ApplicazioneSincronizzatore : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};


// A synchroniser from its start to its end: the Italian language, the title, the windows, the
// event loop. Returns the exit code.
int AvviaSincronizzatore(QApplication& app, const Negozio& negozio);

// Creates the windows and the data module and makes them the program's; destroyed with the object
// in the reverse order (tests: one run after another).
class Sincronizzatore {
public:
    explicit Sincronizzatore(const Negozio& negozio);
    ~Sincronizzatore();
    Sincronizzatore(const Sincronizzatore&) = delete;
    Sincronizzatore& operator=(const Sincronizzatore&) = delete;
};

}  // namespace shopsync
