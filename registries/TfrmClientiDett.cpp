#include "TfrmClientiDett.h"

#include "PartiesRoutines.h"
#include "TfrmCategorieClienti.h"
#include "TfrmCategorieClienti_Griglia.h"
#include "TfrmComuniDett.h"
#include "TfrmGrigliaComuni.h"
#include "TfrmTrovaCap.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/RecordRoutines.h"
#include "core/TextHelpers.h"
#include "einvoice/TestiFatturaPA.h"
#include "platform/ColorBox.h"
#include "platform/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

TfrmClientiDett* frmClientiDett = nullptr;

namespace {
const QString kErrore = QStringLiteral("Messaggio di errore");
const QString kDuplicato = QStringLiteral("Attenzione si è caricato un cliente già presente in archivio");

bool vuotoONullo(bv::Dataset* q, const char* col)
{
    return q->fieldByName(QLatin1String(col)).asString().isEmpty();
}
}  // namespace

TfrmClientiDett::TfrmClientiDett(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmClientiDett"));
    setWindowTitle(QStringLiteral("Clienti"));
    setHelpContext(1400);
    bv::Dataset* q = form_DB->Table7;
    setQuery(q, QStringLiteral("Id"));

    connect(addSpeedButton(QStringLiteral("spdCercaPa"), QStringLiteral("Cerca P.A."),
                           QStringLiteral("Cerca il cliente tra la pubblica amministrazione")),
            &QToolButton::clicked, this, &TfrmClientiDett::spdCercaPaClick);
    connect(addSpeedButton(QStringLiteral("spdPrivacy"), QStringLiteral("Stampa scheda"), QStringLiteral("Stampa della Privacy")),
            &QToolButton::clicked, this, &TfrmClientiDett::spdPrivacyClick);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
    auto* pagina1 = new QWidget;
    auto* pagina2 = new QWidget;
    PageControl1->addTab(pagina1, QStringLiteral("  Generale  "));
    PageControl1->addTab(pagina2, QStringLiteral("  Fattrazione Elettronica"));

    // Fields laid out on a grid of label/field pairs; `span` field columns wide.
    const CampiDati campi(q);
    QGridLayout* g = nullptr;
    QWidget* padre = nullptr;
    const auto posa = [&](QWidget* w, const QString& etichetta, int riga, int col, int span = 1) {
        if (!etichetta.isEmpty()) {
            auto* l = new QLabel(etichetta, padre);
            l->setBuddy(w);
            g->addWidget(l, riga, col);
        }
        g->addWidget(w, riga, col + 1, 1, span);
    };
    const auto edit = [&](const char* nome, const char* campo, const QString& etichetta, int riga, int col, int larghezza,
                          int span = 1) {
        auto* e = campi.edit(padre, nome, campo, larghezza);
        posa(e, etichetta, riga, col, span);
        return e;
    };
    const auto lookup = [&](const char* nome, const char* campo, bv::Dataset* lista, const char* chiave, const char* mostra,
                            const QString& etichetta, int riga, int col, int span = 1) {
        auto* l = campi.lookup(padre, nome, campo, lista, chiave, mostra, 0);
        l->setMaxVisibleItems(15);
        posa(l, etichetta, riga, col, span);
        return l;
    };
    const auto check = [&](const char* nome, const char* campo, const QString& testo) {
        return campi.check(padre, nome, campo, testo);
    };
    const auto bottone = [&](const char* nome, const QString& testo, void (TfrmClientiDett::*slot)()) {
        auto* b = new QToolButton(padre);
        b->setObjectName(QLatin1String(nome));
        b->setText(testo);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };

    // --- Generale ---
    padre = pagina1;
    g = new QGridLayout(pagina1);
    DBCheckBox1 = check("DBCheckBox1", "Annullato", QStringLiteral("Annullato"));
    DBCheckBox2 = check("DBCheckBox2", "PrivacyFirmata", QStringLiteral("Consenso Privacy"));
    g->addWidget(DBCheckBox1, 0, 1);
    g->addWidget(DBCheckBox2, 0, 2);
    btnAssegnoFornitori = new QPushButton(QStringLiteral("Paga fatture"), pagina1);
    btnAssegnoFornitori->setObjectName(QStringLiteral("btnAssegnoFornitori"));
    connect(btnAssegnoFornitori, &QPushButton::clicked, this, &TfrmClientiDett::btnAssegnoFornitoriClick);
    g->addWidget(btnAssegnoFornitori, 0, 4);
    DBLookupComboBox4 = lookup("DBLookupComboBox4", "Categoria_ID", form_DB->TableCategoriaClienti, "ID", "Descrizione",
                               QStringLiteral("Categoria"), 1, 0, 2);
    g->addWidget(bottone("SpeedButton2", QStringLiteral("Nuova"), &TfrmClientiDett::SpeedButton2Click), 1, 3);
    g->addWidget(bottone("SpeedButton4", QStringLiteral("Apri"), &TfrmClientiDett::SpeedButton4Click), 1, 4);
    DBEdit1 = edit("DBEdit1", "Cliente", QStringLiteral("Ragione sociale"), 2, 0, 0, 4);
    DBEdit32 = edit("DBEdit32", "Cognome", QStringLiteral("Cognome"), 3, 0, 260, 2);
    DBEdit33 = edit("DBEdit33", "Nome", QStringLiteral("Nome"), 3, 3, 200, 2);
    DBEdit34 = edit("DBEdit34", "Titolo", QStringLiteral("Titolo"), 4, 0, 120);
    DBEdit35 = edit("DBEdit35", "CodEORI", QStringLiteral("Cod. Eori"), 4, 3, 200, 2);
    DBLookupComboBox5 = lookup("DBLookupComboBox5", "IdPaese", form_DB->TableNazioni, "SIGLA", "DENOMINAZ",
                               QStringLiteral("Nazione"), 5, 0, 2);
    DBEdit9 = edit("DBEdit9", "Iva", QStringLiteral("Partita iva"), 6, 0, 160);
    DBEdit11 = edit("DBEdit11", "CodFiscale", QStringLiteral("Codice Fiscale"), 6, 3, 200, 2);
    ColorBox1 = new bv::ColorBox(pagina1);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    ColorBox1->setMaxVisibleItems(16);
    posa(ColorBox1, QStringLiteral("Colore visualizzazione"), 7, 0, 2);
    connect(ColorBox1, &QComboBox::activated, this, [this] {
        if (!query()->isEmpty()) RecordModificato = 1;
    });
    edit("DBEdit6", "Telefono", QStringLiteral("Telefono"), 8, 0, 160);
    edit("DBEdit21", "Telefono2", QStringLiteral("Tel. 2"), 8, 3, 160);
    edit("DBEdit4", "Fax", QStringLiteral("Fax"), 8, 5, 160);
    edit("DBEdit7", "Cellulare", QStringLiteral("Cellulare"), 9, 0, 160);
    edit("DBEdit10", "EMail", QStringLiteral("Email"), 9, 3, 0);
    edit("DBEdit17", "Skype", QStringLiteral("Skype"), 9, 5, 160);
    edit("DBEdit20", "Iban", QStringLiteral("Iban"), 10, 0, 280, 2);
    edit("DBEdit22", "DescBanca", QStringLiteral("Banca"), 10, 3, 0, 3);
    edit("DBEdit16", "Internet", QStringLiteral("Internet"), 11, 0, 0, 2);
    DBLookupComboBox2 = lookup("DBLookupComboBox2", "Pagamento_ID", form_DB->TableModPaga, "Id", "Descrizione",
                               QStringLiteral("Modalità di pagamento"), 11, 3, 3);
    DBEdit15 = edit("DBEdit15", "Sconto", QStringLiteral("% Sconto"), 12, 0, 80);
    DBEdit15->setToolTip(QStringLiteral("E' la percentuale di sconto che verrà applicata nei preventivi, fatture, ecc.ecc."));
    DBEdit18 = edit("DBEdit18", "Margine", QStringLiteral("% Ricarico"), 12, 3, 80);
    DBEdit18->setToolTip(QStringLiteral("E' la percentuale di ricarico che verrà applicata nei preventivi, fatture, ecc.ecc."));
    auto* saldo = edit("DBEdit19", "SaldoInizioAnno", QStringLiteral("Saldo iniziale"), 12, 5, 110);
    saldo->setToolTip(QStringLiteral("Indica il cliente con quale saldo comincia ad inizio anno. Utile per le stampe e resoconti."));
    for (auto* n : {DBEdit15, DBEdit18, saldo}) n->setNumeric(true);
    DBEdit28 = edit("DBEdit28", "DataNascita", QStringLiteral("Data nascita"), 13, 0, 110);
    DBLookupComboBox3 = lookup("DBLookupComboBox3", "LuogoNascita", form_DB->Table8, "Comune", "Comune",
                               QStringLiteral("Luogo Nasc."), 13, 3, 2);
    g->addWidget(bottone("SpeedButton7", QStringLiteral("Nuovo"), &TfrmClientiDett::SpeedButton5Click), 13, 6);
    g->addWidget(bottone("SpeedButton6", QStringLiteral("Apri"), &TfrmClientiDett::SpeedButton6Click), 13, 7);
    DBMemo2 = new bv::DBMemo(pagina1);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setDataSource(q, QStringLiteral("DestinazioneMerce"));
    DBMemo2->setMaximumHeight(80);
    posa(DBMemo2, QStringLiteral("Destinazione Merce"), 14, 0, 6);
    edit("DBEdit13", "Note", QStringLiteral("Note"), 15, 0, 0, 6);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(5, 1);
    g->setRowStretch(16, 1);

    // --- Fattura elettronica ---
    auto* v2 = new QGridLayout(pagina2);
    const auto gruppo = [&](const QString& titolo, int riga, int col) {
        auto* b = new QGroupBox(titolo, pagina2);
        v2->addWidget(b, riga, col);
        padre = b;
        g = new QGridLayout(b);
        return b;
    };
    gruppo(QStringLiteral("Pubblica Amministrazione"), 0, 0);
    DBCheckBox4 = check("DBCheckBox4", "PubblicaAmministrazione", QStringLiteral("Pubblica Amministrazione"));
    g->addWidget(DBCheckBox4, 0, 1);
    DBEdit14 = edit("DBEdit14", "CodiceUnivocoUfficio", QStringLiteral("Codice Univoco Pubblica Amm. "), 1, 0, 120);
    DBEdit8 = edit("DBEdit8", "Codice", QStringLiteral("Codice sdi"), 2, 0, 120);
    edit("DBEdit23", "Pec", QStringLiteral("Pec"), 3, 0, 0);
    auto* scissione = check("DBCheckBox3", "ScissionePagamenti", QStringLiteral("Scissione pagamenti"));
    g->addWidget(scissione, 4, 1);

    gruppo(QStringLiteral("Sede"), 0, 1);
    DBLookupComboBox6 = lookup("DBLookupComboBox6", "Sede_Nazione", form_DB->TableNazioni, "SIGLA", "DENOMINAZ",
                               QStringLiteral("Nazione"), 0, 0, 3);
    DBEdit2 = edit("DBEdit2", "Via", QStringLiteral("Indirizzo"), 1, 0, 0, 1);
    DBEdit12 = edit("DBEdit12", "Numero", QStringLiteral("N°"), 1, 2, 60);
    DBLookupComboBox1 = lookup("DBLookupComboBox1", "Citta", form_DB->Table8, "Comune", "Comune", QStringLiteral("Comune"), 2,
                               0, 1);
    g->addWidget(bottone("SpeedButton5", QStringLiteral("Nuovo"), &TfrmClientiDett::SpeedButton5Click), 2, 2);
    g->addWidget(bottone("SpeedButton3", QStringLiteral("Apri"), &TfrmClientiDett::SpeedButton3Click), 2, 3);
    DBEdit3 = edit("DBEdit3", "Cap", QStringLiteral("Cap"), 3, 0, 70);
    g->addWidget(bottone("spdTrova", QStringLiteral("Trova Cap"), &TfrmClientiDett::spdTrovaClick), 3, 2);
    DBEdit5 = edit("DBEdit5", "Provincia", QStringLiteral("Provincia"), 4, 0, 50);
    DBEdit3->setFocusPolicy(Qt::ClickFocus);
    DBEdit5->setFocusPolicy(Qt::ClickFocus);

    gruppo(QStringLiteral("Stabile  organizzazione"), 1, 0);
    DBCheckBox5 = check("DBCheckBox5", "StabileOrganizzazione", QStringLiteral("Includi"));
    g->addWidget(DBCheckBox5, 0, 1);
    DBEdit24 = edit("DBEdit24", "StabileOrganizzazione_Indirizzo", QStringLiteral("Indirizzo"), 1, 0, 0);
    edit("DBEdit25", "StabileOrganizzazione_NumeroCivico", QStringLiteral("N° Civico"), 2, 0, 60);
    DBLookupComboBox9 = lookup("DBLookupComboBox9", "StabileOrganizzazione_Comune", form_DB->Table8, "Comune", "Comune",
                               QStringLiteral("Comune"), 3, 0);
    DBEdit26 = edit("DBEdit26", "StabileOrganizzazione_CAP", QStringLiteral("CAP"), 4, 0, 70);
    DBLookupComboBox10 = lookup("DBLookupComboBox10", "StabileOrganizzazione_Provincia", form_DB->TableProvince, "PROVINCIA",
                                "CAPOLUOGO", QStringLiteral("Provincia"), 5, 0);
    DBLookupComboBox8 = lookup("DBLookupComboBox8", "StabileOrganizzazione_Nazione", form_DB->TableNazioni, "SIGLA",
                               "DENOMINAZ", QStringLiteral("Nazione"), 6, 0);

    gruppo(QStringLiteral("Rappresentante fiscale"), 1, 1);
    DBCheckBox6 = check("DBCheckBox6", "RappresentanteFiscale", QStringLiteral("Includi"));
    g->addWidget(DBCheckBox6, 0, 1);
    DBLookupComboBox11 = lookup("DBLookupComboBox11", "RappresentanteFiscale_Nazione", form_DB->TableNazioni, "SIGLA",
                                "DENOMINAZ", QStringLiteral("Nazione"), 1, 0);
    DBEdit31 = edit("DBEdit31", "RappresentanteFiscale_IdCodice", QStringLiteral("P.Iva"), 2, 0, 160);
    DBEdit27 = edit("DBEdit27", "RappresentanteFiscale_Denominazione", QStringLiteral("Rag. Sociale"), 3, 0, 0);
    DBEdit29 = edit("DBEdit29", "RappresentanteFiscale_Cognome", QStringLiteral("Cognome"), 4, 0, 0);
    DBEdit30 = edit("DBEdit30", "RappresentanteFiscale_Nome", QStringLiteral("Nome"), 5, 0, 0);
    v2->setRowStretch(2, 1);

    for (bv::DBEdit* e : {DBEdit1, DBEdit32, DBEdit33, DBEdit11, DBEdit28})
        connect(e, &QLineEdit::textEdited, this, [this] { NominativoModificato = 1; });
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmClientiDett::sceltaComune);
    connect(DBLookupComboBox3, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmClientiDett::sceltaLuogoNascita);
    connect(DBLookupComboBox4, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmClientiDett::sceltaCategoria);
    connect(DBLookupComboBox9, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmClientiDett::sceltaComuneStabile);
    // Only the user's change of page checks and saves; a check bringing its field forward does not.
    connect(PageControl1->tabBar(), &QTabBar::tabBarClicked, this, [this](int i) { m_paginaCliccata = i; });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        const bool utente = pagina == m_paginaCliccata;
        m_paginaCliccata = -1;
        if (utente) PageControl1Change(pagina);
    });
    resize(1000, 640);
}

void TfrmClientiDett::showEvent(QShowEvent* e)
{
    btnAssegnoFornitori->setEnabled(bool(MostraPagaFatture));
    speedButton(QStringLiteral("spdCercaPa"))->setEnabled(bool(CercaPubblicaAmministrazione));
    DetailForm::showEvent(e);
}

void TfrmClientiDett::svuota(std::initializer_list<const char*> colonne)
{
    query()->edit();
    for (const char* c : colonne) query()->fieldByName(QLatin1String(c)).clear();
    RecordModificato = 1;
}

void TfrmClientiDett::sceltaComune(const QVariant& nome)
{
    SceltaComuneIndirizzo(*query(), *form_DB->Table8, nome, "Citta");
    RecordModificato = 1;
}

void TfrmClientiDett::sceltaLuogoNascita(const QVariant& nome)
{
    if (nome.toString().isEmpty()) return svuota({"LuogoNascita", "LuogoNascita_Id"});
    bv::Dataset* comuni = form_DB->Table8;
    if (comuni->locate(QStringLiteral("Comune"), nome, bv::Dataset::LocateCaseInsensitive) &&
        !comuni->fieldByName(QStringLiteral("ID")).isNull()) {
        query()->edit();
        query()->fieldByName(QStringLiteral("LuogoNascita_Id")).setValue(comuni->fieldByName(QStringLiteral("ID")).value());
    }
}

void TfrmClientiDett::sceltaCategoria(const QVariant& id)
{
    if (id.isNull() || id.toLongLong() == 0) return svuota({"Categoria_ID", "ColoreCategoria"});
    bv::Dataset* cat = form_DB->TableCategoriaClienti;
    if (!cat->locate(QStringLiteral("ID"), id)) return;
    query()->edit();
    query()->fieldByName(QStringLiteral("ColoreCategoria")).setValue(cat->fieldByName(QStringLiteral("ColoreCategoria")).value());
}

void TfrmClientiDett::sceltaComuneStabile(const QVariant& nome)
{
    if (nome.toString().isEmpty()) return svuota({"StabileOrganizzazione_Comune"});
    bv::Dataset* comuni = form_DB->Table8;
    if (!comuni->locate(QStringLiteral("Comune"), nome, bv::Dataset::LocateCaseInsensitive)) return;
    query()->edit();
    query()->fieldByName(QStringLiteral("StabileOrganizzazione_CAP")).setValue(comuni->fieldByName(QStringLiteral("Cap")).value());
    query()->fieldByName(QStringLiteral("StabileOrganizzazione_Provincia"))
        .setValue(comuni->fieldByName(QStringLiteral("Provincia")).value());
    const QVariant sigla = form_DB->Connessione.scalar(QStringLiteral("select SIGLA from Nazioni where IDNazione = ?"),
                                                       {comuni->fieldByName(QStringLiteral("Nazione_ID")).value()});
    query()->fieldByName(QStringLiteral("StabileOrganizzazione_Nazione"))
        .setValue(sigla.isValid() && !sigla.isNull() ? sigla.toString() : QStringLiteral("IT"));
}

void TfrmClientiDett::uscitaCampo(QWidget* campo)
{
    if (campo == DBEdit9) DBEdit9Exit();
    else if (campo == DBEdit11) DBEdit11Exit();
    else if (campo == DBEdit8) DBEdit8Exit();
    else if (campo == DBEdit14) DBEdit14Exit();
}

namespace {
// A warning only: the value stays, as for the VAT number.
void avvisoCodiceDestinatario(const char* campo, const QString& codice, bool pubblicaAmministrazione)
{
    if (codice.trimmed().isEmpty()) return;
    const QString errore = fatturapa::erroreCodiceDestinatario(codice, pubblicaAmministrazione);
    if (!errore.isEmpty())
        bv::dialogs().message(QStringLiteral("Attenzione il %1 appena inserito non è valido: %2!").arg(QLatin1String(campo), errore),
                              {}, bv::MsgIcon::None, bv::mbOK);
}
}  // namespace

void TfrmClientiDett::DBEdit8Exit()
{
    avvisoCodiceDestinatario("codice sdi", DBEdit8->text(), false);
}

void TfrmClientiDett::DBEdit14Exit()
{
    avvisoCodiceDestinatario("codice univoco ufficio", DBEdit14->text(), true);
}

void TfrmClientiDett::DBEdit9Exit()
{
    AvvisiPartitaIva(form_DB->Connessione, QStringLiteral("Clienti"), DBEdit9->text(),
                     query()->fieldByName(QStringLiteral("Id")).asLargeInt(), kDuplicato);
}

void TfrmClientiDett::DBEdit11Exit()
{
    AvvisiCodiceFiscale(form_DB->Connessione, QStringLiteral("Clienti"), DBEdit11->text(),
                        query()->fieldByName(QStringLiteral("Id")).asLargeInt(), kDuplicato);
}

QList<DetailForm::Controllo> TfrmClientiDett::controlli()
{
    bv::Dataset* q = query();
    const auto num = [q](const char* c) { return q->fieldByName(QLatin1String(c)).asFloat(); };
    const auto si = [q](const char* c) { return q->fieldByName(QLatin1String(c)).asBoolean(); };
    const auto e = [q](const char* c) { return vuotoONullo(q, c); };
    return {
        {DBEdit1, [=] { return e("Cliente") && e("Cognome"); }, QStringLiteral("Attenzione manca la ragione sociale o il cognome del Cliente "), kErrore},
        {DBEdit33, [=] { return e("Cliente") && !e("Cognome") && e("Nome"); }, QStringLiteral("Attenzione manca il Nome"), kErrore},
        {DBLookupComboBox5, [this] { return vuoto(DBLookupComboBox5); }, QStringLiteral("Attenzione manca nazionalità!"), kErrore},
        {DBLookupComboBox6, [this] { return vuoto(DBLookupComboBox6); }, QStringLiteral("Attenzione manca nazione della sede!"), kErrore},
        {DBLookupComboBox1, [this] { return vuoto(DBLookupComboBox1); }, QStringLiteral("Attenzione manca il comune della sede!"), kErrore},
        {DBEdit3, [=] { return e("Cap"); }, QStringLiteral("Attenzione manca il cap della sede!"), kErrore},
        {DBEdit2, [=] { return e("Via"); }, QStringLiteral("Attenzione manca l'indirizzo della sede!"), kErrore},
        {DBEdit15, [=] { return num("Sconto") > 0 && num("Margine") > 0; },
         QStringLiteral("Attenzione e' necessario impostare o lo sconto oppure la percentuale di ricarico per questo cliente, non entrambi!"), kErrore},
        {DBEdit14, [=] { return si("PubblicaAmministrazione") && e("CodiceUnivocoUfficio"); },
         QStringLiteral("Attenzione manca il codice destinatario - codice univoco"), kErrore},
        {DBEdit8,
         [=, this] {
             return !si("PubblicaAmministrazione") && !e("Iva") && DBLookupComboBox5->currentText() != QLatin1String("Italia") &&
                    q->fieldByName(QStringLiteral("Codice")).asString().toUpper() != QLatin1String("XXXXXXX");
         },
         QStringLiteral("Attenzione per le aziende straniere il codice destinatario deve essere XXXXXXX!"), kErrore},
        {DBEdit24, [=] { return si("StabileOrganizzazione") && e("StabileOrganizzazione_Indirizzo"); },
         QStringLiteral("Attenzione manca l'Indirizzo dello Stabile dell'organizzazione"), kErrore},
        {DBEdit26, [=] { return si("StabileOrganizzazione") && e("StabileOrganizzazione_CAP"); },
         QStringLiteral("Attenzione manca il Cap dello Stabile dell'organizzazione"), kErrore},
        {DBEdit26,
         [=] { return si("StabileOrganizzazione") && q->fieldByName(QStringLiteral("StabileOrganizzazione_CAP")).asString().size() < 5; },
         QStringLiteral("Attenzione il Cap dello Stabile dell'organizzazione deve essere di almeno 5 Caratteri !"), kErrore},
        {DBLookupComboBox9, [=, this] { return si("StabileOrganizzazione") && vuoto(DBLookupComboBox9); },
         QStringLiteral("Attenzione manca il Comune dello Stabile dell'organizzazione"), kErrore},
        {DBLookupComboBox8, [=, this] { return si("StabileOrganizzazione") && vuoto(DBLookupComboBox8); },
         QStringLiteral("Attenzione manca la Nazione dello Stabile dell'organizzazione"), kErrore},
        {DBEdit31, [=] { return si("RappresentanteFiscale") && e("RappresentanteFiscale_IdCodice"); },
         QStringLiteral("Attenzione manca la Partita Iva"), kErrore},
        {DBLookupComboBox11, [=, this] { return si("RappresentanteFiscale") && vuoto(DBLookupComboBox11); },
         QStringLiteral("Attenzione manca la Nazione"), kErrore},
        {nullptr,
         [=] {
             return si("RappresentanteFiscale") && e("RappresentanteFiscale_Denominazione") &&
                    e("RappresentanteFiscale_Cognome") && e("RappresentanteFiscale_Nome");
         },
         QStringLiteral("Attenzione manca la Ragione sociale oppure Nome e Cognome"), kErrore},
    };
}

void TfrmClientiDett::adattamenti()
{
    bv::Dataset* q = query();
    bv::Connection& c = form_DB->Connessione;
    q->edit();
    q->fieldByName(QStringLiteral("Annullato")).setValue(DBCheckBox1->isChecked());
    q->fieldByName(QStringLiteral("NumeroColore")).setValue(ColorBox1->selected());
    const bool nomi = NominativoModificato;
    if (nomi) {
        const NominativiCliente n =
            CalcolaNominativi(DBEdit1->text(), DBEdit32->text(), DBEdit33->text(), DBEdit11->text(), DBEdit28->text());
        q->fieldByName(QStringLiteral("NominativoDocumenti")).setValue(n.documenti);
        q->fieldByName(QStringLiteral("NominativoVisualizzato")).setValue(n.visualizzato);
    }
    const qint64 id = q->fieldByName(QStringLiteral("Id")).asLargeInt();
    const bool pa = DBCheckBox4->isChecked();
    const QVariant pima = c.scalar(QStringLiteral("select PubblicaAmministrazione from Clienti where Id = ?"), {id});
    const bool cambiaPa = pima.isValid() && !pima.isNull() && pima.toBool() != pa;
    // The customer, its invoices' format and the names in its documents: all or nothing. Refused,
    // the form stays in editing with what was typed, so the next save writes it all again.
    const bool salvato = SalvaRecordInsieme({q}, [&] {
        if (cambiaPa) CambiaFormatoTrasmissione(c, id, pa);
        if (nomi) CopiaNominativoCliente(c, id);
    });
    if (!salvato) {
        SalvataggioFallito = 1;
        return;
    }
    if (nomi) NominativoModificato = 0;
    const auto ricarica = [](bv::Dataset* d) {
        if (d->isActive()) RicaricaQuery(*d, QStringLiteral("ID"));
    };
    if (cambiaPa || nomi) {
        ricarica(form_DB->Table3);
        ricarica(form_DB->TableNotaCredito);
    }
    if (nomi)
        for (bv::Dataset* d : {form_DB->TableCalendario, form_DB->Table16, form_DB->TableContrattiTestata,
                               form_DB->TableOrdiniClientiTestata, form_DB->Table13, form_DB->TableCassaTestata})
            ricarica(d);
}

void TfrmClientiDett::PageControl1Change(int pagina)
{
    if (pagina == 0) {
        const int colore = query()->fieldByName(QStringLiteral("NumeroColore")).asInteger();
        ColorBox1->setSelected(colore < 1 ? bv::ColorBox::Bianco : colore);
        return;
    }
    Q_EMIT query()->updateRecord();
    const QList<Controllo> tutti = controlli();
    for (int i = 0; i < 3; ++i) {
        if (!tutti[i].fallito()) continue;
        bv::dialogs().message(tutti[i].messaggio, tutti[i].titolo, bv::MsgIcon::Error, bv::mbOK);
        mostraControllo(tutti[i].controllo);
        return;
    }
    if (RecordModificato) spdSalvaClick();
}

void TfrmClientiDett::spdTrovaClick()
{
    if (cercaCapStradale(*query(), DBLookupComboBox1, DBLookupComboBox1->currentText())) RecordModificato = 1;
}

void TfrmClientiDett::btnAssegnoFornitoriClick()
{
    if (MostraPagaFatture) MostraPagaFatture(query()->fieldByName(QStringLiteral("Id")).asInteger());
}

void TfrmClientiDett::spdCercaPaClick()
{
    if (bv::domanda(QStringLiteral("Attenzione la ricerca del cliente della pubblica amministrazione potrebbe sovrascrivere i "
                                   "dati di questo cliente ! Vuoi proseguire ?")) &&
        CercaPubblicaAmministrazione)
        CercaPubblicaAmministrazione();
}

void TfrmClientiDett::spdPrivacyClick()
{
    if (query()->isEmpty()) return;
    if (RecordModificato) spdSalvaClick();
    StampaScheda(49);
}

void TfrmClientiDett::SpeedButton2Click()
{
    istanza(frmCategorieClienti_Griglia).spdInserisciClick();
    form_DB->TableCategoriaClienti->requery();
}

void TfrmClientiDett::SpeedButton4Click()
{
    const QVariant id = query()->fieldByName(QStringLiteral("Categoria_ID")).value();
    if (id.toLongLong() < 1 || !form_DB->TableCategoriaClienti->locate(QStringLiteral("ID"), id)) return;
    TfrmCategorieClienti& dett = istanza(frmCategorieClienti);
    dett.mostraColore(form_DB->TableCategoriaClienti->fieldByName(QStringLiteral("ColoreCategoria")).value());
    dett.apri();
    form_DB->TableCategoriaClienti->requery();
}

void TfrmClientiDett::apriComune(const QString& nome)
{
    if (nome.isEmpty() || !form_DB->Table8->locate(QStringLiteral("Comune"), nome, bv::Dataset::LocateCaseInsensitive)) return;
    istanza(frmComuniDett).apri();
}

void TfrmClientiDett::SpeedButton3Click()
{
    apriComune(query()->fieldByName(QStringLiteral("Citta")).asString());
}

void TfrmClientiDett::SpeedButton6Click()
{
    apriComune(query()->fieldByName(QStringLiteral("LuogoNascita")).asString());
}

void TfrmClientiDett::SpeedButton5Click()
{
    istanza(frmGrigliaComuni).spdInserisciClick();
}
