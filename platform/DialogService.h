#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;

namespace bv {

// A long task's window: a bar, what the task is at and "Annulla"; it closes when destroyed.
class Progress {
public:
    virtual ~Progress();
    // `total` 0 while it is not known (the bar only shows that the task is alive).
    virtual void update(const QString& text, int value, int total) = 0;
};

enum class MsgIcon { None, Information, Warning, Error, Question };
enum MsgButton { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64 };

// Every message box, prompt, file dialog and modal show goes through the installed service,
// so tests can answer them from a script instead of blocking on a window.
class DialogService {
public:
    virtual ~DialogService();
    // Returns the button chosen (one MsgButton value); closing the box counts as mbCancel,
    // or mbOK for an OK-only box.
    virtual int message(const QString& text, const QString& caption, MsgIcon icon, int buttons) = 0;
    // std::nullopt when cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value,
                                         bool password = false) = 0;
    // Filters may be old-style ("JPEG Images (*.jpg)|*.jpg| Bitmap Images (*.bmp)|*.BMP") or Qt's.
    // "" when cancelled.
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter,
                             const QString& defaultExt = {}) = 0;
    virtual QString saveFile(const QString& caption, const QString& dir, const QString& filter,
                             const QString& defaultExt = {}, const QString& fileName = {}) = 0;
    virtual QString folder(const QString& caption, const QString& dir) = 0;
    virtual std::optional<QColor> color(const QColor& initial) = 0;
    // One of the items, by its index (`current` chosen at first); std::nullopt when cancelled.
    virtual std::optional<int> choice(const QString& caption, const QString& prompt, const QStringList& items,
                                      int current = 0) = 0;
    // Shows a form modally, owned by the active modal window; returns its result code.
    virtual int showModal(QDialog& form) = 0;
    // The system's print dialog over `printer`, which takes what the user chose; false when cancelled.
    virtual bool printer(QPrinter& printer) = 0;
    // Not modal, and shown only once the task has lasted a moment; `cancel` runs when the user
    // presses "Annulla". A service without windows shows nothing.
    virtual std::unique_ptr<Progress> progress(const QString& caption, std::function<void()> cancel);
};

// The installed service; without one, the default: the windows' own once a program with windows has set it
// (setDefaultDialogService), else a service without windows, which answers every question with its cancel.
DialogService& dialogs();
void setDialogService(DialogService* s);  // nullptr restores the default
void setDefaultDialogService(DialogService* s);

// "desc|pattern|desc|pattern" to Qt's "desc (pattern);;desc (pattern)"; a Qt filter is returned unchanged.
QString toQtFilter(const QString& filter);
// Appends ".ext" to a chosen file name that has no extension.
QString withDefaultExt(const QString& fileName, const QString& defaultExt);

// The boxes the program uses everywhere.
void messaggioAvviso(const QString& text);  // information, OK, "Messaggio di avviso"
void messaggioErrore(const QString& text);  // error, OK, "Messaggio di errore"
bool domanda(const QString& text, const QString& caption = QStringLiteral("Messaggio di avviso"));  // true on Yes

}  // namespace bv
