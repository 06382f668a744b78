#pragma once
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Negozio.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace shopsync {

// The program-wide record of a synchroniser: the shop's settings read at start-up, its one
// connection and the flags its operations share. One for the whole run.
struct StatoSincronizzatore {
    ImpostazioniMySql mySql;          // HostMySql, NomeDbMySql, UtenteMySql, PasswordMySql, PortaMySql
    QString PrefissoTabelle;
    QString PercorsoArchivio;
    QString NomeComputerLocale;
    shopsync::ConnessioneMySql ConnessioneMySql;
    int ErroreVerifica = 0;
    int TaglieColoriAttivi = 0;
    int AggiornaAnagrafiche = 0;
    int CategoriaPredefinita = 2;
    // Looked up by the shop's check: its Italian language, and the options holding sizes and colours.
    int IdLingua = 2;
    int IdOpzioneTaglie = 0, IdOpzioneColori = 0;
    // What the filter window's "Avanti" narrowed, and what it found the listed articles use.
    RestringiAvanti Restringi = RestringiAvanti::Nessuno;
    QList<qint64> ListaIdFornitori, ListaIdMarche, ListaIdIva;
    QStringList ListaTaglie, ListaColori;
    // What a transfer left out or sent otherwise than the archive's rows: its closing message names it.
    QStringList AvvisiTrasferimento;
};

StatoSincronizzatore& Stato();
// A fresh record (tests: one run after another in one process).
void azzeraStato();

// The message of a connection that cannot be opened; the server's own reason follows it.
inline const QString kConnessioneFallita = QStringLiteral("Attenzione Non ci si può connettere al Database OnLine: Errore:");

// Opens the shop connection from the settings, with the table prefix; on failure shows
// kConnessioneFallita followed by the server's message (caption "Messaggio di errore") and
// returns false.
bool ApriConnessioneNegozio();

// Shows a refused statement's message (caption "Messaggio di errore").
void mostraErroreMySql(const ErroreMySql& e);

}  // namespace shopsync
