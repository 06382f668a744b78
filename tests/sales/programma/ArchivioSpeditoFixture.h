#pragma once
// The shipped archive (its VAT rates, the options' standard rate empty) with a customer the invoice
// form chooses, for the tests of rows that must get a rate.
#include "core/DataModule.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "support/ClicPulsante.h"
#include "support/DataModuleFixture.h"
#include "support/SceltaLista.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

class ArchivioSpeditoTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        QFile spediti(QStringLiteral(":/schema/upgrade-006.sql"));
        ASSERT_TRUE(spediti.open(QIODevice::ReadOnly));
        conn().execScript(QString::fromUtf8(spediti.readAll()));
        ASSERT_TRUE(conn().scalar("select AliquotaIva from opzioni").isNull());
        iva22 = conn().scalar("select ID from Iva where Descrizione = 'Iva 22%'").toInt();
        iva10 = conn().scalar("select ID from Iva where Descrizione = 'Iva 10%'").toInt();
        ASSERT_GT(iva22, 0);
        ASSERT_GT(iva10, 0);
        conn().exec("insert into Clienti (ID, Cliente, NominativoVisualizzato, NominativoDocumenti, Annullato) values"
                    " (1, 'Rossi', 'Rossi', 'Mario Rossi', 0)");
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    void TearDown() override { TForm7::sceltaCliente = nullptr; }

    // As the options' form stores a choice: the rate and its record together (10 %), or none.
    void aliquotaStandard(bool impostata)
    {
        conn().exec("update opzioni set AliquotaIva = ?, Iva_Id = ?",
                    {impostata ? QVariant(10) : QVariant(), impostata ? QVariant(iva10) : QVariant()});
        form_DB->TableOpzioni->requery();
    }
    // A new invoice, withdrawn once `passo` has run.
    void suFattura(const std::function<void(QDialog&)>& passo)
    {
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            passo(form);
            dialogs.expectMessage(QStringLiteral("Sei sicuro di voler annullare l'inserimento ?"), bv::mbYes);
            clicPulsante(form, "spdAnnulla");
            return int(QDialog::Accepted);
        });
        istanza(frmGrigliaFatture).spdInserisciClick();
    }
    // The one document of the list open in its form while `passo` runs.
    void suDocumento(TfrmGrigliaDocumenti& lista, const std::function<void(QDialog&)>& passo)
    {
        lista.elenco().testata->requery();
        ASSERT_EQ(lista.elenco().testata->recordCount(), 1);
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            passo(form);
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }

    // The row's editor as it opens on a row without a rate, `quante` times one after the other: on
    // "Aliquota Iva", refusing to store the row without one, storing the one chosen.
    void attendiDomande(int quante, int& domande)
    {
        if (quante <= 0) return;
        dialogs.expectModal([this, quante, &domande](QDialog& d) {
            ++domande;
            auto* e = dynamic_cast<TfrmModificaRigheDocumento*>(&d);
            EXPECT_NE(e, nullptr);
            if (!e) return int(QDialog::Rejected);
            EXPECT_EQ(e->focusWidget(), e->DBLookupComboBox1);
            dialogs.expectMessage(QStringLiteral("Attenzione manca l'Aliquota Iva"));
            clicPulsante(*e, "spdIndietro");
            EXPECT_TRUE(e->isVisible());
            scegliDallaLista(e->DBLookupComboBox1, QStringLiteral("Iva 22%"));
            clicPulsante(*e, "spdIndietro");
            EXPECT_FALSE(e->isVisible());
            attendiDomande(quante - 1, domande);
            return int(QDialog::Accepted);
        });
    }

    int iva22 = 0, iva10 = 0;
    ScriptedDialogs dialogs;
};
