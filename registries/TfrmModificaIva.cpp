#include "TfrmModificaIva.h"

#include "core/DataModule.h"
#include "core/Options.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QVBoxLayout>


TfrmModificaIva* frmModificaIva = nullptr;

namespace {

// The cash-register model that prints by department: every rate needs its department there.
constexpr int kRegistratoreConReparti = 2;

int registratoreCassa()
{
    return opzioneInt(opz::RegistratoreCassa_ID);
}

}  // namespace

TfrmModificaIva::TfrmModificaIva(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmModificaIva"));
    setWindowTitle(QStringLiteral("Iva"));
    setHelpContext(20400);
    bv::Dataset* iva = form_DB->TableIva;
    setQuery(iva, QStringLiteral("Id"));

    auto posto = bv::layout::Campi::elenco(body());
    const CampiDati campi(iva);
    DBEdit1 = campi.edit(this, "DBEdit1", "Iva", 0);
    posto.aggiungi(QStringLiteral("Aliquota Iva"), DBEdit1);
    DBEdit2 = campi.edit(this, "DBEdit2", "Descrizione", 0);
    posto.aggiungi(QStringLiteral("Descrizione"), DBEdit2);

    // The generic N2, N3 and N6 are refused by the exchange system: only their detailed codes are offered.
    auto* nature = new bv::Dataset(form_DB->Connessione, QStringLiteral("NatureAmmesse"), this);
    nature->setSql(QStringLiteral("select * from PA_Natura where Codice not in ('N2', 'N3', 'N6') order by Descrizione"));
    nature->open();
    DBLookupComboBox10 = campi.lookup(this, "DBLookupComboBox10", "Pa_Natura_Codice", nature, "Codice", "Descrizione", 0);
    DBLookupComboBox10->setToolTip(QStringLiteral("Tipologia di esenzione iva"));
    posto.aggiungi(QStringLiteral("Natura esenzione "), DBLookupComboBox10);

    DBEdit3 = campi.edit(this, "DBEdit3", "NumeroRepartoFiscale", 0);
    posto.aggiungi(QStringLiteral("Numero Reparto Fiscale"), DBEdit3);

    DBCheckBox4 = campi.check(this, "DBCheckBox4", "ImportatoXml", QStringLiteral("importato da xml"));
    DBCheckBox4->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    posto.riga(DBCheckBox4);

    DBText1 = new bv::DBText(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setDataSource(iva, QStringLiteral("Pa_Natura_Codice"));
    posto.aggiungi(QStringLiteral("Tipo di esenzione "), DBText1);
}

QList<DetailForm::Controllo> TfrmModificaIva::controlli()
{
    return {
        {DBEdit2, [this] { return vuoto(DBEdit2); }, QStringLiteral("Attenzione manca la Descrizione")},
        {DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca l' Aliquota Iva")},
        {DBEdit3, [this] { return vuoto(DBEdit3) && registratoreCassa() == kRegistratoreConReparti; },
         QStringLiteral("Attenzione manca Il reparto Fiscale")},
        {DBLookupComboBox10,
         [this] { return query()->fieldByName(QStringLiteral("Iva")).asFloat() == 0 && vuoto(DBLookupComboBox10); },
         QStringLiteral("Attenzione si deve specificare la natura di esenzione dell' Aliquota Iva")},
    };
}

void TfrmModificaIva::adattamenti()
{
    // A taxed rate keeps no nature code, whether the list still knows the code or not.
    bv::Dataset* iva = query();
    if (iva->fieldByName(QStringLiteral("Iva")).asFloat() == 0 || iva->fieldByName(QStringLiteral("Pa_Natura_Codice")).isNull())
        return;
    iva->edit();
    iva->fieldByName(QStringLiteral("Pa_Natura_Codice")).clear();
}
