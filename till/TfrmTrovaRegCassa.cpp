/*
 * Lets the user pick one receipt from a query the caller supplies; the answer is the dataset's
 * current row together with a flag, which the caller reads once the window closes.
 */
#include "TfrmTrovaRegCassa.h"

#include "core/DataModule.h"
#include "platform/Dataset.h"

using namespace Qt::StringLiterals;

TfrmTrovaRegCassa* frmTrovaRegCassa = nullptr;

TfrmTrovaRegCassa::TfrmTrovaRegCassa(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmTrovaRegCassa"_s);
    setWindowTitle(u"Trova Scontrino"_s);
    setHelpContext(19990);
    TableTrovaRegCassa = new bv::Dataset(form_DB->Connessione, u"TableTrovaRegCassa"_s, this);
    // Stands in until the caller sets its own select, which must keep these field names for the
    // key and columns below.
    TableTrovaRegCassa->setSql(u"select Id, Data, Numero, TotFattura from RegCassaTestata where Id = 0"_s);
    setQuery(TableTrovaRegCassa, u"Id"_s);
    setColumns({{u"Data"_s, u"Data"_s, 110}, {u"Numero"_s, u"Numero"_s, 80}, {u"TotFattura"_s, u"Importo"_s, 110}});
    setSpeedButtonVisible(u"spdInserisci"_s, false);
    setSpeedButtonVisible(u"spdElimina"_s, false);
}

void TfrmTrovaRegCassa::spdAvantiClick()
{
    // Set before closing, so the outcome is ready when the caller resumes.
    RicercaScontrinoAnnullata = 0;
    chiudi();
}

void TfrmTrovaRegCassa::spdIndietroClick()
{
    RicercaScontrinoAnnullata = 1;
    chiudi();
}
