#include "TForm7.h"

#include "EditorVendita.h"
#include "PaginaAllegati.h"
#include "RigheEditorVendita.h"
#include "TfrmGrigliaFatture.h"
#include "TfrmModificaFatture.h"
#include "articles/TForm2.h"
#include "core/forms/FormLayout.h"
#include "core/forms/ListForm.h"
#include "documents/RigheDocumento.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/StockRoutines.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/Totali.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "platform/DBControls.h"
#include "platform/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TForm7* Form7 = nullptr;

namespace {

const TipoDocumento& tipo() { return fatturaVendita(); }

bool salvaTestata() { return salvaTestataDocumento(form_DB->Table3); }

qint64 idFattura() { return idDocumento(form_DB->Table3); }

}  // namespace

TForm7::TForm7(QWidget* parent) : MasterForm(parent)
{
    setObjectName(u"Form7"_s);
    setWindowTitle(u"Fatturazione"_s);
    setHelpContext(tipo().helpEditor);
    bv::Dataset* t = form_DB->Table3;
    setQuery(t, u"Id"_s);
    resize(1240, 700);

    connect(addSpeedButton(u"spdPrimaNota"_s, u"prima nota"_s), &QToolButton::clicked, this, [] {});
    connect(addSpeedButton(u"spdFatturaElettronica"_s, u"Esporta xml"_s), &QToolButton::clicked, this,
            &TForm7::spdFatturaElettronicaClick);
    connect(addSpeedButton(u"SpeedButton1"_s, u"Stampa"_s), &QToolButton::clicked, this, &TForm7::SpeedButton1Click);
    connect(addSpeedButton(u"SpeedButton3"_s, u"Totali"_s), &QToolButton::clicked, this, &TForm7::SpeedButton3Click);
    setSpeedButtonVisible(u"SpeedButton3"_s, false);
    // The accounting forms come with their own subsystem.
    speedButton(u"spdPrimaNota"_s)->setEnabled(false);

    const CampiDati campi(t);
    const auto edit = [&](auto... a) { return campi.edit(a...); };
    const auto check = [&](auto... a) { return campi.check(a...); };
    const auto lookup = [&](auto... a) { return campi.lookup(a...); };
    const auto bottone = [&](QWidget* p, const char* name, const QString& caption, const std::function<void()>& apre,
                             std::function<void()> azione) {
        auto* b = new QToolButton(p);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setEnabled(bool(apre));
        connect(b, &QToolButton::clicked, this, std::move(azione));
        return b;
    };

    // Testata
    QWidget* testata = aggiungiPagina(u"TabSheet1"_s, u"Testata"_s);
    auto* colonne = new QHBoxLayout;
    static_cast<QVBoxLayout*>(testata->layout())->addLayout(colonne, 1);
    auto* sinistra = new QGridLayout;
    colonne->addLayout(sinistra, 3);
    DBSerie = lookup(testata, "DBSerie", "SerieFatturazione", form_DB->TableSerieFatturazione, "Serie", "Serie", 80);
    DBSerie->setMaximumWidth(120);
    DBEdit2 = edit(testata, "DBEdit2", "Num", 100);
    DBEdit1 = edit(testata, "DBEdit1", "Data", 110);
    DBLookupComboBox2 = lookup(testata, "DBLookupComboBox2", "Cliente_ID", form_DB->Table7, "Id", "NominativoVisualizzato", 320);
    DBLookupComboBox8 = lookup(testata, "DBLookupComboBox8", "Agente_id", form_DB->Table9, "ID", "Fornitore", 320);
    bv::layout::rigaCampo(sinistra, 0, u"Serie"_s, DBSerie);
    bv::layout::rigaCampo(sinistra, 1, u"Numero fattura"_s, DBEdit2);
    bv::layout::rigaCampo(sinistra, 2, u"Data di emissione Fatt."_s, DBEdit1);
    auto* trova = bottone(testata, "spdTrova", u"Cerca"_s, sceltaCliente, [this] { spdTrovaClick(); });
    trova->setEnabled(true);  // the hook may be set after the form is made
    bv::layout::rigaCampo(sinistra, 3, u"Cliente"_s, DBLookupComboBox2,
         {trova, bottone(testata, "SpeedButton4", u"+"_s, anagrafiche.nuovoCliente, [] { if (anagrafiche.nuovoCliente) anagrafiche.nuovoCliente(); }),
          bottone(testata, "SpeedButton2", u"..."_s, anagrafiche.dettaglioCliente,
                  [this] { dettaglio(anagrafiche.dettaglioCliente, form_DB->Table7, "Cliente_ID"); })});
    bv::layout::rigaCampo(sinistra, 4, u"Agente"_s, DBLookupComboBox8,
         {bottone(testata, "SpeedButton16", u"+"_s, anagrafiche.nuovoAgente, [] { if (anagrafiche.nuovoAgente) anagrafiche.nuovoAgente(); }),
          bottone(testata, "SpeedButton15", u"..."_s, anagrafiche.dettaglioAgente,
                  [this] { dettaglio(anagrafiche.dettaglioAgente, form_DB->Table9, "Agente_id"); })});

    auto* pagamenti = new QGroupBox(u"Pagamenti"_s, testata);
    auto* gp = new QGridLayout(pagamenti);
    DBLookupComboBox4 = lookup(pagamenti, "DBLookupComboBox4", "Banca_ID", form_DB->Table5, "ID", "Banca", 260);
    DBLookupComboBox6 = lookup(pagamenti, "DBLookupComboBox6", "ModPagamento_Id", form_DB->TableModPaga, "Id", "Descrizione", 260);
    bv::layout::rigaCampo(gp, 0, u"Banca"_s, DBLookupComboBox4);
    bv::layout::rigaCampo(gp, 1, u"Modalità Pagamento"_s, DBLookupComboBox6,
         {bottone(pagamenti, "SpeedButton5", u"+"_s, anagrafiche.nuovaModalita, [] { if (anagrafiche.nuovaModalita) anagrafiche.nuovaModalita(); }),
          bottone(pagamenti, "SpeedButton6", u"..."_s, anagrafiche.dettaglioModalita,
                  [this] { dettaglio(anagrafiche.dettaglioModalita, form_DB->TableModPaga, "ModPagamento_Id", "Id"); })});
    gp->addWidget(new QLabel(u"Scadenza Pagamenti"_s), 2, 0, 1, 2);
    DBGrid3 = creaGriglia(pagamenti, {u"DBGrid3"_s,
                                      form_DB->TableFatturaScadenze,
                                      {{u"Operazione"_s, u"Operazione"_s, 380},
                                       {u"DataScadenza"_s, u"Data Scadenza"_s, 100},
                                       {u"Importo"_s, u"Importo"_s, 90}},
                                      QString::fromLatin1(tipo().layoutScadenze)});
    DBGrid3->setToolTip(u"Le righe azzurre sono state già pagate"_s);
    DBGrid3->setItemDelegate(new ScadenzePagateDelegate(form_DB->TableFatturaScadenze, DBGrid3));
    gp->addWidget(DBGrid3, 3, 0, 1, 2);
    auto* piccoli = new QHBoxLayout;
    for (auto [name, caption] : {std::pair{"spdInserisciPiccolo", "Aggiungi"}, std::pair{"spdModificaPiccolo", "Modifica"},
                                 std::pair{"spdEliminaPiccolo", "Elimina"}}) {
        auto* b = new QToolButton(pagamenti);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->setEnabled(false);  // the instalment detail belongs to the accounting forms
        piccoli->addWidget(b);
    }
    piccoli->addStretch();
    gp->addLayout(piccoli, 4, 0, 1, 2);
    sinistra->addWidget(pagamenti, 5, 0, 1, 2);
    sinistra->setRowStretch(5, 1);

    auto* destra = new QGridLayout;
    colonne->addLayout(destra, 1);
    TotImp = edit(testata, "TotImp", "TotImponibile", 120);
    TotImposta = edit(testata, "TotImposta", "TotImposta", 120);
    TotFattura = edit(testata, "TotFattura", "TotFattura", 120);
    for (bv::DBEdit* e : {TotImp, TotImposta, TotFattura}) e->setReadOnly(true);
    DBEdit7 = edit(testata, "DBEdit7", "IdMarcaBollo", 160);
    DBEdit8 = edit(testata, "DBEdit8", "ImportoMarcaBollo", 100);
    DBEdit9 = edit(testata, "DBEdit9", "RitenutaAcconto", 100);
    DBEdit13 = edit(testata, "DBEdit13", "DatiTrasmissione_NumeroInterno", 100);
    DBEdit12 = edit(testata, "DBEdit12", "DatiTrasmissione_ProgressivoInvio", 100);
    DBCheckBox2 = check(testata, "DBCheckBox2", "NonNumerare", u"Non Numerare"_s);
    DBCheckBox3 = check(testata, "DBCheckBox3", "EsportatoXml", u"Esp. Xml"_s);
    DBCheckBox4 = check(testata, "DBCheckBox4", "MarcaBolloVirtuale", u"Virtuale"_s);
    bv::layout::rigaCampo(destra, 0, u"Totale Imponibile"_s, TotImp);
    bv::layout::rigaCampo(destra, 1, u"Totale Imposta"_s, TotImposta);
    bv::layout::rigaCampo(destra, 2, u"Totale Fattura"_s, TotFattura);
    bv::layout::rigaCampo(destra, 3, u"Ritenuta d'acconto"_s, DBEdit9);
    bv::layout::rigaCampo(destra, 4, u"ID marca da bollo"_s, DBEdit7);
    bv::layout::rigaCampo(destra, 5, u"Importo Bollo"_s, DBEdit8, {DBCheckBox4});
    bv::layout::rigaCampo(destra, 6, u"Tramissione Num. Interno"_s, DBEdit13);
    bv::layout::rigaCampo(destra, 7, u"Progressivo Trasmissione"_s, DBEdit12);
    destra->addWidget(DBCheckBox2, 8, 1);
    destra->addWidget(DBCheckBox3, 9, 1);
    destra->setRowStretch(10, 1);

    // Righe
    paginaRighe = new RigheEditorVendita(this, tipo(), t, form_DB->Table4, form_DB->TableFatturaScadenze,
                                         [] () -> TfrmModificaRigheDocumento& { return istanza(frmModificaFatture); });
    QWidget* righe = aggiungiPagina(u"TabSheet2"_s, u"Righe"_s);
    auto* barraRighe = new QHBoxLayout;
    Edit1 = new QLineEdit(righe);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaximumWidth(180);
    Edit1->setToolTip(u"F3: trova la riga con questo codice"_s);
    barraRighe->addWidget(new QLabel(u"Codice"_s));
    barraRighe->addWidget(Edit1);
    barraRighe->addWidget(bottone(righe, "SpeedButton13", u"Articolo"_s, anagrafiche.dettaglioArticolo, [] {
        bv::Dataset* r = form_DB->Table4;
        if (r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).asInteger() == 0 || !anagrafiche.dettaglioArticolo) return;
        if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) anagrafiche.dettaglioArticolo();
    }));
    barraRighe->addWidget(bottone(righe, "SpeedButton14", u"Nuovo articolo"_s, anagrafiche.nuovoArticolo,
                                  [] { if (anagrafiche.nuovoArticolo) anagrafiche.nuovoArticolo(); }));
    barraRighe->addWidget(creaBottoneContratti(righe));
    Edit2 = new QLineEdit(righe);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setMaximumWidth(180);
    barraRighe->addSpacing(12);
    barraRighe->addWidget(new QLabel(u"Codice Barre"_s));
    barraRighe->addWidget(Edit2);
    connect(Edit2, &QLineEdit::returnPressed, this, &TForm7::Edit2KeyPress);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm7::Edit1KeyPress);
    barraRighe->addStretch();
    static_cast<QVBoxLayout*>(righe->layout())->addLayout(barraRighe);
    auto* comandiRighe = new QHBoxLayout;
    for (const char* nome : {"spdInserisciDett", "spdAvantiDett", "spdEliminaDett", "SpeedButton18", "SpeedButton25",
                             "spdArticoloNonArchivio"})
        comandiRighe->addWidget(paginaRighe->bottone(righe, nome));
    comandiRighe->addStretch();
    static_cast<QVBoxLayout*>(righe->layout())->addLayout(comandiRighe);
    DBGrid2 = creaGriglia(righe, {u"DBGrid2"_s,
                                  form_DB->Table4,
                                  {{u"NumeroRiga"_s, u"N°"_s, 40},
                                   {u"Codice"_s, u"Codice"_s, 110},
                                   {u"Descrizione"_s, u"Descrizione"_s, 420},
                                   {u"Um"_s, u"Quantità"_s, 70},
                                   {u"ValoreUnitario"_s, u"Prezzo"_s, 90},
                                   {u"Sconto"_s, u"Sconto"_s, 60},
                                   {u"AliquotaIva"_s, u"Iva"_s, 50},
                                   {u"TotaleImponibile"_s, u"Imponibile"_s, 90},
                                   {u"ValoreTotale"_s, u"Totale"_s, 90}},
                                  QString::fromLatin1(tipo().layoutRighe),
                                  u"Descrizione"_s,
                                  1,
                                  QString::fromLatin1(tipo().chiaveRiga)});
    collegaRicercaF3(Edit1, form_DB->Table4, u"Codice"_s);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TForm7::spdAvantiDettClick);

    // Importazioni
    creaPaginaImportazioni(aggiungiPagina(u"TabSheet3"_s, u"Importazioni"_s));

    // Accompagnatoria
    QWidget* accompagnatoria = aggiungiPagina(u"TabSheet4"_s, u"Accompagnatoria"_s);
    auto* ga = new QGridLayout;
    static_cast<QVBoxLayout*>(accompagnatoria->layout())->addLayout(ga);
    static_cast<QVBoxLayout*>(accompagnatoria->layout())->addStretch();
    DBLookupComboBox7 = lookup(accompagnatoria, "DBLookupComboBox7", "Porto_ID", form_DB->TablePorto, "ID", "Descrizione", 260);
    DBLookupComboBox9 = lookup(accompagnatoria, "DBLookupComboBox9", "Aspetto_ID", form_DB->TableAspetto, "Id", "Descrizione", 260);
    DBLookupComboBox11 = lookup(accompagnatoria, "DBLookupComboBox11", "Vettore_ID", form_DB->TableVettore, "ID", "Descrizione", 260);
    DBLookupComboBox10 = lookup(accompagnatoria, "DBLookupComboBox10", "Personale_ID", form_DB->TablePersonale, "ID", "Personale", 260);
    DBCheckBox7 = check(accompagnatoria, "DBCheckBox7", "DatiAnagraficiVettore", u"Includi in xml"_s);
    DBEdit5 = edit(accompagnatoria, "DBEdit5", "Colli", 80);
    DBEdit4 = edit(accompagnatoria, "DBEdit4", "DataTrasporto", 160);
    bv::layout::rigaCampo(ga, 0, u"Porto"_s, DBLookupComboBox7,
         {bottone(accompagnatoria, "SpeedButton7", u"+"_s, anagrafiche.nuovoPorto, [] {
              if (!anagrafiche.nuovoPorto) return;
              anagrafiche.nuovoPorto();
              form_DB->TablePorto->requery();
          }),
          bottone(accompagnatoria, "SpeedButton8", u"..."_s, anagrafiche.dettaglioPorto,
                  [this] { dettaglio(anagrafiche.dettaglioPorto, form_DB->TablePorto, "Porto_ID"); })});
    bv::layout::rigaCampo(ga, 1, u"Aspetto esteriore"_s, DBLookupComboBox9,
         {bottone(accompagnatoria, "SpeedButton9", u"+"_s, anagrafiche.nuovoAspetto, [] {
              if (!anagrafiche.nuovoAspetto) return;
              anagrafiche.nuovoAspetto();
              form_DB->TableAspetto->requery();
          }),
          bottone(accompagnatoria, "SpeedButton10", u"..."_s, anagrafiche.dettaglioAspetto,
                  [this] { dettaglio(anagrafiche.dettaglioAspetto, form_DB->TableAspetto, "Aspetto_ID", "Id"); })});
    bv::layout::rigaCampo(ga, 2, u"Tipo di trasporto"_s, DBLookupComboBox11);
    bv::layout::rigaCampo(ga, 3, u"Vettore"_s, DBLookupComboBox10,
         {DBCheckBox7,
          bottone(accompagnatoria, "SpeedButton11", u"+"_s, anagrafiche.nuovoVettore, [] { if (anagrafiche.nuovoVettore) anagrafiche.nuovoVettore(); }),
          bottone(accompagnatoria, "SpeedButton12", u"..."_s, anagrafiche.dettaglioVettore,
                  [this] { dettaglio(anagrafiche.dettaglioVettore, form_DB->TablePersonale, "Personale_ID"); })});
    bv::layout::rigaCampo(ga, 4, u"N° Colli"_s, DBEdit5);
    bv::layout::rigaCampo(ga, 5, u"Data e ora trasporto"_s, DBEdit4);
    ga->setColumnStretch(2, 1);

    // Allegati
    QWidget* allegati = aggiungiPagina(u"TabSheet5"_s, u"Allegati"_s);
    new PaginaAllegati(*this, allegati, t);

    // Altro
    QWidget* altro = aggiungiPagina(u"TabSheet6"_s, u"Altro"_s);
    auto* gl = new QGridLayout;
    static_cast<QVBoxLayout*>(altro->layout())->addLayout(gl);
    static_cast<QVBoxLayout*>(altro->layout())->addStretch();
    DBEdit6 = edit(altro, "DBEdit6", "Causale", 0);
    DBEdit3 = edit(altro, "DBEdit3", "Note", 0);
    DBCheckBox5 = check(altro, "DBCheckBox5", "ScissionePagamenti", u"Scissione pagamenti"_s);
    chkConaiAssolto = check(altro, "chkConaiAssolto", "ConaiAssolto", u"Contributo Conai Assolto"_s);
    DBCheckBox1 = check(altro, "DBCheckBox1", "Depositata", u"Pagamento depositato"_s);
    DBCheckBox6 = check(altro, "DBCheckBox6", "RitAccontoAziende", u"Rit. Acconto"_s);
    bv::layout::rigaCampo(gl, 0, u"Causale"_s, DBEdit6);
    bv::layout::rigaCampo(gl, 1, u"Note"_s, DBEdit3);
    gl->addWidget(DBCheckBox5, 2, 1);
    gl->addWidget(chkConaiAssolto, 3, 1);
    gl->addWidget(DBCheckBox1, 4, 1);
    gl->addWidget(DBCheckBox6, 5, 1);

    // The choices with consequences; a lookup emptied by Backspace or Delete gives a null key.
    const auto vuota = [](const QVariant& k) { return k.isNull() || k.toInt() == 0; };
    connect(DBLookupComboBox2, &bv::DBLookupComboBox::keyValueChanged, this, [this, vuota](const QVariant& k) {
        if (vuota(k)) {
            svuotaCliente();
        } else if (form_DB->Table7->locate(u"Id"_s, k)) {
            DBLookupComboBox2Click();
        }
    });
    connect(DBLookupComboBox6, &bv::DBLookupComboBox::keyValueChanged, this, [this, vuota](const QVariant& k) {
        if (!vuota(k)) {
            DBLookupComboBox6Click();
            return;
        }
        // No terms, no instalments: they go with their payment entries.
        EliminaScadenzeDocumento(form_DB->Connessione, idFattura());
        ricaricaScadenze();
        RecordModificato = 1;
    });
    connect(DBLookupComboBox4, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant&) { DBLookupComboBox4Click(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm7::PageControl1Change);
}

void TForm7::ricaricaScadenze()
{
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
}

void TForm7::svuotaCliente()
{
    bv::Dataset* t = form_DB->Table3;
    t->edit();
    for (const char* col : {"Cliente_ID", "Cliente", "DatiTrasmissione_FormatoTrasmissione", "ScissionePagamenti"})
        t->fieldByName(QString::fromLatin1(col)).clear();
    RecordModificato = 1;
}

void TForm7::DBLookupComboBox2Click()
{
    bv::Dataset* t = form_DB->Table3;
    bv::Dataset* clienti = form_DB->Table7;
    if (clienti->isEmpty()) return;
    const QVariantMap dati = DatiClienteDocumento(form_DB->Connessione, clienti->fieldByName(u"ID"_s).asInteger(),
                                                  opzioneBool(opz::RitenutaAcconto));
    t->edit();
    for (auto it = dati.begin(); it != dati.end(); ++it) t->fieldByName(it.key()).setValue(it.value());
    DBLookupComboBox6Click();
    RecordModificato = 1;
}

void TForm7::DBLookupComboBox6Click()
{
    if (form_DB->Table3->isEmpty()) return;
    rigeneraScadenzeDocumento(form_DB->Table3, form_DB->TableFatturaScadenze, tipo());
    RecordModificato = 1;
    const quint8 silenzioso = SalvataggioSilenzioso;
    SalvataggioSilenzioso = 1;
    spdSalvaClick();
    SalvataggioSilenzioso = silenzioso;
}

void TForm7::avvisaTroppeRate()
{
    ::avvisaTroppeRate();
}

void TForm7::DBLookupComboBox4Click()
{
    const QVariant banca = DBLookupComboBox4->keyValue();
    AggiornaBancaScadenze(form_DB->Connessione, banca.isNull() ? 0 : banca.toInt(), int(idFattura()),
                          form_DB->TableFatturaScadenze->isActive() ? form_DB->TableFatturaScadenze : nullptr);
    RecordModificato = 1;
}

void TForm7::spdTrovaClick()
{
    if (!sceltaCliente) return;
    const QVariant id = sceltaCliente();
    if (!id.isValid() || id.isNull()) return;
    if (!form_DB->Table7->locate(u"Id"_s, id)) return;
    {
        const QSignalBlocker b(DBLookupComboBox2);
        form_DB->Table3->edit();
        DBLookupComboBox2->setKeyValue(id);
    }
    DBLookupComboBox2Click();
}

QList<DetailForm::Controllo> TForm7::controlli()
{
    if (SalvataggioSilenzioso) return {};
    const QString errore = u"Messaggio di errore"_s;
    const QString giaUsato = numeroGiaUsato(form_DB->Table3, tipo());
    return {
        {DBEdit1, [this] { return DBEdit1->text().isEmpty(); }, u"Attenzione manca la data"_s, errore},
        {DBEdit2, [this] { return DBEdit2->text().isEmpty(); }, u"Attenzione manca il numero di fattura"_s, errore},
        {DBEdit2, [giaUsato] { return !giaUsato.isEmpty(); }, giaUsato, errore},
        {DBLookupComboBox2, [this] { return DBLookupComboBox2->currentText().isEmpty(); },
         u"Attenzione manca il cliente della fattura"_s, errore},
        {DBLookupComboBox6, [this] { return DBLookupComboBox6->currentText().isEmpty(); },
         u"Attenzione manca la Modalità di pagamento"_s, errore},
        {DBEdit7,
         [this] {
             return opzioneBool(opz::MarcaDaBolloDocumenti) &&
                    form_DB->Table3->fieldByName(u"ImportoMarcaBollo"_s).asFloat() > 0 && !DBCheckBox4->isChecked() &&
                    DBEdit7->text().isEmpty();
         },
         u"Attenzione manca il numero della marca da bollo"_s, errore},
    };
}

void TForm7::adattamenti()
{
    bv::Dataset* t = form_DB->Table3;
    t->edit();
    t->fieldByName(u"ConaiAssolto"_s).setValue(t->fieldByName(u"ConaiAssolto"_s).asBoolean());
    t->fieldByName(u"Carico"_s).setValue(false);
}

void TForm7::uscitaCampo(QWidget* campo)
{
    if (RecordModificato && (campo == DBEdit1 || campo == DBEdit2 || campo == DBSerie)) ControllaDataNumeroFattura();
}

void TForm7::ControllaDataNumeroFattura()
{
    if (DBEdit1->text().isEmpty() || DBEdit2->text().isEmpty()) return;
    const QDate data = QDate::fromString(DBEdit1->text(), u"dd/MM/yyyy"_s);
    bool ok = false;
    const int numero = DBEdit2->text().toInt(&ok);
    if (!data.isValid() || !ok) return;
    const QVariant precedente =
        DocumentoPrecedenteDataSuccessiva(form_DB->Connessione, tipo(), numero, data, DBSerie->currentText());
    avvisaDocumentoPrecedente(precedente);
}

void TForm7::SpeedButton1Click()
{
    stampaDocumento(form_DB->Table3, tipo());
}

void TForm7::SpeedButton3Click()
{
    bv::Dataset* t = form_DB->Table3;
    if (t->isEmpty()) return;
    if (!salvaTestata()) return;
    AggiornaTotaliDocumento(form_DB->Connessione, tipo(), idFattura());
    t->requery();
    ricaricaScadenze();
}

void TForm7::dettaglio(const std::function<void()>& apri, bv::Dataset* lista, const char* colonna, const char* chiave)
{
    const int id = form_DB->Table3->isEmpty() ? 0 : form_DB->Table3->fieldByName(QString::fromLatin1(colonna)).asInteger();
    if (id < 1 || !apri) return;
    if (lista->locate(QString::fromLatin1(chiave), id)) apri();
}

void TForm7::spdInserisciDettClick() { paginaRighe->aggiungiDaScelta(); }
void TForm7::Edit2KeyPress() { paginaRighe->aggiungiPerBarre(Edit2); }
void TForm7::Edit1KeyPress() { paginaRighe->aggiungiPerCodice(Edit1); }
void TForm7::spdArticoloNonArchivioClick() { paginaRighe->aggiungiLibera(); }
void TForm7::SpeedButton18Click() { paginaRighe->aggiungiSpeseTrasporto(); }
void TForm7::SpeedButton25Click() { paginaRighe->aggiungiSpeseIncasso(); }
void TForm7::spdEliminaDettClick() { paginaRighe->elimina(); }
void TForm7::spdAvantiDettClick() { paginaRighe->modifica(); }

void TForm7::spdFatturaElettronicaClick()
{
    esportaFatturaPA(this, tipo(), form_DB->Table3->isEmpty() ? QVariant() : QVariant(idFattura()));
}
