#pragma once
#include <QString>

namespace shopsync::prestashop {

// What the PrestaShop check reads from the shop for the transfer, the disabling and the upload.
struct StatoPrestashop {
    int IdLingua = 1;
    int CombinazioniAttive = 0;
    int AltaRisoluzione = 0;
    int MostraFornitori = 0;
    QString EstensioneImmagini = QStringLiteral("jpg");
    // The shop's combinations carry this program's marker: a user who may not add the column works
    // without, and the shop's reason for refusing it is kept to be named.
    bool CombinazioniMarcate = false;
    QString RifiutoMarcatoreCombinazioni;
    // Likewise the records of what the program sent: its special prices' (what each was as sent) and
    // its products' (the whole code each was made for).
    bool PrezziRegistrati = false, CodiciRegistrati = false;
    QString RifiutoRegistroPrezzi, RifiutoRegistroCodici;
    // The shop takes orders beyond the stock of a combination left on its default setting.
    bool OrdiniSenzaGiacenza = false;
    // 0 until found; then no check of this run looks again.
    qint64 IdGruppoTaglie = 0, IdGruppoColori = 0, IdColoreGenerico = 0;
};

StatoPrestashop& StatoPs();
// A fresh record (tests: one run after another in one process).
void azzeraStatoPs();

// The marker of the colour the check makes for articles without one of their own.
inline constexpr qint64 kMarcatoreGenerico = 7777777;

}  // namespace shopsync::prestashop
