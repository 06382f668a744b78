#include "TfrmPersonaleScadenze.h"

#include "TfrmGrigliaTipologieScadenzePersonale.h"
#include "TfrmTipologiaScadenzaPersonale.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QToolButton>
#include <QVBoxLayout>

TfrmPersonaleScadenze* frmPersonaleScadenze = nullptr;

TfrmPersonaleScadenze::TfrmPersonaleScadenze(QWidget* parent) : RowEditor(parent)
{
    setObjectName(QStringLiteral("frmPersonaleScadenze"));
    setWindowTitle(QStringLiteral("Scadenze x Personale"));
    setHelpContext(22900);
    bv::Dataset* righe = form_DB->TablePersonaleScadenze;
    setQuery(righe, QStringLiteral("Id"));
    resize(620, 300);

    const CampiDati campi(righe);
    auto posto = bv::layout::Campi::elenco(body());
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
    posto.aggiungi(QStringLiteral("Tipologia"), DBLookupComboBox4, {nuova, apri});
    DBEdit2 = campi.edit(this, "DBEdit2", "Descrizione", 0);
    posto.aggiungi(QStringLiteral("Descrizione"), DBEdit2);
    DBEdit1 = campi.edit(this, "DBEdit1", "DataScadenza", 110);
    posto.aggiungi(QStringLiteral("Data Scadenza"), DBEdit1);
    DBEdit4 = campi.edit(this, "DBEdit4", "DataAvviso", 110);
    posto.aggiungi(QStringLiteral("Data Avviso"), DBEdit4);
    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    posto.aggiungi(QStringLiteral("Note"), DBEdit3);
    DBCheckBox1 = campi.check(this, "DBCheckBox1", "Validato", QStringLiteral("Effettuato"));
    posto.riga(DBCheckBox1);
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
