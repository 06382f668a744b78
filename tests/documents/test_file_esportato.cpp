#include "DocumentiFixture.h"

#include "documents/FileEsportato.h"
#include "documents/Allegati.h"
#include "documents/RigheDocumento.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "platform/Dataset.h"
#include "support/ScriptedDialogs.h"

#include <functional>

namespace {

const QString avviso = QStringLiteral("il file già esportato non corrisponde più al documento");

// An exported invoice of 100,00 on two instalments, its bank "1" on the header and on each; the
// header and its instalments open as its editor holds them.
class FileEsportato : public DocumentiTest {
public:
    void SetUp() override
    {
        id = fattura(3, QDate(2024, 1, 15), 100.0, termini(2, {30, 60}));
        conn().exec("update fattura set Banca_ID = 1 where ID = ?", {id});
        ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), id, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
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
    // Every instalment names its own bank: the header's is not in the file.
    {"banca_della_testata_rate_con_la_propria", false, false,
     [](FileEsportato& t) {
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
         t.archivio().exec("update fattura set ModPagamento_Id = null where ID = ?", {t.id});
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


// The engine's writers of what an exported file states, called by an action that did not ask: each
// refuses with nothing written. Given the user's word for the document, each writes.
struct Scrittore {
    const char* nome;
    std::function<void(FileEsportato&)> scrivi;
};
class ScrittoriDelFile : public FileEsportato, public ::testing::WithParamInterface<Scrittore> {
public:
    // What the archive holds of what the file states.
    QString stato()
    {
        return archivio()
            .scalar("select f.Num || '|' || ifnull(f.ModPagamento_Id, '') || '|' || ifnull(f.Banca_ID, '') || '|' || ifnull((select"
                    " group_concat(s.Id || ' ' || s.Importo || ' ' || ifnull(s.Banca_ID, ''), ',') from FatturaScadenze s"
                    " where s.Fattura_ID = f.ID), '') || '|' || (select count(*) from Fattura_Allegati a where a.Fattura_Id = f.ID)"
                    " || '|' || (select count(*) from fattdett r where r.NumFatt = f.ID)"
                    " from fattura f where f.ID = ?", {id})
            .toString();
    }
    qint64 primaRata() { return archivio().scalar("select min(Id) from FatturaScadenze where Fattura_ID = ?", {id}).toLongLong(); }
};

TEST_P(ScrittoriDelFile, RefuseWithoutTheUsersWord)
{
    conn().exec("insert into Fattura_Allegati (Fattura_Id, NomeAttachment) values (?, 'Garanzia')", {id});
    conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, TotaleImponibile,"
                " AliquotaIva, ValoreTotale) values (?, 1, 'A', 'Consulenza', 1, 100, 100, 0, 100)", {id});
    const QString prima = stato();
    EXPECT_THROW(GetParam().scrivi(*this), bv::DbError);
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
