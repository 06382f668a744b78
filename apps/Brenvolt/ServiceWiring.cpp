#include "apps/Brenvolt/ServiceWiring.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "mainwin/TForm1.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "till/TfrmAssistenza.h"
#include "till/TfrmAssistenzaElenco.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The delivered tickets of the history period, current or history, in the delivered list.
void storicoAssistenza(TForm1& form1)
{
    const QDate da = QDate::fromString(testoMascherato(form1.maskDa), u"dd/MM/yyyy"_s);
    const QDate a = QDate::fromString(testoMascherato(form1.maskA), u"dd/MM/yyyy"_s);
    const auto avviso = [](const QString& testo) {
        bv::dialogs().message(testo, u"Messaggio di avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
    };
    if (!da.isValid()) return avviso(u"Attenzione E' necessario definire la data di inizio..."_s);
    if (!a.isValid()) return avviso(u"Attenzione E' necessario definire la data di fine..."_s);
    if (da.year() != a.year())
        return avviso(u"Attenzione E' necessario che la data di inizio e la data di fine abbiano lo stesso anno..."_s);
    bv::Dataset* q = form_DB->TableAssistenzaConsegnato;
    const QString sql = q->sql();
    const QVariantList parametri = q->sqlParams();
    struct Ripristina {
        bv::Dataset* q;
        QString sql;
        QVariantList parametri;
        ~Ripristina()
        {
            q->close();
            q->setSql(sql, parametri);
            q->setFilter({});
            q->open();
        }
    } ripristina{q, sql, parametri};
    q->close();
    q->setSql(u"select * from Assistenza WHERE Storico = true and DataConsegnaCliente >= ?"
              " AND DataConsegnaCliente <= ? order by DataConsegnaCliente"_s,
              {bv::dateText(da), bv::dateTimeText(QDateTime(a, QTime(23, 59, 59)))});
    q->open();
    istanza(frmAssistenzaConsegnato).showModal();
}

}  // namespace

void collegaAssistenza(TForm1& form1)
{
    form1.collegaPulsante(u"btnAssistenza"_s, [] { istanza(frmAssistenza).showModal(); });
    form1.collegaPulsante(u"btnStampeAssistenza"_s, [] { istanza(frmStampaAssistenza).show(); });
    form1.collegaPulsante(u"btnStoricoAssistenzaClienti"_s, [&form1] { storicoAssistenza(form1); });
}
