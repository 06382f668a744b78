#pragma once
// A field's right-click menu used as a user does: the right button pressed on the field through its
// window (which makes the context-menu event, as the window system does), then the item clicked in
// the menu that pops up. Items by the caption the user reads: "Undo", "Redo", "Cut", "Copy", "Paste",
// "Delete", "Select All".
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

inline void dalMenuContestuale(QWidget* campo, const char* voce)
{
    ASSERT_NE(campo, nullptr);
    QWidget* bersaglio = campo;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(campo)) bersaglio = area->viewport();
    QWidget* finestra = bersaglio->window();
    ASSERT_NE(finestra->windowHandle(), nullptr);
    const QPoint dove = bersaglio->mapTo(finestra, bersaglio->rect().center());
    QTest::mousePress(finestra->windowHandle(), Qt::RightButton, {}, dove);
    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu popped up";
    QTest::mouseRelease(finestra->windowHandle(), Qt::RightButton, {}, dove);
    ASSERT_TRUE(menu->isVisible());
    QAction* azione = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == QLatin1String(voce)) azione = a;
    ASSERT_NE(azione, nullptr) << voce;
    ASSERT_TRUE(azione->isEnabled()) << voce;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(azione).center());
    ASSERT_FALSE(menu && menu->isVisible()) << voce;
}
