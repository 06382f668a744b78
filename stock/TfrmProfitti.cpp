/*
 * Collects a period and up to four filters, calculates the profits for them and requests the
 * report. Each filter list goes through one helper that turns "no choice" into a null value, so
 * the calculation gets either a usable key or null. The reset button puts the lists and dates back
 * to that empty state.
 */
#include "TfrmProfitti.h"

#include "Analisi.h"
#include "core/forms/CampiPeriodo.h"
#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "mainwin/VistaStorico.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "reports/PrintTab.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmProfitti* frmProfitti = nullptr;

namespace {

// The key a filter list holds, null when it shows no choice.
QVariant scelta(const bv::DBLookupComboBox* lista)
{
    // An empty text counts as no choice whatever key the list holds, and so does a key of 0, the
    // value the reset button sets. A list showing a text with key 12 gives 12.
    if (lista->currentText().isEmpty()) return {};
    const QVariant k = lista->keyValue();
    return k.isNull() || k.toLongLong() == 0 ? QVariant() : k;
}

}  // namespace

TfrmProfitti::TfrmProfitti(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmProfitti"_s);
    setWindowTitle(u"Profitti"_s);
    setHelpContext(20100);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);

    auto* g = new QGridLayout;
    const CampiPeriodo date = campiPeriodo(this, g, 0);
    maskDa = date.maskDa;
    maskA = date.maskA;
    auto posto = bv::layout::Campi::aMano(g);
    // Creates one filter list on its own grid row, opening its table first if needed. The key is
    // the Id column whichever column is shown; for suppliers that is Fornitore and not
    // Descrizione.
    const auto lista = [&](const char* nome, const QString& etichetta, bv::Dataset* elenco, const char* mostrato, int riga) {
        if (!elenco->isActive()) elenco->open();
        auto* l = new bv::DBLookupComboBox(this);
        l->setObjectName(QLatin1String(nome));
        l->setListSource(elenco, u"Id"_s, QLatin1String(mostrato));
        l->setMinimumWidth(220);
        posto.in({riga, 0, 3}, etichetta, l);
        return l;
    };
    DBLookupComboBox10 = lista("DBLookupComboBox10", u"Categoria"_s, form_DB->TableCategoriePrezziar, "Descrizione", 1);
    DBLookupComboBox9 = lista("DBLookupComboBox9", u"Marca"_s, form_DB->TableMarche, "Descrizione", 2);
    DBLookupComboBox5 = lista("DBLookupComboBox5", u"Reparto"_s, form_DB->TableReparti, "Descrizione", 3);
    DBLookupComboBox1 = lista("DBLookupComboBox1", u"Fornitore"_s, form_DB->Table9, "Fornitore", 4);
    DBLookupComboBox1->setToolTip(u"Per poter scegliere è necessario avere inserito almeno un fornitore"_s);
    BitBtn3 = new QPushButton(u"reset"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    BitBtn3->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmProfitti::BitBtn3Click);
    posto.in({5, 3}, BitBtn3);
    SpeedButton3 = new QPushButton(u"Calcola"_s, this);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    SpeedButton3->setToolTip(u"Calcola i profitti e visualizza la stampa"_s);
    SpeedButton3->setAutoDefault(false);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmProfitti::SpeedButton3Click);
    posto.in({6, 0, 4}, SpeedButton3);
    body()->addLayout(g);
    body()->addStretch(1);
    resize(460, 300);
}

void TfrmProfitti::SpeedButton3Click()
{
    // Without a period nothing is calculated and the report is not requested.
    const std::optional<PeriodoStorico> periodo = periodoDaCampi(maskDa, maskA);
    if (!periodo) return;
    FiltriProfitti filtri{.fornitoreId = scelta(DBLookupComboBox1), .marcaId = scelta(DBLookupComboBox9),
                          .categoriaId = scelta(DBLookupComboBox10)};
    // The department is filtered by its shown text, while the other three filters pass an id. The
    // key is still tested first, so with no choice reparto keeps its default.
    if (!scelta(DBLookupComboBox5).isNull()) filtri.reparto = DBLookupComboBox5->currentText();
    CalcolaProfitti(form_DB->Connessione, NomeComputerLocale, periodo->da, periodo->a, filtri);
    // The calculation works through the connection, so a table already open would still hold the
    // earlier rows. A closed one has nothing to refresh.
    if (form_DB->TableTempProfitti->isActive()) form_DB->TableTempProfitti->requery();
    richiediStampa(65);
}

void TfrmProfitti::BitBtn3Click()
{
    // Key 0 matches no choice: the helper above reads it as null, so the next calculation runs
    // without these filters.
    for (bv::DBLookupComboBox* l : {DBLookupComboBox10, DBLookupComboBox9, DBLookupComboBox5, DBLookupComboBox1})
        l->setKeyValue(0);
    maskDa->clear();
    maskA->clear();
}
