/*
 * Counts what still refers to the accounts under a node of the chart, deletes the node when
 * nothing does, and words the refusal otherwise. The level and key become a subquery of account
 * keys, which one counting statement tests against the tables and columns listed here. The delete
 * runs that count first, inside its own transaction, and hands back the counts; the message
 * function turns them into text for the user.
 */
#include "PianoConti.h"

#include "platform/Connection.h"

#include <QSqlRecord>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The keys of the accounts the level's row holds (one placeholder: the row's key).
QString contiDi(LivelloConti livello)
{
    // For a single account the key itself is the set, without looking it up, so rows still holding
    // the key of an account no longer stored are counted too.
    switch (livello) {
    case LivelloConti::Conto: return u"select ?"_s;
    case LivelloConti::Raggruppamento: return u"select Id from ContabilitaConti where Raggruppamento_ID = ?"_s;
    case LivelloConti::Classe:
        return u"select Id from ContabilitaConti where Raggruppamento_ID in"
               " (select Id from ContabilitaRaggruppamenti where Classe_ID = ?)"_s;
    }
    return {};
}

// Each table named here must have a ContabilitaConti_ID column. A table that carries account keys
// but is not listed would not stop a delete.
constexpr const char* kTabelleConContabilita[] = {"fattdett", "NotaCreditoRighe", "Movimenti", "NotaCreditoCaricoRighe",
                                                  "finanzia"};
constexpr const char* kContiArticolo[] = {"ContabilitaContoFattureVendita_ID", "ContabilitaContoFattureAcquisto_ID",
                                          "ContabilitaContoNoteCreditoVendita_ID", "ContabilitaContoNoteCreditoAcquisto_ID"};
constexpr const char* kContiOpzioni[] = {
    "conto_ID_Predefinito_su_FattureAcquisto_Merce",       "conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto",
    "conto_ID_Predefinito_su_FattureAcquisto_SpeseIncasso", "conto_ID_Predefinito_su_FattureVendita_Merce",
    "conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto", "conto_ID_Predefinito_su_FattureVendita_SpeseIncasso",
    "conto_ID_Predefinito_su_NoteCreditoVendita_Merce",     "conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto",
    "conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso", "conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce",
    "conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto", "conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso",
    "conto_ID_Predefinito_su_Corrispettivi"};

}  // namespace

UsiConti UsiPianoConti(bv::Connection& c, LivelloConti livello, qint64 id)
{
    QStringList righe;
    for (const char* t : kTabelleConContabilita)
        righe << u"(select count(*) from %1 where ContabilitaConti_ID in conti)"_s.arg(QLatin1String(t));
    QStringList articolo;
    // The conditions are joined with or, so an article naming the accounts in several columns
    // counts once; a null column does not hide a match in another.
    for (const char* col : kContiArticolo) articolo << QLatin1String(col) + u" in conti"_s;
    QStringList opzioni;
    // Each test yields 0 or 1 and they are added up, so here every matching default counts.
    // Without the ifnull, one null column would make the whole sum null.
    for (const char* col : kContiOpzioni) opzioni << u"(ifnull(%1, 0) in conti)"_s.arg(QLatin1String(col));
    // The key set is a named subquery, so the key is bound once however many tests read it. The
    // outer ifnull covers an options table without rows.
    const QSqlRecord r = c.firstRow(u"with conti(Id) as (%1) select %2, (select count(*) from prezziar where %3),"
                                    " (select ifnull(sum(%4), 0) from opzioni)"_s.arg(
                                        contiDi(livello), righe.join(u" + "_s), articolo.join(u" or "_s),
                                        opzioni.join(u" + "_s)),
                                    {id});
    return {.righe = r.value(0).toInt(), .articoli = r.value(1).toInt(), .opzioni = r.value(2).toInt()};
}

UsiConti EliminaPianoConti(bv::Connection& c, LivelloConti livello, qint64 id)
{
    bv::Connection::Transaction tx(c);
    // Returning here leaves the transaction uncommitted, with nothing written yet.
    if (const UsiConti usi = UsiPianoConti(c, livello, id); !usi.nessuno()) return usi;
    switch (livello) {
    case LivelloConti::Classe:
        // Accounts go first: they are found through their groupings, so deleting the groupings
        // earlier would leave them behind.
        c.exec(u"delete from ContabilitaConti where Raggruppamento_ID in"
               " (select Id from ContabilitaRaggruppamenti where Classe_ID = ?)"_s,
               {id});
        c.exec(u"delete from ContabilitaRaggruppamenti where Classe_ID = ?"_s, {id});
        c.exec(u"delete from ContabilitaClassi where Id = ?"_s, {id});
        break;
    case LivelloConti::Raggruppamento:
        c.exec(u"delete from ContabilitaConti where Raggruppamento_ID = ?"_s, {id});
        c.exec(u"delete from ContabilitaRaggruppamenti where Id = ?"_s, {id});
        break;
    case LivelloConti::Conto: c.exec(u"delete from ContabilitaConti where Id = ?"_s, {id}); break;
    }
    tx.commit();
    return {};
}

QString MessaggioPianoContiInUso(LivelloConti livello, const UsiConti& usi)
{
    const QString oggetto = livello == LivelloConti::Classe           ? u"la Classe: i suoi conti sono usati"_s
                            : livello == LivelloConti::Raggruppamento ? u"il Raggruppamento: i suoi conti sono usati"_s
                                                                      : u"il Conto: è usato"_s;
    const auto quanti = [](int n, const QString& uno, const QString& molti) {
        return QString::number(n) + u" "_s + (n == 1 ? uno : molti);
    };
    QStringList da;
    if (usi.righe) da << quanti(usi.righe, u"riga di documenti o di prima nota"_s, u"righe di documenti o di prima nota"_s);
    if (usi.articoli) da << quanti(usi.articoli, u"articolo"_s, u"articoli"_s);
    if (usi.opzioni) da << quanti(usi.opzioni, u"conto predefinito delle opzioni"_s, u"conti predefiniti delle opzioni"_s);
    // The last part is taken off to be joined with "e". With 3 rows and 1 article the text ends
    // "da 3 righe di documenti o di prima nota e 1 articolo."
    const QString ultimo = da.isEmpty() ? QString() : da.takeLast();
    return u"Impossibile eliminare %1 da %2."_s.arg(oggetto, da.isEmpty() ? ultimo : da.join(u", "_s) + u" e "_s + ultimo);
}
