/*
 * Computes the VAT settlement of a quarter or a month and stores it in the tables a
 * TipoLiquidazione names. CalcolaLiquidazioneIva gathers documents and takings per rate into
 * FonteLetta records, righePeriodo turns them into signed rows, scriviRighe replaces the period's
 * detail rows, and the header receives totals added from those same rows. Credit passes between
 * periods through the stored headers, so an earlier period must be calculated before the one that
 * follows it. The other public functions propose, delete and check periods, or name a takings
 * source that holds data while the selected one is empty.
 */
#include "accounting/LiquidazioneIva.h"

#include "accounting/Corrispettivi.h"
#include "accounting/PeriodoStampa.h"
#include "accounting/QuoteIva.h"
#include "core/Arithmetic.h"
#include "platform/Statement.h"
#include "platform/Connection.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QSqlRecord>
#include <QSqlQuery>

#include <algorithm>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

// The names are pasted into the SQL as text, so they must be plain identifiers of existing tables
// and columns. `periodiAnno` gives both the length of a period and the kind of settlement period
// passed to the readers.
const TipoLiquidazione LiquidazioneTrimestrale = {
    .testata = "ContabilitaChiusuraIvaTrimestre",
    .righe = "ContabilitaChiusuraIvaTrimestreRighe",
    .righeNonSoggetta = "ContabilitaChiusuraIvaTrimestreRigheNonSoggetta",
    .chiave = "ContabilitaChiusuraIvaTrimestre_ID",
    .colonnaPeriodo = "Trimestre",
    .colonnaCredito = "CreditoResiduoTrimestrePassato",
    .periodiAnno = 4,
    .noteAcquistoArrotondate = true,
};

// Besides names and length, the month differs in one rule: subtracting purchase credit notes
// leaves the difference unrounded (see righePeriodo).
const TipoLiquidazione LiquidazioneMensile = {
    .testata = "ContabilitaChiusuraIvaMensile",
    .righe = "ContabilitaChiusuraIvaMensileRighe",
    .righeNonSoggetta = "ContabilitaChiusuraIvaMensileRigheNonSoggetta",
    .chiave = "ContabilitaChiusuraIvaMensile_ID",
    .colonnaPeriodo = "Mese",
    .colonnaCredito = "CreditoResiduoMesePassato",
    .periodiAnno = 12,
    .noteAcquistoArrotondate = false,
};

// The description written on a settlement line whose rate record is not in the Iva table; the line
// still keeps the record's id.
const char* const kSenzaAliquota = "Aliquota Iva non in archivio";

namespace {

QString nome(const char* s)
{
    return QString::fromLatin1(s);
}

// Stored as two flags, Carico and Corrispettivi; a sales row has both at 0.
enum class Lato : quint8 { Acquisti, Vendite, Corrispettivi };

// What one source holds at one rate. The amounts are added as they come; rounding waits for
// righePeriodo.
struct Somma {
    double imponibile = 0;
    double iva = 0;
    double imponibileEsatto = 0;  // the rows' amounts unrounded: what the non-subject rows sum
};

// The settlement period that holds a sale: the period's own kind.
PeriodoIva periodoIva(const TipoLiquidazione& tipo)
{
    // Twelve periods a year mean months; any other number is taken as quarters.
    return tipo.periodiAnno == 12 ? PeriodoIva::Mese : PeriodoIva::Trimestre;
}

struct Aliquota {
    qint64 id;
    QString descrizione;
    // Decides which of the two detail tables the rate's rows go to.
    bool nonSoggetta;
};

// The order by description is also the order of the lines within each source, since righePeriodo
// walks this list.
std::vector<Aliquota> aliquote(bv::Connection& c)
{
    std::vector<Aliquota> out;
    QSqlQuery q = c.select(u"select ID, Descrizione, Pa_Natura_Codice from Iva order by Descrizione"_s);
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString(), NaturaNonSoggetta(q.value(2).toString())});
    return out;
}

// One detail line ready to be written. Here `iva` is the id of the rate record, whereas in Somma
// it is an amount of tax.
struct Riga {
    qint64 iva;
    QString descrizione;
    Lato lato;
    double imponibile;
    double imposta;
};

// A source with its rows summed per rate.
struct FonteLetta {
    Lato lato;
    // The sums of a credit-note source are kept as read; this flag makes righePeriodo subtract
    // them.
    bool sottrae;
    QHash<qint64, Somma> somme;
};

// The rows of the period from its sources, in the order they are written: per source, per rate
// in the rates' order; a credit note goes onto the row its side has for the rate, or makes one.
std::vector<Riga> righePeriodo(const std::vector<FonteLetta>& fonti, const std::vector<Aliquota>& rate, bool nonSoggette,
                               const TipoLiquidazione& tipo)
{
    std::vector<Riga> righe;
    // Credit notes look for a row already made, so their source must come after the invoices of
    // the same side.
    for (const FonteLetta& f : fonti) {
        // Non-subject rows: only sales credit notes are rounded, in quarters and months alike.
        const bool arrotonda = f.lato == Lato::Vendite || (!nonSoggette && tipo.noteAcquistoArrotondate);
        for (const Aliquota& a : rate) {
            // Each rate belongs to one pass only, subject or non-subject, so no amount reaches
            // both tables.
            if (a.nonSoggetta != nonSoggette) continue;
            const auto trovata = f.somme.constFind(a.id);
            // A rate the source never met gives no line; one whose amounts add up to zero still
            // does.
            if (trovata == f.somme.cend()) continue;
            // The non-subject rows sum the rows' amounts as stored, unrounded.
            Somma somma = *trovata;
            if (nonSoggette) somma.imponibile = somma.imponibileEsatto;
            const Somma* s = &somma;
            if (f.sottrae) {
                // The side is compared as well as the rate: a sales credit note must not lower the
                // takings row at the same rate.
                auto r = std::find_if(righe.begin(), righe.end(), [&](const Riga& x) { return x.iva == a.id && x.lato == f.lato; });
                if (r != righe.end()) {
                    r->imponibile -= s->imponibile;
                    r->imposta -= s->iva;
                    // Without this step the difference keeps its extra decimals: in a month, a
                    // purchase row of 100.00 less credit notes of 10.005 stays 89.995, while a
                    // quarter rounds it to cents.
                    if (arrotonda) {
                        r->imponibile = ArrotondaDueDecimali(r->imponibile);
                        r->imposta = ArrotondaDueDecimali(r->imposta);
                    }
                    continue;
                }
                // No invoice of the side has this rate, so the credit stands alone as a negative
                // row: 50 with 11 of tax becomes -50 and -11. A new row is rounded whatever
                // `arrotonda` says.
                righe.push_back({a.id, a.descrizione, f.lato, ArrotondaDueDecimali(-s->imponibile), ArrotondaDueDecimali(-s->iva)});
            } else {
                righe.push_back({a.id, a.descrizione, f.lato, ArrotondaDueDecimali(s->imponibile), ArrotondaDueDecimali(s->iva)});
            }
        }
    }
    return righe;
}

// A document that holds figures at no rate of the table.
struct DocumentoSenzaAliquota {
    DocumentiIva documenti;
    qint64 id;
};

// The documents of the period per rate, each at the figures of its own VAT summary, as its
// register line holds them. Split-payment sales are settled by the customer: left out; so is what
// an invoice holds of sales the takings of another period taxed. Those with figures at a rate
// record the table does not hold (`aliquote`) are noted in `senzaAliquota`.
std::vector<FonteLetta> documentiPeriodo(bv::Connection& c, const QVariantList& limiti, PeriodoIva periodo,
                                         const QSet<qint64>& aliquote, std::vector<DocumentoSenzaAliquota>& senzaAliquota)
{
    // The order is binding: each credit-note source follows the invoices it is subtracted from.
    // The split-payment condition applies to sales and their credit notes, not to purchases.
    const struct {
        DocumentiIva documenti;
        Lato lato;
        bool sottrae;
        const char* condizione;
    } fonti[] = {
        {DocumentiIva::FattureAcquisto, Lato::Acquisti, false, ""},
        {DocumentiIva::NoteAcquisto, Lato::Acquisti, true, ""},
        {DocumentiIva::FattureVendita, Lato::Vendite, false, "fattura.ScissionePagamenti = 0"},
        {DocumentiIva::NoteVendita, Lato::Vendite, true, "fattura.ScissionePagamenti = 0"},
    };
    std::vector<FonteLetta> lette;
    for (const auto& f : fonti) {
        FonteLetta letta{f.lato, f.sottrae, {}};
        for (const QuotaDocumento& q : QuoteIvaPeriodo(c, f.documenti, limiti, periodo, QLatin1String(f.condizione),
                                                                 Ripartizione::PerCodiceIva)) {
            // Skipped before the rate check too, so a share the takings already taxed cannot get
            // its document reported.
            if (q.giaTassata) continue;
            // Compares only with the last document noted, which keeps a document with two unknown
            // rates to one entry as long as its shares come one after the other.
            if (!aliquote.contains(q.quota.codiceIva) &&
                (senzaAliquota.empty() || senzaAliquota.back().id != q.documento || senzaAliquota.back().documenti != f.documenti))
                senzaAliquota.push_back({f.documenti, q.documento});
            // A share at an unknown rate is summed all the same; aliquoteMancanti later finds its
            // key and gives it a line.
            Somma& s = letta.somme[q.quota.codiceIva];
            s.imponibile += q.quota.imponibile;
            s.imponibileEsatto += q.quota.imponibile;
            s.iva += q.quota.imposta;
        }
        lette.push_back(std::move(letta));
    }
    return lette;
}

// The day receipts of the period per rate, from the source the option names.
QHash<qint64, Somma> corrispettiviPeriodo(bv::Connection& c, int opzione, PeriodoIva periodo, const QVariantList& limiti)
{
    // The takings have no separate unrounded figure, so the same taxable amount fills both fields.
    QHash<qint64, Somma> somme;
    for (const auto& [iva, cifre] : CorrispettiviPerAliquota(c, opzione, periodo, limiti))
        somme.insert(iva, {cifre.imponibile, cifre.imposta, cifre.imponibile});
    return somme;
}

// The rate records the sources hold that the table does not (a row stored without a rate, or at one
// since deleted): each is settled on a line of its own rather than dropped, after the table's.
std::vector<Aliquota> aliquoteMancanti(const std::vector<FonteLetta>& fonti, const QSet<qint64>& aliquote)
{
    // A set, because several sources may hold the same unknown rate: it gets one entry, and the
    // entries come in order of id.
    std::set<qint64> mancanti;
    for (const FonteLetta& f : fonti)
        for (auto it = f.somme.cbegin(); it != f.somme.cend(); ++it)
            if (!aliquote.contains(it.key())) mancanti.insert(it.key());
    std::vector<Aliquota> out;
    // Marked as subject, so their amounts go into the main rows and the period's totals.
    for (qint64 id : mancanti) out.push_back({id, QString::fromUtf8(kSenzaAliquota), false});
    return out;
}

// The documents and takings counted at a rate the table does not hold, as the user finds them.
QStringList nomiSenzaAliquota(bv::Connection& c, const std::vector<DocumentoSenzaAliquota>& documenti, int opzione,
                              const QSet<qint64>& aliquote, const QVariantList& periodo)
{
    QStringList nomi;
    for (const DocumentoSenzaAliquota& d : documenti) {
        const bool acquisto = d.documenti == DocumentiIva::FattureAcquisto || d.documenti == DocumentiIva::NoteAcquisto;
        const bool nota = d.documenti == DocumentiIva::NoteAcquisto || d.documenti == DocumentiIva::NoteVendita;
        // Purchases are named by their loading number, or by the progressive one when that is
        // null; sales by Num. The date format passes through arg() untouched because no digit
        // follows its percent signs.
        const QSqlRecord r = c.firstRow(u"select %1, strftime('%d/%m/%Y', Data) from fattura where ID = ?"_s.arg(
                                            acquisto ? u"ifnull(NumeroCarico, ProgressivoCarico)"_s : u"Num"_s),
                                        {d.id});
        const QString tipo = nota ? (acquisto ? u"Nota di credito del fornitore"_s : u"Nota di credito"_s)
                                  : (acquisto ? u"Fattura di acquisto"_s : u"Fattura"_s);
        nomi << u"%1 n° %2 del %3"_s.arg(tipo, r.value(0).toString(), r.value(1).toString());
    }
    // The takings' rows as the settlement read them: the rate record first, the sale's key fifth.
    const QByteArray sql = sqlCorrispettivi(opzione).toUtf8();
    bv::Statement q(c, sql.constData());
    q.lega(periodo);
    // A sale with several rows at unknown rates is named once; the set also puts the names in
    // order of key.
    std::set<qint64> vendite;
    // Cash-book entries are only counted, and reported together in one closing line.
    int movimenti = 0;
    while (q.passo()) {
        // The same test the settlement applies, so only rows whose rate record is missing from the
        // table are reported.
        if (aliquote.contains(q.colInt(0))) continue;
        if (opzione == 1 || opzione == 2) vendite.insert(q.colInt(4));
        else ++movimenti;
    }
    for (qint64 v : vendite) {
        const QSqlRecord r =
            opzione == 2 ? c.firstRow(u"select Numero, strftime('%d/%m/%Y', Data) from RegCassaTestata where ID = ?"_s, {v})
                         : c.firstRow(u"select Descrizione, strftime('%d/%m/%Y', Data) from Movimenti where Id = ?"_s, {v});
        // Both values go in with a single arg() call, so a description that itself contains "%2"
        // is not filled in again.
        nomi << (opzione == 2 ? u"Scontrino n° %1 del %2"_s : u"Scarico \"%1\" del %2"_s).arg(r.value(0).toString(), r.value(1).toString());
    }
    if (movimenti > 0) nomi << u"%1 corrispettivi di prima nota"_s.arg(movimenti);
    return nomi;
}

// Replaces the period's rows rather than adding to them, so a period can be calculated again; an
// empty list simply leaves it without rows.
void scriviRighe(bv::Connection& c, const char* tabella, const char* chiave, qint64 id, const std::vector<Riga>& righe)
{
    c.exec(u"delete from %1 where %2 = ?"_s.arg(nome(tabella), nome(chiave)), {id});
    const QString sql = u"insert into %1 (%2, Iva_ID, IvaDescrizione, Carico, Corrispettivi, TotaleImponibile, TotaleIva) "
                        "values (?, ?, ?, ?, ?, ?, ?)"_s.arg(nome(tabella), nome(chiave));
    for (const Riga& r : righe)
        c.exec(sql, {id, r.iva, r.descrizione, r.lato == Lato::Acquisti ? 1 : 0, r.lato == Lato::Corrispettivi ? 1 : 0,
                     r.imponibile, r.imposta});
}

// Adds the rows as they are written, not the source amounts, so that the header agrees with its
// detail lines. The sum is rounded again to drop the residue of adding binary fractions;
// `imponibileEsatto` stays 0 in the result.
Somma totale(const std::vector<Riga>& righe, Lato lato)
{
    Somma s;
    for (const Riga& r : righe)
        if (r.lato == lato) {
            s.imponibile += r.imponibile;
            s.iva += r.imposta;
        }
    return {ArrotondaDueDecimali(s.imponibile), ArrotondaDueDecimali(s.iva)};
}

}  // namespace

// An exact comparison: an empty code, or "N2" without its subdivision, counts as subject.
bool NaturaNonSoggetta(const QString& codice)
{
    return codice == "N2.1"_L1 || codice == "N2.2"_L1;
}

// Both days are included. Quarter 2 of 2024: 3 months per period, first day 1 April, three months
// on is 1 July, one day back is 30 June. A number or year out of range gives invalid dates, which
// callers must test through `primo`.
LimitiPeriodo limitiPeriodo(const TipoLiquidazione& tipo, int anno, int numero)
{
    if (numero < 1 || numero > tipo.periodiAnno || anno < 1 || anno > 9999) return {};
    const int mesi = 12 / tipo.periodiAnno;
    const QDate primo(anno, (numero - 1) * mesi + 1, 1);
    const QDate ultimo = primo.addMonths(mesi).addDays(-1);
    return {primo, ultimo};
}

// Returns false, before writing anything, when the period does not exist, lacks its year or
// number, or has a number out of range. `senzaAliquota` may be null; otherwise it ends up empty
// unless some figure sits at a rate missing from the table.
bool CalcolaLiquidazioneIva(bv::Connection& c, const TipoLiquidazione& tipo, qint64 idPeriodo, QStringList* senzaAliquota)
{
    // Done before any early return, so the caller never sees names left from an earlier
    // calculation.
    if (senzaAliquota) senzaAliquota->clear();
    bv::Connection::Transaction tx(c);
    const QSqlRecord p = c.firstRow(u"select Anno, %1 from %2 where Id = ?"_s.arg(nome(tipo.colonnaPeriodo), nome(tipo.testata)),
                                    {idPeriodo});
    if (p.isEmpty() || p.value(0).isNull() || p.value(1).isNull()) return false;
    const int anno = p.value(0).toInt();
    const int numero = p.value(1).toInt();
    const LimitiPeriodo limiti = limitiPeriodo(tipo, anno, numero);
    if (!limiti.primo.isValid()) return false;

    // The credit the previous period leaves, as stored now.
    const int annoPrima = numero == 1 ? anno - 1 : anno;
    // The first period follows the last of the year before: quarter 1 of 2024 looks for quarter 4
    // of 2023.
    const int numeroPrima = numero == 1 ? tipo.periodiAnno : numero - 1;
    double credito = 0;
    const QSqlRecord prima = c.firstRow(u"select %1, TotaleIvaDebito, TotaleIvaCredito from %2 where Anno = ? and %3 = ?"_s.arg(
                                            nome(tipo.colonnaCredito), nome(tipo.testata), nome(tipo.colonnaPeriodo)),
                                        {annoPrima, numeroPrima});
    // With no header for the previous period nothing is carried in; older periods are not
    // searched.
    if (!prima.isEmpty()) {
        // Credit carried in plus credit of the period less its debit: 100 + 50 - 120 leaves 30. A
        // negative result is tax due and is not carried on.
        const double d = prima.value(0).toDouble() + prima.value(2).toDouble() - prima.value(1).toDouble();
        if (d > 0) credito = d;
    }

    // Documents of the last day count whatever their time of day.
    const QVariantList periodo{bv::dateText(limiti.primo), bv::dateTimeText(QDateTime(limiti.ultimo, QTime(23, 59, 59)))};
    const int opzione = c.scalar(u"select TipologiaContabilitaCorrispettivi_Id from opzioni limit 1"_s).toInt();
    std::vector<Aliquota> rate = aliquote(c);
    // Holds the ids of the table alone; it must not gain the missing ones, since the search for
    // them and the naming of their documents test against it.
    QSet<qint64> codici;
    for (const Aliquota& a : rate) codici.insert(a.id);

    // Each source is read once; the non-subject rows come from the documents' sources too.
    std::vector<DocumentoSenzaAliquota> documentiSenzaAliquota;
    std::vector<FonteLetta> lette = documentiPeriodo(c, periodo, periodoIva(tipo), codici, documentiSenzaAliquota);
    // Must be the last source added, because it is taken off again by position before the
    // non-subject pass.
    lette.push_back({Lato::Corrispettivi, false, corrispettiviPeriodo(c, opzione, periodoIva(tipo), periodo)});
    const std::vector<Aliquota> mancanti = aliquoteMancanti(lette, codici);
    // Naming the documents reads the takings a second time, so it is done only when a rate is
    // missing and the caller wants the list.
    if (!mancanti.empty() && senzaAliquota)
        *senzaAliquota = nomiSenzaAliquota(c, documentiSenzaAliquota, opzione, codici, periodo);
    // Has to precede righePeriodo, which visits only the rates in this list and would otherwise
    // leave the unknown ones out.
    rate.insert(rate.end(), mancanti.begin(), mancanti.end());
    const std::vector<Riga> righe = righePeriodo(lette, rate, false, tipo);
    // The takings take no part in the non-subject rows, in line with the fixed 0 the header gets
    // for them.
    lette.pop_back();
    const std::vector<Riga> nonSoggette = righePeriodo(lette, rate, true, tipo);
    scriviRighe(c, tipo.righe, tipo.chiave, idPeriodo, righe);
    scriviRighe(c, tipo.righeNonSoggetta, tipo.chiave, idPeriodo, nonSoggette);

    // Taken from the subject rows only; the non-subject ones enter the header as two taxable
    // amounts of their own.
    const Somma acquisti = totale(righe, Lato::Acquisti);
    const Somma vendite = totale(righe, Lato::Vendite);
    const Somma corrispettivi = totale(righe, Lato::Corrispettivi);
    // The credit carried in has its own column and is not mixed into TotaleIvaCredito, because the
    // next period adds the two. The debit joins sales and takings: 220 and 44 give 264.
    c.exec(u"update %1 set %2 = ?, AcquistiImponibile = ?, AcquistiImposta = ?, VenditaImponibile = ?, VenditaImposta = ?, "
           "CorrispettiviImponibile = ?, CorrispettiviImposta = ?, TotaleIvaDebito = ?, TotaleIvaCredito = ?, "
           "AcquistiImponibileNonSoggetta = ?, VenditaImponibileNonSoggetta = ?, CorrispettiviImponibileNonSoggetta = 0 "
           "where Id = ?"_s.arg(nome(tipo.testata), nome(tipo.colonnaCredito)),
           {credito, acquisti.imponibile, acquisti.iva, vendite.imponibile, vendite.iva, corrispettivi.imponibile,
            corrispettivi.iva, ArrotondaDueDecimali(vendite.iva + corrispettivi.iva), acquisti.iva,
            totale(nonSoggette, Lato::Acquisti).imponibile, totale(nonSoggette, Lato::Vendite).imponibile, idPeriodo});
    tx.commit();
    return true;
}

// Only proposes the values and stores nothing. With no period on file it gives number 1 of
// `annoCorrente` with no credit; otherwise the year comes from the last period, not from the
// current date.
NuovoPeriodo ProssimoPeriodoIva(bv::Connection& c, const TipoLiquidazione& tipo, int annoCorrente)
{
    NuovoPeriodo n{annoCorrente, 1, 0};
    // The last in the list's order (year, then number).
    const QSqlRecord ultimo = c.firstRow(u"select Anno, %1, TotaleIvaDebito, TotaleIvaCredito, %3 from %2 "
                                         "order by Anno desc, %1 desc limit 1"_s.arg(nome(tipo.colonnaPeriodo), nome(tipo.testata),
                                                                                     nome(tipo.colonnaCredito)));
    if (ultimo.isEmpty() || ultimo.value(1).isNull()) return n;
    const int numero = ultimo.value(1).toInt();
    const double debito = qMax(0.0, ultimo.value(2).toDouble());
    const double credito = qMax(0.0, ultimo.value(3).toDouble());
    n.anno = ultimo.value(0).toInt();
    n.numero = numero + 1;
    // After the last number the year turns: month 12 of 2024 is followed by month 1 of 2025.
    if (numero >= tipo.periodiAnno) {
        n.anno += 1;
        n.numero = 1;
    }
    // What the last period carried in is still owed back, as "Calcola" counts it.
    const double lascia = qMax(0.0, ultimo.value(4).toDouble()) + credito - debito;
    // For example 30 carried in, 50 of credit and 120 of debit give -40, so nothing passes on.
    n.credito = lascia > 0 ? lascia : 0;
    return n;
}

// Removes the header together with the rows of both detail tables that point to it. A later period
// keeps the credit it has stored until it is calculated again.
void EliminaPeriodoIva(bv::Connection& c, const TipoLiquidazione& tipo, qint64 idPeriodo)
{
    bv::Connection::Transaction tx(c);
    for (const char* t : {tipo.righe, tipo.righeNonSoggetta})
        c.exec(u"delete from %1 where %2 = ?"_s.arg(nome(t), nome(tipo.chiave)), {idPeriodo});
    c.exec(u"delete from %1 where Id = ?"_s.arg(nome(tipo.testata)), {idPeriodo});
    tx.commit();
}

// The period's own id is excluded so that saving it unchanged is no clash; for one not stored yet,
// pass an id that no row has.
bool PeriodoIvaDuplicato(bv::Connection& c, const TipoLiquidazione& tipo, qint64 idPeriodo, int anno, int numero)
{
    return c.scalar(u"select count(*) from %1 where Anno = ? and %2 = ? and Id <> ?"_s.arg(nome(tipo.testata),
                                                                                         nome(tipo.colonnaPeriodo)),
                    {anno, numero, idPeriodo})
               .toInt() > 0;
}

// An empty result means that the selected source has rows in the period, that no source has any,
// or that the period is invalid. Otherwise it names a source that holds takings the settlement
// does not read.
QString CorrispettiviNonContati(bv::Connection& c, const TipoLiquidazione& tipo, int anno, int numero)
{
    const LimitiPeriodo limiti = limitiPeriodo(tipo, anno, numero);
    if (!limiti.primo.isValid()) return {};
    const QVariantList periodo{bv::dateText(limiti.primo), bv::dateTimeText(QDateTime(limiti.ultimo, QTime(23, 59, 59)))};
    // Counts with the query the settlement itself uses, over the same two bounds, so both agree on
    // what belongs to the period.
    const auto righe = [&](int fonte) {
        return c.scalar(u"select count(*) from (%1)"_s.arg(sqlCorrispettivi(fonte)), periodo).toInt();
    };
    const QVariant opzione = c.scalar(u"select TipologiaContabilitaCorrispettivi_Id from opzioni limit 1"_s);
    const int scelta = opzione.toInt();
    if (righe(scelta) > 0) return {};
    // Any value but 1 and 2 reads the cash book.
    const int letta = scelta == 1 || scelta == 2 ? scelta : 3;
    // The order decides which source is named when several hold rows: receipts, then unloadings,
    // then the cash book.
    for (int fonte : {2, 1, 3}) {
        // The source in use was already found empty, so it is passed over without a second query.
        if (fonte == letta || righe(fonte) == 0) continue;
        const QString nome = c.scalar(u"select Descrizione from TipologiaContabilitaCorrispettivi where Id = ?"_s, {fonte}).toString();
        // A source without a description is still reported, by its number, as in "fonte 2"; an
        // empty text would read as nothing to report.
        return nome.isEmpty() ? u"fonte %1"_s.arg(fonte) : nome;
    }
    return {};
}
