#pragma once
#include <QString>

namespace shopsync::woocommerce {

// What the WooCommerce check reads from the shop for the transfer, the disabling and the upload.
// The values a fresh WordPress has stand until a check finds the shop's own.
struct StatoWoocommerce {
    int UsaCartelleAnnoMese = 1;
    QString IndirizzoSito;
    QString PercorsoUpload;
    int LarghezzaMiniatura = 150, AltezzaMiniatura = 150;
    int LarghezzaMedia = 300, AltezzaMedia = 300;
    // The shop's tax settings: as a fresh shop has them, taxes off and prices net of them.
    bool CalcolaTasse = false, PrezziIvaInclusa = false;
    // The shop adds VAT to the archive's prices, which include it.
    bool aggiungeIva() const { return CalcolaTasse && !PrezziIvaInclusa; }
    qint64 IdTermineSenzaCategoria = 1, IdTermineSimple = 2, IdTermineVariable = 4;
    // 0 until looked up; then no check of this run looks again.
    qint64 IdAttributoTaglia = 0, IdAttributoColore = 0;
};

StatoWoocommerce& StatoWc();
// A fresh record (tests: one run after another in one process).
void azzeraStatoWc();

// The slug of the tax class of a VAT rate: "iva-22", "iva-4-5", "iva-0".
QString SlugIva(double aliquota);

}  // namespace shopsync::woocommerce
