/*
 * Builds the shared history window and its article and material variants. The base constructor
 * lays out buttons, period fields and grid from a Descrizione, while each subclass supplies its
 * dataset and its way of adding items. Additions and "Azzera" write to the database directly, then
 * ricarica makes the grid's dataset read the table again. Printing passes the shown keys and the
 * period to CalcolaStoria, refreshes the result table if it is open, and then requests the report.
 */
#include "FormStoria.h"

#include "Etichette.h"

#include "TfrmGrigliaMateriali.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/forms/CampiPeriodo.h"
#include "core/forms/GridLayouts.h"
#include "core/RecordRoutines.h"
#include "mainwin/VistaStorico.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "reports/PrintTab.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmStoriaArticoli* frmStoriaArticoli = nullptr;
TfrmStoriaMateriali* frmStoriaMateriali = nullptr;

// `elenco` is only stored, not adopted, so the caller must keep it alive as long as the form.
FormStoria::FormStoria(const Descrizione& d, bv::Dataset* elenco, QWidget* parent)
    : BaseForm(parent), m_storia(d.storia), m_codiceStampa(d.codiceStampa), m_elenco(elenco)
{
    setObjectName(QLatin1String(d.oggetto));
    setWindowTitle(d.titolo);
    setHelpContext(d.aiuto);
    const auto bottone = [this](const char* nome, const QString& testo, auto click) {
        connect(addSpeedButton(QLatin1String(nome), testo), &QToolButton::clicked, this, click);
    };
    // The slot is virtual, so the pointer to the base method still reaches the subclass's version
    // when the button is clicked.
    bottone("spdInserisci", u"Aggiungi"_s, &FormStoria::spdInserisciClick);
    bottone("spdElimina", u"Elimina"_s, &FormStoria::spdEliminaClick);
    bottone("spdAzzera", u"Azzera"_s, &FormStoria::spdAzzeraClick);
    bottone("spdHelp", u"Aiuto"_s, &FormStoria::spdHelpClick);
    bottone("spdIndietro", u"Indietro"_s, &FormStoria::spdIndietroClick);

    auto* periodo = new QGridLayout;
    const CampiPeriodo date = campiPeriodo(this, periodo, 0);
    maskDa = date.maskDa;
    maskA = date.maskA;
    bitStampaNormali = new QPushButton(u"Storia"_s, this);
    bitStampaNormali->setObjectName(u"bitStampaNormali"_s);
    bitStampaNormali->setToolTip(u"Visualizza in stampa la storia degli articoli"_s);
    // In a dialog, Enter pressed in a date field would otherwise trigger an auto-default button
    // and start the print.
    bitStampaNormali->setAutoDefault(false);
    connect(bitStampaNormali, &QPushButton::clicked, this, &FormStoria::bitStampaNormaliClick);
    periodo->addWidget(bitStampaNormali, 0, 4);
    periodo->setColumnStretch(5, 1);
    body()->addLayout(periodo);

    DBGrid1 = new bv::DBGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setToolTip(d.suggerimento);
    DBGrid1->setDataSource(m_elenco);
    DBGrid1->setColumns(d.colonne);
    connect(DBGrid1, &bv::DBGrid::titleClicked, this, &FormStoria::DBGrid1TitleClick);
    // The same object name keys the grid's registration and its layout menu; the two calls must
    // agree.
    registerGrid(QLatin1String(d.oggetto), DBGrid1);
    installGridLayoutMenu(DBGrid1, QLatin1String(d.oggetto));
    body()->addWidget(DBGrid1, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setTextVisible(false);
    // With a range of 0 to 1 the bar has two states, empty or full: it fills once the history is
    // computed and empties again after the print request.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    body()->addWidget(ProgressBar1);
    resize(640, 480);
}

void FormStoria::ricarica()
{
    // An open dataset holds the rows of its last read, so it is queried again; a closed one is
    // simply opened.
    if (m_elenco->isActive()) m_elenco->requery();
    else m_elenco->open();
}

void FormStoria::showEvent(QShowEvent* e)
{
    // Done before the base class handles the event, so the form appears with current rows.
    ricarica();
    BaseForm::showEvent(e);
}

void FormStoria::spdEliminaClick()
{
    if (!m_elenco->isActive() || m_elenco->isEmpty()) return;
    EliminaRecord(*m_elenco, u"Id"_s);
}

void FormStoria::spdAzzeraClick()
{
    // This deletes in the table without going through the dataset, which is why the reload
    // follows.
    EliminaEtichette(form_DB->Connessione, NomeComputerLocale, RigheMostrate(*m_elenco));
    ricarica();
}

void FormStoria::bitStampaNormaliClick()
{
    // Without a valid period nothing is computed or printed.
    const std::optional<PeriodoStorico> periodo = periodoDaCampi(maskDa, maskA);
    if (!periodo) return;
    ProgressBar1->setValue(0);
    CalcolaStoria(form_DB->Connessione, m_storia, NomeComputerLocale, RigheMostrate(*m_elenco), periodo->da, periodo->a);
    ProgressBar1->setValue(ProgressBar1->maximum());
    // Each history has its own result table. An open one still holds the previous run's rows and
    // must be refreshed before the report is requested; a closed one is left closed.
    bv::Dataset* righe = m_storia == Storia::Materiali ? form_DB->TableTempStoriaMateriali : form_DB->TableTempStoriaArticoli;
    if (righe->isActive()) righe->requery();
    richiediStampa(m_codiceStampa);
    ProgressBar1->setValue(0);
}

void FormStoria::DBGrid1TitleClick(const QString& campo)
{
    if (campo.isEmpty()) return;
    // The direction comes from the current sort whichever column it names: unsorted or DESC gives
    // ASC, and ASC gives DESC. So after "Codice" ASC, a click on Barre gives "Barre" DESC.
    const QString attuale = m_elenco->sort();
    const bool ascendente = !attuale.isEmpty() && attuale.right(3) == QLatin1String("ASC");
    m_elenco->setSort(u"\"%1\""_s.arg(campo) + (ascendente ? u" DESC"_s : u" ASC"_s));
}

// form_DB must exist before this form is built, since its label dataset is handed to the base
// class here.
TfrmStoriaArticoli::TfrmStoriaArticoli(QWidget* parent)
    : FormStoria({.storia = Storia::Articoli,
                  .oggetto = "frmStoriaArticoli",
                  .titolo = u"Storia Articoli"_s,
                  .aiuto = 20200,
                  .colonne = {{u"Barre"_s, u"Codice Barre"_s, 130}, {u"Codice"_s, u"Codice"_s, 120},
                              {u"Descrizione"_s, u"Descrizione"_s, 320}},
                  .suggerimento = u"Gli articoli da ricercare tra le operazioni passate."_s,
                  .codiceStampa = 66},
                 form_DB->TableTempEtichette, parent)
{
}

void TfrmStoriaArticoli::spdInserisciClick()
{
    const QVariantList scelti = scegliArticoli(true);
    if (scelti.isEmpty()) return;
    bv::Connection& c = form_DB->Connessione;
    // One transaction covers the whole choice, so the articles are listed together.
    bv::Connection::Transaction tx(c);
    for (const QVariant& id : scelti) AggiungiArticoloElenco(c, NomeComputerLocale, id);
    tx.commit();
    ricarica();
}

namespace {

// The list of the material history: the condition on Materiale_ID also leaves out rows where it is
// null. The computer name is bound here, once, and later requeries use it.
bv::Dataset* elencoMateriali(QObject* padre)
{
    auto* ds = new bv::Dataset(form_DB->Connessione, u"TableTempEtichetteMateriali"_s, padre);
    ds->setSql(u"select * from TempoEtichette where NomeComputer = ? and Materiale_ID > 0 ORDER BY Descrizione"_s,
               {NomeComputerLocale});
    // Names the table behind the query, the one that changes made through the dataset are meant
    // for.
    ds->setUpdateTable(u"TempoEtichette"_s);
    ds->open();
    return ds;
}

}  // namespace

// The dataset is created without a parent because this object isn't built yet while the base class
// arguments are evaluated.
TfrmStoriaMateriali::TfrmStoriaMateriali(QWidget* parent)
    : FormStoria({.storia = Storia::Materiali,
                  .oggetto = "frmStoriaMateriali",
                  .titolo = u"Storia Materiali"_s,
                  .aiuto = 22400,
                  .colonne = {{u"Codice"_s, u"Codice"_s, 120}, {u"Descrizione"_s, u"Materiale"_s, 320}},
                  .suggerimento = u"i Materiali da ricercare tra le operazioni passate."_s,
                  .codiceStampa = 98},
                 elencoMateriali(nullptr), parent)
{
    // Now that the form exists it takes ownership, so the dataset is destroyed with it.
    elenco()->setParent(this);
    connect(addSpeedButton(u"spdTutti"_s, u"Inserisci Tutti"_s), &QToolButton::clicked, this,
            &TfrmStoriaMateriali::spdTuttiClick);
}

void TfrmStoriaMateriali::spdInserisciClick()
{
    const QVariant materiale = scegliMateriale();
    if (materiale.isNull()) return;
    // Only this outcome is reported; any other goes straight to the reload.
    if (AggiungiMaterialeElenco(form_DB->Connessione, NomeComputerLocale, materiale) == EsitoElenco::MaterialeNonUsato)
        bv::dialogs().message(u"Il materiale non e' associato in nessun articolo per poterlo analizzare!"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
    ricarica();
}

void TfrmStoriaMateriali::spdTuttiClick()
{
    bv::Dataset* materiali = form_DB->TableMateriali;
    if (!materiali->isActive()) materiali->open();
    QVariantList ids;
    {
        // The materials dataset is shared, so its controls are held still during the walk, and the
        // inner block releases them before the writing starts.
        const bv::Dataset::ControlsBlocker fermo(*materiali);
        // The current record's Id is kept because the walk ends past the last row; locate then
        // goes back to it. An empty dataset has none to restore.
        const QVariant corrente = materiali->isEmpty() ? QVariant() : materiali->fieldByName(u"Id"_s).value();
        for (materiali->first(); !materiali->eof(); materiali->next()) ids << materiali->fieldByName(u"Id"_s).value();
        if (!corrente.isNull()) materiali->locate(u"Id"_s, corrente);
    }
    bv::Connection& c = form_DB->Connessione;
    bv::Connection::Transaction tx(c);
    // Emptying and refilling share one transaction, so a failure midway doesn't commit a
    // half-filled list.
    SvuotaElenco(c, Storia::Materiali, NomeComputerLocale);
    for (const QVariant& id : ids) AggiungiMaterialeElenco(c, NomeComputerLocale, id);
    tx.commit();
    ricarica();
}
