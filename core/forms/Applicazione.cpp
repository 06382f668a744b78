#include "core/forms/Applicazione.h"

#include "core/Startup.h"
#include "platform/DialogService.h"
#include "platform/controls/DialoghiQt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <stdexcept>

ApplicazioneBrenvolt::ApplicazioneBrenvolt(int& argc, char** argv) : QApplication(argc, argv)
{
    bv::usaDialoghiQt();
}

bool ApplicazioneBrenvolt::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        mostraErroreApplicazione(e, m_titoloErrori);
    } catch (...) {
        mostraErroreApplicazione(std::runtime_error(""), m_titoloErrori);
    }
    return false;
}

void mostraErroreApplicazione(const std::exception& e, const QString& titolo)
{
    bv::dialogs().message(testoEccezione(e), titolo, bv::MsgIcon::Error, bv::mbOK);
}

void impostaItaliano(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
}
