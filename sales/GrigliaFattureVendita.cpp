/*
 * Drives a list of sales documents from the SchedaElencoVendita it is given, which supplies the
 * header dataset, the dependent queries, the texts and the editor. The header's current row
 * decides what the dependent queries show, so btnRequeryClick has to run after a delete has moved
 * it. A new document is stored first by CreaDocumento, then found in the list and opened in the
 * editor.
 */
#include "GrigliaFattureVendita.h"

#include "EditorVendita.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/MasterForm.h"
#include "documents/Eliminazione.h"
#include "documents/Numerazione.h"
#include "documents/TipiDocumento.h"
#include "core/StatoProgramma.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

// `scheda` is moved into m_l before the body runs, so everything below must read m_l.
GrigliaFattureVendita::GrigliaFattureVendita(SchedaElencoVendita scheda, QWidget* parent)
    : ListForm(parent), m_l(std::move(scheda))
{
    setObjectName(QString::fromLatin1(m_l.oggetto));
    setWindowTitle(QString::fromUtf8(m_l.titolo));
    setHelpContext(m_l.help);
    resize(m_l.larghezza, m_l.altezza);
    setQuery(m_l.testata, u"ID"_s);
    setColumns({{u"SerieFatturazione"_s, u"Serie"_s, 50},
                {u"Num"_s, u"Numero"_s, 70},
                {u"Data"_s, u"Data"_s, 90},
                {u"DatiTrasmissione_ProgressivoInvio"_s, u"Num. Invio"_s, 80},
                {u"Cliente"_s, u"Cliente"_s, 420},
                {u"TotFattura"_s, QString::fromUtf8(m_l.titoloTotale), 100}});
    setGridLayoutKey(QString::fromLatin1(m_l.tipo.stampe.layoutElenco));
    setDeleteQuestion(QString::fromUtf8(m_l.domanda));
    // "Ricarica" reloads the lookups as well.
    QToolButton* ricarica = speedButton(u"spdAggiorna"_s);
    // Removes the button's existing connections to this form, so a click runs spdAggiornaClick
    // alone; done after the connect, it would undo that one too.
    ricarica->disconnect(this);
    connect(ricarica, &QToolButton::clicked, this, &GrigliaFattureVendita::spdAggiornaClick);
}

void GrigliaFattureVendita::filtroData(QStringList& condizioni, QVariantList& valori, QLineEdit* campo,
                                       const char* operatore)
{
    const QString t = testoMascherato(campo);
    // A half-typed date adds no condition. Ten characters are not enough either: 31/02/2026 has
    // them and is stopped by isValid.
    if (t.size() != 10) return;
    const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
    if (!d.isValid()) return;
    // Condition and value are added together, so the placeholders stay in step with the list of
    // values.
    condizioni << u"Data %1 ?"_s.arg(QLatin1String(operatore));
    valori << bv::dateText(d);
}

void GrigliaFattureVendita::spdAggiornaClick()
{
    // Queries that are closed stay closed; a reload does not open them.
    for (bv::Dataset* q : m_l.aggiorna)
        if (q->isActive()) q->requery();
}

void GrigliaFattureVendita::btnRequeryClick()
{
    // The key is read once and every dependent query is reopened on it, without the filter set for
    // the document shown before.
    const qint64 id = idDocumento(m_l.testata);
    for (const auto& [q, sql] : m_l.figli) {
        q->setFilter({});
        q->close();
        q->setSql(QString::fromLatin1(sql), {id});
        q->open();
    }
}

QString GrigliaFattureVendita::serieNuovoDocumento()
{
    if (!form_DB->Table12->isActive() || form_DB->Table12->isEmpty() ||
        !form_DB->Table12->fieldByName(u"FatturazioneMultipla"_s).asBoolean())
        return {};
    // The chooser writes the series into the new header, which is then numbered within it.
    bv::Dataset* t = m_l.testata;
    // The new row serves only to receive the chooser's answer. The series must be read before
    // cancel discards the row, and no header is stored here.
    t->append();
    m_l.sceltaSerie();
    const QString serie = t->fieldByName(u"SerieFatturazione"_s).asString();
    t->cancel();
    return serie;
}

void GrigliaFattureVendita::spdInserisciClick()
{
    // Under a filter the new document might not be in the list, and the locate below would miss
    // it.
    togliFiltro();
    bv::Dataset* t = m_l.testata;
    NuovoDocumento nuovo;
    nuovo.storico = ModalitaStorico;
    if (!ModalitaStorico) nuovo.serie = serieNuovoDocumento();
    // Number, defaults and schedule in one commit: the header is stored complete, so there is
    // nothing left for a save before the editor opens.
    qint64 id = 0;
    EsitoScadenze esito = EsitoScadenze::SenzaModalita;
    try {
        id = CreaDocumento(form_DB->Connessione, m_l.tipo, nuovo, &esito);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // CreaDocumento wrote through the connection, so the list sees the new row only after a
    // requery; the locate makes it current for the editor.
    t->requery();
    t->locate(u"ID"_s, id);
    if (esito == EsitoScadenze::TroppeRate) avvisaTroppeRate();
    MasterForm& editor = m_l.editor();
    editor.RecordModificato = 1;
    // spdAnnulla is shown for this opening only: on before spdAvantiClick, hidden again when it
    // returns.
    editor.setSpeedButtonVisible(u"spdAnnulla"_s, true);
    spdAvantiClick();
    editor.setSpeedButtonVisible(u"spdAnnulla"_s, false);
}

void GrigliaFattureVendita::spdEliminaClick()
{
    if (!eliminaDocumentoDaElenco(m_l.tipo, m_l.testata, QString::fromUtf8(m_l.domanda), EliminaSenzaConferma,
                                  m_l.dopoEliminazione))
        return;
    // Reached only after a delete that went through: the dependent queries move to the row that is
    // current now.
    btnRequeryClick();
}
