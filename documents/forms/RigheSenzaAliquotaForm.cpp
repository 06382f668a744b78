/*
 * Warns about rows without a VAT rate when a document is left, and brings their grid forward if
 * the user chooses to return.
 */
#include "documents/forms/RigheSenzaAliquotaForm.h"

#include "core/forms/DetailForm.h"
#include "documents/RigheDocumento.h"
#include "platform/DialogService.h"

using namespace Qt::StringLiterals;

bool TornaARigheSenzaAliquota(DetailForm& form, bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                              QWidget* griglia)
{
    const QStringList senzaAliquota = RigheSenzaAliquota(c, tipo, documentoId);
    // The list is tested first, so with no such rows no question appears.
    if (senzaAliquota.isEmpty() ||
        bv::dialogs().message(DomandaRigheSenzaAliquota(senzaAliquota), u"Messaggio di avviso"_s, bv::MsgIcon::Question,
                              bv::mbYes | bv::mbNo) != bv::mbYes)
        return false;
    form.mostraControllo(griglia);
    return true;
}
