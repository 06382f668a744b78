#include "TfrmPorto.h"

#include "platform/controls/DBNavigator.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/RecordRoutines.h"
#include "platform/controls/DBControls.h"
#include "platform/DialogService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPorto* frmPorto = nullptr;

TfrmPorto::TfrmPorto(QWidget* parent) : DetailForm(parent)
{
    setWindowTitle(QStringLiteral("Porto"));
    setSpeedButtonVisible(QStringLiteral("spdHelp"), false);
    bv::Dataset* porto = form_DB->TablePorto;
    setQuery(porto, QStringLiteral("Id"));

    auto* comandi = new QHBoxLayout;
    DBNavigator2 = new bv::DBNavigator(this);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setToolTip(QStringLiteral("Muoviti di una o più posizioni nella tabella"));
    DBNavigator2->setDataSource(porto);
    Button4 = new QPushButton(QStringLiteral("+"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setToolTip(QStringLiteral("Inserisci un Record nella tabella"));
    Button3 = new QPushButton(QStringLiteral("-"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Elimina un Record dalla tabella"));
    for (QPushButton* b : {Button4, Button3}) {
        b->setFocusPolicy(Qt::ClickFocus);  // Tab passes them by
        b->setAutoDefault(false);
    }
    comandi->addWidget(DBNavigator2);
    comandi->addWidget(Button4);
    comandi->addWidget(Button3);
    comandi->addStretch();
    body()->addLayout(comandi);
    connect(Button4, &QPushButton::clicked, this, &TfrmPorto::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmPorto::Button3Click);

    auto campi = bv::layout::Campi::elenco(body());
    const CampiDati dati(porto);
    DBEdit1 = dati.edit(this, "DBEdit1", "Codice", 0);
    campi.aggiungi(QStringLiteral("Codice (incoterms)"), DBEdit1);
    DBEdit2 = dati.edit(this, "DBEdit2", "Descrizione", 0);
    campi.aggiungi(QStringLiteral("Descrizione"), DBEdit2);
}

void TfrmPorto::Button4Click()
{
    bv::Dataset& porto = *query();
    Q_EMIT porto.updateRecord();  // what the edit boxes still hold belongs to the row
    // An empty table, or a new row left untouched, has nothing to store: posting would add a blank row.
    const bool daSalvare = porto.state() == bv::Dataset::State::Insert ? porto.isModified() : !porto.isEmpty();
    if (daSalvare && !SalvaRecord(porto)) return;
    porto.setFilter(QString());
    porto.append();
    RecordModificato = 1;
}

void TfrmPorto::Button3Click()
{
    bv::Dataset& porto = *query();
    if (porto.isEmpty()) return;
    if (!bv::domanda(QStringLiteral("Sei sicuro di voler eliminare la tipologia di Porto?"))) return;
    EliminaRecord(porto, QStringLiteral("ID"));
    RecordModificato = 0;
}

QList<DetailForm::Controllo> TfrmPorto::controlli()
{
    return {
        {DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca il Codice del tipo di porto")},
        {DBEdit2, [this] { return vuoto(DBEdit2); }, QStringLiteral("Attenzione manca la Descrizione dei tipo di porto")},
    };
}
