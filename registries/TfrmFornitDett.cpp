#include "TfrmFornitDett.h"

#include "PartiesRoutines.h"
#include "TfrmCategorieFornitori.h"
#include "TfrmCategorieFornitori_Griglia.h"
#include "TfrmComuniDett.h"
#include "TfrmGrigliaComuni.h"
#include "TfrmModPagam.h"
#include "TfrmModPagamDett.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QPushButton>
#include <QToolButton>

TfrmFornitDett* frmFornitDett = nullptr;

namespace {

using namespace campi;

const CampoParte kGenerale[] = {
    spunta("DBCheckBox1", "Annullato", "Annullato", {0, 1}),
    spunta("DBCheckBox2", "PrivacyFirmata", "Consenso Privacy", {0, 2}),
    spunta("DBCheckBox3", "ImportatoXml", "importato da xml", {0, 3}),
    spunta("DBCheckBox4", "ImportaArticoliFatture", "importa articoli da doc. xml", {0, 4}),
    testo("DBEdit2", "Codice", "Codice sdi", {1, 0}, 120),
    lista("DBLookupComboBox2", "Categoria_ID", "Categoria", {1, 2, 2}, &Tform_DB::TableCategorieFornitori, "ID", "Descrizione"),
    bottone("SpeedButton2", "Nuova", {1, 5}),
    bottone("SpeedButton4", "Apri", {1, 6}),
    testo("DBEdit1", "Fornitore", "Rag. Sociale", {2, 0, 5}),
    testo("DBEdit3", "Cognome", "Cognome", {3, 0}, 240),
    testo("DBEdit4", "Nome", "Nome", {3, 2}, 200),
    testo("DBEdit5", "Titolo", "Titolo", {3, 4}, 100),
    testo("DBEdit6", "CodEORI", "Cod. Eori", {4, 0}, 200),
    testo("DBEdit10", "Iva", "Partita Iva", {4, 2}, 160),
    testo("DBEdit11", "CodFiscale", "Codice Fiscale", {4, 4}, 200),
    lista("DBLookupComboBox4", "IdPaese", "Nazione", {5, 0}, &Tform_DB::TableNazioni, "SIGLA", "DENOMINAZ"),
    testo("DBEdit7", "Via", "Via / Piazza", {6, 0, 3}),
    testo("DBEdit8", "Numero", "N°", {6, 4}, 60),
    lista("DBLookupComboBox1", "Comune", "Comune", {7, 0}, &Tform_DB::Table8, "Comune", "Comune"),
    bottone("SpeedButton5", "Nuovo", {7, 2}),
    bottone("SpeedButton3", "Apri", {7, 3}),
    testo("DBEdit9", "Cap", "Cap", {8, 0}, 70),
    bottone("SpeedButton23", "Trova Cap", {8, 2}),
    testo("DBEdit12", "Provincia", "Provincia", {8, 3}, 50),
    testo("DBEdit13", "Telefono", "Telefono", {9, 0}, 160),
    testo("DBEdit14", "Telefono2", "Telefono 2", {9, 2}, 160),
    testo("DBEdit15", "Cellulare", "Cellulare", {10, 0}, 160),
    testo("DBEdit16", "Fax", "Fax", {10, 2}, 160),
    testo("DBEdit17", "Email", "Email", {11, 0}),
    testo("DBEdit18", "Pec", "Pec", {11, 2, 3}),
    testo("DBEdit19", "Internet", "Internet", {12, 0}),
    testo("DBEdit20", "Skype", "Skype", {12, 2}, 200),
    memo("DBMemo1", "DestinazioneMerce", "Destinazione Merce", {13, 0, 5}),
    testo("DBEdit21", "Note", "Note", {14, 0, 5}),
};

const CampoParte kDatiEconomici[] = {
    pulsante("btnAssegnoFornitori", "Paga fatture", {0, 1}),
    testo("DBEdit22", "DescBanca", "Banca", {1, 0, 3}),
    testo("DBEdit23", "Iban", "Iban", {2, 0, 3}, 300),
    lista("DBLookupComboBox3", "Pagamento_ID", "Modalità di pagamento", {3, 0}, &Tform_DB::TableModPaga, "Id", "Descrizione"),
    bottone("SpeedButton6", "Nuova", {3, 2}),
    bottone("SpeedButton7", "Apri", {3, 3}),
    numero("DBEdit24", "SaldoInizioAnno", "Saldo inizio anno", {4, 0}, 120),
};

const GruppoParte kPagina1[] = {{.campi = kGenerale, .colonneLarghe = {1, 3}, .rigaFinale = 15}};
const GruppoParte kPagina2[] = {{.campi = kDatiEconomici, .colonneLarghe = {1, -1}, .rigaFinale = 5}};
const PaginaParte kPagine[] = {{"  Generale  ", kPagina1}, {"  Dati Economici  ", kPagina2}};
const BottoneBarra kBarra[] = {{"spdStampa", "Stampa scheda", "Stampa Privacy"}};

const TipoDettaglioParte kFornitore{
    .nomeOggetto = "frmFornitDett",
    .titolo = "Fornitori",
    .aiuto = 1100,
    .query = &Tform_DB::Table9,
    .barra = kBarra,
    .pagine = kPagine,
    .dimensione = {960, 600},
    .tabella = "Fornitor",
    .duplicato = "Attenzione si è caricato un fornitore già presente in archivio",
    .colonnaComune = "Comune",
    .pagaFatture = &TfrmFornitDett::MostraPagaFatture,
};

}  // namespace

TfrmFornitDett::TfrmFornitDett(QWidget* parent) : DettaglioParte(kFornitore, parent)
{
    DBCheckBox1 = campo<bv::DBCheckBox>("DBCheckBox1");
    DBEdit1 = campo<bv::DBEdit>("DBEdit1");
    DBEdit10 = campo<bv::DBEdit>("DBEdit10");
    DBEdit11 = campo<bv::DBEdit>("DBEdit11");
    DBLookupComboBox1 = campo<bv::DBLookupComboBox>("DBLookupComboBox1");
    DBLookupComboBox2 = campo<bv::DBLookupComboBox>("DBLookupComboBox2");
    DBLookupComboBox3 = campo<bv::DBLookupComboBox>("DBLookupComboBox3");
    DBLookupComboBox4 = campo<bv::DBLookupComboBox>("DBLookupComboBox4");
    btnAssegnoFornitori = campo<QPushButton>("btnAssegnoFornitori");

    const auto clic = [this](const char* nome, auto azione) {
        connect(campo<QToolButton>(nome), &QToolButton::clicked, this, azione);
    };
    clic("spdStampa", [this] { spdStampaClick(); });
    clic("SpeedButton2", [] {
        istanza(frmCategorieFornitori_Griglia).spdInserisciClick();
        form_DB->TableCategorieFornitori->requery();
    });
    clic("SpeedButton4", [this] {
        const QVariant id = query()->fieldByName(QStringLiteral("Categoria_ID")).value();
        if (id.toLongLong() < 1 || !form_DB->TableCategorieFornitori->locate(QStringLiteral("ID"), id)) return;
        istanza(frmCategorieFornitori).apri();
        form_DB->TableCategorieFornitori->requery();
    });
    clic("SpeedButton5", [] { istanza(frmGrigliaComuni).spdInserisciClick(); });
    clic("SpeedButton3", [this] {
        const QVariant id = query()->fieldByName(QStringLiteral("Comune_id")).value();
        if (id.toLongLong() >= 1 && form_DB->Table8->locate(QStringLiteral("ID"), id)) istanza(frmComuniDett).apri();
    });
    clic("SpeedButton23", [this] { SpeedButton23Click(); });
    clic("SpeedButton6", [] { istanza(frmModPagam).spdInserisciClick(); });
    clic("SpeedButton7", [this] {
        const QVariant id = query()->fieldByName(QStringLiteral("Pagamento_ID")).value();
        if (id.toLongLong() >= 1 && form_DB->TableModPaga->locate(QStringLiteral("Id"), id)) istanza(frmModPagamDett).apri();
    });
    connect(DBEdit1, &QLineEdit::textEdited, this, [this] { NomeFornitoreModificato = 1; });
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmFornitDett::sceltaComune);
}

void TfrmFornitDett::uscitaCampo(QWidget* campo)
{
    if (campo == DBEdit10) DBEdit10Exit();
    else if (campo == DBEdit11) DBEdit11Exit();
}

void TfrmFornitDett::DBEdit10Exit()
{
    avvisoPartitaIva(DBEdit10);
}

void TfrmFornitDett::DBEdit11Exit()
{
    avvisoCodiceFiscale(DBEdit11);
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
    trovaCap();
}

void TfrmFornitDett::spdStampaClick()
{
    if (!query()->isEmpty()) StampaScheda(50);
}
