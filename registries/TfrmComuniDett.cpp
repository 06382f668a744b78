#include "TfrmComuniDett.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QVBoxLayout>


TfrmComuniDett* frmComuniDett = nullptr;

TfrmComuniDett::TfrmComuniDett(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmComuniDett"));
    setWindowTitle(QStringLiteral("Comuni"));
    setHelpContext(1750);
    bv::Dataset* q = form_DB->Table8;
    setQuery(q, QStringLiteral("Id"));
    const CampiDati campi(q);
    auto posto = bv::layout::Campi::elenco(body());
    const auto lookup = [&](const char* nome, const char* campo, bv::Dataset* lista, const char* chiave, const char* mostra) {
        auto* l = campi.lookup(this, nome, campo, lista, chiave, mostra, 0);
        l->setMaximumWidth(300);
        return l;
    };
    DBEdit1 = campi.edit(this, "DBEdit1", "Comune", 0);
    posto.aggiungi(QStringLiteral("Descrizione"), DBEdit1);
    posto.aggiungi(QStringLiteral("Cap"), campi.edit(this, "DBEdit2", "Cap", 80));
    posto.aggiungi(QStringLiteral("Codice Istat"), campi.edit(this, "DBEdit3", "COD_ISTAT", 100));
    posto.aggiungi(QStringLiteral("Codice Belfiore"), campi.edit(this, "DBEdit4", "CODICE_F", 80));
    posto.aggiungi(QStringLiteral("Prefisso Telefonico"), campi.edit(this, "DBEdit5", "PrefNaz", 80));
    DBLookupComboBox1 = lookup("DBLookupComboBox1", "Provincia", form_DB->TableProvince, "PROVINCIA", "CAPOLUOGO");
    posto.aggiungi(QStringLiteral("Provincia"), DBLookupComboBox1);
    DBLookupComboBox2 = lookup("DBLookupComboBox2", "Regione_ID", form_DB->TableRegioni, "IDRegione", "Descrizione");
    posto.aggiungi(QStringLiteral("Regione"), DBLookupComboBox2);
    DBLookupComboBox3 = lookup("DBLookupComboBox3", "Nazione_ID", form_DB->TableNazioni, "IDNazione", "DENOMINAZ");
    posto.aggiungi(QStringLiteral("Nazione"), DBLookupComboBox3);
    posto.aggiungi(QStringLiteral("Longitudine"), campi.edit(this, "DBEdit6", "Longitudine", 140));
    posto.aggiungi(QStringLiteral("Latitudine"), campi.edit(this, "DBEdit7", "Latitudine", 140));
    posto.riga(campi.check(this, "DBCheckBox1", "Capoluogo", QStringLiteral("Capoluogo")));
    posto.riga(campi.check(this, "DBCheckBox2", "ImportatoXml", QStringLiteral("importato da xml")));
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmComuniDett::DBLookupComboBox1Click);
    resize(560, 420);
}

void TfrmComuniDett::DBLookupComboBox1Click()
{
    RecordModificato = 1;
    const QVariant regione = form_DB->Connessione.scalar(QStringLiteral("select Regione_ID from Province where PROVINCIA = ?"),
                                                         {query()->fieldByName(QStringLiteral("Provincia")).value()});
    if (!regione.isValid() || regione.isNull()) return;
    query()->edit();
    query()->fieldByName(QStringLiteral("Regione_ID")).setValue(regione);
}

QList<DetailForm::Controllo> TfrmComuniDett::controlli()
{
    return {{DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca la Descrizione del Comune"),
             QStringLiteral("Messaggio di errore")}};
}
