/*
 * Groups uninvoiced transport documents by customer and month, makes an invoice of each group and
 * puts the outcome into words. FatturaDDT reads the candidates in order, cuts them into runs and
 * hands each run to fatturaGruppo, which does its work in a transaction of its own. Invoices and
 * the reasons for documents left out gather in one EsitoFatturazioneDDT, so a group that fails
 * must first take back the reasons it added. AvvisoTermineFatturazioneDDT only reads the archive,
 * and TestoRiepilogoFatturazioneDDT works from the result alone.
 */
#include "FatturazioneDDT.h"

#include "core/Options.h"
#include "documents/Importazioni.h"
#include "documents/Numerazione.h"
#include "documents/ScadenzeSenzaForm.h"
#include "documents/Testata.h"
#include "documents/TipiDocumento.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "platform/ArchivioOccupato.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/DbError.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One candidate as daFatturare reads it. The field order matters, because the rows are built by
// position.
struct DDT {
    qint64 id = 0;
    QString scelta;
    qint64 cliente = 0;
    QString nome;
    bool clienteInArchivio = false;
    int righe = 0;
    QDate data;
    // A running month number, so equal values mean the same month of the same year: December 2026
    // gives 2026 * 12 + 12 = 24324 and January 2027 gives 24325.
    int mese() const { return data.year() * 12 + data.month(); }
};

// The transport documents from `da` to `a` not yet invoiced (of one customer, when given), by
// customer and then in date order.
std::vector<DDT> daFatturare(bv::Connection& c, const QDate& da, const QDate& a, qint64 cliente = 0)
{
    // The left join keeps documents whose customer is missing from the archive, so that they can
    // be reported instead of vanishing; k.ID then tells the two cases apart.
    QString sql = u"select d.Id, d.Numero, d.Data, ifnull(d.Cliente_ID, 0),"
                  " coalesce(nullif(k.NominativoDocumenti, ''), k.NominativoVisualizzato, d.Cliente), k.ID is not null,"
                  " (select count(*) from DDTRighe r where r.DDT_ID = d.Id)"
                  " from Ddt d left join Clienti k on k.ID = d.Cliente_ID"
                  " where d.Fatturato = 0 and d.Data >= ? and d.Data < ?"_s;
    // The upper bound is the day after `a`, excluded, so a time of day stored in Data does not
    // drop the last day: with `a` at 31/12/2026, a delivery at 15:30 that day is still in.
    QVariantList p{bv::dateText(da), bv::dateText(a.addDays(1))};
    if (cliente) {
        sql += u" and d.Cliente_ID = ?"_s;
        p << cliente;
    }
    // FatturaDDT compares neighbours only, so customer must come first and date second, or one
    // month's documents would split into several invoices.
    QSqlQuery q = c.select(sql + u" order by ifnull(d.Cliente_ID, 0), d.Data, d.Numero, d.Id"_s, p);
    std::vector<DDT> v;
    // Values go in by position and must follow the fields of DDT; Data is used twice, in the text
    // of scelta and as the date.
    while (q.next())
        v.push_back({q.value(0).toLongLong(), TestoScelta(q.value(1), q.value(2)), q.value(3).toLongLong(),
                     q.value(4).toString(), q.value(5).toBool(), q.value(6).toInt(), bv::parseDbDateTime(q.value(2)).date()});
    return v;
}

void scarta(EsitoFatturazioneDDT& e, const DDT& d, const QString& motivo) { e.scartati.push_back({d.scelta, d.nome, motivo}); }

// The customer's name, split payment and the like, as choosing the customer in the editor writes
// them. The terms are given once the invoice's total is known (AssegnaTerminiDocumento).
void datiCliente(bv::Connection& c, FatturaDaDDT& f, qint64 cliente)
{
    QVariantMap dati = DatiClienteDocumento(c, int(cliente), opzioneBool(opz::RitenutaAcconto, c));
    dati.remove(u"ModPagamento_Id"_s);
    // Columns and values are collected in the same pass so that each placeholder meets its value;
    // the invoice's ID is appended last, for the where clause.
    QStringList colonne;
    QVariantList p;
    for (auto it = dati.begin(); it != dati.end(); ++it) {
        colonne << it.key() + u" = ?"_s;
        p << it.value();
    }
    p << f.id;
    c.exec(u"update fattura set %1 where ID = ?"_s.arg(colonne.join(u", ")), p);
}

// One customer's invoice of one month, in one immediate transaction: the documents are read again
// under the lock, so those another workstation took meanwhile are left out. Empty when nothing was
// left.
std::optional<FatturaDaDDT> fatturaGruppo(bv::Connection& c, const RichiestaFatturazioneDDT& r,
                                          const std::vector<DDT>& visti, EsitoFatturazioneDDT& e)
{
    const TipoDocumento& tipo = fatturaVendita();
    const QDate primo(visti.front().data.year(), visti.front().data.month(), 1);
    bv::Connection::Transaction tx(c);
    // The second read covers only this group's share of the request. With da 10/12, a 15/01 and
    // invoices dated 31/12, the December group is read from max(10/12, 01/12) = 10/12 to
    // min(15/01, 31/12, 31/12) = 31/12.
    const std::vector<DDT> ora = daFatturare(c, std::max(r.da, primo),
                                             std::min({r.a, primo.addMonths(1).addDays(-1), r.data}), visti.front().cliente);
    // Documents seen in the first read but absent now are reported. The reverse is not
    // symmetrical: one that has appeared since is in `ora` and is invoiced with the rest.
    QSet<qint64> ancora;
    for (const DDT& d : ora) ancora.insert(d.id);
    for (const DDT& d : visti)
        if (!ancora.contains(d.id)) scarta(e, d, u"fatturato nel frattempo da un'altra postazione"_s);
    std::vector<DDT> conRighe;
    for (const DDT& d : ora) {
        if (d.righe > 0) conRighe.push_back(d);
        else scarta(e, d, u"il DDT non ha righe"_s);
    }
    // Checked before CreaDocumento, so a group with nothing to bill does not use up an invoice
    // number.
    if (conRighe.empty()) return std::nullopt;

    FatturaDaDDT f;
    f.id = CreaDocumento(c, tipo, {.serie = r.serie, .data = r.data});
    datiCliente(c, f, conRighe.front().cliente);
    const ContestoImportazione ctx{.oggi = r.data};
    for (const DDT& d : conRighe) {
        // A negative result means this document could not be taken; it is reported and the others
        // still go into the invoice.
        if (ImportaDocumento(c, tipo, importaDDT(), f.id, d.id, ctx) < 0) {
            scarta(e, d, u"fatturato nel frattempo da un'altra postazione"_s);
            continue;
        }
        f.ddt << d.scelta;
    }
    // The header exists by now, but returning ahead of the commit means an invoice with no
    // documents is not committed.
    if (f.ddt.isEmpty()) return std::nullopt;
    // The customer's terms (else the firm's) spread once the total is known, as choosing them in the
    // editor does; an invoice left owing in no instalment is named at the end.
    const TerminiDocumento termini = AssegnaTerminiDocumento(c, tipo, f.id);
    f.senzaScadenze = termini.senzaScadenze;
    f.avvisi << termini.avvisi;
    // Number, series and total were settled by the calls above, so they are read back from the
    // stored row. The name falls back to the one on the first document when the header has none.
    const QSqlRecord t = c.firstRow(u"select Num, SerieFatturazione, TotFattura, Cliente from fattura where ID = ?"_s, {f.id});
    f.numero = t.value(0).toInt();
    f.serie = t.value(1).toString();
    f.totale = t.value(2).toDouble();
    f.cliente = t.value(3).toString().isEmpty() ? conRighe.front().nome : t.value(3).toString();
    tx.commit();
    return f;
}

}  // namespace

// Each pass of the main loop handles one run of documents with the same customer and month. A
// document ends up in an invoice's ddt list or in scartati with a reason.
EsitoFatturazioneDDT FatturaDDT(bv::Connection& c, const RichiestaFatturazioneDDT& r)
{
    EsitoFatturazioneDDT e;
    // A delivery dated after the invoice has not happened yet on the invoice's day: it waits for
    // an invoice of its own date.
    std::vector<DDT> tutti;
    for (DDT& d : daFatturare(c, r.da, r.a)) {
        if (d.data > r.data)
            scarta(e, d, u"la data del DDT è successiva a quella della fattura (%1)"_s.arg(r.data.toString(u"dd/MM/yyyy"_s)));
        else
            tutti.push_back(std::move(d));
    }
    const QString senzaCliente = u"il cliente del DDT non è in archivio"_s;
    // "Annulla" at the busy archive's question ends the run: what is left is said, not tried.
    const auto interrompi = [&](size_t da) {
        e.interrotto = true;
        // Documents whose customer is not in the archive keep that reason, because running the
        // procedure again would not invoice them as they are.
        for (size_t k = da; k < tutti.size(); ++k)
            scarta(e, tutti[k], tutti[k].clienteInArchivio ? u"non fatturato: il lavoro è stato interrotto"_s : senzaCliente);
    };
    for (size_t i = 0; i < tutti.size();) {
        // `fine` stops one past the run: customer 7 with deliveries on 03/12, 20/12 and 08/01
        // gives the runs [0, 2) and [2, 3).
        size_t fine = i;
        while (fine < tutti.size() && tutti[fine].cliente == tutti[i].cliente && tutti[fine].mese() == tutti[i].mese()) ++fine;
        const std::vector<DDT> gruppo(tutti.begin() + qsizetype(i), tutti.begin() + qsizetype(fine));
        // Looking at the first document is enough, since the whole run shares one customer key.
        if (!gruppo.front().clienteInArchivio) {
            for (const DDT& d : gruppo) scarta(e, d, senzaCliente);
            i = fine;
            continue;
        }
        // A customer whose invoice the archive refuses is reported; the others are still invoiced.
        const size_t prima = e.scartati.size();
        std::optional<FatturaDaDDT> f;
        try {
            f = fatturaGruppo(c, r, gruppo, e);
        } catch (const bv::ArchivioOccupato&) {
            // Drops the reasons fatturaGruppo had added before it failed; interrompi then names
            // the group's documents again, and without this some would be listed twice.
            e.scartati.resize(prima);
            interrompi(i);
            break;
        } catch (const bv::DbError& err) {
            // The failure concerns the whole group, so its partial reasons give way to the
            // archive's message, once per document.
            e.scartati.resize(prima);
            for (const DDT& d : gruppo) scarta(e, d, err.message());
        }
        // Moves on before the checks below, so that a refused or empty group is not tried again
        // forever.
        i = fine;
        // No invoice, whether from an error or because nothing was left: the reasons are in
        // scartati already.
        if (!f) continue;
        e.fatture.push_back(*f);
        // An invoice the export would refuse is named now, while the user can still mend it. One
        // without instalments is named already, and the export would only say so again.
        QStringList& avvisi = e.fatture.back().avvisi;
        if (f->senzaScadenze) continue;
        try {
            if (const QString rifiuto = RifiutoFatturaPA(c, fatturaVendita(), f->id); !rifiuto.isEmpty())
                avvisi << u"la fattura elettronica non può essere esportata: "_s + rifiuto;
        } catch (const bv::ArchivioOccupato& err) {
            avvisi << u"la fattura elettronica non è stata verificata: "_s + err.message();
            // Counts from `fine`, not from the start of the group: this invoice is committed and
            // listed, so only the later documents are left undone.
            interrompi(fine);
            break;
        } catch (const bv::DbError& err) {
            // Any other error here costs only the check; the invoice stands and the next group
            // follows.
            avvisi << u"la fattura elettronica non è stata verificata: "_s + err.message();
        }
    }
    return e;
}

QString AvvisoTermineFatturazioneDDT(bv::Connection& c, const RichiestaFatturazioneDDT& r)
{
    // The first seven characters of Data are the year and month, "2026-12", so each month comes
    // once and in order. Documents the run may later leave out, such as those without rows, count
    // here too.
    QSqlQuery q = c.select(u"select distinct substr(Data, 1, 7) from Ddt where Fatturato = 0 and Data >= ? and Data < ?"
                           " order by 1"_s,
                           {bv::dateText(r.da), bv::dateText(r.a.addDays(1))});
    const QLocale it(QLocale::Italian, QLocale::Italy);
    QStringList mesi;
    while (q.next()) {
        const QDate mese = QDate::fromString(q.value(0).toString() + u"-01"_s, Qt::ISODate);
        // The first of the month plus one month and 14 days is the 15th of the next: for December
        // 2026 that is 15/01/2027, so an invoice of that day is in time and one of 16/01 is late.
        if (mese.isValid() && r.data > mese.addMonths(1).addDays(14))
            mesi << it.standaloneMonthName(mese.month()) + u" "_s + QString::number(mese.year());
    }
    if (mesi.isEmpty()) return {};
    // The last month is joined with "e" and the earlier ones with commas: "ottobre 2026, novembre
    // 2026 e dicembre 2026".
    const QString elenco = mesi.size() == 1 ? mesi.front() : QStringList(mesi.mid(0, mesi.size() - 1)).join(u", "_s) + u" e "_s + mesi.back();
    return u"Attenzione: la fattura differita va emessa entro il 15 del mese successivo a quello della consegna"
           " (DPR 633/72, art. 21, comma 4, lettera a).\nCon la data del %1 sono oltre il termine i DDT di %2.\n\n"
           "Creare ugualmente le fatture?"_s.arg(r.data.toString(u"dd/MM/yyyy"_s), elenco);
}

namespace {
// Number 12 in series A reads "12/A"; without a series it is just "12".
QString numeroFattura(const FatturaDaDDT& f) { return QString::number(f.numero) + (f.serie.isEmpty() ? QString() : u"/"_s + f.serie); }
}  // namespace

QString TestoRiepilogoFatturazioneDDT(const EsitoFatturazioneDDT& e, const RichiestaFatturazioneDDT& r)
{
    const QString periodo = u"dal %1 al %2"_s.arg(r.da.toString(u"dd/MM/yyyy"_s), r.a.toString(u"dd/MM/yyyy"_s));
    // Both lists empty means the range held no candidates at all, since a document left out would
    // be in scartati.
    if (e.fatture.empty() && e.scartati.empty()) return u"Nessun DDT da fatturare %1."_s.arg(periodo);
    QStringList righe;
    if (e.interrotto)
        righe << u"Lavoro interrotto: l'archivio è occupato da un'altra postazione. I DDT non fatturati potranno"
                 " essere fatturati rilanciando la procedura."_s << QString();
    righe << u"Fatture create dai DDT %1: %2"_s.arg(periodo).arg(e.fatture.size());
    QStringList senzaScadenze;
    // Collected in a pass of their own because the heading needs their count before the first is
    // listed; they appear again below with their documents.
    for (const FatturaDaDDT& f : e.fatture)
        if (f.senzaScadenze)
            senzaScadenze << u"    Fattura n° %1 - %2 - totale € %3"_s.arg(numeroFattura(f), f.cliente, bv::formatMoney(f.totale));
    if (!senzaScadenze.isEmpty())
        righe << QString()
              << u"Attenzione, fatture senza scadenze: %1 (il loro totale non è tra quelli da incassare: scegliere in"
                 " ciascuna la modalità di pagamento prima di esportarla)"_s.arg(senzaScadenze.size())
              << senzaScadenze;
    for (const FatturaDaDDT& f : e.fatture) {
        // The three texts go through a single arg call, so a percent sign followed by a digit in a
        // customer's name is not taken for a placeholder.
        righe << QString() << u"Fattura n° %1 - %2 - totale € %3"_s.arg(numeroFattura(f), f.cliente, bv::formatMoney(f.totale))
              << u"    DDT "_s + f.ddt.join(u", "_s);
        for (const QString& avviso : f.avvisi) righe << u"    Attenzione: "_s + avviso;
    }
    if (!e.scartati.empty()) {
        righe << QString() << u"DDT non fatturati: %1"_s.arg(e.scartati.size());
        for (const DDTNonFatturato& s : e.scartati)
            righe << u"DDT %1 - %2: %3"_s.arg(s.ddt, s.cliente.isEmpty() ? u"senza cliente"_s : s.cliente, s.motivo);
    }
    return righe.join(u'\n');
}
