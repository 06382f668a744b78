#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace bv { class Connection; }

namespace vorlen {

// A failure the runner reports on standard error before it ends with a non-zero code.
struct Errore {
    QString testo;
    int codice = 1;
};

// One print request row of TempStampa.
struct Richiesta {
    QString nomeReport, nomeReportLandscape;
    QString query;
    QStringList sottoreport;  // the ones given, in order
    bool presenzaTestata = false;
    QString parametro;
    bool esportazione = false;
    QString fileEsportazione;
    int tipoEsportazione = 0;
};

// The rows of one query, values as the archive gives them.
struct Tabella {
    QStringList colonne;
    std::vector<QMetaType::Type> tipi;  // declared kind of each column (Double for REAL)
    std::vector<std::vector<QVariant>> righe;
};

// The archive named in percorso.txt beside the runner, else archivio.mdb beside it.
QString percorsoArchivio(const QString& cartellaProgramma);
// This computer's newest request; throws Errore when there is none.
Richiesta leggiRichiesta(bv::Connection& c, const QString& nomeComputer);
// Throws Errore naming the query when it fails.
Tabella esegui(bv::Connection& c, const QString& sql);
QString ragioneSociale(bv::Connection& c);
// The extension of an export format (TipoEsportazioniCrystalReport.Numero), "" when unknown.
QString estensioneEsportazione(bv::Connection& c, int tipo);

}  // namespace vorlen
