/*
 * Shows a plain-text report in a window that does not block the rest of the program. Its own
 * context menu offers two ways to copy: the whole text, or just the selected part.
 */
#include "TfrmErroriAnagraficaArticoli.h"

#include "platform/controls/FieldMechanics.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmErroriAnagraficaArticoli* frmErroriAnagraficaArticoli = nullptr;

TfrmErroriAnagraficaArticoli::TfrmErroriAnagraficaArticoli(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmErroriAnagraficaArticoli"_s);
    setWindowTitle(u"Errori Anagrafica Articoli"_s);
    setModal(false);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &TfrmErroriAnagraficaArticoli::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this,
            &TfrmErroriAnagraficaArticoli::spdIndietroClick);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    // Each line of the report stays on one line; long ones are reached by scrolling sideways.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A report to read and copy, not a field: it keeps its colour when focused.
    bv::FieldMechanics::setMechanics(Memo1, {});
    // Replaces the editor's standard menu: Qt now only sends a signal, and the menu built below
    // answers it.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(Memo1);
    menu->addAction(u"Copia Tutto"_s, this, &TfrmErroriAnagraficaArticoli::CopiaTutto1Click)->setObjectName(u"CopiaTutto1"_s);
    menu->addAction(u"Copia"_s, this, &TfrmErroriAnagraficaArticoli::Copia1Click)->setObjectName(u"Copia1"_s);
    // For a scrolling widget the point is given relative to its viewport, so it is mapped from
    // there; mapping from Memo1 itself would be off by the frame.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(Memo1->viewport()->mapToGlobal(p)); });
    body()->addWidget(Memo1, 1);
    resize(640, 480);
}

void TfrmErroriAnagraficaArticoli::CopiaTutto1Click()
{
    // copy() takes only what is selected, hence the selection first; the text stays selected
    // afterwards.
    Memo1->selectAll();
    Memo1->copy();
}

void TfrmErroriAnagraficaArticoli::Copia1Click()
{
    // With nothing selected, the clipboard keeps what it had.
    Memo1->copy();
}
