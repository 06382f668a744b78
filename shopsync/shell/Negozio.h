#pragma once
#include "platform/DatasetModel.h"

#include <QString>
#include <QVector>

#include <functional>

namespace shopsync {

// What the filter window's "Avanti" narrows before the transfer window opens.
enum class RestringiAvanti {
    Nessuno,                 // the transfer window opens on every row
    MarcheIvaTaglieColori,   // brands, VAT rates, sizes, colours
    AncheFornitori,          // and suppliers
};

// An operation behind a button of the transfer or picture window. Empty while the shop's routine
// is not built: its button stays disabled and says why.
using Operazione = std::function<void()>;

struct OperazioniNegozio {
    Operazione aggiornaArticoli;   // "Aggiorna Articoli"
    Operazione disattiva;          // zero-stock disabling
    Operazione uploadImmagini;     // "Upload Immagini"
    Operazione azzeraArchivio;     // "Azzera archivio"
    Operazione azzeraTutto;        // "Azzera tutto"; only where the shop has it
    Operazione dirIniziale;        // hidden "DirIniziale": up to the shop's picture folder
};

// What one synchroniser program sets apart from the shell it shares with the others.
struct Negozio {
    QString programma;                  // "BrenvoltMagento"
    QString titolo;                     // application title
    QString chiaveGriglia;              // grid-layout key of the article grid
    QString titoloTrasferimento;        // caption of the transfer window
    QString intestazioneTrasferimento;  // its heading
    QString testoAggiorna = QStringLiteral("Aggiorna Articoli");
    QString testoDisattiva = QStringLiteral("Disattiva records con giacenza a zero");
    QString testoAzzeraArchivio = QStringLiteral("Azzera archivio");
    QString testoAzzeraTutto = QStringLiteral("Azzera tutto");
    RestringiAvanti avanti = RestringiAvanti::MarcheIvaTaglieColori;
    bool haAzzeraTutto = true;
    QVector<bv::GridColumn> colonneArticoli;  // design columns of the article grid
    OperazioniNegozio operazioni;
};

// The article grid's design columns that most shops share.
QVector<bv::GridColumn> colonneArticoliPredefinite();

// The text of a button whose operation is not built yet.
inline const QString kOperazioneNonDisponibile =
    QStringLiteral("Operazione non ancora disponibile in questa versione del sincronizzatore");

}  // namespace shopsync
