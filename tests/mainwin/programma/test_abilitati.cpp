/*
 * Guards against controls that are left disabled by accident. One test wires the main window and
 * looks at its named buttons; the other shows each form of the catalogue in turn and gathers the
 * disabled controls and menu actions a user would see. Each compares what it found with its own
 * table of exceptions in both directions: a disabled control missing from the table fails the
 * test, and so does an entry whose control turns out to be enabled. The tables thus have to change
 * together with the forms.
 */
#include "apps/Brenvolt/FormCatalog.h"
#include "apps/Brenvolt/Wiring.h"
#include "apps/tools/DialoghiMuti.h"
#include "mainwin/TForm1.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QMap>
#include <QStringList>

namespace {

class AbilitatiTest : public DataModuleTest {
protected:
    ScriptedDialogs dialogs;
};

// The main-window buttons that stay disabled once every subsystem is wired, each with the reason.
// A button whose form lands must leave this list: the test then fails until it does.
const QMap<QString, const char*> kDisabilitati{
};

TEST_F(AbilitatiTest, NoMainWindowButtonStaysDisabledWithoutItsReason)
{
    TForm1 form1;
    // Wiring comes before the scan, because the table describes the window once its subsystems are
    // connected.
    collegaSottosistemi(form1);
    QStringList senzaMotivo, abilitatiInLista;
    for (QAbstractButton* b : form1.findChildren<QAbstractButton*>()) {
        // Only names starting with "btn" count, so the unnamed or internal buttons Qt creates
        // inside other widgets are passed over.
        if (b->objectName().isEmpty() || !b->objectName().startsWith(u"btn")) continue;
        // isEnabled() is the effective state: a button inside a disabled parent counts as disabled
        // here, unlike in disabilitato() below.
        if (!b->isEnabled() && !kDisabilitati.contains(b->objectName())) senzaMotivo << b->objectName();
        if (b->isEnabled() && kDisabilitati.contains(b->objectName())) abilitatiInLista << b->objectName();
    }
    senzaMotivo.removeDuplicates();
    abilitatiInLista.removeDuplicates();
    EXPECT_TRUE(senzaMotivo.isEmpty()) << "disabled without a reason: " << senzaMotivo.join(u' ').toStdString();
    EXPECT_TRUE(abilitatiInLista.isEmpty()) << "enabled but listed: " << abilitatiInLista.join(u' ').toStdString();
}

// The controls of the forms that stay disabled as the form opens, "Form.control", each with the
// reason.
const QMap<QString, const char*> kDisabilitatiNeiForm{
    {"TfrmFtpUpload.cbConnected", "shows whether the connection is open; the upload sets it"},
    {"TForm2.spdAnomalie", "archive work: enabled when the list opens as the archive, not while it picks an article"},
    {"TForm2.spdAliquotaIva", "archive work: enabled when the list opens as the archive, not while it picks an article"},
    {"TForm2.spdCambiaValoreUnitarioFornitori", "archive work: enabled when the list opens as the archive, not while it picks an article"},
    {"TForm2.spdCambiaValoreUnitario", "archive work: enabled when the list opens as the archive, not while it picks an article"},
    {"TForm2.spdClona", "archive work: enabled when the list opens as the archive, not while it picks an article"},
    {"TForm2.spdCopia", "archive work: enabled when the list opens as the archive, not while it picks an article"},
};

// A control the user sees but cannot use: disabled on its own (not through a disabled parent) and
// not hidden.
bool disabilitato(QWidget* form, QWidget* w)
{
    // Qt sets WA_ForceDisabled only on a widget disabled explicitly, so a disabled group box does
    // not report its children. isVisibleTo() ignores whether the form itself is shown, but is
    // false under a hidden parent.
    return !w->isEnabled() && w->testAttribute(Qt::WA_ForceDisabled) && w->isVisibleTo(form);
}

bool controllo(QWidget* w)
{
    // Spin boxes and date editors both come in through QAbstractSpinBox; QTextEdit and
    // QPlainTextEdit share no editor base, so each needs its own cast.
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

class AbilitatiNeiFormTest : public DataModuleTest {
protected:
    void SetUp() override { bv::setDialogService(&muti); }
    // The service points at a member of this fixture, so it is withdrawn before that member is
    // destroyed.
    void TearDown() override { bv::setDialogService(nullptr); }
    DialoghiMuti muti;
};

// An unnamed object is known by class and text: a QPushButton reading Chiudi in TForm2 is reported
// as TForm2.QPushButton"Chiudi", and a table entry would need that same key.
QString nomeDi(const QObject* o, const QString& testo)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('"') + testo + QLatin1Char('"')
                                     : o->objectName();
}

TEST_F(AbilitatiNeiFormTest, NoFormControlStaysDisabledWithoutItsReason)
{
    QStringList senzaMotivo, trovati;
    // As the program runs: the main window is wired at start-up, every other form made on first use.
    for (const VoceCatalogo& v : catalogoForm()) {
        QWidget* form = v.crea();
        ASSERT_NE(form, nullptr) << v.classe.toStdString();
        if (auto* principale = qobject_cast<TForm1*>(form)) collegaSottosistemi(*principale);
        form->show();
        // Lets the events queued by showing the form run first, since they may still change what
        // is enabled.
        QApplication::processEvents();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!controllo(w) || !disabilitato(form, w) || w->objectName().startsWith(u"qt_")) continue;
            const auto* b = qobject_cast<QAbstractButton*>(w);
            trovati << v.classe + QLatin1Char('.') + nomeDi(w, b ? b->text() : QString());
        }
        // Menu actions are not widgets, so the loop above misses them. An action that opens a
        // submenu is skipped.
        for (QMenu* m : form->findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (!a->isSeparator() && a->isVisible() && !a->isEnabled() && !a->menu())
                    trovati << v.classe + QLatin1Char('.') + nomeDi(a, a->text());
        form->hide();
    }
    trovati.removeDuplicates();
    for (const QString& t : trovati)
        if (!kDisabilitatiNeiForm.contains(t)) senzaMotivo << t;
    // An entry is also superfluous when its control was renamed, removed or hidden, which is why
    // this check waits until all the forms have been visited.
    QStringList superflui;
    for (auto it = kDisabilitatiNeiForm.begin(); it != kDisabilitatiNeiForm.end(); ++it)
        if (!trovati.contains(it.key())) superflui << it.key();
    EXPECT_TRUE(senzaMotivo.isEmpty()) << "disabled without a reason:\n" << senzaMotivo.join(u'\n').toStdString();
    EXPECT_TRUE(superflui.isEmpty()) << "listed but not disabled: " << superflui.join(u' ').toStdString();
}

}  // namespace
