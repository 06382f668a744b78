#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "shopsync/shell/FileInviati.h"

#include <optional>

class ClienteFtp;

namespace shopsync {

class CartellaRemota;
class ConnessioneMySql;

// The record, in the shop's database, of the picture files this program sent to the shop's server:
// only those may it remove when no row of the shop names them any more (a picture replaced); a
// file the shop owner put there is never in it. The record is an aid, not a precondition: where the
// shop lacks its table and the shop's user may not make one (data rights only), the pictures go all
// the same, no file is removed, and the user is told so once, here.
class FileCaricati {
public:
    // Looks the record's table up and makes it where the shop lacks it. Throws ErroreMySql.
    explicit FileCaricati(ConnessioneMySql& c);

    // Whether the shop keeps the record: without it the operations below do nothing.
    bool tenuto() const { return m_tenuto; }

    // A file about to be sent, by its name in the folder the run works in: recorded before the
    // first byte, so that one cut short is known as this program's at the next upload.
    void registra(const QString& nome);
    // Whether the record names the file (exactly as registered).
    bool nostro(const QString& nome);
    // The recorded files that none of `nominati` (letter case aside) names.
    QStringList sostituiti(const QStringList& nominati);
    // A file removed, or gone.
    void dimentica(const QString& nome);
    // Deletes from the folder each recorded file that none of `nominati` (the names the shop's
    // rows hold, letter case aside) names any more, and forgets it, there or not. Throws FtpError
    // and ErroreMySql. The number of files deleted.
    int togliSostituiti(CartellaRemota& cartella, const QStringList& nominati);

private:
    ConnessioneMySql& m_c;
    QString m_tabella;
    bool m_tenuto = true;
    std::optional<QSet<QString>> m_nomi;  // read once, when first asked
};

// The files of the session's current folder as the server holds them: names from one listing (the
// long one when the short one is empty), sizes from the long listing (Unix or MS-DOS form) once
// one is asked (SIZE for a name it leaves unread), and what the program's record says of each. A
// folder whose listing names nothing, or only in lines of a form the program cannot read, is asked
// for each name (SIZE; 550: not there): a server lists a folder it will not let the user read as
// empty. Where the server will not size a name either, an empty listing stands on a server that
// lists its folders (this session has had a name listed, or the folder's parent names something);
// elsewhere, and after lines it cannot read, the name may be there, of a size nobody tells (forse()).
class CartellaRemota {
public:
    // `nuova`: a folder the run has just made, empty without asking.
    explicit CartellaRemota(ClienteFtp& ftp, bool nuova = false);
    ClienteFtp& ftp() { return m_ftp; }
    // The server's spelling of a name, letter case aside; "" when the folder lacks it.
    QString trova(const QString& nome);
    // nullopt: missing, no file, or a size the server does not tell.
    std::optional<qint64> dimensione(const QString& nome);
    // Whether the server neither lists the name nor tells its size: whether it is there cannot be known.
    bool forse(const QString& nome) const { return m_forse.contains(nome.toCaseFolded()); }
    // Whether its listing named nothing (or only in lines the program cannot read): it is known name
    // by name alone, and a name nobody asks for cannot be known.
    bool senzaElenco() const { return m_senzaElenco; }
    // Every name its listing gave, in its order and spelling, two alike but for letter case both
    // (none where it named nothing).
    const QStringList& elencati() const { return m_elencati; }
    // What the program sent under this name (the server's spelling), from any workstation that
    // shares the record (invii); nullopt: nothing of the program's.
    std::optional<invii::Invio> inviato(const QString& remoto) const;
    // What went under this name is still the local file, as stessoContenuto() found it.
    void confermato(const QString& remoto, const invii::Invio& invio);
    // What the run has just done to the folder.
    void inviato(const QString& nome, qint64 dimensione);
    void tolto(const QString& nome);

private:
    // Whether the server shows what its folders hold, once asked.
    bool elencaCartelle();

    ClienteFtp& m_ftp;
    QHash<QString, QString> m_nomi;  // by the letter-case-blind name
    QStringList m_elencati;
    std::optional<QHash<QString, qint64>> m_dimensioni;
    bool m_senzaElenco = false;  // its listing named nothing: each name is asked
    bool m_illeggibile = false;  // in lines of a form the program cannot read
    std::optional<bool> m_elencaCartelle;
    QSet<QString> m_chiesti;  // names asked for one by one, as written
    QSet<QString> m_ignoti;   // sizes the server will not tell
    QSet<QString> m_forse;    // names neither listed nor sized
};

// Whether a picture must go (again) to the folder, with its copies (their remote names, maybe
// none): it is missing; or, there, it is empty, or begun by the program and never finished, or the
// program's (`nostra`: the shop's record names it, or its name and folder are the program's own)
// and not as expected; or, sent whole by the program and there as it went, the local picture has
// changed since; or it is whole and a copy is missing, empty or unfinished. Not as expected: of
// another size than the record says went whole (a picture or a copy) and than the local picture
// (a file of the picture's own size is the picture, sent whole by another workstation: its copies
// are then judged as no record knew them), or, no record knowing it, of another or an unknown
// size, or maybe there on a server that neither lists nor sizes it. Such a file that is not
// `nostra` may be the shop owner's or a part another workstation cut short: it stays, and the
// picture is named among immaginiIncerte(), or immaginiIgnote() where whether it is there cannot
// be known. The local picture is read off the windows' thread (ClienteFtp::inAttesa).
bool daInviare(CartellaRemota& cartella, const QString& locale, const QString& nome, const QStringList& copie, bool nostra);

// The pictures of the upload run under way left unsent because whose their file on the server is
// cannot be known: the run names them at its end instead of saying it succeeded.
QStringList& immaginiIncerte();
// The same, where the server neither lists the folder nor tells sizes: whether a file of the
// picture's name is there cannot be known.
QStringList& immaginiIgnote();

// Before a picture with copies goes again: the picture itself goes first and comes back last, so
// that a whole picture on the server always vouches for its copies. A server that refuses to
// delete it keeps it until the store replaces it: the program's record knows the copies sent
// meanwhile, so a cut among them is redone.
void togliPerRifare(ClienteFtp& ftp, CartellaRemota& cartella, const QString& nome);

// Deletes the file of this very name (letter case included) where the folder holds it; where that
// cannot be known it is tried, a refusal taken for its absence. Throws FtpError. Whether it went.
bool togliSePresente(CartellaRemota& cartella, const QString& nome);

// What a reset of the pictures says of the folders (paths) that listed nothing and held files it
// found by name: the listing hides what they hold, so a file of another name cannot be known there.
// Empty for none.
QString avvisoCartelleNascoste(QStringList cartelle);

}  // namespace shopsync
