#include "TfrmPersonaleCosti.h"

#include "TfrmGrigliaTipologieCostiPersonale.h"
#include "TfrmTipologiaCostiPersonaleDettaglio.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QToolButton>
#include <QVBoxLayout>

TfrmPersonaleCosti* frmPersonaleCosti = nullptr;

TfrmPersonaleCosti::TfrmPersonaleCosti(QWidget* parent) : RowEditor(parent)
{
    setObjectName(QStringLiteral("frmPersonaleCosti"));
    setWindowTitle(QStringLiteral("Personale Costi"));
    setHelpContext(23000);
    bv::Dataset* righe = form_DB->TablePersonaleCosti;
    setQuery(righe, QStringLiteral("Id"));
    resize(600, 240);

    const CampiDati campi(righe);
    auto posto = bv::layout::Campi::elenco(body());
    DBEdit2 = campi.edit(this, "DBEdit2", "Data", 110);
    posto.aggiungi(QStringLiteral("Data"), DBEdit2);
    DBEdit1 = campi.edit(this, "DBEdit1", "Importo", 120);
    posto.aggiungi(QStringLiteral("Importo"), DBEdit1);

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
    posto.aggiungi(QStringLiteral("Tipologia"), DBLookupComboBox2, {nuova, apri});
    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    posto.aggiungi(QStringLiteral("Note"), DBEdit3);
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
