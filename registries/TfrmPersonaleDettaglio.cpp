#include "TfrmPersonaleDettaglio.h"

#include "PersonaleRoutines.h"
#include "TfrmCategoriePersonaleDettaglio.h"
#include "TfrmGrigliaCategoriePersonale.h"
#include "TfrmGrigliaTipoDocumenti.h"
#include "TfrmPersonaleCosti.h"
#include "TfrmPersonaleScadenze.h"
#include "TfrmPersonaleStipendi.h"
#include "TfrmTipoDocumenti.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/forms/GridLayouts.h"
#include "core/RecordRoutines.h"
#include "core/TextHelpers.h"
#include "core/forms/RowEditor.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "platform/Launcher.h"
#include "reports/PrintTab.h"

#include <QVBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

TfrmPersonaleDettaglio* frmPersonaleDettaglio = nullptr;

namespace {

bv::Dataset* personale()
{
    return form_DB->TablePersonale;
}

// Widths by the kind of content.
constexpr int kCodice = 110, kData = 100, kImporto = 100, kTesto = 260;

bv::DBEdit* campo(QWidget* parent, const char* nome, const char* colonna, int larghezza = 0)
{
    return CampiDati(personale()).edit(parent, nome, colonna, larghezza);
}

bv::DBLookupComboBox* scelta(QWidget* parent, const char* nome, const char* colonna, bv::Dataset* lista,
                             const char* chiave, const char* mostra)
{
    return CampiDati(personale()).lookup(parent, nome, colonna, lista, chiave, mostra, 200);
}

QToolButton* pulsantino(QWidget* parent, const char* nome, const QString& testo, const QString& suggerimento)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(testo);
    b->setToolTip(suggerimento);
    return b;
}

// A captioned control in the `coppia`th pair of columns of a grid's row, over `coppie` pairs.
void metti(QGridLayout* g, int riga, int coppia, const QString& etichetta, QWidget* w, int coppie = 1)
{
    bv::layout::Campi::aMano(g).in({riga, coppia * 2, coppie * 2 - 1}, etichetta, w);
}

QWidget* conPulsanti(QWidget* w, std::initializer_list<QWidget*> pulsanti)
{
    auto* box = new QWidget;
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(w, 1);
    for (QWidget* p : pulsanti) h->addWidget(p);
    return box;
}

// Deadlines not dealt with whose reminder date has passed are painted red, every cell of the row.
std::optional<bv::RowColours> coloreScadenza(int riga)
{
    bv::Dataset* ds = form_DB->TablePersonaleScadenze;
    const QDateTime avviso = bv::parseDbDateTime(ds->valueAt(riga, ds->fieldIndex(QStringLiteral("DataAvviso"))));
    const bool validato = ds->valueAt(riga, ds->fieldIndex(QStringLiteral("Validato"))).toInt() != 0;
    if (!ScadenzaScaduta(avviso, validato, QDate::currentDate())) return std::nullopt;
    return bv::RowColours{Qt::red};
}

}  // namespace

TfrmPersonaleDettaglio::TfrmPersonaleDettaglio(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmPersonaleDettaglio"));
    setWindowTitle(QStringLiteral("Personale"));
    setHelpContext(2100);
    resize(1150, 640);
    setQuery(personale(), QStringLiteral("Id"));

    QToolButton* stampa = addSpeedButton(QStringLiteral("spdStampa"), QStringLiteral("Stampa"), QStringLiteral("Stampa Privacy"));
    connect(stampa, &QToolButton::clicked, this, &TfrmPersonaleDettaglio::spdStampaClick);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
    PageControl1->addTab(creaGenerale(), QStringLiteral("  Generale  "));
    PageControl1->addTab(creaDatiEconomici(), QStringLiteral("  Dati Economici  "));
    PageControl1->addTab(creaDocumenti(), QStringLiteral("  Documenti  "));
    PageControl1->addTab(creaRighe(GroupBoxScadenze, DBGrid2, QStringLiteral("frmPersonaleDettaglio_DBGrid2"),
                                   form_DB->TablePersonaleScadenze,
                                   {{QStringLiteral("Tipologia"), QStringLiteral("Tipologia"), 167},
                                    {QStringLiteral("Descrizione"), QStringLiteral("Scadenza"), 402},
                                    {QStringLiteral("DataScadenza"), QStringLiteral("Data Scadenza"), 98},
                                    {QStringLiteral("DataAvviso"), QStringLiteral("Data Avviso"), 79},
                                    {QStringLiteral("Note"), QStringLiteral("Note"), 377}},
                                   {QStringLiteral("spdEliminaDett"), QStringLiteral("spdInserisciDett"),
                                    QStringLiteral("SpeedButton6"), QStringLiteral("spdAvantiDett")}),
                         QStringLiteral("  Scadenze  "));
    PageControl1->addTab(creaRighe(GroupBoxCosti, DBGrid4, QStringLiteral("frmPersonaleDettaglio_DBGrid4"),
                                   form_DB->TablePersonaleCosti,
                                   {{QStringLiteral("Data"), QStringLiteral("Data"), 80},
                                    {QStringLiteral("TipologiaCosto"), QStringLiteral("Tipologia"), 471},
                                    {QStringLiteral("Importo"), QStringLiteral("Importo"), 108},
                                    {QStringLiteral("Note"), QStringLiteral("Note"), 400}},
                                   {QStringLiteral("SpeedButton18"), QStringLiteral("SpeedButton19"),
                                    QStringLiteral("SpeedButton23"), QStringLiteral("SpeedButton21")}),
                         QStringLiteral("  Costi  "));
    PageControl1->addTab(creaRighe(GroupBoxStipendi, DBGrid1, QStringLiteral("frmPersonaleDettaglio_DBGrid1"),
                                   form_DB->TablePersonaleStipendi,
                                   {{QStringLiteral("Anno"), QStringLiteral("Anno"), 50},
                                    {QStringLiteral("Mese"), QStringLiteral("Mese"), 41},
                                    {QStringLiteral("ImportoBonifico"), QStringLiteral("Importo Bonifico"), 97},
                                    {QStringLiteral("DataPagamento"), QStringLiteral("Data Pag."), 80},
                                    {QStringLiteral("Giorni"), QStringLiteral("Giorni"), 42},
                                    {QStringLiteral("Trasferta"), QStringLiteral("Trasferta"), 67},
                                    {QStringLiteral("Base"), QStringLiteral("Base"), 79},
                                    {QStringLiteral("Assegni"), QStringLiteral("Assegni f."), 72},
                                    {QStringLiteral("Addebiti"), QStringLiteral("Addebiti"), 72},
                                    {QStringLiteral("Accrediti"), QStringLiteral("Accrediti"), 72},
                                    {QStringLiteral("TotaleParziale"), QStringLiteral("Tot.Parz."), 86},
                                    {QStringLiteral("Note"), QStringLiteral("Note"), 300}},
                                   {QStringLiteral("SpeedButton13"), QStringLiteral("SpeedButton14"), QString(),
                                    QStringLiteral("SpeedButton16")}),
                         QStringLiteral("  Stipendi  "));
    DBGrid2->setRowColours(coloreScadenza);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmPersonaleDettaglio::PageControl1Change);

    m_scadenze = new RigheMaster(form_DB->TablePersonaleScadenze, &istanza(frmPersonaleScadenze), [](bv::Dataset& r) {
        r.fieldByName(QStringLiteral("Personale_ID")).setValue(personale()->fieldByName(QStringLiteral("Id")).value());
        r.fieldByName(QStringLiteral("DataScadenza")).setValue(QDate::currentDate());
        r.fieldByName(QStringLiteral("DataAvviso")).setValue(QDate::currentDate());
        r.fieldByName(QStringLiteral("Validato")).setValue(false);
    }, this);
    m_scadenze->setDomandaElimina(QStringLiteral("Sei sicuro di voler eliminare la scadenza?"));
    m_costi = new RigheMaster(form_DB->TablePersonaleCosti, &istanza(frmPersonaleCosti), [](bv::Dataset& r) {
        r.fieldByName(QStringLiteral("Personale_ID")).setValue(personale()->fieldByName(QStringLiteral("Id")).value());
        r.fieldByName(QStringLiteral("Data")).setValue(QDate::currentDate());
    }, this);
    m_costi->setDomandaElimina(QStringLiteral("Sei sicuro di voler eliminare il Costo ?"));
    m_stipendi = new RigheMaster(form_DB->TablePersonaleStipendi, &istanza(frmPersonaleStipendi), [](bv::Dataset& r) {
        r.fieldByName(QStringLiteral("Personale_ID")).setValue(personale()->fieldByName(QStringLiteral("Id")).value());
        r.fieldByName(QStringLiteral("Base")).setValue(personale()->fieldByName(QStringLiteral("PagaMensile")).value());
        r.fieldByName(QStringLiteral("Anno")).setValue(QDate::currentDate().year());
        r.fieldByName(QStringLiteral("DataPagamento")).setValue(QDate::currentDate());
    }, this);
    m_stipendi->setDomandaElimina(QStringLiteral("Sei sicuro di voler eliminare lo Stipendio ?"));

    const auto collega = [this](const char* nome, void (TfrmPersonaleDettaglio::*slot)()) {
        if (auto* b = findChild<QToolButton*>(QLatin1String(nome))) connect(b, &QToolButton::clicked, this, slot);
    };
    collega("spdInserisciDett", &TfrmPersonaleDettaglio::spdInserisciDettClick);
    collega("spdAvantiDett", &TfrmPersonaleDettaglio::spdAvantiDettClick);
    collega("spdEliminaDett", &TfrmPersonaleDettaglio::spdEliminaDettClick);
    collega("SpeedButton6", &TfrmPersonaleDettaglio::SpeedButton6Click);
    collega("SpeedButton19", &TfrmPersonaleDettaglio::SpeedButton19Click);
    collega("SpeedButton21", &TfrmPersonaleDettaglio::SpeedButton21Click);
    collega("SpeedButton18", &TfrmPersonaleDettaglio::SpeedButton18Click);
    collega("SpeedButton23", &TfrmPersonaleDettaglio::SpeedButton23Click);
    collega("SpeedButton14", &TfrmPersonaleDettaglio::SpeedButton14Click);
    collega("SpeedButton16", &TfrmPersonaleDettaglio::SpeedButton16Click);
    collega("SpeedButton13", &TfrmPersonaleDettaglio::SpeedButton13Click);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TfrmPersonaleDettaglio::spdAvantiDettClick);
    connect(DBGrid4, &QAbstractItemView::doubleClicked, this, &TfrmPersonaleDettaglio::SpeedButton21Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmPersonaleDettaglio::SpeedButton16Click);

    // Typing in the name (or its pop-up) marks the appointments' copy of it for rewriting.
    connect(bv::FieldMechanics::install(this), &bv::FieldMechanics::edited, this, [this](QWidget* w) {
        if (w == DBEdit1) NomePersonaleModificato = 1;
    });
}

QWidget* TfrmPersonaleDettaglio::creaGenerale()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    auto* id = new bv::DBText(page);
    id->setObjectName(QStringLiteral("DBText1"));
    id->setDataSource(personale(), QStringLiteral("Id"));
    metti(g, 0, 0, QStringLiteral("Cod. Operatore"), id);
    chkAnnullato = CampiDati(personale()).check(page, "DBCheckBox1", "Annullato", QStringLiteral("Annullato"));
    g->addWidget(chkAnnullato, 0, 3);
    auto* privacy = CampiDati(personale()).check(page, "DBCheckBox2", "PrivacyFirmata", QStringLiteral("Consenso Privacy"));
    g->addWidget(privacy, 0, 5);

    auto* categoria = scelta(page, "DBLookupComboBox5", "CategoriaPersonale_ID", form_DB->TableCategoriePersonale, "Id",
                             "Descrizione");
    auto* nuovaCategoria = pulsantino(page, "SpeedButton10", QStringLiteral("+"), QStringLiteral("Nuova categoria"));
    auto* apriCategoria = pulsantino(page, "SpeedButton7", QStringLiteral("..."), QStringLiteral("Apri la categoria"));
    connect(nuovaCategoria, &QToolButton::clicked, this,
            [] { istanza(frmGrigliaCategoriePersonale).spdInserisciClick(); });
    connect(apriCategoria, &QToolButton::clicked, this, [] {
        const QVariant k = personale()->fieldByName(QStringLiteral("CategoriaPersonale_ID")).value();
        if (k.toLongLong() < 1) return;
        form_DB->TableCategoriePersonale->locate(QStringLiteral("Id"), k);
        istanza(frmCategoriePersonaleDettaglio).showModal();
    });
    metti(g, 1, 0, QStringLiteral("Categoria"), conPulsanti(categoria, {nuovaCategoria, apriCategoria}));
    metti(g, 1, 1, QStringLiteral("Codice"), campo(page, "DBEdit2", "Codice", kCodice));
    DBEdit1 = campo(page, "DBEdit1", "Personale");
    metti(g, 2, 0, QStringLiteral("Rag. Sociale Descrizione"), DBEdit1, 3);
    metti(g, 3, 0, QStringLiteral("Cognome"), campo(page, "DBEdit3", "Cognome"));
    metti(g, 3, 1, QStringLiteral("Nome"), campo(page, "DBEdit4", "Nome"));
    metti(g, 3, 2, QStringLiteral("Titolo"), campo(page, "DBEdit5", "Titolo", kCodice));
    metti(g, 4, 0, QStringLiteral("Cod. Fiscale"), campo(page, "DBEdit6", "CodFisc", 180));
    metti(g, 4, 1, QStringLiteral("Partita iva"), campo(page, "DBEdit7", "Iva", 140));
    metti(g, 4, 2, QStringLiteral("Cod. Eori"), campo(page, "DBEdit8", "CodEORI", 160));
    cmbNazione = scelta(page, "DBLookupComboBox2", "IdPaese", form_DB->TableNazioni, "SIGLA", "DENOMINAZ");
    metti(g, 5, 0, QStringLiteral("Nazione"), cmbNazione);
    DBLookupComboBox1 = scelta(page, "DBLookupComboBox1", "Comune_Id", form_DB->Table8, "ID", "COMUNE");
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
        // The chosen town gives the residence post code.
        bv::Dataset* comuni = form_DB->Table8;
        const int riga = comuni->rowOfKey(k);
        if (riga < 0) return;
        const QString cap = comuni->valueAt(riga, comuni->fieldIndex(QStringLiteral("Cap"))).toString();
        if (cap.isEmpty()) return;
        personale()->edit();
        personale()->fieldByName(QStringLiteral("Cap")).setValue(cap);
    });
    metti(g, 5, 1, QStringLiteral("Comune"), DBLookupComboBox1);
    metti(g, 5, 2, QStringLiteral("Cap"), campo(page, "DBEdit9", "Cap", 80));
    metti(g, 6, 0, QStringLiteral("Indirizzo"), campo(page, "DBEdit10", "Indirizzo"), 2);
    metti(g, 6, 2, QStringLiteral("N°"), campo(page, "DBEdit11", "Numero", 80));
    metti(g, 7, 0, QStringLiteral("Telefono"), campo(page, "DBEdit12", "Tel", 160));
    metti(g, 7, 1, QStringLiteral("Telefono2"), campo(page, "DBEdit13", "Telefono2", 160));
    metti(g, 7, 2, QStringLiteral("Fax"), campo(page, "DBEdit14", "Fax", 160));
    metti(g, 8, 0, QStringLiteral("Cellulare"), campo(page, "DBEdit15", "Cell", 160));
    metti(g, 8, 1, QStringLiteral("Email"), campo(page, "DBEdit16", "Email"));
    metti(g, 8, 2, QStringLiteral("Skype"), campo(page, "DBEdit17", "Skype", 160));
    edtCartellaServer = campo(page, "DBEdit18", "CartellaServer");
    auto* scegli = pulsantino(page, "SpeedButton11", QStringLiteral("Scegli..."), QStringLiteral("Scegli la cartella di lavoro"));
    auto* apri = pulsantino(page, "SpeedButton12", QStringLiteral("Apri"), QStringLiteral("Apri la cartella di lavoro"));
    connect(scegli, &QToolButton::clicked, this, &TfrmPersonaleDettaglio::SpeedButton11Click);
    connect(apri, &QToolButton::clicked, this, &TfrmPersonaleDettaglio::SpeedButton12Click);
    metti(g, 9, 0, QStringLiteral("Cartella Dati"), conPulsanti(edtCartellaServer, {scegli, apri}), 3);
    metti(g, 10, 0, QStringLiteral("Note"), campo(page, "DBEdit19", "Note"), 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    g->setRowStretch(11, 1);
    return page;
}

QWidget* TfrmPersonaleDettaglio::creaDatiEconomici()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    edtPagaMensile = campo(page, "DBEdit20", "PagaMensile", kImporto);
    edtTariffaGiornaliera = campo(page, "DBEdit21", "TariffaGiornaliera", kImporto);
    edtTariffaOraria = campo(page, "DBEdit22", "TariffaOraria", kImporto);
    edtTariffaOraria->setNumeric(true);  // an amount, whatever the column's type
    auto* calcolaGiorno = new QPushButton(QStringLiteral("Calcola"), page);
    calcolaGiorno->setObjectName(QStringLiteral("Button1"));
    auto* calcolaOra = new QPushButton(QStringLiteral("Calcola"), page);
    calcolaOra->setObjectName(QStringLiteral("Button2"));
    connect(calcolaGiorno, &QPushButton::clicked, this, &TfrmPersonaleDettaglio::Button1Click);
    connect(calcolaOra, &QPushButton::clicked, this, &TfrmPersonaleDettaglio::Button2Click);
    metti(g, 0, 0, QStringLiteral("Paga mensile"), edtPagaMensile);
    metti(g, 1, 0, QStringLiteral("Tariffa Giornaliera"), conPulsanti(edtTariffaGiornaliera, {calcolaGiorno}));
    metti(g, 2, 0, QStringLiteral("Tariffa Oraria"), conPulsanti(edtTariffaOraria, {calcolaOra}));
    // Text columns: a "." typed in them stays a "." (bank names and IBANs are not amounts).
    edtDescBanca = campo(page, "DBEdit23", "DescBanca", 400);
    edtIban = campo(page, "DBEdit24", "Iban", 300);
    metti(g, 3, 0, QStringLiteral("Banca"), edtDescBanca);
    metti(g, 4, 0, QStringLiteral("Iban"), edtIban);
    g->setColumnStretch(2, 1);
    g->setRowStretch(5, 1);
    return page;
}

QWidget* TfrmPersonaleDettaglio::creaDocumenti()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    metti(g, 0, 0, QStringLiteral("Data Assunzione"), campo(page, "DBEdit25", "DataAssunzione", kData));
    metti(g, 0, 1, QStringLiteral("Data F. Rapporto"), campo(page, "DBEdit26", "DataFineRapporto", kData));
    auto* tipo = scelta(page, "DBLookupComboBox3", "DocTipo", form_DB->TableTipoDocumenti, "Descrizione", "Descrizione");
    auto* nuovoTipo = pulsantino(page, "SpeedButton5", QStringLiteral("+"), QStringLiteral("Nuovo tipo di documento"));
    auto* apriTipo = pulsantino(page, "SpeedButton4", QStringLiteral("..."), QStringLiteral("Apri il tipo di documento"));
    connect(nuovoTipo, &QToolButton::clicked, this, [] { istanza(frmGrigliaTipoDocumenti).spdInserisciClick(); });
    connect(apriTipo, &QToolButton::clicked, this, [] {
        const QString t = personale()->fieldByName(QStringLiteral("DocTipo")).asString();
        if (t.isEmpty()) return;
        form_DB->TableTipoDocumenti->locate(QStringLiteral("Descrizione"), t);
        istanza(frmTipoDocumenti).showModal();
    });
    metti(g, 1, 0, QStringLiteral("Tipo Documento"), conPulsanti(tipo, {nuovoTipo, apriTipo}));
    metti(g, 1, 1, QStringLiteral("n° Documento"), campo(page, "DBEdit27", "Documento", 200));
    metti(g, 2, 0, QStringLiteral("N° Licenza guida"), campo(page, "DBEdit28", "NumeroLicenzaGuida", 200));
    metti(g, 2, 1, QStringLiteral("CQC"), campo(page, "DBEdit29", "CQC", 200));
    metti(g, 3, 0, QStringLiteral("Tachigrafo"), campo(page, "DBEdit30", "Tachigrafo", 200));
    metti(g, 3, 1, QStringLiteral("Data Nascita"), campo(page, "DBEdit31", "DataNascita", kData));
    // The birthplace is only the birthplace: the residence post code stays as it is.
    cmbLuogoNascita = scelta(page, "DBLookupComboBox4", "LuogoNascita_id", form_DB->Table8, "ID", "COMUNE");
    metti(g, 4, 0, QStringLiteral("Luogo di Nascita"), cmbLuogoNascita);
    metti(g, 4, 1, QStringLiteral("Stato Nascita"),
          scelta(page, "DBLookupComboBox6", "StatoNascita", form_DB->TableNazioni, "SIGLA", "DENOMINAZ"));
    metti(g, 5, 0, QStringLiteral("Cittadinanza"),
          scelta(page, "DBLookupComboBox7", "Cittadinanza", form_DB->TableNazioni, "SIGLA", "DENOMINAZ"));
    auto* permesso = new QGroupBox(QStringLiteral("Permesso di soggiorno"), page);
    auto* gp = new QGridLayout(permesso);
    metti(gp, 0, 0, QStringLiteral("Questura di"), campo(permesso, "DBEdit32", "PermSogg_Questura", kTesto));
    metti(gp, 0, 1, QStringLiteral("Numero"), campo(permesso, "DBEdit33", "PermSogg_Numero", 200));
    metti(gp, 1, 0, QStringLiteral("Data"), campo(permesso, "DBEdit34", "PermSogg_Data", kData));
    metti(gp, 1, 1, QStringLiteral("Scadenza"), campo(permesso, "DBEdit35", "PermSogg_Scadenza", kData));
    g->addWidget(permesso, 6, 0, 1, 4);
    metti(g, 7, 0, QStringLiteral("Passap. Numero"), campo(page, "DBEdit36", "Passaporto_Numero", 200));
    metti(g, 7, 1, QStringLiteral("Data Rilascio"), campo(page, "DBEdit37", "Passaporto_DataRilascio", kData));
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(8, 1);
    return page;
}

QWidget* TfrmPersonaleDettaglio::creaRighe(QGroupBox*& gruppo, bv::DBGrid*& griglia, const QString& nomeGriglia,
                                           bv::Dataset* righe, const QVector<bv::GridColumn>& colonne,
                                           const QStringList& pulsanti)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    gruppo = new QGroupBox(page);
    v->addWidget(gruppo);
    auto* gv = new QVBoxLayout(gruppo);
    auto* barra = new QHBoxLayout;
    gv->addLayout(barra);
    const QString testi[] = {QStringLiteral("Elimina"), QStringLiteral("Aggiungi"), QStringLiteral("Stampa"),
                             QStringLiteral("Modifica")};
    const QString suggerimenti[] = {QStringLiteral("Elimina il record corrente "), QStringLiteral("Inserisce un nuovo Record"),
                                    nomeGriglia.endsWith(QLatin1String("DBGrid2")) ? QStringLiteral("Stampa le Scadenze del Personale")
                                                                                   : QStringLiteral("Stampa i costi del Personale"),
                                    QStringLiteral("Sava le modifiche effettuate")};
    for (int i = 0; i < pulsanti.size(); ++i) {
        if (pulsanti[i].isEmpty()) continue;
        auto* b = pulsantino(gruppo, "", testi[i], suggerimenti[i]);
        b->setObjectName(pulsanti[i]);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        barra->addWidget(b);
    }
    barra->addStretch(1);
    griglia = new bv::DBGrid(gruppo);
    griglia->setObjectName(nomeGriglia.section(QLatin1Char('_'), 1));
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setDataSource(righe);
    griglia->setColumns(colonne);
    installGridLayoutMenu(griglia, nomeGriglia);
    gv->addWidget(griglia, 1);
    connect(griglia, &bv::DBGrid::titleClicked, this, [righe](const QString& campo) {
        const QString dir = righe->sort().endsWith(QLatin1String("ASC")) ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        righe->setSort(QStringLiteral("\"%1\"").arg(campo) + dir);
    });
    return page;
}

QList<DetailForm::Controllo> TfrmPersonaleDettaglio::controlli()
{
    const QString errore = QStringLiteral("Messaggio di errore");
    return {
        {DBEdit1, [this] { return vuoto(DBEdit1) && !nominativoDaCognomeNome(); }, QStringLiteral("Attenzione manca il nominativo !"),
         errore},
        {cmbNazione, [this] { return vuoto(cmbNazione); }, QStringLiteral("Attenzione manca la nazione !"), errore},
    };
}

// A person entered by surname and name is named by them, as customers are: the name box is the
// one that lists, the calendar and prints show.
bool TfrmPersonaleDettaglio::nominativoDaCognomeNome()
{
    bv::Dataset* p = personale();
    const QString nominativo = QStringList{p->fieldByName(QStringLiteral("Cognome")).asString().trimmed(),
                                           p->fieldByName(QStringLiteral("Nome")).asString().trimmed()}
                                   .join(u' ')
                                   .trimmed();
    if (nominativo.isEmpty()) return false;
    p->edit();
    p->fieldByName(QStringLiteral("Personale")).setValue(nominativo);
    NomePersonaleModificato = 1;
    return true;
}

void TfrmPersonaleDettaglio::adattamenti()
{
    personale()->edit();
    personale()->fieldByName(QStringLiteral("Annullato")).setValue(chkAnnullato->isChecked());
}

bool TfrmPersonaleDettaglio::salvaRiga()
{
    bv::Dataset* p = personale();
    const qint64 id = p->fieldByName(QStringLiteral("Id")).asLargeInt();
    const bool rinomina = NomePersonaleModificato == 1;
    try {
        // The row and the appointments' copy of its name are written together or not at all.
        bv::Connection::Transaction t(p->connection());
        if (!SalvaRecord(*p)) return false;
        if (rinomina) RinominaPersonaleNelCalendario(p->connection(), id);
        t.commit();
    } catch (const bv::Error& e) {
        // Rolled back: the card is back in its edit with what was typed, for the next save.
        bv::messaggioErrore(e.message());
        return false;
    }
    if (rinomina) {
        NomePersonaleModificato = 0;
        if (form_DB->TableCalendario->isActive()) RicaricaQuery(*form_DB->TableCalendario, QStringLiteral("ID"));
    }
    return true;
}

void TfrmPersonaleDettaglio::hideEvent(QHideEvent* e)
{
    PageControl1->setCurrentIndex(0);
    DetailForm::hideEvent(e);
}

void TfrmPersonaleDettaglio::PageControl1Change(int indice)
{
    salvaPrimaDellaPagina(PageControl1, indice, 3, {GroupBoxScadenze, GroupBoxCosti, GroupBoxStipendi});
}

void TfrmPersonaleDettaglio::Button1Click()
{
    edtPagaMensile->commit();
    const double paga = personale()->fieldByName(QStringLiteral("PagaMensile")).asFloat();
    if (!(paga > 0)) {
        bv::messaggioErrore(
            QStringLiteral("Attenzione Inserisci la paga mensile per poter calcolare la tariffa giornaliera!"));
        edtPagaMensile->setFocus();
        return;
    }
    personale()->edit();
    personale()->fieldByName(QStringLiteral("TariffaGiornaliera")).setValue(TariffaGiornalieraDaPaga(paga));
    RecordModificato = 1;
}

void TfrmPersonaleDettaglio::Button2Click()
{
    edtTariffaGiornaliera->commit();
    const double giorno = personale()->fieldByName(QStringLiteral("TariffaGiornaliera")).asFloat();
    if (!(giorno > 0)) {
        bv::messaggioErrore(
            QStringLiteral("Attenzione Inserisci la Tariffa giornaliera per poter calcolare la tariffa Oraria!"));
        edtTariffaGiornaliera->setFocus();
        return;
    }
    personale()->edit();
    personale()->fieldByName(QStringLiteral("TariffaOraria")).setValue(TariffaOrariaDaGiornaliera(giorno));
    RecordModificato = 1;
}

void TfrmPersonaleDettaglio::SpeedButton11Click()
{
    const QString cartella = bv::dialogs().folder(QStringLiteral("Cartella Dati"), QFileInfo(PercorsoArchivio).absolutePath());
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) return;
    personale()->edit();
    personale()->fieldByName(QStringLiteral("CartellaServer")).setValue(AggiungiSeparatorePercorso(cartella));
    RecordModificato = 1;
}

void TfrmPersonaleDettaglio::SpeedButton12Click()
{
    const QString cartella = personale()->fieldByName(QStringLiteral("CartellaServer")).asString();
    if (cartella.isEmpty()) {
        bv::messaggioErrore(QStringLiteral("Attenzione manca la Cartella di Lavoro"));
        return;
    }
    if (!QFileInfo(cartella).isDir()) {
        bv::messaggioErrore(QStringLiteral("la Cartella: ") + cartella +
                            QStringLiteral(" non esiste più o non è raggiungibile!!!"));
        return;
    }
    // The folder goes to the file manager as it is, never through a shell.
    bv::launcher().openDocument(cartella);
}

void TfrmPersonaleDettaglio::spdStampaClick()
{
    if (!personale()->isEmpty()) richiediStampa(51);
}

void TfrmPersonaleDettaglio::spdInserisciDettClick()
{
    form_DB->TablePersonaleScadenze->setFilter({});
    m_scadenze->aggiungi();
}

void TfrmPersonaleDettaglio::spdAvantiDettClick() { m_scadenze->modifica(); }
void TfrmPersonaleDettaglio::spdEliminaDettClick() { m_scadenze->elimina(); }

void TfrmPersonaleDettaglio::SpeedButton6Click()
{
    if (!form_DB->TablePersonaleScadenze->isEmpty()) richiediStampa(74);
}

void TfrmPersonaleDettaglio::SpeedButton19Click()
{
    form_DB->TablePersonaleCosti->setFilter({});
    m_costi->aggiungi();
}

void TfrmPersonaleDettaglio::SpeedButton21Click() { m_costi->modifica(); }
void TfrmPersonaleDettaglio::SpeedButton18Click() { m_costi->elimina(); }

void TfrmPersonaleDettaglio::SpeedButton23Click()
{
    if (!form_DB->TablePersonaleCosti->isEmpty()) richiediStampa(72);
}

void TfrmPersonaleDettaglio::SpeedButton14Click()
{
    form_DB->TablePersonaleStipendi->setFilter({});
    m_stipendi->aggiungi();
}

void TfrmPersonaleDettaglio::SpeedButton16Click() { m_stipendi->modifica(); }
void TfrmPersonaleDettaglio::SpeedButton13Click() { m_stipendi->elimina(); }
