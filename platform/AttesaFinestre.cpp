#include "platform/AttesaFinestre.h"

#include <algorithm>
#include <stdexcept>

namespace bv {

namespace {

using Orologio = std::chrono::steady_clock;
using std::chrono::milliseconds;

// When the windows last had their events: they are the process's, whichever line waits.
Orologio::time_point& ultimiEventi()
{
    static Orologio::time_point t = Orologio::now() - AttesaFinestre::kFetta;  // the first wait has them at once
    return t;
}

// The windows' events are being handled inside a wait.
bool& neiTurni()
{
    static bool b = false;
    return b;
}

}  // namespace

AttesaFinestre::AttesaFinestre(const std::function<bool()>* mentreAttende, milliseconds grazia)
    : m_mentreAttende(mentreAttende && *mentreAttende ? mentreAttende : nullptr), m_grazia(grazia)
{
    richiediLibera();
}

void AttesaFinestre::richiediLibera()
{
    // Its answer would be awaited inside the other's wait, that line left unwatched meanwhile; on
    // the same line it would take the other's answer.
    if (neiTurni()) throw std::logic_error("attesa di una linea avviata mentre un'altra attende la sua risposta");
}

AttesaFinestre::~AttesaFinestre() = default;

milliseconds AttesaFinestre::finoAlTurno() const
{
    if (!m_mentreAttende) return kFetta;
    return std::clamp(std::chrono::duration_cast<milliseconds>(ultimiEventi() + kFetta - Orologio::now()), milliseconds(0), kFetta);
}

void AttesaFinestre::turno()
{
    if (!m_mentreAttende || Orologio::now() - ultimiEventi() < kFetta) return;
    struct Turno {
        Turno() { neiTurni() = true; }
        ~Turno()
        {
            neiTurni() = false;
            ultimiEventi() = Orologio::now();
        }
    } t;
    const bool chiesto = (*m_mentreAttende)();
    if (chiesto && !m_annullo) {
        m_annullo = true;
        m_quandoAnnullo = Orologio::now();
    }
}

bool AttesaFinestre::scaduta() const
{
    return m_annullo && Orologio::now() - m_quandoAnnullo >= m_grazia;
}

}  // namespace bv
