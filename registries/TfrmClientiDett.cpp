#include "TfrmClientiDett.h"

#include "PartiesRoutines.h"
#include "TfrmCategorieClienti.h"
#include "TfrmCategorieClienti_Griglia.h"
#include "TfrmComuniDett.h"
#include "TfrmGrigliaComuni.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "einvoice/TestiFatturaPA.h"
#include "platform/controls/ColorBox.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

TfrmClientiDett* frmClientiDett = nullptr;

namespace {
const QString kErrore = QStringLiteral("Messaggio di errore");

bool vuotoONullo(bv::Dataset* q, const char* col)
{
    return q->fieldByName(QLatin1String(col)).asString().isEmpty();
}

using namespace campi;

const CampoParte kGenerale[] = {
    spunta("DBCheckBox1", "Annullato", "Annullato", {0, 1}),
    spunta("DBCheckBox2", "PrivacyFirmata", "Consenso Privacy", {0, 2}),
    pulsante("btnAssegnoFornitori", "Paga fatture", {0, 4}),
    lista("DBLookupComboBox4", "Categoria_ID", "Categoria", {1, 0, 2}, &Tform_DB::TableCategoriaClienti, "ID", "Descrizione"),
    bottone("SpeedButton2", "Nuova", {1, 3}),
    bottone("SpeedButton4", "Apri", {1, 4}),
    testo("DBEdit1", "Cliente", "Ragione sociale", {2, 0, 4}),
    testo("DBEdit32", "Cognome", "Cognome", {3, 0, 2}, 260),
    testo("DBEdit33", "Nome", "Nome", {3, 3, 2}, 200),
    testo("DBEdit34", "Titolo", "Titolo", {4, 0}, 120),
    testo("DBEdit35", "CodEORI", "Cod. Eori", {4, 3, 2}, 200),
    lista("DBLookupComboBox5", "IdPaese", "Nazione", {5, 0, 2}, &Tform_DB::TableNazioni, "SIGLA", "DENOMINAZ"),
    testo("DBEdit9", "Iva", "Partita iva", {6, 0}, 160),
    testo("DBEdit11", "CodFiscale", "Codice Fiscale", {6, 3, 2}, 200),
    colore("ColorBox1", "Colore visualizzazione", {7, 0, 2}),
    testo("DBEdit6", "Telefono", "Telefono", {8, 0}, 160),
    testo("DBEdit21", "Telefono2", "Tel. 2", {8, 3}, 160),
    testo("DBEdit4", "Fax", "Fax", {8, 5}, 160),
    testo("DBEdit7", "Cellulare", "Cellulare", {9, 0}, 160),
    testo("DBEdit10", "EMail", "Email", {9, 3}),
    testo("DBEdit17", "Skype", "Skype", {9, 5}, 160),
    testo("DBEdit20", "Iban", "Iban", {10, 0, 2}, 280),
    testo("DBEdit22", "DescBanca", "Banca", {10, 3, 3}),
    testo("DBEdit16", "Internet", "Internet", {11, 0, 2}),
    lista("DBLookupComboBox2", "Pagamento_ID", "Modalità di pagamento", {11, 3, 3}, &Tform_DB::TableModPaga, "Id", "Descrizione"),
    suggerito(numero("DBEdit15", "Sconto", "% Sconto", {12, 0}, 80),
              "E' la percentuale di sconto che verrà applicata nei preventivi, fatture, ecc.ecc."),
    suggerito(numero("DBEdit18", "Margine", "% Ricarico", {12, 3}, 80),
              "E' la percentuale di ricarico che verrà applicata nei preventivi, fatture, ecc.ecc."),
    suggerito(numero("DBEdit19", "SaldoInizioAnno", "Saldo iniziale", {12, 5}, 110),
              "Indica il cliente con quale saldo comincia ad inizio anno. Utile per le stampe e resoconti."),
    testo("DBEdit28", "DataNascita", "Data nascita", {13, 0}, 110),
    lista("DBLookupComboBox3", "LuogoNascita", "Luogo Nasc.", {13, 3, 2}, &Tform_DB::Table8, "Comune", "Comune"),
    bottone("SpeedButton7", "Nuovo", {13, 6}),
    bottone("SpeedButton6", "Apri", {13, 7}),
    memo("DBMemo2", "DestinazioneMerce", "Destinazione Merce", {14, 0, 6}),
    testo("DBEdit13", "Note", "Note", {15, 0, 6}),
};

const CampoParte kPubblicaAmministrazione[] = {
    spunta("DBCheckBox4", "PubblicaAmministrazione", "Pubblica Amministrazione", {0, 1}),
    testo("DBEdit14", "CodiceUnivocoUfficio", "Codice Univoco Pubblica Amm. ", {1, 0}, 120),
    testo("DBEdit8", "Codice", "Codice sdi", {2, 0}, 120),
    testo("DBEdit23", "Pec", "Pec", {3, 0}),
    spunta("DBCheckBox3", "ScissionePagamenti", "Scissione pagamenti", {4, 1}),
};

// Post code and province come from the town; a click still reaches them.
const CampoParte kSede[] = {
    lista("DBLookupComboBox6", "Sede_Nazione", "Nazione", {0, 0, 3}, &Tform_DB::TableNazioni, "SIGLA", "DENOMINAZ"),
    testo("DBEdit2", "Via", "Indirizzo", {1, 0}),
    testo("DBEdit12", "Numero", "N°", {1, 2}, 60),
    lista("DBLookupComboBox1", "Citta", "Comune", {2, 0}, &Tform_DB::Table8, "Comune", "Comune"),
    bottone("SpeedButton5", "Nuovo", {2, 2}),
    bottone("SpeedButton3", "Apri", {2, 3}),
    soloClic(testo("DBEdit3", "Cap", "Cap", {3, 0}, 70)),
    bottone("spdTrova", "Trova Cap", {3, 2}),
    soloClic(testo("DBEdit5", "Provincia", "Provincia", {4, 0}, 50)),
};

const CampoParte kStabileOrganizzazione[] = {
    spunta("DBCheckBox5", "StabileOrganizzazione", "Includi", {0, 1}),
    testo("DBEdit24", "StabileOrganizzazione_Indirizzo", "Indirizzo", {1, 0}),
    testo("DBEdit25", "StabileOrganizzazione_NumeroCivico", "N° Civico", {2, 0}, 60),
    lista("DBLookupComboBox9", "StabileOrganizzazione_Comune", "Comune", {3, 0}, &Tform_DB::Table8, "Comune", "Comune"),
    testo("DBEdit26", "StabileOrganizzazione_CAP", "CAP", {4, 0}, 70),
    lista("DBLookupComboBox10", "StabileOrganizzazione_Provincia", "Provincia", {5, 0}, &Tform_DB::TableProvince, "PROVINCIA", "CAPOLUOGO"),
    lista("DBLookupComboBox8", "StabileOrganizzazione_Nazione", "Nazione", {6, 0}, &Tform_DB::TableNazioni, "SIGLA", "DENOMINAZ"),
};

const CampoParte kRappresentanteFiscale[] = {
    spunta("DBCheckBox6", "RappresentanteFiscale", "Includi", {0, 1}),
    lista("DBLookupComboBox11", "RappresentanteFiscale_Nazione", "Nazione", {1, 0}, &Tform_DB::TableNazioni, "SIGLA", "DENOMINAZ"),
    testo("DBEdit31", "RappresentanteFiscale_IdCodice", "P.Iva", {2, 0}, 160),
    testo("DBEdit27", "RappresentanteFiscale_Denominazione", "Rag. Sociale", {3, 0}),
    testo("DBEdit29", "RappresentanteFiscale_Cognome", "Cognome", {4, 0}),
    testo("DBEdit30", "RappresentanteFiscale_Nome", "Nome", {5, 0}),
};

const GruppoParte kPagina1[] = {{.campi = kGenerale, .colonneLarghe = {2, 5}, .rigaFinale = 16}};
const GruppoParte kPagina2[] = {
    {.titolo = "Pubblica Amministrazione", .riga = 0, .colonna = 0, .campi = kPubblicaAmministrazione},
    {.titolo = "Sede", .riga = 0, .colonna = 1, .campi = kSede},
    {.titolo = "Stabile  organizzazione", .riga = 1, .colonna = 0, .campi = kStabileOrganizzazione},
    {.titolo = "Rappresentante fiscale", .riga = 1, .colonna = 1, .campi = kRappresentanteFiscale},
};
const PaginaParte kPagine[] = {{"  Generale  ", kPagina1}, {"  Fattrazione Elettronica", kPagina2, 2}};
const BottoneBarra kBarra[] = {
    {"spdCercaPa", "Cerca P.A.", "Cerca il cliente tra la pubblica amministrazione"},
    {"spdPrivacy", "Stampa scheda", "Stampa della Privacy"},
};

const TipoDettaglioParte kCliente{
    .nomeOggetto = "frmClientiDett",
    .titolo = "Clienti",
    .aiuto = 1400,
    .query = &Tform_DB::Table7,
    .barra = kBarra,
    .pagine = kPagine,
    .vociVisibili = 15,
    .dimensione = {1000, 640},
    .tabella = "Clienti",
    .duplicato = "Attenzione si è caricato un cliente già presente in archivio",
    .colonnaComune = "Citta",
    .pagaFatture = &TfrmClientiDett::MostraPagaFatture,
};

}  // namespace

TfrmClientiDett::TfrmClientiDett(QWidget* parent) : DettaglioParte(kCliente, parent)
{
#define CAMPO(tipo, nome) nome = campo<tipo>(#nome)
    CAMPO(bv::DBCheckBox, DBCheckBox1);
    CAMPO(bv::DBCheckBox, DBCheckBox2);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox4);
    CAMPO(bv::DBEdit, DBEdit1);
    CAMPO(bv::DBEdit, DBEdit32);
    CAMPO(bv::DBEdit, DBEdit33);
    CAMPO(bv::DBEdit, DBEdit34);
    CAMPO(bv::DBEdit, DBEdit35);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox5);
    CAMPO(bv::DBEdit, DBEdit9);
    CAMPO(bv::DBEdit, DBEdit11);
    CAMPO(bv::ColorBox, ColorBox1);
    CAMPO(bv::DBEdit, DBEdit15);
    CAMPO(bv::DBEdit, DBEdit18);
    CAMPO(bv::DBEdit, DBEdit28);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox3);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox2);
    CAMPO(bv::DBMemo, DBMemo2);
    CAMPO(QPushButton, btnAssegnoFornitori);
    CAMPO(bv::DBCheckBox, DBCheckBox4);
    CAMPO(bv::DBEdit, DBEdit14);
    CAMPO(bv::DBEdit, DBEdit8);
    CAMPO(bv::DBCheckBox, DBCheckBox5);
    CAMPO(bv::DBEdit, DBEdit24);
    CAMPO(bv::DBEdit, DBEdit26);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox9);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox10);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox8);
    CAMPO(bv::DBCheckBox, DBCheckBox6);
    CAMPO(bv::DBEdit, DBEdit31);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox11);
    CAMPO(bv::DBEdit, DBEdit27);
    CAMPO(bv::DBEdit, DBEdit29);
    CAMPO(bv::DBEdit, DBEdit30);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox6);
    CAMPO(bv::DBEdit, DBEdit2);
    CAMPO(bv::DBEdit, DBEdit12);
    CAMPO(bv::DBLookupComboBox, DBLookupComboBox1);
    CAMPO(bv::DBEdit, DBEdit3);
    CAMPO(bv::DBEdit, DBEdit5);
#undef CAMPO

    const auto clic = [this](const char* nome, void (TfrmClientiDett::*slot)()) {
        connect(campo<QToolButton>(nome), &QToolButton::clicked, this, slot);
    };
    clic("spdCercaPa", &TfrmClientiDett::spdCercaPaClick);
    clic("spdPrivacy", &TfrmClientiDett::spdPrivacyClick);
    clic("SpeedButton2", &TfrmClientiDett::SpeedButton2Click);
    clic("SpeedButton4", &TfrmClientiDett::SpeedButton4Click);
    clic("SpeedButton7", &TfrmClientiDett::SpeedButton5Click);
    clic("SpeedButton6", &TfrmClientiDett::SpeedButton6Click);
    clic("SpeedButton5", &TfrmClientiDett::SpeedButton5Click);
    clic("SpeedButton3", &TfrmClientiDett::SpeedButton3Click);
    clic("spdTrova", &TfrmClientiDett::spdTrovaClick);
    connect(ColorBox1, &QComboBox::activated, this, [this] {
        if (!query()->isEmpty()) RecordModificato = 1;
    });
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
}

void TfrmClientiDett::showEvent(QShowEvent* e)
{
    speedButton(QStringLiteral("spdCercaPa"))->setEnabled(bool(CercaPubblicaAmministrazione));
    DettaglioParte::showEvent(e);
}

void TfrmClientiDett::svuota(std::initializer_list<const char*> colonne)
{
    query()->edit();
    for (const char* c : colonne) query()->fieldByName(QLatin1String(c)).clear();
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
    avvisoPartitaIva(DBEdit9);
}

void TfrmClientiDett::DBEdit11Exit()
{
    avvisoCodiceFiscale(DBEdit11);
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
    // The user is asked about the page left, never about the one just opened: its fields are
    // still to be filled, and "Indietro" checks them all.
    salvaPagina(PageControl1->widget(0));
}

void TfrmClientiDett::spdTrovaClick()
{
    trovaCap();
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
