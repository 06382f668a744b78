#pragma once
#include <QApplication>

#include <exception>

// The main program's application object: an error that escapes an event handler is shown by the
// application's error display and the program goes on, as every handler relies on.
class ApplicazioneBrenvolt : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// The application's error display: a box with the error's text.
void mostraErroreApplicazione(const std::exception& e);

// The main program from its start to its end: one copy per user, the splash with its printer
// check, the Italian language, the forms in their order, the event loop. Returns the exit code.
int AvviaProgramma(QApplication& app);

// Loads Qt's own Italian texts (standard dialog buttons) and sets the Italian locale.
void impostaItaliano(QApplication& app);
