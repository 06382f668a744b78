#pragma once
// Small pieces that hand-built forms share.
#include <QApplication>
#include <QToolButton>

// The hourglass while a slow step runs, taken off however the step ends.
struct CursoreAttesa {
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
    CursoreAttesa(const CursoreAttesa&) = delete;
    CursoreAttesa& operator=(const CursoreAttesa&) = delete;
};

// A tool button showing its caption only.
inline QToolButton* bottone(QWidget* parent, const char* nome, const QString& testo, const QString& hint = {})
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(testo);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
