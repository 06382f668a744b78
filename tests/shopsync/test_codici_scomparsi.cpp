// A code the archive no longer has a row for the web of, in each shop: renamed in all its rows, a
// one-row code merged into another, a row moved on from the code it had moved to, a rename sent by
// a filtered run. A run of the whole list takes the program's old product off sale and names it; a
// filtered run names it and leaves it; the shop owner's own product stays on sale. A code sold in
// sizes that falls to one row without size or colour sells that row with its stock. An unchanged
// run afterwards writes nothing.
#include "VetrineNegozi.h"
#include "shopsync/shell/TForm1.h"

#include <QLineEdit>
#include <QMap>
#include <QSqlQuery>

#include <utility>

using namespace shopsync;
using namespace vetrine;

namespace {

// POLO1 in six sizes and colours of 3 pieces, LIBRO1 without sizes, POLO2 of one row (M Rosso, 2
// pieces), POLO4 in two at 19,90; PROPRIO becomes the shop owner's own once sent.
const char* const kArchivio =
    "update Opzioni set GestioneTaglieColori = 1, Promozioni = 0; update Ditta set PrezziarCampoUnico = 'Barre';"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
    "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L');"
    "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255), (2, 'Blu', 16711680);"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'POLO1', '801', 'Polo', 'S', 'Rosso', 30, 36.6, 22, 3, 5, 'Maglie', 1, 1, 0),"
    " (2, 'POLO1', '802', 'Polo', 'M', 'Rosso', 30, 36.6, 22, 3, 5, 'Maglie', 1, 1, 0),"
    " (3, 'POLO1', '803', 'Polo', 'L', 'Rosso', 30, 36.6, 22, 3, 5, 'Maglie', 1, 1, 0),"
    " (4, 'POLO1', '804', 'Polo', 'S', 'Blu', 30, 36.6, 22, 3, 5, 'Maglie', 1, 1, 0),"
    " (5, 'POLO1', '805', 'Polo', 'M', 'Blu', 30, 36.6, 22, 3, 5, 'Maglie', 1, 1, 0),"
    " (6, 'POLO1', '806', 'Polo', 'L', 'Blu', 30, 36.6, 22, 3, 5, 'Maglie', 1, 1, 0),"
    " (7, 'LIBRO1', '807', 'Libro', '', '', 10, 12.2, 22, 4, 5, 'Maglie', 1, 1, 0),"
    " (8, 'POLO2', '808', 'Polo corta', 'M', 'Rosso', 25, 30.5, 22, 2, 5, 'Maglie', 1, 1, 0),"
    " (9, 'POLO4', '809', 'Polo estiva', 'S', 'Blu', 16.3115, 19.9, 22, 5, 5, 'Maglie', 1, 1, 0),"
    " (10, 'POLO4', '810', 'Polo estiva', 'M', 'Blu', 16.3115, 19.9, 22, 6, 5, 'Maglie', 1, 1, 0),"
    " (11, 'PROPRIO', '811', 'Del negozio', '', '', 5, 6.1, 22, 7, 5, 'Maglie', 1, 1, 0);";

// One run: the archive changed first, the list filtered by the start of the code ("" the whole
// list), and what its closing message says, in a shop that finds a product by its code and in one
// that knows the product each row was sent to (`righeTracciate`): that one renames the product of a
// row sent under a new code, so no old product is left behind.
struct Passo {
    const char* modifica;
    const char* filtro;
    std::string chiusura, chiusuraTracciate;
    // Rows the storefront still sells under their old code too, "id=CODE".
    QStringList ancheSotto = {};
};

struct Caso {
    const char* nome;
    std::vector<Passo> passi;
};

const std::string kSuccesso = "Aggiornamento effettuato con successo";
const std::string kEffettuato = "Aggiornamento effettuato";

// The closing message of a run of the whole list that took the products of `codici` off sale.
std::string tolti(const char* codici)
{
    return std::string("Prodotti tolti dalla vendita, perché nessuna riga dell'archivio per il web ha più il loro codice: ") + codici + ".";
}

const std::vector<Caso> kCasi = {
    {"a code renamed in all its rows, two runs of the whole list",
     {{"update prezziar set Codice = 'POLO1X' where Codice = 'POLO1'; update prezziar set Codice = 'LIBRO2' where Id = 7", "",
       tolti("LIBRO1, POLO1"), tolti("POLO1")},
      {"", "", kSuccesso, kSuccesso}}},
    {"a code of one row merged into another that has its size and colour",
     {{"update prezziar set Codice = 'POLO1' where Id = 8", "", tolti("POLO2"), tolti("POLO2")}}},
    {"a row moved on from the code it had moved to",
     {{"update prezziar set Codice = 'POLO3' where Id = 5", "", kEffettuato, kEffettuato},
      {"update prezziar set Codice = 'POLO5' where Id = 5", "", tolti("POLO3"), kEffettuato}}},
    {"a rename sent by a filtered run, then the whole list",
     {{"update prezziar set Codice = 'LIBRO2' where Id = 7", "LIBRO2",
       "Prodotti ancora in vendita nel negozio, benché nessuna riga dell'archivio per il web abbia più il loro codice: LIBRO1.",
       kSuccesso, {u"7=LIBRO1"_qs}},
      {"", "", tolti("LIBRO1"), kSuccesso}}},
};

template <class Negozio>
class CodiciScomparsiTest : public Negozio::Fixture {
protected:
    // The list filtered by code as the user types it, "Avanti" and "Aggiorna Articoli", whose closing
    // message contains `chiusura`.
    void invia(const char* filtro, bool anagrafiche, const std::string& chiusura)
    {
        this->avvia();
        if (*filtro) {
            QTest::keyClicks(Form1->Edit1, QString::fromLatin1(filtro));
            QTest::keyClick(Form1->Edit1, Qt::Key_Return);
        }
        ASSERT_TRUE(this->avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes},
                                                  {Negozio::domanda, anagrafiche ? bv::mbYes : bv::mbNo},
                                                  {chiusura.c_str(), bv::mbOK}}))
            << filtro << ": " << chiusura;
    }

    // A shop afresh but for the first case, the archive sent whole to it, PROPRIO then the shop
    // owner's own: the archive no longer has it, the shop no longer knows it as this program's.
    void daCapo(bool primo)
    {
        if (!primo) {
            this->TearDown();
            this->SetUp();
        }
        this->conn().execScript(u"delete from prezziar; delete from Taglie; delete from Colori; delete from PrezziarCategorie; "
                                "delete from Iva where Id = 1"_qs);
        this->conn().execScript(QString::fromUtf8(kArchivio));
        invia("", true, kEffettuato);
        this->shopAdmin(QString::fromUtf8(Negozio::diventaProprio).arg(u"PROPRIO"_qs));
        this->conn().exec(u"delete from prezziar where Id = 11"_qs);
    }

    // Nothing changed since: a run of the whole list writes nothing.
    void nienteDaScrivere()
    {
        const QStringList scritture = this->scrittureNelServer(Negozio::scrittureAmmesse());
        invia("", false, kEffettuato);
        EXPECT_EQ(testo(this->scrittureNelServer(Negozio::scrittureAmmesse())), testo(scritture));
    }

    QStringList vetrina() { return vetrine::vetrina<Negozio>(this->shop(Negozio::leggibile(QString::fromUtf8(Negozio::vetrina)))); }

    // What the storefront should offer: each row for the web under its code (and under the codes of
    // `ancheSotto`), a size and colour of several rows once with their stock, a code of one choice
    // as a product alone; and the owner's PROPRIO.
    QStringList attesa(const QStringList& ancheSotto)
    {
        QMap<QString, QMap<QString, int>> codici;  // stock by choice, by code
        QSqlQuery q = this->conn().select(
            u"select Id, Codice, Taglia, Colore, Giacenza from prezziar where DaAggiornareWeb = true and annullato = false"_qs);
        while (q.next()) {
            QStringList sotto{q.value(1).toString()};
            for (const QString& a : ancheSotto)
                if (a.section(u'=', 0, 0) == q.value(0).toString()) sotto << a.section(u'=', 1);
            for (const QString& codice : sotto)
                codici[codice][scelta(q.value(2).toString() + u' ' + q.value(3).toString())] += q.value(4).toInt();
        }
        QStringList out{u"PROPRIO|-|7"_qs};
        for (auto c = codici.cbegin(); c != codici.cend(); ++c) {
            int totale = 0;
            for (const int g : *c) totale += g;
            for (auto s = c->cbegin(); s != c->cend(); ++s)
                out << c.key() + u'|' + (c->size() > 1 ? s.key() : u"-"_qs) + u'|'
                           + QString::number(Negozio::scortaDelProdotto ? totale : *s);
        }
        out.sort();
        return out;
    }
};

using Negozi = ::testing::Types<Magento, Woocommerce, Prestashop, Oscommerce>;
TYPED_TEST_SUITE(CodiciScomparsiTest, Negozi, NomeNegozio);

TYPED_TEST(CodiciScomparsiTest, AProductWhoseCodeNoRowHasAnyMoreLeavesTheStorefrontNamed)
{
    using Negozio = TypeParam;
    bool primo = true;
    for (const Caso& caso : kCasi) {
        SCOPED_TRACE(caso.nome);
        this->daCapo(std::exchange(primo, false));
        ASSERT_EQ(testo(this->vetrina()), testo(this->attesa({})));
        for (const Passo& passo : caso.passi) {
            SCOPED_TRACE(passo.modifica);
            if (*passo.modifica) this->conn().execScript(QString::fromUtf8(passo.modifica));
            this->invia(passo.filtro, false, Negozio::righeTracciate ? passo.chiusuraTracciate : passo.chiusura);
            EXPECT_EQ(testo(this->vetrina()), testo(this->attesa(Negozio::righeTracciate ? QStringList() : passo.ancheSotto)));
        }
        this->nienteDaScrivere();
    }
}

// POLO4 S Blu and M Blu sent; M Blu withdrawn and S Blu's size and colour cleared: the one row
// sells alone with its stock (the shop counting it), the sizes it left off sale.
TYPED_TEST(CodiciScomparsiTest, ACodesLastRowWithoutASizeSellsThatRowWithItsStock)
{
    this->daCapo(true);
    this->conn().execScript(u"update prezziar set annullato = 1 where Id = 10; update prezziar set Taglia = '', Colore = '' where Id = 9"_qs);
    this->invia("", false, kEffettuato);
    EXPECT_EQ(testo(this->vetrina()), testo(this->attesa({})));
    this->nienteDaScrivere();
}

}  // namespace
