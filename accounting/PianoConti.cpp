#include "PianoConti.h"

#include "platform/Connection.h"

using namespace Qt::StringLiterals;

namespace {

// The keys of the accounts the level's row holds (one placeholder: the row's key).
QString contiDi(LivelloConti livello)
{
    switch (livello) {
    case LivelloConti::Conto: return u"select ?"_s;
    case LivelloConti::Raggruppamento: return u"select Id from ContabilitaConti where Raggruppamento_ID = ?"_s;
    case LivelloConti::Classe:
        return u"select Id from ContabilitaConti where Raggruppamento_ID in"
               " (select Id from ContabilitaRaggruppamenti where Classe_ID = ?)"_s;
    }
    return {};
}

constexpr const char* kTabelleConContabilita[] = {"fattdett", "NotaCreditoRighe", "Movimenti", "NotaCreditoCaricoRighe",
                                                  "finanzia"};

}  // namespace

int UsiPianoConti(bv::Connection& c, LivelloConti livello, qint64 id)
{
    QStringList conteggi;
    QVariantList parametri;
    for (const char* t : kTabelleConContabilita) {
        conteggi << u"(select count(*) from %1 where ContabilitaConti_ID in (%2))"_s.arg(QLatin1String(t), contiDi(livello));
        parametri << id;
    }
    return c.scalar(u"select "_s + conteggi.join(u" + "_s), parametri).toInt();
}

int EliminaPianoConti(bv::Connection& c, LivelloConti livello, qint64 id)
{
    bv::Connection::Transaction tx(c, bv::Connection::Transaction::Kind::Immediate);
    if (const int usi = UsiPianoConti(c, livello, id); usi > 0) return usi;
    switch (livello) {
    case LivelloConti::Classe:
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
    return 0;
}

QString MessaggioPianoContiInUso(LivelloConti livello, int usi)
{
    const QString oggetto = livello == LivelloConti::Classe           ? u"la Classe: i suoi conti sono usati"_s
                            : livello == LivelloConti::Raggruppamento ? u"il Raggruppamento: i suoi conti sono usati"_s
                                                                      : u"il Conto: è usato"_s;
    return u"Impossibile eliminare %1 da %2 %3 di documenti o di prima nota."_s.arg(
        oggetto, QString::number(usi), usi == 1 ? u"riga"_s : u"righe"_s);
}
