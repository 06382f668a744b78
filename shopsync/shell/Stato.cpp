/*
 * Keeps the one shared record, built on first use, and opens the shop connection from the settings
 * stored in it.
 */
#include "shopsync/shell/Stato.h"

#include "platform/DialogService.h"

#include <memory>

namespace shopsync {

namespace {
std::unique_ptr<StatoSincronizzatore> g_stato;
}

StatoSincronizzatore& Stato()
{
    if (!g_stato) g_stato = std::make_unique<StatoSincronizzatore>();
    return *g_stato;
}

void azzeraStato()
{
    // The old record is destroyed here, so a reference taken earlier from Stato() must not be used
    // afterwards.
    g_stato = std::make_unique<StatoSincronizzatore>();
}

bool ApriConnessioneNegozio()
{
    StatoSincronizzatore& s = Stato();
    s.ConnessioneMySql.setPrefissoTabelle(s.PrefissoTabelle);
    if (s.ConnessioneMySql.apri(s.mySql)) return true;
    bv::messaggioErrore(kConnessioneFallita + s.ConnessioneMySql.ultimoErrore());
    return false;
}

void mostraErroreMySql(const ErroreMySql& e)
{
    bv::messaggioErrore(e.messaggio());
}

}  // namespace shopsync
