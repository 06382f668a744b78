#include "EditorVendita.h"

#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/MasterForm.h"
#include "documents/Eliminazione.h"
#include "documents/FileEsportato.h"
#include "documents/Numerazione.h"
#include "documents/Testata.h"
#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QHash>
#include <QTabWidget>

using namespace Qt::StringLiterals;

ScadenzePagateDelegate::ScadenzePagateDelegate(bv::Dataset* scadenze, QObject* parent)
    : bv::RowColourDelegate(
          [scadenze](int riga) -> std::optional<bv::RowColours> {
              const int pagato = scadenze->fieldIndex(u"Pagato"_s), data = scadenze->fieldIndex(u"DataPagamento"_s);
              if (pagato < 0 || data < 0 || !RataPagata(scadenze->valueAt(riga, pagato), scadenze->valueAt(riga, data)))
                  return std::nullopt;
              return bv::RowColours{QColor(0, 255, 255)};
          },
          parent)
{
}

void mostraPagineDocumento(MasterForm& editor, bool visibili)
{
    for (QWidget* w : DetailForm::contenutoPagine(editor.PageControl1, 1)) w->setVisible(visibili);
}

namespace {
// The payment terms a rebuild was asked for, by document, while the header's save was refused (a
// number already taken, the archive): the save that stores those terms rebuilds their schedule.
QHash<qint64, QVariant> rigenerazioniSospese;

enum class Salvataggio {
    Fatto,
    Rifiutato,  // the archive or the number refused it: what was typed stays, to mend and save again
    Respinto,   // the user's "No" for an exported document: the header shows what is stored of its file
};

// The header stored through the engine; given `ricostruzione`, the schedule of its terms is built in
// the same transaction. The user has been told when it was not stored.
Salvataggio salvaTestata(bv::Dataset* t, const TipoDocumento& tipo, RicostruzioneScadenze* ricostruzione)
{
    Q_EMIT t->updateRecord();  // a number still being typed is the one checked
    bv::Connection& c = form_DB->Connessione;
    try {
        // The file already exported goes on saying what it said: the user is told before the change is
        // stored. "No" puts the header's columns back as stored (a failed read puts nothing back).
        const auto riga = [t] {
            QVariantList valori;
            for (int i = 0; i < t->fieldCount(); ++i) valori << t->value(i);
            return valori;
        };
        const QVariantList prima = riga();
        const Consenso consenso = ConsentiModificaTestata(c, tipo, *t);
        if (!consenso)
            return t->state() == bv::Dataset::State::Browse || riga() != prima ? Salvataggio::Respinto : Salvataggio::Rifiutato;
        const QString rifiuto = SalvaTestata(c, tipo, *t, ricostruzione);
        if (rifiuto.isEmpty()) return Salvataggio::Fatto;
        bv::dialogs().message(rifiuto, u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
    } catch (const bv::DbError& e) {
        // The header keeps what was typed, for the user to mend and save again.
        bv::messaggioErrore(e.message());
    }
    return Salvataggio::Rifiutato;
}

// The framework's outcome: a "No" that left nothing typed to save is put back; one that left other
// typed values keeps them to be saved (the file's columns being as stored, unasked).
DetailForm::Esito esitoDi(Salvataggio s, const bv::Dataset* t)
{
    if (s == Salvataggio::Fatto) return DetailForm::Esito::Salvato;
    return s == Salvataggio::Respinto && t->state() == bv::Dataset::State::Browse ? DetailForm::Esito::Rimesso
                                                                                   : DetailForm::Esito::Rifiutato;
}

// What the user is to know once a schedule was built for the terms.
void avvisaRicostruzione(const RicostruzioneScadenze& r, const TipoDocumento& tipo, qint64 documentoId)
{
    if (r.esito == EsitoScadenze::TroppeRate) avvisaTroppeRate();
    else avvisaRatePagateConservate(tipo, documentoId);
}
}  // namespace

DetailForm::Esito salvaTestataConEsito(bv::Dataset* t, const TipoDocumento& tipo)
{
    if (t->state() == bv::Dataset::State::Browse) return DetailForm::Esito::Salvato;
    const auto sospesa = rigenerazioniSospese.constFind(idDocumento(t));
    const bool conRicostruzione = sospesa != rigenerazioniSospese.cend();
    RicostruzioneScadenze ricostruzione{.termini = conRicostruzione ? sospesa.value() : QVariant()};
    const Salvataggio esito = salvaTestata(t, tipo, conRicostruzione ? &ricostruzione : nullptr);
    // Terms the user took back with "No" have no schedule to wait for.
    if (esito != Salvataggio::Rifiutato) rigenerazioniSospese.remove(idDocumento(t));
    if (esito != Salvataggio::Fatto) return esitoDi(esito, t);
    if (!ricostruzione.fatta) return DetailForm::Esito::Salvato;
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
    avvisaRicostruzione(ricostruzione, tipo, idDocumento(t));
    return DetailForm::Esito::Salvato;
}

bool salvaTestataDocumento(bv::Dataset* t, const TipoDocumento& tipo)
{
    return salvaTestataConEsito(t, tipo) == DetailForm::Esito::Salvato;
}

qint64 idDocumento(bv::Dataset* t)
{
    return t->isEmpty() ? 0 : t->fieldByName(u"ID"_s).asLargeInt();
}

std::optional<EsitoScadenze> rigeneraScadenzeDocumento(bv::Dataset* t, bv::Dataset* scadenze, const TipoDocumento& tipo,
                                                       DetailForm::Esito* salvataggio)
{
    DetailForm::Esito nonServe;
    DetailForm::Esito& esito = salvataggio ? *salvataggio : nonServe;
    esito = DetailForm::Esito::Salvato;
    if (t->isEmpty()) return EsitoScadenze::SenzaModalita;
    // The terms and the schedule built for them are stored together or not at all.
    RicostruzioneScadenze r{.termini = t->fieldByName(u"ModPagamento_Id"_s).value()};
    if (t->state() != bv::Dataset::State::Browse) {
        const Salvataggio salvata = salvaTestata(t, tipo, &r);
        esito = esitoDi(salvata, t);
        switch (salvata) {
        case Salvataggio::Fatto: break;
        case Salvataggio::Rifiutato: rigenerazioniSospese.insert(idDocumento(t), r.termini); return std::nullopt;
        case Salvataggio::Respinto: rigenerazioniSospese.remove(idDocumento(t)); return std::nullopt;
        }
    } else {
        // The header is stored as shown: the schedule alone is written.
        try {
            r.esito = GeneraScadenze(form_DB->Connessione, tipo, idDocumento(t), ModoScadenze::Ricostruisci);
            r.fatta = true;
        } catch (const bv::DbError& e) {
            bv::messaggioErrore(e.message());
            esito = DetailForm::Esito::Rifiutato;
            return std::nullopt;
        }
    }
    rigenerazioniSospese.remove(idDocumento(t));
    // On its own record, even when the save took it out of the list's filter (another customer).
    RicaricaQuery(*t, u"ID"_s);
    if (scadenze->isActive()) scadenze->requery();
    if (r.fatta) avvisaRicostruzione(r, tipo, idDocumento(t));
    return r.esito;
}

void avvisaRatePagateConservate(const TipoDocumento& tipo, qint64 documentoId)
{
    const QString avviso = AvvisoRatePagateConservate(form_DB->Connessione, tipo, documentoId);
    if (!avviso.isEmpty())
        bv::dialogs().message(avviso, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
}

void completaScadenzeAllApertura(bv::Dataset* t, const TipoDocumento& tipo)
{
    // A document of a past year is shown as it was kept.
    if (t->isEmpty() || t->fieldByName(u"Storico"_s).asBoolean()) return;
    try {
        if (CompletaScadenze(form_DB->Connessione, tipo, idDocumento(t)) == EsitoScadenze::SenzaModalita) return;
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    RicaricaQuery(*t, u"ID"_s);
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
}

QString numeroGiaUsato(bv::Dataset* t, const TipoDocumento& tipo)
{
    return NumeroTestataGiaUsato(form_DB->Connessione, tipo, *t);
}

void avvisaTroppeRate()
{
    bv::dialogs().message(u"Attenzione la modalità di pagamento prevede più di %1 scadenze: le scadenze non sono state generate"_s.arg(MassimoRate),
                          u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
}

void avvisaIncassiEccedenti(bv::Dataset* t, const TipoDocumento& tipo, double prima)
{
    if (t->isEmpty() || ArrotondaDueDecimali(t->fieldByName(u"TotFattura"_s).asFloat()) == ArrotondaDueDecimali(prima)) return;
    const double eccedenza = IncassiEccedenti(form_DB->Connessione, tipo, idDocumento(t));
    if (eccedenza > 0)
        bv::dialogs().message(AvvisoIncassiEccedenti(tipo, eccedenza), u"Messaggio di avviso"_s, bv::MsgIcon::Warning,
                              bv::mbOK);
}

void avvisaDocumentoPrecedente(const QVariant& precedente)
{
    if (!precedente.isValid() || precedente.isNull()) return;
    bv::dialogs().message(u"Attenzione la fattura precedente: la numero "_s + precedente.toString() +
                              u" presenta una data maggiore di quella che si sta registrando "_s,
                          u"Attenzione si sta registrando un documento in modo errato"_s, bv::MsgIcon::Warning, bv::mbOK);
}

void stampaDocumento(bv::Dataset* t, const TipoDocumento& tipo)
{
    // The runner prints what is stored: a header that cannot be saved is not printed.
    if (t->isEmpty() || !salvaTestataDocumento(t, tipo)) return;
    CodiceStampa = tipo.stampe.codice;
    form_DB->Button2Click();
}

bool eliminaDocumentoDaElenco(const TipoDocumento& tipo, bv::Dataset* t, const QString& domanda, bool senzaConferma,
                              const QList<bv::Dataset*>& dopo)
{
    if (t->isEmpty()) return false;
    bv::Connection& c = form_DB->Connessione;
    const qint64 id = idDocumento(t);
    try {
        // A document whose file was exported is said so even where deletes go unasked (an insert withdrawn).
        Consenso consenso;
        if (DocumentoEsportato(c, tipo, id)) {
            consenso = ConsentiEliminazioneDocumento(c, tipo, id, NomeFileFatturaPA(c, tipo, id));
            if (!consenso) return false;
        } else if (!senzaConferma && bv::dialogs().message(domanda, u"Messaggio di avviso"_s, bv::MsgIcon::Question,
                                                           bv::mbYes | bv::mbNo) != bv::mbYes) {
            return false;
        }
        if (t->state() != bv::Dataset::State::Browse) t->cancel();
        EliminaDocumento(c, tipo, id);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return false;
    }
    // The list stays on the document before the deleted one.
    const int riga = t->recNo();
    t->requery();
    if (!t->isEmpty()) t->setRecNo(qBound(1, riga > 1 ? riga - 1 : 1, t->recordCount()));
    for (bv::Dataset* q : dopo)
        if (q->isActive()) q->requery();
    return true;
}
