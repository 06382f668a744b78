#include "TfrmFornitDett.h"

#include "PartiesRoutines.h"
#include "TfrmCategorieFornitori.h"
#include "TfrmCategorieFornitori_Griglia.h"
#include "TfrmComuniDett.h"
#include "TfrmGrigliaComuni.h"
#include "TfrmModPagam.h"
#include "TfrmModPagamDett.h"
#include "TfrmTrovaCap.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/RecordRoutines.h"
#include "core/TextHelpers.h"
#include "platform/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

TfrmFornitDett* frmFornitDett = nullptr;

namespace {
const QString kDuplicato = QStringLiteral("Attenzione si è caricato un fornitore già presente in archivio");
}

TfrmFornitDett::TfrmFornitDett(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmFornitDett"));
    setWindowTitle(QStringLiteral("Fornitori"));
    setHelpContext(1100);
    bv::Dataset* q = form_DB->Table9;
    setQuery(q, QStringLiteral("Id"));
    connect(addSpeedButton(QStringLiteral("spdStampa"), QStringLiteral("Stampa scheda"), QStringLiteral("Stampa Privacy")),
            &QToolButton::clicked, this, &TfrmFornitDett::spdStampaClick);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
    auto* pagina1 = new QWidget;
    auto* pagina2 = new QWidget;
    PageControl1->addTab(pagina1, QStringLiteral("  Generale  "));
    PageControl1->addTab(pagina2, QStringLiteral("  Dati Economici  "));

    const CampiDati campi(q);
    QGridLayout* g = nullptr;
    QWidget* padre = nullptr;
    const auto posa = [&](QWidget* w, const QString& etichetta, int riga, int col, int span) {
        auto* l = new QLabel(etichetta, padre);
        l->setBuddy(w);
        g->addWidget(l, riga, col);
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
        posa(l, etichetta, riga, col, span);
        return l;
    };
    const auto check = [&](const char* nome, const char* campo, const QString& testo, int riga, int col) {
        auto* c = campi.check(padre, nome, campo, testo);
        g->addWidget(c, riga, col);
        return c;
    };
    const auto bottone = [&](const char* nome, const QString& testo, int riga, int col, std::function<void()> azione) {
        auto* b = new QToolButton(padre);
        b->setObjectName(QLatin1String(nome));
        b->setText(testo);
        connect(b, &QToolButton::clicked, this, std::move(azione));
        g->addWidget(b, riga, col);
    };

    padre = pagina1;
    g = new QGridLayout(pagina1);
    DBCheckBox1 = check("DBCheckBox1", "Annullato", QStringLiteral("Annullato"), 0, 1);
    check("DBCheckBox2", "PrivacyFirmata", QStringLiteral("Consenso Privacy"), 0, 2);
    check("DBCheckBox3", "ImportatoXml", QStringLiteral("importato da xml"), 0, 3);
    check("DBCheckBox4", "ImportaArticoliFatture", QStringLiteral("importa articoli da doc. xml"), 0, 4);
    edit("DBEdit2", "Codice", QStringLiteral("Codice sdi"), 1, 0, 120);
    DBLookupComboBox2 = lookup("DBLookupComboBox2", "Categoria_ID", form_DB->TableCategorieFornitori, "ID", "Descrizione",
                               QStringLiteral("Categoria"), 1, 2, 2);
    bottone("SpeedButton2", QStringLiteral("Nuova"), 1, 5, [] {
        istanza(frmCategorieFornitori_Griglia).spdInserisciClick();
        form_DB->TableCategorieFornitori->requery();
    });
    bottone("SpeedButton4", QStringLiteral("Apri"), 1, 6, [this] {
        const QVariant id = query()->fieldByName(QStringLiteral("Categoria_ID")).value();
        if (id.toLongLong() < 1 || !form_DB->TableCategorieFornitori->locate(QStringLiteral("ID"), id)) return;
        istanza(frmCategorieFornitori).apri();
        form_DB->TableCategorieFornitori->requery();
    });
    DBEdit1 = edit("DBEdit1", "Fornitore", QStringLiteral("Rag. Sociale"), 2, 0, 0, 5);
    edit("DBEdit3", "Cognome", QStringLiteral("Cognome"), 3, 0, 240);
    edit("DBEdit4", "Nome", QStringLiteral("Nome"), 3, 2, 200);
    edit("DBEdit5", "Titolo", QStringLiteral("Titolo"), 3, 4, 100);
    edit("DBEdit6", "CodEORI", QStringLiteral("Cod. Eori"), 4, 0, 200);
    DBEdit10 = edit("DBEdit10", "Iva", QStringLiteral("Partita Iva"), 4, 2, 160);
    DBEdit11 = edit("DBEdit11", "CodFiscale", QStringLiteral("Codice Fiscale"), 4, 4, 200);
    DBLookupComboBox4 = lookup("DBLookupComboBox4", "IdPaese", form_DB->TableNazioni, "SIGLA", "DENOMINAZ",
                               QStringLiteral("Nazione"), 5, 0);
    edit("DBEdit7", "Via", QStringLiteral("Via / Piazza"), 6, 0, 0, 3);
    edit("DBEdit8", "Numero", QStringLiteral("N°"), 6, 4, 60);
    DBLookupComboBox1 = lookup("DBLookupComboBox1", "Comune", form_DB->Table8, "Comune", "Comune", QStringLiteral("Comune"),
                               7, 0);
    bottone("SpeedButton5", QStringLiteral("Nuovo"), 7, 2, [] { istanza(frmGrigliaComuni).spdInserisciClick(); });
    bottone("SpeedButton3", QStringLiteral("Apri"), 7, 3, [this] {
        const QVariant id = query()->fieldByName(QStringLiteral("Comune_id")).value();
        if (id.toLongLong() >= 1 && form_DB->Table8->locate(QStringLiteral("ID"), id)) istanza(frmComuniDett).apri();
    });
    edit("DBEdit9", "Cap", QStringLiteral("Cap"), 8, 0, 70);
    bottone("SpeedButton23", QStringLiteral("Trova Cap"), 8, 2, [this] { SpeedButton23Click(); });
    edit("DBEdit12", "Provincia", QStringLiteral("Provincia"), 8, 3, 50);
    edit("DBEdit13", "Telefono", QStringLiteral("Telefono"), 9, 0, 160);
    edit("DBEdit14", "Telefono2", QStringLiteral("Telefono 2"), 9, 2, 160);
    edit("DBEdit15", "Cellulare", QStringLiteral("Cellulare"), 10, 0, 160);
    edit("DBEdit16", "Fax", QStringLiteral("Fax"), 10, 2, 160);
    edit("DBEdit17", "Email", QStringLiteral("Email"), 11, 0, 0, 1);
    edit("DBEdit18", "Pec", QStringLiteral("Pec"), 11, 2, 0, 3);
    edit("DBEdit19", "Internet", QStringLiteral("Internet"), 12, 0, 0, 1);
    edit("DBEdit20", "Skype", QStringLiteral("Skype"), 12, 2, 200);
    auto* memo = new bv::DBMemo(pagina1);
    memo->setObjectName(QStringLiteral("DBMemo1"));
    memo->setDataSource(q, QStringLiteral("DestinazioneMerce"));
    memo->setMaximumHeight(80);
    posa(memo, QStringLiteral("Destinazione Merce"), 13, 0, 5);
    edit("DBEdit21", "Note", QStringLiteral("Note"), 14, 0, 0, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(15, 1);

    padre = pagina2;
    g = new QGridLayout(pagina2);
    btnAssegnoFornitori = new QPushButton(QStringLiteral("Paga fatture"), pagina2);
    btnAssegnoFornitori->setObjectName(QStringLiteral("btnAssegnoFornitori"));
    connect(btnAssegnoFornitori, &QPushButton::clicked, this, &TfrmFornitDett::btnAssegnoFornitoriClick);
    g->addWidget(btnAssegnoFornitori, 0, 1);
    edit("DBEdit22", "DescBanca", QStringLiteral("Banca"), 1, 0, 0, 3);
    edit("DBEdit23", "Iban", QStringLiteral("Iban"), 2, 0, 300, 3);
    DBLookupComboBox3 = lookup("DBLookupComboBox3", "Pagamento_ID", form_DB->TableModPaga, "Id", "Descrizione",
                               QStringLiteral("Modalità di pagamento"), 3, 0);
    bottone("SpeedButton6", QStringLiteral("Nuova"), 3, 2, [] { istanza(frmModPagam).spdInserisciClick(); });
    bottone("SpeedButton7", QStringLiteral("Apri"), 3, 3, [this] {
        const QVariant id = query()->fieldByName(QStringLiteral("Pagamento_ID")).value();
        if (id.toLongLong() >= 1 && form_DB->TableModPaga->locate(QStringLiteral("Id"), id)) istanza(frmModPagamDett).apri();
    });
    edit("DBEdit24", "SaldoInizioAnno", QStringLiteral("Saldo inizio anno"), 4, 0, 120)->setNumeric(true);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);

    connect(DBEdit1, &QLineEdit::textEdited, this, [this] { NomeFornitoreModificato = 1; });
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmFornitDett::sceltaComune);
    resize(960, 600);
}

void TfrmFornitDett::showEvent(QShowEvent* e)
{
    btnAssegnoFornitori->setEnabled(bool(MostraPagaFatture));
    DetailForm::showEvent(e);
}

void TfrmFornitDett::sceltaComune(const QVariant& nome)
{
    RecordModificato = 1;
    SceltaComuneIndirizzo(*query(), *form_DB->Table8, nome, "Comune");
}

void TfrmFornitDett::uscitaCampo(QWidget* campo)
{
    if (campo == DBEdit10) DBEdit10Exit();
    else if (campo == DBEdit11) DBEdit11Exit();
}

void TfrmFornitDett::DBEdit10Exit()
{
    AvvisiPartitaIva(form_DB->Connessione, QStringLiteral("Fornitor"), DBEdit10->text(),
                     query()->fieldByName(QStringLiteral("Id")).asLargeInt(), kDuplicato);
}

void TfrmFornitDett::DBEdit11Exit()
{
    AvvisiCodiceFiscale(form_DB->Connessione, QStringLiteral("Fornitor"), DBEdit11->text(),
                        query()->fieldByName(QStringLiteral("Id")).asLargeInt(), kDuplicato);
}

QList<DetailForm::Controllo> TfrmFornitDett::controlli()
{
    return {{DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca la denominazione del fornitore"),
             QStringLiteral("Messaggio di errore")}};
}

void TfrmFornitDett::adattamenti()
{
    bv::Dataset* q = query();
    bv::Connection& c = form_DB->Connessione;
    q->edit();
    q->fieldByName(QStringLiteral("Annullato")).setValue(DBCheckBox1->isChecked());
    const bool nome = NomeFornitoreModificato;
    // The supplier and the name in its invoices: both or neither. Refused, the form stays in
    // editing with what was typed, so the next save writes it all again.
    const bool salvato = SalvaRecordInsieme({q}, [&] {
        if (nome) CopiaNomeFornitore(c, q->fieldByName(QStringLiteral("Id")).asLargeInt());
    });
    if (!salvato) {
        SalvataggioFallito = 1;
        return;
    }
    if (!nome) return;
    NomeFornitoreModificato = 0;
    for (bv::Dataset* d : {form_DB->TableMovimentiCaricoTestata, form_DB->TableNotaCreditoFornitore})
        if (d->isActive()) RicaricaQuery(*d, QStringLiteral("ID"));
}

void TfrmFornitDett::SpeedButton23Click()
{
    if (cercaCapStradale(*query(), DBLookupComboBox1, DBLookupComboBox1->currentText())) RecordModificato = 1;
}

void TfrmFornitDett::btnAssegnoFornitoriClick()
{
    if (MostraPagaFatture) MostraPagaFatture(query()->fieldByName(QStringLiteral("Id")).asInteger());
}

void TfrmFornitDett::spdStampaClick()
{
    if (!query()->isEmpty()) StampaScheda(50);
}
