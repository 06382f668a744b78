// The tabs of the options form and their controls.
#include "core/forms/TfrmOpzioni.h"

#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/FieldMechanics.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using bv::FieldMechanics;

namespace {

// One row of a tab: its caption, then its field with the buttons that go beside it.
void riga(bv::layout::Campi& f, const QString& caption, std::initializer_list<QWidget*> controlli)
{
    // The first widget becomes the row's field and the rest go beside it as a list, so {edit, b1,
    // b2} gives one field and two buttons. The list must hold at least one widget because its
    // first element is dereferenced unconditionally; a single widget yields an empty button list.
    f.aggiungi(caption, *controlli.begin(), QList<QWidget*>(controlli.begin() + 1, controlli.end()));
}

// The shared mechanics less the focus colour / less the clearing key.
constexpr FieldMechanics::Mechanics kLookupSenzaColore =
    FieldMechanics::MoveOnEnter | FieldMechanics::MoveOnArrows | FieldMechanics::ClearLookup;
// For a lookup that must not be emptied from the keyboard: ClearLookup is left out while the focus
// colour and the Enter and arrow movement stay. Used for PrezziarCampoUnico.
constexpr FieldMechanics::Mechanics kLookupSenzaCancella =
    FieldMechanics::FocusColour | FieldMechanics::MoveOnEnter | FieldMechanics::MoveOnArrows;
// Movement by Enter and arrows alone, with neither focus colour nor clearing key. It is given to
// check boxes, where there is no lookup key to clear.
constexpr FieldMechanics::Mechanics kTastiNavigazione = FieldMechanics::MoveOnEnter | FieldMechanics::MoveOnArrows;

}  // namespace

// Creates an edit already bound to its column, on the company row (Table12) when company is true
// and on the options row otherwise. The column name doubles as the object name, so code that finds
// a control by object name uses the column's name. form_DB must exist before any tab is built,
// since it is dereferenced here.
bv::DBEdit* TfrmOpzioni::edit(const QString& column, bool company)
{
    auto* e = new bv::DBEdit(this);
    e->setObjectName(column);
    e->setDataSource(company ? form_DB->Table12 : form_DB->TableOpzioni, column);
    return e;
}

// The check box counterpart of edit(): same choice of row and same naming by column, with the
// caption carried by the box itself. That is why callers hand the result to a caption-less row of
// the layout.
bv::DBCheckBox* TfrmOpzioni::check(const QString& caption, const QString& column, bool company)
{
    auto* c = new bv::DBCheckBox(caption, this);
    c->setObjectName(column);
    c->setDataSource(company ? form_DB->Table12 : form_DB->TableOpzioni, column);
    return c;
}

// Two sources meet here: column, on the options or company row, receives the chosen key, while
// listQuery names the form_DB query that supplies the choices. listKey is the list column whose
// value is stored and listShown the one the user reads. With TableIva, "Id" and "Descrizione",
// picking a rate stores its Id in Iva_Id and shows its description.
bv::DBLookupComboBox* TfrmOpzioni::lookup(const QString& column, const QString& listQuery, const QString& listKey,
                                          const QString& listShown, bool company)
{
    auto* l = new bv::DBLookupComboBox(this);
    l->setObjectName(column);
    l->setDataSource(company ? form_DB->Table12 : form_DB->TableOpzioni, column);
    l->setListSource(form_DB->query(listQuery), listKey, listShown);
    return l;
}

// Makes the small "..." button that stands beside a field. A null handler leaves it unconnected,
// for callers that need a lambda because the action takes an argument or depends on the row; such
// a caller must connect clicked itself or the button does nothing.
QToolButton* TfrmOpzioni::pulsante(const QString& objectName, const QString& hint, void (TfrmOpzioni::*handler)())
{
    auto* b = new QToolButton(this);
    b->setObjectName(objectName);
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    if (handler) connect(b, &QToolButton::clicked, this, handler);
    return b;
}

// Makes a captioned command button. Unlike pulsante(), it connects without testing the handler, so
// a real member function must be passed.
QPushButton* TfrmOpzioni::bottone(const QString& objectName, const QString& caption, void (TfrmOpzioni::*handler)())
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
}

// Builds the general tab from top to bottom, in the order the rows appear. Most controls are bound
// to the options row by edit(), check() and lookup(); the password field and the two plain combo
// boxes are not, so their contents have to be loaded and stored by the form's own code.
void TfrmOpzioni::creaGenerale(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto f = bv::layout::Campi::elenco(v);
    // Created directly and not through edit(), so it has no data source: typing here does not put
    // the options row in editing, and the text reaches no column by itself.
    PasswordAmministratore = new QLineEdit(this);
    PasswordAmministratore->setObjectName(QStringLiteral("PasswordAmministratore"));
    PasswordAmministratore->setEchoMode(QLineEdit::Password);
    riga(f, QStringLiteral("Password Amministratore"), {PasswordAmministratore});
    Spese_di_Trasporto = edit(QStringLiteral("Spese_di_Trasporto"));
    riga(f, QStringLiteral("Spese di Trasporto (Iva incluso)"), {Spese_di_Trasporto});
    Spese_di_Incasso = edit(QStringLiteral("Spese_di_Incasso"));
    riga(f, QStringLiteral("Spese di Incasso (Iva incluso)"), {Spese_di_Incasso});
    f.riga(check(QStringLiteral("In Fatturazione calcola le spese di trasporto in Percentuale"),
                    QStringLiteral("SpeseTrasporto_Percentuale")));
    bv::DBEdit* percentuale = edit(QStringLiteral("SpeseTrasporto_Percentuale_Valore"));
    // DecimalComma is added to the mechanics the edit already has. Passing the flag alone would
    // drop the others, such as movement by Enter if the edit has it.
    FieldMechanics::setMechanics(percentuale, FieldMechanics::mechanics(percentuale) | FieldMechanics::DecimalComma);
    riga(f, QStringLiteral("Percentuale spese trasporto"), {percentuale});

    // Left empty on purpose: the captions come from SchedeFinestraPrincipale, which the owner may
    // set after this form is built.
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    riga(f, QStringLiteral("Tab iniziale "), {ComboBox1});
    cmbAzioneImportazioneVCard = new QComboBox(this);
    cmbAzioneImportazioneVCard->setObjectName(QStringLiteral("cmbAzioneImportazioneVCard"));
    // The item's position is the value carried, so the order is part of the data: 0 asks for
    // confirmation, 1 skips the record, 2 updates automatically. New choices belong at the end;
    // one inserted at the front would turn a carried 1 from skip into ask.
    cmbAzioneImportazioneVCard->addItems({QStringLiteral("Chiedi conferma"), QStringLiteral("Salta il record"),
                                          QStringLiteral("Aggiorna automaticamente")});
    riga(f, QStringLiteral("Azione Importazione VCard su duplicati"), {cmbAzioneImportazioneVCard});

    // Both payment lookups draw on this one list but write to separate columns, ModPagamento_Id
    // for customer documents and Carico_ModPagamento_Id for supplier documents.
    const QString modPaga = QStringLiteral("TableModPaga");
    bv::DBLookupComboBox* clienti =
        lookup(QStringLiteral("ModPagamento_Id"), modPaga, QStringLiteral("Id"), QStringLiteral("Descrizione"));
    bv::DBLookupComboBox* fornitori =
        lookup(QStringLiteral("Carico_ModPagamento_Id"), modPaga, QStringLiteral("Id"), QStringLiteral("Descrizione"));
    // The whole set is replaced here, not extended, so both lookups lose the focus colour and keep
    // the clearing key, with which a default payment method can be removed.
    FieldMechanics::setMechanics(clienti, kLookupSenzaColore);
    FieldMechanics::setMechanics(fornitori, kLookupSenzaColore);
    riga(f, QStringLiteral("Modalità di pagamento standard per i documenti clienti"), {clienti});
    riga(f, QStringLiteral("Modalità di pagamento standard per i documenti fornitori"), {fornitori});

    f.riga(check(QStringLiteral("Crea automaticamente Codice Barre"), QStringLiteral("AutoCodBarre")));
    bv::DBCheckBox* filtra =
        check(QStringLiteral("In Fatture di Acquisto filtra per Fornitore"), QStringLiteral("CaricoFiltraFornitore"));
    // Replaces the box's mechanics with the movement keys alone, so it takes no focus colour,
    // unlike boxes left with their defaults.
    FieldMechanics::setMechanics(filtra, kTastiNavigazione);
    f.riga(filtra);
    f.riga(check(QStringLiteral("Promemoria delle scadenze"), QStringLiteral("PromemoriaScadenze")));
    f.riga(check(QStringLiteral("Automaticamente aggiorna i prezzi degli articoli dalle fatture di acquisto"),
                    QStringLiteral("AggiornaPrezzi_FatturaAcquisto")));
    f.riga(check(
        QStringLiteral("Automaticamente aggiorna le date di inserimento degli articoli dai Documenti di acquisto"),
        QStringLiteral("AggiornaDataInserimento_DocumentiAcquisto")));
    f.riga(check(QStringLiteral("Utilizza le promozioni"), QStringLiteral("Promozioni")));
    f.riga(check(QStringLiteral("Utilizza i listini"), QStringLiteral("Listini")));
    f.riga(check(QStringLiteral("Gestisci taglie e colori"), QStringLiteral("GestioneTaglieColori")));
    f.riga(check(QStringLiteral("Incrementa il numero di riga nei documenti clienti"),
                    QStringLiteral("IncrementaNumeroRigaArticoli")));
    // The stretch absorbs the spare height, which keeps the rows packed at the top when the window
    // is taller than the tab needs.
    v->addStretch();
}

// Builds the picture area and its command row. The image control is bound to the company row, not
// the options row, so the commands that change the picture first put Table12 in editing.
void TfrmOpzioni::creaLogo(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    DBImage1 = new bv::DBImage(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setDataSource(form_DB->Table12, QStringLiteral("Logo"));
    // The minimum also sets a floor for scans, which are scaled to the control's current size: for
    // an area of 320 by 240, a 1000 by 1000 scan has to come down to 240 by 240 to keep its
    // proportions.
    DBImage1->setMinimumSize(320, 240);
    // Initial state only: acquiring a scan turns stretching off, because that picture has already
    // been scaled to fit the area.
    DBImage1->setStretch(true);
    // Stretch factor 1 gives the picture the tab's spare height; the button row below keeps its
    // natural height.
    v->addWidget(DBImage1, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(bottone(QStringLiteral("Button6"), QStringLiteral("Carica da File"), &TfrmOpzioni::Button6Click));
    h->addWidget(bottone(QStringLiteral("Button7"), QStringLiteral("Acquisisci"), &TfrmOpzioni::Button7Click));
    h->addWidget(bottone(QStringLiteral("Button8"), QStringLiteral("Salva come immagine"), &TfrmOpzioni::Button8Click));
    h->addWidget(bottone(QStringLiteral("Button9"), QStringLiteral("Cancella"), &TfrmOpzioni::Button9Click));
    h->addWidget(
        bottone(QStringLiteral("btnModificaLogo"), QStringLiteral("Modifica il Logo"), &TfrmOpzioni::btnModificaLogoClick));
    v->addLayout(h);
}

// Fills the left column from a table of default accounts and the right one with single settings.
// Account fields are generated in a loop, so a further default account needs only a new entry in
// kConti, provided its column exists in the options row.
void TfrmOpzioni::creaContabilita(QWidget* tab)
{
    // Two columns: the accounts' group beside the other settings, so the tab fits a small screen.
    auto* colonne = new QHBoxLayout(tab);
    auto* sinistra = new QVBoxLayout;
    auto* v = new QVBoxLayout;
    colonne->addLayout(sinistra, 1);
    colonne->addLayout(v, 1);
    auto conti = bv::layout::Campi::elencoInGruppo(sinistra, QStringLiteral("Conti predefiniti"));
    sinistra->addStretch();
    // One generated row: the button's object name, the caption shown, and the options column that
    // both the lookup and the button write.
    struct Conto {
        const char* pulsante;
        const char* etichetta;
        const char* colonna;
    };
    // The button numbers follow no order, so the three strings of an entry must be moved together.
    // The first entry, for example, yields a lookup named
    // conto_ID_Predefinito_su_FattureAcquisto_Merce with SpeedButton14 beside it, under "Fatture
    // di Acquisto - Merce". Two entries with one column would edit the same value twice.
    static const Conto kConti[] = {
        {"SpeedButton14", "Fatture di Acquisto - Merce", "conto_ID_Predefinito_su_FattureAcquisto_Merce"},
        {"SpeedButton10", "Fatture di Acquisto - Spese di trasporto", "conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto"},
        {"SpeedButton11", "Fatture di Acquisto - Spese di Incasso", "conto_ID_Predefinito_su_FattureAcquisto_SpeseIncasso"},
        {"SpeedButton1", "Fatture di Vendita - Merce", "conto_ID_Predefinito_su_FattureVendita_Merce"},
        {"SpeedButton2", "Corrispettivi", "conto_ID_Predefinito_su_Corrispettivi"},
        {"SpeedButton3", "Fatture di Vendita - Spese di trasporto", "conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto"},
        {"SpeedButton4", "Fatture di Vendita - spese di Incasso", "conto_ID_Predefinito_su_FattureVendita_SpeseIncasso"},
        {"SpeedButton15", "Note di Credito di Vendita - Merce", "conto_ID_Predefinito_su_NoteCreditoVendita_Merce"},
        {"SpeedButton13", "Note di Credito di Vendita - Spese di trasporto",
         "conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto"},
        {"SpeedButton12", "Note di Credito di Vendita - spese di Incasso",
         "conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso"},
        {"SpeedButton18", "Note di credito da Fornitori - Merce", "conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce"},
        {"SpeedButton17", "Note di credito da Fornitori - Spese di trasporto",
         "conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto"},
        {"SpeedButton16", "Note di credito da Fornitori - Spese di Incasso",
         "conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso"},
    };
    for (const Conto& c : kConti) {
        bv::DBLookupComboBox* l = lookup(QString::fromLatin1(c.colonna), QStringLiteral("TableContabilitaCercaConti"),
                                         QStringLiteral("Id"), QStringLiteral("Conto"));
        // No handler is passed because the member functions pulsante() accepts take no argument,
        // and the action must know which column it fills. The lambda below supplies that.
        QToolButton* b = pulsante(QString::fromLatin1(c.pulsante), QStringLiteral("Cerca il tipo di Conto"), nullptr);
        // A dynamic property marks the button as an account picker, so it can be recognised among
        // the form's other buttons without relying on its number.
        b->setProperty("bvSceltaConto", true);
        // Read once, while the tab is being built: a picker registered later does not enable the
        // button by itself.
        b->setEnabled(bool(ScegliConto));
        // A separate copy for the lambda, which captures it by value. The click comes long after
        // the loop has ended, so a reference to this local would dangle.
        const QString colonna = QString::fromLatin1(c.colonna);
        connect(b, &QToolButton::clicked, this, [this, colonna] {
            // The hook is static and can change after the button was enabled. Calling an empty
            // std::function throws std::bad_function_call, hence the second test.
            if (!ScegliConto) return;
            const QVariant conto = ScegliConto();
            // A null choice returns before the row is touched, so cancelling the picker neither
            // changes the column nor starts an edit.
            if (conto.isNull()) return;
            bv::Dataset& opzioni = *form_DB->TableOpzioni;
            // Only a browsing row is switched to editing. If the user has already changed another
            // option, the row is in editing and the account simply joins the pending changes.
            if (opzioni.state() == bv::Dataset::State::Browse) opzioni.edit();
            opzioni.fieldByName(colonna).setValue(conto);
        });
        // The captions are read as UTF-8, so an accented letter may be used in them; the object
        // and column names above are read as Latin-1 and should stay plain ASCII.
        riga(conti, QString::fromUtf8(c.etichetta), {l, b});
    }

    auto f = bv::layout::Campi::elenco(v);
    DBLookupComboBox21 =
        lookup(QStringLiteral("Iva_Id"), QStringLiteral("TableIva"), QStringLiteral("Id"), QStringLiteral("Descrizione"));
    // Overrides the name lookup() has just set, so this control is found as "DBLookupComboBox21"
    // and not as "Iva_Id".
    DBLookupComboBox21->setObjectName(QStringLiteral("DBLookupComboBox21"));
    // The rate is held in two places: the binding stores the key in Iva_Id, and this connection
    // looks after the AliquotaIva option beside it. An emptied key writes null there directly, so
    // no rate is left behind without its key; a real key goes through DBLookupComboBox21Click.
    connect(DBLookupComboBox21, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& key) {
        if (bv::isEmptyKey(key)) scriviOpzione(Opzione::AliquotaIva, QVariant());
        else DBLookupComboBox21Click();
    });
    riga(f, QStringLiteral("Aliquota Iva standard"), {DBLookupComboBox21});
    riga(f, QStringLiteral("Saldo iniziale prima nota"), {edit(QStringLiteral("SaldoInizialePrimaNota"))});
    riga(f, QStringLiteral("Corrispettivi da:"),
         {lookup(QStringLiteral("TipologiaContabilitaCorrispettivi_Id"),
                 QStringLiteral("TableTipologiaContabilitaCorrispettivi"), QStringLiteral("Id"),
                 QStringLiteral("Descrizione"))});
    f.riga(check(QStringLiteral("Applica la marca da bollo nei documenti"), QStringLiteral("MarcaDaBolloDocumenti")));
    riga(f, QStringLiteral("Importo marca da bollo"), {edit(QStringLiteral("ImportoMarcaBollo"))});
    riga(f, QStringLiteral("Limite marca da bollo"), {edit(QStringLiteral("LimiteMaxMarcaBollo"))});
    f.riga(check(QStringLiteral("Virtuale"), QStringLiteral("MarcaBolloVirtuale")));
    f.riga(check(QStringLiteral("Usa una sola numerazione per Fatture e Note credito"),
                    QStringLiteral("NumerazioneUnicaNoteCredito")));
    f.riga(check(QStringLiteral("Duplica pagamenti della fatturazione in prima nota"),
                    QStringLiteral("DuplicaFatturazioneInPrimaNota")));
    f.riga(check(QStringLiteral("usa la Ritenuta di acconto"), QStringLiteral("RitenutaAcconto")));
    f.riga(check(QStringLiteral("Chiusura iva mensile"), QStringLiteral("ChiusuraIvaMensile")));
    bv::DBLookupComboBox* banca =
        lookup(QStringLiteral("Bank_ID"), QStringLiteral("Table5"), QStringLiteral("Id"), QStringLiteral("Banca"));
    riga(f, QStringLiteral("Banca predefinita"), {banca});
    f.riga(check(QStringLiteral("Verifica gli importi prima di esportare fatture elettroniche"),
                    QStringLiteral("VerificaCoerenza_FattureElett_PrimaEsportazione")));
    // The one setting on this tab that belongs to the company row: the final true binds it to
    // Table12, so changing it puts that row in editing and not the options row.
    f.riga(check(QStringLiteral("Usa più serie di fatturazione"), QStringLiteral("FatturazioneMultipla"), true));
    auto* h = new QHBoxLayout;
    h->addWidget(bottone(QStringLiteral("Button1"), QStringLiteral("Cambia tutti gli articoli"), &TfrmOpzioni::Button1Click));
    h->addWidget(bottone(QStringLiteral("Button3"), QStringLiteral("Serie fatturazioni"), &TfrmOpzioni::Button3Click));
    v->addLayout(h);
    v->addStretch();
}

// Stacks a list, a group box, a second list and the privacy memo. The second list is begun after
// the group so that its row comes below it; a row added to f would appear above.
void TfrmOpzioni::creaStampa(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto f = bv::layout::Campi::elenco(v);
    f.riga(check(QStringLiteral("Includi prezzo Articoli nei preventivi"), QStringLiteral("PrezzoPreventivo")));
    f.riga(check(QStringLiteral("Stampa i prezzi negli Ordini dei Fornitori"), QStringLiteral("PrezzoOrdini")));
    f.riga(check(QStringLiteral("In tutti i documenti utilizza i totali riga comprensivi di iva"),
                    QStringLiteral("DocumentiRigaIvato")));
    f.riga(check(QStringLiteral("Utilizza nelle stampe direttamente la Stampante di Default"),
                    QStringLiteral("StampanteDefault")));
    // Held in a variable only because its mechanics are replaced before it is placed.
    bv::DBCheckBox* piccole = check(QStringLiteral("Stampa Etichette Piccole"), QStringLiteral("EtichettePiccole"));
    FieldMechanics::setMechanics(piccole, kTastiNavigazione);
    f.riga(piccole);

    auto meteor = bv::layout::Campi::elencoInGruppo(v, QStringLiteral("Stampanti Meteor - Programma  MetLabel"));
    // A braced list is evaluated left to right, so the edit is created before its button. Qt's
    // default tab order follows creation order, which takes the focus from the path to the button
    // that looks it up.
    riga(meteor, QStringLiteral("Percorso Programma  MetLabel"),
         {edit(QStringLiteral("MeteorProgramma")),
          pulsante(QStringLiteral("SpeedButton5"), QStringLiteral("Trova il programma Metlabel"),
                   &TfrmOpzioni::SpeedButton5Click)});
    riga(meteor, QStringLiteral("Percorso File di scambio"),
         {edit(QStringLiteral("MeteorFileTesto")),
          pulsante(QStringLiteral("SpeedButton6"), QStringLiteral("Trova il file di testo di scambio"),
                   &TfrmOpzioni::SpeedButton6Click)});

    auto g = bv::layout::Campi::elenco(v);
    // The list's Valore is what TipoCodiceBarre stores, not an Id, so changing a Valore in that
    // list detaches the options that already hold it.
    riga(g, QStringLiteral("Tipo Bar Code predefinito per etichette adesive"),
         {lookup(QStringLiteral("TipoCodiceBarre"), QStringLiteral("TableTipoCodiciBarre"), QStringLiteral("Valore"),
                 QStringLiteral("Descrizione"))});

    // Memos have no helper like edit(), so the name and the binding to the options row are set by
    // hand, following the same rule of naming by column.
    auto* informativa = new bv::DBMemo(this);
    informativa->setObjectName(QStringLiteral("InformativaPrivacy"));
    informativa->setDataSource(form_DB->TableOpzioni, QStringLiteral("InformativaPrivacy"));
    bv::layout::Campi::elenco(v, 1, true)
        .aggiungi(QStringLiteral("Informativa privacy (stampata nelle schede di clienti, fornitori e "
                                 "personale, dopo i dati della ditta come titolare del trattamento)"),
                  informativa);
}

// Builds the mail server group and, below it, the default message text. User name, password and
// the authentication box are kept in members because the form's checks need them together; the
// remaining fields are reached through their columns.
void TfrmOpzioni::creaEmail(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto f = bv::layout::Campi::elencoInGruppo(v, QStringLiteral("Parametri Smtp"));
    riga(f, QStringLiteral("Nome Server SMTP"), {edit(QStringLiteral("SmtpHost"))});
    riga(f, QStringLiteral("Porta"), {edit(QStringLiteral("SmtpPorta"))});
    riga(f, QStringLiteral("Email Mittente"), {edit(QStringLiteral("SmtpMittenteEmail"))});
    SmtpUserName = edit(QStringLiteral("SmtpUserName"));
    riga(f, QStringLiteral("Username"), {SmtpUserName});
    SmtpPassword = edit(QStringLiteral("SmtpPassword"));
    // Masks the characters on screen only; the binding to the SmtpPassword column works as for any
    // other edit.
    SmtpPassword->setEchoMode(QLineEdit::Password);
    riga(f, QStringLiteral("Password"), {SmtpPassword});
    SmtpAutenticazioneServer =
        check(QStringLiteral("Autenticazione Server Necessaria"), QStringLiteral("SmtpAutenticazioneServer"));
    f.riga(SmtpAutenticazioneServer);
    f.riga(check(QStringLiteral("Il Server Necessa di una connessione protetta"), QStringLiteral("SmtpCriptato")));
    // Plain combo box with no data source: choosing an item leaves the options row untouched until
    // the form's own code carries the index over.
    cmbSmtpCriptaggioTipo = new QComboBox(this);
    cmbSmtpCriptaggioTipo->setObjectName(QStringLiteral("cmbSmtpCriptaggioTipo"));
    // The position is what is carried, so SSLv2 is 0, SSLv23 is 1, SSLv3 is 2 and TLSv1 is 3.
    // Removing the first entry would make a carried 3 point past the end, and sorting the list
    // would change the meaning of existing settings.
    cmbSmtpCriptaggioTipo->addItems(
        {QStringLiteral("SSLv2"), QStringLiteral("SSLv23"), QStringLiteral("SSLv3"), QStringLiteral("TLSv1")});
    riga(f, QStringLiteral("Tipo Criptaggio"), {cmbSmtpCriptaggioTipo});
    auto* testo = new bv::DBMemo(this);
    testo->setObjectName(QStringLiteral("EmailTestoDefault"));
    testo->setDataSource(form_DB->TableOpzioni, QStringLiteral("EmailTestoDefault"));
    bv::layout::Campi::elenco(v, 1, true).aggiungi(QStringLiteral("testo default Email"), testo);
}

// Builds the electronic invoice settings, all bound to the options row. Only the export folder has
// buttons beside it, each passed without a hint, so they show no tooltip of their own.
void TfrmOpzioni::creaFatturaElettronica(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto f = bv::layout::Campi::elenco(v);
    f.riga(check(QStringLiteral("Aggiorna automaticamente i dati anagrafici dei dati quando si importano le "
                                   "fatture elettroniche xml"),
                    QStringLiteral("AggiornaAutomaticamenteInformazioniDaXml")));
    f.riga(check(QStringLiteral("Importa dalle fatture elettroniche anche i ddt collegati ai documenti"),
                    QStringLiteral("InserisciDdt_Da_FattureElettroniche")));
    f.riga(check(QStringLiteral("Aggiorna gli articoli senza aggiungerne di nuovi se non vengono trovati"),
                    QStringLiteral("AggiornaSoltanto_Articoli_Xml")));
    riga(f, QStringLiteral("Percentuale di ricarico standard "), {edit(QStringLiteral("PercentualeRicarico_Articoli_Xml"))});
    riga(f, QStringLiteral("Cartella Esp. Fatture Elett."),
         {edit(QStringLiteral("CartellaEsportazioneFattureElettroniche")),
          pulsante(QStringLiteral("SpeedButton9"), {}, &TfrmOpzioni::SpeedButton9Click),
          pulsante(QStringLiteral("SpeedButton21"), {}, &TfrmOpzioni::SpeedButton21Click)});
    f.riga(check(QStringLiteral("Ultimo Numero di trasmissione da opzione e non da fattura"),
                    QStringLiteral("NumeroTrasmissione_da_Opzioni")));
    bv::DBEdit* numero = edit(QStringLiteral("UltimoNumeroTrasmissione"));
    // Adds the decimal comma handling to the existing mechanics, as for the transport percentage
    // on the general tab.
    FieldMechanics::setMechanics(numero, FieldMechanics::mechanics(numero) | FieldMechanics::DecimalComma);
    riga(f, QStringLiteral("N°"), {numero});
    riga(f, QStringLiteral("Indirizzo Enti IPA"), {edit(QStringLiteral("IndirizzoIpaEnti"))});
    riga(f, QStringLiteral("Indirizzo Uffici Fatturazione IPA"), {edit(QStringLiteral("IndirizzoIpaUffici"))});
    v->addStretch();
}

// Builds the cash register settings in three blocks: general rows, a group for one make of
// register, and the network rows. The last block is a new list so that it stays below the group.
void TfrmOpzioni::creaCassa(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto f = bv::layout::Campi::elenco(v);
    riga(f, QStringLiteral("Tipo Registratore"),
         {lookup(QStringLiteral("RegistratoreCassa_ID"), QStringLiteral("TableRegistratoriCassa"), QStringLiteral("Id"),
                 QStringLiteral("Descrizione"))});
    // Kept in a member, unlike its neighbours, because the form's checks work on this field.
    LunghezzaDescrScontrino = edit(QStringLiteral("LunghezzaDescrScontrino"));
    riga(f, QStringLiteral("Lunghezza caratteri descrizione articoli"), {LunghezzaDescrScontrino});
    f.riga(check(QStringLiteral("Stampa Codice e Descrizione articolo"),
                    QStringLiteral("StampaScontrinoCodice_Descrizione")));
    riga(f, QStringLiteral("Porta Seriale"), {edit(QStringLiteral("numeroComRegCassa"))});
    f.riga(check(QStringLiteral("Reparto da Tabella Iva"), QStringLiteral("StampaScontrinoReparto_DaIVA")));
    auto olivetti = bv::layout::Campi::elencoInGruppo(v, QStringLiteral("Solo olivetti"));
    olivetti.riga(check(QStringLiteral("Emetti Scontrino Fiscale"), QStringLiteral("ScontrinoFiscale")));
    auto g = bv::layout::Campi::elenco(v);
    riga(g, QStringLiteral("Indirizzo remoto"), {edit(QStringLiteral("Registratore_Cassa_IP"))});
    riga(g, QStringLiteral("Porta Remota"), {edit(QStringLiteral("Registratore_Cassa_PortaRemota"))});
    riga(g, QStringLiteral("Porta Locale"), {edit(QStringLiteral("Registratore_Cassa_PortaLocale"))});
    v->addStretch();
}

// Mixes two records on one tab: the FTP group and the software choice are bound to the options
// row, the MySQL group to the company row. Edits here can therefore leave both datasets with
// pending changes, and both have to be posted or cancelled.
void TfrmOpzioni::creaEcommerce(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto ftp = bv::layout::Campi::elencoInGruppo(v, QStringLiteral("Dati FTP"));
    riga(ftp, QStringLiteral("Host"), {edit(QStringLiteral("ftpHost"))});
    riga(ftp, QStringLiteral("Porta"), {edit(QStringLiteral("ftpPorta"))});
    riga(ftp, QStringLiteral("Username"), {edit(QStringLiteral("ftpUsername"))});
    ftpPassword = edit(QStringLiteral("ftpPassword"));
    ftpPassword->setEchoMode(QLineEdit::Password);
    riga(ftp, QStringLiteral("Password"), {ftpPassword});
    riga(ftp, QStringLiteral("Cartella"), {edit(QStringLiteral("ftpDirectory"))});
    riga(ftp, QStringLiteral("File Upload"), {edit(QStringLiteral("ftpFileUpload"))});
    riga(ftp, QStringLiteral("File Download"), {edit(QStringLiteral("ftpFileDownload"))});

    auto mysql = bv::layout::Campi::elencoInGruppo(v, QStringLiteral("Dati Mysql"));
    // The true passed for each field of this group selects Table12. Left out, the control would
    // look for a column of that name in the options row.
    riga(mysql, QStringLiteral("NomeHost"), {edit(QStringLiteral("NomeHostOnline"), true)});
    riga(mysql, QStringLiteral("NomeDbOnline"), {edit(QStringLiteral("NomeDbOnline"), true)});
    riga(mysql, QStringLiteral("Utente"), {edit(QStringLiteral("UtenteDbOnline"), true)});
    PasswordDbOnline = edit(QStringLiteral("PasswordDbOnline"), true);
    PasswordDbOnline->setEchoMode(QLineEdit::Password);
    riga(mysql, QStringLiteral("PasswordDbOnline"), {PasswordDbOnline});
    riga(mysql, QStringLiteral("Porta"), {edit(QStringLiteral("PortaDbOnline"), true)});
    riga(mysql, QStringLiteral("Precodice Tabelle database"), {edit(QStringLiteral("PreCodice_DBOscommerce"), true)});

    auto tipo = bv::layout::Campi::elencoInGruppo(v, QStringLiteral("Tipo Ecommerce"));
    bv::DBLookupComboBox* software = lookup(QStringLiteral("Ecommerce_Id"), QStringLiteral("TableSoftwareEcommerce"),
                                            QStringLiteral("Id"), QStringLiteral("Descrizione"));
    // Takes away the focus colour but keeps the clearing key, so the shop software can be set back
    // to none.
    FieldMechanics::setMechanics(software, kLookupSenzaColore);
    riga(tipo, QStringLiteral("Software e-commerce"), {software});
    v->addStretch();
}

// Gathers the settings that fit no other tab: export format and folders, the default customer, and
// the bar code and TecDoc options. Apart from PrezziarCampoUnico, which is on the company row, the
// controls are bound to the options row.
void TfrmOpzioni::creaAltro(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto f = bv::layout::Campi::elenco(v);
    // Stores the list's Valore on the company row; the description is only what the user sees.
    bv::DBLookupComboBox* campoUnico = lookup(QStringLiteral("PrezziarCampoUnico"), QStringLiteral("TableCampoUnico"),
                                              QStringLiteral("Valore"), QStringLiteral("Descrizione"), true);
    // Without ClearLookup the clearing key has no effect here, so the keyboard shortcut that
    // empties other lookups cannot leave this field without a value.
    FieldMechanics::setMechanics(campoUnico, kLookupSenzaCancella);
    riga(f, QStringLiteral("Campo Univoco"), {campoUnico});
    DBLookupComboBox18 = lookup(QStringLiteral("TipoEsportazione"), QStringLiteral("TableTipoEsportazioniCrystalReport"),
                                QStringLiteral("Numero"), QStringLiteral("Descrizione"));
    // Replaces the column name set by lookup(), as for the VAT rate lookup.
    DBLookupComboBox18->setObjectName(QStringLiteral("DBLookupComboBox18"));
    // Keeps a second option in step with the key, as for the VAT rate: the binding stores Numero
    // in TipoEsportazione, while EstensioneEsportazione is set to null here when the key is
    // emptied, or handled by DBLookupComboBox18Click when there is one. Without the first branch
    // an old extension would outlive its format.
    connect(DBLookupComboBox18, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& key) {
        if (bv::isEmptyKey(key)) scriviOpzione(Opzione::EstensioneEsportazione, QVariant());
        else DBLookupComboBox18Click();
    });
    riga(f, QStringLiteral("Formato di esportazione"), {DBLookupComboBox18});
    riga(f, QStringLiteral("Cartella Esp. Documenti"),
         {edit(QStringLiteral("CartellaEsportazioneDocumenti")),
          pulsante(QStringLiteral("SpeedButton20"), {}, &TfrmOpzioni::SpeedButton20Click),
          pulsante(QStringLiteral("SpeedButton19"), {}, &TfrmOpzioni::SpeedButton19Click)});
    // An empty folder leaves the pictures at the paths the articles store.
    QToolButton* sceltaImmagini = pulsante(QStringLiteral("btnCartellaImmagini"), {}, nullptr);
    // Connected by hand because scegliCartella() needs to be told which option to fill, and
    // pulsante() accepts only functions without arguments. With this as context the connection
    // ends with the form.
    connect(sceltaImmagini, &QToolButton::clicked, this, [this] { scegliCartella(Opzione::CartellaImmagini); });
    riga(f, QStringLiteral("Cartella Immagini"), {edit(QStringLiteral("CartellaImmagini")), sceltaImmagini});

    auto scarico = bv::layout::Campi::elencoInGruppo(v, QStringLiteral("Cliente predefinito per lo scarico"));
    // The caption is empty because the group's title already names the field. The lookup stores
    // the Id from Table7 in Scarico_Cliente_id and shows the customer's name.
    riga(scarico, QString(),
         {lookup(QStringLiteral("Scarico_Cliente_id"), QStringLiteral("Table7"), QStringLiteral("Id"),
                 QStringLiteral("Cliente")),
          pulsante(QStringLiteral("SpeedButton7"), {}, &TfrmOpzioni::SpeedButton7Click),
          pulsante(QStringLiteral("SpeedButton8"), {}, &TfrmOpzioni::SpeedButton8Click)});

    // A new list, so that these rows come below the customer group and not above it with those of
    // f.
    auto g = bv::layout::Campi::elenco(v);
    g.riga(check(QStringLiteral("In fatturazione Importa dai DDT i prezzi e non utilizzare quelli degli articoli"),
                    QStringLiteral("ImportaFatturaPrezzoDDT")));
    g.riga(check(QStringLiteral("Utilizza anche codici a barre interni"), QStringLiteral("CodiciBarreInterni")));
    riga(g, QStringLiteral("Lunghezza caratteri cod. barre interni"), {edit(QStringLiteral("LungCodBarreInterni"))});
    g.riga(check(QStringLiteral("Cod. barre per prodotti postali"), QStringLiteral("CodBarProdottiPostali")));
    riga(g, QStringLiteral("Lunghezza caratteri cod. barre postali"), {edit(QStringLiteral("LungCodBarrePostali"))});
    g.riga(check(QStringLiteral("TecDoc da carrello modifica prezzi di acquisto"),
                    QStringLiteral("TecDoc_AggiornaPrezziAcquisto")));
    g.riga(check(QStringLiteral("TecDoc da carrello incrementa giacenza"),
                    QStringLiteral("TecDoc_AggiornaAumentaGiacenze")));
    v->addStretch();
}
