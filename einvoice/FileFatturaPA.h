#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace bv { class Connection; }

// The archive's own name on what its exports leave in a folder other archives may share (an
// accountant's folder for several firms): eight hex digits kept in the archive file's header (its
// user_version, which nothing else uses), beside a digest of the VAT number of the firm it was made
// for (the header's application_id), written with the name: a firm proves it made its name by that
// digest alone. A copy of the file keeps both: once the copy's card names another firm, the copy is
// another archive and gets a name of its own at its next export. A name without the digest was made
// by an earlier version, and copies made from the archive for other firms bear it as well: no firm
// owns it, so under it the archive settles only what its files' names show as its own (see
// RiprendiEsportazioniInterrotte), and its next export, once that is settled in `cartella` and in the
// options' export folder, gives it a name of its own. Empty when the archive has none yet and `crea`
// is false; made under the archive's write lock, so two workstations never make two.
QString IdentificativoArchivio(bv::Connection& c, bool crea = true, const QString& cartella = {});

// An exported document's file and its mark as one, for a folder another workstation, or another
// archive, may share. Every file the export leaves beside its place bears the archive's name: the
// file is written under a hidden temporary name (".<name>.<archive>.XXXXXX") and validated; under
// the mark's transaction a record of the attempt (".<name>.<archive>.esportazione": the archive, the
// document, the mark that commits it, the temporary and the new file's digest) and a copy of the file
// it replaces (".<name>.<archive>.precedente") are written beside it, and the file takes its place
// before the commit. The record is held with an exclusive lock of the operating system until it is
// gone, so no settling takes an attempt another process still runs (a copy of this archive's file
// exporting now) for a leftover; a kill frees the lock with the process. A refused rename rolls the
// mark back; a stop between the rename and the commit leaves the record, by which the next start or
// the next export of this archive into the folder puts the previous file back.
class FileFatturaPA {
public:
    // `archivio`: IdentificativoArchivio of the archive whose export this is; empty for a file with no
    // mark (sostituisci).
    explicit FileFatturaPA(const QString& percorso, const QString& archivio = {});
    // Unless concluded: the temporary goes, and a file put in place returns to what was there.
    ~FileFatturaPA();
    FileFatturaPA(const FileFatturaPA&) = delete;
    FileFatturaPA& operator=(const FileFatturaPA&) = delete;

    // Empty when written and valid, else the message that refused it.
    QString scrivi(const QByteArray& xml);
    // The file in place, the previous one kept and the attempt recorded, within the transaction on `c`
    // that marks `documento` of `tabella` with `segno` (the fatturaClienteInviato row it writes). Empty
    // when done, else the message (nothing changed in the folder then).
    QString mettiAPosto(bv::Connection& c, const QString& tabella, qint64 documento, qint64 segno);
    // After the commit: the copy and the record go, under the archive's lock (another export of the
    // same file may have written its own by then).
    void concludi();

    // Without a mark: the file straight into its place.
    QString sostituisci();

    const QString& temporaneo() const { return m_temporaneo; }
    // The name of the attempt's record, whether or not written yet.
    QString registro() const;

private:
    void annulla();
    // The record at its name is still the one this attempt wrote and holds.
    bool registroProprio() const;
    void rilasciaRegistro();

    QString m_percorso, m_archivio, m_temporaneo;
    QByteArray m_impronta;
    bv::Connection* m_c = nullptr;
    int m_registro = -1;  // the record, open and locked
    bool m_scritto = false, m_aPosto = false, m_precedente = false;
};

// The names in `cartella` that may be leftovers of this archive's exports: its own, and the records
// of the previous version, which named no archive. Read without the archive's lock: a folder of
// thousands of files is listed while other workstations go on.
QStringList AvanziEsportazioni(const QString& cartella, const QString& archivio);

// An attempt the previous version left, whose record names no archive, that the settling could not
// tell as this archive's: its record names a file this archive gives its document `documento`, but
// the mark it would have committed is not here. `aPosto`: the attempt's file took the place (its
// temporary is gone), so the file there may state what the archive does not mark sent.
struct EsportazioneNonSistemata {
    QString file;        // the file's name in the folder
    qint64 documento = 0;
    QString precedente;  // the name of the copy of the file it replaced; empty when none is kept
    bool aPosto = false;
    QStringList avanzi;  // the names of its record, copy and temporary
};

// Settles what this archive's exports into `cartella` cut short left, among `avanzi` (names from
// AvanziEsportazioni, and the record names an export is about to write): an attempt whose mark was
// committed keeps its file, any other gets back the file it replaced (or none), unless another has
// written the file since; copies and records go, and the archive's temporaries older than a minute
// (an export still running writes its own before the mark). Only an attempt at a file this firm names
// is this archive's: its name as the export gives it ("IT<partita IVA>_<progressivo>.xml", by the
// fiscal code when the card sends by it); under a name this firm made, also one named as no firm's
// files are (a name the user chose). Every other attempt bearing the name is another firm's (a copy
// of the archive made for it by an earlier version) and stays whole with its files. An attempt
// whose record another process holds is still running and stays whole. A record of the previous
// version is settled only when it is surely this archive's: its mark committed here, for the file this
// archive names the document with; those naming a file of this archive it could not settle are
// returned. Every other file stays. The caller holds the archive's write lock (a transaction), so no
// export of the archive is between its rename and its commit meanwhile. `inCorso`, the caller's own
// temporary, stays whatever its age.
std::vector<EsportazioneNonSistemata> RiprendiEsportazioniInterrotte(bv::Connection& c, const QString& cartella,
                                                                     const QString& archivio, const QStringList& avanzi,
                                                                     const QString& inCorso = {});

// Takes the leftovers of `e` out of `cartella`: once this archive's export of its file is committed,
// the file there is that export's, and the attempt is past.
void TogliAvanzi(const QString& cartella, const EsportazioneNonSistemata& e);
