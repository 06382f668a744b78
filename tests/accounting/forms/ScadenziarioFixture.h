/*
 * Fills a test archive with customers, suppliers, invoices and instalments, then reopens the data
 * module's queries so that forms see them. Tests deriving from it add banks or switch an option
 * through the helpers, click real buttons and check the outcome with direct SQL.
 */
#pragma once
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QDate>
#include <QTest>

// Customer 1, supplier 7, payment mode 1, bank 1; sales invoices 10 (n° 15, series A) and 11
// (n° 16), purchase invoice 20 (n° 15). Instalments: 1 "F" due yesterday, 2 "N" due today,
// 3 "C" due tomorrow, all unpaid; 4 "B" and 5 "F" paid; 6 without a kind.
class ScadenziarioTest : public DataModuleTest {
protected:
    // Needs conn() and dm ready beforehand. The invoices go in before the instalments that refer
    // to them.
    void SetUp() override
    {
        // Offsets count from the current day, so an instalment due yesterday is overdue whatever
        // day the tests run. The invoice dates are fixed.
        const auto giorno = [](int d) { return bv::dateText(QDate::currentDate().addDays(d)); };
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione) values (1, 'Rimessa diretta'), (2, 'Bonifico');"
            "insert into Bank (Id, Banca, Iban, Annullato) values (1, 'Banca Uno', 'IT60X0542811101000000123456', 0);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Annullato) values (1, 'Rossi', 'Mario Rossi', 0);"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0);"
            "insert into fattura (ID, Carico, FattNota, Num, SerieFatturazione, Data, Cliente_ID, Fornitore_ID) values"
            " (10, 0, 0, 15, 'A', '2026-01-10 00:00:00', 1, 0), (11, 0, 1, 16, '', '2026-01-11 00:00:00', 1, 0),"
            " (20, 1, 0, 15, '', '2026-01-12 00:00:00', 0, 7);");
        // A negative giorno lies in the past, and a null tipo is stored as a null Tipo.
        const struct {
            int id, fattura;
            const char* tipo;
            int giorno;
            bool pagata;
        } rate[] = {{1, 10, "F", -1, false}, {2, 11, "N", 0, false}, {3, 20, "C", 1, false},
                    {4, 20, "B", -5, true},  {5, 10, "F", -3, true}, {6, 10, nullptr, -2, false}};
        for (const auto& r : rate) {
            // Invoice 20 is the purchase, so its instalments get customer 0 and supplier 7; the
            // others get customer 1 and supplier 0.
            const bool fornitore = r.fattura == 20;
            // A paid instalment is given its due date as payment date: number 4 is due and paid
            // five days ago. Unpaid ones get a null payment date.
            conn().exec("insert into FatturaScadenze (Id, Fattura_ID, Tipo, Numero, Operazione, DataScadenza, Importo,"
                        " ModPagamento_Id, Banca_ID, Cliente_id, Fornitore_id, Pagato, DataPagamento, Dettagli)"
                        " values (?, ?, ?, 1, ?, ?, 100, 1, 1, ?, ?, ?, ?, 'bonifico')",
                        {r.id, r.fattura, r.tipo ? QVariant(QString::fromLatin1(r.tipo)) : QVariant(),
                         QStringLiteral("Rata %1").arg(r.id), giorno(r.giorno), fornitore ? 0 : 1, fornitore ? 7 : 0,
                         r.pagata ? 1 : 0, r.pagata ? QVariant(giorno(r.giorno)) : QVariant()});
        }
        // Comes last, since queries opened earlier would not show rows inserted behind them.
        riapriQuery(*dm);
    }
    // Banks 2 "Carige" and 3 "Sella" beside bank 1, listed by the forms.
    void altreBanche()
    {
        conn().exec("insert into Bank (Id, Banca, Iban, Annullato) values (2, 'Carige', 'IT02L1234512345123456789012', 0),"
                    " (3, 'Sella', 'IT03M1234512345123456789013', 0)");
        riapriQuery(*dm);
    }
    // Changes only the stored option and does not reopen the queries.
    void opzionePrimaNota(bool on) { conn().exec("update opzioni set DuplicaFatturazioneInPrimaNota = ?", {on ? 1 : 0}); }
    // Reads the database directly, so it shows what was really stored and not what a form still
    // holds unsaved.
    QVariant valore(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p); }
    // Sends a mouse press and release through Qt's event handling, as a user's click would.
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    ScriptedDialogs dialogs;
};
