#include "TfrmComuniDett.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QFormLayout>

TfrmComuniDett* frmComuniDett = nullptr;

TfrmComuniDett::TfrmComuniDett(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmComuniDett"));
    setWindowTitle(QStringLiteral("Comuni"));
    setHelpContext(1750);
    bv::Dataset* q = form_DB->Table8;
    setQuery(q, QStringLiteral("Id"));
    auto* form = new QFormLayout;
    body()->addLayout(form);
    const CampiDati campi(q);
    const auto edit = [&](const char* nome, const char* campo, const QString& etichetta, int larghezza) {
        auto* e = campi.edit(this, nome, campo, larghezza);
        form->addRow(etichetta, e);
        return e;
    };
    const auto lookup = [&](const char* nome, const char* campo, bv::Dataset* lista, const char* chiave, const char* mostra,
                            const QString& etichetta) {
        auto* l = campi.lookup(this, nome, campo, lista, chiave, mostra, 0);
        l->setMaximumWidth(300);
        form->addRow(etichetta, l);
        return l;
    };
    DBEdit1 = edit("DBEdit1", "Comune", QStringLiteral("Descrizione"), 0);
    edit("DBEdit2", "Cap", QStringLiteral("Cap"), 80);
    edit("DBEdit3", "COD_ISTAT", QStringLiteral("Codice Istat"), 100);
    edit("DBEdit4", "CODICE_F", QStringLiteral("Codice Belfiore"), 80);
    edit("DBEdit5", "PrefNaz", QStringLiteral("Prefisso Telefonico"), 80);
    DBLookupComboBox1 = lookup("DBLookupComboBox1", "Provincia", form_DB->TableProvince, "PROVINCIA", "CAPOLUOGO",
                               QStringLiteral("Provincia"));
    DBLookupComboBox2 = lookup("DBLookupComboBox2", "Regione_ID", form_DB->TableRegioni, "IDRegione", "Descrizione",
                               QStringLiteral("Regione"));
    DBLookupComboBox3 = lookup("DBLookupComboBox3", "Nazione_ID", form_DB->TableNazioni, "IDNazione", "DENOMINAZ",
                               QStringLiteral("Nazione"));
    edit("DBEdit6", "Longitudine", QStringLiteral("Longitudine"), 140);
    edit("DBEdit7", "Latitudine", QStringLiteral("Latitudine"), 140);
    form->addRow(campi.check(this, "DBCheckBox1", "Capoluogo", QStringLiteral("Capoluogo")));
    form->addRow(campi.check(this, "DBCheckBox2", "ImportatoXml", QStringLiteral("importato da xml")));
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
