/*
 * Turns a document's rows into the taxable amount, VAT and total kept in its header. The rows are
 * grouped per VAT rate by RiepilogaIva, reduced to a SommeRighe, then rounded and completed with
 * withholding and stamp by CalcolaTotali or CalcolaTotaliAcquisto. AggiornaTotaliRighe is the way
 * in after a row change; it runs the kind's own routine or AggiornaTotaliDocumento, which branches
 * on the variant. The totals are range-checked before the header update, inside the transaction,
 * so a refused amount is never written.
 */
#include "Totali.h"

#include "Contratti.h"
#include "RiepilogoIva.h"
#include "Scadenze.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// The amount that bears the stamp duty: the rates charged no VAT, by nature.
double soggettoBollo(const RiepilogoIva& r)
{
    // Entries of 200.00 at 22 %, 100.00 at 0 % with N4 and 50.00 at 0 % with N3.1 give 100.00: the
    // first is charged VAT, the last is exempted by its nature.
    SommaDenaro s;
    for (const VoceRiepilogoIva& v : r.voci)
        if (v.aliquota == 0 && NaturaSoggettaBollo(v.natura)) s.aggiungi(v.imponibile);
    return s.arrotondata();
}

}  // namespace

void ControllaTotaliDocumento(const TotaliDocumento& t)
{
    // Withholding and stamp are not checked on their own; they count only through TotFattura.
    for (const double v : {t.TotImponibile, t.TotImposta, t.TotFattura}) ControllaTotaleDocumento(v);
}

bool NaturaSoggettaBollo(const QString& natura)
{
    // Normalised first, so " n3.1 " matches like "N3.1".
    const QString n = natura.trimmed().toUpper();
    static const QStringList esenti{u"N3.1"_s, u"N3.2"_s, u"N5"_s, u"N7"_s};
    // The four codes must match in full, while N6 matches as a prefix and so covers N6 and N6.1
    // onwards. N3.3, or a bare N3, is in neither group and bears the duty.
    return !esenti.contains(n) && !n.startsWith(u"N6"_s);
}

double ImponibileSoggettoBollo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // Reads the rows afresh and writes nothing; it shares soggettoBollo with the totals, so both
    // apply the same rule.
    return soggettoBollo(RiepilogaIva(RigheIvaDocumento(c, tipo, documentoId)));
}

SommeRighe SommeRiepilogo(const RiepilogoIva& riepilogo)
{
    // Filled by position: the order must follow the members of SommeRighe, all doubles, or a swap
    // would compile unnoticed.
    return {riepilogo.imponibile, riepilogo.imposta, soggettoBollo(riepilogo)};
}

SommeRighe SommaRigheDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, VarianteTotali variante)
{
    SommeRighe s = SommeRiepilogo(RiepilogaIva(RigheIvaDocumento(c, tipo, documentoId)));
    // Other variants carry no amount for the duty; at 0, bolloDovuto is false for any limit of 0
    // or more.
    if (variante != VarianteTotali::Completa && variante != VarianteTotali::Testata) s.soggettoBollo = 0;
    return s;
}

SommeRighe SommaRighe(bv::Connection& c, const QString& righe, const QString& condizione, const QVariantList& parametri,
                      VarianteTotali variante)
{
    // Rows of the full variants count only with a quantity; purchase rows take four discounts.
    const bool acquisto = variante == VarianteTotali::Acquisto;
    // The three literal zeros keep the column positions equal in both variants, so the rate is
    // always column 6. The brackets around the condition keep an "or" inside it from escaping the
    // quantity test.
    QSqlQuery q = c.select(u"select Um, ValoreUnitario, Sconto, %1, ifnull(AliquotaIva, 0) from %2 where (%3)%4"_s.arg(
                               acquisto ? u"Sconto2, Sconto3, Sconto4"_s : u"0, 0, 0"_s, righe, condizione,
                               acquisto ? QString() : u" and Um is not null"_s),
                           parametri);
    std::vector<RigaIva> r;
    while (q.next()) {
        // A null quantity, price or discount reads as 0.
        const auto v = [&](int i) { return q.value(i).toDouble(); };
        RigaIva riga;
        riga.aliquota = v(6);
        // The discounts go first, then the price (column 1) and the quantity (column 0), the
        // reverse of the select's order.
        riga.imponibile = CalcolaImponibileRiga(0, v(2), v(3), v(4), v(5), v(1), v(0));
        // VAT is left unrounded on the row: 200 at 22 gives 200 * 0.01 * 22 = 44.
        if (riga.aliquota > 0) riga.imposta = (riga.imponibile * 0.01) * riga.aliquota;
        r.push_back(riga);
    }
    const RiepilogoIva riepilogo = RiepilogaIva(r);
    // The select reads no nature, so no amount bearing the duty can be told apart here.
    return {riepilogo.imponibile, riepilogo.imposta, 0};
}

OpzioniTotali OpzioniTotali::leggi(bv::Connection& c)
{
    OpzioniTotali o;
    o.ritenutaAcconto = opzioneBool(opz::RitenutaAcconto, c);
    o.marcaDaBollo = opzioneBool(opz::MarcaDaBolloDocumenti, c);
    // A value that does not read as a number becomes 0, and with a limit of 0 any amount from 0.01
    // up is due the stamp.
    o.limiteMarcaBollo = valoreOpzione(Opzione::LimiteMaxMarcaBollo, c).toDouble();
    o.importoMarcaBollo = valoreOpzione(Opzione::ImportoMarcaBollo, c).toDouble();
    o.marcaBolloVirtuale = opzioneBool(opz::MarcaBolloVirtuale, c);
    return o;
}

bool OpzioniTotali::bolloDovuto(double soggettoBollo) const
{
    // Rounding comes before the comparison so that binary noise cannot cross the limit: with a
    // limit of 100, 100.0000001 is not due and 100.01 is.
    return ArrotondaDueDecimali(soggettoBollo) > limiteMarcaBollo;
}

// Touches no database. For example 1000 taxable and 220 VAT, with withholding and no stamp, give
// 1000 + 220 - 200 + 0 = 1020.
TotaliDocumento CalcolaTotali(const SommeRighe& somme, const OpzioniTotali& opzioni, const TestataTotali& testata)
{
    TotaliDocumento t;
    t.TotImponibile = ArrotondaDueDecimali(somme.imponibile);
    t.TotImposta = ArrotondaDueDecimali(somme.imposta);
    // Both the option and the header's flag are needed. On 1234.56 the tax is 246.912, kept as
    // 246.91.
    t.RitenutaAcconto = (opzioni.ritenutaAcconto && testata.ritAccontoAziende)
                            ? ArrotondaDueDecimali(0.01 * t.TotImponibile * 20)
                            : 0.0;
    // The header's own values are the starting point; the block below replaces them only when the
    // option is on.
    t.ImportoMarcaBollo = testata.importoMarcaBollo;
    t.MarcaBolloVirtuale = testata.marcaBolloVirtuale;
    if (opzioni.marcaDaBollo) {
        if (opzioni.bolloDovuto(somme.soggettoBollo)) {
            t.MarcaBolloVirtuale = opzioni.marcaBolloVirtuale;
            t.scriviVirtuale = true;
            t.ImportoMarcaBollo = opzioni.importoMarcaBollo;
        } else {
            // Clears a stamp set earlier once the rows fall to the limit or below; the virtual
            // flag stays as the header had it.
            t.ImportoMarcaBollo = 0;
        }
    }
    // Stored to the cent: a sum of cents in binary floating point may carry noise (35.480000000000004).
    t.TotFattura = ArrotondaDueDecimali(t.TotImponibile + t.TotImposta - t.RitenutaAcconto + t.ImportoMarcaBollo);
    // Checked last, when all three figures are known, and before any caller can write them.
    ControllaTotaliDocumento(t);
    return t;
}

TotaliDocumento AggiornaTotaliTestata(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // Opened before the reads, so the header, rows and update belong to one transaction.
    bv::Connection::Transaction tx(c);
    const QString testata = QString::fromLatin1(tipo.testata.tabella);
    // Decides whether the withholding columns are named at all: for kinds without the flag a
    // literal 0 takes the column's place and the update leaves RitenutaAcconto out.
    const bool ritenuta = tipo.testata.valoriNuovo & ValoriNuovo::RitenutaAcconto;
    const QSqlRecord r = c.firstRow(u"select ifnull(ImportoMarcaBollo, 0), %1 from %2 where ID = ?"_s.arg(
                                        ritenuta ? u"RitAccontoAziende"_s : u"0"_s, testata),
                                    {documentoId});
    // No such header: zero totals are returned, with nothing written to commit.
    if (r.isEmpty()) return {};
    // The last member is false because this routine neither reads nor writes the virtual flag.
    const TotaliDocumento t = CalcolaTotali(SommaRigheDocumento(c, tipo, documentoId, VarianteTotali::Testata),
                                            OpzioniTotali::leggi(c), {r.value(1).toInt() != 0, r.value(0).toDouble(), false});
    // The values must follow the placeholders: the withholding, when present, comes after the
    // total and the ID is last.
    c.exec(u"update %1 set TotImponibile = ?, TotImposta = ?, ImportoMarcaBollo = ?, %2 = ?%3 where ID = ?"_s.arg(
               testata, QString::fromLatin1(tipo.totali.colonna), ritenuta ? u", RitenutaAcconto = ?"_s : QString()),
           ritenuta ? QVariantList{t.TotImponibile, t.TotImposta, t.ImportoMarcaBollo, t.TotFattura, t.RitenutaAcconto,
                                   documentoId}
                    : QVariantList{t.TotImponibile, t.TotImposta, t.ImportoMarcaBollo, t.TotFattura, documentoId});
    tx.commit();
    return t;
}

// Withholding and stamp are taken as given and only the sums and total are rounded: 100 + 22 - 20
// + 2 - 0.01 gives 103.99.
TotaliDocumento CalcolaTotaliAcquisto(const SommeRighe& somme, double ritenutaAcconto, double importoMarcaBollo,
                                      double variazioneTotale)
{
    TotaliDocumento t;
    t.TotImponibile = ArrotondaDueDecimali(somme.imponibile);
    t.TotImposta = ArrotondaDueDecimali(somme.imposta);
    t.RitenutaAcconto = ritenutaAcconto;
    t.ImportoMarcaBollo = importoMarcaBollo;
    t.TotFattura = ArrotondaDueDecimali(t.TotImponibile + t.TotImposta - ritenutaAcconto + importoMarcaBollo + variazioneTotale);
    ControllaTotaliDocumento(t);
    return t;
}

TotaliDocumento AggiornaTotaliDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                                        VarianteTotali variante)
{
    // This variant runs in its own transaction and returns without reaching GeneraScadenze.
    if (variante == VarianteTotali::Testata) return AggiornaTotaliTestata(c, tipo, documentoId);
    // The contract's figures are only repacked here; RitenutaAcconto is not set and stays 0.
    if (variante == VarianteTotali::Contratto) {
        const TotaliContratto k = CalcolaTotaliContratto(c, documentoId);
        return TotaliDocumento{.TotImponibile = k.TotaleImponibile, .TotImposta = k.TotaleImposta,
                               .ImportoMarcaBollo = k.ImportoMarcaBollo, .TotFattura = k.TotaleContratto};
    }
    bv::Connection::Transaction tx(c);
    const QString testata = QString::fromLatin1(tipo.testata.tabella);
    const SommeRighe somme = SommaRigheDocumento(c, tipo, documentoId, variante);
    TotaliDocumento t;
    if (variante == VarianteTotali::Acquisto && tipo.testata.propria) {
        // A header of its own (supplier orders): no withholding, stamp or instalments.
        t = CalcolaTotaliAcquisto(somme, 0, 0);
        c.exec(u"update %1 set TotImponibile = ?, TotImposta = ?, %2 = ? where ID = ?"_s.arg(
                   testata, QString::fromLatin1(tipo.totali.colonna)),
               {t.TotImponibile, t.TotImposta, t.TotFattura, documentoId});
        // Within the same transaction, so the quantity text and the totals are stored together.
        if (tipo.totali.colonnaQuantita) ScriviQuantitaTotale(c, tipo, documentoId);
        tx.commit();
        return t;
    }
    if (variante == VarianteTotali::Acquisto) {
        QSqlQuery q = c.select(u"select ifnull(RitenutaAcconto, 0), ifnull(ImportoMarcaBollo, 0), ifnull(VariazioneTotale, 0),"
                               " ifnull(TotFattura, 0) from %1 where ID = ?"_s.arg(testata),
                               {documentoId});
        // Zero totals are returned and the instalments are left untouched.
        if (!q.next()) return t;  // the document is gone
        // A received electronic invoice keeps its supplier's figures while its file's summary stands.
        const RiepilogoIva file = RiepilogoIvaRicevuto(c, documentoId);
        // The file's sums replace the rows' whole, never mixed with them; the header's
        // withholding, stamp and variation apply in either case.
        t = CalcolaTotaliAcquisto(file.voci.empty() ? somme : SommeRighe{file.imponibile, file.imposta, 0},
                                  q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble());
        // Compared at two decimals so that noise in the stored total does not count as a change.
        // It must be read before finish() and before the update overwrites it.
        const bool totaleCambiato = UnitaDecimali(q.value(3).toDouble(), 2) != UnitaDecimali(t.TotFattura, 2);
        q.finish();
        // Withholding and stamp are inputs here, so they are not written back.
        c.exec(u"update %1 set TotImponibile = ?, TotImposta = ?, TotFattura = ? where ID = ?"_s.arg(testata),
               {t.TotImponibile, t.TotImposta, t.TotFattura, documentoId});
        // The file's instalments follow a total that moved, by its rows or by its header (the
        // withholding, the stamp), as they follow rows that replaced its summary.
        if ((file.voci.empty() || totaleCambiato) && RateDelFile(c, tipo, documentoId))
            RateDelFileAlTotale(c, tipo, documentoId);
    } else {
        QSqlQuery q(c.db());
        q.prepare(u"select RitAccontoAziende, ImportoMarcaBollo, MarcaBolloVirtuale from %1 where ID = ?"_s.arg(testata));
        q.addBindValue(documentoId);
        if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
        if (!q.next()) return t;  // the document is gone
        // Null columns read as false or 0.
        const TestataTotali attuale{q.value(0).toInt() != 0, q.value(1).toDouble(), q.value(2).toInt() != 0};
        q.finish();
        t = CalcolaTotali(somme, OpzioniTotali::leggi(c), attuale);
        // Unless the duty fell due, the flag written is the one just read from the header.
        c.exec(u"update %1 set TotImponibile = ?, TotImposta = ?, RitenutaAcconto = ?, ImportoMarcaBollo = ?,"
               " MarcaBolloVirtuale = ?, TotFattura = ? where ID = ?"_s.arg(testata),
               {t.TotImponibile, t.TotImposta, t.RitenutaAcconto, t.ImportoMarcaBollo, t.MarcaBolloVirtuale ? 1 : 0,
                t.TotFattura, documentoId});
    }
    // Runs after the header update because it is given only the document's ID, not the new total.
    GeneraScadenze(c, tipo, documentoId, ModoScadenze::Aggiorna);
    tx.commit();
    return t;
}

// The summary is deleted before the recalculation because AggiornaTotaliDocumento prefers it to
// the rows while it stands. VariazioneTotale is cleared only if a summary was really deleted. No
// transaction is opened here, so a caller wanting deletion and totals to hold together must supply
// one.
void AggiornaTotaliRighe(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, bool importiCambiati)
{
    if (!tipo.testata.tabella) return;
    // Amounts changed by hand make the rows the received invoice's figures from now on: its file's
    // summary and what its total added beyond the rows give way, its instalments follow the rows.
    if (importiCambiati && tipo.testata.carico && !tipo.testata.propria &&
        c.exec(u"delete from FatturaRiepilogoIva where Fattura_ID = ?"_s, {documentoId}) > 0)
        c.exec(u"update fattura set VariazioneTotale = null where ID = ?"_s, {documentoId});
    // The kind's own routine takes precedence and replaces the standard calculation entirely.
    if (tipo.totali.dopoRighe) tipo.totali.dopoRighe(c, tipo, documentoId);
    else if (!tipo.testata.propria || tipo.totali.variante == VarianteTotali::Testata ||
             tipo.totali.variante == VarianteTotali::Contratto || tipo.totali.variante == VarianteTotali::Acquisto)
        AggiornaTotaliDocumento(c, tipo, documentoId, tipo.totali.variante);
}

QString TestoQuantitaPezzi(double quantita)
{
    // A stored text: a reader splitting it on "." would take a thousands separator for decimals.
    QLocale italiano(QLocale::Italian);
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary noise (0.1 + 0.2 prints as 0,3) and drop trailing
    // zeros; from 10^15 up the text would turn to exponent form.
    return italiano.toString(quantita, 'g', 15) + u" PZ"_s;
}

// The kind must name a quantity column, as AggiornaTotaliDocumento tests before calling.
QString ScriviQuantitaTotale(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // SQLite's total() gives 0 where sum() would give null, with no rows or only null quantities.
    const double quantita = c.scalar(u"select total(Um) from %1 where %2 = ?"_s.arg(QString::fromLatin1(tipo.righe.tabella),
                                                                                  QString::fromLatin1(tipo.righe.colonnaTestata)),
                                     {documentoId})
                                .toDouble();
    const QString testo = TestoQuantitaPezzi(quantita);
    c.exec(u"update %1 set %2 = ? where ID = ?"_s.arg(QString::fromLatin1(tipo.testata.tabella),
                                                       QString::fromLatin1(tipo.totali.colonnaQuantita)),
           {testo, documentoId});
    return testo;
}
