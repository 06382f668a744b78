#include "Scontrini.h"

#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/StockRoutines.h"
#include "documents/Eliminazione.h"
#include "documents/RiepilogoIva.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Till receipts: a header of their own numbered per day, rows priced as at the counter with the
// article's department, no instalments. The totals are what the rows charge
// (CalcolaTotaliScontrino), and the money received starts equal to the total.
void totaliScontrino(bv::Connection& c, const TipoDocumento&, qint64 scontrinoId) { CalcolaTotaliScontrino(c, scontrinoId); }

const TipoDocumento kScontrino{
    .nome = "Scontrino",
    .testata = {.tabella = "RegCassaTestata", .propria = true, .colonnaNumero = "Numero", .numeraPerGiorno = true,
                .nomeDocumento = "lo scontrino", .chiavePersonalizzazioni = "RegCassaTestata",
                .tabellaFatturato = "FatturaRegCassaRighe", .colonnaFatturato = "RegCassaTestata_Id"},
    .righe = {.tabella = "RegCassaRighe", .colonnaTestata = "Testata_ID", .chiave = "Id", .ordine = "NumeroRiga desc",
              .colonnaTotale = "PrezzoCompleto", .provvigioneAgente = false,
              .descrizioneRigaLibera = "Articolo Generico"},
    .totali = {.dopoRighe = totaliScontrino},
    .editor = {.titolo = "Modifica Righe Reg. Cassa", .help = 19990, .campi = CampiRiga::Reparto | CampiRiga::Note,
               .controlli = ControlliRiga::QuantitaNulla | ControlliRiga::AliquotaNulla, .imponibileNelCalcolo = true, .totaleDaUnPezzo = true},
    .stampe = {.codice = 83, .layoutElenco = "frmGrigliaRegCassa_Griglia", .layoutRighe = "frmRegCassa_Griglia",
               .helpEditor = 19990},
};

}  // namespace

const TipoDocumento& scontrinoCassa() { return kScontrino; }

namespace {

const TipoDocumento& tipo() { return scontrinoCassa(); }

// A row's taxable amount and VAT-inclusive total at its quantity, as the receipt's row editor
// stores them: one piece's amounts times the quantity, the total rounded.
struct ImportiRiga {
    double imponibile;
    double totale;
};
ImportiRiga importiRiga(double quantita, double unitario, double aliquota, double sconto)
{
    return {quantita * CalcolaImponibileRiga(0, sconto, 0, 0, 0, unitario, 1),
            ArrotondaDueDecimali(quantita * CalcolaTotaleRiga(1, sconto, 0, 0, 0, aliquota, unitario, 1))};
}

}  // namespace

TotaliScontrino CalcolaTotaliScontrino(bv::Connection& c, qint64 scontrinoId)
{
    bv::Connection::Transaction tx(c);
    // What the customer pays, added exactly: a total of exactly x,xx5 is rounded up. Its taxable
    // amount and VAT are worked back from it rate by rate, as the takings and the receipt's
    // invoice state them.
    QSqlQuery q = c.select(u"select ifnull(AliquotaIva, 0), ifnull(PrezzoCompleto, 0) from RegCassaRighe"
                           " where Testata_ID = ? and Um is not null"_s,
                           {scontrinoId});
    SommaDenaro totale;
    std::vector<RigaIva> righe;
    while (q.next()) {
        totale.aggiungi(q.value(1).toDouble());
        righe.push_back(RigaPagata(q.value(0).toDouble(), q.value(1).toDouble()));
    }
    q.finish();
    const qint64 imponibile = std::llround(RiepilogaIva(righe).imponibile * 100);
    TotaliScontrino t;
    t.imponibile = double(imponibile) / 100;
    t.totale = totale.arrotondata();
    t.imposta = double(totale.centesimi() - imponibile) / 100;
    for (const double v : {t.imponibile, t.imposta, t.totale}) ControllaTotaleDocumento(v);
    c.exec(u"update RegCassaTestata set TotImponibile = ?, TotImposta = ?, TotFattura = ?, Resto = 0, SoldiDati = ?"
           " where Id = ?"_s,
           {t.imponibile, t.imposta, t.totale, t.totale, scontrinoId});
    tx.commit();
    return t;
}

double CalcolaArrotondamento(double importo)
{
    if (importo == 0) return 0;
    // The cents as the amount reads: 12.376 has 37 of them, whatever the binary value holds.
    const int centesimi = int(UnitaDecimali(std::fabs(importo), 2, true) % 100);
    if (centesimi == 0 || centesimi == 50) return 0;
    if (importo > 0) return (centesimi < 50 ? centesimi : centesimi - 50) / 100.0;
    // Below zero, down to the grid means further from zero: -12.37 becomes -12.50.
    return (centesimi < 50 ? 50 - centesimi : 100 - centesimi) / 100.0;
}

bool ArrotondaScontrino(bv::Connection& c, qint64 scontrinoId, qint64 riga)
{
    bv::Connection::Transaction tx(c);
    const double togliere =
        CalcolaArrotondamento(c.scalar(u"select ifnull(TotFattura, 0) from RegCassaTestata where Id = ?"_s, {scontrinoId}).toDouble());
    if (togliere == 0) return false;
    const QSqlRecord r = c.firstRow(u"select ifnull(Um, 0), ifnull(PrezzoCompleto, 0), ifnull(AliquotaIva, 0), ifnull(Sconto, 0)"
                                    " from RegCassaRighe where Id = ? and Testata_ID = ?"_s,
                                    {riga, scontrinoId});
    if (r.isEmpty()) return false;
    const double um = r.value(0).toDouble(), sconto = r.value(3).toDouble();
    const double totale = ArrotondaDueDecimali(r.value(1).toDouble() - togliere);
    // At the rate as stored, as the row editor and the totals take it.
    const double unitario = ScorporaPrezzoUnitario(um, totale, r.value(2).toDouble(), 0, 0, 0, sconto);
    // The rounded total leads the row as one typed: a piece's price with VAT before its discount.
    const QVariant ivato = um != 0 && sconto < 100 ? QVariant(totale * 100 / (100 - sconto) / um) : QVariant();
    c.exec(u"update RegCassaRighe set PrezzoCompleto = ?, ValoreUnitario = ?, TotaleImponibile = ?, PrezzoIvato = ?"
           " where Id = ?"_s,
           {totale, unitario, um * CalcolaImponibileRiga(0, sconto, 0, 0, 0, unitario, 1), ivato, riga});
    CalcolaTotaliScontrino(c, scontrinoId);
    tx.commit();
    return true;
}

void VariaQuantitaRiga(bv::Connection& c, qint64 riga, double delta)
{
    bv::Connection::Transaction tx(c);
    const QSqlRecord r = c.firstRow(u"select ifnull(Um, 0), ifnull(ValoreUnitario, 0), ifnull(AliquotaIva, 0), ifnull(Sconto, 0)"
                                    " from RegCassaRighe where Id = ?"_s,
                                    {riga});
    if (r.isEmpty()) return;
    const double precedente = r.value(0).toDouble(), quantita = precedente + delta;
    const ImportiRiga nuovi = importiRiga(quantita, r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble());
    c.exec(u"update RegCassaRighe set Um = ?, PrezzoCompleto = ?, TotaleImponibile = ? where Id = ?"_s,
           {quantita, nuovi.totale, nuovi.imponibile, riga});
    // The stock by the change of quantity, and the totals.
    ConcludiModificaRiga(c, tipo(), riga, precedente);
    tx.commit();
}

int ProssimoNumeroScontrino(bv::Connection& c, const QDate& giorno)
{
    // Both history values named: the day is then a range of the (Storico, Data) index.
    return c.scalar(u"select ifnull(max(Numero), 0) + 1 from RegCassaTestata where Storico in (0, 1) and Data >= ? and Data < ?"_s,
                    {bv::dateText(giorno), bv::dateText(giorno.addDays(1))})
        .toInt();
}

qint64 NuovoScontrino(bv::Connection& c, bool daElenco)
{
    bv::Connection::Transaction tx(c);
    const QDate oggi = QDate::currentDate();
    bv::Dataset testata(c);
    testata.setSql(u"select * from RegCassaTestata where Id = 0"_s);
    testata.open();
    testata.append();
    const auto imposta = [&](const char* col, const QVariant& v) { testata.fieldByName(QLatin1String(col)).setValue(v); };
    imposta("Storico", false);
    imposta("Numero", ProssimoNumeroScontrino(c, oggi));
    imposta("Fiscale", opzioneBool(opz::ScontrinoFiscale, c));
    imposta("Data", oggi);
    if (daElenco) {
        imposta("Pagato", true);
        imposta("Pagamento_ID", valoreOpzione(Opzione::ModPagamento_Id, c));
    }
    bv::Dataset personalizzazioni(c);
    personalizzazioni.setSql(u"select * from Personalizzazioni"_s);
    personalizzazioni.open();
    ApplicaPersonalizzazioni(u"RegCassaTestata"_s, testata, personalizzazioni);
    testata.post();
    const qint64 id = testata.lastInsertId().toLongLong();
    tx.commit();
    return id;
}

void EliminaScontrino(bv::Connection& c, qint64 scontrinoId)
{
    EliminaDocumento(c, scontrinoCassa(), scontrinoId);
}

qint64 AggiungiRigaVeloce(bv::Connection& c, qint64 scontrinoId)
{
    bv::Connection::Transaction tx(c);
    const qint64 riga = AggiungiRigaLibera(c, tipo(), scontrinoId);
    // Nothing charged yet, so nothing to count: a taxable amount here would reach the takings of a
    // row the customer never paid (a window left or a program killed before the price).
    c.exec(u"update RegCassaRighe set PrezzoCompleto = null, TotaleImponibile = null where Id = ?"_s, {riga});
    CalcolaTotaliScontrino(c, scontrinoId);
    tx.commit();
    return riga;
}

bool SalvaRigaVeloce(bv::Connection& c, qint64 riga, double quantita, double prezzo)
{
    bv::Connection::Transaction tx(c);
    const QSqlRecord r = c.firstRow(u"select AliquotaIva, Testata_ID from RegCassaRighe where Id = ?"_s, {riga});
    // Worked back at 0 % the price would be all taxable, its VAT lost to the books.
    if (r.isEmpty() || r.isNull(0)) return false;
    const double aliquota = r.value(0).toDouble();
    const double unitario = ScorporaPrezzoUnitario(1, prezzo, aliquota, 0, 0, 0, 0);
    const double totale = ArrotondaDueDecimali(prezzo * quantita);
    if (!ImportoAmmesso(totale))
        throw ImportoFuoriMisura(u"L'importo della riga è troppo grande: deve essere inferiore a %1; ridurre la quantità"
                                 " o il prezzo."_s.arg(TestoImportoMassimo()));
    // What is paid, its VAT taken off, as the receipt's totals state it.
    c.exec(u"update RegCassaRighe set Um = ?, ValoreUnitario = ?, TotaleImponibile = ?, PrezzoCompleto = ? where Id = ?"_s,
           {quantita, unitario, aliquota > 0 ? totale * 100 / (100 + aliquota) : totale, totale, riga});
    CalcolaTotaliScontrino(c, r.value(1).toLongLong());
    tx.commit();
    return true;
}

double RestoScontrino(double ricevuti, double totale)
{
    return ArrotondaDueDecimali(ricevuti - totale);
}
