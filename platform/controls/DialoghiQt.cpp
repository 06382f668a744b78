/*
 * Runs the program's messages, prompts, file, colour and print dialogs as modal Qt windows and
 * turns their outcome into plain return values. Prompts and file dialogs are built on the stack,
 * given the window ownerWindow finds at that moment, and read after exec returns. A cancelled
 * prompt or colour gives nullopt, a cancelled file or folder dialog an empty string. Progress
 * differs: its window lives as long as the object handed to the caller.
 */
#include "platform/controls/DialoghiQt.h"

#include "platform/controls/BoxMessaggio.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace bv {

namespace {

// Widest a dialog may grow, in pixels: the available width of its parent's screen less 40, but at
// least 320. A screen 1920 wide gives 1880; with no screen known it is 1000.
int larghezzaSchermo(const QWidget& d)
{
    const QScreen* s = d.parentWidget() ? d.parentWidget()->screen() : QGuiApplication::primaryScreen();
    return s ? std::max(320, s->availableGeometry().width() - 40) : 1000;
}

// A prompt's window as wide as its title needs, and its prompt wrapped when wider than the screen. The
// width goes on the prompt's label, so the dialog's own layout keeps it at every later request.
void adattaAlTitolo(QInputDialog& d)
{
    // Applies the style and its fonts first, since the widths below are measured from them.
    d.ensurePolished();
    auto* etichetta = d.findChild<QLabel*>();
    if (!etichetta || !d.layout()) return;
    const int massimo = larghezzaSchermo(d);
    const QMargins m = d.layout()->contentsMargins();
    const int attorno = m.left() + m.right();
    // With a limit of 1880 and margins of 22 in all, a label 1900 wide is wrapped and fixed at
    // 1858, so label and margins together fill exactly the limit.
    if (etichetta->sizeHint().width() + attorno > massimo) {
        etichetta->setWordWrap(true);
        etichetta->setFixedWidth(massimo - attorno);
        return;
    }
    // The margins come off because the title's width is that of the whole window: a title needing
    // 500 with margins of 22 asks 478 of the label.
    etichetta->setMinimumWidth(std::min(massimo, BoxMessaggio::larghezzaTitolo(d, d.windowTitle())) - attorno);
}

// Keeps the progress window as a member, so destroying this object also closes the window.
class QtProgress : public Progress {
public:
    // A range of 0 to 0 shows a busy bar until update gives a total. The cancel callback may be
    // empty.
    QtProgress(QWidget* owner, const QString& caption, std::function<void()> cancel)
        : m_dialog(QString(), QStringLiteral("Annulla"), 0, 0, owner)
    {
        m_dialog.setWindowTitle(caption);
        m_dialog.setMinimumWidth(std::min(larghezzaSchermo(m_dialog), BoxMessaggio::larghezzaTitolo(m_dialog, caption)));
        // Work expected to end within half a second shows no window.
        m_dialog.setMinimumDuration(500);
        // Reaching the maximum neither hides nor resets the window, so a job may go on to another
        // phase with a new total in the same one.
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        QObject::connect(&m_dialog, &QProgressDialog::canceled, &m_dialog, [cancel] {
            if (cancel)
                cancel();
        });
    }
    void update(const QString& text, int value, int total) override
    {
        m_dialog.setLabelText(text);
        m_dialog.setRange(0, total);
        // A total of 0 means the length is unknown: the bar stays busy and the value is ignored.
        // With a total of 10, a value of 3 shows 30 percent.
        m_dialog.setValue(total > 0 ? value : 0);
    }

private:
    QProgressDialog m_dialog;
};

// The window a dialog belongs to: the modal one on top, else the active one.
QWidget* ownerWindow(const QWidget* except = nullptr)
{
    QWidget* w = QApplication::activeModalWidget();
    // A form about to be shown is passed as except, so that it never becomes its own owner; if it
    // is the active window too, there is no owner.
    if (!w || w == except)
        w = QApplication::activeWindow();
    if (w == except)
        w = nullptr;
    return w ? w->window() : nullptr;
}

void setItalianLabels(QFileDialog& d, bool save)
{
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Nome file:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo file:"));
    d.setLabelText(QFileDialog::Accept, save ? QStringLiteral("Salva") : QStringLiteral("Apri"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
}

QString stripDot(const QString& ext)
{
    return ext.startsWith(u'.') ? ext.mid(1) : ext;
}

}  // namespace

void usaDialoghiQt()
{
    // One object for the whole run: the service is registered by address, so it must outlive this
    // call, and calling again registers the same one.
    static QtDialogService qt;
    setDefaultDialogService(&qt);
}

int QtDialogService::message(const QString& text, const QString& caption, MsgIcon icon, int buttons)
{
    BoxMessaggio box(icon, caption, text, buttons, ownerWindow());
    box.exec();
    return box.risposta();
}

std::optional<QString> QtDialogService::input(const QString& caption, const QString& prompt, const QString& value,
                                              bool password)
{
    QInputDialog d(ownerWindow());
    d.setWindowTitle(caption);
    d.setLabelText(prompt);
    d.setTextValue(value);
    d.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Annulla"));
    // Last before exec, because it measures the title and prompt set above.
    adattaAlTitolo(d);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // An empty text accepted with OK is returned as such, distinct from the nullopt of a cancel.
    return d.textValue();
}

std::optional<int> QtDialogService::choice(const QString& caption, const QString& prompt, const QStringList& items,
                                           int current)
{
    QInputDialog d(ownerWindow());
    d.setWindowTitle(caption);
    d.setLabelText(prompt);
    d.setComboBoxItems(items);
    d.setComboBoxEditable(false);
    // The items must be in the list before one is picked by its text. An index out of range picks
    // nothing here, and the list keeps its own start.
    if (current >= 0 && current < items.size()) d.setTextValue(items.at(current));
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Annulla"));
    adattaAlTitolo(d);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    // The dialog answers with a text, so the index is found again by looking that text up in
    // items.
    const int scelto = int(items.indexOf(d.textValue()));
    return scelto >= 0 ? std::optional<int>(scelto) : std::nullopt;
}

QString QtDialogService::openFile(const QString& caption, const QString& dir, const QString& filter,
                                  const QString& defaultExt)
{
    QFileDialog d(ownerWindow(), caption, dir, toQtFilter(filter));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(stripDot(defaultExt));
    setItalianLabels(d, false);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

QString QtDialogService::saveFile(const QString& caption, const QString& dir, const QString& filter,
                                  const QString& defaultExt, const QString& fileName)
{
    QFileDialog d(ownerWindow(), caption, dir, toQtFilter(filter));
    d.setAcceptMode(QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet, unlike the ExistingFile mode of openFile.
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(stripDot(defaultExt));
    setItalianLabels(d, true);
    if (!fileName.isEmpty())
        d.selectFile(fileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    // A native dialog may ignore the default suffix.
    return withDefaultExt(d.selectedFiles().constFirst(), defaultExt);
}

QString QtDialogService::folder(const QString& caption, const QString& dir)
{
    QFileDialog d(ownerWindow(), caption, dir);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    setItalianLabels(d, false);
    // Must follow setItalianLabels, which would put "Apri" back on this button.
    d.setLabelText(QFileDialog::Accept, QStringLiteral("Seleziona"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

std::optional<QColor> QtDialogService::color(const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, ownerWindow());
    // A cancelled colour dialog returns an invalid colour.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

int QtDialogService::showModal(QDialog& form)
{
    // Only the window is tied to the owner (it stays above it); the form's lifetime is its creator's
    // business, so it is not reparented.
    QWindow* window = nullptr;
    QWindow* previousOwner = nullptr;
    if (QWidget* owner = form.isWindow() ? ownerWindow(&form) : nullptr) {
        // Forces the native window to exist; before that windowHandle() may be null and there
        // would be nothing to tie to the owner.
        form.winId();
        if ((window = form.windowHandle())) {
            previousOwner = window->transientParent();
            window->setTransientParent(owner->windowHandle());
        }
    }
    const int result = form.exec();
    // The form may be shown again later under another owner, so the tie it had before is put back.
    if (window)
        window->setTransientParent(previousOwner);
    return result;
}

bool QtDialogService::printer(QPrinter& printer)
{
    QPrintDialog d(&printer, ownerWindow());
    d.setWindowTitle(QStringLiteral("Stampa"));
    // A file is what an export is for.
    d.setOption(QAbstractPrintDialog::PrintToFile, false);
    // True means that the caller's printer now carries the user's choices; nothing is printed
    // here.
    return d.exec() == QDialog::Accepted;
}

std::unique_ptr<Progress> QtDialogService::progress(const QString& caption, std::function<void()> cancel)
{
    return std::make_unique<QtProgress>(ownerWindow(), caption, std::move(cancel));
}

}  // namespace bv
