/*
 * Reads the two masked dates, then checks start, end and year in that order, warning about the
 * first failure only.
 */
#include "apps/Brenvolt/PeriodoStorico.h"

#include "core/forms/CampiDati.h"
#include "mainwin/TForm1.h"
#include "platform/DialogService.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

bool periodoStorico(const TForm1& form1, QDate& da, QDate& a, bool stessoAnno)
{
    // Both outputs are written before the checks, so ignore them after false. 31/02/2024 gives an
    // invalid date.
    da = QDate::fromString(testoMascherato(form1.maskDa), u"dd/MM/yyyy"_s);
    a = QDate::fromString(testoMascherato(form1.maskA), u"dd/MM/yyyy"_s);
    const auto rifiuta = [](const QString& testo) {
        bv::dialogs().message(testo, u"Messaggio di avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
        return false;
    };
    if (!da.isValid()) return rifiuta(u"Attenzione E' necessario definire la data di inizio..."_s);
    if (!a.isValid()) return rifiuta(u"Attenzione E' necessario definire la data di fine..."_s);
    if (stessoAnno && da.year() != a.year())
        return rifiuta(u"Attenzione E' necessario che la data di inizio e la data di fine abbiano lo stesso anno..."_s);
    return true;
}
