#include "TfrmTrovaCap.h"

#include "PartyListSupport.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>

TfrmTrovaCap* frmTrovaCap = nullptr;
quint8 RicercaCapAnnullata = 0;

TfrmTrovaCap::TfrmTrovaCap(QWidget* parent) : BaseForm(parent)
{
    setObjectName(QStringLiteral("frmTrovaCap"));
    setWindowTitle(QStringLiteral("Trova Cap"));
    setWindowState(Qt::WindowMaximized);
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &TfrmTrovaCap::spdIndietroClick);
    auto* cerca = new QGroupBox(QStringLiteral("Cerca"), this);
    auto* riga = new QGridLayout(cerca);
    Edit1 = new QLineEdit(cerca);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(cerca);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto posto = bv::layout::Campi::aMano(riga);
    posto.in({0, 0}, QStringLiteral("Frazione"), Edit1);
    posto.in({0, 2}, QStringLiteral("Indirizzo"), Edit2);
    riga->setColumnStretch(4, 1);
    body()->addWidget(cerca);
    DBGrid1 = new bv::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setDataSource(form_DB->TableIndirizzi);
    DBGrid1->setColumns({
        {QStringLiteral("Frazione"), QStringLiteral("Frazione"), 310},
        {QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"), 328},
        {QStringLiteral("NumeroCivico"), QStringLiteral("Civico"), 163},
        {QStringLiteral("Cap"), QStringLiteral("Cap"), 85},
    });
    // Opens showing every column, also where no window manager maximises it.
    DBGrid1->setMinimumSize(bv::layout::dimensioneGriglia(DBGrid1, 8));
    body()->addWidget(DBGrid1, 1);
    registerGrid(QStringLiteral("frmTrovaCap"), DBGrid1);
    installGridLayoutMenu(DBGrid1, QStringLiteral("frmTrovaCap"));
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmTrovaCap::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TfrmTrovaCap::Edit1Change);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmTrovaCap::DBGrid1DblClick);
    connect(DBGrid1, &bv::DBGrid::titleClicked, this, &TfrmTrovaCap::DBGrid1TitleClick);
}

void TfrmTrovaCap::Edit1Change()
{
    QStringList condizioni;
    QVariantList valori;
    aggiungiRicerca(condizioni, valori, QStringLiteral("Frazione"), Edit1->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Indirizzo"), Edit2->text());
    form_DB->TableIndirizzi->setFilter(condizioni.join(QStringLiteral(" and ")), valori);
}

void TfrmTrovaCap::DBGrid1DblClick()
{
    // An empty list offers nothing to choose: the caller's post code stays.
    if (form_DB->TableIndirizzi->isEmpty()) return;
    RicercaCapAnnullata = 0;
    chiudi();
}

void TfrmTrovaCap::spdIndietroClick()
{
    RicercaCapAnnullata = 1;
    chiudi();
}

void TfrmTrovaCap::DBGrid1TitleClick(const QString& campo)
{
    if (campo.isEmpty()) return;
    bv::Dataset* q = form_DB->TableIndirizzi;
    const bool asc = q->sort().endsWith(QLatin1String("ASC"));
    q->setSort(QStringLiteral("\"%1\"").arg(campo) + (asc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
}

bool cercaCapStradale(bv::Dataset& record, QWidget* controlloComune, const QString& comune)
{
    if (comune.isEmpty()) {
        bv::messaggioAvviso(QStringLiteral("Prima devi selezionare la Città !"));
        if (controlloComune) controlloComune->setFocus();
        return false;
    }
    bv::Connection& c = form_DB->Connessione;
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("SELECT Indirizzi.CAP FROM Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = Comuni.ID "
                             "where Comuni.Comune = ? limit 2"));
    q.addBindValue(comune);
    q.exec();
    QStringList cap;
    while (q.next()) cap << q.value(0).toString();
    if (cap.size() == 1) {
        record.edit();
        record.fieldByName(QStringLiteral("Cap")).setValue(cap.first());
        return true;
    }
    bv::Dataset* indirizzi = form_DB->TableIndirizzi;
    indirizzi->close();
    indirizzi->setFilter({});
    indirizzi->setSort({});
    indirizzi->setSql(QStringLiteral("SELECT Indirizzi.Id, id_cap, Frazione, NumeroCivico, Indirizzi.Cap, Comune_ID, Indirizzo, "
                                     "Comuni.Comune FROM Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = Comuni.ID "
                                     "where Comuni.Comune = ? order by Frazione, Indirizzo"),
                      {comune});
    indirizzi->open();
    TfrmTrovaCap& finder = istanza(frmTrovaCap);
    for (QLineEdit* e : {finder.Edit1, finder.Edit2}) {
        const QSignalBlocker b(e);
        e->clear();
    }
    // Closing it any other way than by a choice gives up.
    RicercaCapAnnullata = 1;
    finder.showModal();
    if (RicercaCapAnnullata) return false;
    record.edit();
    record.fieldByName(QStringLiteral("Cap")).setValue(indirizzi->fieldByName(QStringLiteral("Cap")).value());
    return true;
}
