/*
 * Checks that customers, suppliers and staff survive a trip through vCard files, that cards from
 * elsewhere land in the right columns, and that the party lists copy the e-mail addresses of their
 * selected rows. Rows are inserted by SQL and exported to a file or a string; card text is parsed
 * by ImportaVCard into Vcard4 objects, and ImportaVCardParti stores these and returns counts of
 * inserted, updated and skipped cards. Its action argument decides what happens to a party already
 * present: 1 skips it, 2 writes over it and 0 asks the callback. Expected dialogs are scripted
 * before the call that opens them.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "exchange/TfrmIndirizziEmail.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmGrigliaPersonale.h"
#include "core/TextFiles.h"
#include "registries/VCardParti.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so the folder and the scripted dialogs
// start empty every time.
class VCardParti : public DataModuleTest {
protected:
    // Parses text by way of a real file, the same way in as an import by the user. The file name
    // is reused within a test; opening with WriteOnly truncates it, so cards of an earlier call do
    // not linger.
    QList<Vcard4> leggi(const QString& testo)
    {
        const QString file = dir.filePath("schede.vcf");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(testo.toUtf8());
        f.close();
        return ImportaVCard(file);
    }
    // Reads the asked columns of one row with one query per column. Table and column names are put
    // into the SQL text because identifiers cannot be bound; only the Id is a parameter. Two
    // snapshots compare equal only when they were taken with the same column list.
    QVariantMap riga(const char* tabella, qint64 id, const QStringList& colonne)
    {
        QVariantMap m;
        for (const QString& c : colonne)
            m[c] = conn().scalar(QStringLiteral("select %1 from %2 where Id = ?").arg(c, QLatin1String(tabella)), {id});
        return m;
    }
    // Shortcut for the tests that start from text. Action 2, writing over, is the default, and the
    // callback answers yes to whatever it is asked.
    EsitoImportazione importa(TipoParte tipo, const QString& testo, int azione = 2)
    {
        return ImportaVCardParti(conn(), tipo, leggi(testo), azione, [](const QString&) { return true; });
    }
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

// Columns that must be the same before and after the round trip. Id is left out because the row is
// inserted anew. Comune_Id and Categoria_ID are included, so the import has to arrive at the same
// town and category rows again.
const QStringList kColonneCliente{"Cliente", "Cognome", "Nome", "Telefono", "Cellulare", "EMail", "Via", "Numero", "Cap",
                                  "Citta", "Comune_Id", "Internet", "Fax", "Note", "DestinazioneMerce", "Categoria_ID"};

// The row is photographed, exported, deleted and imported, then compared with the photograph.
// After that its own card is imported twice more over the existing row to try both actions.
TEST_F(VCardParti, CustomerWithAccentsAndAMultiLineAddressComesBackAsItWent)
{
    conn().exec("insert into ClientiCategoria (Descrizione) values ('Caffè')");
    // The values hold the characters that have a meaning in a vCard: a semicolon and a comma in
    // the firm's name, a backslash in the notes and line breaks in the delivery address.
    // Categoria_ID 1 is the category inserted just above.
    conn().exec("insert into Clienti (Cliente, Cognome, Nome, Telefono, Cellulare, EMail, Via, Numero, Cap, Citta, Internet, "
                "Fax, Note, DestinazioneMerce, Categoria_ID, Comune_Id) values ('Società Àlfa; è così, sì', 'Niccolò', "
                "'Zoë', '06 123', '333 456', 'alfa@esempio.it', 'Via Sant''Antonio', '12/b', '00184', 'Roma', "
                "'https://alfa.it', '06 789', 'Più note\\ e più', 'Magazzino Nord\nPiano 2\nScala C', 1, "
                "(select ID from Comuni where Comune = 'Roma' order by ID limit 1))");
    const qint64 id = conn().lastInsertId();
    const QVariantMap prima = riga("Clienti", id, kColonneCliente);
    // The name is given without an extension, and the file is then looked for as clienti.vcf.
    dialogs.expectSaveFile(dir.filePath("clienti"));
    ASSERT_TRUE(EsportaVCardSelezionati(conn(), TipoParte::Clienti, {id}));
    // The lambda limits the life of the QFile, so the file is closed again before the import below
    // opens it.
    const QByteArray bytes = [&] {
        QFile f(dir.filePath("clienti.vcf"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_TRUE(bytes.contains(QStringLiteral("Società Àlfa").toUtf8()));  // UTF-8
    // The identifier is a prefix for the customers' table followed by the row's Id; this is what
    // lets a later import find the row again.
    EXPECT_TRUE(bytes.contains("UID;VALUE=text:BrenvoltC" + QByteArray::number(id)));

    // With the table empty the identifier finds nothing, so the card has to be inserted.
    conn().exec("delete from Clienti");
    EsitoImportazione e = ImportaVCardParti(conn(), TipoParte::Clienti, ImportaVCard(dir.filePath("clienti.vcf")), 2,
                                            [](const QString&) { return true; });
    EXPECT_EQ(e.inseriti, 1);
    const qint64 nuovo = conn().scalar("select max(Id) from Clienti").toLongLong();
    EXPECT_EQ(riga("Clienti", nuovo, kColonneCliente), prima);
    // The category was found by its description; a second row here would mean that the import had
    // created a duplicate.
    EXPECT_EQ(conn().scalar("select count(*) from ClientiCategoria").toInt(), 1);

    // Exported again, it finds its own row by the identifier: skipped with 1, written over with 2.
    const QString testo = TestoVCardParti(conn(), TipoParte::Clienti, {nuovo});
    // The telephone is altered after the export so that the two actions can be told apart: 1
    // leaves 'cambiato' in place, 2 brings back '06 123'. Skipping is tried first, because writing
    // over would already have removed the altered value.
    conn().exec("update Clienti set Telefono = 'cambiato' where Id = ?", {nuovo});
    EXPECT_EQ(importa(TipoParte::Clienti, testo, 1).saltati, 1);
    EXPECT_EQ(riga("Clienti", nuovo, {"Telefono"})["Telefono"].toString(), "cambiato");
    e = importa(TipoParte::Clienti, testo, 2);
    EXPECT_EQ(e.aggiornati, 1);
    EXPECT_EQ(riga("Clienti", nuovo, {"Telefono"})["Telefono"].toString(), "06 123");
    EXPECT_EQ(conn().scalar("select count(*) from Clienti").toInt(), 1);
}

TEST_F(VCardParti, ForeignCardsAreMatchedByNameOnly)
{
    // The four telephones 1 to 4 mark the rows. Each import below carries a new number, so the
    // list of telephones shows exactly which row was touched.
    conn().exec("insert into Clienti (Cliente, Telefono) values ('Prima', '1'), ('Seconda', '2')");
    // Two people share the surname, one with a given name and one without; the cards below must
    // tell them apart.
    conn().exec("insert into Clienti (Cognome, Nome, Telefono) values ('Verdi', 'Anna', '3'), ('Verdi', null, '4')");
    // Joins the telephones in Id order. group_concat leaves out nulls, which would shift the
    // positions, so a missing number is shown as a dash.
    const auto telefoni = [&] {
        return conn().scalar("select group_concat(ifnull(Telefono, '-'), ',') from (select Telefono from Clienti order by Id)")
            .toString();
    };
    // A UID of another address book that reads as the first row's Id, on a card of the second.
    importa(TipoParte::Clienti, "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Seconda\r\nORG:Seconda\r\nUID:1\r\n"
                                "TEL;TYPE=home:20\r\nEND:VCARD\r\n");
    // Had the UID been taken as an Id, the first row would have changed and the result would be
    // 20,2,3,4.
    EXPECT_EQ(telefoni(), "1,20,3,4");
    importa(TipoParte::Clienti, "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:x\r\nN:Verdi;Anna;;;\r\nUID:urn:uuid:1\r\n"
                                "TEL;TYPE=home:30\r\nEND:VCARD\r\n");
    // The card is matched by surname and given name together. Its FN is "x", which is nobody's
    // name, so that field cannot have made the match.
    EXPECT_EQ(telefoni(), "1,20,30,4");
    // Our prefix on another table's identifier is foreign here too.
    importa(TipoParte::Clienti, "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:x\r\nN:Verdi;;;;\r\nUID:BrenvoltF1\r\n"
                                "TEL;TYPE=home:40\r\nEND:VCARD\r\n");
    // The digit after the prefix is the Id of the first customer, whose telephone is still 1.
    EXPECT_EQ(telefoni(), "1,20,30,40");  // only the person known by that surname alone
    // Renaming the fourth row leaves Verdi Anna as the only Verdi. A card with the surname alone
    // must not fall on her, so it becomes a fifth row.
    conn().exec("update Clienti set Cognome = 'Neri' where Telefono = '40'");
    importa(TipoParte::Clienti, "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:x\r\nN:Verdi;;;;\r\nTEL;TYPE=home:50\r\nEND:VCARD\r\n");
    EXPECT_EQ(telefoni(), "1,20,30,40,50");  // no such person: a new row, nobody overwritten
}

// Four cards take four ways: the first meets an existing supplier and raises the question, the
// second has neither surname nor organisation and is skipped, and the last two are new and share a
// category that does not exist yet.
TEST_F(VCardParti, AskedQuestionDecidesAndOnlyNamedCardsAreTaken)
{
    // A supplier has a single name column, and a person's card is matched to it as surname
    // followed by given name.
    conn().exec("insert into Fornitor (Fornitore, Telefono) values ('Rossi Mario', '1')");
    QStringList domande;
    const QString schede = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Mario Rossi\r\nN:Rossi;Mario;;;\r\nTEL:2\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Solo nome\r\nN:;Luca;;;\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Luca Bianchi\r\nN:Bianchi;Luca;;;\r\nCATEGORIES:Nuova\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ugo Neri\r\nN:Neri;Ugo;;;\r\nCATEGORIES:Nuova\r\nEND:VCARD\r\n";
    // Action 0 hands the decision to the callback, which keeps each question so that its wording
    // and number can be checked.
    const EsitoImportazione e = ImportaVCardParti(conn(), TipoParte::Fornitori, leggi(schede), 0, [&](const QString& d) {
        domande << d;
        return false;  // No: overwrite
    });
    // Comparing with a list of one string also proves that the new cards and the nameless one
    // raised no question.
    EXPECT_EQ(domande, QStringList{"Il Fornitore :Rossi Mario e' già presente in archivio: Come si vuole procedere ? "
                                   "Salto il Fornitore ?"});
    EXPECT_EQ(e.aggiornati, 1);
    EXPECT_EQ(e.inseriti, 2);
    EXPECT_EQ(e.saltati, 1);
    EXPECT_EQ(conn().scalar("select Telefono from Fornitor where Fornitore = 'Rossi Mario'").toString(), "2");
    // The category is created for the first card that names it and reused for the second.
    EXPECT_EQ(conn().scalar("select count(*) from FornitorCategoria where Descrizione = 'Nuova'").toInt(), 1);
    // Both new suppliers point to that one row. The condition leaves out suppliers without a
    // category, such as the one that was there before.
    EXPECT_EQ(conn().scalar("select count(distinct Categoria_ID) from Fornitor where Categoria_ID > 0").toInt(), 1);
}

// For each table the row is exported, damaged in two columns and imported again; the card must put
// back what was lost without adding a row.
TEST_F(VCardParti, SuppliersAndStaffGoAndComeBackByTheirIdentifier)
{
    conn().exec("insert into Fornitor (Fornitore, Via, Numero, Cap, Comune, Email) values ('Forniture Sàs', 'Corso Italia', "
                "'5', '20122', 'Milano', 'f@f.it')");
    const qint64 f = conn().lastInsertId();
    conn().exec("insert into Personale (Personale, Indirizzo, Numero, Tel, Comune_Id) values ('Bruno Müller', 'Via Po', '7', "
                "'011', (select ID from Comuni where Comune = 'Torino' order by ID limit 1))");
    const qint64 p = conn().lastInsertId();
    // The order of colonne matters: the entry at index 1 is the address column, Via or Indirizzo,
    // which the loop overwrites.
    const struct {
        TipoParte tipo;
        const char* tabella;
        qint64 id;
        QStringList colonne;
    } casi[] = {
        {TipoParte::Fornitori, "Fornitor", f, {"Fornitore", "Via", "Numero", "Cap", "Comune", "Email", "Comune_id"}},
        {TipoParte::Personale, "Personale", p, {"Personale", "Indirizzo", "Numero", "Tel", "Comune_Id"}},
    };
    // Needs no condition because there is a single supplier. It has to come before the loop, whose
    // snapshot includes Comune_id.
    conn().exec("update Fornitor set Comune_id = (select ID from Comuni where Comune = 'Milano' order by ID limit 1)");
    for (const auto& c : casi) {
        const QVariantMap prima = riga(c.tabella, c.id, c.colonne);
        const QString testo = TestoVCardParti(conn(), c.tipo, {c.id});
        // Empties the number and replaces the address, leaving the name as it was. If the import
        // did nothing, the comparison with the snapshot would fail on both columns.
        conn().exec(QStringLiteral("update %1 set Numero = null, %2 = 'x' where Id = ?").arg(c.tabella, c.colonne[1]), {c.id});
        EXPECT_EQ(importa(c.tipo, testo).aggiornati, 1) << c.tabella;
        EXPECT_EQ(riga(c.tabella, c.id, c.colonne), prima) << c.tabella;
        EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from %1").arg(c.tabella)).toInt(), 1);
    }
    // A staff member's card carries the postal code of the town; imported anew, the row keeps it.
    const QString testo = TestoVCardParti(conn(), TipoParte::Personale, {p});
    // With the row gone the identifier matches nothing, so the import has to insert.
    conn().exec("delete from Personale");
    EXPECT_EQ(importa(TipoParte::Personale, testo).inseriti, 1);
    // The expected value is read from the same town row that the staff member was linked to, as
    // the original insert gave no postal code.
    EXPECT_EQ(conn().scalar("select Cap from Personale").toString(),
              conn().scalar("select Cap from Comuni where Comune = 'Torino' order by ID limit 1").toString());
}

// Phones and older programs write vCard 2.1: quoted-printable values in a charset, soft line breaks.
// A card of a firm is the firm for a supplier; a card with no person is taken by its organisation.
TEST_F(VCardParti, CardsOfPhonesAndOfFirmsKeepTheirNamesAndProvince)
{
    // The cards are kept as bytes because their charset is part of the case. =C3=AC is ì in UTF-8
    // and =F2 is ò in ISO-8859-1, while "Abbaz=" at a line end joins the next line to give
    // "Abbazia". With both a person and an organisation, a supplier takes the organisation, "Verdi
    // Forniture S.r.l.", but a staff member takes the person, "Gialli Ugo".
    const struct {
        TipoParte tipo;
        const char* tabella;
        QByteArray scheda;
        QVariantMap attesi;
    } casi[] = {
        {TipoParte::Clienti, "Clienti",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ross=C3=AC;Nicol=C3=B2;;;\r\n"
         "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;Via dell=E2=80=99Abbaz=\r\nia 3;Forl=C3=AC;FC;47121;Italia\r\n"
         "TEL;CELL:333 1\r\nEND:VCARD\r\n",
         {{"Cognome", "Rossì"}, {"Nome", "Nicolò"}, {"Via", "Via dell’Abbazia 3"}, {"Citta", "Forlì"}, {"Provincia", "FC"},
          {"Cap", "47121"}, {"Cellulare", "333 1"}}},
        {TipoParte::Clienti, "Clienti",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Bianchi;Nicol=F2\r\nEND:VCARD\r\n",
         {{"Cognome", "Bianchi"}, {"Nome", "Nicolò"}, {"NominativoDocumenti", "Bianchi Nicolò"}}},
        {TipoParte::Fornitori, "Fornitor",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Verdi;Anna;;;\r\nORG:Verdi Forniture S.r.l.\r\n"
         "ADR;TYPE=WORK:;;Via Emilia 1;Modena;MO;41121;\r\nEND:VCARD\r\n",
         {{"Fornitore", "Verdi Forniture S.r.l."}, {"Via", "Via Emilia 1"}, {"Comune", "Modena"}, {"Provincia", "MO"}}},
        {TipoParte::Fornitori, "Fornitor", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Alfa Srl\r\nORG:Alfa Srl\r\nEND:VCARD\r\n",
         {{"Fornitore", "Alfa Srl"}}},
        {TipoParte::Personale, "Personale", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Pulizie Srl\r\nORG:Pulizie Srl\r\nEND:VCARD\r\n",
         {{"Personale", "Pulizie Srl"}}},
        {TipoParte::Personale, "Personale",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Gialli;Ugo;;;\r\nORG:Pulizie Srl\r\nEND:VCARD\r\n",
         {{"Personale", "Gialli Ugo"}}},
    };
    for (const auto& c : casi) {
        // Emptying the table keeps the cases apart: the card must be inserted, and the Id can then
        // be read without a condition.
        conn().exec(QStringLiteral("delete from %1").arg(c.tabella));
        QFile f(dir.filePath("telefono.vcf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as raw bytes rather than through leggi, which starts from a QString and encodes
        // it as UTF-8.
        f.write(c.scheda);
        f.close();
        const EsitoImportazione e = ImportaVCardParti(conn(), c.tipo, ImportaVCard(f.fileName()), 2, [](const QString&) { return true; });
        ASSERT_EQ(e.inseriti, 1) << c.scheda.toStdString();
        const qint64 id = conn().scalar(QStringLiteral("select Id from %1").arg(c.tabella)).toLongLong();
        // Only the columns named in the case are read, so each case states just what matters to
        // it.
        const QVariantMap r = riga(c.tabella, id, c.attesi.keys());
        for (auto it = c.attesi.cbegin(); it != c.attesi.cend(); ++it)
            EXPECT_EQ(r[it.key()].toString(), it.value().toString()) << it.key().toStdString() << " of " << c.scheda.toStdString();
    }
}

// The cards are chosen to give three different counts from one file: the first firm is already
// present, the second firm and the surname alone are new, and the last card has only a formatted
// name, which is not enough to store a supplier.
TEST_F(VCardParti, TheImportSaysWhatItAddedUpdatedAndSkipped)
{
    conn().exec("insert into Fornitor (Fornitore) values ('Alfa Srl')");
    const QString file = dir.filePath("rubrica.vcf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BEGIN:VCARD\r\nVERSION:4.0\r\nORG:Alfa Srl\r\nTEL:1\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:4.0\r\nORG:Beta Srl\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Neri;;;;\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Nessuno\r\nTEL:2\r\nEND:VCARD\r\n");
    f.close();
    // The import first asks for the file and reports at the end, so the two dialogs are scripted
    // in that order.
    dialogs.expectOpenFile(file);
    dialogs.expectMessage("Importazione terminata. Contatti aggiunti: 2, aggiornati: 1, saltati: 1.");
    EXPECT_TRUE(ImportaVCardDaFile(conn(), TipoParte::Fornitori, 2));
    // Listing the names in Id order shows that no row was made for the skipped card and that the
    // existing firm was not doubled.
    EXPECT_EQ(conn().scalar("select group_concat(Fornitore, ',') from (select Fornitore from Fornitor order by Id)").toString(),
              "Alfa Srl,Beta Srl,Neri");
    // The row had no telephone before, so the value can only have come from the card.
    EXPECT_EQ(conn().scalar("select Telefono from Fornitor where Fornitore = 'Alfa Srl'").toString(), "1");
}

TEST_F(VCardParti, CardsOfOtherAddressBooksFillTheRightColumns)
{
    // Worked cases: a line break followed by one space is a fold and disappears, so the split
    // addresses read as one. "tel:+1-418-656-9254;ext=102" is stored as "+1-418-656-9254", without
    // scheme and extension. "Piazza Duomo N°3" is divided into Via "Piazza Duomo" and Numero "3",
    // while "Via Nazionale 12" stays whole. Of two e-mail addresses the one marked PREF is kept.
    const struct {
        const char* scheda;
        // Columns to check after the import. An invalid QVariant stands for a column that must be
        // empty, as Cliente is on a card of a person without a firm.
        QVariantMap attesi;
    } casi[] = {
        // vCard 3.0, after the example of its standard: work kinds, an untyped e-mail and URL, a folded address.
        {"BEGIN:vCard\r\nVERSION:3.0\r\nFN:Frank Dawson\r\nORG:Lotus Development Corporation\r\n"
         "ADR;TYPE=WORK,POSTAL,PARCEL:;;6544 Battleford Drive\r\n ;Raleigh;NC;27613-3502;U.S.A.\r\n"
         "TEL;TYPE=VOICE,MSG,WORK:+1-919-676-9515\r\nTEL;TYPE=FAX,WORK:+1-919-676-9564\r\n"
         "EMAIL;TYPE=INTERNET,PREF:Frank_Dawson@Lotus.com\r\nEMAIL;TYPE=INTERNET:fdawson@earthlink.net\r\n"
         "URL:http://home.earthlink.net/~fdawson\r\nEND:vCard\r\n",
         {{"Cliente", "Lotus Development Corporation"}, {"NominativoVisualizzato", "Lotus Development Corporation"},
          {"Telefono", "+1-919-676-9515"}, {"Fax", "+1-919-676-9564"}, {"EMail", "Frank_Dawson@Lotus.com"},
          {"Via", "6544 Battleford Drive"}, {"Citta", "Raleigh"}, {"Cap", "27613-3502"},
          {"Internet", "http://home.earthlink.net/~fdawson"}}},
        // vCard 4.0, after the example of its standard: tel: URIs, quoted kinds, an extended address part.
        {"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Simon Perreault\r\nN:Perreault;Simon;;;ing. jr,M.Sc.\r\nBDAY:--0203\r\n"
         "GENDER:M\r\nLANG;PREF=1:fr\r\nORG;TYPE=work:Viagenie\r\n"
         "ADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n Quebec;QC;G1V 2M2;Canada\r\n"
         "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102\r\n"
         "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\r\n"
         "EMAIL;TYPE=work:simon.perreault@viagenie.ca\r\nGEO;TYPE=work:geo:46.772673,-71.282945\r\n"
         "TZ:-0500\r\nURL;TYPE=home:http://nomis80.org\r\nEND:VCARD\r\n",
         {{"Cliente", "Viagenie"}, {"Cognome", "Perreault"}, {"Nome", "Simon"}, {"Telefono", "+1-418-656-9254"},
          {"Cellulare", "+1-418-262-6501"}, {"EMail", "simon.perreault@viagenie.ca"}, {"Via", "2875 Laurier"},
          {"Citta", "Quebec"}, {"Cap", "G1V 2M2"}, {"Internet", "http://nomis80.org"}}},
        // vCard 3.0 of a phone's address book: a person, bare kinds, an Italian town and accents.
        {"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Rossi;Mario;;;\r\nFN:Mario Rossi\r\nTEL;TYPE=CELL:+39 333 1234567\r\n"
         "TEL;TYPE=HOME,VOICE:06 1234567\r\nEMAIL:mario.rossi@example.it\r\n"
         "ADR;TYPE=HOME:;;Via Nazionale 12;Roma;RM;00184;Italia\r\nNOTE:Cliente affezionato\\, più volte\r\nEND:VCARD\r\n",
         {{"Cliente", QVariant()}, {"Cognome", "Rossi"}, {"Nome", "Mario"}, {"NominativoDocumenti", "Rossi Mario"},
          {"Telefono", "06 1234567"}, {"Cellulare", "+39 333 1234567"}, {"EMail", "mario.rossi@example.it"},
          {"Via", "Via Nazionale 12"}, {"Citta", "Roma"}, {"Cap", "00184"}, {"Note", "Cliente affezionato, più volte"}}},
        // Our own writer keeps the house number apart.
        {"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bar Sport\r\nORG:Bar Sport\r\nADR;TYPE=home:;;Piazza Duomo N°3;Milano;;20122;\r\n"
         "END:VCARD\r\n",
         {{"Cliente", "Bar Sport"}, {"Via", "Piazza Duomo"}, {"Numero", "3"}, {"Citta", "Milano"}, {"Cap", "20122"}}},
    };
    for (const auto& c : casi) {
        // A row left by the previous case could be matched or returned by the Id query below, so
        // each case starts with no customers.
        conn().exec("delete from Clienti");
        ASSERT_EQ(importa(TipoParte::Clienti, QString::fromUtf8(c.scheda)).inseriti, 1) << c.scheda;
        const qint64 id = conn().scalar("select Id from Clienti").toLongLong();
        const QVariantMap r = riga("Clienti", id, c.attesi.keys());
        // Values are compared as text, which makes null and an empty string equal.
        for (auto it = c.attesi.cbegin(); it != c.attesi.cend(); ++it)
            EXPECT_EQ(r[it.key()].toString(), it.value().toString()) << it.key().toStdString() << " of " << c.scheda;
    }
}

// Three exports in turn: without a selection, without a file name and with both. Only the last may
// return true and write a file.
TEST_F(VCardParti, ExportNeedsASelectionAndANameAndAddsTheExtension)
{
    dialogs.expectMessage("Attenzione devi selezionare i contatti da Esportare");
    EXPECT_FALSE(EsportaVCardSelezionati(conn(), TipoParte::Clienti, {}));
    // The calls below use the Ids 1 and 2 directly, relying on these being the first customers in
    // the table.
    conn().exec("insert into Clienti (Cliente) values ('Uno'), ('Due')");
    dialogs.expectSaveFile("");
    EXPECT_FALSE(EsportaVCardSelezionati(conn(), TipoParte::Clienti, {1, 2}));
    // The folder is looked at before the successful export, which writes into it.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    dialogs.expectSaveFile(dir.filePath("rubrica.txt"));
    // The Ids are passed in reverse to show that cards follow the order of the list and not that
    // of the table. The name already has an extension, so the file stays rubrica.txt.
    EXPECT_TRUE(EsportaVCardSelezionati(conn(), TipoParte::Clienti, {2, 1}));
    const QList<Vcard4> schede = ImportaVCard(dir.filePath("rubrica.txt"));
    // Stops the test when the number is wrong, because the next lines index both cards.
    ASSERT_EQ(schede.size(), 2);
    EXPECT_EQ(schede[0][Vcard4::Organizzazione], "Due");
    EXPECT_EQ(schede[1][Vcard4::Organizzazione], "Uno");
}

// The same steps run on all three lists through their common base class: first with nothing
// selected, then with three of four rows selected.
TEST_F(VCardParti, EveryPartyListCopiesTheAddressesOfItsSelectedRowsOnly)
{
    // "Due" is selected but has no address, and "No" has an address but is not selected; neither
    // may leave a trace in the copied text. The domain differs by table, so a list reading the
    // wrong table would show.
    conn().execScript(
        "insert into Clienti (Cliente, EMail) values ('Uno', 'uno@c.it'), ('Due', null), ('Tre', 'tre@c.it'), ('No', 'no@c.it');"
        "insert into Fornitor (Fornitore, Email) values ('Uno', 'uno@f.it'), ('Due', null), ('Tre', 'tre@f.it'), ('No', 'no@f.it');"
        "insert into Personale (Personale, Email) values ('Uno', 'uno@p.it'), ('Due', null), ('Tre', 'tre@p.it'), ('No', 'no@p.it');");
    // The rows were inserted behind the datasets' backs, so the queries are opened again before
    // the lists look up their rows.
    riapriQuery(*dm);
    const struct {
        ListForm* lista;
        // Here attesi is the sorted and joined text: each address is followed by a comma and a
        // space, the last one included.
        const char *tabella, *nome, *attesi;
    } casi[] = {{&istanza(frmClienti), "Clienti", "Cliente", "tre@c.it, uno@c.it, "},
                {&istanza(Fornitori), "Fornitor", "Fornitore", "tre@f.it, uno@f.it, "},
                {&istanza(frmGrigliaPersonale), "Personale", "Personale", "tre@p.it, uno@p.it, "}};
    for (const auto& c : casi) {
        // The slot is called by name through the meta-object system, so a pointer to the base
        // class is enough. The direct connection runs it before invokeMethod returns, which means
        // that its dialog must already be scripted.
        const auto copia = [&] { QMetaObject::invokeMethod(c.lista, "spdCopyEmailClick", Qt::DirectConnection); };
        // Removes whatever is selected, so the first call has to end in the warning.
        c.lista->DBGrid1->clearSelection();
        dialogs.expectMessage("Attenzione devi selezionare i contatti da copiare le email");
        copia();
        for (const char* nome : {"Uno", "Due", "Tre"}) {
            const QVariant id = conn().scalar(QStringLiteral("select Id from %1 where %2 = ?").arg(c.tabella, c.nome), {nome});
            // The row is found by key rather than assumed, since the grid's sort order need not be
            // the order of insertion.
            const int riga = c.lista->query()->rowOfKey(id);
            // Select without Clear adds to the selection, so the three passes leave three rows
            // selected together; Rows extends each index to its whole line.
            c.lista->DBGrid1->selectionModel()->select(c.lista->DBGrid1->model()->index(riga, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QString copiati;
        // The text is read while the window is open, from inside the scripted answer, and kept in
        // copiati for the checks after the call.
        dialogs.expectModal([&](QDialog&) {
            copiati = frmIndirizziEmail->RichEdit1->toPlainText();
            return int(QDialog::Accepted);
        });
        copia();
        // One line an address, in the grid's order, whatever that is sorted by.
        QStringList righe = copiati.split(u'\n');
        // Sorting removes the dependence on the grid's order. An empty line left after the last
        // break sorts first and disappears when the lines are joined with nothing between them.
        righe.sort();
        EXPECT_EQ(righe.join(QString()).toStdString(), c.attesi) << c.lista->objectName().toStdString();
    }
}

}  // namespace
