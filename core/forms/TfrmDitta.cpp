/*
 * Builds the company card in code and binds its controls to form_DB->Table12, so what the user
 * types goes into that dataset and not into members of the form. The constructor creates the
 * reference datasets, then the header and the tabs that use them as list sources, and last looks
 * up some edits by object name to limit their length. caricaDitta opens the lists before the form
 * appears. Methods that write the row themselves, such as the town lookup and its clearing, also
 * set RecordModificato. After a save, dopoSalvataggio passes the firm's name on to the rest of the
 * program.
 */
#include "TfrmDitta.h"

#include "FormLayout.h"

#include "core/DataModule.h"
#include "core/TextHelpers.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/DBField.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>

TfrmDitta* frmDitta = nullptr;

TfrmDitta::TfrmDitta(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmDitta"));
    setWindowTitle(QStringLiteral("Ditta"));
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);

    // Each list is a dataset on the shared connection with the form as its parent. Only the SQL is
    // set here; no rows are read until caricaDitta opens the dataset.
    auto lista = [this](const char* nome, const char* sql) {
        auto* q = new bv::Dataset(form_DB->Connessione, QString::fromLatin1(nome), this);
        q->setSql(QString::fromLatin1(sql));
        return q;
    };
    // elenco receives these pointers by value while the controls are being built, so the lists
    // must be assigned before creaIntestazione and creaSchede run. Created later, they would leave
    // their combo boxes bound to a null list.
    TablePA_RegimeFiscale = lista("TablePA_RegimeFiscale", "select * from PA_RegimeFiscale");
    TablePA_IscrizRea_SocioUnico =
        lista("TablePA_IscrizRea_SocioUnico", "select * from PA_IscrizRea_SocioUnico order by Descrizione");
    TablePA_IscrizRea_StatoLiquidazione = lista("TablePA_IscrizRea_StatoLiquidazione",
                                                "select * from PA_IscrizRea_StatoLiquidazione order by Descrizione");

    setQuery(form_DB->Table12, QStringLiteral("Id"));
    creaIntestazione();
    creaSchede();
    // The firm's name and address go into every electronic invoice, whose fields take no more.
    const struct {
        const char* campo;
        int massimo;
    } larghezzeFattura[] = {{"RagSoc", 80}, {"Nome", 60}, {"Cognome", 60}, {"Via", 60}, {"StabileOrganizzazione_Indirizzo", 60}};
    // testo names each edit "DBEdit" plus its column, so RagSoc is found as DBEditRagSoc and takes
    // at most 80 characters. This must follow both builders, because Via and
    // StabileOrganizzazione_Indirizzo sit on the tabs. A name that isn't found is skipped
    // silently, so renaming an edit also removes its limit.
    for (const auto& l : larghezzeFattura)
        if (auto* e = findChild<bv::DBEdit*>(QStringLiteral("DBEdit") + QLatin1String(l.campo))) e->setMaxLength(l.massimo);
}

// The lists are opened before apri so that the lookups have rows to turn the stored codes into
// descriptions when the card appears. The result is that of apri, unchanged.
int TfrmDitta::caricaDitta()
{
    TablePA_RegimeFiscale->open();
    TablePA_IscrizRea_SocioUnico->open();
    TablePA_IscrizRea_StatoLiquidazione->open();
    return apri();
}

// r is the current row: ++r in the first call of a group starts a new one and the calls after it
// reuse it. The number after it is a logical column, 0 to 2, which the helpers turn into a pair of
// grid columns.
void TfrmDitta::creaIntestazione()
{
    auto* g = new QGridLayout;
    body()->addLayout(g);
    int r = 0;
    testo(g, r, 0, QStringLiteral("Ragione Sociale"), QStringLiteral("RagSoc"));
    DBEdit8 = testo(g, r, 1, QStringLiteral("P.Iva"), QStringLiteral("PIva"));
    // Replaces the generated name DBEditPIva; a search by column name no longer finds this edit,
    // so other methods use the member pointer.
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    testo(g, r, 2, QStringLiteral("Cod Fiscale"), QStringLiteral("CodFisc"));
    scelta(g, ++r, 0, QStringLiteral("Trasmissione con codice fiscale"), QStringLiteral("Trasmissione_CodFisc"));
    testo(g, r, 1, QStringLiteral("Titolo"), QStringLiteral("Titolo"));
    testo(g, r, 2, QStringLiteral("CodEori"), QStringLiteral("CodEori"));
    testo(g, ++r, 0, QStringLiteral("Nome"), QStringLiteral("Nome"));
    testo(g, r, 1, QStringLiteral("Cognome"), QStringLiteral("Cognome"));
    // The header's third column decides the form's width: the regimes' long descriptions show whole
    // in the list, the field keeps the width of a plain text.
    bv::layout::dimensiona(elenco(g, r, 2, QStringLiteral("Regime fiscale"), QStringLiteral("RegimeFiscale"),
                                  TablePA_RegimeFiscale, QStringLiteral("Codice"), QStringLiteral("Descrizione")),
                           bv::layout::Contenuto::Testo);
    testo(g, ++r, 0, QStringLiteral("Rif. Amministraz."), QStringLiteral("RiferimentoAmministrazione"));
    testo(g, r, 1, QStringLiteral("Soggetto emittente: Vuoto normale, CC CessComm, TZ=Terzo"),
          QStringLiteral("SoggettoEmittente"));
    testo(g, r, 2, QStringLiteral("Codice Sdi"), QStringLiteral("CodiceSdi"));
    testo(g, ++r, 0, QStringLiteral("Pec"), QStringLiteral("Pec"));
    testo(g, r, 1, QStringLiteral("Cellulare"), QStringLiteral("Cell"));
    testo(g, r, 2, QStringLiteral("Internet"), QStringLiteral("Internet"));
    testo(g, ++r, 0, QStringLiteral("Responsabile Dati"), QStringLiteral("ResponsabileDati"));
    testo(g, r, 1, QStringLiteral("Altri dati"), QStringLiteral("AltriDati"));
    testo(g, r, 2, QStringLiteral("campo Univoco Articoli"), QStringLiteral("PrezziarCampoUnico"));
    scelta(g, ++r, 0, QStringLiteral("Fatturazione Multipla (più serie di fatturazione)"),
           QStringLiteral("FatturazioneMultipla"));
    scelta(g, r, 1, QStringLiteral("Fattura Anno"), QStringLiteral("FatturaAnno"));
    testo(g, ++r, 0, QStringLiteral("NomeHost"), QStringLiteral("NomeHostOnline"));
    testo(g, r, 1, QStringLiteral("NomeDbOnline"), QStringLiteral("NomeDbOnline"));
    testo(g, r, 2, QStringLiteral("Utente"), QStringLiteral("UtenteDbOnline"));
    // The header's check boxes move on with Enter and the arrows, as its edits do.
    for (const char* campo : {"Trasmissione_CodFisc", "FatturazioneMultipla", "FatturaAnno"})
        bv::FieldMechanics::setMechanics(findChild<bv::DBCheckBox*>(QStringLiteral("DBCheckBox") + QLatin1String(campo)),
                                         bv::FieldMechanics::MoveOnEnter | bv::FieldMechanics::MoveOnArrows);
    DBEditPasswordDbOnline = testo(g, ++r, 0, QStringLiteral("PasswordDbOnline"), QStringLiteral("PasswordDbOnline"));
    // A password is never shown on screen.
    DBEditPasswordDbOnline->setEchoMode(QLineEdit::Password);

    // Added to the body before creaSchede runs, which puts the button row between the header and
    // the tabs.
    auto* riga = new QHBoxLayout;
    body()->addLayout(riga);
    bitSalva = new QPushButton(QStringLiteral("Salva"), this);
    bitSalva->setObjectName(QStringLiteral("bitSalva"));
    bitSalva->setToolTip(QStringLiteral("Salva le modifiche effettuate"));
    connect(bitSalva, &QPushButton::clicked, this, &TfrmDitta::bitSalvaClick);
    riga->addWidget(bitSalva);
    lblSalvato = new QLabel(this);
    lblSalvato->setObjectName(QStringLiteral("lblSalvato"));
    riga->addWidget(lblSalvato);
    // What the label says is true only until the next change.
    connect(bv::FieldMechanics::install(this), &bv::FieldMechanics::edited, lblSalvato, &QLabel::clear);
    Label46 = etichettaCliccabile(QStringLiteral("Label46"), QStringLiteral("Rappresentante fiscale"));
    Label33 = etichettaCliccabile(QStringLiteral("Label33"), QStringLiteral("Terzo intermediario"));
    riga->addWidget(Label46);
    riga->addWidget(Label33);
    // A form made after the program's wiring takes its opening functions from the static members;
    // an existing form is given them through the same two methods. Both labels must exist by now,
    // since those methods enable them.
    if (MostraRappresentanteFiscale) collegaRappresentanteFiscale(MostraRappresentanteFiscale);
    if (MostraTerzoIntermediario) collegaTerzoIntermediario(MostraTerzoIntermediario);
    riga->addStretch(1);
}

// A QLabel has no clicked signal, so the form installs itself as the label's event filter and
// eventFilter picks out the mouse release. The caption is escaped before it goes inside the
// underline tags, so that a character such as & or < shows as typed.
QLabel* TfrmDitta::etichettaCliccabile(const QString& nome, const QString& caption)
{
    auto* l = new QLabel(QStringLiteral("<u>%1</u>").arg(caption.toHtmlEscaped()), this);
    l->setObjectName(nome);
    l->setCursor(Qt::PointingHandCursor);
    l->setEnabled(false);
    l->installEventFilter(this);
    return l;
}

// The grid alternates captions and controls, so logical column 2 starts at grid column 4, with the
// control beside its caption. The object name built from campo is what later findChild calls
// depend on.
bv::DBEdit* TfrmDitta::testo(QGridLayout* g, int riga, int colonna, const QString& caption, const QString& campo)
{
    auto* e = new bv::DBEdit(this);
    e->setObjectName(QStringLiteral("DBEdit") + campo);
    e->setDataSource(form_DB->Table12, campo);
    bv::layout::Campi::aMano(g).in({riga, 2 * colonna}, caption, e);
    return e;
}

// The box carries its own caption and therefore takes both grid columns of its pair: logical
// column 1 covers grid columns 2 and 3.
bv::DBCheckBox* TfrmDitta::scelta(QGridLayout* g, int riga, int colonna, const QString& caption, const QString& campo)
{
    auto* c = new bv::DBCheckBox(caption, this);
    c->setObjectName(QStringLiteral("DBCheckBox") + campo);
    c->setDataSource(form_DB->Table12, campo);
    // Over its column's caption too: a long caption would otherwise widen the whole column of fields.
    bv::layout::Campi::aMano(g).in({riga, 2 * colonna, 2}, c);
    return c;
}

// chiave is the column of lista whose value is stored in campo, mostrato the one the user reads.
// For RegimeFiscale the row keeps Codice while the list shows Descrizione.
bv::DBLookupComboBox* TfrmDitta::elenco(QGridLayout* g, int riga, int colonna, const QString& caption,
                                        const QString& campo, bv::Dataset* lista, const QString& chiave,
                                        const QString& mostrato)
{
    auto* l = new bv::DBLookupComboBox(this);
    l->setObjectName(QStringLiteral("DBLookupComboBox") + campo);
    l->setListSource(lista, chiave, mostrato);
    l->setDataSource(form_DB->Table12, campo);
    bv::layout::Campi::aMano(g).in({riga, 2 * colonna}, caption, l);
    return l;
}

// The event is passed on to the base class even after a label has reacted, so the click isn't
// swallowed and the base's own filtering still runs. The mouse button isn't tested: releasing any
// of them counts.
bool TfrmDitta::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == Label46) Label46Click();
        if (watched == Label33) Label33Click();
    }
    return DetailForm::eventFilter(watched, e);
}

void TfrmDitta::uscitaCampo(QWidget* campo)
{
    if (campo == DBEdit8) DBEdit8Exit();
}

// The outcome is read from SalvataggioFallito, so the save has to come first. A failure empties
// the label, or the time of an earlier save would look like the result of this one. A save at five
// past nine reads "Dati salvati alle 09:05."
void TfrmDitta::bitSalvaClick()
{
    spdSalvaClick();
    lblSalvato->setText(SalvataggioFallito ? QString()
                                           : QStringLiteral("Dati salvati alle %1.")
                                                 .arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
}

void TfrmDitta::dopoSalvataggio()
{
    // The shared name is refreshed before DittaSalvata is called, because the callback carries no
    // argument and its listeners rely on RagioneSocialeDitta.
    RagioneSocialeDitta = form_DB->Table12->fieldByName(QStringLiteral("RagSoc")).asString();
    if (DittaSalvata) DittaSalvata();
}

void TfrmDitta::DBEdit8Exit()
{
    // The field is checked as it will be stored: what the edit still holds goes in first.
    if (!DBEdit8->commit()) return;
    const QString piva = form_DB->Table12->fieldByName(QStringLiteral("PIva")).asString();
    // An empty number passes without a warning. ControllaPartitaIva answers 1 for a number it
    // accepts; any other result leads to the message.
    if (piva.isEmpty() || ControllaPartitaIva(piva) == 1) return;
    // A warning only: the number stays as typed.
    bv::dialogs().message(QStringLiteral("Attenzione la partita Iva appena inserita non è valida!!!"),
                          QStringLiteral("Brenvolt"), bv::MsgIcon::None, bv::mbOK);
}

// Completes the office's address from the town just chosen, by copying the postal code and
// province of its row in Table8.
void TfrmDitta::DBLookupComboBox1Click()
{
    bv::Dataset* comuni = form_DB->Table8;
    bv::Dataset* ditta = form_DB->Table12;
    const QVariant comune = ditta->fieldByName(QStringLiteral("Comune")).value();
    // With the list closed or no town chosen there is nothing to copy, and the company row isn't
    // put into edit.
    if (!comuni->isActive() || bv::isEmptyKey(comune)) return;
    // The lookup leaves the list on the row chosen, which tells apart two towns of the same name.
    if (!bv::sameKey(comuni->fieldByName(QStringLiteral("Comune")).value(), comune) &&
        !comuni->locate(QStringLiteral("Comune"), comune))
        return;
    // A null in the list leaves the card's own value alone, so a town without a postal code
    // doesn't erase one already entered.
    const QVariant cap = comuni->fieldByName(QStringLiteral("Cap")).value();
    const QVariant provincia = comuni->fieldByName(QStringLiteral("Provincia")).value();
    ditta->edit();
    if (!cap.isNull()) ditta->fieldByName(QStringLiteral("Cap")).setValue(cap);
    if (!provincia.isNull()) ditta->fieldByName(QStringLiteral("Provincia")).setValue(provincia);
    // The values went straight into the dataset and not through the user's typing, so the change
    // is flagged by hand.
    RecordModificato = 1;
}

// Clears the town and what depends on it; the street and number stay.
void TfrmDitta::Button4Click()
{
    bv::Dataset* ditta = form_DB->Table12;
    ditta->edit();
    // Empty texts, not nulls.
    for (const char* campo : {"Comune", "Cap", "Provincia"})
        ditta->fieldByName(QString::fromLatin1(campo)).setValue(QStringLiteral(""));
    RecordModificato = 1;
}

// An empty function is accepted too and disables the label again, so the label is enabled exactly
// when there is something to open.
void TfrmDitta::collegaRappresentanteFiscale(std::function<void()> apri)
{
    m_rappresentanteFiscale = std::move(apri);
    Label46->setEnabled(bool(m_rappresentanteFiscale));
}

void TfrmDitta::collegaTerzoIntermediario(std::function<void()> apri)
{
    m_terzoIntermediario = std::move(apri);
    Label33->setEnabled(bool(m_terzoIntermediario));
}

// The test is needed because this is a public slot that can be called with nothing connected, and
// calling an empty std::function throws std::bad_function_call.
void TfrmDitta::Label46Click()
{
    if (m_rappresentanteFiscale) m_rappresentanteFiscale();
}

void TfrmDitta::Label33Click()
{
    if (m_terzoIntermediario) m_terzoIntermediario();
}
