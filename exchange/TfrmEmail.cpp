/*
 * Lets the user write one mail and sends it separately to each listed address. The buttons only
 * edit the two lists and the two text fields, which hold the whole state of the draft. Sending
 * checks the addresses first, takes a copy of the contents and then calls InviaMail once for each
 * recipient. InviaMail can also be called on its own: it reads the server settings anew, makes its
 * own checks, composes the message and hands it to InviaSmtp.
 */
#include "exchange/TfrmEmail.h"

#include "core/DataModule.h"
#include "core/Options.h"
#include "core/TextFiles.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/Help.h"
#include "core/forms/FormTools.h"
#include "exchange/MimeMessage.h"
#include "exchange/Smtp.h"
#include "exchange/TfrmInsEmail.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmEmail* frmEmail = nullptr;

namespace {

// The form's own warning box: its caption differs from bv::messaggioAvviso's.
void avviso(const QString& testo)
{
    bv::dialogs().message(testo, QStringLiteral("Messaggio di Avviso"), bv::MsgIcon::Warning, bv::mbOK);
}

// Copies the texts in list order, so the result no longer depends on later changes to the list.
QStringList voci(const QListWidget* lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
    return r;
}

// A list can have a current row that is not selected, hence both tests. Deleting the item also
// takes it out of its list widget.
void togliSelezionata(QListWidget* lista)
{
    QListWidgetItem* voce = lista->currentItem();
    if (voce && voce->isSelected()) delete voce;
}

// The plain message box with the program's title.
void mostra(const QString& testo)
{
    bv::dialogs().message(testo, QGuiApplication::applicationDisplayName(), bv::MsgIcon::None, bv::mbOK);
}

}  // namespace

TfrmEmail::TfrmEmail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(QStringLiteral("Email"));
    // With CustomizeWindowHint the title bar gets only what is named here: the title and the
    // context help button, without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);
    bv::setHelpContext(this, HelpContext);

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    spdEmail = bottone(this, "spdEmail", QStringLiteral("Invia"), QStringLiteral("Invia l'email"));
    BitBtn1 = bottone(this, "BitBtn1", QStringLiteral("Azzera"));
    spdHelp = bottone(this, "spdHelp", QStringLiteral("Aiuto"));
    spdIndietro = bottone(this, "spdIndietro", QStringLiteral("Indietro"));
    for (QToolButton* b : {spdEmail, BitBtn1, spdHelp, spdIndietro}) barra->addWidget(b);
    barra->addStretch();
    layout->addLayout(barra);

    auto* griglia = new QGridLayout;
    auto posto = bv::layout::Campi::aMano(griglia);
    txtDestinatario = new QListWidget(this);
    txtDestinatario->setObjectName(QStringLiteral("txtDestinatario"));
    spdInserisciPiccolo = bottone(this, "spdInserisciPiccolo", QStringLiteral("+"), QStringLiteral("Inserisci"));
    spdEliminaPiccolo = bottone(this, "spdEliminaPiccolo", QStringLiteral("-"), QStringLiteral("Elimina"));
    SpeedButton6 = bottone(this, "SpeedButton6", QStringLiteral("x"), QStringLiteral("Elimina tutti"));
    auto* pulsantiDest = new QVBoxLayout;
    for (QToolButton* b : {spdInserisciPiccolo, spdEliminaPiccolo, SpeedButton6}) pulsantiDest->addWidget(b);
    pulsantiDest->addStretch();
    posto.in({0, 0}, QStringLiteral("Destinatari"), txtDestinatario);
    // The buttons that act on a field stand in column 2 of that field's row; a new row must keep
    // to this.
    griglia->addLayout(pulsantiDest, 0, 2);

    txtOggetto = new QLineEdit(this);
    txtOggetto->setObjectName(QStringLiteral("txtOggetto"));
    posto.in({1, 0}, QStringLiteral("Oggetto"), txtOggetto);

    txtTesto = new QTextEdit(this);
    txtTesto->setObjectName(QStringLiteral("txtTesto"));
    SpeedButton1 = bottone(this, "SpeedButton1", QStringLiteral("Testo"), QStringLiteral("Aggiungi il testo predefinito"));
    posto.in({2, 0}, QStringLiteral("Testo"), txtTesto);
    griglia->addWidget(SpeedButton1, 2, 2, Qt::AlignTop);

    txtAllegati = new QListWidget(this);
    txtAllegati->setObjectName(QStringLiteral("txtAllegati"));
    SpeedButton5 = bottone(this, "SpeedButton5", QStringLiteral("+"), QStringLiteral("Allega File"));
    SpeedButton4 = bottone(this, "SpeedButton4", QStringLiteral("-"), QStringLiteral("Elimina l'allegato"));
    SpeedButton3 = bottone(this, "SpeedButton3", QStringLiteral("x"), QStringLiteral("Elimina tutti gli allegati"));
    auto* pulsantiAll = new QVBoxLayout;
    for (QToolButton* b : {SpeedButton5, SpeedButton4, SpeedButton3}) pulsantiAll->addWidget(b);
    pulsantiAll->addStretch();
    posto.in({3, 0}, QStringLiteral("Allegati"), txtAllegati);
    griglia->addLayout(pulsantiAll, 3, 2);
    layout->addLayout(griglia);

    connect(spdEmail, &QToolButton::clicked, this, &TfrmEmail::spdEmailClick);
    connect(BitBtn1, &QToolButton::clicked, this, &TfrmEmail::BitBtn1Click);
    connect(spdInserisciPiccolo, &QToolButton::clicked, this, &TfrmEmail::spdInserisciPiccoloClick);
    connect(spdEliminaPiccolo, &QToolButton::clicked, this, &TfrmEmail::spdEliminaPiccoloClick);
    connect(SpeedButton6, &QToolButton::clicked, this, &TfrmEmail::SpeedButton6Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfrmEmail::SpeedButton5Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfrmEmail::SpeedButton4Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfrmEmail::SpeedButton3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmEmail::SpeedButton1Click);
    connect(spdHelp, &QToolButton::clicked, this, &TfrmEmail::spdHelpClick);
    connect(spdIndietro, &QToolButton::clicked, this, &TfrmEmail::spdIndietroClick);
    bv::FieldMechanics::install(this);
}

// Works in stages, each of which can end the call with false: drop empty recipients, read the
// settings, check host, sender and addresses, then compose and send. An empty recipient list ends
// it without a message box. The text comes before the subject here, and as both are QString a swap
// would still compile.
bool TfrmEmail::InviaMail(const QStringList& destinatari, const QStringList& allegati, const QString& testo,
                          const QString& oggetto)
{
    QStringList a;
    for (const QString& d : destinatari)
        if (!d.isEmpty()) a << d;
    if (a.isEmpty()) return false;
    const QString mittente = opzioneText(opz::SmtpMittenteEmail).trimmed();
    // Read at each call, so a change to the options counts from the next message on. The host
    // arrives trimmed, and one made of spaces is caught by the test below.
    const ImpostazioniSmtp imp = ImpostazioniSmtp::daOpzioni(*form_DB->TableOpzioni);
    if (imp.host.isEmpty()) {
        avviso(QStringLiteral("Per inviare email è necessario impostare l' Host SMTP tra le opzioni del programma !"));
        return false;
    }
    if (mittente.isEmpty()) {
        avviso(QStringLiteral(
            "Per inviare email è necessario impostare il mittente delle email tra le opzioni del programma !"));
        return false;
    }
    // Checked here even though spdEmailClick has done so: this method is public, and only here is
    // the sender checked together with the recipients.
    const QString indirizzoErrato = ControllaIndirizziEmail(QStringList{mittente} + a);
    if (!indirizzoErrato.isEmpty()) {
        avviso(indirizzoErrato);
        return false;
    }
    // Declared outside the block so that attesa is destroyed before the error box opens.
    QString errore;
    {
        CursoreAttesa attesa;
        try {
            // The subject comes before the text here, the reverse of InviaMail's own parameters.
            const QByteArray messaggio = ComponiMessaggio({mittente, a, oggetto, testo, allegati});
            errore = InviaSmtp(imp, mittente, a, messaggio);
        } catch (const bv::FileError& e) {
            // A file error takes the same way out as a refusal by the server: one error box and
            // false.
            errore = e.message();
        }
    }
    if (errore.isEmpty()) return true;
    bv::messaggioErrore(errore);
    return false;
}

// The checks come before the first message goes out; after that, a failure for one recipient does
// not stop the others.
void TfrmEmail::spdEmailClick()
{
    if (txtDestinatario->count() == 0) {
        avviso(QStringLiteral("Manca il destinatario"));
        return;
    }
    // One bad address holds back the whole sending, so that no recipient gets it before it is fixed.
    QStringList indirizzi = voci(txtDestinatario);
    indirizzi.removeAll(QString());
    const QString indirizzoErrato = ControllaIndirizziEmail(indirizzi);
    if (!indirizzoErrato.isEmpty()) {
        avviso(indirizzoErrato);
        return;
    }
    // No return may be added between here and unsetCursor, or the window would keep the wait
    // cursor.
    setCursor(Qt::WaitCursor);
    const QStringList allegati = voci(txtAllegati);
    const QString oggetto = txtOggetto->text();
    // Only the plain text is sent; formatting pasted into the editor is lost.
    const QString testo = txtTesto->toPlainText();
    // Each recipient gets a message of his own, with only his address.
    for (const QString& destinatario : voci(txtDestinatario)) {
        if (destinatario.isEmpty()) continue;
        // InviaMail has already shown the reason; this second box names the recipient. If the
        // second of three fails, the third is still tried.
        if (!InviaMail({destinatario}, allegati, testo, oggetto))
            mostra(QStringLiteral("Messaggio Non inviato a : ") + destinatario);
    }
    // Marks the end of the attempts, not their success: it also appears when some or all of them
    // failed.
    mostra(QStringLiteral("Termine Invio Messaggi !"));
    unsetCursor();
}

void TfrmEmail::BitBtn1Click()
{
    txtAllegati->clear();
    txtDestinatario->clear();
    txtOggetto->setText(QString());
    txtTesto->clear();
}

void TfrmEmail::spdInserisciPiccoloClick()
{
    // Created at first use and kept for later calls, so its field must be emptied each time or the
    // previous address would be offered again.
    if (!frmInsEmail) frmInsEmail = new TfrmInsEmail;
    frmInsEmail->txtEmail->clear();
    bv::dialogs().showModal(*frmInsEmail);
    // The result of the dialog is not looked at: whatever text is left in the field is added,
    // however the dialog was closed. Only spaces count as nothing. The address is not checked
    // until sending, and one entered twice gets two messages.
    const QString indirizzo = frmInsEmail->txtEmail->text().trimmed();
    if (!indirizzo.isEmpty()) txtDestinatario->addItem(indirizzo);
}

void TfrmEmail::spdEliminaPiccoloClick()
{
    togliSelezionata(txtDestinatario);
}

void TfrmEmail::SpeedButton6Click()
{
    txtDestinatario->clear();
}

void TfrmEmail::SpeedButton5Click()
{
    const QString file = bv::dialogs().openFile(QStringLiteral("Allega File"), {}, {});
    // An empty name means that no file was chosen. The list keeps only the path, not the contents.
    if (!file.isEmpty()) txtAllegati->addItem(file);
}

void TfrmEmail::SpeedButton4Click()
{
    togliSelezionata(txtAllegati);
}

void TfrmEmail::SpeedButton3Click()
{
    txtAllegati->clear();
}

void TfrmEmail::SpeedButton1Click()
{
    const QString standard = opzioneText(opz::EmailTestoDefault);
    // Added straight after the present text with no separator, and once more at each click.
    // Setting the text anew also drops formatting and the undo history.
    txtTesto->setPlainText(txtTesto->toPlainText() + standard);
}

void TfrmEmail::spdHelpClick()
{
    bv::premiF1(spdHelp);
}

void TfrmEmail::spdIndietroClick()
{
    close();
}
