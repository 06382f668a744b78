#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/RigaScomparsa.h"
#include "support/TempDb.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

using bv::Dataset;
using bv::DbError;

namespace {

class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& c = db.conn();
        c.execScript(
            "create table Articoli (Id integer primary key autoincrement, Codice text collate nocase not null,"
            " Descrizione text collate nocase, Prezzo real, Annullato integer not null default 0,"
            " DataInserimento text, Note text collate nocase);"
            "create unique index ixCodice on Articoli(Codice);"
            "create table Righe (IDX integer primary key autoincrement, Articolo_ID integer, Um real);");
        const char* rows[][5] = {
            {"A1", "vite inox", "1.5", "0", "2024-01-31 00:00:00"},
            {"A2", "Bullone", "2", "1", "2024-02-01 10:30:00"},
            {"A3", "VITE zincata", nullptr, "0", nullptr},
            {"A4", "dado 50% off", "0.25", "0", "2023-12-31 23:59:59"},
            {"A5", "l'olio", "9", "0", "2024-06-15 00:00:00"},
        };
        for (auto& r : rows)
            c.exec("insert into Articoli (Codice, Descrizione, Prezzo, Annullato, DataInserimento) values (?,?,?,?,?)",
                   {r[0], r[1], r[2] ? QVariant(QString(r[2]).toDouble()) : QVariant(), QString(r[3]).toInt(),
                    r[4] ? QVariant(r[4]) : QVariant()});
    }
    QStringList codes(Dataset& ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName("codice").asString();
        return out;
    }
    TempDb db;
};

TEST_F(DatasetTest, FilterSortAndNavigation)
{
    Dataset ds(db.conn(), "Table1");
    ds.setSql("select * from Articoli order by Descrizione");
    ds.open();
    EXPECT_EQ(ds.recordCount(), 5);
    // Text sorts without case, as Jet did.
    EXPECT_EQ(codes(ds), QStringList({"A2", "A4", "A5", "A1", "A3"}));

    ds.setFilter("Annullato = false");
    EXPECT_EQ(codes(ds), QStringList({"A4", "A5", "A1", "A3"}));

    ds.setFilter("Descrizione like ?", {"%vite%"});
    EXPECT_EQ(codes(ds), QStringList({"A1", "A3"}));

    ds.setFilter("DataInserimento >= ? and DataInserimento <= ?", {QDate(2024, 1, 1), "2024-01-31 23:59:59"});
    EXPECT_EQ(codes(ds), QStringList({"A1"}));

    ds.setFilter("Prezzo is null");
    EXPECT_EQ(codes(ds), QStringList({"A3"}));

    ds.setFilter({});
    ds.setSort("Prezzo desc");
    EXPECT_EQ(codes(ds).first(), "A5");
    ds.setSort("Codice desc");
    EXPECT_EQ(codes(ds), QStringList({"A5", "A4", "A3", "A2", "A1"}));

    // Delphi-style bounds: next past the end stays on the last record and raises eof.
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 5);
    ds.next();
    EXPECT_EQ(ds.recNo(), 5);
    ds.first();
    EXPECT_TRUE(ds.bof());
    ds.prior();
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(DatasetTest, FilterValuesAreBoundNotPasted)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli");
    ds.setFilter("Descrizione like ?", {"%'olio%"});
    ds.open();
    EXPECT_EQ(codes(ds), QStringList({"A5"}));
    ds.setFilter("Descrizione like ? escape '\\'", {"%50\\%%"});
    EXPECT_EQ(codes(ds), QStringList({"A4"}));
}

TEST_F(DatasetTest, LocateOptions)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli order by Codice");
    ds.open();
    struct Case {
        QString field;
        QVariant value;
        Dataset::LocateOptions opts;
        QString expected;  // empty: not found
    } cases[] = {
        {"Descrizione", "Bullone", Dataset::LocateExact, "A2"},
        {"Descrizione", "bullone", Dataset::LocateExact, ""},
        {"Descrizione", "bullone", Dataset::LocateCaseInsensitive, "A2"},
        {"Descrizione", "vite", Dataset::LocatePartial, "A1"},
        {"Descrizione", "vite", Dataset::LocatePartial | Dataset::LocateCaseInsensitive, "A1"},
        {"Descrizione", "VITE", Dataset::LocatePartial, "A3"},
        {"Prezzo", 2.0, Dataset::LocateExact, "A2"},
        {"Prezzo", QVariant(), Dataset::LocateExact, "A3"},
        {"DataInserimento", QDate(2024, 6, 15), Dataset::LocateExact, "A5"},
        {"Codice", "Z9", Dataset::LocateExact, ""},
    };
    for (const auto& c : cases) {
        ds.first();
        const bool found = ds.locate(c.field, c.value, c.opts);
        EXPECT_EQ(found, !c.expected.isEmpty()) << c.field.toStdString() << " " << c.value.toString().toStdString();
        if (found) EXPECT_EQ(ds.fieldByName("Codice").asString(), c.expected) << c.value.toString().toStdString();
    }
    // The first match in the dataset's own order, and only among filtered rows.
    ds.setSort("Codice desc");
    ASSERT_TRUE(ds.locate("Descrizione", "vite", Dataset::LocatePartial | Dataset::LocateCaseInsensitive));
    EXPECT_EQ(ds.fieldByName("Codice").asString(), "A3");
    ds.setFilter("Annullato = 0");
    EXPECT_FALSE(ds.locate("Codice", "A2"));
}

TEST_F(DatasetTest, TypedGettersAndNulls)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli where Codice = 'A3'");
    ds.open();
    EXPECT_TRUE(ds.fieldByName("Prezzo").isNull());
    EXPECT_EQ(ds.fieldByName("Prezzo").asFloat(), 0.0);
    EXPECT_EQ(ds.fieldByName("Note").asString(), "");
    EXPECT_FALSE(ds.fieldByName("DataInserimento").asDateTime().isValid());
    EXPECT_FALSE(ds.fieldByName("ANNULLATO").asBoolean());
    EXPECT_THROW(ds.fieldByName("NonEsiste"), DbError);
}

TEST_F(DatasetTest, InsertReadsIdentityBackAndEditPostsOnlyChanges)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli order by Codice");
    ds.open();
    ds.last();
    ds.append();
    ds.fieldByName("Codice").setValue("B1");
    ds.fieldByName("Descrizione").setValue("nuovo");
    ds.fieldByName("DataInserimento").setValue(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
    ds.post();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    const qint64 id = ds.fieldByName("Id").asLargeInt();
    EXPECT_EQ(id, 6);
    EXPECT_EQ(ds.lastInsertId().toLongLong(), 6);
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(ds.recNo(), 6);
    // The database's default came back with the row.
    EXPECT_EQ(ds.fieldByName("Annullato").asInteger(), 0);
    EXPECT_FALSE(ds.fieldByName("Annullato").isNull());
    EXPECT_EQ(db.conn().scalar("select DataInserimento from Articoli where Id = 6").toString(), "2025-03-04 05:06:07");

    // An unchanged post writes nothing.
    const int before = db.conn().scalar("select total_changes()").toInt();
    ds.edit();
    ds.fieldByName("Descrizione").setValue("nuovo");
    ds.post();
    EXPECT_EQ(db.conn().scalar("select total_changes()").toInt(), before);

    ds.edit();
    ds.fieldByName("Prezzo").setValue(3.5);
    ds.post();
    EXPECT_EQ(db.conn().scalar("select total_changes()").toInt(), before + 1);
    EXPECT_EQ(db.conn().scalar("select Prezzo from Articoli where Id = 6").toDouble(), 3.5);

    ds.remove();
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(db.conn().scalar("select count(*) from Articoli").toInt(), 5);
}

TEST_F(DatasetTest, RefusedPostKeepsTheUserValues)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli order by Codice");
    ds.open();
    ds.append();
    ds.fieldByName("Codice").setValue("A1");  // duplicate of a unique code
    ds.fieldByName("Descrizione").setValue("doppione");
    try {
        ds.post();
        FAIL() << "a duplicate code was posted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("Impossibile salvare il record")) << e.message().toStdString();
    }
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(ds.fieldByName("Descrizione").asString(), "doppione");
    EXPECT_EQ(db.conn().scalar("select count(*) from Articoli").toInt(), 5);
    ds.fieldByName("Codice").setValue("A9");
    ds.post();
    EXPECT_EQ(db.conn().scalar("select Descrizione from Articoli where Codice = 'A9'").toString(), "doppione");

    ds.first();
    ds.edit();
    ds.fieldByName("Codice").clear();  // not null
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    EXPECT_TRUE(ds.fieldByName("Codice").isNull());
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("Codice").asString(), "A1");
}

// Another workstation deleted the row being edited: the update matches nothing, and that is a
// refusal the user sees (the values kept), never a save. An edit that changed nothing still
// writes nothing, so it is no refusal.
TEST_F(DatasetTest, PostOntoARowDeletedMeanwhileIsRefused)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli order by Codice");
    ds.open();
    const qint64 id = ds.fieldByName("Id").asLargeInt();
    ds.edit();
    ds.fieldByName("Descrizione").setValue("scritta qui");
    db.conn().exec("delete from Articoli where Id = ?", {id});
    for (const QString& messaggio : {QStringLiteral("Il record non esiste più"), QStringLiteral("La riga è sparita")}) {
        try {
            ds.post();
            FAIL() << "a post onto a deleted row was taken as saved";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith(messaggio)) << e.message().toStdString();
        }
        EXPECT_EQ(ds.state(), Dataset::State::Edit);
        EXPECT_EQ(ds.fieldByName("Descrizione").asString(), "scritta qui");
        bv::setVanishedRowMessage(ds, QStringLiteral("La riga è sparita"));
    }
    ds.cancel();
    ds.edit();
    ds.post();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
}

// A post finds the row as this form read it, every column it read, or is refused: another
// workstation's save in between is never mixed with this one. The refused form keeps what was typed
// over the row as it now is, so a second save, after a look, stores exactly what the form shows.
TEST_F(DatasetTest, PostFindsTheRowAsReadOrIsRefused)
{
    db.conn().execScript("alter table Articoli add Foto blob;"
                         "update Articoli set Foto = x'00ff10', Note = '' where Codice in ('A4', 'A5');"
                         "update Articoli set Prezzo = 0.1 + 0.2 where Codice = 'A4';");
    bv::Connection altra;  // the other workstation
    altra.open(db.path());
    const QString cambiato = QStringLiteral("modificato da un'altra postazione");
    const QString sparito = QStringLiteral("Il record non esiste più");
    struct Caso {
        const char* nome;
        const char* codice;
        const char* colonna;  // typed here (nullptr: nothing typed)
        QVariant digitato;
        const char* altraPostazione;
        QString rifiuto;  // empty: saved
    } casi[] = {
        {"another column changed", "A1", "Prezzo", 7.0, "update Articoli set Descrizione = 'vite ottone' where Codice = 'A1'", cambiato},
        {"the same column changed", "A1", "Descrizione", "vite mia", "update Articoli set Descrizione = 'vite sua' where Codice = 'A1'", cambiato},
        {"only the case changed", "A1", "Prezzo", 7.5, "update Articoli set Descrizione = 'VITE INOX' where Codice = 'A1'", cambiato},
        {"null became a value", "A3", "Descrizione", "vite", "update Articoli set Prezzo = 3 where Codice = 'A3'", cambiato},
        {"a value became null", "A1", "Prezzo", 8.0, "update Articoli set DataInserimento = null where Codice = 'A1'", cambiato},
        {"empty text became null", "A5", "Prezzo", 8.5, "update Articoli set Note = null where Codice = 'A5'", cambiato},
        {"a blob changed", "A5", "Prezzo", 9.5, "update Articoli set Foto = x'00ff11' where Codice = 'A5'", cambiato},
        {"the row deleted", "A2", "Prezzo", 7.0, "delete from Articoli where Codice = 'A2'", sparito},
        {"rewritten as it was", "A1", "Prezzo", 10.0, "update Articoli set Descrizione = Descrizione, Prezzo = Prezzo where Codice = 'A1'", {}},
        {"doubles, empty text and blobs as read", "A4", "Descrizione", "dado", "update Articoli set Annullato = 0", {}},
        {"nothing typed: no write", "A1", nullptr, {}, "update Articoli set Descrizione = 'altrui' where Codice = 'A1'", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Dataset ds(db.conn(), "q");
        ds.setSql("select * from Articoli order by Codice");
        ds.open();
        ASSERT_TRUE(ds.locate("Codice", c.codice));
        const qint64 id = ds.fieldByName("Id").asLargeInt();
        ds.edit();
        if (c.colonna) ds.fieldByName(c.colonna).setValue(c.digitato);
        altra.exec(c.altraPostazione);
        const auto stored = [&] {
            QSqlQuery q(db.conn().db());
            q.prepare("select * from Articoli where Id = ?");
            q.addBindValue(id);
            q.exec();
            QVariantList v;
            if (q.next())
                for (int i = 0; i < ds.fieldCount(); ++i) v << q.value(ds.fieldNames()[i]);
            return v;
        };
        const QVariantList altrui = stored();
        if (c.rifiuto.isEmpty()) {
            ds.post();
            EXPECT_EQ(ds.state(), Dataset::State::Browse);
            if (c.colonna) EXPECT_EQ(ds.fieldByName(c.colonna).value(), c.digitato);
            else EXPECT_EQ(stored(), altrui);  // an unchanged row writes nothing
            continue;
        }
        try {
            ds.post();
            ADD_FAILURE() << "saved over another workstation's save";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(c.rifiuto)) << e.message().toStdString();
        }
        EXPECT_EQ(ds.state(), Dataset::State::Edit);
        EXPECT_EQ(ds.fieldByName(c.colonna).value(), c.digitato);
        EXPECT_EQ(stored(), altrui);  // nothing written
        if (c.rifiuto == sparito) continue;
        // The form shows the other workstation's row under the typed value; saved again, it is stored whole.
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (ds.fieldNames()[i] != QLatin1String(c.colonna)) EXPECT_EQ(ds.value(i), altrui.at(i)) << ds.fieldNames()[i].toStdString();
        ds.post();
        EXPECT_EQ(ds.state(), Dataset::State::Browse);
        QVariantList mostrato;
        for (int i = 0; i < ds.fieldCount(); ++i) mostrato << ds.value(i);
        EXPECT_EQ(stored(), mostrato);
        EXPECT_EQ(ds.fieldByName(c.colonna).value(), c.digitato);
    }
}

// Whatever a row holds as stored (bytes an import wrote that are not UTF-8, an encoded lone
// surrogate, an empty blob beside null), it can be read, edited and saved, and it keeps its bytes;
// the same value changed by another workstation after the edit began is still refused, also where
// Qt shows both values alike.
TEST_F(DatasetTest, EveryStoredValueSavesAfterBeingReadAndAChangeAfterTheEditIsRefused)
{
    db.conn().execScript("alter table Articoli add Foto blob;");
    bv::Connection altra;
    altra.open(db.path());
    const struct {
        const char* nome;
        const char* colonna;
        const char* memorizzato;  // SQL literal as an outside tool stored it
        const char* poi;          // another workstation's value after the edit began
    } casi[] = {
        {"text that is not UTF-8", "Note", "cast(x'76697465ff' as text)", "cast(x'76697465fe' as text)"},
        {"a lone surrogate", "Note", "cast(x'eda080' as text)", "cast(x'eda081' as text)"},
        {"an empty blob", "Foto", "x''", "null"},
        {"null", "Foto", "null", "x''"},
        {"a picture", "Foto", "x'00ff10'", "x'00ff11'"},
        {"empty text", "Note", "''", "null"},
        {"text", "Note", "'vite'", "'VITE'"},
        {"a sum of doubles", "Prezzo", "0.1 + 0.2", "0.3"},
        {"text in a number column", "Prezzo", "'1,5'", "1.5"},
    };
    const auto hex = [&](qint64 id, const char* colonna) {
        return db.conn().scalar(QString("select typeof(%1) || ':' || ifnull(hex(%1), '') from Articoli where Id = ?").arg(colonna),
                                {id}).toString();
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        db.conn().exec(QString("update Articoli set %1 = %2 where Codice = 'A2'").arg(c.colonna, c.memorizzato));
        const qint64 id = db.conn().scalar("select Id from Articoli where Codice = 'A2'").toLongLong();
        const QString prima = hex(id, c.colonna);
        for (bool altraCambia : {false, true}) {
            Dataset ds(db.conn(), "q");
            ds.setSql("select * from Articoli order by Codice");
            ds.open();
            ASSERT_TRUE(ds.locate("Codice", "A2"));
            ds.edit();
            ds.fieldByName("Descrizione").setValue(altraCambia ? "mia" : "salvata");
            if (!altraCambia) {
                EXPECT_NO_THROW(ds.post());
                EXPECT_EQ(ds.state(), Dataset::State::Browse);
                EXPECT_EQ(hex(id, c.colonna), prima);
                // Read again and saved again: the record never locks.
                ds.edit();
                ds.fieldByName("Descrizione").setValue("ancora");
                EXPECT_NO_THROW(ds.post());
                EXPECT_EQ(db.conn().scalar("select Descrizione from Articoli where Id = ?", {id}).toString(), "ancora");
                continue;
            }
            altra.exec(QString("update Articoli set %1 = %2 where Id = ?").arg(c.colonna, c.poi), {id});
            const QString altrui = hex(id, c.colonna);
            EXPECT_THROW(ds.post(), DbError);
            EXPECT_EQ(ds.state(), Dataset::State::Edit);
            EXPECT_EQ(hex(id, c.colonna), altrui);
            EXPECT_EQ(db.conn().scalar("select Descrizione from Articoli where Id = ?", {id}).toString(), "ancora");
        }
    }
}

// A page read before this workstation's own statements changed the row (a document moved the
// article's stock by SQL) is not what an edit compares against: the edit begins from the row as
// stored, shows it, and its save keeps that change.
TEST_F(DatasetTest, AnEditBeginsFromTheRowAsStoredNotAsAPageShowedIt)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli order by Codice");
    ds.open();
    ASSERT_TRUE(ds.locate("Codice", "A1"));
    ASSERT_EQ(ds.fieldByName("Prezzo").asFloat(), 1.5);
    for (int volta = 1; volta <= 2; ++volta) {
        db.conn().exec("update Articoli set Prezzo = ifnull(Prezzo, 0) + 1 where Codice = 'A1'");
        ds.edit();
        EXPECT_EQ(ds.fieldByName("Prezzo").asFloat(), 1.5 + volta);
        ds.fieldByName("Descrizione").setValue(QString("scritta %1").arg(volta));
        EXPECT_NO_THROW(ds.post());
        EXPECT_EQ(db.conn().scalar("select Descrizione || '|' || Prezzo from Articoli where Codice = 'A1'").toString(),
                  QString("scritta %1|%2").arg(volta).arg(1.5 + volta, 0, 'f', 1));
    }
}

// Another form's re-read of a list never posts the row its own form is editing: the typed values
// stay unsaved over the row as now stored (so the form's own save, with its checks, writes them
// later without being refused); a row being inserted stays so; an edit with nothing typed ends.
TEST_F(DatasetTest, ARequeryNeverPostsAnOpenEdit)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli where Annullato = 0 order by Codice");
    ds.open();
    ASSERT_TRUE(ds.locate("Codice", "A3"));
    ds.edit();
    ds.fieldByName("Prezzo").setValue(4.0);
    // Another form copies a name into this row, then re-reads the list, by key and as a whole.
    db.conn().exec("update Articoli set Note = 'copiata', Annullato = 1 where Codice = 'A3'");
    for (bool perChiave : {true, false}) {
        if (perChiave) ds.requery(ds.bookmark());
        else ds.requery();
        EXPECT_EQ(ds.state(), Dataset::State::Edit);
        EXPECT_EQ(ds.fieldByName("Codice").asString(), "A3");
        EXPECT_EQ(ds.fieldByName("Prezzo").asFloat(), 4.0);
        EXPECT_EQ(ds.fieldByName("Note").asString(), "copiata");
        EXPECT_TRUE(db.conn().scalar("select Prezzo from Articoli where Codice = 'A3'").isNull());
    }
    ds.post();
    EXPECT_EQ(db.conn().scalar("select Prezzo || Note from Articoli where Codice = 'A3'").toString(), "4.0copiata");

    ds.requery();
    ds.append();
    ds.fieldByName("Codice").setValue("N1");
    ds.requery();
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(ds.fieldByName("Codice").asString(), "N1");
    EXPECT_EQ(db.conn().scalar("select count(*) from Articoli where Codice = 'N1'").toInt(), 0);
    ds.post();
    EXPECT_EQ(db.conn().scalar("select count(*) from Articoli where Codice = 'N1'").toInt(), 1);

    ds.edit();
    ds.requery();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
}

// Through a re-read, a post still expects the row as it was when the edit began: what another
// workstation stored meanwhile refuses it, even when this workstation also wrote into the row (a name
// copied into it, a stock moved) and its list was re-read; what this workstation alone stored is its own,
// and what it stored and rolled back never was.
TEST_F(DatasetTest, AReReadKeepsTheRowAsReadSoAnotherWorkstationsChangeRefusesThePost)
{
    bv::Connection altra;  // the other workstation
    altra.open(db.path());
    struct Caso {
        const char* nome;
        const char* propria;  // this workstation's own statement meanwhile
        const char* dellAltra;
        bool rilettura;
        bool rifiutato;
        bool altraDopo = false;  // the other workstation writes after this one's own statements
    } casi[] = {
        {"own write, re-read", "update Articoli set Note = 'copiata' where Codice = 'A1'", nullptr, true, false},
        {"own write, no re-read", "update Articoli set Prezzo = Prezzo + 1 where Codice = 'A1'", nullptr, false, false},
        {"own writes twice", "update Articoli set Prezzo = Prezzo + 1 where Codice = 'A1';"
                             "update Articoli set Prezzo = Prezzo + 1 where Codice = 'A1'", nullptr, true, false},
        {"own write rolled back", "begin immediate; update Articoli set Note = 'via' where Codice = 'A1'; rollback",
         nullptr, true, false},
        {"other's write, re-read", nullptr, "update Articoli set Note = 'altra' where Codice = 'A1'", true, true},
        {"own and other's columns", "update Articoli set Prezzo = 7 where Codice = 'A1'",
         "update Articoli set Note = 'altra' where Codice = 'A1'", true, true},
        {"other's write, then own on that column", "update Articoli set Note = 'copiata' where Codice = 'A1'",
         "update Articoli set Note = 'altra' where Codice = 'A1'", true, true},
        {"own write rolled back, then own on that column",
         "begin immediate; update Articoli set Note = 'via' where Codice = 'A1'; rollback;"
         "update Articoli set Note = 'copiata' where Codice = 'A1'", nullptr, true, false},
        {"own write rolled back, then the other's of that value",
         "begin immediate; update Articoli set Note = 'via' where Codice = 'A1'; rollback",
         "update Articoli set Note = 'via' where Codice = 'A1'", true, true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        db.conn().exec("update Articoli set Note = null, Prezzo = 1.5, Descrizione = 'vite inox' where Codice = 'A1'");
        Dataset ds(db.conn(), "q");
        ds.setSql("select * from Articoli order by Codice");
        ds.open();
        ds.edit();
        ds.fieldByName("Descrizione").setValue("scritta qui");
        if (c.dellAltra && !c.altraDopo) altra.exec(c.dellAltra);
        if (c.propria) db.conn().execScript(c.propria);
        if (c.dellAltra && c.altraDopo) altra.exec(c.dellAltra);
        if (c.rilettura) ds.requery();
        ASSERT_EQ(ds.state(), Dataset::State::Edit);
        const QString prima = db.conn().scalar("select ifnull(Note, '') || '|' || Prezzo from Articoli where Codice = 'A1'").toString();
        if (c.rifiutato) {
            try {
                ds.post();
                FAIL() << "another workstation's change was overwritten unseen";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.message().contains("modificato da un'altra postazione")) << e.message().toStdString();
            }
            EXPECT_EQ(db.conn().scalar("select Descrizione from Articoli where Codice = 'A1'").toString(), "vite inox");
            // Now seen, a second save stores what the form shows.
            EXPECT_NO_THROW(ds.post());
        } else {
            EXPECT_NO_THROW(ds.post());
        }
        EXPECT_EQ(db.conn().scalar("select Descrizione || '|' || ifnull(Note, '') || '|' || Prezzo from Articoli where Codice = 'A1'")
                      .toString(),
                  "scritta qui|" + prima);
    }
}

// A transaction that does not commit takes back what its posts showed: a record the user was editing or
// inserting before it began is back in that edit with what was typed, and its next save stores it; a
// row the transaction itself added or edited is as before; nothing of it is in the list.
TEST_F(DatasetTest, APostWhoseTransactionRollsBackLeavesTheEditAsTyped)
{
    const struct {
        const char* nome;
        bool nuovo;            // the user is inserting a record, not editing one
        bool primaDellaTransazione;  // the edit began before the transaction (typed by the user)
    } casi[] = {
        {"edit typed before", false, true},
        {"insert typed before", true, true},
        {"edit begun inside", false, false},
        {"insert begun inside", true, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Dataset ds(db.conn(), "q");
        ds.setSql("select * from Articoli order by Codice");
        ds.open();
        const int righe = ds.recordCount();
        ASSERT_TRUE(ds.locate("Codice", "A3"));
        const auto scrivi = [&] {
            if (c.nuovo) {
                ds.append();
                ds.fieldByName("Codice").setValue("N1");
            } else {
                ds.edit();
            }
            ds.fieldByName("Descrizione").setValue("scritta qui");
        };
        if (c.primaDellaTransazione) scrivi();
        {
            bv::Connection::Transaction tx(db.conn());
            if (!c.primaDellaTransazione) scrivi();
            ds.post();
            ds.edit();  // as a save leaves a record
            db.conn().exec("update Articoli set Prezzo = 3 where Codice = 'A3'");
        }  // rolled back
        EXPECT_EQ(db.conn().scalar("select count(*) from Articoli where Descrizione = 'scritta qui' or Prezzo = 3").toInt(), 0);
        EXPECT_EQ(ds.recordCount(), righe);
        if (!c.primaDellaTransazione) {
            EXPECT_EQ(ds.state(), Dataset::State::Browse);
            ASSERT_TRUE(ds.locate("Codice", "A3"));
            EXPECT_EQ(ds.fieldByName("Descrizione").asString(), "VITE zincata");
            continue;
        }
        ASSERT_EQ(ds.state(), c.nuovo ? Dataset::State::Insert : Dataset::State::Edit);
        EXPECT_EQ(ds.fieldByName("Descrizione").asString(), "scritta qui");
        if (!c.nuovo) EXPECT_EQ(ds.fieldByName("Codice").asString(), "A3");
        // Saved again: stored once, with nothing of the rolled-back transaction taken for another's change.
        ASSERT_NO_THROW(ds.post());
        EXPECT_EQ(db.conn().scalar("select Codice from Articoli where Descrizione = 'scritta qui'").toString(), c.nuovo ? "N1" : "A3");
        EXPECT_EQ(ds.recordCount(), righe + (c.nuovo ? 1 : 0));
        db.conn().exec("delete from Articoli where Codice = 'N1'");
        db.conn().exec("update Articoli set Descrizione = 'VITE zincata' where Codice = 'A3'");
    }
}

// The row's own later writes by other statements (a total, a stock move) are taken as read on
// request, so the form's next save is not refused for them and keeps what was typed.
TEST_F(DatasetTest, ResyncTakesTheStoredRowAsRead)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli order by Codice");
    ds.open();
    ds.edit();
    ds.fieldByName("Descrizione").setValue("scritta qui");
    db.conn().exec("update Articoli set Prezzo = 99 where Codice = 'A1'");
    ASSERT_TRUE(ds.resync());
    EXPECT_EQ(ds.fieldByName("Prezzo").asFloat(), 99.0);
    EXPECT_EQ(ds.fieldByName("Descrizione").asString(), "scritta qui");
    ds.post();
    EXPECT_EQ(db.conn().scalar("select Descrizione || Prezzo from Articoli where Codice = 'A1'").toString(), "scritta qui99.0");
    db.conn().exec("delete from Articoli where Codice = 'A1'");
    EXPECT_FALSE(ds.resync());
}

TEST_F(DatasetTest, DatesRoundTripWhateverQtTypeWasBound)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli where Codice = 'A1'");
    ds.open();
    struct Case {
        QVariant in;
        QString stored;
    } cases[] = {
        {QDate(2024, 2, 29), "2024-02-29 00:00:00"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "2024-12-31 23:59:59"},
        {QTime(8, 5, 0), "1899-12-30 08:05:00"},
        {"2020-01-02 03:04:05", "2020-01-02 03:04:05"},
    };
    for (const auto& c : cases) {
        ds.edit();
        ds.fieldByName("DataInserimento").setValue(c.in);
        ds.post();
        EXPECT_EQ(db.conn().scalar("select DataInserimento from Articoli where Codice = 'A1'").toString(), c.stored);
        EXPECT_EQ(bv::dateTimeText(ds.fieldByName("DataInserimento").asDateTime()), c.stored);
    }
    // Booleans are stored as 0/1.
    ds.edit();
    ds.fieldByName("Annullato").setValue(true);
    ds.post();
    EXPECT_EQ(db.conn().scalar("select Annullato from Articoli where Codice = 'A1'").toInt(), 1);
    EXPECT_TRUE(ds.fieldByName("Annullato").asBoolean());
}

TEST_F(DatasetTest, RequeryKeepsCurrentRowAndSeesOtherWriters)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli order by Codice");
    ds.open();
    ASSERT_TRUE(ds.locate("Codice", "A4"));
    db.conn().exec("insert into Articoli (Codice, Descrizione) values ('A0', 'primo')");
    db.conn().exec("update Articoli set Descrizione = 'cambiato' where Codice = 'A4'");
    ds.requery();
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(ds.fieldByName("Codice").asString(), "A4");
    EXPECT_EQ(ds.fieldByName("Descrizione").asString(), "cambiato");
    // The current row deleted elsewhere: requery stays at the same position.
    db.conn().exec("delete from Articoli where Codice = 'A4'");
    ds.requery();
    EXPECT_EQ(ds.fieldByName("Codice").asString(), "A5");
}

// A form's re-read stays on its row when a save took it out of the query, at its place and with
// what is stored; the list's own requery lets it go. A row added by other statements that the
// query leaves out is shown at the end; a row deleted meanwhile is not brought back.
TEST_F(DatasetTest, AFormsRequeryKeepsItsRowWhenItLeavesTheQuery)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli where Annullato = 0 order by Codice");
    ds.setFilter("Prezzo is null or Prezzo > ?", {1});
    ds.open();
    ASSERT_EQ(codes(ds), (QStringList{"A1", "A3", "A5"}));
    const struct {
        const char* codice;
        const char* cambio;  // what takes the row out: the query's own condition or its filter
    } casi[] = {{"A3", "Annullato = 1"}, {"A1", "Prezzo = 0.5"}};
    for (const auto& c : casi) {
        ASSERT_TRUE(ds.locate("Codice", c.codice));
        const int posto = ds.recNo();
        const int righe = ds.recordCount();
        const QVariant chiave = ds.bookmark();
        db.conn().exec(QString("update Articoli set %1 where Codice = ?").arg(c.cambio), {c.codice});
        ds.requery(chiave);
        EXPECT_EQ(ds.bookmark(), chiave) << c.codice;
        EXPECT_EQ(ds.recNo(), posto) << c.codice;
        EXPECT_EQ(ds.recordCount(), righe) << c.codice;
        EXPECT_EQ(ds.fieldByName("Descrizione").asString(),
                  db.conn().scalar("select Descrizione from Articoli where Codice = ?", {c.codice}).toString());
        // Edits go on reaching that record.
        ds.edit();
        ds.fieldByName("Note").setValue(QString("tenuta %1").arg(c.codice));
        ds.post();
        EXPECT_EQ(db.conn().scalar("select Note from Articoli where Codice = ?", {c.codice}).toString(),
                  QString("tenuta %1").arg(c.codice));
        EXPECT_EQ(db.conn().scalar("select count(*) from Articoli where Note is not null").toInt(), 1);
        db.conn().exec("update Articoli set Note = null");
        // The list's requery shows what the query selects, on the row that took its place.
        ds.requery();
        EXPECT_EQ(ds.recordCount(), righe - 1) << c.codice;
        EXPECT_NE(ds.bookmark(), chiave) << c.codice;
    }
    EXPECT_EQ(codes(ds), QStringList{"A5"});

    db.conn().exec("insert into Articoli (Codice, Annullato) values ('B1', 1)");
    const qint64 nuovo = db.conn().lastInsertId();
    ds.first();
    ds.requery(nuovo);
    EXPECT_EQ(ds.fieldByName("Codice").asString(), "B1");
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.recordCount(), 2);

    db.conn().exec("delete from Articoli where Codice = 'B1'");
    ds.requery(nuovo);
    EXPECT_EQ(codes(ds), QStringList{"A5"});
}

TEST_F(DatasetTest, TransactionRollsBackOnError)
{
    auto& c = db.conn();
    try {
        bv::Connection::Transaction tx(c);
        c.exec("update Articoli set Prezzo = 100");
        c.exec("insert into Articoli (Codice) values ('A1')");  // refused
        tx.commit();
        FAIL() << "the duplicate was accepted";
    } catch (const DbError&) {
    }
    EXPECT_EQ(c.scalar("select count(*) from Articoli where Prezzo = 100").toInt(), 0);
    EXPECT_FALSE(c.inTransaction());
    {
        bv::Connection::Transaction tx(c);
        c.exec("update Articoli set Prezzo = 7 where Codice = 'A1'");
        tx.commit();
    }
    EXPECT_EQ(c.scalar("select Prezzo from Articoli where Codice = 'A1'").toDouble(), 7.0);
}

TEST_F(DatasetTest, QueriesWithoutKeyLoadWholeAndAreReadOnly)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select Annullato, count(*) as N from Articoli group by Annullato");
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    ASSERT_TRUE(ds.locate("Annullato", 1));
    EXPECT_EQ(ds.fieldByName("N").asInteger(), 1);
    EXPECT_THROW(ds.edit(), DbError);

    // A join that repeats a key falls back to whole loading too, and keeps every row, whether its
    // keys lie close together or far apart.
    db.conn().exec("insert into Articoli (Id, Codice) values (9000000000, 'Z9')");
    db.conn().exec("insert into Righe (Articolo_ID, Um) values (1, 1), (1, 2), (2, 3), (9000000000, 4), (9000000000, 5)");
    const struct {
        const char* righe;
        QList<double> um;
    } casi[] = {{"Righe.Um <= 3", {1, 2, 3}}, {"Righe.Um >= 3", {3, 4, 5}}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.righe);
        Dataset j(db.conn(), "j");
        j.setSql(QString("select Articoli.Id, Articoli.Codice, Righe.Um from Articoli inner join Righe"
                         " on Righe.Articolo_ID = Articoli.Id where %1 order by Righe.Um").arg(k.righe));
        j.open();
        QList<double> um;
        for (int r = 0; r < j.recordCount(); ++r) um << j.valueAt(r, j.fieldIndex("Um")).toDouble();
        EXPECT_EQ(um, k.um);
    }
}

TEST_F(DatasetTest, JoinedQueryWritesItsUpdateTable)
{
    db.conn().exec("insert into Righe (Articolo_ID, Um) values (1, 1), (2, 3)");
    Dataset ds(db.conn(), "q");
    ds.setSql("select Righe.*, Articoli.Descrizione from Righe left join Articoli on Righe.Articolo_ID = Articoli.Id order by IDX");
    ds.open();
    EXPECT_EQ(ds.updateTable(), "Righe");
    EXPECT_EQ(ds.keyField(), "IDX");
    ds.edit();
    ds.fieldByName("Um").setValue(5);
    ds.post();
    EXPECT_EQ(db.conn().scalar("select Um from Righe where IDX = 1").toDouble(), 5.0);
    EXPECT_EQ(ds.fieldByName("Descrizione").asString(), "vite inox");
}

TEST_F(DatasetTest, ManyRowsAreReadInPagesWithCorrectValues)
{
    auto& c = db.conn();
    {
        bv::Connection::Transaction tx(c);
        QSqlQuery q(c.db());
        q.prepare("insert into Articoli (Codice, Descrizione, Prezzo) values (?,?,?)");
        for (int i = 0; i < 3000; ++i) {
            q.addBindValue(QString("P%1").arg(i, 5, 10, QChar('0')));
            q.addBindValue(QString("art %1").arg(2999 - i, 5, 10, QChar('0')));
            q.addBindValue(double(i));
            ASSERT_TRUE(q.exec());
        }
        tx.commit();
    }
    Dataset ds(c, "big");
    ds.setSql("select * from Articoli where Codice like 'P%' order by Descrizione");
    ds.open();
    ASSERT_EQ(ds.recordCount(), 3000);
    int col = ds.fieldIndex("Prezzo");
    for (int row : {0, 1, 127, 128, 1500, 2999, 5})
        EXPECT_EQ(ds.valueAt(row, col).toDouble(), double(2999 - row)) << row;
    ds.setRecNo(2000);
    EXPECT_EQ(ds.fieldByName("Descrizione").asString(), "art 01999");
    ASSERT_TRUE(ds.gotoBookmark(ds.keyAt(10)));
    EXPECT_EQ(ds.recNo(), 11);
}

TEST_F(DatasetTest, ColumnValuesAreTheRowsShownInTheirOrder)
{
    Dataset ds(db.conn(), "Table1");
    ds.setSql("select * from Articoli order by Descrizione");
    ds.setFilter("Annullato = ?", {0});
    ds.open();
    const int col = ds.fieldIndex("Prezzo");
    const QVector<QVariant> prima = ds.columnValues(col);
    ASSERT_EQ(prima.size(), 4);
    EXPECT_EQ(prima.mid(0, 3), QVector<QVariant>({0.25, 9.0, 1.5}));
    EXPECT_TRUE(prima[3].isNull());
    // A value posted here, and a row another workstation deleted since the keys were read.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("Prezzo").setValue(7.0);
    ds.post();
    db.conn().exec("delete from Articoli where Codice = 'A1'");
    const QVector<QVariant> prezzi = ds.columnValues(col);
    ASSERT_EQ(prezzi.size(), ds.recordCount());
    for (int r = 0; r < ds.recordCount(); ++r)
        EXPECT_EQ(prezzi[r].toString(), ds.valueAt(r, col).toString()) << r;
    EXPECT_EQ(prezzi[1], QVariant(7.0));

    Dataset whole(db.conn(), "whole");  // no key: loaded whole
    whole.setSql("select distinct Annullato from Articoli order by Annullato");
    whole.open();
    EXPECT_EQ(whole.columnValues(0), QVector<QVariant>({0, 1}));
    EXPECT_EQ(whole.columnValues(5).size(), 2);
}

TEST_F(DatasetTest, ControlsBlockerHoldsSignalsBack)
{
    Dataset ds(db.conn(), "q");
    ds.setSql("select * from Articoli order by Codice");
    ds.open();
    QSignalSpy scrolls(&ds, &Dataset::scrolled);
    QSignalSpy resets(&ds, &Dataset::rowsReset);
    {
        Dataset::ControlsBlocker block(ds);
        for (ds.first(); !ds.eof(); ds.next()) {
        }
        EXPECT_EQ(scrolls.count(), 0);
    }
    EXPECT_EQ(scrolls.count(), 1);
    EXPECT_EQ(resets.count(), 1);
    ds.first();
    EXPECT_EQ(scrolls.count(), 2);
}

TEST(DataLayerErrors, BadInputGivesClearErrors)
{
    bv::Connection c;
    EXPECT_THROW(c.open("/nonexistent/folder/archivio.mdb"), DbError);
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.mdb");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        c.open(junk);
        FAIL() << "a file that is not an archive opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("non è valido")) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isOpen());

    TempDb db;
    Dataset ds(db.conn(), "Bad");
    ds.setSql("select * from TabellaCheNonEsiste");
    try {
        ds.open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("Bad")) << e.message().toStdString();
    }
    EXPECT_FALSE(ds.isActive());
    EXPECT_THROW(ds.next(), DbError);
}

}  // namespace
