#include "TfrmPersonaleScadenze.h"

#include "TfrmGrigliaTipologieScadenzePersonale.h"
#include "TfrmTipologiaScadenzaPersonale.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QVBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

TfrmPersonaleScadenze* frmPersonaleScadenze = nullptr;

TfrmPersonaleScadenze::TfrmPersonaleScadenze(QWidget* parent) : RowEditor(parent)
{
    setObjectName(QStringLiteral("frmPersonaleScadenze"));
    setWindowTitle(QStringLiteral("Scadenze x Personale"));
    setHelpContext(22900);
    bv::Dataset* righe = form_DB->TablePersonaleScadenze;
    setQuery(righe, QStringLiteral("Id"));
    resize(620, 300);

    auto* form = new QFormLayout;
    body()->addLayout(form);
    const CampiDati campi(righe);
    const auto edit = [&](const char* name, const char* field, const QString& label, int larghezza) {
        auto* e = campi.edit(this, name, field, larghezza);
        form->addRow(label, e);
        return e;
    };
    DBLookupComboBox4 = campi.lookup(this, "DBLookupComboBox4", "Tipologia", form_DB->TableTipologiaScadenzePersonale,
                                     "Descrizione", "Descrizione", 0);
    bv::FieldMechanics::setMechanics(DBLookupComboBox4, bv::FieldMechanics::FocusColour | bv::FieldMechanics::MoveOnEnter |
                                                            bv::FieldMechanics::MoveOnArrows |
                                                            bv::FieldMechanics::ClearLookup);
    auto* nuova = new QToolButton(this);
    nuova->setObjectName(QStringLiteral("SpeedButton3"));
    nuova->setText(QStringLiteral("+"));
    nuova->setToolTip(QStringLiteral("Nuova tipologia"));
    auto* apri = new QToolButton(this);
    apri->setObjectName(QStringLiteral("SpeedButton5"));
    apri->setText(QStringLiteral("..."));
    apri->setToolTip(QStringLiteral("Apri la tipologia"));
    connect(nuova, &QToolButton::clicked, this, [] { istanza(frmGrigliaTipologieScadenzePersonale).spdInserisciClick(); });
    connect(apri, &QToolButton::clicked, this, [righe] {
        const QString t = righe->fieldByName(QStringLiteral("Tipologia")).asString();
        if (t.isEmpty()) return;
        form_DB->TableTipologiaScadenzePersonale->locate(QStringLiteral("Descrizione"), t);
        istanza(frmTipologiaScadenzaPersonale).showModal();
    });
    auto* riga = new QHBoxLayout;
    riga->addWidget(DBLookupComboBox4, 1);
    riga->addWidget(nuova);
    riga->addWidget(apri);
    form->addRow(QStringLiteral("Tipologia"), riga);
    DBEdit2 = edit("DBEdit2", "Descrizione", QStringLiteral("Descrizione"), 0);
    DBEdit1 = edit("DBEdit1", "DataScadenza", QStringLiteral("Data Scadenza"), 110);
    DBEdit4 = edit("DBEdit4", "DataAvviso", QStringLiteral("Data Avviso"), 110);
    DBEdit3 = edit("DBEdit3", "Note", QStringLiteral("Note"), 0);
    DBCheckBox1 = campi.check(this, "DBCheckBox1", "Validato", QStringLiteral("Effettuato"));
    form->addRow(DBCheckBox1);
}

QList<DetailForm::Controllo> TfrmPersonaleScadenze::controlli()
{
    const QString errore = QStringLiteral("Messaggio di errore");
    return {
        {DBEdit2, [this] { return vuoto(DBEdit2); }, QStringLiteral("Attenzione manca la Descrizione"), errore},
        {DBEdit4, [this] { return vuoto(DBEdit4); }, QStringLiteral("Attenzione manca la Data di avviso della scadenza"), errore},
        {DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca la data di Scadenza"), errore},
    };
}
