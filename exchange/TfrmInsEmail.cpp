/*
 * Builds a small dialog with one text field and a button that closes it. It neither checks nor
 * stores the address and reports no outcome: the text stays in txtEmail after closing, where the
 * caller reads it.
 */
#include "exchange/TfrmInsEmail.h"

#include "core/forms/FormTools.h"
#include "platform/controls/FieldMechanics.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TfrmInsEmail* frmInsEmail = nullptr;

TfrmInsEmail::TfrmInsEmail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInsEmail"));
    setWindowTitle(QStringLiteral("Inserisci Email"));
    auto* layout = new QHBoxLayout(this);
    txtEmail = new QLineEdit(this);
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    spdIndietro = bottone(this, "spdIndietro", QStringLiteral("Indietro"));
    layout->addWidget(txtEmail, 1);
    layout->addWidget(spdIndietro);
    connect(spdIndietro, &QToolButton::clicked, this, &TfrmInsEmail::spdIndietroClick);
    bv::FieldMechanics::install(this);
}

void TfrmInsEmail::spdIndietroClick()
{
    close();
}
