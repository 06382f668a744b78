#pragma once
#include <QString>

class ClienteFtp;

namespace shopsync {
class TfrmFtpUpload;
}

namespace shopsync::woocommerce {

// "DirIniziale": connects again when needed and enters the pictures' start folder.
void dirIniziale(TfrmFtpUpload& f);

// From the current folder into the folders of `cartella` (a picture's web address up to its last
// "/") that follow `base` in it: ".../wp-content/uploads/2024/03/" below "/wp-content/uploads"
// enters 2024, then 03. Stays where it is when `base` is not in the address. With `crea` a folder
// the server lacks is made first. Whether it made one (the folder it ends in is then empty).
bool scendiCartella(ClienteFtp& ftp, const QString& base, const QString& cartella, bool crea = false);

}  // namespace shopsync::woocommerce
