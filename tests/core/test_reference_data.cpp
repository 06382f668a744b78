/*
 * Builds a new archive in a temporary folder, loads the shipped reference tables with
 * referenceData::fill and checks them by SQL: row counts, links between tables, formats and known
 * values. Lists tied to FatturaPA are compared with the XSD in the source tree, so the schema file
 * is the authority for the codes. The upgrade tests age an archive by undoing data and setting
 * SchemaVersione back, then run schema::upgrade. The tables must exist before fill, and each test
 * calls fill itself because one of them needs to see it fail.
 */
#include "BrenvoltPaths.h"
#include "core/ReferenceData.h"
#include "core/Schema.h"
#include "platform/Connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// A set of values as one sorted line, so that a failure shows what differs.
std::string sortedLine(QStringList values)
{
    // The order is that of text, not of numbers: 4, 5, 10 and 22 come out as "10 22 4 5".
    // Duplicates are kept, so a repeated value shows as a difference.
    values.sort();
    return values.join(u' ').toStdString();
}

// Creates the schema but loads no data. Each test gets its own folder and archive file, so
// dropping tables or changing the version affects no other test.
class ReferenceData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT works here because SetUp returns void, and a fatal failure in it skips the test
        // body.
        ASSERT_TRUE(dir.isValid());
        c.open(dir.filePath(QStringLiteral("archivio.mdb")), bv::Connection::OpenMode::Create);
        schema::create(c);
    }

    // Also used to read single numbers from a settings row. A null becomes 0, so a check that must
    // tell null from zero calls scalar directly.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return c.scalar(sql, params).toLongLong();
    }

    // Takes the first column of every row, a null becoming an empty entry. A query that fails is
    // recorded as a test failure and yields an empty line.
    std::string column(const QString& sql)
    {
        QStringList out;
        QSqlQuery q(c.db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) out << q.value(0).toString();
        return sortedLine(out);
    }

    std::string text(const QString& sql) { return c.scalar(sql).toString().toStdString(); }

    // Declared before the connection so that it is destroyed after it: the archive is closed
    // before its folder is removed.
    QTemporaryDir dir;
    bv::Connection c;
};

// The FatturaPA schema the project ships, with the schemas it imports beside it.
const QString fatturaPaXsd = QStringLiteral(BRENVOLT_SOURCE_DIR "/einvoice/schema/Schema_del_file_xml_FatturaPA_v1.2.2.xsd");

// The codes the official FatturaPA schema enumerates for one of its simple types.
std::string xsdEnumeration(const QString& typeName)
{
    // Streams through the schema and gathers enumeration values while inside the named simpleType.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    QFile f(fatturaPaXsd);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QStringList codes;
    QXmlStreamReader xml(&f);
    bool inType = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // name() leaves out the namespace prefix, so the comparison holds whichever prefix the
        // schema uses.
        if (xml.isStartElement() && xml.name() == u"simpleType")
            inType = xml.attributes().value(QStringLiteral("name")) == typeName;
        else if (xml.isEndElement() && xml.name() == u"simpleType")
            inType = false;
        else if (inType && xml.isStartElement() && xml.name() == u"enumeration")
            codes << xml.attributes().value(QStringLiteral("value")).toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Guards against a mistyped type name: without it, no codes found would equal an empty table
    // and the comparison would pass.
    EXPECT_FALSE(codes.isEmpty()) << typeName.toStdString();
    return sortedLine(codes);
}

TEST_F(ReferenceData, EveryTownHasItsProvinceRegionAndCodes)
{
    referenceData::fill(c);
    const qint64 towns = count(QStringLiteral("select count(*) from Comuni"));
    // The bounds are exclusive, so 7801 to 8099 towns pass, while provinces and regions must match
    // their numbers exactly.
    EXPECT_GT(towns, 7800);
    EXPECT_LT(towns, 8100);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Province")), 107);
    EXPECT_EQ(count(QStringLiteral("select count(*) from regioni")), 20);

    // The left joins keep towns whose province or region does not exist, which an inner join would
    // hide. The last condition catches a town placed in a different region from its own province.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from Comuni c left join Province p on p.PROVINCIA = c.Provincia "
                  "left join regioni r on r.IDRegione = c.Regione_ID "
                  "where p.PROVINCIA is null or r.IDRegione is null or p.Regione_ID <> c.Regione_ID")),
              0);
    // Also covers a province with a null region, which the comparison of regions above would not
    // count because <> with a null is not true.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from Province p left join regioni r on r.IDRegione = p.Regione_ID "
                  "where r.IDRegione is null or ifnull(p.CAPOLUOGO, '') = ''")),
              0);
    // One bracket stands for one digit, so the codes have to keep their leading zeros: 00118
    // passes as text, whereas 118 would be counted as wrong.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from Comuni where ifnull(Comune, '') = '' "
                  "or Cap not glob '[0-9][0-9][0-9][0-9][0-9]' or COD_ISTAT not glob '[0-9][0-9][0-9][0-9][0-9][0-9]' "
                  "or length(CODICE_F) <> 4 or Capoluogo is null or ImportatoXml <> 0")),
              0);
    // A distinct count skips nulls, so equality with the number of towns proves both that no code
    // repeats and that none is missing.
    EXPECT_EQ(count(QStringLiteral("select count(distinct COD_ISTAT) from Comuni")), towns);
    // Every town is Italian, by the same key the country list uses.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from Comuni where Nazione_ID is not (select IDNazione from Nazioni where SIGLA = 'IT')")),
              0);
}

TEST_F(ReferenceData, KnownTownsAreFoundByName)
{
    referenceData::fill(c);
    struct Town { const char* name; const char* cadastral; const char* istat; const char* province; const char* region; const char* cap; bool capital; };
    // The name with an apostrophe and the region with an accented letter show whether quoting and
    // encoding survived the load.
    const Town cases[] = {
        {"Roma", "H501", "058091", "RM", "Lazio", "00118", true},
        {"Milano", "F205", "015146", "MI", "Lombardia", "20121", true},
        {"Sant'Elpidio a Mare", "I324", "109037", "FM", "Marche", "63811", false},
        {"Aosta", "A326", "007003", "AO", "Valle d'Aosta/Vallée d'Aoste", "11100", false},
    };
    for (const Town& t : cases) {
        SCOPED_TRACE(t.name);
        QSqlQuery q(c.db());
        // An inner join on the region: a town without a valid one returns no row and fails at
        // next().
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "select c.CODICE_F, c.COD_ISTAT, c.Provincia, r.Descrizione, c.Cap, c.Capoluogo from Comuni c "
            "join regioni r on r.IDRegione = c.Regione_ID where c.Comune = ?")));
        // Bound rather than pasted into the SQL, since the apostrophe in Sant'Elpidio a Mare would
        // end the literal.
        q.addBindValue(QString::fromUtf8(t.name));
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toStdString(), t.cadastral);
        EXPECT_EQ(q.value(1).toString().toStdString(), t.istat);
        EXPECT_EQ(q.value(2).toString().toStdString(), t.province);
        EXPECT_EQ(q.value(3).toString().toStdString(), t.region);
        EXPECT_EQ(q.value(4).toString().toStdString(), t.cap);
        // A flag counts as set for any value other than zero, not just for 1.
        EXPECT_EQ(q.value(5).toInt() != 0, t.capital);
        EXPECT_FALSE(q.next()) << "one town of that name";
    }
}

TEST_F(ReferenceData, FatturaPaCodesAreExactlyTheSchemaEnumerations)
{
    referenceData::fill(c);
    // Each table is paired with the schema type that lists its codes; a further code table is
    // covered by adding its pair here.
    const std::pair<const char*, const char*> lists[] = {
        {"PA_Natura", "NaturaType"},
        {"PA_ModalitaPagamento", "ModalitaPagamentoType"},
        {"PA_RegimeFiscale", "RegimeFiscaleType"},
        {"PA_IscrizRea_SocioUnico", "SocioUnicoType"},
        {"PA_IscrizRea_StatoLiquidazione", "StatoLiquidazioneType"},
    };
    for (const auto& [table, type] : lists) {
        SCOPED_TRACE(table);
        const QString t = QString::fromLatin1(table);
        // Compares in both directions: a code the schema lacks fails just as one missing from the
        // table does.
        EXPECT_EQ(column(QStringLiteral("select Codice from ") + t), xsdEnumeration(QString::fromLatin1(type)));
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where ifnull(Descrizione, '') = ''").arg(t)), 0);
        // The difference is above zero for a repeated code and also for a null one, which the
        // distinct count leaves out.
        EXPECT_EQ(count(QStringLiteral("select count(*) - count(distinct Codice) from ") + t), 0);
    }
    EXPECT_EQ(text(QStringLiteral("select Descrizione from PA_ModalitaPagamento where Codice = 'MP05'")), "bonifico");
}

// The shipped schema compiles from the project alone: every schema it imports lies beside it and
// declares the namespace the import asks for.
TEST(FatturaPaSchema, ImportsResolveInsideTheProject)
{
    QFile f(fatturaPaXsd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    int imports = 0;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        // Other elements are skipped; the imports are matched by local name, without their prefix.
        if (!xml.isStartElement() || xml.name() != u"import") continue;
        ++imports;
        const QString location = xml.attributes().value(QStringLiteral("schemaLocation")).toString();
        const QString ns = xml.attributes().value(QStringLiteral("namespace")).toString();
        SCOPED_TRACE(location.toStdString());
        // A slash would mean another folder or a web address; a bare file name is the form that
        // resolves beside the schema.
        EXPECT_FALSE(location.contains(u'/')) << "imported from outside the schema folder";
        // Resolved from the folder of the importing schema, so the working directory of the test
        // run has no influence.
        QFile imported(QFileInfo(f).dir().filePath(location));
        ASSERT_TRUE(imported.open(QIODevice::ReadOnly));
        QXmlStreamReader in(&imported);
        while (!in.atEnd() && !in.isStartElement()) in.readNext();
        // The reader has stopped at the first element, the root of the imported schema, and that
        // is where targetNamespace stands.
        EXPECT_EQ(in.attributes().value(QStringLiteral("targetNamespace")).toString().toStdString(), ns.toStdString());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Without this count the loop would pass on a schema in which no import was found. It has to
    // change when the shipped schema gains or loses one.
    EXPECT_EQ(imports, 1);
}

TEST_F(ReferenceData, CountriesHaveItalianNames)
{
    referenceData::fill(c);
    EXPECT_EQ(text(QStringLiteral("select DENOMINAZ from Nazioni where SIGLA = 'IT'")), "Italia");
    EXPECT_EQ(text(QStringLiteral("select DENOMINAZ from Nazioni where SIGLA = 'DE'")), "Germania");
    EXPECT_GT(count(QStringLiteral("select count(*) from Nazioni")), 240);
    // The pattern accepts exactly two capital letters, as GLOB is case-sensitive: IT passes, while
    // it or ITA would be counted.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from Nazioni where SIGLA not glob '[A-Z][A-Z]' or ifnull(DENOMINAZ, '') = '' "
                  "or IDNazione is null")),
              0);
    // Zero means that no code repeats and none is null.
    EXPECT_EQ(count(QStringLiteral("select count(*) - count(distinct SIGLA) from Nazioni")), 0);
}

TEST_F(ReferenceData, FixedListsHoldTheCodesTheProgramsCompare)
{
    referenceData::fill(c);
    struct List { const char* sql; QStringList expected; };
    // Where the number has a fixed meaning the query joins it to its label, so swapped labels fail
    // too: 1 must be Cassa and 2 Banca. The other lists check the bare values.
    const List lists[] = {
        {"select Id || '=' || Descrizione from TipologiaPrimaNota", {"1=Cassa", "2=Banca", "3=Fuori Cassa"}},
        {"select Id || '=' || Descrizione from SoftwareEcommerce",
         {"1=osCommerce", "2=PrestaShop", "3=Magento", "4=WooCommerce"}},
        {"select Valore from CampoUnico", {"Codice", "Barre"}},
        {"select numero from Mesi", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"select Numero from ContabilitaTrimestri", {"1", "2", "3", "4"}},
        {"select Id from TipologiaContabilitaCorrispettivi", {"1", "2", "3"}},
        {"select Id from RegistratoreCassa", {"1", "2", "3", "4"}},
    };
    for (const List& l : lists) {
        SCOPED_TRACE(l.sql);
        // Both sides are sorted as text, so the months compare as 1 10 11 12 2 and so on, and the
        // expected lists can be written in natural order.
        EXPECT_EQ(column(QString::fromLatin1(l.sql)), sortedLine(l.expected));
    }
    // The label form stores the position of its 23 symbologies.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TipoCodiciBarre where Valore between 0 and 22")), 23);
    // The query above counts rows within range, this one different values: if two of the 23 rows
    // shared a position, the first would still give 23 and this one 22.
    EXPECT_EQ(count(QStringLiteral("select count(distinct Valore) from TipoCodiciBarre")), 23);
    EXPECT_EQ(text(QStringLiteral("select Mese from Mesi where numero = 12")), "Dicembre");
}

TEST_F(ReferenceData, OneSettingsRowEachWithUsableDefaults)
{
    referenceData::fill(c);
    // Exactly one row: the reads below have no where clause and rely on there being a single row
    // to find.
    EXPECT_EQ(count(QStringLiteral("select count(*) from opzioni")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ditta")), 1);

    // The options form refuses to save without these; the shipped row must pass.
    const qint64 length = count(QStringLiteral("select LunghezzaDescrScontrino from opzioni"));
    // Both ends are allowed, so 5 and 50 themselves pass.
    EXPECT_GE(length, 5);
    EXPECT_LE(length, 50);
    // Read through scalar because count() would turn a null into 0; a cost of zero is acceptable
    // here, an absent one is not.
    EXPECT_FALSE(c.scalar(QStringLiteral("select Spese_di_Trasporto from opzioni")).isNull());
    EXPECT_FALSE(c.scalar(QStringLiteral("select Spese_di_Incasso from opzioni")).isNull());
    EXPECT_EQ(text(QStringLiteral("select CarattereTab from opzioni")), "\t");
    // The export kind and its extension go together, and name an offered format.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from opzioni o join TipoEsportazioniCrystalReport t "
                  "on t.Numero = o.TipoEsportazione and t.Estensione = o.EstensioneEsportazione and t.Attivo <> 0")),
              1);
    // The join gives one row when the stored value matches exactly one symbology; an unknown or
    // null value gives none.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from opzioni o join TipoCodiciBarre t on t.Valore = o.TipoCodiceBarre")),
              1);
    // Both switches must be off in the shipped row; the row is counted as soon as either one is
    // on.
    EXPECT_EQ(count(QStringLiteral("select count(*) from opzioni where SmtpCriptato <> 0 or PromemoriaScadenze <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ditta where FatturazioneMultipla <> 0 or NoCampoUnivoco <> 0")), 0);
}

// A new archive can invoice at once: the Italian VAT rates (a FatturaPA nature on every 0% rate,
// none on a taxed one) and the usual payment terms, each with its FatturaPA payment method.
TEST_F(ReferenceData, VatRatesAndPaymentTermsShip)
{
    referenceData::fill(c);
    EXPECT_EQ(column(QStringLiteral("select Iva from Iva where Iva > 0")), "10 22 4 5");
    // A 0% rate without a nature would add an empty entry to the line and fail the comparison, so
    // this also shows that each of the 21 rates has one.
    EXPECT_EQ(column(QStringLiteral("select Pa_Natura_Codice from Iva where Iva = 0")),
              "N1 N2.1 N2.2 N3.1 N3.2 N3.3 N3.4 N3.5 N3.6 N4 N5 N6.1 N6.2 N6.3 N6.4 N6.5 N6.6 N6.7 N6.8 N6.9 N7");
    EXPECT_EQ(count(QStringLiteral("select count(*) from Iva where Iva > 0 and Pa_Natura_Codice is not null")), 0);
    // Catches a nature that is not in PA_Natura, which the list above, being plain text, cannot
    // tell.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Iva i left join PA_Natura n on n.Codice = i.Pa_Natura_Codice"
                                   " where i.Iva = 0 and n.Id is null")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) - count(distinct Descrizione) from Iva")), 0);

    // Each term is flattened to description=number of due dates:first,second
    // days:FatturaFineMese:payment code. Bonifico bancario 30/60 gg thus reads 2:30,60:1:MP05. A
    // null second term is shown as a dash, because joining a null with || would make the whole
    // text null.
    EXPECT_EQ(column(QStringLiteral("select Descrizione || '=' || NumeroScadenze || ':' || GG1Scadenza || ',' ||"
                                    " ifnull(GG2Scadenza, '-') || ':' || FatturaFineMese || ':' || PA_ModalitaPagamento_Codice"
                                    " from ModPagamento")),
              sortedLine({"Rimessa diretta=1:0,-:0:MP01", "Bonifico bancario 30 gg d.f.f.m.=1:30,-:1:MP05",
                          "Bonifico bancario 60 gg d.f.f.m.=1:60,-:1:MP05", "Bonifico bancario 30/60 gg d.f.f.m.=2:30,60:1:MP05",
                          "Ri.Ba. 30 gg d.f.f.m.=1:30,-:1:MP12", "Ri.Ba. 60 gg d.f.f.m.=1:60,-:1:MP12",
                          "Ri.Ba. 30/60 gg d.f.f.m.=2:30,60:1:MP12"}));
    // The left join leaves p.Id null for an unknown payment code and for a missing one, so either
    // is counted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ModPagamento m left join PA_ModalitaPagamento p"
                                   " on p.Codice = m.PA_ModalitaPagamento_Codice where p.Id is null")),
              0);
}

// An archive made before the rates and terms shipped gets them on its upgrade, the same rows a new
// archive has, but only in a table the user has left empty.
TEST_F(ReferenceData, UpgradeAddsRatesAndTermsOnlyWhereNone)
{
    referenceData::fill(c);
    const QString righeIva = QStringLiteral("select Descrizione || '|' || Iva || '|' || ifnull(Pa_Natura_Codice, '') from Iva");
    // The four flags are run together without separators. GG2Scadenza goes through ifnull because
    // a term with one due date leaves it null, and that would blank the whole line.
    const QString righeTermini = QStringLiteral(
        "select Descrizione || '|' || NumeroScadenze || '|' || GG1Scadenza || '|' || ifnull(GG2Scadenza, '') || '|' ||"
        " FatturaFineMese || AnnoCommerciale || CalcolaScadenzeFineMeseInizio || FlagCassa || '|' || PA_ModalitaPagamento_Codice"
        " from ModPagamento");
    // Taken from the freshly filled archive and used as the reference, so the upgrade is measured
    // against the rows a new archive really gets.
    const std::string iva = column(righeIva), termini = column(righeTermini);

    c.exec(QStringLiteral("delete from Iva"));
    c.exec(QStringLiteral("delete from ModPagamento"));
    // Iva stays empty and has to be refilled, while this one row makes ModPagamento count as used,
    // so the shipped terms must stay out.
    c.exec(QStringLiteral("insert into ModPagamento (Descrizione, NumeroScadenze) values ('Contanti', 0)"));
    // Setting the version back makes the upgrade treat the archive as an old one. The tables are
    // already in their current form, so its steps have to tolerate what exists.
    c.exec(QStringLiteral("update SchemaVersione set Versione = 5"));
    schema::upgrade(c);

    EXPECT_EQ(column(righeIva), iva);
    EXPECT_EQ(column(QStringLiteral("select Descrizione from ModPagamento")), "Contanti");
    // Run again on every start: nothing is added twice.
    c.exec(QStringLiteral("delete from ModPagamento"));
    // The version is current again after the upgrade above, so the emptied table has to stay
    // empty: terms a user deletes do not return at the next start.
    schema::upgrade(c);
    EXPECT_EQ(column(righeIva), iva);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ModPagamento")), 0);
    // With the version set back and the table empty, the same step now does add the terms, which
    // shows that it was the user's row that held them off before.
    c.exec(QStringLiteral("update SchemaVersione set Versione = 5"));
    schema::upgrade(c);
    EXPECT_EQ(column(righeTermini), termini);
}

// The privacy cards' information text ships with a new archive and reaches an archive made before
// it, the same text; a text the firm has written is never replaced.
TEST_F(ReferenceData, PrivacyTextShipsNewAndOnUpgrade)
{
    referenceData::fill(c);
    // Kept as the reference text for the upgrade below.
    const QString nuovo = c.scalar(QStringLiteral("select InformativaPrivacy from opzioni")).toString();
    // Checks for key passages rather than the full text, so rewording elsewhere does not break the
    // test.
    for (const char* parte : {"art. 13 del Regolamento (UE) 2016/679", "Finalità e base giuridica", "Destinatari",
                              "Conservazione", "Diritti dell'interessato", "Garante per la protezione dei dati personali"})
        EXPECT_TRUE(nuovo.contains(QString::fromUtf8(parte))) << parte;

    // Recreates an archive from before the column existed; the upgrade has to add both the column
    // and its text.
    c.exec(QStringLiteral("alter table opzioni drop column InformativaPrivacy"));
    c.exec(QStringLiteral("update SchemaVersione set Versione = 14"));
    schema::upgrade(c);
    EXPECT_EQ(c.scalar(QStringLiteral("select InformativaPrivacy from opzioni")).toString(), nuovo);

    c.exec(QStringLiteral("update opzioni set InformativaPrivacy = 'Il testo della ditta'"));
    // This time the column is already there and filled: the repeated upgrade must accept it
    // without an error and leave the firm's text alone.
    c.exec(QStringLiteral("update SchemaVersione set Versione = 14"));
    schema::upgrade(c);
    EXPECT_EQ(c.scalar(QStringLiteral("select InformativaPrivacy from opzioni")).toString(), "Il testo della ditta");
}

TEST_F(ReferenceData, AFailureLeavesTheArchiveAsItWas)
{
    // The last file to load has no table: everything loaded before it must be rolled back.
    c.exec(QStringLiteral("drop table regioni"));
    // The failure must reach the caller as an exception, not end as a partly filled archive.
    EXPECT_THROW(referenceData::fill(c), bv::DbError);
    // Two of the tables that fill loads serve as witnesses; both must be empty again after the
    // rollback.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Comuni")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from opzioni")), 0);
    // A transaction left open would swallow the caller's next writes, so the failed load has to
    // close its own.
    EXPECT_FALSE(c.inTransaction());
}

}  // namespace
