/*
 * Turns the general list form into a picker of purchase invoices, with fixed columns, a search by
 * supplier and the choice handed back through scegliFattura().
 */
#include "TfrmTrovaFatturaAcquisto.h"

#include "core/DataModule.h"
#include "platform/Dataset.h"

using namespace Qt::StringLiterals;

TfrmTrovaFatturaAcquisto* frmTrovaFatturaAcquisto = nullptr;

TfrmTrovaFatturaAcquisto::TfrmTrovaFatturaAcquisto(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmTrovaFatturaAcquisto"_s);
    setWindowTitle(u"Trova la Fattura di Acquisto"_s);
    setQuery(form_DB->TableCercaFattureAcquisto, u"ID"_s);
    setColumns({{u"DataRegistrazione"_s, u"Data Registrazione"_s, 130},
                {u"ProgressivoCarico"_s, u"n° Progressivo"_s, 100},
                {u"Data"_s, u"Data"_s, 77},
                {u"NumeroCarico"_s, u"Numero"_s, 104},
                {u"Fornitore"_s, u"Fornitore"_s, 437}});
    setGridLayoutKey(u"frmTrovaFatturaAcquisto"_s);
    addSearchBox(u"Fornitore"_s, u"Fornitore"_s);
    // The list serves only for choosing here, so these tool bar buttons are hidden.
    for (const char* b : {"spdAggiorna", "spdElimina", "spdInserisci", "spdAvanti"}) setSpeedButtonVisible(QString::fromLatin1(b), false);
}

bool TfrmTrovaFatturaAcquisto::scegliFattura()
{
    // Only the first chosen key counts. The query is then moved to that invoice, because callers
    // read it from the current row; the result is true only if the row is found.
    const QVariantList scelte = scegli();
    SceltaFatturaAnnullata = scelte.isEmpty() ? 1 : 0;
    return !scelte.isEmpty() && query()->locate(u"ID"_s, scelte.first());
}
