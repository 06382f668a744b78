/*
 * Edits the options row, form_DB->TableOpzioni, on a form of nine tabs. Three combo boxes and the
 * administrator password aren't written as the user changes them: FormActivate fills them from the
 * row on each show, and adattamenti writes them back and stores the row together with the
 * company's. The file, folder and lookup commands write through scriviOpzione, which leaves the
 * row in edit until that save. controlli supplies the checks on the entries, and spdIndietroClick
 * saves whenever the form is left.
 */
#include "core/forms/TfrmOpzioni.h"

#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/Repricing.h"
#include "core/Startup.h"
#include "core/TextHelpers.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/Launcher.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmOpzioni* frmOpzioni = nullptr;

namespace {

// What the administrator-password edit shows while a password is set: the stored hash says
// nothing the user could read back, so the edit only tells that there is one.
const QString kPasswordImpostata = QStringLiteral("********");

}  // namespace

TfrmOpzioni::TfrmOpzioni(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmOpzioni"));
    setWindowTitle(QStringLiteral("Opzioni"));
    setHelpContext(HelpContext);
    setQuery(form_DB->TableOpzioni);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // pagina is a reference to one of the form's page pointers, so assigning it in the loop below
    // sets TabSheet1 and the others. This works through a const Scheda as well, since only the
    // reference is fixed, not the pointer it refers to. The order of the table is the order of the
    // tabs.
    struct Scheda {
        QWidget*& pagina;
        const char* nome;
        const char* titolo;
        void (TfrmOpzioni::*crea)(QWidget*);
    };
    const Scheda schede[] = {
        {TabSheet1, "TabSheet1", "   Generale   ", &TfrmOpzioni::creaGenerale},
        {TabSheet8, "TabSheet8", "  Logo  ", &TfrmOpzioni::creaLogo},
        {TabSheet5, "TabSheet5", "   Contabilità  ", &TfrmOpzioni::creaContabilita},
        {TabSheet2, "TabSheet2", "   Stampa   ", &TfrmOpzioni::creaStampa},
        {tabEmail, "tabEmail", "  Email  ", &TfrmOpzioni::creaEmail},
        {TabSheet7, "TabSheet7", "Fattura Elettronica", &TfrmOpzioni::creaFatturaElettronica},
        {TabSheet3, "TabSheet3", "  Regist. Cassa  ", &TfrmOpzioni::creaCassa},
        {TabSheet6, "TabSheet6", "  E-Commerce  ", &TfrmOpzioni::creaEcommerce},
        {TabSheet4, "TabSheet4", "  Altro  ", &TfrmOpzioni::creaAltro},
    };
    for (const Scheda& s : schede) {
        s.pagina = new QWidget;
        s.pagina->setObjectName(QString::fromLatin1(s.nome));
        // The titles are read as UTF-8 because one of them has an accented letter.
        PageControl1->addTab(s.pagina, QString::fromUtf8(s.titolo));
        (this->*s.crea)(s.pagina);
    }
    body()->addWidget(PageControl1);
}

QSize TfrmOpzioni::adattaAllArea(QSize immagine, QSize area)
{
    // A size with a zero side is returned as it is, which also keeps the divisions below from
    // dividing by zero.
    if (immagine.isEmpty() || area.isEmpty()) return immagine;
    const double r = double(immagine.height()) / immagine.width();
    const double a = double(area.height()) / area.width();
    // r and a are height over width. An image of 400 x 200 in an area of 300 x 300 gives 0.5 < 1,
    // so the width is the limit and the result is 300 x 150; turned to 200 x 400 it gives 2, the
    // height is the limit and the result is 150 x 300. Fractions are cut off.
    if (r < a) return QSize(area.width(), int(area.width() / (double(immagine.width()) / immagine.height())));
    return QSize(int(area.height() / r), area.height());
}

// The controls are refilled before the base class handles the event, so the form appears with the
// row's current values.
void TfrmOpzioni::showEvent(QShowEvent* e)
{
    FormActivate();
    DetailForm::showEvent(e);
}

void TfrmOpzioni::FormActivate()
{
    // The names are loaded once, and only when there are some: an empty list leaves the flag down,
    // so a later show tries again. They must be in place before the stored index is applied, or it
    // would select nothing.
    if (!m_schedeCaricate && !SchedeFinestraPrincipale.isEmpty()) {
        ComboBox1->clear();
        ComboBox1->addItems(SchedeFinestraPrincipale);
        m_schedeCaricate = true;
    }
    // A null column selects the first item; -1 (or an index the list lacks) selects none.
    const auto posiziona = [](QComboBox* lista, Opzione o) {
        const QVariant v = valoreOpzione(o);
        const int i = v.isNull() ? 0 : v.toInt();
        lista->setCurrentIndex(i < lista->count() ? i : -1);
    };
    posiziona(ComboBox1, Opzione::TabIniziale);
    posiziona(cmbSmtpCriptaggioTipo, Opzione::SmtpCriptaggioTipo);
    posiziona(cmbAzioneImportazioneVCard, Opzione::AzioneImportazioneVCard);

    PasswordAmministratore->setText(opzioneText(opz::PasswordAmministratore).isEmpty() ? QString() : kPasswordImpostata);
    // adattamenti stores the password only when the edit counts as modified. The asterisks must
    // therefore count as untouched, or they would be hashed and stored as the new password.
    PasswordAmministratore->setModified(false);

    // A button is enabled only while the function it calls is set. The result of findChild is used
    // directly, so these object names must match those given to the buttons.
    findChild<QToolButton*>(QStringLiteral("SpeedButton7"))->setEnabled(bool(MostraClienteDettaglio));
    findChild<QToolButton*>(QStringLiteral("SpeedButton8"))->setEnabled(bool(InserisciCliente));
    findChild<QPushButton*>(QStringLiteral("Button3"))->setEnabled(bool(MostraSerieFatturazione));
    // The account buttons are recognised by a property instead of by name; a button without it
    // yields an invalid value, which toBool turns into false.
    for (QToolButton* b : findChildren<QToolButton*>())
        if (b->property("bvSceltaConto").toBool()) b->setEnabled(bool(ScegliConto));
}

QList<DetailForm::Controllo> TfrmOpzioni::controlli()
{
    // Text that isn't a whole number is out of range as well, because toInt then leaves numero
    // false. 5 and 50 pass, 4 and 51 don't. Empty text fails here too, which is why the test for a
    // missing length stands before this one in the list.
    const auto fuoriMisura = [this] {
        bool numero = false;
        const int n = LunghezzaDescrScontrino->text().trimmed().toInt(&numero);
        return !numero || n > 50 || n < 5;
    };
    // Read when a check runs and not when the list is built, so the user name and password are
    // required according to the box's state at that time. The checks below copy this lambda, since
    // they outlive the method.
    const auto autenticazione = [this] { return SmtpAutenticazioneServer->isChecked(); };
    const auto errore = [](QWidget* campo, std::function<bool()> fallito, const QString& messaggio) {
        return Controllo{campo, std::move(fallito), messaggio, QStringLiteral("Messaggio di errore")};
    };
    return {
        errore(LunghezzaDescrScontrino, [this] { return vuoto(LunghezzaDescrScontrino); },
                 QStringLiteral("Attenzione manca la Lunghezza della descrizione dello scontrino ")),
        errore(LunghezzaDescrScontrino, fuoriMisura,
                 QStringLiteral("Attenzione la Lunghezza della descrizione dello scontrino non è corretta deve essere "
                                "tra 5 e 50")),
        errore(Spese_di_Trasporto, [this] { return vuoto(Spese_di_Trasporto); },
                 QStringLiteral("Attenzione inserire le spese di trasporto !")),
        errore(Spese_di_Incasso, [this] { return vuoto(Spese_di_Incasso); },
                 QStringLiteral("Attenzione inserire le spese di incasso !")),
        errore(SmtpUserName, [this, autenticazione] { return autenticazione() && vuoto(SmtpUserName); },
                 QStringLiteral("Attenzione inserire l'Username di autenticazione del Server !")),
        errore(SmtpPassword, [this, autenticazione] { return autenticazione() && vuoto(SmtpPassword); },
                 QStringLiteral("Attenzione inserire la password di autenticazione del Server !")),
    };
}

void TfrmOpzioni::adattamenti()
{
    // With nothing selected currentIndex is -1, and it is stored as such; FormActivate turns it
    // back into no selection, while a null would select the first item.
    scriviOpzione(Opzione::TabIniziale, ComboBox1->currentIndex());
    scriviOpzione(Opzione::SmtpCriptaggioTipo, cmbSmtpCriptaggioTipo->currentIndex());
    scriviOpzione(Opzione::AzioneImportazioneVCard, cmbAzioneImportazioneVCard->currentIndex());
    // An emptied edit removes the password by storing null instead of a hash. The edit then
    // returns to its placeholder, unmodified, so a second save doesn't take the asterisks for a
    // new password.
    if (PasswordAmministratore->isModified()) {
        const QString nuova = PasswordAmministratore->text();
        scriviOpzione(Opzione::PasswordAmministratore,
                      nuova.isEmpty() ? QVariant() : QVariant(hashPasswordAmministratore(nuova)));
        PasswordAmministratore->setText(nuova.isEmpty() ? QString() : kPasswordImpostata);
        PasswordAmministratore->setModified(false);
    }
    // The company row and the options row are stored together or not at all; the framework's own
    // post of the options row then finds nothing left to write. A refusal keeps the form open.
    if (!SalvaRecordInsieme({form_DB->Table12, form_DB->TableOpzioni})) SalvataggioRifiutato = 1;
}

void TfrmOpzioni::spdIndietroClick()
{
    // Leaving always saves: the commands write the rows without raising the edited flag, and the
    // checks hold for what the archive already had.
    RecordModificato = 1;
    DetailForm::spdIndietroClick();
    // Table12 is shared with the company form, so a row still in edit after an accepted save is
    // released here. After a refusal it stays in edit, and the pending values remain for another
    // attempt.
    bv::Dataset& ditta = *form_DB->Table12;
    if (SalvataggioRifiutato == 0 && ditta.state() == bv::Dataset::State::Edit) ditta.cancel();
}

// edit is called only from Browse, so a row already being edited keeps its pending values and
// several calls add up to one change. Nothing is posted here.
void TfrmOpzioni::scriviOpzione(Opzione o, const QVariant& value)
{
    bv::Dataset& opzioni = *form_DB->TableOpzioni;
    if (opzioni.state() == bv::Dataset::State::Browse) opzioni.edit();
    opzioni.fieldByName(colonnaOpzione(o)).setValue(value);
}

// The rate and its Id are taken from the same row of TableIva and written together, because
// Button1Click later hands both to the articles.
void TfrmOpzioni::DBLookupComboBox21Click()
{
    bv::Dataset& iva = *form_DB->TableIva;
    if (!iva.isActive() || iva.isEmpty()) return;
    scriviOpzione(Opzione::AliquotaIva, iva.fieldByName(QStringLiteral("Iva")).value());
    scriviOpzione(Opzione::Iva_Id, iva.fieldByName(QStringLiteral("Id")).value());
}

void TfrmOpzioni::DBLookupComboBox18Click()
{
    bv::Dataset& tipi = *form_DB->TableTipoEsportazioniCrystalReport;
    // A row without a number changes neither option, so the export type and its file extension
    // stay in step.
    if (!tipi.isActive() || tipi.isEmpty() || tipi.fieldByName(QStringLiteral("Numero")).isNull()) return;
    scriviOpzione(Opzione::TipoEsportazione, tipi.fieldByName(QStringLiteral("Numero")).value());
    scriviOpzione(Opzione::EstensioneEsportazione, tipi.fieldByName(QStringLiteral("Estensione")).value());
}

void TfrmOpzioni::scegliFile(Opzione o, const QString& filter, const QString& dir)
{
    const QString file = bv::dialogs().openFile(QString(), dir, filter);
    // An empty name means that no file was chosen, and the option keeps its value.
    if (!file.isEmpty()) scriviOpzione(o, file);
}

void TfrmOpzioni::SpeedButton5Click()
{
    scegliFile(Opzione::MeteorProgramma, QStringLiteral("Programma MetLabel|MetLabel.exe"), QString());
}

void TfrmOpzioni::SpeedButton6Click()
{
    scegliFile(Opzione::MeteorFileTesto,
               QStringLiteral("File di testo di interscambio Brenvolt-MetLabel|Brenvolt_MetLabel.txt"),
               bv::programFolder());
}

// The dialog starts in the folder that holds the database. Only an existing folder is stored, with
// its trailing separator added.
void TfrmOpzioni::scegliCartella(Opzione o)
{
    const QString cartella =
        bv::dialogs().folder(QString(), QFileInfo(form_DB->Connessione.path()).absolutePath());
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) return;
    scriviOpzione(o, AggiungiSeparatorePercorso(cartella));
}

// The folder is tested when it is opened, because it may have been removed or disconnected since
// it was chosen. A missing setting and an unreachable folder get different messages, the second
// with the path.
void TfrmOpzioni::apriCartella(OpzTesto o)
{
    const QString cartella = opzioneText(o);
    if (cartella.isEmpty()) {
        bv::messaggioErrore(QStringLiteral("Attenzione manca la Cartella di Lavoro"));
    } else if (QFileInfo(cartella).isDir()) {
        bv::launcher().openDocument(cartella);
    } else {
        bv::messaggioErrore(QStringLiteral("la Cartella: ") + cartella +
                            QStringLiteral(" non esiste più o non è raggiungibile!!!"));
    }
}

// SpeedButton20 and SpeedButton19 work on the same option, one choosing the folder and the other
// opening it; SpeedButton9 and SpeedButton21 do so for electronic invoices.
void TfrmOpzioni::SpeedButton20Click()
{
    scegliCartella(Opzione::CartellaEsportazioneDocumenti);
}

void TfrmOpzioni::SpeedButton9Click()
{
    scegliCartella(Opzione::CartellaEsportazioneFattureElettroniche);
}

void TfrmOpzioni::SpeedButton19Click()
{
    apriCartella(opz::CartellaEsportazioneDocumenti);
}

void TfrmOpzioni::SpeedButton21Click()
{
    apriCartella(opz::CartellaEsportazioneFattureElettroniche);
}

void TfrmOpzioni::SpeedButton7Click()
{
    const int cliente = opzioneInt(opz::Scarico_Cliente_id);
    if (cliente < 1 || !MostraClienteDettaglio) return;
    // MostraClienteDettaglio takes no argument: the customer is handed over as the current row of
    // Table7, so it is called only when the row was found. Ids below 1 count as no customer.
    if (form_DB->Table7->locate(QStringLiteral("Id"), cliente)) MostraClienteDettaglio();
}

void TfrmOpzioni::SpeedButton8Click()
{
    if (InserisciCliente) InserisciCliente();
}

void TfrmOpzioni::Button3Click()
{
    if (MostraSerieFatturazione) MostraSerieFatturazione();
}

void TfrmOpzioni::Button1Click()
{
    // A database error is shown and ends the method, so the success message appears only when the
    // change went through. Exceptions of other types aren't caught here.
    try {
        CambiaAliquotaArticoli(*form_DB->Table1, valoreOpzione(Opzione::Iva_Id), valoreOpzione(Opzione::AliquotaIva));
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    bv::messaggioAvviso(QStringLiteral("Articoli cambiati con successo !"));
}
