/*
 * Shows the customers found by the filters as a list with check boxes and prints the notice for
 * the ticked ones. caricaClienti() runs the query and stores each customer's key inside its item.
 * clientiScelti() later reads the keys back from the ticked items, so the database is not asked
 * again. btnStampaClick() writes those keys for this computer and then requests the print.
 */
#include "TfrmAvvisiClienti_Griglia.h"

#include "core/DataModule.h"
#include "platform/Dataset.h"
#include "reports/PrintTab.h"

#include <QVBoxLayout>
#include <QAction>
#include <QListWidget>
#include <QToolButton>

TfrmAvvisiClienti_Griglia* frmAvvisiClienti_Griglia = nullptr;

TfrmAvvisiClienti_Griglia::TfrmAvvisiClienti_Griglia(QWidget* parent) : BaseForm(parent)
{
    setObjectName(QStringLiteral("frmAvvisiClienti_Griglia"));
    setWindowTitle(QStringLiteral("Avvisi per Clienti"));
    setHelpContext(23800);
    setWindowState(Qt::WindowMaximized);
    resize(900, 600);
    connect(addSpeedButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto")), &QToolButton::clicked, this,
            &TfrmAvvisiClienti_Griglia::spdHelpClick);
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &TfrmAvvisiClienti_Griglia::spdIndietroClick);
    connect(addSpeedButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa")), &QToolButton::clicked, this,
            &TfrmAvvisiClienti_Griglia::btnStampaClick);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setFlow(QListView::TopToBottom);
    // With a top-to-bottom flow and wrapping, names run down one column and continue in the next.
    // Cells are 400 pixels wide, so a view 1200 pixels wide holds three columns; Adjust lays them
    // out again when the window is resized.
    CheckListBox1->setWrapping(true);
    CheckListBox1->setResizeMode(QListView::Adjust);
    CheckListBox1->setGridSize(QSize(400, 24));
    // With this policy Qt builds the context menu from the actions added to the widget, so no menu
    // has to be created by hand.
    CheckListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* tutti = new QAction(QStringLiteral("Seleziona tutti"), CheckListBox1);
    tutti->setObjectName(QStringLiteral("Selezionatutti1"));
    auto* nessuno = new QAction(QStringLiteral("Nessuna selezione"), CheckListBox1);
    nessuno->setObjectName(QStringLiteral("Nessunaselezione1"));
    connect(tutti, &QAction::triggered, this, &TfrmAvvisiClienti_Griglia::Selezionatutti1Click);
    connect(nessuno, &QAction::triggered, this, &TfrmAvvisiClienti_Griglia::Nessunaselezione1Click);
    CheckListBox1->addAction(tutti);
    CheckListBox1->addAction(nessuno);
    body()->addWidget(CheckListBox1, 1);
}

void TfrmAvvisiClienti_Griglia::caricaClienti(const QueryAvvisi& q)
{
    bv::Dataset TableTempClienti(form_DB->Connessione, QStringLiteral("TableTempClienti"));
    TableTempClienti.setSql(q.sql, q.params);
    TableTempClienti.open();
    // The form is reused between runs, so the former customers are removed first; otherwise they
    // would stay in the list and be printed too.
    CheckListBox1->clear();
    for (TableTempClienti.first(); !TableTempClienti.eof(); TableTempClienti.next()) {
        const QString nome = TableTempClienti.fieldByName(QStringLiteral("NominativoVisualizzato")).asString();
        if (nome.isEmpty()) continue;
        // Passing the list as parent appends the item and gives the list its ownership. The
        // leading spaces are for display alone, as the customer is identified by the key in
        // UserRole and not by the text.
        auto* item = new QListWidgetItem(QStringLiteral("   ") + nome, CheckListBox1);
        item->setData(Qt::UserRole, TableTempClienti.fieldByName(QStringLiteral("Id")).asLargeInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A check box is drawn once the item has a check state, and the flag set above lets the
        // user change it.
        item->setCheckState(Qt::Checked);
    }
}

QList<qint64> TfrmAvvisiClienti_Griglia::clientiScelti() const
{
    QList<qint64> ids;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            ids << CheckListBox1->item(i)->data(Qt::UserRole).toLongLong();
    return ids;
}

void TfrmAvvisiClienti_Griglia::Selezionatutti1Click()
{
    for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(Qt::Checked);
}

void TfrmAvvisiClienti_Griglia::Nessunaselezione1Click()
{
    for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmAvvisiClienti_Griglia::btnStampaClick()
{
    // Only this computer's rows: another workstation may be preparing its own notice.
    ScriviClientiAvviso(form_DB->Connessione, NomeComputerLocale, clientiScelti());
    richiediStampa(101);
}
