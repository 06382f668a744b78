#include "till/AssistenzaFixture.h"

#include "apps/Brenvolt/HistoryWiring.h"
#include "apps/Brenvolt/ServiceWiring.h"
#include "mainwin/TForm1.h"

#include "core/Schema.h"
#include "platform/Dataset.h"
#include "support/TempArchive.h"
#include "till/Assistenza.h"
#include "till/TfrmAssistenza.h"
#include "till/TfrmAssistenzaDettaglio.h"
#include "till/TfrmAssistenzaElenco.h"

#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QStringList articoli(bv::Dataset* q)
{
    QStringList a;
    for (q->first(); !q->eof(); q->next()) a << q->fieldByName("Articolo").asString();
    return a;
}

// "Totalizza" of the delivered list, opened from the start window: each ticket's price is its unit
// value less the discount plus VAT in cents, "Imposta" the VAT of those prices; a price typed without
// a unit value counts as typed.
TEST_F(AssistenzaTest, DeliveredListTotalsWhatItShows)
{
    struct Ticket {
        QVariant valoreUnitario;
        double sconto, aliquota;
        QVariant prezzoIvato, imponibile;  // stored by the save
    };
    const struct {
        const char* nome;
        QList<Ticket> tickets;
        const char *valoreUnitario, *imposta, *totale;
    } casi[] = {
        {"sconto e iva, poi senza", {{100, 10, 22, {}, {}}, {50, 0, 0, {}, {}}}, "150,00", "19,80", "159,80"},
        {"prezzo ivato senza valore unitario", {{{}, 0, 22, 122, 100}}, "0,00", "22,00", "122,00"},
        {"centesimi arrotondati per scheda", {{33.33, 0, 22, {}, {}}, {33.33, 0, 22, {}, {}}}, "66,66", "14,66", "81,32"},
        {"nessuna scheda", {}, "0,00", "0,00", "0,00"},
        // 250 × 93,9007 is 23.475,175: added exactly, not as the doubles' 23.475,17499….
        {"valori unitari a quattro decimali sommati esattamente", QList<Ticket>(250, Ticket{93.9007, 0, 22, {}, {}}),
         "23.475,18", "5.164,83", "28.640,00"},
    };
    const QDate ieri = QDate::currentDate().addDays(-1);
    for (const auto& c : casi) {
        conn().exec("delete from Assistenza");
        bv::Connection::Transaction tx(conn());
        for (const Ticket& t : c.tickets) {
            const qint64 id = ticket("Trapano", "T", 1, ieri, ieri, t.valoreUnitario, t.sconto, t.aliquota);
            conn().exec("update Assistenza set ValoreTotale = ?, TotaleImponibile = ? where Id = ?",
                        {t.prezzoIvato, t.imponibile, id});
        }
        tx.commit();
        // One still in the shop is not the delivered list's.
        ticket("Frullatore", "F", 1, ieri, {}, 1000, 0, 22);
        su(frmAssistenzaConsegnato, [] { istanza(frmAssistenza).BitBtn1->click(); },
           std::function<void(TfrmAssistenzaConsegnato&)>([&](TfrmAssistenzaConsegnato& f) {
               EXPECT_EQ(f.lblValUnitario->text(), c.valoreUnitario) << c.nome;
               EXPECT_EQ(f.lblImposta->text(), c.imposta) << c.nome;
               EXPECT_EQ(f.lblTotale->text(), c.totale) << c.nome;
           }));
    }
}

// The filter panel: text from its start with "*" as the only wildcard, apostrophes and "_" as typed,
// the ticket number, the customer, complete dates only.
TEST_F(AssistenzaTest, ListFiltersBindWhatIsTyped)
{
    ticket("l'aspirapolvere", "AB-1", 1, {2024, 3, 5});  // Id 1
    ticket("Lavatrice", "AB-2", 2, {2024, 3, 31});       // Id 2
    ticket("Lavastoviglie", "X_9", 1, {2024, 4, 1});     // Id 3
    ticket("Lavatrice", "AB-3", 2, {2024, 3, 10}, {2024, 5, 2});  // delivered
    const struct {
        const char* nome;
        std::function<void(TfrmAssistenzaElenco&)> scrivi;
        QStringList attesi;
    } casi[] = {
        {"apostrofo", [](auto& f) { f.Edit1->setText("l'a"); }, {"l'aspirapolvere"}},
        {"inizio del testo", [](auto& f) { f.Edit1->setText("Lava"); }, {"Lavatrice", "Lavastoviglie"}},
        {"asterisco solo", [](auto& f) { f.Edit1->setText("*"); }, {"l'aspirapolvere", "Lavatrice", "Lavastoviglie"}},
        {"asterisco dentro", [](auto& f) { f.Edit1->setText("La*stov"); }, {"Lavastoviglie"}},
        {"trattino basso letterale", [](auto& f) { f.Edit2->setText("AB_"); }, {}},
        {"codice", [](auto& f) { f.Edit2->setText("X_"); }, {"Lavastoviglie"}},
        {"numero", [](auto& f) { f.Edit3->setText("2"); }, {"Lavatrice"}},
        {"numero che non è un numero", [](auto& f) { f.Edit3->setText("2'"); }, {}},
        {"cliente",
         [](auto& f) {
             f.DBLookupComboBox1->setKeyValue(1);
             Q_EMIT f.DBLookupComboBox1->keyValueChanged(1);
         },
         {"l'aspirapolvere", "Lavastoviglie"}},
        {"marzo",
         [](auto& f) {
             f.maskDaDataConsegna->setText("01/03/2024");
             f.maskADataConsegna->setText("31/03/2024");
         },
         {"l'aspirapolvere", "Lavatrice"}},
        {"data incompleta", [](auto& f) { f.maskDaDataConsegna->setText("01/04/20"); },
         {"l'aspirapolvere", "Lavatrice", "Lavastoviglie"}},
    };
    TfrmAssistenzaDaConsegnare& f = istanza(frmAssistenzaDaConsegnare);
    for (const auto& c : casi) {
        for (QLineEdit* e : {f.Edit1, f.Edit2, f.Edit3, f.maskDaDataConsegna, f.maskADataConsegna}) e->clear();
        f.DBLookupComboBox1->setKeyValue(0);
        Q_EMIT f.DBLookupComboBox1->keyValueChanged(0);
        c.scrivi(f);
        QStringList attesi = c.attesi, trovati = articoli(f.query());
        attesi.sort();
        trovati.sort();
        EXPECT_EQ(trovati, attesi) << c.nome;
    }
    // The delivered list filters by the day the item went back too.
    TfrmAssistenzaConsegnato& d = istanza(frmAssistenzaConsegnato);
    d.maskDaDataRitiro->setText("01/05/2024");
    EXPECT_EQ(articoli(d.query()), QStringList{"Lavatrice"});
    d.maskADataRitiro->setText("01/05/2024");
    EXPECT_TRUE(articoli(d.query()).isEmpty());
}

// "Elimina": the spare parts give back what they took (a quantity of 0 took nothing), rows and
// ticket go, another ticket's parts stay.
TEST_F(AssistenzaTest, DeletingATicketGivesItsSparePartsBack)
{
    const qint64 id = ticket("Trapano", "T", 1, QDate::currentDate());
    const qint64 altro = ticket("Flex", "F", 1, QDate::currentDate());
    conn().exec("insert into Assistenza_Ricambi (Assistenza_ID, Articolo_ID, TipoRiga, Um) values"
                " (?, 1, 'N', 2), (?, 2, 'N', 0), (?, 0, 'N', 1), (?, 1, 'N', 1)",
                {id, id, id, altro});
    su(frmAssistenzaDaConsegnare, [] { istanza(frmAssistenza).BitBtn2->click(); },
       std::function<void(TfrmAssistenzaDaConsegnare&)>([&](TfrmAssistenzaDaConsegnare& f) {
           ASSERT_TRUE(f.query()->locate("Id", id));
           dialogs.expectMessage("eliminare l'articolo in riparazione", bv::mbNo);
           clic(f.speedButton("spdElimina"));
           EXPECT_EQ(valore("select count(*) from Assistenza").toInt(), 2);
           dialogs.expectMessage("eliminare l'articolo in riparazione", bv::mbYes);
           clic(f.speedButton("spdElimina"));
           EXPECT_EQ(f.query()->recordCount(), 1);
       }));
    EXPECT_DOUBLE_EQ(giacenza(1), 12);
    EXPECT_DOUBLE_EQ(giacenza(2), 5);
    EXPECT_EQ(valore("select count(*) from Assistenza_Ricambi where Assistenza_ID = ?", {id}).toInt(), 0);
    EXPECT_EQ(valore("select count(*) from Assistenza_Ricambi where Assistenza_ID = ?", {altro}).toInt(), 1);
    EXPECT_EQ(valore("select count(*) from Assistenza where Id = ?", {id}).toInt(), 0);
}

// "Aggiungi" stores the ticket before the detail shows it: today, the options' rate unless the
// record defaults name another, not online; "Annulla" takes it away again, "Indietro" checks it.
TEST_F(AssistenzaTest, NewTicketIsStoredFirstAndAnnullaRemovesIt)
{
    conn().exec("update opzioni set AliquotaIva = 10, Iva_Id = 2");
    conn().exec("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values"
                " ('Assistenza', 'Guasto', 't', 'Da verificare'), ('Assistenza', 'trasferito_Online', 'n', '1')");
    su(frmAssistenzaDaConsegnare, [] { istanza(frmAssistenza).BitBtn2->click(); },
       std::function<void(TfrmAssistenzaDaConsegnare&)>([&](TfrmAssistenzaDaConsegnare& f) {
           dialogs.expectModal([&](QDialog&) {
               TfrmAssistenzaDaConsegnareDettaglio& d = *frmAssistenzaDaConsegnareDettaglio;
               EXPECT_TRUE(d.isSpeedButtonVisible("spdAnnulla"));
               const qint64 id = d.query()->fieldByName("Id").asLargeInt();
               EXPECT_GT(id, 0);
               const QSqlRecord r = conn().firstRow("select DataConsegnaNegozio, AliquotaIva, Iva_ID, trasferito_Online,"
                                                    " Guasto from Assistenza where Id = ?",
                                                    {id});
               EXPECT_EQ(bv::parseDbDateTime(r.value(0)).date(), QDate::currentDate());
               EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 10);
               EXPECT_EQ(r.value(2).toInt(), 2);
               EXPECT_EQ(r.value(3).toInt(), 0);
               EXPECT_EQ(r.value(4).toString(), "Da verificare");
               // Left at once, the empty ticket is refused and the form stays.
               dialogs.expectMessage("Attenzione manca l'Articolo");
               clic(d.speedButton("spdIndietro"));
               EXPECT_TRUE(d.isVisible());
               dialogs.expectMessage("annullare l'inserimento", bv::mbYes);
               clic(d.speedButton("spdAnnulla"));
               return int(QDialog::Accepted);
           });
           clic(f.speedButton("spdInserisci"));
           EXPECT_FALSE(frmAssistenzaDaConsegnareDettaglio->isSpeedButtonVisible("spdAnnulla"));
           EXPECT_TRUE(f.query()->isEmpty());
       }));
    EXPECT_EQ(valore("select count(*) from Assistenza").toInt(), 0);
}

// A ticket delivered with "oggi" leaves the open list and shows in the delivered one at "Ricarica";
// its date emptied in the delivered form brings it back.
TEST_F(AssistenzaTest, DeliveryMovesTheTicketBetweenTheLists)
{
    const qint64 id = ticket("Trapano", "T", 1, QDate::currentDate().addDays(-3));
    su(frmAssistenzaDaConsegnare, [] { istanza(frmAssistenza).BitBtn2->click(); },
       std::function<void(TfrmAssistenzaDaConsegnare&)>([&](TfrmAssistenzaDaConsegnare& f) {
           dialogs.expectModal([&](QDialog&) {
               TfrmAssistenzaDaConsegnareDettaglio& d = *frmAssistenzaDaConsegnareDettaglio;
               clic(d.btnOggi);
               clic(d.speedButton("spdIndietro"));
               return int(QDialog::Accepted);
           });
           clic(f.speedButton("spdAvanti"));
           clic(f.speedButton("spdAggiorna"));
           EXPECT_TRUE(f.query()->isEmpty());
       }));
    EXPECT_EQ(bv::parseDbDateTime(valore("select DataConsegnaCliente from Assistenza where Id = ?", {id})).date(),
              QDate::currentDate());
    su(frmAssistenzaConsegnato, [] { istanza(frmAssistenza).BitBtn1->click(); },
       std::function<void(TfrmAssistenzaConsegnato&)>([&](TfrmAssistenzaConsegnato& f) {
           ASSERT_EQ(f.query()->recordCount(), 1);
           dialogs.expectModal([&](QDialog&) {
               TfrmAssistenzaConsegnatiDettaglio& d = *frmAssistenzaConsegnatiDettaglio;
               scrivi(d.DBEdit8, "10");
               scrivi(d.DBEdit4, "");
               clic(d.speedButton("spdIndietro"));
               return int(QDialog::Accepted);
           });
           clic(f.speedButton("spdAvanti"));
           clic(f.speedButton("spdAggiorna"));
           EXPECT_TRUE(f.query()->isEmpty());
       }));
    EXPECT_EQ(form_DB->TableAssistenzaDaConsegnare->recordCount(), 1);
}

// A new archive has the work and usage states; an older one gets them where it has none.
TEST_F(AssistenzaTest, StarterStatesShipAndUpgradeFillsOnlyEmptyTables)
{
    TempArchive nuovo{TempArchive::Content::Shipped};
    bv::Connection& c = nuovo.conn();
    const auto elenco = [&c](const char* tabella) {
        QStringList d;
        QSqlQuery q = c.select(QStringLiteral("select Descrizione from %1 order by Id").arg(QLatin1String(tabella)));
        while (q.next()) d << q.value(0).toString();
        return d.join('|');
    };
    const QString stati = elenco("Assistenza_StatoServizio"), usi = elenco("StatoUso");
    EXPECT_EQ(stati, "In attesa di lavorazione|In lavorazione|In attesa di ricambi|Riparato|Non riparabile");
    EXPECT_EQ(usi, "Nuovo|Come nuovo|Usato in buono stato|Usurato|Danneggiato");

    // An archive of the step before: the empty table gets the rows, the user's own stay alone.
    c.exec("delete from Assistenza_StatoServizio");
    c.exec("delete from StatoUso");
    c.exec("insert into StatoUso (Descrizione) values ('Mio')");
    c.exec("update SchemaVersione set Versione = 6");
    schema::upgrade(c);
    EXPECT_EQ(elenco("Assistenza_StatoServizio"), stati);
    EXPECT_EQ(elenco("StatoUso"), "Mio");
    EXPECT_EQ(schema::version(c), schema::currentVersion);
}

// The main window's buttons: the start window, the print menu, and the history of delivered
// tickets, which needs a period within one year and shows only tickets moved to history.
TEST_F(AssistenzaTest, MainWindowOpensTicketsAndTheirHistory)
{
    TForm1 form1;
    collegaAssistenza(form1);
    collegaStorico(form1);
    for (const char* nome : {"btnAssistenza", "btnStampeAssistenza", "btnStoricoAssistenzaClienti"})
        EXPECT_TRUE(form1.pulsante(nome)->isEnabled()) << nome;
    dialogs.expectModal([](QDialog& d) {
        EXPECT_EQ(&d, frmAssistenza);
        return int(QDialog::Accepted);
    });
    form1.pulsante("btnAssistenza")->click();

    const qint64 storico = ticket("Trapano", "T", 1, {2024, 1, 10}, {2024, 2, 1});
    ticket("Flex", "F", 1, {2024, 1, 10}, {2024, 2, 2});  // delivered, not yet history
    ticket("Lima", "L", 1, {2024, 1, 10}, {2024, 7, 1});
    conn().exec("update Assistenza set Storico = 1 where Id <> 2");
    const struct {
        const char *da, *a, *messaggio;
    } periodi[] = {{"", "31/12/2024", "data di inizio"}, {"01/01/2024", "", "data di fine"},
                   {"01/12/2023", "31/01/2024", "stesso anno"}};
    for (const auto& p : periodi) {
        form1.maskDa->setText(p.da);
        form1.maskA->setText(p.a);
        dialogs.expectMessage(p.messaggio);
        form1.pulsante("btnStoricoAssistenzaClienti")->click();
    }
    form1.maskDa->setText("01/01/2024");
    form1.maskA->setText("01/02/2024");
    dialogs.expectModal([&](QDialog&) {
        bv::Dataset* q = form_DB->TableAssistenzaConsegnato;
        EXPECT_EQ(q->recordCount(), 1);
        EXPECT_EQ(q->fieldByName("Id").asLargeInt(), storico);
        return int(QDialog::Accepted);
    });
    form1.pulsante("btnStoricoAssistenzaClienti")->click();
    EXPECT_EQ(articoli(form_DB->TableAssistenzaConsegnato), QStringList{"Flex"});
}

}  // namespace
