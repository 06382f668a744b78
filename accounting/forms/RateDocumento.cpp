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

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

bv::Dataset* rate() { return form_DB->TableFatturaScadenze; }

int intero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

Parte parte(const TipoDocumento& tipo) { return ParteDiTipo(QString::fromLatin1(tipo.scadenze.tipo)); }

}  // namespace

void AggiungiRataDocumento(const TipoDocumento& tipo, bv::Dataset& testata)
{
    if (testata.isEmpty() || !rate()->isActive()) return;
    // The new instalment is a change of the exported file: asked once, here, for all it is given.
    if (!ConsentiModificaFileEsportato(form_DB->Connessione, tipo, testata, {.rate = ModificaDocumento::Rate::UnaInPiuOMeno}))
        return;
    rate()->setFilter({});
    const QString controparte = QString::fromLatin1(tipo.scadenze.colonnaControparte);
    bv::Connection& c = form_DB->Connessione;
    c.exec(u"insert into FatturaScadenze (Numero, Fattura_ID, DataScadenza, Tipo, Pagato, ModPagamento_Id, Banca_ID, %1,"
           " Importo) values (?, ?, ?, ?, 0, ?, ?, ?, 0)"_s.arg(controparte),
           {rate()->recordCount() + 1, testata.fieldByName(u"ID"_s).value(), bv::dateText(QDate::currentDate()),
            QString::fromLatin1(tipo.scadenze.tipo), intero(testata.fieldByName(u"ModPagamento_Id"_s).value()),
            intero(testata.fieldByName(u"Banca_ID"_s).value()), intero(testata.fieldByName(controparte).value())});
    const qint64 id = c.lastInsertId();
    rate()->requery();
    if (!rate()->locate(u"Id"_s, id)) return;
    istanza(frmScadenziarioDettaglio).apriDelDocumento(parte(tipo), true);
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
    if (!ConsentiModificaFileEsportato(form_DB->Connessione, tipo, testata, {.rate = ModificaDocumento::Rate::UnaInPiuOMeno}))
        return;
    EliminaRata(form_DB->Connessione, r->fieldByName(u"Id"_s).asLargeInt());
    r->requery();
}

bool LasciaRateDocumento(const TipoDocumento& tipo, qint64 documentoId)
{
    std::optional<RateDaQuadrare> q;
    try {
        q = RateNonQuadrano(form_DB->Connessione, tipo, documentoId);
    } catch (const bv::DbError&) {
        return true;  // the form's own save says what the archive refuses
    }
    if (!q) return true;
    return bv::dialogs().message(u"Attenzione le scadenze del documento sommano %1 ma il totale da pagare è %2: tornare al documento per"
                                 " correggerle?\n(No: si esce lasciandole come sono)"_s.arg(
                                     bv::formatMoney(q->rate), bv::formatMoney(q->dovuto)),
                                 u"Messaggio di avviso"_s, bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes;
}
