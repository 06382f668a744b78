/*
 * Works out a contract's VAT summary and totals by treating it as a set of invoices: those that
 * already bill its deadlines, plus a one-row invoice for each deadline still to be billed.
 * leggiContratto loads deadlines and billed rows, fattureContratto joins them into that set, and
 * the overloads without a connection do the arithmetic on it. The overload that takes a connection
 * stores the totals in the header, and releasing an invoice's deadlines ends by calling it for
 * every contract touched. The last two functions build the SQL and the filter of the deadline
 * lists.
 */
#include "Contratti.h"

#include "RiepilogoIva.h"
#include "TipiDocumento.h"
#include "core/Arithmetic.h"
#include "core/TextHelpers.h"
#include "platform/Connection.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

RiepilogoIva RiepilogoIvaScadenze(const std::vector<std::vector<RigaIva>>& fatture)
{
    struct Cifre {
        qint64 imponibile = 0, imposta = 0, arrotondamento = 0;  // cents
    };
    // The rate is keyed in hundredths, so 22 % becomes 2200 and equal rates meet on an integer
    // rather than on a double. Two zero-rate entries with different natures stay apart.
    std::map<std::pair<qint64, QString>, Cifre> perAliquota;  // in the summary's order: rate, then nature
    for (const std::vector<RigaIva>& fattura : fatture)
        for (const VoceRiepilogoIva& v : RiepilogaIva(fattura).voci) {
            Cifre& x = perAliquota[{UnitaDecimali(v.aliquota, 2), v.natura}];
            x.imponibile += UnitaDecimali(v.imponibile, 2);
            x.imposta += UnitaDecimali(v.imposta, 2);
            x.arrotondamento += UnitaDecimali(v.arrotondamento, 2);
        }
    RiepilogoIva out;
    qint64 imponibile = 0, imposta = 0;
    // The sums were kept in whole cents, so adding many invoices gathers no binary error: 0.10 and
    // 0.20 are added as 10 and 20 and come out as 30 / 100.
    for (const auto& [chiave, x] : perAliquota) {
        out.voci.push_back({double(chiave.first) / 100, chiave.second, double(x.imponibile) / 100, double(x.imposta) / 100,
                            double(x.arrotondamento) / 100});
        imponibile += x.imponibile;
        imposta += x.imposta;
    }
    out.imponibile = double(imponibile) / 100;
    out.imposta = double(imposta) / 100;
    return out;
}

namespace {

// A deadline as the invoice that bills it will hold it.
RigaIva rigaScadenza(const RigaContratto& r)
{
    RigaIva riga;
    riga.aliquota = r.aliquotaIva;
    // The nature goes with a zero rate only. Kept on a taxed row, it would split that rate into a
    // second entry of the summary, since the nature is part of the key.
    riga.natura = r.aliquotaIva == 0 ? r.natura : QString();
    riga.imponibile = CalcolaImponibileRiga(0, r.sconto, 0, 0, 0, r.valoreUnitario, r.um.value_or(0));
    riga.imposta = CalcolaIvaRiga(0, r.sconto, 0, 0, 0, r.aliquotaIva, r.valoreUnitario, r.um.value_or(0));
    return riga;
}

// The contract's invoices: each that bills its deadlines, with its rows of them, then one of its
// own for each deadline that none bills yet.
std::vector<std::vector<RigaIva>> fattureContratto(const QList<RigaContratto>& righe, const FattureContratto& fatture)
{
    std::vector<std::vector<RigaIva>> out;
    for (const auto& [fattura, suoRighe] : fatture) out.push_back(suoRighe);
    // A deadline whose invoice is in the map is already counted by that invoice's rows, and adding
    // it here would count it twice. With deadlines A and B on invoice 7 and C unbilled, the result
    // holds two invoices: 7 with its rows, and one for C alone. A deadline without a quantity gets
    // no invoice.
    for (const RigaContratto& r : righe)
        if (r.um && !fatture.contains(r.fattura)) out.push_back({rigaScadenza(r)});
    return out;
}

// Deadlines and billed rows belong together: each non-zero `fattura` in `righe` is looked up as a
// key of `fatture`.
struct ContrattoLetto {
    QList<RigaContratto> righe;
    FattureContratto fatture;
};

ContrattoLetto leggiContratto(bv::Connection& c, qint64 contrattoId)
{
    ContrattoLetto letto;
    // A deadline is billed by the invoice that holds a row of it.
    const QString fatturata = u"ifnull(k.Fatturato, 0) <> 0 and exists (select 1 from fattdett f where f.ContrattoRiga_ID = k.IDX"
                              " and f.NumFatt = k.Fattura_ID)"_s;
    // The iif yields 0 unless the deadline is marked as invoiced and its invoice really holds a
    // row of it, so a leftover Fattura_ID counts as not billed.
    QSqlQuery q = c.select(u"select Um, ValoreUnitario, Sconto, AliquotaIva, PercentualeProvvigione, Chiuso,"
                           " ifnull((select Pa_Natura_Codice from Iva where Iva.ID = k.Iva_ID), ''), iif(%1, k.Fattura_ID, 0)"
                           " from ContrattiRighe k where Testata_ID = ?"_s.arg(fatturata),
                           {contrattoId});
    bool fatturate = false;
    while (q.next()) {
        RigaContratto r;
        // A NULL quantity leaves `um` empty, which excludes the deadline from all totals; a stored
        // 0 is a quantity, and the deadline then still counts when deciding whether the contract
        // is closed.
        if (!q.isNull(0)) r.um = q.value(0).toDouble();
        r.valoreUnitario = q.value(1).toDouble();
        r.sconto = q.value(2).toDouble();
        r.aliquotaIva = q.value(3).toDouble();
        r.percentualeProvvigione = q.value(4).toDouble();
        r.chiuso = q.value(5).toInt() != 0;
        r.natura = q.value(6).toString();
        r.fattura = q.value(7).toLongLong();
        fatturate = fatturate || r.fattura != 0;
        letto.righe << r;
    }
    // With no billed deadline the map stays empty, and the second query is spared.
    if (!fatturate) return letto;
    // The invoices' rows of the contract's deadlines, as their totals count them.
    LetturaRigheIva lettura;
    lettura.documenti = u"ID in (select Fattura_ID from ContrattiRighe where Testata_ID = ?)"_s;
    // The match on NumFatt keeps out rows that bill the same deadline from an invoice other than
    // the one the deadline points to. The contract key is written into the text here, so
    // `parametri` carries just the one value for the placeholder in `documenti`.
    lettura.righe = u"r.ContrattoRiga_ID in (select IDX from ContrattiRighe k where k.Testata_ID = %1 and k.Fattura_ID = r.NumFatt"
                    " and ifnull(k.Fatturato, 0) <> 0)"_s.arg(contrattoId);
    lettura.parametri = {contrattoId};
    lettura.conto = u"0"_s;
    RigheIvaDocumenti(c, fatturaVendita(), lettura,
                      [&](qint64 fattura, RigheDocumentoIva& d) { letto.fatture[fattura] = std::move(d.righe); });
    return letto;
}

}  // namespace

RiepilogoIva RiepilogoIvaContratto(const QList<RigaContratto>& righe, const FattureContratto& fatture)
{
    return RiepilogoIvaScadenze(fattureContratto(righe, fatture));
}

RiepilogoIva RiepilogoIvaContratto(bv::Connection& c, qint64 contrattoId)
{
    const ContrattoLetto letto = leggiContratto(c, contrattoId);
    return RiepilogoIvaContratto(letto.righe, letto.fatture);
}

TotaliContratto CalcolaTotaliContratto(const QList<RigaContratto>& righe, const OpzioniTotali& opzioni,
                                       double bolloTestata, const FattureContratto& fatture)
{
    TotaliContratto t;
    // These sums are rounded when read at the end, not at each deadline.
    SommaDenaro provvigione, bolli, residuo;
    // What an invoice of these rows bills, by its own rule: its figures and its stamp duty.
    const auto fattura = [&](const std::vector<RigaIva>& r) { return CalcolaTotali(SommeRiepilogo(RiepilogaIva(r)), opzioni, {}); };
    for (const RigaContratto& r : righe) {
        if (!r.um) continue;
        const double imponibile = CalcolaImponibileRiga(0, r.sconto, 0, 0, 0, r.valoreUnitario, *r.um);
        // A commission of 5 % on a taxable amount of 200.00 adds 5 * (200 * 0.01) = 10.
        if (r.percentualeProvvigione > 0) provvigione.aggiungi(r.percentualeProvvigione * (imponibile * 0.01));
        if (!r.chiuso) {
            // Chiuso starts as true, so a single open deadline with a quantity is enough to clear
            // it, and a contract with no such deadline leaves this loop still marked as closed.
            t.Chiuso = false;
            // The residue takes the whole invoice total of the open deadline, VAT included, and
            // not its taxable amount alone.
            residuo.aggiungi(fattura({rigaScadenza(r)}).TotFattura);
        }
    }
    const std::vector<std::vector<RigaIva>> tutte = fattureContratto(righe, fatture);
    for (const std::vector<RigaIva>& f : tutte) bolli.aggiungi(fattura(f).ImportoMarcaBollo);
    const RiepilogoIva riepilogo = RiepilogoIvaScadenze(tutte);
    t.TotaleImponibile = riepilogo.imponibile;
    t.TotaleImposta = riepilogo.imposta;
    // Without the option the stamp is the one typed on the header, owed until every deadline is
    // billed: a contract fully billed owes nothing.
    t.ImportoMarcaBollo = opzioni.marcaDaBollo ? bolli.arrotondata() : bolloTestata;
    // Chiuso is also true when no deadline has a quantity, so at least one closed deadline is
    // required too. Without this test an empty contract would count as fully billed and its header
    // stamp would drop out of the residue.
    const bool tuttoFatturato =
        t.Chiuso && std::any_of(righe.begin(), righe.end(), [](const RigaContratto& r) { return r.um && r.chiuso; });
    if (!opzioni.marcaDaBollo && !tuttoFatturato) residuo.aggiungi(bolloTestata);
    t.TotaleContratto = ArrotondaDueDecimali(t.ImportoMarcaBollo + t.TotaleImponibile + t.TotaleImposta);
    for (const double v : {t.TotaleImponibile, t.TotaleImposta, t.TotaleContratto}) ControllaTotaleDocumento(v);
    t.TotaleProvvigione = provvigione.arrotondata();
    t.TotaleResiduo = residuo.arrotondata();
    return t;
}

TotaliContratto CalcolaTotaliContratto(bv::Connection& c, qint64 contrattoId)
{
    // Deadlines, options and header stamp are read in the transaction that writes the totals, so
    // the stored figures belong to the rows they were computed from.
    bv::Connection::Transaction tx(c);
    const ContrattoLetto letto = leggiContratto(c, contrattoId);
    // Without the stamp-duty option this value comes back unchanged from the calculation and is
    // written again as it was; with the option the computed sum replaces it.
    const double bollo =
        c.scalar(u"select ifnull(ImportoMarcaBollo, 0) from ContrattiTestata where Id = ?"_s, {contrattoId}).toDouble();
    const TotaliContratto t = CalcolaTotaliContratto(letto.righe, OpzioniTotali::leggi(c), bollo, letto.fatture);
    c.exec(u"update ContrattiTestata set TotaleImponibile = ?, TotaleImposta = ?, ImportoMarcaBollo = ?,"
           " TotaleContratto = ?, TotaleProvvigione = ?, Chiuso = ?, TotaleResiduo = ? where Id = ?"_s,
           {t.TotaleImponibile, t.TotaleImposta, t.ImportoMarcaBollo, t.TotaleContratto, t.TotaleProvvigione,
            t.Chiuso ? 1 : 0, t.TotaleResiduo, contrattoId});
    tx.commit();
    return t;
}

void RilasciaScadenzeContratto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    // A kind of document whose rows have no contract column cannot bill a deadline.
    if (!tipo.righe.colonnaContratto) return;
    bv::Connection::Transaction tx(c);
    // The contracts are collected before the update, because it may reset the Fattura_ID by which
    // they are found. The block ends the query before the writing starts.
    QList<qint64> contratti;
    {
        QSqlQuery k = c.select(u"select distinct Testata_ID from ContrattiRighe where Fattura_ID = ? and Testata_ID > 0"_s,
                               {documentoId});
        while (k.next()) contratti << k.value(0).toLongLong();
    }
    // The rows billing the deadline; this invoice's own first.
    const QString righe = u"select r.%3 from %1 r where r.%2 = ContrattiRighe.IDX"_s.arg(
        QString::fromLatin1(tipo.righe.tabella), QString::fromLatin1(tipo.righe.colonnaContratto),
        QString::fromLatin1(tipo.righe.colonnaTestata));
    // The comparison `<> ?` sorts as 0 for this invoice and 1 for the others, so its own remaining
    // row wins, then the lowest invoice key. If invoice 9 is released and rows on 5 and 9 remain,
    // the deadline stays with 9; if only 5 remains, it moves to 5; with none it gets 0, and both
    // flags become false. The first bound value serves the ordering, the second the final
    // condition.
    c.exec(u"update ContrattiRighe set Fattura_ID = ifnull((%1 order by r.%2 <> ?, r.%2 limit 1), 0),"
           " Fatturato = exists (%1), Chiuso = exists (%1) where Fattura_ID = ?"_s.arg(
               righe, QString::fromLatin1(tipo.righe.colonnaTestata)),
           {documentoId, documentoId});
    // The totals depend on the flags and invoice keys just updated, so they are recomputed last,
    // before the outer commit.
    for (const qint64 contratto : contratti) CalcolaTotaliContratto(c, contratto);
    tx.commit();
}

QString SqlScadenzeContratti(ElencoScadenze elenco)
{
    // The contract's agent comes with every list: the schedule filters by it.
    QString sql = u"SELECT ContrattiRighe.IDX, ContrattiRighe.DataScadenza, ContrattiTestata.Cliente, "
                  "ContrattiRighe.Descrizione, ContrattiRighe.ValoreTotale, ContrattiRighe.Reparto, "
                  "ContrattiRighe.Fatturato, ContrattiRighe.PercentualeProvvigione, ContrattiRighe.Chiuso, "
                  "ContrattiRighe.Note, ContrattiTestata.NumeroScadenze, ContrattiTestata.Agente, "
                  "ModPagamento.Descrizione AS ModalitaPagamento, ContrattiRighe.Testata_ID, ContrattiRighe.Fattura_ID, "
                  "ContrattiTestata.Numero as NumeroContratto,  ContrattiTestata.Data as DataContratto"
                  " FROM (ContrattiRighe INNER JOIN ContrattiTestata ON ContrattiRighe.Testata_ID = ContrattiTestata.Id)"
                  " LEFT JOIN ModPagamento ON ContrattiTestata.ModPagamento_Id = ModPagamento.id"_s;
    // Each case adds its own where clause, and the ordering has to follow it. Only
    // ApertePerCliente leaves a placeholder to bind.
    switch (elenco) {
    case ElencoScadenze::Chiuse: sql += u" where ContrattiRighe.Chiuso = true and ContrattiTestata.Storico=false"_s; break;
    case ElencoScadenze::Aperte: sql += u" where ContrattiRighe.Chiuso = false"_s; break;
    case ElencoScadenze::ApertePerCliente:
        sql += u" where ContrattiRighe.Chiuso = false and ContrattiTestata.Cliente_ID = ?"_s;
        break;
    }
    return sql + u" ORDER BY ContrattiRighe.DataScadenza, ContrattiTestata.Cliente, ContrattiRighe.Descrizione"_s;
}

CondizioneFiltro CondizioneScadenzeContratti(const FiltroScadenze& f)
{
    using T = CampoFiltro::Tipo;
    // The names are result columns of SqlScenzeContratti, including its aliases ModalitaPagamento
    // and NumeroContratto; renaming one there means renaming it here.
    return CondizioneCampi({{T::DallaData, "DataScadenza", f.daScadenza},
                            {T::AllaData, "DataScadenza", f.aScadenza},
                            {T::Testo, "Cliente", f.cliente},
                            {T::Testo, "Agente", f.agente},
                            {T::Testo, "ModalitaPagamento", f.pagamento},
                            {T::Testo, "Note", f.note},
                            {T::Numero, "NumeroContratto", f.numero}});
}
