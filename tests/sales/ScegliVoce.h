#pragma once
#include "platform/controls/DBControls.h"

#include <QAbstractItemView>
#include <QTest>

// Chooses `voce` in a look-up as the user does: the list opened, the entry clicked.
inline void scegliVoce(bv::DBLookupComboBox* lista, const QString& voce)
{
    lista->setFocus();
    lista->showPopup();
    QAbstractItemView* vista = lista->view();
    const QModelIndex indice = vista->model()->index(lista->findText(voce), lista->modelColumn());
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(indice).center());
}
