/*
 * Checks the customer detail form, the customer list and the name routines behind them, with one
 * test for the supplier form. The form edits the current row of dm->Table7, so the fixture stores
 * a valid customer and places the table on it before taking the form. A save runs the required
 * checks in order, stores the row and copies a changed name to the document tables, and
 * SalvataggioFallito tells whether it was stopped. Results are read back by SQL, since the dataset
 * can hold values that were not stored.
 */
#include "core/DataModule.h"
#include "core/SchedeNuove.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "registries/PartiesRoutines.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmClientiDett.h"
#include "registries/TfrmFornitDett.h"
#include "support/ClicPulsante.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class Clienti : public DataModuleTest {
protected:
    // This row passes each required check as it stands, so a test has to spoil just what it is
    // about. The tests also count on it being the sole customer at the start.
    void SetUp() override
    {
        conn().exec("insert into Clienti (Cliente, NominativoVisualizzato, NominativoDocumenti, IdPaese, Sede_Nazione, Citta, "
                    "Cap, Via, Iva, Codice) values ('Rossi Srl', 'Rossi Srl', 'Rossi Srl', 'IT', 'IT', 'Roma', '00184', "
                    "'Via Nazionale', '01234567897', '')");
        id = conn().lastInsertId();
        dm->Table7->requery();
        dm->Table7->locate("Id", id);
        dett = &istanza(frmClientiDett);
    }
    // Reads the stored value, not the one in the form. The column name is spliced into the SQL
    // because a placeholder can stand for a value but not for a name.
    QVariant col(const char* c) { return conn().scalar(QStringLiteral("select %1 from Clienti where Id = ?").arg(c), {id}); }
    // Writes past the dataset, which therefore has to be read again and put back on the customer
    // before the form is used.
    void aggiorna(const QString& set)
    {
        conn().exec(QStringLiteral("update Clienti set %1 where Id = ?").arg(set), {id});
        dm->Table7->requery();
        dm->Table7->locate("Id", id);
    }
    // The flag is raised by hand because a change made by SQL gives the form no keystroke to
    // notice.
    void salva()
    {
        dett->RecordModificato = 1;
        dett->spdSalvaClick();
    }
    ScriptedDialogs dialogs;
    qint64 id = 0;
    TfrmClientiDett* dett = nullptr;
};

TEST_F(Clienti, RequiredChecksStopAtTheFirstFailureInTheirOrder)
{
    // Many rows break two or more rules at once to pin the order: with both Citta and Cap null the
    // message is about the town. A margin of 0 counts as not set, so a discount of 5 beside it
    // saves. The seven X are accepted in small letters too, and without a VAT number a foreign
    // customer may have another code.
    const struct {
        const char* guasto;
        const char* messaggio;  // nullptr: the row saves
    } casi[] = {
        {"Cliente = null, Cognome = null, Via = null", "Attenzione manca la ragione sociale o il cognome del Cliente "},
        {"Cliente = null, Cognome = 'Bianchi', Nome = null, IdPaese = null", "Attenzione manca il Nome"},
        {"IdPaese = null, Sede_Nazione = null", "Attenzione manca nazionalità!"},
        {"Sede_Nazione = null, Citta = null", "Attenzione manca nazione della sede!"},
        {"Citta = null, Cap = null", "Attenzione manca il comune della sede!"},
        {"Cap = '', Via = ''", "Attenzione manca il cap della sede!"},
        {"Via = ''", "Attenzione manca l'indirizzo della sede!"},
        {"Sconto = 5, Margine = 10", "Attenzione e' necessario impostare o lo sconto oppure la percentuale di ricarico"},
        {"Sconto = 5, Margine = 0", nullptr},
        {"PubblicaAmministrazione = 1, CodiceUnivocoUfficio = null", "Attenzione manca il codice destinatario"},
        {"IdPaese = 'FR', Codice = 'ABC1234'", "Attenzione per le aziende straniere il codice destinatario deve essere XXXXXXX!"},
        {"IdPaese = 'FR', Codice = 'xxxxxxx'", nullptr},
        {"IdPaese = 'FR', Iva = null, Codice = 'ABC1234'", nullptr},
        {"StabileOrganizzazione = 1", "Attenzione manca l'Indirizzo dello Stabile dell'organizzazione"},
        {"StabileOrganizzazione = 1, StabileOrganizzazione_Indirizzo = 'Via A'", "Attenzione manca il Cap dello Stabile"},
        {"StabileOrganizzazione = 1, StabileOrganizzazione_Indirizzo = 'Via A', StabileOrganizzazione_CAP = '001'",
         "deve essere di almeno 5 Caratteri !"},
        {"StabileOrganizzazione = 1, StabileOrganizzazione_Indirizzo = 'Via A', StabileOrganizzazione_CAP = '00100'",
         "Attenzione manca il Comune dello Stabile dell'organizzazione"},
        {"StabileOrganizzazione = 1, StabileOrganizzazione_Indirizzo = 'Via A', StabileOrganizzazione_CAP = '00100', "
         "StabileOrganizzazione_Comune = 'Roma'",
         "Attenzione manca la Nazione dello Stabile dell'organizzazione"},
        {"RappresentanteFiscale = 1", "Attenzione manca la Partita Iva"},
        {"RappresentanteFiscale = 1, RappresentanteFiscale_IdCodice = '123'", "Attenzione manca la Nazione"},
        {"RappresentanteFiscale = 1, RappresentanteFiscale_IdCodice = '123', RappresentanteFiscale_Nazione = 'DE'",
         "Attenzione manca la Ragione sociale oppure Nome e Cognome"},
    };
    // Undoes the previous case. The columns of the permanent establishment keep their old values,
    // which does no harm because their checks depend on the flag, set to 0 here.
    const QString valido = QStringLiteral(
        "Cliente = 'Rossi Srl', Cognome = null, Nome = null, IdPaese = 'IT', Sede_Nazione = 'IT', Citta = 'Roma', Cap = '00184', "
        "Via = 'Via Nazionale', Iva = '01234567897', Codice = '', Sconto = 0, Margine = 0, PubblicaAmministrazione = 0, "
        "StabileOrganizzazione = 0, RappresentanteFiscale = 0");
    for (const auto& c : casi) {
        aggiorna(valido + QStringLiteral(", ") + QString::fromUtf8(c.guasto));  // the rightmost value of a column holds
        if (c.messaggio) dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        salva();
        EXPECT_EQ(dett->SalvataggioFallito, c.messaggio ? 1 : 0) << c.guasto;
        // The save must have shown the queued message; the texts may be just a part of the one
        // shown.
        EXPECT_TRUE(dialogs.done()) << c.guasto;
        // A refused save leaves the row in editing. Without this the next case would start from
        // pending values instead of the row it writes by SQL.
        dm->Table7->cancel();
    }
    for (const auto& m : dialogs.messages()) EXPECT_EQ(m.caption, "Messaggio di errore") << m.text.toStdString();
}

TEST_F(Clienti, VatNumberLeftIsCheckedThenLookedUpAmongTheOthers)
{
    // The fixture's customer already has 01234567897, so that number is now stored twice and the
    // other one twice as well.
    conn().exec("insert into Clienti (Cliente, Iva) values ('A', '12345678903'), ('B', '12345678903'), ('C', '01234567897')");
    const struct {
        // In the first case the customer's own row is not counted, hence 1 and not 2. The last
        // digit is a check digit: in 12345678903 the odd places add up to 25 and the doubled even
        // ones, less 9 when above 9, to 22; 47 needs 3 to reach 50. Ten digits, a letter or a
        // quote give the same message as a wrong check digit, and an empty field gives none.
        const char* iva;
        const char* messaggio;  // nullptr: nothing to say
    } casi[] = {
        {"01234567897", "è già presente in altri 1 Record."},
        {"12345678903", "Attenzione la partita Iva 12345678903 è già presente in altri 2 Record."},
        {"00803050962", nullptr},
        {"00803050963", "Attenzione la partita Iva appena inserita non è valida!!!"},
        {"0080305096", "Attenzione la partita Iva appena inserita non è valida!!!"},
        {"0080305096A", "Attenzione la partita Iva appena inserita non è valida!!!"},
        {"12345678903' or '1'='1", "Attenzione la partita Iva appena inserita non è valida!!!"},
        {"", nullptr},
    };
    for (const auto& c : casi) {
        dett->DBEdit9->setText(QString::fromUtf8(c.iva));
        if (c.messaggio) dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        // setText moves no focus, so the exit handler is called directly.
        dett->DBEdit9Exit();
        EXPECT_TRUE(dialogs.done()) << c.iva;
        EXPECT_EQ(dett->DBEdit9->text(), QString::fromUtf8(c.iva));  // a warning only: the value stays
    }
    // Messages are kept in order of appearance, so index 1 is the one for the number found in two
    // other rows.
    EXPECT_EQ(dialogs.messages().at(1).caption, "Attenzione si è caricato un cliente già presente in archivio");
    // A fiscal code with an apostrophe is a value, not SQL.
    conn().exec("insert into Clienti (Cliente, CodFiscale) values ('D', 'RSS''X')");
    dett->DBEdit11->setText("RSS'X");
    dialogs.expectMessage("Attenzione il Codice fiscale RSS'X è già presente in altri 1 Record.");
    dett->DBEdit11Exit();
    EXPECT_TRUE(dialogs.done());
}

// Typed and left with Return, a recipient code of the wrong length or with other characters than
// letters and digits is warned at once, as the VAT number is; the value stays and is saved.
TEST_F(Clienti, ACodeOfTheWrongShapeIsWarnedWhereItIsTyped)
{
    // "ABC-123" has the right length, so it reaches the check on the characters. The last case
    // puts a wrong code back in DBEdit8, so that the end of the test can show it stored.
    const struct {
        bv::DBEdit* campo;
        const char* testo;
        const char* avviso;  // nullptr: nothing to say
    } casi[] = {
        {dett->DBEdit8, "ABC12", "Attenzione il codice sdi appena inserito non è valido: deve essere di 7 caratteri, ne ha 5!"},
        {dett->DBEdit8, "ABC-123", "Attenzione il codice sdi appena inserito non è valido: deve contenere solo lettere e cifre!"},
        {dett->DBEdit8, "abc1234", nullptr},
        {dett->DBEdit8, "XXXXXXX", nullptr},
        {dett->DBEdit14, "UFABCDE",
         "Attenzione il codice univoco ufficio appena inserito non è valido: deve essere di 6 caratteri, ne ha 7!"},
        {dett->DBEdit14, "UFABCD", nullptr},
        {dett->DBEdit8, "ABC12", "deve essere di 7 caratteri, ne ha 5!"},
    };
    dialogs.expectModal([&](QDialog& form) {
        // Focus widgets exist only in the active window; without this the check on focusWidget
        // below would prove nothing.
        QApplication::setActiveWindow(&form);
        dett->PageControl1->setCurrentIndex(1);
        for (const auto& caso : casi) {
            SCOPED_TRACE(caso.testo);
            // Queued before the keys because the message opens while the Return key is still being
            // handled.
            if (caso.avviso) dialogs.expectMessage(QString::fromUtf8(caso.avviso));
            QTest::mouseClick(caso.campo, Qt::LeftButton);
            // The same field comes back in several cases, so the old text has to be replaced and
            // not added to.
            caso.campo->selectAll();
            QTest::keyClicks(caso.campo, QString::fromLatin1(caso.testo));
            QTest::keyClick(caso.campo, Qt::Key_Return);
            // Even after a warning the focus goes on to another widget: the user is not held in
            // the field.
            EXPECT_NE(QApplication::focusWidget(), caso.campo);
            EXPECT_TRUE(dialogs.done());
        }
        // Closes with "ABC12" still in the field; a wrong length does not stop the save of this
        // customer.
        QTest::mouseClick(dett->speedButton(QStringLiteral("spdIndietro")), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dett->apri();
    EXPECT_TRUE(dialogs.done());
    const QSqlRecord r = conn().firstRow(QStringLiteral("select Codice, CodiceUnivocoUfficio from Clienti where Id = ?"), {id});
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("ABC12"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("UFABCD"));
}

// Adds one row for each of two customers to every table in the list, all named 'vecchio'. The
// second customer shows whether a copy goes beyond the one it is meant for. The base SetUp has to
// run first because it sets the id used here.
class NomiDocumenti : public Clienti {
protected:
    void SetUp() override
    {
        Clienti::SetUp();
        conn().exec("insert into Clienti (Cliente) values ('Altro')");
        altro = conn().lastInsertId();
        for (const QString& t : tabelle)
            for (const qint64 c : {id, altro})
                conn().exec(QStringLiteral("insert into %1 (Cliente_ID, Cliente) values (?, 'vecchio')").arg(t), {c});
    }
    // One entry for each table, in the order of the list, so entry 0 is fattura. The names of
    // several rows are joined with commas: an extra or missing row changes the text.
    QStringList nomi(qint64 cliente)
    {
        QStringList out;
        for (const QString& t : tabelle)
            out << conn().scalar(QStringLiteral("select group_concat(Cliente) from %1 where Cliente_ID = ?").arg(t), {cliente}).toString();
        return out;
    }
    // The expected lists are built with 7 entries, and 6 without fattura, so a table added here
    // changes those numbers too.
    const QStringList tabelle{"fattura", "Calendario", "PreventiTestata", "ContrattiTestata", "OrdiniClientiTestata", "Ddt",
                              "RegCassaTestata"};
    qint64 altro = 0;
};

TEST_F(NomiDocumenti, ANewNameReachesEveryHeaderTableOfThatCustomer)
{
    dett->DBEdit1->setFocus();
    dett->DBEdit1->selectAll();
    // Typed by keys as the user would. The ASSERT that follows shows that typing alone raises
    // NominativoModificato; the save lowers it once the copies are made.
    QTest::keyClicks(dett->DBEdit1, "Rossi e Figli Srl");
    ASSERT_EQ(dett->NominativoModificato, 1);
    salva();
    EXPECT_EQ(dett->SalvataggioFallito, 0);
    EXPECT_EQ(dett->NominativoModificato, 0);
    EXPECT_EQ(col("NominativoVisualizzato").toString(), "Rossi e Figli Srl");
    EXPECT_EQ(nomi(id), QStringList(7, "Rossi e Figli Srl"));
    EXPECT_EQ(nomi(altro), QStringList(7, "vecchio"));
}

// An invoice and a credit note already exported keep the name their file was sent with, and print
// it again; the customer's invoice not exported takes the new one.
TEST_F(NomiDocumenti, AnExportedDocumentKeepsTheNameItWasSentWith)
{
    conn().exec("insert into fattura (Carico, FattNota, Cliente_ID, Cliente, EsportatoXml) values"
                " (0, 0, ?, 'Come inviata', 1), (0, 1, ?, 'Come inviata', 1)",
                {id, id});
    dett->DBEdit1->setFocus();
    dett->DBEdit1->selectAll();
    QTest::keyClicks(dett->DBEdit1, "Rossi e Figli Srl");
    salva();
    EXPECT_EQ(dett->SalvataggioFallito, 0);
    // The inner select sets the order before the names are joined: first the fixture's invoice,
    // not exported, then the two inserted above.
    EXPECT_EQ(conn().scalar("select group_concat(Cliente || ':' || EsportatoXml, ',') from (select Cliente, EsportatoXml"
                            " from fattura where Cliente_ID = ? order by ID)",
                            {id})
                  .toString(),
              "Rossi e Figli Srl:0,Come inviata:1,Come inviata:1");
    // Entry 0 is skipped because fattura now holds three names for this customer; the other six
    // tables have one row each.
    EXPECT_EQ(nomi(id).mid(1), QStringList(6, "Rossi e Figli Srl"));
}

TEST_F(NomiDocumenti, ARefusedCopyLeavesEveryTableAsItWas)
{
    conn().exec("update Clienti set NominativoDocumenti = 'Nuovo' where Id = ?", {id});
    // The abort undoes just the statement that hit the trigger. That all seven tables still read
    // 'vecchio' afterwards therefore depends on the routine undoing its earlier updates itself.
    conn().exec("create trigger blocca before update on RegCassaTestata begin select raise(abort, 'bloccato'); end");
    EXPECT_THROW(CopiaNominativoCliente(conn(), id), bv::DbError);
    EXPECT_EQ(nomi(id), QStringList(7, "vecchio"));
    conn().exec("drop trigger blocca");
    // The same call succeeds once the trigger is gone, so the failure left no half-open work on
    // the connection.
    CopiaNominativoCliente(conn(), id);
    EXPECT_EQ(nomi(id), QStringList(7, "Nuovo"));
}

// The copy refused (another workstation, a broken document): the form stays in editing with the
// name typed, nothing is stored, and the next "Indietro" stores the name and its copies together.
TEST_F(NomiDocumenti, ARefusedCopyKeepsTheTypedNameForTheNextIndietro)
{
    conn().exec("create trigger blocca before update on RegCassaTestata begin select raise(abort, 'bloccato'); end");
    dett->DBEdit1->setFocus();
    dett->DBEdit1->selectAll();
    QTest::keyClicks(dett->DBEdit1, "Rossi e Figli Srl");
    // The text raised by the trigger reaches the user inside the form's message.
    dialogs.expectMessage("bloccato");
    salva();
    EXPECT_EQ(dett->SalvataggioFallito, 1);
    // Left at 1, so that "Indietro" below saves again without another keystroke.
    EXPECT_EQ(dett->RecordModificato, 1);
    EXPECT_EQ(dett->DBEdit1->text(), "Rossi e Figli Srl");
    // The customer's own row is still the old one as well: it is stored together with the copies
    // or not at all.
    EXPECT_EQ(col("Cliente").toString(), "Rossi Srl");
    EXPECT_EQ(nomi(id), QStringList(7, "vecchio"));

    conn().exec("drop trigger blocca");
    dett->spdIndietroClick();
    EXPECT_EQ(dett->SalvataggioFallito, 0);
    EXPECT_EQ(col("Cliente").toString(), "Rossi e Figli Srl");
    EXPECT_EQ(nomi(id), QStringList(7, "Rossi e Figli Srl"));
    EXPECT_TRUE(dialogs.done());
}

// The supplier form copies its name into the purchase invoices the same way.
TEST_F(Clienti, ARefusedSupplierNameCopyKeepsTheTypedNameForTheNextIndietro)
{
    conn().exec("insert into Fornitor (Fornitore) values ('Verdi Spa')");
    const qint64 fornitore = conn().lastInsertId();
    conn().exec("insert into fattura (Carico, Fornitore_ID, Fornitore) values (1, ?, 'Verdi Spa')", {fornitore});
    dm->Table9->requery();
    ASSERT_TRUE(dm->Table9->locate("Id", fornitore));
    TfrmFornitDett& f = istanza(frmFornitDett);
    // Joins the supplier's stored name and the one on the purchase invoice, so one comparison
    // shows whether the two moved together.
    const auto nomi = [&] {
        return conn().scalar("select Fornitore from Fornitor where Id = ?", {fornitore}).toString() + "|" +
               conn().scalar("select Fornitore from fattura where Fornitore_ID = ?", {fornitore}).toString();
    };
    // Here the table blocked is fattura, where the supplier's name is copied to.
    conn().exec("create trigger blocca before update on fattura begin select raise(abort, 'bloccato'); end");
    f.DBEdit1->setFocus();
    f.DBEdit1->selectAll();
    QTest::keyClicks(f.DBEdit1, "Verdi e Figli Spa");
    dialogs.expectMessage("bloccato");
    f.RecordModificato = 1;
    f.spdSalvaClick();
    EXPECT_EQ(f.SalvataggioFallito, 1);
    EXPECT_EQ(f.DBEdit1->text(), "Verdi e Figli Spa");
    EXPECT_EQ(nomi(), "Verdi Spa|Verdi Spa");

    conn().exec("drop trigger blocca");
    f.spdIndietroClick();
    EXPECT_EQ(f.SalvataggioFallito, 0);
    EXPECT_EQ(nomi(), "Verdi e Figli Spa|Verdi e Figli Spa");
    EXPECT_TRUE(dialogs.done());
}

TEST_F(Clienti, DisplayNamesOfAPerson)
{
    // With a surname the name for documents is surname and name, and the company field, "R" in the
    // second case, gives way. The display name adds the fiscal code, or the birth date when there
    // is no code: the third case has both and shows the code alone.
    const struct {
        const char *cliente, *cognome, *nome, *cf, *nascita, *documenti, *visualizzato;
    } casi[] = {
        {"Rossi Srl", "", "", "", "", "Rossi Srl", "Rossi Srl"},
        {"R", "Verdi", "Anna", "", "", "Verdi Anna", "Verdi Anna"},
        {"", "Verdi", "Anna", "VRDNNA80A41H501X", "01/01/1980", "Verdi Anna", "Verdi Anna - VRDNNA80A41H501X"},
        {"", "Verdi", "Anna", "", "01/01/1980", "Verdi Anna", "Verdi Anna - 01/01/1980"},
    };
    for (const auto& c : casi) {
        const NominativiCliente n = CalcolaNominativi(QString::fromUtf8(c.cliente), QString::fromUtf8(c.cognome),
                                                      QString::fromUtf8(c.nome), QString::fromUtf8(c.cf),
                                                      QString::fromUtf8(c.nascita));
        EXPECT_EQ(n.documenti, QString::fromUtf8(c.documenti));
        EXPECT_EQ(n.visualizzato, QString::fromUtf8(c.visualizzato));
    }
}

TEST_F(Clienti, PublicAdministrationFlagSwitchesTheFormatOfInvoicesNotYetSent)
{
    // The rows take IDs 1 to 3: one to be switched, one already exported, and one of another
    // customer, whose id needs no row in Clienti.
    conn().exec("insert into fattura (Cliente_ID, DatiTrasmissione_FormatoTrasmissione, EsportatoXml) values "
                "(?, 'FPR12', 0), (?, 'FPR12', 1), (?, 'FPR12', 0)",
                {id, id, id + 100});
    const auto formati = [&] {
        return conn().scalar("select group_concat(DatiTrasmissione_FormatoTrasmissione, ',') from "
                             "(select DatiTrasmissione_FormatoTrasmissione from fattura order by ID)").toString();
    };
    // Needed before the box is ticked: a public administration without this code is stopped by the
    // required checks, and the save would never reach the invoices.
    aggiorna("CodiceUnivocoUfficio = 'ABC123'");
    dett->DBCheckBox4->click();
    salva();
    EXPECT_EQ(col("PubblicaAmministrazione").toInt(), 1);
    EXPECT_EQ(formati(), "FPA12,FPR12,FPR12");  // a sent invoice keeps its format; another customer's too
    // A marker that no save writes. If it survives the next save, the update was not run again;
    // when the box is cleared further down it becomes FPR12.
    conn().exec("update fattura set DatiTrasmissione_FormatoTrasmissione = 'XX' where ID = 1");
    salva();  // the box did not change: no command
    EXPECT_EQ(formati(), "XX,FPR12,FPR12");
    dett->DBCheckBox4->click();
    salva();
    EXPECT_EQ(formati(), "FPR12,FPR12,FPR12");
}

TEST_F(Clienti, PickerReturnsTheChosenCustomerAmongThoseNotWithdrawn)
{
    conn().exec("insert into Clienti (Cliente, NominativoVisualizzato, Annullato) values ('Zeta', 'Zeta', 1)");
    dm->Table7->requery();
    TfrmClienti& lista = istanza(frmClienti);
    dialogs.expectModal([&](QDialog&) {
        // The list form serves both for browsing and for picking; this global tells it which, and
        // scegliCliente has to lower it on the way out.
        EXPECT_EQ(ModalitaSceltaCliente, 1);
        EXPECT_FALSE(lista.speedButton("spdInserisci")->isEnabled());
        // The fixture's customer alone: Zeta is withdrawn and the caller's filter hides it until
        // the search below.
        EXPECT_EQ(dm->Table7->recordCount(), 1);
        lista.Edit1->setText("Z");  // a search drops the caller's filter
        lista.FiltraClick();
        EXPECT_EQ(dm->Table7->recordCount(), 1);
        EXPECT_EQ(dm->Table7->fieldByName("Cliente").asString(), "Zeta");
        lista.SpeedButton3Click();
        return int(QDialog::Accepted);
    });
    const QVariant scelto = scegliCliente();
    // Zeta was inserted right after the fixture's customer, so its id is the next one.
    EXPECT_EQ(scelto.toLongLong(), id + 1);
    EXPECT_EQ(dm->Table7->fieldByName("Id").value(), scelto);
    EXPECT_EQ(ModalitaSceltaCliente, 0);
    EXPECT_TRUE(lista.Edit1->text().isEmpty());
    EXPECT_TRUE(lista.speedButton("spdInserisci")->isEnabled());

    dialogs.expectModal([&](QDialog&) {
        lista.Edit1->setText("Nessuno");
        lista.FiltraClick();
        lista.SpeedButton3Click();  // nothing listed: closes without a choice
        return int(QDialog::Rejected);
    });
    // An invalid QVariant stands for no choice, which a caller must test before using the id.
    EXPECT_FALSE(scegliCliente().isValid());
}

TEST_F(Clienti, InsertEntryPointStoresTheCustomerWithItsDefaults)
{
    // A customised default for one field. It has to win over the built-in one, while Sede_Nazione,
    // not customised, still gets 'IT'.
    conn().exec("insert into Personalizzazioni (NomeTabella, NomeCampo, Valore, Tipo) values ('Clienti', 'IdPaese', 'SM', 't')");
    dm->TablePersonalizzazioni->requery();
    TfrmClienti& lista = istanza(frmClienti);
    // A search left on the list would hide the new customer; the checks after the insertion show
    // that both the box and the filter are emptied.
    lista.Edit1->setText("Rossi");
    lista.FiltraClick();
    QVariant nuovo;
    dialogs.expectModal([&](QDialog&) {
        EXPECT_TRUE(dett->isSpeedButtonVisible("spdAnnulla"));
        nuovo = dm->Table7->fieldByName("Id").value();
        // Already 2 with the form still open: a new customer is stored at once and edited
        // afterwards, so cancelling has to delete a row.
        EXPECT_EQ(conn().scalar("select count(*) from Clienti").toInt(), 2);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(inserisciCliente(), nuovo);
    EXPECT_TRUE(lista.Edit1->text().isEmpty());
    EXPECT_TRUE(dm->Table7->filter().isEmpty());
    const auto valore = [&](const char* c) {
        return conn().scalar(QStringLiteral("select %1 from Clienti where Id = ?").arg(c), {nuovo});
    };
    EXPECT_EQ(valore("IdPaese").toString(), "SM");
    EXPECT_EQ(valore("Sede_Nazione").toString(), "IT");
    EXPECT_EQ(valore("NumeroColore").toInt(), 16777215);

    dialogs.expectModal([&](QDialog&) {
        dett->spdAnnullaClick();
        return int(QDialog::Rejected);
    });
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    EXPECT_FALSE(inserisciCliente().isValid());
    // Back to 2: the first new customer stays, and the row of the cancelled one is gone.
    EXPECT_EQ(conn().scalar("select count(*) from Clienti").toInt(), 2);
}

// A new customer's second page opened with a click asks about the page left (the name), never about
// the town or the address of the page just opened; what was typed is stored, the user's, and
// "Indietro" still checks every field.
TEST_F(Clienti, TurningToTheSecondPageAsksOnlyAboutThePageLeft)
{
    TfrmClienti& lista = istanza(frmClienti);
    lista.show();
    // Clicks the middle of the tab itself, because the checks on the page being left belong to the
    // user's way of turning it.
    const auto pagina = [this](int i) {
        QTabBar* barra = dett->PageControl1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    };
    qint64 nuovo = 0;
    dialogs.expectModal([&](QDialog&) {
        nuovo = dm->Table7->fieldByName("Id").asLargeInt();
        // True while the new row is still untouched. It turns false further down, once the page
        // turn has stored the name typed.
        EXPECT_TRUE(SchedaNuovaAperta(conn(), "Clienti", nuovo));
        dialogs.expectMessage("Attenzione manca la ragione sociale o il cognome del Cliente ");
        pagina(1);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(dett->PageControl1->currentIndex(), 0);

        dett->DBEdit1->setFocus();
        QTest::keyClicks(dett->DBEdit1, "Verdi Srl");
        pagina(1);
        EXPECT_EQ(dett->PageControl1->currentIndex(), 1);
        EXPECT_EQ(conn().scalar("select NominativoVisualizzato from Clienti where Id = ?", {nuovo}).toString(), "Verdi Srl");
        EXPECT_FALSE(SchedaNuovaAperta(conn(), "Clienti", nuovo));

        // The new row has its nations from the defaults, so the first thing missing in the order
        // of the checks is the town.
        dialogs.expectMessage("Attenzione manca il comune della sede!");
        clicPulsante(*dett, "spdIndietro");
        EXPECT_TRUE(dett->isVisible());
        EXPECT_EQ(dett->PageControl1->currentIndex(), 1);
        // The cancel button still removes the customer, although turning the page has already
        // stored it.
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        clicPulsante(*dett, "spdAnnulla");
        return int(QDialog::Rejected);
    });
    clicPulsante(lista, "spdInserisci");
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(conn().scalar("select 1 from Clienti where Id = ?", {nuovo}).isValid());
}

TEST_F(Clienti, SearchCombinesTheTextsAndTheCategory)
{
    conn().exec("insert into ClientiCategoria (Descrizione) values ('Ingrosso')");
    const qint64 cat = conn().lastInsertId();
    conn().exec("insert into Clienti (Cliente, NominativoVisualizzato, Citta, Categoria_ID) values "
                "('D''Amico', 'D''Amico', 'Roma', ?), ('D''Amico Bis', 'D''Amico Bis', 'Milano', 0), ('100% Srl', '100% Srl', 'Roma', 0)",
                {cat});
    // The category box looks its key up in this dataset, which was read before 'Ingrosso' was
    // inserted.
    dm->TableCategoriaClienti->requery();
    TfrmClienti& lista = istanza(frmClienti);
    // Keeps the order of the dataset, so the expected lists also check that customers come sorted
    // by display name.
    const auto nomi = [&] {
        QStringList out;
        for (int r = 0; r < dm->Table7->recordCount(); ++r)
            out << dm->Table7->valueAt(r, dm->Table7->fieldIndex("NominativoVisualizzato")).toString();
        return out;
    };
    // Texts match from the start of the name, and "*" lets any name through. "_" and "%" are plain
    // characters: as a wildcard "1_0" would have found "100% Srl", and it must find nothing.
    const struct {
        const char *cliente, *citta;
        bool categoria;
        QStringList attesi;
    } casi[] = {
        {"D'Amico", "", false, {"D'Amico", "D'Amico Bis"}},
        {"D'Amico", "Ro", false, {"D'Amico"}},
        {"*", "Roma", false, {"100% Srl", "D'Amico", "Rossi Srl"}},
        {"1", "", false, {"100% Srl"}},
        {"100%", "", false, {"100% Srl"}},
        {"1_0", "", false, {}},
        {"", "", true, {"D'Amico"}},
    };
    for (const auto& c : casi) {
        lista.BitBtn3Click();
        lista.Edit1->setText(QString::fromUtf8(c.cliente));
        lista.Edit2->setText(QString::fromUtf8(c.citta));
        if (c.categoria) lista.DBLookupComboBox1->setKeyValue(cat);
        lista.FiltraClick();
        EXPECT_EQ(nomi(), c.attesi) << c.cliente << " " << c.citta;
    }
}

}  // namespace

namespace {

// Customers in their own colour: the selected rows still show the selection, and the current row
// its frame, over the colour.
TEST_F(Clienti, TheListsColoursLeaveTheSelectionAndTheCurrentRowVisible)
{
    conn().exec("insert into Clienti (Cliente, NominativoVisualizzato) values ('Bianchi', 'Bianchi'), ('Verdi', 'Verdi')");
    // Codice is emptied because its column is the one sampled: text in the middle of the cell
    // could be picked up instead of the background.
    conn().exec("update Clienti set NumeroColore = 255, Codice = null");  // red
    dm->Table7->setFilter({});
    dm->Table7->requery();
    TfrmClienti& lista = istanza(frmClienti);
    lista.resize(900, 400);
    lista.show();
    // An inactive window may paint its selection in another colour.
    QApplication::setActiveWindow(&lista);
    bv::DBGrid* grid = lista.DBGrid1;
    ASSERT_EQ(grid->model()->rowCount(), 3);
    QItemSelectionModel* sel = grid->selectionModel();
    sel->clearSelection();
    for (int r : {0, 2}) sel->select(grid->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current row to 1 and leaves the selection on 0 and 2, so the frame and
    // the selection can be told apart.
    sel->setCurrentIndex(grid->model()->index(1, 0), QItemSelectionModel::NoUpdate);

    const QImage img = grid->viewport()->grab().toImage();
    // A negative dy samples the middle of the cell, where the fill is; otherwise the point lies dy
    // pixels below the top edge, where the frame runs.
    const auto colore = [&](int riga, int dy) {
        const QRect r = grid->visualRect(grid->model()->index(riga, 0));  // "Codice", empty
        return img.pixelColor(r.center().x(), dy < 0 ? r.center().y() : r.top() + dy);
    };
    // The style may shade a fill a little: red is what reads as red.
    const auto rosso = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    EXPECT_TRUE(rosso(colore(1, -1))) << qPrintable(colore(1, -1).name());  // the current row, not selected
    for (int r : {0, 2}) {
        EXPECT_FALSE(rosso(colore(r, -1))) << r;
        // Not white either, or a row painted with no selection at all would pass the check above.
        EXPECT_NE(colore(r, -1), QColor(Qt::white)) << r;
    }
    EXPECT_EQ(colore(0, -1), colore(2, -1));           // one selection colour
    EXPECT_FALSE(rosso(colore(1, 1)));                 // the current row's frame
    EXPECT_EQ(colore(0, 1), colore(0, -1));            // only the current row is framed
    lista.hide();
}

}  // namespace
