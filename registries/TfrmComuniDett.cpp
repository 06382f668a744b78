#include "TfrmComuniDett.h"

#include "core/DataModule.h"
#include "platform/DBControls.h"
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
    const auto edit = [&](const char* nome, const char* campo, const QString& etichetta, int larghezza) {
        auto* e = new bv::DBEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(q, QLatin1String(campo));
        if (larghezza) e->setMaximumWidth(larghezza);
        form->addRow(etichetta, e);
        return e;
    };
    const auto lookup = [&](const char* nome, const char* campo, bv::Dataset* lista, const char* chiave, const char* mostra,
                            const QString& etichetta) {
        auto* l = new bv::DBLookupComboBox(this);
        l->setObjectName(QLatin1String(nome));
        l->setListSource(lista, QLatin1String(chiave), QLatin1String(mostra));
        l->setDataSource(q, QLatin1String(campo));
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
    auto* capoluogo = new bv::DBCheckBox(QStringLiteral("Capoluogo"), this);
    capoluogo->setObjectName(QStringLiteral("DBCheckBox1"));
    capoluogo->setDataSource(q, QStringLiteral("Capoluogo"));
    form->addRow(capoluogo);
    auto* xml = new bv::DBCheckBox(QStringLiteral("importato da xml"), this);
    xml->setObjectName(QStringLiteral("DBCheckBox2"));
    xml->setDataSource(q, QStringLiteral("ImportatoXml"));
    form->addRow(xml);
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
