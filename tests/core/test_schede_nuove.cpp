// The rows "Aggiungi" writes at once for a card, known by the program's note of them: a start removes
// its own workstation's that nothing names, and keeps what the user saved, whatever it looks like.
#include "core/SchedeNuove.h"
#include "support/TempArchive.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const Postazione kQui{u"CASSA1"_s, u"anna"_s};

class SchedeNuove : public ::testing::Test {
protected:
    void SetUp() override { InstallaSchedeNuove(c); }

    // A record of `tabella` made for a new card by workstation `p`.
    qint64 nuova(const QString& tabella, const Postazione& p = kQui)
    {
        c.exec(u"insert into %1 default values"_s.arg(tabella));
        const qint64 id = c.lastInsertId();
        AnnotaSchedaNuova(c, tabella, id, p);
        return id;
    }
    bool esiste(const QString& tabella, qint64 id)
    {
        return c.scalar(u"select 1 from %1 where Id = ?"_s.arg(tabella), {id}).isValid();
    }

    TempArchive db{TempArchive::Content::FullSchema};
    bv::Connection& c = db.conn();
};

// What names a record, from a document to an option, and whose the note is.
TEST_F(SchedeNuove, AStartRemovesItsOwnUnsavedRecordsThatNothingNames)
{
    struct Caso {
        const char* cosa;
        const char* tabella;
        std::function<void(qint64 id)> riferimento;  // null: nothing names it
        Postazione chi = kQui;
        bool tenuto;
    };
    const auto sql = [this](const char* testo) { return [this, testo](qint64 id) { c.exec(QLatin1String(testo), {id}); }; };
    const Caso casi[] = {
        {"a blank customer", "Clienti", nullptr, kQui, false},
        {"a customer on an invoice", "Clienti", sql("insert into fattura (Num, Cliente_ID) values (1, ?)"), kQui, true},
        {"a customer's instalment", "Clienti", sql("insert into FatturaScadenze (Cliente_id) values (?)"), kQui, true},
        {"the counter's customer", "Clienti", sql("update opzioni set Scarico_Cliente_id = ?"), kQui, true},
        {"another workstation's open card", "Clienti", nullptr, {u"CASSA2"_s, u"anna"_s}, true},
        {"another user's on this computer", "Clienti", nullptr, {u"CASSA1"_s, u"marco"_s}, true},
        {"an article on a row", "prezziar", sql("insert into fattdett (Articolo_ID) values (?)"), kQui, true},
        {"an article naming itself", "prezziar", sql("update prezziar set ArticoloCorrispondente_ID = Id where Id = ?"), kQui,
         false},
        {"a customer category an article's number matches", "ClientiCategoria",
         sql("insert into prezziar (Categoria_id) values (?)"), kQui, false},
        {"a customer category a customer has", "ClientiCategoria", sql("insert into Clienti (Categoria_ID) values (?)"), kQui,
         true},
        {"an account the options name", "ContabilitaConti",
         sql("update opzioni set conto_ID_Predefinito_su_FattureVendita_Merce = ?"), kQui, true},
        {"a bank an instalment was paid to", "Bank", sql("insert into FatturaScadenze (Banca_ID) values (?)"), kQui, true},
        {"a supplier an article buys from", "Fornitor", sql("insert into prezziar (Fornitore_ID) values (?)"), kQui, true},
        {"a blank price-list row of a card", "Listini", nullptr, kQui, false},
        {"a promotion a card added", "Promozioni", nullptr, kQui, false},
        // An article made from a picker or an unknown barcode, with a row of its card's own lists.
        {"an article with only its card's unsaved price-list row", "prezziar",
         [this](qint64 id) { c.exec(u"update Listini set Articolo_ID = ? where Id = ?"_s, {id, nuova(u"Listini"_s)}); }, kQui,
         false},
        {"an article whose price-list row the user saved", "prezziar", sql("insert into Listini (Articolo_ID) values (?)"), kQui,
         true},
    };
    std::vector<qint64> ids;
    for (const Caso& k : casi) {
        ids.push_back(nuova(QLatin1String(k.tabella), k.chi));
        if (k.riferimento) k.riferimento(ids.back());
    }
    // A card given up with its "Annulla": the record went, its note is left to the start.
    const qint64 annullata = nuova(u"Clienti"_s);
    c.exec(u"delete from Clienti where Id = ?"_s, {annullata});

    const SchedeLasciate esito = TogliSchedeLasciate(c, kQui);
    int tolte = 0;
    for (size_t i = 0; i < std::size(casi); ++i) {
        const Caso& k = casi[i];
        EXPECT_EQ(esiste(QLatin1String(k.tabella), ids[i]), k.tenuto) << k.cosa;
        const bool suo = k.chi.computer == kQui.computer && k.chi.utente == kQui.utente;
        // The start settles its own notes; another's card stays noted, for its own start.
        EXPECT_EQ(SchedaNuovaAperta(c, QLatin1String(k.tabella), ids[i]), !suo) << k.cosa;
        tolte += k.tenuto ? 0 : 1;
    }
    // And the unsaved price-list row that named an article no one else does.
    EXPECT_EQ(esito.tolte, tolte + 1);
    EXPECT_EQ(esito.tenute, 9);
    EXPECT_FALSE(SchedaNuovaAperta(c, u"Clienti"_s, annullata));
    // Nothing left to settle: a second start finds none, and takes no lock for it.
    EXPECT_EQ(TogliSchedeLasciate(c, kQui).tolte, 0);
}

// The user's save ends the note in the statement that stores the record, whatever its transaction; the
// program's own writes (the barcode it gives, a quiet save) leave it. So a blank card the user saved is
// kept, and a save rolled back leaves the record noted.
TEST_F(SchedeNuove, TheUsersSaveEndsTheNoteWithTheWriteThatStoresIt)
{
    const qint64 programma = nuova(u"Clienti"_s);
    c.exec(u"update Clienti set Telefono = '06 123' where Id = ?"_s, {programma});
    EXPECT_TRUE(SchedaNuovaAperta(c, u"Clienti"_s, programma));

    const qint64 vuota = nuova(u"Clienti"_s);
    {
        SalvataggioDellUtente salva(u"Clienti"_s, vuota);
        c.exec(u"update Clienti set Cliente = '', Cognome = '' where Id = ?"_s, {vuota});
        // Another record written meanwhile is not the one saved.
        c.exec(u"update Clienti set Note = 'x' where Id = ?"_s, {programma});
    }
    EXPECT_FALSE(SchedaNuovaAperta(c, u"Clienti"_s, vuota));
    EXPECT_TRUE(SchedaNuovaAperta(c, u"Clienti"_s, programma));

    const qint64 rifiutata = nuova(u"Clienti"_s);
    {
        SalvataggioDellUtente salva(u"Clienti"_s, rifiutata);
        bv::Connection::Transaction t(c);
        c.exec(u"update Clienti set Cliente = 'Rossi' where Id = ?"_s, {rifiutata});
    }
    EXPECT_TRUE(SchedaNuovaAperta(c, u"Clienti"_s, rifiutata));

    TogliSchedeLasciate(c, kQui);
    EXPECT_TRUE(esiste(u"Clienti"_s, vuota));
    EXPECT_FALSE(esiste(u"Clienti"_s, programma));
    EXPECT_FALSE(esiste(u"Clienti"_s, rifiutata));
}

// A link renamed or dropped would let a start remove a record the archive still names.
TEST_F(SchedeNuove, EveryLinkTheStartLooksAtIsInTheArchive)
{
    EXPECT_EQ(LegamiSchedeNuoveMancanti(c), QStringList());
}

}  // namespace
