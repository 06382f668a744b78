#pragma once
#include <QString>
#include <QStringList>

namespace bv {
class Connection;
class Dataset;
}

// The records "Aggiungi" stores at once, so that the user fills in a card on a row that exists: until
// the user saves one, the archive says which workstation and user made it (table SchedeNuove). A crash
// with the card open leaves that row behind; the next start of that workstation removes it where
// nothing refers to it. What decides is the program's record, never the row's look: a card the user
// saved empty is the user's.

// The workstation and the user whose cards a note names: two users on one computer are two
// workstations, one copy of the program running for each.
struct Postazione {
    QString computer;
    QString utente;
    // This program's: the computer's name as the per-workstation rows carry it, the login.
    static Postazione locale();
};

// A table whose new records are noted: one whose links are known here.
bool SchedaNuovaGestita(const QString& tabella);

// Posts a row just inserted for its card, as SalvaRecordConIdentity does, and notes it in the same
// transaction when its table is one noted: no crash leaves the row without its note. False when the
// archive refused the row (nothing is stored).
bool SalvaSchedaNuova(bv::Dataset& query, const QString& keyField);
// The note alone, in the caller's transaction, for a row its caller inserted.
void AnnotaSchedaNuova(bv::Connection& c, const QString& tabella, qint64 id, const Postazione& p);

// The user saved the record (or left its card keeping it): it is no longer the program's to remove,
// whichever workstation made it.
void ChiudiSchedaNuova(bv::Connection& c, const QString& tabella, qint64 id);
// The record is noted as not yet saved.
bool SchedaNuovaAperta(bv::Connection& c, const QString& tabella, qint64 id);

// While it lives, a change the archive writes to that record is the user's save: the same statement
// ends its note (a trigger of every connection, RegistraSchedeNuove), whatever transaction the form's
// save runs in, so a save that stored the record never leaves it noted.
class SalvataggioDellUtente {
public:
    SalvataggioDellUtente(const QString& tabella, qint64 id);
    ~SalvataggioDellUtente();
    SalvataggioDellUtente(const SalvataggioDellUtente&) = delete;
    SalvataggioDellUtente& operator=(const SalvataggioDellUtente&) = delete;

private:
    QString m_primaTabella;
    qint64 m_primaId;
};

// What a start found of the cards its workstation left open.
struct SchedeLasciate {
    int tolte = 0;    // removed: nothing referred to them
    int tenute = 0;   // kept: a document, a row or another record names them
};
// Settles the notes of workstation `p` in one transaction: a record nothing refers to (through the
// archive's foreign keys and the known link columns) is removed, every other is kept; the notes go.
// Another workstation's notes are left alone: its card may be open now.
SchedeLasciate TogliSchedeLasciate(bv::Connection& c, const Postazione& p);

// What the start's judgement names that the archive lacks (a noted table's key, a link column): a
// column renamed or dropped would let a start remove a record something still names.
QStringList LegamiSchedeNuoveMancanti(bv::Connection& c);

// Sets up, on every connection the program opens, the function and triggers the save's note needs
// (SalvataggioDellUtente). Called once at the program's start, before the archive is opened.
void RegistraSchedeNuove();
void InstallaSchedeNuove(bv::Connection& c);
