/*
 * Builds the detail forms for classes, groupings and accounts on top of SimpleRegistryDetail,
 * which receives the dataset, its key and a set of captions. Groupings and accounts add a lookup
 * box for the level above, with a button beside it: one opens the class's own detail, the other
 * runs the grouping list as a picker. The forms work on the current row of shared datasets, so
 * that row must be set before a form is opened.
 */
#include "TfrmContabilitaDettagli.h"

#include "TfrmGrigliaContabilita.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmContabilitaClassiDettaglio* frmContabilitaClassiDettaglio = nullptr;
TfrmContabilitaRaggruppamentiDettaglio* frmContabilitaRaggruppamentiDettaglio = nullptr;
TfrmContabilitaConti* frmContabilitaConti = nullptr;

namespace {

// Common settings of the three forms, all with a help button. The message has a default, which
// only the accounts form replaces.
SimpleRegistryDetail::Impostazioni impostazioni(const QString& titolo, int aiuto,
                                                const QString& messaggio = u"Attenzione manca la Descrizione"_s)
{
    return {.titolo = titolo, .aiuto = aiuto, .pulsanteAiuto = true, .messaggio = messaggio};
}

}  // namespace

TfrmContabilitaClassiDettaglio::TfrmContabilitaClassiDettaglio(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableContabilitaClassi, u"Id"_s, impostazioni(u"Classi"_s, 2780), parent)
{
    setObjectName(u"frmContabilitaClassiDettaglio"_s);
}

TfrmContabilitaRaggruppamentiDettaglio::TfrmContabilitaRaggruppamentiDettaglio(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableContabilitaRaggruppamenti, u"Id"_s, impostazioni(u"Raggruppamenti"_s, 2770),
                           parent)
{
    setObjectName(u"frmContabilitaRaggruppamentiDettaglio"_s);
    DBLookupComboBox1 = CampiDati(query()).lookup(this, "DBLookupComboBox1", "Classe_ID", form_DB->TableContabilitaClassi, "Id",
                                                     "Descrizione", 260);
    Button1 = new QPushButton(u"...."_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmContabilitaRaggruppamentiDettaglio::Button1Click);
    campi().aggiungi(u"Classe"_s, DBLookupComboBox1, {Button1});
}

// The class detail works on the current row of TableContabilitaClassi, so the row is moved to the
// grouping's class before opening. A new grouping starts with Classe_ID 0, which skips the search,
// and with no classes at all nothing opens.
void TfrmContabilitaRaggruppamentiDettaglio::Button1Click()
{
    const qint64 classe = query()->fieldByName(u"Classe_ID"_s).asLargeInt();
    if (classe > 0) form_DB->TableContabilitaClassi->locate(u"Id"_s, classe);
    if (!form_DB->TableContabilitaClassi->isEmpty()) istanza(frmContabilitaClassiDettaglio).apri();
}

TfrmContabilitaConti::TfrmContabilitaConti(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableContabilitaConti, u"Id"_s,
                           impostazioni(u"Conti"_s, 2760, u"Attenzione manca la Descrizione del Conto"_s), parent)
{
    setObjectName(u"frmContabilitaConti"_s);
    // The box reads the same dataset that the grouping picker lists. A grouping added in the
    // picker, which requeries that dataset, is therefore among the box's rows too.
    DBLookupComboBox1 =
        CampiDati(query()).lookup(this, "DBLookupComboBox1", "Raggruppamento_ID",
                                                     form_DB->TableContabilitaCercaRaggruppamenti, "Id", "Raggruppamento", 260);
    SpeedButton14 = pulsanteScelta(this);
    connect(SpeedButton14, &QToolButton::clicked, this, &TfrmContabilitaConti::SpeedButton14Click);
    campi().aggiungi(u"Raggruppamento"_s, DBLookupComboBox1, {SpeedButton14});
}

// Opens the picker on the account's present grouping. A null result means nothing was chosen, and
// the record is then neither put into edit nor marked as changed.
void TfrmContabilitaConti::SpeedButton14Click()
{
    const QVariant scelto = scegliRaggruppamento(query()->fieldByName(u"Raggruppamento_ID"_s).asLargeInt());
    if (scelto.isNull()) return;
    query()->edit();
    query()->fieldByName(u"Raggruppamento_ID"_s).setValue(scelto);
    RecordModificato = 1;
}
