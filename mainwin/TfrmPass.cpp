#include "mainwin/TfrmPass.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmPass* frmPass = nullptr;

TfrmPass::TfrmPass(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    if (!frmPass) frmPass = this;
    setObjectName(QStringLiteral("frmPass"));
    setWindowTitle(QStringLiteral("Password"));
    auto* v = new QVBoxLayout(this);

    Label1 = new QLabel(QStringLiteral("Inserisci la Password"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    v->addWidget(Label1);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    v->addWidget(Edit1);
    connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
    resize(260, 90);
}

void TfrmPass::FormActivate()
{
    Edit1->setFocus();
}

void TfrmPass::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

TfrmPass::~TfrmPass()
{
    if (frmPass == this) frmPass = nullptr;
}
