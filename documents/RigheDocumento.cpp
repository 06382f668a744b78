#include "RigheDocumento.h"
#include "FileEsportato.h"

#include "Contratti.h"
#include "RicercaArticolo.h"
#include "RigaArticolo.h"
#include "Totali.h"
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/PrezziArticolo.h"
#include "core/StockRoutines.h"
#include "core/RecordRoutines.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/GuastoArchivio.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Colonne = std::vector<std::pair<QString, QVariant>>;

QString L(const char* s) { return QString::fromLatin1(s); }

struct Testata {
    int clienteId = 0;
    QVariant data;
    QVariant dataArticolo;  // what dates an article row
    double totImponibile = 0;
    int fornitoreId = 0;
};

// The header column of the rows in SQL; rows without a header belong to document 0.
QString colonnaTestata(const TipoDocumento& tipo)
{
    return tipo.righe.colonnaTestata ? L(tipo.righe.colonnaTestata) : u"0"_s;
}

Testata leggiTestata(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!tipo.testata.tabella) {
        // Rows without a header: dated now, priced for the customer the options name.
        Testata t;
        t.data = t.dataArticolo = bv::dateTimeText(QDateTime::currentDateTime());
        if (const char* cliente = tipo.righe.senzaTestata.clienteOpzione)
            t.clienteId = c.scalar(u"select ifnull(%1, 0) from opzioni order by Id limit 1"_s.arg(L(cliente))).toInt();
        return t;
    }
    // Purchase kinds price from the supplier's side: they read no customer (a header of their own has
    // none); a kind without prices keeps no totals either. A header without a date dates nothing: its
    // rows take the day they are made.
    const bool fornitore = tipo.righe.prezziFornitore || tipo.righe.senzaPrezzi;
    const bool datata = tipo.testata.colonnaData != nullptr;
    const QSqlRecord r = c.firstRow(u"select %5, %6, %4, %2, %3 from %1 where ID = ?"_s.arg(
                                        L(tipo.testata.tabella), datata ? L(tipo.righe.colonnaDataArticolo) : u"null"_s,
                                        fornitore ? u"Fornitore_ID"_s : u"0"_s,
                                        tipo.righe.senzaPrezzi ? u"0"_s : L(tipo.totali.colonnaImponibile),
                                        fornitore ? u"0"_s : u"Cliente_ID"_s,
                                        datata ? L(tipo.testata.colonnaData) : u"null"_s),
                               {documentoId});
    // Deleted at another workstation while its form was open: a row would hang on nothing.
    if (r.isEmpty()) throw DocumentoNonInArchivio();
    Testata t;
    t.clienteId = r.value(0).toInt();
    t.data = r.value(1);
    t.totImponibile = r.value(2).toDouble();
    t.dataArticolo = r.value(3);
    t.fornitoreId = r.value(4).toInt();
    return t;
}

QVariant oggiSeVuota(const QVariant& data)
{
    return (data.isNull() || data.toString().isEmpty()) ? QVariant(bv::dateText(QDate::currentDate())) : data;
}

// Start of every new row: the document's key, its date (today when it has none), not in history,
// the next row number. A row without a header takes its kind's own columns instead of the key and
// the number.
Colonne inizioRiga(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QVariant& data,
                   const OpzioniRighe& o)
{
    if (!tipo.righe.colonnaTestata) {
        const RigheSenzaTestata& s = tipo.righe.senzaTestata;
        Colonne col{{u"Data"_s, oggiSeVuota(data)}, {u"Storico"_s, 0}};
        for (const ValoreFisso& v : s.valori) col.emplace_back(L(v.colonna), v.valore);
        if (s.nomeComputer) col.emplace_back(u"NomeComputer"_s, NomeComputerLocale);
        return col;
    }
    Colonne col{{L(tipo.righe.colonnaTestata), documentoId}, {u"Data"_s, oggiSeVuota(data)}};
    if (tipo.righe.storico) col.emplace_back(u"Storico"_s, 0);
    if (tipo.righe.colonnaNumeroRiga)
        col.emplace_back(L(tipo.righe.colonnaNumeroRiga), NumeroNuovaRiga(c, tipo, documentoId, o));
    return col;
}

// The inserts of one batch of rows, prepared once for each set of columns they write.
using Preparati = QHash<QString, QSqlQuery>;

qint64 inserisci(bv::Connection& c, const TipoDocumento& tipo, const Colonne& colonne, Preparati* preparati = nullptr)
{
    QStringList nomi, segni;
    QVariantList valori;
    for (const auto& [n, v] : colonne) {
        nomi << n;
        segni << u"?"_s;
        valori << v;
    }
    const QString sql = u"insert into %1 (%2) values (%3)"_s.arg(L(tipo.righe.tabella), nomi.join(u','), segni.join(u','));
    if (!preparati) {
        c.exec(sql, valori);
        return c.lastInsertId();
    }
    auto it = preparati->find(sql);
    if (it == preparati->end()) {
        QSqlQuery q(c.db());
        if (!q.prepare(sql)) throw bv::DbError(bv::erroreArchivio(q.lastError()));
        it = preparati->insert(sql, q);
    }
    for (int i = 0; i < valori.size(); ++i) it->bindValue(i, valori.at(i));
    if (!it->exec()) throw bv::DbError(bv::erroreArchivio(it->lastError()));
    return it->lastInsertId().toLongLong();
}

// Where the kind and the option say so, a received article takes the document's registration date.
void dataInserimento(bv::Connection& c, const TipoDocumento& tipo, const Testata& t, int articoloId)
{
    if (tipo.righe.dataInserimentoArticolo && !t.dataArticolo.isNull() &&
        opzioneBool(opz::AggiornaDataInserimento_DocumentiAcquisto, c))
        c.exec(u"update prezziar set DataInserimento = ? where Id = ?"_s, {t.dataArticolo, articoloId});
}

// The supplier-side columns of an article a purchase row copies, in the order rigaAcquisto reads them.
QString colonneArticoloAcquisto(const TipoDocumento& tipo)
{
    return u"Descrizione, Codice, Scaffale, Reparto, Fornitore_ValoreUnitario, Fornitore_Iva_id, Fornitore_AliquotaIva,"
           " Fornitore_Sconto1, Fornitore_Sconto2, Fornitore_Sconto3, Fornitore_Sconto4, %1"_s.arg(
               tipo.righe.contoArticolo ? u"ifnull(%1, 0)"_s.arg(L(tipo.righe.contoArticolo)) : u"0"_s);
}

// A purchase row of `quantita` pieces: the article's supplier-side price, four discounts and VAT
// (the standard rate where it has none), the taxable amount and total of that quantity; its own
// purchase account when it has one, else the goods option (kinds that keep accounts). Goods move in the kind's direction where the kind
// moves stock and, where the kind and the option say so, the article takes the document's
// registration date. `art` holds colonneArticoloAcquisto (empty: the article is gone).
qint64 rigaAcquisto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const Testata& t,
                    const OpzioniRighe& o, int articoloId, const QSqlRecord& art, double quantita, bool scaffale,
                    Preparati* preparati = nullptr)
{
    Colonne col = inizioRiga(c, tipo, documentoId, t.dataArticolo, o);
    col.emplace_back(u"Articolo_ID"_s, articoloId);
    col.emplace_back(u"Um"_s, quantita);
    col.emplace_back(u"TipoRiga"_s, u"N"_s);
    const auto vuotoIn = [](const QSqlRecord& r, int i) { return r.isNull(i) || r.value(i).toString().isEmpty(); };
    const auto seNonVuoto = [&](int i, const QString& colonna) {
        if (!vuotoIn(art, i)) col.emplace_back(colonna, art.value(i));
    };
    double s[4] = {0, 0, 0, 0};
    double unitario = 0, aliquota = 0;
    if (!art.isEmpty()) {
        seNonVuoto(0, u"Descrizione"_s);
        seNonVuoto(1, u"Codice"_s);
        if (scaffale && tipo.righe.colonnaScaffale) seNonVuoto(2, L(tipo.righe.colonnaScaffale));
        if ((scaffale || tipo.righe.repartoDaOgniAggiunta) && tipo.righe.colonnaReparto)
            seNonVuoto(3, L(tipo.righe.colonnaReparto));
        seNonVuoto(4, u"ValoreUnitario"_s);
        if (vuotoIn(art, 6) || AliquotaMancante(art.value(6), art.value(5))) {
            // No purchase rate on the article: the standard one with its record, else none, which the
            // document's save names rather than book a purchase at 0 %.
            if (!o.aliquotaIva.isNull()) col.emplace_back(u"AliquotaIva"_s, o.aliquotaIva);
            if (!o.aliquotaIva.isNull() && !o.ivaId.isNull()) col.emplace_back(u"Iva_ID"_s, o.ivaId);
            aliquota = o.aliquota();
        } else {
            seNonVuoto(5, u"Iva_ID"_s);
            seNonVuoto(6, u"AliquotaIva"_s);
            aliquota = art.value(6).toDouble();
        }
        const char* sconti[] = {"Sconto", "Sconto2", "Sconto3", "Sconto4"};
        for (int i = 0; i < 4; ++i) {
            seNonVuoto(7 + i, L(sconti[i]));
            s[i] = art.value(7 + i).toDouble();
        }
        unitario = art.value(4).toDouble();
    }
    if (tipo.righe.contoArticolo) {
        const int contoArticolo = art.value(11).toInt();
        col.emplace_back(u"ContabilitaConti_ID"_s,
                         contoArticolo >= 1
                             ? contoArticolo
                             : c.scalar(u"select %1 from opzioni order by Id limit 1"_s.arg(L(tipo.righe.contoRigaLibera))));
    }
    col.emplace_back(u"TotaleImponibile"_s, CalcolaImponibileRiga(0, s[0], s[1], s[2], s[3], unitario, quantita));
    col.emplace_back(L(tipo.righe.colonnaTotale), CalcolaTotaleRiga(1, s[0], s[1], s[2], s[3], aliquota, unitario, quantita));
    const qint64 id = inserisci(c, tipo, col, preparati);
    if (art.isEmpty()) return id;
    if (tipo.righe.muoveGiacenza()) AggiornaGiacenzaArticolo(c, articoloId, tipo.righe.versoGiacenza, u"N"_s, quantita);
    dataInserimento(c, tipo, t, articoloId);
    return id;
}

// One article row inside the caller's transaction; the stock moves by one piece in the kind's
// direction.
// `barre`: the text scanned, kept where the kind's rows keep a barcode (empty: the article's own).
qint64 rigaArticolo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const Testata& t,
                    const OpzioniRighe& o, int articoloId, double provvigione, bool scaffale, const QString& barre = {})
{
    if (tipo.righe.prezziFornitore) {
        const QSqlRecord art = c.firstRow(u"select %1 from prezziar where Id = ?"_s.arg(colonneArticoloAcquisto(tipo)), {articoloId});
        if (art.isEmpty()) throw ArticoloNonInArchivio(articoloId);
        return rigaAcquisto(c, tipo, documentoId, t, o, articoloId, art, 1, scaffale);
    }
    const QSqlRecord art = c.firstRow(u"select Descrizione, Codice, Scaffale, Barre from prezziar where Id = ?"_s, {articoloId});
    // Deleted at another workstation since it was chosen: a row of it would be blank and point at nothing.
    if (art.isEmpty()) throw ArticoloNonInArchivio(articoloId);
    Colonne col = inizioRiga(c, tipo, documentoId, t.dataArticolo, o);
    if (tipo.righe.provvigioneAgente) col.emplace_back(u"PercentualeProvvigione"_s, provvigione);
    if (!art.isEmpty()) {
        if (!art.value(0).toString().isEmpty()) col.emplace_back(u"Descrizione"_s, art.value(0));
        if (!art.value(1).toString().isEmpty()) col.emplace_back(u"Codice"_s, art.value(1));
        if (scaffale && tipo.righe.colonnaScaffale && !art.value(2).toString().isEmpty())
            col.emplace_back(L(tipo.righe.colonnaScaffale), art.value(2));
    }
    if (tipo.righe.colonnaBarre) {
        if (!barre.isEmpty()) col.emplace_back(L(tipo.righe.colonnaBarre), barre);
        else if (!art.value(3).toString().isEmpty()) col.emplace_back(L(tipo.righe.colonnaBarre), art.value(3));
    }
    if (!tipo.testata.tabella && tipo.righe.senzaTestata.clienteOpzione) col.emplace_back(u"Cliente_ID"_s, t.clienteId);
    col.emplace_back(u"Articolo_ID"_s, articoloId);
    ValoriRigaArticolo v;
    if (tipo.righe.senzaPrezzi) {
        v.articoloTrovato = !art.isEmpty();
        col.emplace_back(u"Um"_s, 1.0);
        col.emplace_back(u"TipoRiga"_s, u"N"_s);
    } else {
        v = ValoriRigaDocumento(c, articoloId, t.clienteId, tipo);
    }
    for (auto& p : v.colonne) col.push_back(std::move(p));
    const qint64 idx = inserisci(c, tipo, col);
    if (v.articoloTrovato && tipo.righe.muoveGiacenza()) AggiornaGiacenzaArticolo(c, articoloId, tipo.righe.versoGiacenza, u"N"_s, 1);
    if (v.articoloTrovato) dataInserimento(c, tipo, t, articoloId);
    return idx;
}

// A row of quantity 1: at the document's standard rate and with no discount when priced (free
// text and charges).
Colonne rigaSenzaArticolo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const Testata& t,
                          const OpzioniRighe& o, const char* conto, const QString& descrizione, const char* tipoRiga,
                          bool prezzi = true)
{
    Colonne col = inizioRiga(c, tipo, documentoId, t.data, o);
    col.emplace_back(u"Descrizione"_s, descrizione);
    if (prezzi) {
        col.emplace_back(u"Sconto"_s, 0.0);
        col.emplace_back(u"AliquotaIva"_s, o.aliquotaIva);
        col.emplace_back(u"Iva_Id"_s, o.ivaId);
    }
    col.emplace_back(u"Um"_s, 1.0);
    col.emplace_back(u"TipoRiga"_s, L(tipoRiga));
    if (conto)
        col.emplace_back(u"ContabilitaConti_ID"_s,
                         c.scalar(u"select %1 from opzioni order by Id limit 1"_s.arg(L(conto))).toInt());
    return col;
}

bool SpeseTrasportoPercentuali(const OpzioniRighe& o, const TipoDocumento& tipo)
{
    return o.speseTrasportoPercentuale && tipo.righe.speseTrasportoPercentuale;
}

qint64 concludi(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 idx,
                bv::Connection::Transaction& tx, bool importiCambiati = true)
{
    AggiornaTotaliRighe(c, tipo, documentoId, importiCambiati);
    tx.commit();
    return idx;
}

}  // namespace

DocumentoNonInArchivio::DocumentoNonInArchivio()
    : bv::DbError(u"Attenzione il documento non è più in archivio: è stato eliminato da un'altra postazione."
                  " Nessuna riga è stata aggiunta"_s)
{
}

ArticoloNonInArchivio::ArticoloNonInArchivio(int articoloId)
    : bv::DbError(testo(u"n° %1"_s.arg(articoloId))), articolo(articoloId)
{
}

QString ArticoloNonInArchivio::testo(const QString& articolo)
{
    return u"Attenzione l'articolo %1 non è più in archivio: è stato eliminato da un'altra postazione."
           " Nessuna riga è stata aggiunta"_s.arg(articolo);
}

OpzioniRighe OpzioniRighe::leggi(bv::Connection& c)
{
    const QSqlRecord r = c.firstRow(
        u"select IncrementaNumeroRigaArticoli, AliquotaIva, Iva_Id, Spese_di_Trasporto, SpeseTrasporto_Percentuale,"
        " SpeseTrasporto_Percentuale_Valore, Spese_di_Incasso from opzioni order by Id limit 1"_s,
        {});
    OpzioniRighe o;
    if (r.isEmpty()) return o;
    o.incrementaNumeroRiga = r.value(0).toInt() != 0;
    // An empty standard rate stays empty: read as 0 it would put every new row at 0 % unchecked.
    if (!AliquotaMancante(r.value(1), r.value(2))) {
        o.aliquotaIva = r.value(1).toDouble();
        o.ivaId = r.isNull(2) ? QVariant() : QVariant(r.value(2).toInt());
    }
    o.speseTrasporto = r.value(3).toDouble();
    o.speseTrasportoPercentuale = r.value(4).toInt() != 0;
    o.speseTrasportoPercentualeValore = qRound(r.value(5).toDouble());
    o.speseIncasso = r.value(6).toDouble();
    return o;
}

bool SpesaIvaInclusa(bv::Connection& c, const TipoDocumento& tipo, const QString& tipoRiga)
{
    if (tipo.righe.senzaPrezzi) return false;
    if (tipoRiga == u"S"_s) return true;
    return tipoRiga == u"T"_s && !SpeseTrasportoPercentuali(OpzioniRighe::leggi(c), tipo);
}

int NumeroNuovaRiga(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const OpzioniRighe& opzioni)
{
    if (!opzioni.incrementaNumeroRiga && !tipo.righe.numeraSempre) return 1;
    return c.scalar(u"select count(*) from %1 where %2 = ?"_s.arg(L(tipo.righe.tabella), L(tipo.righe.colonnaTestata)),
                    {documentoId})
               .toInt() +
           1;
}

double ProvvigioneAgente(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (!tipo.righe.provvigioneAgente) return 0;
    const QVariant v = c.scalar(u"select f.PercentualeProvvigioni from %1 d join Fornitor f on f.ID = d.Agente_id"
                                " where d.ID = ? and d.Agente_id > 0"_s.arg(L(tipo.testata.tabella)),
                                {documentoId});
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 AggiungiRigaArticolo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, int articoloId,
                            bool scaffale, const QString& barre)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const OpzioniRighe o = OpzioniRighe::leggi(c);
    const Testata t = leggiTestata(c, tipo, documentoId);
    const qint64 idx = rigaArticolo(c, tipo, documentoId, t, o, articoloId,
                                    tipo.righe.provvigioneAgente ? ProvvigioneAgente(c, tipo, documentoId) : 0.0, scaffale,
                                    barre);
    return concludi(c, tipo, documentoId, idx, tx);
}

qint64 AggiungiRigheArticoli(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                             const QList<int>& articoli)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const OpzioniRighe o = OpzioniRighe::leggi(c);
    const Testata t = leggiTestata(c, tipo, documentoId);
    const double provvigione = tipo.righe.provvigioneAgente ? ProvvigioneAgente(c, tipo, documentoId) : 0.0;
    qint64 idx = 0;
    for (int a : articoli)
        if (a > 0) idx = rigaArticolo(c, tipo, documentoId, t, o, a, provvigione, false);
    if (!idx) return 0;
    return concludi(c, tipo, documentoId, idx, tx);
}

qint64 AggiungiRigheQuantita(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                             const QList<ArticoloQuantita>& articoli)
{
    if (articoli.isEmpty() || !tipo.righe.prezziFornitore) return 0;
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const OpzioniRighe o = OpzioniRighe::leggi(c);
    const Testata t = leggiTestata(c, tipo, documentoId);
    QStringList ids;
    QHash<int, double> quantita;
    for (const ArticoloQuantita& a : articoli) {
        ids << QString::number(a.articolo);
        quantita.insert(a.articolo, a.quantita);
    }
    // Every article in one read, in the order given.
    QSqlQuery q = c.select(u"select p.Id, %1 from json_each(?) j join prezziar p on p.Id = j.value order by j.key"_s.arg(
                               colonneArticoloAcquisto(tipo)),
                           {u"["_s + ids.join(u',') + u"]"_s});
    QList<std::pair<int, QSqlRecord>> letti;
    while (q.next()) {
        QSqlRecord r = q.record();
        const int id = r.value(0).toInt();
        r.remove(0);
        letti.push_back({id, r});
    }
    q.finish();
    Preparati preparati;
    qint64 idx = 0;
    for (const auto& [id, art] : letti)
        idx = rigaAcquisto(c, tipo, documentoId, t, o, id, art, quantita.value(id), false, &preparati);
    if (!idx) return 0;
    return concludi(c, tipo, documentoId, idx, tx);
}

RigaPerBarre AggiungiRigaPerBarre(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QString& barre)
{
    // Chosen before the transaction: the archive stays free while the user decides.
    const ArticoloLetto letto = ScegliArticoloPerBarre(c, barre);
    if (!letto.id) return {0, letto.rinuncia};
    return {AggiungiRigaArticoloLetto(c, tipo, documentoId, barre, letto.id), false};
}

// The look-up again inside the row's transaction: an article deleted or withdrawn since it was read
// is not found, rather than added blank.
qint64 AggiungiRigaArticoloLetto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QString& barre,
                                 int articoloId)
{
    bv::Connection::Transaction tx(c);
    if (!ArticoliPerBarre(c, barre).contains(articoloId)) return 0;
    const qint64 riga = AggiungiRigaArticolo(c, tipo, documentoId, articoloId, true, barre);
    tx.commit();
    return riga;
}

qint64 AggiungiRigaPerCodice(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QString& codice)
{
    bv::Connection::Transaction tx(c);
    const int fornitore = tipo.righe.codicePerFornitore ? leggiTestata(c, tipo, documentoId).fornitoreId : -1;
    const int id = CercaArticoloPerCodice(c, codice, fornitore).id;
    if (!id) return 0;
    const qint64 riga = AggiungiRigaArticolo(c, tipo, documentoId, id, true);
    tx.commit();
    return riga;
}

bool AliquotaMancante(const QVariant& aliquota, const QVariant& ivaId)
{
    if (aliquota.isNull() || aliquota.toString().isEmpty()) return true;
    return aliquota.toDouble() == 0 && ivaId.toInt() <= 0;
}

QString CondizioneAliquotaMancante(const QString& aliquota, const QString& ivaId)
{
    return u"(%1 is null or (%1 = 0 and ifnull(%2, 0) <= 0))"_s.arg(aliquota, ivaId);
}

QStringList RigheSenzaAliquota(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 riga)
{
    if (tipo.righe.senzaPrezzi || !tipo.righe.colonnaTestata) return {};
    // Rows without a number of their own are named by their description alone.
    const QString numero = tipo.righe.colonnaNumeroRiga ? L(tipo.righe.colonnaNumeroRiga) : u"null"_s;
    QSqlQuery q = c.select(
        u"select %3, Descrizione from %1 where %2 = ? and (? = 0 or %4 = ?) and %5"
        " and not (ifnull(Articolo_ID, 0) = 0 and Um is null and ifnull(ValoreUnitario, 0) = 0)"
        " order by %3, %4"_s.arg(L(tipo.righe.tabella), L(tipo.righe.colonnaTestata), numero, L(tipo.righe.chiave),
                                    CondizioneAliquotaMancante(u"AliquotaIva"_s, u"Iva_ID"_s)),
        {documentoId, riga, riga});
    QStringList righe;
    while (q.next()) {
        const QString descrizione = q.value(1).toString();
        righe << (q.value(0).toString().isEmpty() ? u"«%1»"_s.arg(descrizione) : TestoRigaTralasciata(q.value(0), descrizione));
    }
    return righe;
}

QString DomandaRigheSenzaAliquota(const QStringList& righe)
{
    return u"Attenzione manca l'Aliquota Iva: %1.\nTornare al documento per sceglierla?\n"
           "(No: si esce e le righe restano senza aliquota)"_s.arg(righe.join(u", "_s));
}

QList<qint64> RigheAggiunteSenzaAliquota(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 ultima,
                                         qsizetype quante)
{
    if (tipo.righe.senzaPrezzi || ultima <= 0 || quante <= 0) return {};
    // An add writes its rows in one transaction, so they are the newest of their document (or of the
    // kind's rows without a header, as inizioRiga marks them) up to its last key.
    const QString chiave = L(tipo.righe.chiave);
    QStringList dove{u"%1 <= ?"_s.arg(chiave)};
    QVariantList valori{ultima};
    if (tipo.righe.colonnaTestata) {
        dove << u"%1 = ?"_s.arg(L(tipo.righe.colonnaTestata));
        valori << documentoId;
    } else {
        for (const ValoreFisso& v : tipo.righe.senzaTestata.valori) {
            dove << u"%1 = ?"_s.arg(L(v.colonna));
            valori << v.valore;
        }
        if (tipo.righe.senzaTestata.nomeComputer) {
            dove << u"NomeComputer = ?"_s;
            valori << NomeComputerLocale;
        }
    }
    valori << quante;
    QSqlQuery q = c.select(u"select %1 from (select %1, AliquotaIva, Iva_ID from %2 where %3 order by %1 desc limit ?)"
                           " where %4 order by %1"_s.arg(chiave, L(tipo.righe.tabella), dove.join(u" and "_s),
                                                        CondizioneAliquotaMancante(u"AliquotaIva"_s, u"Iva_ID"_s)),
                           valori);
    QList<qint64> righe;
    while (q.next()) righe << q.value(0).toLongLong();
    return righe;
}

qint64 AggiungiRigaLibera(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const OpzioniRighe o = OpzioniRighe::leggi(c);
    const bool prezzi = tipo.righe.prezziRigaLibera;
    // Priced or not, a row of a kind with amounts starts at the standard rate, which its editor asks for.
    Colonne col = rigaSenzaArticolo(c, tipo, documentoId, leggiTestata(c, tipo, documentoId), o, tipo.righe.contoRigaLibera,
                                    QString::fromUtf8(tipo.righe.descrizioneRigaLibera), "A", !tipo.righe.senzaPrezzi);
    if (tipo.righe.codiceRigaLibera) col.emplace_back(u"Codice"_s, L(tipo.righe.codiceRigaLibera));
    if (tipo.righe.provvigioneAgente) col.emplace_back(u"PercentualeProvvigione"_s, ProvvigioneAgente(c, tipo, documentoId));
    if (prezzi) {
        col.emplace_back(u"ValoreUnitario"_s, 1.0);
        col.emplace_back(u"TotaleImponibile"_s, 1.0);
        // The piece at the standard rate; without a rate no total is known yet: its editor shows
        // none until one is chosen.
        col.emplace_back(L(tipo.righe.colonnaTotale),
                         o.aliquotaIva.isNull() ? QVariant() : QVariant(CalcolaTotaleRiga(1, 0, 0, 0, 0, o.aliquota(), 1, 1)));
    }
    const qint64 idx = inserisci(c, tipo, col);
    // The record defaults of the rows override what the row starts with.
    if (const char* chiave = tipo.righe.senzaTestata.personalizzazioni) {
        bv::Dataset riga(c), personalizzazioni(c);
        riga.setSql(u"select * from %1 where %2 = ?"_s.arg(L(tipo.righe.tabella), L(tipo.righe.chiave)), {idx});
        riga.open();
        personalizzazioni.setSql(u"select * from Personalizzazioni"_s);
        personalizzazioni.open();
        ApplicaPersonalizzazioni(L(chiave), riga, personalizzazioni);
        riga.post();
    }
    return concludi(c, tipo, documentoId, idx, tx);
}

qint64 AggiungiSpeseTrasporto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const OpzioniRighe o = OpzioniRighe::leggi(c);
    const Testata t = leggiTestata(c, tipo, documentoId);
    Colonne col = rigaSenzaArticolo(c, tipo, documentoId, t, o, tipo.righe.contoSpeseTrasporto, u"Spese di Trasporto"_s, "T");
    double unitario = 0;
    QVariant totale;
    QVariant ivato;
    if (SpeseTrasportoPercentuali(o, tipo)) {
        unitario = o.speseTrasportoPercentualeValore * (t.totImponibile * 0.01);
        // A net amount: its total waits for the rate where the options give none.
        if (!o.aliquotaIva.isNull()) totale = CalcolaTotaleRiga(0, 0, 0, 0, 0, o.aliquota(), unitario, 1);
    } else {
        // The amount the options state with VAT: without a rate it is all taxable until the
        // row's editor takes the rate chosen off it (the total stays).
        unitario = ScorporaPrezzoUnitario(1, o.speseTrasporto, o.aliquota(), 0, 0, 0, 0);
        totale = o.speseTrasporto;
        ivato = o.speseTrasporto;
    }
    col.emplace_back(u"ValoreUnitario"_s, unitario);
    col.emplace_back(u"TotaleImponibile"_s, unitario);
    col.emplace_back(L(tipo.righe.colonnaTotale), totale);
    // Known by its button as the options' charge: its amount with VAT stays at any rate, per piece.
    col.emplace_back(u"PrezzoIvato"_s, ivato);
    return concludi(c, tipo, documentoId, inserisci(c, tipo, col), tx);
}

qint64 AggiungiSpeseIncasso(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    bv::Connection::Transaction tx(c);
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const OpzioniRighe o = OpzioniRighe::leggi(c);
    Colonne col = rigaSenzaArticolo(c, tipo, documentoId, leggiTestata(c, tipo, documentoId), o, tipo.righe.contoSpeseIncasso,
                                    u"Spese di Incasso"_s, "S");
    const double unitario = ScorporaPrezzoUnitario(1, o.speseIncasso, o.aliquota(), 0, 0, 0, 0);
    col.emplace_back(u"ValoreUnitario"_s, unitario);
    col.emplace_back(u"TotaleImponibile"_s, unitario);
    col.emplace_back(L(tipo.righe.colonnaTotale), o.speseIncasso);
    col.emplace_back(u"PrezzoIvato"_s, o.speseIncasso);
    return concludi(c, tipo, documentoId, inserisci(c, tipo, col), tx);
}

bool EliminaRigaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 riga)
{
    bv::Connection::Transaction tx(c);
    const QString righe = L(tipo.righe.tabella);
    QString extra;
    if (tipo.righe.colonnaContratto) extra += u", ifnull(%1, 0)"_s.arg(L(tipo.righe.colonnaContratto));
    else extra += u", 0"_s;
    if (tipo.righe.colonnaScarico) extra += u", ifnull(%1, 0)"_s.arg(L(tipo.righe.colonnaScarico));
    else extra += u", 0"_s;
    const QSqlRecord r = c.firstRow(u"select %1, Um, TipoRiga, ifnull(Articolo_ID, 0)%2 from %3 where %4 = ?"_s.arg(
                                      colonnaTestata(tipo), extra, righe, L(tipo.righe.chiave)),
                               {riga});
    if (r.isEmpty()) return false;
    // A row an invoice billed (a contract's deadline, a counter sale's row) stays while the invoice
    // does: it is the invoice's row that goes. Refused before anything moves.
    RifiutaRigaFatturata(c, tipo, riga);
    const qint64 documentoId = r.value(0).toLongLong();
    RichiediConsensoFileEsportato(c, tipo, documentoId, {.contenuto = true});
    const QString tipoRiga = r.value(2).toString();
    const int articolo = r.value(3).toInt();
    const bool articoloRiga = tipo.righe.soloRigheN ? tipoRiga == u"N"_s : true;  // the stock routine tells "N"/"n"
    // A row of quantity 0 took nothing, so it gives nothing back.
    if (tipo.righe.muoveGiacenza() && !r.isNull(1) && r.value(1).toDouble() != 0 && articoloRiga && articolo > 0)
        AggiornaGiacenzaArticolo(c, articolo, opposto(tipo.righe.versoGiacenza), tipoRiga, r.value(1).toDouble());
    if (const qint64 scarico = r.value(5).toLongLong(); scarico > 0)
        c.exec(u"update Movimenti set Fatturato = 0 where ID = ?"_s, {scarico});
    c.exec(u"delete from %1 where %2 = ?"_s.arg(righe, L(tipo.righe.chiave)), {riga});
    // The deadline the row billed is due again (its contract reopens and owes it), as when the whole
    // invoice goes; unless another invoice's row still bills it.
    if (r.value(4).toLongLong() > 0) RilasciaScadenzeContratto(c, tipo, documentoId);
    concludi(c, tipo, documentoId, riga, tx);
    return true;
}

QString TestoRigaTralasciata(const QVariant& numeroRiga, const QString& descrizione)
{
    return u"riga %1 «%2»"_s.arg(numeroRiga.toString(), descrizione);
}

FatturaDelLegame FatturaDeiLegami(bv::Connection& c, const TipoDocumento& tipo, const QString& colonna, qint64 valore)
{
    QSqlQuery q = c.select(
        u"select f.%3, f.Data, f.SerieFatturazione, ifnull(f.FattNota, 0) from %1 l join fattura f on f.ID = l.%4"
        " where l.%2 = ? and ifnull(l.%4, 0) > 0 order by f.Data, f.%3 limit 1"_s.arg(
            L(tipo.testata.tabellaFatturato), colonna, L(tipo.testata.numeroFattura), L(tipo.testata.colonnaFatturaLegame)),
        {valore});
    if (!q.next()) return {};
    return {TestoFattura(q.value(0), q.value(1), q.value(2)), q.value(3).toInt() != 0};
}

void RifiutaRigaFatturata(bv::Connection& c, const TipoDocumento& tipo, qint64 riga, AzioneRiga azione)
{
    // A counter sale's row: its invoice row names it (or names its whole receipt).
    if (const QString fattura = FatturaDellaRigaVenduta(c, tipo.righe.tabella, riga); !fattura.isEmpty())
        throw DocumentoFatturato(RigaVendutaFatturata(tipo.righe.tabella, azione, fattura));
    // Rows that are their own links to the invoice.
    if (azione != AzioneRiga::Elimina || !tipo.testata.tabellaFatturato ||
        qstrcmp(tipo.testata.tabellaFatturato, tipo.righe.tabella) != 0)
        return;
    const QString fattura = FatturaDeiLegami(c, tipo, L(tipo.righe.chiave), riga).testo;
    if (!fattura.isEmpty())
        throw DocumentoFatturato(u"Impossibile eliminare la scadenza: è stata fatturata con la fattura %1.\n"
                                 "Eliminare prima la fattura o toglierne la scadenza."_s.arg(fattura));
}

QString RifiutoModificaRigaFatturata(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& righe)
{
    if (righe.isEmpty()) return {};
    return RifiutoModificaRigaVenduta(c, tipo.righe.tabella, righe.fieldByName(L(tipo.righe.chiave)).asLargeInt(),
                                      [&righe](const QString& colonna) { return righe.fieldByName(colonna).value(); });
}

double QuantitaMemorizzata(bv::Connection& c, const TipoDocumento& tipo, qint64 riga, double corrente)
{
    const QVariant v =
        c.scalar(u"select Um from %1 where %2 = ?"_s.arg(L(tipo.righe.tabella), L(tipo.righe.chiave)), {riga});
    return v.isNull() ? corrente : v.toDouble();
}

namespace {

// What decides a row's amount, the kind's columns (null: a discount the kind lacks, read as 0).
QList<const char*> colonneImporti(const TipoDocumento& tipo)
{
    if (tipo.righe.senzaPrezzi) return {"Um"};
    const bool quattroSconti = tipo.totali.variante == VarianteTotali::Acquisto;
    return {"Um", "ValoreUnitario", "Sconto", quattroSconti ? "Sconto2" : nullptr, quattroSconti ? "Sconto3" : nullptr,
            quattroSconti ? "Sconto4" : nullptr, "AliquotaIva", "Iva_ID"};
}

}  // namespace

QVariantList ImportiRigaMemorizzati(bv::Connection& c, const TipoDocumento& tipo, qint64 riga)
{
    QStringList colonne;
    for (const char* col : colonneImporti(tipo)) colonne << (col ? L(col) : u"0"_s);
    const QSqlRecord r = c.firstRow(
        u"select %1 from %2 where %3 = ?"_s.arg(colonne.join(u", "_s), L(tipo.righe.tabella), L(tipo.righe.chiave)), {riga});
    QVariantList v;
    for (int i = 0; i < r.count(); ++i) v << r.value(i);
    return v;
}

QVariantList TotaliRigaMemorizzati(bv::Connection& c, const TipoDocumento& tipo, qint64 riga)
{
    if (tipo.righe.senzaPrezzi) return {};
    const QSqlRecord r = c.firstRow(u"select TotaleImponibile, %1 from %2 where %3 = ?"_s.arg(
                                        L(tipo.righe.colonnaTotale), L(tipo.righe.tabella), L(tipo.righe.chiave)),
                                    {riga});
    QVariantList v;
    for (int i = 0; i < r.count(); ++i) v << r.value(i);
    return v;
}

QVariantList ImportiRigaInModifica(const TipoDocumento& tipo, bv::Dataset& righe)
{
    QVariantList v;
    if (!righe.isActive() || righe.isEmpty()) return v;
    for (const char* col : colonneImporti(tipo)) v << (col ? righe.fieldByName(L(col)).value() : QVariant(0));
    return v;
}

bool ImportiUguali(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i) {
        const bool nulloA = !a[i].isValid() || a[i].isNull(), nulloB = !b[i].isValid() || b[i].isNull();
        // A figure read back is the same one however its type came out (text, integer, real).
        if (nulloA != nulloB || (!nulloA && std::abs(a[i].toDouble() - b[i].toDouble()) > 5e-7)) return false;
    }
    return true;
}

void ConcludiModificaRiga(bv::Connection& c, const TipoDocumento& tipo, qint64 riga, double precedente,
                          bool importiCambiati)
{
    bv::Connection::Transaction tx(c);
    const QSqlRecord r = c.firstRow(u"select %1, Um, TipoRiga, ifnull(Articolo_ID, 0) from %2 where %3 = ?"_s.arg(
                                      colonnaTestata(tipo), L(tipo.righe.tabella), L(tipo.righe.chiave)),
                               {riga});
    if (r.isEmpty()) return;
    const QString tipoRiga = r.value(2).toString();
    const int articolo = r.value(3).toInt();
    const double nuova = r.isNull(1) ? precedente : r.value(1).toDouble();
    const bool articoloRiga = tipo.righe.soloRigheN ? tipoRiga == u"N"_s : true;
    // By id whatever the article's state: the row's delete gives back all it holds, so a withdrawn
    // article's edit must move too.
    if (tipo.righe.muoveGiacenza() && articoloRiga && articolo > 0 && nuova != precedente)
        AggiornaGiacenzaArticolo(c, articolo, tipo.righe.versoGiacenza, tipoRiga, nuova - precedente);
    if (tipo.righe.senzaPrezzi && articoloRiga && articolo > 0)
        dataInserimento(c, tipo, leggiTestata(c, tipo, r.value(0).toLongLong()), articolo);
    else if (tipo.righe.dataInserimentoArticolo)
        AggiornaArticoloDaRiga(c, tipo, riga);
    // The contract of a deadline the row bills states what its invoices bill.
    if (importiCambiati && tipo.righe.colonnaContratto) {
        const qint64 contratto =
            c.scalar(u"select k.Testata_ID from ContrattiRighe k join %1 r on r.%2 = k.IDX where r.%3 = ?"_s.arg(
                         L(tipo.righe.tabella), L(tipo.righe.colonnaContratto), L(tipo.righe.chiave)),
                     {riga})
                .toLongLong();
        if (contratto > 0) CalcolaTotaliContratto(c, contratto);
    }
    concludi(c, tipo, r.value(0).toLongLong(), riga, tx, importiCambiati);
}

void AggiornaArticoloDaRiga(bv::Connection& c, const TipoDocumento& tipo, qint64 riga)
{
    const QSqlRecord r = c.firstRow(
        u"select r.TipoRiga, r.Omaggio, r.ValoreUnitario, r.Iva_ID, r.AliquotaIva, r.Sconto, r.Sconto2, r.Sconto3, r.Sconto4,"
        " a.Id, a.PercentualeRicarico, d.%4, ifnull(r.Um, 0) from %1 r join prezziar a on a.Id = r.Articolo_ID and a.annullato = 0"
        " left join %5 d on d.ID = r.%3 where r.%2 = ?"_s.arg(L(tipo.righe.tabella), L(tipo.righe.chiave),
                                                            L(tipo.righe.colonnaTestata), L(tipo.righe.colonnaDataArticolo),
                                                            L(tipo.testata.tabella)),
        {riga});
    if (r.isEmpty()) return;
    // Exactly these two kinds: the others are charges, free rows or copies of returns.
    const QString tipoRiga = r.value(0).toString();
    if (tipoRiga != u"N"_s && tipoRiga != u"D"_s) return;
    const QVariant articolo = r.value(9);
    AcquistoArticolo a;
    a.valoreUnitario = r.value(2).toDouble();
    a.aliquota = r.value(4).toDouble();
    a.sconto1 = r.value(5).toDouble();
    a.sconto2 = r.value(6).toDouble();
    a.sconto3 = r.value(7).toDouble();
    a.sconto4 = r.value(8).toDouble();
    // Only a piece bought at a price states what the article costs: a free one (nothing left after
    // its discounts) or one going back never prices it.
    const bool prezzata = !r.value(1).toBool() && nettoAcquisto(a) > 0 && r.value(12).toDouble() >= 0;
    if (prezzata && opzioneBool(opz::AggiornaPrezzi_FatturaAcquisto, c)) {
        // The rate the supplier billed is the article's own from now on: a later correction of the
        // sale rate no longer moves it.
        c.exec(u"update prezziar set Fornitore_ValoreUnitario = ?, Fornitore_Iva_id = ?, Fornitore_AliquotaIva = ?,"
               " Fornitore_Sconto1 = ?, Fornitore_Sconto2 = ?, Fornitore_Sconto3 = ?, Fornitore_Sconto4 = ?,"
               " PrezzoFornitore = ?, Fornitore_IvaDaVendita = null where Id = ?"_s,
               {r.value(2), r.value(3), r.value(4), r.value(5), r.value(6), r.value(7), r.value(8),
                CalcolaTotaleRiga(1, a.sconto1, a.sconto2, a.sconto3, a.sconto4, a.aliquota, a.valoreUnitario, 1),
                articolo});
        if (const double ricarico = r.value(10).toDouble(); ricarico > 0) {
            c.exec(u"update prezziar set Prezzo = ? where Id = ?"_s,
                   {prezzoDaRicarico(nettoAcquisto(a), ricarico), articolo});
            // The final sale price follows only where the article names a VAT record of the archive.
            const QSqlRecord v = c.firstRow(u"select Prezzo, Sconto, AliquotaIva from prezziar a"
                                            " where Id = ? and exists (select 1 from Iva where Iva.Id = a.Iva_Id)"_s,
                                            {articolo});
            if (!v.isEmpty())
                c.exec(u"update prezziar set PrezzoCompleto = ? where Id = ?"_s,
                       {prezzoCompletoArticolo(v.value(0).toDouble(), v.value(1).toDouble(), v.value(2).toDouble()),
                        articolo});
        }
    }
    if (!r.isNull(11) && opzioneBool(opz::AggiornaDataInserimento_DocumentiAcquisto, c))
        c.exec(u"update prezziar set DataInserimento = ? where Id = ?"_s, {r.value(11), articolo});
}

bool UltimoPrezzoCliente(bv::Connection& c, qint64 documentoId, int clienteId, int articoloId, UltimoPrezzo& esito)
{
    const QSqlRecord r = c.firstRow(
                               u"select d.Sconto, d.ValoreUnitario, f.Data from fattdett d join fattura f on d.NumFatt = f.ID"
                               " where f.FattNota = 0 and f.Carico = 0 and f.Cliente_ID = ? and f.ID <> ?"
                               " and d.Articolo_ID = ? order by f.Data desc limit 1"_s,
                               {clienteId, documentoId, articoloId});
    if (r.isEmpty()) return false;
    esito.sconto = r.value(0).toDouble();
    esito.valoreUnitario = r.value(1).toDouble();
    esito.data = bv::parseDbDateTime(r.value(2)).date().toString(u"dd/MM/yyyy"_s);
    return true;
}
