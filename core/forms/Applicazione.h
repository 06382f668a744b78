#pragma once
#include <QApplication>
#include <QString>

class QWidget;

#include <exception>

// The application object of every program of the suite: an error that escapes an event handler is
// shown by the application's error display and the program goes on, as every handler relies on.
class ApplicazioneBrenvolt : public QApplication {
public:
    // Qt's dialogs become the program's default dialog service.
    ApplicazioneBrenvolt(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // The caption of the error display ("Brenvolt" unless a program names itself).
    void setTitoloErrori(const QString& titolo) { m_titoloErrori = titolo; }

private:
    QString m_titoloErrori = QStringLiteral("Brenvolt");
};

// The application's error display: a box with the error's text.
void mostraErroreApplicazione(const std::exception& e, const QString& titolo = QStringLiteral("Brenvolt"));

// For a watcher with no screen to look at (a test that starts the programs as they are installed): with
// BRENVOLT_ESITO_AVVIO in its environment a program tells on standard error every message and modal
// window it shows and, once its start-up is over, the window it reached and the archive it has open
// (none: ""), then ends. Without the variable nothing is told.
void avvioConcluso(const QWidget& finestra, const QString& archivioAperto);

// Loads Qt's own Italian texts (standard dialog buttons) and sets the Italian locale.
void impostaItaliano(QApplication& app);
