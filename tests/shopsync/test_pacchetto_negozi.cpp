// The four shops on a server that takes messages of 1 MB at most, as many hosted shops keep it: a
// long transfer of long texts in three bytes a character reaches the shop whole, an article whose
// own text cannot fit is refused naming the limit, and a connection the server closes midway is
// told as lost, naming where the run stopped; so is a line that goes silent, unless "Annulla" ends
// the run first.
#include "LineaMuta.h"
#include "NegozioFixture.h"
#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <chrono>

using namespace shopsync;

namespace {

constexpr int kArticoli = 300;
constexpr int kLimite = 1 << 20;

// A shop as the test sets it up and reads it.
struct NegozioProva {
    const char* nome;
    const char* schema;
    const char* prefisso;
    const Negozio& (*negozio)();
    void (*azzeraStato)();
    const char* domanda;    // the registries question
    const char* prepara;    // the shop's own set-up, as its tests make it
    // Each product the front office shows, "code|long description", by code.
    const char* vetrina;
};

void PrintTo(const NegozioProva& n, std::ostream* os) { *os << n.nome; }

void nessuno() {}

const NegozioProva kNegozi[] = {
    {"Magento", "magento.sql", "", &magento::negozio, &nessuno, "si vogliono aggiornare Marche, Fornitori",
     // As Magento 2 keeps its long texts.
     "ALTER TABLE catalog_product_entity_text MODIFY value mediumtext",
     "SELECT e.sku, d.value FROM catalog_product_entity e "
     "JOIN catalog_product_entity_text d ON d.entity_id = e.entity_id AND d.store_id = 0 AND d.attribute_id = "
     " (SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = 'description') "
     "JOIN catalog_product_entity_int s ON s.entity_id = e.entity_id AND s.store_id = 0 AND s.value = 1 AND s.attribute_id = "
     " (SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = 'status') "
     "JOIN catalog_product_website w ON w.product_id = e.entity_id ORDER BY e.sku"},
    {"WooCommerce", "woocommerce.sql", "wp_", &woocommerce::negozio, &woocommerce::azzeraStatoWc,
     "si vogliono aggiornare le categorie", "",
     "SELECT m.meta_value, p.post_excerpt FROM wp_posts p JOIN wp_postmeta m ON m.post_id = p.ID AND m.meta_key = '_sku' "
     "WHERE p.post_type = 'product' AND p.post_status = 'publish' ORDER BY 1"},
    {"PrestaShop", "prestashop.sql", "ps_", &prestashop::negozio, &prestashop::azzeraStatoPs,
     "si vogliono aggiornare Marche, Fornitori",
     "INSERT INTO ps_tax_rules_group (id_tax_rules_group, name, active, deleted, date_add, date_upd) "
     " VALUES (1, 'IT Standard Rate (22%)', 1, 0, now(), now());"
     "INSERT INTO ps_tax (id_tax, rate) VALUES (1, 22);"
     "INSERT INTO ps_tax_rule (id_tax_rules_group, id_country, id_state, zipcode_from, zipcode_to, id_tax, behavior, description) "
     " VALUES (1, 10, 0, '0', '0', 1, 0, '')",
     "SELECT p.reference, l.description FROM ps_product p "
     "JOIN ps_product_shop s ON s.id_product = p.id_product AND s.id_shop = 1 AND s.active = 1 "
     "JOIN ps_product_lang l ON l.id_product = p.id_product AND l.id_shop = 1 AND l.id_lang = 2 ORDER BY 1"},
    {"osCommerce", "oscommerce.sql", "", &oscommerce::negozio, &nessuno, "si vogliono aggiornare Marche, Categorie",
     "INSERT INTO languages VALUES (4, 'Italiano', 'it', 'icon.gif', 'italian', 2);"
     "INSERT INTO products_options VALUES (1, 4, 'Color'), (2, 4, 'Size');"
     "UPDATE configuration SET configuration_value = '105' WHERE configuration_key = 'STORE_COUNTRY'",
     "SELECT p.products_model, d.products_description FROM products p "
     "JOIN products_description d ON d.products_id = p.products_id AND d.language_id = 4 WHERE p.products_status = 1 ORDER BY 1"},
};

// Text pasted from a word processor: typographic quotes, euro signs and dashes, three bytes each.
const QString kBrano = QStringLiteral("’“”€– ");

QString codice(int i) { return QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0')); }
QString descrizione(int i) { return QStringLiteral("Articolo %1").arg(i, 3, 10, QLatin1Char('0')); }
// About 5 KB, as the archive holds it.
QString dettagliata(int i, int ripetizioni = 320) { return descrizione(i) + QStringLiteral(": ") + kBrano.repeated(ripetizioni); }

class PacchettoNegoziTest : public NegozioFixture, public ::testing::WithParamInterface<NegozioProva> {
protected:
    PacchettoNegoziTest() : NegozioFixture(GetParam().schema, GetParam().prefisso) {}

    static void SetUpTestSuite()
    {
        NegozioFixture::SetUpTestSuite();
        // The server's own limit, for every connection made from now on.
        if (server().running()) server().admin(QStringLiteral("SET GLOBAL max_allowed_packet = %1").arg(kLimite));
    }

    void SetUp() override
    {
        NegozioFixture::SetUp();
        if (HasFatalFailure()) return;
        if (*GetParam().prepara) shopAdmin(QString::fromUtf8(GetParam().prepara));
        // 300 articles of 5 KB texts: many batches, each more than a message holds.
        conn().execScript(u"insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                          "insert into prezziar (Codice, Descrizione, DescrizioneDettagliata, Prezzo, PrezzoCompleto, AliquotaIva, "
                          " Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
                          "select printf('ART%03d', i), printf('Articolo %03d', i), printf('Articolo %03d: ', i) || "
                          " replace(hex(zeroblob(320)), '00', '’“”€– '), 10, 12.2, 22, 1, 0, 1, 1, 0 from n;"_qs);
        GetParam().azzeraStato();
        avvia(GetParam().negozio());
    }

    // "code|long description" of the articles [da, a), as the archive has them.
    static QStringList attese(int da, int a)
    {
        QStringList out;
        for (int i = da; i < a; ++i) out << codice(i) + QLatin1Char('|') + dettagliata(i);
        return out;
    }
    QStringList vetrina() { return shop(QString::fromUtf8(GetParam().vetrina)); }

    // "Aggiorna Articoli" through a line that goes silent at the hundredth article (with "Annulla"
    // clicked half a second later when `annulla`), then again on a line that speaks again.
    void lineaMuta(bool annulla, std::chrono::milliseconds silenzio, const char* inizio)
    {
        LineaMuta linea(server().port());
        ASSERT_GT(linea.porta(), 0);
        conn().exec(u"update Ditta set PortaDbOnline = ?"_qs, {QString::number(linea.porta())});
        avvia(GetParam().negozio());
        ConnessioneMySql::impostaAttese({silenzio, std::chrono::seconds(2)});
        QElapsedTimer dalSilenzio;
        QString messaggio;
        {
            QObject contesto;
            QObject::connect(Form2->avanzamento->ProgressBar1, &QProgressBar::valueChanged, &contesto, [&](int v) {
                if (v != 100) return;
                linea.taci();
                dalSilenzio.start();
                if (annulla)
                    QTimer::singleShot(500, &contesto, [] { QTest::mouseClick(Form2->avanzamento->btnAnnulla, Qt::LeftButton); });
            });
            messaggio = aggiorna();
        }
        const qint64 durata = dalSilenzio.elapsed();
        ConnessioneMySql::impostaAttese({});
        EXPECT_TRUE(messaggio.startsWith(QString::fromUtf8(inizio))) << qPrintable(messaggio);
        EXPECT_LT(durata, 30 * 1000);
        const int contati = Form2->avanzamento->valore();
        EXPECT_GE(contati, 100);
        EXPECT_LT(contati, kArticoli);
        if (annulla) EXPECT_EQ(messaggio, u"Trasferimento annullato: %1 articoli trasferiti."_qs.arg(contati));
        EXPECT_EQ(vetrina(), attese(1, contati + 1));

        linea.riprendi();
        const QString ancora = aggiorna();
        EXPECT_EQ(ancora, u"Aggiornamento effettuato con successo, prego proseguire con il trasferimento delle immagini"_qs)
            << qPrintable(ancora);
        EXPECT_EQ(vetrina(), attese(1, kArticoli + 1));
    }

    // "Aggiorna Articoli" with the registries; the message it ends with.
    QString aggiorna()
    {
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QStringLiteral("Sei sicuro di voler aggiornare"), bv::mbYes);
        dialoghi.expectMessage(QString::fromUtf8(GetParam().domanda), bv::mbYes);
        dialoghi.expectMessage(QString());
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialoghi.done());
        return dialoghi.messages().empty() ? QString() : dialoghi.messages().back().text;
    }
};

TEST_P(PacchettoNegoziTest, LongTextsInThreeByteCharactersReachTheShopWhole)
{
    EXPECT_EQ(aggiorna(), u"Aggiornamento effettuato con successo, prego proseguire con il trasferimento delle immagini"_qs);
    EXPECT_EQ(vetrina(), attese(1, kArticoli + 1));
}

TEST_P(PacchettoNegoziTest, AnArticleWhoseOwnTextCannotFitIsRefusedNamingTheLimit)
{
    // Over 1 MB in one description.
    conn().exec(u"update prezziar set DescrizioneDettagliata = ? where Codice = 'ART150'"_qs, {dettagliata(150, 70000)});
    const QString messaggio = aggiorna();
    EXPECT_TRUE(messaggio.startsWith(u"Articolo ART150 «Articolo 150» non trasferito.\n"_qs)) << qPrintable(messaggio.left(300));
    EXPECT_TRUE(messaggio.contains(u"oltre il limite di %1 byte"_qs.arg(kLimite))) << qPrintable(messaggio.left(300));
    EXPECT_EQ(vetrina(), attese(1, 150));
}

TEST_P(PacchettoNegoziTest, AConnectionClosedMidwayIsToldAsLostWithWhereTheRunStopped)
{
    // The server drops the shop's connection once a hundred articles are counted in.
    QObject contesto;
    QObject::connect(Form2->avanzamento->ProgressBar1, &QProgressBar::valueChanged, &contesto, [this](int v) {
        if (v != 100) return;
        for (const QString& id : server().rows(u"SELECT id FROM information_schema.processlist WHERE user = 'negozio'"_qs))
            server().admin(u"KILL "_qs + id);
    });
    const QString messaggio = aggiorna();
    EXPECT_TRUE(messaggio.startsWith(u"La connessione al database del negozio si è interrotta ("_qs)) << qPrintable(messaggio);
    EXPECT_FALSE(messaggio.contains(u"non trasferito"_qs)) << qPrintable(messaggio);
    const QRegularExpressionMatch fermo =
        QRegularExpression(u"\nTrasferimento fermato all'articolo ART(\\d+) «Articolo \\1»: non sono stati trasferiti né quello né i "
                           "successivi \\((\\d+)\\): ART\\1 «Articolo \\1», "_qs)
            .match(messaggio);
    ASSERT_TRUE(fermo.hasMatch()) << qPrintable(messaggio);
    const int primo = fermo.captured(1).toInt();
    EXPECT_GT(primo, 100);
    EXPECT_EQ(fermo.captured(2).toInt(), kArticoli + 1 - primo);
    // What the bar counted is in the shop whole; what the message names is not there at all.
    EXPECT_EQ(vetrina(), attese(1, primo));
    EXPECT_EQ(Form2->avanzamento->valore(), primo - 1);
}

// A line that goes silent once a hundred articles are counted in (a dropped Wi-Fi, a VPN or a
// firewall that stops forwarding without closing), while the run goes on: given up within its
// bounds and told as lost, or, with "Annulla" clicked while a statement waits, ended at once as
// cancelled. Either way the shop has what the bar counted, and the next run, on a line that speaks
// again, completes the shop (the session given up held the transfer's turn).
TEST_P(PacchettoNegoziTest, ASilentLineIsGivenUpAndTheNextRunCompletesTheShop)
{
    lineaMuta(false, std::chrono::seconds(2),
              "La connessione al database del negozio si è interrotta (nessuna risposta dal server da ");
}

TEST_P(PacchettoNegoziTest, AnnullaEndsARunWhoseStatementWaitsAndTheNextRunCompletesTheShop)
{
    // At the program's own bounds, which "Annulla" does not wait for.
    lineaMuta(true, ConnessioneMySql::attese().silenzio, "Trasferimento annullato: ");
}

// The answers stop once the first batch of articles, its COMMIT included, has reached the server:
// the shop holds that batch. Whether the line is then given up as lost or the run is ended by
// "Annulla", the message tells that batch as perhaps in the shop, never as absent, and names as not
// transferred only the articles after it, which the shop truly lacks; the next run completes the
// shop without a duplicate.
class CommitInViaggioTest : public PacchettoNegoziTest {
protected:
    void commitInViaggio(bool annulla)
    {
        LineaMuta linea(server().port());
        ASSERT_GT(linea.porta(), 0);
        conn().exec(u"update Ditta set PortaDbOnline = ?"_qs, {QString::number(linea.porta())});
        avvia(GetParam().negozio());
        // "Annulla" is clicked while the program would still wait for the line.
        ConnessioneMySql::impostaAttese(annulla ? ConnessioneMySql::attese() : AtteseMySql{std::chrono::seconds(2), std::chrono::seconds(2)});
        QObject contesto;
        // The first COMMIT after the articles' texts began to go is the first batch's.
        bool articoli = false, taciuta = false;
        ConnessioneMySql::osservaIstruzioni([&](const QByteArray& q) {
            if (q.contains("Articolo 0")) articoli = true;
            if (!articoli || q != "COMMIT" || std::exchange(taciuta, true)) return;
            linea.taciRisposte();
            if (annulla)
                QTimer::singleShot(300, &contesto, [] { QTest::mouseClick(Form2->avanzamento->btnAnnulla, Qt::LeftButton); });
        });
        const QString messaggio = aggiorna();
        ConnessioneMySql::osservaIstruzioni({});
        ConnessioneMySql::impostaAttese({});
        EXPECT_EQ(Form2->avanzamento->valore(), 0);
        int ultimo = 0;
        if (annulla) {
            const QRegularExpressionMatch fermo =
                QRegularExpression(u"^Trasferimento annullato: 0 articoli trasferiti; altri (\\d+) prodotti, che il negozio stava "
                                   "registrando, possono essere già nel negozio: il prossimo aggiornamento li completa\\.$"_qs)
                    .match(messaggio);
            ASSERT_TRUE(fermo.hasMatch()) << qPrintable(messaggio);
            ultimo = fermo.captured(1).toInt();
        } else {
            EXPECT_TRUE(messaggio.startsWith(u"La connessione al database del negozio si è interrotta ("_qs)) << qPrintable(messaggio);
            const QRegularExpressionMatch fermo =
                QRegularExpression(u"\nTrasferimento fermato all'articolo ART001 «Articolo 001»: la linea si è interrotta mentre il negozio "
                                   "registrava quello e i successivi fino all'articolo ART(\\d+) «Articolo \\1» \\((\\d+) in tutto\\), che "
                                   "quindi possono essere già nel negozio; il prossimo aggiornamento li completa\\. Non sono stati trasferiti "
                                   "gli articoli dopo questi \\((\\d+)\\): ART(\\d+) «Articolo \\4», "_qs)
                    .match(messaggio);
            ASSERT_TRUE(fermo.hasMatch()) << qPrintable(messaggio);
            ultimo = fermo.captured(1).toInt();
            EXPECT_EQ(fermo.captured(2).toInt(), ultimo);
            EXPECT_EQ(fermo.captured(3).toInt(), kArticoli - ultimo);
            EXPECT_EQ(fermo.captured(4).toInt(), ultimo + 1);
        }
        // The batch the message calls perhaps there is there, whole; the articles it calls not
        // transferred are not.
        EXPECT_GT(ultimo, 0);
        EXPECT_EQ(vetrina(), attese(1, ultimo + 1));

        linea.riprendi();
        EXPECT_EQ(aggiorna(), u"Aggiornamento effettuato con successo, prego proseguire con il trasferimento delle immagini"_qs);
        EXPECT_EQ(vetrina(), attese(1, kArticoli + 1));
    }
};

TEST_P(CommitInViaggioTest, ABatchWhoseCommitReachedTheShopIsToldAsPerhapsThere) { commitInViaggio(false); }

TEST_P(CommitInViaggioTest, ABatchWhoseCommitReachedTheShopIsToldAsPerhapsThereAfterAnnulla) { commitInViaggio(true); }

INSTANTIATE_TEST_SUITE_P(Negozi, PacchettoNegoziTest, ::testing::ValuesIn(kNegozi),
                         [](const ::testing::TestParamInfo<NegozioProva>& i) { return std::string(i.param.nome); });
INSTANTIATE_TEST_SUITE_P(Negozi, CommitInViaggioTest, ::testing::ValuesIn(kNegozi),
                         [](const ::testing::TestParamInfo<NegozioProva>& i) { return std::string(i.param.nome); });

}  // namespace
