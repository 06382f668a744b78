#pragma once
#include "accounting/LiquidazioneIva.h"

#include <QString>

namespace bv { class Dataset; }
class Tform_DB;

// What the quarterly and the monthly settlement forms differ in, besides their computation.
struct VistaChiusuraIva {
    const TipoLiquidazione& tipo;
    bv::Dataset* Tform_DB::*testata;
    bv::Dataset* Tform_DB::*righe;
    bv::Dataset* Tform_DB::*righeNonSoggetta;
    bv::Dataset* Tform_DB::*periodi;  // the quarters' or the months' list
    const char* chiavePeriodi;        // its key and its shown column
    const char* nomePeriodi;
    const char* personalizzazioni;    // the record defaults' table name
    const char* layoutElenco;
    const char* captionElenco;
    const char* captionForm;
    const char* etichettaPeriodo;    // "Trimestre" / "Mese"
    const char* domandaElimina;
    const char* domandaCalcola;
    const char* mancaPeriodoCalcolo;
    const char* mancaPeriodo;
    const char* layoutGriglie;       // prefix of the rows' grid layouts
    int griglieConMenu;               // the rows' grids with their own layout menu
    int aiutoElenco, aiutoForm;       // 0: none
};

extern const VistaChiusuraIva VistaTrimestrale;
extern const VistaChiusuraIva VistaMensile;
