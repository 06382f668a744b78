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
    for (const QString& c : codici) out.insert(ChiaveNome(lunghezza > 0 ? primi(c, lunghezza) : c));
    return out;
}

RigheDelWeb leggiRigheDelWeb(bv::Connection& archivio)
{
    RigheDelWeb r;
    QSqlQuery q = archivio.select(QStringLiteral("select Id, Codice from prezziar where DaAggiornareWeb = true and annullato = false"));
    while (q.next()) r.codici.insert(q.value(0).toLongLong(), q.value(1).toString());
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

std::vector<ProdottoDelProgramma> prodottiScomparsi(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti,
                                                    int lunghezza, bool perArticolo)
{
    const QSet<QString> codici = web.chiavi(lunghezza);
    std::vector<ProdottoDelProgramma> out;
    for (const ProdottoDelProgramma& p : prodotti)
        if (!codici.contains(ChiaveNome(p.codice)) && !(perArticolo && web.codici.contains(p.marcatore))) out.push_back(p);
    return out;
}

ProdottiRipresi::ProdottiRipresi(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti, int lunghezza)
    : m_lunghezza(lunghezza)
{
    // Unread, the rows for the web say nothing of which products lost theirs.
    if (!web.letta) return;
    for (const ProdottoDelProgramma& p : prodotti)
        if (!p.codice.isEmpty() && !web.codici.contains(p.marcatore)) m_perCodice[ChiaveNome(p.codice)] << p.id.toLongLong();
    for (QList<qint64>& ids : m_perCodice) std::sort(ids.begin(), ids.end());
}

qint64 ProdottiRipresi::prendi(const QString& codice)
{
    const auto i = m_perCodice.find(ChiaveNome(m_lunghezza > 0 ? primi(codice, m_lunghezza) : codice));
    if (i == m_perCodice.end() || i->isEmpty()) return 0;
    return i->takeFirst();
}

void togliProdottiScomparsi(StatoSincronizzatore& s, ConnessioneMySql& c, const RigheDelWeb& web, bool intera, const QString& lettura,
                            const QString& spegni, int lunghezza, bool perArticolo)
{
    if (!web.letta) return;
    const QString fallimento = QStringLiteral("Query di disattivazione articolo fallita; Errore:");
    std::vector<ProdottoDelProgramma> prodotti;
    for (const QVariantList& r : c.seleziona(lettura, {}, fallimento).righe)
        prodotti.push_back({r.at(0), r.at(1).toString(), r.at(2).toLongLong()});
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
    s.AvvisiTrasferimento << avvisoCodiciScomparsi(nomi, intera);
}

}  // namespace shopsync
