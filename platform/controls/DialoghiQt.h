/*
 * Declares the dialog service for programs with windows, whose calls wait for the user, except
 * progress, which returns at once with an object to update. A program calls usaDialoghiQt once its
 * QApplication exists and before it needs the default service.
 */
#pragma once
#include "platform/DialogService.h"

namespace bv {

// The real service: Qt's dialogs with Italian button texts.
class QtDialogService : public DialogService {
public:
    int message(const QString& text, const QString& caption, MsgIcon icon, int buttons) override;
    // Default arguments follow the static type of the call: these serve calls made on a
    // QtDialogService, while a call through DialogService takes those declared there.
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value,
                                 bool password = false) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter,
                     const QString& defaultExt = {}) override;
    QString saveFile(const QString& caption, const QString& dir, const QString& filter,
                     const QString& defaultExt = {}, const QString& fileName = {}) override;
    QString folder(const QString& caption, const QString& dir) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<int> choice(const QString& caption, const QString& prompt, const QStringList& items,
                              int current = 0) override;
    int showModal(QDialog& form) override;
    bool printer(QPrinter& printer) override;
    std::unique_ptr<Progress> progress(const QString& caption, std::function<void()> cancel) override;
};

// Makes Qt's dialogs the default service of a program with windows.
void usaDialoghiQt();

}  // namespace bv
