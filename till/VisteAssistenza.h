#pragma once

namespace bv { class Dataset; }

// What tells the open tickets' forms from the delivered tickets' ones: their list query, names,
// captions, help topics, grid layouts and prints. Each list and detail form is one class over this.
struct VistaAssistenza {
    bool consegnato;
    bv::Dataset* (*query)();          // TableAssistenzaDaConsegnare / TableAssistenzaConsegnato
    const char* nomeElenco;           // object name and grid layout of the list
    const char* classeElenco;
    const char* titoloElenco;
    int helpElenco;
    const char* nomeDettaglio;
    const char* classeDettaglio;
    const char* titoloDettaglio;
    int helpDettaglio;
    const char* layoutRicambi;        // grid layout of the spare parts
    int stampaScheda;                 // the ticket's card
    const char* testoStampaScheda;
    int stampaRichiesta;              // the repair request; 0: none
};

const VistaAssistenza& vistaDaConsegnare();
const VistaAssistenza& vistaConsegnati();
