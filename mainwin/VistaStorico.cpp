#include "mainwin/VistaStorico.h"

#include "core/forms/CampiDati.h"
#include "mainwin/TForm1.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QDialog>
#include <QEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The digits typed in a date field, its separators and empty positions left out.
QString cifre(const QLineEdit* campo)
{
    QString s = testoMascherato(campo);
    s.remove(u'/');
    s.remove(u' ');
    s.remove(u'_');
    return s;
}

void avviso(const QString& testo)
{
    bv::dialogs().message(testo, u"Messaggio di avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
}

}  // namespace

std::optional<PeriodoStorico> periodoDaCampi(const QLineEdit* maskDa, const QLineEdit* maskA, bool stessoAnno)
{
    if (cifre(maskDa).isEmpty()) {
        avviso(u"Attenzione E' necessario definire la data di inizio..."_s);
        return std::nullopt;
    }
    if (cifre(maskA).isEmpty()) {
        avviso(u"Attenzione E' necessario definire la data di fine..."_s);
        return std::nullopt;
    }
    const QDate da = QDate::fromString(testoMascherato(maskDa), u"dd/MM/yyyy"_s);
    const QDate a = QDate::fromString(testoMascherato(maskA), u"dd/MM/yyyy"_s);
    for (const auto& [data, campo] : {std::pair{da, maskDa}, std::pair{a, maskA}}) {
        if (!data.isValid()) {
            avviso(u"'%1' non è una data valida."_s.arg(testoMascherato(campo)));
            return std::nullopt;
        }
    }
    if (stessoAnno && da.year() != a.year()) {
        avviso(u"Attenzione E' necessario che la data di inizio e la data di fine abbiano lo stesso anno..."_s);
        return std::nullopt;
    }
    return PeriodoStorico{da, a};
}

std::optional<PeriodoStorico> periodoStorico(const TForm1& form1, bool stessoAnno)
{
    return periodoDaCampi(form1.maskDa, form1.maskA, stessoAnno);
}

int apriVistaStorico(const TForm1& form1, const VistaStorico& vista, QDialog& elenco, const Azzeramento& prima,
                     const Azzeramento& dopo)
{
    const std::optional<PeriodoStorico> periodo = periodoStorico(form1, vista.stessoAnno);
    if (!periodo) return -1;

    struct Salvata {
        bv::Dataset* query;
        QString sql;
        QVariantList parametri;
    };
    // Put back whatever happens in the list, so that its own tab shows current documents again.
    struct Ripristina {
        std::vector<Salvata> salvate;
        bool storico = false;
        ~Ripristina()
        {
            for (const Salvata& s : salvate) {
                s.query->close();
                s.query->setSql(s.sql, s.parametri);
                s.query->open();
            }
            if (storico) ModalitaStorico = false;
        }
    } ripristina;

    if (vista.storico) {
        ModalitaStorico = true;
        ripristina.storico = true;
    }
    for (const QueryStorico& q : vista.query) {
        ripristina.salvate.push_back({q.query, q.query->sql(), q.query->sqlParams()});
        const QString condizione =
            q.condizione ? QString::fromLatin1(q.condizione)
                         : u"where %1 >= ? and %1 <= ?"_s.arg(QString::fromLatin1(q.colonna));
        const QVariant fine = q.fineGiorno ? QVariant(bv::dateTimeText(QDateTime(periodo->a, QTime(23, 59, 59))))
                                           : QVariant(bv::dateText(periodo->a));
        q.query->close();
        q.query->setSql(QString::fromLatin1(q.prima) + condizione + QString::fromLatin1(q.dopo),
                        {bv::dateText(periodo->da), fine});
        q.query->open();
    }
    return apriElenco(elenco, prima, dopo);
}

namespace {

// Focus-out rather than editingFinished: a half-typed date is no acceptable input and would not
// signal.
class FineStorico : public QObject {
public:
    explicit FineStorico(TForm1& form1) : QObject(form1.maskDa), m_form1(form1) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) completaFineStorico(m_form1);
        return QObject::eventFilter(o, e);
    }

private:
    TForm1& m_form1;
};

}  // namespace

void completaFineStorico(TForm1& form1)
{
    if (cifre(form1.maskDa).size() < 8 || !cifre(form1.maskA).isEmpty()) return;
    form1.maskA->setText(u"31/12/"_s + testoMascherato(form1.maskDa).mid(6, 4));
}

void collegaFineStorico(TForm1& form1)
{
    form1.maskDa->installEventFilter(new FineStorico(form1));
}
