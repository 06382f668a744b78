/*
 * Holds two constant descriptions, one for the quarterly and one for the monthly VAT settlement,
 * so that the same form code can serve both. Datasets are given as pointers to members of
 * Tform_DB: code using a description applies them to a Tform_DB object, and the descriptions
 * themselves need no open archive. The remaining entries are texts, layout keys and help pages.
 */
#include "accounting/VisteChiusuraIva.h"

#include "core/DataModule.h"

// The header's extern declaration gives this const external linkage; without that include it would
// be private to this file. The designated initialisers must keep the order of the struct's fields.
const VistaChiusuraIva VistaTrimestrale = {
    .tipo = LiquidazioneTrimestrale,
    .testata = &Tform_DB::TableContabilitaChiusuraIvaTrimestre,
    .righe = &Tform_DB::TableContabilitaChiusuraIvaTrimestreRighe,
    .righeNonSoggetta = &Tform_DB::TableContabilitaChiusuraIvaTrimestreRigheNonSoggetta,
    .periodi = &Tform_DB::TableContabilitaTrimestri,
    .chiavePeriodi = "Numero",
    .nomePeriodi = "Descrizione",
    .personalizzazioni = "ContabilitaChiusuraIvaTrimestre",
    .layoutElenco = "frmGrigliaContabilitaChiusuraIva",
    .captionElenco = "Chiusura Iva",
    .captionForm = "Chiusura Iva",
    .etichettaPeriodo = "Trimestre",
    .domandaElimina = "Sei sicuro di voler eliminare questo Trimestre ?",
    .domandaCalcola = "Sei sicuro di voler ricalcolare questo Trimestre ?",
    .mancaPeriodoCalcolo = "Attenzione E' necessario definire il trimestre di calcolo...",
    .mancaPeriodo = "Attenzione manca il trimestre",
    .layoutGriglie = "frmContabilitaChiusuraIva_DBGrid",
    .griglieConMenu = 3,
    .aiutoElenco = 2810,  // 2800 is the staff list's page
    .aiutoForm = 2810,
};

// Differs from the quarterly one in more than wording: two grids have a layout menu instead of
// three, and a help page of 0 means none.
const VistaChiusuraIva VistaMensile = {
    .tipo = LiquidazioneMensile,
    .testata = &Tform_DB::TableContabilitaChiusuraIvaMensile,
    .righe = &Tform_DB::TableContabilitaChiusuraIvaMensileRighe,
    .righeNonSoggetta = &Tform_DB::TableContabilitaChiusuraIvaMensileRigheNonSoggetta,
    .periodi = &Tform_DB::TableMesi,
    .chiavePeriodi = "numero",
    .nomePeriodi = "Mese",
    .personalizzazioni = "ContabilitaChiusuraIvaMensile",
    .layoutElenco = "frmGrigliaContabilitaChiusuraIvaMensile",
    .captionElenco = "Chiusura iva mensile",
    .captionForm = "Chiusura Iva Mensile",
    .etichettaPeriodo = "Mese",
    .domandaElimina = "Sei sicuro di voler eliminare questa mensilità ?",
    .domandaCalcola = "Sei sicuro di voler ricalcolare questo mese ?",
    .mancaPeriodoCalcolo = "Attenzione E' necessario definire il mese di calcolo...",
    .mancaPeriodo = "Attenzione manca il mese",
    .layoutGriglie = "frmContabilitaChiusuraIvaMensile_DBGrid",
    .griglieConMenu = 2,
    .aiutoElenco = 0,
    .aiutoForm = 0,
};
