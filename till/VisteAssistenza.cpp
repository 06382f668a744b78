/*
 * Keeps the two constant descriptions that make one list class and one detail class serve both
 * open and delivered tickets, handed out by reference and never copied.
 */
#include "VisteAssistenza.h"

#include "core/DataModule.h"

namespace {

// The lambda reads form_DB when called, not while this constant is initialised at start-up, before
// the data module need exist. It captures nothing, as conversion to a plain function pointer
// requires.
const VistaAssistenza kDaConsegnare{
    .consegnato = false,
    .query = [] { return form_DB->TableAssistenzaDaConsegnare; },
    .nomeElenco = "frmAssistenzaDaConsegnare",
    .titoloElenco = "Articoli da consegnare ai Clienti",
    .helpElenco = 19700,
    .nomeDettaglio = "frmAssistenzaDaConsegnareDettaglio",
    .titoloDettaglio = "Articoli in Assistenza",
    .helpDettaglio = 19600,
    .stampaScheda = 46,
    .testoStampaScheda = "Stampa scheda",
    .stampaRichiesta = 27,
};

// Initialisers must follow the struct's declaration order. The 0 at the end means delivered
// tickets offer no repair request print.
const VistaAssistenza kConsegnati{
    .consegnato = true,
    .query = [] { return form_DB->TableAssistenzaConsegnato; },
    .nomeElenco = "frmAssistenzaConsegnato",
    .titoloElenco = "Articoli Consegnati ai Clienti",
    .helpElenco = 19500,
    .nomeDettaglio = "frmAssistenzaConsegnatiDettaglio",
    .titoloDettaglio = "Articoli Consegnati ai Clienti",
    .helpDettaglio = 19400,
    .stampaScheda = 47,
    .testoStampaScheda = "Stampa",
    .stampaRichiesta = 0,
};

}  // namespace

const VistaAssistenza& vistaDaConsegnare() { return kDaConsegnare; }
const VistaAssistenza& vistaConsegnati() { return kConsegnati; }
