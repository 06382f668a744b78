/*
 * Sends mail from the email form to a local test server and compares what arrives with what was
 * entered. The settings travel as in the program: a test writes them to the options table, the
 * open query is read again, and the form takes them from there when it sends. The server then
 * gives back the SMTP envelope and the parsed message, which are checked separately because they
 * can disagree. Expected dialogs are queued before the action that shows them. Further tests cover
 * address checking, the choice of port and encryption, and the buttons that fill the form's lists.
 */
#include "core/DataModule.h"
#include "exchange/MimeMessage.h"
#include "exchange/Smtp.h"
#include "exchange/TfrmEmail.h"
#include "exchange/TfrmInsEmail.h"
#include "support/MailServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The defaults describe a plain connection without login, so a test sets just what it is about,
// usually the port of its own server.
struct OpzioniSmtp {
    QString host = QStringLiteral("127.0.0.1");
    // Zero stands for no port and is stored as null by opzioni().
    int porta = 0;
    QString mittente = QStringLiteral("negozio@example.it");
    bool autenticazione = false;
    QString utente;
    QString password;
    bool criptato = false;
    // Position in the options' list of encryption types; -1 means that none is chosen.
    QVariant tipo = -1;
};

class EmailTest : public ::testing::Test {
protected:
    EmailTest()
    {
        form_DB = &db;
        db.TableOpzioni->open();
    }
    // The certificate set for sending is global to the process. Left in place, it could make
    // ServerCertificateIsVerified accept a server it expects to be refused.
    ~EmailTest() override
    {
        form_DB = nullptr;
        ImpostaCertificatiSmtp(QString());
    }

    // Needs TableOpzioni already open, as the constructor leaves it. The update goes past that
    // query, so without the requery the form would still send with the previous settings.
    void opzioni(const OpzioniSmtp& o)
    {
        archive.conn().exec(QStringLiteral("update opzioni set SmtpHost = ?, SmtpPorta = ?, SmtpMittenteEmail = ?, "
                                           "SmtpAutenticazioneServer = ?, SmtpUserName = ?, SmtpPassword = ?, "
                                           "SmtpCriptato = ?, SmtpCriptaggioTipo = ?"),
                            {o.host, o.porta ? QVariant(o.porta) : QVariant(), o.mittente, o.autenticazione, o.utente,
                             o.password, o.criptato, o.tipo});
        db.TableOpzioni->requery();
    }
    // The QFile closes, and so writes out its data, when the function returns; the path is then
    // ready to attach. The file disappears with the fixture's temporary folder.
    QString file(const QString& nome, const QByteArray& dati)
    {
        const QString path = dir.filePath(nome);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(dati);
        return path;
    }
    // Replaces the list instead of adding to it, so a test can call it again for its next step.
    void destinatari(const QStringList& a)
    {
        form.txtDestinatario->clear();
        form.txtDestinatario->addItems(a);
    }

    TempArchive archive{TempArchive::Content::FullSchema};
    Tform_DB db{archive.conn()};
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TfrmEmail form;
};

// Lets binary attachments be compared with the server's JSON report as 64 lowercase hex digits
// instead of raw bytes.
QString sha256(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// Holds each byte value three times, 768 bytes, followed by 8 bytes of mixed line ends and lone
// dots, 776 in total.
QByteArray tuttiIByte()
{
    QByteArray b;
    for (int rip = 0; rip < 3; ++rip)
        for (int i = 0; i < 256; ++i) b.append(char(i));
    return b + "\r\n.\r\n\n.\r";  // what a text-mode transfer or a missing dot-stuffing would spoil
}

TEST_F(EmailTest, MessageReachesTheServerWholeInEveryConnectionMode)
{
    // The texts are chosen for what transport can damage: a final space, a line starting with a
    // dot, which SMTP treats specially, characters outside ASCII, and a run of 120 letters that
    // must be broken to respect the 78 character limit checked at the end. The last one is empty,
    // which must leave out the text part but keep the message multipart.
    const struct {
        const char* nome;
        MailServer::Mode modo;
        bool criptato;
        int tipo;  // index of the options' list
        bool login;
        QByteArray testo;
    } casi[] = {
        {"plain", MailServer::Mode::Plain, false, -1, false, "Buongiorno,\nin allegato è la fattura. "},
        {"SSLv23 → STARTTLS", MailServer::Mode::StartTls, true, 1, true,
         ".riga che inizia con un punto\n\nriga lunga " + QByteArray(120, 'x') + " fine\nàèìòù € ✓"},
        {"TLSv1 → TLS", MailServer::Mode::Tls, true, 3, true, ""},
    };
    const QByteArray pdf = "%PDF-1.4\n" + tuttiIByte();
    const QByteArray bin = tuttiIByte();
    const QStringList allegati{file(QStringLiteral("Fattura n° 12 è pronta.pdf"), pdf),
                               file(QStringLiteral("dati grezzi.bin"), bin)};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The fields are the mode, the user, the password and the recipients to refuse. The
        // password has a non-ASCII letter and punctuation, so its encoding during login is tested
        // too.
        MailServer server({c.modo, c.login ? QStringLiteral("utente") : QString(), QStringLiteral("p@ss;wörd"), {}});
        ASSERT_TRUE(server.running()) << server.error().toStdString();
        // Each round has a new server, whose certificate must be accepted before the two encrypted
        // modes can connect.
        ImpostaCertificatiSmtp(server.certificate());
        OpzioniSmtp o;
        o.porta = server.port();
        // User and password are filled in even for the plain round, where the envelope must still
        // say "authenticated" false: stored credentials alone must not cause a login.
        o.autenticazione = c.login;
        o.utente = QStringLiteral("utente");
        o.password = QStringLiteral("p@ss;wörd");
        o.criptato = c.criptato;
        o.tipo = c.tipo;
        opzioni(o);
        destinatari({QStringLiteral("cliente@example.it")});
        // With 40 accented letters after the first 33 characters the subject has 73, and "Subject:
        // " brings the line to 82 even before encoding. It must therefore be folded and still read
        // back unchanged.
        form.txtOggetto->setText(QStringLiteral("Fattura n° 12 – ordine “urgente” ") + QString(40, u'é'));
        form.txtTesto->setPlainText(QString::fromUtf8(c.testo));
        form.txtAllegati->clear();
        form.txtAllegati->addItems(allegati);
        dialogs.expectMessage(QStringLiteral("Termine Invio Messaggi !"));
        form.spdEmailClick();
        ASSERT_TRUE(dialogs.done());

        ASSERT_EQ(server.messageCount(), 1);
        // The envelope holds what the SMTP commands said, while the parsed message below holds the
        // headers; a right "To" does not prove that the right address was served.
        const QJsonObject busta = server.envelope(0);
        EXPECT_EQ(busta[QStringLiteral("rcpt_tos")].toArray().toVariantList(),
                  QVariantList{QStringLiteral("cliente@example.it")});
        EXPECT_EQ(busta[QStringLiteral("mail_from")].toString(), QStringLiteral("negozio@example.it"));
        EXPECT_EQ(busta[QStringLiteral("tls")].toBool(), c.criptato);
        EXPECT_EQ(busta[QStringLiteral("authenticated")].toBool(), c.login);

        const QJsonObject m = server.parsed(0);
        ASSERT_FALSE(m.isEmpty());
        EXPECT_TRUE(m[QStringLiteral("defects")].toArray().isEmpty()) << server.rawMessage(0).toStdString();
        EXPECT_EQ(m[QStringLiteral("subject")].toString(), form.txtOggetto->text());
        EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("negozio@example.it"));
        EXPECT_EQ(m[QStringLiteral("to")].toString(), QStringLiteral("cliente@example.it"));
        EXPECT_EQ(m[QStringLiteral("content_type")].toString(), QStringLiteral("multipart/mixed"));
        // An empty text gives no text part.
        if (!c.testo.isEmpty())
            EXPECT_EQ(m[QStringLiteral("text")].toString(), QString::fromUtf8(c.testo) + QLatin1Char('\n'));
        else
            EXPECT_TRUE(m[QStringLiteral("text")].isNull());
        // The order of the list must be kept, since the checks below expect the PDF first and the
        // raw data second.
        const QJsonArray a = m[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(a.size(), 2);
        EXPECT_EQ(a[0][QStringLiteral("filename")].toString(), QStringLiteral("Fattura n° 12 è pronta.pdf"));
        EXPECT_EQ(a[0][QStringLiteral("type")].toString(), QStringLiteral("application/pdf"));
        EXPECT_EQ(a[0][QStringLiteral("sha256")].toString(), sha256(pdf));
        EXPECT_EQ(a[1][QStringLiteral("filename")].toString(), QStringLiteral("dati grezzi.bin"));
        EXPECT_EQ(a[1][QStringLiteral("type")].toString(), QStringLiteral("application/octet-stream"));
        EXPECT_EQ(a[1][QStringLiteral("sha256")].toString(), sha256(bin));
        // Lines within the limits of RFC 5322.
        for (const QString& riga : server.rawMessage(0).split(QStringLiteral("\r\n")))
            EXPECT_LE(riga.size(), 78) << riga.toStdString();
    }
}

// The empty recipient and the empty attachment name must be skipped: counted as an attachment, the
// latter would turn the message from text/plain into multipart.
TEST_F(EmailTest, PlainTextMessageWithoutAttachments)
{
    MailServer server({});
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    OpzioniSmtp o;
    o.porta = server.port();
    opzioni(o);
    // A space and a tab before a line end, an equals sign and a euro sign are what
    // quoted-printable has to escape, so each must come back exactly.
    const QString testo = QStringLiteral("Riga con spazio finale \nRiga con = e tab\t\n\nFine €");
    EXPECT_TRUE(form.InviaMail({QString(), QStringLiteral("a@example.it")}, {QString()}, testo, QStringLiteral("Avviso")));
    ASSERT_EQ(server.messageCount(), 1);
    const QJsonObject m = server.parsed(0);
    EXPECT_EQ(m[QStringLiteral("content_type")].toString(), QStringLiteral("text/plain"));
    // The text comes back with one line end more than was given, the one that closes the body.
    EXPECT_EQ(m[QStringLiteral("text")].toString(), testo + QLatin1Char('\n'));
    EXPECT_TRUE(m[QStringLiteral("attachments")].toArray().isEmpty());
}

TEST_F(EmailTest, OneMessagePerRecipientAndARefusedOneIsReported)
{
    MailServer server({MailServer::Mode::Plain, {}, {}, {QStringLiteral("rifiutato@example.it")}});
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    OpzioniSmtp o;
    o.porta = server.port();
    opzioni(o);
    destinatari({QStringLiteral("primo@example.it"), QString(), QStringLiteral("rifiutato@example.it"),
                 QStringLiteral("terzo@example.it")});
    form.txtOggetto->setText(QStringLiteral("Listino"));
    // A refusal gives two messages, first the server's reply with code 550 and then the recipient
    // it concerns. The closing message still follows, because the loop goes on to the next
    // address.
    dialogs.expectMessage(QStringLiteral("550"));
    dialogs.expectMessage(QStringLiteral("Messaggio Non inviato a : rifiutato@example.it"));
    dialogs.expectMessage(QStringLiteral("Termine Invio Messaggi !"));
    form.spdEmailClick();

    ASSERT_EQ(server.messageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString atteso = i == 0 ? QStringLiteral("primo@example.it") : QStringLiteral("terzo@example.it");
        EXPECT_EQ(server.envelope(i)[QStringLiteral("rcpt_tos")].toArray().toVariantList(), QVariantList{atteso});
        EXPECT_EQ(server.parsed(i)[QStringLiteral("to")].toString(), atteso);
    }
}

TEST_F(EmailTest, ProtectedConnectionNeverSendsTheLoginInClear)
{
    // A server that offers no TLS and would take a login in clear.
    MailServer server({MailServer::Mode::Plain, QStringLiteral("utente"), QStringLiteral("segreta"), {}});
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    // Type 3 is left out because it means TLS from the first byte. Types 0, 1 and 2 begin in clear
    // and ask for STARTTLS, so here the client could go on unprotected and must give up instead.
    for (const int tipo : {0, 1, 2, -1}) {
        OpzioniSmtp o;
        o.porta = server.port();
        o.autenticazione = true;
        o.utente = QStringLiteral("utente");
        o.password = QStringLiteral("segreta");
        o.criptato = true;
        o.tipo = tipo;
        opzioni(o);
        dialogs.expectMessage(QStringLiteral("Errore di invio"));
        EXPECT_FALSE(form.InviaMail({QStringLiteral("a@example.it")}, {}, QStringLiteral("x"), QStringLiteral("y")));
        // Stricter than checking that the send failed: a login attempt the server rejected would
        // already have revealed the password.
        EXPECT_TRUE(server.authAttempts().isEmpty()) << tipo;
        EXPECT_EQ(server.messageCount(), 0);
    }
    for (const auto& m : dialogs.messages()) EXPECT_FALSE(m.text.contains(QStringLiteral("segreta")));
}

// Both sends use the same settings and the same server; the certificate set in between is the one
// difference, so it alone explains the change from refused to accepted.
TEST_F(EmailTest, ServerCertificateIsVerified)
{
    MailServer server({MailServer::Mode::StartTls, {}, {}, {}});
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    OpzioniSmtp o;
    o.porta = server.port();
    o.criptato = true;
    o.tipo = 1;
    opzioni(o);
    // Not trusted by the system: refused.
    dialogs.expectMessage(QStringLiteral("Errore di invio"));
    EXPECT_FALSE(form.InviaMail({QStringLiteral("a@example.it")}, {}, QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(server.messageCount(), 0);
    ImpostaCertificatiSmtp(server.certificate());
    EXPECT_TRUE(form.InviaMail({QStringLiteral("a@example.it")}, {}, QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(server.messageCount(), 1);
}

TEST_F(EmailTest, MissingSettingsOrRecipientsSendNothing)
{
    // The list is still empty here, so the click stops at once, with no closing message.
    dialogs.expectMessage(QStringLiteral("Manca il destinatario"));
    form.spdEmailClick();

    OpzioniSmtp senzaHost;
    senzaHost.host.clear();
    opzioni(senzaHost);
    destinatari({QStringLiteral("a@example.it"), QStringLiteral("b@example.it")});
    // The missing host is found separately for each recipient and does not end the loop: two
    // messages for each of the two addresses and the closing one make five.
    for (const char* a : {"a@example.it", "b@example.it"}) {
        dialogs.expectMessage(QStringLiteral("impostare l' Host SMTP"));
        dialogs.expectMessage(QStringLiteral("Messaggio Non inviato a : ") + QLatin1String(a));
    }
    dialogs.expectMessage(QStringLiteral("Termine Invio Messaggi !"));
    form.spdEmailClick();

    OpzioniSmtp senzaMittente;
    senzaMittente.mittente.clear();
    opzioni(senzaMittente);
    dialogs.expectMessage(QStringLiteral("impostare il mittente"));
    EXPECT_FALSE(form.InviaMail({QStringLiteral("a@example.it")}, {}, {}, {}));

    // Only empty entries: nothing to send, the end is still announced.
    destinatari({QString(), QString()});
    // Unlike the empty list at the start of this test, a list of blank entries does not count as
    // having no recipient.
    dialogs.expectMessage(QStringLiteral("Termine Invio Messaggi !"));
    form.spdEmailClick();
}

// Addresses that would add an SMTP command or a header, and the plain ones that must still pass.
TEST(EmailAddress, OnlyAddrSpecsPass)
{
    // What fails here could change the SMTP dialogue or the headers: line ends, angle brackets,
    // spaces. Malformed dots, a missing part, a second @ and non-ASCII letters fail as well. A
    // single trailing space is enough for refusal, so input typed by hand must be trimmed before
    // this check.
    const std::pair<const char*, bool> casi[] = {
        {"mario.rossi@example.it", true},
        {"o'neil+ordini@sub.example.it", true},
        {"a@[127.0.0.1]", true},
        {"a@example.it\r\nRCPT TO:<b@example.it>", false},
        {"a@example.it\nBcc: spia@example.it", false},
        {"a@example.it>\r\nBcc: <spia@example.it", false},
        {"Mario <a@example.it>", false},
        {"a b@example.it", false},
        {"a@example.it ", false},
        {"a@b@example.it", false},
        {".a@example.it", false},
        {"a..b@example.it", false},
        {"a@example..it", false},
        {"a@", false},
        {"@example.it", false},
        {"senzachiocciola", false},
        {"ma\xC3\xB2@example.it", false},
        {"a@[1.2.3.4\r\n]", false},
    };
    for (const auto& [indirizzo, valido] : casi)
        EXPECT_EQ(IndirizzoEmailValido(QString::fromUtf8(indirizzo)), valido) << indirizzo;
    // One character above the limit of 64 for the part before the @.
    EXPECT_FALSE(IndirizzoEmailValido(QString(65, u'a') + QStringLiteral("@example.it")));
}

TEST_F(EmailTest, ABadAddressIsNamedAndNothingIsSent)
{
    MailServer server({});
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    OpzioniSmtp o;
    o.porta = server.port();
    opzioni(o);
    const QString aCapo = QStringLiteral("secondo@example.it\r\nRCPT TO:<spia@example.it>");
    const QString bcc = QStringLiteral("secondo@example.it>\r\nBcc: <spia@example.it");
    for (const QString& cattivo : {aCapo, bcc}) {
        SCOPED_TRACE(cattivo.toStdString());
        // In the form's list: no recipient gets the message, not even the good ones before it.
        destinatari({QStringLiteral("primo@example.it"), cattivo, QStringLiteral("terzo@example.it")});
        dialogs.expectMessage(QStringLiteral("«") + cattivo + QStringLiteral("» non è valido"));
        form.spdEmailClick();
        // Handed straight to the send: refused before the server is reached.
        dialogs.expectMessage(QStringLiteral("«") + cattivo + QStringLiteral("» non è valido"));
        EXPECT_FALSE(form.InviaMail({QStringLiteral("primo@example.it"), cattivo}, {}, QStringLiteral("x"),
                                    QStringLiteral("y")));
        // InviaSmtp is called without the form and returns its error as text, so the check must
        // also hold at this lowest level, where no dialog is involved.
        EXPECT_TRUE(InviaSmtp(ImpostazioniSmtp{QStringLiteral("127.0.0.1"), server.port()},
                              QStringLiteral("negozio@example.it"), {cattivo}, "Subject: x\r\n\r\nx\r\n")
                        .contains(cattivo));
        // A bad sender, from the options, stops the message likewise.
        o.mittente = cattivo;
        opzioni(o);
        dialogs.expectMessage(QStringLiteral("«") + cattivo + QStringLiteral("» non è valido"));
        EXPECT_FALSE(form.InviaMail({QStringLiteral("primo@example.it")}, {}, QStringLiteral("x"), QStringLiteral("y")));
        // The valid sender goes back in so that the next round's first checks fail because of the
        // recipient and not the sender.
        o.mittente = QStringLiteral("negozio@example.it");
        opzioni(o);
    }
    // One server serves both rounds, so this zero covers all the attempts above.
    EXPECT_EQ(server.messageCount(), 0);
    // Once fixed, it goes.
    destinatari({QStringLiteral("primo@example.it"), QStringLiteral("secondo@example.it")});
    dialogs.expectMessage(QStringLiteral("Termine Invio Messaggi !"));
    form.spdEmailClick();
    EXPECT_EQ(server.messageCount(), 2);
}

TEST_F(EmailTest, UnreadableAttachmentStopsThatMessage)
{
    MailServer server({});
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    OpzioniSmtp o;
    o.porta = server.port();
    opzioni(o);
    // The file is never created. The message must name it, and nothing may be sent without the
    // attachment.
    dialogs.expectMessage(QStringLiteral("manca.pdf"));
    EXPECT_FALSE(form.InviaMail({QStringLiteral("a@example.it")}, {dir.filePath(QStringLiteral("manca.pdf"))},
                                QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(server.messageCount(), 0);
}

// daOpzioni gets the dataset as an argument, so neither the form nor form_DB is needed here.
TEST(EmailSettings, ConnectionSecurityFromTheOptions)
{
    TempArchive archive{TempArchive::Content::FullSchema};
    Tform_DB db{archive.conn()};
    // With encryption off the type is ignored and a missing port becomes 25. Type 3 means TLS from
    // the start: null or 25 becomes 465, while a port of one's own such as 2465 is kept. The other
    // types give STARTTLS, with 25 for null or 0. Without a usable type the port decides: -1 with
    // 465 gives TLS, null with 587 gives STARTTLS.
    const struct {
        bool criptato;
        QVariant tipo;
        QVariant porta;
        SicurezzaSmtp sicurezza;
        int portaUsata;
    } casi[] = {
        {false, 3, QVariant(), SicurezzaSmtp::Nessuna, 25},
        {false, 1, 465, SicurezzaSmtp::Nessuna, 465},
        {true, 3, QVariant(), SicurezzaSmtp::Tls, 465},
        {true, 3, 25, SicurezzaSmtp::Tls, 465},
        {true, 3, 2465, SicurezzaSmtp::Tls, 2465},
        {true, 1, QVariant(), SicurezzaSmtp::StartTls, 25},
        {true, 0, 587, SicurezzaSmtp::StartTls, 587},
        {true, 2, 0, SicurezzaSmtp::StartTls, 25},
        {true, -1, 465, SicurezzaSmtp::Tls, 465},
        {true, QVariant(), 587, SicurezzaSmtp::StartTls, 587},
    };
    for (const auto& c : casi) {
        archive.conn().exec(QStringLiteral("update opzioni set SmtpCriptato = ?, SmtpCriptaggioTipo = ?, SmtpPorta = ?"),
                            {c.criptato, c.tipo, c.porta});
        // Nothing has opened the table before the first round, so it is closed and opened here
        // instead of requeried.
        db.TableOpzioni->close();
        db.TableOpzioni->open();
        const ImpostazioniSmtp imp = ImpostazioniSmtp::daOpzioni(*db.TableOpzioni);
        EXPECT_EQ(imp.sicurezza, c.sicurezza) << c.criptato << c.tipo.toString().toStdString();
        EXPECT_EQ(imp.porta, c.portaUsata) << c.criptato << c.tipo.toString().toStdString();
    }
}

TEST_F(EmailTest, RecipientAndAttachmentButtons)
{
    // The callback runs while spdInserisciPiccoloClick has the window open, which is when
    // frmInsEmail can be compared and filled in.
    dialogs.expectModal([](QDialog& d) {
        EXPECT_EQ(&d, frmInsEmail);
        EXPECT_TRUE(frmInsEmail->txtEmail->text().isEmpty());
        // The spaces around the address must be gone in the list, since the address check refuses
        // them.
        frmInsEmail->txtEmail->setText(QStringLiteral(" nuovo@example.it "));
        return 0;
    });
    form.spdInserisciPiccoloClick();
    dialogs.expectOpenFile(QStringLiteral("/tmp/listino.pdf"));
    form.SpeedButton5Click();
    EXPECT_EQ(form.txtDestinatario->count(), 1);
    EXPECT_EQ(form.txtDestinatario->item(0)->text(), QStringLiteral("nuovo@example.it"));
    EXPECT_EQ(form.txtAllegati->item(0)->text(), QStringLiteral("/tmp/listino.pdf"));
    // Nothing selected: nothing removed.
    form.txtDestinatario->clearSelection();
    form.spdEliminaPiccoloClick();
    EXPECT_EQ(form.txtDestinatario->count(), 1);
    // Making the row current also selects it, so the same button now removes it.
    form.txtDestinatario->setCurrentRow(0);
    form.spdEliminaPiccoloClick();
    EXPECT_EQ(form.txtDestinatario->count(), 0);

    archive.conn().exec(QStringLiteral("update opzioni set EmailTestoDefault = ?"), {QStringLiteral("Cordiali saluti")});
    db.TableOpzioni->requery();
    form.txtTesto->setPlainText(QStringLiteral("Grazie. "));
    form.SpeedButton1Click();
    // The default text is added after what was already written and does not replace it.
    EXPECT_EQ(form.txtTesto->toPlainText(), QStringLiteral("Grazie. Cordiali saluti"));
    form.txtOggetto->setText(QStringLiteral("x"));
    form.BitBtn1Click();
    // Counts cannot be negative, so a sum of zero means that both lists are empty.
    EXPECT_EQ(form.txtAllegati->count() + form.txtDestinatario->count(), 0);
    EXPECT_TRUE(form.txtOggetto->text().isEmpty() && form.txtTesto->toPlainText().isEmpty());
}

}  // namespace
