/*
 * Opens the page for a context number in a single help window, and works out which number applies
 * to a control. The file path, the book and the window are shared by the whole process: a new path
 * takes effect at the next showHelp, which then replaces the open book before loading the page.
 */
#include "platform/controls/Help.h"
#include <QWidget>
#include <QKeyEvent>
#include <QApplication>

#include "platform/DialogService.h"
#include "platform/HelpBook.h"
#include "platform/controls/HelpViewer.h"

#include <QFileInfo>
#include <QPointer>

namespace bv {

namespace {
QString g_helpFile;

HelpBook& book()
{
    static HelpBook b;
    return b;
}

// The window can be destroyed along with the modal form that owns it; the pointer then reads null
// and showHelp builds another.
QPointer<HelpViewer>& viewer()
{
    static QPointer<HelpViewer> v;
    return v;
}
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
    if (!book().isOpen() || book().path() != g_helpFile) {
        // The old window goes too, since it was built with the contents page of the previous book.
        closeHelp();
        if (!book().open(g_helpFile)) {
            messaggioErrore(QStringLiteral("La guida non è disponibile: il file «%1» non è una guida leggibile.")
                                .arg(g_helpFile));
            return;
        }
    }
    if (!viewer()) viewer() = new HelpViewer(book().contentsPage());
    // A modal form blocks every window but its own: the help window becomes one of the form's windows,
    // so it opens above the form and takes clicks while the form stays open.
    QWidget* owner = QApplication::activeModalWidget();
    if (viewer()->parentWidget() != owner) {
        // setParent hides the widget, so visibility is read first. With no modal form the owner is
        // null and the window stands alone again.
        const bool visible = viewer()->isVisible();
        viewer()->setParent(owner, Qt::Window);
        if (visible) viewer()->show();
    }
    viewer()->apri(book().page(context));
    viewer()->show();
    viewer()->raise();
    viewer()->activateWindow();
}

void closeHelp()
{
    delete viewer().data();
    book().close();
}

QWidget* helpWindow()
{
    return viewer().data();
}

void setHelpContext(QWidget* w, int context)
{
    w->setProperty(kHelpContextProperty, context);
}

int helpContextOf(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const int context = w->property(kHelpContextProperty).toInt();
        // 0 counts as unset: a field at 0 inside a group at 40 gives 40.
        if (context != 0) return context;
        // Going past the window would borrow a number from the form that owns a dialog.
        if (w->isWindow()) break;
    }
    return 0;
}

void premiF1(QWidget* button)
{
    QWidget* window = button->window();
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace bv
