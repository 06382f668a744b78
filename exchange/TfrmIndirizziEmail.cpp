/*
 * Shows a text of addresses in an editor from which the user copies a selection or the whole
 * through a context menu. Nothing here fills the editor: whoever opens the dialog does that
 * through RichEdit1.
 */
#include "exchange/TfrmIndirizziEmail.h"

#include "core/forms/FormTools.h"
#include "platform/controls/Help.h"
#include "platform/controls/FieldMechanics.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmIndirizziEmail* frmIndirizziEmail = nullptr;

TfrmIndirizziEmail::TfrmIndirizziEmail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIndirizziEmail"));
    setWindowTitle(QStringLiteral("Indirizzi Email"));
    bv::setHelpContext(this, HelpContext);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    spdHelp = bottone(this, "spdHelp", QStringLiteral("Aiuto"));
    spdIndietro = bottone(this, "spdIndietro", QStringLiteral("Indietro"));
    barra->addWidget(spdHelp);
    barra->addWidget(spdIndietro);
    barra->addStretch();
    layout->addLayout(barra);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Turns off the editor's own menu and makes it emit customContextMenuRequested instead, which
    // opens PopupMenu1.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(RichEdit1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Cop1 = PopupMenu1->addAction(QStringLiteral("Copia Tutto"));
    Cop1->setObjectName(QStringLiteral("Cop1"));
    Copia1 = PopupMenu1->addAction(QStringLiteral("Copia"));
    Copia1->setObjectName(QStringLiteral("Copia1"));

    // For a scrolling widget the point is relative to the viewport, so it is the viewport that
    // maps it to the screen.
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(p)); });
    connect(Cop1, &QAction::triggered, this, &TfrmIndirizziEmail::Cop1Click);
    connect(Copia1, &QAction::triggered, this, &TfrmIndirizziEmail::Copia1Click);
    connect(spdHelp, &QToolButton::clicked, this, &TfrmIndirizziEmail::spdHelpClick);
    connect(spdIndietro, &QToolButton::clicked, this, &TfrmIndirizziEmail::spdIndietroClick);
    bv::FieldMechanics::install(this);
}

// Copying takes only what is selected, so everything is selected first, and it stays selected
// afterwards.
void TfrmIndirizziEmail::Cop1Click()
{
    RichEdit1->selectAll();
    RichEdit1->copy();
}

void TfrmIndirizziEmail::Copia1Click()
{
    // With nothing selected this leaves the clipboard as it was.
    RichEdit1->copy();
}

void TfrmIndirizziEmail::spdHelpClick()
{
    bv::premiF1(spdHelp);
}

void TfrmIndirizziEmail::spdIndietroClick()
{
    close();
}
