#include "mainwin/Permissions.h"
#include "mainwin/TForm1.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The installation's permission keys: tab key, then the keys of its buttons.
struct ChiaviScheda {
    const char* scheda;
    const char* chiave;
    std::vector<const char*> pulsanti;
};

const std::vector<ChiaviScheda>& chiaviPermessi()
{
    static const std::vector<ChiaviScheda> t = {
        {"tabArchivio", "TABARCHIVIO",
         {"BTNARTICOLI", "BTNARCHIVIOAVVISI", "BTNBANCHE", "BTNCLIENTI", "BTNCOLLI", "BTNCOMUNI", "BTNREPARTI",
          "BTNFORNITORI", "BTNIVA", "BTNMARCHE", "BTNARCHIVIOMATERIALI", "BTNMODELLI", "BTNMODALITAPAGAMENTO",
          "BTNPERSONALE", "BTNARCHIVIOTIPOLOGIE", "BTNCONTABILITACONTI"}},
        {"tabAttivita", "TABATTIVITA",
         {"BTNATTIVITACALENDARIO", "BTNATTIVITAAVVISICLIENTI", "BTNATTIVITASCARICO", "BTNATTIVITACHIUSURAIVA",
          "BTNESPORTAZIONI", "BTNFATTURAELETTRONICA", "BTNATTIVITAOPZIONI", "BTNATTIVITAPRIMANOTA"}},
        {"tabDocClienti", "TABDOCCLIENTI",
         {"BTNASSISTENZA", "BTNBUONI", "BTNCONTRATTI", "BTNDDTCLIENTI", "BTNFATTURECLIENTI", "BTNNOTECREDITOCLIENTI",
          "BTNORDINICLIENTI", "BTNPREVENTIVI", "BTNREGCASSA"}},
        {"tabDocFornitori", "TABDOCFORNITORI",
         {"BTNFATTUREFORNITORI", "BTNNOTECREDITOFORNITORI", "BTNDDTFORNITORI", "BTNORDINIFORNITORI",
          "BTNRESIFORNITORI"}},
        {"tabStampe", "TABSTAMPE",
         {"BTNSTAMPEASSISTENZA", "BTNSTAMPEBUONICLIENTI", "BTNSTAMPECONTRATTI", "BTNSTAMPECONTRATTIESTESA",
          "BTNSTAMPEDDTCLIENTI", "BTNSTAMPEFATTURECLIENTI", "BTNSTAMPEFATTURECLIENTIREPARTO",
          "BTNSTAMPEFORNITURECLIENTI", "BTNSTAMPEINVENDUTO", "BTNSTAMPENOTECREDITOCLIENTI", "BTNSTAMPEORDINICLIENTI",
          "BTNSTAMPEPREVENTIVICLIENTI", "BTNSTAMPEPROVVIGIONIFATTURE", "BTNSTAMPEPROVVIGIONINOTECREDITO",
          "BTNSTAMPEREGCASSA", "BTNSTAMPEFATTUREFORNITORI", "BTNSTAMPEFATTUREFORNITORIREPARTO",
          "BTNSTAMPEDDTFORNITORI", "BTNSTAMPENOTECREDITOFORNITORI", "BTNSTAMPEORDINIFORNITORI", "BTNSTAMPARESI",
          "BTNSTAMPEARTICOLI", "BTNSTAMPACALENDARIO", "BTNSTAMPECLIENTI", "BTNSTAMPECONTABILITA",
          "BTNSTAMPEETICHETTE", "BTNSTAMPEFORNITORI", "BTNSTAMPELIFO", "BTNSTAMPAMATERIALI", "BTNSTAMPEPERSONALE",
          "BTNSTAMPEPROFITTI", "BTNSTAMPEPRIMANOTA", "BTNSTAMPESCADENZIARIO", "BTNSTAMPESCARICO",
          "BTNSTAMPESTORIA"}},
        {"tabStorico", "TABSTORICO",
         {"BTNSTORICOASSISTENZACLIENTI", "BTNSTORICOBUONICLIENTI", "BTNSTORICOCONTRATTI", "BTNSTORICODDTCLIENTI",
          "BTNSTORICOFATTURECLIENTI", "BTNSTORICONOTECREDITOCLIENTI", "BTNSTORICOORDINICLIENTI",
          "BTNSTORICOPREVENTIVICLIENTI", "BTNSTORICOREGCASSA", "BTNSTORICODDTFORNITORI",
          "BTNSTORICOFATTUREFORNITORI", "BTNSTORICONOTECREDITOFORNITORI", "BTNSTORICOORDINI",
          "BTNSTORICOCALENDARIO", "BTNSTORICOSCARICO", "BTNSTORICOPRIMANOTA", "BTNSTORICORESI"}},
        {"tabServiziOnline", "TABSERVIZIONLINE",
         {"BTNSERVIZIONLINEINVIAGIACENZE", "BTNSERVIZIONLINEINVIAARTICOLI", "BTNSERVIZIONLINEINVIAASSISTENZA",
          "BTNSERVIZIONLINEINVIAASSISTENZAAGGIORNAMENTO", "BTNSERVIZIONLINESCARICAGIACENZA",
          "BTNSERVIZIONLINESCARICAARTICOLI", "BTNSERVIZIONLINESCARICAULTIMIARTICOLI", "BTNSERVIZIONLINEFTPDOWNLOAD",
          "BTNSERVIZIONLINEFTPUPLOAD", "BTNSERVIZIONLINEPUNTIVENDITA", "BTNSERVIZIONLINEOSCOMMERCE"}},
        {"tabStatistiche", "TABSTATISTICHE", {}},
        {"tabScadenziario", "TABSCADENZIARIO",
         {"BTNSCADENZIARIOSCADENZECLIENTI", "BTNSCADENZIARIOSCADENZEFORNITORI", "BTNSCADENZIARIOPAGAMENTICLIENTI",
          "BTNSCADENZIARIOPAGAMENTIFORNITORI", "BTNSCADENZIARIOCONTRATTIAPERTI", "BTNSCADENZIARIOCONTRATTICHIUSI"}},
        {"tabUtility", "TABUTILITY", {"BTNUTILITYREALIZZAZIONE", "BTNUTILITAIMPORTA", "BTNERRORIFATTURAELETTRONICA"}},
    };
    return t;
}

// The button a key governs: its name in capitals, with one exception.
QString pulsanteDellaChiave(const QString& chiave)
{
    return chiave == QLatin1String("BTNARCHIVIOTIPOLOGIE") ? QStringLiteral("btnTipologie") : chiave;
}

class PermessiTest : public ::testing::Test {
protected:
    TForm1 form;

    QAbstractButton* pulsanteDi(const QString& chiave)
    {
        const QString nome = pulsanteDellaChiave(chiave);
        for (QPushButton* b : form.findChildren<QPushButton*>())
            if (b->objectName().compare(nome, Qt::CaseInsensitive) == 0) return b;
        return nullptr;
    }
    bool schedaVisibile(const char* nome) { return form.pgcBarra->isTabVisible(form.indiceTab(QLatin1String(nome))); }
    int pulsantiNascosti()
    {
        int n = 0;
        for (QPushButton* b : form.pgcBarra->findChildren<QPushButton*>()) n += b->isHidden();
        return n;
    }
};

TEST_F(PermessiTest, EveryKeyGovernsOneButtonOfItsTab)
{
    int chiavi = 0;
    for (const ChiaviScheda& s : chiaviPermessi()) {
        QWidget* pagina = form.findChild<QWidget*>(QLatin1String(s.scheda));
        ASSERT_NE(pagina, nullptr) << s.scheda;
        for (const char* k : s.pulsanti) {
            QAbstractButton* b = pulsanteDi(QLatin1String(k));
            ASSERT_NE(b, nullptr) << k;
            EXPECT_TRUE(pagina->isAncestorOf(b)) << k;
            ++chiavi;
        }
    }
    EXPECT_EQ(chiavi, 110);
}

struct CasoPermessi {
    const char* nome;
    const char* testo;
    bool esenzione;
    QStringList schedeVisibili;  // tabVideo always; every other tab not listed is hidden
    int pulsantiNascosti;
    QStringList visibili;        // buttons that must not be hidden
    QStringList nascosti;        // buttons that must be hidden
};

const QStringList kTutteLeSchede = {"tabArchivio",      "tabAttivita",    "tabDocClienti",   "tabDocFornitori",
                                    "tabStampe",        "tabStorico",     "tabServiziOnline", "tabStatistiche",
                                    "tabScadenziario",  "tabUtility",     "tabVideo"};

const CasoPermessi kCasi[] = {
    {"AllLowerCase", "all", false, kTutteLeSchede, 0, {}, {}},
    {"AllUpperCase", "ALL", false, kTutteLeSchede, 0, {}, {}},
    {"AllWithLineBreakIsSearched", "ALL\r\n", false, {"tabVideo"}, 0, {"btnArticoli"}, {}},
    {"AllWithBlankIsSearched", " ALL", false, {"tabVideo"}, 0, {}, {}},
    {"EmptyHidesEveryGovernedTab", "", false, {"tabVideo"}, 0, {}, {}},
    {"BlankIsEmpty", "  \r\n\t", false, {"tabVideo"}, 0, {}, {}},
    {"TabWithoutButtonKeys", "TABSTAMPE", false, {"tabStampe", "tabVideo"}, 35,
     {"btnStampeBuoniFatturare", "btnStampeDdtFatturare"}, {"btnStampeContratti", "btnStampaMateriali"}},
    {"LongerKeyGrantsTheShorter", "TABSTAMPE\r\nBTNSTAMPECONTRATTIESTESA", false, {"tabStampe", "tabVideo"}, 33,
     {"btnStampeContratti", "btnStampeContrattiEstesa"}, {"btnStampeFattureClienti"}},
    {"OrdersOfCustomersGrantSupplierOrders", "tabstorico btnstoricoordiniclienti", false, {"tabStorico", "tabVideo"},
     15, {"btnStoricoOrdini", "btnStoricoOrdiniClienti"}, {"btnStoricoResi"}},
    {"ButtonKeyWithoutItsTab", "BTNCLIENTI", false, {"tabVideo"}, 0, {"btnClienti", "btnArticoli"}, {}},
    {"TipologieIsNotGrantedByItsName", "TABARCHIVIO BTNTIPOLOGIE", false, {"tabArchivio", "tabVideo"}, 16, {},
     {"btnTipologie"}},
    {"TipologieHasItsOwnKey", "TABARCHIVIO;BTNARCHIVIOTIPOLOGIE", false, {"tabArchivio", "tabVideo"}, 15,
     {"btnTipologie"}, {"btnArticoli"}},
    {"PasswordWithAllIsSearched", "PASSWORDACCESSO ALL", true, {"tabVideo"}, 0, {}, {}},
    {"PasswordAndKeysInAnyCase", "PasswordAccesso|TabUtility|BtnUtilitaImporta", true, {"tabUtility", "tabVideo"},
     2, {"btnUtilitaImporta"}, {"btnUtilityRealizzazione", "btnErroriFatturaElettronica"}},
};

class PermessiCasi : public PermessiTest, public ::testing::WithParamInterface<CasoPermessi> {};

TEST_P(PermessiCasi, HidesWhatTheFileWithholds)
{
    const CasoPermessi& c = GetParam();
    const EsitoPermessi esito = applicaPermessi(form, QString::fromLatin1(c.testo));
    EXPECT_EQ(esito.esenzionePassword, c.esenzione);
    for (const QString& s : kTutteLeSchede)
        EXPECT_EQ(schedaVisibile(s.toLatin1().constData()), c.schedeVisibili.contains(s)) << s.toStdString();
    EXPECT_EQ(pulsantiNascosti(), c.pulsantiNascosti);
    for (const QString& b : c.visibili) EXPECT_FALSE(form.pulsante(b)->isHidden()) << b.toStdString();
    for (const QString& b : c.nascosti) EXPECT_TRUE(form.pulsante(b)->isHidden()) << b.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casi, PermessiCasi, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PermessiTest, NothingIsEverMadeVisible)
{
    form.pgcBarra->setTabVisible(form.indiceTab(QStringLiteral("tabStampe")), false);
    form.pulsante(QStringLiteral("btnArticoli"))->hide();
    applicaPermessi(form, QStringLiteral("ALL"));
    EXPECT_FALSE(schedaVisibile("tabStampe"));
    EXPECT_TRUE(form.pulsante(QStringLiteral("btnArticoli"))->isHidden());

    applicaPermessi(form, QStringLiteral("TABSTAMPE TABARCHIVIO BTNARTICOLI"));
    EXPECT_FALSE(schedaVisibile("tabStampe"));
    EXPECT_TRUE(form.pulsante(QStringLiteral("btnArticoli"))->isHidden());
}

}  // namespace
