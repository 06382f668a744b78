/*
 * Seeds the repair-ticket tests with fixed rows and gives them shortcuts for tickets, single-value
 * queries and form input. Modal forms are driven by script: su queues an action in dialogs, then
 * opens the form, and the action runs while the form is shown. Inside it, clic and scrivi send
 * real mouse and key events to the widgets.
 */
#pragma once
#include "core/Reopening.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDate>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <functional>

// Two customers, two VAT rates, three articles (two of them spare parts), and helpers that write
// tickets and act on the ticket forms as a user does.
class AssistenzaTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // R2 has a price with three decimals and a barcode of exactly the eight characters set in
        // LungCodBarreInterni.
        conn().execScript(
            "insert into Clienti (ID, NominativoVisualizzato, Cliente, NominativoDocumenti, Annullato) values"
            " (1, 'Rossi Mario', 'Rossi Mario', 'Rossi Mario', 0), (2, 'Bianchi', 'Bianchi', 'Bianchi', 0);"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22%', 22), (2, 'Esente', 0);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id,"
            " Ricambio, annullato) values"
            " (1, 'R1', 'Spazzole', '800001', 10, 10, 0, 22, 1, 1, 0),"
            " (2, 'R2', 'Cinghia', '00000042', 5, 3.333, 0, 22, 1, 1, 0),"
            " (3, 'T1', 'Trapano', '800003', 4, 50, 0, 22, 1, 0, 0);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1, CodiciBarreInterni = 1, LungCodBarreInterni = 8;");
        riapriQuery(*dm);
    }

    // A ticket; `consegna` empty: still in the shop. Its Id.
    qint64 ticket(const QString& articolo, const QString& codice, int cliente, const QDate& arrivo,
                  const QDate& consegna = {}, const QVariant& valoreUnitario = {}, double sconto = 0,
                  double aliquota = 22)
    {
        // An invalid delivery date is stored as null. The VAT record follows from the rate: 22
        // takes record 1, anything else record 2, the exempt one, even for a rate such as 10.
        conn().exec("insert into Assistenza (Articolo, Codice, Cliente_ID, DataConsegnaNegozio, DataConsegnaCliente,"
                    " ValoreUnitario, Sconto, AliquotaIva, Iva_ID) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {articolo, codice, cliente, bv::dateText(arrivo),
                     consegna.isValid() ? QVariant(bv::dateText(consegna)) : QVariant(), valoreUnitario, sconto, aliquota,
                     aliquota == 22 ? 1 : 2});
        return conn().lastInsertId();
    }
    double giacenza(int articolo) { return conn().scalar("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
    QVariant valore(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p); }

    // The form shown modally by `apri` while `azione` runs on it.
    template <class F>
    void su(F*& form, const std::function<void()>& apri, const std::function<void(F&)>& azione)
    {
        // Queued before apri, which returns only once the modal form has closed. The form pointer
        // is captured by reference and read when the form shows, so apri may be what creates it.
        dialogs.expectModal([&form, azione](QDialog&) {
            azione(*form);
            return int(QDialog::Accepted);
        });
        apri();
    }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void scrivi(QLineEdit* e, const QString& testo)
    {
        e->setFocus();
        e->selectAll();
        // Typing an empty text would send no key at all, so Backspace deletes the selection
        // instead.
        if (testo.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, testo);
        // Commits at once, without waiting for the focus to move elsewhere.
        if (auto* d = qobject_cast<bv::DBEdit*>(e)) d->commit();
    }

    ScriptedDialogs dialogs;
};
