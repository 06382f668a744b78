/*
 * Prints the current document to a file, then fills the e-mail form around that file and shows it.
 * The path is worked out first because the print run and the attachment share it. The print
 * request travels in globals, so they have to be set before Button2Click is called.
 */
#include "EsportazioneDocumento.h"

#include "core/DataModule.h"
#include "core/Options.h"
#include "core/forms/BaseForm.h"
#include "documents/TipiDocumento.h"
#include "exchange/TfrmEmail.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

using namespace Qt::StringLiterals;

void esportaEdInviaDocumento(bv::Dataset* t, const TipoDocumento& tipo, const QString& prefisso, const QString& oggetto)
{
    if (t->isEmpty()) return;
    QString cartella = opzioneText(opz::CartellaEsportazioneDocumenti);
    if (cartella.isEmpty() || !QDir(cartella).exists()) cartella = QCoreApplication::applicationDirPath();
    // Without the separator, a folder "C:/Export" and a name "12_2026" would run together as
    // "C:/Export12_2026".
    if (!cartella.endsWith(u'/') && !cartella.endsWith(u'\\')) cartella += u'/';
    const QString numero = t->fieldByName(QString::fromLatin1(tipo.testata.colonnaNumero)).asString();
    const QDate data = t->fieldByName(u"Data"_s).asDate();
    // Number 12 of 2026 with extension pdf gives "<prefisso>12_2026.pdf"; with no valid date the
    // year stays blank, "<prefisso>12_.pdf".
    const QString file = cartella + prefisso + numero + u"_"_s + (data.isValid() ? QString::number(data.year()) : QString()) +
                         u"."_s + opzioneText(opz::EstensioneEsportazione);
    bool scritto = false;
    {
        // The destructor lowers EsportaStampa however the block is left, an exception included, so
        // a later print is not taken for an export.
        struct Abbassa {
            ~Abbassa() { EsportaStampa = false; }
        } abbassa;
        EsportaStampa = true;
        FileEsportazioneStampa = file;
        CodiceStampa = tipo.stampe.codice;
        scritto = form_DB->Button2Click();
    }
    // Both tests count: a file left by an earlier export would pass the second one alone.
    if (!scritto || !QFileInfo::exists(file)) return;
    TfrmEmail& email = istanza(frmEmail);
    email.txtDestinatario->clear();
    email.txtAllegati->clear();
    email.txtOggetto->setText(oggetto + numero + u" del : "_s + (data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString()));
    email.txtTesto->clear();
    email.txtAllegati->addItem(file);
    // A customer that is not found leaves the recipient list empty, and the form opens all the
    // same.
    if (form_DB->Table7->locate(u"Id"_s, t->fieldByName(u"Cliente_ID"_s).value()))
        email.txtDestinatario->addItem(form_DB->Table7->fieldByName(u"EMail"_s).asString());
    bv::dialogs().showModal(email);
}
