#pragma once
#include <QString>
#include <QStringList>

class ClienteFtp;

namespace shopsync {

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

    // A file just sent, by its name in the folder the run works in.
    void registra(const QString& nome);
    // The recorded files that none of `nominati` (letter case aside) names.
    QStringList sostituiti(const QStringList& nominati);
    // A file removed, or gone.
    void dimentica(const QString& nome);
    // Deletes from the session's current folder each recorded file that none of `nominati` (the
    // names the shop's rows hold, letter case aside) names any more, and forgets it, there or
    // not. Throws FtpError and ErroreMySql. The number of files deleted.
    int togliSostituiti(ClienteFtp& ftp, const QStringList& nominati);

private:
    ConnessioneMySql& m_c;
    QString m_tabella;
    bool m_tenuto = true;
};

}  // namespace shopsync
