#pragma once
// A form's button pressed as a user does: a click where it shows, its own click on a page not in front.
#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

inline void clicPulsante(QWidget& f, const char* nome)
{
    auto* b = f.findChild<QAbstractButton*>(QLatin1String(nome));
    ASSERT_NE(b, nullptr) << nome;
    if (b->isVisible()) QTest::mouseClick(b, Qt::LeftButton);
    else b->click();
}
