#include "TfrmScadenziarioDettaglio.h"

#include "accounting/Scadenziario.h"
#include "accounting/forms/AvvisoRateDocumento.h"
#include "accounting/forms/TCassaDettaglio.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "documents/FileEsportato.h"
#include "documents/PortaFileEsportato.h"
#include "documents/Scadenze.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/Launcher.h"

#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmScadenziarioDettaglio* frmScadenziarioDettaglio = nullptr;

namespace {

bv::Dataset* rata() { return form_DB->TableFatturaScadenze; }

qint64 idRata() { return rata()->fieldByName(u"Id"_s).asLargeInt(); }

}  // namespace

TfrmScadenziarioDettaglio::TfrmScadenziarioDettaglio(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"frmScadenziarioDettaglio"_s);
    setWindowTitle(u"Scadenze"_s);
    setHelpContext(19900);
    setQuery(rata(), u"Id"_s);
    QToolButton* annulla = speedButton(u"spdAnnulla"_s);
    disconnect(annulla, nullptr, this, nullptr);
    connect(annulla, &QToolButton::clicked, this, &TfrmScadenziarioDettaglio::spdAnnullaClick);
    connect(addSpeedButton(u"spdPrimaNota"_s, u"prima nota"_s, u"Visualizza in prima nota"_s), &QToolButton::clicked, this,
            &TfrmScadenziarioDettaglio::spdPrimaNotaClick);

    const CampiDati campi(rata());
    auto* g = new QGridLayout;
    body()->addLayout(g);
    DBEdit1 = campi.edit(this, "DBEdit1", "Numero", 0);
    DBEdit2 = campi.edit(this, "DBEdit2", "DataScadenza", 0);
    DBEdit3 = campi.edit(this, "DBEdit3", "Operazione", 0);
    DBEdit4 = campi.edit(this, "DBEdit4", "Importo", 0);
    DBLookupComboBox1 =
        campi.lookup(this, "DBLookupComboBox1", "ModPagamento_Id", form_DB->TableModPaga, "Id", "Descrizione", 260);
    DBLookupComboBox2 = campi.lookup(this, "DBLookupComboBox2", "Banca_ID", form_DB->Table5, "ID", "Banca", 260);
    LookClienti = campi.lookup(this, "LookClienti", "Cliente_id", form_DB->Table7, "Id", "NominativoVisualizzato", 260);
    LookFornitori = campi.lookup(this, "LookFornitori", "Fornitore_id", form_DB->Table9, "Id", "Fornitore", 260);
    DBEdit5 = campi.edit(this, "DBEdit5", "DataPagamento", 0);
    DBEdit6 = campi.edit(this, "DBEdit6", "Dettagli", 0);
    DBEdit7 = campi.edit(this, "DBEdit7", "Note", 0);
    DBEdit8 = campi.edit(this, "DBEdit8", "File", 0);

    Button1 = new QPushButton(u"Oggi"_s, this);
    Button1->setObjectName(u"Button1"_s);
    SpeedButton15 = new QToolButton(this);
    SpeedButton15->setObjectName(u"SpeedButton15"_s);
    SpeedButton15->setText(u"..."_s);
    SpeedButton15->setToolTip(u"Cerca il file del pagamento"_s);
    Button7 = new QPushButton(u"Vedi"_s, this);
    Button7->setObjectName(u"Button7"_s);
    connect(Button1, &QPushButton::clicked, this, &TfrmScadenziarioDettaglio::Button1Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &TfrmScadenziarioDettaglio::SpeedButton15Click);
    connect(Button7, &QPushButton::clicked, this, &TfrmScadenziarioDettaglio::Button7Click);

    auto posto = bv::layout::Campi::dimensionati(g, 1);
    for (const auto& [testo, campo] :
         {std::pair<QString, QWidget*>{u"N° Rata"_s, DBEdit1}, {u"Data Scadenza"_s, DBEdit2},
          {u"Descrizione Operazione"_s, DBEdit3}, {u"Importo Totale"_s, DBEdit4},
          {u"Modalità di pagamento"_s, DBLookupComboBox1}, {u"Banca"_s, DBLookupComboBox2}})
        posto.aggiungi(testo, campo);
    // One of the two lists shows, as the instalment is a customer's or a supplier's; the caption follows.
    posto.aggiungi(u"Cliente"_s, LookClienti, {LookFornitori});
    Label2 = posto.etichettaDi(LookClienti);
    Label2->setObjectName(u"Label2"_s);
    posto.aggiungi(u"Data Pagamento effettuato"_s, DBEdit5, {Button1});
    for (const auto& [testo, campo] : {std::pair{u"Dettagli pagamento"_s, DBEdit6}, {u"Note"_s, DBEdit7}})
        posto.aggiungi(testo, campo);
    posto.aggiungi(u"File"_s, DBEdit8, {SpeedButton15, Button7});
    impostaParte(Parte::Cliente);
}

void TfrmScadenziarioDettaglio::impostaParte(Parte parte)
{
    const bool cliente = parte == Parte::Cliente;
    Label2->setText(cliente ? u"Cliente"_s : u"Fornitore"_s);
    LookClienti->setVisible(cliente);
    LookFornitori->setVisible(!cliente);
}

int TfrmScadenziarioDettaglio::apriRata(qint64 id, Parte parte)
{
    bv::Dataset* q = rata();
    // The document editors keep this query on their instalments: they get it back.
    struct Ripristina {
        bv::Dataset* q;
        QString sql = q->sql();
        QVariantList parametri = q->sqlParams();
        QString filtro = q->filter();
        QVariantList parametriFiltro = q->filterParams();
        bool attiva = q->isActive();
        ~Ripristina()
        {
            q->close();
            q->setSql(sql, parametri);
            q->setFilter(filtro, parametriFiltro);
            if (attiva) q->open();
        }
    } ripristina{q};
    q->close();
    q->setFilter({});
    q->setSql(u"select * from FatturaScadenze where ID = ?"_s, {id});
    q->open();
    if (q->isEmpty()) return 0;
    impostaParte(parte);
    RecordModificato = 0;
    m_nuova = false;
    // Outside its document's form: a save that leaves its instalments not adding up is told here.
    m_documento = q->fieldByName(u"Fattura_ID"_s).asLargeInt();
    struct Fine {
        qint64& documento;
        ~Fine() { documento = 0; }
    } fine{m_documento};
    return apri();
}

int TfrmScadenziarioDettaglio::apriDelDocumento(Parte parte, bool nuova)
{
    if (rata()->isEmpty()) return 0;
    impostaParte(parte);
    RecordModificato = 0;
    m_nuova = nuova;
    return nuova ? apriNuovo() : apri();
}

QList<DetailForm::Controllo> TfrmScadenziarioDettaglio::controlli()
{
    const QString titolo = u"Messaggio di errore"_s;
    return {{DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca la data della scadenza !!"_s, titolo},
            {DBEdit3, [this] { return vuoto(DBEdit3); }, u"Attenzione manca la descrizione dell'operazione !!"_s, titolo},
            {DBEdit4, [this] { return vuoto(DBEdit4); }, u"Attenzione manca l'importo !!"_s, titolo},
            {DBEdit1, [this] { return vuoto(DBEdit1); }, u"Attenzione manca il numero cronologico di pagamento !!"_s, titolo},
            {DBLookupComboBox1, [this] { return vuoto(DBLookupComboBox1); },
             u"Attenzione manca la modalità di pagamento !!"_s, titolo}};
}

void TfrmScadenziarioDettaglio::adattamenti()
{
    bv::Dataset* q = rata();
    const bool nuova = q->state() == bv::Dataset::State::Insert;
    q->edit();
    // Paid by the one test. A save that leaves the date as it was leaves the payment as it was (a
    // mark without a date, as older archives hold it, among them); only the date cleared takes it back.
    const int riga = q->recNo() - 1;
    const QVariant primaData = nuova ? QVariant() : q->valueAt(riga, q->fieldIndex(u"DataPagamento"_s));
    const bool eraPagata = !nuova && RataPagata(q->valueAt(riga, q->fieldIndex(u"Pagato"_s)), primaData);
    const bool pagata = !q->fieldByName(u"DataPagamento"_s).isNull() || (eraPagata && primaData.isNull());
    q->fieldByName(u"Pagato"_s).setValue(pagata);
    if (!pagata) q->fieldByName(u"Finanzia_id"_s).clear();
    // Owed again, it follows its document's bank as every unpaid instalment does (the money it had
    // stays where it reached, with the entry that goes); a bank chosen here in the same save stays.
    // Set on the record, so the exported file's question and the archive's door see the same change.
    m_bancaDaPagamentoTolto = false;
    if (eraPagata && !pagata) {
        bv::Field banca = q->fieldByName(u"Banca_ID"_s);
        const qint64 memorizzata = q->valueAt(riga, q->fieldIndex(u"Banca_ID"_s)).toLongLong();
        if (banca.value().toLongLong() == memorizzata) {
            banca.setValue(BancaRataDovuta(form_DB->Connessione, idRata()));
            m_bancaDaPagamentoTolto = banca.value().toLongLong() != memorizzata;
        }
    }
}

DetailForm::Esito TfrmScadenziarioDettaglio::esitoDelNo(const QVariantList& primaDellaDomanda)
{
    bv::Dataset* q = rata();
    const auto valori = [q] {
        QVariantList v;
        for (int i = 0; i < q->fieldCount(); ++i) v << q->value(i);
        return v;
    };
    // The question's own read failed (and said so): nothing was put back, what was typed stays.
    if (valori() == primaDellaDomanda) return Esito::Rifiutato;
    const int riga = q->recNo() - 1;
    // The bank was the payment's taking back: without it the payment stays as stored, or the next
    // save would move the bank and ask again.
    if (m_bancaDaPagamentoTolto)
        for (const QString& colonna : {u"DataPagamento"_s, u"Pagato"_s, u"Finanzia_id"_s}) {
            const int i = q->fieldIndex(colonna);
            if (i >= 0) q->fieldByName(colonna).setValue(q->valueAt(riga, i));
        }
    // Nothing typed left but what is stored: the form shows it and the next "Indietro" leaves.
    for (int i = 0; i < q->fieldCount(); ++i)
        if (q->isFieldModified(i) && !StessoValoreNelFile(q->value(i), q->valueAt(riga, i))) return Esito::Rifiutato;
    return Esito::Rimesso;
}

DetailForm::Esito TfrmScadenziarioDettaglio::salvaConEsito()
{
    bv::Dataset* q = rata();
    const qint64 id = idRata();
    // Another due date, amount, terms or bank of an exported invoice's instalment is stored once the
    // user goes on; a payment is stored unasked. A new one's word is its document's "Aggiungi", asked
    // for the file as it was then: exported since, the document asks here.
    bv::Connection& c = form_DB->Connessione;
    QVariantList primaDellaDomanda;
    for (int i = 0; i < q->fieldCount(); ++i) primaDellaDomanda << q->value(i);
    const Consenso consenso = ConsentiModificaRata(c, *q);
    if (!consenso) return esitoDelNo(primaDellaDomanda);
    const QSqlRecord prima = c.firstRow(u"select * from FatturaScadenze where Id = ?"_s, {id});
    // The instalment and its payment entry are stored together or not at all; what an exported file
    // states of it, only with the word asked above.
    if (!SalvaRecordInsieme({q}, [&c, id, &prima] {
            RichiediConsensoRata(c, prima);
            AllineaPagamentoRata(c, id, prima);
        }))
        return Esito::Rifiutato;
    q->cancel();
    RicaricaQuery(*q, u"Id"_s);
    bv::Dataset* elenco = form_DB->TableCercaFattureScadenze;
    if (elenco->isActive()) {
        elenco->requery();
        elenco->locate(u"Id"_s, id);
    }
    if (m_documento > 0) AvvisaRateDocumento(m_documento);
    return Esito::Salvato;
}

void TfrmScadenziarioDettaglio::Button1Click()
{
    bv::Dataset* q = rata();
    if (q->isEmpty()) return;
    q->edit();
    q->fieldByName(u"DataPagamento"_s).setValue(QDate::currentDate());
    RecordModificato = 1;
}

void TfrmScadenziarioDettaglio::SpeedButton15Click()
{
    const QString file = bv::dialogs().openFile(u"Apri"_s, {}, {});
    if (file.isEmpty() || rata()->isEmpty()) return;
    rata()->edit();
    rata()->fieldByName(u"File"_s).setValue(file);
    RecordModificato = 1;
}

void TfrmScadenziarioDettaglio::Button7Click()
{
    if (rata()->isEmpty() || rata()->fieldByName(u"File"_s).isNull()) {
        bv::messaggioErrore(u"Attenzione manca il percorso dell'immagine"_s);
        return;
    }
    const QString percorso = rata()->fieldByName(u"File"_s).asString();
    // Opened with the desktop's program for its kind, never run.
    if (QFileInfo(percorso).isFile()) {
        bv::launcher().openDocument(percorso);
        return;
    }
    bv::messaggioErrore(u"Il file: "_s + percorso + u" non esiste più oppure e' stato spostato !!!"_s);
}

void TfrmScadenziarioDettaglio::spdPrimaNotaClick()
{
    if (rata()->isEmpty() || !opzioneBool(opz::DuplicaFatturazioneInPrimaNota, form_DB->Connessione)) return;
    if (rata()->fieldByName(u"Finanzia_id"_s).asLargeInt() <= 0) return;
    // Unsaved changes of the instalment are not saved first.
    bv::Dataset* voce = form_DB->Table2;
    voce->close();
    voce->setFilter({});
    voce->setSql(u"Select * from finanzia where FatturaScadenze_Id = ?"_s, {idRata()});
    voce->open();
    TCassaDettaglio& cassa = istanza(CassaDettaglio);
    cassa.abilitaCampiDocumento(true);
    cassa.RecordModificato = 0;
    cassa.apri();
}

void TfrmScadenziarioDettaglio::spdAnnullaClick()
{
    if (!bv::domanda(u"Sei sicuro di voler annullare l'inserimento ?"_s)) return;
    RecordModificato = 0;
    bv::Dataset* q = rata();
    if (q->state() != bv::Dataset::State::Browse) q->cancel();
    EliminaRata(form_DB->Connessione, idRata());
    q->requery();
    chiudi();
}
