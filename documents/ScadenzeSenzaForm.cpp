/*
 * Gives a sales document that a routine has stored its payment terms and instalments, and reports
 * money left in no instalment. AssegnaTerminiDocumento leads: it picks the terms and writes them
 * on the header, where the schedule builder finds them, then has the instalments built and the
 * empty ones dropped. DovutoSenzaScadenze then looks at the stored rows, and its answer decides
 * whether a warning is added. The document's rows must be in before this starts, since the amount
 * owed comes from them.
 */
#include "ScadenzeSenzaForm.h"

#include "Scadenze.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "platform/Connection.h"
#include "platform/DBField.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

QString tabella(const TipoDocumento& tipo) { return QString::fromLatin1(tipo.testata.tabella); }

// The description of existing payment terms; nothing when the key names none.
std::optional<QString> descrizioneTermini(bv::Connection& c, int id)
{
    // Callers turn a missing key into 0, so 0 means no terms were stored.
    if (id <= 0) return std::nullopt;
    const QVariant d = c.scalar(u"select ifnull(Descrizione, '') from ModPagamento where Id = ?"_s, {id});
    if (!d.isValid()) return std::nullopt;
    const QString testo = d.toString().trimmed();
    // Terms that exist with a blank description come back as "codice 7", because an empty text
    // tells DovutoSenzaScadenze's callers that there are none.
    return testo.isEmpty() ? u"codice "_s + QString::number(id) : testo;
}

// Why a document has no terms: the customer's and the firm's standard ones are missing or gone.
QString perche(bool clienteScomparsa, bool opzioniScomparsa)
{
    // Each flag says only that a key was stored; as no terms were found, a stored key is one that
    // no longer names any.
    if (clienteScomparsa && opzioniScomparsa)
        return u"quella del cliente e quella predefinita della ditta non esistono più"_s;
    if (clienteScomparsa) return u"quella del cliente non esiste più e la ditta non ne ha una predefinita"_s;
    if (opzioniScomparsa) return u"il cliente non ne ha e quella predefinita della ditta non esiste più"_s;
    return u"il cliente non ne ha una e la ditta non ne ha una predefinita"_s;
}

}  // namespace

std::optional<DovutoSenzaRate> DovutoSenzaScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!*tipo.scadenze.tipo || documentoId <= 0) return std::nullopt;
    // One instalment of whatever amount, even 0, is enough to count as a schedule.
    if (c.scalar(u"select 1 from FatturaScadenze where Fattura_ID = ? limit 1"_s, {documentoId}).isValid()) return std::nullopt;
    const std::optional<qint64> dovuto = DovutoDocumento(c, tipo, documentoId);
    // Only an exact 0 is left out: a negative amount is still reported.
    if (!dovuto || *dovuto == 0) return std::nullopt;
    const int modalita = c.scalar(u"select ifnull(ModPagamento_Id, 0) from %1 where ID = ?"_s.arg(tabella(tipo)), {documentoId}).toInt();
    return DovutoSenzaRate{*dovuto, descrizioneTermini(c, modalita).value_or(QString())};
}

QString NomeDocumentoVendita(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // The name on the document wins, then the customer's name for documents, then the plain one;
    // nullif lets a blank fall through to the next, and the left join keeps a document whose
    // customer is gone.
    const QSqlRecord t = c.firstRow(
        u"select d.Num, ifnull(d.SerieFatturazione, ''), d.Data,"
        " coalesce(nullif(d.Cliente, ''), nullif(k.NominativoDocumenti, ''), k.Cliente, '') from %1 d"
        " left join Clienti k on k.ID = d.Cliente_ID where d.ID = ?"_s.arg(tabella(tipo)),
        {documentoId});
    QString nome = (tipo.testata.nota ? u"la nota di credito n° "_s : u"la fattura n° "_s) + t.value(0).toString();
    if (!t.value(1).toString().isEmpty()) nome += u"/"_s + t.value(1).toString();
    if (const QDate data = bv::parseDbDateTime(t.value(2)).date(); data.isValid())
        nome += u" del "_s + data.toString(u"dd/MM/yyyy"_s);
    if (!t.value(3).toString().isEmpty()) nome += u" ("_s + t.value(3).toString() + u")"_s;
    return nome;
}

TerminiDocumento AssegnaTerminiDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    TerminiDocumento esito;
    bv::Connection::Transaction tx(c);
    // With no customer row the join finds nothing, and the invalid value reads as 0.
    const int delCliente = c.scalar(u"select ifnull(k.Pagamento_ID, 0) from %1 d join Clienti k on k.ID = d.Cliente_ID"
                                    " where d.ID = ?"_s.arg(tabella(tipo)),
                                    {documentoId}).toInt();
    const int standard = valoreOpzione(Opzione::ModPagamento_Id, c).toInt();
    int scelta = 0;
    // The customer's terms win. With key 7 deleted and the firm's 3 existing, 3 is used and a
    // notice added; a customer with no key gets 3 silently.
    if (descrizioneTermini(c, delCliente)) {
        scelta = delCliente;
    } else if (const std::optional<QString> opzioni = descrizioneTermini(c, standard)) {
        scelta = standard;
        if (delCliente > 0)
            esito.avvisi << u"la modalità di pagamento del cliente non esiste più: è stata usata quella predefinita"
                            " della ditta (%1)"_s.arg(*opzioni);
    }
    // Must come before GeneraScadenze, which is passed no terms; none is stored as null, not 0.
    c.exec(u"update %1 set ModPagamento_Id = ? where ID = ?"_s.arg(tabella(tipo)),
           {scelta > 0 ? QVariant(scelta) : QVariant(), documentoId});
    const EsitoScadenze scadenze = GeneraScadenze(c, tipo, documentoId, ModoScadenze::Ricostruisci);
    // Owing nothing (goods given free), it keeps no 0,00 instalment among the customer's debts.
    TogliRateSenzaImporto(c, tipo, documentoId);
    if (const std::optional<DovutoSenzaRate> scoperto = DovutoSenzaScadenze(c, tipo, documentoId)) {
        esito.senzaScadenze = true;
        const QString importo = bv::formatMoney(double(scoperto->centesimi) / 100);
        // Here the terms exist but nothing was written, so the message names them.
        if (scadenze == EsitoScadenze::TroppeRate)
            esito.avvisi << u"la modalità di pagamento \"%1\" prevede più di %2 scadenze: le scadenze non sono state"
                            " generate e il totale da pagare di € %3 non è in nessuna scadenza"_s.arg(scoperto->termini)
                                .arg(MassimoRate)
                                .arg(importo);
        else
            esito.avvisi << u"%1 non ha modalità di pagamento (%2): il totale da pagare di € %3 non è in nessuna"
                            " scadenza. Scegliere la modalità di pagamento nel documento prima di esportarlo o"
                            " incassarlo"_s.arg(tipo.testata.nota ? u"la nota di credito"_s : u"la fattura"_s,
                                                 perche(delCliente > 0, standard > 0), importo);
    }
    // Reached with warnings too: the chosen terms stay on the header even when no schedule could
    // be built.
    tx.commit();
    return esito;
}
