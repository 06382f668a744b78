/*
 * Sets up what a print test needs: a database filled with linked sample rows, a data module opened
 * on it, and a folder holding the print runner with its layouts. ConDataModule fills the database
 * through riempi and publishes the data module and the computer's name in global variables; its
 * destructor clears these and the print request's globals. CartellaProgramma copies the runner and
 * its layouts and makes that folder the program folder. With both in place, stampaEAttendi starts
 * a print by its code and waits until the progress window closes.
 */
#include "PrintFixture.h"

#include "reports/PrintDispatcher.h"

#include "core/Reopening.h"
#include "core/StatoProgramma.h"
#include "platform/Connection.h"
#include "platform/Launcher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

namespace stampa_test {

// Inserts one row and returns its Id. Columns, question marks and values are collected in step, so
// each value is bound to its own column: Numero and Data give "(Numero,Data) values (?,?)". Table
// and column names go into the text as they are and must come from the code. At least one pair is
// needed, since an empty list would not give valid SQL.
qint64 inserisci(bv::Connection& c, const QString& tabella,
                 std::initializer_list<std::pair<const char*, QVariant>> valori)
{
    QStringList colonne, segni;
    QVariantList parametri;
    for (const auto& [colonna, valore] : valori) {
        colonne << QString::fromLatin1(colonna);
        segni << QStringLiteral("?");
        parametri << valore;
    }
    c.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(tabella, colonne.join(','), segni.join(',')),
           parametri);
    return c.lastInsertId();
}

// Fills the tables from the referenced rows down to those that refer to them, because each insert
// returns the Id that later ones need. The parameter pc marks the rows of the work tables. The
// returned Archivio carries the Ids of the bank, customer, supplier and article for the tests.
Archivio riempi(bv::Connection& c, const QString& pc)
{
    auto ins = [&c](const char* t, std::initializer_list<std::pair<const char*, QVariant>> v) {
        return inserisci(c, QString::fromLatin1(t), v);
    };
    // A fixed day for the documents, so that what depends on it is the same on every run.
    const QString data = QStringLiteral("2024-03-05 00:00:00");
    const QString vite = QStringLiteral("VITE 4MM");
    // Only the outgoing stock movement below uses today's date; it is computed at each run and
    // cannot be compared with a constant.
    const QString oggi = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00");
    Archivio a;

    // The firm that heads the documents: a card never filled stops their print.
    c.exec(QStringLiteral("update ditta set RagSoc = 'Ferramenta Prova Srl'"));
    const qint64 iva = ins("Iva", {{"Descrizione", "Iva 22%"}, {"Iva", 22}});
    const qint64 pag = ins("ModPagamento", {{"Descrizione", "Rimessa diretta"}});
    a.banca = ins("Bank", {{"Banca", "Banca Prova"}, {"Iban", "IT00X"}});
    const qint64 catCli = ins("ClientiCategoria", {{"Descrizione", "Privati"}});
    const qint64 catFor = ins("FornitorCategoria", {{"Descrizione", "Grossisti"}});
    const qint64 comune = ins("Comuni", {{"Comune", "Milano"}, {"Cap", "20100"}, {"Provincia", "MI"}});
    const qint64 catPers = ins("CategoriePersonale", {{"Descrizione", "Magazzino"}});
    const qint64 vettore = ins("Vettore", {{"Descrizione", "Corriere"}});
    a.cliente = ins("Clienti", {{"NominativoDocumenti", "ROSSI MARIO"}, {"Categoria_ID", catCli}, {"Annullato", 0}});
    a.fornitore = ins("Fornitor", {{"Fornitore", "FORNITORE UNO"}, {"Categoria_ID", catFor}, {"annullato", 0}});
    const qint64 pers = ins("Personale", {{"Personale", "Luca Neri"}, {"Comune_Id", comune},
                                          {"CategoriaPersonale_ID", catPers}, {"Annullato", 0}});
    const qint64 catArt = ins("PrezziarCategorie", {{"Descrizione", "Viteria"}});
    a.articolo = ins("prezziar", {{"Codice", "V4"}, {"Barre", "8001"}, {"Descrizione", vite}, {"Categoria_id", catArt},
                                  {"Giacenza", 10}, {"annullato", 0}});
    // The stock of 1 is below the minimum of 5, which makes this a material that is running short.
    const qint64 mat = ins("Materiali", {{"Descrizione", "Acciaio"}, {"Giacenza", 1}, {"QuantitaMinima", 5}});
    ins("PrezziarMateriali", {{"Prezziar_id", a.articolo}, {"Materiale_id", mat}, {"Quantita", 2}});

    // Makes one header for either side. With carico 1 the supplier fields are filled and the
    // customer's are 0 or null; with carico 0 it is the reverse. The flag nota separates credit
    // notes from invoices, so two flags cover four kinds of document.
    auto documento = [&](int carico, int nota) {
        return ins("fattura", {{"Carico", carico}, {"FattNota", nota}, {"Num", 1}, {"NumeroCarico", "A1"},
                               {"Data", data}, {"DataRegistrazione", data}, {"Cliente_ID", carico ? 0 : a.cliente},
                               {"Cliente", carico ? QVariant() : QVariant("ROSSI MARIO")},
                               {"Fornitore_ID", carico ? a.fornitore : 0},
                               {"Fornitore", carico ? QVariant("FORNITORE UNO") : QVariant()},
                               {"Agente_id", a.fornitore}, {"Personale_ID", pers}, {"Vettore_ID", vettore},
                               {"ModPagamento_Id", pag}, {"Banca_ID", a.banca}, {"TotFattura", 24.4}});
    };
    // These three Ids are kept because lines, instalments or movements are attached to them below.
    // The fourth document, a supplier's credit note, stays a bare header.
    const qint64 fattura = documento(0, 0), nota = documento(0, 1), acquisto = documento(1, 0);
    documento(1, 1);
    // The amounts agree with each other: 2 pieces at 10 make 20 taxable, 22% of that is 4.4, and
    // the total of 24.4 equals TotFattura in the header. Change one and the others have to follow.
    ins("fattdett", {{"NumFatt", fattura}, {"NumeroRiga", 1}, {"Articolo_ID", a.articolo}, {"Descrizione", vite},
                     {"Um", 2}, {"ValoreUnitario", 10}, {"AliquotaIva", 22}, {"ValoreTotale", 24.4},
                     {"TotaleImponibile", 20}, {"Iva_ID", iva},
                     {"PercentualeProvvigione", 5}});
    // One piece at 10 with 22% tax gives 12.2. Lines of credit notes have their own table and
    // refer to the header by NotaCredito_ID, not by NumFatt.
    ins("NotaCreditoRighe", {{"NotaCredito_ID", nota}, {"NumeroRiga", 1}, {"Articolo_ID", a.articolo},
                             {"Descrizione", vite}, {"Um", 1}, {"ValoreUnitario", 10}, {"AliquotaIva", 22},
                             {"ValoreTotale", 12.2}, {"TotaleImponibile", 10}, {"Iva_ID", iva},
                             {"PercentualeProvvigione", 5}});
    // Goods coming in, tied to the purchase invoice: 5 pieces for 30.5, or 6.1 each. The outgoing
    // movement that follows takes 1 piece at that same 6.1 and belongs to no invoice.
    ins("Movimenti", {{"Fattura_ID", acquisto}, {"Articolo_Id", a.articolo}, {"Descrizione", vite}, {"Um", 5},
                      {"PrezzoCompleto", 30.5}, {"Data", data}, {"Scarico", 0}});
    ins("Movimenti", {{"Articolo_Id", a.articolo}, {"Descrizione", vite}, {"Um", 1}, {"PrezzoCompleto", 6.1},
                      {"Data", oggi}, {"Scarico", 1}, {"Storico", 0}, {"Personale_ID", pers}, {"Cliente_ID", a.cliente}});
    // Type A goes with the sales invoice and type C with the purchase. Each document gets two
    // instalments of 12.2, which together make its total of 24.4.
    for (const char* tipo : {"A", "C"}) {
        const qint64 doc = *tipo == 'A' ? fattura : acquisto;
        ins("FatturaScadenze", {{"Fattura_ID", doc}, {"Tipo", tipo}, {"Numero", 1}, {"DataScadenza", data},
                                {"Importo", 12.2}, {"ModPagamento_Id", pag}, {"Banca_ID", a.banca}});
        // The second instalment is already paid and the first is still open, so each document has
        // one of either state.
        ins("FatturaScadenze", {{"Fattura_ID", doc}, {"Tipo", tipo}, {"Numero", 2}, {"DataScadenza", data},
                                {"Importo", 12.2}, {"DataPagamento", data}, {"Pagato", 1}});
    }
    ins("finanzia", {{"Data", data}, {"Operazione", "Incasso"}, {"Entrata", 24.4}, {"Cliente_id", a.cliente},
                     {"Fornitore_id", a.fornitore}, {"Banca_ID", a.banca}, {"Tipologia_ID", 1}});

    const qint64 prev = ins("PreventiTestata", {{"Numero", 1}, {"Data", data}, {"Cliente_ID", a.cliente},
                                                {"Cliente", "ROSSI MARIO"}});
    // The documents from here to the till receipt share one description, but their quantities run
    // from 3 to 8, one number each. A quantity on paper therefore tells which table it was read
    // from.
    ins("PreventiRighe", {{"Prev_ID", prev}, {"NumeroRiga", 1}, {"Descrizione", vite}, {"Um", 3}, {"Data", data}});
    const qint64 buono = ins("TotaliCo", {{"Numero", 1}, {"Data", data}, {"Cliente_Id", a.cliente}});
    ins("Conti", {{"Testata_ID", buono}, {"NumeroRiga", 1}, {"Descrizione", vite}, {"Um", 4}});
    const qint64 ddt = ins("Ddt", {{"Numero", 1}, {"Data", data}, {"Cliente_ID", a.cliente}, {"Personale_ID", pers},
                                   {"Vettore_ID", vettore}});
    ins("DDTRighe", {{"DDT_ID", ddt}, {"NumeroRiga", 1}, {"Descrizione", vite}, {"Um", 5}, {"Data", data}});
    ins("DdtFornitori", {{"Data", data}, {"Fornitore_ID", a.fornitore}, {"Numero", "B7"}});
    const qint64 ordine = ins("OrdiniTestata", {{"Numero", 1}, {"Data", data}, {"Fornitore_ID", a.fornitore}});
    ins("OrdiniRighe", {{"Ordine_ID", ordine}, {"Descrizione", vite}, {"Um", 6}});
    const qint64 ordCli = ins("OrdiniClientiTestata", {{"Numero", 1}, {"Data", data}, {"Cliente_ID", a.cliente}});
    ins("OrdiniClientiRighe", {{"Ordine_ID", ordCli}, {"NumeroRiga", 1}, {"Descrizione", vite}, {"Um", 7}});
    const qint64 contratto = ins("ContrattiTestata", {{"Numero", 1}, {"Data", data}, {"Cliente_ID", a.cliente},
                                                      {"Cliente", "ROSSI MARIO"}, {"Agente_id", a.fornitore}});
    ins("ContrattiRighe", {{"Testata_ID", contratto}, {"NumeroRiga", 1}, {"Descrizione", "Canone"},
                           {"DataScadenza", data}});
    const qint64 scontrino = ins("RegCassaTestata", {{"Numero", 1}, {"Data", data}, {"Cliente_ID", a.cliente},
                                                     {"Pagamento_ID", pag}});
    ins("RegCassaRighe", {{"Testata_ID", scontrino}, {"NumeroRiga", 1}, {"Descrizione", vite}, {"Um", 8}});
    const qint64 reso = ins("ResiTestata", {{"Numero", 1}, {"Data", data}, {"Fornitore_ID", a.fornitore},
                                            {"Personale_ID", pers}, {"Vettore_ID", vettore}});
    ins("ResiRighe", {{"Reso_ID", reso}, {"Descrizione", vite}, {"Um", 1}});
    // One repair is still in the shop, with no delivery date to the customer, and the next one has
    // been handed back. The spare part is attached to the first, so only that Id is kept.
    const qint64 inRiparazione = ins("Assistenza", {{"Cliente_ID", a.cliente}, {"Articolo", "Trapano"},
                                                    {"DataConsegnaNegozio", data}, {"Assistenza_StatoServizio_id", 1},
                                                    {"Iva_ID", iva}});
    ins("Assistenza", {{"Cliente_ID", a.cliente}, {"Articolo", "Smerigliatrice"}, {"DataConsegnaNegozio", data},
                       {"DataConsegnaCliente", data}, {"Assistenza_StatoServizio_id", 2}, {"Iva_ID", iva}});
    ins("Assistenza_Ricambi", {{"Assistenza_ID", inRiparazione}, {"Descrizione", "Spazzole"}, {"Um", 2}});
    ins("PersonaleCosti", {{"Personale_ID", pers}, {"Data", data}, {"Importo", 50}});
    ins("PersonaleScadenze", {{"Personale_ID", pers}, {"Descrizione", "Visita medica"}, {"DataScadenza", data}});
    ins("PersonaleStipendi", {{"Personale_ID", pers}, {"Anno", 2024}, {"Mese", 3}, {"Base", 1500}});
    ins("Calendario", {{"Data", data}, {"Personale", "Luca Neri"}, {"Note", "Riunione"}});

    // Class, group and account form a chain, each row pointing to the one above it. The account at
    // its end is used by the work tables below.
    const qint64 classe = ins("ContabilitaClassi", {{"Descrizione", "Costi"}});
    const qint64 gruppo = ins("ContabilitaRaggruppamenti", {{"Descrizione", "Acquisti"}, {"Classe_ID", classe}});
    const qint64 conto = ins("ContabilitaConti", {{"Descrizione", "Merci"}, {"Raggruppamento_ID", gruppo}});
    // One settlement per period: a second computer's fill takes the next period.
    const int periodo = 1 + c.scalar(QStringLiteral("SELECT count(*) FROM ContabilitaChiusuraIvaMensile")).toInt();
    // On an empty table the count is 0 and the period 1; a second fill of the same database finds
    // one row and takes 2. The same number serves the month here and the quarter below.
    const qint64 mese = ins("ContabilitaChiusuraIvaMensile", {{"Anno", 2024}, {"Mese", periodo}});
    ins("ContabilitaChiusuraIvaMensileRighe", {{"ContabilitaChiusuraIvaMensile_ID", mese}, {"Iva_ID", iva}});
    const qint64 trimestre = ins("ContabilitaChiusuraIvaTrimestre", {{"Anno", 2024}, {"Trimestre", periodo}});
    ins("ContabilitaChiusuraIvaTrimestreRighe", {{"ContabilitaChiusuraIvaTrimestre_ID", trimestre}, {"Iva_ID", iva}});

    // This computer's work tables, as the forms that prepare them leave them.
    ins("TempoEtichetteStatiche", {{"NomeComputer", pc}, {"Articolo_ID", a.articolo}, {"Descrizione", vite}});
    // Each work row carries the name of the computer, so two computers can fill the same database
    // and still have separate rows.
    ins("TempContabilitaConto", {{"NomeComputer", pc}, {"ContabilitaConti_ID", conto}, {"Descrizione", "Fattura"}});
    ins("TempoLifo", {{"NomeComputer", pc}, {"Articolo_ID", a.articolo}, {"Fattura_ID", acquisto}, {"Um", 5}});
    ins("tempProfitti", {{"NomeComputer", pc}, {"Articolo_Id", a.articolo}, {"TotaleQuantita", 2}});
    ins("tempStoriaArticoli", {{"NomeComputer", pc}, {"Articolo_Id", a.articolo}, {"Um", 2}});
    ins("tempStoriaMateriali", {{"NomeComputer", pc}, {"Articolo_Id", a.articolo}, {"Materiale_Id", mat}});
    ins("TempBilancio", {{"NomeComputer", pc}, {"ContabilitaConti_ID", conto}, {"TotaleImponibile", 20}});
    ins("tempStoriaContabilitaTestata", {{"NomeComputer", pc}, {"ContabilitaConti_ID", conto}});
    ins("tempStoriaContabilitaRighe", {{"NomeComputer", pc}, {"ContabilitaConti_ID", conto}, {"Imponibile", 20}});
    ins("TempFatturazioneAnalitica", {{"NomeComputer", pc}, {"Descrizione", vite}, {"Totale", 24.4}});
    ins("TempAnalisiQuantita", {{"NomeComputer", pc}, {"Articolo_ID", a.articolo}, {"Codice", "V4"}, {"Descrizione", vite}, {"Um", 10}});
    ins("TempAvvisi", {{"NomeComputer", pc}, {"Testo", "Chiusura per ferie"}});
    ins("TempAvvisiClienti", {{"NomeComputer", pc}, {"Cliente_ID", a.cliente}});
    // A register is a quarter row and its detail rows, joined here by the number 1 in
    // NumeroTrimestre and TempTrimestreNumero. The purchase register points to the purchase
    // invoice and the sales register, further down, to the sales invoice.
    ins("TempContabilitaRegistroAcquistiTrimestre", {{"NomeComputer", pc}, {"NumeroTrimestre", 1}});
    ins("TempContabilitaRegistroAcquisti", {{"NomeComputer", pc}, {"Fattura_ID", acquisto}, {"Iva_ID", iva},
                                            {"ContabilitaConti_ID", conto}, {"TempTrimestreNumero", 1}});
    ins("TempContabilitaRegistroVenditeTrimestre", {{"NomeComputer", pc}, {"NumeroTrimestre", 1}});
    ins("TempContabilitaRegistroVendite", {{"NomeComputer", pc}, {"Fattura_ID", fattura}, {"Iva_ID", iva},
                                           {"ContabilitaConti_ID", conto}, {"TempTrimestreNumero", 1}});
    return a;
}

// The order counts: the computer's name is published first, the rows are in place before the data
// module is created, and the queries are opened again last, once form_DB points to the new module.
ConDataModule::ConDataModule(const QString& nome) : computer(nome)
{
    NomeComputerLocale = computer;
    dati = riempi(c(), computer);
    m_db = std::make_unique<Tform_DB>(c());
    // A plain pointer that does not own the module; m_db does, and the destructor has to clear
    // this one first.
    form_DB = m_db.get();
    riapriQuery(*m_db);
}

// The print settings are global variables, so whatever a test left in them would reach the next
// one. Each is put back to its empty value here.
ConDataModule::~ConDataModule()
{
    CodiceStampa = 0;
    QueryStampa.clear();
    ParametroStampa.clear();
    EsportaStampa = false;
    FileEsportazioneStampa.clear();
    CampiStampa = {};
    ModalitaStorico = false;
    // Cleared before the module is destroyed, so the global never points to a deleted object.
    form_DB = nullptr;
    m_db.reset();
    NomeComputerLocale.clear();
}

// Returns the print request stored for a computer as a map from column name to value. An empty
// name means this fixture's own computer. Only the first row is read, so righeRichiesta is the one
// to use when the number of rows matters.
QVariantMap ConDataModule::richiesta(const QString& nome)
{
    QSqlQuery q(c().db());
    q.prepare(QStringLiteral("select * from TempStampa where NomeComputer = ?"));
    q.addBindValue(nome.isEmpty() ? computer : nome);
    q.exec();
    QVariantMap m;
    // Without a request the map is empty, which a caller can test for directly.
    if (!q.next()) return m;
    for (int i = 0; i < q.record().count(); ++i) m.insert(q.record().fieldName(i), q.value(i));
    return m;
}

// Counts the requests of this fixture's computer only; rows of a second computer in the same table
// are not included.
int ConDataModule::righeRichiesta()
{
    return c().scalar(QStringLiteral("select count(*) from TempStampa where NomeComputer = ?"), {computer}).toInt();
}

namespace {

// Built with the program: build/bin/Vorlen beside build/tests/.
QString vorlenCompilato()
{
    // The environment variable takes precedence when the runner lies elsewhere. Unset and empty
    // are treated alike, and both lead to the path relative to the test program.
    const QString dichiarato = qEnvironmentVariable("BRENVOLT_VORLEN");
    return dichiarato.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Vorlen"))
                                : dichiarato;
}

}  // namespace

// Builds a complete program folder: the runner, the file with the path of the archive, and the
// layouts. A failed copy of the runner is reported with the path it was expected at.
CartellaProgramma::CartellaProgramma(const QString& archivio)
{
    vorlen = cartella.filePath(QStringLiteral("Vorlen"));
    EXPECT_TRUE(QFile::copy(vorlenCompilato(), vorlen)) << qPrintable(vorlenCompilato());
    // Adds the owner's right to execute to the permissions the copy already has, so that the
    // runner can be started from here.
    QFile::setPermissions(vorlen, QFile::permissions(vorlen) | QFile::ExeOwner);
    QFile percorso(cartella.filePath(QStringLiteral("percorso.txt")));
    percorso.open(QIODevice::WriteOnly);
    percorso.write(archivio.toUtf8());
    // Closing writes out the buffered text, so the path is on disk before any runner can look for
    // it.
    percorso.close();
    // The layouts ship beside the runner.
    const QDir modelli(QFileInfo(vorlenCompilato()).dir().filePath(QStringLiteral("report")));
    // QFile::copy does not create folders, so the target must exist before the loop.
    QDir(cartella.path()).mkdir(QStringLiteral("report"));
    // entryList gives bare file names, which is why source and target paths are both put together
    // from them.
    for (const QString& f : modelli.entryList({QStringLiteral("*.tpl")}, QDir::Files))
        QFile::copy(modelli.filePath(f), cartella.filePath(QStringLiteral("report/") + f));
    // A missing source folder would give an empty list and a loop that copies nothing without a
    // word. Looking for one known layout makes that visible here rather than in a later print.
    EXPECT_TRUE(QFile::exists(cartella.filePath(QStringLiteral("report/Cornice.tpl"))));
    // Done last, when the folder is complete.
    bv::setProgramFolder(cartella.path());
}

// The body runs before the members are destroyed, so the program folder stops pointing at this
// directory while it still exists.
CartellaProgramma::~CartellaProgramma()
{
    bv::setProgramFolder(QString());
}

// Changes only the environment passed in, not that of the test program, so it has to be applied to
// the process that is about to print.
void CartellaProgramma::senzaStampanti(QProcessEnvironment& env, const QString& cartella)
{
    // A socket nobody listens on: the machine's own printers never take a test's print.
    env.insert(QStringLiteral("CUPS_SERVER"), QDir(cartella).filePath(QStringLiteral("nessuna-stampante.sock")));
    // These two variables can name a default printer for the printing commands, so they are taken
    // out as well.
    env.remove(QStringLiteral("LPDEST"));
    env.remove(QStringLiteral("PRINTER"));
}

// Adds n customers for tests that need a long list. The number is padded to four digits, so i = 7
// gives "CLIENTE 0007" and sorting by name equals sorting by number up to 9999. With n at 0
// nothing is added.
void ConDataModule::clienti(int n)
{
    // One transaction around the loop spares the database a commit for each row; the rows stay
    // only because commit is called after the last one.
    bv::Connection::Transaction tx(c());
    for (int i = 0; i < n; ++i)
        inserisci(c(), QStringLiteral("Clienti"),
                  {{"NominativoDocumenti", QStringLiteral("CLIENTE %1").arg(i, 4, 10, QLatin1Char('0'))}, {"Annullato", 0}});
    tx.commit();
}

// Starts the print with the given code and returns its progress window once it has closed. The
// ScriptedDialogs object must not have recorded a progress window before, because exactly one is
// expected after the click.
std::shared_ptr<ScriptedDialogs::ShownProgress> ConDataModule::stampaEAttendi(ScriptedDialogs& dialoghi, int codice)
{
    // Button2Click takes no arguments, so the code is passed in a global that must be set before
    // the call; CampiStampa is emptied so that no fields of an earlier print remain.
    CodiceStampa = codice;
    CampiStampa = {};
    EXPECT_TRUE(db().Button2Click());
    EXPECT_EQ(dialoghi.progresses().size(), 1u);
    // The failure is already recorded above. An empty object is returned so that the caller can go
    // on reading through the pointer.
    if (dialoghi.progresses().empty()) return std::make_shared<ScriptedDialogs::ShownProgress>();
    auto finestra = dialoghi.progresses().back();
    // Checks every 20 ms for at most 120000 ms, which is two minutes. qWait keeps the event loop
    // running, so the window can be updated and closed while the test waits; a plain sleep would
    // block that.
    for (QDeadlineTimer limite(120000); finestra->open && !limite.hasExpired();) QTest::qWait(20);
    // Tells the two ways out of the loop apart: a window that is still open means that the time
    // ran out.
    EXPECT_FALSE(finestra->open) << "the runner never ended";
    return finestra;
}

}  // namespace stampa_test
