#include "TfrmNotaCredito.h"

#include "EditorVendita.h"
#include "PaginaAllegati.h"
#include "RigheEditorVendita.h"
#include "TForm7.h"
#include "TfrmModificaNotaCreditoRighe.h"
#include "TfrmTrovaFattura.h"
#include "core/forms/FormLayout.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/StockRoutines.h"
#include "documents/NotaCredito.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/Totali.h"
#include "platform/DBControls.h"
#include "platform/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmNotaCredito* frmNotaCredito = nullptr;

namespace {

const TipoDocumento& tipo() { return notaCreditoVendita(); }
bv::Dataset* testata() { return form_DB->TableNotaCredito; }

}  // namespace

TfrmNotaCredito::TfrmNotaCredito(QWidget* parent) : MasterForm(parent)
{
    setObjectName(u"frmNotaCredito"_s);
    setWindowTitle(u"Note di Credito"_s);
    setHelpContext(tipo().helpEditor);
    bv::Dataset* t = testata();
    setQuery(t, u"Id"_s);
    resize(1240, 700);

    connect(addSpeedButton(u"spdPrimaNota"_s, u"prima nota"_s, u"Visualizza in prima nota"_s), &QToolButton::clicked, this, [] {});
    connect(addSpeedButton(u"spdFatturaElettronica"_s, u"Esporta xml"_s, u"Fattura Elettronica"_s), &QToolButton::clicked,
            this, [this] {
                esportaFatturaPA(this, tipo(),
                                 testata()->isEmpty() ? QVariant() : QVariant(idDocumento(testata())));
            });
    connect(addSpeedButton(u"SpeedButton8"_s, u"Stampa"_s), &QToolButton::clicked, this, &TfrmNotaCredito::SpeedButton8Click);
    connect(addSpeedButton(u"SpeedButton10"_s, u"Totali"_s), &QToolButton::clicked, this, &TfrmNotaCredito::SpeedButton10Click);
    setSpeedButtonVisible(u"SpeedButton10"_s, false);
    // The accounting forms come with their own subsystem.
    speedButton(u"spdPrimaNota"_s)->setEnabled(false);

    const CampiDati campi(t);
    const auto edit = [&](auto... a) { return campi.edit(a...); };
    const auto check = [&](auto... a) { return campi.check(a...); };
    const auto testo = [&](QWidget* p, const char* name, const char* field, int width) {
        auto* l = new bv::DBText(p);
        l->setObjectName(QString::fromLatin1(name));
        l->setDataSource(t, QString::fromLatin1(field));
        l->setMinimumWidth(width);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    const auto lookup = [&](auto... a) { return campi.lookup(a...); };
    const auto bottone = [&](QWidget* p, const char* name, const QString& caption, bool attivo, std::function<void()> azione) {
        auto* b = new QToolButton(p);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setEnabled(attivo);
        connect(b, &QToolButton::clicked, this, std::move(azione));
        return b;
    };
    TForm7::Anagrafiche& a = TForm7::anagrafiche;

    // Testata
    QWidget* pTestata = aggiungiPagina(u"TabSheet1"_s, u"Testata"_s);
    auto* colonne = new QHBoxLayout;
    static_cast<QVBoxLayout*>(pTestata->layout())->addLayout(colonne, 1);
    auto* sinistra = new QGridLayout;
    colonne->addLayout(sinistra, 3);
    DBEdit2 = edit(pTestata, "DBEdit2", "Data", 110);
    DBEdit1 = edit(pTestata, "DBEdit1", "Num", 100);
    DBEdit7 = edit(pTestata, "DBEdit7", "SerieFatturazione", 80);
    DBLookupComboBox3 = lookup(pTestata, "DBLookupComboBox3", "Cliente_ID", form_DB->Table7, "Id", "NominativoVisualizzato", 320);
    DBLookupComboBox8 = lookup(pTestata, "DBLookupComboBox8", "Agente_id", form_DB->Table9, "ID", "Fornitore", 320);
    bv::layout::rigaCampo(sinistra, 0, u"Data"_s, DBEdit2);
    bv::layout::rigaCampo(sinistra, 1, u"Numero nota credito"_s, DBEdit1);
    bv::layout::rigaCampo(sinistra, 2, u"Serie"_s, DBEdit7);
    bv::layout::rigaCampo(sinistra, 3, u"Cliente"_s, DBLookupComboBox3,
         {bottone(pTestata, "spdTrova", u"Cerca"_s, true, [this] { spdTrovaClick(); }),
          bottone(pTestata, "SpeedButton2", u"+"_s, bool(a.nuovoCliente), [] { if (TForm7::anagrafiche.nuovoCliente) TForm7::anagrafiche.nuovoCliente(); }),
          bottone(pTestata, "SpeedButton4", u"..."_s, bool(a.dettaglioCliente),
                  [this] { dettaglio(TForm7::anagrafiche.dettaglioCliente, form_DB->Table7, "Cliente_ID"); })});
    bv::layout::rigaCampo(sinistra, 4, u"Agente"_s, DBLookupComboBox8,
         {bottone(pTestata, "SpeedButton16", u"+"_s, bool(a.nuovoAgente), [] { if (TForm7::anagrafiche.nuovoAgente) TForm7::anagrafiche.nuovoAgente(); }),
          bottone(pTestata, "SpeedButton15", u"..."_s, bool(a.dettaglioAgente),
                  [this] { dettaglio(TForm7::anagrafiche.dettaglioAgente, form_DB->Table9, "Agente_id"); })});

    auto* riferimento = new QGroupBox(u"Fattura di Riferimento"_s, pTestata);
    auto* gr = new QHBoxLayout(riferimento);
    DBText7 = testo(riferimento, "DBText7", "NCFattNumRif", 70);
    DBText8 = testo(riferimento, "DBText8", "NCFatSerieRif", 50);
    DBText9 = testo(riferimento, "DBText9", "NCFattDataRif", 90);
    Button3 = bottone(riferimento, "Button3", u"Trova Fattura"_s, true, [this] { Button3Click(); });
    btnImporta = bottone(riferimento, "btnImporta", u"Importa Righe"_s, true, [this] { btnImportaClick(); });
    gr->addWidget(new QLabel(u"Numero"_s));
    gr->addWidget(DBText7);
    gr->addWidget(new QLabel(u"Serie"_s));
    gr->addWidget(DBText8);
    gr->addWidget(new QLabel(u"Data"_s));
    gr->addWidget(DBText9);
    gr->addWidget(Button3);
    gr->addWidget(btnImporta);
    gr->addStretch();
    sinistra->addWidget(riferimento, 5, 0, 1, 2);

    auto* pagamenti = new QGroupBox(u"Pagamenti"_s, pTestata);
    auto* gp = new QGridLayout(pagamenti);
    DBLookupComboBox4 = lookup(pagamenti, "DBLookupComboBox4", "Banca_ID", form_DB->Table5, "ID", "Banca", 260);
    DBLookupComboBox6 = lookup(pagamenti, "DBLookupComboBox6", "ModPagamento_Id", form_DB->TableModPaga, "Id", "Descrizione", 260);
    bv::layout::rigaCampo(gp, 0, u"Banca"_s, DBLookupComboBox4);
    bv::layout::rigaCampo(gp, 1, u"Modalità Pagamento"_s, DBLookupComboBox6);
    gp->addWidget(new QLabel(u"Scadenza Pagamenti"_s), 2, 0, 1, 2);
    DBGrid3 = creaGriglia(pagamenti, {u"DBGrid3"_s,
                                      form_DB->TableFatturaScadenze,
                                      {{u"Operazione"_s, u"Operazione"_s, 380},
                                       {u"DataScadenza"_s, u"Data Scadenza"_s, 100},
                                       {u"Importo"_s, u"Importo"_s, 90}},
                                      QString::fromLatin1(tipo().layoutScadenze)});
    DBGrid3->setToolTip(u"Modifica e visualizza le date relative alla scadenza dei pagamenti"_s);
    DBGrid3->setItemDelegate(new ScadenzePagateDelegate(form_DB->TableFatturaScadenze, DBGrid3));
    gp->addWidget(DBGrid3, 3, 0, 1, 2);
    auto* piccoli = new QHBoxLayout;
    for (auto [name, caption] : {std::pair{"spdInserisciPiccolo", "Aggiungi"}, std::pair{"spdModificaPiccolo", "Modifica"},
                                 std::pair{"spdEliminaPiccolo", "Elimina"}})
        piccoli->addWidget(bottone(pagamenti, name, QString::fromUtf8(caption), false, [] {}));  // accounting forms
    piccoli->addStretch();
    gp->addLayout(piccoli, 4, 0, 1, 2);
    sinistra->addWidget(pagamenti, 6, 0, 1, 2);
    sinistra->setRowStretch(6, 1);

    auto* destra = new QGridLayout;
    colonne->addLayout(destra, 1);
    DBEdit4 = edit(pTestata, "DBEdit4", "TotImponibile", 120);
    DBEdit5 = edit(pTestata, "DBEdit5", "TotImposta", 120);
    DBEdit6 = edit(pTestata, "DBEdit6", "TotFattura", 120);
    for (bv::DBEdit* e : {DBEdit4, DBEdit5, DBEdit6}) e->setReadOnly(true);
    DBEdit11 = edit(pTestata, "DBEdit11", "RitenutaAcconto", 100);
    DBEdit9 = edit(pTestata, "DBEdit9", "IdMarcaBollo", 160);
    DBEdit10 = edit(pTestata, "DBEdit10", "ImportoMarcaBollo", 100);
    DBCheckBox4 = check(pTestata, "DBCheckBox4", "MarcaBolloVirtuale", u"Virtuale"_s);
    DBEdit14 = edit(pTestata, "DBEdit14", "DatiTrasmissione_NumeroInterno", 100);
    DBEdit15 = edit(pTestata, "DBEdit15", "DatiTrasmissione_ProgressivoInvio", 100);
    DBCheckBox2 = check(pTestata, "DBCheckBox2", "NonNumerare", u"Non Numerare"_s);
    DBCheckBox3 = check(pTestata, "DBCheckBox3", "EsportatoXml", u"Esp. Xml"_s);
    bv::layout::rigaCampo(destra, 0, u"Totale Imponibile"_s, DBEdit4);
    bv::layout::rigaCampo(destra, 1, u"Totale Imposta"_s, DBEdit5);
    bv::layout::rigaCampo(destra, 2, u"Totale Nota Credito"_s, DBEdit6);
    bv::layout::rigaCampo(destra, 3, u"Ritenuta d'acconto"_s, DBEdit11);
    bv::layout::rigaCampo(destra, 4, u"ID marca da bollo"_s, DBEdit9);
    bv::layout::rigaCampo(destra, 5, u"Importo Bollo"_s, DBEdit10, {DBCheckBox4});
    bv::layout::rigaCampo(destra, 6, u"Tramissione Num. Interno"_s, DBEdit14);
    bv::layout::rigaCampo(destra, 7, u"Progressivo Trasmissione"_s, DBEdit15);
    destra->addWidget(DBCheckBox2, 8, 1);
    destra->addWidget(DBCheckBox3, 9, 1);
    destra->setRowStretch(10, 1);

    // Righe
    paginaRighe = new RigheEditorVendita(this, tipo(), t, form_DB->TableNCRighe, form_DB->TableFatturaScadenze,
                                         [] () -> TfrmModificaRigheDocumento& { return istanza(frmModificaNotaCreditoRighe); });
    QWidget* pRighe = aggiungiPagina(u"TabSheet2"_s, u"Righe"_s);
    auto* barra = new QHBoxLayout;
    auto* numeroRif = testo(pRighe, "DBText1", "NCFattNumRif", 70);
    barra->addWidget(numeroRif);
    txtCodiceBarre = new QLineEdit(pRighe);
    txtCodiceBarre->setObjectName(u"txtCodiceBarre"_s);
    txtCodiceBarre->setMaximumWidth(180);
    Edit1 = new QLineEdit(pRighe);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaximumWidth(180);
    barra->addWidget(new QLabel(u"Codice Barre"_s));
    barra->addWidget(txtCodiceBarre);
    barra->addWidget(new QLabel(u"Codice"_s));
    barra->addWidget(Edit1);
    barra->addStretch();
    barra->addWidget(new QLabel(u"Totale nota di Credito"_s));
    auto* totale = edit(pRighe, "DBEdit3", "TotFattura", 120);
    totale->setReadOnly(true);
    barra->addWidget(totale);
    static_cast<QVBoxLayout*>(pRighe->layout())->addLayout(barra);
    auto* barraRighe = new QHBoxLayout;
    for (const char* nome : {"spdEliminaDett", "spdInserisciDett", "SpeedButton18", "SpeedButton25",
                             "spdArticoloNonArchivio", "spdAvantiDett"})
        barraRighe->addWidget(paginaRighe->bottone(pRighe, nome));
    barraRighe->addStretch();
    barraRighe->addWidget(bottone(pRighe, "SpeedButton5", u"Nuovo articolo"_s, bool(a.nuovoArticolo),
                                  [] { if (TForm7::anagrafiche.nuovoArticolo) TForm7::anagrafiche.nuovoArticolo(); }));
    barraRighe->addWidget(bottone(pRighe, "SpeedButton9", u"Articolo"_s, bool(a.dettaglioArticolo), [] {
        bv::Dataset* r = form_DB->TableNCRighe;
        if (!r->isActive() || r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).isNull() || !TForm7::anagrafiche.dettaglioArticolo) return;
        if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) TForm7::anagrafiche.dettaglioArticolo();
    }));
    static_cast<QVBoxLayout*>(pRighe->layout())->addLayout(barraRighe);
    DBGrid1 = creaGriglia(pRighe, {u"DBGrid1"_s,
                                   form_DB->TableNCRighe,
                                   {{u"Um"_s, u"Quantita"_s, 70},
                                    {u"Codice"_s, u"Codice"_s, 110},
                                    {u"Descrizione"_s, u"Descrizione"_s, 400},
                                    {u"ValoreUnitario"_s, u"Valore Unitario"_s, 100},
                                    {u"AliquotaIva"_s, u"Iva"_s, 50},
                                    {u"Sconto"_s, u"Sconto"_s, 60},
                                    {u"ValoreTotale"_s, u"Totale"_s, 90},
                                    {u"NumeroRiga"_s, u"N°Riga"_s, 50},
                                    {u"Note"_s, u"Note"_s, 300}},
                                   QString::fromLatin1(tipo().layoutRighe),
                                   u"Descrizione"_s,
                                   1});
    collegaRicercaF3(Edit1, form_DB->TableNCRighe, u"Codice"_s);
    connect(txtCodiceBarre, &QLineEdit::returnPressed, this, &TfrmNotaCredito::txtCodiceBarreKeyPress);
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmNotaCredito::Edit1KeyPress);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmNotaCredito::spdAvantiDettClick);

    // Accompagnatoria
    QWidget* pAcc = aggiungiPagina(u"TabSheet3"_s, u"Accompagnatoria"_s);
    auto* ga = new QGridLayout;
    static_cast<QVBoxLayout*>(pAcc->layout())->addLayout(ga);
    static_cast<QVBoxLayout*>(pAcc->layout())->addStretch();
    auto* porto = lookup(pAcc, "DBLookupComboBox7", "Porto_ID", form_DB->TablePorto, "ID", "Descrizione", 260);
    auto* aspetto = lookup(pAcc, "DBLookupComboBox9", "Aspetto_ID", form_DB->TableAspetto, "Id", "Descrizione", 260);
    auto* trasporto = lookup(pAcc, "DBLookupComboBox11", "Vettore_ID", form_DB->TableVettore, "ID", "Descrizione", 260);
    auto* vettore = lookup(pAcc, "DBLookupComboBox10", "Personale_ID", form_DB->TablePersonale, "ID", "Personale", 260);
    bv::layout::rigaCampo(ga, 0, u"Porto"_s, porto,
         {bottone(pAcc, "SpeedButton7", u"+"_s, bool(a.nuovoPorto), [] {
              if (!TForm7::anagrafiche.nuovoPorto) return;
              TForm7::anagrafiche.nuovoPorto();
              form_DB->TablePorto->requery();
          }),
          bottone(pAcc, "SpeedButton1", u"..."_s, bool(a.dettaglioPorto),
                  [this] { dettaglio(TForm7::anagrafiche.dettaglioPorto, form_DB->TablePorto, "Porto_ID"); })});
    bv::layout::rigaCampo(ga, 1, u"Aspetto esteriore"_s, aspetto,
         {bottone(pAcc, "SpeedButton3", u"+"_s, bool(a.nuovoAspetto), [] {
              if (!TForm7::anagrafiche.nuovoAspetto) return;
              TForm7::anagrafiche.nuovoAspetto();
              form_DB->TableAspetto->requery();
          }),
          bottone(pAcc, "SpeedButton6", u"..."_s, bool(a.dettaglioAspetto),
                  [this] { dettaglio(TForm7::anagrafiche.dettaglioAspetto, form_DB->TableAspetto, "Aspetto_ID", "Id"); })});
    bv::layout::rigaCampo(ga, 2, u"Tipo di trasporto"_s, trasporto);
    bv::layout::rigaCampo(ga, 3, u"Vettore"_s, vettore,
         {check(pAcc, "DBCheckBox7", "DatiAnagraficiVettore", u"Includi in xml"_s),
          bottone(pAcc, "SpeedButton11", u"+"_s, bool(a.nuovoVettore), [] { if (TForm7::anagrafiche.nuovoVettore) TForm7::anagrafiche.nuovoVettore(); }),
          bottone(pAcc, "SpeedButton12", u"..."_s, bool(a.dettaglioVettore),
                  [this] { dettaglio(TForm7::anagrafiche.dettaglioVettore, form_DB->TablePersonale, "Personale_ID"); })});
    bv::layout::rigaCampo(ga, 4, u"N° Colli"_s, edit(pAcc, "DBEdit12", "Colli", 80));
    bv::layout::rigaCampo(ga, 5, u"Data e ora trasporto"_s, edit(pAcc, "DBEdit13", "DataTrasporto", 160));
    ga->setColumnStretch(2, 1);

    // Allegati
    allegati = new PaginaAllegati(*this, aggiungiPagina(u"TabSheet4"_s, u"Allegati"_s), t);

    // Altro
    QWidget* pAltro = aggiungiPagina(u"TabSheet5"_s, u"Altro"_s);
    auto* gl = new QGridLayout;
    static_cast<QVBoxLayout*>(pAltro->layout())->addLayout(gl);
    static_cast<QVBoxLayout*>(pAltro->layout())->addStretch();
    bv::layout::rigaCampo(gl, 0, u"Causale"_s, edit(pAltro, "Causale", "Causale", 0));
    bv::layout::rigaCampo(gl, 1, u"Note"_s, edit(pAltro, "Note", "Note", 0));
    gl->addWidget(check(pAltro, "DBCheckBox5", "ScissionePagamenti", u"Scissione pagamenti"_s), 2, 1);
    gl->addWidget(check(pAltro, "DBCheckBox6", "RitAccontoAziende", u"Rit. Acconto"_s), 3, 1);

    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmNotaCredito::PageControl1Change);

    // The choices with consequences; a lookup emptied by Backspace or Delete gives a null key.
    const auto vuota = [](const QVariant& k) { return k.isNull() || k.toInt() == 0; };
    connect(DBLookupComboBox3, &bv::DBLookupComboBox::keyValueChanged, this, [this, vuota](const QVariant& k) {
        if (vuota(k)) svuotaCliente();
        else if (form_DB->Table7->locate(u"Id"_s, k)) DBLookupComboBox3Click();
    });
    connect(DBLookupComboBox6, &bv::DBLookupComboBox::keyValueChanged, this, [this, vuota](const QVariant& k) {
        if (!vuota(k)) {
            DBLookupComboBox6Click();
            return;
        }
        EliminaScadenzeDocumento(form_DB->Connessione, idDocumento(testata()));
        if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
        RecordModificato = 1;
    });
    connect(DBLookupComboBox4, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant&) { DBLookupComboBox4Click(); });
}

void TfrmNotaCredito::svuotaCliente()
{
    bv::Dataset* t = testata();
    t->edit();
    for (const char* col : {"Cliente_ID", "Cliente", "DatiTrasmissione_FormatoTrasmissione", "ScissionePagamenti"})
        t->fieldByName(QString::fromLatin1(col)).clear();
    RecordModificato = 1;
}

void TfrmNotaCredito::DBLookupComboBox3Click()
{
    bv::Dataset* t = testata();
    bv::Dataset* clienti = form_DB->Table7;
    if (clienti->isEmpty() || t->isEmpty()) return;
    const QVariantMap dati = DatiClienteDocumento(form_DB->Connessione, clienti->fieldByName(u"ID"_s).asInteger(),
                                                  opzioneBool(opz::RitenutaAcconto), true);
    t->edit();
    for (auto it = dati.begin(); it != dati.end(); ++it) t->fieldByName(it.key()).setValue(it.value());
    rigeneraScadenzeDocumento(t, form_DB->TableFatturaScadenze, tipo());
    RecordModificato = 1;
}

void TfrmNotaCredito::spdTrovaClick()
{
    if (!TForm7::sceltaCliente) return;
    const QVariant id = TForm7::sceltaCliente();
    if (!id.isValid() || id.isNull() || !form_DB->Table7->locate(u"Id"_s, id)) return;
    {
        const QSignalBlocker b(DBLookupComboBox3);
        testata()->edit();
        DBLookupComboBox3->setKeyValue(id);
    }
    DBLookupComboBox3Click();
}

void TfrmNotaCredito::DBLookupComboBox4Click()
{
    const QVariant banca = DBLookupComboBox4->keyValue();
    AggiornaBancaScadenze(form_DB->Connessione, banca.isNull() ? 0 : banca.toInt(), int(idDocumento(testata())),
                          form_DB->TableFatturaScadenze->isActive() ? form_DB->TableFatturaScadenze : nullptr);
    RecordModificato = 1;
}

void TfrmNotaCredito::DBLookupComboBox6Click()
{
    if (testata()->isEmpty()) return;
    rigeneraScadenzeDocumento(testata(), form_DB->TableFatturaScadenze, tipo());
    RecordModificato = 1;
    const quint8 silenzioso = SalvataggioSilenzioso;
    SalvataggioSilenzioso = 1;
    spdSalvaClick();
    SalvataggioSilenzioso = silenzioso;
}

QList<DetailForm::Controllo> TfrmNotaCredito::controlli()
{
    if (SalvataggioSilenzioso) return {};
    PageControl1->setCurrentIndex(0);
    const QString errore = u"Messaggio di errore"_s;
    const QString giaUsato = numeroGiaUsato(testata(), tipo());
    return {
        {DBEdit2, [this] { return DBEdit2->text().isEmpty(); }, u"Attenzione manca la data"_s, errore},
        {DBLookupComboBox6, [this] { return DBLookupComboBox6->currentText().isEmpty(); },
         u"Attenzione manca la Modalità di pagamento"_s, errore},
        {DBEdit1, [this] { return DBEdit1->text().isEmpty(); }, u"Attenzione manca il numero di nota credito"_s, errore},
        {DBEdit1, [giaUsato] { return !giaUsato.isEmpty(); }, giaUsato, errore},
        {DBLookupComboBox3, [this] { return DBLookupComboBox3->currentText().isEmpty(); }, u"Attenzione manca il Cliente"_s, errore},
    };
}

void TfrmNotaCredito::adattamenti()
{
    bv::Dataset* t = testata();
    t->edit();
    t->fieldByName(u"FattNota"_s).setValue(true);
    t->fieldByName(u"Carico"_s).setValue(false);
}

void TfrmNotaCredito::uscitaCampo(QWidget* campo)
{
    if (RecordModificato && (campo == DBEdit1 || campo == DBEdit2 || campo == DBEdit7)) ControllaDataNumeroNotaCredito();
}

void TfrmNotaCredito::ControllaDataNumeroNotaCredito()
{
    if (DBEdit1->text().isEmpty() || DBEdit2->text().isEmpty()) return;
    const QDate data = QDate::fromString(DBEdit2->text(), u"dd/MM/yyyy"_s);
    bool ok = false;
    const int numero = DBEdit1->text().toInt(&ok);
    if (!data.isValid() || !ok) return;
    avvisaDocumentoPrecedente(DocumentoPrecedenteDataSuccessiva(form_DB->Connessione, tipo(), numero, data, DBEdit7->text()));
}

void TfrmNotaCredito::Button3Click()
{
    if (DBLookupComboBox3->currentText().isEmpty()) {
        bv::dialogs().message(u"Attenzione E' necessario scegliere il Cliente prima di poter proseguire"_s, u"Messaggio di errore"_s,
                              bv::MsgIcon::Error, bv::mbOK);
        DBLookupComboBox3->setFocus();
        return;
    }
    bv::Dataset* f = form_DB->TableTrovaFattura;
    f->close();
    f->setSql(u"SELECT ID, Data, Num as Numero, SerieFatturazione, TotFattura as TotaleFattura, Agente_id FROM fattura"
              " WHERE FattNota = 0 AND Carico = 0 AND Cliente_ID = ? order by Data, Num"_s,
              {DBLookupComboBox3->keyValue()});
    f->open();
    istanza(frmTrovaFattura).showModal();
    if (TfrmTrovaFattura::SceltaFatturaAnnullata == 0) {
        bv::Dataset* t = testata();
        const bool vuota = f->isEmpty();
        const auto da = [&](const char* col) { return vuota ? QVariant() : f->fieldByName(QString::fromLatin1(col)).value(); };
        t->edit();
        t->fieldByName(u"NCFattNumRif"_s).setValue(da("Numero"));
        t->fieldByName(u"NCFattDataRif"_s).setValue(da("Data"));
        t->fieldByName(u"NCFattIDRif"_s).setValue(da("ID"));
        t->fieldByName(u"NCFatSerieRif"_s).setValue(da("SerieFatturazione"));
        t->fieldByName(u"Agente_id"_s).setValue(da("Agente_id"));
        SalvaRecord(*t, u"Id"_s);
    }
    RecordModificato = 1;
}

void TfrmNotaCredito::btnImportaClick()
{
    bv::Dataset* t = testata();
    if (t->isEmpty() || t->fieldByName(u"NCFattIDRif"_s).asInteger() == 0) {
        bv::dialogs().message(u"Attenzione E' necessario trovare e scegliere una fattura prima di poterne importare le righe"_s,
                              u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    if (!salvaTestataDocumento(t)) return;
    try {
        ImportaRigheFatturaInNota(form_DB->Connessione, idDocumento(t));
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    t->requery();
    for (bv::Dataset* q : {form_DB->TableNCRighe, form_DB->TableFatturaScadenze, form_DB->Table1})
        if (q->isActive()) q->requery();
    bv::dialogs().message(u"Importazione avvenuta con successo !"_s, u"Messaggio di Conferma"_s, bv::MsgIcon::Information, bv::mbOK);
    RecordModificato = 1;
}

void TfrmNotaCredito::SpeedButton8Click()
{
    if (testata()->isEmpty()) return;
    QThread::msleep(300);  // the report runner reads the header just posted
    stampaDocumento(testata(), tipo());
}

void TfrmNotaCredito::SpeedButton10Click()
{
    bv::Dataset* t = testata();
    if (t->isEmpty() || !salvaTestataDocumento(t)) return;
    AggiornaTotaliDocumento(form_DB->Connessione, tipo(), idDocumento(t));
    t->requery();
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
}

void TfrmNotaCredito::mostraPagine(bool si)
{
    for (int i = 1; i < PageControl1->count(); ++i)
        for (QWidget* w : PageControl1->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setVisible(si);
}

void TfrmNotaCredito::PageControl1Change(int indice)
{
    mostraPagine(true);
    if (indice <= 0) return;
    QString avviso;
    if (DBEdit1->text().isEmpty())
        avviso = u"Attenzione: Prima di inserire le righe è necessario salvare il numero di Nota Credito!!!"_s;
    else if (DBEdit2->text().isEmpty())
        avviso = u"Attenzione: Prima di inserire le righe è necessario salvare la data di Nota Credito!!!"_s;
    else if (DBLookupComboBox3->currentText().isEmpty())
        avviso = u"Attenzione: Prima di inserire le righe è necessario salvare la Fattura di riferimento!!!"_s;
    if (avviso.isEmpty()) return;
    bv::dialogs().message(avviso, u"Messaggio di Avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
    mostraPagine(false);
}

void TfrmNotaCredito::dettaglio(const std::function<void()>& apri, bv::Dataset* lista, const char* colonna, const char* chiave)
{
    const int id = testata()->isEmpty() ? 0 : testata()->fieldByName(QString::fromLatin1(colonna)).asInteger();
    if (id < 1 || !apri) return;
    if (lista->locate(QString::fromLatin1(chiave), id)) apri();
}

void TfrmNotaCredito::spdInserisciDettClick() { paginaRighe->aggiungiDaScelta(); }
void TfrmNotaCredito::txtCodiceBarreKeyPress() { paginaRighe->aggiungiPerBarre(txtCodiceBarre); }
void TfrmNotaCredito::Edit1KeyPress() { paginaRighe->aggiungiPerCodice(Edit1); }
void TfrmNotaCredito::spdArticoloNonArchivioClick() { paginaRighe->aggiungiLibera(); }
void TfrmNotaCredito::SpeedButton18Click() { paginaRighe->aggiungiSpeseTrasporto(); }
void TfrmNotaCredito::SpeedButton25Click() { paginaRighe->aggiungiSpeseIncasso(); }
void TfrmNotaCredito::spdEliminaDettClick() { paginaRighe->elimina(); }
void TfrmNotaCredito::spdAvantiDettClick() { paginaRighe->modifica(); }
