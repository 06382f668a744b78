#include "documents/RicercaArticolo.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Ricerca : public ::testing::Test {
protected:
    void SetUp() override
    {
        c().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Barre, Fornitore_ID, annullato) values"
            " (1, 'A1', 'Bullone', '8001234567890', 3, 0),"
            " (2, 'A2', 'Dado', '00000123', 3, 0),"
            " (3, 'A3', 'Vite', '977123456', 3, 0),"
            " (4, 'L''1', 'Rondella', 'L''1', 3, 0),"
            " (5, 'X', 'Ritirato', '555', 3, 1),"
            " (6, 'DUE', 'Zeta', '4711', 3, 0),"
            " (7, 'DUE', 'Alfa', '4711', 4, 0),"
            " (8, 'P%', 'Percento', '12%4', 3, 0),"
            " (9, 'P_', 'Trattino', '12_4', 3, 0),"
            " (10, 'ab', 'Minuscolo', 'abc', 3, 0);");
    }
    void opzioni(int interni, int lungInterni, int postali, int lungPostali)
    {
        c().exec("update opzioni set CodiciBarreInterni = ?, LungCodBarreInterni = ?, CodBarProdottiPostali = ?,"
                 " LungCodBarrePostali = ?",
                 {interni, lungInterni, postali, lungPostali});
    }
    bv::Connection& c() { return archivio.conn(); }
    TempArchive archivio{TempArchive::Content::FullSchema};
};

TEST_F(Ricerca, BarcodeRules)
{
    const struct {
        int interni, lungInterni, postali, lungPostali;
        const char* barre;
        QList<int> articoli;
    } casi[] = {
        {0, 0, 0, 0, "8001234567890", {1}},  // exact
        {0, 0, 0, 0, "ABC", {10}},           // case aside, as the archive compares
        {1, 8, 0, 0, "123", {2}},            // zero-padded to 00000123
        {0, 8, 0, 0, "123", {}},             // internal barcodes off
        {1, 2, 0, 0, "123", {}},             // longer than the internal length: not padded
        {1, 8, 0, 0, "00000123", {2}},       // as long as the internal length: the exact match
        {0, 0, 1, 6, "977123999", {3}},      // postal: the first six characters
        {0, 0, 1, 6, "9771", {3}},           // shorter than the prefix: the whole text is the prefix
        {1, 8, 1, 6, "977123999", {3}},      // padding fails, the postal prefix still runs
        {0, 0, 1, 0, "977123999", {}},       // a postal length of 0 matches nothing
        {0, 0, 1, -3, "8", {}},              // nor does a negative one
        {0, 0, 0, 0, "555", {}},             // withdrawn, even exactly
        {1, 8, 1, 3, "555", {}},
        {0, 0, 0, 0, "L'1", {4}},            // an apostrophe is a character like any other
        {0, 0, 0, 0, "X' or '1'='1", {}},
        {0, 0, 1, 3, "1%x", {}},             // "%" and "_" are literal in the postal prefix
        {0, 0, 1, 3, "12%", {8}},
        {0, 0, 1, 3, "12_", {9}},
        {0, 0, 1, 2, "%", {}},
        {0, 0, 0, 0, "4711", {7, 6}},        // two articles: both, in the list's order
        {0, 0, 1, 2, "12", {8, 9}},          // a postal prefix two articles share
        {1, 8, 1, 2, "4711", {7, 6}},        // the exact form decides before the others
        {1, 8, 1, 6, "", {}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.barre);
        opzioni(k.interni, k.lungInterni, k.postali, k.lungPostali);
        EXPECT_EQ(ArticoliPerBarre(c(), QString::fromUtf8(k.barre)), k.articoli);
    }
}

// A barcode of one article is that article, unasked; one that several share is the one the user
// chooses among them, each named so that they can be told apart, or none on "Annulla". The internal
// form shared counts as the exact one does.
TEST_F(Ricerca, ABarcodeSeveralShareIsTheArticleChosen)
{
    c().execScript("insert into prezziar (Id, Codice, Descrizione, Barre, Taglia, Colore, Prezzo, annullato) values"
                   " (11, 'SED', 'Sedia', '00000042', 'M', 'Rosso', 100, 0),"
                   " (12, 'SED', 'Sedia', '00000042', null, null, 10.5, 0),"
                   " (13, '', 'Sedia', '00000042', null, null, 10.5, 0);");
    opzioni(1, 8, 0, 0);
    const QStringList voci{u"SED «Sedia», taglia M, colore Rosso, valore unitario 100,00"_s,
                           u"SED «Sedia», valore unitario 10,50"_s, u"«Sedia», valore unitario 10,50"_s};
    const struct {
        const char* barre;
        std::optional<int> risposta;  // nullopt: "Annulla"
        bool chiede;
        int articolo;
        bool rinuncia;
    } casi[] = {
        {"8001234567890", std::nullopt, false, 1, false},
        {"nessuno", std::nullopt, false, 0, false},
        {"42", 1, true, 12, false},
        {"00000042", 2, true, 13, false},
        {"42", std::nullopt, true, 0, true},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.barre);
        ScriptedDialogs dialogs;
        if (k.chiede) dialogs.expectChoice(k.risposta, voci);
        const ArticoloLetto letto = ScegliArticoloPerBarre(c(), QString::fromUtf8(k.barre));
        EXPECT_EQ(letto.id, k.articolo);
        EXPECT_EQ(letto.rinuncia, k.rinuncia);
        EXPECT_TRUE(dialogs.done());
    }
}

TEST_F(Ricerca, CodeRules)
{
    const struct {
        const char* codice;
        int fornitore;
        int articolo, trovati;
    } casi[] = {
        {"A1", -1, 1, 1},
        {"a1", -1, 1, 1},     // case aside
        {"DUE", -1, 7, 2},    // several: the first by description, counted as several
        {"DUE", 3, 6, 1},     // the document's supplier first, though another's comes first
        {"A1", 9, 1, 1},      // a supplier without it: every article
        {"X", -1, 0, 0},      // withdrawn
        {"L'1", -1, 4, 1},
        {"P%", -1, 8, 1},     // exact, no pattern
        {"P", -1, 0, 0},
        {"", -1, 0, 0},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.codice);
        const ArticoliPerCodice r = CercaArticoloPerCodice(c(), QString::fromUtf8(k.codice), k.fornitore);
        EXPECT_EQ(r.id, k.articolo);
        EXPECT_EQ(r.trovati, k.trovati);
    }
}

}  // namespace
