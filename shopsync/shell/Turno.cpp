#include "shopsync/shell/Turno.h"

#include "platform/RunCancelled.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QCryptographicHash>

#include <chrono>

namespace shopsync {

namespace {

QString durata(std::chrono::milliseconds d)
{
    const auto minuti = std::chrono::duration_cast<std::chrono::minutes>(d).count();
    if (minuti >= 1 && d == std::chrono::minutes(minuti)) return minuti == 1 ? QStringLiteral("1 minuto") : QStringLiteral("%1 minuti").arg(minuti);
    const auto secondi = std::max<qint64>(1, std::chrono::duration_cast<std::chrono::seconds>(d).count());
    return secondi == 1 ? QStringLiteral("1 secondo") : QStringLiteral("%1 secondi").arg(secondi);
}

// The wait shown on the run's bar, with "Annulla", for as long as it lasts.
class AttesaMostrata {
public:
    AttesaMostrata(Avanzamento* a, const QString& motivo) : m_a(a)
    {
        if (m_a) m_a->attende(motivo);
    }
    ~AttesaMostrata()
    {
        if (m_a) m_a->fineAttesa();
    }
    AttesaMostrata(const AttesaMostrata&) = delete;
    AttesaMostrata& operator=(const AttesaMostrata&) = delete;

private:
    Avanzamento* m_a;
};

}  // namespace

TurnoTrasferimento::TurnoTrasferimento(ConnessioneMySql& c, const QString& database, const char* sincronizzatore)
    : m_c(c),
      // Within the server's 64 characters.
      m_nome(QStringLiteral("brenvolt_") + QLatin1String(sincronizzatore) + QLatin1Char('_')
             + QString::fromLatin1(
                 QCryptographicHash::hash((database + QLatin1Char('.') + c.prefissoTabelle()).toUtf8(), QCryptographicHash::Md5).toHex()))
{
    // Taken, or the session that holds it.
    struct Prova {
        bool preso = false;
        quint64 detentore = 0;
    };
    auto prova = [&](int secondi) {
        const RigheMySql r = c.seleziona(QStringLiteral("SELECT GET_LOCK(?, ?), IS_USED_LOCK(?)"), {m_nome, secondi, m_nome},
                                         QStringLiteral("Attesa del turno di aggiornamento fallita; Errore:"));
        if (r.vuoto() || r.righe.front().size() < 2) return Prova{};
        return Prova{r.righe.front().at(0).toString() == QLatin1String("1"), r.righe.front().at(1).toString().toULongLong()};
    };
    // A session this workstation left, ended by the opening just now, lets the turn go soon after.
    Prova p = prova(2);
    if (p.preso) {
        c.annotaTurno(true);
        return;
    }
    const auto limite = ConnessioneMySql::attese().turno;
    const auto fine = std::chrono::steady_clock::now() + limite;
    Avanzamento* avanzamento = Avanzamento::inCorso();
    const AttesaMostrata mostrata(avanzamento,
                                  QStringLiteral("In attesa del turno: un altro trasferimento nel negozio, di questa o di un'altra "
                                                 "postazione, è in corso o è rimasto a metà. Si attende al massimo %1; "
                                                 "«Annulla» per rinunciare.")
                                      .arg(durata(limite)));
    for (;;) {
        // A transfer this workstation left halfway: its session is ended once it is surely that one.
        if (p.detentore) c.terminaSeLasciata(p.detentore);
        if (avanzamento && avanzamento->inAttesa()) throw bv::RunCancelled{};
        if (std::chrono::steady_clock::now() >= fine)
            throw ErroreMySql(QStringLiteral("Il negozio è occupato da oltre %1 da un altro trasferimento, di questa o di un'altra "
                                             "postazione, in corso o rimasto a metà: riprovare più tardi.")
                                  .arg(durata(limite)));
        p = prova(1);
        if (p.preso) {
        c.annotaTurno(true);
        return;
    }
    }
}

TurnoTrasferimento::~TurnoTrasferimento()
{
    // A turn not let go stays recorded: its session is lost, or will be ended with its program.
    if (m_c.eseguiSenzaEsito(QStringLiteral("SELECT RELEASE_LOCK(?)"), {m_nome})) m_c.annotaTurno(false);
}

}  // namespace shopsync
