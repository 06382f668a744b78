#include "TfrmPersonaleCosti.h"

#include "TfrmGrigliaTipologieCostiPersonale.h"
#include "TfrmTipologiaCostiPersonaleDettaglio.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QVBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

TfrmPersonaleCosti* frmPersonaleCosti = nullptr;

TfrmPersonaleCosti::TfrmPersonaleCosti(QWidget* parent) : RowEditor(parent)
{
    setObjectName(QStringLiteral("frmPersonaleCosti"));
    setWindowTitle(QStringLiteral("Personale Costi"));
    setHelpContext(23000);
    bv::Dataset* righe = form_DB->TablePersonaleCosti;
    setQuery(righe, QStringLiteral("Id"));
    resize(600, 240);

    auto* form = new QFormLayout;
    body()->addLayout(form);
    const CampiDati campi(righe);
    const auto edit = [&](const char* name, const char* field, const QString& label, int larghezza) {
        auto* e = campi.edit(this, name, field, larghezza);
        form->addRow(label, e);
        return e;
    };
    DBEdit2 = edit("DBEdit2", "Data", QStringLiteral("Data"), 110);
    DBEdit1 = edit("DBEdit1", "Importo", QStringLiteral("Importo"), 120);

    bv::Dataset* tipi = form_DB->TableTipologiaCostiPersonale;
    DBLookupComboBox2 = campi.lookup(this, "DBLookupComboBox2", "TipologiaCosto_id", tipi, "Id", "Descrizione", 0);
    // The lists and prints show the type by the text copied beside its key.
    connect(DBLookupComboBox2, &bv::DBLookupComboBox::keyValueChanged, this, [this, righe, tipi](const QVariant& k) {
        righe->edit();
        const int riga = tipi->rowOfKey(k);
        if (riga < 0 || DBLookupComboBox2->currentText().isEmpty())
            righe->fieldByName(QStringLiteral("TipologiaCosto")).clear();
        else
            righe->fieldByName(QStringLiteral("TipologiaCosto"))
                .setValue(tipi->valueAt(riga, tipi->fieldIndex(QStringLiteral("Descrizione"))));
    });
    auto* nuova = new QToolButton(this);
    nuova->setObjectName(QStringLiteral("SpeedButton9"));
    nuova->setText(QStringLiteral("+"));
    nuova->setToolTip(QStringLiteral("Nuova tipologia di costo"));
    auto* apri = new QToolButton(this);
    apri->setObjectName(QStringLiteral("SpeedButton8"));
    apri->setText(QStringLiteral("..."));
    apri->setToolTip(QStringLiteral("Apri la tipologia di costo"));
    connect(nuova, &QToolButton::clicked, this, [] { istanza(frmGrigliaTipologieCostiPersonale).spdInserisciClick(); });
    connect(apri, &QToolButton::clicked, this, [righe, tipi] {
        const QVariant k = righe->fieldByName(QStringLiteral("TipologiaCosto_id")).value();
        if (k.toLongLong() < 1) return;
        tipi->locate(QStringLiteral("Id"), k);
        istanza(frmTipologiaCostiPersonaleDettaglio).showModal();
    });
    auto* riga = new QHBoxLayout;
    riga->addWidget(DBLookupComboBox2, 1);
    riga->addWidget(nuova);
    riga->addWidget(apri);
    form->addRow(QStringLiteral("Tipologia"), riga);
    DBEdit3 = edit("DBEdit3", "Note", QStringLiteral("Note"), 0);
}

QList<DetailForm::Controllo> TfrmPersonaleCosti::controlli()
{
    const QString errore = QStringLiteral("Messaggio di errore");
    return {
        {DBEdit2, [this] { return vuoto(DBEdit2); }, QStringLiteral("Attenzione manca la Data"), errore},
        {DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca l' Importo"), errore},
        {DBLookupComboBox2, [this] { return vuoto(DBLookupComboBox2); }, QStringLiteral("Attenzione manca la Tipologia"),
         errore},
    };
}
