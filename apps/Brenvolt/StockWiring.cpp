#include "apps/Brenvolt/StockWiring.h"

#include "core/forms/CampiDati.h"
#include "mainwin/TForm1.h"
#include "platform/DialogService.h"
#include "stock/TfrmScarico.h"

#include <QDate>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// A period bound of the history tab; an incomplete or impossible date counts as missing.
QDate dataDi(const QLineEdit* campo)
{
    return QDate::fromString(testoMascherato(campo), u"dd/MM/yyyy"_s);
}

}  // namespace

void collegaScarico(TForm1& form1)
{
    form1.collegaPulsante(u"btnAttivitaScarico"_s, [] { apriScarico(); });
    form1.collegaPulsante(u"btnStoricoScarico"_s, [&form1] {
        const QDate da = dataDi(form1.maskDa), a = dataDi(form1.maskA);
        const QString avviso = u"Messaggio di avviso!!"_s;
        if (!da.isValid()) {
            bv::dialogs().message(u"Attenzione E' necessario definire la data di inizio..."_s, avviso, bv::MsgIcon::Warning,
                                  bv::mbOK);
            return;
        }
        if (!a.isValid()) {
            bv::dialogs().message(u"Attenzione E' necessario definire la data di fine..."_s, avviso, bv::MsgIcon::Warning,
                                  bv::mbOK);
            return;
        }
        apriScaricoStorico(da, a);
    });
}
