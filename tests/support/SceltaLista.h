#pragma once
// A lookup's item chosen as a user does: the list opened and the item clicked, so the combo's
// "activated" runs the form's handler (a key set in code runs none).
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

inline void scegliDallaLista(QComboBox* lista, const QString& voce)
{
    ASSERT_NE(lista, nullptr);
    const int riga = lista->findText(voce);
    ASSERT_GE(riga, 0) << voce.toStdString();
    lista->setFocus();
    lista->showPopup();
    QAbstractItemView* elenco = lista->view();
    const QRect dove = elenco->visualRect(elenco->model()->index(riga, lista->modelColumn()));
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, dove.center());
    ASSERT_EQ(lista->currentIndex(), riga);
}
