#include "Modello.h"
#include "Richiesta.h"

#include "core/EsitiStampa.h"

#include <csignal>
#include <cstdio>

namespace vorlen {

namespace {

volatile std::sig_atomic_t g_annullata = 0;

void annulla(int)
{
    g_annullata = 1;
}

}  // namespace

Avanzamento avanzamentoStampa()
{
    // Until here the default ending is right: nothing has been written yet.
    std::signal(SIGTERM, annulla);
    return [](int pagina, int pagine) {
        if (pagine == 0) std::printf("pagine %d\n", pagina);
        else std::printf("pagina %d %d\n", pagina, pagine);
        std::fflush(stdout);
        if (g_annullata) throw Errore{QStringLiteral("Stampa annullata."), kStampaAnnullata};
    };
}

}  // namespace vorlen
