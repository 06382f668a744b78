#include "DocumentiFixture.h"

#include "documents/FileEsportato.h"
#include "documents/PortaFileEsportato.h"
#include "documents/Allegati.h"
#include "documents/Eliminazione.h"
#include "documents/PagamentoCumulativo.h"
#include "core/StockRoutines.h"
#include "documents/RigheDocumento.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "platform/Dataset.h"
#include "platform/TurnoArchivio.h"
#include "support/ScriptedDialogs.h"

#include <functional>

namespace {

const QString avviso = QStringLiteral("il file già esportato non corrisponde più al documento");

// An exported invoice of 100,00 on two instalments, its bank "1" on the header and on each, a row and
// an attachment; the header and its instalments open as its editor holds them.
class FileEsportato : public DocumentiTest {
public:
    void SetUp() override
    {
        id = fattura(3, QDate(2024, 1, 15), 100.0, termini(2, {30, 60}));
        conn().exec("update fattura set Banca_ID = 1 where ID = ?", {id});
        ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), id, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
        conn().exec("insert into Fattura_Allegati (Fattura_Id, NomeAttachment) values (?, 'Garanzia')", {id});
        conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, TotaleImponibile,"
                    " AliquotaIva, ValoreTotale) values (?, 1, 'A', 'Consulenza', 1, 100, 100, 0, 100)", {id});
        conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
        testata.setSql(QStringLiteral("select * from fattura where ID = ?"), {id});
        rate.setSql(QStringLiteral("select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza, Numero"), {id});
        testata.open();
        rate.open();
    }
    // The header edited as a control writes it.
    void scrivi(bv::Dataset& d, const char* colonna, const QVariant& v)
    {
        d.edit();
        d.fieldByName(QString::fromLatin1(colonna)).setValue(v);
    }
    // The archive as it stood when the file was exported: `sql` (bound to the invoice) written with
    // the mark taken off around it.
    void comeEsportata(const char* sql)
    {
        conn().exec("update fattura set EsportatoXml = 0 where ID = ?", {id});
        conn().exec(sql, {id});
        conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
    }
    bool consenti(const ModificaDocumento& m) { return ConsentiModificaFileEsportato(conn(), fatturaVendita(), testata, m).has_value(); }
    bv::Connection& archivio() { return conn(); }

    qint64 id = 0;
    bv::Dataset testata{conn()}, rate{conn()};
    ScriptedDialogs dialogs;
};

// A change as the user makes it: prepares the archive and the datasets, then asks the routine.
struct Caso {
    const char* nome;
    // It changes what the file states.
    bool cambia;
    // The user is told (and answers "No"); a save's predicate alone tells no one.
    bool chiede;
    std::function<bool(FileEsportato&)> esegui;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class QualeCambio : public FileEsportato, public ::testing::WithParamInterface<Caso> {};

using Rate = ModificaDocumento::Rate;

const Caso casi[] = {
    {"stessa_banca_scelta", false, false,
     [](FileEsportato& t) { return !t.consenti({{{"Banca_ID", 1}}, Rate::BancaTestata}); }},
    // "No" puts the stored bank back on screen.
    {"altra_banca_scelta", true, true,
     [](FileEsportato& t) {
         t.scrivi(t.testata, "Banca_ID", 2);
         const bool cambia = !t.consenti({{{"Banca_ID", 2}}, Rate::BancaTestata});
         EXPECT_EQ(t.testata.fieldByName("Banca_ID").asInteger(), 1);
         return cambia;
     }},
    // Every instalment names its own bank: the header's save gives the new one to those not yet paid.
    {"banca_della_testata_passa_alle_rate", true, false,
     [](FileEsportato& t) {
         t.scrivi(t.testata, "Banca_ID", 2);
         return TestataCambiaFileEsportato(t.archivio(), fatturaVendita(), t.testata);
     }},
    // ... and the paid ones stay on the bank the money reached.
    {"banca_della_testata_rate_pagate", false, false,
     [](FileEsportato& t) {
         t.archivio().exec("update FatturaScadenze set DataPagamento = '2024-02-20 00:00:00' where Fattura_ID = ?", {t.id});
         t.scrivi(t.testata, "Banca_ID", 2);
         return TestataCambiaFileEsportato(t.archivio(), fatturaVendita(), t.testata);
     }},
    {"banca_della_testata_una_rata_senza", true, false,
     [](FileEsportato& t) {
         t.archivio().exec("update FatturaScadenze set Banca_ID = 0 where Fattura_ID = ? and Numero = 2", {t.id});
         t.scrivi(t.testata, "Banca_ID", 2);
         return TestataCambiaFileEsportato(t.archivio(), fatturaVendita(), t.testata);
     }},
    {"termini_svuotati", true, true,
     [](FileEsportato& t) {
         t.scrivi(t.testata, "ModPagamento_Id", QVariant());
         const bool cambia = !t.consenti({{{"ModPagamento_Id", QVariant()}}, Rate::TolteNonPagate});
         EXPECT_GT(t.testata.fieldByName("ModPagamento_Id").asInteger(), 0);
         return cambia;
     }},
    // Nothing left to delete and no terms stored: emptying them again changes nothing.
    {"termini_gia_vuoti_rate_pagate", false, false,
     [](FileEsportato& t) {
         t.comeEsportata("update fattura set ModPagamento_Id = null where ID = ?");
         t.archivio().exec("update FatturaScadenze set DataPagamento = '2024-02-20 00:00:00' where Fattura_ID = ?", {t.id});
         return !t.consenti({{{"ModPagamento_Id", QVariant()}}, Rate::TolteNonPagate});
     }},
    {"rata_aggiunta_a_una_fattura_non_esportata", false, false,
     [](FileEsportato& t) {
         t.archivio().exec("update fattura set EsportatoXml = 0 where ID = ?", {t.id});
         return !t.consenti({{}, Rate::UnaInPiuOMeno});
     }},
    {"pagamento_registrato", false, false,
     [](FileEsportato& t) {
         t.scrivi(t.rate, "DataPagamento", QDate(2024, 2, 20));
         t.rate.fieldByName("Pagato").setValue(true);
         return !ConsentiModificaRata(t.archivio(), t.rate);
     }},
    // Without a bank of its own the instalment showed the header's: given it, it states the same.
    {"rata_con_la_banca_che_gia_mostrava", false, false,
     [](FileEsportato& t) {
         t.archivio().exec("update FatturaScadenze set Banca_ID = 0 where Fattura_ID = ?", {t.id});
         t.rate.requery();
         t.scrivi(t.rate, "Banca_ID", 1);
         return !ConsentiModificaRata(t.archivio(), t.rate);
     }},
    // "No" puts the stored amount back; the note typed with it stays.
    {"importo_della_rata", true, true,
     [](FileEsportato& t) {
         t.scrivi(t.rate, "Importo", 40.0);
         t.rate.fieldByName("Note").setValue(QStringLiteral("sollecitata"));
         const bool cambia = !ConsentiModificaRata(t.archivio(), t.rate);
         EXPECT_DOUBLE_EQ(t.rate.fieldByName("Importo").asFloat(), 50.0);
         EXPECT_EQ(t.rate.fieldByName("Note").asString(), "sollecitata");
         return cambia;
     }},
};

// Which changes reach what the file states, so that the user is told of those and of no other: the
// header's bank only where an instalment has none of its own, a bank chosen again, terms emptied with
// nothing left to delete, a payment recorded, an instalment given the bank it already showed.
TEST_P(QualeCambio, OnlyAChangeOfWhatTheFileStatesAsks)
{
    const Caso& c = GetParam();
    if (c.chiede) dialogs.expectMessage(avviso, bv::mbNo);
    EXPECT_EQ(c.esegui(*this), c.cambia);
    EXPECT_TRUE(dialogs.done());
}

INSTANTIATE_TEST_SUITE_P(Casi, QualeCambio, ::testing::ValuesIn(casi), [](const auto& info) { return std::string(info.param.nome); });


// The writers of what an exported file states, called by an action that did not ask (the engine's
// routines, a form's post, a plain statement): each is refused inside its own transaction with nothing
// written. Given the user's word for the document, each writes.
struct Scrittore {
    const char* nome;
    std::function<void(FileEsportato&)> scrivi;
};
void PrintTo(const Scrittore& s, std::ostream* os) { *os << s.nome; }
class ScrittoriDelFile : public FileEsportato, public ::testing::WithParamInterface<Scrittore> {
public:
    // What the archive holds of what the file states.
    QString stato()
    {
        return archivio()
            .scalar("select f.Num || '|' || ifnull(f.ModPagamento_Id, '') || '|' || ifnull(f.Banca_ID, '') || '|' || ifnull((select"
                    " group_concat(s.Id || ' ' || s.Importo || ' ' || ifnull(s.Banca_ID, '') || ' ' || s.Pagato, ',')"
                    " from FatturaScadenze s where s.Fattura_ID = f.ID), '') || '|' || ifnull((select"
                    " group_concat(ifnull(a.NomeAttachment, '-')) from Fattura_Allegati a where a.Fattura_Id = f.ID), '') || '|' ||"
                    " ifnull((select group_concat(r.Descrizione || ' ' || r.ValoreUnitario) from fattdett r where r.NumFatt = f.ID), '')"
                    " from fattura f where f.ID = ?", {id})
            .toString();
    }
    qint64 primaRata() { return archivio().scalar("select min(Id) from FatturaScadenze where Fattura_ID = ?", {id}).toLongLong(); }
};

TEST_P(ScrittoriDelFile, RefuseWithoutTheUsersWord)
{
    const QString prima = stato();
    try {
        bv::Connection::Transaction tx(conn());
        GetParam().scrivi(*this);
        tx.commit();
        ADD_FAILURE() << "stored without the user's word";
    } catch (const bv::DbError& e) {
        EXPECT_TRUE(e.message().contains("non è stata confermata e non è stata salvata")) << e.message().toStdString();
    }
    EXPECT_EQ(stato(), prima);

    dialogs.expectMessage(avviso, bv::mbYes);
    {
        const Consenso consenso = ConsentiModificaContenuto(conn(), fatturaVendita(), id);
        ASSERT_TRUE(consenso);
        EXPECT_NO_THROW(GetParam().scrivi(*this));
    }
    EXPECT_NE(stato(), prima);
    EXPECT_FALSE(ConsensoTenuto(id));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ScrittoriDelFile,
    ::testing::Values(
        Scrittore{"rata_eliminata", [](FileEsportato& t) { EliminaRata(t.archivio(), static_cast<ScrittoriDelFile&>(t).primaRata()); }},
        Scrittore{"rata_aggiunta", [](FileEsportato& t) { AggiungiRata(t.archivio(), fatturaVendita(), t.id); }},
        Scrittore{"banca", [](FileEsportato& t) { BancaDocumento(t.archivio(), fatturaVendita(), t.id, 2); }},
        Scrittore{"termini_svuotati", [](FileEsportato& t) { EliminaScadenzeDocumento(t.archivio(), fatturaVendita(), t.id); }},
        // The instalments carry the header's bank as their own: the header's save gives them the new one.
        Scrittore{"testata_salvata_con_altra_banca",
                  [](FileEsportato& t) {
                      t.scrivi(t.testata, "Banca_ID", 2);
                      SalvaTestata(t.archivio(), fatturaVendita(), t.testata);
                  }},
        Scrittore{"banca_data_alle_rate", [](FileEsportato& t) { AggiornaBancaScadenze(t.archivio(), 2, int(t.id)); }},
        Scrittore{"pagamento_cumulativo_con_altra_banca",
                  [](FileEsportato& t) {
                      TogliTuttiDaPagamento(t.archivio(), "PC");
                      AggiungiInPagamento(t.archivio(), "PC", static_cast<ScrittoriDelFile&>(t).primaRata());
                      RegistraPagamentoCumulativo(t.archivio(), "PC", {QDate(2024, 2, 20), {}, 2, {}});
                  }},
        Scrittore{"riga_scritta_in_sql",
                  [](FileEsportato& t) { t.archivio().exec("update fattdett set ValoreUnitario = 90 where NumFatt = ?", {t.id}); }},
        Scrittore{"riga_salvata_dalla_scheda",
                  [](FileEsportato& t) {
                      bv::Dataset righe(t.archivio());
                      righe.setSql(QStringLiteral("select * from fattdett where NumFatt = ?"), {t.id});
                      righe.open();
                      t.scrivi(righe, "Descrizione", QStringLiteral("Consulenza tecnica"));
                      righe.post();
                  }},
        Scrittore{"allegato_rinominato",
                  [](FileEsportato& t) {
                      t.archivio().exec("update Fattura_Allegati set NomeAttachment = 'Contratto' where Fattura_Id = ?", {t.id});
                  }},
        Scrittore{"documento_eliminato", [](FileEsportato& t) { EliminaDocumento(t.archivio(), fatturaVendita(), t.id); }},
        Scrittore{"colonna_della_testata",
                  [](FileEsportato& t) { ScriviColonneTestata(t.archivio(), fatturaVendita(), t.id, {{"Num", 99}}); }},
        Scrittore{"testata_salvata",
                  [](FileEsportato& t) {
                      t.scrivi(t.testata, "Num", 98);
                      SalvaTestata(t.archivio(), fatturaVendita(), t.testata);
                  }},
        Scrittore{"riga_aggiunta", [](FileEsportato& t) { AggiungiRigaLibera(t.archivio(), fatturaVendita(), t.id); }},
        Scrittore{"riga_eliminata",
                  [](FileEsportato& t) {
                      EliminaRigaDocumento(t.archivio(), fatturaVendita(),
                                           t.archivio().scalar("select max(IDX) from fattdett").toLongLong());
                  }},
        Scrittore{"allegato_aggiunto", [](FileEsportato& t) { AggiungiAllegato(t.archivio(), fatturaVendita(), t.id); }},
        Scrittore{"allegato_eliminato",
                  [](FileEsportato& t) {
                      EliminaAllegato(t.archivio(), fatturaVendita(), t.id,
                                      t.archivio().scalar("select max(ID) from Fattura_Allegati").toLongLong());
                  }}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

// An instalment, a row or an attachment added to the invoice while it was not exported, and the
// column its editor then stores.
struct Aggiunta {
    const char* nome;
    const char* tabella;
    const char* chiave;
    const char* colonna;
    QVariant valore;
    std::function<qint64(FileEsportato&)> aggiungi;
    // The question its editor asks before storing it.
    std::function<Consenso(FileEsportato&, bv::Dataset&)> chiedi;
};
void PrintTo(const Aggiunta& a, std::ostream* os) { *os << a.nome; }
class EsportataNelFrattempo : public FileEsportato, public ::testing::WithParamInterface<Aggiunta> {};

// The go-ahead of an action on an invoice not exported (nothing to ask) covers no file: another
// workstation exports it while the editor is open, and the editor's save of what the file states is
// refused inside its transaction, nothing written, the value typed kept; asked now, the user's "Sì"
// stores it.
TEST_P(EsportataNelFrattempo, AWordGivenBeforeTheExportDoesNotCoverIt)
{
    const Aggiunta& a = GetParam();
    conn().exec("update fattura set EsportatoXml = 0 where ID = ?", {id});
    const Consenso azione = ConsentiModificaContenuto(conn(), fatturaVendita(), id);
    ASSERT_TRUE(azione);
    const qint64 nuova = a.aggiungi(*this);
    ASSERT_GT(nuova, 0);
    {
        bv::Connection altra;
        altra.open(db.path());
        altra.exec("update fattura set EsportatoXml = 1 where ID = ?", {id});
    }
    const QString lettura = QStringLiteral("select %1 from %2 where %3 = ?").arg(a.colonna, a.tabella, a.chiave);
    const QVariant memorizzato = valore(lettura, {nuova});
    bv::Dataset editor(conn());
    editor.setSql(QStringLiteral("select * from %1 where %2 = ?").arg(a.tabella, a.chiave), {nuova});
    editor.open();
    scrivi(editor, a.colonna, a.valore);
    try {
        bv::Connection::Transaction tx(conn());
        editor.post();
        tx.commit();
        ADD_FAILURE() << "stored without the user's word";
    } catch (const bv::DbError& e) {
        EXPECT_TRUE(e.message().contains("non è stata confermata")) << e.message().toStdString();
    }
    EXPECT_EQ(valore(lettura, {nuova}), memorizzato);
    EXPECT_EQ(editor.fieldByName(a.colonna).value(), a.valore);

    dialogs.expectMessage(avviso, bv::mbYes);
    const Consenso chiesto = a.chiedi(*this, editor);
    ASSERT_TRUE(chiesto);
    EXPECT_TRUE(dialogs.done());
    editor.post();
    EXPECT_EQ(valore(lettura, {nuova}), a.valore);
}

Consenso contenuto(FileEsportato& t, bv::Dataset&) { return ConsentiModificaContenuto(t.archivio(), fatturaVendita(), t.id); }

INSTANTIATE_TEST_SUITE_P(
    Casi, EsportataNelFrattempo,
    ::testing::Values(
        // The due-date detail asks itself, as for any instalment.
        Aggiunta{"rata", "FatturaScadenze", "Id", "Importo", 1.0,
                 [](FileEsportato& t) { return AggiungiRata(t.archivio(), fatturaVendita(), t.id); },
                 [](FileEsportato& t, bv::Dataset& d) { return ConsentiModificaRata(t.archivio(), d); }},
        Aggiunta{"riga", "fattdett", "IDX", "ValoreUnitario", 15.0,
                 [](FileEsportato& t) { return AggiungiRigaLibera(t.archivio(), fatturaVendita(), t.id); }, contenuto},
        Aggiunta{"allegato", "Fattura_Allegati", "ID", "NomeAttachment", QStringLiteral("Garanzia estesa"),
                 [](FileEsportato& t) { return AggiungiAllegato(t.archivio(), fatturaVendita(), t.id); }, contenuto}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

// The header's bank chosen anew on the exported invoice whose instalments carry it, the first paid:
// the header's save asks once, judging the bank as it will store it (on the instalments not yet paid);
// "Sì" stores the header and the unpaid instalment while the paid one stays on the bank its money
// reached, "No" puts the stored bank back on screen and leaves nothing to save. The same once the
// bank's own storing, agreed to, was refused by another connection's read ("Archivio occupato").
struct SceltaBanca {
    const char* nome;
    bool occupato;
    bv::MsgButton risposta;
};
void PrintTo(const SceltaBanca& s, std::ostream* os) { *os << s.nome; }
class BancaDellaTestata : public FileEsportato, public ::testing::WithParamInterface<SceltaBanca> {
public:
    // The header's bank beside each instalment's, paid ones marked.
    QString banche()
    {
        return valore("select (select Banca_ID from fattura where ID = ?) || ':' || group_concat(Banca_ID || iif(Pagato <> 0, 'p', ''))"
                      " from (select Banca_ID, Pagato from FatturaScadenze where Fattura_ID = ? order by Id)",
                      {id, id})
            .toString();
    }
};

TEST_P(BancaDellaTestata, IsAskedOnceAndStoredWithTheUnpaidInstalments)
{
    const SceltaBanca& s = GetParam();
    comeEsportata("update FatturaScadenze set Pagato = 1, DataPagamento = '2024-02-14 00:00:00' where Id ="
                  " (select min(Id) from FatturaScadenze where Fattura_ID = ?)");
    ASSERT_EQ(banche(), "1:1p,1");
    scrivi(testata, "Banca_ID", 2);
    if (s.occupato) {
        bv::TurnoArchivio::di(conn())->setAttesa(300);
        dialogs.expectMessage(avviso, bv::mbYes);
        const Consenso scelta = ConsentiModificaFileEsportato(conn(), fatturaVendita(), testata, {{{"Banca_ID", 2}}, Rate::BancaTestata});
        ASSERT_TRUE(scelta);
        bv::Connection altra;
        altra.open(db.path());
        altra.exec("BEGIN");
        altra.scalar("select count(*) from fattura");
        dialogs.expectMessage("Un'altra postazione sta lavorando sull'archivio", bv::mbCancel);
        EXPECT_THROW(BancaDocumento(conn(), fatturaVendita(), id, 2), bv::DbError);
        altra.exec("COMMIT");
        EXPECT_EQ(banche(), "1:1p,1");
        EXPECT_EQ(testata.fieldByName("Banca_ID").asInteger(), 2);
    }
    dialogs.expectMessage(avviso, s.risposta);
    const Consenso consenso = ConsentiModificaTestata(conn(), fatturaVendita(), testata);
    EXPECT_EQ(consenso.has_value(), s.risposta == bv::mbYes);
    EXPECT_TRUE(dialogs.done());
    if (consenso) {
        EXPECT_EQ(SalvaTestata(conn(), fatturaVendita(), testata), QString());
        EXPECT_EQ(banche(), "2:1p,2");
    } else {
        EXPECT_EQ(testata.fieldByName("Banca_ID").asInteger(), 1);
        EXPECT_EQ(testata.state(), bv::Dataset::State::Browse);
        EXPECT_EQ(banche(), "1:1p,1");
    }
    // Stored or put back, the header's next save has nothing left to ask.
    EXPECT_FALSE(TestataCambiaFileEsportato(conn(), fatturaVendita(), testata));
}

INSTANTIATE_TEST_SUITE_P(Casi, BancaDellaTestata,
                         ::testing::Values(SceltaBanca{"si", false, bv::mbYes}, SceltaBanca{"no", false, bv::mbNo},
                                           SceltaBanca{"si_dopo_archivio_occupato", true, bv::mbYes},
                                           SceltaBanca{"no_dopo_archivio_occupato", true, bv::mbNo}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A field the file states, on the header (with its transport) or on the row.
struct Campo {
    const char* nome;
    const char* colonna;
    QVariant valore;
    bool riga = false;
    // Exported so (bound to the invoice): the transport stated unless it says otherwise.
    const char* esportata = nullptr;
    bool dichiarato = true;
};
void PrintTo(const Campo& c, std::ostream* os) { *os << c.nome; }

// The invoice exported with its reason, its transport (carrier "Rapido" with a VAT number, included
// in the file) and its row's period and administration reference.
class CampiDelFile : public FileEsportato, public ::testing::WithParamInterface<Campo> {
public:
    void SetUp() override
    {
        FileEsportato::SetUp();
        conn().execScript("insert into Personale (Id, Personale, Iva) values (1, 'Rapido', '01234567897'), (2, 'Lento', '07643520567');"
                          "insert into FatturaAspetto (Id, Descrizione) values (1, 'Scatola'), (2, 'Bancale');"
                          "insert into FatturaPorto (ID, Codice) values (1, 'DAP'), (2, 'EXW');");
        comeEsportata("update fattura set Causale = 'Vendita', DatiAnagraficiVettore = 1, Personale_ID = 1, Colli = 2,"
                      " Aspetto_ID = 1, Porto_ID = 1, DataTrasporto = '2024-01-15 00:00:00' where ID = ?");
        comeEsportata("update fattdett set DataInizioPeriodo = '2024-01-01 00:00:00', DataFinePeriodo = '2024-01-31 00:00:00',"
                      " RiferimentoAmministrazione = 'RIF1' where NumFatt = ?");
        if (GetParam().esportata) comeEsportata(GetParam().esportata);
        testata.requery();
        righe.setSql(QStringLiteral("select * from fattdett where NumFatt = ?"), {id});
        righe.open();
    }
    bv::Dataset& editor() { return GetParam().riga ? righe : testata; }
    QVariant memorizzato()
    {
        const Campo& c = GetParam();
        return valore(c.riga ? QStringLiteral("select %1 from fattdett where NumFatt = ?").arg(c.colonna)
                             : QStringLiteral("select %1 from fattura where ID = ?").arg(c.colonna),
                      {id});
    }
    // The question the header's or the row's editor asks before its save.
    Consenso chiedi()
    {
        if (!GetParam().riga) return ConsentiModificaTestata(conn(), fatturaVendita(), testata);
        return ConsentiModificaContenuto(conn(), fatturaVendita(), id, RigaCambiaFileEsportato(conn(), fatturaVendita(), righe),
                                         &righe);
    }
    bv::Dataset righe{conn()};
};

// Each is asked about ("No" puts the stored value back on screen), refused by the archive's door
// to a plain statement without the user's word, and stored by the editor's save once the user goes on.
// The transport of a file that does not include its carrier is not stated: neither asked nor refused.
TEST_P(CampiDelFile, EachIsAskedRefusedWithoutTheWordAndStoredWithIt)
{
    const Campo& c = GetParam();
    const QVariant prima = memorizzato();
    ASSERT_FALSE(StessoValoreNelFile(c.valore, prima));
    scrivi(editor(), c.colonna, c.valore);
    if (c.dichiarato) dialogs.expectMessage(avviso, bv::mbNo);
    const bool chiesto = !chiedi();
    EXPECT_EQ(chiesto, c.dichiarato);
    EXPECT_TRUE(dialogs.done());
    if (chiesto) EXPECT_TRUE(StessoValoreNelFile(editor().fieldByName(c.colonna).value(), prima));

    const QString scrittura = c.riga ? QStringLiteral("update fattdett set %1 = ? where NumFatt = ?").arg(c.colonna)
                                     : QStringLiteral("update fattura set %1 = ? where ID = ?").arg(c.colonna);
    if (!c.dichiarato) {
        EXPECT_NO_THROW(conn().exec(scrittura, {bv::toDb(c.valore), id}));
        EXPECT_TRUE(StessoValoreNelFile(memorizzato(), c.valore));
        return;
    }
    try {
        conn().exec(scrittura, {bv::toDb(c.valore), id});
        ADD_FAILURE() << "stored without the user's word";
    } catch (const bv::DbError& e) {
        EXPECT_TRUE(e.message().contains("non è stata confermata")) << e.message().toStdString();
    }
    EXPECT_TRUE(StessoValoreNelFile(memorizzato(), prima));

    editor().requery();
    scrivi(editor(), c.colonna, c.valore);
    dialogs.expectMessage(avviso, bv::mbYes);
    {
        const Consenso consenso = chiedi();
        ASSERT_TRUE(consenso);
        if (c.riga) righe.post();
        else EXPECT_EQ(SalvaTestata(conn(), fatturaVendita(), testata), QString());
    }
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(StessoValoreNelFile(memorizzato(), c.valore)) << ValoreNelFile(memorizzato()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, CampiDelFile,
    ::testing::Values(Campo{"causale", "Causale", QStringLiteral("Reso merce")},
                      Campo{"colli", "Colli", 5},
                      Campo{"aspetto", "Aspetto_ID", 2},
                      Campo{"porto", "Porto_ID", 2},
                      Campo{"vettore", "Personale_ID", 2},
                      Campo{"data_trasporto", "DataTrasporto", QDate(2024, 1, 16)},
                      Campo{"vettore_tolto_dal_file", "DatiAnagraficiVettore", 0},
                      // Named in the file only from now on.
                      Campo{"vettore_incluso", "DatiAnagraficiVettore", 1, false,
                            "update fattura set DatiAnagraficiVettore = 0 where ID = ?"},
                      Campo{"colli_senza_vettore_nel_file", "Colli", 5, false,
                            "update fattura set DatiAnagraficiVettore = 0 where ID = ?", false},
                      Campo{"inizio_periodo", "DataInizioPeriodo", QDate(2024, 1, 2), true},
                      Campo{"fine_periodo", "DataFinePeriodo", QDate(2024, 1, 30), true},
                      Campo{"riferimento_amministrazione", "RiferimentoAmministrazione", QStringLiteral("RIF2"), true},
                      Campo{"ordine_delle_righe", "NumeroRiga", 2, true}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
