#include "EditorVendita.h"

#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "documents/Numerazione.h"
#include "documents/TipiDocumento.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

using namespace Qt::StringLiterals;

ScadenzePagateDelegate::ScadenzePagateDelegate(bv::Dataset* scadenze, QObject* parent)
    : QStyledItemDelegate(parent), m_scadenze(scadenze)
{
}

void ScadenzePagateDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int col = m_scadenze->fieldIndex(u"DataPagamento"_s);
    if (col < 0 || m_scadenze->valueAt(index.row(), col).isNull()) return;
    option->backgroundBrush = QColor(0, 255, 255);
    option->palette.setColor(QPalette::Text, Qt::black);
    option->palette.setColor(QPalette::HighlightedText, Qt::black);
}

bool salvaTestataDocumento(bv::Dataset* t)
{
    if (t->state() == bv::Dataset::State::Browse) return true;
    if (!SalvaRecord(*t, u"Id"_s)) return false;
    if (t->state() == bv::Dataset::State::Edit) t->cancel();
    return true;
}

qint64 idDocumento(bv::Dataset* t)
{
    return t->isEmpty() ? 0 : t->fieldByName(u"ID"_s).asLargeInt();
}

EsitoScadenze rigeneraScadenzeDocumento(bv::Dataset* t, bv::Dataset* scadenze, const TipoDocumento& tipo)
{
    if (t->isEmpty() || !salvaTestataDocumento(t)) return EsitoScadenze::SenzaModalita;
    const EsitoScadenze esito = GeneraScadenze(form_DB->Connessione, tipo, idDocumento(t), ModoScadenze::Ricostruisci);
    t->requery();
    if (scadenze->isActive()) scadenze->requery();
    if (esito == EsitoScadenze::TroppeRate) avvisaTroppeRate();
    return esito;
}

QString numeroGiaUsato(bv::Dataset* t, const TipoDocumento& tipo)
{
    if (t->isEmpty() || t->fieldByName(u"Num"_s).isNull()) return {};
    return NumeroDocumentoGiaUsato(form_DB->Connessione, tipo, idDocumento(t), t->fieldByName(u"Num"_s).asInteger(),
                                   t->fieldByName(u"Data"_s).asDateTime().date(),
                                   t->fieldByName(u"SerieFatturazione"_s).asString());
}

void avvisaTroppeRate()
{
    bv::dialogs().message(u"Attenzione la modalità di pagamento prevede più di %1 scadenze: le scadenze non sono state generate"_s.arg(MassimoRate),
                          u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
}

void avvisaDocumentoPrecedente(const QVariant& precedente)
{
    if (!precedente.isValid() || precedente.isNull()) return;
    bv::dialogs().message(u"Attenzione la fattura precedente: la numero "_s + precedente.toString() +
                              u" presenta una data maggiore di quella che si sta registrando "_s,
                          u"Attenzione si sta registrando un documento in modo errato"_s, bv::MsgIcon::Warning, bv::mbOK);
}

void stampaDocumento(bv::Dataset* t, const TipoDocumento& tipo)
{
    if (t->isEmpty()) return;
    SalvaRecord(*t, u"Id"_s);
    CodiceStampa = tipo.codiceStampa;
    form_DB->Button2Click();
}
