/*
 * Carries out the actions on a document's instalments: add, open, delete, and the check made when
 * its form closes. They share TableFatturaScadenze, whose current row is the instalment acted on.
 * Adding and deleting go through the connection rather than the dataset, so the dataset is read
 * again afterwards to show the result. Both ask for consent before writing, and database errors
 * are shown to the user.
 */
#include "RateDocumento.h"

#include "accounting/Scadenziario.h"
#include "accounting/forms/TfrmScadenziarioDettaglio.h"
#include "core/DataModule.h"
#include "documents/FileEsportato.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DBField.h"
#include "platform/DialogService.h"

using namespace Qt::StringLiterals;

namespace {

bv::Dataset* rate() { return form_DB->TableFatturaScadenze; }

Parte parte(const TipoDocumento& tipo) { return ParteDiTipo(QString::fromLatin1(tipo.scadenze.tipo)); }

}  // namespace

void AggiungiRataDocumento(const TipoDocumento& tipo, bv::Dataset& testata)
{
    if (testata.isEmpty() || !rate()->isActive()) return;
    // The new instalment is a change of the exported file: asked once, here, for all it is given.
    const Consenso consenso = ConsentiModificaFileEsportato(form_DB->Connessione, tipo, testata,
                                                            {.rate = ModificaDocumento::Rate::UnaInPiuOMeno});
    if (!consenso) return;
    // A filter left on the grid could hide the new row, and the locate below would then fail and
    // leave the detail closed.
    rate()->setFilter({});
    qint64 id = 0;
    try {
        id = AggiungiRata(form_DB->Connessione, tipo, testata.fieldByName(u"ID"_s).asLargeInt());
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // AggiungiRata wrote through the connection, so the row is unknown to the dataset until this
    // read. The detail is opened on the current row, hence the locate that follows.
    rate()->requery();
    if (!rate()->locate(u"Id"_s, id)) return;
    istanza(frmScadenziarioDettaglio).apriDelDocumento(parte(tipo), true);
    // Read again once the detail returns, since the instalment may have been changed or cancelled
    // there.
    rate()->requery();
}

void ModificaRataDocumento(const TipoDocumento& tipo)
{
    if (!rate()->isActive() || rate()->isEmpty()) return;
    istanza(frmScadenziarioDettaglio).apriDelDocumento(parte(tipo), false);
}

void EliminaRataDocumento(const TipoDocumento& tipo, bv::Dataset& testata)
{
    bv::Dataset* r = rate();
    if (!r->isActive() || r->isEmpty()) return;
    if (!bv::domanda(u"Sei sicuro di voler eliminare il Record?"_s)) return;
    // Asked after the plain question, so a user who answers no to that one is not asked about the
    // exported file as well.
    const Consenso consenso = ConsentiModificaFileEsportato(form_DB->Connessione, tipo, testata,
                                                            {.rate = ModificaDocumento::Rate::UnaInPiuOMeno});
    if (!consenso) return;
    try {
        EliminaRata(form_DB->Connessione, r->fieldByName(u"Id"_s).asLargeInt());
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    r->requery();
}

bool LasciaRateDocumento(const TipoDocumento& tipo, qint64 documentoId)
{
    // Removal comes before the comparison, so instalments it takes away are not counted. An error
    // here is shown, and the comparison is still tried.
    try {
        // The terms' due dates shown while the document was entered are no debt once it owes nothing.
        TogliRateSenzaImporto(form_DB->Connessione, tipo, documentoId);
        if (rate()->isActive()) rate()->requery();
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    std::optional<RateDaQuadrare> q;
    try {
        q = RateNonQuadrano(form_DB->Connessione, tipo, documentoId);
    } catch (const bv::DbError&) {
        return true;  // the form's own save says what the archive refuses
    }
    if (!q) return true;
    // Just an explicit yes gives false and keeps the form open; any other answer lets it close.
    // Instalments of 300 and 300 on a document owing 610 bring up the question with 600 and 610.
    return bv::dialogs().message(u"Attenzione le scadenze del documento sommano %1 ma il totale da pagare è %2: tornare al documento per"
                                 " correggerle?\n(No: si esce lasciandole come sono)"_s.arg(
                                     bv::formatMoney(q->rate), bv::formatMoney(q->dovuto)),
                                 u"Messaggio di avviso"_s, bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes;
}
