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

// The row formulas of the shared row arithmetic, in SQL with the same order of operations. Every
// variant takes each row's VAT rate as stored: rates with decimals exist (imported supplier
// invoices carry them), and the rows and the electronic invoice count them so.
#define IMPONIBILE_COMPLETA                                                                                          \
    "iif(ifnull(Um, 0) = 0 or ifnull(ValoreUnitario, 0) = 0, 0,"                                                       \
    " iif(ifnull(Sconto, 0) > 0, Um * ValoreUnitario - ((Um * ValoreUnitario) * 0.01) * Sconto, Um * ValoreUnitario))"
constexpr auto kCompleta =
    "select total(imp), total(iif(aliq > 0, (imp * 0.01) * aliq, 0)) from ("
    " select " IMPONIBILE_COMPLETA " as imp,"
    "  ifnull(AliquotaIva, 0) as aliq"
    " from %1 where (%2) and Um is not null)";
// The rows charged no VAT, summed by the nature of their rate record.
constexpr auto kSenzaIvaPerNatura =
    "select ifnull((select Pa_Natura_Codice from Iva where Iva.ID = r.Iva_ID), ''), total(" IMPONIBILE_COMPLETA ")"
    " from %1 r where (%2) and Um is not null and ifnull(AliquotaIva, 0) = 0 group by 1";
#undef IMPONIBILE_COMPLETA
// Purchase rows: four discounts in cascade, each on what the ones before left, each only when
// above 0.
constexpr auto kAcquisto =
    "select total(imp), total(iif(aliq > 0, (imp * 0.01) * aliq, 0)) from ("
    " select iif(s4 > 0, a3 - (a3 * 0.01) * s4, a3) as imp, aliq from ("
    "  select iif(s3 > 0, a2 - (a2 * 0.01) * s3, a2) as a3, s4, aliq from ("
    "   select iif(s2 > 0, a1 - (a1 * 0.01) * s2, a1) as a2, s3, s4, aliq from ("
    "    select iif(s1 > 0, a0 - (a0 * 0.01) * s1, a0) as a1, s2, s3, s4, aliq from ("
    "     select iif(ifnull(Um, 0) = 0 or ifnull(ValoreUnitario, 0) = 0, 0, Um * ValoreUnitario) as a0,"
    "      ifnull(Sconto, 0) as s1, ifnull(Sconto2, 0) as s2, ifnull(Sconto3, 0) as s3, ifnull(Sconto4, 0) as s4,"
    "      ifnull(AliquotaIva, 0) as aliq"
    "     from %1 where %2)))))";

QString sqlSomme(VarianteTotali v, const QString& righe, const QString& testata)
{
    switch (v) {
    case VarianteTotali::Acquisto: return QString::fromLatin1(kAcquisto).arg(righe, testata);
    case VarianteTotali::Testata:
    case VarianteTotali::Completa:
    case VarianteTotali::Contratto: break;
    }
    return QString::fromLatin1(kCompleta).arg(righe, testata);
}

}  // namespace

bool NaturaSoggettaBollo(const QString& natura)
{
    const QString n = natura.trimmed().toUpper();
    static const QStringList esenti{u"N3.1"_s, u"N3.2"_s, u"N5"_s, u"N7"_s};
    return !esenti.contains(n) && !n.startsWith(u"N6"_s);
}

double ImponibileSoggettoBollo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    QSqlQuery q = c.select(QString::fromLatin1(kSenzaIvaPerNatura)
                               .arg(QString::fromLatin1(tipo.righe.tabella), QString::fromLatin1(tipo.righe.colonnaTestata) + u" = ?"_s),
                           {documentoId});
    double imponibile = 0;
    while (q.next())
        if (NaturaSoggettaBollo(q.value(0).toString())) imponibile += q.value(1).toDouble();
    return imponibile;
}

SommeRighe SommaRigheDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, VarianteTotali variante)
{
    SommeRighe s = SommaRighe(c, QString::fromLatin1(tipo.righe.tabella), QString::fromLatin1(tipo.righe.colonnaTestata) + u" = ?"_s,
                              {documentoId}, variante);
    if (variante == VarianteTotali::Completa || variante == VarianteTotali::Testata)
        s.soggettoBollo = ImponibileSoggettoBollo(c, tipo, documentoId);
    // Rows that carry what was paid make the totals their summary's, so the document charges that.
    if (tipo.righe.colonnaScontrino &&
        !c.scalar(u"select 1 from %1 r where r.%2 = ? and %3 is not null limit 1"_s.arg(
                      QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata), PagatoRigaSql(tipo)),
                  {documentoId})
             .isNull()) {
        const RiepilogoIva riepilogo = RiepilogaIva(RigheIvaDocumento(c, tipo, documentoId));
        s.imponibile = riepilogo.imponibile;
        s.imposta = riepilogo.imposta;
    }
    return s;
}

SommeRighe SommaRighe(bv::Connection& c, const QString& righe, const QString& condizione, const QVariantList& parametri,
                      VarianteTotali variante)
{
    QSqlQuery q = c.select(sqlSomme(variante, righe, condizione), parametri);
    SommeRighe s;
    if (q.next()) {
        s.imponibile = q.value(0).toDouble();
        s.imposta = q.value(1).toDouble();
    }
    return s;
}

OpzioniTotali OpzioniTotali::leggi(bv::Connection& c)
{
    OpzioniTotali o;
    o.ritenutaAcconto = opzioneBool(opz::RitenutaAcconto, c);
    o.marcaDaBollo = opzioneBool(opz::MarcaDaBolloDocumenti, c);
    o.limiteMarcaBollo = valoreOpzione(Opzione::LimiteMaxMarcaBollo, c).toDouble();
    o.importoMarcaBollo = valoreOpzione(Opzione::ImportoMarcaBollo, c).toDouble();
    o.marcaBolloVirtuale = opzioneBool(opz::MarcaBolloVirtuale, c);
    return o;
}

bool OpzioniTotali::bolloDovuto(double soggettoBollo) const
{
    return ArrotondaDueDecimali(soggettoBollo) > limiteMarcaBollo;
}

TotaliDocumento CalcolaTotali(const SommeRighe& somme, const OpzioniTotali& opzioni, const TestataTotali& testata)
{
    TotaliDocumento t;
    t.TotImponibile = ArrotondaDueDecimali(somme.imponibile);
    t.TotImposta = ArrotondaDueDecimali(somme.imposta);
    t.RitenutaAcconto = (opzioni.ritenutaAcconto && testata.ritAccontoAziende)
                            ? ArrotondaDueDecimali(0.01 * t.TotImponibile * 20)
                            : 0.0;
    t.ImportoMarcaBollo = testata.importoMarcaBollo;
    t.MarcaBolloVirtuale = testata.marcaBolloVirtuale;
    if (opzioni.marcaDaBollo) {
        if (opzioni.bolloDovuto(somme.soggettoBollo)) {
            t.MarcaBolloVirtuale = opzioni.marcaBolloVirtuale;
            t.scriviVirtuale = true;
            t.ImportoMarcaBollo = opzioni.importoMarcaBollo;
        } else {
            t.ImportoMarcaBollo = 0;
        }
    }
    t.TotFattura = t.TotImponibile + t.TotImposta - t.RitenutaAcconto + t.ImportoMarcaBollo;
    return t;
}

TotaliDocumento AggiornaTotaliTestata(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    const QString testata = QString::fromLatin1(tipo.testata.tabella);
    const bool ritenuta = tipo.testata.valoriNuovo & ValoriNuovo::RitenutaAcconto;
    const QSqlRecord r = c.firstRow(u"select ifnull(ImportoMarcaBollo, 0), %1 from %2 where ID = ?"_s.arg(
                                        ritenuta ? u"RitAccontoAziende"_s : u"0"_s, testata),
                                    {documentoId});
    if (r.isEmpty()) return {};
    const TotaliDocumento t = CalcolaTotali(SommaRigheDocumento(c, tipo, documentoId, VarianteTotali::Testata),
                                            OpzioniTotali::leggi(c), {r.value(1).toInt() != 0, r.value(0).toDouble(), false});
    c.exec(u"update %1 set TotImponibile = ?, TotImposta = ?, ImportoMarcaBollo = ?, %2 = ?%3 where ID = ?"_s.arg(
               testata, QString::fromLatin1(tipo.totali.colonna), ritenuta ? u", RitenutaAcconto = ?"_s : QString()),
           ritenuta ? QVariantList{t.TotImponibile, t.TotImposta, t.ImportoMarcaBollo, t.TotFattura, t.RitenutaAcconto,
                                   documentoId}
                    : QVariantList{t.TotImponibile, t.TotImposta, t.ImportoMarcaBollo, t.TotFattura, documentoId});
    tx.commit();
    return t;
}

TotaliDocumento CalcolaTotaliAcquisto(const SommeRighe& somme, double ritenutaAcconto, double importoMarcaBollo,
                                      double variazioneTotale)
{
    TotaliDocumento t;
    t.TotImponibile = ArrotondaDueDecimali(somme.imponibile);
    t.TotImposta = ArrotondaDueDecimali(somme.imposta);
    t.RitenutaAcconto = ritenutaAcconto;
    t.ImportoMarcaBollo = importoMarcaBollo;
    t.TotFattura = ArrotondaDueDecimali(t.TotImponibile + t.TotImposta - ritenutaAcconto + importoMarcaBollo + variazioneTotale);
    return t;
}

TotaliDocumento AggiornaTotaliDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                                        VarianteTotali variante)
{
    if (variante == VarianteTotali::Testata) return AggiornaTotaliTestata(c, tipo, documentoId);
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
        if (tipo.totali.colonnaQuantita) ScriviQuantitaTotale(c, tipo, documentoId);
        tx.commit();
        return t;
    }
    if (variante == VarianteTotali::Acquisto) {
        QSqlQuery q = c.select(u"select ifnull(RitenutaAcconto, 0), ifnull(ImportoMarcaBollo, 0), ifnull(VariazioneTotale, 0)"
                               " from %1 where ID = ?"_s.arg(testata),
                               {documentoId});
        if (!q.next()) return t;  // the document is gone
        t = CalcolaTotaliAcquisto(somme, q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble());
        q.finish();
        c.exec(u"update %1 set TotImponibile = ?, TotImposta = ?, TotFattura = ? where ID = ?"_s.arg(testata),
               {t.TotImponibile, t.TotImposta, t.TotFattura, documentoId});
    } else {
        QSqlQuery q(c.db());
        q.prepare(u"select RitAccontoAziende, ImportoMarcaBollo, MarcaBolloVirtuale from %1 where ID = ?"_s.arg(testata));
        q.addBindValue(documentoId);
        if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
        if (!q.next()) return t;  // the document is gone
        const TestataTotali attuale{q.value(0).toInt() != 0, q.value(1).toDouble(), q.value(2).toInt() != 0};
        q.finish();
        t = CalcolaTotali(somme, OpzioniTotali::leggi(c), attuale);
        c.exec(u"update %1 set TotImponibile = ?, TotImposta = ?, RitenutaAcconto = ?, ImportoMarcaBollo = ?,"
               " MarcaBolloVirtuale = ?, TotFattura = ? where ID = ?"_s.arg(testata),
               {t.TotImponibile, t.TotImposta, t.RitenutaAcconto, t.ImportoMarcaBollo, t.MarcaBolloVirtuale ? 1 : 0,
                t.TotFattura, documentoId});
    }
    GeneraScadenze(c, tipo, documentoId, ModoScadenze::Aggiorna);
    tx.commit();
    return t;
}

void AggiornaTotaliRighe(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!tipo.testata.tabella) return;
    // Rows changed by hand are the received invoice's figures from now on, no longer its file's summary.
    if (tipo.testata.carico && !tipo.testata.propria)
        c.exec(u"delete from FatturaRiepilogoIva where Fattura_ID = ?"_s, {documentoId});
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
    return italiano.toString(quantita, 'g', 15) + u" PZ"_s;
}

QString ScriviQuantitaTotale(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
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
