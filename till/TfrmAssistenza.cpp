/*
 * Builds two menu windows from the same two helpers: menu lays out the picture and returns an
 * empty column, and voce fills that column with connected buttons. In the first window a button
 * opens a ticket list, in the second it requests a printout by its numeric code. Neither window
 * holds ticket data of its own.
 */
#include "TfrmAssistenza.h"

#include "TfrmAssistenzaElenco.h"
#include "reports/PrintTab.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Starts null and is not set by the constructor, so code reading the pointer directly must allow
// for null.
TfrmAssistenza* frmAssistenza = nullptr;
TfrmStampaAssistenza* frmStampaAssistenza = nullptr;

namespace {

// A menu window: a picture beside a column of large buttons.
template <class F>
QPushButton* voce(F* form, QVBoxLayout* colonna, const char* nome, const QString& testo, void (F::*azione)())
{
    auto* b = new QPushButton(testo, form);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumSize(200, 40);
    colonna->addWidget(b);
    // F is deduced from both the form and the slot, so the slot must be declared in the form's own
    // class, not in a base. With the form as receiver, the connection ends when the form is
    // destroyed.
    QObject::connect(b, &QPushButton::clicked, form, azione);
    return b;
}

QVBoxLayout* menu(QVBoxLayout* corpo, QWidget* form, QStyle::StandardPixmap figura)
{
    auto* riga = new QHBoxLayout;
    auto* immagine = new QLabel(form);
    immagine->setObjectName(u"Image1"_s);
    immagine->setPixmap(form->style()->standardIcon(figura).pixmap(64, 64));
    immagine->setAlignment(Qt::AlignTop);
    riga->addWidget(immagine);
    auto* colonna = new QVBoxLayout;
    riga->addLayout(colonna, 1);
    // The row has no parent until this call hands it to corpo, which then owns it; the column
    // belongs to the row in the same way.
    corpo->addLayout(riga);
    // Takes the spare height, so picture and buttons stay at the top when the window grows.
    corpo->addStretch();
    return colonna;
}

}  // namespace

TfrmAssistenza::TfrmAssistenza(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmAssistenza"_s);
    setWindowTitle(u"Assistenza"_s);
    setHelpContext(19300);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    QVBoxLayout* colonna = menu(body(), this, QStyle::SP_FileDialogDetailedView);
    BitBtn1 = voce(this, colonna, "BitBtn1", u"Consegnati"_s, &TfrmAssistenza::BitBtn1Click);
    BitBtn2 = voce(this, colonna, "BitBtn2", u"Da consegnare"_s, &TfrmAssistenza::BitBtn2Click);
    resize(360, 200);
}

void TfrmAssistenza::BitBtn1Click()
{
    istanza(frmAssistenzaConsegnato).apriDalMenu();
}

void TfrmAssistenza::BitBtn2Click()
{
    istanza(frmAssistenzaDaConsegnare).apriDalMenu();
}

TfrmStampaAssistenza::TfrmStampaAssistenza(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStampaAssistenza"_s);
    setWindowTitle(u"Stampa Assistenza"_s);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    QVBoxLayout* colonna = menu(body(), this, QStyle::SP_DialogSaveButton);
    BitBtn1 = voce(this, colonna, "BitBtn1", u"Consegnati"_s, &TfrmStampaAssistenza::BitBtn1Click);
    BitBtn2 = voce(this, colonna, "BitBtn2", u"Da consegnare"_s, &TfrmStampaAssistenza::BitBtn2Click);
    BitBtn3 = voce(this, colonna, "BitBtn3", u"X Ricambi"_s, &TfrmStampaAssistenza::BitBtn3Click);
    resize(360, 240);
}

void TfrmStampaAssistenza::BitBtn1Click() { richiediStampa(44); }
void TfrmStampaAssistenza::BitBtn2Click() { richiediStampa(45); }
void TfrmStampaAssistenza::BitBtn3Click() { richiediStampa(22); }
