/*
 * Places the FTP session in the shop's picture folders, for work that goes on in whatever folder
 * is current. One function brings it to the start folder, the other steps down from there, one
 * folder per command.
 */
#include "shopsync/woocommerce/CartelleFtp.h"

#include "core/Ftp.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/woocommerce/AiutiWoocommerce.h"

#include <QLineEdit>
#include <QSpinBox>

namespace shopsync::woocommerce {

void dirIniziale(TfrmFtpUpload& f)
{
    ClienteFtp& ftp = f.IdFTPX();
    if (!ftp.connesso()) ftp.connetti(f.eServer->text(), f.sePort->value(), f.eUser->text(), f.ePassword->text());
    ftp.cambiaCartella(f.eRemoteDir->text());
}

bool scendiCartella(ClienteFtp& ftp, const QString& base, const QString& cartella, bool crea)
{
    const QChar barra = QLatin1Char('/');
    bool fatta = false;
    int posizione = 0;
    for (QString s = ProssimoSegmento(base, cartella, barra, posizione); !s.isEmpty(); s = ProssimoSegmento(base, cartella, barra, posizione)) {
        if (!crea) {
            ftp.cambiaCartella(s);
            continue;
        }
        // A refused change is taken to mean a missing folder; a failure to create or enter it goes
        // to the caller.
        try {
            ftp.cambiaCartella(s);
        } catch (const FtpError&) {
            ftp.creaCartella(s);
            ftp.cambiaCartella(s);
            fatta = true;
        }
    }
    return fatta;
}

}  // namespace shopsync::woocommerce
