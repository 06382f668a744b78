#include "platform/controls/DialoghiQt.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace bv {

namespace {

class QtProgress : public Progress {
public:
    QtProgress(QWidget* owner, const QString& caption, std::function<void()> cancel)
        : m_dialog(QString(), QStringLiteral("Annulla"), 0, 0, owner)
    {
        m_dialog.setWindowTitle(caption);
        m_dialog.setMinimumDuration(500);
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
        m_dialog.setValue(total > 0 ? value : 0);
    }

private:
    QProgressDialog m_dialog;
};

// The window a dialog belongs to: the modal one on top, else the active one.
QWidget* ownerWindow(const QWidget* except = nullptr)
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == except)
        w = QApplication::activeWindow();
    if (w == except)
        w = nullptr;
    return w ? w->window() : nullptr;
}

struct ButtonDef {
    int bit;
    QMessageBox::StandardButton qt;
    const char* text;
};

// The first button present is the default one.
const ButtonDef kButtons[] = {
    {mbOK, QMessageBox::Ok, "OK"},           {mbYes, QMessageBox::Yes, "Sì"},
    {mbNo, QMessageBox::No, "No"},           {mbAbort, QMessageBox::Abort, "Interrompi"},
    {mbRetry, QMessageBox::Retry, "Riprova"}, {mbIgnore, QMessageBox::Ignore, "Ignora"},
    {mbCancel, QMessageBox::Cancel, "Annulla"},
};

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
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

// A message shown whole, under a title shown whole. Qt sizes the box when it is shown, from the screen's
// width and a guess of the title bar's font; a box narrower than its title has the title cut by the
// window manager ("Mess... rrore"). The box is then made as wide as the title in the bar's bold face,
// plus the bar's icon and buttons, within the screen, and as tall as its text wrapped at that width:
// the size is worked out from the text the box holds, never kept from an earlier guess.
class BoxMessaggio : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        adatta();
    }

private:
    void adatta()
    {
        QFont grassetto = font();
        grassetto.setBold(true);
        const int titolo = QFontMetrics(grassetto).horizontalAdvance(windowTitle()) + 160;
        const QScreen* schermo = screen();
        const int massimo = schermo ? std::max(320, schermo->availableGeometry().width() - 40) : 1000;
        const int larghezza = std::min(std::max(width(), titolo), std::max(massimo, width()));
        auto* etichetta = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (etichetta && !etichetta->wordWrap()) {
            layout()->activate();
            if (layout()->totalMinimumSize().width() > larghezza) etichetta->setWordWrap(true);
        }
        layout()->activate();
        const int altezza = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(larghezza)
                                                          : layout()->totalMinimumSize().height();
        setFixedSize(larghezza, std::max(altezza, layout()->totalMinimumSize().height()));
    }
};

}  // namespace

void usaDialoghiQt()
{
    static QtDialogService qt;
    setDefaultDialogService(&qt);
}

int QtDialogService::message(const QString& text, const QString& caption, MsgIcon icon, int buttons)
{
    BoxMessaggio box(qtIcon(icon), caption, text, QMessageBox::NoButton, ownerWindow());
    bool haveDefault = false;
    for (const ButtonDef& b : kButtons) {
        if (!(buttons & b.bit))
            continue;
        QPushButton* pb = box.addButton(b.qt);
        pb->setText(QString::fromUtf8(b.text));
        if (!haveDefault) {
            box.setDefaultButton(pb);
            haveDefault = true;
        }
    }
    if (!haveDefault)
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const ButtonDef& b : kButtons)
        if (clicked && clicked == box.button(b.qt))
            return b.bit;
    return (buttons & ~mbOK) == 0 ? mbOK : mbCancel;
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
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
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
    if (current >= 0 && current < items.size()) d.setTextValue(items.at(current));
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Annulla"));
    if (d.exec() != QDialog::Accepted) return std::nullopt;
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
    d.setLabelText(QFileDialog::Accept, QStringLiteral("Seleziona"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

std::optional<QColor> QtDialogService::color(const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, ownerWindow());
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
        form.winId();
        if ((window = form.windowHandle())) {
            previousOwner = window->transientParent();
            window->setTransientParent(owner->windowHandle());
        }
    }
    const int result = form.exec();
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
    return d.exec() == QDialog::Accepted;
}

std::unique_ptr<Progress> QtDialogService::progress(const QString& caption, std::function<void()> cancel)
{
    return std::make_unique<QtProgress>(ownerWindow(), caption, std::move(cancel));
}

}  // namespace bv
