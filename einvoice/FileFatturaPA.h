#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bv { class Connection; }

// The archive's own name on what its exports leave in a folder other archives may share (an
// accountant's folder for several firms): eight hex digits, made once and kept in the archive file's
// header (its user_version, which nothing else uses). Empty when the archive has none yet and
// `crea` is false; made under the archive's write lock, so two workstations never make two.
QString IdentificativoArchivio(bv::Connection& c, bool crea = true);

// An exported document's file and its mark as one, for a folder another workstation, or another
// archive, may share. Every file the export leaves beside its place bears the archive's name: the
// file is written under a hidden temporary name (".<name>.<archive>.XXXXXX") and validated; under
// the mark's transaction a copy of the file it replaces (".<name>.<archive>.precedente") and a
// record of the attempt (".<name>.<archive>.esportazione": the archive, the document, the mark that
// commits it, the temporary and the new file's digest) are written beside it, and the file takes
// its place before the commit. A refused rename rolls the mark back; a stop between the rename and
// the commit leaves the record, by which the next start or the next export of this archive into the
// folder puts the previous file back.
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
    bool registroProprio() const;

    QString m_percorso, m_archivio, m_temporaneo;
    QByteArray m_impronta;
    bv::Connection* m_c = nullptr;
    bool m_scritto = false, m_aPosto = false, m_precedente = false;
};

// The names in `cartella` that may be leftovers of this archive's exports: its own, and the records
// of the previous version, which named no archive. Read without the archive's lock: a folder of
// thousands of files is listed while other workstations go on.
QStringList AvanziEsportazioni(const QString& cartella, const QString& archivio);

// Settles what this archive's exports into `cartella` cut short left, among `avanzi` (names from
// AvanziEsportazioni, and the record names an export is about to write): an attempt whose mark was
// committed keeps its file, any other gets back the file it replaced (or none), unless another has
// written the file since; copies and records go, and the archive's temporaries older than a minute
// (an export still running writes its own before the mark). A record of the previous version is
// settled only when it is surely this archive's: its mark committed here, for the file this archive
// names the document with. Every other file stays. The caller holds the archive's write lock (a
// transaction), so no export of the archive is between its rename and its commit meanwhile.
// `inCorso`, the caller's own temporary, stays whatever its age.
void RiprendiEsportazioniInterrotte(bv::Connection& c, const QString& cartella, const QString& archivio,
                                    const QStringList& avanzi, const QString& inCorso = {});
