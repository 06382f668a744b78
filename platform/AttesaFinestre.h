#pragma once
#include <chrono>
#include <functional>

namespace bv {

// One wait on a distant line (a shop's statement, an FTP command), begun on the windows' thread:
// the caller blocks at most finoAlTurno() at a time and calls turno() in between, which lets the
// windows' events through about every 100 ms, on one clock for the whole process whichever line
// waits, and notes whether the user asked to stop.
//
// A wait begun from those events (a click reaching a handler while another waits) is a fault of
// the program: the constructor throws std::logic_error and nothing is sent. Whatever the events
// throw goes through turno() to the caller, which ends its line as lost before letting it go on:
// the answer it waits for must never reach the next request.
class AttesaFinestre {
public:
    // `mentreAttende`: the events, and whether the user asked to stop; null or empty: none.
    // `grazia`: how long the answer still has after a stop, so what ends in time ends cleanly.
    AttesaFinestre(const std::function<bool()>* mentreAttende, std::chrono::milliseconds grazia);
    ~AttesaFinestre();
    AttesaFinestre(const AttesaFinestre&) = delete;
    AttesaFinestre& operator=(const AttesaFinestre&) = delete;

    // Throws std::logic_error, as the constructor would: for a caller to check before it sends.
    static void richiediLibera();

    // How long the caller may block now: until the windows' next turn (a slice, without events).
    std::chrono::milliseconds finoAlTurno() const;
    // The windows' turn, when due.
    void turno();
    // The user asked to stop and the answer did not come in the time granted: the line is given up.
    bool scaduta() const;

    // The slice between two turns of the windows.
    static constexpr std::chrono::milliseconds kFetta{100};

private:
    const std::function<bool()>* m_mentreAttende;
    std::chrono::milliseconds m_grazia;
    bool m_annullo = false;
    std::chrono::steady_clock::time_point m_quandoAnnullo;
};

}  // namespace bv
