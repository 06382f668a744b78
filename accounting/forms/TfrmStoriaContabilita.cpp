/*
 * Keeps a list of accounts chosen on this computer and prints their history in a period. The list
 * lives in a database table whose rows carry the computer's name. The buttons change it by direct
 * SQL and then requery the shared dataset, which is what the grid shows. The print checks both
 * dates, compiles the data while a callback moves the progress bar, then sets the shared report
 * kind and triggers the data module's print.
 */
#include "accounting/forms/TfrmStoriaContabilita.h"

#include "accounting/SituazioneConto.h"
#include "accounting/forms/TfrmGrigliaContabilita.h"
#include "accounting/forms/TfrmStampaContabilita.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "core/forms/CampiPeriodo.h"

#include <QToolButton>
#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmStoriaContabilita* frmStoriaContabilita = nullptr;

TfrmStoriaContabilita::TfrmStoriaContabilita(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStoriaContabilita"_s);
    setWindowTitle(u"Storia Contabilità"_s);
    setHelpContext(2815);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    connect(addSpeedButton(u"spdElimina"_s, u"Elimina"_s, u"Elimina il conto selezionato"_s), &QToolButton::clicked, this,
            &TfrmStoriaContabilita::spdEliminaClick);
    connect(addSpeedButton(u"spdAzzera"_s, u"Azzera"_s, u"Svuota l'elenco dei conti"_s), &QToolButton::clicked, this,
            &TfrmStoriaContabilita::spdAzzeraClick);
    connect(addSpeedButton(u"spdInserisci"_s, u"Aggiungi"_s, u"Aggiunge un conto scelto dal piano dei conti"_s),
            &QToolButton::clicked, this, &TfrmStoriaContabilita::spdInserisciClick);

    auto* g = new QGridLayout;
    body()->addLayout(g);
    const CampiPeriodo date = campiPeriodo(this, g, 0);
    maskDa = date.maskDa;
    maskA = date.maskA;
    g->setColumnStretch(4, 1);  // the dates keep to the left

    DBGrid1 = new bv::DBGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setToolTip(u"Il piano dei conti da ricercare nelle operazioni passate"_s);
    // The grid shows the data module's own dataset, so the requery after an insert or a delete is
    // enough to refresh it.
    DBGrid1->setDataSource(form_DB->TableTempStoriaContabilitaTestata);
    DBGrid1->setColumns({{u"Conto"_s, u"Conto"_s, 339}, {u"Raggruppamento"_s, u"Raggruppamento"_s, 249},
                         {u"Classe"_s, u"Classe"_s, 214}});
    // Rows come and go through the buttons alone; the grid's cells are not typed into.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    registerGrid(u"frmStoriaContabilita"_s, DBGrid1);
    installGridLayoutMenu(DBGrid1, u"frmStoriaContabilita"_s);
    connect(DBGrid1, &bv::DBGrid::titleClicked, this, &TfrmStoriaContabilita::DBGrid1TitleClick);
    body()->addWidget(DBGrid1);

    bitStampaNormali = new QPushButton(u"Storia Contabilità"_s, this);
    bitStampaNormali->setObjectName(u"bitStampaNormali"_s);
    bitStampaNormali->setToolTip(u"Visualizza in stampa la storia della contabilità del piano dei conti"_s);
    connect(bitStampaNormali, &QPushButton::clicked, this, &TfrmStoriaContabilita::bitStampaNormaliClick);
    body()->addWidget(bitStampaNormali);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setValue(0);
    body()->addWidget(ProgressBar1);
    resize(860, 520);
}

void TfrmStoriaContabilita::spdInserisciClick()
{
    const QVariant conto = scegliConto();
    // A null means that no account was chosen, and the list stays as it is.
    if (conto.isNull()) return;
    bv::Dataset& q = *form_DB->TableTempStoriaContabilitaTestata;
    // The row is tagged with this computer's name, the same value that the two deletes use to find
    // their rows.
    q.connection().exec(u"insert into tempStoriaContabilitaTestata (ContabilitaConti_ID, NomeComputer) values (?, ?)"_s,
                        {conto, NomeComputerLocale});
    // The insert goes through the connection, past the dataset, so the dataset has to read its
    // rows again to show it.
    q.requery();
}

void TfrmStoriaContabilita::spdEliminaClick()
{
    bv::Dataset& q = *form_DB->TableTempStoriaContabilitaTestata;
    // With no rows there is no current record to take an id from.
    if (q.isEmpty()) return;
    // The dataset gives the row's id under the name Ide, while the table's column is id. The
    // computer name in the condition keeps the delete within this computer's rows.
    q.connection().exec(u"delete from tempStoriaContabilitaTestata where id = ? and NomeComputer = ?"_s,
                        {q.fieldByName(u"Ide"_s).value(), NomeComputerLocale});
    q.requery();
}

void TfrmStoriaContabilita::spdAzzeraClick()
{
    // Only this computer's list: another workstation's chosen accounts are its own.
    bv::Dataset& q = *form_DB->TableTempStoriaContabilitaTestata;
    q.connection().exec(u"delete from tempStoriaContabilitaTestata where NomeComputer = ?"_s, {NomeComputerLocale});
    q.requery();
}

// Clicking titles flips the direction: no sort gives "Conto" ASC, the next click "Conto" DESC,
// then ASC again. Just the end of the old sort text is examined, not its column, so after "Conto"
// ASC a click on Classe gives "Classe" DESC. The quotes let the column name pass as an identifier
// whatever its letters.
void TfrmStoriaContabilita::DBGrid1TitleClick(const QString& campo)
{
    bv::Dataset& q = *form_DB->TableTempStoriaContabilitaTestata;
    const QString ordine = q.sort();
    q.setSort(u"\"%1\""_s.arg(campo) + (ordine.endsWith(u"ASC"_s) ? u" DESC"_s : u" ASC"_s));
}

void TfrmStoriaContabilita::bitStampaNormaliClick()
{
    // The lambda returns nothing, which lets the checks below warn and leave the method in a
    // single return statement.
    const auto avviso = [](const QString& testo) {
        bv::dialogs().message(testo, u"Messaggio di avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
    };
    // The start date is checked before the end date, so with both missing the user is told of the
    // start alone. The period is built from the texts after both have passed.
    if (cifreData(maskDa).isEmpty()) return avviso(u"Attenzione E' necessario definire la data di inizio..."_s);
    if (cifreData(maskA).isEmpty()) return avviso(u"Attenzione E' necessario definire la data di fine..."_s);
    const PeriodoStampa periodo = PeriodoStampa::daTesti(maskDa->text(), maskA->text());
    ProgressBar1->setValue(0);
    CompilaStoriaContabilita(form_DB->Connessione, periodo, NomeComputerLocale, [this](int fatti, int totale) {
        // The maximum is one above the total: with 10 steps the bar ends at 10 of 11 and is not
        // full before the print is requested. It also keeps the range from being 0 to 0 when the
        // total is 0, which Qt draws as a busy indicator.
        ProgressBar1->setMaximum(totale + 1);
        ProgressBar1->setValue(fatti);
    });
    // Set after the compilation and before the print call, which learns from this shared variable
    // what to print.
    CodiceStampa = 79;
    ProgressBar1->setValue(0);
    form_DB->Button2Click();
}
