/*
 * Lists the rejection codes in a grid with two search boxes and hands the selected row to the
 * detail form. Grid and detail work on the same dataset of the data module, so the detail needs no
 * key passed to it. Since that dataset outlives a single showing of the list, apri() clears what
 * an earlier search left behind before the window appears.
 */
#include "TfrmGrigliaErroriFatturazioneElettronica.h"

#include "TfrmDettaglioErroriFatturazioneElettronica.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"

#include <QLineEdit>
#include <QToolButton>

TfrmGrigliaErroriFatturazioneElettronica* frmGrigliaErroriFatturazioneElettronica = nullptr;

TfrmGrigliaErroriFatturazioneElettronica::TfrmGrigliaErroriFatturazioneElettronica(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmGrigliaErroriFatturazioneElettronica"));
    setWindowTitle(QStringLiteral("Elenco Errori scarto fatturazione elettronica"));
    setHelpContext(23200);
    setQuery(form_DB->TableErroriScartoFatturazioneElettronica, QStringLiteral("Id"));
    // The codes ship with the archive: nothing here adds or deletes one.
    setSpeedButtonVisible(QStringLiteral("spdInserisci"), false);
    setSpeedButtonVisible(QStringLiteral("spdElimina"), false);
    speedButton(QStringLiteral("spdHelp"))->setToolTip(QStringLiteral("Guida in linea del programma"));
    speedButton(QStringLiteral("spdAggiorna"))->setToolTip(QStringLiteral("Ricarica i dati dal database"));
    speedButton(QStringLiteral("spdIndietro"))->setToolTip(QStringLiteral("Torna indietro"));
    speedButton(QStringLiteral("spdAvanti"))->setToolTip(QStringLiteral("và avanti"));

    Edit2 = addSearchBox(QStringLiteral("Codice"), QStringLiteral("Codice"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit4 = addSearchBox(QStringLiteral("Titolo"), QStringLiteral("Titolo"));
    Edit4->setObjectName(QStringLiteral("Edit4"));
    // The code box is capped at about twelve digits' width; the title box has no such limit.
    Edit2->setMaximumWidth(Edit2->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);

    setColumns({
        {QStringLiteral("Codice"), QStringLiteral("Codice"), 54},
        {QStringLiteral("Titolo"), QStringLiteral("Titolo"), 293},
        {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 412},
        {QStringLiteral("Suggerimenti"), QStringLiteral("Suggerimenti"), 289},
    });
    setGridLayoutKey(QStringLiteral("frmGrigliaErroriFatturazioneElettronica"));
    setDetailForm(&istanza(frmDettaglioErroriFatturazioneElettronica));
}

// The reset comes before showModal(), because the modal call returns only when the user has
// finished with the list. Boxes and filter are cleared together, so that empty boxes never stand
// above a narrowed list. A dataset that is already open is not opened again, so its rows are not
// read afresh here.
void TfrmGrigliaErroriFatturazioneElettronica::apri()
{
    svuotaRicerca();
    query()->setFilter({});
    if (!query()->isActive()) query()->open();
    showModal();
}
