/*
 * Works out which of the program's products in the shop have lost their archive row, and which
 * existing product a code should be written to. The archive's rows are read once into two maps,
 * and codiceIntero then resolves each shop product to a whole code or to an empty string. The
 * removal and both lookup classes rest on that answer and treat the empty one apart. Codes are
 * compared as ChiaveNome keys on both sides, so a raw code must not be looked up in these sets and
 * maps.
 */
#include "shopsync/shell/CodiciScomparsi.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Stato.h"

#include <QSqlQuery>

#include <algorithm>

namespace shopsync {

QSet<QString> RigheDelWeb::chiavi(int lunghezza) const
{
    QSet<QString> out;
    // Codes that differ only past the cut share one key: at length 4, ABCD1 and ABCD2 both become
    // the key of ABCD.
    for (const QString& c : codici) out.insert(ChiaveNome(lunghezza > 0 ? primi(c, lunghezza) : c));
    return out;
}

RigheDelWeb leggiRigheDelWeb(bv::Connection& archivio)
{
    RigheDelWeb r;
    // The third column is the test itself: a result other than 1, null included, puts the row in
    // altre.
    QSqlQuery q = archivio.select(QStringLiteral("select Id, Codice, DaAggiornareWeb = true and annullato = false from prezziar"));
    while (q.next()) (q.value(2).toInt() == 1 ? r.codici : r.altre).insert(q.value(0).toLongLong(), q.value(1).toString());
    r.letta = true;
    return r;
}

bool listaIntera(Tform_DB& db)
{
    return db.TablePrezziar->filter().trimmed().isEmpty();
}

QString avvisoCodiciScomparsi(QStringList codici, bool tolti)
{
    codici.removeDuplicates();
    codici.sort(Qt::CaseInsensitive);
    if (tolti)
        return QStringLiteral("Prodotti tolti dalla vendita, perché nessuna riga dell'archivio per il web ha più il loro codice: %1.")
            .arg(codici.join(QStringLiteral(", ")));
    return QStringLiteral("Prodotti ancora in vendita nel negozio, benché nessuna riga dell'archivio per il web abbia più il loro "
                          "codice: %1. Li toglie dalla vendita l'aggiornamento di tutti gli articoli, senza ricerca.")
        .arg(codici.join(QStringLiteral(", ")));
}

QString codiceIntero(const RigheDelWeb& web, const ProdottoDelProgramma& p, int lunghezza)
{
    if (!p.registro.isEmpty()) return p.registro;
    // A code shorter than the column cannot have been cut: with a limit of 8, one of 7 characters
    // is whole, while one of 8 may be the start of a longer code.
    if (lunghezza <= 0 || p.codice.size() < lunghezza) return p.codice;
    // Its row tells its code while the product still has it, withdrawn or taken off the web too.
    for (const QHash<qint64, QString>* righe : {&web.codici, &web.altre})
        if (const auto riga = righe->constFind(p.marcatore); riga != righe->cend() && ChiaveNome(primi(*riga, lunghezza)) == ChiaveNome(p.codice))
            return *riga;
    // As wide as the column, with no record and no matching row: the code stays unknown instead of
    // being taken for whole.
    return {};
}

std::vector<ProdottoDelProgramma> prodottiScomparsi(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti,
                                                    int lunghezza, bool perArticolo)
{
    std::vector<ProdottoDelProgramma> out;
    const QSet<QString> codici = web.chiavi();
    if (!perArticolo) {
        const QSet<QString> tagliati = web.chiavi(lunghezza);
        for (const ProdottoDelProgramma& p : prodotti) {
            const QString intero = codiceIntero(web, p, lunghezza);
            // At length 4, with ABCD2 the only row, an unresolved ABCD is kept because the cut
            // codes match, but a product resolved to ABCD1 is gone although the shop shows it as
            // ABCD too.
            if (intero.isEmpty() ? !tagliati.contains(ChiaveNome(p.codice)) : !codici.contains(ChiaveNome(intero))) out.push_back(p);
        }
        return out;
    }
    for (const ProdottoDelProgramma& p : prodotti) {
        // A live row keeps its product whatever the codes say, so a row whose code was edited does
        // not lose it.
        if (web.codici.contains(p.marcatore)) continue;
        const QString intero = codiceIntero(web, p, lunghezza);
        // Unlike the branch above, an unknown whole code counts as gone here, since the product's
        // own row has already failed to vouch for it.
        if (intero.isEmpty() || !codici.contains(ChiaveNome(intero))) out.push_back(p);
    }
    return out;
}

ProdottiRipresi::ProdottiRipresi(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti, int lunghezza)
    : m_lunghezza(lunghezza)
{
    // Unread, the rows for the web say nothing of which products lost theirs.
    if (!web.letta) return;
    for (const ProdottoDelProgramma& p : prodotti) {
        if (p.codice.isEmpty() || web.codici.contains(p.marcatore)) continue;
        if (const QString intero = codiceIntero(web, p, lunghezza); !intero.isEmpty())
            m_perCodice[ChiaveNome(intero)] << p.id.toLongLong();
        else
            m_ignoti.insert(ChiaveNome(p.codice));
    }
    // prendi takes from the front, so this order is what gives the lowest id first.
    for (QList<qint64>& ids : m_perCodice) std::sort(ids.begin(), ids.end());
}

qint64 ProdottiRipresi::prendi(const QString& codice)
{
    const auto i = m_perCodice.find(ChiaveNome(codice));
    // Taking the id out keeps two rows from getting one product: with 12 and 30 stored for a code,
    // three calls give 12, 30 and 0.
    if (i != m_perCodice.end() && !i->isEmpty()) return i->takeFirst();
    if (m_lunghezza > 0 && m_ignoti.contains(ChiaveNome(primi(codice, m_lunghezza)))) m_nonRipresi << codice;
    return 0;
}

QList<qint64> ProdottiRipresi::cedono(const QString& codice)
{
    // Removes the whole entry, so it must follow the prendi for the same code; a later prendi
    // would find nothing.
    return m_perCodice.take(ChiaveNome(codice));
}

namespace {

QStringList avvisoNonRipresi(QStringList codici)
{
    if (codici.isEmpty()) return {};
    codici.removeDuplicates();
    codici.sort(Qt::CaseInsensitive);
    return {QStringLiteral("Codici inviati come prodotti nuovi, benché il negozio abbia un prodotto del programma tolto dalla vendita "
                           "che comincia allo stesso modo: il negozio non dice per quale codice intero il programma lo aveva creato, "
                           "e il programma non lo riprende: %1.")
                .arg(codici.join(QStringLiteral(", ")))};
}

}  // namespace

QStringList ProdottiRipresi::avvisi() const
{
    return avvisoNonRipresi(m_nonRipresi);
}

ProdottiPerCodice::ProdottiPerCodice(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti, int lunghezza)
    : m_lunghezza(lunghezza)
{
    // Pointers into the caller's vector, used only within this constructor; the maps keep plain
    // ids.
    std::vector<const ProdottoDelProgramma*> perId;
    for (const ProdottoDelProgramma& p : prodotti) perId.push_back(&p);
    // Of two of one code (one made while the sizes were off), the one its live row of that code marks
    // first, so the other is never sold beside it; then the first made.
    QSet<const ProdottoDelProgramma*> delSuoRigo;
    for (const ProdottoDelProgramma* p : perId)
        if (const auto r = web.codici.constFind(p->marcatore);
            r != web.codici.cend() && ChiaveNome(*r) == ChiaveNome(codiceIntero(web, *p, lunghezza)))
            delSuoRigo.insert(p);
    std::sort(perId.begin(), perId.end(), [&](auto* x, auto* y) {
        const bool a = delSuoRigo.contains(x), b = delSuoRigo.contains(y);
        // If products 5 and 9 share a code and only 9 is marked by a live row of that code, 9
        // sorts first; otherwise 5 does. The loop below keeps the first product it meets for each
        // code.
        return a != b ? a : x->id.toLongLong() < y->id.toLongLong();
    });
    std::vector<const ProdottoDelProgramma*> ignoti;
    for (const ProdottoDelProgramma* p : perId) {
        if (const QString intero = codiceIntero(web, *p, lunghezza); !intero.isEmpty()) {
            if (!m_perCodice.contains(ChiaveNome(intero))) m_perCodice.insert(ChiaveNome(intero), p->id.toLongLong());
        } else if (p->inVendita) {
            // Set aside until each resolved product has its code, so a guess by likeness cannot
            // take a code that is known to belong to another.
            ignoti.push_back(p);
        } else {
            m_ignoti.insert(ChiaveNome(p->codice));
        }
    }
    if (ignoti.empty()) return;
    // The rows for the web by their code as the shop's column keeps it, the first row first.
    QList<qint64> righe = web.codici.keys();
    // A hash gives its keys in no fixed order; sorting makes the choice below the same on every
    // run.
    std::sort(righe.begin(), righe.end());
    QHash<QString, QStringList> simili;
    for (const qint64 r : righe) simili[ChiaveNome(primi(web.codici.value(r), lunghezza))] << web.codici.value(r);
    for (const ProdottoDelProgramma* p : ignoti)
        for (const QString& codice : simili.value(ChiaveNome(p->codice)))
            if (!m_perCodice.contains(ChiaveNome(codice))) {
                // At length 4, with rows ABCD1 and ABCD2 and ABCD1 already placed, an unresolved
                // ABCD on sale gets ABCD2. If both were placed it would get no code.
                m_perCodice.insert(ChiaveNome(codice), p->id.toLongLong());
                break;
            }
}

qint64 ProdottiPerCodice::prodotto(const QString& codice) const
{
    return m_perCodice.value(ChiaveNome(codice), 0);
}

void ProdottiPerCodice::scritto(const QString& codice, qint64 id)
{
    m_perCodice.insert(ChiaveNome(codice), id);
}

void ProdottiPerCodice::nuovo(const QString& codice)
{
    if (m_lunghezza > 0 && m_ignoti.contains(ChiaveNome(primi(codice, m_lunghezza)))) m_nonRipresi << codice;
}

QStringList ProdottiPerCodice::avvisi() const
{
    return avvisoNonRipresi(m_nonRipresi);
}

QString codiceCeduto(const QString& codice, qint64 id, int lunghezza)
{
    const QString coda = QLatin1Char('-') + QString::number(id);
    // The suffix is kept whole and the code gives way: at length 8, ABCDEFGH with id 123 becomes
    // ABCD-123. The id keeps two products given up from the same code apart.
    return (lunghezza > 0 ? primi(codice, int(lunghezza - coda.size())) : codice) + coda;
}

void togliProdottiScomparsi(StatoSincronizzatore& s, ConnessioneMySql& c, const RigheDelWeb& web, bool intera, const QString& lettura,
                            const QString& spegni, int lunghezza, bool perArticolo)
{
    if (!web.letta) return;
    const QString fallimento = QStringLiteral("Query di disattivazione articolo fallita; Errore:");
    std::vector<ProdottoDelProgramma> prodotti;
    // Read with value, not at, the fourth column may be absent from the query; the recorded code
    // is then empty and codiceIntero falls back on the other sources.
    for (const QVariantList& r : c.seleziona(lettura, {}, fallimento).righe)
        prodotti.push_back({r.at(0), r.at(1).toString(), r.at(2).toLongLong(), r.value(3).toString()});
    prodotti = prodottiScomparsi(web, prodotti, lunghezza, perArticolo);
    if (prodotti.empty()) return;
    QStringList nomi;
    RigheMultiple ids = RigheMultiple::elenco(spegni);
    for (const ProdottoDelProgramma& p : prodotti) {
        nomi << (p.codice.isEmpty() ? QStringLiteral("prodotto %1").arg(p.id.toLongLong()) : p.codice);
        ids.aggiungi({p.id});
    }
    if (intera) {
        TransazioneMySql t(c);
        ids.invia(c, fallimento);
        t.conferma();
    }
    // Added only after the commit: an error while sending leaves the function earlier, so the
    // message does not report products as taken off when the update failed.
    s.AvvisiTrasferimento << avvisoCodiciScomparsi(nomi, intera);
}

}  // namespace shopsync
