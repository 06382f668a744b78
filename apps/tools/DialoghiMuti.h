#pragma once
#include "platform/DialogService.h"

#include <cstdio>

// The pictures of the windows wait for nobody: a message is printed and answered "no" / cancelled.
class DialoghiMuti : public bv::DialogService {
public:
    int message(const QString& text, const QString&, bv::MsgIcon, int buttons) override
    {
        std::fprintf(stderr, "  messaggio: %s\n", qPrintable(text.simplified()));
        return (buttons & bv::mbNo) ? bv::mbNo : (buttons & bv::mbCancel) ? bv::mbCancel : bv::mbOK;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString folder(const QString&, const QString&) override { return {}; }
    std::optional<QColor> color(const QColor&) override { return {}; }
    std::optional<int> choice(const QString&, const QString&, const QStringList&, int) override { return {}; }
    int showModal(QDialog&) override { return 0; }
    bool printer(QPrinter&) override { return false; }
};
