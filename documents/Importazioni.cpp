#include "Importazioni.h"

#include "FileEsportato.h"
#include "Contratti.h"
#include "RigaArticolo.h"
#include "RigheDocumento.h"
#include "Totali.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/GuastoArchivio.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// A row that keeps its source's price keeps what leads it too: the price with VAT of the options'
// charge or of a total typed (PrezzoIvato).
constexpr const char* copiatePreventivo[] = {"Descrizione", "TotaleImponibile", "Um", "Reparto", "Scaffale",
                                             "Articolo_ID", "Data", "Codice", "TipoRiga", "ValoreUnitario",
                                             "Sconto", "AliquotaIva", "Iva_ID", "PrezzoIvato"};
constexpr const char* copiateBuono[] = {"Descrizione", "Um", "TotaleImponibile", "ValoreUnitario", "Reparto", "Sconto",
                                        "AliquotaIva", "Articolo_ID", "Iva_ID", "Codice", "PrezzoIvato"};
constexpr const char* copiateScontrino[] = {"Descrizione", "TotaleImponibile", "Um", "Reparto", "Articolo_ID", "Codice",
                                            "ValoreUnitario", "Sconto", "AliquotaIva", "Iva_ID", "Data", "PrezzoIvato"};
constexpr const char* copiateOrdineTipo[] = {"Descrizione", "TotaleImponibile", "Um", "Reparto", "Articolo_ID", "Codice",
                                             "ValoreUnitario", "Sconto", "AliquotaIva", "Iva_ID", "Data", "TipoRiga",
                                             "PrezzoIvato"};
constexpr const char* copiateDDT[] = {"Descrizione", "Reparto", "Articolo_ID", "Codice"};

using M = MembroImportazione;

// A transport document's rows are priced again for the customer (prezziDaTrasporto); the other
// sales sources keep their prices, and quotes, orders and receipts date each row and follow the history mode.
const M kDDT{.tabellaTestata = "Ddt", .tabellaLegami = "FatturaDDTRighe", .colonnaLegame = "DDT_ID",
             .tabellaRighe = "DDTRighe", .colonnaTestataRighe = "DDT_ID", .colonnaRitorno = "DDT_ID",
             .prezzi = M::Prezzi::DaTrasporto, .testSpese = false, .tipoArticolo = "D", .copiate = copiateDDT,
             .prefissoNota = "DDT "};
const M kPreventivo{.tabellaTestata = "PreventiTestata", .tabellaLegami = "FatturaPreventiviRighe",
                    .colonnaLegame = "Preventivo_Id", .tabellaRighe = "PreventiRighe", .colonnaTestataRighe = "Prev_ID",
                    .colonnaRitorno = "Prev_ID", .muoveGiacenza = true, .copiate = copiatePreventivo,
                    .nota = M::Nota::Numero, .prefissoNota = "Preventivo n° ", .data = M::DataRiga::Origine,
                    .storico = M::StoricoRiga::Modalita};
const M kBuono{.tabellaTestata = "TotaliCo", .marca = "Fatturato = 1, Pagato = 1", .smarca = "Fatturato = 0, Pagato = 0",
               .tabellaLegami = "FatturaContiRighe", .colonnaLegame = "Conto_ID", .tabellaRighe = "Conti",
               .colonnaTestataRighe = "Testata_ID", .colonnaRitorno = "Conto_ID", .tipoArticolo = "C",
               .copiate = copiateBuono, .prefissoNota = "Buono "};
const M kOrdine{.tabellaTestata = "OrdiniClientiTestata", .tabellaLegami = "FatturaOrdiniClientiRighe",
                .colonnaLegame = "Ordine_ID", .tabellaRighe = "OrdiniClientiRighe", .colonnaTestataRighe = "Ordine_ID",
                .colonnaRitorno = "Ordine_Id", .muoveGiacenza = true, .copiate = copiateOrdineTipo,
                .nota = M::Nota::Numero, .prefissoNota = "Ordine n° ", .data = M::DataRiga::Origine,
                .storico = M::StoricoRiga::Modalita};
const M kScontrino{.tabellaTestata = "RegCassaTestata", .tabellaLegami = "FatturaRegCassaRighe",
                   .colonnaLegame = "RegCassaTestata_Id", .tabellaRighe = "RegCassaRighe",
                   .colonnaTestataRighe = "Testata_ID", .colonnaRitorno = "RegCassa_ID",
                   .colonnaRigaRitorno = "RegCassaRiga_ID", .tipoArticolo = "R",
                   .tipoSempreScritto = true, .colonnaValoreTotale = "PrezzoCompleto", .copiate = copiateScontrino,
                   .nota = M::Nota::Numero, .prefissoNota = "Scontrino n° ", .data = M::DataRiga::Origine,
                   .storico = M::StoricoRiga::Modalita, .imponibileDalPagato = true,
                   .rigaDaCompletare = "r.PrezzoCompleto is null and ifnull(r.Articolo_ID, 0) = 0"};

constexpr const char* copiateFornitore[] = {"Codice", "Descrizione", "Um", "Articolo_ID"};
constexpr const char* copiateOrdineFornitore[] = {"Codice",  "Descrizione", "Um",      "Articolo_ID",
                                                  "ValoreUnitario", "Sconto", "Sconto2", "Sconto3",
                                                  "Sconto4", "AliquotaIva", "Iva_ID", "PrezzoIvato"};

// Purchase sources are taken once; transport documents and returns bring their article rows priced
// from the supplier's side, as one fixed row kind.
const M kDDTFornitore{.tabellaTestata = "DdtFornitori", .tabellaLegami = "FatturaCaricoDDTRighe",
                      .colonnaLegame = "DDTFornitori_ID", .colonnaDocumentoLegami = "FatturaCarico_ID",
                      .tabellaRighe = "DDTRigheFornitori", .colonnaTestataRighe = "DDTFornitori_ID",
                      .colonnaRitorno = "DDTFornitori_ID", .prezzi = M::Prezzi::Fornitore, .righeConPrezzi = false,
                      .colonnaValoreTotale = "", .copiate = copiateFornitore, .prefissoNota = "DDT ", .ordineOrigine = "r.ID",
                      .soloSeNonImportato = true, .tipoFisso = "D", .periodi = false};
const M kOrdineFornitore{.tabellaTestata = "OrdiniTestata", .tabellaLegami = "FatturaCaricoOrdiniRighe",
                         .colonnaLegame = "Ordine_Id", .tabellaRighe = "OrdiniRighe", .colonnaTestataRighe = "Ordine_ID",
                         .colonnaRitorno = "Ordine_id", .muoveGiacenza = true, .tipoSempreScritto = true,
                         .copiate = copiateOrdineFornitore, .prefissoNota = "Ordine ", .ordineOrigine = "r.Id",
                         .soloSeNonImportato = true, .periodi = false, .imponibileRicalcolato = true};
const M kReso{.tabellaTestata = "ResiTestata", .tabellaLegami = "NotaCreditoFornitoriResiRighe", .colonnaLegame = "Reso_Id",
              .tabellaRighe = "ResiRighe", .colonnaTestataRighe = "Reso_ID", .colonnaRitorno = "Reso_id",
              .prezzi = M::Prezzi::Fornitore, .colonnaValoreTotale = "", .copiate = copiateFornitore,
              .prefissoNota = "Reso ", .ordineOrigine = "r.ID", .soloSeNonImportato = true, .tipoFisso = "R",
              .periodi = false};

QString L(const char* s) { return QString::fromLatin1(s); }
bool vuoto(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The document the rows go into, as stored.
struct Destinazione {
    qint64 id = 0;
    QVariant data;
    bool storico = false;
    double provvigione = 0;  // the agent's commission
};

Destinazione leggiDestinazione(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
{
    QSqlQuery q(c.db());
    q.prepare(u"select Agente_id, %2, Storico from %1 where ID = ?"_s.arg(L(tipo.testata.tabella), L(tipo.righe.colonnaDataArticolo)));
    q.addBindValue(id);
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    if (!q.next()) throw bv::DbError(u"Il documento non esiste più nell'archivio."_s);
    Destinazione d;
    d.id = id;
    d.data = q.value(1);
    d.storico = q.value(2).toBool();
    const int agente = q.value(0).toInt();
    if (agente > 0 && tipo.righe.provvigioneAgente)
        d.provvigione = c.scalar(u"select PercentualeProvvigioni from Fornitor where ID = ?"_s, {agente}).toDouble();
    return d;
}

QVariant dataDocumento(const Destinazione& d, const ContestoImportazione& ctx)
{
    return vuoto(d.data) ? QVariant(bv::dateText(ctx.oggi)) : d.data;
}

struct Conti {
    QVariant merce, incasso, trasporto;
    static Conti leggi(bv::Connection& c, const TipoDocumento& tipo)
    {
        if (tipo.righe.prezziFornitore) {
            const auto opzione = [&c](const char* colonna) {
                return c.scalar(u"select %1 from opzioni order by Id limit 1"_s.arg(L(colonna)));
            };
            return {opzione(tipo.righe.contoRigaLibera), opzione(tipo.righe.contoSpeseIncasso), opzione(tipo.righe.contoSpeseTrasporto)};
        }
        return {valoreOpzione(Opzione::conto_ID_Predefinito_su_FattureVendita_Merce, c),
                valoreOpzione(Opzione::conto_ID_Predefinito_su_FattureVendita_SpeseIncasso, c),
                valoreOpzione(Opzione::conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto, c)};
    }
    // Charge rows (when told apart) take the charge accounts; the others the article's own sales
    // account, when it has one, else the goods account.
    QVariant per(const QVariant& tipoRiga, const QVariant& contoArticolo, bool testSpese) const
    {
        if (testSpese) {
            const QString t = tipoRiga.toString();
            if (t == "S"_L1 || t == "s"_L1) return incasso;
            if (t == "T"_L1 || t == "t"_L1) return trasporto;
        }
        return !vuoto(contoArticolo) && contoArticolo.toInt() >= 1 ? contoArticolo : merce;
    }
};

bool rigaArticolo(const QVariant& tipoRiga)
{
    const QString t = tipoRiga.toString();
    return !vuoto(tipoRiga) && (t == "A"_L1 || t == "N"_L1);
}

// A new row as column/value pairs; writes with one prepared statement per column set.
class ScrittoreRighe {
public:
    ScrittoreRighe(bv::Connection& c, const TipoDocumento& tipo) : m_c(c), m_tabella(L(tipo.righe.tabella)) {}

    void scrivi(const QList<std::pair<QString, QVariant>>& riga)
    {
        QStringList colonne;
        for (const auto& [k, v] : riga) colonne << k;
        const QString chiave = colonne.join(u',');
        auto it = m_query.find(chiave);
        if (it == m_query.end()) {
            it = m_query.insert(chiave, QSqlQuery(m_c.db()));
            const QString sql = u"insert into %1 (%2) values (%3)"_s.arg(
                m_tabella, chiave, QStringList(colonne.size(), u"?"_s).join(u','));
            if (!it->prepare(sql)) throw bv::DbError(bv::erroreArchivio(it->lastError()));
        }
        for (int i = 0; i < riga.size(); ++i) it->bindValue(i, bv::toDb(riga[i].second));
        if (!it->exec()) throw bv::DbError(u"Impossibile registrare la riga \"%1\": %2"_s.arg(
                                           descrizione(riga), bv::erroreArchivio(it->lastError())));
    }

private:
    static QString descrizione(const QList<std::pair<QString, QVariant>>& riga)
    {
        for (const auto& [k, v] : riga)
            if (k == "Descrizione"_L1) return v.toString();
        return {};
    }
    bv::Connection& m_c;
    QString m_tabella;
    QHash<QString, QSqlQuery> m_query;
};

struct Riga {
    QList<std::pair<QString, QVariant>> valori;
    void set(const QString& k, const QVariant& v)
    {
        for (auto& p : valori)
            if (p.first.compare(k, Qt::CaseInsensitive) == 0) {
                p.second = v;
                return;
            }
        valori.push_back({k, v});
    }
    void copia(const QSqlQuery& q, const QString& da, const QString& a)
    {
        const QVariant v = q.value(da);
        if (!vuoto(v)) set(a, v);
    }
    QVariant valore(const QString& k) const
    {
        for (const auto& p : valori)
            if (p.first.compare(k, Qt::CaseInsensitive) == 0) return p.second;
        return {};
    }
};

// A sales row's amounts as the document's totals count them, from the quantity, price, discount
// and rate it was given: a source row stored with a taxable amount or a total its own figures
// do not make is billed for what it states, never for a figure no total counts. A row of text
// alone keeps none.
void importiDellaRiga(const TipoDocumento& tipo, Riga& r)
{
    const QVariant um = r.valore(u"Um"_s), unitario = r.valore(u"ValoreUnitario"_s);
    if (vuoto(um) && vuoto(unitario) && vuoto(r.valore(u"TotaleImponibile"_s)) && vuoto(r.valore(L(tipo.righe.colonnaTotale))))
        return;
    const double sconto = r.valore(u"Sconto"_s).toDouble(), aliquota = r.valore(u"AliquotaIva"_s).toDouble();
    r.set(u"TotaleImponibile"_s, CalcolaImponibileRiga(0, sconto, 0, 0, 0, unitario.toDouble(), um.toDouble()));
    r.set(L(tipo.righe.colonnaTotale), CalcolaTotaleRiga(1, sconto, 0, 0, 0, aliquota, unitario.toDouble(), um.toDouble()));
}

// A receipt's or a counter unloading's row is what the customer paid, its VAT included, rounded
// per piece at the till: the invoice's row takes its taxable amount back from that, unrounded, so
// that with the VAT charged on it the invoice totals what the sale took (10 pieces at 8,20 + 22 %
// paid 100,00 become 81,97 + 18,03, not 82,00 + 18,04), whatever the price list says. The discount
// stays as it was; the unit price carries the rest: the price as actually charged. A quotient on an
// exact half cent (0,13 at 4 % is 0,125 + 0,005, both rounding up) is met by the summary: the row
// keeps what was paid (and says so where the kind has the flag), and its rate's VAT is that less
// the taxable amount.
void imponibileDalPagato(const QSqlQuery& q, const TipoDocumento& tipo, Riga& r)
{
    const auto v = [&q](const char* c) { return q.value(L(c)).toDouble(); };
    const double quantita = v("Um"), pagato = v("PrezzoCompleto"), aliquota = v("AliquotaIva"), sconto = v("Sconto");
    const double netto = quantita * (sconto > 0 ? 1 - sconto / 100 : 1);
    if (pagato == 0 || netto == 0) return;
    const double unitario = (aliquota > 0 ? pagato / (1 + aliquota / 100) : pagato) / netto;
    r.set(u"ValoreUnitario"_s, unitario);
    // Exactly what quantity × price makes, as every reader of the row works it out.
    r.set(u"TotaleImponibile"_s, CalcolaImponibileRiga(0, sconto, 0, 0, 0, unitario, quantita));
    r.set(L(tipo.righe.colonnaTotale), pagato);
    if (tipo.righe.colonnaPagata) r.set(L(tipo.righe.colonnaPagata), true);
}

// Row numbers: after the rows the document holds when the option asks, else all 1.
class Numeratore {
public:
    Numeratore(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
    {
        if (tipo.righe.numeraSempre || opzioneBool(opz::IncrementaNumeroRigaArticoli, c))
            m_prossimo = c.scalar(u"select count(*) from %1 where %2 = ?"_s.arg(L(tipo.righe.tabella), L(tipo.righe.colonnaTestata)),
                                  {id}).toInt() + 1;
    }
    int prossimo() { return m_prossimo > 0 ? m_prossimo++ : 1; }

private:
    int m_prossimo = 0;
};

// Drops the document's rows that came from one source, giving back the stock they took.
void eliminaRigheOrigine(bv::Connection& c, const TipoDocumento& tipo, const QString& colonnaRitorno, qint64 origineId,
                         qint64 documentoId, bool restituisciGiacenza)
{
    const QString righe = L(tipo.righe.tabella), doc = L(tipo.righe.colonnaTestata);
    if (restituisciGiacenza) {
        QSqlQuery q(c.db());
        q.prepare(u"select Articolo_ID, TipoRiga, Um from %1 where %2 = ? and %3 = ? and Um is not null"
                  " and Articolo_ID is not null and TipoRiga is not null"_s.arg(righe, colonnaRitorno, doc));
        q.addBindValue(origineId);
        q.addBindValue(documentoId);
        if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
        struct G { int articolo; QString tipo; double um; };
        QList<G> da;
        while (q.next()) da.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
        for (const G& g : da) AggiornaGiacenzaArticolo(c, g.articolo, opposto(tipo.righe.versoGiacenza), g.tipo, g.um);
    }
    c.exec(u"delete from %1 where %2 = ? and %3 = ?"_s.arg(righe, colonnaRitorno, doc), {origineId, documentoId});
}

QString sqlRigheOrigine(const TipoDocumento& tipo, const M& m)
{
    const QString conto = tipo.righe.contoArticolo ? L(tipo.righe.contoArticolo) : u"ContabilitaContoFattureVendita_ID"_s;
    if (m.prezzi == M::Prezzi::Copiati)
        return u"select r.*, a.%3 as bvContoArticolo, %5 as bvDaCompletare from %1 r"
               " left join prezziar a on a.Id = r.Articolo_ID and a.annullato = 0"
               " where r.%2 = ? order by %4"_s.arg(L(m.tabellaRighe), L(m.colonnaTestataRighe), conto, L(m.ordineOrigine),
                                                   m.rigaDaCompletare ? L(m.rigaDaCompletare) : u"0"_s);
    if (m.prezzi == M::Prezzi::Fornitore) {
        const QString origine = m.righeConPrezzi
                                    ? u"r.ValoreUnitario as bvPrezzoOrigine, r.Sconto as bvScontoOrigine, r.Sconto2 as bvSconto2Origine,"
                                      " r.Sconto3 as bvSconto3Origine, r.Sconto4 as bvSconto4Origine,"
                                      " r.AliquotaIva as bvAliquotaOrigine, r.Iva_ID as bvIvaOrigine"_s
                                    : u"null as bvPrezzoOrigine, null as bvScontoOrigine, null as bvSconto2Origine,"
                                      " null as bvSconto3Origine, null as bvSconto4Origine, null as bvAliquotaOrigine,"
                                      " null as bvIvaOrigine"_s;
        return u"select r.*, a.Fornitore_ValoreUnitario as bvPrezzoArticolo, a.Fornitore_Sconto1 as bvScontoArticolo,"
               " a.Fornitore_Sconto2 as bvSconto2Articolo, a.Fornitore_Sconto3 as bvSconto3Articolo,"
               " a.Fornitore_Sconto4 as bvSconto4Articolo, a.Fornitore_AliquotaIva as bvAliquotaArticolo,"
               " a.Fornitore_Iva_id as bvIvaArticolo, %5,"
               " case when a.annullato = 0 then a.%3 end as bvContoArticolo"
               " from %1 r left join prezziar a on a.Id = r.Articolo_ID where r.%2 = ? order by %4"_s.arg(
                   L(m.tabellaRighe), L(m.colonnaTestataRighe), conto, L(m.ordineOrigine), origine);
    }
    // What the transport document states, with what the article and the customer's card add to it:
    // the article's rate where the document states none, and the card's discount and margin.
    return u"select DDTRighe.DataInizioPeriodo, DDTRighe.DataFinePeriodo, DDTRighe.RiferimentoAmministrazione,"
           " DDTRighe.NumeroRiga, DDTRighe.Descrizione, DDTRighe.TipoRiga, DDTRighe.Um, DDTRighe.Codice,"
           " prezziar.PrezzoImposto, prezziar.Reparto, DDTRighe.Articolo_ID, DDTRighe.ValoreUnitario, DDTRighe.Sconto,"
           " DDTRighe.PrezzoIvato, DDTRighe.AliquotaIva, DDTRighe.Iva_Id,"
           " prezziar.AliquotaIva as bvAliquotaArticolo, prezziar.Iva_Id as bvIvaArticolo,"
           " Clienti.Sconto as ClienteSconto, Clienti.Margine as ClienteMargine, prezziar.Fornitore_ValoreUnitario,"
           " prezziar.Fornitore_Sconto1, prezziar.Fornitore_Sconto2, prezziar.Fornitore_Sconto3, prezziar.Fornitore_Sconto4,"
           " case when prezziar.annullato = 0 then prezziar.ContabilitaContoFattureVendita_ID end as bvContoArticolo,"
           " ifnull(DDTRighe.Articolo_ID, 0) = 0 and DDTRighe.Um is null and ifnull(DDTRighe.ValoreUnitario, 0) = 0"
           " as bvDescrittiva"
           " from ((DDTRighe left join prezziar on DDTRighe.Articolo_ID = prezziar.Id)"
           " inner join Ddt on DDTRighe.DDT_ID = Ddt.Id) left join Clienti on Ddt.Cliente_ID = Clienti.Id"
           " where Ddt.Id = ? order by DDTRighe.NumeroRiga"_s;
}

// What a purchase row copied from a supplier's document is priced at. A row of an article takes
// the article's supplier side when `dallArticolo` asks and the article has a price there; any other row (a charge, "Articolo non in archivio", an article
// without such a price) carries what its source states. The rate and its record travel together
// from the same place, or from the other one where that has none. The query names each figure
// bv<Figura>Articolo and bv<Figura>Origine (null where a side has none).
struct PrezziRiga {
    QVariant prezzo;
    bool dallArticolo = false;  // the price is the article's, not the source's
    double sconti[4] = {0, 0, 0, 0};
    bool conSconto = false;  // the chosen side states a first discount
    QVariant aliquota, iva;
};

PrezziRiga prezziDellaRiga(const QSqlQuery& q, bool dallArticolo)
{
    const auto v = [&q](const char* figura, bool articolo) {
        return q.value(u"bv%1%2"_s.arg(L(figura), articolo ? u"Articolo"_s : u"Origine"_s));
    };
    const bool articolo = q.value(u"Articolo_ID"_s).toLongLong() > 0;
    bool lato = articolo && dallArticolo && !vuoto(v("Prezzo", true));
    if (!lato && vuoto(v("Prezzo", false)) && articolo && !vuoto(v("Prezzo", true))) lato = true;
    PrezziRiga p;
    p.prezzo = v("Prezzo", lato);
    p.dallArticolo = lato;
    const char* sconti[] = {"Sconto", "Sconto2", "Sconto3", "Sconto4"};
    for (int i = 0; i < 4; ++i) p.sconti[i] = v(sconti[i], lato).toDouble();
    p.conSconto = !vuoto(v("Sconto", lato));
    // A side at 0 % without a record states no rate (an article made so): the other side's holds.
    const auto mancante = [&v](bool articolo) { return AliquotaMancante(v("Aliquota", articolo), v("Iva", articolo)); };
    const bool latoAliquota = mancante(lato) ? !lato : lato;
    if (mancante(latoAliquota)) return p;
    p.aliquota = v("Aliquota", latoAliquota);
    p.iva = v("Iva", latoAliquota);
    return p;
}

// Price, discount, VAT and amounts of a transport-document row. `cliente` holds, with the option to
// carry the document's prices off, what a new row of each article costs this customer on the
// invoice's day (PrezziCliente): an article row is billed as a direct invoice would bill it. Any
// other row, an article row with the option on, and an article that states no price of its own are
// billed as the document states them; a discount left empty there is none, as the document's own
// totals read it. On an article row whose price is not imposed, a customer whose card states a
// discount and a margin is billed at the margin over the supplier cost, without discount. A rate
// missing where the price comes from is the document's, else the article's, else the standard one. The
// amounts are quantity × price less the discount, nothing for a row without a quantity, as on the
// transport document.
void prezziDaTrasporto(const QSqlQuery& q, const QHash<int, PrezzoCliente>* cliente, const OpzioniRighe& opzioni, Riga& r)
{
    const int articolo = q.value(u"Articolo_ID"_s).toInt();
    QVariant prezzo = q.value(u"ValoreUnitario"_s);
    double sconto = q.value(u"Sconto"_s).toDouble();
    struct Aliquota {
        QVariant aliquota, iva;
    };
    QList<Aliquota> aliquote{{q.value(u"AliquotaIva"_s), q.value(u"Iva_Id"_s)}};
    bool delDocumento = true;
    const PrezzoCliente* perCliente = nullptr;
    if (cliente && articolo > 0)
        if (const auto it = cliente->constFind(articolo); it != cliente->cend() && it->valoreIndicato) perCliente = &*it;
    if (perCliente) {
        prezzo = perCliente->valore;
        sconto = perCliente->sconto;
        aliquote.prepend({perCliente->aliquota, perCliente->ivaId});
        delDocumento = false;
    } else if (!cliente && articolo > 0 && !vuoto(q.value(u"ClienteSconto"_s)) && !q.value(u"PrezzoImposto"_s).toBool()) {
        const double margine = PrezzoDaMargine(q.record(), q.value(u"ClienteMargine"_s).toDouble());
        if (q.value(u"ClienteMargine"_s).toDouble() > 0 && margine > 0) {
            prezzo = margine;
            sconto = 0;
            delDocumento = false;
        }
    }
    if (articolo > 0) aliquote.push_back({q.value(u"bvAliquotaArticolo"_s), q.value(u"bvIvaArticolo"_s)});
    // Neither states a rate: the standard one with its record, else none rather than 0 % unstated.
    aliquote.push_back({opzioni.aliquotaIva, opzioni.ivaId});
    const Aliquota* aliquota = &aliquote.back();
    for (const Aliquota& a : aliquote)
        if (!AliquotaMancante(a.aliquota, a.iva)) {
            aliquota = &a;
            break;
        }
    r.set(u"Sconto"_s, sconto);
    const QVariant um = q.value(u"Um"_s);
    if (!vuoto(um)) r.set(u"Um"_s, um);
    if (!vuoto(aliquota->aliquota)) r.set(u"AliquotaIva"_s, aliquota->aliquota);
    if (!vuoto(aliquota->iva)) r.set(u"Iva_ID"_s, aliquota->iva);
    if (!vuoto(prezzo)) r.set(u"ValoreUnitario"_s, prezzo);
    // What leads the document's row leads the invoice's while its price is the document's.
    if (delDocumento && !vuoto(prezzo)) r.copia(q, u"PrezzoIvato"_s, u"PrezzoIvato"_s);
    const double unitario = prezzo.toDouble(), quantita = um.toDouble(), iva = aliquota->aliquota.toDouble();
    r.set(u"TotaleImponibile"_s, CalcolaImponibileRiga(0, sconto, 0, 0, 0, unitario, quantita));
    r.set(u"ValoreTotale"_s, CalcolaTotaleRiga(1, sconto, 0, 0, 0, iva, unitario, quantita));
}

// A purchase row by prezziDellaRiga, an article row from its supplier side. Where neither side
// states a price (a transport document's row without article keeps none) the unit value is 1, for
// the user to correct; where neither states a rate, the standard one with its record, else none:
// the document's save then names the row.
void prezziFornitore(const QSqlQuery& q, const TipoDocumento& tipo, const OpzioniRighe& opzioni, Riga& r)
{
    const PrezziRiga p = prezziDellaRiga(q, true);
    const QVariant um = q.value(u"Um"_s);
    const double quantita = vuoto(um) ? 1 : um.toDouble();
    const double unitario = vuoto(p.prezzo) ? 1 : p.prezzo.toDouble();
    const double* s = p.sconti;
    r.set(u"ValoreUnitario"_s, unitario);
    if (!p.dallArticolo && !vuoto(p.prezzo)) r.copia(q, u"PrezzoIvato"_s, u"PrezzoIvato"_s);
    r.set(u"Sconto"_s, s[0]);
    r.set(u"Sconto2"_s, s[1]);
    r.set(u"Sconto3"_s, s[2]);
    r.set(u"Sconto4"_s, s[3]);
    QVariant aliquota = p.aliquota, iva = p.iva;
    if (vuoto(aliquota)) {
        aliquota = opzioni.aliquotaIva;
        iva = opzioni.ivaId;
    }
    r.set(u"AliquotaIva"_s, aliquota);
    if (!vuoto(iva)) r.set(u"Iva_ID"_s, iva);
    r.set(u"TotaleImponibile"_s, CalcolaImponibileRiga(0, s[0], s[1], s[2], s[3], unitario, quantita));
    r.set(L(tipo.righe.colonnaTotale), CalcolaTotaleRiga(1, s[0], s[1], s[2], s[3], aliquota.toDouble(), unitario, quantita));
}

QSqlQuery apri(bv::Connection& c, const QString& sql, const QVariantList& p)
{
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw bv::DbError(bv::erroreArchivio(q.lastError(), sql));
    for (const QVariant& v : p) q.addBindValue(v);
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    return q;
}

}  // namespace

const MembroImportazione& importaDDT() { return kDDT; }
const MembroImportazione& importaPreventivo() { return kPreventivo; }
const MembroImportazione& importaBuono() { return kBuono; }
const MembroImportazione& importaOrdineCliente() { return kOrdine; }
const MembroImportazione& importaScontrino() { return kScontrino; }
const MembroImportazione& importaDDTFornitore() { return kDDTFornitore; }
const MembroImportazione& importaOrdineFornitore() { return kOrdineFornitore; }
const MembroImportazione& importaReso() { return kReso; }

QString TestoScelta(const QVariant& numero, const QVariant& data)
{
    const QDateTime d = bv::parseDbDateTime(data);
    return u"N° "_s + (vuoto(numero) ? QString() : numero.toString()) + u" Data: "_s +
           (d.isValid() ? d.date().toString(u"dd/MM/yyyy"_s) : QString());
}

QString TestoRigheTralasciate(const QStringList& tralasciate)
{
    if (tralasciate.isEmpty()) return {};
    return u"Non sono state importate le righe il cui prezzo non è ancora stato confermato alla cassa: %1.\n"
           "Importare di nuovo lo scontrino dopo averle completate."_s.arg(tralasciate.join(u", "_s));
}

int ImportaDocumento(bv::Connection& c, const TipoDocumento& tipo, const MembroImportazione& m, qint64 documentoId,
                     qint64 origineId, const ContestoImportazione& ctx, QStringList* tralasciate)
{
    if (tralasciate) tralasciate->clear();
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const Destinazione dest = leggiDestinazione(c, tipo, documentoId);
    const QString testata = L(m.tabellaTestata), legami = L(m.tabellaLegami), legame = L(m.colonnaLegame),
                  docLegami = L(m.colonnaDocumentoLegami);

    QVariant numero, data;
    {
        QSqlQuery h = apri(c, u"select Numero, Data from %1 where Id = ?"_s.arg(testata), {origineId});
        if (!h.next()) throw bv::DbError(u"Il documento scelto non esiste più nell'archivio."_s);
        numero = h.value(0);
        data = h.value(1);
    }
    // Taken only while nobody has carried it over: two workstations picking it at once import it
    // once. Where the member allows it, a source already in this very document is taken again.
    QString presa = u"update %1 set %2 where Id = ? and (Fatturato = 0"_s.arg(testata, L(m.marca));
    QVariantList p{origineId};
    if (!m.soloSeNonImportato) {
        presa += u" or Id in (select %1 from %2 where %3 = ?)"_s.arg(legame, legami, docLegami);
        p << documentoId;
    }
    if (c.exec(presa + u")"_s, p) == 0) return -1;

    // An earlier import of the same source into this document gives way to this one.
    c.exec(u"delete from %1 where Id = (select min(Id) from %1 where %2 = ? and %3 = ?)"_s.arg(legami, docLegami, legame),
           {documentoId, origineId});
    c.exec(u"insert into %1 (Numero, Data, %2, %3) values (?, ?, ?, ?)"_s.arg(legami, legame, docLegami),
           {numero, data, origineId, documentoId});
    eliminaRigheOrigine(c, tipo, L(m.colonnaRitorno), origineId, documentoId, m.muoveGiacenza);

    const Conti conti = Conti::leggi(c, tipo);
    const OpzioniRighe opzioni = OpzioniRighe::leggi(c);
    Numeratore numeratore(c, tipo, documentoId);
    const QString nota = m.nota == M::Nota::Scelta ? QString::fromUtf8(m.prefissoNota) + TestoScelta(numero, data)
                         : vuoto(numero)           ? QString()
                                                   : QString::fromUtf8(m.prefissoNota) + numero.toString();
    ScrittoreRighe scrittore(c, tipo);
    // The option off, the articles of a transport document are priced for its customer on the
    // invoice's day, all in one reading.
    std::optional<QHash<int, PrezzoCliente>> prezziCliente;
    if (m.prezzi == M::Prezzi::DaTrasporto && !opzioneBool(opz::ImportaFatturaPrezzoDDT, c)) {
        const int cliente = c.scalar(u"select Cliente_ID from %1 where Id = ?"_s.arg(testata), {origineId}).toInt();
        prezziCliente = PrezziCliente(c, cliente, bv::parseDbDateTime(dataDocumento(dest, ctx)).date(),
                                      u"select Articolo_ID from %1 where %2 = ?"_s.arg(L(m.tabellaRighe), L(m.colonnaTestataRighe)),
                                      {origineId}, false);
    }
    QSqlQuery q = apri(c, sqlRigheOrigine(tipo, m), {origineId});
    int scritte = 0;
    while (q.next()) {
        // Billed only once written whole: its price typed later is the till's, not a placeholder's.
        if (m.prezzi == M::Prezzi::Copiati && q.value(u"bvDaCompletare"_s).toBool()) {
            if (tralasciate) *tralasciate << TestoRigaTralasciata(q.value(u"NumeroRiga"_s), q.value(u"Descrizione"_s).toString());
            continue;
        }
        const QVariant tipoOrigine = q.value(u"TipoRiga"_s);
        Riga r;
        r.set(u"NumeroRiga"_s, numeratore.prossimo());
        if (tipo.righe.provvigioneAgente)
            r.set(u"PercentualeProvvigione"_s, rigaArticolo(tipoOrigine) ? dest.provvigione : 0.0);
        r.set(u"ContabilitaConti_ID"_s, conti.per(tipoOrigine, q.value(u"bvContoArticolo"_s), m.testSpese));
        // A descriptive row (a text alone) stays one: no quantity, price or VAT of its own.
        if (m.prezzi == M::Prezzi::DaTrasporto && !q.value(u"bvDescrittiva"_s).toBool())
            prezziDaTrasporto(q, prezziCliente ? &*prezziCliente : nullptr, opzioni, r);
        if (m.prezzi == M::Prezzi::Fornitore) prezziFornitore(q, tipo, opzioni, r);
        for (const char* col : m.copiate) r.copia(q, L(col), L(col));
        if (m.prezzi == M::Prezzi::Copiati) {
            r.copia(q, L(m.colonnaValoreTotale), L(tipo.righe.colonnaTotale));
            if (tipo.totali.variante != VarianteTotali::Acquisto) importiDellaRiga(tipo, r);
        }
        if (m.imponibileRicalcolato) {
            const auto v = [&q](const char* c) { return q.value(L(c)).toDouble(); };
            r.set(u"TotaleImponibile"_s, CalcolaImponibileRiga(0, v("Sconto"), v("Sconto2"), v("Sconto3"), v("Sconto4"),
                                                               v("ValoreUnitario"), v("Um")));
        }
        if (m.imponibileDalPagato) imponibileDalPagato(q, tipo, r);
        if (m.tipoFisso)
            r.set(u"TipoRiga"_s, L(m.tipoFisso));
        else if (m.tipoArticolo && rigaArticolo(tipoOrigine))
            r.set(u"TipoRiga"_s, L(m.tipoArticolo));
        else if (m.tipoSempreScritto)
            r.set(u"TipoRiga"_s, tipoOrigine.toString());
        else if (!vuoto(tipoOrigine))
            r.set(u"TipoRiga"_s, tipoOrigine);
        if (!nota.isEmpty()) r.set(u"Note"_s, nota);
        r.set(L(tipo.righe.colonnaTestata), documentoId);
        r.set(L(m.colonnaRitorno), origineId);
        if (m.colonnaRigaRitorno) r.set(L(m.colonnaRigaRitorno), q.value(u"Id"_s));
        if (m.periodi)
            for (const char* col : {"DataInizioPeriodo", "DataFinePeriodo", "RiferimentoAmministrazione"})
                r.set(L(col), q.value(L(col)));
        r.set(u"Storico"_s, m.storico == M::StoricoRiga::Modalita ? ctx.modalitaStorico : dest.storico);
        if (m.data == M::DataRiga::Documento) r.set(u"Data"_s, dataDocumento(dest, ctx));
        if (m.muoveGiacenza) {
            const QVariant um = q.value(u"Um"_s), articolo = q.value(u"Articolo_ID"_s);
            if (!vuoto(um) && !vuoto(articolo) && !vuoto(tipoOrigine))
                AggiornaGiacenzaArticolo(c, articolo.toInt(), tipo.righe.versoGiacenza, tipoOrigine.toString(), um.toDouble());
        }
        scrittore.scrivi(r.valori);
        ++scritte;
    }
    AggiornaTotaliDocumento(c, tipo, documentoId, tipo.totali.variante);
    tx.commit();
    return scritte;
}

bool RimuoviImportazione(bv::Connection& c, const TipoDocumento& tipo, const MembroImportazione& m,
                         qint64 documentoId, qint64 legameId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const QVariant origine =
        c.scalar(u"select %1 from %2 where Id = ? and %3 = ?"_s.arg(L(m.colonnaLegame), L(m.tabellaLegami),
                                                                    L(m.colonnaDocumentoLegami)),
                 {legameId, documentoId});
    if (vuoto(origine)) return false;
    c.exec(u"update %1 set %2 where Id = ?"_s.arg(L(m.tabellaTestata), L(m.smarca)), {origine});
    eliminaRigheOrigine(c, tipo, L(m.colonnaRitorno), origine.toLongLong(), documentoId, m.muoveGiacenza);
    c.exec(u"delete from %1 where Id = ?"_s.arg(L(m.tabellaLegami)), {legameId});
    AggiornaTotaliDocumento(c, tipo, documentoId, tipo.totali.variante);
    tx.commit();
    return true;
}

int ImportaScarichi(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 clienteId,
                    const ContestoImportazione& ctx)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const Destinazione dest = leggiDestinazione(c, tipo, documentoId);
    const Conti conti = Conti::leggi(c, tipo);
    Numeratore numeratore(c, tipo, documentoId);
    ScrittoreRighe scrittore(c, tipo);
    QSqlQuery q = apri(c,
                       u"select m.*, a.ContabilitaContoFattureVendita_ID as bvContoArticolo from Movimenti m"
                       " left join prezziar a on a.Id = m.Articolo_ID and a.annullato = 0"
                       " where m.Fatturato = 0 and m.Cliente_ID = ? order by m.Data, m.Id"_s,
                       {clienteId});
    int scritte = 0;
    while (q.next()) {
        Riga r;
        r.set(u"NumeroRiga"_s, numeratore.prossimo());
        r.set(u"PercentualeProvvigione"_s, dest.provvigione);
        r.set(u"ContabilitaConti_ID"_s, conti.per({}, q.value(u"bvContoArticolo"_s), false));
        r.set(u"TipoRiga"_s, u"M"_s);
        r.set(L(tipo.righe.colonnaTestata), documentoId);
        r.set(u"Scarico_ID"_s, q.value(u"Id"_s));
        for (const char* col : {"Descrizione", "Um", "TotaleImponibile", "ValoreUnitario", "Reparto", "Sconto",
                                "AliquotaIva", "Articolo_ID", "Iva_ID", "Codice", "PrezzoIvato"})
            r.copia(q, L(col), L(col));
        r.copia(q, u"PrezzoCompleto"_s, u"ValoreTotale"_s);
        importiDellaRiga(tipo, r);
        // What the sale collected, as the takings count it.
        imponibileDalPagato(q, tipo, r);
        r.set(u"Storico"_s, false);
        r.set(u"Data"_s, dataDocumento(dest, ctx));
        scrittore.scrivi(r.valori);
        ++scritte;
    }
    // Only what was copied: a movement recorded meanwhile stays to be invoiced.
    c.exec(u"update Movimenti set Fatturato = 1 where Id in (select Scarico_ID from %1 where %2 = ?)"_s.arg(
               L(tipo.righe.tabella), L(tipo.righe.colonnaTestata)),
           {documentoId});
    AggiornaTotaliDocumento(c, tipo, documentoId, tipo.totali.variante);
    tx.commit();
    return scritte;
}

EsitoScadenzaContratto ImportaScadenzaContratto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                                                qint64 idx, const ContestoImportazione& ctx)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const Destinazione dest = leggiDestinazione(c, tipo, documentoId);
    // Taken only while no other invoice bills it: two workstations picking it bill it once.
    if (c.exec(u"update ContrattiRighe set Fatturato = 1, Chiuso = 1, Fattura_ID = ? where IDX = ?"
               " and (ifnull(Fatturato, 0) = 0 or ifnull(Fattura_ID, 0) in (0, ?))"_s,
               {documentoId, idx, documentoId}) == 0 &&
        c.scalar(u"select 1 from ContrattiRighe where IDX = ?"_s, {idx}).isValid())
        return EsitoScadenzaContratto::GiaFatturata;
    // An earlier copy in this document only: another invoice's rows and totals are its own.
    c.exec(u"delete from %1 where ContrattoRiga_ID = ? and %2 = ?"_s.arg(L(tipo.righe.tabella), L(tipo.righe.colonnaTestata)),
           {idx, documentoId});
    QSqlQuery q = apri(c,
                       u"select r.*, t.Numero as bvNumeroContratto, a.ContabilitaContoFattureVendita_ID as bvContoArticolo"
                       " from ContrattiRighe r left join ContrattiTestata t on t.Id = r.Testata_ID"
                       " left join prezziar a on a.Id = r.Articolo_ID and a.annullato = 0 where r.IDX = ?"_s,
                       {idx});
    const bool trovata = q.next();
    if (trovata) {
        const qint64 contrattoId = q.value(u"Testata_ID"_s).toLongLong();
        Riga r;
        r.set(u"PercentualeProvvigione"_s, q.value(u"PercentualeProvvigione"_s));
        r.set(u"ContabilitaConti_ID"_s, Conti::leggi(c, tipo).per(q.value(u"TipoRiga"_s), q.value(u"bvContoArticolo"_s), true));
        r.set(u"TipoRiga"_s, u"H"_s);
        r.set(u"Note"_s, u"Contratto Numero:"_s + QString::number(q.value(u"bvNumeroContratto"_s).toInt()));
        r.set(L(tipo.righe.colonnaTestata), documentoId);
        r.set(u"NumeroRiga"_s, Numeratore(c, tipo, documentoId).prossimo());
        r.set(u"ContrattoRiga_ID"_s, idx);
        for (const char* col : {"Descrizione", "Um", "ValoreUnitario", "Reparto", "Sconto", "ValoreTotale",
                                "AliquotaIva", "Articolo_ID", "Iva_ID", "Codice", "PrezzoIvato"})
            r.copia(q, L(col), L(col));
        r.set(u"Storico"_s, dest.storico);
        importiDellaRiga(tipo, r);
        r.set(u"Data"_s, dataDocumento(dest, ctx));
        q.finish();
        ScrittoreRighe(c, tipo).scrivi(r.valori);
        // The contract's closed state and residue move with the deadline, not at its next edit.
        CalcolaTotaliContratto(c, contrattoId);
    }
    AggiornaTotaliDocumento(c, tipo, documentoId, tipo.totali.variante);
    tx.commit();
    return trovata ? EsitoScadenzaContratto::Importata : EsitoScadenzaContratto::Inesistente;
}

QString TestoOrigineGiaImportata()
{
    return u"Il documento scelto è già stato importato da un'altra postazione: non è stato importato di nuovo."_s;
}

QString TestoScadenzaGiaImportata(bv::Connection& c, qint64 idx)
{
    QSqlQuery q = c.select(u"select f.Num, f.Data, f.SerieFatturazione from ContrattiRighe r join fattura f on f.ID = r.Fattura_ID"
                           " where r.IDX = ?"_s,
                           {idx});
    QString fattura;
    if (q.next()) {
        const QString serie = q.value(2).toString();
        const QDate d = bv::parseDbDateTime(q.value(1)).date();
        fattura = u" nella fattura n° "_s + (serie.isEmpty() ? QString() : serie + u"/"_s) + q.value(0).toString() +
                  (d.isValid() ? u" del "_s + d.toString(u"dd/MM/yyyy"_s) : QString());
    }
    return u"La scadenza scelta è già stata importata da un'altra postazione%1: non è stata importata di nuovo."_s.arg(fattura);
}

int NumeroNuovoOrdineCliente(bv::Connection& c)
{
    return c.scalar(u"select max(Numero) from OrdiniClientiTestata where Storico = 0"_s).toInt() + 1;
}

qint64 CreaOrdineClienteDaFattura(bv::Dataset& ordini, bv::Dataset& personalizzazioni, qint64 fatturaId,
                                  std::optional<int> numeroStorico, const QDate& oggi)
{
    bv::Connection& c = ordini.connection();
    // The number is read and taken in one immediate transaction: two workstations never share it.
    bv::Connection::Transaction tx(c);
    const bool storico = numeroStorico.has_value();
    const int numero = storico ? *numeroStorico : NumeroNuovoOrdineCliente(c);
    QSqlQuery f = apri(c, u"select Cliente_ID, Cliente from fattura where ID = ?"_s, {fatturaId});
    const bool trovata = f.next();
    const QVariant cliente = trovata ? f.value(0) : QVariant(), nome = trovata ? f.value(1) : QVariant();
    f.finish();
    ordini.append();
    ordini.fieldByName(u"NumeroInterno"_s).setValue(numero);
    ordini.fieldByName(u"Numero"_s).setValue(numero);
    ordini.fieldByName(u"Data"_s).setValue(oggi);
    ordini.fieldByName(u"Storico"_s).setValue(storico);
    ordini.fieldByName(u"Cliente_ID"_s).setValue(cliente);
    ordini.fieldByName(u"Cliente"_s).setValue(nome);
    ApplicaPersonalizzazioni(u"OrdiniClientiTestata"_s, ordini, personalizzazioni);
    if (!SalvaRecordConIdentity(ordini, u"Id"_s)) return 0;
    tx.commit();
    return ordini.fieldByName(u"Id"_s).asLargeInt();
}
