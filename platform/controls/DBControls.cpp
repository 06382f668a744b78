/*
 * Ties Qt widgets to one dataset field each through a FieldLink: its signals make the widget load
 * the field again, and the user's changes go back through write(). The line edit and the memo hold
 * typed text under the link's pending mark until commit(), which runs on leaving the control or on
 * the link's updateRecord signal, and for the line edit on Enter too. While the mark stands, a
 * state change must not reload the widget, or the typed text would be lost. The check box and the
 * picture have no such stage: they write at once and then show what the field holds.
 */
#include "platform/controls/DBControls.h"
#include "platform/controls/DBControlsPrivate.h"
#include "platform/controls/NomeCampo.h"
#include "platform/Prezzi.h"

#include "platform/Dataset.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QLocale>
#include <QPixmap>
#include <QTimer>

#include <cmath>

namespace bv {

namespace {

// A menu, or another window taking the focus for a while, is not the user leaving the field.
bool leavesControl(const QFocusEvent* e)
{
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    // A data change gives up typed text not yet written: the mark is dropped first, so a later
    // commit() cannot write the old text over the value now shown.
    connect(&m_link, &FieldLink::dataChanged, this, [this] {
        m_link.setPending(false);
        load();
    });
    connect(&m_link, &FieldLink::stateChanged, this, [this] {
        updateReadOnly();
        // Our own edit() lands here while the user types: keep the typed text.
        if (!m_link.pending()) load();
    });
    // textEdited comes from the user's typing and not from setText(), so load() does not come back
    // here. When the link refuses the edit, the field's value replaces what was typed.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_link.beginTyping()) load();
    });
    connect(this, &QLineEdit::returnPressed, this, &DBEdit::commit);
    connect(&m_link, &FieldLink::updateRecord, this, &DBEdit::commit);
    updateReadOnly();
}

void DBEdit::setDataSource(Dataset* ds, const QString& field)
{
    m_link.setPending(false);
    m_link.bind(ds, field);
}

// An explicit setNumeric() wins, false included; without one the field's kind decides.
bool DBEdit::isNumeric() const
{
    return m_numeric ? *m_numeric : m_link.kind() == FieldKind::Float;
}

void DBEdit::setReadOnly(bool on)
{
    m_userReadOnly = on;
    updateReadOnly();
}

// The base class's setter is named in full: the control's own setReadOnly() records the user's
// choice and calls back here, so using it would never end.
void DBEdit::updateReadOnly()
{
    QLineEdit::setReadOnly(m_userReadOnly || !m_link.isActive());
}

void DBEdit::load()
{
    const QVariant v = m_link.value();
    const FieldKind kind = m_link.kind();
    const bool money = isMoneyValue(m_link.fieldName(), kind, v);
    if (money) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An amount shows grouped while the user reads it, and as it is typed while the field has the focus:
    // a thousands separator could not be typed back.
    setText(money && !hasFocus() ? formatMoneyOf(m_link.fieldName(), v.toDouble()) : bv::displayText(v, kind));
    setModified(false);
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Back from the field's own menu: the text and the selection stay as the user left them, for the
    // menu's cut or paste to act on.
    if (e->reason() == Qt::PopupFocusReason) return;
    // The control has the focus by now, so load() swaps a grouped amount for its plain form.
    // setText() loses cursor and selection, hence both are put back, the cursor held within a text
    // that may have become shorter.
    if (!m_link.pending()) {
        const int pos = cursorPosition();
        const bool all = hasSelectedText() && selectedText() == text();
        load();
        if (all) selectAll(); else setCursorPosition(std::min<int>(pos, text().size()));
    }
}

// With nothing pending there is nothing to write, and that counts as success. On a closed dataset
// the typed text is dropped and the field shown again. A refused text keeps its pending mark, so
// the next commit() tries it again.
bool DBEdit::commit()
{
    if (!m_link.pending()) return true;
    if (!m_link.isActive()) {
        m_link.setPending(false);
        load();
        return true;
    }
    const ParsedText p = leggi();
    if (!p.ok) {
        // Named, for a form of many fields: the message comes when the focus has already moved on.
        showControlError(QStringLiteral("%1 nel campo \"%2\".").arg(p.error, nomeDelCampo(this, m_link.fieldName())));
        selectAll();
        return false;
    }
    // Cleared before the write, so that signals the write sets off reload the control normally and
    // a nested commit() returns at once.
    m_link.setPending(false);
    m_link.write(p.value);
    load();  // the stored form: "1,50" shows as "1,5", "1/2/24" as "01/02/2024"
    return true;
}

void DBEdit::setMassimo(double massimo, const QString& nome)
{
    m_massimo = massimo;
    m_nome = nome;
}

// Converts the typed text by the field's kind, then applies the limit, on size and not on sign:
// with a limit of 1000, 999 passes while 1000 and -1000 are refused. Written as "not below", the
// test refuses a NaN too. Null values and strings skip it.
ParsedText DBEdit::leggi() const
{
    ParsedText p = parseText(text(), m_link.kind());
    const bool numero = p.value.isValid() && !p.value.isNull() && p.value.typeId() != QMetaType::QString;
    if (p.ok && m_massimo && numero && !(std::fabs(p.value.toDouble()) < *m_massimo))
        return {false, {}, QStringLiteral("Attenzione \"%1\" deve essere inferiore a %2 (digitato: %3)")
                               .arg(m_nome, QLocale().toString(*m_massimo, 'f', 0), text().trimmed())};
    return p;
}

// Uses the same reading as commit(), without the message or the write, so the two agree on what
// would be taken.
bool DBEdit::testoAccettabile() const
{
    return !m_link.pending() || !m_link.isActive() || leggi().ok;
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!leavesControl(e)) return;
    if (!m_link.pending()) {
        load();  // an amount shows grouped again
        return;
    }
    // The focus is still on its way to another widget here; the zero timer takes it back once that
    // change is over. Having the control as its context, the call is dropped if the control is
    // destroyed first.
    if (!commit()) QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(&m_link, &FieldLink::dataChanged, this, [this] {
        m_link.setPending(false);
        load();
    });
    connect(&m_link, &FieldLink::stateChanged, this, [this] {
        updateReadOnly();
        if (!m_link.pending()) load();
    });
    connect(&m_link, &FieldLink::updateRecord, this, &DBMemo::commit);
    // Unlike the line edit's textEdited, textChanged also fires for setPlainText(), so m_loading
    // keeps a text loaded from the record from being taken for typing.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading && !m_link.beginTyping()) load();
    });
    updateReadOnly();
}

void DBMemo::setDataSource(Dataset* ds, const QString& field)
{
    m_link.setPending(false);
    m_link.bind(ds, field);
}

void DBMemo::setReadOnly(bool on)
{
    m_userReadOnly = on;
    updateReadOnly();
}

void DBMemo::updateReadOnly()
{
    QPlainTextEdit::setReadOnly(m_userReadOnly || !m_link.isActive());
}

void DBMemo::load()
{
    // Told to the field mechanics too: a text shown from the record is no edit of the user's.
    m_loading = true;
    // Both marks must stand before setPlainText(), which sends textChanged before it returns.
    setProperty(kMemoLoading, true);
    setPlainText(m_link.value().toString());
    setProperty(kMemoLoading, false);
    m_loading = false;
}

// An empty text is written as null, not as an empty string. When the write is refused the field's
// value comes back in place of the typed text, unlike the line edit, which keeps a text it cannot
// convert.
bool DBMemo::commit()
{
    if (!m_link.pending()) return true;
    m_link.setPending(false);
    if (!m_link.isActive()) {
        load();
        return true;
    }
    const QString t = toPlainText();
    const bool ok = m_link.write(t.isEmpty() ? QVariant() : QVariant(t));
    if (!ok) load();
    return ok;
}

void DBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (leavesControl(e)) commit();
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    connect(&m_link, &FieldLink::dataChanged, this, &DBCheckBox::load);
    connect(&m_link, &FieldLink::stateChanged, this, &DBCheckBox::load);
    // clicked is not sent by setChecked(), so load() never writes. Loading after the write puts
    // the tick back to what the field holds if the write did not take.
    connect(this, &QAbstractButton::clicked, this, [this](bool on) {
        if (m_link.isActive()) m_link.write(on);
        load();
    });
}

void DBCheckBox::setDataSource(Dataset* ds, const QString& field)
{
    m_link.bind(ds, field);
}

// Qt calls this on a click before it sends clicked; doing nothing keeps the tick as it is while
// the dataset is closed.
void DBCheckBox::nextCheckState()
{
    if (m_link.isActive()) QCheckBox::nextCheckState();
}

// Null and zero show unticked, and any other number ticked, so -1 counts as yes just as 1 does.
void DBCheckBox::load()
{
    const QVariant v = m_link.value();
    setChecked(!v.isNull() && v.toDouble() != 0.0);
}

// ---------------------------------------------------------------- DBText

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    // A label is never typed in, so there is no pending text to protect and both signals simply
    // reload.
    connect(&m_link, &FieldLink::dataChanged, this, &DBText::load);
    connect(&m_link, &FieldLink::stateChanged, this, &DBText::load);
}

void DBText::setDataSource(Dataset* ds, const QString& field)
{
    m_link.bind(ds, field);
}

void DBText::load()
{
    const QVariant v = m_link.value();
    const FieldKind kind = m_link.kind();
    if (isMoneyValue(m_link.fieldName(), kind, v)) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(displayFieldText(v, kind, m_link.fieldName()));
}

// ---------------------------------------------------------------- DBImage

DBImage::DBImage(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    connect(&m_link, &FieldLink::dataChanged, this, &DBImage::load);
    connect(&m_link, &FieldLink::stateChanged, this, &DBImage::load);
}

void DBImage::setDataSource(Dataset* ds, const QString& field)
{
    m_link.bind(ds, field);
}

// The image format is recognised from the bytes themselves, so what is read need not be a bitmap.
// Null or unreadable data gives a null image, which load() shows as an empty label.
QImage DBImage::picture() const
{
    const QVariant v = m_link.value();
    return v.isNull() ? QImage() : QImage::fromData(v.toByteArray());
}

// A null image writes null to the field, which removes the picture. The control reloads whether or
// not the write succeeded, so it shows the field and not the image passed in.
bool DBImage::setPicture(const QImage& image)
{
    QVariant bytes;
    if (!image.isNull()) {
        QByteArray data;
        QBuffer buf(&data);
        buf.open(QIODevice::WriteOnly);
        image.save(&buf, "BMP");
        bytes = data;
    }
    const bool ok = m_link.write(bytes);
    load();
    return ok;
}

void DBImage::load()
{
    const QImage img = picture();
    if (img.isNull()) clear();
    else setPixmap(QPixmap::fromImage(img));
}

}  // namespace bv
