/*
 * Prepares the text of a customer notice in TableTempAvvisi and then leads on to the filter form.
 * The text can be typed or copied from a template in TableAvvisi, chosen in the lookup.
 * btnContinuaClick() demands a text, saves the row, and opens the filters with their former values
 * cleared.
 */
#include "TfrmAvvisiClienti_Campi.h"

#include "TfrmAvvisiClienti_Filtri.h"
#include "TfrmGrigliaAvvisi.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QVBoxLayout>
#include <QToolButton>

TfrmAvvisiClienti_Campi* frmAvvisiClienti_Campi = nullptr;

TfrmAvvisiClienti_Campi::TfrmAvvisiClienti_Campi(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmAvvisiClienti_Campi"));
    setWindowTitle(QStringLiteral("Avvisi per Clienti"));
    setHelpContext(23600);
    setQuery(form_DB->TableTempAvvisi, QStringLiteral("Id"));
    resize(800, 560);
    connect(addSpeedButton(QStringLiteral("btnContinua"), QStringLiteral("Continua")), &QToolButton::clicked, this,
            &TfrmAvvisiClienti_Campi::btnContinuaClick);

    auto posto = bv::layout::Campi::elenco(body(), 1, true);
    DBLookupComboBox1 = new bv::DBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The lookup gets a list source but no data source, so the chosen template is not stored in
    // the notice row; it merely triggers the import.
    DBLookupComboBox1->setListSource(form_DB->TableAvvisi, QStringLiteral("Id"), QStringLiteral("Descrizione"));
    DBLookupComboBox1->setMinimumWidth(300);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this,
            &TfrmAvvisiClienti_Campi::DBLookupComboBox1Click);
    auto* nuovo = new QToolButton(this);
    nuovo->setObjectName(QStringLiteral("SpeedButton1"));
    nuovo->setText(QStringLiteral("+"));
    nuovo->setToolTip(QStringLiteral("Nuovo avviso"));
    connect(nuovo, &QToolButton::clicked, this, [] { istanza(frmGrigliaAvvisi).spdInserisciClick(); });
    posto.aggiungi(QStringLiteral("Importa da un avviso già predisposto"), DBLookupComboBox1, {nuovo});
    DBMemo1 = new bv::DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(form_DB->TableTempAvvisi, QStringLiteral("Testo"));
    posto.aggiungi(QStringLiteral("Testo"), DBMemo1);
}

void TfrmAvvisiClienti_Campi::DBLookupComboBox1Click()
{
    bv::Dataset* modelli = form_DB->TableAvvisi;
    // A key without a row in TableAvvisi, such as a cleared choice, gives a negative index and
    // ends the import before any question is asked.
    const int riga = modelli->rowOfKey(DBLookupComboBox1->keyValue());
    if (modelli->isEmpty() || riga < 0) return;
    // An empty memo is filled without asking, since there is no text to lose. Refusing the
    // question leaves the existing text as it was.
    if (!DBMemo1->toPlainText().isEmpty() && !bv::domanda(QStringLiteral("Sei sicuro di voler importare il tipo di avviso ?")))
        return;
    bv::Dataset* testo = form_DB->TableTempAvvisi;
    // The dataset has to be in edit mode before a field is set.
    testo->edit();
    testo->fieldByName(QStringLiteral("Testo")).setValue(modelli->valueAt(riga, modelli->fieldIndex(QStringLiteral("Testo"))));
    RecordModificato = 1;
}

void TfrmAvvisiClienti_Campi::btnContinuaClick()
{
    // A click on a tool button does not by default take the focus from the memo, so commit() is
    // called explicitly before the text is tested and saved.
    DBMemo1->commit();
    if (DBMemo1->toPlainText().isEmpty()) {
        bv::dialogs().message(QStringLiteral("Attenzione manca il testo"), QStringLiteral("Messaggio di Errore"),
                              bv::MsgIcon::Error, bv::mbOK);
        DBMemo1->setFocus();
        return;
    }
    SalvaRecord(*form_DB->TableTempAvvisi);
    TfrmAvvisiClienti_Filtri& filtri = istanza(frmAvvisiClienti_Filtri);
    // The filter form is kept in a global and reused, so without this call the choices of an
    // earlier run would still be set.
    filtri.azzera();
    filtri.showModal();
}
