#include "TfrmGrigliaScedenzeContratti.h"

#include "RigheRosse.h"
#include "TfrmGrigliaDocumenti.h"
#include "TfrmModificaContratti.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/Connection.h"
#include "platform/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/FieldMechanics.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <tuple>

using namespace Qt::StringLiterals;

TfrmGrigliaScedenzeContratti* frmGrigliaScedenzeContratti = nullptr;

namespace {

bv::Dataset* scadenze() { return form_DB->TableCercaScadenzeContratti; }

}  // namespace

TfrmGrigliaScedenzeContratti::TfrmGrigliaScedenzeContratti(QWidget* parent) : ListForm(parent)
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
    setSpeedButtonVisible(u"spdInserisci"_s, false);
    DBGrid1->setToolTip(u"Le righe rosse sono le operazioni già scadute!!!"_s);
    // Overdue: due before today; a deadline without a date counts as the earliest.
    DBGrid1->setRowColours(righeRosse([](int r) {
        const int col = scadenze()->fieldIndex(u"DataScadenza"_s);
        if (col < 0) return false;
        const QDate d = bv::parseDbDateTime(scadenze()->valueAt(r, col)).date();
        return !d.isValid() || d < QDate::currentDate();
    }));

    auto* gruppo = new QGroupBox(u"Filtri"_s, this);
    gruppo->setObjectName(u"GroupBox1"_s);
    gruppo->setStyleSheet(u"QGroupBox#GroupBox1 { background-color: rgb(128, 255, 128); }"_s);
    auto* g = new QGridLayout(gruppo);
    const auto campo = [&](const char* nome, int larghezza, const QString& maschera = {}) {
        QLineEdit* e = campoFiltro(gruppo, nome, larghezza, maschera);
        e->installEventFilter(this);
        return e;
    };
    maskDaScadenza = campo("maskDaScadenza", 100, u"99/99/9999;_"_s);
    maskAScadenza = campo("maskAScadenza", 100, u"99/99/9999;_"_s);
    for (QLineEdit* d : {maskDaScadenza, maskAScadenza})
        bv::FieldMechanics::onEscape(d, [this, d] { d->clear(); txtAgente->setFocus(); return true; });
    txtCliente = campo("txtCliente", 260);
    txtAgente = campo("txtAgente", 260);
    Edit1 = campo("Edit1", 220);
    Edit2 = campo("Edit2", 220);
    Edit4 = campo("Edit4", 90);
    disponiFiltri(gruppo, g,
                  {{"Dalla Scadenza", maskDaScadenza, 0, 0}, {"alla Scadenza", maskAScadenza, 1, 0},
                   {"Cliente", txtCliente, 0, 2},           {"Agente", txtAgente, 1, 2},
                   {"Mod. Pagamento", Edit1, 0, 4},         {"Note", Edit2, 1, 4},
                   {"N° Docum.", Edit4, 0, 6}});
    std::tie(BitBtn2, BitBtn3) = pulsantiFiltro(gruppo, g, 8);
    g->setColumnStretch(7, 1);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmGrigliaScedenzeContratti::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmGrigliaScedenzeContratti::BitBtn3Click);
    body()->addWidget(gruppo);
}

QList<QLineEdit*> TfrmGrigliaScedenzeContratti::campi() const
{
    return {maskDaScadenza, maskAScadenza, txtCliente, txtAgente, Edit1, Edit2, Edit4};
}

bool TfrmGrigliaScedenzeContratti::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && campi().contains(static_cast<QLineEdit*>(watched))) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn2Click();
            return true;
        }
    }
    return ListForm::eventFilter(watched, e);
}

void TfrmGrigliaScedenzeContratti::BitBtn2Click()
{
    const CondizioneFiltro f = CondizioneScadenzeContratti({testoMascherato(maskDaScadenza), testoMascherato(maskAScadenza),
                                                            txtCliente->text(), txtAgente->text(), Edit1->text(),
                                                            Edit2->text(), Edit4->text()});
    if (!f.errore.isEmpty()) {
        bv::messaggioErrore(f.errore);
        return;
    }
    scadenze()->setFilter(f.condizione, f.parametri);
}

void TfrmGrigliaScedenzeContratti::BitBtn3Click()
{
    for (QLineEdit* e : campi()) e->clear();
    scadenze()->setFilter({});
}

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
    const int r = showModal();
    scadenze()->setFilter({});
    return r;
}

QVariant TfrmGrigliaScedenzeContratti::scegliScadenza(qint64 cliente)
{
    imposta(ElencoScadenze::ApertePerCliente, cliente);
    const QVariantList scelte = scegli(false);
    scadenze()->setFilter({});
    return scelte.isEmpty() ? QVariant() : scelte.first();
}

void TfrmGrigliaScedenzeContratti::spdAvantiClick()
{
    if (modalitaScelta()) return ListForm::spdAvantiClick();
    bv::Dataset* q = scadenze();
    if (q->isEmpty()) return;
    const qint64 idx = q->fieldByName(u"IDX"_s).asLargeInt();
    bv::Dataset* testata = form_DB->TableContrattiTestata;
    testata->setFilter({});
    const QString sql = testata->sql();
    const QVariantList parametri = testata->sqlParams();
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
    form_DB->TableContrattiRighe->locate(u"IdX"_s, idx);
    TfrmModificaContratti& editor = istanza(frmModificaContratti);
    editor.dopoModifica = nullptr;
    editor.eliminaRiga = nullptr;
    editor.RecordModificato = 0;
    editor.apri();
}
