#include "shopsync/shell/Esecuzione.h"

#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm2.h"

#include <QProgressBar>

#include <QCryptographicHash>

#include <memory>

namespace shopsync {

TransazioneMySql::TransazioneMySql(ConnessioneMySql& c) : m_c(c)
{
    m_c.esegui(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:"));
}

TransazioneMySql::~TransazioneMySql()
{
    if (!m_chiusa) m_c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
}

void TransazioneMySql::conferma()
{
    m_c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:"));
    m_chiusa = true;
}

void aggiornaArticoliNegozio(const QString& domandaAnagrafiche, const std::function<bool()>& verifica,
                             const std::function<bool(StatoSincronizzatore&, Avanzamento&)>& trasferisci)
{
    if (!bv::domanda(QStringLiteral("Sei sicuro di voler aggiornare gli articoli selezionati con quelli presenti sul web ?")))
        return;
    if (!verifica()) return;
    StatoSincronizzatore& s = Stato();
    s.AggiornaAnagrafiche = bv::domanda(domandaAnagrafiche) ? 1 : 0;
    Avanzamento& avanzamento = *Form2->avanzamento;
    // "Annulla" goes off however the run ends; the bar keeps its place after an error.
    const std::unique_ptr<Avanzamento, void (*)(Avanzamento*)> fine(&avanzamento, [](Avanzamento* a) { a->termina(); });
    if (!trasferisci(s, avanzamento)) return;
    s.ConnessioneMySql.chiudi();
    avanzamento.ProgressBar1->setValue(0);
    bv::messaggioAvviso(
        QStringLiteral("Aggiornamento effettuato con successo, prego proseguire con il trasferimento delle immagini"));
}

}  // namespace shopsync
