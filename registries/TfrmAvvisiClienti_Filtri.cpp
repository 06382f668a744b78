/*
 * Collects the conditions that select the customers of a notice and passes the resulting query to
 * the list form. The constructor builds the controls, azzera() puts them back to no choice, and
 * filtri() turns them into a FiltriAvvisi value. btnContinuaClick() joins these steps: it reads
 * the filters, stops on a bad date, and otherwise fills the list before showing it.
 */
#include "TfrmAvvisiClienti_Filtri.h"

#include "TfrmAvvisiClienti_Griglia.h"
#include "core/DataModule.h"
#include "core/DateText.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/DialogService.h"

#include <QVBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

TfrmAvvisiClienti_Filtri* frmAvvisiClienti_Filtri = nullptr;

TfrmAvvisiClienti_Filtri::TfrmAvvisiClienti_Filtri(QWidget* parent) : BaseForm(parent)
{
    setObjectName(QStringLiteral("frmAvvisiClienti_Filtri"));
    setWindowTitle(QStringLiteral("Avvisi per Clienti"));
    setHelpContext(23700);
    resize(620, 420);
    connect(addSpeedButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto")), &QToolButton::clicked, this,
            &TfrmAvvisiClienti_Filtri::spdHelpClick);
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &TfrmAvvisiClienti_Filtri::spdIndietroClick);
    connect(addSpeedButton(QStringLiteral("btnContinua"), QStringLiteral("Continua")), &QToolButton::clicked, this,
            &TfrmAvvisiClienti_Filtri::btnContinuaClick);

    auto* gruppo = new QGroupBox(QStringLiteral("Filtri:"), this);
    body()->addWidget(gruppo, 1);
    auto posto = bv::layout::Campi::dimensionati(new QGridLayout(gruppo), 1);
    posto.griglia()->setAlignment(Qt::AlignTop);
    // The lookups have a list source but are not bound to a record, so choosing a value changes no
    // stored data. Objects are parented to the group box, which deletes them.
    const auto scelta = [&](const char* nome, bv::Dataset* lista, const char* chiave, const char* mostra) {
        auto* l = new bv::DBLookupComboBox(gruppo);
        l->setObjectName(QLatin1String(nome));
        l->setListSource(lista, QLatin1String(chiave), QLatin1String(mostra));
        l->setMinimumWidth(300);
        return l;
    };
    DBLookupComboBox1 = scelta("DBLookupComboBox1", form_DB->TableModPaga, "Id", "Descrizione");
    posto.aggiungi(QStringLiteral("Mod. di pagamento"), DBLookupComboBox1);
    DBLookupComboBox3 = scelta("DBLookupComboBox3", form_DB->TableCategoriaClienti, "ID", "Descrizione");
    posto.aggiungi(QStringLiteral("Categoria"), DBLookupComboBox3);
    DBLookupComboBox4 = scelta("DBLookupComboBox4", form_DB->Table8, "ID", "Comune");
    posto.aggiungi(QStringLiteral("Comune residenza"), DBLookupComboBox4);
    DBLookupComboBox2 = scelta("DBLookupComboBox2", form_DB->TableProvince, "CODPROV", "PROVINCIA");
    posto.aggiungi(QStringLiteral("Provincia"), DBLookupComboBox2);
    Edit4 = new QLineEdit(gruppo);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    posto.aggiungi(QStringLiteral("Note"), Edit4);
    const auto data = [&](const char* nome) {
        auto* m = new QLineEdit(gruppo);
        m->setObjectName(QLatin1String(nome));
        // In a Qt mask 9 is a required digit and 0 an optional one. The slashes are part of the
        // mask, so text() returns "//" for an untouched field rather than an empty string.
        m->setInputMask(QStringLiteral("99/99/0000;_"));
        m->setMaximumWidth(110);
        return m;
    };
    maskDa = data("maskDa");
    posto.aggiungi(QStringLiteral("Da data scadenza"), maskDa);
    maskA = data("maskA");
    posto.aggiungi(QStringLiteral("Alla data scadenza"), maskA);
    CheckBox2 = new QCheckBox(QStringLiteral("Pagamento effettuato"), gruppo);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    posto.riga(CheckBox2);
    CheckBox1 = new QCheckBox(QStringLiteral("Pubblica Amministrazione"), gruppo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    posto.riga(CheckBox1);
}

void TfrmAvvisiClienti_Filtri::azzera()
{
    // The key -1 stands for no choice on all four lookups.
    for (bv::DBLookupComboBox* l : {DBLookupComboBox1, DBLookupComboBox3, DBLookupComboBox4, DBLookupComboBox2})
        l->setKeyValue(-1);
    for (QLineEdit* e : {maskDa, maskA, Edit4}) e->clear();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
}

FiltriAvvisi TfrmAvvisiClienti_Filtri::filtri() const
{
    // A date field counts as filled as soon as it holds a digit.
    const auto data = [](const QLineEdit* m) {
        static const QRegularExpression cifra(QStringLiteral("\\d"));
        // Testing for a digit tells an untouched field from a started one. "//" has none and gives
        // a null QDate, which means no limit was entered; "31/12/2024" goes to
        // dateFromShortText(), and so does a half-typed date, which can then be rejected with an
        // exception.
        return m->text().contains(cifra) ? bv::dateFromShortText(m->text()) : QDate();
    };
    FiltriAvvisi f;
    f.pagamento = DBLookupComboBox1->keyValue().toLongLong();
    f.categoria = DBLookupComboBox3->keyValue().toLongLong();
    f.comune = DBLookupComboBox4->keyValue().toLongLong();
    // The province is passed on as the text shown in the list, unlike the other three lookups,
    // which pass their numeric key. CODPROV, the key of this list, is not used here.
    f.provincia = DBLookupComboBox2->currentText();
    f.note = Edit4->text();
    f.daScadenza = data(maskDa);
    f.aScadenza = data(maskA);
    f.pagamentoEffettuato = CheckBox2->isChecked();
    f.pubblicaAmministrazione = CheckBox1->isChecked();
    return f;
}

void TfrmAvvisiClienti_Filtri::btnContinuaClick()
{
    // Declared outside the try block because it is still needed after the conversion has
    // succeeded.
    FiltriAvvisi f;
    try {
        f = filtri();
    } catch (const bv::ConvertError& e) {
        // Returning here leaves the form open with its values untouched, so the user can correct
        // the date and continue again.
        bv::messaggioErrore(e.message());
        return;
    }
    TfrmAvvisiClienti_Griglia& griglia = istanza(frmAvvisiClienti_Griglia);
    // The list is loaded before showModal(), which does not return until that form is closed.
    griglia.caricaClienti(QueryClientiAvvisi(f));
    griglia.showModal();
}
