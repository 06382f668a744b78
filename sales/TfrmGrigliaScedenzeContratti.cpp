/*
 * Shows contract deadlines drawn from many contracts, either as a list to work on or as a picker
 * that returns one deadline. Both ways in go through imposta, which loads the SQL of the requested
 * list and resets the filters. Outside picker mode, spdAvantiClick points the shared contract
 * tables at the deadline's own contract, opens the row editor and then restores the former query.
 */
#include "TfrmGrigliaScedenzeContratti.h"

#include "TfrmGrigliaDocumenti.h"
#include "TfrmModificaContratti.h"
#include "core/DataModule.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmGrigliaScedenzeContratti* frmGrigliaScedenzeContratti = nullptr;

namespace {

bv::Dataset* scadenze() { return form_DB->TableCercaScadenzeContratti; }

}  // namespace

TfrmGrigliaScedenzeContratti::TfrmGrigliaScedenzeContratti(QWidget* parent) : ListaScadenze(parent)
{
    setObjectName(u"frmGrigliaScedenzeContratti"_s);
    setWindowTitle(u"Scadenze Contratti"_s);
    resize(1100, 680);
    setQuery(scadenze(), u"IDX"_s);
    setColumns({{u"DataScadenza"_s, u"Data Scadenza"_s, 92},
                {u"Cliente"_s, u"Cliente"_s, 168},
                {u"Descrizione"_s, u"Descrizione"_s, 203},
                {u"ValoreTotale"_s, u"Importo"_s, 75},
                {u"DataContratto"_s, u"Data Docum."_s, 90},
                {u"NumeroContratto"_s, u"N° Docum."_s, 68},
                {u"ModalitaPagamento"_s, u"Mod.Pagamento"_s, 106},
                {u"Note"_s, u"Note"_s, 79}});
    setGridLayoutKey(u"frmGrigliaScedenzeContratti"_s);
    setUnsortedColumn(u"Descrizione"_s);
    setSpeedButtonVisible(u"spdElimina"_s, false);
    // Overdue: due before today; a deadline without a date counts as the earliest.
    segnaScadute([](int r) {
        // The column is looked up at each call because imposta can replace the query; a row is not
        // marked while the column is missing.
        const int col = scadenze()->fieldIndex(u"DataScadenza"_s);
        if (col < 0) return false;
        const QDate d = bv::parseDbDateTime(scadenze()->valueAt(r, col)).date();
        // A deadline due today is not overdue yet: one dated 10 May turns red on 11 May.
        return !d.isValid() || d < QDate::currentDate();
    });

    // The addresses of the member pointers are passed so that creaFiltri can fill them in.
    QGroupBox* filtri = creaFiltri({{"Cliente", "txtCliente", 260, &txtCliente}, {"Agente", "txtAgente", 260, &txtAgente},
                                    {"Mod. Pagamento", "Edit1", 220, &Edit1}, {"Note", "Edit2", 220, &Edit2},
                                    {"N° Docum.", "Edit4", 90, &Edit4}},
                                   &txtAgente);
    filtri->setStyleSheet(u"QGroupBox#GroupBox1 { background-color: rgb(128, 255, 128); }"_s);
}

void TfrmGrigliaScedenzeContratti::BitBtn2Click()
{
    // The values are matched by position, so their order must follow the fields of the condition's
    // structure.
    filtra(CondizioneScadenzeContratti({daScadenza(), aScadenza(), txtCliente->text(), txtAgente->text(),
                                        Edit1->text(), Edit2->text(), Edit4->text()}));
}

// Only the per-customer list takes a parameter; the others get an empty list, and cliente is
// ignored.
void TfrmGrigliaScedenzeContratti::imposta(ElencoScadenze elenco, qint64 cliente)
{
    bv::Dataset* q = scadenze();
    q->close();
    q->setSql(SqlScadenzeContratti(elenco), elenco == ElencoScadenze::ApertePerCliente ? QVariantList{cliente} : QVariantList{});
    q->open();
    BitBtn3Click();
}

int TfrmGrigliaScedenzeContratti::apri(ElencoScadenze elenco)
{
    imposta(elenco, 0);
    return mostra();
}

// The choice is copied out before the filter is lifted. An invalid QVariant tells the caller that
// nothing was picked.
QVariant TfrmGrigliaScedenzeContratti::scegliScadenza(qint64 cliente)
{
    imposta(ElencoScadenze::ApertePerCliente, cliente);
    const QVariantList scelte = scegli(false);
    scadenze()->setFilter({});
    return scelte.isEmpty() ? QVariant() : scelte.first();
}

void TfrmGrigliaScedenzeContratti::spdAvantiClick()
{
    if (modalitaScelta()) return ListaScadenze::spdAvantiClick();
    bv::Dataset* q = scadenze();
    if (q->isEmpty()) return;
    const qint64 idx = q->fieldByName(u"IDX"_s).asLargeInt();
    bv::Dataset* testata = form_DB->TableContrattiTestata;
    testata->setFilter({});
    // Query and parameters are saved before the swap, since setSql overwrites both.
    const QString sql = testata->sql();
    const QVariantList parametri = testata->sqlParams();
    // Restoring in a destructor covers every way out, an exception included. The guard is declared
    // before the query is changed, so a failed open is covered too.
    struct Ripristina {
        bv::Dataset* q;
        QString sql;
        QVariantList parametri;
        ~Ripristina()
        {
            q->close();
            q->setSql(sql, parametri);
            q->open();
        }
    } ripristina{testata, sql, parametri};
    testata->close();
    testata->setSql(u"select * from ContrattiTestata where id = ?"_s, {q->fieldByName(u"Testata_ID"_s).value()});
    testata->open();
    istanza(frmGrigliaContratti).btnRequeryClick();
    // The deadline can be located only once the requery has loaded the rows of its contract.
    form_DB->TableContrattiRighe->locate(u"IdX"_s, idx);
    TfrmModificaContratti& editor = istanza(frmModificaContratti);
    // The editor instance is reused, so hooks and record number left by an earlier opener must not
    // act on this deadline.
    editor.dopoModifica = nullptr;
    editor.eliminaRiga = nullptr;
    editor.RecordModificato = 0;
    editor.apri();
}
