/*
 * Runs supplier e-invoice files through the import against a temporary archive, then compares what
 * the tables hold: headers, rows, instalments, articles, stock and transport documents. A fixture
 * XML is signed or edited where the case calls for it, read, parsed and imported under a computer
 * name that tags its staging rows. Questions the import asks are answered from a script, so the
 * expected ones have to be queued before the call that raises them. Several tests call the import
 * directly on a connection; two go through the main window's button, and one starts helper
 * processes so that two imports can overlap. The signing key and certificate are made once and
 * shared by the tests that need an envelope.
 */
#include "BrenvoltPaths.h"
#include "einvoice/FatturaPARicevuta.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "einvoice/XmlFatturaPA.h"
#include "support/ModuloDatiFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The source directory is fixed at compile time, and the trailing slash lets the tests append a
// bare file name.
const QString kFatture = QStringLiteral(BRENVOLT_SOURCE_DIR "/tests/einvoice/fatture/");

// EXPECT is used because ASSERT cannot return from a function with a result. A file that does not
// open marks the test as failed and the caller goes on with an empty array.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return f.readAll();
}

// A failed ASSERT leaves this helper, not the test that called it. The file is closed when f goes
// out of scope, so the bytes are on disk for whoever reads the path next.
void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// A self-signed certificate made for the tests, and the envelopes `openssl cms` makes with it.
class Firma {
public:
    // The member dir is already constructed when this body runs, so the key and certificate have a
    // place to go. With -nodes the key is stored without a passphrase, and later signing never
    // stops to ask for one.
    Firma()
    {
        esegui({u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, chiave(), u"-out"_s,
                certificato(), u"-subj"_s, u"/CN=Fornitore di prova"_s, u"-days"_s, u"2"_s});
    }
    // The order matters: the parametrised test casts its parameter minus one to this type, so 1 is
    // Der, 2 is Ber and 3 is Base64.
    enum class Formato { Der, Ber, Base64 };
    // Signs the file at xml and returns the path of the .xml.p7m it wrote. Both files are named
    // after nome in one shared directory, so two callers using the same nome would overwrite each
    // other's envelope.
    QString firma(const QString& xml, Formato formato, const QString& nome)
    {
        const QString der = dir.filePath(nome + u".der"_s);
        // -nodetach keeps the XML inside the envelope, where the import has to find it, and
        // -binary stops openssl from converting line ends before signing.
        QStringList args = {u"cms"_s, u"-sign"_s, u"-binary"_s, u"-nodetach"_s, u"-in"_s, xml, u"-signer"_s,
                            certificato(), u"-inkey"_s, chiave(), u"-outform"_s, u"DER"_s, u"-out"_s, der};
        // Streaming makes openssl write indefinite lengths, which BER allows and DER does not.
        if (formato == Formato::Ber) args << u"-stream"_s;
        esegui(args);
        const QString p7m = dir.filePath(nome + u".xml.p7m"_s);
        // The Base64 form is the same DER envelope as one line of text, without PEM header or
        // footer.
        scrivi(p7m, formato == Formato::Base64 ? leggi(der).toBase64() : leggi(der));
        return p7m;
    }

private:
    QString chiave() const { return dir.filePath(u"chiave.pem"_s); }
    QString certificato() const { return dir.filePath(u"certificato.pem"_s); }
    // The assertions end this function alone: after a failed command the caller still continues,
    // with the failure and openssl's error output already recorded.
    static void esegui(const QStringList& args)
    {
        QProcess p;
        p.start(u"openssl"_s, args);
        // The result is also false when openssl cannot be started, so a machine without it fails
        // here and not later on a missing envelope.
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // Deleted with the object, key included, so a path returned by firma() is good only as long as
    // its Firma lives.
    QTemporaryDir dir;
};

// The key pair is generated on first use and kept until the process ends. Tests that need no
// signature do not pay for it, and signed files stay readable for the whole run.
Firma& firma()
{
    static Firma f;
    return f;
}

// Every test gets its own archive and its own dialog script, so stock, progressive numbers and
// counts start from the values SetUp stores.
class ImportazioneFatturaPATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The values are chosen to be recognisable in the results: a 40 % mark-up, a
        // two-instalment payment beside the default one without instalments, and one piece of oil
        // in stock. The staging row of another computer is there to show that an import leaves it
        // alone. The PEC has mixed case because the match with the file must ignore it.
        c().execScript(
            "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567890', CodFisc = '01234567890',"
            " CodiceSdi = 'abc1234', Pec = 'Amministrazione@Pec.Brenvolt.it';"
            "update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1, InserisciDdt_Da_FattureElettroniche = 1,"
            " AggiornaPrezzi_FatturaAcquisto = 1, PercentualeRicarico_Articoli_Xml = 40, AliquotaIva = 22, Iva_Id = 1,"
            " Carico_ModPagamento_Id = 2, AggiornaSoltanto_Articoli_Xml = 0, NumerazioneUnicaNoteCredito = 0;"
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, PA_ModalitaPagamento_Codice) values"
            " (1, 'Bonifico 2 rate', 2, 'MP05'), (2, 'Contanti', 0, 'MP01');"
            "insert into prezziar (Id, Codice, Descrizione, AliquotaIva, Iva_Id, Giacenza, PercentualeRicarico)"
            " values (50, 'OLIO-1', 'Olio lubrificante', 22, 1, 1, 0);"
            "insert into TempXml_FatturaRighe (NomeComputer, Descrizione) values ('ALTRO', 'riga di un altro computer');");
    }

    bv::Connection& c() { return db.conn(); }
    QVariant valore(const QString& sql, const QVariantList& p = {}) { return c().scalar(sql, p); }
    double giacenza(const QString& codice) { return valore(u"select Giacenza from prezziar where Codice = ?"_s, {codice}).toDouble(); }
    // A table name cannot be bound as a parameter, so it is put into the text; callers pass
    // literals.
    int conta(const char* tabella) { return valore(u"select count(*) from %1"_s.arg(QLatin1String(tabella))).toInt(); }

    // Takes the full path from disk to archive: the reader returns the XML, from inside the
    // envelope if there is one, and the import runs as computer PROVA, the name the staging checks
    // look for.
    EsitoImportazioneFatturaPA importa(const QString& percorso)
    {
        return ImportaFatturaPA(c(), CaricaXml(LeggiFileFatturaPA(percorso)), u"PROVA"_s);
    }

    TempArchive db{TempArchive::Content::FullSchema};
    ScriptedDialogs dialogs;
};

// What one invoice header must hold. The total is what is owed after the withholding: for FA/1,
// 137.10 + 29.72 - 20.00 = 146.82.
struct Testata {
    const char* numero;
    const char* data;
    double imponibile, imposta, ritenuta, totale;
    int progressivo, pagamento;
};

// The two invoices of the supplier's file, with every envelope the import reads.
class ImportazioneBuste : public ImportazioneFatturaPATest, public ::testing::WithParamInterface<int> {};

TEST_P(ImportazioneBuste, DueFattureConTotaliScadenzeGiacenzeERifiutoDelReimport)
{
    const QString xml = kFatture + u"fornitore_due_fatture.xml"_s;
    QString file = xml;
    // Parameter 0 imports the plain XML; 1 to 3 wrap the same file, so all four runs must end in
    // identical figures.
    if (GetParam() > 0) file = firma().firma(xml, Firma::Formato(GetParam() - 1), u"busta%1"_s.arg(GetParam()));

    // Queued once although two invoices follow: the first creates the supplier and the second
    // finds it. The answer yes is what later shows up as ImportaArticoliFatture.
    dialogs.expectMessage(u"non è codificato in archivio"_s, bv::mbYes);
    const EsitoImportazioneFatturaPA esito = importa(file);
    // Fatal, because the next lines index into the lists. Two bodies are written and one is
    // skipped, with its document type in the message.
    ASSERT_EQ(esito.documenti.size(), 2u);
    ASSERT_EQ(esito.saltati.size(), 1);
    EXPECT_TRUE(esito.saltati[0].contains(u"TD02"_s)) << esito.saltati[0].toStdString();

    const QSqlRecord f = c().firstRow(u"select Id, Fornitore, Email, Via, ImportaArticoliFatture from Fornitor where Iva = '09876543210'"_s);
    EXPECT_EQ(f.value(1).toString(), u"Forniture Città S.r.l."_s);  // accented letters kept, signed or not
    EXPECT_EQ(f.value(2).toString(), u"ordini@forniture.it"_s);
    EXPECT_TRUE(f.value(4).toBool());

    // FA/2 has no withholding: 20.00 at 10 % and 11.00 at 22 % give 2.00 + 2.42 = 4.42 of VAT, and
    // 31.00 + 4.42 = 35.42.
    const Testata attese[] = {
        {"FA/1", "2026-03-10", 137.10, 29.72, 20.00, 146.82, 1, 1},
        {"FA/2", "2026-03-11", 31.00, 4.42, 0, 35.42, 2, 2},
    };
    for (const Testata& t : attese) {
        SCOPED_TRACE(t.numero);
        const QSqlRecord r = c().firstRow(
            u"select TotImponibile, TotImposta, ifnull(RitenutaAcconto, 0), TotFattura, ProgressivoCarico, ModPagamento_Id,"
            " Fornitore_ID, Carico, FattNota, Data from fattura where NumeroCarico = ?"_s,
            {QString::fromLatin1(t.numero)});
        // Without this stop a missing invoice would show up as a series of zero values instead of
        // one clear failure.
        ASSERT_FALSE(r.isEmpty());
        EXPECT_DOUBLE_EQ(r.value(0).toDouble(), t.imponibile);
        EXPECT_DOUBLE_EQ(r.value(1).toDouble(), t.imposta);
        EXPECT_DOUBLE_EQ(r.value(2).toDouble(), t.ritenuta);
        EXPECT_DOUBLE_EQ(r.value(3).toDouble(), t.totale);
        EXPECT_EQ(r.value(4).toInt(), t.progressivo);
        EXPECT_EQ(r.value(5).toInt(), t.pagamento);
        EXPECT_EQ(r.value(6), f.value(0));
        EXPECT_TRUE(r.value(7).toBool());
        EXPECT_FALSE(r.value(8).toBool());
        EXPECT_TRUE(r.value(9).toString().startsWith(QLatin1String(t.data)));
    }

    // Created with the first invoice's 10, then 5 more; a found article takes its 2.
    EXPECT_DOUBLE_EQ(giacenza(u"VITE-10"_s), 15);
    EXPECT_DOUBLE_EQ(giacenza(u"DADO-5"_s), 4);
    // One piece was in stock and the invoice brings two.
    EXPECT_DOUBLE_EQ(giacenza(u"OLIO-1"_s), 3);

    // Instalments from the file; the second one's due date from its reference date and days.
    QSqlQuery s = c().select(u"select f.NumeroCarico, s.Numero, substr(s.DataScadenza, 1, 10), s.Importo, s.Tipo"
                             " from FatturaScadenze s join fattura f on f.ID = s.Fattura_ID order by f.NumeroCarico, s.Numero"_s);
    QStringList scadenze;
    while (s.next())
        scadenze << u"%1 %2 %3 %4 %5"_s.arg(s.value(0).toString(), s.value(1).toString(), s.value(2).toString(),
                                            QString::number(s.value(3).toDouble(), 'f', 2), s.value(4).toString());
    // The two halves of 73.41 make FA/1's 146.82. FA/2 has one instalment for its whole total, due
    // on the invoice's own date.
    EXPECT_EQ(scadenze.join(u'\n').toStdString(),
              "FA/1 1 2026-04-30 73.41 C\nFA/1 2 2026-05-09 73.41 C\nFA/2 1 2026-03-11 35.42 C");

    // Both references to one transport document: one document, one link, two rows on it.
    EXPECT_EQ(conta("DdtFornitori"), 1);
    EXPECT_EQ(conta("FatturaCaricoDDTRighe"), 1);
    EXPECT_EQ(conta("DDTRigheFornitori"), 2);

    // Taken after the first import, so the second one is compared with what was really written.
    const int righe = conta("Movimenti"), scadenzeTot = conta("FatturaScadenze"), fatture = conta("fattura");
    // Nothing is asked now (the dialogs fail on any question): the supplier is known.
    const EsitoImportazioneFatturaPA ancora = importa(file);
    EXPECT_TRUE(ancora.documenti.empty());
    // Filtering by text leaves out messages about anything other than duplicates, such as the body
    // skipped for its type.
    EXPECT_EQ(ancora.saltati.filter(u"già in archivio"_s).size(), 2);
    EXPECT_EQ(conta("Movimenti"), righe);
    EXPECT_EQ(conta("FatturaScadenze"), scadenzeTot);
    EXPECT_EQ(conta("fattura"), fatture);
    EXPECT_EQ(conta("DDTRigheFornitori"), 2);
    // Unchanged stock shows that a refused duplicate stops before its goods are loaded, not just
    // before its header is written.
    EXPECT_DOUBLE_EQ(giacenza(u"VITE-10"_s), 15);
    EXPECT_DOUBLE_EQ(giacenza(u"OLIO-1"_s), 3);
}

// Indexed by the parameter itself, so the names must stay in the order 0 plain, then the order of
// Firma::Formato. A new format needs an entry here and a value in the instantiation below.
std::string nomeFormato(const ::testing::TestParamInfo<int>& info)
{
    static const char* const nomi[] = {"xml", "der", "ber", "base64"};
    return nomi[info.param];
}
INSTANTIATE_TEST_SUITE_P(Formati, ImportazioneBuste, ::testing::Values(0, 1, 2, 3), nomeFormato);

TEST_F(ImportazioneFatturaPATest, RigheArticoliPrezziEAppoggioDelPrimoDocumento)
{
    // The oil at 5.5 %: its supplier price must not be taken at 6 %.
    QByteArray xml = leggi(kFatture + u"fornitore_due_fatture.xml"_s);
    const QByteArray olio = "<PrezzoTotale>20.00</PrezzoTotale><AliquotaIVA>10.00</AliquotaIVA>";
    // If the fixture's text changes, replace() would silently do nothing and the test would go on
    // with the 10 % rate.
    ASSERT_TRUE(xml.contains(olio));
    xml.replace(olio, "<PrezzoTotale>20.00</PrezzoTotale><AliquotaIVA>5.50</AliquotaIVA>");
    const QString file = QDir(db.dir()).filePath(u"olio.xml"_s);
    scrivi(file, xml);
    dialogs.expectMessage(u"non è codificato in archivio"_s, bv::mbYes);
    importa(file);

    // The left join keeps a row whose VAT record is missing, so such a row shows up in the
    // comparison instead of vanishing from it.
    QSqlQuery q = c().select(
        u"select m.NumeroRiga, m.TipoRiga, m.ValoreUnitario, ifnull(m.Sconto, 0), ifnull(m.Sconto2, 0), m.TotaleImponibile,"
        " m.PrezzoCompleto, ifnull(m.Note, ''), i.Descrizione, m.Articolo_ID > 0"
        " from Movimenti m join fattura f on f.ID = m.Fattura_ID left join Iva i on i.ID = m.Iva_ID"
        " where f.NumeroCarico = 'FA/1' order by m.NumeroRiga"_s);
    QStringList righe;
    while (q.next()) {
        QStringList campi;
        for (int i = 0; i < 10; ++i) campi << q.value(i).toString();
        righe << campi.join(u'|');
    }
    // Row 1 is 10 pieces at 2 less 10 % and then 5 %: 20 x 0.90 x 0.95 = 17.10, and with 22 % VAT
    // 20.86. The discounts apply one after the other; 15 % at once would give 17.00. Rows tied to
    // the transport document are of kind D, the others N.
    EXPECT_EQ(righe.join(u'\n').toStdString(),
              "1|D|2|10|5|17.1|20.86|DDT D-77 data: 08/03/2026|Iva 22|1\n"
              "2|D|4.5|0|0|18|21.96|DDT D-77 data: 08/03/2026|Iva 22|1\n"
              "3|N|100|0|0|100|122||Iva 22|1\n"
              "4|N|2|0|0|2|2||esenti|1");

    // New article: supplier price with VAT, sale price by the option's mark-up; then the second
    // invoice's surcharge reprices it. The found article is priced at 5.5 %, not 6.
    struct Prezzi {
        // For OLIO-1 the net price is 10.00: bought at 10.00 x 1.055 = 10.55, sold at 10.00 x 1.40
        // = 14.00, and 14.00 x 1.22 = 17.08 with VAT. The purchase rate from the file thus leaves
        // the article's own sale rate of 22 % in place. DADO-5 starts from 4.50: 5.49, 6.30, and
        // 7.686 rounded to 7.69.
        const char* codice;
        double fornitore, prezzo, completo;
    } attesi[] = {{"VITE-10", 2.68, 3.08, 3.76}, {"OLIO-1", 10.55, 14.00, 17.08}, {"DADO-5", 5.49, 6.30, 7.69}};
    for (const Prezzi& p : attesi) {
        SCOPED_TRACE(p.codice);
        const QSqlRecord a = c().firstRow(u"select PrezzoFornitore, Prezzo, PrezzoCompleto from prezziar where Codice = ?"_s,
                                          {QString::fromLatin1(p.codice)});
        EXPECT_DOUBLE_EQ(a.value(0).toDouble(), p.fornitore);
        EXPECT_DOUBLE_EQ(a.value(1).toDouble(), p.prezzo);
        EXPECT_DOUBLE_EQ(a.value(2).toDouble(), p.completo);
    }
    EXPECT_EQ(valore(u"select Pa_Natura_Codice from Iva where Descrizione = 'esenti'"_s).toString(), u"N4"_s);
    // No stored rate was 5.5, so the import adds one VAT record, described with a decimal comma.
    EXPECT_EQ(valore(u"select count(*) from Iva where Iva = 5.5 and Descrizione = '5,5 %'"_s).toInt(), 1);

    // Only this computer's staging rows were emptied; the last body's stay.
    EXPECT_EQ(valore(u"select count(*) from TempXml_FatturaRighe where NomeComputer = 'ALTRO'"_s).toInt(), 1);
    // FA/1's four rows were cleared before FA/2's two were staged.
    EXPECT_EQ(valore(u"select count(*) from TempXml_FatturaRighe where NomeComputer = 'PROVA'"_s).toInt(), 2);
    EXPECT_EQ(valore(u"select count(*) from TempXml_Pagamenti where NomeComputer = 'PROVA'"_s).toInt(), 1);
}

TEST_F(ImportazioneFatturaPATest, NotaDiCreditoCollegataAllaFatturaToglieGiacenza)
{
    // One answer covers both imports, since the credit note comes from the supplier the first file
    // created.
    dialogs.expectMessage(u"non è codificato in archivio"_s, bv::mbYes);
    importa(kFatture + u"fornitore_due_fatture.xml"_s);
    // The file's PEC is written in small letters: it still names the firm, so nothing is asked.
    const EsitoImportazioneFatturaPA esito = importa(kFatture + u"nota_credito.xml"_s);
    // Stops before documenti[0] is read from an empty list.
    ASSERT_EQ(esito.documenti.size(), 1u);
    const QSqlRecord n = c().firstRow(
        u"select FattNota, NCFattIDRif, NCFattNumRif, substr(NCFattDataRif, 1, 10), TotImponibile, TotImposta, TotFattura,"
        " ProgressivoCarico from fattura where ID = ?"_s,
        {esito.documenti[0]});
    EXPECT_TRUE(n.value(0).toBool());
    // The link is by record ID; the number beside it is the invoice's progressive 1, not the
    // supplier's text FA/1.
    EXPECT_EQ(n.value(1), valore(u"select ID from fattura where NumeroCarico = 'FA/1'"_s));
    EXPECT_EQ(n.value(2).toInt(), 1);
    EXPECT_EQ(n.value(3).toString(), u"2026-03-10"_s);
    // 3.42 at 22 % is 0.7524, rounded to 0.75, which makes the 4.17 below.
    EXPECT_DOUBLE_EQ(n.value(4).toDouble(), 3.42);
    EXPECT_DOUBLE_EQ(n.value(5).toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(n.value(6).toDouble(), 4.17);
    EXPECT_EQ(n.value(7).toInt(), 1);  // credit notes count apart
    // Credit note rows are stored in a table of their own, not in Movimenti, and ValoreTotale
    // includes VAT.
    EXPECT_DOUBLE_EQ(valore(u"select ValoreTotale from NotaCreditoCaricoRighe where NotaCredito_ID = ?"_s, {esito.documenti[0]})
                         .toDouble(),
                     4.17);
    // The two invoices left 15 pieces, and the two credited ones go out.
    EXPECT_DOUBLE_EQ(giacenza(u"VITE-10"_s), 13);
}

TEST_F(ImportazioneFatturaPATest, FileLatin1DiUnFornitoreEsteroSenzaArticoli)
{
    // Answering no refuses the supplier's articles, not the supplier: the record is still created
    // and the invoice written.
    dialogs.expectMessage(u"non è codificato in archivio"_s, bv::mbNo);
    const EsitoImportazioneFatturaPA esito = importa(kFatture + u"fornitore_estero_latin1.xml"_s);
    ASSERT_EQ(esito.documenti.size(), 1u);
    const QSqlRecord f = c().firstRow(u"select Fornitore, Via, Comune_id, IdPaese from Fornitor where Iva = '12345678901'"_s);
    EXPECT_EQ(f.value(0).toString(), u"Pâtisserie Dupont SàRL"_s);
    EXPECT_EQ(f.value(1).toString(), u"Rue de l'Église"_s);
    EXPECT_EQ(f.value(3).toString(), u"FR"_s);
    // The supplier's town was not in the archive, so it is looked up through the new record and
    // must carry the import flag and the nation found by its code.
    const QSqlRecord comune = c().firstRow(u"select Comune, Cap, ImportatoXml, Nazione_ID from Comuni where ID = ?"_s, {f.value(2)});
    EXPECT_EQ(comune.value(0).toString(), u"Paris"_s);
    EXPECT_TRUE(comune.value(2).toBool());
    EXPECT_EQ(comune.value(3), valore(u"select IDNazione from Nazioni where SIGLA = 'FR'"_s));
    // Articles refused: the row stays without one.
    const QSqlRecord r = c().firstRow(u"select Descrizione, TipoRiga, Articolo_ID from Movimenti"_s);
    EXPECT_EQ(r.value(0).toString(), u"Crème brûlée à la vanille"_s);
    EXPECT_EQ(r.value(1).toString(), u"A"_s);
    // toInt() gives 0 for NULL as well, so either way of storing no article passes.
    EXPECT_EQ(r.value(2).toInt(), 0);
    EXPECT_EQ(valore(u"select count(*) from prezziar where Codice = 'CB-01'"_s).toInt(), 0);
}

// A number of the file the archive cannot hold, in the second body: the whole file is refused
// before anything is written, naming the file, the element, its line and the invoice's line.
TEST_F(ImportazioneFatturaPATest, NumeroNonAmmessoRifiutaIlFileIntero)
{
    // The part of the message that names the invoice line. Payment values belong to no line, so
    // those cases keep the empty default.
    const char* const linea2 = ", linea 2 della fattura";
    // The bound itself is refused: 1000000000.00 is not below 1.000.000.000. Where motivo stops
    // inside a parenthesis, only the start of the reason is compared.
    const struct {
        const char* da;
        const char* a;
        const char* motivo;
        const char* linea = "";
    } casi[] = {
        {"<Quantita>2.00</Quantita>", "<Quantita>1E308</Quantita>", "non è ammesso (il numero è troppo grande", linea2},
        {"<Quantita>2.00</Quantita>", "<Quantita>NaN</Quantita>", "non è un numero finito", linea2},
        {"<Quantita>2.00</Quantita>", "<Quantita>INF</Quantita>", "non è un numero finito", linea2},
        {"<Quantita>2.00</Quantita>", "<Quantita>due</Quantita>", "non è un numero.", linea2},
        {"<PrezzoUnitario>10.00</PrezzoUnitario>", "<PrezzoUnitario>12345678901234567890</PrezzoUnitario>",
         "non è ammesso (il numero è troppo grande", linea2},
        // A barcode where a price goes: fewer than 13 digits, more than a row holds.
        {"<PrezzoUnitario>10.00</PrezzoUnitario>", "<PrezzoUnitario>8001234000073</PrezzoUnitario>",
         "non è ammesso (deve essere inferiore a 1.000.000.000).", linea2},
        {"<Quantita>2.00</Quantita>", "<Quantita>8001234000073.00</Quantita>",
         "non è ammesso (deve essere inferiore a 1.000.000.000).", linea2},
        {"<ImportoPagamento>35.42</ImportoPagamento>", "<ImportoPagamento>-INF</ImportoPagamento>", "non è un numero finito"},
        {"<ImportoPagamento>35.42</ImportoPagamento>", "<ImportoPagamento>1000000000.00</ImportoPagamento>",
         "non è ammesso (deve essere inferiore a 1.000.000.000)."},
    };
    const QByteArray originale = leggi(kFatture + u"fornitore_due_fatture.xml"_s);
    // The cases share one archive. That works because a refused file leaves it as it was, which
    // the checks at the end of each round confirm.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.a);
        QByteArray xml = originale;
        const qsizetype dove = xml.indexOf(caso.da);
        // The value must lie in the second body. Only then does an empty archive prove that the
        // valid first invoice was not written before the error was met.
        ASSERT_GT(dove, xml.indexOf("<Numero>FA/2</Numero>"));
        xml.replace(dove, qsizetype(strlen(caso.da)), caso.a);
        // Lines count from 1, so the newlines before the value are counted and one is added.
        const int riga = int(xml.left(dove).count('\n')) + 1;
        // The element name is cut from the replacement: "<Quantita>NaN</Quantita>" up to the first
        // ">" is "<Quantita", and without its first character "Quantita".
        const QString elemento = QString::fromLatin1(caso.a).section(u'>', 0, 0).mid(1);
        try {
            // The file name is passed separately because the import receives parsed XML, and the
            // message has to quote the name.
            ImportaFatturaPA(c(), CaricaXml(xml), u"PROVA"_s, u"IT09876543210_00099.xml"_s);
            ADD_FAILURE() << "accepted";
        } catch (const ErroreFileFatturaPA& e) {
            const QString atteso = u"Il file IT09876543210_00099.xml non è stato importato, nulla è stato scritto. Il valore"
                                   " \"%1\" dell'elemento %2 (riga %3 del file%4) %5"_s
                                       .arg(QString::fromLatin1(caso.a).section(u'>', 1).section(u'<', 0, 0), elemento)
                                       .arg(riga)
                                       .arg(QString::fromUtf8(caso.linea), QString::fromUtf8(caso.motivo));
            EXPECT_TRUE(e.messaggio().startsWith(atteso)) << e.messaggio().toStdString();
        }
        // Nothing was queued, so this also says that the refusal comes before the supplier
        // question.
        EXPECT_TRUE(dialogs.done());
        for (const char* tabella : {"fattura", "Movimenti", "FatturaScadenze", "Fornitor", "DdtFornitori"})
            EXPECT_EQ(conta(tabella), 0) << tabella;
        EXPECT_DOUBLE_EQ(giacenza(u"OLIO-1"_s), 1);
    }
}

TEST_F(ImportazioneFatturaPATest, FirmaCheNonCorrispondeAlContenutoRifiutaIlFile)
{
    // A DER envelope holds the XML as plain bytes, so a word of it can be found and changed
    // directly; in Base64 it could not.
    const QString p7m = firma().firma(kFatture + u"nota_credito.xml"_s, Firma::Formato::Der, u"alterata"_s);
    QByteArray dati = leggi(p7m);
    ASSERT_TRUE(dati.contains("difettose"));
    // The two words have the same length, so the envelope's length fields still fit and it can be
    // parsed. What no longer matches is the signed digest.
    dati.replace("difettose", "difettosa");
    scrivi(p7m, dati);
    try {
        LeggiFileFatturaPA(p7m);
        FAIL() << "accepted";
    } catch (const ErroreFileFatturaPA& e) {
        EXPECT_TRUE(e.messaggio().contains(u"firma"_s)) << e.messaggio().toStdString();
    }
    // Bytes that are no envelope at all must raise the same exception type, which lets callers
    // handle both with one catch.
    scrivi(p7m, "non una busta");
    EXPECT_THROW(LeggiFileFatturaPA(p7m), ErroreFileFatturaPA);
}

// How the header's supplier meets the archive.
TEST_F(ImportazioneFatturaPATest, FornitoreTrovatoCreatoORifiutato)
{
    // Each case prepares an archive, may edit the file, and lists the questions in the order they
    // come. In the first, the file has a new name but no telephone: the name changes, also on the
    // supplier's older document, while the number stays. In the last, the yes to the supplier is
    // undone by the no to the addressee, so neither table gains a row.
    struct Caso {
        const char* nome;
        const char* archivio;        // the supplier stored before
        QByteArray da, a;            // a change to the credit note's file
        std::vector<std::pair<QString, int>> domande;
        const char* verifica;        // a query that must give 1
    } casi[] = {
        {"un elemento mancante non cancella il valore", "insert into Fornitor (Id, Fornitore, Iva, Telefono) values (7, 'Vecchio nome', '09876543210', '02 555');"
          "insert into fattura (Carico, Fornitore_ID, Fornitore) values (1, 7, 'Vecchio nome')", {}, {}, {},
         "select count(*) = 1 from Fornitor f join fattura d on d.Fornitore_ID = f.Id and d.Fornitore = f.Fornitore"
         " where f.Id = 7 and f.Telefono = '02 555' and f.Fornitore = 'Forniture Città S.r.l.' and d.NumeroCarico is null"},
        {"un codice vuoto non trova chi non ha partita iva", "insert into Fornitor (Id, Fornitore, Iva) values (7, 'Senza partita iva', '')",
         "<IdCodice>09876543210</IdCodice></IdFiscaleIVA>\n        <Anagrafica>", "<IdCodice></IdCodice></IdFiscaleIVA>\n        <Anagrafica>",
         {{u"non è codificato"_s, bv::mbYes}},
         "select count(*) = 2 and sum(Fornitore = 'Senza partita iva') = 1 from Fornitor"},
        {"un documento non indirizzato alla ditta e rifiutato non scrive nulla", "select 1",
         "amministrazione@pec", "altra@pec", {{u"non è codificato"_s, bv::mbYes}, {u"non è indirizzato"_s, bv::mbNo}},
         "select (select count(*) from Fornitor) + (select count(*) from fattura) = 0"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A separate archive per case, because each stores its own supplier and counts whole
        // tables. The fixture's archive is not used here.
        TempArchive archivio{TempArchive::Content::FullSchema};
        bv::Connection& a = archivio.conn();
        a.execScript(u"update ditta set Pec = 'Amministrazione@Pec.Brenvolt.it';"
                     "update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1;"_s + QString::fromUtf8(caso.archivio));
        QByteArray xml = leggi(kFatture + u"nota_credito.xml"_s);
        if (!caso.da.isEmpty()) {
            // Guards against a fixture whose spacing or text no longer matches, which would turn
            // the case into an import of the unchanged file.
            ASSERT_TRUE(xml.contains(caso.da));
            xml.replace(caso.da, caso.a);
        }
        ScriptedDialogs script;
        for (const auto& [testo, risposta] : caso.domande) script.expectMessage(testo, risposta);
        ImportaFatturaPA(a, CaricaXml(xml), u"PROVA"_s);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(a.scalar(QString::fromUtf8(caso.verifica)).toInt(), 1);
    }
}

}  // namespace

namespace {

TEST_F(ImportazioneFatturaPATest, DueComputerImportanoInsiemeFileDiversi)
{
    // Both suppliers are stored beforehand with articles accepted, so the helper processes have no
    // reason to ask a question that no script in them would answer.
    c().execScript("insert into Fornitor (Fornitore, Iva, ImportaArticoliFatture) values ('Forniture Città S.r.l.', '09876543210', 1),"
                   " ('Pâtisserie Dupont SàRL', '12345678901', 1)");
    QProcess a, b;
    const std::pair<QProcess*, QString> processi[] = {{&a, u"fornitore_due_fatture.xml"_s}, {&b, u"fornitore_estero_latin1.xml"_s}};
    // Both processes are started before either is waited for; waiting inside this loop would run
    // the imports one after the other and test nothing shared.
    for (const auto& [p, file] : processi) {
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(BV_IMPORTA_FATTURA_HELPER), {db.path(), kFatture + file, p == &a ? u"CASSA1"_s : u"CASSA2"_s});
    }
    for (const auto& [p, file] : processi) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // Two invoices from one file and one from the other: 3 distinct numbers over 3 documents means
    // that neither process took a number the other had used.
    EXPECT_EQ(valore(u"select count(distinct ProgressivoCarico) || '/' || count(*) from fattura"_s).toString(), u"3/3"_s);
    // Four rows of FA/1, two of FA/2 and one of the foreign invoice.
    EXPECT_EQ(conta("Movimenti"), 7);
    // Staging rows are kept apart by computer name: two from the last body of one file, one from
    // the other, with neither import clearing the other's.
    EXPECT_EQ(valore(u"select count(*) from TempXml_FatturaRighe where NomeComputer = 'CASSA1'"_s).toInt(), 2);
    EXPECT_EQ(valore(u"select count(*) from TempXml_FatturaRighe where NomeComputer = 'CASSA2'"_s).toInt(), 1);
}

}  // namespace

namespace {

// The main window's button: the file chosen, the import, the closing message and the lists.
class PulsanteImportazione : public ModuloDatiTest {};

TEST_F(PulsanteImportazione, MessaggioFinaleNominaICorpiSaltatiELaFirma)
{
    conn().execScript("update ditta set CodiceSdi = 'ABC1234'; update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1");
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(u""_s);  // cancelled: nothing happens
    ImportaFatturaElettronica();

    const QString p7m = firma().firma(kFatture + u"fornitore_due_fatture.xml"_s, Firma::Formato::Ber, u"pulsante"_s);
    dialogs.expectOpenFile(p7m);
    // The order of these expectations follows the import: first the question about the supplier,
    // then the closing message.
    dialogs.expectMessage(u"non è codificato"_s, bv::mbNo);
    dialogs.expectMessage(u"Termine importazione documento"_s);
    ImportaFatturaElettronica();
    ASSERT_TRUE(dialogs.done());
    const QString finale = dialogs.messages().back().text;
    EXPECT_TRUE(finale.contains(u"TD02"_s)) << finale.toStdString();
    // The test certificate is self-signed, so it leads to no known authority. The import goes
    // through all the same and says so in its closing message.
    EXPECT_TRUE(finale.contains(u"catena di certificati"_s)) << finale.toStdString();
    EXPECT_EQ(form_DB->TableMovimentiCaricoTestata->recordCount(), 2);

    // The same invoices without an envelope: they are recognised by their content, not by the
    // file, and with no signature there is nothing to say about certificates.
    dialogs.expectOpenFile(kFatture + u"fornitore_due_fatture.xml"_s);
    dialogs.expectMessage(u"già in archivio"_s);
    ImportaFatturaElettronica();
    EXPECT_FALSE(dialogs.messages().back().text.contains(u"catena"_s));
}

// A signed file of an agent, whose total and payment are already net of the two withholdings: the
// instalment is the payment. A file with a number the archive cannot hold is refused by name.
TEST_F(PulsanteImportazione, FileFirmatoPagatoComeChiedeEFileConNumeroNonAmmesso)
{
    conn().execScript("update ditta set CodiceSdi = 'ABC1234'; update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1");
    ScriptedDialogs dialogs;
    const QString p7m = firma().firma(kFatture + u"ritenuta_totale_netto.xml"_s, Firma::Formato::Der, u"IT03305240871_A0031"_s);
    dialogs.expectOpenFile(p7m);
    dialogs.expectMessage(u"non è codificato"_s, bv::mbNo);
    dialogs.expectMessage(u"Termine importazione documento"_s);
    ImportaFatturaElettronica();
    ASSERT_TRUE(dialogs.done());
    EXPECT_FALSE(dialogs.messages().back().text.contains(u"Da controllare"_s)) << dialogs.messages().back().text.toStdString();
    // The join gives one group per instalment, so a single group also proves a single instalment.
    // 10.00 + 2.20 - 2.00 = 10.20: the withholding is taken off once, though the file's total is
    // already net of it.
    EXPECT_EQ(conn().scalar(u"select group_concat(printf('%.2f %.2f %.2f', f.TotFattura, f.RitenutaAcconto, s.Importo))"
                            " from fattura f join FatturaScadenze s on s.Fattura_ID = f.ID"_s)
                  .toString(),
              u"10.20 2.00 10.20"_s);

    QTemporaryDir dir;
    QByteArray xml = leggi(kFatture + u"ritenuta_totale_netto.xml"_s);
    // With a new number the invoice is not a duplicate of the one just imported, so the bad
    // quantity is what has to stop it.
    xml.replace("<Numero>12/2026</Numero>", "<Numero>13/2026</Numero>");
    xml.replace("<Quantita>1.00</Quantita>", "<Quantita>NaN</Quantita>");
    const QString file = dir.filePath(u"IT03305240871_A0032.xml"_s);
    scrivi(file, xml);
    dialogs.expectOpenFile(file);
    dialogs.expectMessage(u"Il file IT03305240871_A0032.xml non è stato importato, nulla è stato scritto. Il valore \"NaN\""
                          " dell'elemento Quantita (riga 39 del file, linea 1 della fattura) non è un numero finito."_s);
    ImportaFatturaElettronica();
    EXPECT_TRUE(dialogs.done());
    // Still the one invoice from the first half of the test.
    EXPECT_EQ(conn().scalar(u"select count(*) from fattura"_s).toInt(), 1);
}

}  // namespace

namespace {

// Goods already received with a transport document entered by hand do not come in twice.
TEST_F(ImportazioneFatturaPATest, RigaGiaCaricataDaUnDdtNonAlzaDiNuovoLaGiacenza)
{
    // The hand-entered document has the number and date the first invoice refers to, and its 10
    // pieces are already in stock. The supplier accepts articles, so the import asks nothing.
    c().execScript(
        "insert into Fornitor (Id, Fornitore, Iva, ImportaArticoliFatture) values (9, 'Forniture Città S.r.l.', '09876543210', 1);"
        "insert into prezziar (Id, Codice, Barre, Descrizione, Giacenza) values (60, 'VITE-10', '8001111111111', 'Viti', 10);"
        "insert into DdtFornitori (Id, Fornitore_ID, Numero, Data, Progressivo) values (3, 9, 'D-77', '2026-03-08 00:00:00', 5);"
        "insert into DDTRigheFornitori (DDTFornitori_ID, Articolo_ID, Um, TipoRiga) values (3, 60, 10, 'N');");
    importa(kFatture + u"fornitore_due_fatture.xml"_s);
    EXPECT_DOUBLE_EQ(giacenza(u"VITE-10"_s), 15);  // only the second invoice's 5
    EXPECT_EQ(conta("DdtFornitori"), 1);
    EXPECT_EQ(conta("DDTRigheFornitori"), 2);      // the line not yet on it is added
    // Both rows must point to the existing document 3, not to a new one made from the file's
    // reference.
    EXPECT_EQ(valore(u"select group_concat(TipoRiga || DDTFornitori_ID) from Movimenti where NumeroRiga <= 2"
                     " and Fattura_ID = (select ID from fattura where NumeroCarico = 'FA/1')"_s)
                  .toString(),
              u"D3,D3"_s);
}

}  // namespace
