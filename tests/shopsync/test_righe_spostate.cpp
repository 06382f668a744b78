// A row whose code the firm corrects, to a new code or to one it already sells, in the four shops:
// whole-list runs and runs filtered as a user sends a few codes, the moved row among them or not.
// The storefront sells each row under the code it was last sent with, once, with its own stock: a
// code sent without it no longer offers it; an unchanged run writes nothing.
#include "VetrineNegozi.h"
#include "shopsync/shell/TForm1.h"

#include <QLineEdit>
#include <QMap>

#include <utility>

using namespace shopsync;
using namespace vetrine;

namespace {

// POLO1 in four sizes, L dearer, MAGLIA01 in two; each row its own stock.
const char* const kArchivio =
    "update Opzioni set GestioneTaglieColori = 1, Promozioni = 0; update Ditta set PrezziarCampoUnico = 'Barre';"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
    "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L'), (4, 'XL');"
    "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255);"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'POLO1', '801', 'Polo', 'S', 'Rosso', 30, 36.6, 22, 1, 5, 'Maglie', 1, 1, 0),"
    " (2, 'POLO1', '802', 'Polo', 'M', 'Rosso', 30, 36.6, 22, 3, 5, 'Maglie', 1, 1, 0),"
    " (3, 'POLO1', '803', 'Polo', 'L', 'Rosso', 35, 42.7, 22, 2, 5, 'Maglie', 1, 1, 0),"
    " (4, 'POLO1', '804', 'Polo', 'XL', 'Rosso', 30, 36.6, 22, 4, 5, 'Maglie', 1, 1, 0),"
    " (5, 'MAGLIA01', '805', 'Maglia', 'S', 'Rosso', 40, 48.8, 22, 5, 5, 'Maglie', 1, 1, 0),"
    " (6, 'MAGLIA01', '806', 'Maglia', 'M', 'Rosso', 40, 48.8, 22, 6, 5, 'Maglie', 1, 1, 0);";
const char* const kSvuota =
    "delete from prezziar; delete from Taglie; delete from Colori; delete from PrezziarCategorie; delete from Iva where Id = 1";

struct Riga {
    int id;
    QString codice, taglia;
    int giacenza;
};

// M moves to POLO2, a code of its own; L to MAGLIA01, a code already in the shop. After the moves,
// the runs of each case in turn, each filtered by the start of the code ("" the whole list).
struct Caso {
    const char* nome;
    std::vector<const char*> filtri;
    bool righeTracciate = false;  // only in a shop that knows where each row was sent
};
const Caso kCasi[] = {
    {"whole list", {""}},
    {"a filter with the old code and a new one, then the existing one", {"POLO", "MAGLIA"}},
    {"filters with the moved rows alone", {"POLO2", "MAGLIA"}, true},
    {"a filter leaving the moved rows out, then the whole list, then that filter again", {"POLO1", "", "POLO1"}},
};

template <class Negozio>
class RigheSpostateTest : public Negozio::Fixture {
protected:
    // The list filtered by code as the user types it, "Avanti" and "Aggiorna Articoli".
    void invia(const char* filtro, bool anagrafiche)
    {
        this->avvia();
        if (*filtro) {
            QTest::keyClicks(Form1->Edit1, QString::fromLatin1(filtro));
            QTest::keyClick(Form1->Edit1, Qt::Key_Return);
        }
        ASSERT_TRUE(this->avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes},
                                                  {Negozio::domanda, anagrafiche ? bv::mbYes : bv::mbNo},
                                                  {"Aggiornamento effettuato", bv::mbOK}}))
            << filtro;
    }

    // A shop afresh but for the first case, the archive of POLO1 and MAGLIA01 sent whole to it.
    void daCapo(bool primo)
    {
        if (!primo) {
            this->TearDown();
            this->SetUp();
        }
        this->conn().execScript(QString::fromUtf8(kSvuota));
        this->conn().execScript(QString::fromUtf8(kArchivio));
        invia("", true);
    }

    // The storefront sells each row of `negozio` under its code, its links agreeing.
    void inVetrina(const std::vector<Riga>& negozio)
    {
        EXPECT_EQ(testo(vetrina()), testo(attesa(negozio)));
        if (Negozio::legami) EXPECT_EQ(testo(this->shop(Negozio::leggibile(QString::fromUtf8(Negozio::legami)))), "");
    }

    // Nothing changed since: the same run writes nothing.
    void nienteDaScrivere(const char* filtro)
    {
        const QStringList scritture = this->scrittureNelServer(Negozio::scrittureAmmesse());
        invia(filtro, false);
        EXPECT_EQ(testo(this->scrittureNelServer(Negozio::scrittureAmmesse())), testo(scritture));
    }

    QStringList vetrina() { return vetrine::vetrina<Negozio>(this->shop(Negozio::leggibile(QString::fromUtf8(Negozio::vetrina)))); }

    // What the storefront should offer: each row under the code it was sent with, a code of one row
    // as a product alone.
    static QStringList attesa(const std::vector<Riga>& negozio)
    {
        QMap<QString, std::vector<const Riga*>> codici;
        for (const Riga& r : negozio)
            if (!r.codice.isEmpty()) codici[r.codice].push_back(&r);
        QStringList out;
        for (auto c = codici.cbegin(); c != codici.cend(); ++c) {
            int totale = 0;
            for (const Riga* r : *c) totale += r->giacenza;
            for (const Riga* r : *c)
                out << c.key() + u'|' + (c->size() > 1 ? scelta(r->taglia + u" Rosso"_qs) : u"-"_qs) + u'|'
                           + QString::number(Negozio::scortaDelProdotto ? totale : r->giacenza);
        }
        out.sort();
        return out;
    }
};

using Negozi = ::testing::Types<Magento, Woocommerce, Prestashop, Oscommerce>;
TYPED_TEST_SUITE(RigheSpostateTest, Negozi, NomeNegozio);

TYPED_TEST(RigheSpostateTest, AMovedRowIsSoldUnderTheCodeItWasLastSentWithOnly)
{
    using Negozio = TypeParam;
    const std::vector<Riga> archivio = {{1, u"POLO1"_qs, u"S"_qs, 1},    {2, u"POLO1"_qs, u"M"_qs, 3},
                                        {3, u"POLO1"_qs, u"L"_qs, 2},    {4, u"POLO1"_qs, u"XL"_qs, 4},
                                        {5, u"MAGLIA01"_qs, u"S"_qs, 5}, {6, u"MAGLIA01"_qs, u"M"_qs, 6}};
    bool primo = true;
    for (const Caso& caso : kCasi) {
        if (caso.righeTracciate && !Negozio::righeTracciate) continue;
        SCOPED_TRACE(caso.nome);
        this->daCapo(std::exchange(primo, false));
        std::vector<Riga> negozio = archivio, attuale = archivio;
        ASSERT_EQ(testo(this->vetrina()), testo(this->attesa(negozio)));

        this->conn().execScript(u"update prezziar set Codice = 'POLO2' where Id = 2; update prezziar set Codice = 'MAGLIA01' where Id = 3"_qs);
        attuale[1].codice = u"POLO2"_qs;
        attuale[2].codice = u"MAGLIA01"_qs;
        for (const char* filtro : caso.filtri) {
            SCOPED_TRACE(filtro);
            this->invia(filtro, false);
            // A row the run sent is sold under its code; one whose old code it sent without it, nowhere.
            const QString inizio = QString::fromLatin1(filtro);
            for (size_t i = 0; i < attuale.size(); ++i) {
                if (attuale[i].codice.startsWith(inizio)) negozio[i].codice = attuale[i].codice;
                else if (negozio[i].codice.startsWith(inizio)) negozio[i].codice.clear();
            }
            this->inVetrina(negozio);
        }
        this->nienteDaScrivere(caso.filtri.back());
    }
}

// Without sizes and colours, an article whose code is corrected is sold under its new code alone,
// with its stock once.
TYPED_TEST(RigheSpostateTest, AnArticleWithoutSizesIsSoldUnderItsCorrectedCodeOnly)
{
    this->conn().execScript(u"update Opzioni set GestioneTaglieColori = 0, Promozioni = 0;"
                            "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                            "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Libri', 0, 1);"
                            "insert into prezziar (Id, Codice, Barre, Descrizione, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, "
                            " Categoria_id, categoria, Iva_Id, DaAggiornareWeb, annullato) values "
                            " (1, 'LIBRO1', '801', 'Libro', 10, 12.2, 22, 4, 5, 'Libri', 1, 1, 0),"
                            " (2, 'PENNA1', '802', 'Penna', 2, 2.44, 22, 9, 5, 'Libri', 1, 1, 0);"_qs);
    this->invia("", true);
    this->conn().exec(u"update prezziar set Codice = 'LIBRO2' where Id = 1"_qs);
    this->invia("", false);
    EXPECT_EQ(testo(this->vetrina()), "LIBRO2|-|4\nPENNA1|-|9");
}

// POLO1 falls to one live row, its other sizes moved to another code or withdrawn, with the shop's
// full user and with one that may only write data: the storefront sells S alone under POLO1, the
// moved sizes under their code alone; an unchanged run writes nothing.
TYPED_TEST(RigheSpostateTest, ACodeLeftWithOneRowSellsThatRowAlone)
{
    // The other sizes' code after the change: POLO2, or none when withdrawn.
    struct Caduta {
        const char* nome;
        const char* modifica;
        bool soloDati;
        QString codice;
    };
    const char* const sposta = "update prezziar set Codice = 'POLO2' where Id in (2, 3, 4)";
    const char* const ritira = "update prezziar set annullato = 1 where Id in (2, 3, 4)";
    const Caduta casi[] = {
        {"moved", sposta, false, u"POLO2"_qs},
        {"moved, data-only user", sposta, true, u"POLO2"_qs},
        {"withdrawn", ritira, false, {}},
        {"withdrawn, data-only user", ritira, true, {}},
    };
    bool primo = true;
    for (const Caduta& caso : casi) {
        SCOPED_TRACE(caso.nome);
        this->daCapo(std::exchange(primo, false));
        this->soloDati(caso.soloDati);
        this->conn().execScript(QString::fromUtf8(caso.modifica));
        this->invia("", false);
        std::vector<Riga> negozio = {{1, u"POLO1"_qs, u"S"_qs, 1},     {2, caso.codice, u"M"_qs, 3},
                                     {3, caso.codice, u"L"_qs, 2},      {4, caso.codice, u"XL"_qs, 4},
                                     {5, u"MAGLIA01"_qs, u"S"_qs, 5}, {6, u"MAGLIA01"_qs, u"M"_qs, 6}};
        this->inVetrina(negozio);
        this->nienteDaScrivere("");
    }
}

}  // namespace
