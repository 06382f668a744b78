/*
 * Keeps the program running when an event handler throws, by turning the exception into an error
 * box, and lets a start-up be followed from outside through standard error. Boxes go through the
 * default dialog service, which the constructor chooses: Qt's dialogs, or a wrapper that reports
 * each request and then forwards it. The environment variable read by osservato() decides both
 * that wrapping and whether avvioConcluso() ends the program.
 */
#include "core/forms/Applicazione.h"

#include "core/Startup.h"
#include "platform/DialogService.h"
#include "platform/controls/DialoghiQt.h"

#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <stdexcept>

namespace {

bool osservato()
{
    // A variable that is set but empty counts as not set.
    return !qEnvironmentVariableIsEmpty("BRENVOLT_ESITO_AVVIO");
}

// One line a fact, so a watcher reading the stream line by line knows it whole.
void riferisci(const QString& cosa, const QString& testo)
{
    // Line breaks would split one fact over several lines, so "a\nb" goes out as "a / b".
    QString riga = testo;
    riga.replace(QLatin1Char('\n'), QLatin1String(" / "));
    std::fprintf(stderr, "BRENVOLT_ESITO_AVVIO %s: %s\n", qPrintable(cosa), qPrintable(riga));
    // A modal dialog may block right after this, so the line must leave now.
    std::fflush(stderr);
}

// The program's own dialogs, each told before it is shown as ever.
class DialoghiRiferiti : public bv::DialogService {
public:
    // Holds a reference only: the wrapped service must outlive this object.
    explicit DialoghiRiferiti(bv::DialogService& d) : m_d(d) {}
    int message(const QString& text, const QString& caption, bv::MsgIcon icon, int buttons) override
    {
        riferisci(QStringLiteral("messaggio"), caption + QStringLiteral(": ") + text);
        return m_d.message(text, caption, icon, buttons);
    }
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value,
                                 bool password) override
    {
        // The proposed value is not told, so a password prefilled there stays out of the stream.
        riferisci(QStringLiteral("domanda"), caption + QStringLiteral(": ") + prompt);
        return m_d.input(caption, prompt, value, password);
    }
    QString openFile(const QString& caption, const QString& dir, const QString& filter,
                     const QString& defaultExt) override
    {
        riferisci(QStringLiteral("finestra"), caption);
        return m_d.openFile(caption, dir, filter, defaultExt);
    }
    QString saveFile(const QString& caption, const QString& dir, const QString& filter, const QString& defaultExt,
                     const QString& fileName) override
    {
        riferisci(QStringLiteral("finestra"), caption);
        return m_d.saveFile(caption, dir, filter, defaultExt, fileName);
    }
    QString folder(const QString& caption, const QString& dir) override
    {
        riferisci(QStringLiteral("finestra"), caption);
        return m_d.folder(caption, dir);
    }
    std::optional<QColor> color(const QColor& initial) override
    {
        riferisci(QStringLiteral("finestra"), QStringLiteral("colore"));
        return m_d.color(initial);
    }
    std::optional<int> choice(const QString& caption, const QString& prompt, const QStringList& items,
                              int current) override
    {
        riferisci(QStringLiteral("domanda"), caption + QStringLiteral(": ") + prompt);
        return m_d.choice(caption, prompt, items, current);
    }
    int showModal(QDialog& form) override
    {
        riferisci(QStringLiteral("finestra"), form.windowTitle());
        return m_d.showModal(form);
    }
    bool printer(QPrinter& printer) override
    {
        riferisci(QStringLiteral("finestra"), QStringLiteral("stampante"));
        return m_d.printer(printer);
    }
    std::unique_ptr<bv::Progress> progress(const QString& caption, std::function<void()> cancel) override
    {
        // Forwarded without a line, unlike the modal requests above.
        return m_d.progress(caption, std::move(cancel));
    }

private:
    bv::DialogService& m_d;
};

}  // namespace

ApplicazioneBrenvolt::ApplicazioneBrenvolt(int& argc, char** argv) : QApplication(argc, argv)
{
    bv::usaDialoghiQt();
    if (osservato()) {
        // The Qt service must already be the default here: the wrapper captures it before taking
        // its place, otherwise it would forward to itself. Static, because the service keeps being
        // used after the constructor returns.
        static DialoghiRiferiti riferiti(bv::dialogs());
        bv::setDefaultDialogService(&riferiti);
    }
}

bool ApplicazioneBrenvolt::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        mostraErroreApplicazione(e, m_titoloErrori);
    } catch (...) {
        // The error display takes a std::exception, so anything else thrown is replaced by one.
        mostraErroreApplicazione(std::runtime_error(""), m_titoloErrori);
    }
    // After an exception the event is reported as not handled.
    return false;
}

void mostraErroreApplicazione(const std::exception& e, const QString& titolo)
{
    // Going through the dialog service means a watched program reports its errors too.
    bv::dialogs().message(testoEccezione(e), titolo, bv::MsgIcon::Error, bv::mbOK);
}

void avvioConcluso(const QWidget& finestra, const QString& archivioAperto)
{
    if (!osservato()) return;
    // The three-argument arg() fills the places in one pass, so a "%2" inside a window title stays
    // as text.
    riferisci(QStringLiteral("avvio concluso"),
              QStringLiteral("finestra \"%1\" %2, archivio \"%3\"")
                  .arg(finestra.windowTitle(), finestra.isVisible() ? QStringLiteral("visibile") : QStringLiteral("nascosta"),
                       archivioAperto));
    // Queued, because quit() has no effect before the event loop runs.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void impostaItaliano(QApplication& app)
{
    // Reaches only QLocale objects default-constructed from here on.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // The application owns the translator, as installTranslator() does not take it over; one that
    // fails to load is deleted at once.
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
}
