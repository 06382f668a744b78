#include "TfrmGrigliaNoteCredito.h"

#include "EditorVendita.h"
#include "TfrmNotaCredito.h"
#include "TfrmSceltaFatturazioneNotaCr.h"
#include "core/forms/CampiDati.h"
#include "core/DataModule.h"
#include "documents/Eliminazione.h"
#include "documents/Numerazione.h"
#include "mainwin/TForm1.h"
#include "platform/DBControls.h"
#include "platform/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmGrigliaNoteCredito* frmGrigliaNoteCredito = nullptr;

namespace {

const TipoDocumento& tipo() { return notaCreditoVendita(); }

}  // namespace

TfrmGrigliaNoteCredito::TfrmGrigliaNoteCredito(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmGrigliaNoteCredito"_s);
    setWindowTitle(u"Note di Credito"_s);
    setHelpContext(19100);
    resize(1180, 680);
    setQuery(form_DB->TableNotaCredito, u"ID"_s);
    setColumns({{u"SerieFatturazione"_s, u"Serie"_s, 50},
                {u"Num"_s, u"Numero"_s, 70},
                {u"Data"_s, u"Data"_s, 90},
                {u"DatiTrasmissione_ProgressivoInvio"_s, u"Num. Invio"_s, 80},
                {u"Cliente"_s, u"Cliente"_s, 420},
                {u"TotFattura"_s, u"Totale"_s, 100}});
    setGridLayoutKey(QString::fromLatin1(tipo().stampe.layoutElenco));
    setDeleteQuestion(u"Sei sicuro di voler eliminare la nota di credito?"_s);
    QToolButton* ricarica = speedButton(u"spdAggiorna"_s);
    ricarica->disconnect(this);
    connect(ricarica, &QToolButton::clicked, this, &TfrmGrigliaNoteCredito::spdAggiornaClick);

    auto* gruppo = new QGroupBox(u"Filtra per "_s, this);
    auto* g = new QGridLayout(gruppo);
    DBLookupComboBox1 = new bv::DBLookupComboBox(gruppo);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox1->setListSource(form_DB->Table7, u"Id"_s, u"NominativoVisualizzato"_s);
    DBLookupComboBox1->setMinimumWidth(300);
    Edit2 = campoFiltro(gruppo, "Edit2", 80);
    maskDaData = campoFiltro(gruppo, "maskDaData", 100, u"99/99/9999;_"_s);
    maskAData = campoFiltro(gruppo, "maskAData", 100, u"99/99/9999;_"_s);
    Edit3 = campoFiltro(gruppo, "Edit3", 60);
    int col = 0;
    for (auto [testo, w] : {std::pair{"Cliente", static_cast<QWidget*>(DBLookupComboBox1)}, std::pair{"Numero", static_cast<QWidget*>(Edit2)},
                            std::pair{"Dalla Data", static_cast<QWidget*>(maskDaData)}, std::pair{"alla Data", static_cast<QWidget*>(maskAData)},
                            std::pair{"Serie", static_cast<QWidget*>(Edit3)}}) {
        g->addWidget(new QLabel(QString::fromUtf8(testo), gruppo), 0, col++);
        g->addWidget(w, 0, col++);
    }
    g->setColumnStretch(col, 1);
    body()->insertWidget(0, gruppo);

    for (QLineEdit* e : {Edit2, maskDaData, maskAData, Edit3}) connect(e, &QLineEdit::textChanged, this, &TfrmGrigliaNoteCredito::Edit2Change);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmGrigliaNoteCredito::Edit2Change);
    for (QWidget* w : std::initializer_list<QWidget*>{maskDaData, maskAData}) w->installEventFilter(this);
}

bool TfrmGrigliaNoteCredito::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        (watched == maskDaData || watched == maskAData)) {
        static_cast<QLineEdit*>(watched)->clear();
        DBLookupComboBox1->setFocus();
        return true;
    }
    return ListForm::eventFilter(watched, e);
}

void TfrmGrigliaNoteCredito::Edit2Change()
{
    QStringList cond;
    QVariantList p;
    const QString numero = Edit2->text().trimmed();
    bool ok = false;
    const int n = numero.toInt(&ok);
    // A number that is not one filters nothing.
    if (!numero.isEmpty() && numero != u"*"_s && ok) {
        cond << u"Num = ?"_s;
        p << n;
    }
    const auto data = [&](QLineEdit* e, const char* op) {
        const QString t = testoMascherato(e);
        if (t.size() != 10) return;
        const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
        if (!d.isValid()) return;
        cond << u"Data %1 ?"_s.arg(QLatin1String(op));
        p << bv::dateText(d);
    };
    data(maskDaData, ">=");
    data(maskAData, "<=");
    const QVariant cliente = DBLookupComboBox1->keyValue();
    if (!DBLookupComboBox1->currentText().isEmpty() && !cliente.isNull() && cliente.toInt() != 0) {
        cond << u"Cliente_ID = ?"_s;
        p << cliente;
    }
    if (!Edit3->text().isEmpty() && Edit3->text() != u"*"_s) {
        cond << u"SerieFatturazione = ?"_s;
        p << Edit3->text();
    }
    form_DB->TableNotaCredito->setFilter(cond.join(u" and "_s), p);
}

void TfrmGrigliaNoteCredito::spdAggiornaClick()
{
    for (bv::Dataset* q : {form_DB->TableNotaCredito, form_DB->Table2})
        if (q->isActive()) q->requery();
}

void TfrmGrigliaNoteCredito::btnRequeryClick()
{
    const qint64 id = idDocumento(form_DB->TableNotaCredito);
    const struct {
        bv::Dataset* q;
        const char* sql;
    } figli[] = {
        {form_DB->TableNCRighe, "select * from NotaCreditoRighe where NotaCredito_ID = ? order by NumeroRiga"},
        {form_DB->TableFatturaScadenze, "select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza,Numero"},
        {form_DB->TableFatturaAllegati, "select * from Fattura_Allegati where Fattura_Id = ? order by NomeAttachment"},
    };
    for (const auto& f : figli) {
        f.q->setFilter({});
        f.q->close();
        f.q->setSql(QString::fromLatin1(f.sql), {id});
        f.q->open();
    }
}

void TfrmGrigliaNoteCredito::spdAvantiClick()
{
    bv::Dataset* t = form_DB->TableNotaCredito;
    if (t->isEmpty() || t->fieldByName(u"ID"_s).isNull()) return;
    TfrmNotaCredito& editor = istanza(frmNotaCredito);
    editor.setDeleteThroughList(this);  // its "Annulla" deletes the new note with the whole cascade
    btnRequeryClick();
    editor.PageControl1->setCurrentIndex(0);
    editor.apri();
    editor.PageControl1->setCurrentIndex(0);
    // The list shows every note again; the filter fields keep their text.
    t->setFilter({});
}

void TfrmGrigliaNoteCredito::spdInserisciClick()
{
    bv::Dataset* t = form_DB->TableNotaCredito;
    t->setFilter({});
    NuovoDocumento nuovo;
    nuovo.storico = ModalitaStorico;
    if (!ModalitaStorico && form_DB->Table12->isActive() && !form_DB->Table12->isEmpty() &&
        form_DB->Table12->fieldByName(u"FatturazioneMultipla"_s).asBoolean()) {
        // The chooser writes the series into the new header, which is then numbered within it.
        t->append();
        istanza(frmSceltaFatturazioneNotaCr).showModal();
        nuovo.serie = t->fieldByName(u"SerieFatturazione"_s).asString();
        t->cancel();
    }
    qint64 id = 0;
    EsitoScadenze esito = EsitoScadenze::SenzaModalita;
    try {
        id = CreaDocumento(form_DB->Connessione, tipo(), nuovo, &esito);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    t->requery();
    t->locate(u"ID"_s, id);
    if (esito == EsitoScadenze::TroppeRate) avvisaTroppeRate();
    TfrmNotaCredito& editor = istanza(frmNotaCredito);
    editor.RecordModificato = 1;
    editor.setSpeedButtonVisible(u"spdAnnulla"_s, true);
    spdAvantiClick();
    editor.setSpeedButtonVisible(u"spdAnnulla"_s, false);
}

void TfrmGrigliaNoteCredito::spdEliminaClick()
{
    bv::Dataset* t = form_DB->TableNotaCredito;
    if (t->isEmpty()) return;
    if (!EliminaSenzaConferma &&
        bv::dialogs().message(u"Sei sicuro di voler eliminare la nota di credito?"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    if (t->state() != bv::Dataset::State::Browse) t->cancel();
    try {
        EliminaDocumento(form_DB->Connessione, tipo(), idDocumento(t));
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // The neighbouring note becomes the current one.
    const int riga = t->recNo();
    t->requery();
    if (!t->isEmpty()) t->setRecNo(qBound(1, riga > 1 ? riga - 1 : 1, t->recordCount()));
    for (bv::Dataset* q : {form_DB->TableOpzioni, form_DB->Table1, form_DB->Table2})
        if (q->isActive()) q->requery();
    btnRequeryClick();
}
