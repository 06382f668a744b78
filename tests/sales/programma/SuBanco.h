#pragma once
// The till (a new receipt from its list), the counter unloading and a purchase invoice of the list,
// each opened as a user opens it and shown while `passo` runs.
#include "core/forms/BaseForm.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "stock/TfrmScarico.h"
#include "support/ClicPulsante.h"
#include "support/ScriptedDialogs.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

// `indietro`: the receipt is left by "Indietro" once `passo` has run.
inline void suCassa(ScriptedDialogs& dialogs, const std::function<void(QWidget&)>& passo, bool indietro)
{
    dialogs.expectModal([&](QDialog&) {
        dialogs.expectModal([&](QDialog& f) {
            QApplication::setActiveWindow(&f);
            passo(f);
            if (indietro) clicPulsante(f, "spdIndietro");
            return int(QDialog::Accepted);
        });
        clicPulsante(*frmGrigliaRegCassa, "spdInserisci");
        return int(QDialog::Accepted);
    });
    apriRegistratoreCassa();
}

inline void suScarico(ScriptedDialogs& dialogs, const std::function<void(QWidget&)>& passo)
{
    dialogs.expectModal([&](QDialog& f) {
        QApplication::setActiveWindow(&f);
        passo(f);
        return int(QDialog::Accepted);
    });
    apriScarico();
}

// The purchase invoice `documento` of the list, on its rows' page, left by "Indietro".
inline void suCarico(ScriptedDialogs& dialogs, qint64 documento, const std::function<void(QWidget&)>& passo)
{
    TfrmGrigliaCarico& lista = istanza(frmGrigliaCarico);
    ASSERT_TRUE(lista.query()->locate(QStringLiteral("ID"), documento));
    dialogs.expectModal([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto& f = static_cast<TfrmCarico&>(d);
        f.PageControl1->setCurrentIndex(1);
        passo(f);
        clicPulsante(f, "spdIndietro");
        return int(QDialog::Accepted);
    });
    lista.spdAvantiClick();
}
