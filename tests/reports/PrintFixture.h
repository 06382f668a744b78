#pragma once
#include "core/DataModule.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace bv { class Connection; }

namespace stampa_test {

// Inserts one row; returns its identity.
qint64 inserisci(bv::Connection& c, const QString& tabella,
                 std::initializer_list<std::pair<const char*, QVariant>> valori);

// One of everything a report reads: parties, an article with its materials, each kind of
// document with one row of "VITE 4MM" dated 05/03/2024 (the counter unloading today), the
// settlements and accounts, and the work tables of `computer`.
struct Archivio {
    qint64 cliente = 0, fornitore = 0, banca = 0, articolo = 0;
};
Archivio riempi(bv::Connection& c, const QString& computer);

// The filled archive with the data module open on it as `computer`, the launcher recorded.
// Leaves the request globals as it found them.
class ConDataModule {
public:
    explicit ConDataModule(const QString& computer);
    ~ConDataModule();

    bv::Connection& c() { return archivio.conn(); }
    Tform_DB& db() { return *m_db; }
    // This computer's request row (column -> value); empty when there is none.
    QVariantMap richiesta(const QString& computer = {});
    int righeRichiesta();
    // `n` active customers, "CLIENTE 0000" on: a customer list of that many rows.
    void clienti(int n);
    // Requests the kind as its form would and waits for the runner to end; the window it showed.
    std::shared_ptr<ScriptedDialogs::ShownProgress> stampaEAttendi(ScriptedDialogs& dialoghi, int codice);

    TempArchive archivio{TempArchive::Content::FullSchema};
    RecordingLauncher launcher;
    // Never the machine's printers: a test that prints starts its own print server.
    std::optional<RecordingPrinters> stampanti{std::in_place, true};
    QString computer;
    Archivio dati;

private:
    std::unique_ptr<Tform_DB> m_db;
};

// The report runner as it runs beside the program: a copy of the built Vorlen and its layouts in
// a temporary program folder whose percorso.txt names `archivio`; the program folder while it lives.
class CartellaProgramma {
public:
    explicit CartellaProgramma(const QString& archivio);
    ~CartellaProgramma();

    // Points the runners this process starts at a print server with no printers, and back.
    static void senzaStampanti(QProcessEnvironment& env, const QString& cartella);

    QTemporaryDir cartella;
    QString vorlen;
};

}  // namespace stampa_test
