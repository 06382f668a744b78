#include "Help.h"

#include "DialogService.h"
#include "Launcher.h"

#include <QFileInfo>
#include <QUrl>

namespace bv {

namespace {
QString g_helpFile;
}

void setHelpFile(const QString& path)
{
    g_helpFile = path;
}

QString helpFile()
{
    return g_helpFile;
}

void showHelp(int context)
{
    if (g_helpFile.isEmpty()) {
        messaggioErrore(QStringLiteral("La guida non è disponibile: nessun file della guida è impostato."));
        return;
    }
    if (!QFileInfo(g_helpFile).isFile()) {
        messaggioErrore(QStringLiteral("La guida non è disponibile: il file «%1» non esiste.").arg(g_helpFile));
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(g_helpFile).absoluteFilePath());
    url.setFragment(QString::number(context));
    launcher().openDocument(url.toString());
}

}  // namespace bv
