#pragma once
#include <QByteArray>
#include <QString>

namespace bv { class Connection; }

// An exported document's file and its mark as one, for a folder another workstation may share.
// The file is written beside its place under a hidden temporary name (".<name>.XXXXXX") and
// validated; under the mark's transaction a copy of the file it replaces (".precedente") and a
// record of the attempt (".esportazione": the document and the mark that commits it) are written
// beside it, and the file takes its place before the commit. A refused rename rolls the mark back;
// a stop between the rename and the commit leaves the record, by which the next start or the next
// export into the folder puts the previous file back.
class FileFatturaPA {
public:
    explicit FileFatturaPA(const QString& percorso);
    // Unless concluded: the temporary goes, and a file put in place returns to what was there.
    ~FileFatturaPA();
    FileFatturaPA(const FileFatturaPA&) = delete;
    FileFatturaPA& operator=(const FileFatturaPA&) = delete;

    // Empty when written and valid, else the message that refused it.
    QString scrivi(const QByteArray& xml);
    // The file in place, the previous one kept and the attempt recorded, within the transaction that
    // marks `documento` of `tabella` with `segno` (the fatturaClienteInviato row it writes). Empty
    // when done, else the message (nothing changed in the folder then).
    QString mettiAPosto(const QString& tabella, qint64 documento, qint64 segno);
    // After the commit: the copy and the record go.
    void concludi();

    // Without a mark: the file straight into its place.
    QString sostituisci();

    const QString& temporaneo() const { return m_temporaneo; }

private:
    void annulla();

    QString m_percorso, m_temporaneo;
    bool m_scritto = false, m_aPosto = false, m_precedente = false;
};

// Settles what exports into `cartella` cut short left: an attempt whose mark was committed keeps its
// file, any other gets back the file it replaced (or none); copies and records go, and temporaries
// older than a minute (an export still running writes its own before the mark). Reads the archive:
// the caller holds the archive's write lock (a transaction), so no export is between its rename and
// its commit meanwhile. `inCorso`, the caller's own temporary, stays whatever its age.
void RiprendiEsportazioniInterrotte(bv::Connection& c, const QString& cartella, const QString& inCorso = {});
