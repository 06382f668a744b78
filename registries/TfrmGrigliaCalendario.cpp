#include "TfrmGrigliaCalendario.h"

#include "CalendarioRoutines.h"
#include "TfrmCalendario.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/TextFiles.h"
#include "core/TextHelpers.h"
#include "core/StatoProgramma.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QVBoxLayout>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TfrmGrigliaCalendario* frmGrigliaCalendario = nullptr;

namespace {

bv::Dataset* calendario()
{
    return form_DB->TableCalendario;
}

}  // namespace

TfrmGrigliaCalendario::TfrmGrigliaCalendario(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmGrigliaCalendario"));
    setWindowTitle(QStringLiteral("Calendario"));
    setHelpContext(21600);
    resize(1200, 680);
    setQuery(calendario(), QStringLiteral("ID"));
    setColumns({
        {QStringLiteral("Data"), QStringLiteral("Data"), 150},
        {QStringLiteral("TipologiaCalendario"), QStringLiteral("Tipologia"), 193},
        {QStringLiteral("Personale"), QStringLiteral("Personale"), 166},
        {QStringLiteral("Cliente"), QStringLiteral("Cliente"), 181},
        {QStringLiteral("Note"), QStringLiteral("Note"), 237},
    });
    setGridLayoutKey(QStringLiteral("frmGrigliaCalendario"));
    DBGrid1->setMultiSelect(true);
    setDetailForm(&istanza(frmCalendario));
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare la data del Calendario ??"));

    QToolButton* inserisci = speedButton(QStringLiteral("spdInserisci"));
    disconnect(inserisci, nullptr, this, nullptr);
    connect(inserisci, &QToolButton::clicked, this, &TfrmGrigliaCalendario::spdInserisciClick);
    QToolButton* avanti = speedButton(QStringLiteral("spdAvanti"));
    disconnect(avanti, nullptr, this, nullptr);
    connect(avanti, &QToolButton::clicked, this, &TfrmGrigliaCalendario::SpeedButton3Click);
    disconnect(DBGrid1, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmGrigliaCalendario::SpeedButton3Click);
    connect(addSpeedButton(QStringLiteral("SpeedButton4"), QStringLiteral("Esporta Calendario"),
                           QStringLiteral("Esporta i dati in formato ICal")),
            &QToolButton::clicked, this, &TfrmGrigliaCalendario::SpeedButton4Click);

    // The search panel, beside the grid.
    auto* pannello = new QGroupBox(QStringLiteral("Ricerca per"), this);
    auto* g = new QGridLayout(pannello);
    auto posto = bv::layout::Campi::aMano(g);
    const auto casella = [&](const char* nome, const QString& etichetta, int riga) {
        auto* e = new QLineEdit(pannello);
        e->setObjectName(QLatin1String(nome));
        e->installEventFilter(this);
        posto.in({riga, 0}, etichetta, e);
        return e;
    };
    Edit1 = casella("Edit1", QStringLiteral("Personale"), 0);
    Edit3 = casella("Edit3", QStringLiteral("Tipologia"), 1);
    Edit4 = casella("Edit4", QStringLiteral("Cliente"), 2);
    Edit5 = casella("Edit5", QStringLiteral("Note"), 3);
    posto.in({4, 0, 2}, new QLabel(QStringLiteral("Giorno"), pannello));
    MonthCalendar1 = new QCalendarWidget(pannello);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setMinimumDate(QDate(2011, 7, 1));
    MonthCalendar1->setGridVisible(true);
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    posto.in({5, 0, 2}, MonthCalendar1);
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, &TfrmGrigliaCalendario::MonthCalendar1Click);
    maskDaData = casella("maskDaData", QStringLiteral("Dalla Data"), 6);
    maskAData = casella("maskAData", QStringLiteral("alla Data"), 7);
    for (QLineEdit* d : {maskDaData, maskAData})
        bv::FieldMechanics::onEscape(d, [this, d] { d->clear(); Edit1->setFocus(); return true; });
    for (QLineEdit* m : {maskDaData, maskAData}) {
        m->setInputMask(QStringLiteral("99/99/0000;_"));
        m->setMaximumWidth(110);
    }
    auto* cerca = new QPushButton(QStringLiteral("cerca"), pannello);
    cerca->setObjectName(QStringLiteral("BitBtn2"));
    auto* reset = new QPushButton(QStringLiteral("reset"), pannello);
    reset->setObjectName(QStringLiteral("BitBtn3"));
    cerca->setAutoDefault(false);
    reset->setAutoDefault(false);
    connect(cerca, &QPushButton::clicked, this, &TfrmGrigliaCalendario::BitBtn2Click);
    connect(reset, &QPushButton::clicked, this, &TfrmGrigliaCalendario::BitBtn3Click);
    posto.in({8, 0}, cerca);
    posto.in({8, 1}, reset);
    g->setRowStretch(9, 1);
    pannello->setMaximumWidth(340);

    // Grid and panel side by side.
    auto* riga = new QHBoxLayout;
    body()->removeWidget(DBGrid1);
    riga->addWidget(DBGrid1, 1);
    riga->addWidget(pannello);
    body()->addLayout(riga, 1);
}

bool TfrmGrigliaCalendario::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn2Click();
            return true;
        }
    }
    return ListForm::eventFilter(watched, e);
}

void TfrmGrigliaCalendario::BitBtn3Click()
{
    for (QLineEdit* e : {Edit1, Edit3, Edit4, Edit5, maskDaData, maskAData}) e->clear();
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    GiornoScelto = 0;
    calendario()->setFilter({});
}

void TfrmGrigliaCalendario::MonthCalendar1Click()
{
    GiornoScelto = 1;
    BitBtn2Click();
}

void TfrmGrigliaCalendario::BitBtn2Click()
{
    calendario()->setFilter({});
    RicercaCalendario r;
    r.personale = Edit1->text();
    r.tipologia = Edit3->text();
    r.cliente = Edit4->text();
    r.note = Edit5->text();
    r.giornoScelto = GiornoScelto == 1;
    r.giorno = MonthCalendar1->selectedDate();
    r.daData = maskDaData->text();
    r.aData = maskAData->text();
    FiltroCalendario f;
    try {
        f = CondizioneRicercaCalendario(r);
    } catch (const bv::ConvertError& e) {
        // A range day that is no date: the list stays unfiltered.
        bv::messaggioErrore(e.message());
        return;
    }
    calendario()->setFilter(f.condizione, f.params);
}

void TfrmGrigliaCalendario::spdInserisciClick()
{
    bv::Dataset* c = calendario();
    c->setFilter({});
    c->checkBrowseMode();
    c->append();
    c->fieldByName(QStringLiteral("Data")).setValue(MonthCalendar1->selectedDate());
    c->fieldByName(QStringLiteral("Storico")).setValue(ModalitaStorico);
    c->fieldByName(QStringLiteral("Conclusa")).setValue(false);
    ApplicaPersonalizzazioni(QStringLiteral("Calendario"), *c, *form_DB->TablePersonalizzazioni);
    frmCalendario->RecordModificato = 1;
    frmCalendario->apriNuovo();
}

void TfrmGrigliaCalendario::SpeedButton3Click()
{
    if (calendario()->isEmpty()) return;
    frmCalendario->RecordModificato = 0;
    frmCalendario->apri();
    calendario()->requery();
}

void TfrmGrigliaCalendario::SpeedButton4Click()
{
    const QString testo = ICalendarAppuntamenti(*calendario(), QDate::currentDate());
    QString nome = bv::dialogs().saveFile(QStringLiteral("Esporta Calendario"), QString(),
                                          QStringLiteral("Files Ical|*.ics"), QString(), QStringLiteral("Calendario.ics"));
    if (nome.isEmpty()) return;
    if (EstensioneFile(QFileInfo(nome).fileName()).isEmpty()) nome += QStringLiteral(".ics");
    SalvaFileTesto(nome, testo, 0);
}
