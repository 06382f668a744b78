/*
 * Lets the user pick an invoice file, reads it, parses it and passes it to ImportaFatturaPA, then
 * reports the result. Control runs straight down: choice, import, refresh of the lists, message. A
 * bv::Error ends the import but not the function, since its text is kept and shown only after the
 * refresh. An empty file name ends it before anything is read.
 */
#include "FatturaPARicevuta.h"
#include "ImportazioneFatturaPA.h"

#include "core/DataModule.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/DialogService.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

void ImportaFatturaElettronica()
{
    const QString file = bv::dialogs().openFile(u"Importa fattura elettronica"_s, {}, u"Fatture elettroniche|*.xml;*.p7m"_s);
    if (file.isEmpty()) return;
    EsitoImportazioneFatturaPA esito;
    QString errore;
    try {
        esito = ImportaFatturaPA(form_DB->Connessione, CaricaXml(LeggiFileFatturaPA(file)), NomeComputerLocale,
                                 QFileInfo(file).fileName());
    } catch (const bv::Error& e) {
        errore = e.message();
    }
    // Runs after a failure too: bodies committed before the one that failed stay in the archive,
    // and the open lists must show them.
    for (bv::Dataset* q : {form_DB->TableDdtTestataFornitori, form_DB->TableMovimentiCaricoTestata,
                           form_DB->TableNotaCreditoFornitore, form_DB->Table9, form_DB->TableOrdiniTestata,
                           form_DB->TableResiTestata, form_DB->Table8, form_DB->Table1, form_DB->TableModPaga})
        if (q && q->isActive()) q->requery();
    // When the import throws, `esito` was never assigned and is still empty, so the error text is
    // all there is to report.
    if (!errore.isEmpty()) {
        bv::messaggioErrore(u"Importazione interrotta: il documento in corso non è stato scritto.\n\n"_s + errore);
        return;
    }
    QString testo = u"Termine importazione documento"_s;
    if (!esito.saltati.isEmpty()) testo += u"\n\nNon importati:\n"_s + esito.saltati.join(u'\n');
    if (!esito.avvisi.isEmpty()) testo += u"\n\nDa controllare:\n"_s + esito.avvisi.join(u'\n');
    if (file.endsWith(u".p7m"_s, Qt::CaseInsensitive))
        testo += u"\n\nLa firma del file corrisponde al contenuto; la catena di certificati del firmatario non è stata verificata."_s;
    bv::messaggioAvviso(testo);
}
