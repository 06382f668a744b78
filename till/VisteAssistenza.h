#pragma once

namespace bv { class Dataset; }

// What tells the open tickets' forms from the delivered tickets' ones: their list query, names,
// captions, help topics, grid layouts and prints. Each list and detail form is one class over this.
struct VistaAssistenza {
    bool consegnato;
    bv::Dataset* (*query)();          // TableAssistenzaDaConsegnare / TableAssistenzaConsegnato
    const char* nomeElenco;           // object name and grid layout of the list
    const char* titoloElenco;
    int helpElenco;
    const char* nomeDettaglio;        // its spare parts' grid layout is named after it
    const char* titoloDettaglio;
    int helpDettaglio;
    int stampaScheda;                 // the ticket's card
    const char* testoStampaScheda;
    int stampaRichiesta;              // the repair request; 0: none
};

const VistaAssistenza& vistaDaConsegnare();
const VistaAssistenza& vistaConsegnati();
