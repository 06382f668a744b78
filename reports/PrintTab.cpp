/*
 * Connects print buttons to report kinds through a table of object names, and sends requests to
 * the dispatcher through the global CodiceStampa. The stock valuation takes the same path after
 * filling its work table.
 */
#include "reports/PrintTab.h"

#include "reports/Lifo.h"
#include "mainwin/Navigazione.h"

#include "core/DataModule.h"
#include "platform/Dataset.h"

#include <QLineEdit>

namespace {

constexpr StampaDiretta kStampe[] = {
    // Doc. Clienti
    {"btnStampeFattureClienti", 30},
    {"btnStampeFattureClientiReparto", 53},
    {"btnStampeDDTClienti", 34},
    {"btnStampeRegCassa", 39},
    {"btnStampeNoteCreditoClienti", 33},
    {"btnStampePreventiviClienti", 35},
    {"btnStampeContratti", 69},
    {"btnStampeBuoniClienti", 32},
    {"btnStampeContrattiEstesa", 70},
    {"btnStampeFornitureClienti", 64},
    {"btnStampeProvvigioniFatture", 60},
    {"btnStampeProvvigioniNoteCredito", 61},
    {"btnStampeOrdiniClienti", 90},
    {"btnStampeBuoniFatturare", 99},
    {"btnStampeDdtFatturare", 100},
    // Documenti Fornitori
    {"btnStampeFattureFornitori", 31},
    {"btnStampeFattureFornitoriReparto", 67},
    {"btnStampeOrdiniFornitori", 17},
    {"btnStampeNoteCreditoFornitori", 55},
    {"btnStampeDDTFornitori", 12},
    {"btnStampaResi", 93},
    // Altro
    {"btnStampeArticoli", 2},
    {"btnStampeClienti", 1},
    {"btnStampeFornitori", 3},
    {"btnStampeScarico", 37},
    {"btnStampaCalendario", 80},
};

}  // namespace

std::span<const StampaDiretta> stampeDirette()
{
    // The array has static storage, so the span stays valid for the whole run and callers need no
    // copy.
    return kStampe;
}

void richiediStampa(int codice)
{
    // The dispatcher takes no argument and reads this global, so it must be set before the call.
    CodiceStampa = codice;
    form_DB->Button2Click();
}

void apriSuAnnoCorrente(QWidget& form, QLineEdit& da, QLineEdit& a, const QDate& oggi)
{
    const QString anno = QString::number(oggi.year());
    da.setText(QStringLiteral("01/01/") + anno);
    a.setText(QStringLiteral("31/12/") + anno);
    mostraNonModale(form);
}

void StampaLifo()
{
    // The valuation must be written before the report is requested, because report 52 is to print
    // the new rows. An open TableTempoLifo is requeried so that it shows them too.
    CalcolaLifo(form_DB->Connessione, NomeComputerLocale);
    if (form_DB->TableTempoLifo->isActive()) form_DB->TableTempoLifo->requery();
    richiediStampa(52);
}
